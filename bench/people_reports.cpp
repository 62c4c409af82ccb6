// The physios' and coaches' reports and the player comparison on the default world (England, a new game): a
// coach report judged and its text written, a physio report the same, the comparison's verdicts and the transfer
// panel's Future rows of one player, and the comparison screen built and drawn. The
// first run also judges every first-team player (squad status undefined, key, first team, rotation or
// backup) of the English top division with his club's first
// coach and reports how the ability verdict follows current ability (rank correlation) and how the verdicts
// spread (counters).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/comp_text.h"
#include "bench/bench_game.h"
#include "bench/bench_page.h"
#include "code/database/attributes.h"
#include "code/database/jobs.h"
#include "code/news/news_item.h"
#include "code/people/coach_report.h"
#include "code/people/physio_report.h"
#include "code/people/screens/compare_screen.h"
#include "code/people/screens/future_rows.h"
#include "code/scouting/scouting_provider.h"
#include "code/services/contracts.h"
#include "code/services/service_slot.h"

namespace {

struct JUDGED {
    const STAFF* coach;
    const STAFF* player;
};

struct WORLD {
    bool ready = false;
    std::vector<JUDGED> pairs;
    const STAFF* physio = nullptr;
};

const WORLD& world()
{
    static const WORLD made = [] {
        WORLD w;
        if (!bench::new_game("tactivo_bench_people_reports", 4321, [](const NATION& nation) {
                return std::strncmp(nation.short_name, "England", sizeof nation.short_name) == 0;
            }))
            return w;
        DATABASE_TABLES& t = database_tables();
        // The top division: that of the English club with the highest reputation.
        std::int32_t top = -1, best = -1;
        for (const CLUB& club : t.clubs.counted())
            if (club.nation == ENGLAND && club.reputation > best) best = club.reputation, top = club.division;
        const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
        for (CLUB& club : t.clubs.counted()) {
            if (club.division != top) continue;
            STAFF* coaches[5] = {};
            get_club_coaches(&club, coaches);
            const STAFF* coach = get_club_assistant_manager(&club);
            if (!coach) coach = coaches[0];
            if (!coach) continue;
            if (!w.physio) w.physio = t.staff.get(club.physios[0]);
            STAFF* squad[100] = {};
            get_club_squad_list(&club, squad, 1);
            for (int i = 0; i < 100; ++i) {
                if (!squad[i] || squad[i] == coach || !t.players.get(squad[i]->player)) continue;
                const STAFF_CONTRACT* contract = contracts.get_contract_with_club(*squad[i], club);
                // The first team: every player under contract with the club who is not a youngster, a
                // prospect or not needed.
                const int status = contract ? contract->get_squad_status() : -1;
                if (contract && (status <= 4 || status == 8)) w.pairs.push_back({coach, squad[i]});
            }
        }
        w.ready = !w.pairs.empty();
        return w;
    }();
    return made;
}

int verdict_rank(int a)
{
    if (a & 0x8) return 4;
    if (a & 0x4) return 3;
    if (a & 0x200) return 2;
    if (a & (0x2 | 0x20)) return 1;
    return 0;
}

std::vector<double> ranks(const std::vector<double>& values)
{
    std::vector<std::size_t> order(values.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return values[x] < values[y]; });
    std::vector<double> r(values.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]]) ++j;
        for (std::size_t k = i; k <= j; ++k) r[order[k]] = (static_cast<double>(i) + static_cast<double>(j)) / 2;
        i = j + 1;
    }
    return r;
}

double correlation(const std::vector<double>& x, const std::vector<double>& y)
{
    const double n = static_cast<double>(x.size());
    double mx = 0, my = 0;
    for (std::size_t i = 0; i < x.size(); ++i) mx += x[i], my += y[i];
    mx /= n, my /= n;
    double sxy = 0, sxx = 0, syy = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
        sxy += (x[i] - mx) * (y[i] - my), sxx += (x[i] - mx) * (x[i] - mx), syy += (y[i] - my) * (y[i] - my);
    return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0;
}

NEWS_ITEM coach_item(const JUDGED& j, int a, int p)
{
    NEWS_ITEM item(coach_report_news_type);
    item.set_field(0, j.coach->id);
    item.set_field(1, j.coach->first_name);
    item.set_field(2, j.coach->second_name);
    item.set_field(3, j.coach->common_name);
    item.set_field(4, j.player->id);
    item.set_field(5, j.player->first_name);
    item.set_field(6, j.player->second_name);
    item.set_field(7, j.player->common_name);
    item.set_field(8, 4);
    item.set_field(9, COACH::get_age_class(*j.player));
    item.set_field(10, a);
    item.set_field(11, p);
    item.set_field(19, j.coach->club);
    return item;
}

