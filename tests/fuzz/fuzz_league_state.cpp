// Feeds damaged league state files to the league's reader: a file must be refused with the league left as it
// was, or taken whole; a file taken is written back at its size (an older file one byte longer) and from then on
// byte for byte, and the league then sorts, settles and answers for its table without leaving its arrays.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <vector>

#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_stats.h"
#include "code/comp/cup_stage.h"
#include "code/comp/fix_man.h"
#include "code/comp/league.h"
#include "code/comp/league_stage.h"
#include "code/matchday/match_stats_block.h"
#include "code/services/match_stats_block.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_cup.h"
#include "tests/support/test_world.h"

namespace {

class FUZZ_LEAGUE : public LEAGUE {
public:
    FUZZ_LEAGUE() { record = database_tables().comps.get(0); }
};

void make_world_once()
{
    static const bool made = [] {
        test_support::make_test_world();
        reset_comp_objects(database_tables().comps.count);
        return true;
    }();
    (void)made;
}

std::vector<std::uint8_t> sample(int teams, bool head_to_head, bool with_stage, bool with_stats)
{
    make_world_once();
    FUZZ_LEAGUE league;
    league.round_count = 2;
    league.win_points = 3;
    league.draw_points = 1;
    league.tie_breaks[0] = head_to_head ? tie_break_head_to_head : tie_break_goal_difference;
    std::vector<std::int32_t> clubs;
    for (int c = 0; c < teams; ++c) clubs.push_back(c);
    league.make_table(clubs);
    league.match_days.assign(3, LEAGUE_MATCH_DAY{});
    league.match_day_count = 3;
    if (with_stats) {
        league.own_stats = std::make_unique<COMP_STATS>(&league);
        league.stats = league.own_stats.get();
    }
    if (teams >= 2) {
        FIXTURE f = make_fixture(0, 0, 1, 200, 2001);
        f.home_goals = 2;
        f.away_goals = 1;
        MATCH_STATS_BLOCK block{};
        for (int side = 0; side < 2; ++side)
            for (int line = 0; line < 20; ++line) MATCH_STATS_EDITOR(block).set_line(side, line, line == 0 ? side : -1, line == 0 ? 10 + side : -1);
        league.process_fixture(f, with_stats ? &block : nullptr);
        league.sort_table();
    }
    league.points_averages.push_back(POINTS_AVERAGE{1, 1.5f, 1, 0, 0, 0, 0, 30, 20});
    league.team_values = {TEAM_VALUE{2, 4}};
    league.team_value_count = 1;
    if (with_stage) {
        LEAGUE_STAGE_SETTINGS settings;
        settings.team_count = 3;
        settings.record = league.record;
        settings.tie_breaks[0] = tie_break_goal_difference;
        const std::vector<std::int32_t> group{4, 5, 6};
        league.stages.resize(2);
        league.stages[0] = std::make_unique<LEAGUE_STAGE>(league, settings, group, std::span<const LEAGUE_MATCH_DAY>{});
        // A knock-out play-off after the group.
        const std::vector<std::int32_t> playoff_clubs{0, 1, 2, 3};
        const std::vector<CUP_ROUND> rows = test_support::knockout_rows(4, test_support::day_of(5, 4, 2001), 2001, 1, 0, 0, 0, 0);
        league.stages[1] = std::make_unique<CUP_STAGE>(league, playoff_clubs, league.record, rows, 2001, 1, 1, 1052, 20, 1, 1, 0,
                                                       nullptr);
        league.stage_count = 2;
        league.last_stage = 1;
    }
    return league.write_state();
}

}  // namespace

std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs()
{
    static test_support::RECORDING_REPORTS reports;
    return {sample(0, false, false, false), sample(4, true, true, true), sample(6, false, true, false),
            sample(3, true, false, true)};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    make_world_once();
    static test_support::RECORDING_REPORTS reports;
    reports.clear();
    FUZZ_LEAGUE league;
    const std::vector<std::uint8_t> before = league.write_state();
    const std::vector<std::uint8_t> input(data, data + size);
    if (!league.read_state(input)) {
        if (league.write_state() != before || reports.error_count() == 0) std::abort();
        return 0;
    }
    // Fields without meaning (the rows' array handles) are written as 0: from the first rewrite on the bytes
    // are stable.
    const std::vector<std::uint8_t> again = league.write_state();
    // A file written before the merit flag was kept ends without it and gains it.
    if (again.size() != input.size() && again.size() != input.size() + 1) std::abort();
    FUZZ_LEAGUE copy;
    if (!copy.read_state(again) || copy.write_state() != again) std::abort();
    if (league.table.size() != static_cast<std::size_t>(std::max<int>(league.team_count, 0))) std::abort();
    league.table_view = 0;
    league.sort_table();
    league.settle_positions();
    for (const LEAGUE_TABLE_ROW& row : league.table.rows) {
        std::uint8_t stake = 0;
        FIXTURE f = make_fixture(0, row.team, league.table[0].team, 200, 2001);
        f.round_key = 20;
        league.get_match_importance(f, 0, &stake);
        league.apply_result(f, league.table, league.team_count, 0, nullptr, nullptr);
    }
    league.is_completed(1, 1);
    return 0;
}
