/*
 * Tests the grammar rules on their direct entry points, without going through format_message. A
 * fixture loads a language file that holds four languages and no messages; a test then picks its
 * language with use() and compares rows through expect_cases. English, US English and French have
 * rules here, and Japanese stands for a language without them. The calls work in the current
 * language, so use() must come before the rows it is meant for. The word form lookups at the end
 * need no language and run outside the fixture.
 */
#include "base/grammar.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/base/grammar_cases.h"
#include "tests/base/language_files.h"

using test_support::LANGUAGE_FILE;
using test_support::RECORDING_REPORTS;

namespace {

constexpr int U = GRAMMAR_UNKNOWN;

// Lists the languages that the tests switch to; a language missing here could not be loaded by
// use(). No entries are added, because the grammar rules need the current language but no
// translated message.
langtool::LDB_CONTENT every_language()
{
    langtool::LDB_CONTENT content;
    content.version = 1;
    content.languages = {LANGUAGE_ENGLISH, LANGUAGE_ENGLISH_US, LANGUAGE_FRENCH, LANGUAGE_JAPANESE};
    return content;
}

// The current language is chosen per test; the engine is freed afterwards.
class grammar : public ::testing::Test {
protected:
    // Returns void because ASSERT_EQ can only be used in a function that does. The value 1 is the
    // successful answer of load_language.
    void use(LANGUAGE_ID language) { ASSERT_EQ(load_language(language, 0), 1); }
    // Declared before file, so it already exists while the language file is loaded and is
    // destroyed after it.
    RECORDING_REPORTS reports;
    LANGUAGE_FILE file{every_language(), LANGUAGE_ENGLISH};
};

using grammar_cases::GRAMMAR_CASE;

// Checks the rows in whatever language is current. The tags are passed as constant strings, so
// this path cannot show whether a tag gets erased; apply_grammar_on_tags is used for that. The row
// is printed on failure because the line number is the same for the whole table.
void expect_cases(const std::initializer_list<GRAMMAR_CASE>& cases)
{
    for (const GRAMMAR_CASE& c : cases) {
        EXPECT_STREQ(apply_grammar(c.text, c.tag1, c.tag2, c.attr1, c.attr2), c.expected)
            << "text \"" << c.text << "\" tags \"" << c.tag1 << "\" \"" << c.tag2 << "\" attributes " << c.attr1 << " "
            << c.attr2;
    }
}

}  // namespace

TEST_F(grammar, english_rules)
{
    use(LANGUAGE_ENGLISH);
    // The article goes by the first letter and not by the sound, hence "an European" and "an
    // Uruguayan". The possessive is a bare apostrophe after s or S and is left out for empty text.
    // "upper" changes plain ASCII letters, so a leading digit or \xE9 stays. Tags are matched with
    // their case: "AN" is unknown although "an" and "An" are rules.
    expect_cases({
        {"striker", "upper", "", U, U, "Striker"},
        {"9th", "upper", "", U, U, "9th"},
        {"\xE9quipe", "upper", "", U, U, "\xE9quipe"},
        {"Wales", "", "s", U, U, "Wales'"},
        {"WALES", "", "S", U, U, "WALES'"},
        {"England", "", "s", U, U, "England's"},
        {"", "", "s", U, U, ""},
        {"Italian", "an", "", U, U, "an Italian"},
        {"Spanish", "an", "", U, U, "a Spanish"},
        {"Uruguayan", "an", "", U, U, "an Uruguayan"},
        {"European", "an", "", U, U, "an European"},
        {"English", "An", "", U, U, "An English"},
        {"Dutch", "An", "", U, U, "A Dutch"},
        // A name with its own article takes no other.
        {"The Evening Post", "an", "", U, U, "The Evening Post"},
        {"The Wire", "An", "s", U, U, "The Wire's"},
        {"The", "An", "", U, U, "The"},
        {"Theatre Weekly", "an", "", U, U, "a Theatre Weekly"},
        {"midfielder", "upper", "s", U, U, "Midfielder's"},
        {"Rovers", "AN", "x", U, U, "Rovers"},
    });
    // A null text is accepted and gives an empty string, with neither the article nor the
    // possessive added to it.
    EXPECT_STREQ(apply_grammar(nullptr, "an", "s", U, U), "");
}

