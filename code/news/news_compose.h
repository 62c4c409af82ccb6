// Composing the news texts: a formatted sentence whose grammar slots take the grammar byte of the name they
// stand beside (a club's or a competition's; 100 for persons, money, dates and numbers), a stored person's
// name with whether his record still bears it, and the clickable words of clubs and persons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"

namespace news_text {

// A club's name in a text: the name printed and its grammar byte. Persons' names, dates and numbers have the
// grammar code 100.
struct CLUB_NAME {
    const char* text;
    int grammar;
};
inline CLUB_NAME name_of(const NAME& n) { return {n.text, n.grammar}; }
inline int grammar_of(const CLUB_NAME& c) { return c.grammar; }
inline int grammar_of(const char*) { return GRAMMAR_UNKNOWN; }
inline int grammar_of(int) { return GRAMMAR_UNKNOWN; }
inline const char* unwrap(const CLUB_NAME& c) { return c.text; }
inline const char* unwrap(const char* t) { return t; }
inline int unwrap(int v) { return v; }

// The grammar code of every '{' and '[' of the format, in order: the code of the value whose placeholder the
// marker touches (the next one when the marker stands right before it, else the one before).
inline int marker_codes(const char* format, const int* grammars, int count, int codes[8])
{
    int markers = 0;
    int placeholder = -1;
    for (const char* p = format; *p; ++p) {
        if (p[0] == '<' && p[1] == '%') {
            ++placeholder;
            while (*p && *p != '>') ++p;
            if (!*p) break;
            continue;
        }
        if (*p != '{' && *p != '[') continue;
        const char* close = std::strchr(p, *p == '{' ? '}' : ']');
        const char* after = close ? close + 1 : p + 1;
        const int owner = (after[0] == '<' && after[1] == '%') ? placeholder + 1 : placeholder;
        if (markers < 8) codes[markers] = owner >= 0 && owner < count ? grammars[owner] : GRAMMAR_UNKNOWN;
        ++markers;
        if (close) p = close;
    }
    return markers;
}

// Formats into a buffer through format_message, each grammar slot given the grammar byte of the name it
// stands beside (at most eight slots).
template <typename... VALUES>
void phrase(char* out, std::size_t size, const char* format, VALUES... values)
{
    const int grammars[] = {grammar_of(values)..., 0};
    int c[8] = {};
    const int markers = marker_codes(format, grammars, static_cast<int>(sizeof...(VALUES)), c);
    out[0] = 0;
    switch (markers) {
    case 0: format_message(out, size, format, unwrap(values)...); break;
    case 1: format_message(out, size, format, c[0], unwrap(values)...); break;
    case 2: format_message(out, size, format, c[0], c[1], unwrap(values)...); break;
    case 3: format_message(out, size, format, c[0], c[1], c[2], unwrap(values)...); break;
    case 4: format_message(out, size, format, c[0], c[1], c[2], c[3], unwrap(values)...); break;
    case 5: format_message(out, size, format, c[0], c[1], c[2], c[3], c[4], unwrap(values)...); break;
    case 6: format_message(out, size, format, c[0], c[1], c[2], c[3], c[4], c[5], unwrap(values)...); break;
    case 7: format_message(out, size, format, c[0], c[1], c[2], c[3], c[4], c[5], c[6], unwrap(values)...); break;
    case 8: format_message(out, size, format, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], unwrap(values)...); break;
    default: REPORT_ERROR(); break;
    }
}

// Formats the text and sets it (or, with `add`, appends it).
template <typename... VALUES>
int compose(COMP_TEXT& text, bool add, const char* format, VALUES... values)
{
    char buffer[text_size];
    phrase(buffer, sizeof buffer, format, values...);
    return add ? text.add_text(buffer) : text.set_text(buffer);
}
template <typename... VALUES>
int set_text(COMP_TEXT& text, const char* format, VALUES... values)
{
    return compose(text, false, format, values...);
}
template <typename... VALUES>
int add_text(COMP_TEXT& text, const char* format, VALUES... values)
{
    return compose(text, true, format, values...);
}

// A stored person's name (form 1 full, 5 short) and whether his record still bears it.
struct PERSON_TEXT {
    char text[120] = {};
    bool linked = false;
    std::int32_t id = -1;
};
inline PERSON_TEXT person_text(const FIELDS& f, int at, int form)
{
    PERSON_TEXT p;
    p.id = f[at];
    format_name_from_indexes(f[at + 1], f[at + 2], f[at + 3], p.text, sizeof p.text, static_cast<std::uint8_t>(form), f[at]);
    p.linked = staff_matches_name_indexes(database_tables().staff.get(f[at]), f[at + 1], f[at + 2], f[at + 3], nullptr) != 0;
    return p;
}
inline void link_person_word(COMP_TEXT& text, const PERSON_TEXT& p, std::int32_t kind = link_person)
{
    if (p.linked && p.text[0]) text.add_hot_word(p.text, kind, p.id);
}
inline void link_club_word(COMP_TEXT& text, const NAME& n, std::int32_t id)
{
    if (n.text[0] && id >= 0) text.add_hot_word(n.text, link_club, id);
}

}  // namespace news_text
