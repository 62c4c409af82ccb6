/*
 * Builds and runs the profile screen of one person, with tabs for profile, injuries, contract,
 * transfer and history. Its state lives in screen variables reached through sm():
 * open_staff_screen fills them, draw_staff_screen reads them to lay out the page, and
 * handle_staff_screen_event changes them and answers with a rebuild or a new screen. The draw
 * helpers run in a fixed order, because the title stores colours that later buttons read and the
 * footer parts shrink the space left for the tab's panel. The offer list and the history table are
 * loaded when a draw first needs them and released on leaving.
 */
#include "code/people/screens/profile_screen.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/display/bitmap_font.h"
#include "base/display_services.h"
#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "base/report.h"
#include "base/utils.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/adjectives.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/player_description.h"
#include "code/database/records/database_tables.h"
#include "code/people/injury.h"
#include "code/people/injury_treatment.h"
#include "code/people/player_stats.h"
#include "code/people/screens/profile_rules.h"
#include "code/people/screens/profile_screen_parts.h"
#include "code/people/screens/report_requests.h"
#include "code/people/screens/treatment_dialog.h"
#include "code/services/backgrounds.h"
#include "code/services/competitions.h"
#include "code/services/contract_lookups.h"
#include "code/services/contract_screens.h"
#include "code/services/contracts.h"
#include "code/services/discipline.h"
#include "code/services/human_managers.h"
#include "code/services/page_frame.h"
#include "code/services/awards.h"
#include "code/services/person_screens.h"
#include "code/services/scouting.h"
#include "code/services/service_slot.h"
#include "code/services/shell_screens.h"
#include "code/services/transfers.h"

using namespace profile_parts;

