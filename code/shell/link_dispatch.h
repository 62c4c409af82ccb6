// Linked names: competitions, clubs, people, matches and awards are clickable everywhere, as table cells,
// buttons and hot words of composite texts. Such an object carries a LINK_TYPE as its action and the linked
// record as its parameter; process_link_action opens the screen that belongs to it through the table of
// screen openers (code/services/shell_screens.h).
#pragma once

#include <cstdint>

namespace link_type {
inline constexpr std::int32_t print = 1062;                // opens the print dialog, then goes on as no link
inline constexpr std::int32_t competition = 2000;          // competition record id
inline constexpr std::int32_t friendly_tournament = 2001;  // tournament
inline constexpr std::int32_t follow_fixture = 2002;       // fixture id: follow it, or stop following it
inline constexpr std::int32_t match_details = 2003;        // slot of the match statistics store
inline constexpr std::int32_t award = 2004;
inline constexpr std::int32_t club = 2005;                 // club or national side
inline constexpr std::int32_t reserve_club = 2006;         // club or national side, on its reserve or B side
inline constexpr std::int32_t profile_first = 2007;        // 2007-2016: person, by tab and sub-tab
inline constexpr std::int32_t profile_last = 2016;
inline constexpr std::int32_t search = 2020;               // search preset
inline constexpr std::int32_t competition_round = 2021;    // index << 22 | stage id << 11 | round code
inline constexpr std::int32_t club_history = 2022;
inline constexpr std::int32_t profile_mode_2 = 2023;       // person: tab 1, sub-tab 1, mode 2
}  // namespace link_type

// The packed parameter of a competition_round link.
std::int32_t pack_competition_round(std::int32_t comp_index, std::int32_t stage_id, std::int32_t round_code);

// Opens the screen of the clicked object's link (object -1: no click, action and parameter 0). -4 when a
// screen was opened, -11 after a change of the followed fixture, 0 when the link was not handled.
std::int32_t process_link_action(std::int16_t object);
// The same for an action and parameter given directly.
std::int32_t process_link(std::int32_t action, std::int32_t parameter);
