// Scripted days for the league tests: every fixture of the day is played with a result from a table (a
// function of the two clubs and the stage), handed to its competition as the match day does, and the day
// ends with the competitions' daily updates, the evening order and the season changes of complete chains.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "base/blob_list.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/services/fixtures.h"

namespace league_test {

// The result of a fixture: home and away goals.
struct SCRIPTED_SCORE {
    int home;
    int away;
};
using RESULT_TABLE = std::function<SCRIPTED_SCORE(const FIXTURE& fixture, bool knock_out)>;

// The default table: league matches by the two ids (wins, draws and defeats spread over the clubs, the
// lower id a little stronger); a knock-out leg is won by the lower id, so every tie is decided.
inline SCRIPTED_SCORE table_result(const FIXTURE& f, bool knock_out)
{
    const std::int32_t h = f.home_id, a = f.away_id;
    if (knock_out) return h < a ? SCRIPTED_SCORE{2, 0} : SCRIPTED_SCORE{0, 1};
    const int edge = (a - h) / 8;
    const int home = ((h * 7 + a * 3 + f.round_key) % 3) + (edge > 0 ? edge : 0);
    const int away = ((a * 5 + h * 11 + f.round_key) % 3) + (edge < 0 ? -edge : 0);
    return {home, away};
}

// A second leg whose first leg was not scripted (a new game plays the days before its start with the match
// engine) can leave the tie level on aggregate: as the match would, it goes to extra time, or straight to a
// shoot-out, where its rules ask for them, and the lower id wins it.
inline void play_on_if_level(FIXTURE& f)
{
    if (f.home_first_leg == unplayed_goals || f.away_first_leg == unplayed_goals) return;
    const int home_first = static_cast<std::int8_t>(f.home_first_leg), away_first = static_cast<std::int8_t>(f.away_first_leg);
    const int home = f.home_goals, away = f.away_goals;
    const auto rules = static_cast<std::uint16_t>(f.result_rules);
    if (home + home_first != away + away_first) return;
    // The away goals decide first, unless the rules set them aside.
    if (!(rules & (fixture_no_away_goals | fixture_away_goals_in_extra_time)) && away != home_first) return;
    const bool home_wins = f.home_id < f.away_id;
    if (rules & fixture_extra_time) {
        f.home_goals_extra = static_cast<std::uint8_t>(home + (home_wins ? 1 : 0));
        f.away_goals_extra = static_cast<std::uint8_t>(away + (home_wins ? 0 : 1));
    } else if (rules & (fixture_quick_shootout | fixture_played_shootout)) {
        f.home_shootout = static_cast<std::uint8_t>(home_wins ? 5 : 4);
        f.away_shootout = static_cast<std::uint8_t>(home_wins ? 4 : 5);
    }
}

// Plays one part of a day: every unplayed fixture of the competitions in `comps` gets its table result.
inline int play_scripted_part(const DATE& today, int part, const std::vector<std::int32_t>& comps,
                              const RESULT_TABLE& results)
{
    int played = 0;
    if (!fixture_manager) return 0;
    for (int group = 0; group < key_nation_total; ++group) {
        BLOB_LIST* list = FIXTURE_MANAGER::get_day_fixture_list(today, part, group);
        if (!list) continue;
        std::vector<FIXTURE> day;
        for (BLOB_NODE* node = list->head; node; node = node->next) {
            FIXTURE f;
            std::memcpy(&f, node->item(), sizeof f);
            bool ours = false;
            for (std::int32_t c : comps) ours = ours || f.comp_id == c;
            if (ours && f.home_goals == unplayed_goals) day.push_back(f);
        }
        for (FIXTURE f : day) {
            FIXTURE* stored = fixture_manager->find_fixture(&f);
            COMP* comp = get_comp_object(f.comp_id);
            if (!stored || !comp) continue;
            const COMP* stage = f.stage_index >= 0 ? comp->get_stage(f.stage_index) : comp;
            const bool knock_out = stage && stage->kind == comp_kind_cup;
            const SCRIPTED_SCORE s = results(f, knock_out);
            stored->home_goals = static_cast<std::uint8_t>(s.home);
            stored->away_goals = static_cast<std::uint8_t>(s.away);
            stored->home_goals_half = 0;
            stored->away_goals_half = 0;
            if (knock_out) play_on_if_level(*stored);
            FIXTURE given = *stored;
            comp->process_fixture(given, nullptr);
            ++played;
        }
    }
    return played;
}

// One day in the main loop's order: the year's calendar, the three parts with their matches and daily
// updates, then the evening's daily updates and the calendar's housekeeping (the season ends follow, with
// run_season_ends).
inline int run_scripted_day(const DATE& today, const std::vector<std::int32_t>& comps, const RESULT_TABLE& results)
{
    game_state().today = today;
    if (fixture_manager && fixture_manager->get_year() != today.year) fixture_manager->set_year(today.year);
    int played = 0;
    for (int part = 0; part < 3; ++part) {
        game_state().time_of_day = static_cast<std::uint8_t>(part);
        played += play_scripted_part(today, part, comps, results);
        run_comp_daily_updates(today, 0);
    }
    run_comp_daily_updates(today, 1);
    if (fixture_manager) fixture_manager->daily_update();
    return played;
}

// The evening's season ends: each chain top whose chain is complete changes the season of its chain. The
// number of chains changed.
inline int run_season_ends(const std::vector<std::int32_t>& chain_tops)
{
    int changed = 0;
    for (std::int32_t top : chain_tops) {
        COMP* comp = get_comp_object(top);
        if (!comp || !comp->chain_completed() || comp->defer_new_season() != 0) continue;
        comp->start_new_season();
        ++changed;
    }
    return changed;
}

}  // namespace league_test
