// Unattended runs of the real game: an auto_setup.cfg in the working folder creates the England game with
// its manager on holiday, and "-days" ends the run with its summary line, which is compared with the
// committed golden summary (tests/golden/england_400_days.txt, re-recorded on purpose with
// tests/golden/record_days.sh when game logic changes).
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "tests/support/recording_reports.h"

namespace {

struct RUN_RESULT {
    int exit_code = -1000;
    std::string output;
};

RUN_RESULT run_in(const std::filesystem::path& folder, const std::string& arguments)
{
    RUN_RESULT result;
    const std::string command = "cd '" + folder.string() + "' && '" + TACTIVO_EXE + "' " + arguments + " 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
    const int status = ::pclose(pipe);
    if (WIFEXITED(status)) result.exit_code = static_cast<signed char>(WEXITSTATUS(status));
    return result;
}

std::string golden_line()
{
    std::ifstream in(std::string(TACTIVO_SOURCE_DIR) + "/tests/golden/england_400_days.txt");
    std::string line;
    std::getline(in, line);
    return line;
}

class DAYS_RUN : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("XDG_RUNTIME_DIR", folder.path().string().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (folder.path() / "config").string().c_str(), 1);
        ::setenv("TACTIVO_VIDEO", "headless", 1);
        for (const char* key : {"KQ_DATA", "ZEV_DATA", "ZEV_TACTICS"}) ::setenv(key, TACTIVO_GAME_DATA, 1);
        ::setenv("ZEV_TEMP", (folder.path() / "temp").string().c_str(), 1);
        std::filesystem::create_directories(folder.path() / "temp");
        std::ofstream(folder.file("auto_setup.cfg")) << "FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = YES\n";
        for (const char* name : {"TACTIVO_SCRIPT", "TACTIVO_FRAME_PNG"}) ::unsetenv(name);
    }
    void TearDown() override
    {
        for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "KQ_DATA", "ZEV_DATA", "ZEV_TACTICS", "ZEV_TEMP"})
            ::unsetenv(name);
    }
    test_support::TEMP_FOLDER folder;
};

TEST_F(DAYS_RUN, four_hundred_days_of_the_england_game_match_the_golden_summary_and_repeat_exactly)
{
    const RUN_RESULT first = run_in(folder.path(), "-seed 1234 -days 400");
    ASSERT_EQ(first.exit_code, 0) << first.output;
    EXPECT_EQ(first.output, golden_line() + "\n");
    const RUN_RESULT second = run_in(folder.path(), "-seed 1234 -days 400");
    EXPECT_EQ(second.exit_code, 0);
    EXPECT_EQ(second.output, first.output);
    // The season changed over on the way: the run ends in the August after next.
    EXPECT_NE(first.output.find(".2002"), std::string::npos) << first.output;
}

TEST_F(DAYS_RUN, a_set_up_file_that_selects_nothing_brings_the_start_menu_back)
{
    std::ofstream(folder.file("auto_setup.cfg"), std::ios::trunc) << "BACKGROUND_LEAGUES=ENG\n";
    ::setenv("TACTIVO_SCRIPT", folder.file("script.txt").c_str(), 1);
    std::ofstream(folder.file("script.txt")) << "300 key 0x1B\n";
    const RUN_RESULT run = run_in(folder.path(), "-seed 1234 -days 3");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(run.output.find("leaders"), std::string::npos);  // no game ran
    ::unsetenv("TACTIVO_SCRIPT");
}

}  // namespace
