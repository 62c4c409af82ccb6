// Danish, Dutch, Norwegian and Swedish grammar rules. The rule they share is the genitive after the argument
// ("s" or "S"); in Danish, Norwegian and Swedish it goes onto a club name in front of a reserve or youth
// side's suffix word ("Malmö FF B" becomes "Malmö FFs B"). The Scandinavian languages can also capitalise or
// lower-case the argument, Norwegian chooses the indefinite article by gender, Norwegian and Swedish give a
// player description in its definite form, and a few fixed endings can be appended. No rule here erases a
// caller's tag.
#include "base/grammar.h"

#include <cstring>

namespace {

enum class NORDIC { DANISH, DUTCH, NORWEGIAN, SWEDISH };

// The lists end in nullptr because scandinavian_genitive walks them through a plain pointer and
// has no other way to find the end. The leading blank makes sure that a whole word is matched: a
// name ending in "AB" does not end in " B".
const char* const swedish_suffix_words[] = {
    " B", " B Trupp Reservlag Reservtrupp Trupp U21", " U-21 trupp", " Under 21", " Under 21 trupp", nullptr};
const char* const norwegian_suffix_words[] = {
    " 'B'", " B Tropp Reservlag Reservtropp Tropp U21", " U21 Tropp", " Under 21", " Under 21 trupp", nullptr};
const char* const danish_suffix_words[] = {
    " 'B'", " B Tropp Reservlag Reservtropp Tropp U21", " U21 Tropp", " Under 21", " Under 21 trupp", nullptr};

// Swedish player descriptions: base form, the adjective's weak form, the definite form.
struct SWEDISH_FORMS {
    const char* base;
    // Indexed by the form number minus one: form 1 is the weak form, form 2 the definite one. A
    // bare noun keeps its base form as form 1 ("mittback", then "mittbacken"), while a noun with
    // an adjective also gains "den" in form 2 ("snabb ytterback" gives "snabbe ytterback", then
    // "den snabbe ytterbacken").
    const char* forms[2];
};

// The escapes write each accented letter as one byte, as in Latin-1, so a new row has to use the
// same encoding to match the text.
const SWEDISH_FORMS swedish_word_forms[] = {
    {"offensiv ytterback", {"offensive ytterback", "den offensive ytterbacken"}},
    {"offensiv mittf\xE4ltare", {"offensive mittf\xE4ltare", "den offensive mittf\xE4ltaren"}},
    {"bollvinnare", {"bollvinnare", "bollvinnaren"}},
    {"mittback", {"mittback", "mittbacken"}},
    {"kreativ anfallare", {"kreative anfallare", "den kreative anfallaren"}},
    {"rutinerad f\xF6rsvarare", {"rutinerade f\xF6rsvarare", "den rutinerade f\xF6rsvararen"}},
    {"giftig anfallare", {"giftige anfallare", "den giftige anfallaren"}},
    {"back", {"back", "backen"}},
    {"defensiv mittf\xE4ltare", {"defensive mittf\xE4ltare", "den defensive mittf\xE4ltaren"}},
    {"dynamisk anfallare", {"dynamiske anfallare", "den dynamiske anfallaren"}},
    {"dynamisk mittf\xE4ltare", {"dynamiske mittf\xE4ltare", "den dynamiske mittf\xE4ltaren"}},
    {"sp\xE4nnande anfallare", {"sp\xE4nnande anfallare", "den sp\xE4nnande anfallaren"}},
    {"sp\xE4nnande ytterback", {"sp\xE4nnande ytterback", "den sp\xE4nnande ytterbacken"}},
    {"anfallare", {"anfallare", "anfallaren"}},
    {"m\xE5lglad mittf\xE4ltare", {"m\xE5lglade mittf\xE4ltare", "den m\xE5lglade mittf\xE4ltaren"}},
    {"ytterback", {"ytterback", "ytterbacken"}},
    {"m\xE5lvakt", {"m\xE5lvakt", "m\xE5lvakten"}},
    {"m\xE5lspruta", {"m\xE5lspruta", "m\xE5lsprutan"}},
    {"h\xE5rt arbetande mittf\xE4ltare", {"h\xE5rt arbetande mittf\xE4ltare", "den h\xE5rt arbetande mittf\xE4ltaren"}},
    {"skarpskytt", {"skarpskytt", "skarpskytten"}},
    {"inspirerad mittf\xE4ltare", {"inspirerade mittf\xE4ltare", "den inspirerade mittf\xE4ltaren"}},
    {"v\xE4nsterytter", {"v\xE4nsterytter", "v\xE4nsteryttern"}},
    {"mittf\xE4ltare", {"mittf\xE4ltare", "mittf\xE4ltaren"}},
    {"snabb f\xF6rsvarare", {"snabbe f\xF6rsvarare", "den snabbe f\xF6rsvararen"}},
    {"snabb ytterback", {"snabbe ytterback", "den snabbe ytterbacken"}},
    {"kvick m\xE5lg\xF6rare", {"kvicke m\xE5lg\xF6rare", "den kvicke m\xE5lg\xF6raren"}},
    {"vass skarpskytt", {"vasse skarpskytt", "den vasse skarpskytten"}},
    {"snabb mittf\xE4ltare", {"snabbe mittf\xE4ltare", "den snabbe mittf\xE4ltaren"}},
    {"spelare", {"spelare", "spelaren"}},
    {"spelf\xF6rdelare", {"spelf\xF6rdelare", "spelf\xF6rdelaren"}},
    {"kraftfull anfallare", {"kraftfulle anfallare", "den kraftfulle anfallaren"}},
    {"enorm anfallare", {"enorme anfallare", "den enorme anfallaren"}},
    {"produktiv avslutare", {"produktive avslutare", "den produktive avslutaren"}},
    {"p\xE5litlig mittf\xE4ltare", {"p\xE5litlige mittf\xE4ltare", "den p\xE5litlige mittf\xE4ltaren"}},
    {"h\xF6gerytter", {"h\xF6gerytter", "h\xF6geryttern"}},
    {"gr\xF6ng\xF6ling", {"gr\xF6ng\xF6ling", "gr\xF6ng\xF6lingen"}},
    {"skicklig anfallare", {"skicklige anfallare", "den skicklige anfallaren"}},
    {"libero", {"libero", "liberon"}},
    {"allt-i-allo spelare", {"allt-i-allo spelare", "allt-i-allo spelaren"}},
    {"veteran", {"veteran", "veteranen"}},
    {"ytter", {"ytter", "yttern"}},
};

// Replaces a description in place. The form must be 1 or 2, as it is not checked before it is used
// as an index; a description without a row stays as it is.
void swedish_word_form(char* text, int form)
{
    for (const SWEDISH_FORMS& row : swedish_word_forms) {
        if (tag_is(row.base, text)) {
            grammar_copy(text, row.forms[form - 1]);
            // Stop here: the text has just been overwritten, and going on would compare the new
            // form with the remaining rows.
            return;
        }
    }
}

bool ends_with(const char* text, const char* ending)
{
    const std::size_t length = std::strlen(text);
    const std::size_t ending_length = std::strlen(ending);
    // The length test has to come first, since for an ending longer than the text the subtraction
    // would point in front of the buffer. A text equal to the ending counts as a match.
    return ending_length <= length && std::memcmp(text + length - ending_length, ending, ending_length) == 0;
}

// Tells whether a name already ends in a letter that takes no further genitive ending. Do not pass
// a terminating zero: strchr also finds the terminator of its list and would report a match, which
// is why the callers rule out an empty text first.
bool is_genitive_letter(char letter, bool with_c)
{
    return std::strchr("SXZsxz", letter) != nullptr || (with_c && (letter == 'C' || letter == 'c'));
}

// The Scandinavian genitive: the ending goes before a reserve or youth side's suffix word.
void scandinavian_genitive(char* text, const char* ending, NORDIC language)
{
    const char* const* words = language == NORDIC::SWEDISH     ? swedish_suffix_words
                               : language == NORDIC::NORWEGIAN ? norwegian_suffix_words
                                                               : danish_suffix_words;
    const std::size_t length = std::strlen(text);
    for (; *words; ++words) {
        const std::size_t word_length = std::strlen(*words);
        // A text that consists of nothing but the suffix word is skipped too. That keeps
        // base_length at 1 or more, so the look at the letter before the suffix word stays inside
        // the text.
        if (word_length >= length || !ends_with(text, *words)) {
            continue;
        }
        const std::size_t base_length = length - word_length;
        // The name in front of the suffix word needs no ending, so the whole text stays as it is:
        // "Lions B" remains "Lions B".
        if (is_genitive_letter(text[base_length - 1], false)) {
            return;
        }
        // Cuts off the suffix word, then adds the ending and the word again. For "Malmö FF B" the
        // length is 10 and the word takes 2, so the cut is at 8 and the result is "Malmö FFs B".
        // The word must come from the table, because the cut and the ending overwrite its copy in
        // the text.
        text[base_length] = '\0';
        grammar_append(text, ending);
        grammar_append(text, *words);
        return;
    }
    // No suffix word was found, so the last letter of the text decides. The test for an empty text
    // must stay in front of the index; a final "c" blocks the ending only in Danish.
    if (length == 0 || is_genitive_letter(text[length - 1], language == NORDIC::DANISH)) {
        return;
    }
    grammar_append(text, ending);
}

// Compares the whole text, so a longer name that merely contains one of these acronyms is still
// lower-cased.
bool is_exempt_from_lower_case(const char* text)
{
    return tag_is(text, "FIFA") || tag_is(text, "UEFA") || tag_is(text, "CONCACAF");
}

// The rules of the first tag; true when one of them finished the call.
bool apply_first_tag(GRAMMAR_CALL& call, NORDIC language)
{
    const char* tag = call.tag1;
    if (tag_is(tag, "upper")) {
        capitalise_first(call.text);
        return true;
    }
    if (tag_is(tag, "lower")) {
        if (is_exempt_from_lower_case(call.text)) {
            // Not finished: the acronym keeps its capitals and the second tag still gets its turn,
            // so "FIFA" with "lower" and "s" becomes "FIFAs".
            return false;
        }
        lower_case_all(call.text);
        return true;
    }
    if (language == NORDIC::NORWEGIAN) {
        // Attribute 0 takes "en"; every other value falls to "et".
        const bool common_gender = call.attr1 == 0;
        if (tag_is(tag, "En") || tag_is(tag, "En_lower")) {
            grammar_copy(call.prefix, common_gender ? "En " : "Et ");
            // The article sits in the prefix, apart from the text, so lower-casing the argument
            // leaves the capital of "En " alone.
            if (tag_is(tag, "En_lower")) {
                lower_case_all(call.text);
            }
            return true;
        }
        if (tag_is(tag, "en") || tag_is(tag, "en_lower")) {
            grammar_copy(call.prefix, common_gender ? "en " : "et ");
            if (tag_is(tag, "en_lower")) {
                lower_case_all(call.text);
            }
            return true;
        }
        // Both lists are read with the same index, form - 1, so their entries must stay in the
        // same order.
        static const char* const upper_form_tags[] = {"upper_the 1", "upper_the 2", "upper_the 3"};
        static const char* const form_tags[] = {"the 1", "the 2", "the 3"};
        for (int form = 1; form <= 3; ++form) {
            const bool upper = tag_is(tag, upper_form_tags[form - 1]);
            if (upper || tag_is(tag, form_tags[form - 1])) {
                get_word_form(call.text, form);
                if (upper) {
                    capitalise_first(call.text);
                }
                return true;
            }
        }
    }
    if (language == NORDIC::SWEDISH) {
        static const char* const upper_form_tags[] = {"upper_the 1", "upper_the 2"};
        static const char* const form_tags[] = {"the 1", "the 2"};
        // Stops at 2 because a row of swedish_word_forms holds two forms.
        for (int form = 1; form <= 2; ++form) {
            const bool upper = tag_is(tag, upper_form_tags[form - 1]);
            if (upper || tag_is(tag, form_tags[form - 1])) {
                swedish_word_form(call.text, form);
                // Capitalise only after the replacement: the table is searched with lower-case
                // base forms, and the first word may change. With "upper_the 2", "snabb ytterback"
                // becomes "Den snabbe ytterbacken". A description without a row is capitalised as
                // well.
                if (upper) {
                    capitalise_first(call.text);
                }
                return true;
            }
        }
    }
    // No rule applied, so the caller goes on to the second tag.
    return false;
}

void apply_second_tag(GRAMMAR_CALL& call, NORDIC language)
{
    const char* tag = call.tag2;
    const bool genitive = tag_is(tag, "s") || tag_is(tag, "S");
    switch (language) {
        case NORDIC::DANISH:
            if (tag_is(tag, "e")) {
                grammar_copy(call.suffix, "e");
            }
            break;
        case NORDIC::NORWEGIAN:
            // The length test demands at least one character before the four of " Cup". "Vinter
            // Cup" becomes "Vinter Cupens", added to the text itself; other names ignore the tag.
            if (tag_is(tag, "ens") && std::strlen(call.text) > 4 &&
                (ends_with(call.text, " Cup") || ends_with(call.text, " cup"))) {
                grammar_append(call.text, "ens");
            }
            break;
        case NORDIC::SWEDISH:
            if (tag_is(tag, "en")) {
                grammar_copy(call.suffix, "en");
            }
            if (tag_is(tag, "a")) {
                grammar_copy(call.suffix, "a");
            }
            break;
        case NORDIC::DUTCH: break;
    }
    // The tag doubles as the ending, so "S" adds a capital letter. The text is changed instead of
    // the suffix because the ending may have to land in the middle, before a suffix word.
    if (genitive) {
        scandinavian_genitive(call.text, tag, language);
    }
}

// Dutch uses the suffix, since nothing is ever inserted inside the name, and writes a small "s"
// for either tag. Only a final "s" or "S" prevents it; an empty text gets nothing, and testing the
// length first keeps the index valid.
void apply_dutch_rules(GRAMMAR_CALL& call)
{
    if (!tag_is(call.tag2, "s") && !tag_is(call.tag2, "S")) {
        return;
    }
    const std::size_t length = std::strlen(call.text);
    if (length > 0 && call.text[length - 1] != 'S' && call.text[length - 1] != 's') {
        grammar_copy(call.suffix, "s");
    }
}

}  // namespace

GRAMMAR_OUTCOME apply_nordic_grammar(GRAMMAR_CALL& call)
{
    // Dutch leaves before the first tag is looked at, so "upper" and "lower" have no effect there.
    if (call.language == LANGUAGE_DUTCH) {
        apply_dutch_rules(call);
        return GRAMMAR_OUTCOME::COMPOSE_TEXT;
    }
    // Any language other than Danish and Norwegian that gets this far is treated as Swedish.
    const NORDIC nordic = call.language == LANGUAGE_DANISH      ? NORDIC::DANISH
                          : call.language == LANGUAGE_NORWEGIAN ? NORDIC::NORWEGIAN
                                                                : NORDIC::SWEDISH;
    // The second tag counts only if the first did not finish the call: with "upper" and "s" the
    // text is capitalised but gets no genitive.
    if (!apply_first_tag(call, nordic)) {
        apply_second_tag(call, nordic);
    }
    return GRAMMAR_OUTCOME::COMPOSE_TEXT;
}
