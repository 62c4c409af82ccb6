// The menu bar's three layouts on the small test world, kept as PNGs and probed at the bar's coordinates;
// link dispatch through recording openers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/display/colours.h"
#include "code/database/names/index_global_names.h"
#include "code/shell/game_utilities.h"
#include "code/shell/link_dispatch.h"
#include "code/shell/new_game.h"
#include "code/services/calendar_calls.h"
#include "code/services/competitions.h"
#include "base/display/screen_building.h"
#include "code/shell/game_objects.h"
#include "tests/shell/furniture_fixture.h"
#include "tests/support/test_comp.h"
#include "tests/support/test_world.h"

namespace {

using namespace furniture_test;

// Checks what the menu bar puts on the page and where its links lead, using a small made-up world.
// The layout tests seat a manager, or none, draw the current screen and then search the page's
// objects by text or action, sample pixels and keep a picture. The bar picks its layout from the
// shared setup state and the manager's slot record, so both are reset around each test. The link
// test draws nothing: it calls process_link with openers that only record what they were asked to
// open.
class MENUBAR : public SHELL_SCREENS {
protected:
    // The base fixture comes first; the world and the reset records are then built on top of it
    // and outlive no test.
    void SetUp() override
    {
        SHELL_SCREENS::SetUp();
        test_support::make_test_world();
        reset_human_slot_records();
        reset_setup_state();
    }
    // Undoes SetUp backwards, with the base last. The competition list is cleared because the link
    // test fills it with addresses of its own local objects, which no longer exist by now.
    void TearDown() override
    {
        reset_setup_state();
        reset_human_slot_records();
        comp_objects().clear();
        database_tables().reset();
        SHELL_SCREENS::TearDown();
    }
    // Opens the page as many times as asked: two screens give the manager a history to go back to,
    // which the paused match menu needs. It does not draw, so a test must call draw_current()
    // before it searches for objects.
    static void seat(STAFF* manager, int screens = 1)
    {
        SCREEN_MANAGER& sm = screen_manager();
        sm.reset();
        sm.add_manager(0, manager);
        sm.set_current_slot(0);
        for (int i = 0; i < screens; ++i) sm.open_screen(draw_game_page, game_page_event, 0);
    }
    // The middle of a row of the bar's 13 rows (y 10-590).
    static int row_y(int row)
    {
        // Recognises the bar among the page's areas by its corner at 5,10 and its 13 rows. Row
        // edges count from the bar's top, so a row from 100 to 140 would have its middle at 10 +
        // 120 = 130. The result is -1 if no bar was drawn.
        for (int a = 0; a < page().area_count; ++a) {
            const AREA& bar = page().area(a);
            if (bar.x1 == 5 && bar.y1 == 10 && bar.visible_rows == 13) return bar.y1 + (bar.row_top[row] + bar.row_bottom[row]) / 2;
        }
        return -1;
    }
};

// Without a manager and a running game the bar offers only what makes sense before play: restart
// and exit work, "Add Manager" is shown but dead, and there is no continue button.
TEST_F(MENUBAR, the_short_menu_before_a_game_is_handed_over)
{
    seat(nullptr);
    draw_current();
    keep_png("menubar_layout_1.png");
    EXPECT_NE(object_with_text("Version"), -1);
    EXPECT_NE(object_with_action(-2), -1);
    EXPECT_NE(object_with_action(-3), -1);
    const std::int16_t add = object_with_text("Add\nManager");
    ASSERT_NE(add, -1);
    // A dimmed button stays on the page with action 0, so it can still be found by its text but no
    // longer by its action.
    EXPECT_EQ(page().object(add).action, 0) << "no game in progress: dimmed";
    EXPECT_NE(object_with_action(menu_action::restart_game), -1);
    EXPECT_NE(object_with_action(menu_action::exit_game), -1);
    EXPECT_EQ(object_with_action(menu_action::continue_game), -1);
    // x 2 lies left of the bar's edge at x 5, so this samples the strip behind it.
    EXPECT_EQ(at(2, 300), colour_dark_navy) << "the strip without its picture";
    EXPECT_EQ(at(8, row_y(4)), colour_navy) << "Restart Game";
    // Two points well apart on the same height must share a colour; a bar that spilled to the
    // right would make them differ.
    EXPECT_EQ(at(300, 300), at(700, 300)) << "the page beside the bar is untouched";
}

// Takes one manager through the live game menu, the dimmed one and the paused match menu. The slot
// record is checked along with the page, since it keeps the mode, the button's object and its
// state between draws.
TEST_F(MENUBAR, the_game_menu_of_a_manager_and_the_paused_match_menu)
{
    // Must outlive the scoped service below, which keeps a pointer to it.
    const SHELL_SCREEN_OPENERS table = recording_openers();  // the squads' links are live with a club screen
    SCOPED_SERVICE<SHELL_SCREEN_OPENERS> openers(&table);
    setup_state().game_running = 1;
    // The manager gets club 2 and national side 24; these are the parameters the two squad links
    // are checked for further down.
    STAFF& manager = test_support::make_human_manager(0, 2, 24);
    seat(&manager);
    draw_current();
    keep_png("menubar_layout_2.png");
    HUMAN_SLOT_RECORD* record = get_human_slot_record(&manager);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->menu_mode, 2);
    const std::int16_t go_on = object_with_action(menu_action::continue_game);
    ASSERT_NE(go_on, -1);
    EXPECT_STREQ(page().object(go_on).text, "Continue\nGame");
    EXPECT_EQ(record->continue_button_object, go_on);
    // 1 goes with a live continue button; the dimmed one below sets 2.
    EXPECT_EQ(record->continue_state, 1);
    EXPECT_NE(object_with_text("Competitions"), -1);
    EXPECT_NE(object_with_text("Nations\n& Clubs"), -1);
    EXPECT_NE(object_with_text("Find"), -1);
    EXPECT_NE(object_with_text("Game\nOptions"), -1);
    EXPECT_EQ(object_with_text("Change\nPlayer"), -1) << "one manager at this PC";
    EXPECT_EQ(object_with_text("Send Abuse To"), -1);
    // Both his groups, the national one first.
    const std::int16_t national = object_with_action(link_type::club, 0);
    ASSERT_NE(object_with_text("FA Confidence"), -1);
    EXPECT_EQ(page().object(object_with_text("FA Confidence")).action, 0) << "dimmed: no confidence screen yet";
    ASSERT_NE(national, -1);
    EXPECT_EQ(page().object(national).parameter, 24);
    std::int16_t club = -1;
    // Skip 0 was the national side, so the search starts at the second club link and moves on
    // until one has parameter 2. The test for -1 comes first so that object() is not asked for
    // index -1, and the break ends the search when no links are left.
    for (int skip = 1; club == -1 || page().object(club).parameter != 2; ++skip) {
        club = object_with_action(link_type::club, skip);
        if (club == -1) break;
    }
    ASSERT_NE(club, -1) << "his club's squad";
    // Objects are numbered in the order they are added, so a higher index means the club's group
    // comes after the national one.
    EXPECT_GT(club, national);
    EXPECT_NE(object_with_text(page().object(record->date_line_object).text), -1);
    EXPECT_EQ(at(8, row_y(2)), colour_navy) << "the continue button";
    EXPECT_EQ(at(2, 300), colour_dark_navy);

