// The Northern Irish premier division: settings, the Northern Irish calendar and the chain's season change.
#include "code/comp/leagues/nir_prm.h"

#include <string>

#include "base/date.h"
#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/names/index_global_names.h"

namespace {

// Twenty rows, one per round. The calendar builder adds two Christmas rows and fourteen spring
// rows to reach 36.
constexpr const char* autumn = "12/8, 19/8, 26/8, 30/8 We ev, 9/9, 13/9 We ev, 16/9, 23/9, 27/9 We ev, 30/9, 14/10, "
                               "21/10, 28/10, 4/11, 11/11, 18/11, 25/11, 2/12, 9/12, 16/12";

// The two rows after 16 December, by the day of the month of that Saturday round.
const char* christmas_rows(int k)
{
    if (k == 13 || k == 14) return "23/12, 30/12";
    if (k == 15 || k == 16) return "23/12, 27/12 We ev";
    if (k == 17 || k == 18) return "20/12 We ev, 27/12 We ev";
    // Reached only when the Saturday is the 19th, since the Saturday nearest the 16th falls
    // between the 13th and the 19th.
    return "20/12 We ev, 23/12";
}

}  // namespace

bool northern_irish_schedule(std::int16_t season_year, bool sundays, COMP_SCHEDULE& schedule)
{
    // Months count from zero here, so 11 is December, and weekday 5 is Saturday.
    const int k = DATE::DATE_from_dmy(16, 11, static_cast<std::uint16_t>(season_year), 5).get_day_of_month();
    const char* d = sundays ? " Su" : "";
    std::string text = std::string(autumn) + ", " + christmas_rows(k);
    // The +1 puts these dates in the year after season_year, because the season starts in August.
    for (const char* date : {"6/1", "13/1", "17/1", "27/1", "3/2", "10/2", "24/2", "3/3", "17/3", "31/3"})
        text += std::string(", ") + date + "+1" + d;
    // This round is kept out of the loops so that it stays on a Wednesday evening even when the
    // others move to Sunday.
    text += ", 11/4+1 We ev";
    for (const char* date : {"14/4", "21/4", "28/4"}) text += std::string(", ") + date + "+1" + d;
    const std::vector<NOTATION_ROW> parsed = parse_calendar("Sa pm []", text.c_str());
    std::span<LEAGUE_MATCH_DAY> days = start_league_calendar(schedule, NIR_PRM::match_days_total);
    // 20 autumn, 2 Christmas, 10 + 1 + 3 spring rows make 36. Adding or removing a date means
    // changing match_days_total too.
    if (parsed.size() != static_cast<std::size_t>(NIR_PRM::match_days_total)) {
        debug_text("northern_irish_schedule: %d rows", static_cast<int>(parsed.size()));
        REPORT_ERROR();
    }
    write_calendar(days, parsed, season_year);
    separate_match_days(days, season_year);
    return true;
}

void set_northern_irish_rules(LEAGUE& league)
{
    // Ten clubs meeting four times play 9 x 4 = 36 rounds, which must agree with the calendar's
    // row count.
    league.round_count = 4;
    league.substitutes = 3;
    league.tie_breaks[0] = tie_break_goal_difference;
    league.tie_breaks[1] = tie_break_goals_for;
    league.tie_breaks[2] = tie_break_head_to_head;
    league.tie_breaks[3] = 0;
}

std::unique_ptr<COMP> construct_nir_prm(std::int16_t season_year, CLUB_COMP* record)
{
    return std::make_unique<NIR_PRM>(season_year, record);
}

NIR_PRM::NIR_PRM(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = northern_irish_ruling_body;
    open_season(year, competition);
}

int NIR_PRM::setup_rules()
{
    set_common_rules();
    set_northern_irish_rules(*this);
    promoted_count = 0;
    playoff_count = 0;
    // With ten clubs, ninth place goes to the play-off and tenth goes straight down.
    relegation_playoff_count = 1;
    relegated_count = 1;
    parent_id = -1;
    next_id = NORTHERN_IRELAND_FIRST_DIVISION;
    return take_calendar();
}

bool NIR_PRM::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    // Only stage -1, the league itself, has a calendar; for other stages the schedule is left
    // untouched.
    return stage == -1 && northern_irish_schedule(season_year, false, schedule);
}

int NIR_PRM::set_teams() { return fill_table(team_total, 500, 0); }

void NIR_PRM::start_new_season()
{
    season_closed = 0;
    promote_and_relegate(1);
    drop_stages();
    // If renewal fails the change stops here, with clubs already exchanged but the lower divisions
    // not started.
    if (!renew_season()) return;
    start_lower_divisions();
    finish_season_change();
}

void NIR_PRM::record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best, std::uint8_t worst)
{
    // Ninth can still stay up or go down through the play-off, so a club fixed at 9 and 9 is
    // recorded as best 8, worst 10.
    if (best == 9) best = 8;
    if (worst == 9) worst = 10;
    COMP::record_team_outcome(team, stage, expected, best, worst);
}
