// What the friendlies' screens share: the page frame of an arrangement (the club's background, its title in
// the club's home colours, a subtitle and the menu bar), the button strip at the foot, a cover over the page
// and the hand-over of the clicks these screens do not handle.
#pragma once

#include <cstdint>

struct CLUB;
struct TOURNAMENT_CONFIG;

// The answer left for the club screen when a new tournament exists (its slot index as the answer).
inline constexpr std::int32_t arrangement_new_tournament_state = 17;
// The answer left for the club screen to reopen a tournament's invitations list after an invitation.
inline constexpr std::int32_t arrangement_reopen_invitations_state = 16;

void add_arrangement_frame(const CLUB& club, const char* title, const char* subtitle);
// Buttons at x 100-790, y 555-590 in the given proportions; a button that is not live is a dimmed text. An
// action below 0 is an event result given back as it stands (Back, Next).
void add_foot_buttons(int count, const char* const labels[], const std::int32_t actions[], const bool live[],
                      int first_weight, int other_weight);
// A full-screen empty area (nothing below can be clicked), optionally with an action.
void add_screen_cover(std::int32_t action);
// The menu bar, then the links.
std::int32_t friendly_other_event(std::int16_t object);
// The Choose Friendly Teams screen (tab, continent, nation, mode); 1 when it opened.
int open_choose_friendly_teams(int tab, std::int32_t continent, std::int32_t nation, int mode);
// An object's action, with the foot buttons' event results passed through.
std::int32_t friendly_object_action(std::int16_t object);

// A tournament's rules kept in seven screen variables from `first` on (kind, points for a win, separator, extra
// time, decider, team count, name), read back whole; stored with or without the name.
TOURNAMENT_CONFIG tournament_config_from_vars(int first);
void tournament_config_to_vars(const TOURNAMENT_CONFIG& config, int first, bool with_name);
