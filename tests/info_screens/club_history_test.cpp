// The club history screen: honours rows of at most eight years, the landmark list's paging, and the page
// drawn over the test world with the records and history faked (a national side's dimmed tabs, a record kind
// chosen on the Records view, the Competitions pop-up of a club without league seasons, the landmark pages).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/display/screen_manager.h"
#include "code/database/records/database_tables.h"
#include "code/info/screens/club_history.h"
#include "code/services/club_history_queries.h"
#include "code/services/club_records.h"
#include "code/services/comp_screens.h"
#include "code/services/service_slot.h"
#include "tests/comp_screens/headless_page.h"
#include "tests/support/test_world.h"

namespace {

// Builds one season's line. Without a fourth argument the runner-up is -1, meaning none.
COMP_HONOUR_LINE honour(std::int32_t comp, int year, std::int32_t winners, std::int32_t runners_up = -1)
{
    COMP_HONOUR_LINE line;
    line.comp_id = comp;
    line.year = year;
    line.winners = winners;
    line.runners_up = runners_up;
    return line;
}

// The rows are asked for side 5, with 4 as a second id that counts as the same side.
TEST(CLUB_HISTORY, honours_rows_hold_eight_years)
{
    std::vector<COMP_HONOUR_LINE> honours;
    // Twelve wins in a row, 1980 to 1991, overflow one row of eight and leave four years for a
    // second.
    for (int year = 1980; year < 1992; ++year) honours.push_back(honour(0, year, 5));
    // Side 5 is the runner-up here, so this year needs a row of its own with placing 2.
    honours.push_back(honour(0, 1995, 7, 5));
    honours.push_back(honour(2, 1990, 9, 7));  // third: neither winner nor runner-up
    honours.push_back(honour(2, 1996, 4, 7));  // West Germany's title counts with the side
    const std::vector<HONOURS_ROW> rows = honours_rows(honours, 5, 4);
    struct ROW {
        std::int32_t comp;
        int placing;
        const char* years;
    };
    // Repeated cells are blanked: -1 stands for the same competition as the row above, and placing
    // 0 for the same placing continued. The 1996 title therefore has -1 for its competition but
    // still shows placing 1.
    const ROW expected[] = {{0, 1, "  1980, 1981, 1982, 1983, 1984, 1985, 1986, 1987"},
                            {-1, 0, "  1988, 1989, 1990, 1991"},
                            {-1, 2, "  1995"},
                            {2, 3, "  1990"},
                            {-1, 1, "  1996"}};
    // The loop indexes both lists by the number of rows, so a different length must end the test
    // first.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].comp_id, expected[i].comp) << i;
        EXPECT_EQ(rows[i].placing, expected[i].placing) << i;
        EXPECT_EQ(rows[i].years, expected[i].years) << i;
    }
}

// Checks the limits of the layout instead of exact row counts, so it holds for any row count that
// fits. The cases sit on both sides of the limit, 100 and 101.
TEST(CLUB_HISTORY, landmarks_beyond_100_are_paged_to_their_last_entry)
{
    struct CASE {
        int entries;
        bool paged;
    };
    const CASE cases[] = {{0, false}, {100, false}, {101, true}, {230, true}};
    for (const CASE& c : cases) {
        const LANDMARK_LAYOUT layout = landmark_layout(c.entries, 125, 545, 14);
        EXPECT_EQ(layout.paged, c.paged) << c.entries;
        if (!c.paged) {
            EXPECT_EQ(layout.table_top, 125);
            EXPECT_EQ(layout.pages, 1);
            continue;
        }
        EXPECT_EQ(layout.table_top, 150) << "the page controls take the first line";
        // The moved table has 545 - 25 - 150 = 370 units, so at most 26 rows of 14 fit (364).
        EXPECT_LE(layout.table_top + layout.rows * 14, 545 - 25) << "every listed row fits the moved table";
        // This and the next check together fix the page count as entries divided by rows, rounded
        // up. With 26 rows, 101 entries would need 4 pages (104 places) and 230 would need 9
        // (234).
        EXPECT_GE(layout.pages * layout.rows, c.entries) << "the last entries have a page";
        EXPECT_LT((layout.pages - 1) * layout.rows, c.entries) << "no empty last page";
    }
}

