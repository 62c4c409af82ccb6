// The live league table: a group of matches counted up to the watched match's minute on a copy of the
// league's rows, which stay as they were; the area of a small league; the draw date's text.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "base/display/screen_manager.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/league.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/competition_records.h"
#include "code/match/match_engine.h"
#include "code/matchday/match_day.h"
#include "code/matchday/match_stats_block.h"
#include "code/matchday/screens/match_screens.h"
#include "code/services/comp_screens.h"
#include "code/services/service_slot.h"
#include "tests/comp_screens/headless_page.h"
#include "tests/support/recording_reports.h"

namespace {

// A block with no incidents yet. Zero would pass for a real value in several fields, so those get
// explicit marks: a zeroed event would belong to side 0, the home side, and a zeroed club id would
// name club 0.
MATCH_STATS_BLOCK zeroed_table_block()
{
    MATCH_STATS_BLOCK block;
    std::memset(&block, 0, sizeof block);
    for (BLOCK_EVENT& e : block.events) e.side = block_event_end;
    block.home_id = block.away_id = -1;
    block.period_end = 495;
    return block;
}

// Puts the goal into the first event still marked block_event_end, so goals stay in the order of
// the calls; a full list drops the goal silently. The block's teams[].goals is left alone, so just
// code that counts the events sees these goals.
void add_goal(MATCH_STATS_BLOCK& block, int side, int kind, int minute)
{
    for (BLOCK_EVENT& e : block.events)
        if (e.side == block_event_end) {
            e = BLOCK_EVENT{static_cast<std::uint8_t>(side), 1, static_cast<std::uint8_t>(kind), static_cast<std::uint8_t>(minute)};
            return;
        }
}

// Six clubs (ids 0..5) of a league with three points a win; clubs 0 and 1 have a game behind them.
class LIVE_TABLE : public ::testing::Test {
protected:
    void SetUp() override
    {
        league.team_count = 6;
        league.win_points = 3;
        league.draw_points = 1;
        league.promoted_count = 1;
        league.relegated_count = 1;
        league.match_day_count = 10;
        const std::int32_t clubs[6] = {0, 1, 2, 3, 4, 5};
        league.make_table(clubs);
        FIXTURE played{};
        played.home_id = 1;
        played.away_id = 0;
        played.home_goals = 2;
        played.away_goals = 0;
        // The score of normal time has to stand alone: a zero left here would read as a goalless
        // extra time or shoot-out.
        played.home_goals_extra = played.away_goals_extra = unplayed_goals;
        played.home_shootout = played.away_shootout = 255;
        league.apply_result(played, league.table, 6, 0, nullptr, nullptr);
        // The sort follows the result, so club 1, a 2:0 winner with three points, heads the stored
        // table; the test before kick-off relies on finding it in row 0.
        league.sort_table();
        day = std::make_unique<MATCH_DAY>(DATE::DATE_from_day_of_year(200, 2001), 1);
        // The day may hold just what add_match puts in, so that the first match added has index 0,
        // the index the tests pass as the watched match.
        day->matches().clear();
        day->matches().reserve(8);  // a test keeps the matches it adds by reference
        day->comps().clear();
        day->comps().push_back(MATCH_DAY_COMP{});
    }
    // Appends an unplayed match and stretches the single competition's range over it. The range
    // includes its last index: after the third call it runs from 0 to 2. The returned reference
    // lasts while the vector stays within its reserved eight; a ninth match would move the
    // storage.
    MATCH_DAY_MATCH& add_match(std::int32_t home, std::int32_t away)
    {
        MATCH_DAY_MATCH& m = day->matches().emplace_back();
        std::memset(&m.copy, 0, sizeof m.copy);
        m.copy.home_id = home;
        m.copy.away_id = away;
        m.copy.stage_index = -1;
        m.copy.home_goals = unplayed_goals;
        m.copy.home_goals_extra = m.copy.away_goals_extra = unplayed_goals;
        m.copy.home_first_leg = 255;
        m.last_step = 1;
        m.block = std::make_unique<MATCH_STATS_BLOCK>(zeroed_table_block());
        m.comp = 0;
        day->comps()[0].first_match = 0;
        day->comps()[0].last_match = static_cast<std::int32_t>(day->matches().size()) - 1;
        return m;
    }
    std::vector<std::int32_t> order(const LEAGUE_TABLE& rows) const
    {
        std::vector<std::int32_t> teams;
        // The unary plus yields a plain value, so push_back binds no reference to the row's own
        // field.
        for (std::size_t i = 0; i < rows.size(); ++i) teams.push_back(+rows[i].team);
        return teams;
    }
    // A raw copy of the stored rows. Comparing two of them catches a change in any field as well
    // as a change of order, which a check of single figures could miss.
    std::vector<unsigned char> table_bytes() const
    {
        std::vector<unsigned char> bytes(league.table.size() * sizeof(LEAGUE_TABLE_ROW));
        // An empty vector may give a null data pointer, which memcpy must not get even for zero
        // bytes.
        if (!bytes.empty()) std::memcpy(bytes.data(), league.table.rows.data(), bytes.size());
        return bytes;
    }
    LEAGUE league;
    std::unique_ptr<MATCH_DAY> day;
    test_support::RECORDING_REPORTS reports;
};

// The watched match has no engine here. If the goal of the other match were counted, club 4 would
// have three points and the order would change.
TEST_F(LIVE_TABLE, before_kick_off_the_live_table_is_the_real_one)
{
    add_match(2, 3);
    add_match(4, 5).block->teams[0].goals = 1;  // nothing counts before the watched match kicks off
    const std::vector<unsigned char> before = table_bytes();
    const LEAGUE_TABLE rows = live_league_rows(league, *day, 0);
    EXPECT_EQ(order(rows), order(league.table));
    EXPECT_EQ(+rows[0].team, 1);
    EXPECT_EQ(table_bytes(), before);
}

TEST_F(LIVE_TABLE, the_north_american_league_offers_no_table_from_its_stage_two_on)
{
    CLUB_COMP record{};
    record.id = 7;
    league.record = &record;
    reset_comp_objects(8);
    // live_table_league gets just the match and a null pointer, so the league is found through the
    // fixture's comp_id, which is why the object, the record and the fixture all carry 7.
    ASSERT_TRUE(set_comp_object(7, &league));
    const std::int32_t kept = AMERICAN_MAJOR_LEAGUE;
    MATCH_DAY_MATCH& m = add_match(2, 3);
    m.copy.comp_id = 7;
    // Stages 1 and 2 stand either side of the limit; the last row shows that another league keeps
    // its table.
    const struct {
        bool american;
        std::int8_t stage;
        bool table;
    } cases[] = {{true, -1, true}, {true, 0, true}, {true, 1, true}, {true, 2, false}, {true, 3, false}, {false, -1, true}};
    for (const auto& c : cases) {
        AMERICAN_MAJOR_LEAGUE = c.american ? 7 : -1;
        m.copy.stage_index = c.stage;
        // A club outside the league's conferences: the league's own table.
        EXPECT_EQ(live_table_league(m, nullptr), c.table ? &league : nullptr) << c.american << " stage " << int{c.stage};
    }
    // The global is put back for later tests, and the league lets go of the record, a local that
    // ends with this test while the league lives on in the fixture.
    AMERICAN_MAJOR_LEAGUE = kept;
    reset_comp_objects(0);
    league.record = nullptr;
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(LIVE_TABLE, the_group_counts_up_to_the_watched_minute_and_the_league_is_untouched)
{
    MATCH_DAY_MATCH& watched = add_match(2, 3);
    // The engine with its clock marks this match as kicked off, unlike the one in the test before
    // kick-off.
    watched.engine = std::make_unique<ZEV_MATCH_ENGINE>();
    watched.engine->clock = 330;
    watched.block->minute = 30;
    watched.block->teams[1].goals = 1;  // club 3 leads
    MATCH_DAY_MATCH& other = add_match(4, 5);  // still in play, further on: counted from its block
    other.block->minute = 40;
    add_goal(*other.block, 0, block_goal, 10);
    add_goal(*other.block, 1, block_own_goal, 20);  // for the home side
    add_goal(*other.block, 1, block_goal, 35);      // after the watched minute: not yet
    MATCH_DAY_MATCH& postponed = add_match(0, 1);
    postponed.copy.home_goals = postponed_goals;
    const std::vector<unsigned char> before = table_bytes();
    const LEAGUE_TABLE rows = live_league_rows(league, *day, 0);
    EXPECT_EQ(table_bytes(), before);
    ASSERT_EQ(rows.size(), 6u);
    // Looks a club up by id, since the live results may have moved its row. An absent club would
    // give the first row.
    const auto row_of = [&](std::int32_t team) -> const LEAGUE_TABLE_ROW& {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].team == team) return rows[i];
        return rows[0];
    };
    // Goals at 10 and 20 both go to club 4, the second as an own goal by side 1, and the one at 35
    // falls after minute 30: 2:0 and three points.
    EXPECT_EQ(+row_of(4).overall.goals_for, 2);
    EXPECT_EQ(+row_of(5).overall.goals_for, 0);
    EXPECT_EQ(+row_of(4).overall.points, 3);
    EXPECT_EQ(+row_of(3).overall.points, 3);
    EXPECT_EQ(row_of(0).overall.played, 1);  // the postponed match is not counted
    // count_live_result counts a finished match's incidents up to the minute alone.
    FIXTURE copy = other.copy;
    // At minute 15 just the goal of minute 10 counts, giving 1:0. The result goes into a copy, so
    // the match keeps its unplayed mark.
    count_live_result(*day, 1, copy, 15);
    EXPECT_EQ(copy.home_goals, 1);
    EXPECT_EQ(copy.away_goals, 0);
    // add_match left this field zero, so the 255 comes from count_live_result.
    EXPECT_EQ(copy.home_shootout, 255);
}

