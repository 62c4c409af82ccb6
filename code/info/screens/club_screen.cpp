/*
 * Opens, draws and runs the club page, whose state lives in numbered variables of the screen
 * manager. Both openers look up the squad view settings, open the screen, and only then fill in
 * its variables, because the writes must land on the new screen. Drawing reads those variables,
 * corrects values that do not suit the side, and builds the title, tabs, one view, the squad
 * selector and the print menu. Events read the action and parameter that drawing attached to each
 * control, then change a variable and ask for a rebuild, or open another screen. Leaving frees the
 * data the screen held.
 */
#include "code/info/screens/club_screen.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/date.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/info/player_table.h"
#include "code/info/screens/printouts.h"
#include "code/info/screens/club_history.h"
#include "code/info/screens/club_info.h"
#include "code/info/screens/club_transfers.h"
#include "code/info/screens/friendly_screens.h"
#include "code/info/screens/print_menu.h"
#include "code/services/backgrounds.h"
#include "code/services/comp_screens.h"
#include "code/services/fixtures.h"
#include "code/services/training_screens.h"
#include "code/services/human_managers.h"
#include "code/services/match_screens.h"
#include "code/services/page_frame.h"
#include "code/services/screen_shell.h"
#include "code/services/service_slot.h"
#include "code/services/shell_screens.h"

