/*
 * Decodes glyph outlines from TrueType and compressed glyph data, and combines, scales and
 * emboldens them. Both readers fill a GLYPH_OUTLINE with contour ranges, absolute unscaled
 * coordinates and on-curve flags, or with a component list for a composite. They then place the
 * phantom points, which sit directly behind the real points in the same arrays and carry the
 * metrics. add_component later merges component outlines into one, working on the scaled
 * coordinates. Emboldening instead changes the unscaled coordinates, so it has to run before
 * scale_coordinates for the scaled ones to show it.
 */
#include "base/fonts/glyph_outline.h"

#include <algorithm>
#include <cstdlib>

#include "base/fonts/input_stream.h"
#include "base/fonts/memory_handler.h"

// Sizes the per-point arrays for n real points plus the phantom points, and clears them: assign
// overwrites old values too, so nothing survives a second call. Contour ranges are left alone and
// remain the caller's job.
void GLYPH_OUTLINE::resize_points(int n)
{
    point_count = n;
    const std::size_t total = static_cast<std::size_t>(n) + phantom_point_count;
    unscaled_x.assign(total, 0);
    unscaled_y.assign(total, 0);
    on_curve.assign(total, 1);
    x.assign(total, 0);
    y.assign(total, 0);
}

// Places the phantom points at indices n to n + 3: horizontal origin, advance end, top and bottom.
// It reads x_min, y_max and point_count, so those must be set and resize_points called first. With
// x_min 100, bearing 80 and advance 600, the origin is 20 and the advance end 620. With y_max 700,
// top bearing 50 and height 1000, the vertical pair is 750 and -250.
void GLYPH_OUTLINE::set_phantom_points(int left_side_bearing, int advance_width, int top_side_bearing,
                                       int advance_height)
{
    const int n = point_count;
    const std::int32_t origin_x = x_min - left_side_bearing;
    unscaled_x[n] = origin_x;
    unscaled_y[n] = 0;
    unscaled_x[n + 1] = origin_x + advance_width;
    unscaled_y[n + 1] = 0;
    // The vertical pair sits midway between the horizontal pair: 320 for 20 and 620.
    unscaled_x[n + 2] = (unscaled_x[n] + unscaled_x[n + 1]) / 2;
    unscaled_y[n + 2] = y_max + top_side_bearing;
    unscaled_x[n + 3] = unscaled_x[n + 2];
    unscaled_y[n + 3] = unscaled_y[n + 2] - advance_height;
}

std::unique_ptr<GLYPH_OUTLINE> make_empty_glyph(int advance_width, int top_side_bearing, int advance_height)
{
    auto outline = std::make_unique<GLYPH_OUTLINE>();
    // With no real points the phantom points start at index 0, so the indices below address them
    // directly. The origin stays at 0,0 from the clearing.
    outline->resize_points(0);
    outline->unscaled_x[1] = advance_width;
    outline->unscaled_y[2] = top_side_bearing;
    outline->unscaled_y[3] = top_side_bearing - advance_height;
    return outline;
}

