/*
 * Turns shapes into pixels of the back buffer, from single lines up to complete GUI boxes. The
 * shape routines fetch the surface from drawing_surface, test their corners with clip_rectangle,
 * and then write pixels without further screen checks. The larger shapes are built from the
 * smaller ones: draw_box layers a background, a frame or line, and extra marks through
 * draw_rectangle, draw_circle, draw_bevel and draw_line. These change the buffer alone, so a
 * caller has to follow with update_screen; draw_progress_bar does that itself.
 */
#include "base/display/draw.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/graphics.h"
#include "base/display/picture.h"
#include "base/input_state.h"
#include "platform/video.h"

namespace {

void (*progress_dimmer)() = nullptr;

// The pattern repeats every six steps: 0 to 3 are drawn, 4 and 5 are skipped, 6 is drawn again.
bool dot_drawn(int index) { return index % 6 < 4; }

// Horizontal or vertical run of pixels from the smaller coordinate; the caller has clipped it.
void draw_straight(platform::FRAME_BUFFER& frame, const SCREEN_RECT& r, bool solid, std::uint16_t colour)
{
    // A single point has equal rows too, so it takes this branch and draws one pixel. The counter
    // i starts at the smaller coordinate, so the dots fall on the same pixels whichever end the
    // caller named first.
    if (r.top == r.bottom) {
        for (int x = r.left, i = 0; x <= r.right; ++x, ++i)
            if (solid || dot_drawn(i)) surface_pixel(frame, x, r.top) = colour;
    } else {
        for (int y = r.top, i = 0; y <= r.bottom; ++y, ++i)
            if (solid || dot_drawn(i)) surface_pixel(frame, r.left, y) = colour;
    }
}

// Both end points must be on the surface; every pixel between them then lies inside their bounding
// box and needs no check. The longer axis advances each step, and the shorter one when the
// accumulated error turns positive. From (0,0) to (5,2) the error starts at 2*2-5 = -1, and the
// pixels are (0,0), (1,0), (2,1), (3,1), (4,2), (5,2).
void draw_bresenham(platform::FRAME_BUFFER& frame, int x1, int y1, int x2, int y2, bool solid, std::uint16_t colour)
{
    int dx = std::abs(x2 - x1);
    int dy = std::abs(y2 - y1);
    const bool along_x = dx >= dy;
    // Step from the end with the smaller coordinate on the longer axis.
    if ((along_x && x1 > x2) || (!along_x && y1 > y2)) {
        // Both coordinates are swapped together, otherwise the line would become the other
        // diagonal of its box. This keeps the dots independent of the direction in which the line
        // was given.
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int step_x = x2 >= x1 ? 1 : -1;
    const int step_y = y2 >= y1 ? 1 : -1;
    const int length = along_x ? dx : dy;
    const int minor = along_x ? dy : dx;
    int error = 2 * minor - length;
    int x = x1, y = y1;
    // The count includes both ends, so length + 1 pixels are visited, and a line of length 5
    // visits six. The dot test gives the same four-on, two-off rhythm as dot_drawn.
    for (int count = 0; count <= length; ++count) {
        if (count == 0 || solid || count % 6 <= 3) surface_pixel(frame, x, y) = colour;
        if (error > 0) {
            if (along_x)
                y += step_y;
            else
                x += step_x;
            error -= 2 * length;
        }
        error += 2 * minor;
        if (along_x)
            x += step_x;
        else
            y += step_y;
    }
}

// Black scaled by any percentage stays black, so navy stands in for it wherever a visible shade is
// needed.
std::uint16_t bevel_base(std::uint16_t colour) { return colour ? colour : colour_navy; }

// Draws nested one-pixel rings, light on the top and left, dark on the bottom and right, which
// makes the box look raised; the inverted bit swaps the two and makes it look sunken. The box must
// already be clipped and ordered.
void draw_bevel(const SCREEN_RECT& box, std::uint32_t style, std::uint16_t colour)
{
    // The four-pixel bevel needs a filled box spanning at least 50 in both directions whose bottom
    // edge lies above screen row 100. Other boxes get two pixels.
    const bool deep = box.right - box.left >= 50 && box.bottom - box.top >= 50 && box.bottom < 100 &&
                      (style & box_style::fill);
    const int width = deep ? 4 : 2;
    const int line_style = (style & box_style::dotted) ? 0 : line_solid;
    for (int k = 1; k <= width; ++k) {
        // The first ring is the innermost and has the weakest contrast. With width 2, k = 1 is
        // inset by 1 and uses 133 and 67 percent; k = 2 lies on the box edge and uses 166 and 34
        // percent.
        const int inset = width - k;
        const int s = (66 * k) / width;
        std::uint16_t light = shade_pixel(bevel_base(colour), 100 + s);
        // The dark side is shaded from the colour itself, so a black box keeps black here while
        // its light side comes from navy.
        std::uint16_t dark = shade_pixel(colour, 100 - s);
        if (style & box_style::inverted) std::swap(light, dark);
        const int left = box.left + inset, top = box.top + inset;
        const int right = box.right - inset, bottom = box.bottom - inset;
        draw_line(left, top, right, top, line_style, light);
        draw_line(left, top, left, bottom, line_style, light);
        // The dark sides come last and overwrite the shared corners, so with solid lines the top
        // right and bottom left corner pixels take the dark shade.
        draw_line(left, bottom, right, bottom, line_style, dark);
        draw_line(right, top, right, bottom, line_style, dark);
    }
}

}  // namespace

void set_progress_bar_dimmer(void (*dim_display)()) { progress_dimmer = dim_display; }

void draw_line(int x1, int y1, int x2, int y2, int style, std::uint16_t colour)
{
    platform::FRAME_BUFFER* frame = drawing_surface();
    if (!frame) return;
    SCREEN_RECT r;
    if (!clip_rectangle(x1, y1, x2, y2, r)) return;
    const bool solid = (style & line_solid) != 0;
    // The ordered rectangle r is enough for a straight line, but it no longer tells which diagonal
    // was meant, so a slanted line is drawn from the original end points.
    if (x1 == x2 || y1 == y2)
        draw_straight(*frame, r, solid, colour);
    else
        draw_bresenham(*frame, x1, y1, x2, y2, solid, colour);
}

void draw_rectangle(int x1, int y1, int x2, int y2, int style, std::uint16_t colour)
{
    platform::FRAME_BUFFER* frame = drawing_surface();
    if (!frame) return;
    SCREEN_RECT r;
    if (!clip_rectangle(x1, y1, x2, y2, r)) return;
    // An outline is four lines along the inclusive edges. If both outline bits are set, dotted
    // wins.
    if (style & (rectangle_dotted | rectangle_outline)) {
        const int line_style = (style & rectangle_dotted) ? 0 : line_solid;
        draw_line(r.left, r.top, r.right, r.top, line_style, colour);
        draw_line(r.left, r.bottom, r.right, r.bottom, line_style, colour);
        draw_line(r.left, r.top, r.left, r.bottom, line_style, colour);
        draw_line(r.right, r.top, r.right, r.bottom, line_style, colour);
        return;
    }
    // Both edges belong to the rectangle, hence the + 1: columns 10 to 12 are three pixels.
    for (int y = r.top; y <= r.bottom; ++y) std::fill_n(&surface_pixel(*frame, r.left, y), r.right - r.left + 1, colour);
}

// The radius comes from the height of the box alone; the width merely places the centre. A box of
// 0 to 10 both ways gives radius 4 around (5,5), so the circle covers 1 to 9 and leaves a
// one-pixel margin.
void draw_circle(int x1, int y1, int x2, int y2, int style, std::uint16_t colour)
{
    platform::FRAME_BUFFER* frame = drawing_surface();
    if (!frame) return;
    SCREEN_RECT box;
    if (!clip_rectangle(x1, y1, x2, y2, box)) return;
    const int radius = (box.bottom - box.top - 1) / 2;
    const int centre_x = box.left + 1 + (box.right - box.left - 1) / 2;
    const int centre_y = box.top + 1 + (box.bottom - box.top - 1) / 2;
    const bool filled = (style & circle_filled) != 0;
    const bool solid = filled || (style & circle_outline);

    const int rows = box.bottom - box.top + 1;
    // Each row starts as an empty span, with left beyond right. Rows that receive no point stay
    // that way and are skipped when the spans are filled.
    std::vector<int> row_left(rows, box.right + 1), row_right(rows, box.left - 1);
    auto plot = [&](int x, int y) {
        // In a box narrower than it is high the circle reaches past the sides. This test cuts it
        // there and also keeps the row index within the two vectors.
        if (x < box.left || x > box.right || y < box.top || y > box.bottom) return;
        if (filled) {
            int row = y - box.top;
            row_left[row] = std::min(row_left[row], x);
            row_right[row] = std::max(row_right[row], x);
        } else {
            surface_pixel(*frame, x, y) = colour;
        }
    };

    // One eighth of the circle is computed, from x = 0 until x passes y, and mirrored into the
    // other seven. For radius 4 the decision starts at -5 and the offsets are (0,4), (1,4), (2,3),
    // (3,3).
    int x = 0, y = radius, decision = 3 - 2 * radius;
    for (int step = 0; x <= y; ++step) {
        if (solid || dot_drawn(step)) {
            plot(centre_x + x, centre_y + y);
            plot(centre_x - x, centre_y + y);
            plot(centre_x + x, centre_y - y);
            plot(centre_x - x, centre_y - y);
            plot(centre_x + y, centre_y + x);
            plot(centre_x - y, centre_y + x);
            plot(centre_x + y, centre_y - x);
            plot(centre_x - y, centre_y - x);
        }
        if (decision < 0) {
            decision += 4 * x + 6;
        } else {
            decision += 4 * (x - y) + 10;
            --y;
        }
        ++x;
    }
    if (filled)
        for (int row = 0; row < rows; ++row)
            if (row_left[row] <= row_right[row])
                draw_line(row_left[row], box.top + row, row_right[row], box.top + row, line_solid, colour);
}

void draw_box(int x1, int y1, int x2, int y2, std::uint32_t style, std::uint16_t colour, std::uint16_t second_colour)
{
    platform::FRAME_BUFFER* frame = drawing_surface();
    if (!frame) return;
    // Shrinking happens before the clip test, so the smaller box is what has to fit on the screen.
    if (style & box_style::shrink_bottom_right) {
        x2 -= 2;
        y2 -= 2;
    }
    if (style & box_style::shrink_top_left) {
        x1 += 2;
        y1 += 2;
    }
    SCREEN_RECT box;
    if (!clip_rectangle(x1, y1, x2, y2, box)) return;  // no partial boxes
    // The pixel must be read before the background is painted over it, and after the clip test,
    // which guarantees that the position exists.
    if (style & box_style::colour_from_screen) colour = surface_pixel(*frame, x1, y1);

    // One background at most is painted; when several bits are set, darken goes before fill, and
    // fill before the horizontal and then the vertical gradient.
    if (style & box_style::darken) {
        darken_rectangle(box.left, box.top, box.right, box.bottom);
    } else if (style & box_style::fill) {
        if (style & box_style::circle)
            draw_circle(box.left, box.top, box.right, box.bottom, circle_filled, colour);
        else
            draw_rectangle(box.left, box.top, box.right, box.bottom, 0, colour);
    } else if (style & box_style::gradient_horizontal) {
        const int n = box.right - box.left;
        for (int i = 0; i <= n; ++i) {
            // The brightness falls from 100 percent at the left edge to 0 at the right: with n =
            // 10, column 3 has 70 percent. A single column has n = 0 and keeps the full colour
            // instead of dividing by zero.
            const int percent = n > 0 ? 100 + (-100 * i) / n : 100;
            const int x = box.left + i;
            draw_line(x, box.top, x, box.bottom, line_solid, shade_pixel(colour, percent));
        }
    } else if (style & box_style::gradient_vertical) {
        const int n = box.bottom - box.top;
        for (int i = 0; i <= n; ++i) {
            const int percent = n > 0 ? 100 + (-100 * i) / n : 100;
            const int y = box.top + i;
            draw_line(box.left, y, box.right, y, line_solid, shade_pixel(colour, percent));
        }
    }

    const bool dotted = (style & box_style::dotted) != 0;
    // Frame, underline and line exclude each other in this order. Of the frames, the circle alone
    // takes second_colour.
    if (style & box_style::frame) {
        if (style & box_style::circle)
            draw_circle(box.left, box.top, box.right, box.bottom, dotted ? 0 : circle_outline, second_colour);
        else if (style & box_style::rectangle_frame)
            draw_rectangle(box.left, box.top, box.right, box.bottom, dotted ? rectangle_dotted : rectangle_outline, colour);
        else
            draw_bevel(box, style, colour);
    } else if (style & box_style::underline) {
        draw_line(box.left + 2, box.bottom, box.right - 2, box.bottom, 0, shade_pixel(bevel_base(colour), 90));
    } else if (style & box_style::line) {
        const int line_style = dotted ? 0 : line_solid;
        if (style & box_style::horizontal_line) {
            const int row = (style & box_style::line_on_top_row) ? box.top : box.top + (box.bottom - box.top) / 2;
            draw_line(box.left, row, box.right, row, line_style, colour);
        } else {
            // The caller's corners are kept here so that the line follows the intended diagonal.
            draw_line(x1, y1, x2, y2, line_style, colour);
        }
    }

    // A dark line with a lighter one directly below reads as a groove. The lighter one raises each
    // channel by about a third, so 100 becomes 133, and channels from 192 up become 255.
    if (style & box_style::etched) {
        const int row = box.top + (box.bottom - box.top) / 2;
        const std::uint16_t base = bevel_base(colour);
        draw_line(box.left + 2, row, box.right - 2, row, line_solid, shade_pixel(base, 66));
        int red, green, blue;
        pixel_to_rgb(base, red, green, blue);
        auto lighten = [](int channel) { return channel >= 192 ? 255 : std::min(255, channel * 133 / 100); };
        draw_line(box.left + 2, row + 1, box.right - 2, row + 1, line_solid,
                  rgb_to_pixel(lighten(red), lighten(green), lighten(blue)));
    }

    // This frame lies one pixel outside the box, so a box touching the screen edge gets none:
    // draw_rectangle refuses it.
    if (style & box_style::focus)
        draw_rectangle(box.left - 1, box.top - 1, box.right + 1, box.bottom + 1, rectangle_outline, colour_yellow);
}

// The mask carries no length, so the caller must supply all width x height bytes after the two
// size bytes. Zero cells leave the background untouched.
void draw_mask(int x, int y, std::uint16_t colour, const std::uint8_t* mask)
{
    platform::FRAME_BUFFER* frame = drawing_surface();
    if (!frame || !mask) return;
    const int width = mask[0], height = mask[1];
    if (width == 0 || height == 0) return;
    SCREEN_RECT r;
    if (!clip_rectangle(x, y, x + width - 1, y + height - 1, r)) return;
    const std::uint8_t* cell = mask + 2;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column, ++cell)
            if (*cell) surface_pixel(*frame, x + column, y + row) = colour;
}

