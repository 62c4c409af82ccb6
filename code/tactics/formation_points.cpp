// The points where each slot's player stands: default points of every position code, the refill when a
// slot's position is set, the derivation of a slot's positions from its points, and reflection.
#include <algorithm>
#include <cstdlib>

#include "base/report.h"
#include "code/tactics/formation.h"
#include "code/tactics/position_codes.h"

namespace {

bool formation_points_bad_slot(int slot) { return slot < 0 || slot > 10; }
bool bad_phase(int phase) { return phase < 0 || phase > 1; }
// Rows run 0 to 2 and depths 0 to 3, the bounds of the point arrays, so this check has to pass
// before a zone is used as an index.
bool bad_zone(std::int32_t zone)
{
    return zone_row(zone) < 0 || zone_row(zone) > 2 || zone_depth(zone) < 0 || zone_depth(zone) > 3;
}
bool bad_point(std::int32_t point)
{
    return point_x(point) < 0 || point_x(point) > pitch_max_x || point_y(point) < 0 || point_y(point) > pitch_max_y;
}

// y by position index (goalkeeper 0 .. forward 6), phase and depth.
constexpr int default_y[7][2][4] = {
    {{0, 1, 2, 3}, {0, 2, 4, 6}},     {{1, 3, 5, 9}, {2, 4, 13, 15}},   {{2, 7, 9, 13}, {4, 9, 17, 17}},
    {{4, 9, 13, 18}, {7, 11, 20, 22}}, {{6, 11, 16, 22}, {9, 14, 23, 26}}, {{9, 13, 19, 26}, {12, 19, 27, 30}},
    {{13, 15, 23, 31}, {15, 24, 31, 34}},
};

// Each x table is indexed by column, 0 for left to 4 for right, and is symmetric about 13. They
// differ in spread, from 9..17 in the narrowest to 2..24 in the widest.
constexpr int x_narrow[5] = {9, 11, 13, 15, 17};
constexpr int x_middle[5] = {7, 11, 13, 15, 19};
constexpr int x_back_wide[5] = {6, 11, 13, 15, 20};
constexpr int x_wide[5] = {3, 10, 13, 16, 23};
constexpr int x_widest[5] = {2, 8, 13, 18, 24};

// The indexes must already be checked, since they select table entries directly. Phase 1 puts the
// outer columns wider than phase 0 does; forwards are widest at depths 0 and 1 and close in at
// depths 2 and 3.
int default_x(int position, int phase, int depth, int column)
{
    if (position == 0) return 13;
    if (position <= 2) {  // sweeper, defender
        if (phase == 0) return depth == 0 ? x_narrow[column] : x_middle[column];
        return depth == 0 ? x_back_wide[column] : x_wide[column];
    }
    if (position <= 5) {  // defensive, central and attacking midfielders
        if (phase == 0) return depth == 0 ? x_narrow[column] : x_middle[column];
        return x_wide[column];
    }
    if (phase == 0) return x_middle[column];  // forward
    if (depth <= 1) return x_widest[column];
    return depth == 2 ? x_wide[column] : x_back_wide[column];
}

// The default point without argument checks; position 0..6, column 0..4.
std::int32_t default_point(int position, int column, int phase, int row, int depth)
{
    int y = default_y[position][phase][depth];
    const bool wide = column == 0 || column == 4;
    // Outfield players in the outer columns stand higher in phase 1: by 4 for a sweeper or
    // defender at depth 3, otherwise by 1. A left defender at depth 3 gets y = 17 + 4 = 21.
    if (phase == 1 && wide && position > 0) y += (position <= 2 && depth == 3) ? 4 : 1;
    int x = default_x(position, phase, depth, column);
    bool small = false;
    bool none = false;
    // Rows 0 and 2 normally shift x by 5. The shift is 1 for a goalkeeper at depths 1 to 3, for
    // sweepers and defenders at depth 0, and for the three inner forwards at depth 3 of phase 1. A
    // goalkeeper at depth 0 does not shift.
    if (position == 0) {
        small = depth > 0;
        none = depth == 0;
    } else if (position <= 2) {
        small = depth == 0;
    } else if (position == 6) {
        small = phase == 1 && depth == 3 && column >= 1 && column <= 3;
    }
    // The clamp ranges differ by row, 2 to 17 here and 9 to 24 for row 2. A right forward with x
    // 24 becomes 24 - 5 = 19 in row 0 and is held at 17.
    if (!none && row == 0) x = std::clamp(x - (small ? 1 : 5), 2, 17);
    if (!none && row == 2) x = std::clamp(x + (small ? 1 : 5), 9, 24);
    return make_pitch_point(std::clamp(x, 0, pitch_max_x), std::clamp(y, 0, pitch_max_y));
}

bool code_indexes(std::uint16_t code, int* position, int* column)
{
    std::uint16_t position_bit = 0;
    std::uint16_t side_bit = 0;
    if (!split_position_code(code, &position_bit, &side_bit)) return false;
    *position = position_bit_index(position_bit);
    *column = side_bit_index(side_bit);
    return true;
}

// Which code gives the phase's point when the general and extra positions differ.
std::uint16_t phase_code(std::uint16_t general, std::uint16_t extra, int phase)
{
    if (general == extra) return general;
    // Anding a value with its negative keeps the lowest set bit. Phase 0 takes the code nearer the
    // own goal and phase 1 the other, whichever field holds it: with general 0x0090 and extra
    // 0x0084, phase 0 uses 0x0084. When the position bits are equal and only the sides differ,
    // phase 0 uses the general code and phase 1 the extra.
    const std::uint16_t general_bit = static_cast<std::uint16_t>(general & position_bits & -(general & position_bits));
    const std::uint16_t extra_bit = static_cast<std::uint16_t>(extra & position_bits & -(extra & position_bits));
    const bool general_first = general_bit <= extra_bit;
    return (phase == 0) == general_first ? general : extra;
}

// Distance is counted in cells of three units, so small moves inside a cell cost nothing. From
// (13, 4) to (11, 9) it is |4 - 3| + |1 - 3| = 3.
int cell_distance(std::int32_t a, std::int32_t b)
{
    return std::abs(point_x(a) / 3 - point_x(b) / 3) + std::abs(point_y(a) / 3 - point_y(b) / 3);
}

// The codes tied at the smallest distance found so far. A best of -1 means nothing has been
// measured yet, and only the first count entries of codes are meaningful.
struct CANDIDATES {
    int best = -1;
    int count = 0;
    std::uint16_t codes[11] = {};
    bool holds(std::uint16_t code) const { return std::find(codes, codes + count, code) != codes + count; }
};

}  // namespace

