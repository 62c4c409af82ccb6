/*
 * Empties a set of tables, drops its history tables, grows the competition history, and maps a
 * table slot to its record count and first record. The free functions near the end apply the same
 * operations to the one set that database_tables() returns. Three slots are ranges inside another
 * table, so their figures come from separate members that have to stay in step with that table's
 * count.
 */
#include "code/database/records/database_tables.h"

#include <new>

#include "base/os.h"
#include "code/database/names/english_names.h"

void DATABASE_TABLES::reset()
{
    *this = DATABASE_TABLES{};
}

void DATABASE_TABLES::free_staff_history_table() { staff_history.release(); }

void DATABASE_TABLES::free_staff_comp_history_table() { staff_comp_history.release(); }

// The nation rows are found by counting back from the end, so growing the table moves their start:
// with 120 rows, 20 of them nation rows, adding 5 shifts it from 100 to 105.
bool DATABASE_TABLES::add_comp_history_rows(std::int32_t n)
{
    // Tested by subtraction because count + n could overflow 32 bits.
    if (n < 0 || n > INT32_MAX - comp_history.count) return false;
    const std::int32_t old_count = comp_history.count;
    try {
        // Rows allocated behind the count (none today) are dropped so that the new rows follow the count.
        comp_history.records.resize(static_cast<std::size_t>(old_count));
        comp_history.records.resize(static_cast<std::size_t>(old_count) + static_cast<std::size_t>(n));
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Raised once the memory is there, so a failed resize leaves the count and the counted rows as
    // they were.
    comp_history.count = old_count + n;
    for (std::int32_t i = old_count; i < comp_history.count; ++i) {
        CLUB_COMP_HISTORY row{};
        row.id = i;
        row.comp = no_link;
        row.year = 0;
        row.winners = row.runners_up = row.third_place = row.hosts = no_link;
        comp_history[i] = row;
    }
    return true;
}

std::int32_t DATABASE_TABLES::count(TABLE_SLOT slot) const
{
    switch (slot) {
    case TABLE_SLOT::continents: return continents.count;
    case TABLE_SLOT::nations: return nations.count;
    case TABLE_SLOT::cities: return cities.count;
    case TABLE_SLOT::stadiums: return stadiums.count;
    case TABLE_SLOT::clubs: return clubs.count;
    case TABLE_SLOT::nation_clubs: return nation_club_count;
    case TABLE_SLOT::staff: return staff.count;
    case TABLE_SLOT::non_players: return non_players.count;
    case TABLE_SLOT::players: return players.count;
    case TABLE_SLOT::preferences: return preferences.count;
    case TABLE_SLOT::staff_history: return staff_history.count;
    case TABLE_SLOT::comps: return comps.count;
    case TABLE_SLOT::comp_history: return comp_history.count;
    case TABLE_SLOT::nation_comps: return nation_comp_count;
    case TABLE_SLOT::nation_comp_history: return nation_comp_history_count;
    case TABLE_SLOT::staff_comps: return staff_comps.count;
    case TABLE_SLOT::staff_comp_history: return staff_comp_history.count;
    case TABLE_SLOT::officials: return officials.count;
    case TABLE_SLOT::colours: return colours.count;
    case TABLE_SLOT::first_names: return first_names.count;
    case TABLE_SLOT::second_names: return second_names.count;
    case TABLE_SLOT::common_names: return common_names.count;
    }
    return 0;
}

std::int32_t DATABASE_TABLES::first(TABLE_SLOT slot) const
{
    switch (slot) {
    // With 500 clubs counted, 40 of them national sides, the sides start at record 460.
    case TABLE_SLOT::nation_clubs: return clubs.count - nation_club_count;
    // A stored value, since spare slots follow the nation comps and counting back from the end
    // would land among them.
    case TABLE_SLOT::nation_comps: return first_nation_comp;
    case TABLE_SLOT::nation_comp_history: return comp_history.count - nation_comp_history_count;
    default: return 0;
    }
}

void free_database()
{
    database_tables().reset();
    release_english_names();
    delete_temp_files("*.lng");
}
void free_staff_history_table() { database_tables().free_staff_history_table(); }
void free_staff_comp_history_table() { database_tables().free_staff_comp_history_table(); }
int add_comp_history_rows(std::int32_t n) { return database_tables().add_comp_history_rows(n) ? 1 : 0; }
std::int32_t get_database_language() { return database_tables().database_language; }

namespace {
DATE& fifa_rules_date()
{
    // Kept outside the tables, so reset() and free_database() leave a date set earlier in force.
    static DATE date = DATE::DATE_from_dmy(31, 7, 30673, -1);
    return date;
}
}  // namespace

const DATE& new_fifa_rules_date() { return fifa_rules_date(); }
void set_new_fifa_rules_date(const DATE& date) { fifa_rules_date() = date; }
