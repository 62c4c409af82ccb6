// The FA cup's fifth-round question as a pop-up: "Please Confirm", the question with the cup's name, and
// "No" and "Yes". The news item's "Respond" opens it with the item's owner and id in screen variables 0 and 1;
// an answer goes to the cup and into the item's field 0, and closes the pop-up.
#pragma once

#include <cstdint>

// The buttons' actions.
inline constexpr std::int32_t fa_cup_question_yes = 1;
inline constexpr std::int32_t fa_cup_question_no = 2;

// Opens the pop-up for the manager's (staff id) news item; 1 when opened, 0 when the cup's question is not
// open or the item has its answer.
int open_fa_cup_question_screen(std::int32_t owner, std::int32_t item_id);
void draw_fa_cup_question();
std::int32_t fa_cup_question_event(std::int16_t object);
