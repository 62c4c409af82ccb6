// The ready-made page elements built through the screen manager on this PC's display: the geometry of a
// choice grid with a centred last row, option tabs split over two strips, Back and Next, page controls
// and text areas, probed at their coordinates and kept as PNGs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "tests/display/display_fixture.h"

namespace {

// A single byte stands in for the manager, so only its address is of use here: nothing in these
// tests may read STAFF fields through it.
char storage;
STAFF* const manager = reinterpret_cast<STAFF*>(&storage);

// The braces zero the whole item first. strncpy then copies at most one character less than the
// label holds, so the last byte stays zero and an overlong label is cut but still terminated.
OPTION_ITEM item(const char* label, std::int32_t action, std::int32_t key)
{
    OPTION_ITEM o{};
    o.font = -1;
    o.text_colour = 0;
    std::strncpy(o.label, label, sizeof o.label - 1);
    o.action = action;
    o.key = key;
    return o;
}

class PAGE_ELEMENTS : public DISPLAY_SCREEN {
protected:
    void SetUp() override
    {
        // The base fixture comes first, then the reset, then a manager at slot 0, and that slot is
        // made current before the first add. TearDown goes the other way and resets the manager
        // before the base fixture finishes.
        DISPLAY_SCREEN::SetUp();
        SCREEN_MANAGER& sm = screen_manager();
        sm.reset();
        sm.add_manager(0, manager);
        sm.set_current_slot(0);
        // A plain page to probe against.
        AREA_REQUEST page;
        page.x1 = 0, page.y1 = 0, page.x2 = 799, page.y2 = 599;
        page.flags = 0x10;
        page.colour = static_cast<std::int16_t>(colour_teal);
        // The teal page becomes area 0, so what a test adds starts at area 1. The tab test counts
        // on this, and every teal probe means that nothing was drawn there.
        sm.add_area(page);
    }
    void TearDown() override
    {
        screen_manager().reset();
        DISPLAY_SCREEN::TearDown();
    }
    static DISPLAY& page() { return screen_manager().local_display(); }
    // Checks on objects can run before this, but pixel probes see the page only as it was at the
    // last call.
    void draw_and_keep(const char* name)
    {
        page().draw();
        EXPECT_TRUE(platform::save_frame_png((test_support::artefact_folder() / name).string()));
    }
    // The objects of an area, in the order added.
    static std::vector<const GUIO*> objects_of(std::int16_t area)
    {
        std::vector<const GUIO*> found;
        for (int i = 0; i < page().object_count; ++i)
            if (page().object(i).area == area) found.push_back(&page().object(i));
        return found;
    }
    // This finds an element only if its objects lie in the last area it adds; on a display without
    // areas it gives -1.
    static std::int16_t last_area() { return static_cast<std::int16_t>(page().area_count - 1); }

