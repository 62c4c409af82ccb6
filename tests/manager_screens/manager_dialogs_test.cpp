// The manager's decision pop-ups and the confidence screen, drawn on the headless screen (kept as a PNG on
// failure): each asks its question, "Yes" takes the decision through the manager manager's calls and "No"
// takes none; the holiday options exclude each other in pairs; a retirement frees the person slot.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "base/random.h"
#include "code/manager/screens/manager_dialogs.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/human_managers.h"
#include "code/services/manager_decisions.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/people/people_world.h"
#include "tests/support/headless_frame.h"
#include "tests/support/recording_reports.h"

namespace {

using test_support::person;

// Overrides nothing: it only fills the page frame slot for the tests' lifetime.
struct FRAME : PAGE_FRAME_CALLS {};

// What the dialogs asked for, one line a call.
struct DECISIONS : MANAGER_DECISION_CALLS {
    // Mutable because the service's methods are const. The tests compare the whole list, so an
    // extra call, a missing one or a changed order fails them.
    mutable std::vector<std::string> calls;
    // One value per holiday setting, 0 to 4. set_holiday_setting writes here and HUMANS reads the
    // same array, so a choice made in the pop-up is seen when it is drawn again.
    mutable int settings[5] = {};
    bool exists() const override { return true; }
    void note(const std::string& s) const { calls.push_back(s); }
    void apply_for_job(const CLUB& c, const STAFF& m) const override { note("apply " + std::to_string(c.id) + " " + std::to_string(m.id)); }
    // The last two arguments are left out of the note, so the tests pin only the club and the
    // type: 2 when he resigns, 3 when he retires.
    void end_manager_tenure(const CLUB& c, int type, int, int) const override
    {
        note("end " + std::to_string(c.id) + " type " + std::to_string(type));
    }
    // A null manager is noted as -1; otherwise his id follows the club's, so "vacancy 1 2" is club
    // 1 and person 2.
    void add_job_vacancy(const CLUB& c, const STAFF* m) const override
    {
        note("vacancy " + std::to_string(c.id) + " " + std::to_string(m ? m->id : -1));
    }
    void appoint_manager(const CLUB& c, const STAFF& m) const override { note("appoint " + std::to_string(c.id) + " " + std::to_string(m.id)); }
    // Puts the day count into the text instead of noting a call, so that a test can read from the
    // screen which number the dialog passed.
    void get_board_statement(const CLUB&, int days, char* out, int size) const override
    {
        std::snprintf(out, static_cast<std::size_t>(size), "Statement after %d days", days);
    }
    int get_squad_opinion(char* out, int size, const CLUB&) const override
    {
        std::snprintf(out, static_cast<std::size_t>(size), "Opinion of the squad");
        return 1;
    }
    // The index must lie in 0 to 4, the size of settings. The value is stored as well as noted,
    // since the next drawing reads it back.
    void set_holiday_setting(int index, int value, const STAFF&) const override
    {
        settings[index] = value;
        note("setting " + std::to_string(index) + "=" + std::to_string(value));
    }
    void set_on_holiday(int flag, const STAFF&) const override { note("holiday " + std::to_string(flag)); }
    void process_board_request(const CLUB& c, int kind) const override
    {
        note("board " + std::to_string(c.id) + " kind " + std::to_string(kind));
    }
    void process_fa_request(const CLUB& c, int kind) const override { note("fa " + std::to_string(c.id) + " kind " + std::to_string(kind)); }
    void issue_ultimatum(const STAFF& m, const CLUB& c, int kind) const override
    {
        note("ultimatum " + std::to_string(m.id) + " " + std::to_string(c.id) + " kind " + std::to_string(kind));
    }
};

// Answers holiday settings out of DECISIONS. The pointer must be set before the holiday pop-up
// reads a setting, which SetUp sees to.
struct HUMANS : HUMAN_MANAGER_SERVICES {
    const DECISIONS* decisions = nullptr;
    int get_holiday_setting(int index, const STAFF&) const override { return decisions->settings[index]; }
};

// The first two are rows of the clubs table and the third a row of the people table. The same
// numbers stand in the expected call strings: "end 0 type 3" is the club, "vacancy 1 2" the
// national side and the manager.
constexpr std::int32_t club = 0, national_side = 1, manager_id = 2;

// Builds a small database with one human manager, a news store and a headless 800 by 600 screen
// for each test. A test opens a dialog, draws it, finds an object by its action and passes that
// object to the dialog's event function, then checks the noted calls, the stored news or the texts
// on the page. The services are replaced by the recorders above, so a "Yes" changes no club
// through them.
class MANAGER_DIALOGS : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed seed makes any random draw come out the same on every run.
        seed_random_numbers(5);
        test_support::make_people_world();
        DATABASE_TABLES& t = database_tables();
        // Clubs 1 and 2 are the one nation's senior and youth sides.
        test_support::allocate_with_ids(t.clubs, 3);
        test_support::allocate_with_ids(t.nations, 1);
        std::strcpy(t.clubs[club].name, "Kirkton Rovers");
        std::strcpy(t.clubs[club].short_name, "Kirkton");
        std::strcpy(t.clubs[national_side].name, "Norland");
        std::strcpy(t.clubs[national_side].short_name, "Norland");
        // -1 stands for nobody. The club does not name its manager here even though he names the
        // club; the two meeting tests set that link themselves.
        for (CLUB& side : t.clubs.records) side.manager = side.chairman = side.assistant_manager = -1;
        t.first_names.allocate(1, 1);
        std::strcpy(t.first_names.records[0].text, "Alex");
        t.second_names.allocate(1, 1);
        std::strcpy(t.second_names.records[0].text, "Ferris");
        STAFF& m = person(manager_id);
        // Both indexes point at the single row of their name table, and -1 leaves him without a
        // common name, so the dialogs show him as "Alex Ferris".
        m.first_name = 0, m.second_name = 0, m.common_name = -1;
        m.kind = 1;
        m.club = club;
        m.national_side = -1;
        // The confidence screen counts from this date: 100 days back gives "Statement after 100
        // days".
        m.club_joined = game_state().today.subtract_days(100);
        humans.decisions = &decisions;
        create_news(nullptr);
        // The headless backend has to be chosen before set_graphics_mode opens the display, or the
        // tests would ask for a real window.
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        reset_input_state();
        set_font_folder(TACTIVO_GAME_DATA);
        // A failed assertion in SetUp makes the framework skip the test body, so no dialog is
        // drawn without a display.
        ASSERT_EQ(set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo"), 1);
        screen_manager().reset();
        // The dialogs take their manager from the current slot: open_resign_dialog is given a club
        // alone and open_retire_dialog nothing, yet both act for this person.
        screen_manager().add_manager(0, &m);
        screen_manager().set_current_slot(0);
    }
    void TearDown() override
    {
        // The picture has to be saved before close_graphics below, while the last drawn frame
        // still exists.
        if (HasFailure()) platform::save_frame_png((test_support::artefact_folder() / "manager_dialog_failed.png").string());
        screen_manager().reset();
        close_graphics();
        set_font_folder("");
        reset_input_state();
        destroy_news();
        get_injury().reset();
        database_tables().reset();
        reset_game_state();
    }
    static DISPLAY& page() { return screen_manager().local_display(); }
    // Clears the page and draws the player's current screen on it. With no current screen the page
    // is drawn without one, so a closed dialog leaves nothing to find.
    static void draw_current()
    {
        SCREEN_MANAGER& screens = screen_manager();
        page().clear(1);
        if (screens.player().current) screens.player().current->draw();
        page().draw();
    }
    // Gives the index of the first object with this action, or -1 if there is none. A negative
    // parameter matches any object of the action; the request and option rows share one action, so
    // they need theirs, as in (request, 2). The index belongs to the last drawing.
    static std::int16_t object_with(std::int32_t action, std::int32_t parameter = -1)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (page().object(i).action == action && (parameter < 0 || page().object(i).parameter == parameter))
                return static_cast<std::int16_t>(i);
        return -1;
    }
    // Looks for the text anywhere inside an object's text, so a part of a sentence is enough. It
    // sees only what the last draw_current put on the page.
    static bool shows(const char* text)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (std::string(page().object(i).text).find(text) != std::string::npos) return true;
        return false;
    }
    // The answer clicked on the drawn pop-up, through its own event callback.
    static std::int32_t click(std::int32_t (*event)(std::int16_t), std::int32_t action, std::int32_t parameter = -1)
    {
        // Drawn again first, so that the index found below fits the dialog's present state, for
        // instance after an option was chosen.
        draw_current();
        const std::int16_t object = object_with(action, parameter);
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_GE(object, 0) << "no object of action " << action;
        const std::int32_t result = event(object);
        // The screen manager's loop closes the pop-up that answered.
        if (result == event_result::close_popup) screen_manager().close_all_screens();
        return result;
    }
    // The three recorders stand before the SCOPED_SERVICE members on purpose. Members are built in
    // this order and destroyed in reverse, so each slot is released before the object it points to
    // is gone.
    DECISIONS decisions;
    HUMANS humans;
    FRAME frame;
    SCOPED_SERVICE<PAGE_FRAME_CALLS> frame_installed{&frame};
    SCOPED_SERVICE<MANAGER_DECISION_CALLS> decisions_installed{&decisions};
    SCOPED_SERVICE<HUMAN_MANAGER_SERVICES> humans_installed{&humans};
};

