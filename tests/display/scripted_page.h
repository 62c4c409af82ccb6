// A scripted page for the screen manager's tests: the page operations are recorded (the display itself is
// left alone), and a poll answers with the object whose number was typed (keys '0'-'9') on the headless
// back-end's script.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/support/recording_reports.h"

namespace scripted_page {

struct PAGE_LOG {
    int pages_drawn = 0;
    int clears = 0;
    int change_draws = 0;
    std::vector<OBJECT_REQUEST> objects;
    std::vector<std::string> texts;  // the objects' texts
    std::vector<AREA_REQUEST> areas;
    std::vector<DISPLAY_CHANGE> changes;
};

inline PAGE_LOG& page_log()
{
    static PAGE_LOG log;
    return log;
}

inline SCREEN_DISPLAY_PORT port()
{
    SCREEN_DISPLAY_PORT p;
    p.clear = [](DISPLAY&, int) {
        ++page_log().clears;
        page_log().objects.clear();
        page_log().texts.clear();
        page_log().areas.clear();
    };
    p.draw_page = [](DISPLAY&) { ++page_log().pages_drawn; };
    p.apply_change = [](DISPLAY&, const DISPLAY_CHANGE& change) {
        page_log().changes.push_back(change);
        if (change.kind == CHANGE_KIND::redraw) ++page_log().change_draws;
    };
    p.poll_input = [](DISPLAY&) -> std::int16_t {
        const int key = input_state.last_key_code;
        input_state.last_key_code = 0;
        return key >= '0' && key <= '9' ? static_cast<std::int16_t>(key - '0') : std::int16_t{-1};
    };
    p.object_action = [](const DISPLAY&, std::int16_t object) -> std::int32_t { return 100 + object; };
    p.add_object = [](DISPLAY&, const OBJECT_REQUEST& object) -> std::int16_t {
        page_log().objects.push_back(object);
        page_log().texts.emplace_back(object.text != nullptr ? object.text : "");
        return static_cast<std::int16_t>(page_log().objects.size() - 1);
    };
    p.add_area = [](DISPLAY&, const AREA_REQUEST& area) -> std::int16_t {
        page_log().areas.push_back(area);
        return static_cast<std::int16_t>(page_log().areas.size() - 1);
    };
    return p;
}

// Headless, a fresh screen manager on the scripted page, recorded reports.
class SCRIPTED_LOOP : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        reset_input_state();
        page_log() = PAGE_LOG{};
        screen_manager().reset();
        screen_manager().set_display_port(port());
    }
    // A fresh screen manager on the scripted page again, for a test that runs several cases.
    static void restart()
    {
        screen_manager().reset();
        screen_manager().set_display_port(port());
        page_log() = PAGE_LOG{};
    }
    void TearDown() override
    {
        screen_manager().reset();
        platform::clear_scripted_events();
        reset_input_state();
    }
    // One key per step: "12" types '1' and then '2', 25 ms apart.
    static void type(const std::string& keys)
    {
        std::string script;
        int at = 10;
        for (char key : keys) {
            script += std::to_string(at) + " key " + std::to_string(static_cast<int>(key)) + "\n";
            at += 25;
        }
        std::vector<platform::SCRIPTED_EVENT> events;
        std::string error;
        ASSERT_TRUE(platform::parse_event_script(script, events, error)) << error;
        for (auto& event : events) event.at_tick += platform::clock_ticks();
        platform::script_events(events);
    }

    test_support::RECORDING_REPORTS reports;
};

}  // namespace scripted_page
