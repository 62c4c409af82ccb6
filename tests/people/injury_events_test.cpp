#include <gtest/gtest.h>

#include <vector>

#include "base/random.h"
#include "code/people/injury.h"
#include "code/people/injury_types.h"
#include "tests/people/people_world.h"
#include "tests/support/recording_reports.h"

using namespace test_support;

class INJURY_EVENTS : public ::testing::Test {
protected:
    void SetUp() override
    {
        seed_random_numbers(11);
        make_people_world();
    }
    void TearDown() override
    {
        get_injury().reset();
        database_tables().reset();
        reset_game_state();
    }
    INJURY& injury = get_injury();
};

TEST_F(INJURY_EVENTS, an_injured_player_gets_no_second_injury_and_a_treatment_adds_the_remaining_days)
{
    const std::int32_t slot = injury.add_injury(21, false, 0, false, -1, 0);  // broken leg
    ASSERT_GE(slot, 0);
    const INJURY_RECORD leg = *injury.get_slot(slot);
    EXPECT_GE(+leg.days_to_full, 90);
    EXPECT_EQ(+leg.days_out, std::max(leg.days_to_full * 60 / 100, leg.days_to_full - 60));

    for (int area = 0; area < body_area_count; ++area) EXPECT_EQ(injury.choose_injury_type(area, 0, 0), 21);
    EXPECT_EQ(injury.add_injury(29, false, 0, false, -1, 0), -1);
    EXPECT_EQ(injury.add_injury(80, false, 0, false, -1, 0), -1);  // radiotherapy does not replace one
    EXPECT_EQ(injury.get_current_injury(&person(0))->type, 21);

    // Faith healing: 3 days and at most 7 extra, plus every remaining day of the leg; no days out but those
    // beyond 60 days of light training.
    const std::int32_t healing = injury.add_injury(77, false, 0, false, -1, 0);
    ASSERT_GE(healing, 0);
    const INJURY_RECORD treatment = *injury.get_slot(healing);
    EXPECT_EQ(+treatment.type, 77);
    EXPECT_GE(+treatment.days_to_full, +leg.days_to_full + 3);
    EXPECT_LE(+treatment.days_to_full, +leg.days_to_full + 10);
    EXPECT_EQ(+treatment.days_out, +treatment.days_to_full - 60);
    EXPECT_EQ(injury.get_record(0)->last_injury_type, 77);
    EXPECT_EQ(healing, slot);  // the leg's slot was freed and taken again

    // A short faith healing of a fit player has no days out.
    const std::int32_t short_healing = injury.add_injury(77, false, 1, false, -1, 0);
    EXPECT_EQ(+injury.get_slot(short_healing)->days_out, 0);
    EXPECT_EQ(injury.get_injury_status(&person(1)), injury_status_light_training);
}

TEST_F(INJURY_EVENTS, bad_injuries_are_reported_and_give_nothing)
{
    RECORDING_REPORTS reports;
    EXPECT_EQ(injury.add_injury(82, false, 0, false, -1, 0), -1);
    EXPECT_EQ(injury.add_injury(-1, false, 0, false, -1, 0), -1);
    EXPECT_EQ(injury.add_injury(5, false, 99, false, -1, 0), -1);
    person(2).player = -1;
    EXPECT_EQ(injury.add_injury(5, false, 2, false, -1, 0), -1);
    EXPECT_EQ(reports.error_count(), 4u);
    EXPECT_EQ(injury.slot_count(), 0);
}

TEST_F(INJURY_EVENTS, a_starting_injury_began_before_today)
{
    for (int i = 0; i < 20; ++i) {
        const std::int32_t slot = injury.add_injury(13, true, 0, false, -1, 0);
        ASSERT_GE(slot, 0);
        const INJURY_RECORD record = *injury.get_slot(slot);
        EXPECT_LT(DATE(record.start), game_state().today);
        EXPECT_GE(DATE(record.start), game_state().today.subtract_days(record.days_to_full));
        injury.end_injury(0, false);
    }
}

TEST_F(INJURY_EVENTS, types_are_chosen_within_the_area_and_class)
{
    struct CASE {
        int area;
        int severity_class;
    };
    const CASE cases[] = {{0, 0}, {1, 2}, {4, 1}, {6, -1}, {11, 0}, {7, 2}};
    for (const CASE& c : cases) {
        for (int i = 0; i < 50; ++i) {
            const int type = injury.choose_injury_type(c.area, c.severity_class, 1);
            ASSERT_GE(type, 0);
            EXPECT_EQ(+injury_types[type].body_area, +c.area);
            if (c.severity_class != -1) {
                EXPECT_TRUE(injury_types[type].severity_class == c.severity_class || injury_types[type].severity_class == -1);
            }
            EXPECT_NE(type, 76);
        }
    }
    EXPECT_EQ(injury.choose_injury_type(3, injury_class_treatment, 1), -1);
    EXPECT_EQ(injury.choose_injury_type(12, 0, 1), -1);

    // His recurring type draws -1..1 against weights of 6 and more: it nearly always wins.
    injury.get_record(1)->recurring_type = 28;
    int hamstrings = 0;
    for (int i = 0; i < 50; ++i) hamstrings += injury.choose_injury_type(4, 1, 1) == 28;
    EXPECT_GE(hamstrings, 45);
}

