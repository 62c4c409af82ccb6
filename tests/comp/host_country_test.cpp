/*
 * Checks how tournament hosts are stored, looked up, announced, drawn, rolled on to a later
 * edition, saved and reported as news. Most tests build a local store, replace its entries with a
 * few made by entry(), and pass chosen dates to update(); choose_host_nation instead reads the
 * global store. A store reads its file when constructed and falls back to a 57-entry initial
 * table, so a file written earlier in a test affects the stores built after it. The first fixture
 * supplies the world, a temporary folder and a fixed random seed; the second adds managers and a
 * news store.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/random.h"
#include "code/comp/host_country.h"
#include "code/database/names/index_global_names.h"
#include "code/news/news_store.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace {

class HOST_COUNTRIES : public ::testing::Test {
protected:
    // The temporary folder is named in the environment before a test constructs a store, because
    // the constructor already looks for the file.
    void SetUp() override
    {
        test_support::make_test_world();
        ::setenv("ZEV_TEMP", folder.path().c_str(), 1);
        // A fixed seed makes the draws repeat from run to run; the tests still check ranges or
        // relations rather than one drawn host.
        seed_random_numbers(7);
    }
    // The store, tables, game state and index ids are globals shared by the tests in this process,
    // so they are undone here.
    void TearDown() override
    {
        destroy_host_country();
        database_tables().reset();
        reset_game_state();
        reset_index_globals();
        ::unsetenv("ZEV_TEMP");
    }
    // Makes an entry whose three candidates are single nations, with -1 as the missing partner.
    // Year 0 stands for an edition of any year, `day` is a day of the year counted from 0, and the
    // cycle of 32 years is what later turns 2010 into 2042.
    static HOST_ENTRY entry(std::int32_t comp, std::uint16_t year, std::int8_t choice, std::uint16_t day,
                            std::int32_t a = 0, std::int32_t b = 1, std::int32_t c = 2)
    {
        HOST_ENTRY e{};
        e.comp_id = comp;
        e.year = year;
        e.candidates[0] = {a, -1};
        e.candidates[1] = {b, -1};
        e.candidates[2] = {c, -1};
        e.choice = choice;
        e.decision_day = day;
        e.cycle = 32;
        return e;
    }
    // Returns the raw bytes of the saved table, or an empty vector if the file cannot be opened.
    std::vector<std::uint8_t> file_bytes() const
    {
        std::ifstream in(folder.file("HostCountry.tmp"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    test_support::RECORDING_REPORTS reports;
    // Members are constructed before SetUp and destroyed after TearDown, so the folder exists for
    // as long as the environment names it.
    test_support::TEMP_FOLDER folder;
};

TEST_F(HOST_COUNTRIES, the_initial_table_covers_the_coming_editions)
{
    // The ids are set before the store is built because the initial table copies them into its
    // entries.
    FIFA_WORLD_CUP = 9;
    JAPAN = 0;
    SOUTH_KOREA = 1;
    HOST_COUNTRY store;
    ASSERT_EQ(store.entries.size(), 57u);
    EXPECT_EQ(reports.error_count(), 0u);
    for (std::size_t i = 0; i < store.entries.size(); ++i) {
        const HOST_ENTRY e = store.entries[i];
        EXPECT_LT(+e.decision_day, 365);
        // The order is by year and then by decision day; equal days within a year are allowed.
        if (i > 0) {
            const HOST_ENTRY before = store.entries[i - 1];
            EXPECT_TRUE(before.year < e.year || (before.year == e.year && before.decision_day <= e.decision_day));
        }
        // Joint hosts are ruled out here for the second and third candidates of entries whose host
        // is not fixed.
        if (e.choice != host_chosen_fixed) {
            EXPECT_EQ(+e.candidates[1].second, -1);
            EXPECT_EQ(+e.candidates[2].second, -1);
        }
    }
    std::int32_t first = 5, second = 5;
    // The result is the number of hosts, and the nations go to the two out parameters, whose
    // starting 5 differs from both expected ids.
    EXPECT_EQ(store.get_hosts(9, 2002, &first, &second, 0), 2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(store.get_hosts(9, 2030, &first, &second, 0), 0);  // still open
}

TEST_F(HOST_COUNTRIES, hosts_by_choice)
{
    HOST_COUNTRY store;
    // One entry for each kind of choice: a new cycle, a drawn index, a fixed host, announced
    // candidates, and a drawn index whose candidate is empty.
    store.entries = {entry(9, 2010, host_new_cycle, 10, 0, 1, 2), entry(9, 2006, 1, 10, 0, 1, 2),
                     entry(8, 0, host_chosen_fixed, 10, 2), entry(7, 2004, host_candidates_announced, 10, 1),
                     entry(6, 2008, 2, 10, 0, 1, -1)};
    struct CASE {
        std::int32_t comp;
        int year;
        int take_first;
        int hosts;
        // An expected -7 means that the out parameter was left alone: that happens for a new cycle
        // without take_first and for competition 5, which has no entry. The empty candidate of
        // competition 6 does write its -1, but counts no host. Year 2033 finds competition 8
        // through its year-0 entry.
        std::int32_t first;
    } cases[] = {{9, 2010, 0, 0, -7}, {9, 2010, 1, 1, 0}, {9, 2006, 0, 1, 1}, {8, 2033, 0, 1, 2},
                 {7, 2004, 0, 1, 1},  {6, 2008, 0, 0, -1}, {5, 2008, 1, 0, -7}};
    for (const CASE& c : cases) {
        std::int32_t first = -7, second = -7;
        EXPECT_EQ(store.get_hosts(c.comp, c.year, &first, &second, c.take_first), c.hosts) << c.comp << " " << c.year;
        EXPECT_EQ(first, +c.first) << c.comp << " " << c.year;
    }
    std::int32_t first = -7, second = -7;
    EXPECT_EQ(store.get_current_hosts(9, &first, &second), 1);  // 2006's drawn pair, the first with a choice
    EXPECT_EQ(first, 1);
    // Announced candidates do not count as current hosts, although get_hosts returned one host for
    // the same entry above.
    EXPECT_EQ(store.get_current_hosts(7, &first, &second), 0);
}

TEST_F(HOST_COUNTRIES, the_host_side_comes_from_the_host_nation_of_larger_value)
{
    EXPECT_EQ(choose_host_nation(9, 2006), nullptr);  // no store
    create_host_country();
    ASSERT_NE(host_country, nullptr);
    // Choice 0 selects the pair of nations 1 and 2, so the function has to pick one of two joint
    // hosts.
    HOST_ENTRY pair = entry(9, 2006, 0, 10);
    pair.candidates[0] = {1, 2};
    // These go into the global store because choose_host_nation takes no store as an argument.
    host_country->entries = {pair, entry(7, 2004, 1, 10, 0, 2, 1), entry(6, 2008, host_new_cycle, 10)};
    struct CASE {
        std::int16_t first_value, second_value;
        // The nation with the higher reputation is chosen; at 7 against 7 the first of the pair
        // wins.
        std::int32_t chosen;
    } cases[] = {{5, 9, 2}, {9, 5, 1}, {7, 7, 1}};
    for (const CASE& c : cases) {
        database_tables().nations[1].reputation = c.first_value;
        database_tables().nations[2].reputation = c.second_value;
        const NATION* nation = choose_host_nation(9, 2006);
        ASSERT_NE(nation, nullptr);
        EXPECT_EQ(+nation->id, c.chosen) << c.first_value << " " << c.second_value;
    }
    // Choice 1 selects the second candidate, nation 2, which has no partner to be compared with.
    const NATION* single = choose_host_nation(7, 2004);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(+single->id, 2);
    EXPECT_EQ(choose_host_nation(6, 2008), nullptr);  // not chosen yet
    // A missing store and an undecided edition both give a null result without a report.
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(HOST_COUNTRIES, an_edition_is_announced_drawn_and_rolled_on)
{
    HOST_COUNTRY store;
    // The 2010 edition goes through the whole cycle on its day 100, while the fixed year-0 entry
    // must come out unchanged.
    store.entries = {entry(9, 2010, host_new_cycle, 100), entry(8, 0, host_chosen_fixed, 100)};
    store.update(DATE::DATE_from_day_of_year(99, 2002));
    EXPECT_EQ(+store.entries[0].choice, host_new_cycle);  // not its day
    // 2010 less 2002 is eight years, the distance at which the candidates are announced.
    store.update(DATE::DATE_from_day_of_year(100, 2002));
    EXPECT_EQ(+store.entries[0].choice, host_candidates_announced);
    store.update(DATE::DATE_from_day_of_year(100, 2004));
    EXPECT_EQ(+store.entries[0].choice, host_candidates_announced);  // five years ahead only in 2005
    store.update(DATE::DATE_from_day_of_year(100, 2005));
    // The draw stores the index of one of the three candidates, so 0 to 2 are all valid.
    EXPECT_GE(+store.entries[0].choice, 0);
    EXPECT_LE(+store.entries[0].choice, 2);
    store.update(DATE::DATE_from_day_of_year(0, 2010));
    EXPECT_EQ(+store.entries[1].year, 2010);  // not yet past (the table is sorted by year)
    // The edition rolls on once its year is over: 2010 plus the cycle of 32 gives 2042, and the
    // choice goes back to the start of the cycle.
    store.update(DATE::DATE_from_day_of_year(0, 2011));
    EXPECT_EQ(+store.entries[1].year, 2042);  // sorted after the year-0 entry
    EXPECT_EQ(+store.entries[1].choice, host_new_cycle);
    EXPECT_EQ(+store.entries[0].choice, host_chosen_fixed);
    EXPECT_EQ(+store.entries[0].year, 0);
}

TEST_F(HOST_COUNTRIES, european_final_hosts_are_redrawn_from_the_second_july_on)
{
    EUROPEAN_CHAMPIONS_CUP = 8;
    UEFA_CUP = 7;
    HOST_COUNTRY store;
    // Both finals start with -1 as host, so a value of 0 or more proves that a draw took place.
    store.entries = {entry(8, 0, host_chosen_fixed, 10, -1), entry(7, 0, host_chosen_fixed, 10, -1)};
    // Three strong European nations with big national stadiums.
    DATABASE_TABLES& t = database_tables();
    // Nation n owns stadium n, which lets one capacity change further down remove exactly one
    // candidate.
    for (int n = 0; n < 3; ++n) {
        t.nations.records[static_cast<std::size_t>(n)].standing = 15;
        t.nations.records[static_cast<std::size_t>(n)].continent = EUROPE;
        t.nations.records[static_cast<std::size_t>(n)].national_stadium = n;
        t.stadiums.records[static_cast<std::size_t>(n)].capacity = 50000;
    }
    // Months count from 0, so this is 1 July 2001; the first July leaves the hosts alone and the
    // next one draws them.
    store.update(DATE::DATE_from_dmy(1, 6, 2001));
    EXPECT_EQ(+store.entries[0].candidates[0].first, -1);
    store.update(DATE::DATE_from_dmy(1, 6, 2002));
    EXPECT_GE(+store.entries[0].candidates[0].first, 0);
    EXPECT_GE(+store.entries[1].candidates[0].first, 0);
    // The two finals of a season must not go to the same nation.
    EXPECT_NE(+store.entries[0].candidates[0].first, +store.entries[1].candidates[0].first);
    t.stadiums.records[0].capacity = 40000;  // two candidates left: nothing changes
    // Put back to -1 so that a redraw would show; the two competitions together cause a single
    // report.
    store.entries[0].candidates[0].first = -1;
    store.update(DATE::DATE_from_dmy(1, 6, 2003));
    EXPECT_EQ(+store.entries[0].candidates[0].first, -1);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(HOST_COUNTRIES, oceania_hosts_alternate)
{
    AUSTRALIA = 1;
    NEW_ZEALAND = 2;
    OCEANIA_CLUB_CHAMPIONSHIP = 5;
    WORLD_CUP_OCEANIA_QUALIFYING_SECTION = 6;
    HOST_COUNTRY store;
    // The club championship starts in Australia, the qualifying section at nation 0, which is
    // neither of the two alternating nations; the draw below moves the latter to Australia.
    store.entries = {entry(5, 0, host_chosen_fixed, 1, 1), entry(6, 0, host_chosen_fixed, 1, 0)};
    store.alternate_oceania_club_host();
    EXPECT_EQ(+store.entries[0].candidates[0].first, 2);
    store.alternate_oceania_club_host();
    EXPECT_EQ(+store.entries[0].candidates[0].first, 1);
    store.draw_world_hosts();  // no nation is strong enough: reported, Oceania still alternates
    EXPECT_EQ(+store.entries[1].candidates[0].first, 1);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(HOST_COUNTRIES, the_file_round_trip_and_damaged_files)
{
    HOST_COUNTRY store;
    // Bytes that all differ make the byte order visible: 0x01020304 must be written as 4, 3, 2, 1
    // and day 0x0506 as 6, 5.
    HOST_ENTRY e = entry(0x01020304, 2006, -1, 0x0506);
    e.candidates[0] = {7, 8};
    e.cycle = 16;
    store.entries = {e};
    ASSERT_EQ(store.save_to_disk(), 1);
    const std::vector<std::uint8_t> expected = {
        1,    0,                                             // count
        4,    3, 2, 1, 0xD6, 0x07,                           // competition, year
        7,    0, 0, 0, 8, 0, 0, 0,                           // first pair
        1,    0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,               // second pair
        2,    0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,               // third pair
        0xFF, 6, 5, 16};                                     // choice, decision day, cycle
    EXPECT_EQ(file_bytes(), expected);
    // The constructor itself reads the file just written; saving again must give the same bytes.
    HOST_COUNTRY loaded;
    ASSERT_EQ(loaded.entries.size(), 1u);
    ASSERT_EQ(loaded.save_to_disk(), 1);
    EXPECT_EQ(file_bytes(), expected);

    // In turn: a count cut in half, a count of two with two bytes behind it, and an entry one byte
    // short. The last has a bad choice: the count takes 2 bytes, the competition and year 6, and
    // the pairs 24, which puts the choice at index 32.
    const std::vector<std::vector<std::uint8_t>> damaged = {
        {1}, {2, 0, 1, 2}, std::vector<std::uint8_t>(expected.begin(), expected.end() - 1),
        [&] { auto b = expected; b[32] = 7; return b; }(),  // a choice out of range
    };
    for (const auto& bytes : damaged) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the next store reads them.
        std::ofstream(folder.file("HostCountry.tmp"), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        reports.clear();
        HOST_COUNTRY other;
        EXPECT_EQ(reports.error_count(), 1u);
        EXPECT_EQ(other.entries.size(), 57u);  // the initial table in its place
        // Unlike the constructor, a direct load does not fall back to the initial table.
        EXPECT_EQ(loaded.load_from_disk(), 0);
        EXPECT_EQ(loaded.entries.size(), 1u);  // a refused file leaves the table as it was
    }
}

}  // namespace

namespace {

// Adds two managers from different continents and a news store, so a test can tell who receives an
// item. The base SetUp runs first because the managers need its world, and TearDown goes in the
// opposite order.
class HOST_COUNTRY_NEWS : public HOST_COUNTRIES {
protected:
    void SetUp() override
    {
        HOST_COUNTRIES::SetUp();
        test_support::make_human_manager(0, 0);                       // English club: Europe
        test_support::make_human_manager(2, no_link, no_link, 2);     // no club, Argentine
        ASSERT_NE(create_news(nullptr), nullptr);
    }
    void TearDown() override
    {
        destroy_news();
        HOST_COUNTRIES::TearDown();
    }
    static std::vector<NEWS_ITEM> news_of(int slot)
    {
        // The staff record of the manager in slot n is 24 + n, so slot 2 reads record 26.
        return get_news()->get_items(&database_tables().staff.records[static_cast<std::size_t>(24 + slot)], 0);
    }
};

TEST_F(HOST_COUNTRY_NEWS, candidates_and_the_choice_reach_the_world_or_the_continent)
{
    HOST_COUNTRY store;
    // Both editions share year and day, so a single update announces them together.
    store.entries = {entry(9, 2010, host_new_cycle, 100, 0, 1, 2), entry(8, 2010, host_new_cycle, 100, 1, 2, 0)};
    store.update(DATE::DATE_from_day_of_year(100, 2002));
    // Item 4 names the tournament, the year and the three candidate pairs.
    const auto slot_0 = news_of(0);
    ASSERT_EQ(slot_0.size(), 2u);  // the world cup and the European tournament
    const auto world = news_of(2);
    ASSERT_EQ(world.size(), 1u);   // the Argentine manager hears of the world cup only
    EXPECT_EQ(+world[0].type_id, 4);
    const std::int32_t announced[8] = {9, 2010, 0, -1, 1, -1, 2, -1};
    for (int f = 0; f < 8; ++f) EXPECT_EQ(+world[0].fields[f], announced[f]) << f;
    // The sum 9 + 8 = 17 checks that both competitions are there without relying on the order of
    // the items.
    EXPECT_EQ(slot_0[0].fields[0] + slot_0[1].fields[0], 17);

    // Five years ahead the hosts are drawn: item 5 names the chosen pair.
    store.update(DATE::DATE_from_day_of_year(100, 2005));
    const auto drawn = news_of(2);
    // The later item comes first in the list, so index 0 is the draw and the announcement follows
    // it.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(+drawn[0].type_id, 5);
    EXPECT_EQ(+drawn[0].fields[1], 2010);
    // The entry is found by its competition id, so the check does not depend on its place in the
    // table.
    const int choice = store.entries[0].comp_id == 9 ? store.entries[0].choice : store.entries[1].choice;
    ASSERT_GE(choice, 0);
    EXPECT_EQ(+drawn[0].fields[2], choice);  // the candidates were nations 0, 1 and 2 in that order
    EXPECT_EQ(+drawn[0].fields[3], -1);
    // Two announcements and two draws reach the European manager.
    EXPECT_EQ(news_of(0).size(), 4u);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(HOST_COUNTRY_NEWS, the_olympic_tournament_and_the_2006_world_cup_make_no_news)
{
    FOOTBALL_TOURNAMENT_OF_THE_OLYMPIC_GAMES = 6;
    GERMANY = 1;
    HOST_COUNTRY store;
    store.entries = {entry(6, 2010, host_new_cycle, 100), entry(9, 2006, host_candidates_announced, 100, 1, 0, 2)};
    // The 2010 entry is eight years ahead and is announced; the 2006 entry, four years ahead, does
    // not move.
    store.update(DATE::DATE_from_day_of_year(100, 2002));
    // The dates may run backwards because the step depends on the distance to the edition: 2006 is
    // now five years ahead and is drawn, while 2010 is nine ahead and stays as it was.
    store.update(DATE::DATE_from_day_of_year(100, 2001));  // the 2006 world cup is drawn, Germany first
    EXPECT_EQ(+store.entries[0].choice, host_candidates_announced);  // the table moves on all the same
    EXPECT_GE(+store.entries[1].choice, 0);
    EXPECT_TRUE(news_of(0).empty());
    EXPECT_TRUE(news_of(2).empty());
    // Without a news store the draws go on and nothing is reported.
    destroy_news();
    store.entries = {entry(9, 2010, host_new_cycle, 100)};
    store.update(DATE::DATE_from_day_of_year(100, 2002));
    EXPECT_EQ(+store.entries[0].choice, host_candidates_announced);
    EXPECT_EQ(reports.error_count(), 0u);
}

}  // namespace
