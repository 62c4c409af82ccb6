// The Spanish divisions. The first division (20 clubs on Sundays with a Saturday television pick) heads the
// chain above the second division (22 clubs). Its season change exchanges clubs with the second division and,
// when no league object plays the third level, between the second division and the third level's four groups;
// a reserve (B) club never rises to its first team's division. When the nation is set up without its third
// level, a placeholder league of 22 clubs stands in for it, never played. The third level, played only with the
// nation's lower divisions, has four regional groups of 20 (the first group as the league's own table, the other
// three as stages 0-2; a group may play with 19), then four promotion groups of four (stages 3-6) whose winners
// go up, and a two-round relegation play-off of the four 16th-placed clubs (stages 7 and 8).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "code/comp/leagues/group_level.h"
#include "code/comp/leagues/table_league.h"

class SPA_LOWER;

class SPA_FIRST : public TABLE_LEAGUE {
public:
    // Restored or new; when the nation is set up without its third level the placeholder comes with it
    // (restored from its own state file, else built).
    SPA_FIRST(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);
    ~SPA_FIRST() override;

    void start_new_season() override;
    // No bytes of its own: the placeholder, when there is one, writes its own state file.
    void save_extra_to_disk(std::vector<std::uint8_t>& out) override;

    // The third level unplayed: the second division's relegated clubs (and a B club whose first team now
    // plays beside it) go to the first group, and as many clubs come up: the placeholder's table rows in
    // order, then the clubs of the four groups in database order, never a B club whose first team plays in
    // the second division. The number exchanged.
    int exchange_with_third_level();
    // The exchanges of the chain, and with the third level played (after the reserve (B) clubs are settled on
    // the finished tables) those of the second division with each of its four groups.
    void promote_and_relegate(int mode) override;
    // The third level played: its relegated clubs go to the fourth level and as many fourth-level clubs come
    // up (one more when a group played with 19; never more down than come up). The number that came up.
    int exchange_with_fourth_level();
    // Next season's four groups of the 80 third-level clubs by the position of their city: the twenty
    // southernmost form the fourth group, the rest from west to east the first, second and third. False
    // (reported, nothing changed) without exactly 80.
    static bool regroup_third_level();

    // The placeholder third level, owned while the nation is set up without its third level (null else).
    // The game enters it in the registry under the third level's id once every nation's competitions are
    // entered; the season change reaches it through that entry.
    std::unique_ptr<SPA_LOWER> lower_league;
};

// The division of a club's partner (its first team or its B club), -1 without one.
std::int32_t partner_division(const CLUB& club, bool* is_parent = nullptr);
// The set-teams step of a second division as its row says it; then a B club whose first team plays in the
// division above (`above`) can never take a promotion place. 0 when the step fails.
int take_clubs_barring_b_clubs(TABLE_LEAGUE& second, std::int32_t above);

// The Spanish third level when the nation is set up without it: a placeholder league of 22 clubs (reserve
// clubs of the two divisions above first, then a draw among the third-level groups and the fourth level) that
// is never played. It has a calendar and fixtures but no daily processing and never completes; the first
// division's exchange takes its table order for the clubs that come up.
class SPA_LOWER : public TABLE_LEAGUE {
public:
    // Its record is the third level's competition; restored from its state file, else built without the table
    // sort, statistics and ranking.
    explicit SPA_LOWER(std::int16_t season_year);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    // 1 when all 22 rows were filled.
    int set_teams() override;
    // Settings, clubs and fixtures for the next season (no table sort, ranking or managers' review).
    void start_new_season() override;
    bool is_completed(int /*include_stages*/, int /*process*/) override { return false; }
    bool daily_update(const DATE& /*today*/, int /*evening*/) override { return false; }
    int is_playable(const FIXTURE& /*fixture*/) override { return 0; }
    bool joins_chain() const override { return false; }

    static constexpr int team_total = 22;
};

// The four group divisions of the Spanish third level, first to fourth.
std::vector<std::int32_t> spanish_third_level_groups();

class SPA_SECOND_B : public GROUPED_LEVEL {
public:
    SPA_SECOND_B(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    // The first group, once the clubs listed under any group's division have joined the level.
    int set_teams() override;
    void start_new_season() override;
    bool daily_update(const DATE& today, int evening) override;
    void next_stage() override;
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override;
    void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                            std::int16_t next_round, std::int32_t value, int performance, int full_text,
                            COMP_TEXT& text) override;
    void record_team_outcome(CLUB* team, int stage, std::uint8_t position, std::uint8_t best,
                             std::uint8_t worst) override;
    int has_promotion_places() override { return 1; }
    int has_relegation_places() override { return 1; }

    // Builds group g + 2 (g 0-2) as stage g; false after a report.
    bool create_group(int g) override;
    // Stages 3-6 from the groups' top four, by one of three drawn layouts.
    bool create_promotion_groups();
    // Stage 7: the four 16th-placed clubs.
    bool create_relegation_playoff();
    // Stage 8: the two losers of stage 7.
    bool create_relegation_final();

    // The layout drawn for the promotion groups (-1 before the draw).
    int promotion_layout = -1;

    static constexpr int group_total = 20;
    static constexpr int stage_total = 9;
};

// For promotion group j (0-3) of layout L (0-2), the group (1-4) whose club in place k (0-3) joins it.
int spanish_promotion_source(int layout, int promotion_group, int place);
