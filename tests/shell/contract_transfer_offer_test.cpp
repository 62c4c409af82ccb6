// A contract offered straight to another club's player in a running England game, on the contract screens as a
// manager makes it: "Offer" and "Yes" file the contract with the market's own offer from his club, which moves
// the player when his contract ends; with an unprotected contract and an immediate move the offer's fee is the
// compensation and he moves in the international window. A bought player's contract offered from the permission
// to talk terms closes the permission, so that a walk of the manager's news leaves the contract he offered.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/comp_text.h"
#include "base/display/screen_manager.h"
#include "code/contract/contract_manager.h"
#include "code/contract/screens/contract_offer_screens.h"
#include "code/database/jobs.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/human_managers.h"
#include "code/services/news_decisions.h"
#include "code/services/news_responses.h"
#include "code/services/service_slot.h"
#include "code/shell/game_members.h"
#include "code/transfer/screens/transfer_screens.h"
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

// A bid of his accepted by the selling club sends him the permission to talk terms with the player (4012); its
// "Offer Contract" leads through the contract screens to his contract, filed with the bid. The permission is then
// answered: it offers nothing more, it reads that his club has offered a contract, and a walk of his news (as when
// he goes on holiday) decides nothing for him: it neither puts the computer's contract in place of his nor, when
// the computer cannot make one, withdraws his bid.
TEST_F(CONTRACT_TRANSFER_OFFER, the_contract_offered_from_the_permission_to_talk_terms_closes_it)
{
    start_new_game();
    DATABASE_TABLES& t = database_tables();
    const std::vector<CLUB*> clubs = english_league_clubs();
    ASSERT_GT(clubs.size(), 20u);
    CLUB* own = clubs[0];
    STAFF* manager = take_charge(own);
    ASSERT_NE(manager, nullptr);
    SCREEN_MANAGER& screens = screen_manager();
    TRANSFER_MANAGER* market = get_transfer_manager();
    CONTRACT_MANAGER* contracts = running_contract_manager();
    NEWS* news = get_news();
    ASSERT_NE(market, nullptr);
    ASSERT_NE(contracts, nullptr);
    ASSERT_NE(news, nullptr);

    // A player of a smaller English club who is glad to talk once his club takes the bid.
    std::int32_t slot = -1;
    STAFF* wanted = nullptr;
    for (auto club = clubs.rbegin(); club != clubs.rend() && slot < 0; ++club) {
        STAFF* squad[100] = {};
        get_club_squad_list(*club, squad, 1);
        for (STAFF* player : squad) {
            if (!player || !t.players.get(player->player) || player->club_job != job_player) continue;
            const STAFF_CONTRACT* k = contracts->get_contract(*player);
            if (!k || k->club != (*club)->id || k->get_type() != contract_fixed_term || market->get_player_offers(player->id, nullptr, 1) > 0)
                continue;
            TRANSFER_OFFER bid;
            if (!bid.build(player, own, nullptr, -1, 0, nullptr)) continue;
            market->add_transfer_offer(bid, nullptr);
            market->accept_offer(bid.index, 0);
            if (market->get_offer_slot(bid.index)->state != 5) continue;
            slot = bid.index;
            wanted = player;
            break;
        }
    }
    ASSERT_GE(slot, 0) << "no player of a smaller club would talk";
    const auto permission = [&]() -> NEWS_ITEM {
        for (const NEWS_ITEM& item : news->get_items(manager, 0))
            if (item.type_id == 4012 && item.get_field(7) == slot && item.get_field(0) == wanted->id) return item;
        return NEWS_ITEM{};
    };
    const auto response = [&](NEWS_ITEM item) {
        char caption[60] = {};
        NEWS_RESPONSE_OPENER opener = nullptr;
        return item.get_response(manager, caption, sizeof caption, &opener);
    };
    const NEWS_ITEM item = permission();
    ASSERT_EQ(+item.type_id, 4012) << "no permission to talk terms";
    ASSERT_EQ(response(item), news_response_required);

    // "Offer Contract": the role screen (or the terms at once), "Offer", "Yes".
    screens.reset();
    screens.set_current_slot(0);
    screens.add_manager(0, manager);
    ASSERT_EQ(respond_to_contract_permission_news(*manager, item.item_id), 1);
    draw();
    if (screens.player().current->draw == draw_set_role_at_club_screen) {
        press(role_action::status);
        ASSERT_EQ(press(role_action::set), event_result::new_screen);
    }
    draw();
    ASSERT_EQ(press(offer_action::offer), event_result::new_screen);
    draw();
    ASSERT_TRUE(page_shows("Offer contract to"));
    ASSERT_EQ(press(confirm_action::yes), event_result::close_popups);
    const CONTRACT_OFFER* filed = contracts->find_contract_offer(wanted->id, own->id);
    ASSERT_NE(filed, nullptr);
    const std::int32_t carried_by = filed->transfer_offer;
    EXPECT_EQ(carried_by, slot);
    const STAFF_CONTRACT his = filed->terms;
    EXPECT_EQ(+market->get_offer_slot(slot)->state, 7) << "the player's contract is offered";

    EXPECT_EQ(response(permission()), news_response_none) << "nothing more to offer";
    COMP_TEXT body;
    ASSERT_TRUE(permission().get_text(manager, &body, 1));
    EXPECT_NE(std::string(body.text()).find("have offered a contract."), std::string::npos) << body.text();
    EXPECT_EQ(permission().get_field(9), 1);
    news->apply_club_effects(manager, own);
    EXPECT_EQ(+market->get_offer_slot(slot)->state, 7) << "the bid stands";
    filed = contracts->find_contract_offer(wanted->id, own->id);
    ASSERT_NE(filed, nullptr);
    EXPECT_EQ(std::int32_t{filed->terms.wage}, std::int32_t{his.wage}) << "his own contract stands";
    EXPECT_EQ(std::memcmp(&filed->terms, &his, sizeof his), 0);
}

}  // namespace
