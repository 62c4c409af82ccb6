#include "code/shell/game_session.h"

#include <chrono>

#include "code/database/names/nationality.h"

namespace {

GAME_SESSION session;
std::int64_t (*fixed_clock)() = nullptr;

}  // namespace

GAME_SESSION& game_session() { return session; }

void reset_game_session()
{
    session = GAME_SESSION{};
    new_fifa_rules_flag = 0;
}

DATE no_game_date() { return DATE::DATE_from_dmy(1, 0, 2001); }

std::int64_t wall_clock_seconds()
{
    if (fixed_clock) return fixed_clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void set_wall_clock(std::int64_t (*clock)()) { fixed_clock = clock; }
