/*
 * Keeps one table of season calendars for the whole process, together with the competitions they
 * own. Set-up copies constant rows into the live entries by index, slot assignment numbers the
 * entries that take part, and the creators then fill their competition lists. The later steps test
 * the nation pointers and selection flags, so they depend on set-up having run first. After that
 * the daily roll-over compares today's day number with each entry's change day, moves the date
 * rules on and restarts the competitions that are ready.
 */
#include "code/comp/key_nation.h"
#include "code/comp/key_nation_scan.h"

#include "base/report.h"
#include "code/comp/comp.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/database/game_state.h"
#include "code/services/ruling_bodies.h"
#include "code/services/service_slot.h"

namespace {

// The active count stays 0 from a reset until slots are assigned, so it says nothing about the
// entries before then.
struct TABLE_STATE {
    std::array<KEY_NATION, key_nation_total> entries;
    int active = 0;
};

TABLE_STATE& table()
{
    // Built on the first call and kept until the program exits; references to entries stay valid
    // across a reset, but pointers to their competitions do not.
    static TABLE_STATE state;
    return state;
}

// One row of the initial table: the nation's or continent's index global, the season-change date, whether
// seasons cross the new year, the start and end dates (day, month 0-11, weekday code) and the cups.
struct ROW {
    // The row holds the address of the id, not its value, so set-up reads whatever the global
    // contains when it runs.
    std::int32_t* nation;
    std::int32_t* continent;
    std::int16_t change_day;
    std::int8_t change_month;
    bool spans_new_year;
    std::int16_t start_day;
    std::uint8_t start_month;
    std::int16_t start_weekday;
    std::int16_t end_day;
    std::uint8_t end_month;
    std::int16_t end_weekday;
    std::int32_t* main_cup;
    std::int32_t* league_cup;
};

constexpr std::int16_t sat = 5, sun = 6, tue = 1, key_nation_none = -1;

// Position is the only link between a row, its live entry and its creator, and rows from index 8
// on are treated as nations, so a row can't be moved or inserted alone. Months count from 0:
// Belgium's 7, 7, sat means the Saturday nearest 7 August.
const ROW key_nation_rows[key_nation_total] = {
    {nullptr, nullptr, 1, 0, true, 1, 6, key_nation_none, 1, 6, key_nation_none, nullptr, nullptr},
    {nullptr, nullptr, 1, 0, true, 1, 6, key_nation_none, 1, 6, key_nation_none, nullptr, nullptr},
    {nullptr, nullptr, 21, 5, true, 23, 5, key_nation_none, 20, 4, key_nation_none, nullptr, nullptr},
    {nullptr, &EUROPE, 21, 5, true, 23, 5, key_nation_none, 20, 4, key_nation_none, &EUROPEAN_CHAMPIONS_CUP, nullptr},
    {nullptr, &NORTH_AMERICA, 21, 1, true, 1, 6, key_nation_none, 1, 6, key_nation_none, &CONCACAF_CHAMPIONS_CUP, nullptr},
    {nullptr, &SOUTH_AMERICA, 21, 11, true, 1, 6, key_nation_none, 1, 6, key_nation_none, &SOUTH_AMERICAN_COPA_LIBERTADORES, nullptr},
    {nullptr, &ASIA, 21, 1, true, 1, 6, key_nation_none, 1, 6, key_nation_none, nullptr, nullptr},
    {nullptr, &OCEANIA, 21, 6, true, 1, 6, key_nation_none, 1, 6, key_nation_none, nullptr, nullptr},
    {&ARGENTINA, nullptr, 1, 7, true, 9, 7, key_nation_none, 19, 6, key_nation_none, nullptr, nullptr},
    {&AUSTRALIA, nullptr, 1, 7, true, 2, 9, key_nation_none, 10, 5, key_nation_none, nullptr, nullptr},
    {&BELGIUM, nullptr, 20, 5, true, 7, 7, sat, 1, 5, key_nation_none, &BELGIAN_CUP, nullptr},
    {&BRAZIL, nullptr, 1, 0, false, 18, 0, key_nation_none, 14, 11, key_nation_none, &BRAZILIAN_CUP, nullptr},
    {&CROATIA, nullptr, 20, 5, true, 24, 6, sat, 28, 4, key_nation_none, &CROATIAN_CUP, nullptr},
    {&DENMARK, nullptr, 20, 5, true, 27, 6, sun, 14, 5, key_nation_none, &DANISH_CUP, nullptr},
    {&ENGLAND, nullptr, 20, 5, true, 10, 7, sat, 31, 4, key_nation_none, &ENGLISH_FA_CUP, &ENGLISH_LEAGUE_CUP},
    {&FINLAND, nullptr, 27, 11, false, 29, 3, sat, 12, 10, key_nation_none, &FINNISH_CUP, nullptr},
    {&FRANCE, nullptr, 20, 5, true, 9, 7, sat, 24, 4, key_nation_none, &FRENCH_CUP, &FRENCH_LEAGUE_CUP},
    {&GERMANY, nullptr, 20, 5, true, 29, 6, sat, 26, 4, key_nation_none, &GERMAN_CUP, nullptr},
    {&GREECE, nullptr, 20, 5, true, 15, 7, sat, 21, 4, key_nation_none, &GREEK_CUP, nullptr},
    {&HOLLAND, nullptr, 20, 5, true, 16, 7, sat, 7, 5, key_nation_none, &DUTCH_KNVB_CUP, nullptr},
    {&REPUBLIC_OF_IRELAND, nullptr, 20, 5, true, 1, 7, sun, 20, 4, sun, &IRISH_SENIOR_CHALLENGE_CUP, nullptr},
    {&ITALY, nullptr, 20, 5, true, 25, 7, sun, 8, 5, key_nation_none, &ITALIAN_CUP, nullptr},
    {&JAPAN, nullptr, 25, 0, false, 6, 2, sat, 28, 10, key_nation_none, nullptr, nullptr},
    {&NORTHERN_IRELAND, nullptr, 20, 5, true, 12, 7, sat, 8, 4, key_nation_none, &NORTHERN_IRISH_CUP, nullptr},
    {&NORWAY, nullptr, 27, 10, false, 12, 3, sun, 31, 9, key_nation_none, &NORWEGIAN_CUP, nullptr},
    {&POLAND, nullptr, 20, 5, true, 17, 6, sat, 5, 5, key_nation_none, &POLISH_FA_CUP, nullptr},
    {&PORTUGAL, nullptr, 20, 5, true, 25, 7, sun, 8, 5, key_nation_none, &PORTUGUESE_CUP, nullptr},
    {&RUSSIA, nullptr, 27, 11, false, 25, 2, sat, 12, 10, sun, &RUSSIAN_CUP, nullptr},
    {&SCOTLAND, nullptr, 20, 5, true, 2, 7, sat, 24, 4, key_nation_none, &SCOTTISH_CUP, nullptr},
    {&SOUTH_KOREA, nullptr, 20, 0, false, 25, 2, sun, 25, 10, key_nation_none, &SOUTH_KOREA_FA_CUP, nullptr},
    {&SPAIN, nullptr, 20, 5, true, 20, 7, tue, 14, 5, key_nation_none, &SPANISH_CUP, nullptr},
    {&SWEDEN, nullptr, 27, 11, false, 6, 3, sun, 26, 9, key_nation_none, &SWEDISH_CUP, nullptr},
    {&TURKEY, nullptr, 20, 5, true, 8, 7, sun, 21, 4, key_nation_none, &TURKISH_CUP, nullptr},
    {&UNITED_STATES, nullptr, 20, 1, false, 22, 2, sat, 6, 0, key_nation_none, nullptr, nullptr},
    {&WALES, nullptr, 20, 5, true, 19, 7, sat, 6, 4, key_nation_none, &WELSH_CUP, nullptr},
};

const CLUB_COMP* key_nation_comp_record(const std::int32_t* global)
{
    return global ? database_tables().comps.get(*global) : nullptr;
}

}  // namespace

