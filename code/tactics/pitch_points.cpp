/*
 * Turns a position code into a point by taking a height from its lowest position bit and a lane
 * from its lowest side bit, both as fractions of the rectangle; a goalkeeper needs no side.
 */
#include "code/tactics/pitch_points.h"

#include "base/report.h"

int get_position_point(std::int32_t code, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                       std::int32_t* x, std::int32_t* y, std::int32_t five_lanes)
{
    if (!x || !y) {
        REPORT_ERROR();
        return 0;
    }
    if (code & 0x1) {
        *x = x1 + (x2 - x1) / 2;
        *y = y2 - 10;
        return 1;
    }
    // Heights are measured up from y2: with y1 = 0 and y2 = 600, a defender stands at 600 - 100 -
    // 20 = 480.
    const std::int32_t d = y2 - y1;
    std::int32_t height = 0;
    if (code & 0x2)
        height = y2 - d / 12 - 15;
    else if (code & 0x4)
        height = y2 - d / 6 - 20;
    else if (code & 0x8)
        height = y2 - (2 * d) / 6 - 10;
    else if (code & 0x10)
        height = y2 - (3 * d) / 6;
    else if (code & 0x20)
        height = y2 - (4 * d) / 6;
    else if (code & 0x40)
        height = y2 - (5 * d) / 6;
    else {
        REPORT_ERROR();
        return 0;
    }
    // Lane and height stay local until both are known, so a failure leaves the outputs untouched.
    // For a width of 400 the four lanes are 50, 150, 250 and 350 from x1.
    const std::int32_t w = x2 - x1;
    std::int32_t lane = 0;
    if (code & 0x80)
        lane = five_lanes ? x1 + w / 10 : x1 + w / 8;
    else if (code & 0x100)
        lane = five_lanes ? x1 + 3 * w / 10 : x1 + 3 * w / 8;
    else if (code & 0x200)
        lane = x1 + 5 * w / 10;
    else if (code & 0x400)
        lane = five_lanes ? x1 + 7 * w / 10 : x1 + 5 * w / 8;
    else if (code & 0x800)
        lane = five_lanes ? x1 + 9 * w / 10 : x1 + 7 * w / 8;
    else {
        REPORT_ERROR();
        return 0;
    }
    *x = lane;
    *y = height;
    return 1;
}
