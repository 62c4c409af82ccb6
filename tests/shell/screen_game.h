// An England game whose screens are driven as a manager drives them: one player slot, the current screen
// drawn on the local page and its objects clicked by their actions.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "base/display/display.h"
#include "base/display/screen_manager.h"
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
