// The network game menus: "Network Play" (host a new, quick-started or restored game, or join one), the
// name under which a game is hosted, the list of games offered on the local network, and
// open_network_game, which hosts or joins the game and shows a refusal.
#pragma once

#include <cstdint>
#include <string>

// Action codes of these screens.
namespace network_action {
inline constexpr std::int32_t start = 16, quick_start = 17, restore = 18, join = 19, name_field = 20, refresh = 21,
                              join_field = 22, listed_game = 23;
}

// The pop-up answer of "Load Game Error": the name screen goes back to the network menu.
inline constexpr std::int32_t load_error_state = 163;

void draw_network_menu();
std::int32_t network_menu_event(std::int16_t object);
void draw_network_game_name();
std::int32_t network_game_name_event(std::int16_t object);
void draw_network_game_list();
std::int32_t network_game_list_event(std::int16_t object);
// Hosts (join 0) or joins (join 1) the network game of that name: 0 done, -4 after showing the refusal (a
// null name is refused the same way).
std::int32_t open_network_game(int join, const char* name);
// Opens the "Network Play" menu (the start menu's item).
int open_network_menu();

// An unattended run ("-host name") hosts its game under the name: a new game from the automatic set-up gets
// a second automatic manager for the joined PC; every manager not on holiday then waits to be resumed, and
// the function returns once a joined PC has resumed them all on the Manager Status screen and ended the
// turn there. The reason when the game cannot be hosted ("" when it is).
std::string host_unattended_game(const char* name);
