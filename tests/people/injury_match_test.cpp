/*
 * Runs the shared INJURY object through the events that hurt players: played matches, knocks,
 * outbreaks, club events and the start of a new game. The fixture fills the global tables with a
 * small world whose people all belong to club 0, and each test feeds in an event, calls the
 * matching process step and reads the outcome back from the player's record, current injury,
 * history or news item. Much of the outcome is drawn at random, so the tests check sets of values,
 * bounds and attributes where the exact result depends on a draw.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "base/blob_list.h"
#include "base/random.h"
#include "code/news/news_item.h"
#include "code/people/injury.h"
#include "code/people/injury_types.h"
#include "code/services/played_match.h"
#include "code/services/service_slot.h"
#include "tests/people/people_world.h"
#include "tests/support/recording_reports.h"

using namespace test_support;

// All state here is global: the injury object, the database tables and the game state outlive a
// test, so TearDown has to reset all three or the next test would start with this one's injuries
// and people.
class INJURY_MATCH : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The same seed before each test makes its draws repeat from run to run, which the bounds
        // checked below count on.
        seed_random_numbers(5);
        make_people_world();
        CLUB& club = database_tables().clubs.records[0];
        // -1 marks an empty place. Clearing all 50 first leaves only the world's people in the
        // squad, person p in place p, in agreement with the club set on each person.
        for (int i = 0; i < 50; ++i) club.squad[i] = -1;
        for (std::int32_t p = 0; p < people_world_count; ++p) {
            club.squad[p] = p;
            person(p).club = 0;
            person(p).club_job = 11;
        }
    }
    void TearDown() override
    {
        get_injury().reset();
        database_tables().reset();
        reset_game_state();
    }
    INJURY& injury = get_injury();
};

TEST_F(INJURY_MATCH, ended_injuries_form_the_history_without_holidays)
{
    // Each injury is ended before the next is added. Type 81, the holiday, leaves no history
    // entry, so four rounds give three records, oldest first: 5, 29, 0.
    const int given[] = {5, 81, 29, 0};
    for (int type : given) {
        ASSERT_GE(injury.add_injury(type, false, 0, false, -1, 0), 0);
        injury.end_injury(0, false);
    }
    const std::unique_ptr<BLOB_LIST> history = injury.get_injury_history(&person(0));
    ASSERT_TRUE(history);
    ASSERT_EQ(+history->count, 3);
    std::vector<int> types;
    // The walk starts from the cursor, so it is put on the head first; get_next then returns null
    // after the last record. The first byte of a record is its injury type.
    history->cursor = history->head;
    while (void* record = history->get_next())
        types.push_back(static_cast<std::int8_t*>(record)[0]);
    EXPECT_EQ(types, (std::vector<int>{5, 29, 0}));

    // A player without history gets a null pointer, not an empty list, and clearing brings him
    // back to that state.
    EXPECT_FALSE(injury.get_injury_history(&person(1)));
    injury.clear_injury_history(&person(0));
    EXPECT_FALSE(injury.get_injury_history(&person(0)));
    {
        // A null person is reported as an error and also gives null. The recorder lives only in
        // this block.
        RECORDING_REPORTS reports;
        EXPECT_FALSE(injury.get_injury_history(nullptr));
        EXPECT_EQ(reports.error_count(), 1u);
    }
    // The next injury starts a new chain.
    ASSERT_GE(injury.add_injury(16, false, 0, false, -1, 0), 0);
    injury.end_injury(0, false);
    EXPECT_EQ(injury.get_injury_history(&person(0))->count, 1);
}

TEST_F(INJURY_MATCH, a_match_tires_the_players_and_turns_marked_knocks_into_injuries)
{
    // Lines are indexed by side and then by place: place 0 starts the match, while places 11 and
    // 12 begin on the bench and play only with a minute_on.
    PLAYED_MATCH match;
    match.home = 0;
    match.away = 1;
    match.date = game_state().today;
    match.lines[0][0].person = 0;
    match.lines[0][0].end_condition = 7000;
    match.lines[0][1].person = 1;
    match.lines[0][1].end_condition = 8000;
    match.lines[0][1].injured = true;
    match.lines[0][12].person = 2;  // an unused substitute
    match.lines[0][12].end_condition = 10000;
    // The knock is passed through variables, so both are set again before the second call to give
    // players 0 and 1 the same knock, area 4 and severity 70.
    int area = 4, severity = 70;
    injury.add_knock(1, area, severity);
    area = 4;
    severity = 70;
    injury.add_knock(0, area, severity);  // knocked but not marked injured

    injury.process_match(match);
    EXPECT_EQ(+injury.get_record(0)->condition, 7000);
    // (10000 - 7000) / 100 + 90 minutes = 120, doubled or 1.25 times or left by the age draw.
    EXPECT_TRUE(injury.get_jadedness(0) == 120 || injury.get_jadedness(0) == 150 || injury.get_jadedness(0) == 240)
        << injury.get_jadedness(0);
    // The unused substitute ends at 10000 with no minutes played: (10000 - 10000) / 100 + 0 = 0,
    // which no age factor can change.
    EXPECT_EQ(injury.get_jadedness(2), 0);
    // Both players carry the same knock; only the injured mark on player 1's line turns it into an
    // injury.
    EXPECT_FALSE(injury.get_current_injury(&person(0)));
    const INJURY_RECORD* knocked = injury.get_current_injury(&person(1));
    ASSERT_TRUE(knocked);
    EXPECT_EQ(+injury_types[knocked->type].body_area, 4);
    EXPECT_EQ(+injury_types[knocked->type].severity_class, 1);  // 70: moderate
}

TEST_F(INJURY_MATCH, a_match_injury_keeps_the_match_for_its_news)
{
    PLAYED_MATCH match;
    match.home = 0;
    match.away = 1;
    match.date = game_state().today;
    match.lines[0][1].person = 1;
    match.lines[0][1].end_condition = 8000;
    match.lines[0][1].injured = true;
    match.has_records = true;
    MATCH_RECORD& own = match.records[0];
    own.date = match.date;
    own.comp_id = 4;
    own.stage_code = 0;
    own.round_code = 20;
    own.venue = 1;
    own.club_id = 0;
    own.opponent_id = 1;
    own.goals_for = 3;
    own.goals_against = 1;
    own.stats_slot = 17;
    // The copy differs from the first record only in its two clubs, so fields 22 and 23 of the
    // news show which of the two was kept.
    match.records[1] = own;
    match.records[1].club_id = 1;
    match.records[1].opponent_id = 0;
    int area = 4, severity = 70;
    injury.add_knock(1, area, severity);
    injury.process_match(match);
    const INJURY_RECORD* knocked = injury.get_current_injury(&person(1));
    ASSERT_TRUE(knocked);

    // Fields 10-12 name the match, 16-26 hold its record as the player's club saw it.
    const NEWS_ITEM item = INJURY::make_injury_news(person(1), *knocked, -1);
    const DATE date = match.date;
    // Entry i is checked against field 10 + i. Field 12 is the competition, 14 the player's club,
    // and from 16 on come the record's day, year, comp_id, stage_code, round_code, venue, the two
    // clubs, the goals and stats_slot.
    const std::int32_t expected[] = {0, 1, 4, -1, 0, 270569, date.day, date.year, 4, 0, 20, 1, 0, 1, 3, 1, 17};
    for (int i = 0; i < 17; ++i) EXPECT_EQ(item.get_field(10 + i), expected[i]) << "field " << 10 + i;

    // A training injury keeps no match: the match fields stay -1 and the record's fields empty.
    injury.end_injury(1, false);
    ASSERT_GE(injury.add_injury(30, false, 1, false, -1, 0), 0);
    const NEWS_ITEM training = INJURY::make_injury_news(person(1), *injury.get_current_injury(&person(1)), -1);
    EXPECT_EQ(training.get_field(10), -1);
    EXPECT_EQ(training.get_field(12), -1);
    EXPECT_EQ(training.get_field(16), 0);
}

TEST_F(INJURY_MATCH, minutes_played_follow_the_exits)
{
    PLAYED_MATCH match;
    match.length = 120;
    PLAYED_MATCH_LINE line;
    EXPECT_EQ(played_minutes(match, 0, line), 120);
    line.minute_off = 70;
    EXPECT_EQ(played_minutes(match, 0, line), 70);
    line.minute_sent_off = 40;
    // With both exits set, at 70 and 40, the sending-off at 40 decides.
    EXPECT_EQ(played_minutes(match, 0, line), 40);
    // Place 11 without a minute_on never came on, hence 0; coming on at 60 of 120 gives 120 - 60 =
    // 60.
    EXPECT_EQ(played_minutes(match, 11, PLAYED_MATCH_LINE{}), 0);
    PLAYED_MATCH_LINE sub;
    sub.minute_on = 60;
    EXPECT_EQ(played_minutes(match, 11, sub), 60);
    match.quick = true;
    // A quick match counts 90 whatever its length says, and the exits at 70 and 40 still set on
    // this line are ignored too.
    EXPECT_EQ(played_minutes(match, 0, line), 90);
}

TEST_F(INJURY_MATCH, outbreaks_strike_their_club_within_five_days)
{
    const DATE today = game_state().today;
    OUTBREAK_RECORD flu{};
    flu.date = today.subtract_days(2);
    flu.illness_type = 1;
    flu.club = 0;
    flu.extra = -1;
    OUTBREAK_RECORD stale = flu;
    stale.date = today.subtract_days(6);
    OUTBREAK_RECORD poisoning = flu;
    poisoning.date = today.subtract_days(1);
    poisoning.illness_type = 3;
    injury.outbreaks() = {stale, flu, poisoning};

    int ill = 0;
    // Today does not move between the passes; they only give the flu more draws. A player still
    // ill is counted again on each pass, so ill is not a number of people.
    for (int day = 0; day < 3; ++day) {
        injury.process_outbreaks();
        for (std::int32_t p = 0; p < people_world_count; ++p) {
            const INJURY_RECORD* current = injury.get_current_injury(&person(p));
            if (current) {
                EXPECT_EQ(+current->type, 1);  // the food poisoning acted only on its own day, yesterday
                ++ill;
            }
        }
    }
    EXPECT_GT(ill, 0);
    ASSERT_EQ(injury.outbreaks().size(), 1u);  // the stale and the past poisoning are gone
    EXPECT_EQ(+injury.outbreaks()[0].illness_type, 1);
    // Four days on, the flu is 2 + 4 = 6 days old, the age at which the stale one was dropped.
    game_state().today = today.add_days(4);
    injury.process_outbreaks();
    EXPECT_TRUE(injury.outbreaks().empty());
}

TEST_F(INJURY_MATCH, only_illnesses_of_a_club_are_queued)
{
    const DATE today = game_state().today;
    // So many tries would let some through if chance alone decided; type and club must be what
    // rules them out.
    for (int i = 0; i < 200; ++i) {
        injury.record_outbreak(today, 4, 0, -1);  // never spreads
        injury.record_outbreak(today, 1, 7, -1);  // no such club
    }
    EXPECT_TRUE(injury.outbreaks().empty());
    // The dates run today, +1, +2 and back again, so the queue is in date order only if each entry
    // is inserted at its place. About 200 / 15 = 13 are expected.
    for (int i = 0; i < 200; ++i) injury.register_club_event(today.add_days(i % 3), 3, 0, 12);
    const std::size_t queued = injury.outbreaks().size();
    EXPECT_GT(queued, 2u);
    EXPECT_LT(queued, 40u);  // one in 15
    for (std::size_t i = 1; i < queued; ++i) EXPECT_LE(DATE(injury.outbreaks()[i - 1].date), DATE(injury.outbreaks()[i].date));
    EXPECT_EQ(+injury.outbreaks()[0].extra, 12);
}

TEST_F(INJURY_MATCH, a_new_game_gives_few_players_recurring_or_starting_injuries)
{
    auto& tables = database_tables();
    // The small world is replaced by 2000 players so that rare starting injuries show up as rates:
    // 20 to 150 is 1 to 7.5 percent.
    allocate_with_ids(tables.staff, 2000);
    allocate_with_ids(tables.players, 2000);
    for (std::int32_t p = 0; p < 2000; ++p) {
        tables.staff.records[static_cast<std::size_t>(p)].player = p;
        tables.staff.records[static_cast<std::size_t>(p)].club = -1;
        tables.staff.records[static_cast<std::size_t>(p)].age = 25;
    }
    injury.build_initial_state();
    int recurring = 0, injured = 0;
    for (std::int32_t p = 0; p < 2000; ++p) {
        // Type 0 is a real injury, the cold, so only a negative recurring type means none.
        recurring += injury.get_record(p)->recurring_type >= 0;
        if (const INJURY_RECORD* current = injury.get_current_injury(&tables.staff.records[static_cast<std::size_t>(p)])) {
            ++injured;
            EXPECT_LT(DATE(current->start), game_state().today);
        }
    }
    EXPECT_GT(recurring, 20);
    EXPECT_LT(recurring, 150);
    EXPECT_LT(injured, 60);
}

TEST_F(INJURY_MATCH, the_match_engines_knocks_are_kept_with_their_level_and_a_current_injury_gives_its_area)
{
    const INJURY_SERVICES& services = injury;
    EXPECT_EQ(services.get_knock_level(person(1)), 0);
    EXPECT_EQ(services.get_body_area(person(1)), 0);
    // The cases run in order on one player, each meeting the knock the last one left: 20, then 20
    // + 30 = 50, then 40 of another kind loses to 50, then 90 beats it.
    struct CASE {
        int kind;
        int severity;
        int kept_kind;
        int kept_severity;
        int level;
    };
    // A second knock of the kind adds up; one of another kind replaces it only when more severe.
    for (const CASE c : {CASE{4, 20, 4, 20, 1}, CASE{4, 30, 4, 50, 2}, CASE{6, 40, 4, 50, 2}, CASE{6, 90, 6, 90, 3}}) {
        int kind = c.kind;
        int severity = c.severity;
        // Kind and severity go in as the new knock and come back as the one kept.
        services.record_knock(person(1), kind, severity);
        EXPECT_EQ(kind, c.kept_kind);
        EXPECT_EQ(severity, c.kept_severity);
        EXPECT_EQ(services.get_knock_level(person(1)), c.level);
    }
    ASSERT_GE(injury.add_injury(5, false, 1, false, -1, 0), 0);
    EXPECT_EQ(services.get_body_area(person(1)), INJURY::get_body_area(5));
}
