// The news screen on which a human manager reads his news by category, with a filter, the selected item's
// headline and body and the button that answers it; and the pop-up "Send Message To" with which he writes
// to another human manager or to all of them.
#pragma once

#include <cstdint>
#include <vector>

#include "base/display/screen_manager.h"
#include "code/news/news_item.h"

struct STAFF;

// Actions of the news screen's objects.
inline constexpr std::int32_t news_action_tab = 1;
inline constexpr std::int32_t news_action_row = 2;
inline constexpr std::int32_t news_action_respond = 3;
inline constexpr std::int32_t news_action_next_unread = 5;
inline constexpr std::int32_t news_action_filter = 9;
inline constexpr std::int32_t menubar_action_continue = 1000;
inline constexpr std::int32_t menubar_action_news = 1001;
// Actions of "Send Message To".
inline constexpr std::int32_t message_action_typing = 6;
inline constexpr std::int32_t message_action_cancel = 7;
inline constexpr std::int32_t message_action_send = 8;

inline constexpr int news_filter_size = 30;    // edited up to 25 characters
inline constexpr int news_message_size = 101;  // at most 100 characters

// Opens the news screen for the manager, or for every human manager with none; `stop` set when the game
// stopped for his urgent news. 1 when opened.
int open_news_screen(STAFF* person, int stop);
void draw_news_screen();
EVENT_RESULT news_screen_event(std::int16_t object);
void news_screen_cleanup();

// "Send Message To" for a recipient (null: every human manager), answering the message with the id (0: a new
// message). 1 when opened.
int open_send_message_screen(STAFF* recipient, std::int32_t answered);
// The response screen of a message: a private message is answered to its sender, a public one to all.
int open_reply_message_screen(const STAFF& manager, std::int32_t item_id);
void draw_send_message_screen();
EVENT_RESULT send_message_screen_event(std::int16_t object);

// The item the news screen selects on its own in a list (newest first) for the manager: the oldest item of
// the highest priority among those matching the filter (an open required response or, without a filter, an
// unread item needing attention, before other unread items; read items only when nothing is unread, then
// the newest). 0 for an empty list, -1 when items exist but none matches the filter.
std::int32_t news_default_selection(const std::vector<NEWS_ITEM>& items, const STAFF& manager, const char* filter);
// Whether an item's headline or, failing that, its body contains the filter (any case); an empty filter
// matches everything.
bool news_item_matches(const NEWS_ITEM& item, const STAFF& reader, const char* filter);
// Sends a message (type 5000) from the sender to the recipient, or with none to every human manager in use
// but the sender; 1 when every store went through.
int send_news_message(const STAFF& sender, const STAFF* recipient, const char* text, std::int32_t answered);
