// Two games on one machine play together over the loopback address: the host restores a saved game and
// hosts it under a name through the real network screens; the other game finds it in the list, joins, shows
// the pages the host builds for it, and is back at the network screens once the host ends. Each game has
// its own folders (and lock); both are bounded by a watchdog.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "platform/sockets.h"
#include "tests/support/recording_reports.h"

namespace {

std::string read_file(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int run_script(const std::filesystem::path& script, std::string& output)
{
    const std::string command = "timeout 170 bash '" + script.string() + "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Script times are the headless clock's, which a network game advances as it polls (and a load leaps):
// the steps that must follow the other game's are started by the test as it sees their shots appear.
constexpr const char* host_script = R"(2000 click_text Network Play
3000 click_text Restore Network Game
4000 char 65
4100 char 108
4200 char 112
4300 key 13
5000 click_text Next
7000 click_text net
7500 click_text Ok
)";

constexpr const char* client_script = R"(2000 click_text Network Play
3000 click_text Join Network Game
4000 click_text Refresh
5000 shot client_list
5100 click_text Alp
5500 click_text Next
9000 shot client_page
25000 shot client_after
50000 shot client_back
52000 quit 0
)";

TEST(NETWORK_GAME, a_joined_game_shows_the_hosts_pages_and_is_back_at_the_network_screens_when_the_host_ends)
{
    const test_support::TEMP_FOLDER folder;
    const std::filesystem::path root = folder.path();
    for (const char* sub : {"make", "host", "client", "shots", "make_temp", "host_temp", "client_temp"})
        std::filesystem::create_directories(root / sub);
    std::ofstream(root / "make" / "auto_setup.cfg") << "FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = NO\n";
    std::ofstream(root / "host.script") << host_script;
    std::ofstream(root / "client.script") << client_script;
    // A free port of this test's own: nothing leaves the machine, and tests side by side never meet.
    const int probe = platform::tcp_listen({platform::loopback_host, 0}, 1);
    ASSERT_GE(probe, 0);
    const int port = platform::socket_address(probe).port;
    platform::close_socket(probe);

    const std::string exe = TACTIVO_EXE, data = TACTIVO_GAME_DATA, r = root.string();
    std::ostringstream script;
    // game <name> <script or empty> <arguments...>: one game in its own folders.
    script << "set -u\n"
           << "game() { local name=$1 play=$2; shift 2; cd '" << r << "'/$name && exec env -u TACTIVO_SCRIPT"
           << " XDG_RUNTIME_DIR='" << r << "'/$name XDG_CONFIG_HOME='" << r << "'/$name TACTIVO_VIDEO=headless"
           << " KQ_DATA='" << data << "' ZEV_DATA='" << data << "' ZEV_TACTICS='" << data << "'"
           << " ZEV_TEMP='" << r << "'/${name}_temp ZEV_PREFS='" << r << "'/$name TACTIVO_SHOT_DIR='" << r << "'/shots"
           << " TACTIVO_NET_LOOPBACK=" << port << " ${play:+TACTIVO_SCRIPT=$play}"
           << " timeout 150 '" << exe << "' \"$@\" > '" << r << "'/$name.out 2> '" << r << "'/$name.err; }\n"
           << "(game make '' -seed 1234 -days 0 -finalsave '" << r << "/host/net.sav') || { echo make failed; exit 3; }\n"
           << "game host '" << r << "/host.script' -seed 1234 & host=$!\n"
           << "for i in $(seq 1 600); do grep -q \":$(printf '%04X' " << port << ") 00000000:0000 0A\" /proc/net/tcp && break; sleep 0.1; done\n"
           << "game client '" << r << "/client.script' -seed 99 & client=$!\n"
           << "shown() { for i in $(seq 1 600); do [ -s '" << r << "'/shots/$1.txt ] && return 0; sleep 0.1; done; return 1; }\n"
           << "shown client_page || echo 'no client page'\n"
           // The joined game plays on; then the host ends.
           << "shown client_after || echo 'no later page'\n"
           << "kill $host; wait $host; host=$?\n"
           << "wait $client; client=$?\n"
           << "echo \"host $host client $client\"\n";
    std::ofstream(root / "run.sh") << script.str();

    std::string output;
    ASSERT_EQ(run_script(root / "run.sh", output), 0) << output;
    // The host ran until it was ended (by a signal); the joined game ended by itself.
    EXPECT_EQ(output.find("host 0 "), std::string::npos) << output;
    EXPECT_NE(output.find(" client 0"), std::string::npos) << output;
    for (const char* name : {"host.err", "client.err"}) {
        const std::string errors = read_file(root / name);
        EXPECT_EQ(errors.find("[Script]"), std::string::npos) << name << ":\n" << errors;
    }
    for (const char* name : {"host.err", "client.err"}) {
        const std::string errors = read_file(root / name);
        EXPECT_EQ(errors.find("[Error]"), std::string::npos) << name << ":\n" << errors;
    }
    // The host's game was found by its name, and the page on show at the joined game is the one the host
    // built for it from the restored game (its manager waits to be resumed).
    EXPECT_NE(read_file(root / "shots" / "client_list.txt").find("Alp\n"), std::string::npos);
    const std::string page = read_file(root / "shots" / "client_page.txt");
    EXPECT_NE(page.find("Manager Status"), std::string::npos) << page;
    EXPECT_NE(page.find("Not Playing"), std::string::npos) << page;
    const std::string after = read_file(root / "shots" / "client_after.txt");
    EXPECT_NE(after.find("Manager Status"), std::string::npos) << after;
    // The host ended: the joined game lost it and is back at the network screens.
    const std::string back = read_file(root / "shots" / "client_back.txt");
    EXPECT_NE(back.find("Join Network Game"), std::string::npos) << back;
}

}  // namespace
