/*
 * Checks the weather from the climate text to the news about a match that could not be played. A
 * fixture leads to its city, whose stored values are compared with the thresholds of the current
 * period in the city's region; this gives wind, rain and temperature, and from those follow the
 * state of the pitch and whether the match is put off. The tests set a city's values directly, so
 * the weather is known in advance and only the postponement is left to chance. The tables, key
 * nations and services are global, and each test builds them up and clears them again.
 */
#include "code/matchday/weather.h"

#include <string>

#include <gtest/gtest.h>

#include "base/random.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/database/names/index_global_names.h"
#include "code/matchday/matchday_common.h"
#include "code/news/news_item.h"
#include "code/services/service_slot.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace {

// Writes one line of the climate text, for example "Winter 0, W10, W20" and so on: the period's
// name, its first day of the year and its thresholds.
std::string period(const char* name, int start, const char* thresholds)
{
    return std::string(name) + " " + std::to_string(start) + ", " + thresholds + "\n";
}

// Five steps for wind, five for rain and seven for the temperature band. Even tens make it easy to
// see which steps a value has passed.
constexpr const char* even_steps = "W10, W20, W30, W40, W50, P10, P20, P30, P40, P50, H10, H20, H30, H40, H50, H60, H70";
constexpr const char* all_zero = "W0, W0, W0, W0, W0, P0, P0, P0, P0, P0, H0, H0, H0, H0, H0, H0, H0";
// The first wind step is 0 and the others 100, so a small value such as 5 passes the first step
// alone.
constexpr const char* breezy = "W0, W100, W100, W100, W100, P0, P0, P0, P0, P0, H0, H0, H0, H0, H0, H0, H0";

// Two regions of four periods each. The second has its first period begin on day 59, which leaves
// days at the start of the year that belong to none of its periods by date.
std::string climates()
{
    return "# regions\n2\n"
           "1 Temperate\n" + period("Winter", 0, even_steps) + period("Spring", 91, even_steps) +
           period("Summer", 182, even_steps) + period("Autumn", 273, even_steps) +
           "\n2 Late\n" + period("One", 59, all_zero) + period("Two", 150, all_zero) + period("Three", 240, all_zero) +
           period("Four", 330, breezy);
}

}  // namespace

class WEATHER_CONDITIONS : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::make_test_world();
        setup_key_nations();
        assign_key_nation_slots();
        DATABASE_TABLES& db = database_tables();
        // Puts each city in the first region before one is moved to the second, so a test knows
        // which thresholds apply.
        for (CITY& city : db.cities.counted()) city.weather_region = 0;
        db.cities[1].weather_region = 1;  // Scotland: the late region
        for (STADIUM& stadium : db.stadiums.counted()) stadium.capacity = 15000;
        weather = std::make_unique<WEATHER>("");
        // Stops the setup if the text was not read as two regions, since the tests rely on both.
        ASSERT_EQ(weather->read_climates(climates().c_str()), 2);
        // A fixed seed makes the random draws the same in each run.
        seed_random_numbers(3);
    }
    void TearDown() override
    {
        // The weather object goes first, while the tables it was built on still exist.
        weather.reset();
        reset_key_nations();
        database_tables().reset();
        reset_game_state();
        reset_index_globals();
        reset_services();
    }
    // City 0's values and kind.
    void set_city(int v0, int v1, int v2, int kind, std::int32_t city = 0)
    {
        // Writes the stored values directly: v0 is compared with the wind steps, v1 with the rain
        // steps and v2 with the temperature steps.
        CITY_WEATHER* c = weather->city(city);
        ASSERT_NE(c, nullptr);
        c->values[0] = static_cast<std::uint8_t>(v0);
        c->values[1] = static_cast<std::uint8_t>(v1);
        c->values[2] = static_cast<std::uint8_t>(v2);
        c->kind = static_cast<std::uint8_t>(kind);
    }
    // Uses the home club's id for its stadium as well and the next id for the away club, so one
    // number chooses the ground, the city and both sides.
    static WEATHER_FIXTURE fixture(std::int32_t home, int day, int part = 1, std::int32_t comp = 0)
    {
        WEATHER_FIXTURE f;
        f.comp_id = comp;
        f.stadium_id = home;
        f.home_id = home;
        f.away_id = home + 1;
        f.day = day;
        f.year = 2001;
        f.part_of_day = part;
        return f;
    }
    MATCH_WEATHER weather_of(const WEATHER_FIXTURE& f) const
    {
        MATCH_WEATHER w;
        weather->get_fixture_weather(w, f);
        return w;
    }

    test_support::RECORDING_REPORTS reports;
    std::unique_ptr<WEATHER> weather;
};

