// Grammar rules: bending one argument's words to the sentence around it.
//
// apply_grammar takes an argument's text, up to two grammar tags (short words chosen by the translator or
// the English text, such as "la" or "s") and two grammar attributes (signed bytes describing the word:
// gender, number, form; GRAMMAR_UNKNOWN when nothing is known) and runs the rules of the current language.
// The rules of each language family live in a file of their own (grammar_<language>.cpp) and share the
// frame declared here: they fill the prefix and suffix buffers, change the text copy in place, or write a
// complete result; the frame then puts the result together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/langlib.h"

// Every grammar buffer holds at most GRAMMAR_BUFFER_SIZE - 1 characters and a terminator.
inline constexpr std::size_t GRAMMAR_BUFFER_SIZE = 2048;

// Returns the shared result buffer (valid until the next call). A null text (or tag) counts as empty.
const char* apply_grammar(const char* text, const char* tag1, const char* tag2, int attr1, int attr2);
// The same on the caller's own tag buffers: the rules of some languages erase a tag that none of their
// rules knows, and the caller sees that (the formatter's current tag then stops applying).
const char* apply_grammar_on_tags(const char* text, char* tag1, char* tag2, int attr1, int attr2);

// The word-form tables: the word (changed in place, a buffer of at least GRAMMAR_BUFFER_SIZE bytes or
// one that holds the longest form) is replaced by form 1, 2 or 3 of the first row whose key equals it.
// Another form number or no matching row leaves it unchanged. get_word_form reads the Norwegian player
// types, get_word_form_alt the German ones.
void get_word_form(char* word, int form);
void get_word_form_alt(char* word, int form);

// --- The frame shared by the language rules --------------------------------------------------------

// One call of apply_grammar as the rules see it. Every buffer is GRAMMAR_BUFFER_SIZE bytes.
struct GRAMMAR_CALL {
    char text[GRAMMAR_BUFFER_SIZE];     // a copy of the argument's text, changed in place by the rules
    char prefix[GRAMMAR_BUFFER_SIZE];   // put before the text (articles, prepositions); starts empty
    char suffix[GRAMMAR_BUFFER_SIZE];   // put after it (endings, verbs, possessive marks); starts empty
    char scratch[GRAMMAR_BUFFER_SIZE];  // spare room for the rules; starts all zero
    char* result = nullptr;             // the shared result buffer; starts empty
    char* tag1 = nullptr;               // the caller's tags, never null; erase_tag empties them
    char* tag2 = nullptr;
    std::int8_t attr1 = 0;
    std::int8_t attr2 = 0;
    LANGUAGE_ID language = LANGUAGE_NONE;
};

// What a language's rules leave for the frame to do.
enum class GRAMMAR_OUTCOME {
    COMPOSE_TEXT,    // result = prefix + text copy + suffix (then the French contraction)
    COMPOSE_RESULT,  // the rules wrote a complete text into result: result = prefix + result + suffix
    FINAL,           // the rules wrote the whole result themselves; the frame returns it as it stands
};

// One entry function per language family, dispatched on call.language by apply_grammar.
GRAMMAR_OUTCOME apply_english_grammar(GRAMMAR_CALL& call);
GRAMMAR_OUTCOME apply_french_grammar(GRAMMAR_CALL& call);
GRAMMAR_OUTCOME apply_german_grammar(GRAMMAR_CALL& call);
GRAMMAR_OUTCOME apply_italian_grammar(GRAMMAR_CALL& call);
GRAMMAR_OUTCOME apply_spanish_grammar(GRAMMAR_CALL& call);
GRAMMAR_OUTCOME apply_nordic_grammar(GRAMMAR_CALL& call);  // Danish, Dutch, Norwegian, Swedish
GRAMMAR_OUTCOME apply_portuguese_grammar(GRAMMAR_CALL& call);

// Bounded text helpers: every write stops at GRAMMAR_BUFFER_SIZE - 1 characters and terminates.
void grammar_copy(char* destination, const char* source);
void grammar_append(char* destination, const char* source);
// printf into a grammar buffer; the format is always one of the program's own literals.
void grammar_format(char* destination, const char* format, ...) __attribute__((format(printf, 2, 3)));

inline bool tag_is(const char* tag, const char* word) { return std::strcmp(tag, word) == 0; }
inline bool text_starts_with(const char* text, const char* start)
{
    return std::strncmp(text, start, std::strlen(start)) == 0;
}
// Empties a tag in the caller's buffer (the formatter's current tag then no longer applies).
inline void erase_tag(char* tag) { tag[0] = '\0'; }
// The first character becomes upper case (a to z only).
void capitalise_first(char* text);
// Every character becomes lower case (A to Z only).
void lower_case_all(char* text);

// The form of a rule's table row chosen by an attribute: forms[attribute] when the attribute is 0 to N-1,
// otherwise `out_of_range` (one blank for most rules).
template <std::size_t N>
const char* choose_by_attribute(int attribute, const char* const (&forms)[N], const char* out_of_range = " ")
{
    return attribute >= 0 && attribute < static_cast<int>(N) ? forms[attribute] : out_of_range;
}

// The row of a rule's table whose tag equals `tag`, or null.
template <typename ROW, std::size_t N>
const ROW* find_row(const ROW (&rows)[N], const char* tag)
{
    for (const ROW& row : rows) {
        if (tag_is(row.tag, tag)) {
            return &row;
        }
    }
    return nullptr;
}

// The tag before the argument in the Italian, Spanish and Portuguese rules: "upper" and "lower" change the
// case of the text; a tag naming a row of `articles` puts before the text the form that `form_of(row,
// attribute)` picks for the first attribute; any other tag is erased.
template <typename ROW, std::size_t N, typename FORM_OF>
void apply_article_tag(GRAMMAR_CALL& call, const ROW (&articles)[N], FORM_OF form_of)
{
    const char* tag = call.tag1;
    if (tag_is(tag, "upper")) {
        capitalise_first(call.text);
        return;
    }
    if (tag_is(tag, "lower")) {
        lower_case_all(call.text);
        return;
    }
    if (const ROW* row = find_row(articles, tag)) {
        grammar_copy(call.prefix, form_of(*row, call.attr1));
        return;
    }
    if (tag[0] != '\0') {
        erase_tag(call.tag1);
    }
}

// --- What the attributes mean in each language ------------------------------------------------------
// 100 (GRAMMAR_UNKNOWN) always means nothing is known; the values below are those callers pass.

namespace french_attribute {
enum : int { BARE = 0, FEMININE = 1, MASCULINE = 2, PLURAL = 3, ELIDED_FEMININE = 4, ELIDED_MASCULINE = 5 };
}
namespace german_attribute {
enum : int { BARE = 0, MASCULINE = 1, FEMININE = 2, NEUTER = 3, PLURAL = 4 };
}
namespace italian_attribute {
enum : int {
    BARE = 0, IL = 1, LO = 2, LA = 3, ELIDED_FEMININE = 4, I = 5, GLI = 6, LE = 7, ELIDED_MASCULINE = 8
};
}
namespace spanish_attribute {
enum : int { BARE = 0, EL = 1, LA = 2, LOS = 3, LAS = 4, BARE_TOO = 5 };
}
namespace portuguese_attribute {
enum : int { O = 0, A = 1, OS = 2, AS = 3, BARE = 4 };
}
namespace norwegian_attribute {
enum : int { COMMON = 0 };  // any other value: neuter
}
