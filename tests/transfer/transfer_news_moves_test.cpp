// The transfer news of a deal's later life: the former clubs' shares of a fee and their news, clause
// payments, delays, cancellations, part-exchange removals and releases, agreed and held moves, loans and
// work permits: each type's fields and its wording per reader.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "code/database/game_state.h"
#include "code/transfer/transfer_news.h"
#include "tests/transfer/transfer_news_fixture.h"

namespace transfer_test {
namespace {

// The part of a text before its second paragraph.
std::string first_paragraph(const std::string& text) { return text.substr(0, text.find("\n\n")); }

// An item of the type naming player(24) (club 0's) in fields `at`..`at` + 3.
NEWS_ITEM item_for(int type, int at = 0, std::int32_t person = player(24))
{
    // Callers set their other fields outside the four taken by the person. Types that keep clubs
    // in fields 0 and 1, such as 4016, 4013 and 4027, therefore pass 2 for `at`. The default
    // player reads as First48 Second48 in the expected texts, since the number in a name here is
    // the player's number plus 24: player(5) is First29 and player(33) is First57.
    NEWS_ITEM item(type, 0);
    transfer_news::store_person(item, at, person);
    return item;
}

// The pool is 5% of 1,000,000, so 50,000, split by each former club's years over their sum W. With
// 3 and 1 years W is 4: club 9 gets 50,000 x 3/4 = 37,500 and club 4 gets 12,500. The seller's
// income then takes a negative entry for the sum actually paid, -50,000.
TEST_F(TRANSFER_NEWS_TEST, the_former_clubs_share_five_percent_of_the_fee_out_of_the_sellers_receipt)
{
    // Club 3 buys club 5's player for 1,000,000; club 9 (human) and club 4 formed him.
    struct BOOKS : BUDGETS {
        // Ids of the clubs that report having no accounts in the current case; an empty set gives
        // every club accounts.
        std::set<std::int32_t> without;
        bool has_club_finance(const CLUB& club) const override { return without.count(std::int32_t{club.id}) == 0; }
    };
    using PAID = std::vector<std::pair<std::int32_t, std::int64_t>>;
    // One seller's history and the income entries it must produce, in order. An empty `paid` means
    // that nothing at all is booked, not even a zero entry for the seller.
    struct CASE {
        const char* name;
        int age;
        std::vector<std::pair<std::int32_t, int>> formers;  // oldest first
        std::set<std::int32_t> without_accounts;
        PAID paid;  // the shares, then the seller's receipt cut by their sum
        // Being paid is not enough for an item: the 25,000 of the zero-years case stays below club
        // 9's threshold of 34,000, while 37,500 passes it.
        bool item_for_club_9;
    };
    // A zero year count weighs 1 in the club's own share but 0 in W. With 0 and 2 years W is 2, so
    // club 9 gets 50,000 x 1/2 = 25,000 and club 4 gets 50,000 x 2/2 = 50,000, and the seller pays
    // 75,000. A club without accounts still counts in W: club 9 stays at 37,500 and the missing
    // 12,500 is not taken from the seller.
    const CASE cases[] = {
        {"three and one years", 25, {{9, 3}, {4, 1}}, {}, {{9, 37500}, {4, 12500}, {5, -50000}}, true},
        {"a 22-year-old", 22, {{9, 3}, {4, 1}}, {}, {}, false},
        {"no former club", 25, {}, {}, {}, false},
        {"a year count of 0 counts once but adds nothing to W", 25, {{9, 0}, {4, 2}}, {}, {{9, 25000}, {4, 50000}, {5, -75000}}, false},
        {"a former club without accounts", 25, {{9, 3}, {4, 1}}, {4}, {{9, 37500}, {5, -37500}}, true},
        {"a seller without accounts", 25, {{9, 3}, {4, 1}}, {5}, {}, false},
    };
    DATABASE_TABLES& t = database_tables();
    t.clubs[9].reputation = 4000;  // the item goes above 4000 x 11 - 10000 = 34,000
    t.clubs[4].reputation = 9000;
    const std::int32_t sold = player(5);
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh books for each case keep the income list free of earlier cases' entries. They are
        // declared before the service that points to them, so they are destroyed after it.
        BOOKS books;
        books.without = c.without_accounts;
        SCOPED_SERVICE<FINANCE_SERVICES> finance{&books};
        t.staff[sold].age = static_cast<std::int16_t>(c.age);
        STAFF_RUNTIME_RECORD& runtime = game_state().staff_runtime[static_cast<std::size_t>(sold)];
        // The same player serves every case, so his record is cleared first; otherwise the former
        // clubs of the previous case would remain and change W.
        runtime = STAFF_RUNTIME_RECORD{};
        // The pairs are packed against the end of the history, with the latest club at index 4.
        // Two former clubs start at 5 - 2 = 3 and fill indexes 3 and 4; with none the start is 5
        // and the loop writes nothing.
        int at = 5 - static_cast<int>(c.formers.size());
        for (const auto& [club, years] : c.formers) runtime.pairs[at++] = RUNTIME_PAIR{club, static_cast<std::uint8_t>(years)};
        TRANSFER_OFFER offer;
        offer.init_transfer_offer(&t.staff[sold], &t.clubs[3], 1000000);
        // Items pile up in the store from case to case, so the check is on the growth of the
        // count, not on the count itself.
        const std::size_t before = items_of(second_human, 4035).size();
        manager->pay_former_clubs_share(offer);
        EXPECT_EQ(books.income, c.paid);
        EXPECT_TRUE(books.fees_paid.empty()) << "no club pays a former club's part but the seller";
        EXPECT_EQ(items_of(second_human, 4035).size(), before + (c.item_for_club_9 ? 1 : 0));
    }
    // Two cases post an item to club 9, and both give it 37,500 from club 5's sale, so the checks
    // on the first one hold whichever case it came from. Field 5 is the amount, field 6 the club
    // paid and field 7 the seller.
    const std::vector<NEWS_ITEM> shares = items_of(second_human, 4035);
    ASSERT_FALSE(shares.empty());
    EXPECT_EQ(shares[0].get_field(5), 37500);
    EXPECT_EQ(shares[0].get_field(6), 9);
    EXPECT_EQ(shares[0].get_field(7), 5);
    EXPECT_EQ(render(&TRANSFER_MANAGER::get_fee_share_news_text, shares[0], 0, second_human), "Scotland club 9 get cut of Second29 transfer fee");
    const std::string body = render(&TRANSFER_MANAGER::get_fee_share_news_text, shares[0], 1, second_human);
    // The literal is split after the pound sign because a hex escape takes in every hex digit that
    // follows it; joined up, the digits of the amount would become part of the escape.
    EXPECT_TRUE(contains(body, "Scotland club 9 have been given \xA3" "37500 as part of First29 Second29")) << body;
    EXPECT_TRUE(contains(body, "transfer from England club 5 to England club 3.")) << body;
}

TEST_F(TRANSFER_NEWS_TEST, an_agreed_move_reads_its_cash_its_worth_or_its_swap_and_goes_to_every_manager_for_a_human_buyer)
{
    // The inputs go to fields 6 (fee), 8 (total), 12 (number of swapped players) and 5 (seller, -1
    // for none). Hot words count the player and the buyer, one more for a seller, and one for each
    // swapped player named: a seller and two named swaps make 2 + 1 + 2 = 5.
    struct CASE {
        std::int32_t fee, total, swaps, seller;
        const char* text;
        int hot_words;
    };
    // A total equal to the fee reads "for", a higher one "in a deal worth" the total. With no
    // money, swaps read as a player swap deal, and without swaps the price is left out. Four
    // swapped players are given as a number, so they add no hot words.
    const CASE cases[] = {
        {400000, 400000, 0, 0, "The transfer of First48 Second48 to Scotland club 9 from England club 0 for \xA3" "400000 has been agreed.", 3},
        {400000, 450000, 0, 0, "The transfer of First48 Second48 to Scotland club 9 from England club 0 in a deal worth \xA3" "450000 has been agreed.", 3},
        {400000, 450000, 2, 0, "The transfer of First48 Second48 to Scotland club 9 from England club 0 in a deal worth \xA3" "450000 plus First25 Second25 and First26 Second26 has been agreed.", 5},
        {400000, 400000, 1, 0, "The transfer of First48 Second48 to Scotland club 9 from England club 0 for \xA3" "400000 plus First25 Second25 has been agreed.", 4},
        {0, 0, 1, 0, "The transfer of First48 Second48 to Scotland club 9 from England club 0 in a player swap deal for First25 Second25 has been agreed.", 4},
        {0, 0, 4, 0, "The transfer of First48 Second48 to Scotland club 9 from England club 0 in a player swap deal for four players has been agreed.", 3},
        {0, 0, 0, -1, "The transfer of First48 Second48 to Scotland club 9 has been agreed.", 2},
        {400000, 400000, 0, -1, "The transfer of First48 Second48 to Scotland club 9 for \xA3" "400000 has been agreed.", 2},
        {0, 0, 0, 0, "The transfer of First48 Second48 to Scotland club 9 from England club 0 has been agreed.", 3},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        NEWS_ITEM item = item_for(4019);
        item.set_field(4, 9);
        item.set_field(5, c.seller);
        item.set_field(6, c.fee);
        item.set_field(8, c.total);
        item.set_field(10, 200);
        item.set_field(11, 2001);
        item.set_field(12, c.swaps);
        // The item has room for three swapped players here, in fields 13, 17 and 21 onwards, while
        // field 12 keeps the full count. In the case of four the writer must therefore work from
        // the count.
        for (int i = 0; i < c.swaps && i < 3; ++i) transfer_news::store_person(item, 13 + 4 * i, player(1 + i));
        // The writer is called directly instead of through render, because the hot words are read
        // from the COMP_TEXT, which render does not hand back. The reader at the screen must then
        // be set by hand.
        screen.at_screen = &database_tables().staff[first_human];
        COMP_TEXT text;
        TRANSFER_MANAGER::get_transfer_agreed_news_text(item, 1, text);
        const std::string body = text.text();
        EXPECT_EQ(first_paragraph(body), c.text);
        EXPECT_TRUE(contains(body, "\n\nThe transfer will go through on ")) << body;
        EXPECT_EQ(hot_words(text), c.hot_words);
    }
    // Club 9 (human) agrees to buy club 5's player: club 0's manager hears of it too.
    const TRANSFER_OFFER offer = bid(player(5), 9);
    // The news is posted from the offer stored in the manager's slot, found by index; `offer` is
    // the test's own value from bid.
    manager->post_transfer_agreed_news(*manager->get_offer_slot(offer.index), DATE::DATE_from_dmy(1, 1, 2002));
    EXPECT_EQ(items_of(first_human, 4019).size(), 1u);
    ASSERT_EQ(items_of(second_human, 4019).size(), 1u);
    EXPECT_EQ(render(&TRANSFER_MANAGER::get_transfer_agreed_news_text, items_of(second_human, 4019)[0], 0), "Scotland club 9 to sign Second29");
}

// Writing the text also updates the stored item: field 10 keeps the offer state last seen, field
// 11 the offer's slot and field 12 its transfer id. The id is what tells the held offer from a
// later one that has taken over the same slot.
TEST_F(TRANSFER_NEWS_TEST, a_held_bid_records_a_fresh_bid_as_0_and_a_gone_offer_as_4_without_changing_its_text)
{
    const TRANSFER_OFFER first = bid(player(24), 9);
    manager->get_offer_slot(first.index)->state = 1;
    manager->post_transfer_on_hold_news(*manager->get_offer_slot(first.index), 0);
    ASSERT_EQ(items_of(first_human, 4020).size(), 1u);
    // This is a copy, so the state recorded by a later rendering does not show in it. The checks
    // on field 10 further down fetch the item from the store again.
    const NEWS_ITEM held = items_of(first_human, 4020)[0];
    // Posting already records the offer's state, 1 here, before any text has been written.
    EXPECT_EQ(held.get_field(10), 1);
    EXPECT_EQ(held.get_field(11), first.index);
    EXPECT_EQ(render(&TRANSFER_MANAGER::get_transfer_on_hold_news_text, held, 0), "Second48 transfer to Scotland club 9 put on hold");
    const std::string text = render(&TRANSFER_MANAGER::get_transfer_on_hold_news_text, held, 1);
    EXPECT_TRUE(contains(text, "proposed transfer from England club 0 to Scotland club 9 cannot proceed at the current time due to the ")) << text;

    // The buyer bids again into the same slot.
    manager->remove_offer(first.index);
    const TRANSFER_OFFER fresh = bid(player(24), 9);
    // The rest of the test depends on the slot being reused: only then does the old item point at
    // an offer that is not its own.
    ASSERT_EQ(fresh.index, first.index);
    EXPECT_EQ(render(&TRANSFER_MANAGER::get_transfer_on_hold_news_text, items_of(first_human, 4020)[0], 1), text);
    EXPECT_EQ(items_of(first_human, 4020)[0].get_field(10), 0);

    // A held fresh bid, then gone altogether.
    manager->get_offer_slot(fresh.index)->state = 1;
    manager->post_transfer_on_hold_news(*manager->get_offer_slot(fresh.index), 0);
    manager->remove_offer(fresh.index);
    for (const NEWS_ITEM& item : items_of(first_human, 4020)) {
        // The first item is left alone so that it keeps the 0 recorded while the fresh bid was
        // there; rendering it now, with the slot empty, could change its record.
        if (item.get_field(12) != fresh.transfer_id) continue;
        EXPECT_EQ(render(&TRANSFER_MANAGER::get_transfer_on_hold_news_text, item, 1), text);
    }
    std::multiset<std::int32_t> recorded;
    for (const NEWS_ITEM& item : items_of(first_human, 4020)) recorded.insert(item.get_field(10));
    // One item saw a fresh bid (0) and the other a gone offer (4). A multiset compares the two
    // records without relying on the order in which the store returns them.
    EXPECT_EQ(recorded, (std::multiset<std::int32_t>{0, 4}));
}

// Field 8 is the wage the borrower offers to pay and is compared with field 12, the 1000 held for
// the player. The lender's answer goes into field 9 when the text is written, so it outlives the
// offer.
TEST_F(TRANSFER_NEWS_TEST, a_loan_offer_tells_the_lenders_manager_the_wages_and_records_his_answer)
{
    const TRANSFER_OFFER offer = bid(player(24), 9);
    STAFF_CONTRACT loan;
    loan.person = player(24);
    loan.club = 9;
    loan.wage = 1000;
    loan.end_date = DATE::DATE_from_dmy(31, 5, 2002);
    manager->post_loan_offer_news(*manager->get_offer_slot(offer.index), loan);
    ASSERT_EQ(items_of(first_human, 4021).size(), 1u);
    NEWS_ITEM item = items_of(first_human, 4021)[0];
    EXPECT_EQ(item.get_field(5), 0);
    EXPECT_EQ(item.get_field(8), 1000);
    EXPECT_EQ(item.get_field(12), 1000);
    EXPECT_EQ(render(&TRANSFER_MANAGER::get_loan_offer_news_text, item, 0), "Scotland club 9 loan offer for Second48");
    struct CASE {
        std::int32_t wage;
        std::int32_t reader;
        const char* wages;  // the paragraph expected, null for none
    };
    // Against the 1000 in field 12, an offer of 1000 takes over the wages, 400 goes towards them
    // and 0 says nothing. The last case has the full wage but another reader, who is told nothing
    // of wages.
    const CASE cases[] = {{1000, first_human, "\n\nThey will take over this player's wages for that period."},
                          {400, first_human, "towards the player's wages for that period."},
                          {0, first_human, nullptr},
                          {1000, second_human, nullptr}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.wage);
        // `item` is a copy, so changing its wage leaves the stored item with the 1000 it was
        // posted with for the negotiation checks below.
        item.set_field(8, c.wage);
        const std::string text = render(&TRANSFER_MANAGER::get_loan_offer_news_text, item, 1, c.reader);
        EXPECT_TRUE(contains(text, "Scotland club 9 have made an offer to loan ")) << text;
        // The lender's own manager is not told his club's name; another reader needs it to know
        // whose player is wanted.
        EXPECT_EQ(contains(text, "England club 0"), c.reader != first_human) << text;
        if (c.wages) EXPECT_TRUE(contains(text, c.wages)) << text;
        else EXPECT_FALSE(contains(text, "wages")) << text;
    }
    // The lender negotiates: recorded once, kept after the offer has gone.
    manager->get_offer_slot(offer.index)->state = 1;
    // State 1 on the stored offer reads as a decision to negotiate. The item is fetched anew here
    // and below, since the answer is recorded in the store and not in the copy above.
    const std::string negotiating = render(&TRANSFER_MANAGER::get_loan_offer_news_text, items_of(first_human, 4021)[0], 1);
    EXPECT_TRUE(contains(negotiating, "\n\nEngland club 0 have decided to negotiate the offer.")) << negotiating;
    EXPECT_EQ(items_of(first_human, 4021)[0].get_field(9), 1);
    manager->remove_offer(offer.index);
    // With the offer gone the state can no longer be looked up, so an unchanged text shows that
    // the writer falls back on the answer in field 9.
    EXPECT_EQ(render(&TRANSFER_MANAGER::get_loan_offer_news_text, items_of(first_human, 4021)[0], 1), negotiating);
}

