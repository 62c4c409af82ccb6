// The pop-ups of discipline: the confirmation of an appeal against a ban (from the ban's news item) and the
// "Discipline Player" dialog (an official warning or a fine of one or two weeks, for one of five reasons).
#pragma once

#include <cstdint>

struct STAFF;

// The appeal pop-up's buttons.
inline constexpr std::int32_t appeal_dialog_no = 1;
inline constexpr std::int32_t appeal_dialog_yes = 2;

// The discipline dialog's actions (a reason row carries the reason as its parameter).
inline constexpr std::int32_t discipline_dialog_lower = 11;
inline constexpr std::int32_t discipline_dialog_raise = 12;
inline constexpr std::int32_t discipline_dialog_reason = 13;
inline constexpr std::int32_t discipline_dialog_cancel = 14;
inline constexpr std::int32_t discipline_dialog_confirm = 15;

// Opens the appeal pop-up for the manager's ban item; 1 when it opened, 0 when the item is not his or no
// pop-up can be opened.
int open_appeal_dialog(const STAFF& manager, std::int32_t item_id);
void appeal_dialog_draw();
std::int32_t appeal_dialog_event(std::int16_t object);

// Opens "Discipline Player" for the person; 1 when it opened, 0 for no person or a person without a club.
int open_discipline_player_dialog(const STAFF* person);
void discipline_dialog_draw();
std::int32_t discipline_dialog_event(std::int16_t object);
