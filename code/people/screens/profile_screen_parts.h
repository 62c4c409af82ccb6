// What the profile screen's frame, panels and dialogs share: the person shown, the viewer, the statistics
// history block chosen on the History tab, the Action menu's facts and which actions have a screen.
#pragma once

#include <cstdint>

#include "base/display/screen_shorthands.h"
#include "code/people/screens/profile_rules.h"

class SCREEN_MANAGER;
struct CLUB;
struct NATION;
struct STAFF;
struct PLAYER_HISTORY_RECORD;

namespace profile_parts {

inline std::int16_t ink16(std::uint32_t colour) { return static_cast<std::int16_t>(colour); }

// The person of the current profile screen (variable 0), or null.
STAFF* shown_person();
// Whether the club is run by the human manager at the screen (his first team).
bool is_viewer_club(const CLUB* club);
// The selected block of the statistics history table on the History tab's Playing Career view (null when
// none is shown), and that block's record of a scope.
const PLAYER_HISTORY_RECORD* selected_history_block();
const PLAYER_HISTORY_RECORD* history_block_scope(int scope);
// "2001/2": the season that starts in the year.
void format_season_text(int year, char* text, int length);
// A dividing line in a pop-up menu.
void add_menu_separator(std::int16_t menu);
// A message pop-up over the profile in its title colours.
void show_message(const char* caption, const char* heading, const char* text, std::int32_t question,
                  std::int32_t return_state);
// The second nation that the subtitle never shows beside the first.
bool second_nation_is_exception(const NATION& nation);
bool has_manager_career(const STAFF& person);
// Clears the physio flag when his current injury is of the body area 12 or he carries no recurring injury.
void clear_stale_physio_flag(STAFF& person);
PROFILE_MENU_FACTS gather_menu_facts(const STAFF& person, const PROFILE_PERSON_KIND& kind);
// Whether the screen or pop-up of an Action menu code exists (else the item is dimmed).
bool action_available(int code, const STAFF& person);

}  // namespace profile_parts
