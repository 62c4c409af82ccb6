// A game made from the default world by the new-game set-up with England played, in a scratch temporary
// folder, with the wall clock fixed and every report recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/random.h"
#include "base/report.h"
#include "base/zip_file.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/names/index_globals.h"
#include "code/database/names/names_seam.h"
#include "code/database/records/database_load.h"
#include "code/database/records/database_tables.h"
#include "code/services/service_slot.h"
#include "code/shell/game_objects.h"
#include "code/shell/general_data.h"
#include "code/shell/auto_setup.h"
#include "code/shell/matchday_members.h"
#include "code/shell/game_session.h"
#include "code/shell/game_utilities.h"
#include "code/shell/day_road.h"
#include "code/shell/new_game.h"
#include "code/shell/service_wiring.h"
#include "code/shell/subsystem_members.h"
#include "code/contract/contract_manager.h"
#include "code/manager/manager_manager.h"
#include "tests/support/recording_reports.h"

namespace shell_test {

inline std::int64_t fixed_clock() { return 1'000'000'000; }

inline std::vector<std::uint8_t> file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The member names of a saved game, in archive order, and one member's bytes (empty when it cannot be read).
inline std::vector<std::string> saved_member_names(const std::string& archive)
{
    std::vector<std::string> names;
    const std::unique_ptr<ZIP_HEADER> header = read_zip_directory(archive.c_str());
    if (!header) return names;
    for (int i = 0; i < header->count; ++i) names.emplace_back(header->directory[i].name);
    return names;
}
inline std::vector<std::uint8_t> saved_member_bytes(const std::string& archive, const std::string& name)
{
    std::vector<std::uint8_t> bytes;
    read_member_bytes(archive.c_str(), name.c_str(), 1u << 30, bytes);
    return bytes;
}
// A saved game has the straight run's members, in the same order, each byte for byte the same.
inline void expect_same_members(const std::string& saved, const std::string& straight)
{
    const std::vector<std::string> names = saved_member_names(straight);
    ASSERT_FALSE(names.empty());
    ASSERT_EQ(saved_member_names(saved), names);
    for (const std::string& name : names) EXPECT_EQ(saved_member_bytes(saved, name), saved_member_bytes(straight, name)) << name;
}

// The files of a folder (names only).
inline std::vector<std::string> folder_files(const std::string& folder)
{
    std::vector<std::string> names;
    if (!std::filesystem::is_directory(folder)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

// The game's data and tactics folders pointed at the default world while alive.
class GAME_DATA_FOLDERS {
public:
    GAME_DATA_FOLDERS()
    {
        ::setenv("ZEV_DATA", TACTIVO_GAME_DATA, 1);
        ::setenv("ZEV_TACTICS", TACTIVO_GAME_DATA, 1);
    }
    ~GAME_DATA_FOLDERS()
    {
        ::unsetenv("ZEV_DATA");
        ::unsetenv("ZEV_TACTICS");
    }
    GAME_DATA_FOLDERS(const GAME_DATA_FOLDERS&) = delete;
    GAME_DATA_FOLDERS& operator=(const GAME_DATA_FOLDERS&) = delete;
};

class ENGLAND_GAME : public ::testing::Test {
protected:
    // The game's data folder: the played matches read the commentary's events file from it.
    GAME_DATA_FOLDERS data_folders;

    ENGLAND_GAME()
    {
        ::setenv("ZEV_TEMP", temp.path().string().c_str(), 1);
        set_wall_clock(fixed_clock);
        reset_everything();
        install_game_services();
    }
    ~ENGLAND_GAME() override
    {
        clean_up_game(0);
        reset_everything();
        set_wall_clock(nullptr);
        fail_zip_write(0);
        ::unsetenv("ZEV_TEMP");
    }

    static void reset_everything()
    {
        database_tables().reset();
        reset_index_globals();
        reset_game_state();
        reset_game_session();
        reset_services();
        reset_names_seam();
        reset_random_numbers();
        reset_setup_state();
        reset_day_road_state();
    }

    // Creates the game of the default world with England (or every nation, England's season first, for "all") played
    // in the foreground with its extra divisions, as the new-game set-up does; then moves some runtime values
    // off their defaults, so that a field the save loses shows.
    void start_new_game(const char* played = "England")
    {
        ASSERT_EQ(load_database_from_folder(TACTIVO_GAME_DATA), 1) << get_debug_text();
        DATABASE_TABLES& t = database_tables();
        const bool all = std::strcmp(played, "all") == 0;
        GAME_SESSION& session = game_session();
        session.leagues_selected = session.foreground_leagues_selected = 0;
        for (NATION& nation : t.nations.counted()) {
            const bool plays = all ? true : std::strncmp(nation.short_name, played, sizeof nation.short_name) == 0;
            nation.selection_flags = plays ? 2 + 4 : 0;
            if (plays) ++session.leagues_selected, ++session.foreground_leagues_selected;
        }
        session.default_nation = ENGLAND;
        GAME_STATE& state = game_state();
        state.today = database_start_date();
        seed_random_numbers(4321);
        ASSERT_EQ(initialise_game_data(), 1) << get_debug_text();
        GAME_STATE& game = game_state();
        for (std::size_t i = 0; i < game.staff_runtime.size(); i += 7) {
            game.staff_runtime[i].discontent = static_cast<std::uint8_t>(i % 200);
            game.staff_runtime[i].pairs[2].person = static_cast<std::int32_t>(i);
            game.staff_runtime[i].linked_value[4] = static_cast<std::int32_t>(i * 3);
        }
        for (std::size_t i = 0; i < game.club_runtime.size(); i += 5) game.club_runtime[i].league_shift = -1;
        game.unique_game_id = 0x5EED;
        game.time_of_day = 2;
        session.playing_time_mark = fixed_clock();
        // A state file of the running game that no object owns, packed by the save all the same.
        write_file(game_temp_folder() + "/extra_state.tmp", {1, 2, 3, 4, 5});
        reports.clear();
    }

    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER temp;
    test_support::TEMP_FOLDER saves;
};

// A game made as an unattended run makes it: the set-up file's lines (for example "FOREGROUND_LEAGUES = ENG\n"
// and "ON_HOLIDAY = YES\n") read with the generator seeded first; the data folders point at the default world.
class AUTO_SETUP_GAME : public ENGLAND_GAME {
protected:
    void make_game(const std::string& setup_lines, std::int32_t seed)
    {
        seed_random_numbers(seed);
        const std::string path = files.file("auto_setup.cfg");
        std::ofstream(path) << setup_lines;
        ASSERT_EQ(read_auto_setup_file(path.c_str(), nullptr), 1) << get_debug_text();
    }
    GAME_DATA_FOLDERS data;
    test_support::TEMP_FOLDER files;
};

// One game of every nation (start_new_game("all")) for the tests that only read it: a new game of every nation
// takes about two minutes of CPU, so the suite makes it once and its tests run in one process (tests/CMakeLists.txt
// registers the suite with ctest as one test). A test that changes the game keeps a game of its own, unless
// what it changes no other test of the suite reads (the national cups' second draw: the others count a cup's
// entrants, which a second draw that passes leaves as they were).
class EVERY_NATION_GAME : public ::testing::Test {
protected:
    struct MADE_GAME : ENGLAND_GAME {
        void TestBody() override {}
        using ENGLAND_GAME::reports;
        using ENGLAND_GAME::start_new_game;
    };

    static void SetUpTestSuite()
    {
        game = new MADE_GAME;
        game->start_new_game("all");
        // start_new_game marks the game last, after every step it checks.
        made = game_state().unique_game_id == 0x5EED;
        new_game_notes = get_debug_text();
    }
    static void TearDownTestSuite()
    {
        delete game;
        game = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(made) << "the game of every nation was not made: " << get_debug_text(); }

    // Error reports since the game was made: each test adds its own and expects none.
    static std::size_t error_count() { return game->reports.error_count(); }

    static inline MADE_GAME* game = nullptr;
    static inline bool made = false;
    // What the new game noted as it was made, kept apart from the debug text a test may clear.
    static inline std::string new_game_notes;
};

}  // namespace shell_test
