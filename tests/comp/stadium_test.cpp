#include <gtest/gtest.h>

#include <cstring>

#include "code/comp/host_country.h"
#include "code/comp/stadium.h"
#include "code/database/national_sides.h"
#include "tests/comp/calendar_world.h"

namespace {

using calendar_test::CALENDAR_WORLD;

// The calendar world with six national stadiums (ids 24-29, two per nation, 24-26 the nations' own) and the
// club grounds at 20000 places; England's is the largest.
class STADIUMS : public CALENDAR_WORLD {
protected:
    void SetUp() override
    {
        CALENDAR_WORLD::SetUp();
        DATABASE_TABLES& t = database_tables();
        test_support::allocate_with_ids(t.stadiums, 30);
        for (int s = 0; s < 30; ++s) {
            STADIUM& stadium = t.stadiums.records[static_cast<std::size_t>(s)];
            stadium.city = s < 24 ? s / 8 : (s - 24) % 3;
            stadium.capacity = s < 24 ? 20000 + 100 * s : 60000 + s;
            stadium.linked_stadium = -1;
            std::snprintf(stadium.name, sizeof stadium.name, "Ground %d", s);
        }
        for (int n = 0; n < 3; ++n) t.nations.records[static_cast<std::size_t>(n)].national_stadium = 24 + n;
        t.cities.records[1].position_x = 3;  // Scotland's city lies 3 units from the others
        t.cities.records[2].position_x = 60;
        for (int c = 0; c < 24; ++c) t.clubs.records[static_cast<std::size_t>(c)].average_attendance = 10000;
        set_today(1, 6, 2001);
        create_host_country();
        create_stadium_manager();
    }
    void TearDown() override
    {
        destroy_stadium_manager();
        destroy_host_country();
        CALENDAR_WORLD::TearDown();
    }
    static STADIUM& stadium(int id) { return database_tables().stadiums.records[static_cast<std::size_t>(id)]; }
};

TEST_F(STADIUMS, the_venue_table_leaves_out_small_and_named_grounds)
{
    stadium(3).capacity = 4999;  // a small ground in a selected nation
    std::strcpy(stadium(4).name, "City of Manchester Stadium");
    stadium(17).capacity = 3000;  // Argentina is not selected
    stadium_manager->build_venue_table();
    EXPECT_EQ(stadium_manager->venues.size(), 28u);
    EXPECT_EQ(+stadium_manager->venue_order, 3);
    EXPECT_EQ(+stadium_manager->venues.front().stadium_id, 29);  // largest first
    for (const VENUE_ENTRY& v : stadium_manager->venues) {
        EXPECT_NE(+v.stadium_id, 3);
        EXPECT_NE(+v.stadium_id, 4);
    }
    EXPECT_EQ(+stadium_manager->venues.back().stadium_id, 17);
}

TEST_F(STADIUMS, bookings_and_their_pruning)
{
    const DATE a = DATE::DATE_from_dmy(10, 6, 2001), b = DATE::DATE_from_dmy(20, 7, 2001);
    stadium_manager->book_stadium(&stadium(5), &b);
    stadium_manager->book_stadium(&stadium(5), &a);
    EXPECT_FALSE(stadium_manager->is_stadium_free(&stadium(5), a));
    EXPECT_TRUE(stadium_manager->is_stadium_free(&stadium(6), a));
    EXPECT_TRUE(stadium_manager->is_stadium_free(&stadium(5), a.add_days(1)));
    stadium_manager->book_stadium(nullptr, &a);
    EXPECT_EQ(reports.error_count(), 1u);
    stadium_manager->daily_update(DATE::DATE_from_day_of_year(209, 2001));  // not a pruning day
    EXPECT_EQ(stadium_manager->bookings.size(), 2u);
    stadium_manager->daily_update(DATE::DATE_from_day_of_year(210, 2001));  // 30 July
    ASSERT_EQ(stadium_manager->bookings.size(), 1u);
    EXPECT_EQ(+stadium_manager->bookings[0].day, +b.day);
}

TEST_F(STADIUMS, venue_rules)
{
    FINLAND = 1;
    EUROPEAN_CHAMPIONS_CUP = 8;
    struct CASE {
        const char* name;
        std::int32_t rule, comp, home, away, given;
        std::int8_t stage;
        std::int32_t stadium;
        std::int8_t venue_flag;
    } cases[] = {
        {"home ground", 0, 0, 1, 2, 0, -1, 1, 0},
        {"no stadium", 1, 0, 1, 2, 0, -1, -1, 1},
        {"given", 0x10, 0, 1, 2, 7, -1, 7, 1},
        {"national stadium", 4, 3, 8, 9, 0, -1, 25, 1},
        {"finnish champions league match", 0, 8, 8, 0, 0, 0, 25, 1},
        {"finnish top-level match", 0, 8, 8, 0, 0, -1, 8, 0},
    };
    int day = 1;
    for (const CASE& c : cases) {
        FIXTURE f = on(c.comp, c.home, c.away, day++, 7, 2003);
        f.stage_index = c.stage;
        stadium_manager->set_fixture_venue(c.rule, &f, c.given);
        EXPECT_EQ(+f.stadium_id, +c.stadium) << c.name;
        EXPECT_EQ(+f.venue_flag, +c.venue_flag) << c.name;
    }
    // A national side without a ground plays in its own nation, at a ground that fits 60000.
    FIXTURE international = on(9, 24, 25, 20, 7, 2003, 10);
    stadium_manager->set_fixture_venue(0, &international, 0);
    EXPECT_TRUE(international.stadium_id == 24 || international.stadium_id == 27) << +international.stadium_id;
    EXPECT_EQ(+international.venue_flag, 1);
    stadium_manager->set_fixture_venue(0, nullptr, 0);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(STADIUMS, a_booked_finnish_national_stadium_keeps_the_home_ground)
{
    FINLAND = 1;
    EUROPEAN_CHAMPIONS_CUP = 8;
    FIXTURE f = on(8, 8, 0, 8, 7, 2003);
    f.stage_index = 0;
    const DATE date = fixture_date(f);
    stadium_manager->book_stadium(&stadium(25), &date);
    stadium_manager->set_fixture_venue(0, &f, 0);
    EXPECT_EQ(+f.stadium_id, 8);
}

TEST_F(STADIUMS, englands_national_stadium_closes_until_july_2003)
{
    WALES = 1;
    stadium_manager->daily_update(DATE::DATE_from_dmy(2, 6, 2001));
    EXPECT_EQ(+stadium_manager->closed_national_stadium, 24);
    EXPECT_EQ(+database_tables().nations.records[0].national_stadium, -1);
    FIXTURE final_tie = on(2, 0, 1, 15, 4, 2002);  // the English cup
    stadium_manager->set_fixture_venue(4, &final_tie, 0);
    EXPECT_EQ(+final_tie.stadium_id, 25);  // Wales's national stadium
    EXPECT_EQ(+final_tie.venue_flag, 1);
    stadium_manager->daily_update(DATE::DATE_from_dmy(1, 6, 2003));
    EXPECT_EQ(+stadium_manager->closed_national_stadium, -1);
    EXPECT_EQ(+database_tables().nations.records[0].national_stadium, 24);
    EXPECT_EQ(+stadium(24).capacity, 90000);
    EXPECT_EQ(+stadium(24).seated_capacity, 90000);
    FIXTURE later = on(2, 0, 1, 15, 4, 2004);
    stadium_manager->set_fixture_venue(4, &later, 0);
    EXPECT_EQ(+later.stadium_id, 24);
}

TEST_F(STADIUMS, monaco_size_classes_and_capacity_fit)
{
    std::strcpy(database_tables().clubs.records[16].name, "AS Monaco");
    FIXTURE f = on(0, 1, 2, 8, 7, 2003);
    stadium_manager->set_fixture_venue(venue_monaco, &f, 0);
    EXPECT_EQ(+f.stadium_id, 16);
    FIXTURE monaco_plays = on(0, 16, 2, 8, 7, 2003);
    stadium_manager->set_fixture_venue(venue_monaco, &monaco_plays, 0);
    EXPECT_EQ(+monaco_plays.stadium_id, 24);  // the competition nation's national stadium
    std::strcpy(database_tables().clubs.records[16].name, "Argentina club 16");
    FIXTURE no_monaco = on(0, 1, 2, 8, 7, 2003);
    stadium_manager->set_fixture_venue(venue_monaco, &no_monaco, 0);
    EXPECT_EQ(+no_monaco.stadium_id, 24);

    // Rule 4 in a nation without a national stadium takes the largest other ground.
    database_tables().nations.records[1].national_stadium = -1;
    stadium_manager->build_venue_table();
    FIXTURE scottish = on(3, 8, 9, 11, 7, 2003);
    stadium_manager->set_fixture_venue(4, &scottish, 0);
    EXPECT_EQ(+scottish.stadium_id, 28);

    // Two matches of one day with the same size class get different grounds (every ninth belongs to a class).
    stadium(28).city = 0;
    stadium(29).city = 0;
    stadium_manager->build_venue_table();
    FIXTURE first = on(0, 0, 1, 9, 7, 2003), second = on(0, 2, 3, 9, 7, 2003);
    stadium_manager->set_fixture_venue(0x40, &first, 0);
    stadium_manager->set_fixture_venue(0x40, &second, 0);
    EXPECT_EQ(+first.stadium_id, 29);  // the largest English ground that is not a national stadium
    EXPECT_EQ(+second.stadium_id, 1);  // the tenth
    FIXTURE third = on(0, 4, 5, 9, 7, 2003);
    stadium_manager->set_fixture_venue(0x80, &third, 0);
    EXPECT_EQ(+third.stadium_id, 28);

    // A friendly of an Italian club is played at a ground chosen by capacity, never a club's own.
    ITALY = 0;
    FRIENDLY = 10;
    FIXTURE friendly = on(10, 0, 1, 10, 7, 2003, 1);
    stadium_manager->set_fixture_venue(0, &friendly, 0);
    EXPECT_NE(+friendly.stadium_id, -1);
    EXPECT_NE(+friendly.stadium_id, 0);
    EXPECT_NE(+friendly.stadium_id, 1);
    EXPECT_EQ(+friendly.venue_flag, 1);

}

TEST_F(STADIUMS, the_state_file_in_both_versions)
{
    stadium_manager->bookings.clear();
    stadium_manager->booking_capacity = 0;
    const DATE d = DATE::DATE_from_day_of_year(5, 2002);
    stadium_manager->book_stadium(&stadium(3), &d);
    stadium_manager->venues = {{1, 0, 1, 25}};
    stadium_manager->venue_capacity = 30;
    stadium_manager->venue_order = 1;
    stadium_manager->closed_national_stadium = 24;
    ASSERT_EQ(stadium_manager->save_to_disk(), 1);
    const std::vector<std::uint8_t> expected = {
        30, 0, 0, 0, 1, 0, 0, 0,                      // booking capacity and count
        3,  0, 0, 0, 5, 0, 0xD2, 0x07, 0, 0, 0, 0,    // stadium 3 on day 5 of 2002
        30, 0, 0, 0, 1, 0, 0, 0, 1,                   // venue capacity, count, order
        1,  0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 25, 0, 0, 0,
        24, 0, 0, 0};                                 // the closed national stadium
    const auto bytes = file_bytes("Stadium.tmp");
    EXPECT_EQ(bytes, expected);
    STADIUM_MANAGER loaded;
    EXPECT_EQ(+loaded.closed_national_stadium, 24);
    ASSERT_EQ(loaded.save_to_disk(), 1);
    EXPECT_EQ(file_bytes("Stadium.tmp"), expected);

    // An older game's file ends before the closed stadium.
    write_bytes("Stadium.tmp", std::vector<std::uint8_t>(expected.begin(), expected.end() - 4));
    STADIUM_MANAGER old(253992);
    EXPECT_EQ(+old.closed_national_stadium, -1);
    EXPECT_EQ(old.venues.size(), 1u);
    EXPECT_EQ(reports.error_count(), 0u);

    const std::vector<std::vector<std::uint8_t>> damaged = {
        std::vector<std::uint8_t>(expected.begin(), expected.end() - 4),  // short for a new game
        [&] { auto b = expected; b[4] = 40; return b; }(),               // more bookings than capacity
        [&] { auto b = expected; b[8] = 99; return b; }(),               // a bad stadium id
        [&] { auto b = expected; b[28] = 7; return b; }(),               // a bad order
        {1, 2, 3},
    };
    for (const auto& bad : damaged) {
        reports.clear();
        write_bytes("Stadium.tmp", bad);
        EXPECT_EQ(loaded.load_from_disk(), 0);
        EXPECT_EQ(reports.error_count(), 1u);
        EXPECT_EQ(+loaded.closed_national_stadium, 24);  // the state as it was
        EXPECT_EQ(loaded.bookings.size(), 1u);
    }
}

TEST_F(STADIUMS, crowds)
{
    std::int32_t out[3] = {7, 7, 7};
    EXPECT_EQ(stadium_manager->get_attendance(nullptr, out), 15000);
    EXPECT_EQ(out[0], 7);
    FIXTURE f = on(0, 0, 1, 8, 7, 2003);
    stadium_manager->set_fixture_venue(0, &f, 0);
    const std::int32_t total = stadium_manager->get_attendance(&f, out);
    EXPECT_EQ(total, out[0]);
    EXPECT_GT(total, 0);
    EXPECT_LE(out[1] + out[2], +stadium(0).capacity);
    stadium(0).capacity = 1000;
    database_tables().clubs.records[0].reputation = 2600;
    stadium_manager->get_attendance(&f, out);
    EXPECT_EQ(+stadium(0).capacity, 5000);
    stadium(0).capacity = 100;
    database_tables().clubs.records[0].reputation = 0;
    stadium_manager->get_attendance(&f, out);
    EXPECT_EQ(+stadium(0).capacity, 1500);

    // The travel fraction: a long journey to a home ground gives the least share, not a large square.
    const CITY* near = &database_tables().cities.records[0];
    const CITY* far = &database_tables().cities.records[2];
    struct CASE {
        const CITY* club_city;
        std::int8_t venue_flag;
        std::int8_t kind;
        double factor;
        double expected;
    } cases[] = {{near, 0, 2, 1, 1.0}, {far, 0, 2, 1, 0.05}, {far, 1, 2, 1, 0.05},
                 {far, 0, 10, 1, 0.2}, {far, 0, 2, 16, 0.4}};
    for (const CASE& c : cases) {
        FIXTURE g = f;
        g.venue_flag = c.venue_flag;
        g.kind = c.kind;
        EXPECT_NEAR(stadium_manager->get_travelling_fraction(g, near, c.club_city, c.factor), c.expected, 1e-9);
    }
    FIXTURE abroad = on(8, 0, 16, 8, 7, 2003, 5);
    EXPECT_NEAR(stadium_manager->get_travelling_fraction(abroad, near, far, 1), 0.03, 1e-9);
}

TEST_F(STADIUMS, a_club_at_its_own_ground_draws_its_divisions_league_crowd)
{
    // Club 0 at home to club 1 in their division, both grounds in one city (x 1.35), no form terms.
    FIXTURE f = on(0, 0, 1, 8, 7, 2003);
    stadium_manager->set_fixture_venue(0, &f, 0);
    ASSERT_EQ(+f.venue_flag, 0);
    CLUB& home = database_tables().clubs.records[0];
    struct CASE {
        std::int16_t r;
        std::int32_t attendance;  // the club's average, minimum and maximum
        std::uint8_t tenancy;
        std::int32_t home_crowd;
    } cases[] = {
        {14, 200, 1, 10000}, {13, 200, 1, 8000}, {12, 200, 1, 6000}, {9, 200, 1, 3750}, {8, 200, 1, 3000},
        {5, 200, 1, 1500},   {4, 200, 1, 1000},  {3, 200, 1, 750},   {14, 200, 0, 270},
        {14, 20000, 1, 19000},  // the ground holds 19000 once the away end (5%) is set aside
        {3, 10000, 1, 6300},  // 13500 over 4500: a fifth of the 9000 counts
        {3, 10000, 0, 13500}, {3, 3000, 1, 4050}};  // 4050 under 4500: all of it counts
    for (const CASE& c : cases) {
        database_tables().comps.records[0].reputation = c.r;
        home.average_attendance = home.lowest_attendance = home.highest_attendance = c.attendance;
        home.owns_stadium = c.tenancy;
        std::int32_t out[3] = {};
        stadium_manager->get_attendance(&f, out);
        EXPECT_EQ(out[1], c.home_crowd) << c.r << " " << c.attendance << " " << +c.tenancy;
    }
    // A cup match is no league match: no floor.
    FIXTURE cup = on(2, 0, 1, 8, 7, 2003);
    stadium_manager->set_fixture_venue(0, &cup, 0);
    home.average_attendance = home.lowest_attendance = home.highest_attendance = 200;
    home.owns_stadium = 1;
    std::int32_t out[3] = {};
    stadium_manager->get_attendance(&cup, out);
    EXPECT_EQ(out[1], 270);
}

}  // namespace
