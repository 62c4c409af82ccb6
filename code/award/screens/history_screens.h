// The written histories on screen: the history pop-up (one subject's text with its pictures and sections)
// and the history browser (the histories of one category listed by title, opened from the menu bar).
#pragma once

#include <cstdint>

struct CLUB;
struct CLUB_COMP;
struct STAFF;

// The geometry of the pop-up: the window, the picture column and the picture, and the text column's width.
namespace history_popup {
inline constexpr int x1 = 145, y1 = 75, x2 = 745, y2 = 527;
inline constexpr int picture_column = 277, picture_width = 257, picture_height = 335;
inline constexpr int text_width = (x2 - x1) - picture_column - 52;  // 271
inline constexpr int text_font = 2;
// The row below the top visible row of the text whose picture is the one on show.
inline constexpr int picture_row_offset = 7;
}  // namespace history_popup

namespace history_action {
inline constexpr std::int32_t ok = 1, section = 2;            // the pop-up
inline constexpr std::int32_t tab = 1, open_entry = 2;        // the browser
}  // namespace history_action

// Opens the history pop-up of the subject's file; 0 when it could not be opened.
int create_history_screen(const char* subject);
void draw_history_screen();
std::int32_t history_screen_event(std::int16_t object);
void leave_history_screen();

// Opens the browser on the tab of the category (history_category); the menu bar passes 1 (Nations).
int create_history_browser_screen(int category);
void draw_history_browser();
std::int32_t history_browser_event(std::int16_t object);
void leave_history_browser();

// The subjects the club, competition and person screens offer: whether each has a written history the
// manager at the screen may read, and its pop-up.
int club_history_offered(const CLUB* club);
int open_club_written_history(const CLUB* club);
int comp_history_offered(const CLUB_COMP* comp);
int open_comp_written_history(const CLUB_COMP* comp);
int person_history_offered(const STAFF* person);
int open_person_written_history(const STAFF* person);
