// The match day as the day road drives it: each part of the day gets its MATCH_DAY, made the current match
// day while its matches are played and the competitions take their results, then cleared and freed; and the
// evening calls of the weather, the officials and the simulated statistics. Installed by the shell.
#pragma once

#include "code/services/matchday.h"

class MATCH_DAY_RUNNER : public MATCH_DAY_CALLS {
public:
    void play_matches(const DATE& today, std::uint8_t time_of_day, int screens) const override;
    void close_matches(int screens) const override;
    void weather_daily_drift() const override;
    void officials_daily_update() const override;
    void replace_retired_officials(const CLUB_COMP& competition) const override;
    void simulated_stats_daily_update() const override;
};

// Frees the current match day when one is left open (a game cleaned up in the middle of a part of the day).
void free_current_match_day();
