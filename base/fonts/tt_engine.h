// The per-font state in which a font's own programs run: its limits, control values, font program and
// control program, the twilight zone, and the control values scaled for the current size. The
// instruction interpreter plugs in through tt_run_program; until it is there, programs run nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "base/fonts/fixed_point.h"

class FONT_OBJECT;
class MEMORY_HANDLER;
struct GLYPH_OUTLINE;

struct TT_GRAPHICS_STATE {
    std::int32_t control_value_cut_in = 68;
    std::int32_t minimum_distance = 64;
    std::int32_t round_state = 1;  // round to grid
    std::int32_t delta_base = 9;
    std::int32_t delta_shift = 3;
    std::int32_t angle_weight = 128;
    std::int32_t auto_flip = 1;
    std::int32_t scan_control = 0;
};

struct TT_ZONE {
    std::vector<std::int32_t> x, y, original_x, original_y;
    std::vector<std::int32_t> unscaled_x, unscaled_y;
    std::vector<std::uint8_t> touched, on_curve;
    std::vector<std::int16_t> start_points, end_points;
    void resize(int n);
};

class TT_ENGINE {
public:
    // tt_open_engine: reads 'cvt ', 'fpgm' and 'prep' and runs the font program.
    TT_ENGINE(MEMORY_HANDLER& handler, const FONT_OBJECT& font);

    // Scales the control values for a size and runs the control program; nothing when the size is unchanged.
    void tt_set_size(std::int32_t x_pixels_per_em, std::int32_t y_pixels_per_em);
    // Runs a glyph's instructions on its scaled outline; the interpreter's result.
    int tt_run_glyph_program(GLYPH_OUTLINE& outline);

    int pixels_per_em() const { return pixels_per_em_; }
    FIXED x_stretch() const { return x_stretch_; }
    FIXED y_stretch() const { return y_stretch_; }
    const std::vector<std::int16_t>& control_values() const { return cvt_; }
    const std::vector<std::int32_t>& scaled_control_values() const { return scaled_cvt_; }
    int control_program_runs() const { return control_program_runs_; }
    const TT_GRAPHICS_STATE& default_state() const { return default_state_; }

private:
    int run_program(int program_index, TT_ZONE& zone);

    MEMORY_HANDLER& handler_;
    std::int32_t last_x_ = -1, last_y_ = 0x7FFFA55A;
    std::int32_t pixels_per_em_ = 0;
    bool square_pixels_ = true;
    FIXED x_stretch_ = FIXED_ONE, y_stretch_ = FIXED_ONE;
    std::int16_t units_per_em_ = 2048;
    AXIS_SCALING scaling_;
    std::vector<std::int16_t> cvt_;
    std::vector<std::int32_t> scaled_cvt_;
    std::vector<std::int32_t> stack_, storage_;
    std::vector<std::uint8_t> programs_[2];  // 0 control program, 1 font program
    TT_GRAPHICS_STATE default_state_, state_;
    TT_ZONE twilight_, glyph_zone_;
    int control_program_runs_ = 0;
};