namespace {

// Goes with a club id as its parameter wherever a club or nationality is drawn as a link.
// run_action has no case for it and returns 0, so a click on such a link passes on to the page
// frame's handler.
constexpr std::int32_t link_club = 2005;
// The three compare codes must stay consecutive, 47 to 49: draw_action_menu tests that range to
// decide which items belong in the compare sub-menu.
constexpr std::int32_t action_nickname_edit = 37, action_nickname_set = 38, action_scout_player = 41, action_team_assignment = 3, action_compare = 49,
                       action_national_add = 27, action_national_remove = 28,
                       action_compare_first = 47, action_compare_second = 48;

// The offer slots of variable 3.
using OFFER_LIST = std::vector<std::int32_t>;

// Reads a two-bit field, bits 4 and 5, from the runtime flags kept beside the staff table. Flags
// of 0x20 give 2, which draw_title words as retired. An id outside the runtime vector counts as 0,
// so a person without a runtime entry reads as not retired.
int retirement_state(const STAFF& person)
{
    const auto& runtime = game_state().staff_runtime;
    if (person.id < 0 || static_cast<std::size_t>(person.id) >= runtime.size()) return 0;
    return (runtime[static_cast<std::size_t>(person.id)].flags >> 4) & 3;
}

// The title: the name with its club or national side in their kit colours, or the plain name.
bool draw_title(const STAFF& person, int context)
{
    const DATABASE_TABLES& t = database_tables();
    char name[200] = "", text[400] = "";
    get_staff_name(&person, name, sizeof name, 1);
    const CLUB* club = t.clubs.get(person.club);
    const CLUB* side = t.clubs.get(person.national_side);
    // Context 2 titles the person by his national side. Without one it falls back to the club
    // context, so the club branch below can still be taken.
    if (context == 2 && !side) context = 1;
    std::uint16_t fill = colour_navy, ink_colour = colour_white;
    const CLUB* word = nullptr;
    if (context == 1 && club) {
        get_club_kit_colours(club, 1, &fill, &ink_colour);
        const SQUAD_NUMBER_SERVICES& numbers = service<SQUAD_NUMBER_SERVICES>();
        // Zero stands for no number and selects the wording without one. A negative number is
        // shown by its size, so -12 prints as 12.
        const int number = numbers.uses_squad_numbers(*club) ? numbers.get_squad_number(person, *club) : 0;
        // The Reserves wording needs both a value of 2 in the low two flag bits and the viewer's
        // own club; players of other clubs are titled without it.
        const bool reserves = (person.flag_bits & 3) == 2 && is_viewer_club(club);
        if (number != 0)
            format_message(text, reserves ? "<%d - squad number>. <%s - player> ({}<%s - club>{} Reserves)"
                                          : "<%d - squad number>. <%s - player> ({}<%s - club>{})",
                           club->short_name_attribute, 100, number < 0 ? -number : number, name, club->short_name);
        else
            format_message(text, reserves ? "<%s - player> ({}<%s - club>{} Reserves)" : "<%s - player> ({}<%s - club>{})",
                           club->short_name_attribute, 100, name, club->short_name);
        // The club whose name becomes the link in the band. Each branch that reaches the band code
        // must set it, since it is dereferenced there without a check.
        word = club;
    } else if (side && person.national_job == job_manager && person.club_job != job_manager) {
        // A national manager who does not also manage a club is titled by his side even when the
        // context did not ask for it. The club branch comes first, so in context 1 this is reached
        // only by someone without a club.
        get_club_kit_colours(side, 1, &fill, &ink_colour);
        format_message(text, "<%s - player> ({}<%s - club>{})", side->short_name_attribute, 100, name, side->short_name);
        word = side;
    } else if (context == 2 && side) {
        get_club_kit_colours(side, 1, &fill, &ink_colour);
        word = club ? club : side;
        format_message(text, "<%s - player> ({}<%s - club>{})", word->short_name_attribute, 100, name, word->short_name);
    } else if (const NATION* nation = t.nations.get(person.nation)) {
        // With no club or side to name there is nothing to link, so this branch draws a plain
        // title and returns early instead of going on to the band, where the link word would be
        // null. The nation's team only lends its colours; without one the title stays white on
        // navy.
        if (const CLUB* team = get_national_team(nation)) get_club_kit_colours(team, 1, &fill, &ink_colour);
        if (retirement_state(person) == 2) format_message(text, "<%s - player> (Retired)", name);
        else std::snprintf(text, sizeof text, "%s", name);
        sm().set_var(profile_var::title_fill, fill);
        sm().set_var(profile_var::title_text, ink_colour);
        sm().add_title(ink16(fill), ink16(ink_colour), text);
        return true;
    } else {
        // Someone without a usable club, side or nation cannot be titled. The false result makes
        // draw_staff_screen stop before it adds anything else to the page.
        REPORT_ERROR();
        return false;
    }
    // The action menu and the vote button read these two variables to match the title, so the
    // title has to be drawn before them.
    sm().set_var(profile_var::title_fill, fill);
    sm().set_var(profile_var::title_text, ink_colour);
    // The band runs from 100 to 790, which is 690 wide. A text of 689 still takes font 7, while
    // one of 690 or more drops to font 6.
    const int font = text_width(7, text) < 690 ? 7 : 6;
    AREA_REQUEST band;
    band.x1 = 100, band.y1 = 10, band.x2 = 790, band.y2 = 70;
    band.flags = box_opaque_raised;
    band.colour = ink16(fill);
    sm().add_area(band);
    add_text_area(100, 25, 790, 55, 0, 0, 1, static_cast<std::int16_t>(font), ink16(ink_colour), text,
                  {{word->short_name, link_club, word->id}});
    return true;
}

// Lists the tabs this person has, with unavailable ones greyed. The top and bottom edges are
// passed on by pointer, so the tab call can move them, and everything drawn afterwards works from
// the values it leaves.
void draw_tabs(const PROFILE_PERSON_KIND& kind, std::int32_t& top, std::int32_t& bottom)
{
    static const char* const labels[5] = {"Profile", "Injuries & Bans", "Contract", "Transfer",
                                          "History<%s - COMMENT - staff history screen>"};
    std::array<OPTION_ITEM, 5> items{};
    int count = 0;
    for (int tab = 1; tab <= 5; ++tab) {
        const PROFILE_TAB_STATE state = profile_tab_state(kind, tab);
        if (state == PROFILE_TAB_STATE::hidden) continue;
        // Count moves on only for tabs that are shown, so the items stay packed. If tab 2 is
        // hidden, Contract takes the second place in the array but keeps 3 as its key, and the key
        // is what gets matched with the selected tab.
        OPTION_ITEM& item = items[static_cast<std::size_t>(count++)];
        item.font = -1;
        format_message(item.label, labels[tab - 1], "");
        item.key = tab;
        // A tab that is visible but not live gets action 0, which handle_staff_screen_event never
        // passes to run_action, so clicking it does not switch tabs.
        item.action = state == PROFILE_TAB_STATE::live ? profile_action::tab : 0;
        item.text_colour = state == PROFILE_TAB_STATE::live ? 0 : ink16(colour_grey);
    }
    add_option_tabs(items.data(), count, sm().get_var(profile_var::tab), &top, &bottom, 1);
}

// Writes one line with birth date, age, nationality and caps. It is skipped on the history tab,
// which uses the room for its panel.
void draw_subtitle(const STAFF& person, const PROFILE_PERSON_KIND& kind, int top)
{
    const DATABASE_TABLES& t = database_tables();
    char date[40] = "", born[120] = "", text[400] = "";
    static_cast<DATE>(person.date_of_birth).format_short_numeric(date, sizeof date, 3);
    format_message(born, "Born {}<%s - date> (Age <%d - age>)", GRAMMAR_UNKNOWN, date, static_cast<int>(person.age));
    const NATION* nation = t.nations.get(person.nation);
    const NATION* second = t.nations.get(person.second_nation);
    char first_word[60] = "", second_word[60] = "", nationality[130] = "";
    if (nation) {
        get_nationality_adjective(nation, first_word, sizeof first_word, 12);
        // The adjective is made upper case at its first letter because it begins a sentence here.
        // The cast to unsigned char matters: toupper is undefined for negative values, which
        // accented letters can have in a plain char.
        first_word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(first_word[0])));
    }
    // A second nationality is shown only while he is uncapped; one international cap is enough to
    // leave just the first. It must also differ from the first and not be one of the excepted
    // nations.
    const bool two = second && second != nation && person.international_caps == 0 && !second_nation_is_exception(*second);
    if (two) {
        get_nationality_adjective(second, second_word, sizeof second_word, 12);
        second_word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(second_word[0])));
        std::snprintf(nationality, sizeof nationality, "%s/%s", first_word, second_word);
    } else {
        std::snprintf(nationality, sizeof nationality, "%s", first_word);
    }
    const std::string caps = caps_text(person.international_caps, person.international_goals,
                                       !kind.generated && nation != nullptr, false, false);
    // An empty caps text gets its own format, which avoids a stray space before the full stop.
    if (caps.empty()) std::snprintf(text, sizeof text, "%s. %s.", born, nationality);
    else std::snprintf(text, sizeof text, "%s. %s %s.", born, nationality, caps.c_str());
    const CLUB* first_team = nation ? get_national_team(nation) : nullptr;
    const CLUB* second_team = two ? get_national_team(second) : nullptr;
    // Each nationality word links to that nation's team. A null word with id -1 stands in when
    // there is no such team or no second nationality, so the list keeps its two entries.
    add_text_area(110, static_cast<std::int16_t>(top), 780, static_cast<std::int16_t>(top + 30), 0, 0, 1, 3,
                  ink16(colour_white), text,
                  {{first_team ? first_word : nullptr, link_club, first_team ? first_team->id : -1},
                   {second_team ? second_word : nullptr, link_club, second_team ? second_team->id : -1}});
}

