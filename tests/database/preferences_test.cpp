// Favourite and disliked persons and clubs.
#include <gtest/gtest.h>

#include "base/random.h"
#include "code/database/preferences.h"
#include "tests/database/world_fixture.h"

namespace {

class PREFERENCES_TEST : public database_test::WORLD_TEST {
protected:
    // Takes the id of the preferences record, not of the person. The tests use likes(0) for person
    // 0, which holds while his preferences link is 0.
    STAFF_PREFERENCES& likes(std::int32_t id) { return t.preferences[id]; }
};

TEST_F(PREFERENCES_TEST, a_disliked_entry_first_becomes_neutral)
{
    CLUB& side = club(0);
    // Moving from dislike to favour takes two calls: the first add only removes the dislike and
    // leaves the person in neither list, the second makes the entry.
    add_club_disliked_staff(&side, &person(3), 0);
    EXPECT_EQ(is_club_disliked_staff(&person(3), &side), 1);
    add_club_favourite_staff(&side, &person(3), 0);
    EXPECT_EQ(is_club_disliked_staff(&person(3), &side), 0);
    EXPECT_EQ(is_club_favourite_staff(&person(3), &side), 0);
    add_club_favourite_staff(&side, &person(3), 0);
    EXPECT_EQ(is_club_favourite_staff(&person(3), &side), 1);

    add_disliked_staff(&person(0), &person(1), 0);
    add_favourite_staff(&person(0), &person(1), 0);
    EXPECT_EQ(is_disliked_staff_of(&person(1), &person(0)), 0);
    EXPECT_EQ(is_favourite_staff_of(&person(1), &person(0)), 0);
}

TEST_F(PREFERENCES_TEST, full_lists_change_only_with_the_replace_flag)
{
    // These three fill all the slots. Without the flag a fourth person is ignored and the last
    // slot still holds 3; with it he takes over one slot.
    for (std::int32_t id : {1, 2, 3}) add_favourite_staff(&person(0), &person(id), 0);
    add_favourite_staff(&person(0), &person(4), 0);
    EXPECT_EQ(is_favourite_staff_of(&person(4), &person(0)), 0);
    EXPECT_EQ(+likes(0).favourite_staff[2], 3);
    seed_random_numbers(3);
    add_favourite_staff(&person(0), &person(4), 1);
    EXPECT_EQ(is_favourite_staff_of(&person(4), &person(0)), 1);
    // Which of the three gives way is drawn at random, so the test counts the survivors instead of
    // naming them.
    int kept = 0;
    for (std::int32_t id : {1, 2, 3}) kept += is_favourite_staff_of(&person(id), &person(0));
    EXPECT_EQ(kept, 2);
}

TEST_F(PREFERENCES_TEST, lists_skip_empty_slots_and_nobody_dislikes_himself)
{
    // Slot 0 stays empty, so persons 5 and 6 must move up to places 0 and 1 of the list. The count
    // starts at 9 to show that it is overwritten, not added to.
    likes(0).favourite_staff[1] = 5;
    likes(0).favourite_staff[2] = 6;
    STAFF* list[3] = {};
    std::uint8_t count = 9;
    get_favourite_staff_list(&person(0), list, count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(list[0], &person(5));
    EXPECT_EQ(list[1], &person(6));
    EXPECT_EQ(count_favourite_staff_at_club(&person(0), &club(1)), 1);  // person 5 is at club 1

    add_favourite_staff(&person(1), &person(1), 0);
    EXPECT_EQ(is_favourite_staff_of(&person(1), &person(1)), 1);
    add_disliked_staff(&person(1), &person(1), 0);
    EXPECT_EQ(is_disliked_staff_of(&person(1), &person(1)), 0);
}

TEST_F(PREFERENCES_TEST, a_favourite_club_is_listed_once)
{
    // Person 0 already lists club 0 in his first slot.
    add_favourite_club(&person(0), &club(0), 0);
    EXPECT_EQ(+likes(0).favourite_clubs[0], 0);
    EXPECT_EQ(+likes(0).favourite_clubs[1], no_link);
    add_favourite_club(&person(0), &club(2), 0);
    EXPECT_EQ(+likes(0).favourite_clubs[1], 2);
    // Nothing either when he is among the club's favoured persons.
    add_club_favourite_staff(&club(3), &person(0), 0);
    add_favourite_club(&person(0), &club(3), 0);
    EXPECT_EQ(is_favourite_club_of(&person(0), &club(3)), 0);
    // Without a preferences record there are no lists.
    person(1).preferences = no_link;
    add_favourite_club(&person(1), &club(2), 0);
    EXPECT_EQ(is_favourite_club_of(&person(1), &club(2)), 0);
}

TEST_F(PREFERENCES_TEST, people_forget_at_their_own_pace)
{
    person(0).personal_89[0] = 5;   // favourites: 1 in 20
    person(0).personal_89[4] = 20;  // dislikes: 1 in 15
    seed_random_numbers(11);
    int favourites_forgotten = 0;
    int dislikes_forgotten = 0;
    const int rounds = 6000;
    for (int round = 0; round < rounds; ++round) {
        // Both slots are refilled in each round, since a forgotten entry leaves its slot empty.
        // That makes the rounds independent trials with the same odds.
        likes(0).favourite_staff[0] = 1;
        likes(0).disliked_staff[0] = 2;
        forget_preferences(&person(0));
        favourites_forgotten += likes(0).favourite_staff[0] == no_link;
        dislikes_forgotten += likes(0).disliked_staff[0] == no_link;
    }
    // Of 6000 rounds about 300 should lose the favourite and 400 the dislike. The margin is a
    // quarter of that, 75 and 100, wide enough for chance but too narrow to confuse the two by
    // their expected values.
    EXPECT_NEAR(favourites_forgotten, rounds / 20, rounds / 20 / 4);
    EXPECT_NEAR(dislikes_forgotten, rounds / 15, rounds / 15 / 4);
    EXPECT_EQ(+likes(0).favourite_clubs[0], 0);  // clubs are never forgotten
}

}  // namespace
