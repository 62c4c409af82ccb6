/*
 * Builds and edits a team's formation: who stands where, the instructions, the marking, and the
 * values derived from them. General positions are stored through store_general_position, which
 * keeps the display flags and the shape word in step; set_position adds the extra position and
 * refills the points. The constructor lays down a default shape, and init_from_match puts a
 * recorded side over it. The set_ operations clear saved_flag, so code that fills a whole record
 * raises it again at the end. The zone grids are worked out from the points and must be built
 * after them.
 */
#include "code/tactics/formation.h"

#include <cstdio>
#include <algorithm>
#include <array>
#include <cstring>

#include "base/langlib.h"
#include "base/report.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/tactics/position_codes.h"

namespace {

bool bad_slot(int slot) { return slot < 0 || slot > 10; }

// One rewrite of a shape word: a word equal to found is replaced whole by becomes. No becomes
// value in the table is also a found value, so a single lookup settles the word.
struct SHAPE_ENTRY {
    std::uint32_t found;
    std::uint32_t becomes;
};
constexpr SHAPE_ENTRY shape_normalisation[] = {
    {0x101176C1, 0x101F06C1}, {0x101B26C1, 0x101F06C1}, {0x38115381, 0x381B0381}, {0x3A242381, 0x381B0381},
    {0x280E07C1, 0x280E8B81}, {0x091A07C1, 0x280E8B81}, {0x2884AB81, 0x280E8B81}, {0x280AAB81, 0x280E8B81},
    {0x288C07C1, 0x280E8B81}, {0x281507C1, 0x280E8B81}, {0x288A8B81, 0x281B2381},
};

// Shape bits of the outfield codes by position (sweeper first) and side; goalkeeper 0x1.
constexpr std::uint32_t outfield_shape_bits[6][5] = {
    {0x00000002, 0x00000004, 0x00000008, 0x00000010, 0x00000400},
    {0x00000040, 0x00000080, 0x00000100, 0x00000200, 0x00000400},
    {0x00000800, 0x00001000, 0x00002000, 0x00004000, 0x00008000},
    {0x00010000, 0x00020000, 0x00040000, 0x00080000, 0x00100000},
    {0x00200000, 0x00400000, 0x00800000, 0x01000000, 0x02000000},
    {0x04000000, 0x08000000, 0x10000000, 0x20000000, 0x40000000},
};

// Each mask covers options that exclude one another. The default 0x22A91 holds 0x1, 0x10, 0x80,
// 0x200, 0x800, 0x2000 and 0x20000, one bit from each mask in turn.
constexpr std::uint32_t team_instruction_groups[] = {0x0000F, 0x00070, 0x00180, 0x00600, 0x01800, 0x06000, 0x38000};
// Two of these groups are split: 0x40030000 and 0x800C0000 each have two neighbouring bits and a
// third at the top of the word. The eleven masks cover all 32 bits without overlap.
constexpr std::uint32_t player_low_groups[] = {0x0000001F, 0x000001E0, 0x00001E00, 0x0000E000,
                                               0x40030000, 0x800C0000, 0x00300000, 0x00C00000,
                                               0x03000000, 0x0C000000, 0x30000000};
constexpr std::uint32_t player_high_groups[] = {0x00000003, 0x0000000C};

// Subtracting one and masking drops the lowest set bit: 0x4 leaves 0 and passes, 0x6 leaves 0x4
// and fails. Zero needs its own test because it would leave 0 as well.
bool single_bit(std::uint32_t value) { return value != 0 && (value & (value - 1)) == 0; }

// Indexed by slot. No code occurs twice, so no slot loses its display flag to another while the
// defaults are placed.
constexpr std::uint16_t default_positions[11] = {0x0001, 0x0804, 0x0084, 0x0104, 0x0404, 0x0110,
                                                 0x0810, 0x0410, 0x0140, 0x0440, 0x0090};

// Display key of a general position: position key (0, 10 .. 60) + side key (L 0, R 1, CL 2, C/GK 3, CR 4).
int display_key(std::uint16_t code)
{
    std::uint16_t position = 0;
    std::uint16_t side = 0;
    for (std::uint16_t bit : position_bit_order)
        if (code & bit) {
            position = bit;
            break;
        }
    // The goalkeeper needs no side; key 3 sorts him ahead of the outfield keys, which start at 10.
    if (position == position_goalkeeper) return 3;
    for (std::uint16_t bit : side_bit_order)
        if (code & bit) {
            side = bit;
            break;
        }
    if (position == 0 || side == 0) {
        REPORT_ERROR();
        return 0;
    }
    // Reorders the side index so that both wide sides come before the central ones. Position index
    // 2 with side index 4 gives 2 * 10 + 1 = 21.
    static constexpr int side_keys[5] = {0, 2, 3, 4, 1};
    return position_bit_index(position) * 10 + side_keys[side_bit_index(side)];
}

bool is_wide(std::uint16_t code) { return (code & (side_left | side_right)) != 0; }

}  // namespace

