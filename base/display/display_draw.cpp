// Drawing a whole page: the background picture, the areas with their grids, rows and scroll bars, the
// top-level objects and the open pop-up menus, in that order; dimming, fading in, opening and closing menus,
// and the animation of alternating and blinking texts.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/display/bitmap_font.h"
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

// The background the current screen asks for ("\\" when pictures are switched off, empty for none).
std::string wanted_background()
{
    const DISPLAY_HOOKS& hooks = get_display_hooks();
    const char* screen_path = hooks.screen_background ? hooks.screen_background() : nullptr;
    std::string path = screen_path ? screen_path : "";
    if (hooks.backgrounds_off && hooks.backgrounds_off() && !path.empty()) path = "\\";
    return path;
}

bool overlaps(const GUIO& o, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    return o.x1 <= x2 && x1 <= o.x2 && o.y1 <= y2 && y1 <= o.y2;
}

// Whether the rectangles cover every pixel of the given one.
bool covered(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const std::vector<const GUIO*>& by,
             std::size_t from = 0)
{
    if (x1 > x2 || y1 > y2) return true;
    for (std::size_t i = from; i < by.size(); ++i) {
        const GUIO& c = *by[i];
        if (!overlaps(c, x1, y1, x2, y2)) continue;
        // The parts left round the covering rectangle: above, below, left and right of it.
        return covered(x1, y1, x2, c.y1 - 1, by, i + 1) && covered(x1, c.y2 + 1, x2, y2, by, i + 1) &&
               covered(x1, std::max(y1, c.y1), c.x1 - 1, std::min(y2, c.y2), by, i + 1) &&
               covered(c.x2 + 1, std::max(y1, c.y1), x2, std::min(y2, c.y2), by, i + 1);
    }
    return false;
}

constexpr std::size_t changed_objects_limit = 32;

// Whether the object's text stays inside its rectangle, with room for the two pixels a pressed frame moves it by
// (a text that runs over is left behind by a redraw of the object alone).
bool text_fits(const GUIO& o)
{
    if (o.text[0] == 0 || (o.type & guio_type::picture)) return true;
    const int width = o.x2 - o.x1 + 1 - 2, height = o.y2 - o.y1 + 1 - 2;
    const std::vector<std::string> lines = layout_text_lines(o.x2 - o.x1 + 1, o.text_format, o.font, o.text, o.caret >= 0);
    if (text_height(o.font) * static_cast<int>(lines.size()) > height) return false;
    for (const std::string& line : lines) {
        const std::string shown = (o.text_format & text_format::password) ? std::string(line.size(), '*') : line;
        if (font_text_width(o.font, shown.c_str()) > width) return false;
    }
    return true;
}

// Whether drawing the area puts anything on the page beyond its objects: a box style that paints, grid lines or
// a scroll bar.
bool area_paints(const AREA& a)
{
    constexpr std::uint32_t painting = box_style::darken | box_style::fill | box_style::gradient_horizontal |
                                       box_style::gradient_vertical | box_style::frame | box_style::underline |
                                       box_style::line | box_style::etched | box_style::focus;
    return (static_cast<std::uint32_t>(a.flags) & painting) != 0 || a.is_grid() || a.has_scroll_bar;
}

// A box that paints every pixel of its rectangle whatever lies under it (it keeps nothing of what was there).
bool opaque(const GUIO& o)
{
    const auto flags = static_cast<std::uint32_t>(o.box_flags);
    return (flags & box_style::fill) && !(flags & (box_style::darken | box_style::circle | box_style::colour_from_screen));
}

}  // namespace

void DISPLAY::note_changed(std::int16_t object)
{
    if (!drawn || rebuilding || changed_overflow || !valid_object(object)) return;
    for (const CHANGED_OBJECT& c : changed_objects)
        if (c.object == object) return;
    if (changed_objects.size() >= changed_objects_limit) {
        changed_overflow = 1;
        changed_objects.clear();
        return;
    }
    GUIO& o = objects[static_cast<std::size_t>(object)];
    CHANGED_OBJECT c;
    c.object = object;
    c.x1 = o.x1, c.y1 = o.y1, c.x2 = o.x2, c.y2 = o.y2;
    c.text_fitted = text_fits(o);
    changed_objects.push_back(std::move(c));
}

