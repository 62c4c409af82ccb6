// Match day's saved-game members (match_stats.dat, off.dat in both record sizes, simulated_stats.dat) and
// the climate text of weather.cfg on arbitrary bytes: each is taken whole or refused with a report.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "code/database/records/database_tables.h"
#include "code/matchday/match_stats.h"
#include "code/matchday/officials_manager.h"
#include "code/matchday/simulated_stats.h"
#include "code/matchday/weather.h"
#include "platform/little_endian.h"
#include "tests/support/archive_io.h"
#include "tests/support/recording_reports.h"
#include "tests/support/record_tables.h"

namespace {

// Keeps one set of match day objects over a small database and offers each input to all their
// readers in turn. The member readers share one check: the state is written out beforehand, and
// after a refusal it must come out identical. The objects are built once, on the first call of
// world(), and persist, so accepted input becomes the starting state of the next run. The
// constructor sets ZEV_TEMP and fills the tables before creating the objects.
struct WORLD {
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder{true};
    std::unique_ptr<MATCH_STATS> stats;
    std::unique_ptr<OFFICIALS_MANAGER> officials;
    std::unique_ptr<SIMULATED_STATS> simulated;
    std::unique_ptr<WEATHER> weather;
    WORLD()
    {
        ::setenv("ZEV_TEMP", folder.path().c_str(), 1);
        DATABASE_TABLES& db = database_tables();
        test_support::allocate_with_ids(db.continents, 1);
        test_support::allocate_with_ids(db.nations, 3);
        test_support::allocate_with_ids(db.clubs, 8);
        test_support::allocate_with_ids(db.officials, 5);
        for (OFFICIAL& o : db.officials.counted()) o.nation = o.id % 3;
        stats = std::make_unique<MATCH_STATS>(nullptr, 8);
        // Loaded from a saved game without their members: the bands over the table, no groups.
        const std::unique_ptr<ZIP_ARCHIVE> without = empty_archive(folder.file("none.sav"));
        officials = std::make_unique<OFFICIALS_MANAGER>(without.get());
        simulated = std::make_unique<SIMULATED_STATS>(without.get());
        weather = std::make_unique<WEATHER>("");
    }
};

WORLD& world()
{
    static WORLD w;
    return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WORLD& w = world();
    const std::vector<std::uint8_t> bytes(data, data + size);
    const std::vector<std::uint8_t> stats_before = w.stats->member_bytes();
    if (w.stats->read_member(bytes)) {
        if (w.stats->member_bytes() != bytes) __builtin_trap();
        // Each group's cursor must lie between its own start and the next group's start, the end
        // excluded; for the last group, 3, that end is group_start(4).
        for (int g = 0; g < 4; ++g)
            if (w.stats->cursor(g) < w.stats->group_start(g) || w.stats->cursor(g) >= w.stats->group_start(g + 1)) __builtin_trap();
    } else if (w.stats->member_bytes() != stats_before) {
        __builtin_trap();
    }
    // The same bytes are tried under both versions. The snapshot is taken inside the loop because
    // the first pass may have accepted them and changed the state.
    for (std::int32_t version : {off_dat_last_rating_version, 254018}) {
        const std::vector<std::uint8_t> before = w.officials->member_bytes();
        if (w.officials->read_member(bytes, version)) {
            // Accepted records must name one of the 5 officials allocated in WORLD, 0 to 4; -1
            // traps too.
            for (const OFFICIAL_SEASON_RECORD& r : w.officials->records())
                if (r.official < 0 || r.official >= 5) __builtin_trap();
        } else if (w.officials->member_bytes() != before) {
            __builtin_trap();
        }
    }
    const std::vector<std::uint8_t> simulated_before = w.simulated->member_bytes();
    if (w.simulated->read_member(bytes)) {
        if (w.simulated->member_bytes() != bytes) __builtin_trap();
    } else if (w.simulated->member_bytes() != simulated_before) {
        __builtin_trap();
    }
    // The reader gets a C string, so the climate text ends at the first zero byte of the input.
    const std::string text(bytes.begin(), bytes.end());
    const int regions = w.weather->read_climates(text.c_str());
    // A negative result may only be -1, and any other must equal region_count() and be at most
    // 1000: -2 traps, and so does 3 with 2 regions stored.
    if (regions > 1000 || regions != (regions < 0 ? -1 : w.weather->region_count())) __builtin_trap();
    w.reports.clear();
    return 0;
}

std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs()
{
    WORLD& w = world();
    std::vector<std::vector<std::uint8_t>> seeds;
    seeds.push_back(w.stats->member_bytes());
    seeds.push_back(w.officials->member_bytes());
    // The world's object starts without groups, so a separate one is dealt five numbers to give a
    // seed with content.
    SIMULATED_STATS groups;
    groups.groups() = SIMULATED_STATS::deal({1, 2, 3, 4, 5});
    seeds.push_back(groups.member_bytes());
    const std::string climate = "1\n1 Region\nA 0, W1, W2, W3, W4, W5, P1, P2, P3, P4, P5, H1, H2, H3, H4, H5, H6, H7\n"
                                "B 90, W1, W2, W3, W4, W5, P1, P2, P3, P4, P5, H1, H2, H3, H4, H5, H6, H7\n"
                                "C 180, W1, W2, W3, W4, W5, P1, P2, P3, P4, P5, H1, H2, H3, H4, H5, H6, H7\n"
                                "D 270, W1, W2, W3, W4, W5, P1, P2, P3, P4, P5, H1, H2, H3, H4, H5, H6, H7\n";
    seeds.emplace_back(climate.begin(), climate.end());
    return seeds;
}
