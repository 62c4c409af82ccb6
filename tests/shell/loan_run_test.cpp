// A loan in the running England game: set up as the player set-up file does, through the market's seam, it
// moves the player to the loan club on a loan contract, and the evening it ends he is back at his club.
#include <fstream>

#include "code/services/contracts.h"
#include "code/services/regen_world.h"
#include "code/services/transfers.h"
#include "code/shell/auto_setup.h"
#include "code/shell/main_loop.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

class LOAN_RUN : public ENGLAND_GAME {
protected:
    GAME_DATA_FOLDERS data;
    test_support::TEMP_FOLDER files;
};

bool in_squad(const CLUB& club, std::int32_t person)
{
    for (int i = 0; i < 50; ++i)
        if (std::int32_t{club.squad[i]} == person) return true;
    return false;
}

TEST_F(LOAN_RUN, a_set_up_loan_runs_at_the_loan_club_and_its_last_evening_brings_the_player_home)
{
    seed_random_numbers(1234);
    const std::string path = files.file("auto_setup.cfg");
    std::ofstream(path) << "FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = YES\n";
    ASSERT_EQ(read_auto_setup_file(path.c_str(), nullptr), 1) << get_debug_text();
    DATABASE_TABLES& t = database_tables();
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();

    // A contracted player of one English league club, and another English league club to take him.
    STAFF* player = nullptr;
    CLUB* loan_club = nullptr;
    for (STAFF& person : t.staff.counted()) {
        const CLUB* club = t.clubs.get(person.club);
        if (club && club->nation == ENGLAND && club->division >= 0 && person.club_job == 11 && t.players.get(person.player) &&
            contracts.get_contract(person) && !contracts.has_loan_contract(person)) {
            player = &person;
            break;
        }
    }
    ASSERT_NE(player, nullptr);
    const std::int32_t home = player->club;
    for (CLUB& club : t.clubs.counted())
        if (club.nation == ENGLAND && club.division >= 0 && club.id != home && !is_national_team(&club)) {
            loan_club = &club;
            break;
        }
    ASSERT_NE(loan_club, nullptr);

    const DATE today = game_state().today;
    service<REGEN_WORLD_CALLS>().add_agreed_loan(*player, *loan_club, today, today.add_days(20));
    ASSERT_TRUE(contracts.has_loan_contract(*player));
    EXPECT_EQ(+player->club, +loan_club->id);
    EXPECT_TRUE(in_squad(*loan_club, player->id));
    EXPECT_EQ(+contracts.get_contract(*player)->club, home);
    EXPECT_EQ(contracts.get_contract_with_club(*player, *loan_club)->get_type(), contract_loan);

    run_game_days(25);
    EXPECT_FALSE(contracts.has_loan_contract(*player));
    EXPECT_EQ(+player->club, home);
    EXPECT_FALSE(in_squad(*loan_club, player->id));
    EXPECT_TRUE(in_squad(*t.clubs.get(home), player->id));
}

}  // namespace
