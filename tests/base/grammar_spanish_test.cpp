/*
 * Checks Spanish articles, contractions, verbs and participles with tables that check_cases runs
 * in Spanish, the first attribute steering the tag before the name and the second the one after
 * it. Other tests cover the tag buffers after a call and oversized arguments. The closing sentence
 * differs from those for the other languages: its translation names the two arguments in reverse
 * order.
 */
#include <gtest/gtest.h>

#include "base/grammar.h"
#include "tests/base/grammar_cases.h"
#include "tests/base/language_files.h"

using grammar_cases::GRAMMAR_CASE;

namespace {

// An attribute that is not given. "del" answers it with the bare name, while "el" and "DEL" leave
// a leading space.
constexpr int U = GRAMMAR_UNKNOWN;

TEST(SpanishGrammar, ArticlesAndContractions)
{
    // Attributes 1 to 4 select el, la, los and las; 0 and 5 take no article, so "del" with 0
    // becomes "de". "un" still gives "un" for 0 and 5. A tag with a stray opening brace, "{El",
    // must work like "El". "DEL" keeps its capitals through the whole contraction, giving "DE LOS
    // CELTA".
    const std::vector<GRAMMAR_CASE> cases = {
        {"Valencia", "del", "", 1, U, "del Valencia"},
        {"Real Sociedad", "de la", "", 2, U, "de la Real Sociedad"},
        {"Osasuna", "del", "", 0, U, "de Osasuna"},
        {"Osasuna", "del", "", U, U, "Osasuna"},
        {"Osasuna", "del", "", 50, U, " Osasuna"},
        {"Betis", "la", "", 1, U, "el Betis"},
        {"Betis", "el", "", 0, U, "Betis"},
        {"Betis", "el", "", 5, U, "Betis"},
        {"Betis", "el", "", U, U, " Betis"},
        {"Betis", "el", "", -1, U, " Betis"},
        {"Real Sociedad", "El", "", 2, U, "La Real Sociedad"},
        {"Real Sociedad", "{El", "", 2, U, "La Real Sociedad"},
        {"CELTA", "DEL", "", 3, U, "DE LOS CELTA"},
        {"CELTA", "DEL", "", U, U, " CELTA"},
        {"Sevilla", "al", "", 4, U, "a las Sevilla"},
        {"equipo", "un", "", 0, U, "un equipo"},
        {"equipo", "un", "", 1, U, "un equipo"},
        {"equipo", "un", "", 5, U, "un equipo"},
        {"equipos", "Un", "", 3, U, "Unos equipos"},
        {"betis", "upper", "", U, U, "Betis"},
        {"REAL MADRID", "lower", "", U, U, "real madrid"},
        {"Betis", "los", "", 1, U, "Betis"},
    };
    grammar_cases::check_cases(LANGUAGE_SPANISH, cases);
}

TEST(SpanishGrammar, VerbsAndParticiplesAgreeWithTheArgument)
{
    // Attributes 3 and 4 make the verb plural, and participles also follow the gender. Attribute 5
    // is not uniform: it makes "eliminado" feminine but leaves "derrotado" masculine. The
    // unaccented tag "esta" yields the accented "est\xE1", and "no sel le" is matched exactly as
    // spelled. Out-of-range values and U drop the verb but keep its space. The split after \xED
    // stops the following a from being read as a hex digit.
    const std::vector<GRAMMAR_CASE> cases = {
        {"Los Rayos", "", "ha ganado", U, 3, "Los Rayos han ganado"},
        {"Betis", "", "ha ganado", U, 1, "Betis ha ganado"},
        {"Betis", "", "deja", U, 2, "Betis deja"},
        {"Betis", "", "deja", U, 6, "Betis "},
        {"Betis", "", "deja", U, -1, "Betis "},
        {"Betis", "", "deja", U, U, "Betis "},
        {"Las Palmas", "", "esta", U, 4, "Las Palmas est\xE1n"},
        {"Betis", "", "esta", U, 1, "Betis est\xE1"},
        {"Betis", "", "est\xE1", U, 5, "Betis est\xE1"},
        {"Betis", "", "parec\xED" "a", U, 0, "Betis parec\xED" "a"},
        {"Los Rayos", "", "parec\xED" "a", U, 3, "Los Rayos parec\xED" "an"},
        {"Betis", "", "no le aumentase", U, 4, "Betis no le aumentasen"},
        {"Valencia", "", "eliminado", U, 5, "Valencia eliminada"},
        {"Valencia", "", "eliminado", U, 1, "Valencia eliminado"},
        {"Valencia", "", "derrotado", U, 5, "Valencia derrotado"},
        {"Valencia", "", "derrotado", U, 2, "Valencia derrotada"},
        {"Valencia", "", "ha sido eliminado", U, 4, "Valencia han sido eliminadas"},
        {"Valencia", "", "no sel le", U, 2, "Valencia no se la"},
        {"Valencia", "", "se ve obligado", U, 3, "Valencia se ven obligados"},
        {"Valencia", "", "clasificado", U, 9, "Valencia "},
        {"Valencia", "", "s", U, 1, "Valencia"},
        {"betis", "upper", "es", U, 3, "Betis son"},
        {"Valencia", "del", "ha ganado", 1, 1, "del Valencia ha ganado"},
        {"Valencia", "", "desconocido", U, 1, "Valencia"},
    };
    grammar_cases::check_cases(LANGUAGE_SPANISH, cases);
}

TEST(SpanishGrammar, UnknownTagsAreErasedButThePossessiveIsNot)
{
    const auto unknown = grammar_cases::run_apply_grammar(LANGUAGE_SPANISH, {"Betis", "an", "xyz", 1, 1, ""});
    EXPECT_EQ(unknown.result, "Betis");
    EXPECT_EQ(unknown.tag1_after, "");
    EXPECT_EQ(unknown.tag2_after, "");
    // The possessive is accepted without changing the text, so unlike "xyz" it is still in its
    // buffer afterwards.
    const auto possessive = grammar_cases::run_apply_grammar(LANGUAGE_SPANISH, {"Betis", "el", "s", 1, 1, ""});
    EXPECT_EQ(possessive.result, "el Betis");
    EXPECT_EQ(possessive.tag1_after, "el");
    EXPECT_EQ(possessive.tag2_after, "s");
}

TEST(SpanishGrammar, LongArgumentsStayWithinTheBuffers)
{
    grammar_cases::check_long_arguments(
        LANGUAGE_SPANISH, {{"de la", "no le aumentase"}, {"DEL", "ha sido derrotado"}, {"lower", "deja"}});
}

TEST(SpanishGrammar, SentenceWithArgumentsInTranslatedOrder)
{
    const char* english = "{}<%s - winner>{} beat {}<%s - loser>{}";
    langtool::LDB_CONTENT content;
    content.version = 1;
    content.languages = {LANGUAGE_ENGLISH, LANGUAGE_SPANISH};
    // The last list gives the argument order: the first \b takes argument 1, the loser, and the
    // second takes argument 0, the winner.
    content.entries = {test_support::language_entry(english, {"{El}\b{ha sido derrotado} por {el}\b"}, {1, 0})};
    test_support::LANGUAGE_FILE file(content, LANGUAGE_SPANISH);
    ASSERT_TRUE(file.loaded());
    char output[256];
    // The attributes are passed in the English order and must move with their texts. So 2, 2
    // reaches the first \b with "Real Sociedad" and gives "La" and "derrotada", and 1 gives "el"
    // for "Betis".
    format_message(output, english, 1, 1, 2, 2, "Betis", "Real Sociedad");
    EXPECT_STREQ(output, "La Real Sociedad ha sido derrotada por el Betis");
}

}  // namespace
