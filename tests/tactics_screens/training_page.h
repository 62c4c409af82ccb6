// The training screen and its pop-ups as a person uses them on the headless page: the current screen drawn,
// its objects found by action and parameter, clicked, players dragged onto objects, the screen's questions and
// file selectors recorded and answered, a closed pop-up taken off the screen stack.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <string>
#include <vector>

#include "base/display/display.h"
#include "base/display/screen_manager.h"
#include "code/services/screen_shell.h"
#include "code/tactics/training_edit_session.h"

namespace training_page {

// The pop-ups the screen asks for, recorded by their return state.
struct POPUPS : SCREEN_SHELL_SERVICES {
    mutable std::vector<std::int32_t> messages, selectors;
    mutable std::string last_text, default_name;
    int create_message_screen(const char*, const char*, const char* text, std::int32_t, std::int16_t, std::int16_t,
                              std::int32_t state) const override
    {
        messages.push_back(state);
        last_text = text;
        return 1;
    }
    int create_file_selector_screen(const char*, const char*, std::int32_t, char*, const char*, const char* name,
                                    int (*)(const char*), std::int16_t, std::int16_t, std::int32_t state) const override
    {
        selectors.push_back(state);
        default_name = name;
        return 1;
    }
};

inline DISPLAY& page() { return screen_manager().local_display(); }

inline void draw_current()
{
    SCREEN_MANAGER& screens = screen_manager();
    screens.set_current_slot(0);
    page().clear(1);
    if (screens.player().current) screens.player().current->draw();
    page().draw();
}

// The first object with the action (and the parameter, unless -2); -1 none.
inline std::int16_t object_with(std::int32_t action, std::int64_t parameter = -2)
{
    for (int i = 0; i < page().object_count; ++i)
        if (page().object(i).action == action && (parameter == -2 || page().object(i).parameter == parameter))
            return static_cast<std::int16_t>(i);
    return -1;
}

inline std::string text_of(std::int32_t action, std::int64_t parameter)
{
    const std::int16_t o = object_with(action, parameter);
    return o < 0 ? "" : page().object(o).text;
}

// The persons of the drawn list, top to bottom.
inline std::vector<std::int32_t> listed()
{
    std::vector<std::pair<int, std::int32_t>> rows;
    for (int i = 0; i < page().object_count; ++i)
        if (page().object(i).action == 12) rows.emplace_back(page().object(i).row, page().object(i).parameter);
    std::sort(rows.begin(), rows.end());
    std::vector<std::int32_t> ids;
    for (const auto& row : rows) ids.push_back(row.second);
    return ids;
}

inline TRAINING_EDIT_SESSION* session() { return static_cast<TRAINING_EDIT_SESSION*>(screen_manager().get_var_pointer(0)); }

// A click on the object: what the screen's event answers (0 when there is no such object).
inline std::int32_t click(std::int32_t action, std::int64_t parameter = -2)
{
    const std::int16_t o = object_with(action, parameter);
    EXPECT_GE(o, 0) << "no object with action " << action << " and parameter " << parameter;
    if (o < 0) return 0;
    const std::int32_t result = screen_manager().player().current->event(o);
    draw_current();
    return result;
}

// The answer of a pop-up (its return state, result and chosen path), as the screen hears it when it closes.
inline std::int32_t answer(std::int32_t state, std::int32_t result, const std::string& path = "")
{
    SCREEN_MANAGER& screens = screen_manager();
    screens.popup_return_state = state;
    screens.popup_result = result;
    screens.popup_path = path;
    const std::int32_t back = screens.player().current->event(-1);
    draw_current();
    return back;
}

// A listed player's name dragged onto an object.
inline std::int32_t drop(std::int32_t person, std::int16_t target)
{
    const std::int16_t name = object_with(12, person);
    EXPECT_GE(name, 0) << "person " << person << " not listed";
    if (name < 0) return 0;
    page().object(name).drop_target = target;
    const std::int32_t result = screen_manager().player().current->event(name);
    draw_current();
    return result;
}

// What the screen manager does with a pop-up's close result.
inline void close_popup()
{
    SCREEN_PLAYER& p = screen_manager().player();
    SCREEN* gone = p.last;
    ASSERT_NE(gone, nullptr);
    ASSERT_NE(gone->previous, nullptr);
    --p.screen_count;
    if (gone->popup) --p.popup_count;
    p.last = p.current = gone->previous;
    p.last->next.reset();
    draw_current();
}

}  // namespace training_page
