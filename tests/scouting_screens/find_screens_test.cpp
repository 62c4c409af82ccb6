/*
 * Checks which clubs the browser's tabs list and how the find screen moves through pages of
 * results. The club tests rebuild the world with a chosen number of clubs whose reputation equals
 * their id, so a tab's cut shows in the lowest and highest reputation it kept. The paging test
 * needs no world, as it works on plain numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "code/database/records/database_tables.h"
#include "code/scouting/screens/find_screens.h"
#include "tests/support/test_world.h"

namespace {

// The test world's nations with `count` clubs of one nation in place of its 24 (reputation = id), then the six
// national sides.
void make_clubs(std::int32_t count, std::int32_t nation)
{
    test_support::make_test_world();
    DATABASE_TABLES& tables = database_tables();
    test_support::allocate_with_ids(tables.clubs, count + 6);
    tables.nation_club_count = 6;
    for (std::int32_t c = 0; c < count + 6; ++c) {
        CLUB& club = tables.clubs[c];
        const bool national = c >= count;
        // The six sides run through nations 0, 1, 2 and then 0, 1, 2 again, so each nation gets
        // two: a senior and an under-21 side.
        club.nation = national ? (c - count) % 3 : nation;
        club.division = no_link;
        club.reputation = static_cast<std::int16_t>(national ? 0 : c);
        // Names count down as reputation goes up: of 12 clubs, id 0 is "Club 0012" and id 11 is
        // "Club 0001". A list left in id order would therefore fail the check for sorting by name.
        std::snprintf(club.short_name, sizeof club.short_name, "Club %04d", static_cast<int>(count - c));
    }
}

std::int16_t lowest_reputation(const std::vector<const CLUB*>& clubs)
{
    // Stays INT16_MAX for an empty list, which the row that lists nobody expects.
    std::int16_t lowest = INT16_MAX;
    for (const CLUB* club : clubs) lowest = std::min(lowest, std::int16_t{club->reputation});
    return lowest;
}

TEST(BrowserLists, TabsKeepTheirShareOfTheClubs)
{
    struct CASE {
        const char* what;
        std::int32_t clubs;
        std::int32_t nation;  // of every club
        int tab;
        std::size_t listed;
        std::int16_t lowest;  // reputation of the last kept
        std::int16_t highest;
    };
    const CASE cases[] = {
        {"Major Clubs keep 3 of 12", 12, 0, 3, 3, 9, 11},
        {"Major Clubs keep 100 of 1,000", 1000, 0, 3, 100, 900, 999},
        {"Non-League keeps the 250 of highest reputation", 300, 0, 5, 250, 50, 299},
        {"Other skips the first 100 of 1,000 and keeps the next 100", 1000, 2, 6, 100, 800, 899},
        {"Other of a played nation lists nobody", 1000, 0, 6, 0, INT16_MAX, 0},
    };
    for (const CASE& c : cases) {
        make_clubs(c.clubs, c.nation);
        const std::int32_t continent = database_tables().nations[c.nation].continent;
        const std::vector<const CLUB*> clubs = list_browser_clubs(c.tab, continent, c.nation);
        ASSERT_EQ(clubs.size(), c.listed) << c.what;
        EXPECT_EQ(lowest_reputation(clubs), c.lowest) << c.what;
        if (clubs.empty()) continue;
        EXPECT_TRUE(std::is_sorted(clubs.begin(), clubs.end(), [](const CLUB* a, const CLUB* b) {
            // short_name is a character array; without the strings, < would compare addresses.
            return std::string(a->short_name) < std::string(b->short_name);
        })) << c.what << ": by short name";
        std::int16_t highest = 0;
        for (const CLUB* club : clubs) highest = std::max(highest, std::int16_t{club->reputation});
        EXPECT_EQ(highest, c.highest) << c.what;
    }
}

TEST(BrowserLists, NationalSidesByContinent)
{
    make_clubs(24, 0);
    EXPECT_EQ(list_browser_clubs(1, 0, -1).size(), 2u) << "England and Scotland";
    EXPECT_EQ(list_browser_clubs(1, 1, -1).size(), 1u) << "Argentina";
    EXPECT_EQ(list_browser_clubs(2, 0, -1).size(), 2u) << "the under-21 sides";
}

TEST(FindPaging, PagesOfSixteen)
{
    struct CASE {
        const char* what;
        int action;
        std::int32_t first;
        std::int32_t count;
        std::int32_t expected;
    };
    // With 101 results the last page starts at 96 and holds 5. The >> step is 160, so from 16 it
    // would reach 176; going back five pages of 16 gives 96.
    const CASE cases[] = {
        {"> on the last of 7 pages stays", 4, 96, 101, 96},
        {"> from the sixth page reaches the last, holding 5", 4, 80, 101, 96},
        {"<< on the third page goes to the first", 2, 32, 101, 0},
        {"< on the first stays", 3, 0, 101, 0},
        {">> steps back by whole pages to the last", 5, 16, 101, 96},
        {">> within range", 5, 0, 500, 160},
    };
    for (const CASE& c : cases) EXPECT_EQ(page_after(c.action, c.first, c.count), c.expected) << c.what;
    EXPECT_EQ(results_listed(0, 100), 100) << "100 results without pages";
    EXPECT_EQ(results_listed(0, 101), 16) << "101 results in pages of 16";
    EXPECT_EQ(results_listed(96, 101), 5) << "the seventh page holds 5";
}

}  // namespace
