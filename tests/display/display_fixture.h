// A headless 800 x 600 screen with the fixture fonts for display tests, and the display's own global
// state (hooks, current display, picture cache, active scroll bar) put back after each test.
#pragma once

#include <gtest/gtest.h>

#include "base/display/display.h"
#include "base/input_state.h"
#include "tests/display/headless_screen.h"

class DISPLAY_SCREEN : public HEADLESS_SCREEN {
protected:
    void SetUp() override
    {
        HEADLESS_SCREEN::SetUp();
        reset_display_state();
        ASSERT_TRUE(open_screen());
    }
    void TearDown() override
    {
        reset_display_state();
        HEADLESS_SCREEN::TearDown();
    }
    static void reset_display_state()
    {
        set_display_hooks({});
        set_current_display(nullptr);
        set_active_scroll_bar(nullptr);
        reset_picture_cache();
        set_input_hooks({});
    }
    // A plain text object in a cell of an area (given coordinates 0: the cell's bounds).
    static std::int16_t add_cell(DISPLAY& display, std::int16_t area, int column, int row, std::uint16_t fill,
                                 const char* text = "", std::int32_t type = 1)
    {
        return display.add_object(type, 0, 0, 0, 0, column, row, 0x10, static_cast<std::int16_t>(fill),
                                  static_cast<std::int16_t>(fill), 0x1, 1, static_cast<std::int16_t>(colour_white_pixel()),
                                  text, 0, 0, 0, area);
    }
    static std::uint16_t colour_white_pixel() { return rgb_to_pixel(255, 255, 255); }
};