// Field 4 is the borrowing club, field 5 the lender and field 6 the code that picks the reason.
TEST_F(TRANSFER_NEWS_TEST, a_cancelled_loan_gives_its_reason_with_the_lender_named_to_others)
{
    struct CASE {
        std::int32_t code;
        std::int32_t reader;
        const char* text;
    };
    const CASE cases[] = {
        {4, first_human, "First48 Second48 proposed loan move to Scotland club 9 has been cancelled as Scotland club 9 do not have any space in their squad."},
        {9, first_human, "First48 Second48 proposed loan move to Scotland club 9 has been cancelled as the transfer deadline has passed."},
        {30, first_human, "has been cancelled as Scotland club 9 has already loaned nine players this season."},
        {30, second_human, "has been cancelled as Scotland club 9 has already loaned nine players this season."},
        {31, second_human, "has been cancelled as he has played at least 5 games for England club 0."},
        {37, second_human, "has been cancelled as Scotland club 9 have four players already on loan."},
        {38, second_human, "First48 Second48 proposed loan move to Scotland club 9 has been cancelled as Scotland club 9 cannot loan more than two players at one time."},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.code);
        NEWS_ITEM item = item_for(4023);
        item.set_field(4, 9);
        item.set_field(5, 0);
        item.set_field(6, c.code);
        item.set_field(7, -1);
        const std::string text = render(&TRANSFER_MANAGER::get_loan_cancelled_news_text, item, 1, c.reader);
        // The expected texts are matched anywhere in the body, so these cases do not show whether
        // the lender's name comes before the player's. The separate item below checks that.
        EXPECT_TRUE(contains(text, c.text)) << text;
    }
    NEWS_ITEM other = item_for(4023);
    other.set_field(4, 9);
    other.set_field(5, 0);
    other.set_field(6, 4);
    const std::string text = render(&TRANSFER_MANAGER::get_loan_cancelled_news_text, other, 1, second_human);
    // Searching backwards from position 0 can match only at position 0, so this is a test for how
    // the text starts.
    EXPECT_EQ(text.rfind("England club 0", 0), 0u) << "the lender named first to another reader: " << text;
    EXPECT_EQ(render(&TRANSFER_MANAGER::get_loan_cancelled_news_text, other, 0), "Second48 loan cancelled");
}

