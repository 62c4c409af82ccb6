// The text of the injury and illness news item (type 2000).
#pragma once

class COMP_TEXT;
struct NEWS_ITEM;

// Headline (mode 0) or body (any other mode) of the item for the manager being served; 1 when written.
int render_injury_news(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
