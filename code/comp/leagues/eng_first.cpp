// The English first division: settings, calendar, play-off rounds and the TV money by former division.
#include "code/comp/leagues/eng_first.h"

#include <iterator>

#include "code/database/names/index_globals.h"
#include "code/database/records/database_tables.h"

namespace {

// Supplies the first division's own values to the shared ENGLISH_PLAYOFF_DIVISION code and pays
// its clubs. The calendar, slot lists, fallback rows and play-off rounds are gathered in one
// constant, which the base class reads whenever it builds a schedule or a play-off. Only the
// places in the chain and the season's money are decided by methods here, with the TV money
// depending on the year and on the division a club comes from.
constexpr std::int8_t Mo = 0, Tu = 1, We = 2, Th = 3, Fr = 4, Sa = 5, Su = 6, ex = -1;
constexpr std::int8_t am = 0, pm = 1, ev = 2;

// Broadcast-slot lists.
constexpr CALENDAR_SLOT fri_sat[] = {{Fr, ev, 2}, {Sa, am, 2}};
constexpr CALENDAR_SLOT sat_am[] = {{Sa, am, 2}};
constexpr CALENDAR_SLOT fri_sun[] = {{Fr, ev, 2}, {Su, pm, 2}};
constexpr CALENDAR_SLOT tue_tue[] = {{Tu, ev, 2}, {Tu, ev, 2}};
constexpr CALENDAR_SLOT fri[] = {{Fr, ev, 2}};
constexpr CALENDAR_SLOT sat_am_ev[] = {{Sa, am, 2}, {Sa, ev, 2}};
constexpr CALENDAR_SLOT tue[] = {{Tu, ev, 2}};
// Calendar rows choose a list by its position here, so the enum below must keep the same order: D
// is 4 and selects tue_tue, while none is 0 and selects the empty list.
const std::span<const CALENDAR_SLOT> slot_lists[] = {{}, fri_sat, sat_am, fri_sun, tue_tue, fri, sat_am_ev, tue};
enum : std::int8_t { none, A, B, C, D, E, F, G };

// clang-format off
constexpr CALENDAR_ROW rows[] = {
    {5, 8, 0, Sa, pm, none}, {12, 8, 0, Sa, pm, none}, {19, 8, 0, Sa, pm, A}, {23, 8, 0, We, ev, none},
    {26, 8, 0, Sa, pm, B}, {9, 9, 0, Sa, pm, C}, {16, 9, 0, Sa, pm, none}, {23, 9, 0, Sa, pm, C},
    {30, 9, 0, Sa, pm, A}, {4, 10, 0, We, ev, D}, {14, 10, 0, Sa, pm, C}, {21, 10, 0, Sa, pm, B},
    {25, 10, 0, We, ev, D}, {28, 10, 0, Sa, pm, E}, {4, 11, 0, Sa, pm, F}, {18, 11, 0, Sa, pm, C},
    {26, 11, 0, Sa, pm, B}, {29, 11, 0, We, ev, D}, {2, 12, 0, Sa, pm, E}, {9, 12, 0, Sa, pm, E},
    {13, 12, 0, We, ev, G}, {16, 12, 0, Sa, pm, C}, {23, 12, 0, We, pm, E},
    // Rows 23-26: the holiday block, written after the rest.
    {26, 12, 0, ex, pm, none}, {28, 12, 0, ex, pm, none}, {1, 1, 1, ex, pm, none}, {13, 1, 1, Sa, pm, none},
    {20, 1, 1, Sa, pm, A}, {27, 1, 1, Sa, pm, A}, {3, 2, 1, Sa, pm, C}, {10, 2, 1, Sa, pm, A},
    {14, 2, 1, We, ev, D}, {17, 2, 1, Sa, pm, B}, {24, 2, 1, Sa, pm, A}, {28, 2, 1, We, ev, D},
    {3, 3, 1, Sa, pm, none}, {10, 3, 1, Sa, pm, none}, {17, 3, 1, Sa, pm, A}, {21, 3, 1, We, ev, G},
    {31, 3, 1, Sa, pm, B}, {7, 4, 1, Sa, pm, A}, {13, 4, 1, Fr, ev, E}, {16, 4, 1, Mo, ev, none},
    {21, 4, 1, Sa, pm, E}, {28, 4, 1, Sa, pm, E}, {5, 5, 1, Sa, am, none},
};
// The dates repeat placeholder rows 23-26, but the slot field is -1 because the shared holiday
// block is written without any slot lists.
constexpr CALENDAR_ROW holiday_fallback[] = {
    {26, 12, 0, ex, pm, -1}, {28, 12, 0, ex, pm, -1}, {1, 1, 1, ex, pm, -1}, {13, 1, 1, Sa, pm, -1},
};
// The leading 130 and 150 are also passed by ENGLISH_PLAYOFF_DIVISION::update_staff_records when
// it records a qualification, so both places must change together.
constexpr PLAYOFF_ROUND rounds[] = {
    {130, 7, 5, Mo, 12, 5, Sa, pm, 0, 4, 2, 4, 0, 2, 0x204, 3, 4},
    {150, 17, 5, Th, 28, 5, Mo, pm, 4, 2, 1, 0, 0, 1, 3, 0, 0},
};
// clang-format on
static_assert(std::size(rows) == ENGLISH_PLAYOFF_DIVISION::match_days_total);

// The base class keeps a reference to this object, and its spans point at the arrays above, so all
// of them need static lifetime. Places 3 to 6 enter the play-off, directly behind the two clubs
// that set_places promotes.
const ENGLISH_DIVISION_VALUES values = {rows, slot_lists, 21, holiday_fallback, {6, 3, 5, 4}, rounds, 3, 70000};

}  // namespace

eng_first::eng_first(std::int16_t year, CLUB_COMP* competition) : ENGLISH_PLAYOFF_DIVISION(values)
{
    // Called here and not in the base constructor, since virtual calls reach this class's
    // set_places only once the base part is complete.
    open_season(year, competition);
}

void eng_first::set_places()
{
    // Two go up directly and the play-off winner makes three, matching the three clubs the top
    // division relegates.
    promoted_count = 2;
    relegated_count = 3;
    parent_id = ENGLISH_PREMIER_DIVISION;
    next_id = ENGLISH_SECOND_DIVISION;
}

int eng_first::set_teams()
{
    if (take_division_clubs(team_total) == 0) return 0;
    // The TV share is 0 here because the calls below pay it separately.
    pay_season_money(values.merit_per_place, 0);
    if (game_year() <= 1999) {
        pay_tv_money(1000000, nullptr);
        return 1;
    }
    // From 2000 the sum follows the club's last division: 5,877,777 after a season in the top
    // division, 4,100,000 after one in this division or the second.
    const auto& comps = database_tables().comps;
    // A club whose last division is none of these gets nothing; a missing record pays nobody.
    if (const CLUB_COMP* top = comps.get(ENGLISH_PREMIER_DIVISION)) pay_tv_money(5877777, top);
    if (record) pay_tv_money(4100000, record);
    if (const CLUB_COMP* below = comps.get(ENGLISH_SECOND_DIVISION)) pay_tv_money(4100000, below);
    return 1;
}
