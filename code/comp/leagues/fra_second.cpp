// The second French division: settings, calendar and clubs.
#include "code/comp/leagues/fra_second.h"

#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/fra_first.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"

namespace {

constexpr const char* defaults = "Sa ev []";
// The 38 rows match 20 clubs meeting twice (2 x 19), in season 2000 as in others, so none is
// marked.
constexpr const char* calendar =
    "31/7 [Sa pm 1], 7/8, 13/8 Fr, 17/8 Tu, 21/8 [Sa pm 1], 27/8 Fr, 3/9 Fr, 7/9 Tu, 11/9 [Sa pm 1], 18/9 [Sa pm 1], "
    "25/9 [Sa pm 1], 1/10 Fr, 8/10 Fr, 16/10 [Sa pm 1], 23/10 [Sa pm 1], 30/10 [Sa pm 1], 6/11 [Sa pm 1], 9/11 Tu, "
    "12/11 Fr, 20/11 [Sa pm 1], 4/12 [Sa pm 1], 11/12 [Sa pm 1], 15/1+1 [Sa pm 1], 26/1+1 We, 2/2+1 We, "
    "5/2+1 [Sa pm 1], 16/2+1 We, 26/2+1 [Sa pm 1], 11/3+1 [Sa pm 1], 24/3+1 Fr, 28/3+1 Tu, 8/4+1 [Sa pm 1], "
    "15/4+1 [Sa pm 1], 21/4+1 Fr, 28/4+1 Fr, 5/5+1 Fr, 13/5+1, 20/5+1";

}  // namespace

fra_second::fra_second(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = french_ruling_body;
    open_season(year, competition);
}

int fra_second::setup_rules()
{
    // The exchanges keep the division at 20 clubs. Season 2000 gives 20 - 4 up + 2 from above - 2
    // down + 4 from below; later seasons trade three for three on both sides.
    const bool first_season = season_year == 2000;
    return set_french_rules(*this, first_season ? 4 : 3, first_season ? 2 : 3, FRENCH_FIRST_DIVISION, FRENCH_NATIONAL);
}

bool fra_second::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage != -1) return false;
    notation_schedule(schedule, defaults, calendar, 0, season_year);
    return true;
}

int fra_second::set_teams()
{
    // Stops before any payment when the 20 clubs cannot be found.
    if (take_division_clubs(20) == 0) return 0;
    merit_mode = 2;
    DATABASE_TABLES& tables = database_tables();
    // Television money for all three divisions is paid from here, on top of what fra_first and
    // fra_third pay in their own set_teams. Changing a division's income means looking in both
    // places.
    pay_tv_money(2000000, tables.comps.get(FRENCH_FIRST_DIVISION));
    pay_tv_money(1500000, tables.comps.get(FRENCH_SECOND_DIVISION));
    pay_tv_money(1500000, tables.comps.get(FRENCH_NATIONAL));
    return 1;
}
