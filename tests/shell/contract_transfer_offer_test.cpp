// A contract offered straight to another club's player in a running England game, on the contract screens as a
// manager makes it: "Offer" and "Yes" file the contract with the market's own offer from his club, which moves
// the player when his contract ends; with an unprotected contract and an immediate move the offer's fee is the
// compensation and he moves in the international window.
#include <cstdint>
#include <vector>

#include "base/display/screen_manager.h"
#include "code/contract/contract_manager.h"
#include "code/contract/screens/contract_offer_screens.h"
#include "code/database/jobs.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"
#include "code/shell/game_members.h"
#include "code/transfer/transfer_manager.h"
#include "code/transfer/transfer_offer.h"
#include "tests/shell/screen_game.h"

namespace {

using namespace shell_test;

using CONTRACT_TRANSFER_OFFER = SCREEN_GAME;

TEST_F(CONTRACT_TRANSFER_OFFER, another_clubs_player_gets_the_contract_with_the_markets_offer_of_kind_3_or_5)
{
    start_new_game();
    DATABASE_TABLES& t = database_tables();
    const std::vector<CLUB*> clubs = english_league_clubs();
    ASSERT_GT(clubs.size(), 20u);
    CLUB* own = clubs[3];
    STAFF* manager = take_charge(own);
    ASSERT_NE(manager, nullptr);
    SCREEN_MANAGER& screens = screen_manager();
    TRANSFER_MANAGER* market = get_transfer_manager();
    CONTRACT_MANAGER* contracts = running_contract_manager();
    ASSERT_NE(market, nullptr);
    ASSERT_NE(contracts, nullptr);

    // Two players of other English clubs on fixed-term contracts, with no offers yet.
    std::vector<STAFF*> wanted;
    for (CLUB* club : clubs) {
        if (club == own || wanted.size() == 2) continue;
        STAFF* squad[100] = {};
        get_club_squad_list(club, squad, 1);
        for (STAFF* player : squad) {
            if (!player || !t.players.get(player->player) || player->club_job != job_player) continue;
            const STAFF_CONTRACT* k = contracts->get_contract(*player);
            if (!k || k->club != club->id || k->get_type() != contract_fixed_term || market->get_player_offers(player->id, nullptr, 1) > 0)
                continue;
            wanted.push_back(player);
            break;
        }
    }
    ASSERT_EQ(wanted.size(), 2u);

    struct CASE {
        bool unprotected_now;  // the confirmation opened for an unprotected contract and an immediate move
        int kinds[2];          // the offer's deal kind: 3 (4 when the rules hold the move) or 5
    };
    const CASE cases[] = {{false, {3, 4}}, {true, {5, 5}}};
    for (int i = 0; i < 2; ++i) {
        const CASE& c = cases[i];
        STAFF* player = wanted[static_cast<std::size_t>(i)];
        SCOPED_TRACE(c.unprotected_now ? "unprotected, immediate" : "protected");
        screens.reset();
        screens.set_current_slot(0);
        screens.add_manager(0, manager);
        ASSERT_EQ(open_contract_offer_screen(player->id, 3, job_player, 1), 1);
        draw();
        if (c.unprotected_now) open_contract_offer_confirmation(-1, 0, job_player, 0, 1, 0);
        else ASSERT_EQ(press(offer_action::offer), event_result::new_screen);
        draw();
        ASSERT_TRUE(page_shows("Offer contract to"));
        ASSERT_EQ(press(confirm_action::yes), event_result::close_popups);

        const TRANSFER_OFFER* offer = market->find_offer_from_club(player->id, own->id, 0);
        ASSERT_NE(offer, nullptr) << "the market's offer carries the contract";
        EXPECT_EQ(int{offer->contract_only}, 1);
        const int kind = offer->deal_kind & 0x0F;
        EXPECT_TRUE(kind == c.kinds[0] || kind == c.kinds[1]) << kind;
        const std::int32_t fee = offer->fee, index = offer->index;
        if (c.unprotected_now) {
            EXPECT_EQ(fee, market->get_compensation_fee(player, own, 0));
        }
        const CONTRACT_OFFER* filed = contracts->find_contract_offer(player->id, own->id);
        ASSERT_NE(filed, nullptr);
        const std::int32_t carried_by = filed->transfer_offer;
        EXPECT_EQ(carried_by, index);
    }
}

}  // namespace
