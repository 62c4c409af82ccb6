// The training manager: schedules, lazy weekly training, progress, position learning, coaches, objections.
#include <gtest/gtest.h>

#include <map>

#include "base/date.h"
#include "base/random.h"
#include "code/services/contracts.h"
#include "code/services/news.h"
#include "code/services/people.h"
#include "code/tactics/position_codes.h"
#include "code/tactics/tactics_services.h"
#include "code/tactics/training_manager.h"
#include "tests/tactics/tactics_world.h"

namespace {

using tactics_test::human;

// Records the workload handed over for each person. A later call replaces the earlier one, so a
// test sees the latest load. The map is mutable because the service method is const.
struct LOADS : INJURY_LOAD_SERVICES {
    mutable std::map<std::int32_t, int> loads;
    void set_training_load(const STAFF& person, int workload) const override { loads[std::int32_t{person.id}] = workload; }
};

class TRAINING : public tactics_test::TACTICS_WORLD {
protected:
    // The world must exist before the manager, whose constructor places its players. The fixed
    // seed makes the random part of training repeat from run to run.
    void SetUp() override
    {
        TACTICS_WORLD::SetUp();
        seed_random_numbers(77);
        manager = std::make_unique<TRAINING_MANAGER>();
    }
    // Each call with day 7 counts one week, even though the date stays the same. Players are not
    // trained here: the missed weeks are made up when a test calls update_player_training.
    void advance_weeks(int weeks)
    {
        for (int w = 0; w < weeks; ++w) {
            DATE day;
            day.day = 7;
            manager->daily_update(day);
        }
    }
    // Categories run from 0 to 4, with goalkeeping as 4. The raw progress bytes can carry a flag
    // as well, so the figure is read through progress_of.
    int progress(std::int32_t id, int category) { return TRAINING_MANAGER::progress_of(*manager->player_record(&person(id)), category); }

