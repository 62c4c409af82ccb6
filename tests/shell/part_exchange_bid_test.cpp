// A bid with a part-exchange player in a running England game, made on the screens as a manager would: the bid
// screen for a computer club's player, its "Exchange" pick list, a player picked, the bid offered and
// confirmed. The offer that reaches the selling club carries the picked player and the fee lowered by his value.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/display/display.h"
#include "base/display/screen_manager.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"
#include "code/shell/human_seats.h"
#include "code/shell/human_setup.h"
#include "code/shell/screens/manager_screens.h"
#include "code/transfer/screens/transfer_screens.h"
#include "code/transfer/transfer_manager.h"
#include "code/transfer/transfer_offer.h"
#include "tests/shell/screen_game.h"

namespace {

using namespace shell_test;

// The bid screen's buttons, and the pick list's.
constexpr std::int32_t bid_offer = 1, bid_exchange = 25, confirm_yes = 3;
constexpr std::int32_t pick_mode = 1, pick_player = 2;

using PART_EXCHANGE_BID = SCREEN_GAME;

TEST_F(PART_EXCHANGE_BID, a_bid_with_a_picked_player_reaches_the_selling_club_with_the_lowered_fee)
{
    start_new_game();
    DATABASE_TABLES& t = database_tables();
    const std::vector<CLUB*> clubs = english_league_clubs();
    ASSERT_GT(clubs.size(), 20u);
    // The manager runs a club of the top division's lower half, so that other clubs take his players.
    CLUB* own = clubs[12];
    SCREEN_MANAGER& screens = screen_manager();
    STAFF* manager = take_charge(own);
    ASSERT_NE(manager, nullptr);
    TRANSFER_MANAGER* market = get_transfer_manager();
    ASSERT_NE(market, nullptr);

    // The first player of another English club for whom the pick list offers somebody.
    std::int32_t target = -1;
    for (CLUB* club : clubs) {
        if (club == own || target >= 0) continue;
        STAFF* squad[100] = {};
        get_club_squad_list(club, squad, 1);
        for (STAFF* player : squad) {
            if (!player || !t.players.get(player->player)) continue;
            screens.reset();
            screens.set_current_slot(0);
            screens.add_manager(0, manager);
            if (open_transfer_bid_screen(player->id, -1) != 1) continue;
            if (press(bid_exchange) != event_result::new_screen) continue;
            draw();
            for (const std::int16_t object : objects_with(pick_mode))
                if (screens.get_object_param(object) == 1) screens.player().current->event(object);
            draw();
            if (!objects_with(pick_player).empty()) {
                target = player->id;
                break;
            }
            // Nobody to offer for him: his working bid is dropped and the next club is tried.
            for (int which = 0; which < 2; ++which)
                if (auto* held = service<HUMAN_MANAGER_SERVICES>().get_offer_list(*manager, which)) held->reset();
            break;
        }
    }
    ASSERT_GE(target, 0) << "no bid in this game offers anybody in part-exchange";

    // The bid's fee before the pick, the player picked and his value.
    std::shared_ptr<TRANSFER_OFFER>* slot = nullptr;
    for (int which = 0; which < 2 && !slot; ++which)
        if (auto* held = service<HUMAN_MANAGER_SERVICES>().get_offer_list(*manager, which); held && *held && (*held)->player == target)
            slot = held;
    ASSERT_NE(slot, nullptr);
    const std::int32_t fee_before = (*slot)->fee;
    EXPECT_GT(fee_before, 0);
    const std::int16_t first_pick = objects_with(pick_player).front();
    const STAFF* picked = t.staff.get(screens.get_object_param(first_pick));
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(std::int32_t{picked->club}, std::int32_t{own->id});
    const std::int32_t value = picked->value;
    EXPECT_GT(value, 0);
    EXPECT_EQ(screens.player().current->event(first_pick), event_result::close_popup);
    ASSERT_TRUE(*slot);
    EXPECT_EQ(+(*slot)->fee, std::max(0, fee_before - value));

    // Back on the bid screen (the game's loop closes the pick list; here the screens are emptied and the bid
    // screen opened again over the same working bid), offered and confirmed: the selling club holds the bid with
    // the player and the lowered fee.
    screens.reset();
    screens.set_current_slot(0);
    screens.add_manager(0, manager);
    ASSERT_EQ(open_transfer_bid_screen(target, -1), 1);
    ASSERT_TRUE(*slot);
    EXPECT_EQ(+(*slot)->fee, std::max(0, fee_before - value)) << "the bid screen keeps the working bid";
    const std::int32_t offers_before = market->offer_count();
    ASSERT_EQ(press(bid_offer), event_result::new_screen);
    ASSERT_EQ(press(confirm_yes), event_result::close_popups);
    EXPECT_EQ(market->offer_count(), offers_before + 1);
    std::vector<std::int32_t> slots;
    ASSERT_EQ(market->get_player_offers(target, &slots, 0), 1);
    const TRANSFER_OFFER* sent = market->get_offer_slot(slots.front());
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(+sent->buying_club, std::int32_t{own->id});
    EXPECT_EQ(+sent->fee, std::max(0, fee_before - value));
    ASSERT_TRUE(sent->part_exchange);
    ASSERT_EQ(sent->part_exchange->size(), 1u);
    const std::int32_t offered = (*sent->part_exchange)[0].person;
    EXPECT_EQ(offered, +picked->id);
}

}  // namespace
