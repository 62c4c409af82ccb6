// Formatting a press text from its values in their order: each value carries its words and the grammar byte
// that the text's grammar tags take.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "base/langlib.h"

namespace press {

// One value of a text: its words and the grammar byte its tags take.
struct SLOT {
    const char* text;
    int grammar = GRAMMAR_UNKNOWN;
};

// Formats a text whose values (at most 8) are given in their order in the format: each grammar tag takes the
// byte of the value it stands against (a tag after a value's comment that value's, any other the next
// value's).
void compose(char* out, std::size_t size, const char* format, std::initializer_list<SLOT> values);

}  // namespace press
