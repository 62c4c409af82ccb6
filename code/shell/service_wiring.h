// The real providers of the service interfaces that exist so far, installed by init_game and removed by
// shutdown_game.
#pragma once

void install_game_services();
void remove_game_services();

// The fixture ids of the running game are forgotten when its calendar goes.
void forget_fixture_ids();