// Player 24 of club 0 earns club 9 a payment of 250,000 on his first appearance. With both clubs
// run by humans, each manager gets an item.
TEST_F(TRANSFER_NEWS_TEST, appearance_money_reads_the_first_game_or_the_count_and_needs_a_contract)
{
    manager->add_first_team_appearance_money(APPEARANCE_MONEY{player(24), 250000, 1, 9});
    ASSERT_EQ(manager->pay_appearance_money(player(24), 1, 2, nullptr), 1);
    ASSERT_EQ(items_of(second_human, 4006).size(), 1u) << "the receiving club";
    ASSERT_EQ(items_of(first_human, 4006).size(), 1u) << "the paying club";
    NEWS_ITEM item = items_of(second_human, 4006)[0];
    EXPECT_EQ(render(&TRANSFER_MANAGER::get_appearance_fee_news_text, item, 0), "Scotland club 9 receive \xA3" "250000 from Second48 transfer deal");
    const std::string paid = "England club 0 have paid Scotland club 9 \xA3" "250000 as part of the First48 Second48 transfer deal.\n\n";
    struct CASE {
        int appearances, kind;
        const char* ending;
    };
    // Field 7 chooses the sort of game, 2 for league and 5 for international. Field 5 is the
    // count: 1 reads "his first" with a singular noun, 10 is written out with a plural.
    const CASE cases[] = {{1, 2, "The player has played in his first league game for England club 0."},
                          {10, 2, "The player has played in 10 league games for England club 0."},
                          {1, 5, "The player has played in his first international game while playing for England club 0."},
                          {10, 5, "The player has played in 10 international games while playing for England club 0."}};
    for (const CASE& c : cases) {
        item.set_field(5, c.appearances);
        item.set_field(7, c.kind);
        EXPECT_EQ(render(&TRANSFER_MANAGER::get_appearance_fee_news_text, item, 1), paid + c.ending);
    }
    // A player without a contract: paid, but no item.
    manager->add_first_team_appearance_money(APPEARANCE_MONEY{player(25), 1000, 3, 9});
    // Removing the contract stops the item but not the payment: the call still returns 1 and the
    // count of items stays at the one from the first payment.
    contracts.main.erase(player(25));
    EXPECT_EQ(manager->pay_appearance_money(player(25), 3, 2, nullptr), 1);
    EXPECT_EQ(items_of(second_human, 4006).size(), 1u);
}

