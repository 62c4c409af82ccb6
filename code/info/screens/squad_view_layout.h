// The Squad view's fixed tables (view kinds, sort keys, filters, attribute groups, statistics columns) and
// the rules by which its menu choices change the view, sort and filter bits.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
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
// The sort bits after a statistics column (key 0x400) or attribute (key 0x800) header is clicked, the column in
// force being `current`: the same column again reverses the order.
std::int32_t apply_column_sort_choice(std::int32_t sort, std::int32_t key, std::int32_t current, std::int32_t column);
// The team-sheet boxes usable for the next match: the eleven and its substitutes, all twenty without one.
int team_sheet_boxes_allowed(const MATCH_FIXTURE* match);

bool new_transfer_rules_in_force();
bool european_squad_offered(const CLUB& club);
int count_picked_for_side(const CLUB& club, int second_squad);
int national_squad_size(const CLUB& club);

// The rows of the player list. The squad view's own first column and actions are the defaults; the screens
// that show the same table (the squad numbers, the part-exchange pick list) give their first column, its
// heading and their action codes.
struct SQUAD_ROWS {
    CLUB* club = nullptr;
    bool own = false;
    bool national = false;
    bool penalties = false;
    int selector = 0;
    std::int32_t view = 0;
    std::int32_t sort = 8;
    int scope = 6;
    std::int32_t leading[3] = {-1, -1, -1};
    const MATCH_STATS_BLOCK* last_match = nullptr;  // another club's last match, while its statistics are kept
    const MATCH_FIXTURE* fixture = nullptr;         // the status column's fixture, or none
    std::function<void(std::int16_t area, int column, int row, const STAFF& person)> first_cell;
    const char* first_heading = "Pkd";  // null: no heading over the first column
    std::int32_t first_heading_key = 0x1;
    std::int32_t sort_action = 12, stat_sort_action = 13, attribute_sort_action = 14;
    std::int32_t name_action = 0;   // the name's action with the person; 0 his person link
    std::int32_t value_action = 0;  // the value cell's action with the person for the human's own players; 0 text
    // The part-exchange pick list's look: status marks in filled cells of their colours, each a link to the
    // page it is about, and (but in the Traditional view) the value on dark purple, a button of value_action
    // when the listed club is the human's.
    bool exchange_marks = false;
};

// The menu strip above a player table: "View" and, by the view, "Sort By", "Competitions" or "Attributes",
// over the given bits with the screen's action codes.
struct PLAYER_TABLE_MENUS {
    std::int32_t view = 65, sort = 8, scope = 6;
    std::int32_t view_action = 0, sort_action = 0, scope_action = 0, group_action = 0;
    bool national = false;
    bool penalty_item = false;  // the squad view's " Penalty Takers" item, for the human's own side
};
void add_player_table_menus(const PLAYER_TABLE_MENUS& menus, int x1, int y, int x2);
// The information line of a view: the Sort By item's text, "Contract Info", the scope's statistics ...
std::string player_table_heading(std::int32_t view, std::int32_t sort, int scope, bool national);
// A pop-up menu item (a null label: a separator line); the item in force is ticked and carries no action, an
// item without action is dimmed.
struct TABLE_MENU_ITEM {
    const char* label;
    std::int32_t action;
    std::int32_t parameter;
    bool ticked;
};
void add_table_menu(std::int16_t owner, const TABLE_MENU_ITEM* items, int count);
std::int16_t table_strip_area(int x1, int y, int x2, int cells);
std::int16_t table_strip_button(std::int16_t area, int cell, const char* label, std::int32_t action, std::int32_t parameter);
// Lays the list out between t and b; the list area's index.
std::int16_t add_player_rows(const SQUAD_ROWS& rows, const std::vector<STAFF*>& players, int t, int b);
// The list's visible rows for a height and a line height: at least one.
int list_rows(int height, int line_height);