namespace {

// Colours are unsigned 16-bit values, while the button and tab calls here are given signed ones.
// The cast changes only the type, so a colour with its top bit set turns negative yet keeps its
// bits.
std::int16_t club_screen_ink(std::uint16_t colour) { return static_cast<std::int16_t>(colour); }

// The return state of the printout's file selector.
constexpr std::int32_t printout_file_chosen = 56;

// Link types the page carries to the shell's link dispatcher.
constexpr std::int32_t link_competition = 2000, link_competition_round = 2021;

// Drawing stores these codes in controls and club_screen_event compares against them, so the
// values must stay distinct. Zero is deliberately absent: a dimmed tab or menu entry carries
// action 0 and so matches none of the cases.
constexpr std::int32_t action_club = 1, action_tab = 2, action_tactics = 3, action_training = 4,
                       action_last_match = 5, action_history = 6, action_print = 34, action_open_tactics = 40,
                       action_switch_squad = 31, action_written_history = 33, action_open_training = 41;

// What a screen opened from another club screen takes over from it.
constexpr int kept_variables[] = {club_var::view, club_var::squad_view, club_var::sort, club_var::scope,
                                  club_var::fixtures_row, club_var::fixtures_area, club_var::transfers_selection,
                                  club_var::filter, club_var::stats_column, club_var::attribute_column,
                                  club_var::info_page};

CLUB* club_of_id(std::int32_t id) { return database_tables().clubs.get(id); }

// A heap copy of the side's next match, or null.
std::unique_ptr<MATCH_FIXTURE> copy_next_match(const CLUB& club)
{
    // A national side is searched 24 weeks ahead and other sides 8. A club whose next match is
    // nine weeks away therefore gets null, while a national side with the same gap still gets its
    // match.
    const DATE today = game_state().today;
    const DATE until = today.add_weeks(is_national_team(&club) ? 24 : 8);
    const MATCH_FIXTURE* next = service<FIXTURE_LIST_SERVICES>().get_next_fixture(club, today, until);
    return next ? std::make_unique<MATCH_FIXTURE>(*next) : nullptr;
}

// The setter is passed in so that one list of starting values serves both openers: set_current
// writes to the current screen, set_for_manager to a given manager's. With on_finances the page
// starts on view 5 with info page 2, otherwise on the squad, view 1. A null club is stored as -1,
// which makes the first draw look for the manager's own side.
void seed_club_variables(CLUB* club, int reserve, const SQUAD_VIEW_SETTINGS& settings, int on_finances,
                    void (*set)(int, std::int32_t))
{
    const std::int32_t year = game_state().today.year;
    set(club_var::club, club ? club->id : -1);
    set(club_var::reserve, reserve);
    set(club_var::view, on_finances ? 5 : 1);
    set(club_var::squad_view, settings.view);
    set(club_var::sort, settings.sort);
    set(club_var::scope, settings.scope);
    set(club_var::fixtures_season, year);
    set(club_var::scroll_to_results, 1);
    set(club_var::transfers_selection, 1);
    set(club_var::transfers_season, year);
    set(club_var::filter, settings.filter);
    set(club_var::stats_column, settings.stats_column);
    set(club_var::attribute_column, settings.attribute_column);
    set(club_var::info_page, on_finances ? 2 : 1);
    // Zero means "nothing chosen yet" for these. For the two title colours it is also a signal:
    // draw_club_screen looks up the kit colours while both are zero.
    for (int v : {club_var::squad_row, club_var::squad_area, club_var::fixtures_list, club_var::cancel_mode,
                  club_var::fixtures_row, club_var::fixtures_area, club_var::transfers_row, club_var::transfers_area,
                  club_var::past_transfers, club_var::past_transfer_count, club_var::info_row, club_var::info_area,
                  club_var::pending_cancel, club_var::print_choice, club_var::title_fill, club_var::title_text})
        set(v, 0);
}

// A plain function pointer cannot carry the manager along, so set_for_manager takes it from here.
// open_manager_club_screen sets it just before seeding and clears it before returning, so
// set_for_manager is usable only in between.
STAFF* manager_for_variables = nullptr;
void set_current(int v, std::int32_t value) { screen_manager().set_var(v, value); }
void set_for_manager(int v, std::int32_t value)
{
    screen_manager().set_var_for_managers(manager_for_variables, v, value);
}

// The message pop-ups of the Tactics and Last Match tabs when the match cannot be shown.
void no_match_message(const CLUB& club, int reserve, bool tactics, bool no_match)
{
    char caption[200], heading[100], text[200];
    const bool national = is_national_team(&club) != 0;
    if (!reserve) std::snprintf(caption, sizeof caption, "%s", club.name);
    else if (national) format_message(caption, "{}<%s - club name>{} 'B' Squad", club.short_name_attribute, 100, club.short_name);
    else format_message(caption, "{}<%s - club name>{} Reserves", club.short_name_attribute, 100, club.short_name);
    // Index into the three-entry text tables: 0 first team, 1 club reserves, 2 national 'B' side.
    // A national side with reserve set gives 2, and so the 'B' international wording. Each table
    // must keep this order.
    const int side = !reserve ? 0 : (national ? 2 : 1);
    if (no_match) {
        static const char* const texts[3] = {"No recent matches have been played.", "No recent reserve matches have been played.",
                                             "No recent 'B' international matches have been played."};
        format_message(heading, "No Recent Matches");
        format_message(text, texts[side]);
    } else if (tactics) {
        static const char* const texts[3] = {"No tactics are available for the last match.",
                                             "No tactics are available for the last reserve match.",
                                             "No tactics are available for the last 'B' international."};
        format_message(heading, "No Tactics Available");
        format_message(text, texts[side]);
    } else {
        static const char* const texts[3] = {"No stats are available for the last match.",
                                             "No stats are available for the last reserve match.",
                                             "No stats are available for the last 'B' international match."};
        format_message(heading, "No Stats Available");
        format_message(text, texts[side]);
    }
    service<SCREEN_SHELL_SERVICES>().create_message_screen(
        caption, heading, text, 0, static_cast<std::int16_t>(screen_manager().get_var(club_var::title_text)),
        static_cast<std::int16_t>(screen_manager().get_var(club_var::title_fill)), 0);
}

// The league place tab: "<place> in <division>" once a league match is played, else the division's name.
void league_tab(const CLUB& club, OPTION_ITEM& item)
{
    const CLUB_COMP* comp = database_tables().comps.get(club.division);
    const SHELL_SCREEN_OPENERS& openers = service<SHELL_SCREEN_OPENERS>();
    if (!comp || !openers.competition) {
        format_message(item.label, "Division");
        return;
    }
    // A short name of exactly 20 characters is still used; from 21 on the abbreviation takes its
    // place. The size limit on snprintf keeps either inside the label.
    std::snprintf(item.label, sizeof item.label, "%s", std::strlen(comp->short_name) > 20 ? comp->abbreviation : comp->short_name);
    // club_screen_event has no case of its own for this action, so a click on it goes on to the
    // shown view's handler and, if that returns 0, to the page frame.
    item.action = link_competition;
    item.key = comp->id;
}

}  // namespace