TEST_F(INJURY_EVENTS, knocks_add_up_in_one_area_and_the_more_severe_wins_elsewhere)
{
    struct STEP {
        int area;
        int severity;
        int recorded_area;
        int recorded_severity;
    };
    const STEP steps[] = {{4, 30, 4, 30}, {4, 40, 4, 70}, {11, 50, 4, 70}, {11, 80, 11, 80}, {11, 60, 11, 100}};
    for (const STEP& s : steps) {
        int area = s.area;
        int severity = s.severity;
        injury.add_knock(2, area, severity);
        EXPECT_EQ(area, s.recorded_area);
        EXPECT_EQ(severity, s.recorded_severity);
    }
    ASSERT_NE(injury.get_knock(2), nullptr);
    EXPECT_EQ(injury.knocks().size(), 1u);
    EXPECT_EQ(injury.get_knock(1), nullptr);
    injury.daily_update();
    EXPECT_EQ(injury.get_knock(2), nullptr);
}

TEST_F(INJURY_EVENTS, each_persons_knock_is_found_through_the_days_changes_of_the_list)
{
    auto knock = [&](std::int32_t person, int area, int severity) { injury.add_knock(person, area, severity); };
    auto expect_knocks = [&](std::initializer_list<std::pair<std::int32_t, int>> expected, const char* when) {
        for (std::int32_t person = -1; person <= people_world_count; ++person) {
            const KNOCK_ENTRY* found = injury.get_knock(person);
            int severity = -1;
            for (const auto& [who, s] : expected)
                if (who == person) severity = s;
            if (severity < 0) {
                EXPECT_EQ(found, nullptr) << when << ", person " << person;
                continue;
            }
            ASSERT_NE(found, nullptr) << when << ", person " << person;
            EXPECT_EQ(std::int32_t{found->person}, person) << when;
            EXPECT_EQ(+found->severity, severity) << when << ", person " << person;
        }
    };
    knock(2, 4, 10);
    knock(0, 4, 20);
    knock(1, 2, 30);
    knock(0, 4, 5);                   // the second of person 0 adds to his one entry
    knock(-1, 4, 50);                 // nobody's
    knock(people_world_count, 4, 50);  // beyond the table
    EXPECT_EQ(injury.knocks().size(), 3u);
    expect_knocks({{2, 10}, {0, 25}, {1, 30}}, "added");

    injury.reset_person(2);  // the first entry goes: the others move up
    expect_knocks({{0, 25}, {1, 30}}, "after a reset person");
    knock(1, 2, 1);
    knock(2, 3, 7);
    expect_knocks({{0, 25}, {1, 31}, {2, 7}}, "knocked again");
    EXPECT_EQ(injury.knocks().size(), 3u);

    injury.daily_update();
    expect_knocks({}, "the evening");
    knock(1, 1, 9);  // a fresh knock, nothing left of the day before
    expect_knocks({{1, 9}}, "the next day");
}

TEST_F(INJURY_EVENTS, the_evening_counts_every_slot_down)
{
    const std::int32_t slot = injury.add_injury(5, false, 1, false, -1, 0);
    const INJURY_RECORD before = *injury.get_slot(slot);
    injury.daily_update();
    injury.daily_update();
    EXPECT_EQ(+injury.get_slot(slot)->days_left_full, before.days_to_full - 2);
    EXPECT_EQ(+injury.get_slot(slot)->days_left_out, before.days_out - 2);
    EXPECT_EQ(+injury.get_slot(slot + 1)->days_left_full, -2);  // free slots too
}

TEST_F(INJURY_EVENTS, recurrence_values_set_the_recurring_injury)
{
    injury.add_injury(28, false, 0, false, -1, 3, true);
    EXPECT_EQ(injury.get_record(0)->recurring_type, 28);
    EXPECT_EQ(injury.get_record(0)->recurring_level, 3);
    EXPECT_EQ(+injury.get_record(0)->current_injury, -1);
    injury.add_injury(29, false, 1, false, -1, 3, true);  // a bruised thigh never recurs
    EXPECT_EQ(injury.get_record(1)->recurring_type, -1);
    // A new injury of his recurring type raises its level.
    ASSERT_GE(injury.add_injury(28, false, 0, false, -1, 0), 0);
    EXPECT_EQ(injury.get_record(0)->recurring_level, 4);
}

