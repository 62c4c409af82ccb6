/*
 * Paints a football pitch into a rectangle as a stack of display objects, with the goals at the
 * sides or at top and bottom. Grass and stripes go first, then the outline, halfway line and
 * centre circle, then both ends through one loop that mirrors its depths. Later shapes cover
 * earlier ones, so the order of the calls is part of the drawing. Sizes are in yards times
 * `scale`.
 */
#include "code/tactics/screens/pitch.h"

#include <algorithm>

#include "base/display/display.h"
#include "base/display/graphics.h"

namespace {

constexpr std::int32_t filled = 0x10;
constexpr std::int32_t outline = 0x220;
constexpr std::int32_t ellipse = 0x10020;
constexpr std::int32_t line = 0x400;

// Passes each shape on with the shared area index. Without a display it draws nothing, yet
// draw_pitch still works out the inner rectangle and returns 1.
struct PITCH_PAINTER {
    DISPLAY* display;
    std::int16_t area;

    void add(std::int32_t flags, std::int16_t colour, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const
    {
        if (display) display->add_object(1, x1, y1, x2, y2, 0, 0, flags, colour, colour, 0, 0, colour, "", 0, 0, 0, area);
    }
};

// Cuts the fraction off, so lengths fall short by less than a pixel.
std::int32_t scaled(float scale, float yards) { return static_cast<std::int32_t>(scale * yards); }

}  // namespace

int draw_pitch(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t* inner_x1,
               std::int32_t* inner_y1, std::int32_t* inner_x2, std::int32_t* inner_y2, std::int32_t orientation,
               std::int16_t area, float scale)
{
    const std::int16_t grass = static_cast<std::int16_t>(rgb_to_pixel(0, 64, 0));
    const std::int16_t stripe = static_cast<std::int16_t>(rgb_to_pixel(0, 56, 0));
    const std::int16_t lines = static_cast<std::int16_t>(area == -1 ? rgb_to_pixel(0, 128, 0) : rgb_to_pixel(0, 80, 0));
    const PITCH_PAINTER paint{current_display(), area};
    const bool across = orientation != 0;  // goals at the left and right

    paint.add(area == -1 ? 0x30 : 0x70, grass, x1, y1, x2, y2);
    const std::int32_t length = across ? y2 - y1 : x2 - x1;
    // Multiplies before dividing, so rounding does not add up over the seven bands. With y from
    // 130 to 484, band 3 starts at 130 + 1062 / 7 = 281 and band 4 at 332.
    auto band_start = [&](int k) { return (across ? y1 : x1) + k * length / 7; };
    // Bands 1, 3 and 5 are striped; the even ones keep the grass beneath.
    for (int k = 1; k <= 5; k += 2) {
        if (across)
            paint.add(filled, stripe, x1 + 1, band_start(k), x2 - 1, band_start(k + 1));
        else
            paint.add(filled, stripe, band_start(k), y1 + 1, band_start(k + 1), y2 - 1);
    }

    const std::int32_t in_x1 = x1 + scaled(scale, 2);
    const std::int32_t in_y1 = y1 + scaled(scale, 2);
    const std::int32_t in_x2 = x2 - scaled(scale, 2);
    const std::int32_t in_y2 = y2 - scaled(scale, 2);
    // The caller may pass null for corners it does not need.
    if (inner_x1) *inner_x1 = in_x1;
    if (inner_y1) *inner_y1 = in_y1;
    if (inner_x2) *inner_x2 = in_x2;
    if (inner_y2) *inner_y2 = in_y2;
    const std::int32_t xm = in_x1 + (in_x2 - in_x1 + 1) / 2;
    const std::int32_t ym = in_y1 + (in_y2 - in_y1 + 1) / 2;

    paint.add(outline, lines, in_x1, in_y1, in_x2, in_y2);
    if (across)
        paint.add(line, lines, xm, in_y1, xm, in_y2);
    else
        paint.add(line, lines, in_x1, ym, in_x2, ym);
    paint.add(ellipse, lines, xm - scaled(scale, 10), ym - scaled(scale, 10), xm + scaled(scale, 10), ym + scaled(scale, 10));

    // Each end: d runs from the goal line into the pitch, the cross axis is centred on the middle.
    const std::int32_t middle = across ? ym : xm;
    // Band 3 is the striped one in the middle, needed again below to repair the stripe.
    const std::int32_t band_low = band_start(3);
    const std::int32_t band_high = band_start(4);
    for (int end = 0; end < 2; ++end) {
        const std::int32_t goal_line = across ? (end == 0 ? in_x1 : in_x2) : (end == 0 ? in_y1 : in_y2);
        const int sign = end == 0 ? 1 : -1;
        // A rectangle from depth a to depth b (d) and from c1 to c2 across.
        auto box = [&](std::int32_t flags, std::int16_t colour, std::int32_t a, std::int32_t b, std::int32_t c1, std::int32_t c2) {
            const std::int32_t p = goal_line + sign * a;
            const std::int32_t q = goal_line + sign * b;
            // At the far end depths run backwards, so the two edges are put in order first.
            const std::int32_t lo = std::min(p, q);
            const std::int32_t hi = std::max(p, q);
            if (across)
                paint.add(flags, colour, lo, c1, hi, c2);
            else
                paint.add(flags, colour, c1, lo, c2, hi);
        };
        const std::int32_t ten = scaled(scale, 10);
        // Depths 2 to 22 centre the circle on the spot at 12, with radius 10.
        box(ellipse, lines, scaled(scale, 2), scaled(scale, 22), middle - ten, middle + ten);
        // The cover hides the arc inside the penalty area; it stops a pixel short of the area's line.
        const std::int32_t cover_depth = scaled(scale, 18) - 1;
        box(filled, grass, scaled(scale, 2), cover_depth, middle - ten, middle + ten);
        // The grass cover also wiped out part of the middle stripe, so the overlap is painted
        // again. At scale 4 with the middle at 307, the cover spans 267 to 347 and the stripe 281
        // to 332.
        box(filled, stripe, scaled(scale, 2), cover_depth, std::max(middle - ten, band_low), std::min(middle + ten, band_high));
        const std::int32_t spot = goal_line + sign * scaled(scale, 12);
        if (across)
            paint.add(line, lines, spot, middle, spot, middle);
        else
            paint.add(line, lines, middle, spot, middle, spot);
        // The spot and both boxes come after the cover, which would otherwise hide them. Their
        // half widths are 10 and 22 yards.
        box(outline, lines, 0, scaled(scale, 6), middle - ten, middle + ten);
        box(outline, lines, 0, scaled(scale, 18), middle - scaled(scale, 22), middle + scaled(scale, 22));
    }
    return 1;
}
