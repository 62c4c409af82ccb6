// The contract manager over a season of the default world: the evening step (the person pass with its
// renewals, expiries and departures, and the decisions due) timed by odd and even days, and one decision on
// open offers timed alone. The season also writes the contract figures of every top division to
// contract_figures.txt in the results folder: per club and season the renewals, the players who left at
// their contract's end, the contracts that rolled on, the players listed at their own request, and the
// transfer requests made and those a computer-run club refused; per division the share of squad players on
// rolling contracts and of unsettled ones at a season's end, the players moved between first team and
// reserves, the new contracts' lengths, the regulars' renewal wage rises and the mean wage's change; and what
// became of the contracts due to end in the first season.
//
// TACTIVO_CONTRACT_DAYS sets the days played (default 365); TACTIVO_CONTRACT_SEED the seed (default 4321);
// TACTIVO_EVENING_PASSES the passes of the evening-pass bench (default 100).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <vector>

#include "bench/bench_game.h"
#include "code/contract/contract_manager.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_store.h"
#include "code/services/contracts.h"
#include "code/services/service_slot.h"
#include "code/shell/day_road.h"
#include "code/shell/game_members.h"
#include "code/shell/game_utilities.h"
#include "code/shell/main_loop.h"

namespace {

using clock_type = std::chrono::steady_clock;

// The thread's own processor time, in milliseconds: on a shared machine the wall clock also counts the time
// other work held the core.
double thread_cpu_ms()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

int env_int(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

struct HELD {
    std::int32_t club = -1;
    DATE start, end;
    std::int32_t wage = 0;
    int status = 0;
    int type = 0;
    std::uint8_t listing = 0;
    std::uint8_t team = 0;  // the person's team flags: 1 first team, 2 reserves
};

struct CLUB_SEASON {
    int renewals = 0;
    int left_at_end = 0;
    int ran_out = 0;  // fixed-term contracts that reached their end at the club and rolled on
    int requests = 0;  // players listed at their own request (granted)
    int asked = 0;     // transfer requests made (granted, refused, or put to a human manager)
    int refused = 0;   // requests a computer-run club turned down
};

struct FIGURES {
    std::map<std::int32_t, std::int32_t> top_division;  // club -> division
    std::vector<HELD> held;
    std::map<std::pair<int, std::int32_t>, CLUB_SEASON> seasons;  // (season year, club)
    std::vector<double> lengths;
    std::vector<double> regular_rises;
    int ran_out_by_status[8] = {};  // the squad status of the contracts that rolled on
    std::map<std::int32_t, HELD> due;
    std::map<std::int32_t, DATE> moved_on;
    std::map<int, int> start_end_years;
    int start_squad_players = 0;  // players in the top-division clubs' squads at the start  // top-division players at the start by the year their contracts end  // the first day a due player was seen away from his club  // top-division players whose contracts end in the first season
    int due_renewed = 0, due_rolling = 0, due_moved_before = 0, due_moved_after = 0, due_other = 0;
    std::map<std::int32_t, std::vector<std::pair<double, double>>> division_starts;  // division -> (rolling share, mean wage)
    std::map<std::int32_t, std::vector<double>> unsettled_shares;  // top division -> share at each season's end
    std::map<std::pair<int, std::int32_t>, int> team_moves;  // (season, division) -> moves between first team and reserves
};

FIGURES figures;

// Every nation's top division: the division of its clubs with the highest reputation.
void find_top_divisions()
{
    DATABASE_TABLES& t = database_tables();
    std::map<std::int32_t, std::int32_t> best;  // nation -> division
    for (const CLUB& club : t.clubs.counted()) {
        const CLUB_COMP* division = t.comps.get(club.division);
        if (!division) continue;
        auto [at, fresh] = best.emplace(std::int32_t{club.nation}, std::int32_t{club.division});
        if (!fresh) {
            const CLUB_COMP* held = t.comps.get(at->second);
            if (!held || division->reputation > held->reputation) at->second = club.division;
        }
    }
    figures.top_division.clear();
    for (const CLUB& club : t.clubs.counted()) {
        const auto at = best.find(club.nation);
        if (at != best.end() && at->second == club.division) figures.top_division[club.id] = club.division;
    }
}

HELD holding(CONTRACT_MANAGER& contracts, std::int32_t person)
{
    HELD h;
    const STAFF_CONTRACT* c = contracts.get_contract(person);
    if (!c) return h;
    h.club = c->club;
    h.start = c->start_date;
    h.end = c->end_date;
    h.wage = c->wage;
    h.status = c->get_squad_status();
    h.type = c->get_type();
    h.listing = c->listing_flags;
    return h;
}

int season_of(const DATE& date) { return date.day >= 212 ? date.year : date.year - 1; }

// At the start (in July): the top-division players whose contracts end before 1 August of next year.
void note_due_contracts()
{
    CONTRACT_MANAGER* contracts = running_contract_manager();
    if (!contracts) return;
    DATABASE_TABLES& t = database_tables();
    const DATE today = game_state().today;
    const DATE season_end = DATE::DATE_from_dmy(1, 7, static_cast<std::uint16_t>(today.year + 1));
    for (const auto& [club_id, division] : figures.top_division)
        if (const CLUB* club = t.clubs.get(club_id))
            for (int place = 0; place < 50; ++place)
                if (const STAFF* member = t.staff.get(club->squad[place]); member && t.players.get(member->player))
                    ++figures.start_squad_players;
    for (std::int32_t id = 0; id < t.staff.count; ++id) {
        const HELD h = holding(*contracts, id);
        if (h.club < 0 || !figures.top_division.count(h.club) || !t.players.get(t.staff.records[static_cast<std::size_t>(id)].player))
            continue;
        ++figures.start_end_years[h.end.year];
        if (h.end < season_end) figures.due[id] = h;
    }
}

// Every transfer request the grievances make, passed on to the game's own answer: a request counts as refused
// when the club is computer-run and the player is not listed at his own request afterwards (a refusal leaves
// no other mark than his mood and, sometimes, a grievance).
struct COUNTED_REQUESTS : CONTRACT_REQUEST_CALLS {
    const CONTRACT_REQUEST_CALLS* game = nullptr;
    void request_transfer(STAFF_CONTRACT& contract) const override
    {
        const std::int32_t club_id = contract.club;
        const CLUB* club = database_tables().clubs.get(club_id);
        const bool human = club && NEWS::club_has_human_manager(club);
        if (game) game->request_transfer(contract);
        if (!figures.top_division.count(club_id)) return;
        CLUB_SEASON& s = figures.seasons[{season_of(game_state().today), club_id}];
        ++s.asked;
        if (!human && !(contract.listing_flags & contract_transfer_requested)) ++s.refused;
    }
    void add_request_withdrawn_news(const STAFF_CONTRACT& contract, std::uint32_t previous) const override
    {
        if (game) game->add_request_withdrawn_news(contract, previous);
    }
    int terminate_contract(const STAFF& person) const override { return game ? game->terminate_contract(person) : 0; }
};
COUNTED_REQUESTS counted_requests;

// Once a day: renewals and departures against yesterday's contracts.
void compare_day()
{
    CONTRACT_MANAGER* contracts = running_contract_manager();
    if (!contracts) return;
    DATABASE_TABLES& t = database_tables();
    const DATE today = game_state().today;
    if (figures.held.size() != static_cast<std::size_t>(t.staff.count)) {
        figures.held.resize(static_cast<std::size_t>(t.staff.count));
        for (std::int32_t id = 0; id < t.staff.count; ++id) figures.held[static_cast<std::size_t>(id)] = holding(*contracts, id);
        note_due_contracts();
        return;
    }
    for (std::int32_t id = 0; id < t.staff.count; ++id) {
        const STAFF& person = t.staff.records[static_cast<std::size_t>(id)];
        HELD now = holding(*contracts, id);
        now.team = static_cast<std::uint8_t>(person.flag_bits & 3);
        HELD& was = figures.held[static_cast<std::size_t>(id)];
        if (now.club >= 0 && now.club == was.club && now.team != was.team && now.team + was.team == 3 && t.players.get(person.player))
            if (const CLUB* club = t.clubs.get(now.club)) ++figures.team_moves[{season_of(today), club->division}];
        if (now.club != was.club && figures.due.count(id) && !figures.moved_on.count(id)) figures.moved_on[id] = today;
        if (was.club >= 0 && figures.top_division.count(was.club) && t.players.get(person.player)) {
            CLUB_SEASON& s = figures.seasons[{season_of(today), was.club}];
            if (now.club == was.club && (now.listing & contract_transfer_requested) && !(was.listing & contract_transfer_requested))
                ++s.requests;
            if (now.club == was.club && now.start != was.start && now.type == contract_fixed_term) {
                ++s.renewals;
                figures.lengths.push_back(now.end.days_since(now.start) / 365.25);
                if (was.status >= 1 && was.status <= 3 && was.wage > 0)
                    figures.regular_rises.push_back(100.0 * (now.wage - was.wage) / was.wage);
            } else if (now.club != was.club && !(was.end > today.add_days(-1))) {
                ++s.left_at_end;
            } else if (now.club == was.club && was.type == contract_fixed_term && now.type == contract_rolling) {
                ++s.ran_out;
                ++figures.ran_out_by_status[was.status >= 0 && was.status < 8 ? was.status : 0];
            }
        }
        was = now;
    }
}

// At the end: what became of them. A move is before or after the contract's end by the day it was seen.
void note_due_fates()
{
    CONTRACT_MANAGER* contracts = running_contract_manager();
    if (!contracts) return;
    for (const auto& [id, was] : figures.due) {
        const HELD now = holding(*contracts, id);
        if (now.club == was.club && now.type == contract_rolling) ++figures.due_rolling;
        else if (now.club == was.club && now.end > was.end) ++figures.due_renewed;
        else if (now.club != was.club && figures.moved_on.count(id) && figures.moved_on[id] > was.end) ++figures.due_moved_after;
        else if (now.club != was.club) ++figures.due_moved_before;
        else ++figures.due_other;
    }
}

// On 1 August: the share of rolling contracts, the mean wage and the share of unsettled players (the last
// season's end) of each top division's squads.
void season_start()
{
    CONTRACT_MANAGER* contracts = running_contract_manager();
    if (!contracts) return;
    DATABASE_TABLES& t = database_tables();
    std::map<std::int32_t, std::pair<int, int>> rolling;  // division -> (rolling, players)
    std::map<std::int32_t, std::pair<double, int>> wages;
    std::map<std::int32_t, int> unsettled;
    for (const auto& [club_id, division] : figures.top_division) {
        const CLUB* club = t.clubs.get(club_id);
        if (!club) continue;
        for (int place = 0; place < 50; ++place) {
            const STAFF_CONTRACT* c = contracts->get_contract(club->squad[place]);
            if (!c || c->club != club_id) continue;
            ++rolling[division].second;
            if (c->get_type() == contract_rolling) ++rolling[division].first;
            if (c->is_unsettled()) ++unsettled[division];
            wages[division].first += c->wage;
            ++wages[division].second;
        }
    }
    for (const auto& [division, count] : rolling)
        if (count.second > 0) figures.unsettled_shares[division].push_back(double(unsettled[division]) / count.second);
    for (const auto& [division, count] : rolling)
        figures.division_starts[division].push_back(
            {count.second ? double(count.first) / count.second : 0.0, wages[division].second ? wages[division].first / wages[division].second : 0.0});
}

struct EVENING_CLOCK {
    bool timing = false;
    clock_type::time_point since;
    double cpu_since = 0;
    double odd_ms = 0, even_ms = 0;
    double odd_cpu_ms = 0, even_cpu_ms = 0;
    int odd_days = 0, even_days = 0;
    int last_day = -1;
};
EVENING_CLOCK evening;

void note_call(const char* call)
{
    const auto now = clock_type::now();
    const double cpu_now = thread_cpu_ms();
    const GAME_STATE& state = game_state();
    if (evening.timing) {
        const double ms = std::chrono::duration<double, std::milli>(now - evening.since).count();
        const double cpu_ms = cpu_now - evening.cpu_since;
        if (state.today.day % 2 == 1) evening.odd_ms += ms, evening.odd_cpu_ms += cpu_ms, ++evening.odd_days;
        else evening.even_ms += ms, evening.even_cpu_ms += cpu_ms, ++evening.even_days;
        evening.timing = false;
    }
    if (std::strcmp(call, "CONTRACT_MANAGER::process_time_of_day") == 0 && state.time_of_day == 2) {
        evening.timing = true;
        evening.since = clock_type::now();
        evening.cpu_since = thread_cpu_ms();
    }
    if (state.today.day != evening.last_day) {
        evening.last_day = state.today.day;
        compare_day();
        if (state.today.get_day_of_month() == 1 && state.today.get_month() == 7) season_start();
    }
}

void write_figures(std::FILE* out)
{
    if (!out) return;
    DATABASE_TABLES& t = database_tables();
    std::fprintf(out, "season club division renewals left_at_end ran_out requests asked refused\n");
    double renewals = 0, left = 0, ran_out = 0;
    for (const auto& [key, s] : figures.seasons) {
        const CLUB* club = t.clubs.get(key.second);
        std::fprintf(out, "%d %d %d %d %d %d %d %d %d %.25s\n", key.first, key.second, figures.top_division[key.second], s.renewals,
                     s.left_at_end, s.ran_out, s.requests, s.asked, s.refused, club ? club->short_name : "");
        renewals += s.renewals, left += s.left_at_end, ran_out += s.ran_out;
    }
    const double club_seasons = figures.seasons.empty() ? 1.0 : double(figures.seasons.size());
    std::fprintf(out, "club seasons %zu: mean renewals %.2f, left at the end %.2f, rolled on at the end %.2f\n",
                 figures.seasons.size(), renewals / club_seasons, left / club_seasons, ran_out / club_seasons);
    std::fprintf(out, "contracts ending in the first season %zu (%.2f a top-division club): renewed %d, rolling %d, moved"
                      " before the end %d, after it %d, other %d\n",
                 figures.due.size(), figures.due.size() / std::max(1.0, double(figures.top_division.size())), figures.due_renewed,
                 figures.due_rolling, figures.due_moved_before, figures.due_moved_after, figures.due_other);
    std::fprintf(out, "top-division clubs %zu, players in their squads at the start %d\n", figures.top_division.size(),
                 figures.start_squad_players);
    std::fprintf(out, "top-division players at the start by their contracts' last year:");
    for (const auto& [year, count] : figures.start_end_years) std::fprintf(out, " %d: %d", year, count);
    std::fprintf(out, "\n");
    std::fprintf(out, "rolled on by squad status (0-7):");
    for (int count : figures.ran_out_by_status) std::fprintf(out, " %d", count);
    std::fprintf(out, "\n");
    auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (double x : v) sum += x;
        return v.empty() ? 0.0 : sum / v.size();
    };
    std::fprintf(out, "new contracts %zu, mean length %.2f years\n", figures.lengths.size(), mean(figures.lengths));
    int under1 = 0, over5 = 0;
    for (double l : figures.lengths) under1 += l < 0.9, over5 += l > 5.1;
    std::fprintf(out, "lengths under a year %d, over five years %d\n", under1, over5);
    std::fprintf(out, "regular renewals %zu, mean wage rise %.1f %%\n", figures.regular_rises.size(), mean(figures.regular_rises));
    int below0 = 0, above50 = 0;
    for (double r : figures.regular_rises) below0 += r < 0, above50 += r > 50;
    std::fprintf(out, "regular rises below 0 %%: %d, above 50 %%: %d\n", below0, above50);
    for (const auto& [division, shares] : figures.unsettled_shares) {
        std::fprintf(out, "unsettled at the season's end, division %d:", division);
        for (double share : shares) std::fprintf(out, " %.1f %%", 100 * share);
        std::fprintf(out, "\n");
    }
    for (const auto& [key, moves] : figures.team_moves)
        std::fprintf(out, "first team and reserves, season %d division %d: %d moves\n", key.first, key.second, moves);
    for (const auto& [division, starts] : figures.division_starts) {
        std::fprintf(out, "division %d:", division);
        for (const auto& [share, wage] : starts) std::fprintf(out, " rolling %.1f %% mean wage %.0f;", 100 * share, wage);
        std::fprintf(out, "\n");
    }
}

void contract_season(benchmark::State& run)
{
    const int days = env_int("TACTIVO_CONTRACT_DAYS", 365);
    const int seed = env_int("TACTIVO_CONTRACT_SEED", 4321);
    for (auto _ : run) {
        run.PauseTiming();
        if (!bench::new_game("tactivo_bench_contract_season", seed, [](const NATION&) { return true; })) {
            run.SkipWithError("the game could not be made");
            break;
        }
        figures = FIGURES{};
        evening = EVENING_CLOCK{};
        find_top_divisions();
        day_road_state().next_stop_date = game_state().today;
        set_day_road_recorder(note_call);
        counted_requests.game = install_service<CONTRACT_REQUEST_CALLS>(&counted_requests);
        run.ResumeTiming();
        run_game_days(days);
        install_service<CONTRACT_REQUEST_CALLS>(counted_requests.game);
        set_day_road_recorder(nullptr);
        note_due_fates();
    }
    run.counters["evening_odd_ms"] = evening.odd_days ? evening.odd_ms / evening.odd_days : 0;
    run.counters["evening_even_ms"] = evening.even_days ? evening.even_ms / evening.even_days : 0;
    run.counters["evening_odd_cpu_ms"] = evening.odd_days ? evening.odd_cpu_ms / evening.odd_days : 0;
    run.counters["evening_even_cpu_ms"] = evening.even_days ? evening.even_cpu_ms / evening.even_days : 0;
    // The evening's processor time averaged over every evening of the season, and the evenings of each kind.
    const int evenings = evening.odd_days + evening.even_days;
    run.counters["evening_cpu_ms"] = evenings ? (evening.odd_cpu_ms + evening.even_cpu_ms) / evenings : 0;
    run.counters["odd_evenings"] = evening.odd_days;
    run.counters["even_evenings"] = evening.even_days;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tactivo_bench_contract_season";
    std::FILE* out = std::fopen((folder / "contract_figures.txt").string().c_str(), "w");
    write_figures(out);
    if (out) std::fclose(out);
    clean_up_game(0);
}

// One person's decision on two open offers (his club's renewal and another club's trial), filed anew for
// every decision.
void decide_contract_offers(benchmark::State& run)
{
    if (!bench::new_game("tactivo_bench_contract_decision", 4321, [](const NATION& n) {
            return std::strncmp(n.short_name, "England", sizeof n.short_name) == 0;
        })) {
        run.SkipWithError("the game could not be made");
        return;
    }
    CONTRACT_MANAGER* contracts = running_contract_manager();
    DATABASE_TABLES& t = database_tables();
    std::int32_t person = -1;
    for (std::int32_t id = 0; id < t.staff.count && person < 0; ++id)
        if (contracts->get_contract(id) && t.players.get(t.staff.records[static_cast<std::size_t>(id)].player)) person = id;
    const STAFF_CONTRACT own = *contracts->get_contract(person);
    STAFF_CONTRACT trial = own;
    trial.club = own.club == 0 ? 1 : 0;
    trial.set_type(contract_trial);
    for (auto _ : run) {
        run.PauseTiming();
        contracts->add_contract_offer(own, -1, -1, 11, 0, 0);
        contracts->add_contract_offer(trial, -1, -1, 11, 0, 0);
        contracts->get_contract(person)->end_date = own.end_date;
        run.ResumeTiming();
        contracts->decide_contract_offers(person);
    }
    clean_up_game(0);
}

// The evening person pass of a game of every nation (seed 11) after 60 days: the contract manager's evening
// step repeated on one even day (first argument 0) and then on the next, odd day (1), on which the computer
// clubs' players are priced; with the second argument 1 every pass starts with cold caches, as in a season. The counter `state_hash` sums up every person's value and club and every main
// contract's club, wage and listing flags after the passes, so that two builds can be shown to give the same game.
void evening_pass(benchmark::State& run)
{
    static const bool made = [] {
        if (!bench::new_game("tactivo_bench_evening_pass", 11, [](const NATION&) { return true; })) return false;
        run_game_days(60);
        return running_contract_manager() != nullptr;
    }();
    if (!made) return run.SkipWithError("the game could not be made");
    const int odd = static_cast<int>(run.range(0));
    const bool cold = run.range(1) != 0;
    if (game_state().today.day % 2 != odd) run_game_days(1);
    CONTRACT_MANAGER& contracts = *running_contract_manager();
    // In a season the rest of the day has gone through far more memory than the caches hold before the pass
    // starts: a cold pass first writes a buffer twice the size of the last-level cache.
    std::vector<std::uint64_t> flush(cold ? 64u << 17 : 0u);
    std::uint64_t touched = 0;
    for (auto _ : run) {
        if (cold) {
            run.PauseTiming();
            for (std::size_t i = 0; i < flush.size(); i += 8) flush[i] += ++touched;
            run.ResumeTiming();
        }
        contracts.process_time_of_day(game_state().today, 2, 1);
    }
    DATABASE_TABLES& t = database_tables();
    std::uint64_t hash = 1469598103934665603ull;
    const auto mix = [&](std::int64_t value) { hash = (hash ^ static_cast<std::uint64_t>(value)) * 1099511628211ull; };
    for (std::int32_t id = 0; id < t.staff.count; ++id) {
        const STAFF& person = t.staff.records[static_cast<std::size_t>(id)];
        mix(person.value);
        mix(person.club);
        if (const STAFF_CONTRACT* main = contracts.get_contract(id)) {
            mix(main->club);
            mix(main->wage);
            mix(main->listing_flags);
        }
    }
    run.counters["persons"] = t.staff.count;
    run.counters["day"] = game_state().today.day;
    run.counters["state_hash"] = static_cast<double>(hash % 1000000007ull);
}

}  // namespace

BENCHMARK(contract_season)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(decide_contract_offers)->Unit(benchmark::kMicrosecond);
BENCHMARK(evening_pass)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Iterations(env_int("TACTIVO_EVENING_PASSES", 100))->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
