// The third French division: settings, calendar and clubs.
#include "code/comp/leagues/fra_third.h"

#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/fra_first.h"
#include "code/database/names/index_global_names.h"

namespace {

// The rows 13/8, 3/9, 8/10 and 20/11 carry no broadcast slots.
constexpr const char* defaults = "Sa ev []";
// The 34 rows fit 18 clubs meeting twice (2 x 17), so team_total and this list must change
// together.
constexpr const char* calendar =
    "7/8, 13/8 Fr, 21/8, 28/8, 3/9 Fr, 11/9, 18/9, 25/9, 2/10, 8/10 Fr, 16/10, 30/10, 12/11 Fr, 20/11, 4/12, 11/12, "
    "7/1+1 Fr, 15/1+1, 28/1+1 Fr, 5/2+1, 18/2+1 Fr, 26/2+1, 3/3+1 Fr, 11/3+1, 18/3+1, 25/3+1, 31/3+1 Fr, 8/4+1, "
    "15/4+1, 21/4+1 Fr, 29/4+1, 5/5+1 Fr, 13/5+1, 20/5+1";

}  // namespace

fra_third::fra_third(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = french_ruling_body;
    open_season(year, competition);
}

int fra_third::setup_rules()
{
    const bool first_season = season_year == 2000;
    games_per_team = -1;
    // With -1 below, no linked division receives the four relegated clubs.
    // fra_first::exchange_with_amateur_level moves them to the holding division and brings amateur
    // clubs up in their place.
    return set_french_rules(*this, first_season ? 4 : 3, 4, FRENCH_SECOND_DIVISION, -1);
}

bool fra_third::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage != -1) return false;
    notation_schedule(schedule, defaults, calendar, 0, season_year);
    return true;
}

int fra_third::set_teams()
{
    // The season change fills the division up to this same team_total beforehand, as far as there
    // are candidates; with too few clubs the setup fails.
    if (take_division_clubs(team_total) == 0) return 0;
    prize_fund = total_merit_money(20000);
    merit_mode = 1;
    pay_tv_money(200000, nullptr);
    return 1;
}
