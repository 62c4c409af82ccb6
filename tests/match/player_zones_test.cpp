#include <memory>

#include <gtest/gtest.h>

#include "base/random.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "tests/support/recording_reports.h"

namespace {

// An engine with no fixture whose players are placed by hand: side 0 defends row 0, side 1 row 11.
class PLAYER_ZONES : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine = std::make_unique<ZEV_MATCH_ENGINE>();
        for (int side = 0; side < 2; ++side) {
            for (int n = 0; n < squad_size; ++n) {
                MATCH_PLAYER& p = engine->player(side, n);
                p.engine = engine.get();
                p.side = static_cast<std::uint8_t>(side);
                p.squad_slot = static_cast<std::uint8_t>(n);
                p.set_formation_slot(n < 11 ? n : slot_bench);
                p.position_code = 0x210;
            }
        }
        seed_random_numbers(3);
    }
    MATCH_PLAYER& home(int n) { return engine->player(0, n); }
    MATCH_PLAYER& away(int n) { return engine->player(1, n); }
    const ZEV_MATCH_ENGINE::ZONE_LIST& cell(int x, int y, int side) const { return engine->zone_table[x][y][side]; }

    std::unique_ptr<ZEV_MATCH_ENGINE> engine;
};

}  // namespace

TEST_F(PLAYER_ZONES, moves_keep_each_cells_list_of_players)
{
    // The first move after set-up appends without removing.
    home(0).set_zone(4, 5);
    home(1).set_zone(4, 5);
    home(2).set_zone(4, 5);
    ASSERT_EQ(cell(4, 5, 0).count, 3);
    EXPECT_EQ(home(2).zone_index, 2);
    // Leaving a cell puts its last player in the leaver's place.
    home(0).set_zone(3, 5);
    EXPECT_EQ(cell(4, 5, 0).count, 2);
    EXPECT_EQ(cell(4, 5, 0).players[0], &home(2));
    EXPECT_EQ(home(2).zone_index, 0);
    EXPECT_EQ(cell(3, 5, 0).players[0], &home(0));
    EXPECT_EQ(home(0).zone_x, 3);
    // A move to the cell he is in changes nothing, not even the ball.
    engine->ball_holder = &home(1);
    engine->ball_cell_x = 0;
    home(1).set_zone(4, 5);
    EXPECT_EQ(cell(4, 5, 0).count, 2);
    EXPECT_EQ(engine->ball_cell_x, 0);
    // The ball goes with the player on it.
    home(1).set_zone(7, 9);
    EXPECT_EQ(engine->ball_cell_x, 7);
    EXPECT_EQ(engine->ball_cell_y, 9);
    // Away players have lists of their own.
    away(0).set_zone(4, 5);
    EXPECT_EQ(cell(4, 5, 0).count, 1);
    EXPECT_EQ(cell(4, 5, 1).count, 1);
}

TEST_F(PLAYER_ZONES, a_twelfth_player_of_a_side_in_one_cell_stops_the_program)
{
    for (int n = 0; n < 11; ++n) {
        home(n).set_zone(2, 2);
        away(n).set_zone(2, 2);
    }
    EXPECT_EQ(cell(2, 2, 0).count, 11);
    EXPECT_EQ(cell(2, 2, 1).count, 11);
    test_support::RECORDING_REPORTS reports;
    EXPECT_THROW(home(11).set_zone(2, 2), test_support::FATAL_ERROR_REACHED);
}

TEST_F(PLAYER_ZONES, a_list_that_lost_its_player_is_reported_and_the_move_skipped)
{
    home(0).set_zone(1, 1);
    engine->zone_table[1][1][0].count = 0;
    test_support::RECORDING_REPORTS reports;
    home(0).set_zone(2, 1);
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_EQ(home(0).zone_x, 1);
    EXPECT_EQ(cell(2, 1, 0).count, 0);
}

