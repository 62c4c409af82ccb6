// The top English division: settings, calendar with its holiday block, the clubs of the season and the build.
#include "code/comp/leagues/eng_prm.h"

#include <iterator>

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/database/game_state.h"
#include "code/database/names/index_globals.h"
#include "code/database/records/database_tables.h"

namespace {

// Sets up the top English division and places its four fixtures around Christmas and New Year. The
// constructor sets the stadium requirement and hands over to open_season; setup_rules fixes the
// settings and takes its match days from create_schedule. That method fills 38 rows, derives a key
// from the date of row 16 and rewrites rows 18-21 with it. The key and block functions are free
// functions that take any calendar and row, so they do not depend on the league object. set_teams
// finds the clubs before any money is paid.
constexpr std::int8_t We = 2, Sa = 5, Su = 6, ex = -1;
constexpr std::int8_t am = 0, pm = 1, ev = 2;

// Broadcast-slot lists: 0 the default, 1 none, 2 Sunday only, 3 a midweek round.
constexpr CALENDAR_SLOT default_slots[] = {{Sa, am, 2}, {Sa, ev, 2}, {Su, pm, 2}};
constexpr CALENDAR_SLOT sunday_slots[] = {{Su, pm, 2}};
constexpr CALENDAR_SLOT midweek_slots[] = {{We, am, 2}, {We, pm, 2}, {We, ev, 2}};
// The position of each list is the number used in the calendar rows, so the enum below has to
// follow the same order.
const std::span<const CALENDAR_SLOT> slot_lists[] = {default_slots, {}, sunday_slots, midweek_slots};
enum : std::int8_t { usual = 0, none = 1, sunday = 2, midweek = 3 };

// clang-format off
constexpr CALENDAR_ROW rows[] = {
    {12, 8, 0, Sa, pm, none}, {19, 8, 0, Sa, pm, sunday}, {26, 8, 0, Sa, pm, usual}, {9, 9, 0, Sa, pm, sunday},
    {16, 9, 0, Sa, pm, usual}, {23, 9, 0, Sa, pm, usual}, {30, 9, 0, Sa, pm, usual}, {14, 10, 0, Sa, pm, sunday},
    {21, 10, 0, Sa, pm, usual}, {28, 10, 0, Sa, pm, usual}, {4, 11, 0, Sa, pm, usual}, {18, 11, 0, Sa, pm, usual},
    {25, 11, 0, Sa, pm, usual}, {29, 11, 0, We, ev, midweek}, {2, 12, 0, Sa, pm, usual}, {9, 12, 0, Sa, pm, usual},
    {16, 12, 0, Sa, pm, usual}, {23, 12, 0, We, pm, usual},
    // Rows 18-21: the holiday block, written after the rest.
    {26, 12, 0, ex, pm, none}, {28, 12, 0, ex, pm, none}, {1, 1, 1, ex, pm, none}, {11, 1, 1, Sa, pm, none},
    {20, 1, 1, Sa, pm, usual}, {24, 1, 1, We, ev, midweek}, {3, 2, 1, Sa, pm, usual}, {10, 2, 1, Sa, pm, usual},
    {17, 2, 1, Sa, pm, usual}, {24, 2, 1, Sa, pm, usual}, {3, 3, 1, Sa, pm, usual}, {10, 3, 1, Sa, pm, usual},
    {17, 3, 1, Sa, pm, usual}, {31, 3, 1, Sa, pm, usual}, {7, 4, 1, Sa, pm, none}, {14, 4, 1, Sa, pm, none},
    {21, 4, 1, Sa, pm, usual}, {28, 4, 1, Sa, pm, usual}, {5, 5, 1, Sa, pm, usual}, {13, 5, 1, Su, pm, none},
};
// clang-format on
static_assert(std::size(rows) == eng_prm::match_days_total);

constexpr int holiday_row = 18;
// This row is dated by weekday, nearest 16 December, so its day of the month shows how the
// season's Christmas falls.
constexpr int christmas_saturday_row = 16;

// Parts of the day of rows 18-21 by key.
constexpr std::int8_t holiday_parts[7][4] = {
    {pm, pm, ev, pm}, {pm, pm, pm, pm}, {pm, pm, pm, pm}, {pm, pm, pm, pm},
    {ev, pm, pm, ev}, {ev, pm, ev, pm}, {pm, ev, pm, ev},
};

}  // namespace

