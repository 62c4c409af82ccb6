// Position code names, abbreviations and a player's natural positions.
#include <gtest/gtest.h>

#include <string>

#include "code/database/records/people_records.h"
#include "code/tactics/position_codes.h"
#include "tests/support/recording_reports.h"

namespace {

using test_support::RECORDING_REPORTS;

TEST(POSITION_CODES, names_and_abbreviations)
{
    struct CASE {
        std::uint16_t code;
        int short_flag;
        const char* abbreviation;
    };
    // A code with both left and right, 0x0884, is named by its left side. The short flag drops the
    // side of attacking and defensive midfielders but not of defenders.
    const CASE cases[] = {{0x0220, 0, "AMC"}, {0x0220, 1, "AM"}, {0x0104, 0, "DC"}, {0x0104, 1, "DC"},
                          {0x0001, 0, "GK"},  {0x0884, 0, "DL"}, {0x0802, 0, "SWR"}, {0x0808, 1, "DM"}};
    for (const CASE& c : cases) {
        // Ten characters is the least the short name accepts, and 100 the least for the full name
        // below; 9 and 99 are refused.
        char text[10];
        ASSERT_EQ(get_position_short_name(c.code, text, sizeof text, c.short_flag), 1);
        EXPECT_STREQ(text, c.abbreviation) << std::hex << c.code;
    }
    char text[100];
    ASSERT_EQ(get_position_name(0x0884, text, sizeof text, 1), 1);
    EXPECT_STREQ(text, "Defender Left");
    // The goalkeeper bit 0x0001 wins over the forward bit 0x0040 and needs no side.
    ASSERT_EQ(get_position_name(0x0041, text, sizeof text, 1), 1);
    EXPECT_STREQ(text, "Goalkeeper");
    // With 0 as last argument a missing side is allowed and the text ends after the space; with 1
    // the same code is refused.
    ASSERT_EQ(get_position_name(0x0040, text, sizeof text, 0), 1);
    EXPECT_STREQ(text, "Forward ");
    ASSERT_EQ(get_position_part_name(0x1000, text, sizeof text), 1);
    EXPECT_STREQ(text, "Free Role");
    ASSERT_EQ(get_position_part_name(0x2000, text, sizeof text), 1);
    EXPECT_STREQ(text, "");

    RECORDING_REPORTS reports;
    EXPECT_EQ(get_position_name(0x0040, text, sizeof text, 1), 0);
    EXPECT_EQ(get_position_name(0x0840, text, 99, 0), 0);
    EXPECT_EQ(get_position_short_name(0x0800, text, 10, 0), 0);
    EXPECT_EQ(get_position_short_name(0x0010, text, 10, 0), 0);
    EXPECT_EQ(get_position_short_name(0x0810, text, 9, 0), 0);
    std::uint16_t position = 0, side = 0;
    EXPECT_EQ(split_position_code(0x0010, &position, &side), 0);
    EXPECT_EQ(position, 0x0010);  // written before the missing side was found
    EXPECT_EQ(reports.error_count(), 6u);
    // A goalkeeper without a side is given the centre, 0x0200, instead of a failure.
    EXPECT_EQ(split_position_code(0x0001, &position, &side), 1);
    EXPECT_EQ(side, 0x0200);
}

TEST(POSITION_CODES, natural_positions_lower_the_bar_until_one_is_found)
{
    struct CASE {
        int midfielder, attacking, right, left, centre;
        std::uint16_t expected;
    };
    // Sides are judged apart from positions: with right 16, centre 13 and left 9 the bar stops
    // above 13 and only right, 0x0800, is taken. With all three at 12 each is taken, which gives
    // 0x0A90, and ratings of 9 are too low for the bar to reach.
    const CASE cases[] = {
        {14, 12, 16, 9, 13, 0x0810},
        {14, 12, 12, 12, 12, 0x0A90},
        {9, 9, 9, 9, 9, 0},
        {16, 16, 15, 1, 1, 0x0820},  // attacking midfielder wins over midfielder at one bar
    };
    for (const CASE& c : cases) {
        PLAYER player{};
        // The position ratings not under test are set to 1 so that none of them is found before
        // the two that vary.
        player.goalkeeper_rating = 1;
        player.sweeper_rating = 1;
        player.defender_rating = 1;
        player.defensive_midfielder_rating = 1;
        player.striker_rating = 1;
        player.midfielder_rating = static_cast<std::int8_t>(c.midfielder);
        player.attacking_midfielder_rating = static_cast<std::int8_t>(c.attacking);
        player.right_side_rating = static_cast<std::int8_t>(c.right);
        player.left_side_rating = static_cast<std::int8_t>(c.left);
        player.centre_rating = static_cast<std::int8_t>(c.centre);
        EXPECT_EQ(get_player_positions(&player), +c.expected) << c.midfielder << " " << c.right;
    }
    RECORDING_REPORTS reports;
    EXPECT_EQ(get_player_positions(nullptr), 0);
    EXPECT_EQ(reports.error_count(), 1u);
}

}  // namespace
