// Runs the real game executable headless.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "platform/process.h"
#include "tests/support/recording_reports.h"

namespace {

struct RUN_RESULT {
    int exit_code = -1000;
    std::string output;
};

// Runs tactivo with the given arguments to its end, collecting what it writes.
RUN_RESULT run_game(const std::string& arguments)
{
    RUN_RESULT result;
    std::string command = std::string("'") + TACTIVO_EXE + "' " + arguments + " 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
    int status = ::pclose(pipe);
    if (WIFEXITED(status)) result.exit_code = static_cast<signed char>(WEXITSTATUS(status));
    return result;
}

// Every run gets its own lock and configuration folders, and no script unless one is given.
class GameStartup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("XDG_RUNTIME_DIR", folder.path().string().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (folder.path() / "config").string().c_str(), 1);
        ::setenv("TACTIVO_VIDEO", "headless", 1);
        ::setenv("KQ_DATA", TACTIVO_GAME_DATA, 1);
        std::filesystem::create_directories(folder.path() / "data");
        ::setenv("ZEV_DATA", (folder.path() / "data").string().c_str(), 1);
        for (const char* name : {"TACTIVO_SCRIPT", "TACTIVO_FRAME_PNG"}) ::unsetenv(name);
    }
    void TearDown() override
    {
        for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "TACTIVO_SCRIPT", "TACTIVO_FRAME_PNG", "KQ_DATA",
                                 "ZEV_DATA"})
            ::unsetenv(name);
    }
    void use_script(const std::string& text)
    {
        std::string path = folder.file("script.txt");
        std::ofstream(path) << text;
        ::setenv("TACTIVO_SCRIPT", path.c_str(), 1);
    }

    test_support::TEMP_FOLDER folder;
};

// The RGB bytes of a PNG file (empty when it cannot be read).
std::vector<std::uint8_t> read_png(const std::string& path, int& width, int& height)
{
    std::vector<std::uint8_t> pixels;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return pixels;
    image.format = PNG_FORMAT_RGB;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) pixels.clear();
    return pixels;
}