bool DISPLAY::draw_changed()
{
    const auto forget = [this] {
        changed_objects.clear();
        changed_overflow = 0;
    };
    if (!drawn || rebuilding || dimmed || fade_in || changed_overflow || changed_objects.empty() || open_menu_area != -1 ||
        !same_path(wanted_background().c_str(), background_name)) {
        forget();
        return false;
    }
    for (std::int16_t index : area_order)
        if (areas[index].visible && areas[index].is_menu()) {
            forget();
            return false;
        }
    // The objects on show in the order the page draws them: those of the plain areas (each area's box, then
    // its visible rows), then those of no area. Pop-up menus come last, and none is open.
    std::vector<std::int16_t> drawn_order;
    for (std::int16_t index : area_order) {
        const AREA& a = areas[index];
        if (!a.visible || a.is_menu()) continue;
        const int end = a.visible_end();
        for (int at = a.first_visible < 0 ? 0 : a.first_visible; at < end; ++at)
            if (at < static_cast<int>(a.object_list.size())) drawn_order.push_back(a.object_list[static_cast<std::size_t>(at)]);
    }
    drawn_order.insert(drawn_order.end(), top_objects.begin(), top_objects.end());
    // The changed objects in that order, each with its place in it.
    std::vector<std::pair<std::size_t, CHANGED_OBJECT*>> order;
    for (CHANGED_OBJECT& c : changed_objects) {
        const GUIO& o = objects[static_cast<std::size_t>(c.object)];
        const auto at = std::find(drawn_order.begin(), drawn_order.end(), c.object);
        const bool moved = c.x1 != o.x1 || c.y1 != o.y1 || c.x2 != o.x2 || c.y2 != o.y2;
        // An object that keeps what lay under it must still have it. One on an area is drawn alone only where
        // the area's layout put it, on an area with no grid and no scroll bar.
        const AREA* area_of_object = valid_area(o.area) ? &areas[static_cast<std::size_t>(o.area)] : nullptr;
        const bool plain_area = o.area == -1 || (area_of_object && !area_of_object->is_grid() && !area_of_object->has_scroll_bar && !moved);
        if (at == drawn_order.end() || !plain_area || !c.text_fitted || !text_fits(o) ||
            (!opaque(o) && !(moved ? c.under : o.saved_background))) {
            forget();
            return false;
        }
        order.emplace_back(static_cast<std::size_t>(at - drawn_order.begin()), &c);
    }
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const GUIO*> filled;
    for (const auto& [place, c] : order)
        if (opaque(objects[static_cast<std::size_t>(c->object)])) filled.push_back(&objects[static_cast<std::size_t>(c->object)]);
    bool whole = false;
    for (const auto& [place, c] : order) {
        const GUIO& o = objects[static_cast<std::size_t>(c->object)];
        // Nothing left unchanged is drawn over the object, where it was or where it is now.
        for (std::size_t later = place + 1; later < drawn_order.size() && !whole; ++later) {
            const std::int16_t other = drawn_order[later];
            const bool changed = std::any_of(order.begin(), order.end(), [other](const auto& e) { return e.second->object == other; });
            const GUIO& g = objects[static_cast<std::size_t>(other)];
            whole = !changed && (overlaps(g, o.x1, o.y1, o.x2, o.y2) || overlaps(g, c->x1, c->y1, c->x2, c->y2));
        }
        // Nor any area drawn after the object's own.
        if (!whole && o.area != -1) {
            bool after = false;
            for (std::int16_t index : area_order) {
                const AREA& a = areas[index];
                if (after && a.visible && !a.is_menu() && area_paints(a) && a.x1 <= o.x2 && o.x1 <= a.x2 && a.y1 <= o.y2 && o.y1 <= a.y2)
                    whole = true;
                if (index == o.area) after = true;
            }
        }
        // A moved box with no background of its own leaves its old place to the changed boxes to paint.
        if (!whole && opaque(o) && (c->x1 != o.x1 || c->y1 != o.y1 || c->x2 != o.x2 || c->y2 != o.y2))
            whole = !covered(c->x1, c->y1, c->x2, c->y2, filled);
        if (whole) break;
    }
    if (whole) {
        forget();
        return false;
    }
    ::input_state.last_character = 0;
    // What lay under each object goes back, the last drawn first; then each is drawn anew in page order.
    for (auto e = order.rbegin(); e != order.rend(); ++e) {
        CHANGED_OBJECT& c = *e->second;
        GUIO& o = objects[static_cast<std::size_t>(c.object)];
        if (c.under) put_picture(c.x1, c.y1, c.under.get());
        else if (o.saved_background) put_picture(o.x1, o.y1, o.saved_background.get());
        o.saved_background.reset();
    }
    for (const auto& [place, c] : order) objects[static_cast<std::size_t>(c->object)].draw(0);
    for (const auto& [place, c] : order) {
        const GUIO& o = objects[static_cast<std::size_t>(c->object)];
        update_screen(std::max(0, std::min(c->x1, o.x1)), std::max(0, std::min(c->y1, o.y1)),
                      std::min(799, std::max(c->x2, o.x2)), std::min(599, std::max(c->y2, o.y2)));
    }
    forget();
    return true;
}

int DISPLAY::draw(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2)
{
    if (rebuilding) return 1;
    ::input_state.last_character = 0;
    changed_objects.clear();
    changed_overflow = 0;

    const DISPLAY_HOOKS& hooks = get_display_hooks();
    const std::string path = wanted_background();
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
            // Only its colours change: it is drawn alone where the page then looks as a whole draw would leave
            // it (see draw_changed), else the page is drawn again.
            const bool shown = display_shown(this);
            const bool alone = shown && changed_objects.empty() && !changed_overflow;
            if (alone) note_changed(static_cast<std::int16_t>(index));
            std::swap(o.fill_colour, o.text_colour);
            if (shown && !(alone && draw_changed()))
                draw(static_cast<std::int16_t>(o.x1), static_cast<std::int16_t>(o.y1), static_cast<std::int16_t>(o.x2),
                     static_cast<std::int16_t>(o.y2));
        }
    }
    ::input_state.last_character = typed;
}
