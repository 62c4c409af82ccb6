/*
 * Holds the tables behind a squad list's menus and columns, and turns each menu choice into new
 * view, sort and filter bits. The three apply_..._choice functions and apply_column_sort_choice
 * change no state: each takes the bits in force and the choice and returns the new bits, which the
 * caller must store. Bits that exclude one another share a mask, so a choice clears its mask
 * before setting its own bit. The last functions read game data instead: the match, the date, the
 * club's continental place and its national picks.
 */
#include "code/info/screens/squad_view_layout.h"

#include <algorithm>
#include <array>

#include "base/date.h"
#include "code/database/attributes.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/info/player_table.h"
#include "code/info/screens/club_screen.h"
#include "code/services/fixtures.h"

namespace {

// Selection's 0x1000 lies apart from the other six bits, which fill 0x3F, so apply_view_choice has
// to clear both to keep one kind in force.
constexpr VIEW_KIND_ITEM kinds[] = {
    {" Traditional", 0x1}, {" Contract", 0x2}, {" Selection<%s - COMMENT - squad view type>", 0x1000}, {" Stats", 0x4},
    {" More Stats", 0x8},  {" Attributes", 0x10}, {" Other<%s - COMMENT - club view menu>", 0x20},
};

constexpr SORT_BY_ITEM sort_items[] = {
    {" Name", 0x4},          {" Position(s)", 0x8},         {" Squad Number", 0x20},          {" Form", 0x80},
    {" Morale", 0x100},      {" Condition", 0x200},         {" Nationality", 0x2000},          {" Age", 0x4000},
    {" Int. Caps", 0x8000},  {" Int. Goals", 0x10000},      {" Basic Wage", 0x20000},          {" Contract Expiry", 0x40000},
    {" Contract Protected", 0x20000000}, {" Value", 0x80000}, {" Goals", 0x100000},           {" Conceded", 0x200000},
    {" Assists", 0x400000},  {" Av. Rating", 0x800000},
};

constexpr const char* scopes[7] = {"", "Non Competitive", "League", "Cup", "Continental", "International", "Senior Club"};

// The group bits together make 0x7C0, the mask apply_view_choice clears. An id may stand in
// several groups: 17 is in the Physical, Goalkeeping and Defensive lists.
constexpr ATTRIBUTE_GROUP groups[] = {
    {0x40, "Physical", "Physical Attributes", {1, 3, 5, 15, 17, 21, 26, 27, 30}},
    {0x80, "Mental", "Mental Attributes", {2, 4, 6, 9, 10, 16, 24, 29, 31}},
    {0x100, "Goalkeeping", "Goalkeeping Attributes", {1, 3, 14, 17, 21, 22, 23, 24, 27}},
    {0x200, "Defensive", "Defensive Attributes", {1, 15, 17, 19, 21, 23, 26, 27, 28}},
    {0x400, "Attacking", "Attacking Attributes", {7, 8, 11, 13, 20, 22, 25, 12, 18}},
};

// The numbers are indexes into column_names. Column 17, the average rating, closes both views;
// each other column appears in just one of them.
constexpr int stats_view[9] = {1, 2, 5, 12, 13, 14, 15, 16, 17};
constexpr int more_stats_view[9] = {3, 4, 10, 11, 8, 9, 6, 7, 17};
constexpr const char* column_names[18] = {"",   "Apps", "Gls", "Con", "Pens",   "Asts", "Tgls", "Tcon", "Won",
                                          "Lost", "Yel", "Red", "MoM", "Pass %", "Tck", "Drb", "Sh Tar", "Av R"};

// The radio groups of the filter bits.
constexpr std::int32_t filter_groups[] = {0x1F, 0x1E0, 0x600, 0x3800, 0xC000, 0x30000, 0xC0000, 0x300000};

}  // namespace

std::span<const VIEW_KIND_ITEM> view_kind_items() { return kinds; }
std::span<const SORT_BY_ITEM> sort_by_items() { return sort_items; }
const char* const* scope_names() { return scopes; }
std::span<const ATTRIBUTE_GROUP> attribute_groups() { return groups; }

std::int32_t attribute_group(std::int32_t view)
{
    // The first match in table order wins, so a view with both 0x40 and 0x400 set gives 0x40.
    for (const ATTRIBUTE_GROUP& g : groups)
        if (view & g.bit) return g.bit;
    return 0x40;
}

std::vector<std::uint8_t> sorted_group_attributes(std::int32_t group)
{
    // The ids are copied because the table is constant and its order must not change. A group bit
    // that matches no entry leaves the list empty.
    std::vector<std::uint8_t> ids;
    for (const ATTRIBUTE_GROUP& g : groups)
        if (g.bit == group) ids.assign(std::begin(g.ids), std::end(g.ids));
    std::sort(ids.begin(), ids.end(), [](std::uint8_t a, std::uint8_t b) { return compare_attribute_names(&a, &b) < 0; });
    return ids;
}

std::span<const int> stats_columns(std::int32_t kind)
{
    // A kind other than 0x8 gets the Stats columns, so the caller need not test for 0x4.
    return kind == 0x8 ? std::span<const int>(more_stats_view) : std::span<const int>(stats_view);
}

// The range test keeps a bad column number from reading outside the 18 names.
const char* stats_column_name(int column) { return column >= 1 && column <= 17 ? column_names[column] : ""; }

