// Area layout: weights to pixel spans, the scroll bar and its thumb, top rows, scrolling by the bar, the
// keys and the wheel, and where pop-up menus open.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "base/display/colours.h"
#include "base/display/display.h"
#include "tests/display/display_fixture.h"

namespace {

using AREA_LAYOUT = DISPLAY_SCREEN;
using SPANS = std::vector<std::pair<int, int>>;

// Both ends of a span are inclusive and count from the area's left edge. Just the laid-out columns
// are read, so an area whose layout was refused gives an empty list.
SPANS column_spans(const AREA& area)
{
    SPANS spans;
    for (int i = 0; i < area.laid_out_columns; ++i) spans.emplace_back(area.column_left[i], area.column_right[i]);
    return spans;
}

// Row bounds count from the area's top edge: an area starting at y 100 still has its first row at
// 0.
SPANS row_spans(const AREA& area)
{
    SPANS spans;
    for (int i = 0; i < area.laid_out_rows; ++i) spans.emplace_back(area.row_top[i], area.row_bottom[i]);
    return spans;
}

// An area with one object in column 0 of each of the given rows.
std::int16_t list_area(DISPLAY& display, int x1, int y1, int x2, int y2, int columns, const std::vector<std::uint8_t>& weights,
                       int visible_rows, int flags, int rows)
{
    // An empty weight list becomes a null pointer, which asks for equal columns. The null row
    // weights likewise give rows of equal height.
    const std::int16_t area = display.add_area(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                                               static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2),
                                               static_cast<std::uint8_t>(columns), weights.empty() ? nullptr : weights.data(),
                                               static_cast<std::uint8_t>(visible_rows), nullptr, flags, 0, -1);
    // The objects are added after the area because they name it by its index, the last argument.
    for (int row = 0; row < rows; ++row) display.add_object(1, 0, 0, 0, 0, 0, row, 0x10, 0, 0, 0, 1, 0, "", 0, 0, 0, area);
    return area;
}

// Without margins, 400 pixels over weights 1 2 1 make 100 a unit, with boundaries at 100 and 300.
// The boundary pixel belongs to neither neighbour, hence 0-99, 101-299 and 301-399. A scroll bar
// takes 22 pixels off the right, 20 for itself and 2 of gap, leaving 0-377: 94.5 a unit, with
// boundaries cut down to 94 and 283.
TEST_F(AREA_LAYOUT, weights_give_pixel_spans)
{
    struct CASE {
        const char* name;
        int x1, x2, flags, columns;
        std::vector<std::uint8_t> weights;
        int visible_rows, rows;
        SPANS columns_want;
        bool bar;
    };
    const CASE cases[] = {
        {"weights 1 2 1 without margins", 0, 399, area_flag::no_margins, 3, {1, 2, 1}, 10, 10,
         {{0, 99}, {101, 299}, {301, 399}}, false},
        {"equal columns with margins", 100, 299, 0, 2, {}, 10, 10, {{2, 99}, {101, 197}}, false},
        {"weights of 0 count as equal", 0, 399, area_flag::no_margins, 2, {0, 0}, 10, 10, {{0, 199}, {201, 399}}, false},
        {"rows overflow: a bar narrows the columns", 0, 399, area_flag::no_margins, 3, {1, 2, 1}, 10, 11,
         {{0, 93}, {95, 282}, {284, 377}}, true},
        {"one row too many with margins", 100, 299, 0, 2, {}, 10, 11, {{2, 88}, {90, 175}}, true},
    };
    for (const CASE& c : cases) {
        // A new display for each case keeps the areas of one case from affecting the next.
        DISPLAY display;
        const std::int16_t index = list_area(display, c.x1, 0, c.x2, 299, c.columns, c.weights, c.visible_rows, c.flags, c.rows);
        AREA& area = display.area(index);
        area.layout();
        EXPECT_EQ(column_spans(area), c.columns_want) << c.name;
        EXPECT_EQ(area.has_scroll_bar, c.bar ? 1 : 0) << c.name;
        if (c.bar) {
            // Bar bounds are inclusive too, so a difference of 19 means 20 pixels.
            EXPECT_EQ(area.bar_x2 - area.bar_x1, 19) << c.name;
        }
    }
}

