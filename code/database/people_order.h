// Ages, the reputations one person sees of another, a club's standing as it counts for a person, the sort
// orders of lists of people and the order of the competition history table.
#pragma once

#include <array>
#include <cstdint>

struct STAFF;
struct CLUB;
struct DATE;

// Reputation scopes: which of a person's reputations a viewer sees.
inline constexpr std::int8_t scope_current = 0;      // same club, or clubs of one nation
inline constexpr std::int8_t scope_home = 2;         // same nation, or at home in the person's nation
inline constexpr std::int8_t scope_home_world = 3;   // half home plus half world
inline constexpr std::int8_t scope_world = 4;

// The weight of a place in a 20-team table, 0 = first.
extern const std::array<double, 20> league_position_factors;

// Whole years at the date; 255 for a null person.
std::uint8_t get_age_at_date(const STAFF* person, const DATE& date);
// Every person's age set to his whole years at the date, as get_age_at_date counts them.
void set_ages_at_date(const DATE& date);
// Whole years from earlier to later written as "%d"; 1, or 0 when refused (length below 5, null dates).
int format_years_between_dates(const DATE* later, const DATE* earlier, char* buffer, int length);

std::int8_t get_reputation_scope(const STAFF* person, const STAFF* viewer);
// The reputation seen, from the person's NON_PLAYER record (flag set) or PLAYER record; 0 without it.
std::int16_t get_staff_reputation_for_viewer(const STAFF* person, const STAFF* viewer, int non_player);
// The reputation of a record's three values by a scope.
std::int16_t reputation_for_scope(std::int8_t scope, std::int16_t home, std::int16_t current, std::int16_t world);
std::int16_t get_club_reputation_for_person(const CLUB* club, const STAFF* person);

// Comparators over arrays of STAFF pointers (qsort contract).
int compare_staff_by_second_name(const void* a, const void* b);
int compare_staff_by_full_name(const void* a, const void* b);
int compare_staff_by_birth_date(const void* a, const void* b);
int compare_staff_by_player_reputation(const void* a, const void* b);
// Over rows of the comp history table: by competition, then latest year first (-1 matches any year).
int compare_comp_history_rows(const void* a, const void* b);

// Drops the rows of competitions without a record or of nations not in play, recounts the nation rows
// among those kept, and sorts the table.
void tidy_comp_history();
