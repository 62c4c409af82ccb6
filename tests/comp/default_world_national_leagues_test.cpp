// The national leagues from Scotland to North America on the default world: every division finds its clubs,
// and two scripted seasons of each nation (results from a table, through the daily updates and the evening
// order, headless) keep every division at its count without an error report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/random.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/poland.h"
#include "code/comp/leagues/portugal.h"
#include "code/comp/leagues/spain.h"
#include "code/comp/leagues/sweden.h"
#include "code/comp/leagues/turkey.h"
#include "code/comp/leagues/usa_mls.h"
#include "code/database/game_state.h"
#include "code/database/names/index_globals.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_store.h"
#include "code/services/service_slot.h"
#include "tests/comp/default_world_fixture.h"
#include "tests/comp/scripted_days.h"
#include "tests/support/recording_reports.h"
#include "tools/worldgen/world_build.h"
#include "tools/worldgen/world_sources.h"

namespace league_test {
namespace {

// A division and its number of teams after each of the two season changes, and the clubs of its record
// when that differs (-1: the same).
struct COUNT {
    std::int32_t comp;
    int first, second;
    int held = -1;
};

class DEFAULT_WORLD_NATIONS : public DEFAULT_WORLD_FIXTURE {
protected:
    // Plays from the date until the chain headed by `top` has changed its season twice, checking the counts
    // after each change.
    void play_two_seasons(const DATE& start, std::int32_t top, const std::vector<COUNT>& counts)
    {
        for (const COUNT& c : counts) {
            const LEAGUE* league = static_cast<const LEAGUE*>(get_comp_object(c.comp));
            ASSERT_NE(league, nullptr) << c.comp;
            EXPECT_GT(+league->team_count, 0) << c.comp;
        }
        DATE today = start;
        int changes = 0;
        for (int day = 0; day < 800 && changes < 2; ++day, today = today.add_days(1)) {
            run_scripted_day(today, comps, table_result);
            if (run_season_ends({top}) == 0) continue;
            ++changes;
            for (const COUNT& c : counts) {
                const int expected = changes == 1 ? c.first : c.second;
                EXPECT_EQ(clubs_in(c.comp), c.held >= 0 ? c.held : expected)
                    << "competition " << c.comp << " change " << changes;
                EXPECT_EQ(+static_cast<const LEAGUE*>(get_comp_object(c.comp))->team_count, expected)
                    << "competition " << c.comp << " change " << changes;
            }
        }
        EXPECT_EQ(changes, 2);
        for (const auto& box : reports.boxes())
            ADD_FAILURE() << box.caption << ": " << box.text << " " << get_debug_text();
    }
};

TEST_F(DEFAULT_WORLD_NATIONS, scotland)
{
    game_state().today = DATE::DATE_from_dmy(1, 6, 2001);
    add_division("sco_prm", SCOTTISH_PREMIER_DIVISION, 2001);
    add_division("sco_first", SCOTTISH_FIRST_DIVISION, 2001);
    add_division("sco_second", SCOTTISH_SECOND_DIVISION, 2001);
    add_division("sco_third", SCOTTISH_THIRD_DIVISION, 2001);
    play_two_seasons(game_state().today, SCOTTISH_PREMIER_DIVISION,
                     {{SCOTTISH_PREMIER_DIVISION, 12, 12},
                      {SCOTTISH_FIRST_DIVISION, 10, 10},
                      {SCOTTISH_SECOND_DIVISION, 10, 10},
                      {SCOTTISH_THIRD_DIVISION, 10, 10}});
}

TEST_F(DEFAULT_WORLD_NATIONS, wales)
{
    game_state().today = DATE::DATE_from_dmy(1, 6, 2001);
    add_division("wel_first", WELSH_PREMIER_DIVISION, 2001);
    play_two_seasons(game_state().today, WELSH_PREMIER_DIVISION, {{WELSH_PREMIER_DIVISION, 18, 18}});
}

TEST_F(DEFAULT_WORLD_NATIONS, spain)
{
    game_state().today = DATE::DATE_from_dmy(1, 6, 2001);
    SPA_FIRST* first = static_cast<SPA_FIRST*>(add_division("spa_first", SPANISH_FIRST_DIVISION, 2001));
    static_cast<TABLE_LEAGUE*>(add_division("spa_second", SPANISH_SECOND_DIVISION, 2001));
    // Without its third level the first division owns the placeholder, entered and played as in a game: it
    // holds 22 clubs of other divisions every season and never holds up the chain.
    ASSERT_NE(first->lower_league, nullptr);
    set_comp_object(SPANISH_SECOND_DIVISION_B, first->lower_league.get());
    comps.push_back(SPANISH_SECOND_DIVISION_B);
    play_two_seasons(game_state().today, SPANISH_FIRST_DIVISION,
                     {{SPANISH_FIRST_DIVISION, 20, 20},
                      {SPANISH_SECOND_DIVISION, 22, 22},
                      {SPANISH_SECOND_DIVISION_B, 22, 22, 0}});
}

TEST_F(DEFAULT_WORLD_NATIONS, portugal)
{
    game_state().today = DATE::DATE_from_dmy(1, 6, 2001);
    add_division("por_prm", PORTUGUESE_PREMIER_DIVISION, 2001);
    add_division("por_second", PORTUGUESE_SECOND_DIVISION, 2001);
    play_two_seasons(game_state().today, PORTUGUESE_PREMIER_DIVISION,
                     {{PORTUGUESE_PREMIER_DIVISION, 18, 18}, {PORTUGUESE_SECOND_DIVISION, 18, 18}});
}

TEST_F(DEFAULT_WORLD_NATIONS, russia)
{
    game_state().today = DATE::DATE_from_dmy(1, 1, 2001);
    add_division("rus_prm", RUSSIAN_PREMIER_DIVISION, 2001);
    add_division("rus_first", RUSSIAN_FIRST_DIVISION, 2001);
    play_two_seasons(game_state().today, RUSSIAN_PREMIER_DIVISION,
                     {{RUSSIAN_PREMIER_DIVISION, 16, 16}, {RUSSIAN_FIRST_DIVISION, 18, 18}});
}

TEST_F(DEFAULT_WORLD_NATIONS, sweden)
{
    game_state().today = DATE::DATE_from_dmy(1, 1, 2001);
    add_division("swe_prm", SWEDISH_PREMIER_DIVISION, 2001);
    add_division("swe_first", SWEDISH_FIRST_DIVISION, 2001);
    play_two_seasons(game_state().today, SWEDISH_PREMIER_DIVISION,
                     {{SWEDISH_PREMIER_DIVISION, 14, 14}, {SWEDISH_FIRST_DIVISION, 16, 16}});
}

TEST_F(DEFAULT_WORLD_NATIONS, poland)
{
    game_state().today = DATE::DATE_from_dmy(1, 6, 2001);
    // The first division's own table is group A; its record holds all sixteen clubs.
    add_division("pol_first", POLISH_FIRST_DIVISION, 2001);
    add_division("pol_second", POLISH_SECOND_DIVISION, 2001);
    play_two_seasons(game_state().today, POLISH_FIRST_DIVISION,
                     {{POLISH_FIRST_DIVISION, 8, 8, 16}, {POLISH_SECOND_DIVISION, 18, 18}});
}

TEST_F(DEFAULT_WORLD_NATIONS, turkey)
{
    game_state().today = DATE::DATE_from_dmy(1, 6, 2001);
    add_division("tur_first", TURKISH_PREMIER_DIVISION, 2001);
    add_division("tur_second", TURKISH_2__DIVISION_CATEGORY_A, 2001);
    // The database lists the third level under its five group records: they fold into one level.
    EXPECT_EQ(clubs_in(TURKISH_2__DIVISION_CATEGORY_B), 50);
    play_two_seasons(game_state().today, TURKISH_PREMIER_DIVISION,
                     {{TURKISH_PREMIER_DIVISION, 18, 18}, {TURKISH_2__DIVISION_CATEGORY_A, 20, 20}});
}

TEST_F(DEFAULT_WORLD_NATIONS, north_america)
{
    game_state().today = DATE::DATE_from_dmy(1, 1, 2001);
    add_division("usa_mls", AMERICAN_MAJOR_LEAGUE, 2001);
    // The league's own table is the Eastern conference; its record holds all twelve clubs.
    play_two_seasons(game_state().today, AMERICAN_MAJOR_LEAGUE, {{AMERICAN_MAJOR_LEAGUE, 4, 4, 12}});
}

// The nation plays its lower divisions (selection flag value 4), chosen as at a new game before the
// calendar's slots are given out: a selected nation has a slot of its own, and its competitions' fixtures
// are filed under it (the calendar made before had no room for them). Called before any league is added.
void play_lower_levels(std::int32_t nation)
{
    database_tables().nations.get(nation)->selection_flags |= 4;
    assign_key_nation_slots();
    create_fixture_manager(2001);
}

TEST_F(DEFAULT_WORLD_NATIONS, the_third_levels_fold_into_their_groups)
{
    game_state().today = DATE::DATE_from_dmy(1, 6, 2001);
    for (const std::int32_t nation : {SPAIN, PORTUGAL, SWEDEN}) play_lower_levels(nation);
    static_cast<SPA_FIRST*>(add_division("spa_first", SPANISH_FIRST_DIVISION, 2001));
    static_cast<TABLE_LEAGUE*>(add_division("spa_second", SPANISH_SECOND_DIVISION, 2001));
    const auto* spain = static_cast<SPA_SECOND_B*>(add_division("spa_second_b", SPANISH_SECOND_DIVISION_B, 2001));
    add_division("por_prm", PORTUGUESE_PREMIER_DIVISION, 2001);
    add_division("por_second", PORTUGUESE_SECOND_DIVISION, 2001);
    const auto* portugal =
        static_cast<const POR_SECOND_B*>(add_division("por_second_b", PORTUGUESE_SECOND_DIVISION_B, 2001));
    add_division("swe_prm", SWEDISH_PREMIER_DIVISION, 2001);
    add_division("swe_first", SWEDISH_FIRST_DIVISION, 2001);
    const auto* sweden = static_cast<const SWE_SECOND*>(add_division("swe_second", SWEDISH_SECOND_DIVISION, 2001));
    add_division("tur_first", TURKISH_PREMIER_DIVISION, 2001);
    add_division("tur_second", TURKISH_2__DIVISION_CATEGORY_A, 2001);
    const auto* turkey = static_cast<const TUR_SECOND_B*>(add_division("tur_second_b", TURKISH_2__DIVISION_CATEGORY_B, 2001));
    for (const LEAGUE* group : spain->groups()) {
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->table.size(), 20u);
    }
    for (const LEAGUE* group : portugal->groups()) {
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->table.size(), 20u);
    }
    // The Swedish clubs are listed under the North division's record, each naming its own group.
    for (const LEAGUE* group : sweden->groups()) {
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->table.size(), 12u);
    }
    for (const LEAGUE* group : turkey->groups()) {
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->table.size(), 10u);
    }
    for (const auto& box : reports.boxes()) ADD_FAILURE() << box.caption << ": " << box.text << " " << get_debug_text();
}

