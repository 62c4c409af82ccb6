// Areas as tables: the object list, the layout of columns and rows by relative weights, the scroll bar and
// every way of scrolling (arrows, track, thumb, keys, wheel), and where pop-up menus open.
#include <algorithm>

#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/display_internal.h"
#include "base/display/draw.h"
#include "base/display/graphics.h"
#include "base/display/picture.h"
#include "base/input_state.h"
#include "base/report.h"

namespace {

// Not owned: the area whose bar was laid out or set last; AREA::release clears it with that area.
AREA* active_bar = nullptr;

constexpr int scroll_bar_room = 22;  // the bar's 20 pixels and the gap before it

// Bounds of count cells over length pixels after a margin, by relative weights. Weights that add up to 0
// count as equal.
void weighted_bounds(int count, const std::uint8_t* weights, int margin, int length, std::int32_t* low,
                     std::int32_t* high)
{
    // Neighbouring cells keep one pixel free between them, and the last ends exactly at the length
    // despite rounding. Weights 1 and 3 over 100 pixels after a margin of 2 give 2 to 26 and 28 to
    // 101.
    long long sum = 0;
    for (int i = 0; i < count; ++i) sum += weights[i];
    const bool equal = sum == 0;
    if (equal) sum = count;
    long long running = 0;
    for (int i = 0; i < count; ++i) {
        running += equal ? 1 : weights[i];
        low[i] = i == 0 ? margin : high[i - 1] + 2;
        high[i] = i == count - 1 ? length + margin - 1 : static_cast<std::int32_t>(running * length / sum + margin - 1);
    }
}

void restore_bar(AREA& area)
{
    if (area.saved_bar) put_picture(area.bar_x1, area.bar_y1, area.saved_bar.get());
    area.saved_bar.reset();
}

// The bare background goes back first, so that the track's darken style works on it and not on the
// bar drawn before.
void redraw_bar(AREA& area)
{
    restore_bar(area);
    area.draw_scroll_bar();
    update_screen(area.bar_x1, area.bar_y1, area.bar_x2, area.bar_y2);
}

// Maps top_row onto the thumb's travel. With the track at 120 to 279, a thumb of 40 and
// last_top_row 30, the travel is 120 and row 15 gives 180. The early return avoids dividing by
// zero.
std::int32_t thumb_top(const AREA& area)
{
    if (area.last_top_row <= 0) return area.track_top;
    return area.track_top + static_cast<std::int32_t>(
                                static_cast<long long>(area.track_bottom - area.thumb_height - area.track_top + 1) *
                                area.top_row / area.last_top_row);
}

}  // namespace

// Keeps object_list sorted by row, as visible_end and scroll_rows need; upper_bound leaves objects
// of one row in the order added. A full list, a grid or the index -1 is passed over without a
// report.
void AREA::add_object(std::int16_t object)
{
    if (object == -1 || !display || object_list.size() >= static_cast<std::size_t>(area_list_limit) || is_grid()) return;
    const std::int32_t row = display->object(object).row;
    first_row = std::min(first_row, row);
    last_row = std::max(last_row, row);
    const auto at = std::upper_bound(object_list.begin(), object_list.end(), row,
                                     [this](std::int32_t r, std::int16_t listed) { return r < display->object(listed).row; });
    object_list.insert(at, object);
}

