// Screens of the game shell on the headless back-end: the game's fonts, a screen manager with this PC's
// slot, the small test world, recording openers, and helpers to draw the current screen and find its
// objects.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/display/bitmap_font.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "code/services/service_slot.h"
#include "code/services/shell_screens.h"
#include "code/shell/menubar.h"
#include "platform/events.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/support/recording_reports.h"

namespace furniture_test {

// What the recording openers were asked.
struct OPENED {
    // Names the opener that was called, such as "club" or "award".
    std::string what;
    // The opener's arguments in their order; those it does not have stay 0, so a call for club 5
    // with reserve 1 is recorded as "club", 5, 1, 0, 0.
    std::int32_t a = 0, b = 0, c = 0, d = 0;
};
// A static inside an inline function is one list for the whole program, so openers and tests in
// different source files see the same entries. SetUp empties it.
inline std::vector<OPENED>& opened()
{
    static std::vector<OPENED> list;
    return list;
}
// Each opener that records answers 1, as if its screen had opened, though none is.
inline SHELL_SCREEN_OPENERS recording_openers()
{
    SHELL_SCREEN_OPENERS o;
    o.competition = [](std::int32_t id, int stage, int round) { opened().push_back({"competition", id, stage, round}); return 1; };
    o.friendly_tournament = [](std::int32_t t) { opened().push_back({"friendly", t}); return 1; };
    o.match_details = [](std::int32_t s) { opened().push_back({"match", s}); return 1; };
    // Only slot 7 has match statistics, which gives tests both a slot that exists and ones that do
    // not. The question is not recorded.
    o.match_stats_slot_exists = [](std::int32_t s) { return s == 7 ? 1 : 0; };
    o.award = [](std::int32_t a) { opened().push_back({"award", a}); return 1; };
    o.club = [](std::int32_t c, int reserve) { opened().push_back({"club", c, reserve}); return 1; };
    o.profile = [](std::int32_t p, int tab, int sub, int mode) { opened().push_back({"profile", p, tab, sub, mode}); return 1; };
    o.search = [](std::int32_t preset) { opened().push_back({"search", preset}); return 1; };
    o.club_history = [](std::int32_t c) { opened().push_back({"history", c}); return 1; };
    o.news = [](STAFF*) { opened().push_back({"news"}); return 1; };
    return o;
}

// A page of the game: the bar and nothing else. F12 ends the turn (the way out of a scripted loop).
inline void draw_game_page() { draw_menubar(4, 0); }
inline std::int32_t game_page_event(std::int16_t object)
{
    // F12 is looked at before the menu bar and cleared, so one press ends one turn.
    if (input_state.last_key_code == 0x7B) {
        input_state.last_key_code = 0;
        return -5;
    }
    if (const std::int32_t result = process_menubar_event(object)) return result;
    return 0;
}

// Each test gets a fresh screen and leaves none of its state behind: the screen manager, the menu
// bar, the input and the graphics are global, so they are reset both before and after.
class SHELL_SCREENS : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The back-end is chosen before the graphics mode is set, so that the mode opens on it and
        // not on a real window.
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        reset_input_state();
        set_font_folder(TACTIVO_GAME_DATA);
        ASSERT_EQ(set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo"), 1);
        screen_manager().reset();
        set_menubar_probes({});
        reset_menubar_state();
        opened().clear();
    }
    void TearDown() override
    {
        // The picture of a failed test must be taken before the graphics are closed, while the
        // frame still exists.
        if (HasFailure()) platform::save_frame_png((test_support::artefact_folder() / (name() + "_failed.png")).string());
        screen_manager().reset();
        set_menubar_probes({});
        reset_menubar_state();
        close_graphics();
        set_font_folder("");
        platform::clear_scripted_events();
        reset_input_state();
    }
    static std::string name()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name together keep the pictures of two failed tests from overwriting each
        // other.
        return std::string(info->test_suite_name()) + "_" + info->name();
    }
    static DISPLAY& page() { return screen_manager().local_display(); }
    // Rebuilds the current screen's page and draws it.
    static void draw_current()
    {
        SCREEN_MANAGER& sm = screen_manager();
        sm.set_current_slot(0);
        // Without clearing, each redraw would add the screen's objects to those of the last one.
        // The screen's draw fills the page, and page().draw() puts it on the frame.
        page().clear(1);
        if (sm.player().current != nullptr) sm.player().current->draw();
        page().draw();
    }
    static void keep_png(const std::string& file)
    {
        EXPECT_TRUE(platform::save_frame_png((test_support::artefact_folder() / file).string()));
    }
    // The skip counts down only on a match, because the action is compared first: skip 1 gives the
    // second object with that action. The answer is -1 if there are too few.
    static std::int16_t object_with_action(std::int32_t action, int skip = 0)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (page().object(i).action == action && skip-- == 0) return static_cast<std::int16_t>(i);
        return -1;
    }
    // Finds part of a text, so "recent" also matches "recent.sav"; the first object on the page
    // wins.
    static std::int16_t object_with_text(const char* text)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (std::string(page().object(i).text).find(text) != std::string::npos) return static_cast<std::int16_t>(i);
        return -1;
    }
    static SCREEN* current() { return screen_manager().player().current; }
    static std::uint16_t at(int x, int y)
    {
        const platform::FRAME_BUFFER& frame = platform::back_buffer();
        return frame.pixels[static_cast<std::size_t>(y) * frame.pitch + x];
    }

    // As a member it exists before SetUp and outlives TearDown, so reports from both are recorded
    // too.
    test_support::RECORDING_REPORTS reports;
};

}  // namespace furniture_test
