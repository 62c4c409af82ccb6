// The intro on the headless screen: without logo.rgn there is none; with its three pictures it fades each
// in and out and waits its time on the game's clock; a click while the logo shows skips the second picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/display/bitmap_font.h"
#include "base/display/message_box.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "base/os.h"
#include "base/report.h"
#include "base/system_queries.h"
#include "code/shell/intro.h"
#include "code/shell/startup.h"
#include "platform/events.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/support/recording_reports.h"

namespace {

// A .rgn picture of one colour: the 48-byte header (width, height, byte size, 4 unused bytes, the 565
// pixel format) and the pixels.
void write_rgn(const std::filesystem::path& path, int width, int height)
{
    std::vector<std::uint32_t> header = {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                                         static_cast<std::uint32_t>(width * height * 2), 0, 32, 0x40, 0, 16,
                                         0xF800, 0x07E0, 0x001F, 0};
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size() * 4));
    const std::vector<std::uint16_t> pixels(static_cast<std::size_t>(width * height), 0x07E0);
    out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size() * 2));
}

class INTRO : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        ::setenv("KQ_DATA", data.path().string().c_str(), 1);
        ::setenv("ZEV_DATA", TACTIVO_GAME_DATA, 1);
        set_font_folder(TACTIVO_GAME_DATA);
        ::setenv("ZEV_PREFS", data.path().string().c_str(), 1);
        saved_reports = get_error_report_hooks();
        ASSERT_EQ(init_game("-nosound"), 1);
    }
    void TearDown() override
    {
        shutdown_game();
        set_input_hooks(INPUT_HOOKS{});
        set_error_report_hooks(saved_reports);
        set_command_line_copy("");
        platform::clear_scripted_events();
        set_font_folder("");
        ::unsetenv("KQ_DATA");
        ::unsetenv("ZEV_DATA");
        ::unsetenv("ZEV_PREFS");
    }
    test_support::TEMP_FOLDER data;
    ERROR_REPORT_HOOKS saved_reports;
};

TEST_F(INTRO, runs_only_with_its_pictures_for_its_time_and_a_click_skips_the_second_picture)
{
    EXPECT_EQ(show_intro(), 0);  // no logo.rgn
    for (const char* name : {"logo.rgn", intro_publisher_picture, "savechip.rgn", "kio.rgn"}) write_rgn(data.path() / name, 40, 30);
    std::uint64_t start = get_clock_ticks();
    EXPECT_EQ(show_intro(), 1);
    // Without sound: the logo 1,500 ticks, the second picture 1,500, the last one 2,500.
    EXPECT_GE(get_clock_ticks() - start, 5500u);
    EXPECT_LT(get_clock_ticks() - start, 6500u);

    // A click while the logo shows: straight to the last picture.
    platform::EVENT down, up;
    down.kind = platform::EVENT_KIND::left_down;
    up.kind = platform::EVENT_KIND::left_up;
    down.x = up.x = down.y = up.y = 400;
    start = get_clock_ticks();
    platform::script_events({{start + 400, down}, {start + 440, up}});
    EXPECT_EQ(show_intro(), 1);
    EXPECT_GE(get_clock_ticks() - start, 2500u);
    EXPECT_LT(get_clock_ticks() - start, 3500u);
}

}  // namespace
