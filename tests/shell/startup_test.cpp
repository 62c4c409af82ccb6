// The start-up and shutdown of the game's services, several times in one process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/draw.h"
#include "base/display/graphics.h"
#include "base/display/message_box.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "base/langlib.h"
#include "base/os.h"
#include "base/report.h"
#include "code/shell/game_config.h"
#include "code/shell/game_session.h"
#include "code/shell/game_utilities.h"
#include "code/shell/startup.h"
#include "platform/events.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/support/recording_reports.h"

namespace {

// Start-up changes state that belongs to the whole process, so each test gets a fresh fixture with
// its own temporary folder, named by both environment variables, and TearDown puts the hooks,
// fonts and variables back for the next test.
class GAME_SHELL : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        ::setenv("ZEV_DATA", data.path().string().c_str(), 1);
        ::setenv("ZEV_PREFS", data.path().string().c_str(), 1);
        set_font_folder(TACTIVO_GAME_DATA);
        saved_reports = get_error_report_hooks();
    }
    void TearDown() override
    {
        // Runs even when a failed ASSERT left the test early with the game still up; after a
        // test's own shutdown this second call is harmless.
        shutdown_game();
        set_font_folder("");
        // Drops hooks a test installed, such as an exit_process that throws, which must not stay
        // behind for the next test.
        set_input_hooks(INPUT_HOOKS{});
        // Follows shutdown_game because the shutdown changes these hooks itself and could
        // otherwise overwrite the restored ones.
        set_error_report_hooks(saved_reports);
        set_command_line_copy("");
        ::unsetenv("ZEV_DATA");
        ::unsetenv("ZEV_PREFS");
    }

    test_support::TEMP_FOLDER data;
    ERROR_REPORT_HOOKS saved_reports;
};

TEST_F(GAME_SHELL, EachStartOpensWhatItsCommandLineAsksAndEachShutdownReleasesIt)
{
    struct CASE {
        const char* command_line;
        int full_screen;
        bool sound;
        bool memory_check;
    };
    // Upper and lower case are equal in a switch: "-NoSound -WINDOWED" gives a window without
    // sound. The memory check stays on for a null or empty line and for the lines holding
    // "nomemcheck" in either case; it is off for "-windowed" alone and for "-defaultfont -seed
    // 12".
    const CASE cases[] = {
        {nullptr, 1, true, true},
        {"", 1, true, true},
        {"nomemcheck", 1, true, true},
        {"-windowed", 0, true, false},
        {"-NoSound -WINDOWED -NOMEMCHECK", 0, false, true},
        {"-defaultfont -seed 12", 1, true, false},
    };
    // The second round starts the null case straight after "-defaultfont -seed 12", so a setting
    // that survived a shutdown would show as a wrong default.
    for (int round = 0; round < 2; ++round)
        for (const CASE& c : cases) {
            SCOPED_TRACE(c.command_line ? c.command_line : "(null)");
            ASSERT_EQ(init_game(c.command_line), 1);
            EXPECT_TRUE(game_is_initialised());
            EXPECT_TRUE(graphics_ready());
            EXPECT_EQ(is_full_screen(), c.full_screen);
            EXPECT_EQ(font_choice(), -2);  // the built-in outline faces, with or without "-defaultfont"
            EXPECT_EQ(screen_manager().sound_player() != nullptr, c.sound);
            EXPECT_EQ(memory_check_enabled(), c.memory_check);
            EXPECT_EQ(get_language(), LANGUAGE_NONE);  // no language file: the program's English texts
            EXPECT_NE(get_error_report_hooks().message_box, nullptr);  // reports go into the game's box
            EXPECT_NE(get_input_hooks().shutdown_game, nullptr);

            shutdown_game();
            EXPECT_FALSE(game_is_initialised());
            EXPECT_TRUE(memory_check_enabled());  // a switch of the game that ended does not outlive it
            EXPECT_FALSE(graphics_ready());
            EXPECT_EQ(screen_manager().sound_player(), nullptr);
            EXPECT_EQ(get_error_report_hooks().message_box, nullptr);
            shutdown_game();  // a second shutdown finds nothing left to release
            EXPECT_FALSE(game_is_initialised());
        }
}

