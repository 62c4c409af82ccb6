// Unattended runs of the real game: an auto_setup.cfg in the working folder creates the England game with
// its manager on holiday, and "-days" writes each division's season end on the way and ends the run with
// its summary line; all of it is compared with the committed golden summary
// (tests/golden/england_400_days.txt, re-recorded on purpose with tests/golden/record_days.sh when game
// logic changes).
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/process.h"
#include "tests/support/recording_reports.h"

namespace {

struct RUN_RESULT {
    int exit_code = -1000;
    std::string output;
};

RUN_RESULT run_in(const std::filesystem::path& folder, const std::string& arguments)
{
    RUN_RESULT result;
    // A run that waits for a person would hang the test: stop it well inside ctest's own limit, which a
    // sanitized build on a busy machine needs more than two minutes of.
    const std::string command = "cd '" + folder.string() + "' && timeout 500 '" + TACTIVO_EXE + "' " + arguments + " 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
    const int status = ::pclose(pipe);
    if (WIFEXITED(status)) result.exit_code = static_cast<signed char>(WEXITSTATUS(status));
    return result;
}

// The season ends the run passed, then its summary line.
std::string golden_summary()
{
    std::ifstream in(std::string(TACTIVO_SOURCE_DIR) + "/tests/golden/england_400_days.txt");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DAYS_RUN : public ::testing::Test {
public:
    // The runs' folders in `path`, with the England set-up file.
    static void use_folder(const std::filesystem::path& path)
    {
        ::setenv("XDG_RUNTIME_DIR", path.string().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (path / "config").string().c_str(), 1);
        ::setenv("TACTIVO_VIDEO", "headless", 1);
        for (const char* key : {"KQ_DATA", "ZEV_DATA", "ZEV_TACTICS"}) ::setenv(key, TACTIVO_GAME_DATA, 1);
        ::setenv("ZEV_TEMP", (path / "temp").string().c_str(), 1);
        std::filesystem::create_directories(path / "temp");
        std::ofstream(path / "auto_setup.cfg") << "FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = YES\n";
        for (const char* name : {"TACTIVO_SCRIPT", "TACTIVO_FRAME_PNG"}) ::unsetenv(name);
    }

protected:
    void SetUp() override { use_folder(folder.path()); }
    void TearDown() override
    {
        for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "KQ_DATA", "ZEV_DATA", "ZEV_TACTICS", "ZEV_TEMP"})
            ::unsetenv(name);
    }
    test_support::TEMP_FOLDER folder;
};

std::vector<char> file_bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The golden run without the checker, saving on the day the turn-of-the-year test first loads and at its end: both
// golden tests read it. tests/CMakeLists.txt runs them in one process, which makes it once (about a minute of CPU);
// a test run alone makes it itself. It keeps a folder of its own, where the loading test loads it: a save holds the
// game's folders.
constexpr int golden_save_day = 181;
struct SAVED_GOLDEN_RUN {
    test_support::TEMP_FOLDER folder;
    RUN_RESULT run;
    std::vector<char> end;  // the save at the end
};
const SAVED_GOLDEN_RUN& saved_golden_run()
{
    static std::optional<SAVED_GOLDEN_RUN> made;
    if (!made) {
        made.emplace();
        DAYS_RUN::use_folder(made->folder.path());
        made->run = run_in(made->folder.path(), "-seed 1234 -days 400 -saveday " + std::to_string(golden_save_day) +
                                                    " save_0.sav -finalsave straight.sav");
        made->end = file_bytes(made->folder.path() / "straight.sav");
    }
    return *made;
}

