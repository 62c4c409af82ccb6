// The French divisions: their rows and shared settings, the first division's amateur levels and the season
// change of the French chain with the amateur promotion, and the second division's television money.
#include "code/comp/leagues/france.h"

#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_util.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"

namespace {

constexpr std::uint8_t french_ruling_body = 12;

// Tested by the rules, the calendar and the club count of the first division, which have to agree
// on the season.
constexpr std::int16_t france_league_first_season = 2000;
// Used both for the row's club count and for filling the level at the season change, so the two
// cannot drift apart.
constexpr int national_level_clubs = 18;

CLUB_COMP* france_league_comp_record(std::int32_t id) { return database_tables().comps.get(id); }

// Season 2000: the first division sends two down; the second division sends four up and two down; the national
// level sends four up.
void france_league_first_division_rules(TABLE_LEAGUE& league)
{
    league.scope = comp_scope_domestic;
    league.league_flags = french_table_flags;
    // Otherwise the row's three relegated clubs stand. Two down and four up turn the 18 clubs of
    // season 2000 into 20 for the next one.
    if (league.season_year == france_league_first_season) league.relegated_count = 2;
}

void france_league_second_division_rules(TABLE_LEAGUE& league)
{
    league.league_flags = french_table_flags;
    // Later seasons keep the row's three up and three down; only the table flags are set for every
    // season.
    if (league.season_year != france_league_first_season) return;
    league.promoted_count = 4;
    league.relegated_count = 2;
}

void national_level_rules(TABLE_LEAGUE& league)
{
    league.league_flags = french_table_flags;
    // The fourth promoted club answers the second division's four promoted clubs that season: 20 -
    // 4 + 2 - 2 + 4 stays at 20.
    if (league.season_year == france_league_first_season) league.promoted_count = 4;
}

// clang-format off
const DIVISION_ROW france_league_rows[] = {
    // Rows marked * are left out in season 2000.
    {.stem = "fra_first", .record = &FRENCH_FIRST_DIVISION, .below = &FRENCH_SECOND_DIVISION,
     .ruling_body = french_ruling_body, .clubs = 20, .down = 3, .substitutes = 5, .merit_per_place = 200000,
     .tv_money = 6000000, .shortage = CLUB_SHORTAGE::fails, .calendar_defaults = "Sa ev [Su pm 1, Su ev 1]",
     .calendar = "31/7, 6/8 Fr [], 14/8 [Fr pm 1, Fr ev 1], 20/8 Fr [], 28/8, 10/9 Fr [], 18/9, 24/9 Fr [], "
                 "2/10 [Fr pm 1, Fr ev 1], 12/10 Tu [], 15/10 Fr [], 23/10 [Fr pm 1, Fr ev 1], 30/10, 6/11, "
                 "10/11 We [Tu ev 1, Tu ev 1], 19/11 Fr [], 27/11 [Fr pm 1, Fr ev 1], 3/12 Fr [], 11/12, "
                 "15/12 We [Tu ev 1, Tu ev 1], 18/12, 8/1+1 [Fr ev 1, Fr ev 1] *, 15/1+1 [Fr ev 1, Fr ev 1], "
                 "22/1+1 [Fr ev 1, Fr ev 1] *, 26/1+1 We [Tu ev 1, Tu ev 1], 2/2+1 We [Tu ev 1, Tu ev 1], 5/2+1, "
                 "16/2+1 We [Tu ev 1, Tu ev 1], 25/2+1 Fr [], 4/3+1 [Fr ev 1, Fr ev 1] *, 11/3+1, "
                 "18/3+1 [Fr ev 1, Fr ev 1] *, 25/3+1 [Fr pm 1, Fr ev 1], 8/4+1 [Fr pm 1, Fr ev 1], 15/4+1, "
                 "29/4+1 [Su ev 1, Su ev 1], 13/5+1 [], 20/5+1 []",
     .separate_days = false, .make = make_league<FRA_FIRST>, .season_rules = france_league_first_division_rules},
    {.stem = "fra_second", .record = &FRENCH_SECOND_DIVISION, .above = &FRENCH_FIRST_DIVISION,
     .below = &FRENCH_NATIONAL, .ruling_body = french_ruling_body, .clubs = 20, .up = 3, .down = 3, .substitutes = 5,
     .calendar_defaults = "Sa ev []",
     .calendar = "31/7 [Sa pm 1], 7/8, 13/8 Fr, 17/8 Tu, 21/8 [Sa pm 1], 27/8 Fr, 3/9 Fr, 7/9 Tu, 11/9 [Sa pm 1], "
                 "18/9 [Sa pm 1], 25/9 [Sa pm 1], 1/10 Fr, 8/10 Fr, 16/10 [Sa pm 1], 23/10 [Sa pm 1], 30/10 [Sa pm 1], "
                 "6/11 [Sa pm 1], 9/11 Tu, 12/11 Fr, 20/11 [Sa pm 1], 4/12 [Sa pm 1], 11/12 [Sa pm 1], "
                 "15/1+1 [Sa pm 1], 26/1+1 We, 2/2+1 We, 5/2+1 [Sa pm 1], 16/2+1 We, 26/2+1 [Sa pm 1], "
                 "11/3+1 [Sa pm 1], 24/3+1 Fr, 28/3+1 Tu, 8/4+1 [Sa pm 1], 15/4+1 [Sa pm 1], 21/4+1 Fr, 28/4+1 Fr, "
                 "5/5+1 Fr, 13/5+1, 20/5+1",
     .separate_days = false, .make = make_league<FRA_SECOND>, .season_rules = france_league_second_division_rules},
    // The rows 13/8, 3/9, 8/10 and 20/11 carry no broadcast slots.
    {.stem = "fra_third", .record = &FRENCH_NATIONAL, .above = &FRENCH_SECOND_DIVISION,
     .ruling_body = french_ruling_body, .clubs = national_level_clubs, .up = 3, .down = 4, .substitutes = 5,
     .merit_per_place = 20000, .tv_money = 200000, .shortage = CLUB_SHORTAGE::fails, .recount_games = true,
     .calendar_defaults = "Sa ev []",
     .calendar = "7/8, 13/8 Fr, 21/8, 28/8, 3/9 Fr, 11/9, 18/9, 25/9, 2/10, 8/10 Fr, 16/10, 30/10, 12/11 Fr, 20/11, "
                 "4/12, 11/12, 7/1+1 Fr, 15/1+1, 28/1+1 Fr, 5/2+1, 18/2+1 Fr, 26/2+1, 3/3+1 Fr, 11/3+1, 18/3+1, "
                 "25/3+1, 31/3+1 Fr, 8/4+1, 15/4+1, 21/4+1 Fr, 29/4+1, 5/5+1 Fr, 13/5+1, 20/5+1",
     .separate_days = false, .season_rules = national_level_rules},
};
// clang-format on

}  // namespace

