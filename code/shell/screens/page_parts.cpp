/*
 * Supplies the parts that pages have in common, such as headings, button strips and text panels,
 * and turns a clicked object back into its action. The drawing helpers add objects to the screen
 * manager's current page, and a control that cannot be used becomes plain text in grey. Event
 * handlers then read the action stored with a button through clicked_object_action.
 */
#include "code/shell/screens/page_parts.h"

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "code/services/backgrounds.h"
#include "code/services/service_slot.h"
#include "code/shell/game_utilities.h"

std::int16_t live_ink(bool live) { return static_cast<std::int16_t>(live ? colour_white : colour_grey); }

// The subtitle passes through format_message, but a given title is shown as it is. A null title
// means the game's own title.
void add_page_heading(const char* subtitle, const char* title)
{
    SCREEN_MANAGER& screens = screen_manager();
    add_default_background();
    screens.add_title(static_cast<std::int16_t>(get_title_colour(0)), static_cast<std::int16_t>(get_title_colour(1)),
                      title ? title : get_game_title());
    char text[160];
    format_message(text, subtitle);
    screens.add_subtitle(text);
}

void add_default_background() { service<BACKGROUND_SERVICES>().set_default_background(); }

void add_strip_cell(int cell, int cells, const char* label, std::int32_t action)
{
    SCREEN_MANAGER& screens = screen_manager();
    // Four cells give 691 / 4 = 172, so cell 1 runs from 272 to 439 and cell 2 starts at 444. A
    // count of zero or less is taken as 1, which avoids dividing by zero.
    const int width = (790 - 100 + 1) / (cells > 0 ? cells : 1);
    const int x1 = 100 + cell * width, x2 = x1 + width - 5;
    if (action != 0)
        screens.add_button(x1, 555, x2, 590, box_opaque_raised, ink(colour_navy), text_centred, 2, live_ink(true), label, action, 0);
    else
        screens.add_text(x1, 555, x2, 590, box_opaque_raised, ink(colour_navy), text_centred, 2, live_ink(false), label);
}

// Both places are filled either way, so the layout stays put. The codes -2 and -3 must match the
// event_result values for back and forward that the handlers test.
void add_back_next_buttons(bool back, bool next)
{
    SCREEN_MANAGER& screens = screen_manager();
    char text[32];
    format_message(text, "Back");
    if (back) screens.add_button(10, 550, 100, 580, box_opaque_raised, ink(colour_navy), text_centred, 2, live_ink(true), text, -2, 0);
    else screens.add_text(10, 550, 100, 580, box_opaque_raised, ink(colour_navy), text_centred, 2, live_ink(false), text);
    format_message(text, "Next");
    if (next) screens.add_button(700, 550, 790, 580, box_opaque_raised, ink(colour_navy), text_centred, 2, live_ink(true), text, -3, 0);
    else screens.add_text(700, 550, 790, 580, box_opaque_raised, ink(colour_navy), text_centred, 2, live_ink(false), text);
}

void add_text_area(int x1, int y1, int x2, int y2, const char* text)
{
    // A question or a short note of one line stands in the middle of its panel; a longer text reads from
    // the top.
    int format = text_format::word_wrap | text_centred;
    // Measured with the font and format used for drawing, or the line count could differ from what
    // appears. An area from 100 to 500 is measured at 391.
    if (layout_text_lines(x2 - x1 - 9, format, 3, text, false).size() > 1) format |= text_format::top;
    screen_manager().add_text(x1, y1, x2, y2, box_opaque_raised, ink(colour_navy), format, 3, live_ink(true), text);
}

// Returns 0 for a negative object or a missing display and then leaves the parameter untouched, so
// callers should set it beforehand. It reads the current display, so call it before opening
// another screen.
std::int32_t clicked_object_action(std::int16_t object, std::int32_t* parameter)
{
    const DISPLAY* display = screen_manager().current_display();
    if (object < 0 || !display) return 0;
    if (parameter) *parameter = display->get_object_param(object);
    return display->get_object_action(object);
}