// The third levels constructed beside the divisions above them (the division above links them below itself
// on its first day).
TEST_F(DEFAULT_WORLD_NATIONS, spain_with_its_third_level)
{
    game_state().today = DATE::DATE_from_dmy(1, 6, 2001);
    play_lower_levels(SPAIN);
    static_cast<SPA_FIRST*>(add_division("spa_first", SPANISH_FIRST_DIVISION, 2001));
    static_cast<TABLE_LEAGUE*>(add_division("spa_second", SPANISH_SECOND_DIVISION, 2001));
    static_cast<SPA_SECOND_B*>(add_division("spa_second_b", SPANISH_SECOND_DIVISION_B, 2001));
    play_two_seasons(game_state().today, SPANISH_FIRST_DIVISION,
                     {{SPANISH_FIRST_DIVISION, 20, 20},
                      {SPANISH_SECOND_DIVISION, 22, 22},
                      {SPANISH_SECOND_DIVISION_B, 20, 20, 80}});
}

TEST_F(DEFAULT_WORLD_NATIONS, turkey_with_its_third_division)
{
    game_state().today = DATE::DATE_from_dmy(1, 6, 2001);
    add_division("tur_first", TURKISH_PREMIER_DIVISION, 2001);
    add_division("tur_second", TURKISH_2__DIVISION_CATEGORY_A, 2001);
    add_division("tur_second_b", TURKISH_2__DIVISION_CATEGORY_B, 2001);
    play_two_seasons(game_state().today, TURKISH_PREMIER_DIVISION,
                     {{TURKISH_PREMIER_DIVISION, 18, 18},
                      {TURKISH_2__DIVISION_CATEGORY_A, 20, 20},
                      {TURKISH_2__DIVISION_CATEGORY_B, 10, 10, 50}});
}


