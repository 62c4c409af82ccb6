/*
 * Records where a glyph's edges cross the centre lines of pixel rows and columns, then fills
 * between the crossings. The constructor does the geometry: contours become curves and lines,
 * curves become short lines, and lines become crossings, sorted into rows_ and columns_. scan_fill
 * must follow; it takes the bounds from those lists, allocates the bitmap and passes it to the
 * grey or the one-bit filler, which both walk the lists as winding spans. Outline y grows upwards
 * while bitmap rows are stored from the top. The function at the end smooths a finished grey
 * bitmap and shares no state with the class.
 */
#include "base/fonts/scan_converter.h"

#include <algorithm>
#include <cstring>

#include "base/fonts/memory_handler.h"

namespace {

// Bitmaps beyond these are refused as damaged (no glyph of a sane font at the game's sizes comes near).
constexpr int largest_side = 4096;
// Applies to each list on its own and is checked before a segment's crossings are stored.
constexpr std::size_t largest_crossing_count = 1u << 21;
// Coordinates (26.6) beyond a million pixels are damage, and keep every sum below overflow.
constexpr std::int32_t largest_coordinate = 1 << 26;

// Plain division rounds towards zero, which would put negative coordinates on the wrong sampling
// line. Both helpers need a positive b: floor_div(-1, 64) is -1 and ceil_div(-1, 64) is 0.
std::int32_t floor_div(std::int64_t a, std::int64_t b) { return static_cast<std::int32_t>(a >= 0 ? a / b : -((-a + b - 1) / b)); }
std::int32_t ceil_div(std::int64_t a, std::int64_t b) { return static_cast<std::int32_t>(a >= 0 ? (a + b - 1) / b : -((-a) / b)); }
// Adds in 64 bits and rounds halves up, so 1 and 2 give 2.
std::int32_t midpoint(std::int32_t a, std::int32_t b) { return static_cast<std::int32_t>((static_cast<std::int64_t>(a) + b + 1) >> 1); }

}  // namespace

// Columns are sampled only when grey output or vertical dropout control will read them. The
// flatness is held between 4 and 16 units, a sixteenth to a quarter of a pixel.
SCAN_CONVERTER::SCAN_CONVERTER(MEMORY_HANDLER& handler, const SCAN_OUTLINE& o, int grey_level, bool x_dropout,
                               bool y_dropout, std::int32_t flatness)
    : handler_(handler),
      grey_level_(grey_level),
      x_dropout_(x_dropout),
      y_dropout_(y_dropout),
      column_pass_(y_dropout || grey_level != 0),
      flatness_(std::clamp(flatness, 4, 16))
{
    // Any other curve order leaves both lists empty, and scan_fill then returns without a bitmap.
    if (o.curve_order != 2) return;
    for (int c = 0; c < o.contour_count; ++c) {
        const int first = o.start_points[c], last = o.end_points[c];
        // The indexes must be checked before the loops below use them to read the point arrays.
        if (first < 0 || last < first || last >= o.point_count) raise_font_error(&handler_, font_error::damaged_font);
        for (int i = first; i <= last; ++i)
            if (o.x[i] < -largest_coordinate || o.x[i] > largest_coordinate || o.y[i] < -largest_coordinate ||
                o.y[i] > largest_coordinate)
                raise_font_error(&handler_, font_error::damaged_font);
        add_contour(o, first, last);
    }
    // for_each_span depends on this order: line by line, then by position. The direction is the
    // lowest bit of value, so at equal positions a crossing with direction 0 comes before one with
    // direction 1.
    auto order = [](const CROSSING& a, const CROSSING& b) { return a.line != b.line ? a.line < b.line : a.value < b.value; };
    std::stable_sort(rows_.begin(), rows_.end(), order);
    std::stable_sort(columns_.begin(), columns_.end(), order);
}

