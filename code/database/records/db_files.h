// Table files: the per-kind readers and writers of record runs, the older record layouts and their
// conversion, and whole-file helpers.
//
// A table file holds nothing but records; where a table's run starts, how many records it holds and in
// which layout come from its DATABASE_INDEX entry. Readers work on the bytes of a whole file or saved-game
// member (BYTE_SOURCE) and writers append to a byte buffer, so the same code serves the data folder and
// the saved game. The current layout of every record is its in-memory layout, written raw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "code/database/records/records.h"

struct DATABASE_INDEX;

// The bytes of one table file or member, read from a position that moves on as records are read.
class BYTE_SOURCE {
public:
    BYTE_SOURCE(std::span<const std::uint8_t> bytes, std::string name) : bytes_(bytes), name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    std::size_t size() const { return bytes_.size(); }
    std::size_t position() const { return position_; }
    std::size_t remaining() const { return bytes_.size() - position_; }
    // Moves to a byte offset from the start; false (position unchanged) beyond the end.
    bool seek(std::int64_t offset);
    // The next `length` bytes, moving past them; null (position unchanged) when fewer remain.
    const std::uint8_t* take(std::size_t length);

private:
    std::span<const std::uint8_t> bytes_;
    std::string name_;
    std::size_t position_ = 0;
};

// Readers: read entry.count records of the entry's kind in the entry's version from the source's position
// into the start of `destination`, converting older layouts. The current layout is read raw; a version-2
// club whose reputation is 0 gets 1. A refused version, a kind that does not hold these records, a count
// larger than the destination or a run past the end of the file is refused with REPORT_ERROR and a
// developer text; the destination and the position are then unchanged.
bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<CONTINENT> destination);
bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<NATION> destination);
bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<CITY> destination);
bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<STADIUM> destination);
bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<COLOUR> destination);
bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<CLUB> destination);
bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<STAFF> destination);  // version 2
bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<PERSON_NAME> destination);
bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<STAFF_PREFERENCES> destination);
bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<STAFF_HISTORY> destination);
bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<PLAYER> destination);
bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<NON_PLAYER> destination);
bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<OFFICIAL> destination);
bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<CLUB_COMP> destination);
bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<STAFF_COMP> destination);
bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<CLUB_COMP_HISTORY> destination);
bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<STAFF_COMP_HISTORY> destination);

// A version-1 staff table: entry.count records of 157 bytes, copied as they are into `buffer`; the
// conversion runs once every table is read.
inline constexpr std::size_t version_1_staff_size = 157;
bool read_version_1_staff(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::vector<std::uint8_t>& buffer);

// Converts the version-1 staff records of `buffer` into STAFF record i and STAFF_PREFERENCES record i
// (whose id is i and whose twelve links come from the person). Fields the old layout lacks are 0. Both
// destinations must hold at least buffer.size() / 157 records; false (nothing written) otherwise.
bool convert_version_1_staff(std::span<const std::uint8_t> buffer, std::span<STAFF> staff,
                             std::span<STAFF_PREFERENCES> preferences);

// Writers: append `count` records in their current layout.
template <class RECORD>
void write_records(std::vector<std::uint8_t>& out, const RECORD* records, std::size_t count)
{
    static_assert(alignof(RECORD) == 1, "only packed database records are written raw");
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(records);
    out.insert(out.end(), bytes, bytes + count * sizeof(RECORD));
}
template <class RECORD>
void write_records(std::vector<std::uint8_t>& out, std::span<const RECORD> records)
{
    write_records(out, records.data(), records.size());
}

// A whole file into `bytes` (the path as the game writes it: backslashes and any case); false, with
// `bytes` unchanged, when it cannot be opened or read.
bool read_file_bytes(const std::string& path, std::vector<std::uint8_t>& bytes);
// How a whole-file read ended: the file did not open (taken as not there), it opened and could not be read
// to its end, or it was read.
enum class WHOLE_FILE : std::uint8_t { not_there, unreadable, read };
// As read_file_bytes, telling a file that is not there from one that is and fails, from one opening: a name
// not found is resolved (its case looked for in its folder) once, where a failed read and a second look at
// the name resolved it twice.
WHOLE_FILE read_whole_file(const std::string& path, std::vector<std::uint8_t>& bytes);
// Writes a whole file safely (platform/safe_file.h): a temporary name in the same folder, synced, then
// renamed over `path`.
// False (and `path` untouched) on any failure.
bool write_file_bytes(const std::string& path, std::span<const std::uint8_t> bytes);
// The path of a table file in a folder: the two joined with one separator unless the folder ends in one.
std::string table_file_path(const std::string& folder, const std::string& file_name);

// A whole member of a saved-game archive; false, with `bytes` unchanged, when the archive or the member
// cannot be opened.
bool read_archive_member_bytes(const std::string& archive_path, const std::string& member_name,
                               std::vector<std::uint8_t>& bytes);
// Creates a member holding `bytes` (kind and format as the archive takes them); false when the member cannot
// be created or a write falls short. The archive records a member only when something was written to it.
bool write_archive_member_bytes(const std::string& archive_path, const std::string& member_name,
                                std::span<const std::uint8_t> bytes, int kind, int format);
