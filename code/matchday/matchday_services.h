// Match day's answers to the subsystems below it, installed by the shell: the weather of a match for the
// engine (WEATHER_PROVIDER, weather.h) and the current match day for the human managers' settings.
#pragma once

#include "code/services/match_events.h"
#include "code/services/matchday.h"

class MATCH_DAY_PROVIDER : public MATCH_DAY_SERVICES {
public:
    bool is_being_played(std::int32_t fixture) const override;
    void mark_human_matches() const override;
    bool is_club_playing_now(std::int32_t club) const override;
    std::unique_ptr<MATCH_IN_PLAY> match_in_play(const CLUB& club) const override;
    bool stats_slot_matches(std::int32_t slot, std::int32_t club_a, std::int32_t club_b, int day,
                            int year) const override;
    bool read_stats_slot(std::int32_t slot, std::int32_t club_a, std::int32_t club_b, int day, int year,
                         MATCH_STATS_BLOCK* block) const override;
    void match_player_name(const MATCH_STATS_BLOCK& block, int side, int line, char* text, int length) const override;
    int referee_strictness(std::int32_t official) const override;
    bool record_referee_mark(std::int32_t official, int dismissals, int cautions, int mark) const override;
};

// The commentary's handler for every match the engine sets up.
class MATCH_EVENT_PROVIDER : public MATCH_EVENT_SERVICES {
public:
    std::unique_ptr<MATCH_EVENT_SINK> make_handler(bool play_crowd) const override;
};

// The idle routine of the screens while a match day exists: steps the background match.
void match_day_idle();