    // A flag of 1 dims "Continue".
    page().clear(1);
    // Clears the objects of the last draw; otherwise the live continue button would still be
    // found.
    draw_menubar(4, 1);
    EXPECT_EQ(object_with_action(menu_action::continue_game), -1);
    EXPECT_EQ(record->continue_state, 2);

    // Paused match: only with a history to go back to.
    static const int match = 1;
    record->menu_mode = 3;
    // Only an address is needed here, so a plain number stands in for the match; it is static and
    // the pointer is taken back at the end of the test.
    record->watched_match = &match;
    draw_current();
    EXPECT_EQ(record->menu_mode, 2) << "a screen without history shows the game menu";
    // Set again because the draw without a history put the mode back to 2.
    record->menu_mode = 3;
    // A second screen on top of the first is the history that lets the paused menu stay.
    seat(&manager, 2);
    draw_current();
    keep_png("menubar_layout_3.png");
    EXPECT_EQ(record->menu_mode, 3);
    EXPECT_NE(object_with_text("Paused"), -1);
    EXPECT_NE(object_with_text("Commentary\nSpeed"), -1);
    EXPECT_EQ(object_with_action(menu_action::continue_game), -1);
    record->watched_match = nullptr;
}

TEST_F(MENUBAR, two_managers_at_one_pc_get_change_player_and_send_abuse)
{
    setup_state().game_running = 1;
    STAFF& first = test_support::make_human_manager(0, 2);
    STAFF& second = test_support::make_human_manager(1, 9);
    SCREEN_MANAGER& sm = screen_manager();
    seat(&first);
    // Added after seat(), which resets the screens and would drop a manager added earlier.
    sm.add_manager(0, &second);
    draw_current();
    EXPECT_NE(object_with_text("Change\nPlayer"), -1);
    EXPECT_NE(object_with_text("Send Abuse To"), -1);
    EXPECT_NE(object_with_action(menu_action::change_player), -1);
    // The indicator: one of the two has not finished his turn.
    HUMAN_SLOT_RECORD* record = get_human_slot_record(&first);
    // State 3 goes with the "Player Waiting" text: a manager other than the seated one still has
    // his turn to finish.
    EXPECT_EQ(record->indicator_state, 3);
    EXPECT_STREQ(page().object(record->indicator_object).text, "Player\nWaiting");
}

