// Questions and notices inside the game's screens: pop-up screens with a title, a heading, a body (plain, or
// with clickable words) and an "Ok" button or "No" and "Yes" buttons. When one closes, the screen under it
// is re-run with -1 and finds the screen manager's popup_return_state (the code given here) and popup_result
// (1 No, 2 Yes, 3 Ok). The saved-game summary is a pop-up of the same kind that shows what a saved game holds
// without loading it.
#pragma once

#include <cstdint>
#include <string>

class COMP_TEXT;
struct SAVE_FILE_SUMMARY;

namespace message_answer {
inline constexpr std::int32_t no = 1;
inline constexpr std::int32_t yes = 2;
inline constexpr std::int32_t ok = 3;
}  // namespace message_answer

// Question flag: 0 "Ok" only; 1 "No" and "Yes"; any other value "No" and "Yes" in a corner so small that
// only the keys answer. 0 (nothing opened) for a null text, or when the screen manager refuses the pop-up.
int create_message_screen(const char* title, const char* heading, const char* text, std::int32_t question,
                          std::int16_t title_text_colour, std::int16_t title_fill_colour, std::int32_t return_state);
// The same with a body of clickable words; the pop-up keeps a copy of it.
int create_rich_message_screen(const char* title, const char* heading, const COMP_TEXT* text, std::int32_t question,
                               std::int16_t title_text_colour, std::int16_t title_fill_colour,
                               std::int32_t return_state);
void draw_message_screen();
std::int32_t message_screen_event(std::int16_t object);

// The summary pop-up of the saved game at the path (opened by the file selector's "Info").
int open_save_file_summary_screen(const char* path);
void create_save_file_summary_screen();
std::int32_t save_file_summary_event(std::int16_t object);
// The "Addictedness Rating" of a playing time.
const char* addictedness_rating(std::int32_t seconds);
// The "Last Saved" text of a time of saving; "?" for a time that cannot be formatted.
std::string format_save_time(std::int64_t seconds);
// A summary read from a damaged file made safe to show: every text terminated within its field.
void terminate_summary_texts(SAVE_FILE_SUMMARY& summary);
