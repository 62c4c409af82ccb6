// The treatment pop-up drawn on the headless screen (kept as a PNG on failure): the question follows the
// recurring injury, "No" gives nothing, "Yes" gives the treatment, and players it cannot be for are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "base/random.h"
#include "code/people/injury.h"
#include "code/people/screens/treatment_dialog.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/people/people_world.h"
#include "tests/support/headless_frame.h"

namespace {

using test_support::person;

// Installed in place of the page frame service, so a test can tell how often the dialog drew the
// menu bar and how often it handed an event on.
struct FRAME : PAGE_FRAME_CALLS {
    // Both overrides are const, so the counters have to be mutable to be raised inside them.
    mutable int bars = 0;
    mutable int passed_on = 0;
    void add_menubar() const override { ++bars; }
    std::int32_t frame_event(std::int16_t) const override
    {
        ++passed_on;
        return 0;
    }
};

class TREATMENT_DIALOG : public ::testing::Test {
protected:
    void SetUp() override
    {
        seed_random_numbers(5);
        test_support::make_people_world();
        DATABASE_TABLES& t = database_tables();
        // One record in each name table makes 0 the sole index in use; person 0 points at both,
        // which gives the "Marco Vellani" the tests look for.
        t.first_names.allocate(1, 1);
        std::strcpy(t.first_names.records[0].text, "Marco");
        t.second_names.allocate(1, 1);
        std::strcpy(t.second_names.records[0].text, "Vellani");
        person(0).first_name = 0;
        person(0).second_name = 0;
        person(0).common_name = -1;
        // Having a club matters: the last test expects a person without one to be refused.
        person(0).club = 0;
        // The headless backend is forced before the graphics mode is set, so the display opens on
        // it.
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        reset_input_state();
        set_font_folder(TACTIVO_GAME_DATA);
        // If this fails, the test body is skipped but TearDown still runs.
        ASSERT_EQ(set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo"), 1);
        screen_manager().reset();
    }
    void TearDown() override
    {
        // The picture has to be saved before close_graphics, while there is still a frame to save.
        if (HasFailure()) platform::save_frame_png((test_support::artefact_folder() / "treatment_dialog_failed.png").string());
        screen_manager().reset();
        close_graphics();
        set_font_folder("");
        reset_input_state();
        get_injury().reset();
        database_tables().reset();
        reset_game_state();
    }
    static DISPLAY& page() { return screen_manager().local_display(); }
    // Tests call this before searching for objects or reading pixels. With no current screen, just
    // the cleared page is drawn.
    static void draw_current()
    {
        SCREEN_MANAGER& screens = screen_manager();
        screens.set_current_slot(0);
        page().clear(1);
        if (screens.player().current) screens.player().current->draw();
        page().draw();
    }
    // Gives the index of the first object with this action, or -1. The event handler takes that
    // index as its argument.
    static std::int16_t object_with_action(std::int32_t action)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (page().object(i).action == action) return static_cast<std::int16_t>(i);
        return -1;
    }
    // Finds the text anywhere inside an object's text, so part of a longer line counts as shown.
    static bool shows(const char* text)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (std::string(page().object(i).text).find(text) != std::string::npos) return true;
        return false;
    }
    FRAME frame;
    // Declared after frame, so it is destroyed first and the installed pointer never outlives its
    // object.
    SCOPED_SERVICE<PAGE_FRAME_CALLS> frame_installed{&frame};
};

TEST_F(TREATMENT_DIALOG, the_question_follows_the_recurring_injury_or_the_leave)
{
    struct CASE {
        int recurring;
        int leave;
        const char* question;
    } cases[] = {
        {-1, 0, "Are you sure that you wish to send Marco Vellani to a faith healer ?"},
        {17, 0, "Are you sure that you wish to send Marco Vellani for physiotherapy ?"},
        {27, 0, "Are you sure that you wish to send Marco Vellani for surgery ?"},
        {27, 1, "Are you sure that you wish to send Marco Vellani on leave of absence for two weeks ?"},
    };
    for (const CASE& k : cases) {
        // Clears the previous case's pop-up, so that each case opens from an empty screen manager.
        screen_manager().reset();
        get_injury().get_record(0)->recurring_type = static_cast<std::int8_t>(k.recurring);
        ASSERT_EQ(open_treatment_dialog(&person(0), k.leave), 1);
        draw_current();
        EXPECT_TRUE(shows(k.question)) << k.question;
        EXPECT_TRUE(shows("Please Confirm"));
        EXPECT_TRUE(shows("Marco Vellani"));
        EXPECT_GE(object_with_action(treatment_dialog_no), 0);
        EXPECT_GE(object_with_action(treatment_dialog_yes), 0);
    }
    // The count runs on over all four cases and is not reset between them.
    EXPECT_GE(frame.bars, 4);
    // The question's box is filled from (110, 145) to (780, 535).
    const platform::FRAME_BUFFER& frame_buffer = platform::back_buffer();
    // Both probes are in column 760. Row 520 lies inside the box, and row 545 is 10 rows below its
    // bottom edge at 535. An offset is row times pitch plus column.
    EXPECT_EQ(frame_buffer.pixels[static_cast<std::size_t>(520) * frame_buffer.pitch + 760], colour_navy);
    EXPECT_NE(frame_buffer.pixels[static_cast<std::size_t>(545) * frame_buffer.pitch + 760], colour_navy);
}

// "No" is sent before "Yes" because "Yes" changes the injury record, after which the null check
// could not hold. The handler reports close_popup as a result, and the test goes on using the same
// page for the second click.
TEST_F(TREATMENT_DIALOG, yes_gives_the_treatment_no_gives_nothing_and_other_clicks_go_to_the_frame)
{
    get_injury().get_record(0)->recurring_type = 27;
    ASSERT_EQ(open_treatment_dialog(&person(0), 0), 1);
    draw_current();
    const std::int16_t no = object_with_action(treatment_dialog_no);
    const std::int16_t yes = object_with_action(treatment_dialog_yes);
    ASSERT_GE(no, 0);
    ASSERT_GE(yes, 0);
    EXPECT_EQ(handle_treatment_dialog_event(0), event_result::handled);  // the title: passed to the frame
    EXPECT_EQ(frame.passed_on, 1);
    EXPECT_EQ(handle_treatment_dialog_event(no), event_result::close_popup);
    EXPECT_EQ(get_injury().get_current_injury(&person(0)), nullptr);
    EXPECT_EQ(handle_treatment_dialog_event(yes), event_result::close_popup);
    const INJURY_RECORD* given = get_injury().get_current_injury(&person(0));
    ASSERT_NE(given, nullptr);
    // The unary plus promotes the field to int, so a failure prints a number and not a character.
    EXPECT_EQ(+given->type, 79);
}

TEST_F(TREATMENT_DIALOG, nobody_and_a_player_without_a_club_get_no_pop_up)
{
    EXPECT_EQ(open_treatment_dialog(nullptr, 0), 0);
    EXPECT_EQ(open_treatment_dialog(&person(1), 0), 0);  // no club
    // A refusal must also leave no current screen behind, besides returning 0.
    EXPECT_EQ(screen_manager().player().current, nullptr);
}

}  // namespace
