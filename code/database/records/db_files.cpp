/*
 * Turns the bytes of table files into records and moves whole files or archive members between
 * disk and memory. A BYTE_SOURCE hands out consecutive stretches of its bytes; the read_records
 * overloads pass the kinds they accept to read_table, which checks the index entry, takes the
 * bytes and either copies them or converts older records one by one. Version 1 staff go through
 * two steps instead, read_version_1_staff and then convert_version_1_staff, because each old
 * record becomes a staff record and a preferences record. Refused table reads are logged and
 * return false.
 */
#include "code/database/records/db_files.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "base/os.h"
#include "base/report.h"
#include "base/zip_archive.h"
#include "base/zip_file.h"
#include "code/database/records/database_index.h"
#include "platform/files.h"
#include "platform/little_endian.h"
#include "code/database/records/record_basics.h"
#include "code/database/records/table_kinds.h"
#include "platform/safe_file.h"

// An offset equal to the size is accepted and leaves nothing to take. A refused offset leaves the
// position where it was.
bool BYTE_SOURCE::seek(std::int64_t offset)
{
    if (offset < 0 || static_cast<std::uint64_t>(offset) > bytes_.size()) return false;
    position_ = static_cast<std::size_t>(offset);
    return true;
}

// The pointer leads into the source's own bytes, so it is good only as long as they are. A request
// for more than remains gives null and does not move the position, so there are no partial reads.
const std::uint8_t* BYTE_SOURCE::take(std::size_t length)
{
    if (length > remaining()) return nullptr;
    const std::uint8_t* at = bytes_.data() + position_;
    position_ += length;
    return at;
}

