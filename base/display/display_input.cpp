// Input on a page: the screen manager polls the display once a pass; a poll highlights what lies under
// the pointer, edits text fields, opens and closes pop-up menus, drags objects and scroll thumbs, and
// answers with the object the user chose.
#include <cstring>

#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/draw.h"
#include "base/display/graphics.h"
#include "base/display/picture.h"
#include "base/display_services.h"
#include "base/input_state.h"
#include "base/report.h"

namespace {

constexpr int cursor_normal = 0;
constexpr int cursor_hand = 2;
constexpr std::uint32_t menu_delay = 300;  // clock ticks before a resting pointer opens or closes a sub-menu
constexpr std::int32_t round_outline = 0x10000;

constexpr int key_tab = 9, key_enter = 13, key_backspace = 8, key_left = 37, key_right = 39, key_delete = 46;

bool inside(const GUIO& o)
{
    // Both edges belong to the object: with x1 = 10 and x2 = 19 the ten columns 10 to 19 count as
    // inside.
    return o.x1 <= ::input_state.mouse_x && ::input_state.mouse_x <= o.x2 && o.y1 <= ::input_state.mouse_y &&
           ::input_state.mouse_y <= o.y2;
}

bool button_held(const GUIO& o)
{
    return ((o.type & guio_type::right_button) ? ::input_state.right_button_down : ::input_state.left_button_down) != 0;
}

void clear_keys()
{
    ::input_state.last_key_code = 0;
    ::input_state.last_character = 0;
}

// Tells whether a field of this type takes the character. Zero, which stands for no character
// waiting, falls under the first test, so edit_text can pass last_character on without testing it
// first.
bool insertable(std::uint8_t c, std::int32_t type)
{
    if (c < 32) return false;
    if (c >= 128) return true;
    if (std::strchr("\"*/<>|{}[]~", c) != nullptr) return false;
    if (c == ':' || c == '\\') return (type & guio_type::accepts_path) != 0;
    if (c == '?') return (type & guio_type::accepts_question) != 0;
    return true;
}

// The unsigned subtraction stays right when the clock wraps: a stamp of 0xFFFFFF00 and a clock of
// 100 give 356 ticks.
std::uint32_t ticks_since(const GUIO& o) { return static_cast<std::uint32_t>(::input_state.clock_now) - o.stamp; }

// Puts the field's saved background back and draws it again with its text; its edit buffer receives the text.
void redraw_field(GUIO& o) { o.set_text(o.text, 1); }

// Any caret other than -1 marks the field as being edited. The caret starts behind the last
// character, and edited starts at 0 so that edit_text reports the end of the edit only if the text
// was changed.
void start_editing(GUIO& o)
{
    o.caret = static_cast<std::int32_t>(std::strlen(o.text));
    o.edited = 0;
    redraw_field(o);
}

}  // namespace

// Answers the index of the chosen object, or -1. A shortcut key or an awaited click is answered at
// once, before the animation and the step for the current input_state; otherwise one step runs per
// poll, and the steps themselves move input_state on.
std::int16_t DISPLAY::poll_input()
{
    int cursor = cursor_normal;
    // Zero must be ruled out as a shortcut, because last_character is also 0 when no key waits and
    // the object would then be answered at every poll.
    if (shortcut_object != -1 && shortcut_key != 0 && ::input_state.last_character == shortcut_key) {
        set_cursor_state(cursor_normal);
        ::input_state.last_character = 0;
        return shortcut_object;
    }
    // The click is used up even if no object waits for it, so an old click cannot answer for an
    // object set later.
    if (::input_state.left_button_clicked) {
        ::input_state.left_button_clicked = 0;
        if (left_click_object != -1) {
            set_cursor_state(cursor_normal);
            const std::int16_t chosen = left_click_object;
            // The object answers one click; it has to be set again for the next.
            left_click_object = -1;
            return chosen;
        }
    }
    if (::input_state.right_button_clicked) {
        ::input_state.right_button_clicked = 0;
        if (right_click_object != -1) {
            set_cursor_state(cursor_normal);
            const std::int16_t chosen = right_click_object;
            right_click_object = -1;
            return chosen;
        }
    }
    animate_objects();
    std::int16_t chosen = -1;
    switch (input_state) {
    case input_tracking: chosen = track_pointer(cursor); break;
    case input_menu_open: chosen = track_menu(cursor); break;
    case input_thumb_drag: chosen = static_cast<std::int16_t>(drag_scroll_thumb()); break;
    case input_object_drag: chosen = track_drag(); break;
    default: REPORT_ERROR(); break;
    }
    // The steps only note the cursor they want, and it is set once here, so it does not flicker
    // between objects during the walk.
    set_cursor_state(cursor);
    return chosen;
}

