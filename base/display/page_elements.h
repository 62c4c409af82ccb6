// Ready-made page elements: the furniture many screens share, built on the current player slot's display
// with fixed geometry, colours and fonts so that every screen looks the same. A text block with clickable
// words inside a box, a grid of choice buttons, the strips of option tabs at the top and bottom of a page, the
// "Back" and "Next" buttons at the foot, the page controls of long lists, and link items of pop-up menus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

class COMP_TEXT;

#pragma pack(push, 1)
// One choice button or option tab.
struct OPTION_ITEM {
    std::int16_t font;         // -1: the operation's default
    std::int16_t text_colour;  // 0: the operation's default colour
    char label[200];
    std::int32_t action;       // a screen action or a link type
    std::int32_t key;          // the object's parameter; for tabs also the value that marks the current tab
};
#pragma pack(pop)
static_assert(sizeof(OPTION_ITEM) == 212);
static_assert(offsetof(OPTION_ITEM, label) == 4 && offsetof(OPTION_ITEM, action) == 204 &&
              offsetof(OPTION_ITEM, key) == 208);

// A clickable word of a text area: each of its occurrences carries the link type and the record.
struct TEXT_AREA_LINK {
    const char* word;
    std::int32_t link;
    std::int32_t object;
};

// A boxed text of `rows` rows: a one-line text that fits is centred in the middle row, any other is laid out
// from the top. Returns 1.
int add_text_area(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int32_t area_flags,
                  std::int16_t area_colour, std::uint8_t rows, std::int16_t font, std::int16_t text_colour,
                  const char* text, std::initializer_list<TEXT_AREA_LINK> links = {});
// The same with a composite text of its own (null: only the box). Returns 1.
int add_comp_text_area(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int32_t area_flags,
                       std::int16_t area_colour, std::uint8_t rows, std::int16_t font, std::int16_t text_colour,
                       COMP_TEXT* text);
// A grid of buttons filled left to right, top to bottom, a last row that is not full centred; with the sort
// flag the items are sorted by label (their selection bits move with them). Bit i of the mask selects item
// i. 1, or 0 after an error report without items.
int add_choice_grid(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t columns,
                    std::uint8_t rows, std::int16_t default_font, int item_count, const OPTION_ITEM* items,
                    std::uint32_t selection_mask, int sort);
// Up to five tabs in a strip at the top, six to twelve split between the top (the larger half with the
// first-strip flag) and a strip at the bottom. top_y grows by 45 for a top strip, bottom_y shrinks by 45 for
// a bottom one. 1, or 0 after an error report: no items, more than twelve, or a missing y.
int add_option_tabs(const OPTION_ITEM* items, int item_count, std::int32_t current_key, std::int32_t* top_y,
                    std::int32_t* bottom_y, int first_strip_larger);
// "Back" (-2) and "Next" (-3) at the foot of the page; a disabled one is an engraved text. Returns 1.
int add_back_next_buttons(int back_enabled, int next_enabled);
// "<<", "<", "Pg n/m", ">", ">>" ending at right_x; an action of 0 leaves out "<<" or ">>". The left x of
// the controls.
int add_page_controls(int right_x, int y, int page, int last_page, std::int32_t first_action,
                      std::int32_t previous_action, std::int32_t next_action, std::int32_t last_action);
// A clickable item of a pop-up menu area; the object's index.
std::int16_t add_link_text(std::int16_t area, const char* text, std::int32_t action, std::int32_t parameter);

// A drop-down list of `rows` rows, 200 wide, under its button (navy); the flags are the area's (by default a
// drop-down opening downward). Returns the area.
std::int16_t add_drop_down(std::int16_t button, int rows);
std::int16_t add_drop_down(std::int16_t button, int rows, std::int32_t area_flags);
// One row of a chooser drop-down: the option in force in yellow and without action, the others white buttons.
void chooser_row(std::int16_t menu, int row, const char* text, std::int32_t action, std::int32_t parameter, bool chosen);