void SCAN_CONVERTER::add_contour(const SCAN_OUTLINE& o, int first, int last)
{
    const std::int32_t* x = o.x;
    const std::int32_t* y = o.y;
    std::int32_t sx, sy;
    int from, to;
    // The walk has to start on the curve. If neither the first nor the last point is on it, the
    // start is the point implied halfway between them, and both stay in the loop as control
    // points.
    if (o.on_curve[first]) {
        sx = x[first], sy = y[first], from = first + 1, to = last;
    } else if (o.on_curve[last]) {
        sx = x[last], sy = y[last], from = first, to = last - 1;
    } else {
        sx = midpoint(x[last], x[first]), sy = midpoint(y[last], y[first]), from = first, to = last;
    }
    std::int32_t cx = sx, cy = sy;
    bool control = false;
    std::int32_t kx = 0, ky = 0;
    for (int i = from; i <= to; ++i) {
        if (o.on_curve[i]) {
            if (control) scan_add_curve(cx, cy, kx, ky, x[i], y[i]);
            else scan_add_line(cx, cy, x[i], y[i]);
            cx = x[i], cy = y[i], control = false;
        } else if (control) {
            // Two control points in a row imply an on-curve point midway between them. The curve
            // ends there, and the second control point is kept for the next one.
            const std::int32_t mx = midpoint(kx, x[i]), my = midpoint(ky, y[i]);
            scan_add_curve(cx, cy, kx, ky, mx, my);
            cx = mx, cy = my, kx = x[i], ky = y[i];
        } else {
            kx = x[i], ky = y[i], control = true;
        }
    }
    // Closes the contour back to its start; without this edge the windings on the lines it crosses
    // would not return to zero.
    if (control) scan_add_curve(cx, cy, kx, ky, sx, sy);
    else scan_add_line(cx, cy, sx, sy);
}

void SCAN_CONVERTER::scan_add_curve(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                               std::int32_t y2)
{
    // A quarter of |a + c - 2b| is the distance between the curve's middle and the middle of its
    // chord.
    auto deviation = [](std::int64_t a, std::int64_t b, std::int64_t c) {
        std::int64_t d = (a + c - 2 * b) >> 2;
        return d < 0 ? -d : d;
    };
    std::int64_t dev = std::max(deviation(x0, x1, x2), deviation(y0, y1, y2));
    int depth = 0;
    // Each halving of the curve divides the deviation by four. With a flatness of 4, a deviation
    // of 100 goes to 25, 6 and 1, so the depth is 3 and the curve becomes 8 lines.
    while (dev > flatness_ && depth < 16) {
        dev >>= 2;
        ++depth;
    }
    struct PIECE {
        std::int32_t p[6];
        int depth;
    };
    // Each split replaces one piece by two that are one level shallower, so at depth 16 at most 17
    // pieces wait here.
    PIECE stack[17 + 1];
    int top = 0;
    stack[top++] = PIECE{{x0, y0, x1, y1, x2, y2}, depth};
    while (top > 0) {
        const PIECE piece = stack[--top];
        const std::int32_t* p = piece.p;
        if (piece.depth == 0) {
            scan_add_line(p[0], p[1], p[4], p[5]);
            continue;
        }
        std::int32_t m[2], a[2], b[2];
        for (int k = 0; k < 2; ++k) {
            m[k] = static_cast<std::int32_t>((static_cast<std::int64_t>(p[k]) + 2LL * p[2 + k] + p[4 + k] + 2) >> 2);
            a[k] = midpoint(p[k], p[2 + k]);
            b[k] = midpoint(p[2 + k], p[4 + k]);
        }
        // The second half goes in first, so the first half is taken out next and the lines follow
        // the curve's direction.
        stack[top++] = PIECE{{m[0], m[1], b[0], b[1], p[4], p[5]}, piece.depth - 1};
        stack[top++] = PIECE{{p[0], p[1], a[0], a[1], m[0], m[1]}, piece.depth - 1};
    }
}

void SCAN_CONVERTER::scan_add_line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    // The sampled coordinate of both ends becomes odd, so no end lies on a sampling line (64k + 32).
    add_crossings(rows_, x1, y1 | 1, x2, y2 | 1);
    // The axes trade places: x is now the sampled coordinate and y the position along the column.
    if (column_pass_) add_crossings(columns_, y1, x1 | 1, y2, x2 | 1);
}

