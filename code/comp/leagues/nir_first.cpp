// The Northern Irish first division: settings, calendar and clubs; the play-off is the shared one.
#include "code/comp/leagues/nir_first.h"

#include "code/comp/leagues/nir_prm.h"
#include "code/database/names/index_global_names.h"

// Drawn on the Monday nearest 29 April, first leg on the Thursday nearest 5 May.
const UPPER_PLAYOFF_RULES NIR_FIRST::rules = {{29, 4, 1, 0, 5, 5, 1, 3, 1, 160, 2, 1, 2, 0, 2, 0, 3, 7}, 2, 8, 10};

std::unique_ptr<COMP> construct_nir_first(std::int16_t season_year, CLUB_COMP* record)
{
    return std::make_unique<NIR_FIRST>(season_year, record);
}

NIR_FIRST::NIR_FIRST(std::int16_t year, CLUB_COMP* competition) : UPPER_PLAYOFF_LEAGUE(rules)
{
    ruling_body = northern_irish_ruling_body;
    open_season(year, competition);
}

int NIR_FIRST::setup_rules()
{
    set_common_rules();
    set_northern_irish_rules(*this);
    promoted_count = 1;
    playoff_count = 1;
    relegation_playoff_count = 0;
    relegated_count = 0;
    parent_id = NORTHERN_IRELAND_PREMIER_DIVISION;
    next_id = -1;
    plan_playoff_stage();
    return take_calendar();
}

bool NIR_FIRST::league_schedule(COMP_SCHEDULE& schedule) { return northern_irish_schedule(season_year, true, schedule); }

int NIR_FIRST::set_teams() { return fill_table(team_total, 300, 0); }