// The span looks into a static table, so it stays valid for the whole run and the leagues can keep
// references to their rows. The first two rows name their own classes through make; the national
// level's row names none.
std::span<const DIVISION_ROW> french_divisions() { return france_league_rows; }

std::int32_t holding_division() { return A_LOWER_DIVISION; }

// The inner braces end each object's life before the next begins. Construction alone lays the
// fixtures, so neither object is used afterwards.
void make_french_amateur_groups(std::int16_t season)
{
    {
        FRA_CFA groups(season);
    }
    {
        FRA_LOWER groups(season);
    }
}

AMATEUR_LEVEL::AMATEUR_LEVEL(CLUB_COMP* level)
{
    record = level;
    ruling_body = no_ruling_body;
}
// Reports the fixture as dealt with, though neither it nor the match statistics are touched.
int AMATEUR_LEVEL::process_fixture(FIXTURE&, MATCH_STATS_BLOCK*) { return 1; }
bool AMATEUR_LEVEL::is_completed(int, int) { return false; }
bool AMATEUR_LEVEL::daily_update(const DATE&, int) { return false; }
// Nothing is read because save_to_disk writes nothing; giving one of them data without the other
// would upset the order of the saved game.
int AMATEUR_LEVEL::load_from_disk(int) { return 1; }
void AMATEUR_LEVEL::save_to_disk(int) {}
int AMATEUR_LEVEL::is_playable(const FIXTURE&) { return 0; }
int AMATEUR_LEVEL::has_team(const CLUB*) { return 0; }
int AMATEUR_LEVEL::predict_team_outcome(const CLUB*) { return 0; }