// A row outside the calendar gives -1, which set_english_holiday_block then treats as an unusable
// key. Otherwise a Saturday from 13 to 19 December gives 0 to 6; the 17th, for example, gives 4.
int english_holiday_key(std::span<const LEAGUE_MATCH_DAY> days, int row, std::int16_t season_year)
{
    if (row < 0 || static_cast<std::size_t>(row) >= days.size()) return -1;
    return match_day_date(days[static_cast<std::size_t>(row)], season_year).get_day_of_month() - 13;
}

// The first three dates are fixed and the key changes only the part of the day at which the rows
// are played. Key 4, for instance, gives evening, afternoon, afternoon, evening. The last row is a
// Saturday near 11 January, or near 13 January when the key is unusable.
void set_english_holiday_block(std::span<LEAGUE_MATCH_DAY> days, int first_row, int key, std::int16_t season_year)
{
    std::int8_t parts[4] = {pm, pm, pm, ev};
    int last_day = 11;
    // Guards the index into holiday_parts, which has exactly seven rows.
    if (key >= 0 && key <= 6) {
        std::copy(std::begin(holiday_parts[key]), std::end(holiday_parts[key]), parts);
    } else {
        REPORT_ERROR();
        debug_text("set_english_holiday_block: key %d", key);
        last_day = 13;
    }
    // Months count from 0 in this call, so 11 is December and 0 is January, unlike the calendar
    // rows above, where December is 12. The next number is the year offset: 0 for the year the
    // season starts in, 1 for the following one.
    set_match_day(days, first_row, 26, 11, 0, ex, parts[0], season_year, 0);
    set_match_day(days, first_row + 1, 28, 11, 0, ex, parts[1], season_year, 0);
    set_match_day(days, first_row + 2, 1, 0, 1, ex, parts[2], season_year, 0);
    set_match_day(days, first_row + 3, last_day, 0, 1, Sa, parts[3], season_year, 0);
    for (int r = first_row; r < first_row + 4; ++r) {
        // Each broadcast slot of the four rows is overwritten with -1, so nothing set earlier by
        // the calendar remains on the holiday dates.
        for (int slot = 0; slot < match_day_slot_count; ++slot) set_match_day_slot(days, r, slot, -1, -1, -1, 0);
    }
}

eng_prm::eng_prm(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = english_ruling_body;
    // Set in the constructor ahead of open_season, and not in setup_rules as the Conference does.
    required_capacity = 10000;
    required_seats = 10000;
    open_season(year, competition);
}

eng_prm::~eng_prm() = default;

int eng_prm::setup_rules()
{
    round_count = 2;
    win_points = 3;
    draw_points = 1;
    fixture_kind = 2;
    points_rules = 0;
    tie_breaks[0] = 1;
    tie_breaks[1] = 2;
    tie_breaks[2] = 3;
    promoted_count = 0;
    playoff_count = 0;
    relegation_playoff_count = 0;
    // Balances the first division's two direct promotions and its play-off winner.
    relegated_count = 3;
    parent_id = -1;
    next_id = ENGLISH_FIRST_DIVISION;
    options = 2;
    substitutes = 7;
    substitutions = 3;
    COMP_SCHEDULE schedule;
    if (!create_schedule(-1, schedule)) return 0;
    match_days = std::move(schedule.match_days);
    match_day_count = static_cast<std::int16_t>(match_days.size());
    round_code = schedule.round_code;
    return 1;
}

bool eng_prm::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage != -1) return false;
    schedule.match_days_kind = true;
    schedule.round_code = 0;
    schedule.match_days.assign(match_days_total, LEAGUE_MATCH_DAY{});
    std::span<LEAGUE_MATCH_DAY> days(schedule.match_days);
    // The order is fixed: the key is read from row 16, which has its date only after this call,
    // and the holiday rows must be written last or the calendar's placeholders would replace them.
    fill_calendar(days, rows, slot_lists, season_year);
    set_english_holiday_block(days, holiday_row, english_holiday_key(days, christmas_saturday_row, season_year), season_year);
    return true;
}

int eng_prm::set_teams()
{
    if (take_division_clubs(team_total) == 0) return 0;
    // The second sum, the TV money, rises from 5,000,000 to 12,000,000 once the game year is past
    // 1999.
    pay_season_money(250000, game_year() <= 1999 ? 5000000 : 12000000);
    return 1;
}
