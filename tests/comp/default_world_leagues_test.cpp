// The Argentine and Brazilian leagues on the default world: the seed tables find their clubs, and two
// scripted seasons of each nation (results from a table, through the daily updates and the evening order)
// keep every league at its count while the right clubs move; a season whose home and away tables are read
// every day keeps its live tables in their overall order and ends by them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/random.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_screen_answers.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/comp/leagues/argentina.h"
#include "code/comp/leagues/brazil.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/italy.h"
#include "code/database/game_state.h"
#include "code/database/names/index_globals.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_store.h"
#include "code/services/service_slot.h"
#include "tests/comp/default_world_fixture.h"
#include "tests/comp/scripted_days.h"
#include "tests/support/recording_reports.h"
#include "tools/worldgen/world_build.h"
#include "tools/worldgen/world_sources.h"

namespace league_test {
namespace {

// Plays league seasons over the loaded club records and judges them mainly by where the clubs end
// up. A test sets the game's date, adds its leagues through add_division, then either checks them
// at once or steps through the days. On each step run_scripted_day handles the date first and
// run_season_ends is asked afterwards, a nonzero answer meaning that a season has closed. The two
// tests that count club moves take a divisions() map between those calls and compare it with the
// records after the change. League pointers stay good only until TearDown clears the fixture's
// list, which owns the objects.
class DEFAULT_WORLD_LEAGUES : public DEFAULT_WORLD_FIXTURE {
protected:
    static std::map<std::int32_t, std::int32_t> divisions()
    {
        std::map<std::int32_t, std::int32_t> out;
        // The map holds copies, so it keeps the old divisions after a season end rewrites the club
        // records. The unary plus turns the id into a plain value, because operator[] takes its
        // key by reference.
        for (const CLUB& club : database_tables().clubs.counted()) out[+club.id] = club.division;
        return out;
    }
};

TEST_F(DEFAULT_WORLD_LEAGUES, argentina_seeds_every_named_club_and_plays_two_seasons)
{
    // Months count from 0 here, so 6 is July and play starts on 20 July 2001.
    game_state().today = DATE::DATE_from_dmy(20, 6, 2001);
    TABLE_LEAGUE* first = add_division("arg_prm", ARGENTINE_PREMIER_DIVISION, 2001);
    // The cast is unchecked: it holds only while the "arg_second" row builds an ARG_SECOND.
    auto* second = static_cast<ARG_SECOND*>(add_division("arg_second", ARGENTINE_SECOND_DIVISION, 2001));
    ASSERT_EQ(+first->team_count, 20);
    ASSERT_EQ(+second->team_count, 25);
    // A braced list in a range-for needs one element type, hence both pointers are cast to const
    // LEAGUE*. A team of -1 is an entry for which no club was found.
    for (const LEAGUE* league : {static_cast<const LEAGUE*>(first), static_cast<const LEAGUE*>(second)})
        for (const POINTS_AVERAGE& entry : league->points_averages) EXPECT_NE(+entry.team, -1) << league->id();
    EXPECT_EQ(reports.error_count(), 0u);

    // This local list hides the fixture's member of the same name, which add_division fills.
    const std::vector<std::int32_t> comps = {ARGENTINE_PREMIER_DIVISION, ARGENTINE_SECOND_DIVISION};
    DATE today = game_state().today;
    int changes = 0;
    // 760 days from 20 July 2001 reach 18 August 2003, room for two season ends. The date advances
    // in the loop header, so the continue below still moves on to the next day.
    for (int day = 0; day < 760 && changes < 2; ++day, today = today.add_days(1)) {
        run_scripted_day(today, comps, table_result);
        // Taken after the day's matches and before the season end, so any difference found below
        // comes from run_season_ends alone. The closing day isn't known beforehand, so the map is
        // rebuilt daily.
        const auto before = divisions();
        if (run_season_ends({ARGENTINE_PREMIER_DIVISION}) == 0) continue;
        ++changes;
        SCOPED_TRACE(changes);
        EXPECT_EQ(+first->team_count, 20);
        EXPECT_EQ(+second->team_count, 25);
        // team_count belongs to the league object, while clubs_in counts the club records that
        // name the division; both have to agree after the change.
        EXPECT_EQ(clubs_in(ARGENTINE_PREMIER_DIVISION), 20);
        int up = 0, down = 0;
        for (const auto& [club, was] : before) {
            const std::int32_t now = database_tables().clubs.get(club)->division;
            // Each comparison adds 0 or 1. With three clubs promoted and three relegated, up and
            // down both end at 3, and the division stays at 20.
            up += was == ARGENTINE_SECOND_DIVISION && now == ARGENTINE_PREMIER_DIVISION;
            down += was == ARGENTINE_PREMIER_DIVISION && now == ARGENTINE_SECOND_DIVISION;
        }
        EXPECT_EQ(up, down);
        EXPECT_GE(up, 2);
        EXPECT_LE(up, 4);
    }
    // If the days run out first, the checks inside the loop may not have run at all; this count
    // makes that a failure.
    EXPECT_EQ(changes, 2);
}

TEST_F(DEFAULT_WORLD_LEAGUES, brazil_plays_two_seasons_at_every_count)
{
    game_state().today = DATE::DATE_from_dmy(20, 0, 2002);
    std::vector<std::int32_t> comps = {BRAZILIAN_NATIONAL_FIRST_DIVISION, BRAZILIAN_NATIONAL_SECOND_DIVISION,
                                       BRAZILIAN_NATIONAL_THIRD_DIVISION};
    TABLE_LEAGUE* first = add_division("bra_nat_first", comps[0], 2002);
    TABLE_LEAGUE* second = add_division("bra_nat_second", comps[1], 2002);
    add_division("bra_nat_third", comps[2], 2002);
    // Every stem passed here must build a BRA_STATE_LEAGUE, as the cast isn't checked. The lambda
    // captures this because add_division is a member of the fixture.
    const auto state = [this](const char* stem, std::int32_t comp_id) {
        return static_cast<BRA_STATE_LEAGUE*>(add_division(stem, comp_id, 2002));
    };
    std::vector<BRA_STATE_LEAGUE*> states = {
        state("bra_reg_bahia", BRAZILIAN_BAHIA_STATE_CHAMPIONSHIP),
        state("bra_reg_central", BRAZILIAN_CENTRAL_STATE_CHAMPIONSHIP),
        state("bra_reg_gaucho", BRAZILIAN_GAUCHO_STATE_CHAMPIONSHIP),
        state("bra_reg_goias", BRAZILIAN_GOIAS_STATE_CHAMPIONSHIP),
        state("bra_reg_minas_gerais", BRAZILIAN_MINAS_GERAIS_STATE_CHAMPIONSHIP),
        state("bra_reg_north", BRAZILIAN_NORTH_STATE_CHAMPIONSHIP),
        state("bra_reg_northeast", BRAZILIAN_NORTHEAST_STATE_CHAMPIONSHIP),
        state("bra_reg_parana", BRAZILIAN_PARANA_STATE_CHAMPIONSHIP),
        state("bra_reg_pern", BRAZILIAN_PERNAMBUCO_STATE_CHAMPIONSHIP),
        state("bra_reg_rio", BRAZILIAN_RIO_DE_JANEIRO_STATE_CHAMPIONSHIP),
        state("bra_reg_santa", BRAZILIAN_SANTA_CATARINA_STATE_CHAMPIONSHIP),
        state("bra_reg_sp", BRAZILIAN_SAO_PAULO_STATE_CHAMPIONSHIP),
    };
    for (const BRA_STATE_LEAGUE* state : states) {
        // The local list grows from the 3 national divisions to 15 ids, so the daily run and the
        // season end both cover the state leagues too.
        comps.push_back(state->id());
        // The expected size comes from the league's own division row, so a changed row needs no
        // edit here.
        EXPECT_EQ(+state->team_count, state->row().clubs) << state->row().stem;
    }
    EXPECT_EQ(+first->team_count, 28);
    EXPECT_EQ(+second->team_count, 28);
    EXPECT_EQ(clubs_in(BRAZILIAN_NATIONAL_THIRD_DIVISION), 56);
    EXPECT_EQ(reports.error_count(), 0u);

    DATE today = game_state().today;
    int changes = 0;
    for (int day = 0; day < 760 && changes < 2; ++day, today = today.add_days(1)) {
        run_scripted_day(today, comps, table_result);
        // Season ends are tried only on 12 January (month 0). Starting on 20 January 2002, the
        // loop meets that date on steps 357 and 722, both below 760. There is no third chance, so
        // a zero answer on either day leaves changes short of 2.
        if (today.get_day_of_month() != 12 || today.get_month() != 0) continue;
        const auto before = divisions();
        if (run_season_ends(comps) == 0) continue;
        ++changes;
        SCOPED_TRACE(changes);
        EXPECT_EQ(+first->team_count, 28);
        EXPECT_EQ(+second->team_count, 28);
        EXPECT_EQ(clubs_in(BRAZILIAN_NATIONAL_FIRST_DIVISION), 28);
        EXPECT_EQ(clubs_in(BRAZILIAN_NATIONAL_SECOND_DIVISION), 28);
        EXPECT_EQ(clubs_in(BRAZILIAN_NATIONAL_THIRD_DIVISION), 56);
        for (const BRA_STATE_LEAGUE* state : states)
            EXPECT_EQ(+state->team_count, state->row().clubs) << state->row().stem;
        int first_down = 0, third_in = 0;
        for (const auto& [club, was] : before) {
            const std::int32_t now = database_tables().clubs.get(club)->division;
            first_down += was == BRAZILIAN_NATIONAL_FIRST_DIVISION && now == BRAZILIAN_NATIONAL_SECOND_DIVISION;
            // no_link marks a club that was in no division. The three national divisions total 28
            // + 28 + 56 = 112 clubs before and after, so 16 such arrivals mean that at least 16
            // clubs dropped out of the three.
            third_in += was == no_link && now == BRAZILIAN_NATIONAL_THIRD_DIVISION;
        }
        EXPECT_EQ(first_down, 4);
        EXPECT_EQ(third_in, 16);
    }
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(DEFAULT_WORLD_LEAGUES, italy_plays_the_real_lists_in_2001_where_the_world_names_every_club)
{
    game_state().today = DATE::DATE_from_dmy(1, 7, 2001);
    TABLE_LEAGUE* a = add_division("ita_ser_a", ITALIAN_SERIE_A, 2001);
    TABLE_LEAGUE* b = add_division("ita_ser_b", ITALIAN_SERIE_B, 2001);
    add_division("ita_ser_c1a", ITALIAN_SERIE_C1_A, 2001);
    add_division("ita_ser_c1b", ITALIAN_SERIE_C1_B, 2001);
    add_division("ita_ser_c2a", ITALIAN_SERIE_C2_A, 2001);
    add_division("ita_ser_c2b", ITALIAN_SERIE_C2_B, 2001);
    add_division("ita_ser_c2c", ITALIAN_SERIE_C2_C, 2001);
    EXPECT_EQ(reports.error_count(), 0u);
    // The fixture stores its leagues as COMP pointers; the cast down to LEAGUE holds because
    // everything in the list here came from add_division.
    for (const auto& league : leagues) EXPECT_GE(+static_cast<LEAGUE*>(league.get())->team_count, 18) << league->id();
    // Serie A's first round is the listed one, on the Sunday nearest 27 August 2001.
    const DATE first_day = match_day_date(a->match_days[0], 2001);
    // 27 August 2001 was a Monday, so the nearest Sunday is the 26th; month 7 is August.
    EXPECT_EQ(first_day, DATE::DATE_from_dmy(26, 7, 2001));
    BLOB_LIST list;
    int year = first_day.year, day = first_day.day, part = 0;
    fixture_manager->search_fixtures(year, day, part, 1, ITALIAN_SERIE_A, -1, -1, -1, -1, 0, &list, -1);
    std::vector<std::string> round;
    for (BLOB_NODE* node = list.head; node; node = node->next) {
        const FIXTURE f = *static_cast<const FIXTURE*>(node->item());
        // Only fixtures dated on the first day are kept, whatever else the search put in the list.
        if (DATE::DATE_from_day_of_year(f.day, f.year) != first_day) continue;
        const auto name = [](std::int32_t id) {
            const CLUB* club = database_tables().clubs.get(id);
            // The length is bounded by the array's size, so a short name that fills it without a
            // terminator isn't read past its end. An id with no club gives an empty name, which
            // shows up as a mismatch in the comparison.
            return club ? std::string(club->short_name, strnlen(club->short_name, sizeof club->short_name)) : std::string();
        };
        round.push_back(name(f.home_id) + " - " + name(f.away_id));
    }
    // The expected list is in alphabetical order, so sorting frees the check from the order of the
    // search. Comparing whole vectors also catches a missing, extra or repeated match among the
    // nine.
    std::sort(round.begin(), round.end());
    const std::vector<std::string> listed = {"Bologna - Atalanta", "Brescia - Milan",    "Fiorentina - Chievo",
                                             "Inter - Perugia",    "Juventus - Venezia", "Lazio - Piacenza",
                                             "Lecce - Parma",      "Udinese - Torino",   "Verona - Roma"};
    EXPECT_EQ(round, listed);
    EXPECT_EQ(+b->team_count, 20);
}

TEST_F(DEFAULT_WORLD_LEAGUES, the_irish_japanese_korean_and_norwegian_leagues_find_their_clubs)
{
    game_state().today = DATE::DATE_from_dmy(1, 7, 2001);
    EXPECT_EQ(+add_division("ire_prm", IRISH_PREMIER_DIVISION, 2001)->team_count, 12);
    EXPECT_EQ(+add_division("ire_first", IRISH_FIRST_DIVISION, 2001)->team_count, 10);
    EXPECT_EQ(+add_division("nir_prm", NORTHERN_IRELAND_PREMIER_DIVISION, 2001)->team_count, 10);
    EXPECT_EQ(+add_division("nir_first", NORTHERN_IRELAND_FIRST_DIVISION, 2001)->team_count, 10);
    // The date moves to 1 February 2002 before the leagues of the 2002 season are added.
    game_state().today = DATE::DATE_from_dmy(1, 1, 2002);
    EXPECT_EQ(+add_division("jap_j1", JAPANESE_J_LEAGUE_1, 2002)->team_count, 16);
    EXPECT_EQ(+add_division("jap_j2", JAPANESE_J_LEAGUE_2, 2002)->team_count, 12);
    EXPECT_EQ(+add_division("kor_league", SOUTH_KOREA_LEAGUE, 2002)->team_count, 10);
    EXPECT_EQ(+add_division("nor_first", NORWEGIAN_FIRST_DIVISION, 2002)->team_count, 16);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(DEFAULT_WORLD_LEAGUES, a_season_read_daily_in_home_and_away_order_ends_as_its_overall_table_says)
{
    // The Northern Irish season played to its end with both leagues' home and away tables read every day:
    // no read moves a live table, and the season ends with the overall leader as champion.
    game_state().today = DATE::DATE_from_dmy(1, 7, 2001);
    const LEAGUE* leagues_played[2] = {add_division("nir_prm", NORTHERN_IRELAND_PREMIER_DIVISION, 2001),
                                       add_division("nir_first", NORTHERN_IRELAND_FIRST_DIVISION, 2001)};
    const std::vector<std::int32_t> played = {NORTHERN_IRELAND_PREMIER_DIVISION, NORTHERN_IRELAND_FIRST_DIVISION};
    // Returns the club ids in row order as a copy, so a list taken before a table read can be
    // compared with one taken after it.
    const auto live_order = [](const LEAGUE& league) {
        std::vector<std::int32_t> teams;
        for (const LEAGUE_TABLE_ROW& row : league.table.rows) teams.push_back(std::int32_t{row.team});
        return teams;
    };
    const auto start = divisions();
    const COMP_SCREEN_ANSWERS answers;
    std::int32_t leader = -1, champion = -1;
    int home_orders_apart = 0;
    DATE today = game_state().today;
    for (int day = 0; day < 500; ++day, today = today.add_days(1)) {
        run_scripted_day(today, played, table_result);
        for (std::size_t k = 0; k < 2; ++k) {
            const std::vector<std::int32_t> before = live_order(*leagues_played[k]);
            // The last argument picks the table: 1 is home, 2 is away and 0, used further down, is
            // overall.
            const std::vector<COMP_TABLE_LINE> home = answers.get_table_lines(played[k], -1, 1);
            EXPECT_FALSE(answers.get_table_lines(played[k], -1, 2).empty());
            ASSERT_EQ(live_order(*leagues_played[k]), before) << day;
            // Counts each league and day on which the home leader isn't the live leader. Without
            // such a case, the unchanged live order would prove little.
            if (!home.empty() && home.front().team != before.front()) ++home_orders_apart;
        }
        const std::vector<COMP_TABLE_LINE> overall = answers.get_table_lines(played[0], -1, 0);
        // Both values are overwritten daily and read before run_season_ends, so after the break
        // they describe the table on the closing day.
        champion = overall.empty() ? -1 : overall.front().team;
        leader = live_order(*leagues_played[0]).front();
        if (run_season_ends({NORTHERN_IRELAND_PREMIER_DIVISION}) != 0) break;
    }
    EXPECT_GT(home_orders_apart, 0);  // the home tables were read in an order of their own
    EXPECT_NE(champion, -1);
    EXPECT_EQ(leader, champion);
    EXPECT_NE(divisions(), start);  // the season ended: promotions and relegations moved clubs
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(DEFAULT_WORLD_LEAGUES, the_same_season_played_twice_in_one_process_goes_alike_day_by_day)
{
    // The Northern Irish season played to its end, the world rebuilt, and played again: each day's count of
    // matches and its table are the same both times (the second run once read the first run's results back
    // from the fixture files the first had left behind).
    const auto season = [this]() {
        std::vector<std::string> days;
        game_state().today = DATE::DATE_from_dmy(1, 7, 2001);
        const LEAGUE* premier = add_division("nir_prm", NORTHERN_IRELAND_PREMIER_DIVISION, 2001);
        add_division("nir_first", NORTHERN_IRELAND_FIRST_DIVISION, 2001);
        const std::vector<std::int32_t> played = {NORTHERN_IRELAND_PREMIER_DIVISION, NORTHERN_IRELAND_FIRST_DIVISION};
        DATE today = game_state().today;
        for (int day = 0; day < 500; ++day, today = today.add_days(1)) {
            // Each line joins the day's match count to the premier table's club ids in order; a
            // day without matches still records the order, after "0 played:".
            std::string line = std::to_string(run_scripted_day(today, played, table_result)) + " played:";
            for (const LEAGUE_TABLE_ROW& row : premier->table.rows) line += " " + std::to_string(std::int32_t{row.team});
            days.push_back(line);
            if (run_season_ends({NORTHERN_IRELAND_PREMIER_DIVISION}) != 0) break;
        }
        return days;
    };
    const std::vector<std::string> first = season();
    // Called by hand to get a fresh world inside one test. TearDown destroys the first run's
    // leagues and deletes its .tmp files, and SetUp seeds the random numbers with 11 again. Only
    // the strings in first outlive this, so season() must add its leagues anew.
    TearDown();
    SetUp();
    const std::vector<std::string> second = season();
    // More than 200 days rules out two runs that match merely because both stopped early. The
    // sizes must be equal before the loop indexes second by first's length.
    ASSERT_GT(first.size(), 200u);
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t day = 0; day < first.size(); ++day) ASSERT_EQ(second[day], first[day]) << "day " << day;
}

}  // namespace
}  // namespace league_test
