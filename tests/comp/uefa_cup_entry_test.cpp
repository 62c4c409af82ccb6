// The UEFA Cup's yearly entry: the two categories of places by coefficient position, the holder, the three
// drawn extra places, and the domestic cups of the played nations (winner, runner-up, the Spanish and Belgian
// rules, and the beaten semi-finalists entered as pairs).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "base/random.h"
#include "code/comp/key_nation.h"
#include "code/comp/uefa_seeding.h"
#include "tests/comp/seeding_world.h"
#include "tests/support/recording_reports.h"

namespace {

using namespace seeding_world;

class UEFA_CUP_ENTRY : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("ZEV_TEMP", folder.path().c_str(), 1);
        ::setenv("ZEV_DATA", folder.path().c_str(), 1);
        seed_random_numbers(5);
        make(2002);  // the coefficient order is the nation order: nation r stands at position r
    }
    void TearDown() override
    {
        reset_key_nations();
        database_tables().reset();
        reset_game_state();
        reset_index_globals();
        ::unsetenv("ZEV_TEMP");
        ::unsetenv("ZEV_DATA");
    }
    // Plays the nation and gives it the next spare cup as its main domestic cup.
    std::int32_t play_with_cup(std::int32_t nation)
    {
        const std::int32_t cup = first_spare_cup + cups_given;
        database_tables().comps[cup].nation = nation;
        database_tables().nations[nation].selection_flags = 1;
        KEY_NATION& entry = get_key_nation(first_nation_entry + cups_given);
        entry.nation = &database_tables().nations[nation];
        entry.main_cup = &database_tables().comps[cup];
        ++cups_given;
        return cup;
    }
    static int uefa_level(std::int32_t club)
    {
        const CLUB& record = database_tables().clubs[club];
        const std::int32_t comp = record.continental_comp_id;
        return comp == UEFA_CUP ? record.continental_place : 0;
    }
    // UEFA Cup clubs of each nation by level.
    static std::map<std::int32_t, std::map<int, int>> uefa_levels()
    {
        std::map<std::int32_t, std::map<int, int>> levels;
        for (const CLUB& club : database_tables().clubs.counted())
            if (club.continental_comp_id == UEFA_CUP) ++levels[+club.nation][club.continental_place];
        return levels;
    }
    int cups_given = 0;
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
};

TEST_F(UEFA_CUP_ENTRY, categories_follow_the_coefficient_position_with_the_holder_and_three_drawn_places)
{
    // The holder stands outside the Champions League places of its nation (position 10: one first-category
    // place, which the holder takes).
    add_history({{UEFA_CUP, 2001, club_of(10, 5), -1}});
    UEFA_SEEDING seeding;
    seeding.update(0);
    EXPECT_EQ(uefa_level(club_of(10, 5)), 1);
    struct ROW {
        int first, last, first_category, second_category;
    };
    const ROW rows[] = {{0, 5, 3, 0},   {6, 7, 4, 0},   {8, 14, 1, 1},  {15, 16, 1, 2},
                        {17, 20, 0, 3}, {21, 47, 0, 2}, {48, 49, 0, 1}};
    const auto levels = uefa_levels();
    int drawn = 0, total = 0;
    for (const ROW& row : rows)
        for (int r = row.first; r <= row.last; ++r) {
            const std::int32_t nation = seeding.entries[r].nation;
            ASSERT_EQ(nation, r);
            const auto found = levels.find(nation);
            const std::map<int, int> none;
            const std::map<int, int>& of = found == levels.end() ? none : found->second;
            const auto count = [&](int level) { return of.count(level) ? of.at(level) : 0; };
            EXPECT_EQ(count(1), row.first_category) << r;  // nation 10: the holder in place of its own
            const int extra = count(2) - row.second_category;
            EXPECT_TRUE(extra == 0 || extra == 1) << r << " " << count(2);
            drawn += extra;
            EXPECT_EQ(of.size(), static_cast<std::size_t>(count(1) > 0) + (count(2) > 0)) << r;
            total += count(1) + count(2);
        }
    EXPECT_EQ(drawn, 3);
    EXPECT_EQ(total, 117);
    EXPECT_LE(total, 118);
}

TEST_F(UEFA_CUP_ENTRY, a_holder_of_a_nation_without_first_category_places_takes_none_from_it)
{
    // Position 30 has two second-category places and no first: the holder does not cost it one of them.
    add_history({{UEFA_CUP, 2001, club_of(30, 7), -1}});
    UEFA_SEEDING seeding;
    seeding.update(0);
    EXPECT_EQ(uefa_level(club_of(30, 7)), 1);
    const auto of = uefa_levels().at(30);
    EXPECT_EQ(of.at(1), 1);
    EXPECT_GE(of.at(2), 2);
}

