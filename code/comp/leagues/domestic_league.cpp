// The shared steps of the national league divisions: build or restore, set-teams, season change, chain walk.
#include "code/comp/leagues/domestic_league.h"

#include "code/comp/leagues/table_league.h"

#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/services/finance.h"
#include "code/services/matchday.h"
#include "code/services/service_slot.h"

// Writes calendars row by row and carries a TABLE_LEAGUE through its seasons. open_season restores
// a saved season or else builds one; building and renewing both go through settings, clubs,
// fixtures, table order and ranking, each step resting on the ones before. renew_season first
// clears the old season and advances the year. start_lower_divisions then follows the next_id
// links and has each league below change its season in turn. The remaining helpers answer
// questions about nations and stadiums.
void fill_calendar(std::span<LEAGUE_MATCH_DAY> days, std::span<const CALENDAR_ROW> calendar,
                   std::span<const std::span<const CALENDAR_SLOT>> lists, std::int16_t season_year)
{
    for (std::size_t r = 0; r < calendar.size() && r < days.size(); ++r) {
        const CALENDAR_ROW& row = calendar[r];
        const int index = static_cast<int>(r);
        // Rows count months from 1 while set_match_day is given them from 0, so March goes in as
        // 2.
        set_match_day(days, index, row.day_of_month, row.month - 1, row.year_offset, row.weekday, row.part_of_day,
                      season_year, row.venue);
        std::span<const CALENDAR_SLOT> slots;
        if (row.slot_list >= 0 && static_cast<std::size_t>(row.slot_list) < lists.size())
            slots = lists[static_cast<std::size_t>(row.slot_list)];
        int slot = 0;
        for (const CALENDAR_SLOT& s : slots) {
            // Stops one short of the slot limit so that at least one place is left for the end
            // mark.
            if (slot >= match_day_slot_count - 1) break;
            set_match_day_slot(days, index, slot++, s.weekday, s.part_of_day, s.coverage, s.value);
        }
        // Goes on from the first unused slot, so a row with two broadcasts gets its end marks from
        // slot 2 on, and a row without a valid list gets them everywhere.
        for (; slot < match_day_slot_count; ++slot) set_match_day_slot(days, index, slot, -1, -1, -1, 0);
    }
}

// The variants lie one after another in blocks of the fallback's length n: with n = 4, key 2 takes
// rows 8 to 11. The fallback is also used, after a report, when variants holds fewer than seven
// full blocks. A block that would not fit into the calendar is reported and nothing is written.
void fill_holiday_block(std::span<LEAGUE_MATCH_DAY> days, int first_row, int key, std::span<const CALENDAR_ROW> variants,
                        std::span<const CALENDAR_ROW> fallback, std::int16_t season_year,
                        std::span<const std::span<const CALENDAR_SLOT>> slot_lists)
{
    const std::size_t n = fallback.size();
    std::span<const CALENDAR_ROW> rows = fallback;
    if (key >= 0 && key <= 6 && variants.size() >= 7 * n) {
        rows = variants.subspan(static_cast<std::size_t>(key) * n, n);
    } else {
        debug_text("holiday block: key %d", key);
        REPORT_ERROR();
    }
    if (first_row < 0 || static_cast<std::size_t>(first_row) + n > days.size()) {
        REPORT_ERROR();
        return;
    }
    fill_calendar(days.subspan(static_cast<std::size_t>(first_row), n), rows, slot_lists, season_year);
}

// Replaces the rows the schedule had; a negative count gives an empty calendar. The returned span
// points into schedule.match_days and becomes invalid once that vector is resized.
std::span<LEAGUE_MATCH_DAY> start_league_calendar(COMP_SCHEDULE& schedule, int rows, std::int16_t caption_code)
{
    schedule.match_days_kind = true;
    schedule.round_code = caption_code;
    schedule.match_days.assign(static_cast<std::size_t>(rows > 0 ? rows : 0), LEAGUE_MATCH_DAY{});
    return std::span<LEAGUE_MATCH_DAY>(schedule.match_days);
}

