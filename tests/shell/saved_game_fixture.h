// A game made from the default world with England played (database reduced and initialised, runtime
// tables filled, the game objects that exist created), in a scratch temporary folder, with the wall clock
// fixed and every report recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/random.h"
#include "base/report.h"
#include "base/zip_file.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/names/index_globals.h"
#include "code/database/names/names_seam.h"
#include "code/database/new_game/player_initialisation.h"
#include "code/database/new_game/reduction.h"
#include "code/database/records/database_load.h"
#include "code/database/records/database_tables.h"
#include "code/services/service_slot.h"
#include "code/shell/game_objects.h"
#include "code/shell/game_session.h"
#include "code/shell/game_utilities.h"
#include "code/shell/news_member.h"
#include "code/shell/random_member.h"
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

// The files of a folder (names only).
inline std::vector<std::string> folder_files(const std::string& folder)
{
    std::vector<std::string> names;
    if (!std::filesystem::is_directory(folder)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

class ENGLAND_GAME : public ::testing::Test {
protected:
    ENGLAND_GAME()
    {
        ::setenv("ZEV_TEMP", temp.path().string().c_str(), 1);
        set_wall_clock(fixed_clock);
        reset_everything();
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
    }

    // Loads the default world, plays England (or every nation with a league for "all"), reduces the
    // database, initialises the people and fills the runtime tables.
    void start_new_game(const char* played = "England")
    {
        ASSERT_EQ(load_database_from_folder(TACTIVO_GAME_DATA), 1) << get_debug_text();
        DATABASE_TABLES& t = database_tables();
        const bool all = std::strcmp(played, "all") == 0;
        for (NATION& nation : t.nations.counted()) {
            const bool plays = all ? true : std::strncmp(nation.short_name, played, sizeof nation.short_name) == 0;
            nation.selection_flags = plays ? 2 + 4 : 0;
        }
        GAME_STATE& state = game_state();
        state.game_start_date = state.today = DATE::DATE_from_dmy(1, 6, 2001, -1);
        seed_random_numbers(4321);
        shrink_database_staff(1);
        shrink_database_clubs(1);
        state.staff_runtime.assign(static_cast<std::size_t>(t.staff.count), STAFF_RUNTIME_RECORD{});
        state.club_runtime.assign(static_cast<std::size_t>(t.clubs.count), CLUB_RUNTIME{});
        sort_club_id_list(1);
        initialise_players(state.today);
        // Runtime values off their defaults, so that a lost field shows.
        for (std::size_t i = 0; i < state.staff_runtime.size(); i += 7) {
            state.staff_runtime[i].discontent = static_cast<std::uint8_t>(i % 200);
            state.staff_runtime[i].pairs[2].person = static_cast<std::int32_t>(i);
            state.staff_runtime[i].linked_value[4] = static_cast<std::int32_t>(i * 3);
        }
        for (std::size_t i = 0; i < state.club_runtime.size(); i += 5) state.club_runtime[i].league_shift = -1;
        GAME_SESSION& session = game_session();
        state.unique_game_id = 0x5EED;
        state.time_of_day = 2;
        session.last_processed_date = state.today.subtract_days(1);
        session.last_processed_time_of_day = 2;
        session.leagues_selected = 1;
        session.foreground_leagues_selected = 1;
        session.default_nation = ENGLAND;
        session.playing_time_mark = fixed_clock();
        session.game_in_progress = 1;
        install_game_object("RANDOM_NUMBERS", std::make_unique<RANDOM_NUMBERS_MEMBER>());
        install_game_object("NEWS", create_news_member());
        // The other subsystems' objects that exist so far.
        install_game_object("INJURY", create_injury_member());
        install_game_object("FINANCE", create_finance_member());
        install_game_object("CONTRACT_MANAGER", create_contract_member());
        game_contract_manager()->initialise_all_staff_contracts();
        install_game_object("HUMAN_MANAGER", create_human_manager_member());
        install_game_object("MANAGER_MANAGER", create_manager_manager_member());
        game_manager_manager()->new_game();
        install_game_object("HOST_COUNTRY", create_host_country_member());
        install_game_object("STADIUM_MANAGER", create_stadium_member());
        // A state file of the running game, packed by the save.
        write_file(game_temp_folder() + "/state_2001.tmp", {1, 2, 3, 4, 5});
        reports.clear();
    }

    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER temp;
    test_support::TEMP_FOLDER saves;
};

}  // namespace shell_test
