// The pop-up that asks a human manager to confirm sending one of his players for treatment of a recurring
// injury (faith healer, physiotherapy or surgery, by the kind of injury) or on two weeks' leave of absence.
// "Yes" pays for the treatment and gives it; "No" closes. The player's profile screen opens it.
#pragma once

#include <cstdint>

struct STAFF;

// The buttons' actions.
inline constexpr std::int32_t treatment_dialog_no = 2;
inline constexpr std::int32_t treatment_dialog_yes = 3;

// Opens the pop-up for the player (with `leave` the leave of absence, else the treatment his recurring
// injury needs); 1 when opened, 0 for no player, a player without a club, or when no pop-up can be opened.
int open_treatment_dialog(const STAFF* person, int leave);
void draw_treatment_dialog();
std::int32_t handle_treatment_dialog_event(std::int16_t object);
