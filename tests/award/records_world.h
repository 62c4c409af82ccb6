// The small test world with what the records need: a non-player record for each club's manager (club job 5,
// joined a year before the test's day), a chairman-less club table, and the temporary and preferences
// folders in a scratch folder of the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "base/os.h"
#include "code/comp/comp_objects.h"
#include "code/database/game_state.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace records_test {

class RECORDS_WORLD : public ::testing::Test {
protected:
    void SetUp() override
    {
        set_folder_override("ZEV_TEMP", folder.path().string().c_str());
        set_folder_override("ZEV_PREFS", folder.path().string().c_str());
        test_support::make_test_world();
        DATABASE_TABLES& t = database_tables();
        test_support::allocate_with_ids(t.non_players, test_support::world_club_count);
        for (std::int32_t s = 0; s < test_support::world_club_count; ++s) {
            STAFF& person = t.staff[s];
            person.non_player = s;
            person.club_job = 5;
            person.club_joined = DATE::DATE_from_dmy(1, 6, 2000);
            t.non_players[s].current_reputation = t.non_players[s].home_reputation = t.non_players[s].world_reputation = 1000;
        }
        for (CLUB& club : t.clubs.counted()) club.reputation = 5000;
        game_state().game_start_date = DATE::DATE_from_dmy(1, 6, 2001);
        game_state().unique_game_id = 77;
    }
    void TearDown() override
    {
        reset_comp_objects();
        set_folder_override("ZEV_TEMP", nullptr);
        set_folder_override("ZEV_PREFS", nullptr);
    }

    test_support::TEMP_FOLDER folder;
    test_support::RECORDING_REPORTS reports;
};

}  // namespace records_test