TEST(HOLIDAY_OPTIONS, the_offer_and_buying_options_exclude_each_other_and_the_others_switch)
{
    // before holds the five settings, option is the row clicked, and setting and value are the one
    // change expected from it.
    struct CASE {
        int before[5];
        int option;
        int setting, value;
    };
    // Options 0 and 1 share setting 0 as values 1 and 2, and options 2 and 3 share setting 4 in
    // the same way. One number cannot hold both, so choosing one drops the other: with setting 0
    // at 1, option 1 makes it 2, and option 1 again makes it 0. Options 4, 5 and 6 switch settings
    // 1, 2 and 3 between 0 and 1.
    const CASE cases[] = {
        {{0, 0, 0, 0, 0}, 0, 0, 1},  // reject all offers
        {{1, 0, 0, 0, 0}, 0, 0, 0},  // clicked twice: off
        {{1, 0, 0, 0, 0}, 1, 0, 2},  // then below the asking price: replaces it
        {{2, 0, 0, 0, 0}, 1, 0, 0},
        {{0, 0, 0, 0, 1}, 3, 4, 2},  // shortlist only replaces "do not buy"
        {{0, 0, 0, 0, 2}, 2, 4, 1},
        {{0, 0, 0, 0, 1}, 2, 4, 0},
        {{0, 0, 0, 0, 0}, 4, 1, 1},  // apply for better jobs
        {{0, 0, 1, 0, 0}, 5, 2, 0},  // current tactics off
        {{0, 0, 0, 0, 0}, 6, 3, 1},  // current team on
    };
    for (const CASE& c : cases) {
        const HOLIDAY_CHANGE change = holiday_option_change(c.option, c.before);
        EXPECT_EQ(change.setting, c.setting) << "option " << c.option;
        EXPECT_EQ(change.value, c.value) << "option " << c.option;
    }
}

