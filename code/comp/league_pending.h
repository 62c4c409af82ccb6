// Shared competition utilities the league uses, until the utilities module provides them.
#pragma once

#include <cstdint>

class COMP;
struct CLUB;
struct FIXTURE;
struct COMP_HISTORY_ENTRY;

bool is_club_league(std::int32_t comp_id);
std::uint8_t get_fixture_venue(const CLUB* club, const FIXTURE* fixture);
COMP_HISTORY_ENTRY* add_comp_history_entry(COMP* comp, CLUB* winner, CLUB* runner_up, CLUB* third, CLUB* host);
void sort_clubs_by_strength(CLUB** clubs, int count);
