// The Argentine tests' world: the league world with 60 Argentine clubs, each with a zone: clubs 0-19 in the
// first division (competition 6), 20-44 in the second (7), 45-59 in the third level (competition 2, which
// no league plays). The seed tables' clubs are clubs 0-19 and 20-44 in table order, so both seeds are found.
#pragma once

#include <memory>

#include "code/comp/leagues/argentina.h"
#include "code/comp/leagues/division_rows.h"
#include "tests/comp/league_world.h"

namespace league_test {

inline constexpr std::int32_t arg_first_comp = 6;
inline constexpr std::int32_t arg_second_comp = 7;
inline constexpr std::int32_t arg_third_comp = 2;
inline constexpr std::int32_t arg_zone_comp = 3;

class ARGENTINA_WORLD : public LEAGUE_WORLD {
protected:
    void SetUp() override
    {
        make_world(30);
        DATABASE_TABLES& tables = database_tables();
        for (std::int32_t c = 0; c < 60; ++c) {
            CLUB& k = club(c);
            k.nation = ARGENTINA;
            k.other_division = arg_zone_comp;
            k.division = c < 20 ? arg_first_comp : c < 45 ? arg_second_comp : arg_third_comp;
            k.last_division = k.division;
        }
        for (std::int32_t c = 0; c < 60; ++c) club(c).professional_status = 2;
        ARGENTINE_PREMIER_DIVISION = arg_first_comp;
        ARGENTINE_SECOND_DIVISION = arg_second_comp;
        ARGENTINE_THIRD_DIVISION = arg_third_comp;
        set_seed_clubs();
        (void)tables;
        set_today(20, 6, 2001);  // 20 July
    }

    // Points the seed tables' index globals at the clubs of the two divisions, in table order.
    static void set_seed_clubs()
    {
        std::int32_t id = 0;
        for (const POINTS_SEED& line : ARG_PRM::seed_table()) *const_cast<std::int32_t*>(line.club) = id++;
        id = 20;
        for (const POINTS_SEED& line : ARG_SECOND::seed_table()) *const_cast<std::int32_t*>(line.club) = id++;
    }

    // Builds both leagues for 2001 and registers them.
    void build_leagues()
    {
        first = std::make_unique<ARG_PRM>(*find_division_row("arg_prm"), 2001, database_tables().comps.get(arg_first_comp));
        set_comp_object(arg_first_comp, first.get());
        second = std::make_unique<ARG_SECOND>(*find_division_row("arg_second"), 2001, database_tables().comps.get(arg_second_comp));
        set_comp_object(arg_second_comp, second.get());
    }

    void TearDown() override
    {
        reset_comp_objects();
        second.reset();
        first.reset();
        LEAGUE_WORLD::TearDown();
    }

    std::unique_ptr<ARG_PRM> first;
    std::unique_ptr<ARG_SECOND> second;
};

}  // namespace league_test
