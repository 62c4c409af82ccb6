// The match day screens' rules as data: the control button's labels, the space bar's speed, the check's
// joined names, the overview's rows and headings, and the latest scores' pages.
#include <gtest/gtest.h>


#include <cstring>
#include <string>

#include "base/display/screen_manager.h"
#include "code/match/match_engine.h"
#include "code/matchday/match_day.h"
#include "code/matchday/screens/latest_scores.h"
#include "code/matchday/screens/match_overview.h"
#include "code/matchday/screens/match_screens.h"
#include "code/matchday/screens/team_check.h"
#include "platform/events.h"
#include "tests/comp_screens/headless_page.h"
#include "tests/support/recording_reports.h"

namespace {

MATCH_STATS_BLOCK empty_block()
{
    MATCH_STATS_BLOCK block;
    std::memset(&block, 0, sizeof block);
    for (BLOCK_EVENT& e : block.events) e.side = block_event_end;
    block.home_id = block.away_id = -1;
    block.period_end = 495;
    return block;
}

void add_event(MATCH_STATS_BLOCK& block, int side, int row, int kind, int minute)
{
    for (BLOCK_EVENT& e : block.events)
        if (e.side == block_event_end) {
            e = BLOCK_EVENT{static_cast<std::uint8_t>(side), static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(kind),
                            static_cast<std::uint8_t>(minute)};
            return;
        }
}

TEST(MATCH_CONTROL_LABEL, follows_the_phase_and_the_holds_of_the_slots)
{
    test_support::RECORDING_REPORTS reports;
    screen_manager().set_current_slot(0);
    MATCH_WATCH watch;
    char text[120];
    std::int32_t flags = 0;
    struct CASE {
        int type;
        std::int32_t own, other;
        const char* label;
        std::int32_t flags;
    };
    const CASE cases[] = {{1, 0, 0, "Waiting", 0x1021},        {2, 0, 0, "Kick Off\nMatch", 0x1021},
                          {3, 0, 0, "Re-start\nMatch", 0x1021}, {4, 1, 1, "Resume\nMatch", 0x1021},
                          {4, 0, 1, "Paused", 0x1061},          {4, 0, 0, "Pause\nMatch", 0x1021},
                          {5, 0, 0, "Continue\nGame", 0x1021}};
    for (const CASE& c : cases) {
        watch.paused[0] = c.own;
        watch.paused[3] = c.other;
        watch.paused_count = static_cast<std::uint8_t>((c.own ? 1 : 0) + (c.other ? 1 : 0));
        ASSERT_EQ(get_match_control_label(c.type, &watch, text, sizeof text, &flags), 1) << c.type;
        EXPECT_STREQ(text, c.label) << c.type;
        EXPECT_EQ(flags, c.flags) << c.label;
    }
    EXPECT_EQ(reports.error_count(), 0u);
    // A type outside 1..5 empties the text; a short text is refused untouched.
    EXPECT_EQ(get_match_control_label(6, &watch, text, sizeof text, &flags), 0);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(flags, 0x1021);
    std::strcpy(text, "kept");
    EXPECT_EQ(get_match_control_label(2, &watch, text, 99, &flags), 0);
    EXPECT_STREQ(text, "kept");
    EXPECT_EQ(get_match_control_label(2, nullptr, text, sizeof text, &flags), 0);
    EXPECT_EQ(reports.error_count(), 3u);
}

TEST(MATCH_SCREEN, space_bar_picks_the_next_faster_speed_and_after_the_fastest_the_slowest)
{
    // Items: 0 very fast (20), 1 fast, 2 medium, 3 slow, 4 very slow (150); -1 a speed that is none of them.
    const int cases[][2] = {{0, 4}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {-1, 4}};
    for (const auto& c : cases) EXPECT_EQ(space_bar_speed_index(c[0]), c[1]) << c[0];
}

TEST(TEAM_CHECK, names_are_joined_with_and_after_a_comma_from_three_on)
{
    std::vector<TEAM_CHECK_NAME> names;
    EXPECT_EQ(join_check_names(names), "");
    names.push_back({"Smith", 1});
    EXPECT_EQ(join_check_names(names), "Smith");
    names.push_back({"Jones", 2});
    EXPECT_EQ(join_check_names(names), "Smith and Jones");
    names.push_back({"Brown", 3});
    EXPECT_EQ(join_check_names(names), "Smith, Jones, and Brown");
    names.push_back({"Black", 4});
    EXPECT_EQ(join_check_names(names), "Smith, Jones, Brown, and Black");
}

TEST(MATCH_OVERVIEW, a_players_minutes_join_on_his_row_up_to_ten_characters)
{
    test_support::RECORDING_REPORTS reports;
    MATCH_STATS_BLOCK block = empty_block();
    add_event(block, 0, 4, block_goal, 9);            // 10
    add_event(block, 1, 2, block_own_goal, 14);       // the away side's own goal: a home row
    add_event(block, 0, 4, block_penalty_goal, 19);   // joins as "10, pen 20"
    add_event(block, 0, 4, block_goal, 39);           // would make 14 characters: a new row
    add_event(block, 1, 7, block_missed_penalty, 60);
    add_event(block, 1, 7, block_shootout_scored, 0); // the shoot-out part, not a row
    add_event(block, 0, 3, 12, 70);                   // no such kind: reported and skipped
    const std::vector<OVERVIEW_ROW> rows = overview_rows(block);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].side, 0);
    EXPECT_EQ(rows[0].minutes, (std::vector<std::string>{"10, pen 20,", "40"}));
    EXPECT_EQ(rows[1].side, 0);
    EXPECT_EQ(rows[1].player_side, 1);
    EXPECT_EQ(rows[1].kind, block_own_goal);
    EXPECT_EQ(rows[1].minutes, (std::vector<std::string>{"15"}));
    EXPECT_EQ(rows[2].side, 1);
    EXPECT_EQ(rows[2].minutes, (std::vector<std::string>{"61"}));
    EXPECT_EQ(reports.error_count(), 1u);

    MATCH_STATS_BLOCK pens = empty_block();
    add_event(pens, 1, 1, block_penalty_goal, 4);
    add_event(pens, 1, 1, block_goal, 6);
    add_event(pens, 1, 1, block_goal, 7);
    EXPECT_EQ(overview_rows(pens)[0].minutes, (std::vector<std::string>{"pen 5, 7,", "8"}));
}

