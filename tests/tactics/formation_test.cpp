// The formation record: its bytes, positions, instructions, marking, display order and shape.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "code/tactics/formation.h"
#include "code/tactics/position_codes.h"
#include "tests/support/recording_reports.h"

namespace {

using test_support::RECORDING_REPORTS;

std::vector<std::uint8_t> bytes_of(const FORMATION& formation)
{
    const auto* begin = reinterpret_cast<const std::uint8_t*>(&formation);
    return {begin, begin + sizeof formation};
}

// Low byte first. The top byte is cast to unsigned before its shift, since a byte of 0x80 or more
// promoted to int would reach the sign bit. Three more bytes must follow the offset, which is not
// checked.
std::uint32_t u32_at(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 | static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}
std::uint16_t u16_at(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

// Pins the layout, because tactics.dat stores the record as raw bytes: a member moved or padded
// would shift everything behind it. The last 88 bytes, from 6283, are two words for each of 11
// slots, which gives 6371.
TEST(FORMATION_RECORD, default_formation_has_its_bytes_at_every_offset)
{
    const FORMATION formation;
    const std::vector<std::uint8_t> bytes = bytes_of(formation);
    ASSERT_EQ(bytes.size(), 6371u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "Uninitialised");
    for (std::size_t i = 13; i < 301; ++i) ASSERT_EQ(bytes[i], 0) << "name tail, password and creator " << i;
    const std::uint16_t positions[11] = {0x0001, 0x0804, 0x0084, 0x0104, 0x0404, 0x0110,
                                         0x0810, 0x0410, 0x0140, 0x0440, 0x0090};
    for (std::size_t slot = 0; slot < 11; ++slot) {
        EXPECT_EQ(u16_at(bytes, 301 + 2 * slot), positions[slot]) << slot;
        EXPECT_EQ(bytes[323 + slot], 1) << slot;
        EXPECT_EQ(u16_at(bytes, 334 + 2 * slot), positions[slot]) << slot;
        EXPECT_EQ(u32_at(bytes, 1416 + 4 * slot), 0u) << slot;
        EXPECT_EQ(bytes[1460 + slot], 0x12) << slot;
        EXPECT_EQ(u32_at(bytes, 1471 + 4 * slot), 0xFFFFFFFFu) << slot;
        EXPECT_EQ(u32_at(bytes, 6283 + 8 * slot), 0x15552221u) << slot;
        EXPECT_EQ(u32_at(bytes, 6287 + 8 * slot), 0x0000000Au) << slot;
    }
    // Points: slot, phase, row, depth, 4 bytes each from 356; x low, y high.
    auto point_at = [&](int slot, int phase, int row, int depth) {
        // Slot 2, phase 0, row 1, depth 0 is point ((2*2+0)*3+1)*4+0 = 52, at byte 356 + 208 =
        // 564. The last of the 264 points ends at byte 1411, right before the team instructions.
        return u32_at(bytes, 356 + 4 * static_cast<std::size_t>(((slot * 2 + phase) * 3 + row) * 4 + depth));
    };
    EXPECT_EQ(point_at(0, 0, 0, 0), 0x0000000Du);   // goalkeeper (13, 0)
    EXPECT_EQ(point_at(0, 1, 0, 2), 0x0004000Cu);   // goalkeeper with the ball, left, depth 2: (12, 4)
    EXPECT_EQ(point_at(2, 0, 1, 0), 0x00020009u);   // left defender (9, 2)
    EXPECT_EQ(point_at(2, 0, 0, 0), 0x00020008u);   // (8, 2) with the ball on the left
    EXPECT_EQ(point_at(6, 1, 2, 3), 0x001B0018u);   // right midfielder with the ball (24, 27)
    EXPECT_EQ(point_at(1, 1, 1, 3), 0x00150017u);   // right defender (23, 21)
    EXPECT_EQ(point_at(8, 1, 0, 3), 0x0022000Au);   // centre-left forward (10, 34)
    EXPECT_EQ(u32_at(bytes, 1412), 0x22A91u);
    // Zone grids of the goalkeeper without the ball: cell (4, 0), or (4, 1) with the ball in the far
    // quarter (y 3); reversed (4, 11) and (4, 10) at the mirrored ball cell.
    for (std::size_t a = 0; a < 9; ++a)
        for (std::size_t b = 0; b < 12; ++b) {
            ASSERT_EQ(bytes[1515 + a * 12 + b], b < 9 ? 0x04 : 0x14) << a << " " << b;
            // The mirror turns both axes: ball cell (0, 9) is found at (8, 2) and holds 0xA4,
            // which is (4, 10), the turned form of (4, 1).
            ASSERT_EQ(bytes[3891 + (8 - a) * 12 + (11 - b)], b < 9 ? 0xB4 : 0xA4) << a << " " << b;
        }
    // The left defender without the ball at depth 0, middle row: cell (3, 0) for ball cells a 3..5, b 0..2.
    EXPECT_EQ(bytes[1515 + 4 * 108 + 3 * 12 + 0], 0x03);
    EXPECT_EQ(bytes[3891 + 4 * 108 + (8 - 3) * 12 + 11], 0xB5);
    EXPECT_EQ(u32_at(bytes, 6267), 0x281B06C1u);
    EXPECT_EQ(u32_at(bytes, 6271), 1u);
    EXPECT_EQ(u32_at(bytes, 6275), 0u);
    EXPECT_EQ(u32_at(bytes, 6279), 0u);
}

// The order runs from the goalkeeper through defenders and midfielders to forwards, and in a row
// left, right, then the central places. So slot 2, at 0x0084, comes before slot 1, at 0x0804, and
// slot 10, at 0x0090, before slots 5 to 7.
TEST(FORMATION_RECORD, default_formation_has_its_display_order_and_no_edited_slot)
{
    RECORDING_REPORTS reports;
    const FORMATION formation;
    std::uint8_t order[11] = {};
    ASSERT_EQ(formation.get_display_order(order, 11), 1);
    const std::uint8_t expected[11] = {0, 2, 1, 3, 4, 10, 6, 5, 7, 8, 9};
    EXPECT_EQ(std::memcmp(order, expected, 11), 0);
    for (int slot = 0; slot < 11; ++slot) {
        EXPECT_EQ(formation.is_slot_edited(slot), 0) << slot;
        EXPECT_EQ(formation.get_position(slot, 0), formation.get_position(slot, 1)) << slot;
    }
    EXPECT_EQ(formation.get_display_order(order, 10), 0);
    EXPECT_EQ(formation.get_display_order(nullptr, 11), 0);
    // A slot out of range is reported but still answered with the goalkeeper's code, so the
    // returned value alone does not show the failure.
    EXPECT_EQ(formation.get_position(11, 0), 0x0001);
    EXPECT_EQ(reports.error_count(), 3u);
    EXPECT_EQ(formation.has_no_wide_attackers(), 0);
    EXPECT_EQ(formation.has_no_wide_defenders(), 0);
}

TEST(FORMATION_RECORD, positions_set_the_extra_position_shape_and_display_flags)
{
    FORMATION formation;
    // With 0 as last argument the general and the extra position are both set, with 1 only the
    // extra one.
    ASSERT_EQ(formation.set_position(5, 0x0210, 0), 1);  // centre-left midfielder to centre
    EXPECT_EQ(formation.get_position(5, 1), 0x0210);
    // A change marks the formation as not saved. The unary plus hands EXPECT_EQ a copied value,
    // because it takes references and the packed record has members at odd offsets, such as 301.
    EXPECT_EQ(+formation.saved_flag, 0);
    // The default has the 0x20000 bit and lacks 0x40000, so the two XORs move one bit: 0x281B06C1
    // becomes 0x281D06C1.
    EXPECT_EQ(+formation.shape, 0x281B06C1u ^ 0x20000u ^ 0x40000u);

    // Only the extra position, further up: phase 1 follows it, phase 0 the general one.
    ASSERT_EQ(formation.set_position(2, 0x0088, 1), 1);  // left defender goes to left defensive midfield
    EXPECT_EQ(formation.get_position(2, 0), 0x0084);
    std::int32_t phase0 = 0, phase1 = 0, expect0 = 0, expect1 = 0;
    formation.get_actual_position(2, 0, make_ball_zone(1, 2), &phase0);
    formation.get_actual_position(2, 1, make_ball_zone(1, 2), &phase1);
    get_default_actual_position(0x0084, 0, make_ball_zone(1, 2), &expect0);
    get_default_actual_position(0x0088, 1, make_ball_zone(1, 2), &expect1);
    EXPECT_EQ(phase0, expect0);
    EXPECT_EQ(phase1, expect1);

    // Two slots on one general position: the last set shows.
    ASSERT_EQ(formation.set_position(7, 0x0210, 0), 1);
    EXPECT_EQ(+formation.display_flag[7], 1);
    EXPECT_EQ(+formation.display_flag[5], 0);
    int flag = -1;
    EXPECT_EQ(formation.check_shared_position(7, &flag), 1);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(formation.check_shared_position(5, &flag), 0);
    EXPECT_EQ(flag, 0);
    // The lookup answers with the lower slot of the two, although slot 7 is the one displayed, and
    // with 0xFF for a position nobody has.
    EXPECT_EQ(formation.find_position_slot(0x0210), 5);
    EXPECT_EQ(formation.find_position_slot(0x0220), 0xFF);
    // Central means side 0x0200: slots 5 and 7 are at 0x0210, while the forwards at 0x0140 and
    // 0x0440 stand to either side of the centre.
    EXPECT_EQ(formation.has_central_position(0x0010, nullptr), 1);
    EXPECT_EQ(formation.has_central_position(0x0040, nullptr), 0);
    // With a player list, a position counts only if an entry stands in its slot. The entry's
    // second member names the slot, so entry 3 here fills slot 5, and an injured player still
    // counts.
    PITCH_PLACE players[20];
    EXPECT_EQ(formation.has_central_position(0x0010, players), 0);
    players[3] = {pitch_state_injured, 5};
    EXPECT_EQ(formation.has_central_position(0x0010, players), 1);
}

TEST(FORMATION_RECORD, normalised_shapes_become_their_reference)
{
    struct CASE {
        std::uint16_t positions[11];
        std::uint32_t shape;
    };
    const CASE cases[] = {
        // 4-5-1 with a holding midfielder and one forward: 0x101B26C1 is normalised.
        {{0x0001, 0x0084, 0x0104, 0x0404, 0x0804, 0x0090, 0x0110, 0x0410, 0x0810, 0x0208, 0x0240}, 0x101F06C1},
        // Three at the back, two wide defensive midfielders and a diamond tip: 0x288A8B81 is normalised.
        {{0x0001, 0x0104, 0x0204, 0x0404, 0x0088, 0x0808, 0x0110, 0x0410, 0x0220, 0x0140, 0x0440}, 0x281B2381},
        // A shape that is no entry of the table stays as it is.
        {{0x0001, 0x0104, 0x0204, 0x0404, 0x0208, 0x0090, 0x0110, 0x0410, 0x0810, 0x0140, 0x0440}, 0x281B2381},
    };
    for (const CASE& c : cases) {
        FORMATION formation;
        // Slots change one at a time from the default record, so mixed shapes arise on the way.
        // The result must depend on the eleven final positions alone.
        for (int slot = 0; slot < 11; ++slot) formation.set_position(slot, c.positions[slot], 0);
        EXPECT_EQ(+formation.shape, +c.shape);
    }
    EXPECT_EQ(get_position_shape_bit(0x0802), 0x400u);
    EXPECT_EQ(get_position_shape_bit(0x0804), 0x400u);
    EXPECT_EQ(get_position_shape_bit(0x0003), 0u);
}

TEST(FORMATION_RECORD, team_and_player_instructions_take_one_option_of_a_group)
{
    RECORDING_REPORTS reports;
    FORMATION formation;
    // Options form groups with one set at a time: 0x0400 takes the place of 0x0200, which gives
    // 0x22C91.
    ASSERT_EQ(formation.set_team_instruction(0x0400), 1);
    EXPECT_EQ(+formation.team_instructions, 0x22A91u - 0x0200u + 0x0400u);
    EXPECT_EQ(+formation.saved_flag, 0);
    // Refused are two bits at once, no bit, and a bit that belongs to no option.
    for (std::uint32_t bad : {0x0300u, 0x0003u, 0u, 0x40000u}) EXPECT_EQ(formation.set_team_instruction(bad), 0) << bad;
    EXPECT_EQ(+formation.team_instructions, 0x22A91u - 0x0200u + 0x0400u);

    // The high word starts at 0xA; option 0x1 pushes out 0x2 and leaves 0x8, which gives 0x9.
    ASSERT_EQ(formation.set_player_instruction(3, 0, 0x1), 1);
    EXPECT_EQ(+formation.player_instructions[3][1], 0x9u);
    // The bits of a group need not be neighbours: 0x40000000 replaces 0x10000, so a group cannot
    // be found by looking next to the new bit.
    ASSERT_EQ(formation.set_player_instruction(3, 0x40000000, 0), 1);  // attacking set pieces: Back
    EXPECT_EQ(+formation.player_instructions[3][0], 0x15552221u - 0x10000u + 0x40000000u);
    ASSERT_EQ(formation.set_player_instruction(3, 0x80000000, 0), 1);  // defending set pieces: Forward
    EXPECT_EQ(+formation.player_instructions[3][0], 0x15552221u - 0x10000u + 0x40000000u - 0x40000u + 0x80000000u);
    EXPECT_EQ(formation.get_player_instructions(3) >> 32, 0x9u);
    struct BAD {
        int slot;
        std::uint32_t low, high;
    };
    // Exactly one bit over both words is allowed. These five calls and the four refused team
    // instructions make the nine reports.
    for (const BAD& bad : {BAD{3, 0x3, 0}, BAD{3, 0x1, 0x1}, BAD{3, 0, 0x10}, BAD{11, 0x1, 0}, BAD{3, 0, 0}})
        EXPECT_EQ(formation.set_player_instruction(bad.slot, bad.low, bad.high), 0) << bad.low << " " << bad.high;
    EXPECT_EQ(reports.error_count(), 9u);
}

TEST(FORMATION_RECORD, marking_options_and_clearing_targets)
{
    RECORDING_REPORTS reports;
    FORMATION formation;
    // Marking holds two groups, 0x2 or 0x4 and 0x8 or 0x10. From the default 0x12, 0x4 leads to
    // 0x14 and then 0x8 to 0x0C.
    ASSERT_EQ(formation.set_marking_type(0, 0x4), 1);
    ASSERT_EQ(formation.set_marking_type(0, 0x8), 1);
    EXPECT_EQ(formation.get_marking_type(0), 0x0C);
    ASSERT_EQ(formation.set_marking_type(1, 0x4), 1);
    EXPECT_EQ(formation.get_marking_type(1), 0x14);
    EXPECT_EQ(formation.set_marking_type(1, 0x3), 0);
    EXPECT_EQ(formation.set_marking_type(1, 0x20), 0);
    formation.marking_target[0] = 42;
    formation.marking_target[1] = 43;
    // Slot 0 had 0x8 set and drops to 0x02 alone, while slot 1 with 0x10 keeps its 0x14; the
    // targets of both go to -1.
    ASSERT_EQ(formation.clear_marking_targets(), 1);
    EXPECT_EQ(formation.get_marking_type(0), 0x02);
    EXPECT_EQ(formation.get_marking_type(1), 0x14);
    for (int slot = 0; slot < 11; ++slot) EXPECT_EQ(+formation.marking_target[slot], -1);
    EXPECT_EQ(formation.get_marking_target(0), nullptr);
}

TEST(FORMATION_RECORD, swapping_slots_moves_everything_of_the_two)
{
    FORMATION formation;
    formation.set_marking_type(2, 0x4);
    formation.marking_target[2] = 7;
    formation.set_player_instruction(2, 0x20000000, 0);
    const FORMATION before = formation;
    ASSERT_EQ(formation.swap_slots(2, 9), 1);
    EXPECT_EQ(+formation.general_position[9], 0x0084);
    EXPECT_EQ(+formation.general_position[2], 0x0440);
    EXPECT_EQ(+formation.marking[9], +before.marking[2]);
    EXPECT_EQ(+formation.marking_target[9], 7);
    EXPECT_EQ(+formation.player_instructions[9][0], +before.player_instructions[2][0]);
    EXPECT_EQ(+formation.actual_position[9][1][2][3], +before.actual_position[2][1][2][3]);
    // The shape is made of the positions in use, not of who holds them, so a swap cannot change
    // it.
    EXPECT_EQ(+formation.shape, +before.shape);
    std::uint8_t order[11];
    formation.get_display_order(order, 11);
    EXPECT_EQ(order[1], 9);
}

}  // namespace
