// A glyph on its way through the scaler: contours of points in font units, their 26.6 positions, on-curve
// flags, and four phantom points after the n real ones (origin, advance, top, bottom) carrying the metrics.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/fonts/fixed_point.h"

class INPUT_STREAM;
class MEMORY_HANDLER;

constexpr int phantom_point_count = 4;
// Points of one glyph (without phantom points) beyond which a glyph counts as damaged.
constexpr int largest_point_count = 32000;

// One component of a composite glyph, as read.
struct GLYPH_COMPONENT {
    std::uint16_t flags = 0;
    std::uint16_t glyph_index = 0;
    std::int32_t argument_1 = 0;
    std::int32_t argument_2 = 0;
    // 2.14 values: xx, yx (first column), xy, yy; identity when the flags carry no scale.
    std::int16_t scale[4] = {0x4000, 0, 0, 0x4000};
};

namespace component_flag {
constexpr std::uint16_t words = 0x0001;
constexpr std::uint16_t xy_values = 0x0002;
constexpr std::uint16_t round_to_grid = 0x0004;
constexpr std::uint16_t one_scale = 0x0008;
constexpr std::uint16_t more = 0x0020;
constexpr std::uint16_t xy_scale = 0x0040;
constexpr std::uint16_t two_by_two = 0x0080;
constexpr std::uint16_t instructions = 0x0100;
constexpr std::uint16_t use_my_metrics = 0x0200;
}  // namespace component_flag

struct GLYPH_OUTLINE {
    std::uint8_t curve_order = 2;  // quadratic
    int contour_count = 0;
    int point_count = 0;  // without phantom points
    std::vector<std::int16_t> start_points, end_points;
    // n + 4 entries each.
    std::vector<std::int32_t> unscaled_x, unscaled_y;
    std::vector<std::uint8_t> on_curve;
    std::vector<std::int32_t> x, y;  // 26.6
    bool composite = false;
    std::vector<GLYPH_COMPONENT> components;
    std::vector<std::uint8_t> instructions;
    std::int16_t x_min = 0, y_min = 0, x_max = 0, y_max = 0;
    int glyph_index = -1;

    void resize_points(int n);  // n real points plus the phantom points
    // Sets the phantom points from the glyph's box and metrics (font units).
    void set_phantom_points(int left_side_bearing, int advance_width, int top_side_bearing, int advance_height);
};

// The hooks a font object runs on what it reads (the emboldening of a bold face uses them).
struct FONT_HOOKS {
    void (*outline_hook)(GLYPH_OUTLINE& outline, int units_per_em, FIXED factor) = nullptr;
    void (*metrics_hook)(std::vector<std::uint16_t>& advances, int units_per_em, FIXED factor) = nullptr;
    FIXED parameters[4] = {};  // the first is the factor
};
FONT_HOOKS emboldening_hooks(FIXED factor);

std::unique_ptr<GLYPH_OUTLINE> make_empty_glyph(int advance_width, int top_side_bearing, int advance_height);
// A glyph in the TrueType 'glyf' form.
std::unique_ptr<GLYPH_OUTLINE> read_truetype_glyph(INPUT_STREAM& stream, int left_side_bearing, int advance_width,
                                                   int top_side_bearing, int advance_height);
// A glyph in the compressed form of the game's own faces.
std::unique_ptr<GLYPH_OUTLINE> read_compressed_glyph(INPUT_STREAM& stream, int left_side_bearing, int advance_width,
                                                     int top_side_bearing, int advance_height);

struct POINT_CODE {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    bool on_curve = true;
};
// One point code of the compressed form.
POINT_CODE read_point_code(INPUT_STREAM& stream);
// The shortest point code for a move; appends 2 to 6 bytes.
void write_point_code(std::vector<std::uint8_t>& out, std::int16_t dx, std::int16_t dy, bool on_curve);

// Merges a scaled component into the composite (null: the component becomes the composite). Offsets are
// 26.6; without xy_values the arguments are point numbers (composite point, component point).
void add_component(std::unique_ptr<GLYPH_OUTLINE>& composite, GLYPH_OUTLINE& component, std::uint16_t flags,
                   std::int32_t argument_1, std::int32_t argument_2);

void scale_coordinates(const std::int32_t* unscaled, std::int32_t* scaled, int count, const AXIS_SCALING& scaling);

void embolden_outline(GLYPH_OUTLINE& outline, int units_per_em, FIXED factor);
void embolden_advances(std::vector<std::uint16_t>& advances, int units_per_em, FIXED factor);
// The emboldening offset c in font units.
std::int32_t emboldening_offset(int units_per_em, FIXED factor);