TEST_F(DEFAULT_WORLD_NATIONS, portugal_with_its_third_level)
{
    game_state().today = DATE::DATE_from_dmy(1, 6, 2001);
    add_division("por_prm", PORTUGUESE_PREMIER_DIVISION, 2001);
    add_division("por_second", PORTUGUESE_SECOND_DIVISION, 2001);
    add_division("por_second_b", PORTUGUESE_SECOND_DIVISION_B, 2001);
    play_two_seasons(game_state().today, PORTUGUESE_PREMIER_DIVISION,
                     {{PORTUGUESE_PREMIER_DIVISION, 18, 18},
                      {PORTUGUESE_SECOND_DIVISION, 18, 18},
                      {PORTUGUESE_SECOND_DIVISION_B, 20, 20, 60}});
}

TEST_F(DEFAULT_WORLD_NATIONS, sweden_with_its_third_level)
{
    game_state().today = DATE::DATE_from_dmy(1, 1, 2001);
    add_division("swe_prm", SWEDISH_PREMIER_DIVISION, 2001);
    add_division("swe_first", SWEDISH_FIRST_DIVISION, 2001);
    add_division("swe_second", SWEDISH_SECOND_DIVISION, 2001);
    play_two_seasons(game_state().today, SWEDISH_PREMIER_DIVISION,
                     {{SWEDISH_PREMIER_DIVISION, 14, 14},
                      {SWEDISH_FIRST_DIVISION, 16, 16},
                      {SWEDISH_SECOND_DIVISION, 12, 12, 72}});
}
}  // namespace
}  // namespace league_test
