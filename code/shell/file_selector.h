// The file selector: the one pop-up through which every file of the game is chosen (loading, saving and
// deleting saved games, quick start files and the like). A folder field, a file name field, the list of the
// matching files, "Cancel", "Ok" and optionally "Info". It checks the choice for its purpose, asks before
// replacing or deleting a file, offers to create a missing folder, and hands the full path to the screen
// that opened it: that screen is re-run with -1 and finds the screen manager's popup_return_state (the
// code given here), popup_result 1 and popup_path the path after "Ok", or popup_result 0 after "Cancel".
//
// The choice stays inside the folder the selector was opened on: a folder typed into the folder field must
// be that folder or one below it, a name is a plain name (no folder separators, no "." or ".."), and no
// folder or file reached through a symbolic link is listed or accepted. A path that would not fit 259
// characters is refused with a message, never cut.
#pragma once

#include <cstdint>

namespace file_selector_mode {
inline constexpr std::int32_t open = 0;    // the file must exist
inline constexpr std::int32_t save = 1;    // the default name is offered; replacing asks first
inline constexpr std::int32_t remove = 2;  // asks first
}  // namespace file_selector_mode

// File test bits: list the file, show it grey, show it yellow.
namespace file_test {
inline constexpr int list = 0x1;
inline constexpr int grey = 0x4;
inline constexpr int yellow = 0x8;
}  // namespace file_test
using FILE_TEST = int (*)(const char* path);

inline constexpr int selector_path_size = 260;
inline constexpr int selector_name_size = 256;

// The folder buffer (selector_path_size bytes) is the caller's and must outlive the selector; it holds the
// folder in use when the selector closes. A null title, heading or folder buffer opens nothing (reported).
// 0 when nothing opened.
int create_file_selector_screen(const char* title, const char* heading, std::int32_t mode, char* folder,
                                const char* extension, const char* default_name, FILE_TEST test,
                                std::int16_t title_text_colour, std::int16_t title_fill_colour,
                                std::int32_t return_state, int folder_mode, int fixed_folder, int cancel_disabled,
                                int info_button);
void draw_file_selector();
std::int32_t file_selector_event(std::int16_t object);

// The full path of a name in a folder with the extension added when the name's own differs from it (case
// aside); false when the name is not a plain name or the path would not fit in selector_path_size bytes.
bool join_selector_path(const char* folder, const char* name, const char* extension, char* path);
// Whether a name is a plain file or folder name: not empty, no folder separators, not starting with "."
// (".", ".." and hidden files).
bool is_plain_name(const char* name);
// Whether the folder is the root or lies below it, with no ".." and no symbolic link on the way.
bool folder_inside(const char* folder, const char* root);
