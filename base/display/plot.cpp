/*
 * Turns sets of integer points into line, text and grid objects on the current player's page. A
 * caller fixes the value ranges in the constructor, opens lines with add_line(), fills them
 * through the returned index and then calls draw(). That call sets aside margins for the labels,
 * adds the grid, frame and axis numbers, and joins each line's points, with map_x() and map_y()
 * turning values into pixels for labels and points alike. The plot keeps values, not pixels, so
 * the same plot can be drawn in rectangles of different sizes.
 */
#include "base/display/plot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/display/colours.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/report.h"

namespace {

constexpr std::int32_t grid_flags = 0x80000;
constexpr std::int16_t label_font = 1;
constexpr std::int32_t text_left = 1;

// Works in 64 bits because the difference of two 32-bit values may not fit in 32.
std::int64_t magnitude(std::int64_t value) { return value < 0 ? -value : value; }

// The grid's column and row counts are bytes: a range above 255 is shown with a line every few values.
std::uint8_t grid_count(std::int64_t range)
{
    if (range <= 0) return 1;
    // The step is rounded up so that the count stays within a byte: a range of 255 gives step 1
    // and 255 cells, 256 gives step 2 and 128 cells, 300 gives step 2 and 150.
    const std::int64_t step = (range + 254) / 255;
    return static_cast<std::uint8_t>(std::max<std::int64_t>(1, range / step));
}

void add_line_object(int x1, int y1, int x2, int y2, std::uint16_t colour)
{
    OBJECT_REQUEST o;
    o.type = 1;
    o.x1 = x1, o.y1 = y1, o.x2 = x2, o.y2 = y2;
    o.box_flags = box_line;
    // A line object takes its colour from the fill colour field, which is signed; the cast keeps
    // the 16 bits.
    o.fill_colour = static_cast<std::int16_t>(colour);
    screen_manager().add_object(o);
}

void add_label(int x1, int y1, int x2, int y2, std::int32_t value)
{
    // The longest 32-bit value, -2147483648, needs 11 characters and the terminator, so 16 are
    // enough.
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    screen_manager().add_text(x1, y1, x2, y2, 0, 0, text_centred, label_font,
                              static_cast<std::int16_t>(colour_light_grey), text);
}

}  // namespace

PLOT::PLOT(std::int32_t left_value, std::int32_t top_value, std::int32_t right_value, std::int32_t bottom_value,
           std::int32_t line_capacity)
    : left_value_(left_value), top_value_(top_value), right_value_(right_value), bottom_value_(bottom_value),
      line_capacity_(std::max(0, line_capacity))
{
    // A negative capacity is reported and kept as 0, so add_line() then refuses every line.
    if (line_capacity < 0) REPORT_ERROR();
    // An empty range (a league of one team, or of two that meet once) is widened by one, so every value has
    // a place and the scales never divide by zero.
    if (right_value_ == left_value_) right_value_ = left_value_ + 1;
    if (bottom_value_ == top_value_) bottom_value_ = top_value_ + 1;
}

int PLOT::add_line(std::int32_t point_capacity, std::uint16_t colour, const char* name)
{
    if (line_count() >= line_capacity_ || point_capacity < 0) {
        REPORT_ERROR();
        return -1;
    }
    PLOT_LINE line;
    line.capacity = point_capacity;
    line.colour = colour;
    line.name = name != nullptr ? name : "";
    line.points.reserve(static_cast<std::size_t>(point_capacity));
    lines_.push_back(std::move(line));
    // Lines are only appended, so an index handed out here keeps naming the same line.
    return line_count() - 1;
}

void PLOT::add_point(int line, std::int32_t x, std::int32_t y)
{
    if (line < 0 || line >= line_count()) {
        REPORT_ERROR();
        return;
    }
    PLOT_LINE& target = lines_[static_cast<std::size_t>(line)];
    // The test uses the capacity asked for, not the vector's own, which reserve() may make larger.
    if (static_cast<std::int32_t>(target.points.size()) >= target.capacity) {
        REPORT_ERROR();
        return;
    }
    target.points.push_back({x, y});
}

int PLOT::map_x(const REGION& r, std::int32_t x) const
{
    // With values 1 to 20 over pixels 20 to 400, x = 10 gives 9 * 380 / 19 = 180 and lands on
    // pixel 200. Multiplying before dividing keeps the precision, and 64 bits leave room for the
    // product.
    const std::int64_t range = magnitude(std::int64_t{right_value_} - left_value_);
    const std::int64_t px =
        range == 0 ? 0 : magnitude((std::int64_t{x} - left_value_) * (r.right - r.left) / range);
    return static_cast<int>(left_value_ < right_value_ ? px + r.left : r.right - px);
}

int PLOT::map_y(const REGION& r, std::int32_t y) const
{
    const std::int64_t range = magnitude(std::int64_t{bottom_value_} - top_value_);
    const std::int64_t py =
        range == 0 ? 0 : magnitude((std::int64_t{y} - top_value_) * (r.bottom - r.top) / range);
    return static_cast<int>(top_value_ < bottom_value_ ? py + r.top : r.bottom - py);
}

