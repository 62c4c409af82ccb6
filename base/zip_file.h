// The saved-game archive: one file holding up to 999 named members behind a fixed directory, each member stored
// plain (format 3) or run-length coded (format 4), read and written through a stdio-like interface.
//
// Layout (little-endian): format, kind and count (int32 each), then 1,000 directory entries of offset (int32),
// length before coding (int32) and a zero-terminated name (char[260]); member data follows. The older layout
// (formats 1 and 2, read as 3 and 4) has 250 entries and can only be read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>
#include <memory>
#include <string>

constexpr int zip_kind_none = 20;         // not an archive
constexpr int zip_kind_saved_game = 22;
constexpr int zip_kind_quick_start = 23;
constexpr int zip_format_plain = 3;
constexpr int zip_format_coded = 4;
constexpr int zip_directory_size = 1000;
constexpr int zip_old_directory_size = 250;
constexpr int zip_maximum_members = 999;
constexpr int zip_name_size = 260;
constexpr int zip_mode_read = 0;
constexpr int zip_mode_write = 1;

struct ZIP_DIR_ENTRY {
    std::int32_t offset;
    std::int32_t length;
    char name[zip_name_size];
};
static_assert(sizeof(ZIP_DIR_ENTRY) == 268);
static_assert(offsetof(ZIP_DIR_ENTRY, length) == 4 && offsetof(ZIP_DIR_ENTRY, name) == 8);

struct ZIP_HEADER {
    std::int32_t format;
    std::int32_t kind;
    std::int32_t count;
    ZIP_DIR_ENTRY directory[zip_directory_size];
};
static_assert(sizeof(ZIP_HEADER) == 268012);
static_assert(offsetof(ZIP_HEADER, directory) == 12);

constexpr std::int32_t zip_header_size = sizeof(ZIP_HEADER);
constexpr std::int32_t zip_old_header_size = 12 + zip_old_directory_size * static_cast<std::int32_t>(sizeof(ZIP_DIR_ENTRY));

// One open member.
struct ZIP_FILE;
class ZIP_ARCHIVE;

// Opens a member for reading (mode 0; kind and format are ignored) or creates one for writing (mode 1; a missing
// archive is created with the given kind and format). Null for kind 20, a missing archive or member, a member
// that already exists, a full directory, a file that is not an archive, a damaged archive, or an archive of the
// older layout opened for writing.
ZIP_FILE* zopen(const char* archive_path, const char* member_name, int mode, int kind, int format);
// Finishes the member (a written member is recorded only when something was written to it), closes the archive
// and sets the pointer to null. 1, or 0 (reported) when a member being written failed: a write before, or the
// sync, directory write or close now; the member is then not recorded. 0 for a null handle.
int zclose(ZIP_FILE** file);
// Reads up to size x count bytes of the member; the number of whole items read.
std::size_t zread(void* buffer, std::size_t size, std::size_t count, ZIP_FILE* file);
// Appends size x count bytes to the member; the number of items taken.
std::size_t zwrite(const void* buffer, std::size_t size, std::size_t count, ZIP_FILE* file);
// Moves within a member open for reading (origin 0 start, 1 current position, 2 end); the target must lie inside
// the member. 0, or -1 when refused.
int zseek(ZIP_FILE* file, std::int32_t offset, int origin);
// Bytes of the member read or written so far; -1 for a null handle.
std::int32_t ztell(ZIP_FILE* file);

// The checked directory of an archive (the older layout read as the newer); null when the file is missing or no
// archive, or after an error report when it is damaged.
std::unique_ptr<ZIP_HEADER> read_zip_directory(const char* archive_path);
// The archive's kind, or 20 when the file is missing or no archive.
int get_zip_kind(const char* archive_path);
// Adds every file of the folder whose name matches the wildcard pattern as a member of the same name, in name
// order. 1 on success, 0 when nothing matches or on a failure.
int zip_files(const char* archive_path, const char* folder, const char* pattern, int kind, int format);
// The same into an archive open for writing, which stays open.
int zip_files(ZIP_ARCHIVE& archive, const char* folder, const char* pattern);
// A member's decoded length and CRC-32 as a check lists them.
struct MEMBER_SUM {
    std::string name;
    std::int64_t length;
    std::uint32_t crc;
};
// Writes every member whose name matches the pattern to a file of that name in the folder. 1 when at least one
// member was extracted. With `expected`, each member is summed as it is written and kept only when `expected`
// lists it with that length and CRC; a member that is not, or that cannot be read or written whole, fails the
// whole unpacking (0, reported). Each file replaces the old one whole, a member that fails leaving it as it was,
// but is not forced onto the disk: the files unpacked are the game's working files of its temporary folder, which
// it rewrites without syncs as it plays and clears at every new game and load. Whole pages of zeros are left as
// holes of the file (they read as zeros).
int unzip_files(const char* archive_path, const char* folder, const char* pattern,
                const std::vector<MEMBER_SUM>* expected = nullptr);
// The same from an archive open for reading.
int unzip_files(ZIP_ARCHIVE& archive, const char* folder, const char* pattern, const std::vector<MEMBER_SUM>* expected = nullptr);
// The summed lengths of the members whose names match the pattern; 0 for a file that is no archive.
std::int64_t get_zip_files_size(const char* archive_path, const char* pattern);
std::int64_t get_zip_files_size(const ZIP_ARCHIVE& archive, const char* pattern);

// Writes one whole member into the saved game being written, as a manager object's save does; 1 on success. A
// failure is reported (REPORT_ERROR, with `owner` naming the caller in the developer text) and answers 0.
int write_saved_game_member(ZIP_ARCHIVE& archive, const char* member, const void* bytes, std::size_t size,
                            const char* owner);
// Reads one whole member of the saved game being loaded into `bytes`; a member longer than `limit` comes back as
// `limit` + 1 bytes (the caller refuses such a member as damaged). 1 when the member was read; 0 when it is missing
// or cannot be read, reported (REPORT_ERROR, with `owner` naming the caller) unless `owner` is null.
int read_saved_game_member(ZIP_ARCHIVE& archive, const char* member, std::size_t limit, std::vector<std::uint8_t>& bytes,
                           const char* owner);
// Member-name patterns: "*.ext" compares extensions, a trailing '*' matches the rest, otherwise the pattern is a
// prefix; case does not matter. 1 on a match.
int match_zip_name(const char* pattern, const char* name);

// What the last failed write of a member was (archive, member, the call and the system's reason); empty when
// none failed since the last clearing.
const std::string& last_zip_write_failure();
void clear_zip_write_failure();

// Test seam: the n-th zwrite counted from now fails as a full disk would (0: none), and the count of
// zwrite calls since the last arming.
void fail_zip_write(int n);
int zip_writes_counted();
