// The competition screens' tests draw on the headless screen over a test world of their own: a mode of
// 800 x 600 with the game's fonts around the world's set-up, a PNG of the frame kept when a test fails, and
// the page's objects found by action or text.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/display/bitmap_font.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/support/recording_reports.h"

template <class WORLD>
class HEADLESS_PAGE : public WORLD {
protected:
    explicit HEADLESS_PAGE(const char* failed_png) : failed_png_(failed_png) {}
    void SetUp() override
    {
        WORLD::SetUp();
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        reset_input_state();
        set_font_folder(TACTIVO_GAME_DATA);
        ASSERT_EQ(set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo"), 1);
        screen_manager().reset();
    }
    void TearDown() override
    {
        if (this->HasFailure()) platform::save_frame_png((test_support::artefact_folder() / failed_png_).string());
        screen_manager().reset();
        close_graphics();
        set_font_folder("");
        reset_input_state();
        WORLD::TearDown();
    }
    static DISPLAY& page() { return screen_manager().local_display(); }
    static void draw_current()
    {
        SCREEN_MANAGER& screens = screen_manager();
        screens.set_current_slot(0);
        page().clear(1);
        if (screens.player().current) screens.player().current->draw();
        page().draw();
    }
    static std::int16_t object_with_action(std::int32_t action)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (page().object(i).action == action) return static_cast<std::int16_t>(i);
        return -1;
    }
    static std::int16_t object_with_text(const char* text)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (std::string(page().object(i).text).find(text) != std::string::npos) return static_cast<std::int16_t>(i);
        return -1;
    }

private:
    const char* failed_png_;
};
