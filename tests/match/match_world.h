// A small world for the match tests: two nations, four clubs and room for 60 persons, each a player or a
// member of staff added by the test. Everything is reset when the fixture ends.
#pragma once

#include <cstring>

#include <gtest/gtest.h>

#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/services/service_slot.h"
#include "tests/support/record_tables.h"

namespace match_test {

inline constexpr int person_room = 100;

// A player's record with every attribute 10, every position rating 1 and ability 100.
inline PLAYER plain_player()
{
    PLAYER p{};
    std::memset(&p, 0, sizeof p);
    auto* bytes = reinterpret_cast<std::int8_t*>(&p);
    for (std::size_t n = 15; n < sizeof p; ++n) bytes[n] = 10;
    p.goalkeeper_rating = p.sweeper_rating = p.defender_rating = p.defensive_midfielder_rating = 1;
    p.midfielder_rating = p.attacking_midfielder_rating = p.striker_rating = p.wing_back_rating = 1;
    p.right_side_rating = p.left_side_rating = p.centre_rating = p.free_role_rating = 1;
    p.current_ability = 100;
    p.potential_ability = 120;
    p.home_reputation = p.current_reputation = p.world_reputation = 5000;
    return p;
}

class MATCH_WORLD : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_game_state();
        DATABASE_TABLES& db = database_tables();
        db.reset();
        test_support::allocate_with_ids(db.nations, 2);
        test_support::allocate_with_ids(db.clubs, 8);  // four clubs, then the two nations' national sides
        test_support::allocate_with_ids(db.staff, 0, person_room);
        db.staff.count = person_room;
        test_support::allocate_with_ids(db.players, 0, person_room);
        test_support::allocate_with_ids(db.non_players, 0, person_room);
        test_support::allocate_with_ids(db.comps, 2);
        for (NATION& nation : db.nations.records) {
            nation.first_language = static_cast<std::int8_t>(nation.id);
            nation.reputation = 5000;
        }
        for (CLUB& club : db.clubs.records) {
            club.nation = 0;
            club.reputation = 5000;
            club.manager = -1;
            club.assistant_manager = -1;
            club.division = -1;
            for (int k = 0; k < 50; ++k) club.squad[k] = -1;
        }
        game_state().today = DATE::DATE_from_day_of_year(200, 2001);
    }
    void TearDown() override
    {
        database_tables().reset();
        reset_game_state();
        reset_services();
    }

    // A player of the club (none: -1) and nation 0, aged 26, who joined his club 1000 days ago.
    STAFF* add_player(const PLAYER& record, std::int32_t club = 0, int age = 26)
    {
        DATABASE_TABLES& db = database_tables();
        const std::int32_t id = next_++;
        STAFF& person = db.staff.records[static_cast<std::size_t>(id)];
        std::memset(&person, 0, sizeof person);
        person.id = id;
        person.age = static_cast<std::int16_t>(age);
        person.nation = 0;
        person.second_nation = -1;
        person.club = club;
        person.club_joined = game_state().today.subtract_days(1000);
        person.kind = 2;
        person.player = id;
        person.non_player = -1;
        person.preferences = -1;
        for (int n = 0; n < 5; ++n) person.personal_89[n] = 10;
        PLAYER p = record;
        p.id = id;
        db.players.records[static_cast<std::size_t>(id)] = p;
        if (CLUB* side = db.clubs.get(club)) {
            for (int k = 0; k < 50; ++k) {
                if (side->squad[k] < 0) {
                    side->squad[k] = id;
                    break;
                }
            }
        }
        return &person;
    }
    // A manager for the club with his staff record's judging abilities.
    STAFF* add_manager(std::int32_t club, int judging_ability, int judging_potential, int current_ability = 200)
    {
        DATABASE_TABLES& db = database_tables();
        const std::int32_t id = next_++;
        STAFF& person = db.staff.records[static_cast<std::size_t>(id)];
        std::memset(&person, 0, sizeof person);
        person.id = id;
        person.age = 50;
        person.club = club;
        person.kind = 1;
        person.player = -1;
        person.non_player = id;
        person.preferences = -1;
        person.club_joined = game_state().today.subtract_days(3000);
        for (int n = 0; n < 5; ++n) person.personal_89[n] = 10;
        NON_PLAYER np{};
        np.id = id;
        np.current_ability = static_cast<std::int16_t>(current_ability);
        np.judging_ability = static_cast<std::int8_t>(judging_ability);
        np.judging_potential = static_cast<std::int8_t>(judging_potential);
        db.non_players.records[static_cast<std::size_t>(id)] = np;
        if (CLUB* side = db.clubs.get(club)) side->manager = id;
        return &person;
    }
    PLAYER& record_of(const STAFF* person) { return database_tables().players.records[static_cast<std::size_t>(person->player)]; }
    CLUB* club(std::int32_t id) { return database_tables().clubs.get(id); }
    // Clubs 0 and 1 with sixteen players each: two goalkeepers, five defenders, five midfielders and four
    // forwards.
    void add_two_squads_of_sixteen();

private:
    std::int32_t next_ = 0;
};

// A player rated 20 at one position rating field (a pointer to member) and in the centre.
inline PLAYER natural(std::int8_t PLAYER::*rating)
{
    PLAYER p = plain_player();
    p.*rating = 20;
    p.centre_rating = 20;
    return p;
}

inline void MATCH_WORLD::add_two_squads_of_sixteen()
{
    for (int club_id = 0; club_id < 2; ++club_id) {
        PLAYER keeper = plain_player();
        keeper.goalkeeper_rating = 20;
        add_player(keeper, club_id);
        add_player(keeper, club_id);
        for (int n = 0; n < 5; ++n) add_player(natural(&PLAYER::defender_rating), club_id);
        for (int n = 0; n < 5; ++n) add_player(natural(&PLAYER::midfielder_rating), club_id);
        for (int n = 0; n < 4; ++n) add_player(natural(&PLAYER::striker_rating), club_id);
    }
}

}  // namespace match_test
