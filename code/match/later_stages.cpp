// The stages of the tick play that later work builds: defending and supporting the attack.
// Until each is built it notes once per match that it was asked for and does nothing.
#include "base/report.h"
#include "code/match/match_engine.h"

namespace {

enum UNBUILT : int {
    unbuilt_defend,
    unbuilt_support_attack,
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

void MATCH_PLAYER::defend() { report(*this, unbuilt_defend, "MATCH_PLAYER::defend"); }

void MATCH_PLAYER::support_attack(int) { report(*this, unbuilt_support_attack, "MATCH_PLAYER::support_attack"); }