std::vector<FILTER_ITEM> filter_items(bool other_squad_offered, bool reserve_side, bool european_offered)
{
    std::vector<FILTER_ITEM> items = {
        {" All Positions", 0x1, 0, 0},  {" Goalkeepers", 0x2, 0, 0}, {" Defenders", 0x4, 0, 0},
        {" Midfielders", 0x8, 0, 0},    {" Attackers", 0x10, 0, 0},  {" All Sides", 0x20, 1, 0},
        {" Left Sided", 0x40, 1, 0},    {" Central", 0x80, 1, 0},    {" Right Sided", 0x100, 1, 0},
    };
    // 0x200 and 0x400 form one filter group. Choosing the item sends 0x400; once ticked it sends
    // 0x200, and apply_filter_choice then clears 0x400, so a radio group works as a toggle.
    if (other_squad_offered) items.push_back({reserve_side ? " Include Seniors" : " Include Reserves", 0x400, 2, 0x200});
    items.push_back({" Available Only", 0x1000, 3, 0x800});
    items.push_back({" Unavailable<%s - COMMENT - filter menu>", 0x2000, 3, 0x800});
    if (european_offered) items.push_back({" European Squad", 0x8000, 4, 0x4000});
    return items;
}

std::int32_t apply_view_choice(std::int32_t view, std::int32_t p)
{
    // A bit already set changes nothing, except 0x800, which is a toggle and is cleared by a
    // second choice.
    if (view & p) return p == 0x800 ? view & ~0x800 : view;
    switch (p) {
    case 0x1: case 0x2: case 0x4: case 0x8: case 0x10: case 0x20: case 0x1000:
        // The view kind is replaced but the attribute group stays: view 0x41 with choice 0x10
        // gives 0x50, so the Physical group is still in force.
        return (view & ~(0x3F | 0x1000)) | p;
    case 0x40: case 0x80: case 0x100: case 0x200: case 0x400:
        return (view & ~0x7C0) | p;
    case 0x800:
        return view | 0x800;
    default:
        return view;
    }
}

std::int32_t apply_filter_choice(std::int32_t filter, std::int32_t p)
{
    if (p == 0 || (filter & p)) return filter;
    // The first group holding p is cleared before p is set: filter 0x21 with choice 0x4 loses 0x1
    // and becomes 0x24, while 0x20, of the next group, stays. A bit outside the groups leaves the
    // filter as it was.
    for (std::int32_t group : filter_groups)
        if (group & p) return (filter & ~group) | p;
    return filter;
}

std::int32_t apply_sort_choice(std::int32_t sort, std::int32_t k)
{
    const std::int32_t reverse = static_cast<std::int32_t>(player_sort_reverse);
    const std::int32_t key = sort & 0xFFFFFF & ~reverse;
    // The order reverses only when the same key is in force and not yet reversed; a different key
    // starts in its normal order.
    const bool reversed = key == k && !(sort & reverse);
    // The two top bits are not part of the key and survive the choice. The mask is built unsigned
    // because 0x80000000 does not fit a signed 32-bit value.
    return (sort & static_cast<std::int32_t>(0x40000000u | 0x80000000u)) | k | (reversed ? reverse : 0);
}

std::int32_t apply_column_sort_choice(std::int32_t sort, std::int32_t key, std::int32_t current, std::int32_t column)
{
    const std::int32_t reverse = static_cast<std::int32_t>(player_sort_reverse);
    // One key serves a whole set of columns, so the column must match as well: a click on another
    // column with the same key sorts by it unreversed.
    const bool same = (sort & 0xFFFFFF & ~reverse) == key && current == column;
    const std::int32_t kept = sort & static_cast<std::int32_t>(0x40000000u | 0x80000000u);
    return kept | key | (same && !(sort & reverse) ? reverse : 0);
}

int team_sheet_boxes_allowed(const MATCH_FIXTURE* match) { return match ? 11 + match->substitutes_named() : 20; }

// The rules hold from their date onwards, that day included.
bool new_transfer_rules_in_force() { return !game_state().today.is_before(new_fifa_rules_date()); }

bool european_squad_offered(const CLUB& club)
{
    // -1 means no continental competition. The club's own entry is enough; otherwise that of an
    // affiliated club counts, provided it is not the club itself.
    if (club.continental_comp_id != -1) return true;
    int is_parent = 0;
    const CLUB* partner = get_affiliated_club(const_cast<CLUB*>(&club), &is_parent, 1);
    return partner && partner != &club && partner->continental_comp_id != -1;
}

int count_picked_for_side(const CLUB& club, int second_squad)
{
    // The national lists: flag bit 0x4 the senior squad, 0x8 the 'B' squad.
    const std::uint8_t bit = second_squad ? 0x8 : 0x4;
    int count = 0;
    // The loop visits the whole squad array, whose length comes from its size. A link that finds
    // no person is skipped, so gaps in the array do no harm.
    for (std::size_t k = 0; k < sizeof club.squad / sizeof club.squad[0]; ++k) {
        const std::int32_t link = club.squad[k];  // a packed field: read by value
        if (const STAFF* person = database_tables().staff.get(link); person && (person->flag_bits & bit)) ++count;
    }
    return count;
}

int national_squad_size(const CLUB&) { return 22; }

// A line height of zero or less would break the division and gives one row; so does a height
// smaller than one line.
int list_rows(int height, int line_height) { return line_height > 0 ? std::max(1, height / line_height) : 1; }
