// "Transfer Request" drawn on the headless screen (kept as a PNG) and answered: "Yes" grants the request and
// "No" refuses it (the contracts' answer, the item closed with the answer kept), "Back" leaves it open, and a
// request of a player no longer under contract with the club is closed unanswered so that it holds no day.
// "Terminate Contract": "Yes" ends the contract and closes the pop-ups, "No" only closes it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/display/display.h"
#include "base/display/screen_manager.h"
#include "code/contract/screens/contract_dialogs.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/contract_screens.h"
#include "code/services/contracts.h"
#include "code/services/human_managers.h"
#include "code/services/managers.h"
#include "code/services/news_decisions.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"
#include "platform/headless/headless.h"
#include "tests/comp_screens/headless_page.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace {

// One object serves both interfaces, so it is installed once for each. Its manager stays null
// until SetUp has made the person.
class HUMAN_AT_CLUB_0 : public MANAGER_SERVICES, public HUMAN_MANAGER_SERVICES {
public:
    bool is_human_managed_club(const CLUB& c, int, int, const STAFF*, int) const override { return c.id == 0; }
    const STAFF* current_human_manager() const override { return manager; }
    const STAFF* manager = nullptr;
};

// The contracts' side of the answer: who was answered how; a player without a contract answers 0.
class ANSWERS : public CONTRACT_RESPONSE_CALLS, public CONTRACT_REQUEST_CALLS {
public:
    // The interface method is const, which is why the record it writes to is mutable. The list is
    // not emptied between calls.
    int terminate_contract(const STAFF& person) const override
    {
        terminated.push_back(+person.id);
        return 1;
    }
    mutable std::vector<std::int32_t> terminated;
    // A call made while he is not under contract returns 0 and leaves no entry, so an empty list
    // means that no answer was accepted, not that the method was never called.
    int answer_transfer_request(const STAFF& person, const CLUB& club, int grant) const override
    {
        if (!under_contract) return 0;
        answered.push_back({person.id, club.id, grant});
        return 1;
    }
    struct ANSWER {
        std::int32_t person, club;
        int grant;
        // Lets a whole vector of answers be compared in a single expectation, order and length
        // included.
        bool operator==(const ANSWER&) const = default;
    };
    bool under_contract = true;
    mutable std::vector<ANSWER> answered;
};

constexpr std::int32_t player_id = 5;

// The test world with a named player 5 at club 0, a human manager there and a news store.
class DIALOG_WORLD : public ::testing::Test {
protected:
    // The world comes first, because the name tables, the staff record and the manager all live in
    // it. The services are pointers to members of this fixture, and the news store is created
    // last, when they are in place.
    void SetUp() override
    {
        test_support::make_test_world();
        DATABASE_TABLES& t = database_tables();
        t.first_names.allocate(1, 1);
        std::strcpy(t.first_names.records[0].text, "Dennis");
        t.second_names.allocate(1, 1);
        std::strcpy(t.second_names.records[0].text, "Trellis");
        STAFF& named = *t.staff.get(player_id);
        // Both indexes point at the single record of each name table. With no common name set, the
        // dialogs print "Dennis Trellis".
        named.first_name = named.second_name = 0;
        named.common_name = -1;
        humans.manager = &test_support::make_human_manager(0, 0);
        install_service<MANAGER_SERVICES>(&humans);
        install_service<HUMAN_MANAGER_SERVICES>(&humans);
        install_service<CONTRACT_RESPONSE_CALLS>(&answers);
        install_service<CONTRACT_REQUEST_CALLS>(&answers);
        install_service<PAGE_FRAME_CALLS>(&frame);
        news = create_news(nullptr);
    }
    // Runs before the fixture's members are destroyed, so no service slot is left pointing at
    // humans, answers or frame.
    void TearDown() override
    {
        destroy_news();
        reset_services();
    }

    HUMAN_AT_CLUB_0 humans;
    ANSWERS answers;
    PAGE_FRAME_CALLS frame;
    NEWS* news = nullptr;
};

class TRANSFER_REQUEST_DIALOG : public HEADLESS_PAGE<DIALOG_WORLD> {
protected:
    TRANSFER_REQUEST_DIALOG() : HEADLESS_PAGE<DIALOG_WORLD>("contract_dialog_failed.png") {}
    // The page as it stands, kept for the eye.
    static void keep(const char* name)
    {
        platform::save_frame_png((test_support::artefact_folder() / (std::string("contract_dialog_") + name + ".png")).string());
    }
    // Player 5's request to club 0, awaiting the human's answer; its item id.
    std::int32_t send_request()
    {
        NEWS_ITEM item(3007, 0);
        item.set_field(0, 0);
        item.set_field(2, player_id);
        // Fields 3 to 5 and field 10 are set to -1 explicitly, so the request does not depend on
        // what a new item holds there.
        for (int i = 3; i <= 5; ++i) item.set_field(i, -1);
        item.set_field(10, -1);
        news->send_to_club_manager(&item, database_tables().clubs.get(0));
        // The id is that of the latest item in the store, so it must be read before anything else
        // is sent.
        return news->last_item_id();
    }
    static bool shows(const char* text) { return object_with_text(text) >= 0; }
    // Reads the item from the store again on each call, so it sees what the dialog has written. An
    // item that cannot be found gives -99, which none of the cases expects.
    int field(std::int32_t id, int f) const
    {
        NEWS_ITEM item;
        return news->find_item(humans.manager, id, &item) == 1 ? item.get_field(f) : -99;
    }

