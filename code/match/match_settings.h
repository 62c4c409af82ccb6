// How the engine plays matches: at all ("ENABLE_MATCH_ENGINE=" of the automatic set-up file; off, every match
// is played in the quick mode) and tick by tick (off in the game until all of the tick play is built). The
// match day resets them with its own settings.
#pragma once

struct MATCH_ENGINE_SETTINGS {
    bool engine_on = true;
    bool tick_play_on = false;
};
MATCH_ENGINE_SETTINGS& match_engine_settings();
void reset_match_engine_settings();
inline bool match_engine_enabled() { return match_engine_settings().engine_on; }