std::uint32_t get_position_shape_bit(std::uint16_t code)
{
    if (code == position_goalkeeper) return 0x1;
    if (!is_slot_position_code(code)) return 0;
    const int position = position_bit_index(static_cast<std::uint16_t>(code & position_bits));
    const int side = side_bit_index(static_cast<std::uint16_t>(code & side_bits));
    // The table's rows begin with the sweeper at position index 1, hence the minus one. The
    // goalkeeper was answered above and never reaches this line.
    return outfield_shape_bits[position - 1][side];
}

namespace {

void fill_default_formation(FORMATION& f)
{
    // The zeroed codes differ from the default ones, so store_general_position does not return
    // early below and sets the flag and shape for each slot.
    std::memset(static_cast<void*>(&f), 0, sizeof f);
    std::snprintf(f.name, sizeof f.name, "%s", "Uninitialised");
    for (int slot = 0; slot < formation_slots; ++slot) f.set_position(slot, default_positions[slot], 0);
    f.team_instructions = default_team_instructions;
    for (int slot = 0; slot < formation_slots; ++slot) {
        f.player_instructions[slot][0] = default_player_instructions_low;
        f.player_instructions[slot][1] = default_player_instructions_high;
        f.marking[slot] = default_marking;
        // Zero would not do for nobody: get_marking_target looks up any id from 0 upwards and
        // treats only negative ones as none.
        f.marking_target[slot] = -1;
    }
    f.build_zone_grids();
    // Raised after the last set_position call, since each of those clears it.
    f.saved_flag = 1;
    f.locked_flag = 0;
    f.file_flag = 0;
}

}  // namespace

FORMATION::FORMATION()
{
    // Every match side starts from this same default shape: it is worked out once and then copied.
    static const std::array<unsigned char, sizeof(FORMATION)> prototype = [this] {
        fill_default_formation(*this);
        // Kept as plain bytes, because a static FORMATION here would enter this same constructor
        // while still being initialised.
        std::array<unsigned char, sizeof(FORMATION)> bytes;
        std::memcpy(bytes.data(), static_cast<const void*>(this), sizeof *this);
        return bytes;
    }();
    std::memcpy(static_cast<void*>(this), prototype.data(), sizeof *this);
}

int FORMATION::init_from_match(const RECORDED_MATCH_TACTICS* block, int side)
{
    if (!block || side < 0 || side > 1) {
        REPORT_ERROR();
        return 0;
    }
    const RECORDED_SIDE_TACTICS& tactics = block->side[side];
    // All eleven slots are checked before the record is touched, so one bad code leaves the
    // formation as it was.
    for (int slot = 0; slot < formation_slots; ++slot)
        if (!is_slot_position_code(tactics.general_position[slot]) || !is_slot_position_code(tactics.extra_position[slot])) {
            debug_text("FORMATION::init_from_match() : slot %d holds no position", slot);
            REPORT_ERROR();
            return 0;
        }
    *this = FORMATION();
    char club_name[128] = "";
    int attribute = 0;
    // Side 0 is the home side, so its opponent is the away club, and the reverse for side 1. If no
    // club is found, the name stays empty and the attribute 0.
    const CLUB* opponent = database_tables().clubs.get(side == 0 ? block->away_club : block->home_club);
    if (opponent) {
        get_club_name(opponent, 0, club_name, sizeof club_name, 3, 0);
        attribute = opponent->name_attribute;
    }
    // A long club name is cut to the field, never written past it.
    char full_name[256] = "";
    format_message(full_name, "Formation vs {}<%s - club name>{}", attribute, attribute, club_name);
    std::memset(name, 0, sizeof name);
    // At most 50 of the 51 bytes are filled; the last keeps the 0 from memset and ends the text.
    std::memcpy(name, full_name, std::min(std::strlen(full_name), sizeof name - 1));
    for (int slot = 0; slot < formation_slots; ++slot) {
        display_flag[slot] = 0;
        // The general position goes first because storing it also overwrites the extra position,
        // which the next call then sets to its own value.
        set_position(slot, tactics.general_position[slot], 0);
        set_position(slot, tactics.extra_position[slot], 1);
    }
    // The recorded block holds no player instructions or marking, so those stay at the defaults
    // assigned above.
    team_instructions = tactics.team_instructions;
    build_zone_grids();
    saved_flag = 1;
    locked_flag = 0;
    file_flag = 0;
    return 1;
}

