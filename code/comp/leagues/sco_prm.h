// The Scottish premier division, head of the Scottish chain: 12 clubs meet three times, then split into a
// championship and a relegation group of six for five more rounds (10 clubs meeting four times in 1999).
#pragma once

#include <cstdint>

#include "code/comp/leagues/national_league.h"

inline constexpr std::uint8_t scottish_ruling_body = 24;

class SCO_PRM : public NATIONAL_LEAGUE {
public:
    SCO_PRM(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
    void start_new_season() override;
    bool daily_update(const DATE& today, int evening) override;
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override;
    void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                            std::int16_t next_round, std::int32_t value, int performance, int full_text,
                            COMP_TEXT& text) override;

    // Whether every club has played the rounds before the split (a full table of 12).
    bool ready_to_split() const;
    // Builds the two groups' fixtures in this league's own table; the table then ranks the groups apart.
    void split_league();
    // The order after the split: a club 7th or lower after its 33rd match ranks below every club that was not.
    static int compare_split_groups(const LEAGUE& league, const LEAGUE_TABLE_ROW& a, const LEAGUE_TABLE_ROW& b);

    static constexpr int split_rounds = 33;
    static constexpr int group_size = 6;
};

// The Scottish Boxing Day row by the day of December on which the Saturday before it falls (15 to 22).
void add_scottish_boxing_day(NOTATION_CALENDAR& calendar, int december_day);
