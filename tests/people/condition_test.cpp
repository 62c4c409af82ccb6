/*
 * Checks how a player's stored condition, fitness and jadedness change with time, injuries,
 * matches and rest. The fixture builds a small world of people around one shared injury object.
 * The tests write numbers straight into a person's record, backdate it or place an injury, then
 * call an update or a query and read the record again. Queries are not passive: asking for a
 * condition or an injury status first brings the record up to today, so the order of calls within
 * a test matters.
 */
#include <gtest/gtest.h>

#include "base/random.h"
#include "code/services/service_slot.h"
#include "tests/people/people_world.h"
#include "tests/support/recording_reports.h"

using namespace test_support;

// The injury object, the tables and the game state are shared by the whole program, so TearDown
// resets them and SetUp rebuilds the world. Without that, injuries and records would leak from one
// test into the next.
class PLAYER_CONDITION_RECORDS : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed seed makes the random draws repeat from run to run; tests with a low and a high
        // bound still accept a range.
        seed_random_numbers(7);
        make_people_world();
    }
    void TearDown() override
    {
        get_injury().reset();
        database_tables().reset();
        reset_game_state();
    }
    // Puts the person's record `days_ago` days back with the given numbers.
    PLAYER_CONDITION& last_seen(std::int32_t p, std::int16_t days_ago, std::int16_t fitness, std::int16_t condition)
    {
        // A reference to the live record, so callers can go on changing it, as the workload test
        // does.
        PLAYER_CONDITION& record = *get_injury().get_record(p);
        record.last_update = game_state().today.subtract_days(days_ago);
        record.fitness = fitness;
        record.condition = condition;
        return record;
    }
    INJURY& injury = get_injury();
};

TEST_F(PLAYER_CONDITION_RECORDS, a_new_record_is_fit_fresh_and_without_injury)
{
    const PLAYER_CONDITION record = *injury.get_record(1);
    // Unary plus, used on the fields below, turns a small integer into an int, so a failure prints
    // a number rather than a character.
    EXPECT_EQ(DATE(record.last_update), game_state().today);
    EXPECT_EQ(+record.fitness, 10000);
    EXPECT_EQ(+record.condition, 10000);
    EXPECT_EQ(+record.jadedness, 0);
    EXPECT_EQ(+record.current_injury, -1);
    EXPECT_EQ(+record.recurring_type, -1);
    EXPECT_EQ(+record.history_first, -1);
    EXPECT_EQ(+record.history_last, -1);
    EXPECT_EQ(+record.last_injury_type, -1);
    EXPECT_EQ(+record.training_workload, 50);
    EXPECT_EQ(injury.person_count(), people_world_count);
}

TEST_F(PLAYER_CONDITION_RECORDS, condition_asked_twice_a_day_changes_only_on_the_first_call)
{
    last_seen(0, 3, 8000, 6000);
    const int first = injury.get_condition(&person(0), false);
    // A copy, not a reference: the second query works on the same live record, and a reference
    // would only compare it with itself.
    const PLAYER_CONDITION after_first = *injury.get_record(0);
    EXPECT_EQ(+after_first.condition, 7500);  // three full days of 500
    EXPECT_GT(+after_first.fitness, 8000);
    EXPECT_EQ(injury.get_condition(&person(0), false), first);
    const PLAYER_CONDITION after_second = *injury.get_record(0);
    EXPECT_EQ(+after_second.fitness, +after_first.fitness);
    EXPECT_EQ(+after_second.condition, +after_first.condition);
    // The reported value is condition scaled by fitness, multiplied before dividing: with a
    // fitness of 8100 it would be 7500 * 8100 / 10000 = 6075.
    EXPECT_EQ(first, 7500 * after_first.fitness / 10000);
}

TEST_F(PLAYER_CONDITION_RECORDS, a_hundred_days_unseen_refreshes_in_one_step)
{
    struct CASE {
        int natural_fitness;
        int workload;
        std::int16_t fitness_before;
        int fitness_after;
    };
    // An ordinary load brings anyone to full fitness; a load far above his natural fitness wears him down
    // below his floor, which gives 5000.
    const CASE cases[] = {{1, 50, 6000, 10000}, {10, 50, 9500, 10000}, {20, 50, 9900, 10000}, {1, 100, 6000, 5000}};
    for (const CASE& c : cases) {
        player(0).hidden_52[0] = static_cast<std::int8_t>(c.natural_fitness);
        // Set again for each case, because the update before has changed both the numbers and the
        // date. At 500 a day, 100 days would carry 2000 far past 10000, so the condition check
        // also shows the cap.
        PLAYER_CONDITION& record = last_seen(0, 100, c.fitness_before, 2000);
        record.training_workload = static_cast<std::uint8_t>(c.workload);
        injury.update_fitness(0);
        EXPECT_EQ(+injury.get_record(0)->fitness, c.fitness_after) << c.natural_fitness << " " << c.workload;
        EXPECT_EQ(+injury.get_record(0)->condition, 10000);
    }
}