int get_default_actual_position(std::uint16_t code, int phase, std::int32_t zone, std::int32_t* point)
{
    int position = 0;
    int column = 0;
    // A code without the needed bits is already reported by split_position_code, so only the other
    // bad arguments are reported here. The point is left unwritten on failure.
    if (bad_phase(phase) || bad_zone(zone) || !point || !code_indexes(code, &position, &column)) {
        if (bad_phase(phase) || bad_zone(zone) || !point) REPORT_ERROR();
        return 0;
    }
    *point = default_point(position, column, phase, zone_row(zone), zone_depth(zone));
    return 1;
}

// The default that a slot's own codes imply for one phase and zone; refilling and the edited
// checks both rest on it. Callers check the indexes, and unusable codes fall back to the point
// (13, 0).
std::int32_t FORMATION::reference_point(int slot, int phase, int row, int depth) const
{
    const std::uint16_t code = phase_code(general_position[slot], extra_position[slot], phase);
    int position = 0;
    int column = 0;
    if (!code_indexes(code, &position, &column)) return make_pitch_point(13, 0);
    return default_point(position, column, phase, row, depth);
}

// Overwrites all 24 points of the slot, so general_position and extra_position must hold their new
// values before the call.
void FORMATION::refill_points(int slot)
{
    for (int phase = 0; phase < 2; ++phase)
        for (int row = 0; row < 3; ++row)
            for (int depth = 0; depth < 4; ++depth)
                actual_position[slot][phase][row][depth] = reference_point(slot, phase, row, depth);
}

