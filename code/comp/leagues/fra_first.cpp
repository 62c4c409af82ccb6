// The top French division: settings, calendar, clubs and the season change of the French chain, with the
// amateur promotion and the amateur levels' groups.
#include "code/comp/leagues/fra_first.h"

#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_util.h"
#include "code/comp/leagues/fra_cfa.h"
#include "code/comp/leagues/fra_lower.h"
#include "code/comp/leagues/fra_third.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"

namespace {

// Rows marked * are left out in season 2000.
constexpr const char* defaults = "Sa ev [Su pm 1, Su ev 1]";
// There are 38 rows, one for each match day of 20 clubs meeting twice (2 x 19). Four are marked,
// which leaves season 2000 with 34, or 2 x 17 for its 18 clubs. Dates with +1 fall in the year
// after the season's start. A change to the rows must keep both totals.
constexpr const char* calendar =
    "31/7, 6/8 Fr [], 14/8 [Fr pm 1, Fr ev 1], 20/8 Fr [], 28/8, 10/9 Fr [], 18/9, 24/9 Fr [], "
    "2/10 [Fr pm 1, Fr ev 1], 12/10 Tu [], 15/10 Fr [], 23/10 [Fr pm 1, Fr ev 1], 30/10, 6/11, "
    "10/11 We [Tu ev 1, Tu ev 1], 19/11 Fr [], 27/11 [Fr pm 1, Fr ev 1], 3/12 Fr [], 11/12, "
    "15/12 We [Tu ev 1, Tu ev 1], 18/12, 8/1+1 [Fr ev 1, Fr ev 1] *, 15/1+1 [Fr ev 1, Fr ev 1], "
    "22/1+1 [Fr ev 1, Fr ev 1] *, 26/1+1 We [Tu ev 1, Tu ev 1], 2/2+1 We [Tu ev 1, Tu ev 1], 5/2+1, "
    "16/2+1 We [Tu ev 1, Tu ev 1], 25/2+1 Fr [], 4/3+1 [Fr ev 1, Fr ev 1] *, 11/3+1, 18/3+1 [Fr ev 1, Fr ev 1] *, "
    "25/3+1 [Fr pm 1, Fr ev 1], 8/4+1 [Fr pm 1, Fr ev 1], 15/4+1, 29/4+1 [Su ev 1, Su ev 1], 13/5+1 [], 20/5+1 []";

// The one season with numbers of its own. The rules, the calendar and the club count all ask here,
// and they must agree or the match days no longer fit the clubs.
bool season_2000(std::int16_t season) { return season == 2000; }

CLUB_COMP* comp_record(std::int32_t id) { return database_tables().comps.get(id); }

}  // namespace

std::int32_t holding_division() { return A_LOWER_DIVISION; }

// The divisions differ only in these arguments. An id of -1 means no linked division on that side,
// as above fra_first and below fra_third. The calendar is taken last, when the settings are in
// place, and decides the result.
int set_french_rules(LEAGUE& league, int promoted, int relegated, std::int32_t parent_id, std::int32_t next_id)
{
    league.round_count = 2;
    league.win_points = 3;
    league.draw_points = 1;
    league.fixture_kind = 2;
    league.points_rules = 0;
    league.tie_breaks[0] = tie_break_goal_difference;
    league.tie_breaks[1] = tie_break_goals_for;
    league.tie_breaks[2] = tie_break_wins;
    league.tie_breaks[3] = 0;
    league.promoted_count = static_cast<std::uint8_t>(promoted);
    league.playoff_count = 0;
    league.relegation_playoff_count = 0;
    league.relegated_count = static_cast<std::uint8_t>(relegated);
    league.parent_id = parent_id;
    league.next_id = next_id;
    league.options = 2;
    league.substitutes = 5;
    league.substitutions = 3;
    league.league_flags = french_table_flags;
    return take_calendar(league) ? 1 : 0;
}

// Each object lives only inside its own braces, so the first is destroyed before the second is
// built.
void make_french_amateur_groups(std::int16_t season)
{
    { fra_cfa groups(season); }
    { fra_lower groups(season); }
}

AMATEUR_LEVEL::AMATEUR_LEVEL(CLUB_COMP* level)
{
    record = level;
    ruling_body = no_ruling_body;
}
int AMATEUR_LEVEL::process_fixture(FIXTURE&, MATCH_STATS_BLOCK*) { return 1; }
bool AMATEUR_LEVEL::is_completed(int, int) { return false; }
bool AMATEUR_LEVEL::daily_update(const DATE&, int) { return false; }
// Reports success without reading anything, which matches save_to_disk writing nothing. The two
// must change together or the saved data would no longer line up.
int AMATEUR_LEVEL::load_from_disk(int) { return 1; }
void AMATEUR_LEVEL::save_to_disk(int) {}
int AMATEUR_LEVEL::is_playable(const FIXTURE&) { return 0; }
int AMATEUR_LEVEL::has_team(const CLUB*) { return 0; }
int AMATEUR_LEVEL::predict_team_outcome(const CLUB*) { return 0; }

fra_first::fra_first(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = french_ruling_body;
    // The placeholders are made for restored and new seasons alike. Only a new game goes on to
    // file the clubs and make the groups; a restored one must not repeat either.
    const bool restored = restore_season(year, competition);
    amateur_ = std::make_unique<AMATEUR_LEVEL>(comp_record(FRENCH_CFA));
    lower_amateur_ = std::make_unique<AMATEUR_LEVEL>(comp_record(FRENCH_LOWER_DIVISION));
    if (restored) return;
    file_amateur_clubs();
    if (!build_new()) return;
    make_french_amateur_groups(season_year);
}

