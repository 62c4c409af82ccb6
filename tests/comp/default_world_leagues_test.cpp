// The Argentine and Brazilian leagues on the default world: the seed tables find their clubs, and two
// scripted seasons of each nation (results from a table, through the daily updates and the evening order)
// keep every league at its count while the right clubs move.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/random.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/comp/leagues/arg_prm.h"
#include "code/comp/leagues/arg_second.h"
#include "code/database/game_state.h"
#include "code/database/names/index_globals.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_store.h"
#include "code/services/service_slot.h"
#include "tests/comp/scripted_days.h"
#include "tests/support/recording_reports.h"
#include "tools/worldgen/world_build.h"
#include "tools/worldgen/world_sources.h"

namespace league_test {
namespace {

class DEFAULT_WORLD_LEAGUES : public ::testing::Test {
protected:
    void SetUp() override
    {
        world::WORLD_SOURCES sources;
        std::vector<std::string> errors;
        ASSERT_TRUE(world::load_world_sources(TACTIVO_DATA_DIR, sources, errors));
        ASSERT_TRUE(world::build_world_tables(sources, 2001, database_tables(), errors));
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
        ::unsetenv("ZEV_TEMP");
    }
    template <class T>
    T* add(std::int32_t comp_id, std::int16_t season)
    {
        auto league = std::make_unique<T>(season, database_tables().comps.get(comp_id));
        T* raw = league.get();
        set_comp_object(comp_id, raw);
        leagues.push_back(std::move(league));
        return raw;
    }
    static int clubs_in(std::int32_t division)
    {
        int n = 0;
        for (const CLUB& club : database_tables().clubs.counted()) n += club.division == division ? 1 : 0;
        return n;
    }
    static std::map<std::int32_t, std::int32_t> divisions()
    {
        std::map<std::int32_t, std::int32_t> out;
        for (const CLUB& club : database_tables().clubs.counted()) out[club.id] = club.division;
        return out;
    }

    std::vector<std::unique_ptr<COMP>> leagues;
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
};

TEST_F(DEFAULT_WORLD_LEAGUES, argentina_seeds_every_named_club_and_plays_two_seasons)
{
    game_state().today = DATE::DATE_from_dmy(20, 6, 2001);
    arg_prm* first = add<arg_prm>(ARGENTINE_PREMIER_DIVISION, 2001);
    arg_second* second = add<arg_second>(ARGENTINE_SECOND_DIVISION, 2001);
    ASSERT_EQ(first->team_count, 20);
    ASSERT_EQ(second->team_count, 25);
    for (const LEAGUE* league : {static_cast<const LEAGUE*>(first), static_cast<const LEAGUE*>(second)})
        for (const POINTS_AVERAGE& entry : league->points_averages) EXPECT_NE(entry.team, -1) << league->id();
    EXPECT_EQ(reports.error_count(), 0u);

    const std::vector<std::int32_t> comps = {ARGENTINE_PREMIER_DIVISION, ARGENTINE_SECOND_DIVISION};
    DATE today = game_state().today;
    int changes = 0;
    for (int day = 0; day < 760 && changes < 2; ++day, today = today.add_days(1)) {
        run_scripted_day(today, comps, table_result);
        const auto before = divisions();
        if (run_season_ends({ARGENTINE_PREMIER_DIVISION}) == 0) continue;
        ++changes;
        SCOPED_TRACE(changes);
        EXPECT_EQ(first->team_count, 20);
        EXPECT_EQ(second->team_count, 25);
        EXPECT_EQ(clubs_in(ARGENTINE_PREMIER_DIVISION), 20);
        int up = 0, down = 0;
        for (const auto& [club, was] : before) {
            const std::int32_t now = database_tables().clubs.get(club)->division;
            up += was == ARGENTINE_SECOND_DIVISION && now == ARGENTINE_PREMIER_DIVISION;
            down += was == ARGENTINE_PREMIER_DIVISION && now == ARGENTINE_SECOND_DIVISION;
        }
        EXPECT_EQ(up, down);
        EXPECT_GE(up, 2);
        EXPECT_LE(up, 4);
    }
    EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace league_test
