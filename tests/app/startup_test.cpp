// Runs the real game executable headless.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>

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
        ::unsetenv("TACTIVO_SCRIPT");
    }
    void TearDown() override
    {
        for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "TACTIVO_SCRIPT"}) ::unsetenv(name);
    }
    void use_script(const std::string& text)
    {
        std::string path = folder.file("script.txt");
        std::ofstream(path) << text;
        ::setenv("TACTIVO_SCRIPT", path.c_str(), 1);
    }

    test_support::TEMP_FOLDER folder;
};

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
        int exit_code;
        const char* output;
    };
    const CASE cases[] = {
        {"100 move 400 300\n500 close\n", 0, ""},
        {"250 key 0x1B\n", 0, ""},
        {"250 quit 3\n", 3, "[Error]"},
        {"250 explode\n", -1, "line 1: unknown event"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        use_script(c.script);
        RUN_RESULT run = run_game("-windowed");
        EXPECT_EQ(run.exit_code, c.exit_code);
        EXPECT_NE(run.output.find(c.output), std::string::npos) << run.output;
    }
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
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (lock_is_free() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_FALSE(lock_is_free());

    // The first copy works in its configured install folder.
    std::error_code error;
    auto cwd = std::filesystem::read_symlink("/proc/" + std::to_string(first) + "/cwd", error);
    EXPECT_EQ(cwd, std::filesystem::canonical(folder.path() / "install"));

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
