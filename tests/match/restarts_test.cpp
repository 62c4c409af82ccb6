// Dead balls and restarts: the placements of every kind at a grid of ball cells, the takers, the computer
// manager's review at a stoppage, and the match played tick by tick behind the switch.
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "code/match/match_events.h"
#include "tests/match/match_scene.h"

using namespace match_test;

namespace {

// Adds one for each recorded event with this id, since a comparison counts as 0 or 1. The recorder
// belongs to the fixture, which the framework builds anew for each test, so the count runs from
// the start of the current test and not from the latest restart.
int count_events(const MATCH_EVENT_RECORDER& handler, int id)
{
    int n = 0;
    for (const POSTED_EVENT& e : handler.events()) n += e.id == id;
    return n;
}

}  // namespace

class RESTARTS : public MATCH_SCENE {
protected:
    void SetUp() override
    {
        MATCH_SCENE::SetUp();
        // Attached only after the base set-up has run, so the tests count what their own restarts
        // and steps post.
        engine->handler = &events;
    }
    void TearDown() override
    {
        // The engine holds a plain pointer to a member of this fixture. It is cleared before the
        // base tear-down so that nothing done there can post into the recorder.
        engine->handler = nullptr;
        MATCH_SCENE::TearDown();
    }
    MATCH_EVENT_RECORDER events;
};

