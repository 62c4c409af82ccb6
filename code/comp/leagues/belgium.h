// The Belgian divisions.
//
// The first division: 18 clubs over 34 match days, the top of the Belgian chain. Its season change
// moves the clubs of the whole chain: the pairwise exchanges, the fourth level's exchange with the third
// division and the third division's re-split into its two groups by the map.
//
// The second Belgian division: 18 clubs over 34 match days with three period tables (stages 0-2) whose
// winners, with the best-placed others, play a four-club promotion play-off group (stage 3).
//
// The third Belgian division: two groups of 16 on one calendar (Group A the league itself, Group B its stage 0),
// three period tables per group (stages 1-6), and after the season a title final (stage 7), a promotion play-off
// with the second division's 16th club (stage 8) and a relegation play-off with twelve fourth-division clubs
// (stage 9). It also picks the four fourth-division clubs promoted directly at the next season change.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "code/comp/leagues/league_tools.h"
#include "code/comp/leagues/table_league.h"

// The three divisions' rows.

// The clubs of the third division (database order, at most 32) sorted by the second map coordinate of their
// ground's city, smallest first; clubs without a ground or a city go last. The first 16 are marked Group A,
// the others Group B.
void split_belgian_third_division();
// Clubs ordered by the second map coordinate of their ground's city (smallest first, those without a ground
// or city last, database order among equals).
void sort_by_second_coordinate(std::vector<std::int32_t>& clubs);

inline constexpr std::int16_t belgian_playoff_code = 160;

class BEL_SECOND : public TABLE_LEAGUE {
public:
    BEL_SECOND(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);
    int process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats) override;
    void settle_positions() override;
    void next_stage() override;
    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override;
    void save_extra_to_disk(std::vector<std::uint8_t>& out) override;

    // The period of a match day (index from 0): 1 for 0-9, 2 for 10-21, 3 for 22-33.
    static int period_of(int match_day);

    std::uint8_t period_flags[3] = {0, 0, 0};
    std::int32_t unread_words[2] = {0, 0};  // kept in the state file only, written 0

private:
    void build_playoff_group();
};

// The news of a period winner's play-off place (type 17), to the division's followers.
void send_period_winner_news(const LEAGUE& league, std::int32_t club_id, int period);
// A period table of a Belgian league: the clubs in the given order, one meeting, no calendar.
std::unique_ptr<COMP> make_period_table(const LEAGUE& parent, std::span<const std::int32_t> clubs, int stage_index,
                                        std::int16_t caption, int games);

inline constexpr std::int16_t bel_group_a_code = 1055;
inline constexpr std::int16_t bel_group_b_code = 1056;
inline constexpr std::int16_t bel_promotion_playoff_code = 1112;
inline constexpr std::int16_t bel_relegation_playoff_code = 1106;
// The season year in which a new game starts: the third division's clubs are filed into their groups then.
inline constexpr std::int16_t belgian_opening_season = 2001;
inline constexpr std::uint8_t no_period_table = 254;
// The third division's stages: Group B, six period tables, the title final and the two play-offs.
inline constexpr int bel_third_stages = 10;

class BEL_THIRD : public TABLE_LEAGUE {
public:
    BEL_THIRD(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);
    int set_teams() override;
    void start_new_season() override;
    int process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats) override;
    void settle_positions() override;
    void next_stage() override;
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
    // The group table (0 A, 1 B) of a club, by its sub-division.
    LEAGUE* group_of(const CLUB& club);

    std::int32_t direct_promotion[4] = {-1, -1, -1, -1};

private:
    bool build_group_b();
    void build_title_final();
    void build_promotion_playoff();
    void build_relegation_playoff();
};

// The fates of the second and third divisions: their periods' play-off places and their play-offs.
extern const FATE_RULES belgian_second_division_fates;
extern const FATE_RULES belgian_third_division_fates;