TEST_F(MENUBAR, more_than_sixteen_played_nations_are_split_into_two_pages)
{
    // Entries 3-20 hold nations 0-17, named "A..." to "R...".
    DATABASE_TABLES& tables = database_tables();
    test_support::allocate_with_ids(tables.nations, 18);
    for (int n = 0; n < 18; ++n) {
        // Gives "Aland" for 0 up to "Rland" for 17, so the initial alone tells the expected place
        // in the menu.
        const std::string name = std::string(1, static_cast<char>('A' + n)) + "land";
        test_support::set_text(tables.nations.records[static_cast<std::size_t>(n)].name, name.c_str());
        test_support::set_text(tables.nations.records[static_cast<std::size_t>(n)].short_name, name.c_str());
        tables.nations.records[static_cast<std::size_t>(n)].selection_flags = 2;
    }
    struct ENTRIES : KEY_NATION_SERVICES {
        int key_nation_count() const override { return 21; }
        // Hands the nations over backwards: entry 3 gives 17 and entry 20 gives 0, while entries 0
        // to 2 give none. The menu can then only come out in order if it sorts the names.
        std::int32_t entry_nation(int entry) const override { return entry >= 3 ? 20 - entry : -1; }
    } entries;
    SCOPED_SERVICE<KEY_NATION_SERVICES> installed(&entries);
    seat(nullptr);
    AREA_REQUEST menu;
    menu.owner_object = -1;
    const std::int16_t area = screen_manager().add_area(menu);
    add_nation_menu_items(area, menu_action::league_clubs, 4);
    const std::int16_t first = object_with_text("Nations A-I");
    const std::int16_t second = object_with_text("Nations J-Z");
    ASSERT_NE(first, -1);
    ASSERT_NE(second, -1);
    // Collects the items as they stand on the page across both halves; the first must be Aland and
    // the last Rland.
    std::vector<std::string> order;
    for (int i = 0; i < page().object_count; ++i)
        if (page().object(i).action == menu_action::league_clubs) order.push_back(page().object(i).text);
    ASSERT_EQ(order.size(), 18u);
    EXPECT_NE(order.front().find("Aland"), std::string::npos);
    EXPECT_NE(order.back().find("Rland"), std::string::npos);
    EXPECT_GT(page().object(second).index, page().object(first).index);
}

