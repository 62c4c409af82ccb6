/*
 * Checks the news item record on its own, without a store: how a new item is stamped, how its 50
 * number fields double as a text area, and how its type decides category and attention. The
 * fixture builds the test world because a new item takes its date and part of day from the game
 * state and the attention checks need staff records. Refused calls are counted through the
 * recorded reports.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "code/news/news_item.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace {

class NEWS_ITEM_TEST : public ::testing::Test {
protected:
    void SetUp() override { test_support::make_test_world(); }
    void TearDown() override { database_tables().reset(); reset_game_state(); }
    test_support::RECORDING_REPORTS reports;
};

TEST_F(NEWS_ITEM_TEST, new_item_is_stamped_and_unstored)
{
    // Set before the item is built, because the constructor copies the part of day.
    game_state().time_of_day = 2;
    NEWS_ITEM item(4001, 1);
    // The unary plus makes a temporary of the field, so that a byte-sized one prints as a number
    // if its check fails.
    EXPECT_EQ(+item.type_id, 4001);
    EXPECT_EQ(+item.attention, 1);
    EXPECT_EQ(DATE(item.created), DATE::DATE_from_dmy(1, 6, 2001));
    EXPECT_EQ(+item.part_of_day, 2);
    EXPECT_EQ(+item.item_id, 0);
    EXPECT_EQ(+item.read_flag, 0);
    EXPECT_EQ(+item.addressee_kind, news_addressee_unset);
    for (int i = 0; i < news_field_count; ++i) EXPECT_EQ(item.get_field(i), 0);
}

TEST_F(NEWS_ITEM_TEST, fields_outside_the_record_are_refused)
{
    NEWS_ITEM item(1);
    for (int index : {-1, 50, 1000}) {
        // Cleared for each index, so the count of 2 stands for one refused write and one refused
        // read.
        reports.clear();
        EXPECT_EQ(item.set_field(index, 7), 0);
        EXPECT_EQ(item.get_field(index), 0);
        EXPECT_EQ(reports.error_count(), 2u) << index;
    }
    EXPECT_EQ(item.set_field(49, -3), 1);
    EXPECT_EQ(item.get_field(49), -3);
}

TEST_F(NEWS_ITEM_TEST, strings_are_cut_at_the_end_of_the_field_area)
{
    struct CASE {
        int index;
        std::size_t length;
        std::size_t kept;
        int next;
    };
    // The area is 50 fields of 4 bytes, and a string needs its terminator inside it. From field 48
    // there are 8 bytes, so 7 of 20 characters are kept. The next free field is rounded up: at
    // field 10, 3 characters and the terminator fill one field and give 11, while 4 characters
    // need 5 bytes and give 12.
    const CASE cases[] = {
        {0, 250, 199, 50}, {10, 3, 3, 11}, {10, 4, 4, 12}, {0, 0, 0, 1}, {48, 20, 7, 50}, {49, 3, 3, 50}, {49, 5, 3, 50},
    };
    for (const CASE& c : cases) {
        NEWS_ITEM item(5000);
        const std::string text(c.length, 'x');
        int next = -1;
        ASSERT_EQ(item.set_string(c.index, text.c_str(), &next), 1);
        EXPECT_EQ(next, c.next) << c.index << " " << c.length;
        char buffer[300];
        ASSERT_EQ(item.get_string(c.index, buffer, sizeof buffer), 1);
        EXPECT_EQ(std::strlen(buffer), c.kept) << c.index << " " << c.length;
        // The field area starts 5 bytes into the record, so this is its last byte; it has to be
        // zero even when the text was cut.
        EXPECT_EQ(reinterpret_cast<const unsigned char*>(&item)[5 + 199], 0);
    }
}

TEST_F(NEWS_ITEM_TEST, get_string_stops_at_the_field_area_and_the_buffer)
{
    NEWS_ITEM item(5000);
    for (int i = 0; i < news_field_count; ++i) item.set_field(i, 0x41414141);  // no terminator anywhere
    char buffer[300];
    ASSERT_EQ(item.get_string(40, buffer, sizeof buffer), 1);
    // Fields 40 to 49 hold 40 bytes, so reading ends with the area although the buffer has room
    // for more.
    EXPECT_EQ(std::strlen(buffer), 40u);
    // A buffer of 10 gets 9 characters and the terminator.
    ASSERT_EQ(item.get_string(0, buffer, 10), 1);
    EXPECT_EQ(std::string(buffer), "AAAAAAAAA");
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(NEWS_ITEM_TEST, bad_string_arguments_are_refused)
{
    NEWS_ITEM item(5000);
    char buffer[10];
    EXPECT_EQ(item.set_string(50, "a"), 0);
    EXPECT_EQ(item.set_string(-1, "a"), 0);
    EXPECT_EQ(item.set_string(0, nullptr), 0);
    EXPECT_EQ(item.get_string(0, nullptr, 10), 0);
    EXPECT_EQ(item.get_string(0, buffer, 0), 0);
    EXPECT_EQ(item.get_string(50, buffer, 10), 0);
    EXPECT_EQ(reports.error_count(), 6u);
}

TEST_F(NEWS_ITEM_TEST, categories_follow_the_type_ranges)
{
    // Types are taken at both ends of the ranges. The last range stops at 6032, so 6033 and 6999
    // have no category, and a type without one reports an error.
    const std::pair<std::int32_t, int> cases[] = {
        {1, 2}, {999, 2}, {1000, 7}, {1999, 7}, {2000, 3}, {2999, 3}, {3000, 4}, {3999, 4}, {4000, 5},
        {4999, 5}, {5000, 1}, {5999, 1}, {6000, 6}, {6032, 6}, {0, 0}, {-4, 0}, {6033, 0}, {6999, 0}, {7000, 0},
    };
    for (const auto& [type, category] : cases) {
        reports.clear();
        EXPECT_EQ(NEWS_ITEM(type).get_category(), category) << type;
        EXPECT_EQ(reports.error_count(), category == 0 ? 1u : 0u) << type;
    }
}

TEST_F(NEWS_ITEM_TEST, attention_by_type_and_addressee)
{
    STAFF& human = test_support::make_human_manager(0, 3);
    const STAFF& computer = database_tables().staff.records[5];
    const std::int32_t human_id = human.id;
    struct CASE {
        std::int32_t type;
        int field;
        std::int32_t value;
        int for_human;
        int for_computer;
    };
    // A field of -1 means that none is set. Types 4001 and 4022 depend on who asks: club 3 in
    // field 5 concerns the human, club 5 the computer manager. Type 6000 goes by the person named
    // in field 0, so both askers get the same answer.
    const CASE cases[] = {
        {7, -1, 0, 1, 1},        {40, -1, 0, 1, 1},       {12, -1, 0, 0, 0},     {2000, -1, 0, 0, 0},
        {1000, -1, 0, 0, 0},     {3012, -1, 0, 1, 1},     {4032, -1, 0, 1, 1},   {5000, -1, 0, 1, 1},
        {4001, 5, 3, 1, 0},      {4001, 5, 5, 0, 1},      {4022, 4, 3, 1, 0},    {4022, 5, 5, 0, 1},
        {4022, 4, 9, 0, 0},      {6000, 0, human_id, 1, 1}, {6000, 0, 5, 0, 0},  {6000, 0, 40, 0, 0},
    };
    for (const CASE& c : cases) {
        NEWS_ITEM item(c.type);
        if (c.field >= 0) item.set_field(c.field, c.value);
        EXPECT_EQ(item.needs_attention(&human), c.for_human) << c.type << " " << c.value;
        EXPECT_EQ(item.needs_attention(&computer), c.for_computer) << c.type << " " << c.value;
    }
    EXPECT_EQ(NEWS_ITEM(7).needs_attention(nullptr), 0);
    // The one report belongs to the null manager, so the cases above caused none.
    EXPECT_EQ(reports.error_count(), 1u);
}

}  // namespace
