// The Squad view of the club screen: the players in one of seven view kinds, sorted and filtered, with the
// team-sheet strip (or the fifty penalty boxes) above the list for the manager's own side.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/blob_list.h"
#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/database/attributes.h"
#include "code/database/game_state.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/player_description.h"
#include "code/database/records/database_tables.h"
#include "code/info/player_table.h"
#include "code/info/screens/club_screen.h"
#include "code/info/screens/squad_view_layout.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/fixtures.h"
#include "code/services/human_managers.h"
#include "code/services/match_stats_block.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/services/tactics.h"

namespace {

// In squad_view_event the two person links count only as drop targets for a dragged box; a plain
// click on one falls through to its final return 0.
constexpr std::int32_t link_club = 2005, link_person = 2007, link_national_person = 2012;
// These numbers tie the objects built here to the branches of squad_view_event, so they must stay
// distinct and match on both sides.
constexpr std::int32_t action_view = 7, action_filter = 8, action_scope = 9, action_sheet_box = 10,
                       action_pick = 11, action_sort = 12, action_stat_sort = 13, action_attribute_sort = 14,
                       action_penalty_box = 35, action_penalty_pick = 36, action_clear = 37;

// Null when the stored id finds no club; both the drawing and the event entry points stop in that
// case.
CLUB* shown_club() { return database_tables().clubs.get(sm().get_var(club_var::club)); }

// The side's team-sheet selector: 1 for the reserve side or the 'B' squad.
int selector() { return sm().get_var(club_var::reserve) ? 1 : 0; }

bool own_side(const CLUB* club) { return is_current_human_side(club); }

// The screen variable is untyped, so the cast relies on a MATCH_FIXTURE having been stored there.
const MATCH_FIXTURE* next_match() { return static_cast<const MATCH_FIXTURE*>(sm().get_var_pointer(club_var::next_match)); }

// The label of a team-sheet box and the sheet slot it stands for.
int sheet_box(const CLUB& club, int box, char* label, int capacity)
{
    // Substitute boxes map straight to the slot of the same number: box 11 is slot 11 with number
    // 1, box 19 is slot 19 with number 9.
    if (box >= 11) {
        format_message(label, static_cast<std::size_t>(capacity), "SB<%d - substitute number>", box - 10);
        return box;
    }
    // For the first eleven the formation supplies both slot and label, so box and slot can differ.
    // A negative answer falls back to the box's own number, and box 3 is then slot 3 labelled "4".
    const int slot = service<TACTICS_SERVICES>().formation_box(club, selector(), box, label, capacity);
    if (slot >= 0) return slot;
    std::snprintf(label, static_cast<std::size_t>(capacity), "%d", box + 1);
    return box;
}

// The first box that a click fills, in strip order: the first eleven by display order, then 11 to 19.
int first_empty_sheet_slot(const CLUB& club)
{
    // Needed only because sheet_box writes a label; the search uses just the slot it returns.
    char label[32];
    for (int box = 0; box < 20; ++box) {
        const int slot = sheet_box(club, box, label, sizeof label);
        if (!service<TACTICS_SERVICES>().get_team_sheet_player(club, slot, selector())) return slot;
    }
    // All twenty slots are taken; the caller must test for this before using the result as a slot.
    return -1;
}

void add_menus(const CLUB& club, int y, bool own, bool national)
{
    const std::int32_t view = sm().get_var(club_var::squad_view);
    PLAYER_TABLE_MENUS menus;
    menus.view = view;
    menus.sort = sm().get_var(club_var::sort);
    menus.scope = sm().get_var(club_var::scope);
    // Views and groups share one action, so both kinds of choice reach apply_view_choice in
    // squad_view_event.
    menus.view_action = action_view, menus.sort_action = action_sort, menus.scope_action = action_scope;
    menus.group_action = action_view;
    menus.national = national;
    menus.penalty_item = own;
    add_player_table_menus(menus, 110, y, 360);

    std::vector<TABLE_MENU_ITEM> items;
    const std::int16_t second = table_strip_area(530, y, 780, 2);
    if (own) {
        // The last argument comes back as the event's parameter and is handed to clear_team_sheet:
        // 1 from the undo button, 0 from the clear button. In the penalty view undo is not
        // offered, as that branch of the event empties the fifty places and ignores the parameter.
        if (!(view & squad_view_bit::penalty_takers) && service<TACTICS_SERVICES>().has_undo_copy(club, selector()))
            table_strip_button(second, 0, "Undo Clear<%s - COMMENT - Undo clear squad button>", action_clear, 1);
        else
            table_strip_button(second, 0, "Clear Squad", action_clear, 0);
    }
    const std::int16_t filter_button = table_strip_button(second, 1, "Filter", 0, 0);
    const std::int32_t filter = sm().get_var(club_var::filter);
    // Starts at -1 so that no divider precedes the first group; afterwards each change of group
    // inserts one.
    int group = -1;
    for (const FILTER_ITEM& item : filter_items(own && club_has_reserve_team(const_cast<CLUB*>(&club)), selector() != 0,
                                                european_squad_offered(club))) {
        if (group != -1 && item.group != group) items.push_back({nullptr, 0, 0, false});
        group = item.group;
        const bool set = (filter & item.bit) != 0;
        // A toggle sends its group's "off" bit when ticked and its "on" bit when not.
        const std::int32_t sends = item.off_bit ? (set ? item.off_bit : item.bit) : item.bit;
        // An item without an "off" bit cannot be unticked by clicking it: once set it gets action
        // 0, and it gives way only when another choice changes the filter.
        items.push_back({item.label, set && !item.off_bit ? 0 : action_filter, sends, set});
    }
    add_table_menu(filter_button, items.data(), static_cast<int>(items.size()));
}

void add_team_sheet_strip(const CLUB& club, int t)
{
    AREA_REQUEST strip;
    strip.x1 = 110, strip.y1 = static_cast<std::int16_t>(t), strip.x2 = 780, strip.y2 = static_cast<std::int16_t>(t + 20);
    strip.columns = 20;
    strip.flags = area_flag::no_margins;
    const std::int16_t area = sm().add_area(strip);
    const MATCH_FIXTURE* match = next_match();
    // Boxes from this number on get grey text only. They keep their action and can still be
    // clicked and dragged.
    const int allowed = team_sheet_boxes_allowed(match);
    const DATE today = game_state().today;
    for (int box = 0; box < 20; ++box) {
        char label[32];
        const int slot = sheet_box(club, box, label, sizeof label);
        const STAFF* player = service<TACTICS_SERVICES>().get_team_sheet_player(club, slot, selector());
        std::uint16_t fill = colour_dark_grey;
        // Green or red shows whether the player is available for the next match; an empty slot
        // stays dark grey.
        if (player) fill = is_player_available_for_fixture(player, match, &club, &today) ? colour_green : colour_red;
        const bool dimmed = box >= allowed;
        OBJECT_REQUEST o;
        o.type = guio_type::clickable | guio_type::draggable;
        o.column = box;
        o.box_flags = box_opaque_raised;
        o.fill_colour = o.highlight_colour = ink(fill);
        o.text_format = text_centred;
        o.font = 1;
        o.text_colour = ink(dimmed ? colour_grey : colour_white);
        o.text = label;
        o.action = action_sheet_box;
        // The slot is sent, not the box, because squad_view_event addresses the team sheet by slot
        // while the strip follows the formation's order.
        o.parameter = slot;
        o.area = area;
        sm().add_object(o);
    }
}

void add_penalty_strips(int t, int b)
{
    for (int half = 0; half < 2; ++half) {
        AREA_REQUEST strip;
        strip.x1 = 110, strip.x2 = 780;
        // The first row sits at the top of the list space and the second at its bottom, so the
        // caller must shorten the list at both ends.
        strip.y1 = static_cast<std::int16_t>(half == 0 ? t : b - 20);
        strip.y2 = static_cast<std::int16_t>(half == 0 ? t + 20 : b);
        strip.columns = 25;
        strip.flags = area_flag::no_margins;
        const std::int16_t area = sm().add_area(strip);
        for (int k = 0; k < 25; ++k) {
            // Index is zero-based across both rows while the label counts from one: the fifth box
            // of the second row is 1 * 25 + 4 = 29, labelled "30".
            const int index = half * 25 + k;
            char label[8];
            std::snprintf(label, sizeof label, "%d", index + 1);
            const bool filled = service<HUMAN_MANAGER_SERVICES>().get_selected_person(index) != nullptr;
            OBJECT_REQUEST o;
            o.type = guio_type::clickable | guio_type::draggable;
            o.column = k;
            o.box_flags = box_opaque_raised;
            o.fill_colour = o.highlight_colour = ink(filled ? colour_green : colour_dark_grey);
            o.text_format = text_centred;
            o.font = 1;
            o.text_colour = ink(colour_white);
            o.text = label;
            o.action = action_penalty_box;
            o.parameter = index;
            o.area = area;
            sm().add_object(o);
        }
    }
}

}  // namespace