// Offers the choice of view on the first tab. It appears only when there is something to choose: a
// person with both a playing and a non-playing side, or one with an opposition report. Managing
// directors and human managers never get it.
void draw_view_selector(const STAFF& person, const PROFILE_PERSON_KIND& kind, int top)
{
    if (kind.club_job == job_managing_director || kind.human_slot) return;
    const bool report = service<SCOUTING_SERVICES>().get_opposition_report(person) != nullptr;
    if (!(kind.has_player && kind.has_staff) && !report) return;
    // The button has action 0 because it only serves as the anchor for the popup menu; the items
    // carry the real action.
    const std::int16_t button = sm().add_button(115, top + 5, 130, top + 25, box_opaque_raised, ink16(colour_navy),
                                                text_centred, 1, ink16(colour_white), "", 0, 0);
    const std::int16_t menu = sm().add_popup_menu(button);
    const std::int32_t view = sm().get_var(profile_var::view);
    char text[100];
    auto item = [&](const char* label, std::int32_t parameter) {
        format_message(text, label, "");
        // The sign of the action tells the menu which view is in use: the item whose parameter
        // equals the current view is passed the negated code, the others the plain one.
        sm().add_checked_menu_item(menu, text, view == parameter ? -profile_action::view : profile_action::view, parameter);
    };
    if (kind.has_staff) item(" Non-Playing", 1);
    if (kind.has_player) item(" Playing<%s - COMMENT - playing profile>", 0);
    if (report) {
        add_menu_separator(menu);
        item(" Scout Report", 2);
    }
}

// The position or job line at the foot of the content.
void draw_job_line(const STAFF& person, const PROFILE_PERSON_KIND& kind, std::int32_t& bottom)
{
    const DATABASE_TABLES& t = database_tables();
    char text[200] = "";
    const PLAYER* player = t.players.get(person.player);
    // The view variable counts only on the first tab. On the other tabs a player gets his position
    // here even if the non-playing view was chosen earlier.
    const bool non_playing_view = sm().get_var(profile_var::tab) == 1 && sm().get_var(profile_var::view) == 1;
    if (player && !non_playing_view) {
        get_player_position_text(player, text, sizeof text, 2);
    } else if (kind.has_club) {
        // get_job_name can return null, in which case the text stays empty and a blank line is
        // drawn. The line keeps its height either way.
        if (const char* job = get_job_name(person.club_job, 0, 1, nullptr)) std::snprintf(text, sizeof text, "%s", job);
    } else if (t.clubs.get(person.national_side)) {
        if (const char* job = get_job_name(person.national_job, 0, 1, nullptr)) std::snprintf(text, sizeof text, "%s", job);
    } else {
        format_message(text, "Unemployed");
    }
    sm().add_text(110, bottom - 30, 780, bottom, 0, 0, text_centred, 3, ink16(colour_white), text);
    // Takes the line's 30 pixels and a gap of 5 off the space, so that the statistics strip ends
    // above it. A bottom of 545 becomes 510.
    bottom -= 35;
}

// The nine statistics columns of a page for an outfield player or a goalkeeper.
std::array<int, 9> stats_columns(bool first_page, bool goalkeeper)
{
    // Together the two pages cover columns 1 to 17, and column 17 closes both. Columns 2 and 3
    // swap pages by role: a goalkeeper sees 3 on the first page and 2 on the second, an outfield
    // player the reverse.
    if (first_page) return {1, goalkeeper ? 3 : 2, 5, 12, 13, 14, 15, 16, 17};
    return {goalkeeper ? 2 : 3, 4, 10, 11, 8, 9, 6, 7, 17};
}

