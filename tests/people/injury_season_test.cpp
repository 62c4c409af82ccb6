#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/random.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/people/injury.h"
#include "code/services/competitions.h"
#include "code/services/managers.h"
#include "code/services/national_teams.h"
#include "code/services/service_slot.h"
#include "tests/people/people_world.h"
#include "tests/support/recording_reports.h"

using namespace test_support;

namespace {

class BREAK : public SEASON_BREAK_SERVICES {
public:
    std::uint16_t since_end = 10;
    std::uint16_t until_start = 30;
    bool get_season_break(const CLUB&, std::uint16_t* e, std::uint16_t* s) const override
    {
        *e = since_end;
        *s = until_start;
        return true;
    }
};

class HUMAN_CLUB_ZERO : public MANAGER_SERVICES {
public:
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override { return club.id == 0; }
};

}  // namespace

class INJURY_SEASON : public ::testing::Test {
protected:
    void SetUp() override
    {
        seed_random_numbers(17);
        make_people_world();
        for (std::int32_t p = 0; p < people_world_count; ++p) person(p).club = 0;
        CLUB& club = database_tables().clubs.records[0];
        for (int i = 0; i < 50; ++i) club.squad[i] = -1;
        for (std::int32_t p = 0; p < people_world_count; ++p) club.squad[p] = p;
    }
    void TearDown() override
    {
        destroy_news();
        get_injury().reset();
        database_tables().reset();
        reset_game_state();
    }
    INJURY& injury = get_injury();
};

TEST_F(INJURY_SEASON, holiday_days_between_seasons_cost_fitness)
{
    BREAK season_break;
    SCOPED_SERVICE<SEASON_BREAK_SERVICES> slot(&season_break);
    game_state().today = game_state().today.add_days(5);
    injury.update_fitness(0);
    EXPECT_EQ(+injury.get_record(0)->fitness, 10000 - 55 * 5);  // five holiday days, no training
    EXPECT_EQ(+injury.get_record(0)->condition, 10000);
}

TEST_F(INJURY_SEASON, a_player_away_with_a_national_squad_has_no_break)
{
    BREAK season_break;
    SCOPED_SERVICE<SEASON_BREAK_SERVICES> slot(&season_break);
    struct AWAY_ZERO : NATIONAL_DUTY_SERVICES {
        bool is_on_national_duty(const STAFF& person) const override { return person.id == 0; }
    } away;
    SCOPED_SERVICE<NATIONAL_DUTY_SERVICES> duty(&away);
    database_tables().clubs.records[0].continental_comp_id = -1;  // in no continental competition
    EXPECT_FALSE(injury.is_on_post_season_break(0));
    EXPECT_TRUE(injury.is_on_post_season_break(1));
    game_state().today = game_state().today.add_days(5);
    injury.update_fitness(0);
    injury.update_fitness(1);
    // No holiday for him: his five days count as days in season, not as 55 a day lost.
    EXPECT_NE(+injury.get_record(0)->fitness, 10000 - 55 * 5);
    EXPECT_EQ(+injury.get_record(1)->fitness, 10000 - 55 * 5);
}

TEST_F(INJURY_SEASON, start_fitness_follows_the_days_to_the_season)
{
    injury.set_start_fitness();
    EXPECT_EQ(+injury.get_record(0)->fitness, 10000 - 75 * 1);  // in season: the least unfitness
    BREAK season_break;
    SCOPED_SERVICE<SEASON_BREAK_SERVICES> slot(&season_break);
    struct CASE {
        std::uint16_t until_start;
        int fitness;
    };
    // f = d - natural fitness / 2 - byte 91 / 4 = d - 7, with d folded: above 80 gives 40, 41..80 gives 80 - d.
    const CASE cases[] = {{30, 10000 - 75 * 23}, {100, 10000 - 75 * 33}, {60, 10000 - 75 * 13}, {5, 10000 - 75 * 1}};
    for (const CASE& c : cases) {
        season_break.until_start = c.until_start;
        injury.set_start_fitness();
        EXPECT_EQ(+injury.get_record(0)->fitness, c.fitness) << c.until_start;
    }
    // A person without playing data leaves the squad; a player/coach becomes a coach.
    person(2).player = -1;
    person(2).club_job = 15;
    injury.set_start_fitness();
    EXPECT_EQ(+database_tables().clubs.records[0].squad[2], -1);
    EXPECT_EQ(person(2).club_job, 8);
}