TEST_F(AREA_LAYOUT, rows_and_margins)
{
    DISPLAY display;
    const std::uint8_t row_weights[] = {1, 3};
    const std::int16_t weighted = display.add_area(0, 100, 399, 199, 1, nullptr, 2, row_weights, area_flag::no_margins, 0, -1);
    const std::int16_t margins = display.add_area(0, 0, 399, 99, 1, nullptr, 2, nullptr, 0, 0, -1);
    const std::int16_t small = display.add_area(0, 0, 399, 99, 1, nullptr, 2, nullptr, area_flag::small_margin, 0, -1);
    const std::int16_t single = display.add_area(0, 0, 399, 99, 1, nullptr, 1, nullptr, 0, 0, -1);
    for (std::int16_t index : {weighted, margins, small, single}) display.area(index).layout();
    // Weights 1 and 3 over 100 pixels put the boundary at 25, and that pixel is left out.
    EXPECT_EQ(row_spans(display.area(weighted)), (SPANS{{0, 24}, {26, 99}}));
    // The ordinary margin is 8 above and below when there are several rows: 84 pixels remain, and
    // the boundary falls at 8 + 42 = 50.
    EXPECT_EQ(row_spans(display.area(margins)), (SPANS{{8, 49}, {51, 91}}));
    EXPECT_EQ(row_spans(display.area(small)), (SPANS{{2, 49}, {51, 97}}));
    // With a single visible row the same flags give a margin of 2 instead of 8.
    EXPECT_EQ(row_spans(display.area(single)), (SPANS{{2, 97}}));

    test_support::RECORDING_REPORTS reports;
    // 31 columns are more than an area can lay out. The layout is refused with one report, and the
    // column count stays 0 so that nobody reads bounds that were not set.
    const std::int16_t too_wide = display.add_area(0, 0, 799, 99, 31, nullptr, 1, nullptr, 0, 0, -1);
    display.area(too_wide).layout();
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_EQ(display.area(too_wide).laid_out_columns, 0);
}

TEST_F(AREA_LAYOUT, scroll_bar_geometry_thumb_and_top_row)
{
    DISPLAY display;
    // Track 20..279 (260 pixels) for an area 0..299 without margins.
    const std::int16_t twenty = list_area(display, 0, 0, 399, 299, 1, {}, 10, area_flag::no_margins, 20);
    const std::int16_t thousand = list_area(display, 0, 0, 399, 299, 1, {}, 5, area_flag::no_margins, 1000);
    AREA& a = display.area(twenty);
    a.layout();
    EXPECT_EQ((std::array<int, 6>{a.bar_x1, a.bar_y1, a.bar_x2, a.bar_y2, a.track_top, a.track_bottom}),
              (std::array<int, 6>{380, 0, 399, 299, 20, 279}));
    // The thumb takes the visible share of the track: 260 x 10 / 20 = 130. The last top row is 20
    // rows less the 10 visible.
    EXPECT_EQ(a.thumb_height, 130);
    EXPECT_EQ(a.last_top_row, 10);
    EXPECT_EQ(a.thumb_y1, 20);
    EXPECT_EQ(active_scroll_bar(), &a);

    AREA& b = display.area(thousand);
    b.layout();
    // The plain share would be 260 x 5 / 1000, about 1 pixel.
    EXPECT_EQ(b.thumb_height, 10) << "a thumb never shrinks below 10 pixels";
    // Laying out a second area with a bar makes that bar the active one, in place of the first.
    EXPECT_EQ(active_scroll_bar(), &b);

    // set_top_row keeps to 0 .. last row - visible rows + 1; the next layout shows it.
    struct CASE {
        int asked, wanted;
    };
    // The list has rows 0 to 20, so the last allowed top row is 20 - 10 + 1 = 11. The three cases
    // are past the end, before the start and within the range.
    for (const CASE& c : {CASE{50, 11}, CASE{-5, 0}, CASE{4, 4}}) {
        DISPLAY list;
        const std::int16_t index = list_area(list, 0, 0, 399, 299, 1, {}, 10, area_flag::no_margins, 21);
        AREA& area = list.area(index);
        area.set_top_row(c.asked);
        // The request is already limited here, before any layout; top_row itself is compared after
        // the layout has taken the request over.
        EXPECT_EQ(area.wanted_top_row, c.wanted) << c.asked;
        area.layout();
        EXPECT_EQ(area.top_row, c.wanted);
        EXPECT_EQ(area.first_visible_row(), c.wanted);
        // thumb y1 = track top + (track - thumb + 1) x top row / last top row
        EXPECT_EQ(area.thumb_y1, 20 + (260 - area.thumb_height) * c.wanted / 11);
    }
}

