// The continental club cups in a new game of the default world with one nation of their region played, as the
// set-up builds them: every fixture gets a scripted result, the day ends with the daily updates and the season ends. The
// Copa Libertadores of the game's first year stands in the world's history already: the days the set-up plays
// before the start close it once, unplayed; the roll-over starts the next edition, which enters the seeding's
// 32 clubs on its entry evening and plays them down to one winner. The Oceania Club Championship and the
// Merconorte Cup play their first editions, which the history does not hold.
#include <map>
#include <set>
#include <vector>

#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/cup.h"
#include "code/comp/conmebol_seeding.h"
#include "code/comp/cups/group_cup.h"
#include "code/comp/eurocomp/asian_zone_cup.h"
#include "code/comp/key_nation.h"
#include "code/comp/league.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/place_records.h"
#include "tests/comp/scripted_days.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

class CONTINENTAL_SEASONS : public ENGLAND_GAME {
protected:
    // A new game with one nation played, in the foreground. The nation is one of the names the database load
    // sets, so it is read (through the reference) only after the load.
    void start_game_of(const std::int32_t& played)
    {
        ASSERT_EQ(load_database_from_folder(TACTIVO_GAME_DATA), 1) << get_debug_text();
        GAME_SESSION& session = game_session();
        session.leagues_selected = session.foreground_leagues_selected = 1;
        for (NATION& nation : database_tables().nations.counted()) nation.selection_flags = nation.id == played ? 2 + 4 : 0;
        session.default_nation = played;
        game_state().today = database_start_date();
        seed_random_numbers(4321);
        ASSERT_EQ(initialise_game_data(), 1) << get_debug_text();
        reports.clear();
    }
    void start_argentine_game() { start_game_of(ARGENTINA); }

    static std::vector<CLUB_COMP_HISTORY> history_rows(std::int32_t comp)
    {
        std::vector<CLUB_COMP_HISTORY> out;
        for (const CLUB_COMP_HISTORY& row : database_tables().comp_history.counted())
            if (row.comp == comp) out.push_back(row);
        return out;
    }

    // The days played until the group cup's final writes its history row (or `last`): the clubs of its groups
    // as drawn, the season they were drawn for and the competition's history rows before.
    struct GROUP_CUP_PLAY {
        std::set<std::int32_t> entered;
        std::int16_t played_year = -1;
        std::size_t rows_before = 0;
    };
    static GROUP_CUP_PLAY play_to_final(GROUP_CUP& cup, std::int32_t comp, int groups, DATE last)
    {
        std::vector<std::int32_t> all;
        for (int i = 0; i < key_nation_total; ++i)
            for (const auto& c : get_key_nation(i).comps)
                if (c) all.push_back(c->id());
        GROUP_CUP_PLAY play;
        play.rows_before = history_rows(comp).size();
        for (DATE today = game_state().today; today <= last && history_rows(comp).size() == play.rows_before;
             today = today.add_days(1)) {
            league_test::run_scripted_day(today, all, league_test::table_result);
            process_season_ends(today);
            if (play.entered.empty() && cup.season_built && !cup.table.empty()) {
                play.played_year = cup.season_year;
                for (int g = 0; g < groups; ++g)
                    for (int r = 0; r < 4; ++r) play.entered.insert(cup.group_club(g, r));
            }
        }
        return play;
    }
};