// Field 6 is the club the cancellation is laid to and field 7 the reason. Both human clubs hear of
// a refused permit (19), but with reason 11 club 9, named in the call, is left out: its count
// stays at 1 while club 0's rises to 2.
TEST_F(TRANSFER_NEWS_TEST, a_cancelled_move_names_its_reason_and_spares_the_club_that_changed_its_manager)
{
    const TRANSFER_OFFER offer = bid(player(24), 9);
    manager->cancel_offer(offer.index, 9, 19, 0);
    ASSERT_EQ(items_of(first_human, 4016).size(), 1u);
    ASSERT_EQ(items_of(second_human, 4016).size(), 1u);
    const std::string text = render(&TRANSFER_MANAGER::get_transfer_cancelled_news_text, items_of(first_human, 4016)[0], 1);
    EXPECT_TRUE(contains(text, "proposed transfer from England club 0 to Scotland club 9 has collapsed due to him not being given a work permit.")) << text;
    // Reason 11: the club that changed its manager (field 6) gets no copy.
    const TRANSFER_OFFER second = bid(player(0), 9);
    manager->cancel_offer(second.index, 9, 11, 0);
    EXPECT_EQ(items_of(first_human, 4016).size(), 2u);
    EXPECT_EQ(items_of(second_human, 4016).size(), 1u);

    struct CASE {
        std::int32_t reason, current_club, type;
        const char* text;
    };
    // Field 8 set to 1 turns "transfer" into "loan". Reason 15 leaves out the selling club whether
    // or not there is one, and a reason without wording of its own, such as 99, ends in a plain
    // "has been cancelled".
    const CASE cases[] = {
        {19, -1, 0, "proposed transfer to Scotland club 9 has collapsed due to him not being given a work permit."},
        {12, -1, 0, "proposed transfer from  to Scotland club 9 has collapsed as England club 3 cannot buy players from lower division clubs in this transfer period."},
        {15, 0, 0, "proposed transfer to Scotland club 9 has collapsed as England club 3 are not allowed to sign more than one player on free transfer at this time."},
        {15, -1, 0, "proposed transfer to Scotland club 9 has collapsed as England club 3 are not allowed to sign more than one player on free transfer at this time."},
        {11, 0, 1, "proposed loan from England club 0 to Scotland club 9 has collapsed as England club 3 have changed their manager."},
        {36, -1, 0, "The England club 3 board have cancelled the transfer of First48 Second48 after he failed his medical."},
        {23, 0, 0, "The England club 3 board have cancelled the transfer of First48 Second48 to Scotland club 9 because they think the offer is unrealistic."},
        {99, 0, 0, "proposed transfer from England club 0 to Scotland club 9 has been cancelled."},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.reason);
        NEWS_ITEM item = item_for(4016, 2);
        item.set_field(0, c.current_club);
        item.set_field(1, 9);
        // Club 3 is neither the seller (0) nor the buyer (9), so a name taken from the wrong field
        // would show up in the text.
        item.set_field(6, 3);
        item.set_field(7, c.reason);
        item.set_field(8, c.type);
        const std::string body = render(&TRANSFER_MANAGER::get_transfer_cancelled_news_text, item, 1);
        EXPECT_TRUE(contains(body, c.text)) << body;
        if (c.type == 1) {
            EXPECT_EQ(render(&TRANSFER_MANAGER::get_transfer_cancelled_news_text, item, 0), "Second48 loan to Scotland club 9 cancelled");
        }
    }
}

