// The human national manager's squad pop-ups: the change of one player's squad (add, move between the senior,
// 'B' and under-21 squads, or remove), the confirmation of a squad he was asked to select (news 30) and the
// confirmation of the replacements he called up for withdrawn players (news 34). Each shows the side's name
// over a question with "No" and "Yes", or a refusal with "Ok"; "No" and "Ok" close it.
#pragma once

#include <cstdint>

#include "code/services/person_screens.h"

struct STAFF;

// The buttons' actions.
inline constexpr std::int32_t national_dialog_no = 1;
inline constexpr std::int32_t national_dialog_ok = 1;
inline constexpr std::int32_t national_dialog_yes = 2;

// The squad change for the national side of the human manager at the screen: the player, the squad kind to
// add him to (or to remove him from) and the add flag (1 add, 0 remove). 1 when opened.
int open_squad_change_dialog(std::int32_t player, int kind, int add);
void draw_squad_change_dialog();
std::int32_t squad_change_dialog_event(std::int16_t object);

// The confirmations, opened by the "Respond" of the manager's news item (type 30 or 34). 1 when opened.
int open_confirm_squad_dialog(const STAFF& manager, std::int32_t item_id);
int open_confirm_replacements_dialog(const STAFF& manager, std::int32_t item_id);
void draw_confirm_squad_dialog();
std::int32_t confirm_squad_dialog_event(std::int16_t object);
std::int32_t confirm_replacements_dialog_event(std::int16_t object);
