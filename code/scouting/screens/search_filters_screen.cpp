// The "Filters for <search>" pop-up of the search screen: the General page of option groups and the
// Attributes page of minimum levels, on a private copy of the current search's filters that Ok stores.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/database/attributes.h"
#include "code/database/names/adjectives.h"
#include "code/database/names/nationality.h"
#include "code/database/records/database_tables.h"
#include "code/scouting/screens/search_screen_parts.h"
#include "code/scouting/screens/search_screens.h"
#include "code/scouting/search_edit_session.h"
#include "code/scouting/search_filters.h"
#include "code/services/competitions.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"

using namespace search_screen;

namespace {

DATABASE_TABLES& db() { return database_tables(); }

namespace fvar {
// Slots of the screen's variables: session and copy hold pointers, page holds 1 or 2. The copy
// slot owns its object, which free_copy deletes; the session is only referred to.
constexpr int session = 0, copy = 1, page = 2;
}
namespace fact {
// What the parameter means depends on the action: a page number for page, an attribute id for
// attribute_name, minus, plus and level, a filter bit index for option, and an id for nation and
// region. The others are sent with 0.
constexpr std::int32_t page = 1, clear = 2, attribute_name = 3, minus = 4, plus = 5, fewer = 6, more = 7, cancel = 8, ok = 9,
                       option = 10, nation = 11, region = 12, level = 18;
}

// Moves a mask into the upper half of the 64-bit option set, so high(0x1) is 0x100000000 and
// cannot clash with an option in the lower half.
constexpr std::uint64_t high(std::uint32_t bits) { return std::uint64_t{bits} << 32; }

SEARCH_FILTERS* filters_copy() { return static_cast<SEARCH_FILTERS*>(sm().get_var_pointer(fvar::copy)); }
// Declared ahead because edited_copy needs it before its definition.
SEARCH_EDIT_SESSION* filters_session();

// The copy being edited; a pop-up that was left (a link followed, the game closed) starts again from the
// search's filters.
SEARCH_FILTERS* edited_copy()
{
    if (SEARCH_FILTERS* copy = filters_copy()) return copy;
    SEARCH_EDIT_SESSION* session = filters_session();
    // Without a session there is nothing to copy from; both the drawing and the event code test
    // for this null.
    if (!session) return nullptr;
    auto copy = std::make_unique<SEARCH_FILTERS>(session->current().filters);
    sm().set_var_pointer(fvar::copy, copy.get());
    // From here the variable slot is the sole owner, so the pointer handed back must not be
    // deleted by the caller.
    return copy.release();
}

// Clearing the slot matters as much as the delete, since edited_copy would otherwise hand out the
// freed object. A second call deletes null and does nothing, so it may run both from an event and
// as the function given to open_screen.
void free_copy()
{
    delete filters_copy();
    sm().set_var(fvar::copy, 0);
}

SEARCH_EDIT_SESSION* filters_session() { return held_session(fvar::session); }

// One button of a row. The option is a mask within the 64-bit filter options, and option_set
// decides whether the button shows as chosen.
struct OPTION {
    const char* label;  // null: the home nation's abbreviation
    std::uint64_t option;
};

// One line of the General page. The grid has seven columns and the title takes the first, so a row
// can hold six options at most, as the Age rows do.
struct GROUP_ROW {
    const char* title;
    std::uint8_t kinds;  // bit k for kind k
    std::vector<OPTION> options;
};

// Builds the mask that draw_general tests against the search's kind: kinds({1, 2, 4}) gives 2 + 4
// + 16 = 22. Eight bits leave room for kinds 0 to 7 only.
constexpr std::uint8_t kinds(std::initializer_list<int> list)
{
    std::uint8_t bits = 0;
    for (const int k : list) bits = static_cast<std::uint8_t>(bits | (1 << k));
    return bits;
}

// Lists the rows for all kinds of search in screen order; draw_general drops those that don't
// apply. The two Age rows share their "Any" bit but have different bands, and no kind is in both,
// so at most one is shown.
std::vector<GROUP_ROW> general_rows(const STAFF& human)
{
    // The Nationality row must keep 0x1 as its first option, because draw_general recognises the
    // row by it when adding the chosen nationality and the menu.
    std::vector<GROUP_ROW> rows = {
        {" Nationality", kinds({1, 2, 3, 4}), {{"Any<%s - COMMENT - nationality>", 0x1}, {nullptr, 0x2}, {"Other", 0x40}}},
        {" Age", kinds({1, 2, 4}),
         {{"Any<%s - COMMENT - age>", 0x80}, {"0-21", 0x100}, {"19-25", 0x200}, {"20-30", 0x400}, {"25-32", 0x800}, {"30+", 0x1000}}},
        {" Age", kinds({3}),
         {{"Any<%s - COMMENT - age>", 0x80}, {"0-30", 0x2000}, {"30-40", 0x4000}, {"40-50", 0x8000}, {"50-60", 0x10000}, {"60+", 0x20000}}},
        {" Based", kinds({1, 2, 3, 4}),
         {{"Any<%s - COMMENT - based>", 0x100000}, {nullptr, 0x200000}, {"Abroad", 0x400000}, {"Other", 0x2000000}}},
        {" Job", kinds({3}), {{"Any<%s - COMMENT - job>", high(0x800)}, {"Specified", high(0x1000)}}},
        {" Value", kinds({1, 2, 4}), {{"Any<%s - COMMENT - value>", 0x4000000}, {"Range", 0x8000000}}},
        {" Status", kinds({1, 2, 4}),
         {{"Any<%s - COMMENT - status>", 0x10000000}, {"Listed", 0x20000000}, {"For Loan", 0x40000000}}},
        {" Contract", kinds({1, 2, 4}),
         {{"Any<%s - COMMENT - contract>", search_option::clear_contract}, {"Expired", high(0x1)}, {"Expiring", high(0x2)}}},
        {" Position", kinds({1, 2, 4}),
         {{"Any<%s - COMMENT - position>", high(0x4)}, {"GK", high(0x8)}, {"Def", high(0x10)}, {"Mid", high(0x20)}, {"Att", high(0x40)}}},
        {" Side", kinds({1, 2, 4}),
         {{"Any<%s - COMMENT - side>", high(0x80)}, {"Left", high(0x100)}, {"Centre", high(0x200)}, {"Right", high(0x400)}}},
        {" Ability", kinds({4}),
         {{"Any<%s - COMMENT - ability>", high(0x800000)}, {"Current", high(0x1000000)}, {"Future", high(0x2000000)}}},
        {" Injuries", kinds({1, 2, 4}), {{"Any<%s - COMMENT - injuries>", high(0x2000)}, {"None<%s - COMMENT - injuries>", high(0x4000)}}},
        {" Interested<%s - COMMENT - interested in joining>", kinds({1, 2, 3, 4}),
         {{"Any<%s - COMMENT - interested>", high(0x8000)}, {"Yes", high(0x10000)}}},
        {" Scouted Only", kinds({1, 2, 4}),
         {{"No<%s - COMMENT - scouted players>", high(0x40000000)}, {"Yes<%s - COMMENT - scouted players>", high(0x80000000)}}},
    };
    // The question of including the squad arises only when the manager's club is found in the
    // tables.
    if (db().clubs.get(human.club))
        rows.push_back({" Include Squad", kinds({1, 2, 4}), {{"No", high(0x4000000)}, {"Yes", high(0x8000000)}}});
    return rows;
}

bool option_set(const SEARCH_FILTERS& filters, std::uint64_t option)
{
    // Having no contract filter is stored as the absence of the contract bits, so this button is
    // lit when none of them is set, unlike the other "Any" buttons, which have a bit of their own.
    if (option == search_option::clear_contract) return (filters.options & search_option::clear_contract) == 0;
    // "Other" is lit by any of the narrower nationality choices as well. Choosing a nation in the
    // menu sets 0x10, for instance, and this row then shows "Other" as chosen with the nation
    // beside it.
    if (option == 0x40) return (filters.options & (0x4 | 0x8 | 0x10 | 0x20)) != 0;
    // The "Other" of the Based row works the same way, standing for either of two narrower
    // options.
    if (option == 0x2000000) return (filters.options & (0x800000 | 0x1000000)) != 0;
    // The whole mask has to be present, not just a part of it.
    return (filters.options & option) == option;
}

// Takes plain integers and narrows them to the request's fields, so coordinates must fit 16 bits
// and row and column counts 8. The weights are passed on as a pointer, and callers give a static
// table or null.
std::int16_t row_area(int x1, int y1, int x2, int y2, int rows, int columns, const std::uint8_t* weights)
{
    AREA_REQUEST area;
    area.x1 = static_cast<std::int16_t>(x1), area.y1 = static_cast<std::int16_t>(y1);
    area.x2 = static_cast<std::int16_t>(x2), area.y2 = static_cast<std::int16_t>(y2);
    area.rows = static_cast<std::uint8_t>(rows);
    area.columns = static_cast<std::uint8_t>(columns);
    area.column_weights = weights;
    area.flags = area_flag::no_margins;
    return sm().add_area(area);
}

// A chosen option stays a button with the same action, so clicking it still reaches select_option;
// only its box and colours differ from the rest.
void option_cell(std::int16_t area, int column, int row, const char* text, bool set, std::int32_t action, std::int32_t parameter)
{
    if (set)
        sm().add_cell_button(area, column, row, 0x70, ink(colour_dark_green), text_centred, 1, ink(colour_yellow), text, action, parameter);
    else
        sm().add_cell_button(area, column, row, box_opaque_raised, ink(colour_green), text_centred, 1, ink(colour_white), text, action,
                             parameter);
}

// The nationality menu: EU National where the home nation is in the union, the played nations (and the
// manager's own), then the regions in a sub-menu.
void add_nation_menu(std::int16_t owner, const NATION* home)
{
    const std::int16_t area = menu_area(owner, 0x130);
    char text[100];
    if (home && home->eu_status == 2) {
        format_message(text, "EU National");
        // An object's parameter has 32 bits while an option mask has 64, so menus and buttons
        // carry the bit's index, which the event code turns back with get_filter_bit_mask. The
        // upper half is passed as 0 here, so this option must lie in the lower half.
        const int code = get_filter_bit_index(static_cast<std::uint32_t>(search_option::eu_nationality), 0);
        add_link_text(area, text, fact::option, code);
    }
    for (const NATION* nation : offered_nations(home, 25)) {
        get_nationality_adjective(nation, text, sizeof text, 12);
        // A nation without an adjective is listed under its short name, so no entry is blank.
        add_link_text(area, text[0] ? text : nation->short_name, fact::nation, nation->id);
    }
    format_message(text, "Region");
    // The "Region" entry has action 0 because it only serves as owner of the sub-menu; the choices
    // are the entries inside it.
    const std::int16_t regions = menu_area(add_link_text(area, text, 0, 0), 0x30);
    const std::int8_t* order = get_sorted_region_list(12);
    // The list gives regions in sorted order, so the parameter is order[i] and not i. If there is
    // no list, the sub-menu stays empty.
    for (int i = 0; order && i < 14; ++i) {
        get_region_adjective(order[i], text, sizeof text, 12);
        add_link_text(regions, text, fact::region, order[i]);
    }
}

void draw_general(const SEARCH_FILTERS& filters, const PLAYER_SEARCH& search, const STAFF& human, int y1, int y2)
{
    // May be null even though the caller has ruled out a negative id; the home buttons then have
    // no text and the menu has no EU entry.
    const NATION* home = db().nations.get(get_home_nation(&human));
    std::vector<GROUP_ROW> rows;
    // The temporary list lives until the loop ends, so its rows can be moved out instead of
    // copied. A kind 3 search keeps only rows with bit 8 in their mask.
    for (GROUP_ROW& row : general_rows(human))
        if (row.kinds & (1 << search.kind())) rows.push_back(std::move(row));
    // The title column weighs 3 of 9 in all, a third of the width, and the six option columns
    // share the rest equally.
    static const std::uint8_t weights[] = {3, 1, 1, 1, 1, 1, 1};
    const std::int16_t area = row_area(132, y1, 756, y2, static_cast<int>(rows.size()), 7, weights);
    char text[200];
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r);
        format_message(text, rows[r].title, "");
        sm().add_cell_text(area, 0, row, 0, 0, 1, 1, ink(colour_white), text);
        int column = 1;
        for (const OPTION& option : rows[r].options) {
            if (option.label) format_message(text, option.label, "");
            else std::snprintf(text, sizeof text, "%s", home ? home->abbreviation : "");
            // The index is worked out from the two 32-bit halves: "GK", being high(0x8), is passed
            // as 0 and 8.
            const int code = get_filter_bit_index(static_cast<std::uint32_t>(option.option), static_cast<std::uint32_t>(option.option >> 32));
            option_cell(area, column++, row, text, option_set(filters, option.option), fact::option, code);
        }
        if (rows[r].options.front().option == 0x1) {
            // The nationality chosen by the menu, and the menu.
            char chosen[100] = {};
            // The menu's choices are told apart by their bits: a nation, a region or the EU. With
            // none of them set the text stays empty and no cell is added.
            if (filters.options & 0x10) {
                if (const NATION* nation = db().nations.get(filters.nationality_nation)) get_nationality_adjective(nation, chosen, sizeof chosen, 12);
            } else if (filters.options & 0x20) {
                get_region_adjective(static_cast<std::int8_t>(filters.nationality_region), chosen, sizeof chosen, 12);
            } else if (filters.options & 0x4) {
                format_message(chosen, "EU National");
            }
            // The title and three options fill columns 0 to 3, so this lands in column 4. The menu
            // button is fixed at column 6 and keeps its place whether or not a nationality is
            // shown.
            if (chosen[0]) sm().add_cell_text(area, column++, row, 0, 0, 1, 1, ink(colour_yellow), chosen);
            const std::int16_t button = sm().add_cell_button(area, 6, row, box_opaque_raised, ink(colour_green), text_centred, 1,
                                                             ink(colour_white), "...", 0, 0);
            add_nation_menu(button, home);
        }
    }
}