namespace {

// Reads component records until one lacks the more flag, so at least one is always read. Only the
// records are stored here; placing the components is left to add_component.
void read_components(INPUT_STREAM& s, GLYPH_OUTLINE& outline, bool compressed)
{
    outline.composite = true;
    bool has_instructions = false;
    std::uint16_t flags = 0;
    do {
        // Bounds the list, since damaged data could keep the more flag set for a very long run.
        if (outline.components.size() >= 0x4000) raise_font_error(s.handler(), font_error::damaged_font);
        GLYPH_COMPONENT c;
        flags = s.read_uint16();
        c.flags = flags;
        c.glyph_index = s.read_uint16();
        if (flags & component_flag::words) {
            c.argument_1 = s.read_int16();
            c.argument_2 = s.read_int16();
        } else if (flags & component_flag::xy_values) {
            // Byte arguments are signed when they are offsets, but unsigned in the branch below,
            // where they are point numbers: byte 0xFE is -2 here and 254 there.
            c.argument_1 = s.read_int8();
            c.argument_2 = s.read_int8();
        } else {
            c.argument_1 = s.read_uint8();
            c.argument_2 = s.read_uint8();
        }
        if (flags & component_flag::one_scale) {
            // A single scale serves both axes, so it goes to both diagonal entries of the 2 by 2
            // matrix; the other two keep their initial values.
            c.scale[0] = c.scale[3] = s.read_int16();
        } else if (flags & component_flag::xy_scale) {
            c.scale[0] = s.read_int16();
            c.scale[3] = s.read_int16();
        } else if (flags & component_flag::two_by_two) {
            for (auto& v : c.scale) v = s.read_int16();
        }
        // Gathered over all the records, because the instruction block comes once, after the last
        // of them.
        has_instructions |= (flags & component_flag::instructions) != 0;
        outline.components.push_back(c);
    } while (flags & component_flag::more);
    // Compressed composites carry no instruction block at this place, so reading a length there
    // would consume bytes that belong to something else.
    if (has_instructions && !compressed) {
        const std::uint16_t length = s.read_uint16();
        outline.instructions.resize(length);
        s.read_bytes(outline.instructions.data(), length);
    }
}

// Returns the change from the previous coordinate. With short_bit set, one unsigned byte holds the
// size and same_bit the sign: byte 5 gives 5 with same_bit and -5 without. Without short_bit,
// same_bit means no change and no bytes are read; otherwise a signed 16-bit change follows.
std::int32_t read_coordinate(INPUT_STREAM& s, std::uint8_t flag, std::uint8_t short_bit, std::uint8_t same_bit)
{
    if (flag & short_bit) {
        const std::int32_t v = s.read_uint8();
        return (flag & same_bit) ? v : -v;
    }
    return (flag & same_bit) ? 0 : s.read_int16();
}

}  // namespace

// Reads one glyph in TrueType form: header, then components or a simple outline. For a simple
// glyph the stream holds contour ends, instructions, all flags, all x changes and then all y
// changes, so the reads must keep this order.
std::unique_ptr<GLYPH_OUTLINE> read_truetype_glyph(INPUT_STREAM& s, int left_side_bearing, int advance_width,
                                                   int top_side_bearing, int advance_height)
{
    auto outline = std::make_unique<GLYPH_OUTLINE>();
    auto& o = *outline;
    const std::int16_t contours = s.read_int16();
    o.x_min = s.read_int16();
    o.y_min = s.read_int16();
    o.x_max = s.read_int16();
    o.y_max = s.read_int16();
    if (contours < 0) {
        o.resize_points(0);
        read_components(s, o, false);
    } else {
        o.contour_count = contours;
        o.start_points.resize(contours);
        o.end_points.resize(contours);
        // Starting at -1 makes the first contour begin at point 0 and leaves n at 0 when there are
        // no contours.
        int previous_end = -1;
        for (int c = 0; c < contours; ++c) {
            const int end = s.read_uint16();
            // Ends must rise strictly, so each contour has at least one point, and the last end
            // gives the point count. Ends 3 and 6 give the ranges 0 to 3 and 4 to 6, with n = 7.
            if (end <= previous_end || end >= largest_point_count) raise_font_error(s.handler(), font_error::damaged_font);
            o.start_points[c] = static_cast<std::int16_t>(previous_end + 1);
            o.end_points[c] = static_cast<std::int16_t>(end);
            previous_end = end;
        }
        const int n = previous_end + 1;
        const std::uint16_t instruction_length = s.read_uint16();
        o.instructions.resize(instruction_length);
        s.read_bytes(o.instructions.data(), instruction_length);
        o.resize_points(n);
        std::vector<std::uint8_t> flags(n);
        for (int i = 0; i < n;) {
            const std::uint8_t flag = s.read_uint8();
            // Bit 0x08 says that a byte follows with the number of further points sharing this
            // flag. A count of 2 fills three entries in all.
            int repeat = (flag & 0x08) ? s.read_uint8() : 0;
            flags[i++] = flag;
            for (; repeat > 0 && i < n; --repeat) flags[i++] = flag;
            // Copies left over after the last point mean the run overshoots the glyph, which is
            // treated as damage.
            if (repeat > 0) raise_font_error(s.handler(), font_error::damaged_font);
        }
        std::int32_t x = 0;
        for (int i = 0; i < n; ++i) {
            // The running sum is cut back to 16 bits at each step, so an overflowing change wraps
            // instead of growing past the coordinate range.
            x = static_cast<std::int16_t>(x + read_coordinate(s, flags[i], 0x02, 0x10));
            o.unscaled_x[i] = x;
            o.on_curve[i] = flags[i] & 0x01;
        }
        std::int32_t y = 0;
        for (int i = 0; i < n; ++i) {
            y = static_cast<std::int16_t>(y + read_coordinate(s, flags[i], 0x04, 0x20));
            o.unscaled_y[i] = y;
        }
    }
    o.set_phantom_points(left_side_bearing, advance_width, top_side_bearing, advance_height);
    return outline;
}

