// The human manager's contract offer: "Set Role At Club" (the squad status and job he offers), "Offer Contract"
// (the terms, kept as the manager's proposal) and its confirmation, which files the offer with the contract
// manager; and the news answer "Offer Contract" that leads into them.
#pragma once

#include <cstdint>

struct STAFF;

// Role screen buttons.
namespace role_action {
inline constexpr std::int32_t back = 1, set = 2, status = 3, job = 47;
}
// Offer screen buttons (the Basic page's and the frame's).
namespace offer_action {
inline constexpr std::int32_t offer = 1, cancel = 2, wage_up = 4, wage_down = 5, wage_wanted = 6, wage_limit = 7,
                              wage_listed = 8, fee_listed = 25, end_up = 9, end_down = 10, end_wanted = 11, fee_wanted = 22,
                              fee_up = 23, fee_down = 24,
                              make_public = 26, back = 27, rolling = 29, part_time = 30, page = 12,
                              bonus_on = 13, bonus_off = 14, bonus_up = 15, bonus_down = 16, bonus_wanted = 17,
                              clause_on = 18, clause_off = 19, release_fee_up = 39, release_fee_down = 40,
                              release_fee_wanted = 41, rules = 49;
}
// Confirmation buttons.
namespace confirm_action {
inline constexpr std::int32_t yes = 20, no = 21;
}

// Opens "Set Role At Club" for the person (offer_slot -1: no transfer offer), or the offer screen at once when
// there is no role to choose; 1 when a screen opened.
int open_set_role_at_club_screen(std::int32_t person, int offer_slot, int opened_for_offer, int from_demand);
void draw_set_role_at_club_screen();
std::int32_t handle_set_role_at_club_screen(std::int16_t object);

// "Offer Contract" at a squad status (255 none) and job; offer_slot -1 for none.
int open_contract_offer_screen(std::int32_t person, int status, int job, int page);
int open_contract_offer_screen_for_transfer(int offer_slot, std::int32_t person, int status, int job, int page);
void draw_contract_offer_screen();
std::int32_t handle_contract_offer_screen(std::int16_t object);
void leave_contract_offer_screen();

int open_contract_offer_confirmation(int offer_slot, int make_public, int job, int withdraw, int unprotected,
                                     int transfer_date);
void draw_contract_offer_confirmation();
std::int32_t handle_contract_offer_confirmation(std::int16_t object);

// The news answer "Offer Contract" on a player's demand (3010): the role screen for the player of field 2.
int respond_offer_contract(const STAFF& manager, std::int32_t item_id);
// The news answer "Negotiate" on a refused offer open to talks (3000) or refused personal terms (4004): the role
// screen for the person of field 0, with the transfer offer of field 7 for a 4004.
int respond_negotiate(const STAFF& manager, std::int32_t item_id);

// The least wage worth offering at a squad status by the club's reputation (the offer page's expectations).
std::int32_t least_wage_for_status(int status, std::int32_t club_reputation);
// The money step of the offer screen's "+" and "-" from an amount.
std::int64_t money_step(std::int64_t amount);
// The contract end one press of "+" (up) or "-" moves to (month 0-11), given today's month and year and the
// month of the earliest allowed end.
void step_contract_end(int up, int this_month, int this_year, int earliest_month, int* month, int* year);