void add_squad_view(int y, int b)
{
    CLUB* club = shown_club();
    if (!club) return;
    const bool national = is_national_team(club) != 0;
    const bool own = own_side(club);
    STAFF* manager = screen_manager_at_screen();
    // Each drawing of the manager's own side stores the current view settings with that manager;
    // other clubs leave the stored settings alone.
    if (own && manager) {
        SQUAD_VIEW_SETTINGS settings;
        settings.view = sm().get_var(club_var::squad_view);
        settings.sort = sm().get_var(club_var::sort);
        settings.filter = sm().get_var(club_var::filter);
        settings.scope = static_cast<std::int8_t>(sm().get_var(club_var::scope));
        settings.stats_column = static_cast<std::int8_t>(sm().get_var(club_var::stats_column));
        settings.attribute_column = static_cast<std::int8_t>(sm().get_var(club_var::attribute_column));
        // Without a settings block for this manager nothing is saved, and drawing goes on.
        if (std::uint8_t* bytes = service<HUMAN_MANAGER_SERVICES>().get_squad_view_settings(*manager))
            write_squad_view_settings(settings, bytes);
        // Done before the strip is built, since the strip takes its slots and labels from the
        // formation services.
        service<HUMAN_MANAGER_SERVICES>().select_current_formation(*club, selector());
    }
    add_menus(*club, y, own, national);

    const std::int32_t view = sm().get_var(club_var::squad_view);
    const std::string heading = player_table_heading(view, sm().get_var(club_var::sort), sm().get_var(club_var::scope), national);
    sm().add_text(110, y + 25, 780, y + 60, 0, 0, text_centred, 3, ink(colour_white), heading.c_str());

    if (own && national) {
        char text[200];
        const int picked = count_picked_for_side(*club, selector());
        const int most = national_squad_size(*club);
        if (picked == 1) format_message(text, "1 player selected (maximum <%d - Number 2(e.g.20)>)", most);
        else format_message(text, "<%d - Number(e.g.15)> players selected (maximum <%d - Number 2(e.g.20)>)", picked, most);
        sm().add_text(110, b - 20, 780, b, 0, 0, text_centred, 2, ink(colour_white), text);
        // Lifts the bottom edge so that the list and the lower penalty row stay clear of the count
        // line.
        b -= 25;
    }

    // Starts 5 below the heading, which ends at y + 60. With y = 100 the content begins at 165, or
    // at 190 once a strip has taken its 25.
    int t = y + 65;
    const bool penalties = own && (view & squad_view_bit::penalty_takers);
    if (own) {
        // Purged before the penalty boxes are drawn, because they read the same selection to
        // choose their colours.
        service<HUMAN_MANAGER_SERVICES>().purge_selection_list();
        if (penalties) {
            add_penalty_strips(t, b);
            t += 25;
            b -= 25;
        } else {
            add_team_sheet_strip(*club, t);
            t += 25;
        }
    }

    // Another club's last match, while its statistics are kept, gives column 0 and the selection order.
    std::vector<std::uint8_t> last_match;
    // Points into last_match when set, so that vector must not be resized or destroyed before the
    // rows are built. It stays null for the own side and when no statistics could be read.
    const MATCH_STATS_BLOCK* last_block = nullptr;
    if (!own) {
        last_match.resize(match_stats_block_bytes);
        auto* block = reinterpret_cast<MATCH_STATS_BLOCK*>(last_match.data());
        if (service<FIXTURE_LIST_SERVICES>().read_last_match_stats(*club, selector(), game_state().today, block))
            last_block = block;
    }

    BLOB_LIST list;
    std::int32_t filter = sm().get_var(club_var::filter);
    // Removes the bit from the local copy only. A filter left over from a side with a reserve team
    // therefore has no effect here, yet is still stored for later.
    if (!(own && club_has_reserve_team(club))) filter &= ~0x400;
    build_player_list(club, selector(), static_cast<PLAYER_LIST_SORT>(sm().get_var(club_var::sort)), 3,
                      static_cast<std::uint8_t>(sm().get_var(club_var::scope)), static_cast<std::uint8_t>(sm().get_var(club_var::stats_column)),
                      static_cast<std::uint8_t>(sm().get_var(club_var::attribute_column)), static_cast<PLAYER_LIST_FILTER>(filter),
                      &list, last_block, next_match(), 0, nullptr, penalties ? 1 : 0);
    std::vector<STAFF*> players;
    // get_next walks on from the cursor, so it is set to the head before the first read.
    list.cursor = list.head;
    while (void* item = list.get_next()) {
        STAFF* person = nullptr;
        // Each list item holds the bytes of a STAFF pointer, not a STAFF record; memcpy takes the
        // pointer out without assuming how the item is aligned.
        std::memcpy(&person, item, sizeof person);
        // Staff without a player record are dropped here, so the row builder receives only people
        // who have one.
        if (person && database_tables().players.get(person->player)) players.push_back(person);
    }

    SQUAD_ROWS rows;
    rows.club = club;
    rows.own = own;
    rows.national = national;
    rows.penalties = penalties;
    rows.last_match = last_block;
    rows.selector = selector();
    rows.view = view;
    rows.sort = sm().get_var(club_var::sort);
    rows.fixture = next_match();
    rows.scope = sm().get_var(club_var::scope);
    // Relies on the three leading variables having consecutive numbers starting at
    // club_var::leading.
    for (int k = 0; k < 3; ++k) rows.leading[k] = sm().get_var(club_var::leading + k);
    const std::int16_t area = add_player_rows(rows, players, t, b);
    // Restores the scroll position that squad_view_event saved, so a rebuild does not send the
    // list back to the top.
    sm().set_area_top_row(area, sm().get_var(club_var::squad_row));
    // Remembered so that the next event can ask this area for its top row.
    sm().set_var(club_var::squad_area, area);
}