// The stored form takes 15 bytes: view at 0, sort at 4, filter at 8, then one byte each for scope,
// stats column and attribute column. memcpy is used because the byte pointer need not be aligned
// for a 4-byte read. The last three go through a signed type, so a stored 255 is read as -1.
void read_squad_view_settings(const std::uint8_t* bytes, SQUAD_VIEW_SETTINGS& settings)
{
    std::memcpy(&settings.view, bytes, 4);
    std::memcpy(&settings.sort, bytes + 4, 4);
    std::memcpy(&settings.filter, bytes + 8, 4);
    settings.scope = static_cast<std::int8_t>(bytes[12]);
    settings.stats_column = static_cast<std::int8_t>(bytes[13]);
    settings.attribute_column = static_cast<std::int8_t>(bytes[14]);
}

// Mirror of read_squad_view_settings; the offsets in the two must change together, and the buffer
// must hold at least 15 bytes. The last three fields keep only their low byte, so values from -128
// to 127 survive the round trip, while 200 would come back as -56.
void write_squad_view_settings(const SQUAD_VIEW_SETTINGS& settings, std::uint8_t* bytes)
{
    std::memcpy(bytes, &settings.view, 4);
    std::memcpy(bytes + 4, &settings.sort, 4);
    std::memcpy(bytes + 8, &settings.filter, 4);
    bytes[12] = static_cast<std::uint8_t>(settings.scope);
    bytes[13] = static_cast<std::uint8_t>(settings.stats_column);
    bytes[14] = static_cast<std::uint8_t>(settings.attribute_column);
}

// Besides returning the manager, this makes him the current human manager for the services.
// Drawing and event handling call it for that effect alone and ignore the result, so it cannot be
// dropped as an unused getter.
STAFF* screen_manager_at_screen()
{
    STAFF* manager = screen_manager().player().manager;
    service<HUMAN_MANAGER_SERVICES>().set_current_human_manager(manager);
    return manager;
}

// The club job comes first; the national side is used only when the club id finds nothing. The
// result is null when there is no manager or neither id leads to a side.
CLUB* current_manager_side()
{
    const STAFF* manager = screen_manager_at_screen();
    if (!manager) return nullptr;
    if (CLUB* club = club_of_id(manager->club)) return club;
    return club_of_id(manager->national_side);
}

// Keeps a running top three, highest key first, as staff ids; places that stay unfilled hold -1.
// National sides are ranked on world reputation, clubs on current reputation.
void find_leading_players(const CLUB& club, bool reputation_only, std::int32_t leading[3])
{
    const DATABASE_TABLES& db = database_tables();
    const bool national = is_national_team(&club) != 0;
    // The starting keys sit far below zero so that a player whose key is 0 still takes a free
    // place. A key of -10000 or less would never be listed.
    std::int16_t keys[3] = {-10000, -10000, -10000};
    leading[0] = leading[1] = leading[2] = -1;
    for (std::size_t k = 0; k < sizeof club.squad / sizeof club.squad[0]; ++k) {
        const std::int32_t link = club.squad[k];  // a packed field: read by value
        const STAFF* person = db.staff.get(link);
        const PLAYER* player = person ? db.players.get(person->player) : nullptr;
        // Squad entries that lead to no staff record, or to someone without a player record, are
        // passed over.
        if (!player) continue;
        std::int16_t key = national ? player->world_reputation : player->current_reputation;
        // Ability is weighted ten to one: reputation 5000 with ability 120 gives 6200, ahead of
        // reputation 6000 with ability 10, which gives 6100. The sum is cut back to 16 bits, so it
        // has to stay within 32767.
        if (!reputation_only) key = static_cast<std::int16_t>(key + 10 * player->current_ability);
        for (int k = 0; k < 3; ++k) {
            // An equal key does not displace the holder, so of two tied players the one earlier in
            // the squad ranks higher.
            if (key <= keys[k]) continue;
            // Shifts from the bottom up so that nothing is overwritten before it is copied. With
            // keys 6200, 5900, 5000 and a new 6000, place 1 is taken: 5900 moves to place 2, 5000
            // drops out, and the result is 6200, 6000, 5900. The break then stops the same player
            // being entered twice.
            for (int m = 2; m > k; --m) keys[m] = keys[m - 1], leading[m] = leading[m - 1];
            keys[k] = key;
            leading[k] = person->id;
            break;
        }
    }
}

