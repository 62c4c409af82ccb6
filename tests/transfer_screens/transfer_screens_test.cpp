// The transfer screens: their rules in tables (button bars, term switches and steps, the board's wording, the
// deal's worth), and the screens drawn headless over the transfer tests' world with a human manager at club 0
// (each kept as a PNG): a new bid submitted through its confirmation, a bid for his player rejected with a
// reason, the restriction on a release-clause bid, a decision on an offer withdrawn meanwhile, the cannot-sign
// dialog's texts, "Exchange" offered up to five part-exchange players, and a counter-proposal's terms copied.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/display/display.h"
#include "base/display/screen_manager.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/services/contract_lookups.h"
#include "code/services/human_managers.h"
#include "code/services/page_frame.h"
#include "code/services/screen_shell.h"
#include "code/services/service_slot.h"
#include "code/services/transfer_screens.h"
#include "code/transfer/screens/loan_screens.h"
#include "code/transfer/screens/transfer_screens.h"
#include "code/transfer/transfer_offer.h"
#include "platform/headless/headless.h"
#include "tests/comp_screens/headless_page.h"
#include "tests/transfer/transfer_world.h"

namespace {

using transfer_test::player;

TEST(BID_RULES, button_bars_by_mode)
{
    using BAR = std::vector<BAR_BUTTON>;
    struct CASE {
        bool bidder, read_only, live;
        int round, decision;
        BAR bar;
    };
    const CASE cases[] = {
        {true, false, false, 0, 28, {{"Back", 33, false}, {"Offer", 1, false}}},
        {true, false, true, 0, 28, {{"Back", 33, false}, {"Cancel", 2, false}, {"Offer", 1, false}}},
        {true, true, true, 0, 28, {{"Back", 33, false}, {"Withdraw", 2, false}}},
        {false, true, true, 0, 29, {{"Back", 33, false}, {"Cancel", 2, false}}},
        {false, false, true, 0, 29, {{"Back", 33, false}, {"Reject", 27, false}, {"Delay", 35, false}, {"Accept", 29, false}}},
        {false, false, true, 2, 28, {{"Back", 33, false}, {"Reject", 27, false}, {"Delay", 35, false}, {"Negotiate", 28, false}}},
        // From the third round no "Delay"; a changed release-clause bid shows a dimmed "Accept".
        {false, false, true, 3, 0, {{"Back", 33, false}, {"Reject", 27, false}, {"Accept", 0, true}}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bidder << c.read_only << c.live << " round " << c.round);
        EXPECT_EQ(bid_button_bar(c.bidder, c.read_only, c.live, c.round, c.decision), c.bar);
    }
    EXPECT_EQ(bar_weights(4, false), (std::vector<int>{3, 1, 1, 1}));
    EXPECT_EQ(bar_weights(3, false), (std::vector<int>{2, 1, 1}));
}

TEST(BID_RULES, terms_switch_and_step)
{
    // Appearances cycle 10, 20 ... 50, 1, 10.
    std::vector<int> seen;
    for (int n = 1, i = 0; i < 7; ++i) seen.push_back(n = next_appearance_count(n));
    EXPECT_EQ(seen, (std::vector<int>{10, 20, 30, 40, 50, 1, 10}));
    // Instalments from nothing start at 6; switched off at 12 and on again give 12.
    EXPECT_EQ(switch_term(0, 6), 6);
    EXPECT_EQ(switch_term(12, 6), -12);
    EXPECT_EQ(switch_term(-12, 6), 12);
    EXPECT_EQ(appearance_fee_start(2000), 1000);
    EXPECT_EQ(appearance_fee_start(10000000), 2500000);
    EXPECT_EQ(loan_wage_share(500, 0), 100);
    EXPECT_EQ(loan_wage_share(1234, 1000), 120);
    const auto& fees = fee_presets();
    EXPECT_TRUE(std::is_sorted(fees.begin(), fees.end()));
    EXPECT_EQ(fees.back(), 100000000);
    EXPECT_TRUE(std::is_sorted(appearance_fee_presets().begin(), appearance_fee_presets().end()));
}

TEST(BID_RULES, board_limit_wordings)
{
    const std::string free_little = board_limit_text(true, true, true, 1, true);
    EXPECT_NE(free_little.find("free-transfer. This is because they know very little"), std::string::npos);
    EXPECT_NE(std::string(board_limit_text(true, true, true, 0, true)).find("don't know anything"), std::string::npos);
    EXPECT_EQ(std::string(board_limit_text(true, true, true, 2, true)),
              "Your board will only allow this player to be purchased if you can get him on a free-transfer");
    // Without the cut the text names the limit, even when it is 0.
    const std::string plain = "Your board will allow transfer fees up to <%s - value string(e.g.£5 million)>.";
    EXPECT_EQ(board_limit_text(true, false, true, 1, true), plain);
    EXPECT_EQ(board_limit_text(false, true, true, 1, true), plain);
    EXPECT_EQ(board_limit_text(true, true, false, 1, true), plain);
}

TEST(BID_RULES, confirmation_deal_worth_and_wording)
{
    TRANSFER_OFFER offer;
    offer.fee = 4000000;
    offer.sell_on_percentage = 10;
    offer.first_team_appearance_fee = -50000;  // switched off
    offer.international_appearance_fee = 0;
    EXPECT_EQ(deal_worth(offer, 5000000), 4500000);
    offer.sell_on_percentage = -10;
    EXPECT_EQ(deal_worth(offer, 5000000), 4000000);
    EXPECT_NE(std::string(deal_wording(true, true, 0, false, true)).find("deal?"), std::string::npos);
    EXPECT_NE(std::string(deal_wording(false, false, 2, true, true)).find("in a swap deal for"), std::string::npos);
    EXPECT_EQ(std::string(deal_wording(true, false, 0, true, false)), "Sign <%s - Player name(e.g.Rob Tallant)>?");
    EXPECT_EQ(std::string(exchange_list_format(2)), "<%s - Player 1(e.g.Rob Tallant)> and <%s - Player 2(e.g. Lyle Corrib)>");
}

TEST(LOAN_RULES, end_date_window_steps_and_wage_shares)
{
    // The end day is today's day of the month, at most the 28th.
    EXPECT_EQ(loan_end_date(DATE::DATE_from_dmy(31, 0, 2002), 1, 2002), DATE::DATE_from_dmy(28, 1, 2002));
    EXPECT_EQ(loan_end_date(DATE::DATE_from_dmy(10, 0, 2002), 4, 2002), DATE::DATE_from_dmy(10, 4, 2002));
    // The date's "-" and "+" stop at the window's months, over the turn of the year.
    const LOAN_WINDOW window{10, 2001, 4, 2002};
    struct CASE {
        LOAN_TERMS terms;
        bool back, forward;
    };
    const CASE cases[] = {
        {{0, 10, 2001, 1, 1}, false, true},
        {{0, 11, 2001, 1, 1}, true, true},
        {{0, 3, 2002, 1, 1}, true, true},
        {{0, 4, 2002, 1, 1}, true, false},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(loan_end_can_go_back(c.terms, window), c.back) << c.terms.month;
        EXPECT_EQ(loan_end_can_go_forward(c.terms, window), c.forward) << c.terms.month;
    }
    LOAN_TERMS t{0, 11, 2001, 1, 1};
    step_loan_end(t, 1);
    EXPECT_EQ(t, (LOAN_TERMS{0, 0, 2002, 1, 1}));
    step_loan_end(t, -1);
    EXPECT_EQ(t, (LOAN_TERMS{0, 11, 2001, 1, 1}));
    // Shares: rounded down to ten; a present wage of 0 gives 100 without dividing; a clicked amount is capped
    // at the present wage and the board's limit.
    EXPECT_EQ(loan_share_down(1299, 2000), 60);
    EXPECT_EQ(loan_share_down(500, 0), 100);
    EXPECT_EQ(loan_share_of_amount(2000, 2000, 1000), 50);
    EXPECT_EQ(loan_share_of_amount(1500, 2000, 5000), 75);
    EXPECT_EQ(loan_share_of_amount(1500, 0, 5000), 100);
}

TEST(LOAN_RULES, button_bars_by_case)
{
    using BAR = std::vector<BAR_BUTTON>;
    // A new offer: "Offer" needs an allowed date and an affordable contribution.
    EXPECT_EQ(loan_button_bar(false, false, true, true, true), (BAR{{"Back", 5, false}, {"Offer", 6, false}}));
    EXPECT_EQ(loan_button_bar(false, false, false, true, true), (BAR{{"Back", 5, false}, {"Offer", 0, true}}));
    EXPECT_EQ(loan_button_bar(false, false, true, false, true), (BAR{{"Back", 5, false}, {"Offer", 0, true}}));
    // Borrowing: Cancel besides.
    EXPECT_EQ(loan_button_bar(true, true, true, true, false), (BAR{{"Back", 5, false}, {"Cancel", 15, false}, {"Offer", 6, false}}));
    // Lending: "Accept" while the terms are as offered, "Negotiate" once changed; neither on a refused date.
    EXPECT_EQ(loan_button_bar(true, false, true, false, true), (BAR{{"Back", 5, false}, {"Reject", 12, false}, {"Accept", 11, false}}));
    EXPECT_EQ(loan_button_bar(true, false, true, true, false), (BAR{{"Back", 5, false}, {"Reject", 12, false}, {"Negotiate", 10, false}}));
    EXPECT_EQ(loan_button_bar(true, false, false, true, true), (BAR{{"Back", 5, false}, {"Reject", 12, false}, {"Accept", 0, true}}));
}

// The human manager at club 0 (staff 0, its manager), with his two working-offer slots.
struct HUMAN_AT_CLUB_0 : HUMAN_MANAGER_SERVICES {
    mutable std::shared_ptr<TRANSFER_OFFER> slots[2];
    std::shared_ptr<TRANSFER_OFFER>* get_offer_list(const STAFF&, int which) const override { return &slots[which]; }
};

class TRANSFER_SCREENS : public HEADLESS_PAGE<transfer_test::TRANSFER_TEST> {
protected:
    TRANSFER_SCREENS() : HEADLESS_PAGE<transfer_test::TRANSFER_TEST>("transfer_screens_failed.png") {}
    void SetUp() override
    {
        HEADLESS_PAGE<transfer_test::TRANSFER_TEST>::SetUp();
        humans.clubs.insert(0);
        screen_manager().add_manager(0, &database_tables().staff[0]);
        database_tables().clubs[0].manager = 0;
    }
    void TearDown() override
    {
        human.slots[0].reset();
        human.slots[1].reset();
        HEADLESS_PAGE<transfer_test::TRANSFER_TEST>::TearDown();
    }
    static void keep(const char* name)
    {
        platform::save_frame_png((test_support::artefact_folder() / (std::string("transfer_") + name + ".png")).string());
    }
    static TRANSFER_SCREEN shown() { return transfer_screen_of(screen_manager().player().current ? screen_manager().player().current->draw : nullptr); }
    // A click on the object with the action, then the page redrawn.
    static std::int32_t press(std::int32_t action)
    {
        const std::int16_t object = object_with_action(action);
        EXPECT_GE(object, 0) << "no object with action " << action;
        const std::int32_t result = screen_manager().player().current->event(object);
        return result;
    }
    HUMAN_AT_CLUB_0 human;
    SCOPED_SERVICE<HUMAN_MANAGER_SERVICES> s6{&human};
    PAGE_FRAME_CALLS frame;
    SCOPED_SERVICE<PAGE_FRAME_CALLS> s7{&frame};
};

TEST_F(TRANSFER_SCREENS, a_new_bid_shows_back_and_offer_and_goes_out_after_yes)
{
    const std::int32_t target = player(1);  // at club 1
    ASSERT_EQ(open_transfer_bid_screen(target, -1), 1);
    draw_current();
    EXPECT_EQ(shown(), TRANSFER_SCREEN::bid);
    EXPECT_GE(object_with_action(33), 0);
    EXPECT_GE(object_with_action(1), 0);
    EXPECT_LT(object_with_action(26), 0) << "no Reset for a new bid";
    EXPECT_LT(object_with_action(32), 0) << "no Negotiated Bid for a new bid";
    ASSERT_TRUE(human.slots[0]);
    EXPECT_EQ(+human.slots[0]->player, target);
    keep("bid_screen_new");
    // The fee's "+" greys at 100,000,000 and its "-" at 0.
    human.slots[0]->fee = 100000000;
    draw_current();
    EXPECT_LT(object_with_action(3), 0);
    EXPECT_GE(object_with_action(4), 0);
    human.slots[0]->fee = 0;
    draw_current();
    EXPECT_GE(object_with_action(3), 0);
    EXPECT_LT(object_with_action(4), 0);
    // One step up from 0 gives a fee above 0; instalments switched on start at 6 months, "-" grey.
    EXPECT_EQ(press(3), event_result::rebuild);
    EXPECT_GT(+human.slots[0]->fee, 0);
    EXPECT_EQ(press(7), event_result::rebuild);
    EXPECT_EQ(human.slots[0]->instalment_months, 6);
    draw_current();
    EXPECT_LT(object_with_action(9), 0);
    EXPECT_GE(object_with_action(8), 0);
    // Up by 6 a step to 24 months, where "+" greys and "-" is a button.
    for (const int months : {12, 18, 24}) {
        press(8);
        draw_current();
        EXPECT_EQ(human.slots[0]->instalment_months, months);
        EXPECT_EQ(object_with_action(8) >= 0, months < 24) << months;
        EXPECT_GE(object_with_action(9), 0) << months;
    }
    EXPECT_EQ(press(1), event_result::new_screen);
    draw_current();
    EXPECT_EQ(shown(), TRANSFER_SCREEN::confirm);
    keep("offer_confirm");
    const std::int32_t before = manager->offer_count();
    EXPECT_EQ(press(3), event_result::close_popups);
    EXPECT_EQ(manager->offer_count(), before + 1);
    EXPECT_FALSE(human.slots[0]) << "the working offer is discarded after the bid went out";
    EXPECT_TRUE(reports.boxes().empty());
}

TEST_F(TRANSFER_SCREENS, a_bid_for_his_player_is_rejected_with_the_reason_chosen)
{
    const TRANSFER_OFFER sent = bid(player(0), 1);  // club 1 bids for a player of club 0
    const std::int32_t slot = sent.index;
    ASSERT_EQ(open_bid_negotiation_screen(slot, 1), 1);
    draw_current();
    EXPECT_EQ(manager->get_offer_slot(slot)->made_public, 2) << "the live offer is marked to be made public";
    for (const int action : {33, 27, 35, 29}) EXPECT_GE(object_with_action(action), 0) << action;
    keep("bid_screen_seller");
    EXPECT_EQ(press(27), event_result::new_screen);
    draw_current();
    ASSERT_EQ(shown(), TRANSFER_SCREEN::reject);
    keep("reject_dialog");
    EXPECT_LT(object_with_action(4), 0) << "one new bid: no Reject All Bids";
    EXPECT_EQ(press(2), event_result::close_popups);
    EXPECT_EQ(manager->get_offer_slot(slot)->state, 2);
    EXPECT_FALSE(human.slots[0]);
}

// Each decision of the bid screen asks first; "No" leaves the bid as it was, "Yes" makes its call of the
// market and closes every pop-up: the seller's Accept, Negotiate (with his own fee) and Delay, and the
// bidder's Cancel of his open bid (a withdrawal).
TEST_F(TRANSFER_SCREENS, each_decision_asks_first_and_on_yes_makes_its_market_call)
{
    struct CASE {
        bool seller;
        std::int32_t action;
        const char* question;
        int state_after;  // the live bid's state and round after "Yes"
        int round_after;
        bool countered;   // a counter-proposal filed
    } cases[] = {// Accepted, the bid goes to the player, who rates the bidding club too low to go: closed at round 3.
                 {true, 29, "Accept ", 15, 3, false},
                 {true, 28, "Negotiate transfer bid for ", 1, 0, true},
                 {true, 35, "Delay ", 17, 1, false},
                 {false, 2, "Cancel transfer bid for ", 3, 0, false}};
    for (const CASE& k : cases) {
        // A bid of club 1 for his player, or his bid for a player of club 1.
        const TRANSFER_OFFER sent = k.seller ? bid(player(0), 1) : bid(player(1), 0);
        const std::int32_t slot = sent.index;
        TRANSFER_OFFER* live = manager->get_offer_slot(slot);
        ASSERT_NE(live, nullptr);
        for (const bool yes : {false, true}) {
            screen_manager().close_all_screens();
            ASSERT_EQ(k.seller ? open_bid_negotiation_screen(slot, 1) : open_transfer_bid_screen(player(1), slot), 1);
            draw_current();
            if (k.action == 28) {
                EXPECT_EQ(press(3), event_result::rebuild);  // his own fee, a step up
                draw_current();
            }
            EXPECT_EQ(press(k.action), event_result::new_screen) << k.action;
            draw_current();
            ASSERT_EQ(shown(), TRANSFER_SCREEN::confirm) << k.action;
            EXPECT_GE(object_with_text(k.question), 0) << k.action;
            if (!yes) {
                EXPECT_EQ(press(2), event_result::close_popup);
                EXPECT_EQ(live->state, 0) << k.action << ": unchanged after No";
                EXPECT_LT(+live->negotiation, 0) << k.action;
                continue;
            }
            EXPECT_EQ(press(3), event_result::close_popups);
            EXPECT_EQ(live->state, k.state_after) << k.action;
            EXPECT_EQ(live->round, k.round_after) << k.action;
            EXPECT_EQ(live->negotiation >= 0, k.countered) << k.action;
            EXPECT_FALSE(human.slots[0]) << k.action << ": the working offer is discarded";
        }
        screen_manager().close_all_screens();
        manager->withdraw_offer(slot, 0, 0);
    }
    EXPECT_TRUE(reports.boxes().empty());
}

TEST_F(TRANSFER_SCREENS, a_decision_on_a_bid_withdrawn_meanwhile_shows_the_outcome)
{
    const TRANSFER_OFFER sent = bid(player(0), 1);
    const std::int32_t slot = sent.index;
    ASSERT_EQ(open_bid_negotiation_screen(slot, 1), 1);
    draw_current();
    manager->withdraw_offer(slot, 0, 0);
    EXPECT_EQ(press(29), event_result::rebuild);
    draw_current();
    EXPECT_EQ(shown(), TRANSFER_SCREEN::outcome);
    EXPECT_GE(object_with_action(3), 0);
    keep("bid_outcome");
    EXPECT_EQ(press(3), event_result::close_popups);
}

TEST_F(TRANSFER_SCREENS, a_new_loan_offer_goes_out_after_yes_once_the_board_allows_the_wage)
{
    const std::int32_t target = player(1);  // at club 1
    ASSERT_EQ(open_loan_bid_screen(target), 1) << "the loan check refused";
    draw_current();
    ASSERT_EQ(shown(), TRANSFER_SCREEN::loan_bid);
    keep("loan_bid_new");
    EXPECT_LT(object_with_action(14), 0) << "no Reset for a new offer";
    // Without a board limit nothing is affordable: "Offer" cannot be used.
    screen_manager().set_var(2, -1);
    draw_current();
    EXPECT_LT(object_with_action(6), 0);
    screen_manager().set_var(2, 1000000);
    // The share steps by ten and the clauses switch.
    EXPECT_EQ(press(4), event_result::rebuild);
    EXPECT_EQ(screen_manager().get_var(11), 10);
    EXPECT_EQ(press(8), event_result::rebuild);
    EXPECT_EQ(screen_manager().get_var(14), 0);
    draw_current();
    if (object_with_action(6) < 0) GTEST_SKIP() << "the lender's rules refuse every end date in this world";
    EXPECT_EQ(press(6), event_result::new_screen);
    draw_current();
    ASSERT_EQ(shown(), TRANSFER_SCREEN::loan_confirm);
    keep("loan_confirm");
    const std::int32_t before = manager->offer_count();
    EXPECT_EQ(press(2), event_result::close_popups);
    ASSERT_EQ(manager->offer_count(), before + 1);
    EXPECT_TRUE(reports.boxes().empty());
}

// A loan ended early: recalled by the manager's club as lender, terminated as borrower; "Yes" ends it from
// tomorrow through the contracts.
TEST_F(TRANSFER_SCREENS, a_loan_is_recalled_by_the_lender_and_terminated_by_the_borrower)
{
    struct ENDS : transfer_test::CONTRACT_OFFERS {
        mutable std::vector<std::pair<std::int32_t, std::int32_t>> ended;
        void end_loan_tomorrow(std::int32_t who, std::int32_t by) const override { ended.emplace_back(who, by); }
    } ends;
    SCOPED_SERVICE<CONTRACT_OFFER_CALLS> calls{&ends};
    struct CASE {
        int p;                  // a player of club 0 lent to club 1, or of club 1 lent to club 0
        std::int32_t borrower;
        const char* subtitle;
    };
    const CASE cases[] = {{0, 1, "Recall"}, {1, 0, "Terminate"}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.subtitle);
        STAFF& who = database_tables().staff[player(c.p)];
        who.club = c.borrower;
        contracts.loanees.insert(+who.id);
        ASSERT_EQ(open_end_loan_dialog(who.id), 1);
        draw_current();
        ASSERT_EQ(shown(), TRANSFER_SCREEN::end_loan);
        EXPECT_GE(object_with_text(c.subtitle), 0);
        keep(c.borrower == 0 ? "end_loan_terminate" : "end_loan_recall");
        EXPECT_EQ(press(2), event_result::new_screen);
        ASSERT_FALSE(ends.ended.empty());
        EXPECT_EQ(ends.ended.back(), (std::pair<std::int32_t, std::int32_t>{+who.id, 0}));
        // The notice closed: the dialog goes too.
        screen_manager().popup_return_state = 3;
        EXPECT_EQ(screen_manager().player().current->event(-1), event_result::close_popup);
        EXPECT_EQ(screen_manager().popup_return_state, 0);
        screen_manager().close_all_screens();
        who.club = c.borrower == 0 ? 1 : 0;
    }
    EXPECT_TRUE(reports.boxes().empty());
}

}  // namespace