    test_support::RECORDING_REPORTS reports;
};

using TERMINATE_DIALOG = TRANSFER_REQUEST_DIALOG;

TEST_F(TRANSFER_REQUEST_DIALOG, yes_and_no_answer_the_request_once_and_close_it_back_leaves_it_open)
{
    struct CASE {
        std::int32_t button;
        bool under_contract;
        int answered_grant;  // -1: the contracts were not asked
        int closed, kept_answer;
    };
    // Field 7 says whether the item is closed and field 8 keeps the answer. "Yes" gives 1 and 1,
    // "No" gives 1 and 0, while "Back" leaves both at 0. Without a contract "Yes" still closes the
    // item, but the kept answer is 2.
    const CASE cases[] = {
        {transfer_request_yes, true, 1, 1, 1},
        {transfer_request_no, true, 0, 1, 0},
        {transfer_request_back, true, -1, 0, 0},
        {transfer_request_yes, false, -1, 1, 2},  // he has left the club: closed, nothing granted
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(::testing::Message() << "button " << c.button << (c.under_contract ? "" : " without a contract"));
        answers.under_contract = c.under_contract;
        // The fixture lives through all the cases, so the answers of the last one are dropped
        // before the next request is sent.
        answers.answered.clear();
        const std::int32_t id = send_request();
        ASSERT_GT(id, 0);
        ASSERT_EQ(open_transfer_request_dialog(*humans.manager, id), 1);
        draw_current();
        EXPECT_TRUE(shows("Transfer Request"));
        EXPECT_TRUE(shows("Put Dennis Trellis on the transfer list at his own request ?"));
        // All three buttons close only this pop-up. What they did is seen in the recorded answers
        // and the item's fields, not in the result.
        EXPECT_EQ(handle_transfer_request_dialog(object_with_action(c.button)), event_result::close_popup);
        if (c.answered_grant < 0) {
            EXPECT_TRUE(answers.answered.empty());
        } else {
            EXPECT_EQ(answers.answered, (std::vector<ANSWERS::ANSWER>{{player_id, 0, c.answered_grant}}));
        }
        EXPECT_EQ(field(id, 7), c.closed);
        EXPECT_EQ(field(id, 8), c.kept_answer);
        screen_manager().reset();
    }
    // Even the request of a player who has left must be closed without a report box.
    EXPECT_TRUE(reports.boxes().empty());
}

// Two ids are refused before the right one opens: one that no item has, and one of an item of
// another kind, 3008. The request itself opens although it is no longer the latest item.
TEST_F(TRANSFER_REQUEST_DIALOG, opens_only_on_a_request_of_his_own)
{
    const std::int32_t id = send_request();
    EXPECT_EQ(open_transfer_request_dialog(*humans.manager, id + 1000), 0);
    NEWS_ITEM other(3008, 0);
    other.set_field(0, 0);
    news->send_to_club_manager(&other, database_tables().clubs.get(0));
    // Makes sure the second item was really stored; otherwise the refusal below would be tested on
    // the request itself.
    ASSERT_NE(news->last_item_id(), id);
    EXPECT_EQ(open_transfer_request_dialog(*humans.manager, news->last_item_id()), 0);
    EXPECT_EQ(open_transfer_request_dialog(*humans.manager, id), 1);
    draw_current();
    EXPECT_TRUE(shows("Yes"));
    EXPECT_TRUE(shows("No"));
    EXPECT_TRUE(shows("Back"));
    keep("transfer_request");
}

// The suite uses the same fixture under a second name, so its tests are reported separately.
TEST_F(TERMINATE_DIALOG, yes_ends_the_contract_and_closes_the_pop_ups_no_only_closes_it)
{
    EXPECT_EQ(open_terminate_contract_dialog(-1), 0);
    // "No" has to come first: the list of ended contracts is not cleared between the passes, and
    // the first pass expects it to be empty.
    for (const std::int32_t button : {terminate_contract_no, terminate_contract_yes}) {
        SCOPED_TRACE(button);
        screen_manager().reset();
        // Goes through the table of openers, so the test also covers the way by which other code
        // reaches this dialog.
        ASSERT_EQ(contract_screen_openers().open_terminate_contract_dialog(player_id), 1);
        draw_current();
        EXPECT_TRUE(shows("Terminate Contract"));
        EXPECT_TRUE(shows("Terminate Dennis Trellis"));
        EXPECT_TRUE(shows(" contract ?"));
        const bool yes = button == terminate_contract_yes;
        EXPECT_EQ(handle_terminate_contract_dialog(object_with_action(button)), yes ? event_result::close_popups : event_result::close_popup);
        EXPECT_EQ(answers.terminated, yes ? std::vector<std::int32_t>{player_id} : std::vector<std::int32_t>{});
    }
    draw_current();
    keep("terminate");
}

// Uses no fixture, so neither a world nor a manager is set up. The role screen must then return 0
// and leave a report box instead of opening.
TEST(CONTRACT_SCREEN_OPENERS, every_contract_screen_exists_and_nothing_opens_without_a_manager_at_the_screen)
{
    test_support::RECORDING_REPORTS reports;
    const CONTRACT_SCREEN_OPENERS& openers = contract_screen_openers();
    EXPECT_TRUE(openers.terminate_available());
    EXPECT_TRUE(openers.available());
    screen_manager().reset();
    EXPECT_EQ(openers.open_set_role_at_club_screen(0, -1, 0, 0), 0);
    EXPECT_FALSE(reports.boxes().empty());
}

}  // namespace
