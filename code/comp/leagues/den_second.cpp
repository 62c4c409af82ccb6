// The third Danish level: settings, calendar and clubs.
#include "code/comp/leagues/den_second.h"

#include "code/comp/leagues/den_prm.h"
#include "code/database/names/index_global_names.h"

namespace {

// Calendar texts and settings of this level, passed to the shared helpers of den_prm.h. Either
// spring list adds 15 rows to the 15 of autumn, giving the 30 match days that 16 clubs need to
// meet twice.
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
    open_season(year, competition);
}

// The next id of -1 ends the chain of leagues here, so the four relegated clubs leave through
// den_prm's exchange with the fourth level instead.
int den_second::setup_rules() { return set_danish_rules(*this, 2, 3, 4, DANISH_FIRST_DIVISION, -1, 4); }

bool den_second::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    return danish_schedule(stage, schedule, season_year, defaults, autumn, spring_even, spring_odd);
}

int den_second::set_teams()
{
    if (take_division_clubs(16) == 0) return 0;
    pay_season_money(5000, 0);
    return 1;
}