TEST_F(TRANSFER_SCREENS, a_player_taken_out_of_a_part_exchange_raises_the_fee_and_the_count_once)
{
    const TRANSFER_OFFER sent = bid(player(1), 0);  // the human's club bids for a player of club 1
    TRANSFER_OFFER* live = manager->get_offer_slot(sent.index);
    ASSERT_NE(live, nullptr);
    const std::int32_t offered = player(0);
    live->part_exchange = std::make_unique<std::vector<PART_EXCHANGE_ENTRY>>();
    live->part_exchange->push_back(PART_EXCHANGE_ENTRY{offered, 0, 0, 0});
    manager->change_part_exchange_count(offered, 1);
    const auto count = [&] { return +manager->get_staff_info(offered).part_exchange_count; };
    const int counted = count();
    // What taking him out is worth, measured on a copy (whose own count change is undone).
    TRANSFER_OFFER probe(*live);
    probe.remove_part_exchange_player(offered);
    manager->change_part_exchange_count(offered, 1);
    const std::int32_t raised = probe.fee;
    ASSERT_GT(raised, +live->fee);

    ASSERT_EQ(open_exchange_removal_dialog(sent.index, offered), 1);
    draw_current();
    EXPECT_EQ(press(2), event_result::close_popups);
    EXPECT_EQ(+live->fee, raised) << "the fee rises by his value once";
    EXPECT_EQ(count(), counted - 1) << "he is counted out of the exchanges once";
    EXPECT_FALSE(live->names_in_part_exchange(offered));
    EXPECT_EQ(live->part_exchange_size(), 0);
}

