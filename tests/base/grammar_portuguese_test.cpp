/*
 * Checks Portuguese articles, contractions, demonstratives and participles with tables that
 * check_cases runs in Portuguese. The tag before the name follows the first attribute and the tag
 * after it the second, and the two may disagree. The remaining tests cover the tag buffers after a
 * call, oversized arguments and a complete sentence from a table built in the test.
 */
#include <gtest/gtest.h>

#include "base/grammar.h"
#include "tests/base/grammar_cases.h"
#include "tests/base/language_files.h"

using grammar_cases::GRAMMAR_CASE;

namespace {

// An attribute that is not given. It is not always treated like an invalid number: "do" tells the
// two apart.
constexpr int U = GRAMMAR_UNKNOWN;

TEST(PortugueseGrammar, ArticlesContractionsAndDemonstratives)
{
    // Attributes 0 to 3 are masculine, feminine, masculine plural and feminine plural, and 4 is a
    // name without article, so "no" with 4 falls back to "em". "do" with U gives the bare name,
    // while "do" with 5 and "Do" with U leave a leading space. Capitals in the tag carry over to
    // the result, as "DO" shows. "deste" has no form without gender and keeps the masculine one
    // for 4.
    const std::vector<GRAMMAR_CASE> cases = {
        {"Acad\xE9mica", "do", "", 1, U, "da Acad\xE9mica"},
        {"Benfica", "di", "", 0, U, "do Benfica"},
        {"Benfica", "do", "", 4, U, "de Benfica"},
        {"Benfica", "do", "", U, U, "Benfica"},
        {"Benfica", "do", "", 5, U, " Benfica"},
        {"Benfica", "Do", "", U, U, " Benfica"},
        {"Porto", "no", "", U, U, " Porto"},
        {"Porto", "no", "", 4, U, "em Porto"},
        {"Porto", "No", "", 0, U, "No Porto"},
        {"Porto", "a", "", 0, U, "o Porto"},
        {"Porto", "a", "", 4, U, "Porto"},
        {"Acad\xE9mica", "O", "", 1, U, "A Acad\xE9mica"},
        {"Acad\xE9mica", "ao", "", 1, U, "\xE0 Acad\xE9mica"},
        {"Antas", "ao", "", 3, U, "\xE0s Antas"},
        {"Benfica", "ao", "", 4, U, "a Benfica"},
        {"Benfica", "pelo", "", 2, U, "pelos Benfica"},
        {"DRAG\xC3O", "DO", "", 0, U, "DO DRAG\xC3O"},
        {"clube", "deste", "", 0, U, "deste clube"},
        {"equipa", "deste", "", 1, U, "desta equipa"},
        {"equipas", "deste", "", 3, U, "destas equipas"},
        {"Benfica", "deste", "", 4, U, "deste Benfica"},
        {"clubes", "um", "", 2, U, "uns clubes"},
        {"equipa", "Uma", "", 1, U, "Uma equipa"},
        {"equipa", "um", "", -1, U, " equipa"},
        {"benfica", "upper", "", U, U, "Benfica"},
        {"SPORTING", "lower", "", U, U, "sporting"},
        {"Benfica", "the", "", 0, U, "Benfica"},
    };
    grammar_cases::check_cases(LANGUAGE_PORTUGUESE, cases);
}

TEST(PortugueseGrammar, ParticiplesAgreeWithTheArgument)
{
    // Verb and participle change together: 2 turns "foi promovido" into "foram promovidos".
    // Attribute 4 keeps the masculine singular, and 5 or -1 drops the word but leaves its space.
    // The row with 1 and 2 proves that the article and the participle each follow their own
    // attribute. The literals are split after \xF5 because the next letter, e, would be read as
    // part of the escape.
    const std::vector<GRAMMAR_CASE> cases = {
        {"Os Le\xF5" "es", "", "foi promovido", U, 2, "Os Le\xF5" "es foram promovidos"},
        {"Acad\xE9mica", "", "foi promovido", U, 1, "Acad\xE9mica foi promovida"},
        {"Benfica", "", "eliminado", U, 4, "Benfica eliminado"},
        {"Benfica", "", "eliminado", U, 5, "Benfica "},
        {"Benfica", "", "eliminado", U, -1, "Benfica "},
        {"As \xC1guias", "", "est\xE1 qualificado", U, 3, "As \xC1guias est\xE3o qualificadas"},
        {"Benfica", "", "s", U, 0, "Benfica"},
        {"Acad\xE9mica", "do", "foi promovido", 1, 2, "da Acad\xE9mica foram promovidos"},
        {"Benfica", "", "desconhecido", U, 0, "Benfica"},
    };
    grammar_cases::check_cases(LANGUAGE_PORTUGUESE, cases);
}

TEST(PortugueseGrammar, UnknownTagsAreErasedButThePossessiveIsNot)
{
    const auto unknown = grammar_cases::run_apply_grammar(LANGUAGE_PORTUGUESE, {"Benfica", "an", "xyz", 0, 0, ""});
    EXPECT_EQ(unknown.result, "Benfica");
    EXPECT_EQ(unknown.tag1_after, "");
    EXPECT_EQ(unknown.tag2_after, "");
    // "s" adds nothing to a Portuguese name but is recognised, so it stays in its buffer while
    // "xyz" above is emptied.
    const auto possessive = grammar_cases::run_apply_grammar(LANGUAGE_PORTUGUESE, {"Benfica", "o", "s", 0, 0, ""});
    EXPECT_EQ(possessive.result, "o Benfica");
    EXPECT_EQ(possessive.tag1_after, "o");
    EXPECT_EQ(possessive.tag2_after, "s");
}

TEST(PortugueseGrammar, LongArgumentsStayWithinTheBuffers)
{
    grammar_cases::check_long_arguments(LANGUAGE_PORTUGUESE,
                                        {{"pelo", "foi despromovido"}, {"deste", "est\xE1 qualificado"}, {"upper", "s"}});
}

TEST(PortugueseGrammar, SentenceWithTwoBentArguments)
{
    const char* english = "{}<%s - club>{} was promoted ahead of {}<%s - club>{}";
    langtool::LDB_CONTENT content;
    content.version = 1;
    content.languages = {LANGUAGE_ENGLISH, LANGUAGE_PORTUGUESE};
    content.entries = {test_support::language_entry(english, {"{O}\b{foi promovido} \xE0 frente {do}\b"})};
    test_support::LANGUAGE_FILE file(content, LANGUAGE_PORTUGUESE);
    ASSERT_TRUE(file.loaded());
    char output[256];
    // Attribute 0 keeps "O" and "foi promovido" for "Benfica". The third value, 1, turns "do" into
    // "da" for "Acad\xE9mica", and the fourth meets no tag.
    format_message(output, english, 0, 0, 1, 1, "Benfica", "Acad\xE9mica");
    EXPECT_STREQ(output, "O Benfica foi promovido \xE0 frente da Acad\xE9mica");
}

}  // namespace