TEST_F(grammar, languages_without_rules_return_the_text_unchanged)
{
    // The list has one member but is a loop, so another language without rules can be added here,
    // provided every_language() lists it too.
    for (LANGUAGE_ID language : {LANGUAGE_JAPANESE}) {
        use(language);
        expect_cases({
            {"striker", "upper", "s", U, U, "striker"},
            {"Italian", "an", "", U, U, "Italian"},
        });
    }
}

TEST_F(grammar, us_english_keeps_the_english_articles_and_possessives)
{
    // US English has its own language id, so this guards against the English rules being tied to
    // LANGUAGE_ENGLISH alone.
    use(LANGUAGE_ENGLISH_US);
    expect_cases({
        {"striker", "upper", "s", U, U, "Striker's"},
        {"Italian", "an", "", U, U, "an Italian"},
        {"Wales", "", "s", U, U, "Wales'"},
        {"Spanish", "An", "", U, U, "A Spanish"},
    });
}

TEST_F(grammar, french_articles_and_prepositions)
{
    use(LANGUAGE_FRENCH);
    // Attributes 1, 2 and 3 select la, le and les, 4 and 5 the elided l', and 0 no article.
    // Without an article "de" still elides before a vowel, and Y counts as one: "d'Yverdon" but
    // "de Lyon". "\xE9quipe de" stands before the name yet reads the second attribute. "la
    // position" elides before a lower-case vowel only, so "Attaquant" gets "le", and "de month"
    // lowers the month itself.
    expect_cases({
        {"Juventus", "la", "", 1, U, "la Juventus"},
        {"Inter", "la", "", 4, U, "l'Inter"},
        {"Inter", "le", "", 0, U, "Inter"},
        {"Inter", "la", "", U, U, " Inter"},
        {"Havre", "La", "", 2, U, "Le Havre"},
        {"Bleus", "La", "", 3, U, "Les Bleus"},
        {"Ajax", "de la", "", 0, U, "d'Ajax"},
        {"Yverdon", "de la", "", 0, U, "d'Yverdon"},
        {"Lyon", "de la", "", 0, U, "de Lyon"},
        {"Havre", "de la", "", 2, U, "du Havre"},
        {"Roma", "de la", "", 1, U, "de la Roma"},
        {"Inter", "de la", "", 5, U, "de l'Inter"},
        {"Havre", "au", "", 2, U, "au Havre"},
        {"Roma", "\xE0 la", "", 1, U, "\xE0 la Roma"},
        {"Pays-Bas", "\xE0 la", "", 3, U, "aux Pays-Bas"},
        {"Portugal", "en", "", 2, U, "au Portugal"},
        {"Pays-Bas", "en", "", 3, U, "aux Pays-Bas"},
        {"France", "en", "", 1, U, "en France"},
        {"Monaco", "en Nation", "", 0, U, "\xE0 Monaco"},
        {"Espagne", "de nation", "", 4, U, "d'Espagne"},
        {"Br\xE9sil", "denation", "", 2, U, "du Br\xE9sil"},
        {"championnat", "FIXla", "", 0, U, "en championnat"},
        {"Etats-Unis", "FIXen", "", 3, U, "dans les Etats-Unis"},
        {"Italie", "\xE9quipe de", "", U, 0, "\xE9quipe d'Italie"},
        {"France", "\xE9quipe de", "", U, 1, "\xE9quipe de France"},
        {"Pays-Bas", "Equipe de", "", U, 3, "Equipe des Pays-Bas"},
        {"attaquant", "la position", "", U, U, "l'attaquant"},
        {"Attaquant", "la position", "", U, U, "le Attaquant"},
        {"d\xE9" "fenseur", "La position", "", U, U, "Le d\xE9" "fenseur"},
        {"Avril", "de month", "", U, U, "d'avril"},
        {"Mai", "de month", "", U, U, "de mai"},
        {"Amical", "match de", "", U, U, "match Amical"},
        {"Coupe", "match de", "", U, U, "match de Coupe"},
        {"paris", "upper", "", U, U, "Paris"},
        {"PSG Paris", "lower", "", U, U, "psg paris"},
    });
}

