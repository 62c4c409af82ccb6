/*
 * Runs the pages that host or join a network game, and also hosts one unattended without them. A
 * draw function and an event function are handed together to open_screen, and the handler's
 * event_result says whether to redraw, go back or show a new page. The pages share the game name
 * in setup_state(), while screen variables carry the chosen route from the menu to the name page.
 * Hosting and joining both go through open_network_game, which needs the server started
 * beforehand. A file selector answers later, through the screen manager's popup fields.
 */
#include "code/shell/screens/network_screens.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/manager/human_manager.h"
#include "code/shell/auto_setup.h"
#include "code/shell/file_selector.h"
#include "code/shell/game_config.h"
#include "code/shell/game_members.h"
#include "code/shell/game_objects.h"
#include "code/shell/game_session.h"
#include "code/shell/game_utilities.h"
#include "code/shell/general_data.h"
#include "code/shell/human_seats.h"
#include "code/shell/league_selection.h"
#include "code/shell/link_dispatch.h"
#include "code/shell/menubar.h"
#include "code/shell/message_screens.h"
#include "code/shell/new_game.h"
#include "code/shell/saved_game.h"
#include "code/shell/screens/manager_screens.h"
#include "code/shell/screens/page_parts.h"
#include "code/shell/start_menu.h"
#include "platform/events.h"

