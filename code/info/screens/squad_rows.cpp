// The player rows of the Squad view: two players a row in the Traditional kind, one a row under a strip of
// column headings in the others.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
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
#include "code/services/human_managers.h"
#include "code/services/match_stats_block.h"
#include "code/services/national_teams.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/services/tactics.h"

namespace {

// The club link carries a club id as its parameter; the two person links carry a person id, and
// name_cell chooses between them by whether the view is national.
constexpr std::int32_t link_club = 2005, link_person = 2007, link_national_person = 2012;
// Each box and pick pair shares one cell: the box actions go with a player who already has a place
// and carry that place, the pick actions go with one who has none and carry his person id.
// Swapping them would hand the receiver the wrong kind of number.
constexpr std::int32_t action_sheet_box = 10, action_pick = 11, action_penalty_box = 35, action_penalty_pick = 36;

// The colours of the roles of the list.
struct ROLE_COLOURS {
    // role_colours fills these by position, so a field added or moved here needs the same change
    // in its list of values.
    std::uint16_t normal, highlight, own_side, dimmed, warning, statistics, loan_out, loan_in;
};
ROLE_COLOURS role_colours()
{
    return {colour_white, colour_yellow, colour_orange, colour_grey, colour_red, colour_light_cyan, colour_sky_blue, colour_green};
}

// Null when the person has no player record; every caller in the cell helpers tests for it before
// reading player fields.
const PLAYER* player_of(const STAFF& person) { return database_tables().players.get(person.player); }

// Turns a status code into its mark. The code is the index into the table, so the order of the
// entries is fixed; codes outside 0 to 25 give an empty text. Several entries hold a %s, so they
// must go through format_message with an argument, as status_cell does.
const char* status_text(int code)
{
    static const char* const texts[26] = {
        "",    "Wpm", "Cup<%s - COMMENT - ineligible for cup match>", "Ine", "Int<%s - COMMENT - on international duty>",
        "Sus", "Inj", "Fgn", "Inj", "Fgn", "Yel", "Bid", "Wnt", "Req", "Lst<%s - COMMENT - transfer listed by club>",
        "Loa", "Ctr", "Ret ", "Bos ", "Unh ", "Fut ", "Abs", "Tir ", "Sct<%s - COMMENT - player scouted by human manager>",
        "Trn", ""};
    return code >= 0 && code <= 25 ? texts[code] : "";
}

std::string condition_text(const STAFF& person)
{
    // An injury status of 2 replaces the percentage altogether.
    if (service<INJURY_SERVICES>().shown_injury_status(person) == 2) return "Inj";
    char text[16];
    // The division drops the remainder, so a shown condition of 8790 reads 87%.
    std::snprintf(text, sizeof text, "%d%%", service<INJURY_SERVICES>().shown_condition(person, 0) / 100);
    return text;
}

// "Free" covers both a person without a club and one whose value is zero; everyone else gets a
// formatted sum.
std::string value_text(const STAFF& person)
{
    char text[64];
    if (person.club == -1 || person.value == 0) {
        format_message(text, "Free");
        return text;
    }
    service<FINANCE_SERVICES>().format_money(text, sizeof text, person.value, 0x22);
    // A text of 14 characters or more is formatted again with the other format code, overwriting
    // the first result in the same buffer.
    if (std::strlen(text) >= 14) service<FINANCE_SERVICES>().format_money(text, sizeof text, person.value, 0x21);
    return text;
}

std::string nation_text(const STAFF& person)
{
    const NATION* nation = database_tables().nations.get(person.nation);
    // The length is capped at the array's own size, so an abbreviation that fills the array
    // without a closing zero is still read within bounds.
    return nation ? std::string(nation->abbreviation, strnlen(nation->abbreviation, sizeof nation->abbreviation)) : "-";
}

// Formats one statistic of a player for a given scope and column. A person without a player record
// and a negative result both show "-"; the -1.0 passed along falls in that negative range, while a
// true zero still prints as 0.
std::string stat_text(const STAFF& person, int scope, int column)
{
    const PLAYER* player = player_of(person);
    if (!player) return "-";
    const double value = service<PLAYER_STATS_SERVICES>().get_stat(*player, scope, column, -1.0);
    if (value < 0) return "-";
    char text[16];
    // Columns 13 and 17 keep two decimals; the rest are cut to whole numbers, so 7.9 would print
    // as 7 in them.
    if (column == 17 || column == 13) std::snprintf(text, sizeof text, "%.2f", value);
    else std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    return text;
}

// Wage or expiry of the contract with the given club. When he has none there, whatever contract
// get_contract finds is used instead, so a row can show terms agreed with another club. The two
// leading spaces indent the text in its cell.
std::string contract_text(const STAFF& person, const CLUB& club, bool wage)
{
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    const STAFF_CONTRACT* contract = contracts.get_contract_with_club(person, club);
    if (!contract) contract = contracts.get_contract(person);
    if (!contract) return "  -";
    char text[64] = {};
    if (wage) contract->get_wage_text(text, sizeof text, 0, 0x22);
    else contract->get_expiry_text(text, sizeof text, 0);
    return std::string("  ") + text;
}

// Declared ahead because nation_cell calls it before its definition. The default arguments stand
// only on the definition, so a call above that point must pass all eight arguments.
void cell(std::int16_t area, int column, int row, const std::string& text, std::uint16_t colour, std::int32_t action,
          std::int32_t parameter, std::int16_t font);

// The nation's abbreviation as a link to its national side.
void nation_cell(std::int16_t area, int column, int row, const STAFF& person, std::uint16_t colour = colour_white)
{
    const NATION* nation = database_tables().nations.get(person.nation);
    const CLUB* side = nation ? get_national_team(nation) : nullptr;
    // Without a national side the action is 0, which makes cell draw plain text instead of a
    // button.
    cell(area, column, row, nation_text(person), colour, side ? link_club : 0, side ? side->id : 0, 2);
}

// Adds a cell: text, or a button with an action.
void cell(std::int16_t area, int column, int row, const std::string& text, std::uint16_t colour, std::int32_t action = 0,
          std::int32_t parameter = 0, std::int16_t font = 2)
{
    // Action 0 means "no button" throughout these helpers; callers rely on it to switch a link off
    // without a second code path, and the parameter is then ignored.
    if (action == 0) sm().add_cell_text(area, column, row, 0, 0, 0, font, ink(colour), text.c_str());
    else sm().add_cell_button(area, column, row, 0, 0, 0, font, ink(colour), text.c_str(), action, parameter);
}

// A status mark of the part-exchange pick list: a filled cell in the mark's colours that links to the page the
// mark is about (a duty mark: the side he is away with; none found, no link). Codes without a mark leave the cell
// empty.
void exchange_mark_cell(std::int16_t area, int column, int row, const STAFF& person, int code, const char* text)
{
    std::uint16_t fill = colour_dark_grey, ink_colour = colour_yellow;
    // Defaults for the codes that only break out of the switch: yellow on dark grey, linking to
    // 2011 with the person's id. Code 16 keeps the colours but links to 2010.
    std::int32_t link = 2011, parameter = person.id;
    switch (code) {
    case 1:
    case 23: fill = colour_navy, ink_colour = colour_light_grey; break;
    case 4:
        fill = colour_navy, ink_colour = colour_light_grey, link = link_club;
        parameter = service<NATIONAL_DUTY_ON_DATE_SERVICES>().get_duty_team(person, game_state().today);
        // The duty team's id is looked up before it is used as a link, since an id with no club
        // record would give the button nothing to open.
        if (!database_tables().clubs.get(parameter)) link = 0;
        break;
    case 6:
    case 8:
    case 22: fill = code == 6 ? colour_dark_red : colour_brown, ink_colour = colour_light_grey, link = 2008; break;
    case 16: link = 2010; break;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 17:
    case 18:
    case 19:
    case 20:
    case 24: break;
    default: return;
    }
    if (link) sm().add_cell_button(area, column, row, box_opaque_raised, ink(fill), text_centred, 1, ink(ink_colour), text, link, parameter);
    else sm().add_cell_text(area, column, row, box_opaque_raised, ink(fill), text_centred, 1, ink(ink_colour), text);
}

// The value cell of the pick list's 13-column views: light grey on dark purple, a button of the value action
// when the listed club is the human manager's.
void exchange_value_cell(std::int16_t area, int row, const STAFF& person, const SQUAD_ROWS& rows)
{
    // The club tested is the one listed, not the person's own, so a row gets the button by the
    // list it stands in.
    const std::string text = value_text(person);
    if (rows.value_action && is_current_human_side(rows.club))
        sm().add_cell_button(area, 12, row, box_opaque_raised, ink(colour_dark_purple), text_centred, 1, ink(colour_light_grey),
                             text.c_str(), rows.value_action, person.id);
    else
        sm().add_cell_text(area, 12, row, box_opaque_raised, ink(colour_dark_purple), text_centred, 1, ink(colour_light_grey),
                           text.c_str());
}

// The label of the team-sheet box a player stands in (empty when he is on none).
std::string sheet_label(const CLUB& club, int selector, std::uint8_t slot)
{
    // Slot 0xFF is the mark for a person not on the sheet. Slots 0 to 10 are the starting eleven
    // and 11 upwards the substitutes, so slot 11 reads as substitute 1 and slot 13 as substitute
    // 3.
    if (slot == 0xFF) return "";
    char label[32] = {};
    if (slot >= 11) {
        format_message(label, "SB<%d - substitute number>", slot - 10);
        return label;
    }
    // formation_box writes the box's label into the buffer and returns the slot standing there, so
    // the label belongs to the box just asked about and must be returned at once, before the next
    // call overwrites it.
    for (int box = 0; box < 11; ++box)
        if (service<TACTICS_SERVICES>().formation_box(club, selector, box, label, sizeof label) == slot) return label;
    // Reached when none of the eleven boxes holds the slot: the number counted from one is shown,
    // so slot 4 gives "5".
    std::snprintf(label, sizeof label, "%d", slot + 1);
    return label;
}

// Draws the first column in one of three ways: a read-only note of the last match when the list is
// not the manager's own, an empty cell for a generated person, or a box whose state comes from the
// team sheet or, in penalty mode, from the list of selected people.
void pick_cell(const SQUAD_ROWS& rows, std::int16_t area, int column, int row, const STAFF& person)
{
    if (!rows.own) {
        // The place he played in the club's last match: his formation position, or the substitute's number.
        std::string played;
        const int line = rows.last_match ? match_line_of(*rows.last_match, *rows.club, person) : -1;
        if (line >= 11) {
            char label[32] = {};
            format_message(label, "SB<%d - substitute number>", line - 10);
            played = label;
        } else if (line >= 0) {
            const MATCH_STATS_VIEW view(*rows.last_match);
            char label[32] = {};
            // The match view keeps the home side at index 0 and the away side at 1, so the club's
            // id is compared with the home id to read the position from the right side.
            service<TACTICS_SERVICES>().position_short_name(
                static_cast<std::uint16_t>(view.position(view.home_id() == rows.club->id ? 0 : 1, line)), label, sizeof label);
            played = label;
        }
        cell(area, column, row, played.c_str(), colour_white);
        return;
    }
    // A generated filler is shown, but never picked: he stands in no squad place of the club.
    if (is_generated_person(person)) {
        cell(area, column, row, "", colour_white);
        return;
    }
    OBJECT_REQUEST o;
    o.column = column, o.row = row, o.area = area;
    o.box_flags = box_opaque_raised;
    o.text_format = text_centred;
    o.font = 1;
    o.text_colour = ink(colour_white);
    o.fill_colour = o.highlight_colour = ink(colour_dark_grey);
    // A picked player's box (draggable, filled, labelled with his place) or an empty button that picks him.
    std::string label;
    // -1 means not picked. Places count from 0, which is why every later test is for 0 or more and
    // not for a non-zero value.
    int place = -1;
    if (rows.penalties) {
        place = service<HUMAN_MANAGER_SERVICES>().find_selected_person(person);
        // The label counts from one while the action parameter stays zero-based: the first penalty
        // taker shows "1" and sends place 0.
        if (place >= 0) label = std::to_string(place + 1);
    } else {
        const std::uint8_t slot = service<TACTICS_SERVICES>().get_team_sheet_slot(*rows.club, person, rows.selector);
        if (slot != 0xFF) place = slot, label = sheet_label(*rows.club, rows.selector, slot);
    }
    if (place >= 0) {
        // Only a filled box can be dragged; an empty one just takes a click.
        o.type = guio_type::clickable | guio_type::draggable;
        o.fill_colour = o.highlight_colour = ink(colour_green);
        o.action = rows.penalties ? action_penalty_box : action_sheet_box, o.parameter = place;
    } else {
        o.type = guio_type::clickable;
        o.action = rows.penalties ? action_penalty_pick : action_pick, o.parameter = person.id;
    }
    // The object holds a bare pointer into label, so label is declared outside the branches and
    // must stay unchanged until add_object has run.
    o.text = label.c_str();
    sm().add_object(o);
}

// Writes the name, then settles its colour and link. The form number is passed on to
// get_staff_name: the two-a-row list uses 4, the 13-column list uses 1.
void name_cell(const SQUAD_ROWS& rows, std::int16_t area, int column, int row, const STAFF& person, int form)
{
    char name[200] = {};
    get_staff_name(&person, name, sizeof name, static_cast<std::uint8_t>(form));
    const bool leading = person.id == rows.leading[0] || person.id == rows.leading[1] || person.id == rows.leading[2];
    // The count leaves room for the closing zero, so a name that already fills the buffer gets no
    // star and no overflow.
    if (leading) std::strncat(name, "*", sizeof name - std::strlen(name) - 1);
    const ROLE_COLOURS c = role_colours();
    const STAFF* manager = screen_manager_at_screen();
    std::uint16_t colour = leading ? c.highlight : c.normal;
    // The first match wins, so this colour outranks the generated, loan and leading colours. A
    // national list picks out players from the manager's club, and a club list picks out players
    // of his national side. The -1 tests keep two unattached people from counting as a match.
    if (manager && (rows.national ? person.club == manager->club && person.club != -1
                                  : person.national_side == manager->national_side && person.national_side != -1))
        colour = c.own_side;
    else if (is_generated_person(person)) colour = c.dimmed;
    else if (!rows.national && service<CONTRACT_MANAGER_SERVICES>().has_loan_contract(person))
        colour = person.club == rows.club->id ? c.loan_out : c.loan_in;
    // A generated filler's name is no link: nothing can be dropped on him, and he has no profile.
    const std::int32_t action = is_generated_person(person) ? 0
                                : rows.name_action      ? rows.name_action
                                : rows.national         ? link_national_person
                                                        : link_person;
    cell(area, column, row, std::string("  ") + name, colour, action, person.id);
}

// The text of the single free column in the Traditional kind, chosen by the sort key so that the
// list shows what it is sorted by. kind_cells borrows the form and morale cases, so a change to
// those two shows in both layouts.
std::string traditional_value(const SQUAD_ROWS& rows, const STAFF& person, std::int32_t key)
{
    const PLAYER* player = player_of(person);
    char text[64];
    switch (key) {
    case 0x20:
        if (player && player->squad_number != 0) {
            // The sign of the squad number is dropped, so -9 shows as 9; zero means no number and
            // shows "-".
            std::snprintf(text, sizeof text, "%d", std::abs(player->squad_number));
            return text;
        }
        return "-";
    case 0x80:
        // Form is looked up only for a real player; a generated one gets the dash even though he
        // may have a player record.
        if (!player || is_generated_person(person)) return "-";
        std::snprintf(text, sizeof text, "%.1f", service<PLAYER_PROFILE_SERVICES>().get_form(*player));
        return text;
    case 0x100: std::snprintf(text, sizeof text, "%d", player ? player->morale : 0); return text;
    case 0x200: return condition_text(person);
    case 0x2000: {
        if (!rows.national) return nation_text(person);  // drawn as a link by nation_cell
        const CLUB* club = database_tables().clubs.get(person.club);
        return club ? club->short_name : "-";
    }
    case 0x4000: std::snprintf(text, sizeof text, "%d", person.age); return text;
    case 0x8000: std::snprintf(text, sizeof text, "%d", person.international_caps); return text;
    case 0x10000: std::snprintf(text, sizeof text, "%d", person.international_goals); return text;
    case 0x20000: return contract_text(person, *rows.club, true);
    case 0x40000: return contract_text(person, *rows.club, false);
    case 0x20000000: return "No";
    case 0x80000: return value_text(person);
    case 0x100000: return stat_text(person, 6, 2);
    case 0x200000: return stat_text(person, 6, 3);
    case 0x400000: return stat_text(person, 6, 5);
    case 0x800000: return stat_text(person, 6, 17);
    // A key without a case of its own, such as the name or position key, shows the playing
    // position.
    default:
        if (player) {
            char position[64] = {};
            get_player_position_text(player, position, sizeof position, position_text_short);
            return position;
        }
        return "-";
    }
}

// One column heading: its label, and the action and parameter its button sends. The label is not
// owned, so whatever text it points at must outlive the entry.
struct HEADING {
    const char* label;
    std::int32_t action;
    std::int32_t parameter;
};

// The headings of columns 3..11 of a 13-column kind.
std::vector<HEADING> kind_headings(const SQUAD_ROWS& rows, std::int32_t kind, std::vector<std::string>& owned)
{
    const std::int32_t action_sort = rows.sort_action, action_stat_sort = rows.stat_sort_action,
                       action_attribute_sort = rows.attribute_sort_action;
    std::vector<HEADING> h;
    switch (kind) {
    case 0x2:
        // A national list shows the player's club where a club list shows squad status, and drops
        // the releases column, giving three headings instead of four.
        h = {{rows.national ? "   Club" : "   Squad Status", action_sort, 0x10}, {"   Basic Wage", action_sort, 0x20000},
             {"   Contract Expiry", action_sort, 0x40000}};
        if (!rows.national) h.push_back({"   Releases", action_sort, 0x2000000});
        return h;
    case 0x1000:
        return {{"   Position", action_sort, 0x8}, {"Form", action_sort, 0x80}, {"Morale", action_sort, 0x100},
                {"Cond.", action_sort, 0x200},  {"Apps", action_sort, 0x10000000}, {"Av R", action_sort, 0x800000}};
    case 0x4:
    case 0x8:
        for (int column : stats_columns(kind)) h.push_back({stats_column_name(column), action_stat_sort, column});
        return h;
    case 0x10:
        owned.clear();
        for (std::uint8_t id : sorted_group_attributes(attribute_group(rows.view))) {
            char name[200] = {};
            get_player_attribute_name(id, name, sizeof name, 1);
            owned.emplace_back(name);
        }
        {
            // The pointers are taken in a second pass, once owned has stopped growing. Taking them
            // while adding names would leave some dangling, as a growing vector moves its strings.
            const std::vector<std::uint8_t> ids = sorted_group_attributes(attribute_group(rows.view));
            for (std::size_t i = 0; i < ids.size(); ++i) h.push_back({owned[i].c_str(), action_attribute_sort, ids[i]});
        }
        return h;
    default:
        return {{"Nat.", action_sort, 0x1000}, {"Age", action_sort, 0x4000}, {"Caps", action_sort, 0x8000},
                {"Goals", action_sort, 0x10000}, {"Form", action_sort, 0x80}, {"Morale", action_sort, 0x100},
                {"Cond.", action_sort, 0x200}};
    }
}

// Fills columns 3 onwards of one row for the kind. Columns 0 to 2 and the value in column 12 are
// drawn by add_player_rows, so no kind may write more than nine cells here.
void kind_cells(const SQUAD_ROWS& rows, std::int32_t kind, std::int16_t area, int row, const STAFF& person)
{
    const ROLE_COLOURS c = role_colours();
    // The part-exchange pick list writes facts in light cyan, form, morale and money in yellow, condition and
    // release clauses in orange; the squad view in its role colours.
    const bool x = rows.exchange_marks;
    const std::uint16_t fact = x ? colour_light_cyan : c.normal, mood = x ? colour_yellow : c.normal,
                        fitness = x ? colour_orange : c.normal;
    const PLAYER* player = player_of(person);
    char text[64];
    switch (kind) {
    case 0x2: {
        if (rows.national) {
            const CLUB* club = database_tables().clubs.get(person.club);
            cell(area, 3, row, std::string("  ") + (club ? club->short_name : "-"), c.normal, club ? link_club : 0, club ? club->id : 0);
        } else {
            // Squad status is read only from the contract with the listed club; unlike
            // contract_text there is no fallback, so a person without one shows "-".
            const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(person, *rows.club);
            char status[64] = "-";
            if (contract) contract->get_squad_status_text(status, sizeof status);
            // On the pick list, his status at the human's own club opens "Set Staff Transfer Status".
            const bool button = x && contract && rows.value_action && is_current_human_side(rows.club);
            cell(area, 3, row, std::string("  ") + status, fact, button ? rows.value_action : 0, person.id);
        }
        cell(area, 4, row, contract_text(person, *rows.club, true), mood);
        cell(area, 5, row, contract_text(person, *rows.club, false), mood);
        if (!rows.national) cell(area, 6, row, "  -", fitness);
        return;
    }
    case 0x1000:
        // text is filled only when there is a player record, and the next line reads it under the
        // same condition.
        if (player) get_player_position_text(player, text, sizeof text, position_text_short);
        cell(area, 3, row, std::string("  ") + (player ? text : "-"), fact);
        cell(area, 4, row, traditional_value(rows, person, 0x80), mood);
        cell(area, 5, row, traditional_value(rows, person, 0x100), mood);
        cell(area, 6, row, condition_text(person), fitness);
        cell(area, 7, row, stat_text(person, 6, 1), x ? colour_light_cyan : c.statistics);
        cell(area, 8, row, stat_text(person, 6, 17), x ? colour_light_cyan : c.normal);
        return;
    case 0x4:
    case 0x8: {
        int col = 3;
        // Walks the same stats_columns list as kind_headings, which keeps each figure under its
        // own heading. Column 17 gets a colour apart from the other statistics.
        for (int column : stats_columns(kind))
            cell(area, col++, row, stat_text(person, rows.scope, column),
                 column == 17 ? (x ? colour_yellow : c.normal) : (x ? colour_light_cyan : c.statistics));
        return;
    }
    case 0x10: {
        int col = 3;
        const STAFF* viewer = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
        for (std::uint8_t id : sorted_group_attributes(attribute_group(rows.view))) {
            // With no human manager to judge by, or an attribute he does not know, the cell shows
            // "-" and the true figure stays hidden. The column is still used up, so later
            // attributes keep their places.
            if (viewer && is_attribute_known_to_viewer(viewer, &person, id))
                std::snprintf(text, sizeof text, "%d", get_player_attribute(&person, id));
            else
                std::snprintf(text, sizeof text, "-");
            cell(area, col++, row, text, fact);
        }
        return;
    }
    default:
        nation_cell(area, 3, row, person, x ? colour_light_cyan : colour_white);
        std::snprintf(text, sizeof text, "%d", person.age);
        cell(area, 4, row, text, fact);
        std::snprintf(text, sizeof text, "%d", person.international_caps);
        cell(area, 5, row, text, fact);
        std::snprintf(text, sizeof text, "%d", person.international_goals);
        cell(area, 6, row, text, fact);
        cell(area, 7, row, traditional_value(rows, person, 0x80), mood);
        cell(area, 8, row, traditional_value(rows, person, 0x100), mood);
        cell(area, 9, row, condition_text(person), fitness);
        return;
    }
}

// Column weights for the 13-column kinds. Each table adds up to 98, for example 5+5+24+18+18+18+10
// in the national contract view, so the first three columns and the value keep the same share of
// the width in every kind. Columns a kind leaves unused weigh 0. A new column needs a weight here
// as well as a heading and a cell.
const std::uint8_t* kind_widths(std::int32_t kind, bool national)
{
    static const std::uint8_t contract[13] = {5, 5, 24, 14, 14, 15, 11, 0, 0, 0, 0, 0, 10};
    static const std::uint8_t contract_national[13] = {5, 5, 24, 18, 18, 18, 0, 0, 0, 0, 0, 0, 10};
    static const std::uint8_t selection[13] = {5, 5, 24, 14, 10, 12, 6, 6, 6, 0, 0, 0, 10};
    static const std::uint8_t nine[13] = {5, 5, 24, 6, 6, 6, 6, 6, 6, 6, 6, 6, 10};
    static const std::uint8_t other[13] = {5, 5, 24, 8, 6, 6, 6, 10, 12, 6, 0, 0, 10};
    switch (kind) {
    case 0x2: return national ? contract_national : contract;
    case 0x1000: return selection;
    case 0x4: case 0x8: case 0x10: return nine;
    default: return other;
    }
}

}  // namespace

