// The Scottish first division: 10 clubs meeting four times; the champion goes up, two go down. In 1999 its
// second and third meet the premier division's last in a play-off group of three (its only stage), whose top
// two play in the premier division the next season.
#pragma once

#include "code/comp/leagues/national_league.h"

class SCO_FIRST : public NATIONAL_LEAGUE {
public:
    SCO_FIRST(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
    void start_new_season() override;
    void next_stage() override;
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override;
    void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                            std::int16_t next_round, std::int32_t value, int performance, int full_text,
                            COMP_TEXT& text) override;
    void record_team_outcome(CLUB* team, int stage, std::uint8_t position, std::uint8_t best,
                             std::uint8_t worst) override;

    // The 1999 play-off group; false (reported) when it cannot be built.
    bool create_playoff_stage();

    static constexpr int team_total = 10;
    static constexpr int match_days_total = 36;
    static constexpr std::int16_t playoff_season = 1999;
};
