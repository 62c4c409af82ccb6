// The English third division: settings, calendar, play-off rounds and the TV money; the Conference below it
// only when the nation's lower levels are played.
#include "code/comp/leagues/eng_third.h"

#include <iterator>

#include "code/database/names/index_globals.h"

namespace {

// Weekdays count from Monday = 0. ex is -1, outside that range, and stands in the weekday field of
// the 26 December, 28 December and 1 January rows.
constexpr std::int8_t Mo = 0, Tu = 1, We = 2, Th = 3, Fr = 4, Sa = 5, ex = -1;
constexpr std::int8_t pm = 1, ev = 2;
constexpr std::int8_t none = 0;

// clang-format off
constexpr CALENDAR_ROW rows[] = {
    {5, 8, 0, Sa, pm, none}, {12, 8, 0, Sa, pm, none}, {19, 8, 0, Sa, pm, none}, {21, 8, 0, Mo, ev, none},
    {26, 8, 0, Sa, pm, none}, {2, 9, 0, Sa, pm, none}, {9, 9, 0, Sa, pm, none}, {16, 9, 0, Sa, pm, none},
    {19, 9, 0, Tu, ev, none}, {23, 9, 0, Sa, pm, none}, {30, 9, 0, Sa, pm, none}, {7, 10, 0, Sa, pm, none},
    {14, 10, 0, Sa, pm, none}, {21, 10, 0, Sa, pm, none}, {24, 10, 0, Tu, ev, none}, {28, 10, 0, Sa, pm, none},
    {4, 11, 0, Sa, pm, none}, {18, 11, 0, Sa, pm, none}, {25, 11, 0, Sa, pm, none}, {9, 12, 0, Sa, pm, none},
    {16, 12, 0, Sa, pm, none}, {23, 12, 0, We, pm, none}, {26, 12, 0, ex, pm, none},
    // Rows 23-26: the holiday block, written after the rest.
    {28, 12, 0, ex, pm, none}, {1, 1, 1, ex, pm, none}, {6, 1, 1, Sa, pm, none}, {13, 1, 1, Sa, pm, none},
    {20, 1, 1, Sa, pm, none}, {27, 1, 1, Sa, pm, none}, {30, 1, 1, Tu, ev, none}, {3, 2, 1, Sa, pm, none},
    {10, 2, 1, Sa, pm, none}, {14, 2, 1, Tu, ev, none}, {17, 2, 1, Sa, pm, none}, {24, 2, 1, Sa, pm, none},
    {3, 3, 1, Sa, pm, none}, {10, 3, 1, Sa, pm, none}, {17, 3, 1, Sa, pm, none}, {20, 3, 1, Tu, ev, none},
    {24, 3, 1, Sa, pm, none}, {31, 3, 1, Sa, pm, none}, {7, 4, 1, Sa, pm, none}, {13, 4, 1, Fr, pm, none},
    {16, 4, 1, Mo, pm, none}, {21, 4, 1, Sa, pm, none}, {28, 4, 1, Sa, pm, none},
};
constexpr PLAYOFF_ROUND rounds[] = {
    {130, 30, 4, Mo, 5, 5, Sa, pm, 0, 4, 2, 4, 0, 2, 0x204, 3, 4},
    {150, 10, 5, Th, 26, 5, Sa, pm, 4, 2, 1, 0, 0, 1, 3, 0, 0},
};
// clang-format on
static_assert(std::size(rows) == ENGLISH_PLAYOFF_DIVISION::match_days_total);

// 20 is the zero-based index of the 16 December row in rows, so adding or removing an earlier date
// means changing it too. The entrants take places 4 to 7, right behind the three clubs that
// set_places sends up directly.
const ENGLISH_DIVISION_VALUES values = {rows, {}, 20, english_lower_holiday_fallback, {7, 4, 6, 5}, rounds, 4, 10000};

}  // namespace

eng_third::eng_third(std::int16_t year, CLUB_COMP* competition) : ENGLISH_PLAYOFF_DIVISION(values)
{
    required_capacity = 6000;
    required_seats = 1000;
    // By now the object is an eng_third, so virtual calls made from open_season reach this class's
    // overrides; from the base constructor they would not.
    open_season(year, competition);
}

void eng_third::set_places()
{
    // With the lower levels played two clubs go down to the Conference; without them one goes down
    // and next_id is -1, as there is no league below to name.
    const bool conference = plays_lower_levels(record);
    promoted_count = 3;
    relegated_count = conference ? 2 : 1;
    parent_id = ENGLISH_SECOND_DIVISION;
    next_id = conference ? ENGLISH_CONFERENCE : -1;
}

int eng_third::set_teams()
{
    // Without clubs the method returns 0 before money is paid. Up to and including 1999 the sum is
    // 200000, from 2000 on 1000000.
    if (take_division_clubs(team_total) == 0) return 0;
    pay_season_money(values.merit_per_place, game_year() <= 1999 ? 200000 : 1000000);
    return 1;
}
