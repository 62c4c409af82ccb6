// The Scottish second and third divisions: settings, their shared calendar and clubs.
#include "code/comp/leagues/sco_second.h"

#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/sco_prm.h"
#include "code/database/names/index_global_names.h"

namespace {

// Sets up the two lowest levels, which differ in their rules but share one calendar. Each class
// passes its stage and season to scottish_lower_schedule, which builds the 36 rows for the league
// stage alone, as neither division has a play-off. The Boxing Day row comes from the helper that
// the first division also uses.
constexpr const char* autumn =
    "7/8, 14/8, 21/8, 28/8, 4/9, 11/9, 18/9, 25/9, 2/10, 16/10, 23/10, 30/10, 6/11, 13/11, 20/11, 27/11, 4/12, 18/12";
constexpr const char* spring =
    "3/1+1 Mo ev, 15/1+1, 22/1+1, 5/2+1, 12/2+1, 19/2+1, 26/2+1, 4/3+1, 11/3+1, 18/3+1, 25/3+1, 1/4+1, 8/4+1, "
    "15/4+1, 22/4+1, 29/4+1, 6/5+1";

}  // namespace

bool scottish_lower_schedule(int stage, COMP_SCHEDULE& schedule, std::int16_t season_year)
{
    if (stage != -1) return false;
    NOTATION_CALENDAR calendar(schedule, season_year, "Sa pm []");
    calendar.add(autumn);
    // Row 17, counted from 0, is the last of the 18 autumn rows; with this row and 17 in spring
    // the total is 36.
    add_scottish_boxing_day(calendar, calendar.day_of_month(17));
    calendar.add(spring);
    return calendar.finish(36);
}

SCO_SECOND::SCO_SECOND(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = scottish_ruling_body;
    // Opened in this constructor because virtual calls reach this class's overrides only once its
    // own body runs.
    open_season(year, competition);
}

int SCO_SECOND::setup_rules()
{
    // Nobody goes down in 1999: two clubs join the third division from outside the league.
    set_national_rules(4, 2, 0, 0, season_year == 1999 ? 0 : 2, SCOTTISH_FIRST_DIVISION, SCOTTISH_THIRD_DIVISION, 5);
    return take_calendar();
}

bool SCO_SECOND::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    return scottish_lower_schedule(stage, schedule, season_year);
}

int SCO_SECOND::set_teams() { return take_division(team_total, SCOTTISH_THIRD_DIVISION); }

SCO_THIRD::SCO_THIRD(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = scottish_ruling_body;
    open_season(year, competition);
}

int SCO_THIRD::setup_rules()
{
    // No level below: nobody goes down.
    set_national_rules(4, 2, 0, 0, 0, SCOTTISH_SECOND_DIVISION, -1, 7);
    return take_calendar();
}

bool SCO_THIRD::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    return scottish_lower_schedule(stage, schedule, season_year);
}

int SCO_THIRD::set_teams() { return take_division(team_total); }