TEST_F(AREA_LAYOUT, scrolling_back_lands_on_the_first_object_of_a_row)
{
    DISPLAY display;
    const std::int16_t index = display.add_area(0, 0, 399, 299, 2, nullptr, 4, nullptr, 0, 0, -1);
    // Objects are added row by row, two to a row, so row r holds objects 2r and 2r + 1. The object
    // numbers below rest on this order.
    for (int row = 0; row < 12; ++row)
        for (int column = 0; column < 2; ++column)
            display.add_object(1, 0, 0, 0, 0, column, row, 0x10, 0, 0, 0, 1, 0, "", 0, 0, 0, index);
    AREA& area = display.area(index);
    area.set_top_row(5);
    display.draw();
    EXPECT_EQ(area.first_visible_row(), 5);
    EXPECT_EQ(area.first_visible, 10);
    area.scroll_rows(-1);
    // Row 4 starts with object 8. Stopping at 9, the first one met going back, would lose the left
    // column of the row.
    EXPECT_EQ(area.first_visible, 8);
    area.scroll_rows(3);
    EXPECT_EQ(area.first_visible_row(), 7);
    area.scroll_rows(100);
    // Row 11 holds objects 22 and 23, so scrolling past the end stops at 23 and not at the start
    // of the last row.
    EXPECT_EQ(area.first_visible, 23) << "the end of the list stays on the last object";
    area.scroll_rows(-100);
    EXPECT_EQ(area.first_visible, 0);
}

TEST_F(AREA_LAYOUT, rows_are_placed_in_slots_counted_from_row_0)
{
    // Rows 1..20 in 5 visible rows: row r takes slot r - (first shown row - 1); a slot past the last laid-out
    // row is not drawn.
    DISPLAY display;
    const std::int16_t index = display.add_area(0, 0, 399, 299, 1, nullptr, 5, nullptr, area_flag::no_margins | 0x10,
                                                static_cast<std::int16_t>(colour_navy), -1);
    // Row 0 is left without an object on purpose, and the colours alternate so that a pixel tells
    // odd rows from even ones.
    for (int row = 1; row <= 20; ++row)
        display.add_object(1, 0, 0, 0, 0, 0, row, 0x10, static_cast<std::int16_t>(row % 2 ? colour_red : colour_green), 0, 0,
                           1, 0, "", 0, 0, 0, index);
    display.draw();
    // Slots of 60 pixels: 0-58, 60-118 ... (the bar narrows the column to 0..377).
    EXPECT_EQ(at(10, 30), colour_navy) << "slot 0 stays empty";
    // With row 1 shown first, row 1 takes slot 1 - (1 - 1) = 1, pixels 60 to 118, and is odd, so
    // red.
    EXPECT_EQ(at(10, 90), colour_red);
    // Row 4 takes slot 4, pixels 240 to 298, and is even, so green.
    EXPECT_EQ(at(10, 270), colour_green);
    EXPECT_EQ(at(10, 0), colour_navy) << "row 5 would take slot 5, which has no bounds, and is not drawn";
    // The pixel below changes with no draw call in between, so scrolling must redraw the area
    // itself.
    display.area(index).scroll_rows(3);
    EXPECT_EQ(display.area(index).first_visible_row(), 4);
    // The first shown row is now 4, so row 4 goes to slot 4 - (4 - 1) = 1.
    EXPECT_EQ(at(10, 90), colour_green) << "row 4 in slot 1";
}

// Gives each test a drawn list with a scroll bar and a way to press the mouse at a point. The
// display is drawn in SetUp because clicks are matched against the bar's bounds, which the layout
// sets.
class SCROLL_BAR_INPUT : public DISPLAY_SCREEN {
protected:
    void SetUp() override
    {
        DISPLAY_SCREEN::SetUp();
        // 30 rows in 10 visible; track 20..279, thumb 86 pixels, last top row 20.
        index = list_area(display, 0, 0, 399, 299, 1, {}, 10, area_flag::no_margins, 30);
        display.draw();
    }
    AREA& area() { return display.area(index); }
    // Sets the mouse state directly and asks the bar once. The button stays down afterwards, as a
    // drag needs; a test that wants a release clears it itself.
    int press(int x, int y)
    {
        input_state.mouse_x = x;
        input_state.mouse_y = y;
        input_state.left_button_down = 1;
        return display.click_scroll_bar(index);
    }
    DISPLAY display;
    std::int16_t index = -1;
};

