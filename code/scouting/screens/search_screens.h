// The "Player & Staff Search" screen: a human manager's ten searches (short list, player search, staff search
// and seven scout assignments) edited through a working copy, their result table with its views, orders and
// pages, search files, the scouts' assignments, and the filters pop-up.
#pragma once

#include <cstdint>

#include "base/display/screen_manager.h"

struct SEARCH_FILTERS;

// Opens the screen for the manager at the screen on a slot (bit 0x80 or above 9: his last slot). 1 when it
// opened; 0 without a human manager, a scout manager, or while he already has one open.
int open_search_screen(std::int32_t slot);
void draw_search_screen();
EVENT_RESULT process_search_screen_event(std::int16_t object);
// The end of the turn with the screen still open: its working copy is committed as "Ok" would.
void finish_search_screen();

// The filters pop-up over the search screen, editing a copy of the current search's filters.
int open_search_filters_screen();

// The filter option bits as the filters screen addresses them: the index 0..63 of a one-bit mask (64 for the
// contract group's clearing mask, low 0x80000000 with high 3), else 255; and back (0 for a bad index).
int get_filter_bit_index(std::uint32_t low, std::uint32_t high);
std::uint64_t get_filter_bit_mask(int index);
// The 64-bit options word of the filters.
std::uint64_t get_filter_options(const SEARCH_FILTERS& filters);

// Orders of attribute ids by their names (short or full): negative when a goes first; an id outside 1..31
// (players) or 1..12 (staff) goes after every valid one.
int compare_player_attribute_short_names(std::uint8_t a, std::uint8_t b);
int compare_staff_attribute_short_names(std::uint8_t a, std::uint8_t b);
int compare_player_attribute_names(std::uint8_t a, std::uint8_t b);
int compare_staff_attribute_names(std::uint8_t a, std::uint8_t b);

// What one page of the table holds: rows of the table area (the first is the heading line), the pages of a
// list, and which entry index a page row shows (-1 none), with the view's reverse flag.
int search_table_rows(int top, int bottom, int font_height);
int search_table_pages(int listed, int rows);
int search_table_entry(int listed, int rows, int page, int row, int reverse);