TEST_F(INJURY_EVENTS, training_injuries_come_on_weekdays_only_and_never_as_shin_splints_or_treatments)
{
    for (std::int32_t p = 0; p < people_world_count; ++p) {
        person(p).club_job = 11;
        player(p).hidden_44[1] = 20;  // most prone
        player(p).goalkeeper_rating = 1;
        injury.get_record(p)->training_workload = 100;
    }
    const DATE monday = DATE::DATE_from_dmy(1, 9, 2003, 0);
    ASSERT_EQ(monday.get_weekday(), 0);
    int weekday_injuries = 0;
    for (int day = 0; day < 140; ++day) {
        game_state().today = monday.add_days(static_cast<std::int16_t>(day));
        for (std::int32_t p = 0; p < people_world_count; ++p) injury.end_injury(p, false);
        const int given = injury.draw_training_injuries();
        if (game_state().today.get_weekday() >= 5) {
            EXPECT_EQ(given, 0) << day;
        } else {
            weekday_injuries += given;
        }
        for (std::int32_t p = 0; p < people_world_count; ++p) {
            if (const INJURY_RECORD* current = injury.get_current_injury(&person(p))) {
                EXPECT_NE(+current->type, 20);
                EXPECT_LT(+current->type, 76);
            }
        }
    }
    EXPECT_GT(weekday_injuries, 0);

    // Nobody in a playing job: the draw ends without an injury.
    for (std::int32_t p = 0; p < people_world_count; ++p) {
        person(p).club_job = 8;
        injury.end_injury(p, false);
    }
    game_state().today = monday;
    EXPECT_EQ(injury.draw_training_injuries(), 0);
}

// A new carrier's tendency makes one carrier elsewhere lose his: each other carrier draws once, in table
// order, the best score (a draw of 0..100, less five a level and his second hidden figure) taking it and the
// first above 94 ending the walk. The new carrier himself and the people who carry nothing draw nothing.
TEST_F(INJURY_EVENTS, a_new_carrier_takes_the_tendency_of_the_best_drawn_carrier_elsewhere)
{
    constexpr int type = 28;
    ASSERT_NE(find_injury_type(type)->can_recur, 0);
    // A walk of the table read straight from an entry whose draw of 20 is 0 (a new carrier is made).
    int start = 0;
    while (random_table[static_cast<std::size_t>(start + 1)] % 20 != 0) ++start;
    const auto entry = [start](int k) { return random_table[static_cast<std::size_t>(start + 1 + k)]; };
    struct CASE {
        std::vector<std::int32_t> carriers;  // the people besides person 0 who carry a tendency, in order
        std::vector<int> levels;
    };
    const CASE cases[] = {{{}, {}}, {{2}, {0}}, {{1, 2}, {0, 3}}, {{1, 2}, {4, 0}}, {{1, 2}, {20, 0}}};
    for (const CASE& c : cases) {
        for (std::int32_t p = 0; p < people_world_count; ++p) {
            injury.get_record(p)->recurring_type = -1;
            injury.get_record(p)->recurring_level = 0;
            player(p).hidden_44[1] = static_cast<std::int8_t>(3 * p);
        }
        for (std::size_t i = 0; i < c.carriers.size(); ++i) {
            injury.get_record(c.carriers[i])->recurring_type = 13;
            injury.get_record(c.carriers[i])->recurring_level = static_cast<std::int8_t>(c.levels[i]);
        }
        // The expected walk: the draws of the carriers in turn.
        std::int32_t winner = -1, best = -1000000;
        int draws = 1;
        for (std::size_t i = 0; i < c.carriers.size(); ++i) {
            const std::int32_t score = entry(draws++) % 101 - 5 * c.levels[i] - 3 * c.carriers[i];
            if (score > best) {
                best = score;
                winner = c.carriers[i];
                if (score > 94) break;
            }
        }
        RANDOM_STATE state;
        state.cursor = start;
        state.last_entry = random_table_size - 1;
        set_random_state(state);
        injury.update_recurring_injuries(0, type);

        EXPECT_EQ(get_random_state().cursor, start + draws) << c.carriers.size() << " carriers";
        EXPECT_EQ(std::int32_t{injury.get_record(0)->recurring_type}, type) << "the new carrier keeps his tendency";
        for (const std::int32_t p : c.carriers)
            EXPECT_EQ(std::int32_t{injury.get_record(p)->recurring_type}, p == winner ? -1 : 13) << p << " of " << c.carriers.size();
    }
}