// Must run before the groups are made, because the mark in other_division is what later tells the
// two amateur levels apart once both share the holding division.
void fra_first::file_amateur_clubs()
{
    DATABASE_TABLES& tables = database_tables();
    const std::int32_t holding = holding_division();
    if (holding < 0) return;
    const std::int32_t clubs = tables.clubs.count - tables.nation_club_count;
    for (std::int32_t c = 0; c < clubs; ++c) {
        CLUB* club = tables.clubs.get(c);
        if (!club) continue;
        // The test for >= 0 keeps the negative id of a level missing from the database from
        // matching a club's division.
        if (FRENCH_CFA >= 0 && club->division == FRENCH_CFA) {
            club->division = holding;
            club->other_division = FRENCH_CFA;
        } else if (FRENCH_LOWER_DIVISION >= 0 && club->division == FRENCH_LOWER_DIVISION) {
            club->division = holding;
            club->other_division = no_link;
        }
    }
}

int fra_first::setup_rules()
{
    scope = comp_scope_domestic;
    // A normal season exchanges three for three. Season 2000 relegates two of 18 while fra_second
    // sends up four, so 18 - 2 + 4 gives the 20 clubs of the following season.
    return set_french_rules(*this, 0, season_2000(season_year) ? 2 : 3, -1, FRENCH_SECOND_DIVISION);
}

bool fra_first::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage != -1) return false;
    std::vector<NOTATION_ROW> rows = parse_calendar(defaults, calendar);
    // The marked rows must go before match_days is sized from rows.size(), or four empty match
    // days would be left at the end.
    if (season_2000(season_year))
        rows.erase(std::remove_if(rows.begin(), rows.end(), [](const NOTATION_ROW& r) { return r.marked; }), rows.end());
    schedule.match_days_kind = true;
    schedule.round_code = 0;
    schedule.match_days.assign(rows.size(), LEAGUE_MATCH_DAY{});
    write_calendar(schedule.match_days, rows, season_year);
    return true;
}

int fra_first::set_teams()
{
    // Without its full number of clubs the division fails here, before any prize or television
    // money is worked out.
    if (take_division_clubs(season_2000(season_year) ? 18 : 20) == 0) return 0;
    games_per_team = -1;
    prize_fund = total_merit_money(200000);
    merit_mode = 1;
    pay_tv_money(6000000, nullptr);
    return 1;
}

void fra_first::exchange_with_amateur_level()
{
    DATABASE_TABLES& tables = database_tables();
    LEAGUE* third = league_object(FRENCH_NATIONAL);
    const std::int32_t holding = holding_division();
    if (!third || holding < 0 || FRENCH_CFA < 0) return;
    // Candidates are gathered before the relegated clubs come down, so a club that has just left
    // the national level cannot be drawn straight back up.
    std::vector<CLUB*> candidates;
    const std::int32_t clubs = tables.clubs.count - tables.nation_club_count;
    for (std::int32_t c = 0; c < clubs; ++c) {
        CLUB* club = tables.clubs.get(c);
        if (club && club->nation != no_link && club->division == holding && club->other_division == FRENCH_CFA)
            candidates.push_back(club);
    }
    const int count = static_cast<int>(candidates.size());
    const int wanted = std::min(count, 4);
    // Only the first four places, or fewer when there are fewer candidates, need a random draw;
    // the rest of the list stays available for making up numbers below.
    if (wanted > 0) shuffle_top_entries(candidates.data(), static_cast<std::int16_t>(count), static_cast<std::int16_t>(wanted));
    int next = 0;
    // Takes the next unused candidate and moves the index on, so no club goes up twice. Callers
    // must check that one is left.
    const auto promote = [&] {
        CLUB* club = candidates[static_cast<std::size_t>(next++)];
        third->move_club_to_league(club, third->record, club->manager == no_link ? 1 : 0);
    };
    while (next < wanted) promote();
    for (const LEAGUE_TABLE_ROW& row : third->table.rows) {
        if (row.fate != fate_relegated) continue;
        if (CLUB* club = tables.clubs.get(row.team)) {
            LEAGUE::move_club_to_other_level(club, tables.comps.get(holding));
            // The mark makes the club a candidate at the next season change; without it the club
            // would count as one of the lower level.
            club->other_division = FRENCH_CFA;
        }
    }
    // Season 2000 sends four down and brings only two from above: the national level is made up to its 18
    // clubs from the next amateur candidates.
    const int present = static_cast<int>(clubs_in_division(third->id()).size());
    // After season 2000 the count is 18 - 4 up + 2 down - 4 down + 4 promoted = 16, so two more go
    // up. In a normal season 18 - 3 + 3 - 4 + 4 is already 18 and the loop does nothing.
    for (int missing = fra_third::team_total - present; missing > 0 && next < count; --missing) promote();
}

// Runs the change for the whole chain. Clubs move first, while the finished tables still hold
// their fates, and only then are the divisions renewed from the top down. If this division cannot
// be renewed, the lower two are not started and no groups are made.
void fra_first::start_new_season()
{
    season_closed = 0;
    promote_and_relegate(0);
    exchange_with_amateur_level();
    drop_stages();
    if (!renew_season()) return;
    if (LEAGUE* third = league_object(FRENCH_NATIONAL)) third->limit_club_status(1, fate_relegated, -3, 1);
    if (LEAGUE* second = league_object(FRENCH_SECOND_DIVISION)) second->start_new_season();
    if (LEAGUE* third = league_object(FRENCH_NATIONAL)) third->start_new_season();
    finish_season_change();
    // Comes last because the groups draw on the clubs of the national level, which must already be
    // those of the new season.
    make_french_amateur_groups(season_year);
}
