// The English chain's world for the tests and benchmarks: the small test world with its clubs replaced by the
// five English divisions at their real sizes (20, 24, 24, 24, 22), three feeder leagues of four clubs each and
// two clubs of the holding division, every club with a ground of 30,000 seats and a computer manager, then
// the six national sides. Within a division the clubs' ids rise down the list; the reputations fall with the
// id. Competitions: 0 the top division, 1 the first, 10 the second, 11 the third, 12 the Conference, 13-15 the
// feeder leagues, 16 the holding division.
#pragma once

#include "code/database/names/index_globals.h"
#include "tests/support/league_club_table.h"
#include "tests/support/test_world.h"

namespace english_test {

inline constexpr std::int32_t division_ids[5] = {0, 1, 10, 11, 12};
inline constexpr int division_sizes[5] = {20, 24, 24, 24, 22};
inline constexpr std::int32_t feeder_ids[3] = {13, 14, 15};
inline constexpr std::int32_t holding_id = 16;
inline constexpr int feeder_size = 4;
inline constexpr int holding_size = 2;

// The first club id of division d (0-4); the feeder f's first club; the holding division's first club.
inline std::int32_t first_club(int d)
{
    std::int32_t id = 0;
    for (int i = 0; i < d; ++i) id += division_sizes[i];
    return id;
}
inline std::int32_t first_feeder_club(int f) { return first_club(5) + f * feeder_size; }
inline std::int32_t league_club_total() { return first_feeder_club(3) + holding_size; }

inline void make_english_world(bool conference_played)
{
    test_support::make_test_world();
    DATABASE_TABLES& tables = database_tables();
    const char* names[] = {"English Second Division", "English Third Division", "English Conference",
                           "English Northern Premier League", "English Southern League", "English Isthmian League",
                           "English Lower Division"};
    for (std::int32_t c = 10; c <= 16; ++c) {
        CLUB_COMP& comp = tables.comps.records[static_cast<std::size_t>(c)];
        test_support::set_text(comp.name, names[c - 10]);
        comp.nation = 0;
        comp.continent = 0;
    }
    ENGLISH_PREMIER_DIVISION = 0;
    ENGLISH_FIRST_DIVISION = 1;
    ENGLISH_SECOND_DIVISION = 10;
    ENGLISH_THIRD_DIVISION = 11;
    ENGLISH_CONFERENCE = 12;
    tables.nations.records[0].selection_flags = static_cast<std::uint8_t>(conference_played ? 7 : 3);

    test_support::make_league_club_table(league_club_total(), [](CLUB& k, STADIUM& ground, std::int32_t c) {
        std::int32_t division = holding_id;
        for (int d = 0; d < 5; ++d)
            if (c >= first_club(d) && c < first_club(d + 1)) division = division_ids[d];
        for (int f = 0; f < 3; ++f)
            if (c >= first_feeder_club(f) && c < first_feeder_club(f) + feeder_size) division = feeder_ids[f];
        k.division = division;
        k.last_division = division;
        k.reputation = static_cast<std::int16_t>(9000 - 50 * c);
        k.professional_status = 1;
        ground.capacity = 30000;
        ground.seated_capacity = 30000;
    });
}

}  // namespace english_test
