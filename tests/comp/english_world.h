// The English chain's test world: the small test world with its clubs replaced by the five English
// divisions at their real sizes (20, 24, 24, 24, 22), three feeder leagues of four clubs each and two clubs of
// the holding division, every club with a ground of 30,000 seats and a computer manager, then the six
// national sides. Within a division the clubs' ids rise down the table they are listed in; the reputations
// fall with the id. Competitions: 0 the top division, 1 the first, 10 the second, 11 the third, 12 the
// Conference, 13-15 the feeder leagues, 16 the holding division.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "base/random.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/database/names/index_globals.h"
#include "code/news/news_store.h"
#include "code/services/service_slot.h"
#include "tests/support/recording_reports.h"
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

    const std::int32_t clubs = league_club_total();
    test_support::allocate_with_ids(tables.stadiums, clubs);
    test_support::allocate_with_ids(tables.clubs, clubs + 6);
    tables.nation_club_count = 6;
    test_support::allocate_with_ids(tables.staff, clubs + 16);
    for (std::int32_t c = 0; c < clubs + 6; ++c) {
        CLUB& k = tables.clubs.records[static_cast<std::size_t>(c)];
        const bool national = c >= clubs;
        char name[51];
        std::snprintf(name, sizeof name, national ? "National side %d" : "Club %d", c);
        test_support::set_text(k.name, name);
        test_support::set_text(k.short_name, name);
        k.nation = national ? (c - clubs) % 3 : 0;
        k.manager = no_link;
        k.chairman = no_link;
        k.stadium = no_link;
        k.second_stadium = no_link;
        k.division = no_link;
        k.last_division = no_link;
        k.other_division = no_link;
        k.continental_comp_id = -1;
        for (int i = 0; i < 50; ++i) k.squad[i] = no_link;
        if (national) continue;
        std::int32_t division = holding_id;
        for (int d = 0; d < 5; ++d)
            if (c >= first_club(d) && c < first_club(d + 1)) division = division_ids[d];
        for (int f = 0; f < 3; ++f)
            if (c >= first_feeder_club(f) && c < first_feeder_club(f) + feeder_size) division = feeder_ids[f];
        k.division = division;
        k.last_division = division;
        k.stadium = c;
        k.manager = c;
        k.reputation = static_cast<std::int16_t>(9000 - 50 * c);
        k.professional_status = 1;
        STADIUM& ground = tables.stadiums.records[static_cast<std::size_t>(c)];
        test_support::set_text(ground.name, name);
        ground.city = 0;
        ground.linked_stadium = no_link;
        ground.capacity = 30000;
        ground.seated_capacity = 30000;
    }
    for (std::int32_t s = 0; s < clubs + 16; ++s) {
        STAFF& person = tables.staff.records[static_cast<std::size_t>(s)];
        const bool human = s >= clubs;
        person.club = human ? no_link : s;
        person.nation = 0;
        person.national_side = no_link;
        person.player = no_link;
        person.non_player = no_link;
        person.preferences = no_link;
        person.kind = human ? 0 : 1;
    }
}

class ENGLISH_WORLD : public ::testing::Test {
protected:
    void make_world(bool conference_played)
    {
        make_english_world(conference_played);
        ASSERT_EQ(setup_key_nations(), 1);
        assign_key_nation_slots();
        ::setenv("ZEV_TEMP", folder.path().c_str(), 1);
        reset_comp_objects(database_tables().comps.count);
        create_fixture_manager(2001);
        create_news(nullptr);
        seed_random_numbers(11);
        game_state().unique_game_id = 4242;
        game_state().today = DATE::DATE_from_dmy(1, 6, 2001);
    }
    void TearDown() override
    {
        destroy_news();
        reset_fixture_calendar();
        reset_services();
        reset_comp_objects();
        reset_key_nations();
        database_tables().reset();
        reset_game_state();
        reset_index_globals();
        ::unsetenv("ZEV_TEMP");
    }
    static CLUB& club(std::int32_t id) { return *database_tables().clubs.get(id); }

    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
};

}  // namespace english_test
