// Packing a folder into an archive, unpacking members into a folder, and member-name patterns.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "base/crc32.h"
#include "base/os.h"
#include "base/report.h"
#include "base/utils.h"
#include "base/zip_archive.h"
#include "base/zip_file.h"
#include "platform/safe_file.h"

namespace {

const char empty_slot_name[] = "{ Empty }";

// unique_ptr skips the deleter for a null pointer, so a failed open_file needs no special case.
// The result of fclose is ignored, which fits since only files opened for reading are held this
// way.
struct FILE_CLOSER {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FILE_PTR = std::unique_ptr<std::FILE, FILE_CLOSER>;

// Adds a '/' only when the folder doesn't already end in a separator: "saves" and "a.dat" give
// "saves/a.dat". A null or empty folder gives the bare name, not a path from the root.
std::string join_path(const char* folder, const std::string& name)
{
    std::string path = folder ? folder : "";
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    return path + name;
}

// A member name that stays inside the folder it is unpacked into.
bool is_plain_file_name(const char* name)
{
    // An empty name or "." would make join_path lead to the folder itself, and ".." to its parent.
    return *name && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0 && !std::strchr(name, '/') &&
           !std::strchr(name, '\\');
}

// The files of the folder matching the pattern, in name order, leaving out the archive itself.
std::vector<std::string> matching_files(const char* archive_path, const char* folder, const char* pattern)
{
    std::vector<std::string> names;
    FIND_FILE_DATA listing;
    const std::string archive = native_path(archive_path);
    for (int found = find_first_file(join_path(folder, pattern).c_str(), &listing, FIND_FILES); found == 0;
         found = find_next_file(&listing)) {
        std::error_code error;  // never pack the archive into itself
        // The error_code overload doesn't throw: when the archive doesn't exist yet, the
        // comparison answers false and the file is kept.
        if (std::filesystem::equivalent(native_path(join_path(folder, listing.name).c_str()), archive, error)) continue;
        names.push_back(listing.name);
    }
    find_close(&listing);
    std::sort(names.begin(), names.end());
    return names;
}

// Stops at the first failure. Members written before it are not taken back here, so the caller
// must treat the archive as incomplete.
bool pack_files(ZIP_ARCHIVE& target, const char* folder, const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        FILE_PTR source(open_file(join_path(folder, name).c_str(), "rb"));
        if (!source) {
            REPORT_ERROR();
            return false;
        }
        // To a stdio reader a read error looks like the end of the file, so ferror is asked
        // afterwards; otherwise a cut-off source could pass as a whole member.
        if (!target.write_member(name.c_str(), source.get(), "zip_files") || std::ferror(source.get())) {
            REPORT_ERROR();
            return false;
        }
    }
    return true;
}

constexpr std::size_t page_size = 4096;

// ORs the page together as 512 eight-byte words, so a single set bit makes the result nonzero.
// memcpy is used because a slice may start at any address; page_size must stay a multiple of 8.
bool is_zero_page(const std::uint8_t* p)
{
    std::uint64_t any = 0;
    for (std::size_t i = 0; i < page_size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        any |= word;
    }
    return any == 0;
}

// Writes a slice that goes at `offset` of the file, leaving out the whole pages of zeros (the file keeps holes
// there, which read as zeros): a large state file that is mostly empty slots costs no writes for them.
bool write_skipping_zero_pages(platform::SAFE_FILE& out, std::span<const std::uint8_t> slice, std::int64_t offset)
{
    // Pages are counted from the start of the file, not of the slice. A slice of 10000 bytes at
    // offset 5000 is cut into 3192 (up to 8192), 4096 and 2712 bytes; if the middle piece is
    // zeros, the calls are write 3192, skip 4096, write 2712.
    const std::uint8_t* p = slice.data();
    const std::uint8_t* const end = p + slice.size();
    // The first piece reaches the next page boundary of the file.
    std::size_t piece = std::min(slice.size(), page_size - static_cast<std::size_t>(offset) % page_size);
    const std::uint8_t* pending = p;  // bytes to be written in one call
    while (p < end) {
        // A shorter piece at either end is written even when it is all zeros, since is_zero_page
        // reads a full page.
        if (piece == page_size && is_zero_page(p)) {
            // The bytes gathered so far must go out before the skip, or they would land behind the
            // hole.
            if (!out.write(pending, static_cast<std::size_t>(p - pending)) || !out.skip(page_size)) return false;
            pending = p + page_size;
        }
        p += piece;
        piece = std::min(page_size, static_cast<std::size_t>(end - p));
    }
    return out.write(pending, static_cast<std::size_t>(end - pending));
}

}  // namespace

int zip_files(const char* archive_path, const char* folder, const char* pattern, int kind, int format)
{
    if (!archive_path || !folder || !pattern) return 0;
    // The names are gathered before the archive is opened, so a pattern that matches nothing
    // leaves the archive untouched.
    const std::vector<std::string> names = matching_files(archive_path, folder, pattern);
    if (names.empty()) return 0;

    std::unique_ptr<ZIP_ARCHIVE> target = ZIP_ARCHIVE::open_for_writing(archive_path, kind, format);
    if (!target) {
        REPORT_ERROR();
        return 0;
    }
    if (!pack_files(*target, folder, names)) return 0;
    if (!target->close()) {
        REPORT_ERROR();
        return 0;
    }
    return 1;
}