// Crossings of the segment with the sampling lines b = 64k + 32; a is the position along the line.
void SCAN_CONVERTER::add_crossings(std::vector<CROSSING>& list, std::int32_t a1, std::int32_t b1, std::int32_t a2,
                                   std::int32_t b2)
{
    // A segment parallel to the sampling lines crosses none, and leaving here also keeps span
    // below from being zero.
    if (b1 == b2) return;
    // The direction must be taken before the swap, which puts the lower end first and would hide
    // it.
    const int direction = b2 > b1 ? 1 : 0;
    if (b1 > b2) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    const std::int32_t first = ceil_div(static_cast<std::int64_t>(b1) - 32, 64);
    const std::int32_t last = floor_div(static_cast<std::int64_t>(b2) - 32, 64);
    if (last < first) return;
    if (list.size() + static_cast<std::size_t>(last - first + 1) > largest_crossing_count)
        raise_font_error(&handler_, font_error::damaged_font);
    const std::int64_t span = static_cast<std::int64_t>(b2) - b1;
    const std::int64_t run = static_cast<std::int64_t>(a2) - a1;
    for (std::int32_t k = first; k <= last; ++k) {
        const std::int64_t centre = static_cast<std::int64_t>(k) * 64 + 32;
        const std::int64_t a = a1 + (centre - b1) * run / span;
        list.push_back(CROSSING{k, static_cast<std::int32_t>(2 * a + direction)});
    }
}

// Calls visit with the line, both positions and the list indexes of the first and last crossing of
// each span. A span runs until the winding is back to zero, so directions 1, 1, 0, 0 make one span
// from the first to the fourth crossing, and overlapping contours merge.
template <class VISIT>
void SCAN_CONVERTER::for_each_span(const std::vector<CROSSING>& list, VISIT&& visit)
{
    std::size_t i = 0;
    while (i < list.size()) {
        const std::size_t start = i;
        const std::int32_t line = list[i].line;
        int winding = (list[i].value & 1) ? 1 : -1;
        std::size_t end = i + 1;
        // A lone crossing has no partner to close a span, so it is skipped.
        if (end >= list.size() || list[end].line != line) {
            i = end;
            continue;
        }
        winding += (list[end].value & 1) ? 1 : -1;
        while (winding != 0 && end + 1 < list.size() && list[end + 1].line == line) {
            ++end;
            winding += (list[end].value & 1) ? 1 : -1;
        }
        visit(line, list[start].value >> 1, list[end].value >> 1, start, end);
        i = end + 1;
    }
}

void SCAN_CONVERTER::scan_fill(bool bounds_only)
{
    // With no crossings the sizes stay 0 and bitmap() stays null.
    if (rows_.empty() && columns_.empty()) return;
    bool have = false;
    auto widen = [&](std::int32_t x_low, std::int32_t x_high, std::int32_t y_low, std::int32_t y_high) {
        if (!have) {
            x_min_ = x_low, x_max_ = x_high, y_min_ = y_low, y_max_ = y_high;
            have = true;
            return;
        }
        x_min_ = std::min(x_min_, x_low), x_max_ = std::max(x_max_, x_high);
        y_min_ = std::min(y_min_, y_low), y_max_ = std::max(y_max_, y_high);
    };
    // The list is sorted, so the first and last crossing of a row are its extremes.
    for (std::size_t i = 0; i < rows_.size();) {
        std::size_t j = i;
        while (j + 1 < rows_.size() && rows_[j + 1].line == rows_[i].line) ++j;
        const std::int32_t centre = rows_[i].line * 64 + 32;
        widen(rows_[i].value >> 1, rows_[j].value >> 1, centre, centre);
        i = j + 1;
    }
    if (column_pass_) {
        for (std::size_t i = 0; i < columns_.size();) {
            std::size_t j = i;
            while (j + 1 < columns_.size() && columns_[j + 1].line == columns_[i].line) ++j;
            const std::int32_t centre = columns_[i].line * 64 + 32;
            widen(centre, centre, columns_[i].value >> 1, columns_[j].value >> 1);
            i = j + 1;
        }
    }
    // Rounds outwards to whole pixels and keeps at least one: x from 70 to 130 gives left 1, right
    // 3 and a width of 2.
    left_ = x_min_ >> 6;
    right_ = std::max(left_ + 1, (x_max_ + 63) >> 6);
    bottom_ = y_min_ >> 6;
    top_ = std::max(bottom_ + 1, (y_max_ + 63) >> 6);
    if (width() > largest_side || height() > largest_side) raise_font_error(&handler_, font_error::damaged_font);
    // Grey takes one byte per pixel; one-bit rows are padded to whole bytes, so a width of 9 takes
    // 2.
    row_length_ = grey_level_ ? width() : (width() + 7) / 8;
    if (bounds_only) return;
    const std::size_t size = static_cast<std::size_t>(row_length_) * height();
    bitmap_ = static_cast<std::uint8_t*>(handler_.alloc_reusable(size, bitmap_reusable_block));
    std::memset(bitmap_, 0, size);
    if (grey_level_) fill_grey();
    else fill_mono();
}

