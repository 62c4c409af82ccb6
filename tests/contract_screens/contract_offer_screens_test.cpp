// The contract offer screens on the small contract world, drawn headless (each page kept as a PNG): a renewal
// from the role screen through the offer screen to the confirmation, which files the offer; when the role
// screen is skipped; the Basic page's limits; the contract end's steps; and the pages without a proposal.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/display/display.h"
#include "base/display/screen_manager.h"
#include "code/contract/contract_manager.h"
#include "code/contract/screens/contract_dialogs.h"
#include "code/contract/screens/contract_offer_screens.h"
#include "code/database/jobs.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/contract_screens.h"
#include "code/services/finance.h"
#include "code/services/human_managers.h"
#include "code/services/managers.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "platform/headless/headless.h"
#include "tests/comp_screens/headless_page.h"
#include "tests/contract/contract_world.h"

namespace contract_test {
namespace {

constexpr std::int32_t player_id = 1, manager_id = 20;

// The human manager of club 0 and his proposal.
struct HUMAN_AT_CLUB_0 : MANAGER_SERVICES, HUMAN_MANAGER_SERVICES {
    // Club 0 is the human's whoever else is asked about; the remaining arguments make no
    // difference.
    bool is_human_managed_club(const CLUB& c, int, int, const STAFF*, int) const override { return c.id == 0; }
    const STAFF* current_human_manager() const override { return manager; }
    // The manager is recognised by the address of his record and not by his id. While manager is
    // null nobody has a proposal, which one test uses to open a page without one. The pointer
    // allows writing, so the screens edit the very object that the tests read.
    STAFF_CONTRACT* get_contract_offer(const STAFF& who) const override { return &who == manager ? &proposal : nullptr; }
    const STAFF* manager = nullptr;
    mutable STAFF_CONTRACT proposal;
};

// The board's wage limit in these tests comes out equal to the budget: with 5,000 a wage of 9,000
// is cut to 5,000. Tests change the budget between openings to move that limit.
struct BUDGET : FINANCE_SERVICES {
    std::int64_t budget = 20'000;
    std::int64_t balance = 1'000'000;
    std::int64_t get_transfer_budget(const CLUB&, const STAFF*, int) const override { return budget; }
    std::int64_t get_available_balance(const CLUB&, const STAFF*) const override { return balance; }
};

struct RATED : SHORTLIST_RATING_CALLS {
    // The rating depends on the status alone, 3.4 for status 3 and 3.2 for the rest, so the role
    // he expects does not vary with the player or club. The reasons are optional and are cleared
    // when asked for.
    double rate_player_for_club(const STAFF&, const CLUB&, int, int, int status, std::int32_t* reasons) const override
    {
        if (reasons) *reasons = 0;
        return status == 3 ? 3.4 : 3.2;  // a rotation player above all
    }
};

class OFFER_WORLD : public CONTRACT_WORLD {
protected:
    // Player and manager must both be at club 0 before the contracts are initialised, because the
    // tests rely on finding the player's contract afterwards. The services are installed last and
    // point at members of this fixture.
    void SetUp() override
    {
        t.first_names.allocate(1, 1);
        std::strcpy(t.first_names.records[0].text, "Dennis");
        t.second_names.allocate(1, 1);
        std::strcpy(t.second_names.records[0].text, "Trellis");
        make_player(player_id, 5000);
        person(player_id).first_name = person(player_id).second_name = 0;
        put_at_club(player_id, 0, job_player);
        add_staff_to_club_job(&club(0), &person(player_id), job_player, nullptr, 1, 0);
        put_at_club(manager_id, 0, job_manager);
        club(0).manager = manager_id;
        contracts.initialise_all_staff_contracts();
        humans.manager = &person(manager_id);
        // A person of -1 marks the proposal as not in use; it goes back to this value once an
        // offer has been filed.
        humans.proposal.person = -1;
        install_service<CONTRACT_MANAGER_SERVICES>(&contracts);
        install_service<MANAGER_SERVICES>(&humans);
        install_service<HUMAN_MANAGER_SERVICES>(&humans);
        install_service<FINANCE_SERVICES>(&finance);
        install_service<SHORTLIST_RATING_CALLS>(&ratings);
        install_service<PAGE_FRAME_CALLS>(&frame);
    }

