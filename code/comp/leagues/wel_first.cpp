// The Welsh premier league: settings, calendar, clubs and its season change.
#include "code/comp/leagues/wel_first.h"

#include "code/comp/comp_schedule.h"
#include "code/database/names/index_global_names.h"

namespace {

constexpr const char* defaults = "Sa pm []";
constexpr const char* autumn =
    "19/8, 26/8, 2/9, 9/9, 16/9, 23/9, 30/9, 4/10 We ev, 21/10, 28/10, 4/11, 11/11, 25/11, 2/12, 9/12, 16/12";
// The Christmas pair by the day of December of the last autumn row (13 to 19).
constexpr const char* christmas[] = {
    "27/12 ex, 30/12 ex ev", "26/12 ex, 28/12 ex",    "26/12 ex, 29/12 ex",    "26/12 ex, 30/12 ex",
    "26/12 ex, 31/12 ex",    "26/12 ex, 28/12 ex ev", "28/12 ex ev, 2/1+1 ex",
};
constexpr const char* christmas_fallback = "28/12 Mo ev, 2/1+1 ex";
constexpr const char* spring =
    "6/1+1, 13/1+1, 20/1+1, 27/1+1, 3/2+1, 17/2+1, 21/2+1 We ev, 24/2+1, 3/3+1, 17/3+1, 24/3+1, 31/3+1, 14/4+1, "
    "17/4+1 Tu ev, 21/4+1, 28/4+1";

}  // namespace

WEL_FIRST::WEL_FIRST(std::int16_t year, CLUB_COMP* competition)
{
    // The ruling body is set before open_season runs, as the season is opened on a league that
    // already has it.
    ruling_body = welsh_ruling_body;
    open_season(year, competition);
}

int WEL_FIRST::setup_rules()
{
    set_national_rules(2, 0, 0, 0, 0, -1, -1, 5);
    return take_calendar();
}

bool WEL_FIRST::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    // Stage -1 is the league table itself; for another stage the schedule is left untouched.
    if (stage != -1) return false;
    NOTATION_CALENDAR calendar(schedule, season_year, defaults);
    calendar.add(autumn);
    // The autumn rows must be in place first, because row 15, counted from 0, is the last of the
    // sixteen. Its day less 13 is the place in the list: 16 December gives 3, so 26 and 30
    // December.
    calendar.add_variant(calendar.day_of_month(15), 13, christmas, christmas_fallback);
    calendar.add(spring);
    // Sixteen autumn rows, two at Christmas and sixteen in spring make 34, which is 18 clubs
    // meeting twice (2 x 17).
    return calendar.finish(match_days_total);
}

int WEL_FIRST::set_teams() { return take_division(team_total, WELSH_LOWER_DIVISION, 10000); }

void WEL_FIRST::start_new_season()
{
    season_closed = 0;
    // Final positions are recorded before the stages are dropped and the season renewed.
    record_final_positions();
    drop_stages();
    if (!renew_season()) return;
    finish_season_change();
}