TEST_F(CONTINENTAL_SEASONS, the_libertadores_closes_the_missed_year_once_then_plays_the_seedings_32_and_the_mercosur_its_20_to_one_winner)
{
    start_argentine_game();
    auto* cup = dynamic_cast<GROUP_CUP*>(get_comp_object(SOUTH_AMERICAN_COPA_LIBERTADORES));
    ASSERT_NE(cup, nullptr);
    auto* mercosur = dynamic_cast<GROUP_CUP*>(get_comp_object(SOUTH_AMERICAN_COPA_MERCOSUR));
    ASSERT_NE(mercosur, nullptr);
    std::vector<std::int32_t> all;
    for (int i = 0; i < key_nation_total; ++i)
        for (const auto& comp : get_key_nation(i).comps)
            if (comp) all.push_back(comp->id());

    DATE today = game_state().today;
    const std::int16_t first_year = cup->season_year;
    ASSERT_GT(today, DATE::DATE_from_dmy(1, 3, static_cast<std::uint16_t>(first_year)));
    std::set<std::int32_t> entered, mercosur_entered;
    for (; today <= DATE::DATE_from_dmy(10, 11, static_cast<std::uint16_t>(first_year + 1)); today = today.add_days(1)) {
        league_test::run_scripted_day(today, all, league_test::table_result);
        process_season_ends(today);
        // Complete and unplayed from the start, so that the roll-over starts the next edition.
        if (cup->season_year == first_year) {
            ASSERT_TRUE(cup->is_completed(1, 1)) << today.get_day_of_month() << "." << today.get_month();
            ASSERT_TRUE(cup->table.empty());
        }
        if (entered.empty() && cup->season_built && cup->season_year == first_year + 1) {
            EXPECT_EQ(today, DATE::DATE_from_dmy(15, 0, static_cast<std::uint16_t>(first_year + 1)));
            for (int g = 0; g < 8; ++g)
                for (int r = 0; r < 4; ++r) entered.insert(cup->group_club(g, r));
        }
        if (mercosur_entered.empty() && mercosur->season_built && mercosur->season_year == first_year + 1) {
            EXPECT_EQ(today, DATE::DATE_from_dmy(15, 5, static_cast<std::uint16_t>(first_year + 1)));
            for (int g = 0; g < 5; ++g)
                for (int r = 0; r < 4; ++r) mercosur_entered.insert(mercosur->group_club(g, r));
        }
    }
    // The Copa Mercosur: the seeding's twenty named clubs, down to one winner early in December.
    ASSERT_EQ(mercosur_entered.size(), 20u);
    for (std::int32_t id : mercosur_entered) EXPECT_TRUE(CONMEBOL_SEEDING::is_mercosur_club(database_tables().clubs.get(id)));
    EXPECT_TRUE(mercosur->is_completed(1, 1));
    int mercosur_rows = 0;
    for (const CLUB_COMP_HISTORY& row : database_tables().comp_history.counted())
        if (row.comp == SOUTH_AMERICAN_COPA_MERCOSUR && row.year == first_year + 1) {
            ++mercosur_rows;
            EXPECT_TRUE(mercosur_entered.count(+row.winners));
            EXPECT_TRUE(mercosur_entered.count(+row.runners_up));
        }
    EXPECT_EQ(mercosur_rows, 1);
    EXPECT_EQ(cup->season_year, first_year + 1);
    // Thirty-two clubs of the region: four or more each from Brazil and Argentina (the holder besides).
    ASSERT_EQ(entered.size(), 32u);
    std::map<std::int32_t, int> by_nation;
    for (std::int32_t id : entered) {
        ASSERT_GE(id, 0);
        const CLUB* club = database_tables().clubs.get(id);
        const NATION* nation = database_tables().nations.get(club->nation);
        ASSERT_NE(nation, nullptr);
        EXPECT_TRUE(nation->id == MEXICO || nation->continent == SOUTH_AMERICA) << club->name;
        ++by_nation[+club->nation];
    }
    EXPECT_GE(by_nation[BRAZIL], 4);
    EXPECT_GE(by_nation[ARGENTINA], 4);
    EXPECT_TRUE(cup->is_completed(1, 1));
    // One history row each edition (the world's for the first): winner and runner-up, this season's among the
    // clubs entered.
    int rows[2] = {0, 0};
    for (const CLUB_COMP_HISTORY& row : database_tables().comp_history.counted()) {
        if (row.comp != SOUTH_AMERICAN_COPA_LIBERTADORES || row.year < first_year || row.year > first_year + 1) continue;
        ++rows[row.year - first_year];
        EXPECT_GE(+row.winners, 0);
        EXPECT_NE(+row.winners, +row.runners_up);
        if (row.year == first_year + 1) {
            EXPECT_TRUE(entered.count(+row.winners));
            EXPECT_TRUE(entered.count(+row.runners_up));
        }
    }
    EXPECT_EQ(rows[0], 1);
    EXPECT_EQ(rows[1], 1);
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

// The Oceania Club Championship in a new game with Australia played: the first edition past the world's
// history (the world holds none) draws eight Oceanian clubs, one of them Australian and one from New Zealand,
// and plays them to one winner; the history row carries the year of the January final.
TEST_F(CONTINENTAL_SEASONS, the_oceania_club_championship_draws_eight_oceanian_clubs_and_plays_them_to_one_winner)
{
    start_game_of(AUSTRALIA);
    if (HasFatalFailure()) return;
    auto* cup = dynamic_cast<GROUP_CUP*>(get_comp_object(OCEANIA_CLUB_CHAMPIONSHIP));
    ASSERT_NE(cup, nullptr);
    const GROUP_CUP_PLAY play = play_to_final(*cup, OCEANIA_CLUB_CHAMPIONSHIP, 2,
                                              DATE::DATE_from_dmy(1, 2, static_cast<std::uint16_t>(game_state().today.year + 3)));
    const std::set<std::int32_t>& entered = play.entered;
    const std::int16_t played_year = play.played_year;
    const std::size_t rows_before = play.rows_before;
    ASSERT_EQ(entered.size(), 8u) << get_debug_text();
    std::map<std::int32_t, int> by_nation;
    for (std::int32_t id : entered) {
        ASSERT_GE(id, 0);
        const CLUB* club = database_tables().clubs.get(id);
        const NATION* nation = database_tables().nations.get(club->nation);
        ASSERT_NE(nation, nullptr);
        EXPECT_EQ(+nation->continent, OCEANIA) << club->name;
        ++by_nation[+club->nation];
    }
    EXPECT_EQ(by_nation[AUSTRALIA], 1);
    EXPECT_EQ(by_nation[NEW_ZEALAND], 1);
    const std::vector<CLUB_COMP_HISTORY> rows = history_rows(OCEANIA_CLUB_CHAMPIONSHIP);
    ASSERT_EQ(rows.size(), rows_before + 1);
    // The row carries the year of the final, January after the draw.
    EXPECT_EQ(+rows.back().year, played_year + 1);
    EXPECT_TRUE(entered.count(+rows.back().winners));
    EXPECT_TRUE(entered.count(+rows.back().runners_up));
    EXPECT_NE(+rows.back().winners, +rows.back().runners_up);
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

// The Merconorte Cup in a new game with the United States played: the first edition past the world's history
// draws sixteen clubs of its five nations and plays them to one winner, whose history row the final writes;
// the CONCACAF Champions Cup of the autumn before it plays its eight clubs to one winner.
TEST_F(CONTINENTAL_SEASONS, the_merconorte_cup_draws_sixteen_clubs_of_its_five_nations_and_plays_them_to_one_winner)
{
    start_game_of(UNITED_STATES);
    if (HasFatalFailure()) return;
    auto* cup = dynamic_cast<GROUP_CUP*>(get_comp_object(CONCACAF_MERCONORTE_CUP));
    ASSERT_NE(cup, nullptr);
    auto* champions_cup = dynamic_cast<CUP*>(get_comp_object(CONCACAF_CHAMPIONS_CUP));
    ASSERT_NE(champions_cup, nullptr);
    std::set<std::int32_t> champions_cup_clubs;
    for (const CUP_ENTRANT& e : champions_cup->entrants) champions_cup_clubs.insert(+e.team);
    const GROUP_CUP_PLAY play = play_to_final(*cup, CONCACAF_MERCONORTE_CUP, 4,
                                              DATE::DATE_from_dmy(31, 11, static_cast<std::uint16_t>(game_state().today.year + 2)));
    const std::set<std::int32_t>& entered = play.entered;
    const std::int16_t played_year = play.played_year;
    const std::size_t rows_before = play.rows_before;
    ASSERT_EQ(entered.size(), 16u) << get_debug_text();
    std::map<std::int32_t, int> by_nation;
    for (std::int32_t id : entered) {
        ASSERT_GE(id, 0);
        ++by_nation[+database_tables().clubs.get(id)->nation];
    }
    EXPECT_EQ(by_nation, (std::map<std::int32_t, int>{{MEXICO, 4}, {COLOMBIA, 5}, {PERU, 3}, {BOLIVIA, 2}, {UNITED_STATES, 2}}));
    // The CONCACAF Champions Cup of the autumn: eight clubs, its final's row among them.
    EXPECT_EQ(champions_cup_clubs.size(), 8u);
    EXPECT_EQ(champions_cup_clubs.count(-1), 0u);
    int champions_cup_rows = 0;
    for (const CLUB_COMP_HISTORY& row : database_tables().comp_history.counted())
        if (row.comp == CONCACAF_CHAMPIONS_CUP && row.year == played_year) {
            ++champions_cup_rows;
            EXPECT_TRUE(champions_cup_clubs.count(+row.winners));
            EXPECT_TRUE(champions_cup_clubs.count(+row.runners_up));
        }
    EXPECT_EQ(champions_cup_rows, 1);
    const std::vector<CLUB_COMP_HISTORY> rows = history_rows(CONCACAF_MERCONORTE_CUP);
    ASSERT_EQ(rows.size(), rows_before + 1);
    EXPECT_EQ(+rows.back().year, played_year);
    EXPECT_TRUE(entered.count(+rows.back().winners));
    EXPECT_TRUE(entered.count(+rows.back().runners_up));
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

// Asia's two club cups in a new game with Japan played: each zone's clubs, one a nation, play down to the
// final four of May; both cups write one history row, and no club plays in both. The world club
// championship of the game's first year is past.
TEST_F(CONTINENTAL_SEASONS, the_asian_club_cups_play_their_zones_and_final_fours_to_one_winner_each)
{
    start_game_of(JAPAN);
    if (HasFatalFailure()) return;
    // The game begins in the weeks before Japan's season, after the world championship's entry day.
    game_state().game_start_date = DATE::DATE_from_dmy(1, 2, 2001);
    auto* championship = dynamic_cast<eurocomp::ASIAN_ZONE_CUP*>(get_comp_object(ASIAN_CHAMPIONS_CUP));
    auto* cup_winners = dynamic_cast<eurocomp::ASIAN_ZONE_CUP*>(get_comp_object(ASIAN_CUP_WINNERS_CUP));
    ASSERT_NE(championship, nullptr);
    ASSERT_NE(cup_winners, nullptr);
    const std::int16_t year = championship->season_year;
    EXPECT_EQ(cup_winners->season_year, year);
    std::set<std::int32_t> both;
    for (auto* cup : {championship, cup_winners}) {
        std::set<std::int32_t> nations;
        int clubs = 0;
        for (int zone = eurocomp::asian_east; zone <= eurocomp::asian_west; ++zone)
            for (const CUP_ENTRANT& e : cup->zone_cup(zone)->entrants) {
                if (e.team < 0) continue;
                ++clubs;
                nations.insert(+database_tables().clubs.get(e.team)->nation);
                EXPECT_TRUE(both.insert(+e.team).second) << +e.team;
                EXPECT_EQ(eurocomp::asian_zone_of(database_tables().clubs.get(e.team)->nation), zone);
            }
        EXPECT_GE(clubs, static_cast<int>(nations.size()));
        EXPECT_LE(clubs, static_cast<int>(nations.size()) + 2);
    }
    std::vector<std::int32_t> all;
    for (int i = 0; i < key_nation_total; ++i)
        for (const auto& c : get_key_nation(i).comps)
            if (c) all.push_back(c->id());
    const std::size_t rows_before = history_rows(ASIAN_CHAMPIONS_CUP).size();
    const std::size_t winners_rows_before = history_rows(ASIAN_CUP_WINNERS_CUP).size();
    for (DATE today = game_state().today; today <= DATE::DATE_from_dmy(25, 6, static_cast<std::uint16_t>(year + 1));
         today = today.add_days(1)) {
        league_test::run_scripted_day(today, all, league_test::table_result);
        process_season_ends(today);
    }
    for (const auto& [comp, before] : {std::pair{ASIAN_CHAMPIONS_CUP, rows_before}, std::pair{ASIAN_CUP_WINNERS_CUP, winners_rows_before}}) {
        const std::vector<CLUB_COMP_HISTORY> rows = history_rows(comp);
        ASSERT_EQ(rows.size(), before + 1) << comp;
        EXPECT_TRUE(both.count(+rows.back().winners));
        EXPECT_TRUE(both.count(+rows.back().runners_up));
    }
    // The new season began on 21 July with new zones.
    EXPECT_EQ(championship->season_year, year + 1);
    // The world club championship of 2001, chosen in February before the game began, closed unplayed; 2003's
    // waits for its entry day.
    auto* world = dynamic_cast<GROUP_CUP*>(get_comp_object(FIFA_CLUB_WORLD_CHAMPIONSHIP));
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->season_year, 2003);
    EXPECT_FALSE(world->season_built);
    for (const CLUB_COMP_HISTORY& row : history_rows(FIFA_CLUB_WORLD_CHAMPIONSHIP)) EXPECT_NE(+row.year, 2001);
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

}  // namespace
