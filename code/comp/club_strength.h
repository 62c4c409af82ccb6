// Club strength and sort orders: the strength of a club and the sort of a team list by it, a percentage
// stepped across the rounds of a competition, a club's honours in display order, a competition's fixture
// list in screen order and clubs ordered by last season's division.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "code/comp/comp_util.h"

class BLOB_LIST;
struct CLUB;
struct FIXTURE;

// The weight of step `step` (0 first) of `steps`: (from + to) / 2 for one step, else (to - from) x step /
// (steps - 1); a result outside 0-100 (read as a signed byte) is reported and clamped.
std::int8_t compose_percent_step(std::int8_t from, std::int8_t to, std::int16_t step, std::int16_t steps);

// The 15 positions of the squad whose ratings make up a club's strength.
inline constexpr int strength_squad_size = 15;
extern const std::int16_t strength_squad_positions[strength_squad_size];
inline constexpr int strength_rating_flags = 0x840;

// Money term + 16 x reputation + the position ratings of the club's best 15 in the strength squad.
std::int32_t get_club_strength(const CLUB* club);
// Strongest first; null entries count 0. An exchange sort: equal strengths are never swapped.
void sort_clubs_by_strength(std::span<CLUB*> clubs);

// The history rows in which the club (or the second club, when given) finished first, second or third,
// in display order; their number.
int collect_club_honours(const CLUB* club, const CLUB* second, std::vector<COMP_HISTORY_ENTRY>& honours);
// The display order of the honours of club (and second, or -1): world, continental, national cups, national
// leagues; the more reputed competitions first; titles, then second and third places, oldest first.
int compare_club_honours(const COMP_HISTORY_ENTRY& a, const COMP_HISTORY_ENTRY& b, std::int32_t club,
                         std::int32_t second);

// Sorts a list of 79-byte fixtures by compare_fixtures_for_list; 1 when sorted, 0 after a report for a null
// or empty list.
int sort_fixture_list(BLOB_LIST* list);
// Stage index, stage code, round key, round code, the home clubs' short names; then the clubs' ids and the
// date, so the order is total.
int compare_fixtures_for_list(const FIXTURE& a, const FIXTURE& b);
// Clubs with a last-season division first, by the division's reputation and id (higher first), then by
// last season's final position (lower first); then by club id.
int compare_clubs_by_last_division(const CLUB* a, const CLUB* b);
