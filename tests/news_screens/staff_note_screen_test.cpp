// The staff-note pop-up on the headless screen (kept as a PNG), driven by its events.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "base/display/bitmap_font.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/news/notes.h"
#include "code/news/screens/staff_note_screen.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace {

class STAFF_NOTE_SCREEN : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::make_test_world();
        create_notes(nullptr, 0);
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        reset_input_state();
        set_font_folder(TACTIVO_GAME_DATA);
        ASSERT_EQ(set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo"), 1);
        screen_manager().reset();
        manager = &test_support::make_human_manager(0, 3);
        ASSERT_EQ(screen_manager().add_manager(0, manager), 1);
        screen_manager().set_current_slot(0);
        // Months count from zero in this call: 2 is March, so today is 10 March 2001. It is set
        // after the world is made and is the day the reminders are counted from.
        game_state().today = DATE::DATE_from_dmy(10, 2, 2001);
        // An older player at another club: no "Promising Youngster", no "Contract Renewal".
        STAFF& person = database_tables().staff.records[5];
        // Both values shape which reasons are offered: the test expects reasons 1 and 3 to be
        // dimmed for this person and reason 2 to stay a button.
        person.player = 0;
        person.age = 30;
    }
    void TearDown() override
    {
        // Comes before the screens and graphics are closed, while there is still a frame to save.
        if (HasFailure()) platform::save_frame_png((test_support::artefact_folder() / "staff_note_failed.png").string());
        screen_manager().reset();
        close_graphics();
        set_font_folder("");
        reset_input_state();
        destroy_notes();
        database_tables().reset();
        reset_game_state();
    }
    static DISPLAY& page() { return screen_manager().local_display(); }
    static void draw_current()
    {
        page().clear(1);
        // A pop-up may have closed and left no current screen, so the pointer is tested before it
        // is used.
        if (screen_manager().player().current) screen_manager().player().current->draw();
        page().draw();
    }
    static EVENT_RESULT click(std::int16_t object) { return screen_manager().player().current->event(object); }
    // Both the action and the parameter must match exactly, and there is no value that stands for
    // any parameter. Controls with nothing to pass, such as confirm and delete, are looked up with
    // 0.
    static std::int16_t object_with(std::int32_t action, std::int32_t parameter)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (page().object(i).action == action && static_cast<std::int32_t>(page().object(i).parameter) == parameter)
                return static_cast<std::int16_t>(i);
        return -1;
    }
    static std::int16_t object_with_text(const char* text)
    {
        // Compares the whole text, so a label has to be given in full.
        for (int i = 0; i < page().object_count; ++i)
            if (std::string(page().object(i).text) == text) return static_cast<std::int16_t>(i);
        return -1;
    }

    test_support::RECORDING_REPORTS reports;
    STAFF* manager = nullptr;
};

TEST_F(STAFF_NOTE_SCREEN, a_new_note_with_one_week_then_an_unchanged_edit_keeps_its_dates)
{
    ASSERT_EQ(open_staff_note_screen(5), 1);
    draw_current();
    EXPECT_GE(object_with_text("Create Staff Note"), 0);
    // There is no note to delete yet, so the button is absent until the pop-up opens on a stored
    // one.
    EXPECT_LT(object_with(staff_note_action_delete, 0), 0);
    // Reasons the person does not fit are dimmed text.
    EXPECT_LT(object_with(staff_note_action_reason, 1), 0);
    // Finding the text while its action is missing shows that the reason is dimmed rather than
    // left out.
    EXPECT_GE(object_with_text("Promising Youngster"), 0);
    EXPECT_LT(object_with(staff_note_action_reason, 3), 0);
    EXPECT_GE(object_with(staff_note_action_reason, 2), 0);
    // Writes the words straight into the edit buffer, as typing would, and confirm later takes the
    // note's text from there.
    std::strcpy(get_notes()->edit_buffer(manager), "keep an eye");
    EXPECT_EQ(click(object_with(staff_note_action_reminder, reminder_week)), event_result::rebuild);
    // Looked up on the page as first drawn, since nothing was redrawn after the reminder click.
    // Both choices must therefore be kept outside the page's objects.
    EXPECT_EQ(click(object_with(staff_note_action_reason, 2)), event_result::rebuild);
    draw_current();
    EXPECT_TRUE(platform::save_frame_png((test_support::artefact_folder() / "staff_note.png").string()));
    EXPECT_EQ(click(object_with(staff_note_action_confirm, 0)), event_result::close_popup);
    const STAFF_NOTE* note = get_notes()->find_staff_note(manager, 5);
    ASSERT_NE(note, nullptr);
    EXPECT_STREQ(note->text, "keep an eye");
    // One week from the 10th is the 17th: 10 + 7 = 17.
    EXPECT_EQ(DATE(note->reminder), DATE::DATE_from_dmy(17, 2, 2001));
    EXPECT_EQ(+note->reason, 2);

    // Two weeks later the note is edited and confirmed without touching its reminder.
    game_state().today = DATE::DATE_from_dmy(24, 2, 2001);
    screen_manager().close_all_screens();
    ASSERT_EQ(open_staff_note_screen(5), 1);
    draw_current();
    EXPECT_GE(object_with_text("Edit Staff Note"), 0);
    // The keep choice appears when editing, and it lets the note be confirmed with its old
    // reminder.
    EXPECT_GE(object_with(staff_note_action_reminder, reminder_keep), 0);
    EXPECT_STREQ(get_notes()->get_edit_text(manager), "keep an eye");
    EXPECT_EQ(click(object_with(staff_note_action_confirm, 0)), event_result::close_popup);
    // Looked up again after confirming, because the earlier pointer may no longer lead to the
    // stored note.
    note = get_notes()->find_staff_note(manager, 5);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(DATE(note->reminder), DATE::DATE_from_dmy(17, 2, 2001));
    // The creation date must stay at the first day too, although today has moved on to the 24th.
    EXPECT_EQ(DATE(note->created), DATE::DATE_from_dmy(10, 2, 2001));

    // "One Month" now sets a new reminder four weeks from today; "Delete" removes the note.
    screen_manager().close_all_screens();
    ASSERT_EQ(open_staff_note_screen(5), 1);
    draw_current();
    click(object_with(staff_note_action_reminder, reminder_month));
    draw_current();
    EXPECT_EQ(click(object_with(staff_note_action_confirm, 0)), event_result::close_popup);
    // Four weeks are 28 days, not a calendar month. From 24 March, 7 days reach the 31st and the
    // other 21 give 21 April, written as month 3 because months start at zero.
    EXPECT_EQ(DATE(get_notes()->find_staff_note(manager, 5)->reminder), DATE::DATE_from_dmy(21, 3, 2001));
    screen_manager().close_all_screens();
    ASSERT_EQ(open_staff_note_screen(5), 1);
    draw_current();
    EXPECT_EQ(click(object_with(staff_note_action_delete, 0)), event_result::close_popup);
    // A null result is how the lookup reports that this manager has no note on the person.
    EXPECT_EQ(get_notes()->find_staff_note(manager, 5), nullptr);
}

}  // namespace