// The records and the history as the fakes give them: every kind applies but the national ones (27 for
// clubs, the league kinds for national sides), and a landmark chain of a chosen length.
class FAKE_RECORDS : public CLUB_HISTORY_QUERIES, public CLUB_RECORD_TEXT_SERVICES, public COMP_SCREEN_SERVICES {
public:
    // Tests change this and the cup list between draws; the next draw reads the new values.
    int landmark_count = 0;
    std::vector<CLUB_CUP_RUN_LINE> cups;
    std::vector<CLUB_CUP_RUN_LINE> cup_runs(const CLUB&) const override { return cups; }
    // Fills out with the entries from skip onward, at most the given number, or all the rest when
    // that number is negative. It returns the full chain length whatever was listed, so a caller
    // can work out the pages from a partial request.
    int landmarks(const CLUB&, int skip, int most, std::vector<CLUB_LANDMARK_LINE>& out) const override
    {
        out.clear();
        for (int i = skip; i < landmark_count && (most < 0 || i < skip + most); ++i) {
            CLUB_LANDMARK_LINE line;
            line.date = DATE::DATE_from_dmy(1, 1, 2000);
            line.text = std::make_unique<COMP_TEXT>(("Event " + std::to_string(i)).c_str());
            // The line owns its text through a unique_ptr and cannot be copied, so it is moved
            // into the list.
            out.push_back(std::move(line));
        }
        return landmark_count;
    }
    bool record_applies(int kind, const CLUB& club, int scope) const override
    {
        // In the test world the national sides start at id 24.
        const bool national = club.id >= 24;
        // Kinds 32 and 27 are settled before the general rule for national sides. That rule then
        // refuses 1, 2 and 28 to 31, so a kind such as 17 still applies to them.
        if (kind == 32) return scope == 2 && !national;
        if (kind == 27) return national;
        if (national) return kind != 1 && kind != 2 && (kind < 28 || kind > 31);
        return true;
    }
    int get_record_name(int kind, char* out, int length) const override
    {
        // Only kind 18 has a real name; others read like "Kind 17". The name of kind 18 has no %d,
        // and printf ignores the argument left over.
        std::snprintf(out, static_cast<std::size_t>(length), kind == 18 ? "Most Goals in Match" : "Kind %d", kind);
        return 1;
    }
    int get_scope_name(int scope, char* out, int length) const override
    {
        std::snprintf(out, static_cast<std::size_t>(length), scope == 1 ? "Modern Day" : "This Season");
        return 1;
    }
};

// Connects the fake to three service slots and draws the screen without a display. Tests set
// screen variables, draw, and then look for page objects by action and parameter.
class CLUB_HISTORY_PAGE : public HEADLESS_PAGE<::testing::Test> {
protected:
    CLUB_HISTORY_PAGE() : HEADLESS_PAGE("club_history_failed.png") {}
    void SetUp() override
    {
        // The world has to exist before the page set-up of the base class runs.
        test_support::make_test_world();
        HEADLESS_PAGE::SetUp();
    }
    static std::int32_t var(int v) { return screen_manager().get_var(v); }
    // Returns the first object on the current page with this action and parameter, or -1. Tests
    // use -1 to show that an item is missing or dimmed, so it must be ruled out before the result
    // is passed to an event.
    static std::int16_t object_with(std::int32_t action, std::int32_t parameter)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (page().object(i).action == action && page().object(i).parameter == parameter) return static_cast<std::int16_t>(i);
        return -1;
    }
    test_support::RECORDING_REPORTS reports;
    // Declared before the three slots, so it is built before them and destroyed after them.
    FAKE_RECORDS fake;
    SCOPED_SERVICE<CLUB_HISTORY_QUERIES> history{&fake};
    SCOPED_SERVICE<CLUB_RECORD_TEXT_SERVICES> texts{&fake};
    SCOPED_SERVICE<COMP_SCREEN_SERVICES> comps{&fake};
};

// Action 2 marks the view tabs, with the view number as parameter: 4 and 9 must not be selectable
// for a national side, while 8 must.
TEST_F(CLUB_HISTORY_PAGE, national_side_dims_positions_and_transfers)
{
    DATABASE_TABLES& db = database_tables();
    ASSERT_EQ(open_club_history_screen(db.clubs.get(24), 0, 0), 1);
    // Sets a view that this side may not show. The draw itself puts it right, which is why the
    // variable is read only afterwards.
    screen_manager().set_var(history_var::view, 9);
    draw_current();
    EXPECT_EQ(var(history_var::view), 1) << "a national side's Transfers view falls back to Competitions";
    EXPECT_EQ(object_with(2, 4), -1);
    EXPECT_EQ(object_with(2, 9), -1);
    EXPECT_GE(object_with(2, 8), 0);
    // The Players view: "Most Capped Player" an item, the league kinds 17, 23 and 24 too (only 1, 2 and the
    // transfer kinds are refused by the fake), the fans' player dimmed.
    screen_manager().set_var(history_var::view, 8);
    draw_current();
    EXPECT_GE(object_with(10, 27), 0);
    EXPECT_EQ(object_with(10, 32), -1);
}

