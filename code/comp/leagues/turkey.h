// The Turkish divisions: the first division of 18 heads the second division of 20 and the third division of
// 50 clubs in five first-phase groups of ten (group 1 the league's own table, groups 2-5 its stages 0-3); the
// top two of every group play a promotion group (stage 4: two promoted, third to fifth to the play-off) and
// the other eight of each group a classification group with their first-phase record (stages 5-9: the winner
// to the play-off, the last two relegated); the play-off of eight (stage 10) promotes its winner. Fates are
// written into the first-phase rows, from which the first division's season change moves the clubs; the
// season change also exchanges the second division with the third level when no league object plays that
// level, and regroups the third level's clubs into five groups by geography.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "code/comp/leagues/group_level.h"
#include "code/comp/leagues/table_league.h"

// The clubs the database lists under the five group records become clubs of the third level, each with its
// group; the number moved.
int fold_third_level_groups();
// The third level's clubs (first 50 in database order) into five groups of ten by the longitude of their
// city, west first; the number placed.
int assign_second_b_groups();

// The five group divisions of the Turkish third division.
std::vector<std::int32_t> turkish_third_level_groups();

// The third division, a league of its own that is not a division row.
class TUR_SECOND_B : public GROUPED_LEVEL {
public:
    TUR_SECOND_B(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    void next_stage() override;
    void record_winners() override;
    void record_final_positions() override;
    int has_promotion_places() override { return 1; }
    int has_relegation_places() override { return 1; }
    // The classification groups (stages 5-9) start from the first-phase record.
    bool carries_earlier_record(int stage) const override { return stage >= 5 && stage <= 9; }

    // Builds group i + 2 (i 0-3) as stage i; false after a report.
    bool create_group(int i) override;
    bool create_promotion_group();
    bool create_classification_groups();
    bool create_playoff();
    // The first-phase table of a club by its group division (null, reported, for another link).
    LEAGUE* reported_group_of(const CLUB& club) const;

    static constexpr int group_total = 10;
    static constexpr int stage_total = 11;
};

// The fates of Category B: its groups' play-off and promotion places, its play-off's winner.
extern const FATE_RULES turkish_second_b_fates;
