// The menus and the information line above a table of a club's players, shared by the squad view, the squad
// numbers screen and the part-exchange pick list.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "code/info/player_table.h"
#include "code/info/screens/club_screen.h"
#include "code/info/screens/squad_view_layout.h"

namespace {

std::int16_t player_table_menus_ink(std::uint16_t colour) { return static_cast<std::int16_t>(colour); }

// Strips the reverse flag and the top two bits, so a table sorted either way still matches the
// plain key of its menu entry: 0x40002000 becomes 0x2000. Bit 0x20000000 must survive, because one
// entry of the sort list uses it as its key.
std::int32_t sort_key(std::int32_t sort)
{
    return sort & ~(static_cast<std::int32_t>(player_sort_reverse) | 0x40000000 | static_cast<std::int32_t>(0x80000000));
}

// Searches the list that also feeds the "Sort By" menu, so heading and menu agree, with key 0x2000
// worded " Club" for a national side. A key found nowhere gives an empty string, which
// player_table_heading replaces by "Position(s)".
std::string sort_label(std::int32_t key, bool national)
{
    for (const SORT_BY_ITEM& item : sort_by_items())
        if (item.key == key) return national && item.key == 0x2000 ? " Club" : item.label;
    return "";
}

}  // namespace

// Hangs a pop-up menu on the object `owner` and fills it in the order of the items. The labels are
// formatted into a local buffer, so the caller may clear or reuse its items once this returns.
void add_table_menu(std::int16_t owner, const TABLE_MENU_ITEM* items, int count)
{
    const std::int16_t menu = screen_manager().add_popup_menu(owner);
    char text[200];
    for (int i = 0; i < count; ++i) {
        const TABLE_MENU_ITEM& item = items[i];
        if (!item.label) {  // a separator
            OBJECT_REQUEST line;
            line.type = 1;
            line.fill_colour = player_table_menus_ink(colour_green);
            line.text = "";
            line.area = menu;
            screen_manager().add_object(line);
            continue;
        }
        format_message(text, item.label, "");
        // A ticked entry is added with its parameter but without its action.
        if (item.ticked) {
            screen_manager().add_checked_menu_item(menu, text, 0, item.parameter);
        } else {
            const std::int16_t o = add_link_text(menu, text, item.action, item.parameter);
            // Action 0 marks an entry that leads nowhere, so it is greyed.
            if (item.action == 0) screen_manager().set_object_text_colour(o, colour_grey);
        }
    }
}

// Returns the button's object number, which add_table_menu needs as its owner. A button that just
// carries a menu passes 0 for action and parameter.
std::int16_t table_strip_button(std::int16_t area, int cell, const char* label, std::int32_t action, std::int32_t parameter)
{
    char text[200];
    format_message(text, label, "");
    return screen_manager().add_cell_button(area, cell, 0, box_opaque_raised, player_table_menus_ink(colour_navy),
                                            text_centred, 1, player_table_menus_ink(colour_white), text, action,
                                            parameter);
}

std::int16_t table_strip_area(int x1, int y, int x2, int cells)
{
    AREA_REQUEST strip;
    strip.x1 = static_cast<std::int16_t>(x1), strip.y1 = static_cast<std::int16_t>(y);
    strip.x2 = static_cast<std::int16_t>(x2), strip.y2 = static_cast<std::int16_t>(y + 20);
    strip.columns = static_cast<std::uint8_t>(cells);
    strip.flags = area_flag::no_margins;
    return screen_manager().add_area(strip);
}

