// The pitch drawn as GUI objects, and the screen points of position codes.
#include <gtest/gtest.h>

#include <vector>

#include "base/display/display.h"
#include "code/tactics/pitch_points.h"
#include "code/tactics/screens/pitch.h"
#include "tests/support/recording_reports.h"

namespace {

// Checks how draw_pitch lays a pitch out as display objects and how get_position_point turns a
// position code into a screen point. The drawing tests make the fixture's display current, draw
// once, and compare flags and given coordinates, read back in drawing order, with figures worked
// out from rectangle and scale. The point test needs no display and runs a table of codes over one
// rectangle.
struct SHAPE {
    std::int32_t flags, x1, y1, x2, y2;
    bool operator==(const SHAPE&) const = default;
};

std::vector<SHAPE> shapes_of(const DISPLAY& display)
{
    std::vector<SHAPE> shapes;
    for (int i = 0; i < display.object_count; ++i) {
        const GUIO& o = display.object(i);
        shapes.push_back({o.box_flags, o.given_x1, o.given_y1, o.given_x2, o.given_y2});
    }
    return shapes;
}

class PITCH : public ::testing::Test {
protected:
    // draw_pitch is handed no display, so the fixture's own is made current; TearDown clears the
    // pointer before that display is destroyed.
    void SetUp() override { set_current_display(&display); }
    void TearDown() override { set_current_display(nullptr); }
    DISPLAY display;
};

TEST_F(PITCH, goals_left_and_right_at_scale_two)
{
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // At scale 2 the outline lies 2 x 2 = 4 pixels inside the rectangle, so 190 becomes 194 and
    // 699 becomes 695.
    ASSERT_EQ(draw_pitch(190, 100, 699, 400, &x1, &y1, &x2, &y2, 1, -1, 2.0f), 1);
    EXPECT_EQ(x1, 194);
    EXPECT_EQ(y1, 104);
    EXPECT_EQ(x2, 695);
    EXPECT_EQ(y2, 396);
    const std::vector<SHAPE> shapes = shapes_of(display);
    // Seven shapes for the ground and six for each end give 19; the assertion stops the test
    // before the loop can index a shorter list.
    ASSERT_EQ(shapes.size(), 7u + 2 * 6);
    // H = 300: bands start at 100 + k x 300 / 7, so 142, 185, 228, 271, 314, 357.
    const std::vector<SHAPE> expected = {
        {0x30, 190, 100, 699, 400},    {0x10, 191, 142, 698, 185},    {0x10, 191, 228, 698, 271},
        {0x10, 191, 314, 698, 357},    {0x220, 194, 104, 695, 396},   {0x400, 445, 104, 445, 396},
        {0x10020, 425, 230, 465, 270},
        // The near end (x = 194 inwards): arc, cover, stripe repair, spot, goal area, penalty area.
        {0x10020, 198, 230, 238, 270}, {0x10, 198, 230, 229, 270},    {0x10, 198, 230, 229, 270},
        {0x400, 218, 250, 218, 250},   {0x220, 194, 230, 206, 270},   {0x220, 194, 206, 230, 294},
        // The far end (x = 695 inwards).
        {0x10020, 651, 230, 691, 270}, {0x10, 660, 230, 691, 270},    {0x10, 660, 230, 691, 270},
        {0x400, 671, 250, 671, 250},   {0x220, 683, 230, 695, 270},   {0x220, 659, 206, 695, 294},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(shapes[i].flags, expected[i].flags) << i;
        EXPECT_EQ(shapes[i].x1, expected[i].x1) << i;
        EXPECT_EQ(shapes[i].y1, expected[i].y1) << i;
        EXPECT_EQ(shapes[i].x2, expected[i].x2) << i;
        EXPECT_EQ(shapes[i].y2, expected[i].y2) << i;
    }
}

TEST_F(PITCH, goals_top_and_bottom_inside_an_area)
{
    const std::int16_t area = display.add_area(0, 0, 799, 599, 1, nullptr, 1, nullptr, 0, 0, -1);
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_EQ(draw_pitch(100, 50, 403, 549, &x1, &y1, &x2, &y2, 0, area, 4.0f), 1);
    EXPECT_EQ(x1, 108);
    EXPECT_EQ(y2, 541);
    const std::vector<SHAPE> shapes = shapes_of(display);
    EXPECT_EQ(shapes[0].flags, 0x70);
    // With goals top and bottom the bands divide x: 303 / 7 = 43 and 606 / 7 = 86 give 143 to 186.
    EXPECT_EQ(shapes[1], (SHAPE{0x10, 100 + 303 / 7, 51, 100 + 2 * 303 / 7, 548}));
    // The halfway line is level here: 58 + 484 / 2 = 300, from x 108 to 395.
    EXPECT_EQ(shapes[5], (SHAPE{0x400, 108, 50 + 8 + (541 - 58 + 1) / 2, 395, 50 + 8 + (541 - 58 + 1) / 2}));
    for (int i = 0; i < display.object_count; ++i) EXPECT_EQ(display.object(i).area, area);
}

TEST(POSITION_POINT, lanes_and_heights)
{
    struct CASE {
        std::int32_t code;
        // Four lanes have their centres at 1/8, 3/8, 5/8 and 7/8 of the width, five at 1/10, 3/10
        // and so on: 0x0100 falls at 100 + 150 = 250 or at 100 + 120 = 220.
        int five_lanes;
        std::int32_t x, y;
    };
    // Rectangle (100, 100)-(500, 700): W 400, D 600.
    const CASE cases[] = {
        {0x0001 | 0x0880, 0, 300, 690}, {0x0104, 0, 250, 580}, {0x0104, 1, 220, 580},
        {0x0204, 0, 300, 580},          {0x0204, 1, 300, 580}, {0x0802, 1, 460, 635}, {0x0882, 1, 140, 635},
        {0x0088, 0, 150, 490},          {0x0410, 0, 350, 400}, {0x0820, 0, 450, 300},
        {0x0440, 1, 380, 200},
    };
    for (const CASE& c : cases) {
        std::int32_t x = 0, y = 0;
        ASSERT_EQ(get_position_point(c.code, 100, 100, 500, 700, &x, &y, c.five_lanes), 1) << std::hex << c.code;
        EXPECT_EQ(x, c.x) << std::hex << c.code;
        EXPECT_EQ(y, c.y) << std::hex << c.code;
    }
    test_support::RECORDING_REPORTS reports;
    std::int32_t x = -7, y = -7;
    // A code with only lane bits or only a height bit has no point: the call answers 0, reports
    // once and leaves x as it was.
    EXPECT_EQ(get_position_point(0x0880, 100, 100, 500, 700, &x, &y, 0), 0);
    EXPECT_EQ(get_position_point(0x0010, 100, 100, 500, 700, &x, &y, 0), 0);
    EXPECT_EQ(x, -7);
    EXPECT_EQ(reports.error_count(), 2u);
}

}  // namespace
