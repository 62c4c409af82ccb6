// Default points, derivation of positions from moved points, reflection and the point queries.
#include <gtest/gtest.h>

#include <cstring>

#include "code/tactics/formation.h"
#include "tests/support/recording_reports.h"

namespace {

using test_support::RECORDING_REPORTS;

TEST(FORMATION_POINTS, default_points_follow_the_tables)
{
    struct CASE {
        std::uint16_t code;
        int phase, row, depth, x, y;
    };
    // The first three rows show the sideways shift with the ball's row: x is 8, 9 and 10 for rows
    // 0, 1 and 2. The rows marked as held show the limits, where a shift stops at x 2 or 24
    // although the pitch itself runs from 0 to 26.
    const CASE cases[] = {
        {0x0084, 0, 1, 0, 9, 2},   {0x0084, 0, 0, 0, 8, 2},   {0x0084, 0, 2, 0, 10, 2},
        {0x0140, 1, 0, 3, 10, 34}, {0x0810, 1, 2, 3, 24, 27}, {0x0804, 1, 1, 3, 23, 21},
        {0x0001, 1, 0, 2, 12, 4},  {0x0001, 0, 0, 0, 13, 0},  {0x0001, 0, 2, 3, 14, 3},
        {0x0090, 0, 0, 2, 2, 16},  // 7 - 5 held at 2
        {0x0820, 0, 2, 1, 24, 13}, // 19 + 5 held at 24
        {0x0240, 1, 1, 1, 13, 24}, {0x0440, 1, 0, 3, 14, 34},  // a central forward's small shift
        {0x0082, 1, 1, 3, 3, 19},  // a wide sweeper moves up 4 at depth 3 with the ball
    };
    for (const CASE& c : cases) {
        std::int32_t point = 0;
        ASSERT_EQ(get_default_actual_position(c.code, c.phase, make_ball_zone(c.row, c.depth), &point), 1);
        EXPECT_EQ(point_x(point), +c.x) << std::hex << c.code << std::dec << " " << c.phase << c.row << c.depth;
        EXPECT_EQ(point_y(point), +c.y) << std::hex << c.code << std::dec << " " << c.phase << c.row << c.depth;
    }
}

// Setting a point makes the formation derive the slot's position again. Writing back the value
// just read must therefore lead to the same general and extra position for all slots, or merely
// touching a point would change a player's role.
TEST(FORMATION_POINTS, restoring_default_points_keeps_every_position)
{
    FORMATION formation;
    for (int slot = 0; slot < 11; ++slot)
        for (int phase = 0; phase < 2; ++phase)
            for (int row = 0; row < 3; ++row)
                for (int depth = 0; depth < 4; ++depth) {
                    std::int32_t point = 0;
                    const std::int32_t zone = make_ball_zone(row, depth);
                    formation.get_actual_position(slot, phase, zone, &point);
                    ASSERT_EQ(formation.set_actual_position(slot, phase, zone, point), 1);
                }
    const FORMATION fresh;
    // The comparison waits until all 264 points have been written, so an error that builds up over
    // several calls is found too.
    for (int slot = 0; slot < 11; ++slot) {
        EXPECT_EQ(+formation.general_position[slot], +fresh.general_position[slot]) << slot;
        EXPECT_EQ(+formation.extra_position[slot], +fresh.extra_position[slot]) << slot;
    }
    EXPECT_EQ(+formation.saved_flag, 0);
}

TEST(FORMATION_POINTS, moving_every_point_of_a_slot_gives_it_the_new_position)
{
    FORMATION formation;
    // Slot 9 (centre-right forward) takes every default point of a right midfielder.
    for (int phase = 0; phase < 2; ++phase)
        for (int row = 0; row < 3; ++row)
            for (int depth = 0; depth < 4; ++depth) {
                // After some of the 24 moves the slot has a mix of old and new points, so its
                // position is checked only once the loops are done.
                std::int32_t point = 0;
                get_default_actual_position(0x0810, phase, make_ball_zone(row, depth), &point);
                formation.set_actual_position(9, phase, make_ball_zone(row, depth), point);
            }
    EXPECT_EQ(+formation.general_position[9], 0x0810);
    EXPECT_EQ(+formation.extra_position[9], 0x0810);
    // Slots 6 and 9 now share the code 0x0810, and the display flag tells them apart.
    EXPECT_EQ(+formation.display_flag[9], 1);
    EXPECT_EQ(+formation.display_flag[6], 0);  // the other right midfielder
    // Edited means differing from the defaults of the slot's present position. All points now
    // equal the defaults of 0x0810, so the slot counts as unedited although every point was set by
    // hand.
    EXPECT_EQ(formation.is_slot_edited(9), 0);
    EXPECT_NE(+formation.shape, 0x281B06C1u);
}

TEST(FORMATION_POINTS, an_edited_point_is_reported_and_queries_find_shared_points)
{
    RECORDING_REPORTS reports;
    FORMATION formation;
    const std::int32_t zone = make_ball_zone(1, 1);
    std::int32_t keeper = 0;
    formation.get_actual_position(0, 0, zone, &keeper);
    // Puts slot 4 on the same point as slot 0 in one zone only. A single odd point makes the slot
    // edited, as it no longer agrees with the defaults of its position.
    ASSERT_EQ(formation.set_actual_position(4, 0, zone, keeper), 1);
    EXPECT_EQ(formation.is_position_edited(4, 0, zone), 1);
    EXPECT_EQ(formation.is_slot_edited(4), 1);
    // Slots 0 and 4 both stand here and the lower number is returned. With nobody on the point the
    // answer is 255, which must not be used as a slot index.
    EXPECT_EQ(formation.find_slot_at_position(0, zone, keeper), 0);
    EXPECT_EQ(formation.find_slot_at_position(0, zone, make_pitch_point(26, 35)), 255);
    int flag = -1;
    // The return value and the flag are separate answers: slot 0 gives 1 with the flag set, as
    // slot 4 shares its point, and slot 5 gives 1 with the flag clear. Slot 4 itself gives 0
    // although it stands on the same point, so a caller must look at the return value before the
    // flag.
    EXPECT_EQ(formation.check_shared_actual_position(4, 0, zone, &flag), 0);
    EXPECT_EQ(formation.check_shared_actual_position(0, 0, zone, &flag), 1);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(formation.check_shared_actual_position(5, 0, zone, &flag), 1);
    EXPECT_EQ(flag, 0);

    // Refused arguments change nothing.
    const FORMATION before = formation;
    // Each call breaks one limit by the smallest step: slots run 0-10, phases 0-1, rows 0-2,
    // depths 0-3, x 0-26 and y 0-35.
    EXPECT_EQ(formation.set_actual_position(11, 0, zone, keeper), 0);
    EXPECT_EQ(formation.set_actual_position(1, 2, zone, keeper), 0);
    EXPECT_EQ(formation.set_actual_position(1, 0, make_ball_zone(3, 0), keeper), 0);
    EXPECT_EQ(formation.set_actual_position(1, 0, make_ball_zone(0, 4), keeper), 0);
    EXPECT_EQ(formation.set_actual_position(1, 0, zone, make_pitch_point(27, 0)), 0);
    EXPECT_EQ(formation.set_actual_position(1, 0, zone, make_pitch_point(0, 36)), 0);
    EXPECT_EQ(formation.set_actual_position(1, 0, zone, make_pitch_point(-1, 0)), 0);
    EXPECT_EQ(formation.set_zone_positions(0, zone, nullptr), 0);
    // Eight refused calls give eight reports, so none came from the queries above: their results
    // 255 and 0 are ordinary answers, not errors.
    EXPECT_EQ(reports.error_count(), 8u);
    EXPECT_EQ(std::memcmp(&before, &formation, sizeof formation), 0);
}

TEST(FORMATION_POINTS, reflection_there_and_back_gives_the_row_its_points_again)
{
    FORMATION formation;
    std::int32_t row0[11];
    formation.get_zone_positions(1, make_ball_zone(0, 2), row0);
    // Reflecting row 0 writes row 2 and leaves its source alone. Each x becomes 26 - x, so 4 would
    // become 22 and the middle 13 stays, and paired left and right slots trade points. Without
    // that trade the left defender would end up on the right.
    ASSERT_EQ(formation.reflect_zone(1, make_ball_zone(0, 2)), 1);
    std::int32_t row2[11];
    formation.get_zone_positions(1, make_ball_zone(2, 2), row2);
    // The left defender (slot 2) keeps a left-hand point: the mirror of the right defender's.
    EXPECT_EQ(point_x(row2[2]), 26 - point_x(row0[1]));
    EXPECT_EQ(point_x(row2[1]), 26 - point_x(row0[2]));
    EXPECT_LT(point_x(row2[2]), 13);
    // The way back restores the points exactly, because 26 - (26 - x) is x and trading the pairs
    // twice returns each slot its own.
    ASSERT_EQ(formation.reflect_zone(1, make_ball_zone(2, 2)), 1);
    std::int32_t again[11];
    formation.get_zone_positions(1, make_ball_zone(0, 2), again);
    for (int slot = 0; slot < 11; ++slot) EXPECT_EQ(again[slot], row0[slot]) << slot;
}

TEST(FORMATION_POINTS, all_points_of_a_phase_run_row_then_depth_then_slot)
{
    FORMATION formation;
    // One phase has 3 rows * 4 depths * 11 slots = 132 points.
    std::int32_t points[132];
    ASSERT_EQ(formation.get_all_actual_positions(0, points), 1);
    // The index is (row * 4 + depth) * 11 + slot, here (1 * 4 + 2) * 11 + 6 = 72. The array inside
    // the formation is ordered by slot first, so the two cannot be copied as one block.
    EXPECT_EQ(points[(1 * 4 + 2) * 11 + 6], +formation.actual_position[6][0][1][2]);
    points[(1 * 4 + 2) * 11 + 6] = make_pitch_point(13, 13);
    ASSERT_EQ(formation.set_all_actual_positions(0, points), 1);
    EXPECT_EQ(+formation.actual_position[6][0][1][2], make_pitch_point(13, 13));
    // The swap exchanges two slots in a single zone of one phase, so the point just given to slot
    // 6 must turn up at slot 7.
    ASSERT_EQ(formation.swap_actual_positions(6, 7, 0, make_ball_zone(1, 2)), 1);
    EXPECT_EQ(+formation.actual_position[7][0][1][2], make_pitch_point(13, 13));
}

}  // namespace
