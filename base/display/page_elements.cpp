/*
 * Builds shared page furniture by turning each element into area and object requests for the
 * screen manager. Boxed elements add their area first, because the index it returns is what places
 * texts and buttons in it by column and row; the page controls instead go directly to screen
 * coordinates. A drop-down is made in two steps: add_drop_down gives the menu area, which the
 * caller then fills through chooser_row or add_link_text. Nothing is kept here between calls, so a
 * page that is rebuilt has to add its elements again.
 */
#include "base/display/page_elements.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "base/comp_text.h"
#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "base/report.h"

namespace {

// Requests hold colours as signed 16-bit values while pixels are unsigned. The bits stay the same:
// 0xF800 becomes -2048.
std::int16_t ink(std::uint16_t colour) { return static_cast<std::int16_t>(colour); }

// Request fields not set here keep the defaults of AREA_REQUEST.
std::int16_t add_box_area(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t columns,
                          const std::uint8_t* weights, std::uint8_t rows, std::int32_t flags, std::int16_t colour)
{
    AREA_REQUEST a;
    a.x1 = x1, a.y1 = y1, a.x2 = x2, a.y2 = y2;
    a.columns = columns;
    a.column_weights = weights;
    a.rows = rows;
    a.flags = flags;
    a.colour = colour;
    return screen_manager().add_area(a);
}

// Lays the composite text out in the area: centred in the middle row when it is one line that fits.
void lay_out_text(COMP_TEXT& text, std::int16_t area, std::int16_t x1, std::int16_t x2, std::uint8_t rows,
                  std::int16_t font, std::int16_t text_colour)
{
    const char* body = text.text();
    if (body == nullptr) return;
    // The text is drawn from x1 + 5 to x2 - 5, which is x2 - x1 - 9 pixels counting both ends: a
    // box from 100 to 790 leaves 681. A line break or a wider text means laying out from the top
    // over the rows.
    const bool one_line = std::strchr(body, '\n') == nullptr && font_text_width(font, body) <= x2 - x1 - 9;
    // Five rows give row 2, the middle; four give row 1, the upper of the two middle ones.
    int row = one_line ? (rows - 1) / 2 : 0;
    text.draw(area, x1 + 5, x2 - 5, row, font, text_colour, one_line ? comp_text_centre : 0, one_line ? 0 : rows);
}

}  // namespace

// The clickable words are added before the text is laid out, since the layout needs them in place.
// A null text is treated as an empty one.
int add_text_area(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int32_t area_flags,
                  std::int16_t area_colour, std::uint8_t rows, std::int16_t font, std::int16_t text_colour,
                  const char* text, std::initializer_list<TEXT_AREA_LINK> links)
{
    const std::int16_t area = add_box_area(x1, y1, x2, y2, 1, nullptr, rows, area_flags, area_colour);
    COMP_TEXT body(text != nullptr ? text : "");
    for (const TEXT_AREA_LINK& link : links) {
        // A null word ends the list early; links after it are ignored.
        if (link.word == nullptr) break;
        body.add_hot_word(link.word, link.link, link.object);
    }
    lay_out_text(body, area, x1, x2, rows, font, text_colour);
    return 1;
}

// The text stays the caller's, who adds any clickable words before the call; nothing is added or
// freed here.
int add_comp_text_area(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int32_t area_flags,
                       std::int16_t area_colour, std::uint8_t rows, std::int16_t font, std::int16_t text_colour,
                       COMP_TEXT* text)
{
    const std::int16_t area = add_box_area(x1, y1, x2, y2, 1, nullptr, rows, area_flags, area_colour);
    if (text != nullptr) lay_out_text(*text, area, x1, x2, rows, font, text_colour);
    return 1;
}