TEST(MATCH_OVERVIEW, the_heading_reads_the_period_and_whether_it_is_played)
{
    test_support::RECORDING_REPORTS reports;
    const struct {
        int end;
        const char* playing;
        const char* stopped;
    } cases[] = {{495, "First Half", "Kick Off"},
                 {990, "Second Half", "Half Time"},
                 {1155, "First Half Extra Time", "End of 90 Minutes"},
                 {1320, "Second Half Extra Time", "Half Time Extra Time"},
                 {0, "Full Time", "Full Time"},
                 {1, "Full Time", "Full Time"}};
    for (const auto& c : cases) {
        EXPECT_EQ(period_heading(c.end, 4), c.playing) << c.end;
        EXPECT_EQ(period_heading(c.end, 3), c.stopped) << c.end;
    }
    EXPECT_EQ(period_heading(700, 4), "");
    EXPECT_EQ(reports.error_count(), 1u);
    MATCH_STATS_BLOCK block = empty_block();
    EXPECT_EQ(possession_split(block), 50);
    block.teams[0].possession[4] = 64;
    EXPECT_EQ(possession_split(block), 50);  // the away side's figure not counted yet
    block.teams[1].possession[4] = 36;
    EXPECT_EQ(possession_split(block), 64);
}

TEST(MATCH_SCREENS, a_stage_and_round_link_packs_a_competition_below_512_only)
{
    EXPECT_EQ(stage_round_link(3, 2, 5), 3 * (1 << 22) + 2 * (1 << 11) + 5);
    EXPECT_EQ(stage_round_link(511, 0x7FF, 0x7FF), 511 * (1 << 22) + 0x7FF * (1 << 11) + 0x7FF);
    EXPECT_EQ(stage_round_link(512, 1, 1), -1);  // a plain heading
}

// A match day of one competition built by hand: the matches' blocks, steps and fixtures as a test sets them.
class LATEST_SCORES : public ::testing::Test {
protected:
    void SetUp() override
    {
        day = std::make_unique<MATCH_DAY>(DATE::DATE_from_day_of_year(200, 2001), 1);
        day->matches().clear();
        day->comps().clear();
        day->comps().push_back(MATCH_DAY_COMP{});
    }
    MATCH_DAY_MATCH& add_match(std::uint8_t last_step)
    {
        MATCH_DAY_MATCH& m = day->matches().emplace_back();
        std::memset(&m.copy, 0, sizeof m.copy);
        m.copy.home_id = m.copy.away_id = -1;
        m.copy.home_goals = unplayed_goals;
        m.copy.home_first_leg = 255;
        m.last_step = last_step;
        m.block = std::make_unique<MATCH_STATS_BLOCK>(empty_block());
        m.comp = 0;
        MATCH_DAY_COMP& comp = day->comps()[0];
        comp.first_match = 0;
        comp.last_match = static_cast<std::int32_t>(day->matches().size()) - 1;
        return m;
    }
    std::vector<SCORE_PAGE> pages(int reference, int rows = 20) { return latest_scores_pages(*day, 0, reference, rows); }
    test_support::RECORDING_REPORTS reports;
    std::unique_ptr<MATCH_DAY> day;
};