// Works backwards from points to codes. For each phase, the slot's 12 points are measured against
// the defaults of every candidate code, and the closest codes are kept as a tie list. One phase
// then supplies the general position and the other the extra position.
void FORMATION::derive_positions(int slot)
{
    CANDIDATES lists[2];
    for (int phase = 0; phase < 2; ++phase) {
        CANDIDATES& list = lists[phase];
        for (int i = 0; i < position_candidate_count; ++i) {
            const std::uint16_t code = position_candidate(i);
            int position = 0;
            int column = 0;
            code_indexes(code, &position, &column);
            int distance = 0;
            for (int row = 0; row < 3; ++row)
                for (int depth = 0; depth < 4; ++depth)
                    distance += cell_distance(actual_position[slot][phase][row][depth],
                                              default_point(position, column, phase, row, depth));
            // Doubling makes a sweeper lose to a neighbouring position that fits about equally
            // well. An exact fit still has distance 0 and can win or tie.
            if (position == 1) distance *= 2;
            if (list.best < 0 || distance < list.best) {
                list.best = distance;
                list.count = 0;
            }
            // Candidates arrive from goalkeeper to forward and left to right, so codes[0] is the
            // tied code nearest the own goal. Ties beyond the eleventh are dropped and holds will
            // not find them.
            if (distance == list.best && list.count < 11) list.codes[list.count++] = code;
        }
    }
    // The phase with the closer fit decides the general position; equal fits go to phase 0.
    int chosen_phase = lists[1].best < lists[0].best ? 1 : 0;
    std::uint16_t chosen = lists[chosen_phase].codes[0];
    const std::uint16_t present = general_position[slot];
    // The present code is kept whenever it is among the best of either phase, so a small move does
    // not change the position needlessly. If both phases hold it, the second test leaves phase 1
    // as the chosen one.
    if (lists[0].holds(present)) {
        chosen_phase = 0;
        chosen = present;
    }
    if (lists[1].holds(present)) {
        chosen_phase = 1;
        chosen = present;
    }
    store_general_position(slot, chosen);

    const CANDIDATES& other = lists[1 - chosen_phase];
    std::uint16_t extra = other.codes[0];
    // The extra position is taken from the other phase in order of preference: the chosen code
    // itself, the first tied code on the same side, the middle of exactly two tied codes, and
    // otherwise the first tied code.
    if (other.holds(chosen)) {
        extra = chosen;
    } else {
        const std::uint16_t side = static_cast<std::uint16_t>(chosen & side_bits);
        bool found = false;
        for (int i = 0; i < other.count && !found; ++i)
            if ((other.codes[i] & side_bits) == side) {
                extra = other.codes[i];
                found = true;
            }
        if (!found && other.count == 2) {
            // The middle of the two: a goalkeeper counts as the centre.
            auto indexes = [](std::uint16_t code, int& position, int& column) {
                position = position_bit_index(static_cast<std::uint16_t>(code & position_bits & -(code & position_bits)));
                column = code == position_goalkeeper ? 2 : side_bit_index(static_cast<std::uint16_t>(code & side_bits));
            };
            int position_a = 0, column_a = 0, position_b = 0, column_b = 0;
            indexes(other.codes[0], position_a, column_a);
            indexes(other.codes[1], position_b, column_b);
            // Integer division rounds towards the own goal and the left. Codes 0x0104 and 0x0410
            // have indexes (2, 1) and (4, 3), which average to (3, 2) and give 0x0208.
            const int position = (position_a + position_b) / 2;
            const int column = (column_a + column_b) / 2;
            extra = position == 0 ? position_goalkeeper
                                  : static_cast<std::uint16_t>(position_bit_order[position] | side_bit_order[column]);
        }
    }
    extra_position[slot] = extra;
}

int FORMATION::get_actual_position(int slot, int phase, std::int32_t zone, std::int32_t* point) const
{
    if (formation_points_bad_slot(slot) || bad_phase(phase) || bad_zone(zone) || !point) {
        REPORT_ERROR();
        return 0;
    }
    *point = actual_position[slot][phase][zone_row(zone)][zone_depth(zone)];
    return 1;
}

