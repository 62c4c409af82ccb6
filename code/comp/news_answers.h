// What the competitions answer for the news: the state of a cup draw item's round, and the texts of the
// competitions' own news types, registered with the news text renderer.
#pragma once

#include <cstdint>

class NEWS_TEXT_REGISTRY;

// 0 nothing to offer (no such cup, stage or round, or its draw is not made yet), 1 the round's draw can be
// viewed, 2 every tie of the round is decided.
int cup_draw_state(std::int32_t comp_id, std::int32_t round_code, std::int32_t stage, std::int32_t round);

// Registers the texts of the competitions' news types with the renderer (the shell, and tests that render them).
void register_comp_news_texts(NEWS_TEXT_REGISTRY& registry);
