// The discipline pop-ups drawn on the headless screen (kept as a PNG on failure): "Discipline Player" steps
// its level and reason and fines on "Confirm"; the appeal asks its question and lodges the appeal on "Yes".
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/display/bitmap_font.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "base/random.h"
#include "code/finance/awol.h"
#include "code/finance/fine.h"
#include "code/finance/screens/discipline_dialogs.h"
#include "code/services/contracts.h"
#include "code/services/discipline.h"
#include "code/services/fa_hearings.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/people/people_world.h"
#include "tests/support/headless_frame.h"

namespace {

using test_support::person;

struct FRAME : PAGE_FRAME_CALLS {
    mutable int bars = 0;
    void add_menubar() const override { ++bars; }
};

// One object answers for both contract interfaces, and both hand out the same contract, so a
// change made through the editing call is seen by the reading one. Anyone but person 0 gets null.
class CONTRACTS : public CONTRACT_MANAGER_SERVICES, public CONTRACT_VALUE_SERVICES {
public:
    mutable STAFF_CONTRACT contract;
    const STAFF_CONTRACT* get_contract(const STAFF& s) const override { return s.id == 0 ? &contract : nullptr; }
    STAFF_CONTRACT* edit_contract_with_club(const STAFF& s, const CLUB& c) const override
    {
        return s.id == 0 && c.id == 0 ? &contract : nullptr;
    }
};

// Keeps the figures of the last appeal and counts how many were lodged, so a test can tell both
// that an appeal arrived and what it carried.
struct HEARING : FA_HEARING_SERVICES {
    mutable int lodged = 0;
    mutable int matches = 0;
    mutable std::int8_t first_body = -1;
    int lodge_ban_appeal(const STAFF&, int, const BAN_FIGURES& ban, std::int32_t) const override
    {
        ++lodged;
        matches = ban.matches;
        first_body = ban.bodies[0];
        return 0;
    }
};

class DISCIPLINE_DIALOGS : public ::testing::Test {
protected:
    void SetUp() override
    {
        seed_random_numbers(5);
        test_support::make_people_world();
        DATABASE_TABLES& t = database_tables();
        t.first_names.allocate(1, 1);
        std::strcpy(t.first_names.records[0].text, "Neil");
        t.second_names.allocate(1, 1);
        std::strcpy(t.second_names.records[0].text, "Ormond");
        person(0).first_name = 0;
        person(0).second_name = 0;
        // With no common name set, the dialogs show the first and second names, which the expected
        // texts rely on.
        person(0).common_name = -1;
        person(0).club = 0;
        // Clears the staff links and every squad place, so that no club points at persons the test
        // has not set up.
        for (CLUB& club : t.clubs.records) {
            club.manager = club.chairman = club.assistant_manager = -1;
            for (std::size_t at = 0; at < sizeof(club.squad) / sizeof(club.squad[0]); ++at) club.squad[at] = -1;
        }
        contracts.contract.person = 0;
        contracts.contract.club = 0;
        get_fine().new_game();
        get_awol().new_game();
        // The backend is chosen before set_graphics_mode opens the screen, so no real window is
        // needed.
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        reset_input_state();
        set_font_folder(TACTIVO_GAME_DATA);
        // If this fails, the test body is skipped but TearDown still runs, so the clean-up there
        // must cope with a half-finished set-up.
        ASSERT_EQ(set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo"), 1);
        screen_manager().reset();
    }
    void TearDown() override
    {
        // The picture is saved first, while the graphics are still open and the failed page is
        // still there.
        if (HasFailure()) platform::save_frame_png((test_support::artefact_folder() / "discipline_dialog_failed.png").string());
        screen_manager().reset();
        close_graphics();
        set_font_folder("");
        reset_input_state();
        get_fine().reset();
        get_awol().reset();
        get_injury().reset();
        database_tables().reset();
        reset_game_state();
    }
    static DISPLAY& page() { return screen_manager().local_display(); }
    // Runs the current screen's draw function on a cleared page, which lays out its objects anew.
    // Call it after every event that answers rebuild: the texts and object numbers read by the two
    // helpers below come from the last drawing.
    static void draw_current()
    {
        SCREEN_MANAGER& screens = screen_manager();
        screens.set_current_slot(0);
        page().clear(1);
        if (screens.player().current) screens.player().current->draw();
        page().draw();
    }
    // Finds the first object with the action and returns its number, which is what the event
    // functions take. A negative parameter matches any object with that action. The -1 for no
    // match also serves as the test that a button is dimmed, since a dimmed button carries no
    // action.
    static std::int16_t object_with(std::int32_t action, std::int32_t parameter = -1)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (page().object(i).action == action && (parameter < 0 || page().object(i).parameter == parameter))
                return static_cast<std::int16_t>(i);
        return -1;
    }
    // Looks for the text inside each single object, so a phrase spread over two objects would not
    // be found.
    static bool shows(const char* text)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (std::string(page().object(i).text).find(text) != std::string::npos) return true;
        return false;
    }
    FRAME frame;
    CONTRACTS contracts;
    HEARING hearing;
    SCOPED_SERVICE<PAGE_FRAME_CALLS> frame_installed{&frame};
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> contracts_installed{&contracts};
    SCOPED_SERVICE<CONTRACT_VALUE_SERVICES> values_installed{&contracts};
    SCOPED_SERVICE<FA_HEARING_SERVICES> hearing_installed{&hearing};
};

