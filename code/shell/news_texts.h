// The text functions of the news types that the subsystems create, entered in the news renderer's registry
// when the game's news store is made.
#pragma once

class NEWS_TEXT_REGISTRY;

void register_news_text_functions(NEWS_TEXT_REGISTRY& registry);
