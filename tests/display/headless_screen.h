// The game's screen on the headless back-end: fixture fonts, an 800 x 600 mode, and a PNG of the last
// presented frame when a test fails.
#pragma once

#include <gtest/gtest.h>

#include "base/display/graphics.h"
#include "base/input_state.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/display/screen_fixture.h"

// Base for tests that need a real frame to look at. SetUp only prepares the back-end and the
// fonts; a test calls open_screen() itself, and at() can be used only after that.
class HEADLESS_SCREEN : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        reset_input_state();
        screen_test::load_fixture_fonts(fonts);
    }
    void TearDown() override
    {
        // The picture has to be saved before close_graphics takes the frame away. The pixel layout
        // and font folder are set back because they would otherwise carry over into the next test.
        if (HasFailure()) platform::save_frame_png(screen_test::frame_file_name(""));
        close_graphics();
        set_requested_pixel_layout(platform::PIXEL_LAYOUT::rgb565);
        set_font_folder("");
        platform::clear_scripted_events();
        reset_input_state();
    }
    bool open_screen(platform::PIXEL_LAYOUT layout = platform::PIXEL_LAYOUT::rgb565)
    {
        set_requested_pixel_layout(layout);
        set_font_folder(fonts.path().string());
        // The font folder and pixel layout are set first, so that the mode is opened with them.
        return set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo") == 1;
    }
    std::uint16_t at(int x, int y) const
    {
        const platform::FRAME_BUFFER& frame = platform::back_buffer();
        // Rows are pitch pixels apart, which need not equal the width.
        return frame.pixels[static_cast<std::size_t>(y) * frame.pitch + x];
    }
    // Events released from the virtual clock's present tick on, 25 ms apart (one pump each).
    static constexpr std::uint64_t event_spacing = 100;
    static void script(std::vector<platform::EVENT> events)
    {
        std::vector<platform::SCRIPTED_EVENT> scripted;
        std::uint64_t tick = platform::clock_ticks();
        // The tick moves on before it is used, so the first event comes 100 ticks from now and the
        // n-th comes n * 100 ticks from now.
        for (const auto& event : events) scripted.push_back({tick += event_spacing, event});
        platform::script_events(scripted);
    }
    static platform::EVENT key(int code) { return {platform::EVENT_KIND::key_down, code}; }
    static platform::EVENT mouse(platform::EVENT_KIND kind, int x, int y)
    {
        platform::EVENT event;
        event.kind = kind;
        event.x = x;
        event.y = y;
        return event;
    }

    test_support::TEMP_FOLDER fonts;
};
