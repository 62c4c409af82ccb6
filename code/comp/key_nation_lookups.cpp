// Which playable-nations entry a nation, club, competition or stadium belongs to, and its calendar slot.
#include "base/report.h"
#include "code/comp/key_nation.h"
#include "code/comp/key_nation_scan.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"

namespace {

// Turns clubs, competitions, stadiums and nations into an index in the playable-nations table, or
// into the slot byte kept in that entry. Indexes below first_nation_entry are searched by
// continent, the later ones by nation. A nation counts as selected when its selection_flags are
// not zero, and several lookups pass over nations that are not. A failed lookup ends in a fixed
// number, mostly 3, so callers get a value even for a null record. National sides are told by id
// alone: they fill the last nation_club_count places of the clubs table.
bool is_national_side(const CLUB& club)
{
    const DATABASE_TABLES& tables = database_tables();
    return club.id >= tables.clubs.count - tables.nation_club_count && club.id < tables.clubs.count;
}

bool is_one_of(std::int32_t id, std::initializer_list<const std::int32_t*> globals)
{
    // Refused before the comparison, so that a negative id cannot equal a global that is negative
    // itself.
    if (id < 0) return false;
    for (const std::int32_t* global : globals)
        if (*global == id) return true;
    return false;
}

// The entry of a nation id, -1 when it has none.
int entry_of_nation(std::int32_t nation_id)
{
    if (nation_id < 0) return -1;
    const auto& entries = key_nation_entries();
    for (int i = first_nation_entry; i < key_nation_total; ++i) {
        const NATION* nation = entries[static_cast<std::size_t>(i)].nation;
        if (nation && nation->id == nation_id) return i;
    }
    return -1;
}

// The entry of a selected nation id, -1 when it has none or is not selected.
int entry_of_selected_nation(std::int32_t nation_id)
{
    const int entry = entry_of_nation(nation_id);
    // An entry found by nation id has a non-null nation, so its flags can be read without another
    // test.
    return entry >= 0 && get_key_nation(entry).nation->selection_flags != 0 ? entry : -1;
}

// The continental entry of a continent id, -1 when none.
int entry_of_continent(std::int32_t continent_id)
{
    if (continent_id < 0) return -1;
    for (int i = 0; i < first_nation_entry; ++i) {
        const CONTINENT* continent = get_key_nation(i).continent;
        if (continent && continent->id == continent_id) return i;
    }
    return -1;
}

// An entry of -1 becomes slot 3, which lets the slot functions pass a failed search straight in.
std::uint8_t slot_of(int entry) { return entry < 0 ? 3 : get_key_nation(entry).slot; }

}  // namespace

// A null nation and one without an entry both give 4, not -1, so the result can go straight to
// get_key_nation. Selection plays no part here.
std::int8_t find_key_nation(const NATION* nation)
{
    const int entry = nation ? entry_of_nation(nation->id) : -1;
    return static_cast<std::int8_t>(entry < 0 ? 4 : entry);
}

// Tries the national side first, then the club's own nation if selected, then the entry of that
// nation's continent. A club of an unselected nation therefore lands on its continent even when
// its nation has an entry.
std::int8_t get_club_key_nation(const CLUB* club)
{
    if (!club) return 3;
    if (is_national_side(*club)) return 1;
    const NATION* nation = database_tables().nations.get(club->nation);
    if (nation && nation->selection_flags != 0) {
        const int entry = entry_of_nation(nation->id);
        // A selected nation is expected to have an entry; without one the error is reported and
        // entry 0 is returned.
        if (entry < 0) {
            REPORT_ERROR();
            return 0;
        }
        return static_cast<std::int8_t>(entry);
    }
    const int continental = nation ? entry_of_continent(nation->continent) : -1;
    return static_cast<std::int8_t>(continental < 0 ? 3 : continental);
}

int is_world_comp(const CLUB_COMP* record)
{
    if (!record) {
        REPORT_ERROR();
        return 0;
    }
    // The list holds addresses, so the ids are read from the globals at the time of the call.
    return is_one_of(record->id, {&FIFA_WORLD_CUP, &WORLD_CUP_AFRICAN_QUALIFYING_SECTION, &WORLD_CUP_ASIAN_QUALIFYING_SECTION,
                                  &WORLD_CUP_CONCACAF_QUALIFYING_SECTION, &WORLD_CUP_EUROPEAN_QUALIFYING_SECTION,
                                  &WORLD_CUP_OCEANIA_QUALIFYING_SECTION, &WORLD_CUP_SOUTH_AMERICAN_QUALIFYING_SECTION})
               ? 1
               : 0;
}

int is_other_international_comp(const CLUB_COMP* record)
{
    if (!record) {
        REPORT_ERROR();
        return 0;
    }
    return is_one_of(record->id, {&FOOTBALL_TOURNAMENT_OF_THE_OLYMPIC_GAMES, &EUROPEAN_FOOTBALL_CHAMPIONSHIP,
                                  &EUROPEAN_CHAMPIONSHIP_QUALIFYING, &AFRICAN_CUP_OF_NATIONS, &COPA_AMERICA,
                                  &OCEANIA_NATIONS_CUP, &ASIAN_CUP, &CONFEDERATIONS_CUP, &ASIAN_CUP_QUALIFYING,
                                  &FOOTBALL_TOURNAMENT_OF_THE_ASIAN_GAMES})
               ? 1
               : 0;
}

