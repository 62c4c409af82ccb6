/*
 * Runs the modal message box against scripted mouse and key events and checks its size, look,
 * closing rules and clean-up. The box erases itself before message_box() returns, so its look can
 * only be seen from inside: the cursor hook copies the back buffer on each pointer move, and the
 * tests read those copies afterwards. Events must therefore be scripted before the box is opened,
 * with a pointer move before the key or click that closes it. The last test covers the system box
 * that is used when the game or its graphics are not up.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/draw.h"
#include "base/display/message_box.h"
#include "base/report.h"
#include "tests/display/headless_screen.h"

using platform::EVENT_KIND;

namespace {

// Copies of the back buffer taken whenever the pointer moves while the box is up.
std::vector<std::vector<std::uint16_t>> snapshots;

// Copies pitch * height pixels, the whole buffer, because the next frame overwrites it.
void take_snapshot()
{
    const platform::FRAME_BUFFER& frame = platform::back_buffer();
    snapshots.emplace_back(frame.pixels, frame.pixels + static_cast<std::size_t>(frame.pitch) * frame.height);
}

class MESSAGE_BOX : public HEADLESS_SCREEN {
protected:
    void SetUp() override
    {
        HEADLESS_SCREEN::SetUp();
        ASSERT_TRUE(open_screen());
        // Neighbouring pixels of x ^ y differ, so a background put back even one pixel out of
        // place is noticed. The index takes the pitch to be 800, the width of the mode just
        // opened.
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) platform::back_buffer().pixels[y * 800 + x] = static_cast<std::uint16_t>(x ^ y);
        screen_before = std::vector<std::uint16_t>(platform::back_buffer().pixels, platform::back_buffer().pixels + 800 * 600);
        snapshots.clear();
        INPUT_HOOKS hooks;
        hooks.update_cursor = take_snapshot;
        set_input_hooks(hooks);
        // Without this, message_box() would go to the system box and no snapshot would be taken.
        set_game_initialised(true);
    }
    void TearDown() override
    {
        set_game_initialised(false);
        // Removes the hook before the graphics close, so take_snapshot cannot run without a back
        // buffer.
        set_input_hooks(INPUT_HOOKS{});
        HEADLESS_SCREEN::TearDown();
    }
    std::uint16_t snapshot_at(std::size_t index, int x, int y) const { return snapshots.at(index)[y * 800 + x]; }
    bool screen_restored() const
    {
        return std::equal(screen_before.begin(), screen_before.end(), platform::back_buffer().pixels);
    }

    std::vector<std::uint16_t> screen_before;
};

TEST_F(MESSAGE_BOX, sizes_itself_to_the_text_within_200_and_600_pixels)
{
    // Capitals of the fixture font 1 are 5 pixels with a 1-pixel gap: n letters measure 6n - 1.
    struct CASE {
        int letters;
        int left, right, button_left;
    };
    // The box is centred on 800 pixels. For 40 letters the width is 263, (800 - 263) / 2 gives
    // left 268, and 268 + 262 gives right 530. The button is 75 wide whatever the text, so its
    // left stays at (800 - 75) / 2 = 362.
    const CASE cases[] = {
        {0, 300, 499, 362},    // at least 200
        {29, 300, 499, 362},   // 173 + 24 is still widened to 200
        {40, 268, 530, 362},   // 239 + 24 = 263
        {120, 100, 699, 362},  // at most 600
    };
    for (const CASE& c : cases) {
        const std::string text(c.letters, 'A');
        const SCREEN_RECT box = message_box_rectangle(text.c_str());
        EXPECT_EQ(box.left, c.left) << c.letters;
        EXPECT_EQ(box.right, c.right) << c.letters;
        EXPECT_EQ(box.top, 242);
        EXPECT_EQ(box.bottom, 357);
        const SCREEN_RECT button = message_box_button(text.c_str());
        EXPECT_EQ(button.left, c.button_left) << c.letters;
        EXPECT_EQ(button.right, c.button_left + 74);
        EXPECT_EQ(button.top, 318);
        EXPECT_EQ(button.bottom, 342);
    }
}

TEST_F(MESSAGE_BOX, a_text_wider_than_the_box_wraps_inside_it)
{
    // Ten words of ten letters: the letters alone take about 600 pixels and the text area has 576,
    // so the text cannot fit on one line.
    const std::string text = "AAAAAAAAAA AAAAAAAAAA AAAAAAAAAA AAAAAAAAAA AAAAAAAAAA AAAAAAAAAA AAAAAAAAAA AAAAAAAAAA AAAAAAAAAA AAAAAAAAAA";
    script({mouse(EVENT_KIND::mouse_move, 10, 10), key(0x0D)});
    message_box("Error", text.c_str());
    ASSERT_EQ(snapshots.size(), 1u);
    // The box is 600 wide; the text area 112..687 holds two lines centred on rows 266-315.
    EXPECT_EQ(snapshot_at(0, 100, 300), shade_pixel(colour_grey, 166));
    int rows_with_text = 0;
    for (int y = 266; y <= 315; ++y) {
        bool ink = false;
        for (int x = 112; x <= 687; ++x) ink |= snapshot_at(0, x, y) == colour_light_grey;
        rows_with_text += ink;
        // The columns between the frame and the text area must stay free of ink, or the text has
        // run out of its margin.
        for (int x = 101; x < 112; ++x) EXPECT_NE(snapshot_at(0, x, y), colour_light_grey);
    }
    EXPECT_EQ(rows_with_text, 14);  // two lines of 7 inked rows
}

TEST_F(MESSAGE_BOX, enter_closes_the_box_and_the_screen_comes_back_exactly)
{
    script({mouse(EVENT_KIND::mouse_move, 10, 10), key(0x0D)});
    message_box("Error", "Something went wrong");
    ASSERT_EQ(snapshots.size(), 1u);
    const SCREEN_RECT box = message_box_rectangle("Something went wrong");
    EXPECT_EQ(box.left, 300);
    // The frame's bevel, the navy title bar, the grey body, the button's bevel.
    EXPECT_EQ(snapshot_at(0, 400, 242), shade_pixel(colour_grey, 166));
    EXPECT_EQ(snapshot_at(0, 303, 250), colour_navy);
    EXPECT_EQ(snapshot_at(0, 400, 300), colour_grey);
    EXPECT_EQ(snapshot_at(0, 380, 318), shade_pixel(colour_grey, 166));
    bool caption_drawn = false;
    // The exact place of the letters does not matter; one inked pixel in this stretch of the title
    // bar shows that the caption is there.
    for (int x = 310; x < 340; ++x) caption_drawn |= snapshot_at(0, x, 254) == colour_light_grey;
    EXPECT_TRUE(caption_drawn);
    EXPECT_EQ(input_state.last_key_code, 0);  // consumed
    EXPECT_TRUE(screen_restored());
}

TEST_F(MESSAGE_BOX, a_click_must_start_and_end_on_ok)
{
    const SCREEN_RECT button = message_box_button("Hello");
    const int bx = button.left + 10, by = button.top + 10;
    script({mouse(EVENT_KIND::mouse_move, bx, by), mouse(EVENT_KIND::left_down, bx, by),
            mouse(EVENT_KIND::mouse_move, bx + 200, by), mouse(EVENT_KIND::left_up, bx + 200, by),
            mouse(EVENT_KIND::mouse_move, bx, by), mouse(EVENT_KIND::left_down, bx, by),
            mouse(EVENT_KIND::left_up, bx, by)});
    // The seventh and last event is the second release, at 7 * 100 ticks. Had the first release,
    // off the button, closed the box, the clock would have stopped short of this.
    const std::uint64_t last_event = platform::clock_ticks() + 7 * event_spacing;
    message_box("Note", "Hello");
    EXPECT_GE(platform::clock_ticks(), last_event);  // the release off the button left it open
    // One copy for each of the three moves. The hook sees the box as last drawn, before it reacts
    // to that move, so copy 1, taken on moving off, still shows the button pressed, and copy 2
    // shows it raised.
    ASSERT_EQ(snapshots.size(), 3u);
    // Pressed: the bevel inverted, dark at the top; released again after moving off.
    EXPECT_EQ(snapshot_at(1, button.left + 30, button.top), shade_pixel(colour_grey, 34));
    EXPECT_EQ(snapshot_at(2, button.left + 30, button.top), shade_pixel(colour_grey, 166));
    EXPECT_TRUE(screen_restored());
    EXPECT_EQ(get_cursor_state(), 1);  // back to the state it had before the box
}

TEST_F(MESSAGE_BOX, error_reports_use_the_box_and_clear_the_button)
{
    // The button goes down and is never released, so only the box itself can clear
    // left_button_down.
    script({mouse(EVENT_KIND::mouse_move, 10, 10), mouse(EVENT_KIND::left_down, 10, 10), key(0x0D)});
    REPORT_ERROR();
    EXPECT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(input_state.left_button_down, 0);
    EXPECT_TRUE(platform::recorded_system_boxes().empty());
}

TEST_F(MESSAGE_BOX, falls_back_to_the_system_box_before_the_game_or_the_graphics_exist)
{
    set_game_initialised(false);
    message_box("Already Running", "Tactivo is already running on this machine.");
    set_game_initialised(true);
    // The game counts as initialised again here, so it is the closed graphics alone that send the
    // second message to the system box.
    close_graphics();
    message_box("Error", "v1.00 graphics.cpp 12");
    const auto& boxes = platform::recorded_system_boxes();
    // Stops before the two boxes are indexed if one of them was not recorded.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Already Running");
    EXPECT_EQ(boxes[1].text, "v1.00 graphics.cpp 12");
    EXPECT_TRUE(snapshots.empty());
}

}  // namespace
