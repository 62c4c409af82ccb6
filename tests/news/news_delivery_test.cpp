/*
 * Sends news items to the human managers of a small test world and checks whose storage ends up
 * holding them. The fixture sets up four human slots that differ in club, national side and
 * nationality. A test sends an item through one of the send methods, and reached() turns the
 * stored copies into a bit set with slot 0 as the lowest bit. The NEWS objects are local to the
 * tests, while the tables that the managers are looked up in are global and are reset after each
 * test.
 */
#include <gtest/gtest.h>

#include "code/news/news_store.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace {

using test_support::make_human_manager;

class NEWS_DELIVERY : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The world has to exist first, since the managers are written into its tables.
        test_support::make_test_world();
        // Slot 0: English club 0 and the Scottish national side; slot 1: Scottish club 8 (second division 4
        // is clubs 12-15, top division 3 is 8-11); slot 2: no club, Argentine nationality; slot 3: English
        // club 5 in the second division.
        make_human_manager(0, 0, 25);
        make_human_manager(1, 8);
        make_human_manager(2, no_link, no_link, 2);
        make_human_manager(3, 5);
    }
    void TearDown() override { database_tables().reset(); reset_game_state(); }

    // Which human slots hold the item afterwards, as a bit set.
    unsigned reached(const NEWS& news, const NEWS_ITEM& item) const
    {
        unsigned slots = 0;
        // An id of 0 means that no send has stored the item, so there is nothing to look up.
        if (item.item_id == 0) return slots;
        for (int s = 0; s < 4; ++s) {
            NEWS_ITEM found;
            // Human slot s is staff record 24 + s, so slot 3 is record 27. The copies of one send
            // share the item's id, which is why the same id is looked up for all four slots.
            if (news.find_item(&database_tables().staff.records[static_cast<std::size_t>(24 + s)], item.item_id, &found))
                slots |= 1u << s;
        }
        return slots;
    }

    test_support::RECORDING_REPORTS reports;
};

