// What the search screen's files share: its variables and action codes, the manager at the screen and the
// session his screen keeps, and the small rules of its controls (view, sort, pages, locks, recent files).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"

class SEARCH_EDIT_SESSION;
struct SEARCH_VIEW_SETTINGS;
struct NATION;
struct STAFF;

namespace search_screen {

using ::ink;
using ::sm;

// Screen variables.
namespace var {
constexpr int session = 0, colour_1 = 1, colour_2 = 2, save_for = 3, recent = 4, delete_mode = 5, picked = 6, pages = 7,
              nation = 8, region = 9, competition = 10, lock_toggle = 11, folder = 12;
}

// Action codes of the controls.
namespace act {
constexpr std::int32_t delete_cover = 1, funds = 2, slot = 3, assign_nation = 4, assign_region = 5, assign_competition = 6,
                       recall = 7, load = 8, save = 9, save_as = 10, save_for = 11, delete_file = 12, unlock = 13,
                       lock = 14, reset = 15, clear = 16, recent = 17, view = 18, filters = 19, sort_statistic = 20,
                       sort_attribute = 21, delete_mode = 22, back_ten = 23, back_one = 24, forward_one = 25,
                       forward_ten = 26, pick = 27, cancel = 28, ok = 29, sort = 30, assign_youth = 31, assign_club = 32,
                       note = 33, assign_next_opposition = 34;
}

// The human manager at the screen, or null.
const STAFF* viewer();
// The session a screen variable holds while the scout manager still keeps it for the viewer; null once it
// went (with the game, or with the manager's club). The search screen holds it in variable 0.
SEARCH_EDIT_SESSION* held_session(int variable);
inline SEARCH_EDIT_SESSION* screen_session() { return held_session(var::session); }
// A drop-down (flags 0x130) or sub-menu (0x30) area of items under the owner button.
std::int16_t menu_area(std::int16_t owner, std::int32_t flags);
// Ends the viewer's kept session: committed first when asked; variable 0 cleared.
void end_screen_session(bool commit);

// A View or Attributes choice: each replaces the bit of its own group; another value changes nothing.
void apply_view_choice(SEARCH_VIEW_SETTINGS& view, std::int32_t bit);
// A heading click (action 30 a sort bit, 20 a statistic, 21 an attribute): a second click on the column
// reverses the order, a third restores it.
void apply_sort_choice(SEARCH_VIEW_SETTINGS& view, std::int32_t action, std::int32_t parameter);
// The result page after a page control (23 back ten, 24 back one, 25 on one, 26 on ten), within 1..pages.
int page_after(std::int32_t action, int page, int pages);

// Whether the search file carries a lock that is not the viewer's own password (a manager without one is
// refused every locked file); the creator's name into `creator` (201 bytes).
bool file_locked_against_viewer(const char* path, char* creator);
// The viewer's recent search file `index` 0..3 (relative: the display name); 0 when there is none.
int recent_search_file(int index, char* buffer, int length, int relative);
// The nations a scout or a nationality filter is offered: the played nations and `also`, by short name, at
// most `limit` (a menu holds at most 30 items).
std::vector<const NATION*> offered_nations(const NATION* also, std::size_t limit);
// The nation whose clubs the club picker shows first for a scout.
std::int32_t club_picker_nation();

}  // namespace search_screen
