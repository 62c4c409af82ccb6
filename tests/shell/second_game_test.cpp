// Two games in one process: the same England game set up from the automatic set-up file with the same seed,
// cleaned up between them as the game does, plays its first weeks alike.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "code/finance/finance.h"
#include "code/shell/auto_setup.h"
#include "code/shell/main_loop.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

class SECOND_GAME : public ENGLAND_GAME {
protected:
    // A new game played for `days` days: every club's balance, in the table's order.
    std::vector<std::int64_t> play(int days)
    {
        seed_random_numbers(1234);
        const std::string path = files.file("auto_setup.cfg");
        std::ofstream(path) << "FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = YES\n";
        EXPECT_EQ(read_auto_setup_file(path.c_str(), nullptr), 1) << get_debug_text();
        run_game_days(days);
        std::vector<std::int64_t> balances;
        FINANCE* finance = get_finance();
        if (!finance) return balances;
        for (const CLUB& club : database_tables().clubs.counted()) {
            const CLUB_FINANCE* record = finance->get_club_finance(&club);
            balances.push_back(record ? std::int64_t{record->balance} : -1);
        }
        return balances;
    }
    GAME_DATA_FOLDERS data;
    test_support::TEMP_FOLDER files;
};

TEST_F(SECOND_GAME, the_same_game_started_again_after_the_clean_up_plays_alike)
{
    const std::vector<std::int64_t> first = play(45);
    ASSERT_FALSE(first.empty());
    clean_up_game(0);
    const std::vector<std::int64_t> second = play(45);
    EXPECT_EQ(second, first);
}

}  // namespace
