/*
 * Converts index.dat between its bytes and an INDEX_FILE, and checks a table entry against the
 * size of its file. Reading goes in file order: two counts, the entries, the flag, then the
 * optional saved-game block whose end depends on the club id map's length. Writing follows the
 * same layout, so both directions share the offsets below and must change together.
 */
#include "code/database/records/database_index.h"

#include <cstring>
#include <set>

#include "base/report.h"
#include "platform/little_endian.h"
#include "code/database/records/table_kinds.h"

namespace {

// The two 32-bit counts at the front take these 8 bytes.
constexpr std::size_t entries_offset = 8;
// 8 + 22 x 67 gives 1,482, the last byte of the base part.
constexpr std::size_t flag_offset = entries_offset + index_entry_count * sizeof(DATABASE_INDEX);
constexpr std::size_t map_length_offset = flag_offset + 1 + index_reserved_size;  // 1,943
static_assert(flag_offset == 1482 && map_length_offset == 1943 && index_base_size == 1483);

// Returns false so that a check can report and leave in one statement.
bool refuse(const std::string& source_name, const char* reason, long value)
{
    debug_text("read_index_file(): %s refused: %s (%ld)", source_name.c_str(), reason, value);
    REPORT_ERROR();
    return false;
}

}  // namespace

// The length is bounded by the field, so an entry without a terminator gives 51 characters instead
// of running on into the next fields.
std::string index_entry_file_name(const DATABASE_INDEX& entry)
{
    return std::string(entry.file_name, strnlen(entry.file_name, sizeof entry.file_name));
}

bool set_index_entry_file_name(DATABASE_INDEX& entry, const std::string& name)
{
    // At most 50 characters fit beside the NUL. The zero fill below supplies that NUL and clears
    // what a longer old name left.
    if (name.size() >= sizeof entry.file_name) return false;
    std::memset(entry.file_name, 0, sizeof entry.file_name);
    std::memcpy(entry.file_name, name.data(), name.size());
    return true;
}

bool index_entry_fits_file(const DATABASE_INDEX& entry, std::uint64_t file_size)
{
    const std::int32_t type = entry.type;
    const std::int32_t version = entry.version;
    const std::int32_t count = entry.count;
    const std::int32_t offset = entry.offset;
    const std::int32_t size = file_record_size(type, version);
    const std::string name = index_entry_file_name(entry);
    // A record size of 0 means that this kind has no such version, which has to be settled before
    // the size is used.
    if (size == 0) {
        debug_text("%s: kind %d does not store version %d records", name.c_str(), type, version);
        return false;
    }
    if (count < 0 || offset < 0) {
        debug_text("%s: negative count %d or offset %d", name.c_str(), count, offset);
        return false;
    }
    // Widened to 64 bits so that large counts do not overflow: offset 100 with 10 records of 107
    // bytes ends at 1,170.
    const std::uint64_t end = static_cast<std::uint64_t>(offset) + static_cast<std::uint64_t>(count) * size;
    if (end > file_size) {
        debug_text("%s: %d records of %d bytes from offset %d need %llu bytes, the file holds %llu",
                   name.c_str(), count, size, offset, static_cast<unsigned long long>(end),
                   static_cast<unsigned long long>(file_size));
        return false;
    }
    return true;
}

