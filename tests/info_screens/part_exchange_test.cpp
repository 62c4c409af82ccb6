// The part-exchange pick list: the dealings test, which refusal message shows, and the pick itself.
#include <gtest/gtest.h>

#include <vector>

#include "code/database/records/database_tables.h"
#include "code/info/screens/part_exchange.h"
#include "code/transfer/transfer_offer.h"

namespace {

// Offer slots 0 and 1 are for players 50 and 60; slot 2 is empty.
std::int32_t slot_player(std::int32_t slot) { return slot == 0 ? 50 : slot == 1 ? 60 : -1; }

// A deal already under way blocks the exchange unless it belongs to the same target, player 50.
// Slot 1 leads slot_player to 60, so one offer there refuses him, while slot 2 gives -1, nobody,
// and lets him through. Two entries refuse him even when both lead to 50.
TEST(PART_EXCHANGE, DealingsInProgress)
{
    struct CASE {
        const char* what;
        int live;
        std::vector<std::int32_t> offers, negotiations;
        bool allowed;
    };
    const CASE cases[] = {
        {"in no deal", 0, {}, {}, true},
        {"himself bid for", 1, {}, {}, false},
        {"offered once for the same target", 0, {0}, {}, true},
        {"offered once for another target", 0, {1}, {}, false},
        {"offered in two offers", 0, {0, 0}, {}, false},
        {"offered once in an empty slot", 0, {2}, {}, true},
        {"in one negotiation for the same target", 0, {}, {0}, true},
        {"in one negotiation for another", 0, {}, {1}, false},
        {"in two negotiations", 0, {}, {0, 0}, false},
    };
    // slot_player answers for offers and negotiations alike, so slot 0 means player 50 in both
    // lists.
    for (const CASE& c : cases)
        EXPECT_EQ(dealings_allow_part_exchange(c.live, c.offers, c.negotiations, 50, slot_player, slot_player), c.allowed) << c.what;
}

// A refusal counts only while nobody is listed, the offer has no list yet and the squad is not
// empty. The club's refusal then wins: 1 by the club against 3 by the players still gives message
// 1.
TEST(PART_EXCHANGE, RefusalMessage)
{
    struct CASE {
        const char* what;
        int listed, club_refusals, player_refusals;
        bool has_list, squad_listed;
        int refusal;
    };
    const CASE cases[] = {
        {"the club refused someone: its message, whatever the players said", 0, 1, 3, false, true, 1},
        {"only the players refused", 0, 0, 2, false, true, 2},
        {"refused for other reasons", 0, 0, 0, false, true, 0},
        {"somebody listed", 1, 1, 1, false, true, 0},
        {"a second visit once the offer has a list", 0, 1, 0, true, true, 0},
        {"an empty squad", 0, 1, 0, false, false, 0},
    };
    STAFF someone{};
    for (const CASE& c : cases) {
        PART_EXCHANGE_CANDIDATES candidates;
        // The same pointer fills the whole list, because its length is what the cases vary.
        candidates.listed.assign(static_cast<std::size_t>(c.listed), &someone);
        candidates.club_refusals = c.club_refusals;
        candidates.player_refusals = c.player_refusals;
        EXPECT_EQ(part_exchange_refusal(candidates, c.has_list, c.squad_listed), c.refusal) << c.what;
    }
}

TEST(PART_EXCHANGE, PickCreatesTheListAndLowersTheFeeNotBelowZero)
{
    TRANSFER_OFFER offer;
    offer.fee = 1000000;
    STAFF first{}, second{};
    first.id = 7, first.value = 400000;
    second.id = 9, second.value = 900000;
    ASSERT_EQ(offer.part_exchange, nullptr);
    pick_part_exchange_player(offer, first);
    ASSERT_NE(offer.part_exchange, nullptr);
    ASSERT_EQ(offer.part_exchange->size(), 1u);
    const PART_EXCHANGE_ENTRY entry = (*offer.part_exchange)[0];
    // The unary plus hands EXPECT_EQ a temporary value instead of a reference to the field itself.
    EXPECT_EQ(+entry.person, 7);
    EXPECT_EQ(entry.terms, 0);
    EXPECT_EQ(entry.squad_status, 2);
    EXPECT_EQ(+offer.fee, 600000);
    // The fee is down to 600000 here, so taking off 900000 would leave -300000 without the floor
    // at 0.
    pick_part_exchange_player(offer, second);
    EXPECT_EQ(offer.part_exchange->size(), 2u);
    EXPECT_EQ(+offer.fee, 0) << "a value above the fee brings it to 0";
}

}  // namespace
