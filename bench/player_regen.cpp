// Retirements and new players on the game of every playable nation: the evening pass on an ordinary day and on
// a regen day, filling both sides of a fixture with generated players, and the renewal of the world over three seasons. The renewal run writes, for each nation and
// season, the players and staff at the season's start, the retirements and rebirths of the season, the median
// retirement age of outfield players and of keepers (also apart from those who quit), the rebirths' ages, and the mean age and current ability
// of the top division's first teams (each club's eleven best) at the season's start, to
// player_regen_renewal.txt in the scratch folder. A second line by nation tells where each top-division eleven went
// in the season (kept, left football, moved club, dropped from the eleven) and who came in, and how many of the
// season's rebirths without a club had found one by its end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

#include "bench/bench_game.h"
#include "code/comp/fix_man.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/people/player_regen.h"
#include "code/people/virtual_staff.h"
#include "code/shell/day_road.h"
#include "code/shell/main_loop.h"

namespace {

bool every_nation() { return bench::new_game("tactivo_bench_player_regen", 4321, [](const NATION&) { return true; }); }

// A game of every nation a few days on, past the burst of the retirements decided for the first day.
bool settled_game()
{
    if (!every_nation()) return false;
    day_road_state().next_stop_date = game_state().today;
    run_game_days(3);
    return true;
}

void evening_pass(benchmark::State& run)
{
    if (!settled_game()) {
        run.SkipWithError("the game could not be made");
        return;
    }
    PLAYER_REGEN& regen = get_player_regen();
    for (auto _ : run) {
        regen.process_retirements();
        regen.process_regens();
    }
    run.counters["retirement_entries"] = regen.retirements().count();
    clean_up_game(0);
}

void regen_day(benchmark::State& run)
{
    if (!settled_game()) {
        run.SkipWithError("the game could not be made");
        return;
    }
    PLAYER_REGEN& regen = get_player_regen();
    for (auto _ : run) {
        run.PauseTiming();
        const REGEN_LIST<RETIREMENT_ENTRY> kept = regen.retirements();
        run.ResumeTiming();
        regen.process_retirements();
        regen.process_regens();
        regen.find_new_retirements();
        run.PauseTiming();
        while (regen.retirements().count() > 0) regen.remove_retirement(regen.retirements()[0].person);
        for (const RETIREMENT_ENTRY& e : kept.items()) regen.add_retirement(e);
        run.ResumeTiming();
    }
    clean_up_game(0);
}

// Filling both sides of a fixture between the two clubs with the fewest players, and emptying them again.
void fixture_fill(benchmark::State& run)
{
    if (!every_nation()) {
        run.SkipWithError("the game could not be made");
        return;
    }
    DATABASE_TABLES& db = database_tables();
    std::vector<std::pair<int, std::int32_t>> clubs;
    for (const CLUB& c : db.clubs.counted())
        if (c.nation >= 0 && c.id != MLS_ALL_STARS_EAST && c.id != MLS_ALL_STARS_WEST && !is_national_team(&c))
            clubs.emplace_back(VIRTUAL_STAFF::squad_places_taken(c), c.id);
    std::sort(clubs.begin(), clubs.end());
    if (clubs.size() < 2) {
        run.SkipWithError("no clubs");
        return;
    }
    FIXTURE f{};
    f.comp_id = -1;
    f.home_id = clubs[0].second;
    f.away_id = clubs[1].second;
    VIRTUAL_STAFF& fillers = get_virtual_staff();
    for (auto _ : run) {
        fillers.add_fixture_staff(f, -2, true);
        fillers.remove_fixture_staff(f);
    }
    run.counters["home_players"] = clubs[0].first;
    run.counters["away_players"] = clubs[1].first;
    clean_up_game(0);
}

struct SNAPSHOT {
    std::int32_t player = -1;
    std::int16_t age = 0;
    int state = 0;
    bool keeper = false;
    std::int32_t club = -1;
    std::int16_t ability = 0;
};

// A count of persons with the sum of their ages and of their changes of current ability.
struct GROUP {
    int count = 0;
    double ages = 0, ability_change = 0;
    void add(int age, int change = 0)
    {
        ++count;
        ages += age;
        ability_change += change;
    }
    double age() const { return count ? ages / count : 0.0; }
    double change() const { return count ? ability_change / count : 0.0; }
};

struct NATION_SEASON {
    int players = 0, staff = 0, retirements = 0, regens = 0;
    std::vector<int> outfield_ages, keeper_ages, regen_ages;
    // The same split by the reason: those who quit (football did not pay them) and the others.
    std::vector<int> quit_ages, outfield_kept_ages, keeper_kept_ages;
    double top_age = 0, top_ability = 0;
    // The top division's first teams at the season's start: each club's eleven, by person.
    std::map<std::int32_t, std::vector<std::int32_t>> elevens;
    // Where the eleven went by the season's end (ages at the start), and who came in (ages at the end).
    GROUP kept, left_football, moved, dropped, from_squad, moved_in, reborn;
    // Rebirths without a club in the season, and how many of them had a club at its end.
    int unsigned_regens = 0, signed_later = 0;
};

int median(std::vector<int> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A club's first team: the eleven of its squad with the highest current ability.
std::vector<std::int32_t> eleven_of(const CLUB& c)
{
    const DATABASE_TABLES& db = database_tables();
    std::vector<const STAFF*> squad;
    for (const RECORD_LINK id : c.squad)
        if (const STAFF* s = db.staff.get(id); s && id < db.staff.count && db.players.get(s->player)) squad.push_back(s);
    std::sort(squad.begin(), squad.end(), [&db](const STAFF* a, const STAFF* b) {
        return db.players[a->player].current_ability > db.players[b->player].current_ability;
    });
    std::vector<std::int32_t> eleven;
    for (std::size_t i = 0; i < squad.size() && i < 11; ++i) eleven.push_back(squad[i]->id);
    return eleven;
}

// Each nation's top division: the division of its club with the highest reputation.
void season_start(std::map<std::int32_t, NATION_SEASON>& figures)
{
    DATABASE_TABLES& db = database_tables();
    for (const STAFF& s : db.staff.counted()) {
        if (s.nation < 0) continue;
        NATION_SEASON& f = figures[s.nation];
        if (db.players.get(s.player)) ++f.players;
        else if (db.non_players.get(s.non_player)) ++f.staff;
    }
    std::map<std::int32_t, const CLUB*> best;
    for (const CLUB& c : db.clubs.counted())
        if (c.nation >= 0 && c.division >= 0 && db.nations[c.nation].selection_flags != 0 &&
            (!best[c.nation] || c.reputation > best[c.nation]->reputation))
            best[c.nation] = &c;
    for (const auto& [nation, top] : best) {
        if (!top) continue;
        double ages = 0, abilities = 0;
        int n = 0;
        for (const CLUB& c : db.clubs.counted()) {
            if (c.division != top->division) continue;
            const std::vector<std::int32_t> eleven = eleven_of(c);
            for (const std::int32_t id : eleven) {
                ages += db.staff[id].age;
                abilities += db.players[db.staff[id].player].current_ability;
                ++n;
            }
            figures[nation].elevens[c.id] = eleven;
        }
        if (n > 0) {
            figures[nation].top_age = ages / n;
            figures[nation].top_ability = abilities / n;
        }
    }
}

void renewal(benchmark::State& run)
{
    for (auto _ : run) {
        if (!every_nation()) {
            run.SkipWithError("the game could not be made");
            return;
        }
        day_road_state().next_stop_date = game_state().today;
        DATABASE_TABLES& db = database_tables();
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tactivo_bench_player_regen_out";
        std::filesystem::create_directories(folder);
        std::FILE* out = std::fopen((folder / "player_regen_renewal.txt").string().c_str(), "w");
        std::vector<SNAPSHOT> before(static_cast<std::size_t>(db.staff.count));
        auto snapshot = [&db](std::vector<SNAPSHOT>& into) {
            for (std::int32_t id = 0; id < db.staff.count; ++id) {
                const STAFF& s = db.staff[id];
                const PLAYER* p = db.players.get(s.player);
                into[static_cast<std::size_t>(id)] = {s.player, s.age, get_retirement_state(id), p && p->goalkeeper_rating >= 15,
                                                      s.club, p ? p->current_ability : std::int16_t{0}};
            }
        };
        long total_retirements = 0, total_players = 0;
        for (int season = 0; season < 3; ++season) {
            std::map<std::int32_t, NATION_SEASON> figures;
            season_start(figures);
            snapshot(before);
            const std::vector<SNAPSHOT> start = before;
            // Who left football in the season (his record given up, or a retirement state taken), and the
            // rebirths without a club with the playing record they took.
            std::vector<char> left(static_cast<std::size_t>(db.staff.count), 0);
            std::vector<std::int32_t> unsigned_regen(static_cast<std::size_t>(db.staff.count), -1);
            std::map<std::int32_t, int> pending;
            for (int day = 0; day < 365; ++day) {
                // The reasons of the entries due: an entry is carried out on an evening after the day it was made.
                pending.clear();
                const auto& entries = get_player_regen().retirements();
                for (std::int32_t e = 0; e < entries.count(); ++e) pending[entries[e].person] = entries[e].kind;
                run_game_days(1);
                for (std::int32_t id = 0; id < db.staff.count; ++id) {
                    SNAPSHOT& b = before[static_cast<std::size_t>(id)];
                    const STAFF& s = db.staff[id];
                    const int state = get_retirement_state(id);
                    const std::int32_t nation = s.nation;
                    if (b.player >= 0 && s.player < 0 && nation >= 0) {
                        NATION_SEASON& f = figures[nation];
                        ++f.retirements;
                        (b.keeper ? f.keeper_ages : f.outfield_ages).push_back(b.age);
                        const auto reason = pending.find(id);
                        if (reason != pending.end() && reason->second == retire_quit) f.quit_ages.push_back(b.age);
                        else (b.keeper ? f.keeper_kept_ages : f.outfield_kept_ages).push_back(b.age);
                    }
                    if (b.state == retirement_waiting && state == retirement_none && s.player >= 0 && nation >= 0) {
                        NATION_SEASON& f = figures[nation];
                        ++f.regens;
                        f.regen_ages.push_back(s.age);
                        if (s.club < 0) unsigned_regen[static_cast<std::size_t>(id)] = s.player;
                    }
                    const SNAPSHOT& first = start[static_cast<std::size_t>(id)];
                    if (first.player >= 0 && (s.player != first.player || state != retirement_none)) left[static_cast<std::size_t>(id)] = 1;
                    const PLAYER* p = db.players.get(s.player);
                    b = {s.player, s.age, state, p && p->goalkeeper_rating >= 15};
                }
            }
            // Where each top-division eleven went, against the same club's eleven at the season's end.
            for (auto& [nation, f] : figures) {
                for (const auto& [club, eleven] : f.elevens) {
                    const std::vector<std::int32_t> now = eleven_of(db.clubs[club]);
                    for (const std::int32_t id : eleven) {
                        const SNAPSHOT& was = start[static_cast<std::size_t>(id)];
                        const STAFF& s = db.staff[id];
                        if (std::find(now.begin(), now.end(), id) != now.end()) f.kept.add(was.age);
                        else if (left[static_cast<std::size_t>(id)]) f.left_football.add(was.age);
                        else if (s.club != club) f.moved.add(was.age);
                        else f.dropped.add(was.age, db.players[s.player].current_ability - was.ability);
                    }
                    for (const std::int32_t id : now) {
                        if (std::find(eleven.begin(), eleven.end(), id) != eleven.end()) continue;
                        const SNAPSHOT& was = start[static_cast<std::size_t>(id)];
                        const STAFF& s = db.staff[id];
                        if (was.player != s.player) f.reborn.add(s.age);
                        else if (was.club == club) f.from_squad.add(s.age, db.players[s.player].current_ability - was.ability);
                        else f.moved_in.add(s.age);
                    }
                }
                for (std::int32_t id = 0; id < db.staff.count; ++id) {
                    const std::int32_t record = unsigned_regen[static_cast<std::size_t>(id)];
                    if (record < 0 || db.staff[id].nation != nation) continue;
                    ++f.unsigned_regens;
                    if (db.staff[id].player == record && db.staff[id].club >= 0) ++f.signed_later;
                }
            }
            if (out) std::fprintf(out, "season %d (starting %d)\n", season + 1, game_state().today.year - 1);
            for (const auto& [nation, f] : figures) {
                if (db.nations[nation].selection_flags == 0) continue;
                total_retirements += f.retirements;
                total_players += f.players;
                if (out)
                    std::fprintf(out, "%-20.20s players %6d staff %5d retired %4d (%.1f%%) regens %4d median age outfield %d keepers %d regens %d top %.1f years CA %.1f; quits %d (median age %d), without them outfield %d keepers %d\n",
                                 db.nations[nation].short_name, f.players, f.staff, f.retirements,
                                 f.players ? 100.0 * f.retirements / f.players : 0.0, f.regens, median(f.outfield_ages),
                                 median(f.keeper_ages), median(f.regen_ages), f.top_age, f.top_ability,
                                 static_cast<int>(f.quit_ages.size()), median(f.quit_ages), median(f.outfield_kept_ages),
                                 median(f.keeper_kept_ages));
                if (out)
                    std::fprintf(out, "%-20s top elevens: kept %d (age %.1f), left football %d (age %.1f), moved %d (age %.1f), dropped %d (age %.1f, CA %+.1f); in from the squad %d (age %.1f, CA %+.1f), moved in %d (age %.1f), reborn %d; reborn without a club %d, of them with a club at the end %d\n",
                                 "", f.kept.count, f.kept.age(), f.left_football.count, f.left_football.age(), f.moved.count,
                                 f.moved.age(), f.dropped.count, f.dropped.age(), f.dropped.change(), f.from_squad.count,
                                 f.from_squad.age(), f.from_squad.change(), f.moved_in.count, f.moved_in.age(), f.reborn.count,
                                 f.unsigned_regens, f.signed_later);
            }
        }
        if (out) std::fclose(out);
        run.counters["retired_percent_a_season"] = total_players ? 100.0 * total_retirements / total_players : 0.0;
        clean_up_game(0);
    }
}

}  // namespace

BENCHMARK(evening_pass)->Unit(benchmark::kMillisecond);
BENCHMARK(regen_day)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(fixture_fill)->Unit(benchmark::kMicrosecond);
BENCHMARK(renewal)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