void coach_report_judged_and_written(benchmark::State& state)
{
    const WORLD& w = world();
    if (!w.ready) {
        state.SkipWithError("no default world");
        return;
    }
    // Agreement with the game over every first-team player of the top division.
    std::vector<double> ability, verdict;
    int above = 0, just_below = 0, counted = 0;
    for (const JUDGED& j : w.pairs) {
        int a = 0, p = 0;
        COACH::judge_player(j.coach, j.player, a, p);
        if (a & 0x10) continue;
        ability.push_back(database_tables().players.get(j.player->player)->current_ability);
        verdict.push_back(verdict_rank(a));
        above += (a & 0x4) != 0;
        just_below += (a & 0x200) != 0;
        ++counted;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const JUDGED& j = w.pairs[i++ % w.pairs.size()];
        int a = 0, p = 0;
        COACH::judge_player(j.coach, j.player, a, p);
        COMP_TEXT text;
        COACH::get_report_text(coach_item(j, a, p), 1, text);
        benchmark::DoNotOptimize(text.text());
    }
    state.counters["players"] = counted;
    state.counters["rank_correlation"] = correlation(ranks(ability), ranks(verdict));
    state.counters["above_share"] = counted ? static_cast<double>(above) / counted : 0;
    state.counters["just_below_share"] = counted ? static_cast<double>(just_below) / counted : 0;
    int spread[5] = {};
    for (double v : verdict) ++spread[static_cast<int>(v)];
    static const char* const names[5] = {"clearly_below", "below", "just_below", "above", "well_above"};
    for (int k = 0; k < 5; ++k) state.counters[names[k]] = spread[k];
}
BENCHMARK(coach_report_judged_and_written)->Unit(benchmark::kMicrosecond);

void physio_report_judged_and_written(benchmark::State& state)
{
    const WORLD& w = world();
    if (!w.ready || !w.physio) {
        state.SkipWithError("no default world");
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const STAFF* player = w.pairs[i++ % w.pairs.size()].player;
        int flags = 0, type = -1;
        PHYSIO::judge_player(w.physio, player, flags, type);
        NEWS_ITEM item(physio_report_news_type);
        item.set_field(0, w.physio->id);
        item.set_field(4, player->id);
        item.set_field(8, flags);
        item.set_field(9, type);
        item.set_field(14, -1);
        COMP_TEXT text;
        PHYSIO::get_report_text(item, 1, text);
        benchmark::DoNotOptimize(text.text());
    }
}
BENCHMARK(physio_report_judged_and_written)->Unit(benchmark::kMicrosecond);

void comparison_verdicts(benchmark::State& state)
{
    const WORLD& w = world();
    if (!w.ready) {
        state.SkipWithError("no default world");
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const STAFF* a = w.pairs[i % w.pairs.size()].player;
        const STAFF* b = w.pairs[(i + 7) % w.pairs.size()].player;
        ++i;
        std::uint8_t va[32] = {}, vb[32] = {};
        for (int id = 1; id <= 31; ++id) va[id] = get_player_attribute(a, id), vb[id] = get_player_attribute(b, id);
        const DATABASE_TABLES& t = database_tables();
        benchmark::DoNotOptimize(compare_players(*t.players.get(a->player), *t.players.get(b->player), va, vb));
    }
}
BENCHMARK(comparison_verdicts)->Unit(benchmark::kMicrosecond);

// The comparison screen of two first-team players built and drawn, as a manager who chose them sees it: the
// scouting services of the running game, but for the two players chosen (the bench game has no human).
struct CHOSEN_TWO : SCOUTING_PROVIDER {
    const STAFF* first = nullptr;
    const STAFF* second = nullptr;
    const STAFF* get_compare_player(int which) const override { return which == 1 ? first : second; }
};

void comparison_built_and_drawn(benchmark::State& state)
{
    const WORLD& w = world();
    if (!w.ready || w.pairs.size() < 2) {
        state.SkipWithError("no default world");
        return;
    }
    CHOSEN_TWO chosen;
    chosen.first = w.pairs[0].player;
    chosen.second = w.pairs[w.pairs.size() / 2].player;
    SCOPED_SERVICE<SCOUTING_SERVICES> installed(&chosen);
    bench::page_built_and_drawn(state, [] { open_compare_players_screen(); });
}
BENCHMARK(comparison_built_and_drawn)->Unit(benchmark::kMicrosecond);

// The transfer panel's Future rows of one first-team player, as his own club's manager sees them.
void future_rows_of_one_player(benchmark::State& state)
{
    const WORLD& w = world();
    if (!w.ready) {
        state.SkipWithError("no default world");
        return;
    }
    std::size_t i = 0, rows = 0;
    for (auto _ : state) {
        const STAFF* player = w.pairs[i++ % w.pairs.size()].player;
        const std::vector<FUTURE_ROW> future = get_future_rows(*player, database_tables().clubs.get(player->club), 2, 0);
        rows += future.size();
        benchmark::DoNotOptimize(future.data());
    }
    state.counters["rows"] = benchmark::Counter(static_cast<double>(rows) / static_cast<double>(std::max<std::size_t>(i, 1)));
}
BENCHMARK(future_rows_of_one_player)->Unit(benchmark::kMicrosecond);

}  // namespace