    LOADS loads;
    SCOPED_SERVICE<INJURY_LOAD_SERVICES> installed_loads{&loads};
    std::unique_ptr<TRAINING_MANAGER> manager;
};

// Schedules 0 to 6 are shared. Each human manager then owns a block of ten, so place p of slot s
// is schedule 7 + 10 * s + p.
TEST_F(TRAINING, a_new_game_numbers_the_schedules_and_places_the_players)
{
    EXPECT_EQ(reports.error_count(), 0u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(+manager->schedule(i).type, i);
    EXPECT_STREQ(manager->schedule(6).name, "Gk");
    const char* names[10] = {"Overview", "No Training", "General", "Fitness", "Shooting", "Skill", "Tactics", "Gk", "Unused", "Unused"};
    for (int place = 0; place < 10; ++place) {
        const TRAINING_SCHEDULE* schedule = manager->get_manager_schedule(&person(human), place);
        EXPECT_EQ(schedule, &manager->schedule(7 + place));
        EXPECT_STREQ(schedule->name, names[place]);
        EXPECT_EQ(+schedule->index, place);
    }
    // Person 38 is slot 1, so his block starts at 7 + 10 = 17.
    EXPECT_EQ(manager->get_manager_schedule(&person(tactics_test::second_human), 0), &manager->schedule(17));
    // A place outside 0 to 9 falls back to the manager's place 1, which is schedule 7 + 1.
    EXPECT_EQ(manager->get_manager_schedule(&person(human), 12), &manager->schedule(8));
    EXPECT_EQ(manager->get_manager_schedule(&person(5), 0), nullptr);
    // The bad place and the person who is no manager together give one report; the valid requests
    // before them give none.
    EXPECT_EQ(reports.error_count(), 1u);
    // Player 10 is club 1's goalkeeper and starts on schedule 6, "Gk"; the outfield player 11
    // starts on schedule 1. At a computer club the place is the index of a shared schedule.
    EXPECT_EQ(+manager->player_record(&person(10))->place, 6);
    EXPECT_EQ(+manager->player_record(&person(11))->place, 1);
    EXPECT_EQ(manager->find_player_schedule(&person(11)), &manager->schedule(1));
}

TEST_F(TRAINING, weeks_count_on_days_that_are_multiples_of_seven)
{
    int weeks = 0;
    for (int day = 0; day < 365; ++day) {
        DATE date;
        date.day = static_cast<std::int16_t>(day);
        const std::int16_t before = manager->week();
        manager->daily_update(date);
        weeks += manager->week() - before;
    }
    // Day 0 counts as a multiple of seven and 364 is 52 * 7, so 0, 7, ..., 364 makes 53 weeks.
    EXPECT_EQ(weeks, 53);
}

TEST_F(TRAINING, at_most_thirty_missed_weeks_are_trained_at_once)
{
    advance_weeks(45);
    manager->update_player_training(&person(11));
    // The stamp must land on the current week in a single update. Weeks over the limit are then
    // gone and not left for a later call.
    EXPECT_EQ(+manager->player_record(&person(11))->week_stamp, 45);
    // These are copies, so they can be compared with the live records after a second update in the
    // same week, which must change nothing.
    const PLAYER before = player(11);
    const PLAYER_TRAINING record = *manager->player_record(&person(11));
    manager->update_player_training(&person(11));
    EXPECT_EQ(std::memcmp(&before, &player(11), sizeof before), 0);
    EXPECT_EQ(std::memcmp(&record, manager->player_record(&person(11)), sizeof record), 0);
}

TEST_F(TRAINING, the_drive_decides_whether_a_general_schedule_gains_or_loses)
{
    // Computer club: coaching level 100, drive 110, only gains.  Human club without coaches: level 50,
    // drive 100, only losses.
    EXPECT_EQ(manager->get_coaching_level(&club(1), 0), 100);
    // Without any coaches a human club still gets the base level of 50; no club at all gives 0.
    EXPECT_EQ(manager->get_coaching_level(&club(0), 0), 50);
    EXPECT_EQ(manager->get_coaching_level(nullptr, 0), 0);
    // Determination 20 raises the ceiling of player 11's gains, and the low sixth attribute
    // deepens the floor of player 1's losses. Both get more room to move, so a change is likely to
    // show.
    person(11).determination = 20;
    person(1).personal_89[2] = 1;
    // This first update, before any week has passed, moves player 1 from his starting place to
    // place 2 and hands over that schedule's workload.
    manager->update_player_training(&person(1));  // adopted onto the manager's general place
    EXPECT_EQ(+manager->player_record(&person(1))->place, 2);
    EXPECT_EQ(+loads.loads[1], 68);
    bool gained = false;
    bool lost = false;
    for (int round = 0; round < 10; ++round) {
        // Steps of thirty weeks stay within what one update trains, so no weeks are lost between
        // rounds.
        advance_weeks(30);
        manager->update_player_training(&person(11));
        manager->update_player_training(&person(1));
        // Only the four outfield categories follow the rule of gains for one and losses for the
        // other; goalkeeping is checked by itself below.
        for (int category = 0; category < 4; ++category) {
            EXPECT_GE(progress(11, category), 0);
            EXPECT_LE(progress(1, category), 0);
            gained = gained || progress(11, category) > 0;
            lost = lost || progress(1, category) < 0;
        }
        EXPECT_LE(progress(11, 4), 0);  // no goalkeeping in a general schedule: drive 60, only losses
    }
    EXPECT_TRUE(gained);
    EXPECT_TRUE(lost);
}

TEST_F(TRAINING, ceiling_and_floor_come_from_determination_and_the_sixth_attribute)
{
    struct CASE {
        int determination, sixth, intensity, ceiling, floor;
    };
    // Rows with intensity 50 can only test the ceiling and rows with 0 only the floor; the other
    // limit in the row is not compared. Determination 9 stops at 3 and 20 at 6. A sixth attribute
    // of 20 allows no loss, while 1 and 0 both stop at -6.
    const CASE cases[] = {{9, 10, 50, 3, -3}, {20, 10, 50, 6, -3}, {10, 20, 0, 3, 0}, {10, 1, 0, 3, -6}, {10, 0, 0, 3, -6}};
    for (const CASE& c : cases) {
        // Progress, schedules and the week belong to the manager, so a new one starts each row
        // from zero.
        manager = std::make_unique<TRAINING_MANAGER>();
        person(12).determination = static_cast<std::int8_t>(c.determination);
        person(12).personal_89[2] = static_cast<std::int8_t>(c.sixth);
        manager->schedule(1).set_intensity(0, static_cast<std::int8_t>(c.intensity));
        int extreme = 0;
        // Forty rounds of thirty weeks give random training enough time to reach its limit.
        for (int round = 0; round < 40; ++round) {
            advance_weeks(30);
            manager->update_player_training(&person(12));
            // Keeps the furthest value seen in the tested direction, so both a limit that is
            // passed and one that is not reached fail the check.
            extreme = c.intensity ? std::max(extreme, progress(12, 0)) : std::min(extreme, progress(12, 0));
        }
        EXPECT_EQ(extreme, c.intensity ? c.ceiling : std::max(c.floor, -6)) << c.determination << " " << c.sixth;
    }
}

TEST_F(TRAINING, every_two_steps_of_progress_move_the_attributes_one)
{
    struct CASE {
        int from, change, pace, reflexes;
    };
    // The attribute moves by the change in progress / 2, rounded towards zero. From 1 to 2 the
    // half goes from 0 to 1, so pace gains 1. From 0 to -1 it stays 0. From 2 to -2 it goes from 1
    // to -1, so pace loses 2. Reflexes move six points for each such step.
    const CASE cases[] = {{1, 1, 1, 6}, {0, -1, 0, 0}, {-1, -1, -1, -6}, {0, 1, 0, 0}, {2, -4, -2, -12}};
    for (const CASE& c : cases) {
        manager = std::make_unique<TRAINING_MANAGER>();
        // The player table outlives the new manager, so the attributes changed by the previous row
        // are put back here.
        player(13).pace = 10;
        player(13).reflexes = 0;
        // The first call only brings category 0 to the starting progress. It can move the
        // attributes itself, as with 2, so the base values are read after it.
        const int set[5] = {c.from, 0, 0, 0, 0};
        manager->apply_training_progress(&person(13), set);
        const std::int8_t pace = player(13).pace;
        const std::int8_t reflexes = player(13).reflexes;
        const int changes[5] = {c.change, 0, 0, 0, 0};
        manager->apply_training_progress(&person(13), changes);
        EXPECT_EQ(player(13).pace - pace, +c.pace) << c.from << " " << c.change;
        EXPECT_EQ(player(13).reflexes - reflexes, +c.reflexes) << c.from << " " << c.change;
        EXPECT_EQ(progress(13, 0), +c.from + c.change);
        // A change in category 0 must leave the other categories alone.
        EXPECT_EQ(progress(13, 1), 0);
    }
    // The training effect is what stripping takes away.
    EXPECT_EQ(manager->get_training_effect(&person(13), 21), -1);
}

TEST_F(TRAINING, a_new_position_is_learnt_held_at_one_and_unlearnt)
{
    // Player 12: a natural defender and sweeper (16) on the right and in the centre, aged 20.
    person(12).age = 20;
    player(12).sweeper_rating = 16;
    // The target goes on the schedule before the player does, so the move finds a position to
    // learn and makes the entry.
    manager->schedule(1).set_new_position(0x40);
    manager->set_player_schedule(&person(12), 1);
    POSITION_TRAINING* entries = nullptr;
    ASSERT_EQ(manager->get_position_training(&person(12), &entries), 1);
    const int aptitude = manager->get_position_aptitude(&person(12), 0x40);
    // Age 20 leaves b = 30 + 2 * aptitude. With an aptitude of 10, b is 50 and the rate 30. The
    // limits are strict, so b = 40 already falls into the band of rate 40. The lower b is, the
    // larger the rate.
    const int b = 20 + 30 + 2 * aptitude - 20;
    const int expected_rate = b > 150 ? 5 : b > 120 ? 7 : b > 90 ? 10 : b > 60 ? 20 : b > 40 ? 30 : b > 20 ? 40 : 80;
    EXPECT_EQ(+entries[0].rate, expected_rate);
    EXPECT_EQ(+entries[0].rating, 1);
    advance_weeks(1);
    manager->update_player_training(&person(12));
    EXPECT_EQ(+player(12).striker_rating, 1);  // held at 1 while learning
    // The entries pointer leads into the manager's own list, so it is fetched again after each
    // update. The bound of twenty rounds ends the loop if the rating never gets to 15.
    for (int round = 0; round < 20 && entries[0].rating < 15; ++round) {
        advance_weeks(30);
        manager->update_player_training(&person(12));
        manager->get_position_training(&person(12), &entries);
    }
    ASSERT_GE(+entries[0].rating, 15);
    // Reaching 15 in the entry lifts the player's own striker rating from the held 1 to 20.
    EXPECT_EQ(+player(12).striker_rating, 20);

    // Off that schedule he unlearns; below 15 the rating drops to 1, below 1 the entry goes.
    manager->schedule(1).set_new_position(0);
    // Schedule 1 has no target now. Moving the player away and back makes the manager work out the
    // entry again, and the rate turns negative.
    manager->set_player_schedule(&person(12), 2);
    manager->set_player_schedule(&person(12), 1);
    manager->get_position_training(&person(12), &entries);
    EXPECT_LT(+entries[0].rate, 0);
    // The call in the condition also refreshes the pointer. It returns 0 once the entry has been
    // dropped, which ends the loop.
    for (int round = 0; round < 40 && manager->get_position_training(&person(12), &entries) > 0; ++round) {
        advance_weeks(30);
        manager->update_player_training(&person(12));
    }
    EXPECT_EQ(manager->get_position_training(&person(12), &entries), 0);
    // The striker rating stays at 1 after the entry has gone.
    EXPECT_EQ(+player(12).striker_rating, 1);

    // A natural forward gets no forward entry.
    player(13).striker_rating = 18;
    manager->schedule(1).set_new_position(0x40);
    manager->set_player_schedule(&person(13), 1);
    EXPECT_EQ(manager->get_position_training(&person(13), &entries), 0);
}

TEST_F(TRAINING, rates_follow_difficulty_and_age)
{
    struct CASE {
        int target, age;
        int learning;
    };
    // Player 14 is a natural defender; a goalkeeper target is always easy, a sweeper hard.
    const CASE cases[] = {{0x1, 30, 0}, {0x2, 30, 0}, {0x800, 16, 0}};
    for (const CASE& c : cases) {
        person(14).age = static_cast<std::int16_t>(c.age);
        // This entry is built here and passed straight to set_training_rate; it does not join the
        // manager's list. The second argument chooses learning (1, a positive rate) or unlearning
        // (0, a negative one).
        POSITION_TRAINING entry{14, static_cast<std::int16_t>(c.target), 1, 0};
        manager->set_training_rate(entry, 1);
        POSITION_TRAINING unlearn = entry;
        manager->set_training_rate(unlearn, 0);
        EXPECT_GT(+entry.rate, 0);
        EXPECT_LT(+unlearn.rate, 0);
    }
    POSITION_TRAINING keeper{14, 0x1, 1, 0};
    person(14).age = 30;
    person(14).adaptability = 1;
    manager->set_training_rate(keeper, 1);
    // With b = 2A - 80, any A up to 50 keeps b at 20 or below, which is the band of rate 80.
    EXPECT_EQ(+keeper.rate, 80);  // b = 0 - 60 + 2A - 20
    // The manager's own list holds nothing for player 14, so there is nothing for him to object
    // to.
    EXPECT_EQ(manager->has_unwanted_position_training(&person(14)), 0);
}

// One contract stands for everybody. get_contract sets its club to the person asked about, while
// get_contract_with_club returns it as the last call left it, so flags set in it stay visible to
// both.
struct ONE_CONTRACT : CONTRACT_MANAGER_SERVICES {
    mutable STAFF_CONTRACT contract;
    const STAFF_CONTRACT* get_contract(const STAFF& person) const override
    {
        contract.club = person.club;
        return &contract;
    }
    const STAFF_CONTRACT* get_contract_with_club(const STAFF&, const CLUB&) const override { return &contract; }
};
// Counts the calls and also marks the shared contract, so a later update can see that the player
// has already objected. The contracts pointer must be set before the first grievance.
struct GRIEVANCES : CONTRACT_GRIEVANCE_SERVICES {
    ONE_CONTRACT* contracts = nullptr;
    mutable int count = 0;
    void add_training_grievance(const STAFF&, const CLUB&) const override
    {
        ++count;
        contracts->contract.grievances |= grievance_unhappy_with_training;
    }
};
struct COMPLAINTS : NEWS_SERVICES {
    mutable int count = 0;
    void send_training_complaint_news(const STAFF&) const override { ++count; }
};

TEST_F(TRAINING, an_unhappy_learner_objects_once)
{
    ONE_CONTRACT contracts;
    GRIEVANCES grievances;
    grievances.contracts = &contracts;
    COMPLAINTS news;
    // The service objects are declared before these registrations, so they outlive them when the
    // test ends.
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> c(&contracts);
    SCOPED_SERVICE<CONTRACT_GRIEVANCE_SERVICES> g(&grievances);
    SCOPED_SERVICE<NEWS_SERVICES> n(&news);
    // Age 30 and adaptability 1 make him a slow learner, which gives the highest rate, 80. The low
    // sixth attribute belongs to the same unhappy player.
    person(15).personal_89[2] = 5;
    person(15).age = 30;
    person(15).adaptability = 1;
    manager->schedule(1).set_new_position(0x1);  // goalkeeper: b = 0, learning rate 80
    manager->set_player_schedule(&person(15), 1);
    POSITION_TRAINING* entries = nullptr;
    ASSERT_EQ(manager->get_position_training(&person(15), &entries), 1);
    ASSERT_EQ(+entries[0].rate, 80);
    EXPECT_EQ(manager->has_unwanted_position_training(&person(15)), 1);
    // The daily player update reads the highest entry through the training provider of the running game.
    const TRAINING_PROVIDER provider;
    const PLAYER_TRAINING_ENTRY_SERVICES& entry_answers = provider;
    // Without an installed training manager the provider answers 0, although the entry exists in
    // the fixture's manager.
    EXPECT_EQ(entry_answers.highest_training_entry(person(15)), 0);
    set_training_manager(manager.get());
    EXPECT_EQ(entry_answers.highest_training_entry(person(15)), 80);
    EXPECT_EQ(entry_answers.highest_training_entry(person(14)), 0);
    // The installed manager is a plain pointer to the fixture's object, so it is taken out before
    // that object is destroyed.
    set_training_manager(nullptr);
    // Five updates over 150 weeks give him several chances to object; both counts must still be 1.
    for (int round = 0; round < 5; ++round) {
        advance_weeks(30);
        manager->update_player_training(&person(15));
    }
    EXPECT_EQ(+grievances.count, 1);
    EXPECT_EQ(+news.count, 1);
}

TEST_F(TRAINING, a_player_leaving_a_human_club_takes_the_default_schedule_at_once)
{
    // Schedule 9 is place 2 in person 39's block. Its target gives player 3 something to learn
    // when he is put there.
    manager->schedule(7 + 2).set_new_position(0x20);
    manager->update_player_training(&person(3));  // adopted: general place 2
    // Place 8 is valid for the human manager but would be the wrong index into the shared
    // schedules, which end at 6. He is therefore left there before the sale.
    manager->set_player_schedule(&person(3), 8);  // an unused place of the manager's block
    POSITION_TRAINING* entries = nullptr;
    manager->set_player_schedule(&person(3), 2);
    ASSERT_EQ(manager->get_position_training(&person(3), &entries), 1);
    manager->set_player_schedule(&person(3), 8);
    manager->get_position_training(&person(3), &entries);
    // Sets a half-learnt position with a positive rate, so the negative rate checked at the end
    // can only come from the update after the sale.
    entries[0].rating = 10;
    entries[0].rate = 20;
    // Only the club link changes and the manager is not told. The lookup below must notice it by
    // itself, before any training update has rewritten the stored place.
    person(3).club = 2;  // sold to a computer club
    EXPECT_EQ(manager->find_player_schedule(&person(3)), &manager->schedule(1));  // not schedule 8
    advance_weeks(1);
    manager->update_player_training(&person(3));
    EXPECT_EQ(+manager->player_record(&person(3))->place, 1);
    EXPECT_EQ(+loads.loads[3], 50);
    ASSERT_EQ(manager->get_position_training(&person(3), &entries), 1);
    EXPECT_LT(+entries[0].rate, 0);
    // progress[2] also holds the flag for training under a human manager, which must be cleared
    // when he moves to a computer club.
    EXPECT_EQ(manager->player_record(&person(3))->progress[2] & training_under_human, 0);
}

TEST_F(TRAINING, coaching_levels_from_the_managers_coaches)
{
    struct CASE {
        std::vector<int> ratings;
        int level;
    };
    // Ratings are for category 2. One coach of 20 gives 114 and a second adds 40, while six give
    // 308. Two of 15 and 14 reach only 108, less than the single 20. A lone 5 gives no more than
    // the base level of 50.
    const CASE cases[] = {{{}, 50}, {{20}, 114}, {{20, 20}, 154}, {{20, 20, 20, 20, 20, 20}, 308}, {{15, 14}, 108}, {{5}, 50}};
    for (const CASE& c : cases) {
        // Six records of 9 bytes: a 4-byte person id, then one rating byte for each of five
        // categories. Record 1 keeps its category 2 rating at byte 9 + 4 + 2 = 15.
        std::uint8_t records[54] = {};
        for (int r = 0; r < 6; ++r) {
            const std::int32_t id = r < static_cast<int>(c.ratings.size()) ? r : -1;
            // Records are 9 bytes apart, so most ids are not aligned and have to be copied
            // bytewise. An id of -1 marks an unused record.
            std::memcpy(records + 9 * r, &id, 4);
            records[9 * r + 4 + 2] = r < static_cast<int>(c.ratings.size()) ? static_cast<std::uint8_t>(c.ratings[static_cast<std::size_t>(r)]) : 0;
        }
        person(human).club = -1;  // no club: the records stay as set
        ASSERT_EQ(manager->set_coach_assignments(&person(human), records), 1);
        // Club 0 still names person 39 as its manager although his own club link is empty, so the
        // level is worked out from his records.
        EXPECT_EQ(manager->get_coaching_level(&club(0), 2), +c.level) << c.ratings.size();
    }
    // A computer club keeps its fixed level of 100, whatever the human manager's records say.
    EXPECT_EQ(manager->get_coaching_level(&club(1), 2), 100);
}

TEST_F(TRAINING, coaches_are_rated_by_how_many_categories_they_take)
{
    // SetUp leaves the club's coaches list empty, so two of the four coaches are entered here.
    for (int i = 0; i < 2; ++i) club(0).coaches[i] = tactics_test::first_coach + i;
    manager->update_coaching_staff(&club(0), nullptr);
    // This points at the manager's live records, so the check after the second update sees the new
    // state without fetching it again.
    const COACH_ASSIGNMENT* coaches = manager->get_manager_coaches(&person(human));
    EXPECT_EQ(+coaches[0].person, tactics_test::first_coach);
    EXPECT_EQ(+coaches[1].person, tactics_test::first_coach + 1);
    EXPECT_EQ(+coaches[2].person, -1);
    // Two coaches share the five categories, and the first must still have a rating of at least 1
    // in each.
    for (int c = 0; c < 5; ++c) EXPECT_GE(+coaches[0].ratings[c], 1);
    // A coach who leaves is dropped from the records.
    club(0).coaches[1] = -1;
    manager->update_coaching_staff(&club(0), nullptr);
    EXPECT_EQ(+coaches[1].person, -1);
    manager->update_coaching_staff(&club(1), nullptr);  // a computer club: nothing happens
}

}  // namespace
