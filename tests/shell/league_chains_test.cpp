// Every playable nation's league chain on the default world, with and without its extra divisions: a new game
// of the nation plays ten seasons with results from a table (through the daily updates, the evening order and
// the season ends), so the rules' movers run ten times. After every season change each division holds the
// clubs it held after the first (the first may resize a division, as the Polish second division's 20 to 18),
// and nothing is reported.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "code/comp/comp_objects.h"
#include "code/comp/key_nation.h"
#include "code/comp/league.h"
#include "code/database/names/index_global_names.h"
#include "code/shell/comp_creators.h"
#include "tests/comp/scripted_days.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

struct CHAIN_CASE {
    const char* nation;
    bool extra;  // with the nation's extra divisions
};

class LEAGUE_CHAINS : public ENGLAND_GAME, public ::testing::WithParamInterface<CHAIN_CASE> {
protected:
    // The game of the default world with only `played` selected, in the foreground, with or without its extra
    // divisions.
    void start_game(const char* played, bool extra)
    {
        // The computer managers read their formations from the game's data folder.
        ::setenv("ZEV_TACTICS", TACTIVO_GAME_DATA, 1);
        ASSERT_EQ(load_database_from_folder(TACTIVO_GAME_DATA), 1) << get_debug_text();
        GAME_SESSION& session = game_session();
        session.leagues_selected = session.foreground_leagues_selected = 0;
        for (NATION& nation : database_tables().nations.counted()) {
            const bool plays = std::strncmp(nation.name, played, sizeof nation.name) == 0;
            nation.selection_flags = plays ? static_cast<std::uint8_t>(2 + (extra ? 4 : 0)) : 0;
            if (plays) ++session.leagues_selected, ++session.foreground_leagues_selected;
        }
        ASSERT_EQ(session.leagues_selected, 1) << played;
        session.default_nation = ENGLAND;
        game_state().today = database_start_date();
        seed_random_numbers(4321);
        ASSERT_EQ(initialise_game_data(), 1) << get_debug_text();
    }

    // The club leagues the game built and the clubs each division record holds.
    static std::map<std::int32_t, int> division_counts()
    {
        std::map<std::int32_t, int> counts;
        for (int entry = 0; entry < key_nation_total; ++entry)
            for (const CREATOR_PLACE& place : creator_places(entry)) {
                const COMP* comp = place.record >= 0 ? get_comp_object(place.record) : nullptr;
                if (!comp || comp->kind != comp_kind_league) continue;
                int clubs = 0;
                for (const CLUB& club : database_tables().clubs.counted()) clubs += club.division == place.record;
                counts[place.record] = clubs;
            }
        return counts;
    }

    static std::vector<std::int32_t> built_comps()
    {
        std::vector<std::int32_t> ids;
        for (int entry = 0; entry < key_nation_total; ++entry)
            for (const CREATOR_PLACE& place : creator_places(entry))
                if (place.record >= 0 && get_comp_object(place.record)) ids.push_back(place.record);
        return ids;
    }
};

TEST_P(LEAGUE_CHAINS, ten_season_changes_keep_every_division_at_its_count)
{
    const CHAIN_CASE c = GetParam();
    start_game(c.nation, c.extra);
    const std::vector<std::int32_t> comps = built_comps();
    ASSERT_FALSE(comps.empty());
    // The season changes are counted by the season year of the first built league that holds clubs (the
    // finals of national sides are leagues too, on their own cycle of years).
    const std::map<std::int32_t, int> club_leagues = division_counts();
    const LEAGUE* top = nullptr;
    for (std::int32_t id : comps)
        if (COMP* comp = get_comp_object(id); !top && comp && comp->kind == comp_kind_league) {
            const auto held = club_leagues.find(id);
            if (held != club_leagues.end() && held->second > 0) top = static_cast<LEAGUE*>(comp);
        }
    ASSERT_NE(top, nullptr);

    std::map<std::int32_t, int> settled;
    int changes = 0;
    std::int16_t season = top->season_year;
    DATE today = game_state().today;
    int played = 0;
    for (int day = 0; day < 11 * 366 && changes < 10; ++day, today = today.add_days(1)) {
        played += league_test::run_scripted_day(today, comps, league_test::table_result);
        process_season_ends(today);
        if (top->season_year == season) continue;
        season = top->season_year;
        ++changes;
        // A season of matches came before each change (the first may follow a short first season).
        if (changes > 1) { EXPECT_GT(played, 100) << "change " << changes; }
        played = 0;
        const std::map<std::int32_t, int> counts = division_counts();
        if (changes == 1) {
            settled = counts;
            continue;
        }
        for (const auto& [division, clubs] : settled) {
            const auto now = counts.find(division);
            ASSERT_NE(now, counts.end());
            EXPECT_EQ(now->second, clubs) << "competition " << division << " after change " << changes;
        }
        ASSERT_FALSE(HasFailure()) << c.nation << (c.extra ? " with" : " without") << " extra divisions";
    }
    ::unsetenv("ZEV_TACTICS");
    EXPECT_EQ(changes, 10);
    EXPECT_EQ(reports.error_count(), 0u);
    for (const auto& box : reports.boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

// Every playable nation, without and with its extra divisions (a nation without any plays the same chain twice).
const CHAIN_CASE chain_cases[] = {
    {"Argentina", false}, {"Argentina", true}, {"Australia", false}, {"Australia", true},
    {"Belgium", false}, {"Belgium", true}, {"Brazil", false}, {"Brazil", true},
    {"Croatia", false}, {"Croatia", true}, {"Denmark", false}, {"Denmark", true},
    {"England", false}, {"England", true}, {"Finland", false}, {"Finland", true},
    {"France", false}, {"France", true}, {"Germany", false}, {"Germany", true}, {"Greece", false}, {"Greece", true},
    {"Holland", false}, {"Holland", true}, {"Italy", false}, {"Italy", true}, {"Japan", false}, {"Japan", true},
    {"Northern Ireland", false}, {"Northern Ireland", true}, {"Norway", false}, {"Norway", true},
    {"Poland", false}, {"Poland", true}, {"Portugal", false}, {"Portugal", true},
    {"Republic Of Ireland", false}, {"Republic Of Ireland", true}, {"Russia", false}, {"Russia", true},
    {"Scotland", false}, {"Scotland", true}, {"South Korea", false}, {"South Korea", true},
    {"Spain", false}, {"Spain", true}, {"Sweden", false}, {"Sweden", true}, {"Turkey", false}, {"Turkey", true},
    {"United States", false}, {"United States", true}, {"Wales", false}, {"Wales", true},
};

INSTANTIATE_TEST_SUITE_P(EVERY_PLAYABLE_NATION, LEAGUE_CHAINS, ::testing::ValuesIn(chain_cases),
                         [](const ::testing::TestParamInfo<CHAIN_CASE>& info) {
                             std::string name = std::string(info.param.nation) + (info.param.extra ? "_extra" : "");
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
