// The training screen and its pop-ups drawn on the headless screen (a PNG on failure): tab texts and drops,
// the sort headings and the filter, the Save item and Save As, Cancel's question, the list area variable,
// the schedule editor's choices and name, and the coaches dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/display/bitmap_font.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "code/services/people.h"
#include "code/services/screen_shell.h"
#include "code/tactics/screens/training_screens.h"
#include "code/tactics/training_edit_session.h"
#include "code/tactics/training_manager.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/support/headless_frame.h"
#include "tests/tactics/tactics_world.h"
#include "tests/tactics_screens/training_page.h"

namespace {

using tactics_test::human;

using namespace training_page;

// Plays the training screen through its own event handler on a headless page: a test opens the
// screen for club 0, finds drawn objects by action number and parameter, sends the event, then
// checks the answer, the redrawn page and the session behind it. Message boxes and file selectors
// are only recorded, so a test supplies their answers itself with the same return state. Edits
// collect in the session, and the tests compare it with the manager, which changes only when Ok is
// clicked. Every check on the page needs a fresh draw after a direct change to the session,
// because lookups read the last drawn objects.
class TRAINING_SCREENS : public tactics_test::TACTICS_WORLD {
protected:
    void SetUp() override
    {
        TACTICS_WORLD::SetUp();
        manager = std::make_unique<TRAINING_MANAGER>();
        set_training_manager(manager.get());
        for (std::int32_t id = 0; id < 10; ++id) {
            // Since 7 and 10 share no factor, the ids 0 to 9 give ten distinct values from 1000 to
            // 10000 out of id order: id 1 gets 8000, id 2 gets 5000, id 3 gets 2000. With no ties,
            // a sort has exactly one right result.
            person(id).value = 1000 * ((id * 7) % 10 + 1);  // all different
            manager->update_player_training(&person(id));
        }
        player(3).defender_rating = 1;  // a forward
        player(3).striker_rating = 16;
        // The backend has to be chosen before set_graphics_mode below, which opens the page on it.
        // If that assertion fails, gtest skips the test body but still runs TearDown.
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        reset_input_state();
        set_font_folder(TACTIVO_GAME_DATA);
        ASSERT_EQ(set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo"), 1);
        screen_manager().reset();
    }
    void TearDown() override
    {
        // The picture must be taken while graphics are still open, so this comes before the
        // screens are reset and the page is closed.
        if (HasFailure()) platform::save_frame_png((test_support::artefact_folder() / "training_screen_failed.png").string());
        screen_manager().reset();
        close_graphics();
        set_font_folder("");
        reset_input_state();
        // The manager object outlives TearDown, as fixture members are destroyed later; clearing
        // the global pointer here keeps it from dangling after that.
        set_training_manager(nullptr);
        TACTICS_WORLD::TearDown();
    }
    void open()
    {
        open_training_screen(&club(0));
        draw_current();
    }

    std::unique_ptr<TRAINING_MANAGER> manager;
    POPUPS popups;
    // Declared after popups because it holds its address: members are destroyed in reverse order,
    // so this one goes first.
    SCOPED_SERVICE<SCREEN_SHELL_SERVICES> installed_popups{&popups};
    test_support::TEMP_FOLDER folder;
};

TEST_F(TRAINING_SCREENS, tab_texts_and_where_a_player_may_be_dropped)
{
    open();
    // The counts add up to the ten persons of the world: nine in General and one in Gk.
    const char* tabs[10] = {"Overview",  "No Training (0)", "General (9)", "Fitness (0)", "Shooting (0)",
                            "Skill (0)", "Tactics (0)",     "Gk (1)",      "Unused",      "Unused"};
    for (int place = 0; place < 10; ++place) EXPECT_EQ(text_of(1, place), tabs[place]) << place;
    EXPECT_EQ(listed().size(), 10u);  // the overview lists everybody
    EXPECT_GE(object_with(4), 0);     // "Coaches" on the overview
    EXPECT_EQ(object_with(2), -1);    // its schedule menu has no items
    // Dropped on the overview or an unused place: refused.
    for (int place : {0, 8}) {
        // A refused drop answers rebuild just like an accepted one, so the result alone proves
        // nothing; the count and the changed flag show that nobody moved.
        EXPECT_EQ(drop(4, object_with(1, place)), event_result::rebuild);
        EXPECT_EQ(session()->count_players(3), 0);
    }
    EXPECT_EQ(session()->changed, 0);
    EXPECT_EQ(drop(4, object_with(1, 3)), event_result::rebuild);
    EXPECT_EQ(text_of(1, 3), "Fitness (1)");
    EXPECT_EQ(text_of(1, 2), "General (8)");
    EXPECT_EQ(session()->changed, 1);
    // The no-training place: no schedule menu, "Edit" inactive.
    EXPECT_EQ(click(1, 1), event_result::rebuild);
    EXPECT_EQ(object_with(2), -1);
    EXPECT_EQ(object_with(5), -1);
    click(1, 2);
    EXPECT_GE(object_with(2), 0);
    EXPECT_GE(object_with(5), 0);
}

TEST_F(TRAINING_SCREENS, value_sorts_up_down_and_up_and_the_defenders_filter)
{
    open();
    click(1, 2);  // General: persons 1..9
    click(3, 0x10000);
    std::vector<std::int32_t> up = listed();
    ASSERT_EQ(up.size(), 9u);
    // The unary plus hands the macro a plain value instead of a reference to the member.
    for (std::size_t i = 1; i < up.size(); ++i) EXPECT_LT(+person(up[i - 1]).value, +person(up[i]).value);
    click(3, 0x10000);
    // The second click on the same heading must give the exact reverse, and the third the first
    // order again.
    std::vector<std::int32_t> down(up.rbegin(), up.rend());
    EXPECT_EQ(listed(), down);
    click(3, 0x10000);
    EXPECT_EQ(listed(), up);
    // " Defenders" leaves out the forward; " All Positions" with " All Sides" shows everyone again.
    click(17, 4);
    std::vector<std::int32_t> defenders = listed();
    EXPECT_EQ(defenders.size(), 8u);
    EXPECT_EQ(std::count(defenders.begin(), defenders.end(), 3), 0);
    // The filter starts as 0x21; bit 0x4 takes the place of 0x1 in the position group, while 0x20
    // in the side group stays.
    EXPECT_EQ(+session()->current().view.filter_flags, 0x24u);
    click(17, 1);
    EXPECT_EQ(listed().size(), 9u);
    EXPECT_EQ(+session()->current().view.filter_flags, 0x21u);
    // Each tab keeps its own view.
    EXPECT_EQ(+session()->schedules[0].view.view_flags, 0x1011u);
}

TEST_F(TRAINING_SCREENS, the_filter_and_view_bits_replace_their_groups)
{
    TRAINING_VIEW view{0x1011, 0xFF, 0, 0, 0x21};
    // From 0x1011, bit 0x4 replaces 0x1 and 0x80 replaces 0x10, which gives 0x1084; 0x1000 belongs
    // to a third group and is untouched.
    apply_training_view_bit(view, 4);
    apply_training_view_bit(view, 0x80);
    EXPECT_EQ(+view.view_flags, 0x1084u);
    // An attribute sort replaces the sort bit 0x1000 with 0x40000 and leaves the two lower groups
    // alone. Repeating the same attribute flips the direction.
    apply_training_attribute_sort(view, 12);
    EXPECT_EQ(+view.view_flags, 0x40084u);
    EXPECT_EQ(+view.sort_descending, 0);
    apply_training_attribute_sort(view, 12);
    EXPECT_EQ(+view.sort_descending, 1);
    apply_training_attribute_sort(view, 13);  // another attribute starts ascending
    EXPECT_EQ(+view.sort_descending, 0);
    // Starting at 0x21, 0x40 replaces 0x20 and then 0x10 replaces 0x1, leaving 0x50.
    apply_training_filter_bit(view, 0x40);
    apply_training_filter_bit(view, 0x10);
    EXPECT_EQ(+view.filter_flags, 0x50u);
    // 0x100 is in the same group as 0x40, so 0x50 becomes 0x110.
    apply_training_filter_bit(view, 0x100);
    EXPECT_EQ(+view.filter_flags, 0x110u);
    const std::vector<int> physical = training_attribute_group(0x10);
    EXPECT_EQ(physical.size(), 9u);
    EXPECT_TRUE(training_attribute_group(0x200).empty());
}

TEST_F(TRAINING_SCREENS, save_is_inactive_until_save_as_gives_the_schedule_a_file)
{
    open();
    click(1, 4);  // Shooting, never from a file
    EXPECT_EQ(object_with(13), -1);
    session()->current().set_intensity(0, 50);  // changed, still no file
    draw_current();
    EXPECT_EQ(object_with(13), -1);
    EXPECT_EQ(click(14), event_result::new_screen);
    ASSERT_EQ(popups.selectors.back(), 202);
    EXPECT_EQ(popups.default_name, "Shooting");
    const std::string path = (folder.path() / "drills.tsh").string();
    // The state must match the 202 recorded by the selector; result 1 with a path makes the screen
    // write the file.
    EXPECT_EQ(answer(202, 1, path), event_result::rebuild);
    EXPECT_EQ(is_training_schedule_file(path.c_str()), 1);
    EXPECT_EQ(object_with(13), -1);  // saved: nothing to save
    // Now the schedule has both a file and an unsaved change, and Save needs the two together.
    session()->current().set_intensity(1, 25);
    draw_current();
    EXPECT_GE(object_with(13), 0);
    // Load over unsaved changes asks first.
    EXPECT_EQ(click(2), event_result::new_screen);
    EXPECT_EQ(popups.messages.back(), 200);
    EXPECT_NE(popups.last_text.find("\"drills\" has not been saved"), std::string::npos);
}

TEST_F(TRAINING_SCREENS, a_schedule_name_that_is_no_plain_file_name_is_not_saved)
{
    struct CASE {
        const char* name;
        bool plain;
    };
    for (const CASE c : {CASE{"Drills", true}, {"a/b", false}, {"..", false}, {".x", false}, {"", false},
                         {"tab\there", false}, {"back\\", false}})
        EXPECT_EQ(is_plain_schedule_name(c.name), c.plain) << c.name;
    open();
    click(1, 4);
    TRAINING_SCHEDULE& shooting = session()->current();
    std::strcpy(shooting.name, "../x");  // typed in the editor, so a named schedule
    shooting.type = schedule_named;
    // The flags make the Save item active, so the click gets as far as the name check and ends in
    // the message instead of a file.
    shooting.has_file_flag = 1;  // as if it had been stored
    shooting.saved_flag = 0;
    draw_current();
    EXPECT_EQ(click(13), event_result::new_screen);
    EXPECT_NE(popups.last_text.find("could not be saved"), std::string::npos);
}

TEST_F(TRAINING_SCREENS, cancel_with_changes_asks_and_no_keeps_the_screen_yes_changes_nothing)
{
    // A copy by value, taken before the screen opens, so that it can be compared byte for byte
    // after the cancelled edit.
    const TRAINING_SCHEDULE before = *manager->get_manager_schedule(&person(human), 3);
    open();
    EXPECT_EQ(drop(4, object_with(1, 3)), event_result::rebuild);
    EXPECT_EQ(click(9), event_result::new_screen);
    EXPECT_EQ(popups.messages.back(), 207);
    // Result 1 is No: the screen stays and the session still holds the moved player. Result 2
    // below is Yes, and the manager still has person 4 in place 2.
    EXPECT_EQ(answer(207, 1), event_result::rebuild);
    ASSERT_NE(session(), nullptr);
    EXPECT_EQ(session()->count_players(3), 1);
    EXPECT_EQ(click(9), event_result::new_screen);
    EXPECT_EQ(answer(207, 2), event_result::close_popup);
    EXPECT_EQ(+manager->player_record(&person(4))->place, 2);
    EXPECT_EQ(std::memcmp(&before, manager->get_manager_schedule(&person(human), 3), sizeof before), 0);
    // Without changes Cancel closes at once; Ok commits.
    screen_manager().reset();
    open();
    EXPECT_EQ(click(9), event_result::close_popup);
    screen_manager().reset();
    open();
    drop(4, object_with(1, 3));
    EXPECT_EQ(click(10), event_result::close_popup);
    EXPECT_EQ(+manager->player_record(&person(4))->place, 3);
}

TEST_F(TRAINING_SCREENS, with_no_list_drawn_a_click_stores_no_top_row)
{
    open();
    EXPECT_GE(screen_manager().get_var(5), 0);
    click(1, 8);  // Unused: no players, no list
    EXPECT_EQ(screen_manager().get_var(5), -1);
    // Set by hand so that an overwrite would show: with variable 5 at -1, the filter click must
    // leave the stored row at 3.
    session()->current().view.top_row = 3;
    click(17, 4);
    EXPECT_EQ(+session()->schedules[8].view.top_row, 3);
}

TEST_F(TRAINING_SCREENS, the_schedule_editor_position_side_and_name)
{
    open();
    click(1, 3);
    EXPECT_EQ(click(5), event_result::new_screen);
    // The editor works on this copy; the session's schedule keeps its old values until Ok.
    auto* copy = static_cast<TRAINING_SCHEDULE*>(screen_manager().get_var_pointer(1));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(click(7, 1), event_result::rebuild);  // "Specific" starts at goalkeeper
    EXPECT_EQ(copy->new_position & new_position_mask, 0x1);
    click(7, 0x10);
    EXPECT_EQ(copy->new_position & new_position_mask, 0x10);
    copy->new_position = 0x2000;  // wanted, not yet chosen
    draw_current();
    click(7, 0);                  // "None" clears it, 0x2000 included
    EXPECT_EQ(copy->new_position & new_position_mask, 0);
    click(8, 0x80);
    EXPECT_EQ(copy->new_position & new_side_mask, 0x80);
    click(6, 2);  // shooting intensive
    EXPECT_EQ(copy->intensities[2], 50);
    // The same name keeps the type; another makes it a named, unsaved schedule.
    const std::uint8_t type = copy->type;
    // Action numbers belong to the screen on top: 9 takes over the typed name here, but is Cancel
    // on the training screen.
    click(9);
    EXPECT_EQ(copy->type, type);
    std::strcpy(copy->name, "Sprints");
    click(9);
    EXPECT_EQ(copy->type, schedule_named);
    EXPECT_EQ(+copy->saved_flag, 0);
    // An empty name leaves "Ok" inactive; Cancel still closes without changes.
    copy->name[0] = 0;
    draw_current();
    EXPECT_EQ(object_with(1), -1);
    EXPECT_EQ(click(2), event_result::close_popup);
    // The event only answers close_popup; taking the editor off the stack is done here, so that
    // later clicks reach the training screen again.
    close_popup();
    EXPECT_EQ(session()->schedules[3].intensities[2], 10);
    EXPECT_STREQ(session()->schedules[3].name, "Fitness");
    // Ok writes the copy into the session.
    click(5);
    click(6, 2);
    EXPECT_EQ(click(1), event_result::close_popup);
    close_popup();
    EXPECT_EQ(session()->schedules[3].intensities[2], 50);
    EXPECT_EQ(session()->changed, 1);
}

TEST_F(TRAINING_SCREENS, a_coach_switched_out_of_every_category_keeps_his_record)
{
    COACH_ASSIGNMENT records[coach_records_per_manager] = {};
    // Zero is a valid person number, so an empty record has to be marked with -1 explicitly.
    for (COACH_ASSIGNMENT& r : records) r.person = -1;
    records[1].person = tactics_test::first_coach;
    for (int c = 0; c < 5; ++c) records[1].ratings[c] = 1;
    manager->set_coach_assignments(&person(human), reinterpret_cast<const std::uint8_t*>(records));
    open();
    EXPECT_EQ(click(4), event_result::new_screen);
    EXPECT_EQ(object_with(3), -1);  // an empty record offers no buttons
    EXPECT_EQ(object_with(2007, tactics_test::first_coach) >= 0, true);
    // All five ratings start at 1, so one click on each category switches it off.
    for (int c = 0; c < 5; ++c) EXPECT_EQ(click(4, c), event_result::rebuild);
    EXPECT_EQ(click(2), event_result::close_popup);
    close_popup();
    // Closing the dialog leaves the training screen open; its Ok passes the records on to the
    // manager, from which they are read back.
    EXPECT_EQ(click(10), event_result::close_popup);
    std::uint8_t back[coach_record_bytes];
    manager->get_coach_assignments(&person(human), back);
    const auto* kept = reinterpret_cast<const COACH_ASSIGNMENT*>(back);
    EXPECT_EQ(+kept[1].person, tactics_test::first_coach);
    for (int c = 0; c < 5; ++c) EXPECT_EQ(+kept[1].ratings[c], 0) << c;
    for (int c = 0; c < 4; ++c) EXPECT_EQ(manager->get_coaching_level(&club(0), c), 50) << c;  // as with no coach
}

}  // namespace
