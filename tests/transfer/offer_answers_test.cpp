// A computer selling club's answer to a bid (accept, counter-proposal, reject, with the reasons and the young
// player's proposals), the closing operations, and what the state machine does with an offer that falls due.
#include <algorithm>
#include <functional>
#include <map>

#include "code/transfer/offer_states.h"
#include "code/transfer/transfer_provider.h"
#include "tests/transfer/transfer_world.h"

namespace {

using namespace transfer_test;

// The computer clubs' price for each player (0 when not set).
struct VALUATIONS : CONTRACT_PRICE_CALLS {
    std::map<std::int32_t, std::int32_t> price;
    std::int32_t get_club_valuation(const CLUB*, const CLUB*, const STAFF& person, std::uint16_t* reason, int, int) const override
    {
        if (reason) *reason = 0;
        const auto at = price.find(std::int32_t{person.id});
        return at == price.end() ? 0 : at->second;
    }
};

class ANSWER_TEST : public TRANSFER_TEST {
protected:
    // The player of club 2 bid for by club 1.
    static constexpr int sold = 2;
    std::int32_t bid_for(std::int32_t fee, std::int32_t valuation)
    {
        valuations.price[player(sold)] = valuation;
        return bid(player(sold), 1, fee).index;
    }
    // A 19-year-old with room to grow at a club far below the buyer (club 6 buys from club 5).
    std::int32_t prospect()
    {
        DATABASE_TABLES& t = database_tables();
        const std::int32_t id = player(5);
        STAFF& person = t.staff[id];
        person.date_of_birth = DATE::DATE_from_dmy(1, 0, 1982);
        PLAYER& record = t.players[person.player];
        record.current_ability = 110;
        record.potential_ability = 140;
        record.current_reputation = 1000;
        t.clubs[5].reputation = 10;
        t.clubs[6].reputation = 40;
        t.nations[person.nation].reputation = 5000;
        return id;
    }
    VALUATIONS valuations;
    SCOPED_SERVICE<CONTRACT_PRICE_CALLS> s6{&valuations};
};

struct BAR_CASE {
    std::int32_t fee;
    std::uint8_t state;  // 1 counter-proposal, 2 rejected, 5 or 15 (round 3) the clubs agreed
};

TEST_F(ANSWER_TEST, bids_meet_the_85_80_70_percent_bars_of_the_price)
{
    for (const BAR_CASE c : {BAR_CASE{860000, 5}, BAR_CASE{800000, 1}, BAR_CASE{700000, 2}}) {
        SCOPED_TRACE(c.fee);
        const std::int32_t slot = bid_for(c.fee, 1000000);
        manager->answer_bid(slot, 0);
        const TRANSFER_OFFER& offer = *manager->get_offer_slot(slot);
        if (c.state == 5) {
            // Agreed between the clubs: the player may still turn the buyer down at once.
            EXPECT_TRUE(offer.state == 5 || (offer.state == 15 && offer.round == 3)) << int{offer.state};
        } else {
            EXPECT_EQ(offer.state, c.state);
        }
        if (c.state == 1) {
            const TRANSFER_OFFER* proposal = manager->get_negotiation_slot(offer.negotiation);
            ASSERT_NE(proposal, nullptr);
            EXPECT_EQ(+proposal->fee, 1000000);
            EXPECT_EQ(+proposal->buying_club, 1);
        }
        if (c.state == 2) {
            EXPECT_EQ(offer.made_public, 1);
        }
        manager->remove_offer(slot);
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(ANSWER_TEST, a_reconsidered_bid_is_never_countered_and_a_loan_offer_is_refused)
{
    const std::int32_t slot = bid_for(800000, 1000000);
    manager->answer_bid(slot, 1);
    EXPECT_EQ(manager->get_offer_slot(slot)->state, 2);
    EXPECT_EQ(manager->negotiation_count(), 0);

    TRANSFER_OFFER loan;
    loan.init_loan_offer(&database_tables().staff[player(3)], &database_tables().clubs[1]);
    manager->add_transfer_offer(loan, nullptr);
    manager->answer_bid(loan.index, 0);
    EXPECT_EQ(manager->get_offer_slot(loan.index)->state, 2);
}

TEST_F(ANSWER_TEST, a_bid_with_a_player_in_part_exchange_is_not_accepted_outright)
{
    valuations.price[player(sold)] = 1000000;
    TRANSFER_OFFER offer;
    offer.init_transfer_offer(&database_tables().staff[player(sold)], &database_tables().clubs[1], 990000);
    offer.part_exchange = std::make_unique<std::vector<PART_EXCHANGE_ENTRY>>();
    offer.part_exchange->push_back(PART_EXCHANGE_ENTRY{player(1), 0, 0, 0});
    manager->add_transfer_offer(offer, nullptr);
    manager->answer_bid(offer.index, 0);
    const int state = manager->get_offer_slot(offer.index)->state;
    EXPECT_TRUE(state == 1 || state == 2) << state;
}

struct REASON_CASE {
    std::int32_t total;
    std::int32_t value;
    int reconsider;
    std::int16_t reason;
};

TEST(BID_REJECTION_REASON, totally_unacceptable_only_far_below_the_value)
{
    const REASON_CASE cases[] = {
        {400000, 3000000, 0, 10},   // below 55 % and 2,600,000 short
        {1800000, 3000000, 0, 0},   // rejected for being below the counter-proposal, not unacceptable
        {1000000, 2900000, 0, 0},   // below 55 % but only 1,900,000 short
        {15000, 200000, 0, 10},     // below 10 % and 185,000 short
        {15000, 200000, 1, 0},      // ... which a reconsidered deal does not test
        {25000, 200000, 0, 0},      // not below 10 %
    };
    for (const REASON_CASE& c : cases)
        EXPECT_EQ(TRANSFER_MANAGER::bid_rejection_reason(c.total, c.value, 0, c.reconsider), c.reason) << c.total << " of " << c.value;
    EXPECT_EQ(TRANSFER_MANAGER::bid_rejection_reason(1800000, 3000000, 1024, 0), 1024);
}

TEST_F(ANSWER_TEST, a_prospect_moving_up_draws_the_first_team_appearance_money_proposal)
{
    const std::int32_t id = prospect();
    int weight = 0;
    std::unique_ptr<TRANSFER_OFFER> proposal = manager->make_prospect_proposal(6, id, &weight, 1000000);
    ASSERT_NE(proposal, nullptr);
    EXPECT_EQ(weight, 60);
    EXPECT_EQ(+proposal->fee, 800000);
    EXPECT_EQ(+proposal->first_team_appearance_fee, 300000);
    EXPECT_EQ(proposal->first_team_appearances, 20);

    // Ahead of the plain price (weight 50), it is the one the seller proposes.
    valuations.price[id] = 1000000;
    const std::int32_t slot = bid(id, 6, 820000).index;
    manager->answer_bid(slot, 0);
    const TRANSFER_OFFER& offer = *manager->get_offer_slot(slot);
    ASSERT_EQ(offer.state, 1);
    const TRANSFER_OFFER* stored = manager->get_negotiation_slot(offer.negotiation);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(+stored->first_team_appearance_fee, 300000);
    EXPECT_EQ(+stored->fee, 800000);

    // A richer nation's uncapped youngster draws international appearance money; a small step up nothing.
    database_tables().nations[database_tables().staff[id].nation].reputation = 5001;
    proposal = manager->make_prospect_proposal(6, id, &weight, 1000000);
    ASSERT_NE(proposal, nullptr);
    EXPECT_EQ(weight, 70);
    EXPECT_EQ(+proposal->international_appearance_fee, 300000);
    EXPECT_EQ(proposal->international_caps, 10);
    database_tables().clubs[6].reputation = 13;
    EXPECT_EQ(manager->make_prospect_proposal(6, id, &weight, 1000000), nullptr);
}

TEST_F(ANSWER_TEST, reasons_apply_by_age_division_and_rivalry)
{
    const std::int32_t slot = bid_for(500000, 1000000);
    const TRANSFER_OFFER& offer = *manager->get_offer_slot(slot);
    DATABASE_TABLES& t = database_tables();
    t.staff[player(sold)].date_of_birth = DATE::DATE_from_dmy(1, 0, 1977);  // 24
    EXPECT_FALSE(manager->reason_applies(8192, offer));
    t.staff[player(sold)].date_of_birth = DATE::DATE_from_dmy(1, 0, 1978);  // 23
    EXPECT_TRUE(manager->reason_applies(8192, offer));
    EXPECT_EQ(manager->reason_applies(4096, offer), std::int32_t{t.clubs[1].division} == std::int32_t{t.clubs[sold].division});
    t.clubs[sold].rivals[0] = no_link;
    t.clubs[sold].rivals[1] = no_link;
    t.clubs[sold].rivals[2] = no_link;
    t.clubs[1].rivals[0] = t.clubs[1].rivals[1] = t.clubs[1].rivals[2] = no_link;
    EXPECT_FALSE(manager->reason_applies(2048, offer));
    t.clubs[1].rivals[2] = sold;
    EXPECT_TRUE(manager->reason_applies(2048, offer));
    EXPECT_TRUE(manager->reason_applies(512, offer));

    contracts.main[player(sold)].set_squad_status(5);
    EXPECT_EQ(manager->get_squad_status_reason(offer), 8192);
    EXPECT_EQ(manager->get_reason_squad_status(player(sold), 1024), 2);
    EXPECT_EQ(manager->get_reason_squad_status(player(sold), 2048), 5);

    char text[50];
    TRANSFER_MANAGER::get_rejection_reason_text(10, text, sizeof text);
    EXPECT_STREQ(text, "The offer is totally unacceptable");
    // The "no reason" text carries a translator comment: its slot is given an empty value.
    TRANSFER_MANAGER::get_rejection_reason_text(0, text, sizeof text);
    EXPECT_STREQ(text, "None");
    char small[49] = "untouched";
    TRANSFER_MANAGER::get_rejection_reason_text(10, small, sizeof small);
    EXPECT_STREQ(small, "untouched");
    EXPECT_EQ(reports.error_count(), 1u);
}

// Every state falling due, as the shared table says: finished offers leave, the last grace gives ten days,
// states that wait for an event stay (with computer clubs on both sides).
TEST_F(ANSWER_TEST, offers_falling_due_follow_the_transition_table)
{
    for (int state = 2; state <= 20; ++state)
        for (const int round : {0, 3}) {
            SCOPED_TRACE(testing::Message() << "state " << state << " round " << round);
            const std::int32_t slot = bid_for(500000, 1000000);
            TRANSFER_OFFER& offer = *manager->get_offer_slot(slot);
            offer.state = static_cast<std::uint8_t>(state);
            offer.round = static_cast<std::uint8_t>(round);
            manager->advance_offer(slot);
            switch (due_action(state, round)) {
            case DUE_ACTION::remove:
                EXPECT_EQ(manager->get_offer_slot(slot) == nullptr || manager->get_offer_slot(slot)->index != slot, true);
                continue;
            case DUE_ACTION::last_grace:
                EXPECT_EQ(offer.round, 3);
                EXPECT_EQ(DATE(offer.decision_date), game_state().today.add_days(10));
                break;
            case DUE_ACTION::delay_over:
                EXPECT_EQ(offer.state, 2);  // 500,000 is below the price / 1.4: the seller refuses again
                break;
            case DUE_ACTION::buyer_offers_contract:
                EXPECT_EQ(offer.state, 3);  // the buyer cannot offer the player a contract: it withdraws
                break;
            case DUE_ACTION::buyer_answers:
            case DUE_ACTION::seller_answers:
                break;
            case DUE_ACTION::work_permits:
                EXPECT_EQ(offer.state, 14);  // no permit needed: both computer clubs confirm at once
                break;
            case DUE_ACTION::execute:
                EXPECT_EQ(offer.state, 20);  // the move is made
                EXPECT_EQ(+database_tables().staff[player(sold)].club, 1);
                break;
            default:
                EXPECT_EQ(offer.state, state);
                break;
            }
            manager->remove_offer(slot);
        }
    EXPECT_EQ(manager->offer_count(), 0);
}

TEST_F(ANSWER_TEST, a_human_side_is_handed_the_offer)
{
    humans.clubs = {sold};
    std::int32_t slot = bid_for(500000, 1000000);
    manager->advance_offer(slot);
    EXPECT_EQ(manager->get_offer_slot(slot)->state, 4);
    EXPECT_EQ(DATE(manager->get_offer_slot(slot)->decision_date), game_state().today.add_days(14));
    manager->remove_offer(slot);

    humans.clubs = {1};
    slot = bid_for(500000, 1000000);
    manager->get_offer_slot(slot)->state = 5;
    manager->advance_offer(slot);
    EXPECT_EQ(manager->get_offer_slot(slot)->state, 9);
}

// A human manager's bid from the seller's answer to the move: the computer club agrees at 85 % of its price, the
// human offers the player his contract, the player signs, the human confirms and the move is made with the fee.
TEST_F(ANSWER_TEST, a_human_bid_runs_from_the_seller_s_answer_to_the_move)
{
    struct SIGNING : CONTRACT_OFFERS {
        explicit SIGNING(CONTRACTS& held) : held(held) {}
        CONTRACTS& held;
        int sign_staff_contract(const STAFF_CONTRACT& terms, int) const override
        {
            held.main[terms.person] = terms;
            return 1;
        }
    } signing{contracts};
    SCOPED_SERVICE<CONTRACT_OFFER_CALLS> signs{&signing};
    humans.clubs = {1};
    const std::int32_t slot = bid_for(900000, 1000000);
    manager->answer_bid(slot, 0);
    TRANSFER_OFFER& offer = *manager->get_offer_slot(slot);
    ASSERT_EQ(offer.state, 5);
    manager->advance_offer(slot);
    EXPECT_EQ(offer.state, 9);  // the human's turn: a contract for the player
    manager->note_player_contract_offer(slot);
    EXPECT_EQ(offer.state, 7);
    STAFF_CONTRACT terms;
    terms.person = player(sold);
    terms.club = 1;
    terms.wage = 2000;
    terms.set_type(contract_fixed_term);
    terms.end_date = DATE::DATE_from_dmy(30, 5, 2005);
    manager->accept_personal_terms(player(sold), slot, terms, 11);
    EXPECT_EQ(offer.state, 12);  // the seller has confirmed; the human confirms from his news
    manager->confirm_completion(slot, 1);
    EXPECT_EQ(offer.state, 14);
    for (int part = 0; part < 2; ++part) {
        manager->process_time_of_day(game_state().today, game_state().time_of_day);
        if (++game_state().time_of_day == 3) {
            game_state().time_of_day = 0;
            game_state().today = game_state().today.add_days(1);
        }
    }
    EXPECT_EQ(offer.state, 20);
    EXPECT_EQ(+database_tables().staff[player(sold)].club, 1);
    ASSERT_FALSE(manager->past_transfers().empty());
    const PAST_TRANSFER& moved = manager->past_transfers().back();
    EXPECT_EQ(+moved.from_club, sold);
    EXPECT_EQ(+moved.fee, 900000);
    EXPECT_EQ(std::count(budgets.fees_paid.begin(), budgets.fees_paid.end(), std::pair<std::int32_t, std::int64_t>{1, 900000}), 1);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(ANSWER_TEST, a_cancelled_offer_leaves_the_player_uninvolved)
{
    const std::int32_t slot = bid_for(500000, 1000000);
    EXPECT_TRUE(manager->get_staff_info(player(sold)).flags & staff_involved);
    manager->cancel_offer(slot, 1, 11, 1, 10);
    EXPECT_EQ(manager->get_offer_slot(slot)->state, 16);
    EXPECT_EQ(DATE(manager->get_offer_slot(slot)->decision_date), game_state().today.add_days(10));
    EXPECT_FALSE(manager->get_staff_info(player(sold)).flags & staff_involved);
}

struct CONFIRMATION_CASE {
    std::uint8_t state;
    bool buyer;  // the buyer confirms, else the seller
    std::uint8_t after;
};

TEST_F(ANSWER_TEST, confirmations_in_either_order_reach_the_move)
{
    const CONFIRMATION_CASE cases[] = {
        {11, true, 13}, {13, false, 14}, {11, false, 12}, {12, true, 14},
        {13, true, 13},  // a second confirmation by the same side changes nothing
        {12, false, 12}, {8, true, 8},
    };
    for (const CONFIRMATION_CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.state} << (c.buyer ? " buyer" : " seller"));
        const std::int32_t slot = bid_for(500000, 1000000);
        TRANSFER_OFFER& offer = *manager->get_offer_slot(slot);
        offer.state = c.state;
        manager->confirm_completion(slot, c.buyer ? 1 : sold);
        EXPECT_EQ(offer.state, c.after);
        if (c.after == 14) {
            // A move of today is made at the next part of the day.
            EXPECT_EQ(DATE(offer.decision_date), game_state().today);
            EXPECT_EQ(offer.decision_time_of_day, game_state().time_of_day + 1);
        }
        manager->remove_offer(slot);
    }
    // A move dated later (the day after his contract ends) waits for its day instead of being made at once.
    const std::int32_t slot = bid_for(500000, 1000000);
    TRANSFER_OFFER& later = *manager->get_offer_slot(slot);
    later.deal_kind = 3;
    later.state = 13;
    manager->confirm_completion(slot, sold);
    EXPECT_EQ(later.state, 19);
    ASSERT_EQ(manager->future_transfers().size(), 1u);
    const FUTURE_TRANSFER due = manager->future_transfers()[0];
    EXPECT_EQ(+due.offer, slot);
    EXPECT_EQ(DATE(due.date), DATE::DATE_from_dmy(1, 6, 2004));
}

TEST_F(ANSWER_TEST, the_deal_moves_on_once_every_person_holds_his_contract_offer)
{
    valuations.price[player(sold)] = 1000000;
    TRANSFER_OFFER bid_with_players;
    bid_with_players.init_transfer_offer(&database_tables().staff[player(sold)], &database_tables().clubs[1], 500000);
    bid_with_players.part_exchange = std::make_unique<std::vector<PART_EXCHANGE_ENTRY>>();
    bid_with_players.part_exchange->push_back(PART_EXCHANGE_ENTRY{player(1), 0, 0, 0});
    bid_with_players.part_exchange->push_back(PART_EXCHANGE_ENTRY{player(25), 0, 0, 0});
    manager->add_transfer_offer(bid_with_players, nullptr);
    TRANSFER_OFFER& offer = *manager->get_offer_slot(bid_with_players.index);
    offer.state = 5;
    manager->note_player_contract_offer(offer.index);
    EXPECT_EQ(offer.state, 7);
    manager->note_exchange_contract_offer(offer.index, player(1));
    EXPECT_EQ(offer.state, 7);  // one of two
    manager->note_exchange_contract_offer(offer.index, player(25));
    EXPECT_EQ(offer.state, 8);

    offer.state = 5;
    offer.part_exchange->at(0).terms = 0;
    manager->note_exchange_contract_offer(offer.index, player(1));
    EXPECT_EQ(offer.state, 6);
    manager->note_player_contract_offer(offer.index);
    EXPECT_EQ(offer.state, 8);
}

TEST_F(ANSWER_TEST, a_delay_asked_for_is_a_week_and_only_one_at_a_time)
{
    const std::int32_t slot = bid_for(500000, 1000000);
    TRANSFER_OFFER& offer = *manager->get_offer_slot(slot);
    offer.state = 11;
    manager->request_delay(slot, sold, 0);
    EXPECT_EQ(offer.state, 17);
    EXPECT_EQ(offer.round, 1);
    EXPECT_EQ(DATE(offer.decision_date), game_state().today.add_days(7));
    manager->request_delay(slot, 1, 0);
    EXPECT_EQ(offer.state, 17);
    EXPECT_EQ(offer.round, 1);
    offer.state = 14;
    manager->request_delay(slot, 1, 8);  // the buyer waits for a window: a week, whatever the round
    EXPECT_EQ(offer.state, 18);
    EXPECT_EQ(offer.round, 2);
}

// The answers the news gives for a manager who cannot answer (on holiday), through the market's provider: each is
// the computer club's answer on the same path, taken only on an offer still open in the state its item names.
struct ABSENT_CASE {
    const char* name;
    bool loan;
    std::function<void(TRANSFER_MANAGER&, std::int32_t slot)> prepare;  // puts the offer in the state the item names
    std::function<void(const TRANSFER_RESPONSE_PROVIDER&, std::int32_t slot)> decide;
    std::uint8_t after;
    std::uint8_t or_after;  // a second outcome the answer may have (the player turns the buyer down at once)
};

void in_state(TRANSFER_MANAGER& market, std::int32_t slot, int state, int round = 0)
{
    market.get_offer_slot(slot)->state = static_cast<std::uint8_t>(state);
    market.get_offer_slot(slot)->round = static_cast<std::uint8_t>(round);
}

TEST_F(ANSWER_TEST, a_manager_who_cannot_answer_is_answered_for_as_a_computer_club)
{
    using PROVIDER = TRANSFER_RESPONSE_PROVIDER;
    const auto open = [](TRANSFER_MANAGER&, std::int32_t) {};
    const auto at = [](int state, int round = 0) { return [=](TRANSFER_MANAGER& m, std::int32_t slot) { in_state(m, slot, state, round); }; };
    const ABSENT_CASE cases[] = {
        // 800,000 of a 1,000,000 price draws the seller's own terms, 700,000 a rejection (as a computer seller).
        {"seller answers a bid", false, open, [](const PROVIDER& p, std::int32_t s) { p.decide_offer_as_seller(s); }, 1, 1},
        {"a loan is not a bid", true, open, [](const PROVIDER& p, std::int32_t s) { p.decide_offer_as_seller(s); }, 0, 0},
        {"a bid already answered", false, at(1), [](const PROVIDER& p, std::int32_t s) { p.decide_offer_as_seller(s); }, 1, 1},
        {"the clubs agree on a loan", true, open, [](const PROVIDER& p, std::int32_t s) { p.accept_offer(s); }, 8, 8},
        {"a loan refused", true, open, [](const PROVIDER& p, std::int32_t s) { p.reject_offer(s); }, 2, 2},
        {"a bid accepted", false, open, [](const PROVIDER& p, std::int32_t s) { p.accept_offer(s); }, 5, 15},
        {"a bid refused", false, open, [](const PROVIDER& p, std::int32_t s) { p.reject_offer(s); }, 2, 2},
        {"no acceptance once agreed", false, at(5), [](const PROVIDER& p, std::int32_t s) { p.reject_offer(s); }, 5, 5},
        // The buyer with no shortlist place for the player pulls out of the seller's terms.
        {"buyer answers the seller's terms", false, [](TRANSFER_MANAGER& m, std::int32_t s) { m.answer_bid(s, 0); },
         [](const PROVIDER& p, std::int32_t s) { p.decide_offer_as_buyer(s); }, 3, 3},
        {"no buyer's answer to a new bid", false, open, [](const PROVIDER& p, std::int32_t s) { p.decide_offer_as_buyer(s); }, 0, 0},
        {"no loan terms to take up on a bid", false, at(1), [](const PROVIDER& p, std::int32_t s) { p.decide_loan_as_buyer(s); }, 1, 1},
        {"the seller asked for a delay: the buyer withdraws", false, at(17),
         [](const PROVIDER& p, std::int32_t s) { p.withdraw_offer(s, 6); }, 3, 3},
        {"the buyer asked for a delay: the seller refuses", false, at(18), [](const PROVIDER& p, std::int32_t s) { p.refuse_offer(s, 6); },
         2, 2},
        {"a held bid withdrawn", false, at(1), [](const PROVIDER& p, std::int32_t s) { p.withdraw_offer(s, 0); }, 3, 3},
        {"a rejected offer stays rejected", false, at(2), [](const PROVIDER& p, std::int32_t s) { p.withdraw_offer(s, 0); }, 2, 2},
        {"finished talks stay finished", false, at(15, 3), [](const PROVIDER& p, std::int32_t s) { p.refuse_offer(s, 6); }, 15, 15},
        // The buyer offers the player the contract he asks for; none can be made here, so it withdraws.
        {"the buyer talks to the player", false, at(5),
         [](const PROVIDER& p, std::int32_t s) { p.player_decides_contract(1, player(sold), s); }, 3, 3},
        {"the seller has no contract to offer the player", false, at(5),
         [](const PROVIDER& p, std::int32_t s) { p.player_decides_contract(sold, player(sold), s); }, 5, 5},
        {"nobody offers a contract in the middle of the clubs' talks", false, at(1),
         [](const PROVIDER& p, std::int32_t s) { p.player_decides_contract(1, player(sold), s); }, 1, 1},
        {"the talks end", false, at(15), [](const PROVIDER& p, std::int32_t s) { p.set_round_counter(s, 3); }, 15, 15},
    };
    const PROVIDER provider;
    for (const ABSENT_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        std::int32_t slot = -1;
        if (c.loan) {
            slot = manager->add_loan_offer(&database_tables().staff[player(sold)], &database_tables().clubs[1],
                                           game_state().today.add_days(120), 50, 0, 0);
        } else {
            slot = bid_for(800000, 1000000);
        }
        ASSERT_GE(slot, 0);
        c.prepare(*manager, slot);
        c.decide(provider, slot);
        const TRANSFER_OFFER& offer = *manager->get_offer_slot(slot);
        EXPECT_TRUE(offer.state == c.after || offer.state == c.or_after) << int{offer.state};
        manager->remove_offer(slot);
    }
    // The talks that end are closed.
    const std::int32_t slot = bid_for(800000, 1000000);
    in_state(*manager, slot, 15);
    provider.set_round_counter(slot, 3);
    EXPECT_TRUE(manager->get_offer_slot(slot)->is_closed());
    manager->remove_offer(slot);
    EXPECT_EQ(reports.error_count(), 0u);
}

// The contract put to the player of an agreed deal is reported back to the news that asked for it: filed, or
// not made (and the bid withdrawn), or not for this club to offer.
TEST_F(ANSWER_TEST, a_contract_put_to_the_player_says_whether_it_was_filed)
{
    const TRANSFER_RESPONSE_PROVIDER provider;
    struct CASE {
        bool makes;
        std::int32_t club;
        bool filed;
        int state;
    };
    for (const CASE c : {CASE{true, 1, true, 5}, CASE{false, 1, false, 3}, CASE{true, sold, false, 5}}) {
        SCOPED_TRACE(testing::Message() << c.makes << " " << c.club);
        contract_offers.filed.clear();
        contract_offers.makes_contracts = c.makes;
        const std::int32_t slot = bid_for(800000, 1000000);
        in_state(*manager, slot, 5);
        EXPECT_EQ(provider.player_decides_contract(c.club, player(sold), slot), c.filed);
        EXPECT_EQ(contract_offers.filed.size(), c.filed ? 1u : 0u);
        EXPECT_EQ(manager->get_offer_slot(slot)->state, c.state);
        manager->remove_offer(slot);
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

// A slot the market never had, or one emptied since the item was written, takes no answer and breaks nothing.
TEST_F(ANSWER_TEST, an_answer_for_a_slot_out_of_range_or_emptied_does_nothing)
{
    const TRANSFER_RESPONSE_PROVIDER provider;
    const std::int32_t kept = bid_for(800000, 1000000);
    const std::int32_t emptied = bid(player(sold), 3, 800000).index;
    ASSERT_NE(kept, emptied);
    manager->remove_offer(emptied);
    for (const std::int32_t slot : {std::int32_t{-1}, emptied, manager->offer_capacity(), std::int32_t{INT32_MAX}}) {
        SCOPED_TRACE(slot);
        provider.decide_offer_as_seller(slot);
        provider.decide_offer_as_buyer(slot);
        provider.decide_loan_as_buyer(slot);
        provider.accept_offer(slot);
        provider.reject_offer(slot);
        provider.player_decides_contract(1, player(sold), slot);
        provider.set_round_counter(slot, 3);
        provider.withdraw_offer(slot, 0);
        provider.refuse_offer(slot, 6);
        provider.decline_confirmation(slot, 1);
    }
    EXPECT_EQ(manager->offer_count(), 1);
    EXPECT_EQ(manager->get_offer_slot(kept)->state, 0);
    // Clubs and people the item no longer names: nobody is given away, nobody is offered a contract.
    EXPECT_TRUE(provider.wants_to_keep_player(-1, player(sold), 1));
    EXPECT_TRUE(provider.wants_to_keep_player(sold, -5, 1));
    provider.player_decides_contract(-1, player(sold), kept);
    provider.player_decides_contract(1, database_tables().staff.size() + 3, kept);
    EXPECT_EQ(manager->get_offer_slot(kept)->state, 0);
    EXPECT_TRUE(contract_offers.filed.empty());
    EXPECT_EQ(reports.error_count(), 0u);
}

// A loan put to a club that proposed its own terms: the borrower who cannot answer takes them up, as a computer
// club does, and a new loan offer takes the old one's slot.
TEST_F(ANSWER_TEST, an_absent_borrower_takes_up_the_proposed_loan_terms)
{
    const TRANSFER_RESPONSE_PROVIDER provider;
    const std::int32_t slot = manager->add_loan_offer(&database_tables().staff[player(sold)], &database_tables().clubs[1],
                                                      game_state().today.add_days(120), 50, 0, 0);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(manager->propose_loan_terms(*manager->get_offer_slot(slot), game_state().today.add_days(90), 80, 0, 0), slot);
    const std::int32_t proposed = manager->get_offer_slot(slot)->transfer_id;
    ASSERT_EQ(manager->get_offer_slot(slot)->state, 1);
    provider.decide_offer_as_buyer(slot);  // a loan is not answered as a transfer
    EXPECT_EQ(manager->get_offer_slot(slot)->state, 1);
    provider.decide_loan_as_buyer(slot);
    const TRANSFER_OFFER* renewed = manager->get_offer_slot(slot);
    ASSERT_NE(renewed, nullptr);
    EXPECT_EQ(renewed->state, 0);
    EXPECT_EQ(renewed->type, 1);
    EXPECT_NE(renewed->transfer_id, proposed);
    // Each loan offer's contract is offered to the player with it.
    ASSERT_EQ(contract_offers.filed.size(), 2u);
    EXPECT_EQ(contract_offers.filed.back().second, slot);
    EXPECT_EQ(reports.error_count(), 0u);
}

}  // namespace