TEST_F(DISCIPLINE_DIALOGS, the_level_and_reason_step_and_confirm_fines_the_player)
{
    ASSERT_EQ(open_discipline_player_dialog(&person(0)), 1);
    draw_current();
    EXPECT_TRUE(shows("Discipline Player"));
    EXPECT_TRUE(shows("Specify the details of the disciplinary action for Neil Ormond"));
    EXPECT_TRUE(shows("Official Warning"));
    EXPECT_EQ(object_with(discipline_dialog_lower), -1);  // dimmed at the first level
    // Presses raise until the button is dimmed, three times at most, looking it up again after
    // each drawing because its number may have changed.
    for (int k = 0; k < 3; ++k) {
        const std::int16_t raise = object_with(discipline_dialog_raise);
        if (raise < 0) break;
        EXPECT_EQ(discipline_dialog_event(raise), event_result::rebuild);
        draw_current();
    }
    EXPECT_TRUE(shows("2 Week Fine"));
    EXPECT_EQ(object_with(discipline_dialog_raise), -1);  // dimmed at the last level
    EXPECT_TRUE(shows("Violent Behaviour"));
    // The reason is chosen directly by its parameter, 3, and the same number must reach the fine's
    // record below.
    EXPECT_EQ(discipline_dialog_event(object_with(discipline_dialog_reason, 3)), event_result::rebuild);
    draw_current();
    EXPECT_EQ(discipline_dialog_event(object_with(discipline_dialog_confirm)), event_result::close_popup);
    ASSERT_EQ(get_fine().records().size(), 1u);
    EXPECT_EQ(get_fine().records()[0].reason, 3);
    // The fine runs for 21 days from today.
    EXPECT_EQ(DATE(get_fine().records()[0].until).days_since(game_state().today), 21);
}

TEST_F(DISCIPLINE_DIALOGS, cancel_fines_nobody_and_a_person_without_a_club_gets_no_dialog)
{
    EXPECT_EQ(open_discipline_player_dialog(&person(1)), 0);
    ASSERT_EQ(open_discipline_player_dialog(&person(0)), 1);
    draw_current();
    // Cancel and confirm both answer close_popup, so the empty list of fines is what tells them
    // apart.
    EXPECT_EQ(discipline_dialog_event(object_with(discipline_dialog_cancel)), event_result::close_popup);
    EXPECT_TRUE(get_fine().records().empty());
}

TEST_F(DISCIPLINE_DIALOGS, the_appeal_asks_by_the_ban_and_yes_lodges_it)
{
    SCREEN_MANAGER& screens = screen_manager();
    // The appeal screen is opened directly and given its input through numbered variables, which
    // have to be set before the first drawing.
    ASSERT_TRUE(screens.open_screen(appeal_dialog_draw, appeal_dialog_event, 1));
    screens.set_var(4, 0);   // the player
    screens.set_var(5, 3);   // a 3-match ban
    // Variable 5 holds matches and 6 holds days; -1 marks the one that does not apply.
    screens.set_var(6, -1);
    // Variables 10-13 hold the ban's four bodies; the 7 in the first must come back as first_body.
    for (int k = 0; k < 4; ++k) screens.set_var(10 + k, k == 0 ? 7 : -1);
    draw_current();
    EXPECT_TRUE(shows("Please Confirm"));
    EXPECT_TRUE(shows("Appeal against the 3 game ban that has been placed on Neil Ormond"));
    // The event only returns close_popup and the test does not act on it, so the objects already
    // drawn can be used again for the yes button.
    EXPECT_EQ(appeal_dialog_event(object_with(appeal_dialog_no)), event_result::close_popup);
    EXPECT_EQ(hearing.lodged, 0);
    EXPECT_EQ(appeal_dialog_event(object_with(appeal_dialog_yes)), event_result::close_popup);
    EXPECT_EQ(hearing.lodged, 1);
    EXPECT_EQ(hearing.matches, 3);
    EXPECT_EQ(hearing.first_body, 7);
    // A time ban asks about its days.
    screens.set_var(5, -1);
    // The question's text is made while drawing, so the change from matches to days shows after
    // the next draw_current.
    screens.set_var(6, 80);
    draw_current();
    EXPECT_TRUE(shows("Appeal against the 80 day ban that has been placed on Neil Ormond"));
}

}  // namespace