void AREA::layout()
{
    // With both at 0, an early return below leaves place_and_draw_visible no bounds to use, rather
    // than those of an earlier layout.
    laid_out_columns = laid_out_rows = 0;
    if (is_menu()) {
        if (display && display->valid_object(owner_object)) display->object(owner_object).menu_area = index;
        visible = 0;
    }
    first_visible = 0;
    if (is_grid() || columns == 0 || visible_rows == 0) return;
    if (columns > area_max_columns) {
        REPORT_ERROR();
        return;
    }
    if (visible_rows > area_max_rows) {
        REPORT_ERROR();
        return;
    }
    int h = 0, v = 0;
    if (!(flags & area_flag::no_margins)) {
        h = 2;
        v = (flags & area_flag::small_margin) || visible_rows == 1 ? 2 : 8;
    }
    int width = x2 - x1 + 1 - 2 * h;
    const int height = y2 - y1 + 1 - 2 * v;
    // Rows count from 0 even when the first ones are empty, so a last_row of 10 means 11 rows and
    // 10 visible ones need a bar.
    if (last_row + 1 > visible_rows) {
        layout_scroll_bar(h, v);
        width -= scroll_bar_room;
    }
    weighted_bounds(columns, column_weights, h, width, column_left, column_right);
    weighted_bounds(visible_rows, row_weights, v, height, row_top, row_bottom);
    laid_out_columns = columns;
    laid_out_rows = visible_rows;
}

// The bar is 20 pixels wide with a 20 pixel arrow button at either end. This also turns
// wanted_top_row into first_visible.
void AREA::layout_scroll_bar(int h, int v)
{
    bar_x1 = x2 - h - 19;
    bar_x2 = x2 - h;
    bar_y1 = y1 + v;
    bar_y2 = y2 - v;
    track_top = y1 + v + 20;
    track_bottom = y2 - v - 20;
    top_row = 0;
    if (wanted_top_row != -1) {
        const std::int32_t wanted = std::clamp(wanted_top_row, 0, last_row);
        for (std::size_t i = 0; i < object_list.size(); ++i)
            if (display->object(object_list[i]).row >= wanted) {
                first_visible = static_cast<std::int16_t>(i);
                break;
            }
        top_row = wanted;
    }
    last_top_row = last_row - visible_rows + 1;
    // The thumb takes the visible share of the track: 10 of 40 rows on 160 pixels give 40, and
    // long lists stop at 10.
    thumb_height = std::max(static_cast<std::int32_t>(static_cast<long long>(track_bottom - track_top + 1) *
                                                      visible_rows / (static_cast<long long>(last_row) + 1)),
                            10);
    thumb_y1 = thumb_top(*this);
    thumb_y2 = thumb_y1 + thumb_height - 1;
    // These pixels belong to the bar's former place and must not be put back at the new one.
    saved_bar.reset();
    pressed_part = 0;
    has_scroll_bar = 1;
    active_bar = this;
}

// Takes effect at the next layout and uses last_row as it stands, so call it after the last
// add_object. With last_row 39 and 10 visible rows, the limit is 30.
void AREA::set_top_row(int row)
{
    wanted_top_row = std::max(std::min(row, last_row - visible_rows + 1), 0);
}

int AREA::first_visible_row() const
{
    if (!has_scroll_bar || first_visible < 0 || first_visible >= static_cast<int>(object_list.size())) return 0;
    return display->object(object_list[first_visible]).row;
}

// Counts from the first visible object's own row: row 5 with 4 visible rows takes in rows 5 to 8.
// Stopping at the first later row needs the sorted list.
int AREA::visible_end() const
{
    const int count = static_cast<int>(object_list.size());
    if (first_visible < 0 || first_visible >= count) return first_visible < 0 ? 0 : count;
    const long long last_shown = static_cast<long long>(display->object(object_list[first_visible]).row) + visible_rows - 1;
    int end = first_visible;
    while (end < count && display->object(object_list[end]).row <= last_shown) ++end;
    return end;
}

