// The stages of the tick play that later work builds: the holder's decision, the move towards a cell and the
// step back.
// Until each is built it notes once per match that it was asked for and does nothing.
#include "base/report.h"
#include "code/match/match_engine.h"

namespace {

enum UNBUILT : int {
    unbuilt_decide_on_ball,
    unbuilt_move_to,
    unbuilt_step_back,
};

}  // namespace

void ZEV_MATCH_ENGINE::report_unbuilt(int stage, const char* name) const
{
    const std::uint32_t bit = 1u << stage;
    if (unbuilt_reported & bit) return;
    unbuilt_reported |= bit;
    debug_text("ZEV_MATCH_ENGINE - %s is not built: nothing happens", name);
}

namespace {

void report(const MATCH_PLAYER& p, int stage, const char* name)
{
    if (p.engine) p.engine->report_unbuilt(stage, name);
}

}  // namespace

void MATCH_PLAYER::decide_on_ball(int) { report(*this, unbuilt_decide_on_ball, "MATCH_PLAYER::decide_on_ball"); }

std::uint8_t MATCH_PLAYER::move_to(int, int, int, bool, int)
{
    report(*this, unbuilt_move_to, "MATCH_PLAYER::move_to");
    return 0;
}

void MATCH_PLAYER::step_back(bool) { report(*this, unbuilt_step_back, "MATCH_PLAYER::step_back"); }
