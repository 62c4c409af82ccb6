/*
 * Shows a modal message with an Ok button, drawn over whatever is on the screen, and a one-line
 * network notice in a strip near the bottom. The box runs its own small input loop and returns
 * when it is answered, when the graphics go away or when no input can come any more; it then puts
 * back the pixels and the cursor it found. Until the game is marked initialised, or while the
 * graphics are not ready, messages go to the system's own box and notices are dropped. Marking it
 * also connects both to the error and network reporting.
 */
#include "base/display/message_box.h"

#include <algorithm>
#include <memory>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/draw.h"
#include "base/display/picture.h"
#include "base/input_state.h"
#include "base/langlib.h"
#include "base/network_fault.h"
#include "base/report.h"
#include "platform/events.h"
#include "platform/process.h"

namespace {

constexpr int box_top = 242;
constexpr int box_bottom = 357;
constexpr int button_width = 75;
constexpr int button_top = 318;
constexpr int button_bottom = 342;
constexpr int key_enter = 0x0D;
constexpr int cursor_normal = 0;
constexpr int cursor_hand = 2;
constexpr SCREEN_RECT notice_strip{10, 576, 789, 596};

struct MESSAGE_BOX_STATE {
    bool game_initialised = false;
    bool showing = false;
};
MESSAGE_BOX_STATE box_state;

// Paints the complete box each time, so it serves for the first showing, for a change of the
// button and for repair after something else has drawn. Pressed, the button's frame is inverted
// and its label moves by 2 pixels.
void draw_message_box(const SCREEN_RECT& box, const SCREEN_RECT& button, const char* caption, const char* text,
                      bool pressed)
{
    draw_box(box.left, box.top, box.right, box.bottom, box_style::fill | box_style::frame, colour_grey);
    draw_box(box.left + 2, box.top + 2, box.right - 2, box.top + 22, box_style::fill | box_style::rectangle_frame,
             colour_navy);
    draw_text_box(box.left + 10, box.top + 2, box.right - 10, box.top + 22, text_format::left | 0x08, 1,
                  colour_light_grey, caption);
    draw_text_box(box.left + 12, box.top + 24, box.right - 12, box.top + 73, text_format::word_wrap | 0x0C, 1,
                  colour_light_grey, text);
    char ok_label[32];
    format_message(ok_label, "Ok");
    const int shift = pressed ? 2 : 0;
    draw_box(button.left, button.top, button.right, button.bottom,
             box_style::fill | box_style::frame | (pressed ? box_style::inverted : 0), colour_grey);
    draw_text_box(button.left + shift, button.top + shift, button.right + shift, button.bottom + shift, 0x0C, 1,
                  colour_light_grey, ok_label);
    update_screen(box.left, box.top, box.right, box.bottom);
}

// All four edges belong to the rectangle, matching the right = left + width - 1 used below.
bool inside(const SCREEN_RECT& r, int x, int y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }

void report_box(const char* caption, const char* text) { message_box(caption, text); }

}  // namespace

SCREEN_RECT message_box_rectangle(const char* text)
{
    // Leaves 12 pixels on each side of the text. A text 300 wide gives a width of 324, left 238
    // and right 561 on the 800 wide screen. Beyond the limit of 600 the text wraps within the box.
    const int width = std::clamp(font_text_width(1, text ? text : "") + 24, 200, 600);
    const int left = (800 - width) / 2;
    return SCREEN_RECT{left, box_top, left + width - 1, box_bottom};
}

SCREEN_RECT message_box_button(const char* text)
{
    const SCREEN_RECT box = message_box_rectangle(text);
    // Centred in the box: for a box from 238 to 561 the button runs from 362 to 436.
    const int left = box.left + (box.right - box.left + 1 - button_width) / 2;
    return SCREEN_RECT{left, button_top, left + button_width - 1, button_bottom};
}

void set_game_initialised(bool initialised)
{
    box_state.game_initialised = initialised;
    // The present hooks are read first and written back, so that those not set here keep their
    // values.
    ERROR_REPORT_HOOKS hooks = get_error_report_hooks();
    hooks.message_box = initialised ? report_box : nullptr;
    hooks.clear_left_button = clear_left_button_down;
    set_error_report_hooks(hooks);
    set_network_notice(initialised ? show_network_notice : nullptr);
}

bool game_is_initialised() { return box_state.game_initialised; }

// Painted straight onto the screen without saving what was there; the next notice fills the strip
// and so replaces it.
void show_network_notice(const char* text)
{
    if (!box_state.game_initialised || !graphics_ready()) return;
    const SCREEN_RECT& r = notice_strip;
    draw_box(r.left, r.top, r.right, r.bottom, box_style::fill, colour_black, colour_black);
    draw_text_box(r.left + 6, r.top, r.right - 6, r.bottom, text_format::left | 0x08, 1, colour_yellow,
                  text ? text : "");
    update_screen(r.left, r.top, r.right, r.bottom);
}

// Blocks the caller until the box is closed.
void message_box(const char* caption, const char* text)
{
    caption = caption ? caption : "";
    text = text ? text : "";
    if (!box_state.game_initialised || !graphics_ready()) {
        platform::system_message_box(caption, text);
        return;
    }
    if (box_state.showing) return;  // a box asked for while one is up is dropped
    box_state.showing = true;

    const SCREEN_RECT box = message_box_rectangle(text);
    const SCREEN_RECT button = message_box_button(text);
    // Has to be taken before the first drawing, as it is what the end of the function puts back.
    std::unique_ptr<PICTURE> saved = grab_picture(box.left, box.top, box.right, box.bottom);
    const int saved_cursor = get_cursor_state();
    bool needs_drawing = true;
    bool pressed = false;

    for (;;) {
        if (needs_drawing) {
            draw_message_box(box, button, caption, text, pressed);
            // Forgets the update made by this drawing, so that screen_updated() below reports only
            // what others have drawn since, and the box does not redraw itself for ever.
            clear_screen_updated();
            needs_drawing = false;
        }
        pump_messages();
        const bool over_button = inside(button, input_state.mouse_x, input_state.mouse_y);
        const int cursor = over_button ? cursor_hand : cursor_normal;
        if (get_cursor_state() != cursor) set_cursor_state(cursor);

        // The box closes on release, not on press, and only with the mouse over the button.
        // Letting go elsewhere takes the press back.
        if (!pressed) {
            if (input_state.left_button_down && over_button) {
                pressed = true;
                needs_drawing = true;
            }
        } else if (!input_state.left_button_down) {
            if (over_button) break;
            pressed = false;
            needs_drawing = true;
        }
        if (input_state.last_key_code == key_enter) {
            // The key is used up here, so that the screen underneath does not act on it too.
            input_state.last_key_code = 0;
            break;
        }
        if (screen_updated()) needs_drawing = true;
        if (!graphics_ready()) break;  // the window went away under the box
        if (!platform::input_can_arrive()) break;  // headless with nobody left to answer
        if (!needs_drawing) platform::wait_for_events(10);  // rather than spin while nothing happens
    }

    if (get_cursor_state() != saved_cursor) set_cursor_state(saved_cursor);
    put_picture(box.left, box.top, saved.get());
    update_screen(box.left, box.top, box.right, box.bottom);
    // Cleared last, after the screen is restored; until then further boxes are turned away.
    box_state.showing = false;
}