TEST_F(GAME_SHELL, APaintMessageDrawsTheLocalPageAgain)
{
    ASSERT_EQ(init_game("-windowed"), 1);
    SCREEN_MANAGER& manager = screen_manager();
    manager.set_current_slot(0);
    manager.add_title(static_cast<std::int16_t>(colour_red), static_cast<std::int16_t>(colour_white), "TITLE");
    // Paints over the whole 800 by 600 page, title included, so that red at (110, 40) can
    // afterwards come only from the paint message.
    draw_rectangle(0, 0, 799, 599, 0, colour_black);
    ASSERT_EQ(surface_pixel(*drawing_surface(), 110, 40), colour_black);

    platform::EVENT paint;
    paint.kind = platform::EVENT_KIND::paint;
    apply_window_event(paint);
    EXPECT_EQ(surface_pixel(*drawing_surface(), 110, 40), colour_red);
}

// The file and the command line disagree on purpose: the file says full screen with sound, the
// switches say windowed and silent. No switch touches the auto-save days, so finding 14 there
// proves that the file was read as well.
TEST_F(GAME_SHELL, switches_win_over_game_cfg_and_the_next_apply_writes_them)
{
    GAME_CONFIG stored(GAME_CONFIG::DEFAULTS_ONLY{});
    stored.set_option(option::full_screen);
    stored.option_flags |= option::sound_on;
    stored.set_auto_save_days(14);
    // Has to be on disk before init_game, which reads it from the data folder during the start.
    ASSERT_EQ(stored.write_game_cfg(data.file("game.cfg").c_str()), 1);

    ASSERT_EQ(init_game("-WINDOWED -nosound"), 1);
    GAME_CONFIG* live = game_config();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->config_read_ok, 1);
    EXPECT_EQ(live->auto_save_days, 14);
    EXPECT_EQ(is_full_screen(), 0);
    EXPECT_EQ(screen_manager().sound_player(), nullptr);

    // A separate object made from the live configuration; apply carries its 180 days both to the
    // live one and to game.cfg.
    GAME_CONFIG edited(live);
    edited.set_auto_save_days(180);
    edited.apply();
    EXPECT_EQ(live->auto_save_days, 180);
    // Reads the file into an independent object, so the checks see what was written to disk. The
    // windowed and silent choices are there although only the days were edited, because they were
    // already part of the live configuration.
    GAME_CONFIG reread(GAME_CONFIG::DEFAULTS_ONLY{});
    ASSERT_EQ(reread.read_game_cfg(data.file("game.cfg").c_str()), 1);
    EXPECT_TRUE(reread.has_option(option::windowed));
    EXPECT_TRUE(reread.has_option(option::sound_off));
    EXPECT_EQ(reread.auto_save_days, 180);

    shutdown_game();
    EXPECT_EQ(game_config(), nullptr);
}

TEST_F(GAME_SHELL, a_damaged_game_cfg_is_deleted_at_start_up_and_the_defaults_run)
{
    {
        // Closed before the start, so that the text is on disk when init_game reads it.
        std::FILE* file = std::fopen(data.file("game.cfg").c_str(), "wb");
        std::fputs("not a configuration", file);
        std::fclose(file);
    }
    ASSERT_EQ(init_game("-windowed"), 1);
    EXPECT_EQ(game_config()->config_read_ok, 0);
    EXPECT_FALSE(file_exists(data.file("game.cfg").c_str()));
    EXPECT_EQ(game_config()->auto_save_days, 30);
}

// Thrown in place of ending the process, so a test can catch the exit code and go on to inspect
// what was cleaned up.
struct PROCESS_ENDED {
    int code;
};

