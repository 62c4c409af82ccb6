// The human manager's contract dialogs: the answer to a player's transfer request (the "Respond" of his
// news item) and the end of a person's contract with his club ("Terminate Contract").
#pragma once

#include <cstdint>

struct STAFF;

// The transfer request dialog's buttons.
inline constexpr std::int32_t transfer_request_yes = 32;
inline constexpr std::int32_t transfer_request_no = 33;
inline constexpr std::int32_t transfer_request_back = 34;

// Opens "Transfer Request" for the manager's stored request item; 1 when it opened, 0 when the item is not
// his or no pop-up can be opened.
int open_transfer_request_dialog(const STAFF& manager, std::int32_t item_id);
void draw_transfer_request_dialog();
std::int32_t handle_transfer_request_dialog(std::int16_t object);

// The terminate dialog's buttons.
inline constexpr std::int32_t terminate_contract_yes = 1;
inline constexpr std::int32_t terminate_contract_no = 2;

// Opens "Terminate Contract" for the person; 1 when it opened.
int open_terminate_contract_dialog(std::int32_t person);
void draw_terminate_contract_dialog();
std::int32_t handle_terminate_contract_dialog(std::int16_t object);

// The contract screens as the other screens open them: the role and offer screens and the terminate dialog.
class CONTRACT_SCREEN_OPENERS;
const CONTRACT_SCREEN_OPENERS& contract_screen_openers();