// A given_x1 or given_y1 of 0 means the layout sets that direction; other values are screen
// coordinates and stay put when the rows scroll.
void AREA::place_and_draw_visible(int refresh)
{
    if (first_visible < 0) return;
    const int end = visible_end();
    if (first_visible >= end) return;
    const std::int32_t shown_row = display->object(object_list[first_visible]).row;
    for (int position = first_visible; position < end; ++position) {
        GUIO& o = display->object(object_list[position]);
        // Objects in a column, or a row slot, for which the layout set no bounds are not drawn.
        if (o.given_x1 == 0) {
            if (o.column < 0 || o.column >= laid_out_columns) continue;
            o.x1 = x1 + column_left[o.column];
            o.x2 = x1 + column_right[o.column];
        } else {
            o.x1 = o.given_x1;
            o.x2 = o.given_x2;
        }
        if (o.given_y1 == 0) {
            // Unscrolled, the slot equals the row, so empty rows above the first object stay
            // empty. With first_row 1 and row 5 on top, row 6 lands in slot 2.
            const long long slot = static_cast<long long>(o.row) - (static_cast<long long>(shown_row) - first_row);
            if (slot < 0 || slot >= laid_out_rows) continue;
            o.y1 = y1 + row_top[slot];
            o.y2 = y1 + row_bottom[slot];
        } else {
            o.y1 = o.given_y1;
            o.y2 = o.given_y2;
        }
        o.draw(refresh);
    }
}

// Steps by row number, as a row may hold several objects or none. Upward it ends at the first
// object of the row reached. Downward, with rows 0, 0, 1, 3, a delta of 2 from the top reaches row
// 3.
void AREA::scroll_rows(int delta)
{
    if (visible_rows == 0 || object_list.empty()) return;
    if (saved_background) put_picture(x1, y1, saved_background.get());
    const int count = static_cast<int>(object_list.size());
    auto row_at = [this](int i) { return static_cast<long long>(display->object(object_list[i]).row); };
    int i = std::clamp<int>(first_visible, 0, count - 1);
    const long long old_row = row_at(i);
    if (delta <= 0) {
        while (i > 0 && row_at(i) - old_row > delta) --i;
        while (i > 0 && row_at(i - 1) == row_at(i)) --i;
    } else {
        while (i < count - 1 && row_at(i) - old_row < delta) ++i;
    }
    first_visible = static_cast<std::int16_t>(i);
    place_and_draw_visible(0);
    update_screen(x1, y1, x2 - scroll_bar_room, y2);
    if (get_display_hooks().top_row_changed) get_display_hooks().top_row_changed(*this, static_cast<int>(row_at(i)));
}

void AREA::draw_scroll_bar()
{
    if (!has_scroll_bar) {
        REPORT_ERROR();
        return;
    }
    // Must come before the first box, or the bar itself would be saved as its background.
    if (!saved_bar) saved_bar = grab_picture(bar_x1, bar_y1, bar_x2, bar_y2);
    const int up_shift = pressed_part == 1 ? 2 : 0;
    const int down_shift = pressed_part == 2 ? 2 : 0;
    draw_box(bar_x1, bar_y1, bar_x2, track_top - 1, pressed_part == 1 ? 0x70 : 0x30, colour_grey);
    // The first two mask entries act as width and height to centre the arrow in its button; a
    // pressed arrow shifts by 2 pixels.
    draw_mask(bar_x1 + (20 - menu_arrow_up_mask[0]) / 2 + up_shift, bar_y1 + (20 - menu_arrow_up_mask[1]) / 2 + up_shift,
              colour_black, menu_arrow_up_mask);
    draw_box(bar_x1, track_top, bar_x2, track_bottom, box_style::darken, colour_grey);
    draw_box(bar_x1, thumb_y1, bar_x2, thumb_y2, 0x30, colour_grey);
    draw_box(bar_x1, track_bottom + 1, bar_x2, bar_y2, pressed_part == 2 ? 0x70 : 0x30, colour_grey);
    draw_mask(bar_x1 + (20 - menu_arrow_down_mask[0]) / 2 + down_shift,
              track_bottom + 1 + (20 - menu_arrow_down_mask[1]) / 2 + 1 + down_shift, colour_black, menu_arrow_down_mask);
}

