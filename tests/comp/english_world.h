// The English chain's test fixture on the world of tests/support/english_chain_world.h, with the key-nation
// table, a temporary folder as ZEV_TEMP, a calendar for 2001 and an empty news store.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "base/random.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/database/names/index_globals.h"
#include "code/news/news_store.h"
#include "code/services/service_slot.h"
#include "tests/support/english_chain_world.h"
#include "tests/support/recording_reports.h"

namespace english_test {

class ENGLISH_WORLD : public ::testing::Test {
protected:
    void make_world(bool conference_played)
    {
        make_english_world(conference_played);
        ASSERT_EQ(setup_key_nations(), 1);
        assign_key_nation_slots();
        ::setenv("ZEV_TEMP", folder.path().c_str(), 1);
        reset_comp_objects(database_tables().comps.count);
        create_fixture_manager(2001);
        create_news(nullptr);
        seed_random_numbers(11);
        game_state().unique_game_id = 4242;
        game_state().today = DATE::DATE_from_dmy(1, 6, 2001);
    }
    void TearDown() override
    {
        destroy_news();
        reset_fixture_calendar();
        reset_services();
        reset_comp_objects();
        reset_key_nations();
        database_tables().reset();
        reset_game_state();
        reset_index_globals();
        ::unsetenv("ZEV_TEMP");
    }
    static CLUB& club(std::int32_t id) { return *database_tables().clubs.get(id); }

    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
};

}  // namespace english_test