// A null nation counts as active, which suits the world and continental entries but can't tell
// them from a nation the database lacks; key_nation_takes_part makes that distinction by index.
bool KEY_NATION::is_active() const { return nation ? nation->selection_flags != 0 : true; }

// The rules are the source and the two dates are derived from them, so call this after any change
// to a rule.
void KEY_NATION::rebuild_season_dates()
{
    season_start = start_rule.make_date();
    season_end = end_rule.make_date();
}

// The index is not checked; it must be 0 to 34.
KEY_NATION& get_key_nation(int index) { return table().entries[static_cast<std::size_t>(index)]; }

std::array<KEY_NATION, key_nation_total>& key_nation_entries() { return table().entries; }

// Searches from the end, so the highest index wins if several entries share the nation; -1 when
// none has it.
int last_entry_of_nation(std::int32_t nation_id)
{
    const auto& entries = table().entries;
    for (int i = key_nation_total - 1; i >= 0; --i)
        if (const NATION* nation = entries[static_cast<std::size_t>(i)].nation; nation && nation->id == nation_id) return i;
    return -1;
}

int key_nation_count() { return table().active; }

void reset_key_nations()
{
    TABLE_STATE& state = table();
    // Assigning an empty entry releases the competitions the old one owned.
    for (KEY_NATION& entry : state.entries) entry = KEY_NATION{};
    state.active = 0;
}

