// The third Danish level: settings, calendar and clubs.
#include "code/comp/leagues/den_second.h"

#include "code/comp/leagues/den_prm.h"
#include "code/database/names/index_global_names.h"

namespace {

constexpr const char* defaults = "Su pm []";
constexpr const char* autumn = "2/8, 9/8, 16/8, 23/8, 30/8, 6/9, 13/9, 20/9, 27/9, 4/10, 11/10, 18/10, 25/10, 1/11, 8/11";
constexpr const char* spring_even =
    "29/3+1, 1/4+1 We ev, 5/4+1, 12/4+1, 15/4+1 We ev, 19/4+1, 26/4+1, 3/5+1, 10/5+1, 13/5+1 We ev, 17/5+1, "
    "24/5+1, 31/5+1, 7/6+1, 14/6+1";
constexpr const char* spring_odd =
    "15/3+1, 22/3+1, 29/3+1, 1/4+1 We ev, 5/4+1, 12/4+1, 15/4+1 We ev, 19/4+1, 26/4+1, 3/5+1, 10/5+1, "
    "13/5+1 We ev, 17/5+1, 24/5+1, 31/5+1";

}  // namespace

den_second::den_second(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = danish_ruling_body;
    if (restore_season(year, competition)) return;
    build_new();
}

int den_second::setup_rules()
{
    round_count = 2;
    win_points = 3;
    draw_points = 1;
    fixture_kind = 2;
    points_rules = 0;
    fixture_tag = 0;
    tie_breaks[0] = tie_break_goal_difference;
    tie_breaks[1] = tie_break_goals_for;
    tie_breaks[2] = 0;
    tie_breaks[3] = 0;
    promoted_count = 3;
    playoff_count = 0;
    relegation_playoff_count = 0;
    relegated_count = 4;
    parent_id = DANISH_FIRST_DIVISION;
    next_id = -1;
    options = 2;
    substitutes = 4;
    substitutions = 3;
    return take_calendar(*this) ? 1 : 0;
}

bool den_second::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    return danish_schedule(stage, schedule, season_year, defaults, autumn, spring_even, spring_odd);
}

int den_second::set_teams()
{
    if (take_division_clubs(16) == 0) return 0;
    prize_fund = total_merit_money(5000);
    merit_mode = 1;
    return 1;
}