TEST_F(MANAGER_DIALOGS, resign_and_apply_ask_by_the_club_and_act_only_on_yes)
{
    ASSERT_EQ(open_resign_dialog(&database_tables().clubs[club]), 1);
    draw_current();
    EXPECT_TRUE(shows("Resign as manager of Kirkton Rovers ?"));
    EXPECT_TRUE(shows("Please Confirm"));
    EXPECT_TRUE(shows("Alex Ferris"));
    EXPECT_EQ(click(resign_dialog_event, manager_dialog_no), event_result::close_popup);
    EXPECT_TRUE(decisions.calls.empty());

    // Opened anew because the "No" above closed the pop-up.
    ASSERT_EQ(open_resign_dialog(&database_tables().clubs[club]), 1);
    EXPECT_EQ(click(resign_dialog_event, manager_dialog_yes), event_result::close_popup);
    // The tenure ends before the post is advertised, and the vacancy carries the id of the man who
    // left.
    EXPECT_EQ(decisions.calls, (std::vector<std::string>{"end 0 type 2", "vacancy 0 2"}));

    decisions.calls.clear();
    ASSERT_EQ(open_apply_for_job_dialog(&database_tables().clubs[national_side]), 1);
    draw_current();
    EXPECT_TRUE(shows("Apply for the Norland job ?"));
    EXPECT_EQ(click(apply_for_job_dialog_event, manager_dialog_yes), event_result::close_popup);
    // An application notes a single call; his present job is not ended by it.
    EXPECT_EQ(decisions.calls, (std::vector<std::string>{"apply 1 2"}));
}