TEST_F(grammar, french_stadiums)
{
    use(LANGUAGE_FRENCH);
    // No attribute says which article a stadium takes, so the rule reads it from the text: a
    // leading "le" or "les" is merged into "au" or "aux" and its capital is kept. "Parc" and
    // "Stade" take "au" without having an article, and another name such as "Anfield" gets "\xE0".
    // The last row shows that a verb after the name still follows the second attribute.
    expect_cases({
        {"le Moustoir", "STAD", "", U, U, "au Moustoir"},
        {"Le Moustoir", "STAD", "", U, U, "Au Moustoir"},
        {"les Abattoirs", "\xE0 Stadium", "", U, U, "aux Abattoirs"},
        {"Les Abattoirs", "STAD", "", U, U, "Aux Abattoirs"},
        {"Parc des Princes", "STAD", "", U, U, "au Parc des Princes"},
        {"Stade de France", "STAD", "", U, U, "au Stade de France"},
        {"Anfield", "STAD", "", U, U, "\xE0 Anfield"},
        {"le Moustoir", "STAD", "est", U, 3, "au Moustoir sont"},
    });
}

TEST_F(grammar, french_verbs_agree_with_the_second_attribute)
{
    use(LANGUAGE_FRENCH);
    // Attribute 3 gives the plural, 1 and 4 the feminine and 0 the masculine singular. A verb may
    // gain a reflexive: "est qualifi\xE9" with 3 becomes "se sont qualifi\xE9s". U and -7 remove
    // the verb and leave the space behind the name, while "s" and an unknown first tag leave no
    // trace. In the last row, article and verb follow different attributes.
    expect_cases({
        {"Lyon", "", "est qualifi\xE9", U, 1, "Lyon s'est qualifi\xE9" "e"},
        {"Lyon", "", "est qualifi\xE9", U, 3, "Lyon se sont qualifi\xE9s"},
        {"Lyon", "", "est qualifi\xE9", U, U, "Lyon "},
        {"Lyon", "", "est qualifi\xE9", U, 0, "Lyon s'est qualifi\xE9"},
        {"Lens", "", "y est parvenu", U, 1, "Lens y est parvenue"},
        {"Metz", "", "est rel\xE9gu\xE9", U, 4, "Metz est rel\xE9gu\xE9" "e"},
        {"Lyon", "", "a gagn\xE9", U, 2, "Lyon a gagn\xE9"},
        {"Les Bleus", "", "a gagn\xE9", U, 3, "Les Bleus ont gagn\xE9"},
        {"Lyon", "", "veut", U, 5, "Lyon veut"},
        {"Lyon", "", "s'assure", U, 3, "Lyon s'assurent"},
        {"Lyon", "", "est indisponible", U, 3, "Lyon sont indisponibles"},
        {"Lyon", "", "peut", U, -7, "Lyon "},
        {"Lyon", "", "s", U, 3, "Lyon"},
        {"Lyon", "an", "", U, U, "Lyon"},
        {"Juventus", "la", "a gagn\xE9", 1, 3, "la Juventus ont gagn\xE9"},
    });
}

TEST_F(grammar, french_tags_no_rule_knows_are_erased_from_the_callers_buffers)
{
    use(LANGUAGE_FRENCH);
    // The tags are writable arrays of the full buffer size because this call may change them in
    // place; a string literal could not be passed here.
    char tag1[GRAMMAR_BUFFER_SIZE] = "an";
    char tag2[GRAMMAR_BUFFER_SIZE] = "pronoun";
    EXPECT_STREQ(apply_grammar_on_tags("Lyon", tag1, tag2, U, U), "Lyon");
    EXPECT_STREQ(tag1, "");
    EXPECT_STREQ(tag2, "");
    // "s" adds nothing to a French name but is a known tag, so it must come back intact, as must
    // "la".
    char known1[GRAMMAR_BUFFER_SIZE] = "la";
    char known2[GRAMMAR_BUFFER_SIZE] = "s";
    EXPECT_STREQ(apply_grammar_on_tags("Roma", known1, known2, 1, U), "la Roma");
    EXPECT_STREQ(known1, "la");
    EXPECT_STREQ(known2, "s");
}

