/*
 * Tests how the seeding object shares out South American cup places and how its state is saved and
 * restored. A test prepares the world through club ids, history rows and the year, calls
 * update(0), and then reads the outcome from the club records, where continental_comp_id marks an
 * entered club. The state tests work on bytes and on a file in a temporary folder. The named clubs
 * are global ids, so they must be set after the world is made and before the update.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "code/comp/conmebol_seeding.h"
#include "tests/comp/seeding_world.h"
#include "tests/support/recording_reports.h"

namespace {

using namespace seeding_world;

class CONMEBOL_WORLD : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("ZEV_TEMP", folder.path().c_str(), 1);
        make(2002);
        // Indexes 8 and 9 lie well behind the clubs that fill places by order (0, 1, 2), so an
        // entry for either can only come from the club being named.
        SOCIEDADE_ESPORTIVA_PALMEIRAS = club_of(50, 8);
        CRUZEIRO_ESPORTE_CLUBE = club_of(50, 9);
    }
    void TearDown() override
    {
        database_tables().reset();
        reset_game_state();
        // Clears the named club ids set in SetUp and in single tests, which would otherwise carry
        // over into the next test.
        reset_index_globals();
        ::unsetenv("ZEV_TEMP");
    }
    // Collects the ids of the clubs entered for the cup, for one nation or, with the default -1,
    // for all of them. A set makes the comparison independent of table order.
    static std::set<std::int32_t> entered(std::int32_t nation = -1)
    {
        std::set<std::int32_t> clubs;
        for (const CLUB& club : database_tables().clubs.counted()) {
            const std::int32_t n = club.nation;
            if (club.continental_comp_id == SOUTH_AMERICAN_COPA_LIBERTADORES && (nation < 0 || n == nation))
                clubs.insert(+club.id);
        }
        return clubs;
    }
    test_support::RECORDING_REPORTS reports;
    // As a member it is constructed before SetUp runs, which needs its path.
    test_support::TEMP_FOLDER folder;
};

TEST_F(CONMEBOL_WORLD, the_table_gives_each_nation_its_fixed_places)
{
    CONMEBOL_SEEDING seeding;
    ASSERT_EQ(seeding.entry_count, 11);
    int total = 0;
    for (int i = 0; i < seeding.entry_count; ++i) {
        const CONMEBOL_NATION e = seeding.entries[i];
        // Two nations with 4 places, two with 1 and the other seven with 3 give 8 + 2 + 21 = 31.
        const int expected = e.nation == 50 || e.nation == 51 ? 4 : e.nation == 52 || e.nation == 53 ? 1 : 3;
        EXPECT_EQ(+e.places, expected) << +e.nation;
        total += e.places;
    }
    EXPECT_EQ(total, 31);
    EXPECT_EQ(seeding.champions_cup_winner, -1);
}

TEST_F(CONMEBOL_WORLD, the_holder_and_31_places_make_32_libertadores_clubs)
{
    // The rows are dated 2001, one year before the world's 2002. The last two values are winner
    // and runner-up, with -1 for none.
    add_history({{SOUTH_AMERICAN_COPA_LIBERTADORES, 2001, club_of(51, 0), -1},
                 {BRAZILIAN_NATIONAL_FIRST_DIVISION, 2001, club_of(50, 3), club_of(50, 4)}});
    CONMEBOL_SEEDING seeding;
    seeding.update(0);
    // The holder comes on top of the 31 fixed places and uses none of its nation's four, so nation
    // 51 has five clubs below.
    EXPECT_EQ(entered().size(), 32u);
    const int holder_seed = database_tables().clubs[club_of(51, 0)].continental_place;
    EXPECT_EQ(holder_seed, 1);
    // The Argentine holder stands beside its nation's four.
    EXPECT_EQ(entered(51), (std::set<std::int32_t>{club_of(51, 0), club_of(51, 1), club_of(51, 2), club_of(51, 3), club_of(51, 4)}));
    // 2002: Palmeiras, Cruzeiro, the national champion and runner-up.
    EXPECT_EQ(entered(50), (std::set<std::int32_t>{club_of(50, 8), club_of(50, 9), club_of(50, 3), club_of(50, 4)}));
    EXPECT_EQ(entered(52).size(), 1u);
    EXPECT_EQ(entered(53).size(), 1u);
    EXPECT_EQ(reports.error_count(), 0u);
    // No European club is touched.
    EXPECT_EQ(+database_tables().clubs[0].continental_comp_id, -1);
}

TEST_F(CONMEBOL_WORLD, from_2003_the_cup_winners_qualify_and_a_double_passes_its_place_on)
{
    // Replaces the 2002 world from SetUp, because the rule for the Brazilian places depends on the
    // year.
    make(2003);
    // The cup winner is also the champion: the place goes to the best unplaced Brazilian club.
    add_history({{BRAZILIAN_CUP, 2002, club_of(50, 3), club_of(50, 7)},
                 {BRAZILIAN_NATIONAL_FIRST_DIVISION, 2002, club_of(50, 3), club_of(50, 4)}});
    CONMEBOL_SEEDING seeding;
    // Has to be set before the update, which gives this club one of Brazil's four places.
    seeding.set_champions_cup_winner(&database_tables().clubs[club_of(50, 6)]);
    seeding.update(0);
    // Club 3 is cup winner and champion but fills one place, 6 is the champions' cup winner and 4
    // the runner-up. The place left over goes to club 0.
    EXPECT_EQ(entered(50), (std::set<std::int32_t>{club_of(50, 3), club_of(50, 6), club_of(50, 4), club_of(50, 0)}));
    EXPECT_EQ(reports.error_count(), 1u);  // no holder
    // Without a holder only the 31 fixed places are filled.
    EXPECT_EQ(entered().size(), 31u);
}

TEST_F(CONMEBOL_WORLD, a_named_club_missing_from_the_database_takes_no_place)
{
    // Stands for a named club that was not found. No history is added either, so club 9 is the
    // only Brazilian club with a claim, and 0, 1 and 2 fill the other three places.
    SOCIEDADE_ESPORTIVA_PALMEIRAS = -1;
    // Venezuela has no club: its place is not passed on.
    for (int k = 0; k < clubs_per_nation; ++k) database_tables().clubs[club_of(52, k)].nation = 0;
    CONMEBOL_SEEDING seeding;
    seeding.update(0);
    EXPECT_EQ(entered(50), (std::set<std::int32_t>{club_of(50, 9), club_of(50, 0), club_of(50, 1), club_of(50, 2)}));
    EXPECT_TRUE(entered(52).empty());
    // 31 places less the one of nation 52, and no holder to add.
    EXPECT_EQ(entered().size(), 30u);
}

TEST_F(CONMEBOL_WORLD, the_yearly_update_runs_once_a_year)
{
    CONMEBOL_SEEDING seeding;
    // A non-zero argument does no seeding, and the year stays 0.
    seeding.update(1);
    EXPECT_EQ(seeding.year, 0);
    seeding.update(0);
    const auto first = entered();
    // Clearing one entered club by hand makes a second run visible: if update(0) worked again in
    // the same year, the club would be entered again and the count would not drop by one.
    database_tables().clubs[club_of(54, 0)].continental_comp_id = -1;
    seeding.update(0);
    EXPECT_EQ(entered().size(), first.size() - 1);
}

TEST_F(CONMEBOL_WORLD, mercosur_clubs_are_the_twenty_named_ones)
{
    // Membership goes by the ids held in the named globals, so any club can play the part. The
    // fixture has already set Palmeiras; club 1 of the same nation is not named and gets 0.
    RIVER_PLATE = club_of(51, 0);
    GREMIO_FOOT_BALL_PORTO_ALEGRE = club_of(50, 11);
    EXPECT_EQ(CONMEBOL_SEEDING::is_mercosur_club(&database_tables().clubs[club_of(51, 0)]), 1);
    EXPECT_EQ(CONMEBOL_SEEDING::is_mercosur_club(&database_tables().clubs[club_of(50, 11)]), 1);
    EXPECT_EQ(CONMEBOL_SEEDING::is_mercosur_club(&database_tables().clubs[club_of(50, 8)]), 1);  // Palmeiras
    EXPECT_EQ(CONMEBOL_SEEDING::is_mercosur_club(&database_tables().clubs[club_of(50, 1)]), 0);
    EXPECT_EQ(CONMEBOL_SEEDING::is_mercosur_club(nullptr), 0);
}

TEST_F(CONMEBOL_WORLD, the_state_file_round_trips_in_both_versions)
{
    CONMEBOL_SEEDING seeding;
    // Two entries instead of 11 keep the expected bytes short: 1 for the count, 10 per entry, 2
    // for the year and 4 for the winner, 27 in all. Numbers are stored low byte first, so 2002
    // (0x07D2) becomes D2 07.
    seeding.entry_count = 2;
    seeding.entries[0] = CONMEBOL_NATION{50, 0, 4, 0};
    seeding.entries[1] = CONMEBOL_NATION{53, 0, 1, 0x5A};
    seeding.year = 2002;
    seeding.champions_cup_winner = 0x0102;
    const std::vector<std::uint8_t> expected = {
        2,                                             // n
        50, 0, 0, 0, 50, 0, 0, 0, 4, 0,                // Brazil
        53, 0, 0, 0, 53, 0, 0, 0, 1, 0x5A,             // Mexico, with whatever its spare byte holds
        0xD2, 0x07,                                    // 2002
        0x02, 0x01, 0, 0,                              // the champions' cup winner
    };
    EXPECT_EQ(seeding.to_bytes(), expected);
    ASSERT_EQ(seeding.save_to_disk(), 1);
    // Reads back the file just saved. Comparing bytes also covers the spare byte 0x5A, which must
    // survive the trip.
    CONMEBOL_SEEDING read(254023);
    EXPECT_EQ(read.to_bytes(), expected);

    // An older game ends after the year and has no winner.
    const std::vector<std::uint8_t> old(expected.begin(), expected.end() - 4);
    CONMEBOL_SEEDING from_old;
    ASSERT_EQ(from_old.from_bytes(old, -253967), 1);
    EXPECT_EQ(from_old.champions_cup_winner, -1);
    EXPECT_EQ(from_old.year, 2002);
    // The length must match the version exactly; surplus bytes are refused, not ignored. This is
    // the only report the test expects.
    EXPECT_EQ(from_old.from_bytes(expected, -253967), 0);  // four bytes too many for that version
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(CONMEBOL_WORLD, a_damaged_state_file_is_refused)
{
    CONMEBOL_SEEDING seeding;
    const std::vector<std::uint8_t> good = seeding.to_bytes();
    // Nothing at all, and a state that is one byte short.
    std::vector<std::vector<std::uint8_t>> cases = {{}, {good.begin(), good.end() - 1}};
    std::vector<std::uint8_t> many = good;
    // The first byte is the entry count, and 12 is one more than the 11 entries of the full table.
    many[0] = 12;
    cases.push_back(many);
    std::vector<std::uint8_t> nation = good;
    nation[1] = 200;  // beyond the nation table
    cases.push_back(nation);
    std::vector<std::uint8_t> winner = good;
    winner[winner.size() - 3] = 0x7F;  // a club beyond the table
    cases.push_back(winner);
    for (const auto& bytes : cases) {
        CONMEBOL_SEEDING target;
        // Cleared after the target is built, so that only the report of the from_bytes call below
        // is counted.
        reports.clear();
        // A marker value: a refused state must leave the year as it was, even when the damage lies
        // behind the year in the bytes.
        target.year = 1999;
        EXPECT_EQ(target.from_bytes(bytes, 0), 0);
        EXPECT_EQ(target.year, 1999);
        EXPECT_EQ(reports.error_count(), 1u);
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before the next object is constructed.
        std::ofstream(folder.file("conmebol_seeding.tmp"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Constructed with the damaged file in place, the object has to come up with the 11
        // standard entries and year 0.
        CONMEBOL_SEEDING fresh;
        EXPECT_EQ(fresh.entry_count, 11);
        EXPECT_EQ(fresh.year, 0);
    }
}

}  // namespace