// Lays the attributes out in two halves of a nine-column grid, each entry being name, minus, level
// and plus, with column 4 as the gap. A minimum of 1 counts as no demand and is drawn in grey.
void draw_attributes(const SEARCH_FILTERS& filters, const PLAYER_SEARCH& search, int y1, int y2)
{
    const bool staff = search.kind() == search_kind_staff;
    const int count = staff ? staff_attribute_count : player_attribute_count;
    std::vector<std::uint8_t> ids;
    for (int id = 1; id <= count; ++id) ids.push_back(static_cast<std::uint8_t>(id));
    // Ordering by name means a cell's position says nothing about the attribute, so each button
    // carries the attribute's id as its parameter.
    std::sort(ids.begin(), ids.end(), [staff](std::uint8_t a, std::uint8_t b) {
        return (staff ? compare_staff_attribute_names(a, b) : compare_player_attribute_names(a, b)) < 0;
    });
    static const std::uint8_t weights[] = {6, 1, 1, 1, 1, 6, 1, 1, 1};
    // The right half of the last row is kept for the "Match" controls, so the grid has room for at
    // most 13 staff or 31 player attributes.
    const int rows = staff ? 7 : 16;
    const std::int16_t area = row_area(132, y1, 756, y2, rows, 9, weights);
    char text[100];
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int id = ids[i];
        // Entries run left to right, then down: index 5 goes to row 2, starting at column 5.
        const int row = static_cast<int>(i / 2), first = i % 2 ? 5 : 0;
        const int m = filters.get_attribute_minimum(id, staff ? 1 : 0);
        char name[100] = {};
        if (staff) get_staff_attribute_name(id, name, sizeof name, 0);
        else get_player_attribute_name(id, name, sizeof name, 0);
        std::snprintf(text, sizeof text, " %s", name);
        sm().add_cell_button(area, first, row, 0, 0, 1, 1, ink(m < 2 ? colour_grey : colour_yellow), text, fact::attribute_name, id);
        // At 1 the minus is plain text without an action, and at 20 the plus is too. The event
        // code steps by one without testing the range, so these two conditions keep the buttons
        // within 1 to 20.
        if (m < 2) sm().add_cell_text(area, first + 1, row, 0, 0, text_centred, 1, ink(colour_grey), "-");
        else sm().add_cell_button(area, first + 1, row, box_opaque_raised, ink(colour_green), text_centred, 1, ink(colour_white), "-", fact::minus, id);
        std::snprintf(text, sizeof text, "%d", m);
        sm().add_cell_button(area, first + 2, row, 0, 0, text_centred, 1, ink(m < 2 ? colour_light_grey : colour_yellow), text, fact::level, id);
        if (m > 19) sm().add_cell_text(area, first + 3, row, 0, 0, text_centred, 1, ink(colour_grey), "+");
        else sm().add_cell_button(area, first + 3, row, box_opaque_raised, ink(colour_green), text_centred, 1, ink(colour_white), "+", fact::plus, id);
    }
    const int set = staff ? filters.staff_attributes_set : filters.attributes_set;
    const int needed = staff ? filters.staff_attributes_needed : filters.attributes_needed;
    // A choice of how many attributes must match makes sense only from two set attributes on. With
    // three set and two needed it reads "2/3" and both buttons work; they turn to plain text at 1
    // and at the number set.
    if (set >= 2) {
        const int row = staff ? 6 : 15;
        format_message(text, " Match<%s - attributes to match>", "");
        sm().add_cell_text(area, 5, row, 0, 0, 1, 1, ink(colour_white), text);
        if (needed < 2) sm().add_cell_text(area, 6, row, 0, 0, text_centred, 1, ink(colour_grey), "-");
        else sm().add_cell_button(area, 6, row, box_opaque_raised, ink(colour_green), text_centred, 1, ink(colour_white), "-", fact::fewer, 0);
        format_message(text, "<%d - number1>/<%d - number2>", needed, set);
        sm().add_cell_text(area, 7, row, 0, 0, text_centred, 1, ink(colour_yellow), text);
        if (needed >= set) sm().add_cell_text(area, 8, row, 0, 0, text_centred, 1, ink(colour_grey), "+");
        else sm().add_cell_button(area, 8, row, box_opaque_raised, ink(colour_green), text_centred, 1, ink(colour_white), "+", fact::more, 0);
    }
}

