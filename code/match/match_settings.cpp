/*
 * Keeps one shared settings object; reset puts its default values back.
 */
#include "code/match/match_settings.h"

namespace {

MATCH_ENGINE_SETTINGS settings;

}  // namespace

MATCH_ENGINE_SETTINGS& match_engine_settings() { return settings; }
void reset_match_engine_settings() { settings = MATCH_ENGINE_SETTINGS{}; }