namespace {

// Receives the start of one old record in the file bytes and a zeroed record to fill; it is not
// given a length, so read_table has to guarantee that the whole old record is there.
template <class RECORD>
using CONVERTER = void (*)(const std::uint8_t* old_record, RECORD& record);

// Returns false in every case so that a check can log and leave in one statement. The number
// logged depends on the reason: a kind, a version, a count or the size of the source.
bool db_files_refuse(const BYTE_SOURCE& source, std::int32_t kind, const char* reason, long value)
{
    const TABLE_KIND_INFO* info = get_table_kind_info(kind);
    debug_text("read_records(): %s (%s) refused: %s (%ld)", source.name().c_str(), info ? info->name : "unknown kind",
               reason, value);
    REPORT_ERROR();
    return false;
}

// Every check comes before the first write, so a refused table leaves the destination untouched. A
// table shorter than the destination fills its front and leaves the rest as it was.
template <class RECORD>
bool read_table(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<RECORD> destination,
                std::initializer_list<TABLE_KIND> kinds, CONVERTER<RECORD> convert_version_1 = nullptr)
{
    const std::int32_t type = entry.type;
    const std::int32_t version = entry.version;
    const std::int32_t count = entry.count;
    bool kind_holds_records = false;
    // Compared as integers, so a type from the file that matches no enumerator is simply refused.
    for (TABLE_KIND kind : kinds) kind_holds_records |= static_cast<std::int32_t>(kind) == type;
    if (!kind_holds_records) return db_files_refuse(source, type, "kind does not hold these records", type);
    // A size of 0 marks a version that cannot be read; it must be stopped here because the size is
    // a divisor further down.
    const std::int32_t size = file_record_size(type, version);
    if (size == 0) return db_files_refuse(source, type, "record version", version);
    // Equal sizes are taken to mean equal layouts, so a change to a record's layout that keeps its
    // size would still be copied byte for byte.
    const bool raw = static_cast<std::size_t>(size) == sizeof(RECORD);
    if (!raw && !convert_version_1) return db_files_refuse(source, type, "record version", version);
    // Must precede the casts to size_t, where -1 would become a huge count.
    if (count < 0) return db_files_refuse(source, type, "negative record count", count);
    if (static_cast<std::size_t>(count) > destination.size()) return db_files_refuse(source, type, "more records than the table holds", count);

    const std::size_t length = static_cast<std::size_t>(count) * static_cast<std::size_t>(size);
    const std::uint8_t* bytes = source.take(length);
    // An empty table is valid even when the source has no bytes and its data pointer is null,
    // hence the test of the length.
    if (!bytes && length > 0) return db_files_refuse(source, type, "file ends before the last record", static_cast<long>(source.size()));
    if (raw) {
        // Skipped for an empty table, as memcpy must not be given null pointers even for zero
        // bytes.
        if (length) std::memcpy(destination.data(), bytes, length);
    } else {
        const std::uint8_t* from = bytes;
        for (RECORD& slot : destination.first(length / static_cast<std::size_t>(size))) {
            // Starts zeroed so that fields the old version lacks come out as 0 and nothing of the
            // slot's former contents survives.
            RECORD record{};
            convert_version_1(from, record);
            slot = record;
            from += size;
        }
    }
    return true;
}

// Version 1 of the club: no name grammar attributes, no affiliated-club flag, the reputation as one byte
// on a 1 to 20 scale.
void convert_version_1_club(const std::uint8_t* old_record, CLUB& club)
{
    // The target offsets run ahead of the old ones by the bytes that were added: 1 after the name
    // (byte 55), 2 after the short name (byte 82) and 3 once the reputation takes two bytes, so
    // old byte 128 lands at 131.
    std::uint8_t* out = record_bytes(club);
    std::memcpy(out, old_record, 55);             // id, name
    std::memcpy(out + 56, old_record + 55, 26);   // short name
    std::memcpy(out + 83, old_record + 81, 45);   // nation .. training facilities
    // A reputation of 0 counts as 1, so the result is at least 500; an old 20 becomes 10000.
    const int reputation = old_record[126] == 0 ? 1 : old_record[126];
    club.reputation = static_cast<std::int16_t>(reputation * 500);
    out[130] = old_record[127];                   // finance class
    std::memcpy(out + 131, old_record + 128, 449);  // colours, people, rivals, squad .. trailing fields
}

// Version 1 of the competition: no name grammar attributes, the reputation as one byte.
void convert_version_1_comp(const std::uint8_t* old_record, CLUB_COMP& comp)
{
    std::uint8_t* out = record_bytes(comp);
    std::memcpy(out, old_record, 55);            // id, name
    std::memcpy(out + 56, old_record + 55, 26);  // short name
    std::memcpy(out + 83, old_record + 81, 22);  // abbreviation, +87, +88, the four links
    // Carried over unscaled, unlike the club's reputation, which is multiplied by 500.
    comp.reputation = old_record[103];
}

// Version 1 of the non-player: the three reputations as bytes.
void convert_version_1_non_player(const std::uint8_t* old_record, NON_PLAYER& non_player)
{
    // The three reputations fill old bytes 8 to 10 but new bytes 8 to 13, so everything behind
    // them moves up by 3: old byte 11 to 14, old byte 64 to 67.
    std::uint8_t* out = record_bytes(non_player);
    std::memcpy(out, old_record, 8);  // id, abilities
    non_player.home_reputation = old_record[8];
    non_player.current_reputation = old_record[9];
    non_player.world_reputation = old_record[10];
    std::memcpy(out + 14, old_record + 11, 21);  // attributes
    std::memcpy(out + 35, old_record + 32, 32);  // linked staff
    out[67] = old_record[64];                    // preferred formation
}

// Version 1 of the player: the three reputations as bytes.
void convert_version_1_player(const std::uint8_t* old_record, PLAYER& player)
{
    // Same widening as for the non-player, one byte later: old bytes 9 to 11 become 9 to 14, and
    // the 55 bytes from old byte 12 start at 15.
    std::uint8_t* out = record_bytes(player);
    std::memcpy(out, old_record, 9);  // id, squad number, abilities
    player.home_reputation = old_record[9];
    player.current_reputation = old_record[10];
    player.world_reputation = old_record[11];
    std::memcpy(out + 15, old_record + 12, 55);  // ratings, attributes, morale
}

}  // namespace

bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<CONTINENT> destination)
{
    return read_table(source, entry, destination, {TABLE_KIND::continents});
}

bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<NATION> destination)
{
    return read_table(source, entry, destination, {TABLE_KIND::nations});
}

bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<CITY> destination)
{
    return read_table(source, entry, destination, {TABLE_KIND::cities});
}

bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<STADIUM> destination)
{
    return read_table(source, entry, destination, {TABLE_KIND::stadiums});
}

bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<COLOUR> destination)
{
    return read_table(source, entry, destination, {TABLE_KIND::colours});
}

// Clubs and national sides share one record layout, so either kind of entry is accepted; the span
// given by the caller decides which part of the club table is filled.
bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<CLUB> destination)
{
    if (!read_table(source, entry, destination, {TABLE_KIND::clubs, TABLE_KIND::nation_clubs}, convert_version_1_club))
        return false;
    // Version 2 records may hold a reputation of 0, which is raised to 1 here. Version 1 needs no
    // such step, since its conversion never gives less than 500 for a 0.
    if (entry.version == record_version_2) {
        const std::size_t count = static_cast<std::uint32_t>(entry.count);  // checked by the reader
        for (CLUB& club : destination.first(count))
            if (club.reputation == 0) club.reputation = 1;
    }
    return true;
}

// No converter is passed, because one version 1 person fills records in two tables;
// read_version_1_staff handles that version.
bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<STAFF> destination)
{
    return read_table(source, entry, destination, {TABLE_KIND::staff});
}

// The three name tables have the same record, so this check cannot tell whether first names are
// being read into the second names; the caller has to pair entry and table.
bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<PERSON_NAME> destination)
{
    return read_table(source, entry, destination, {TABLE_KIND::first_names, TABLE_KIND::second_names, TABLE_KIND::common_names});
}

bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<STAFF_PREFERENCES> destination)
{
    return read_table(source, entry, destination, {TABLE_KIND::preferences});
}

bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<STAFF_HISTORY> destination)
{
    return read_table(source, entry, destination, {TABLE_KIND::staff_history});
}

bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<PLAYER> destination)
{
    return read_table(source, entry, destination, {TABLE_KIND::players}, convert_version_1_player);
}

bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<NON_PLAYER> destination)
{
    return read_table(source, entry, destination, {TABLE_KIND::non_players}, convert_version_1_non_player);
}

bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<OFFICIAL> destination)
{
    return read_table(source, entry, destination, {TABLE_KIND::officials});
}

bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<CLUB_COMP> destination)
{
    return read_table(source, entry, destination, {TABLE_KIND::club_comps, TABLE_KIND::nation_comps}, convert_version_1_comp);
}

bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<STAFF_COMP> destination)
{
    return read_table(source, entry, destination, {TABLE_KIND::staff_comps});
}

bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<CLUB_COMP_HISTORY> destination)
{
    return read_table(source, entry, destination, {TABLE_KIND::club_comp_history, TABLE_KIND::nation_comp_history});
}

bool read_records(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::span<STAFF_COMP_HISTORY> destination)
{
    return read_table(source, entry, destination, {TABLE_KIND::staff_comp_history});
}

// First step for version 1 staff: checks the entry as read_table does, then keeps the raw records
// for convert_version_1_staff, which needs the preferences table as well.
bool read_version_1_staff(BYTE_SOURCE& source, const DATABASE_INDEX& entry, std::vector<std::uint8_t>& buffer)
{
    const std::int32_t type = entry.type;
    const std::int32_t version = entry.version;
    const std::int32_t count = entry.count;
    if (type != static_cast<std::int32_t>(TABLE_KIND::staff)) return db_files_refuse(source, type, "kind does not hold staff records", type);
    if (version != record_version_1) return db_files_refuse(source, type, "record version", version);
    if (count < 0) return db_files_refuse(source, type, "negative record count", count);
    const std::size_t length = static_cast<std::size_t>(count) * version_1_staff_size;
    const std::uint8_t* bytes = source.take(length);
    if (!bytes) return db_files_refuse(source, type, "file ends before the last record", static_cast<long>(source.size()));
    // Copied, so the buffer stays usable after the source is gone.
    buffer.assign(bytes, bytes + length);
    return true;
}