TEST_F(SCROLL_BAR_INPUT, arrows_and_track_move_the_rows)
{
    // The result is 1 when the rows moved and 0 when they did not. The arrow is still recorded as
    // pressed although there is nothing above row 0.
    EXPECT_EQ(press(390, 5), 0) << "up arrow at the top";
    EXPECT_EQ(area().pressed_part, 1);
    EXPECT_EQ(press(390, 290), 1);
    EXPECT_EQ(area().top_row, 1);
    EXPECT_EQ(area().pressed_part, 2);
    EXPECT_EQ(area().first_visible_row(), 1);
    // At top row 1 the thumb covers 28 to 113, so y 270 lies below it. A page is the 10 visible
    // rows: 1 + 10 = 11.
    EXPECT_EQ(press(390, 270), 1) << "track below the thumb: a page";
    EXPECT_EQ(area().top_row, 11);
    EXPECT_EQ(area().thumb_y1, 20 + (260 - 86) * 11 / 20);
    EXPECT_EQ(press(390, 270), 1);
    // 11 + 10 would be 21, which is cut to 20.
    EXPECT_EQ(area().top_row, 20) << "never past the last top row";
    EXPECT_EQ(press(390, 290), 0);
    // The thumb now covers 194 to 279, so y 25 is on the track above it and goes back a page.
    EXPECT_EQ(press(390, 25), 1) << "track above the thumb";
    EXPECT_EQ(area().top_row, 10);
    EXPECT_EQ(area().first_visible_row(), 10);
    EXPECT_EQ(press(300, 25), 0) << "outside the bar";
}

TEST_F(SCROLL_BAR_INPUT, dragging_the_thumb)
{
    // Gripping 5 pixels below the thumb's top shows that the drag keeps this distance instead of
    // jumping the thumb's top to the mouse.
    const int grab = area().thumb_y1 + 5;
    // Taking hold moves no rows, hence 0; what changes is the display's input state.
    EXPECT_EQ(press(390, grab), 0);
    EXPECT_EQ(display.input_state, input_thumb_drag);
    input_state.mouse_y = grab + 87;  // half the thumb's travel of 174
    EXPECT_EQ(display.drag_scroll_thumb(), -1);
    EXPECT_EQ(area().thumb_y1, 20 + 87);
    // 87 pixels of the 174 are half the way, so the top row is 20 x 87 / 174 = 10.
    EXPECT_EQ(area().top_row, 10);
    EXPECT_EQ(area().first_visible_row(), 10);
    // Far below the area, the mouse can pull the thumb no further than y1 194, which stands for
    // the last top row.
    input_state.mouse_y = 599;
    display.drag_scroll_thumb();
    EXPECT_EQ(area().thumb_y2, 279) << "the thumb stays on the track";
    EXPECT_EQ(area().top_row, 20);
    // The release is noticed at the next drag call, which ends the drag and returns the display to
    // tracking.
    input_state.left_button_down = 0;
    display.drag_scroll_thumb();
    EXPECT_EQ(display.input_state, input_tracking);
}

TEST_F(SCROLL_BAR_INPUT, keys_and_wheel_press_the_active_bar)
{
    INPUT_HOOKS hooks;
    // The hook turns a key or a wheel turn into a press on the active bar, which SetUp's draw has
    // made this list's bar.
    hooks.scroll = press_scroll_part;
    set_input_hooks(hooks);
    auto run_presses = [&] {
        pump_messages();
        // Ten passes are more than the wheel turns need, so a press that did not end after its
        // count would show as too many rows.
        for (int pass = 0; pass < 10; ++pass) {
            display.click_scroll_bar(index);
            pump_messages();
        }
    };
    // Each input waits for its tick on the virtual clock, then is pressed for its count of pumps.
    auto send = [&](platform::EVENT event) {
        script({event});
        // Without moving the clock past the event spacing the scripted event would not be due yet.
        platform::advance_virtual_clock(2 * event_spacing);
        run_presses();
    };
    platform::EVENT wheel;
    wheel.kind = platform::EVENT_KIND::wheel;
    // A wheel step is 120, so this is three steps and must move exactly three rows.
    wheel.delta = -3 * 120;  // towards the user
    send(wheel);
    EXPECT_EQ(area().top_row, 3);
    wheel.delta = 2 * 120;  // away from the user: up two rows
    send(wheel);
    EXPECT_EQ(area().top_row, 1);
    send(key(0x22));  // Page Down
    EXPECT_EQ(area().top_row, 11);
    send(key(0x26));  // Up
    EXPECT_EQ(area().top_row, 10);
    // The presses made for keys and wheel must not leave the mouse button looking held.
    EXPECT_EQ(input_state.left_button_down, 0);
    send(key(0x24));  // Home asks for a part without effect
    EXPECT_EQ(area().top_row, 10);
}

