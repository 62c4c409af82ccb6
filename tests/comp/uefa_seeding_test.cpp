/*
 * Tests the yearly UEFA seeding on a small built world in which nation n starts at position n of
 * the coefficient table. A test changes nations, clubs or cup history, builds a UEFA_SEEDING,
 * calls update and reads the result from the table entries and from the competition and level
 * written into the club records. The order matters: the constructor takes the nations from the
 * database, or the saved state from the ZEV_TEMP folder, so changes to which nations belong to
 * Europe come before it. The later tests cover the state file, its refusal when damaged, and
 * euro.cfg.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <map>

#include "base/random.h"
#include "code/comp/euro_config.h"
#include "code/comp/uefa_seeding.h"
#include "code/database/national_sides.h"
#include "tests/comp/seeding_world.h"
#include "tests/support/recording_reports.h"

namespace {

using namespace seeding_world;

// The world lives in global tables, so it is built anew before a test and reset after it. The
// temporary folder belongs to the fixture object, so a state file saved by one test is not found
// by the next.
class UEFA_SEEDING_WORLD : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("ZEV_TEMP", folder.path().c_str(), 1);
        ::setenv("ZEV_DATA", folder.path().c_str(), 1);
        // A fixed seed makes the draws for extra places repeat from run to run.
        seed_random_numbers(11);
        // 2002 is a later season, with the shift of the history and the drawn places. Tests of the
        // first season's special rules call make(2001) again.
        make(2002);
    }
    void TearDown() override
    {
        database_tables().reset();
        reset_game_state();
        reset_index_globals();
        ::unsetenv("ZEV_TEMP");
        ::unsetenv("ZEV_DATA");
    }
    // Clubs entered per competition and level.
    static std::map<std::pair<std::int32_t, int>, int> entrants()
    {
        std::map<std::pair<std::int32_t, int>, int> count;
        for (const CLUB& club : database_tables().clubs.counted()) {
            const std::int32_t comp = club.continental_comp_id;
            if (comp != -1) ++count[{comp, club.continental_place}];
        }
        return count;
    }
    // Each club's competition and level.
    static std::vector<std::pair<std::int32_t, int>> placements()
    {
        // Kept in club table order, so two snapshots can be compared directly to see whether any
        // club moved.
        std::vector<std::pair<std::int32_t, int>> all;
        for (const CLUB& club : database_tables().clubs.counted()) all.emplace_back(+club.continental_comp_id, +club.continental_place);
        return all;
    }
    // Adds up the levels of one competition; a competition nobody entered gives 0.
    static int entered(std::int32_t comp)
    {
        int n = 0;
        for (const auto& [key, count] : entrants())
            if (key.first == comp) n += count;
        return n;
    }
    // Binary mode keeps line ends as they are given, which the mixed line ends in the euro.cfg
    // test depend on. The stream is closed by the time the caller has the path.
    std::string write_file(const std::string& name, const std::string& text) const
    {
        std::ofstream out(folder.file(name), std::ios::binary);
        out << text;
        return folder.file(name);
    }
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
};

TEST_F(UEFA_SEEDING_WORLD, the_table_holds_the_european_nations_in_coefficient_order_after_the_update)
{
    UEFA_SEEDING seeding;
    ASSERT_EQ(seeding.entry_count, 50);
    // Year 0 marks a fresh table that has not had a yearly update.
    EXPECT_EQ(seeding.year, 0);
    // Reverse the database's averages so the update must reorder the table.
    for (std::int32_t n = 0; n < european_nations; ++n)
        for (int k = 0; k < 6; ++k) database_tables().nations[n].coefficient_history[k] = static_cast<double>(n);
    // Place 5 is the newest season and is not counted until a shift moves it to place 4.
    database_tables().nations[7].coefficient_history[5] = 1000.0;
    seeding.update(0);
    EXPECT_EQ(seeding.year, 2002);
    // 2002 shifts the history: last season's average moves into the counted places, the new season's 0.0
    // (no club entered) into the newest.
    const std::int32_t first = seeding.entries[0].nation, second = seeding.entries[1].nation;
    EXPECT_EQ(first, 7);
    // The shift drops one 7, leaving 7, 7, 7, 7, 1000 in the five counted places, a sum of 1028.
    // That beats nation 49, whose five places of 49 give 245.
    EXPECT_FLOAT_EQ(seeding.entries[0].coefficient, 7.0f * 4 + 1000.0f);
    EXPECT_EQ(second, 49);
    EXPECT_FLOAT_EQ(seeding.entries[1].coefficient, 49.0f * 5);
    EXPECT_EQ(+database_tables().nations[7].coefficient_history[5], 0.0);
    // Each senior side keeps its nation's position.
    const int seed = get_national_team(&database_tables().nations[49])->continental_place;
    // Nation 49 stands second and positions count from 0, so its side holds 1. add_nation_points
    // relies on this number to find the nation's entry.
    EXPECT_EQ(seed, 1);
}

TEST_F(UEFA_SEEDING_WORLD, the_first_season_sums_the_five_oldest_averages_without_a_shift)
{
    make(2001);
    for (std::int32_t n = 0; n < european_nations; ++n) {
        // The 500 in the newest place shows up if it is counted by mistake: nation 0 should get 5
        // x 10 = 50, while a shift first would give 4 x 10 + 500 = 540.
        for (int k = 0; k < 6; ++k) database_tables().nations[n].coefficient_history[k] = k == 5 ? 500.0 : 10.0 - n * 0.1;
    }
    UEFA_SEEDING seeding;
    // Forty points from four clubs would give an average of 10, but in 2001 it is not stored and
    // place 5 keeps its 500.
    seeding.entries[3].season_points = 40;
    seeding.entries[3].clubs_entered = 4;
    seeding.update(0);
    EXPECT_NEAR(seeding.entries[0].coefficient, 50.0, 1e-4);
    EXPECT_EQ(+database_tables().nations[3].coefficient_history[5], 500.0);
    for (int i = 0; i < seeding.entry_count; ++i) {
        // The season's points are cleared even though no average was taken from them.
        EXPECT_EQ(+seeding.entries[i].season_points, 0);
    }
}

TEST_F(UEFA_SEEDING_WORLD, later_seasons_move_the_season_average_into_the_newest_place)
{
    UEFA_SEEDING seeding;
    // Before the update entry 3 is nation 3, because the fresh table follows the nation order.
    seeding.entries[3].season_points = 40;
    seeding.entries[3].clubs_entered = 4;
    seeding.entries[4].season_points = -7;  // clubs_entered 0: the season's average is 0.0
    seeding.update(0);
    const NATION& three = database_tables().nations[3];
    // 40 points over 4 clubs make 10.0 in the newest place, and the 97.0 that stood there moves
    // down to place 4.
    EXPECT_EQ(+three.coefficient_history[5], 10.0);
    EXPECT_EQ(+three.coefficient_history[4], 97.0);
    // With no club entered there is nothing to divide by, so the points, here -7, are dropped and
    // the average is 0.0.
    EXPECT_EQ(+database_tables().nations[4].coefficient_history[5], 0.0);
}

TEST_F(UEFA_SEEDING_WORLD, the_yearly_update_runs_once_a_year_however_often_called)
{
    UEFA_SEEDING seeding;
    seeding.update(0);
    const auto first = placements();
    const std::vector<std::uint8_t> bytes = seeding.to_bytes();
    // Turns the order of the clubs' reputations round. A second run in the same year would now
    // pick other clubs, so unchanged placements prove that the repeated calls did nothing.
    for (CLUB& club : database_tables().clubs.counted()) club.reputation = static_cast<std::int16_t>(10000 - club.reputation);
    seeding.update(0);
    seeding.update(0);
    EXPECT_EQ(placements(), first);
    EXPECT_EQ(seeding.to_bytes(), bytes);
    game_state().today = DATE::DATE_from_dmy(1, 6, 2003);
    seeding.update(0);
    EXPECT_EQ(seeding.year, 2003);
    // In the new year the update runs again, and the reversed reputations bring in different
    // clubs.
    EXPECT_NE(placements(), first);
}

TEST_F(UEFA_SEEDING_WORLD, place_counts_follow_the_coefficient_position)
{
    UEFA_SEEDING seeding;
    seeding.update(0);
    struct ROW {
        int first, last, champions_league, uefa_cup;
    };
    // Positions first to last, then the places per nation. The UEFA Cup column adds up to 9 + 9 +
    // 8 + 14 + 18 + 54 + 2 = 114, and the three drawn places make it 117, one below the
    // competition's 118.
    const ROW rows[] = {{0, 2, 4, 3},   {3, 5, 3, 3},   {6, 7, 2, 4},   {8, 14, 2, 2},
                        {15, 20, 1, 3}, {21, 47, 1, 2}, {48, 49, 0, 1}};
    int extra = 0;
    for (const ROW& row : rows)
        for (int r = row.first; r <= row.last; ++r) {
            const NATION_COEFFICIENT e = seeding.entries[r];
            EXPECT_EQ(+e.champions_league_places, row.champions_league) << r;
            // A nation can be drawn at most once, so it has the row's number or one more.
            EXPECT_TRUE(e.uefa_cup_places == row.uefa_cup || e.uefa_cup_places == row.uefa_cup + 1) << r;
            extra += e.uefa_cup_places - row.uefa_cup;
        }
    // Three drawn nations get one more, never Italy (position 4).
    EXPECT_EQ(extra, 3);
    EXPECT_EQ(+seeding.entries[4].uefa_cup_places, 3);
}

TEST_F(UEFA_SEEDING_WORLD, intertoto_places_by_nation_and_year)
{
    for (const int year : {2001, 2002}) {
        // Replaces the world from SetUp, so both years start from the same untouched state.
        make(year);
        UEFA_SEEDING seeding;
        seeding.update(0);
        std::map<std::int32_t, int> places;
        // Keyed by nation, since the rules name nations while the table is in coefficient order.
        // Looking up a nation that is not in the table gives 0.
        for (int r = 0; r < seeding.entry_count; ++r) places[+seeding.entries[r].nation] = seeding.entries[r].intertoto_places;
        const bool first = year == 2001;
        EXPECT_EQ(places[ENGLAND], first ? 2 : 1) << year;  // in 2001 England counts as the first "other" nation
        EXPECT_EQ(places[SCOTLAND], 1);
        EXPECT_EQ(places[FRANCE], first ? 4 : 2);
        EXPECT_EQ(places[GERMANY], first ? 3 : 2);
        EXPECT_EQ(places[ITALY], first ? 1 : 2);
        for (const std::int32_t n : {SPAIN, PORTUGAL, NORWAY, RUSSIA}) EXPECT_EQ(places[n], first ? 0 : 2) << n;
        for (const std::int32_t n : {MOLDOVA, SAN_MARINO, ANDORRA, BOSNIA_HERZEGOVINA, LIECHTENSTEIN}) EXPECT_EQ(places[n], 0);
        // The other nations: 16 twos, then 27 ones, then none.
        int twos = 0, ones = 0;
        for (const auto& [nation, count] : places) {
            if (nation == ENGLAND || nation == SCOTLAND || nation == FRANCE || nation == GERMANY || nation == ITALY) continue;
            twos += count == 2;
            ones += count == 1;
        }
        // Both numbers come from the same 16 twos. In 2001 England holds one of them and is
        // skipped above, which leaves 15; in 2002 France, Germany and Italy hold three, which
        // leaves 13.
        EXPECT_EQ(twos, first ? 15 : 13) << year;
        EXPECT_GT(ones, 0);
    }
}

TEST_F(UEFA_SEEDING_WORLD, the_first_season_gives_the_extra_uefa_places_to_the_three_named_nations)
{
    make(2001);
    UEFA_SEEDING seeding;
    seeding.update(0);
    for (const std::int32_t n : {FINLAND, SLOVAKIA, BELARUS}) {
        // entry_of turns the nation id into its position in the table, which the update may have
        // changed.
        const NATION_COEFFICIENT e = seeding.entries[seeding.entry_of(n)];
        EXPECT_EQ(+e.uefa_cup_places, 3) << n;  // positions 21-47 have 2
    }
    EXPECT_EQ(reports.error_count(), 1u);  // no Champions League holder in this world
}

TEST_F(UEFA_SEEDING_WORLD, the_entry_fills_each_competition_within_its_capacity)
{
    make(2002);
    // The Champions League holder is the sixth club of nation 20, which has one place, so it comes
    // in as the holder and not through its nation.
    add_history({{EUROPEAN_CHAMPIONS_CUP, 2001, club_of(20, 5), club_of(0, 0)}, {UEFA_CUP, 2001, club_of(30, 0), -1}});
    UEFA_SEEDING seeding;
    seeding.update(0);
    const auto count = entrants();
    // The four levels checked below add up to this: 16 + 18 + 19 + 18 = 71.
    EXPECT_EQ(entered(EUROPEAN_CHAMPIONS_CUP), 71);
    EXPECT_EQ((count.at({EUROPEAN_CHAMPIONS_CUP, 1})), 16);  // the holder and 15
    EXPECT_EQ((count.at({EUROPEAN_CHAMPIONS_CUP, 2})), 18);
    EXPECT_EQ((count.at({EUROPEAN_CHAMPIONS_CUP, 3})), 19);
    EXPECT_EQ((count.at({EUROPEAN_CHAMPIONS_CUP, 4})), 18);
    const int seed = database_tables().clubs[club_of(20, 5)].continental_place;
    EXPECT_EQ(seed, 1);
    EXPECT_LE(entered(UEFA_CUP), 118);
    EXPECT_GE(entered(UEFA_CUP), 100);
    const int intertoto = entered(INTER_TOTO_CUP);
    EXPECT_TRUE(intertoto == 60 || intertoto == 61) << intertoto;
    // Every club entered counts for its nation.
    int counted = 0;
    for (int r = 0; r < seeding.entry_count; ++r) counted += seeding.entries[r].clubs_entered;
    // clubs_entered divides the season's points in the next update, so a club missed or counted
    // twice here would change the nation's later average.
    EXPECT_EQ(counted, entered(EUROPEAN_CHAMPIONS_CUP) + entered(UEFA_CUP) + intertoto);
}

TEST_F(UEFA_SEEDING_WORLD, a_holder_that_is_its_nations_first_club_uses_up_that_place)
{
    add_history({{EUROPEAN_CHAMPIONS_CUP, 2001, club_of(0, 0), -1}});
    UEFA_SEEDING seeding;
    seeding.update(0);
    const auto count = entrants();
    EXPECT_EQ((count.at({EUROPEAN_CHAMPIONS_CUP, 1})), 16);  // the holder and 15 of its 15 places
    EXPECT_EQ(entered(EUROPEAN_CHAMPIONS_CUP), 71);
    // Nation 0 sends the holder and its clubs 2-4, not a fifth.
    int of_nation = 0;
    for (int k = 0; k < clubs_per_nation; ++k)
        of_nation += database_tables().clubs[club_of(0, k)].continental_comp_id == EUROPEAN_CHAMPIONS_CUP;
    // Position 0 has four places. The holder takes one, its clubs at indices 1 to 3 take the
    // others, and index 4 is the first to miss out.
    EXPECT_EQ(of_nation, 4);
    EXPECT_NE(+database_tables().clubs[club_of(0, 4)].continental_comp_id, EUROPEAN_CHAMPIONS_CUP);
}

TEST_F(UEFA_SEEDING_WORLD, a_nation_short_of_clubs_sends_what_it_has)
{
    // Nation 0 keeps one club: the others move to nation 60 (America).
    for (int k = 1; k < clubs_per_nation; ++k) database_tables().clubs[club_of(0, k)].nation = 60;
    UEFA_SEEDING seeding;
    seeding.update(0);
    EXPECT_EQ(+database_tables().clubs[club_of(0, 0)].continental_comp_id, EUROPEAN_CHAMPIONS_CUP);
    // Its three further places stay empty; nobody else takes them.
    EXPECT_EQ(entered(EUROPEAN_CHAMPIONS_CUP), 68);
}

TEST_F(UEFA_SEEDING_WORLD, draws_and_visits_end_on_a_table_of_few_nations)
{
    // Starts from a full world again; the nations are taken out of Europe before the seeding is
    // built, because its constructor collects the table.
    make(2002);
    // Two European nations of one club each.
    for (std::int32_t n = 2; n < european_nations; ++n) database_tables().nations[n].continent = -1;
    for (int k = 1; k < clubs_per_nation; ++k) {
        database_tables().clubs[club_of(0, k)].nation = 60;
        database_tables().clubs[club_of(1, k)].nation = 60;
    }
    UEFA_SEEDING seeding;
    ASSERT_EQ(seeding.entry_count, 2);
    // The table has fewer nations than the three extra places to draw and fewer clubs than places
    // to fill, so a search that waits for another candidate would not return from this call.
    seeding.update(0);
    // Both clubs are entered, and neither is counted in two competitions.
    EXPECT_EQ(entered(EUROPEAN_CHAMPIONS_CUP) + entered(UEFA_CUP) + entered(INTER_TOTO_CUP), 2);
}

TEST_F(UEFA_SEEDING_WORLD, points_applicants_and_semi_finalists_keep_their_bounds)
{
    UEFA_SEEDING seeding;
    // The update has to come first: it writes the positions into the national sides through which
    // the points below find their entry.
    seeding.update(0);
    NATION& nation = database_tables().nations[5];
    std::int16_t total = 0;
    ASSERT_TRUE(seeding.add_nation_points(&nation, 2, &total));
    EXPECT_EQ(total, 2);
    seeding.add_nation_points(&nation, -5, &total);
    // The points are signed and add up, 2 - 5 = -3, with no floor at zero.
    EXPECT_EQ(total, -3);
    EXPECT_EQ(+seeding.entries[seeding.entry_of(5)].season_points, -3);
    // A side whose position names another nation's entry is refused.
    get_national_team(&nation)->continental_place = 0;
    reports.clear();
    // Position 0 belongs to nation 0, so the entry found does not match nation 5. The call fails
    // with one report instead of crediting the wrong nation.
    EXPECT_FALSE(seeding.add_nation_points(&nation, 1));
    EXPECT_EQ(reports.error_count(), 1u);

    std::uint8_t a = 0, b = 0;
    // Nation 55 is outside Europe and has no entry, and both counts come back as 1.
    seeding.get_nation_places(&database_tables().nations[55], &a, &b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    seeding.get_nation_places(&database_tables().nations[seeding.entries[0].nation], &a, &b);
    EXPECT_EQ(a, 4);

    // Three clubs apply ten times each: repeats are accepted, and the limit of 30 counts
    // applications, not different clubs.
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(seeding.add_intertoto_applicant(&database_tables().clubs[i % 3]));
    EXPECT_FALSE(seeding.add_intertoto_applicant(&database_tables().clubs[0])) << "the 31st is refused";
    EXPECT_FALSE(seeding.add_intertoto_applicant(nullptr));
    EXPECT_EQ(seeding.intertoto_applicants.size(), 30u);

    reports.clear();
    database_tables().comps[6].continent = -1;  // a domestic cup: its nation gives the continent
    seeding.record_cup_semi_finalists(6, 1, 2);
    // The second call for cup 6 overwrites its record, so 3 replaces 1 as the first club and
    // record 1 stays unused at -1.
    seeding.record_cup_semi_finalists(6, 3, 4);
    EXPECT_EQ(+seeding.cup_semi_finalists[0].first_club, 3);
    EXPECT_EQ(+seeding.cup_semi_finalists[1].comp, -1);
    seeding.record_cup_semi_finalists(3, 1, 2);  // outside Europe
    EXPECT_EQ(+seeding.cup_semi_finalists[1].comp, -1);
    // Marks the remaining records as taken by comp 0. Comp 1 then finds neither a record of its
    // own nor an unused one.
    for (int i = 1; i < uefa_semi_final_records; ++i) seeding.cup_semi_finalists[i].comp = 0;
    seeding.record_cup_semi_finalists(1, 5, 6);
    // The reports were cleared before the first cup call, so this one error belongs to the full
    // table; the cup outside Europe was passed over silently.
    EXPECT_EQ(reports.error_count(), 1u);
}

// The file: n entries, year, m applicants, 50 semi-final records.
TEST_F(UEFA_SEEDING_WORLD, the_state_file_round_trips_byte_for_byte)
{
    UEFA_SEEDING seeding;
    // Only the first entry_count entries are written, so two of them keep the expected bytes
    // short.
    seeding.entry_count = 2;
    // The second member is set to 0, yet the bytes below hold the nation id twice: the file
    // repeats the id in that place.
    seeding.entries[0] = NATION_COEFFICIENT{3, 0, 1.5f, 4, 3, 2, -2, 7};
    seeding.entries[1] = NATION_COEFFICIENT{0x102, 0, 0.0f, 1, 2, 0, 0x1234, 0};
    seeding.year = 2003;
    seeding.add_intertoto_applicant(&database_tables().clubs[0x0301]);
    seeding.cup_semi_finalists[0] = CUP_SEMI_FINALISTS{6, 1, -1};
    // Numbers are stored low byte first. An entry takes 18 bytes: two ids and a float of four
    // each, three single bytes, two bytes of points and one for the clubs entered. The points of
    // -2 become FE FF.
    std::vector<std::uint8_t> expected = {
        0x02,                                                                    // n
        0x03, 0, 0, 0, 0x03, 0, 0, 0, 0x00, 0x00, 0xC0, 0x3F, 4, 3, 2, 0xFE, 0xFF, 7,  // entry 0
        0x02, 0x01, 0, 0, 0x02, 0x01, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0x34, 0x12, 0,        // entry 1
        0xD3, 0x07,                                                              // year 2003
        0x01, 0x01, 0x03, 0, 0,                                                  // one applicant
        6, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,                          // the first cup record
    };
    // The 49 unused cup records are written too, as three values of -1 or 12 bytes of FF each.
    expected.resize(expected.size() + 49 * 12, 0xFF);
    // Nation 0x102 does not exist in this world; the bytes are checked before the reading.
    EXPECT_EQ(seeding.to_bytes(), expected);
    seeding.entries[1].nation = 10;
    // Entry 1 starts at byte 1 + 18 = 19, and its repeated id at 23. The low bytes become 10 and
    // the next ones 0, so 0x102 turns into nation 10.
    expected[19] = expected[23] = 10;
    expected[20] = expected[24] = 0;
    ASSERT_EQ(seeding.to_bytes(), expected);
    ASSERT_EQ(seeding.save_to_disk(), 1);
    // The constructor reads the file just saved from the ZEV_TEMP folder.
    UEFA_SEEDING read;
    EXPECT_EQ(read.to_bytes(), expected);
    EXPECT_EQ(read.intertoto_applicants, std::vector<std::int32_t>{0x0301});
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(UEFA_SEEDING_WORLD, a_damaged_state_file_is_refused_and_a_fresh_table_built)
{
    UEFA_SEEDING seeding;
    seeding.update(0);
    // A valid state of 50 entries; the damaged cases below are copies of it with one part changed,
    // apart from the empty one.
    const std::vector<std::uint8_t> good = seeding.to_bytes();
    struct CASE {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<CASE> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)});
    cases.push_back({"long", good});
    cases.back().bytes.push_back(0);
    std::vector<std::uint8_t> many = good;
    // Byte 0 is the entry count, and the table holds at most 60.
    many[0] = 61;
    cases.push_back({"61 entries", many});
    std::vector<std::uint8_t> nation = good;
    nation[1] = 0xF0;  // entry 0's nation beyond the table
    cases.push_back({"nation", nation});
    std::vector<std::uint8_t> applicants = good;
    // The applicant count follows the entry count, 50 entries of 18 bytes and the two-byte year: 1
    // + 900 + 2 = 903. The next line inserts 31 ids of four bytes, so the length agrees with the
    // count and only the limit of 30 is broken.
    applicants[1 + 18 * 50 + 2] = 31;
    applicants.insert(applicants.begin() + 1 + 18 * 50 + 3, 31 * 4, 0);
    cases.push_back({"31 applicants", applicants});
    std::vector<std::uint8_t> semi = good;
    // The 50 cup records of 12 bytes are the last 600 bytes, so this is the first record's cup id.
    // Its other three bytes are cleared to make the id exactly 0x40, or 64.
    semi[semi.size() - 600] = 0x40;  // a cup id beyond the comp table
    semi[semi.size() - 599] = 0;
    semi[semi.size() - 598] = 0;
    semi[semi.size() - 597] = 0;
    cases.push_back({"cup", semi});
    for (const CASE& c : cases) {
        UEFA_SEEDING target;
        // From the second case on, the constructor above meets the damaged file of the case before
        // and reports it, so the count starts again here.
        reports.clear();
        // A marker year: it must survive, since a refused reading leaves the object as it was.
        target.year = 1999;
        EXPECT_EQ(target.from_bytes(c.bytes), 0) << c.what;
        EXPECT_EQ(target.year, 1999) << c.what;
        EXPECT_EQ(reports.error_count(), 1u) << c.what;
        // The temporary stream is closed at the end of this statement, before the constructor
        // below reads the file.
        std::ofstream(folder.file("uefa_seeding.tmp"), std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        UEFA_SEEDING fresh;
        EXPECT_EQ(fresh.year, 0) << c.what;
        EXPECT_EQ(fresh.entry_count, 50) << c.what;
    }
}

TEST_F(UEFA_SEEDING_WORLD, a_61st_european_nation_is_reported_and_left_out)
{
    // Eleven more nations join the 50, which makes 61 for 60 entries.
    for (std::int32_t n = 50; n < 61; ++n) database_tables().nations[n].continent = 0;
    UEFA_SEEDING seeding;
    EXPECT_EQ(seeding.entry_count, 60);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(UEFA_SEEDING_WORLD, euro_config_puts_the_named_clubs_first_in_the_order_of_their_lines)
{
    make(2001);
    // Too long for one line of the reader, which cuts it and reports that once.
    const std::string long_line(250, 'y');
    const std::string path = write_file("euro.cfg",
                                        "# the first season's qualifiers\n"
                                        "Club 5x   # a line before any header is passed over\n"
                                        "  *Nation 3x\n"
                                        "\tClub 41x\n"
                                        "Club 38x\n"
                                        "Club 999x\n"
                                        "\n"
                                        "*" + long_line + "\n"
                                        "Club 42x\n"
                                        "*Nation 7x\r\n"
                                        "Club 90x\r\n");
    UEFA_SEEDING seeding;
    seeding.year = 2002;  // the list as built in a later season, euro.cfg applied by hand
    // Built before the file is applied, so nation 3's clubs start in the order 36, 37, 38, 39, 40,
    // 41.
    std::vector<EUROPEAN_CANDIDATE> list = seeding.build_candidates();
    seeding.apply_euro_config(list, path.c_str());
    const std::size_t three = first_candidate_of(list, 3);
    // A named club swaps places with the one standing where it belongs. Club 41 swaps with 36,
    // giving 41, 37, 38, 39, 40, 36; then 38 swaps with 37, giving 41, 38, 37, 39, 40, 36. Club
    // 999 matches nothing and uses up no place.
    EXPECT_EQ(+list[three].club->id, 41);
    EXPECT_EQ(+list[three + 1].club->id, 38);
    // Club 42 is named after the overlong header and would stand here if it still counted for
    // nation 3.
    EXPECT_EQ(+list[three + 2].club->id, 37);  // displaced by 38
    EXPECT_EQ(+list[three + 5].club->id, 36);  // displaced by 41
    // The lines of this block end in a carriage return and line feed, which must not become part
    // of the names.
    EXPECT_EQ(+list[first_candidate_of(list, 7)].club->id, 90);
    // Club 5 was named before any header, so nation 0 keeps its order.
    EXPECT_EQ(+list[first_candidate_of(list, 0)].club->id, 0);
    EXPECT_EQ(reports.error_count(), 1u);  // the cut line
}

TEST_F(UEFA_SEEDING_WORLD, verifying_euro_config_names_each_line_it_cannot_find)
{
    const std::string path = write_file("euro.cfg", "*Nation 3x\nClub 41x\nClub Nowhere\n*Atlantis\n");
    const std::vector<std::string> failures = verify_euro_config(path.c_str());
    ASSERT_EQ(failures.size(), 2u);
    // Failures come in file order, and the text of the line is quoted as it stands, with the
    // asterisk of a nation header.
    EXPECT_EQ(failures[0], "Euro config, club Club Nowhere not found");
    EXPECT_EQ(failures[1], "Euro config, nation *Atlantis not found");
    // A file that does not exist gives an empty list, the same result as a file whose names are
    // all found.
    EXPECT_TRUE(verify_euro_config(folder.file("missing.cfg").c_str()).empty());
}

}  // namespace
