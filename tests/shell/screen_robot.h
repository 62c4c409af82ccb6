// A person at the headless screen: a script of steps, each acting on one page of the game with the input a
// person would give (clicks on the objects as drawn, typed text), fed to the game as scripted input, and a
// PNG of the page written to a folder of pages before it acts.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "base/display/display.h"
#include "base/display/screen_manager.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/headless/headless.h"

namespace screen_robot {

// One step of the person at the screen: on the page of `draw` (any page when null), the events made by `act`.
struct STEP {
    SCREEN_CALLBACK draw;
    const char* page;
    std::vector<platform::EVENT> (*act)(const DISPLAY& display);
};

// The centre of the first object with the action (and the parameter, when not -1).
inline bool object_centre(const DISPLAY& display, std::int32_t action, std::int32_t parameter, int& x, int& y)
{
    for (int i = 0; i < display.object_count; ++i) {
        const GUIO& o = display.object(i);
        if (o.action != action || (parameter != -1 && o.parameter != parameter)) continue;
        if (o.x2 <= o.x1 || o.y2 <= o.y1) continue;
        x = (o.x1 + o.x2) / 2;
        y = (o.y1 + o.y2) / 2;
        return true;
    }
    return false;
}

inline std::vector<platform::EVENT> click_at(int x, int y)
{
    std::vector<platform::EVENT> events(3);
    events[0].kind = platform::EVENT_KIND::mouse_move;
    events[1].kind = platform::EVENT_KIND::left_down;
    events[2].kind = platform::EVENT_KIND::left_up;
    for (platform::EVENT& e : events) e.x = x, e.y = y;
    return events;
}

inline std::vector<platform::EVENT> click(const DISPLAY& display, std::int32_t action, std::int32_t parameter = -1)
{
    int x = 0, y = 0;
    if (!object_centre(display, action, parameter, x, y)) {
        ADD_FAILURE() << "no object with action " << action;
        return {};
    }
    return click_at(x, y);
}

inline std::vector<platform::EVENT> keys(std::initializer_list<int> codes)
{
    std::vector<platform::EVENT> events;
    for (int code : codes) {
        platform::EVENT e;
        e.kind = platform::EVENT_KIND::key_down;
        e.key = code;
        events.push_back(e);
    }
    return events;
}

// The text typed, then Enter.
inline std::vector<platform::EVENT> type(const char* text)
{
    std::vector<platform::EVENT> events;
    for (const char* c = text; *c; ++c) {
        platform::EVENT e;
        e.kind = platform::EVENT_KIND::character;
        e.character = static_cast<std::uint8_t>(*c);
        events.push_back(e);
    }
    for (platform::EVENT& e : keys({13})) events.push_back(e);
    return events;
}

struct ROBOT {
    std::span<const STEP> steps;
    std::size_t next = 0;
    SCREEN_CALLBACK shown = nullptr;  // the page drawn at the start of this pass
    std::string folder;
    std::vector<std::string> pages;
    long idle_passes = 0;  // passes since the last step acted
    void (*on_page)(std::size_t step) = nullptr;  // before a step acts on its page
    // With a person kept at the screen (keep_person_at_screen) the script never runs dry: a step then acts
    // once the clock has passed the last event of the step before.
    bool kept_at_screen = false;
    std::uint64_t script_end = 0;
};
inline ROBOT robot;

inline SCREEN_CALLBACK current_draw()
{
    const SCREEN_PLAYER& p = screen_manager().player(0);
    return p.current ? p.current->draw : nullptr;
}

// The script the person follows, and the folder in the working folder its pages go to.
inline void follow(std::span<const STEP> script, const char* folder)
{
    robot = ROBOT{};
    robot.steps = script;
    robot.folder = (std::filesystem::current_path() / folder).string();
    std::filesystem::create_directories(robot.folder);
}

// The game asks whether a person is at the screen (input can still arrive) before it opens a turn's
// screens: an event an hour ahead keeps the person there while the steps are followed.
inline void keep_person_at_screen()
{
    platform::EVENT still;
    still.kind = platform::EVENT_KIND::mouse_move;
    platform::script_events({{platform::clock_ticks() + 4000ull * 3600, still}});
    robot.kept_at_screen = true;
}

// After every pass of the GUI loop: the page now current was drawn at the start of the pass (or will be at
// the next); once the script is used up, the next step whose page it is acts on it.
inline void robot_pass()
{
    // A page that never comes would keep the game running for ever: the run ends as failed instead.
    if (++robot.idle_passes > 20000) {
        ADD_FAILURE() << "the person waited in vain at step " << robot.next;
        std::fflush(nullptr);
        std::_Exit(1);
    }
    const SCREEN_CALLBACK draw = current_draw();
    if (draw != robot.shown) {
        robot.shown = draw;
        return;  // drawn at the next pass
    }
    if (robot.next >= robot.steps.size()) return;
    if (robot.kept_at_screen ? platform::clock_ticks() <= robot.script_end + 40 : platform::scripted_input_remaining()) return;
    const STEP& step = robot.steps[robot.next];
    if (step.draw != nullptr && step.draw != draw) return;
    if (step.page) {
        const std::string path = robot.folder + "/" + std::to_string(robot.next) + "_" + step.page + ".png";
        if (platform::save_frame_png(path)) robot.pages.push_back(path);
    }
    if (robot.on_page) robot.on_page(robot.next);
    std::vector<platform::SCRIPTED_EVENT> scripted;
    std::uint64_t tick = platform::clock_ticks();
    for (const platform::EVENT& e : step.act(screen_manager().local_display())) scripted.push_back({tick += 40, e});
    platform::script_events(scripted);
    robot.script_end = tick;
    ++robot.next;
    robot.idle_passes = 0;
}

}  // namespace screen_robot
