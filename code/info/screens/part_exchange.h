// The part-exchange pick list: a pop-up over the bid screen listing the bidding club's players who may be
// offered in part exchange for the bid's player. In pick mode a click on a name adds him to the offer and
// lowers its fee by his value.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class PART_EXCHANGE_PICKER;
class TRANSFER_OFFER;
struct CLUB;
struct STAFF;

// Opens the list over the offer held by `holder` (which outlives the pop-up); 0 when nothing opened.
int open_part_exchange_screen(std::shared_ptr<TRANSFER_OFFER>* holder);
void draw_part_exchange_screen();
std::int32_t part_exchange_screen_event(std::int16_t object);
const PART_EXCHANGE_PICKER& part_exchange_picker();

// The candidates of a list for the offer, in the list's order, with the refusals counted.
struct PART_EXCHANGE_CANDIDATES {
    std::vector<STAFF*> listed;
    int club_refusals = 0;
    int player_refusals = 0;
};
PART_EXCHANGE_CANDIDATES choose_part_exchange_candidates(const std::vector<STAFF*>& list, const TRANSFER_OFFER& offer,
                                                         const CLUB* selling_club);
// The dealings test: `live_offers` for him, the offers (`a`) and negotiations (`b`) naming him in part
// exchange, each slot's player (-1 an empty slot) given by `offer_player` and `negotiation_player`.
bool dealings_allow_part_exchange(int live_offers, const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b,
                                  std::int32_t target, std::int32_t (*offer_player)(std::int32_t),
                                  std::int32_t (*negotiation_player)(std::int32_t));
// The refusal message due: 0 none, 1 the selling club is not interested, 2 no player is willing.
int part_exchange_refusal(const PART_EXCHANGE_CANDIDATES& candidates, bool offer_has_list, bool squad_listed);
// Adds him to the offer (creating its list) and lowers the fee by his value, not below 0.
void pick_part_exchange_player(TRANSFER_OFFER& offer, const STAFF& person);