int add_choice_grid(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t columns,
                    std::uint8_t rows, std::int16_t default_font, int item_count, const OPTION_ITEM* items,
                    std::uint32_t selection_mask, int sort)
{
    // Zero columns are refused as well, because the widths and positions below divide by the
    // number of columns.
    if (item_count <= 0 || items == nullptr || columns == 0) {
        REPORT_ERROR();
        return 0;
    }
    // Sorting works on a copy, so the caller's array keeps its order.
    std::vector<OPTION_ITEM> list(items, items + item_count);
    std::vector<bool> selected(static_cast<std::size_t>(item_count));
    // The mask has 32 bits, so items from index 32 on are never selected; the test also keeps the
    // shift within the mask's width. Mask 5 selects items 0 and 2.
    for (int i = 0; i < item_count; ++i) selected[static_cast<std::size_t>(i)] = i < 32 && ((selection_mask >> i) & 1U) != 0;
    // The mask counts items in the caller's order, so each selection flag is swapped along with
    // its item. The comparison is bounded by the label's size because a label may fill its 200
    // bytes without a terminator.
    if (sort != 0)
        for (std::size_t i = 0; i < list.size(); ++i)
            for (std::size_t j = i + 1; j < list.size(); ++j)
                if (std::strncmp(list[i].label, list[j].label, sizeof list[i].label) > 0) {
                    std::swap(list[i], list[j]);
                    // Elements of vector<bool> are proxies, not references to bool, so the flags
                    // are exchanged through a plain bool.
                    const bool b = selected[i];
                    selected[i] = selected[j];
                    selected[j] = b;
                }

    SCREEN_MANAGER& screens = screen_manager();
    const std::int16_t area = add_box_area(x1, y1, x2, y2, columns, nullptr, rows, 0x1, 0);
    const int full_rows = item_count / columns;
    const int in_last_row = item_count % columns;
    // Divides the box among the columns with two pixels between neighbours. From 100 to 790 with
    // three columns, (790 - 6 - 100 + 3) / 3 gives 229; three buttons and two gaps make 691, the
    // full width.
    const int width = (x2 - 2 * columns - x1 + 3) / columns;
    for (int i = 0; i < item_count; ++i) {
        const OPTION_ITEM& item = list[static_cast<std::size_t>(i)];
        const bool on = selected[static_cast<std::size_t>(i)];
        OBJECT_REQUEST o;
        o.type = 2;
        o.column = i % columns;
        o.row = i / columns;
        // A selected button has the extra box flag 0x800, the one add_option_tabs gives the
        // current tab.
        o.box_flags = on ? 0x822 : 0x22;
        o.fill_colour = o.highlight_colour = ink(colour_navy);
        o.text_format = text_centred;
        const std::int16_t item_font = item.font;
        o.font = item_font != -1 ? item_font : default_font;
        const std::int16_t item_colour = item.text_colour;
        o.text_colour = item_colour != 0 ? item_colour : ink(on ? colour_yellow : colour_light_grey);
        // One byte longer than the label and zeroed, so that a label of the full 200 characters
        // still ends with a terminator.
        char label[sizeof item.label + 1] = {};
        std::memcpy(label, item.label, sizeof item.label);
        o.text = label;
        o.action = item.action;
        o.parameter = item.key;
        o.area = area;
        // True only for the items left over after the full rows. Seven items in three columns 229
        // wide, in a box from 100 to 790, leave one: start is 100 + 462 / 2 = 331, and the button
        // runs to 559, with 231 pixels to either edge.
        if (in_last_row != 0 && i / columns == full_rows) {
            // The last row is centred: its buttons keep x positions of their own, the row gives their y.
            const int start = x1 + (x2 - (width + 2) * in_last_row - x1 + 3) / 2;
            o.x1 = start + (i % columns) * (width + 2);
            o.x2 = o.x1 + width - 1;
        }
        screens.add_object(o);
    }
    return 1;
}

