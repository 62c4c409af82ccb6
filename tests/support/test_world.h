// A small game world for the competition and news tests (header only; link the database library):
// two continents, three nations, one city per nation, 24 clubs with a stadium each and the six national
// sides, ten competition records and the spare slots, a manager for every club and the 16 human slots,
// with the named index entries set for these records.
//
//   nations     0 England (Europe, selected and main), 1 Scotland (Europe, selected), 2 Argentina
//               (South America, not selected)
//   clubs       0-7 English, 8-15 Scottish, 16-23 Argentine; 24-26 senior and 27-29 second national sides
//   comps       0 English top division (clubs 0-3), 1 English second division (4-7), 2 English cup,
//               3 Scottish top (8-11), 4 Scottish second (12-15), 5 Scottish cup, 6 Argentine top (16-19),
//               7 Argentine second (20-23), 8 European club cup (Europe, no nation), 9 world cup (nation
//               comp, no nation or continent), then 127 spare slots
//   staff       0-23 the clubs' managers (computer), 24-39 the human slots (empty: kind 0)
#pragma once

#include <cstdio>
#include <cstring>

#include "code/database/game_state.h"
#include "code/database/names/index_globals.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/table_kinds.h"
#include "tests/support/record_tables.h"

namespace test_support {

inline constexpr std::int32_t world_club_count = 24;
inline constexpr std::int32_t world_comp_count = 10;
inline constexpr std::int32_t world_staff_count = 40;
inline constexpr std::int32_t world_first_human = 24;

template <std::size_t N>
void set_text(char (&field)[N], const char* text)
{
    std::memset(field, 0, N);
    const std::size_t length = std::strlen(text);
    std::memcpy(field, text, length < N - 1 ? length : N - 1);
}

inline void make_test_world(DATABASE_TABLES& tables = database_tables())
{
    tables.reset();
    reset_index_globals();

    allocate_with_ids(tables.continents, 2);
    set_text(tables.continents.records[0].name, "Europe");
    set_text(tables.continents.records[1].name, "South America");
    EUROPE = 0;
    SOUTH_AMERICA = 1;

    const char* nation_names[3] = {"England", "Scotland", "Argentina"};
    const std::uint8_t selections[3] = {3, 1, 0};
    const std::int32_t continents[3] = {0, 0, 1};
    allocate_with_ids(tables.nations, 3);
    allocate_with_ids(tables.cities, 3);
    for (std::int32_t n = 0; n < 3; ++n) {
        NATION& nation = tables.nations.records[static_cast<std::size_t>(n)];
        set_text(nation.name, nation_names[n]);
        set_text(nation.short_name, nation_names[n]);
        nation.continent = continents[n];
        nation.selection_flags = selections[n];
        CITY& city = tables.cities.records[static_cast<std::size_t>(n)];
        set_text(city.name, nation_names[n]);
        city.nation = n;
    }
    ENGLAND = 0;
    SCOTLAND = 1;
    ARGENTINA = 2;

    const char* comp_names[world_comp_count] = {"English Premier Division", "English First Division", "English FA Cup",
                                                "Scottish Premier Division", "Scottish First Division", "Scottish Cup",
                                                "Argentine Premier Division", "Argentine Second Division",
                                                "European Champions Cup", "FIFA World Cup"};
    const std::int32_t comp_nations[world_comp_count] = {0, 0, 0, 1, 1, 1, 2, 2, -1, -1};
    const std::int32_t comp_continents[world_comp_count] = {0, 0, 0, 0, 0, 0, 1, 1, 0, -1};
    allocate_with_ids(tables.comps, world_comp_count + spare_comp_slot_count);
    tables.first_nation_comp = world_comp_count - 1;
    tables.nation_comp_count = 1;
    tables.runtime_comp_count = spare_comp_slot_count;
    for (std::int32_t c = 0; c < world_comp_count + spare_comp_slot_count; ++c) {
        CLUB_COMP& comp = tables.comps.records[static_cast<std::size_t>(c)];
        comp.nation = c < world_comp_count ? comp_nations[c] : no_link;
        comp.continent = c < world_comp_count ? comp_continents[c] : no_link;
        if (c < world_comp_count) set_text(comp.name, comp_names[c]);
    }
    ENGLISH_FA_CUP = 2;
    SCOTTISH_CUP = 5;
    EUROPEAN_CHAMPIONS_CUP = 8;
    FIFA_WORLD_CUP = 9;

    allocate_with_ids(tables.stadiums, world_club_count);
    allocate_with_ids(tables.clubs, world_club_count + 6);
    tables.nation_club_count = 6;
    allocate_with_ids(tables.staff, world_staff_count);
    for (std::int32_t c = 0; c < world_club_count + 6; ++c) {
        CLUB& club = tables.clubs.records[static_cast<std::size_t>(c)];
        const bool national = c >= world_club_count;
        const std::int32_t nation = national ? (c - world_club_count) % 3 : c / 8;
        char name[51];
        std::snprintf(name, sizeof name, national ? "%s national side %d" : "%s club %d", nation_names[nation], c);
        set_text(club.name, name);
        set_text(club.short_name, name);
        club.nation = nation;
        club.manager = no_link;
        club.chairman = no_link;
        club.stadium = no_link;
        club.division = no_link;
        for (int i = 0; i < 50; ++i) club.squad[i] = no_link;
        if (national) continue;
        club.division = nation * 3 + (c % 8) / 4;
        club.stadium = c;
        club.manager = c;
        STADIUM& stadium = tables.stadiums.records[static_cast<std::size_t>(c)];
        set_text(stadium.name, name);
        stadium.city = nation;
        stadium.linked_stadium = no_link;
    }
    for (std::int32_t s = 0; s < world_staff_count; ++s) {
        STAFF& person = tables.staff.records[static_cast<std::size_t>(s)];
        const bool human = s >= world_first_human;
        person.club = human ? no_link : s;
        person.nation = human ? 0 : s / 8;
        person.national_side = no_link;
        person.player = no_link;
        person.non_player = no_link;
        person.preferences = no_link;
        person.kind = human ? 0 : 1;
    }
    tables.human_slot_count = human_slot_total;

    GAME_STATE& state = game_state();
    state.today = DATE::DATE_from_dmy(1, 6, 2001);
    state.time_of_day = 0;
}

// Puts a human manager in use at slot 0-15, in charge of a club and of a national side (ids, -1 none).
inline STAFF& make_human_manager(int slot, std::int32_t club, std::int32_t national_side = no_link,
                                 std::int32_t nationality = 0, DATABASE_TABLES& tables = database_tables())
{
    STAFF& person = tables.staff.records[static_cast<std::size_t>(world_first_human + slot)];
    person.kind = 1;
    person.club = club;
    person.national_side = national_side;
    person.nation = nationality;
    if (CLUB* managed = tables.clubs.get(club)) managed->manager = person.id;
    if (CLUB* side = tables.clubs.get(national_side)) side->manager = person.id;
    return person;
}

}  // namespace test_support
