// A competition's own days on the game clock: every fixture of the competition due in a part of a day is given
// its result (a scripted random score, or a match played by the caller) and taken, then the day's calls run as
// the day road makes them.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <vector>

#include "bench/bench_world.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/database/game_state.h"
#include "tests/support/test_cup.h"

namespace bench {

// The default world made once for a competition bench, with no competition objects and its temporary files in
// a folder of its own under the system's temporary folder.
inline void make_comp_world_once(const char* folder_name)
{
    static bool made = false;
    if (made) return;
    made = true;
    build_default_world(false);
    reset_comp_objects(database_tables().comps.count);
    game_state().club_runtime.assign(static_cast<std::size_t>(database_tables().clubs.count), CLUB_RUNTIME{});
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() / folder_name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ::setenv("ZEV_TEMP", folder.c_str(), 1);
}

// The matches played from `from` to `to`, both days included, by the competitions in turn within each part of a
// day: `play` (stored fixture) writes the result of each due fixture into it, or answers false to leave it
// unplayed; the competition then takes the result.
template <typename PLAY>
int play_comp_days(std::span<COMP* const> comps, const DATE& from, const DATE& to, PLAY play)
{
    int matches = 0;
    for (DATE day = from; day <= to; day = day.add_days(1)) {
        game_state().today = day;
        for (int part = 0; part < 3; ++part) {
            game_state().time_of_day = static_cast<std::uint8_t>(part);
            for (COMP* comp : comps) {
                BLOB_LIST list;
                fixture_manager->get_slot_fixtures(day.year, day.day, part, comp->id(), -1, -2, &list);
                std::vector<FIXTURE> due;
                for (BLOB_NODE* node = list.head; node; node = node->next)
                    due.push_back(*static_cast<const FIXTURE*>(node->item()));
                for (const FIXTURE& copy : due) {
                    FIXTURE* stored = fixture_manager->find_fixture(&copy);
                    if (!stored || stored->home_goals != 255 || !play(*stored)) continue;
                    comp->process_fixture(*stored, nullptr);
                    ++matches;
                }
                comp->daily_update(day, 0);
            }
        }
        for (COMP* comp : comps) comp->daily_update(day, 1);
    }
    return matches;
}

// The matches played from `from` to `to` with scripted scores: each due fixture is given a random score.
inline int play_scripted_days(std::span<COMP* const> comps, const DATE& from, const DATE& to)
{
    return play_comp_days(comps, from, to, [](FIXTURE& stored) {
        const test_support::MATCH_SCORE s = test_support::random_score(stored);
        stored.home_goals = static_cast<std::uint8_t>(s.home);
        stored.away_goals = static_cast<std::uint8_t>(s.away);
        stored.home_goals_half = stored.away_goals_half = 0;
        stored.home_goals_extra = static_cast<std::uint8_t>(s.home_extra);
        stored.away_goals_extra = static_cast<std::uint8_t>(s.away_extra);
        stored.home_shootout = static_cast<std::uint8_t>(s.home_pens);
        stored.away_shootout = static_cast<std::uint8_t>(s.away_pens);
        return true;
    });
}

inline int play_scripted_days(COMP& comp, const DATE& from, const DATE& to)
{
    COMP* const one[1] = {&comp};
    return play_scripted_days(one, from, to);
}

}  // namespace bench