// Field 6 tells who asks: 18 is the buyer and 17 the seller. The request is news for the side
// being asked, so club 9, which made it, gets no item.
TEST_F(TRANSFER_NEWS_TEST, a_delay_names_the_asking_side_and_the_answer)
{
    // Club 9 (human buyer) asks; club 0 (human seller) is asked and hears of it.
    const TRANSFER_OFFER offer = bid(player(24), 9);
    manager->request_delay(offer.index, 9, 3);
    ASSERT_EQ(items_of(first_human, 4011).size(), 1u);
    EXPECT_TRUE(items_of(second_human, 4011).empty());
    NEWS_ITEM item = items_of(first_human, 4011)[0];
    EXPECT_EQ(item.get_field(6), 18);
    EXPECT_EQ(item.get_field(9), offer.index);
    EXPECT_EQ(render(&TRANSFER_MANAGER::get_delay_news_text, item, 0), "Second48 transfer delayed");
    struct CASE {
        std::int32_t state, reason;
        const char* start;
        const char* end;
    };
    // Field 10 is read according to the asking side, each with its own set of reasons. A value
    // without wording, such as 7 from the buyer or 0x40 from the seller, leaves the sentence
    // ending at "by a week." The seller's reasons with wording also follow "by a week", before the
    // full stop.
    const CASE cases[] = {
        {18, 3, "Scotland club 9 would like to delay First48 Second48", " transfer from England club 0 by a week as they currently cannot afford the transfer fee."},
        {18, 4, "Scotland club 9 would like to delay First48 Second48", " transfer from England club 0 by a week as they currently do not have enough space in their squad."},
        {18, 7, "Scotland club 9 would like to delay First48 Second48", " transfer from England club 0 by a week."},
        {17, 0, "England club 0 would like to delay First48 Second48", " transfer to Scotland club 9 by a week."},
        {17, 0x4, "England club 0 would like to delay First48 Second48", " by a week as they do not currently have space in their squad for the exchanged player(s)."},
        {17, 0x20, "England club 0 would like to delay First48 Second48", " by a week as they currently have too many staff employed."},
        {17, 0x40, "England club 0 would like to delay First48 Second48", " transfer to Scotland club 9 by a week."},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.reason);
        item.set_field(6, c.state);
        item.set_field(10, c.reason);
        const std::string text = render(&TRANSFER_MANAGER::get_delay_news_text, item, 1);
        // The start and the end are checked separately, which leaves the join after the player's
        // name out of the comparison.
        EXPECT_EQ(text.rfind(c.start, 0), 0u) << text;
        EXPECT_EQ(text.substr(text.size() - std::string(c.end).size()), c.end);
    }
    // Field 7 marks the request as answered and field 8 holds the answer, 1 for accepted and 0 for
    // a cancelled transfer. The club named is the one asked, here the seller, as field 6 is back
    // at 18.
    item.set_field(6, 18);
    item.set_field(7, 1);
    item.set_field(8, 1);
    EXPECT_TRUE(contains(render(&TRANSFER_MANAGER::get_delay_news_text, item, 1), "\n\nEngland club 0 have accepted the delay."));
    item.set_field(8, 0);
    EXPECT_TRUE(contains(render(&TRANSFER_MANAGER::get_delay_news_text, item, 1), "\n\nEngland club 0 have cancelled the transfer."));
}