std::int32_t squad_view_event(std::int16_t object)
{
    CLUB* club = shown_club();
    if (!club) return 0;
    // Saved before any branch can return a rebuild, because the rebuilt list takes its scroll
    // position from this variable. Object -1 stands for no object and leaves the saved row as it
    // was.
    if (object != -1) sm().set_var(club_var::squad_row, sm().get_area_top_row(static_cast<std::int16_t>(sm().get_var(club_var::squad_area))));
    const std::int32_t action = sm().get_object_action(object);
    const std::int32_t p = sm().get_object_param(object);
    const std::int32_t view = sm().get_var(club_var::squad_view);
    const TACTICS_SERVICES& tactics = service<TACTICS_SERVICES>();
    const HUMAN_MANAGER_SERVICES& humans = service<HUMAN_MANAGER_SERVICES>();
    const DATABASE_TABLES& db = database_tables();
    const std::int32_t changed = event_result::rebuild;

    switch (action) {
    case action_view: {
        const std::int32_t next = apply_view_choice(view, p);
        // A choice that changes nothing returns 0, which spares a rebuild; the filter and scope
        // branches do the same.
        if (next == view) return 0;
        sm().set_var(club_var::squad_view, next);
        return changed;
    }
    case action_filter: {
        const std::int32_t filter = sm().get_var(club_var::filter);
        const std::int32_t next = apply_filter_choice(filter, p);
        if (next == filter) return 0;
        sm().set_var(club_var::filter, next);
        return changed;
    }
    case action_scope:
        if (p == sm().get_var(club_var::scope)) return 0;
        sm().set_var(club_var::scope, p);
        return changed;
    case action_clear:
        // Needs its own ownership test because it runs before the general one below the switch.
        if (!own_side(club)) return 0;
        if (view & squad_view_bit::penalty_takers) {
            for (int i = 0; i < 50; ++i) humans.clear_selected_place(i);
        } else {
            tactics.clear_team_sheet(*club, selector(), p);
        }
        return changed;
    case action_sort:
        sm().set_var(club_var::sort, apply_sort_choice(sm().get_var(club_var::sort), p));
        return changed;
    case action_stat_sort:
    case action_attribute_sort: {
        const int column_var = action == action_stat_sort ? club_var::stats_column : club_var::attribute_column;
        const std::int32_t key = action == action_stat_sort ? 0x400 : 0x800;
        // The previous column must be read before the next statement overwrites it, since
        // apply_column_sort_choice takes both the old and the new one.
        sm().set_var(club_var::sort, apply_column_sort_choice(sm().get_var(club_var::sort), key, sm().get_var(column_var), p));
        sm().set_var(column_var, p);
        return changed;
    }
    default: break;
    }
    // View, filter, scope and sort choices work for any club. Everything from here on changes the
    // team sheet or the penalty selection, so it stops for a side that is not the manager's own.
    if (!own_side(club)) return 0;

    const std::int16_t target = sm().get_object_drop_target(object);
    const std::int32_t target_action = sm().get_object_action(target);
    const std::int32_t target_param = sm().get_object_param(target);
    if (action == action_sheet_box) {
        // An object that is its own drop target counts as a plain click, which empties a filled
        // slot.
        if (target == object) {
            if (tactics.get_team_sheet_player(*club, p, selector())) tactics.clear_team_sheet_slot(*club, p, selector());
        } else if (target_action == action_sheet_box) {
            // One filled slot is enough, so dragging a player onto an empty box moves him and
            // dragging an empty box onto a player pulls him over. Two empty boxes are left alone.
            if (tactics.get_team_sheet_player(*club, p, selector()) || tactics.get_team_sheet_player(*club, target_param, selector()))
                tactics.swap_team_sheet_slots(*club, p, target_param, selector());
        } else if (target_action == link_person || target_action == link_national_person || target_action == action_pick) {
            const STAFF* person = db.staff.get(target_param);
            // Dropping a box on the player it already holds leaves the sheet untouched.
            if (person && tactics.get_team_sheet_player(*club, p, selector()) != person) {
                // Removed first so that a player already in another slot does not end up on the
                // sheet twice.
                tactics.remove_team_sheet_player(*club, *person, selector());
                tactics.set_team_sheet_player(*club, p, *person, selector());
            }
        } else {
            return 0;
        }
        return changed;
    }
    // Follows the same click, swap and assign rules as the sheet boxes, but on the fifty places of
    // the manager's selection, which take no club or selector.
    if (action == action_penalty_box) {
        if (target == object) {
            if (humans.get_selected_person(p)) humans.clear_selected_place(p);
        } else if (target_action == action_penalty_box) {
            if (humans.get_selected_person(p) || humans.get_selected_person(target_param)) humans.swap_selected_places(p, target_param);
        } else if (target_action == link_person || target_action == action_penalty_pick) {
            const STAFF* person = db.staff.get(target_param);
            if (person && humans.get_selected_person(p) != person) {
                humans.remove_selected_person(*person);
                humans.set_selected_person(p, *person);
            }
        } else {
            return 0;
        }
        return changed;
    }
    if (action == action_pick) {
        const STAFF* person = db.staff.get(p);
        // Checked before anything is removed, so a full sheet returns 0 with no change made.
        const int slot = first_empty_sheet_slot(*club);
        if (!person || slot < 0) return 0;
        tactics.remove_team_sheet_player(*club, *person, selector());
        // Searched again because the removal may have opened an earlier slot. If boxes 0 to 10 are
        // full and the player in box 2 is picked, the first search gives slot 11, but after the
        // removal box 2 is the first empty one and he returns there.
        tactics.set_team_sheet_player(*club, first_empty_sheet_slot(*club), *person, selector());
        return changed;
    }
    if (action == action_penalty_pick) {
        const STAFF* person = db.staff.get(p);
        if (!person) return 0;
        // Takes the lowest empty place. With all fifty filled the loop ends and 0 is returned, so
        // nothing is replaced.
        for (int i = 0; i < 50; ++i)
            if (!humans.get_selected_person(i)) {
                humans.set_selected_person(i, *person);
                return changed;
            }
        return 0;
    }
    return 0;
}