// Opens the page for the player at the screen. A null club is allowed: the leading players stay at
// -1 and draw_club_screen puts the manager's own side in its place.
void open_club_screen(CLUB* club, int reserve, int keep_settings, int open_on_finances, int penalty_takers)
{
    if (club && !club_has_reserve_team(club)) reserve = 0;
    std::array<std::int32_t, screen_variable_count> kept{};
    // Must be read before open_screen, because afterwards get_var refers to the new screen. All
    // variables are copied here, but only those in kept_variables are written back.
    if (keep_settings)
        for (int v = 0; v < screen_variable_count; ++v) kept[static_cast<std::size_t>(v)] = screen_manager().get_var(v);
    SQUAD_VIEW_SETTINGS settings;
    const STAFF* manager = screen_manager_at_screen();
    // The manager's saved view settings apply only to his own side; for another club the defaults
    // of SQUAD_VIEW_SETTINGS remain.
    if (manager && is_current_human_side(club))
        if (const std::uint8_t* bytes = service<HUMAN_MANAGER_SERVICES>().get_squad_view_settings(*manager))
            read_squad_view_settings(bytes, settings);
    // If the screen does not open, nothing may be written, since the variables would still belong
    // to the screen already showing.
    if (!screen_manager().open_screen(draw_club_screen, club_screen_event, 0, leave_club_screen)) return;
    seed_club_variables(club, reserve, settings, open_on_finances, set_current);
    screen_manager().set_var(club_var::last_match, 0);
    screen_manager().set_var(club_var::next_match, 0);
    if (keep_settings)
        for (int v : kept_variables) screen_manager().set_var(v, kept[static_cast<std::size_t>(v)]);
    if (penalty_takers) screen_manager().set_var(club_var::squad_view, settings.view | squad_view_bit::penalty_takers);
    std::int32_t leading[3] = {-1, -1, -1};
    if (club) find_leading_players(*club, false, leading);
    // The three ids go into consecutive variables, so the two numbers after club_var::leading must
    // stay reserved for them.
    for (int k = 0; k < 3; ++k) screen_manager().set_var(club_var::leading + k, leading[k]);
}

// Counterpart of open_club_screen for a named manager; it returns 1 if the screen was opened and 0
// if not. It picks the side itself, reads the manager's saved settings whichever side that is, and
// ranks the leading players on reputation alone.
int open_manager_club_screen(STAFF* manager, int reserve, int keep_settings, int open_on_finances, int penalty_takers)
{
    if (!manager) {
        REPORT_ERROR();
        return 0;
    }
    CLUB* club = nullptr;
    // A side the manager is watching in a match comes before his own club, and the national side
    // comes last. Both the match and the side must be set in the record for it to count.
    if (const HUMAN_SLOT_RECORD* record = service<SCREEN_SHELL_SERVICES>().get_human_slot_record(manager);
        record && record->watched_match && record->watched_side)
        club = const_cast<CLUB*>(record->watched_side);
    if (!club) club = club_of_id(manager->club);
    if (!club) club = club_of_id(manager->national_side);
    std::array<std::int32_t, screen_variable_count> kept{};
    if (keep_settings)
        for (int v = 0; v < screen_variable_count; ++v) kept[static_cast<std::size_t>(v)] = screen_manager().get_var(v);
    SQUAD_VIEW_SETTINGS settings;
    if (const std::uint8_t* bytes = service<HUMAN_MANAGER_SERVICES>().get_squad_view_settings(*manager))
        read_squad_view_settings(bytes, settings);
    if (!screen_manager().open_screen_for_managers(manager, draw_club_screen, club_screen_event, 0, leave_club_screen))
        return 0;
    manager_for_variables = manager;
    seed_club_variables(club, reserve, settings, open_on_finances, set_for_manager);
    screen_manager().set_var_for_managers(manager, club_var::last_match, 0);
    screen_manager().set_var_for_managers(manager, club_var::next_match, 0);
    if (keep_settings)
        for (int v : kept_variables)
            screen_manager().set_var_for_managers(manager, v, kept[static_cast<std::size_t>(v)]);
    if (penalty_takers)
        screen_manager().set_var_for_managers(manager, club_var::squad_view,
                                              settings.view | squad_view_bit::penalty_takers);
    std::int32_t leading[3] = {-1, -1, -1};
    if (club) find_leading_players(*club, true, leading);
    for (int k = 0; k < 3; ++k) screen_manager().set_var_for_managers(manager, club_var::leading + k, leading[k]);
    manager_for_variables = nullptr;
    return 1;
}

