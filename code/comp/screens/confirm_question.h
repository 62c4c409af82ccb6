// The competitions' yes-or-no pop-up: a raised box over the page below with the caption "Please Confirm",
// the question and the two answers "No" and "Yes".
#pragma once

#include <cstdint>
#include <span>

// Opens a pop-up that answers a news item, with the item's owner and id in screen variables 0 and 1; 1 when
// opened.
int open_news_item_popup(void (*draw)(), std::int32_t (*event)(std::int16_t object), std::int32_t owner,
                         std::int32_t item_id);

// Adds the pop-up's objects to the screen being drawn; the buttons carry the two actions.
void add_confirm_question(const char* question, std::int32_t no_action, std::int32_t yes_action);

// A button of the answer row at the foot of a page.
struct ANSWER_BUTTON {
    const char* label;  // through format_message
    std::int32_t action;
};
// The answer row (x 100-790, y 555-590): one button a column, the columns in the given relative widths.
void add_answer_row(std::span<const ANSWER_BUTTON> buttons, const std::uint8_t* weights);
