// The display model: limits, corners, menu items, texts cut to their fields, clearing, and the object
// requests of the text layout.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/display/bitmap_font.h"
#include "base/display/display.h"
#include "base/display_services.h"
#include "tests/display/display_fixture.h"

namespace {

using DISPLAY_MODEL = DISPLAY_SCREEN;

// The last argument is the owning object: -1 makes an ordinary area, while the menu tests pass an
// object's index there and get an area that sizes itself.
std::int16_t add_plain_area(DISPLAY& display, int flags = 0)
{
    return display.add_area(10, 10, 200, 200, 2, nullptr, 4, nullptr, flags, 0, -1);
}

// By default the object goes to the top level. Action 7 and parameter 9 are fixed here, and the
// getter checks in the grid test rely on them.
std::int16_t add_text(DISPLAY& display, const char* text, std::int16_t area = -1, int x1 = 1, int y1 = 1, int x2 = 50,
                      int y2 = 20, int box_flags = 0x10, int type = 1, int max_length = 0)
{
    return display.add_object(type, x1, y1, x2, y2, 0, 0, box_flags, 0, 0, 0, 1, 0, text, max_length, 7, 9, area);
}

TEST_F(DISPLAY_MODEL, the_last_area_and_object_are_accepted_and_the_next_refused)
{
    DISPLAY display;
    // Stops at the first wrong index: each area's index is the number of areas added before it, so
    // later checks can address areas by number.
    for (int i = 0; i < display_area_limit; ++i) ASSERT_EQ(add_plain_area(display), i);
    EXPECT_EQ(display.areas_overflow, 0);
    // A refused area returns -1 and raises only the overflow counter; the count and the drawing
    // order stay at 249.
    EXPECT_EQ(add_plain_area(display), -1);
    EXPECT_EQ(display.areas_overflow, 1);
    EXPECT_EQ(display.area_count, 249);
    EXPECT_EQ(display.area_order.size(), 249u);

    // Objects spread over the top level and one area.
    for (int i = 0; i < display_object_limit; ++i) ASSERT_EQ(add_text(display, "x", i % 2 ? -1 : 0), i);
    EXPECT_EQ(display.objects_overflow, 0);
    EXPECT_EQ(add_text(display, "one too many"), -1);
    EXPECT_EQ(display.objects_overflow, 1);
    EXPECT_EQ(display.object_count, 1199);
    // Odd indices went to the top level and even ones to area 0: of 0..1198, 599 are odd and 600
    // are even.
    EXPECT_EQ(display.top_objects.size(), 599u);
    EXPECT_EQ(display.area(0).object_list.size(), 600u);

    // Clearing also resets the overflow counters and restarts numbering, so the next area and the
    // next object both get index 0 again.
    display.clear(1);
    EXPECT_EQ(display.area_count, 0);
    EXPECT_EQ(display.object_count, 0);
    EXPECT_EQ(display.areas_overflow + display.objects_overflow, 0);
    EXPECT_TRUE(display.top_objects.empty());
    EXPECT_EQ(add_plain_area(display), 0);
    EXPECT_EQ(add_text(display, "again"), 0);
}

TEST_F(DISPLAY_MODEL, corners_are_ordered_and_kept_on_the_screen)
{
    struct CASE {
        int x1, y1, x2, y2, box_flags;
        int want_x1, want_y1, want_x2, want_y2;
    };
    const CASE cases[] = {
        {300, 200, 100, 50, 0x10, 100, 50, 300, 200},    // corners exchanged
        {300, 200, 100, 50, 0x400, 300, 200, 100, 50},   // a diagonal line keeps its direction
        {300, 50, 100, 200, 0x4400, 100, 50, 300, 200},  // a straight line is ordered
        {-20, -5, 900, 700, 0x10, 0, 0, 799, 599},       // cut to the screen
    };
    DISPLAY display;
    for (const CASE& c : cases) {
        const std::int16_t index = add_text(display, "", -1, c.x1, c.y1, c.x2, c.y2, c.box_flags);
        const GUIO& o = display.object(index);
        // Each axis is ordered on its own: in the third case only x is exchanged, because y
        // 50..200 already rises.
        EXPECT_EQ((std::array<int, 4>{o.x1, o.y1, o.x2, o.y2}), (std::array<int, 4>{c.want_x1, c.want_y1, c.want_x2, c.want_y2}))
            << "case " << c.x1 << "," << c.y1 << " flags " << c.box_flags;
        // The given corners hold the ordered and cut values, not the raw arguments.
        EXPECT_EQ(o.given_x1, o.x1);
        EXPECT_EQ(o.given_y2, o.y2);
    }
    // Areas are ordered and cut alike.
    const std::int16_t area = display.add_area(900, 700, -10, -10, 1, nullptr, 1, nullptr, 0, 0, -1);
    // Ordering -10..900 and -10..700 first and then cutting gives the whole screen.
    EXPECT_EQ((std::array<int, 4>{display.area(area).x1, display.area(area).y1, display.area(area).x2, display.area(area).y2}),
              (std::array<int, 4>{0, 0, 799, 599}));
}

TEST_F(DISPLAY_MODEL, menu_items_take_a_row_each_and_grow_the_menu)
{
    DISPLAY display;
    const std::int16_t owner = add_text(display, "OPEN");
    // With an owner the area is a menu: the corners, the 5 columns and the 9 rows passed here are
    // ignored, and it starts empty with one column.
    const std::int16_t menu = display.add_area(100, 100, 300, 300, 5, nullptr, 9, nullptr, 0, 0, owner);
    // A reference, so the checks in the loop see the stored area as each item makes it grow.
    const AREA& m = display.area(menu);
    EXPECT_EQ((std::array<int, 6>{m.x1, m.y1, m.x2, m.y2, m.columns, m.visible_rows}), (std::array<int, 6>{0, 0, 0, 0, 1, 0}));

    // Height of one menu row in font 2, the font the items below are added with.
    const int line = text_height(2) + 6;
    const std::string long_text(40, 'W');
    const char* texts[] = {"A", "B", long_text.c_str()};
    for (int i = 0; i < 3; ++i) {
        // Column 4 and row 17 are passed on purpose: a menu replaces both with its own next
        // position.
        const std::int16_t item = display.add_object(2, 0, 0, 0, 0, 4, 17, 0x10, 0, 0, 0, 2, 0, texts[i], 0, 1, 0, menu);
        const GUIO& o = display.object(item);
        EXPECT_EQ(o.row, i);
        EXPECT_EQ(o.column, 0);
        EXPECT_EQ(o.shaded, i % 2);
        // The menu puts five spaces in front of the item's text, and its width is measured with
        // them included.
        EXPECT_EQ(std::string(o.text), std::string("     ") + texts[i]);
        EXPECT_EQ(m.y2, line * (i + 1));
        EXPECT_EQ(m.visible_rows, i + 1);
        if (i == 0) {
            EXPECT_EQ(m.x2, 125) << "never narrower than 125";
        }
    }
    // The longest item sets the width: its text with the five spaces, plus 15, once that exceeds
    // the minimum of 125.
    EXPECT_EQ(m.x2, text_width(2, ("     " + long_text).c_str()) + 15);

    // Two columns: 1, 0, 1, 0, still one row each.
    const std::int16_t wide = display.add_area(0, 0, 0, 0, 1, nullptr, 0, nullptr, 0, 0, owner);
    // Set directly, since a menu is created with one column whatever add_area was given.
    display.area(wide).columns = 2;
    for (int i = 0; i < 4; ++i) {
        const std::int16_t item = display.add_object(2, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 2, 0, "I", 0, 1, 0, wide);
        EXPECT_EQ(display.object(item).column, i % 2 ? 0 : 1);
        EXPECT_EQ(display.object(item).row, i);
    }
}

TEST_F(DISPLAY_MODEL, texts_are_cut_to_their_fields)
{
    DISPLAY display;
    const std::string long_text(300, 'a');
    const std::int16_t plain = add_text(display, long_text.c_str());
    EXPECT_EQ(std::strlen(display.object(plain).text), 255u);

    const std::int16_t menu = display.add_area(0, 0, 0, 0, 1, nullptr, 0, nullptr, 0, 0, plain);
    const std::int16_t item = add_text(display, long_text.c_str(), menu);
    // The five spaces count towards the 255 characters, so 250 letters of the text remain.
    EXPECT_EQ(std::strlen(display.object(item).text), 255u);
    EXPECT_EQ(std::string(display.object(item).text, 6), "     a");

    // A text field hands edits to the caller's buffer, never more than the buffer was given for.
    struct {
        char text[21] = "hint";
        // Follows the 21 bytes of text without padding, so a write past the buffer's end would
        // change it.
        char guard[8] = "GUARD";
    } buffer;
    // The object keeps using buffer.text after this call, so the buffer has to outlive the edits
    // made through the field.
    const std::int16_t field = add_text(display, buffer.text, -1, 1, 1, 200, 20, 0x10, 0x8 | 0x10, -20);
    // The caret starts behind the last of the four letters of "hint".
    EXPECT_EQ(display.object(field).caret, 4);
    display.object(field).set_text(long_text.c_str(), 0);
    EXPECT_EQ(std::strlen(buffer.text), 20u);
    EXPECT_STREQ(buffer.guard, "GUARD");
    // The object's own copy keeps 255 characters although the caller's buffer received only 20.
    EXPECT_EQ(std::strlen(display.object(field).text), 255u);

    // A null text is reported and changes nothing.
    test_support::RECORDING_REPORTS reports;
    display.object(plain).set_text(nullptr, 0);
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_EQ(std::strlen(display.object(plain).text), 255u);
}

TEST_F(DISPLAY_MODEL, objects_of_grids_and_missing_areas)
{
    DISPLAY display;
    const std::int16_t grid = add_plain_area(display, area_flag::grid);
    const std::int16_t in_grid = add_text(display, "hidden", grid);
    // An object of a grid remembers its area but joins neither that area's list nor the top
    // level's; it is reached by index only.
    EXPECT_EQ(display.object(in_grid).area, grid);
    EXPECT_TRUE(display.area(grid).object_list.empty());
    EXPECT_TRUE(display.top_objects.empty());

    // An area that does not exist (-1 from a refused add_area, or any other index) means the top level.
    EXPECT_EQ(display.object(add_text(display, "top", -1)).area, -1);
    // Only area 0 exists here, so index 120 is treated like -1 and the object joins the top-level
    // list.
    EXPECT_EQ(display.object(add_text(display, "stray", 120)).area, -1);
    EXPECT_EQ(display.top_objects.size(), 2u);
    // Index 1 is the "top" object, as the grid's object took 0. Index -1 is accepted too and gives
    // 0 for both values.
    EXPECT_EQ(display.get_object_action(1), 7);
    EXPECT_EQ(display.get_object_param(1), 9);
    EXPECT_EQ(display.get_object_action(-1), 0);
    EXPECT_EQ(display.get_object_param(-1), 0);
}

TEST_F(DISPLAY_MODEL, area_objects_are_listed_by_row_in_the_order_added)
{
    DISPLAY display;
    const std::int16_t area = add_plain_area(display);
    const int rows[] = {3, 1, 3, 0, 1};
    for (int row : rows) display.add_object(1, 0, 0, 0, 0, 0, row, 0, 0, 0, 0, 1, 0, "", 0, 0, 0, area);
    // Sorted by row with ties in adding order: object 3 has row 0, objects 1 and 4 row 1, objects
    // 0 and 2 row 3.
    EXPECT_EQ(display.area(area).object_list, (std::vector<std::int16_t>{3, 1, 4, 0, 2}));
    EXPECT_EQ(display.area(area).first_row, 0);
    EXPECT_EQ(display.area(area).last_row, 3);
}

TEST_F(DISPLAY_MODEL, the_text_layout_adds_to_the_current_display)
{
    DISPLAY_OBJECT_REQUEST request;
    request.left_x = 40;
    request.right_x = 90;
    request.row = 3;
    request.text = "Arsenal";
    request.action = 5;
    request.parameter = 12;
    request.area = -1;
    EXPECT_EQ(add_display_object(request), -1) << "no current display";

    DISPLAY display;
    // Only the address of a local is handed over, so this display must stay alive for as long as
    // requests can reach it.
    set_current_display(&display);
    const int index = add_display_object(request);
    ASSERT_EQ(index, 0);
    const GUIO& o = display.object(0);
    EXPECT_STREQ(o.text, "Arsenal");
    EXPECT_EQ((std::array<int, 5>{o.x1, o.x2, o.row, o.action, o.parameter}), (std::array<int, 5>{40, 90, 3, 5, 12}));
    set_current_display(nullptr);
    EXPECT_EQ(add_display_object(request), -1);
}

}  // namespace
