// The per-font state in which a font's own programs run: its limits, control values, font program and
// control program, the twilight zone, and the control values scaled for the current size. The
// instruction interpreter (tt_interpreter.h) runs them.
#pragma once

#include <cstdint>
#include <vector>

#include "base/fonts/fixed_point.h"
#include "base/fonts/tt_interpreter.h"

class FONT_OBJECT;
class MEMORY_HANDLER;
struct GLYPH_OUTLINE;

class TT_ENGINE {
public:
    // tt_open_engine: reads 'cvt ', 'fpgm' and 'prep' and runs the font program.
    TT_ENGINE(MEMORY_HANDLER& handler, const FONT_OBJECT& font);

    // Scales the control values for a size and runs the control program; nothing when the size is unchanged.
    void tt_set_size(std::int32_t x_pixels_per_em, std::int32_t y_pixels_per_em);
    // Runs a glyph's instructions on its scaled outline; the interpreter's result.
    int tt_run_glyph_program(GLYPH_OUTLINE& outline);

    int pixels_per_em() const { return globals_.pixels_per_em; }
    FIXED x_stretch() const { return globals_.x_stretch; }
    FIXED y_stretch() const { return globals_.y_stretch; }
    const std::vector<std::int16_t>& control_values() const { return cvt_; }
    const std::vector<std::int32_t>& scaled_control_values() const { return globals_.cvt; }
    int control_program_runs() const { return control_program_runs_; }
    const GRAPHICS_STATE& default_state() const { return globals_.default_state; }
    // The results of the last runs of the font program, the control program and a glyph program (0 or an error).
    int font_program_result() const { return results_[1]; }
    int control_program_result() const { return results_[0]; }
    int glyph_program_result() const { return results_[2]; }
    // The scan control the last glyph program left (its low byte: dropout control up to that size).
    std::int32_t scan_control() const { return globals_.state.scan_control; }
    TT_GLOBALS& globals() { return globals_; }
    const TT_ZONE& twilight() const { return twilight_; }

private:
    int run_program(int program_index, TT_ZONE* glyph, const std::vector<std::uint8_t>& code);

    MEMORY_HANDLER& handler_;
    std::int32_t last_x_ = -1, last_y_ = 0x7FFFA55A;
    std::int16_t units_per_em_ = 2048;
    std::vector<std::int16_t> cvt_;
    std::vector<std::uint8_t> programs_[2];  // 0 control program, 1 font program
    TT_GLOBALS globals_;
    TT_ZONE twilight_, glyph_zone_;
    int control_program_runs_ = 0;
    int results_[3] = {0, 0, 0};
};