TEST_F(MANAGER_DIALOGS, a_null_club_or_a_missing_news_item_opens_nothing_and_is_reported)
{
    // Collects the error boxes, so that the count below can show one report for each of the five
    // refused calls.
    test_support::RECORDING_REPORTS reports;
    EXPECT_EQ(open_resign_dialog(nullptr), 0);
    EXPECT_EQ(open_apply_for_job_dialog(nullptr), 0);
    EXPECT_EQ(open_confidence_screen(nullptr), 0);
    // The person is valid here but no news item has this id; the next call has no person at all.
    EXPECT_EQ(open_accept_position_dialog(&person(manager_id), 12345), 0);
    EXPECT_EQ(open_accept_position_dialog(nullptr, 0), 0);
    EXPECT_EQ(reports.boxes().size(), 5u);
    EXPECT_EQ(screen_manager().player().current, nullptr);
}

TEST_F(MANAGER_DIALOGS, an_offer_accepted_appoints_him_and_one_declined_reopens_the_search)
{
    // field is the value expected in field 1 of the offer's news item after the answer: 1 for
    // accepted, 2 for declined.
    struct CASE {
        std::int32_t answer;
        std::int32_t field;
        const char* call;
    };
    for (const CASE& c : {CASE{manager_dialog_yes, 1, "appoint 1 2"}, CASE{manager_dialog_no, 2, "vacancy 1 2"}}) {
        decisions.calls.clear();
        NEWS_ITEM item(6004, 0);
        // Field 0 of the offer names the club, from which the question takes "Norland".
        item.set_field(0, national_side);
        ASSERT_EQ(get_news()->store_item(&item, &person(manager_id)), 1);
        ASSERT_EQ(open_accept_position_dialog(&person(manager_id), item.item_id), 1);
        draw_current();
        EXPECT_TRUE(shows("Accept the position as manager of Norland ?"));
        EXPECT_EQ(click(accept_position_dialog_event, c.answer), event_result::close_popup);
        // The dialog writes its answer to the item in the news store and not to the local one, so
        // the stored item is fetched back by its id.
        NEWS_ITEM stored{};
        ASSERT_EQ(get_news()->find_item(&person(manager_id), item.item_id, &stored), 1);
        EXPECT_EQ(stored.get_field(1), c.field);
        EXPECT_EQ(decisions.calls, (std::vector<std::string>{c.call}));
    }
}

TEST_F(MANAGER_DIALOGS, an_ultimatum_asks_by_the_request_kind_and_yes_issues_it_once)
{
    struct CASE {
        std::int32_t kind;
        std::int32_t answer;
        const char* asks;
    };
    // The kind in field 1 of the item picks the wording of the demand. The first case answers
    // "No", to show that asking alone issues nothing.
    const CASE cases[] = {{1, ultimatum_dialog_no, "agree to expand the club's stadium or you will resign"},
                          {3, ultimatum_dialog_yes, "agree to make more transfer funds available or you will resign"},
                          {4, ultimatum_dialog_yes, "agree to increase the wage budget or you will resign"}};
    for (const CASE& c : cases) {
        decisions.calls.clear();
        NEWS_ITEM item(6022, 0);
        item.set_field(0, club);
        item.set_field(1, c.kind);
        item.set_field(2, 11);
        ASSERT_EQ(get_news()->store_item(&item, &person(manager_id)), 1);
        ASSERT_EQ(open_ultimatum_dialog(&person(manager_id), item.item_id), 1);
        draw_current();
        EXPECT_TRUE(shows("Are you sure that you wish to issue an ultimatum to the Kirkton board ?")) << c.kind;
        EXPECT_TRUE(shows(c.asks)) << c.kind;
        EXPECT_EQ(click(ultimatum_dialog_event, c.answer), event_result::close_popup);
        NEWS_ITEM stored{};
        ASSERT_EQ(get_news()->find_item(&person(manager_id), item.item_id, &stored), 1);
        const bool yes = c.answer == ultimatum_dialog_yes;
        // Field 5 marks the choice as used: it turns to 1 once the ultimatum is issued and stays 0
        // after a "No".
        EXPECT_EQ(stored.get_field(5), yes ? 1 : 0) << "the choice is offered once";
        EXPECT_EQ(decisions.calls, yes ? std::vector<std::string>{"ultimatum 2 0 kind " + std::to_string(c.kind)} : std::vector<std::string>{});
    }
    // Installed only after the loop, so the one box counted comes from the unknown item id.
    test_support::RECORDING_REPORTS reports;
    EXPECT_EQ(open_ultimatum_dialog(&person(manager_id), 98765), 0);
    EXPECT_EQ(reports.boxes().size(), 1u);
}