// Each played nation's cup: its winner, runner-up and beaten semi-finalists, and the clubs expected where.
// Positions 5 (Spain), 9 (Belgium), 10-14 and 16 send their first two clubs to the Champions League (16 its
// first), so a cup won by them passes its place on.
TEST_F(UEFA_CUP_ENTRY, the_domestic_cups_decide_the_first_place_and_beaten_semi_finalists_come_in_pairs)
{
    struct CUP {
        std::int32_t nation, winner, runner_up, semi_first, semi_second;
    };
    const CUP cups[] = {
        {10, club_of(10, 0), club_of(10, 1), club_of(10, 6), club_of(10, 7)},  // the season's first pair
        {11, club_of(11, 0), club_of(11, 1), club_of(11, 6), club_of(11, 7)},  // the second pair
        {12, club_of(12, 0), club_of(12, 1), club_of(12, 0), club_of(12, 8)},  // first placed: the second alone
        {13, club_of(13, 0), club_of(13, 1), club_of(13, 0), club_of(13, 1)},  // both placed: the best free club
        {14, club_of(14, 0), club_of(14, 1), club_of(14, 6), -1},              // one semi-finalist: no club
        {SPAIN, club_of(5, 0), club_of(5, 1), club_of(5, 10), club_of(5, 11)},  // the best free club, no pair
        {BELGIUM, club_of(9, 0), club_of(9, 5), -1, -1},                         // never the runner-up
        {15, club_of(15, 4), club_of(15, 5), -1, -1},                            // the winner
        {16, club_of(16, 0), club_of(16, 6), -1, -1},                            // the runner-up
    };
    std::vector<std::array<std::int32_t, 4>> history;
    UEFA_SEEDING seeding;
    for (const CUP& c : cups) {
        const std::int32_t cup = play_with_cup(c.nation);
        history.push_back({cup, 2001, c.winner, c.runner_up});
        if (c.semi_first != -1) seeding.record_cup_semi_finalists(cup, c.semi_first, c.semi_second);
    }
    test_support::allocate_with_ids(database_tables().comp_history, static_cast<std::int32_t>(history.size()));
    for (std::size_t i = 0; i < history.size(); ++i) {
        CLUB_COMP_HISTORY& h = database_tables().comp_history[static_cast<std::int32_t>(i)];
        h.comp = history[i][0];
        h.year = static_cast<std::int16_t>(history[i][1]);
        h.winners = history[i][2];
        h.runners_up = history[i][3];
        h.third_place = h.hosts = -1;
    }
    seeding.update(0);
    const auto levels = uefa_levels();

    EXPECT_EQ(uefa_level(club_of(10, 6)), 23);
    EXPECT_EQ(uefa_level(club_of(10, 7)), 23);
    EXPECT_EQ(uefa_level(club_of(11, 6)), 33);
    EXPECT_EQ(uefa_level(club_of(11, 7)), 33);
    // Nation 10's second-category place still goes to its best free club.
    EXPECT_EQ(uefa_level(club_of(10, 2)), 2);
    EXPECT_EQ(levels.at(10).count(1), 0u);

    EXPECT_EQ(uefa_level(club_of(12, 8)), 2);
    EXPECT_EQ(levels.at(12).count(1), 0u);
    // Both semi-finalists already placed: the pair's place goes to the next free club, at level 2.
    EXPECT_EQ(levels.at(13).count(1), 0u);
    EXPECT_EQ(uefa_level(club_of(13, 2)), 2);
    EXPECT_EQ(uefa_level(club_of(13, 3)), 2);
    // A single semi-finalist leaves the first place empty.
    EXPECT_EQ(levels.at(14).count(1), 0u);
    EXPECT_EQ(uefa_level(club_of(14, 6)), 0);

    EXPECT_EQ(uefa_level(club_of(5, 3)), 1);
    EXPECT_EQ(uefa_level(club_of(5, 10)), 0);
    EXPECT_EQ(uefa_level(club_of(5, 11)), 0);
    EXPECT_EQ(uefa_level(club_of(9, 2)), 1);
    EXPECT_EQ(uefa_level(club_of(9, 5)), 0);
    EXPECT_EQ(uefa_level(club_of(15, 4)), 1);
    EXPECT_EQ(uefa_level(club_of(16, 6)), 1);

    // No other level; a pair counts as one place.
    int pair_clubs = 0, total = 0;
    for (const auto& [nation, of] : levels)
        for (const auto& [level, count] : of) {
            EXPECT_TRUE(level == 1 || level == 2 || level == 23 || level == 33) << nation << " " << level;
            if (level >= 10) pair_clubs += count;
            total += count;
        }
    EXPECT_EQ(pair_clubs, 4);
    EXPECT_LE(total - pair_clubs / 2, 118);
}

}  // namespace
