// The human managers' transfer screens: the bid screen (bidder and seller), its confirmation, restriction and
// reject dialogs, the cannot-sign dialog, the bid outcome dialog, the one-week delay and part-exchange removal
// dialogs, the transfer confirmation screen, and the answers behind the transfer news items' buttons.
//
// The screens keep no market state: they edit the human manager's working offer (his first offer slot; the
// transfer confirmation screen its own copy in the second) and hand every decision to the transfer manager.
// A live offer is known by its slot in the manager's offer array and its transfer id when the screen opened.
#pragma once

#include <cstdint>
#include <vector>

class TRANSFER_OFFER;
class TRANSFER_ACTION_SCREENS;
class TRANSFER_SCREEN_OPENERS;
struct STAFF;

// ---- Openers (1 when the screen opened) ------------------------------------------------------------------
// The bid screen in bidder mode for the player, over the live offer in `slot` (-1 a new bid).
int open_transfer_bid_screen(std::int32_t player, std::int32_t slot);
// The bid screen in seller mode for a bid for one of the manager's players; `open` 0 re-targets the bid
// screen already on top.
int open_bid_negotiation_screen(std::int32_t slot, int open);
// `working` 1: the manager's working offer is confirmed; `slot` the live offer (-1 none).
int open_offer_confirm_dialog(int working, int kind, std::int32_t slot);
// `refused` 27 reject, 28 negotiate, 35 delay; `reason` 27 the release-clause fee, else the board.
int open_restriction_dialog(int working, std::int32_t slot, int refused, int reason);
int open_reject_bid_dialog(int working, std::int32_t slot, std::int16_t reason);
int open_cannot_sign_dialog(std::int32_t player, std::int32_t club, std::int16_t reason, int mode);
int open_bid_outcome_dialog(std::int32_t slot, std::int32_t transfer_id);
int open_delay_dialog(std::int32_t manager, std::int32_t item_id, std::int32_t slot);
int open_exchange_removal_dialog(std::int32_t slot, std::int32_t person);
int open_transfer_confirmation_screen(std::int32_t slot, std::int32_t manager, std::int32_t item_id);

// Which transfer screen a draw callback belongs to (the unattended runs answer them): 0 none of them.
enum class TRANSFER_SCREEN { none, bid, confirm, restriction, reject, cannot_sign, outcome, delay, removal, confirmation,
                             loan_bid, loan_confirm, end_loan };
TRANSFER_SCREEN transfer_screen_of(void (*draw)());

// ---- News responses (the news screen's button; 1 when a screen opened) -----------------------------------
int respond_to_bid_news(const STAFF& manager, std::int32_t item_id);
int respond_to_counter_offer_news(const STAFF& manager, std::int32_t item_id);
int respond_to_contract_permission_news(const STAFF& manager, std::int32_t item_id);
int respond_to_delay_request_news(const STAFF& manager, std::int32_t item_id);
int respond_to_renegotiation_news(const STAFF& manager, std::int32_t item_id);
int respond_to_transfer_confirmation_news(const STAFF& manager, std::int32_t item_id);

// The profile screen's transfer items and the openers other subsystems call, as the shell installs them.
const TRANSFER_ACTION_SCREENS& transfer_action_screens();
const TRANSFER_SCREEN_OPENERS& transfer_screen_openers();

// ---- The screens' rules, apart from drawing ---------------------------------------------------------------
// One cell of a button bar: its text, its action (0 none) and whether it is drawn dimmed.
struct BAR_BUTTON {
    const char* text;
    int action;
    bool dimmed;
    // The same text (by its characters, not where it is kept), action and dimming.
    bool operator==(const BAR_BUTTON& other) const;
};
// The bid screen's button bar: bidder or seller mode, read-only, with a live offer, the live offer's round,
// and the decision button's action (29 "Accept", 28 "Negotiate", 0 a dimmed "Accept").
std::vector<BAR_BUTTON> bid_button_bar(bool bidder, bool read_only, bool live, int round, int decision);
// The decision button for the working offer against the live offer: 29, 28, or 0 (dimmed "Accept").
int bid_decision_action(const TRANSFER_OFFER& working, const TRANSFER_OFFER& live);
// Column weights of a button bar of 1 to 4 columns; `wide` picks 3:1:1 over 2:1:1 for three columns.
std::vector<int> bar_weights(int columns, bool wide);
// The next number of appearances: 1 to 10, then up by 10; above 50 back to 1.
int next_appearance_count(int count);
// A switched term: negated; 0 becomes `restart`.
std::int32_t switch_term(std::int32_t value, std::int32_t restart);
// An appearance fee switched on from nothing: a quarter of the player's value, at least 1,000.
std::int32_t appearance_fee_start(std::int32_t player_value);
// The board's limit wording: the fog-of-war option and manager exist, the amount was cut, the manager has
// a fog of war, his knowledge level, and whether the limit is exactly 0.
const char* board_limit_text(bool fog, bool cut, bool has_fog, int level, bool zero);
// The preset amounts of the fee's and the appearance fees' drop-down lists, low to high.
const std::vector<std::int32_t>& fee_presets();
const std::vector<std::int32_t>& appearance_fee_presets();
// The total of the deal table (display amounts of the fee, the appearance fees of 0 or more, and the
// part-exchange players' values).
std::int64_t bid_total_value(const TRANSFER_OFFER& offer);
// A part-exchange player's value (the person's value field).
std::int32_t exchange_value(std::int32_t person);
// A loan's wage share: the offered wage as a percentage of the present one, to the nearest ten; 100 when
// the present wage is 0.
int loan_wage_share(std::int32_t offered, std::int32_t current);
// The transfer confirmation's deal: its worth (fee plus the positive sell-on share of the player's value
// and appearance fees) and its wording.
std::int64_t deal_worth(const TRANSFER_OFFER& offer, std::int32_t player_value);
const char* deal_wording(bool buyer, bool above_fee, int exchange_players, bool free, bool player_has_club);
// The list of part-exchange names: "a", "a and b", "a, b and c" ... (at most five).
const char* exchange_list_format(int count);
// The reject dialog's reasons in their order, and whether each is always selectable.
struct REJECT_REASON {
    std::int16_t code;
    bool always;
};
const std::vector<REJECT_REASON>& reject_reasons();
