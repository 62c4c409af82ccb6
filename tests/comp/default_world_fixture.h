// The default world built for the year 2001 with its key nations, a fixture manager and the news, and the
// league objects a test adds to it; everything is reset afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/random.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/comp/leagues/division_rows.h"
#include "code/database/game_state.h"
#include "code/database/names/index_globals.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_store.h"
#include "code/services/service_slot.h"
#include "tests/support/default_world.h"
#include "tests/support/recording_reports.h"

namespace league_test {

class DEFAULT_WORLD_FIXTURE : public ::testing::Test {
protected:
    void SetUp() override
    {
        world::WORLD_SOURCES sources;
        ASSERT_TRUE(test_support::build_default_world(2001, sources));
        build_index_globals();
        ASSERT_EQ(setup_key_nations(), 1);
        assign_key_nation_slots();
        ::setenv("ZEV_TEMP", folder.path().c_str(), 1);
        reset_comp_objects(database_tables().comps.count);
        create_fixture_manager(2001);
        create_news(nullptr);
        seed_random_numbers(11);
    }
    void TearDown() override
    {
        reset_comp_objects();
        leagues.clear();
        destroy_news();
        reset_fixture_calendar();
        reset_services();
        reset_key_nations();
        database_tables().reset();
        reset_game_state();
        reset_index_globals();
        // The fixture manager keeps each year's fixtures, the club dates and the leg queue in the game's
        // temporary files; a game's clean-up deletes them, or the next game reads the last one's results.
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path(), ignored))
            if (entry.path().extension() == ".tmp") std::filesystem::remove(entry.path(), ignored);
        ::unsetenv("ZEV_TEMP");
    }
    // The league of a division row's stem.
    TABLE_LEAGUE* add_division(const char* stem, std::int32_t comp_id, std::int16_t season)
    {
        auto league = make_division(stem, season, database_tables().comps.get(comp_id));
        TABLE_LEAGUE* raw = league.get();
        set_comp_object(comp_id, raw);
        comps.push_back(comp_id);
        leagues.push_back(std::move(league));
        return raw;
    }
    template <class T>
    T* add(std::int32_t comp_id, std::int16_t season)
    {
        auto league = std::make_unique<T>(season, database_tables().comps.get(comp_id));
        T* raw = league.get();
        set_comp_object(comp_id, raw);
        comps.push_back(comp_id);
        leagues.push_back(std::move(league));
        return raw;
    }
    static int clubs_in(std::int32_t division)
    {
        int n = 0;
        for (const CLUB& club : database_tables().clubs.counted()) n += club.division == division ? 1 : 0;
        return n;
    }

    std::vector<std::int32_t> comps;
    std::vector<std::unique_ptr<COMP>> leagues;
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
};

}  // namespace league_test