void set_plain_match_day(std::span<LEAGUE_MATCH_DAY> days, int row, int day_of_month, int month_1_12, int year_offset,
                         int weekday, int part_of_day, std::int16_t season_year)
{
    set_match_day(days, row, day_of_month, month_1_12 - 1, year_offset, weekday, part_of_day, season_year, 0);
    for (int slot = 0; slot < match_day_slot_count; ++slot) set_match_day_slot(days, row, slot, -1, -1, -1, 0);
}

// The 0 for a row out of range cannot be mistaken for a date, as days of the month start at 1.
int match_day_of_month(std::span<const LEAGUE_MATCH_DAY> days, int row, std::int16_t season_year)
{
    if (row < 0 || static_cast<std::size_t>(row) >= days.size()) return 0;
    return match_day_date(days[static_cast<std::size_t>(row)], season_year).get_day_of_month();
}

int game_year() { return game_state().today.year; }

TABLE_LEAGUE::~TABLE_LEAGUE()
{
    // own_statistics_ is freed after this body, so a pointer to it is cleared to keep later
    // destruction from meeting a dangling one. Statistics owned elsewhere are left alone.
    if (stats == own_statistics_.get()) stats = nullptr;
}

void TABLE_LEAGUE::open_season(std::int16_t year, CLUB_COMP* competition)
{
    if (!restore_season(year, competition)) build_new();
}

// The year and record are set before load_from_disk runs. When nothing is loaded, the stage fields
// are reset so that build_new starts without stages.
bool TABLE_LEAGUE::restore_season(std::int16_t year, CLUB_COMP* competition)
{
    season_year = year;
    record = competition;
    if (load_from_disk(1) != 0) {
        loaded = true;
        return true;
    }
    stage_index = -1;
    last_stage = -1;
    stage_count = 0;
    stages.clear();
    return false;
}

// Stops at the first step that fails, after a report, and leaves what the earlier steps have set.
// It always creates new statistics, whereas finish_build keeps existing ones.
bool TABLE_LEAGUE::build_new()
{
    if (setup_rules() == 0) {
        debug_text("competition %d: no settings", static_cast<int>(id()));
        REPORT_ERROR();
        return false;
    }
    if (set_teams() == 0) {
        debug_text("competition %d: fewer clubs in the division than its %d places", static_cast<int>(id()),
                   static_cast<int>(team_count));
        REPORT_ERROR();
        return false;
    }
    if (create_fixtures() == 0) {
        REPORT_ERROR();
        return false;
    }
    if (sort_table() == 0) {
        REPORT_ERROR();
        return false;
    }
    make_own_statistics();
    rank_teams();
    return true;
}

// Takes clubs in database order until the number is reached. If 16 are wanted and 14 found, the
// table is still made with those 14, team_count becomes 14 and the result is 0. A competition id
// of -1 skips the search, so clubs whose division is -1 are not swept in.
int TABLE_LEAGUE::take_division_clubs(int teams)
{
    std::vector<std::int32_t> clubs;
    const std::int32_t own = id();
    if (own != -1)
        for (const CLUB& club : database_tables().clubs) {
            if (static_cast<int>(clubs.size()) >= teams) break;
            if (club.division == own) clubs.push_back(+club.id);
        }
    make_table(clubs);
    team_count = static_cast<std::int16_t>(teams);
    if (static_cast<int>(clubs.size()) < teams) {
        team_count = static_cast<std::int16_t>(clubs.size());
        return 0;
    }
    return 1;
}

void TABLE_LEAGUE::pay_season_money(std::int32_t merit_per_place, std::int32_t tv_per_club)
{
    prize_fund = total_merit_money(merit_per_place);
    merit_mode = 1;
    // A TV amount of 0 means the league pays none.
    if (tv_per_club > 0) pay_tv_money(tv_per_club, nullptr);
}

void TABLE_LEAGUE::drop_stages()
{
    stages.clear();
    last_stage = -1;
}

