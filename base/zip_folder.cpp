// Packing a folder into an archive, unpacking members into a folder, and member-name patterns.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "base/os.h"
#include "base/report.h"
#include "base/utils.h"
#include "base/zip_file.h"
#include "platform/safe_file.h"

namespace {

constexpr std::size_t block_size = 200000;
const char empty_slot_name[] = "{ Empty }";

struct FILE_CLOSER {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FILE_PTR = std::unique_ptr<std::FILE, FILE_CLOSER>;

std::string join_path(const char* folder, const std::string& name)
{
    std::string path = folder ? folder : "";
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    return path + name;
}

// A member name that stays inside the folder it is unpacked into.
bool is_plain_file_name(const char* name)
{
    return *name && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0 && !std::strchr(name, '/') &&
           !std::strchr(name, '\\');
}

}  // namespace

int zip_files(const char* archive_path, const char* folder, const char* pattern, int kind, int format)
{
    if (!archive_path || !folder || !pattern) return 0;
    std::vector<std::string> names;
    FIND_FILE_DATA listing;
    const std::string archive = native_path(archive_path);
    for (int found = find_first_file(join_path(folder, pattern).c_str(), &listing, FIND_FILES); found == 0;
         found = find_next_file(&listing)) {
        std::error_code error;  // never pack the archive into itself
        if (std::filesystem::equivalent(native_path(join_path(folder, listing.name).c_str()), archive, error)) continue;
        names.push_back(listing.name);
    }
    find_close(&listing);
    if (names.empty()) return 0;
    std::sort(names.begin(), names.end());

    std::vector<unsigned char> block(block_size);
    for (const std::string& name : names) {
        FILE_PTR source(open_file(join_path(folder, name).c_str(), "rb"));
        if (!source) {
            REPORT_ERROR();
            return 0;
        }
        ZIP_FILE* member = zopen(archive_path, name.c_str(), zip_mode_write, kind, format);
        if (!member) {
            REPORT_ERROR();
            return 0;
        }
        bool ok = true;
        std::size_t got;
        while ((got = std::fread(block.data(), 1, block.size(), source.get())) > 0)
            if (zwrite(block.data(), 1, got, member) != got) ok = false;
        if (std::ferror(source.get())) ok = false;
        if (!zclose(&member)) ok = false;
        if (!ok) {
            REPORT_ERROR();
            return 0;
        }
    }
    return 1;
}

int unzip_files(const char* archive_path, const char* folder, const char* pattern)
{
    if (!folder || !pattern) return 0;
    const std::unique_ptr<ZIP_HEADER> header = read_zip_directory(archive_path);
    if (!header) return 0;
    std::vector<unsigned char> block(block_size);
    int extracted = 0;
    for (int i = 0; i < header->count; ++i) {
        const char* name = header->directory[i].name;
        if (!match_zip_name(pattern, name)) continue;
        if (!is_plain_file_name(name)) {
            debug_text("unzip_files(): member %s is not a plain file name", name);
            REPORT_ERROR();
            continue;
        }
        ZIP_FILE* member = zopen(archive_path, name, zip_mode_read, 0, 0);
        if (!member) continue;
        const std::string target = join_path(folder, name);
        platform::SAFE_FILE out(native_path(target.c_str()));
        if (!out.file()) {
            zclose(&member);
            return 0;
        }
        bool ok = true;
        for (std::int32_t left = header->directory[i].length; left > 0 && ok;) {
            const std::size_t n = std::min<std::size_t>(block.size(), static_cast<std::size_t>(left));
            ok = zread(block.data(), 1, n, member) == n && out.write(block.data(), n);
            left -= static_cast<std::int32_t>(n);
        }
        zclose(&member);
        if (!ok || !out.commit()) {
            REPORT_ERROR();
            continue;
        }
        ++extracted;
    }
    return extracted > 0 ? 1 : 0;
}

std::int64_t get_zip_files_size(const char* archive_path, const char* pattern)
{
    if (!pattern) return 0;
    const std::unique_ptr<ZIP_HEADER> header = read_zip_directory(archive_path);
    if (!header) return 0;
    std::int64_t total = 0;
    for (int i = 0; i < header->count; ++i)
        if (match_zip_name(pattern, header->directory[i].name)) total += header->directory[i].length;
    return total;
}

int match_zip_name(const char* pattern, const char* name)
{
    if (!pattern || !name) return 0;
    if (std::strcmp(name, empty_slot_name) == 0) return 0;
    if (std::strcmp(name, pattern) == 0 || !*pattern) return 1;
    const char* p = pattern;
    const char* n = name;
    while (*p) {
        if (*p == '*') {
            if (p[1] == '.') {
                n = std::strrchr(name, '.');
                if (!n) return 0;
                ++n;
                p += 2;
                continue;
            }
            return p[1] == '\0' ? 1 : 0;
        }
        if (!*n || to_lower_char(*p) != to_lower_char(*n)) return 0;
        ++p;
        ++n;
    }
    return 1;
}
