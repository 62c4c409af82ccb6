// Every list of a club's players in the information screens and printouts: build_player_list walks the
// club's 50 squad places, keeps the persons that pass the filter bits, sorts them by the first key bit set
// and hands back the person pointers in display order. get_player_status reduces a person's situation to
// one code for the status column.
#pragma once

#include <cstdint>

class BLOB_LIST;
struct CLUB;
struct DATE;
struct STAFF;
struct MATCH_FIXTURE;
struct MATCH_STATS_BLOCK;

using PLAYER_LIST_SORT = std::uint32_t;
using PLAYER_LIST_FILTER = std::uint32_t;
using PLAYER_STATUS = std::uint8_t;

inline constexpr PLAYER_LIST_SORT player_sort_reverse = 0x1000000;
// Every player but generated persons, whatever his position, team, availability or registration.
inline constexpr PLAYER_LIST_FILTER player_filter_every_real_player = 0x164C21;

// The state the comparators read (the run-time sort passes no argument of its own); the builder fills it
// before each sort, so a comparator is valid only inside that call.
struct PLAYER_SORT_CONTEXT {
    CLUB* club = nullptr;
    CLUB* senior_club = nullptr;  // for a B club its parent, else the listed club
    std::int32_t team = 0;        // 0 first team, 1 second team
    std::uint8_t name_form = 3;
    std::uint8_t stats_scope = 6;
    std::uint8_t stats_column = 255;
    std::uint8_t attribute = 255;
    const MATCH_STATS_BLOCK* match_stats = nullptr;
    const MATCH_FIXTURE* fixture = nullptr;
    const STAFF* viewer = nullptr;
    int selection_order = 0;
    bool representative = false;  // a national side: bits 4 and 13 sort by club
    bool human_club = false;      // the club of the manager at the screen
};
PLAYER_SORT_CONTEXT& player_sort_context();

// 1 when done (also when nobody passed), 0 after a report for a null club or list. persons: 50 pointers in
// place of the club's squad, or null.
int build_player_list(CLUB* club, std::int32_t team, PLAYER_LIST_SORT sort, std::uint8_t name_form,
                      std::uint8_t stats_scope, std::uint8_t stats_column, std::uint8_t attribute,
                      PLAYER_LIST_FILTER filter, BLOB_LIST* list, const MATCH_STATS_BLOCK* match_stats,
                      const MATCH_FIXTURE* fixture, std::int32_t name_count, STAFF* const* persons, std::int32_t selection_order);
// Every real player, highest value first, the first name_count of them then by name (form 4).
int build_player_list_by_value(CLUB* club, BLOB_LIST* list, std::int32_t name_count);
// Every real player by name (form 3).
int build_player_list_by_name(CLUB* club, BLOB_LIST* list);

// The comparator of a key bit (0..29) for the sort context in force; negative when a comes first. Null for a
// bit that is no key (24).
using PLAYER_COMPARATOR = int (*)(const STAFF* a, const STAFF* b);
PLAYER_COMPARATOR player_comparator(int key_bit);
// The key bit a sort selector uses: the first set in the fixed order, -1 for none.
int player_sort_key_bit(PLAYER_LIST_SORT sort);

// Codes 1..25 (0 after a report for a null person); club and fixture may be null.
PLAYER_STATUS get_player_status(const STAFF* person, const CLUB* club, const MATCH_FIXTURE* fixture);
// Whether the player can play in the fixture for the club on the date (1 without a fixture).
int is_player_available_for_fixture(const STAFF* player, const MATCH_FIXTURE* fixture, const CLUB* club, const DATE* date);

// Comparators of attribute ids (1..31, by short name; others last) and of dates (null last).
int compare_attribute_names(const void* a, const void* b);
int compare_dates(const void* a, const void* b);

// The person's line 0..19 in the club's own team block of a match's statistics (the first team block when the
// club is the block's home side, else the second); -1 when he did not play in it.
int match_line_of(const MATCH_STATS_BLOCK& block, const CLUB& club, const STAFF& person);

// Whether the side is the club or national side of the human manager at the screen.
bool is_current_human_side(const CLUB* club);
// A person is generated (a squad filler) when his id is at or above the staff count.
bool is_generated_person(const STAFF& person);