TEST_F(GAME_SHELL, every_way_out_cleans_the_game_up_and_a_close_with_unsaved_changes_asks_first)
{
    ::setenv("ZEV_TEMP", data.path().string().c_str(), 1);
    struct CASE {
        const char* name;
        platform::EVENT_KIND kind;
        int code;
        bool unsaved;
    };
    // A close ends with code 0, while a quit message passes on its own code, here 7. The unsaved
    // case sends the same close twice.
    const CASE cases[] = {
        {"window closed", platform::EVENT_KIND::close, 0, false},
        {"quit message", platform::EVENT_KIND::quit, 7, false},
        {"window closed twice with unsaved changes", platform::EVENT_KIND::close, 0, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::RECORDING_REPORTS reports;
        ASSERT_EQ(init_game("-windowed"), 1);
        // Taken after init_game, which installs hooks of its own; changing one member of the copy
        // keeps the others working.
        INPUT_HOOKS hooks = get_input_hooks();
        hooks.exit_process = [](int code) { throw PROCESS_ENDED{code}; };
        set_input_hooks(hooks);
        // The game's state files live in a folder of its own inside the user's temporary folder, whose own
        // "*.tmp" files no clean-up touches.
        const std::string own_folder = data.path().string() + "/" + game_temp_folder_name;
        EXPECT_EQ(game_temp_folder(), own_folder);
        const std::string users_file = data.path().string() + "/users_own.tmp";
        std::fclose(std::fopen(users_file.c_str(), "wb"));
        const std::string state_file = game_temp_folder() + "/Friendly.tmp";
        std::fclose(std::fopen(state_file.c_str(), "wb"));
        game_session().game_in_progress = 1;
        // Together with game_in_progress this decides whether the first close is held back as a
        // request or ends the process.
        game_session().changed_since_save = c.unsaved ? 1 : 0;

        platform::EVENT event;
        event.kind = c.kind;
        event.code = c.code;
        if (c.unsaved) {
            apply_window_event(event);  // taken as a request to leave: the game goes on
            EXPECT_TRUE(game_is_initialised());
            EXPECT_EQ(game_session().leave_stop_pending, 1);
        }
        try {
            apply_window_event(event);
            // Reached only if apply_window_event returns, that is, if the exit hook was not
            // called.
            ADD_FAILURE() << "the process goes on";
        } catch (const PROCESS_ENDED& ended) {
            EXPECT_EQ(ended.code, c.code);
        }
        // The throw skips whatever would follow the exit hook, so everything checked from here on
        // was cleaned up before the hook ran.
        EXPECT_FALSE(game_is_initialised());
        EXPECT_EQ(game_config(), nullptr);
        EXPECT_FALSE(file_exists(state_file.c_str()));
        EXPECT_TRUE(file_exists(users_file.c_str()));
        EXPECT_FALSE(folder_exists(own_folder.c_str())) << "the game's folder goes at the shutdown";
        EXPECT_EQ(game_temp_folder(), data.path().string()) << "ZEV_TEMP is the user's folder again";
        EXPECT_EQ(game_session().game_in_progress, 0);
        // Clears the session, including a pending leave request, so the next case starts without
        // it.
        reset_game_session();
    }
    ::unsetenv("ZEV_TEMP");
}

using GAME_SHELL_DEATH = GAME_SHELL;

TEST_F(GAME_SHELL_DEATH, fonts_that_cannot_be_loaded_end_the_start_with_minus_one)
{
    // This style runs the test program again for the child process instead of continuing from a
    // plain fork, so the child goes through SetUp itself.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    set_font_folder(data.path().string());  // no .fnt files here
    // The start ends the process, so it runs in a child. An exit status keeps only the low eight
    // bits, which turns -1 into 255.
    EXPECT_EXIT(init_game("-windowed"), ::testing::ExitedWithCode(255), "");
}

}  // namespace
