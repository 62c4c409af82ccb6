// The pieces that the news texts are made of: records by id (null outside their tables), names with their
// grammar bytes, dates, and a formatted text set into a COMP_TEXT. Used by the news renderer and by the
// competitions' text functions.
#pragma once

#include <cstdint>
#include <cstddef>

#include "base/comp_text.h"
#include "base/date.h"
#include "base/langlib.h"

struct CLUB;
struct CLUB_COMP;
struct NATION;
struct STADIUM;
struct CITY;
struct NEWS_ITEM;

namespace news_text {

inline constexpr std::size_t text_size = 2000;

const CLUB* club(std::int32_t id);
const CLUB_COMP* comp(std::int32_t id);
const NATION* nation(std::int32_t id);
const STADIUM* stadium(std::int32_t id);
const CITY* city(std::int32_t id);

// A name and its grammar byte, copied out of its packed record; empty with 100 for a missing record.
struct NAME {
    char text[64] = {};
    int grammar = GRAMMAR_UNKNOWN;
};
NAME club_short(const CLUB* club);
NAME club_long(const CLUB* club);
NAME comp_short(const CLUB_COMP* comp);
NAME comp_long(const CLUB_COMP* comp);
NAME nation_short(const NATION* nation);
NAME nation_long(const NATION* nation);
// The object of a nation's clickable word: its senior national side, -1 when it has none.
std::int32_t nation_link(const NATION* nation);

// A copy of an item's fields, read by value (the item's own fields are packed).
struct FIELDS {
    std::int32_t values[50];
    std::int32_t operator[](int index) const { return values[index]; }
};
FIELDS fields_of(const NEWS_ITEM& item);

// A date from a stored day of the year and year.
DATE stored_date(std::int32_t day, std::int32_t year);

// Formats into a buffer of text_size bytes through format_message and sets it as the text (set) or appends
// it (add).
template <typename... ARGUMENTS>
int set(COMP_TEXT& text, const char* format, ARGUMENTS... arguments)
{
    char buffer[text_size];
    format_message(buffer, sizeof buffer, format, arguments...);
    return text.set_text(buffer);
}
template <typename... ARGUMENTS>
int add(COMP_TEXT& text, const char* format, ARGUMENTS... arguments)
{
    char buffer[text_size];
    format_message(buffer, sizeof buffer, format, arguments...);
    return text.add_text(buffer);
}

}  // namespace news_text