// Moving one point can change the slot's general and extra positions, because they are derived
// again from all its points. An accepted point also clears saved_flag, even if it equals the old
// one.
int FORMATION::set_actual_position(int slot, int phase, std::int32_t zone, std::int32_t point)
{
    if (formation_points_bad_slot(slot) || bad_phase(phase) || bad_zone(zone) || bad_point(point)) {
        REPORT_ERROR();
        return 0;
    }
    actual_position[slot][phase][zone_row(zone)][zone_depth(zone)] = point;
    derive_positions(slot);
    saved_flag = 0;
    return 1;
}

int FORMATION::get_zone_positions(int phase, std::int32_t zone, std::int32_t* points) const
{
    if (bad_phase(phase) || bad_zone(zone) || !points) {
        REPORT_ERROR();
        return 0;
    }
    for (int slot = 0; slot < formation_slots; ++slot) points[slot] = actual_position[slot][phase][zone_row(zone)][zone_depth(zone)];
    return 1;
}

int FORMATION::set_zone_positions(int phase, std::int32_t zone, const std::int32_t* points)
{
    if (bad_phase(phase) || bad_zone(zone) || !points) {
        REPORT_ERROR();
        return 0;
    }
    // All points are checked before the first is stored, so a bad one leaves the formation
    // unchanged.
    for (int slot = 0; slot < formation_slots; ++slot)
        if (bad_point(points[slot])) {
            REPORT_ERROR();
            return 0;
        }
    for (int slot = 0; slot < formation_slots; ++slot) set_actual_position(slot, phase, zone, points[slot]);
    return 1;
}

// The output holds 132 points ordered by row, then depth, then slot, the same order
// set_all_actual_positions reads. Slot 7 in row 1, depth 2 is at (1 * 4 + 2) * 11 + 7 = 73.
int FORMATION::get_all_actual_positions(int phase, std::int32_t* points) const
{
    if (bad_phase(phase) || !points) {
        REPORT_ERROR();
        return 0;
    }
    int i = 0;
    for (int row = 0; row < 3; ++row)
        for (int depth = 0; depth < 4; ++depth)
            for (int slot = 0; slot < formation_slots; ++slot) points[i++] = actual_position[slot][phase][row][depth];
    return 1;
}

int FORMATION::set_all_actual_positions(int phase, const std::int32_t* points)
{
    if (bad_phase(phase) || !points) {
        REPORT_ERROR();
        return 0;
    }
    for (int i = 0; i < 132; ++i)
        if (bad_point(points[i])) {
            REPORT_ERROR();
            return 0;
        }
    // Each slot's positions are derived after every one of its 12 points, from a mix of new and
    // old ones until the last point is in place.
    int i = 0;
    for (int row = 0; row < 3; ++row)
        for (int depth = 0; depth < 4; ++depth)
            for (int slot = 0; slot < formation_slots; ++slot)
                set_actual_position(slot, phase, make_ball_zone(row, depth), points[i++]);
    return 1;
}

// Points must match exactly. The lowest slot wins when several share the point, and 255 means that
// no slot stands there.
std::uint8_t FORMATION::find_slot_at_position(int phase, std::int32_t zone, std::int32_t point) const
{
    if (bad_phase(phase) || bad_zone(zone)) {
        REPORT_ERROR();
        return 0;
    }
    for (int slot = 0; slot < formation_slots; ++slot)
        if (actual_position[slot][phase][zone_row(zone)][zone_depth(zone)] == point) return static_cast<std::uint8_t>(slot);
    return 255;
}

int FORMATION::swap_actual_positions(int slot_a, int slot_b, int phase, std::int32_t zone)
{
    if (formation_points_bad_slot(slot_a) || formation_points_bad_slot(slot_b) || bad_phase(phase) || bad_zone(zone)) {
        REPORT_ERROR();
        return 0;
    }
    // Both points are read before either is written, otherwise the second slot would get its own
    // point back. Only this phase and zone are exchanged, but each write derives that slot's
    // positions again.
    const std::int32_t point_a = actual_position[slot_a][phase][zone_row(zone)][zone_depth(zone)];
    const std::int32_t point_b = actual_position[slot_b][phase][zone_row(zone)][zone_depth(zone)];
    set_actual_position(slot_a, phase, zone, point_b);
    set_actual_position(slot_b, phase, zone, point_a);
    return 1;
}