TEST_F(MANAGER_DIALOGS, a_manager_of_a_club_and_a_nation_who_retires_leaves_two_vacancies_and_a_free_slot)
{
    STAFF& m = person(manager_id);
    // Gives him a second post beside the club, so the question must name both and the retirement
    // must end both.
    m.national_side = national_side;
    // Stored only so that his inbox holds something for the retirement to remove.
    NEWS_ITEM item(6002, 0);
    ASSERT_EQ(get_news()->store_item(&item, &m), 1);
    ASSERT_EQ(open_retire_dialog(), 1);
    draw_current();
    EXPECT_TRUE(shows("Resign as manager of Kirkton and Norland and retire from football ?"));
    // Retiring answers with rebuild and not close_popup, so click leaves the screens open here.
    EXPECT_EQ(click(retire_dialog_event, manager_dialog_yes), event_result::rebuild);
    // The club comes before the national side, and each tenure ends before its vacancy is added.
    // Both ids are still needed for these calls, so the slot can be cleared only afterwards; the
    // holiday flag is dropped last.
    EXPECT_EQ(decisions.calls,
              (std::vector<std::string>{"end 0 type 3", "vacancy 0 2", "end 1 type 3", "vacancy 1 2", "holiday 0"}));
    NEWS_ITEM left{};
    EXPECT_NE(get_news()->find_item(&m, item.item_id, &left), 1) << "his inbox is emptied";
    // The slot is back in its unused state: kind 0 instead of the 1 given in SetUp, names and
    // posts at -1, and the age set to 35.
    EXPECT_EQ(std::int32_t{m.kind}, 0);
    EXPECT_EQ(std::int32_t{m.first_name}, -1);
    EXPECT_EQ(std::int32_t{m.second_name}, -1);
    EXPECT_EQ(std::int32_t{m.club}, -1);
    EXPECT_EQ(std::int32_t{m.national_side}, -1);
    EXPECT_EQ(+m.age, 35);
}

TEST_F(MANAGER_DIALOGS, the_retire_question_follows_his_jobs)
{
    STAFF& m = person(manager_id);
    struct CASE {
        std::int32_t club, nation;
        const char* question;
    };
    // A post of -1 is left out of the question. The case with both posts is in the test above.
    const CASE cases[] = {
        {club, -1, "Resign as manager of Kirkton and retire from football ?"},
        {-1, national_side, "Resign as manager of Norland and retire from football ?"},
        {-1, -1, "Retire from football ?"},
    };
    for (const CASE& c : cases) {
        m.club = c.club;
        m.national_side = c.nation;
        // Each case starts from an emptied screen manager set up as in SetUp, so no pop-up of the
        // case before is carried over.
        screen_manager().reset();
        screen_manager().add_manager(0, &m);
        screen_manager().set_current_slot(0);
        ASSERT_EQ(open_retire_dialog(), 1);
        draw_current();
        EXPECT_TRUE(shows(c.question)) << c.question;
        EXPECT_EQ(click(retire_dialog_event, manager_dialog_no), event_result::close_popup);
    }
    EXPECT_TRUE(decisions.calls.empty());
}

TEST_F(MANAGER_DIALOGS, holiday_yes_stores_the_team_again_and_hands_the_answer_to_the_menu_bar)
{
    ASSERT_EQ(open_holiday_dialog(), 1);
    draw_current();
    EXPECT_TRUE(shows("Go on holiday ?"));
    EXPECT_TRUE(shows("Use current team selection when possible"));
    // Option 6 switches setting 3 from 0 to 1. The rebuild keeps the pop-up open, so it can still
    // be answered.
    EXPECT_EQ(click(holiday_dialog_event, holiday_dialog_option, 6), event_result::rebuild);
    EXPECT_EQ(decisions.settings[3], 1);
    // Drops the note of the option click, so the list below holds only what "Yes" itself stores.
    decisions.calls.clear();
    EXPECT_EQ(click(holiday_dialog_event, manager_dialog_yes), event_result::close_popup);
    // Setting 3 stored again captures the team of this moment.
    EXPECT_EQ(decisions.calls, (std::vector<std::string>{"setting 2=0", "setting 3=1"}));
    // "Yes" does not start the holiday itself, as no "holiday 1" is noted. It leaves a state and a
    // result in the screen manager, which must outlast the closing of the pop-up.
    EXPECT_EQ(screen_manager().popup_return_state, menubar_holiday_answer_state);
    EXPECT_EQ(screen_manager().popup_result, manager_dialog_yes);
}

