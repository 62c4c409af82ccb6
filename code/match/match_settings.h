// Whether the engine plays matches at all ("ENABLE_MATCH_ENGINE=" of the automatic set-up file; off, every
// match is played in the quick mode). The match day resets it with its own settings.
#pragma once

struct MATCH_ENGINE_SETTINGS {
    bool engine_on = true;
};
MATCH_ENGINE_SETTINGS& match_engine_settings();
void reset_match_engine_settings();
inline bool match_engine_enabled() { return match_engine_settings().engine_on; }
