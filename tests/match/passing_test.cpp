// Passing and clearing at their edges, a pass contested in flight, ball control and its challenge, and scenes
// of passes of every kind between placed players that the step loop carries to their end.
#include <gtest/gtest.h>

#include "code/match/match_events.h"
#include "code/match/play_common.h"
#include "tests/match/match_scene.h"

namespace match_test {
namespace {

// Kicks are random, so most checks repeat one kick hundreds of times on the same engine and then
// assert on counts. Each repetition brings the scene back to a known state with ready(), adjusts
// the values that matter, calls one play method directly, and reads the result from engine fields,
// player statistics or the events posted since a mark(). CONTEST_PASS leaves the kick out: it sets
// up a ball already in flight and restores it with again(). The closing scenes instead step the
// engine until each pass has ended. Whatever ready() or again() does not reset, such as the
// weather or a player's action values, carries over into the next repetition.
class PASSING : public MATCH_SCENE {
protected:
    void SetUp() override
    {
        MATCH_SCENE::SetUp();
        engine->restart_kind = 0;
        engine->ball_state = 0;
    }
    // The holder on the ball at the cell facing the way, play running, nothing pending or in flight.
    void ready(MATCH_PLAYER& h, int column, int row, int facing)
    {
        // The previous repetition may have left a foul, a restart or a waiting receiver behind;
        // any of these would decide the next kick instead of the values under test.
        engine->clear_pending_foul();
        engine->restart_kind = 0;
        engine->delayed_action = 0;
        engine->delayed_actor = nullptr;
        engine->flight_receiver = engine->flight_passer = nullptr;
        if (h.zone_x != column || h.zone_y != row) place(h, column, row);
        ball_at(column, row);
        engine->ball_state = 0;
        give_ball(h);
        h.facing = static_cast<std::int16_t>(facing);
        h.busy_ticks = 0;
        h.momentum = 0.0f;
        // Zero here means that a test wanting a sure or a poor kick through time_on_ball must set
        // it after calling ready(), never before.
        h.time_on_ball = 0;
    }
};

// ---- Passing and clearing ----

TEST_F(PASSING, a_throw_in_is_never_offside_never_blocked_and_never_sets_the_possession_flag)
{
    MATCH_PLAYER& h = in_slot(0, 5);
    MATCH_PLAYER& w = in_slot(0, 9);
    MATCH_PLAYER& d = in_slot(1, 7);
    for (int n = 0; n < 300; ++n) {
        ready(h, 0, 6, 0);
        place(d, 0, 6);  // an opponent on the thrower's cell
        d.busy_ticks = 0;
        // The opponent gets high values so that he would block the ball if a throw could be
        // contested at all; with ordinary values the test could pass by luck.
        for (const int kind : {19, 33, 34, 42, 43, 44, 45, 46}) d.action_values[kind] = 900;
        place(w, 1, 7);
        // The receiver stands in row 7 and the line is row 6, so any other pass to him could be
        // judged offside.
        engine->offside_row[0] = 6;  // w beyond it
        engine->has_had_ball[0] = 0;
        const std::size_t from = mark();
        h.play_pass(54, &w, 0, 1, 7);
        ASSERT_EQ(broken_rules(), "");
        EXPECT_EQ(posted_since(from, 8056), 0);
        EXPECT_EQ(engine->has_had_ball[0], 0);
        EXPECT_NE(engine->ball_holder, &d);
        // Offence kind 8 is an offside that was noted but not yet given; the throw must not leave
        // even that.
        EXPECT_EQ(engine->pending_foul.offence_kind == 8, false);
    }
}

TEST_F(PASSING, a_goalkeepers_misdirected_pass_keeps_its_row_almost_always)
{
    // With side 1 cut down to slot 0, no outfield opponent can reach the ball and disturb the
    // counts.
    keep_only(1, {0});
    MATCH_PLAYER& keeper = in_slot(0, 0);
    MATCH_PLAYER& w = in_slot(0, 5);
    int misdirected = 0;
    int row_moved = 0;
    for (int n = 0; n < 2000; ++n) {
        ready(keeper, 4, 1, 0);
        place(w, 4, 7);
        keeper.action_values[30] = -3000;  // a poor kick: always misdirected
        std::uint8_t flag = 0;
        // A result of 0 means the pass ended inside the call, so no ball is on its way to a
        // receiver and there is no flight target worth comparing.
        if (keeper.pass(4, 1, 30, flag, &w, 4, 7) == 0) continue;
        // The aim is column 4, row 7. Column and row are counted apart because the rule under test
        // concerns only the row.
        misdirected += engine->flight_target_x != 4;
        row_moved += engine->flight_target_y != 7;
    }
    EXPECT_GT(misdirected, 500);
    // Two in 2000 leaves space for the rare kick whose row does move, while the bound above proves
    // that plenty of kicks strayed sideways.
    EXPECT_LE(row_moved, 2);
    // An outfield player's row moves as well.
    MATCH_PLAYER& m = in_slot(0, 2);
    // Same cell, same target and same poor value as the keeper's, so the difference in rows can
    // come only from who kicks.
    int outfield_rows = 0;
    for (int n = 0; n < 500; ++n) {
        ready(m, 4, 1, 0);
        m.action_values[30] = -3000;
        std::uint8_t flag = 0;
        if (m.pass(4, 1, 30, flag, &w, 4, 7) == 0) continue;
        outfield_rows += engine->flight_target_y != 7;
    }
    EXPECT_GT(outfield_rows, 100);
}

TEST_F(PASSING, a_clearance_by_a_goalkeeper_holding_the_ball_is_kind_62_and_never_aimed_at_a_wing)
{
    keep_only(1, {0});
    MATCH_PLAYER& keeper = in_slot(0, 0);
    int max_column = 0;
    int max_row = 0;
    int played = 0;
    for (int n = 0; n < 400; ++n) {
        ready(keeper, 2, 1, 0);
        // State -1 is the ball in the keeper's hands. It must follow ready(), which puts the state
        // back to 0.
        engine->ball_state = -1;
        keeper.time_on_ball = 30000;  // a sure kick: no misdirection
        // An impossible column marks the target as unset. If it is still there after the call, no
        // clearance flew and the repetition is left out of the maxima.
        engine->flight_target_x = -99;
        keeper.clear_ball(-1, true);
        EXPECT_EQ(engine->last_pass_kind, 62);
        if (engine->flight_target_x == -99) continue;
        ++played;
        max_column = std::max<int>(max_column, engine->flight_target_x);
        max_row = std::max<int>(max_row, engine->flight_target_y);
    }
    // The two limits below mean little unless most of the 400 clearances really flew.
    EXPECT_GT(played, 300);
    EXPECT_LE(max_column, 4);  // a wing would pull it to column 5 or beyond
    EXPECT_GE(max_row, 8);     // and its row back to 7 at most
}

TEST_F(PASSING, a_pass_at_goal_from_within_two_cells_becomes_kind_92_or_93_with_its_event)
{
    struct CASE {
        int kind;
        int becomes;
    };
    // Each kick starts in row 11 and aims at row 12, one cell away. Kind 61 must turn into 92,
    // kinds 11 and 31 into 93.
    for (const CASE c : {CASE{61, 92}, CASE{11, 93}, CASE{31, 93}}) {
        MATCH_PLAYER& h = in_slot(0, 9);
        ready(h, 4, 11, 0);
        const std::size_t from = mark();
        std::uint8_t flag = 0;
        h.pass(4, 11, c.kind, flag, nullptr, 4, 12);
        EXPECT_EQ(engine->last_pass_kind, c.becomes) << c.kind;
        if (c.becomes == 92) {
            EXPECT_EQ(posted_since(from, 8049), 1);
        } else {
            // A kick of kind 93 is told by one of several events, 8050 or any from 8366 to 8372,
            // so they are summed and exactly one is due.
            int family = posted_since(from, 8050);
            for (int id = 8366; id <= 8372; ++id) family += posted_since(from, id);
            EXPECT_EQ(family, 1);
        }
        EXPECT_EQ(posted_since(from, 8479), 0);
    }
    // From further out it keeps its kind, and the shot wide of the goal is told.
    MATCH_PLAYER& h = in_slot(0, 9);
    // Row 9 is three rows short of the target row 12, so the same kind 11 that became 93 above has
    // to stay 11.
    ready(h, 4, 9, 0);
    engine->ball_state = 0;
    std::uint8_t flag = 0;
    h.pass(4, 9, 11, flag, nullptr, 4, 12);
    EXPECT_EQ(engine->last_pass_kind, 11);
}

TEST_F(PASSING, a_weather_byte_of_0_changes_neither_the_value_nor_the_misdirection)
{
    keep_only(1, {0});
    MATCH_PLAYER& h = in_slot(0, 6);
    MATCH_PLAYER& w = in_slot(0, 9);
    // The value: a long ball (state 5) in calm weather reads like any other.
    for (const int state : {5, 0}) {
        // Static, because the array is declared inside the loop and must outlive a pass: state 5
        // fills entry 0, then state 0 fills entry 1 and compares the two.
        static int control[2];
        ready(h, 4, 3, 0);
        place(w, 4, 7);
        engine->weather.wind = 0;
        engine->ball_state = static_cast<std::int8_t>(state);
        // Both passes draw the same random numbers, which leaves the ball state as the only
        // difference. Seeding comes after the placing, so draws made there cannot shift the
        // sequence.
        seed_random_numbers(41);
        std::uint8_t flag = 0;
        h.pass(4, 3, 30, flag, &w, 4, 7);
        control[state == 5 ? 0 : 1] = engine->received_control;
        if (state == 0) {
            EXPECT_EQ(control[0], control[1]);
        }
    }
    // The misdirection: a sure short pass off a bouncing ball never strays in calm weather, and strays in a
    // gale.
    int strayed[2] = {};
    for (const int wind : {0, 4}) {
        for (int n = 0; n < 1000; ++n) {
            ready(h, 4, 5, 0);
            place(w, 4, 6);
            h.time_on_ball = 200;
            h.action_values[11] = 0;
            // ready() does not touch the weather, so the wind has to be set on every repetition.
            engine->weather.wind = static_cast<std::uint8_t>(wind);
            engine->ball_state = 3;
            std::uint8_t flag = 0;
            if (h.pass(4, 5, 11, flag, &w, 4, 6) == 0) continue;
            // One pass counts once, even when both its column and its row are off the aimed cell
            // (4, 6).
            strayed[wind ? 1 : 0] += engine->flight_target_x != 4 || engine->flight_target_y != 6;
        }
    }
    EXPECT_EQ(strayed[0], 0);
    EXPECT_GT(strayed[1], 0);
}

TEST_F(PASSING, an_offside_is_given_by_the_square_of_the_distance_to_goal_and_never_divides_by_zero)
{
    keep_only(1, {0});
    MATCH_PLAYER& h = in_slot(0, 6);
    MATCH_PLAYER& w = in_slot(0, 9);
    MATCH_PLAYER& m = in_slot(0, 10);  // beyond the offside row, near where the ball goes
    struct CASE {
        int column, row;
        bool may_be_given;
    };
    // On the goal centre (bound 0) he is only noted; at 2.23 cells nearly always given.
    for (const CASE c : {CASE{4, 11, false}, CASE{2, 10, true}}) {
        int given = 0;
        int noted = 0;
        for (int n = 0; n < 200; ++n) {
            ready(h, 4, 5, 0);
            place(w, 4, 10);
            place(m, c.column, c.row);
            m.tick_off_the_ball = 0;
            engine->offside_row[0] = 9;
            w.busy_ticks = 0;
            // High values and a long time on the ball keep the kick on its aim, so that the player
            // near the target stays the one in question.
            h.action_values[30] = 3000;
            h.time_on_ball = 3000;
            const std::size_t from = mark();
            h.play_pass(30, &w, 0, 4, 10);
            ASSERT_EQ(broken_rules(), "");
            // Event 8056 counts the offsides given, while a pending offence of kind 8 counts those
            // only noted.
            given += posted_since(from, 8056);
            noted += engine->pending_foul.offence_kind == 8;
            if (posted_since(from, 8056)) {
                // A given offside stops play at once: restart 7 for the defending side, with the
                // ball in the column of the offender.
                EXPECT_EQ(engine->restart_kind, 7);
                EXPECT_EQ(engine->possession_side, 1);
                EXPECT_EQ(engine->ball_cell_x, m.zone_x);
            }
        }
        if (c.may_be_given) {
            EXPECT_GT(given, 60);
        } else {
            EXPECT_EQ(given, 0);
            // At least one noted offside shows that the case was truly reached, and not that he
            // was simply overlooked.
            EXPECT_GT(noted, 0);
        }
    }
}

// The control a pass leaves is signed and runs to hundreds: a byte kept only its low bits. A player who takes
// the ball while it is on its way ends the wait of its receiver, who would otherwise act on it later.
TEST_F(PASSING, the_control_left_by_a_pass_is_kept_whole_and_a_ball_taken_on_the_way_frees_its_receiver)
{
    keep_only(1, {0, 6});
    MATCH_PLAYER& h = in_slot(0, 6);
    MATCH_PLAYER& w = in_slot(0, 9);
    MATCH_PLAYER& o = in_slot(1, 6);
    // The opponent waits in the corner so that he cannot contest the pass before the test moves
    // him onto the ball.
    place(o, 0, 0);
    int large = 0;
    int negative = 0;
    for (int n = 0; n < 300; ++n) {
        ready(h, 4, 5, 0);
        place(w, 4, 6);
        // Alternating 400 and -400 pushes the control to both ends. Cut to a byte, a control of
        // 300 would read 44 and a negative one would turn positive.
        h.time_on_ball = static_cast<std::int16_t>(n % 2 ? 400 : -400);
        std::uint8_t flag = 0;
        if (h.pass(4, 5, 11, flag, &w, 4, 6) == 0) continue;
        large += engine->received_control > 255;
        negative += engine->received_control < 0;
        ASSERT_EQ(engine->delayed_actor, &w);
        // An opponent reaches the ball first.
        place(o, 4, 6);
        // Taking the ball must clear delayed_actor at once; otherwise the receiver would still act
        // when his wait runs out, on a ball he no longer has.
        o.take_possession();
        EXPECT_EQ(engine->delayed_actor, nullptr);
        place(o, 0, 0);
    }
    EXPECT_GT(large, 50);
    EXPECT_GT(negative, 50);
}

// ---- A pass contested in flight ----

class CONTEST_PASS : public PASSING {
protected:
    void SetUp() override
    {
        PASSING::SetUp();
        passer = &in_slot(0, 6);
        taker = &in_slot(1, 6);
        place(*taker, 4, 7);
        // These fields together describe a pass in the air: a passer of side 0 touched it last,
        // neither side has possession, and the taker belongs to side 1.
        engine->flight_passer = passer;
        engine->last_touch_side = 0;
        engine->possession_side = -1;
        engine->ball_flight = 1;
        engine->ball_state = 0;
    }
    void again()
    {
        engine->restart_kind = 0;
        engine->flight_passer = passer;
        engine->last_touch_side = 0;
        engine->possession_side = -1;
        engine->ball_flight = 1;
        engine->ball_state = 0;
        // A clean interception in the previous repetition made the taker the holder; without this
        // the next contest would start with the ball already taken.
        engine->ball_holder = nullptr;
        taker->busy_ticks = 0;
        taker->tick_work_rate = 10;
        // Every action value is raised to 3000, so a test that wants a weak taker has to lower
        // them after again().
        for (std::int16_t& v : taker->action_values) v = 3000;
    }
    MATCH_PLAYER* passer = nullptr;
    MATCH_PLAYER* taker = nullptr;
};

TEST_F(CONTEST_PASS, the_passer_never_stops_his_own_pass)
{
    for (int n = 0; n < 500; ++n) {
        again();
        // again() prepares only the taker. The passer gets the same high values here, so his
        // failure cannot be put down to lack of skill.
        for (std::int16_t& v : passer->action_values) v = 3000;
        EXPECT_FALSE(passer->contest_pass(0, 0, 3.0f, true));
    }
}

TEST_F(CONTEST_PASS, a_ball_of_height_class_5_is_almost_never_stopped)
{
    int stopped[2] = {};
    for (const int height : {5, 0}) {
        for (int n = 0; n < 2000; ++n) {
            again();
            stopped[height == 5 ? 0 : 1] += taker->contest_pass(0, height, 3.0f, true);
        }
    }
    // 20 of 2000 is one in a hundred, against more than half for a ball along the ground under the
    // same conditions.
    EXPECT_LE(stopped[0], 20);
    EXPECT_GT(stopped[1], 1000);
}

TEST_F(CONTEST_PASS, a_short_high_ball_passes_everyone)
{
    for (const int height : {4, 5}) {
        // The distances stay just within one diagonal cell, whose length is about 1.414.
        for (const float d : {0.0f, 1.0f, 1.41f}) {
            for (int n = 0; n < 300; ++n) {
                again();
                // A pass value of -5000 is as easy to stop as the test can make it, so only the
                // height and the short distance can save the ball.
                EXPECT_FALSE(taker->contest_pass(-5000, height, d, true)) << height << " " << d;
            }
        }
    }
}

TEST_F(CONTEST_PASS, a_value_between_minus_100_and_149_neither_stops_the_pass_nor_delays_him)
{
    for (int n = 0; n < 500; ++n) {
        again();
        for (std::int16_t& v : taker->action_values) v = 0;
        const std::size_t from = mark();
        // X = 0 - (-200 / 2) - K with K = random(500) x 2 / 11: 55..100.
        EXPECT_FALSE(taker->contest_pass(-200, 0, 10.0f, true));
        EXPECT_EQ(taker->busy_ticks, 0);
        // An unchanged mark means no event was posted, so the attempt left no trace in the
        // commentary either.
        EXPECT_EQ(mark(), from);
        EXPECT_EQ(engine->ball_holder, nullptr);
    }
}

TEST_F(CONTEST_PASS, a_clean_interception_takes_the_ball_and_is_credited)
{
    int clean = 0;
    for (int n = 0; n < 300; ++n) {
        again();
        // Statistics are not reset between repetitions, so the count is read afresh before each
        // contest.
        const int touches = taker->stats[stat_touches_in_flight];
        if (!taker->contest_pass(-3000, 0, 3.0f, true)) continue;
        // contest_pass() also returns true when the pass is stopped without the taker ending up as
        // holder; only a clean take earns the credit.
        if (engine->ball_holder == taker) {
            ++clean;
            // The statistic stops at 255. With 300 attempts it may get there, and from then on one
            // more interception must leave it unchanged.
            EXPECT_EQ(taker->stats[stat_touches_in_flight], std::min(touches + 1, 255));
        }
        ASSERT_EQ(broken_rules(), "");
    }
    EXPECT_GT(clean, 100);
}

// ---- Ball control ----

TEST_F(PASSING, the_facing_penalty_and_the_pace_of_the_ball)
{
    struct CASE {
        int facing, heading, state, penalty;
    };
    // With d the angle between facing and heading, the rows fit (360 - 2d) / (5 - state) x (11 - d
    // / 10), in whole numbers. For 350 and 10 the angle is 20 across north: 320 / 1 x 9 = 2880.
    // For 45 degrees in state -1 it is 270 / 6 x 7 = 315.
    for (const CASE c : {CASE{0, 0, 4, 11 * 360}, CASE{90, 90, 0, 11 * 72}, CASE{0, 180, 4, 0}, CASE{0, 90, 4, 2 * 180},
                         CASE{0, 45, -1, (11 - 4) * 45}, CASE{350, 10, 4, (11 - 2) * 320}}) {
        EXPECT_EQ(ball_play::control_facing_penalty(c.facing, c.heading, c.state), c.penalty) << c.facing << " " << c.heading;
    }
    // A waterlogged ground takes 160 + 2 x (3..10) off a ball of pace 3.
    long long low = 1 << 30;
    long long high = 0;
    for (int n = 0; n < 2000; ++n) {
        const long long loss = ball_play::control_pace_loss(3, 32);
        low = std::min(low, loss);
        high = std::max(high, loss);
    }
    // The draw has just eight values, from 160 + 2 x 3 to 160 + 2 x 10, so 2000 tries are
    // practically sure to meet both ends and exact limits can be asserted.
    EXPECT_EQ(low, 166);
    EXPECT_EQ(high, 180);
    EXPECT_EQ(ball_play::control_pace_loss(1, 32), 0);
    // A loss below zero is a gain: a still ball on ground 0 becomes 20 easier to control.
    EXPECT_EQ(ball_play::control_pace_loss(0, 0), -20);
}

TEST_F(PASSING, a_goalkeeper_in_his_area_never_handles_a_ball_he_meets)
{
    keep_only(1, {0});
    MATCH_PLAYER& keeper = in_slot(0, 0);
    if (keeper.person) keeper.person->personal_89[3] = 0;
    struct CASE {
        int column, row;
        bool may_handle;
    };
    // Row 1 is inside the keeper's own area and row 4 is outside it; everything else stays the
    // same.
    for (const CASE c : {CASE{4, 1, false}, CASE{4, 4, true}}) {
        int handled = 0;
        for (int n = 0; n < 3000; ++n) {
            engine->clear_pending_foul();
            engine->restart_kind = 0;
            place(keeper, c.column, c.row);
            ball_at(c.column, c.row);
            engine->ball_state = 0;
            engine->ball_flight = 1;
            keeper.busy_ticks = 0;
            // A kind other than 37 is set first, so that a 37 found afterwards must come from
            // control_ball().
            keeper.action_kind = 101;
            keeper.control_ball(300, 255, 255);
            // Handling may show as the action kind, as a restart already given or as an offence
            // still pending, so any of the three counts.
            handled += keeper.action_kind == 37 || engine->restart_kind != 0 || engine->pending_foul.offence_kind != 0;
            if (engine->restart_kind != 0 && c.may_handle) engine->restart_kind = 0;
        }
        if (c.may_handle) {
            EXPECT_GT(handled, 5);
        } else {
            EXPECT_EQ(handled, 0);
        }
    }
}

TEST_F(PASSING, a_booking_in_the_own_area_is_told_without_the_penalty_appeal)
{
    MATCH_PLAYER& h = in_slot(1, 2);
    int appeals[2] = {};
    for (const int offence : {int{offence_booked}, int{offence_foul}}) {
        for (int n = 0; n < 200; ++n) {
            engine->restart_kind = 0;
            place(h, 4, 10);  // side 1's own area
            MATCH_OFFICIAL::VERDICT v;
            v.offence = static_cast<std::uint8_t>(offence);
            v.severity = 0;
            const std::size_t from = mark();
            engine->whistle_challenge_foul(h, nullptr, 37, v, 1.0f);
            // The restart is the same for both offences; only the events told about it differ.
            EXPECT_EQ(engine->restart_kind, 5);
            appeals[offence == offence_booked ? 0 : 1] += posted_since(from, 8425) + posted_since(from, 8428);
            // Bookings would add up over 200 repetitions. Clearing the cards and putting him back
            // in slot 2 makes each challenge like the first.
            h.yellow_cards = 0;
            h.set_formation_slot(2);
        }
    }
    EXPECT_EQ(appeals[0], 0);
    EXPECT_GT(appeals[1], 50);
}

// ---- Scenes: passes of every kind carried to their end by the step loop ----

TEST_F(PASSING, scenes_every_kind_reaches_its_receiver_is_intercepted_or_goes_out_with_the_right_restart)
{
    const int kinds[] = {6, 7, 8, 9, 11, 30, 31, 52, 54, 55, 60, 61, 62, 90, 91, 92, 93, 94};
    int outcomes[4] = {};  // controlled, intercepted or contested, out of play, still loose
    for (const int kind : kinds) {
        rewind_clock();  // the scenes of all kinds together would outlast a match
        for (int n = 0; n < 40; ++n) {
            set_out_for_kick_off();
            MATCH_PLAYER& h = in_slot(0, 6);
            MATCH_PLAYER& w = in_slot(0, 9);
            ready(h, 3, 5, 0);
            // Every third receiver stands on the touchline in column 0, the others in columns 4 to
            // 7, with rows from 5 to 10. For n = 5 that gives column 5, row 10.
            const int tx = n % 3 == 0 ? 0 : 4 + n % 4;
            const int ty = 5 + n % 6;
            place(w, tx, ty);
            for (MATCH_PLAYER& p : engine->players) p.busy_ticks = 0;
            std::uint8_t flag = 0;
            const int result = h.pass(3, 5, kind, flag, &w, tx, ty);
            ASSERT_EQ(broken_rules(), "") << kind;
            // The pass ended inside the call. A restart means it went out of play; otherwise an
            // opponent got to it.
            if (result == 0) {
                if (engine->restart_kind != 0) {
                    ++outcomes[2];
                } else {
                    ++outcomes[1];
                }
                continue;
            }
            ASSERT_EQ(engine->delayed_actor, &w);
            const int count = engine->delayed_action;
            // A misdirected ball waits for the receiver's run to it, which is not this scene's play.
            const bool at_feet = engine->ball_cell_x == w.zone_x && engine->ball_cell_y == w.zone_y;
            // A receiver who takes the ball may play it on at once (and have it back), so taking it is read
            // from the passer's completed passes.
            const int completed = h.stats[stat_passes_completed];
            int ticks = 0;
            // Stepping ends with the first of four things: a restart, the end of the receiver's
            // wait, a completed pass credited to the passer, or two ticks beyond the planned wait,
            // which keeps a lost ball from looping forever.
            while (engine->restart_kind == 0 && engine->delayed_actor == &w && h.stats[stat_passes_completed] == completed &&
                   ticks < count + 2) {
                engine->step(1);
                ASSERT_EQ(broken_rules(), "") << kind;
                ++ticks;
            }
            const bool taken = h.stats[stat_passes_completed] != completed;
            if (at_feet && engine->restart_kind == 0) {
                EXPECT_TRUE(taken || engine->delayed_actor != &w) << kind << " not met after " << ticks << " ticks, count " << count;
            }
            // This is asked before the restart: a receiver who took the ball and at once kicked it
            // out still completed the pass.
            if (taken) {
                ++outcomes[0];
            } else if (engine->restart_kind != 0) {
                const int bx = engine->ball_cell_x;
                const int by = engine->ball_cell_y;
                // A restart with the ball on the grid, as after a foul, says nothing about the
                // lines and is only counted.
                if (!is_on_grid(bx, by)) {
                    // The column decides first. A ball at column -1 crossed a side line and needs
                    // restart 2; one with a valid column but a row off the grid crossed a goal
                    // line and needs 3 or 4.
                    const int expected = bx < 0 || bx >= pitch_columns ? 2 : 0;
                    if (expected == 2) {
                        EXPECT_EQ(engine->restart_kind, 2) << kind;
                    } else {
                        EXPECT_TRUE(engine->restart_kind == 3 || engine->restart_kind == 4) << kind;
                    }
                }
                ++outcomes[2];
            } else if (engine->ball_holder == &w) {
                ++outcomes[0];
            } else if (engine->ball_holder) {
                ++outcomes[1];
            } else {
                ++outcomes[3];
            }
        }
    }
    // 18 kinds of 40 scenes make 720 passes, of which well over a quarter must arrive.
    EXPECT_GT(outcomes[0], 200);
    EXPECT_GT(outcomes[1] + outcomes[2], 0);
}

}  // namespace
}  // namespace match_test
