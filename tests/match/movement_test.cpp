// A player's move towards a cell: the steps, the holder's run against a challenge and its outcomes, the loose
// ball picked up on the way, and the step back.
#include <gtest/gtest.h>

#include <vector>

#include "code/match/match_events.h"
#include "tests/match/match_scene.h"

namespace match_test {
namespace {

class MOVEMENT : public MATCH_SCENE {
protected:
    void SetUp() override
    {
        MATCH_SCENE::SetUp();
        engine->restart_kind = 0;
        engine->ball_state = 0;
        engine->ground_condition = 0;
    }
    // Everybody out of the cell.
    void clear_cell(int column, int row)
    {
        for (MATCH_PLAYER& p : engine->players)
            if (p.on_pitch() && p.zone_x == column && p.zone_y == row) p.set_zone(column, row == 6 ? 7 : 6);
    }
    // A fresh player off the ball at the cell, facing up the pitch, who sees where he goes.
    void ready_runner(MATCH_PLAYER& p, int column, int row)
    {
        if (p.zone_x != column || p.zone_y != row) place(p, column, row);
        p.busy_ticks = 0;
        p.condition = 10000.0f;
        p.facing = 0;
        p.tick_agility = 10.0f;
        p.tick_anticipation = 10.0f;
        p.tick_positioning = 10;
    }
    // The holder on the ball at the cell with the play running and nothing pending.
    void ready_holder(MATCH_PLAYER& h, int column, int row)
    {
        engine->clear_pending_foul();
        engine->restart_kind = 0;
        engine->penalty_winner = nullptr;
        ball_at(column, row);
        engine->ball_state = 0;
        if (h.zone_x != column || h.zone_y != row) place(h, column, row);
        give_ball(h);
        h.action_kind = 101;
        h.busy_ticks = 0;
        h.momentum = 0.0f;
        h.condition = 10000.0f;
        h.knocked = 0;
        h.match_rating = 6000;
    }
    // An outfield player of the side still on the pitch (challengers get sent off), or none.
    MATCH_PLAYER* outfield_player(int side)
    {
        for (MATCH_PLAYER& p : engine->players)
            if ((p.side & 1) == side && p.on_pitch() && p.formation_slot() != 0) return &p;
        return nullptr;
    }
    // The ids posted since the mark, in order.
    std::vector<int> ids_since(std::size_t from) const
    {
        std::vector<int> ids;
        const std::vector<POSTED_EVENT>& all = recorded_events(*engine);
        for (std::size_t k = from; k < all.size(); ++k) ids.push_back(all[k].id);
        return ids;
    }
};

// A player off the ball steps once, and twice when random(1000) < pace x pace: with a pace draw of 32 that
// is 1,024, so always; with 0 never.
TEST_F(MOVEMENT, a_player_off_the_ball_with_pace_32_always_takes_the_second_step)
{
    MATCH_PLAYER& p = in_slot(0, 6);
    struct CASE {
        int pace;
        int twice_at_least;
        int twice_at_most;
    };
    for (const CASE c : {CASE{32, 300, 300}, CASE{0, 0, 0}, CASE{20, 90, 150}}) {
        int twice = 0;
        for (int n = 0; n < 300; ++n) {
            ready_runner(p, 3, 4);
            p.tick_pace = static_cast<std::int8_t>(c.pace);
            ASSERT_EQ(p.move_to(6, 8, -1, false, 0), 1);
            const int dx = p.zone_x - 3;
            const int dy = p.zone_y - 4;
            ASSERT_EQ(dx, dy);
            ASSERT_TRUE(dx == 1 || dx == 2) << dx;
            twice += dx == 2;
            ASSERT_EQ(broken_rules(), "");
        }
        EXPECT_GE(twice, c.twice_at_least) << c.pace;
        EXPECT_LE(twice, c.twice_at_most) << c.pace;
    }
}

// Staying in his cell is no move with a plain kind, but with kind 256 it is made: the loose ball in his cell
// is his. A player who cannot see his target and has no agility, positioning or anticipation only turns.
TEST_F(MOVEMENT, kind_256_makes_the_move_towards_his_own_cell_and_a_blind_player_only_turns)
{
    MATCH_PLAYER& p = in_slot(0, 6);
    clear_cell(3, 4);
    for (const int kind : {-1, 256}) {
        ready_runner(p, 3, 4);
        ball_at(3, 4);
        engine->possession_side = -1;
        engine->flight_receiver = engine->flight_passer = nullptr;
        engine->delayed_action = 0;
        engine->ball_state = 1;
        const std::size_t from = mark();
        p.move_to(3, 4, kind, false, 0);
        EXPECT_EQ(p.busy_ticks, 1) << kind;
        if (kind == 256) {
            EXPECT_EQ(engine->ball_holder, &p);
            EXPECT_EQ(posted_since(from, 8006), 1);
            EXPECT_EQ(engine->ball_state, 0);
        } else {
            EXPECT_EQ(engine->ball_holder, nullptr);
            EXPECT_EQ(mark(), from);
        }
        if (engine->ball_holder) engine->ball_holder->release_possession();
    }

    ready_runner(p, 3, 4);
    p.facing = 180;  // his back to the target
    p.tick_agility = 0.0f;
    p.tick_anticipation = 0.0f;
    p.tick_positioning = 0;
    p.move_to(3, 8, -1, false, 0);
    EXPECT_EQ(p.zone_x, 3);
    EXPECT_EQ(p.zone_y, 4);
    EXPECT_EQ(p.action_kind, 111);
    EXPECT_EQ(broken_rules(), "");
}

// The run value loses what the ground takes: with every other term 0 (no action value, momentum or
// tiredness, ball state 0, time on the ball 310) the momentum after a kept run of kind 17 in a shoot-out is
// R - 250 + technique x dribbling, + 50 with no opponent in his cell: R - 50, so it shows R.
TEST_F(MOVEMENT, the_ground_takes_its_share_of_the_run_value)
{
    MATCH_PLAYER& h = in_slot(0, 9);
    struct CASE {
        int ground;
        int least;
        int most;
    };
    for (const CASE c : {CASE{0, 0, 0}, CASE{4, 0, 0}, CASE{1, 1, 3}, CASE{2, 1, 3}, CASE{8, 2, 6}, CASE{32, 3, 10}}) {
        engine->ground_condition = static_cast<std::int8_t>(c.ground);
        int seen_least = 1000;
        int seen_most = -1000;
        for (int n = 0; n < 300; ++n) {
            keep_only(1, {0});
            clear_cell(4, 6);
            ready_holder(h, 4, 6);
            h.action_values[17] = 0;
            h.time_on_ball = 310;
            h.ability[ability_technique] = 10.0f;
            h.ability[ability_dribbling] = 15.0f;
            h.move_to(4, 7, 17, false, 4);
            const int loss = -(static_cast<int>(h.momentum) + 50);
            seen_least = std::min(seen_least, loss);
            seen_most = std::max(seen_most, loss);
        }
        EXPECT_EQ(seen_least, c.least) << c.ground;
        EXPECT_EQ(seen_most, c.most) << c.ground;
    }
    EXPECT_EQ(broken_rules(), "");
}

// A run of kind 17 kept in a shoot-out tells only 8201 (8402 when his last action was a shielding, 15):
// never a place or threat event. (The commentary that now and then follows a run is told before it.)
TEST_F(MOVEMENT, a_kept_run_in_a_shootout_tells_only_8201_or_8402)
{
    MATCH_PLAYER& h = in_slot(0, 9);
    keep_only(1, {0});
    for (const int last_action : {101, 15}) {
        for (int n = 0; n < 100; ++n) {
            ready_holder(h, 4, 8);
            h.action_kind = static_cast<std::int16_t>(last_action);
            h.action_values[17] = static_cast<std::int16_t>(n * 5);
            const std::size_t from = mark();
            h.move_to(4, 10, 17, true, 4);
            std::vector<int> ids = ids_since(from);
            std::erase_if(ids, [](int id) { return id >= 8538 && id <= 8546; });
            EXPECT_EQ(ids, std::vector<int>{last_action == 15 ? 8402 : 8201}) << n;
            EXPECT_EQ(engine->ball_holder, &h);
            EXPECT_EQ(h.zone_y, 9);
            EXPECT_EQ(engine->ball_cell_y, 9);
        }
    }
    EXPECT_EQ(broken_rules(), "");
}

// A run that fails for want of run value (R < 1, random(technique x 5 + 75) = 0, no challenger) loses the
// ball with event 8002, yet he still steps and the ball goes with him. In a shoot-out it never fails.
TEST_F(MOVEMENT, a_failed_run_still_steps_and_the_ball_goes_with_him)
{
    MATCH_PLAYER& h = in_slot(0, 9);
    keep_only(1, {0});
    for (const int mode : {0, 4}) {
        int failed = 0;
        for (int n = 0; n < 3000; ++n) {
            ready_holder(h, 4, 6);
            h.action_values[17] = 0;
            h.time_on_ball = 0;
            h.ability[ability_technique] = 0.0f;
            const std::size_t from = mark();
            h.move_to(4, 8, 17, false, mode);
            ASSERT_EQ(h.zone_y, 7);
            ASSERT_EQ(engine->ball_cell_y, 7);
            if (posted_since(from, 8002) == 0) {
                ASSERT_EQ(engine->ball_holder, &h);
                continue;
            }
            ++failed;
            EXPECT_EQ(engine->ball_holder, nullptr);
            EXPECT_NE(engine->possession_side, 0);
            EXPECT_GE(h.busy_ticks, 1);
            EXPECT_LE(h.busy_ticks, 2);
            EXPECT_EQ(h.match_rating, 6000 - 150);
            ASSERT_EQ(broken_rules(), "");
        }
        if (mode == 4) {
            EXPECT_EQ(failed, 0);
        } else {
            // One time in 75.
            EXPECT_GT(failed, 15);
            EXPECT_LT(failed, 80);
        }
    }
}

// A challenger who wins with a tackle of kind 19, 33 or 45 has a momentum of at most 200, below the 400 and
// 250 those kinds need to keep the ball: it always runs loose, unless it is high (state 4). Either way the
// tackled holder stays in his cell.
TEST_F(MOVEMENT, a_tackle_of_kinds_19_33_and_45_knocks_the_ball_loose_unless_it_is_high)
{
    MATCH_PLAYER& h = in_slot(0, 9);
    for (const int state : {0, 4}) {
        int tackles = 0;
        for (int n = 0; n < 2000 && outfield_player(1); ++n) {
            MATCH_PLAYER& d = *outfield_player(1);
            clear_cell(4, 8);
            place(d, 4, 8);
            ready_holder(h, 4, 8);
            h.tick_pace = 0;
            d.tick_positioning = d.tick_work_rate = 20;
            engine->ball_state = static_cast<std::int8_t>(state);
            h.action_values[17] = 5;
            for (std::int16_t& value : d.action_values) value = 0;
            for (const int kind : {19, 33, 45}) d.action_values[kind] = 900;
            d.busy_ticks = 0;
            d.yellow_cards = 0;
            d.condition = 10000.0f;
            const int won_before = d.stats[stat_challenges_won];
            h.move_to(4, 10, 17, false, 0);
            ASSERT_EQ(broken_rules(), "");
            if (d.stats[stat_challenges_won] == won_before) continue;
            const int kind = d.action_kind;
            if (kind == 19 || kind == 33 || kind == 45) {
                ++tackles;
                EXPECT_EQ(h.zone_y, 8);
                EXPECT_EQ(engine->ball_holder == &d, state == 4) << kind;
            }
            if (d.stats[stat_challenges_won] > 200) d.stats[stat_challenges_won] = 0;
            if (d.stats[stat_challenges] > 200) d.stats[stat_challenges] = 0;
            d.match_rating = 6000;
            if (engine->ball_holder) engine->ball_holder->release_possession();
        }
        EXPECT_GT(tackles, 100) << state;
    }
}

// A holder fouled in the penalty area he attacks wins a penalty: restart 5, he is its winner, and 8058 is
// told before any card; the ball waits at his cell for his side, nobody on it, and he does not step.
TEST_F(MOVEMENT, a_holder_fouled_in_the_area_wins_a_penalty_told_before_the_cards)
{
    MATCH_PLAYER& h = in_slot(0, 9);
    int penalties = 0;
    for (int n = 0; n < 6000 && penalties < 20 && outfield_player(1); ++n) {
        MATCH_PLAYER& d = *outfield_player(1);
        clear_cell(4, 10);
        place(d, 4, 10);
        ready_holder(h, 4, 10);
        h.action_values[17] = 0;
        for (std::int16_t& value : d.action_values) value = 0;
        d.action_values[44] = d.action_values[47] = 900;
        d.busy_ticks = 0;
        d.yellow_cards = 0;
        d.stats[stat_fouls] = 0;
        d.tick_positioning = d.tick_work_rate = 20;
        h.tick_pace = 0;
        d.condition = 10000.0f;
        const std::size_t from = mark();
        h.move_to(4, 11, 17, false, 0);
        ASSERT_EQ(broken_rules(), "");
        if (engine->restart_kind != 5) continue;
        ++penalties;
        EXPECT_EQ(engine->penalty_winner, &h);
        EXPECT_EQ(engine->possession_side, 0);
        EXPECT_EQ(engine->ball_holder, nullptr);
        EXPECT_EQ(h.zone_y, 10);
        EXPECT_EQ(engine->ball_cell_y, 10);
        const std::vector<int> ids = ids_since(from);
        const auto told = std::find(ids.begin(), ids.end(), 8058);
        ASSERT_NE(told, ids.end());
        for (auto it = ids.begin(); it != told; ++it) EXPECT_TRUE(*it < 8182 || *it > 8185) << *it;
        EXPECT_EQ(std::count(ids.begin(), ids.end(), 8057), 0);
    }
    EXPECT_GE(penalties, 5);
}

// A loose ball awaited by an opponent is intercepted by the player who steps onto it (8032); one awaited by
// a team-mate is left for him; one awaited by nobody is collected (8006).
TEST_F(MOVEMENT, a_loose_ball_is_intercepted_collected_or_left_for_the_team_mate_it_was_meant_for)
{
    MATCH_PLAYER& p = in_slot(0, 6);
    MATCH_PLAYER& mate = in_slot(0, 9);
    MATCH_PLAYER& opponent = in_slot(1, 9);
    struct CASE {
        MATCH_PLAYER* awaited;
        int event;
        bool taken;
        int rating;
    };
    for (const CASE c : {CASE{&opponent, 8032, true, 28}, CASE{&mate, 0, false, 0}, CASE{nullptr, 8006, true, 4}}) {
        clear_cell(3, 6);
        ready_runner(p, 3, 5);
        p.tick_pace = 0;
        ball_at(3, 6);
        engine->possession_side = -1;
        engine->ball_state = 2;
        engine->delayed_action = 0;
        engine->flight_passer = nullptr;
        engine->flight_receiver = c.awaited;
        p.match_rating = 6000;
        const std::size_t from = mark();
        p.move_to(3, 6, -1, false, 0);
        ASSERT_EQ(p.zone_y, 6);
        EXPECT_EQ(engine->ball_holder == &p, c.taken);
        for (const int id : {8032, 8006, 8467}) EXPECT_EQ(posted_since(from, id), id == c.event ? 1 : 0) << id;
        EXPECT_EQ(p.match_rating, 6000 + c.rating);
        if (engine->ball_holder) engine->ball_holder->release_possession();
        engine->flight_receiver = nullptr;
        ASSERT_EQ(broken_rules(), "");
    }
}

// With nobody near, a run of kind 18 is told by where it goes, the first of the places that applies; the
// away side's places are the home side's mirrored.
TEST_F(MOVEMENT, a_run_with_nobody_near_is_told_by_the_first_place_that_applies_for_either_side)
{
    keep_only(0, {0, 9});
    keep_only(1, {0, 9});
    struct CASE {
        int x0, y0, x1, y1;  // for the home side; the away side runs the mirrored cells
        int last_action;
        int event;
    };
    const CASE cases[] = {
        {4, 9, 4, 10, 101, 8016}, {1, 10, 1, 11, 101, 8534}, {4, 5, 4, 6, 101, 8017}, {4, 4, 4, 3, 101, 8020},
        {1, 9, 2, 9, 101, 8014},  {2, 7, 1, 7, 101, 8018},   {6, 7, 7, 7, 101, 8019}, {4, 7, 4, 8, 17, 8012},
        {4, 10, 4, 11, 101, 8401}, {4, 1, 4, 2, 101, 8403},  {4, 7, 4, 8, 101, 8402},
    };
    const int places[] = {8016, 8534, 8017, 8020, 8014, 8018, 8019, 8562, 8012, 8401, 8403, 8402};
    for (const int side : {0, 1}) {
        MATCH_PLAYER& h = in_slot(side, 9);
        place(in_slot(1 - side, 9), 0, 5);  // out of the way
        for (const CASE& c : cases) {
            const int x0 = side == 0 ? c.x0 : 8 - c.x0;
            const int y0 = side == 0 ? c.y0 : 11 - c.y0;
            const int x1 = side == 0 ? c.x1 : 8 - c.x1;
            const int y1 = side == 0 ? c.y1 : 11 - c.y1;
            ready_holder(h, x0, y0);
            h.action_kind = static_cast<std::int16_t>(c.last_action);
            h.action_values[18] = 300;
            h.time_on_ball = 400;
            const std::size_t from = mark();
            h.move_to(x1, y1, 18, false, 0);
            ASSERT_EQ(h.zone_x, x1);
            ASSERT_EQ(h.zone_y, y1);
            for (const int id : places) EXPECT_EQ(posted_since(from, id), id == c.event ? 1 : 0) << side << " " << c.event << " " << id;
        }
    }
    EXPECT_EQ(broken_rules(), "");
}

// A run over a line takes the ball out of play (a throw-in, or off an end line a corner or goal kick), while
// the runner stays on the pitch; a player off the ball heading off the pitch stops at its edge.
TEST_F(MOVEMENT, a_run_over_the_line_puts_the_ball_out_and_the_runner_stays_on_the_pitch)
{
    keep_only(1, {0});
    MATCH_PLAYER& h = in_slot(0, 9);
    ready_holder(h, 8, 6);
    h.action_values[17] = 300;
    h.time_on_ball = 400;
    const std::size_t from = mark();
    h.move_to(9, 6, 17, false, 0);
    EXPECT_EQ(h.zone_x, 8);
    EXPECT_EQ(engine->restart_kind, 2);
    EXPECT_EQ(engine->possession_side, 1);
    EXPECT_EQ(engine->ball_holder, nullptr);
    EXPECT_EQ(posted_since(from, 8054), 1);

    MATCH_PLAYER& p = in_slot(0, 6);
    engine->restart_kind = 0;
    ball_at(4, 5);
    ready_runner(p, 0, 4);
    p.facing = 270;
    p.tick_pace = 32;
    p.move_to(-3, 4, -1, false, 0);
    EXPECT_EQ(p.zone_x, 0);
    EXPECT_EQ(broken_rules(), "");
}

// The step back is one row towards his own goal (never past the goal line), or straight onto the row behind
// his side's last line.
TEST_F(MOVEMENT, the_step_back_goes_one_row_towards_his_own_goal_or_onto_the_line)
{
    struct CASE {
        int side;
        int row;
        bool to_line;
        int expected;
    };
    for (const CASE c : {CASE{0, 5, false, 4}, CASE{0, 0, false, 0}, CASE{1, 5, false, 6}, CASE{1, 11, false, 11}, CASE{0, 5, true, 2},
                         CASE{1, 5, true, 9}}) {
        MATCH_PLAYER& p = in_slot(c.side, 6);
        ready_runner(p, 3, c.row);
        p.tick_pace = 0;
        p.facing = c.side == 0 ? 180 : 0;
        engine->offside_row[1] = 2;  // the home side's last line in row 3
        engine->offside_row[0] = 9;  // the away side's in row 8
        p.step_back(c.to_line);
        EXPECT_EQ(p.zone_y, c.expected) << c.side << " " << c.row << " " << c.to_line;
        EXPECT_EQ(p.zone_x, 3);
    }
    // A line on the goal line itself leaves him there, on the pitch.
    MATCH_PLAYER& p = in_slot(0, 6);
    engine->offside_row[1] = -1;
    p.step_back(true);
    EXPECT_EQ(p.zone_y, 0);
    EXPECT_EQ(broken_rules(), "");
}

}  // namespace
}  // namespace match_test
