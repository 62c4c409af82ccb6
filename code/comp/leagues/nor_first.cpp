// The Norwegian first division: settings, calendar and clubs; the play-off is the shared one.
#include "code/comp/leagues/nor_first.h"

#include <string>

#include "base/date.h"
#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/norway.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"

namespace {

// The two rows around the turn of April: 30 April is played on its own date, with the Sunday round before it
// when the Sunday nearest 3 May is less than two days after it.
std::string first_may_rows(std::int16_t year)
{
    const DATE april = DATE::DATE_from_dmy(30, 3, static_cast<std::uint16_t>(year));
    const DATE sunday = DATE::DATE_from_dmy(3, 4, static_cast<std::uint16_t>(year), 6);
    return sunday.days_since(april) < 2 ? "26/4, 30/4 ex ev" : "30/4 ex ev, 3/5";
}

// The two rows around 16 May, which is always played on its own date.
std::string second_may_rows(std::int16_t year)
{
    const DATE wednesday = DATE::DATE_from_dmy(13, 4, static_cast<std::uint16_t>(year), 2);
    const DATE national_day = DATE::DATE_from_dmy(16, 4, static_cast<std::uint16_t>(year));
    return national_day.days_since(wednesday) < 2 ? "16/5 ex, 20/5 We ev" : "13/5 We ev, 16/5 ex";
}

}  // namespace

// Drawn on the Monday nearest 19 October, first leg on the Sunday nearest 25 October.
const UPPER_PLAYOFF_RULES NOR_FIRST::rules = {{19, 10, 0, 0, 25, 10, 0, 6, 1, 160, 2, 1, 2, 0, 2, 0, 3, 7}, 3, 11, 14};

std::unique_ptr<COMP> construct_nor_first(std::int16_t season_year, CLUB_COMP* record)
{
    return std::make_unique<NOR_FIRST>(season_year, record);
}

NOR_FIRST::NOR_FIRST(std::int16_t year, CLUB_COMP* competition) : UPPER_PLAYOFF_LEAGUE(rules)
{
    ruling_body = norwegian_ruling_body;
    open_season(year, competition);
}

int NOR_FIRST::setup_rules()
{
    set_common_rules();
    substitutes = 7;
    tie_breaks[0] = tie_break_goal_difference;
    tie_breaks[1] = tie_break_goals_for;
    tie_breaks[2] = tie_break_wins;
    tie_breaks[3] = 0;
    promoted_count = 2;
    playoff_count = 1;
    relegation_playoff_count = 0;
    relegated_count = 4;
    parent_id = NORWEGIAN_PREMIER_DIVISION;
    next_id = -1;
    plan_playoff_stage();
    return take_calendar();
}

bool NOR_FIRST::league_schedule(COMP_SCHEDULE& schedule)
{
    // Sixteen clubs play 30 rounds, fourteen 26; a short division of fifteen still needs 30.
    const bool full = division_clubs(id(), 17).size() > 14;
    std::string text = "19/4, " + first_may_rows(season_year) + ", 6/5 We ev, 10/5, " + second_may_rows(season_year) +
                       ", 24/5, 27/5 We ev, 31/5";
    text += full ? ", 7/6, 14/6, 17/6 We ev, 21/6, 24/6 We ev" : ", 14/6, 17/6 We ev, 24/6 We ev";
    text += ", 28/6, 5/7, 12/7, 26/7";
    text += full ? ", 29/7 We ev, 2/8, 5/8 We ev, 9/8, 16/8" : ", 2/8, 5/8 We ev, 9/8";
    text += ", 23/8, 30/8, 13/9, 20/9, 27/9, 4/10";
    const int rows = full ? 30 : 26;
    const std::vector<NOTATION_ROW> parsed = parse_calendar("Su pm []", text.c_str());
    std::span<LEAGUE_MATCH_DAY> days = start_league_calendar(schedule, rows);
    if (static_cast<int>(parsed.size()) != rows) {
        debug_text("NOR_FIRST: %d calendar rows for %d", static_cast<int>(parsed.size()), rows);
        REPORT_ERROR();
    }
    write_calendar(days, parsed, season_year);
    separate_match_days(days, season_year);
    return true;
}

int NOR_FIRST::set_teams()
{
    games_per_team = -1;
    const std::vector<CLUB*> found = division_clubs(id(), 16);
    const bool fourteen = found.size() == 14;
    if (fourteen) relegated_count = 2;
    std::vector<std::int32_t> ids;
    for (const CLUB* club : found) ids.push_back(+club->id);
    return take_clubs(ids, fourteen ? 14 : 16, 0, 0);
}
