/*
 * Looks up English names by record id in blocks of fixed-size entries read from eng.lng. An
 * accessor calls table(), which loads the file on first use; block_entry then finds the entry, and
 * a null result sends the accessor back to the record's own text. A failed load leaves a table
 * without blocks, so the fallback covers it and the file is not read again until
 * release_english_names. Returned pointers lead into the table or the record, so those into the
 * table end with its release.
 */
#include "code/database/names/english_names.h"

#include <initializer_list>
#include <string>

#include "base/os.h"
#include "base/report.h"
#include "code/database/records/database_tables.h"
#include "code/database/names/name_files.h"

namespace {

// Null means not yet tried. After a failed load it holds a table with empty blocks, which keeps
// the accessors from reading and reporting again.
std::unique_ptr<ENGLISH_NAMES> english_names_table;

bool records_hold_english()
{
    const std::int32_t language = database_tables().database_language;
    return language == 0 || language == 1;
}

// The table, built on first use; null while the records hold English.
const ENGLISH_NAMES* table()
{
    // Tested on each call, before the cached table, so a table built earlier is not used once the
    // records hold English.
    if (records_hold_english()) return nullptr;
    if (!english_names_table) {
        english_names_table = std::make_unique<ENGLISH_NAMES>();
        load_english_names(*english_names_table);
    }
    return english_names_table.get();
}

// Entry i of a block of `entry_size` bytes, or null.
const char* block_entry(const std::vector<std::uint8_t>& block, std::int32_t count, std::int32_t i, std::size_t entry_size)
{
    // The empty test matters apart from the range test: a load refused for its counts leaves the
    // counts set with no bytes behind them.
    if (block.empty() || i < 0 || i >= count) return nullptr;
    return reinterpret_cast<const char*>(block.data() + static_cast<std::size_t>(i) * entry_size);
}

// A block of the file, each text field of every entry cut at its last byte so that a damaged entry cannot
// run into the next field or past the block.
std::vector<std::uint8_t> take_block(NAME_FILE& file, NAME_BLOCK block, std::initializer_list<std::size_t> text_ends)
{
    // Moves the bytes out of the file, so a block can be taken once.
    std::vector<std::uint8_t> bytes = std::move(file.blocks[static_cast<std::size_t>(block)]);
    const auto entry_size = static_cast<std::size_t>(name_entry_sizes[static_cast<std::size_t>(block)]);
    for (std::size_t entry = 0; entry + entry_size <= bytes.size(); entry += entry_size) {
        // The offsets are counted from the start of each entry and must be below its size. For
        // clubs, 79 bytes with ends 50 and 77, entry 1 gets its zeros at bytes 129 and 156.
        for (std::size_t end : text_ends) bytes[entry + end] = 0;
    }
    return bytes;
}

// The club's English name block, null when there is none.
const char* club_block(const CLUB* club)
{
    const ENGLISH_NAMES* names = table();
    if (!names) return nullptr;
    const DATABASE_TABLES& tables = database_tables();
    std::int32_t id = club->id;
    // With a map, the club's id is first translated to its entry in the file, and a club without a
    // mapping has no English block. Without a map the id itself is the entry number.
    if (tables.club_id_map) {
        if (!has_id(*tables.club_id_map, id)) return nullptr;
        id = at_id(*tables.club_id_map, id);
    }
    return block_entry(names->club_names, names->club_count, id, 79);
}

}  // namespace