// Draws a grid of seven rows, one for headings and six for the scopes, at the foot of the content.
// Anyone without a player record, and generated people, get no strip, and bottom is then left
// alone so the panel above gains the room.
void draw_stats_strip(const STAFF& person, const PROFILE_PERSON_KIND& kind, std::int32_t& bottom)
{
    const DATABASE_TABLES& t = database_tables();
    const PLAYER* player = t.players.get(person.player);
    if (!player || kind.generated) return;
    const int line = text_height(2);
    const int height = 7 * line;
    // Relative widths: a wide label column, two narrow ones for the page arrows and nine equal
    // ones for the figures. The count has to match the 12 columns set on the area, and the cell
    // code below counts on the figures starting at column 3.
    static const std::uint8_t weights[12] = {6, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    AREA_REQUEST strip;
    strip.x1 = 110, strip.x2 = 780;
    strip.y1 = static_cast<std::int16_t>(bottom - height), strip.y2 = static_cast<std::int16_t>(bottom);
    strip.columns = 12, strip.column_weights = weights, strip.rows = 7;
    strip.flags = box_line;
    const std::int16_t area = sm().add_area(strip);
    // The variable holds 1 for the first page and 0 for the second, not a page index.
    // open_staff_screen sets it to 1.
    const bool first_page = sm().get_var(profile_var::stats_page) != 0;
    // Only a goalkeeper rating of exactly 20 picks the goalkeeper's columns; 19 still counts as an
    // outfield player.
    const std::array<int, 9> columns = stats_columns(first_page, player->goalkeeper_rating == 20);
    // When a block of the history is selected, the strip shows that season's stored records
    // instead of the live statistics, and its heading cell names the season and the club.
    const PLAYER_HISTORY_RECORD* selected = selected_history_block();
    char text[100];
    if (selected) {
        char season[60] = "";
        format_season_text(selected->year, season, sizeof season);
        const CLUB* club = t.clubs.get(selected->club);
        if (club) {
            std::snprintf(text, sizeof text, "  %s %s", season, club->short_name);
            // The heading is a link only when the club is still found in the table; otherwise the
            // season stands alone as plain text.
            sm().add_cell_button(area, 0, 0, 0, 0, text_format::left, 2, ink16(colour_yellow), text, link_club, club->id);
        } else {
            std::snprintf(text, sizeof text, "  %s", season);
            sm().add_cell_text(area, 0, 0, 0, 0, text_format::left, 2, ink16(colour_yellow), text);
        }
    }
    sm().add_cell_button(area, 1, 0, box_opaque_raised, ink16(colour_navy), text_centred, 2, ink16(colour_white), "<<",
                         profile_action::stats_first, 0);
    sm().add_cell_button(area, 2, 0, box_opaque_raised, ink16(colour_navy), text_centred, 2, ink16(colour_white), ">>",
                         profile_action::stats_second, 0);
    for (int k = 0; k < 9; ++k) {
        PLAYER_STATS::get_column_name(columns[static_cast<std::size_t>(k)], text, sizeof text);
        sm().add_cell_text(area, 3 + k, 0, 0, 0, text_centred, 2, ink16(colour_yellow), text);
    }
    const PLAYER_STATS& stats = get_player_stats();
    for (int scope = 1; scope <= 6; ++scope) {
        PLAYER_STATS::get_scope_name(scope, text, sizeof text);
        const std::string label = std::string("  ") + text;
        sm().add_cell_text(area, 0, scope, 0, 0, text_format::left, 2, ink16(colour_white), label.c_str());
        // A selected season need not have a record for every scope. Those rows keep their label
        // but have blank cells, because the text is emptied before each cell.
        const PLAYER_HISTORY_RECORD* record = selected ? history_block_scope(scope) : nullptr;
        for (int k = 0; k < 9; ++k) {
            const int column = columns[static_cast<std::size_t>(k)];
            text[0] = 0;
            if (selected) {
                if (record) PLAYER_STATS::format_season_stat(record->stats, column, text, sizeof text, true, false, true);
            } else {
                stats.format_stat(player, scope, column, text, sizeof text, true, false, true);
            }
            const bool rating = column == 17;
            // Odd scopes are white and even ones light grey to keep the rows apart. Column 17 is
            // set off in a raised navy box in each row.
            sm().add_cell_text(area, 3 + k, scope, rating ? box_opaque_raised : 0, rating ? ink16(colour_navy) : 0,
                               text_centred, 2, ink16(scope % 2 ? colour_white : colour_light_grey), text);
        }
    }
    // Seven text lines and a gap of 5 come off the space. With a line height of 14, a bottom of
    // 510 becomes 407.
    bottom -= height + 5;
}

// Turns the item list from build_profile_action_menu into a popup under the title's button. The
// list steers the layout: an empty text is a separator, and a sub_menu entry opens the nested menu
// for the compare items. If the list is empty there is no button at all.
void draw_action_menu(const STAFF& person, const PROFILE_PERSON_KIND& kind)
{
    const std::vector<PROFILE_MENU_ITEM> items = build_profile_action_menu(gather_menu_facts(person, kind));
    if (items.empty()) return;
    char text[300];
    format_message(text, "Action");
    const std::int16_t fill = static_cast<std::int16_t>(sm().get_var(profile_var::title_fill));
    const std::int16_t ink_colour = static_cast<std::int16_t>(sm().get_var(profile_var::title_text));
    const std::int16_t button = sm().add_button(660, 4, 785, 24, 48, fill, text_centred, 1, ink_colour, text, 0, 0);
    const std::int16_t menu = sm().add_popup_menu(button);
    std::int16_t compare_menu = -1;
    const SCOUTING_SERVICES& scouting = service<SCOUTING_SERVICES>();
    for (const PROFILE_MENU_ITEM& item : items) {
        if (item.text.empty()) {
            add_menu_separator(menu);
            continue;
        }
        if (item.sub_menu) {
            format_message(text, item.text.c_str());
            const std::int16_t owner = add_link_text(menu, text, 0, 0);
            compare_menu = sm().add_popup_menu(owner);
            continue;
        }
        // Compare items go into the nested menu only once it exists, so the sub-menu entry has to
        // come before them in the list. Otherwise they land in the main menu.
        const std::int16_t target = item.code >= action_compare_first && item.code <= action_compare && compare_menu >= 0
                                        ? compare_menu
                                        : menu;
        // Stays empty unless a player has already been picked for that compare slot, in which case
        // his name is offered to the item's text.
        char name[200] = "";
        if (item.code == action_compare_first || item.code == action_compare_second)
            if (const STAFF* chosen = scouting.get_compare_player(item.code == action_compare_first ? 1 : 2))
                get_staff_name(chosen, name, sizeof name, 1);
        if (item.code == action_national_add || item.code == action_national_remove) {
            // The national squad items name the viewer's national side.
            const STAFF* viewer = sm().player().manager;
            const CLUB* side = viewer ? database_tables().clubs.get(viewer->national_side) : nullptr;
            // Without a national side there is no name to put in the text, so the item is left out
            // rather than greyed.
            if (!side) continue;
            format_message(text, item.text.c_str(), side->short_name_attribute, 100, side->short_name);
        } else {
            format_message(text, item.text.c_str(), name);
        }
        // Items that cannot be used now stay visible in grey with action 0, so clicking one never
        // reaches run_action.
        const bool live = action_available(item.code, person);
        const std::int16_t object = add_link_text(target, text, live ? item.code : 0, item.parameter);
        if (!live) sm().set_object_text_colour(object, colour_grey);
    }
}

// Null until fill_offers has stored a list, and again after leave_staff_screen has cleared it. The
// screen owns the list, so the pointer must not be deleted or kept beyond the screen.
OFFER_LIST* offers() { return static_cast<OFFER_LIST*>(sm().get_var_pointer(profile_var::offers)); }

// Called on each draw but loads only once: a stored list, even an empty one, ends it at once. The
// list is stored before the person is looked up, so later code finds a list even if nobody is
// shown.
void fill_offers()
{
    if (offers()) return;
    OFFER_LIST* list = sm().set_var_owned(profile_var::offers, std::make_unique<OFFER_LIST>());
    const STAFF* person = shown_person();
    if (!person) return;
    std::int32_t slots[64];
    const int n = service<TRANSFER_CONTRACT_CALLS>().get_player_offers(person->id, slots, 64, 0);
    // The count is held between 0 and 64 before it is used as a range. A negative result gives an
    // empty list, and a result of 70 would copy 64 entries, which keeps the copy inside the array.
    list->assign(slots, slots + (n < 0 ? 0 : n > 64 ? 64 : n));
}

// The history view corrected for who the person is.
void correct_history_view(STAFF& person, const PROFILE_PERSON_KIND& kind)
{
    // The low five bits each stand for one view: 2, 4 and 8 need a player record, 16 needs a
    // manager's career and 1 suits anyone. A view of 18 for a non-player with a manager's career
    // becomes 16; without that career it becomes 0 and then falls back to 1.
    std::int32_t view = sm().get_var(profile_var::history_view);
    if (!kind.has_player) {
        view &= ~(2 | 4 | 8);
        // This changes the person's own record, not just the screen, which is why the function
        // takes him as non-const. It runs before draw_title, which reads the same two bits for its
        // Reserves wording.
        if ((person.flag_bits & 3) == 2) set_staff_flag_bits(&person, 1);
    }
    if (!has_manager_career(person)) view &= ~16;
    if ((view & 31) == 0) view |= 1;
    sm().set_var(profile_var::history_view, view);
    // The table is built only when the history tab is open on view 2 and none is stored yet, then
    // reused by later redraws. The row count is set in the same step so that the two agree.
    if (sm().get_var(profile_var::tab) == 5 && (view & 2) && !sm().get_var_pointer(profile_var::history_table) &&
        kind.has_player) {
        auto* table = sm().set_var_owned(profile_var::history_table, std::make_unique<std::vector<PLAYER_HISTORY_RECORD>>(
                                                                          get_player_stats().get_history_table(&person)));
        sm().set_var(profile_var::history_rows, static_cast<std::int32_t>(table->size()));
    }
}

// A message under the person's name; the profile reads the return state when it runs again.
std::int32_t open_squad_message(const STAFF& person, const char* heading, const char* body, std::int32_t return_state)
{
    char name[200] = "", title[200] = "";
    get_staff_name(&person, name, sizeof name, 1);
    format_message(title, heading);
    show_message(name, title, body, 0, return_state);
    return event_result::new_screen;
}

// Carries out one action code. The result steers the caller: rebuild redraws this screen,
// new_screen says another one was opened, and 0 means nothing was done here, so the event goes on
// to the tab's handler and then to the page frame.
std::int32_t run_action(STAFF& person, std::int32_t action, std::int32_t parameter)
{
    const CONTRACT_SCREEN_OPENERS& contracts = service<CONTRACT_SCREEN_OPENERS>();
    const TRANSFER_ACTION_SCREENS& transfers = service<TRANSFER_ACTION_SCREENS>();
    const PERSON_ACTION_SCREENS& others = service<PERSON_ACTION_SCREENS>();
    const SCOUTING_SERVICES& scouting = service<SCOUTING_SERVICES>();
    STAFF* viewer = sm().player().manager;
    switch (action) {
    case profile_action::stats_first:
    case profile_action::stats_second:
        sm().set_var(profile_var::stats_page, action == profile_action::stats_first ? 1 : 0);
        return event_result::rebuild;
    case profile_action::person:
        // Keep is 1, so the tab, context, history view and report page carry over to the next
        // person. The context passed here is therefore replaced by the kept one.
        open_staff_screen(database_tables().staff.get(parameter), sm().get_var(profile_var::tab), 1, 1, 0);
        return event_result::new_screen;
    case profile_action::written_history: {
        const SHELL_SCREEN_OPENERS& openers = service<SHELL_SCREEN_OPENERS>();
        // The opener is optional and may also decline. In both cases the result is 0 and the
        // profile stays as it is.
        return openers.person_written_history && openers.person_written_history(person.id) ? event_result::new_screen : 0;
    }
    case profile_action::vote_for_award:
        if (viewer) service<AWARD_DAY_CALLS>().cast_vote(*viewer, person);
        return event_result::rebuild;
    case 31:
        contracts.open_terminate_contract_dialog(person.id);
        return event_result::new_screen;
    case 6: {
        // An accepted offer elsewhere blocks a new one, so a message takes the place of the role
        // screen.
        if (service<TRANSFER_CONTRACT_CALLS>().has_accepted_contract_offer(person)) {
            char text[400], name[200];
            get_staff_name(&person, name, sizeof name, 1);
            const CLUB* club = database_tables().clubs.get(person.club);
            format_message(text,
                           "<%s - Staff Name(e.g.Ewart Harlaw)> has already accepted a contract offer from {}<%s - Club "
                           "Name(e.g.Barcelona)>{}.",
                           club ? club->short_name_attribute : 0, 100, name, club ? club->short_name : "");
            return open_squad_message(person, "Cannot offer contract", text, 60);
        }
        contracts.open_set_role_at_club_screen(person.id, -1, 0, 0);
        return event_result::new_screen;
    }
    case 12:
        contracts.open_set_role_at_club_screen(person.id, parameter, 1, 0);
        return event_result::new_screen;
    case 36:
        others.open_discipline_player_dialog(person);
        return event_result::new_screen;
    case 44:
        others.open_staff_note_screen(person);
        return event_result::new_screen;
    case 27:
    case 28:
        // Codes 27 and 28 share one dialog; the last argument is 1 for adding to the squad and 0
        // for removing.
        others.open_national_squad_dialog(person, parameter, action == 27 ? 1 : 0);
        return event_result::new_screen;
    case 45:
    case 46:
        open_treatment_dialog(&person, action == 46 ? 1 : 0);
        return event_result::new_screen;
    case 42:
    case 43: {
        const STAFF* candidates[6] = {};
        const int n = action == 43 ? get_report_physios(person, candidates) : get_report_coaches(person, candidates);
        // With nobody to write the report no request is opened. Otherwise the first candidate
        // found is put forward.
        if (n <= 0) return 0;
        if (action == 43) open_physio_report_request(&person, candidates[0]);
        else open_coach_report_request(&person, candidates[0]);
        return event_result::new_screen;
    }
    case 10:
    case 11:
    case action_compare_first:
    case action_compare_second:
        // The transfer market's confirmation dialogs, where they exist; else straight away.
        if (transfers.available(action)) {
            transfers.open(action, person, parameter);
            return event_result::new_screen;
        }
        if (action == 10) scouting.remove_from_short_list(person, viewer);
        else if (action == 11) scouting.add_to_short_list(person, viewer);
        else scouting.set_compare_player(&person, viewer, action == action_compare_first ? 1 : 2);
        return event_result::rebuild;
    case action_compare: {
        const STAFF* a = scouting.get_compare_player(1);
        const STAFF* b = scouting.get_compare_player(2);
        const SHELL_SCREEN_OPENERS& openers = service<SHELL_SCREEN_OPENERS>();
        // A comparison needs two different people in the slots, a viewing manager and a registered
        // opener. If one is missing, or both slots hold the same man, the refusal dialog opens, so
        // the result is a new screen either way.
        if (a && b && a != b && openers.compare_players && viewer) openers.compare_players(viewer);
        else open_cannot_compare_dialog();
        return event_result::new_screen;
    }
    case action_nickname_edit:
    case action_nickname_set:
        open_nickname_dialog(person);
        return event_result::new_screen;
    case action_team_assignment: {
        // Between the viewer's club's first team and reserves (or its affiliated side); a full squad says so.
        const CLUB* own = viewer ? database_tables().clubs.get(viewer->club) : nullptr;
        if (!own) return 0;
        // Receives the id of the squad that had no room. If the switch fails without naming one,
        // the lookup of -1 is expected to find no club and the viewer's own club is named in the
        // message.
        std::int32_t full = -1;
        if (others.switch_team_assignment(person, *own, &full)) return event_result::rebuild;
        const CLUB* side = database_tables().clubs.get(full);
        if (!side) side = own;
        char body[300];
        format_message(body, "There is no space in the {}<%s - Club Name(e.g.Barcelona)>{} squad for this player.",
                       side->short_name_attribute, 100, side->short_name);
        return open_squad_message(person, "Cannot move player to squad", body, 39);
    }
    case action_scout_player: {
        // The scouts assess him now, or when they become available; either way he joins the short list.
        const int availability = scouting.can_scout_player(person, nullptr);
        std::int32_t result = event_result::new_screen;
        char body[300];
        // Results 0 and 1 both open the assessment dialog, told apart by its flag: 0 passes 1 and
        // 1 passes 0. Result 3 means he is already being scouted, 4 that the club lacks the
        // resources, and the rest get the message about no free scouts.
        if (availability == 0 || availability == 1) {
            open_scout_assessment_dialog(person, availability == 0 ? 1 : 0);
        } else if (availability == 3) {
            result = open_squad_message(person, "Already scouted", format_message(body, "You are already scouting this player."), 66);
        } else {
            format_message(body, availability == 4 ? "Your club does not have the resources available at present to have this player assessed."
                                                   : "There are currently no scouts available to assess this player.");
            result = open_squad_message(person, "Cannot have player scouted", body, 66);
        }
        scouting.add_to_short_list(person, nullptr);
        return result;
    }
    // These codes need no decision here and go to the transfer screens unchanged, together with
    // their parameter. A new code of that kind must be listed, or it ends in the default and does
    // nothing.
    case 5:
    case 7:
    case 8:
    case 25:
    case 26:
    case 9:
    case 13:
    case 14:
    case 15:
    case 16:
    case 19:
    case 22:
    case 23:
    case 24:
        transfers.open(action, person, parameter);
        return event_result::new_screen;
    case profile_action::tab:
        // Picking the tab already shown is not handled here, which spares a redraw.
        if (parameter == sm().get_var(profile_var::tab)) return 0;
        sm().set_var(profile_var::tab, parameter);
        return event_result::rebuild;
    default: return 0;
    }
}

}  // namespace

