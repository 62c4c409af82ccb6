// Taking on a defender, cutting out a ball in flight, a goalkeeper's handling of a ball he won, and the
// contest of two equal challengers.
#include <gtest/gtest.h>

#include "code/match/match_events.h"
#include "tests/match/match_scene.h"

namespace match_test {
namespace {

class TAKE_ON : public MATCH_SCENE {
protected:
    void SetUp() override
    {
        MATCH_SCENE::SetUp();
        engine->restart_kind = 0;
        engine->ball_state = 0;
    }
    // Everybody else out of the cell.
    void clear_cell(int column, int row)
    {
        for (MATCH_PLAYER& p : engine->players)
            if (p.on_pitch() && p.zone_x == column && p.zone_y == row) p.set_zone(column, row == 6 ? 7 : 6);
    }
    // The holder on the ball at the cell, the play running, nothing pending.
    void ready(MATCH_PLAYER& holder, int column, int row)
    {
        engine->clear_pending_foul();
        engine->restart_kind = 0;
        ball_at(column, row);
        engine->ball_state = 0;
        if (holder.zone_x != column || holder.zone_y != row) place(holder, column, row);
        give_ball(holder);
        holder.action_kind = 101;
        holder.busy_ticks = 0;
        holder.momentum = 0.0f;
    }
};

// With the corner-run flag every take-on that beats the defender (or meets none) is told as the run to the
// corner; without it the event names the man beaten, or tells of a run with nobody there.
TEST_F(TAKE_ON, a_successful_take_on_with_the_corner_run_flag_always_tells_of_the_corner_run)
{
    MATCH_PLAYER& holder = in_slot(0, 5);
    MATCH_PLAYER& defender = in_slot(1, 7);
    for (const bool corner_run : {true, false}) {
        for (const bool with_defender : {true, false}) {
            clear_cell(1, 9);
            if (with_defender) place(defender, 1, 9);
            int beaten = 0;
            int past_him = 0;
            for (int n = 0; n < 400; ++n) {
                ready(holder, 1, 9);
                holder.action_values[16] = 400;
                defender.busy_ticks = 0;
                defender.yellow_cards = 0;
                defender.stats[stat_fouls] = 0;
                defender.condition = 9000.0f;
                const std::size_t from = mark();
                holder.take_on(corner_run);
                ASSERT_EQ(broken_rules(), "");
                if (engine->ball_holder != &holder) continue;
                ++beaten;
                past_him += posted_since(from, 8557);
                if (corner_run) {
                    EXPECT_EQ(posted_since(from, 8499), 1);
                    EXPECT_EQ(posted_since(from, 8557) + posted_since(from, 8000), 0);
                } else {
                    EXPECT_EQ(posted_since(from, 8499), 0);
                    EXPECT_EQ(posted_since(from, 8557) + posted_since(from, 8000), 1);
                }
                EXPECT_EQ(engine->ball_state, 0);
                EXPECT_EQ(engine->last_touch_side, 0);
            }
            EXPECT_GT(beaten, with_defender ? 20 : 399) << corner_run << with_defender;
            if (with_defender && !corner_run) {
                EXPECT_GT(past_him, 0);
            }
            if (!with_defender) {
                EXPECT_EQ(past_him, 0);
            }
        }
        ASSERT_TRUE(defender.on_pitch());
    }
    // A take-on straight after another one is not told again.
    clear_cell(1, 9);
    ready(holder, 1, 9);
    holder.action_kind = 16;
    const std::size_t from = mark();
    holder.take_on(true);
    EXPECT_EQ(posted_since(from, 8499), 0);
}

// The defender's momentum after winning is at most 200, below the 250 and 400 that a tackle of kinds 19, 33
// and 45 needs to keep the ball: such a win always leaves it loose, with the smaller rating gain, and the
// defender gets busy ticks of a failed control.
TEST_F(TAKE_ON, a_defender_who_wins_with_too_little_momentum_leaves_the_ball_loose)
{
    MATCH_PLAYER& holder = in_slot(0, 5);
    MATCH_PLAYER& defender = in_slot(1, 2);  // a defender: +200, less 80 when the ball runs loose
    int loose = 0;
    int kept = 0;
    int tackles = 0;
    for (int n = 0; n < 3000 && defender.on_pitch(); ++n) {
        clear_cell(4, 6);
        place(defender, 4, 6);
        ready(holder, 4, 6);
        holder.action_values[16] = 5;
        holder.momentum = -200.0f;
        for (const int kind : {19, 33, 34, 42, 43, 44, 45, 46}) defender.action_values[kind] = 900;
        defender.busy_ticks = 0;
        defender.yellow_cards = 0;
        defender.condition = 9500.0f;
        defender.tick_positioning = defender.tick_work_rate = 15;
        const int won_before = defender.stats[stat_challenges_won];
        const int rating_before = defender.match_rating;
        const int knocks_before = engine->knock_count;
        const std::size_t from = mark();
        holder.take_on(false);
        ASSERT_EQ(broken_rules(), "");
        if (defender.stats[stat_challenges_won] == won_before) continue;
        const int kind = defender.action_kind;
        const bool ran_loose = engine->ball_holder != &defender;
        if (kind == 19 || kind == 33 || kind == 45) {
            ++tackles;
            EXPECT_TRUE(ran_loose) << kind;
        }
        if (!ran_loose) {
            ++kept;
            EXPECT_EQ(posted_since(from, 8001), 0);
            continue;
        }
        ++loose;
        EXPECT_NE(engine->possession_side, 1);
        if (engine->restart_kind == 0) {
            EXPECT_GE(defender.busy_ticks, 0);
            EXPECT_LE(defender.busy_ticks, 2);
        }
        if (engine->knock_count == knocks_before && posted_since(from, 8552) == 0) {
            EXPECT_EQ(defender.match_rating - rating_before, -70 + 200 - 80) << kind;
        }
        if (defender.stats[stat_challenges_won] > 200) defender.stats[stat_challenges_won] = 0;
        if (defender.stats[stat_challenges] > 200) defender.stats[stat_challenges] = 0;
        defender.match_rating = 6000;
    }
    EXPECT_GT(loose, 50);
    EXPECT_GT(tackles, 20);
}

// A player whose own side touched the ball last can only lose control of it.
TEST_F(TAKE_ON, an_interception_attempt_on_his_own_sides_ball_can_only_be_a_miscontrol)
{
    MATCH_PLAYER& p = in_slot(0, 6);
    clear_cell(3, 5);
    place(p, 3, 5);
    int touched = 0;
    for (int n = 0; n < 4000; ++n) {
        ball_at(3, 5);
        engine->restart_kind = 0;
        engine->possession_side = 0;
        engine->last_touch_side = 0;
        engine->ball_state = 1;
        engine->ball_height = 1;
        p.busy_ticks = 0;
        p.tick_work_rate = 5;
        const std::size_t from = mark();
        const std::int32_t tally = engine->build_up_value;
        if (!p.try_intercept(300, 8.0f, 7, false)) {
            EXPECT_EQ(mark(), from);
            continue;
        }
        ++touched;
        EXPECT_EQ(posted_since(from, 8030), 1);
        for (const int id : {8037, 8038, 8068, 8069, 8662, 8664, 8168, 8190, 8189, 8167}) EXPECT_EQ(posted_since(from, id), 0);
        EXPECT_EQ(engine->build_up_value, tally - 300);
        EXPECT_NE(engine->ball_holder, &p);
        ASSERT_EQ(broken_rules(), "");
    }
    EXPECT_GT(touched, 5);
    EXPECT_LT(touched, 200);
}

// The higher the ball the harder it is to cut out: a high ball (state 4) least often of all; an unknown
// state is reported and nobody touches it; the side's goalkeeper and the ball holder never try.
TEST_F(TAKE_ON, a_high_ball_is_the_hardest_to_intercept)
{
    MATCH_PLAYER& p = in_slot(1, 6);
    clear_cell(5, 6);
    place(p, 5, 6);
    int touched[5] = {};
    for (int state = 0; state < 5; ++state) {
        for (int n = 0; n < 2000; ++n) {
            ball_at(5, 6);
            engine->restart_kind = 0;
            engine->possession_side = 255;
            engine->last_touch_side = 0;
            engine->ball_state = static_cast<std::int8_t>(state);
            p.busy_ticks = 0;
            p.yellow_cards = 0;
            p.stats[stat_fouls] = 0;
            p.action_values[21] = p.action_values[36] = 700;
            p.action_values[37] = 0;
            touched[state] += p.try_intercept(0, 0.0f, 7, false);
            engine->clear_pending_foul();
            if (engine->ball_holder) engine->ball_holder->release_possession();
            if (p.zone_x != 5 || p.zone_y != 6) place(p, 5, 6);
        }
    }
    ASSERT_TRUE(p.on_pitch());
    for (int state = 1; state < 5; ++state) EXPECT_LT(touched[state], touched[state - 1]) << state;
    // Y = random(700) - random(1800) is non-negative in about a fifth of the tries.
    EXPECT_GT(touched[4], 250);
    EXPECT_LT(touched[4], 550);

    engine->ball_state = 5;
    const std::size_t errors = reports.error_count();
    EXPECT_FALSE(p.try_intercept(0, 0.0f, 7, false));
    EXPECT_EQ(reports.error_count(), errors + 1);
    // A ball in a goalkeeper's hands (-1) is intercepted by nobody, and that is no fault.
    engine->ball_state = -1;
    for (int n = 0; n < 50; ++n) EXPECT_FALSE(p.try_intercept(0, 0.0f, 7, false));
    EXPECT_EQ(reports.error_count(), errors + 1);

    engine->ball_state = 0;
    MATCH_PLAYER& keeper = in_slot(1, 0);
    engine->side_keeper[1] = &keeper;
    for (int n = 0; n < 200; ++n) EXPECT_FALSE(keeper.try_intercept(0, 0.0f, 7, false));
    EXPECT_EQ(broken_rules(), "");
}

// The goalkeeper holds a ball won by a wide margin; with a narrow one a poor handler spills it.
TEST_F(TAKE_ON, a_keeper_holds_a_ball_won_by_a_wide_margin_and_a_poor_handler_spills_a_close_one)
{
    MATCH_PLAYER& keeper = in_slot(0, 0);
    struct CASE {
        std::int16_t margin;
        float handling;
        bool always_held;
    };
    for (const CASE c : {CASE{1001, 0.0f, true}, CASE{1000, 0.0f, false}, CASE{-2000, 0.0f, false}}) {
        int held = 0;
        int spilled = 0;
        for (int n = 0; n < 300; ++n) {
            ball_at(keeper.zone_x, keeper.zone_y);
            engine->restart_kind = 0;
            keeper.busy_ticks = 0;
            keeper.ability[ability_handling] = c.handling;
            const std::size_t from = mark();
            if (keeper.handle_won_ball(c.margin) == 1) {
                ++held;
                EXPECT_EQ(posted_since(from, 8162), 1);
            } else {
                ++spilled;
                EXPECT_EQ(posted_since(from, 8559) + posted_since(from, 8163), 1);
            }
            ASSERT_EQ(broken_rules(), "");
        }
        if (c.always_held) {
            EXPECT_EQ(spilled, 0) << c.margin;
        } else {
            EXPECT_GT(spilled, 60) << c.margin;
        }
    }
}

// Two challengers for a dropping ball with the same strength after the facing term: side 1's wins. When he
// is his side's last man the header is a decisive one.
TEST_F(TAKE_ON, equal_challengers_for_a_dropping_ball_go_to_side_1_and_a_last_mans_header_is_decisive)
{
    MATCH_PLAYER& home = in_slot(0, 9);
    MATCH_PLAYER& away = in_slot(1, 2);
    clear_cell(4, 5);
    int won[2] = {};
    int headers = 0;
    for (int n = 0; n < 300 && home.on_pitch() && away.on_pitch(); ++n) {
        place(home, 4, 5);
        place(away, 4, 5);
        ball_at(4, 5);
        engine->clear_pending_foul();
        engine->restart_kind = 0;
        engine->ball_state = 4;
        engine->ball_height = 1;
        engine->ball_heading = 0;
        engine->last_defender[1] = &away;
        for (MATCH_PLAYER* p : {&home, &away}) {
            p->facing = 180;  // against the ball's way: the facing term is 0
            p->busy_ticks = 0;
            p->condition = 10000.0f;
            p->yellow_cards = 0;
            p->tick_decisions = 0;
            p->tick_work_rate = 100;
            p->tick_positioning = 30;
            p->temper = 0;
            p->ability[ability_aggression] = 1000.0f;  // he never holds back
            for (std::int16_t& value : p->action_values) value = 0;
        }
        const int decisive = away.stats[stat_threatening_headers];
        const int rating = away.match_rating;
        MATCH_PLAYER* winner = engine->resolve_ball_contest(4, 5);
        ASSERT_EQ(broken_rules(), "");
        if (!winner) continue;
        ++won[winner->side & 1];
        // The winner may act on the ball at once, so the header is read from his counters.
        if (winner == &away && away.stats[stat_headers_won] > 0) {
            ++headers;
            EXPECT_EQ(away.stats[stat_threatening_headers], decisive + 1);
            if (away.action_kind == 21) {
                EXPECT_GE(away.match_rating, rating + 4 + 40 + 300 - 25);
            }
        }
        away.stats[stat_threatening_headers] = 0;
        away.stats[stat_headers] = away.stats[stat_headers_won] = 0;
        home.stats[stat_headers] = home.stats[stat_headers_won] = 0;
        away.match_rating = home.match_rating = 6000;
    }
    EXPECT_EQ(won[0], 0);
    EXPECT_GT(won[1], 150);
    EXPECT_GT(headers, 100);
}

// The whistle for a take-on's foul or an intercepting touch's offence: a penalty in the offender's own area
// (the fouled player recorded for it, none for a touch of his own), a free kick elsewhere, the ball at the
// offended side's feet.
TEST_F(TAKE_ON, a_whistled_challenge_or_touch_gives_a_penalty_in_the_offenders_area_else_a_free_kick)
{
    MATCH_PLAYER& attacker = in_slot(0, 9);
    MATCH_PLAYER& offender = in_slot(1, 3);
    struct CASE {
        int row;
        bool fouled;
        int restart;
        int told;
    };
    for (const CASE c : {CASE{10, true, 5, 8058}, CASE{10, false, 5, 8058}, CASE{7, true, 6, 8057}, CASE{7, false, 6, 8057}}) {
        clear_cell(4, c.row);
        place(attacker, 4, c.row);
        place(offender, 4, c.row);
        ball_at(4, c.row);
        engine->restart_kind = 0;
        engine->penalty_winner = &offender;
        offender.match_rating = 6000;
        MATCH_OFFICIAL::VERDICT verdict;
        verdict.offence = offence_foul;
        verdict.severity = 0;
        const std::size_t from = mark();
        engine->whistle_challenge_foul(offender, c.fouled ? &attacker : nullptr, c.fouled ? 33 : 36, verdict, 1.2f);
        EXPECT_EQ(engine->restart_kind, c.restart);
        EXPECT_EQ(engine->possession_side, 0);
        EXPECT_EQ(engine->ball_holder, nullptr);
        EXPECT_EQ(posted_since(from, c.told), 1);
        EXPECT_EQ(posted_since(from, c.fouled ? 8174 : 8168), 1);
        if (c.restart == 5) {
            EXPECT_EQ(engine->penalty_winner, c.fouled ? &attacker : nullptr);
            EXPECT_EQ(offender.match_rating, 5500);
        }
        EXPECT_EQ(broken_rules(), "");
    }
}

}  // namespace
}  // namespace match_test
