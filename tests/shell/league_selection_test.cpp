// The league selection's actions: toggling nations between foreground and background, the extra
// divisions, the default nation moving on, the memory limit of league units and "Select All"; and the page
// as drawn: "Select All" for the free memory, and who may leave the foreground in a running game.
#include "base/display/display.h"
#include "base/display/screen_manager.h"
#include "base/os.h"
#include "code/comp/key_nation.h"
#include "code/shell/comp_creators.h"
#include "code/shell/league_selection.h"
#include "code/shell/new_game.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

std::int32_t free_mb = 4000;

class LEAGUE_SELECTION : public ENGLAND_GAME {
protected:
    LEAGUE_SELECTION()
    {
        set_league_memory_probe([] { return free_mb; });
        EXPECT_EQ(load_database_from_folder(TACTIVO_GAME_DATA), 1);
        game_state().today = database_start_date();
        EXPECT_EQ(setup_key_nations(&key_nation_creators()), 1);
        apply_league_action(11, -1);
    }
    ~LEAGUE_SELECTION() override { set_league_memory_probe(nullptr); }
    static std::uint8_t flags(std::int32_t nation) { return database_tables().nations.get(nation)->selection_flags; }
    static std::int32_t units() { return game_session().leagues_selected; }
    static std::int32_t foreground() { return game_session().foreground_leagues_selected; }
};

TEST_F(LEAGUE_SELECTION, nations_move_between_the_places_with_their_units_and_the_default_follows)
{
    EXPECT_EQ(apply_league_action(12, ENGLAND), -11);
    EXPECT_EQ(flags(ENGLAND), 2);
    EXPECT_EQ(game_session().default_nation, ENGLAND);
    apply_league_action(56, SCOTLAND);  // the extra divisions of an unchosen nation: foreground, two units
    EXPECT_EQ(flags(SCOTLAND), 2 + 4);
    EXPECT_EQ(units(), 3);
    EXPECT_EQ(foreground(), 2);
    apply_league_action(14, SPAIN);  // background
    EXPECT_EQ(flags(SPAIN), 1);
    EXPECT_EQ(units(), 4);
    // Removing the default by "BACKGROUND" makes the next foreground key nation in table order the default.
    apply_league_action(14, ENGLAND);
    EXPECT_EQ(flags(ENGLAND), 1);
    EXPECT_EQ(game_session().default_nation, SCOTLAND);
    EXPECT_EQ(foreground(), 1);
    // Toggling a nation with extra divisions off by its name gives back both its units.
    apply_league_action(12, SCOTLAND);
    EXPECT_EQ(flags(SCOTLAND), 0);
    EXPECT_EQ(units(), 2);
    EXPECT_EQ(game_session().default_nation, -1);
    apply_league_action(13, SPAIN);  // a background nation becomes foreground, keeping its units
    EXPECT_EQ(flags(SPAIN), 2);
    EXPECT_EQ(units(), 2);
    EXPECT_EQ(game_session().default_nation, SPAIN);
    apply_league_action(11, -1);
    EXPECT_EQ(units(), 0);
    EXPECT_EQ(foreground(), 0);
}

TEST_F(LEAGUE_SELECTION, the_memory_limit_refuses_the_eleventh_unit_at_70_mb)
{
    free_mb = 70;
    EXPECT_EQ(league_unit_limit(), 10);
    int chosen = 0;
    for (int i = first_nation_entry; i < key_nation_total && chosen < 11; ++i) {
        const NATION* nation = get_key_nation(i).nation;
        if (!nation) continue;
        apply_league_action(12, nation->id);
        ++chosen;
    }
    EXPECT_EQ(units(), 10);
    EXPECT_EQ(reports.boxes().size(), 1u);
    if (!reports.boxes().empty()) {
        EXPECT_EQ(reports.boxes()[0].caption, "Not enough memory");
    }
    free_mb = 4000;
}