TEST_F(NEWS_DELIVERY, each_addressee_kind_reaches_its_managers)
{
    const DATABASE_TABLES& t = database_tables();
    const CLUB* club0 = &t.clubs.records[0];
    const CLUB* club3 = &t.clubs.records[3];
    struct CASE {
        const char* what;
        const CLUB* club;
        std::int32_t comp;
        std::int32_t nation;
        std::int32_t continent;
        std::int8_t kind;
        int result;
        unsigned slots;
        int byte;
    };
    // The last two columns are the expected slot bits and the addressee kind left in the item.
    // Scotland gives 0b0011 because slot 0 matches through his national side and slot 1 through
    // his club. Competition news takes the kind of its area: comp 3 leaves 2 like a nation, comp 8
    // leaves 3 like a continent and comp 9 leaves 4 like everybody.
    const CASE cases[] = {
        {"human club", club0, -1, -1, -1, news_to_club, 1, 0b0001, 0},
        {"computer club", club3, -1, -1, -1, news_to_club, 0, 0, 0},
        {"English top division", nullptr, 0, -1, -1, news_to_division, 1, 0b0001, 1},
        {"English second division", nullptr, 1, -1, -1, news_to_division, 1, 0b1000, 1},
        {"Scotland by club or side", nullptr, -1, 1, -1, news_to_nation, 1, 0b0011, 2},
        {"England", nullptr, -1, 0, -1, news_to_nation, 1, 0b1001, 2},
        {"Europe", nullptr, -1, -1, 0, news_to_continent, 1, 0b1011, 3},
        {"South America by nationality", nullptr, -1, -1, 1, news_to_continent, 1, 0b0100, 3},
        {"everybody", nullptr, -1, -1, -1, news_to_all, 1, 0b1111, 4},
        {"comp of Scotland", nullptr, 3, -1, -1, news_to_comp, 1, 0b0010, 2},
        {"comp of Europe", nullptr, 8, -1, -1, news_to_comp, 1, 0b1011, 3},
        {"comp of the world", nullptr, 9, -1, -1, news_to_comp, 1, 0b1111, 4},
    };
    for (const CASE& c : cases) {
        // A new store per case keeps earlier copies out of the rings checked below.
        NEWS news;
        NEWS_ITEM item(12);
        EXPECT_EQ(news.send(&item, c.club, t.comps.get(c.comp), t.nations.get(c.nation), t.continents.get(c.continent),
                            c.kind),
                  c.result)
            << c.what;
        EXPECT_EQ(reached(news, item), c.slots) << c.what;
        EXPECT_EQ(+item.addressee_kind, c.byte) << c.what;
        for (int s = 0; s < 4; ++s) {
            const NEWS_RING& ring = news.ring(s);
            // A ring with first below 0 is empty, so there is no stored copy to compare.
            if (ring.first < 0) continue;
            EXPECT_EQ(+news.item_at(ring.first).addressee_kind, c.byte) << c.what;
        }
    }
    // The computer club returns 0 without a report: an addressee with no human manager is a normal
    // outcome, not an error.
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(NEWS_DELIVERY, nation_club_managers_leave_out_national_sides)
{
    NEWS news;
    NEWS_ITEM item(12);
    EXPECT_EQ(news.send_to_nation_club_managers(&item, &database_tables().nations.records[1]), 1);
    EXPECT_EQ(reached(news, item), 0b0010u);
    NEWS_ITEM both(12);
    EXPECT_EQ(news.send_to_nation_managers(&both, &database_tables().nations.records[1]), 1);
    // Slot 0 has his side in Scotland but his club in England. His one item comes from the second
    // send, so the first left him nothing.
    EXPECT_EQ(news.get_items(&database_tables().staff.records[24], 0).size(), 1u);
}

TEST_F(NEWS_DELIVERY, a_manager_of_club_and_national_side_gets_one_copy)
{
    // His club's nation and his national side's nation are the same here.
    database_tables().clubs.records[25].nation = 0;
    NEWS news;
    NEWS_ITEM item(12);
    EXPECT_EQ(news.send_to_nation_managers(&item, &database_tables().nations.records[0]), 1);
    // reached() would show the same bit for one copy or two, so the items are counted instead.
    EXPECT_EQ(news.get_items(&database_tables().staff.records[24], 0).size(), 1u);
}

TEST_F(NEWS_DELIVERY, missing_items_addressees_and_kinds_are_refused)
{
    NEWS news;
    NEWS_ITEM item(12);
    EXPECT_EQ(news.send(&item, nullptr, nullptr, nullptr, nullptr, 6), 0);
    EXPECT_EQ(news.send(&item, nullptr, nullptr, nullptr, nullptr, -1), 0);
    EXPECT_EQ(news.send_to_club_manager(&item, nullptr), 0);
    EXPECT_EQ(news.send_to_division_managers(&item, nullptr), 0);
    EXPECT_EQ(news.send_to_nation_managers(&item, nullptr), 0);
    EXPECT_EQ(news.send_to_nation_club_managers(&item, nullptr), 0);
    EXPECT_EQ(news.send_to_continent_managers(&item, nullptr), 0);
    EXPECT_EQ(news.send_to_comp_managers(&item, nullptr), 0);
    EXPECT_EQ(news.send_to_all_managers(nullptr), 0);
    // Each of the nine refused calls reports once, and the capacity of 0 shows that they left the
    // store without room for items.
    EXPECT_EQ(reports.error_count(), 9u);
    EXPECT_EQ(news.capacity(), 0);
}

TEST_F(NEWS_DELIVERY, a_human_slot_out_of_use_gets_nothing_but_club_news_still_reaches_it)
{
    database_tables().staff.records[27].kind = 0;  // slot 3 leaves, still named the manager of club 5
    NEWS news;
    NEWS_ITEM all(12);
    news.send_to_all_managers(&all);
    EXPECT_EQ(reached(news, all), 0b0111u);
    NEWS_ITEM club(12);
    // Club news follows the manager named by the club, so the cleared kind that kept slot 3 out of
    // the general send does not matter here.
    EXPECT_EQ(news.send_to_club_manager(&club, &database_tables().clubs.records[5]), 1);
    EXPECT_EQ(reached(news, club), 0b1000u);
}

}  // namespace
