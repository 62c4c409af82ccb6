// Invitations answered from the news on the headless screen (kept as PNGs): a friendly proposal, where "Yes"
// arranges the match and "No" declines it, and a tournament invitation, where "Yes" takes the place and "No"
// gives it up; each answer is told to the asking club's human manager and is not offered again, and a manager
// who cannot answer has it decided for him.
#include <gtest/gtest.h>

#include <string>

#include "code/comp/screens/friendly_invitation.h"
#include "code/comp/screens/tournament_invitation.h"
#include "code/services/news_decisions.h"
#include "tests/comp/friendly_world.h"
#include "tests/comp_screens/headless_page.h"

namespace friendly_test {
namespace {

// Both tests set the two managers before they call propose, which searches the invited manager's
// news. The asking manager's news is read only to see whether the answer arrived.
class FRIENDLY_INVITATION : public HEADLESS_PAGE<FRIENDLY_WORLD> {
protected:
    FRIENDLY_INVITATION() : HEADLESS_PAGE("friendly_invitation_failed.png") {}
    // Club 3 (a human manager's) asks club 5 (the PC's human manager's) to a friendly at its ground.
    std::int32_t propose(class FRIENDLY& f, const DATE& date)
    {
        FRIENDLY_REQUEST* request = f.request_friendly(3, date, 5, 1);
        // An ASSERT can't be used here, because it returns without a value and this function
        // returns an id. Failures are recorded with EXPECT and ADD_FAILURE instead.
        EXPECT_NE(request, nullptr);
        f.send_friendly_request(request);
        // The item is recognised by its type and the day of the match, so proposals made in one
        // test need different days.
        for (const NEWS_ITEM& item : get_news()->get_items(invited, 0))
            if (item.type_id == friendly_news_invitation && item.get_field(3) == date.day) return item.item_id;
        ADD_FAILURE() << "no proposal in the news";
        return -1;
    }
    NEWS_ITEM stored(std::int32_t id) const
    {
        // Reads the item from the store afresh at each call, so an answer written after the
        // proposal was sent is seen. If the item is missing, the check fails and an empty item is
        // returned.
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
    // "Yes" must leave one fixture for club 5 on the day, "no" none. The last column is compared
    // with the size of that day's fixture list.
    const CASE cases[] = {{"yes", friendly_invitation_yes, friendly_accepted, 1},
                          {"no", friendly_invitation_no, friendly_declined, 0}};
    int day = 20;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const DATE date = dmy(day, 7, 2001);
        day += 7;  // a match the day before would make the club busy
        const std::int32_t id = propose(*f, date);
        const FRIENDLY_RESPONSE_CALLS& responses = service<FRIENDLY_RESPONSE_CALLS>();
        // A request is looked up by the asking club, the day and the year, so club 3 is passed
        // here and not the invited club 5.
        EXPECT_TRUE(responses.friendly_request_valid(3, date.day, date.year)) << "the proposal offers its answer";

        // Clears the screens left by the case before, so the current screen is the pop-up opened
        // next.
        screen_manager().reset();
        ASSERT_EQ(open_friendly_offer_response(*invited, id), 1);
        // The page is drawn before its texts and buttons are looked up.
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
        // "Back" stands to the left of whichever answer button the case presses.
        EXPECT_LT(page().object(back).x1, page().object(button).x1);
        EXPECT_EQ(screen_manager().player().current->event(button), event_result::close_popup);

        EXPECT_EQ(stored(id).get_field(5), c.answer);
        EXPECT_EQ(stored(id).get_field(6), 0);
        EXPECT_EQ(fixtures_of(5, date).size(), c.fixtures);
        bool told = false;
        // The day is compared as well as the type and the answer, so the news of the first case,
        // for day 20, cannot satisfy the second, for day 27.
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
    // "Back" closes the pop-up just as an answer does; the difference is that the request stays
    // valid afterwards.
    EXPECT_EQ(screen_manager().player().current->event(object_with_action(friendly_invitation_back)),
              event_result::close_popup);
    const FRIENDLY_RESPONSE_CALLS& responses = service<FRIENDLY_RESPONSE_CALLS>();
    EXPECT_TRUE(responses.friendly_request_valid(3, date.day, date.year));

    // Decided for him: the club answers as a computer club would, and the proposal is closed.
    responses.answer_friendly_request(3, date.day, date.year);
    EXPECT_FALSE(responses.friendly_request_valid(3, date.day, date.year));
    EXPECT_EQ(f->find_friendly_request(&date, 3), nullptr);
}


// Club 0 (a human manager's) invites club 8 (the PC's human manager's) and club 1 (the computer's) to a
// three-club tournament.
class TOURNAMENT_INVITATION : public HEADLESS_PAGE<FRIENDLY_WORLD> {
protected:
    TOURNAMENT_INVITATION() : HEADLESS_PAGE("tournament_invitation_failed.png") {}
    void SetUp() override
    {
        // The base set-up comes first, so the world exists before the friendlies and managers are
        // created in it.
        HEADLESS_PAGE::SetUp();
        f = create_friendly();
        set_today(1, 7, 2001);
        organiser = human_at(0, 0);
        invited = human_at(1, 8);
    }
    FRIENDLY_TOURNAMENT* invite(const DATE& start)
    {
        // Club 8 stands at index 1, which is why the tests read teams[1] and replies[1]. The
        // fourth entry is unused and holds -1, as only three clubs take part.
        const std::int32_t clubs[4] = {0, 8, 1, -1};
        FRIENDLY_TOURNAMENT* slot = f->create_tournament_slot(0, 2, start, 3, 1, 0, 0, 3, clubs, "VX Cup");
        EXPECT_NE(slot, nullptr);
        // Invitations go out only for a slot that was really created. On failure the null pointer
        // is returned, and the callers stop on it with ASSERT_NE.
        if (slot) f->send_tournament_invitations(slot);
        return slot;
    }
    // The invitation item for that start, its id in `id`.
    NEWS_ITEM invitation(const DATE& start, std::int32_t* id = nullptr) const
    {
        // Field numbers depend on the type of news. A tournament invitation keeps its day in field
        // 5 and its answer in field 3; a friendly proposal has them the other way round.
        for (const NEWS_ITEM& item : get_news()->get_items(invited, 0))
            if (item.type_id == tournament_news_invitation && item.get_field(5) == start.day) {
                // The id is optional: callers that only want to read the item's current fields
                // leave it out.
                if (id) *id = item.item_id;
                return item;
            }
        ADD_FAILURE() << "no invitation in the news";
        return NEWS_ITEM{};
    }
    bool valid(const FRIENDLY_TOURNAMENT& slot, const DATE& start) const
    {
        // An invitation is identified by slot, start day, year and invited club, since one
        // tournament invites several clubs. The slot is read here, so it must still be in use.
        return service<FRIENDLY_RESPONSE_CALLS>().tournament_invitation_valid(slot.slot_index, start.day, start.year, 8);
    }
    class FRIENDLY* f = nullptr;
    const STAFF* organiser = nullptr;
    const STAFF* invited = nullptr;
};

TEST_F(TOURNAMENT_INVITATION, yes_takes_the_place_no_gives_it_up_and_the_organiser_hears_either)
{
    struct CASE {
        const char* name;
        std::int32_t action;
        std::int32_t answer;
        std::int32_t place_holder;
        std::uint8_t reply;
    };
    // "Yes" keeps club 8 in its place and records the acceptance as its reply. "No" empties the
    // place to -1 and leaves the reply at 0, so a refusal shows in the place and in the news, not
    // in the reply.
    const CASE cases[] = {{"yes", friendly_invitation_yes, friendly_accepted, 8, friendly_accepted},
                          {"no", friendly_invitation_no, friendly_declined, -1, 0}};
    // The two tournaments start on days 20 and 27, so each invitation and each answer can be told
    // apart by its day.
    int day = 20;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const DATE start = dmy(day, 7, 2001);
        day += 7;
        FRIENDLY_TOURNAMENT* slot = invite(start);
        ASSERT_NE(slot, nullptr);
        std::int32_t id = -1;
        // Called for the id alone; the pop-up is opened from the news item and not from the slot.
        invitation(start, &id);
        EXPECT_TRUE(valid(*slot, start)) << "the invitation offers its answer";

        screen_manager().reset();
        ASSERT_EQ(open_tournament_invitation_response(*invited, id), 1);
        draw_current();
        EXPECT_GE(object_with_text("VX Cup"), 0);
        EXPECT_GE(object_with_text("Invitation"), 0);
        EXPECT_GE(object_with_text("Accept the invitation to the VX Cup tournament starting on"), 0);
        if (c.action == friendly_invitation_yes) {
            EXPECT_TRUE(platform::save_frame_png((test_support::artefact_folder() / "tournament_invitation.png").string()));
        }
        const std::int16_t button = object_with_action(c.action);
        ASSERT_GE(button, 0);
        EXPECT_EQ(screen_manager().player().current->event(button), event_result::close_popup);

        EXPECT_EQ(slot->teams[1], c.place_holder);
        EXPECT_EQ(slot->replies[1], c.reply);
        // The item is fetched again, because the copy taken before the click would not show the
        // answer.
        EXPECT_EQ(invitation(start).get_field(3), c.answer);
        bool told = false;
        // Type, start day, answering club and answer must all match, so neither the first case's
        // news nor a reply from club 1 can pass for this one.
        for (const NEWS_ITEM& item : get_news()->get_items(organiser, 0))
            told = told || (item.type_id == tournament_news_answer && item.get_field(2) == start.day &&
                            item.get_field(1) == 8 && item.get_field(4) == c.answer);
        EXPECT_TRUE(told) << "the organiser's manager hears the answer";
        EXPECT_FALSE(valid(*slot, start)) << "answered once";
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(TOURNAMENT_INVITATION, back_leaves_it_open_a_cancelled_tournament_closes_it_and_a_manager_away_has_it_decided)
{
    const DATE start = dmy(20, 7, 2001);
    FRIENDLY_TOURNAMENT* slot = invite(start);
    ASSERT_NE(slot, nullptr);
    std::int32_t id = -1;
    invitation(start, &id);
    ASSERT_EQ(open_tournament_invitation_response(*invited, id), 1);
    draw_current();
    EXPECT_EQ(screen_manager().player().current->event(object_with_action(friendly_invitation_back)),
              event_result::close_popup);
    // Going back has not used up the invitation, which is what lets the same item open a second
    // pop-up below.
    EXPECT_TRUE(valid(*slot, start));

    // Called off while the pop-up is open: a blank page that any click closes, the answer not taken.
    screen_manager().reset();
    ASSERT_EQ(open_tournament_invitation_response(*invited, id), 1);
    draw_current();
    // The button's index is taken while it is still on the page; after the cancellation it could
    // not be looked up any more.
    const std::int16_t yes = object_with_action(friendly_invitation_yes);
    ASSERT_GE(yes, 0);
    // Copied before the tournament ends, so the later check does not have to read the slot.
    const std::int32_t slot_index = slot->slot_index;
    f->end_tournament(slot, 1);
    // The second drawing is the one that shows the cancelled state. The pop-up opened normally and
    // had its text and buttons until then.
    draw_current();
    EXPECT_LT(object_with_text("Accept the invitation"), 0);
    // The old index of "Yes" is used on purpose: the click must close the page without being taken
    // as an acceptance.
    EXPECT_EQ(screen_manager().player().current->event(yes), event_result::close_popup);
    EXPECT_EQ(invitation(start).get_field(3), 2) << "no answer recorded";
    // Asks the service directly with the saved index, because valid() would read the slot of the
    // ended tournament.
    EXPECT_FALSE(service<FRIENDLY_RESPONSE_CALLS>().tournament_invitation_valid(slot_index, start.day, start.year, 8));

    // Decided for him: the club answers as a computer club would, and the invitation is closed either way.
    const DATE later = dmy(3, 8, 2001);
    // A new tournament on another date, as the first one has been called off; slot now points to
    // the new one.
    slot = invite(later);
    ASSERT_NE(slot, nullptr);
    const std::int32_t reply =
        service<FRIENDLY_RESPONSE_CALLS>().answer_tournament_invitation(slot->slot_index, later.day, later.year, 8);
    // Either decision is allowed, but the returned reply must agree with the slot: accepted if
    // club 8 still holds its place, declined if not.
    EXPECT_EQ(reply, slot->teams[1] == 8 ? friendly_accepted : friendly_declined);
    // The same agreement seen from the reply: an acceptance must also be recorded in replies[1],
    // and a refusal must have taken club 8 out of its place.
    EXPECT_TRUE(reply == friendly_accepted ? slot->replies[1] == friendly_accepted : slot->teams[1] != 8);
    EXPECT_FALSE(valid(*slot, later));
    EXPECT_EQ(reports.error_count(), 0u);
}

}  // namespace
}  // namespace friendly_test
