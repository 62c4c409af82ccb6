// The club discipline's state in a whole saved game: an England game (the manager seated by the set-up file, on
// holiday, the new transfer regulations in force from 1 August 2001, as a player's dispute needs them) is
// stopped in the season with a fine, an absence without leave and a player's dispute all pending; the save loads
// with the same three members and runs on to the same final save as the game that never stopped.
#include <string>
#include <vector>

#include "code/finance/awol.h"
#include "code/finance/dispute.h"
#include "code/finance/fine.h"
#include "code/database/records/database_tables.h"
#include "code/shell/game_session.h"
#include "code/shell/main_loop.h"
#include "code/shell/saved_game.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

class DISCIPLINE_SAVED_GAME : public AUTO_SETUP_GAME {
protected:
    // The world's date of the new regulations is process state: it goes back for the tests that follow.
    ~DISCIPLINE_SAVED_GAME() override { set_new_fifa_rules_date(kept_rules_date); }
    const DATE kept_rules_date = new_fifa_rules_date();
};

TEST_F(DISCIPLINE_SAVED_GAME, a_game_stopped_with_a_fine_an_absence_and_a_dispute_pending_runs_on_unchanged)
{
    std::string refused;
    ASSERT_TRUE(set_transfer_system_change_date("1.8.2001", refused)) << refused;
    ASSERT_NO_FATAL_FAILURE(make_game("FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = YES\n", 1234));
    run_game_days(75);
    DATABASE_TABLES& t = database_tables();

    // Three players of one computer club of the Premier Division: one fined, one away without leave, one in
    // dispute with his club.
    const STAFF& human = t.staff.records[static_cast<std::size_t>(t.staff.count - 1)];
    std::vector<const STAFF*> players;
    const CLUB* club = nullptr;
    for (const CLUB& candidate : t.clubs.counted()) {
        if (candidate.id == human.club || candidate.nation != ENGLAND || candidate.division < 0 || is_national_team(&candidate))
            continue;
        players.clear();
        for (std::size_t k = 0; k < sizeof candidate.squad / sizeof candidate.squad[0]; ++k) {
            const std::int32_t id = candidate.squad[k];  // a packed field: read by value
            if (const STAFF* person = t.staff.get(id); person && t.players.get(person->player)) players.push_back(person);
        }
        if (players.size() >= 3) {
            club = &candidate;
            break;
        }
    }
    ASSERT_NE(club, nullptr);
    const std::vector<std::uint8_t> quiet_fine = get_fine().write_fine_dat(), quiet_awol = get_awol().write_awol_dat(),
                                    quiet_dispute = get_dispute().write_dispute_dat();
    get_fine().fine_player(players[0], 2, 0);
    get_awol().go_awol(players[1], club, 0);
    get_dispute().start_dispute(players[2], club, dispute_mistreated, 1);
    const std::vector<std::uint8_t> fine = get_fine().write_fine_dat(), awol = get_awol().write_awol_dat(),
                                    dispute = get_dispute().write_dispute_dat();
    ASSERT_NE(fine, quiet_fine);
    ASSERT_NE(awol, quiet_awol);
    ASSERT_NE(dispute, quiet_dispute);

    const std::string stopped = files.file("stopped.sav");
    ASSERT_EQ(save_game_data(stopped.c_str(), 22), 1) << get_debug_text();
    EXPECT_EQ(saved_member_bytes(stopped, "fine.dat"), fine);
    EXPECT_EQ(saved_member_bytes(stopped, "awol.dat"), awol);
    EXPECT_EQ(saved_member_bytes(stopped, "dispute.dat"), dispute);

    // The game that never stopped: on past the next evenings' passes of the three.
    run_game_days(12);
    const std::string straight = files.file("straight.sav");
    ASSERT_EQ(save_game_data(straight.c_str(), 22), 1) << get_debug_text();

    ASSERT_EQ(load_game_data(stopped.c_str()), 1) << get_debug_text();
    EXPECT_EQ(get_fine().write_fine_dat(), fine);
    EXPECT_EQ(get_awol().write_awol_dat(), awol);
    EXPECT_EQ(get_dispute().write_dispute_dat(), dispute);
    run_game_days(12);
    const std::string resumed = files.file("resumed.sav");
    ASSERT_EQ(save_game_data(resumed.c_str(), 22), 1) << get_debug_text();
    ASSERT_NO_FATAL_FAILURE(expect_same_members(resumed, straight));
}

}  // namespace