TEST_F(CLUB_HISTORY_PAGE, records_kind_opens_its_view_at_the_top)
{
    DATABASE_TABLES& db = database_tables();
    ASSERT_EQ(open_club_history_screen(db.clubs.get(0), 0, 0), 1);
    EXPECT_EQ(var(history_var::view), 3);
    // Kind 16 and scroll position 7 stand in for an earlier visit, so the checks below can see the
    // event replace both.
    screen_manager().set_var(history_var::players_kind, 16);
    screen_manager().set_var(20, 7);
    draw_current();
    const std::int16_t goals = object_with(5, 18);
    // A missing object would pass -1 to the event, so the test ends here instead.
    ASSERT_GE(goals, 0);
    EXPECT_EQ(club_history_screen_event(goals), event_result::rebuild);
    EXPECT_EQ(var(history_var::view), 8);
    EXPECT_EQ(var(history_var::players_kind), 18);
    EXPECT_EQ(var(20), 0) << "the Players table starts at its top";
    // The fans' player link opens the Players view on kind 32.
    ASSERT_EQ(open_club_history_screen(db.clubs.get(0), 0, 1), 1);
    EXPECT_EQ(var(history_var::view), 8);
    EXPECT_EQ(var(history_var::players_kind), 32);
}

// The fake gives club 0 one cup run and no league seasons. Action 3 marks the pop-up's items; the
// parameter is the competition id, or -2 for Domestic Leagues.
TEST_F(CLUB_HISTORY_PAGE, competitions_without_league_seasons_start_with_honours_then_cups)
{
    DATABASE_TABLES& db = database_tables();
    CLUB_CUP_RUN_LINE run;
    run.comp_id = 2;
    run.year = 2000;
    fake.cups = {run};
    ASSERT_EQ(open_club_history_screen(db.clubs.get(0), 0, 0), 1);
    screen_manager().set_var(history_var::view, 1);
    draw_current();
    EXPECT_EQ(object_with(3, -2), -1) << "no Domestic Leagues item";
    EXPECT_GE(object_with(3, 2), 0) << "the cup follows Honours";
    // The cup's table: an empty caption reads "  -".
    EXPECT_EQ(club_history_screen_event(object_with(3, 2)), event_result::rebuild);
    draw_current();
    EXPECT_GE(object_with_text("  -"), 0);
}

TEST_F(CLUB_HISTORY_PAGE, landmark_chain_of_101_is_paged_and_of_100_scrolls)
{
    DATABASE_TABLES& db = database_tables();
    fake.landmark_count = 100;
    ASSERT_EQ(open_club_history_screen(db.clubs.get(0), 0, 0), 1);
    screen_manager().set_var(history_var::view, 2);
    draw_current();
    // Action 14 is the control for the next page. With 100 entries it is absent, and since events
    // count from 0, "Event 99" is the last one.
    EXPECT_EQ(object_with_action(14), -1);
    EXPECT_GE(object_with_text("Event 99"), 0) << "every entry listed";
    fake.landmark_count = 230;
    // The screen is not reopened: drawing again is enough to pick up the longer chain and divide
    // it into pages.
    draw_current();
    const std::int32_t pages = var(history_var::landmarks_pages);
    EXPECT_GT(pages, 1);
    // Starting on page 1, pages - 1 clicks reach the last page. The control is looked up anew in
    // each round, because the redraw rebuilds the objects and an old index may no longer fit.
    for (int page_number = 1; page_number < pages; ++page_number) {
        const std::int16_t next = object_with_action(14);
        ASSERT_GE(next, 0);
        EXPECT_EQ(club_history_screen_event(next), event_result::rebuild);
        draw_current();
    }
    EXPECT_EQ(var(history_var::landmarks_page), pages);
    EXPECT_GE(object_with_text("Event 229"), 0) << "the last page lists the oldest entry";
    // The first entry is gone from the last page, so a page lists its own part and not the whole
    // chain.
    EXPECT_EQ(object_with_text("Event 0"), -1);
}

}  // namespace
