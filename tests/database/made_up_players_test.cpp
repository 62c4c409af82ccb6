/*
 * Checks make_fictional_players, which exchanges people between staff records and redraws their
 * caps and goals. The fixture completes the new game world first: it sets ages, puts six people
 * into national squads and makes one a player-manager, so the exchange has those links to keep in
 * step. The tests then run the exchange once and compare both ends of the links between people and
 * clubs. The last test covers the plain copy of a staff record.
 */
#include <gtest/gtest.h>

#include "code/database/new_game/player_initialisation.h"
#include "tests/database/new_game_world.h"

namespace database_test {
namespace {

class MADE_UP_TEST : public NEW_GAME_TEST {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since it provides the people and clubs changed below.
        NEW_GAME_TEST::SetUp();
        for (STAFF& s : tables().staff.counted()) s.age = static_cast<std::int16_t>(get_age_at_date_here(s));
        // People 0-5 also play for their nation's senior side.
        for (std::int32_t id = 0; id < 6; ++id) {
            STAFF& s = person(id);
            // The national sides follow the ordinary clubs, one per nation: nation 2 has club
            // world_clubs + 2.
            CLUB& side = club(world_clubs + s.nation);
            for (std::size_t slot = 0; slot < sizeof side.squad / sizeof side.squad[0]; ++slot) {
                // Takes the first free slot and stops, so a person is entered once and nobody
                // already there is pushed out.
                if (side.squad[slot] == no_link) {
                    side.squad[slot] = id;
                    break;
                }
            }
            s.national_side = side.id;
            s.national_job = 11;
        }
        // Person 0 is also his club's player-manager.
        person(0).club_job = 12;
        // The person's job and the club's manager link have to agree, because the test below
        // checks that pair after the exchange.
        club(person(0).club).manager = 0;
    }
    static int get_age_at_date_here(const STAFF& s)
    {
        const DATE today = game_state().today;
        const DATE born = s.date_of_birth;
        // Takes a year off when the birthday is still to come: born on day 200 of 1980 and seen on
        // day 100 of 2001 gives 21 - 1 = 20.
        return today.year - born.year - (born.day > today.day ? 1 : 0);
    }
    // A player out of every club and squad, so that no exchange touches him.
    STAFF& loner(std::int32_t id, int age, int caps, int goals, int ability, int home_reputation)
    {
        STAFF& s = person(id);
        // Searches the spare club records too, not just the counted ones, so no squad is left
        // naming him.
        for (CLUB& c : tables().clubs.records)
            for (std::size_t slot = 0; slot < sizeof c.squad / sizeof c.squad[0]; ++slot)
                if (c.squad[slot] == id) c.squad[slot] = no_link;
        s.club = no_link;
        // Born on the first day of the year, so his birthday has passed whatever today is, and the
        // date agrees with the age stored below.
        s.date_of_birth = DATE::DATE_from_day_of_year(0, static_cast<std::uint16_t>(game_state().today.year - age));
        s.age = static_cast<std::int16_t>(age);
        s.international_caps = static_cast<std::uint8_t>(caps);
        s.international_goals = static_cast<std::uint8_t>(goals);
        PLAYER& p = player_of(s);
        p.current_ability = static_cast<std::int16_t>(ability);
        p.home_reputation = static_cast<std::int16_t>(home_reputation);
        p.striker_rating = p.attacking_midfielder_rating = 10;
        return s;
    }
};

TEST_F(MADE_UP_TEST, caps_and_goals_are_redrawn)
{
    // These references stay good because a person without a club is not exchanged and keeps his
    // record. The 12 caps at age 19 must go entirely, and the 24-year-old may keep at most 4.
    const STAFF& young = loner(30, 19, 12, 3, 150, 8000);
    const STAFF& capped = loner(31, 24, 15, 0, 120, 6000);
    const STAFF& veteran = loner(32, 33, 30, 10, 150, 8000);
    make_fictional_players();
    EXPECT_EQ(+young.international_caps, 0);
    EXPECT_EQ(+young.international_goals, 0);
    EXPECT_LE(+capped.international_caps, 4);
    // The caps are drawn at random and may be 0, so the goals are checked only if he has any.
    if (veteran.international_caps > 0) {
        EXPECT_EQ(+veteran.international_goals, 1);
    }
    EXPECT_EQ(+veteran.value, 0);
}

TEST_F(MADE_UP_TEST, clubs_and_national_sides_still_name_the_people_who_fill_them)
{
    make_fictional_players();
    int moved = 0;
    const DATABASE_TABLES& t = tables();
    for (std::int32_t id = 0; id < t.staff.count; ++id) {
        const STAFF& s = t.staff[id];
        EXPECT_EQ(+s.id, id);
        // The tag travels with the person while the id stays with the slot, so a tag that no
        // longer fits the id marks a record with someone else in it.
        moved += person_tag(s) != person_tag_base + id ? 1 : 0;
        EXPECT_NE(+s.common_name, -2);
    }
    // Without at least one exchange the link checks below would prove nothing.
    EXPECT_GT(moved, 0);
    for (const CLUB& c : t.clubs.counted()) {
        const bool national = c.id >= world_clubs;
        for (int i = 0; i < 50; ++i) {
            if (c.squad[i] == no_link) continue;
            const STAFF& s = t.staff[c.squad[i]];
            if (national) {
                EXPECT_EQ(+s.national_side, +c.id) << "national side " << +c.id;
            } else {
                EXPECT_EQ(+s.club, +c.id) << "club " << +c.id;
                // Job 12 in a squad is accepted only if the club names the same person as its
                // manager.
                EXPECT_TRUE(s.club_job == 11 || (s.club_job == 12 && c.manager == s.id));
            }
        }
        if (c.manager != no_link) {
            EXPECT_EQ(+t.staff[c.manager].club, +c.id);
            const int job = t.staff[c.manager].club_job;
            EXPECT_TRUE(job == 5 || job == 12) << job;
        }
    }
}

TEST_F(MADE_UP_TEST, copying_a_person_copies_every_field)
{
    STAFF copy{};
    EXPECT_EQ(copy_staff_record(&copy, &person(7)), &copy);
    // Compares raw bytes, so a field left out of the copy would show as a difference.
    EXPECT_EQ(std::memcmp(&copy, &person(7), sizeof copy), 0);
    // A null source is allowed, and the target still comes back.
    EXPECT_EQ(copy_staff_record(&copy, nullptr), &copy);
}

}  // namespace
}  // namespace database_test
