// Full screen on a plain X display, one without a window manager (an X server alone, as Xvfb gives): the
// window covers the display it gets, so the picture is drawn for the window it is really in; back to a
// window, it has the mode's size again. Skipped where Xvfb or xwininfo is not installed, or without SDL.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/video.h"

#if defined(__SANITIZE_ADDRESS__)
// The X display's session-bus library keeps a buffer for the life of the process, with two blocks hanging off
// it whose only frames the unwinder finds are the sanitizer runtime's own: none of it is ours to free.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\nleak:libubsan.so\n";
}
#endif

namespace {

bool have_program(const char* name)
{
    const std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// An X server of our own on a free display number, stopped at the end of the test.
class PLAIN_X_DISPLAY {
public:
    explicit PLAIN_X_DISPLAY(const char* size)
    {
        for (int number = 150 + static_cast<int>(getpid() % 400); number < 1000; ++number) {
            if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)) ||
                std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock"))
                continue;
            name = ":" + std::to_string(number);
            break;
        }
        const std::string screen = std::string(size) + "x24";
        server = fork();
        if (server == 0) {
            std::freopen("/dev/null", "w", stderr);
            execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        const std::string socket = "/tmp/.X11-unix/X" + name.substr(1);
        for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ready = std::filesystem::exists(socket);
    }
    ~PLAIN_X_DISPLAY()
    {
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
    }
    // The geometry "WxH+X+Y" of the top-level window with that title, as the X server has it.
    std::string window_geometry(const std::string& title) const
    {
        const std::string command = "xwininfo -display " + name + " -root -tree 2>/dev/null";
        std::FILE* out = popen(command.c_str(), "r");
        if (!out) return "";
        std::string found;
        char line[512];
        const std::string quoted = "\"" + title + "\"";
        while (std::fgets(line, sizeof line, out)) {
            const std::string text = line;
            if (text.find(quoted) == std::string::npos) continue;
            // "  0x200008 "title": ("class" "class")  1024x768+0+0  +0+0"
            const std::size_t close = text.rfind(')');
            if (close == std::string::npos) continue;
            const std::size_t start = text.find_first_not_of(' ', close + 1);
            const std::size_t end = text.find(' ', start);
            if (start != std::string::npos) found = text.substr(start, end - start);
        }
        pclose(out);
        return found;
    }

    // The same once it starts with `expected`, or as it is after a second (requests reach the server late).
    std::string settled_geometry(const std::string& title, const std::string& expected) const
    {
        std::string geometry;
        for (int i = 0; i < 20; ++i) {
            geometry = window_geometry(title);
            if (geometry.rfind(expected, 0) == 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return geometry;
    }

    std::string name;
    pid_t server = -1;
    bool ready = false;
};

TEST(FULL_SCREEN, OnADisplayWithoutWindowManagerTheWindowCoversTheDisplay)
{
    if (!have_program("Xvfb") || !have_program("xwininfo")) GTEST_SKIP() << "no Xvfb or xwininfo";
    const platform::BACKEND backend = platform::current_backend();
    platform::force_backend(platform::BACKEND::sdl);
    if (platform::current_backend() != platform::BACKEND::sdl) {
        platform::force_backend(backend);
        GTEST_SKIP() << "built without SDL";
    }
    PLAIN_X_DISPLAY display("1024x768");
    const char* old_display = std::getenv("DISPLAY");
    const std::string kept = old_display ? old_display : "";
    ::setenv("DISPLAY", display.name.c_str(), 1);
    EXPECT_TRUE(display.ready) << "Xvfb did not start on " << display.name;

    platform::VIDEO_MODE mode;
    mode.full_screen = true;
    mode.title = "Full screen test";
    EXPECT_TRUE(display.ready && platform::open_video(mode));
    platform::present(0, 0, 799, 599);
    // Before: the window stayed 800 x 600 in the middle while the picture was drawn for 1024 x 768.
    EXPECT_EQ(display.settled_geometry(mode.title, "1024x768+0+0"), "1024x768+0+0");
    EXPECT_TRUE(platform::video_is_full_screen());

    mode.full_screen = false;
    EXPECT_TRUE(display.ready && platform::open_video(mode));
    platform::present(0, 0, 799, 599);
    EXPECT_EQ(display.settled_geometry(mode.title, "800x600+").substr(0, 8), "800x600+");

    platform::close_video();
    platform::force_backend(backend);
    if (old_display) ::setenv("DISPLAY", kept.c_str(), 1);
    else ::unsetenv("DISPLAY");
}

}  // namespace