// For grey bitmaps only, as it counts one byte per pixel. The null result matters: a span ending
// exactly on the right edge has its last pixel just outside.
std::uint8_t* SCAN_CONVERTER::pixel(int column, int row)
{
    if (column < left_ || column >= right_ || row < bottom_ || row >= top_) return nullptr;
    return bitmap_ + static_cast<std::size_t>(top_ - 1 - row) * row_length_ + (column - left_);
}

bool SCAN_CONVERTER::lit(int column, int row)
{
    if (column < left_ || column >= right_ || row < bottom_ || row >= top_) return false;
    const int c = column - left_;
    // The leftmost pixel is the highest bit: column 10 is bit 0x20 of byte 1.
    return bitmap_[static_cast<std::size_t>(top_ - 1 - row) * row_length_ + c / 8] & (0x80 >> (c & 7));
}

void SCAN_CONVERTER::light(int column, int row)
{
    if (column < left_ || column >= right_ || row < bottom_ || row >= top_) return;
    const int c = column - left_;
    bitmap_[static_cast<std::size_t>(top_ - 1 - row) * row_length_ + c / 8] |= static_cast<std::uint8_t>(0x80 >> (c & 7));
}

// Rows give the horizontal coverage first, and columns then correct it where a span starts or ends
// vertically. Each 1/64 of a pixel counts 2, so a whole pixel reaches 126.
void SCAN_CONVERTER::fill_grey()
{
    for_each_span(rows_, [&](std::int32_t row, std::int32_t xa, std::int32_t xb, std::size_t, std::size_t) {
        const int pa = xa >> 6, pb = xb >> 6, fa = xa & 63, fb = xb & 63;
        if (pa == pb) {
            if (auto* p = pixel(pa, row)) *p = static_cast<std::uint8_t>(std::min(full_coverage, *p + 2 * (fb - fa)));
            return;
        }
        // A span from 80 to 200 adds 94 to pixel 1, sets pixel 2 to 126 and pixel 3 to 16. The
        // starting pixel adds, because an earlier span may have ended in it.
        if (auto* p = pixel(pa, row)) *p = static_cast<std::uint8_t>(std::min(full_coverage, *p + full_coverage - 2 * fa));
        const int from = std::max(pa + 1, left_), to = std::min(pb, right_);
        if (from < to) std::memset(pixel(from, row), full_coverage, static_cast<std::size_t>(to - from));
        if (auto* p = pixel(pb, row)) *p = static_cast<std::uint8_t>(2 * fb);
    });
    auto merge = [&](int column, int row, int a) {
        std::uint8_t* p = pixel(column, row);
        if (!p) return;
        a = std::min(a, full_coverage);
        const int b = *p;
        // The weight is 3970 at half coverage and 1 at 0 or 126, so partial coverage outweighs the
        // extremes and the divisor cannot be zero. A row value of 126 with a column value of 63
        // gives 63.
        const int wa = 3970 - (63 - a) * (63 - a), wb = 3970 - (63 - b) * (63 - b);
        *p = static_cast<std::uint8_t>((a * wa + b * wb) / (wa + wb));
    };
    // merge averages, so calling it twice for one pixel would distort the result. The coverage of
    // a span's last pixel therefore waits here: spans 10 to 20 and 30 to 40 in one pixel are
    // merged once, as 40.
    int pending_column = 0, pending_row = 0, pending_value = -1;
    auto flush = [&] {
        if (pending_value >= 0) merge(pending_column, pending_row, pending_value);
        pending_value = -1;
    };
    for_each_span(columns_, [&](std::int32_t column, std::int32_t ya, std::int32_t yb, std::size_t, std::size_t) {
        const int pa = ya >> 6, pb = yb >> 6, fa = ya & 63, fb = yb & 63;
        if (pending_value >= 0 && (pending_column != column || pending_row != pa)) flush();
        int carried = 0;
        if (pending_value >= 0) {
            carried = pending_value;
            pending_value = -1;
        }
        if (pa == pb) {
            pending_column = column, pending_row = pa, pending_value = carried + 2 * (fb - fa);
            return;
        }
        merge(column, pa, carried + full_coverage - 2 * fa);
        pending_column = column, pending_row = pb, pending_value = 2 * fb;
    });
    // The last span's end is still waiting when the list runs out.
    flush();
}

