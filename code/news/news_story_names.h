// The names the story texts print: a person from the name ids of his block, with the check that the person
// at the stored index still bears them (which decides whether his name is clickable).
#pragma once

#include <cstdint>

#include "code/news/news_text_parts.h"

namespace story_text {

// A person block's name: format 1 (full) or 5 (short), into a 400-byte buffer.
struct PERSON_NAME_TEXT {
    char text[400] = {};
    bool confirmed = false;  // the person at the block's index still bears these names
    std::int32_t person = -1;
};
PERSON_NAME_TEXT person(const news_text::FIELDS& f, int block, int format);

// Adds the person's clickable word when he is confirmed.
void add_person_word(COMP_TEXT& text, const PERSON_NAME_TEXT& name, std::int32_t link);

}  // namespace story_text
