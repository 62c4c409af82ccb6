// Feeds damaged cup state files to the cup's reader: a file must be refused with the cup left as it was, or
// taken whole; a file taken is written and read back to the same bytes, and the cup's tree can be walked.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "code/comp/comp_stats.h"
#include "code/comp/cup_stage.h"
#include "code/comp/league_stage.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_cup.h"

namespace {

// Each input runs against a fresh cup with no entrants, over a world of shared tables that is
// built once per process and must exist before any cup is made. Refused bytes must have logged an
// error and left the cup's tables and statistics empty. Accepted bytes are written out, read into
// a second cup and written again, before the tie tree is walked and outcomes are recorded. The
// seeds come from cups that are started, drawn and filled in by hand, then saved by the same
// writer.
void make_world_once()
{
    static const bool made = [] {
        test_support::make_cup_world(40);
        reset_comp_objects(database_tables().comps.count);
        return true;
    }();
    (void)made;
}

test_support::TEST_CUP empty_cup() { return test_support::TEST_CUP(2, 2001, {}, {}); }

std::vector<std::uint8_t> sample(int teams, int legs, bool third_place, bool with_stage)
{
    make_world_once();
    // The seed comes from the arguments alone, 8 + 1 = 9 for the first sample, so random numbers
    // used earlier have no effect on what this sample draws.
    seed_random_numbers(static_cast<std::int32_t>(teams + legs));
    auto rows = test_support::knockout_rows(teams, test_support::day_of(5, 0, 2001), 2001, legs, 1, 0, 0, 0);
    if (third_place) test_support::add_third_place_row(rows, 2001);
    std::vector<std::int32_t> clubs;
    for (int c = 0; c < teams; ++c) clubs.push_back(c);
    test_support::TEST_CUP cup(2, 2001, clubs, rows);
    cup.start();
    cup.make_draw(0);
    cup.tie_table[0][0].results[0].home_goals = 2;
    // Two pairs are stored but only the first is counted, so the pair holding -1 lies past the
    // count.
    cup.team_values = {{1, 5}, {-1, 0}};
    cup.team_value_count = 1;
    if (with_stage) {
        // The stage clubs 20 to 26 stay apart from the cup's own entrants, which are numbered from
        // 0 to teams - 1. last_stage is 0 while the knockout stage is built and moves to 1 only
        // once the group stage is in its slot.
        cup.stage_count = 2;
        cup.last_stage = 0;
        cup.stages.resize(2);
        const std::vector<std::int32_t> stage_clubs = {20, 21, 22, 23};
        const std::vector<CUP_ROUND> stage_rows = test_support::knockout_rows(4, test_support::day_of(5, 3, 2001), 2001, 1, 0, 0, 0, 0);
        cup.stages[0] = std::make_unique<CUP_STAGE>(cup, stage_clubs, cup.record, stage_rows, 2001, 0, 1, 1052, 20, 1, 1, 0, nullptr);
        // A group stage after it, and the cup's statistics with a ranking.
        LEAGUE_STAGE_SETTINGS settings;
        settings.team_count = 3;
        settings.record = cup.record;
        settings.season_year = 2001;
        settings.stage_index = 1;
        settings.round_code = 1000;
        const std::vector<std::int32_t> group_clubs = {24, 25, 26};
        cup.stages[1] = std::make_unique<LEAGUE_STAGE>(cup, settings, group_clubs, std::span<const LEAGUE_MATCH_DAY>{});
        cup.last_stage = 1;
        cup.own_stats = std::make_unique<COMP_STATS>(&cup);
        // own_stats owns the object and stats only points at it, so the two must be set together
        // and stats must be renewed whenever own_stats is replaced.
        cup.stats = cup.own_stats.get();
        cup.rank_teams();
    }
    cup.make_state_file_name(1);
    return cup.write_state();
}

}  // namespace

std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs()
{
    return {sample(8, 1, false, false), sample(16, 2, true, false), sample(4, 1, true, true)};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    make_world_once();
    static test_support::RECORDING_REPORTS reports;
    // Cleared for each input, because the refusal check below counts errors and must not see those
    // of an earlier input.
    reports.clear();
    test_support::TEST_CUP cup = empty_cup();
    const std::vector<std::uint8_t> input(data, data + size);
    if (!cup.read_state(input)) {
        // A refusal without a logged error fails just as one that leaves data behind does. The
        // debug text is printed before the abort because nothing else would tell which reason
        // applied.
        if (reports.error_count() == 0 || !cup.round_table.empty() || !cup.entrants.empty() || !cup.stages.empty() ||
            cup.stats) {
            std::fprintf(stderr, "%zu errors, size %zu\n%s\n", reports.error_count(), size, get_debug_text().c_str());
            std::abort();
        }
        return 0;
    }
    const std::vector<std::uint8_t> written = cup.write_state();
    test_support::TEST_CUP again = empty_cup();
    // The second writing is compared with the first, not with the input, so an accepted file need
    // not be laid out exactly as the writer would do it.
    if (!again.read_state(written) || again.write_state() != written) std::abort();
    std::vector<std::int16_t> sides;
    for (int r = 0; r < static_cast<int>(cup.tie_table.size()); ++r)
        for (int t = 0; t < static_cast<int>(cup.tie_table[static_cast<std::size_t>(r)].size()); ++t)
            for (int side = 0; side < 2; ++side) {
                // The same vector is passed for each side. Whatever it holds afterwards must index
                // the entrants, so -1 fails here as well as a number past the end.
                cup.get_tie_side_teams(r, t, side, sides);
                for (std::int16_t e : sides)
                    if (e < 0 || e >= static_cast<int>(cup.entrants.size())) std::abort();
            }
    // This comes last, after the bytes have been compared, and has no check of its own: only a
    // crash or an abort inside the call would show.
    for (int r = 0; r < static_cast<int>(cup.round_table.size()); ++r) cup.record_tie_outcome(0, r);
    return 0;
}
