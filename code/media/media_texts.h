// The news texts of the press stories (mode 0 headline, 1 text), for the news text registry.
#pragma once

class COMP_TEXT;
struct NEWS_ITEM;

int get_player_form_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int get_player_outburst_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int get_player_thanks_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int get_player_apology_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int get_support_demand_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int get_player_retort_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int get_confidence_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
// The full text of a form story (3024), with its answer paragraph.
int get_player_form_body(const NEWS_ITEM& item, COMP_TEXT& text);
