/*
 * Checks the saved form of the news store, both as raw bytes and through a saved-game archive. The
 * bytes are a capacity, 223 bytes for each item slot, a ring count, sixteen rings of 12 bytes and
 * the last item id, and the offsets in the tests are worked out from that. A ring owns a block of
 * 100 item slots and holds the block's start, the next slot to write and the unread count. Loading
 * gives 1 for success, 0 for an absent member and -1 for a damaged one, and a refused read must
 * leave the store as it was.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "base/zip_file.h"
#include "platform/little_endian.h"
#include "code/news/news_store.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"
#include "tests/support/archive_io.h"

namespace {

using test_support::make_human_manager;

// Gives each test a fresh world. The global store is destroyed first in TearDown, while the tables
// still stand. The report recorder is a member, so it is in place before SetUp and lasts until
// after TearDown.
class NEWS_DAT : public ::testing::Test {
protected:
    void SetUp() override { test_support::make_test_world(); }
    void TearDown() override
    {
        destroy_news();
        database_tables().reset();
        reset_game_state();
    }

    // A store with two rings: slot 2 holds 120 deliveries (some read), slot 0 holds three.
    void fill(NEWS& news)
    {
        // The manager of slot 2 is served first, so its ring gets the block at 0 and slot 0's ring
        // the one at 100. The damage offsets further down depend on this order.
        const STAFF& a = make_human_manager(2, 0);
        const STAFF& b = make_human_manager(0, 1);
        // A ring has 100 places, so 120 deliveries wrap round and the last 20 overwrite the
        // oldest.
        for (int i = 0; i < 120; ++i) {
            NEWS_ITEM item(i % 2 ? 7 : 2000);
            item.set_field(0, i);
            // The e is written as \x65 because a hex escape takes in every hex digit after it:
            // \xF1es would be read as one number too large for a char.
            item.set_string(5, "Logro\xF1\x65s");
            news.store_item(&item, &a);
            // store_item has written the new id into the caller's item, so it can be used right
            // after the call.
            if (i % 3 == 0) news.mark_read(&a, item.item_id, 0);
        }
        for (int i = 0; i < 3; ++i) {
            NEWS_ITEM item(5000);
            news.store_item(&item, &b);
        }
    }

    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
};

// The size is 4 for the capacity, 4 for the ring count, 16 * 12 = 192 for the rings and 4 for the
// last id. An unused ring has -1 for start and next, and 0 unread.
TEST_F(NEWS_DAT, an_empty_store_is_204_bytes)
{
    NEWS news;
    const std::vector<std::uint8_t> bytes = news.write_news_dat();
    ASSERT_EQ(bytes.size(), 204u);
    EXPECT_EQ(load_le<std::int32_t>(bytes.data()), 0);
    EXPECT_EQ(load_le<std::int32_t>(bytes.data() + 4), 16);
    for (int r = 0; r < 16; ++r) {
        EXPECT_EQ(load_le<std::int32_t>(bytes.data() + 8 + 12 * r), -1);
        EXPECT_EQ(load_le<std::int32_t>(bytes.data() + 12 + 12 * r), -1);
        EXPECT_EQ(load_le<std::int32_t>(bytes.data() + 16 + 12 * r), 0);
    }
    EXPECT_EQ(load_le<std::int32_t>(bytes.data() + 200), 0);
}

// One ring in use brings in one block: 4 + 100 * 223 + 4 + 192 + 4 = 22,504 bytes. The whole block
// is written though it holds a single item.
TEST_F(NEWS_DAT, one_ring_is_22504_bytes_with_its_items_in_place)
{
    NEWS news;
    const STAFF& a = make_human_manager(4, 0);
    NEWS_ITEM item(7);
    // Four different byte values, so a wrong byte order would show. Field 49 lies 49 * 4 = 196
    // bytes after the first field.
    item.set_field(49, 0x01020304);
    news.store_item(&item, &a);
    const std::vector<std::uint8_t> bytes = news.write_news_dat();
    ASSERT_EQ(bytes.size(), 22504u);
    EXPECT_EQ(load_le<std::int32_t>(bytes.data()), 100);
    EXPECT_EQ(load_le<std::int32_t>(bytes.data() + 4), 7);                   // type id
    EXPECT_EQ(bytes[8], 1);                                                  // attention
    EXPECT_EQ(load_le<std::int32_t>(bytes.data() + 4 + 5 + 196), 0x01020304);  // field 49
    EXPECT_EQ(load_le<std::int16_t>(bytes.data() + 4 + 207), 2001);         // year
    EXPECT_EQ(load_le<std::int32_t>(bytes.data() + 4 + 214), 1);            // item id
    EXPECT_EQ(bytes[4 + 222], news_addressee_unset);  // stored directly: unset
    EXPECT_EQ(load_le<std::int32_t>(bytes.data() + 4 + 223 + 218), 1);      // empty slot: read
    // Skips the capacity, the block, the ring count and the four rings before this one. Start 0,
    // next 1 and unread 1 follow from a single delivery.
    const std::uint8_t* ring4 = bytes.data() + 4 + 22300 + 4 + 12 * 4;
    EXPECT_EQ(load_le<std::int32_t>(ring4), 0);
    EXPECT_EQ(load_le<std::int32_t>(ring4 + 4), 1);
    EXPECT_EQ(load_le<std::int32_t>(ring4 + 8), 1);
    EXPECT_EQ(load_le<std::int32_t>(bytes.data() + 22500), 1);
}

TEST_F(NEWS_DAT, save_load_save_is_byte_identical)
{
    NEWS news;
    fill(news);
    const std::string first = folder.file("first.sav");
    const std::string second = folder.file("second.sav");
    ASSERT_EQ(save_into_archive(first, [&](ZIP_ARCHIVE& a) { return news.save_to_disk(a); }), 1);

    // This is the global store made by create_news, so TearDown frees it and the test does not.
    NEWS* loaded = load_from_archive(first, [&](ZIP_ARCHIVE& a) { return create_news(&a); });
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->write_news_dat(), news.write_news_dat());
    ASSERT_EQ(save_into_archive(second, [&](ZIP_ARCHIVE& a) { return loaded->save_to_disk(a); }), 1);
    NEWS again;
    ASSERT_EQ(load_from_archive(second, [&](ZIP_ARCHIVE& a) { return again.load_from_disk(a); }), 1);
    EXPECT_EQ(again.write_news_dat(), news.write_news_dat());

    const STAFF& a = database_tables().staff.records[26];
    EXPECT_EQ(loaded->count_unread(&a, 0), news.count_unread(&a, 0));
    EXPECT_EQ(loaded->count_unread(&a, news_category_injuries), news.count_unread(&a, news_category_injuries));
    NEWS_ITEM next(12);
    loaded->store_item(&next, &a);
    // The filled store gave out 120 + 3 = 123 ids, and the loaded one goes on from there. The
    // unary plus passes a copy, since EXPECT_EQ takes its arguments by reference.
    EXPECT_EQ(+next.item_id, 124);
    EXPECT_EQ(reports.error_count(), 0u);
}

// An absent member is not fatal: the load gives 0 and create_news still returns an empty store.
// Each of the two attempts makes one report.
TEST_F(NEWS_DAT, a_missing_member_gives_an_empty_store)
{
    const std::string archive = folder.file("none.sav");
    ASSERT_NE(empty_archive(archive), nullptr);  // a saved game without the member
    NEWS news;
    EXPECT_EQ(load_from_archive(archive, [&](ZIP_ARCHIVE& a) { return news.load_from_disk(a); }), 0);
    NEWS* created = load_from_archive(archive, [&](ZIP_ARCHIVE& a) { return create_news(&a); });
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->capacity(), 0);
    EXPECT_EQ(reports.error_count(), 2u);
}

// After a filled store is destroyed, the next one must start with no capacity and with ids counted
// from 0 again.
TEST_F(NEWS_DAT, a_new_game_starts_with_an_empty_store)
{
    NEWS* first = create_news(nullptr);
    ASSERT_NE(first, nullptr);
    fill(*first);
    destroy_news();
    EXPECT_EQ(get_news(), nullptr);
    NEWS* second = create_news(nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->capacity(), 0);
    EXPECT_EQ(second->last_item_id(), 0);
    EXPECT_EQ(second->write_news_dat().size(), 204u);
}

// A member already in the archive is not replaced; the second save gives 0 and one report.
TEST_F(NEWS_DAT, saving_over_an_existing_member_fails_with_a_report)
{
    NEWS news;
    const std::string archive = folder.file("game.sav");
    ASSERT_EQ(save_into_archive(archive, [&](ZIP_ARCHIVE& a) { return news.save_to_disk(a); }), 1);
    EXPECT_EQ(save_into_archive(archive, [&](ZIP_ARCHIVE& a) { return news.save_to_disk(a); }), 0);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(NEWS_DAT, every_damaged_member_is_refused_and_the_store_kept)
{
    NEWS source;
    fill(source);  // rings: slot 2 at 0, slot 0 at 100
    const std::vector<std::uint8_t> good = source.write_news_dat();
    // Two blocks of items lie before the rings, so this is 4 + 44,600 + 4 = 44,608. From here slot
    // 0 is at +0, the unused slot 1 at +12 and slot 2 at +24, each as start, next and unread.
    const std::size_t rings = 4 + 200 * 223 + 4;
    auto put = [](std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) { store_le(b.data() + at, v); };
    struct CASE {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    // Each entry breaks one rule in an otherwise good image. Slot 0 starts at 100 with three
    // unread items, so a next of 99 or a count of 4 is wrong. Item 150 lies in its block beyond
    // those three, so marking it unread contradicts the count.
    const CASE cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"short read", [](auto& b) { b.resize(b.size() - 1); }},
        {"cut in the items", [](auto& b) { b.resize(5000); }},
        {"trailing byte", [](auto& b) { b.push_back(0); }},
        {"capacity not a ring multiple", [&](auto& b) { put(b, 0, 150); }},
        {"capacity above 1,600", [&](auto& b) { put(b, 0, 1700); }},
        {"negative capacity", [&](auto& b) { put(b, 0, -100); }},
        {"ring count 15", [&](auto& b) { put(b, rings - 4, 15); }},
        {"ring start inside a block", [&](auto& b) { put(b, rings + 24, 50); }},
        {"ring start past the array", [&](auto& b) { put(b, rings + 24, 200); }},
        {"two rings on one block", [&](auto& b) { put(b, rings, 0); put(b, rings + 4, 0); }},
        {"block without a ring", [&](auto& b) { put(b, rings, -1); put(b, rings + 4, -1); put(b, rings + 8, 0); }},
        {"next before first", [&](auto& b) { put(b, rings + 4, 99); }},
        {"next past its block", [&](auto& b) { put(b, rings + 28, 100); }},
        {"unread above 100", [&](auto& b) { put(b, rings + 32, 101); }},
        {"negative unread", [&](auto& b) { put(b, rings + 32, -1); }},
        {"unread count 0 with three unread items", [&](auto& b) { put(b, rings + 8, 0); }},
        {"unread count above its unread items", [&](auto& b) { put(b, rings + 8, 4); }},
        {"an unread item the count misses", [&](auto& b) { put(b, 4 + 223 * 150 + 218, 0); }},
        {"empty ring with a next", [&](auto& b) { put(b, rings + 12, 0); }},
        {"item id above the last", [&](auto& b) { put(b, 4 + 223 * 3 + 214, 500); }},
        {"negative item id", [&](auto& b) { put(b, 4 + 214, -2); }},
        {"negative last id", [&](auto& b) { put(b, b.size() - 4, -1); }},
    };
    for (const CASE& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        NEWS news;
        const STAFF& a = make_human_manager(5, 2);
        // The store holds an item before the read, so a refusal that had cleared or half-filled it
        // would show in the comparison.
        NEWS_ITEM kept(12);
        news.store_item(&kept, &a);
        const std::vector<std::uint8_t> before = news.write_news_dat();
        // Cleared after the store is set up, so the one report counted comes from the read.
        reports.clear();
        EXPECT_FALSE(news.read_news_dat(bytes)) << c.what;
        EXPECT_EQ(reports.error_count(), 1u) << c.what;
        EXPECT_EQ(news.write_news_dat(), before) << c.what;
    }
}

TEST_F(NEWS_DAT, a_damaged_member_in_the_archive_refuses_the_load)
{
    NEWS source;
    fill(source);
    std::vector<std::uint8_t> bytes = source.write_news_dat();
    store_le(bytes.data() + 4, 1);  // ring count 1 at offset 4 once the capacity says 0
    store_le(bytes.data(), 0);
    const std::string archive = folder.file("bad.sav");
    // Written straight through the archive functions, because save_to_disk would write the store's
    // own bytes and not the damaged ones.
    ZIP_FILE* file = zopen(archive.c_str(), "news.dat", zip_mode_write, zip_kind_saved_game, zip_format_coded);
    ASSERT_NE(file, nullptr);
    zwrite(bytes.data(), 1, bytes.size(), file);
    zclose(&file);
    NEWS news;
    EXPECT_EQ(load_from_archive(archive, [&](ZIP_ARCHIVE& a) { return news.load_from_disk(a); }), -1);
    // Unlike with an absent member, create_news gives nothing here and leaves no global store
    // behind.
    EXPECT_EQ(load_from_archive(archive, [&](ZIP_ARCHIVE& a) { return create_news(&a); }), nullptr);
    EXPECT_EQ(get_news(), nullptr);
}

}  // namespace
