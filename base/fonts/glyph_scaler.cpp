/*
 * Turns a character code or glyph index into a hinted outline, its advances and an optional
 * bitmap, all left in the scaler's own fields. A transform has to be set first: it derives the
 * pixel sizes, scales and unit matrix that rendering reads. A render then reads the glyph in font
 * units, scales and grid-fits it, places it on its origin, applies the matrix and scan-converts
 * it; composites go through the same worker recursively, one call per component. Failures are
 * raised as font errors inside the class, and the scaler_ functions at the end wrap the calls and
 * give callers an error code instead.
 */
#include "base/fonts/glyph_scaler.h"

#include <algorithm>
#include <cstring>

#include "base/fonts/auto_hinter.h"
#include "base/fonts/font_object.h"
#include "base/fonts/memory_handler.h"
#include "base/fonts/scan_converter.h"
#include "base/fonts/tt_engine.h"

namespace {

// Components nested deeper than this make a glyph damaged (a composite that contains itself).
constexpr int largest_component_depth = 8;
// Component renders one glyph may cost in all, however its composites nest: composites that fan out level
// under level would otherwise multiply the work beyond any bound (a real glyph needs a few dozen).
constexpr int largest_component_renders = 4096;
// Glyphs with an index below this get a remembered dropout result, at most 256 bytes per axis.
// Glyphs above it are still drawn, but without that memory.
constexpr int dropout_glyph_limit = 2048;

// Saturates instead of wrapping, so an oversized 64-bit product keeps its sign and lands on the
// nearest 32-bit limit.
std::int32_t clamp32(std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

// A 26.6 coordinate back in font units at a size, rounded to the nearest unit.
std::int32_t to_font_units(std::int32_t scaled, std::int32_t pixels_per_em, std::int32_t units_per_em)
{
    // A size of zero pixels would make the divisor below zero.
    if (pixels_per_em <= 0) return 0;
    const std::int64_t per_em = static_cast<std::int64_t>(pixels_per_em) * 64;
    const std::int64_t v = static_cast<std::int64_t>(scaled) * units_per_em;
    // The half is added to the magnitude, so both signs round alike. At 12 pixels and 1000 units
    // per em, 100 gives (100000 + 384) / 768 = 130, and -100 gives -130.
    return clamp32(v >= 0 ? (v + per_em / 2) / per_em : -((-v + per_em / 2) / per_em));
}

// Multiplies the matrix by a column vector, so xx and yx are the image of the x axis. With
// identity set, the matrix is not read at all, which lets callers pass an unset one.
SCALER_VECTOR through(const SCALER_MATRIX& m, bool identity, FIXED x, FIXED y)
{
    if (identity) return {x, y};
    return {clamp32(static_cast<std::int64_t>(fixed_mul(m.xx, x)) + fixed_mul(m.xy, y)),
            clamp32(static_cast<std::int64_t>(fixed_mul(m.yx, x)) + fixed_mul(m.yy, y))};
}

}  // namespace

GLYPH_SCALER::GLYPH_SCALER(MEMORY_HANDLER& handler, FONT_OBJECT& font) : handler_(handler), font_(font)
{
    font_.set_preferred_cmap(-1, -1);
    units_per_em_ = font_.font_units_per_em();
    // The type goes to the automatic hinter and also decides how composites are hinted: with type
    // 2 the merged outline is hinted as a whole and the components are not.
    fragment_type_ = units_per_em_ < 1000 ? 1 : 2;
}

GLYPH_SCALER::~GLYPH_SCALER() { release_bitmap(); }

// Leaves bitmap null and filtered_ false, so a second call does nothing. The two flavours of
// bitmap go back to the handler by different routes, and filtered_ tells which one applies.
void GLYPH_SCALER::release_bitmap()
{
    if (!bitmap) return;
    if (filtered_) handler_.free_quietly(bitmap);
    else {
        // The destructor also comes through here, and an exception leaving a destructor would end
        // the program, so a failed release is swallowed.
        try {
            handler_.release(bitmap);
        } catch (const FONT_ERROR&) {
        }
    }
    bitmap = nullptr;
    filtered_ = false;
}

// The lengths of the matrix columns are the type size along each axis; the matrix kept afterwards
// has that size divided out. Bad arguments and excessive sizes are refused before any pixel size,
// scale or matrix field changes, so the previous ones survive such an error.
void GLYPH_SCALER::set_transform(bool prepare_now, std::int32_t x_resolution, std::int32_t y_resolution,
                                 const SCALER_MATRIX* m)
{
    if (!m) raise_font_error(&handler_, font_error::no_matrix);
    if (x_resolution <= 0 || y_resolution <= 0) raise_font_error(&handler_, font_error::bad_resolution);
    units_per_em_ = font_.font_units_per_em();
    const FIXED lx = fixed_length(m->xx, m->yx);
    const FIXED ly = fixed_length(m->xy, m->yy);
    // Pixels per em in 16.16, from a size in points: 12 points at 96 dots per inch give 12 * 96 /
    // 72 = 16.
    const std::int64_t x16 = static_cast<std::int64_t>(lx) * x_resolution / 72;
    const std::int64_t y16 = static_cast<std::int64_t>(ly) * y_resolution / 72;
    // Beyond 2,048 pixels per em the coordinates of large glyphs no longer fit the 26.6 form.
    if (x16 > (2048LL << 16) || y16 > (2048LL << 16)) raise_font_error(&handler_, font_error::bad_resolution);
    x_pixels_per_em_16 = static_cast<FIXED>(x16);
    y_pixels_per_em_16 = static_cast<FIXED>(y16);
    // Pixels per font unit in 16.16, taken from the unrounded size. At 16 pixels and 2048 units
    // per em this is 1048576 / 2048 = 512.
    x_scale = x_pixels_per_em_16 / units_per_em_;
    y_scale = y_pixels_per_em_16 / units_per_em_;
    x_pixels_per_em = (x_pixels_per_em_16 + 0x8000) >> 16;
    y_pixels_per_em = (y_pixels_per_em_16 + 0x8000) >> 16;
    // A rounded size of at least one pixel also guarantees that the length is not zero, so the
    // divisions are sound. Anything smaller gets a zero matrix, which sends every point to the
    // origin.
    if (x_pixels_per_em >= 1 && y_pixels_per_em >= 1) {
        matrix = SCALER_MATRIX{fixed_div(m->xx, lx), fixed_div(m->xy, ly), fixed_div(m->yx, lx), fixed_div(m->yy, ly)};
    } else {
        matrix = SCALER_MATRIX{0, 0, 0, 0};
    }
    // Exact comparison: the slightest slant, rotation or mirroring makes this false. That turns on
    // the matrix step for points and turns off the dropout cache.
    identity = matrix.xx == FIXED_ONE && matrix.yy == FIXED_ONE && matrix.xy == 0 && matrix.yx == 0;
    // Without a hinter yet, nothing is lost: render_worker compares the hinter's last size with
    // the current one and sets it when they differ.
    if (prepare_now && hinter_) {
        hinter_->set_size(x_pixels_per_em, y_pixels_per_em);
        hint_x_pixels_per_em_ = x_pixels_per_em;
        hint_y_pixels_per_em_ = y_pixels_per_em;
    }
    // Outlines are scaled by the whole-pixel size, while x_scale and y_scale keep the fraction. At
    // 12 points and 100 dots per inch, points are scaled for 17 pixels per em but linear advances
    // for 16.67.
    x_axis_ = make_axis_scaling(x_pixels_per_em, units_per_em_);
    y_axis_ = make_axis_scaling(y_pixels_per_em, units_per_em_);
    const int cached = std::min(font_.font_glyph_count(), dropout_glyph_limit);
    if (dropout_x_.empty() || dropout_pixels_per_em_ != x_pixels_per_em) {
        // One bit per glyph, rounded up to whole bytes: 100 glyphs take 13 bytes. A zero bit means
        // nothing is known yet, so the dropout pass has to run.
        dropout_x_.assign(static_cast<std::size_t>(cached + 7) / 8, 0);
        dropout_y_.assign(static_cast<std::size_t>(cached + 7) / 8, 0);
        dropout_pixels_per_em_ = x_pixels_per_em;
    }
    // Integer division makes this zero for small sizes: with 2048 units per em it is 0 below 64
    // pixels, 1 at 64 and 32 at 2048.
    flatness = std::min(x_pixels_per_em, y_pixels_per_em) * 64 / (2 * units_per_em_);
    fill_metrics();
}

// Relies on the matrix, identity flag and scales already being set, hence its place at the end of
// set_transform. Vertical distances pass through the matrix as (0, y) and advances as (x, 0), so
// under a rotation each result has both parts.
void GLYPH_SCALER::fill_metrics()
{
    FONT_LINE_METRICS h, v;
    font_.font_line_metrics(h, v);
    auto fill = [&](const FONT_LINE_METRICS& f, SCALER_METRICS& out) {
        out = SCALER_METRICS{};
        out.valid = f.valid;
        // The record was cleared just above, so a direction the font lacks reads as zeros and not
        // as values from the previous size.
        if (!f.valid) return;
        auto y_value = [&](int units) { return through(matrix, identity, 0, clamp32(static_cast<std::int64_t>(units) * y_scale)); };
        auto x_value = [&](int units) { return through(matrix, identity, clamp32(static_cast<std::int64_t>(units) * x_scale), 0); };
        out.ascender = y_value(f.ascender);
        out.descender = y_value(f.descender);
        out.line_gap = y_value(f.line_gap);
        out.maximum_advance = x_value(f.maximum_advance);
        // The caret slope is a direction, not a distance in font units, so it is turned by the
        // matrix but not multiplied by the scales.
        out.caret = through(matrix, identity, f.caret_slope_run << 16, f.caret_slope_rise << 16);
        out.underline = y_value(f.underline_position);
    };
    fill(h, horizontal);
    fill(v, vertical);
}

// A set bit means an earlier render ran this dropout pass and it added nothing, so it can be left
// out. Indexes outside the cache answer false, which keeps the pass on.
bool GLYPH_SCALER::dropout_pass_skipped(int glyph, bool y_pass) const
{
    if (glyph < 0 || static_cast<std::size_t>(glyph / 8) >= dropout_x_.size()) return false;
    const auto& set = y_pass ? dropout_y_ : dropout_x_;
    return set[glyph / 8] & (1 << (glyph & 7));
}

// Which grid fitting a render uses: the font's own instructions when it has them and the size is not below
// its lowest recommended one, else the automatic hinter when asked for.
std::uint16_t GLYPH_SCALER::hinting_command(std::uint16_t command, bool& truetype) const
{
    namespace rc = render_command;
    // The flag is an output beside the returned command: it becomes true only when the
    // instructions will really be run, which also needs an engine.
    truetype = false;
    // Without a request for the font's instructions the command passes unchanged, including any
    // request for the automatic hinter.
    if (!(command & rc::truetype_hint)) return command;
    const int format = font_.has_head() ? font_.head().glyph_data_format : 0;
    if (!font_.has_head() || format == 2000 || format == 2001)
        return static_cast<std::uint16_t>((command & ~rc::truetype_hint) | rc::auto_hint);
    // Both axes must reach the recommended size. If they do but there is no engine, truetype stays
    // false while the auto_hint request is still removed.
    if (x_pixels_per_em >= font_.head().lowest_recommended_size && y_pixels_per_em >= font_.head().lowest_recommended_size) {
        truetype = font_.engine() != nullptr;
        return static_cast<std::uint16_t>(command & ~rc::auto_hint);
    }
    // Below that size both requests are dropped. After this, vertical_only is what can still bring
    // in the automatic hinter, in render_worker.
    return static_cast<std::uint16_t>(command & ~(rc::auto_hint | rc::truetype_hint));
}

// A composite: every component rendered on its own (each costing one render of the glyph's budget) and
// merged, then the composite's own metrics and grid fitting.
std::unique_ptr<GLYPH_OUTLINE> GLYPH_SCALER::render_composite(const GLYPH_OUTLINE& o, const GLYPH_CONTEXT& g, int depth)
{
    namespace rc = render_command;
    std::unique_ptr<GLYPH_OUTLINE> merged;
    bool own_metrics = false;
    const std::vector<GLYPH_COMPONENT> components = o.components;
    for (const GLYPH_COMPONENT& c : components) {
        // The budget is shared by all nesting levels and refilled only at depth 0. Starting at
        // 4096, the 4096th component still passes and the next one raises the error.
        if (component_budget_-- <= 0) raise_font_error(&handler_, font_error::damaged_font);
        std::int32_t a1 = c.argument_1, a2 = c.argument_2;
        // Offsets are font units and become 26.6 pixels here. Without this flag the arguments are
        // point numbers, which scaling would ruin.
        if (c.flags & component_flag::xy_values) {
            a1 = clamp32((static_cast<std::int64_t>(a1) * x_pixels_per_em * 64 + units_per_em_ / 2) / units_per_em_);
            a2 = clamp32((static_cast<std::int64_t>(a2) * y_pixels_per_em * 64 + units_per_em_ / 2) / units_per_em_);
        }
        SCALER_MATRIX sub;
        bool sub_identity = true;
        if (c.flags & (component_flag::one_scale | component_flag::xy_scale | component_flag::two_by_two)) {
            // Multiplying by 4 turns 2.14 into 16.16: 0x4000 becomes 0x10000, which is one. The
            // middle entries swap because the component stores its first column first, while the
            // matrix is listed by rows.
            sub = SCALER_MATRIX{c.scale[0] * 4, c.scale[2] * 4, c.scale[1] * 4, c.scale[3] * 4};
            sub_identity = sub.xx == FIXED_ONE && sub.yy == FIXED_ONE && sub.xy == 0 && sub.yx == 0;
        }
        std::uint16_t sub_command = static_cast<std::uint16_t>((g.command & 0x009D) | 0x000C);
        // When the merged outline is to be hinted as a whole, hinting the parts first would
        // grid-fit the same points twice.
        if (fragment_type_ == 2 || (g.command & rc::vertical_only)) sub_command &= static_cast<std::uint16_t>(~rc::auto_hint);
        // At a depth above zero the worker applies the component's own matrix but neither moves
        // the origin nor draws a bitmap. The caller's transform waits until the merged outline is
        // back at depth 0.
        auto part = render_worker(c.glyph_index, 0, 0, 0, sub_command, depth + 1, sub, sub_identity);
        add_component(merged, *part, c.flags, a1, a2);
        own_metrics |= (c.flags & component_flag::use_my_metrics) != 0;
    }
    // Nothing was merged, as with a composite whose component list is empty, so there are no
    // points to index below.
    if (!merged) raise_font_error(&handler_, font_error::damaged_font);
    merged->glyph_index = g.index;
    const int n = merged->point_count;
    // If a component carried use_my_metrics, the phantom points left by the merge stand. Otherwise
    // they are rebuilt from the composite's own advance.
    if (!own_metrics) {
        std::int32_t advance = clamp32((static_cast<std::int64_t>(g.advance_width) * x_pixels_per_em * 64 + units_per_em_ / 2) / units_per_em_);
        // Rounds to a whole pixel. An advance of 1000 units at 16 pixels and 2048 units per em is
        // 500 in 26.6, and (500 + 32) & ~63 gives 512, or 8 pixels.
        if ((g.truetype || g.automatic) && !(g.command & rc::no_grid_fit)) advance = (advance + 32) & ~63;
        merged->x[n] = 0;
        merged->y[n] = 0;
        merged->x[n + 1] = advance;
        merged->y[n + 1] = 0;
        merged->unscaled_x[n] = 0;
        merged->unscaled_x[n + 1] = g.advance_width;
    }
    merged->instructions = o.instructions;
    const bool hinted_whole = g.truetype || (g.automatic && (fragment_type_ == 2 || (g.command & rc::vertical_only)));
    if (!hinted_whole) return merged;
    // The components' font units are their own, each about its own origin: the merged outline is hinted as
    // one glyph in the units where its points now lie, so that an accent stays where its base put it.
    const int total = n + phantom_point_count;
    // The phantom points are converted too, so the metrics the hinter or the glyph program sees
    // agree with the moved points.
    for (int i = 0; i < total; ++i) {
        merged->unscaled_x[i] = to_font_units(merged->x[i], x_pixels_per_em, units_per_em_);
        merged->unscaled_y[i] = to_font_units(merged->y[i], y_pixels_per_em, units_per_em_);
    }
    if (g.truetype) font_.engine()->tt_run_glyph_program(*merged);
    else hinter_->hint_glyph(*merged, (g.command & rc::vertical_only) ? 3 : 0, g.figure, g.grey_level != 0);
    return merged;
}

// A simple glyph: scaled, then moved by the pen or grid-fitted.
void GLYPH_SCALER::fit_simple(GLYPH_OUTLINE& o, const GLYPH_CONTEXT& g, std::int8_t pen_dx, std::int8_t pen_dy)
{
    namespace rc = render_command;
    const int total = o.point_count + phantom_point_count;
    scale_coordinates(o.unscaled_x.data(), o.x.data(), total, x_axis_);
    scale_coordinates(o.unscaled_y.data(), o.y.data(), total, y_axis_);
    if ((g.command & rc::no_grid_fit) || o.point_count == 0 || (!g.truetype && !g.automatic)) {
        if (g.command & rc::no_grid_fit) {
            // The pen shift applies only to unfitted glyphs, and to the phantom points as well. At
            // depth 0 place_glyph later subtracts the first phantom point again. The y delta
            // counts in the opposite direction to the outline's y axis.
            for (int i = 0; i < total; ++i) {
                o.x[i] += pen_dx;
                o.y[i] -= pen_dy;
            }
        }
    } else if (g.truetype) {
        font_.engine()->tt_run_glyph_program(o);
    } else {
        if (o.point_count > largest_point_count) raise_font_error(&handler_, font_error::too_many_points);
        // On the result -100 the y positions are computed afresh from the font units, which
        // discards whatever the hinter did to them.
        if (hinter_->hint_glyph(o, (g.command & rc::vertical_only) ? 3 : 0, g.figure, g.grey_level != 0) == -100)
            scale_coordinates(o.unscaled_y.data(), o.y.data(), total, y_axis_);
    }
}

// The whole glyph: its origin at the first phantom point, its advance rounded (and the outline centred
// when asked), and the linear advances.
void GLYPH_SCALER::place_glyph(GLYPH_OUTLINE& o, const GLYPH_CONTEXT& g, const SCALER_MATRIX& m, bool is_identity)
{
    namespace rc = render_command;
    const int n = o.point_count;
    const int total = n + phantom_point_count;
    // Copied before the loop, because the loop also moves the phantom point they come from;
    // reading it in place would leave the later phantom points unshifted.
    const std::int32_t ox = o.x[n], oy = o.y[n];
    for (int i = 0; i < total; ++i) {
        o.x[i] -= ox;
        o.y[i] -= oy;
    }
    if (!(g.command & rc::no_grid_fit)) {
        const std::int32_t exact = o.x[n + 1];
        const std::int32_t rounded = (exact + 32) & ~63;
        o.x[n + 1] = rounded;
        if (g.command & (rc::centre | rc::centre_and_filter)) {
            // The real points take half of what rounding added, so the space is shared between
            // both sides: 500 rounded to 512 moves them by 6. Phantom points stay, which keeps the
            // advance on a whole pixel.
            const std::int32_t shift = (rounded - exact) / 2;
            for (int i = 0; i < n; ++i) o.x[i] += shift;
        }
    }
    // Computed from font units with the fractional scale, so neither hinting nor the rounding
    // above affects it.
    linear_advance = through(m, is_identity, clamp32(static_cast<std::int64_t>(g.advance_width) * x_scale), 0);
    linear_vertical_advance = through(m, is_identity, 0, clamp32(static_cast<std::int64_t>(g.advance_height) * y_scale));
}

// The whole glyph's hinted advances and, when asked, its bitmap (with the dropout cache of this size).
void GLYPH_SCALER::make_bitmap(const GLYPH_OUTLINE& o, const GLYPH_CONTEXT& g, bool is_identity)
{
    namespace rc = render_command;
    const int n = o.point_count;
    // A 26.6 difference times 1024 is 16.16: one pixel is 64, and 64 * 1024 = 65536.
    auto to_16 = [](std::int32_t a, std::int32_t b) { return clamp32((static_cast<std::int64_t>(a) - b) * 1024); };
    // The outline has already been through the matrix, so a rotated glyph gets an advance with a y
    // part.
    hinted_advance = {to_16(o.x[n + 1], o.x[n]), to_16(o.y[n + 1], o.y[n])};
    vertical_hinted_advance = {to_16(o.x[n + 2], o.x[n + 3]), to_16(o.y[n + 2], o.y[n + 3])};
    bitmap_top = bitmap_left = vertical_top = vertical_left = 0;
    bitmap_width = bitmap_height = bitmap_row_length = 0;
    // Leaves the position and size fields at zero and bitmap null, since render_worker released
    // the old one; the advances above are still valid.
    if (!(g.command & rc::bitmap) || n <= 0) return;
    const int index = g.index;
    const int dropout_limit = g.truetype ? (font_.engine()->scan_control() & 0xFF) : 255;
    // Dropout is turned off only for untransformed glyphs larger than the limit. A transformed
    // glyph keeps it at any size.
    bool x_dropout = !(is_identity && x_pixels_per_em > dropout_limit);
    bool y_dropout = x_dropout;
    // The cached bits describe black-and-white renders with the identity matrix; grey levels and
    // transformed outlines neither read nor write them.
    const bool cacheable = g.grey_level == 0 && is_identity && index < dropout_glyph_limit &&
                           static_cast<std::size_t>(index / 8) < dropout_x_.size();
    if (cacheable) {
        if (dropout_pass_skipped(index, false)) x_dropout = false;
        if (dropout_pass_skipped(index, true)) y_dropout = false;
    }
    SCAN_OUTLINE so;
    so.contour_count = o.contour_count;
    // These are borrowed pointers into the outline, which must stay alive and unresized while the
    // converter works.
    so.start_points = o.start_points.data();
    so.end_points = o.end_points.data();
    so.x = o.x.data();
    so.y = o.y.data();
    so.on_curve = o.on_curve.data();
    so.point_count = n;
    so.curve_order = o.curve_order;
    SCAN_CONVERTER converter(handler_, so, g.grey_level, x_dropout, y_dropout, flatness);
    converter.scan_fill((g.command & rc::bounds_only) != 0);
    bitmap_width = converter.width();
    bitmap_height = converter.height();
    bitmap_row_length = converter.row_length();
    // The block outlives the converter and now belongs to the scaler, to be given back by
    // release_bitmap.
    bitmap = converter.bitmap();
    // Clearing the low six bits rounds down to a whole pixel, for negative values too: -10 becomes
    // -64.
    bitmap_top = converter.top_edge() & ~63;
    bitmap_left = converter.left_edge() & ~63;
    vertical_top = bitmap_top - o.y[n + 2];
    vertical_left = bitmap_left - o.x[n + 2];
    if (cacheable) {
        // A bit is written only if the pass was on in this render; a pass that was off proves
        // nothing about the glyph.
        if (x_dropout && !converter.x_dropout_added()) dropout_x_[index / 8] |= static_cast<std::uint8_t>(1 << (index & 7));
        if (y_dropout && !converter.y_dropout_added()) dropout_y_[index / 8] |= static_cast<std::uint8_t>(1 << (index & 7));
    }
}

// Does the work for the whole glyph at depth 0 and for components at greater depths. Releasing the
// old bitmap, refilling the budget, placing and drawing happen at depth 0 only; the size, hinter
// and engine are shared by all levels.
std::unique_ptr<GLYPH_OUTLINE> GLYPH_SCALER::render_worker(std::uint16_t code, std::int8_t pen_dx, std::int8_t pen_dy,
                                                           int grey_level, std::uint16_t command, int depth,
                                                           const SCALER_MATRIX& m, bool is_identity)
{
    namespace rc = render_command;
    // The whole glyph is depth 0, so eight levels of components pass and the ninth raises the
    // error, which stops a composite that contains itself.
    if (depth > largest_component_depth) raise_font_error(&handler_, font_error::damaged_font);
    GLYPH_CONTEXT g;
    g.grey_level = grey_level;
    g.command = hinting_command(command, g.truetype);
    const bool wants_automatic = !g.truetype && (g.command & (rc::auto_hint | rc::vertical_only));
    // Made on first need and kept for later glyphs until purge drops it.
    if (wants_automatic && !hinter_) hinter_ = std::make_unique<AUTO_HINTER>(font_, fragment_type_);
    g.automatic = wants_automatic && hinter_;
    if (depth == 0) {
        release_bitmap();
        component_budget_ = largest_component_renders;
    }

    if (g.command & rc::glyph_index) {
        g.index = code;
        g.figure = font_.font_is_digit_glyph(g.index);
    } else {
        g.index = font_.font_char_to_glyph(code);
        g.figure = code >= '0' && code <= '9';
    }
    if (depth == 0) glyph_index_ = g.index;
    std::unique_ptr<GLYPH_OUTLINE> o = font_.font_read_glyph(g.index, g.advance_width, g.advance_height);
    if (!o) raise_font_error(&handler_, font_error::no_glyph);

    if (g.truetype && depth == 0) font_.engine()->tt_set_size(x_pixels_per_em, y_pixels_per_em);
    if (g.automatic && (hint_x_pixels_per_em_ != x_pixels_per_em || hint_y_pixels_per_em_ != y_pixels_per_em)) {
        hinter_->set_size(x_pixels_per_em, y_pixels_per_em);
        hint_x_pixels_per_em_ = x_pixels_per_em;
        hint_y_pixels_per_em_ = y_pixels_per_em;
    }

    if (o->composite) o = render_composite(*o, g, depth);
    else fit_simple(*o, g, pen_dx, pen_dy);

    // Placing comes before the matrix, so the advance is rounded along the untransformed baseline,
    // and before make_bitmap, which needs the final points.
    if (depth == 0) place_glyph(*o, g, m, is_identity);
    if (!is_identity) {
        const int total = o->point_count + phantom_point_count;
        for (int i = 0; i < total; ++i) {
            const SCALER_VECTOR v = through(m, false, o->x[i], o->y[i]);
            o->x[i] = v.x;
            o->y[i] = v.y;
        }
    }
    if (depth == 0) make_bitmap(*o, g, is_identity);
    return o;
}

void GLYPH_SCALER::render_glyph(std::uint16_t code, std::int8_t x_pen_delta, std::int8_t y_pen_delta, int grey_level,
                                std::uint16_t command)
{
    if (handler_.state() != MEMORY_HANDLER::state_ready) raise_font_error(&handler_, font_error::handler_failed);
    if (grey_level >= 6 || grey_level < 0) raise_font_error(&handler_, font_error::bad_grey_level);
    // Dropped before the work starts, so a failed render does not leave the previous glyph's
    // outline behind.
    outline_.reset();
    auto o = render_worker(code, x_pen_delta, y_pen_delta, grey_level, command, 0, matrix, identity);
    rendered = true;
    if ((command & render_command::centre_and_filter) && bitmap && grey_level != 0) {
        std::vector<std::uint8_t> filtered = filter_bitmap_horizontal(bitmap, bitmap_width, bitmap_height, bitmap_row_length);
        // The filtered pixels are in a separate vector by now, so the old block can go first. This
        // call also clears filtered_, which is why the flag is set after the new allocation.
        release_bitmap();
        bitmap = static_cast<std::uint8_t*>(handler_.alloc(filtered.size()));
        filtered_ = true;
        std::memcpy(bitmap, filtered.data(), filtered.size());
        // The filtered bitmap is four columns wider and its rows have no padding. Moving the left
        // edge by 128, two pixels in 26.6, puts two of the new columns on each side.
        bitmap_width += 4;
        bitmap_row_length = bitmap_width;
        bitmap_left -= 128;
        vertical_left -= 128;
    }
    if (command & render_command::keep_outline) outline_ = std::move(o);
}

// Levels add up: any level drops the outline, 1 also the bitmap, 2 also the hinter, and 100 also
// the handler's reusable memory when its bitmap block exceeds 256. The bitmap is returned before
// that memory is released.
void GLYPH_SCALER::purge(int level)
{
    outline_.reset();
    if (level >= 1) release_bitmap();
    if (level >= 100 && handler_.reusable_size(bitmap_reusable_block) > 256) handler_.release_reusable();
    if (level >= 2) {
        hinter_.reset();
        // The remembered size has to go with the hinter; otherwise a new hinter could match it and
        // never be given a size.
        hint_x_pixels_per_em_ = hint_y_pixels_per_em_ = -1;
    }
}

std::unique_ptr<GLYPH_SCALER> scaler_create(MEMORY_HANDLER* handler, FONT_OBJECT& font, int& error)
{
    // Checked ahead of the guarded call because the scaler holds a reference to the handler and
    // cannot be built without one.
    if (!handler) {
        error = font_error::no_handler_for_scaler;
        return nullptr;
    }
    return guarded_entry(handler, error, std::unique_ptr<GLYPH_SCALER>(),
                         [&] { return std::make_unique<GLYPH_SCALER>(*handler, font); });
}

void scaler_set_transform(GLYPH_SCALER& scaler, bool prepare_now, std::int32_t x_resolution, std::int32_t y_resolution,
                          const SCALER_MATRIX* matrix, bool, int& error)
{
    // The zeros are mere placeholders for a result; the outcome reaches the caller through error.
    guarded_entry(&scaler.handler(), error, 0, [&] {
        scaler.set_transform(prepare_now, x_resolution, y_resolution, matrix);
        return 0;
    });
}

void scaler_render_glyph(GLYPH_SCALER& scaler, std::uint16_t code, std::int8_t x_pen_delta, std::int8_t y_pen_delta,
                         int grey_level, std::uint16_t command, int& error)
{
    guarded_entry(&scaler.handler(), error, 0, [&] {
        scaler.render_glyph(code, x_pen_delta, y_pen_delta, grey_level, command);
        return 0;
    });
}

void scaler_purge(GLYPH_SCALER& scaler, int level, int& error)
{
    guarded_entry(&scaler.handler(), error, 0, [&] {
        scaler.purge(level);
        return 0;
    });
}

void scaler_delete(std::unique_ptr<GLYPH_SCALER> scaler, int& error)
{
    error = 0;
    // Deleting nothing is a success: error is already 0.
    if (!scaler) return;
    if (scaler->head_magic != GLYPH_SCALER::head_magic_value || scaler->tail_magic != GLYPH_SCALER::tail_magic_value) {
        scaler->handler().mark_failed();
        error = font_error::bad_scaler;
        return;
    }
    // Level 2 returns the outline, bitmap and hinter but stays below the level that touches
    // reusable memory, so that is released separately, after the bitmap is back.
    scaler->purge(2);
    scaler->handler().release_reusable();
}