TEST_F(MENUBAR, links_open_their_screens_through_the_openers)
{
    const SHELL_SCREEN_OPENERS table = recording_openers();
    SCOPED_SERVICE<SHELL_SCREEN_OPENERS> openers(&table);
    struct RESERVE_ONE : COMP_KIND_CALLS {
        bool is_reserve_comp(std::int32_t comp) const override { return comp == 1; }
    } reserve;
    // Competition 2 is the friendlies' own record, 3 a friendly tournament with a page of its own.
    struct FRIENDLY_TWO : FRIENDLY_CALLS {
        bool is_friendly(std::int32_t comp) const override { return comp == 2 || comp == 3; }
    } friendly;
    SCOPED_SERVICE<COMP_KIND_CALLS> reserves(&reserve);
    SCOPED_SERVICE<FRIENDLY_CALLS> friendlies(&friendly);
    // Puts the old value of the shared FRIENDLY back in its destructor, so it is restored even
    // when an ASSERT leaves the test early.
    struct FRIENDLY_RECORD {
        std::int32_t kept = FRIENDLY;
        FRIENDLY_RECORD() { FRIENDLY = 2; }
        ~FRIENDLY_RECORD() { FRIENDLY = kept; }
    } friendly_record;
    test_support::TEST_COMP league(0), reserve_comp(1), friendly_comp(2), tournament(3);
    // Ten slots of which four are filled; the link to competition 7 meets an empty one and must
    // give 0.
    comp_objects().assign(10, nullptr);
    comp_objects()[0] = &league;
    comp_objects()[1] = &reserve_comp;
    comp_objects()[2] = &friendly_comp;
    comp_objects()[3] = &tournament;
    // A club of no nation.
    database_tables().clubs.get(5)->nation = no_link;

    // One link with its expected result. An empty opened text means that no screen may be asked
    // for; otherwise the four numbers must match those of the recorded call.
    struct CASE {
        std::int32_t action, parameter, result;
        const char* opened;
        std::int32_t a, b, c, d;
    };
    // The friendlies' own record, 2, opens nothing, while tournament 3 does, though both count as
    // friendly. Round 99 does not exist in competition 0, so that link opens it with -2 and -2,
    // just as the plain link 2000 does, whereas round 0 gives -1 and -2. Club 5 has no nation and
    // stays shut.
    const CASE cases[] = {
        {2000, 0, -4, "competition", 0, -2, -2, 0},
        {2000, 1, 0, "", 0, 0, 0, 0},
        {2000, 2, 0, "", 0, 0, 0, 0},
        {2000, 3, -4, "competition", 3, -2, -2, 0},
        {2000, 7, 0, "", 0, 0, 0, 0},
        {2021, pack_competition_round(2, 0, 0), 0, "", 0, 0, 0, 0},
        {2021, pack_competition_round(3, 0, 0), -4, "competition", 3, -1, -2, 0},
        {2021, pack_competition_round(0, 99, 0), -4, "competition", 0, -2, -2, 0},
        {2021, pack_competition_round(0, 0, 0), -4, "competition", 0, -1, -2, 0},
        {2005, 3, -4, "club", 3, 0, 0, 0},
        {2005, 5, 0, "", 0, 0, 0, 0},
        {2006, 3, -4, "club", 3, 1, 0, 0},
        {2007, 11, -4, "profile", 11, 1, 1, 0},
        {2013, 11, -4, "profile", 11, 2, 2, 0},
        {2014, 11, -4, "profile", 11, 2, 2, 0},
        {2016, 11, -4, "profile", 11, 4, 2, 0},
        {2023, 11, -4, "profile", 11, 1, 1, 2},
        {2003, -1, 0, "", 0, 0, 0, 0},
        {2003, 6, 0, "", 0, 0, 0, 0},
        {2003, 7, -4, "match", 7, 0, 0, 0},
        {2020, 4, -4, "search", 4, 0, 0, 0},
        {2022, 3, -4, "history", 3, 0, 0, 0},
        {2004, 8, -4, "award", 8, 0, 0, 0},
        {2001, 9, -4, "friendly", 9, 0, 0, 0},
        {2002, 5, 0, "", 0, 0, 0, 0},
        {1999, 5, 0, "", 0, 0, 0, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << " " << c.parameter);
        // Emptied for each case, so the count of one below speaks of this link alone.
        opened().clear();
        EXPECT_EQ(process_link(c.action, c.parameter), c.result);
        if (c.opened[0] == 0) {
            EXPECT_TRUE(opened().empty());
            continue;
        }
        // Stops here when nothing was recorded, as the lines below read the first entry.
        ASSERT_EQ(opened().size(), 1u);
        EXPECT_EQ(opened()[0].what, c.opened);
        EXPECT_EQ(opened()[0].a, c.a);
        EXPECT_EQ(opened()[0].b, c.b);
        EXPECT_EQ(opened()[0].c, c.c);
        EXPECT_EQ(opened()[0].d, c.d);
    }
    // With no opener a link is not handled.
    SCOPED_SERVICE<SHELL_SCREEN_OPENERS> empty(nullptr);
    // The same link opened club 3 in the table above; with the openers taken away it gives 0.
    EXPECT_EQ(process_link(2005, 3), 0);
    EXPECT_EQ(process_link_action(-1), 0);
}

}  // namespace
