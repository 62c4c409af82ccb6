// The page of the "Player & Staff Search" screen: title, funds, the ten search tabs, the Search, View and
// Attributes menus, Filters and Delete, page controls, the description or scout line, the name and count
// lines, the result table and Cancel/Ok.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/names/adjectives.h"
#include "code/database/names/nationality.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/scouting/screens/search_screen_parts.h"
#include "code/scouting/screens/search_screens.h"
#include "code/scouting/screens/search_table.h"
#include "code/scouting/scout_manager.h"
#include "code/scouting/search_edit_session.h"
#include "code/services/backgrounds.h"
#include "code/services/competitions.h"
#include "code/services/finance.h"
#include "code/services/human_managers.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"

using namespace search_screen;

namespace {

DATABASE_TABLES& db() { return database_tables(); }

constexpr std::int32_t link_club = 2005, link_person = 2007;

// A menu item: a link, or dimmed text without action; ticked ones carry the tick mark.
std::int16_t menu_item(std::int16_t menu, const char* english, std::int32_t action, std::int32_t parameter, bool enabled,
                       bool ticked = false)
{
    char text[300];
    // The extra argument feeds the single %s that some labels carry, such as the Clear label or
    // the bare "%s" used for names that are set afterwards.
    format_message(text, english, "");
    // A tick wins over the enabled state: a ticked item gets its action even when enabled is
    // false.
    if (ticked) return sm().add_checked_menu_item(menu, text, action, parameter);
    if (enabled) return add_link_text(menu, text, action, parameter);
    OBJECT_REQUEST o;
    o.type = 1;
    o.box_flags = 0x10;
    o.fill_colour = ink(colour_green);
    o.text_format = 1 | 0x20;
    o.font = 1;
    o.text_colour = ink(colour_dark_grey);
    o.text = text;
    o.area = menu;
    return sm().add_object(o);
}

void menu_separator(std::int16_t menu)
{
    OBJECT_REQUEST line;
    line.type = 1;
    line.fill_colour = ink(colour_green);
    line.text = "";
    line.area = menu;
    sm().add_object(line);
}

// Picks the title colours once and keeps them in two screen variables. The two chosen colours
// differ, so they cannot both be 0, and the first test then leaves them alone on later redraws.
// The title and add_funds read these variables, so this has to run before them.
void choose_title_colours(const STAFF& human)
{
    if (sm().get_var(var::colour_1) != 0 || sm().get_var(var::colour_2) != 0) return;
    std::uint16_t first = colour_navy, second = colour_white;
    const CLUB* club = db().clubs.get(human.club);
    const CLUB* side = db().clubs.get(human.national_side);
    const NATION* nation = db().nations.get(human.nation);
    // The human's club comes first, then the national_side record, which is also looked up among
    // the clubs, then the team of the human's own nation. With none of them the navy and white
    // default stands.
    const CLUB* team = club ? club : side ? side : nation ? get_national_team(nation) : nullptr;
    if (!team || !get_club_kit_colours(team, 1, &first, &second)) first = colour_navy, second = colour_white;
    // Equal colours would make the text vanish into its box. White with white becomes white with
    // black, and navy with navy becomes navy with white.
    if (first == second) second = first == colour_white ? colour_black : colour_white;
    sm().set_var(var::colour_1, first);
    sm().set_var(var::colour_2, second);
}

void add_funds(const STAFF& human)
{
    const CLUB* club = db().clubs.get(human.club);
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    // No box is drawn for a human without a club or for a club without finances.
    if (!club || !finance.has_club_finance(*club)) return;
    std::int64_t balance = finance.get_available_balance(*club, nullptr);
    // An overdrawn balance is shown as zero: -20000 gives the same text as 0.
    if (balance < 0) balance = 0;
    char money[200], text[300];
    finance.format_money(money, sizeof money, finance.get_display_amount(balance, 5), 5);
    format_message(text, "Funds - <%s - cash>", money);
    // The box keeps its right edge at 785 and grows to the left with the text: a width of 120
    // gives a box from 655 to 785, which leaves 10 pixels to spare.
    const int width = font_text_width(1, text);
    sm().add_button(775 - width, 15, 785, 35, 0, ink(static_cast<std::uint16_t>(sm().get_var(var::colour_1))), text_centred, 1,
                    ink(static_cast<std::uint16_t>(sm().get_var(var::colour_2))), text, act::funds, 0);
}

// Builds one tab for each search slot, with the slot number as its key. y and bottom go through to
// add_option_tabs, which can move them; draw_search_screen puts limits on both afterwards.
void add_tabs(const SEARCH_EDIT_SESSION& session, std::int32_t* y, std::int32_t* bottom)
{
    std::vector<OPTION_ITEM> items;
    for (int slot = 0; slot < searches_per_human; ++slot) {
        OPTION_ITEM item{};
        item.font = -1;
        char name[101];
        get_search_slot_name(slot, name, 100);
        std::snprintf(item.label, sizeof item.label, "%s", name);
        const PLAYER_SEARCH& search = session.working.searches[static_cast<std::size_t>(slot)];
        // A scout search with no scout behind it gets a grey label but keeps its action like the
        // other tabs.
        if (search.kind() == search_kind_scout && !search.get_scout()) item.text_colour = ink(colour_grey);
        item.action = act::slot;
        item.key = slot;
        items.push_back(item);
    }
    add_option_tabs(items.data(), static_cast<int>(items.size()), session.current_slot(), y, bottom, 1);
}

// Looser than the test for the Delete button in draw_search_screen. Both need a short list or
// scout search with something deletable, but Delete also needs watched_club below 0, while Clear
// accepts a watched club when there is no scout. With watched_club 12 and no scout, Clear is live
// and Delete is dimmed.
bool clear_allowed(const PLAYER_SEARCH& search, bool deletable)
{
    return (search.kind() == search_kind_short_list || search.kind() == search_kind_scout) && deletable &&
           (search.watched_club < 0 || !search.get_scout());
}

// Fills the submenu of the Assign Scout item. Competitions, nations and regions carry their id or
// region number as the parameter. The Nation and Region items themselves have action 0, because
// they only open a further menu.
void add_assign_menu(std::int16_t owner)
{
    const std::int16_t menu = menu_area(owner, 0x30);
    // The national sides' competitions under way first.
    std::vector<std::int32_t> competitions;
    if (const SCOUT_MANAGER* scouts = get_scout_manager()) scouts->get_scoutable_competitions(&competitions);
    bool offered = false;
    // Negative ids and ids without a record are passed over, so the separator depends on offered
    // and not on the list having entries.
    for (const std::int32_t id : competitions)
        if (const CLUB_COMP* comp = id >= 0 ? db().comps.get(id) : nullptr) {
            add_link_text(menu, comp->short_name, act::assign_competition, id);
            offered = true;
        }
    if (offered) menu_separator(menu);
    menu_item(menu, "Club", act::assign_club, 0, true);
    menu_item(menu, "Next Opposition", act::assign_next_opposition, 0, true);
    menu_item(menu, "Youth Players", act::assign_youth, 0, true);
    menu_separator(menu);
    const std::int16_t nation_item = menu_item(menu, "Nation", 0, 0, true);
    const std::int16_t nations = menu_area(nation_item, 0x30);
    const STAFF* human = viewer();
    const CLUB* club = human ? db().clubs.get(human->club) : nullptr;
    // The nation of the viewer's club counts even if its selection_flags are 0, provided it is
    // among the key nations. Without a club, null is passed and only flagged nations are left.
    const std::vector<const NATION*> nations_offered = offered_nations(club ? db().nations.get(club->nation) : nullptr, 30);
    for (const NATION* nation : nations_offered) add_link_text(nations, nation->short_name, act::assign_nation, nation->id);
    const std::int16_t region_item = menu_item(menu, "Region", 0, 0, true);
    const std::int16_t regions = menu_area(region_item, 0x30);
    // A null order leaves the Region menu empty. The parameter sent is the region number itself,
    // not its place in the sorted list.
    const std::int8_t* order = get_sorted_region_list(-1);
    for (int i = 0; order && i < 14; ++i) {
        char text[100] = {};
        get_region_adjective(order[i], text, sizeof text, -1);
        add_link_text(regions, text, act::assign_region, order[i]);
    }
}

void add_search_menu(std::int16_t owner, const SEARCH_EDIT_SESSION& session, bool deletable)
{
    const PLAYER_SEARCH& search = session.current();
    // This changes the wording only; the actions are the same for both sets of labels.
    const bool settings = search.kind() == search_kind_players || search.kind() == search_kind_staff;
    const std::int16_t menu = menu_area(owner, 0x130);
    if (search.kind() == search_kind_scout && search.get_scout()) {
        // All outputs are null because only the yes or no matters here. Just one of the two items
        // is shown, so an assigned scout has to be recalled before this menu offers a new
        // assignment.
        if (search.get_assignment(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)) {
            menu_item(menu, "Recall Scout", act::recall, 0, true);
        } else {
            add_assign_menu(menu_item(menu, "Assign Scout", 0, 0, true));
        }
    }
    menu_item(menu, settings ? "Load Settings" : "Load", act::load, 0, true);
    // Save needs both a file to write to and a state that is not yet saved. Without a file, Save
    // As is the item that stays live.
    menu_item(menu, settings ? "Save Settings" : "Save", act::save, 0, search.has_file && !search.is_saved);
    menu_item(menu, settings ? "Save Settings As" : "Save As", act::save_as, 0, true);
    // Save For: the other human managers in play, from the last record down.
    const STAFF* human = viewer();
    std::vector<const STAFF*> others;
    // Human managers are looked for only in the last human_slot_count staff records. If there were
    // 5000 records and 16 slots, ids 4999 down to 4984 would be tried. The max keeps the loop from
    // going below id 0 in a table shorter than the slot count.
    const std::int32_t count = db().staff.size();
    for (std::int32_t id = count - 1; id >= std::max(0, count - human_slot_count); --id) {
        const STAFF& person = db().staff[id];
        if (person.kind == 1 && &person != human) others.push_back(&person);
    }
    if (!others.empty()) {
        const std::int16_t item = menu_item(menu, settings ? "Save Settings For" : "Save For", 0, 0, true);
        const std::int16_t sub = menu_area(item, 0x30);
        for (const STAFF* other : others) {
            char name[200] = {}, password[50] = {};
            get_staff_name(other, name, sizeof name, 1);
            service<HUMAN_MANAGER_SERVICES>().get_password(other, password);
            // Only a manager with a password can be chosen; the others stay visible but dimmed.
            const std::int16_t o = password[0] ? add_link_text(sub, name, act::save_for, other->id)
                                               : menu_item(sub, "%s", 0, 0, false);
            // The name is put on the finished item because menu_item treats its text as a message
            // format, where a % in a name would be misread.
            if (!password[0]) sm().set_object_text(o, name);
        }
    }
    menu_item(menu, settings ? "Delete Settings" : "Delete", act::delete_file, 0, true);
    char password[50] = {};
    service<HUMAN_MANAGER_SERVICES>().get_password(nullptr, password);
    // A locked search offers Unlock whatever password was just fetched. An unlocked one offers
    // Lock only if that password is not empty; otherwise neither item appears.
    if (search.header.lock_password[0]) menu_item(menu, "Unlock", act::unlock, 0, true);
    else if (password[0]) menu_item(menu, "Lock", act::lock, 0, true);
    menu_item(menu, "Reset", act::reset, 0, session.working.changed[static_cast<std::size_t>(session.current_slot())] != 0);
    menu_item(menu, "Clear<%s - COMMENT - clear short list or scout list>", act::clear, 0, clear_allowed(search, deletable));
    bool first = true;
    for (int i = 0; i < 4; ++i) {
        char path[260] = {}, shown[260] = {};
        // A missing entry is skipped but the numbers do not close up: with index 1 missing the
        // labels run 1, 3, 4, so each label is still one more than the index sent with
        // act::recent.
        if (!recent_search_file(i, path, sizeof path, 0)) continue;
        recent_search_file(i, shown, sizeof shown, 1);
        if (first) menu_separator(menu);
        first = false;
        char label[400];
        std::snprintf(label, sizeof label, "%d. %s", i + 1, shown);
        // The header is read against the kind of the current search, so a file that fails that
        // test stays listed but dimmed.
        const bool usable = read_search_file_header(path, nullptr, search.kind()) != 0;
        const std::int16_t o = usable ? add_link_text(menu, label, act::recent, i) : menu_item(menu, "%s", 0, 0, false);
        if (!usable) sm().set_object_text(o, label);
    }
}

// Each item stands for one bit of view_bits, which serves both as the parameter sent and as the
// test for the tick. Staff searches go without Contract, Stats, More Stats and Other.
void add_view_menu(std::int16_t owner, const PLAYER_SEARCH& search)
{
    const std::int16_t menu = menu_area(owner, 0x130);
    const bool staff = search.kind() == search_kind_staff;
    const auto item = [&](const char* label, std::int32_t bit) {
        menu_item(menu, label, act::view, bit, true, (search.view.view_bits & bit) != 0);
    };
    item("  General", 0x1);
    if (!staff) {
        item("  Contract", 0x40);
        item("  Stats", 0x2);
        item("  More Stats", 0x4);
    }
    item("  Attributes", 0x8);
    // Keep this condition in step with the start of draw_search_screen, which leaves the 0x2000
    // view when there is no watched club.
    if (search.watched_club >= 0) item("  Scout Report", 0x2000);
    item("  Player Notes", 0x10);
    if (!staff) item("  Other", 0x20);
}

// The bits 0x80 to 0x1000 form a second group that apply_view_choice switches apart from the View
// bits, so a choice here does not leave the Attributes page. Staff searches reuse 0x80 for Non
// Playing and offer none of 0x100 to 0x800.
void add_attributes_menu(std::int16_t owner, const PLAYER_SEARCH& search)
{
    const std::int16_t menu = menu_area(owner, 0x130);
    const auto item = [&](const char* label, std::int32_t bit) {
        menu_item(menu, label, act::view, bit, true, (search.view.view_bits & bit) != 0);
    };
    if (search.kind() == search_kind_staff) {
        item("  Non Playing", 0x80);
    } else {
        item("  Physical", 0x80);
        item("  Mental", 0x100);
        item("  Goalkeeping", 0x200);
        item("  Defensive", 0x400);
        item("  Attacking", 0x800);
    }
    item("  Filtered", 0x1000);
}

std::int16_t strip(int x1, int y, int x2, int columns)
{
    AREA_REQUEST area;
    area.x1 = static_cast<std::int16_t>(x1), area.y1 = static_cast<std::int16_t>(y);
    area.x2 = static_cast<std::int16_t>(x2), area.y2 = static_cast<std::int16_t>(y + 20);
    area.columns = static_cast<std::uint8_t>(columns);
    area.flags = area_flag::no_margins;
    return sm().add_area(area);
}

std::int16_t strip_button(std::int16_t area, int column, const char* english, std::int32_t action, bool enabled,
                          std::int32_t flags = box_opaque_raised)
{
    char text[200];
    format_message(text, english, "");
    // A disabled button becomes plain cell text without an action, and the flags argument is then
    // ignored in favour of the raised box.
    if (!enabled)
        return sm().add_cell_text(area, column, 0, box_opaque_raised, ink(colour_navy), text_centred | 0x20, 1,
                                  ink(colour_grey), text);
    return sm().add_cell_button(area, column, 0, flags, ink(colour_navy), text_centred, 1, ink(colour_white), text, action, 0);
}

// Writes the scout's state on the description line. The order of the tests decides which target is
// named if several are set: club, nation, region, youth, next opposition. Competition comes last
// and also takes whatever matched nothing before it.
void add_scout_line(const PLAYER_SEARCH& search, int y, int x2)
{
    const STAFF* scout = search.get_scout();
    char text[600];
    if (!scout) {
        format_message(text, "No Scout Available");
        sm().add_text(110, y, x2, y + 20, 0, 0, text_centred, 1, ink(colour_light_cyan), text);
        return;
    }
    char name[200] = {}, target[200] = {};
    get_staff_name(scout, name, sizeof name, 1);
    std::int32_t club = -1, nation = -1, competition = -1, youth = 0, next = 0;
    std::uint8_t region = 255;
    if (!search.get_assignment(&club, &nation, &region, &competition, &youth, &next)) {
        format_message(text, "Scout <%s - scout name> not assigned", name);
    } else if (const CLUB* watched = db().clubs.get(club)) {
        // The attribute is passed twice, once for each {} around the club, and both stand before
        // the strings although the scout's name comes first in the text. The nation, region and
        // competition messages use the same argument order.
        format_message(text, "Scout <%s - scout name> assigned to {}<%s - club>{}", watched->short_name_attribute,
                       watched->short_name_attribute, name, watched->short_name);
        // This line holds two links, the scout and the club, so it is made as a text area and
        // returns before the button at the end, which links to the scout alone.
        add_text_area(110, static_cast<std::int16_t>(y), static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y + 20), 0, 0, 1,
                      1, ink(colour_light_cyan), text,
                      {{name, link_person, scout->id}, {watched->short_name, link_club, watched->id}});
        return;
    } else if (const NATION* record = db().nations.get(nation)) {
        format_message(text, "Scout <%s - scout name> assigned to {}<%s - nation>{}", record->short_name_attribute,
                       record->short_name_attribute, name, record->short_name);
    } else if (region < 0x80) {
        get_region_adjective(static_cast<std::int8_t>(region), target, sizeof target, -1);
        const int gender = get_region_grammar_attribute(static_cast<std::int8_t>(region));
        format_message(text, "Scout <%s - scout name> assigned to {}<%s - region>{}", gender, gender, name, target);
    } else if (youth) {
        format_message(text, "Scout <%s - scout name> assigned to youth players", name);
    } else if (next) {
        format_message(text, "Scout <%s - scout name> assigned to scout next opposition", name);
    } else {
        const CLUB_COMP* comp = db().comps.get(competition);
        // A competition without a record gives attribute 0 and an empty name instead of a read
        // through a null pointer.
        format_message(text, "Scout <%s - scout name> assigned to {}<%s - competition>{}", comp ? comp->short_name_attribute : 0,
                       comp ? comp->short_name_attribute : 0, name, comp ? comp->short_name : "");
    }
    sm().add_button(110, y, x2, y + 20, 0, 0, text_centred, 1, ink(colour_light_cyan), text, link_person, scout->id);
}

