/*
 * Sets the index globals by matching names from the loaded database against the lookup names of
 * index_entries. try_build_index_globals resets the globals, matches colours from the records,
 * then takes the other families from eng.lng or, failing that, from the records, and last checks
 * what is still missing. Both sources go through match_index, where a later match overwrites an
 * earlier one, so the order of the loops decides between records of the same name. The lookup maps
 * are built once and shared by later rebuilds.
 */
#include "code/database/names/index_globals.h"

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/os.h"
#include "base/report.h"
#include "code/database/records/database_tables.h"
#include "code/database/names/name_files.h"

namespace {

// lookup_of sizes its array by this list and indexes it by the enum value, so the values must stay
// below the number of families listed.
constexpr INDEX_FAMILY all_families[] = {INDEX_FAMILY::colour, INDEX_FAMILY::continent, INDEX_FAMILY::nation,
                                         INDEX_FAMILY::comp,   INDEX_FAMILY::award,     INDEX_FAMILY::club};

// Folds a to z alone. Accented bytes stay as they are, so two names that differ in the case of an
// accented letter do not match.
char fold_letter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string fold(std::string_view text)
{
    std::string folded(text);
    for (char& c : folded) c = fold_letter(c);
    return folded;
}

// The text of a fixed-size name field, which a damaged record may leave unterminated.
template <std::size_t N>
std::string_view field_text(const char (&field)[N])
{
    return {field, strnlen(field, N)};
}

// The width is that of the whole text field, 51 bytes for a name here; the scan stops there if no
// zero comes first.
std::string_view entry_text(const std::uint8_t* entry, std::size_t width)
{
    const char* text = reinterpret_cast<const char*>(entry);
    return {text, strnlen(text, width)};
}

// The entries of one family by their folded lookup names.
using NAME_LOOKUP = std::unordered_multimap<std::string, const INDEX_ENTRY*>;

const NAME_LOOKUP& lookup_of(INDEX_FAMILY family)
{
    // Built on the first call and then kept. The maps hold pointers to the entries, not ids, so
    // they stay valid when the globals are reset and matched again.
    static const auto lookups = [] {
        std::array<NAME_LOOKUP, std::size(all_families)> built;
        for (INDEX_FAMILY f : all_families) {
            for (const INDEX_ENTRY& entry : index_entries(f)) {
                for (const char* name : entry.names) {
                    // Null names are skipped. An entry is stored once for each of its names, so
                    // any of them can set its global.
                    if (name) built[static_cast<std::size_t>(f)].emplace(fold(name), &entry);
                }
            }
        }
        return built;
    }();
    return lookups[static_cast<std::size_t>(family)];
}

void match_index(INDEX_FAMILY family, std::string_view name, std::int32_t id)
{
    // Several entries may share a lookup name, and each of them gets the id. If two records carry
    // the name, the one matched last stays.
    const auto [first, last] = lookup_of(family).equal_range(fold(name));
    for (auto it = first; it != last; ++it) {
        *it->second->global = id;
        if (it->second->second_global) *it->second->second_global = id;
    }
}

// The globals that end the game when missing while their nation is in play.
struct FATAL_CONDITION {
    const std::int32_t* global;
    const std::int32_t* nation;
};

const FATAL_CONDITION fatal_conditions[] = {
    {&ITALIAN_SERIE_C1_SUPER_CUP, &ITALY},
    {&GREEK_SUPER_CUP, &GREECE},
    {&CROATIAN_SUPER_CUP, &CROATIA},
    {&POLISH_SUPER_CUP, &POLAND},
    {&IRISH_LEAGUE_GOLDEN_BOOT, &REPUBLIC_OF_IRELAND},
    {&IRISH_LEAGUE_BRONZE_BOOT, &REPUBLIC_OF_IRELAND},
    {&BELGIAN_SECOND_DIVISION_YOUNG_PLAYER_OF_THE_YEAR, &BELGIUM},
};

bool nation_in_play(const DATABASE_TABLES& tables, const std::int32_t* global)
{
    for (const FATAL_CONDITION& condition : fatal_conditions) {
        if (condition.global != global) continue;
        // The nation's own global must be matched by now, so this runs after the matching. A
        // nation that was not found, or whose selection_flags are 0, makes the missing global an
        // ordinary report.
        const NATION* nation = tables.nations.get(*condition.nation);
        return nation && *condition.nation < tables.nations.count && nation->selection_flags != 0;
    }
    return false;
}

// Comps that a name can find: every one but the spare slots at the end of the table.
std::int32_t named_comp_count(const DATABASE_TABLES& tables)
{
    // Runtime comps sit at the end of the table, so with 350 comps and 10 of them runtime the ids
    // 0 to 339 can be found. A negative difference gives 0.
    const std::int32_t count = tables.comps.count - tables.runtime_comp_count;
    return count > 0 ? count : 0;
}

void match_from_records(const DATABASE_TABLES& tables)
{
    for (const NATION& nation : tables.nations.counted()) {
        // The id is the record's position, taken from its address, so counted() must walk the
        // records in place and not a copy.
        match_index(INDEX_FAMILY::nation, field_text(nation.name), static_cast<std::int32_t>(&nation - tables.nations.records.data()));
    }
    for (std::int32_t id = 0; id < named_comp_count(tables); ++id) {
        match_index(INDEX_FAMILY::comp, field_text(tables.comps[id].name), id);
    }
    for (std::int32_t id = 0; id < tables.continents.count; ++id) {
        match_index(INDEX_FAMILY::continent, field_text(tables.continents[id].name), id);
    }
    for (std::int32_t id = 0; id < tables.staff_comps.count; ++id) {
        match_index(INDEX_FAMILY::award, field_text(tables.staff_comps[id].name), id);
    }
    for (std::int32_t id = 0; id < tables.clubs.count; ++id) {
        match_index(INDEX_FAMILY::club, field_text(tables.clubs[id].name), id);
    }
}

// The English names file in place of the records' names. Ids past the database's tables are never given.
void match_from_english_file(const DATABASE_TABLES& tables, const NAME_FILE& file)
{
    const bool mapped = tables.club_id_map.has_value();
    // With a map the loop covers the database's clubs and looks up an entry for each; without one,
    // club and entry share a number, and the smaller count bounds both.
    const std::int32_t clubs = mapped ? tables.clubs.count : std::min(file.counts[0], tables.clubs.count);
    for (std::int32_t j = 0; j < clubs; ++j) {
        std::int32_t entry = j;
        // The id given to match_index stays j, the club's place in the database; the map changes
        // just the entry read from the file.
        if (mapped) entry = has_id(*tables.club_id_map, j) ? at_id(*tables.club_id_map, j) : -1;
        if (const std::uint8_t* e = file.entry(NAME_BLOCK::clubs, entry)) match_index(INDEX_FAMILY::club, entry_text(e, 51), j);
    }
    for (std::int32_t j = 0; j < tables.continents.count; ++j) {
        if (const std::uint8_t* e = file.entry(NAME_BLOCK::continents, j)) match_index(INDEX_FAMILY::continent, entry_text(e, 26), j);
    }
    const std::int32_t comps = named_comp_count(tables);
    const std::int32_t club_comps = file.counts[std::size_t(NAME_BLOCK::club_comps)];
    for (std::int32_t j = 0; j < file.available[std::size_t(NAME_BLOCK::nation_comps)]; ++j) {
        // Nation comps come after the club comps in the id range: with 300 club comps, entry 5 has
        // id 305. The sum is made in 64 bits because the count comes from the file, and the loop
        // stops at the first id past the named comps.
        const std::int64_t id = std::int64_t(club_comps) + j;
        if (id >= comps) break;
        match_index(INDEX_FAMILY::comp, entry_text(file.entry(NAME_BLOCK::nation_comps, j), 51), static_cast<std::int32_t>(id));
    }
    for (std::int32_t j = 0; j < tables.nations.count; ++j) {
        if (const std::uint8_t* e = file.entry(NAME_BLOCK::nations, j)) match_index(INDEX_FAMILY::nation, entry_text(e, 51), j);
    }
    for (std::int32_t j = 0; j < tables.staff_comps.count; ++j) {
        if (const std::uint8_t* e = file.entry(NAME_BLOCK::staff_comps, j)) match_index(INDEX_FAMILY::award, entry_text(e, 51), j);
    }
    // Runs after the nation comps, so a name present in both blocks ends on the club comp.
    for (std::int32_t j = 0; j < comps; ++j) {
        if (const std::uint8_t* e = file.entry(NAME_BLOCK::club_comps, j)) match_index(INDEX_FAMILY::comp, entry_text(e, 51), j);
    }
}

// Reports the missing globals; false, at the first, when one that the game cannot do without is missing
// while its nation is in play.
bool check_missing(const DATABASE_TABLES& tables)
{
    constexpr INDEX_FAMILY report_order[] = {INDEX_FAMILY::colour, INDEX_FAMILY::nation, INDEX_FAMILY::comp,
                                             INDEX_FAMILY::continent, INDEX_FAMILY::award, INDEX_FAMILY::club};
    for (INDEX_FAMILY family : report_order) {
        for (const INDEX_ENTRY& entry : index_entries(family)) {
            // A global still at -1 was not matched. Just the first global of an entry is looked
            // at, since match_index sets the second along with it.
            if (entry.check == INDEX_CHECK::silent || *entry.global != -1) continue;
            // A fatal entry ends the check at once, so missing globals later in the order are not
            // reported. If its nation is not in play, it is reported like the others and the check
            // goes on.
            if (entry.check == INDEX_CHECK::fatal && nation_in_play(tables, entry.global)) {
                debug_text("Unable to find the %s index, which the game needs", entry.report_name);
                return false;
            }
            report_missing_index(entry.report_name);
        }
    }
    return true;
}

}  // namespace