TEST_F(LEAGUE_SELECTION, select_all_makes_every_playable_nation_foreground)
{
    apply_league_action(14, ENGLAND);
    apply_league_action(10, -1);
    int playable = 0;
    for (int i = first_nation_entry; i < key_nation_total; ++i)
        if (const NATION* nation = get_key_nation(i).nation) {
            ++playable;
            EXPECT_TRUE(nation->selection_flags & 2) << i;
        }
    EXPECT_EQ(foreground(), playable);
    EXPECT_EQ(units(), playable);
    // The default is the first nation so changed: the first playable one in table order.
    EXPECT_EQ(game_session().default_nation, +get_key_nation(first_nation_entry).nation->id);
}

TEST_F(LEAGUE_SELECTION, dontcheckram_lifts_the_limit_of_league_units)
{
    free_mb = 70;
    set_command_line_copy("-dontcheckram");
    EXPECT_EQ(league_unit_limit(), 0);
    for (int i = first_nation_entry; i < key_nation_total; ++i)
        if (const NATION* nation = get_key_nation(i).nation) apply_league_action(12, nation->id);
    EXPECT_GT(units(), 10);
    EXPECT_TRUE(reports.boxes().empty());
    set_command_line_copy("");
    free_mb = 4000;
}

class LEAGUE_PAGE : public LEAGUE_SELECTION {
protected:
    LEAGUE_PAGE()
    {
        screen_manager().reset();
        screen_manager().set_current_slot(0);
        screen_manager().open_screen(draw_league_selection, league_selection_event, 0);
    }
    ~LEAGUE_PAGE() override
    {
        screen_manager().reset();
        set_command_line_copy("");
        reset_setup_state();
    }
    static void draw()
    {
        screen_manager().local_display().clear(1);
        screen_manager().player().current->draw();
    }
    static bool button(std::int32_t action, std::int32_t parameter = -1)
    {
        const DISPLAY& d = screen_manager().local_display();
        for (int i = 0; i < d.object_count; ++i)
            if (d.object(i).action == action && (parameter == -1 || d.object(i).parameter == parameter)) return true;
        return false;
    }
};

TEST_F(LEAGUE_PAGE, select_all_needs_112_mb_whether_or_not_the_memory_test_applies)
{
    struct CASE {
        std::int32_t free;
        const char* command_line;
        bool select_all;
    } cases[] = {{112, "", true}, {111, "", false}, {111, "-dontcheckram", false}, {4000, "-dontcheckram", true}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.free << " " << c.command_line);
        free_mb = c.free;
        set_command_line_copy(c.command_line);
        draw();
        EXPECT_EQ(button(10), c.select_all);
    }
    free_mb = 4000;
}

TEST_F(LEAGUE_PAGE, in_a_running_game_the_only_foreground_nation_and_a_human_managers_nation_stay_in_the_foreground)
{
    DATABASE_TABLES& t = database_tables();
    apply_league_action(12, ENGLAND);
    setup_state().game_running = 1;
    draw();
    EXPECT_FALSE(button(14, ENGLAND)) << "the only foreground nation";
    setup_state().game_running = 0;
    apply_league_action(12, SCOTLAND);
    setup_state().game_running = 1;
    draw();
    EXPECT_TRUE(button(14, ENGLAND));
    EXPECT_TRUE(button(14, SCOTLAND));

    // A human manager at an English club: England may no longer go; an empty slot does not count.
    std::int32_t english_club = -1;
    for (const CLUB& club : t.clubs.counted())
        if (club.nation == ENGLAND && english_club < 0) english_club = club.id;
    ASSERT_GE(english_club, 0);
    STAFF& human = t.staff.records[static_cast<std::size_t>(t.staff.count - 1)];
    human.club = english_club;
    human.kind = 0;
    draw();
    EXPECT_TRUE(button(14, ENGLAND));
    human.kind = 1;
    draw();
    EXPECT_FALSE(button(14, ENGLAND));
    EXPECT_TRUE(button(14, SCOTLAND));
}

}  // namespace
