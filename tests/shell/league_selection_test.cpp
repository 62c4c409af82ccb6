// The league selection's actions: toggling nations between foreground and background, the extra
// divisions, the default nation moving on, the memory limit of league units and "Select All".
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
    EXPECT_EQ(game_session().default_nation, get_key_nation(first_nation_entry).nation->id);
}

}  // namespace
