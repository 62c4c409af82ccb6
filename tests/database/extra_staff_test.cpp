/*
 * Checks generate_extra_non_playing_staff, which turns spare people into coaches, scouts and
 * physios for clubs of the played nation and into unattached managers. A test sets reputations,
 * posts or spares in the small world of the fixture, runs the generator once for that state and
 * then counts slots, people or reports. The return value is 1 on success and 0 when the spares run
 * out.
 */
#include <gtest/gtest.h>

#include "platform/little_endian.h"
#include "code/database/new_game/reduction.h"
#include "tests/database/new_game_world.h"

namespace database_test {
namespace {

class EXTRA_STAFF_TEST : public NEW_GAME_TEST {
protected:
    // Counts the slots that hold a link. The array comes in as raw bytes, so slot arrays of
    // different lengths can share this helper.
    int filled(const CLUB& c, const void* slots, int count)
    {
        (void)c;
        int n = 0;
        for (int i = 0; i < count; ++i)
            n += load_le<RECORD_LINK>(static_cast<const std::uint8_t*>(slots) + i * sizeof(RECORD_LINK)) != no_link ? 1 : 0;
        return n;
    }
    // The unattached managers made from spares.
    int unattached_managers()
    {
        int n = 0;
        // The spares lie directly behind the world's ordinary people, so scanning this id range
        // leaves the existing managers out.
        for (std::int32_t id = world_people; id < world_people + world_spares; ++id) {
            const STAFF& s = person(id);
            if (s.kind == 1 && s.club_job == 5) {
                // An unattached manager has the manager's job for club and country but no club
                // link.
                EXPECT_EQ(+s.club, no_link);
                EXPECT_EQ(+s.national_job, 5);
                ++n;
            }
        }
        return n;
    }
};

TEST_F(EXTRA_STAFF_TEST, clubs_of_the_played_nation_get_the_staff_their_reputation_wants)
{
    // 500 and 501 sit on both sides of the lowest limit: the first club gets nobody, the second
    // one of each.
    const std::int16_t reputations[] = {1400, 7500, 9500, 500, 501};
    for (std::int32_t id = 0; id < 5; ++id) club(id).reputation = reputations[id];
    EXPECT_EQ(generate_extra_non_playing_staff(), 1);
    // The columns are coaches, scouts and physios. A reputation of 9500 fills every slot, 5 + 7 +
    // 3 = 15 people.
    const int wanted[][3] = {{1, 1, 1}, {4, 5, 2}, {5, 7, 3}, {0, 0, 0}, {1, 1, 1}};
    for (std::int32_t id = 0; id < 5; ++id) {
        const CLUB c = club(id);
        EXPECT_EQ(filled(c, c.coaches, 5), wanted[id][0]) << id;
        EXPECT_EQ(filled(c, c.scouts, 7), wanted[id][1]) << id;
        EXPECT_EQ(filled(c, c.physios, 3), wanted[id][2]) << id;
        // Slots fill from the front in a club that started empty, so the first n slots are the
        // occupied ones.
        for (int i = 0; i < filled(c, c.coaches, 5); ++i) {
            const STAFF& coach = person(c.coaches[i]);
            EXPECT_EQ(+coach.club, id);
            EXPECT_EQ(+coach.club_job, 8);
            EXPECT_EQ(+coach.nation, 0);
            EXPECT_EQ(+coach.kind, 1);
            EXPECT_GE(DATE(coach.date_of_birth).year, 1940);
            EXPECT_LE(DATE(coach.date_of_birth).year, 1965);
        }
    }
    // Clubs of the other nations get no coaches.
    EXPECT_EQ(filled(club(6), club(6).coaches, 5), 0);
}

TEST_F(EXTRA_STAFF_TEST, gaps_are_filled_first_and_full_clubs_get_nobody)
{
    CLUB& c = club(3);
    c.reputation = 7500;
    // A reputation of 7500 wants four coaches. With slots 1 and 3 taken, two more are made for
    // slots 0 and 2, and slot 4 stays empty.
    c.coaches[1] = 36;
    c.coaches[3] = 37;
    generate_extra_non_playing_staff();
    EXPECT_NE(+c.coaches[0], no_link);
    EXPECT_NE(+c.coaches[2], no_link);
    EXPECT_EQ(+c.coaches[4], no_link);
    EXPECT_EQ(+c.coaches[1], 36);
    EXPECT_EQ(+c.coaches[3], 37);
}

TEST_F(EXTRA_STAFF_TEST, an_unattached_manager_for_a_big_club_of_another_nation)
{
    for (const auto& [reputation, managers] : {std::pair{8000, 1}, {7500, 0}}) {
        // The world is rebuilt for each pass, so the manager made at 8000 is not counted again at
        // 7500.
        make_new_game_world(tables());
        // Every club and national side has a manager except club 6 of the unplayed nation 1.
        for (CLUB& c : tables().clubs.records) c.manager = 40;
        club(6).manager = no_link;
        club(6).reputation = static_cast<std::int16_t>(reputation);
        generate_extra_non_playing_staff();
        EXPECT_EQ(unattached_managers(), managers) << reputation;
        // The new manager is merely available. The club's post stays vacant.
        EXPECT_EQ(+club(6).manager, no_link);
    }
}

TEST_F(EXTRA_STAFF_TEST, making_stops_with_a_report_when_the_spares_run_out)
{
    // Only the three spares directly below the human slots are usable.
    person(world_person_count - human_slot_total - 4).kind = 2;
    reports_.clear();
    // Spares are taken downward from the human slots. The fourth one has been given kind 2 and
    // blocks the way to those below it, so the run fails after three.
    EXPECT_EQ(generate_extra_non_playing_staff(), 0);
    EXPECT_EQ(reports_.error_count(), 1u);
    int made = 0;
    // The blocking spare has kind 2 and is not counted here.
    for (std::int32_t id = world_people; id < world_people + world_spares; ++id) made += person(id).kind == 1 ? 1 : 0;
    EXPECT_EQ(made, 3);
}

TEST_F(EXTRA_STAFF_TEST, a_coach_missing_from_his_clubs_slots_is_reported_once)
{
    person(36).club_job = 8;
    person(37).club_job = 8;
    reports_.clear();
    generate_extra_non_playing_staff();
    // Two people hold the coach's job without a slot at their club, yet a single report covers
    // both.
    EXPECT_EQ(reports_.error_count(), 1u);
}

}  // namespace
}  // namespace database_test