std::int8_t get_comp_key_nation(const CLUB_COMP* record)
{
    if (!record) {
        REPORT_ERROR();
        return 3;
    }
    // A competition with a nation stops here: it gets 4 if that nation has no entry and never
    // falls through to the continent. Unlike for clubs, the nation need not be selected.
    if (record->nation >= 0) return find_key_nation(database_tables().nations.get(record->nation));
    if (is_world_comp(record)) return 0;
    if (is_other_international_comp(record)) return 1;
    if (is_one_of(record->id, {&FIFA_CLUB_WORLD_CHAMPIONSHIP, &WORLD_CLUB_CUP})) return 2;
    const int continental = entry_of_continent(record->continent);
    return static_cast<std::int8_t>(continental < 0 ? 3 : continental);
}

int is_key_continent(const CONTINENT* continent)
{
    if (!continent) return 0;
    for (int i = first_nation_entry; i < key_nation_total; ++i) {
        const NATION* nation = get_key_nation(i).nation;
        // One selected nation on the continent is enough; unselected ones do not count.
        if (nation && nation->selection_flags != 0 && nation->continent == continent->id) return 1;
    }
    return 0;
}

const NATION* get_main_nation()
{
    // The nation stored in the game state wins. Otherwise the first entry in table order with bit
    // 2 set is taken, a narrower test than non-zero flags, and the result is null when there is
    // none.
    if (const NATION* chosen = database_tables().nations.get(game_state().main_nation)) return chosen;
    for (int i = first_nation_entry; i < key_nation_total; ++i) {
        const NATION* nation = get_key_nation(i).nation;
        if (nation && (nation->selection_flags & 2)) return nation;
    }
    return nullptr;
}

const CONTINENT* get_main_continent()
{
    const NATION* nation = get_main_nation();
    return nation ? database_tables().continents.get(nation->continent) : nullptr;
}

// The lowest index wins if several entries share a slot. A slot that no entry has is reported and
// gives 3.
std::int8_t find_key_nation_by_slot(std::uint8_t slot)
{
    for (int i = 0; i < key_nation_total; ++i)
        if (get_key_nation(i).slot == slot) return static_cast<std::int8_t>(i);
    REPORT_ERROR();
    return 3;
}

std::uint8_t get_club_key_nation_slot(const CLUB* club)
{
    if (!club) return 3;
    // The nation is tried before the national-side test, the reverse of get_club_key_nation: the
    // side of a selected nation gets that nation's slot, and only the others get 0.
    const int entry = entry_of_selected_nation(club->nation);
    if (entry >= 0) return slot_of(entry);
    return is_national_side(*club) ? 0 : 3;
}

std::uint8_t get_venue_key_nation_slot(const STADIUM* stadium)
{
    if (!stadium) return 3;
    const CITY* city = database_tables().cities.get(stadium->city);
    // Goes from stadium to city to nation; a missing city or an unselected nation gives 3.
    return city ? slot_of(entry_of_selected_nation(city->nation)) : 3;
}

std::uint8_t get_comp_key_nation_slot(const CLUB_COMP* record, std::int32_t fixture_comp, std::int32_t home_club,
                                      std::int32_t away_club)
{
    if (!record) return 3;
    const DATABASE_TABLES& tables = database_tables();
    // Competitions made at run time sit at the end of the table and count as friendlies. With 500
    // competitions of which 20 are such, ids 480 to 499 qualify.
    const std::int32_t spare_start = tables.comps.count - tables.runtime_comp_count;
    const bool friendly = is_one_of(record->id, {&FRIENDLY}) || (record->id >= spare_start && record->id < tables.comps.count);
    const bool reserve = is_one_of(record->id, {&RESERVE});
    // Both the record and the fixture's competition must pass. The slot then depends on the two
    // clubs: 1 if either is a national side, the nation's slot if both share a selected nation,
    // otherwise 3.
    if ((friendly || reserve) && is_one_of(fixture_comp, {&FRIENDLY, &RESERVE})) {
        const CLUB* home = tables.clubs.get(home_club);
        const CLUB* away = tables.clubs.get(away_club);
        if ((home && is_national_side(*home)) || (away && is_national_side(*away))) return 1;
        if (home && away && home->nation == away->nation) {
            const int entry = entry_of_selected_nation(home->nation);
            if (entry >= 0) return slot_of(entry);
        }
        return 3;
    }
    if (record->nation >= 0) return slot_of(entry_of_selected_nation(record->nation));
    // Only records without a nation get here, so the index is 0, 1, 2, 3 or a continental entry
    // and never negative.
    return slot_of(get_comp_key_nation(record));
}