TEST_F(RESTARTS, every_restart_at_a_grid_of_cells_puts_its_taker_on_the_ball_and_keeps_the_rules)
{
    // One engine serves the whole grid, so each restart is laid out over the positions the
    // previous one left.
    for (int side = 0; side < 2; ++side) {
        // Throw-ins from beyond either touchline.
        for (int column : {-1, 9}) {
            for (int row : {0, 4, 11}) {
                // Columns run 0 to 8, so -1 and 9 are one cell off the pitch. The taker must be
                // brought back to the nearest edge: -1 gives column 0 facing 90, and 9 gives
                // column 8 facing 270, both looking into the pitch.
                restart(2, side, column, row);
                engine->prepare_restart();
                const MATCH_PLAYER* taker = engine->ball_holder;
                // A fatal assertion, because the checks below dereference the taker.
                ASSERT_NE(taker, nullptr);
                EXPECT_EQ(taker->side, side);
                EXPECT_EQ(taker->zone_x, column < 0 ? 0 : 8);
                EXPECT_EQ(taker->zone_y, row);
                EXPECT_EQ(taker->facing, column < 0 ? 90 : 270);
                EXPECT_NE(engine->get_slot_position_code(*taker), 0x1);
                // The rule check answers with text, empty when all is in order, so a failure
                // prints the broken rule beside the cell that caused it.
                EXPECT_EQ(broken_rules(), "") << "throw-in " << column << "," << row;
            }
        }
        // Corners, goal kicks and penalties from any column at the line.
        for (int column = 0; column < 9; column += 2) {
            // One row beyond the goal line under attack: side 0 attacks row 11, so the ball is at
            // 12; side 1 attacks row 0, so it is at -1.
            const int line = side == 0 ? 12 : -1;
            restart(3, side, column, line);
            engine->prepare_restart();
            const MATCH_PLAYER* taker = engine->ball_holder;
            ASSERT_NE(taker, nullptr);
            EXPECT_EQ(taker->side, side);
            // The ball may have crossed the line at any column, but the kick is taken from one of
            // the two corner cells.
            EXPECT_TRUE(taker->zone_x == 0 || taker->zone_x == 8);
            EXPECT_EQ(taker->zone_y, side == 0 ? 11 : 0);
            // For side 0 only column 0 gives facing 270, which goes with the corner at column 8;
            // columns 2 to 8 give 90.
            if (side == 0) {
                EXPECT_EQ(taker->facing, column != 0 ? 90 : 270);
            }
            if (column == 0) {
                EXPECT_EQ(taker->zone_x, 8);
            }
            EXPECT_EQ(engine->restart_placement, 3);
            EXPECT_EQ(broken_rules(), "") << "corner " << column;

            // The opposite end from the corner above: the ball is behind the kicking side's own
            // line. Whatever the column, the keeper must end in the middle of his own goal line,
            // facing up the pitch.
            restart(4, side, column, side == 0 ? -1 : 12);
            engine->prepare_restart();
            ASSERT_NE(engine->ball_holder, nullptr);
            EXPECT_EQ(engine->ball_holder, engine->get_goalkeeper(side));
            EXPECT_EQ(engine->ball_holder->zone_x, 4);
            EXPECT_EQ(engine->ball_holder->zone_y, side == 0 ? 0 : 11);
            EXPECT_EQ(engine->ball_holder->facing, side == 0 ? 0 : 180);
            EXPECT_EQ(broken_rules(), "") << "goal kick " << column;

            // The ball is given in row 5 on purpose: the spot must not depend on where play
            // stopped. Side 0 shoots from row 10 and side 1 from row 1, both in column 4.
            restart(5, side, column, 5);
            engine->prepare_restart();
            ASSERT_NE(engine->ball_holder, nullptr);
            EXPECT_EQ(engine->ball_holder->zone_x, 4);
            EXPECT_EQ(engine->ball_holder->zone_y, side == 0 ? 10 : 1);
            // Both keepers stand on their own lines, the kicking side's as well as the defending
            // one.
            EXPECT_EQ(engine->get_goalkeeper(0)->zone_y, 0);
            EXPECT_EQ(engine->get_goalkeeper(1)->zone_y, 11);
            for (const MATCH_PLAYER& p : engine->players) {
                // The taker and the two keepers are the only men on the pitch allowed outside rows
                // 2 to 9.
                if (!p.on_pitch() || &p == engine->ball_holder || &p == engine->get_goalkeeper(p.side)) continue;
                EXPECT_TRUE(p.zone_y >= 2 && p.zone_y <= 9) << "penalty: a player in the area";
            }
            EXPECT_EQ(broken_rules(), "") << "penalty " << column;
        }
        // Free kicks, direct and indirect, everywhere.
        for (int kind : {6, 7}) {
            for (int column = 0; column < 9; column += 2) {
                for (int row = 0; row < 12; row += 1) {
                    restart(kind, side, column, row);
                    engine->prepare_restart();
                    const MATCH_PLAYER* taker = engine->ball_holder;
                    ASSERT_NE(taker, nullptr);
                    EXPECT_EQ(taker->side, side);
                    EXPECT_EQ(taker->zone_x, column);
                    EXPECT_EQ(taker->zone_y, row);
                    EXPECT_EQ(engine->ball_state, 0);
                    // The three rows nearest the side's own goal: 0 to 2 for side 0, 9 to 11 for
                    // side 1. Other rows are left free to use set-piece places or not.
                    const bool deep = side == 0 ? row <= 2 : row >= 9;
                    if (deep) {
                        EXPECT_EQ(engine->restart_placement, 0) << "a deep free kick uses no set-piece places";
                    }
                    for (const MATCH_PLAYER& p : engine->players) {
                        if (!p.on_pitch() || (p.side & 1) != side || &p == taker) continue;
                        // Strictly below zero, so a team-mate level with the offside line fails
                        // too. The taker is exempt because he must stand on the ball.
                        EXPECT_LT(engine->get_rows_beyond_offside(p), 0) << "free kick " << column << "," << row;
                    }
                    EXPECT_EQ(broken_rules(), "") << "free kick " << kind << " at " << column << "," << row;
                }
            }
        }
        // The kick-off: the kicking side's nearest player takes it, facing the goal he attacks.
        restart(8, side, 4, 5);
        engine->prepare_restart();
        const MATCH_PLAYER* taker = engine->ball_holder;
        ASSERT_NE(taker, nullptr);
        EXPECT_EQ(taker->side, side);
        // The bearing runs from the taker's cell to column 4 of the far goal line. For side 0, a
        // taker at column 4, row 5 gives offsets 0 and 6.
        EXPECT_EQ(taker->facing, get_bearing(4 - taker->zone_x, (side == 0 ? 11 : 0) - taker->zone_y));
        for (const MATCH_PLAYER& p : engine->players)
            if (p.on_pitch()) {
                EXPECT_EQ(p.in_own_half(), true) << "kick-off: everybody in his own half";
            }
        EXPECT_EQ(broken_rules(), "") << "kick-off";
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(RESTARTS, takers_follow_the_kind_the_named_choices_and_the_keepers_limits)
{
    MATCH_PLAYER* keeper = engine->get_goalkeeper(0);
    ASSERT_NE(keeper, nullptr);
    // The ball lies in row 1, close to the keeper's own goal, so that nearness alone would favour
    // him; for these kinds he must still be passed over.
    for (int kind : {1, 2, 3, 8}) {
        restart(kind, 0, 4, 1);
        EXPECT_NE(engine->choose_restart_taker(0, kind, nullptr), keeper) << kind;
    }
    // A free kick from the middle five columns of his own goal-line rows may be his; elsewhere never.
    restart(6, 0, 1, 1);
    // Column 1 lies just outside the middle five, which are 2 to 6.
    EXPECT_NE(engine->choose_restart_taker(0, 6, nullptr), keeper);
    restart(4, 0, 4, 0);
    EXPECT_EQ(engine->choose_restart_taker(0, 4, nullptr), keeper);
    // A computer side's keeper takes a penalty only when nobody else is there.
    restart(5, 0, 4, 10);
    EXPECT_NE(engine->choose_restart_taker(0, 5, nullptr), keeper);
    leave_only(0, 0);
    EXPECT_EQ(engine->choose_restart_taker(0, 5, nullptr), keeper);
    // The same lone keeper who may take a penalty may not take a throw-in, so the choice comes
    // back empty.
    EXPECT_EQ(engine->choose_restart_taker(0, 2, nullptr), nullptr);
    // With an exclusion list the excluded are passed over, and nobody left answers none.
    std::uint8_t excluded[2 * squad_size] = {};
    // The list has one entry per player of both squads, indexed by his offset in the engine's
    // player array; a nonzero entry rules him out.
    excluded[keeper - engine->players] = 1;
    EXPECT_EQ(engine->choose_restart_taker(0, 5, excluded), nullptr);
    EXPECT_EQ(engine->choose_restart_taker(0, 9, nullptr), nullptr);  // an unknown kind: none
}

TEST_F(RESTARTS, a_throw_in_for_a_side_with_only_its_keeper_finishes_the_match_quickly_once)
{
    // A score already on the board shows that the quick finish adds to the goals and does not
    // start again from nothing.
    engine->team_stats[0].goals = 2;
    engine->clock = 30 * ticks_per_minute;
    leave_only(1, 0);
    // With only the keeper left, no taker can be found for side 1, which is what sends the match
    // to its quick finish and reports one error.
    restart(2, 1, -1, 5);
    EXPECT_EQ(engine->step(5), step_over);
    EXPECT_EQ(engine->quick_mode, 1);
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_GE(engine->team_stats[0].goals, 2);
    EXPECT_EQ(fixture.full_time[0], engine->team_stats[0].goals);
    EXPECT_EQ(fixture.full_time[1], engine->team_stats[1].goals);
    // A further step must answer that the match is over without playing it out again, so neither
    // score nor error count may move.
    const int home = engine->team_stats[0].goals;
    EXPECT_EQ(engine->step(5), step_over);
    EXPECT_EQ(engine->team_stats[0].goals, home);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(RESTARTS, the_review_announces_situations_before_the_kick_off_and_spares_a_human_side)
{
    // Before the kick-off every computer side counts as changed and announces its situation (2 says nothing).
    restart(8, 0, 4, 5);
    engine->clock = 0;
    engine->prepare_restart();
    const int announced = count_events(events, 8501) + count_events(events, 8502) + count_events(events, 8503) + count_events(events, 8508);
    int expected = 0;
    // Each side whose situation is not 2 adds one: situations 1 and 2 expect a single
    // announcement, 3 and 1 expect two.
    for (int side = 0; side < 2; ++side) expected += engine->situation[side] != 2;
    EXPECT_EQ(announced, expected);
    EXPECT_NE(engine->situation[0], -1);
    // A "3-4-3" side is never sent to attack.
    for (int situation = 1; situation <= 5; ++situation) {
        std::snprintf(engine->formations[1].name, sizeof engine->formations[1].name, "%s", "3-4-3");
        engine->situation[1] = static_cast<std::int8_t>(situation == 1 ? 2 : 1);
        engine->managers[1].manager_staff = nullptr;
        engine->prepare_restart();
        // Bit 0x10000 is the Attacking instruction, which must stay clear whatever situation the
        // review settles on.
        EXPECT_EQ(engine->formations[1].get_team_instructions() & 0x10000, 0u) << situation;
    }
}

TEST_F(RESTARTS, time_wasting_and_the_added_time_board_stay_within_their_bounds)
{
    int boards = 0;
    for (int k = 0; k < 60; ++k) {
        restart(7, 0, 4, 6);
        engine->situation[0] = 3;
        engine->managers[0].situation = 3;
        // The clock is set afresh on each pass, so time wasted at one stoppage does not carry into
        // the next, and the sixty passes start from sixty successive ticks.
        engine->clock = static_cast<std::int16_t>(40 * ticks_per_minute + k);
        const int clock_before = engine->clock;
        const int stoppage_before = engine->stoppage_ticks;
        engine->prepare_restart();
        // The review inside the preparation may change the situation, so the bounds are checked
        // only when it is still 3 or 4.
        if (engine->situation[0] == 3 || engine->situation[0] == 4) {
            EXPECT_LE(engine->clock - clock_before, 9);
            EXPECT_LE(engine->stoppage_ticks - stoppage_before, 4);
        }
        EXPECT_GE(engine->clock, clock_before);
    }
    for (const POSTED_EVENT& e : events.events()) {
        if (e.id != 8641) continue;
        ++boards;
        EXPECT_GE(e.long_value, 2);
    }
    // Sixty stoppages late in the half may put the board up just once.
    EXPECT_EQ(boards, 1);
}

TEST_F(RESTARTS, a_played_match_runs_tick_by_tick_to_its_end_keeping_the_rules)
{
    std::string broken;
    int result = step_played;
    int intervals = 0;
    // The cap keeps a match that never ends from hanging the run; reaching it leaves the result
    // short of over, and the check below fails.
    for (int pass = 0; pass < 5000 && result != step_over; ++pass) {
        result = engine->step(1);
        if (result == step_interval) ++intervals;
        const std::string now = broken_rules();
        // Only the first breakage is kept, with its clock, since later ones may merely follow from
        // it.
        if (broken.empty() && !now.empty()) broken = "at clock " + std::to_string(engine->clock) + ": " + now;
    }
    EXPECT_EQ(result, step_over);
    EXPECT_EQ(broken, "");
    EXPECT_EQ(intervals, 1);
    EXPECT_EQ(count_events(events, 8495), 1);  // the first kick-off
    // The second half's, and one after each goal.
    EXPECT_EQ(count_events(events, 8052), 1 + engine->team_stats[0].goals + engine->team_stats[1].goals);
    EXPECT_EQ(engine->quick_mode, 0);
    EXPECT_EQ(engine->step(1), step_over);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(RESTARTS, a_human_side_is_never_reviewed_and_a_side_without_a_manager_plays_by_its_situation)
{
    give_side_a_human_manager(0);
    ASSERT_TRUE(engine->is_human_controlled(0));
    engine->managers[1].manager_staff = nullptr;
    std::snprintf(engine->formations[1].name, sizeof engine->formations[1].name, "%s", "4-4-2");
    // Taken after the human manager is in place and before the restart, so any difference
    // afterwards comes from the review.
    const std::uint32_t human_instructions = engine->formations[0].get_team_instructions();
    restart(8, 0, 4, 5);
    engine->clock = 0;
    engine->prepare_restart();
    EXPECT_EQ(engine->formations[0].get_team_instructions(), human_instructions);
    for (int id : {8501, 8502, 8503, 8504, 8505, 8506, 8507, 8508, 8509})
        for (const POSTED_EVENT& e : events.events()) EXPECT_FALSE(e.id == id && e.side == 0) << id;
    // Without a manager: Attacking in situation 1 (the formation allows it), Normal in 2 and 5, Defensive in 3
    // and 4.
    const std::uint32_t expected[6] = {0, 0x10000, 0x20000, 0x8000, 0x8000, 0x20000};
    const int situation = engine->situation[1];
    ASSERT_GE(situation, 1);
    EXPECT_EQ(engine->formations[1].get_team_instructions() & 0x38000, expected[situation]) << situation;
    // A long way into the match the human side he watches gets no substitution review; the computer side may.
    engine->watched = 1;
    engine->clock = 80 * ticks_per_minute;
    // Both review clocks start at zero, so side 0's still being zero after the stoppage shows that
    // its review was skipped. Side 1's is left unchecked because a review there is optional.
    engine->substitution_review_clock[0] = engine->substitution_review_clock[1] = 0;
    restart(7, 1, 4, 6);
    engine->prepare_restart();
    EXPECT_EQ(engine->substitution_review_clock[0], 0);
}