TEST_F(DAYS_RUN, four_hundred_days_of_the_england_game_match_the_golden_summary_and_repeat_exactly)
{
    // The first run checks the game's invariants after every day: a broken rule is printed and fails it.
    const RUN_RESULT first = run_in(folder.path(), "-seed 1234 -days 400 -check");
    ASSERT_EQ(first.exit_code, 0) << first.output;
    EXPECT_EQ(first.output, golden_summary());
    // The second, in a process of its own, is the run with a save on its way that the turn-of-the-year test
    // loads (saving changes nothing in it).
    const RUN_RESULT& second = saved_golden_run().run;
    EXPECT_EQ(second.exit_code, 0);
    EXPECT_EQ(second.output, first.output);
    // The season changed over on the way: the run ends in the August after next, with real leaders.
    EXPECT_NE(first.output.find(".2002"), std::string::npos) << first.output;
    EXPECT_EQ(first.output.find("leaders: none"), std::string::npos) << first.output;
    // Each English division's season end: its champions, its table and the clubs that moved.
    for (const char* division : {"Premier Division 2001: champions", "Conference 2001: champions"})
        EXPECT_NE(first.output.find(division), std::string::npos) << division;
    EXPECT_NE(first.output.find(" to English First Division;"), std::string::npos) << first.output;
}

TEST_F(DAYS_RUN, every_playable_nation_in_the_foreground_keeps_every_rule_for_a_month)
{
    std::ofstream(folder.file("auto_setup.cfg"), std::ios::trunc) << "FOREGROUND_LEAGUES = ALL\nON_HOLIDAY = YES\n";
    const RUN_RESULT run = run_in(folder.path(), "-seed 99 -days 30 -check");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(run.output.find("invariant"), std::string::npos) << run.output;
}

