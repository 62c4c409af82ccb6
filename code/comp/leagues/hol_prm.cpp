// The Dutch premier division: settings, the calendar both divisions share, clubs and the season change.
#include "code/comp/leagues/hol_prm.h"

#include <iterator>

#include "code/comp/comp_schedule.h"
#include "code/database/names/index_global_names.h"

namespace {

// Runs the top Dutch division from one fixed table of match days, which is checked at compile time
// against the division's number of rounds. Each row names its day and a broadcast list by index,
// and fill_dutch_calendar puts the caller's lists behind those indexes, so another division can
// use the same rows with its own broadcasts. The season change exchanges clubs first, then renews
// this division, and only then starts the lower ones.
constexpr std::int8_t Sa = day_saturday, We = day_wednesday, Su = day_sunday, ev = part_evening;
// These values index the lists array in fill_dutch_calendar, so their order and that array's must
// change together.
enum : std::int8_t { saturday = 0, wednesday = 1, none = 2 };
constexpr CALENDAR_ROW S(int d, int m) { return season_row(d, m, Sa, ev, saturday); }
constexpr CALENDAR_ROW W(int d, int m) { return season_row(d, m, We, ev, wednesday); }
constexpr CALENDAR_ROW U(int d, int m) { return season_row(d, m, Su, ev, none); }

// clang-format off
constexpr CALENDAR_ROW rows[] = {
    S(14, 8), S(21, 8), S(28, 8), S(11, 9), W(15, 9), S(18, 9), S(25, 9), W(29, 9), S(2, 10), W(13, 10), S(16, 10),
    S(23, 10), S(30, 10), S(6, 11), S(20, 11), S(27, 11), S(4, 12), S(11, 12), S(18, 12), S(5, 2), S(12, 2),
    S(19, 2), S(26, 2), S(4, 3), S(11, 3), S(18, 3), S(25, 3), S(1, 4), S(8, 4), S(15, 4), S(22, 4), S(29, 4),
    U(7, 5), U(14, 5),
};
// clang-format on
static_assert(std::size(rows) == HOL_PRM::match_days_total);

constexpr CALENDAR_SLOT premier_saturday[] = {{day_friday, ev, 1}, {Su, ev, 1}};
constexpr CALENDAR_SLOT premier_wednesday[] = {{day_tuesday, ev, 1}};

}  // namespace

void fill_dutch_calendar(std::span<LEAGUE_MATCH_DAY> days, std::int16_t season_year,
                         std::span<const CALENDAR_SLOT> saturday_slots, std::span<const CALENDAR_SLOT> wednesday_slots)
{
    // The empty third list serves the closing Sunday rows, which have no broadcast choices.
    const std::span<const CALENDAR_SLOT> lists[] = {saturday_slots, wednesday_slots, {}};
    fill_calendar(days, rows, lists, season_year);
    separate_match_days(days, season_year);
}

std::unique_ptr<COMP> construct_hol_prm(std::int16_t season_year, CLUB_COMP* record)
{
    return std::make_unique<HOL_PRM>(season_year, record);
}

HOL_PRM::HOL_PRM(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = dutch_ruling_body;
    open_season(year, competition);
}

int HOL_PRM::setup_rules()
{
    // The common rules go first, so that the division's own values below replace them.
    set_common_rules();
    substitutes = 7;
    tie_breaks[0] = tie_break_goal_difference;
    tie_breaks[1] = tie_break_goals_for;
    tie_breaks[2] = 0;
    tie_breaks[3] = 0;
    promoted_count = 0;
    playoff_count = 0;
    // Two play-off places and one relegation place cover the 16th to the 18th of 18 clubs.
    relegation_playoff_count = 2;
    relegated_count = 1;
    parent_id = -1;
    next_id = DUTCH_EERSTE_DIVISIE;
    return take_calendar();
}

bool HOL_PRM::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    // Only the league's own calendar, asked for as stage -1, exists here.
    if (stage != -1) return false;
    fill_dutch_calendar(start_league_calendar(schedule, match_days_total), season_year, premier_saturday,
                        premier_wednesday);
    return true;
}

int HOL_PRM::set_teams() { return fill_table(team_total, 50000, 1000000); }

void HOL_PRM::start_new_season()
{
    promote_and_relegate(1);
    drop_stages();
    // A failed renewal also keeps the lower divisions from starting.
    if (!renew_season()) return;
    if (LEAGUE* first = played_league(DUTCH_EERSTE_DIVISIE)) first->limit_club_status(1, fate_relegated, -3, 1);
    start_lower_divisions();
    finish_season_change();
}

void HOL_PRM::record_team_outcome(CLUB* team, int, std::uint8_t expected, std::uint8_t best, std::uint8_t worst)
{
    // Neither bound may rest on a play-off place: a best of 16 and a worst of 17 are recorded as
    // 15 and 18. The expected place passes unchanged.
    if (best == 16 || best == 17) best = 15;
    if (worst == 16 || worst == 17) worst = 18;
    set_team_outcome_codes(team, expected, best, worst);
}
