// The scout manager in a running game: made with a new game, reached through the scouting services, kept in the
// save and restored by the load, and gone with the game.
#include <algorithm>
#include <iterator>
#include <vector>

#include "code/database/jobs.h"
#include "code/scouting/player_search.h"
#include "code/scouting/player_standard.h"
#include "code/shell/human_setup.h"
#include "code/scouting/scout_manager.h"
#include "code/services/scouting.h"
#include "code/shell/saved_game.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;
using SCOUTING_GAME = ENGLAND_GAME;

TEST_F(SCOUTING_GAME, the_scout_manager_lives_with_the_game_and_its_member_round_trips)
{
    start_new_game();
    ASSERT_NE(get_scout_manager(), nullptr);
    DATABASE_TABLES& tables = database_tables();
    const std::int32_t human_id = tables.staff.size() - 16;
    const STAFF& human = tables.staff[human_id];
    std::int32_t player_id = -1;
    for (const STAFF& person : tables.staff)
        if (tables.players.get(person.player)) {
            player_id = person.id;
            break;
        }
    ASSERT_GE(player_id, 0);
    const STAFF* player = &tables.staff[player_id];
    const SCOUTING_SERVICES& scouting = service<SCOUTING_SERVICES>();
    ASSERT_EQ(scouting.add_to_short_list(*player, &human), 1);
    get_scout_manager()->set_last_search_slot(7, &human);
    EXPECT_GT(scouting.get_club_player_standard(tables.clubs[0], nullptr, nullptr), 0);

    const std::string path = saves.file("scouting.sav");
    ASSERT_EQ(save_game_data(path.c_str(), 22), 1) << get_debug_text();
    clean_up_game(0);
    EXPECT_EQ(get_scout_manager(), nullptr);
    ASSERT_EQ(load_game_data(path.c_str()), 1) << get_debug_text();
    ASSERT_NE(get_scout_manager(), nullptr);
    ASSERT_EQ(database_tables().staff.size() - 16, human_id);
    const STAFF& loaded_human = database_tables().staff[human_id];
    EXPECT_EQ(scouting.is_on_short_list(database_tables().staff[player_id], &loaded_human), 1);
    EXPECT_EQ(get_scout_manager()->get_last_search_slot(&loaded_human), 7);
    EXPECT_EQ(reports.boxes().size(), 0u) << get_debug_text();
}

}  // namespace

namespace {

using SCOUTING_TAKE_OVER = shell_test::ENGLAND_GAME;

// A human who takes over a club finds its scouts in his scout slots, one each in the club's order, so the search
// screen offers them for assignments from the first day.
TEST_F(SCOUTING_TAKE_OVER, the_clubs_scouts_take_the_new_managers_scout_slots)
{
    start_new_game();
    DATABASE_TABLES& t = database_tables();
    CLUB* club = nullptr;
    STAFF* scouts[7] = {};
    for (CLUB& c : t.clubs.counted()) {
        if (club || std::int32_t{c.nation} != ENGLAND || !get_club_scouts(&c, scouts)) continue;
        if (std::count_if(std::begin(scouts), std::end(scouts), [](const STAFF* s) { return s != nullptr; }) >= 2) club = &c;
    }
    ASSERT_NE(club, nullptr);
    STAFF& human = t.staff[t.staff.size() - 16];
    human.kind = 1;
    ASSERT_EQ(appoint_human_manager(&human, club), 1);
    const SCOUT_MANAGER* manager = get_scout_manager();
    ASSERT_NE(manager, nullptr);
    std::vector<const STAFF*> in_slots;
    for (int slot = 0; slot < searches_per_human; ++slot)
        if (const PLAYER_SEARCH* search = manager->get_search(slot, &human); search && search->kind() == search_kind_scout)
            in_slots.push_back(search->get_scout());
    ASSERT_EQ(in_slots.size(), 7u);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(in_slots[static_cast<std::size_t>(k)], scouts[k]) << "slot of scout " << k;
}

}  // namespace