namespace {

namespace net_act = network_action;

// Pop-up answer kinds of the name screen's file selectors.
constexpr std::int32_t answer_quick_start = 4, answer_restore = 5;
constexpr int visible_games = 6;

struct ITEM {
    std::int32_t action;
    const char* label;
};
// The order sets the place on the menu: index i goes to column i % 2 and row i / 2, so Restore (2)
// stands below Start (0).
constexpr ITEM items[] = {{net_act::start, "Start Network Game"},
                          {net_act::quick_start, "Quick Start Network Game"},
                          {net_act::restore, "Restore Network Game"},
                          {net_act::join, "Join Network Game"}};

// Gives the shared buffer itself, not a copy. Writers must stay within network_game_name_size, and
// an empty string means that no name has been entered yet.
char* game_name() { return setup_state().network_game_name; }

// Keeps a server that is already running, so redrawing a page does not restart it. A failed start
// is not reported here: network() is then still null, and open_network_game answers that with a
// refusal.
void start_server_if_needed()
{
    SCREEN_MANAGER& screens = screen_manager();
    if (screens.network() == nullptr) screens.start_server(human_manager_joined, human_manager_left);
}

// The field gets game_name() as its text. The handlers copy nothing back after typing; they just
// read that buffer again.
std::int16_t add_name_field(int x1, int y1, int x2, int y2, std::int32_t action)
{
    OBJECT_REQUEST o;
    o.type = guio_type::text_field | guio_type::clickable | guio_type::caret_at_end;
    o.x1 = x1, o.y1 = y1, o.x2 = x2, o.y2 = y2;
    o.box_flags = box_opaque_raised;
    o.fill_colour = static_cast<std::int16_t>(colour_dark_navy);
    o.text_format = text_format::left;
    o.font = 2;
    o.text_colour = static_cast<std::int16_t>(colour_yellow);
    o.text = game_name();
    // One less than the buffer size leaves room for the terminating zero.
    o.max_length = network_game_name_size - 1;
    o.action = action;
    return screen_manager().add_object(o);
}

void show_refusal(const char* caption_text, const char* english, const char* name)
{
    char caption[64], text[300];
    format_message(caption, caption_text);
    format_message(text, english, name);
    create_message_screen(get_game_title(), caption, text, 0, static_cast<std::int16_t>(get_title_colour(1)),
                          static_cast<std::int16_t>(get_title_colour(0)), 0);
}

// Opens the selector and returns at once. The chosen path reaches network_game_name_event later,
// marked answer_quick_start or answer_restore so that the handler knows how to load it.
std::int32_t open_game_selector(bool quick_start)
{
    GAME_CONFIG* config = game_config();
    char title[128], heading[64];
    format_message(title, quick_start ? "Quick Start Network Game" : "Restore Network Game");
    format_message(heading, "Select File");
    const std::int16_t ink = static_cast<std::int16_t>(get_title_colour(1)), fill = static_cast<std::int16_t>(get_title_colour(0));
    // This buffer belongs to setup_state(), so it outlasts this call while the selector is still
    // open.
    char* folder = setup_state().network_selector_folder;
    if (quick_start) {
        std::snprintf(folder, selector_path_size, "%s", quick_start_folder());
        create_file_selector_screen(title, heading, file_selector_mode::open, folder, ".qst", "",
                                    check_quick_start_file, ink, fill, answer_quick_start, 0, 1, 0, 0);
    } else {
        std::snprintf(folder, selector_path_size, "%s", config ? config->save_folder : ".");
        create_file_selector_screen(title, heading, file_selector_mode::open, folder, ".sav", "",
                                    check_saved_game_file, ink, fill, answer_restore, 0, 0, 0, 0);
    }
    return event_result::new_screen;
}

// A file chosen for hosting is loaded, and the game is hosted with its managers waiting to be resumed.
std::int32_t host_loaded_game(const std::string& path, bool quick_start)
{
    // The new_game_started or game_restored flag is set before loading starts, and the
    // damaged-file branch below has to take it back.
    SETUP_STATE& setup = setup_state();
    GAME_CONFIG* config = game_config();
    if (config) config->apply();
    if (quick_start) {
        setup.new_game_started = 1;
    } else {
        setup.game_restored = 1;
        if (config) {
            // Later automatic saves take the name of the restored file without folder or
            // extension: "saves/league1.sav" gives "league1".
            const std::string stem = std::filesystem::path(path).stem().string();
            std::snprintf(config->auto_save_name, sizeof config->auto_save_name, "%s", stem.c_str());
        }
    }
    // The session flags tell why loading failed. Low disk space is tested first, then low memory;
    // a failure with neither flag set is treated as a bad file.
    if (!load_game_data(path.c_str())) {
        GAME_SESSION& session = game_session();
        if (session.disk_space_low_flag) {
            show_disk_full_screen(quick_start ? 0 : 1);
            return event_result::new_screen;
        }
        if (session.memory_low_flag) {
            show_no_memory_screen(quick_start ? 0 : 1);
            return event_result::new_screen;
        }
        // A damaged or unreadable file: said so, the half-loaded game cleaned up, back to the network menu.
        clean_up_game(0);
        setup.new_game_started = setup.game_restored = setup.network_game = 0;
        char caption[64], text[400];
        format_message(caption, "Load Game Error");
        format_message(text, "The file \"<%s - path>\" could not be loaded.", path.c_str());
        // load_error_state comes back as popup_return_state when the message closes, and
        // network_game_name_event turns it into a step back to the network menu.
        create_message_screen(get_game_title(), caption, text, 0, static_cast<std::int16_t>(get_title_colour(1)),
                              static_cast<std::int16_t>(get_title_colour(0)), load_error_state);
        return event_result::new_screen;
    }
    // Applied a second time so that the configuration also holds over whatever loading has
    // changed.
    if (config) config->apply();
    if (quick_start) game_session().game_saved_flag = 0;
    // With no human manager in the file there is nobody to place. The game is opened first, and a
    // manager is added once the status screen exists.
    if (count_human_managers(0) == 0) {
        if (const std::int32_t refused = open_network_game(0, game_name())) return refused;
        create_manager_status_screen();
        add_human_manager();
        return event_result::new_screen;
    }
    // The managers get their places before the session opens, so the places are settled by the
    // time another PC can join. host_unattended_game keeps the same order.
    place_human_managers();
    if (const std::int32_t refused = open_network_game(0, game_name())) return refused;
    create_manager_status_screen();
    return event_result::new_screen;
}

// The menubar has first call on a click. A result of 0 means it did not take the click, which then
// goes on to the links.
std::int32_t to_menubar_and_links(std::int16_t object)
{
    if (const std::int32_t result = process_menubar_event(object)) return result;
    return process_link_action(object);
}

// The server is stopped before the click is looked at further, so it is down whichever result is
// returned. The step back is the answer when neither menubar nor links take the click.
std::int32_t stop_and_go_back(std::int16_t object)
{
    screen_manager().stop_server();
    if (const std::int32_t result = to_menubar_and_links(object)) return result;
    return event_result::back;
}

}  // namespace

