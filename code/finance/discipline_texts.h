// What the news texts of the fines, absences and disputes share: writing a format with its grammar slots and
// names, and the names kept in an item's fields.
#pragma once

#include <cstdint>

class COMP_TEXT;
struct NEWS_ITEM;
struct CLUB;
struct STAFF;

namespace discipline_texts {

// A person's name from the item's three name fields (format 1 full, 5 the surname).
struct ITEM_NAME {
    char text[105] = {};
};
ITEM_NAME name_from_fields(const NEWS_ITEM& item, int person_field, int first_field, int format);

// Writes the format: every grammar slot takes `attribute`, then the strings in order.
int say(COMP_TEXT& text, const char* format, int attribute, const char* a = "", const char* b = "", const char* c = "",
        const char* d = "");
// The person's name as a link while the item's name fields still name him.
void add_person_link(COMP_TEXT& text, const NEWS_ITEM& item, int person_field, int first_name_field, const char* name);
void add_club_link(COMP_TEXT& text, const CLUB* club);

// The club of the human manager being served, -1 when none.
std::int32_t reader_club();

// Copies the person's three name ids into fields `at` to `at` + 2.
void set_name_fields(NEWS_ITEM& item, int at, const STAFF& person);

}  // namespace discipline_texts