TEST_F(MANAGER_DIALOGS, the_confidence_screen_shows_the_board_and_no_requests_for_a_national_side)
{
    ASSERT_EQ(open_confidence_screen(&database_tables().clubs[club]), 1);
    draw_current();
    EXPECT_TRUE(shows("Board Confidence"));
    EXPECT_TRUE(shows("Statement after 100 days"));
    EXPECT_TRUE(shows("Opinion of the squad"));
    EXPECT_TRUE(shows("Board Request"));
    EXPECT_TRUE(shows("FA Request"));

    // The club's screen is closed first, so that the checks below read the national side's page
    // alone.
    screen_manager().close_all_screens();
    ASSERT_EQ(open_confidence_screen(&database_tables().clubs[national_side]), 1);
    draw_current();
    EXPECT_TRUE(shows("F.A. Confidence"));
    EXPECT_FALSE(shows("Board Request"));
    EXPECT_FALSE(shows("FA Request"));
}

TEST_F(MANAGER_DIALOGS, the_board_meeting_asks_the_chosen_request_only_once_one_is_chosen)
{
    DATABASE_TABLES& t = database_tables();
    t.clubs[club].manager = manager_id;
    // Level 20 is what dims the youth development row, request 2, further down.
    t.clubs[club].training_facilities = 20;
    ASSERT_EQ(open_confidence_screen(&t.clubs[club]), 1);
    draw_current();
    const std::int16_t request = object_with(confidence_board_request);
    ASSERT_GE(request, 0);
    // new_screen means the meeting page is now current; draw_current must run before its texts and
    // objects can be found.
    EXPECT_EQ(confidence_screen_event(request), event_result::new_screen);
    draw_current();
    EXPECT_TRUE(shows("Meet with Board"));
    EXPECT_TRUE(shows("Specify the details of requests from board:"));
    EXPECT_TRUE(shows("Invest in youth development"));
    // A dimmed row keeps its text, as the check above shows, but has no object with the request
    // action, so it cannot be clicked.
    EXPECT_LT(object_with(board_meeting_action::request, 2), 0) << "youth development is dimmed at level 20";
    EXPECT_LT(object_with(board_meeting_action::confirm), 0) << "nothing chosen: Confirm is only a text";

    // Choosing request 5 asks for a rebuild. The next click draws the page again, and only then
    // does Confirm exist as an object to press.
    EXPECT_EQ(click(board_meeting_screen_event, board_meeting_action::request, 5), event_result::rebuild);
    EXPECT_EQ(click(board_meeting_screen_event, board_meeting_action::confirm), event_result::close_popup);
    EXPECT_EQ(decisions.calls, (std::vector<std::string>{"board 0 kind 5"}));
}

TEST_F(MANAGER_DIALOGS, the_association_meeting_confirms_only_a_chosen_request_and_recolours_in_place)
{
    DATABASE_TABLES& t = database_tables();
    t.clubs[club].manager = manager_id;
    ASSERT_EQ(open_confidence_screen(&t.clubs[club]), 1);
    draw_current();
    const std::int16_t request = object_with(confidence_fa_request);
    ASSERT_GE(request, 0);
    EXPECT_EQ(confidence_screen_event(request), event_result::new_screen);
    draw_current();
    EXPECT_TRUE(shows("Meet with the Football Association"));
    EXPECT_TRUE(shows("Request match postponement"));
    const std::int16_t confirm = object_with(fa_meeting_action::confirm);
    ASSERT_GE(confirm, 0) << "Confirm is always a button";
    // Confirm without a choice is handled and leaves the page open. That it sends nothing is shown
    // by the single call in the list at the end.
    EXPECT_EQ(fa_meeting_screen_event(confirm), event_result::handled) << "nothing chosen yet";
    const std::int16_t postponement = object_with(board_meeting_action::request, 2);
    ASSERT_GE(postponement, 0);
    // handled and not rebuild: the row is recoloured where it stands, so the indexes taken from
    // the one drawing stay valid and confirm can be used again below.
    EXPECT_EQ(fa_meeting_screen_event(postponement), event_result::handled);
    EXPECT_EQ(page().object(postponement).text_colour, static_cast<std::int16_t>(colour_yellow));
    EXPECT_EQ(fa_meeting_screen_event(confirm), event_result::close_popup);
    EXPECT_EQ(decisions.calls, (std::vector<std::string>{"fa 0 kind 2"}));
    // The event function was called directly and not through click, so the test closes the screens
    // itself after close_popup.
    screen_manager().close_all_screens();
}

}  // namespace
