// The boards' news texts are formatted with the grammar attribute of every '{' and '[' of their format left
// unknown: the texts name clubs, competitions and people whose attributes the renderers do not track.
#pragma once

#include <cstddef>

#include "base/comp_text.h"
#include "base/langlib.h"

namespace board_texts {

inline int grammar_slots(const char* format)
{
    int count = 0;
    for (const char* p = format; *p; ++p)
        if (*p == '{' || *p == '[') ++count;
    return count;
}

// format_message with GRAMMAR_UNKNOWN for each grammar slot (up to eight) in front of the values.
template <typename... ARGUMENTS>
void format(char* out, std::size_t size, const char* text, ARGUMENTS... arguments)
{
    constexpr int u = GRAMMAR_UNKNOWN;
    switch (grammar_slots(text)) {
    case 0: format_message(out, size, text, arguments...); break;
    case 1: format_message(out, size, text, u, arguments...); break;
    case 2: format_message(out, size, text, u, u, arguments...); break;
    case 3: format_message(out, size, text, u, u, u, arguments...); break;
    case 4: format_message(out, size, text, u, u, u, u, arguments...); break;
    case 5: format_message(out, size, text, u, u, u, u, u, arguments...); break;
    case 6: format_message(out, size, text, u, u, u, u, u, u, arguments...); break;
    case 7: format_message(out, size, text, u, u, u, u, u, u, u, arguments...); break;
    default: format_message(out, size, text, u, u, u, u, u, u, u, u, arguments...); break;
    }
}

template <typename... ARGUMENTS>
int set(COMP_TEXT& out, const char* text, ARGUMENTS... arguments)
{
    char buffer[2000];
    format(buffer, sizeof buffer, text, arguments...);
    return out.set_text(buffer);
}

}  // namespace board_texts