TEST_F(INJURY_SEASON, human_managers_hear_of_returns_to_training)
{
    DATABASE_TABLES& tables = database_tables();
    allocate_with_ids(tables.staff, 20);
    for (std::int32_t p = 0; p < 20; ++p) {
        STAFF& staff = tables.staff.records[static_cast<std::size_t>(p)];
        staff.player = p < people_world_count ? p : -1;
        staff.club = p < people_world_count ? 0 : -1;
        staff.national_side = -1;
        staff.age = 25;
    }
    tables.staff.records[19].kind = 1;
    tables.staff.records[19].club = 0;
    tables.clubs.records[0].manager = 19;
    injury.new_game();
    HUMAN_CLUB_ZERO humans;
    SCOPED_SERVICE<MANAGER_SERVICES> managers(&humans);
    NEWS* store = create_news(nullptr);

    // A pulled hamstring: the injury news, then the light-training news on the day the days out have passed.
    const std::int32_t slot = injury.add_injury(28, false, 0, true, -1, 0);
    ASSERT_GE(slot, 0);
    const INJURY_RECORD leg = *injury.get_slot(slot);
    ASSERT_EQ(store->get_items(&tables.staff.records[19], 0).size(), 1u);
    EXPECT_EQ(+store->get_items(&tables.staff.records[19], 0)[0].type_id, 2000);
    EXPECT_EQ(store->get_items(&tables.staff.records[19], 0)[0].get_field(7), +leg.days_to_full);
    game_state().today = DATE(leg.start).add_days(leg.days_out);
    injury.process_human_squads();
    std::vector<NEWS_ITEM> items = store->get_items(&tables.staff.records[19], 0);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(+items[0].type_id, 2001);
    EXPECT_EQ(items[0].get_field(0), 0);
    EXPECT_EQ(items[0].get_field(8), leg.days_to_full - leg.days_out);
    injury.process_human_squads();  // told once
    EXPECT_EQ(store->get_items(&tables.staff.records[19], 0).size(), 2u);

    // A short faith healing has no light-training news: its outcome is decided at full fitness.
    const std::int32_t healing = injury.add_injury(77, false, 1, true, -1, 0);
    ASSERT_GE(healing, 0);
    game_state().today = game_state().today.add_days(injury.get_slot(healing)->days_to_full);
    EXPECT_EQ(injury.get_injury_status(&tables.staff.records[1]), injury_status_fit);
    items = store->get_items(&tables.staff.records[19], 0);
    const NEWS_ITEM back = items[0];
    EXPECT_EQ(+back.type_id, 2001);
    EXPECT_EQ(back.get_field(0), 1);
    EXPECT_EQ(back.get_field(1), 77);
    EXPECT_GE(back.get_field(9), 0);  // decided: 0 nothing, 1 partly, 2 cured
}

// What a screen shows is what the game's own query then finds, and showing it leaves the record, the injury
// table and the random draws as they were: between seasons with a low condition (the split of the days is
// drawn), and with an injury whose time is up (the game's query ends it).
TEST_F(INJURY_SEASON, showing_a_players_fitness_changes_nothing)
{
    BREAK season_break;
    season_break.until_start = 40;
    SCOPED_SERVICE<SEASON_BREAK_SERVICES> slot(&season_break);
    injury.get_record(0)->condition = 5000;
    const DATE start = game_state().today;
    const std::int32_t slot_taken = injury.place_injury(1, 3, start, 12, 4);
    game_state().today = start.add_days(20);
    for (const std::int32_t p : {0, 1}) {
        const STAFF& someone = person(p);
        const PLAYER_CONDITION before = *injury.get_record(p);
        const int cursor = get_random_state().cursor;
        const int shown_status = injury.shown_injury_status(someone);
        const int shown_condition = injury.shown_condition(someone, 0);
        const int shown_percent = injury.shown_condition(someone, 1);
        EXPECT_EQ(std::memcmp(&before, injury.get_record(p), sizeof before), 0) << p;
        EXPECT_EQ(get_random_state().cursor, cursor) << p;
        EXPECT_EQ(+injury.get_slot(slot_taken)->type, 3) << p;
        EXPECT_EQ(injury.get_condition(&someone, false), shown_condition) << p;
        EXPECT_EQ(injury.get_condition(&someone, true), shown_percent) << p;
        EXPECT_EQ(injury.get_injury_status(&someone), shown_status) << p;
        EXPECT_NE(std::memcmp(&before, injury.get_record(p), sizeof before), 0) << p;
    }
    EXPECT_EQ(+injury.get_slot(slot_taken)->type, -1);
}

