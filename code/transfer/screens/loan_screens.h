// The loan screens: the loan bid screen in its three cases (a new loan offer, the borrowing club's answer to
// the lender's counter-proposal, the lending club's answer to a loan offer), the loan and trial confirmation,
// and the dialog that terminates or recalls a loan; with the rules they follow apart from drawing.
#pragma once

#include <cstdint>
#include <vector>

#include "base/date.h"
#include "code/transfer/screens/transfer_screens.h"

class LOAN_SCREEN_OPENERS;
struct STAFF;

// ---- Openers (1 when the screen opened) ------------------------------------------------------------------
// A new loan offer of the manager's club for the player; a refusal of the market's loan check is shown in a
// message pop-up instead (0).
int open_loan_bid_screen(std::int32_t player);
// The profile's "Approach To Loan": the screen when the club may approach him and the loan window is not
// empty, else the cannot-sign dialog in its loan mode.
int open_loan_bid_from_profile(const STAFF& player);
int open_trial_confirm_dialog(std::int32_t person, int weeks);
// `slot` the loan offer answered (-1 a new offer).
int open_loan_confirm_dialog(std::int32_t person, int month, int year, int share, int cup, int parent, std::int32_t slot);
// Terminates (the manager's club borrows him) or recalls (it lent him) the player's loan; a refusal of the
// lender's rules is shown in a message pop-up instead (0).
int open_end_loan_dialog(std::int32_t player);

// ---- News responses ----------------------------------------------------------------------------------------
// "Respond" to a loan offer for one of the manager's players (lending) and to the lender's counter-proposal.
int respond_to_loan_offer_news(const STAFF& manager, std::int32_t item_id);
int respond_to_loan_negotiation(const STAFF& manager, std::int32_t item_id);

TRANSFER_SCREEN loan_screen_of(void (*draw)());
// The openers as the shell installs them.
const LOAN_SCREEN_OPENERS& loan_screen_openers();

// ---- Rules -------------------------------------------------------------------------------------------------
// The terms on the screen: wage share (0-100), end month (0-11) and year, the cup and parent-club clauses.
struct LOAN_TERMS {
    int share, month, year, cup, parent;
    bool operator==(const LOAN_TERMS&) const = default;
};
// The earliest and latest end month and year.
struct LOAN_WINDOW {
    int first_month, first_year, last_month, last_year;
};
// The day the loan ends: today's day of the month, at most the 28th, of the chosen month.
DATE loan_end_date(const DATE& today, int month, int year);
bool loan_end_can_go_back(const LOAN_TERMS& terms, const LOAN_WINDOW& window);
bool loan_end_can_go_forward(const LOAN_TERMS& terms, const LOAN_WINDOW& window);
// One month back (-1) or forward (1), over the turn of the year.
void step_loan_end(LOAN_TERMS& terms, int direction);
// The offered wage as a share of the present one rounded down to ten; 100 when the present wage is 0.
int loan_share_down(std::int32_t offered, std::int32_t current);
// A clicked wage amount, capped at the present wage and the board's limit, as a share; 100 for a wage of 0.
int loan_share_of_amount(std::int32_t amount, std::int32_t current, std::int32_t limit);
// The button bar: a new offer, the borrowing case or the lending case; whether the date is allowed, the
// contribution affordable and the terms still those first shown.
std::vector<BAR_BUTTON> loan_button_bar(bool live, bool borrowing, bool date_ok, bool affordable, bool as_offered);