// The panel on a headless page.
struct DRAW_DATE : COMP_SCREEN_SERVICES {
    // Gives the same answer for any competition and stage: a draw on day 250.
    bool get_stage_facts(std::int32_t, int, COMP_STAGE_FACTS& facts) const override
    {
        facts = {};
        facts.kind = 2;
        facts.has_draw_date = true;
        facts.draw_date = DATE::DATE_from_day_of_year(250, 2001);
        return true;
    }
};

class LIVE_TABLE_PAGE : public HEADLESS_PAGE<LIVE_TABLE> {
protected:
    LIVE_TABLE_PAGE() : HEADLESS_PAGE("live_table_failed.png") {}
    void SetUp() override
    {
        HEADLESS_PAGE::SetUp();
        // draw is static and has no fixture to reach, so the league is handed over through this
        // pointer, set before the screen can call it.
        shown = &league;
        ASSERT_TRUE(screen_manager().open_screen(draw, no_event, 1));
        screen_manager().set_var(match_var::match, -1);
        screen_manager().set_current_slot(0);
    }
    void TearDown() override
    {
        HEADLESS_PAGE::TearDown();
        reset_game_state();
    }
    static void draw() { draw_live_league_table_panel(shown, 80, 545); }
    static EVENT_RESULT no_event(std::int16_t) { return 0; }
    // Clearing first matters: texts of the previous drawing would otherwise still be found by
    // shows.
    void redraw()
    {
        page().clear(1);
        screen_manager().player().current->draw();
    }
    bool shows(const std::string& text)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (text == page().object(i).text) return true;
        return false;
    }
    static inline LEAGUE* shown = nullptr;
};