TEST_F(LATEST_SCORES, before_kick_off_every_match_reads_nil_nil_and_a_dash)
{
    add_match(step_not_taken);
    MATCH_DAY_MATCH& other = add_match(1);
    add_event(*other.block, 0, 1, block_goal, 3);
    const SCORE_PAGE page = pages(0)[0];
    ASSERT_EQ(page.size(), 8u);  // two matches of four rows
    for (int row : {0, 4}) {
        EXPECT_TRUE(page[static_cast<std::size_t>(row)].score);
        EXPECT_EQ(page[static_cast<std::size_t>(row)].home_goals, "0    ");
        EXPECT_EQ(page[static_cast<std::size_t>(row)].away_goals, "    0");
        EXPECT_EQ(page[static_cast<std::size_t>(row)].status, "-");
    }
}

TEST_F(LATEST_SCORES, nothing_later_than_the_reference_minute_shows_and_a_players_goals_join)
{
    add_match(1).block->minute = 29;  // the watched match, the reference
    MATCH_DAY_MATCH& other = add_match(1);
    other.block->minute = 35;
    other.block->period_end = 495;
    add_event(*other.block, 0, 2, block_goal, 10);
    add_event(*other.block, 0, 2, block_penalty_goal, 20);
    add_event(*other.block, 1, 5, block_own_goal, 25);   // the away side's own goal: the home half, orange
    add_event(*other.block, 1, 6, block_goal, 30);       // minute 31: after the reference minute
    const SCORE_PAGE page = pages(0)[0];
    const SCORE_ROW& score = page[4];
    EXPECT_EQ(score.home_goals, "3    ");
    EXPECT_EQ(score.away_goals, "    0");
    EXPECT_EQ(score.status, "1ST");
    EXPECT_EQ(page[5].home.text, "   11, pen 21");
    EXPECT_EQ(page[6].home.text, "   og 26");
    EXPECT_EQ(page[5].away.text, "");
    // At half time of the reference match the other one, further on, is shown at its stage. (The match is taken
    // again by its place: adding the other one may have moved the day's matches.)
    MATCH_DAY_MATCH& watched = day->matches()[0];
    watched.last_step = 4;
    watched.block->period_end = 990;
    EXPECT_EQ(pages(0)[0][4].status, "1ST");
    EXPECT_EQ(latest_scores_rank(990, false), 2);
    EXPECT_EQ(latest_scores_rank(1320, true), 9);
    EXPECT_EQ(latest_scores_rank(77, true), 255);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(LATEST_SCORES, postponed_and_abandoned_matches_read_p_and_a_on_both_sides)
{
    add_match(1);
    MATCH_DAY_MATCH& postponed = add_match(step_not_taken);
    postponed.copy.home_goals = postponed_goals;
    MATCH_DAY_MATCH& abandoned = add_match(8);
    const std::vector<SCORE_PAGE> all = pages(0);
    EXPECT_EQ(all[0][4].home_goals.substr(0, 1), "P");
    EXPECT_EQ(all[0][4].away_goals.substr(4, 1), "P");
    EXPECT_EQ(all[0][8].home_goals.substr(0, 1), "A");
    EXPECT_EQ(all[0][8].away_goals.substr(4, 1), "A");
    (void)abandoned;
}

TEST_F(LATEST_SCORES, matches_that_do_not_fit_start_the_next_page_and_a_tall_one_is_cut)
{
    for (int i = 0; i < 5; ++i) add_match(1);
    const std::vector<SCORE_PAGE> split = pages(0, 10);
    ASSERT_EQ(split.size(), 3u);  // two matches of four rows a page
    EXPECT_EQ(split[0].size(), 8u);
    EXPECT_EQ(split[2].size(), 4u);
    // A page has at least four rows.
    EXPECT_EQ(pages(0, 1).size(), 5u);
    // One match with more incidents than a page holds is cut at the page's end.
    MATCH_DAY_MATCH& busy = day->matches()[0];
    busy.block->minute = 10;
    for (int row = 0; row < 12; ++row) add_event(*busy.block, 0, row, block_sent_off, 5);
    const std::vector<SCORE_PAGE> cut = pages(0, 10);
    EXPECT_EQ(cut[0].size(), 10u);
    EXPECT_TRUE(cut[0][0].score);
    EXPECT_TRUE(cut[1][0].score);
}


// The panel on a headless page: a score row's goals are three texts in the narrow score column, the home
// goals, ":" and the away goals (as one text it was wider than the column and lost the away goals).
class LATEST_SCORES_PAGE : public HEADLESS_PAGE<LATEST_SCORES> {
protected:
    LATEST_SCORES_PAGE() : HEADLESS_PAGE("latest_scores_failed.png") {}
    void SetUp() override
    {
        HEADLESS_PAGE::SetUp();
        set_current_match_day(day.get());
    }
    void TearDown() override
    {
        set_current_match_day(nullptr);
        HEADLESS_PAGE::TearDown();
    }
    static void draw()
    {
        std::int32_t upper = 80;
        draw_latest_scores_panel(&upper, 545);
    }
    static EVENT_RESULT no_event(std::int16_t) { return 0; }
    // The panel opened on its first page for match 0 and drawn.
    static void open_panel()
    {
        SCREEN_MANAGER& screens = screen_manager();
        ASSERT_TRUE(screens.open_screen(draw, no_event, 1));
        screens.set_var(match_var::match, 0);
        screens.set_var(match_var::group, 0);
        screens.set_var(match_var::page, 1);
        screens.set_current_slot(0);
        page().clear(1);
        screens.player().current->draw();
    }
};

TEST_F(LATEST_SCORES_PAGE, a_score_row_writes_the_home_goals_the_colon_and_the_away_goals_apart)
{
    add_match(1);
    SCREEN_MANAGER& screens = screen_manager();
    ASSERT_NO_FATAL_FAILURE(open_panel());
    const std::int32_t first = screens.get_var(match_var::first_row);
    ASSERT_GE(first, 0);
    // The first row is the score row of the only match.
    const auto text_at = [&](int k) { return std::string(page().object(first + k).text); };
    EXPECT_EQ(text_at(1), "0    ");
    EXPECT_EQ(text_at(2), ":");
    EXPECT_EQ(text_at(3), "    0");
    EXPECT_EQ(text_at(latest_scores_row_objects + 2), "");  // the next row is no score row
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(page().object(first + k).area, page().object(first + 1).area);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(LATEST_SCORES_PAGE, the_pages_turn_by_themselves_until_the_middle_text_holds_them)
{
    for (int i = 0; i < 12; ++i) add_match(1);
    SCREEN_MANAGER& screens = screen_manager();
    ASSERT_NO_FATAL_FAILURE(open_panel());
    const int count = screens.get_var(match_var::page_count);
    ASSERT_GE(count, 2);
    const std::int16_t hold = static_cast<std::int16_t>(screens.get_var(match_var::first_row) +
                                                        screens.get_var(match_var::rows_per_page) * latest_scores_row_objects + 1);
    const auto middle = [&] { return std::string(page().object(hold).text); };
    const std::string of = "/" + std::to_string(count);
    EXPECT_EQ(middle(), "Page 1" + of);
    // A pass before the page's time is up leaves it; one 5,000 ticks after the last fill turns it.
    LIVE_MARKS marks;
    EXPECT_EQ(process_latest_scores_panel_event(-1, marks), 0);
    EXPECT_EQ(middle(), "Page 1" + of);
    const auto time_up = [&] {
        platform::advance_virtual_clock(5000);  // the headless clock
        LIVE_MARKS passed;
        process_latest_scores_panel_event(-1, passed);
        return passed.changed;
    };
    EXPECT_TRUE(time_up());
    EXPECT_EQ(middle(), "Page 2" + of);
    // Pressing the middle text holds the page: its time passes and it stays.
    LIVE_MARKS pressed;
    process_latest_scores_panel_event(hold, pressed);
    EXPECT_TRUE(pressed.redraw);
    page().clear(1);
    screens.player().current->draw();
    EXPECT_EQ(middle(), "Hold 2" + of);
    EXPECT_TRUE(time_up());
    EXPECT_EQ(middle(), "Hold 2" + of);
    // A second press lets it turn again.
    process_latest_scores_panel_event(hold, pressed);
    page().clear(1);
    screens.player().current->draw();
    EXPECT_EQ(middle(), "Page 2" + of);
    EXPECT_TRUE(time_up());
    EXPECT_EQ(middle(), (count > 2 ? "Page 3" : "Page 1") + of);
    EXPECT_EQ(reports.error_count(), 0u);
}

}  // namespace