void SCAN_CONVERTER::fill_mono()
{
    for_each_span(rows_, [&](std::int32_t row, std::int32_t, std::int32_t, std::size_t start, std::size_t end) {
        // Lights the pixels whose centres lie within the span. A span from 20 to 100 covers
        // centres 32 and 96 and lights pixels 0 and 1; one from 40 to 90 covers none, which is the
        // case dropout control handles.
        const int first = (rows_[start].value + 64) >> 7;
        const int last = ((rows_[end].value + 64) >> 7) - 1;
        for (int c = first; c <= last; ++c) light(c, row);
    });
    if (x_dropout_) {
        const std::int32_t centre = (x_min_ + x_max_) / 2;
        for_each_span(rows_, [&](std::int32_t row, std::int32_t xa, std::int32_t xb, std::size_t, std::size_t) {
            // Only a span under one pixel wide with both end pixels unlit needs help. Pixels lit
            // for earlier spans count too.
            if (xb - xa >= 64 || lit(xa >> 6, row) || lit(xb >> 6, row)) return;
            // Rounds towards the middle of the glyph: a span from 40 to 88 lights pixel 0 when the
            // middle lies to its left, otherwise pixel 1.
            const std::int32_t x = centre < xa ? (xa + xb - 2) / 2 : (xa + xb + 1) / 2;
            light(x >> 6, row);
            x_dropout_added_ = true;
        });
    }
    // Runs after the horizontal pass, so pixels added there already count as lit.
    if (y_dropout_) {
        const std::int32_t centre = (y_min_ + y_max_) / 2;
        for_each_span(columns_, [&](std::int32_t column, std::int32_t ya, std::int32_t yb, std::size_t, std::size_t) {
            if (yb - ya >= 64 || lit(column, ya >> 6) || lit(column, yb >> 6)) return;
            const std::int32_t y = centre < ya ? (ya + yb - 2) / 2 : (ya + yb + 1) / 2;
            light(column, y >> 6);
            y_dropout_added_ = true;
        });
    }
}

// Expects one byte per pixel. Source pixel x is spread over output pixels x to x + 4 with its peak
// at x + 2, so the image sits two pixels further right in the wider bitmap.
std::vector<std::uint8_t> filter_bitmap_horizontal(const std::uint8_t* bitmap, int width, int height, int row_length)
{
    const int out_length = width + 4;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(out_length) * height, 0);
    for (int r = 0; r < height; ++r) {
        const std::uint8_t* in = bitmap + static_cast<std::size_t>(r) * row_length;
        std::uint8_t* o = out.data() + static_cast<std::size_t>(r) * out_length;
        for (int x = 0; x < width; ++x) {
            const int c = in[x];
            if (!c) continue;
            // For full coverage, e is 14 and f is 42, giving 14, 28, 42, 28 and 14, which add up
            // to 126 again.
            const int e = c / 8 - c / 64;
            const int f = (c + 1) / 2 - (c + 15) / 32 - (c + 4) / 8 - c / 64;
            o[x] += static_cast<std::uint8_t>(e);
            o[x + 4] += static_cast<std::uint8_t>(e);
            o[x + 1] += static_cast<std::uint8_t>(f - e);
            o[x + 3] += static_cast<std::uint8_t>(f - e);
            o[x + 2] += static_cast<std::uint8_t>(f);
        }
    }
    return out;
}