    CONTRACT_MANAGER contracts;
    HUMAN_AT_CLUB_0 humans;
    BUDGET finance;
    RATED ratings;
    PAGE_FRAME_CALLS frame;
};

class CONTRACT_OFFER_SCREENS : public HEADLESS_PAGE<OFFER_WORLD> {
protected:
    CONTRACT_OFFER_SCREENS() : HEADLESS_PAGE<OFFER_WORLD>("contract_offer_failed.png") {}
    // The base class builds the world first, since the manager at the screen is one of its
    // records. Resetting the screen manager is followed by the same assignment throughout the
    // tests, because the role screen does not open with nobody at the screen.
    void SetUp() override
    {
        HEADLESS_PAGE<OFFER_WORLD>::SetUp();
        screen_manager().player().manager = &person(manager_id);
    }
    static void keep(const char* name)
    {
        platform::save_frame_png((test_support::artefact_folder() / (std::string("contract_offer_") + name + ".png")).string());
    }
    static bool shows(const char* text) { return object_with_text(text) >= 0; }
    // Works on the objects of the page as last drawn, so a test draws again after each change
    // before it presses anything. The first object with the action is taken; a parameter of zero
    // or more must match too, while a negative one accepts any. If there is no such button the
    // test fails, the handler is not called and 99 is returned.
    static std::int32_t press(std::int32_t (*handle)(std::int16_t), std::int32_t action, std::int32_t parameter = -1)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (page().object(i).action == action && (parameter < 0 || page().object(i).parameter == parameter))
                return handle(static_cast<std::int16_t>(i));
        ADD_FAILURE() << "no button of action " << action;
        return 99;
    }
    // A screen is recognised by its draw function. With no current screen the answer is false, so
    // it can be called after a failed opening.
    bool current_is(void (*draw)()) { return screen_manager().player().current && screen_manager().player().current->draw == draw; }
    STAFF_CONTRACT& proposal() { return humans.proposal; }
};

TEST_F(CONTRACT_OFFER_SCREENS, a_renewal_goes_from_the_role_screen_through_the_terms_to_a_filed_offer)
{
    // The -1 stands where other tests pass the slot of a transfer offer: a renewal has none.
    ASSERT_EQ(open_set_role_at_club_screen(player_id, -1, 0, 1), 1);
    ASSERT_TRUE(current_is(draw_set_role_at_club_screen));
    draw_current();
    EXPECT_TRUE(shows("Set Role At Club"));
    EXPECT_TRUE(shows("Squad Status"));
    EXPECT_TRUE(shows("This player is indispensable to the club"));
    EXPECT_LT(object_with_action(role_action::set), 0);  // no status chosen yet: "Set" is greyed
    // Parameter 2 is the squad status of the row being pressed. It comes back below as the
    // promise's status.
    EXPECT_EQ(press(handle_set_role_at_club_screen, role_action::status, 2), event_result::rebuild);
    draw_current();
    keep("role");
    EXPECT_EQ(press(handle_set_role_at_club_screen, role_action::set), event_result::new_screen);
    // "Set" does more than move to the next screen: it files a promise for this player, manager
    // and club, which later openings of the role screen look at.
    const SQUAD_STATUS_OFFER* promise = contracts.find_squad_status_offer(player_id, manager_id, 0);
    ASSERT_NE(promise, nullptr);
    EXPECT_EQ(promise->squad_status, 2);

    ASSERT_TRUE(current_is(draw_contract_offer_screen));
    draw_current();
    EXPECT_TRUE(shows("Offer Contract"));
    EXPECT_TRUE(shows("Weekly Wage"));
    EXPECT_TRUE(shows("Your board will allow wages up to"));
    // The unary plus hands the macro a value. Without it the macro would bind a reference directly
    // to the record's field.
    EXPECT_EQ(+proposal().person, player_id);
    EXPECT_EQ(+proposal().club, 0);
    EXPECT_LE(+proposal().wage, finance.budget);
    keep("basic");
    // Copied now because the button changes the proposal itself. The lowered wage is copied again
    // below, so that it can be compared with the filed offer after the proposal has been closed.
    const std::int32_t before = proposal().wage;
    EXPECT_EQ(press(handle_contract_offer_screen, offer_action::wage_down), event_result::rebuild);
    draw_current();
    EXPECT_LT(+proposal().wage, before);
    const std::int32_t offered = proposal().wage;

    EXPECT_EQ(press(handle_contract_offer_screen, offer_action::offer), event_result::new_screen);
    ASSERT_TRUE(current_is(draw_contract_offer_confirmation));
    draw_current();
    EXPECT_TRUE(shows("Offer contract to Dennis Trellis ?"));
    // A renewal pays nobody for the player, so the confirmation must not speak of compensation.
    EXPECT_FALSE(shows("compensation"));
    keep("confirmation");
    EXPECT_EQ(press(handle_contract_offer_confirmation, confirm_action::yes), event_result::close_popups);
    const CONTRACT_OFFER* filed = contracts.find_contract_offer(player_id, 0);
    ASSERT_NE(filed, nullptr);
    EXPECT_EQ(+filed->terms.wage, offered);
    EXPECT_EQ(+filed->transfer_offer, -1);  // a renewal files no transfer offer
    // Filing closes the proposal, and the offer found above keeps its own terms, so the wage can
    // still be checked there.
    EXPECT_EQ(+proposal().person, -1);
    bool decision = false;
    // The filed offer must also have left a decision of kind 3 for this player. Other decisions
    // may be in the list, so the whole of it is searched.
    for (const DECISION_DATE& d : contracts.decisions()) decision = decision || (d.person == player_id && d.kind == 3);
    EXPECT_TRUE(decision);

    // Drawn again after its proposal closed, the confirmation says so and can still be closed.
    draw_current();
    EXPECT_FALSE(shows("Offer contract to"));
    EXPECT_GE(object_with_action(confirm_action::no), 0);
    EXPECT_LT(object_with_action(confirm_action::yes), 0);
    EXPECT_EQ(press(handle_contract_offer_confirmation, confirm_action::no), event_result::close_popup);
    // The report comes from drawing the confirmation without its proposal, which is allowed to
    // show a message but not to offer "Yes".
    EXPECT_FALSE(reports.boxes().empty());
}

TEST_F(CONTRACT_OFFER_SCREENS, the_role_screen_is_skipped_only_for_a_promise_of_today_and_marks_an_earlier_one)
{
    struct CASE {
        const char* name;
        int promise_days_ago;  // -1: no promise
        int age;
        bool role_screen;
        int offered_status;  // the offer screen's status when it opens at once
    };
    const CASE cases[] = {
        {"a promise made today", 0, 25, false, 3},
        {"a promise made yesterday", 1, 25, true, 0},
        {"no promise, aged 24", -1, 24, true, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        screen_manager().reset();
        screen_manager().player().manager = &person(manager_id);
        // The contracts live through all the cases, so an earlier promise has to go first. Left in
        // place, it would still be there for the last case, which is about having none.
        contracts.remove_squad_status_offers(player_id, manager_id, 0);
        person(player_id).age = static_cast<std::int8_t>(c.age);
        // Status 4 is the role he holds, which the case without a promise finds marked as the
        // expected one.
        contracts.get_contract(player_id)->set_squad_status(4);
        if (c.promise_days_ago >= 0) {
            // The promise takes its date from the game's day, so the clock is set back, the
            // promise made and the clock moved forward by the same number of days. For yesterday's
            // promise, day D becomes D-1 and then D again, leaving the promise one day old. For
            // today's promise both moves are zero.
            game_state().today = today().subtract_days(static_cast<std::int16_t>(c.promise_days_ago));
            contracts.add_squad_status_offer(player_id, manager_id, 0, 3);
            game_state().today = today().add_days(static_cast<std::int16_t>(c.promise_days_ago));
        }
        ASSERT_EQ(open_set_role_at_club_screen(player_id, -1, 0, 1), 1);
        // Only today's promise leads past the role screen. One that is a day old brings it back,
        // and so does having none.
        EXPECT_EQ(current_is(draw_set_role_at_club_screen), c.role_screen);
        draw_current();
        if (!c.role_screen) {
            EXPECT_TRUE(current_is(draw_contract_offer_screen));
            // Variable 13 carries the chosen squad status to the offer screen, here the 3 that was
            // promised.
            EXPECT_EQ(screen_manager().get_var(13), c.offered_status);
            continue;
        }
        if (c.promise_days_ago > 0) {
            // The promised role is settled: plain rows, the promise's date, and "Set" keeps it as it was.
            EXPECT_TRUE(shows("* This player is used in a squad rotation system"));
            // With the role settled there must be no status button to press, although the rows are
            // still shown as text.
            EXPECT_LT(object_with_action(role_action::status), 0);
            EXPECT_TRUE(shows("* Offered to the player on"));
            EXPECT_EQ(press(handle_set_role_at_club_screen, role_action::set), event_result::new_screen);
            EXPECT_EQ(screen_manager().get_var(13), 3);
            keep("role_promised");
        } else {
            // At 24 both roles for the young carry the "+" that marks a role as not allowed.
            EXPECT_TRUE(shows("+ This player is a hot prospect for the future"));
            EXPECT_TRUE(shows("+ This player is a decent young player"));
            EXPECT_TRUE(shows("* This player is a backup for the first team"));  // what he holds and is content with
            EXPECT_TRUE(shows("* Expected by the player"));  // the expected row wins over the age footnote
        }
    }
}

TEST_F(CONTRACT_OFFER_SCREENS, the_basic_page_holds_the_wage_to_the_board_limit_and_greys_its_steps_at_the_ends)
{
    struct CASE {
        std::int32_t wage;
        std::int64_t budget;
        std::int32_t shown_wage;
        bool minus, plus;
    };
    // The buttons are tested as present or absent: at the board's limit "+" is missing, at 100 "-"
    // is missing, and in between both are there. The 9,000 of the first case is cut to 5,000 by
    // drawing alone, before any button is pressed.
    const CASE cases[] = {
        {9'000, 5'000, 5'000, true, false},  // cut to the limit as the page is drawn
        {100, 5'000, 100, false, true},       // no "-" at 100
        {3'000, 5'000, 3'000, true, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.wage);
        screen_manager().reset();
        screen_manager().player().manager = &person(manager_id);
        finance.budget = c.budget;
        // The present contract supplies all the other terms; only the wage is replaced, so nothing
        // else in the proposal varies between the cases.
        proposal() = *contracts.get_contract(player_id);
        proposal().wage = c.wage;
        ASSERT_EQ(open_contract_offer_screen(player_id, 2, job_player, 1), 1);
        // Set after opening and before the first draw, so that the page works on the proposal
        // filled in above.
        screen_manager().set_var(2, 1);  // the proposal is the one kept from before
        draw_current();
        EXPECT_EQ(+proposal().wage, c.shown_wage);
        EXPECT_EQ(object_with_action(offer_action::wage_down) >= 0, c.minus);
        EXPECT_EQ(object_with_action(offer_action::wage_up) >= 0, c.plus);
    }
}

TEST_F(CONTRACT_OFFER_SCREENS, the_wage_and_fee_lists_drop_down_eighths_of_the_limit_and_sevenths_of_the_room_to_3_000_000)
{
    struct CASE {
        std::int64_t budget;
        std::int32_t room;
        int wages, fees;  // items in each list
        std::int32_t top_wage, top_fee;
    };
    // A list appears only when its step is large enough. 800 / 8 = 100 gives none, while 808 / 8 =
    // 101 gives eight wages from 101 to 808. Likewise 7,000 / 7 = 1,000 gives none, while 7,007 /
    // 7 = 1,001 gives eight fees, because the fees begin at 0.
    const CASE cases[] = {
        {800, 7'000, 0, 0, 0, 0},  // an eighth of 100 and a seventh of 1,000: no lists
        {808, 7'007, 8, 8, 808, 7'007},
        {20'000, 5'000'000, 8, 8, 20'000, 3'000'000},  // more to spend: the fees still stop at 3,000,000
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.budget);
        screen_manager().reset();
        screen_manager().player().manager = &person(manager_id);
        finance.budget = c.budget;
        proposal() = *contracts.get_contract(player_id);
        proposal().wage = 100;
        proposal().signing_on_fee = 0;
        ASSERT_EQ(open_contract_offer_screen(player_id, 2, job_player, 1), 1);
        screen_manager().set_var(2, 1);
        // Variable 21 is the room for the signing-on fee. It is written directly, so the fees in
        // this test do not depend on the balance the finance service reports.
        screen_manager().set_var(21, c.room);
        draw_current();
        std::vector<std::int32_t> wages, fees;
        for (int i = 0; i < page().object_count; ++i) {
            // The parameter of a listed item is the amount itself, so the objects of the page give
            // the contents of both lists in their order.
            if (page().object(i).action == offer_action::wage_listed) wages.push_back(page().object(i).parameter);
            if (page().object(i).action == offer_action::fee_listed) fees.push_back(page().object(i).parameter);
        }
        ASSERT_EQ(static_cast<int>(wages.size()), c.wages);
        ASSERT_EQ(static_cast<int>(fees.size()), c.fees);
        // Empty lists have no first or last item, so the rest of the checks must not be reached.
        if (c.wages == 0) continue;
        // The wages begin one step above zero and end exactly on the limit: 20,000 / 8 = 2,500 is
        // the first of the last case. The fees begin at 0, which is why sevenths also make eight
        // items.
        EXPECT_EQ(wages.front(), c.top_wage / 8);
        EXPECT_EQ(wages.back(), c.top_wage);
        EXPECT_EQ(fees.front(), 0);
        EXPECT_EQ(fees.back(), c.top_fee);
        // A listed amount chosen becomes the proposal's.
        for (int i = 0; i < page().object_count; ++i)
            if (page().object(i).action == offer_action::fee_listed && page().object(i).parameter == fees[3]) {
                EXPECT_EQ(handle_contract_offer_screen(static_cast<std::int16_t>(i)), event_result::rebuild);
                break;
            }
        EXPECT_EQ(+proposal().signing_on_fee, fees[3]);
    }
}

TEST_F(CONTRACT_OFFER_SCREENS, bonuses_suit_the_position_and_the_release_fee_keeps_between_the_floor_and_the_top)
{
    proposal() = *contracts.get_contract(player_id);
    // Whatever bonuses and clauses the present contract has are removed, so the later checks start
    // with all of them switched off.
    proposal().clear_bonuses_and_clauses();
    // Deliberately below the floor of 700,000 used further down, so that switching the clause on
    // has something to raise.
    proposal().minimum_release_fee = 100'000;
    struct CASE {
        std::uint8_t goalkeeping;
        bool goal_row, clean_sheet_row;
    };
    // The goalkeeper rating alone decides the rows: at 1 he is offered goal and assist bonuses, at
    // 20 the clean sheet bonus in their place.
    for (const CASE& c : {CASE{1, true, false}, CASE{20, false, true}}) {
        SCOPED_TRACE(c.goalkeeping);
        t.players.records[player_id].goalkeeper_rating = c.goalkeeping;
        screen_manager().reset();
        screen_manager().player().manager = &person(manager_id);
        // The last argument is the page to open on, here the bonuses. The clauses are reached
        // further down by pressing the button of page 3.
        ASSERT_EQ(open_contract_offer_screen(player_id, 2, job_player, 2), 1);
        screen_manager().set_var(2, 1);
        draw_current();
        EXPECT_TRUE(shows("Offer player the following bonuses:-"));
        EXPECT_EQ(shows("Goal Bonus"), c.goal_row);
        EXPECT_EQ(shows("Assist Bonus"), c.goal_row);
        EXPECT_EQ(shows("Clean Sheet Bonus"), c.clean_sheet_row);
    }
    // The picture shows the last case, so it is the goalkeeper's page that is kept.
    keep("bonuses");
    // Switched on, a bonus is capped at a tenth of the board's weekly allowance.
    EXPECT_EQ(press(handle_contract_offer_screen, offer_action::bonus_on, 2), event_result::rebuild);
    draw_current();
    EXPECT_GE(+proposal().bonuses[2], 0);
    // With the budget of 20,000 the bonus may be at most 2,000.
    EXPECT_LE(+proposal().bonuses[2], finance.budget / 10);

    EXPECT_EQ(press(handle_contract_offer_screen, offer_action::page, 3), event_result::rebuild);
    // Written before the page is drawn, as the drawing and the buttons take the floor of the
    // release fee from this variable.
    screen_manager().set_var(23, 700'000);  // 70 % of his value
    draw_current();
    EXPECT_TRUE(shows("Offer player the following clauses:-"));
    EXPECT_LT(object_with_action(offer_action::release_fee_up), 0);  // no clause: the fee row is grey
    EXPECT_EQ(press(handle_contract_offer_screen, offer_action::clause_on, clause_minimum_fee), event_result::rebuild);
    // The 100,000 in the proposal is replaced as soon as the clause is switched on, without
    // waiting for a press on the fee's own buttons.
    EXPECT_EQ(+proposal().minimum_release_fee, 700'000);  // raised to the floor at once
    draw_current();
    EXPECT_LT(object_with_action(offer_action::release_fee_down), 0);  // never below the floor
    keep("clauses");
    // Puts the fee within one press of the top. The press must land on 50,000,000 exactly, and the
    // next drawing must then leave out the "+".
    proposal().minimum_release_fee = 49'000'000;
    draw_current();
    EXPECT_EQ(press(handle_contract_offer_screen, offer_action::release_fee_up), event_result::rebuild);
    EXPECT_EQ(+proposal().minimum_release_fee, 50'000'000);
    draw_current();
    EXPECT_LT(object_with_action(offer_action::release_fee_up), 0);
}

// These are plain functions of their arguments, so neither world nor screen is needed. Months
// count from 0, which makes June 5 and December 11.
TEST(CONTRACT_OFFER_STEPS, the_end_moves_by_months_within_next_year_and_by_years_beyond)
{
    struct CASE {
        int up, month, year;
        int want_month, want_year;
    };
    // Today June 2001; the earliest end month is June.
    const CASE cases[] = {
        {1, 5, 2002, 5, 2003},   // June of next year is not before the earliest month: a year on
        {1, 3, 2002, 4, 2002},   // April 2002 is before June: one month on
        {1, 11, 2001, 0, 2002},  // December to January
        {1, 7, 2003, 7, 2004},   // beyond next year: a year on
        {0, 7, 2004, 7, 2003},   // back a year
        {0, 7, 2002, 7, 2001},   // next year, after this month: a year back
        {0, 3, 2002, 2, 2002},   // next year, before this month: a month back
        {0, 0, 2001, 11, 2000},  // January to December
    };
    for (const CASE& c : cases) {
        // The function changes month and year through the pointers, so it is given copies and the
        // case keeps its starting values for the messages.
        int month = c.month, year = c.year;
        // The arguments after the direction are this month, this year and the earliest end month,
        // all for June 2001. From April 2002, month 3, a step up gives month 4 of the same year;
        // from June 2002, month 5, it gives June 2003.
        step_contract_end(c.up, 5, 2001, 5, &month, &year);
        EXPECT_EQ(month, c.want_month) << c.up << " " << c.month << " " << c.year;
        EXPECT_EQ(year, c.want_year) << c.up << " " << c.month << " " << c.year;
    }
    // Only statuses 1 and 2 give a least wage in these samples, and status 1 gives none when the
    // second argument is 4000. Statuses 4 and 5 give 0 even at 9000 and 5000.
    EXPECT_EQ(least_wage_for_status(1, 8000), 20000);
    EXPECT_EQ(least_wage_for_status(2, 7000), 10250);
    EXPECT_EQ(least_wage_for_status(5, 5000), 0);
    EXPECT_EQ(least_wage_for_status(4, 9000), 0);
    EXPECT_EQ(least_wage_for_status(1, 4000), 0);
}

TEST_F(CONTRACT_OFFER_SCREENS, without_a_proposal_the_pages_report_and_close_and_the_news_answer_opens_the_role_screen)
{
    // The manager at the screen and the manager known to the service are separate. Without the
    // first the role screen does not open at all; without the second the offer screen opens but
    // finds no proposal, reports it and can be left by "Back".
    screen_manager().player().manager = nullptr;
    EXPECT_EQ(open_set_role_at_club_screen(player_id, -1, 0, 1), 0);  // nobody at the screen
    screen_manager().player().manager = &person(manager_id);
    humans.manager = nullptr;  // his record gives no proposal
    ASSERT_EQ(open_contract_offer_screen(player_id, 2, job_player, 1), 1);
    draw_current();
    EXPECT_EQ(press(handle_contract_offer_screen, offer_action::back), event_result::close_popup);
    EXPECT_FALSE(reports.boxes().empty());
    // The news answers below are given in his name, and the pages they open look up his proposal,
    // so he has to be back first.
    humans.manager = &person(manager_id);

    screen_manager().reset();
    screen_manager().player().manager = &person(manager_id);
    // This fixture keeps no news store of its own, so the test creates one here and destroys it at
    // the end.
    NEWS* news = create_news(nullptr);
    NEWS_ITEM item(3010, 0);
    item.set_field(0, 0);
    item.set_field(2, player_id);
    news->send_to_club_manager(&item, &club(0));
    EXPECT_EQ(respond_offer_contract(*humans.manager, news->last_item_id()), 1);
    EXPECT_TRUE(current_is(draw_set_role_at_club_screen));

    // "Negotiate" on a renewal he would talk about (3000): the person of field 0, no transfer offer, not from his
    // demand, so a player of a squad status goes straight to the terms at that status.
    screen_manager().reset();
    screen_manager().player().manager = &person(manager_id);
    // The contract and field 5 of the item both say status 3, so there is a role to carry over and
    // the role screen can be passed by.
    contracts.get_contract(player_id)->set_squad_status(3);
    NEWS_ITEM decision(3000, 0);
    decision.set_field(0, player_id);
    decision.set_field(4, 0);
    decision.set_field(5, 3);
    decision.set_field(8, -1);
    news->send_to_club_manager(&decision, &club(0));
    EXPECT_EQ(respond_negotiate(*humans.manager, news->last_item_id()), 1);
    EXPECT_TRUE(current_is(draw_contract_offer_screen));
    // Variable 0 holds the person the screen is for, which shows that he was taken from field 0 of
    // the item.
    EXPECT_EQ(screen_manager().get_var(0), player_id);
    // Refused personal terms of a transfer (4004): the offer of field 7 goes with him.
    screen_manager().reset();
    screen_manager().player().manager = &person(manager_id);
    NEWS_ITEM terms(4004, 0);
    terms.set_field(0, player_id);
    terms.set_field(6, 4);
    terms.set_field(7, 5);
    news->send_to_club_manager(&terms, &club(0));
    EXPECT_EQ(respond_negotiate(*humans.manager, news->last_item_id()), 1);
    // Either screen will do: the test fixes that refused terms can be taken up again, not which
    // page comes first.
    const bool role_or_terms = current_is(draw_set_role_at_club_screen) || current_is(draw_contract_offer_screen);
    EXPECT_TRUE(role_or_terms);
    EXPECT_EQ(respond_negotiate(*humans.manager, 987654), 0) << "an item he does not hold opens nothing";
    destroy_news();
}

}  // namespace
}  // namespace contract_test

namespace contract_test {
namespace {

// A player of club 1 rates a move to club 0 at 1.5, and the market says why he will not come.
struct COOL : SHORTLIST_RATING_CALLS {
    // The same rating and the same reason bit, 0x8, are given for every person, club and status,
    // so only the rating set by the case matters.
    double rate_player_for_club(const STAFF&, const CLUB&, int, int, int, std::int32_t* reasons) const override
    {
        if (reasons) *reasons = 0x8;
        return rating;
    }
    double rating = 1.5;
};
struct WHY_NOT : TRANSFER_CONTRACT_CALLS {
    // The arguments are recorded before the decision whether to give reasons, so a refusal to
    // explain is recorded as well. The text is a clause without a subject, because the page puts
    // "because he" in front of it. The copy never exceeds the size of the caller's buffer.
    int get_move_refusal_reasons(std::int32_t current, std::int32_t offering, std::int32_t reasons, double, char* out, int size) const override
    {
        asked = {current, offering, reasons};
        if (!give) return 0;
        std::snprintf(out, static_cast<std::size_t>(size), "%s", "would find it very difficult to leave his club");
        return 1;
    }
    bool give = true;
    mutable std::array<std::int32_t, 3> asked{};
};

TEST_F(CONTRACT_OFFER_SCREENS, another_clubs_player_who_will_not_talk_says_why_when_the_market_gives_reasons)
{
    constexpr std::int32_t other = 2;
    make_player(other, 3000);
    person(other).age = 28;
    person(other).first_name = person(other).second_name = 0;
    put_at_club(other, 1, job_player);
    add_staff_to_club_job(&club(1), &person(other), job_player, nullptr, 1, 0);
    // SetUp initialised the contracts before this player had joined club 1, so it is done again to
    // give him one.
    contracts.initialise_all_staff_contracts();
    COOL cool;
    WHY_NOT why;
    SCOPED_SERVICE<SHORTLIST_RATING_CALLS> rated{&cool};
    SCOPED_SERVICE<TRANSFER_CONTRACT_CALLS> market{&why};
    // The role is named only for some statuses: 2 gets no role at all. Status 6 is a "decent
    // youngster" when reasons follow and a "decent young player" when they do not. The case rated
    // 1.2 has a market willing to explain, but the rating is too low for its reasons to be used.
    const struct {
        double rating;
        bool reasons;
        int status;
        const char* text;
    } cases[] = {
        {1.5, true, 3, "has no interest in negotiating terms as a squad rotation player because he would find it very difficult to leave"},
        {1.5, true, 6, "has no interest in negotiating terms as a decent youngster because he would find it very"},
        {1.5, true, 2, "has no interest in negotiating terms because he would find it very difficult to leave his club."},
        {1.2, true, 3, "has no interest in negotiating terms as a squad rotation player."},  // r not above 1.25: no reasons
        {1.5, false, 4, "has no interest in negotiating terms as a backup player."},
        {1.5, false, 6, "has no interest in negotiating terms as a decent young player."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        screen_manager().reset();
        screen_manager().player().manager = &person(manager_id);
        cool.rating = c.rating;
        why.give = c.reasons;
        ASSERT_EQ(open_contract_offer_screen(other, c.status, job_player, 1), 1);
        draw_current();
        std::string body;
        // The page may spread the sentence over several objects, so all the texts are joined with
        // spaces before it is looked for.
        for (int i = 0; i < page().object_count; ++i) body += std::string(page().object(i).text) + " ";
        EXPECT_NE(body.find(c.text), std::string::npos) << body;
        // The recorded call is not cleared between cases. A case that does not consult the market
        // sees the values of the one before, so the first case has to be one that does.
        EXPECT_EQ(why.asked[0], 1) << "his club";
        EXPECT_EQ(why.asked[1], 0) << "the offering club";
        EXPECT_EQ(why.asked[2], 0x8) << "the reason bits of his desired contract";
    }
}

}  // namespace
}  // namespace contract_test

namespace contract_test {
namespace {

// The board pays at most 500,000 for a Key player; the offer the screen opens for is worth 600,000 (or less).
struct KEY_LIMIT : SHORTLIST_RATING_CALLS {
    double rate_player_for_club(const STAFF&, const CLUB&, int, int, int, std::int32_t* reasons) const override
    {
        if (reasons) *reasons = 0;
        return 0.0;  // no role suits him above the others: no expected row
    }
    // Only status 1 has a limit; -1 tells the caller that there is none, and the test expects
    // status 2 to stay available because of it.
    std::int32_t get_status_price_limit_for_person(const CLUB&, const STAFF&, int status) const override
    {
        return status == 1 ? 500'000 : -1;
    }
};
struct OFFER_IN_SLOT_3 : TRANSFER_CONTRACT_CALLS {
    // The serial is written for any slot, and only the return value says whether the slot holds an
    // offer.
    bool get_offer_serial(std::int32_t slot, std::int32_t* serial) const override
    {
        *serial = 7;
        return slot == 3;
    }
    std::int64_t get_total_value(std::int32_t slot) const override { return slot == 3 ? value : 0; }
    std::int64_t value = 600'000;
};

// The limit itself is still allowed: an offer of 500,000 leaves the Key role open, while 600,000
// closes it. With slot -1 no value is compared at all, although the market still holds 600,000.
// For the club's own player the role is refused too, but the footnote shown is the one about age.
TEST_F(CONTRACT_OFFER_SCREENS, a_status_whose_fee_limit_the_offer_exceeds_is_refused_and_named_for_another_clubs_player)
{
    constexpr std::int32_t other = 2;
    make_player(other, 3000);
    person(other).first_name = person(other).second_name = 0;
    put_at_club(other, 1, job_player);
    add_staff_to_club_job(&club(1), &person(other), job_player, nullptr, 1, 0);
    // Needed once more because player 2 came to club 1 after SetUp had given out the contracts.
    contracts.initialise_all_staff_contracts();
    contracts.get_contract(player_id)->set_squad_status(7);
    KEY_LIMIT limits;
    OFFER_IN_SLOT_3 market;
    SCOPED_SERVICE<SHORTLIST_RATING_CALLS> rated{&limits};
    SCOPED_SERVICE<TRANSFER_CONTRACT_CALLS> offers{&market};
    const struct {
        const char* name;
        std::int32_t who;
        std::int64_t value;
        int slot;
        bool key_refused;
        const char* footnote;
    } cases[] = {
        {"another club's player, the offer above the Key limit", other, 600'000, 3, true,
         "+ Not allowed by the board because of large transfer fee"},
        {"the offer at the limit", other, 500'000, 3, false, "+ Not allowed by the board due to the players age"},
        {"no offer: no fee test", other, 600'000, -1, false, "+ Not allowed by the board due to the players age"},
        {"his own club's player", player_id, 600'000, 3, true, "+ Not allowed by the board due to the players age"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen_manager().reset();
        screen_manager().player().manager = &person(manager_id);
        person(c.who).age = 28;  // Prospect and Youngster refused for his age in every case
        market.value = c.value;
        // The third argument goes with the slot: 1 when there is an offer and 0 when there is
        // none.
        ASSERT_EQ(open_set_role_at_club_screen(c.who, c.slot, c.slot >= 0 ? 1 : 0, 1), 1);
        ASSERT_TRUE(current_is(draw_set_role_at_club_screen));
        draw_current();
        // The "+" in front of the text marks the row as not allowed; without it the same text
        // would not match.
        EXPECT_EQ(shows("+ This player is indispensable to the club"), c.key_refused);
        // A refused role keeps its text but has no button, so the two are tested separately. The
        // lambda looks for a button with exactly this status as its parameter.
        const auto status_button = [](int status) {
            for (int i = 0; i < page().object_count; ++i)
                if (page().object(i).action == role_action::status && page().object(i).parameter == status) return true;
            return false;
        };
        EXPECT_EQ(status_button(1), !c.key_refused);
        EXPECT_TRUE(status_button(2));  // no limit for the other statuses
        EXPECT_TRUE(shows(c.footnote));
        if (c.key_refused && c.who == other) keep("role_fee_limit");
    }
}

}  // namespace
}  // namespace contract_test

namespace contract_test {
namespace {

// A deal in slot 3 (id 7) in which the person of the proposal is a part-exchange player: the market is told
// whose contract was offered, and marks that person's entry; once, as filing the offer marks it, and the
// manager's answer raises that person's contract-agreed flag.
struct DEAL_IN_SLOT_3 : TRANSFER_CONTRACT_CALLS {
    // Gives the deal the serial 7, which must reach the filed offer together with the slot.
    bool get_offer_serial(std::int32_t slot, std::int32_t* serial) const override
    {
        *serial = 7;
        return slot == 3;
    }
    // Keeps only the latest slot and person but counts the calls, so a repeated mark shows even
    // when it names the same pair.
    void mark_contract_offered(std::int32_t slot, std::int32_t person) const override
    {
        marked = {slot, person};
        ++marks;
    }
    void set_contract_agreed_flag(std::int32_t slot, std::int32_t person) const override { agreed = {slot, person}; }
    // Both pairs start at -1, so a call that was never made cannot pass for one about slot 0.
    mutable std::array<std::int32_t, 2> marked{-1, -1}, agreed{-1, -1};
    mutable int marks = 0;
};

TEST_F(CONTRACT_OFFER_SCREENS, a_part_exchange_players_contract_is_filed_with_the_deal_and_marked_as_his)
{
    DEAL_IN_SLOT_3 market;
    SCOPED_SERVICE<TRANSFER_CONTRACT_CALLS> offers{&market};
    proposal() = *contracts.get_contract(player_id);
    // The confirmation is opened directly, without the pages that would have filled in the
    // proposal, so the person is set by hand to the player whose contract is offered.
    proposal().person = player_id;
    // The 3 at the front is the slot of the deal. The offer has to be filed against it, unlike a
    // renewal, which is filed with -1.
    ASSERT_EQ(open_contract_offer_confirmation(3, 0, job_player, 0, 0, 3), 1);
    draw_current();
    EXPECT_TRUE(shows("Offer contract to Dennis Trellis ?"));
    EXPECT_EQ(press(handle_contract_offer_confirmation, confirm_action::yes), event_result::close_popups);
    EXPECT_EQ(market.marked[0], 3);
    EXPECT_EQ(market.marked[1], player_id) << "his own entry, not the deal's main player";
    EXPECT_EQ(market.marks, 1) << "a second mark would move the deal's state on again";
    // Both calls must name slot 3 and player 1, so the agreed flag is raised for the same person
    // whose entry was marked.
    EXPECT_EQ(market.agreed, market.marked);
    const CONTRACT_OFFER* filed = contracts.find_contract_offer(player_id, 0);
    ASSERT_NE(filed, nullptr);
    // The slot and the serial are stored together, so a filed offer names both the place and the
    // deal that was in it. They are copied to plain variables to compare values and not references
    // to the record's fields.
    const std::int32_t slot = filed->transfer_offer, serial = filed->transfer_offer_serial;
    EXPECT_EQ(slot, 3);
    EXPECT_EQ(serial, 7);
}

}  // namespace
}  // namespace contract_test