std::uint16_t FORMATION::get_position(int slot, int extra) const
{
    // A bad slot still gets a valid code back, the goalkeeper's, so only the report tells it from
    // a real answer.
    if (bad_slot(slot)) {
        REPORT_ERROR();
        return position_goalkeeper;
    }
    return extra ? extra_position[slot] : general_position[slot];
}

void FORMATION::store_general_position(int slot, std::uint16_t code)
{
    // Storing the same code again leaves the display flags alone, so a slot that shares its place
    // does not come to the front.
    if (general_position[slot] == code) return;
    general_position[slot] = code;
    update_shape();
    // The latest arrival wins a shared position. If slot 7 moves onto slot 3's code, flag 3
    // becomes 0 and flag 7 becomes 1, which check_shared_position reads later.
    for (int other = 0; other < formation_slots; ++other)
        if (other != slot && general_position[other] == code) display_flag[other] = 0;
    display_flag[slot] = 1;
}

int FORMATION::set_position(int slot, std::uint16_t code, int extra)
{
    if (bad_slot(slot) || !is_slot_position_code(code)) {
        REPORT_ERROR();
        return 0;
    }
    // A general move takes the extra position with it, as the next line runs either way. With
    // extra set, the general position, shape and display flags stay.
    if (!extra) store_general_position(slot, code);
    extra_position[slot] = code;
    refill_points(slot);
    saved_flag = 0;
    return 1;
}

std::uint8_t FORMATION::find_position_slot(std::uint16_t code) const
{
    // The lowest slot wins when several share the code; 0xFF lies outside the slot range and means
    // none.
    for (int slot = 0; slot < formation_slots; ++slot)
        if (general_position[slot] == code) return static_cast<std::uint8_t>(slot);
    return 0xFF;
}

int FORMATION::has_central_position(std::uint16_t code, const PITCH_PLACE* players) const
{
    // Only the position part of the code counts. Its side is dropped, and the loop looks for a
    // central slot instead.
    const std::uint16_t position = static_cast<std::uint16_t>(code & position_bits);
    for (int slot = 0; slot < formation_slots; ++slot) {
        const std::uint16_t general = general_position[slot];
        if (!(general & position) || !(general & side_centre)) continue;
        if (!players) return 1;
        // The array must hold at least 20 entries. An injured man still counts for his slot: his
        // state is then 254, so the slot is taken from injured_slot.
        for (int i = 0; i < 20; ++i) {
            const PITCH_PLACE place = players[i];
            if (place.state == slot || (place.state == pitch_state_injured && place.injured_slot == slot)) return 1;
        }
        // The first central slot found settles the answer; later ones are not tried when nobody
        // fills it.
        return 0;
    }
    return 0;
}

int FORMATION::swap_slots(int slot_a, int slot_b)
{
    if (bad_slot(slot_a) || bad_slot(slot_b)) {
        REPORT_ERROR();
        return 0;
    }
    if (slot_a == slot_b) return 1;
    // Both codes are read first because the first store overwrites one of them. set_position is
    // not used, as it would also replace the extra positions that are exchanged below.
    const std::uint16_t general_a = general_position[slot_a];
    const std::uint16_t general_b = general_position[slot_b];
    store_general_position(slot_a, general_b);
    // After the first store both slots hold the same code and slot_b's flag has dropped to 0. This
    // store raises it again and works out the shape from the final codes.
    store_general_position(slot_b, general_a);
    const std::uint16_t extra = extra_position[slot_a];
    extra_position[slot_a] = extra_position[slot_b];
    extra_position[slot_b] = extra;
    // The points move with the codes, so each place on the pitch keeps its layout and only the
    // slot number behind it changes.
    for (int phase = 0; phase < 2; ++phase)
        for (int row = 0; row < 3; ++row)
            for (int depth = 0; depth < 4; ++depth) {
                const std::int32_t point = actual_position[slot_a][phase][row][depth];
                actual_position[slot_a][phase][row][depth] = actual_position[slot_b][phase][row][depth];
                actual_position[slot_b][phase][row][depth] = point;
            }
    for (int word = 0; word < 2; ++word) {
        const std::uint32_t value = player_instructions[slot_a][word];
        player_instructions[slot_a][word] = player_instructions[slot_b][word];
        player_instructions[slot_b][word] = value;
    }
    const std::uint8_t mark = marking[slot_a];
    marking[slot_a] = marking[slot_b];
    marking[slot_b] = mark;
    const std::int32_t target = marking_target[slot_a];
    marking_target[slot_a] = marking_target[slot_b];
    marking_target[slot_b] = target;
    saved_flag = 0;
    return 1;
}

