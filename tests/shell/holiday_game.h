// An England game made by the set-up file, its human manager (the last staff record) away on holiday from the
// start.
#pragma once

#include "code/manager/human_manager.h"
#include "code/shell/game_members.h"
#include "tests/shell/saved_game_fixture.h"

namespace shell_test {

class HOLIDAY_GAME : public AUTO_SETUP_GAME {
protected:
    // Makes the game (seed 1234 unless another is given), checks the human is on holiday and hands back the
    // running human manager.
    void make_holiday_game(HUMAN_MANAGER*& humans, std::int32_t seed = 1234)
    {
        ASSERT_NO_FATAL_FAILURE(make_game("FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = YES\n", seed));
        humans = running_human_manager();
        ASSERT_NE(humans, nullptr);
        ASSERT_EQ(humans->is_on_holiday(&the_human()), 1);
    }
    static STAFF& the_human()
    {
        DATABASE_TABLES& t = database_tables();
        return t.staff.records[static_cast<std::size_t>(t.staff.count - 1)];
    }
};

}  // namespace shell_test
