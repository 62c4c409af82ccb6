// English rules: the possessive, the indefinite article and a capital first letter. The attributes are
// not used.
#include "base/grammar.h"

namespace {

bool begins_with_vowel(const char* text)
{
    return text[0] != '\0' && std::strchr("AEIOUaeiou", text[0]) != nullptr;
}

// A name that carries its own article ("The Evening Post") takes no other; the English text's tags take the
// first word of such a name alone ("The").
bool begins_with_the(const char* text)
{
    return std::strncmp(text, "The ", 4) == 0 || std::strcmp(text, "The") == 0;
}

}  // namespace

GRAMMAR_OUTCOME apply_english_grammar(GRAMMAR_CALL& call)
{
    if (tag_is(call.tag1, "upper")) {
        capitalise_first(call.text);
    }
    if (tag_is(call.tag2, "s") || tag_is(call.tag2, "S")) {
        const std::size_t length = std::strlen(call.text);
        if (length > 0) {  // an empty name has no possessive
            const char last = call.text[length - 1];
            grammar_copy(call.suffix, last == 's' || last == 'S' ? "'" : "'s");
        }
    }
    if ((tag_is(call.tag1, "an") || tag_is(call.tag1, "An")) && begins_with_the(call.text)) {
        // no article
    } else if (tag_is(call.tag1, "an")) {
        grammar_copy(call.prefix, begins_with_vowel(call.text) ? "an " : "a ");
    } else if (tag_is(call.tag1, "An")) {
        grammar_copy(call.prefix, begins_with_vowel(call.text) ? "An " : "A ");
    }
    return GRAMMAR_OUTCOME::COMPOSE_TEXT;
}
