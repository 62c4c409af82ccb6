// A small world for the scouting tests: the competition tests' three nations, clubs and competitions, then
//   staff   0-23 the clubs' managers (non-players), 24..24+P-1 players (P = scouting_players), then two scouts
//           of club 0, then the 16 human slots (the last records)
// Every person has his own first and second name ("FirstN", "SecondN"), born 1 January 1980 (age 21);
// player p plays for club p % 24 and has player record p - 24. The human slot 0 is in use, managing club 0
// (English), and is the manager at the screen.
#pragma once

#include <cstdio>
#include <cstring>

#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/scouting/scout_manager.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"
#include "tests/support/test_world.h"

namespace scouting_test {

inline constexpr std::int32_t scouting_players = 40;
inline constexpr std::int32_t first_player = 24;
inline constexpr std::int32_t first_scout = first_player + scouting_players;
inline constexpr std::int32_t scouting_staff = first_scout + 2 + 16;
inline constexpr std::int32_t first_human = scouting_staff - 16;

// The manager at the screen, as a test chooses him.
struct SCREEN_MANAGER : HUMAN_MANAGER_SERVICES {
    const STAFF* at_screen = nullptr;
    char password[50] = {};
    const STAFF* current_human_manager() const override { return at_screen; }
    void get_password(const STAFF*, char out[50]) const override { std::memcpy(out, password, 50); }
};

inline void name_person(DATABASE_TABLES& tables, std::int32_t id)
{
    char text[51];
    std::snprintf(text, sizeof text, "First%d", id);
    test_support::set_text(tables.first_names.records[static_cast<std::size_t>(id)].text, text);
    std::snprintf(text, sizeof text, "Second%d", id);
    test_support::set_text(tables.second_names.records[static_cast<std::size_t>(id)].text, text);
}

inline void make_scouting_world()
{
    test_support::make_test_world();
    DATABASE_TABLES& tables = database_tables();
    test_support::allocate_with_ids(tables.staff, scouting_staff);
    test_support::allocate_with_ids(tables.players, scouting_players);
    test_support::allocate_with_ids(tables.non_players, 24 + 2 + 16);
    test_support::allocate_with_ids(tables.first_names, scouting_staff);
    test_support::allocate_with_ids(tables.second_names, scouting_staff);
    test_support::allocate_with_ids(tables.common_names, 0);
    for (CLUB& club : tables.clubs) {
        for (int i = 0; i < 50; ++i) club.squad[i] = no_link;
        for (int i = 0; i < 7; ++i) club.scouts[i] = no_link;
        for (int i = 0; i < 5; ++i) club.coaches[i] = no_link;
        for (int i = 0; i < 3; ++i) club.physios[i] = club.directors[i] = no_link;
        club.assistant_manager = no_link;
        club.continental_comp_id = no_link;
        club.professional_status = 1;
    }
    int squad_place[24] = {};
    std::int32_t non_player = 0;
    for (std::int32_t s = 0; s < scouting_staff; ++s) {
        STAFF& person = tables.staff[s];
        name_person(tables, s);
        person.first_name = s;
        person.second_name = s;
        person.common_name = no_link;
        person.date_of_birth = DATE::DATE_from_dmy(1, 0, 1980);
        person.age = 21;
        person.national_side = no_link;
        person.second_nation = no_link;
        person.preferences = no_link;
        person.player = no_link;
        person.non_player = no_link;
        person.club = no_link;
        if (s < first_player) {
            person.club = s;
            person.club_job = 5;
            person.nation = s / 8;
            person.kind = 1;
            person.non_player = non_player++;
        } else if (s < first_scout) {
            const std::int32_t club = (s - first_player) % 24;
            person.club = club;
            person.club_job = 11;
            person.nation = club / 8;
            person.kind = 2;
            person.player = s - first_player;
            tables.clubs[club].squad[squad_place[club]++] = s;
        } else if (s < first_human) {
            person.club = 0;
            person.club_job = 9;
            person.nation = 0;
            person.kind = 1;
            person.non_player = non_player++;
            tables.clubs[0].scouts[s - first_scout] = s;
        } else {
            person.kind = s == first_human ? 1 : 0;
            person.nation = 0;
            person.non_player = non_player++;
        }
    }
    tables.clubs[0].manager = first_human;
    tables.staff[first_human].club = 0;
    tables.staff[first_human].club_job = 5;
}

inline STAFF& staff(std::int32_t id) { return database_tables().staff[id]; }
inline STAFF& human() { return staff(first_human); }

}  // namespace scouting_test
