// Setting up a human manager: the defaults of a reserved human staff slot, the nationalities and clubs the
// set-up screens offer, and appoint_human_manager, which makes him the manager of a club or national side
// (for the set-up screens and for the automatic set-up alike).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/langlib.h"

struct STAFF;
struct CLUB;
struct NATION;

// The longest name a manager may give himself (first, second and common name each).
inline constexpr std::size_t manager_name_limit = 26;
// The most nations "Select Nationality" lists.
inline constexpr int nationality_list_limit = 250;

// The name of the nation a manager of the interface language is from by default ("England" for a
// language without one of its own).
const char* default_nationality_name(LANGUAGE_ID language);
// That nation in the running database (by its name or short name), or null.
NATION* default_nationality(LANGUAGE_ID language);
// The nations of the "Major Nations" filter that the database holds, in the filter's order.
std::vector<NATION*> major_nations();
// The nations "Select Nationality" lists: every nation with a continent (all) or the major nations with a
// continent, sorted by nationality text, at most 250 (more: a report and the list stops).
std::vector<NATION*> nationality_choices(int all);
// The clubs "Select Team" lists: no national sides, in a playable league and, with a nation (not -1), of that
// nation; sorted by short name.
std::vector<CLUB*> team_choices(std::int32_t nation);
// The foreground key nations (sorted by name) among which "Select Team" chooses.
std::vector<NATION*> foreground_team_nations();

// Puts a human staff slot in the state of a manager being set up: his own name records emptied, born on
// 1 January 1966, aged 35, of the language's default nationality, with no club or national side; his
// human-manager record reset. 1, or 0 after a report for a person outside the human slots.
int reserve_human_slot(STAFF* slot, LANGUAGE_ID language);
// Cuts a name record's text at the manager name limit, so that an edit never writes past it.
void limit_manager_names(STAFF* manager);

// Makes the manager the club's (or national side's) manager: the club's manager (or, when it has none, its
// affiliated club's) leaves; a senior national side's under-21 manager leaves unless a human holds that job;
// the manager's reputations follow the club's; he is appointed. 1, or 0 after a report for a null argument.
int appoint_human_manager(STAFF* manager, CLUB* club);