FRA_FIRST::FRA_FIRST(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition) : TABLE_LEAGUE(row)
{
    // Whether the season came from a saved game decides the rest. The placeholders are needed
    // either way, but filing the clubs and making the groups belong to a new game only, and the
    // groups are skipped if the build fails.
    const bool restored = restore_season(year, competition);
    amateur_ = std::make_unique<AMATEUR_LEVEL>(france_league_comp_record(FRENCH_CFA));
    lower_amateur_ = std::make_unique<AMATEUR_LEVEL>(france_league_comp_record(FRENCH_LOWER_DIVISION));
    if (restored) return;
    file_amateur_clubs();
    if (!build_new()) return;
    make_french_amateur_groups(season_year);
}

void FRA_FIRST::file_amateur_clubs()
{
    // Both amateur levels end up in one holding division, told apart by other_division: FRENCH_CFA
    // for the upper one, no_link for the lower. The promotion and the groups rely on that mark.
    DATABASE_TABLES& tables = database_tables();
    const std::int32_t holding = holding_division();
    if (holding < 0) return;
    // The last nation_club_count entries of the club table are left out of the search.
    const std::int32_t clubs = tables.clubs.count - tables.nation_club_count;
    for (std::int32_t c = 0; c < clubs; ++c) {
        CLUB* club = tables.clubs.get(c);
        if (!club) continue;
        if (FRENCH_CFA >= 0 && club->division == FRENCH_CFA) {
            club->division = holding;
            club->other_division = FRENCH_CFA;
        } else if (FRENCH_LOWER_DIVISION >= 0 && club->division == FRENCH_LOWER_DIVISION) {
            club->division = holding;
            club->other_division = no_link;
        }
    }
}

bool FRA_FIRST::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    // Only the league itself, stage -1, has a calendar here.
    if (stage != -1) return false;
    std::vector<NOTATION_ROW> rows = parse_calendar(row().calendar_defaults, row().calendar);
    // Removes the four marked rows, taking the calendar from 38 match days to the 34 that 18 clubs
    // need. This has to come before match_days is sized from the rows.
    if (season_year == france_league_first_season)
        rows.erase(std::remove_if(rows.begin(), rows.end(), [](const NOTATION_ROW& r) { return r.marked; }),
                   rows.end());
    schedule.match_days_kind = true;
    schedule.round_code = 0;
    schedule.match_days.assign(rows.size(), LEAGUE_MATCH_DAY{});
    write_calendar(schedule.match_days, rows, season_year);
    return true;
}

int FRA_FIRST::set_teams()
{
    // The row's 20 clubs apply to every season but the first, which has 18. Too few clubs ends the
    // setup before any money is paid.
    if (take_division_clubs(season_year == france_league_first_season ? 18 : row().clubs) == 0) return 0;
    games_per_team = -1;
    pay_season_money(row().merit_per_place, row_tv_money());
    return 1;
}

