/*
 * Holds the process's one set of service pointers, null after reset.
 */
#include "code/database/game_services.h"

GAME_SERVICES& game_services()
{
    static GAME_SERVICES services;
    return services;
}

void reset_game_services() { game_services() = GAME_SERVICES{}; }