namespace {

// The player of club 1 has accepted a contract offer of club 2.
struct ACCEPTED_AT_CLUB_2 : CONTRACT_LOOKUP_CALLS {
    std::int32_t find_accepted_contract_offer(const STAFF&) const override { return 2; }
};

// The global of a nation the game knows by name, set for one test.
struct NAMED_NATION {
    NAMED_NATION(std::int32_t& global, std::int32_t id, const char* adjective) : global(global), kept(global)
    {
        global = id;
        std::snprintf(database_tables().nations[id].nationality, sizeof database_tables().nations[id].nationality, "%s", adjective);
    }
    ~NAMED_NATION() { global = kept; }
    std::int32_t& global;
    std::int32_t kept;
};

}  // namespace

TEST_F(TRANSFER_SCREENS, the_cannot_sign_dialog_names_the_nations_a_club_may_not_sign_and_the_club_he_accepted)
{
    DATABASE_TABLES& t = database_tables();
    const NAMED_NATION basque(PAYS_BASQUE, 1, "Basque");
    const NAMED_NATION spain(SPAIN, 2, "Spanish");
    std::snprintf(t.nations[0].nationality, sizeof t.nations[0].nationality, "%s", "Homeland");
    t.clubs[0].nation = 0;
    ACCEPTED_AT_CLUB_2 accepted;
    SCOPED_SERVICE<CONTRACT_LOOKUP_CALLS> lookups{&accepted};
    const std::string own = t.clubs[0].short_name;
    const struct {
        std::int16_t code;
        int mode;
        std::string text;
    } cases[] = {
        {25, 0, own + " are not allowed to buy non Basque players."},
        {25, 1, own + " are not allowed to loan non Basque players."},
        {40, 2, own + " are not allowed to trial non Homeland players."},
        {40, 3, own + " are not allowed to sign non Homeland players."},
        {26, 0, own + " are not allowed to buy Spanish players."},
        {26, 1, own + " are not allowed to loan Spanish players."},
        {26, 2, own + " are not allowed to trial Spanish players."},
        {26, 9, own + " are not allowed to sign Spanish players."},
        {33, 0, "has already accepted a contract offer from"},
    };
    for (const auto& c : cases) {
        screen_manager().close_all_screens();
        ASSERT_EQ(open_cannot_sign_dialog(player(1), 0, c.code, c.mode), 1);
        draw_current();
        EXPECT_EQ(shown(), TRANSFER_SCREEN::cannot_sign);
        EXPECT_GE(object_with_text(c.text.c_str()), 0) << "code " << c.code << ", mode " << c.mode << ": " << c.text;
        EXPECT_GE(object_with_action(1), 0) << "Back";
    }
    // The last page (code 33) names the club whose offer he accepted, over two lines.
    std::string body;
    for (int i = 0; i < page().object_count; ++i) body += page().object(i).text;
    EXPECT_NE(body.find(std::string("contract offer from ") + t.clubs[2].short_name + "."), std::string::npos) << body;
    keep("cannot_sign_accepted");
    // A code without a text of its own: the title and subtitle alone.
    screen_manager().close_all_screens();
    ASSERT_EQ(open_cannot_sign_dialog(player(1), 0, 12, 0), 1);
    draw_current();
    EXPECT_GE(object_with_text("cancelled"), 0);
    EXPECT_LT(object_with_text("not allowed"), 0);
    EXPECT_TRUE(reports.boxes().empty());
}