int index_names_match(const char* record_name, const char* lookup_name)
{
    if (!record_name || !lookup_name) return 0;
    for (;; ++record_name, ++lookup_name) {
        // A shorter name fails where its terminator meets a letter, so "Asia" does not match
        // "Asian" but does match "ASIA". The folding is the one used for the lookup keys.
        if (fold_letter(*record_name) != fold_letter(*lookup_name)) return 0;
        if (*record_name == '\0') return 1;
    }
}

void reset_index_globals()
{
    for (INDEX_FAMILY family : all_families) {
        // Matching writes a global when its name is found and leaves it alone otherwise, so
        // without this reset a name absent from the new database would keep the id of the old one.
        for (const INDEX_ENTRY& entry : index_entries(family)) {
            *entry.global = -1;
            if (entry.second_global) *entry.second_global = -1;
        }
    }
}

void build_index_globals() { build_index_globals(database_tables()); }

void build_index_globals(const DATABASE_TABLES& tables)
{
    // The one difference from try_build_index_globals: a missing global that the game needs goes
    // to FATAL_ERROR instead of being returned as false.
    if (!try_build_index_globals(tables)) FATAL_ERROR();
}

bool try_build_index_globals(const DATABASE_TABLES& tables)
{
    reset_index_globals();
    // Colours are matched from the records whatever the language, because neither of the two
    // matching functions below covers them.
    for (std::int32_t id = 0; id < tables.colours.count; ++id) {
        match_index(INDEX_FAMILY::colour, field_text(tables.colours[id].name), id);
    }
    bool matched = false;
    if (tables.database_language != 0) {
        NAME_FILE file;
        std::string error;
        const int result = read_name_file(get_data_path("ZEV_TEMP", "eng.lng"), file, error);
        // A result of 1 uses the file. A negative one is reported, 0 passes quietly, and both go
        // on to the records' own names. The counts are not compared with the database here, which
        // is why match_from_english_file bounds the ids itself.
        if (result == 1) {
            match_from_english_file(tables, file);
            matched = true;
        } else if (result < 0) {
            debug_text("build_index_globals: %s", error.c_str());
            REPORT_ERROR();
        }
    }
    if (!matched) match_from_records(tables);
    return check_missing(tables);
}