// Returns 1 when the top row changed. An arrow moves one row and the track a page, both held
// within 0 and last_top_row; a press on the thumb starts a drag for drag_scroll_thumb. Plain
// input_state is the display's own mode, ::input_state the global mouse data.
int DISPLAY::click_scroll_bar(std::int16_t index)
{
    if (!valid_area(index) || !areas[index].has_scroll_bar) return 0;
    AREA& a = areas[index];
    const std::int32_t old_top = a.top_row;
    const std::uint8_t old_pressed = a.pressed_part;
    a.pressed_part = 0;
    const int x = ::input_state.mouse_x, y = ::input_state.mouse_y;
    if (::input_state.left_button_down && x >= a.bar_x1 && x <= a.bar_x2) {
        if (y >= a.bar_y1 && y <= a.track_top - 1) {
            a.top_row = std::max(a.top_row - 1, 0);
            a.pressed_part = 1;
        } else if (y >= a.track_bottom + 1 && y <= a.bar_y2) {
            a.top_row = std::min(a.top_row + 1, a.last_top_row);
            a.pressed_part = 2;
        } else if (y >= a.track_top && y <= a.thumb_y1 - 1) {
            a.top_row = std::max(a.top_row - a.visible_rows, 0);
        } else if (y >= a.thumb_y2 + 1 && y <= a.track_bottom) {
            a.top_row = std::min(a.top_row + a.visible_rows, a.last_top_row);
        } else if (y >= a.thumb_y1 && y <= a.thumb_y2) {
            input_state = input_thumb_drag;
            scroll_area = index;
            drag_start_y = y;
        }
    }
    if (a.top_row == old_top) {
        if (a.pressed_part != old_pressed) redraw_bar(a);
        return 0;
    }
    a.thumb_y1 = thumb_top(a);
    a.thumb_y2 = a.thumb_y1 + a.thumb_height - 1;
    redraw_bar(a);
    a.scroll_rows(a.top_row - old_top);
    return 1;
}

int DISPLAY::drag_scroll_thumb()
{
    if (!::input_state.left_button_down || !valid_area(scroll_area)) {
        input_state = input_tracking;
        return -1;
    }
    AREA& a = areas[scroll_area];
    const int y = ::input_state.mouse_y;
    if (y != drag_start_y) {
        int d = y - drag_start_y;
        if (a.thumb_y1 + d < a.track_top) d = a.track_top - a.thumb_y1;
        if (a.thumb_y2 + d > a.track_bottom) d = a.track_bottom - a.thumb_y2;
        if (d != 0) {
            a.thumb_y1 += d;
            a.thumb_y2 += d;
            redraw_bar(a);
            // Reverses thumb_top, rounding down: with the track top at 120, a travel of 120 and
            // last_top_row 30, a thumb at 150 gives row 7. The thumb does not snap to the row, so
            // small moves add up.
            const long long travel = a.track_bottom - a.thumb_height - a.track_top + 1;
            const std::int32_t old_top = a.top_row;
            if (travel > 0)
                a.top_row = static_cast<std::int32_t>(static_cast<long long>(a.thumb_y1 - a.track_top) * a.last_top_row / travel);
            if (a.top_row != old_top) a.scroll_rows(a.top_row - old_top);
        }
        // Updated even when the track's end held the thumb back, so it moves again as soon as the
        // mouse turns round.
        drag_start_y = y;
    }
    return -1;
}

AREA* active_scroll_bar() { return active_bar; }
void set_active_scroll_bar(AREA* area) { active_bar = area; }

// Scrolls by faking a mouse press on the active bar, at a point click_scroll_bar will test; a part
// outside 0 to 3 lets the button go.
void press_scroll_part(int part, int count)
{
    if (!active_bar) return;
    if (part < 0 || part > 3) {
        ::input_state.left_button_down = 0;
        ::input_state.input_block_count = 0;
        return;
    }
    ::input_state.left_button_down = 1;
    ::input_state.input_block_count = count;
    ::input_state.mouse_x = active_bar->bar_x1 + 1;
    switch (part) {
    case 0: ::input_state.mouse_y = active_bar->track_bottom + 2; break;
    case 1: ::input_state.mouse_y = active_bar->bar_y1 + 1; break;
    case 2: ::input_state.mouse_y = active_bar->thumb_y2 + 2; break;
    default: ::input_state.mouse_y = active_bar->track_top + 1; break;
    }
}