TEST_F(WEATHER_CONDITIONS, temperature_bands_give_the_table_values_and_the_evening_cools)
{
    struct CASE {
        int band, day, part, temperature;
    };
    // The evening is part 2, and how much it cools depends on the band: band 4 falls from 23 to
    // 18, band 1 only from -4 to -6.
    const CASE cases[] = {{0, 50, 1, 1}, {1, 13, 1, -4}, {2, 6, 1, 12}, {3, 3, 1, 15}, {4, 100, 1, 23}, {4, 100, 2, 18},
                          {5, 1, 1, 34}, {6, 7, 1, 35}, {1, 13, 2, -6}};
    for (const CASE& c : cases)
        EXPECT_EQ(WEATHER::band_temperature(c.band, c.day, c.part), +c.temperature) << c.band << " " << c.day;
}

TEST_F(WEATHER_CONDITIONS, thresholds_pick_wind_rain_and_band_and_frost_turns_rain_to_snow)
{
    // With steps of ten, 15 passes W10 only, which gives wind 1, and 25 passes P10 and P20. The 5
    // lies below H10, and band 1 on day 13 is -4 as in the table test above.
    set_city(15, 25, 5, 1);  // breezy, drizzle, band 1
    MATCH_WEATHER w = weather_of(fixture(0, 13));
    EXPECT_EQ(+w.wind, 1);
    EXPECT_EQ(+w.temperature, -4);
    EXPECT_EQ(+w.precipitation, 7);  // drizzle below zero with kind 1: hail
    EXPECT_EQ(+w.kind, 1);
    // 55 is past W50 and gives wind 0. 45 is past P40 but not P50, which is a downpour; below zero
    // with kind 2 it becomes 9.
    set_city(55, 45, 5, 2);  // past every wind step, downpour, frozen with kind 2
    w = weather_of(fixture(0, 13));
    EXPECT_EQ(+w.wind, 0);
    EXPECT_EQ(+w.precipitation, 9);
    // The same rain and frost as before with kind 0 gives 8, so the kind alone chooses between the
    // two.
    set_city(5, 45, 5, 0);
    EXPECT_EQ(weather_of(fixture(0, 13)).precipitation, 8);
    set_city(5, 15, 5, 0);
    EXPECT_EQ(weather_of(fixture(0, 13)).precipitation, 6);  // wet below zero: sleet
}

TEST_F(WEATHER_CONDITIONS, a_day_before_the_first_period_uses_the_fourth)
{
    // City 1 lies in the second region, and club 8 plays there. Day 5 comes before day 59, so the
    // period from day 330 applies and 5 passes only W0: wind 1. Day 60 is in the first period,
    // where 5 is past all five steps and the wind is 0.
    set_city(5, 5, 5, 0, 1);
    EXPECT_EQ(weather_of(fixture(8, 5)).wind, 1);
    EXPECT_EQ(weather_of(fixture(8, 60)).wind, 0);
}

TEST_F(WEATHER_CONDITIONS, ground_conditions_follow_rain_temperature_capacity_and_heating)
{
    DATABASE_TABLES& db = database_tables();
    const WEATHER_FIXTURE f = fixture(0, 6);
    // The fields are wind, precipitation, temperature and kind. The weather is given by hand, so
    // the thresholds play no part in this test.
    MATCH_WEATHER downpour{0, 5, 12, 0};
    EXPECT_EQ(weather->get_match_conditions(downpour, f), ground_water_logged);
    // The same rain on a ground twice as large leaves mud and no standing water. The capacity is
    // read from the table at each call, so changing it here is enough.
    db.stadiums[0].capacity = 30000;
    EXPECT_EQ(weather->get_match_conditions(downpour, f), ground_muddy);
    MATCH_WEATHER heavy_snow{0, 9, -3, 2};
    db.stadiums[0].capacity = 15000;
    EXPECT_EQ(weather->get_match_conditions(heavy_snow, f), ground_snowy);
    db.stadiums[0].capacity = 25000;
    EXPECT_EQ(weather->get_match_conditions(heavy_snow, f), ground_muddy);
    // The capacity is still 25000 from the lines above, and at 30 degrees the pitch is hard. At
    // 40000 the same heat leaves it only dry.
    MATCH_WEATHER hot{0, 0, 30, 0};
    EXPECT_EQ(weather->get_match_conditions(hot, f), ground_hard);
    db.stadiums[0].capacity = 40000;
    EXPECT_EQ(weather->get_match_conditions(hot, f), ground_dry);
    // The roof outweighs the weather: the downpour that flooded the pitch at first now leaves it
    // normal.
    db.stadiums[0].retractable_roof = 1;
    EXPECT_EQ(weather->get_match_conditions(downpour, f), ground_normal);
}