// Reads one point in 2, 3, 4 or 6 bytes. The top two bits of the first word pick a quarter turn q;
// the low 14 bits v pick the length and hold the start of a pair a, b that is not negative.
// Turning the pair by q gives the signed change, with the on-curve state in the lowest bit of the
// doubled x.
POINT_CODE read_point_code(INPUT_STREAM& s)
{
    const std::uint16_t w = s.read_uint16();
    const int q = w >> 14;
    const std::int32_t v = w & 0x3FFF;
    POINT_CODE p;
    // Zero in the low bits with q 0 or 1 is the escape for full 16-bit changes, where q holds the
    // on-curve state. With q 2 or 3 a zero is an ordinary code.
    if (v == 0 && q < 2) {
        p.dx = s.read_int16();
        p.dy = s.read_int16();
        p.on_curve = q == 0;
        return p;
    }
    std::int32_t a = 0, b = 0;
    if (v < 2200) {
        a = v;
    } else if (v < 12604) {
        // Both values start at 1 here, as b = 0 has the range above. The range spans 102 * 102 =
        // 10404 codes, from 2200 up to 12604. For v = 2714 the rest is 514, giving a = 6 and b =
        // 5.
        a = (v - 2200) / 102 + 1;
        b = (v - 2200) % 102 + 1;
    } else if (v < 14652) {
        // The 2048 codes of this range supply the high bits and one more byte the low 8, for
        // values below 2048 * 256.
        const std::int32_t t = ((v - 12604) << 8) | s.read_uint8();
        a = t / 724 + 1;
        b = t % 724 + 1;
    } else {
        const std::int32_t b2 = s.read_uint8();
        const std::int32_t b3 = s.read_uint8();
        const std::int32_t t = ((v - 14652) << 16) | (b2 << 8) | b3;
        a = t / 10650;
        b = t % 10650;
    }
    std::int32_t x2 = 0;
    switch (q) {
    case 0: x2 = a; p.dy = b; break;
    case 1: x2 = -b; p.dy = a; break;
    case 2: x2 = -a; p.dy = -b; break;
    default: x2 = b; p.dy = -a; break;
    }
    // x2 is twice dx, plus 1 for an off-curve point. The shift rounds down, so this holds for
    // negative values too: -3 gives dx = -2, off the curve.
    p.dx = x2 >> 1;
    p.on_curve = (x2 & 1) == 0;
    return p;
}

