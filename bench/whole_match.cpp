// Whole matches played tick by tick between clubs of one division of the default world as the new-game
// set-up makes it, each side picked by its computer manager, at the home club's ground with a referee of its
// nation: one match from the set-up to the final whistle (aim: 2 ms); the figures of many such matches
// (goals, results, shots, cards, players hurt, substitutions, fouls, corners, offsides, referee marks) as
// counters; played against quick on the same pairings, each played both ways round in both modes; and the
// ability values the set-up gives the players of one division. The figures are of league matches in the season:
// the game is run on some weeks into it before they are played.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/random.h"
#include "bench/bench_game.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/match/match_settings.h"
#include "code/matchday/matchday_services.h"
#include "code/people/injury.h"
#include "code/services/fixtures.h"
#include "code/services/service_slot.h"
#include "code/shell/game_utilities.h"

namespace {

using bench::PAIRING;

// The match day's provider, keeping the last referee's mark the engine handed it.
class MARK_KEEPER : public MATCH_DAY_PROVIDER {
public:
    bool record_referee_mark(std::int32_t official, int dismissals, int cautions, int mark) const override
    {
        last_mark = mark;
        return MATCH_DAY_PROVIDER::record_referee_mark(official, dismissals, cautions, mark);
    }
    mutable int last_mark = 0;
};

MARK_KEEPER& mark_keeper()
{
    static MARK_KEEPER keeper;
    return keeper;
}

// A new game of every playable nation, and every pair of clubs of one division with 16 players or more.
const std::vector<PAIRING>& pairings()
{
    static const std::vector<PAIRING> pairs = [] {
        // The events file is read from the game's data folder, as the game reads it beside itself.
        ::setenv("ZEV_DATA", TACTIVO_GAME_DATA, 1);
        auto made = bench::new_game_pairings("tactivo_bench_whole_match", 4321, 2468);
        install_service<MATCH_DAY_SERVICES>(&mark_keeper());
        return made;
    }();
    return pairs;
}

// The figures' pairs: the same new game run on into the season first, so that the squads come to their
// matches with the morale their season has given them (the new game starts every player at 10; by the autumn a
// league player's morale averages about 12.5, from 1 to 20), then paired again. Made once; the speed benches
// above keep the new game's pairs and run first.
constexpr std::int32_t days_into_season = 90;

const std::vector<PAIRING>& season_pairings()
{
    static const std::vector<PAIRING> pairs = [] {
        if (pairings().empty()) return std::vector<PAIRING>{};
        day_road_state().next_stop_date = game_state().today;
        run_game_days(days_into_season);
        seed_random_numbers(2468);
        return bench::division_pairings();
    }();
    return pairs;
}

// The mean morale of the players of the pairs' squads.
double mean_squad_morale(const std::vector<PAIRING>& pairs)
{
    DATABASE_TABLES& db = database_tables();
    double sum = 0;
    long count = 0;
    for (const PAIRING& pair : pairs) {
        for (int place = 0; place < 50; ++place) {
            const STAFF* staff = db.staff.get(pair.home->squad[place]);
            const PLAYER* player = staff ? db.players.get(staff->player) : nullptr;
            if (!player) continue;
            sum += player->morale;
            ++count;
        }
    }
    return count ? sum / static_cast<double>(count) : 0.0;
}

// The knocks of a match day go in the evening (the injury records' daily pass); matches played one after another
// here each start on a day of their own, so that a player's knocks do not pile up from match to match.
void start_match_day() { get_injury().clear_knocks(); }

// The pairs are league matches, played in the season; the game made for them stands on its first day, when
// every club is still in its pre-season (the new game's fitness: down to 7,000 for a club whose season is far
// off). By the season's first match the injury records' daily rule has trained them up to full fitness, and
// between two matches their condition recovers: each player of both squads who is not injured comes to the
// match fully fit and rested, as a league match finds him.
void come_to_match_in_season(const PAIRING& pair)
{
    DATABASE_TABLES& db = database_tables();
    for (const CLUB* club : {pair.home, pair.away}) {
        for (int place = 0; place < 50; ++place) {
            const STAFF* staff = db.staff.get(club->squad[place]);
            PLAYER_CONDITION* record = staff ? get_injury().get_record(staff->id) : nullptr;
            if (!record || record->current_injury >= 0) continue;
            record->fitness = 10000;
            record->condition = 10000;
        }
    }
}

// Plays the set-up engine to its end one tick a step; false when it did not end within the bound.
bool play_out(ZEV_MATCH_ENGINE& engine)
{
    for (int step = 0; step < 20000; ++step) {
        const int result = engine.step(1);
        if (result == step_over || result == step_abandoned) return true;
    }
    return false;
}

// Sums of the figures of finished matches, and their shares and means as counters.
struct FIGURES {
    long matches = 0, goals = 0, home = 0, draw = 0, away = 0, nil_nil = 0, five_or_more = 0;
    long stronger_wins = 0, decided = 0;
    long shots = 0, on_target = 0, yellow = 0, red = 0, hurt = 0, knocks = 0, substitutions = 0;
    long fouls = 0, corners = 0, offsides = 0, marks = 0, marked = 0;
    long unfinished = 0, quick = 0;

