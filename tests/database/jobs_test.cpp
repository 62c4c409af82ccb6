// Job slots of clubs and national sides, and the questions asked of them.
#include <gtest/gtest.h>

#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "tests/database/world_fixture.h"

namespace {

class JOBS_TEST : public database_test::WORLD_TEST {
protected:
    // Person 0 out of his club, a player of the given ability.
    STAFF& free_player(int ability)
    {
        // Both ends of the link are cut, the squad slot and the person's own club and job. Leaving
        // one would give the job functions a person who is half employed.
        STAFF& p = person(0);
        club(0).squad[0] = no_link;
        p.club = no_link;
        p.club_job = job_unemployed;
        player(0).current_ability = static_cast<std::int16_t>(ability);
        return p;
    }
    void fill_squad(CLUB& side, std::int32_t first_id)
    {
        // Fills all 50 slots. The ids only need to differ from no_link, so that no slot counts as
        // free.
        for (int i = 0; i < 50; ++i) side.squad[i] = first_id + i;
    }
};

TEST_F(JOBS_TEST, a_strong_player_taking_a_staff_job_keeps_playing)
{
    struct CASE {
        int ability;
        int job;
        int human_club;
        int held;
        bool in_squad;
    };
    // The limit lies between 85 and 86: at 86 a plain staff job becomes the matching player job
    // and brings a squad place, at 85 it stays as asked. The last row shows that a club run by a
    // human gets exactly the job requested.
    const CASE cases[] = {
        {86, job_assistant_manager, -1, job_player_assistant_manager, true},
        {85, job_assistant_manager, -1, job_assistant_manager, false},
        {86, job_coach, -1, job_player_coach, true},
        {86, job_assistant_manager, 1, job_assistant_manager, false},  // a human's club decides for itself
    };
    for (const CASE& c : cases) {
        // Each case needs a new database, since the one before has left person 0 employed at club
        // 1.
        database_test::make_tiny_database(t);
        managers.human_club = c.human_club;
        STAFF& p = free_player(c.ability);
        ASSERT_EQ(add_staff_to_club_job(&club(1), &p, c.job, nullptr, 1, 0), 1);
        // The unary plus yields a temporary value, so the macro does not bind a reference to the
        // record's field.
        EXPECT_EQ(+p.club_job, c.held) << c.ability << " " << c.job;
        EXPECT_EQ(+p.club, 1);
        // Slot 0 of club 1 is already taken, so a new squad member lands in slot 1.
        EXPECT_EQ(club(1).squad[1] == 0, c.in_squad) << c.ability << " " << c.job;
    }
}

TEST_F(JOBS_TEST, combined_jobs_with_a_full_squad_keep_only_the_staff_slot)
{
    STAFF& p = free_player(50);
    fill_squad(club(1), 100);
    // The playing half of the job needs a squad slot. With none free, the person is still taken
    // on, but as a plain coach.
    ASSERT_EQ(add_staff_to_club_job(&club(1), &p, job_player_coach, nullptr, 1, 0), 1);
    EXPECT_EQ(+p.club_job, job_coach);
    EXPECT_EQ(+club(1).coaches[0], 0);
    // The manager slot has to be empty first, because a club that already has a manager refuses
    // another.
    club(1).manager = no_link;
    ASSERT_EQ(add_staff_to_club_job(&club(1), &person(1), job_player_manager, nullptr, 1, 0), 1);
    EXPECT_EQ(+person(1).club_job, job_manager);
}

TEST_F(JOBS_TEST, human_manager_slots_only_take_the_manager_job)
{
    t.human_slot_count = 1;  // person 7 is the human manager's slot
    STAFF& human = person(7);
    // With the slot empty, the refusal of the coach job below can't be blamed on the club being
    // full, and the manager job has room.
    club(2).manager = no_link;
    EXPECT_EQ(add_staff_to_club_job(&club(2), &human, job_coach, nullptr, 1, 0), 0);
    EXPECT_EQ(add_staff_to_club_job(&club(2), &human, job_manager, nullptr, 1, 0), 1);
    EXPECT_EQ(+club(2).manager, 7);
}

TEST_F(JOBS_TEST, the_joined_date_is_written_only_when_the_person_gets_the_slot)
{
    STAFF& p = person(6);  // manager of club 2
    // A copy, not a reference, so that it keeps the old date when the record changes.
    const DATE before = p.club_joined;
    const DATE joined = DATE::DATE_from_dmy(1, 6, 2001, -1);
    EXPECT_EQ(add_staff_to_club_job(&club(1), &p, job_manager, &joined, 1, 0), 0);  // club 1 has a manager
    EXPECT_TRUE(DATE(p.club_joined) == before);
    EXPECT_EQ(add_staff_to_club_job(&club(1), &p, job_coach, &joined, 0, 0), 1);
    EXPECT_TRUE(DATE(p.club_joined) == joined);
}

TEST_F(JOBS_TEST, the_national_manager_leaves_both_sides_of_his_nation)
{
    // Clubs 4 to 6 are the senior sides of nations 0 to 2, and 7 to 9 their under-21 sides in the
    // same order.
    CLUB& senior = club(4);  // nation 0's sides are 4 and 7
    CLUB& second = club(7);
    STAFF& p = person(4);
    p.national_side = no_link;
    ASSERT_EQ(add_staff_to_club_job(&senior, &p, job_manager, nullptr, 1, 0), 1);
    EXPECT_EQ(+p.national_side, 4);
    EXPECT_EQ(+p.national_job, job_manager);
    // Set by hand so that the removal has something to clear. Only the senior side is passed to
    // it, yet both sides must lose him.
    second.manager = p.id;
    // Neither club 8 nor its senior side, club 5, has a manager yet, so there is nobody to answer
    // with.
    EXPECT_EQ(get_club_manager(&club(8)), nullptr);
    EXPECT_EQ(get_club_manager(&second), &p);
    ASSERT_EQ(remove_staff_from_club_job(&senior, &p, nullptr, 1, 0), 1);
    EXPECT_EQ(+senior.manager, no_link);
    EXPECT_EQ(+second.manager, no_link);
    EXPECT_EQ(+p.national_side, no_link);

    // An under-21 side without a manager answers with the senior side's.
    club(5).manager = 5;
    EXPECT_EQ(get_club_manager(&club(8)), &person(5));
    EXPECT_EQ(remove_staff_from_club_job(&club(3), &person(0), nullptr, 1, 0), 0);  // not in club 3's squad
}

TEST_F(JOBS_TEST, squad_counts_leave_out_virtual_people_and_players_out_on_loan)
{
    CLUB& side = club(1);
    // Empties the squad first, so that the count depends only on the eight real people and the two
    // virtual ones placed below.
    for (int i = 0; i < 50; ++i) side.squad[i] = no_link;
    for (int i = 0; i < 8; ++i) side.squad[i] = i;
    side.squad[8] = t.staff.count;      // virtual people
    side.squad[9] = t.staff.count + 1;
    EXPECT_EQ(count_club_squad_players(&side, 0, 0), 8);
    // Person 2 plays for club 2 on loan from club 1.
    contracts.main[2] = database_test::stand_in_contract(1, 0, 0, 0);
    contracts.on_loan[2] = true;
    person(2).club = 2;
    // Person 2 still sits in the squad of club 1 but is out on loan, so 8 becomes 7.
    EXPECT_EQ(count_club_squad_players(&side, 0, 1), 7);
    // A club with a reserve team counts by the low flag field.
    person(0).flag_bits = 1;
    person(1).flag_bits = 2;
    // The second argument picks the flag value to count: 1 finds only person 0, and 2 finds only
    // person 1.
    EXPECT_EQ(count_club_squad_players(&side, 1, 0), 1);
    EXPECT_EQ(count_club_squad_players(&side, 2, 0), 1);
    EXPECT_EQ(count_club_squad_players(nullptr, 0, 0), 0);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(JOBS_TEST, titles_and_contract_flags)
{
    EXPECT_STREQ(get_job_name(job_player_assistant_manager, 0, 1, nullptr), "Player/Assistant Manager");
    EXPECT_STREQ(get_job_name(job_managing_director, 1, 0, nullptr), "mng/director");
    EXPECT_STREQ(get_job_name(job_player, 1, 1, nullptr), "Player");
    // A number without a job name gives a null pointer, which callers must test for. The short
    // title of a scout, below, is an empty string instead.
    EXPECT_EQ(get_job_name(14, 0, 0, nullptr), nullptr);
    EXPECT_EQ(get_job_name(18, 0, 0, nullptr), nullptr);
    EXPECT_STREQ(get_short_job_title(job_player_coach, nullptr), "Coach");
    EXPECT_STREQ(get_short_job_title(job_scout, nullptr), "");

    // The low four bits of 0x2A are 0xA, or 10, which the squad status check below reads as 0.
    contracts.main[0] = database_test::stand_in_contract(0, contract_listed, 0x2A, 0);
    EXPECT_EQ(is_transfer_listed(&person(0), nullptr), 1);
    EXPECT_EQ(is_transfer_listed_by_club(&person(0), &club(0)), 1);
    EXPECT_EQ(is_listed_for_loan(&person(0), &club(0)), 0);
    EXPECT_EQ(has_requested_transfer(&person(0), &club(0)), 0);
    EXPECT_EQ(get_squad_status_low_nibble(&person(0), &club(0)), 0);  // 10 - 10
    person(0).club_job = job_player_coach;  // a player/coach listed by an AI club is not shown as listed
    EXPECT_EQ(is_transfer_listed_by_club(&person(0), &club(0)), 0);
    EXPECT_EQ(is_transfer_listed(&person(1), nullptr), 0);
    EXPECT_EQ(set_staff_flag_bits(&person(1), 0x08)->flag_bits, 0x08);
    // Bits are added to those already set: 0x08 with 0x02 gives 0x0A.
    EXPECT_EQ(set_staff_flag_bits(&person(1), 0x02)->flag_bits, 0x0A);
}

}  // namespace