TEST_F(AREA_LAYOUT, menus_open_where_the_rules_place_them)
{
    struct CASE {
        const char* name;
        int owner_x1, owner_y1, owner_x2, owner_y2, flags;
        int want_x, want_y;
    };
    // Menus 150 x 100.
    const CASE cases[] = {
        {"beside, to the right", 100, 100, 200, 120, 0, 203, 100},
        {"beside, left of an owner right of 400", 500, 100, 600, 120, 0, 347, 100},
        {"right forced", 500, 100, 600, 120, area_flag::open_right, 603, 100},
        {"left forced", 100, 100, 200, 120, area_flag::open_left, -53, 100},
        {"upward when it does not fit below", 100, 550, 200, 570, 0, 203, 470},
        {"downward forced", 100, 550, 200, 570, area_flag::open_downward, 203, 550},
        {"upward forced", 100, 100, 200, 120, area_flag::open_upward, 203, 20},
        {"upward kept on the screen", 100, 10, 200, 30, area_flag::open_upward, 203, 0},
        {"drop-down", 100, 100, 200, 120, area_flag::drop_down, 100, 123},
        {"drop-down right of 400", 500, 100, 600, 120, area_flag::drop_down, 450, 123},
        {"drop-down above when it does not fit", 100, 500, 200, 520, area_flag::drop_down, 100, 397},
    };
    // Beside an owner the gap is 3: 200 + 3 = 203 to the right, 500 - 3 - 150 = 347 to the left.
    // Opening upward lines up the bottom edges, 570 - 100 = 470, and a top above the screen
    // becomes 0. A drop-down starts at 120 + 3 = 123; right of 400 it lines up the right edges,
    // 600 - 150 = 450, and above its owner it starts at 500 - 3 - 100 = 397.
    for (const CASE& c : cases) {
        DISPLAY display;
        const std::int16_t owner = display.add_object(2, c.owner_x1, c.owner_y1, c.owner_x2, c.owner_y2, 0, 0, 0x30, 0, 0,
                                                      0, 1, 0, "OWNER", 0, 1, 0, -1);
        const std::int16_t menu = display.add_area(0, 0, 0, 0, 1, nullptr, 0, nullptr, c.flags, 0, owner);
        // The size is set by hand because no layout runs here; with x1 and y1 at 0, these corners
        // are the width and height.
        display.area(menu).x2 = 150;
        display.area(menu).y2 = 100;
        int x = 0, y = 0;
        display.area(menu).menu_position(x, y);
        EXPECT_EQ((std::pair<int, int>{x, y}), (std::pair<int, int>{c.want_x, c.want_y})) << c.name;
    }
}

TEST_F(AREA_LAYOUT, sub_menus_open_beside_their_item_and_menus_stay_on_the_screen)
{
    DISPLAY display;
    const std::int16_t owner = display.add_object(2, 100, 100, 200, 120, 0, 0, 0x30, 0, 0, 0, 1, 0, "OWNER", 0, 1, 0, -1);
    const std::int16_t menu = display.add_area(0, 0, 0, 0, 1, nullptr, 0, nullptr, 0x10, 0, owner);
    const std::int16_t item = display.add_object(2, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 1, 0, "ITEM", 0, 1, 0, menu);
    const std::int16_t sub = display.add_area(0, 0, 0, 0, 1, nullptr, 0, nullptr, 0x10, 0, item);
    display.add_object(2, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 1, 0, "SUB", 0, 1, 0, sub);
    // Drawing comes first so that the menu has its size before it is opened and the item its place
    // before the sub-menu asks for it.
    display.draw();
    display.area(menu).open_menu();
    EXPECT_EQ(display.area(menu).x1, 203);
    EXPECT_EQ(display.area(menu).y1, 100);
    const GUIO& o = display.object(item);
    int x = 0, y = 0;
    // The sub-menu's owner is an item and not a free-standing object, yet the same rule holds: 3
    // pixels to the right, tops level.
    display.area(sub).menu_position(x, y);
    EXPECT_EQ(x, o.x2 + 3);
    EXPECT_EQ(y, o.y1);

    // A menu pushed past the screen's edges is moved back onto it, each correction reported.
    test_support::RECORDING_REPORTS reports;
    AREA& m = display.area(menu);
    // Measured before the move, since the move overwrites the corners; the expected values below
    // depend on the size staying the same.
    const int width = m.x2 - m.x1, height = m.y2 - m.y1;
    m.move_by(790, -40);
    EXPECT_EQ((std::array<int, 4>{m.x1, m.y1, m.x2, m.y2}), (std::array<int, 4>{799 - width, 0, 799, height}));
    // One correction for the right edge and one for the top make two reports.
    EXPECT_EQ(reports.error_count(), 2u);
}

}  // namespace
