// A player's rating through the match, his tiring, his cooling down and his recovery at a period's end.
#include <cmath>

#include "tests/match/match_scene.h"

using namespace match_test;

class RATING_CONDITION : public MATCH_SCENE {};

TEST_F(RATING_CONDITION, ratings_climb_and_drift_by_position)
{
    // A goalkeeper who has conceded nothing passes random_number(0) every tick and climbs to 7350.
    MATCH_PLAYER& keeper = in_slot(0, 0);
    keeper.match_rating = 7000;
    engine->team_stats[1].shots_on_target = 1;
    for (int tick = 0; tick < 400; ++tick) keeper.update_rating();
    EXPECT_EQ(keeper.match_rating, 7350);
    // A forward with two goals climbs by 10 a tick until 7750 (then only the occasional drop).
    MATCH_PLAYER& forward = in_slot(0, 9);
    forward.match_rating = 7000;
    forward.stats[stat_goals] = 2;
    forward.update_rating();
    EXPECT_GE(forward.match_rating, 7009);
    for (int tick = 0; tick < 200; ++tick) forward.update_rating();
    EXPECT_GE(forward.match_rating, 7740);
    EXPECT_LE(forward.match_rating, 7759);
    // Assists and goals set floors.
    MATCH_PLAYER& midfielder = in_slot(0, 6);
    midfielder.match_rating = 5000;
    midfielder.stats[stat_assists] = 2;
    midfielder.update_rating();
    EXPECT_GE(midfielder.match_rating, 425 * 2 + 6000 - 1);
    // Busy ticks fall to 0 and agitation cools towards its floor.
    midfielder.busy_ticks = -3;
    midfielder.agitation = 90;
    midfielder.update_rating();
    EXPECT_EQ(midfielder.busy_ticks, 0);
    EXPECT_NEAR(midfielder.agitation, 76.5f, 0.01f);
}

TEST_F(RATING_CONDITION, condition_drains_by_distance_and_action_and_changes_apply_each_minute)
{
    MATCH_PLAYER& p = in_slot(0, 6);
    struct CASE {
        float condition, per_cell;
    };
    for (const CASE& c : {CASE{9600, 12.0f / 11}, CASE{9000, 10.0f / 11}, CASE{8000, 8.0f / 11}, CASE{7750, 6.0f / 11}}) {
        p.condition = c.condition;
        p.drain_condition(2.0f, -1);
        EXPECT_NEAR(p.condition, c.condition - 2 * c.per_cell, 0.01) << c.condition;
    }
    p.condition = 1.0f;
    p.drain_condition(5.0f, 19);
    EXPECT_EQ(p.condition, 0.0f);
    // A change of exactly 1.0 is applied once and cleared; any other halves.
    int applied_minutes = 0;
    p.condition = 5000;
    p.condition_change = 1.0f;
    for (int tick = 0; tick < 200 && p.condition_change != 0.0f; ++tick) {
        p.update_minute();
        ++applied_minutes;
    }
    EXPECT_EQ(p.condition_change, 0.0f);
    EXPECT_EQ(p.condition, 5001.0f);
    p.condition_change = -400.0f;
    for (int tick = 0; tick < 400; ++tick) p.update_minute();
    EXPECT_LT(p.condition, 5001.0f);
    EXPECT_NE(p.condition_change, 0.0f);
}

TEST_F(RATING_CONDITION, recovery_at_a_period_end_grows_with_the_minute_he_left)
{
    MATCH_PLAYER& p = in_slot(0, 6);
    const int fitness = p.player->hidden_52[0];
    const float full = static_cast<float>(12 * fitness + 85);
    struct CASE {
        int minute;
        float share;
    };
    // The share is a percentage: nothing at minute 46, the whole at 64 (100.08 %), the whole from 65 on.
    for (const CASE& c : {CASE{46, 0.0f}, CASE{55, 0.5004f}, CASE{64, 1.0008f}, CASE{65, 1.0f}, CASE{80, 1.0f}, CASE{30, 1.0f}}) {
        p.condition = 7000;
        p.condition_change = 0;
        p.substitution_minute = static_cast<std::int8_t>(c.minute);
        p.settle_condition(1);
        EXPECT_NEAR(p.period_condition, 7000 + c.share * full, 0.5) << c.minute;
    }
    p.substitution_minute = -1;
    // At half time a player on the bench recovers nothing; one on the pitch does.
    MATCH_PLAYER& bench = at(0, 15);
    ASSERT_FALSE(bench.on_pitch());
    bench.condition = 8000;
    bench.settle_condition(0);
    EXPECT_EQ(bench.condition, 8000.0f);
    p.condition = 8000;
    p.settle_condition(0);
    EXPECT_NEAR(p.condition, 8000 + 12 * fitness + 325, 0.01);
    // A period's condition never passes 10000.
    p.condition = 9990;
    p.settle_condition(1);
    EXPECT_EQ(p.period_condition, 10000.0f);
}
