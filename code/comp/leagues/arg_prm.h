// The Argentine first division: 20 clubs playing an Opening Stage (the league itself, August to December)
// and a Closing Stage (stage 0, February to May), with stage 1 a table of the whole season. Nobody goes down
// by table place: the two worst points averages over three seasons do, and two more can lose the Third and
// Fourth Promotion of the second division. As the top of the Argentine chain it runs the chain's season
// change, the second division's exchange with the third level included.
#pragma once

#include <cstdint>
#include <span>

#include "code/comp/leagues/domestic_league.h"
#include "code/comp/leagues/points_average.h"

struct CLUB_COMP;
class LEAGUE_STAGE;

inline constexpr std::uint8_t argentine_ruling_body = 3;

class arg_prm : public DOMESTIC_LEAGUE {
public:
    // Builds the league for the season, or restores it from its state file when one exists.
    arg_prm(std::int16_t season_year, CLUB_COMP* record);

    int process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats) override;
    void start_new_season() override;
    void record_winners() override;
    void update_points_average(int season_end) override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                            std::int16_t next_round, std::int32_t value, int performance, int full_text,
                            COMP_TEXT& text) override;
    void record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                             std::uint8_t worst) override;
    int setup_rules() override;
    int has_relegation_places() override { return 1; }
    void promote_and_relegate(int mode) override;

    // Fills the table with the first 20 clubs of the division, works out the merit pot and pays the TV
    // money; 0 when fewer clubs are found.
    int set_teams() override;
    // Makes the Closing Stage (0) and the season table (1); false after a report.
    bool make_stages();
    // The figures of the two seasons before the first one (all entries free when a seed club is missing).
    bool seed_averages();

    static constexpr int team_total = 20;
    static constexpr int stage_days = 19;
    static std::span<const POINTS_SEED> seed_table();
};

// The text of a club relegated by its average, formatted into `text` (clickable club and competition).
void describe_average_relegation(const COMP& league, std::int32_t team, COMP_TEXT& text);
