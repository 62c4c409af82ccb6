// The Scottish first division: settings, calendar and clubs.
#include "code/comp/leagues/sco_first.h"

#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/sco_prm.h"
#include "code/database/names/index_global_names.h"

namespace {

constexpr const char* autumn =
    "7/8, 14/8, 21/8, 28/8, 4/9, 11/9, 18/9, 25/9, 2/10, 16/10, 23/10, 30/10, 6/11, 13/11, 20/11, 27/11, 4/12, "
    "11/12, 18/12";
constexpr const char* spring =
    "3/1+1 Mo ev, 8/1+1, 15/1+1, 22/1+1, 5/2+1, 12/2+1, 26/2+1, 4/3+1, 18/3+1, 25/3+1, 1/4+1, 8/4+1, 15/4+1, "
    "22/4+1, 29/4+1, 6/5+1";

}  // namespace

SCO_FIRST::SCO_FIRST(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = scottish_ruling_body;
    open_season(year, competition);
}

int SCO_FIRST::setup_rules()
{
    const bool first_season = season_year == 1999;
    set_national_rules(4, 1, first_season ? 2 : 0, 0, 2, SCOTTISH_PREMIER_DIVISION, SCOTTISH_SECOND_DIVISION, 5,
                       first_season);
    return take_calendar();
}

bool SCO_FIRST::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage != -1) return false;
    NOTATION_CALENDAR calendar(schedule, season_year, "Sa pm []");
    calendar.add(autumn);
    add_scottish_boxing_day(calendar, calendar.day_of_month(18));
    calendar.add(spring);
    return calendar.finish(match_days_total);
}

int SCO_FIRST::set_teams() { return take_division(team_total, SCOTTISH_SECOND_DIVISION, 25000); }
