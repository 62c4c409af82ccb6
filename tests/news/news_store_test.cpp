/*
 * Exercises the NEWS store, which gives a human manager a ring of 100 items when his first item
 * arrives and numbers items from one counter shared by the rings. A test makes managers in the
 * test world, stores items in a local NEWS and reads back lists, unread counts and ring positions.
 * Two test services steer the store: RESPONSES says which items need an answer and logs automatic
 * decisions, while HOLIDAYS says who is away and who shares a player slot. The database tables and
 * game state are global, so the fixture rebuilds them before a test and resets them afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "code/news/news_store.h"
#include "code/services/human_managers.h"
#include "code/services/news_responses.h"
#include "code/services/service_slot.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace {

using test_support::make_human_manager;

// Items of type 4000 wait for a required answer until their field 0 is set; every decision is recorded.
class RESPONSES : public NEWS_RESPONSE_SERVICES {
public:
    int get_response(const NEWS_ITEM& item, const STAFF&) const override
    {
        return item.type_id == 4000 && item.fields[0] == 0 ? news_response_required : news_response_none;
    }
    // Logs the call and leaves the item as it is, neither answered nor read. A null club is logged
    // as -1, and the vector keeps the order of the calls, which the holiday and clearing tests
    // depend on.
    void auto_respond(NEWS_ITEM& item, const STAFF& manager, const CLUB* club) const override
    {
        decisions.push_back({item.item_id, manager.id, club ? club->id : -1});
    }
    struct DECISION {
        std::int32_t item_id;
        std::int32_t manager;
        std::int32_t club;
        bool operator==(const DECISION&) const = default;
    };
    // Mutable because auto_respond is const in the interface it overrides.
    mutable std::vector<DECISION> decisions;
};

// Puts persons up to 25 in player slot 0, which is also the current slot, and later ones in slot
// 1. Nobody is away until a test sets on_holiday to a person's id.
class HOLIDAYS : public HUMAN_MANAGER_SERVICES {
public:
    bool is_on_holiday(const STAFF& person) const override { return person.id == on_holiday; }
    int get_manager_slot(const STAFF& person) const override { return person.id <= 25 ? 0 : 1; }
    int get_current_manager_slot() const override { return 0; }
    std::int32_t on_holiday = -1;
};

class NEWS_STORE : public ::testing::Test {
protected:
    void SetUp() override { test_support::make_test_world(); }
    void TearDown() override { database_tables().reset(); reset_game_state(); }

    // Stores n fresh items of a type for the person; their ids in order.
    std::vector<std::int32_t> store(NEWS& news, const STAFF& person, int n, std::int32_t type = 12)
    {
        std::vector<std::int32_t> ids;
        for (int i = 0; i < n; ++i) {
            NEWS_ITEM item(type);
            // Field 1 holds the position in the batch, so items of one type can be told apart.
            item.set_field(1, i);
            EXPECT_EQ(news.store_item(&item, &person), 1);
            // The id must be read after store_item, which writes it into the caller's item. The
            // unary plus passes a plain value instead of a reference to the member.
            ids.push_back(+item.item_id);
        }
        return ids;
    }

    test_support::RECORDING_REPORTS reports;
    RESPONSES responses;
    // Declared after the object it points at, so it is destroyed first.
    SCOPED_SERVICE<NEWS_RESPONSE_SERVICES> installed_responses{&responses};
};

// Blocks of 100 are handed out in order of first use, not by ring number: manager 3 stores first
// and gets positions from 0, then manager 0 gets those from 100. A second item for manager 3 must
// not grow the store. Rings never used keep first at -1, and three stores leave the last id at 3.
TEST_F(NEWS_STORE, first_item_allocates_a_ring)
{
    NEWS news;
    const STAFF& a = make_human_manager(3, 0);
    const STAFF& b = make_human_manager(0, 1);
    EXPECT_EQ(news.capacity(), 0);
    store(news, a, 1);
    EXPECT_EQ(news.capacity(), 100);
    EXPECT_EQ(+news.ring(3).first, 0);
    EXPECT_EQ(+news.ring(3).next, 1);
    EXPECT_EQ(+news.ring(3).unread, 1);
    store(news, a, 1);
    EXPECT_EQ(news.capacity(), 100);
    store(news, b, 1);
    EXPECT_EQ(news.capacity(), 200);
    EXPECT_EQ(+news.ring(0).first, 100);
    for (int r : {1, 2, 15}) EXPECT_EQ(+news.ring(r).first, -1);
    EXPECT_EQ(news.last_item_id(), 3);
}

// With 101 items in a ring of 100, the last one lands on position 0 and next becomes 1. The newest
// listed is therefore ids[100], the oldest ids[1], and ids[0] can no longer be found.
TEST_F(NEWS_STORE, the_101st_item_overwrites_the_oldest)
{
    NEWS news;
    const STAFF& a = make_human_manager(0, 0);
    const std::vector<std::int32_t> ids = store(news, a, 101);
    EXPECT_EQ(news.count_unread(&a, 0), 100);
    EXPECT_EQ(+news.ring(0).next, 1);
    const std::vector<NEWS_ITEM> items = news.get_items(&a, 0);
    ASSERT_EQ(items.size(), 100u);
    EXPECT_EQ(+items.front().item_id, ids[100]);
    EXPECT_EQ(+items.back().item_id, ids[1]);
    NEWS_ITEM found;
    EXPECT_EQ(news.find_item(&a, ids[0], &found), 0);
    EXPECT_EQ(news.find_item(&a, ids[1], &found), 1);
}

// The overwritten item was already read, so its loss must not lower the count again: 100 stored,
// 99 after the read, then 100 with the new unread item.
TEST_F(NEWS_STORE, a_read_oldest_item_leaves_the_unread_count_when_overwritten)
{
    NEWS news;
    const STAFF& a = make_human_manager(0, 0);
    const std::vector<std::int32_t> ids = store(news, a, 100);
    EXPECT_EQ(news.mark_read(&a, ids[0], 0), 1);
    EXPECT_EQ(news.count_unread(&a, 0), 99);
    store(news, a, 1);
    EXPECT_EQ(news.count_unread(&a, 0), 100);
}

// The id given at the first store stays with the item. A repeat for the same manager reports
// success without adding a copy, and a store for another manager reuses the id, so the counter
// stays at 1.
TEST_F(NEWS_STORE, one_item_twice_is_stored_once_and_two_managers_get_one_id)
{
    NEWS news;
    const STAFF& a = make_human_manager(0, 0);
    const STAFF& b = make_human_manager(1, 1);
    NEWS_ITEM item(12);
    EXPECT_EQ(news.store_item(&item, &a), 1);
    EXPECT_EQ(news.store_item(&item, &a), 1);
    EXPECT_EQ(news.get_items(&a, 0).size(), 1u);
    EXPECT_EQ(news.count_unread(&a, 0), 1);
    EXPECT_EQ(news.store_item(&item, &b), 1);
    const std::vector<NEWS_ITEM> copies = news.get_items(&b, 0);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(+copies[0].item_id, +item.item_id);
    EXPECT_EQ(news.last_item_id(), 1);
    NEWS_ITEM found;
    // A null person makes the search independent of any one manager's ring.
    EXPECT_EQ(news.find_item(nullptr, item.item_id, &found), 1);
}

// Category 0 selects everything. Types 12 and 14 count as competitions and 2000 as an injury, so
// the competitions list is 14, then the two 12s, ending with the one whose field 1 is 0.
TEST_F(NEWS_STORE, items_are_listed_newest_first_by_category)
{
    NEWS news;
    const STAFF& a = make_human_manager(0, 0);
    EXPECT_TRUE(news.get_items(&a, 0).empty());
    store(news, a, 2, 12);
    store(news, a, 1, 2000);
    store(news, a, 1, 14);
    const std::vector<NEWS_ITEM> competitions = news.get_items(&a, news_category_competitions);
    ASSERT_EQ(competitions.size(), 3u);
    EXPECT_EQ(+competitions[0].type_id, 14);
    EXPECT_EQ(competitions[2].get_field(1), 0);
    EXPECT_EQ(news.get_items(&a, news_category_injuries).size(), 1u);
    EXPECT_TRUE(news.get_items(&a, news_category_jobs).empty());
    EXPECT_EQ(news.count_unread(&a, news_category_competitions), 3);
    EXPECT_EQ(news.count_unread(&a, news_category_injuries), 1);
}

// mark_read returns 1 even when the item has to stay unread, so its result does not prove that the
// count fell. Setting field 0 to 2 answers the item, and the next mark_read takes effect.
TEST_F(NEWS_STORE, an_item_with_an_open_required_response_stays_unread)
{
    NEWS news;
    const STAFF& a = make_human_manager(0, 0);
    NEWS_ITEM bid(4000);
    news.store_item(&bid, &a);
    EXPECT_EQ(news.mark_read(&a, bid.item_id, 0), 1);
    EXPECT_EQ(news.count_unread(&a, 0), 1);
    EXPECT_EQ(news.has_unread_news(&a, 1), 1);
    // Passing the caller's copy keeps it in step with the stored item, as the next check on bid
    // shows.
    EXPECT_EQ(news.set_item_field(&a, bid.item_id, 0, 2, &bid), 1);
    EXPECT_EQ(bid.get_field(0), 2);
    EXPECT_EQ(news.mark_read(&a, bid.item_id, 0), 1);
    EXPECT_EQ(news.count_unread(&a, 0), 0);
    EXPECT_EQ(news.has_unread_news(&a, 1), 0);
    EXPECT_EQ(news.has_unread_news(&a, 0), 0);
}

// The second argument of has_unread_news narrows the question to urgent items: type 12 answers
// only the general form, type 7 both. Reading the type 7 item ends the urgency although the type
// 12 item is still unread.
TEST_F(NEWS_STORE, urgent_news_is_an_unread_item_needing_attention)
{
    NEWS news;
    const STAFF& a = make_human_manager(0, 0);
    store(news, a, 1, 12);
    EXPECT_EQ(news.has_unread_news(&a, 1), 0);
    EXPECT_EQ(news.has_unread_news(&a, 0), 1);
    const std::int32_t urgent = store(news, a, 1, 7)[0];
    EXPECT_EQ(news.has_unread_news(&a, 1), 1);
    news.mark_read(&a, urgent, 0);
    EXPECT_EQ(news.has_unread_news(&a, 1), 0);
}

// The copy's id must match the item being changed, otherwise neither the stored item nor the copy
// is touched. An unknown id (999) and a field number out of range (50) are refused too, which
// brings the reports to three.
TEST_F(NEWS_STORE, set_item_field_with_another_items_copy_changes_nothing)
{
    NEWS news;
    const STAFF& a = make_human_manager(0, 0);
    NEWS_ITEM first(12), second(12);
    news.store_item(&first, &a);
    news.store_item(&second, &a);
    EXPECT_EQ(news.set_item_field(&a, first.item_id, 3, 9, &second), 0);
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_EQ(second.get_field(3), 0);
    NEWS_ITEM found;
    news.find_item(&a, first.item_id, &found);
    EXPECT_EQ(found.get_field(3), 0);
    EXPECT_EQ(news.set_item_field(&a, 999, 3, 9, nullptr), 0);
    EXPECT_EQ(news.set_item_field(&a, first.item_id, 50, 9, nullptr), 0);
    EXPECT_EQ(reports.error_count(), 3u);
}

// Each of the four refused calls reports one error, count_unread included. None of them may
// allocate a ring or use up an id.
TEST_F(NEWS_STORE, only_human_managers_have_rings)
{
    NEWS news;
    const STAFF& computer = database_tables().staff.records[3];
    NEWS_ITEM item(12);
    EXPECT_EQ(news.store_item(&item, &computer), 0);
    EXPECT_EQ(news.store_item(nullptr, &computer), 0);
    EXPECT_EQ(news.store_item(&item, nullptr), 0);
    EXPECT_EQ(news.count_unread(&computer, 0), 0);
    EXPECT_EQ(reports.error_count(), 4u);
    EXPECT_EQ(news.capacity(), 0);
    EXPECT_EQ(news.last_item_id(), 0);
}

// Lets the first block of 100 through and refuses anything larger, so the failure strikes when a
// second manager needs a ring.
class FAILING_GROWTH : public NEWS {
protected:
    bool grow_items(std::size_t capacity) override { return capacity <= 100 && NEWS::grow_items(capacity); }
};

// Growth to 200 fails, so ring 1 keeps its unused values, the item gets no id and the counter
// stays at 1. The first manager's ring must go on working afterwards, hence the further store and
// the count of 2.
TEST_F(NEWS_STORE, a_failed_growth_leaves_the_store_as_it_was)
{
    FAILING_GROWTH news;
    const STAFF& a = make_human_manager(0, 0);
    const STAFF& b = make_human_manager(1, 1);
    store(news, a, 1);
    NEWS_ITEM item(12);
    EXPECT_EQ(news.store_item(&item, &b), 0);
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_EQ(news.capacity(), 100);
    EXPECT_EQ(+news.ring(1).first, -1);
    EXPECT_EQ(+news.ring(1).next, -1);
    EXPECT_EQ(+news.ring(1).unread, 0);
    EXPECT_EQ(news.last_item_id(), 1);
    EXPECT_EQ(+item.item_id, 0);
    store(news, a, 1);
    EXPECT_EQ(news.count_unread(&a, 0), 2);
}

// The manager has club 2 and national side 25, so one stored item brings two decisions, the club's
// first. The item still counts as unread afterwards.
TEST_F(NEWS_STORE, a_manager_on_holiday_has_his_items_decided_for_club_and_national_side)
{
    HOLIDAYS holidays;
    SCOPED_SERVICE<HUMAN_MANAGER_SERVICES> installed(&holidays);
    NEWS news;
    const STAFF& a = make_human_manager(0, 2, 25);
    holidays.on_holiday = a.id;
    NEWS_ITEM item(12);
    news.store_item(&item, &a);
    const std::vector<RESPONSES::DECISION> expected = {{item.item_id, a.id, 2}, {item.item_id, a.id, 25}};
    EXPECT_EQ(responses.decisions, expected);
    EXPECT_EQ(news.count_unread(&a, 0), 1);
}

// Decisions run from the newest item to the oldest, one each for club 2. The ring keeps its block,
// with first and next both 0, so the next store reuses it and the capacity stays at 100.
TEST_F(NEWS_STORE, clearing_a_managers_news_decides_then_empties_his_ring)
{
    NEWS news;
    const STAFF& a = make_human_manager(0, 2);
    const std::vector<std::int32_t> ids = store(news, a, 3);
    EXPECT_EQ(news.clear_manager_news(&a), 1);
    ASSERT_EQ(responses.decisions.size(), 3u);
    EXPECT_EQ(responses.decisions[0].item_id, ids[2]);
    EXPECT_EQ(responses.decisions[0].club, 2);
    EXPECT_EQ(news.count_unread(&a, 0), 0);
    EXPECT_TRUE(news.get_items(&a, 0).empty());
    EXPECT_EQ(+news.ring(0).first, 0);
    EXPECT_EQ(+news.ring(0).next, 0);
    store(news, a, 1);
    EXPECT_EQ(news.capacity(), 100);
}

// With 1 as its last argument, mark_read also marks the copies held by managers in the reader's
// slot. The copies share one id, which is how the item read by person 24 is found in the ring of
// person 25, while person 26 keeps his unread.
TEST_F(NEWS_STORE, reading_spreads_to_the_managers_of_the_same_player_slot)
{
    HOLIDAYS slots;
    SCOPED_SERVICE<HUMAN_MANAGER_SERVICES> installed(&slots);
    NEWS news;
    const STAFF& a = make_human_manager(0, 0);  // person 24, slot 0
    const STAFF& b = make_human_manager(1, 1);  // person 25, slot 0
    const STAFF& c = make_human_manager(2, 2);  // person 26, slot 1
    NEWS_ITEM item(4);
    news.send_to_all_managers(&item);
    EXPECT_EQ(news.mark_read(&a, item.item_id, 1), 1);
    EXPECT_EQ(news.count_unread(&a, 0), 0);
    EXPECT_EQ(news.count_unread(&b, 0), 0);
    EXPECT_EQ(news.count_unread(&c, 0), 1);
}

}  // namespace