// Redraws the whole pop-up from the edited copy after each event that returns rebuild. The session
// supplies only the search's name and kind, so unsaved changes show here while the search itself
// keeps its old filters.
void draw_search_filters_screen()
{
    SEARCH_EDIT_SESSION* session = filters_session();
    SEARCH_FILTERS* filters = edited_copy();
    const STAFF* human = viewer();
    if (!session || !filters || !human || get_home_nation(human) < 0) {
        REPORT_ERROR();
        return;
    }
    const PLAYER_SEARCH& search = session->current();
    // Any value but 2 counts as the General page; the event code reads the variable in the same
    // way.
    const int page = sm().get_var(fvar::page) == 2 ? 2 : 1;
    // Staff searches have 7 attribute rows against 16, so their frame is shorter. Centred on 600,
    // it runs from 125 to 474, and the tall one from 50 to 549.
    const int height = search.kind() == search_kind_staff ? 350 : 500;
    const int y0 = (600 - height) / 2;
    service<PAGE_FRAME_CALLS>().add_menubar();
    AREA_REQUEST cover;
    cover.x1 = 0, cover.y1 = 0, cover.x2 = 799, cover.y2 = 599;
    sm().add_area(cover);
    AREA_REQUEST frame;
    frame.x1 = 107, frame.y1 = static_cast<std::int16_t>(y0), frame.x2 = 781, frame.y2 = static_cast<std::int16_t>(y0 + height - 1);
    frame.flags = box_opaque_raised;
    frame.colour = ink(colour_dark_green);
    sm().add_area(frame);
    char text[300];
    format_message(text, "Filters for <%s - search name>", search.header.name);
    sm().add_text(117, y0 + 10, 771, y0 + 55, 0, 0, text_centred, 3, ink(colour_yellow), text);
    const std::int16_t pages = row_area(117, y0 + 65, 367, y0 + 85, 1, 2, nullptr);
    for (int p = 1; p <= 2; ++p) {
        format_message(text, p == 1 ? "General<%s - COMMENT - search filters toggle>" : "Attributes<%s - COMMENT - search filters toggle>", "");
        if (p == page) sm().add_cell_text(pages, p - 1, 0, 0x70, ink(colour_dark_green), text_centred, 1, ink(colour_yellow), text);
        else sm().add_cell_button(pages, p - 1, 0, box_opaque_raised, ink(colour_green), text_centred, 1, ink(colour_white), text, fact::page, p);
    }
    format_message(text, "Clear<%s - COMMENT - search filters>", "");
    // A newly built filter set is the measure of what counts as unchanged.
    const SEARCH_FILTERS defaults;
    // Looks only at the page on show, matching the Clear action, which resets only that page. The
    // Attributes page compares both the player and the staff minimums.
    const bool changed = page == 1 ? filters->options != defaults.options
                                   : std::memcmp(filters->attribute_minimum, defaults.attribute_minimum, sizeof defaults.attribute_minimum) != 0 ||
                                         std::memcmp(filters->staff_attribute_minimum, defaults.staff_attribute_minimum,
                                                     sizeof defaults.staff_attribute_minimum) != 0;
    if (changed) sm().add_button(646, y0 + 65, 771, y0 + 85, box_opaque_raised, ink(colour_green), text_centred, 1, ink(colour_white), text, fact::clear, 0);
    else sm().add_text(646, y0 + 65, 771, y0 + 85, box_opaque_raised, ink(colour_green), text_centred | 0x20, 1, ink(colour_grey), text);
    const std::int16_t foot = row_area(117, y0 + height - 41, 771, y0 + height - 11, 1, 2, nullptr);
    format_message(text, "Cancel");
    sm().add_cell_button(foot, 0, 0, box_opaque_raised, ink(colour_grey), text_centred, 3, ink(colour_light_grey), text, fact::cancel, 0);
    format_message(text, "Ok");
    sm().add_cell_button(foot, 1, 0, box_opaque_raised, ink(colour_grey), text_centred, 3, ink(colour_light_grey), text, fact::ok, 0);
    // The page's grid takes what lies between the tabs and the foot buttons: 155 to 484 in the
    // tall frame, 230 to 409 in the staff one.
    if (page == 1) draw_general(*filters, search, *human, y0 + 105, y0 + height - 66);
    else draw_attributes(*filters, search, y0 + 105, y0 + height - 66);
}

