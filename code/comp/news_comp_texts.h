// The competition and friendly news texts that the renderer writes itself (types 1, 3-11, 13, 17-23 and
// 38-40).
#pragma once

class COMP_TEXT;
struct NEWS_ITEM;

// Replaces the text with the item's headline (mode 0) or body; 1 when rendered, 0 after a report when the
// item names records that do not exist (the text is then empty) or is of another type.
int render_comp_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
