// The English Conference: settings, calendar with its Christmas rows, the season's clubs and money.
#include "code/comp/leagues/eng_conf.h"

#include <iterator>

#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/eng_prm.h"
#include "code/database/names/index_globals.h"

namespace {

// Builds and funds one season of the English Conference. The constructor hands over to
// open_season; setup_rules fixes the points, promotion and substitution settings and then asks
// create_schedule for the 42 match days. create_schedule writes the whole calendar first, reads
// back the date that row 20 received and uses it to choose the two rows around Christmas.
// set_teams gathers the 22 clubs and pays them only once they are found. Weekday numbers count
// from Monday as 0, and ex names no weekday.
constexpr std::int8_t Mo = 0, Tu = 1, We = 2, Sa = 5, ex = -1;
constexpr std::int8_t am = 0, pm = 1, ev = 2;

constexpr CALENDAR_SLOT default_slots[] = {{Sa, am, 2}};
// The calendar rows refer to these lists by position, so their order must match the enum below:
// usual is 0 and none, the empty list, is 1.
const std::span<const CALENDAR_SLOT> slot_lists[] = {default_slots, {}};
enum : std::int8_t { usual = 0, none = 1 };

// clang-format off
constexpr CALENDAR_ROW rows[] = {
    {15, 8, 0, Sa, pm, usual}, {18, 8, 0, Tu, ev, none}, {22, 8, 0, Sa, pm, usual}, {26, 8, 0, We, pm, none},
    {29, 8, 0, Sa, pm, usual}, {31, 8, 0, Mo, ev, none}, {5, 9, 0, Sa, pm, usual}, {8, 9, 0, Tu, ev, none},
    {12, 9, 0, Sa, pm, usual}, {19, 9, 0, Sa, pm, usual}, {22, 9, 0, Tu, ev, none}, {26, 9, 0, Sa, pm, usual},
    {3, 10, 0, Sa, pm, usual}, {10, 10, 0, Sa, pm, usual}, {24, 10, 0, Sa, pm, usual}, {7, 11, 0, Sa, pm, usual},
    {14, 11, 0, Sa, pm, usual}, {28, 11, 0, Sa, pm, usual}, {5, 12, 0, Sa, pm, usual}, {12, 12, 0, Sa, pm, usual},
    {19, 12, 0, Sa, pm, usual},
    // Rows 21-22: the holiday block, written after the rest.
    {26, 12, 0, Sa, pm, none}, {28, 12, 0, Mo, ev, none},
    {2, 1, 1, Sa, pm, usual}, {9, 1, 1, Sa, pm, usual}, {16, 1, 1, Sa, pm, usual}, {23, 1, 1, Sa, pm, usual},
    {30, 1, 1, Sa, pm, usual}, {6, 2, 1, Sa, pm, usual}, {13, 2, 1, Sa, pm, usual}, {20, 2, 1, Sa, pm, usual},
    {27, 2, 1, Sa, pm, usual}, {6, 3, 1, Sa, pm, usual}, {9, 3, 1, Tu, ev, none}, {13, 3, 1, Sa, pm, usual},
    {20, 3, 1, Sa, pm, usual}, {27, 3, 1, Sa, pm, usual}, {3, 4, 1, Sa, pm, usual}, {5, 4, 1, Mo, ev, none},
    {10, 4, 1, Sa, pm, usual}, {24, 4, 1, Sa, pm, none}, {1, 5, 1, Sa, pm, none},
};
// Pairs in key order, two rows for each key 0-6. Key 3, for instance, belongs to a season whose
// row 20 falls on 19 December, and its pair is Saturday 26 and Monday 28 December.
constexpr CALENDAR_ROW holiday_variants[] = {
    {23, 12, 0, ex, pm, none}, {26, 12, 0, ex, pm, none},
    {21, 12, 0, ex, ev, none}, {26, 12, 0, ex, pm, none},
    {26, 12, 0, ex, pm, none}, {29, 12, 0, ex, ev, none},
    {26, 12, 0, ex, pm, none}, {28, 12, 0, ex, ev, none},
    {27, 12, 0, ex, pm, none}, {30, 12, 0, ex, ev, none},
    {26, 12, 0, ex, pm, none}, {28, 12, 0, ex, pm, none},
    {26, 12, 0, ex, pm, none}, {29, 12, 0, ex, pm, none},
};
// The same two dates as the placeholders in rows 21-22, so an unusable key leaves the block on its
// default dates.
constexpr CALENDAR_ROW holiday_fallback[] = {{26, 12, 0, Sa, pm, none}, {28, 12, 0, Mo, ev, none}};
// clang-format on
static_assert(std::size(rows) == eng_conf::match_days_total);
static_assert(std::size(holiday_variants) == 14);

constexpr int christmas_saturday_row = 20;

}  // namespace

void set_conference_holiday_block(std::span<LEAGUE_MATCH_DAY> days, int key, std::int16_t season_year)
{
    fill_holiday_block(days, eng_conf::holiday_row, key, holiday_variants, holiday_fallback, season_year, slot_lists);
}

eng_conf::eng_conf(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = english_ruling_body;
    open_season(year, competition);
}

int eng_conf::setup_rules()
{
    // The stadium requirement belongs to a league built new; a restored one has it from its state file.
    required_capacity = 1000;
    required_seats = 600;
    round_count = 2;
    win_points = 3;
    draw_points = 1;
    fixture_kind = 2;
    points_rules = 0;
    tie_breaks[0] = tie_break_goal_difference;
    tie_breaks[1] = tie_break_goals_for;
    tie_breaks[2] = tie_break_wins;
    promoted_count = 2;
    playoff_count = 0;
    relegation_playoff_count = 0;
    relegated_count = 3;
    parent_id = ENGLISH_THIRD_DIVISION;
    // The chain of played divisions ends here; clubs going down to the feeder leagues are moved by
    // eng_prm::move_non_league_clubs instead.
    next_id = -1;
    options = 2;
    league_flags = 3;
    substitutes = 5;
    substitutions = 3;
    COMP_SCHEDULE schedule;
    // The calendar is built in a local schedule and moved into the league only on success, so a
    // failure leaves match_days as it was.
    if (!create_schedule(-1, schedule)) return 0;
    match_days = std::move(schedule.match_days);
    match_day_count = static_cast<std::int16_t>(match_days.size());
    round_code = schedule.round_code;
    return 1;
}

bool eng_conf::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage != -1) return false;
    std::span<LEAGUE_MATCH_DAY> days = start_league_calendar(schedule, match_days_total);
    fill_calendar(days, rows, slot_lists, season_year);
    // Must follow fill_calendar, because the key is read from the date already written in row 20.
    // The Saturday nearest 19 December lies between the 16th and the 22nd, which gives keys 0 to
    // 6: Saturday 22 December gives 22 - 16 = 6.
    set_conference_holiday_block(days, match_day_of_month(days, christmas_saturday_row, season_year) - 16, season_year);
    return true;
}

int eng_conf::set_teams()
{
    if (take_division_clubs(team_total) == 0) return 0;
    pay_season_money(5000, 100000);
    return 1;
}
