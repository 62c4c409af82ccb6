// Drawing a whole page: the background picture, the areas with their grids, rows and scroll bars, the
// top-level objects and the open pop-up menus, in that order; dimming, fading in, opening and closing menus,
// and the animation of alternating and blinking texts.
#include <cstring>
#include <string>

#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/display_internal.h"
#include "base/display/draw.h"
#include "base/display/graphics.h"
#include "base/display/picture.h"
#include "base/input_state.h"
#include "base/os.h"
#include "base/report.h"
#include "platform/clock.h"

namespace {

constexpr std::uint64_t text_step_ticks = 1000;
constexpr std::uint64_t colour_step_ticks = 100;
constexpr int fade_steps = 20;

bool same_path(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        const unsigned char ca = static_cast<unsigned char>(*a), cb = static_cast<unsigned char>(*b);
        const unsigned char la = ca >= 'A' && ca <= 'Z' ? ca + 32 : ca;
        const unsigned char lb = cb >= 'A' && cb <= 'Z' ? cb + 32 : cb;
        if (la != lb) return false;
        if (!ca) return true;
    }
}

bool step_due(std::uint64_t now, std::uint64_t& window_start, std::uint64_t window)
{
    if (now >= window_start && now - window_start < window) return false;
    window_start = now;
    return true;
}

}  // namespace

int DISPLAY::draw(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2)
{
    if (rebuilding) return 1;
    ::input_state.last_character = 0;

    const DISPLAY_HOOKS& hooks = get_display_hooks();
    const char* screen_path = hooks.screen_background ? hooks.screen_background() : nullptr;
    std::string path = screen_path ? screen_path : "";
    if (hooks.backgrounds_off && hooks.backgrounds_off() && !path.empty()) path = "\\";
    if (!same_path(path.c_str(), background_name)) {
        if (!path.empty()) {
            // ":" is a plain background. A picture that cannot be read falls back to the default picture,
            // and without that to the plain background too: never to what an earlier page left behind.
            copy_text(background_name, sizeof background_name, path.c_str());
            std::unique_ptr<PICTURE> loaded;
            if (path != ":") {
                loaded = load_picture(path, std::move(background_picture));
                if (!loaded) loaded = load_picture(get_data_path("KQ_DATA", "DEFAULT_PIC.RGN"));
            }
            background_picture = std::move(loaded);
        } else {
            background_picture = grab_picture(0, 0, 799, 599, std::move(background_picture));
            background_name[0] = 0;
        }
    }
    if (background_picture)
        put_picture(0, 0, background_picture.get());
    else if (background_name[0] != 0)
        draw_rectangle(0, 0, 799, 599, 0, colour_black);

    if (!drawn)
        for (std::int16_t index : area_order) areas[index].layout();
    for (std::int16_t index : area_order)
        if (areas[index].visible && !areas[index].is_menu()) areas[index].draw(1);
    for (std::int16_t index : top_objects) objects[index].draw(1);
    for (std::int16_t index : area_order)
        if (areas[index].visible && areas[index].is_menu()) areas[index].draw(1);

    if (dimmed && hooks.gui_loop_running && hooks.gui_loop_running()) darken_rectangle(0, 0, 799, 599);
    if (fade_in) {
        fade_in = 0;
        fade_rectangle(0, 0, 799, 599, fade_steps);
    }
    if (x1 == -1 || y1 == -1 || x2 == -1 || y2 == -1)
        update_screen(0, 0, 799, 599);
    else
        update_screen(x1, y1, x2, y2);
    drawn = 1;
    return 1;
}

void DISPLAY::dim()
{
    if (dimmed) return;
    dimmed = 1;
    darken_rectangle(0, 0, 799, 599);
    update_screen(0, 0, 799, 599);
}

void AREA::draw(int fresh)
{
    if (first_visible == -1) {
        REPORT_ERROR();
        layout();
    }
    if (fresh) saved_background.reset();
    if (is_menu() && !saved_background) saved_background = grab_picture(x1, y1, x2, y2);
    // A menu lies over the page: it always has a filled, framed box of its own, whatever its style says.
    const std::uint32_t style = static_cast<std::uint32_t>(flags) | (is_menu() ? box_style::fill | box_style::frame : 0u);
    draw_box(x1, y1, x2, y2, style, static_cast<std::uint16_t>(colour));
    if (is_grid()) {
        const int rows = visible_rows, cols = columns;
        for (int i = 1; i < rows; ++i) {
            const int y = y1 + (y2 - y1 + 1) * i / rows;
            draw_line(x1, y, x2, y, line_solid, colour_grey);
        }
        for (int i = 1; i < cols; ++i) {
            const int x = x1 + (x2 - x1 + 1) * i / cols;
            draw_line(x, y1, x, y2, line_solid, colour_grey);
        }
        return;
    }
    if (has_scroll_bar && !saved_background) saved_background = grab_picture(x1, y1, x2 - 22, y2);
    place_and_draw_visible(fresh);
    if (has_scroll_bar) draw_scroll_bar();
}

void AREA::open_menu()
{
    int x = x1, y = y1;
    menu_position(x, y);
    if (x != x1 || y != y1) move_by(x, y);
    visible = 1;
    draw(0);
    update_screen(x1, y1, x2, y2);
}

void AREA::close()
{
    if (!visible) return;
    // Hidden first, so that a menu reached again through its own items is not closed twice.
    visible = 0;
    const int count = static_cast<int>(object_list.size());
    for (int position = first_visible < 0 ? 0 : first_visible; position < count; ++position) {
        GUIO& o = display->object(object_list[position]);
        o.highlighted = 0;
        if (display->valid_area(o.menu_area)) display->area(o.menu_area).close();
    }
    if (saved_background) {
        put_picture(x1, y1, saved_background.get());
        saved_background.reset();
        update_screen(x1, y1, x2, y2);
    }
}

void DISPLAY::animate_objects()
{
    const std::uint64_t now = platform::clock_ticks();
    const bool text_due = step_due(now, text_step_clock, text_step_ticks);
    const bool colour_due = step_due(now, colour_step_clock, colour_step_ticks);
    if (!text_due && !colour_due) return;
    // A step redraws only its object: a character typed meanwhile is still the page's, not dropped with a
    // new page, and the poll that stepped goes on to give it to the text field.
    const std::uint8_t typed = ::input_state.last_character;
    for (int index = 0; index < object_count; ++index) {
        GUIO& o = objects[index];
        if ((o.type & guio_type::alternating) && text_due) {
            const char* separator = std::strchr(o.text, alternating_separator);
            std::string swapped;
            if (separator)
                swapped = std::string(separator + 1) + alternating_separator + std::string(o.text, static_cast<std::size_t>(separator - o.text));
            else
                swapped = alternating_separator + std::string(o.text);
            if (swapped != o.text) {
                o.set_text(swapped.c_str(), 0);
                draw(static_cast<std::int16_t>(o.x1), static_cast<std::int16_t>(o.y1), static_cast<std::int16_t>(o.x2),
                     static_cast<std::int16_t>(o.y2));
            }
        }
        if ((o.type & guio_type::blinking) && colour_due) {
            std::swap(o.fill_colour, o.text_colour);
            if (display_shown(this))
                draw(static_cast<std::int16_t>(o.x1), static_cast<std::int16_t>(o.y1), static_cast<std::int16_t>(o.x2),
                     static_cast<std::int16_t>(o.y2));
        }
    }
    ::input_state.last_character = typed;
}