    void add(const ZEV_MATCH_ENGINE& engine, int mark)
    {
        ++matches;
        const int h = engine.team_stats[0].goals;
        const int a = engine.team_stats[1].goals;
        goals += h + a;
        home += h > a;
        draw += h == a;
        away += h < a;
        nil_nil += h + a == 0;
        five_or_more += h + a >= 5;
        if (h != a && engine.team_value[0] != engine.team_value[1]) {
            ++decided;
            stronger_wins += (h > a) == (engine.team_value[0] > engine.team_value[1]);
        }
        for (const TEAM_STATS& side : engine.team_stats) {
            shots += side.shots;
            on_target += side.shots_on_target;
            yellow += side.bookings;
            red += side.dismissals;
            fouls += side.fouls;
            corners += side.corners;
            offsides += side.offsides;
        }
        knocks += engine.knock_count;
        for (const MATCH_PLAYER& p : engine.players) {
            substitutions += p.substitution_minute >= 0;
            hurt += p.injury_minute >= 0;  // carried off
        }
        if (mark > 0) marks += mark, ++marked;
    }

    void report(benchmark::State& state, const std::string& prefix) const
    {
        const double m = std::max<long>(matches, 1);
        auto put = [&](const char* name, double value) { state.counters[prefix + name] = value; };
        // Figures a match, and shares of the matches.
        const std::pair<const char*, long> per_match[] = {
            {"goals_a_match", goals},         {"home_share", home},
            {"draw_share", draw},             {"away_share", away},
            {"nil_nil_share", nil_nil},       {"five_or_more_share", five_or_more},
            {"shots_a_match", shots},         {"yellow_cards_a_match", yellow},
            {"red_cards_a_match", red},       {"hurt_unable_to_go_on_a_match", hurt},
            {"knocks_a_match", knocks},       {"substitutions_a_match", substitutions},
            {"fouls_a_match", fouls},         {"corners_a_match", corners},
            {"offsides_a_match", offsides}};
        for (const auto& [name, count] : per_match) put(name, static_cast<double>(count) / m);
        put("stronger_team_value_wins", decided ? static_cast<double>(stronger_wins) / decided : 0.0);
        put("on_target_share", shots ? static_cast<double>(on_target) / shots : 0.0);
        put("referee_mark", marked ? static_cast<double>(marks) / marked : 0.0);
        put("unfinished", static_cast<double>(unfinished));
        put("simulated_quick", static_cast<double>(quick));
    }
};

// Sets up the match of the pair in the mode (0 played, 1 quick), plays it out and adds its figures.
void play_and_count(const PAIRING& pair, int mode, FIGURES& figures)
{
    const FIXTURE calendar = bench::calendar_fixture(pair);
    MATCH_FIXTURE fixture = bench::pairing_fixture(pair);
    fixture.calendar = &calendar;
    start_match_day();
    come_to_match_in_season(pair);
    auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
    engine->setup(&fixture, mode, nullptr, 0);
    figures.quick += mode == 0 && engine->quick_mode != 0;
    mark_keeper().last_mark = 0;
    if (!play_out(*engine)) {
        ++figures.unfinished;
        return;
    }
    figures.add(*engine, mark_keeper().last_mark);
}

void whole_match_played(benchmark::State& state)
{
    bench::time_matches(state, pairings(), 0, [](ZEV_MATCH_ENGINE& engine) {
        start_match_day();
        return play_out(engine);
    });
    state.counters["aim_ms"] = 2.0;
}
BENCHMARK(whole_match_played)->Unit(benchmark::kMillisecond);

// The set-up of a played match alone, beside the match.
void whole_match_setup(benchmark::State& state)
{
    const auto& pairs = pairings();
    if (!bench::have_pairs(state, pairs)) return;
    std::size_t next = 0;
    for (auto _ : state) {
        MATCH_FIXTURE fixture = bench::pairing_fixture(pairs[next++ % pairs.size()]);
        auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
        benchmark::DoNotOptimize(engine->setup(&fixture, 0, nullptr, 0));
    }
}
BENCHMARK(whole_match_setup)->Unit(benchmark::kMicrosecond);

// The figures of played matches between random pairs of one division.
void whole_match_figures(benchmark::State& state)
{
    const auto& pairs = season_pairings();
    if (!bench::have_pairs(state, pairs)) return;
    const int matches = static_cast<int>(state.range(0));
    for (auto _ : state) {
        FIGURES figures;
        for (int n = 0; n < matches; ++n)
            play_and_count(pairs[static_cast<std::size_t>(random_number(static_cast<std::int32_t>(pairs.size())))], 0, figures);
        figures.report(state, "");
    }
    state.counters["squad_morale"] = mean_squad_morale(pairs);
}
BENCHMARK(whole_match_figures)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(whole_match_figures)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(whole_match_figures)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(whole_match_figures)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

// Played against quick: each of the random pairs is played both ways round (each club at home once) in both
// modes; the figures of each mode with "played_" and "quick_" in front.
void played_against_quick(benchmark::State& state)
{
    const auto& pairs = season_pairings();
    if (!bench::have_pairs(state, pairs)) return;
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        FIGURES played, quick;
        for (int n = 0; n < count; ++n) {
            const PAIRING& pair = pairs[static_cast<std::size_t>(random_number(static_cast<std::int32_t>(pairs.size())))];
            const PAIRING turned{pair.away, pair.home, pair.referee};
            for (const PAIRING* way : {&pair, &turned}) {
                play_and_count(*way, 0, played);
                play_and_count(*way, 1, quick);
            }
        }
        played.report(state, "played_");
        quick.report(state, "quick_");
    }
}
BENCHMARK(played_against_quick)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(played_against_quick)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