// Writes the mirror image of one zone into the zone of the opposite row at the same depth. Row 0
// goes to row 2 and the reverse, while row 1 is replaced by its own reflection.
int FORMATION::reflect_zone(int phase, std::int32_t zone)
{
    if (bad_phase(phase) || bad_zone(zone)) {
        REPORT_ERROR();
        return 0;
    }
    const int row = zone_row(zone);
    const int depth = zone_depth(zone);
    std::int32_t mirrored[11];
    for (int slot = 0; slot < formation_slots; ++slot) {
        const std::int32_t point = actual_position[slot][phase][row][depth];
        mirrored[slot] = make_pitch_point(pitch_max_x - point_x(point), point_y(point));
    }
    bool paired[11] = {};
    // Mirroring alone would send a left player to the right. Among slots sharing a position bit,
    // the outermost mirrored points are exchanged, then the next pair inwards, so a defender at x
    // 3 paired with one at 20 stays on the left.
    for (std::uint16_t bit : position_bit_order) {
        for (;;) {
            int lowest = -1;
            int highest = -1;
            for (int slot = 0; slot < formation_slots; ++slot) {
                if (paired[slot] || !(general_position[slot] & bit)) continue;
                if (lowest < 0 || point_x(mirrored[slot]) < point_x(mirrored[lowest])) lowest = slot;
                if (highest < 0 || point_x(mirrored[slot]) > point_x(mirrored[highest])) highest = slot;
            }
            // Stops when no slot or a single one is left, and also when all the remaining ones
            // share the same x, since the strict comparisons then pick the same slot twice.
            if (lowest < 0 || lowest == highest) break;
            std::swap(mirrored[lowest], mirrored[highest]);
            paired[lowest] = paired[highest] = true;
        }
    }
    const std::int32_t target = make_ball_zone(2 - row, depth);
    // Writing comes last because set_actual_position can change general_position, which the
    // pairing reads, and because row 1 overwrites its own source.
    for (int slot = 0; slot < formation_slots; ++slot) set_actual_position(slot, phase, target, mirrored[slot]);
    return 1;
}

// The comparison is exact and uses the slot's current codes, so a point moved within its cell
// counts as edited although derive_positions sees no difference.
int FORMATION::is_position_edited(int slot, int phase, std::int32_t zone) const
{
    if (formation_points_bad_slot(slot) || bad_phase(phase) || bad_zone(zone)) {
        REPORT_ERROR();
        return 0;
    }
    const int row = zone_row(zone);
    const int depth = zone_depth(zone);
    return actual_position[slot][phase][row][depth] != reference_point(slot, phase, row, depth) ? 1 : 0;
}

int FORMATION::is_slot_edited(int slot) const
{
    if (formation_points_bad_slot(slot)) {
        REPORT_ERROR();
        return 0;
    }
    for (int phase = 0; phase < 2; ++phase)
        for (int row = 0; row < 3; ++row)
            for (int depth = 0; depth < 4; ++depth)
                if (actual_position[slot][phase][row][depth] != reference_point(slot, phase, row, depth)) return 1;
    return 0;
}

// Lets a caller going through the slots handle each shared point once. If slots 2 and 5 share a
// point, slot 2 gives 1 with the flag set and slot 5 gives 0 with it clear; a slot standing alone
// gives 1 with it clear.
int FORMATION::check_shared_actual_position(int slot, int phase, std::int32_t zone, int* flag) const
{
    if (formation_points_bad_slot(slot) || bad_phase(phase) || bad_zone(zone) || !flag) {
        REPORT_ERROR();
        return 0;
    }
    *flag = 0;
    const std::int32_t point = actual_position[slot][phase][zone_row(zone)][zone_depth(zone)];
    for (int other = 0; other < formation_slots; ++other) {
        if (other == slot || actual_position[other][phase][zone_row(zone)][zone_depth(zone)] != point) continue;
        if (other < slot) return 0;
        *flag = 1;
        return 1;
    }
    return 1;
}