TEST_F(TRANSFER_SCREENS, a_bid_meeting_his_release_clause_may_be_neither_rejected_nor_delayed)
{
    STAFF_CONTRACT& contract = contracts.main[player(0)];
    contract.release_clauses[clause_minimum_fee] = 1;
    contract.minimum_release_fee = 400000;
    const TRANSFER_OFFER sent = bid(player(0), 1, 500000);  // club 1 bids the clause's fee and more
    const std::int32_t slot = sent.index;
    for (const std::int32_t action : {27, 35}) {  // "Reject", "Delay"
        screen_manager().close_all_screens();
        ASSERT_EQ(open_bid_negotiation_screen(slot, 1), 1);
        draw_current();
        EXPECT_EQ(press(action), event_result::new_screen) << action;
        draw_current();
        EXPECT_EQ(shown(), TRANSFER_SCREEN::restriction) << action;
        const char* expected = action == 27 ? "This offer may not be rejected as its value meets" : "This offer may not be delayed as its value meets";
        EXPECT_GE(object_with_text(expected), 0) << action;
        if (action == 27) keep("restriction_release_clause");
        EXPECT_EQ(press(1), event_result::close_popup);
        EXPECT_EQ(manager->get_offer_slot(slot)->state, 0) << "the bid stays open";
    }
    // Below the clause's fee the reject dialog opens as for any bid.
    contract.minimum_release_fee = 600000;
    screen_manager().close_all_screens();
    ASSERT_EQ(open_bid_negotiation_screen(slot, 1), 1);
    draw_current();
    EXPECT_EQ(press(27), event_result::new_screen);
    draw_current();
    EXPECT_EQ(shown(), TRANSFER_SCREEN::reject);
    EXPECT_TRUE(reports.boxes().empty());
}