// The values the match reads of its outfield players, set up as the figures' matches are (in season), in
// one division: the match ability of the home and the away side, the 10th, 50th and 90th percentile of seven
// ability values on their 0..20 scale, of the positioning and work-rate draws of a tick together (the
// defender's figure of the challenge for the ball) and of the flair draw (its bound grows with morale), twenty
// draws a player. Each club of the division is the
// home side of its first pairings, up to the given number of matches.
constexpr const char* figure_divisions[] = {"English Premier Division", "Spanish First Division", "Italian Serie A",
                                            "English Third Division"};

void match_ability_values(benchmark::State& state)
{
    const auto& pairs = season_pairings();
    if (!bench::have_pairs(state, pairs)) return;
    const char* division = figure_divisions[state.range(0)];
    const int matches = static_cast<int>(state.range(1));
    state.SetLabel(division);
    const DATABASE_TABLES& db = database_tables();
    constexpr int value_count = 9;
    constexpr int ability_count = value_count - 2;
    constexpr const char* value_names[value_count] = {"decisions", "positioning", "anticipation", "creativity",
                                                      "work_rate", "marking", "flair",
                                                      "positioning_and_work_rate_draws", "flair_draw"};
    constexpr ABILITY read[ability_count] = {ability_decisions, ability_positioning, ability_anticipation,
                                             ability_creativity, ability_work_rate, ability_marking, ability_flair};
    for (auto _ : state) {
        std::vector<double> values[value_count];
        std::vector<double> match_ability[2];
        int played = 0;
        std::vector<const CLUB*> home_of;
        for (const PAIRING& pair : pairs) {
            if (played >= matches) break;
            const CLUB_COMP* comp = db.comps.get(pair.home->division);
            if (!comp || std::strcmp(comp->name, division) != 0) continue;
            // Each club at home against the next few clubs of its list, so that every club plays.
            if (std::count(home_of.begin(), home_of.end(), pair.home) >= std::max(1, matches / 20)) continue;
            home_of.push_back(pair.home);
            ++played;
            const FIXTURE calendar = bench::calendar_fixture(pair);
            MATCH_FIXTURE fixture = bench::pairing_fixture(pair);
            fixture.calendar = &calendar;
            come_to_match_in_season(pair);
            auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
            engine->setup(&fixture, 0, nullptr, 0);
            for (MATCH_PLAYER& p : engine->players) {
                if (!p.on_pitch() || !p.player || (p.position_code & 0x1)) continue;
                match_ability[p.side & 1].push_back(p.match_ability);
                for (int k = 0; k < ability_count; ++k) values[k].push_back(p.ability[read[k]]);
                for (int draw = 0; draw < 20; ++draw) {
                    p.draw_tick_values();
                    values[ability_count].push_back(p.tick_positioning + p.tick_work_rate);
                    values[ability_count + 1].push_back(p.tick_flair);
                }
            }
        }
        auto share = [](std::vector<double>& list, double at) {
            if (list.empty()) return 0.0;
            const auto n = static_cast<std::size_t>(at * static_cast<double>(list.size() - 1));
            std::nth_element(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n), list.end());
            return list[n];
        };
        state.counters["matches"] = played;
        state.counters["match_ability_home_p50"] = share(match_ability[0], 0.5);
        state.counters["match_ability_away_p50"] = share(match_ability[1], 0.5);
        for (int k = 0; k < value_count; ++k)
            for (const auto& [suffix, at] : {std::pair{"_p10", 0.1}, std::pair{"_p50", 0.5}, std::pair{"_p90", 0.9}})
                state.counters[std::string(value_names[k]) + suffix] = share(values[k], at);
    }
}
BENCHMARK(match_ability_values)
    ->ArgsProduct({{0, 1, 2, 3}, {380}})
    ->Iterations(1);

}  // namespace
