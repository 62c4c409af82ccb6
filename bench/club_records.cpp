// The club records in a new England game of the default world: one played league fixture of two Premier
// Division clubs taken in, the record table of a club with 50 past seasons, and England's season end; and two
// seasons of every playable nation under the checker, with the records of the three leading divisions written out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "base/file_llist.h"
#include "bench/bench_game.h"
#include "bench/premier_fixture.h"
#include "code/award/records/club_records.h"
#include "code/comp/key_nation.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_records.h"
#include "code/comp/comp_stats.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/database/game_state.h"
#include "code/matchday/match_stats_block.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/shell/auto_setup.h"
#include "code/shell/day_road.h"
#include "code/shell/game_utilities.h"
#include "code/shell/main_loop.h"
#include "base/comp_text.h"
#include "base/report.h"

namespace {

bool england_game()
{
    static const bool made = bench::new_game("tactivo_bench_club_records", 1234,
                                             [](const NATION& nation) { return nation.id == ENGLAND; });
    return made && get_club_records();
}

void club_records_process_fixture(benchmark::State& state)
{
    if (!england_game()) {
        state.SkipWithError("no game");
        return;
    }
    FIXTURE fixture;
    auto block = std::make_unique<MATCH_STATS_BLOCK>();
    bench::make_premier_fixture(fixture, *block, true);
    CLUB_RECORDS& records = *get_club_records();
    for (auto _ : state) {
        records.process_fixture(&fixture, block.get());
        records.issue_record_news();
    }
}
BENCHMARK(club_records_process_fixture)->Unit(benchmark::kMicrosecond);

void club_records_table_of_50_seasons(benchmark::State& state)
{
    if (!england_game()) {
        state.SkipWithError("no game");
        return;
    }
    CLUB_RECORDS& records = *get_club_records();
    const CLUB& club = database_tables().clubs[0];
    CLUB_RECORD_INDEX& block = *records.get_index(&club);
    if (block.first_history == -1) {
        std::int32_t first = -1, last = -1;
        for (int year = 1950; year < 2000; ++year) {
            CLUB_RECORD_HISTORY_ENTRY past{};
            past.season = static_cast<std::int16_t>(year);
            clear_club_record_set(&past.records);
            records.history_file().add_node(&first, &last, &past);
        }
        block.first_history = first;
        block.last_history = last;
    }
    int count = 0;
    for (auto _ : state) benchmark::DoNotOptimize(records.get_record_table(&club, &count));
}
BENCHMARK(club_records_table_of_50_seasons)->Unit(benchmark::kMillisecond);

void club_records_england_season_end(benchmark::State& state)
{
    if (!england_game()) {
        state.SkipWithError("no game");
        return;
    }
    CLUB_RECORDS& records = *get_club_records();
    const KEY_NATION& england = get_key_nation(find_key_nation(database_tables().nations.get(ENGLAND)));
    for (auto _ : state) records.end_season(england);
}
BENCHMARK(club_records_england_season_end)->Unit(benchmark::kMillisecond);

// The record news (club records 1000, competition records 1001) of every human manager, read headline and body by
// every human manager as the days bring them, each item once; the readings and the empty or unfilled ones.
struct RECORD_NEWS_READING {
    std::set<std::int32_t> read;
    int readings = 0;
    int faults = 0;
    std::FILE* samples = nullptr;
    int sampled = 0;
};
void read_record_news(RECORD_NEWS_READING& reading)
{
    NEWS* news = get_news();
    if (!news) return;
    const DATABASE_TABLES& t = database_tables();
    std::vector<const STAFF*> humans;
    for (std::int32_t id = std::max(t.staff.count - 16, 0); id < t.staff.count; ++id)
        if (const STAFF* person = t.staff.get(id); person && person->kind == 1) humans.push_back(person);
    for (const STAFF* owner : humans)
        for (const NEWS_ITEM& item : news->get_items(owner, 0)) {
            const std::int32_t type = item.type_id, id = item.item_id;
            if ((type != club_rec::news_type && type != 1001) || !reading.read.insert(id).second) continue;
            for (const STAFF* reader : humans) {
                COMP_TEXT headline, body;
                item.get_text(reader, &headline, 0);
                item.get_text(reader, &body, 1);
                ++reading.readings;
                const char* h = headline.text();
                const char* b = body.text();
                if (!h || !h[0] || !b || !b[0] || std::strstr(b, "<%") || std::strchr(b, '{')) ++reading.faults;
                if (reading.samples && reading.sampled < 12 && h && b) {
                    ++reading.sampled;
                    std::fprintf(reading.samples, "== %d\n%s\n%s\n\n", static_cast<int>(type), h, b);
                }
            }
        }
}

std::string record_text(CLUB_RECORDS& records, const CLUB& club, int kind)
{
    COMP_TEXT text;
    if (!records.get_club_record_text(&club, club_rec::modern_day, kind, &text) || !text.text()) return "-";
    std::string line = text.text();
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

// The three leading divisions (by reputation) of the played leagues: each season's top league scorer, then each
// club's biggest win, highest attendance against its ground's capacity and top league scorer since the game began.
void write_record_listing(std::FILE* out)
{
    DATABASE_TABLES& db = database_tables();
    std::set<std::int32_t> divisions;
    for (const CLUB& club : db.clubs.counted())
        if (club_is_in_playable_league(const_cast<CLUB*>(&club)) && db.comps.get(club.division)) divisions.insert(club.division);
    std::vector<std::int32_t> leading(divisions.begin(), divisions.end());
    std::sort(leading.begin(), leading.end(), [&db](std::int32_t a, std::int32_t b) {
        return db.comps.get(a)->reputation > db.comps.get(b)->reputation;
    });
    if (leading.size() > 3) leading.resize(3);
    CLUB_RECORDS* records = get_club_records();
    for (const std::int32_t division : leading) {
        std::fprintf(out, "== %s\n", db.comps.get(division)->name);
        if (COMP* comp = get_comp_object(division); comp && comp->stats) {
            for (const COMP_RECORD_HISTORY_ENTRY& entry : comp->stats->load_history()) {
                COMP_TEXT text;
                COMP_RECORD_SET set = entry.records;
                if (!comp->stats->compose_records_text(&set, 15, &text) || !text.text()) continue;
                std::string line = text.text();
                std::replace(line.begin(), line.end(), '\n', ' ');
                const int season = entry.season;
                std::fprintf(out, "top league scorer %s: %s\n", season == 0 ? "of all seasons" : std::to_string(season).c_str(), line.c_str());
            }
        }
        for (const CLUB& club : db.clubs.counted()) {
            const std::int32_t in = club.division;
            if (in != division || !records) continue;
            const STADIUM* ground = db.stadiums.get(club.stadium);
            const int capacity = ground ? static_cast<int>(ground->capacity) : 0;
            std::fprintf(out, "%s\n  biggest win: %s\n  highest attendance (capacity %d): %s\n  top league scorer: %s\n", club.name,
                         record_text(*records, club, 7).c_str(), capacity, record_text(*records, club, 3).c_str(),
                         record_text(*records, club, 17).c_str());
        }
    }
}

// Two seasons of every playable nation with a human manager on holiday at a club, the invariant checker after
// every day; counters: the broken rules, the record news read and the faults found in it; in the results folder
// records_seasons.txt (the listing above) and record_news_samples.txt.
void records_seasons(benchmark::State& run)
{
    for (auto _ : run) {
        run.PauseTiming();
        if (!bench::new_game("tactivo_bench_records_seasons", 4321, [](const NATION&) { return true; }) || !seat_automatic_manager(1)) {
            run.SkipWithError("the game could not be made");
            break;
        }
        day_road_state().next_stop_date = game_state().today;
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tactivo_bench_records_seasons";
        std::FILE* breaks = std::fopen((folder / "records_breaks.txt").string().c_str(), "w");
        RECORD_NEWS_READING reading;
        reading.samples = std::fopen((folder / "record_news_samples.txt").string().c_str(), "w");
        const int broken = bench::checked_days(run, breaks, [&reading] { read_record_news(reading); });
        read_record_news(reading);
        if (reading.samples) std::fclose(reading.samples);
        if (breaks) std::fclose(breaks);
        if (std::FILE* out = std::fopen((folder / "records_seasons.txt").string().c_str(), "w")) {
            write_record_listing(out);
            std::fclose(out);
        }
        run.counters["broken_rules"] = broken;
        run.counters["record_news_read"] = reading.readings;
        run.counters["record_news_faults"] = reading.faults;
        run.ResumeTiming();
    }
    clean_up_game(0);
}
BENCHMARK(records_seasons)->Arg(2 * 365)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