// Appends the shortest code that read_point_code turns back into the same point. It starts from
// the 6-byte escape, which fits any change, then tries the four turns; on equal length the lowest
// q wins. For dx 3, dy 5 on the curve, x2 is 6 and q 0 gives v = 2200 + 5 * 102 + 4 = 2714,
// written as 0A 9A.
void write_point_code(std::vector<std::uint8_t>& out, std::int16_t dx, std::int16_t dy, bool on_curve)
{
    const std::int32_t x2 = 2 * dx + (on_curve ? 0 : 1);
    std::uint8_t best[6];
    int best_length = 6;
    best[0] = on_curve ? 0x00 : 0x40;
    best[1] = 0;
    best[2] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(dx) >> 8);
    best[3] = static_cast<std::uint8_t>(dx);
    best[4] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(dy) >> 8);
    best[5] = static_cast<std::uint8_t>(dy);
    for (int q = 0; q < 4; ++q) {
        std::int32_t a = 0, b = 0;
        // Each case undoes the turn of the same number in read_point_code, so the two switches
        // must change together.
        switch (q) {
        case 0: a = x2; b = dy; break;
        case 1: a = dy; b = -x2; break;
        case 2: a = -x2; b = -dy; break;
        default: a = -dy; b = x2; break;
        }
        // The codes hold no signs, so a turn that leaves either value negative cannot be used.
        if (a < 0 || b < 0) continue;
        std::uint8_t code[4];
        int length = 0;
        std::int32_t v = 0;
        // A zero pair under q 0 or 1 would read back as the escape, so it is refused there. A
        // point that does not move and is on the curve therefore comes out under q 2, as 80 00.
        if (b == 0 && a < 2200 && (a != 0 || q >= 2)) {
            v = a;
            length = 2;
        } else if (a >= 1 && a <= 102 && b >= 1 && b <= 102) {
            v = 2200 + (a - 1) * 102 + (b - 1);
            length = 2;
        } else if (a >= 1 && b >= 1 && b <= 724 && (a - 1) * 724 + (b - 1) < (2048 << 8)) {
            const std::int32_t t = (a - 1) * 724 + (b - 1);
            v = 12604 + (t >> 8);
            code[2] = static_cast<std::uint8_t>(t);
            length = 3;
        } else if (b < 10650 && static_cast<std::int64_t>(a) * 10650 + b < (1732LL << 16)) {
            // The test above keeps t >> 16 below 1732, so v stays within 14 bits and does not
            // spill into q.
            const std::int32_t t = a * 10650 + b;
            v = 14652 + (t >> 16);
            code[2] = static_cast<std::uint8_t>(t >> 8);
            code[3] = static_cast<std::uint8_t>(t);
            length = 4;
        } else {
            continue;
        }
        if (length >= best_length) continue;
        const std::uint16_t w = static_cast<std::uint16_t>(q << 14 | v);
        code[0] = static_cast<std::uint8_t>(w >> 8);
        code[1] = static_cast<std::uint8_t>(w);
        std::copy(code, code + length, best);
        best_length = length;
    }
    out.insert(out.end(), best, best + best_length);
}

// Reads one glyph in the compressed form, where each point's x, y and on-curve state come together
// in one code. A simple glyph has no bounding box or instructions in this stream.
std::unique_ptr<GLYPH_OUTLINE> read_compressed_glyph(INPUT_STREAM& s, int left_side_bearing, int advance_width,
                                                     int top_side_bearing, int advance_height)
{
    auto outline = std::make_unique<GLYPH_OUTLINE>();
    auto& o = *outline;
    const std::int16_t contours = s.read_int16();
    if (contours < 0) {
        o.resize_points(0);
        read_components(s, o, true);
    } else {
        o.contour_count = contours;
        o.start_points.resize(contours);
        o.end_points.resize(contours);
        std::int32_t start = 0;
        for (int c = 0; c < contours; ++c) {
            const std::uint32_t size = s.read_varint();
            // The stored size is the contour's point count less one. Testing it alone first keeps
            // the sum that follows from overflowing. Sizes 3 and 2 give the ranges 0 to 3 and 4 to
            // 6.
            if (size >= static_cast<std::uint32_t>(largest_point_count) || start + static_cast<std::int32_t>(size) >= largest_point_count)
                raise_font_error(s.handler(), font_error::damaged_font);
            o.start_points[c] = static_cast<std::int16_t>(start);
            o.end_points[c] = static_cast<std::int16_t>(start + static_cast<std::int32_t>(size));
            start += static_cast<std::int32_t>(size) + 1;
        }
        const int n = start;
        // Each point takes at least two bytes.
        if (static_cast<std::uint32_t>(n) * 2 > s.remaining()) raise_font_error(s.handler(), font_error::damaged_font);
        // Comes after the length check, so a short stream cannot cause a large allocation.
        o.resize_points(n);
        std::int16_t x = 0, y = 0;
        for (int i = 0; i < n; ++i) {
            const POINT_CODE p = read_point_code(s);
            x = static_cast<std::int16_t>(x + p.dx);
            y = static_cast<std::int16_t>(y + p.dy);
            o.unscaled_x[i] = x;
            o.unscaled_y[i] = y;
            o.on_curve[i] = p.on_curve ? 1 : 0;
            // x_min and y_max are worked out from the points because set_phantom_points needs
            // them. The first point sets both, whatever they held before.
            if (i == 0 || x < o.x_min) o.x_min = x;
            if (i == 0 || y > o.y_max) o.y_max = y;
        }
    }
    o.set_phantom_points(left_side_bearing, advance_width, top_side_bearing, advance_height);
    return outline;
}

