// National sides, affiliated B clubs, club names and kits.
//
// With t records in the club table and n nations, clubs have ids below t - 2n, nation k's senior side is
// t - 2n + k and its second side (under-21, or under-23 where the national teams say so) t - n + k.
// Refused calls (null records, short buffers) are reported and give 0 or null.
#pragma once

#include <cstdint>

struct CLUB;
struct NATION;
struct COLOUR;
struct CLUB_COMP;
class DATABASE_TABLES;

CLUB* get_national_team(const NATION* nation);
CLUB* get_national_under_21_team(const NATION* nation);
int is_national_team(const CLUB* side);        // a senior or second national side
int is_national_youth_team(const CLUB* side);  // a second national side
int is_senior_national_team(const CLUB* side);

// The partner club of a B pair: the parent for a B club (parent flag 0), the B club for a parent (flag 1);
// null for a club in no pair. With `require`, a club whose has_affiliated_club is 0 has none. A partner
// missing from the database clears the club's has_affiliated_club.
CLUB* get_affiliated_club(CLUB* club, int* is_parent, int require);
// Whether get_affiliated_club(club, ..., 1) would leave the club as it is (no partner missing to clear).
bool affiliation_settled(const CLUB& club);
int is_affiliated_b_club(CLUB* club);
int club_has_reserve_team(CLUB* side);
int club_is_in_playable_league(CLUB* side);

// The side's name in form 1 to 4 (short, longer, full, squad), with its reserve, under-21, under-23 and
// 'B' forms; `length` must exceed 70. 1, or 0 when refused.
int get_club_name(const CLUB* side, int reserve, char* buffer, int length, int form, int b_flag);
// Kit 1 home, 2 away, 3 third; outputs start as blue and light grey.
int get_club_kit_colours(const CLUB* side, int kit, std::uint16_t* first, std::uint16_t* second);
int get_comp_colours(const CLUB_COMP* comp, std::uint16_t* first, std::uint16_t* second);
int get_colour_family(const COLOUR* colour);  // 1 to 10
int colours_clash(const COLOUR* a, const COLOUR* b);

// Comparators over arrays of CLUB pointers or club ids (qsort contract).
int compare_clubs_by_reputation(const void* a, const void* b);
int compare_club_ids_by_reputation(const void* a, const void* b);
int compare_clubs_by_short_name(const void* a, const void* b);
int compare_clubs_by_ground_x(const void* a, const void* b);
int compare_clubs_by_ground_y(const void* a, const void* b);

// Orders the game's club list by reputation; with `refill` it first holds every club id in table order.
void sort_club_id_list(int refill);

// New-game steps: mark present partners and trim the parents' joint squads to 50; move the B clubs'
// staff to their parents.
void link_affiliated_clubs();
void merge_affiliated_club_staff();
