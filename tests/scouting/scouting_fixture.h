// A fixture on the scouting world with a new game's scout manager and the first human manager at the screen.
#pragma once

#include <gtest/gtest.h>

#include "code/scouting/scout_manager.h"
#include "tests/scouting/scouting_world.h"
#include "tests/support/recording_reports.h"

namespace scouting_test {

class SCOUTING_GAME_TEST : public ::testing::Test {
protected:
    void SetUp() override
    {
        make_scouting_world();
        screen.at_screen = &human();
        install_service<HUMAN_MANAGER_SERVICES>(&screen);
        manager = create_scout_manager(nullptr, 0);
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override
    {
        install_service<HUMAN_MANAGER_SERVICES>(nullptr);
        destroy_scout_manager();
    }

    SCREEN_MANAGER screen;
    test_support::RECORDING_REPORTS reports;
    SCOUT_MANAGER* manager = nullptr;
};

}  // namespace scouting_test
