// The Korean league: settings, its two calendars and the season change without an exchange.
#include "code/comp/leagues/kor_league.h"

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/league_tools.h"

namespace {

// Runs a single ten-club division that has its calendars and rules in code and not in a division
// row. The constructor sets the ruling body and opens the season; setup_rules fills in the rules
// and ends by taking the calendar, which create_schedule builds from one of two date lists. With
// no neighbouring division, the season change only closes the old season and renews this league.
constexpr std::uint8_t korean_ruling_body = 42;

constexpr const char* ordinary =
    "16/6 Sa pm, 20/6 We ev, 23/6 Sa pm, 27/6 We ev, 30/6 Sa pm, 7/7 Sa pm, 11/7 We ev, 14/7 Sa ev, 21/7 Sa pm, "
    "25/7 We ev, 28/7 Sa pm, 1/8 We ev, 18/8 Sa pm, 22/8 We ev, 25/8 Sa pm, 29/8 We ev, 1/9 Sa pm, 5/9 We ev, "
    "8/9 Sa ev, 19/9 We pm, 22/9 Sa ev, 26/9 We pm, 13/10 Sa ev, 17/10 We pm, 20/10 Sa ev, 24/10 We pm, 27/10 Sa ev";
constexpr const char* season_2002 =
    "28/7 Sa pm, 1/8 We ev, 4/8 Sa pm, 8/8 We ev, 11/8 Sa pm, 15/8 We ev, 18/8 Sa pm, 22/8 We ev, 25/8 Sa pm, "
    "29/8 We ev, 1/9 Sa pm, 4/9 We ev, 8/9 Sa pm, 12/9 We ev, 15/9 Sa pm, 19/9 We ev, 22/9 Sa pm, 26/9 We ev, "
    "29/9 Sa ev, 3/10 We pm, 6/10 Sa ev, 10/10 We pm, 13/10 Sa ev, 17/10 We pm, 20/10 Sa ev, 24/10 We pm, 27/10 Sa ev";

}  // namespace

std::unique_ptr<COMP> construct_kor_league(std::int16_t season_year, CLUB_COMP* record)
{
    return std::make_unique<KOR_LEAGUE>(season_year, record);
}

KOR_LEAGUE::KOR_LEAGUE(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = korean_ruling_body;
    open_season(year, competition);
}

int KOR_LEAGUE::setup_rules()
{
    set_common_rules();
    // Nine opponents met three times make the 27 match days that both date lists must supply.
    round_count = 3;
    substitutes = 7;
    tie_breaks[0] = tie_break_goal_difference;
    tie_breaks[1] = tie_break_goals_for;
    tie_breaks[2] = tie_break_wins;
    tie_breaks[3] = 0;
    promoted_count = 0;
    playoff_count = 0;
    relegation_playoff_count = 0;
    relegated_count = 0;
    parent_id = -1;
    next_id = -1;
    return take_calendar();
}

bool KOR_LEAGUE::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    // Stage -1 is the league season itself; there are no further stages to schedule.
    if (stage != -1) return false;
    const std::vector<NOTATION_ROW> rows = parse_calendar("[]", season_year == 2002 ? season_2002 : ordinary);
    std::span<LEAGUE_MATCH_DAY> days = start_league_calendar(schedule, match_days_total);
    if (rows.size() != static_cast<std::size_t>(match_days_total)) REPORT_ERROR();
    write_calendar(days, rows, season_year);
    // Has to follow write_calendar, because it compares the dates already written to the rows.
    separate_match_days(days, season_year);
    return true;
}

int KOR_LEAGUE::set_teams() { return fill_table(team_total, 10000, 0); }

void KOR_LEAGUE::start_new_season()
{
    season_closed = 0;
    // Recorded first, while the table still holds the finished season.
    record_final_positions();
    drop_stages();
    // If the renewal fails, the closing step is skipped.
    if (!renew_season()) return;
    finish_season_change();
}