void scale_coordinates(const std::int32_t* unscaled, std::int32_t* scaled, int count, const AXIS_SCALING& scaling)
{
    for (int i = 0; i < count; ++i) scaled[i] = scale_value(scaling, unscaled[i]);
}

// Merges a component into the composite, creating it on the first call. Arguments are offsets in
// scaled units when xy_values is set, otherwise point numbers to be matched. Only scaled
// coordinates are shifted; unscaled ones are copied as they are. The component itself is not
// changed.
void add_component(std::unique_ptr<GLYPH_OUTLINE>& composite, GLYPH_OUTLINE& component, std::uint16_t flags,
                   std::int32_t argument_1, std::int32_t argument_2)
{
    // Rounds to a multiple of 64, one whole pixel in 26.6 units: 45 becomes 64 and 31 becomes 0.
    auto rounded = [&](std::int32_t v) { return (flags & component_flag::round_to_grid) ? ((v + 32) & ~63) : v; };
    const int m = component.point_count;
    if (!composite) {
        // The first component is copied whole, phantom points included, and its offset moves them
        // along with the outline. Point matching has nothing to match against yet, so no shift is
        // made without xy_values.
        composite = std::make_unique<GLYPH_OUTLINE>(component);
        composite->composite = true;
        composite->components.clear();
        if (flags & component_flag::xy_values) {
            const std::int32_t dx = rounded(argument_1), dy = rounded(argument_2);
            for (int i = 0; i < m + phantom_point_count; ++i) {
                composite->x[i] += dx;
                composite->y[i] += dy;
            }
        }
        return;
    }
    GLYPH_OUTLINE& c = *composite;
    const int n = c.point_count;
    if (n + m >= largest_point_count) raise_font_error(nullptr, font_error::damaged_font);
    std::int32_t dx = 0, dy = 0;
    if (flags & component_flag::xy_values) {
        dx = rounded(argument_1);
        dy = rounded(argument_2);
    } else {
        // argument_1 must name a real point already in the composite, while argument_2 may also
        // name a phantom point of the component.
        if (argument_1 < 0 || argument_1 >= n || argument_2 < 0 || argument_2 >= m + phantom_point_count)
            raise_font_error(nullptr, font_error::damaged_font);
        // The shift brings the component's point onto the composite's: 640 against 128 moves the
        // component by 512.
        dx = c.x[argument_1] - component.x[argument_2];
        dy = c.y[argument_1] - component.y[argument_2];
    }
    // The component's points go in place of the composite's phantom points, which move behind them (the
    // arrays grow in place, so a composite of many components costs in proportion to its points).
    const bool theirs = (flags & component_flag::use_my_metrics) != 0;
    // Saved before the arrays change, because the new points overwrite these slots. With n = 10
    // and m = 5 the phantom points move from 10 to 13 up to 15 to 18.
    std::int32_t phantom_x[phantom_point_count], phantom_y[phantom_point_count];
    std::int32_t phantom_unscaled_x[phantom_point_count], phantom_unscaled_y[phantom_point_count];
    for (int p = 0; p < phantom_point_count; ++p) {
        phantom_x[p] = theirs ? component.x[m + p] + dx : c.x[n + p];
        phantom_y[p] = theirs ? component.y[m + p] + dy : c.y[n + p];
        phantom_unscaled_x[p] = theirs ? component.unscaled_x[m + p] : c.unscaled_x[n + p];
        phantom_unscaled_y[p] = theirs ? component.unscaled_y[m + p] : c.unscaled_y[n + p];
    }
    const std::size_t total = static_cast<std::size_t>(n + m) + phantom_point_count;
    c.x.resize(total);
    c.y.resize(total);
    c.unscaled_x.resize(total);
    c.unscaled_y.resize(total);
    c.on_curve.resize(total);
    for (int i = 0; i < m; ++i) {
        c.x[n + i] = component.x[i] + dx;
        c.y[n + i] = component.y[i] + dy;
        c.unscaled_x[n + i] = component.unscaled_x[i];
        c.unscaled_y[n + i] = component.unscaled_y[i];
        c.on_curve[n + i] = component.on_curve[i];
    }
    for (int p = 0; p < phantom_point_count; ++p) {
        c.x[n + m + p] = phantom_x[p];
        c.y[n + m + p] = phantom_y[p];
        c.unscaled_x[n + m + p] = phantom_unscaled_x[p];
        c.unscaled_y[n + m + p] = phantom_unscaled_y[p];
        c.on_curve[n + m + p] = 1;
    }
    for (int k = 0; k < component.contour_count; ++k) {
        // Contour ranges count from the component's own first point, so they move up by the n
        // points already present.
        c.start_points.push_back(static_cast<std::int16_t>(component.start_points[k] + n));
        c.end_points.push_back(static_cast<std::int16_t>(component.end_points[k] + n));
    }
    c.contour_count += component.contour_count;
    c.point_count = n + m;
    c.curve_order = component.curve_order;
}

