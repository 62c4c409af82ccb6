/*
 * Checks Italian articles, fused prepositions and agreeing participles with tables that
 * check_cases runs in Italian. The first attribute shapes the tag before the name and the second
 * the tag after it, independently of each other. Further tests cover which tags are erased from
 * the caller's buffers, oversized arguments, and a full sentence formatted from a table built in
 * the test.
 */
#include <gtest/gtest.h>

#include "base/grammar.h"
#include "tests/base/grammar_cases.h"
#include "tests/base/language_files.h"

using grammar_cases::GRAMMAR_CASE;

namespace {

// An attribute that is not given; most rows use it for the side that has no tag.
constexpr int U = GRAMMAR_UNKNOWN;

TEST(ItalianGrammar, ArticlesAndFusedPrepositions)
{
    // Attributes 1 to 7 select il, lo, la, l', i, gli and le, and 8 is a second l' form; 0 means
    // no article, so "nella" becomes plain "in". The elided forms join without a space, as in
    // "all'Inter". U, -1 and 9 drop the article but keep its space. "Qualificata" used as a first
    // tag joins directly to the name. The spelling "dellla" is a tag in its own right and must go
    // on working like "della".
    const std::vector<GRAMMAR_CASE> cases = {
        {"Juventus", "della", "", 3, U, "della Juventus"},
        {"Inter", "alla", "", 4, U, "all'Inter"},
        {"Roma", "la", "", 0, U, "Roma"},
        {"Inter", "la", "", 4, U, "l'Inter"},
        {"Atalanta", "la", "", 8, U, "l'Atalanta"},
        {"Milan", "La", "", 1, U, "Il Milan"},
        {"Sporting", "a", "", 2, U, "allo Sporting"},
        {"Sporting", "alla", "", 2, U, "allo Sporting"},
        {"Under 21", "dellla", "", 6, U, "degli Under 21"},
        {"Under 21", "della", "", 6, U, "degli Under 21"},
        {"Lazio", "nella", "", 0, U, "in Lazio"},
        {"Lazio", "sulla", "", 7, U, "sulle Lazio"},
        {"Genoa", "dalla", "", 5, U, "dai Genoa"},
        {"Bologna", "Alla", "", 1, U, "Al Bologna"},
        {"squadre", "una", "", 5, U, "squadre"},
        {"squadra", "una", "", 8, U, "squadra"},
        {"Sporting", "Una", "", 2, U, "Uno Sporting"},
        {"Inter", "una", "", 4, U, "un'Inter"},
        {"Roma", "la", "", U, U, " Roma"},
        {"Roma", "la", "", -1, U, " Roma"},
        {"Roma", "la", "", 9, U, " Roma"},
        {"Roma", "Qualificata", "", 7, U, "QualificateRoma"},
        {"Roma", "Qualificata", "", 8, U, "QualificatoRoma"},
        {"juventus", "upper", "", U, U, "Juventus"},
        {"A.C. MILAN", "lower", "", U, U, "a.c. milan"},
        {"Roma", "an", "", 3, U, "Roma"},
    };
    grammar_cases::check_cases(LANGUAGE_ITALIAN, cases);
}

TEST(ItalianGrammar, AgreementAfterTheArgument)
{
    // The tag "partita (ban)" reads its attribute as a count: -5, 0 and 1 give "partita", while 2
    // and U give "partite". Plain "partita" reads it as a gender and number code instead, so 4
    // gives "partite" and 8 "partita". Attribute 8 is not handled alike by the participles:
    // "eliminata" turns into "eliminato" but "si \xE8 qualificata" stays as it is.
    const std::vector<GRAMMAR_CASE> cases = {
        {"Juventus", "", "eliminata", U, 3, "Juventus eliminata"},
        {"Milan", "", "eliminata", U, 8, "Milan eliminato"},
        {"Milan", "", "si \xE8 qualificata", U, 8, "Milan si \xE8 qualificata"},
        {"Milan", "", "si \xE8 qualificata", U, 1, "Milan si \xE8 qualificato"},
        {"Le squadre", "", "\xE8 stata invitata", U, 7, "Le squadre sono state invitate"},
        {"I club", "", "viene eliminata", U, 5, "I club vengono eliminati"},
        {"Roma", "", "partita", U, 4, "Roma partite"},
        {"Roma", "", "partita", U, 8, "Roma partita"},
        {"Roma", "", "partita (ban)", U, 1, "Roma partita"},
        {"Roma", "", "partita (ban)", U, 0, "Roma partita"},
        {"Roma", "", "partita (ban)", U, -5, "Roma partita"},
        {"Roma", "", "partita (ban)", U, 2, "Roma partite"},
        {"Roma", "", "partita (ban)", U, U, "Roma partite"},
        {"3", "", "giorno", U, 9, "3 "},
        {"3", "", "giorno", U, 4, "3 giorno"},
        {"3", "", "giorno", U, 5, "3 giorni"},
        {"Roma", "", "promossa", U, U, "Roma "},
        {"Roma", "", "s", U, 3, "Roma"},
        {"juventus", "upper", "eliminata", U, 3, "Juventus eliminata"},
        {"Inter", "alla", "Qualificata", 4, 4, "all'Inter Qualificata"},
        {"Roma", "", "sconosciuta", U, 3, "Roma"},
    };
    grammar_cases::check_cases(LANGUAGE_ITALIAN, cases);
}

TEST(ItalianGrammar, UnknownTagsAreErasedButThePossessiveIsNot)
{
    const auto unknown = grammar_cases::run_apply_grammar(LANGUAGE_ITALIAN, {"Roma", "an", "xyz", 3, 3, ""});
    EXPECT_EQ(unknown.result, "Roma");
    EXPECT_EQ(unknown.tag1_after, "");
    EXPECT_EQ(unknown.tag2_after, "");
    // The possessive adds nothing to the text in Italian, yet it counts as known, so its buffer
    // keeps the "s".
    const auto possessive = grammar_cases::run_apply_grammar(LANGUAGE_ITALIAN, {"Roma", "la", "s", 3, 3, ""});
    EXPECT_EQ(possessive.result, "la Roma");
    EXPECT_EQ(possessive.tag1_after, "la");
    EXPECT_EQ(possessive.tag2_after, "s");
}

TEST(ItalianGrammar, LongArgumentsStayWithinTheBuffers)
{
    grammar_cases::check_long_arguments(
        LANGUAGE_ITALIAN, {{"Qualificata", "\xE8 stata invitata"}, {"degli", "partita (ban)"}, {"upper", "giorno"}});
}

TEST(ItalianGrammar, SentenceWithTwoBentArguments)
{
    const char* english = "{}<%s - relegated club>{} went down after the game against {}<%s - club>{}";
    langtool::LDB_CONTENT content;
    content.version = 1;
    content.languages = {LANGUAGE_ENGLISH, LANGUAGE_ITALIAN};
    // The full stop follows the second \b directly, so it must end up right behind the name with
    // no space left by the missing tag.
    content.entries = {test_support::language_entry(english, {"{La}\b{\xE8 retrocessa} dopo la partita contro {la}\b."})};
    test_support::LANGUAGE_FILE file(content, LANGUAGE_ITALIAN);
    ASSERT_TRUE(file.loaded());
    char output[256];
    // Attribute 3 gives "La" and keeps the feminine participle for "Sampdoria"; 4 turns "la" into
    // "l'" for "Inter".
    format_message(output, english, 3, 3, 4, 4, "Sampdoria", "Inter");
    EXPECT_STREQ(output, "La Sampdoria \xE8 retrocessa dopo la partita contro l'Inter.");
}

}  // namespace
