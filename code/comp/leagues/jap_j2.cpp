// The Japanese second division: settings, calendar and clubs.
#include "code/comp/leagues/jap_j2.h"

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/jap_j1.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/names/index_global_names.h"

namespace {

// Sets up a single-stage league played over four rounds, with two clubs going up and none down.
// The constructor opens the season; setup_rules supplies its settings, set_teams the clubs and
// create_schedule the dated match days, while helpers shared with the other Japanese division
// choose the clubs and work out the points.
constexpr const char* calendar =
    "12/3, 19/3, 26/3, 2/4, 9/4, 16/4, 23/4, 27/4 Th ev, 1/5, 3/5 We ev, 7/5, 14/5, 21/5, 27/5 Sa, 25/6, 2/7, 9/7, "
    "15/7 Sa, 30/7, 2/8 We ev, 6/8, 13/8, 20/8, 23/8 We ev, 27/8, 3/9, 6/9 We ev, 10/9, 13/9 We ev, 17/9, 24/9, 1/10, "
    "4/10 We ev, 7/10 Sa, 11/10 We ev, 15/10, 22/10, 29/10, 1/11 We ev, 5/11, 8/11 We ev, 12/11, 19/11, 26/11";

}  // namespace

std::unique_ptr<COMP> construct_jap_j2(std::int16_t season_year, CLUB_COMP* record)
{
    return std::make_unique<JAP_J2>(season_year, record);
}

JAP_J2::JAP_J2(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = japanese_ruling_body;
    open_season(year, competition);
}

int JAP_J2::setup_rules()
{
    // Runs first, so that the values set below win over the common ones.
    set_common_rules();
    round_count = 4;
    substitutes = 5;
    tie_breaks[0] = tie_break_goal_difference;
    tie_breaks[1] = tie_break_goals_for;
    tie_breaks[2] = tie_break_head_to_head;
    tie_breaks[3] = 0;
    promoted_count = 2;
    playoff_count = 0;
    relegation_playoff_count = 0;
    relegated_count = 0;
    parent_id = JAPANESE_J_LEAGUE_1;
    next_id = -1;
    return take_calendar();
}

bool JAP_J2::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    // Only the league stage has a calendar; there is no knock-out stage to lay out.
    if (stage != -1) return false;
    const std::vector<NOTATION_ROW> rows = parse_calendar("Su pm []", calendar);
    std::span<LEAGUE_MATCH_DAY> days = start_league_calendar(schedule, match_days_total);
    // A list of the wrong length is reported but still written. The calendar's 44 dates fit 12
    // clubs meeting four times, 4 x 11.
    if (rows.size() != static_cast<std::size_t>(match_days_total)) REPORT_ERROR();
    write_calendar(days, rows, season_year);
    // Comes last because it works on the dates just written.
    separate_match_days(days, season_year);
    return true;
}

int JAP_J2::set_teams() { return take_clubs(japanese_division_clubs(id(), team_total), team_total, 0, 0); }

std::uint8_t JAP_J2::points_for_result(std::int32_t team, const FIXTURE& fixture, const LEAGUE& counted)
{
    return japanese_points_for_result(counted, team, fixture);
}
