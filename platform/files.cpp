/*
 * Looks up, lists and changes files by names whose letter case may differ from the one on disk.
 * The functions that take a path pass it, or its folder part, through resolve_path_case first,
 * which prefers the exact name and otherwise searches each folder on the way. Listings filter
 * names with a small wildcard matcher that also ignores case. Failures of the file system come
 * back as false, an empty list or -1. Nothing is remembered between calls, so an answer holds only
 * until the disk changes.
 */
#include "platform/files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string_view>

namespace platform {
namespace fs = std::filesystem;
namespace {

bool same_letters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool wildcard_match(const char* pattern, const char* name)
{
    // Iterative match with one back-track point for the last '*'.
    const char* star = nullptr;
    // Where in the name the text after the last '*' was last tried; each back-track moves it on by
    // one.
    const char* resume = nullptr;
    while (*name) {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' ||
                   (*pattern && std::tolower(static_cast<unsigned char>(*pattern)) ==
                                    std::tolower(static_cast<unsigned char>(*name)))) {
            ++pattern, ++name;
        } else if (star) {
            // Lets the '*' swallow one more character and tries again. Pattern "*ab" on "aab": 'a'
            // fits, 'b' fails on the second 'a', so the match restarts at that second 'a' and
            // succeeds.
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    // Trailing stars may stand for nothing; any other pattern character left over means the name
    // was too short.
    return *pattern == '\0';
}

bool name_matches(const std::string& pattern, const std::string& name)
{
    // Without this, "*.*" would demand a dot and miss a name such as README.
    if (pattern == "*.*" || pattern == "*") return true;
    return wildcard_match(pattern.c_str(), name.c_str());
}

// The entry of a folder whose name equals the given one without regard to case (the first by name). The folder is
// read with readdir: a name that is not there is looked for in the whole folder, and a folder of thousands of files
// (a long test's fixture years) read through directory_iterator spent most of its time making a path of each entry.
std::string find_in_folder(const fs::path& folder, const std::string& name)
{
    const auto close = [](DIR* d) { ::closedir(d); };
    const std::unique_ptr<DIR, decltype(close)> dir(::opendir(folder.empty() ? "." : folder.c_str()), close);
    if (!dir) return {};
    std::string found;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view candidate = entry->d_name;
        if (candidate == "." || candidate == ".." || !same_letters(candidate, name)) continue;
        // readdir promises no order, so the smallest name by bytes keeps the choice repeatable: of
        // "Save.dat" and "SAVE.DAT", a search for "save.dat" gives "SAVE.DAT".
        if (found.empty() || candidate < found) found = candidate;
    }
    return found;
}

}  // namespace

std::string resolve_path_case(const std::string& path)
{
    if (path.empty()) return path;
    std::error_code error;
    if (fs::exists(path, error)) return path;

    std::string resolved = path[0] == '/' ? "/" : "";
    std::size_t start = path[0] == '/' ? 1 : 0;
    // Turns false at the first component that is not found. The rest is then copied as written, so
    // a file yet to be made keeps its given name below the folders that were found: "DATA/New.sav"
    // becomes "data/New.sav" when only "data" exists.
    bool resolving = true;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (resolving && !part.empty() && part != "." && part != "..") {
            fs::path folder = resolved.empty() ? fs::path() : fs::path(resolved);
            if (!fs::exists(folder / part, error)) {
                std::string found = find_in_folder(folder, part);
                if (found.empty())
                    resolving = false;
                else
                    part = found;
            }
        }
        resolved += part;
        if (slash == std::string::npos) break;
        resolved += '/';
        start = slash + 1;
    }
    return resolved;
}

std::vector<DIRECTORY_ENTRY> list_directory(const std::string& pattern)
{
    std::vector<DIRECTORY_ENTRY> entries;
    std::size_t slash = pattern.rfind('/');
    std::string folder = slash == std::string::npos ? std::string(".")
                         : slash == 0                 ? std::string("/")
                                                      : pattern.substr(0, slash);
    std::string name_pattern = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    folder = resolve_path_case(folder);

    std::error_code error;
    if (!fs::is_directory(folder, error)) return entries;
    // directory_iterator leaves out these two entries, so they are added by hand, under the same
    // pattern.
    for (const char* dots : {".", ".."})
        if (name_matches(name_pattern, dots)) entries.push_back({dots, 0, true});
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        DIRECTORY_ENTRY entry;
        entry.name = it->path().filename().string();
        if (!name_matches(name_pattern, entry.name)) continue;
        std::error_code ignored;
        entry.is_folder = it->is_directory(ignored);
        if (!entry.is_folder && it->is_regular_file(ignored)) entry.size = it->file_size(ignored);
        entries.push_back(std::move(entry));
    }
    // Sorting is by byte value, so a name starting with '-' comes before "." and upper case before
    // lower.
    std::sort(entries.begin(), entries.end(),
              [](const DIRECTORY_ENTRY& a, const DIRECTORY_ENTRY& b) { return a.name < b.name; });
    return entries;
}

bool path_is_folder(const std::string& path)
{
    std::error_code error;
    return fs::is_directory(resolve_path_case(path), error);
}

bool path_exists(const std::string& path)
{
    std::error_code error;
    return fs::exists(resolve_path_case(path), error);
}

bool make_folder(const std::string& path)
{
    std::error_code error;
    // create_directory returns false for a folder that is already there; the second test makes
    // that a success. Missing parents are not made.
    return fs::create_directory(resolve_path_case(path), error) || path_is_folder(path);
}

bool remove_file(const std::string& path)
{
    std::error_code error;
    std::string resolved = resolve_path_case(path);
    // fs::remove would also delete an empty folder, hence the test before it. A missing file gives
    // false.
    return !fs::is_directory(resolved, error) && fs::remove(resolved, error);
}

bool rename_file(const std::string& from, const std::string& to)
{
    std::error_code error;
    // Resolving the target too makes the rename replace an existing file spelled in another case
    // instead of putting a second one beside it.
    fs::rename(resolve_path_case(from), resolve_path_case(to), error);
    return !error;
}

std::int64_t plain_file_size(std::FILE* file)
{
    struct stat status {};
    // The size comes from the descriptor, so bytes still in the stream's buffer are not counted.
    if (!file || ::fstat(::fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) return -1;
    return static_cast<std::int64_t>(status.st_size);
}

}  // namespace platform
