// Storing offers: slots, the free-slot hint, the groups of offers for one person, counter-proposals, loans,
// removal and the comparison of terms.
#include "code/transfer/market_checks.h"
#include "tests/transfer/transfer_world.h"

namespace {

using namespace transfer_test;

// Returns a copy of the slots grouped with this offer, in group order. An empty result means
// either that the slot holds no offer or that the offer has no group list, so callers that need to
// tell the two apart must look at the slot itself.
std::vector<std::int32_t> group_of(const TRANSFER_MANAGER& m, std::int32_t slot)
{
    const TRANSFER_OFFER* offer = m.get_offer_slot(slot);
    return offer && offer->player_offers ? *offer->player_offers : std::vector<std::int32_t>{};
}

TEST_F(TRANSFER_TEST, a_new_game_starts_with_an_empty_market)
{
    EXPECT_EQ(manager->offer_capacity(), 0);
    EXPECT_EQ(manager->offer_count(), 0);
    EXPECT_EQ(manager->negotiation_capacity(), 0);
    EXPECT_EQ(manager->next_transfer_id(), 0);
    // -1 stands for "no hint"; slot 0 is a real slot and could not serve for that.
    EXPECT_EQ(manager->free_slot_hint(), -1);
    // The unary plus, used throughout these tests, turns a member into a plain temporary number,
    // so the macro never binds a reference to the member itself.
    EXPECT_EQ(+manager->current_date().year, 0);
    // There is one entry for each person and each club in the database from the start, before any
    // offer exists.
    EXPECT_EQ(manager->staff_info().size(), static_cast<std::size_t>(database_tables().staff.size()));
    EXPECT_EQ(manager->club_info().size(), static_cast<std::size_t>(database_tables().clubs.size()));
    // With no array yet, even slot 0 gives null.
    EXPECT_EQ(manager->get_offer_slot(0), nullptr);
    EXPECT_EQ(reports.boxes().size(), 0u);
}

TEST_F(TRANSFER_TEST, offers_take_slots_and_group_by_person_with_the_hint_used_once)
{
    // Three clubs bid for player 0 (club 0), then one for player 1.
    const TRANSFER_OFFER a = bid(player(0), 1);
    const TRANSFER_OFFER b = bid(player(0), 2);
    const TRANSFER_OFFER c = bid(player(0), 3);
    const TRANSFER_OFFER d = bid(player(1), 2);
    EXPECT_EQ(+a.index, 0);
    EXPECT_EQ(+b.index, 1);
    EXPECT_EQ(+c.index, 2);
    EXPECT_EQ(+d.index, 3);
    // The first offer creates room for fifty at once. Capacity counts slots, while offer_count
    // counts only the live offers.
    EXPECT_EQ(manager->offer_capacity(), 50);
    EXPECT_EQ(manager->offer_count(), 4);
    // Transfer ids are handed out from 0 in order of arrival, so the fourth offer has 3.
    EXPECT_EQ(+d.transfer_id, 3);
    EXPECT_EQ(group_of(*manager, 0), (std::vector<std::int32_t>{0, 1, 2}));
    // The offers for one person share a single list; the pointers are equal, not just the
    // contents. A change to the group is therefore seen from each of its offers.
    EXPECT_EQ(manager->get_offer_slot(2)->player_offers, manager->get_offer_slot(0)->player_offers);
    // The only offer for a person has no list at all until a second one arrives.
    EXPECT_EQ(group_of(*manager, 3), std::vector<std::int32_t>{});
    EXPECT_EQ(+manager->get_staff_info(player(0)).offer_count, 3);
    EXPECT_TRUE(manager->is_involved_in_transfer(player(0)));
    // Without a list to fill, the call just returns the number of offers.
    EXPECT_EQ(manager->get_player_offers(player(0), nullptr, 0), 3);

    // A club's second offer replaces its first in the same slot.
    const TRANSFER_OFFER b2 = bid(player(0), 2, 900000);
    EXPECT_EQ(+b2.index, 1);
    EXPECT_EQ(+manager->get_offer_slot(1)->fee, 900000);
    EXPECT_EQ(manager->offer_count(), 4);
    EXPECT_EQ(+manager->get_staff_info(player(0)).offer_count, 3);
    // The slot stays 1 but the offer joins its group again at the end, so {0, 1, 2} becomes {0, 2,
    // 1}. Group order is order of arrival, not of slots.
    EXPECT_EQ(group_of(*manager, 0), (std::vector<std::int32_t>{0, 2, 1}));
    EXPECT_EQ(manager->free_slot_hint(), -1);

    // Freeing slots 2 and 0 leaves the hint at 0; the next offer takes 0 and clears it, and the one after
    // does not follow a stale hint over a live offer.
    manager->remove_offer(2);
    EXPECT_EQ(manager->free_slot_hint(), 2);
    manager->remove_offer(0);
    EXPECT_EQ(manager->free_slot_hint(), 0);
    // A group that shrinks to one keeps its list, unlike an offer that was alone from the
    // beginning.
    EXPECT_EQ(group_of(*manager, 1), std::vector<std::int32_t>{1});
    const TRANSFER_OFFER e = bid(player(5), 7);
    EXPECT_EQ(+e.index, 0);
    EXPECT_EQ(manager->free_slot_hint(), -1);
    const TRANSFER_OFFER f = bid(player(6), 7);
    // Slots 0, 1 and 3 are live and the hint is gone, so the search finds 2.
    EXPECT_EQ(+f.index, 2);
    EXPECT_EQ(+manager->get_offer_slot(0)->player, player(5));
    // Four offers, two removed and two added.
    EXPECT_EQ(manager->offer_count(), 4);
    EXPECT_EQ(reports.boxes().size(), 0u);
}

TEST_F(TRANSFER_TEST, a_persons_offers_are_found_from_his_lowest_slot_as_offers_come_and_go_and_after_a_load)
{
    // Collects a person's slots through the manager's own lookup, not through an offer's list, so
    // the tests below can also ask about someone who has no offers left.
    const auto offers_of = [](const TRANSFER_MANAGER& m, std::int32_t person) {
        std::vector<std::int32_t> slots;
        m.get_player_offers(person, &slots, 1);
        return slots;
    };
    // Player 0 in slots 0, 2 and 4, player 1 in 1 and 3.
    for (const std::int32_t club : {1, 2, 3}) {
        bid(player(0), club);
        // Clubs 5 and 6 bid for player 1 between the bids for player 0, which makes the slots of
        // the two people alternate: 0, 2, 4 and 1, 3.
        if (club < 3) bid(player(1), club + 4);
    }
    EXPECT_EQ(offers_of(*manager, player(0)), (std::vector<std::int32_t>{0, 2, 4}));
    EXPECT_EQ(offers_of(*manager, player(1)), (std::vector<std::int32_t>{1, 3}));
    // His lowest slot freed, the next one leads; a new bid for him in the freed slot joins the group last.
    manager->remove_offer(0);
    EXPECT_EQ(offers_of(*manager, player(0)), (std::vector<std::int32_t>{2, 4}));
    EXPECT_EQ(+bid(player(0), 8).index, 0);
    // The search may start from the lowest slot, now 0 again, but the result keeps the order of
    // the group, where the new bid comes last.
    EXPECT_EQ(offers_of(*manager, player(0)), (std::vector<std::int32_t>{2, 4, 0}));
    // A slot taken over by another person's offer leaves the first person's offers.
    manager->remove_offer(3);
    // Slot 1 was player 1's lowest and is freed last, so the hint sends the next offer there. If
    // the lookup still led from player 1 to slot 1, it would return player 2's offer as his.
    manager->remove_offer(1);
    EXPECT_EQ(offers_of(*manager, player(1)), std::vector<std::int32_t>{});
    EXPECT_EQ(+bid(player(2), 9).index, 1);
    EXPECT_EQ(offers_of(*manager, player(1)), std::vector<std::int32_t>{});
    EXPECT_EQ(offers_of(*manager, player(2)), std::vector<std::int32_t>{1});

    // The loaded market has to rebuild the lookup from the saved offers. The comparison covers the
    // order in each group as well as its members, and includes player 1, who has none.
    const auto loaded = TRANSFER_MANAGER::read_member(manager->write_member(), -transfer_save_version_current);
    ASSERT_NE(loaded, nullptr) << get_debug_text();
    for (const std::int32_t person : {player(0), player(1), player(2)})
        EXPECT_EQ(offers_of(*loaded, person), offers_of(*manager, person)) << person;
    EXPECT_EQ(reports.boxes().size(), 0u);
}

TEST_F(TRANSFER_TEST, a_removed_high_slot_hint_never_sends_an_offer_over_a_live_one)
{
    // Club 9 bids for four people, which fills slots 0 to 3.
    for (int p = 0; p < 4; ++p) bid(player(p), 9);
    manager->remove_offer(1);
    // The hint is 1; another club's offer for player 1 fills it and the hint goes.
    EXPECT_EQ(+bid(player(1), 10).index, 1);
    EXPECT_EQ(manager->free_slot_hint(), -1);
    // With slots 0 to 3 live again and no hint left, the offer goes to the first slot past them.
    EXPECT_EQ(+bid(player(8), 10).index, 4);
    for (int slot = 0; slot < 5; ++slot) ASSERT_NE(manager->get_offer_slot(slot), nullptr) << slot;
}

TEST_F(TRANSFER_TEST, a_new_offer_without_a_hint_takes_the_lowest_free_slot_also_after_a_load)
{
    for (int p = 0; p < 8; ++p) bid(player(p), 9);
    // Two holes are made, 5 first and 2 second, so the hint remembers 2 and nothing but a search
    // can find 5.
    manager->remove_offer(5);
    manager->remove_offer(2);
    // The hint (2) first, then the lowest free slot below the live ones, then the first past them.
    EXPECT_EQ(+bid(player(10), 9).index, 2);
    EXPECT_EQ(+bid(player(11), 9).index, 5);
    EXPECT_EQ(+bid(player(12), 9).index, 8);
    // A club's new offer for a person keeps its slot; another club's joins the lowest free one.
    manager->remove_offer(6);
    manager->remove_offer(1);
    manager->remove_offer(3);
    // Club 9 already has an offer for player 4 in slot 4, so this one replaces it there although
    // slots 1, 3 and 6 are free.
    EXPECT_EQ(+bid(player(4), 9, 700000).index, 4);
    // Slot 3 was freed last, yet the offer goes to 1, the lowest free slot.
    EXPECT_EQ(+bid(player(4), 10).index, 1);
    EXPECT_EQ(group_of(*manager, 4), (std::vector<std::int32_t>{4, 1}));
    EXPECT_EQ(+bid(player(13), 9).index, 3);

    // Slot 6 is still empty when the market is saved. The gap must survive the load, or the offers
    // would change their slots and the links by slot would point to the wrong ones.
    const auto loaded = TRANSFER_MANAGER::read_member(manager->write_member(), -transfer_save_version_current);
    ASSERT_NE(loaded, nullptr) << get_debug_text();
    TRANSFER_MANAGER* const running = manager;
    // bid works on the fixture's manager, so the loaded market takes its place for two offers: 6
    // fills the gap, and 9 is the first past slots 0 to 8.
    manager = loaded.get();
    EXPECT_EQ(+bid(player(14), 9).index, 6);
    EXPECT_EQ(+bid(player(15), 9).index, 9);
    // The running market must be put back before the loaded one is destroyed at the end of the
    // test, or the fixture would be left with a dangling pointer. The checks in between are EXPECT
    // and not ASSERT, so a failure cannot return early and skip this line.
    manager = running;
    EXPECT_EQ(reports.boxes().size(), 0u);
}

TEST_F(TRANSFER_TEST, the_array_grows_by_fifty_and_a_fee_of_zero_has_no_instalments)
{
    for (int p = 0; p < 40; ++p) bid(player(p), 20);
    // 40 + 11 = 51 offers, one more than the first fifty slots hold, so the array grows once, to
    // 100.
    for (int p = 0; p < 11; ++p) bid(player(p), 21);
    EXPECT_EQ(manager->offer_capacity(), 100);
    EXPECT_EQ(manager->offer_count(), 51);
    TRANSFER_OFFER free_move;
    free_move.init_transfer_offer(&database_tables().staff[player(30)], &database_tables().clubs[22], 0);
    // The months are set on purpose together with a fee of 0; adding the offer must clear them, as
    // there is nothing to spread.
    free_move.instalment_months = 12;
    manager->add_transfer_offer(free_move, nullptr);
    EXPECT_EQ(+manager->get_offer_slot(free_move.index)->instalment_months, 0);
}

TEST_F(TRANSFER_TEST, first_decisions_by_the_selling_side)
{
    // A human seller answers in 28 days; a computer one within days; a computer buyer's contract-only offer
    // waits for its contract offer.
    humans.clubs = {0};
    const TRANSFER_OFFER to_human = bid(player(0), 5);
    const TRANSFER_OFFER* stored = manager->get_offer_slot(to_human.index);
    EXPECT_EQ(DATE(stored->decision_date).days_since(game_state().today), 28);
    const TRANSFER_OFFER to_computer = bid(player(1), 5);
    stored = manager->get_offer_slot(to_computer.index);
    // Only the upper limit is checked for a computer seller, while the human seller's 28 days are
    // exact.
    EXPECT_LE(DATE(stored->decision_date).days_since(game_state().today), 4);
    TRANSFER_OFFER direct;
    direct.init_transfer_offer(&database_tables().staff[player(2)], &database_tables().clubs[5], 0);
    direct.contract_only = 1;
    manager->add_transfer_offer(direct, nullptr);
    stored = manager->get_offer_slot(direct.index);
    EXPECT_EQ(+stored->state, 7);
    // Adds 1 for each entry in any decision list that names this slot. The sum must be 0, as a
    // filed offer would come up for a decision while it is still waiting.
    int filed = 0;
    for (int list = 0; list < decision_list_count; ++list)
        for (const std::int32_t slot : manager->decision_list(list)) filed += slot == direct.index;
    EXPECT_EQ(filed, 0);
}

TEST_F(TRANSFER_TEST, counter_proposals_point_back_and_are_replaced_in_their_slot)
{
    TRANSFER_OFFER offer = bid(player(0), 4);
    TRANSFER_OFFER* stored = manager->get_offer_slot(offer.index);
    // The proposal starts as a copy of the stored offer, so it differs from it only in the fee.
    TRANSFER_OFFER proposal(*stored);
    proposal.fee = 800000;
    manager->add_counter_proposal(*stored, proposal, 1);
    EXPECT_EQ(+stored->state, 1);
    // The offer holds the proposal's slot in the separate negotiation array, 0 here, and the
    // proposal's index holds the offer's slot. The two links must agree, and the market checks
    // look for a break between them.
    EXPECT_EQ(+stored->negotiation, 0);
    EXPECT_EQ(+stored->made_public, 1);
    EXPECT_EQ(manager->negotiation_count(), 1);
    const TRANSFER_OFFER* held = manager->get_negotiation_slot(0);
    EXPECT_EQ(+held->index, +offer.index);
    // Proposals draw their ids from the same counter as offers: the bid took 0, so this one has 1
    // and its replacement 2.
    EXPECT_EQ(+held->transfer_id, 1);
    // A proposal is not an offer in its own right and stays out of the person's group.
    EXPECT_EQ(held->player_offers, nullptr);
    proposal.fee = 700000;
    manager->add_counter_proposal(*stored, proposal, 0);
    // The second proposal takes over the first one's slot, so an offer has at most one at a time.
    EXPECT_EQ(manager->negotiation_count(), 1);
    EXPECT_EQ(+manager->get_negotiation_slot(0)->fee, 700000);
    EXPECT_EQ(+manager->get_negotiation_slot(0)->transfer_id, 2);
    // Removing the offer must take its proposal along, which would otherwise point back to an
    // empty slot.
    manager->remove_offer(offer.index);
    EXPECT_EQ(manager->negotiation_count(), 0);
    EXPECT_EQ(manager->get_negotiation_slot(0), nullptr);
}

TEST_F(TRANSFER_TEST, part_exchange_counts_follow_the_offers)
{
    TRANSFER_OFFER offer;
    offer.init_transfer_offer(&database_tables().staff[player(0)], &database_tables().clubs[1], 2000000);
    // The vector is spelled out because make_unique cannot deduce a bare list in braces. In each
    // entry the person comes first and the state of his terms second: 0 for player(1), 1 for
    // player(25).
    offer.part_exchange = std::make_unique<std::vector<PART_EXCHANGE_ENTRY>>(
        std::vector<PART_EXCHANGE_ENTRY>{{player(1), 0, 2, 0}, {player(25), 1, 2, 0}});
    manager->add_transfer_offer(offer, nullptr);
    EXPECT_EQ(+manager->get_staff_info(player(1)).part_exchange_count, 1);
    EXPECT_EQ(+manager->get_staff_info(player(25)).part_exchange_count, 1);
    std::vector<std::int32_t> slots;
    // The person can be found from either side: his count says how many offers include him, and
    // this call gives their slots.
    EXPECT_EQ(manager->get_part_exchange_offers(player(1), &slots), 1);
    EXPECT_EQ(slots, std::vector<std::int32_t>{offer.index});
    TRANSFER_OFFER* stored = manager->get_offer_slot(offer.index);
    EXPECT_EQ(stored->get_person_terms(player(25)), 1);
    // player(3) has no part in the offer and reads as 4, the same value as someone who has
    // refused.
    EXPECT_EQ(stored->get_person_terms(player(3)), 4);
    // Taking player(1) out turns his share into cash: the fee rises from 2000000 to 2200000. His
    // count must fall in the same step, or he would still pass for part of a deal.
    stored->remove_part_exchange_player(player(1));
    EXPECT_EQ(+stored->fee, 2000000 + 200000);
    EXPECT_EQ(+manager->get_staff_info(player(1)).part_exchange_count, 0);
    // Removal lowers the counts of the people still in the offer: player(25) in the exchange and
    // player(0) as the wanted person.
    manager->remove_offer(offer.index);
    EXPECT_EQ(+manager->get_staff_info(player(25)).part_exchange_count, 0);
    EXPECT_EQ(+manager->get_staff_info(player(0)).offer_count, 0);
}

TEST_F(TRANSFER_TEST, the_wanted_person_of_a_withdrawn_offer_has_refused)
{
    TRANSFER_OFFER offer = bid(player(0), 1);
    TRANSFER_OFFER* stored = manager->get_offer_slot(offer.index);
    stored->player_terms = 2;
    stored->state = 3;
    // The call does more than read: in state 3 it overrides the stored 2 and writes 4 back. That
    // is why the field is checked only after it.
    EXPECT_EQ(stored->get_person_terms(player(0)), 4);
    EXPECT_EQ(+stored->player_terms, 4);
}

TEST_F(TRANSFER_TEST, loans_file_their_contract_offer_and_proposed_terms_become_an_offer)
{
    const DATE end = game_state().today.add_weeks(20);
    const std::int32_t slot = manager->add_loan_offer(&database_tables().staff[player(0)], &database_tables().clubs[6], end, 50, 1, 0);
    ASSERT_EQ(slot, 0);
    ASSERT_EQ(contract_offers.filed.size(), 1u);
    EXPECT_EQ(+contract_offers.filed[0].second, 0);
    // 50 % of a weekly wage of 1000 gives 500. The 750, 700 and 600 further down are parts of the
    // same 1000.
    EXPECT_EQ(+contract_offers.filed[0].first.wage, 500);
    EXPECT_EQ(+manager->get_offer_slot(0)->type, 1);

    // The lending club proposes 75 % of his wage; the borrower takes it up at 70 %, or at 60 % when its
    // budget pays only 600 a week. Taking it up replaces the loan offer, and the proposal goes with it.
    TRANSFER_OFFER* loan = manager->get_offer_slot(0);
    // Proposing stores the terms apart from the offer, under the person and the borrowing club,
    // here club 6. Nothing is filed until the borrower takes them up.
    EXPECT_EQ(manager->propose_loan_terms(*loan, end, 75, 1, 1), 0);
    // The list of proposed loan contracts is optional and has to exist once the first proposal is
    // made.
    ASSERT_TRUE(manager->loan_contracts().has_value());
    EXPECT_EQ(+manager->find_loan_contract(player(0), 6)->wage, 750);
    budgets.budget = 600;
    // 70 % would be 700, above the budget of 600, so the offer is cut to 600. The second filed
    // contract carries that wage.
    manager->offer_proposed_loan(0);
    ASSERT_EQ(contract_offers.filed.size(), 2u);
    EXPECT_EQ(+contract_offers.filed[1].first.wage, 600);
    EXPECT_EQ(manager->find_loan_contract(player(0), 6), nullptr);
    budgets.budget = 1000000;
    // The first proposal was used up, so a new one is needed. The offer is fetched again from slot
    // 0 because taking up the terms replaced it, and the earlier pointer must not be relied on.
    manager->propose_loan_terms(*manager->get_offer_slot(0), end, 75, 1, 1);
    manager->offer_proposed_loan(0);
    ASSERT_EQ(contract_offers.filed.size(), 3u);
    EXPECT_EQ(+contract_offers.filed[2].first.wage, 700);
    EXPECT_EQ(contract_offers.filed[2].first.release_clauses[1], 1);
    EXPECT_EQ(reports.boxes().size(), 0u);
}

TEST_F(TRANSFER_TEST, a_proposed_loan_without_terms_or_a_contract_is_cancelled)
{
    const std::int32_t slot = manager->add_loan_offer(&database_tables().staff[player(0)], &database_tables().clubs[6],
                                                      game_state().today.add_weeks(20), 50, 1, 0);
    // Nobody has proposed terms for this loan. The offer goes to state 16, one error is reported,
    // and the one contract on file is still that of the original loan offer.
    manager->offer_proposed_loan(slot);
    EXPECT_EQ(+manager->get_offer_slot(slot)->state, 16);
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_EQ(contract_offers.filed.size(), 1u);

    // A main wage of 0 offers the whole wage without dividing by it.
    contracts.main[player(0)].wage = 0;
    TRANSFER_OFFER* loan = manager->get_offer_slot(slot);
    // The failed attempt left the offer in state 16; back at 0 it can be proposed for again.
    loan->state = 0;
    manager->propose_loan_terms(*loan, game_state().today.add_weeks(20), 40, 0, 0);
    budgets.budget = 1000000;
    manager->offer_proposed_loan(slot);
    // The second contract shows that the wage of 0 was worked through to the end and the offer
    // filed.
    EXPECT_EQ(contract_offers.filed.size(), 2u);
}

// One change to an offer and whether the terms still count as the same. The change is a plain
// function pointer, so the lambdas used for it cannot capture anything.
struct TERMS_CASE {
    const char* name;
    void (*change)(TRANSFER_OFFER&);
    int same;
};

TEST_F(TRANSFER_TEST, has_same_terms)
{
    // The comparison goes by what the terms amount to, not by raw fields. A fee of -5 or a sell-on
    // of -10 equals none, and 40 appearances mean nothing without a fee. Of the deal kind only the
    // low bits count: 3 differs from the base while 0x30 does not.
    const TERMS_CASE cases[] = {
        {"identical", [](TRANSFER_OFFER&) {}, 1},
        {"another fee", [](TRANSFER_OFFER& o) { o.fee += 1; }, 0},
        {"a negative appearance fee reads as none", [](TRANSFER_OFFER& o) { o.first_team_appearance_fee = -5; }, 1},
        {"an appearance count without a fee", [](TRANSFER_OFFER& o) { o.first_team_appearances = 40; }, 1},
        {"an international fee", [](TRANSFER_OFFER& o) { o.international_appearance_fee = 1000; }, 0},
        {"a negative sell-on reads as none", [](TRANSFER_OFFER& o) { o.sell_on_percentage = -10; }, 1},
        {"a sell-on", [](TRANSFER_OFFER& o) { o.sell_on_percentage = 10; }, 0},
        {"instalments", [](TRANSFER_OFFER& o) { o.instalment_months = 6; }, 0},
        {"another deal kind", [](TRANSFER_OFFER& o) { o.deal_kind = 3; }, 0},
        {"the high bits of the deal kind", [](TRANSFER_OFFER& o) { o.deal_kind = 0x30; }, 1},
        {"a part-exchange list", [](TRANSFER_OFFER& o) {
             o.part_exchange = std::make_unique<std::vector<PART_EXCHANGE_ENTRY>>(std::vector<PART_EXCHANGE_ENTRY>{{30, 0, 0, 0}});
         }, 0},
    };
    TRANSFER_OFFER base;
    base.init_transfer_offer(&database_tables().staff[player(0)], &database_tables().clubs[1], 1000000);
    for (const TERMS_CASE& c : cases) {
        // Each case starts from a fresh copy, so the changes do not add up.
        TRANSFER_OFFER other(base);
        c.change(other);
        EXPECT_EQ(base.has_same_terms(other), c.same) << c.name;
        // The comparison is made both ways, as a check that walks only one side's terms could miss
        // something that just the other side has.
        EXPECT_EQ(other.has_same_terms(base), c.same) << c.name;
    }
    // Part-exchange lists with the same people in another order.
    TRANSFER_OFFER x(base);
    TRANSFER_OFFER y(base);
    x.part_exchange = std::make_unique<std::vector<PART_EXCHANGE_ENTRY>>(std::vector<PART_EXCHANGE_ENTRY>{{30, 0, 0, 0}, {31, 0, 0, 0}});
    // The lists differ in order and in the second value of person 31, and still count as the same:
    // only who is in them matters.
    y.part_exchange = std::make_unique<std::vector<PART_EXCHANGE_ENTRY>>(std::vector<PART_EXCHANGE_ENTRY>{{31, 2, 0, 0}, {30, 0, 0, 0}});
    EXPECT_EQ(x.has_same_terms(y), 1);
    // Both lists keep two entries, so comparing their lengths is not enough; 31 is now missing
    // from the second.
    y.part_exchange->at(0).person = 32;
    EXPECT_EQ(x.has_same_terms(y), 0);
}

TEST_F(TRANSFER_TEST, templates_refuse_a_missing_person_or_club)
{
    TRANSFER_OFFER offer;
    // 77 is a marker. The second call below brings a fee of 5, so a template that wrote anything
    // before finding the club missing would show here.
    offer.fee = 77;
    offer.init_loan_offer(nullptr, &database_tables().clubs[0]);
    offer.init_transfer_offer(&database_tables().staff[player(0)], nullptr, 5);
    EXPECT_EQ(+offer.fee, 77);
    // One error for each refused call: the missing person, then the missing club.
    EXPECT_EQ(reports.error_count(), 2u);
    offer.init_loan_offer(&database_tables().staff[player(0)], &database_tables().clubs[3]);
    EXPECT_EQ(+offer.type, 1);
    EXPECT_EQ(+offer.job, 11);
    EXPECT_EQ(+offer.first_team_appearances, 10);
    // -1 means that no counter-proposal belongs to the offer; 0 would name a real negotiation
    // slot.
    EXPECT_EQ(+offer.negotiation, -1);
}

TEST_F(TRANSFER_TEST, get_offer_slot_treats_every_index_outside_the_array_as_slot_zero)
{
    bid(player(0), 1);
    bid(player(1), 1);
    const TRANSFER_OFFER* first = manager->get_offer_slot(0);
    EXPECT_EQ(manager->get_offer_slot(-1), first);
    // The array has fifty slots, 0 to 49, so 50 is the first index past its end. A null result
    // therefore tells a caller that a slot is empty, not that the index was out of range.
    EXPECT_EQ(manager->get_offer_slot(50), first);
    EXPECT_EQ(+manager->get_offer_slot(1)->player, player(1));
}

}  // namespace