// Walks the top objects and then the visible rows of the areas that are not menus, letting step
// handle each object. The walk gathers the pressed object in chosen; what the press starts (a
// menu, a drag or a plain answer) is decided after the walk.
std::int16_t DISPLAY::track_pointer(int& cursor)
{
    std::int16_t chosen = -1;
    // A field whose edit ended because the button was pressed outside it: when the press chose an object,
    // the object is answered (the press is not spent on ending the edit; the field's text is already in its
    // buffer), else the field.
    std::int16_t ended_by_press = -1;
    // One object's step; the index of a text field whose edit ended, else -1.
    auto step = [&](const std::vector<std::int16_t>& list, std::size_t position, int pass) -> std::int16_t {
        const std::int16_t index = list[position];
        GUIO& o = object(index);
        if (pass == 1 && (o.type & guio_type::clickable)) {
            const bool in = inside(o);
            if (in && button_held(o)) {
                // Here an object lights up while its button is held over it, not when the pointer
                // merely rests on it; letting go or moving off puts it out again.
                if (!o.highlighted) o.highlight();
                // A later object overwrites an earlier one, so where two overlap the last one in
                // the walk is chosen.
                chosen = index;
            } else if (o.highlighted) {
                o.unhighlight();
            }
            if (in && (o.action != 0 || valid_area(o.menu_area))) cursor = cursor_hand;
        }
        const bool pressed = ::input_state.left_button_down != 0;
        if ((o.type & guio_type::text_field) && edit_text(index, cursor)) {
            if (pressed) {
                // Answering -1 keeps the walk going, so that the object under the pointer can
                // still be found.
                ended_by_press = index;
                return -1;
            }
            // Hand the focus on: the fields after this one, then (first pass) the page's fields from the top.
            for (std::size_t next = position; next < list.size(); ++next)
                if (object(list[next]).type & guio_type::text_field) edit_text(list[next], cursor);
            // Fields 4 and 7 are top objects: Tab in a changed 7 sets focus_object to 7, no later
            // field takes it, and the walk from the top starts 4, which sets focus_object back to
            // -1. The remaining calls then find nothing to do.
            if (pass == 1)
                for (std::int16_t top : top_objects)
                    if (object(top).type & guio_type::text_field) edit_text(top, cursor);
            return index;
        }
        return -1;
    };

    // The second pass serves the text fields alone. When Tab leaves an unchanged field, edit_text
    // answers 0 and the walk simply goes on; a field that lies before it can take the focus only
    // when the walk comes round again.
    for (int pass = 1; pass <= 2; ++pass) {
        for (std::size_t i = 0; i < top_objects.size(); ++i)
            if (const std::int16_t done = step(top_objects, i, pass); done != -1) return done;
        for (std::int16_t a : area_order) {
            AREA& area_ = area(a);
            if (!area_.visible || area_.is_menu()) continue;
            const int end = area_.visible_end();
            // A negative first_visible is taken as row position 0, since it is used as an index
            // into object_list.
            for (int position = area_.first_visible < 0 ? 0 : area_.first_visible; position < end; ++position)
                if (const std::int16_t done = step(area_.object_list, static_cast<std::size_t>(position), pass);
                    done != -1)
                    return done;
            if (pass == 1 && area_.has_scroll_bar) click_scroll_bar(a);
        }
    }
    if (chosen == -1) return ended_by_press;
    GUIO& o = object(chosen);
    // A menu goes before dragging: an object with both opens its menu. It is answered as well if
    // it has an action of its own.
    if (valid_area(o.menu_area)) {
        area(o.menu_area).open_menu();
        input_state = input_menu_open;
        // The press is used up here. Were left_button_down left set, track_menu would see it as
        // held at the next poll and close the menu again.
        open_menu_area = o.menu_area;
        ::input_state.left_button_down = 0;
        return o.action == 0 ? std::int16_t{-1} : chosen;
    }
    // The object is not answered yet; track_drag does that when the button is released. The drop
    // rectangle starts at the object's own place and moves alone, while x1 to y2 stay as they are.
    if (o.type & guio_type::draggable) {
        input_state = input_object_drag;
        drag_start_x = ::input_state.mouse_x;
        drag_start_y = ::input_state.mouse_y;
        drag_object = chosen;
        drag_origin[0] = o.drop_x1 = o.x1;
        drag_origin[1] = o.drop_y1 = o.y1;
        drag_origin[2] = o.drop_x2 = o.x2;
        drag_origin[3] = o.drop_y2 = o.y2;
        // Without a picture the first track_drag step draws the outline even if the pointer has
        // not moved.
        drag_picture.reset();
        return -1;
    }
    return chosen;
}

