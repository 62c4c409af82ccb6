// A season of the European cups (the European Cup with its qualifying rounds, the UEFA Cup and the Intertoto
// Cup) played many times with real matches, one seed each: a new game of every nation is made and saved once;
// each play loads that save, seeds the generator with its own number and walks the cups' own days (the day loop
// of the scripted cup benches) to the end of May 2002, every due fixture played by the quick match as the match
// day plays a match nobody watches (short sides filled, the engine stepped to its end, its result written back)
// and taken by its cup. Nothing else of the game runs: no league match, no day of the players.
//
// Printed: for each play, the nations of each cup's semi-finalists; over all plays, how many semi-finalists came
// from the four nations of highest coefficient at the new game, and each cup's goals a match and home / draw /
// away shares after 90 minutes (the qualifying rounds apart from the European Cup's own phases), and those of
// all the cups' matches by the gap between the two clubs' reputations.
//
// A second benchmark, `continental_cups_played`, walks the same way the other continents' club cups and the world
// club championship to the end of each one's first edition that the new game plays (the world championship's
// is 2003, so the walk runs to August 2003 with the season changes of the competitions' calendars); printed:
// each cup's first winners by nation (the world championship's by continent), its clubs by nation in the first
// play, and its goals a match and home / draw / away shares.
//
// The plays are TACTIVO_CUP_PLAYS seeds from TACTIVO_CUP_FIRST_SEED (default 2 from 1; 200 for the realism
// figures, which take some minutes of CPU: the seeds can be split over processes and the lines summed).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "bench/bench_game.h"
#include "bench/scripted_comp_days.h"
#include "code/comp/comp_objects.h"
#include "code/comp/key_nation.h"
#include "code/comp/uefa_seeding.h"
#include "code/database/records/club_record.h"
#include "code/match/match_engine.h"
#include "code/matchday/matchday_common.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/shell/saved_game.h"

