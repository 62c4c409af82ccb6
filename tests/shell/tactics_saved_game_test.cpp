// A human manager's tactics and training in a whole saved game: what the tactics screen's record and the
// training screen's session commit (a preset formation, the pitch view and its zone, the runs shown; a schedule's
// intensities, a player moved to another schedule, a coach's ratings) is in the England game after a save and a
// load, and a second save is the same as the first in every member.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/display/screen_manager.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "code/shell/saved_game.h"
#include "code/tactics/screens/tactics_screen.h"
#include "code/tactics/tactics.h"
#include "code/tactics/training_edit_session.h"
#include "code/tactics/training_manager.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

class TACTICS_SAVED_GAME : public AUTO_SETUP_GAME {
protected:
    ~TACTICS_SAVED_GAME() override { screen_manager().reset(); }
};

TEST_F(TACTICS_SAVED_GAME, the_tactics_and_training_a_human_commits_survive_a_save_and_a_second_save_is_the_same)
{
    ASSERT_NO_FATAL_FAILURE(make_game("FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = NO\n", 1234));
    DATABASE_TABLES& t = database_tables();
    STAFF& human = t.staff.records[static_cast<std::size_t>(t.staff.count - 1)];
    CLUB* club = t.clubs.get(human.club);
    ASSERT_NE(club, nullptr);
    screen_manager().reset();
    screen_manager().add_manager(0, &human);
    screen_manager().set_current_slot(0);

    // The tactics screen's record: a preset, the With Ball view at the third row and fourth depth, runs shown.
    {
        TACTICS_SCREEN record(club, nullptr, 0, 0, -1, 0);
        ASSERT_EQ(record.view_only, 0);
        ASSERT_EQ(record.apply_preset(3), 1);
        record.working.pitch_view = 2;
        record.working.previous_pitch_view = 1;
        record.working.zone_row = 2;
        record.working.zone_depth = 3;
        record.working.show_runs = 1;
        ASSERT_EQ(record.commit(), 1);
    }
    // The training session: schedule 2's intensities, the first player moved to it, the first coach's ratings.
    const STAFF* moved = nullptr;
    const std::int8_t intensities[5] = {50, 25, 10, 0, 25};
    {
        TRAINING_EDIT_SESSION session(club);
        ASSERT_EQ(session.set_current_place(2), 1);
        for (int category = 0; category < 5; ++category) session.current().set_intensity(category, intensities[category]);
        moved = session.players[0].person;
        ASSERT_NE(moved, nullptr);
        session.set_player_place(moved, 2);
        std::uint8_t coaches[coach_record_bytes];
        std::copy(std::begin(session.coaches), std::end(session.coaches), coaches);
        coaches[4] = static_cast<std::uint8_t>(coaches[4] == 3 ? 4 : 3);
        session.set_coaches(coaches);
        ASSERT_EQ(session.commit(), 1);
    }
    // The human's club, found afresh (a load makes the tables anew).
    const auto view_of = [&](TACTICS_VIEW_SETTINGS& view) {
        const CLUB* own = t.clubs.get(t.staff.records[static_cast<std::size_t>(t.staff.count - 1)].club);
        return own != nullptr && service<HUMAN_TACTICS_SERVICES>().get_tactics_view(*own, 0, view);
    };
    TACTICS_VIEW_SETTINGS before;
    ASSERT_TRUE(view_of(before));
    EXPECT_EQ(before.pitch_view, 2);
    TRAINING_MANAGER* training = get_training_manager();
    ASSERT_NE(training, nullptr);
    const TRAINING_SCHEDULE* schedule = training->find_player_schedule(moved);
    ASSERT_NE(schedule, nullptr);
    const std::int32_t moved_id = moved->id;
    const std::int32_t schedule_index = schedule->index;
    std::uint8_t coaches_before[coach_record_bytes] = {};
    ASSERT_EQ(training->get_coach_assignments(&human, coaches_before), 1);

    const std::string first = files.file("first.sav"), second = files.file("second.sav");
    ASSERT_EQ(save_game_data(first.c_str(), 22), 1) << get_debug_text();
    clean_up_game(0);
    ASSERT_EQ(load_game_data(first.c_str()), 1) << get_debug_text();
    EXPECT_EQ(reports.boxes().size(), 0u) << get_debug_text();
    ASSERT_EQ(save_game_data(second.c_str(), 22), 1) << get_debug_text();

    TACTICS_VIEW_SETTINGS after;
    ASSERT_TRUE(view_of(after));
    EXPECT_EQ(after.pitch_view, 2);
    EXPECT_EQ(after.zone_row, 2);
    EXPECT_EQ(after.zone_depth, 3);
    EXPECT_EQ(after.show_runs, 1);
    training = get_training_manager();
    ASSERT_NE(training, nullptr);
    schedule = training->find_player_schedule(t.staff.get(moved_id));
    ASSERT_NE(schedule, nullptr);
    EXPECT_EQ(+schedule->index, schedule_index);
    for (int category = 0; category < 5; ++category) EXPECT_EQ(schedule->get_intensity(category), intensities[category]) << category;
    std::uint8_t coaches_after[coach_record_bytes] = {};
    ASSERT_EQ(training->get_coach_assignments(t.staff.get(t.staff.count - 1), coaches_after), 1);
    EXPECT_TRUE(std::equal(std::begin(coaches_after), std::end(coaches_after), std::begin(coaches_before)));

    const std::vector<std::string> names = saved_member_names(first);
    for (const char* wanted : {"tactics.dat", "training.dat", "human_manager.dat"})
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
    ASSERT_EQ(saved_member_names(second), names);
    for (const std::string& name : names) EXPECT_EQ(saved_member_bytes(second, name), saved_member_bytes(first, name)) << name;
}

}  // namespace