TEST_F(WEATHER_CONDITIONS, only_league_matches_of_the_home_division_outside_the_season_close_are_put_off)
{
    DATABASE_TABLES& db = database_tables();
    db.stadiums[0].capacity = 5000;
    set_city(5, 45, 5, 0);  // light snow at -4 degrees on a small ground: nearly always postponed
    KEY_NATION& england = get_key_nation(find_key_nation(&db.nations[0]));
    england.season_end = DATE::DATE_from_day_of_year(150, 2001);
    // Day 91 is 59 days before the season's end on day 150, and no match is put off. Day 90, set
    // below, is 60 days before it, and there matches are postponed. Only today's date changes
    // between the two loops.
    game_state().today = DATE::DATE_from_day_of_year(91, 2001);
    for (int n = 0; n < 50; ++n) EXPECT_EQ(weather->check_fixture(fixture(0, 13)), 0);
    game_state().today = DATE::DATE_from_day_of_year(90, 2001);
    int put_off = 0;
    // Whether a match is put off is drawn, so the test counts over 50 tries and asks for more than
    // 40 where an exact number would depend on the seed.
    for (int n = 0; n < 50; ++n) put_off += weather->check_fixture(fixture(0, 13)) != 0;
    EXPECT_GT(put_off, 40);
    // A cup match is never put off; nor is any match under a roof.
    for (int n = 0; n < 50; ++n) EXPECT_EQ(weather->check_fixture(fixture(0, 13, 1, 2)), 0);
    db.stadiums[0].retractable_roof = 1;
    for (int n = 0; n < 50; ++n) EXPECT_EQ(weather->check_fixture(fixture(0, 13)), 0);
}

