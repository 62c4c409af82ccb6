// The transfer news: who hears of an offer, each type's fields and its headline and body for the clubs
// involved and for an uninvolved reader, the state a renderer records once the offer has moved on, and the
// refusal reasons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/blob_list.h"
#include "base/comp_text.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "tests/transfer/transfer_news_fixture.h"

namespace transfer_test {
namespace {

TEST_F(TRANSFER_NEWS_TEST, the_masks_reach_the_clubs_concerned_each_once)
{
    // Club 9 (human) bids for club 0's player (human); club 3 (computer) bids for the same player.
    const TRANSFER_OFFER human_bid = bid(player(24), 9);
    const TRANSFER_OFFER computer_bid = bid(player(24), 3);
    // The variables hold copies of the bids, so the offer is fetched again from its slot. The
    // masks are then tried on the offer the manager really holds.
    const TRANSFER_OFFER* stored = manager->get_offer_slot(computer_bid.index);
    ASSERT_NE(stored, nullptr);
    struct CASE {
        int mask;
        std::vector<int> clubs;
    };
    // Club 3, the bidder, has no human manager, so mask 1 selects nobody and mask 3 gives the same
    // list as mask 2. Bit 4 brings in club 9, whose tie to this offer is its own bid for the same
    // player. 46 is 32 + 8 + 4 + 2 and gives clubs 0 and 9; 45 is 32 + 8 + 4 + 1, without the 2,
    // and club 0 drops out.
    const CASE cases[] = {{1, {}}, {2, {0}}, {3, {0}}, {0x04, {9}}, {45, {9}}, {46, {0, 9}}, {47, {0, 9}}, {62, {0, 9}}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(news_clubs(*stored, c.mask), c.clubs);
    }
    const TRANSFER_OFFER* human = manager->get_offer_slot(human_bid.index);
    // Here the bidder is human, so bit 1 does select a club. The expected list runs by club
    // number, 0 before 9, although 9 comes from the lower bit.
    EXPECT_EQ(news_clubs(*human, 3), (std::vector<int>{0, 9}));
    EXPECT_EQ(news_clubs(*human, 1), (std::vector<int>{9}));
    // A computer bidder alone hears nothing: no item is built.
    const TRANSFER_OFFER lone = bid(player(5), 4);
    EXPECT_TRUE(news_clubs(*manager->get_offer_slot(lone.index), 1).empty());
    // A count of two also shows that the bid for player(5) added nothing to club 0's news.
    EXPECT_EQ(items_of(first_human, 4000).size(), 2u) << "the two bids for his player";
    EXPECT_EQ(items_of(second_human, 4000).size(), 1u) << "his own bid only";
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(TRANSFER_NEWS_TEST, a_bid_names_the_players_club_except_to_its_own_manager_and_records_its_answer)
{
    const TRANSFER_OFFER offer = bid(player(24), 9, 2000000);
    const std::vector<NEWS_ITEM> seller = items_of(first_human, 4000);
    ASSERT_EQ(seller.size(), 1u);
    EXPECT_TRUE(items_of(second_human, 4000).empty()) << "the bidder is not told of his own bid";
    const NEWS_ITEM& item = seller[0];
    // In a bid item field 4 is the bidding club and field 5 the player's club. Field 6 is the
    // offer's slot and field 7 its transfer id. Both are needed, because a slot can later hold a
    // different offer and only the id tells the two apart.
    EXPECT_EQ(item.get_field(0), player(24));
    EXPECT_EQ(item.get_field(4), 9);
    EXPECT_EQ(item.get_field(5), 0);
    EXPECT_EQ(item.get_field(6), offer.index);
    EXPECT_EQ(item.get_field(7), offer.transfer_id);
    EXPECT_EQ(item.get_field(8), 2000000);
    // Field 9 is the state last recorded for the offer. It starts at 0 and changes when the item
    // is rendered, not when the offer itself changes.
    EXPECT_EQ(item.get_field(9), 0);
    EXPECT_EQ(item.get_field(17), -1);
    // Field 23 counts the part-exchange players and their entries start at field 24. With none
    // stored, the job takes field 24 itself, so its place depends on the count.
    EXPECT_EQ(item.get_field(24), 11) << "the job after no part-exchange players";

    // The third argument of render picks the text: 0 the headline, 1 the body. The optional fourth
    // is the manager reading it, which can change the wording of the same item.
    const std::string headline = render(&TRANSFER_MANAGER::get_bid_news_text, item, 0);
    EXPECT_EQ(headline, "Scotland club 9 transfer bid for Second48");
    const std::string own = render(&TRANSFER_MANAGER::get_bid_news_text, item, 1, first_human);
    const std::string other = render(&TRANSFER_MANAGER::get_bid_news_text, item, 1, second_human);
    // A plain cash bid names the player's club even to its own manager; a final offer does not.
    EXPECT_TRUE(contains(own, "have made an offer worth") || contains(own, "have made an offer of")) << own;
    EXPECT_TRUE(contains(other, "England club 0")) << other;

    // Field 14 set to 2 turns the item into a final offer. The change is made on a copy, so the
    // stored item is still a plain bid when the acceptance is read below.
    NEWS_ITEM final_offer = item;
    final_offer.set_field(14, 2);
    const std::string final_own = render(&TRANSFER_MANAGER::get_bid_news_text, final_offer, 1, first_human);
    const std::string final_other = render(&TRANSFER_MANAGER::get_bid_news_text, final_offer, 1, second_human);
    EXPECT_TRUE(contains(final_own, "have made a final offer")) << final_own;
    EXPECT_FALSE(contains(final_own, "England club 0")) << final_own;
    EXPECT_TRUE(contains(final_other, "England club 0")) << final_other;

    // The seller accepts: the next reading records it and keeps it after the offer has gone.
    manager->accept_offer(offer.index, 0);
    // This reading must come before the offer is removed, since rendering is what moves field 9
    // from 0 to 5. The text read after the removal rests on that recorded 5.
    const std::string accepted = render(&TRANSFER_MANAGER::get_bid_news_text, items_of(first_human, 4000)[0], 1);
    EXPECT_TRUE(contains(accepted, "\n\nEngland club 0 have accepted the offer.")) << accepted;
    // items_of hands back copies, so the item is fetched again to see what the rendering wrote to
    // the store.
    EXPECT_EQ(items_of(first_human, 4000)[0].get_field(9), 5);
    manager->remove_offer(offer.index);
    const std::string kept = render(&TRANSFER_MANAGER::get_bid_news_text, items_of(first_human, 4000)[0], 1);
    EXPECT_TRUE(contains(kept, "have accepted the offer.")) << kept;
    EXPECT_TRUE(items_of(first_human, 4003).empty()) << "the selling club accepted it itself";
    ASSERT_EQ(items_of(second_human, 4003).size(), 1u);
    // One item is read by two managers. The bidder's manager reads "the offer"; any other reader
    // tried here reads "an offer", even the manager of the club that accepted.
    EXPECT_EQ(render(&TRANSFER_MANAGER::get_offer_accepted_news_text, items_of(second_human, 4003)[0], 1, second_human),
              "England club 0 have accepted the offer from Scotland club 9 for First48 Second48.");
    EXPECT_EQ(render(&TRANSFER_MANAGER::get_offer_accepted_news_text, items_of(second_human, 4003)[0], 1, first_human),
              "England club 0 have accepted an offer from Scotland club 9 for First48 Second48.");
}

TEST_F(TRANSFER_NEWS_TEST, a_part_exchange_list_names_three_players_and_counts_a_fourth)
{
    // This item is filled by hand and never posted. Field 6 is set to -1 below, so it names no
    // offer slot and the body comes from the item's own fields.
    NEWS_ITEM item(4000);
    // A person takes four fields: his number, then his stored names, with -1 for a name he lacks.
    // In the test data a person's name numbers equal his own number, so one value fills three
    // fields.
    const auto store = [&item](int at, std::int32_t person) {
        item.set_field(at, person);
        item.set_field(at + 1, person);
        item.set_field(at + 2, person);
        item.set_field(at + 3, -1);
    };
    store(0, player(24));
    item.set_field(4, 9);
    item.set_field(5, 3);
    item.set_field(6, -1);
    item.set_field(8, 1000000);
    item.set_field(10, 1000000);
    struct CASE {
        int count;
        const char* list;
    };
    // player(30) is named First54 Second54, and the next two follow on. Up to three people are
    // listed by name, with "and" before the last; from four on, only the number is given, in
    // words.
    const CASE cases[] = {{1, "plus First54 Second54 for"},
                          {2, "plus First54 Second54 and First55 Second55 for"},
                          {3, "plus First54 Second54, First55 Second55 and First56 Second56 for"},
                          {4, "plus four players for"}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.count);
        item.set_field(23, c.count);
        // Each entry is four fields wide, so the three entries start at fields 24, 28 and 32. For
        // a count of 4 still only three are written, as the item has to carry the count alone for
        // the rest.
        for (int i = 0; i < std::min(c.count, 3); ++i) store(24 + 4 * i, player(30 + i));
        const std::string body = render(&TRANSFER_MANAGER::get_bid_news_text, item, 1);
        EXPECT_TRUE(contains(body, c.list)) << body;
        // The names from the earlier cases are still in the fields here. The body must go by the
        // count in field 23 and leave them out.
        if (c.count == 4) {
            EXPECT_FALSE(contains(body, "First54")) << body;
        }
    }
}

TEST_F(TRANSFER_NEWS_TEST, a_rejection_says_the_offer_to_the_clubs_concerned_and_an_offer_to_others)
{
    NEWS_ITEM item(4001);
    item.set_field(0, player(24));
    item.set_field(1, player(24));
    item.set_field(2, player(24));
    item.set_field(3, -1);
    // The clubs stand the other way round from a bid item: field 4 is the club that refuses and
    // field 5 the bidder. Field 7 tells a rejection (2) from a withdrawal (3), field 8 holds the
    // reason and field 12 whether the reader's club is concerned.
    item.set_field(4, 0);
    item.set_field(5, 9);
    item.set_field(7, 2);
    item.set_field(11, -1);
    struct CASE {
        std::int32_t reason;
        int involved;
        const char* expected;
    };
    // The first two cases differ only in field 12, which turns "the offer" into "an offer". 0x600
    // and 0x2900 add a paragraph with the reason, 0x208 adds none, and 10 changes the verb from
    // "rejected" to "dismissed".
    const CASE cases[] = {
        {0, 1, "England club 0 have rejected the offer from Scotland club 9 for First48 Second48."},
        {0, 0, "England club 0 have rejected an offer from Scotland club 9 for First48 Second48."},
        {0x600, 1, "\n\nThey see him as an indispensible member of their squad."},
        {0x2900, 1, "\n\nThey have only recently purchased him and do not want to sell him to a rival club."},
        {0x208, 1, "England club 0 have rejected the offer from Scotland club 9 for First48 Second48."},
        {10, 0, "have dismissed an offer from Scotland club 9"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.reason);
        item.set_field(8, c.reason);
        item.set_field(12, c.involved);
        const std::string body = render(&TRANSFER_MANAGER::get_offer_refused_news_text, item, 1);
        EXPECT_TRUE(contains(body, c.expected)) << body;
        // The search for the opening sentence would also succeed if a reason followed it, so the
        // missing paragraph is checked separately.
        if (c.reason == 0x208) {
            EXPECT_FALSE(contains(body, "They ")) << body;
        }
    }
    // The item still holds the last case, reason 10. The headline says "rejected" even where the
    // body says "dismissed".
    EXPECT_EQ(render(&TRANSFER_MANAGER::get_offer_refused_news_text, item, 0), "Second48 transfer bid rejected");
    // A withdrawal for a reason outside the table reads as a plain withdrawal.
    item.set_field(7, 3);
    item.set_field(8, 99);
    const std::string withdrawn = render(&TRANSFER_MANAGER::get_offer_refused_news_text, item, 1);
    EXPECT_TRUE(contains(withdrawn, "Scotland club 9 have withdrawn their offer for England club 0")) << withdrawn;
    // A reason paragraph begins with a blank line, so a body without any line break has none.
    EXPECT_FALSE(contains(withdrawn, "\n")) << withdrawn;
}

TEST_F(TRANSFER_NEWS_TEST, the_refused_bid_reaches_the_bidder_and_the_players_club)
{
    const TRANSFER_OFFER offer = bid(player(24), 9);
    // The third argument is the reason, and it arrives unchanged in field 8 of the bidder's item.
    manager->reject_offer(offer.index, 0, 0x200);
    const std::vector<NEWS_ITEM> bidder = items_of(second_human, 4001);
    ASSERT_EQ(bidder.size(), 1u);
    EXPECT_EQ(bidder[0].get_field(7), 2);
    EXPECT_EQ(bidder[0].get_field(8), 0x200);
    EXPECT_EQ(bidder[0].get_field(12), 1);
    const std::string body = render(&TRANSFER_MANAGER::get_offer_refused_news_text, bidder[0], 1, second_human);
    EXPECT_TRUE(contains(body, "have rejected the ")) << body;
}

TEST_F(TRANSFER_NEWS_TEST, an_agreed_deal_records_gone_once_its_offer_slot_holds_another)
{
    TRANSFER_OFFER offer = bid(player(24), 9);
    TRANSFER_OFFER* stored = manager->get_offer_slot(offer.index);
    // The state is set directly on the stored offer, so the deal need not be played through before
    // its news is posted.
    stored->state = 11;
    manager->post_deal_agreed_news(*stored);
    std::vector<NEWS_ITEM> items = items_of(second_human, 4005);
    ASSERT_EQ(items.size(), 1u);
    // Each club gets its own copy of the item, and field 16 names the club it was made for. The
    // copies therefore record states separately: reading one leaves the other as it was.
    EXPECT_EQ(items[0].get_field(16), 9);
    EXPECT_EQ(items_of(first_human, 4005).at(0).get_field(16), 0);
    EXPECT_EQ(render(&TRANSFER_MANAGER::get_deal_agreed_news_text, items[0], 0, second_human), "Scotland club 9 set to buy Second48");
    // The buyer confirmed first: the seller's copy keeps 11 (not a state it records), the buyer's 13.
    stored->state = 13;
    const std::string confirmed = render(&TRANSFER_MANAGER::get_deal_agreed_news_text, items[0], 1, second_human);
    EXPECT_TRUE(contains(confirmed, "\n\nScotland club 9 have confirmed the transfer.")) << confirmed;
    EXPECT_EQ(items_of(second_human, 4005).at(0).get_field(9), 13);
    // Another offer in the slot: gone (255), and no confirmation paragraph from then on.
    stored->transfer_id += 100;
    // The seller's copy is read for the first time since it was posted. Its field 7 no longer
    // equals the transfer id in the slot, so the state 13 found there belongs to another deal and
    // must not be reported.
    const std::string gone = render(&TRANSFER_MANAGER::get_deal_agreed_news_text, items_of(first_human, 4005).at(0), 1, first_human);
    EXPECT_EQ(items_of(first_human, 4005).at(0).get_field(9), 255);
    EXPECT_FALSE(contains(gone, "confirmed")) << gone;
}

TEST_F(TRANSFER_NEWS_TEST, a_renamed_person_keeps_his_stored_name_without_a_hot_word)
{
    NEWS_ITEM item(4014);
    item.set_field(0, player(24));
    item.set_field(1, player(24));
    item.set_field(2, player(24));
    item.set_field(3, -1);
    item.set_field(4, 0);
    item.set_field(5, 9);
    COMP_TEXT text;
    ASSERT_EQ(TRANSFER_MANAGER::get_move_refused_news_text(item, 0, text), 1);
    EXPECT_STREQ(text.text(), "Second48 rejects move to Scotland club 9");
    // The person and the club are one hot word each.
    EXPECT_EQ(hot_words(text), 2);
    // The item keeps the old name number, while the staff record now has another. The text uses
    // the stored name, and because the two disagree the name is no longer a hot word.
    database_tables().staff[player(24)].second_name = player(25);
    COMP_TEXT renamed;
    ASSERT_EQ(TRANSFER_MANAGER::get_move_refused_news_text(item, 0, renamed), 1);
    EXPECT_STREQ(renamed.text(), "Second48 rejects move to Scotland club 9");
    EXPECT_EQ(hot_words(renamed), 1) << "only the club";
}

TEST_F(TRANSFER_NEWS_TEST, the_refusal_reasons_give_at_most_two_phrases)
{
    // Club 0 is the player's club in each case below. It gets a continental competition because
    // one of the phrases speaks of playing in it.
    database_tables().clubs[0].continental_comp_id = 8;
    struct CASE {
        std::int32_t bits;
        double rating;
        std::int32_t from;
        std::int32_t to;
        int count;
        const char* text;
    };
    // 0x408 sets two bits but yields one phrase, and 0x80000008 yields only the phrase about
    // waiting for the season's end although 0x08 is set too. Reason 0x01 depends on the rating:
    // 3.0 gives a phrase, 2.5 none. 0x10000 speaks of language and lifestyle for a move to club 9
    // but says nothing for club 1.
    const CASE cases[] = {
        {0x408, 3.0, 0, 9, 1, "revealed that he would find it very difficult to leave England club 0"},
        {0x400008, 3.0, 0, 9, 2,
         "revealed that he would find it very difficult to leave England club 0 and does not want to lose the opportunity of playing in the "},
        {static_cast<std::int32_t>(0x80000008u), 3.0, 0, 9, 1, "wants to wait until the end of the current season before deciding his future"},
        {0x01, 3.0, 0, 9, 1, "is not yet ready to come to a decision regarding his future"},
        {0x01, 2.5, 0, 9, 0, "untouched"},
        {0x10000 | 0x80000, 3.0, 0, 1, 0, "untouched"},
        {0x10000 | 0x20000000, 3.0, 0, 9, 2, "is concerned about the difference in language and lifestyle and is unsure whether"},
        {0x08 | 0x400000 | 0x20000000, 3.0, 0, 9, 2, "and does not want to lose"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.bits);
        // The buffer is refilled for each case, which shows that a count of 0 leaves the caller's
        // text unwritten and not emptied.
        char out[400] = "untouched";
        EXPECT_EQ(TRANSFER_MANAGER::get_move_refusal_reasons(c.from, c.to, -1, -1, c.bits, c.rating, out, sizeof out), c.count);
        EXPECT_TRUE(contains(out, c.text)) << out;
        // The case before this one has 0x20000000 as its second reason and rightly says "unsure".
        // In the last case the same bit comes third, after 0x08 and 0x400000, so the word must be
        // missing there only.
        EXPECT_FALSE(contains(out, "unsure") && c.bits == (0x08 | 0x400000 | 0x20000000)) << "a third reason is never written";
    }
}

TEST_F(TRANSFER_NEWS_TEST, an_accented_name_keeps_its_code_page_bytes_in_the_body)
{
    // The bytes F1 and E9 are single characters in the code page; converted to UTF-8 each would
    // become two bytes and the search below would fail. The escape \xE9 ends before the "s"
    // because that is not a hexadecimal digit. Both names are set, so it does not matter which one
    // the body uses.
    test_support::set_text(database_tables().clubs[9].short_name, "Logro\xF1\xE9s");
    test_support::set_text(database_tables().clubs[9].name, "Logro\xF1\xE9s");
    const TRANSFER_OFFER offer = bid(player(24), 9);
    (void)offer;
    const std::string body = render(&TRANSFER_MANAGER::get_bid_news_text, items_of(first_human, 4000).at(0), 1);
    EXPECT_TRUE(contains(body, "Logro\xF1\xE9s have made an")) << body;
}

TEST_F(TRANSFER_NEWS_TEST, a_completed_move_by_a_human_buyer_reaches_every_human_manager)
{
    const TRANSFER_OFFER offer = bid(player(25), 9, 3000000);
    manager->post_transfer_completed_news(*manager->get_offer_slot(offer.index));
    const std::vector<NEWS_ITEM> mine = items_of(first_human, 4008);
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(items_of(second_human, 4008).size(), 1u);
    const std::string headline = render(&TRANSFER_MANAGER::get_transfer_completed_news_text, mine[0], 0);
    // The wording may vary between items, but one item must read the same whenever it is opened.
    EXPECT_EQ(headline, render(&TRANSFER_MANAGER::get_transfer_completed_news_text, mine[0], 0)) << "the same every time";
    const std::string body = render(&TRANSFER_MANAGER::get_transfer_completed_news_text, mine[0], 1);
    EXPECT_TRUE(contains(body, "Scotland club 9 have")) << body;
    EXPECT_TRUE(contains(body, "First49 Second49")) << body;
    // A player with no style description: each form of the body leaves no blank where it would stand.
    for (int form = 0; form < 3; ++form) {
        // Field 15 picks the form of the body. Setting it on a copy tries all three forms without
        // posting three transfers.
        NEWS_ITEM item = mine[0];
        item.set_field(15, form);
        const std::string text = render(&TRANSFER_MANAGER::get_transfer_completed_news_text, item, 1);
        EXPECT_FALSE(contains(text, "  ")) << form << ": " << text;
    }
    // A computer club's purchase reaches only the clubs its selection names.
    const TRANSFER_OFFER quiet = bid(player(27), 4);
    const TRANSFER_OFFER* stored = manager->get_offer_slot(quiet.index);
    // The clubs that should hear are worked out with mask 95 (64 + 16 + 8 + 4 + 2 + 1), and the
    // counts below follow from the result. Each manager already has one item from the first
    // transfer, so he ends with 2 if selected and 1 if not.
    const std::vector<int> hearing = news_clubs(*stored, 95);
    manager->post_transfer_completed_news(*stored);
    const bool first_hears = std::find(hearing.begin(), hearing.end(), 0) != hearing.end();
    const bool second_hears = std::find(hearing.begin(), hearing.end(), 9) != hearing.end();
    EXPECT_EQ(items_of(first_human, 4008).size(), first_hears ? 2u : 1u);
    EXPECT_EQ(items_of(second_human, 4008).size(), second_hears ? 2u : 1u);
}

TEST_F(TRANSFER_NEWS_TEST, a_relegation_clause_tells_the_players_club_unless_he_is_retiring)
{
    STAFF_CONTRACT& contract = contracts.main[player(24)];
    contract.minimum_release_fee = 750000;
    // The second argument is the competition named in the text, -1 for none. The third decides the
    // cause given: 3 reads as relegation, 0 further down as promotion missed.
    manager->post_release_clause_news(player(24), 0, 3, contract);
    const std::vector<NEWS_ITEM> items = items_of(first_human, 4031);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].get_field(4), 0);
    EXPECT_EQ(items[0].get_field(7), 750000);
    EXPECT_EQ(render(&TRANSFER_MANAGER::get_release_clause_news_text, items[0], 0), "Second48 release clause activated");
    const std::string body = render(&TRANSFER_MANAGER::get_release_clause_news_text, items[0], 1);
    EXPECT_TRUE(contains(body, "First48 Second48 can now leave England club 0 for a transfer fee of ")) << body;
    EXPECT_TRUE(contains(body, "due to the club being relegated from the English Premier Division.")) << body;
    manager->post_release_clause_news(player(24), 0, 0, contract);
    // The item just posted is found at position 0, ahead of the relegation item, so items_of lists
    // the newest first.
    EXPECT_TRUE(contains(render(&TRANSFER_MANAGER::get_release_clause_news_text, items_of(first_human, 4031).at(0), 1),
                         "not achieving promotion from the English Premier Division."));
    // No competition, or a player without a contract: nothing.
    manager->post_release_clause_news(player(24), -1, 3, contract);
    // A contract is handed in here too, so it is the person, not the argument, that keeps the item
    // from being posted.
    manager->post_release_clause_news(scouting_test::first_scout, 0, 3, contract);
    EXPECT_EQ(items_of(first_human, 4031).size(), 2u);
}

}  // namespace
}  // namespace transfer_test