TEST_F(grammar, french_contraction_replaces_the_first_pair_only)
{
    use(LANGUAGE_FRENCH);
    // The contraction runs on the finished text, even when both tags are empty. One pair is
    // replaced for each call, and "de le" takes precedence over "\xE0 le" wherever it stands:
    // "\xE0 le Havre de le Mans" changes at its end and keeps "\xE0 le" at the start.
    expect_cases({
        {"but de le Havre", "", "", U, U, "but du Havre"},
        {"de Le Mans \xE0 le Havre", "", "", U, U, "du Mans \xE0 le Havre"},
        {"\xE0 le Havre de le Mans", "", "", U, U, "\xE0 le Havre du Mans"},
        {"\xE0 Le Mans", "", "", U, U, "au Mans"},
        {"Havre", "de nation", "", 2, U, "du Havre"},
    });
    // The same words must pass through untouched in English, which shows that the contraction
    // belongs to French and not to the shared code.
    use(LANGUAGE_ENGLISH);
    expect_cases({{"de le Havre", "", "", U, U, "de le Havre"}});
}

TEST_F(grammar, every_buffer_is_bounded)
{
    use(LANGUAGE_FRENCH);
    // With 5000 letters the text alone overflows the grammar buffer before the article and the
    // verb are added.
    const std::string long_text(5000, 'z');
    const std::string result = apply_grammar(long_text.c_str(), "de la", "est qualifi\xE9", 1, 1);
    // The result is cut to fill the buffer exactly, with one byte kept for the terminating zero.
    // The article survives because the cut falls at the end.
    EXPECT_EQ(result.size(), GRAMMAR_BUFFER_SIZE - 1);
    EXPECT_EQ(result.substr(0, 7), "de la z");
    // A stadium name takes another route, since its own "les" is replaced by a shorter word, so
    // the bound is checked there separately.
    const std::string stadium = "les " + long_text;
    EXPECT_EQ(std::string(apply_grammar(stadium.c_str(), "STAD", "", U, U)).size(), GRAMMAR_BUFFER_SIZE - 1);
}

TEST(word_forms, replace_a_whole_word_by_the_asked_form)
{
    // Forms 1 to 3 exist, and 0 or 4 leaves the text unchanged. The whole text must match an
    // entry: "ving" has a form but its beginning "vin" does not. An entry may keep its basic text
    // for one form, as "defensiv midtbanespiller" does for 1, and may grow for another by a
    // leading "den".
    const struct {
        void (*lookup)(char*, int);
        const char* word;
        int form;
        const char* expected;
    } cases[] = {
        {get_word_form_alt, "Torwart", 1, "Torwart"},
        {get_word_form_alt, "alter Veteran", 3, "altem Veteran"},
        {get_word_form_alt, "schneller Kopfballspezialist", 1, "schnellen Kopfballspezialisten"},
        {get_word_form_alt, "alter Veteran", 4, "alter Veteran"},
        {get_word_form_alt, "alter Veteran", 0, "alter Veteran"},
        {get_word_form_alt, "Veteran", 1, "Veteran"},
        {get_word_form, "angriper", 2, "spissen"},
        {get_word_form, "venstre ving", 3, "venstrevingen"},
        {get_word_form, "veteran", 3, "veteranen"},
        {get_word_form, "defensiv midtbanespiller", 1, "defensiv midtbanespiller"},
        {get_word_form, "defensiv midtbanespiller", 2, "defensive midtbanespilleren"},
        {get_word_form, "inspirerende midtbanespiller", 3, "den inspirerende midtbanespilleren"},
        {get_word_form, "ving", 2, "vingen"},
        {get_word_form, "vin", 2, "vin"},
    };
    for (const auto& c : cases) {
        // The lookup rewrites the word in place and the new form can be longer, so the array has
        // the full buffer size instead of the word's own length.
        char word[GRAMMAR_BUFFER_SIZE];
        // A fresh copy for each row, because the lookup overwrites its argument and the table
        // holds string literals.
        std::strcpy(word, c.word);
        c.lookup(word, c.form);
        EXPECT_STREQ(word, c.expected) << c.word << " form " << c.form;
    }
}
