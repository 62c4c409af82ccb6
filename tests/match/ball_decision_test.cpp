// The ball holder's decision: the restarts he takes, the keeper with the ball in his hands, the late run to
// the corner flag and the shoot-out's choices, read from what the decision sets going.
#include <gtest/gtest.h>

#include "code/database/records/people_records.h"
#include "tests/match/match_scene.h"

namespace match_test {
namespace {

class BALL_DECISION : public MATCH_SCENE {
protected:
    // Runs of the side's forward that ended behind his cell, over 400 decisions; `runs` counts the runs.
    int backward_runs_of_a_hemmed_in_forward(int side, int& runs);
};

// A penalty is struck as a penalty, never passed.
TEST_F(BALL_DECISION, a_penalty_is_always_shot_as_a_penalty)
{
    MATCH_PLAYER& taker = in_slot(0, 9);
    MATCH_PLAYER& keeper = in_slot(1, 0);
    int penalties = 0;
    for (int n = 0; n < 300; ++n) {
        place(keeper, 4, 11);
        keeper.busy_ticks = 0;
        on_the_ball(taker, 4, 10, 0);
        engine->restart_kind = 5;
        engine->last_shot_side = -1;
        const int passes = taker.stats[stat_passes];
        const int taken = taker.stats[stat_penalties_taken];
        const std::size_t from = mark();
        EXPECT_EQ(taker.decide_on_ball(0), 0);
        ASSERT_EQ(broken_rules(), "");
        EXPECT_EQ(engine->last_shot_side, 0) << n;
        EXPECT_EQ(taker.stats[stat_passes], passes);
        // Taken in open play it counts; its rare variant is taken again at once.
        const bool counted = taker.stats[stat_penalties_taken] == taken + 1;
        EXPECT_TRUE(counted || posted_since(from, 8439) > 0) << n;
        penalties += counted;
        taker.stats[stat_penalties_taken] = 0;
    }
    EXPECT_GT(penalties, 280);
}

// A free kick far from goal, or out wide, is passed as an indirect one: to a team-mate, or without one to
// column 4 two rows short of the side's offside row. Near goal in the centre a taker of flair shoots it.
TEST_F(BALL_DECISION, a_far_or_wide_free_kick_is_passed_or_aimed_short_of_the_offside_row)
{
    struct CASE {
        int column;
        int row;
        bool alone;  // no team-mate to pass to
        bool shot;
    };
    // The cases with a side of one come last: his team-mates stay off.
    const CASE cases[] = {{4, 6, false, false}, {0, 9, false, false}, {4, 7, false, false}, {4, 9, false, true},
                          {4, 6, true, false},  {8, 10, true, false}, {1, 8, true, false},  {3, 10, true, true}};
    int aimed = 0;
    int short_passes = 0;
    for (const CASE& c : cases) {
        if (c.alone) keep_only(0, {9});
        MATCH_PLAYER& taker = in_slot(0, 9);
        for (int n = 0; n < 60; ++n) {
            on_the_ball(taker, c.column, c.row, 0);
            taker.tick_flair = 30;  // the threshold to shoot would be reached
            taker.ability[ability_set_pieces] = 20.0f;
            engine->restart_kind = 6;
            engine->restart_placement = 0;
            engine->last_shot_side = -1;
            engine->last_pass_kind = 0;
            engine->update_offside_rows();
            const int offside_row = engine->offside_row[0];
            taker.decide_on_ball(0);
            ASSERT_EQ(broken_rules(), "");
            if (c.shot) {
                EXPECT_EQ(engine->last_shot_side, 0) << c.column << "," << c.row;
                continue;
            }
            EXPECT_EQ(engine->last_shot_side, -1) << c.column << "," << c.row;
            EXPECT_NE(engine->restart_placement, 6);
            EXPECT_EQ(taker.action_kind, 55);
            if (c.alone && engine->last_pass_kind == 55) {
                // The pass may be misdirected by a cell or two on its way.
                const int dx = engine->flight_target_x - 4;
                const int dy = engine->flight_target_y - std::clamp(offside_row - 2, 0, 11);
                EXPECT_LE(std::abs(dx) + std::abs(dy), 4);
                aimed += dx == 0 && dy == 0;
                ++short_passes;
            }
        }
        set_out_for_kick_off();
    }
    EXPECT_GT(short_passes, 100);
    EXPECT_GT(aimed * 10, short_passes * 8);
}

// A keeper with the ball in his hands has 200 on the ball, 270 once raised, and never clears it under
// pressure or from his defensive third; on the ground the same keeper clears it.
TEST_F(BALL_DECISION, a_keeper_with_the_ball_in_his_hands_has_time_and_never_clears_it)
{
    keep_only(0, {0});  // nobody to throw it to
    MATCH_PLAYER& keeper = in_slot(0, 0);
    MATCH_PLAYER& first = in_slot(1, 9);
    MATCH_PLAYER& second = in_slot(1, 10);
    engine->managers[0].situation = 3;  // men behind the ball
    engine->clock = 10;
    int cleared[2] = {};
    int held = 0;
    for (const int state : {-1, 0}) {
        for (int n = 0; n < 300; ++n) {
            place(first, 4, 1);
            place(second, 3, 1);
            on_the_ball(keeper, 4, 0, state);
            engine->last_pass_kind = 0;
            keeper.decide_on_ball(0);
            ASSERT_EQ(broken_rules(), "");
            // A clearance leaves his action as it was.
            const bool clearance = keeper.action_kind == 101 && engine->last_pass_kind != 0;
            cleared[state == -1 ? 0 : 1] += clearance;
            if (state == -1) {
                EXPECT_EQ(keeper.action_kind, 16) << n;
                if (engine->ball_holder == &keeper) {
                    EXPECT_EQ(keeper.time_on_ball, 270);
                    ++held;
                }
            }
        }
    }
    EXPECT_EQ(cleared[0], 0);
    EXPECT_GT(cleared[1], 250);
    EXPECT_GT(held, 100);
}

// Late on, a flank player of a side one or two goals up takes the ball to the corner flag from the attacking
// corner zone; a level side does not.
TEST_F(BALL_DECISION, late_in_a_match_a_narrow_lead_takes_the_ball_to_the_corner_flag)
{
    keep_only(0, {7});
    MATCH_PLAYER& winger = in_slot(0, 7);
    MATCH_PLAYER& back = in_slot(1, 4);
    winger.person->personal_89[3] = 0;  // no sportsmanship
    engine->managers[0].situation = 3;  // men behind the ball
    struct CASE {
        int goals;
        bool late;
        int least;
        int most;
    };
    const CASE cases[] = {{1, true, 100, 200}, {2, true, 100, 200}, {0, true, 0, 0}, {3, true, 0, 0}, {1, false, 0, 0}};
    for (const CASE& c : cases) {
        rewind_clock();
        engine->clock = static_cast<std::int16_t>(c.late ? 89 * ticks_per_minute + 5 : 30 * ticks_per_minute);
        int runs = 0;
        for (int n = 0; n < 200; ++n) {
            engine->team_stats[0].goals = static_cast<std::int8_t>(c.goals);  // a shot of his may have scored
            engine->team_stats[1].goals = 0;
            place(back, 1, 11);  // between him and the goal: no clear run
            on_the_ball(winger, 0, 10, 0);
            engine->possession_count[0] = 0;
            winger.decide_on_ball(0);
            ASSERT_EQ(broken_rules(), "");
            // The run to the flag is a take-on that adds ten to the side's possession run.
            runs += winger.action_kind == 16 && engine->possession_count[0] >= 10;
        }
        EXPECT_GE(runs, c.least) << c.goals << " " << c.late;
        EXPECT_LE(runs, c.most) << c.goals << " " << c.late;
    }
}

// Late on, with no clear run and nothing better, a player in the opponents' half runs for the corner flag on
// the side of his target (the facing of a run towards the flag in column 8 is read); earlier he does not.
TEST_F(BALL_DECISION, late_in_a_match_a_player_in_the_opponents_half_runs_for_the_corner_flag)
{
    keep_only(0, {10});
    MATCH_PLAYER& forward = in_slot(0, 10);  // his target lies right of centre: the flag in column 8
    forward.person->personal_89[3] = 0;
    engine->managers[0].situation = 3;
    const int skew = forward.player ? 2 * (forward.player->right_foot - forward.player->left_foot) : 0;
    const int towards_flag = (get_bearing(2, 4) + skew + 360) % 360;  // from (4, 7) towards (6, 11)
    int runs[2] = {};
    for (const bool late : {true, false}) {
        rewind_clock();
        engine->clock = static_cast<std::int16_t>(late ? 89 * ticks_per_minute + 5 : 30 * ticks_per_minute);
        for (int n = 0; n < 200; ++n) {
            engine->team_stats[0].goals = engine->team_stats[1].goals = 0;
            on_the_ball(forward, 4, 7, 0);
            forward.facing = 0;
            forward.tick_flair = 0;
            forward.tick_positioning = 10;
            forward.tick_agility = 20.0f;  // no wobble in his turn
            forward.tick_anticipation = 20.0f;
            forward.decide_on_ball(0);
            ASSERT_EQ(broken_rules(), "");
            runs[late ? 0 : 1] += forward.action_kind == 17 && std::abs(forward.facing - towards_flag) <= 1;
        }
    }
    EXPECT_GT(runs[0], 50);
    EXPECT_EQ(runs[1], 0);
}

// A forward hemmed in, with opponents on his cell and on every cell around it, finds no free cell to run into;
// when he runs all the same (a flair moment) he heads for his target zone and never back towards his own goal.
// Without a free cell the run once went to the corner flag at (0, 0): the home side's own, the away side's
// attacking corner.
int BALL_DECISION::backward_runs_of_a_hemmed_in_forward(int side, int& runs)
{
    const int other = 1 - side;
    keep_only(side, {0, 10});
    MATCH_PLAYER& forward = in_slot(side, 10);
    const int row = side == 0 ? 5 : 6;
    int back = 0;
    for (int n = 0; n < 400; ++n) {
        rewind_clock();
        place(in_slot(side, 0), 4, side == 0 ? 0 : 11);
        place(in_slot(other, 0), 4, side == 0 ? 11 : 0);
        for (int k = 1; k <= 9; ++k) {
            MATCH_PLAYER& d = in_slot(other, k);
            place(d, 3 + (k - 1) % 3, row - 1 + (k - 1) / 3);
            d.busy_ticks = 0;
        }
        on_the_ball(forward, 4, row, 0);
        forward.tick_flair = static_cast<std::int8_t>(1 + n % 20);
        forward.decide_on_ball(0);
        EXPECT_EQ(broken_rules(), "");
        if (forward.action_kind != 17 && forward.action_kind != 18) continue;
        ++runs;
        back += side == 0 ? forward.zone_y < row : forward.zone_y > row;
    }
    return back;
}

TEST_F(BALL_DECISION, a_home_run_without_a_free_cell_heads_for_his_target)
{
    int runs = 0;
    EXPECT_EQ(backward_runs_of_a_hemmed_in_forward(0, runs), 0);
    EXPECT_GT(runs, 20);
}

TEST_F(BALL_DECISION, an_away_run_without_a_free_cell_heads_for_his_target)
{
    int runs = 0;
    EXPECT_EQ(backward_runs_of_a_hemmed_in_forward(1, runs), 0);
    EXPECT_GT(runs, 20);
}

// In a shoot-out the taker shoots (the answer 1) or runs with the ball; he never passes or takes anyone on.
TEST_F(BALL_DECISION, in_a_shoot_out_the_taker_only_shoots_or_runs)
{
    MATCH_PLAYER& taker = in_slot(0, 9);
    MATCH_PLAYER& keeper = in_slot(1, 0);
    int shots = 0;
    int runs = 0;
    for (int n = 0; n < 400; ++n) {
        place(keeper, 4, 11);
        on_the_ball(taker, 4 - n % 2, 7 + n % 3, 0);
        taker.facing = 0;  // towards the goal he attacks
        taker.tick_flair = static_cast<std::int8_t>(n % 20);
        const int passes = taker.stats[stat_passes];
        const int result = taker.decide_on_ball(4);
        ASSERT_EQ(broken_rules(), "");
        EXPECT_EQ(taker.stats[stat_passes], passes);
        EXPECT_NE(taker.action_kind, 16);
        EXPECT_NE(taker.action_kind, 108);
        if (result == 1) {
            ++shots;
            EXPECT_EQ(engine->ball_holder, &taker);
        } else {
            EXPECT_TRUE(taker.action_kind == 15 || taker.action_kind == 17 || taker.action_kind == 18)
                << taker.action_kind;
            ++runs;
        }
    }
    EXPECT_GT(shots, 0);
    EXPECT_GT(runs, 0);
}

}  // namespace
}  // namespace match_test