// Runs again on every rebuild, so it first brings the screen variables into a consistent state and
// then builds the page from them. Later steps, the views included, read the corrected values.
void draw_club_screen()
{
    CLUB* club = club_of_id(screen_manager().get_var(club_var::club));
    if (!club) {
        club = current_manager_side();
        if (!club) {
            REPORT_ERROR();
            return;
        }
        // Stored so that club_screen_event, which looks the club up from this variable, works on
        // the same side as the page shows.
        screen_manager().set_var(club_var::club, club->id);
    } else {
        screen_manager_at_screen();
    }
    const bool national = is_national_team(club) != 0;
    const bool own_club = is_current_human_side(club);
    // Only the manager's own club or a national side can be shown with its second squad; for
    // another club the flag is dropped before the title and the selector use it.
    if (screen_manager().get_var(club_var::reserve) && !own_club && !national)
        screen_manager().set_var(club_var::reserve, 0);
    const int reserve = screen_manager().get_var(club_var::reserve);
    // The copy is made once and reused by later redraws. When no match was found the pointer stays
    // null, so the search is repeated on the next draw.
    if (!screen_manager().get_var_pointer(club_var::next_match))
        screen_manager().set_var_owned(club_var::next_match, copy_next_match(*club));  // goes with the screen
    if (screen_manager().get_var(club_var::title_fill) == 0 && screen_manager().get_var(club_var::title_text) == 0) {
        std::uint16_t first = 0, second = 0;
        get_club_kit_colours(club, 1, &first, &second);
        screen_manager().set_var(club_var::title_fill, first);
        screen_manager().set_var(club_var::title_text, second);
    }
    // Clears just this one bit and leaves the other squad view choices alone. The flag can reach
    // another club's page through the kept squad_view variable.
    if ((screen_manager().get_var(club_var::squad_view) & squad_view_bit::penalty_takers) && !own_club)
        screen_manager().set_var(club_var::squad_view,
                                 screen_manager().get_var(club_var::squad_view) & ~squad_view_bit::penalty_takers);

    service<BACKGROUND_SERVICES>().set_club_background(club, 0, 0);
    char title[200] = {};
    get_club_name(club, reserve, title, sizeof title, 3, 0);
    if ((screen_manager().get_var(club_var::squad_view) & squad_view_bit::penalty_takers) &&
        screen_manager().get_var(club_var::view) == 1) {
        char name[200] = {};
        get_club_name(club, reserve, name, sizeof name, 1, 0);
        format_message(title, "{}<%s - Club Name(e.g.Falkirk)>{} Penalty Takers", club->name_attribute, 100, name);
    }
    screen_manager().add_title(static_cast<std::int16_t>(screen_manager().get_var(club_var::title_fill)),
                               static_cast<std::int16_t>(screen_manager().get_var(club_var::title_text)), title);
    service<PAGE_FRAME_CALLS>().add_menubar();

    // The ten tabs; a view or screen that does not exist yet is a dimmed tab without action.
    std::array<OPTION_ITEM, 10> tabs{};
    // Tabs are indexed from 0 but views are numbered from 1, so tab 0 carries key 1. For the first
    // five tabs the key is the view number that the event handler stores on a click.
    auto tab = [&](int k, const char* label, std::int32_t action, std::int32_t key) {
        OPTION_ITEM& item = tabs[static_cast<std::size_t>(k)];
        item.font = -1;
        item.text_colour = action == 0 ? club_screen_ink(colour_grey) : 0;
        format_message(item.label, label, "");
        item.action = action;
        item.key = key;
    };
    tab(0, "Squad", action_tab, 1);
    tab(1, "Transfers", national ? 0 : action_tab, 2);
    tab(2, "Next Match", action_tab, 3);
    tab(3, "Fixtures", action_tab, 4);
    tab(4, own_club && !national ? "Finances & Info" : "General Info", action_tab, 5);
    tab(5, "Tactics", service<CLUB_TACTICS_SCREENS>().available() ? action_open_tactics : 0, 0);
    tab(6, "Training", own_club && !national && service<CLUB_TRAINING_SCREENS>().available() ? action_open_training : 0, 0);
    tab(7, "Last Match", 0, 0);
    tab(8, "Division", 0, 0);
    league_tab(*club, tabs[8]);
    if (tabs[8].action == 0) tabs[8].text_colour = club_screen_ink(colour_grey);
    tab(9, "History<%s - COMMENT - club history screen>", action_history, 0);
    // National sides have no transfers view, yet view 2 may have been kept from a club's page. It
    // has to be changed before add_option_tabs, which is given the view number to mark.
    if (national && screen_manager().get_var(club_var::view) == 2) screen_manager().set_var(club_var::view, 1);
    // The other views come with their own screens; until then the page shows the squad.
    const std::int32_t shown_view = screen_manager().get_var(club_var::view);
    if (shown_view < 1 || shown_view > 5) screen_manager().set_var(club_var::view, 1);
    // Vertical limits of the page area: the tabs receive them by address, and the chosen view is
    // then given whatever values they hold.
    std::int32_t top = 80, bottom = 545;
    add_option_tabs(tabs.data(), 10, screen_manager().get_var(club_var::view), &top, &bottom, 1);
    if (screen_manager().get_var(club_var::view) == 2)
        add_transfers_view(top, bottom);
    else if (screen_manager().get_var(club_var::view) == 5)
        draw_club_info_view(top, bottom);
    else if (screen_manager().get_var(club_var::view) == 3)
        add_next_match_view(top, bottom);
    else if (screen_manager().get_var(club_var::view) == 4)
        add_fixtures_view(top, bottom);
    else add_squad_view(top, bottom);

    add_squad_selector(club, static_cast<std::int16_t>(screen_manager().get_var(club_var::title_text)),
                       static_cast<std::int16_t>(screen_manager().get_var(club_var::title_fill)), action_club,
                       action_written_history, action_switch_squad, 1, reserve);
    // The club action button takes the Print menu's place.
    if (add_club_action_button(club, static_cast<std::int16_t>(screen_manager().get_var(club_var::title_text)),
                               static_cast<std::int16_t>(screen_manager().get_var(club_var::title_fill)))) {
        add_back_next_buttons(!screen_manager().at_first_screen(0), !screen_manager().at_last_screen());
        return;
    }
    // Print: the sections of the club printout; a national side has no transfers.
    char text[200];
    format_message(text, "Print");
    const std::int16_t print =
        screen_manager().add_button(710, 15, 785, 35, box_opaque_raised, club_screen_ink(colour_navy), text_centred, 1,
                                    club_screen_ink(colour_white), text, 0, 0);
    const std::int16_t menu = screen_manager().add_popup_menu(print);
    static const struct {
        const char* label;
        int sections;
    } entries[] = {{"Squad", club_printout::squad},
                   {"Stats", club_printout::stats},
                   {"Transfers", club_printout::transfers},
                   {"Fixtures", club_printout::fixtures},
                   {"All<%s - COMMENT - print out all>", club_printout::all}};
    for (const auto& entry : entries) {
        format_message(text, entry.label, "");
        const bool dimmed = national && entry.sections == club_printout::transfers;
        // The parameter holds the printout sections, which the event handler passes to print_club.
        // A dimmed entry gets action 0 and no sections, so choosing it prints nothing.
        const std::int16_t item = add_link_text(menu, text, dimmed ? 0 : action_print, dimmed ? 0 : entry.sections);
        if (dimmed) screen_manager().set_object_text_colour(item, colour_grey);
    }
    add_back_next_buttons(!screen_manager().at_first_screen(0), !screen_manager().at_last_screen());
}