bool read_index_file(std::span<const std::uint8_t> bytes, const std::string& source_name, INDEX_FILE& index)
{
    if (bytes.size() < index_base_size) return refuse(source_name, "file too short", static_cast<long>(bytes.size()));
    // Filled locally and moved out at the very end, which keeps the caller's index untouched on a
    // refusal.
    INDEX_FILE read;
    read.runtime_comp_count = load_le<std::int32_t>(bytes.data());
    read.human_slot_count = load_le<std::int32_t>(bytes.data() + 4);
    if (read.runtime_comp_count < 0 || read.runtime_comp_count > spare_comp_slot_count)
        return refuse(source_name, "runtime comp count", read.runtime_comp_count);
    if (read.human_slot_count < 0 || read.human_slot_count > human_slot_total)
        return refuse(source_name, "human slot count", read.human_slot_count);

    std::set<std::int32_t> kinds_seen;
    for (std::size_t i = 0; i < index_entry_count; ++i) {
        DATABASE_INDEX& entry = read.entries[i];
        std::memcpy(&entry, bytes.data() + entries_offset + i * sizeof(DATABASE_INDEX), sizeof entry);
        // Copied out because the entry is packed: `insert` below takes a reference, which must not
        // bind to a misaligned field.
        const std::int32_t type = entry.type;
        if (std::memchr(entry.file_name, 0, sizeof entry.file_name) == nullptr)
            return refuse(source_name, "file name not terminated in entry", static_cast<long>(i));
        // A table file lies in the data folder itself: a name that could lead elsewhere is damage.
        const std::string name = index_entry_file_name(entry);
        if (name.find_first_of("/\\:") != std::string::npos || name == "." || name == "..")
            return refuse(source_name, "file name leaves the data folder in entry", static_cast<long>(i));
        if (!get_table_kind_info(type)) return refuse(source_name, "unknown table kind", type);
        // Unused entries may repeat and their numbers are not checked, though their file names
        // already were.
        if (type == static_cast<std::int32_t>(TABLE_KIND::none)) continue;
        if (!kinds_seen.insert(type).second) return refuse(source_name, "table kind listed twice", type);
        if (entry.count < 0 || entry.offset < 0) return refuse(source_name, "negative count or offset in entry", static_cast<long>(i));
        if (file_record_size(type, entry.version) == 0) return refuse(source_name, "record version", entry.version);
    }

    read.saved_game_flag = bytes[flag_offset];
    if (read.is_saved_game()) {
        if (bytes.size() < map_length_offset + 4) return refuse(source_name, "saved-game block too short", static_cast<long>(bytes.size()));
        std::memcpy(read.reserved.data(), bytes.data() + flag_offset + 1, index_reserved_size);
        const std::int32_t length = load_le<std::int32_t>(bytes.data() + map_length_offset);
        std::size_t position = map_length_offset + 4;
        if (length < -1) return refuse(source_name, "club id map length", length);
        // Length -1 leaves the map absent, while 0 gives a map that is present but empty. The
        // writer keeps the two apart in the same way.
        if (length >= 0) {
            const std::size_t map_bytes = static_cast<std::size_t>(length) * 4;
            // `position` is never past the end here, so the subtraction cannot wrap.
            if (bytes.size() - position < map_bytes) return refuse(source_name, "club id map runs past the end", length);
            std::vector<std::int32_t> map(static_cast<std::size_t>(length));
            if (length > 0) std::memcpy(map.data(), bytes.data() + position, map_bytes);
            read.club_id_map = std::move(map);
            position += map_bytes;
        }
        // The language follows the map directly; bytes behind it are ignored.
        if (bytes.size() - position < 4) return refuse(source_name, "database language missing", static_cast<long>(bytes.size()));
        read.database_language = load_le<std::int32_t>(bytes.data() + position);
    }
    index = std::move(read);
    return true;
}

std::vector<std::uint8_t> write_index_file(const INDEX_FILE& index)
{
    std::size_t size = index_base_size;
    // Must equal what is appended below, since the buffer does not grow. A map of 3 ids gives
    // 1,483 + 460 + 4 + 12 + 4 = 1,963 bytes.
    if (index.is_saved_game())
        size += index_reserved_size + 4 + (index.club_id_map ? index.club_id_map->size() * 4 : 0) + 4;
    std::vector<std::uint8_t> bytes(size);
    store_le(bytes.data(), index.runtime_comp_count);
    store_le(bytes.data() + 4, index.human_slot_count);
    std::memcpy(bytes.data() + entries_offset, index.entries.data(), index_entry_count * sizeof(DATABASE_INDEX));
    bytes[flag_offset] = index.saved_game_flag;
    if (!index.is_saved_game()) return bytes;

    std::memcpy(bytes.data() + flag_offset + 1, index.reserved.data(), index_reserved_size);
    std::size_t position = map_length_offset;
    auto append = [&](std::int32_t value) {
        store_le(bytes.data() + position, value);
        position += 4;
    };
    if (index.club_id_map) {
        append(static_cast<std::int32_t>(index.club_id_map->size()));
        for (std::int32_t id : *index.club_id_map) append(id);
    } else {
        append(-1);
    }
    append(index.database_language);
    return bytes;
}