int setup_key_nations(const KEY_NATION_CREATORS* creators)
{
    // The reset comes before the database check, so a failed set-up leaves an empty table, not the
    // previous game's.
    reset_key_nations();
    const DATABASE_TABLES& tables = database_tables();
    if (tables.nations.count == 0) {
        REPORT_ERROR();
        return 0;
    }
    const std::uint16_t year = game_state().today.year;
    for (int i = 0; i < key_nation_total; ++i) {
        const ROW& row = key_nation_rows[i];
        KEY_NATION& entry = get_key_nation(i);
        entry.nation = row.nation ? tables.nations.get(*row.nation) : nullptr;
        entry.continent = row.continent ? tables.continents.get(*row.continent) : nullptr;
        entry.create_comps = creators ? (*creators)[static_cast<std::size_t>(i)] : nullptr;
        // The day number is taken from the leap year 2000 and stays fixed for every year. From
        // March on it is one higher than in a common year, so 20 June in the row matches 21 June
        // when today's year has 365 days.
        entry.season_change_day = DATE::DATE_from_dmy(row.change_day, row.change_month, 2000).day;
        entry.spans_new_year = row.spans_new_year ? 1 : 0;
        // Both rules start with the current year, even where the end month comes before the start
        // month: England's 31 May end precedes its 10 August start until the years are set apart.
        entry.start_rule = {row.start_day, row.start_month, static_cast<std::int16_t>(year), row.start_weekday};
        entry.end_rule = {row.end_day, row.end_month, static_cast<std::int16_t>(year), row.end_weekday};
        entry.rebuild_season_dates();
        entry.main_cup = key_nation_comp_record(row.main_cup);
        entry.league_cup = key_nation_comp_record(row.league_cup);
    }
    return 1;
}

namespace {

// A nation entry whose nation the database lacks takes no part.
bool key_nation_takes_part(int index)
{
    const KEY_NATION& entry = get_key_nation(index);
    // Without this test a missing nation would pass is_active and take a slot.
    if (index >= first_nation_entry && !entry.nation) return false;
    return entry.is_active();
}

}  // namespace

// The numbers have no gaps. Entries 0 to 7 have no nation and get slots 0 to 7; if entry 8 is not
// selected and entry 9 is, entry 8 gets 255 and entry 9 gets slot 8. Slots follow the selection
// flags at the time of the call, so a changed selection needs a new run.
int assign_key_nation_slots()
{
    int next = 0;
    for (int i = 0; i < key_nation_total; ++i) {
        KEY_NATION& entry = get_key_nation(i);
        entry.slot = key_nation_takes_part(i) ? static_cast<std::uint8_t>(next++) : no_key_nation_slot;
    }
    table().active = next;
    return 1;
}

// A failure stops the loop at once, and the competitions built so far stay in their entries until
// they are destroyed or the table is reset.
int run_key_nation_creators()
{
    for (int i = 0; i < key_nation_total; ++i) {
        KEY_NATION& entry = get_key_nation(i);
        if (!key_nation_takes_part(i) || !entry.create_comps) continue;
        if (!entry.create_comps(&entry)) {
            debug_text("run_key_nation_creators: the creator of entry %d failed", i);
            REPORT_ERROR();
            return 0;
        }
        // Counts places, including empty ones, so loops over the list must still test each
        // pointer.
        entry.comp_count = static_cast<std::int32_t>(entry.comps.size());
        // The creator receives the entry and may rewrite its rules, which would leave the dates
        // from set-up out of date.
        entry.rebuild_season_dates();
    }
    return 1;
}

int save_key_nation_comps()
{
    // Every competition is written even after a failure, so that each one that failed is reported.
    int ok = 1;
    for (KEY_NATION& entry : table().entries)
        for (std::unique_ptr<COMP>& comp : entry.comps)
            if (comp && !comp->save_state(1)) {
                debug_text("save_key_nation_comps: the state of competition %d could not be written", static_cast<int>(comp->id()));
                ok = 0;
            }
    return ok;
}

// Unlike a reset, this keeps the calendars, creators and slots.
void destroy_key_nation_comps()
{
    for (KEY_NATION& entry : table().entries) {
        entry.comps.clear();
        entry.comp_count = 0;
    }
}

// The change day is matched by equality, so this has to be called for each day of the game; an
// entry whose day is passed over does not roll until the day number comes round again.
void process_season_ends(const DATE& today)
{
    const RULING_BODY_SERVICES& ruling_bodies = service<RULING_BODY_SERVICES>();
    for (int i = 0; i < key_nation_total; ++i) {
        KEY_NATION& entry = get_key_nation(i);
        if (!key_nation_takes_part(i) || entry.season_change_day != today.day) continue;
        // A rule already in today's year stays put. With a start year of 2001, a step of 1 and a
        // change day reached in 2002, the start becomes 2002; the end year moves by the same step,
        // which keeps the gap between them.
        if (entry.start_rule.year != static_cast<std::int16_t>(today.year)) {
            entry.start_rule.year = static_cast<std::int16_t>(entry.start_rule.year + entry.year_step);
            entry.end_rule.year = static_cast<std::int16_t>(entry.end_rule.year + entry.year_step);
        }
        // Done before the loop so that a competition reading the entry's dates while it restarts
        // finds the new ones.
        entry.rebuild_season_dates();
        // Starting a season must not add to or remove from this list, as that would invalidate the
        // loop.
        for (std::unique_ptr<COMP>& comp : entry.comps) {
            // A competition skipped here keeps its current season, and this function does not try
            // it again until the next change day. QUALIFIER_GROUPS always defers, so it is never
            // restarted from here.
            if (!comp || !comp->chain_completed() || comp->defer_new_season() != 0) continue;
            comp->start_new_season();
            if (comp->ruling_body != no_ruling_body) ruling_bodies.new_season(comp->ruling_body);
        }
    }
}