// Opens the profile for a person. With keep set, the state of the profile being left carries over,
// so paging through a squad stays on the same tab and view. A missing person or a refused opening
// leaves the current screen in place.
void open_staff_screen(const STAFF* person, int tab, int context, int keep, int mode)
{
    if (!person) {
        REPORT_ERROR();
        return;
    }
    const PROFILE_PERSON_KIND kind = profile_person_kind(*person);
    if (profile_opening_refused(kind)) return;
    std::int32_t kept[4] = {};
    std::int32_t kept_view = 0;
    // These values belong to the screen being left, so they must be read before open_screen makes
    // the new one current.
    if (keep) {
        kept[0] = sm().get_var(profile_var::tab);
        kept[1] = sm().get_var(profile_var::context);
        kept[2] = sm().get_var(profile_var::history_view);
        kept[3] = sm().get_var(profile_var::profile_page);
        kept_view = sm().get_var(profile_var::view);
    }
    tab = profile_opening_tab(kind, tab);
    // If the screen does not open, nothing may be written: the variables set below would land in
    // whichever screen is still current.
    if (!sm().open_screen(draw_staff_screen, handle_staff_screen_event, 0, leave_staff_screen)) return;
    std::int32_t view = 0, history = 1;
    profile_opening_views(kind, mode, view, history);
    // The id is stored rather than the pointer, and the draw and event functions look the person
    // up again each time and cope with finding nobody.
    sm().set_var(profile_var::person, person->id);
    sm().set_var(profile_var::tab, tab);
    sm().set_var(profile_var::context, context);
    // Clearing the slot makes the first draw load this person's offers, since fill_offers stops
    // when it finds a list.
    sm().set_var(profile_var::offers, 0);
    sm().set_var(profile_var::view, view);
    sm().set_var(profile_var::history_view, history);
    // Clears a whole run of variables by number, so history_table to history_filter must stay
    // consecutive and in that order. The page variables set afterwards need to start at 1, not 0.
    for (int v = profile_var::history_table; v <= profile_var::history_filter; ++v) sm().set_var(v, 0);
    sm().set_var(profile_var::history_page, 1);
    sm().set_var(profile_var::history_pages, 1);
    sm().set_var(profile_var::title_fill, colour_navy);
    sm().set_var(profile_var::title_text, colour_white);
    sm().set_var(profile_var::profile_page, 0);
    sm().set_var(profile_var::stats_page, 1);
    sm().set_var(profile_var::history_switch, 1);
    if (keep) {
        // For a human manager the kept tab is ignored and the history tab is used.
        sm().set_var(profile_var::tab, kind.human_slot ? 5 : kept[0]);
        sm().set_var(profile_var::context, kept[1]);
        sm().set_var(profile_var::history_view, kept[2]);
        sm().set_var(profile_var::profile_page, kept[3]);
        // Only the scout report view survives the move to another person. The playing and
        // non-playing views depend on who he is, so those come from profile_opening_views.
        if (kept_view == 2) sm().set_var(profile_var::view, 2);
    }
    // A tab the person does not have falls back to the first he has.
    const int shown = sm().get_var(profile_var::tab);
    // The range is tested first so that profile_tab_state is asked only about tabs 1 to 5. If tab
    // 4 was kept but the new person has only 1, 3 and 5 live, the loop settles on 1. Should none
    // be live, the variable stays as it was.
    if (shown < 1 || shown > 5 || profile_tab_state(kind, shown) != PROFILE_TAB_STATE::live)
        for (int k = 1; k <= 5; ++k)
            if (profile_tab_state(kind, k) == PROFILE_TAB_STATE::live) {
                sm().set_var(profile_var::tab, k);
                break;
            }
}