TEST_F(TRANSFER_NEWS_TEST, permits_granted_refused_and_a_dropped_swap_read_the_fee_only_when_it_rose)
{
    NEWS_ITEM granted = item_for(4026);
    granted.set_field(4, 9);
    granted.set_field(5, 0);
    EXPECT_EQ(render(&TRANSFER_MANAGER::get_work_permit_granted_news_text, granted, 0), "Second48 granted work permit");
    EXPECT_TRUE(contains(render(&TRANSFER_MANAGER::get_work_permit_granted_news_text, granted, 1), "First48 Second48 has been granted a conditional "));
    // Without a selling club (-1) the text must open with the player himself.
    granted.set_field(5, -1);
    const std::string free_agent = render(&TRANSFER_MANAGER::get_work_permit_granted_news_text, granted, 1);
    EXPECT_EQ(free_agent.rfind("First48 Second48 has been granted a conditional ", 0), 0u) << free_agent;
    EXPECT_TRUE(contains(free_agent, " work permit for his move to Scotland club 9.")) << free_agent;

    struct CASE {
        int type;
        std::int32_t old_fee, new_fee;
        bool adjusted;
    };
    // Both types share one layout: the new fee in field 10 and the old one in field 11. A rise
    // from 100,000 to 300,000 adds the sentence about the fee, and equal fees leave it out.
    const CASE cases[] = {{4027, 100000, 300000, true}, {4027, 300000, 300000, false}, {4013, 100000, 300000, true}, {4013, 300000, 300000, false}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.type);
        NEWS_ITEM item = item_for(c.type, 2);
        // The second person, in fields 6 to 9, is the player offered in exchange; the one in
        // fields 2 to 5 is the player being bought.
        transfer_news::store_person(item, 6, player(33));
        item.set_field(0, 0);
        item.set_field(1, 9);
        item.set_field(10, c.new_fee);
        item.set_field(11, c.old_fee);
        const std::string text = render(c.type == 4027 ? &TRANSFER_MANAGER::get_work_permit_refused_news_text : &TRANSFER_MANAGER::get_exchange_player_dropped_news_text, item, 1);
        EXPECT_EQ(contains(text, "The transfer fee will be adjusted to \xA3" "300000."), c.adjusted) << text;
        if (c.type == 4027 && !c.adjusted) {
            EXPECT_EQ(text.back(), 't') << "no full stop after \"work permit\": " << text;
        }
        if (c.type == 4013) {
            EXPECT_TRUE(contains(text, "England club 0 have decided that they do not want First57 Second57 in part exchange for ")) << text;
        }
    }
    NEWS_ITEM cancelled = item_for(3020);
    cancelled.set_field(4, 0);
    const std::string contract = render(&TRANSFER_MANAGER::get_contract_offer_cancelled_news_text, cancelled, 1);
    EXPECT_TRUE(contains(contract, " contract with England club 0 may not be extended at this time as a revised work permit cannot be issued.\n\nThis is due to the fact that he has missed too many games.")) << contract;
}