int open_network_menu()
{
    return screen_manager().open_screen(draw_network_menu, network_menu_event, 0);
}

void draw_network_menu()
{
    SCREEN_MANAGER& screens = screen_manager();
    add_page_heading("Network Play");
    draw_menubar(4, 0);
    // Two columns of six rows inside 110,145-780,535.
    const int column_width = (780 - 110 + 1) / 2, row_height = (535 - 145 + 1) / 6;
    char text[128];
    for (int i = 0; i < static_cast<int>(std::size(items)); ++i) {
        // Columns are 671 / 2 = 335 wide and rows 391 / 6 = 65 high. Join (i = 3) therefore starts
        // at 445,210, and its button, inset to leave a gap, covers 449,214 to 775,270.
        const int x1 = 110 + (i % 2) * column_width, y1 = 145 + (i / 2) * row_height;
        format_message(text, items[i].label);
        screens.add_button(x1 + 4, y1 + 4, x1 + column_width - 5, y1 + row_height - 5, box_opaque_raised, ink(colour_navy),
                           text_centred, 2, static_cast<std::int16_t>(colour_white), text, items[i].action, 0);
    }
    // Back is greyed when this is the first screen, as there is nothing to return to.
    add_back_next_buttons(screens.at_first_screen(0) == 0, false);
}

std::int32_t network_menu_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    const std::int32_t action = clicked_object_action(object);
    switch (action) {
    case net_act::start:
    case net_act::quick_start:
    case net_act::restore:
        // Emptying the name makes the next page open with Next greyed until a name is entered.
        game_name()[0] = '\0';
        screens.open_screen(draw_network_game_name, network_game_name_event, 0);
        // Set after open_screen because the name screen is the one that reads them. Variable 0 is
        // 1 when a file must be loaded, and variable 1 is 1 for a quick start: Start gives 0,0,
        // Quick Start 1,1 and Restore 1,0.
        screens.set_var(0, action == net_act::start ? 0 : 1);
        screens.set_var(1, action == net_act::quick_start ? 1 : 0);
        return event_result::new_screen;
    case net_act::join:
        game_name()[0] = '\0';
        screens.open_screen(draw_network_game_list, network_game_list_event, 0);
        screens.set_var(0, 0);
        return event_result::new_screen;
    case event_result::forward: return event_result::handled;
    case event_result::back: return event_result::back;
    default: break;
    }
    if (object < 0) return event_result::handled;
    return to_menubar_and_links(object);
}

// Drawing also resets state: coming back to this page drops the marks of an earlier hosting
// attempt, and network_game is set again when Next is accepted.
void draw_network_game_name()
{
    SETUP_STATE& setup = setup_state();
    setup.game_restored = 0;
    setup.network_game = 0;
    start_server_if_needed();
    add_page_heading("Enter Network Game Name");
    draw_menubar(4, 0);
    add_name_field(150, 310, 740, 370, net_act::name_field);
    add_back_next_buttons(true, game_name()[0] != '\0');
}

std::int32_t network_game_name_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    // A negative object is no click. It may mean that a pop-up has closed, in which case
    // popup_return_state names the one that answered.
    if (object < 0) {
        const std::int32_t kind = screens.popup_return_state;
        if (kind == load_error_state) {
            screens.popup_return_state = 0;
            return event_result::back;
        }
        if (kind != answer_quick_start && kind != answer_restore) return event_result::handled;
        // The answer is used up here, so that a later event without a click does not load the file
        // again. The path is copied before popup_path is cleared.
        screens.popup_return_state = 0;
        const std::string path = screens.popup_result == 1 ? screens.popup_path : std::string();
        screens.popup_path.clear();
        screens.popup_result = 0;
        if (path.empty()) return event_result::handled;  // cancelled
        return host_loaded_game(path, kind == answer_quick_start);
    }
    switch (clicked_object_action(object)) {
    // The redraw lets Next become live or grey to match the name just edited.
    case net_act::name_field: return event_result::rebuild;
    case event_result::forward:
        if (game_name()[0] == '\0') return event_result::rebuild;
        // Set before either route begins, so the game is already marked as a network game while it
        // is created or loaded.
        setup_state().network_game = 1;
        if (screens.get_var(0) == 0) {
            start_new_game();
            if (game_session().memory_low_flag) show_no_memory_screen(0);
            return event_result::new_screen;
        }
        return open_game_selector(screens.get_var(1) == 1);
    case event_result::back: return stop_and_go_back(object);
    default: return to_menubar_and_links(object);
    }
}