int FORMATION::get_display_order(std::uint8_t* buffer, int capacity) const
{
    // The order always fills eleven bytes, so a capacity of 11 is the least accepted.
    if (!buffer || capacity <= 10) {
        REPORT_ERROR();
        return 0;
    }
    int keys[11];
    for (int slot = 0; slot < formation_slots; ++slot) keys[slot] = display_key(general_position[slot]);
    bool taken[11] = {};
    for (int pass = 0; pass < formation_slots; ++pass) {
        int best = -1;
        // Picks the smallest key not yet taken. The strict comparison leaves ties in slot order:
        // keys 3, 21, 20 and 21 for slots 0 to 3 give 0, 2, 1, 3.
        for (int slot = 0; slot < formation_slots; ++slot)
            if (!taken[slot] && (best < 0 || keys[slot] < keys[best])) best = slot;
        taken[best] = true;
        buffer[pass] = static_cast<std::uint8_t>(best);
    }
    return 1;
}

int FORMATION::check_shared_position(int slot, int* flag) const
{
    if (bad_slot(slot) || !flag) {
        REPORT_ERROR();
        return 0;
    }
    *flag = 0;
    // Only the first other slot on the same code is compared. With flags 0 for slot 3 and 1 for
    // slot 7, asking for 7 returns 1 and sets the flag, while asking for 3 returns 0. A slot that
    // shares with nobody returns 1 with the flag at 0.
    for (int other = 0; other < formation_slots; ++other) {
        if (other == slot || general_position[other] != general_position[slot]) continue;
        if (display_flag[other] < display_flag[slot]) {
            *flag = 1;
            return 1;
        }
        return 0;
    }
    return 1;
}

void FORMATION::update_shape()
{
    std::uint32_t word = 0;
    // Slots on the same code set the same bit, so the word tells which places are occupied, not by
    // how many or by which slots.
    for (int slot = 0; slot < formation_slots; ++slot) word |= get_position_shape_bit(general_position[slot]);
    for (const SHAPE_ENTRY& entry : shape_normalisation)
        if (entry.found == word) {
            word = entry.becomes;
            break;
        }
    shape = word;
}

int FORMATION::build_zone_grids()
{
    for (int slot = 0; slot < formation_slots; ++slot)
        for (int phase = 0; phase < 2; ++phase)
            for (int row = 0; row < 3; ++row)
                for (int depth = 0; depth < 4; ++depth) {
                    const std::int32_t point = actual_position[slot][phase][row][depth];
                    // Thirds of a coordinate give a cell of 0..8 across and 0..11 along, so both
                    // fit one byte as cx + 16 * cy. Point (13, 35) gives 4 and 11, stored as 180.
                    const int cx = point_x(point) / 3;
                    const int cy = point_y(point) / 3;
                    const int grid = slot * 2 + phase;
                    // A ball zone spans three by three cells: row 1, depth 0 fills a 3..5 and b
                    // 0..2, which are bytes 36..38, 48..50 and 60..62.
                    for (int a = 3 * row; a < 3 * row + 3; ++a)
                        for (int b = 3 * depth; b < 3 * depth + 3; ++b) {
                            zone_grid[grid][a * 12 + b] = static_cast<std::uint8_t>(cx + 16 * cy);
                            // The pitch turned half round: both the ball cell and the stored cell
                            // are mirrored. Cell (3, 0) goes to (5, 11), byte 71, and the value
                            // 180 becomes 4.
                            reversed_zone_grid[grid][(8 - a) * 12 + (11 - b)] =
                                static_cast<std::uint8_t>((8 - cx) + 16 * (11 - cy));
                        }
                }
    return 1;
}

int FORMATION::set_team_instruction(std::uint32_t option)
{
    if (single_bit(option))
        for (std::uint32_t group : team_instruction_groups)
            if (group & option) {
                // Clears the whole group before setting the option, so exactly one stays chosen.
                // From 0x22A91, option 0x4000 clears 0x2000 and gives 0x24A91.
                team_instructions = (team_instructions & ~group) | option;
                saved_flag = 0;
                return 1;
            }
    // Reached for zero, for several bits at once and for a bit outside all the groups.
    REPORT_ERROR();
    return 0;
}

