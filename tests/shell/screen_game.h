// An England game whose screens are driven as a manager drives them: one player slot, the current screen
// drawn on the local page and its objects clicked by their actions.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/display/display.h"
#include "base/display/screen_manager.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/shell/human_setup.h"
#include "code/shell/screens/manager_screens.h"
#include "tests/shell/saved_game_fixture.h"

namespace shell_test {

class SCREEN_GAME : public ENGLAND_GAME {
protected:
    SCREEN_GAME()
    {
        screen_manager().reset();
        screen_manager().set_current_slot(0);
    }
    ~SCREEN_GAME() override { screen_manager().reset(); }
    static void draw()
    {
        SCREEN_MANAGER& screens = screen_manager();
        screens.local_display().clear(1);
        screens.set_current_slot(0);
        screens.player().current->draw();
    }
    static std::vector<std::int16_t> objects_with(std::int32_t action)
    {
        const DISPLAY& d = screen_manager().local_display();
        std::vector<std::int16_t> found;
        for (int i = 0; i < d.object_count; ++i)
            if (d.object(i).action == action) found.push_back(static_cast<std::int16_t>(i));
        return found;
    }
    // Redraws the page and clicks the first object of the action; 0 when the page has none.
    static std::int32_t press(std::int32_t action)
    {
        draw();
        const std::vector<std::int16_t> objects = objects_with(action);
        if (objects.empty()) return 0;
        return screen_manager().player().current->event(objects.front());
    }
    // A manager added at the screen takes charge of the club (the kind a player at the screen has); null when he
    // could not be added or appointed.
    static STAFF* take_charge(CLUB* club)
    {
        create_manager_status_screen();
        add_human_manager();
        STAFF* manager = screen_manager().player().manager;
        if (!manager || appoint_human_manager(manager, club) != 1) return nullptr;
        manager->kind = 1;
        return manager;
    }
    // The clubs of England's playable leagues, best reputed first.
    static std::vector<CLUB*> english_league_clubs()
    {
        std::vector<CLUB*> clubs;
        for (CLUB& c : database_tables().clubs.counted())
            if (std::int32_t{c.nation} == ENGLAND && !is_national_team(&c) && club_is_in_playable_league(&c)) clubs.push_back(&c);
        std::sort(clubs.begin(), clubs.end(), [](const CLUB* a, const CLUB* b) { return a->reputation > b->reputation; });
        return clubs;
    }
    // Whether an object of the page holds the text.
    static bool page_shows(const char* text)
    {
        const DISPLAY& d = screen_manager().local_display();
        for (int i = 0; i < d.object_count; ++i)
            if (std::strstr(d.object(i).text, text)) return true;
        return false;
    }
};

}  // namespace shell_test
