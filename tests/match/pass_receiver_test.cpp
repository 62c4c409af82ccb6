// The choice of the pass receiver: the holder through on goal keeps the ball, a goalkeeper never passes
// back behind the ball, the own goalkeeper is a receiver once in 100,000 searches, a high ball goes only a
// short way, a throw-in knows no offside and no angle, an offside team-mate is scored down, and a score equal
// to the start score does not win.
#include <gtest/gtest.h>

#include "tests/match/match_scene.h"

namespace match_test {
namespace {

class PASS_RECEIVER : public MATCH_SCENE {
protected:
    void SetUp() override
    {
        MATCH_SCENE::SetUp();
        engine->restart_kind = 0;
        engine->ball_state = 0;
        engine->offside_row[0] = 11;
        engine->offside_row[1] = 0;
    }
    void hold(MATCH_PLAYER& h, int column, int row, int facing)
    {
        place(h, column, row);
        ball_at(column, row);
        give_ball(h);
        h.facing = static_cast<std::int16_t>(facing);
    }
    struct FOUND {
        MATCH_PLAYER* receiver = nullptr;
        int kind = -1;
        bool space = false;
        int x = -1;
        int y = -1;
        int score = 0;
    };
    FOUND search(int asked)
    {
        FOUND f;
        f.receiver = engine->find_pass_receiver(engine->ball_cell_x, engine->ball_cell_y, f.kind, f.space, f.x, f.y, f.score, asked);
        return f;
    }
    // Everybody of the side but the listed slots off the pitch.
};

TEST_F(PASS_RECEIVER, a_holder_through_on_goal_gets_no_receiver_and_keeps_the_start_score)
{
    keep_only(1, {0});
    MATCH_PLAYER& h = in_slot(0, 9);
    hold(h, 4, 9, 0);
    ASSERT_EQ(engine->get_clear_run_value(h), 1);
    ASSERT_TRUE(h.can_play_to_goal());
    for (int n = 0; n < 50; ++n) {
        h.time_on_ball = static_cast<std::int16_t>(n);
        const FOUND f = search(-1);
        EXPECT_EQ(f.receiver, nullptr);
        EXPECT_GE(f.score, 3 * (n - 1000) - 499);
        EXPECT_LE(f.score, 3 * (n - 1000) + 499);
        EXPECT_EQ(f.kind, -1);
    }
    // With a team-mate nearer the goal the run is worth 2 and he looks for a pass.
    place(in_slot(0, 10), 4, 10);
    EXPECT_EQ(engine->get_clear_run_value(h), 2);
}

TEST_F(PASS_RECEIVER, a_goalkeeper_never_passes_behind_the_balls_row)
{
    MATCH_PLAYER& keeper = in_slot(0, 0);
    hold(keeper, 4, 1, 0);
    place(in_slot(0, 2), 3, 0);
    place(in_slot(0, 3), 5, 0);
    place(in_slot(0, 1), 2, 2);
    place(in_slot(0, 4), 6, 2);
    place(in_slot(0, 5), 4, 3);
    int found = 0;
    for (int n = 0; n < 2000; ++n) {
        keeper.time_on_ball = -20000;
        for (const int facing : {0, 90, 180, 270}) {
            keeper.facing = static_cast<std::int16_t>(facing);
            const FOUND f = search(-1);
            if (!f.receiver) continue;
            ++found;
            EXPECT_GE(f.receiver->zone_y, 1);
        }
    }
    EXPECT_GT(found, 1000);
}

TEST_F(PASS_RECEIVER, the_own_goalkeeper_is_a_receiver_from_the_opponents_half_once_in_100000_searches)
{
    keep_only(0, {0, 9});
    keep_only(1, {0});
    MATCH_PLAYER& h = in_slot(0, 9);
    MATCH_PLAYER& keeper = in_slot(0, 0);
    place(keeper, 4, 5);
    hold(h, 4, 6, 180);  // facing his own goal, in the opponents' half
    place(in_slot(1, 0), 4, 7);  // not through on goal
    ASSERT_FALSE(engine->get_clear_run_value(h) == 1 && h.can_play_to_goal());
    // The generator serves a draw below 100,000 coarsely: a 0 comes about once in 200,000.
    int chosen = 0;
    constexpr int searches = 1200000;
    for (int n = 0; n < searches; ++n) {
        h.time_on_ball = -30000;
        chosen += search(-1).receiver == &keeper;
    }
    EXPECT_GE(chosen, 1);
    EXPECT_LE(chosen, 30);
    // From his own half the goalkeeper is a receiver like any other.
    hold(h, 4, 4, 180);
    place(keeper, 4, 3);
    int own_half = 0;
    for (int n = 0; n < 200; ++n) {
        h.time_on_ball = -30000;
        own_half += search(-1).receiver == &keeper;
    }
    EXPECT_GT(own_half, 150);
}

TEST_F(PASS_RECEIVER, a_high_ball_in_a_free_choice_goes_only_as_kind_61_to_a_team_mate_within_2)
{
    MATCH_PLAYER& h = in_slot(0, 6);
    hold(h, 4, 5, 0);
    engine->ball_state = 4;
    place(in_slot(0, 9), 4, 6);   // distance 1
    place(in_slot(0, 10), 4, 8);  // distance 3
    place(in_slot(0, 7), 6, 6);   // distance 2.23
    int found = 0;
    for (int n = 0; n < 3000; ++n) {
        h.time_on_ball = -20000;
        engine->ball_state = 4;
        const FOUND f = search(-1);
        if (!f.receiver) continue;
        ++found;
        EXPECT_EQ(f.kind, 61);
        EXPECT_LE(MATCH_PLAYER::get_cell_distance(4, 5, f.x, f.y), 2.0f);
    }
    EXPECT_GT(found, 2500);
}

TEST_F(PASS_RECEIVER, a_throw_in_skips_the_offside_and_the_angle)
{
    keep_only(0, {0, 6, 9});
    MATCH_PLAYER& h = in_slot(0, 6);
    MATCH_PLAYER& w = in_slot(0, 9);
    h.ability[ability_byte_65] = 10.0f;
    hold(h, 0, 6, 90);
    place(w, 0, 7);  // straight ahead of the ball's row, beyond the offside row, and away from where he faces
    engine->offside_row[0] = 5;
    w.tick_off_the_ball = 0;
    int thrown = 0;
    int passed = 0;
    for (int n = 0; n < 500; ++n) {
        h.time_on_ball = -30000;
        h.facing = 180;  // the team-mate behind his back
        const FOUND t = search(54);
        thrown += t.receiver == &w;
        if (t.receiver == &w) {
            EXPECT_EQ(t.kind, 54);
        }
        h.facing = 180;
        passed += search(11).receiver == &w;
    }
    EXPECT_EQ(thrown, 500);
    EXPECT_EQ(passed, 0);
}

TEST_F(PASS_RECEIVER, a_team_mate_two_rows_offside_is_scored_down_by_the_square_of_q)
{
    keep_only(0, {0, 6, 9});
    keep_only(1, {0, 2});
    place(in_slot(1, 2), 0, 0);  // an opponent far away: the room of a cell is finite
    MATCH_PLAYER& h = in_slot(0, 6);
    MATCH_PLAYER& w = in_slot(0, 9);
    hold(h, 4, 5, 0);
    place(w, 4, 6);
    engine->offside_row[0] = 4;  // w stands two rows beyond it: Q = 3, squared and one more: 10
    h.tick_creativity = 0;
    h.tick_decisions = 1;
    w.tick_anticipation = 0;  // he never runs into space
    int scores[2] = {};
    for (int loses = 0; loses < 2; ++loses) {
        w.tick_off_the_ball = static_cast<std::int8_t>(loses ? 0 : 120);
        seed_random_numbers(77);
        h.time_on_ball = -30000;
        const FOUND f = search(61);
        ASSERT_EQ(f.receiver, &w);
        scores[loses] = f.score;
    }
    EXPECT_EQ(scores[0] - scores[1], 500 * 10 * 10);
}

TEST_F(PASS_RECEIVER, a_receiver_whose_score_equals_the_start_score_is_not_chosen)
{
    keep_only(0, {0, 6, 9});
    MATCH_PLAYER& h = in_slot(0, 6);
    hold(h, 4, 5, 0);
    place(in_slot(0, 9), 4, 6);
    bool tied = false;
    for (int seed = 1; seed < 60 && !tied; ++seed) {
        seed_random_numbers(seed);
        h.time_on_ball = -30000;
        const FOUND best = search(61);
        if (!best.receiver) continue;
        seed_random_numbers(seed);
        const int a = random_number(500);
        const int b = random_number(500);
        const long long need = best.score + a - b;
        if (need % 3 != 0 || need / 3 + 1000 > 32767 || need / 3 + 1000 < -32768) continue;
        tied = true;
        h.time_on_ball = static_cast<std::int16_t>(need / 3 + 1000);
        seed_random_numbers(seed);
        const FOUND same = search(61);
        EXPECT_EQ(same.receiver, nullptr);
        EXPECT_EQ(same.score, best.score);
        h.time_on_ball = static_cast<std::int16_t>(need / 3 + 999);
        seed_random_numbers(seed);
        EXPECT_NE(search(61).receiver, nullptr);
    }
    EXPECT_TRUE(tied);
}

}  // namespace
}  // namespace match_test