// This and the three functions below match one name without a reset, so the other globals keep
// their values. The null test is needed because a string_view cannot be made from a null pointer.
void match_nation_index(const char* name, std::int32_t id) { if (name) match_index(INDEX_FAMILY::nation, name, id); }
void match_comp_index(const char* name, std::int32_t id) { if (name) match_index(INDEX_FAMILY::comp, name, id); }
void match_award_index(const char* name, std::int32_t id) { if (name) match_index(INDEX_FAMILY::award, name, id); }
void match_club_index(const char* name, std::int32_t id) { if (name) match_index(INDEX_FAMILY::club, name, id); }

std::int32_t remap_club_index(std::int32_t old_id, std::int32_t new_id)
{
    std::int32_t moved = 0;
    for (const INDEX_ENTRY& entry : index_entries(INDEX_FAMILY::club)) {
        for (std::int32_t* global : {entry.global, entry.second_global}) {
            // old_id must be a real id: -1 would match the globals that were not found and give
            // them new_id. The loop does not stop at a hit, since several globals may name the
            // same club.
            if (global && *global == old_id) {
                *global = new_id;
                // Tells whether something moved, not how many: three globals changed still return
                // 1.
                moved = 1;
            }
        }
    }
    return moved;
}

void report_missing_index(const char* report_name)
{
    debug_text("Unable to find the %s index", report_name ? report_name : "");
    REPORT_ERROR();
}