namespace {

using namespace transfer_test;

// Builds a small sound market that the tests then disturb. It can be built repeatedly within one
// test, which the tables of cases rely on.
class MARKET_CHECK_TEST : public TRANSFER_TEST {
protected:
    // Three bids, the first with a counter-proposal, and a shortlist pair.
    void build_market()
    {
        // The old market goes first, so damage from one case cannot reach the next. Pointers into
        // it are dead from here on. The database tables are not reset, so a test that changes them
        // has to restore them itself.
        destroy_transfer_manager();
        manager = create_transfer_manager(nullptr, 0);
        for (int p = 0; p < 3; ++p) bid(player(p), 10);
        TRANSFER_OFFER* first = manager->get_offer_slot(0);
        // The proposal lands in negotiation slot 0 and belongs to offer 0, which gives the checks
        // a pair of links to follow.
        manager->add_counter_proposal(*first, *first, 0);
        manager->shortlist_manager()->add_to_index(player(4), 7);
    }
};

TEST_F(MARKET_CHECK_TEST, the_market_checks_find_broken_links_and_counts)
{
    struct BREAK {
        const char* name;
        void (*damage)(TRANSFER_MANAGER&);
    };
    // Each entry spoils one thing in an otherwise sound market; the first spoils nothing and
    // guards against false alarms. In the second, for instance, the proposal of offer 0 is made to
    // point to offer 2, while offer 0 still points to the proposal.
    const BREAK breaks[] = {
        {"nothing broken", [](TRANSFER_MANAGER&) {}},
        {"a counter-proposal that does not point back", [](TRANSFER_MANAGER& m) { m.get_negotiation_slot(0)->index = 2; }},
        {"a person's count that disagrees", [](TRANSFER_MANAGER& m) { m.staff_info()[static_cast<std::size_t>(player(1))].offer_count = 2; }},
        {"a due offer missing from its list", [](TRANSFER_MANAGER& m) {
             TRANSFER_OFFER& o = *m.get_offer_slot(1);
             // The date moves by three days but the offer is not filed again, so it stays in the
             // list for its old date.
             o.decision_date = DATE(o.decision_date).add_days(3);
         }},
        {"a sell-on record without its flag", [](TRANSFER_MANAGER& m) { m.add_next_sale_percentage(NEXT_SALE_PERCENTAGE{10, 1, 2, player(4)}); }},
        {"appearance money out of order", [](TRANSFER_MANAGER& m) {
             // The records must run in ascending order of person, and 5 stands before 4 here. Both
             // people get their flag below, so the order is the only rule broken.
             m.first_team_appearance_money().push_back(APPEARANCE_MONEY{player(5), 1000, 10, 2});
             m.first_team_appearance_money().push_back(APPEARANCE_MONEY{player(4), 1000, 10, 2});
             m.staff_info()[static_cast<std::size_t>(player(4))].flags |= staff_first_team_money;
             m.staff_info()[static_cast<std::size_t>(player(5))].flags |= staff_first_team_money;
         }},
        {"a future transfer of an offer not agreed", [](TRANSFER_MANAGER& m) {
             m.add_future_transfer(*m.get_offer_slot(1), DATE::DATE_from_dmy(1, 7, 2001));
             // The state is changed after the transfer was recorded, which leaves a record for an
             // offer that is not agreed.
             m.get_offer_slot(1)->state = 5;
         }},
        {"past transfers out of date order", [](TRANSFER_MANAGER& m) {
             // 20 May is stored before 10 May, while the list has to run from the earlier date to
             // the later.
             for (const int day : {20, 10}) {
                 PAST_TRANSFER record{};
                 record.date = DATE::DATE_from_dmy(static_cast<std::int16_t>(day), 5, 2001);
                 m.past_transfers().push_back(record);
             }
         }},
    };
    for (const BREAK& b : breaks) {
        SCOPED_TRACE(b.name);
        build_market();
        b.damage(*manager);
        std::vector<std::string> found;
        check_transfer_market(*manager, found);
        // The first entry is recognised by its address, which works because the loop takes the
        // cases by reference. The others need only produce some finding; which one is not checked.
        if (&b == breaks) EXPECT_TRUE(found.empty());
        else EXPECT_FALSE(found.empty());
    }
}

// Two permit holders, seen once; then one check after their counts moved, with the club's recorded and
// unrecorded matches in between.
TEST_F(MARKET_CHECK_TEST, the_permit_counts_grow_with_the_clubs_matches_and_no_faster)
{
    struct CASE {
        const char* name;
        int first_added;     // to the first holder's played plus missed
        int second_added;
        bool first_moves;    // the first holder changes club in between
        int recorded;        // the matches of the first holder's club
        int unrecorded;
        std::size_t breaks;
    };
    // A holder's played plus missed may not grow by more than his club's matches, recorded or not,
    // so 2 after one match is a break. A recorded match must also raise the count of at least one
    // holder at the club: in the second case the first holder's growth covers the other, while in
    // the fifth nobody grows and the club yields one break, not one per holder.
    const CASE cases[] = {
        {"one match, played and missed", 1, 1, false, 1, 0, 0},
        {"two more than one match", 2, 0, false, 1, 0, 1},
        {"a match of the club not recorded", 1, 0, false, 0, 1, 0},
        {"a count that grows with no match", 1, 0, false, 0, 0, 1},
        {"matches and no count grew", 0, 0, false, 1, 0, 1},
        {"a holder who moved starts again", 3, 0, true, 0, 0, 0},
    };
    DATABASE_TABLES& t = database_tables();
    const std::int32_t first = player(0), second = player(1);
    const std::int32_t club = t.staff[first].club;
    // Both holders are put in one club, so a single match concerns them both.
    t.staff[second].club = club;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        build_market();
        // The last case moves him, and rebuilding the market does not undo that, so his club is
        // set each time.
        t.staff[first].club = club;
        manager->add_work_permit(first, 0, 2001, 1);
        manager->add_work_permit(second, 0, 2001, 1);
        // The memory between two checks: the counts seen last time and the number of absences
        // noted so far. Both have to start afresh with each new market.
        std::vector<PERMIT_COUNT> seen;
        std::uint64_t unavailable = 0;
        std::vector<std::string> found;
        std::vector<int> counted(static_cast<std::size_t>(t.clubs.size()), 0), unrecorded(counted.size(), 0);
        // The first check has nothing to compare with. It only records the starting counts and so
        // must find nothing.
        check_work_permit_counts(*manager, counted, unrecorded, seen, unavailable, found);
        ASSERT_TRUE(found.empty());
        // One holder grows by a match played and the other by a match missed, as the rule looks at
        // the sum of the two.
        manager->find_work_permit(first)->played = static_cast<std::uint16_t>(c.first_added);
        manager->find_work_permit(second)->missed = static_cast<std::uint16_t>(c.second_added);
        if (c.first_moves) t.staff[first].club = club + 1;
        counted[static_cast<std::size_t>(club)] = c.recorded;
        unrecorded[static_cast<std::size_t>(club)] = c.unrecorded;
        check_work_permit_counts(*manager, counted, unrecorded, seen, unavailable, found);
        EXPECT_EQ(found.size(), c.breaks);
    }
    // A holder who could not play (injured, banned, away, ineligible) leaves the counts as they were without
    // a broken rule.
    build_market();
    // The last case left him at another club.
    t.staff[first].club = club;
    manager->add_work_permit(first, 0, 2001, 1);
    std::vector<PERMIT_COUNT> seen;
    std::uint64_t unavailable = 0;
    std::vector<std::string> found;
    std::vector<int> counted(static_cast<std::size_t>(t.clubs.size()), 0), unrecorded(counted.size(), 0);
    check_work_permit_counts(*manager, counted, unrecorded, seen, unavailable, found);
    // The match is recorded but no count grows, which would be a break on its own, as in the fifth
    // case above.
    counted[static_cast<std::size_t>(club)] = 1;
    manager->note_permit_holder_unavailable();
    check_work_permit_counts(*manager, counted, unrecorded, seen, unavailable, found);
    EXPECT_TRUE(found.empty());
    // The absence excuses one check only. The match array is read as the matches since the
    // previous check, so the 1 still in it counts as a new match, and without a new note it is a
    // break.
    check_work_permit_counts(*manager, counted, unrecorded, seen, unavailable, found);
    EXPECT_EQ(found.size(), 1u);
}

}  // namespace
