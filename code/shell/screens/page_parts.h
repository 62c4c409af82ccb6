// Small pieces the human-manager screens build their pages from: the heading, the bottom strip of buttons,
// Back and Next, text areas and the clicked object's action.
#pragma once

#include <cstdint>

// The page's background: a picture of the nations, clubs, competitions, awards or people when pics.cfg has
// one, else a plain black page. A page that chose its own background keeps it.
void add_default_background();
// The product title (or the given title) and the subtitle, both translated.
void add_page_heading(const char* subtitle, const char* title = nullptr);
// One cell of the bottom strip 100,555-790,590 split into `cells` equal cells: a button with the action, or
// a dimmed text for action 0.
void add_strip_cell(int cell, int cells, const char* label, std::int32_t action);
// Back and Next in the corners.
void add_back_next_buttons(bool back, bool next);
// A text laid out with word wrap in the rectangle: one line in the middle, more lines from the top.
void add_text_area(int x1, int y1, int x2, int y2, const char* text);
// The ink of a button's label: white while it can be pressed, grey when dimmed.
std::int16_t live_ink(bool live);
// The action and parameter of the clicked object (action 0 for none).
std::int32_t clicked_object_action(std::int16_t object, std::int32_t* parameter = nullptr);