void draw_network_game_list()
{
    SCREEN_MANAGER& screens = screen_manager();
    // The search starts along with the server, so ordinary redraws do not repeat it. Later
    // searches come from Refresh or from a refused join.
    if (screens.network() == nullptr) {
        start_server_if_needed();
        if (SCREEN_NETWORK* network = screens.network()) network->search_games();
    }
    add_page_heading("Select Network Game");
    draw_menubar(4, 0);
    char text[64];
    format_message(text, "Refresh");
    screens.add_button(655, 145, 780, 165, box_opaque_raised, ink(colour_navy), text_centred, 2,
                       static_cast<std::int16_t>(colour_white), text, net_act::refresh, 0);
    format_message(text, "Join :");
    screens.add_text(190, 195, 290, 231, box_opaque_raised, ink(colour_navy), text_format::left, 2,
                     static_cast<std::int16_t>(colour_white), text);
    add_name_field(292, 195, 700, 231, net_act::join_field);
    const SCREEN_NETWORK* network = screens.network();
    const int games = network != nullptr ? network->game_count() : 0;
    const int row_height = (510 - 234 + 1) / visible_games;
    // Six rows are drawn whatever the count. With two games, rows 2 to 5 are blank; with eight,
    // the last two are not listed but can still be typed in the Join field. A row is 277 / 6 = 46
    // high, so the first spans 234 to 278.
    for (int row = 0; row < visible_games || row < games; ++row) {
        if (row >= visible_games) break;
        const int y1 = 234 + row * row_height, y2 = y1 + row_height - 2;
        if (row < games)
            screens.add_button(190, y1, 700, y2, box_opaque_raised, ink(colour_navy), text_format::left, 2,
                               static_cast<std::int16_t>(colour_yellow), network->game_name(row), net_act::listed_game, row);
        else
            screens.add_text(190, y1, 700, y2, box_opaque_raised, ink(colour_navy), text_format::left, 2,
                             static_cast<std::int16_t>(colour_white), "");
    }
    // Remembers the full count, including games beyond the sixth row, for the handler to compare
    // with the network's current count.
    screens.set_var(0, games);
    add_back_next_buttons(true, game_name()[0] != '\0');
}

std::int32_t network_game_list_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    SCREEN_NETWORK* network = screens.network();
    std::int32_t parameter = 0;
    const std::int32_t action = clicked_object_action(object, &parameter);
    // Tested before the count comparison, so Refresh starts a new search even if the list has just
    // changed. For other clicks a changed count wins: the list is redrawn and the click is
    // dropped.
    if (action == net_act::refresh && network != nullptr) {
        network->search_games();
        return event_result::rebuild;
    }
    // Games that answer later appear without a click.
    if (network != nullptr && network->game_count() != screens.get_var(0)) return event_result::rebuild;
    switch (action) {
    case net_act::join_field: return event_result::rebuild;
    case net_act::listed_game:
        // The parameter is the row number stored in the button when it was drawn, so it is checked
        // before serving as an index. Choosing a row just fills in the name; joining waits for
        // Next.
        if (network != nullptr && parameter >= 0 && parameter < network->game_count())
            std::snprintf(game_name(), network_game_name_size, "%s", network->game_name(parameter));
        return event_result::rebuild;
    case event_result::forward: {
        if (game_name()[0] == '\0') return event_result::rebuild;
        const std::int32_t refused = open_network_game(1, game_name());
        if (refused == 0) {
            // This PC shows the hosting PC's pages until its connection ends.
            screens.run_client();
            screens.drop_remote_players();
            screens.stop_server();
            return event_result::back;
        }
        // The network pointer is read again because the join attempt ran in between. A new search
        // brings the list up to date after the refusal.
        if (SCREEN_NETWORK* still = screens.network()) still->search_games();
        return refused;
    }
    case event_result::back: return stop_and_go_back(object);
    default: break;
    }
    if (object < 0) return event_result::handled;
    return to_menubar_and_links(object);
}