int open_profile_by_id(std::int32_t person, int tab, int context, int mode)
{
    const STAFF* record = database_tables().staff.get(person);
    if (!record) return 0;
    // open_staff_screen returns nothing, so success is judged by whether the current screen has
    // changed. An opening that is refused or fails leaves it the same and gives 0.
    const SCREEN* before = sm().player().current;
    open_staff_screen(record, tab, context, 0, mode);
    return sm().player().current != before ? 1 : 0;
}

// Lays out the page from the outside in. The top and bottom edges start at fixed values, each part
// takes its share, and the panel of the chosen tab gets what remains. A part added later must
// adjust the edges before the panel is drawn.
void draw_staff_screen()
{
    STAFF* person = shown_person();
    if (!person) {
        REPORT_ERROR();
        return;
    }
    const PROFILE_PERSON_KIND kind = profile_person_kind(*person);
    fill_offers();
    // Has to come before the title and the panels, since it can change both the person's flag bits
    // and the history view they depend on.
    correct_history_view(*person, kind);
    service<BACKGROUND_SERVICES>().set_staff_background(person, 0, 0);
    clear_stale_physio_flag(*person);
    if (!draw_title(*person, sm().get_var(profile_var::context))) return;
    draw_action_menu(*person, kind);
    // A nominee the manager picked on an award's nominations screen: his vote.
    if (const STAFF* viewer = sm().player().manager; viewer && service<AWARD_DAY_CALLS>().vote_offered(*viewer, *person)) {
        char vote[120];
        format_message(vote, "Vote For Award");
        sm().add_button(530, 4, 655, 24, 48, static_cast<std::int16_t>(sm().get_var(profile_var::title_fill)), text_centred, 1,
                        static_cast<std::int16_t>(sm().get_var(profile_var::title_text)), vote, profile_action::vote_for_award, 0);
    }
    service<PAGE_FRAME_CALLS>().add_menubar();
    std::int32_t top = 80, bottom = 545;
    draw_tabs(kind, top, bottom);
    const int tab = sm().get_var(profile_var::tab);
    // The history tab has no subtitle, so its panel starts 35 pixels higher than those of the
    // other tabs.
    if (tab != 5) {
        draw_subtitle(*person, kind, top);
        if (tab == 1) draw_view_selector(*person, kind, top + 30);
        top += 35;
    }
    // The job line comes first because it sits lowest; the strip is then placed against the bottom
    // edge it leaves. Swapping the two calls would swap their places on the page.
    draw_job_line(*person, kind, bottom);
    draw_stats_strip(*person, kind, bottom);
    switch (tab) {
    case 1: draw_profile_panel(top, bottom); break;
    case 2: draw_injuries_panel(top, bottom); break;
    case 3: draw_contract_panel(top, bottom); break;
    case 4: draw_transfer_panel(top, bottom); break;
    case 5: draw_history_panel(top, bottom); break;
    default: REPORT_ERROR(); break;
    }
    add_squad_dropdown(*person, sm().get_var(profile_var::context), ink16(colour_navy), ink16(colour_white),
                       profile_action::person, profile_action::written_history);
    add_back_next_buttons(!sm().at_first_screen(0), !sm().at_last_screen());
}

