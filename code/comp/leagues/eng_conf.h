// The English Conference, the top non-league level: 22 clubs over 42 match days, two promoted (subject to
// the third division's stadium requirement) and three relegated to the feeder leagues. Built only when the
// nation's lower levels are played.
#pragma once

#include <cstdint>
#include <span>

#include "code/comp/leagues/domestic_league.h"

struct CLUB_COMP;

// Rows 21 and 22 of the Conference calendar for a key (day of month of row 20, the Saturday nearest 19
// December, less 16); a key outside 0-6 is reported and gets the fallback rows.
void set_conference_holiday_block(std::span<LEAGUE_MATCH_DAY> days, int key, std::int16_t season_year);

class eng_conf : public DOMESTIC_LEAGUE {
public:
    // Builds the league for the season, or restores it from its state file when one exists.
    eng_conf(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;

    static constexpr int team_total = 22;
    static constexpr int match_days_total = 42;
    static constexpr int holiday_row = 21;
};
