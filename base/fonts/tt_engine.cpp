/*
 * Runs a font's TrueType programs and keeps the state they share. Construction sizes the
 * interpreter's tables, loads the control values and runs the font program once. tt_set_size must
 * come next, as it scales the control values and runs the control program, whose final graphics
 * state becomes the start for glyphs. tt_run_glyph_program then moves one scaled outline's points.
 * All three go through run_program, which files results under 0 for the control program, 1 for the
 * font program and 2 for a glyph.
 */
#include "base/fonts/tt_engine.h"

#include "base/fonts/font_object.h"
#include "base/fonts/memory_handler.h"

TT_ENGINE::TT_ENGINE(MEMORY_HANDLER& handler, const FONT_OBJECT& font) : handler_(handler)
{
    units_per_em_ = static_cast<std::int16_t>(font.font_units_per_em());
    const MAXP_TABLE& maxp = font.maxp();
    TT_GLOBALS& g = globals_;
    tt_init_dispatch(g);
    g.stack.assign(maxp.stack_elements, 0);
    g.storage.assign(maxp.storage, 0);
    g.functions.assign(maxp.function_definitions, TT_DEFINITION{});
    g.instructions.assign(maxp.instruction_definitions, TT_DEFINITION{});
    if (auto cvt = font.open_table(make_tag('c', 'v', 't', ' '))) {
        // Entries are two bytes, so an odd last byte is ignored. The values are kept unscaled in
        // cvt_, and g.cvt gets the scaled copy.
        cvt_.resize(cvt->length() / 2);
        for (auto& v : cvt_) v = cvt->read_int16();
        g.cvt.assign(cvt_.size(), 0);
    }
    const std::uint32_t program_tags[2] = {make_tag('p', 'r', 'e', 'p'), make_tag('f', 'p', 'g', 'm')};
    for (int i = 0; i < 2; ++i) {
        if (auto program = font.open_table(program_tags[i])) {
            programs_[i].resize(program->length());
            program->read_bytes(programs_[i].data(), program->length());
        }
        // The globals point at this object's own vectors, so they must not outlive it or follow it
        // to another address.
        g.programs[i] = &programs_[i];
    }
    g.default_state = GRAPHICS_STATE{};
    twilight_.resize(maxp.twilight_points);
    twilight_.start_points = {0};
    twilight_.end_points = {0};
    if (!programs_[1].empty()) {
        g.state = g.default_state;
        g.pre_program = 1;
        g.program_index = 1;
        run_program(1, nullptr, programs_[1]);
        // The font program may change the state only for itself.
        g.state = g.default_state;
    }
}

int TT_ENGINE::run_program(int program_index, TT_ZONE* glyph, const std::vector<std::uint8_t>& code)
{
    globals_.glyph_zone = glyph;
    // An empty program gives 0 without entering the interpreter.
    const int result = code.empty() ? 0 : tt_run_program(twilight_, code.data(), code.data() + code.size(), globals_);
    // The glyph zone is lent for one run only, so font and control programs run without one.
    globals_.glyph_zone = nullptr;
    results_[program_index] = result;
    return result;
}

void TT_ENGINE::tt_set_size(std::int32_t x, std::int32_t y)
{
    // Asking for the current size again costs nothing and does not rerun the control program.
    if (x == last_x_ && y == last_y_) return;
    last_x_ = x;
    last_y_ = y;
    TT_GLOBALS& g = globals_;
    g.x_stretch = g.y_stretch = FIXED_ONE;
    g.square_pixels = x == y;
    const std::int32_t ppem = x >= y ? x : y;
    if (!g.square_pixels && ppem > 0) {
        // The larger axis sets the pixels per em and the smaller gets a ratio below one: 12 by 16
        // gives 16 and an x_stretch of 12/16.
        if (x < y) g.x_stretch = fixed_div(x, y);
        else g.y_stretch = fixed_div(y, x);
    }
    g.pixels_per_em = g.measured_pixels_per_em = static_cast<std::uint16_t>(ppem);
    g.pixels_per_em_16 = ppem << 16;
    g.scaling = make_axis_scaling(ppem, units_per_em_);
    // Scaling starts from the unscaled values each time, so rounding does not build up and changes
    // made by programs at the previous size are dropped.
    for (std::size_t i = 0; i < cvt_.size(); ++i) g.cvt[i] = scale_value(g.scaling, cvt_[i]);
    twilight_.resize(twilight_.size());
    if (!programs_[0].empty()) {
        g.pre_program = 1;
        g.program_index = 0;
        g.state = g.default_state;
        run_program(0, nullptr, programs_[0]);
        g.default_state = g.state;
        ++control_program_runs_;
    }
}

// The outline's arrays must hold the phantom points right after its own points. Without
// instructions the outline stays as it is, with its phantom points unrounded.
int TT_ENGINE::tt_run_glyph_program(GLYPH_OUTLINE& outline)
{
    if (outline.instructions.empty()) return 0;
    const int total = outline.point_count + phantom_point_count;
    glyph_zone_.resize(total);
    for (int i = 0; i < total; ++i) {
        glyph_zone_.x[i] = glyph_zone_.original_x[i] = outline.x[i];
        glyph_zone_.y[i] = glyph_zone_.original_y[i] = outline.y[i];
        glyph_zone_.unscaled_x[i] = outline.unscaled_x[i];
        glyph_zone_.unscaled_y[i] = outline.unscaled_y[i];
        // The scaling uses the larger axis, so unscaled distances on the smaller one are shrunk to
        // match.
        if (globals_.x_stretch != FIXED_ONE) glyph_zone_.unscaled_x[i] = fixed_mul(glyph_zone_.unscaled_x[i], globals_.x_stretch);
        if (globals_.y_stretch != FIXED_ONE) glyph_zone_.unscaled_y[i] = fixed_mul(glyph_zone_.unscaled_y[i], globals_.y_stretch);
        glyph_zone_.on_curve[i] = outline.on_curve[i];
    }
    glyph_zone_.start_points = outline.start_points;
    glyph_zone_.end_points = outline.end_points;
    // The phantom points on the pixel grid.
    const int n = outline.point_count;
    auto& gx = glyph_zone_.x;
    auto& gy = glyph_zone_.y;
    const std::int32_t old_origin = gx[n];
    gx[n] = (gx[n] + 32) & ~63;
    // Rounds the distance rather than the position: an origin of 40 and a right point of 600
    // become 64 and 64 + 576 = 640. old_origin is needed because gx[n] has already moved.
    gx[n + 1] = gx[n] + ((gx[n + 1] - old_origin + 32) & ~63);
    const std::int32_t old_top = gy[n + 2];
    gy[n + 2] = (gy[n + 2] + 32) & ~63;
    gy[n + 3] = gy[n + 2] + ((gy[n + 3] - old_top + 32) & ~63);
    // Starting from the default keeps one glyph's state changes from reaching the next.
    globals_.state = globals_.default_state;
    globals_.pre_program = 0;
    globals_.program_index = 0;
    const int result = run_program(2, &glyph_zone_, outline.instructions);
    // Points are copied back whatever the result, so after a failed run the outline may be partly
    // moved.
    for (int i = 0; i < total; ++i) {
        outline.x[i] = gx[i];
        outline.y[i] = gy[i];
    }
    return result;
}