// Offers an event to three handlers in turn: the shared actions, the tab on show, then the page
// frame. The first result other than 0 ends the search, so an action code handled in run_action
// never reaches a tab's handler.
std::int32_t handle_staff_screen_event(std::int16_t object)
{
    STAFF* person = shown_person();
    if (!person) return service<PAGE_FRAME_CALLS>().frame_event(object);
    const std::int32_t action = sm().get_object_action(object);
    const std::int32_t parameter = sm().get_object_param(object);
    if (action != 0)
        if (const std::int32_t result = run_action(*person, action, parameter)) return result;
    std::int32_t result = 0;
    switch (sm().get_var(profile_var::tab)) {
    case 1: result = handle_profile_tab_event(object); break;
    case 4:
        // Notes the first visible row of the transfer list on an event from a real object, so the
        // position is held in a screen variable and not only in the area, which a rebuild
        // replaces.
        if (object >= 0 && person->id < database_tables().staff.count && database_tables().players.get(person->player))
            sm().set_var(profile_var::transfer_scroll,
                         sm().get_area_top_row(static_cast<std::int16_t>(sm().get_var(profile_var::transfer_area))));
        break;
    case 5: result = handle_history_tab_event(object); break;
    case 2:
    case 3: break;
    default: REPORT_ERROR(); break;
    }
    if (result) return result;
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}