TEST_F(PLAYER_CONDITION_RECORDS, fitness_below_the_floor_becomes_4000_before_the_gains)
{
    struct CASE {
        int natural_fitness;  // floor 1600 at 1, 4000 at 20
        std::int16_t fitness_before;
        int fitness_after;
    };
    // Twenty injured days cost 66 each: 5000 - 1320 = 3680.
    const CASE cases[] = {{20, 5000, 4000}, {1, 5000, 3680}, {10, 3000, 4000}};
    for (const CASE& c : cases) {
        player(0).hidden_52[0] = static_cast<std::int8_t>(c.natural_fitness);
        last_seen(0, 20, c.fitness_before, 5000);
        // Out for 120 of 200 days and begun 20 days ago, so the whole unseen span counts as
        // injured.
        injury.place_injury(0, 21, game_state().today.subtract_days(20), 200, 120);
        injury.update_fitness(0);
        EXPECT_EQ(+injury.get_record(0)->fitness, c.fitness_after) << c.natural_fitness;
        EXPECT_EQ(+injury.get_record(0)->condition, 5000);  // injured days add nothing
        injury.end_injury(0, false);
    }
}

TEST_F(PLAYER_CONDITION_RECORDS, a_healed_injury_splits_the_span_into_injured_light_and_full_days)
{
    // Injured 4 days, light training 6 days, fit for the last 5: the span since the start is 4 I, 6 H, 5 F.
    last_seen(0, 15, 9000, 1000);
    injury.place_injury(0, 30, game_state().today.subtract_days(15), 10, 4);
    // No update is called explicitly: the status query has to come first, as the checks below
    // expect the healed injury to be ended and the missed days credited.
    EXPECT_EQ(injury.get_injury_status(&person(0)), injury_status_fit);
    EXPECT_EQ(+injury.get_record(0)->current_injury, -1);
    // A type of -1 marks a free slot.
    EXPECT_EQ(injury.get_slot(0)->type, -1);
    EXPECT_EQ(+injury.get_record(0)->condition, 4800);  // 1000 + 0.95 x (500 x 5 + 250 x 6)
}

TEST_F(PLAYER_CONDITION_RECORDS, status_and_condition_follow_the_injury_days)
{
    struct CASE {
        int days_since_start;
        int status;
        int condition;
        int percent;
    };
    // Out 3 days, full fitness after 20; a fresh, fit player reports at most 90 % in light training.
    const CASE cases[] = {{0, injury_status_injured, 10000, 100},
                          {2, injury_status_injured, 10000, 100},
                          {3, injury_status_light_training, 9000, 90},
                          {19, injury_status_light_training, 9000, 90}};
    for (const CASE& c : cases) {
        injury.place_injury(1, 5, game_state().today.subtract_days(static_cast<std::int16_t>(c.days_since_start)), 20, 3);
        EXPECT_EQ(injury.get_injury_status(&person(1)), c.status) << c.days_since_start;
        EXPECT_EQ(injury.get_condition(&person(1), false), c.condition) << c.days_since_start;
        EXPECT_EQ(injury.get_condition(&person(1), true), c.percent) << c.days_since_start;
        // The injury service names the current injury's type (the team check tells treatments apart by it).
        EXPECT_EQ(static_cast<const INJURY_SERVICES&>(injury).get_current_injury_type(person(1)), 5) << c.days_since_start;
        injury.end_injury(1, false);
        EXPECT_EQ(static_cast<const INJURY_SERVICES&>(injury).get_current_injury_type(person(1)), -1);
    }
}

TEST_F(PLAYER_CONDITION_RECORDS, condition_queries_keep_their_bounds)
{
    PLAYER_CONDITION& record = *injury.get_record(2);
    record.fitness = 100;
    record.condition = 100;
    // 100 * 100 / 10000 would be 1, but the answer does not go below 100, or 1 as a percentage.
    EXPECT_EQ(injury.get_condition(&person(2), false), 100);
    EXPECT_EQ(injury.get_condition(&person(2), true), 1);
    record.condition = 5555;
    record.fitness = 10000;
    // 55.55 % is reported as 56 here, while the raw query drops the fraction and gives 55.
    EXPECT_EQ(injury.get_condition(&person(2), true), 56);
    EXPECT_EQ(injury.get_raw_condition(&person(2), false), 5555);
    EXPECT_EQ(injury.get_raw_condition(&person(2), true), 55);

    EXPECT_EQ(injury.get_condition(nullptr, false), 0);
    EXPECT_EQ(injury.get_raw_condition(nullptr, true), 0);
    // An id outside the table counts as fully fresh, unlike a null person, who gives 0.
    STAFF stranger{};
    stranger.id = 999;
    EXPECT_EQ(injury.get_condition(&stranger, false), 10000);
    EXPECT_EQ(injury.get_condition(&stranger, true), 100);
    EXPECT_EQ(injury.get_jadedness(999), 0);

    // Created only now, so the count of two covers just the null status and null injury queries
    // below.
    RECORDING_REPORTS reports;
    EXPECT_EQ(injury.get_injury_status(nullptr), injury_status_fit);
    EXPECT_EQ(injury.get_current_injury(nullptr), nullptr);
    EXPECT_EQ(reports.error_count(), 2u);
}