void AREA::menu_position(int& x, int& y) const
{
    if (!display || !display->valid_object(owner_object)) {
        REPORT_ERROR();
        x = x1;
        y = y1;
        return;
    }
    const GUIO& o = display->object(owner_object);
    const int width = x2 - x1, height = y2 - y1;
    const AREA* parent = display->valid_area(o.area) ? &display->area(o.area) : nullptr;
    if (parent && parent->is_menu() && !(parent->flags & area_flag::drop_down)) {
        // A submenu lines up with its owner's top, or with its bottom where it would leave the
        // screen, and opens to the side its parent took.
        y = o.y1 + height < 600 ? o.y1 : std::max(o.y2 - height, 0);
        const bool parent_right = display->valid_object(parent->owner_object) &&
                                  parent->x1 > display->object(parent->owner_object).x1;
        x = parent_right ? o.x2 + 3 : o.x1 - width - 3;
    } else if (flags & area_flag::drop_down) {
        // Below the button if there is room, else above: with a button at 540 to 560, a height of
        // 100 would reach 663, so the list starts at 437.
        y = o.y2 + 3 + height < 600 ? o.y2 + 3 : o.y1 - height - 3;
        x = o.x1 <= 400 ? o.x1 : o.x2 - width;
        // A list too long for either side of its button lies as low as the screen lets it, over the button.
        if (y < 0) y = std::max(0, 599 - height);
        x = std::clamp(x, 0, std::max(0, 799 - width));
    } else {
        // If both flags of a pair are set, open_upward and open_left win. Without flags, an owner
        // at 500 to 520 and a height of 150 give a top of 370.
        const bool downward = (o.y1 + height < 600 || (flags & area_flag::open_downward)) && !(flags & area_flag::open_upward);
        y = downward ? o.y1 : std::max(o.y2 - height, 0);
        const bool rightward = (o.x1 <= 400 || (flags & area_flag::open_right)) && !(flags & area_flag::open_left);
        x = rightward ? o.x2 + 3 : o.x1 - width - 3;
    }
}

// Takes the new top left corner, not an offset. A corner that would put an edge off the 800 by 600
// screen is reported and pulled back.
void AREA::move_by(int x, int y)
{
    const int width = x2 - x1, height = y2 - y1;
    if (x < 0) {
        REPORT_ERROR();
        x = 0;
    }
    if (x + width > 799) {
        REPORT_ERROR();
        x = 799 - width;
    }
    if (y < 0) {
        REPORT_ERROR();
        y = 0;
    }
    if (y + height > 599) {
        REPORT_ERROR();
        y = 599 - height;
    }
    const int dx = x - x1, dy = y - y1;
    x1 += dx;
    x2 += dx;
    y1 += dy;
    y2 += dy;
    // The bar's bounds are screen coordinates and must shift along; column and row bounds are
    // relative to the corner and need no change.
    if (has_scroll_bar) {
        bar_x1 += dx;
        bar_x2 += dx;
        bar_y1 += dy;
        bar_y2 += dy;
        track_top += dy;
        track_bottom += dy;
        thumb_y1 += dy;
        thumb_y2 += dy;
    }
}

// Drops the saved pixels without drawing them back, and keeps press_scroll_part from reaching a
// released area.
void AREA::release()
{
    saved_bar.reset();
    saved_background.reset();
    if (active_bar == this) active_bar = nullptr;
}

// Unpacks the colour as 565 or 555 bits and packs it again through rgb_to_pixel. Run it once per
// colour, since a second run would read converted bits as the server's.
void AREA::convert_colour(int server_rgb565)
{
    const PIXEL_FORMAT server = server_rgb565 ? pixel_format_565() : pixel_format_555();
    int red, green, blue;
    pixel_to_rgb(static_cast<std::uint16_t>(colour), red, green, blue, &server);
    colour = static_cast<std::int16_t>(rgb_to_pixel(red, green, blue));
}