// Handles the view menu and the paging of the scout report. It returns 0 when nothing would
// change, such as choosing the view already shown, so that the frame still gets the event.
std::int32_t handle_profile_tab_event(std::int16_t object)
{
    const std::int32_t action = sm().get_object_action(object);
    const std::int32_t parameter = sm().get_object_param(object);
    if (action == profile_action::view && parameter != sm().get_var(profile_var::view)) {
        sm().set_var(profile_var::view, parameter);
        return event_result::rebuild;
    }
    const std::int32_t page = sm().get_var(profile_var::profile_page);
    if (action == profile_action::scout_page_back && page > 0) {
        sm().set_var(profile_var::profile_page, page - 1);
        return event_result::rebuild;
    }
    // Pages are numbered 0 to 3. From page 2 the step leads to 3; on page 3 the test 4 < 4 fails
    // and the page stays.
    if (action == profile_action::scout_page_forward && page + 1 < 4) {
        sm().set_var(profile_var::profile_page, page + 1);
        return event_result::rebuild;
    }
    return 0;
}

std::int32_t handle_history_tab_event(std::int16_t object)
{
    const STAFF* person = shown_person();
    // The scroll position is saved before the action is looked at, so that the cases below can ask
    // for a rebuild without losing it.
    if (person && person->id < database_tables().staff.count && object >= 0)
        sm().set_var(profile_var::history_scroll,
                     sm().get_area_top_row(static_cast<std::int16_t>(sm().get_var(profile_var::history_area))));
    const std::int32_t action = sm().get_object_action(object);
    const std::int32_t parameter = sm().get_object_param(object);
    const std::int32_t view = sm().get_var(profile_var::history_view);
    switch (action) {
    case profile_action::history_view:
        if (view & parameter) return 0;
        // Exactly one view is on after a choice: the low five bits are replaced and higher bits
        // are kept. With a view of 33 and a parameter of 4 the result is 36. A parameter that is
        // not one of the five single bits leaves the view unchanged.
        if (parameter == 1 || parameter == 2 || parameter == 4 || parameter == 8 || parameter == 16)
            sm().set_var(profile_var::history_view, (view & ~31) | parameter);
        return event_result::rebuild;
    case profile_action::history_filter:
        if (parameter != sm().get_var(profile_var::history_filter)) sm().set_var(profile_var::history_filter, parameter);
        // Back to the first page, since the page number belonged to the earlier filter and could
        // lie past the end of the new list.
        sm().set_var(profile_var::history_page, 1);
        return event_result::rebuild;
    case profile_action::history_first:
    case profile_action::history_second:
        sm().set_var(profile_var::history_switch, action == profile_action::history_first ? 1 : 0);
        return event_result::rebuild;
    case profile_action::page_back: {
        const std::int32_t page = sm().get_var(profile_var::history_page) - 1;
        // Going back stops at page 1, the lowest number in use.
        sm().set_var(profile_var::history_page, page < 1 ? 1 : page);
        return event_result::rebuild;
    }
    case profile_action::page_forward: {
        const std::int32_t page = sm().get_var(profile_var::history_page) + 1;
        const std::int32_t last = sm().get_var(profile_var::history_pages);
        // The limit comes from history_pages, so on page 3 of 3 the page stays 3.
        sm().set_var(profile_var::history_page, page > last ? last : page);
        return event_result::rebuild;
    }
    case profile_action::history_block:
        sm().set_var(profile_var::history_selected, parameter);
        return event_result::rebuild;
    default: return 0;
    }
}

// Passed to open_screen as the leave handler. If the same screen is drawn again later, fill_offers
// and correct_history_view find the slots empty and load fresh data.
void leave_staff_screen()
{
    // The screen owns both; setting the variables frees them now rather than when the screen is dropped.
    sm().set_var(profile_var::offers, 0);
    sm().set_var(profile_var::history_table, 0);
}

// Fixes the third argument of compare_localised_text at 1, so callers that compare names all use
// the same setting.
int compare_names_localised(const char* a, const char* b) { return compare_localised_text(a, b, 1); }
