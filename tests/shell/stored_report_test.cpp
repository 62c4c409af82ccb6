// A match report kept by the statistics store survives a save and a load: the block in the match's slot still
// holds the reference to its event log, and the log read by that reference gives the same report lines.
#include <cstring>
#include <string>
#include <vector>

#include "code/matchday/match_events.h"
#include "code/matchday/match_stats.h"
#include "code/shell/main_loop.h"
#include "code/shell/saved_game.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

using STORED_REPORT = ENGLAND_GAME;

// The report lines of a stored block's log, read by its reference ("" when it does not load).
std::vector<std::string> report_of(const MATCH_STATS_BLOCK& block)
{
    EVENT_LOG_REF ref{};
    std::memcpy(&ref, &block.event_log, sizeof ref);
    MATCH_EVENT_HANDLER handler;
    if (!handler.load_event_log(ref)) return {};
    std::vector<std::string> lines;
    for (int n = 0; n < handler.log_length; ++n) {
        std::string text;
        for (int part = 0; handler.get_report_text(handler.log[static_cast<std::size_t>(n)], &block, -1, part, text); ++part)
            lines.push_back(text);
    }
    return lines;
}

TEST_F(STORED_REPORT, a_stored_matchs_report_loads_by_its_reference_after_a_save_and_a_load)
{
    start_new_game();
    // The days go on until the store keeps a match with a log (the pre-season friendlies come first).
    MATCH_STATS* store = get_match_stats();
    ASSERT_NE(store, nullptr);
    std::int32_t slot = -1;
    MATCH_STATS_BLOCK kept = make_stats_block();
    for (int day = 0; day < 60 && slot < 0; ++day) {
        run_game_days(1);
        store = get_match_stats();
        for (int group = 0; group < 4 && slot < 0; ++group) {
            for (std::int32_t s = store->group_start(group); s < store->cursor(group); ++s) {
                MATCH_STATS_BLOCK block = make_stats_block();
                EVENT_LOG_REF ref{};
                if (store->read_slot(s, &block) != 1) continue;
                std::memcpy(&ref, &block.event_log, sizeof ref);
                if (ref.count <= 0) continue;
                slot = s;
                kept = block;
                break;
            }
        }
    }
    ASSERT_GE(slot, 0) << "no match kept a log in 60 days";
    const std::vector<std::string> before = report_of(kept);
    ASSERT_FALSE(before.empty());

    const std::string path = saves.file("report.sav");
    ASSERT_EQ(save_game_data(path.c_str(), 22), 1) << get_debug_text();
    clean_up_game(0);
    ASSERT_EQ(load_game_data(path.c_str()), 1) << get_debug_text();
    store = get_match_stats();
    ASSERT_NE(store, nullptr);
    MATCH_STATS_BLOCK loaded = make_stats_block();
    ASSERT_EQ(store->read_slot(slot, &loaded), 1);
    EXPECT_EQ(std::memcmp(&loaded, &kept, sizeof kept), 0);
    EXPECT_EQ(report_of(loaded), before);
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

}  // namespace
