// A nickname in a running England game, given as a manager gives it: the profile's Action menu, the pop-up's
// text and "Ok". Lists and pages then show it for the player's name, and it comes back from a save byte for byte.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "code/database/jobs.h"
#include "code/database/names/person_names.h"
#include "code/info/screens/club_screen.h"
#include "code/people/screens/profile_screen.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"
#include "code/shell/game_utilities.h"
#include "code/shell/human_setup.h"
#include "code/shell/saved_game.h"
#include "code/shell/screens/manager_screens.h"
#include "tests/shell/screen_game.h"

namespace {

using namespace shell_test;

// The profile's Action menu item "Set Nickname", and the pop-up's "Ok".
constexpr std::int32_t set_nickname = 38, nickname_ok = 51;

using NICKNAME_GAME = SCREEN_GAME;

TEST_F(NICKNAME_GAME, a_nickname_given_on_the_profile_shows_in_the_squad_list_and_survives_a_save)
{
    start_new_game();
    DATABASE_TABLES& t = database_tables();
    CLUB* own = nullptr;
    for (CLUB& c : t.clubs.counted())
        if (!own && std::int32_t{c.nation} == ENGLAND && !is_national_team(&c) && club_is_in_playable_league(&c)) own = &c;
    ASSERT_NE(own, nullptr);
    SCREEN_MANAGER& screens = screen_manager();
    STAFF* manager = take_charge(own);
    ASSERT_NE(manager, nullptr);
    STAFF* squad[100] = {};
    get_club_squad_list(own, squad, 1);
    STAFF* player = nullptr;
    for (STAFF* p : squad)
        if (!player && p && t.players.get(p->player)) player = p;
    ASSERT_NE(player, nullptr);
    char before[200] = "";
    get_staff_name(player, before, sizeof before, 1);

    // The profile's Action menu, the pop-up with "Il Mago" typed, "Ok".
    open_staff_screen(player, 1, 1, 0, 0);
    ASSERT_NE(press(set_nickname), 0);
    draw();
    char* field = static_cast<char*>(screens.get_var_pointer(1));
    ASSERT_NE(field, nullptr);
    std::strcpy(field, "Il Mago");
    press(nickname_ok);
    char text[32] = "";
    service<HUMAN_MANAGER_SERVICES>().get_nickname(*player, *manager, text, sizeof text);
    EXPECT_STREQ(text, "Il Mago");

    // The club screen's squad list shows it in place of his name; names outside the screen's manager do not.
    screens.reset();
    screens.set_current_slot(0);
    screens.add_manager(0, manager);
    open_club_screen(own, 0, 0, 0, 0);
    draw();
    EXPECT_TRUE(page_shows("Il Mago"));
    char name[200] = "";
    get_staff_name(player, name, sizeof name, 1);
    EXPECT_STREQ(name, "Il Mago");
    screens.reset();
    get_staff_name(player, name, sizeof name, 1);
    EXPECT_STREQ(name, before);

    // Saved, loaded and saved again: the nickname is kept and every member is the same.
    const std::int32_t person_id = player->id, manager_id = manager->id;
    const std::string first = saves.file("nickname.sav"), second = saves.file("nickname_again.sav");
    ASSERT_EQ(save_game_data(first.c_str(), 22), 1) << get_debug_text();
    clean_up_game(0);
    ASSERT_EQ(load_game_data(first.c_str()), 1) << get_debug_text();
    const STAFF* loaded_player = database_tables().staff.get(person_id);
    const STAFF* loaded_manager = database_tables().staff.get(manager_id);
    ASSERT_NE(loaded_player, nullptr);
    ASSERT_NE(loaded_manager, nullptr);
    text[0] = '\0';
    service<HUMAN_MANAGER_SERVICES>().get_nickname(*loaded_player, *loaded_manager, text, sizeof text);
    EXPECT_STREQ(text, "Il Mago");
    ASSERT_EQ(save_game_data(second.c_str(), 22), 1) << get_debug_text();
    for (const std::string& member_name : saved_member_names(first))
        EXPECT_EQ(saved_member_bytes(first, member_name), saved_member_bytes(second, member_name)) << member_name;
}

}  // namespace
