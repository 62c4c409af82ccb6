/*
 * Pins down how German tags bend around a name, as tables of text, tags, attributes and expected
 * result that check_cases runs in German. The first attribute governs the tag before the text and
 * the second governs the tag after it, so a row with one tag leaves the other attribute at U.
 * Separate tests look at the tag buffers after a call and at oversized arguments. The last test
 * builds its own two-language table and formats a whole sentence, which shows the tags, attributes
 * and texts meeting in one message. Umlauts are written as single-byte escapes.
 */
#include <gtest/gtest.h>

#include "base/grammar.h"
#include "tests/base/grammar_cases.h"
#include "tests/base/language_files.h"

using grammar_cases::GRAMMAR_CASE;

namespace {

// Marks an attribute that is not given; with a known article or verb tag it drops the word but
// leaves its space, as in " Ball".
constexpr int U = GRAMMAR_UNKNOWN;

TEST(GermanGrammar, TagBeforeTheArgumentChoosesArticlePrepositionOrVerb)
{
    // Attributes 1 to 4 pick der, die, das and plural die, while 0 means a name without article:
    // "in der" gives "im Derby" for 1 and plain "in Bremen" for 0. A known tag with U or -1 leaves
    // a leading space, but an unknown tag such as "unbekannt" leaves none. A plural has no "Ein",
    // so that tag only passes its capital on and "bayern" becomes "Bayern". The digit in pos1 to
    // pos3 picks a word form, and a text without such forms stays as it is. Lowering leaves the
    // byte \xdc alone.
    const std::vector<GRAMMAR_CASE> cases = {
        {"Ball", "der", "", 1, U, "der Ball"},
        {"Ball", "der", "", 2, U, "die Ball"},
        {"Ball", "der", "", 3, U, "das Ball"},
        {"Ball", "der", "", 4, U, "die Ball"},
        {"Ball", "der", "", 0, U, "Ball"},
        {"Ball", "der", "", U, U, " Ball"},
        {"Ball", "der", "", -1, U, " Ball"},
        {"Derby", "in der", "", 1, U, "im Derby"},
        {"Derby", "in der", "", 3, U, "im Derby"},
        {"Liga", "in der", "", 2, U, "in der Liga"},
        {"Playoffs", "in der", "", 4, U, "in den Playoffs"},
        {"Bremen", "in der", "", 0, U, "in Bremen"},
        {"Eintracht", "zum", "", 2, U, "zur Eintracht"},
        {"Eintracht", "zu", "", 2, U, "in die Eintracht"},
        {"bayern", "Ein", "", 4, U, "Bayern"},
        {"Mannschaft", "Ein", "", 2, U, "Eine Mannschaft"},
        {"Rapid", "des", "", 0, U, "von Rapid"},
        {"Spiele", "ein", "", 4, U, "Spiele"},
        {"Verein", "einem", "", 3, U, "Verein"},
        {"Borussia", "hat der", "", 2, U, "hat die Borussia"},
        {"Team", "hat der", "", 3, U, "hat das Team"},
        {"Borussia", "versucht der", "", 2, U, "versucht die Borussia"},
        {"Team", "versucht der", "", 3, U, "versucht das Team"},
        {"Borussia", "versuchte der", "", 2, U, "versuchte die Borussia"},
        {"Team", "versuchte der", "", 3, U, "versuchte das Team"},
        {"Schalke", "versuchte der", "", 0, U, "versuchte Schalke"},
        {"Bayern", "versuchte der", "", 4, U, "versuchten die Bayern"},
        {"Bayern", "kann", "", 4, U, "k\xF6nnen Bayern"},
        {"Bayern", "kann", "", 0, U, "kann Bayern"},
        {"Bayern", "kann", "", 3, U, "kann Bayern"},
        {"Bayern", "kann", "", U, U, " Bayern"},
        {"Bayern", "sollte", "", 1, U, "sollte Bayern"},
        {"Bayern", "wechselte", "", 4, U, "wechselten Bayern"},
        {"Bayern", "blieb", "", 4, U, "blieben Bayern"},
        {"bayern", "upper", "", U, U, "Bayern"},
        {"bayern", "Upper", "", U, U, "Bayern"},
        {"FC BAYERN M\xdcNCHEN", "lower", "", U, U, "fc bayern m\xdcnchen"},
        {"schneller Mittelfeldspieler", "pos1", "", U, U, "schnellen Mittelfeldspieler"},
        {"alter Veteran", "upper_pos2", "", U, U, "Alte Veteran"},
        {"alter Veteran", "pos3", "", U, U, "altem Veteran"},
        {"hausmeister", "pos1", "", U, U, "hausmeister"},
        {"hausmeister", "upper_pos1", "", U, U, "Hausmeister"},
        {"Bayern", "unbekannt", "", 1, U, "Bayern"},
    };
    grammar_cases::check_cases(LANGUAGE_GERMAN, cases);
}

TEST(GermanGrammar, TagAfterTheArgumentChoosesVerbGenitiveOrScopeWord)
{
    // A known verb with attribute U vanishes but keeps its space ("Bayern "), while an unknown tag
    // leaves the bare text. The genitive s is skipped after a final s or S, on empty text and for
    // attribute 2, yet it is added for U. Endings such as "er" and ", welche" join without a
    // space. Scope tags replace the text itself: "Bundesliga" with "e" and 8 becomes "Ligaspiele",
    // and the first tag still puts its article in front, giving "die Ligaspiele".
    const std::vector<GRAMMAR_CASE> cases = {
        {"Die Bayern", "", "ist", U, 4, "Die Bayern sind"},
        {"Bayern", "", "ist", U, 1, "Bayern ist"},
        {"Bayern", "", "ist", U, 2, "Bayern ist"},
        {"Bayern", "", "ist", U, U, "Bayern "},
        {"Eintracht", "", "qualifiziert", U, 2, "Eintracht qualifizieren"},
        {"Schalke", "", "qualifiziert", U, 3, "Schalke qualifiziert"},
        {"Eintracht", "", "gibt", U, 2, "Eintracht geben"},
        {"Bayern", "", "s", U, 1, "Bayerns"},
        {"Eintracht", "", "s", U, 2, "Eintracht"},
        {"Werder", "", "s", U, U, "Werders"},
        {"Rovers", "", "s", U, U, "Rovers"},
        {"KAISERSLAUTERN FANS", "", "s", U, U, "KAISERSLAUTERN FANS"},
        {"", "", "s", U, U, ""},
        {"Bayern", "", "s", U, 50, "Bayern "},
        {"Bundesliga", "", "default scope", U, 2, "europ\xe4ische"},
        {"Bundesliga", "", "default scope", U, U, "Bundesliga"},
        {"Bundesliga", "der", "e", 2, 8, "die Ligaspiele"},
        {"Pokal", "", "en2", U, 9, "Pokalspielen"},
        {"Pokal", "", "es", U, 0, "nationales Spiel"},
        {"Hertha", "", "f\xfchrte", U, 1, "Hertha f\xfchrte"},
        {"Hertha", "", "sollte", U, 2, "Hertha sollte"},
        {"Bayern", "", "sollte", U, 4, "Bayern sollten"},
        {"Hertha", "", "erk\xe4mpfte", U, 2, "Hertha erk\xe4mpfte"},
        {"Hertha", "", "\xe4ndert", U, 4, "Hertha \xe4ndern"},
        {"Bayern", "", "wechselte", U, 4, "Bayern wechselten"},
        {"Bayern", "", "bricht", U, 4, "Bayern brechen"},
        {"Bayern", "", "blieb", U, 4, "Bayern blieben"},
        {"Team", "", "wird der", U, 3, "Team wird das"},
        {"Bayern", "", "wird der", U, 4, "Bayern werden die"},
        {"Eintracht", "", ", welche", U, 2, "Eintracht, welche"},
        {"Bremen", "", "er", U, 0, "Bremener"},
        {"Bayern", "", "will seinem", U, 4, "Bayern wollen ihrem"},
        {"Bayern", "", "unbekannt", U, 4, "Bayern"},
        {"Werder", "der", "ist", 1, 1, "der Werder ist"},
    };
    grammar_cases::check_cases(LANGUAGE_GERMAN, cases);
}

TEST(GermanGrammar, UnknownTagsAreErasedFromTheCallersBuffers)
{
    // The expected field stays empty because the assertions below do the comparing. Both tags
    // match no rule, so besides leaving the text alone the call must empty both buffers.
    const auto unknown = grammar_cases::run_apply_grammar(LANGUAGE_GERMAN, {"Bayern", "unbekannt", "xyz", 1, 1, ""});
    EXPECT_EQ(unknown.result, "Bayern");
    EXPECT_EQ(unknown.tag1_after, "");
    EXPECT_EQ(unknown.tag2_after, "");
    // Tags that a rule handles must survive the call unchanged, even though they have already
    // shaped the result.
    const auto known = grammar_cases::run_apply_grammar(LANGUAGE_GERMAN, {"Bayern", "der", "s", 1, 1, ""});
    EXPECT_EQ(known.result, "der Bayerns");
    EXPECT_EQ(known.tag1_after, "der");
    EXPECT_EQ(known.tag2_after, "s");
}

TEST(GermanGrammar, LongArgumentsStayWithinTheBuffers)
{
    // The pairs cover articles, word forms, case changes and replaced text, since these build the
    // result in different ways. The literal is split after \xFC because a hex escape takes in
    // every hex digit that follows, and the c of "ck" is one.
    grammar_cases::check_long_arguments(LANGUAGE_GERMAN, {{"des kommenden", "nahm sich ein wenig zur\xFC" "ck und spielte"},
                                                          {"upper_pos1", "s"},
                                                          {"am kommenden", "default scope"},
                                                          {"lower", "hat seinen"}});
}

TEST(GermanGrammar, SentenceWithTwoBentArguments)
{
    // This English text is both the key of the table entry and the format passed to
    // format_message, so the two uses must stay identical.
    const char* english = "{}<%s - winner>{} have beaten {}<%s - loser>{}";
    langtool::LDB_CONTENT content;
    content.version = 1;
    content.languages = {LANGUAGE_ENGLISH, LANGUAGE_GERMAN};
    // The list holds one translation, for the one language besides English. A \b marks where an
    // argument's text goes, and the braces beside it hold that argument's tags.
    content.entries = {test_support::language_entry(english, {"{Der}\b{hat} {den}\b geschlagen"})};
    test_support::LANGUAGE_FILE file(content, LANGUAGE_GERMAN);
    // Stops here if the table did not load, since the sentences below depend on the translation.
    ASSERT_TRUE(file.loaded());
    char output[256];
    // The attributes come first, two for each argument, and the texts follow. Here 1, 1 belongs to
    // "FC Bayern" and gives "Der" and "hat", while 2, 2 belongs to "Eintracht" and turns "den"
    // into "die". The fourth attribute has no tag to act on in this translation but must still be
    // passed.
    format_message(output, english, 1, 1, 2, 2, "FC Bayern", "Eintracht");
    EXPECT_STREQ(output, "Der FC Bayern hat die Eintracht geschlagen");
    // The same message with a plural winner and a neuter loser: 4 gives "Die" and "haben", and 3
    // gives "das".
    format_message(output, english, 4, 4, 3, 3, "Bayern", "Team");
    EXPECT_STREQ(output, "Die Bayern haben das Team geschlagen");
}

}  // namespace