// Changes go to the copy and return rebuild so that the page is drawn afresh; only Ok writes to
// the search. Whatever isn't handled here is passed on to the page frame.
EVENT_RESULT process_search_filters_event(std::int16_t object)
{
    SEARCH_FILTERS* filters = edited_copy();
    SEARCH_EDIT_SESSION* session = filters_session();
    // A negative object means the event hit none, so it becomes action 0 and falls through to the
    // page frame.
    const std::int32_t action = object >= 0 ? sm().get_object_action(object) : 0;
    const std::int32_t parameter = object >= 0 ? sm().get_object_param(object) : 0;
    // With no session the edits have nowhere to go, so the pop-up closes; free_copy does no harm
    // if no copy was made.
    if (!filters || !session) {
        free_copy();
        return event_result::close_popup;
    }
    PLAYER_SEARCH& search = session->current();
    // Tells the filter functions which of the two attribute tables to use, as player and staff ids
    // both start at 1.
    const int staff = search.kind() == search_kind_staff ? 1 : 0;
    const int page = sm().get_var(fvar::page) == 2 ? 2 : 1;
    switch (action) {
    case fact::page: sm().set_var(fvar::page, parameter); return event_result::rebuild;
    case fact::clear:
        if (page == 1) filters->reset_general();
        else filters->reset_attributes();
        return event_result::rebuild;
    case fact::attribute_name:
        // A click on the name switches the demand on and off: 1 becomes 10, and any other level,
        // such as 14, goes back to 1.
        filters->set_attribute_minimum(parameter, filters->get_attribute_minimum(parameter, staff) == 1 ? 10 : 1, staff);
        return event_result::rebuild;
    case fact::level: {
        const int m = filters->get_attribute_minimum(parameter, staff);
        // A click on the number moves to the next of 10, 15 and 20, then back to 1: 1 gives 10, 12
        // gives 15, 17 gives 20 and 20 gives 1.
        filters->set_attribute_minimum(parameter, m < 10 ? 10 : m < 15 ? 15 : m < 20 ? 20 : 1, staff);
        return event_result::rebuild;
    }
    case fact::minus:
    case fact::plus: {
        const int m = filters->get_attribute_minimum(parameter, staff);
        filters->set_attribute_minimum(parameter, action == fact::minus ? m - 1 : m + 1, staff);
        return event_result::rebuild;
    }
    case fact::fewer: filters->lower_attributes_needed(staff); return event_result::rebuild;
    case fact::more: filters->raise_attributes_needed(staff); return event_result::rebuild;
    case fact::cancel: free_copy(); return event_result::close_popup;
    case fact::ok:
        // The filters must be stored before free_copy below, which deletes the object that filters
        // points to.
        session->set_filters(*filters);
        // Remembered in the search's view so that the pop-up next opens on the same page.
        search.view.filters_page = static_cast<std::uint8_t>(page);
        // The old page number belonged to the results under the former filters, so the list starts
        // again from its first page.
        search.view.result_page = 1;
        free_copy();
        return event_result::close_popup;
    case fact::option:
        // When select_option returns false nothing is redrawn and the event goes on to the page
        // frame.
        if (filters->select_option(get_filter_bit_mask(parameter))) return event_result::rebuild;
        break;
    case fact::nation:
        // Two steps are needed: the option says that a single nation is wanted, and the id below
        // says which one. Regions work alike.
        filters->select_option(search_option::nation_nationality);
        filters->set_nationality_nation(parameter);
        return event_result::rebuild;
    case fact::region:
        filters->select_option(search_option::region_nationality);
        filters->set_nationality_region(parameter);
        return event_result::rebuild;
    default: break;
    }
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}

}  // namespace

// Opens the pop-up on the search screen's current session and returns 1, or 0 if there is no
// session or the screen doesn't open.
int open_search_filters_screen()
{
    SEARCH_EDIT_SESSION* session = screen_session();
    if (!session) {
        REPORT_ERROR();
        return 0;
    }
    // The variables are filled only after the screen has opened, so a failure here leaves no copy
    // to free.
    if (!sm().open_screen(draw_search_filters_screen, process_search_filters_event, 1, free_copy)) return 0;
    auto copy = std::make_unique<SEARCH_FILTERS>();
    *copy = session->current().filters;
    // The slot keeps an untyped pointer, so the cast settles that the address stored is that of
    // the SEARCH_EDIT_LINK; code reading the slot has to take it back as that same type.
    sm().set_var_pointer(fvar::session, static_cast<SEARCH_EDIT_LINK*>(session));
    // Ownership passes to the slot, and from now on free_copy is what deletes the copy.
    sm().set_var_pointer(fvar::copy, copy.release());
    sm().set_var(fvar::page, session->current().view.filters_page == 2 ? 2 : 1);
    return 1;
}
