// The Scottish divisions. The premier division (12 clubs meeting three times) heads the chain: after 33
// rounds it splits into a championship and a relegation group of six for five more rounds (10 clubs meeting
// four times in 1999). The first division (10 clubs meeting four times) sends its champion up; in 1999 its
// second and third meet the premier division's last in a play-off group of three. The second and third
// divisions (10 clubs meeting four times) share one calendar. Every calendar has a Christmas block chosen by
// the day of a December Saturday.
#pragma once

#include <cstdint>
#include <span>

#include "code/comp/leagues/table_league.h"

class SCO_PRM : public TABLE_LEAGUE {
public:
    SCO_PRM(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    int set_teams() override;
    bool daily_update(const DATE& today, int evening) override;

    // Whether every club has played the rounds before the split (a full table of 12).
    bool ready_to_split() const;
    // Builds the two groups' fixtures in this league's own table; the table then ranks the groups apart.
    void split_league();
    // The order after the split: a club 7th or lower after its 33rd match ranks below every club that was not.
    static int compare_split_groups(const LEAGUE& league, const LEAGUE_TABLE_ROW& a, const LEAGUE_TABLE_ROW& b);

    static constexpr int split_rounds = 33;
    static constexpr int group_size = 6;
};

class SCO_FIRST : public TABLE_LEAGUE {
public:
    SCO_FIRST(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    void next_stage() override;

    // The 1999 play-off group; false (reported) when it cannot be built.
    bool create_playoff_stage();

    static constexpr std::int16_t playoff_season = 1999;
};