// The last line of a run: its summary.
std::string last_line(const std::string& output)
{
    const std::size_t end = output.find_last_not_of('\n');
    if (end == std::string::npos) return {};
    const std::size_t start = output.rfind('\n', end);
    return output.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

TEST_F(DAYS_RUN, a_game_saved_on_a_day_and_loaded_in_a_fresh_process_goes_on_as_if_it_had_never_stopped)
{
    // Saved on day 10, before any edition ends (the loaded run prints only the ends after its load), while the
    // Copa America's groups are being played.
    // A second save on day 40 is given first: each save day keeps its own path.
    const std::filesystem::path day = folder.path() / "saved on day 10.sav";
    const RUN_RESULT saved = run_in(folder.path(), "-seed 1234 -days 60 -saveday 40 day_40.sav -saveday 10 \"" +
                                                       day.string() + "\" -finalsave saved_end.sav");
    ASSERT_EQ(saved.exit_code, 0) << saved.output;
    ASSERT_TRUE(std::filesystem::exists(day));
    const RUN_RESULT loaded = run_in(folder.path(), "-load \"" + day.string() + "\" -days 50 -finalsave loaded_end.sav");
    ASSERT_EQ(loaded.exit_code, 0) << loaded.output;
    const RUN_RESULT loaded_later = run_in(folder.path(), "-load day_40.sav -days 20 -finalsave later_end.sav");
    ASSERT_EQ(loaded_later.exit_code, 0) << loaded_later.output;
    EXPECT_EQ(last_line(loaded_later.output), last_line(saved.output));
    const RUN_RESULT straight = run_in(folder.path(), "-seed 1234 -days 60 -finalsave straight_end.sav");
    ASSERT_EQ(straight.exit_code, 0) << straight.output;
    // The same day, the same leaders and the same save, member by member.
    EXPECT_EQ(loaded.output, saved.output);
    EXPECT_EQ(straight.output, saved.output);
    const std::vector<char> end = file_bytes(folder.path() / "saved_end.sav");
    ASSERT_FALSE(end.empty());
    EXPECT_TRUE(end == file_bytes(folder.path() / "loaded_end.sav"));
    EXPECT_TRUE(end == file_bytes(folder.path() / "straight_end.sav"));
    EXPECT_TRUE(end == file_bytes(folder.path() / "later_end.sav"));
}

TEST_F(DAYS_RUN, a_game_saved_at_the_turn_of_the_year_on_the_season_change_and_after_it_ends_as_the_game_that_never_stopped)
{
    // The golden run with a save on its way: saving changes nothing in it. Each save is then loaded in a fresh
    // process (without the set-up file, as a player would load it) and played to the same day, saving on the
    // next of the days on the way: 1 January, the English season change (20 June) and a day of the new season.
    constexpr int total = 400;
    const int days[] = {golden_save_day, 351, 380};
    const std::string golden = golden_summary();
    const SAVED_GOLDEN_RUN& saved = saved_golden_run();
    const RUN_RESULT& straight = saved.run;
    ASSERT_EQ(straight.exit_code, 0) << straight.output;
    EXPECT_EQ(straight.output, golden);
    const std::vector<char>& end = saved.end;
    ASSERT_FALSE(end.empty());
    const std::filesystem::path& here = saved.folder.path();
    use_folder(here);
    std::filesystem::remove(here / "auto_setup.cfg");
    for (std::size_t k = 0; k < std::size(days); ++k) {
        SCOPED_TRACE("loaded on day " + std::to_string(days[k]));
        std::string arguments = "-load save_" + std::to_string(k) + ".sav -days " + std::to_string(total - days[k]) +
                                " -finalsave loaded.sav";
        if (k + 1 < std::size(days))
            arguments += " -saveday " + std::to_string(days[k + 1] - days[k]) + " save_" + std::to_string(k + 1) + ".sav";
        const RUN_RESULT loaded = run_in(here, arguments);
        ASSERT_EQ(loaded.exit_code, 0) << loaded.output;
        EXPECT_EQ(last_line(loaded.output), last_line(golden));
        EXPECT_TRUE(file_bytes(here / "loaded.sav") == end);
    }
}

TEST_F(DAYS_RUN, a_game_loaded_inside_a_season_that_runs_across_the_new_year_plays_its_end_as_the_game_that_never_stopped)
{
    // England and Brazil: the game starts in July and Brazil's 2001 season ends on 12 January 2002, the
    // Libertadores taking its clubs on 15 January. Saved on 5 January, loaded, and played on to 20 January.
    std::ofstream(folder.file("auto_setup.cfg"), std::ios::trunc) << "FOREGROUND_LEAGUES = ENG,BRA\nON_HOLIDAY = YES\n";
    const RUN_RESULT straight = run_in(folder.path(), "-seed 1234 -days 200 -saveday 185 inside.sav -finalsave straight.sav");
    ASSERT_EQ(straight.exit_code, 0) << straight.output;
    EXPECT_NE(last_line(straight.output).find("20.01.2002"), std::string::npos) << straight.output;
    std::filesystem::remove(folder.path() / "auto_setup.cfg");
    const RUN_RESULT loaded = run_in(folder.path(), "-load inside.sav -days 15 -finalsave loaded.sav");
    ASSERT_EQ(loaded.exit_code, 0) << loaded.output;
    EXPECT_EQ(last_line(loaded.output), last_line(straight.output));
    const std::vector<char> end = file_bytes(folder.path() / "straight.sav");
    ASSERT_FALSE(end.empty());
    EXPECT_TRUE(end == file_bytes(folder.path() / "loaded.sav"));
    // Loaded and saved at once: the same bytes. The first summary after a load looks up the winners of the
    // seasons already closed, and a look-up once reordered the competitions' history table.
    const RUN_RESULT again = run_in(folder.path(), "-load inside.sav -days 0 -finalsave again.sav");
    ASSERT_EQ(again.exit_code, 0) << again.output;
    EXPECT_TRUE(file_bytes(folder.path() / "inside.sav") == file_bytes(folder.path() / "again.sav"));
}

TEST_F(DAYS_RUN, a_damaged_save_given_to_load_is_refused_and_the_run_stops_cleanly)
{
    const std::filesystem::path good = folder.path() / "good.sav";
    ASSERT_EQ(run_in(folder.path(), "-seed 1234 -days 2 -finalsave good.sav").exit_code, 0);
    std::vector<char> bytes = file_bytes(good);
    ASSERT_GT(bytes.size(), 4096u);
    // Cut short, and overwritten in its middle.
    std::vector<char> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    std::vector<char> scrambled = bytes;
    for (std::size_t i = bytes.size() / 3; i < bytes.size() / 3 + 2048; ++i) scrambled[i] = static_cast<char>(i * 7);
    for (const auto& [name, content] : {std::pair{"cut.sav", cut}, std::pair{"scrambled.sav", scrambled}}) {
        std::ofstream(folder.file(name), std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
        const auto files_before = std::distance(std::filesystem::directory_iterator(folder.path()), {});
        const RUN_RESULT run = run_in(folder.path(), std::string("-load ") + name + " -days 5 -finalsave after.sav");
        EXPECT_EQ(run.exit_code, 2) << name << ": " << run.output;
        EXPECT_NE(run.output.find("could not be loaded"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("leaders"), std::string::npos) << run.output;
        // Nothing written beside it, and the damaged file left as it was.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), files_before) << name;
        EXPECT_TRUE(file_bytes(folder.file(name)) == content) << name;
    }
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

namespace {

TEST_F(DAYS_RUN, runs_that_can_make_no_game_or_keep_no_save_stop_at_once_saying_why)
{
    ASSERT_EQ(run_in(folder.path(), "-seed 1234 -days 1 -finalsave good.sav").exit_code, 0);
    std::filesystem::copy_file(folder.file("good.sav"), folder.file("good.bak"));
    const std::string england = "FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = YES\n";
    struct CASE {
        std::string setup;  // auto_setup.cfg; "-" for none
        std::string arguments;
        const char* said;
    };
    const CASE cases[] = {
        {"", "-days 1", "auto_setup.cfg"},
        {"FOREGROUND_LEAGUES = XYZ\nON_HOLIDAY = YES\n", "-days 1", "auto_setup.cfg"},
        {std::string("\x01\xFF\x80junk=\x02\n\x7F", 10), "-days 1", "auto_setup.cfg"},
        {"FOREGROUND_LEAGUES = " + std::string(2000, 'E') + "\n", "-days 1", "auto_setup.cfg"},
        {england, "-days -1", "-days"},
        {england, "-days abc", "-days"},
        {england, "-days 1000000", "-days"},
        {england, "-load good.bak -days 1 -finalsave good.sav", "-load"},
        {england, "-load /dev/null -days 1", "-load"},
        {england, "-load . -days 1", "-load"},
        {england, "-days 2 -saveday 5 day.sav", "-saveday"},
        {england, "-days 2 -saveday 0 day.sav", "-saveday"},
        {england, "-days 2 -finalsave", "-finalsave"},
        {"-", "-days 1", "Nothing to play"},
    };
    const std::vector<char> good = file_bytes(folder.file("good.sav"));
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.arguments);
        std::filesystem::remove(folder.file("auto_setup.cfg"));
        if (c.setup != "-") std::ofstream(folder.file("auto_setup.cfg"), std::ios::binary) << c.setup;
        const RUN_RESULT run = run_in(folder.path(), "-seed 1234 " + c.arguments);
        EXPECT_EQ(run.exit_code, 2) << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("stops"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("leaders"), std::string::npos) << run.output;
    }
    EXPECT_TRUE(file_bytes(folder.file("good.sav")) == good);
}

TEST_F(DAYS_RUN, a_refused_load_names_the_file_and_what_was_wrong)
{
    ASSERT_EQ(run_in(folder.path(), "-seed 1234 -days 1 -finalsave good.sav").exit_code, 0);
    std::vector<char> bytes = file_bytes(folder.file("good.sav"));
    bytes[bytes.size() / 2] ^= 0x5A;
    std::ofstream(folder.file("flipped.sav"), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const RUN_RESULT run = run_in(folder.path(), "-load flipped.sav -days 1");
    EXPECT_EQ(run.exit_code, 2) << run.output;
    EXPECT_NE(run.output.find("flipped.sav could not be loaded"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the member "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("offset"), std::string::npos) << run.output;
}

TEST_F(DAYS_RUN, a_working_folder_that_cannot_be_made_is_named_with_the_reason)
{
    std::ofstream(folder.file("in_the_way")) << "a file, not a folder";
    ::setenv("ZEV_TEMP", folder.file("in_the_way").c_str(), 1);
    const RUN_RESULT run = run_in(folder.path(), "-seed 1234 -days 0");
    EXPECT_NE(run.output.find(folder.file("in_the_way") + "/"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Not a directory"), std::string::npos) << run.output;
}

TEST_F(DAYS_RUN, days_0_makes_the_game_prints_the_summary_line_and_ends)
{
    const RUN_RESULT run = run_in(folder.path(), "-seed 1234 -days 0");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_NE(run.output.find(" leaders: "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("season end"), std::string::npos) << run.output;
}

TEST_F(DAYS_RUN, unattended_runs_lock_their_game_folder_and_not_the_user)
{
    // A game with a screen holding the user's lock does not stop a run of a game folder.
    ASSERT_TRUE(platform::acquire_instance_lock("Tactivo 2001/02 Process"));
    RUN_RESULT run = run_in(folder.path(), "-seed 1234 -days 0");
    platform::release_instance_lock();
    EXPECT_EQ(run.exit_code, 0) << run.output;
    // Another run of the same folder does.
    ASSERT_TRUE(platform::acquire_folder_lock(folder.path().string()));
    run = run_in(folder.path(), "-seed 1234 -days 0");
    platform::release_instance_lock();
    EXPECT_NE(run.exit_code, 0);
    EXPECT_NE(run.output.find("already running in this folder"), std::string::npos) << run.output;
}

TEST_F(DAYS_RUN, runs_of_two_game_folders_sharing_one_temporary_folder_keep_to_their_own_files)
{
    // Both runs get the fixture's ZEV_TEMP, as one user's environment gives every copy the same one.
    const RUN_RESULT alone = run_in(folder.path(), "-seed 1234 -days 3");
    ASSERT_EQ(alone.exit_code, 0) << alone.output;
    for (const char* game : {"a", "b"}) {
        std::filesystem::create_directories(folder.path() / game);
        std::filesystem::copy_file(folder.file("auto_setup.cfg"), folder.path() / game / "auto_setup.cfg");
    }

    // Another copy holds the temporary folder's first name: the run takes another and leaves its files.
    const std::filesystem::path taken = folder.path() / "temp" / "tactivo_game_files";
    std::filesystem::create_directories(taken);
    std::ofstream(taken / "other copy.tmp") << "another copy's state";
    int held = -1;
    ASSERT_TRUE(platform::acquire_file_lock(taken.string() + ".lock", held));
    const RUN_RESULT beside = run_in(folder.path() / "a", "-seed 1234 -days 3");
    platform::release_file_lock(held);
    EXPECT_EQ(beside.exit_code, 0) << beside.output;
    EXPECT_EQ(beside.output, alone.output);
    EXPECT_TRUE(std::filesystem::exists(taken / "other copy.tmp"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "temp" / "tactivo_game_files_2"));

    // Two runs started together end as each alone.
    std::filesystem::remove_all(taken);
    std::vector<std::FILE*> pipes;
    for (const char* game : {"a", "b"}) {
        const std::string command = "cd '" + (folder.path() / game).string() + "' && timeout 500 '" + TACTIVO_EXE +
                                    "' -seed 1234 -days 3 2>&1";
        pipes.push_back(::popen(command.c_str(), "r"));
        ASSERT_NE(pipes.back(), nullptr);
    }
    for (std::FILE* pipe : pipes) {
        std::string output;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        const int status = ::pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        EXPECT_EQ(output, alone.output);
    }
}

}  // namespace
