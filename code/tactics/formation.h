// FORMATION: everything a team is told before and during a match: the position of each of the eleven
// slots, where its player stands for every position of the ball with and without it, the team and player
// instructions, marking, and the derived zone grids and shape word.
//
// The record is a value of 6,371 packed little-endian bytes, copied and stored whole (the tactics store's
// saved-game member and the human managers' tactic slots hold it as it is). Its fields are read and written
// by value through the operations below. Validating operations report a bad argument and give 0 with the
// record unchanged.
//
// Coordinates: a point is x 0..26 across (13 the middle) and y 0..35 from the own goal line, packed as x
// in the low 16 bits and y in the high 16 bits. A ball zone is a row 0..2 across and a depth 0..3 along,
// packed as row low, depth high. Phase 0 is without the ball, 1 with it.
#pragma once

#include <cstddef>
#include <cstdint>

struct STAFF;

inline constexpr int formation_slots = 11;
inline constexpr int formation_phases = 2;
inline constexpr int formation_rows = 3;
inline constexpr int formation_depths = 4;
inline constexpr int pitch_max_x = 26;
inline constexpr int pitch_max_y = 35;
inline constexpr int zone_grid_bytes = 9 * 12;

inline constexpr std::int32_t make_pitch_point(int x, int y)
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) | static_cast<std::uint32_t>(x & 0xFFFF));
}
inline constexpr int point_x(std::int32_t point) { return static_cast<std::int16_t>(point & 0xFFFF); }
inline constexpr int point_y(std::int32_t point) { return static_cast<std::int16_t>((static_cast<std::uint32_t>(point) >> 16) & 0xFFFF); }
inline constexpr std::int32_t make_ball_zone(int row, int depth) { return make_pitch_point(row, depth); }
inline constexpr int zone_row(std::int32_t zone) { return point_x(zone); }
inline constexpr int zone_depth(std::int32_t zone) { return point_y(zone); }

// Team instruction options (one of each group is set).
inline constexpr std::uint32_t default_team_instructions = 0x22A91;
inline constexpr std::uint32_t team_men_behind_ball_no = 0x2000;
inline constexpr std::uint32_t team_men_behind_ball_yes = 0x4000;
inline constexpr std::uint32_t team_mentality_normal = 0x20000;
// Player instruction defaults: the first option of every low group, No for through balls and crosses.
inline constexpr std::uint32_t default_player_instructions_low = 0x15552221;
inline constexpr std::uint32_t default_player_instructions_high = 0x0000000A;
// Marking byte: type (0x07) none 1, zonal 2, man 4; target kind (0x18) named 8, opposite number 0x10.
inline constexpr std::uint8_t default_marking = 0x12;

// The state of one match player as the formation asks it: the formation slot he fills (0..10), or 254
// injured with his slot in `injured_slot`, or another state (bench, off, none).
struct PITCH_PLACE {
    std::uint8_t state = 251;
    std::uint8_t injured_slot = 0;
};
inline constexpr std::uint8_t pitch_state_injured = 254;

// What a recorded match keeps of one side's tactics, for rebuilding the formation it used.
struct RECORDED_SIDE_TACTICS {
    std::uint16_t general_position[11] = {};
    std::uint16_t extra_position[11] = {};
    std::uint32_t team_instructions = 0;
};
struct RECORDED_MATCH_TACTICS {
    std::int32_t home_club = -1;
    std::int32_t away_club = -1;
    RECORDED_SIDE_TACTICS side[2];
};

#pragma pack(push, 1)

struct FORMATION {
    char name[51];
    char password[50];
    char creator[200];
    std::uint16_t general_position[11];
    std::uint8_t display_flag[11];
    std::uint16_t extra_position[11];
    std::int32_t actual_position[11][2][3][4];  // slot, phase, row, depth
    std::uint32_t team_instructions;
    std::uint32_t old_player_instructions[11];  // the older one-word form, filled only by older data
    std::uint8_t marking[11];
    std::int32_t marking_target[11];            // person ids, -1 none
    std::uint8_t zone_grid[22][108];            // slot x 2 + phase; ball cell (a, b) at a x 12 + b
    std::uint8_t reversed_zone_grid[22][108];
    std::uint32_t shape;
    std::int32_t saved_flag;
    std::int32_t locked_flag;
    std::int32_t file_flag;
    std::uint32_t player_instructions[11][2];  // low word, high word