TEST_F(PLAYER_ZONES, distances_come_from_the_cell_table)
{
    struct CASE {
        int from_x, from_y, to_x, to_y;
        float distance;
    };
    const CASE cases[] = {{4, 5, 4, 5, 0.0f}, {4, 5, 5, 6, 1.41f}, {0, 0, 8, 11, 13.6f}, {8, 11, 0, 0, 13.6f}, {2, 3, 5, 0, 4.24f}};
    for (const CASE& c : cases) {
        home(0).zone_x = static_cast<std::int8_t>(c.from_x);
        home(0).zone_y = static_cast<std::int8_t>(c.from_y);
        EXPECT_FLOAT_EQ(home(0).get_zone_distance(c.to_x, c.to_y), c.distance) << c.from_x << "," << c.from_y;
    }
}

TEST_F(PLAYER_ZONES, facing_follows_the_step_and_the_stronger_foot)
{
    std::vector<PLAYER> records(1);
    home(0).player = &records[0];
    // Sure enough of himself for no wobble: drawn agility x anticipation of 120 beats any random_number(120).
    home(0).tick_agility = 12.0f;
    home(0).tick_anticipation = 10.0f;
    struct CASE {
        int x1, y1, x2, y2;
        int left, right;
        int facing;
    };
    const CASE cases[] = {
        {3, 3, 3, 4, 10, 10, 0},    // up the pitch
        {3, 3, 4, 3, 10, 10, 90},   // across
        {3, 3, 3, 2, 10, 10, 180},  // back
        {4, 11, 4, 11, 10, 10, 0},  // stays at the far goal
        {4, 0, 4, 0, 10, 10, 180},  // stays at the near goal
        {3, 3, 3, 4, 10, 15, 10},   // right-footed: turned 2 x 5 degrees clockwise
        {4, 11, 4, 11, 20, 10, 340},  // left-footed at 0: wrapped once
    };
    for (const CASE& c : cases) {
        records[0].left_foot = static_cast<std::int8_t>(c.left);
        records[0].right_foot = static_cast<std::int8_t>(c.right);
        home(0).set_facing(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(home(0).get_facing(), c.facing) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
    // Unsure of himself he wobbles, but stays within 0..359.
    home(0).tick_agility = home(0).tick_anticipation = 0.0f;
    for (int n = 0; n < 50; ++n) {
        home(0).set_facing(4, 11, 4, 11);
        EXPECT_GE(home(0).get_facing(), 0);
        EXPECT_LE(home(0).get_facing(), 359);
    }
}

TEST_F(PLAYER_ZONES, penalty_areas_are_five_columns_by_two_rows_at_each_end)
{
    struct CASE {
        int x, y, end;
        bool inside;
    };
    const CASE cases[] = {{2, 0, 0, true}, {6, 1, 0, true},  {1, 0, 0, false}, {7, 1, 0, false}, {4, 2, 0, false},
                          {4, 10, 1, true}, {6, 11, 1, true}, {4, 9, 1, false}, {4, 0, 1, false}, {4, 11, 0, false}};
    for (const CASE& c : cases) {
        home(0).zone_x = static_cast<std::int8_t>(c.x);
        home(0).zone_y = static_cast<std::int8_t>(c.y);
        EXPECT_EQ(home(0).in_penalty_area(c.end), c.inside) << c.x << "," << c.y << " end " << c.end;
    }
}

TEST_F(PLAYER_ZONES, a_completed_pass_credits_the_passer_by_where_it_was_received)
{
    struct CASE {
        int receiver_side;
        int row;
        std::int16_t code;
        int credit;
    };
    const CASE cases[] = {
        {0, 3, 0x201, 108},  // to his goalkeeper
        {0, 5, 0x210, 96},   // in his own half
        {0, 7, 0x210, 120},  // in the opposing half
        {0, 9, 0x240, 150},  // in the last three rows
        {1, 6, 0x210, 96},   // the away side's own half is rows 6..11
        {1, 2, 0x240, 150},
    };
    for (const CASE& c : cases) {
        MATCH_PLAYER& passer = engine->player(c.receiver_side, 3);
        MATCH_PLAYER& receiver = engine->player(c.receiver_side, 4);
        passer.match_rating = 6000;
        passer.stats[stat_passes_completed] = 0;
        receiver.position_code = c.code;
        receiver.zone_x = 4;
        receiver.zone_y = static_cast<std::int8_t>(c.row);
        engine->flight_passer = &passer;
        engine->build_up_value = 0;
        engine->last_touch_side = static_cast<std::uint8_t>(c.receiver_side);
        receiver.take_possession();
        EXPECT_EQ(passer.match_rating, 6000 + c.credit) << c.receiver_side << " row " << c.row;
        EXPECT_EQ(passer.stats[stat_passes_completed], 1);
        EXPECT_EQ(engine->build_up_value, 240);
        EXPECT_EQ(engine->last_passer, &passer);
        EXPECT_EQ(engine->pass_receiver, &receiver);
        EXPECT_EQ(engine->flight_passer, nullptr);
    }
    // A ball taken from an opponent credits nobody and starts the build-up again.
    MATCH_PLAYER& opponent = away(3);
    opponent.match_rating = 6000;
    engine->flight_passer = &opponent;
    engine->build_up_value = 500;
    engine->last_touch_side = 1;
    home(5).take_possession();
    EXPECT_EQ(opponent.match_rating, 6000);
    EXPECT_EQ(engine->build_up_value, 0);
    EXPECT_EQ(engine->possession_side, 0);
    EXPECT_EQ(engine->ball_holder, &home(5));
}

TEST_F(PLAYER_ZONES, a_goalkeeper_holds_only_a_ball_that_comes_from_the_other_side)
{
    MATCH_PLAYER& keeper = home(0);
    keeper.position_code = 1;
    keeper.zone_x = 4;
    keeper.zone_y = 0;
    keeper.facing = 90;
    away(9).take_possession();
    keeper.take_possession();
    EXPECT_EQ(engine->ball_state, -1);
    EXPECT_EQ(keeper.facing, 0);
    // Passed back to him by a team-mate: his side already has the ball, so he does not hold it.
    engine->ball_state = 0;
    home(4).take_possession();
    keeper.take_possession();
    EXPECT_EQ(engine->ball_state, 0);
    // Outside his area he never holds it.
    away(9).take_possession();
    keeper.zone_y = 3;
    keeper.take_possession();
    EXPECT_EQ(engine->ball_state, 0);
}

TEST_F(PLAYER_ZONES, possession_counters_and_the_player_losing_the_ball)
{
    engine->possession_count[1] = 7;
    away(2).time_on_ball = 5;
    away(2).take_possession();
    EXPECT_EQ(engine->possession_count[1], 8);
    engine->possession_count[1] = 7;
    home(2).take_possession();
    EXPECT_EQ(engine->possession_count[0], 1);
    EXPECT_EQ(engine->possession_count[1], -3);
    EXPECT_EQ(engine->has_had_ball[0], 1);
    EXPECT_EQ(engine->has_had_ball[1], 0);
    // A counter at 0 or below is left alone.
    away(2).take_possession();
    EXPECT_EQ(engine->possession_count[0], -9);
    away(2).take_possession();
    EXPECT_EQ(engine->possession_count[0], -9);
    // Losing the ball with nobody taking it.
    engine->move_value = 40;
    away(2).time_on_ball = 3;
    away(2).release_possession();
    EXPECT_EQ(engine->ball_holder, nullptr);
    EXPECT_EQ(engine->possession_side, -1);
    EXPECT_EQ(engine->move_value, 0);
    EXPECT_EQ(away(2).time_on_ball, 0);
}

TEST_F(PLAYER_ZONES, where_a_player_stands_is_seen_from_his_own_end)
{
    struct CASE {
        int side, row;
        bool own_third, attacking_third, attacking_four, own_half;
    };
    const CASE cases[] = {
        {0, 0, true, false, false, true},  {0, 2, true, false, false, true},   {0, 3, false, false, false, true},
        {0, 5, false, false, false, true}, {0, 8, false, false, true, false},  {0, 9, false, true, true, false},
        {1, 5, false, false, false, false}, {1, 6, false, false, false, true}, {1, 3, false, false, true, false},
        {1, 2, false, true, true, false},  {1, 9, true, false, false, true},
    };
    for (const CASE& c : cases) {
        MATCH_PLAYER& p = engine->player(c.side, 0);
        p.zone_y = static_cast<std::int8_t>(c.row);
        EXPECT_EQ(p.in_own_third(), c.own_third) << c.side << " row " << c.row;
        EXPECT_EQ(p.in_attacking_third(), c.attacking_third) << c.side << " row " << c.row;
        EXPECT_EQ(p.in_attacking_four_rows(), c.attacking_four) << c.side << " row " << c.row;
        EXPECT_EQ(p.in_own_half(), c.own_half) << c.side << " row " << c.row;
    }
}

TEST_F(PLAYER_ZONES, markers_leave_the_list_by_the_last_taking_their_place)
{
    MATCH_PLAYER& p = home(9);
    p.markers[0] = &away(2);
    p.markers[1] = &away(3);
    p.markers[2] = &away(4);
    p.marker_count = 3;
    EXPECT_EQ(p.remove_marker(&away(7)), 3);  // not in the list: unchanged
    EXPECT_EQ(p.remove_marker(&away(2)), 2);
    EXPECT_EQ(p.markers[0], &away(4));
    EXPECT_TRUE(p.is_marked_by(&away(3)));
    EXPECT_FALSE(p.is_marked_by(&away(2)));
}

TEST_F(PLAYER_ZONES, the_foot_a_ball_needs)
{
    MATCH_PLAYER& p = home(6);
    std::vector<PLAYER> records(1);
    records[0].left_foot = 5;
    records[0].right_foot = 18;
    p.player = &records[0];
    p.strong_foot = 1;
    p.facing = 0;
    p.ability[ability_technique] = 10.0f;
    int penalty = -1;
    // Straight ahead: his strong foot, no penalty.
    EXPECT_EQ(p.get_foot_needed(6, 4, 4, 4, 8, 2, penalty), 1);
    EXPECT_EQ(penalty, 0);
    // Reach 4 leaves a cone of 90 - (72 - 10) = 28 degrees: a ball turned clockwise beyond it gives foot 0 and
    // the penalty of byte 48, one turned the other way (270 degrees clockwise is 90 the other way) foot 1 and
    // the penalty of byte 59.
    EXPECT_EQ(p.get_foot_needed(6, 4, 4, 8, 4, 4, penalty), 0);
    EXPECT_EQ(penalty, 240 - 12 * 5);
    EXPECT_EQ(p.get_foot_needed(6, 4, 4, 0, 4, 4, penalty), 1);
    EXPECT_EQ(penalty, 240 - 12 * 18);
    // Headers, penalties and the like take either foot.
    EXPECT_EQ(p.get_foot_needed(3, 4, 4, 8, 4, 4, penalty), 2);
    EXPECT_EQ(penalty, 0);
}

TEST_F(PLAYER_ZONES, a_goalkeeper_reaches_his_own_cell_and_cells_between_him_and_goal)
{
    MATCH_PLAYER& keeper = home(0);
    keeper.position_code = 1;
    keeper.zone_x = 4;
    keeper.zone_y = 1;
    keeper.tick_agility = 0.0f;
    EXPECT_TRUE(keeper.keeper_can_reach(4, 1));
    EXPECT_TRUE(keeper.keeper_can_reach(4, 6));   // in line with him and his goal, farther from the goal
    EXPECT_FALSE(keeper.keeper_can_reach(8, 0));  // off to the side: nearer his goal than him
    keeper.zone_y = 3;
    EXPECT_FALSE(keeper.keeper_can_reach(4, 1));  // behind him: the goal and he lie in opposite directions
}

// The slot code is read where his slot's writer pointed it: it follows a new slot and his side's formation,
// changed in place or replaced whole, and reads 0 off the pitch.
// What he reads of his slot (its code, second code, player instructions and marking type) follows his slot and
// his side's formation's fields for it; off the pitch all of it is 0.
TEST_F(PLAYER_ZONES, a_players_slot_code_follows_his_slot_and_his_sides_formation)
{
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot <= 10; ++slot) {
            FORMATION& f = engine->formations[side];
            f.general_position[slot] = static_cast<std::uint16_t>(0x100 * side + slot + 1);
            f.extra_position[slot] = static_cast<std::uint16_t>(0x1000 + 0x100 * side + slot);
            f.player_instructions[slot][0] = static_cast<std::uint32_t>(3 * slot + side + 1);
            f.player_instructions[slot][1] = static_cast<std::uint32_t>(0x10 + slot);
            f.marking[slot] = static_cast<std::uint8_t>(0x20 + slot + 0x40 * side);
        }
    MATCH_PLAYER& p = away(4);
    struct STEP { const char* what; int slot; int formation_code; bool replace_formation; int code; };
    const STEP steps[] = {
        {"at slot 4", 4, -1, false, 0x105},
        {"the formation's code for slot 4 changes", 4, 0x40, false, 0x40},
        {"moved to slot 9", 9, -1, false, 0x10A},
        {"the formation replaced whole", 9, -1, true, 0x10},
        {"on the bench", slot_bench, -1, false, 0},
        {"sent off", slot_sent_off, -1, false, 0},
        {"back at slot 0, whose code changes", 0, 0x1, false, 0x1},
        {"substituted", slot_substituted, -1, false, 0},
    };
    for (const STEP& step : steps) {
        p.set_formation_slot(step.slot);
        FORMATION& f = engine->formations[1];
        if (step.formation_code >= 0) {
            f.general_position[step.slot] = static_cast<std::uint16_t>(step.formation_code);
            f.extra_position[step.slot] = static_cast<std::uint16_t>(step.formation_code + 0x2000);
            f.player_instructions[step.slot][1] = static_cast<std::uint32_t>(step.formation_code + 0x300);
            f.marking[step.slot] = static_cast<std::uint8_t>(step.formation_code + 0x7);
        }
        if (step.replace_formation) {
            FORMATION other = engine->formations[1];
            other.general_position[9] = 0x10;
            other.extra_position[9] = 0x30;
            other.player_instructions[9][0] = 0x12345678u;
            other.marking[9] = 0x5;
            engine->formations[1] = other;
        }
        EXPECT_EQ(engine->get_slot_position_code(p), step.code) << step.what;
        EXPECT_EQ(p.get_position_code(), step.code) << step.what;
        const bool on = step.slot >= 0 && step.slot <= 10;
        const int second = on ? f.extra_position[step.slot] : 0;
        EXPECT_EQ(engine->get_slot_second_code(p), second) << step.what;
        EXPECT_EQ(p.get_second_position_code(), second) << step.what;
        EXPECT_EQ(p.get_player_instructions(), on ? f.get_player_instructions(step.slot) : 0u) << step.what;
        EXPECT_EQ(p.marking_value(), on ? f.marking[step.slot] : 0) << step.what;
        EXPECT_EQ(engine->get_slot_position_code(home(4)), 0x5) << step.what;
        EXPECT_EQ(home(4).get_player_instructions(), 0x14ULL << 32 | 13u) << step.what;
    }
}
