// French rules: the tag before an argument picks its article or preposition, the tag after it a verb
// that agrees with it. The frame then contracts "de le" and "à le".
#include "base/grammar.h"

namespace {

// The short vowel test: lower-case a, e, i, o, u.
bool short_vowel(const char* text) { return text[0] != '\0' && std::strchr("aeiou", text[0]) != nullptr; }
// The long vowel test: A, E, I, O, U, Y in either case.
bool long_vowel(const char* text) { return text[0] != '\0' && std::strchr("AEIOUYaeiouy", text[0]) != nullptr; }

// Articles and prepositions chosen by an attribute: columns 0 (no article), 1 feminine, 2 masculine,
// 3 plural, 4 and 5 elided.
struct PREFIX_ROW {
    // Either spelling selects the row, and null marks a row with one spelling only. The comparison
    // is on the whole tag and is case-sensitive, so "la" and "La" are different rows.
    const char* tags[2];
    bool by_second_attribute;
    const char* before_vowel;  // column 0 when the text passes the long vowel test (null: no such case)
    // Indexed by the attribute. The frame joins prefix and text without adding anything, so each
    // form carries its own trailing blank, and the forms ending in an apostrophe have none.
    const char* forms[6];
};

const PREFIX_ROW prefix_rows[] = {
    {{"la", "le"}, false, nullptr, {"", "la ", "le ", "les ", "l'", "l'"}},
    {{"La", nullptr}, false, nullptr, {"", "La ", "Le ", "Les ", "L'", "L'"}},
    {{"de la", nullptr}, false, "d'", {"de ", "de la ", "du ", "des ", "de l'", "de l'"}},
    {{"\xE0 la", "au"}, false, nullptr, {"\xE0 ", "\xE0 la ", "au ", "aux ", "\xE0 l'", "\xE0 l'"}},
    {{"de nation", "denation"}, false, nullptr, {"de ", "de ", "du ", "des ", "d'", "d'"}},
    {{"en", nullptr}, false, nullptr, {"en ", "en ", "au ", "aux ", "en ", "en "}},
    {{"en Nation", "en nation"}, false, nullptr, {"\xE0 ", "en ", "au ", "aux ", "en ", "en "}},
    {{"FIXla", nullptr}, false, nullptr, {"en ", "la ", "le ", "les ", "l'", "l'"}},
    {{"FIXen", nullptr}, false, nullptr, {"en ", "en ", "au ", "dans les ", "\xE0 l'", "\xE0 l'"}},
    {{"\xE9quipe de", nullptr}, true, "\xE9quipe d'", {"\xE9quipe de ", "\xE9quipe de ", "\xE9quipe du ", "\xE9quipe des ", "\xE9quipe d'", "\xE9quipe d'"}},
    {{"Equipe de", nullptr}, true, "Equipe d'", {"Equipe de ", "Equipe de ", "Equipe du ", "Equipe des ", "Equipe d'", "Equipe d'"}},
};

// Verbs that agree in number and gender: a form for each of the attribute values 0 to 5.
struct AGREEMENT_ROW {
    const char* tag;
    const char* forms[6];
};

// Each form starts with a blank because it is appended straight to the text: "est qualifié" with
// attribute 1 gives " s'est qualifiée". The literals are split after some escapes because a hex
// escape takes every hex digit that follows it, and "e" or "c" would be read as part of the
// number.
const AGREEMENT_ROW agreement_rows[] = {
    {"est qualifi\xE9", {" s'est qualifi\xE9", " s'est qualifi\xE9" "e", " s'est qualifi\xE9", " se sont qualifi\xE9s", " s'est qualifi\xE9" "e", " s'est qualifi\xE9"}},
    {"y est parvenu", {" y est parvenu", " y est parvenue", " y est parvenu", " y sont parvenus", " y est parvenu", " y est parvenu"}},
    {"est rel\xE9gu\xE9", {" est rel\xE9gu\xE9", " est rel\xE9gu\xE9" "e", " est rel\xE9gu\xE9", " sont rel\xE9gu\xE9s", " est rel\xE9gu\xE9" "e", " est rel\xE9gu\xE9"}},
};

// Verbs that agree in number only: singular for 0, 1, 2, 4 and 5, plural for 3.
struct NUMBER_ROW {
    const char* tag;
    const char* singular;
    const char* plural;
};

const NUMBER_ROW number_rows[] = {
    {"a gagn\xE9", " a gagn\xE9", " ont gagn\xE9"},
    {"a", " a", " ont"},
    {"veut", " veut", " veulent"},
    {"revient", " revient", " reviennent"},
    {"est", " est", " sont"},
    {"va", " va", " vont"},
    {"avait", " avait", " avaient"},
    {"a perdu", " a perdu", " ont perdu"},
    {"l'emportera", " l'emportera", " l'emporteront"},
    {"a d\xE9" "cid\xE9", " a d\xE9" "cid\xE9", " ont d\xE9" "cid\xE9"},
    {"d\xE9" "cide", " d\xE9" "cide", " d\xE9" "cident"},
    {"annonce", " annonce", " annoncent"},
    {"donne", " donne", " donnent"},
    {"souhaiterait", " souhaiterait", " souhaiteraient"},
    {"a propos\xE9", " a propos\xE9", " ont propos\xE9"},
    {"a invit\xE9", " a invit\xE9", " ont invit\xE9"},
    {"b\xE9n\xE9" "ficie", " b\xE9n\xE9" "ficie", " b\xE9n\xE9" "ficient"},
    {"jouera", " jouera", " joueront"},
    {"remporte", " remporte", " remportent"},
    {"peut", " peut", " peuvent"},
    {"termine", " termine", " terminent"},
    {"\xE9vite", " \xE9vite", " \xE9vitent"},
    {"n'a", " n'a", " n'ont"},
    {"est indisponible", " est indisponible", " sont indisponibles"},
    {"essaie", " essaie", " essaient"},
    {"part", " part", " partent"},
    {"attendu", " attendu", " attendus"},
    {"se qualifie", " se qualifie", " se qualifient"},
    {"s'assure", " s'assure", " s'assurent"},
};

// A stadium's preposition: "au Stade ...", "aux Abattoirs", "à Anfield".
GRAMMAR_OUTCOME stadium_prefix(GRAMMAR_CALL& call)
{
    static const struct {
        const char* start;
        const char* result_format;
    } articles[] = {{"les ", "aux %s"}, {"Les ", "Aux %s"}, {"le ", "au %s"}, {"Le ", "Au %s"}};
    const char* text = call.text;
    // Only the start of the text is compared, with its case: "Parc des Princes" becomes "au Parc
    // des Princes". A name with a leading article, such as "Le Stade", fails here and is handled
    // by the loop below.
    if (text_starts_with(text, "Stade") || text_starts_with(text, "Stadium") || text_starts_with(text, "Parc")) {
        grammar_copy(call.prefix, "au ");
        return GRAMMAR_OUTCOME::COMPOSE_TEXT;
    }
    // The blank at the end of each start keeps names that merely begin with the same letters out:
    // "Leeds Road" does not match "Le " and falls through to "à ".
    for (const auto& article : articles) {
        if (text_starts_with(text, article.start)) {
            // Skips the article with its blank and writes the rest after the contracted form: "les
            // Abattoirs" gives "aux Abattoirs". The prefix stays empty, and COMPOSE_RESULT makes
            // the frame use this text instead of the copy in call.text.
            grammar_format(call.result, article.result_format, text + std::strlen(article.start));
            return GRAMMAR_OUTCOME::COMPOSE_RESULT;
        }
    }
    grammar_copy(call.prefix, "\xE0 ");
    return GRAMMAR_OUTCOME::COMPOSE_TEXT;
}

GRAMMAR_OUTCOME apply_first_tag(GRAMMAR_CALL& call)
{
    const char* tag = call.tag1;
    if (tag_is(tag, "upper")) {
        capitalise_first(call.text);
    } else if (tag_is(tag, "lower")) {
        lower_case_all(call.text);
    } else if (tag_is(tag, "La position")) {
        grammar_copy(call.prefix, short_vowel(call.text) ? "L'" : "Le ");
    } else if (tag_is(tag, "la position")) {
        grammar_copy(call.prefix, short_vowel(call.text) ? "l'" : "le ");
    } else if (tag_is(tag, "de month")) {
        // The capital must go before the vowel test, which knows lower-case letters only: "Avril"
        // becomes "avril" and then takes "d'", while "Mars" ends as "de mars".
        if (call.text[0] >= 'A' && call.text[0] <= 'Z') {
            call.text[0] = static_cast<char>(call.text[0] - 'A' + 'a');
        }
        grammar_copy(call.prefix, short_vowel(call.text) ? "d'" : "de ");
    } else if (tag_is(tag, "match de")) {
        // A text that already starts with the adjective takes no "de": "amical" gives "match
        // amical", any other text "match de ...".
        const bool friendly = text_starts_with(call.text, "Amical") || text_starts_with(call.text, "amical");
        grammar_copy(call.prefix, friendly ? "match " : "match de ");
    } else if (tag_is(tag, "STAD") || tag_is(tag, "\xE0 Stadium")) {
        // The outcome is passed on because this is the one tag that can ask for COMPOSE_RESULT
        // instead of COMPOSE_TEXT.
        return stadium_prefix(call);
    } else {
        for (const PREFIX_ROW& row : prefix_rows) {
            // The null check must come before the second comparison, since tag_is hands both
            // pointers to strcmp.
            if (!tag_is(tag, row.tags[0]) && (row.tags[1] == nullptr || !tag_is(tag, row.tags[1]))) {
                continue;
            }
            const int attribute = row.by_second_attribute ? call.attr2 : call.attr1;
            const char* form = choose_by_attribute(attribute, row.forms);
            // Only attribute 0 elides by looking at the text: "de la" gives "d'Auxerre" but "de
            // Lyon". With attributes 4 and 5 the caller has already decided on elision, and an
            // unknown attribute keeps the single blank from choose_by_attribute.
            if (attribute == french_attribute::BARE && row.before_vowel != nullptr && long_vowel(call.text)) {
                form = row.before_vowel;
            }
            grammar_copy(call.prefix, form);
            return GRAMMAR_OUTCOME::COMPOSE_TEXT;
        }
        // No rule knows this tag, so it is emptied in the caller's own buffer. An empty tag also
        // arrives here, as no row has an empty key, and is left untouched.
        if (tag[0] != '\0') {
            erase_tag(call.tag1);
        }
    }
    return GRAMMAR_OUTCOME::COMPOSE_TEXT;
}

void apply_second_tag(GRAMMAR_CALL& call)
{
    const char* tag = call.tag2;
    // Returning here also keeps "s" out of the erase at the end, so the caller's tag stays as it
    // was.
    if (tag[0] == '\0' || tag_is(tag, "s")) {
        return;  // the English possessive has no French form
    }
    const int attribute = call.attr2;
    for (const AGREEMENT_ROW& row : agreement_rows) {
        if (tag_is(tag, row.tag)) {
            grammar_copy(call.suffix, choose_by_attribute(attribute, row.forms));
            return;
        }
    }
    for (const NUMBER_ROW& row : number_rows) {
        if (tag_is(tag, row.tag)) {
            // Spreads the two forms over six columns so that choose_by_attribute does the range
            // check here as well: "a" gives " ont" for 3, " a" for the other values from 0 to 5,
            // and a single blank for 100.
            const char* forms[6] = {row.singular, row.singular, row.singular, row.plural, row.singular, row.singular};
            grammar_copy(call.suffix, choose_by_attribute(attribute, forms));
            return;
        }
    }
    erase_tag(call.tag2);
}

}  // namespace

GRAMMAR_OUTCOME apply_french_grammar(GRAMMAR_CALL& call)
{
    // The first tag alone decides the outcome. The second writes nothing but the suffix, which the
    // frame appends for both COMPOSE outcomes, so a stadium text can still be followed by a verb.
    const GRAMMAR_OUTCOME outcome = apply_first_tag(call);
    apply_second_tag(call);
    return outcome;
}
