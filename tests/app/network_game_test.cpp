// Two games on one machine play together over the loopback address: the host restores a saved game and
// hosts it under a name through the real network screens; the other game finds it in the list, joins, shows
// the pages the host builds for it, and is back at the network screens once the host ends. Each game has
// its own folders (and lock); both are bounded by a watchdog. The unattended host plays its days with the
// joined manager, who chats and looks at his club in his turn, while a third PC misbehaves and is dropped.
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/display/display.h"
#include "base/display/screen_manager.h"
#include "base/net/network.h"
#include "base/net/network_link.h"
#include "platform/little_endian.h"
#include "platform/sockets.h"
#include "tests/support/recording_reports.h"

namespace {

std::string read_file(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a third PC does wrong once it has joined the hosted game and been sent its page.
enum class ATTACK { other_slot, forged_action, long_frame, truncated };

bool wait_for_file(const std::filesystem::path& path, int seconds)
{
    for (int i = 0; i < seconds * 10; ++i) {
        if (std::filesystem::exists(path) && std::filesystem::file_size(path) > 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// A PC that joins, takes in the page the host builds for it, sends one thing the host must refuse and waits
// to be dropped: "" when it was dropped, else what went wrong. Input is sent through the game's own network
// code; the damaged frames are written by hand on a socket of their own.
std::string misbehave_as_a_pc(ATTACK attack, std::uint16_t port)
{
    if (attack == ATTACK::long_frame || attack == ATTACK::truncated) {
        const int socket = platform::tcp_connect({platform::loopback_host, port}, 5000);
        if (socket < 0) return "not joined";
        std::vector<std::uint8_t> bytes(4);
        if (attack == ATTACK::long_frame) {
            store_le(bytes.data(), std::int32_t{60000});
            bytes.resize(4 + 1000, 6);
        } else {
            store_le(bytes.data(), std::int32_t{2});
            bytes.insert(bytes.end(), {6, 0});  // an input message cut after the first byte of its object
        }
        std::uint8_t buffer[4096];
        long received = 0, got = 0;
        bool sent = false;
        for (int i = 0; i < 10000 && got != platform::net_closed; ++i) {
            got = platform::tcp_receive(socket, buffer, sizeof buffer);
            if (got > 0) received += got;
            if (!sent && received > 0) sent = platform::tcp_send(socket, bytes.data(), bytes.size()) == static_cast<long>(bytes.size());
            if (got == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        platform::close_socket(socket);
        if (!sent) return "no page, or not sent";
        return got == platform::net_closed ? "" : "not dropped";
    }
    int ok = 0;
    DISPLAY& mirror = screen_manager().mirror_display();
    NETWORK_LINK link(std::make_unique<NETWORK>(ok, nullptr, nullptr), mirror);
    if (!ok) return "no network";
    link.allocate_sent_copies(1, 0);
    if (link.open_session(1, "127.0.0.1") != 1) return "not joined";
    mirror.draw_received = 0;
    bool dropped = false;
    // Polls for at most ten seconds until the condition holds or the host drops this PC.
    const auto poll_until = [&](auto condition) {
        for (int i = 0; i < 10000 && !dropped; ++i) {
            std::int16_t from = 0;
            if (link.receive(from)) {
                if (link.apply_received(mirror, 0) == -2) dropped = true;
            } else {
                if (condition()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return condition();
    };
    if (!poll_until([&] { return mirror.draw_received != 0; })) return "no page";
    std::int16_t clickable = -1;
    for (std::int16_t i = 0; i < mirror.object_count && clickable < 0; ++i)
        if (mirror.get_object_action(i) != 0) clickable = i;
    if (clickable < 0) return "no clickable object on its page";
    std::int16_t chosen = clickable;
    if (attack == ATTACK::other_slot)  // an object past the end of its own page: only another PC's could hold it
        chosen = mirror.add_object(1, 0, 0, 10, 10, 0, 0, 0, 0, 0, 0, 1, 0, "x", 0, 1, 0, -1);
    else
        mirror.object(clickable).action ^= 0x5A5A;
    if (!link.send_input(1, chosen)) return "not sent";
    poll_until([] { return false; });
    return dropped ? "" : "not dropped";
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
20000 click_text Not Playing
25000 shot client_after
50000 shot client_back
52000 quit 0
)";

// Two (or three) games on this machine, each in folders of its own under one scratch folder, on a free
// loopback port of the test's own: nothing leaves the machine, and tests side by side never meet.
class NETWORK_GAME : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* sub : {"make", "host", "client", "shots", "make_temp", "host_temp", "client_temp"})
            std::filesystem::create_directories(root / sub);
        const int probe = platform::tcp_listen({platform::loopback_host, 0}, 1);
        ASSERT_GE(probe, 0);
        port = platform::socket_address(probe).port;
        platform::close_socket(probe);
    }
    // The shell functions the run's script uses: game <name> <script or empty> <arguments...> runs one game in
    // its own folders under a watchdog; listening waits until the host takes connections; shown <shot> waits
    // for a shot of the joined game (or a file of the test's) to appear.
    std::string preamble() const
    {
        const std::string exe = TACTIVO_EXE, data = TACTIVO_GAME_DATA, r = root.string();
        std::ostringstream script;
        script << "set -u\n"
               << "game() { local name=$1 play=$2; shift 2; cd '" << r << "'/$name && exec env -u TACTIVO_SCRIPT"
               << " XDG_RUNTIME_DIR='" << r << "'/$name XDG_CONFIG_HOME='" << r << "'/$name TACTIVO_VIDEO=headless"
               << " KQ_DATA='" << data << "' ZEV_DATA='" << data << "' ZEV_TACTICS='" << data << "'"
               << " ZEV_TEMP='" << r << "'/${name}_temp ZEV_PREFS='" << r << "'/$name TACTIVO_SHOT_DIR='" << r << "'/shots"
               << " TACTIVO_NET_LOOPBACK=" << port << " ${play:+TACTIVO_SCRIPT=$play}"
               << " timeout 150 '" << exe << "' \"$@\" > '" << r << "'/$name.out 2> '" << r << "'/$name.err; }\n"
               << "listening() { for i in $(seq 1 600); do grep -q \":$(printf '%04X' " << port
               << ") 00000000:0000 0A\" /proc/net/tcp && return 0; sleep 0.1; done; return 1; }\n"
               << "shown() { for i in $(seq 1 600); do [ -s '" << r << "'/shots/$1.txt ] && return 0; sleep 0.1; done; return 1; }\n";
        return script.str();
    }
    // A third PC (this test) waits for the shot, then misbehaves in four ways, each time as a new PC, and
    // leaves the shot "attacks_done" when it is done.
    std::thread third_pc(const char* after_shot)
    {
        ::setenv("TACTIVO_NET_LOOPBACK", std::to_string(port).c_str(), 1);
        return std::thread([this, after_shot] {
            if (!wait_for_file(root / "shots" / (std::string(after_shot) + ".txt"), 120)) return;
            for (const ATTACK attack : {ATTACK::other_slot, ATTACK::forged_action, ATTACK::long_frame, ATTACK::truncated})
                attacks.push_back(misbehave_as_a_pc(attack, port));
            std::ofstream(root / "shots" / "attacks_done.txt") << "done\n";
        });
    }
    // Each misbehaving PC was dropped, and the host said so once for each, without a box that waits.
    void expect_each_attack_reported_once_and_dropped()
    {
        ::unsetenv("TACTIVO_NET_LOOPBACK");
        EXPECT_EQ(attacks, (std::vector<std::string>{"", "", "", ""}));
        const std::string host_errors = read_file(root / "host.err");
        std::size_t notices = 0;
        for (std::size_t at = host_errors.find("[Network] "); at != std::string::npos;
             at = host_errors.find("[Network] ", at + 1)) {
            ++notices;
            EXPECT_NE(host_errors.find(": dropped", at), std::string::npos);
        }
        EXPECT_EQ(notices, 4u) << host_errors;
        for (const char* fault :
             {"an object its page does not hold", "forged action", "frame of 60000 bytes", "input cut short"})
            EXPECT_NE(host_errors.find(fault), std::string::npos) << fault << "\n" << host_errors;
        EXPECT_EQ(host_errors.find("[Error]"), std::string::npos) << host_errors;
    }

    const test_support::TEMP_FOLDER folder;
    const std::filesystem::path root = folder.path();
    std::uint16_t port = 0;
    std::vector<std::string> attacks;
};

TEST_F(NETWORK_GAME, a_joined_game_shows_the_hosts_pages_and_is_back_at_the_network_screens_when_the_host_ends)
{
    std::ofstream(root / "make" / "auto_setup.cfg") << "FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = NO\n";
    std::ofstream(root / "host.script") << host_script;
    std::ofstream(root / "client.script") << client_script;
    const std::string r = root.string();
    std::ostringstream script;
    script << preamble()
           << "(game make '' -seed 1234 -days 0 -finalsave '" << r << "/host/net.sav') || { echo make failed; exit 3; }\n"
           << "game host '" << r << "/host.script' -seed 1234 & host=$!\n"
           << "listening || echo 'the host does not listen'\n"
           << "game client '" << r << "/client.script' -seed 99 & client=$!\n"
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
    // The host answers the joined game's click with the resume question.
    const std::string after = read_file(root / "shots" / "client_after.txt");
    EXPECT_NE(after.find("Resume control"), std::string::npos) << after;
    // The host ended: the joined game lost it and is back at the network screens.
    const std::string back = read_file(root / "shots" / "client_back.txt");
    EXPECT_NE(back.find("Join Network Game"), std::string::npos) << back;
}

// The joined game's script for the unattended host's week: it joins and resumes its manager on Manager
// Status; in that first turn it says a line in the manager chat, opens its club from the manager's menu and
// goes back to its news (the host must wait all the while); then it ends each turn the host gives it: a click
// anywhere stops the continue countdown of a network game, then "Continue Game".
// The host's game settings (game.cfg: marker, option bits, language, currency, auto-save days, save folder,
// font index and name) with "Print To" on "Printer", windowed and without sound.
void write_host_settings_printing_to_paper(const std::filesystem::path& path)
{
    std::vector<std::uint8_t> bytes(535, 0);
    store_le<std::uint32_t>(bytes.data(), 0x1553117C);
    const std::uint32_t first_of_every_group = 0x212552A9, printer = 0x1000000, windowed = 0x10, sound_off = 0x100;
    store_le<std::uint32_t>(bytes.data() + 4, (first_of_every_group & ~0x7000000u & ~0x18u & ~0x180u) | printer | windowed | sound_off);
    store_le<std::int16_t>(bytes.data() + 13, 30);
    store_le<std::int32_t>(bytes.data() + 275, -2);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string days_client_script()
{
    std::ostringstream script;
    script << "2000 click_text Network Play\n"
              "3000 click_text Join Network Game\n"
              "4000 click_text Refresh\n"
              "5000 shot client_list\n"
              "5100 click_text Alp\n"
              "5500 click_text Next\n"
              "9000 shot client_status\n"
              "9500 click_text Not Playing\n"
              "11000 shot client_resume\n"
              "11500 click_text Yes\n"
              "13000 shot client_resumed\n"
              // Each menu is opened twice: a page the host sends meanwhile may close it (a second time opens
              // the same screen again).
              "14000 click_text Game Options\n15000 click_text Chat\n"
              "16000 click_text Game Options\n17000 click_text Chat\n"
              "18000 move 460 525\n18040 left_down 460 525\n18080 left_up 460 525\n"
              "19000 char 72\n19500 char 105\n20000 char 33\n20500 key 13\n"
              "22000 shot client_chat\n";
    // The manager's menu (the button under the date), then its first item: his club's squad.
    for (const int at : {22500, 24500})
        script << at << " move 45 165\n" << at + 40 << " left_down 45 165\n" << at + 80 << " left_up 45 165\n"
               << at + 1000 << " move 150 156\n" << at + 1040 << " left_down 150 156\n" << at + 1080
               << " left_up 150 156\n";
    script << "27000 shot client_club\n";
    // His club's whole printout, which the host prints straight to paper: a PDF on this PC, whose name a box
    // tells him (Enter closes it).
    script << "27200 click_text Print\n28200 click_text All\n29200 key 13\n29500 shot client_print\n";
    for (const int at : {30500, 32500})
        script << at << " move 45 165\n" << at + 40 << " left_down 45 165\n" << at + 80 << " left_up 45 165\n"
               << at + 1000 << " click_text News\n";
    script << "35000 shot client_waiting\n";
    // A turn: the countdown stopped, a friendly match the news asks about declined, the turn ended.
    const auto end_turn = [&script](int at) {
        script << at << " left_down 2 2\n" << at + 50 << " left_up 2 2\n" << at + 500 << " click_text Respond\n"
               << at + 1000 << " click_text No\n" << at + 1500 << " click_text Continue*\n";
    };
    int at = 35000;
    for (int turn = 0; turn < 24; ++turn) end_turn(at += 2000);
    script << at + 5000 << " shot client_back\n" << at + 6000 << " quit 0\n";
    return script.str();
}

TEST_F(NETWORK_GAME, an_unattended_host_plays_its_days_with_a_joined_manager_and_drops_a_misbehaving_pc)
{
    // The joined manager's script follows a fixed path of pages: a computer club's bid for one of his players
    // would open a negotiation his script does not answer, so the computer clubs make none in this game.
    std::ofstream(root / "host" / "auto_setup.cfg") << "FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = YES\nENABLE_COMPUTER_BIDS = NO\n";
    write_host_settings_printing_to_paper(root / "host" / "game.cfg");
    std::ofstream(root / "client.script") << days_client_script();
    const std::string r = root.string();
    std::ostringstream script;
    script << preamble()
           << "game host '' -seed 1234 -days 7 -check -host Alp & host=$!\n"
           << "listening || echo 'the host does not listen'\n"
           << "game client '" << r << "/client.script' -seed 99 & client=$!\n"
           // While the joined manager leaves his turn open the host plays no day.
           << "shown client_waiting && { [ -s '" << r << "/host.out' ] && echo 'the host played on'; }\n"
           << "wait $host; host=$?\n"
           << "wait $client; client=$?\n"
           << "echo \"host $host client $client\"\n";
    std::ofstream(root / "run.sh") << script.str();
    std::thread third = third_pc("client_chat");
    std::string output;
    const int status = run_script(root / "run.sh", output);
    third.join();
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("host 0 client 0"), std::string::npos) << output << read_file(root / "host.err");
    EXPECT_EQ(output.find("played on"), std::string::npos) << output;
    // Seven days were played and no rule was broken.
    const std::string summary = read_file(root / "host.out");
    EXPECT_NE(summary.find("leaders:"), std::string::npos) << summary;
    EXPECT_EQ(read_file(root / "host.err").find("invariant:"), std::string::npos);
    expect_each_attack_reported_once_and_dropped();
    // The joined game found the game, resumed its manager on the host's Manager Status and played: the
    // turn's first page is his news, built by the host from the default world.
    EXPECT_NE(read_file(root / "shots" / "client_list.txt").find("Alp\n"), std::string::npos);
    EXPECT_NE(read_file(root / "shots" / "client_status.txt").find("Not Playing"), std::string::npos);
    EXPECT_NE(read_file(root / "shots" / "client_resume.txt").find("Resume control"), std::string::npos);
    const std::string news = read_file(root / "shots" / "client_waiting.txt");
    EXPECT_NE(news.find(" News\n"), std::string::npos) << news;
    EXPECT_NE(news.find("English First Division"), std::string::npos) << news;
    // In that turn his line went into the chat (in his own log), and his club's squad came from the host.
    const std::string chat = read_file(root / "shots" / "client_chat.txt");
    EXPECT_NE(chat.find("\nWelcome to manager chat\n"), std::string::npos) << chat;
    EXPECT_NE(chat.find(": Hi!\n"), std::string::npos) << chat;
    const std::string club = read_file(root / "shots" / "client_club.txt");
    const std::string club_name = club.substr(0, club.find('\n'));
    EXPECT_FALSE(club_name.empty());
    // The manager's menu names his club's squad by the club's short name, which begins with the first word of
    // its name ("Tranmere Squad" for Tranmere Rovers, "West Brom Squad" for West Bromwich Albion).
    const std::string first_word = club_name.substr(0, club_name.find(' '));
    bool short_squad = false;
    std::istringstream lines(club);
    for (std::string line; std::getline(lines, line);)
        short_squad = short_squad || (line.rfind(first_word, 0) == 0 && line.size() > 6 && line.ends_with(" Squad") &&
                                      (first_word == club_name || line != club_name + " Squad"));
    EXPECT_TRUE(short_squad) << club;
    EXPECT_NE(club.find("\nSquad\n"), std::string::npos) << club;
    EXPECT_NE(club.find("\nPosition(s)\n"), std::string::npos) << club;
    // The host played no part of a day while the turn was open: every page of it shows the day it began on.
    const auto day_shown = [&](const char* shot) {
        std::istringstream page(read_file(root / "shots" / (std::string(shot) + ".txt")));
        for (std::string line; std::getline(page, line);)
            if (line.size() > 4 && line.find("day ") != std::string::npos && line.substr(line.size() - 3) == " AM")
                return line;
        return std::string();
    };
    EXPECT_FALSE(day_shown("client_resumed").empty());
    for (const char* shot : {"client_chat", "client_club", "client_waiting"})
        EXPECT_EQ(day_shown(shot), day_shown("client_resumed")) << shot;
    // His printout, asked for on the host's club page, was printed at his own PC.
    int pdfs = 0;
    if (std::filesystem::is_directory(root / "client" / "print"))
        for (const auto& entry : std::filesystem::directory_iterator(root / "client" / "print")) pdfs += entry.path().extension() == ".pdf";
    EXPECT_EQ(pdfs, 1) << read_file(root / "client.err") << read_file(root / "shots" / "client_print.txt");
    if (std::filesystem::is_directory(root / "host" / "print")) {
        for (const auto& entry : std::filesystem::directory_iterator(root / "host" / "print")) {
            EXPECT_NE(entry.path().extension(), ".pdf") << "printed at the host: " << entry.path();
        }
    }
    // The host ended: the joined game was dropped and is back at the network screens.
    const std::string back = read_file(root / "shots" / "client_back.txt");
    EXPECT_NE(back.find("Join Network Game"), std::string::npos) << back;
    EXPECT_EQ(read_file(root / "client.err").find("[Error]"), std::string::npos) << read_file(root / "client.err");
}

}  // namespace