// Builds the rows between the heights t and b and returns the area that holds them, not the frame
// or the heading strip. View bits choose the layout; lambdas then choose between squad-view and
// pick-list cells, so both layouts share them. rows.club must point to a club even in a national
// list, since contract texts dereference it, and no entry of players may be null.
std::int16_t add_player_rows(const SQUAD_ROWS& rows, const std::vector<STAFF*>& players, int t, int b)
{
    const std::int32_t kind = rows.view & squad_view_bit::kinds;
    const ROLE_COLOURS c = role_colours();
    const MATCH_FIXTURE* fixture = rows.fixture;
    // Strips the reverse flag and the bits above the low 24, so a list sorted backwards shows the
    // same column as one sorted forwards.
    const std::int32_t key = rows.sort & 0xFFFFFF & ~static_cast<std::int32_t>(player_sort_reverse);
    auto first_cell = [&](std::int16_t area, int column, int row, const STAFF& person) {
        // A caller may supply its own first column; pick_cell is the fallback.
        if (rows.first_cell) rows.first_cell(area, column, row, person);
        else pick_cell(rows, area, column, row, person);
    };
    auto value_cell = [&](std::int16_t area, int column, int row, const STAFF& person) {
        // Only column 12 takes the pick-list style. The two-a-row layout draws its value in column
        // 3 or 7 and so falls through to the plain cell.
        if (rows.exchange_marks && column == 12) {
            exchange_value_cell(area, row, person, rows);
            return;
        }
        // Here the person's own club decides, not the listed one, so a player in the list who
        // belongs to another club gets plain text unless that club too is the human's.
        const bool button = rows.value_action && !is_generated_person(person) &&
                            is_current_human_side(database_tables().clubs.get(person.club));
        cell(area, column, row, value_text(person), c.normal, button ? rows.value_action : 0, person.id);
    };
    auto status_cell = [&](std::int16_t area, int column, int row, const STAFF& person) {
        char text[64] = {};
        const int code = get_player_status(&person, rows.club, fixture);
        // Codes 0 and 25 leave the text empty. The empty argument fills the %s that some of the
        // marks carry.
        if (code > 0 && code < 25) format_message(text, status_text(code), "");
        if (rows.exchange_marks) exchange_mark_cell(area, column, row, person, code, text);
        else cell(area, column, row, text, code == 10 ? colour_yellow : c.normal);
    };

    if (kind == squad_view_bit::traditional || kind == 0) {
        static const std::uint8_t widths[8] = {6, 5, 30, 16, 6, 5, 30, 16};
        AREA_REQUEST list;
        list.x1 = 110, list.y1 = static_cast<std::int16_t>(t), list.x2 = 780, list.y2 = static_cast<std::int16_t>(b);
        list.columns = 8;
        list.column_weights = widths;
        // The visible row count is capped at 30 before it is narrowed to a byte.
        list.rows = static_cast<std::uint8_t>(std::min(list_rows(b - t - 16, text_height(3)), 30));
        const std::int16_t area = sm().add_area(list);
        for (std::size_t i = 0; i < players.size(); ++i) {
            const STAFF& person = *players[i];
            // Two players share a row, four columns each: the sixth, i = 5, lands in row 2
            // starting at column 4.
            const int row = static_cast<int>(i / 2), base = static_cast<int>(i % 2) * 4;
            first_cell(area, base, row, person);
            status_cell(area, base + 1, row, person);
            name_cell(rows, area, base + 2, row, person, 4);
            const CLUB* club = database_tables().clubs.get(person.club);
            if (key == 0x2000 && !rows.national) nation_cell(area, base + 3, row, person);
            else if (key == 0x2000 && club) cell(area, base + 3, row, club->short_name, c.normal, link_club, club->id);
            else if (key == 0x80000) value_cell(area, base + 3, row, person);
            else cell(area, base + 3, row, traditional_value(rows, person, key), c.normal);
        }
        return area;
    }

    // The frame has no columns or rows; headings and list are separate areas laid over it, 8
    // pixels in from its top and bottom, which is the 16 taken off the height below.
    AREA_REQUEST frame;
    frame.x1 = 110, frame.y1 = static_cast<std::int16_t>(t), frame.x2 = 780, frame.y2 = static_cast<std::int16_t>(b);
    frame.columns = 0, frame.rows = 0;
    sm().add_area(frame);
    const int height = b - t - 16;
    const int count = std::min(list_rows(height, text_height(2)), 30);
    // Adding half the count rounds to the nearest pixel: a height of 415 with 25 rows gives (415 +
    // 12) / 25 = 17, where plain division gives 16.
    const int row_height = (height + count / 2) / count;
    const std::uint8_t* widths = kind_widths(kind, rows.national);

    AREA_REQUEST heads;
    heads.x1 = 110, heads.y1 = static_cast<std::int16_t>(t + 8);
    // One of the count rows goes to the headings, so count - 1 are left for players. When there
    // are more players than that, the strip ends 22 pixels sooner.
    heads.x2 = static_cast<std::int16_t>(static_cast<int>(players.size()) > count - 1 ? 758 : 780);
    heads.y2 = static_cast<std::int16_t>(t + row_height + 7);
    heads.columns = 13;
    heads.column_weights = widths;
    heads.flags = area_flag::no_margins;
    const std::int16_t heading_area = sm().add_area(heads);
    // Must be declared outside the heading loops: the attribute labels in headings point into
    // these strings until the buttons have been added.
    std::vector<std::string> owned;
    std::vector<HEADING> headings = {{rows.first_heading, rows.sort_action, rows.first_heading_key},
                                     {"Inf", rows.sort_action, 0x2},
                                     {"   Name", rows.sort_action, 0x4}};
    for (const HEADING& h : kind_headings(rows, kind, owned)) headings.push_back(h);
    char text[200];
    for (std::size_t i = 0; i < headings.size(); ++i) {
        // A null label, which the caller may pass for the first column, leaves that heading out
        // without shifting the others, since the index is the column.
        if (!headings[i].label) continue;
        format_message(text, headings[i].label, "");
        sm().add_cell_button(heading_area, static_cast<int>(i), 0, 0, 0, 0, 2, ink(colour_yellow), text, headings[i].action,
                             headings[i].parameter);
    }
    format_message(text, "Value");
    // Placed at column 12 directly, not through headings, because the kinds fill different numbers
    // of columns before it.
    sm().add_cell_button(heading_area, 12, 0, 0, 0, 0, 2, ink(colour_yellow), text, rows.sort_action, 0x80000);

    AREA_REQUEST list;
    // Starts one pixel below the strip, which ends at t + row_height + 7, and uses the same
    // weights so the columns line up.
    list.x1 = 110, list.y1 = static_cast<std::int16_t>(t + row_height + 8);
    list.x2 = 780, list.y2 = static_cast<std::int16_t>(b - 8);
    list.columns = 13;
    list.column_weights = widths;
    // At least one row is kept, even when the height leaves room only for the headings.
    list.rows = static_cast<std::uint8_t>(std::max(1, count - 1));
    const std::int16_t area = sm().add_area(list);
    for (std::size_t i = 0; i < players.size(); ++i) {
        const STAFF& person = *players[i];
        const int row = static_cast<int>(i);
        first_cell(area, 0, row, person);
        status_cell(area, 1, row, person);
        name_cell(rows, area, 2, row, person, 1);
        kind_cells(rows, kind, area, row, person);
        value_cell(area, 12, row, person);
    }
    return area;
}
