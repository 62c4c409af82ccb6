// What the transfer news items share: storing persons, clubs and part-exchange lists in an item's fields,
// sending copies, following a stored offer reference, and the names, money and lists of their texts. Every
// id read back from a stored item is range-checked: an id outside its table reads as none.
#pragma once

#include <cstdint>
#include <string>

#include "code/news/news_compose.h"
#include "code/news/news_item.h"

class TRANSFER_OFFER;
struct CLUB;
struct STAFF;

namespace transfer_news {

using news_text::CLUB_NAME;
using news_text::FIELDS;
using news_text::NAME;
using news_text::PERSON_TEXT;

// A person reference: his id and his first, second and common name ids (-1 for a name he lacks, and -1 in
// all four for no person).
void store_person(NEWS_ITEM& item, int at, std::int32_t person);
// The part-exchange count at `at`, then the first three of them; the field after the stored references.
int store_part_exchange(NEWS_ITEM& item, int at, const TRANSFER_OFFER& offer);

bool has_human(std::int32_t club);
// A copy for the club's human manager (none for a club without one or outside the table).
void send_to(NEWS_ITEM& item, std::int32_t club);
// A copy for each club of a selection, in its order, but the one excepted.
void send_all(NEWS_ITEM& item, const CLUB* const* clubs, int count, std::int32_t except = -1);

// The manager at the screen, and his club (-1 none).
const STAFF* reader();
std::int32_t reader_club();

// The live offer of a stored reference: null when the slot is outside the array, empty, or now holds an
// offer with another transfer id.
const TRANSFER_OFFER* follow(std::int32_t slot, std::int32_t transfer_id);
// Records a new value in the reader's stored copy of the item.
void record_field(const NEWS_ITEM& item, int field, std::int32_t value);

// Names with their grammar bytes (empty with 100 for a club outside the table).
inline NAME short_name(std::int32_t club) { return news_text::club_short(news_text::club(club)); }
inline NAME full_name(std::int32_t club) { return news_text::club_long(news_text::club(club)); }
using news_text::name_of;
// A stored person's name in a format (1 full, 5 headline).
inline PERSON_TEXT person(const FIELDS& f, int at, int form) { return news_text::person_text(f, at, form); }

// The money text of an amount in the base currency (at most `size` characters).
std::string money(std::int64_t amount, int size = 50);
// The part-exchange players of a stored list (count at `at`): one name, two or three joined, or "four
// players" from the fourth on.
std::string player_list(const FIELDS& f, int at);
// Their clickable words (none once a fourth is counted).
void link_player_list(COMP_TEXT& text, const FIELDS& f, int at);
void link_club_name(COMP_TEXT& text, const NAME& name, std::int32_t club);
void link_person_name(COMP_TEXT& text, const PERSON_TEXT& person);
// A date of a stored day of year and year, long (weekday first) or day, month and year.
std::string date_text(std::int32_t day, std::int32_t year, bool long_form);

}  // namespace transfer_news