void TABLE_LEAGUE::clear_season()
{
    free_table();
    match_days.clear();
    match_day_count = 0;
    // The statistics close their season while season_year still names the old one.
    if (stats) stats->end_season(1);
    season_year = static_cast<std::int16_t>(season_year + 1);
    completed = 0;
    merit_paid = 0;
    season_closed = 0;
}

bool TABLE_LEAGUE::renew_season()
{
    // Must come before setup_rules, because settings and calendars may depend on the new
    // season_year, as the Danish spring rows do on its parity.
    clear_season();
    running = 1;
    tie_playoff_pending = 0;
    if (setup_rules() == 0) {
        debug_text("competition %d: no settings for %d", static_cast<int>(id()), static_cast<int>(season_year));
        REPORT_ERROR();
        return false;
    }
    if (set_teams() == 0) {
        debug_text("competition %d: fewer clubs than its %d places in %d", static_cast<int>(id()),
                   static_cast<int>(team_count), static_cast<int>(season_year));
        REPORT_ERROR();
        return false;
    }
    return finish_build(create_fixtures() != 0);
}

bool TABLE_LEAGUE::finish_build(bool fixtures_made)
{
    if (!fixtures_made || sort_table() == 0) {
        REPORT_ERROR();
        return false;
    }
    if (!stats) make_own_statistics();
    rank_teams();
    return true;
}

void TABLE_LEAGUE::make_own_statistics()
{
    // The assignment frees any earlier statistics object, so stats has to be pointed at the new
    // one straight away.
    own_statistics_ = std::make_unique<COMP_STATS>(this);
    stats = own_statistics_.get();
}

void TABLE_LEAGUE::finish_season_change()
{
    review_team_managers();
    if (record) service<MATCH_DAY_CALLS>().replace_retired_officials(*record);
}

// A negative id is the normal end of a chain and gives null quietly. An id without an object and
// an object of another type both end as null from the cast and are reported.
TABLE_LEAGUE* TABLE_LEAGUE::chain_league(std::int32_t comp_id)
{
    if (comp_id < 0) return nullptr;
    COMP* comp = comp_object_count() > comp_id ? get_comp_object(comp_id) : nullptr;
    auto* league = dynamic_cast<TABLE_LEAGUE*>(comp);
    if (!league) {
        debug_text("competition %d of a chain is not a built league", static_cast<int>(comp_id));
        REPORT_ERROR();
    }
    return league;
}

void TABLE_LEAGUE::start_lower_divisions()
{
    std::int32_t next = next_id;
    for (std::int32_t steps = 0; next >= 0; ++steps) {
        // Guards against links that form a loop, such as two divisions naming each other as next:
        // a chain cannot hold more leagues than there are competition objects.
        if (steps > comp_object_count()) {
            REPORT_ERROR();
            return;
        }
        TABLE_LEAGUE* lower = chain_league(next);
        if (!lower) return;
        // The lower division's change reads its settings again, which may change its own link below.
        lower->start_new_season();
        next = lower->next_id;
    }
}

// A null record, or one whose nation is not found, counts as not playing lower levels.
bool plays_lower_levels(const CLUB_COMP* competition)
{
    const NATION* nation = competition ? database_tables().nations.get(competition->nation) : nullptr;
    return nation && (nation->selection_flags & 4) != 0;
}

bool meets_stadium_requirement(CLUB& club, const LEAGUE& league, int announce)
{
    const std::int32_t capacity = league.required_capacity;
    const std::int32_t seats = league.required_seats;
    // The capacity alone decides whether there is a requirement; at -1 the seat number is not
    // looked at.
    if (capacity == -1) return true;
    if (const FINANCE_SERVICES& finances = service<FINANCE_SERVICES>(); finances.finances_running())
        return finances.plan_stadium_expansion(club, seats, capacity, league.record, announce);
    const STADIUM* ground = database_tables().stadiums.get(club.stadium);
    // Total capacity and seats must both be reached, and a club without a ground fails.
    return ground && ground->capacity >= capacity && ground->seated_capacity >= seats;
}