TEST_F(LIVE_TABLE_PAGE, six_teams_give_a_nine_row_area_and_a_coming_draw_shows_its_date)
{
    const std::vector<unsigned char> before = table_bytes();
    redraw();
    EXPECT_EQ(table_bytes(), before);
    const std::int32_t area = screen_manager().get_var(match_var::table_area);
    ASSERT_GE(area, 0);
    // The two zone lines go with the one promoted and one relegated club of SetUp: 6 + 1 + 2 = 9.
    EXPECT_EQ(page().area(area).visible_rows, 9);  // six teams, the header and two zone lines
    EXPECT_TRUE(shows("Live League Table"));
    // Day 200 lies before the draw's day 250, so the draw is still to come and its text takes the
    // table's place.
    game_state().today = DATE::DATE_from_day_of_year(200, 2001);
    DRAW_DATE draw_date;
    // Declared after draw_date, so it is destroyed first and never outlives the object it points
    // to.
    SCOPED_SERVICE<COMP_SCREEN_SERVICES> installed{&draw_date};
    redraw();
    EXPECT_FALSE(shows("Live League Table"));
    bool draw_text = false;
    // rfind from position 0 tests the opening words alone; the date after them is not checked.
    for (int i = 0; i < page().object_count; ++i)
        draw_text = draw_text || std::string(page().object(i).text).rfind("The draw will be made on ", 0) == 0;
    EXPECT_TRUE(draw_text);
}

}  // namespace