// Follows the pointer through the open menus. Items light up under the resting pointer, unlike the
// page's objects, and a held left button ends the whole menu, whether it is over an item or not.
std::int16_t DISPLAY::track_menu(int& cursor)
{
    const bool held = ::input_state.left_button_down != 0;
    std::int16_t chosen = -1;
    // The first pass closes sub-menus whose item has lost its highlight, the second opens those of
    // highlighted items, so the old sub-menu is gone before the next one appears.
    for (int pass = 1; pass <= 2; ++pass)
        for (std::int16_t a : area_order) {
            if (!area(a).visible || !area(a).is_menu()) continue;
            const int end = area(a).visible_end();
            for (int position = area(a).first_visible < 0 ? 0 : area(a).first_visible; position < end; ++position) {
                const std::int16_t index = area(a).object_list[static_cast<std::size_t>(position)];
                GUIO& item = object(index);
                if (!(item.type & guio_type::clickable)) continue;
                const bool has_menu = valid_area(item.menu_area);
                if (inside(item)) {
                    if (!item.highlighted) {
                        AREA& menu = area(a);
                        if (valid_object(menu.highlighted_object)) object(menu.highlighted_object).unhighlight();
                        item.highlight();
                        // On the way into a sub-menu the pointer may cross a neighbouring item,
                        // which takes the highlight from the owner. Lighting the owner again on
                        // arrival keeps its sub-menu from being closed by the test below.
                        if (valid_object(menu.owner_object) && !object(menu.owner_object).highlighted) {
                            GUIO& owner = object(menu.owner_object);
                            if (valid_area(owner.area) && valid_object(area(owner.area).highlighted_object))
                                object(area(owner.area).highlighted_object).unhighlight();
                            owner.highlight();
                        }
                    }
                    if (held) chosen = index;
                    if (item.action != 0 || has_menu) cursor = cursor_hand;
                } else if (item.highlighted && !has_menu) {
                    item.unhighlight();
                }
                if (!has_menu || ticks_since(item) < menu_delay) continue;
                AREA& sub_menu = area(item.menu_area);
                if (pass == 1 && !item.highlighted && sub_menu.visible) sub_menu.close();
                if (pass == 2 && item.highlighted && !sub_menu.visible) sub_menu.open_menu();
            }
        }
    // A press outside the items closes the menu and answers -1. The button state is cleared so
    // that track_pointer does not take the same press for an object on the page.
    if (held || (chosen != -1 && !valid_area(object(chosen).menu_area))) {
        if (valid_area(open_menu_area)) area(open_menu_area).close();
        open_menu_area = -1;
        input_state = input_tracking;
        ::input_state.left_button_down = 0;
    }
    return chosen;
}