namespace {

std::string scratch_name() { return "tactivo_bench_european_cups_played"; }

int env_number(const char* name, int fallback)
{
    const char* given = std::getenv(name);
    return given ? std::max(1, std::atoi(given)) : fallback;
}

std::string nation_name(std::int32_t nation)
{
    const NATION* n = database_tables().nations.get(nation);
    return n ? std::string(n->short_name, strnlen(n->short_name, sizeof n->short_name)) : "(none)";
}

// The four nations of highest coefficient.
std::set<std::int32_t> leading_nations()
{
    const NATION_COEFFICIENT* table = nullptr;
    const int count = uefa_seeding ? uefa_seeding->get_coefficient_table(&table) : 0;
    std::vector<NATION_COEFFICIENT> rows(table, table + std::max(count, 0));
    std::stable_sort(rows.begin(), rows.end(), [](const NATION_COEFFICIENT& a, const NATION_COEFFICIENT& b) {
        return a.coefficient > b.coefficient;
    });
    std::set<std::int32_t> top;
    for (std::size_t k = 0; k < rows.size() && top.size() < 4; ++k) top.insert(rows[k].nation);
    return top;
}

// Plays the calendar fixture with the quick match, as the match day plays a match nobody watches, and writes
// its result into it; false when it could not be played.
bool play_quick_match(FIXTURE& stored)
{
    FIXTURE copy = stored;
    MATCH_FIXTURE played = to_match_fixture(copy);
    if (!played.home || !played.away) return false;
    const VIRTUAL_STAFF_CALLS& fillers = service<VIRTUAL_STAFF_CALLS>();
    fillers.add_fixture_staff(copy, -2);
    auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
    engine->setup(&played, 1, nullptr, 0);
    int result = 0;
    for (int guard = 0; result != step_over && result != step_abandoned && guard < 1000; ++guard)
        result = engine->step(255);
    const bool over = result == step_over;
    if (over) apply_match_result(played, copy);
    engine.reset();
    fillers.remove_fixture_staff(copy);
    if (!over) return false;
    stored = copy;
    return true;
}

// A cup's played fixtures in the order they were played.
struct CUP_TALLY {
    const char* name;
    std::int32_t comp;
    std::vector<FIXTURE> played;
};

// Goals (after 90 minutes) and results of a set of matches.
struct RESULTS {
    long matches = 0, goals = 0, home = 0, draw = 0, away = 0;
    void add(const FIXTURE& f)
    {
        ++matches;
        goals += f.home_goals + f.away_goals;
        home += f.home_goals > f.away_goals;
        draw += f.home_goals == f.away_goals;
        away += f.home_goals < f.away_goals;
    }
    void print(const char* what) const
    {
        const double m = static_cast<double>(std::max<long>(matches, 1));
        std::printf("  %-40s %6ld matches, %.2f goals a match, home %.1f %%, draw %.1f %%, away %.1f %%\n", what,
                    matches, static_cast<double>(goals) / m, 100.0 * home / m, 100.0 * draw / m, 100.0 * away / m);
    }
};

// The clubs of the ties before the final: the four clubs met last before the cup's last match, or none when
// the cup has no such round.
std::vector<std::int32_t> semi_finalists(const std::vector<FIXTURE>& played)
{
    std::vector<std::int32_t> clubs;
    if (played.size() < 5) return clubs;
    for (std::size_t k = played.size() - 1; k-- > 0 && clubs.size() < 4;)
        for (const std::int32_t club : {played[k].home_id, played[k].away_id})
            if (std::find(clubs.begin(), clubs.end(), club) == clubs.end() && clubs.size() < 4) clubs.push_back(club);
    const FIXTURE& final = played.back();
    const auto in = [&](std::int32_t club) { return std::find(clubs.begin(), clubs.end(), club) != clubs.end(); };
    if (!in(final.home_id) || !in(final.away_id)) clubs.clear();  // no semi-final round before the final
    return clubs;
}

// A new game of every nation, saved once: the save's path, or empty (the run told why) when it failed.
std::string new_game_saved(benchmark::State& run)
{
    ::setenv("ZEV_DATA", TACTIVO_GAME_DATA, 1);
    if (!bench::new_game(scratch_name(), 4321, [](const NATION&) { return true; })) {
        run.SkipWithError("no default world");
        return {};
    }
    std::printf("the new game's day: %02d.%02d.%d\n", game_state().today.get_day_of_month(),
                game_state().today.get_month() + 1, game_state().today.year);
    const std::string path = (bench::scratch_folder(scratch_name()) / "new_game.sav").string();
    if (!save_game_data(path.c_str(), 22)) {
        std::fprintf(stderr, "the save failed: %s\n", save_failure_reason().c_str());
        run.SkipWithError("the save failed");
        return {};
    }
    return path;
}

// The saved new game loaded again, the generator seeded with `seed`; false (the run told why) when the load failed.
bool load_seeded(benchmark::State& run, const std::string& path, int seed)
{
    clean_up_game(0);
    if (!load_game_data(path.c_str())) {
        std::fprintf(stderr, "the load failed: %s\n", load_failure_reason().c_str());
        run.SkipWithError("the load failed");
        return false;
    }
    seed_random_numbers(seed);
    return true;
}

void european_cups_played(benchmark::State& run)
{
    const int plays = env_number("TACTIVO_CUP_PLAYS", 2);
    const int first_seed = env_number("TACTIVO_CUP_FIRST_SEED", 1);
    const std::string path = new_game_saved(run);
    if (path.empty()) return;
    const std::set<std::int32_t> top = leading_nations();
    std::printf("the four nations of highest coefficient:");
    for (const std::int32_t nation : top) std::printf(" %s", nation_name(nation).c_str());
    std::printf("\n");
    const DATE last_day = DATE::DATE_from_dmy(31, 4, 2002);
    const DATE groups_start = DATE::DATE_from_dmy(1, 8, 2001);
    const auto qualifying = [&](const FIXTURE& f) {
        return f.year < groups_start.year || (f.year == groups_start.year && f.day < groups_start.day);
    };
    RESULTS european_qualifying, european_phases, uefa, intertoto;
    // Every cup match again by the gap between the two clubs' reputations, either way round: up to 250, up to
    // 1,000, more. Within a band each pair of a two-legged tie plays at both grounds, so its home and away
    // shares part only by the home side's edge.
    RESULTS by_reputation[3];
    long semi_finalists_counted[2] = {}, from_top[2] = {}, unplayed = 0;
    std::map<std::string, int> semi_nations[2];
    for (auto _ : run) {
        for (int seed = first_seed; seed < first_seed + plays; ++seed) {
            run.PauseTiming();
            if (!load_seeded(run, path, seed)) return;
            run.ResumeTiming();
            CUP_TALLY cups[3] = {{"European Cup", EUROPEAN_CHAMPIONS_CUP, {}},
                                 {"UEFA Cup", UEFA_CUP, {}},
                                 {"Intertoto Cup", INTER_TOTO_CUP, {}}};
            std::vector<COMP*> comps;
            for (const CUP_TALLY& cup : cups)
                if (COMP* comp = get_comp_object(cup.comp)) comps.push_back(comp);
            if (comps.size() != 3) {
                run.SkipWithError("the new game has not built the three cups");
                return;
            }
            bench::play_comp_days(comps, game_state().today, last_day, [&](FIXTURE& stored) {
                if (!play_quick_match(stored)) {
                    ++unplayed;
                    return false;
                }
                for (CUP_TALLY& cup : cups)
                    if (cup.comp == stored.comp_id) cup.played.push_back(stored);
                const CLUB* home = database_tables().clubs.get(stored.home_id);
                const CLUB* away = database_tables().clubs.get(stored.away_id);
                if (home && away) {
                    const int gap = std::abs(home->reputation - away->reputation);
                    by_reputation[gap <= 250 ? 0 : gap <= 1000 ? 1 : 2].add(stored);
                }
                return true;
            });
            run.PauseTiming();
            std::printf("seed %d:", seed);
            for (int c = 0; c < 2; ++c) {
                const std::vector<std::int32_t> clubs = semi_finalists(cups[c].played);
                int leading = 0;
                std::printf("  %s semi-finalists", cups[c].name);
                for (const std::int32_t id : clubs) {
                    const CLUB* club = database_tables().clubs.get(id);
                    const std::int32_t nation = club ? club->nation : -1;
                    leading += top.count(nation) > 0;
                    ++semi_nations[c][nation_name(nation)];
                    std::printf(" %s", nation_name(nation).c_str());
                }
                std::printf(" (%d of %zu leading)", leading, clubs.size());
                semi_finalists_counted[c] += static_cast<long>(clubs.size());
                from_top[c] += leading;
            }
            std::printf("  matches %zu / %zu / %zu\n", cups[0].played.size(), cups[1].played.size(),
                        cups[2].played.size());
            for (const FIXTURE& f : cups[0].played) (qualifying(f) ? european_qualifying : european_phases).add(f);
            for (const FIXTURE& f : cups[1].played) uefa.add(f);
            for (const FIXTURE& f : cups[2].played) intertoto.add(f);
            std::fflush(stdout);
            run.ResumeTiming();
        }
    }
    std::printf("over %d plays:\n", plays);
    for (int c = 0; c < 2; ++c) {
        std::printf("  %s semi-finalists from the four leading nations: %ld of %ld\n",
                    c == 0 ? "European Cup" : "UEFA Cup", from_top[c], semi_finalists_counted[c]);
        std::vector<std::pair<int, std::string>> order;
        for (const auto& [name, count] : semi_nations[c]) order.push_back({count, name});
        std::sort(order.rbegin(), order.rend());
        std::printf("  %s semi-finalists by nation:", c == 0 ? "European Cup" : "UEFA Cup");
        for (const auto& [count, name] : order) std::printf(" %s %d,", name.c_str(), count);
        std::printf("\n");
    }
    european_qualifying.print("European Cup, qualifying rounds");
    european_phases.print("European Cup, groups and knock-out");
    uefa.print("UEFA Cup");
    intertoto.print("Intertoto Cup");
    by_reputation[0].print("all cups, reputations within 250");
    by_reputation[1].print("all cups, 251 to 1,000 apart");
    by_reputation[2].print("all cups, more than 1,000 apart");
    std::printf("  fixtures the quick match could not play: %ld\n", unplayed);
    run.counters["european_cup_semi_finalists_from_leading_nations"] = static_cast<double>(from_top[0]);
    run.counters["uefa_cup_semi_finalists_from_leading_nations"] = static_cast<double>(from_top[1]);
    std::filesystem::remove_all(bench::scratch_folder(scratch_name()));
}
BENCHMARK(european_cups_played)->Unit(benchmark::kSecond)->Iterations(1);

// The other continents' club cups and the world club championship, each played to the end of its first edition
// that the new game plays, with the European cups (whose winners enter the world championship) the same way.
// A cup stops being walked once its first edition has its winner, so the world championship's entry reads
// every continent's first played winners.
enum class WINNERS_BY { nation, continent };
struct CONTINENTAL_CUP {
    const char* name;
    const std::int32_t& comp;
    bool tallied;
    WINNERS_BY by;
};
const CONTINENTAL_CUP continental_cups[] = {
    {"European Cup", EUROPEAN_CHAMPIONS_CUP, false, WINNERS_BY::nation},
    {"UEFA Cup", UEFA_CUP, false, WINNERS_BY::nation},
    {"Intertoto Cup", INTER_TOTO_CUP, false, WINNERS_BY::nation},
    {"Copa Libertadores", SOUTH_AMERICAN_COPA_LIBERTADORES, true, WINNERS_BY::nation},
    {"Copa Mercosur", SOUTH_AMERICAN_COPA_MERCOSUR, true, WINNERS_BY::nation},
    {"Merconorte Cup", CONCACAF_MERCONORTE_CUP, true, WINNERS_BY::nation},
    {"CONCACAF Champions Cup", CONCACAF_CHAMPIONS_CUP, true, WINNERS_BY::nation},
    {"Oceania Club Championship", OCEANIA_CLUB_CHAMPIONSHIP, true, WINNERS_BY::nation},
    {"Asian Club Championship", ASIAN_CHAMPIONS_CUP, true, WINNERS_BY::nation},
    {"Asian Cup Winners' Cup", ASIAN_CUP_WINNERS_CUP, true, WINNERS_BY::nation},
    {"World club championship", FIFA_CLUB_WORLD_CHAMPIONSHIP, true, WINNERS_BY::continent},
};

std::string continent_name(std::int32_t nation)
{
    const NATION* n = database_tables().nations.get(nation);
    const CONTINENT* c = n ? database_tables().continents.get(n->continent) : nullptr;
    return c ? std::string(c->name, strnlen(c->name, sizeof c->name)) : "(none)";
}

// A history row told apart from the others: competition, season, winner, runner-up.
using HISTORY_KEY = std::tuple<std::int32_t, int, std::int32_t, std::int32_t>;
HISTORY_KEY history_key(const CLUB_COMP_HISTORY& row)
{
    return {static_cast<std::int32_t>(row.comp), static_cast<int>(row.year), static_cast<std::int32_t>(row.winners),
            static_cast<std::int32_t>(row.runners_up)};
}

void continental_cups_played(benchmark::State& run)
{
    const int plays = env_number("TACTIVO_CUP_PLAYS", 2);
    const int first_seed = env_number("TACTIVO_CUP_FIRST_SEED", 1);
    const std::string path = new_game_saved(run);
    if (path.empty()) return;
    const DATE last_day = DATE::DATE_from_dmy(31, 8, 2003);
    constexpr std::size_t cup_total = std::size(continental_cups);
    RESULTS goals[cup_total];
    std::map<std::string, int> winners[cup_total];
    long unplayed = 0, libertadores_from_brazil_or_argentina = 0;
    for (auto _ : run) {
        for (int seed = first_seed; seed < first_seed + plays; ++seed) {
            run.PauseTiming();
            if (!load_seeded(run, path, seed)) return;
            run.ResumeTiming();
            std::set<HISTORY_KEY> known;
            for (const CLUB_COMP_HISTORY& row : database_tables().comp_history) known.insert(history_key(row));
            COMP* objects[cup_total] = {};
            bool done[cup_total] = {}, europe_finished[3] = {};
            std::string first_winner[cup_total];
            std::map<std::int32_t, std::size_t> cup_of;
            std::set<std::int32_t> entrants[cup_total];
            for (std::size_t c = 0; c < cup_total; ++c) {
                objects[c] = get_comp_object(continental_cups[c].comp);
                done[c] = objects[c] == nullptr;
                cup_of[continental_cups[c].comp] = c;
            }
            for (DATE day = game_state().today; day <= last_day; day = day.add_days(1)) {
                std::vector<COMP*> walked;
                for (std::size_t c = 0; c < cup_total; ++c)
                    if (!done[c]) walked.push_back(objects[c]);
                if (walked.empty()) break;
                bench::play_comp_days(walked, day, day, [&](FIXTURE& stored) {
                    if (!play_quick_match(stored)) {
                        ++unplayed;
                        return false;
                    }
                    const auto cup = cup_of.find(stored.comp_id);
                    if (cup != cup_of.end()) {
                        goals[cup->second].add(stored);
                        entrants[cup->second].insert(stored.home_id);
                        entrants[cup->second].insert(stored.away_id);
                    }
                    return true;
                });
                process_season_ends(day);
                for (const CLUB_COMP_HISTORY& row : database_tables().comp_history) {
                    if (known.count(history_key(row))) continue;
                    known.insert(history_key(row));
                    const auto cup = cup_of.find(row.comp);
                    if (cup == cup_of.end() || done[cup->second]) continue;
                    const std::size_t c = cup->second;
                    if (!continental_cups[c].tallied) {
                        // The European cups (the list's first three) hand clubs on to each other: they are walked until
                        // the European Cup and the UEFA Cup both have their winners.
                        europe_finished[c] = true;
                        if (europe_finished[0] && europe_finished[1]) done[0] = done[1] = done[2] = true;
                        continue;
                    }
                    done[c] = true;
                    const CLUB* club = database_tables().clubs.get(row.winners);
                    const std::int32_t nation = club ? club->nation : -1;
                    first_winner[c] = nation_name(nation);
                    ++winners[c][continental_cups[c].by == WINNERS_BY::nation ? nation_name(nation)
                                                                              : continent_name(nation)];
                    if (continental_cups[c].comp == SOUTH_AMERICAN_COPA_LIBERTADORES &&
                        (nation == BRAZIL || nation == ARGENTINA))
                        ++libertadores_from_brazil_or_argentina;
                }
            }
            run.PauseTiming();
            std::printf("seed %d:", seed);
            for (std::size_t c = 0; c < cup_total; ++c)
                if (continental_cups[c].tallied)
                    std::printf(" %s %s;", continental_cups[c].name,
                                first_winner[c].empty() ? "(unfinished)" : first_winner[c].c_str());
            std::printf("\n");
            // The first play's clubs of each cup by nation, with their mean reputation: where the winners come from.
            for (std::size_t c = 0; seed == first_seed && c < cup_total; ++c) {
                if (!continental_cups[c].tallied) continue;
                std::map<std::string, std::pair<int, long>> by_nation;
                for (const std::int32_t id : entrants[c])
                    if (const CLUB* club = database_tables().clubs.get(id)) {
                        auto& [count, reputation] = by_nation[nation_name(club->nation)];
                        ++count;
                        reputation += club->reputation;
                    }
                std::printf("  %s clubs by nation (mean reputation):", continental_cups[c].name);
                for (const auto& [name, figures] : by_nation)
                    std::printf(" %s %d (%ld),", name.c_str(), figures.first, figures.second / figures.first);
                std::printf("\n");
            }
            std::fflush(stdout);
            run.ResumeTiming();
        }
    }
    std::printf("over %d plays (winners of each cup's first played edition; goals after 90 minutes):\n", plays);
    for (std::size_t c = 0; c < cup_total; ++c) {
        if (!continental_cups[c].tallied) continue;
        std::vector<std::pair<int, std::string>> order;
        int finished = 0;
        for (const auto& [name, count] : winners[c]) {
            order.push_back({count, name});
            finished += count;
        }
        std::sort(order.rbegin(), order.rend());
        std::printf("  %s: %d editions finished; winners by %s:", continental_cups[c].name, finished,
                    continental_cups[c].by == WINNERS_BY::nation ? "nation" : "continent");
        for (const auto& [count, name] : order) std::printf(" %s %d,", name.c_str(), count);
        std::printf("\n");
        goals[c].print(continental_cups[c].name);
    }
    std::printf("  Copa Libertadores won by a club of Brazil or Argentina: %ld of %d\n",
                libertadores_from_brazil_or_argentina, plays);
    std::printf("  fixtures the quick match could not play: %ld\n", unplayed);
    std::filesystem::remove_all(bench::scratch_folder(scratch_name()));
}
BENCHMARK(continental_cups_played)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