// A new injury takes the lowest free slot of the table, wherever slots were freed since, and after a load
// of a table with free slots below those taken meanwhile (holidays, type 81, keep the history file out of it;
// a second injury of a person takes a new slot and leaves his first one taken).
TEST_F(INJURY_SEASON, a_new_injury_takes_the_lowest_free_slot)
{
    const DATE start = game_state().today;
    const auto place = [&](std::int32_t p) { return injury.place_injury(p, 81, start, 12, 4); };
    for (const std::int32_t p : {0, 1, 2, 0, 1}) place(p);  // slots 0-4; current 3, 4 and 2
    injury.end_injury(0, false);
    injury.end_injury(1, false);
    EXPECT_EQ(place(1), 3);
    EXPECT_EQ(place(0), 4);
    injury.end_injury(2, false);
    EXPECT_EQ(place(2), 2);
    injury.end_injury(0, false);
    injury.end_injury(2, false);
    const std::vector<std::uint8_t> saved = injury.write_injury_dat();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(place(0), 2) << round;
        EXPECT_EQ(place(2), 4) << round;
        EXPECT_EQ(place(1), 5) << round;
        if (round == 0) {
            ASSERT_TRUE(injury.read_injury_dat(saved, injury_dat_countdown_version));
        }
    }
    EXPECT_EQ(injury.slot_count(), 100);
}

// The status read as kept answers only for a record already brought to today, and then as the game's query
// does, so a caller that takes it never skips the bringing up to date (and its draws): a player injured, back
// in light training, fit again (the query ends the injury), and one never injured.
TEST_F(INJURY_SEASON, the_status_as_kept_answers_once_the_record_is_brought_to_today)
{
    BREAK season_break;
    SCOPED_SERVICE<SEASON_BREAK_SERVICES> slot(&season_break);
    const DATE start = game_state().today;
    injury.place_injury(1, 3, start, 12, 4);
    struct CASE {
        std::int32_t person;
        int days;
        int status;
    };
    for (const CASE& c : {CASE{1, 2, injury_status_injured}, CASE{1, 6, injury_status_light_training},
                          CASE{1, 20, injury_status_fit}, CASE{0, 3, injury_status_fit}}) {
        game_state().today = start.add_days(static_cast<std::int16_t>(c.days));
        const STAFF& someone = person(c.person);
        const PLAYER_CONDITION before = *injury.get_record(c.person);
        const int cursor = get_random_state().cursor;
        EXPECT_EQ(injury.injury_status_as_kept(someone), -1) << c.person << " day " << c.days;
        EXPECT_EQ(std::memcmp(&before, injury.get_record(c.person), sizeof before), 0);
        EXPECT_EQ(get_random_state().cursor, cursor);
        EXPECT_EQ(injury.get_injury_status(&someone), c.status) << c.person << " day " << c.days;
        EXPECT_EQ(injury.injury_status_as_kept(someone), c.status) << c.person << " day " << c.days;
    }
}

// The injuries count the days between two dates as the span's whole years of 365 days and the days left, the
// days left over a new year taken by the later date's year: not the calendar's days where a 29 February lies
// between. Earlier minus later is the same count negative.
TEST(INJURY_COUNTED_DAYS, whole_years_count_365_days_and_the_rest_by_the_later_year)
{
    struct CASE {
        int later_day, later_year, earlier_day, earlier_year, days;
    };
    constexpr CASE cases[] = {
        {40, 2001, 40, 2001, 0},     {20, 2001, 10, 2001, 10},     {5, 2001, 300, 2000, 70},
        {5, 2004, 300, 2003, 71},    {59, 2004, 59, 2000, 1460},   {50, 2003, 100, 2001, 680},
        {365, 2004, 0, 2004, 365},   {0, 2005, 365, 2004, 0},      {364, 2002, 0, 2001, 729},
    };
    for (const CASE& c : cases) {
        const DATE later = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(c.later_day), static_cast<std::uint16_t>(c.later_year));
        const DATE earlier = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(c.earlier_day), static_cast<std::uint16_t>(c.earlier_year));
        EXPECT_EQ(injury_counted_days(later, earlier), c.days) << c.later_day << "/" << c.later_year << " - " << c.earlier_day << "/" << c.earlier_year;
        EXPECT_EQ(injury_counted_days(earlier, later), -c.days) << c.earlier_day << "/" << c.earlier_year << " - " << c.later_day << "/" << c.later_year;
    }
}