    test_support::RECORDING_REPORTS reports;
};

TEST_F(PAGE_ELEMENTS, seven_choice_buttons_fill_two_rows_and_centre_the_last)
{
    std::vector<OPTION_ITEM> items;
    // The key is the list size before the push, so it records the original position: Gamma 0,
    // Alpha 1, up to Foxtrot 6. That lets the checks below follow each item through the sort.
    for (const char* label : {"Gamma", "Alpha", "Echo", "Bravo", "Golf", "Delta", "Foxtrot"})
        items.push_back(item(label, 10, static_cast<std::int32_t>(items.size())));
    // Bits 0 (Gamma) and 3 (Bravo) move with their items when sorted.
    ASSERT_EQ(add_choice_grid(110, 300, 780, 479, 3, 3, 2, 7, items.data(), 0x9, 1), 1);
    const std::int16_t grid = last_area();
    const auto buttons = objects_of(grid);
    ASSERT_EQ(buttons.size(), 7u);
    const char* sorted[] = {"Alpha", "Bravo", "Delta", "Echo", "Foxtrot", "Gamma", "Golf"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_STREQ(buttons[static_cast<std::size_t>(i)]->text, sorted[i]);
        // Cells fill row by row: button 5 is column 2 of row 1, and button 6 is alone in column 0
        // of row 2.
        EXPECT_EQ(buttons[static_cast<std::size_t>(i)]->column, i % 3);
        EXPECT_EQ(buttons[static_cast<std::size_t>(i)]->row, i / 3);
        // The mask 0x9 marks original items 0 and 3. After sorting, Gamma stands at 5 and Bravo at
        // 1; a mask applied after the sort would mark Alpha and Echo instead.
        const bool selected = i == 1 || i == 5;
        EXPECT_EQ(buttons[static_cast<std::size_t>(i)]->box_flags, selected ? 0x822 : 0x22) << sorted[i];
        // Compared as unsigned, because a signed 16-bit colour with its top bit set would become a
        // negative int and never equal the constant.
        EXPECT_EQ(static_cast<std::uint16_t>(buttons[static_cast<std::size_t>(i)]->text_colour),
                  selected ? colour_yellow : colour_light_grey);
        const int keys[] = {1, 3, 5, 2, 6, 0, 4};
        EXPECT_EQ(buttons[static_cast<std::size_t>(i)]->parameter, keys[i]);
    }
    // w = (780 - 6 - 110 + 3) / 3 = 222; the lone button starts at 110 + (780 - 224 - 110 + 3) / 2 = 334.
    EXPECT_EQ(buttons[6]->given_x1, 334);
    // Both edges belong to the button: 334 + 222 - 1 = 555.
    EXPECT_EQ(buttons[6]->given_x2, 555);
    EXPECT_EQ(buttons[0]->given_x1, 0) << "full rows take their cells";
    draw_and_keep("page_elements_choice_grid.png");
    const AREA& a = page().area(grid);
    // Row tops and bottoms count from the top of the area, so y1 is added to get a screen
    // coordinate.
    const int third_row_y = a.y1 + (a.row_top[2] + a.row_bottom[2]) / 2;
    const int first_row_y = a.y1 + (a.row_top[0] + a.row_bottom[0]) / 2;
    EXPECT_NE(at(340, third_row_y), colour_teal) << "the centred button darkens the page";
    EXPECT_NE(at(550, third_row_y), colour_teal);
    EXPECT_EQ(at(200, third_row_y), colour_teal) << "nothing left of the centred button";
    EXPECT_EQ(at(700, third_row_y), colour_teal) << "nothing right of it";
    EXPECT_NE(at(200, first_row_y), colour_teal);
    EXPECT_NE(at(700, first_row_y), colour_teal);

    // An item count of 0 must add nothing, return 0 and make exactly one report; clearing first
    // keeps earlier reports out of the count.
    reports.clear();
    EXPECT_EQ(add_choice_grid(110, 300, 780, 479, 3, 3, 2, 0, items.data(), 0, 0), 0);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(PAGE_ELEMENTS, seven_option_tabs_split_four_above_and_three_below)
{
    std::vector<OPTION_ITEM> items;
    // Seven items are shown, but thirteen exist so that the oversized call further down has a full
    // array behind it. Item 2 has no action, and the others share action 7 with the current tab.
    for (int i = 0; i < 13; ++i) items.push_back(item(("Tab " + std::to_string(i)).c_str(), i == 2 ? 0 : 7, i));
    std::int32_t top = 130, bottom = 540;
    ASSERT_EQ(add_option_tabs(items.data(), 7, 1, &top, &bottom, 1), 1);
    // Top and bottom are read and written back: each strip takes 45 pixels, 130 to 175 and 540 to
    // 495, and what lies between is left for the page.
    EXPECT_EQ(top, 175);
    EXPECT_EQ(bottom, 495);
    ASSERT_EQ(page().area_count, 5);
    const auto upper = objects_of(2);
    const auto lower = objects_of(4);
    ASSERT_EQ(upper.size(), 4u);
    ASSERT_EQ(lower.size(), 3u);
    EXPECT_EQ(page().area(2).columns, 4);
    EXPECT_EQ(upper[1]->box_flags, 0x830) << "the current tab";
    EXPECT_EQ(static_cast<std::uint16_t>(upper[1]->text_colour), colour_yellow);
    EXPECT_EQ(upper[1]->type, 2);
    EXPECT_EQ(upper[2]->type, 2) << "a tab without action";
    EXPECT_EQ(upper[0]->type, 2) << "a tab with the current tab's action";
    // All three kinds of tab are type 2, so the colour is what tells a tab sharing the current
    // action from one without an action.
    EXPECT_EQ(static_cast<std::uint16_t>(upper[0]->text_colour), colour_light_grey);
    EXPECT_EQ(static_cast<std::uint16_t>(upper[2]->text_colour), colour_light_cyan);
    draw_and_keep("page_elements_option_tabs.png");
    const std::uint16_t tab = rgb_to_pixel(32, 0, 96);
    EXPECT_EQ(at(106, 147), tab);
    EXPECT_EQ(at(106, 522), tab);
    EXPECT_EQ(at(400, 300), colour_teal);

    // Without the flag the top strip takes the smaller half.
    screen_manager().local_display().clear(1);
    // The first call changed both limits, so they are set again. The clear also removed the teal
    // page, which is why the buttons are now in areas 1 and 3 and not 2 and 4.
    top = 130, bottom = 540;
    ASSERT_EQ(add_option_tabs(items.data(), 7, 1, &top, &bottom, 0), 1);
    EXPECT_EQ(objects_of(1).size(), 3u);
    EXPECT_EQ(objects_of(3).size(), 4u);

    // Too many items, no items and a null limit each return 0 with one report.
    reports.clear();
    EXPECT_EQ(add_option_tabs(items.data(), 13, 1, &top, &bottom, 1), 0);
    EXPECT_EQ(add_option_tabs(items.data(), 0, 1, &top, &bottom, 1), 0);
    EXPECT_EQ(add_option_tabs(items.data(), 3, 1, nullptr, &bottom, 1), 0);
    EXPECT_EQ(reports.error_count(), 3u);
}

TEST_F(PAGE_ELEMENTS, back_disabled_is_an_engraved_text_and_next_a_button)
{
    // The 0 turns Back off: it becomes a type 1 text with action 0 but still fills the first cell,
    // so Next stays in the second.
    ASSERT_EQ(add_back_next_buttons(0, 1), 1);
    const auto cells = objects_of(last_area());
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_STREQ(cells[0]->text, "Back");
    EXPECT_EQ(cells[0]->type, 1);
    EXPECT_EQ(cells[0]->text_format, 44);
    EXPECT_EQ(cells[0]->action, 0);
    EXPECT_STREQ(cells[1]->text, "Next");
    EXPECT_EQ(cells[1]->type, 2);
    EXPECT_EQ(cells[1]->action, -3);
    draw_and_keep("page_elements_back_next.png");
    // Column 0 weighted 3 and column 1 weighted 1 over 100-790.
    EXPECT_EQ(at(106, 572), colour_grey);
    EXPECT_EQ(at(784, 572), colour_grey);
    EXPECT_EQ(at(400, 550), colour_teal);
}

TEST_F(PAGE_ELEMENTS, page_controls_on_the_first_and_the_last_page)
{
    struct CASE {
        int page;
        std::vector<std::int32_t> actions;  // >>, >, <, << in the order added
    };
    const CASE cases[] = {{1, {4, 3, 0, 0}}, {5, {0, 0, 2, 1}}, {3, {4, 3, 2, 1}}};
    for (const CASE& c : cases) {
        screen_manager().local_display().clear(1);
        // The last four arguments are the actions of <<, <, > and >>, while the objects are added
        // from the right edge leftwards. Page 1 of 5 therefore gives 4, 3, 0, 0: nothing lies
        // before it.
        const int left = add_page_controls(780, 520, c.page, 5, 1, 2, 3, 4);
        std::vector<std::int32_t> actions;
        std::string pages;
        for (int i = 0; i < page().object_count; ++i) {
            const GUIO& o = page().object(i);
            // A control that leads nowhere keeps type 2 and only loses its action, unlike Back, so
            // the one object of another type is the page text.
            if (o.type == 2) actions.push_back(o.action);
            else pages = o.text;
        }
        EXPECT_EQ(actions, c.actions) << "page " << c.page;
        EXPECT_EQ(pages, "Pg " + std::to_string(c.page) + "/5");
        EXPECT_EQ(left, page().object(4).given_x1) << "the result is the left edge of \"<<\"";
        if (c.page == 1) draw_and_keep("page_elements_page_controls_1_of_5.png");
        if (c.page == 5) draw_and_keep("page_elements_page_controls_5_of_5.png");
    }
    // Page 3 is never drawn, so the frame still shows page 5 of 5: both controls are navy there
    // although their action is 0.
    EXPECT_EQ(at(763, 524), colour_navy) << "\">>\" at 760-780";
    EXPECT_EQ(at(741, 524), colour_navy) << "\">\" at 738-758";
    EXPECT_NE(at(770, 510), colour_navy) << "above the controls";
}

TEST_F(PAGE_ELEMENTS, a_one_line_text_is_centred_in_the_middle_row_and_a_broken_one_starts_at_the_top)
{
    // The two text areas do not overlap, 145-235 and 245-335, so one PNG shows both.
    ASSERT_EQ(add_text_area(110, 145, 780, 235, 0x2, 0, 3, 1, static_cast<std::int16_t>(colour_light_grey),
                            "Short notice"), 1);
    auto lines = objects_of(last_area());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0]->row, 1);
    ASSERT_EQ(add_text_area(110, 245, 780, 335, 0x2, 0, 3, 1, static_cast<std::int16_t>(colour_light_grey),
                            "First line\nSecond line", {{"Second", 2005, 42}}), 1);
    lines = objects_of(last_area());
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0]->row, 0);
    bool linked = false;
    // The broken text may become more than two objects, so the link is looked for in all of them
    // and not at a fixed index.
    for (const GUIO* o : lines) linked = linked || (o->action == 2005 && o->parameter == 42);
    EXPECT_TRUE(linked) << "the hot word carries its link";
    draw_and_keep("page_elements_text_areas.png");
}

}  // namespace
