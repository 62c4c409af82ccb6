// Australia's league: a league phase of 13 clubs meeting three times, a play-off phase of the first six
// (stage 0, a league stage, one meeting each) and a final of the play-off phase's first two (stage 1, a one-
// match knock-out). The final's winner is champion; the history keeps three places.
#pragma once

#include <cstdint>
#include <span>

#include "code/comp/leagues/table_league.h"

inline constexpr std::int16_t aus_league_phase_code = 1076;
inline constexpr std::int16_t aus_playoff_phase_code = 1077;
inline constexpr std::int16_t aus_final_code = 150;

// The league's phases after the table, its history and its match rules.
class AUS_NSL : public TABLE_LEAGUE {
public:
    AUS_NSL(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    int set_teams() override;
    void next_stage() override;
    void record_winners() override;
    void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                            std::int16_t next_round, std::int32_t value, int performance, int full_text,
                            COMP_TEXT& text) override;
    std::uint8_t history_places() override;
    void apply_match_rules(FIXTURE& fixture) override;

    static constexpr int team_total = 13;
    static constexpr int playoff_teams = 6;

private:
    void build_playoff_phase();
    void build_final();
};
