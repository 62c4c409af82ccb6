// The Greek premier division: settings, calendar, clubs and the chain's season change.
#include "code/comp/leagues/gre_prm.h"

#include <iterator>

#include "code/comp/comp_schedule.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"

namespace {

// Sets up the Greek top division and holds the rules and the relegation group's calendar that
// GRE_SECOND uses too. Construction sets the ruling body and then opens the season; setup_rules
// and create_schedule supply the values and dates. As head of the chain, this league also runs the
// yearly change: clubs are exchanged and the second division refilled before any table is renewed,
// and the lower divisions start last.
constexpr CALENDAR_ROW S(int d, int m) { return season_row(d, m, day_sunday, part_afternoon, 0); }
const std::span<const CALENDAR_SLOT> slot_lists[] = {{}};

// clang-format off
constexpr CALENDAR_ROW rows[] = {
    S(17, 9), S(24, 9), S(1, 10), S(15, 10), S(22, 10), S(29, 10), S(5, 11), S(12, 11), S(19, 11), S(26, 11),
    S(3, 12), S(10, 12), S(17, 12), S(28, 1), S(4, 2), S(11, 2), S(18, 2), S(25, 2), S(4, 3), S(11, 3), S(18, 3),
    S(1, 4), S(8, 4), S(22, 4), S(29, 4), S(6, 5),
};
constexpr CALENDAR_ROW relegation_rows[] = {S(13, 5), S(20, 5), S(27, 5)};
// clang-format on
static_assert(std::size(rows) == GRE_PRM::match_days_total);

constexpr std::int16_t relegation_group_code = 1100;

}  // namespace

bool greek_relegation_group_schedule(std::int16_t season_year, COMP_SCHEDULE& schedule)
{
    schedule.match_days_kind = true;
    schedule.round_code = relegation_group_code;
    schedule.match_days.assign(std::size(relegation_rows), LEAGUE_MATCH_DAY{});
    fill_calendar(schedule.match_days, relegation_rows, slot_lists, season_year);
    return true;
}

void set_greek_rules(LEAGUE& league)
{
    league.tie_breaks[0] = tie_break_goal_difference;
    league.tie_breaks[1] = tie_break_goals_for;
    league.tie_breaks[2] = tie_break_wins;
    league.tie_breaks[3] = 0;
    // The flag is added with OR, so flags set earlier by set_common_rules remain.
    league.league_flags = static_cast<std::int16_t>(league.league_flags | league_consecutive_rounds);
    league.games_per_team = -1;
    league.stage_count = 0;
    league.last_stage = -1;
}

std::unique_ptr<COMP> construct_gre_prm(std::int16_t season_year, CLUB_COMP* record)
{
    return std::make_unique<GRE_PRM>(season_year, record);
}

GRE_PRM::GRE_PRM(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = greek_ruling_body;
    open_season(year, competition);
}

int GRE_PRM::setup_rules()
{
    set_common_rules();
    // Runs after the common rules so that the Greek tie-breaks and stage values are the ones that
    // stand.
    set_greek_rules(*this);
    promoted_count = 0;
    playoff_count = 0;
    relegation_playoff_count = 0;
    relegated_count = 2;
    parent_id = -1;
    next_id = GREEK_SECOND_DIVISION;
    return take_calendar();
}

bool GRE_PRM::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    // Stage -1 is the league's own table and stage 0 the relegation group; other stages have no
    // calendar.
    if (stage == 0) return greek_relegation_group_schedule(season_year, schedule);
    if (stage != -1) return false;
    schedule.match_days_kind = true;
    schedule.round_code = 0;
    schedule.match_days.assign(match_days_total, LEAGUE_MATCH_DAY{});
    std::span<LEAGUE_MATCH_DAY> days(schedule.match_days);
    fill_calendar(days, rows, slot_lists, season_year);
    // Works on the dates fill_calendar has just written, so it has to follow it.
    separate_match_days(days, season_year);
    return true;
}

int GRE_PRM::set_teams() { return fill_table(team_total, 100000, 500000); }

void GRE_PRM::start_new_season()
{
    season_closed = 0;
    // The exchange and the refill need the finished season's tables, so both come before
    // renew_season. If renewal fails, the lower divisions are not started.
    promote_and_relegate(0);
    refill_second_division();
    drop_stages();
    if (!renew_season()) return;
    start_lower_divisions();
    finish_season_change();
}

void GRE_PRM::refill_second_division()
{
    LEAGUE* second = played_league(GREEK_SECOND_DIVISION);
    if (!second) return;
    std::vector<CLUB*> candidates = division_clubs(GREEK_LOWER_DIVISION);
    // Two clubs come up to match the two relegated. With fewer candidates nothing is exchanged, so
    // the second division keeps its clubs.
    if (candidates.size() < 2) return;
    LEAGUE* const tables[] = {second};
    refill_from_unplayed_level(tables, second->record, database_tables().comps.get(GREEK_LOWER_DIVISION),
                               std::move(candidates), 2);
}
