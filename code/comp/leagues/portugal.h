// The Portuguese divisions: the premier and second divisions (18 clubs each on 34 Sundays) and the third
// level, played only with the nation's lower divisions: three regional groups of 20 on 38 match days (the North
// group as the league's own table, the Central and South groups as its stages 0 and 1); each group's winner
// goes up and its last four go down. The premier division heads the chain and, when no league object plays the
// third level, exchanges the second division's relegated clubs with clubs drawn from the three regional
// divisions; with the third level played it decides next season's groups by latitude. A B club never rises to
// its parent's division.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "code/comp/leagues/group_level.h"
#include "code/comp/leagues/table_league.h"

class POR_PRM : public TABLE_LEAGUE {
public:
    POR_PRM(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    void start_new_season() override;

    // The third level unplayed: the relegated second-division clubs (and a B club whose parent came down
    // beside it) go to the north regional division, as many regional clubs come up. Counted first: only as
    // many go down as come up. The number exchanged.
    int exchange_with_regional_divisions();
    // With the third level played: the reserve clubs settled on the finished tables, then the exchanges of the
    // chain and of the second division with each of the three groups.
    void promote_and_relegate(int mode) override;
    // The third level played: its relegated clubs go to the fourth level and as many Portuguese clubs of the
    // fourth or the generic lower level come up, drawn at random (counted first: never more down than come up).
    // The number that came up.
    int exchange_with_fourth_level();
    // Next season's groups of the third level by latitude: the southernmost 20 South, the next 20 Central, the
    // rest North. The number of clubs regrouped.
    static int regroup_third_level();
};

// The group divisions of the Portuguese third level: North, Central, South.
std::vector<std::int32_t> portuguese_third_level_groups();

class POR_SECOND_B : public GROUPED_LEVEL {
public:
    POR_SECOND_B(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;

    // Builds the Central (0) or South (1) group as that stage; false after a report.
    bool create_group(int i) override;
};

