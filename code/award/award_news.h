// The news of a decided award (type 27): sent to the managers the award concerns, worded for the reader
// each time it is shown.
#pragma once

#include <cstdint>

class COMP_TEXT;
class MONTH_AWARD;
class YEAR_AWARD;
struct MONTH_AWARD_ENTRY;
struct NEWS_ITEM;
struct YEAR_AWARD_HISTORY;

inline constexpr std::int32_t award_news_type = 27;
// Items written with the full set of fields carry this marker; older items get the plain wording.
inline constexpr std::int32_t award_news_marker = 270569;

void send_month_award_news(const MONTH_AWARD& award, const MONTH_AWARD_ENTRY& entry);
void send_year_award_news(const YEAR_AWARD& award, const YEAR_AWARD_HISTORY& record);

// The headline (mode 0) or body (any other mode) of a type 27 item; 0 when its award no longer exists.
int get_award_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
// The headline (mode 0) or body (mode 1) of a type 28 item: the invitation to vote, and the reader's vote
// once cast (written into his copy of the item).
int get_vote_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
// The month headline's variant, 0 to 5, from the winner's staff id and the item's draw.
int month_headline_variant(std::int32_t staff_id, std::int32_t draw);
// The year headline's variant, 0 to 5 (a negative remainder counts as 5).
int year_headline_variant(std::int32_t winner, std::int32_t runner_up, std::int32_t draw);
