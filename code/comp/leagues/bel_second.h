// The second Belgian division: 18 clubs over 34 match days with three period tables (stages 0-2) whose
// winners, with the best-placed others, play a four-club promotion play-off group (stage 3).
#pragma once

#include <cstdint>

#include "code/comp/leagues/domestic_league.h"
#include "code/comp/leagues/league_tools.h"

inline constexpr std::int16_t belgian_playoff_code = 160;

class bel_second : public DOMESTIC_LEAGUE {
public:
    bel_second(std::int16_t season_year, CLUB_COMP* record);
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
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override;
    void record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                             std::uint8_t worst) override;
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
