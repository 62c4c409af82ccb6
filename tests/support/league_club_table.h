// The club table the league tests' worlds share (header only): `clubs` league clubs, each with its own ground
// (stadium c, named after the club) and its computer manager (person c), then the six national sides
// (nations 0, 1, 2, 0, 1, 2), and clubs + 16 staff of whom the last sixteen are free human managers. Every club
// starts unlinked (no division, chairman, ground, manager or squad); the world's own function then fills each
// league club and its ground.
#pragma once

#include <cstdio>
#include <functional>

#include "tests/support/test_world.h"

namespace test_support {

inline void make_league_club_table(std::int32_t clubs,
                                   const std::function<void(CLUB& club, STADIUM& ground, std::int32_t c)>& fill)
{
    DATABASE_TABLES& tables = database_tables();
    allocate_with_ids(tables.stadiums, clubs);
    allocate_with_ids(tables.clubs, clubs + 6);
    tables.nation_club_count = 6;
    allocate_with_ids(tables.staff, clubs + 16);
    for (std::int32_t c = 0; c < clubs + 6; ++c) {
        CLUB& k = tables.clubs.records[static_cast<std::size_t>(c)];
        const bool national = c >= clubs;
        char name[51];
        std::snprintf(name, sizeof name, national ? "National side %d" : "Club %d", c);
        set_text(k.name, name);
        set_text(k.short_name, name);
        k.nation = national ? (c - clubs) % 3 : 0;
        k.manager = no_link;
        k.chairman = no_link;
        k.stadium = no_link;
        k.second_stadium = no_link;
        k.division = no_link;
        k.last_division = no_link;
        k.other_division = no_link;
        k.continental_comp_id = -1;
        for (int i = 0; i < 50; ++i) k.squad[i] = no_link;
        if (national) continue;
        k.stadium = c;
        k.manager = c;
        STADIUM& ground = tables.stadiums.records[static_cast<std::size_t>(c)];
        set_text(ground.name, name);
        ground.city = 0;
        ground.linked_stadium = no_link;
        fill(k, ground, c);
    }
    for (std::int32_t s = 0; s < clubs + 16; ++s) {
        STAFF& person = tables.staff.records[static_cast<std::size_t>(s)];
        const bool human = s >= clubs;
        person.club = human ? no_link : s;
        person.nation = 0;
        person.national_side = no_link;
        person.player = no_link;
        person.non_player = no_link;
        person.preferences = no_link;
        person.kind = human ? 0 : 1;
    }
}

}  // namespace test_support
