// The second Danish level: settings, calendar and clubs.
#include "code/comp/leagues/den_first.h"

#include "code/comp/leagues/den_prm.h"
#include "code/database/names/index_global_names.h"

namespace {

// Calendar texts and settings of this level, handed to the shared helpers of den_prm.h, which
// build the schedule and fill in the rules. The 15 autumn rows and the 15 rows of either spring
// list make 30 match days, as many as 16 clubs need to meet twice.
constexpr const char* defaults = "Su pm []";
constexpr const char* autumn = "3/8, 10/8, 17/8, 24/8, 31/8, 7/9, 14/9, 21/9, 28/9, 5/10, 12/10, 19/10, 26/10, 2/11, 9/11";
constexpr const char* spring_even =
    "15/3+1, 22/3+1, 25/3+1 We ev, 29/3+1, 5/4+1, 8/4+1 We ev, 12/4+1, 19/4+1, 26/4+1, 3/5+1, 10/5+1, 17/5+1, "
    "24/5+1, 31/5+1, 7/6+1";
constexpr const char* spring_odd =
    "4/3+1 We ev, 8/3+1, 15/3+1, 22/3+1, 25/3+1 We ev, 29/3+1, 5/4+1, 8/4+1 We ev, 12/4+1, 19/4+1, 26/4+1, 3/5+1, "
    "10/5+1, 17/5+1, 24/5+1";

}  // namespace

den_first::den_first(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = danish_ruling_body;
    open_season(year, competition);
}

int den_first::setup_rules()
{
    return set_danish_rules(*this, 2, 2, 3, DANISH_PREMIER_DIVISION, DANISH_SECOND_DIVISION, 4);
}

bool den_first::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    return danish_schedule(stage, schedule, season_year, defaults, autumn, spring_even, spring_odd);
}

int den_first::set_teams()
{
    // Without a full set of 16 clubs the method fails here, before the season's money is set.
    if (take_division_clubs(16) == 0) return 0;
    pay_season_money(10000, 0);
    return 1;
}