int add_option_tabs(const OPTION_ITEM* items, int item_count, std::int32_t current_key, std::int32_t* top_y,
                    std::int32_t* bottom_y, int first_strip_larger)
{
    if (items == nullptr || item_count <= 0) {
        REPORT_ERROR();
        return 0;
    }
    if (item_count > 12) {
        REPORT_ERROR();
        return 0;
    }
    if (top_y == nullptr || bottom_y == nullptr) {
        REPORT_ERROR();
        return 0;
    }
    const std::int16_t tab_colour = ink(rgb_to_pixel(32, 0, 96));
    int top_count = item_count;
    // Seven tabs split 4 and 3 with the flag, 3 and 4 without it; an even number splits equally
    // either way.
    if (item_count > 5) top_count = first_strip_larger != 0 ? (item_count + 1) / 2 : item_count / 2;
    // The action of the first tab with the current key, or 0 when no key matches. The strips
    // compare the other tabs with it.
    std::int32_t current_action = 0;
    for (int i = 0; i < item_count; ++i)
        if (items[i].key == current_key) {
            current_action = items[i].action;
            break;
        }
    SCREEN_MANAGER& screens = screen_manager();
    // Adds two areas over the same rectangle: a first one with flag 0x2 that gets no objects, then
    // the one that holds the tabs. Its lower and right edges are inclusive.
    auto strip = [&](int first, int count, std::int32_t y1, std::int32_t y2) {
        add_box_area(100, static_cast<std::int16_t>(y1), 790, static_cast<std::int16_t>(y2), 1, nullptr, 1, 0x2, 0);
        const std::int16_t area = add_box_area(100, static_cast<std::int16_t>(y1), 790, static_cast<std::int16_t>(y2),
                                               static_cast<std::uint8_t>(count), nullptr, 1, 0x1, 0);
        for (int i = 0; i < count; ++i) {
            const OPTION_ITEM& item = items[first + i];
            const std::int32_t action = item.action;
            const bool current = item.key == current_key;
            OBJECT_REQUEST o;
            // Type bit 0x4000 is added only for a tab with an action that differs from the current
            // tab's. Tabs without an action, or sharing the current one, keep the plain type 2.
            o.type = action != 0 && action != current_action ? 0x4002 : 2;
            o.column = i;
            o.box_flags = 0x30 | (current ? 0x800 : 0);
            o.fill_colour = o.highlight_colour = tab_colour;
            o.text_format = text_centred;
            const std::int16_t item_font = item.font;
            o.font = item_font != -1 ? item_font : 1;
            const std::int16_t item_colour = item.text_colour;
            // The item's own colour wins, even on the current tab. Then come yellow for the
            // current tab, grey for tabs with the same action, and cyan for those leading
            // elsewhere.
            o.text_colour = item_colour != 0     ? item_colour
                            : current              ? ink(colour_yellow)
                            : action == current_action ? ink(colour_light_grey)
                                                   : ink(colour_light_cyan);
            char label[sizeof item.label + 1] = {};
            std::memcpy(label, item.label, sizeof item.label);
            o.text = label;
            o.action = action;
            o.parameter = item.key;
            o.area = area;
            screens.add_object(o);
        }
    };
    // A strip covers 36 rows and the edge moves by 45, which leaves nine free: from 60 the tabs
    // take 60-95 and top_y becomes 105.
    strip(0, top_count, *top_y, *top_y + 35);
    *top_y += 45;
    if (top_count < item_count) {
        // The bottom strip is measured upwards: with bottom_y at 550 it takes 515-550, and
        // bottom_y becomes 505.
        strip(top_count, item_count - top_count, *bottom_y - 35, *bottom_y);
        *bottom_y -= 45;
    }
    return 1;
}

int add_back_next_buttons(int back_enabled, int next_enabled)
{
    // The column of "Back" has weight 3 and that of "Next" weight 1.
    static const std::uint8_t weights[] = {3, 1};
    const std::int16_t area = add_box_area(100, 555, 790, 590, 2, weights, 1, 0x1, 0);
    SCREEN_MANAGER& screens = screen_manager();
    char text[64];
    for (int column = 0; column < 2; ++column) {
        const bool enabled = (column == 0 ? back_enabled : next_enabled) != 0;
        format_message(text, column == 0 ? "Back" : "Next");
        if (enabled)
            screens.add_cell_button(area, column, 0, 0x30, ink(colour_grey), text_centred, 3, ink(colour_light_grey), text,
                                    column == 0 ? -2 : -3, 0);
        else
            screens.add_cell_text(area, column, 0, 0x30, ink(colour_grey), 44, 3, ink(colour_light_grey), text);
    }
    return 1;
}