void PLOT::draw(int x1, int y1, int x2, int y2, const char* x_caption, const char* y_caption) const
{
    // The corners may come in any order. The margins hold what draw_axes() puts outside the frame:
    // draw(0, 0, 400, 300) gives a frame from 20, 20 to 400, 270, with y numbers to its left, the
    // y caption above, and x numbers and caption in the 30 pixels below.
    const REGION r{std::min(x1, x2) + 20, std::min(y1, y2) + 20, std::max(x1, x2), std::max(y1, y2) - 30};
    draw_axes(r, x_caption, y_caption);
    for (const PLOT_LINE& line : lines_) {
        if (line.points.empty()) continue;
        // Starting from the first point makes the first segment zero long, so a line with a single
        // point still adds objects.
        int previous_x = map_x(r, line.points.front().x);
        int previous_y = map_y(r, line.points.front().y);
        for (const PLOT_POINT& point : line.points) {
            const int x = map_x(r, point.x);
            const int y = map_y(r, point.y);
            add_line_object(previous_x, previous_y, x, y, line.colour);
            // A second stroke one pixel higher makes the line two pixels thick.
            add_line_object(previous_x, previous_y - 1, x, y - 1, line.colour);
            previous_x = x;
            previous_y = y;
        }
    }
}

void PLOT::draw_axes(const REGION& r, const char* x_caption, const char* y_caption) const
{
    const std::int64_t x_range = magnitude(std::int64_t{right_value_} - left_value_);
    const std::int64_t y_range = magnitude(std::int64_t{bottom_value_} - top_value_);

    AREA_REQUEST grid;
    grid.x1 = static_cast<std::int16_t>(r.left);
    grid.y1 = static_cast<std::int16_t>(r.top);
    grid.x2 = static_cast<std::int16_t>(r.right);
    grid.y2 = static_cast<std::int16_t>(r.bottom);
    grid.columns = grid_count(x_range);
    grid.rows = grid_count(y_range);
    grid.flags = grid_flags;
    screen_manager().add_area(grid);

    const int L = r.left, T = r.top, R = r.right, B = r.bottom;
    // The frame is two nested rectangles one pixel apart, blue on the left and top, black on the
    // right and bottom.
    add_line_object(L, T, L, B, colour_blue);
    add_line_object(L - 1, T - 1, L - 1, B + 1, colour_blue);
    add_line_object(L, T, R, T, colour_blue);
    add_line_object(L - 1, T - 1, R + 1, T - 1, colour_blue);
    add_line_object(L, B, R, B, colour_black);
    add_line_object(L - 1, B + 1, R + 1, B + 1, colour_black);
    add_line_object(R, T, R, B, colour_black);
    add_line_object(R + 1, T - 1, R + 1, B + 1, colour_black);

    const auto grey = static_cast<std::int16_t>(colour_light_grey);
    screen_manager().add_text(L, B + 20, R, B + 30, 0, 0, text_centred, label_font, grey,
                              x_caption != nullptr ? x_caption : "");
    screen_manager().add_text(L, T - 20, R, T, 0, 0, text_left, label_font, grey, y_caption != nullptr ? y_caption : "");

    if (left_value_ <= right_value_) {
        // Finds the smallest step that puts labels more than 15 pixels apart: over 380 pixels a
        // range of 38 gives 10 for step 1 and 20 for step 2, so every second value is numbered. If
        // no smaller step will do, the whole range is the step and just the two ends are numbered.
        std::int64_t step = x_range > 0 ? x_range : 1;
        for (std::int64_t i = 1; i < x_range; ++i)
            if (std::int64_t{R - L} * i / x_range > 15) {
                step = i;
                break;
            }
        // The 64-bit counter lets the last addition pass the largest 32-bit value without
        // overflowing.
        for (std::int64_t t = left_value_; t <= right_value_; t += step) {
            const int x = map_x(r, static_cast<std::int32_t>(t));
            add_label(x - 10, B, x + 10, B + 20, static_cast<std::int32_t>(t));
        }
    }

    std::int64_t step = y_range > 0 ? y_range : 1;
    // T - B is negative, hence the magnitude. At a height of 250 a range of 50 gives 5, 10 and 15
    // pixels for steps 1, 2 and 3, so step 3 is taken.
    for (std::int64_t j = 1; j < y_range; ++j)
        if (magnitude(j * (T - B) / y_range) > 10) {
            step = j;
            break;
        }
    const std::int64_t low = std::min(top_value_, bottom_value_);
    const std::int64_t high = std::max(top_value_, bottom_value_);
    // Counting from the lower value serves ranges running either way; the highest value gets a
    // number only when the step lands on it.
    for (std::int64_t w = low; w <= high; w += step) {
        const int y = map_y(r, static_cast<std::int32_t>(w));
        add_label(L - 20, y - 10, L, y + 10, static_cast<std::int32_t>(w));
    }
}
