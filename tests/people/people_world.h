// A few players for the people tests: three persons, each with a PLAYER record, and today's date set.
#pragma once

#include <cstdlib>

#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/people/injury.h"
#include "tests/support/record_tables.h"
#include "tests/support/recording_reports.h"

namespace test_support {

inline constexpr std::int32_t people_world_count = 3;

// Person p has player record p, age 25, natural fitness 10, work rate, stamina and byte 91 at 10.
inline void make_people_world(DATE today = DATE::DATE_from_dmy(15, 9, 2001))
{
    // The history files of the injuries and bans go to a folder of this test program's own.
    static const TEMP_FOLDER temp;
    ::setenv("ZEV_TEMP", temp.path().string().c_str(), 1);
    std::filesystem::remove(temp.file("injury_history.tmp"));
    std::filesystem::remove(temp.file("ban_history.tmp"));
    reset_game_state();
    game_state().today = today;
    game_state().game_start_date = today.subtract_days(30);
    DATABASE_TABLES& tables = database_tables();
    tables.reset();
    allocate_with_ids(tables.staff, people_world_count);
    allocate_with_ids(tables.players, people_world_count);
    allocate_with_ids(tables.clubs, 2);
    for (std::int32_t p = 0; p < people_world_count; ++p) {
        STAFF& staff = tables.staff.records[static_cast<std::size_t>(p)];
        staff.player = p;
        staff.club = -1;
        staff.kind = 2;
        staff.age = 25;
        staff.personal_89[2] = 10;
        PLAYER& player = tables.players.records[static_cast<std::size_t>(p)];
        player.hidden_52[0] = 10;
        player.work_rate = 10;
        player.stamina = 10;
        player.goalkeeper_rating = 1;
    }
    get_injury().new_game();
}

inline STAFF& person(std::int32_t p) { return database_tables().staff.records[static_cast<std::size_t>(p)]; }
inline PLAYER& player(std::int32_t p) { return database_tables().players.records[static_cast<std::size_t>(p)]; }

}  // namespace test_support