// The order of the checks matters: results of closed pop-ups come first, then the page's own
// actions, then the shown view, and last the page frame. A result of 0 from the club actions or a
// view means "not handled", and the search goes on.
std::int32_t club_screen_event(std::int16_t object)
{
    CLUB* club = club_of_id(screen_manager().get_var(club_var::club));
    screen_manager_at_screen();
    // The printout's file selector has closed: write the printout to the chosen file.
    if (std::string path; take_printout_path(printout_file_chosen, path) && !path.empty()) {
        if (!print_club(club, screen_manager().get_var(club_var::reserve),
                        screen_manager().get_var(club_var::print_choice), path.c_str(), printout_also_on_paper())) {
            printout_not_saved(path, static_cast<std::int16_t>(screen_manager().get_var(club_var::title_text)),
                               static_cast<std::int16_t>(screen_manager().get_var(club_var::title_fill)));
            return event_result::new_screen;
        }
    }
    // The answers of the pop-ups: the club actions' confirmations, then the friendlies' arrangements.
    if (const std::int32_t result = process_club_action(object)) return result;
    // These answers go to the fixtures handler whatever view is showing, with -1 in place of an
    // object because no control on the page was clicked.
    if (screen_manager().popup_return_state >= 16 && screen_manager().popup_return_state <= 21)
        return fixtures_view_event(-1);
    const std::int32_t action = screen_manager().get_object_action(object);
    const std::int32_t parameter = screen_manager().get_object_param(object);
    if (action == action_switch_squad && club) {
        CLUB* side = parameter >= 0 ? club_of_id(parameter) : nullptr;
        // A parameter naming a different side opens that side's page with the reserve flag set. A
        // negative one, or the club's own id, just flips between first and second squad on the
        // same page.
        if (side && side != club) {
            open_club_screen(side, 1, 1, 0, 0);
            return event_result::new_screen;
        }
        screen_manager().set_var(club_var::reserve, screen_manager().get_var(club_var::reserve) ? 0 : 1);
        return event_result::rebuild;
    }
    if (action == action_written_history) {
        const SHELL_SCREEN_OPENERS& openers = service<SHELL_SCREEN_OPENERS>();
        return club && openers.club_written_history && openers.club_written_history(club->id) ? event_result::new_screen : 0;
    }
    if (action == action_history && club) return open_club_history_screen(club, 0, 0) ? event_result::new_screen : 0;
    if (action == action_club && club) {
        // Object -1 gives a null club, which leads to the manager's own side when the new page is
        // drawn. The reserve flag and the kept variables carry over.
        open_club_screen(object == -1 ? nullptr : club_of_id(parameter), screen_manager().get_var(club_var::reserve), 1,
                         0, 0);
        return event_result::new_screen;
    }
    // A click on the tab already showing is not taken here, which spares a needless rebuild.
    if (action == action_tab && parameter != screen_manager().get_var(club_var::view)) {
        screen_manager().set_var(club_var::view, parameter);
        return event_result::rebuild;
    }
    if (action == action_open_tactics && club) {
        service<CLUB_TACTICS_SCREENS>().open_club_tactics_screen(*club, screen_manager().get_var(club_var::reserve));
        return event_result::new_screen;
    }
    if (action == action_open_training && club) {
        service<CLUB_TRAINING_SCREENS>().open_club_training_screen(*club);
        return event_result::new_screen;
    }
    if ((action == action_tactics || action == action_last_match) && club) {
        no_match_message(*club, screen_manager().get_var(club_var::reserve), action == action_tactics,
                         screen_manager().get_var_pointer(club_var::last_match) == nullptr);
        return event_result::new_screen;
    }
    if (action == action_print && club) {
        if (printout_straight_to_paper()) {
            print_club(club, screen_manager().get_var(club_var::reserve), parameter, nullptr, 1);
            return 0;
        }
        // The file selector is a separate screen, so the chosen sections must be remembered until
        // it closes. The block at the top of this function then reads them back for print_club.
        screen_manager().set_var(club_var::print_choice, parameter);
        open_printout_selector(club_var::print_folder, printout_file_chosen,
                               static_cast<std::int16_t>(screen_manager().get_var(club_var::title_text)),
                               static_cast<std::int16_t>(screen_manager().get_var(club_var::title_fill)));
        return event_result::new_screen;
    }
    if (action == action_training) return 0;
    // Only the handler of the view being shown is asked, as only its controls are on the page. The
    // numbers must match the choice made in draw_club_screen.
    if (screen_manager().get_var(club_var::view) == 1) {
        if (const std::int32_t result = squad_view_event(object)) return result;
    } else if (screen_manager().get_var(club_var::view) == 5) {
        if (const std::int32_t result = club_info_view_event(object)) return result;
    } else if (screen_manager().get_var(club_var::view) == 2) {
        if (const std::int32_t result = transfers_view_event(object)) return result;
    } else if (screen_manager().get_var(club_var::view) == 3) {
        if (const std::int32_t result = next_match_view_event(object)) return result;
    } else if (screen_manager().get_var(club_var::view) == 4) {
        if (const std::int32_t result = fixtures_view_event(object)) return result;
    }
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}

// Both openers register this as the screen's leave function, so it runs for pages opened either
// way.
void leave_club_screen()
{
    // The screen's own list and next match: freed by clearing them.
    for (int v : {club_var::fixtures_list, club_var::last_match, club_var::next_match}) screen_manager().set_var(v, 0);
    // The transfers view's list is not among the variables cleared above and needs its own call.
    free_transfers_view_list();
}