// Person i gets preferences record i, so both tables need room for everyone; this is checked
// before anything is written. The old record holds the person in bytes 0 to 96, the 48 bytes of
// preferences from 97, the player link at 145 and the non-player link at 153.
bool convert_version_1_staff(std::span<const std::uint8_t> buffer, std::span<STAFF> staff,
                             std::span<STAFF_PREFERENCES> preferences)
{
    const std::size_t count = buffer.size() / version_1_staff_size;
    if (staff.size() < count || preferences.size() < count) {
        debug_text("convert_version_1_staff(): %zu people do not fit the tables", count);
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* old_record = buffer.data() + i * version_1_staff_size;
        STAFF person{};
        std::memcpy(record_bytes(person), old_record, 97);
        // The links sit at odd offsets in little-endian order, so they are loaded bytewise rather
        // than through an int32 pointer.
        person.player = load_le<std::int32_t>(old_record + 145);
        person.preferences = static_cast<std::int32_t>(i);
        person.non_player = load_le<std::int32_t>(old_record + 153);
        staff[i] = person;

        STAFF_PREFERENCES likes{};
        likes.id = static_cast<std::int32_t>(i);
        // The first 4 bytes are the id set above, which the old record did not have.
        std::memcpy(record_bytes(likes) + 4, old_record + 97, 48);
        preferences[i] = likes;
    }
    return true;
}

// For callers that need not tell a file that cannot be opened from one that fails while being
// read.
bool read_file_bytes(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    return read_whole_file(path, bytes) == WHOLE_FILE::read;
}

// The caller's vector is replaced only after a complete read; on either failure it keeps its
// contents. Any failure to open counts as not_there.
WHOLE_FILE read_whole_file(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    std::FILE* file = open_file(path.c_str(), "rb");
    if (!file) return WHOLE_FILE::not_there;
    std::vector<std::uint8_t> read;
    // Read in one piece where the size is known beforehand; a file that grows meanwhile is read to its end. Only
    // a plain file's size is taken: a folder opens as well, and the end it seeks to is no size (reserving for it
    // threw, where its read is to fail).
    if (const std::int64_t size = platform::plain_file_size(file); size > 0) read.reserve(static_cast<std::size_t>(size));
    std::uint8_t block[65536];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) read.insert(read.end(), block, block + got);
    // fread returns 0 at the end of the file and on an error alike, so the error flag decides, and
    // it must be asked for before the file is closed.
    const bool ok = !std::ferror(file);
    std::fclose(file);
    if (!ok) return WHOLE_FILE::unreadable;
    bytes = std::move(read);
    return WHOLE_FILE::read;
}

bool write_file_bytes(const std::string& path, std::span<const std::uint8_t> bytes)
{
    return platform::write_file_safely(native_path(path.c_str()), bytes);
}

// Adds a slash only where one is needed: "data" and "a.dat" give "data/a.dat", while a folder
// already ending in either slash is used as it is. An empty folder gives the bare file name.
std::string table_file_path(const std::string& folder, const std::string& file_name)
{
    if (folder.empty()) return file_name;
    if (folder.back() == '/' || folder.back() == '\\') return folder + file_name;
    return folder + "/" + file_name;
}

bool read_archive_member_bytes(const std::string& archive_path, const std::string& member_name,
                               std::vector<std::uint8_t>& bytes)
{
    const std::unique_ptr<ZIP_ARCHIVE> archive = ZIP_ARCHIVE::open_for_reading(archive_path.c_str());
    // Read into a local vector first, so a missing archive or member leaves the caller's bytes
    // alone.
    std::vector<std::uint8_t> read;
    if (!archive || !archive->read_member(member_name.c_str(), SIZE_MAX, read)) return false;
    bytes = std::move(read);
    return true;
}

bool write_archive_member_bytes(const std::string& archive_path, const std::string& member_name,
                                std::span<const std::uint8_t> bytes, int kind, int format)
{
    ZIP_FILE* member = zopen(archive_path.c_str(), member_name.c_str(), zip_mode_write, kind, format);
    if (!member) return false;
    // An empty member is still opened and closed, only the write is skipped.
    const bool ok = bytes.empty() || zwrite(bytes.data(), 1, bytes.size(), member) == bytes.size();
    // zclose comes first in the condition so that the member is closed even after a short write,
    // and a failed close also makes the result false.
    return zclose(&member) && ok;
}