    // The default 4-4-2 named "Uninitialised".
    FORMATION();
    // The formation a side used in a recorded match, named after the other side's club.
    int init_from_match(const RECORDED_MATCH_TACTICS* block, int side);

    // Positions.
    std::uint16_t get_position(int slot, int extra) const;
    int set_position(int slot, std::uint16_t code, int extra);
    std::uint8_t find_position_slot(std::uint16_t code) const;
    int has_central_position(std::uint16_t code, const PITCH_PLACE* players) const;
    int swap_slots(int slot_a, int slot_b);
    int get_display_order(std::uint8_t* buffer, int capacity) const;
    int check_shared_position(int slot, int* flag) const;
    void update_shape();

    // Points (where each slot's player stands).
    int get_actual_position(int slot, int phase, std::int32_t zone, std::int32_t* point) const;
    int set_actual_position(int slot, int phase, std::int32_t zone, std::int32_t point);
    int get_zone_positions(int phase, std::int32_t zone, std::int32_t* points) const;
    int set_zone_positions(int phase, std::int32_t zone, const std::int32_t* points);
    int get_all_actual_positions(int phase, std::int32_t* points) const;
    int set_all_actual_positions(int phase, const std::int32_t* points);
    std::uint8_t find_slot_at_position(int phase, std::int32_t zone, std::int32_t point) const;
    int swap_actual_positions(int slot_a, int slot_b, int phase, std::int32_t zone);
    int reflect_zone(int phase, std::int32_t zone);
    int is_position_edited(int slot, int phase, std::int32_t zone) const;
    int is_slot_edited(int slot) const;
    int check_shared_actual_position(int slot, int phase, std::int32_t zone, int* flag) const;
    int build_zone_grids();

    // Instructions and marking.
    std::uint32_t get_team_instructions() const { return team_instructions; }
    int set_team_instruction(std::uint32_t option);
    std::uint64_t get_player_instructions(int slot) const;
    int set_player_instruction(int slot, std::uint32_t low, std::uint32_t high);
    std::uint8_t get_marking_type(int slot) const;
    int set_marking_type(int slot, std::uint8_t option);
    STAFF* get_marking_target(int slot) const;
    int set_marking_target(int slot, const STAFF* person);
    int clear_marking_targets();

    // Queries of the match engine.
    int has_no_wide_attackers() const;
    int has_no_wide_defenders() const;

    // Files (.tct saved formations, .pct presets).
    int load_from_disk(const char* path, int quiet, int preset);
    int save_to_disk(const char* path, int quiet, int preset);

    // Internal steps shared by the operations above.
    void refill_points(int slot);
    void derive_positions(int slot);
    void store_general_position(int slot, std::uint16_t code);
    std::int32_t reference_point(int slot, int phase, int row, int depth) const;
};

#pragma pack(pop)

static_assert(sizeof(FORMATION) == 6371);
static_assert(offsetof(FORMATION, password) == 51 && offsetof(FORMATION, creator) == 101);
static_assert(offsetof(FORMATION, general_position) == 301 && offsetof(FORMATION, display_flag) == 323);
static_assert(offsetof(FORMATION, extra_position) == 334 && offsetof(FORMATION, actual_position) == 356);
static_assert(offsetof(FORMATION, team_instructions) == 1412 && offsetof(FORMATION, old_player_instructions) == 1416);
static_assert(offsetof(FORMATION, marking) == 1460 && offsetof(FORMATION, marking_target) == 1471);
static_assert(offsetof(FORMATION, zone_grid) == 1515 && offsetof(FORMATION, reversed_zone_grid) == 3891);
static_assert(offsetof(FORMATION, shape) == 6267 && offsetof(FORMATION, saved_flag) == 6271);
static_assert(offsetof(FORMATION, locked_flag) == 6275 && offsetof(FORMATION, file_flag) == 6279);
static_assert(offsetof(FORMATION, player_instructions) == 6283);
// Formations of games saved before the two-word player instructions end before them.
inline constexpr std::size_t formation_old_size = 6283;

// The shape bit of one of the 31 slot codes, 0 for any other code.
std::uint32_t get_position_shape_bit(std::uint16_t code);
// The default point of a position code for a phase and ball zone.
int get_default_actual_position(std::uint16_t code, int phase, std::int32_t zone, std::int32_t* point);
