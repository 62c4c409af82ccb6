// The boards' news texts are formatted with the grammar attribute of every '{' and '[' of their format left
// unknown: the texts name clubs, competitions and people whose attributes the renderers do not track.
#pragma once

#include <cstddef>

#include "base/comp_text.h"
#include "base/langlib.h"

namespace board_texts {

// format_message with GRAMMAR_UNKNOWN for each grammar slot in front of the values.
template <typename... ARGUMENTS>
void format(char* out, std::size_t size, const char* text, ARGUMENTS... arguments)
{
    format_message_unknown_grammar(out, size, text, arguments...);
}

template <typename... ARGUMENTS>
int set(COMP_TEXT& out, const char* text, ARGUMENTS... arguments)
{
    char buffer[2000];
    format(buffer, sizeof buffer, text, arguments...);
    return out.set_text(buffer);
}

}  // namespace board_texts
