// The news texts of the press stories (mode 0 headline, 1 text), for the news text registry.
#pragma once

#include <cstddef>
#include <cstdint>

class COMP_TEXT;
struct NEWS_ITEM;
struct STAFF;
struct CLUB;

// Whether a story about the club is local for the reader: his club's nation (without a club, his own) is the
// club's. No reader or no club: not local.
bool is_local_story(const STAFF* reader, const CLUB* club);
// The words naming the outlet of a story about the club (its media type and outlet id, -1 none) for the
// reader: the outlet's own name when the story is local and all three are set, else the generic words of
// the kind, with the club's nationality when the story is not local. Returns the grammatical gender.
int get_outlet_words(const STAFF* reader, const CLUB* club, int media_type, int outlet, char* out, int size);

int get_player_form_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int get_player_outburst_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int get_player_thanks_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int get_player_apology_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int get_support_demand_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int get_player_retort_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int get_confidence_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
// The full text of a form story (3024), with its answer paragraph.
int get_player_form_body(const NEWS_ITEM& item, COMP_TEXT& text);

// The closing sentence of a club story (kind, answer 0-3) for its own manager or any other reader, with the
// manager's full name, the person's short name and the continent where the sentence names them; empty when
// there is none.
void get_club_story_reply_text(int kind, int code, bool own, bool holders, bool bold, bool cautious, const char* manager,
                               const char* person_short, const char* continent, int continent_grammar, std::int32_t club_id,
                               char* out, std::size_t size);