// A result of 0 lets the caller go on. Otherwise the refusal is already on screen, and callers
// pass the result on unchanged or, in the unattended case, give a reason of their own.
std::int32_t open_network_game(int join, const char* name)
{
    SCREEN_MANAGER& screens = screen_manager();
    if (name == nullptr) {
        REPORT_ERROR();
        return event_result::new_screen;
    }
    char text[64];
    format_message(text, join ? "Joining network game ..." : "Creating network game ...");
    screens.show_progress(text, 0, 0, -1);
    // The role is set before the session opens and falls back to 0 on failure. Copies are
    // requested for player_slot_count slots when hosting, but for one when joining.
    screens.hosting = join ? 0 : 1;
    SCREEN_NETWORK* network = screens.network();
    if (network != nullptr) {
        network->allocate_sent_copies(join ? 1 : player_slot_count, join ? 0 : 1);
        if (network->open_session(join, name)) return 0;
    }
    screens.hosting = 0;
    // A game loaded or created for hosting is discarded when the session cannot open. Joining from
    // the menu may have no such game, hence the test.
    if (!comp_objects().empty()) clean_up_game(0);
    if (join)
        show_refusal("Unable To Join", "The network game \"<%s - network game name>\" could not be joined.", name);
    else
        show_refusal("Unable To Create", "The network game \"<%s - network game name>\" could not be created.", name);
    return event_result::new_screen;
}

namespace {

// Slot 0 is passed over because it stands for this PC. Another slot counts once it has both a
// manager and a current screen, which gives monitor() a page to work on.
bool a_joined_pc_has_a_screen()
{
    const SCREEN_MANAGER& screens = screen_manager();
    for (int slot = 1; slot < player_slot_count; ++slot)
        if (screens.slot_manager_count(slot) > 0 && screens.player(slot).current != nullptr) return true;
    return false;
}

}  // namespace

std::string host_unattended_game(const char* name)
{
    SETUP_STATE& setup = setup_state();
    if (!name || !name[0]) return "no name to host the game under";
    // The joined PC's own manager, beside the one the automatic set-up seated for this PC.
    if (setup.new_game_started && !seat_automatic_manager(0)) return "no second manager could be seated";
    SCREEN_MANAGER& screens = screen_manager();
    // No page will show a refusal for this run, so a failed start is tested here and returned as
    // text.
    if (!screens.start_server(human_manager_joined, human_manager_left)) return "the network cannot be used";
    std::snprintf(setup.network_game_name, sizeof setup.network_game_name, "%s", name);
    setup.network_game = 1;
    place_human_managers();
    if (open_network_game(0, setup.network_game_name) != 0) {
        // The server was started by this function, so it is stopped again before the failure is
        // returned.
        screens.stop_server();
        return "the network game could not be created";
    }
    // Nobody sits at this PC: the screens run only for PCs that join, until every manager plays.
    for (;;) {
        // Fetched afresh on each pass, since managers are resumed while the loop runs. It ends
        // when there is no running human manager or none is left not playing.
        const HUMAN_MANAGER* humans = running_human_manager();
        if (!humans || humans->not_playing_count() <= 0) break;
        if (a_joined_pc_has_a_screen()) {
            screens.monitor();
            continue;
        }
        // Waiting for a PC to join (the network accepts it as it is polled); no PC sends before its page.
        std::int16_t from = 0;
        if (SCREEN_NETWORK* network = screens.network(); network && network->receive(from))
            debug_text("host_unattended_game() - a message from connection %d before any page", from);
        platform::wait_for_events(1);
        // The short sleep keeps the idle loop from taking up a whole processor core.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return {};
}
