// The Squad view's fixed tables (view kinds, sort keys, filters, attribute groups, statistics columns) and
// the rules by which its menu choices change the view, sort and filter bits.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct CLUB;
struct STAFF;
struct MATCH_FIXTURE;
struct MATCH_STATS_BLOCK;

struct VIEW_KIND_ITEM {
    const char* label;
    std::int32_t bit;
};
std::span<const VIEW_KIND_ITEM> view_kind_items();

struct SORT_BY_ITEM {
    const char* label;
    std::int32_t key;
};
std::span<const SORT_BY_ITEM> sort_by_items();

// Scope names by scope 1..6 (entry 0 unused).
const char* const* scope_names();

struct ATTRIBUTE_GROUP {
    std::int32_t bit;
    const char* name;
    const char* heading;
    std::uint8_t ids[9];
};
std::span<const ATTRIBUTE_GROUP> attribute_groups();
// The attribute group of the view bits (Physical when none is set).
std::int32_t attribute_group(std::int32_t view);
// The group's nine attribute ids in the order of their short names.
std::vector<std::uint8_t> sorted_group_attributes(std::int32_t group);

// Statistics columns of the Stats and More Stats views, and the short column names.
std::span<const int> stats_columns(std::int32_t kind);
const char* stats_column_name(int column);

struct FILTER_ITEM {
    const char* label;
    std::int32_t bit;
    int group;
    std::int32_t off_bit;  // for a toggle: the bit a ticked item sends; 0 for a radio item
};
// The Filter menu: " Include Reserves" (" Include Seniors" on the reserve side) only where offered, and
// " European Squad" only where offered.
std::vector<FILTER_ITEM> filter_items(bool other_squad_offered, bool reserve_side, bool european_offered);

// The view bits after a "View" or "Attributes" choice of the bit p.
std::int32_t apply_view_choice(std::int32_t view, std::int32_t p);
// The filter bits after a choice of the bit p: it replaces the other bits of its group; a set bit changes
// nothing.
std::int32_t apply_filter_choice(std::int32_t filter, std::int32_t p);
// The sort bits after the key k is chosen: the same key a second time reverses the order, a third restores it.
std::int32_t apply_sort_choice(std::int32_t sort, std::int32_t k);
// The team-sheet boxes usable for the next match: the eleven and its substitutes, all twenty without one.
int team_sheet_boxes_allowed(const MATCH_FIXTURE* match);

bool new_transfer_rules_in_force();
bool european_squad_offered(const CLUB& club);
int count_picked_for_side(const CLUB& club, int second_squad);
int national_squad_size(const CLUB& club);

// The rows of the player list.
struct SQUAD_ROWS {
    CLUB* club = nullptr;
    bool own = false;
    bool national = false;
    bool penalties = false;
    int selector = 0;
    std::int32_t view = 0;
    int scope = 6;
    std::int32_t leading[3] = {-1, -1, -1};
    const MATCH_STATS_BLOCK* last_match = nullptr;  // another club's last match, while its statistics are kept
};
// Lays the list out between t and b; the list area's index.
std::int16_t add_player_rows(const SQUAD_ROWS& rows, const std::vector<STAFF*>& players, int t, int b);
// The list's visible rows for a height and a line height: at least one.
int list_rows(int height, int line_height);
