// The small test world for the tests of the competition utilities and base operations, with the
// competition registry sized for its records and everything reset afterwards.
#pragma once

#include <gtest/gtest.h>

#include "base/random.h"
#include "code/comp/comp_objects.h"
#include "code/database/game_state.h"
#include "code/database/names/index_globals.h"
#include "code/database/records/database_tables.h"
#include "code/services/service_slot.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace comp_test {

class COMP_WORLD : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::make_test_world();
        reset_comp_objects(database_tables().comps.count);
        seed_random_numbers(1234);
    }
    void TearDown() override
    {
        reset_services();
        reset_comp_objects();
        database_tables().reset();
        reset_game_state();
        reset_index_globals();
        reset_random_numbers();
    }
    static CLUB* club(std::int32_t id) { return database_tables().clubs.get(id); }
    static CLUB_COMP* comp_record(std::int32_t id) { return database_tables().comps.get(id); }

    test_support::RECORDING_REPORTS reports;
};

}  // namespace comp_test
