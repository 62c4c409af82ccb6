// The Irish first division: settings, calendar and clubs; the play-off is the shared one.
#include "code/comp/leagues/ire_first.h"

#include "code/comp/leagues/ire_prm.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"

// Drawn on the Monday nearest 24 April, first leg on the Thursday nearest 27 April.
const UPPER_PLAYOFF_RULES IRE_FIRST::rules = {{24, 4, 1, 0, 27, 4, 1, 3, 1, 160, 2, 1, 2, 0, 2, 4, 7, 2}, 3, 10, 12};

std::unique_ptr<COMP> construct_ire_first(std::int16_t season_year, CLUB_COMP* record)
{
    return std::make_unique<IRE_FIRST>(season_year, record);
}

IRE_FIRST::IRE_FIRST(std::int16_t year, CLUB_COMP* competition) : UPPER_PLAYOFF_LEAGUE(rules)
{
    ruling_body = irish_ruling_body;
    open_season(year, competition);
}

int IRE_FIRST::setup_rules()
{
    set_common_rules();
    round_count = 4;
    substitutes = 5;
    tie_breaks[0] = tie_break_goal_difference;
    tie_breaks[1] = tie_break_goals_for;
    tie_breaks[2] = 0;
    tie_breaks[3] = 0;
    promoted_count = 1;
    playoff_count = 1;
    relegation_playoff_count = 0;
    relegated_count = 0;
    parent_id = IRISH_PREMIER_DIVISION;
    next_id = -1;
    plan_playoff_stage();
    return take_calendar();
}

// Four meetings' 36 rows also carry the 33 rounds of twelve clubs.
bool IRE_FIRST::league_schedule(COMP_SCHEDULE& schedule) { return irish_schedule(season_year, 36, schedule); }

int IRE_FIRST::set_teams()
{
    games_per_team = -1;
    const std::vector<CLUB*> found = division_clubs(id(), 12);
    const int clubs = static_cast<int>(found.size());
    round_count = static_cast<std::int16_t>(irish_meetings(clubs));
    std::vector<std::int32_t> ids;
    for (const CLUB* club : found) ids.push_back(+club->id);
    return take_clubs(ids, clubs >= 9 ? clubs : 9, 0, 0);
}