// While the button is held, moves a dotted outline with the pointer; on release, notes the object
// under the pointer in drop_target and answers the dragged object. If that object no longer
// exists, the drag ends with -1.
std::int16_t DISPLAY::track_drag()
{
    if (!valid_object(drag_object)) {
        input_state = input_tracking;
        return -1;
    }
    GUIO& o = object(drag_object);
    const int mx = ::input_state.mouse_x, my = ::input_state.mouse_y;
    if (button_held(o)) {
        if (mx == drag_start_x && my == drag_start_y && drag_picture) return -1;
        int dx = mx - drag_start_x, dy = my - drag_start_y;
        // The step is cut so that the outline stays within 0 to 799 and 0 to 599: with drop_x1 =
        // 10 and dx = -25, dx becomes -10; with drop_x2 = 790 and dx = 30, it becomes 9.
        if (o.drop_x1 + dx < 0) dx = -o.drop_x1;
        if (o.drop_x2 + dx > 799) dx = 799 - o.drop_x2;
        if (o.drop_y1 + dy < 0) dy = -o.drop_y1;
        if (o.drop_y2 + dy > 599) dy = 599 - o.drop_y2;
        // The order matters: put back what lay under the old outline, move, grab the new place,
        // then draw. Grabbing earlier would copy the old outline into the picture and leave traces
        // of it on the page.
        if (drag_picture) {
            put_picture(o.drop_x1, o.drop_y1, drag_picture.get());
            update_screen(o.drop_x1, o.drop_y1, o.drop_x2, o.drop_y2);
        }
        o.drop_x1 += dx, o.drop_x2 += dx, o.drop_y1 += dy, o.drop_y2 += dy;
        drag_picture = grab_picture(o.drop_x1, o.drop_y1, o.drop_x2, o.drop_y2, std::move(drag_picture));
        if (o.box_flags & round_outline)
            draw_circle(o.drop_x1, o.drop_y1, o.drop_x2, o.drop_y2, rectangle_dotted, colour_red);
        else
            draw_rectangle(o.drop_x1, o.drop_y1, o.drop_x2, o.drop_y2, rectangle_dotted, colour_red);
        update_screen(o.drop_x1, o.drop_y1, o.drop_x2, o.drop_y2);
        // The next step is measured from here, since the drop rectangle has already taken this
        // one.
        drag_start_x = mx;
        drag_start_y = my;
        return -1;
    }
    if (drag_picture) {
        put_picture(o.drop_x1, o.drop_y1, drag_picture.get());
        update_screen(o.drop_x1, o.drop_y1, o.drop_x2, o.drop_y2);
        drag_picture.reset();
    }
    // The pointer decides, not the outline. The first match wins, top objects before areas, and -1
    // stays if nothing accepts the drop.
    o.drop_target = -1;
    auto candidate = [this](std::int16_t index) {
        const GUIO& c = object(index);
        return (c.type & guio_type::clickable) && !(c.type & guio_type::not_drop_target) && inside(c);
    };
    for (std::int16_t index : top_objects)
        if (candidate(index)) {
            o.drop_target = index;
            break;
        }
    for (std::size_t i = 0; i < area_order.size() && o.drop_target == -1; ++i) {
        const AREA& a = area(area_order[i]);
        if (!a.visible || a.is_menu()) continue;
        const int end = a.visible_end();
        for (int position = a.first_visible < 0 ? 0 : a.first_visible; position < end; ++position)
            if (candidate(a.object_list[static_cast<std::size_t>(position)])) {
                o.drop_target = a.object_list[static_cast<std::size_t>(position)];
                break;
            }
    }
    input_state = input_tracking;
    return drag_object;
}

// Lists the fields in the order in which track_pointer walks them, so that Shift+Tab runs exactly
// against Tab.
std::int16_t DISPLAY::previous_text_field(std::int16_t index) const
{
    std::vector<std::int16_t> fields;
    for (std::int16_t top : top_objects)
        if (object(top).type & guio_type::text_field) fields.push_back(top);
    for (std::int16_t a : area_order) {
        const AREA& area_ = area(a);
        if (!area_.visible || area_.is_menu()) continue;
        const int end = area_.visible_end();
        for (int position = area_.first_visible < 0 ? 0 : area_.first_visible; position < end; ++position) {
            const std::int16_t field = area_.object_list[static_cast<std::size_t>(position)];
            if (object(field).type & guio_type::text_field) fields.push_back(field);
        }
    }
    // Steps back with wrap-around: among fields 4, 7 and 9, field 4 gives (0 + 3 - 1) % 3 = 2,
    // which is 9. A lone field has no previous one.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i] == index) return fields.size() < 2 ? std::int16_t{-1} : fields[(i + fields.size() - 1) % fields.size()];
    return -1;
}

