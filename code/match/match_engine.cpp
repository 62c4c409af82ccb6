#include "code/match/match_engine.h"

ZEV_MATCH_ENGINE::ZEV_MATCH_ENGINE()
{
    for (int side = 0; side < 2; ++side) {
        managers[side].side = static_cast<std::int8_t>(side);
        managers[side].engine = this;
        managers[side].players = &players[side * squad_size];
    }
}

ZEV_MATCH_ENGINE::~ZEV_MATCH_ENGINE()
{
    for (MATCH_PLAYER& player : players) player.engine = nullptr;
}
