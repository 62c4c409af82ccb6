// The competitions' yes-or-no pop-up: a raised box over the page below with the caption "Please Confirm",
// the question and the two answers "No" and "Yes".
#pragma once

#include <cstdint>

// Adds the pop-up's objects to the screen being drawn; the buttons carry the two actions.
void add_confirm_question(const char* question, std::int32_t no_action, std::int32_t yes_action);
