// The TrueType instruction interpreter: the font program, the control program and each glyph's program
// run here on 26.6 coordinates with 2.14 vectors. Font programs are untrusted: every stack access, index,
// jump, call depth and instruction count is checked, and a violation ends the program with an error code
// (the outline keeps what the program had done).
#pragma once

#include <cstdint>
#include <vector>

#include "base/fonts/fixed_point.h"

namespace tt_error {
constexpr int undefined_instruction = 4353;  // no definition, ENDF reached by the executor, opcode 0x7B
constexpr int dispatch_not_filled = 4354;
constexpr int stack_underflow = 4355;
constexpr int stack_overflow = 4356;
constexpr int bad_index = 4357;  // storage, control value, function, instruction definition, zone or point
constexpr int too_many_instructions = 4358;
constexpr int calls_too_deep = 4359;
constexpr int division_by_zero = 4360;
constexpr int bad_jump = 4361;  // a jump outside the program, an unmatched IF, FDEF without ENDF, short data
constexpr int bad_value = 4362;  // a loop count below 1, a zero super-round period
}  // namespace tt_error

namespace tt_limit {
// Instructions one run may execute, its calls included.
constexpr std::int32_t instruction_budget = 300000;
// Nested CALL, LOOPCALL and instruction definitions.
constexpr int call_depth = 64;
}  // namespace tt_limit

enum class TT_ROUND : std::uint8_t { half_grid, grid, double_grid, down_to_grid, up_to_grid, off, super, super_45 };

struct GRAPHICS_STATE {
    std::int32_t control_value_cut_in = 68;
    std::int32_t single_width_cut_in = 0;
    std::int32_t single_width_value = 0;  // scaled, 26.6
    std::int32_t scan_control = 0;        // low 16 bits SCANCTRL; 0x10000 / 0x20000 SCANTYPE 1 / 2
    std::int32_t instruct_control = 0;
    std::int32_t minimum_distance = 64;
    TT_ROUND round_state = TT_ROUND::grid;
    std::int32_t super_round_mask = ~63;
    std::int32_t super_round_45_period = 0;  // 2.30
    std::int16_t super_round_period = 64, super_round_phase = 0, super_round_threshold = 32;
    std::int16_t delta_base = 9;
    std::int16_t delta_shift = 3;
    std::int16_t angle_weight = 128;
    std::int16_t single_width_units = 0;  // font units
    std::uint8_t auto_flip = 1;
};

// One zone: the twilight zone (the font's scratch points) or the glyph zone (the outline and its four
// phantom points).
struct TT_ZONE {
    std::vector<std::int32_t> x, y, original_x, original_y;
    std::vector<std::int32_t> unscaled_x, unscaled_y;
    std::vector<std::uint8_t> touched, on_curve;  // touched: bit 0 in x, bit 1 in y
    std::vector<std::int16_t> start_points, end_points;
    int size() const { return static_cast<int>(x.size()); }
    void resize(int n);
};

struct TT_DEFINITION {
    std::int32_t offset = 0;   // first instruction of the body within its program
    std::uint16_t length = 0;  // up to but not including ENDF
    std::uint8_t program = 0;  // 0 control program, 1 font program
    std::uint8_t opcode = 0;   // instruction definitions only
    bool defined = false;
};

struct TT_EXEC;
using TT_HANDLER = void (*)(TT_EXEC&);

struct TT_ADJUST_ANGLE {
    std::int32_t x = 0, y = 0;  // 2.30
    std::int16_t cost = 0;
};

struct TT_GLOBALS {
    std::vector<std::int32_t> stack;
    std::vector<std::int32_t> storage;
    std::vector<std::int32_t> cvt;  // scaled, 26.6
    std::uint16_t pixels_per_em = 0, measured_pixels_per_em = 0;
    FIXED pixels_per_em_16 = 0;
    GRAPHICS_STATE default_state, state;
    TT_HANDLER dispatch[256] = {};
    TT_ADJUST_ANGLE adjust_angles[20];
    std::vector<TT_DEFINITION> functions;
    std::vector<TT_DEFINITION> instructions;
    std::int16_t instruction_count = 0;
    const std::vector<std::uint8_t>* programs[2] = {nullptr, nullptr};
    AXIS_SCALING scaling;
    std::uint8_t square_pixels = 1;
    std::uint8_t transform_flags = 0;  // bit 0 rotated, bit 1 stretched
    FIXED x_stretch = FIXED_ONE, y_stretch = FIXED_ONE;
    std::uint8_t pre_program = 0;
    std::uint8_t program_index = 0;
    TT_ZONE* glyph_zone = nullptr;
    std::int32_t instruction_budget = tt_limit::instruction_budget;
    std::int32_t stack_depth = 0;  // left by the last run
};

// Fills the dispatch table and the adjust-angle table.
void tt_init_dispatch(TT_GLOBALS& globals);
// Runs the bytes [start, end) with the twilight zone and the glyph zone the globals name; 0 or an error code.
int tt_run_program(TT_ZONE& twilight, const std::uint8_t* start, const std::uint8_t* end, TT_GLOBALS& globals);