TEST_F(WEATHER_CONDITIONS, a_damaged_climate_file_is_refused_with_a_report_and_a_later_bad_region_ends_the_list)
{
    // An empty text, counts of zero, below zero and above the limit, a word in place of the
    // number, and a first region whose period breaks off.
    const char* bad[] = {"", "0\n", "-3\n", "1001\n", "two\n", "1\n1 Name\nWinter 0, W1\n"};
    for (const char* text : bad) {
        reports.clear();
        EXPECT_EQ(weather->read_climates(text), -1) << text;
        // The two regions read in SetUp are gone after the first refusal, so a failed reading
        // leaves an empty list and not the old one.
        EXPECT_EQ(weather->region_count(), 0);
        EXPECT_EQ(reports.error_count(), 1u);
    }
    // Without regions a fixture keeps the weather its caller set.
    MATCH_WEATHER kept{3, 3, 3, 1};
    weather->get_fixture_weather(kept, fixture(0, 13));
    EXPECT_EQ(+kept.wind, 3);
    reports.clear();
    // The text announces three regions, but the second is broken. The first is kept, the reading
    // ends there without a report, and its name is cut to 25 characters.
    const std::string text = "3\n1 AVeryLongRegionNameThatRunsOnAndOn\n" + period("A", 0, even_steps) + period("B", 1, even_steps) +
                             period("C", 2, even_steps) + period("D", 3, even_steps) + "2 Broken\nA 0, W1\n";
    EXPECT_EQ(weather->read_climates(text.c_str()), 1);
    EXPECT_EQ(std::string(weather->region(0).name), "AVeryLongRegionNameThatRu");
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(WEATHER_CONDITIONS, texts_name_the_wind_the_rain_and_the_pitch)
{
    char text[128];
    WEATHER::get_weather_text(text, sizeof text, MATCH_WEATHER{2, 5, 12, 0});
    // The degree sign and the C are separate literals because a hex escape takes in each hex digit
    // that follows, and C is one.
    EXPECT_STREQ(text, "Gusty, Downpour, 12\xB0" "C");
    // Calm wind is left out of the text. "Dry" appears when there is neither wind nor rain, while
    // the next case, with wind and no rain, names the wind alone.
    WEATHER::get_weather_text(text, sizeof text, MATCH_WEATHER{0, 0, -2, 0});
    EXPECT_STREQ(text, "Dry, -2\xB0" "C");
    WEATHER::get_weather_text(text, sizeof text, MATCH_WEATHER{3, 0, 20, 0});
    EXPECT_STREQ(text, "Strong Wind, 20\xB0" "C");
    WEATHER::get_pitch_text(text, sizeof text, ground_water_logged);
    EXPECT_STREQ(text, "Water-logged");
    WEATHER::get_pitch_text(text, sizeof text, 0);
    EXPECT_STREQ(text, "Normal");
}

TEST_F(WEATHER_CONDITIONS, the_abandonment_news_keeps_the_full_check_and_chooses_its_text_by_it)
{
    const WEATHER_FIXTURE f = fixture(0, 13);
    // A fixture without a noted check gives 0.
    EXPECT_EQ(weather->last_abandon_check(f), 0);
    weather->note_abandon_check(f, check_abandoned | check_floodlights);
    // The check is a set of bits: 2 for abandoned and 16 for the floodlights make 18. Both bits
    // have to be kept, since the reason in the news is chosen by the second.
    EXPECT_EQ(weather->last_abandon_check(f), 18);
    struct CASE {
        int result;
        const char* ending;
    };
    // Each result contains the 2 for abandoned. 18 adds 16 for the floodlights, 6 adds 4 for snow
    // and 10 adds 8 for water; 2 alone has no reason and gets the general text.
    const CASE cases[] = {{18, "has been abandoned due to floodlight failure during the match."},
                          {6, "was abandoned due to excessive snowfall making play untenable."},
                          {10, "has been abandoned due to a water-logged condition of the pitch."},
                          {2, "was abandoned and will be replayed at a later date."}};
    for (const CASE& c : cases) {
        NEWS_ITEM item(news_type_abandoned);
        // The fields are the home club, the away club, the competition and the result of the
        // check.
        item.set_field(0, 0);
        item.set_field(1, 1);
        item.set_field(2, 0);
        item.set_field(3, c.result);
        char text[512];
        // Part 1 is the body of the news. Part 0, used for the postponement below, is its
        // headline.
        WEATHER::get_abandoned_news_text(item, 1, text, sizeof text);
        const std::string body = text;
        // Being found at position 0 means that the body begins with this sentence.
        EXPECT_EQ(body.find("The English Premier Division match between England club 0 and England club 1 "), 0u) << body;
        EXPECT_NE(body.find(c.ending), std::string::npos) << body;
    }
    NEWS_ITEM item(news_type_postponed);
    item.set_field(0, 0);
    item.set_field(1, 1);
    item.set_field(2, 0);
    // 9 contains the same 8 for a water-logged pitch as the 10 above, here with 1 in place of 2.
    item.set_field(3, 9);
    char text[512];
    WEATHER::get_postponed_news_text(item, 0, text, sizeof text);
    EXPECT_STREQ(text, "England club 0 vs England club 1 English Premier Division match postponed");
    WEATHER::get_postponed_news_text(item, 1, text, sizeof text);
    EXPECT_NE(std::string(text).find("has been postponed due to a water-logged pitch."), std::string::npos);
}

namespace {

TEST_F(WEATHER_CONDITIONS, the_kept_state_comes_back_byte_for_byte_and_a_damaged_one_changes_nothing)
{
    // 100 is the highest value a city may hold and 2 the highest kind, so the round trip includes
    // both limits.
    set_city(10, 55, 100, 2);
    weather->note_abandon_check(fixture(0, 40), 7);
    weather->note_abandon_check(fixture(2, 41, 2), 3);
    const std::vector<std::uint8_t> bytes = weather->state_bytes();
    // Four bytes for the number of cities, four for each city, four for the number of checks and
    // twenty for each of the two checks.
    ASSERT_EQ(bytes.size(), 4 + 4 * static_cast<std::size_t>(database_tables().cities.count) + 4 + 2 * 20);

    WEATHER other("");
    ASSERT_TRUE(other.read_state(bytes));
    EXPECT_EQ(other.state_bytes(), bytes);
    // The check is found again by its fixture, so the stored record identifies the match as well
    // as the result.
    EXPECT_EQ(other.last_abandon_check(fixture(0, 40)), 7);
    EXPECT_EQ(other.city(0)->values[2], 100);

    struct CASE {
        const char* fault;
        void (*spoil)(std::vector<std::uint8_t>&);
    };
    // Numbers are stored with the low byte first. Byte 0 therefore raises the number of cities by
    // one, bytes 4 and 7 are the first value and the kind of city 0, and the byte just before the
    // two checks is the highest of their count, where 0x80 makes it negative.
    const CASE cases[] = {
        {"empty", [](std::vector<std::uint8_t>& b) { b.clear(); }},
        {"one city too many", [](std::vector<std::uint8_t>& b) { ++b[0]; }},
        {"cut inside the checks", [](std::vector<std::uint8_t>& b) { b.pop_back(); }},
        {"one byte too many", [](std::vector<std::uint8_t>& b) { b.push_back(0); }},
        {"a value above 100", [](std::vector<std::uint8_t>& b) { b[4] = 101; }},
        {"a kind above 2", [](std::vector<std::uint8_t>& b) { b[7] = 3; }},
        {"a negative check count", [](std::vector<std::uint8_t>& b) { b[b.size() - 2 * 20 - 1] = 0x80; }},
    };
    WEATHER fresh("");
    // The state before any reading. Since the same object is used for all the cases, a reading
    // that changed it before failing would show up here.
    const std::vector<std::uint8_t> before = fresh.state_bytes();
    for (const CASE& c : cases) {
        std::vector<std::uint8_t> damaged = bytes;
        c.spoil(damaged);
        EXPECT_FALSE(fresh.read_state(damaged)) << c.fault;
        EXPECT_EQ(fresh.state_bytes(), before) << c.fault;
    }
}

}  // namespace
