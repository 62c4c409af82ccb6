// A friendly proposal answered from the news on the headless screen (kept as a PNG): "Yes" arranges the
// match and "No" declines it, each told to the asking club's human manager, and an answered proposal is no
// longer offered; a manager who cannot answer has it decided for him.
#include <gtest/gtest.h>

#include <string>

#include "code/comp/screens/friendly_invitation.h"
#include "code/services/news_decisions.h"
#include "tests/comp/friendly_world.h"
#include "tests/comp_screens/headless_page.h"

namespace friendly_test {
namespace {

class FRIENDLY_INVITATION : public HEADLESS_PAGE<FRIENDLY_WORLD> {
protected:
    FRIENDLY_INVITATION() : HEADLESS_PAGE("friendly_invitation_failed.png") {}
    // Club 3 (a human manager's) asks club 5 (the PC's human manager's) to a friendly at its ground.
    std::int32_t propose(class FRIENDLY& f, const DATE& date)
    {
        FRIENDLY_REQUEST* request = f.request_friendly(3, date, 5, 1);
        EXPECT_NE(request, nullptr);
        f.send_friendly_request(request);
        for (const NEWS_ITEM& item : get_news()->get_items(invited, 0))
            if (item.type_id == friendly_news_invitation && item.get_field(3) == date.day) return item.item_id;
        ADD_FAILURE() << "no proposal in the news";
        return -1;
    }
    NEWS_ITEM stored(std::int32_t id) const
    {
        NEWS_ITEM item{};
        EXPECT_EQ(get_news()->find_item(invited, id, &item), 1);
        return item;
    }
    const STAFF* asking = nullptr;
    const STAFF* invited = nullptr;
};

TEST_F(FRIENDLY_INVITATION, yes_arranges_the_match_no_declines_and_the_asking_manager_hears_either)
{
    auto* f = create_friendly();
    asking = human_at(0, 3);
    invited = human_at(1, 5);
    struct CASE {
        const char* name;
        std::int32_t action;
        std::int32_t answer;
        std::size_t fixtures;
    };
    const CASE cases[] = {{"yes", friendly_invitation_yes, friendly_accepted, 1},
                          {"no", friendly_invitation_no, friendly_declined, 0}};
    int day = 20;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const DATE date = dmy(day, 7, 2001);
        day += 7;  // a match the day before would make the club busy
        const std::int32_t id = propose(*f, date);
        const FRIENDLY_RESPONSE_CALLS& responses = service<FRIENDLY_RESPONSE_CALLS>();
        EXPECT_TRUE(responses.friendly_request_valid(3, date.day, date.year)) << "the proposal offers its answer";

        screen_manager().reset();
        ASSERT_EQ(open_friendly_offer_response(*invited, id), 1);
        draw_current();
        EXPECT_GE(object_with_text("Friendly Match"), 0);
        EXPECT_GE(object_with_text("Invitation"), 0);
        EXPECT_GE(object_with_text("Accept the invitation"), 0);
        if (c.action == friendly_invitation_yes) {
            EXPECT_TRUE(platform::save_frame_png((test_support::artefact_folder() / "friendly_invitation.png").string()));
        }
        const std::int16_t back = object_with_action(friendly_invitation_back);
        const std::int16_t button = object_with_action(c.action);
        ASSERT_GE(back, 0);
        ASSERT_GE(button, 0);
        EXPECT_LT(page().object(back).x1, page().object(button).x1);
        EXPECT_EQ(screen_manager().player().current->event(button), event_result::close_popup);

        EXPECT_EQ(stored(id).get_field(5), c.answer);
        EXPECT_EQ(stored(id).get_field(6), 0);
        EXPECT_EQ(fixtures_of(5, date).size(), c.fixtures);
        bool told = false;
        for (const NEWS_ITEM& item : get_news()->get_items(asking, 0))
            told = told || (item.type_id == friendly_news_answer && item.get_field(3) == date.day && item.get_field(5) == c.answer);
        EXPECT_TRUE(told) << "the asking club's manager hears the answer";
        EXPECT_FALSE(responses.friendly_request_valid(3, date.day, date.year)) << "answered once";
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(FRIENDLY_INVITATION, back_leaves_the_proposal_open_and_a_manager_away_has_it_decided)
{
    auto* f = create_friendly();
    asking = human_at(0, 3);
    invited = human_at(1, 5);
    const DATE date = dmy(25, 7, 2001);
    const std::int32_t id = propose(*f, date);
    ASSERT_EQ(open_friendly_offer_response(*invited, id), 1);
    draw_current();
    EXPECT_EQ(screen_manager().player().current->event(object_with_action(friendly_invitation_back)),
              event_result::close_popup);
    const FRIENDLY_RESPONSE_CALLS& responses = service<FRIENDLY_RESPONSE_CALLS>();
    EXPECT_TRUE(responses.friendly_request_valid(3, date.day, date.year));

    // Decided for him: the club answers as a computer club would, and the proposal is closed.
    responses.answer_friendly_request(3, date.day, date.year);
    EXPECT_FALSE(responses.friendly_request_valid(3, date.day, date.year));
    EXPECT_EQ(f->find_friendly_request(&date, 3), nullptr);
}

}  // namespace
}  // namespace friendly_test