TEST_F(PLAYER_CONDITION_RECORDS, jadedness_moves_with_matches_up_to_its_cap)
{
    struct CASE {
        std::int16_t before;
        std::int16_t change;
        int low;
        int high;
    };
    // Limit 1200 - (10 + 10 + 10) = 1170; from 1250 nothing raises it; far below -1000 it is made up faster.
    const CASE cases[] = {{0, 50, 50, 50},          {1169, 20, 1189, 1189}, {1200, 10, 1201, 1210},
                          {1250, 50, 1250, 1250},   {1400, 50, 1400, 1400}, {-2000, 10, -1955, -1955},
                          {-1000, 30, -970, -970}};
    for (const CASE& c : cases) {
        injury.get_record(0)->jadedness = c.before;
        injury.update_condition(&person(0), 7000, c.change);
        EXPECT_GE(injury.get_jadedness(0), c.low) << c.before;
        EXPECT_LE(injury.get_jadedness(0), c.high) << c.before;
        EXPECT_EQ(+injury.get_record(0)->condition, 7000);
    }
}

TEST_F(PLAYER_CONDITION_RECORDS, a_rest_day_lowers_jadedness)
{
    struct CASE {
        int age;
        int goalkeeping;
        std::int16_t before;
        int low;
        int high;
    };
    // The young lose any lack of practice; a natural goalkeeper is brought back to 1050.
    const CASE cases[] = {{18, 1, -300, 0, 0},       {18, 1, 300, 287, 300},  {30, 1, 500, 487, 500},
                          {25, 20, 1240, 1050, 1050}, {25, 1, -700, -712, -700}, {25, 1, -2000, -2013, -2001}};
    for (const CASE& c : cases) {
        person(0).age = static_cast<std::int16_t>(c.age);
        player(0).goalkeeper_rating = static_cast<std::int8_t>(c.goalkeeping);
        injury.get_record(0)->jadedness = c.before;
        injury.rest_day(0);
        EXPECT_GE(injury.get_jadedness(0), c.low) << c.age << " " << c.before;
        EXPECT_LE(injury.get_jadedness(0), c.high) << c.age << " " << c.before;
    }
}

TEST_F(PLAYER_CONDITION_RECORDS, the_services_answer_through_the_manager)
{
    // One object answers for three interfaces, so a change made through one is seen through the
    // others.
    SCOPED_SERVICE<INJURY_SERVICES> injuries(&injury);
    SCOPED_SERVICE<PLAYER_FITNESS_SERVICES> fitness(&injury);
    SCOPED_SERVICE<INJURY_LOAD_SERVICES> loads(&injury);
    service<INJURY_LOAD_SERVICES>().set_training_load(person(2), 80);
    EXPECT_EQ(injury.get_record(2)->training_workload, 80);
    injury.get_record(0)->jadedness = 321;
    injury.get_record(0)->condition = 8000;
    injury.place_injury(1, 5, game_state().today.subtract_days(1), 20, 3);
    EXPECT_EQ(service<INJURY_SERVICES>().get_jadedness(person(0)), 321);
    EXPECT_EQ(service<PLAYER_FITNESS_SERVICES>().get_condition(person(0)), 8000);
    // The flag asks for a percentage: 80 here for the same condition that the fitness service
    // gives as 8000.
    EXPECT_EQ(service<INJURY_LOAD_SERVICES>().get_condition(person(0), 1), 80);
    EXPECT_EQ(service<INJURY_SERVICES>().get_injury_status(person(1)), injury_status_injured);
    INJURY_DAYS days;
    EXPECT_FALSE(service<PLAYER_FITNESS_SERVICES>().get_current_injury(person(0), days));
    // ASSERT ends the test on failure, so the days are not read unless they were filled in.
    ASSERT_TRUE(service<PLAYER_FITNESS_SERVICES>().get_current_injury(person(1), days));
    // The full length of the injury, not what remains: it began yesterday and still gives 20.
    EXPECT_EQ(+days.to_full_training, 20);
    EXPECT_EQ(+days.second_duration, 3);
}

TEST_F(PLAYER_CONDITION_RECORDS, a_reused_person_starts_afresh)
{
    injury.place_injury(2, 13, game_state().today, 100, 60);
    PLAYER_CONDITION& record = *injury.get_record(2);
    record.jadedness = 900;
    record.fitness = 6000;
    record.recurring_type = 13;
    injury.reset_person(2);
    const PLAYER_CONDITION after = *injury.get_record(2);
    EXPECT_EQ(+after.current_injury, -1);
    EXPECT_EQ(+after.fitness, 10000);
    EXPECT_EQ(+after.jadedness, 0);
    EXPECT_EQ(+after.recurring_type, -1);
    // The slot must be freed along with the record, or it would stay held with no person pointing
    // to it.
    EXPECT_EQ(injury.get_slot(0)->type, -1);
}
