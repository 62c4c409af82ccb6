// The comparison's position verdicts and stars: the plain and full-back rules, two keepers, a striker against
// a keeper, a masked attribute that counts nowhere, and the star thresholds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "code/database/attributes.h"
#include "code/database/records/people_records.h"
#include "code/people/screens/compare_screen.h"

namespace {

// Zeroes the whole record, then gives each position and side a rating of 1, so a test raises just
// the ratings it is about.
PLAYER blank_player()
{
    PLAYER p;
    std::memset(&p, 0, sizeof p);
    p.goalkeeper_rating = p.sweeper_rating = p.defender_rating = p.defensive_midfielder_rating = 1;
    p.midfielder_rating = p.attacking_midfielder_rating = p.striker_rating = p.wing_back_rating = 1;
    p.left_side_rating = p.right_side_rating = p.centre_rating = 1;
    return p;
}

// A full set of attribute values, 10 each. Two fresh sets are level, so a test that changes one
// index knows that any movement in a score comes from that attribute.
struct VALUES {
    std::uint8_t v[32] = {};
    VALUES()
    {
        for (auto& x : v) x = 10;
    }
};

constexpr int goalkeeper = 0, sweeper = 1, full_back = 3, striker = 9;

TEST(COMPARE_SCREEN, stars_turn_at_six_and_minus_seven)
{
    // The scale is lopsided by one. Stars change at 6, 12 and 36 going up but at -7, -13 and -37
    // going down, so -6 still shows the dash while 6 already earns a star.
    const struct {
        int score;
        const char* stars;
        int side;
    } rows[] = {{5, "  -", 0}, {6, "  *", 1}, {-6, "  -", 0}, {-7, "  *", -1}, {11, "  *", 1}, {12, "  **", 1},
                {35, "  ****", 1}, {36, "  *****", 1}, {-36, "  ****", -1}, {-37, "  *****", -1}, {-12, "  *", -1},
                {-13, "  **", -1}};
    for (const auto& row : rows) {
        // No row expects 9, so a call that left side unwritten would fail the check below.
        int side = 9;
        EXPECT_STREQ(compare_stars(row.score, side), row.stars) << row.score;
        EXPECT_EQ(side, row.side) << row.score;
    }
}

TEST(COMPARE_SCREEN, two_keepers_compare_their_ratings_and_a_striker_against_a_keeper_wins_up_front)
{
    PLAYER a = blank_player(), b = blank_player();
    VALUES va, vb;
    a.goalkeeper_rating = 20;
    b.goalkeeper_rating = 17;
    COMPARE_VERDICTS v = compare_players(a, b, va.v, vb.v);
    // Both attribute sets are all 10 here, so the 6 has to come from the ratings, 20 against 17.
    EXPECT_EQ(v.positions[goalkeeper].score, 6);
    EXPECT_TRUE(v.both_keepers);
    EXPECT_FALSE(v.positions[sweeper].applies);
    // 15 against 15 scores +35; 15 against 16 -35.
    a.goalkeeper_rating = 15;
    b.goalkeeper_rating = 15;
    EXPECT_EQ(compare_players(a, b, va.v, vb.v).positions[goalkeeper].score, 35);
    b.goalkeeper_rating = 16;
    EXPECT_EQ(compare_players(a, b, va.v, vb.v).positions[goalkeeper].score, -35);
    // A striker against a keeper, the striker one better at finishing (weight 2) and handling one worse.
    a = blank_player();
    b = blank_player();
    a.striker_rating = 20;
    b.goalkeeper_rating = 20;
    va.v[12] = 11;  // finishing
    va.v[14] = 9;   // handling
    v = compare_players(a, b, va.v, vb.v);
    // Finishing is 11 against 10, and one point at weight 2 adds 2 to the 35. On the next line
    // handling is 9 against 10, which takes 2 more off -35.
    EXPECT_EQ(v.positions[striker].score, 35 + 2);
    EXPECT_EQ(v.positions[goalkeeper].score, -35 - 2);
    EXPECT_FALSE(v.both_keepers);
    EXPECT_FALSE(v.positions[sweeper].applies);
}

TEST(COMPARE_SCREEN, a_masked_pace_counts_nowhere_and_the_full_back_rule)
{
    PLAYER a = blank_player(), b = blank_player();
    VALUES va, vb;
    a.striker_rating = b.striker_rating = 18;
    va.v[21] = 20;  // pace, hidden for the second player
    vb.v[21] = attribute_hidden;
    // The striker ratings are level at 18 and the other attributes at 10, so a pace of 20 that
    // leaked into the sum would show as a score other than 0.
    EXPECT_EQ(compare_players(a, b, va.v, vb.v).positions[striker].score, 0);
    vb.v[21] = 10;
    // With pace visible on both sides, 20 against 10 is ten points and scores 20.
    EXPECT_EQ(compare_players(a, b, va.v, vb.v).positions[striker].score, 20);
    // A full back against a man with no defending and no side: +35.
    va.v[21] = 10;
    a.defender_rating = 16;
    a.left_side_rating = 15;
    COMPARE_VERDICTS v = compare_players(a, b, va.v, vb.v);
    EXPECT_TRUE(v.positions[full_back].applies);
    EXPECT_EQ(v.positions[full_back].score, 35);
    // Both without a side rating of 15: n/a.
    a.left_side_rating = 14;
    // The defender rating is still 16, so the drop of the left side from 15 to 14 alone takes the
    // position away.
    EXPECT_FALSE(compare_players(a, b, va.v, vb.v).positions[full_back].applies);
}

TEST(COMPARE_SCREEN, morale_words_follow_the_difference)
{
    const struct {
        int d;
        const char* starts;
        int side;
    } rows[] = {{2, "Same", 0}, {-3, "Same", 0}, {3, "Marginal", 1}, {-4, "Marginal", -1}, {7, "Better", 1},
                {-8, "Better", -1}, {13, "Superior", 1}, {-14, "Superior", -1}};
    for (const auto& row : rows) {
        // As with the stars, 9 is a value no row expects, so an unwritten side is caught.
        int side = 9;
        const std::string word = compare_morale_word(row.d, side);
        // rfind from position 0 matches only at the very start, so this checks how the text begins
        // and leaves the rest of the wording open.
        EXPECT_EQ(word.rfind(row.starts, 0), 0u) << row.d;
        EXPECT_EQ(side, row.side) << row.d;
    }
}

}  // namespace
