// The default world built for 2001 with the preset formations, for matches between its clubs; and the
// clubs of its largest league (the lower levels that only hold clubs, whose amateur squads are small, are
// left out).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/random.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/services/service_slot.h"
#include "code/tactics/preset_formations.h"
#include "code/tactics/tactics.h"
#include "tests/support/default_world.h"
#include "tests/support/recording_reports.h"

namespace match_test {

class DEFAULT_WORLD_SIDES : public ::testing::Test {
protected:
    void SetUp() override
    {
        world::WORLD_SOURCES sources;
        ASSERT_TRUE(test_support::build_default_world(2001, sources));
        for (const world::COMPETITION_SOURCE& comp : sources.competitions)
            if (comp.teams > 0) leagues.insert(comp.name);
        ASSERT_EQ(write_preset_files(presets.path().c_str()), preset_file_count);
        ::setenv("ZEV_TACTICS", presets.path().c_str(), 1);
        store = std::make_unique<TACTICS>();
        set_tactics(store.get());
        seed_random_numbers(5);
    }
    void TearDown() override
    {
        set_tactics(nullptr);
        store.reset();
        ::unsetenv("ZEV_TACTICS");
        reset_services();
        database_tables().reset();
        reset_game_state();
    }
    // A played match hands its sides' sheets back to the tactics store: a match meant to start as another did
    // starts from a fresh store.
    void fresh_tactics_store()
    {
        set_tactics(nullptr);
        store = std::make_unique<TACTICS>();
        set_tactics(store.get());
    }
    // The competition id of the largest league, with its clubs; -1 without one.
    std::int32_t largest_league(std::vector<CLUB*>& clubs)
    {
        DATABASE_TABLES& db = database_tables();
        std::map<std::int32_t, std::vector<CLUB*>> divisions;
        for (CLUB& club : db.clubs.counted()) {
            const std::int32_t division = club.division;
            const CLUB_COMP* comp = db.comps.get(division);
            if (comp && leagues.count(std::string(comp->name, strnlen(comp->name, sizeof comp->name))))
                divisions[division].push_back(&club);
        }
        std::int32_t league = -1;
        for (const auto& [division, members] : divisions)
            if (league < 0 || members.size() > divisions[league].size()) league = division;
        if (league >= 0) clubs = divisions[league];
        return league;
    }

    // The competitions played as leagues of a set size (not the lower levels that only hold clubs).
    std::set<std::string> leagues;
    test_support::TEMP_FOLDER presets;
    test_support::RECORDING_REPORTS reports;
    std::unique_ptr<TACTICS> store;
};

}  // namespace match_test