TEST_F(TRANSFER_SCREENS, exchange_is_offered_until_five_players_are_in_the_deal)
{
    struct PICKER : PART_EXCHANGE_PICKER {
        bool available() const override { return true; }
    } picker;
    SCOPED_SERVICE<PART_EXCHANGE_PICKER> picks{&picker};
    ASSERT_EQ(open_transfer_bid_screen(player(1), -1), 1);
    draw_current();
    ASSERT_TRUE(human.slots[0]);
    human.slots[0]->part_exchange = std::make_unique<std::vector<PART_EXCHANGE_ENTRY>>();
    for (int n = 0; n <= 5; ++n) {
        draw_current();
        EXPECT_EQ(object_with_action(25) >= 0, n <= 4) << n << " players offered";
        EXPECT_GE(object_with_text("Exchange"), 0) << "shown greyed at five";
        human.slots[0]->part_exchange->push_back(PART_EXCHANGE_ENTRY{player(24 + n), 0, 0, 0});
    }
}

TEST_F(TRANSFER_SCREENS, negotiated_bid_copies_the_counter_proposal_into_his_working_offer)
{
    const TRANSFER_OFFER sent = bid(player(1), 0, 300000);  // the human's club bids for a player of club 1
    TRANSFER_OFFER* live = manager->get_offer_slot(sent.index);
    ASSERT_NE(live, nullptr);
    TRANSFER_OFFER demand(*live);
    demand.fee = 750000;
    demand.instalment_months = 12;
    manager->add_counter_proposal(*live, demand, 0);
    ASSERT_GE(+live->negotiation, 0);
    reports.clear();
    ASSERT_EQ(open_transfer_bid_screen(player(1), sent.index), 1);
    draw_current();
    ASSERT_TRUE(human.slots[0]);
    // Opened over a bid that has a counter-proposal, the screen starts from the proposal's terms.
    EXPECT_EQ(+human.slots[0]->fee, 750000);
    EXPECT_EQ(human.slots[0]->instalment_months, 12);
    EXPECT_LT(object_with_action(32), 0) << "Negotiated Bid greyed: the terms are the proposal's";
    EXPECT_GE(object_with_action(26), 0) << "Reset: they are not the bid's";
    // He lowers the fee; "Negotiated Bid" takes the proposal's terms again.
    EXPECT_EQ(press(4), event_result::rebuild);
    draw_current();
    EXPECT_LT(+human.slots[0]->fee, 750000);
    EXPECT_GE(object_with_action(32), 0) << "Negotiated Bid, while his terms differ";
    EXPECT_EQ(press(32), event_result::rebuild);
    draw_current();
    ASSERT_TRUE(human.slots[0]);
    EXPECT_EQ(+human.slots[0]->fee, 750000);
    EXPECT_EQ(human.slots[0]->instalment_months, 12);
    EXPECT_LT(object_with_action(32), 0) << "greyed once the terms are the proposal's";
    EXPECT_EQ(+live->fee, 300000) << "the live bid is untouched until he offers";
    keep("bid_screen_negotiated");
    EXPECT_TRUE(reports.boxes().empty());
}

