// A look at a competition's history in a running game (the Winners view, the records all time and this season,
// every kind of every record-history view) and at its statistics changes nothing that is saved: the game saved
// after it holds the same bytes in every member as the game saved before it.
#include <string>
#include <vector>

#include "base/display/screen_manager.h"
#include "code/database/names/index_global_names.h"
#include "code/info/screens/comp_screen.h"
#include "code/shell/day_road.h"
#include "code/shell/main_loop.h"
#include "code/shell/saved_game.h"
#include "tests/comp_screens/headless_page.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

class COMP_HISTORY_LOOK : public HEADLESS_PAGE<ENGLAND_GAME> {
protected:
    COMP_HISTORY_LOOK() : HEADLESS_PAGE("comp_history_look_failed.png") {}
};

TEST_F(COMP_HISTORY_LOOK, a_look_at_a_competitions_history_leaves_the_saved_game_as_it_was)
{
    start_new_game();
    // Three weeks in: the Premier Division has played, so its records and statistics hold something.
    day_road_state().next_stop_date = game_state().today;
    run_game_days(21);
    const std::string before = saves.file("before.sav"), after = saves.file("after.sav");
    ASSERT_EQ(save_game_data(before.c_str(), 22), 1) << get_debug_text();

    ASSERT_EQ(open_comp_history_screen(ENGLISH_PREMIER_DIVISION, 0), 1);
    SCREEN_MANAGER& screens = screen_manager();
    for (int view = 1; view <= 7; ++view) {
        screens.set_var(1, view);
        draw_current();
    }
    // The records of this season (scope 2), then every kind of each record-history view.
    screens.set_var(1, 2);
    screens.set_var(6, 2);
    draw_current();
    const struct {
        int view, kind_var, first, last;
    } views[] = {{3, 11, 6, 8}, {4, 14, 9, 10}, {5, 17, 11, 14}, {6, 20, 2, 5}, {7, 23, 15, 22}};
    for (const auto& v : views) {
        screens.set_var(1, v.view);
        for (int kind = v.first; kind <= v.last; ++kind) {
            screens.set_var(v.kind_var, kind);
            draw_current();
        }
    }
    leave_comp_history_screen();
    screens.reset();
    // The competition screen's statistics (team and player rankings) and its points averages.
    open_comp_screen(ENGLISH_PREMIER_DIVISION, -2, -2, 0);
    for (int view : {7, 8, 9}) {
        screens.set_var(comp_var::view, view);
        draw_current();
    }
    screens.reset();

    ASSERT_EQ(save_game_data(after.c_str(), 22), 1) << get_debug_text();
    const std::vector<std::string> names = saved_member_names(before);
    ASSERT_FALSE(names.empty());
    ASSERT_EQ(saved_member_names(after), names);
    for (const std::string& name : names) EXPECT_EQ(saved_member_bytes(before, name), saved_member_bytes(after, name)) << name;
    EXPECT_EQ(reports.boxes().size(), 0u) << get_debug_text();
}

}  // namespace