// Built from right to left: right_x, and later w, is the right edge still free. Buttons are 21
// pixels wide and step by 22, so one pixel stays between ">" and ">>". A button that can't move
// the page is still drawn, but with action 0.
int add_page_controls(int right_x, int y, int page, int last_page, std::int32_t first_action,
                      std::int32_t previous_action, std::int32_t next_action, std::int32_t last_action)
{
    SCREEN_MANAGER& screens = screen_manager();
    const bool bitmap = font_choice() == -1;
    const std::int16_t font = bitmap ? 1 : 0;
    // Writes into the caller's buffer and returns it, so the result holds only until the next
    // label. The bitmap font spells the arrows out; otherwise a single character of font 0 is
    // used.
    auto label = [bitmap](const char* bitmap_text, char symbol, char* out) {
        if (bitmap) {
            std::strcpy(out, bitmap_text);
        } else {
            out[0] = symbol;
            out[1] = 0;
        }
        return out;
    };
    auto button = [&](int x1, int x2, const char* text, std::int32_t action) {
        screens.add_button(x1, y, x2, y + 20, 48, ink(colour_navy), text_centred, font, ink(colour_light_grey), text,
                           action, 0);
    };
    char text[8];
    if (last_action != 0) {
        button(right_x - 20, right_x, label(">>", 47, text), page < last_page ? last_action : 0);
        right_x -= 22;
    }
    button(right_x - 20, right_x, label(">", 43, text), page < last_page ? next_action : 0);
    char pages[64];
    // The width is measured with the last page in both places, so the controls don't shift while
    // paging: page 3 of 12 takes the room of "12/12". The real page number is filled in
    // afterwards.
    format_message(pages, "Pg <%d - page>/<%d - maximum page>", last_page, last_page);
    int w = right_x - font_text_width(2, pages) - 32;
    format_message(pages, "Pg <%d - page>/<%d - maximum page>", page, last_page);
    screens.add_text(w, y, right_x - 22, y + 20, 2, 0, text_centred, 2, ink(colour_yellow), pages);
    button(w - 22, w - 2, label("<", 42, text), page >= 2 ? previous_action : 0);
    w -= 24;
    if (first_action != 0) button(w - 20, w, label("<<", 46, text), page >= 2 ? first_action : 0);
    // The place of "<<" is counted even when that button is left out, so the result doesn't depend
    // on first_action.
    return w - 20;
}

std::int16_t add_link_text(std::int16_t area, const char* text, std::int32_t action, std::int32_t parameter)
{
    OBJECT_REQUEST o;
    o.type = 2;
    o.box_flags = 0x10;
    o.fill_colour = ink(colour_green);
    o.highlight_colour = ink(colour_yellow);
    o.text_format = 1;
    o.font = 1;
    o.text_colour = ink(colour_black);
    o.text = text;
    o.action = action;
    o.parameter = parameter;
    o.area = area;
    return screen_manager().add_object(o);
}

std::int16_t add_drop_down(std::int16_t button, int rows)
{
    return add_drop_down(button, rows, area_flag::drop_down | area_flag::open_downward);
}

std::int16_t add_drop_down(std::int16_t button, int rows, std::int32_t area_flags)
{
    AREA_REQUEST menu;
    menu.x1 = 0, menu.y1 = 0, menu.x2 = 200;
    menu.y2 = static_cast<std::int16_t>(20 * rows);
    // The row count is held in eight bits; without the limit 256 rows would wrap to 0. The height
    // allows 20 pixels a row, so five rows reach y 100.
    menu.rows = static_cast<std::uint8_t>(std::min(rows, 255));
    menu.flags = area_flags;
    menu.colour = ink(colour_navy);
    menu.owner_object = button;
    return screen_manager().add_area(menu);
}

// For the chosen row, action and parameter are ignored, so picking the option already in force
// does nothing.
void chooser_row(std::int16_t menu, int row, const char* text, std::int32_t action, std::int32_t parameter, bool chosen)
{
    SCREEN_MANAGER& screens = screen_manager();
    if (chosen) screens.add_cell_text(menu, 0, row, 0, ink(colour_navy), 0, 1, ink(colour_yellow), text);
    else screens.add_cell_button(menu, 0, row, 0, ink(colour_navy), 0, 1, ink(colour_white), text, action, parameter);
}