// Whether a fresh process could take the game's lock now.
bool lock_is_free()
{
    pid_t child = ::fork();
    if (child == 0) ::_exit(platform::acquire_instance_lock("Tactivo 2001/02 Process") ? 0 : 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TEST_F(GameStartup, ScriptedRunsEndWithTheirExitCodes)
{
    struct CASE {
        const char* script;
        const char* arguments;
        int exit_code;
        const char* output;
    };
    // Once the game is initialised its reports go into its own box on the screen, not the system's.
    const CASE cases[] = {
        {"100 move 400 300\n500 close\n", "-windowed", 0, ""},
        {"250 key 0x1B\n", "-WINDOWED -NoSound", 0, ""},
        {"100 move 400 300\n", "", 0, ""},  // the script used up
        {"250 quit 3\n", "-windowed", 3, ""},
        {"250 explode\n", "-windowed", -1, "line 1: unknown event"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        use_script(c.script);
        RUN_RESULT run = run_game(c.arguments);
        EXPECT_EQ(run.exit_code, c.exit_code);
        if (*c.output)
            EXPECT_NE(run.output.find(c.output), std::string::npos) << run.output;
        else
            EXPECT_EQ(run.output, "");
    }
}

TEST_F(GameStartup, TitlePageIsDrawnUntilEscape)
{
    const std::string shot = (test_support::artefact_folder() / "startup_title_page.png").string();
    std::filesystem::remove(shot);
    ::setenv("TACTIVO_FRAME_PNG", shot.c_str(), 1);
    use_script("500 key 0x1B\n");
    RUN_RESULT run = run_game("-windowed");
    EXPECT_EQ(run.exit_code, 0) << run.output;

    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb = read_png(shot, width, height);
    ASSERT_EQ(rgb.size(), 800u * 600u * 3u) << shot;
    auto pixel = [&](int x, int y) {
        const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * 800 + x) * 3];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // The last frame is the page as the loop left it, dimmed. The title box: a navy fill across the top of
    // the page, black beside it and below it; the menu bar at the left.
    const std::vector<int> fill = pixel(110, 40);
    EXPECT_EQ(fill[0], 0) << shot;
    EXPECT_EQ(fill[1], 0);
    EXPECT_GT(fill[2], 60);
    EXPECT_EQ(pixel(795, 40), (std::vector<int>{0, 0, 0}));
    // The menu bar's strip along the left edge.
    EXPECT_NE(pixel(2, 300), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(pixel(400, 300), (std::vector<int>{0, 0, 0}));
    // The product name in the title box: light text pixels, centred on the box.
    int text_left = 800, text_right = -1;
    for (int y = 15; y <= 65; ++y)
        for (int x = 100; x <= 790; ++x)
            if (pixel(x, y)[0] > 100) {
                text_left = std::min(text_left, x);
                text_right = std::max(text_right, x);
            }
    ASSERT_GT(text_right, text_left) << shot;
    EXPECT_GT(text_right - text_left, 150);
    EXPECT_NEAR((text_left + text_right) / 2, 445, 12);
}

TEST_F(GameStartup, FailedStartsEndWithTheirCodes)
{
    use_script("250 close\n");
    // A damaged language file is reported and ends the game with -1.
    std::ofstream(folder.path() / "data" / "language.ldb") << "not a language file";
    RUN_RESULT run = run_game("-windowed");
    EXPECT_EQ(run.exit_code, -1);
    EXPECT_NE(run.output.find("[Error] v"), std::string::npos) << run.output;
    std::filesystem::remove(folder.path() / "data" / "language.ldb");

    // Without fonts the game cannot show a word: a failed start, which ends with -1 like the language's.
    ::setenv("KQ_DATA", (folder.path() / "data").string().c_str(), 1);
    run = run_game("-windowed");
    EXPECT_EQ(run.exit_code, -1);
    EXPECT_NE(run.output.find("[Error] Unable to load the fonts"), std::string::npos) << run.output;
}

TEST_F(GameStartup, SecondCopyIsRefusedWhileTheFirstRuns)
{
    std::filesystem::create_directories(folder.path() / "install");
    std::filesystem::create_directories(folder.path() / "config" / "tactivo");
    std::ofstream(folder.path() / "config" / "tactivo" / "tactivo.cfg") << "Location=" << (folder.path() / "install").string() << "\n";

    // Without a script the headless game runs until it is stopped.
    pid_t first = ::fork();
    if (first == 0) {
        ::execl(TACTIVO_EXE, TACTIVO_EXE, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(first, 0);
    // The first copy takes the lock before it moves to its configured install folder, so wait for the move
    // (probing the lock itself could take it from under the starting game).
    const auto install = std::filesystem::canonical(folder.path() / "install");
    const std::string cwd_link = "/proc/" + std::to_string(first) + "/cwd";
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::error_code error;
    while (std::filesystem::read_symlink(cwd_link, error) != install && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(std::filesystem::read_symlink(cwd_link, error), install);
    ASSERT_FALSE(lock_is_free());

    RUN_RESULT second = run_game("");
    EXPECT_EQ(second.exit_code, -1);
    EXPECT_NE(second.output.find("[Already Running] Tactivo 2001/02 is already running on this machine."), std::string::npos)
        << second.output;

    ::kill(first, SIGTERM);
    int status = 0;
    ::waitpid(first, &status, 0);
    // The lock died with the first copy.
    use_script("10 close\n");
    EXPECT_EQ(run_game("").exit_code, 0);
}

TEST_F(GameStartup, a_lock_that_cannot_be_taken_is_reported_as_such_not_as_another_copy)
{
    const std::string lock = (folder.path() / ("tactivo-" + std::to_string(::getuid()) + "-Tactivo_2001_02_Process.lock")).string();
    std::filesystem::create_directory(lock);
    use_script("10 close\n");
    RUN_RESULT run = run_game("");
    EXPECT_EQ(run.exit_code, -1);
    EXPECT_NE(run.output.find("[Error] Unable to take the lock that keeps Tactivo 2001/02 to one copy: " + lock + ": Is a directory"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("already running"), std::string::npos) << run.output;
}
