// The transfers list, the shortlist, comparison and withdrawal dialogs, the transfer status dialog, the
// listing, release and trial dialogs, and the transfer regulations screen: the human managers' screens around
// the market that are not bids.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct DATE;
struct STAFF;
struct PAST_TRANSFER;

// ---- Openers (1 when the screen opened) ------------------------------------------------------------------
// The transfers list of this month (the month and year the menu bar passes).
int open_transfers_screen(int month, int year);
int open_shortlist_dialog(std::int32_t player, int add);
int open_comparison_dialog(std::int32_t player, int first);
int open_withdraw_bid_dialog(std::int32_t slot);
// `manager` and `item_id`: the news item the dialog answers (null, -1 none).
int open_set_staff_transfer_status_screen(std::int32_t person, const STAFF* manager, std::int32_t item_id, int news);
// `list` 0 the transfer list, 1 the loan list.
int open_listing_dialog(std::int32_t person, int list);
int open_release_dialog(std::int32_t person);
int open_trial_dialog(std::int32_t person);
// `manager` null: opened from the contract screens (the proposed regulations).
int open_transfer_regulations_screen(const STAFF* manager, std::int32_t item_id);

// ---- News responses ----------------------------------------------------------------------------------------
int respond_to_assurance_request(const STAFF& manager, std::int32_t item_id);
int respond_to_transfer_rules_news(const STAFF& manager, std::int32_t item_id);

// The profile's action codes these screens answer (5 status, 9 release, 13 withdraw, 23 trial) and their opening.
bool status_action_available(int code);
int open_status_action(int code, const STAFF& person, std::int32_t parameter);

// Which of these screens a draw callback is (the unattended runs answer them).
enum class STATUS_SCREEN { none, transfers, shortlist, comparison, withdraw, status, listing, release, trial, regulations };
STATUS_SCREEN status_screen_of(void (*draw)());

// ---- The rules, apart from drawing ---------------------------------------------------------------------------
// The period a transfers list shows.
struct TRANSFER_PERIOD {
    int month = 0;  // 0..11
    int year = 0;
    bool month_view = true;
    bool operator==(const TRANSFER_PERIOD&) const = default;
};
// One step back (-1) or forward (+1) within the start date's and today's periods; false at the end.
bool step_transfer_period(TRANSFER_PERIOD& period, int direction, const DATE& start, const DATE& today);
// The period after the view was switched (the month kept within the start month and today's month).
TRANSFER_PERIOD switch_transfer_view(TRANSFER_PERIOD period, bool month_view, const DATE& start, const DATE& today);
// The page after a page control: 5 back ten, 6 back one, 7 forward one, 8 forward ten.
int step_transfer_page(int page, int action, int pages);
// Keeps the transfers touching the nation (either club's nation), by moving the last into each gap.
void keep_nation_transfers(std::vector<PAST_TRANSFER>& list, std::int32_t nation,
                           const std::function<std::int32_t(std::int32_t club)>& nation_of);
// Dearest first, a loan after any other kind of the same fee.
void sort_transfers_by_fee(std::vector<PAST_TRANSFER>& list);
// The fee column's word for a fee of 0 by the kind.
const char* free_fee_word(int kind);
// Rows of the list per page: 349 / the font height, as a byte.
int transfer_rows_per_page(int font_height);

// The release dialog's compensation: the contract type, its days to run, its weekly wage, an unsettled player.
std::int64_t release_compensation(int contract_type, std::int32_t days_to_run, std::int32_t weekly_wage, bool unsettled);
// The trial length one step down or up, within 1..4.
int step_trial_weeks(int weeks, int up);
// The status dialog's exclusive transfer choices (transfer listed, for loan, by request) after action 9, 8
// or 10.
struct TRANSFER_CHOICES {
    bool listed = false, loan = false, request = false;
    bool operator==(const TRANSFER_CHOICES&) const = default;
};
TRANSFER_CHOICES toggle_transfer_choice(TRANSFER_CHOICES choices, int action);
// Whether "+" may raise the asking price: below 30,000,000, a fixed-term contract, and in a crisis only below
// the player's value.
bool can_raise_asking_price(std::int32_t price, bool expired_or_rolling, bool crisis, std::int32_t value);
// The listing flag byte after "Set": by request sets 0x08 and clears 0x02, else 0x08 cleared; 0x04 the auto price.
std::uint8_t set_listing_flags(std::uint8_t flags, bool by_request, bool auto_price);
// The shortlist rumour's odds: 1 in (37 - reputation / 300).
int shortlist_rumour_odds(int reputation);

class TRANSFER_STATUS_SCREENS;
// The openers the club and contract screens call, as the shell installs them.
const TRANSFER_STATUS_SCREENS& transfer_status_screens();