// The archive is not closed here, so a 1 says nothing yet about failures that only show at its
// close.
int zip_files(ZIP_ARCHIVE& archive, const char* folder, const char* pattern)
{
    if (!folder || !pattern) return 0;
    const std::vector<std::string> names = matching_files(archive.path().c_str(), folder, pattern);
    return names.empty() ? 0 : pack_files(archive, folder, names);
}

int unzip_files(const char* archive_path, const char* folder, const char* pattern, const std::vector<MEMBER_SUM>* expected)
{
    const std::unique_ptr<ZIP_ARCHIVE> archive = ZIP_ARCHIVE::open_for_reading(archive_path);
    return archive ? unzip_files(*archive, folder, pattern, expected) : 0;
}

int unzip_files(ZIP_ARCHIVE& archive, const char* folder, const char* pattern, const std::vector<MEMBER_SUM>* expected)
{
    if (!folder || !pattern) return 0;
    const ZIP_HEADER& directory = archive.directory();
    // Checked, any member that is not kept fails the whole.
    const auto refuse = [&](const char* name, const char* why) {
        debug_text("unzip_files(): member %s %s", name, why);
        REPORT_ERROR();
        return 0;
    };
    // Counts committed files only. When a later member ends the unpacking with 0, files committed
    // before it stay in the folder.
    int extracted = 0;
    for (int i = 0; i < directory.count; ++i) {
        const char* name = directory.directory[i].name;
        if (!match_zip_name(pattern, name)) continue;
        if (!is_plain_file_name(name)) {
            if (expected) return refuse(name, "is not a plain file name");
            debug_text("unzip_files(): member %s is not a plain file name", name);
            REPORT_ERROR();
            continue;
        }
        const std::string target = join_path(folder, name);
        platform::SAFE_FILE out(native_path(target.c_str()), false);
        if (!out.file()) return 0;
        // A member that turns out damaged part way is never committed: the file stays as it was.
        bool written = true;
        // The CRC starts with all bits set, is carried from slice to slice, and is inverted only
        // when compared below.
        std::uint32_t running = 0xFFFFFFFFu;
        std::int64_t length = 0;
        const auto write = [&](std::span<const std::uint8_t> slice) {
            if (expected) running = crc32_update(running, slice.data(), slice.size());
            // `length` is still the offset of this slice here, so it may grow only after the
            // write.
            written = write_skipping_zero_pages(out, slice, length);
            length += static_cast<std::int64_t>(slice.size());
            return written;
        };
        if (!archive.read_member_slices(name, static_cast<std::size_t>(directory.directory[i].length), write, "unzip_files")) {
            // `written` tells the two causes apart: it is false only when the callback itself
            // failed, otherwise the archive side did.
            if (expected) return refuse(name, written ? "cannot be read whole" : "cannot be written");
            if (!written) REPORT_ERROR();
            continue;
        }
        if (expected) {
            // Names are compared exactly here, case included, unlike in match_zip_name. This has
            // to come before the commit, so that a mismatch leaves the old file in place.
            const auto listed = std::find_if(expected->begin(), expected->end(), [&](const MEMBER_SUM& sum) { return sum.name == name; });
            if (listed == expected->end()) return refuse(name, "is not listed by the check");
            if (listed->length != length || listed->crc != ~running)
                return refuse(name, "is damaged: its bytes do not match their check");
        }
        if (!out.commit()) {
            if (expected) return refuse(name, "cannot be kept");
            REPORT_ERROR();
            continue;
        }
        ++extracted;
    }
    return extracted > 0 ? 1 : 0;
}

namespace {

std::int64_t members_size(const ZIP_HEADER& header, const char* pattern)
{
    // Summed in 64 bits, because the int32 lengths of several large members can together pass 2
    // GB.
    std::int64_t total = 0;
    for (int i = 0; i < header.count; ++i)
        if (match_zip_name(pattern, header.directory[i].name)) total += header.directory[i].length;
    return total;
}

}  // namespace

std::int64_t get_zip_files_size(const char* archive_path, const char* pattern)
{
    if (!pattern) return 0;
    const std::unique_ptr<ZIP_HEADER> header = read_zip_directory(archive_path);
    return header ? members_size(*header, pattern) : 0;
}

std::int64_t get_zip_files_size(const ZIP_ARCHIVE& archive, const char* pattern)
{
    return pattern ? members_size(archive.directory(), pattern) : 0;
}

// Walks pattern and name together until the pattern runs out, so "save" matches "SAVE01.dat". A
// '*' followed by anything but '.' or the end matches nothing beyond an identical name.
int match_zip_name(const char* pattern, const char* name)
{
    if (!pattern || !name) return 0;
    // Tested before the empty pattern, which matches every other name, so such an entry is neither
    // unpacked nor counted in a size.
    if (std::strcmp(name, empty_slot_name) == 0) return 0;
    if (std::strcmp(name, pattern) == 0 || !*pattern) return 1;
    const char* p = pattern;
    const char* n = name;
    while (*p) {
        if (*p == '*') {
            if (p[1] == '.') {
                // Jumps to the last dot: "a*.dat" against "A1.b.DAT" compares 'a', then goes on
                // with "dat" against "DAT". "*.*" thus takes any name with a dot in it.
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
