// The Brazilian third national division: 56 clubs drawn into eight groups of seven (the league itself is
// "Group A", stages 0-6 "Group B" to "Group H"), the first two of each in a seeded two-legged "Second
// Round" (stage 7), its eight winners in two third-round groups of four (stages 8, 9) whose first two go up,
// and a final of the two group winners (stage 10). The last two of each first-round group lose their
// national division at the season change, which the first division runs.
#pragma once

#include <cstdint>
#include <vector>

#include "code/comp/league.h"

struct CLUB_COMP;

class bra_nat_third : public LEAGUE {
public:
    bra_nat_third(std::int16_t season_year, CLUB_COMP* record);

    void start_new_season() override;
    void next_stage() override;
    void record_winners() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override;
    void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                            std::int16_t next_round, std::int32_t value, int performance, int full_text,
                            COMP_TEXT& text) override;
    void rank_teams() override;
    void record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                             std::uint8_t worst) override;
    int setup_rules() override;

    // Draws the 56 clubs of the division into the working list and makes Group A's table; 0 (after a
    // report) when the division has fewer than 56 clubs: the season is not played short.
    int set_teams();
    // Groups B to H from the working list; false after a report.
    bool make_groups();
    // The Second Round's sixteen clubs in entrant order: the first two of each group seeded by points.
    std::vector<std::int32_t> second_round_entrants();

    static constexpr int team_total = 56;
    static constexpr int group_size = 7;
    static constexpr int planned_stages = 11;

    bool loaded = false;
    std::vector<std::int32_t> working_list;  // the season's draw, kept until the groups are made

private:
    bool build_season(bool restart);
    bool make_second_round();
    bool make_third_round();
    bool make_final();
    void give_up_stages();
};
