#include "base/fonts/tt_engine.h"

#include "base/fonts/font_object.h"
#include "base/fonts/memory_handler.h"

void TT_ZONE::resize(int n)
{
    const std::size_t size = static_cast<std::size_t>(n);
    for (auto* v : {&x, &y, &original_x, &original_y, &unscaled_x, &unscaled_y}) v->assign(size, 0);
    touched.assign(size, 0);
    on_curve.assign(size, 0);
}

TT_ENGINE::TT_ENGINE(MEMORY_HANDLER& handler, const FONT_OBJECT& font) : handler_(handler)
{
    units_per_em_ = static_cast<std::int16_t>(font.font_units_per_em());
    const MAXP_TABLE& maxp = font.maxp();
    stack_.assign(maxp.stack_elements, 0);
    storage_.assign(maxp.storage, 0);
    if (auto cvt = font.open_table(make_tag('c', 'v', 't', ' '))) {
        cvt_.resize(cvt->length() / 2);
        for (auto& v : cvt_) v = cvt->read_int16();
        scaled_cvt_.assign(cvt_.size(), 0);
    }
    const std::uint32_t program_tags[2] = {make_tag('p', 'r', 'e', 'p'), make_tag('f', 'p', 'g', 'm')};
    for (int i = 0; i < 2; ++i) {
        if (auto program = font.open_table(program_tags[i])) {
            programs_[i].resize(program->length());
            program->read_bytes(programs_[i].data(), program->length());
        }
    }
    twilight_.resize(maxp.twilight_points);
    twilight_.start_points = {0};
    twilight_.end_points = {0};
    if (!programs_[1].empty()) {
        state_ = default_state_;
        run_program(1, twilight_);
    }
}

int TT_ENGINE::run_program(int program_index, TT_ZONE& zone)
{
    // The interpreter runs programs_[program_index] on the zone with state_ here.
    (void)program_index;
    (void)zone;
    return 0;
}

void TT_ENGINE::tt_set_size(std::int32_t x, std::int32_t y)
{
    if (x == last_x_ && y == last_y_) return;
    last_x_ = x;
    last_y_ = y;
    x_stretch_ = y_stretch_ = FIXED_ONE;
    square_pixels_ = x == y;
    pixels_per_em_ = x >= y ? x : y;
    if (!square_pixels_) {
        if (x < y) x_stretch_ = fixed_div(x, y);
        else y_stretch_ = fixed_div(y, x);
    }
    scaling_ = make_axis_scaling(pixels_per_em_, units_per_em_);
    for (std::size_t i = 0; i < cvt_.size(); ++i) scaled_cvt_[i] = scale_value(scaling_, cvt_[i]);
    twilight_.resize(static_cast<int>(twilight_.x.size()));
    if (!programs_[0].empty()) {
        state_ = default_state_;
        run_program(0, twilight_);
        default_state_ = state_;
        ++control_program_runs_;
    }
}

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
        if (x_stretch_ != FIXED_ONE) glyph_zone_.unscaled_x[i] = fixed_mul(glyph_zone_.unscaled_x[i], x_stretch_);
        if (y_stretch_ != FIXED_ONE) glyph_zone_.unscaled_y[i] = fixed_mul(glyph_zone_.unscaled_y[i], y_stretch_);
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
    gx[n + 1] = gx[n] + ((gx[n + 1] - old_origin + 32) & ~63);
    const std::int32_t old_top = gy[n + 2];
    gy[n + 2] = (gy[n + 2] + 32) & ~63;
    gy[n + 3] = gy[n + 2] + ((gy[n + 3] - old_top + 32) & ~63);
    state_ = default_state_;
    const int result = run_program(2, glyph_zone_);
    for (int i = 0; i < total; ++i) {
        outline.x[i] = gx[i];
        outline.y[i] = gy[i];
    }
    return result;
}
