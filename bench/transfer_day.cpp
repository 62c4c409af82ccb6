// The transfer market's day over the whole world: a new game of the default world at its largest size with every
// nation played and the computer clubs bidding, played on for 30 days (one of them the thirtieth day of the year,
// when the candidate lists are rebuilt). The market's share of each day is timed on the processor's clock where
// the day road hands it work: its three parts of the day, the morning walk (each club's shortlist renewal and
// daily bids) and the evening update or rebuild of the candidate lists. Reported: the mean market day, the
// heaviest day and its date, and the walk and the lists apart. The argument: 0 the renewals' sampled walk (as the
// game plays), 1 the whole walk holding the candidate facts for the morning (another market: its days are not the
// game's). Under callgrind with `--instr-atstart=no` only the morning walks are counted (instrumented from each
// walk's first club to its end).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include "bench/bench_game.h"
#include "code/award/records/hall_of_fame.h"
#include "code/database/game_state.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "code/shell/game_config.h"
#include "code/shell/main_loop.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"

namespace {

double cpu_seconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The game's market with a stopwatch on the calls that do the day's work; everything else passes straight on.
class TIMED_MARKET : public TRANSFER_DAY_CALLS {
public:
    explicit TIMED_MARKET(const TRANSFER_DAY_CALLS& market) : market_(market) {}
    mutable double parts = 0, walk = 0, lists = 0;

    void process_time_of_day(const DATE& today, std::uint8_t time_of_day) const override
    {
        const double start = cpu_seconds();
        market_.process_time_of_day(today, time_of_day);
        parts += cpu_seconds() - start;
    }
    void rebuild_position_lists(int flag) const override
    {
        const double start = cpu_seconds();
        market_.rebuild_position_lists(flag);
        lists += cpu_seconds() - start;
    }
    void update_position_lists() const override
    {
        const double start = cpu_seconds();
        market_.update_position_lists();
        lists += cpu_seconds() - start;
    }
    // The morning walk is timed from its first club's renewal or bids to its end, the day road's loop over the
    // clubs between them included: a clock read costs a microsecond or two, and two for each of the thousands of
    // clubs a morning were several milliseconds of the day.
    void refresh_shortlist(std::int32_t club) const override
    {
        start_walk();
        market_.refresh_shortlist(club);
    }
    void club_buying_step(std::int32_t club) const override
    {
        start_walk();
        market_.club_buying_step(club);
    }
    void ask_clubs_ahead(std::int32_t next, std::int32_t after) const override
    {
        start_walk();
        market_.ask_clubs_ahead(next, after);
    }
    void end_shortlist_renewals() const override
    {
        start_walk();
        market_.end_shortlist_renewals();
        walk += cpu_seconds() - walk_start_;
        walking_ = false;
        CALLGRIND_STOP_INSTRUMENTATION;
    }
    int shortlist_days(std::int32_t club) const override { return market_.shortlist_days(club); }
    void set_shortlist_days(std::int32_t club, int days) const override { market_.set_shortlist_days(club, days); }
    int shortlist_state(std::int32_t club) const override { return market_.shortlist_state(club); }
    bool shortlist_has_live_entries(std::int32_t club) const override { return market_.shortlist_has_live_entries(club); }
    void initial_assessment() const override { market_.initial_assessment(); }
    void rebuild_club_plan(std::int32_t club) const override { market_.rebuild_club_plan(club); }
    void note_new_manager(std::int32_t club) const override { market_.note_new_manager(club); }
    void withdraw_club_offers(std::int32_t club) const override { market_.withdraw_club_offers(club); }

    double total() const { return parts + walk + lists; }

private:
    void start_walk() const
    {
        if (walking_) return;
        walking_ = true;
        CALLGRIND_START_INSTRUMENTATION;
        walk_start_ = cpu_seconds();
    }

    const TRANSFER_DAY_CALLS& market_;
    mutable bool walking_ = false;
    mutable double walk_start_ = 0;
};

void transfer_day(benchmark::State& run)
{
    static GAME_CONFIG config(GAME_CONFIG::DEFAULTS_ONLY{});
    config.option_flags = (config.option_flags & ~0x7u) | option::database_maximum;
    set_game_config(&config);
    // The clocks follow the game's date, so that the end state's checksum is the same run after run.
    set_wall_clock(game_date_clock);
    set_hall_of_fame_clock(game_date_clock);
    for (auto _ : run) {
        run.PauseTiming();
        if (!bench::new_game("tactivo_bench_transfer_day", 1234, [](const NATION&) { return true; })) {
            run.SkipWithError("the game could not be made");
            break;
        }
        day_road_state().next_stop_date = game_state().today;
        day_road_state().computer_transfers_enabled = 1;
        if (TRANSFER_MANAGER* market = get_transfer_manager(); market && market->shortlist_manager())
            market->shortlist_manager()->walk_renewals_whole(run.range(0) != 0);
        TIMED_MARKET timed(service<TRANSFER_DAY_CALLS>());
        const TRANSFER_DAY_CALLS* game_market = install_service<TRANSFER_DAY_CALLS>(&timed);
        double before = 0, heaviest = 0;
        std::string heaviest_day;
        int days_played = 0;
        UNATTENDED_RUN days;
        // TACTIVO_TRANSFER_DAYS plays fewer (or more) days, for a profile of the first mornings.
        const char* given_days = std::getenv("TACTIVO_TRANSFER_DAYS");
        days.days = given_days && std::atoi(given_days) > 0 ? std::atoi(given_days) : 30;
        days.after_day = [&] {
            const double day = timed.total() - before;
            before = timed.total();
            ++days_played;
            if (day > heaviest) {
                heaviest = day;
                char text[64];
                game_state().today.subtract_days(1).format_short_numeric(text, sizeof text, 0);
                heaviest_day = text;
            }
        };
        run.ResumeTiming();
        run_unattended(days);
        run.PauseTiming();
        install_service<TRANSFER_DAY_CALLS>(game_market);
        const double n = days_played > 0 ? days_played : 1;
        run.counters["market_day_ms"] = timed.total() / n * 1000;
        run.counters["heaviest_day_ms"] = heaviest * 1000;
        run.counters["parts_ms"] = timed.parts / n * 1000;
        run.counters["walk_ms"] = timed.walk / n * 1000;
        run.counters["lists_ms"] = timed.lists / n * 1000;
        run.counters["days"] = days_played;
        // The end state, so that a cut of the walk can show it leaves the market as it was.
        const std::string summary = game_summary_line();
        const std::string checksum = summary.substr(summary.rfind("save:"));
        std::printf("transfer_day/%d %s\n", static_cast<int>(run.range(0)), checksum.c_str());
        run.SetLabel("heaviest " + heaviest_day + " " + checksum);
        run.ResumeTiming();
    }
    clean_up_game(0);
}
BENCHMARK(transfer_day)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