int draw_progress_bar(const char* text, std::int32_t value, std::int32_t maximum)
{
    if (!graphics_ready()) return 0;
    pump_messages();
    // Readiness is tested again because handling messages may have changed it.
    if (!text || !graphics_ready()) return 0;
    if (value == 0 && progress_dimmer) progress_dimmer();
    draw_box(100, 555, 790, 590, box_style::fill | box_style::frame, colour_grey);
    // Without a usable maximum there is no proportion to show, so the text takes the full width.
    // This also keeps zero out of the division below.
    if (maximum < 1 || maximum < value) {
        draw_text_box(120, 565, 770, 580, 0x0C, 1, colour_light_grey, text, -1);
    } else {
        draw_text_box(120, 565, 250, 580, 0x0C, 1, colour_light_grey, text, -1);
        draw_box(270, 565, 770, 580, box_style::frame | box_style::inverted, colour_grey);
        // The bar runs from column 272 to 768, just inside the two-pixel bevel: 50 of 200 ends at
        // 272 + 124 = 396. The product is formed in 64 bits because a large value times 496 would
        // overflow an int. Zero or a negative value still draws column 272.
        const long long right = 272 + static_cast<long long>(std::max(value, 0)) * 496 / maximum;
        draw_rectangle(272, 567, static_cast<int>(right), 578, 0, colour_navy);
    }
    update_screen(100, 555, 790, 590);
    return 1;
}

// The first corner of each rectangle must be the smaller one. Sizes are plain differences, so
// rectangles that share just an edge give 0, while 0 to 10 and 5 to 15 in both directions give 25.
int overlap_area(int a1x, int a1y, int a2x, int a2y, int b1x, int b1y, int b2x, int b2y)
{
    const int width = std::min(a2x, b2x) - std::max(a1x, b1x);
    const int height = std::min(a2y, b2y) - std::max(a1y, b1y);
    if (width <= 0 || height <= 0) return 0;
    return width * height;
}