int load_english_names(ENGLISH_NAMES& names)
{
    // Clears the previous content first, so that a failure below cannot leave old blocks in use.
    names = ENGLISH_NAMES{};
    NAME_FILE file;
    std::string error;
    if (read_name_file(get_data_path("ZEV_TEMP", "eng.lng"), file, error) != 1) {
        debug_text("load_english_names: %s", error.c_str());
        REPORT_ERROR();
        return 0;
    }
    const DATABASE_TABLES& tables = database_tables();
    const auto count = [&](NAME_BLOCK block) { return file.counts[static_cast<std::size_t>(block)]; };
    names.club_count = count(NAME_BLOCK::clubs);
    names.continent_count = count(NAME_BLOCK::continents);
    names.nation_comp_count = count(NAME_BLOCK::nation_comps);
    names.nation_count = count(NAME_BLOCK::nations);
    names.city_count = count(NAME_BLOCK::cities);
    names.club_comp_count = count(NAME_BLOCK::club_comps);
    names.stadium_count = count(NAME_BLOCK::stadiums);
    names.staff_comp_count = count(NAME_BLOCK::staff_comps);
    // Entries are found by id, so differing counts would give records the wrong names. The comps
    // table must hold club comps, nation comps and runtime comps together: 300, 40 and 10 need a
    // count of 350. The sum is made in 64 bits so that large counts from the file cannot overflow
    // it. The club count is not compared.
    const bool matches = names.continent_count == tables.continents.count && names.nation_count == tables.nations.count &&
                         names.city_count == tables.cities.count && names.stadium_count == tables.stadiums.count &&
                         names.staff_comp_count == tables.staff_comps.count &&
                         std::int64_t(names.nation_comp_count) + names.club_comp_count + tables.runtime_comp_count ==
                             tables.comps.count;
    if (!matches || !file.complete) {
        debug_text("load_english_names: eng.lng does not match the database");
        REPORT_ERROR();
        return 0;
    }
    // The offsets are the last bytes of the text fields. A club's name takes bytes 0 to 50 and its
    // short name 52 to 77, matching the offset used by get_club_english_short_name.
    names.club_names = take_block(file, NAME_BLOCK::clubs, {50, 77});
    names.continent_names = take_block(file, NAME_BLOCK::continents, {25, 30, 56});
    names.nation_comp_names = take_block(file, NAME_BLOCK::nation_comps, {50, 77, 82});
    names.nation_names = take_block(file, NAME_BLOCK::nations, {50, 77, 82, 108});
    names.city_names = take_block(file, NAME_BLOCK::cities, {50});
    names.stadium_names = take_block(file, NAME_BLOCK::stadiums, {50});
    names.club_comp_names = take_block(file, NAME_BLOCK::club_comps, {50, 77, 82});
    names.staff_comp_names = take_block(file, NAME_BLOCK::staff_comps, {50, 77});
    return 1;
}

void free_english_names(ENGLISH_NAMES& names)
{
    // The counts keep their values; block_entry returns null because the blocks are empty.
    for (auto* block : {&names.club_names, &names.continent_names, &names.nation_comp_names, &names.nation_names,
                        &names.city_names, &names.stadium_names, &names.club_comp_names, &names.staff_comp_names}) {
        *block = {};
    }
}

// Unlike table(), this does not load the file, so it stays null until an accessor has been used.
const ENGLISH_NAMES* get_english_names_table() { return records_hold_english() ? nullptr : english_names_table.get(); }

void release_english_names()
{
    if (english_names_table) free_english_names(*english_names_table);
    english_names_table.reset();
}

const char* get_nation_english_name(const NATION* nation)
{
    if (!nation) return nullptr;
    const ENGLISH_NAMES* names = table();
    const char* block = names ? block_entry(names->nation_names, names->nation_count, nation->id, 109) : nullptr;
    return block ? block : nation->name;
}

const char* get_nation_english_abbreviation(const NATION* nation)
{
    if (!nation) return nullptr;
    const ENGLISH_NAMES* names = table();
    const char* block = names ? block_entry(names->nation_names, names->nation_count, nation->id, 109) : nullptr;
    // The abbreviation starts at byte 79 of the 109-byte entry and ends at byte 82, where
    // take_block put a zero.
    return block ? block + 79 : nation->abbreviation;
}

const char* get_comp_english_name(const CLUB_COMP* comp)
{
    if (!comp) return nullptr;
    const ENGLISH_NAMES* names = table();
    const char* block = nullptr;
    if (names) {
        // Club comps take the first ids and nation comps follow. With 300 club comps, id 305 is
        // entry 5 of the nation block. A runtime comp's id lies past both blocks, so it gets its
        // own name.
        block = comp->id < names->club_comp_count
                    ? block_entry(names->club_comp_names, names->club_comp_count, comp->id, 83)
                    : block_entry(names->nation_comp_names, names->nation_comp_count, comp->id - names->club_comp_count, 83);
    }
    return block ? block : comp->name;
}

const char* get_staff_comp_english_name(const STAFF_COMP* award)
{
    if (!award) return nullptr;
    const ENGLISH_NAMES* names = table();
    const char* block = names ? block_entry(names->staff_comp_names, names->staff_comp_count, award->id, 79) : nullptr;
    return block ? block : award->name;
}

const char* get_club_english_name_block(const CLUB* club)
{
    if (!club) return nullptr;
    const char* block = club_block(club);
    return block ? block : club->name;
}

const char* get_club_english_short_name(const CLUB* club)
{
    if (!club) return nullptr;
    const char* block = club_block(club);
    return block ? block + 52 : club->short_name;
}

const char* get_stadium_english_name(const STADIUM* stadium)
{
    if (!stadium) return nullptr;
    const ENGLISH_NAMES* names = table();
    const char* block = names ? block_entry(names->stadium_names, names->stadium_count, stadium->id, 52) : nullptr;
    return block ? block : stadium->name;
}