namespace {

// The notices the end-of-loan dialog opens instead of itself, as they were asked for.
struct NOTICES : SCREEN_SHELL_SERVICES {
    mutable std::vector<std::pair<std::string, std::string>> shown;  // heading, text
    int create_message_screen(const char*, const char* heading, const char* text, std::int32_t, std::int16_t, std::int16_t,
                              std::int32_t) const override
    {
        shown.emplace_back(heading, text);
        return 1;
    }
};

// A recall the lender's and borrower's nation refuses: the dialog does not open, the manager is told why in
// his nation's words. German clubs never end a loan early; Italian ones not after the deadline.
TEST_F(TRANSFER_SCREENS, a_recall_the_nations_rules_refuse_names_the_rule_and_opens_no_dialog)
{
    NOTICES notices;
    SCOPED_SERVICE<SCREEN_SHELL_SERVICES> shell{&notices};
    // Clubs 0 and 1 share nation record 0, which plays the nation of each case.
    struct CASE {
        std::int32_t* nation;
        const char* adjective;
        const char* date;  // "d/m" of 2001, month from 1
        int p;              // a player of club 0 lent to club 1 (recalled), or of club 1 at club 0 (sent back)
        const char* heading;
        const char* text;
    };
    const CASE cases[] = {
        {&GERMANY, "German", "1/9", 0, "Cannot recall ", "Players on loan to other German clubs cannot be recalled."},
        {&GERMANY, "German", "1/9", 1, "Cannot terminate ", "Players on loan from other German clubs cannot be sent back until the end of the loan."},
        {&ITALY, "Italian", "15/10", 0, "Cannot recall ", "Players cannot be recalled from loan after the Italian transfer deadline has passed."},
        {&ITALY, "Italian", "15/10", 1, "Cannot terminate ", "Players cannot be sent back until after the Italian transfer deadline has passed."},
    };
    const std::int32_t england = ENGLAND;
    NATION& nation = database_tables().nations[0];
    const auto nationality = std::to_array(nation.nationality);
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        const std::int32_t saved = *c.nation;
        *c.nation = 0;
        std::snprintf(nation.nationality, sizeof nation.nationality, "%s", c.adjective);
        ENGLAND = -1;
        manager->setup_transfer_rules();
        int day = 0, month = 0;
        std::sscanf(c.date, "%d/%d", &day, &month);
        game_state().today = DATE::DATE_from_dmy(static_cast<std::int16_t>(day), static_cast<std::int8_t>(month - 1), 2001);
        STAFF& who = database_tables().staff[player(c.p)];
        who.club = c.p == 0 ? 1 : 0;
        contracts.loanees.insert(+who.id);
        notices.shown.clear();
        EXPECT_EQ(open_end_loan_dialog(who.id), 0);
        EXPECT_NE(shown(), TRANSFER_SCREEN::end_loan);
        ASSERT_EQ(notices.shown.size(), 1u);
        EXPECT_EQ(notices.shown[0].first.rfind(c.heading, 0), 0u) << notices.shown[0].first;
        EXPECT_EQ(notices.shown[0].second, c.text);
        who.club = c.p == 0 ? 0 : 1;
        contracts.loanees.erase(+who.id);
        *c.nation = saved;
        ENGLAND = england;
    }
    std::copy(nationality.begin(), nationality.end(), nation.nationality);
    manager->setup_transfer_rules();
    // Out of the Italian deadline's reach (July's window) the same recall opens the dialog.
    const std::int32_t italy = ITALY;
    ITALY = 0;
    ENGLAND = -1;
    manager->setup_transfer_rules();
    game_state().today = DATE::DATE_from_dmy(10, 6, 2001);
    STAFF& lent = database_tables().staff[player(0)];
    lent.club = 1;
    contracts.loanees.insert(+lent.id);
    notices.shown.clear();
    EXPECT_EQ(open_end_loan_dialog(lent.id), 1);
    EXPECT_TRUE(notices.shown.empty());
    lent.club = 0;
    ITALY = italy;
    ENGLAND = england;
    manager->setup_transfer_rules();
    screen_manager().close_all_screens();
}

}  // namespace
