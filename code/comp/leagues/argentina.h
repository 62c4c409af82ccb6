// The Argentine divisions. The first division: 20 clubs playing an Opening Stage (the league itself, August to
// December) and a Closing Stage (stage 0, February to May), with stage 1 a table of the whole season. Nobody goes down
// by table place: the two worst points averages over three seasons do, and two more can lose the Third and
// Fourth Promotion of the second division. As the top of the Argentine chain it runs the chain's season
// change, the second division's exchange with the third level included.
#pragma once

#include <cstdint>
#include <span>

#include <vector>

#include "code/comp/leagues/points_average.h"
#include "code/comp/leagues/table_league.h"

struct CLUB_COMP;
struct CUP_ROUND;
class LEAGUE_STAGE;

// The first division's stages, calendars, points averages and the chain's season change.
class ARG_PRM : public TABLE_LEAGUE {
public:
    // Builds the league for the season, or restores it from its state file when one exists.
    ARG_PRM(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    int process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats) override;
    void start_new_season() override;
    void record_winners() override;
    void update_points_average(int season_end) override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int has_relegation_places() override { return 1; }
    void promote_and_relegate(int mode) override;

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

// The second division, a league of its own that is not a division row: 25 clubs in a first phase (its
// champion goes up), three groups of eight of the others, the Second Promotion knock-out of eight (its winner
// goes up) and the Third and Fourth Promotion, two-legged ties against the first division's third- and
// fourth-worst averages. Its two worst points averages go down to the third level at the season change, which
// the first division runs.
class ARG_SECOND : public TABLE_LEAGUE {
public:
    ARG_SECOND(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    void next_stage() override;
    void record_winners() override;
    void update_points_average(int season_end) override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    void rank_teams() override;
    bool is_original_fixture(const FIXTURE&, int) override { return false; }
    int has_promotion_places() override { return 1; }
    int has_relegation_places() override { return 1; }

    // The first 25 clubs of the division that have a zone; merit pot and TV money. 0 when fewer are found.
    int set_teams() override;
    bool seed_averages();
    static std::span<const POINTS_SEED> seed_table();

    // The phases, each false after a report (the stage index stays where it was).
    bool make_groups();
    bool make_second_promotion();
    bool make_promotion_playoffs();
    // The Second Promotion's eight clubs in place order (after the relegation by average).
    std::vector<std::int32_t> second_promotion_entrants();

    static constexpr int team_total = 25;
    static constexpr int first_phase_days = 25;
    static constexpr int group_days = 14;
    static constexpr int planned_stages = 6;

private:
    // Ends the season after a phase that could not be built: the planned stages stop at the last one made.
    void give_up_phases();
    // The two worst averages not yet relegated go down (fate 3 in the first phase).
    void relegate_by_average();
    // The club's first-phase fate, 255 when it has no row.
    std::uint8_t first_phase_fate(std::int32_t team);
};

// The two divisions' fates: the first's relegation by average and its codes; the second's phases.
extern const FATE_RULES argentine_first_division_fates;
extern const FATE_RULES argentine_second_division_fates;
