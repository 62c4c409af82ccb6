// The game's own modal message box, drawn over the current screen with the game's fonts and boxes; it
// pumps the window's messages itself and returns when the user presses "Ok" (a click or Enter). Before the
// game is initialised, or while the graphics are not ready, the system's box is used instead.
#pragma once

#include "base/display/graphics.h"

void message_box(const char* caption, const char* text);

// Set by the start-up at the end of its initialisation and cleared at shutdown. While set, error reports
// (REPORT_ERROR, FATAL_ERROR) show their box through message_box and clear the left button after it.
void set_game_initialised(bool initialised);
bool game_is_initialised();

// A network fault shown on the hosting PC without waiting: one line across the foot of the screen, in
// yellow on black, left there until the page is drawn again. Installed with the message box.
void show_network_notice(const char* text);

// Where the box for a text stands: its width is the text's width in font 1 plus 24, kept within 200-600,
// centred across the screen, rows 242-357.
SCREEN_RECT message_box_rectangle(const char* text);
SCREEN_RECT message_box_button(const char* text);