// Cell 0 of the strip always gets the "View" menu. The kind of view decides what cell 1 offers:
// sorting, competitions, attribute groups, or nothing for the other kinds.
void add_player_table_menus(const PLAYER_TABLE_MENUS& m, int x1, int y, int x2)
{
    const std::int32_t kind = m.view & squad_view_bit::kinds;
    const std::int16_t strip = table_strip_area(x1, y, x2, 2);
    const std::int16_t view_button = table_strip_button(strip, 0, "View", 0, 0);
    std::vector<TABLE_MENU_ITEM> items;
    // While the penalty takers bit is set no kind is ticked, even though the kind bits may still
    // be present. That leaves the tick to the "Penalty Takers" entry below.
    for (const VIEW_KIND_ITEM& item : view_kind_items())
        items.push_back({item.label, m.view_action, item.bit, kind == item.bit && !(m.view & squad_view_bit::penalty_takers)});
    if (m.penalty_item) {
        items.push_back({nullptr, 0, 0, false});
        items.push_back({" Penalty Takers", m.view_action, squad_view_bit::penalty_takers, (m.view & squad_view_bit::penalty_takers) != 0});
    }
    add_table_menu(view_button, items.data(), static_cast<int>(items.size()));

    items.clear();
    if (kind == squad_view_bit::traditional) {
        const std::int16_t sort_button = table_strip_button(strip, 1, "Sort By", 0, 0);
        const std::int32_t key = sort_key(m.sort);
        for (const SORT_BY_ITEM& item : sort_by_items()) {
            // This sort is offered only while the new transfer rules apply.
            if (item.key == 0x20000000 && !new_transfer_rules_in_force()) continue;
            // A null label makes add_table_menu draw a separator, here just above the entry with
            // key 0x100000.
            if (item.key == 0x100000) items.push_back({nullptr, 0, 0, false});
            items.push_back({m.national && item.key == 0x2000 ? " Club" : item.label, m.sort_action, item.key, key == item.key});
        }
        add_table_menu(sort_button, items.data(), static_cast<int>(items.size()));
    } else if (kind == squad_view_bit::stats || kind == squad_view_bit::more_stats) {
        const std::int16_t button = table_strip_button(strip, 1, "Competitions", 0, 0);
        // The menu items hold pointers into these buffers, so the array must outlive the
        // add_table_menu call below. Scopes run from 1 to 6 and index the array directly, which
        // leaves element 0 unused.
        std::array<char[64], 7> labels{};
        for (int scope = 1; scope <= 6; ++scope) {
            char name[48];
            format_message(name, scope_names()[scope]);
            std::snprintf(labels[static_cast<std::size_t>(scope)], 64, " %s", name);
            items.push_back({labels[static_cast<std::size_t>(scope)], m.scope_action, scope, m.scope == scope});
        }
        add_table_menu(button, items.data(), static_cast<int>(items.size()));
    } else if (kind == squad_view_bit::attributes) {
        const std::int16_t button = table_strip_button(strip, 1, "Attributes", 0, 0);
        const std::int32_t group = attribute_group(m.view);
        for (const ATTRIBUTE_GROUP& g : attribute_groups()) items.push_back({g.name, m.group_action, g.bit, group == g.bit});
        add_table_menu(button, items.data(), static_cast<int>(items.size()));
    }
}

// Picks the heading from the kind bits of the view; `scope` matters just for the two statistics
// kinds, and `sort` and `national` just for the default case.
std::string player_table_heading(std::int32_t view, std::int32_t sort, int scope, bool national)
{
    const std::int32_t kind = view & squad_view_bit::kinds;
    // Starts empty because an attributes view whose group matches no entry writes nothing, and the
    // heading is then blank.
    char text[200] = {};
    char scope_name[48];
    switch (kind) {
    case squad_view_bit::contract: format_message(text, "Contract Info"); break;
    case squad_view_bit::selection: format_message(text, "Selection Info"); break;
    case squad_view_bit::other: format_message(text, "Other Info"); break;
    case squad_view_bit::stats:
    case squad_view_bit::more_stats:
        // The clamp keeps the index within the scopes the menu offers: 0 becomes 1 and 9 becomes
        // 6.
        format_message(scope_name, scope_names()[std::clamp(scope, 1, 6)]);
        format_message(text, "<%s - scope e.g. Overall> Stats", scope_name);
        break;
    case squad_view_bit::attributes:
        for (const ATTRIBUTE_GROUP& g : attribute_groups())
            if (g.bit == attribute_group(view)) format_message(text, g.heading);
        break;
    default: {
        const std::string label = sort_label(sort & 0xFFFFFF & ~static_cast<std::int32_t>(player_sort_reverse), national);
        // Sort labels begin with a space for the menu, as " Club" does, so the heading starts at
        // their second character.
        format_message(text, label.empty() ? "Position(s)" : label.c_str() + 1);
        break;
    }
    }
    return text;
}