// Gives the distance by which each side moves, in font units: a twelfth of the em times factor -
// 1, in 16.16. For 2048 units and factor 1.5 the base is 170 and the result 85. Factor 1 gives 0
// and smaller factors a negative value, which thins the glyph.
std::int32_t emboldening_offset(int units_per_em, FIXED factor)
{
    const std::int32_t base = units_per_em / 12;
    return fixed_mul(base, factor) - base;
}

namespace {

int sign_of(std::int64_t v) { return (v > 0) - (v < 0); }

}  // namespace

// Shifts each edge sideways by c and moves each point to where its two shifted edges meet. Results
// gather in nx and ny while ox and oy still show the old outline, since neighbouring points need
// the old edges. Two clean-up passes per contour follow, and the copy back comes last.
void embolden_outline(GLYPH_OUTLINE& o, int units_per_em, FIXED factor)
{
    const std::int32_t c = emboldening_offset(units_per_em, factor);
    if (c == 0 || o.contour_count <= 0) return;
    const std::int32_t d = std::abs(2 * c);
    std::vector<std::int32_t> nx(o.unscaled_x.begin(), o.unscaled_x.begin() + o.point_count);
    std::vector<std::int32_t> ny(o.unscaled_y.begin(), o.unscaled_y.begin() + o.point_count);
    const auto& ox = o.unscaled_x;
    const auto& oy = o.unscaled_y;
    // Rising edges go left and falling ones right, while level edges stay. With TrueType's filled
    // side to the right of the direction, this widens stems from both sides when c is positive.
    auto shift_of = [&](int from, int to) -> std::int32_t {
        if (oy[to] > oy[from]) return -c;
        if (oy[to] < oy[from]) return c;
        return 0;
    };
    for (int k = 0; k < o.contour_count; ++k) {
        const int first = o.start_points[k], last = o.end_points[k];
        if (last <= first) continue;
        for (int i = first; i <= last; ++i) {
            const int prev = i == first ? last : i - 1;
            const int next = i == last ? first : i + 1;
            const std::int32_t s_in = shift_of(prev, i);
            const std::int32_t s_out = shift_of(i, next);
            const std::int64_t d1x = ox[i] - ox[prev], d1y = oy[i] - oy[prev];
            const std::int64_t d2x = ox[next] - ox[i], d2y = oy[next] - oy[i];
            const std::int64_t cross = d1x * d2y - d1y * d2x;
            std::int64_t mx = 0, my = 0;
            if (s_in == s_out) {
                mx = s_in;
            } else if (cross == 0) {
                // Edges on one line have no single crossing, so the mean of their shifts is used.
                // At a tip that goes up and straight back down, the two cancel to 0.
                mx = (s_in + s_out) / 2;
            } else {
                // Solves for the crossing as a fraction t along the incoming edge. With c = 50, an
                // edge of (-100, 0) followed by (0, 100) has shifts 0 and -50 and cross -10000, so
                // t is 0.5 and the point moves by (-50, 0). The clamps keep both operands within
                // 32 bits.
                const FIXED t = fixed_div(static_cast<std::int32_t>(std::clamp<std::int64_t>((s_out - s_in) * d2y, -0x7FFFFFFF, 0x7FFFFFFF)),
                                          static_cast<std::int32_t>(std::clamp<std::int64_t>(cross, -0x7FFFFFFF, 0x7FFFFFFF)));
                mx = s_in + ((static_cast<std::int64_t>(t) * d1x) >> 16);
                my = (static_cast<std::int64_t>(t) * d1y) >> 16;
            }
            const std::int64_t ax = mx < 0 ? -mx : mx, ay = my < 0 ? -my : my;
            // Estimates the length without a square root. Near-parallel edges can meet far away,
            // so a move longer than d is scaled back along its direction to avoid spikes.
            const std::int64_t distance = std::max(ax, ay) + std::min(ax, ay) / 2;
            if (distance > d) {
                mx = mx * d / distance;
                my = my * d / distance;
            }
            nx[i] = static_cast<std::int32_t>(ox[i] + mx);
            ny[i] = static_cast<std::int32_t>(oy[i] + my);
        }
        for (int i = first; i <= last; ++i) {
            const int prev = i == first ? last : i - 1;
            // If an edge now runs the opposite way along an axis, the point takes its
            // predecessor's coordinate there. Old x values 100 and 110 that become 150 and 130 end
            // as 150 and 150.
            if (sign_of(static_cast<std::int64_t>(nx[i]) - nx[prev]) * sign_of(static_cast<std::int64_t>(ox[i]) - ox[prev]) < 0) nx[i] = nx[prev];
            if (sign_of(static_cast<std::int64_t>(ny[i]) - ny[prev]) * sign_of(static_cast<std::int64_t>(oy[i]) - oy[prev]) < 0) ny[i] = ny[prev];
        }
        // Points that shared one x keep sharing one: the mean of their new x values.
        const int count = last - first + 1;
        int begin = 0;  // a run must not wrap from the end into the start twice
        while (begin < count && ox[first + begin] == ox[first + (begin + count - 1) % count]) ++begin;
        // The whole contour shares one x, so there is no run boundary to start from and it is left
        // as it is.
        if (begin == count) continue;
        for (int r = 0; r < count;) {
            // Runs are followed around the contour's end. For x values 0, 0, 100, 100, 0 begin is
            // 2, and the runs are points 2 and 3, then 4, 0 and 1.
            const int run_start = (begin + r) % count;
            int length = 1;
            while (r + length < count && ox[first + (begin + r + length) % count] == ox[first + run_start]) ++length;
            if (length > 1) {
                std::int64_t sum = 0;
                for (int j = 0; j < length; ++j) sum += nx[first + (run_start + j) % count];
                const std::int32_t mean = static_cast<std::int32_t>(sum / length);
                for (int j = 0; j < length; ++j) nx[first + (run_start + j) % count] = mean;
            }
            r += length;
        }
    }
    // Stops at the real points, so the phantom points keep their old metrics; widths are adjusted
    // separately by embolden_advances.
    for (int i = 0; i < o.point_count; ++i) {
        o.unscaled_x[i] = nx[i];
        o.unscaled_y[i] = ny[i];
    }
}

void embolden_advances(std::vector<std::uint16_t>& advances, int units_per_em, FIXED factor)
{
    const std::int32_t c = emboldening_offset(units_per_em, factor);
    // Both sides move by c, so the width changes by 2 * c: 1000 becomes 1170 for c = 85. The clamp
    // keeps thinning from wrapping below 0 and widening from passing 16 bits.
    for (auto& a : advances) a = static_cast<std::uint16_t>(std::clamp<std::int32_t>(a + 2 * c, 0, 0xFFFF));
}

// Pairs the outline and width changes, which must work from the same factor for the glyphs to fit
// their advances.
FONT_HOOKS emboldening_hooks(FIXED factor)
{
    FONT_HOOKS hooks;
    hooks.outline_hook = embolden_outline;
    hooks.metrics_hook = embolden_advances;
    hooks.parameters[0] = factor;
    return hooks;
}