// Kinds other than short list, players and staff go to add_scout_line, which draws its own line.
// That case must return and not break, or the call at the end would draw a text that was never
// filled.
void add_description(const PLAYER_SEARCH& search, const STAFF& human, int y, int x2)
{
    char text[400];
    switch (search.kind()) {
    case search_kind_short_list: format_message(text, "Players currently on your shortlist"); break;
    case search_kind_players:
        if (db().clubs.get(human.national_side)) format_message(text, "Famous players and players in your nation");
        else if (game_state().language != 0)
            format_message(text, "Famous players and transfer listed/out of contract players in your region");
        else std::snprintf(text, sizeof text, "Famous players in your region");
        break;
    case search_kind_staff: format_message(text, "Famous staff and all staff in your region"); break;
    default: add_scout_line(search, y, x2); return;
    }
    sm().add_text(110, y, x2, y + 20, 0, 0, text_centred, 1, ink(colour_light_cyan), text);
}

}  // namespace

// Draws the page from the top down, with y and bottom closing in on the space left for the table.
// Drawing also writes to the search: view bits, result page and name may be adjusted on the way.
// Without a session or viewer an error is reported and nothing is drawn.
void draw_search_screen()
{
    SEARCH_EDIT_SESSION* session = screen_session();
    const STAFF* human = viewer();
    if (!session || !human) {
        REPORT_ERROR();
        return;
    }
    PLAYER_SEARCH& search = session->current();
    // Falls back to General, and keeps the attribute group: 0x2080 becomes 0x81. It runs before
    // the View menu is built so that the tick lands on an item the menu really offers.
    if ((search.view.view_bits & 0x2000) && search.watched_club < 0) apply_view_choice(search.view, 0x1);
    choose_title_colours(*human);
    const bool delete_mode = sm().get_var(var::delete_mode) != 0;

    // The result list, in the order of the sort bits.
    SEARCH_SORT_CONTEXT context;
    context.stat_column = search.view.stat_column;
    context.sort_attribute = search.view.sort_attribute;
    context.viewer = human;
    const SEARCH_RESULT_ORDER order = choose_result_order(search.view.sort_bits, static_cast<std::uint32_t>(search.filters.options >> 32),
                                                          search.kind() == search_kind_staff);
    const std::vector<SEARCH_RESULT>* list = nullptr;
    std::int32_t deletable = 0;
    // Fetched before any drawing because the menus depend on it: deletable governs Clear and
    // Delete, and the list size governs View, Attributes, the pages and the table.
    const int total = session->get_results(&list, &deletable, order, &context);
    const int listed = list ? static_cast<int>(list->size()) : 0;

    service<BACKGROUND_SERVICES>().set_default_background();
    // In delete mode a button over the whole 800 by 600 page is added ahead of the other controls,
    // with an action of its own.
    if (delete_mode) sm().add_button(0, 0, 799, 599, 0, 0, 0, 0, 0, "", act::delete_cover, 0);
    char text[2000];
    format_message(text, "Player & Staff Search");
    sm().add_title(ink(static_cast<std::uint16_t>(sm().get_var(var::colour_1))), ink(static_cast<std::uint16_t>(sm().get_var(var::colour_2))),
                   text);
    add_funds(*human);
    service<PAGE_FRAME_CALLS>().add_menubar();

    std::int32_t y = 80, bottom = 545;
    add_tabs(*session, &y, &bottom);
    // Whatever the tabs did to the two values, the strips start no higher than 125 and the count
    // line ends no lower than 500, clear of the Cancel and Ok row at 555.
    y = std::max<std::int32_t>(y, 125);
    bottom = std::min<std::int32_t>(bottom, 500);

    // The menus and the right strip.
    const std::int16_t menus = strip(110, y, 485, 3);
    add_search_menu(strip_button(menus, 0, "Search", 0, true), *session, deletable != 0);
    if (listed > 0) add_view_menu(strip_button(menus, 1, "View", 0, true), search);
    else strip_button(menus, 1, "View", 0, false);
    // Attributes appears only while the 0x8 page is shown and has rows. Otherwise its cell stays
    // empty, unlike View, which is dimmed.
    if (listed > 0 && (search.view.view_bits & 0x8)) add_attributes_menu(strip_button(menus, 2, "Attributes", 0, true), search);
    const std::int16_t right = strip(530, y, 780, 2);
    strip_button(right, 0, "Filters", act::filters, true);
    const bool can_delete = (search.kind() == search_kind_short_list || search.kind() == search_kind_scout) && deletable &&
                            search.watched_club < 0;
    strip_button(right, 1, "Delete", act::delete_mode, can_delete, delete_mode ? 0x70 : box_opaque_raised);
    y += 25;

    // Pages.
    int x2 = 780;
    // The rows are worked out from y and bottom as they stand here, before the lines below take
    // their share, so moving this call changes the result. With y at 150 and bottom at 500 here,
    // the frame later runs from 215 to 460.
    const int rows = search_table_rows(y, bottom, text_height(2));
    if (listed > 0) {
        const int pages = search_table_pages(listed, rows);
        sm().set_var(var::pages, pages);
        // A list that has shrunk can leave the stored page past the end: page 5 becomes 2 when
        // only 2 pages are left. Values below 1 become 1.
        if (search.view.result_page > pages) search.view.result_page = static_cast<std::int16_t>(pages);
        if (search.view.result_page < 1) search.view.result_page = 1;
        if (pages > 1)
            x2 = add_page_controls(780, y, search.view.result_page, pages, act::back_ten, act::back_one, act::forward_one,
                                   act::forward_ten) - 5;
    }
    add_description(search, *human, y, x2);
    y += 25;

    // The name and the count.
    if (!search.has_file) {
        // A search without a file takes its slot's name again on each draw, before the name is
        // printed below.
        char name[101];
        get_search_slot_name(session->current_slot(), name, 100);
        search.set_name(name);
    }
    std::snprintf(text, sizeof text, "%.1999s", search.header.name);
    sm().add_text(110, y, 780, y + 35, 0, 0, text_centred, 3, ink(colour_yellow), text);
    if (search.header.lock_password[0]) {
        format_message(text, "  LOCKED");
        sm().add_text(110, y, 210, y + 20, 0, 0, 1, 1, ink(colour_yellow), text);
    }
    y += 40;
    search_count_line(search.kind(), listed, total, text, sizeof text);
    sm().add_text(110, bottom - 35, 780, bottom, 0, 0, text_centred, 3, ink(colour_light_cyan), text);
    bottom -= 40;

    AREA_REQUEST frame;
    frame.x1 = 110, frame.y1 = static_cast<std::int16_t>(y), frame.x2 = 780, frame.y2 = static_cast<std::int16_t>(bottom);
    frame.flags = box_opaque_raised;
    frame.colour = ink(colour_dark_navy);
    sm().add_area(frame);
    if (listed > 0) add_search_table(*session, *list, *human, y, bottom, rows, delete_mode);

    // Cancel and Ok.
    static const std::uint8_t weights[] = {3, 1};
    AREA_REQUEST buttons;
    buttons.x1 = 100, buttons.y1 = 555, buttons.x2 = 790, buttons.y2 = 590;
    buttons.columns = 2;
    // Weights of 3 and 1 split the 690 pixels into about 517 for Cancel and 172 for Ok.
    buttons.column_weights = weights;
    buttons.flags = area_flag::no_margins;
    const std::int16_t foot = sm().add_area(buttons);
    format_message(text, "Cancel");
    sm().add_cell_button(foot, 0, 0, box_opaque_raised, ink(colour_grey), text_centred, 3, ink(colour_light_grey), text, act::cancel, 0);
    format_message(text, "Ok");
    sm().add_cell_button(foot, 1, 0, box_opaque_raised, ink(colour_grey), text_centred, 3, ink(colour_light_grey), text, act::ok, 0);
}
