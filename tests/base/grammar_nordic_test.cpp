/*
 * Checks Swedish, Norwegian, Danish and Dutch, where most rules look at the text's ending rather
 * than at an attribute. The per-language tables go through check_cases, and two shared tests loop
 * over the four languages, because they have in common that tags are not erased and that results
 * stay bounded. The tables overlap on purpose: the same tag can act in one language and do nothing
 * in the next. A Swedish sentence closes the set.
 */
#include <gtest/gtest.h>

#include "base/grammar.h"
#include "tests/base/grammar_cases.h"
#include "tests/base/language_files.h"

using grammar_cases::GRAMMAR_CASE;

namespace {

// Used for most attributes here, since apart from the Norwegian article these rules do not depend
// on them.
constexpr int U = GRAMMAR_UNKNOWN;

TEST(SwedishGrammar, GenitiveGoesBeforeTheSideSuffixWord)
{
    // The s goes to the club name and not to a trailing "B", "Under 21" or "U-21 trupp": "Malm\xF6
    // FF B" becomes "Malm\xF6 FFs B". With nothing before the suffix, " B" is itself the name and
    // takes the s. "upper" and "lower" suppress the ending, except that "UEFA" ignores "lower" and
    // still gets its s. "the 3" leaves an unlisted name alone and lets the genitive through.
    const std::vector<GRAMMAR_CASE> cases = {
        {"Malm\xF6 FF", "", "s", U, U, "Malm\xF6 FFs"},
        {"Malm\xF6 FF B", "", "s", U, U, "Malm\xF6 FFs B"},
        {"Djurg\xE5rdens B", "", "s", U, U, "Djurg\xE5rdens B"},
        {"Djurg\xE5rdens IF", "", "s", U, U, "Djurg\xE5rdens IFs"},
        {"Malm\xF6 FF", "", "S", U, U, "Malm\xF6 FFS"},
        {" B", "", "s", U, U, " Bs"},
        {"Hammarby Under 21 trupp", "", "s", U, U, "Hammarbys Under 21 trupp"},
        {"Hammarby Under 21", "", "s", U, U, "Hammarbys Under 21"},
        {"AIK U-21 trupp", "", "s", U, U, "AIKs U-21 trupp"},
        {"\xD6rebro SK", "", "s", U, U, "\xD6rebro SKs"},
        {"Halmstad BK Brux", "", "s", U, U, "Halmstad BK Brux"},
        {"Roc", "", "s", U, U, "Rocs"},
        {"", "", "s", U, U, ""},
        {"malm\xF6 FF", "upper", "s", U, U, "Malm\xF6 FF"},
        {"UEFA", "lower", "s", U, U, "UEFAs"},
        {"Malm\xF6 FF", "lower", "s", U, U, "malm\xF6 ff"},
        {"snabb f\xF6rsvarare", "upper_the 1", "", U, U, "Snabbe f\xF6rsvarare"},
        {"m\xE5lvakt", "the 2", "", U, U, "m\xE5lvakten"},
        {"rutinerad f\xF6rsvarare", "the 2", "", U, U, "den rutinerade f\xF6rsvararen"},
        {"tr\xE4nare", "upper_the 2", "s", U, U, "Tr\xE4nare"},
        {"Malm\xF6 FF", "the 3", "s", U, U, "Malm\xF6 FFs"},
        {"m\xE5l", "", "en", U, U, "m\xE5len"},
        {"match", "", "a", U, U, "matcha"},
        {"Malm\xF6 FF", "", "ens", U, U, "Malm\xF6 FF"},
        {"Malm\xF6 FF", "en", "", 0, U, "Malm\xF6 FF"},
    };
    grammar_cases::check_cases(LANGUAGE_SWEDISH, cases);
}

TEST(NorwegianGrammar, ArticlesWordFormsCupEndingAndGenitive)
{
    // For the article, 0 gives "en" and the other values tried, U and -1 included, give "et". The
    // _lower variants also lower the text and suppress the genitive, so "LAG" with "s" becomes "Et
    // lag". The ending "ens" is added only after a separate last word "Cup" or "cup" with a name
    // in front of it. A definite form can be another word entirely, as "angriper" becomes
    // "spissen".
    const std::vector<GRAMMAR_CASE> cases = {
        {"klubb", "en", "", 0, U, "en klubb"},
        {"lag", "en", "", 1, U, "et lag"},
        {"lag", "en", "", U, U, "et lag"},
        {"lag", "en", "", -1, U, "et lag"},
        {"Klubb", "En", "", 0, U, "En Klubb"},
        {"LAG", "En_lower", "s", 3, U, "Et lag"},
        {"KLUBB", "en_lower", "", 0, U, "en klubb"},
        {"angriper", "the 2", "", U, U, "spissen"},
        {"keeper", "upper_the 3", "", U, U, "Keeperen"},
        {"veteran", "the 3", "", U, U, "veteranen"},
        {"trener", "upper_the 1", "", U, U, "Trener"},
        {" Cup", "", "ens", U, U, " Cup"},
        {"Norway Cup", "", "ens", U, U, "Norway Cupens"},
        {"Norway cup", "", "ens", U, U, "Norway cupens"},
        {"Norway Cups", "", "ens", U, U, "Norway Cups"},
        {"Rosenborg 'B'", "", "s", U, U, "Rosenborgs 'B'"},
        {"Rosenborg Under 21 trupp", "", "s", U, U, "Rosenborgs Under 21 trupp"},
        {"Molde FK", "", "S", U, U, "Molde FKS"},
        {"Brann Bergens", "", "s", U, U, "Brann Bergens"},
        {"Roc", "", "s", U, U, "Rocs"},
        {"rosenborg", "upper", "s", U, U, "Rosenborg"},
        {"CONCACAF", "lower", "s", U, U, "CONCACAFs"},
    };
    grammar_cases::check_cases(LANGUAGE_NORWEGIAN, cases);
}

TEST(DanishGrammar, GenitiveEndingAndCase)
{
    // "e" follows the same path as "s", including the exception that keeps "FIFA" in capitals
    // under "lower". The tag "en" is ignored here and, unlike "upper", does not suppress the
    // genitive.
    const std::vector<GRAMMAR_CASE> cases = {
        {"Br\xF8ndby", "", "s", U, U, "Br\xF8ndbys"},
        {"Br\xF8ndby 'B'", "", "s", U, U, "Br\xF8ndbys 'B'"},
        {"AGF U21 Tropp", "", "s", U, U, "AGFs U21 Tropp"},
        {"Vejle Bc", "", "s", U, U, "Vejle Bc"},
        {"Aarhus Gymnastikforening Roc 'B'", "", "s", U, U, "Aarhus Gymnastikforening Rocs 'B'"},
        {"FC Midtjylland", "", "e", U, U, "FC Midtjyllande"},
        {"FIFA", "lower", "e", U, U, "FIFAe"},
        {"br\xF8ndby", "upper", "s", U, U, "Br\xF8ndby"},
        {"klubb", "en", "s", 0, U, "klubbs"},
        {"Br\xF8ndby", "", "ens", U, U, "Br\xF8ndby"},
    };
    grammar_cases::check_cases(LANGUAGE_DANISH, cases);
}

TEST(DutchGrammar, GenitiveOnlyAndFirstTagIgnored)
{
    // "upper" and "lower" have no effect, so unlike in the other three languages they do not
    // suppress the s either: "ajax" becomes "ajaxs". A final s still blocks it, as in "Heracles".
    const std::vector<GRAMMAR_CASE> cases = {
        {"Ajax", "", "S", U, U, "Ajaxs"},
        {"Twente", "", "S", U, U, "Twentes"},
        {"Heracles", "", "S", U, U, "Heracles"},
        {"Feyenoord", "", "s", U, U, "Feyenoords"},
        {"ajax", "upper", "s", U, U, "ajaxs"},
        {"AJAX", "lower", "", U, U, "AJAX"},
        {"", "", "s", U, U, ""},
        {"Ajax", "", "e", U, U, "Ajax"},
    };
    grammar_cases::check_cases(LANGUAGE_DUTCH, cases);
}

TEST(NordicGrammar, TagsAreNeverErased)
{
    // These languages leave unknown tags in the caller's buffers, where German and the Romance
    // languages empty them. Code that reads the buffers after the call sees that difference.
    for (LANGUAGE_ID language : {LANGUAGE_DANISH, LANGUAGE_DUTCH, LANGUAGE_NORWEGIAN, LANGUAGE_SWEDISH}) {
        const auto output = grammar_cases::run_apply_grammar(language, {"Ajax", "an", "xyz", 1, 1, ""});
        EXPECT_EQ(output.result, "Ajax");
        EXPECT_EQ(output.tag1_after, "an");
        EXPECT_EQ(output.tag2_after, "xyz");
    }
}

TEST(NordicGrammar, LongArgumentsStayWithinTheBuffers)
{
    // One list serves the four languages, so some pairs reach a language without a rule for them;
    // the result must fit its buffer there too.
    const std::vector<std::pair<const char*, const char*>> tags = {
        {"", "s"},        {"", "S"},   {"lower", "s"}, {"upper_the 2", ""},
        {"En_lower", ""}, {"", "ens"}, {"", "en"},     {"", "e"}};
    for (LANGUAGE_ID language : {LANGUAGE_DANISH, LANGUAGE_DUTCH, LANGUAGE_NORWEGIAN, LANGUAGE_SWEDISH}) {
        grammar_cases::check_long_arguments(language, tags);
    }
}

TEST(SwedishGrammar, SentenceWithDefiniteFormAndGenitive)
{
    const char* english = "{}<%s - player type>{} of {}<%s - club>{}";
    langtool::LDB_CONTENT content;
    content.version = 1;
    content.languages = {LANGUAGE_ENGLISH, LANGUAGE_SWEDISH};
    // The genitive tag stands after the second \b and the literal " trupp" follows it, so the side
    // suffix inside the argument and the word in the message must not be confused.
    content.entries = {test_support::language_entry(english, {"{upper_the 2}\b i \b{s} trupp"})};
    test_support::LANGUAGE_FILE file(content, LANGUAGE_SWEDISH);
    ASSERT_TRUE(file.loaded());
    char output[256];
    // The value 100 is arbitrary, as neither tag looks at it. "upper_the 2" puts "Den" in front
    // and bends both words, and the s lands before the "B".
    format_message(output, english, 100, 100, 100, 100, "snabb mittf\xE4ltare", "Malm\xF6 FF B");
    EXPECT_STREQ(output, "Den snabbe mittf\xE4ltaren i Malm\xF6 FFs B trupp");
}

}  // namespace
