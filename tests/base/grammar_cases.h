// Tables of grammar cases (text, tags, attributes -> result) checked two ways: through apply_grammar
// directly, and through format_message with a translated language file that holds one message per case.
#pragma once

#include <string>
#include <vector>

#include "base/langlib.h"
#include "tests/base/language_files.h"

namespace grammar_cases {

struct GRAMMAR_CASE {
    const char* text;
    const char* tag1;
    const char* tag2;
    int attr1;
    int attr2;
    const char* expected;
};

// The result of apply_grammar and the caller's tag buffers as they are afterwards.
struct GRAMMAR_OUTPUT {
    std::string result;
    std::string tag1_after;
    std::string tag2_after;
};

// What apply_grammar gives for one case with the language current.
GRAMMAR_OUTPUT run_apply_grammar(LANGUAGE_ID language, const GRAMMAR_CASE& grammar_case);

// While alive, the given language is current and its table holds one translated message per case: the
// English format "{}<%s - case N>{}" translated as "{tag1}<marker>{tag2}".
class TRANSLATED_CASES {
public:
    TRANSLATED_CASES(LANGUAGE_ID language, const std::vector<GRAMMAR_CASE>& cases);

    bool loaded() const;
    // The message of case `index` formatted through format_message with the case's attributes and text.
    std::string format_case(std::size_t index) const;

private:
    std::vector<GRAMMAR_CASE> cases_;
    LANGUAGE_ID language_;
    test_support::LANGUAGE_FILE file_;
};

// Checks every case through apply_grammar and through format_message in the given language.
void check_cases(LANGUAGE_ID language, const std::vector<GRAMMAR_CASE>& cases);

// Runs apply_grammar on arguments far longer than the grammar buffers with every tag pair given, in the
// given language, and checks that each result stays within its buffer.
void check_long_arguments(LANGUAGE_ID language, const std::vector<std::pair<const char*, const char*>>& tags);

}  // namespace grammar_cases
