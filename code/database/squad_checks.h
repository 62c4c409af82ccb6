// Questions about a club's squad and its people: whom a player admires, how strong the squad is in each
// part, the linked-person slots of the contract grievances and a few tests of clubs and nations.
#pragma once

#include <cstdint>

struct STAFF;
struct CLUB;
struct NATION;

// Admired team mates: the squad member a person looks up to, or none; whether q is that one (a tie is
// true). None/false for null arguments or without player statistics.
STAFF* choose_admired_team_mate(const STAFF* person, const CLUB* club);
int is_admired_team_mate(const STAFF* person, const CLUB* club, const STAFF* team_mate);

// Squad assessment: false for a null club.
int club_has_strong_defenders(const CLUB* club);
int club_has_strong_midfielders(const CLUB* club);
int club_has_strong_strikers(const CLUB* club);
int club_has_hard_workers(const CLUB* club);
int club_has_fit_goalkeeper(const CLUB* club);
int club_lacks_tall_strikers(const CLUB* club);
int club_lacks_tall_defenders(const CLUB* club);
int club_lacks_fast_defenders(const CLUB* club);
int club_has_fast_striker(const CLUB* club);
int club_has_ball_winners(const CLUB* club);
int club_has_playmakers(const CLUB* club);
// The squad's strength band 0 to 6, against an opponent when given (3 for a null club).
int rate_club_squad(const CLUB* club, const CLUB* opponent);
// Squad order by current ability, then current reputation, highest first (qsort contract, STAFF pointers).
int compare_squad_players(const void* a, const void* b);

// Linked-person slots (A, then B) of a person's runtime record; persons at or above the person count are
// never read or changed.
void clear_staff_linked_person_slots(const STAFF* person);
void set_staff_linked_person(const STAFF* person, const STAFF* other, std::int32_t value);
void clear_staff_linked_person_slot(const STAFF* person, std::int32_t value);
STAFF* get_staff_linked_person(const STAFF* person, std::int32_t value);

int check_club_season_dates(const CLUB* club);
int club_is_not_argentine(const CLUB* club);
int club_is_not_argentine_french_or_croatian(const CLUB* club);
int is_major_league_club(const CLUB* club);
int is_major_league_nation(const NATION* nation);
