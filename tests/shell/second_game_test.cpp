// Two games in one process: the same England game set up from the automatic set-up file with the same seed,
// cleaned up between them as the game does, plays its first weeks alike and saves the same game, also when a
// game with other switches came between them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "code/database/names/nationality.h"
#include "code/finance/finance.h"
#include "code/shell/auto_setup.h"
#include "code/shell/main_loop.h"
#include "code/shell/saved_game.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

constexpr const char* england = "FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = YES\n";

class SECOND_GAME : public ENGLAND_GAME {
protected:
    // A new game made from the set-up lines and played for `days` days.
    void make_and_play(const std::string& lines, int days)
    {
        seed_random_numbers(1234);
        const std::string path = files.file("auto_setup.cfg");
        std::ofstream(path) << lines;
        EXPECT_EQ(read_auto_setup_file(path.c_str(), nullptr), 1) << get_debug_text();
        run_game_days(days);
    }
    // The England game played for `days` days and saved to `saved`: every club's balance, in the table's order.
    std::vector<std::int64_t> play(int days, const std::string& saved)
    {
        make_and_play(england, days);
        EXPECT_EQ(save_game_data(saved.c_str(), 22), 1) << get_debug_text();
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
    const std::string first_save = (saves.path() / "first.sav").string();
    const std::string second_save = (saves.path() / "second.sav").string();
    const std::vector<std::int64_t> first = play(45, first_save);
    ASSERT_FALSE(first.empty());
    clean_up_game(0);
    const std::vector<std::int64_t> second = play(45, second_save);
    EXPECT_EQ(second, first);
    expect_same_members(second_save, first_save);
}

// The switches a game's set-up or save gives (the computer bids, attribute masking, the change of transfer
// system) end with the game: the next game takes its own, as in a process that has played no game before.
TEST_F(SECOND_GAME, a_game_after_one_with_other_switches_plays_as_the_first_game_of_a_process)
{
    const std::string first_save = (saves.path() / "first.sav").string();
    const std::string third_save = (saves.path() / "third.sav").string();
    const std::vector<std::int64_t> first = play(30, first_save);
    ASSERT_FALSE(first.empty());
    clean_up_game(0);
    make_and_play(std::string(england) + "ENABLE_COMPUTER_BIDS = NO\nATTRIBUTE_MASKING = YES\n", 3);
    ASSERT_EQ(day_road_state().computer_transfers_enabled, 0);
    ASSERT_EQ(day_road_state().fog_of_war_enabled, 1);
    // As a game played past the change of transfer system (or loaded from a save of one) leaves them.
    game_session().transfer_system_changed = 1;
    game_session().transfer_rules_code = 5;
    new_fifa_rules_flag = 1;
    clean_up_game(0);
    const std::vector<std::int64_t> third = play(30, third_save);
    EXPECT_EQ(day_road_state().computer_transfers_enabled, 1);
    EXPECT_EQ(day_road_state().fog_of_war_enabled, 0);
    EXPECT_EQ(game_session().transfer_system_changed, 0);
    EXPECT_EQ(new_fifa_rules_flag, 0);
    EXPECT_EQ(third, first);
    expect_same_members(third_save, first_save);
}

}  // namespace
