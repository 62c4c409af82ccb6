// The menu bar: the vertical strip at the left edge of every page, through which a human manager continues
// the game, goes back and forward in his screen history, reaches the competitions, nations, clubs and search
// screens, his own options and the game options (save, settings, restart, exit). Every screen's draw
// callback calls draw_menubar; every event callback hands the clicks it does not handle to
// process_menubar_event and then to process_link_action.
//
// Three layouts: 1 the short menu (before a game is handed over, or for a slot without a human manager),
// 2 the game menu, 3 the paused-match menu. The state of each human slot's bar is its HUMAN_SLOT_RECORD.
#pragma once

#include <cstdint>

namespace menu_action {
inline constexpr std::int32_t back = -2, forward = -3;
inline constexpr std::int32_t continue_game = 1000, news = 1001, search = 1003, manager_history = 1004;
inline constexpr std::int32_t go_on_holiday = 1007, return_from_holiday = 1008, retire = 1010;
inline constexpr std::int32_t world_rankings = 1011, nations = 1012, under_21s = 1013, major_clubs = 1014;
inline constexpr std::int32_t league_clubs = 1015, non_league_clubs = 1016, other_clubs = 1017, find = 1018;
inline constexpr std::int32_t add_manager = 1019, manager_status = 1020, change_player = 1021, save_game = 1022;
inline constexpr std::int32_t exit_game = 1026, coefficients = 1036, send_abuse = 1044, transfers = 1045;
inline constexpr std::int32_t latest_scores = 1048, resign_club = 1052, resign_nation = 1053;
inline constexpr std::int32_t job_information = 1054, board_confidence = 1055, fa_confidence = 1056, chat = 1057;
inline constexpr std::int32_t game_settings = 1059, redraw = 1060, reserve_control = 1061;
inline constexpr std::int32_t written_history = 1065, hall_of_fame = 1066, game_credits = 1067, web_sites = 1068;
inline constexpr std::int32_t cancel_countdown = 1069, manager_stats = 1070, restart_game = 1071;
inline constexpr std::int32_t selected_leagues = 1073, national_control = 1075, compare_players = 1076;
}  // namespace menu_action

// The state codes of the bar's pop-ups, handed back with their answers.
namespace menu_state {
inline constexpr std::int32_t save_game = 7, holiday = 8, leave_network_for_holiday = 9, reserve_control = 10;
inline constexpr std::int32_t exit_game = 11, return_from_holiday = 42, save_before_exit = 55, auto_save = 58;
inline constexpr std::int32_t restart_game = 61, save_before_restart = 62, national_control = 68;
}  // namespace menu_state

// Every caller passes the mode request 4 (the stored mode); the flag 1 forbids continuing. The layout used.
int draw_menubar(int mode_request, int flag);
// An empty line of a pop-up.
void add_menu_separator(std::int16_t area);
// One item per continent, sorted by name; parameter the continent id; the highlighted one shown selected.
void add_continent_menu_items(std::int16_t area, std::int32_t action, std::int32_t highlighted);
// One item per played nation in the order of the playable-nation entries sorted by short name; more than 16
// are split into two sub-pop-ups "Nations A-x" and "Nations y-Z". Parameter the nation id.
void add_nation_menu_items(std::int16_t area, std::int32_t action, std::int32_t highlighted);
// "Change\nPlayer" when this PC has two or more human managers: one item per manager, sorted by name.
void add_change_player_menu(std::int16_t bar_area, int row, int allow);

// The bar's events: keeps the bar up to date between redraws, continues, saves automatically, runs the
// bar's commands and takes the answers of its pop-ups. An EVENT_RESULT; 0 when the object is not the bar's.
std::int32_t process_menubar_event(std::int16_t object);

// What the bar asks of the machine and the process; tests replace them (null puts the real one back).
struct MENUBAR_PROBES {
    std::int32_t (*free_disk_mb)() = nullptr;
    std::int32_t (*free_memory_mb)() = nullptr;
    // The process ends after either (the real one ends it when a replacement returns).
    void (*end_game)(int code) = nullptr;
    void (*restart_game)() = nullptr;
};
void set_menubar_probes(const MENUBAR_PROBES& probes);
// The bar's own clock of the last draw or click, back to a fresh process.
void reset_menubar_state();
// Seconds on the bar's clock (the program's tick clock).
std::int64_t menubar_seconds();

// The "Disk Full" and "No Memory" refusals (reason 0 create, 1 restore, 2 save, 3 continue): the screens
// of the opener table, else a message pop-up with the caption and the reason.
void show_disk_full(int reason);
void show_no_memory(int reason);
// The automatic save's path: save folder, save name and ".sav"; false when it would not fit.
bool auto_save_path(char* path);
