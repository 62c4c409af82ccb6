// The boards' and the job market's state in a whole saved game: an England game (the manager seated by the
// set-up file, on holiday) is stopped in the season with open vacancies, a queued departure, a board's
// ultimatum, a pending ban appeal and, at the human's club, a granted request; the save loads with the same
// records and runs on to the same final save as the game that never stopped.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "code/manager/human_manager.h"
#include "code/manager/manager_manager.h"
#include "code/services/fa_hearings.h"
#include "code/shell/game_members.h"
#include "code/shell/main_loop.h"
#include "code/shell/saved_game.h"
#include "tests/shell/holiday_game.h"

namespace {

using namespace shell_test;

std::vector<std::uint8_t> confidence_bytes(const MANAGER_CONFIDENCE& c)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&c);
    return {p, p + sizeof c};
}

using BOARDS_SAVED_GAME = HOLIDAY_GAME;

TEST_F(BOARDS_SAVED_GAME, a_game_stopped_with_vacancies_departures_ultimatums_appeals_and_a_granted_request_runs_on_unchanged)
{
    HUMAN_MANAGER* humans = nullptr;
    ASSERT_NO_FATAL_FAILURE(make_holiday_game(humans));
    DATABASE_TABLES& t = database_tables();
    STAFF& human = the_human();
    // Into the season: the boards have judged matches and the market has had its first vacancies.
    run_game_days(75);
    // He keeps the team picked for him while away.
    ASSERT_EQ(humans->set_holiday_setting(3, 1, &human), 1);
    MANAGER_MANAGER* boards = running_manager_manager();
    ASSERT_NE(boards, nullptr);

    // Whatever the season has not brought by now is brought about by the boards' own operations.
    CLUB* own = t.clubs.get(human.club);
    ASSERT_NE(own, nullptr);
    std::vector<CLUB*> computer_clubs;
    for (CLUB& club : t.clubs.counted())
        if (&club != own && club.nation == ENGLAND && club.division >= 0 && club.manager != no_link &&
            !is_national_team(&club) && boards->get_confidence(&club) != nullptr)
            computer_clubs.push_back(&club);
    ASSERT_GE(computer_clubs.size(), 4u);
    // The human's board grants him time to rebuild the squad (kind 5: a manager new in the job, confidence low).
    MANAGER_CONFIDENCE* own_board = boards->get_confidence(own);
    ASSERT_NE(own_board, nullptr);
    own_board->confidence[0] = 4000;
    boards->process_board_request(own, 5);
    ASSERT_EQ(own_board->board_request & 0x01, 0x01) << "the request was not granted";
    ASSERT_EQ(+own_board->confidence[0], 5250);
    if (boards->vacancies.empty()) boards->add_job_vacancy(computer_clubs[0], nullptr);
    if (boards->departures.empty()) boards->queue_departure(*computer_clubs[1], 1, 6);
    for (std::size_t k = 2; k < computer_clubs.size() && boards->ultimatum_clubs.empty(); ++k)
        boards->give_board_ultimatum(computer_clubs[k]);
    if (boards->appeals.empty()) {
        const CLUB& banned_club = *computer_clubs.back();
        for (const STAFF& person : t.staff.counted())
            if (person.club == banned_club.id && t.players.get(person.player) != nullptr) {
                BAN_FIGURES ban;
                ban.bodies[0] = 2;
                ban.matches = 3;
                ban.kind = 1;
                boards->lodge_ban_appeal(&person, 0, ban, -1);
                break;
            }
    }
    ASSERT_FALSE(boards->vacancies.empty());
    ASSERT_FALSE(boards->departures.empty());
    ASSERT_FALSE(boards->ultimatum_clubs.empty());
    ASSERT_FALSE(boards->appeals.empty());

    const std::string stopped = files.file("stopped.sav");
    ASSERT_EQ(save_game_data(stopped.c_str(), 22), 1) << get_debug_text();
    const std::size_t vacancies = boards->vacancies.size(), departures = boards->departures.size(),
                      appeals = boards->appeals.size();
    const std::vector<std::int32_t> ultimatums = boards->ultimatum_clubs;
    const std::vector<std::uint8_t> own_record = confidence_bytes(*own_board);
    const HUMAN_MANAGER_DATA* away = humans->get_record(&human);
    ASSERT_NE(away, nullptr);
    std::vector<HOLIDAY_PLACE> holiday_team(std::begin(away->holiday_team), std::end(away->holiday_team));
    ASSERT_TRUE(std::any_of(holiday_team.begin(), holiday_team.end(), [](const HOLIDAY_PLACE& p) { return p.person >= 0; }));

    // The game that never stopped: on past the day the departure is carried out and the appeal is heard.
    run_game_days(12);
    const std::string straight = files.file("straight.sav");
    ASSERT_EQ(save_game_data(straight.c_str(), 22), 1) << get_debug_text();

    ASSERT_EQ(load_game_data(stopped.c_str()), 1) << get_debug_text();
    boards = running_manager_manager();
    humans = running_human_manager();
    ASSERT_NE(boards, nullptr);
    ASSERT_NE(humans, nullptr);
    STAFF& loaded_human = t.staff.records[static_cast<std::size_t>(t.staff.count - 1)];
    EXPECT_EQ(boards->vacancies.size(), vacancies);
    EXPECT_EQ(boards->departures.size(), departures);
    EXPECT_EQ(boards->appeals.size(), appeals);
    EXPECT_EQ(boards->ultimatum_clubs, ultimatums);
    ASSERT_NE(boards->get_confidence(t.clubs.get(loaded_human.club)), nullptr);
    EXPECT_EQ(confidence_bytes(*boards->get_confidence(t.clubs.get(loaded_human.club))), own_record);
    EXPECT_EQ(humans->is_on_holiday(&loaded_human), 1);
    const HUMAN_MANAGER_DATA* loaded_away = humans->get_record(&loaded_human);
    ASSERT_NE(loaded_away, nullptr);
    for (std::size_t i = 0; i < holiday_team.size(); ++i) {
        EXPECT_EQ(+loaded_away->holiday_team[i].person, +holiday_team[i].person) << i;
        EXPECT_EQ(+loaded_away->holiday_team[i].position, +holiday_team[i].position) << i;
    }

    run_game_days(12);
    const std::string resumed = files.file("resumed.sav");
    ASSERT_EQ(save_game_data(resumed.c_str(), 22), 1) << get_debug_text();
    ASSERT_NO_FATAL_FAILURE(expect_same_members(resumed, straight));
    // The queued departure and the appeal were dealt with in both games.
    EXPECT_TRUE(running_manager_manager()->appeals.empty());
}

}  // namespace
