/*
 * Checks the life of a ban in the shared discipline object: adding, merging, serving, removal and
 * the question whether a player may play. Bans sit in an array whose freed slots are used again,
 * and the tests address them by slot index as well as by person. Served bans move on to a history
 * per person, and bans at the world body are also listed by nation. Results depend on the current
 * date in the game state, which some tests move by hand between calls.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "base/blob_list.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/finance/discipline.h"
#include "code/services/competitions.h"
#include "code/services/managers.h"
#include "code/services/ruling_bodies.h"
#include "code/services/service_slot.h"
#include "tests/finance/test_bodies.h"
#include "tests/people/people_world.h"
#include "tests/support/recording_reports.h"

using namespace test_support;

namespace {

// Competition ids run from 0 to ruling_body_count - 1. The check with id 99 further down needs
// that id to lie outside this range.
class ALL_COMPS : public COMPETITION_SERVICES {
public:
    bool comp_exists(std::int32_t comp) const override { return comp >= 0 && comp < ruling_body_count; }
};

class HUMAN_CLUB_ZERO : public MANAGER_SERVICES {
public:
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override { return club.id == 0; }
};

// Builds a ban counted in matches at one body. Days are -1 and the three other body entries are
// -1, so a test adds a further body by setting an entry itself.
BAN_RECORD match_ban(int matches, std::int8_t body, DATE start)
{
    BAN_RECORD ban{};
    ban.matches = static_cast<std::uint8_t>(matches);
    ban.days = -1;
    ban.start = start;
    std::memset(ban.bodies, 0xFF, sizeof ban.bodies);
    ban.bodies[0] = body;
    ban.reason = 1;
    ban.reason_count = 5;
    return ban;
}

// Starts from a match ban, then puts the time mark in place of the match count and sets the days.
BAN_RECORD time_ban(int days, std::int8_t body, DATE start)
{
    BAN_RECORD ban = match_ban(0, body, start);
    ban.matches = ban_time_mark;
    ban.days = static_cast<std::int16_t>(days);
    return ban;
}

}  // namespace

// The service objects stand before their slots, so the slots are destroyed first and never point
// to a destroyed object.
class DISCIPLINE_BANS : public ::testing::Test {
protected:
    void SetUp() override
    {
        make_people_world(DATE::DATE_from_day_of_year(100, 2002));
        discipline.new_game();
    }
    void TearDown() override
    {
        discipline.reset();
        get_injury().reset();
        database_tables().reset();
        reset_game_state();
    }
    TEST_BODIES test_bodies;
    ALL_COMPS comps;
    SCOPED_SERVICE<RULING_BODY_CALLS> bodies_slot{&test_bodies};
    SCOPED_SERVICE<COMPETITION_SERVICES> comps_slot{&comps};
    DISCIPLINE& discipline = get_discipline();
    // Reads the game state at the time of the call, so the result follows when a test changes the
    // date.
    DATE today() const { return game_state().today; }
};

TEST_F(DISCIPLINE_BANS, a_second_ban_at_a_body_merges_into_the_first)
{
    BAN_RECORD first = match_ban(1, 1, today());
    BAN_RECORD* stored = discipline.add_ban(0, first);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->flags & ban_flag_further, 0);
    BAN_RECORD second = match_ban(2, 1, today());
    BAN_RECORD* merged = discipline.add_ban(0, second);
    EXPECT_EQ(merged, discipline.get_ban(0));
    EXPECT_EQ(discipline.ban_count(), 1);
    EXPECT_EQ(+merged->matches, 3);
    EXPECT_NE(merged->flags & ban_flag_further, 0);
    // add_ban also sets the flag in the caller's record, not just in the stored ban. A record
    // passed in may therefore come back changed.
    EXPECT_NE(second.flags & ban_flag_further, 0);

    // A time ban merged into a match ban sets the days and leaves the 3 matches alone, so one
    // record can carry both.
    BAN_RECORD days = time_ban(10, 1, today());
    discipline.add_ban(0, days);
    EXPECT_EQ(+discipline.get_ban(0)->days, 10);
    EXPECT_EQ(+discipline.get_ban(0)->matches, 3);

    // Merged matches stop at 254: 255 marks a time ban.
    BAN_RECORD many = match_ban(200, 1, today());
    // The sum would be 3 + 200 + 200 = 403; the stored count stops at 254.
    discipline.add_ban(0, many);
    discipline.add_ban(0, many);
    EXPECT_EQ(+discipline.get_ban(0)->matches, ban_match_limit);

    // With bans at bodies 1 and 3, a ban naming both merges into the first by position.
    BAN_RECORD other = match_ban(4, 3, today());
    discipline.add_ban(0, other);
    BAN_RECORD both = match_ban(1, 3, today());
    // Position means the place in the new ban's own list. Body 3 comes first there, so slot 1
    // grows from 4 to 5, although slot 0 already holds body 1.
    both.bodies[1] = 1;
    discipline.add_ban(0, both);
    EXPECT_EQ(+discipline.get_ban(1)->matches, 5);
    EXPECT_EQ(+discipline.get_ban(0)->matches, ban_match_limit);
}

TEST_F(DISCIPLINE_BANS, match_bans_are_served_from_their_start_and_time_bans_end_on_their_day)
{
    BAN_RECORD tomorrow = match_ban(1, 1, today().add_days(1));
    discipline.add_ban(0, tomorrow);
    EXPECT_FALSE(discipline.serve_ban(0, 1, true));  // nothing counts before the start
    EXPECT_EQ(+discipline.get_ban(0)->served, 0);
    game_state().today = today().add_days(1);
    EXPECT_TRUE(discipline.serve_ban(0, 1, true));
    EXPECT_TRUE(discipline.get_ban(0)->is_free());

    // The clock goes back to day 100, so that the 14 days run to day 114. On days 100 to 113 the
    // ban still stands.
    game_state().today = DATE::DATE_from_day_of_year(100, 2002);
    BAN_RECORD fortnight = time_ban(14, 1, today());
    discipline.add_ban(1, fortnight);
    EXPECT_EQ(discipline.ban_count(), 1);  // the freed slot was taken again
    for (int day = 100; day < 114; ++day) {
        game_state().today = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(day), 2002);
        EXPECT_FALSE(discipline.serve_ban(1, 1, true)) << day;
    }
    game_state().today = DATE::DATE_from_day_of_year(114, 2002);
    EXPECT_TRUE(discipline.serve_ban(1, 1, false));

    // The served bans are in the history, oldest first.
    const std::unique_ptr<BLOB_LIST> history = discipline.get_ban_history(1);
    ASSERT_TRUE(history);
    EXPECT_EQ(+history->count, 1);
    EXPECT_EQ(+discipline.get_ban_history(0)->count, 1);
    EXPECT_FALSE(discipline.get_ban_history(2));
    discipline.delete_ban_history(&person(1));
    EXPECT_FALSE(discipline.get_ban_history(1));
}

TEST_F(DISCIPLINE_BANS, world_bans_are_listed_and_found_again_by_the_second_nationality)
{
    person(0).nation = 5;
    person(0).second_nation = 9;
    person(1).nation = 2;
    BAN_RECORD world = match_ban(2, 1, today());
    // Body 0 at position 3 is what places the ban in the world list.
    world.bodies[3] = 0;
    discipline.add_ban(0, world);
    discipline.add_ban(1, world);
    ASSERT_EQ(discipline.world_bans().size(), 2u);
    EXPECT_EQ(+discipline.world_bans()[0].nation, 2);  // sorted by nation
    // A key with nation 5 matches the entry of person 0, which stands second because nation 2
    // sorts before it.
    EXPECT_EQ(compare_world_ban_entries({-1, 5}, discipline.world_bans()[1]), 0);

    person(0).nation = 9;  // his first nationality changed; the entry is found through the second
    person(0).second_nation = 5;
    RECORDING_REPORTS reports;
    // The entry was filed under nation 5, which is now his second nationality, so it is found
    // without a report. The arguments are the person and the ban slot.
    discipline.remove_ban(0, 0);
    EXPECT_EQ(reports.error_count(), 0u);
    EXPECT_EQ(discipline.world_bans().size(), 1u);
    EXPECT_TRUE(discipline.get_ban(0)->is_free());

    person(1).nation = 7;  // neither nationality matches: reported, the ban is freed all the same
    discipline.remove_ban(1, 1);
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_TRUE(discipline.get_ban(1)->is_free());
}

TEST_F(DISCIPLINE_BANS, a_banned_player_of_a_human_club_leaves_its_selected_team)
{
    HUMAN_CLUB_ZERO humans;
    SCOPED_SERVICE<MANAGER_SERVICES> managers(&humans);
    for (std::int32_t p = 0; p < 2; ++p) {
        person(p).club = p;
        CLUB& club = database_tables().clubs.records[static_cast<std::size_t>(p)];
        // Empty places must be -1, because 0 is the id of a real person.
        for (int i = 0; i < 20; ++i) club.selected_team[i] = -1;
        club.selected_team[3] = p;
        BAN_RECORD ban = match_ban(1, 1, today());
        discipline.add_ban(p, ban);
    }
    EXPECT_FALSE(discipline.is_banned(&person(2), 1, 1, nullptr));
    EXPECT_FALSE(discipline.is_banned(&person(0), 2, 1, nullptr));  // another body's competition
    EXPECT_TRUE(discipline.is_banned(&person(0), 1, 1, nullptr));
    // Club 0 is human-managed, so its place 3 is emptied. Club 1 is not, and its banned player
    // keeps his place below.
    EXPECT_EQ(+database_tables().clubs.records[0].selected_team[3], -1);
    EXPECT_TRUE(discipline.is_banned(&person(1), 1, 1, nullptr));
    EXPECT_EQ(+database_tables().clubs.records[1].selected_team[3], 1);
    EXPECT_FALSE(discipline.is_banned(&person(1), 1, 2, nullptr));  // one match: not the one after next

    // A global ban at the International body keeps him out of every competition.
    BAN_RECORD global = match_ban(1, 0, today());
    // Without this flag a ban counts in competitions of its own body; with it, competition 2 is
    // closed to him as well.
    global.flags = ban_flag_global;
    discipline.add_ban(2, global);
    EXPECT_TRUE(discipline.is_banned(&person(2), 2, 1, nullptr));
    EXPECT_FALSE(discipline.is_banned(&person(2), 99, 1, nullptr));  // no such competition
}

TEST_F(DISCIPLINE_BANS, a_full_ban_array_stores_nothing)
{
    // With no body named there is nothing to merge on, so the same person takes a new slot with
    // each call until the array is full.
    BAN_RECORD loose = match_ban(1, -1, today());
    for (int i = 0; i < ban_array_limit; ++i) ASSERT_TRUE(discipline.add_ban(0, loose));
    EXPECT_EQ(discipline.ban_capacity(), ban_array_limit);
    RECORDING_REPORTS reports;
    EXPECT_EQ(discipline.add_ban(0, loose), nullptr);
    EXPECT_EQ(reports.error_count(), 1u);
    discipline.remove_ban(0, 17);
    // Slot 17 is the one gap in a full array, so the next ban has to land there.
    EXPECT_EQ(discipline.index_of(discipline.add_ban(0, loose)), 17);
}

// A slot value is found by its three arguments together: changing the first or the third gives -1,
// the answer for a value that was not set.
TEST_F(DISCIPLINE_BANS, person_slots_and_set_aside_entries)
{
    EXPECT_EQ(discipline.get_slot_value(0, 0, 9), -1);
    discipline.set_slot_value(0, 0, 9, 42);
    EXPECT_EQ(discipline.get_slot_value(0, 0, 9), 42);
    EXPECT_EQ(discipline.get_slot_value(0, 0, 8), -1);
    EXPECT_EQ(discipline.get_slot_value(7, 0, 9), -1);
    discipline.suspended().push_back(SUSPENDED_SLOT{0, 1, DISCIPLINE_SLOT{24, 3}});
    EXPECT_EQ(discipline.find_suspended_ban(0, 1), nullptr);  // only searched while his count says so
    // The entry pushed by hand stays hidden until the person's own count is raised. Code that adds
    // to the list must keep this count in step.
    discipline.get_person(0)->suspended_count = 1;
    ASSERT_NE(discipline.find_suspended_ban(0, 1), nullptr);
    EXPECT_EQ(+discipline.find_suspended_ban(0, 1)->value.body, 24);
}
