// A small world for the tactics and training tests: one nation with four clubs and its two national sides,
// twenty players, four coaches and the sixteen human-manager slots at the end of the person table. Club 0
// is run by the human manager of slot 0 (person 39), the others by the computer.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "code/database/records/database_tables.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "tests/support/record_tables.h"
#include "tests/support/recording_reports.h"

namespace tactics_test {

// Ids 0 to 19 are players, 20 to 23 coaches and 24 to 39 the human-manager slots. The tests use
// many of these ids as plain numbers, so the ranges can't be moved here alone.
inline constexpr std::int32_t persons = 40;
inline constexpr std::int32_t players = 20;
inline constexpr std::int32_t first_coach = 20;
inline constexpr std::int32_t human = 39;  // slot 0
// Slots count down from the end of the table: slot 0 is person 39 and slot 1 is person 38.
inline constexpr std::int32_t second_human = 38;

// A club is human-run when its manager is one of the last sixteen persons.
struct HUMAN_CLUBS : MANAGER_SERVICES {
    // Looks only at the club's manager id and ignores the other arguments. With 40 persons the
    // accepted range is 24 to 39, so club 0 with manager 39 passes, and a club without a manager
    // (-1) fails on the lower bound.
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override
    {
        const std::int32_t manager = club.manager;
        return manager >= persons - 16 && manager < persons;
    }
};

// The person is looked up by id on each call, so the answer follows both a changed at_screen and
// tables that SetUp has allocated again.
struct HUMAN_AT_SCREEN : HUMAN_TACTICS_SERVICES {
    std::int32_t at_screen = human;
    const STAFF* current_human_manager() const override { return database_tables().staff.get(at_screen); }
};

class TACTICS_WORLD : public ::testing::Test {
protected:
    // Derived fixtures call this before they build a training manager, because a new manager
    // places the players it finds in these tables.
    void SetUp() override
    {
        DATABASE_TABLES& t = database_tables();
        t.reset();
        test_support::allocate_with_ids(t.nations, 1);
        test_support::allocate_with_ids(t.clubs, 6);
        t.nation_club_count = 2;
        // Eight spare records follow the forty persons. The loop below clears them too, hence its
        // bound of persons + 8.
        test_support::allocate_with_ids(t.staff, persons, 8);
        test_support::allocate_with_ids(t.players, players);
        test_support::allocate_with_ids(t.non_players, 4);
        for (std::int32_t c = 0; c < 6; ++c) {
            CLUB& club = t.clubs.records[static_cast<std::size_t>(c)];
            club.nation = 0;
            club.manager = -1;
            club.assistant_manager = -1;
            // Zero is a real person id, so an empty squad, coach or manager link has to be -1.
            for (int i = 0; i < 50; ++i) club.squad[i] = -1;
            for (int i = 0; i < 5; ++i) club.coaches[i] = -1;
        }
        t.clubs.records[0].manager = human;
        for (std::int32_t id = 0; id < persons + 8; ++id) {
            STAFF& person = t.staff.records[static_cast<std::size_t>(id)];
            // The same holds for a person's own links: 0 would name a real player record or club.
            // Players and coaches get their true links further down.
            person.player = -1;
            person.non_player = -1;
            person.club = -1;
            person.national_side = -1;
            person.age = 24;
            person.adaptability = 10;
            person.determination = 10;
            for (int i = 0; i < 5; ++i) person.personal_89[i] = 10;
        }
        for (std::int32_t id = 0; id < players; ++id) {
            STAFF& person = t.staff.records[static_cast<std::size_t>(id)];
            person.player = id;
            person.club = id / 10;  // ten players each for clubs 0 and 1
            // Player 13, for example, goes to club 1 (13 / 10) and squad slot 3 (13 % 10). The
            // person's club and the club's squad list must agree.
            t.clubs.records[static_cast<std::size_t>(id / 10)].squad[id % 10] = id;
            PLAYER& p = t.players.records[static_cast<std::size_t>(id)];
            p.current_ability = 100;
            // Players 0 and 10 are the two goalkeepers. The other eighteen are natural defenders
            // (16) on the right and in the centre, which the position-learning tests rely on.
            p.goalkeeper_rating = id % 10 == 0 ? 20 : 1;
            p.defender_rating = id % 10 == 0 ? 1 : 16;
            p.right_side_rating = 16;
            p.left_side_rating = 5;
            p.centre_rating = 16;
            p.acceleration = p.agility = p.jumping = p.pace = p.stamina = p.strength = 10;
            p.teamwork = p.set_pieces = p.technique = 10;
        }
        for (std::int32_t i = 0; i < 4; ++i) {
            STAFF& coach = t.staff.records[static_cast<std::size_t>(first_coach + i)];
            coach.non_player = i;
            // Only the coach's own record names club 0; the club's coaches list stays at -1. A
            // test that needs a coaching staff fills club.coaches itself.
            coach.club = 0;
        }
        // Every person has a first and a second name of his own: "F<id>" and "S<id>".
        test_support::allocate_with_ids(t.first_names, persons);
        test_support::allocate_with_ids(t.second_names, persons);
        for (std::int32_t id = 0; id < persons; ++id) {
            std::snprintf(t.first_names.records[static_cast<std::size_t>(id)].text, 51, "F%d", id);
            std::snprintf(t.second_names.records[static_cast<std::size_t>(id)].text, 51, "S%d", id);
            STAFF& person = t.staff.records[static_cast<std::size_t>(id)];
            person.first_name = id;
            person.second_name = id;
            // No common-name table is allocated here, so this index has to stay empty.
            person.common_name = -1;
        }
        t.staff.records[human].kind = 1;
        t.staff.records[second_human].kind = 1;
    }
    // The tables are global, so they are emptied here to keep one test's world from reaching the
    // next.
    void TearDown() override { database_tables().reset(); }

    // These helpers index by id without a range check, so -1 is not allowed. The references point
    // into the tables and end with the reset in TearDown.
    STAFF& person(std::int32_t id) { return database_tables().staff.records[static_cast<std::size_t>(id)]; }
    PLAYER& player(std::int32_t id) { return database_tables().players.records[static_cast<std::size_t>(id)]; }
    CLUB& club(std::int32_t id) { return database_tables().clubs.records[static_cast<std::size_t>(id)]; }

    test_support::RECORDING_REPORTS reports;
    HUMAN_CLUBS human_clubs;
    HUMAN_AT_SCREEN at_screen;
    // Members are built in declaration order and destroyed in reverse. Each registration therefore
    // has to stand below the service object it points to.
    SCOPED_SERVICE<MANAGER_SERVICES> installed_clubs{&human_clubs};
    SCOPED_SERVICE<HUMAN_TACTICS_SERVICES> installed_screen{&at_screen};
};

}  // namespace tactics_test
