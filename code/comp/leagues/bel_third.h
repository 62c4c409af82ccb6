// The third Belgian division: two groups of 16 on one calendar (Group A the league itself, Group B its stage 0),
// three period tables per group (stages 1-6), and after the season a title final (stage 7), a promotion play-off
// with the second division's 16th club (stage 8) and a relegation play-off with twelve fourth-division clubs
// (stage 9). It also picks the four fourth-division clubs promoted directly at the next season change.
#pragma once

#include <cstdint>

#include "code/comp/leagues/domestic_league.h"
#include "code/comp/leagues/league_tools.h"

inline constexpr std::int16_t bel_group_a_code = 1055;
inline constexpr std::int16_t bel_group_b_code = 1056;
inline constexpr std::int16_t bel_promotion_playoff_code = 1112;
inline constexpr std::int16_t bel_relegation_playoff_code = 1106;
// The season year in which a new game starts: the third division's clubs are filed into their groups then.
inline constexpr std::int16_t belgian_opening_season = 2001;
inline constexpr std::uint8_t no_period_table = 254;

class bel_third : public DOMESTIC_LEAGUE {
public:
    bel_third(std::int16_t season_year, CLUB_COMP* record);
    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
    void start_new_season() override;
    int process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats) override;
    void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                            std::int16_t next_round, std::int32_t value, int performance, int full_text,
                            COMP_TEXT& text) override;
    void settle_positions() override;
    void next_stage() override;
    void record_winners() override;
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override;
    void record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                             std::uint8_t worst) override;
    void rank_teams() override;
    void get_team_list(std::vector<std::int32_t>& teams) override;
    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override;
    void save_extra_to_disk(std::vector<std::uint8_t>& out) override;

    // Group B, or null when it was not built.
    LEAGUE* group_b() const;
    // The period (1-3) of a match day: 0-9, 10-19, 20-29.
    static int period_of(int match_day);
    // The stage index of a group's (0 A, 1 B) period table, creating it when asked; 254 when there is none.
    std::uint8_t find_period_table(int group, int period, bool create);

    std::uint8_t period_flags[6] = {0, 0, 0, 0, 0, 0};  // A1, B1, A2, B2, A3, B3
    std::int32_t direct_promotion[4] = {-1, -1, -1, -1};

private:
    bool build_group_b();
    void build_title_final();
    void build_promotion_playoff();
    void build_relegation_playoff();
    // The group table (0 A, 1 B) of a club, by its sub-division.
    LEAGUE* group_of(const CLUB& club);
};