// Posting the news of a release also acts on the bids: club 9's open offer for the player moves to
// state 16 in the same call, and its manager gets a single item covering both the release and the
// lost bid.
TEST_F(TRANSFER_NEWS_TEST, a_released_player_cancels_a_human_clubs_bid_and_tells_it_once)
{
    const TRANSFER_OFFER offer = bid(player(5), 9);
    manager->post_free_transfer_news(player(5));
    EXPECT_EQ(manager->get_offer_slot(offer.index)->state, 16);
    const std::vector<NEWS_ITEM> told = items_of(second_human, 4017);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].get_field(12), 0);
    EXPECT_EQ(render(&TRANSFER_MANAGER::get_free_transfer_news_text, told[0], 0), "Second29 given free transfer");
    const std::string text = render(&TRANSFER_MANAGER::get_free_transfer_news_text, told[0], 1, second_human);
    EXPECT_TRUE(contains(text, "First29 Second29 has been released on a free tranfer by England club 5.\n\nScotland club 9")) << text;
    EXPECT_TRUE(contains(text, "transfer bid for the player has thus been cancelled.")) << text;
}

// The text follows what became of the offer after the lender asked to negotiate: state 3 reads as
// a withdrawal, while a new bid in the slot reads as a new offer. Field 10 of the stored item
// records which, 3 or 0.
TEST_F(TRANSFER_NEWS_TEST, a_loan_negotiation_ends_with_the_borrowers_withdrawal_or_new_offer)
{
    struct CASE {
        bool fresh_bid;  // after the borrower's withdrawal, a new offer by him takes the slot
        const char* ending;
        std::int32_t recorded;
    };
    const CASE cases[] = {{false, "\n\nScotland club 9 have cancelled the deal.", 3}, {true, "\n\nScotland club 9 have made a new offer.", 0}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.ending);
        const TRANSFER_OFFER offer = bid(player(24), 9);
        TRANSFER_OFFER* stored = manager->get_offer_slot(offer.index);
        stored->state = 1;
        TRANSFER_OFFER proposal(*stored);
        manager->post_loan_negotiation_news(proposal, *stored);
        ASSERT_TRUE(items_of(first_human, 4032).empty()) << "the borrowing club only";
        // Finds this case's item by its transfer id in field 7, since the item of the earlier case
        // is still in the store. A gtest ASSERT cannot be used in a lambda that returns a value,
        // so a miss gives type 0, which the ASSERT on type_id then catches.
        const auto posted = [&] {
            for (const NEWS_ITEM& item : items_of(second_human, 4032))
                if (item.get_field(7) == offer.transfer_id) return item;
            return NEWS_ITEM(0, 0);
        };
        const NEWS_ITEM item = posted();
        ASSERT_EQ(item.type_id, 4032);
        const std::string asked = render(&TRANSFER_MANAGER::get_loan_negotiation_news_text, item, 1, second_human);
        EXPECT_EQ(asked.rfind("England club 0 want to negotiate over Scotland club 9", 0), 0u) << asked;
        stored->state = 3;
        if (c.fresh_bid) {
            manager->remove_offer(offer.index);
            // The new offer must land in the same slot, because the item finds its offer there and
            // has to notice that the transfer id is no longer its own.
            ASSERT_EQ(bid(player(24), 9).index, offer.index);
        }
        const std::string text = render(&TRANSFER_MANAGER::get_loan_negotiation_news_text, item, 1, second_human);
        EXPECT_EQ(text.substr(text.size() - std::string(c.ending).size()), c.ending);
        EXPECT_EQ(posted().get_field(10), c.recorded);
        // Clears the slot, whether it holds the withdrawn offer or the new one, so that the next
        // case starts without a bid for this player.
        manager->remove_offer(offer.index);
    }
}

