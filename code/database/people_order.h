// Ages, the reputations one person sees of another, a club's standing as it counts for a person, the sort
// orders of lists of people and the order of the competition history table.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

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

// The scopes one viewer sees people at, worked out as get_reputation_scope works them out but from what it reads of
// the person alone: his nation, his club (a club's id is its place in the table) and that club's nation, and his
// player record's home reputation. Whether the viewer is at home in a nation is asked once a nation.
// With `keep_answers` false nothing is kept (a viewpoint for one person or two).
class REPUTATION_VIEWPOINT {
public:
    explicit REPUTATION_VIEWPOINT(const STAFF* viewer, bool keep_answers = true);
    // `club` and `club_nation` count only `in_club` (his club a record); `player_home` only with a player record.
    std::int8_t scope(std::int32_t nation, bool in_club, std::int32_t club, std::int32_t club_nation, bool player,
                      std::int16_t player_home);
    // get_reputation_scope(&person, viewer), with the same reads of the person.
    std::int8_t scope_of(const STAFF& person);
    // get_staff_reputation_for_viewer(&person, viewer, non_player).
    std::int16_t reputation_of(const STAFF& person, int non_player);

private:
    bool at_home_in(std::int32_t nation);
    const STAFF* viewer_ = nullptr;
    bool keep_answers_ = true;
    bool viewer_club_ = false;
    std::int32_t viewer_club_id_ = -1;
    std::int32_t viewer_club_nation_ = -1;
    std::int32_t viewer_club_reputation_ = 0;
    bool human_ = false;
    std::vector<std::int8_t> at_home_;  // by nation: -1 not yet asked
};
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