// Takes one step of editing for one field. Answers 1 when an edit has just ended with the text
// changed, otherwise 0. Presses come first, then Tab and Enter, then a waiting focus, and last the
// keys that alter the text.
int DISPLAY::edit_text(std::int16_t index, int& cursor)
{
    if (!valid_object(index) || !(object(index).type & guio_type::text_field)) {
        REPORT_ERROR();
        return 0;
    }
    GUIO& o = object(index);
    const bool in = inside(o);
    if (in) cursor = cursor_hand;
    const bool editing = o.caret != -1;
    if (::input_state.left_button_down) {
        if (in && !editing) {
            start_editing(o);
            // A key pressed before the field was chosen must not be typed into it.
            clear_keys();
            return 0;
        }
        if (!in && editing) {
            o.caret = -1;
            redraw_field(o);
            clear_keys();
            return o.edited ? 1 : 0;
        }
    }
    const int key = ::input_state.last_key_code;
    if (editing && (key == key_tab || key == key_enter)) {
        o.caret = -1;
        redraw_field(o);
        // Shift+Tab goes back to the field before this one; Tab and Enter hand the focus on.
        const std::int16_t previous = key == key_tab && ::input_state.last_key_shifted ? previous_text_field(index) : -1;
        // The previous field is started directly. Going forward, focus_object names the field just
        // left, and the next other field that edit_text sees takes the focus.
        if (previous != -1) start_editing(object(previous));
        else if (!(o.type & guio_type::keep_focus)) focus_object = index;
        clear_keys();
        return o.edited ? 1 : 0;
    }
    if (focus_object != -1 && focus_object != index && !editing) {
        start_editing(o);
        focus_object = -1;
        clear_keys();
        return 0;
    }
    if (!editing) return 0;

    const int length = static_cast<int>(std::strlen(o.text));
    if (o.caret > length) o.caret = length;  // the text was replaced while it was being edited
    // A negative max_length marks a hint: -20 becomes a limit of 20. The keys are left uncleared
    // so that a further call can still insert the character.
    if (key != 0 && o.max_length < 0) {
        // The hint text goes at the first key, which is then taken by the next poll.
        o.text[0] = '\0';
        o.caret = 0;
        o.edited = 1;
        o.max_length = -o.max_length;
        redraw_field(o);
        return 0;
    }
    if (key == key_left || key == key_right || key == key_backspace || key == key_delete) {
        if (key == key_left && o.caret > 0) --o.caret;
        if (key == key_right && o.caret < length) ++o.caret;
        if (key == key_backspace && o.caret > 0) {
            // The count includes the terminator: in "abcd" with the caret at 2, the three bytes
            // from "c" on move down one place and leave "acd".
            std::memmove(o.text + o.caret - 1, o.text + o.caret, static_cast<std::size_t>(length - o.caret + 1));
            --o.caret;
            o.edited = 1;
        }
        if (key == key_delete && o.caret < length) {
            // In "abcd" with the caret at 2, two bytes, "d" and the terminator, move over the "c"
            // and leave "abd".
            std::memmove(o.text + o.caret, o.text + o.caret + 1, static_cast<std::size_t>(length - o.caret));
            o.edited = 1;
        }
        redraw_field(o);
        clear_keys();
        return 0;
    }
    const std::uint8_t c = ::input_state.last_character;
    // A character the field does not take, or one more than it holds, is noted for the screen to tell.
    const auto refuse = [&](std::uint8_t refused) {
        // A refused_character of 0 means there was no room; any other value is the character the
        // field does not take.
        refused_object = index;
        refused_character = refused;
        clear_keys();
        return 0;
    };
    if (c >= 32 && !insertable(c, o.type)) return refuse(c);
    if (c >= 32 && (length >= o.max_length || length >= guio_text_size - 1)) return refuse(0);
    // Printable characters that fail these tests were refused above; what this holds off is a
    // control code or no character at all.
    if (length < o.max_length && length < guio_text_size - 1 && insertable(c, o.type)) {
        // The width is measured with the character at the end, whatever the caret position, before
        // the text itself is touched. A field from x = 100 to 200 takes text up to 90 wide.
        char appended[guio_text_size + 1];
        std::memcpy(appended, o.text, static_cast<std::size_t>(length));
        appended[length] = static_cast<char>(c);
        appended[length + 1] = '\0';
        if (text_width(o.font, appended) > (o.x2 - o.x1) - 10) return refuse(0);
        // Opens a gap at the caret, terminator included: "abd" with the caret at 2 becomes "abcd"
        // once the "c" is written.
        std::memmove(o.text + o.caret + 1, o.text + o.caret, static_cast<std::size_t>(length - o.caret + 1));
        o.text[o.caret] = static_cast<char>(c);
        ++o.caret;
        o.edited = 1;
        redraw_field(o);
        clear_keys();
    }
    return 0;
}