// Field 6 says whether the player being bought needs a permit and field 7 how many swapped players
// do. Their sum decides the wording: 0 + 1 names the swapped player, 1 + 0 asks for "a work
// permit" without a name, and 0 + 2 or 1 + 1 speaks of decisions for the players involved.
TEST_F(TRANSFER_NEWS_TEST, a_permit_delay_names_the_one_swapped_player_who_needs_one)
{
    struct CASE {
        std::int32_t player_needs, swaps_needing, seller;
        const char* text;
    };
    const CASE cases[] = {
        {0, 1, 0, "The proposed transfer of First48 Second48 from England club 0 to Scotland club 9 has been delayed for a few weeks awaiting a decision to grant a work permit for First25 Second25."},
        {0, 2, 0, "The proposed transfer of First48 Second48 from England club 0 to Scotland club 9 has been delayed for a few weeks awaiting decisions to grant work permits for players involved in the transfer."},
        {1, 1, -1, "The proposed transfer of First48 Second48 to Scotland club 9 has been delayed for a few weeks awaiting decisions to grant work permits for players involved in the transfer."},
        {1, 0, 0, "The proposed transfer of First48 Second48 from England club 0 to Scotland club 9 has been delayed for a few weeks awaiting a decision to grant a work permit."},
        {1, 0, -1, "The proposed transfer of First48 Second48 to Scotland club 9 has been delayed for a few weeks awaiting a decision to grant a work permit."},
    };
    for (const CASE& c : cases) {
        NEWS_ITEM item = item_for(4025);
        item.set_field(4, 9);
        item.set_field(5, c.seller);
        item.set_field(6, c.player_needs);
        item.set_field(7, c.swaps_needing);
        // One swapped player is stored even when the count is 2, as a name is used just for a
        // single swapped player who alone needs a permit.
        if (c.swaps_needing > 0) transfer_news::store_person(item, 8, player(1));
        EXPECT_EQ(render(&TRANSFER_MANAGER::get_work_permit_delay_news_text, item, 1), c.text);
    }
}

}  // namespace
}  // namespace transfer_test