std::uint64_t FORMATION::get_player_instructions(int slot) const
{
    // The high word is widened before the shift, because shifting a 32-bit value by 32 is
    // undefined. The slot is used as given and must be 0..10.
    return static_cast<std::uint64_t>(player_instructions[slot][1]) << 32 | player_instructions[slot][0];
}

int FORMATION::set_player_instruction(int slot, std::uint32_t low, std::uint32_t high)
{
    // Exactly one of the two words may be non-zero, so a call changes a single option in a single
    // word.
    if (!bad_slot(slot) && (low == 0) != (high == 0)) {
        const int word = low ? 0 : 1;
        const std::uint32_t option = low ? low : high;
        if (single_bit(option)) {
            const std::uint32_t* groups = word == 0 ? player_low_groups : player_high_groups;
            // The pointer no longer knows its table's length, so these counts must follow the two
            // tables.
            const int count = word == 0 ? 11 : 2;
            for (int i = 0; i < count; ++i)
                if (groups[i] & option) {
                    // Option 0x40000000 on the default low word clears 0x10000, its partner in the
                    // split group, and gives 0x55542221.
                    player_instructions[slot][word] = (player_instructions[slot][word] & ~groups[i]) | option;
                    saved_flag = 0;
                    return 1;
                }
        }
    }
    REPORT_ERROR();
    return 0;
}

// Gives the whole byte, the target kind as well as the type, so callers must mask the part they
// want.
std::uint8_t FORMATION::get_marking_type(int slot) const { return marking[slot]; }

int FORMATION::set_marking_type(int slot, std::uint8_t option)
{
    if (bad_slot(slot)) {
        REPORT_ERROR();
        return 0;
    }
    // Type and target kind are replaced separately, each keeping the other: 0x12 becomes 0x14 with
    // option 0x4, and 0x0A with option 0x8.
    if (option == 0x1 || option == 0x2 || option == 0x4)
        marking[slot] = static_cast<std::uint8_t>((marking[slot] & ~0x07) | option);
    else if (option == 0x8 || option == 0x10)
        marking[slot] = static_cast<std::uint8_t>((marking[slot] & ~0x18) | option);
    else {
        REPORT_ERROR();
        return 0;
    }
    saved_flag = 0;
    return 1;
}

STAFF* FORMATION::get_marking_target(int slot) const
{
    const std::int32_t id = marking_target[slot];
    return id < 0 ? nullptr : database_tables().staff.get(id);
}

int FORMATION::set_marking_target(int slot, const STAFF* person)
{
    // Only the person's id is kept, and null stores -1. The marking byte is not changed here;
    // set_marking_type does that.
    marking_target[slot] = person ? person->id : -1;
    saved_flag = 0;
    return 1;
}

int FORMATION::clear_marking_targets()
{
    for (int slot = 0; slot < formation_slots; ++slot) {
        // Man marking of a named person means nothing once the name is gone, so 0x0C falls back to
        // zonal, 0x02, with no target kind. Marking the opposite number, 0x14, stays.
        if ((marking[slot] & 0x4) && (marking[slot] & 0x8)) marking[slot] = 0x02;
        marking_target[slot] = -1;
    }
    return 1;
}

int FORMATION::has_no_wide_attackers() const
{
    constexpr std::uint16_t attacking = position_forward | position_attacking_midfielder | position_midfielder;
    for (int slot = 0; slot < formation_slots; ++slot) {
        const std::uint16_t general = general_position[slot];
        const std::uint16_t extra = extra_position[slot];
        if (is_wide(general) && (general & attacking)) return 0;
        if (is_wide(extra) && (extra & attacking)) return 0;
        // A wide defensive midfielder counts as an attacker by his general position only; the
        // extra position is not asked. Such a slot makes has_no_wide_defenders return 0 too.
        if (is_wide(general) && (general & position_defensive_midfielder)) return 0;
    }
    return 1;
}

int FORMATION::has_no_wide_defenders() const
{
    constexpr std::uint16_t defending = position_defender | position_defensive_midfielder;
    for (int slot = 0; slot < formation_slots; ++slot) {
        const std::uint16_t general = general_position[slot];
        const std::uint16_t extra = extra_position[slot];
        if ((is_wide(general) && (general & defending)) || (is_wide(extra) && (extra & defending))) return 0;
    }
    return 1;
}
