// A human manager's training in the England game, edited on the training screen as he edits it: players dragged
// onto the Fitness tab, its intensities changed in the schedule editor (tactics intensive, shooting none; fitness stays intensive), a coach
// switched, the schedule saved to a file, changed, loaded back from the file and committed with "Ok". The
// schedule's workload reaches the injury model at once; twelve weeks on, when the screen lists the players again,
// their training has followed the schedule: fitness progress up, shooting progress not, and each category's
// attributes moved by its own steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/display/bitmap_font.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "code/people/injury.h"
#include "code/services/contracts.h"
#include "code/services/screen_shell.h"
#include "code/services/service_slot.h"
#include "code/shell/main_loop.h"
#include "code/shell/player_update.h"
#include "code/tactics/screens/training_screens.h"
#include "code/tactics/training_edit_session.h"
#include "code/tactics/training_manager.h"
#include "code/tactics/training_schedule.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/shell/saved_game_fixture.h"
#include "tests/tactics_screens/training_page.h"

namespace {

using namespace shell_test;

using namespace training_page;

constexpr int fitness_place = 3;
constexpr int fitness = 0, tactics = 1, shooting = 2;
// The schedule editor's intensity buttons (none, light, medium, intensive) and its Ok; the coaches dialog's Ok
// and first record.
constexpr std::int32_t editor_none = 3, editor_light = 4, editor_intensive = 6, editor_ok = 1;
constexpr std::int32_t coaches_ok = 2, coaches_first_record = 3;

class TRAINING_WEEK : public AUTO_SETUP_GAME {
protected:
    void SetUp() override
    {
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        reset_input_state();
        set_font_folder(TACTIVO_GAME_DATA);
        ASSERT_EQ(set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo"), 1);
    }
    void TearDown() override
    {
        screen_manager().reset();
        close_graphics();
        set_font_folder("");
        reset_input_state();
    }
};

// A moved player's figures: the progress of the two categories, and pace (a fitness attribute).
struct FIGURES {
    int fitness_progress, shooting_progress;
    int pace;
};

TEST_F(TRAINING_WEEK, players_dragged_to_an_edited_fitness_schedule_train_by_its_categories_in_the_weeks_after)
{
    ASSERT_NO_FATAL_FAILURE(make_game("FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = YES\n", 1234));
    DATABASE_TABLES& t = database_tables();
    STAFF& human = t.staff.records[static_cast<std::size_t>(t.staff.count - 1)];
    CLUB* club = t.clubs.get(human.club);
    ASSERT_NE(club, nullptr);
    // The game's yearly development (on three days of each player's year, which follow the player's number, so a
    // squad's fall close together) moves pace as well: the test starts on a week when at least six fit outfield
    // players of the squad have none of those days in the twelve weeks it runs, and moves six of them (an injured
    // player follows the injured players' schedule instead).
    const auto developed_in_weeks = [](const STAFF& person) {
        for (int day = 0; day <= 85; ++day)
            if (is_person_day(person.id, game_state().today.add_days(static_cast<std::int16_t>(day)).day)) return true;
        return false;
    };
    const auto undeveloped_outfield = [&](const CLUB& side) {
        int n = 0;
        for (std::size_t k = 0; k < sizeof side.squad / sizeof side.squad[0]; ++k) {
            const STAFF* person = t.staff.get(std::int32_t{side.squad[k]});
            const PLAYER* player = person ? t.players.get(person->player) : nullptr;
            n += player && player->goalkeeper_rating < 15 && !developed_in_weeks(*person) &&
                 get_injury().get_injury_status(person) != injury_status_injured;
        }
        return n;
    };
    for (int week = 0; week < 40 && undeveloped_outfield(*club) < 6; ++week) {
        run_game_days(7);
        club = t.clubs.get(human.club);
        ASSERT_NE(club, nullptr);
    }
    ASSERT_GE(undeveloped_outfield(*club), 6);
    TRAINING_MANAGER* training = get_training_manager();
    ASSERT_NE(training, nullptr);
    POPUPS popups;
    SCOPED_SERVICE<SCREEN_SHELL_SERVICES> installed_popups{&popups};
    screen_manager().reset();
    screen_manager().add_manager(0, &human);
    screen_manager().set_current_slot(0);

    open_training_screen(club);
    draw_current();
    ASSERT_NE(session(), nullptr);
    std::vector<STAFF*> moved;
    for (const PLAYER_LIST_ENTRY& entry : session()->players) {
        const PLAYER* player = entry.person ? t.players.get(entry.person->player) : nullptr;
        if (player && player->goalkeeper_rating < 15 && !developed_in_weeks(*entry.person) &&
            get_injury().get_injury_status(entry.person) != injury_status_injured && moved.size() < 6)
            moved.push_back(+entry.person);
    }
    ASSERT_EQ(moved.size(), 6u);
    for (STAFF* person : moved) EXPECT_EQ(drop(person->id, object_with(1, fitness_place)), event_result::rebuild);
    click(1, fitness_place);
    EXPECT_EQ(session()->count_players(fitness_place), 6);

    // The schedule editor: tactics intensive, shooting none (fitness stays intensive).
    EXPECT_EQ(click(5), event_result::new_screen);
    click(editor_intensive, tactics);
    click(editor_none, shooting);
    EXPECT_EQ(click(editor_ok), event_result::close_popup);
    close_popup();
    EXPECT_EQ(+session()->schedules[fitness_place].intensities[fitness], 50);
    EXPECT_EQ(+session()->schedules[fitness_place].intensities[tactics], 50);
    EXPECT_EQ(+session()->schedules[fitness_place].intensities[shooting], 0);

    // The coaches dialog from the overview: the first coach switched out of fitness (or into it).
    click(1, 0);
    EXPECT_EQ(click(4), event_result::new_screen);
    const std::uint8_t coached_before = session()->coaches[4];
    const bool coach_listed = object_with(coaches_first_record, fitness) >= 0;
    if (coach_listed) click(coaches_first_record, fitness);
    EXPECT_EQ(click(coaches_ok), event_result::close_popup);
    close_popup();
    if (coach_listed) {
        EXPECT_NE(session()->coaches[4], coached_before);
    }

    click(1, fitness_place);
    // Saved to a file, changed to light, and loaded back from the file (the screen asks about the change first).
    const std::string file = (files.path() / "sprints.tsh").string();
    EXPECT_EQ(click(14), event_result::new_screen);
    ASSERT_EQ(popups.selectors.back(), 202);
    answer(202, 1, file);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(click(5), event_result::new_screen);
    click(editor_light, fitness);
    click(editor_ok);
    close_popup();
    EXPECT_EQ(+session()->schedules[fitness_place].intensities[fitness], 10);
    EXPECT_EQ(click(2), event_result::new_screen);
    ASSERT_EQ(popups.messages.back(), 200);
    EXPECT_EQ(answer(200, 2), event_result::new_screen);
    ASSERT_EQ(popups.selectors.back(), 201);
    answer(201, 1, file);
    EXPECT_EQ(+session()->schedules[fitness_place].intensities[fitness], 50);
    EXPECT_EQ(+session()->schedules[fitness_place].intensities[shooting], 0);
    EXPECT_EQ(click(10), event_result::close_popup);
    screen_manager().reset();

    // Committed: each moved player follows the schedule, and its workload is the injury model's.
    const TRAINING_SCHEDULE* schedule = training->get_manager_schedule(&human, fitness_place);
    ASSERT_NE(schedule, nullptr);
    EXPECT_EQ(+schedule->intensities[fitness], 50);
    INJURY& injury = get_injury();
    const auto figures = [&](STAFF* person) {
        const PLAYER_TRAINING* record = training->player_record(person);
        const PLAYER* player = t.players.get(person->player);
        return FIGURES{record ? TRAINING_MANAGER::progress_of(*record, fitness) : 0,
                       record ? TRAINING_MANAGER::progress_of(*record, shooting) : 0, player ? +player->pace : 0};
    };
    std::vector<FIGURES> before;
    for (STAFF* person : moved) {
        EXPECT_EQ(training->find_player_schedule(person), schedule);
        const PLAYER_CONDITION* condition = injury.get_record(person->id);
        ASSERT_NE(condition, nullptr);
        EXPECT_EQ(+condition->training_workload, schedule->get_workload());
        before.push_back(figures(person));
    }

    // Twelve weeks on (a small club's players make a step or two of fitness progress in that time), the screen
    // lists them again (which brings their training up to date).
    run_game_days(84);
    screen_manager().add_manager(0, &human);
    screen_manager().set_current_slot(0);
    open_training_screen(t.clubs.get(human.club));
    draw_current();
    // A player sold or released while his manager is away leaves the club and its schedule; one lent out still
    // trains under his own club's manager (the club of his main contract); the ones who stay are checked. One
    // injured on the last day keeps his place on the edited schedule but follows the injured players' schedule
    // until he is fit; the fit ones follow the edited schedule.
    int fitness_gain = 0, shooting_gain = 0, pace_gain = 0, stayed = 0;
    for (std::size_t i = 0; i < moved.size(); ++i) {
        if (moved[i]->club != club->id) {
            const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(*moved[i]);
            const bool lent = contract && contract->club == club->id;
            if (!lent) {
                EXPECT_NE(training->find_player_schedule(moved[i]), schedule) << "player " << i << " left the club";
            } else if (get_injury().get_injury_status(moved[i]) != injury_status_injured) {
                EXPECT_EQ(training->find_player_schedule(moved[i]), schedule) << "player " << i << " lent out";
            }
            continue;
        }
        if (get_injury().get_injury_status(moved[i]) == injury_status_injured) {
            const PLAYER_TRAINING* record = training->player_record(moved[i]);
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(+record->place, fitness_place) << "player " << i;
            EXPECT_EQ(training->find_player_schedule(moved[i]), training->get_manager_schedule(&human, 1))
                << "player " << i;
        } else {
            ++stayed;
            EXPECT_EQ(training->find_player_schedule(moved[i]), schedule) << "player " << i;
        }
        const FIGURES after = figures(moved[i]);
        fitness_gain += after.fitness_progress - before[i].fitness_progress;
        shooting_gain += after.shooting_progress - before[i].shooting_progress;
        // Every second step of fitness progress moves pace (one of the category's attributes) by one, within
        // 1..20. (The shooting attributes are relative ones, which the game's other passes move as well.)
        const int fitness_steps = after.fitness_progress / 2 - before[i].fitness_progress / 2;
        EXPECT_EQ(after.pace, std::clamp(before[i].pace + fitness_steps, 1, 20)) << "player " << i;
        pace_gain += after.pace - before[i].pace;
    }
    EXPECT_GE(stayed, 4);
    EXPECT_GT(pace_gain, 0);
    EXPECT_GT(fitness_gain, 0);
    EXPECT_LE(shooting_gain, 0);
    screen_manager().reset();
}

}  // namespace