// Replaces the national level's relegated clubs with amateur ones. It reads the fates in that
// level's finished table, so it has to run before the level starts its new season.
void FRA_FIRST::exchange_with_amateur_level()
{
    DATABASE_TABLES& tables = database_tables();
    LEAGUE* third = league_object(FRENCH_NATIONAL);
    const std::int32_t holding = holding_division();
    // Without the national level, the holding division or the amateur level's id there is nowhere
    // to move clubs from or to, and nothing changes.
    if (!third || holding < 0 || FRENCH_CFA < 0) return;
    std::vector<CLUB*> candidates;
    const std::int32_t clubs = tables.clubs.count - tables.nation_club_count;
    for (std::int32_t c = 0; c < clubs; ++c) {
        CLUB* club = tables.clubs.get(c);
        // Being in the holding division is not enough: the mark picks out the upper amateur level,
        // and clubs without a nation are passed over.
        if (club && club->nation != no_link && club->division == holding && club->other_division == FRENCH_CFA)
            candidates.push_back(club);
    }
    const int count = static_cast<int>(candidates.size());
    // With three candidates, for example, three go up and the later filling finds none left.
    const int wanted = std::min(count, 4);
    if (wanted > 0)
        shuffle_top_entries(candidates.data(), static_cast<std::int16_t>(count), static_cast<std::int16_t>(wanted));
    int next = 0;
    // The shared index next runs on from the four regular promotions to the extra ones, so each
    // candidate is used at most once.
    const auto promote = [&] {
        CLUB* club = candidates[static_cast<std::size_t>(next++)];
        third->move_club_to_league(club, third->record, club->manager == no_link ? 1 : 0);
    };
    while (next < wanted) promote();
    for (const LEAGUE_TABLE_ROW& row : third->table.rows) {
        if (row.fate != fate_relegated) continue;
        if (CLUB* club = tables.clubs.get(row.team)) {
            LEAGUE::move_club_to_other_level(club, tables.comps.get(holding));
            // Puts the club among the candidates of the next season change, not of this one, whose
            // list is already complete.
            club->other_division = FRENCH_CFA;
        }
    }
    // Season 2000 sends four down and brings only two from above: the national level is made up to its 18
    // clubs from the next amateur candidates.
    const int present = static_cast<int>(clubs_in_division(third->id()).size());
    for (int missing = national_level_clubs - present; missing > 0 && next < count; --missing) promote();
}

// The first division drives the season change of all three. Promotion, relegation and the amateur
// exchange come before any renewal, because each division then takes the clubs it finds in its own
// level.
void FRA_FIRST::start_new_season()
{
    season_closed = 0;
    promote_and_relegate(0);
    exchange_with_amateur_level();
    drop_stages();
    if (!renew_season()) return;
    // Has to come before the national level is restarted below, while the relegations of the
    // finished season are still in its table.
    if (LEAGUE* third = league_object(FRENCH_NATIONAL)) third->limit_club_status(1, fate_relegated, -3, 1);
    if (LEAGUE* second = league_object(FRENCH_SECOND_DIVISION)) second->start_new_season();
    if (LEAGUE* third = league_object(FRENCH_NATIONAL)) third->start_new_season();
    finish_season_change();
    // The lower groups take entries from the national level's clubs, so they are made after that
    // level has its new members.
    make_french_amateur_groups(season_year);
}

FRA_SECOND::FRA_SECOND(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition) : TABLE_LEAGUE(row)
{
    open_season(year, competition);
}

int FRA_SECOND::set_teams()
{
    // A failed club count leaves merit_mode and all three payments untouched.
    if (take_division_clubs(row().clubs) == 0) return 0;
    merit_mode = 2;
    DATABASE_TABLES& tables = database_tables();
    // The second division's row carries no television money because it is paid here, together with
    // further sums for the divisions above and below. Those two also pay the tv_money of their own
    // rows.
    pay_tv_money(2000000, tables.comps.get(FRENCH_FIRST_DIVISION));
    pay_tv_money(1500000, tables.comps.get(FRENCH_SECOND_DIVISION));
    pay_tv_money(1500000, tables.comps.get(FRENCH_NATIONAL));
    return 1;
}
