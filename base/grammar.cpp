// The common frame of the grammar rules and the two word-form tables.
#include "base/grammar.h"

#include <cstdarg>
#include <cstdio>

namespace {

// The result buffer every call returns (shared, overwritten by the next call).
char grammar_result[GRAMMAR_BUFFER_SIZE];

// One row of a word table: the text looked up and its three replacements, numbered 1 to 3 by
// callers. A row with an empty key ends a table and must stay last. Accented letters are single
// bytes written as hex escapes; a literal is split after one when the next letter is itself a hex
// digit, as in "d\xF8" "delig", because the escape would otherwise swallow it.
struct WORD_FORMS {
    const char* key;
    const char* forms[3];
};

// Norwegian player types: indefinite form, definite form, definite form with its article.
const WORD_FORMS norwegian_word_forms[] = {
    {"offensive back", {"offensiv back", "offensive backen", "den offensive backen"}},
    {"offensiv midtbanespiller", {"offensiv midtbanespiller", "offensive midtbanespilleren", "den offensive midtbanespilleren"}},
    {"ballvinner", {"ballvinner", "ballvinneren", "ballvinneren"}},
    {"midtstopper", {"midtstopper", "midtstopperen", "midtstopperen"}},
    {"kreativ angriper", {"kreativ angriper", "kreative angriperen", "den kreative angriperen"}},
    {"dyktige forsvarer", {"dyktig forsvarsspiller", "dyktige forsvarsspilleren", "den dyktige forsvarsspilleren"}},
    {"d\xF8" "delig spiss", {"d\xF8" "delig spiss", "d\xF8" "delige spissen", "den d\xF8" "delige spissen"}},
    {"forsvarsspiller", {"forsvarsspiller", "forsvarsspilleren", "forsvarsspilleren"}},
    {"defensiv midtbanespiller", {"defensiv midtbanespiller", "defensive midtbanespilleren", "den defensive midtbanespilleren"}},
    {"dynamiske angriper", {"dynamisk spiss", "dynamiske spissen", "den dynamiske spissen"}},
    {"dynamisk midtbanespiller", {"dynamisk midtbanespiller", "dynamiske midtbanespilleren", "den dynamiske midtbanespilleren"}},
    {"spennende spiss", {"spennende spiss", "spennende spissen", "den spennende spissen"}},
    {"spennende back", {"spennende back", "spennende backen", "den spennende backen"}},
    {"angriper", {"spiss", "spissen", "spissen"}},
    {"m\xE5lfarlig midtbanespiller", {"m\xE5lfarlig midtbanespiller", "m\xE5lfarlige midtbanespilleren", "den m\xE5lfarlige midtbanespilleren"}},
    {"back", {"back", "backen", "backen"}},
    {"keeper", {"keeper", "keeperen", "keeperen"}},
    {"m\xE5lscorer", {"m\xE5lscorer", "m\xE5lscoreren", "m\xE5lscoreren"}},
    {"hardtarbeidende midtbanespiller", {"hardtarbeidende midtbanespiller", "hardtarbeidende midtbanespilleren", "den hardtarbeidende midtbanespilleren"}},
    {"avslutter", {"avslutter", "avslutteren", "avslutteren"}},
    {"inspirerende midtbanespiller", {"inspirerende midtbanespiller", "inspirerende midtbanespilleren", "den inspirerende midtbanespilleren"}},
    {"venstre ving", {"venstreving", "venstrevingen", "venstrevingen"}},
    {"midtbanespiller", {"midtbanespiller", "midtbanespilleren", "midtbanespilleren"}},
    {"rask forsvarsspiller", {"hurtig forsvarsspiller", "hurtige forsvarsspilleren", "den hurtige forsvarsspilleren"}},
    {"rask back", {"hurtig back", "hurtige backen", "den hurtige backen"}},
    {"hurtige m\xE5lscorer", {"hurtig m\xE5lscorer", "hurtige m\xE5lscoreren", "den hurtige m\xE5lscoreren"}},
    {"hurtige avslutter", {"hurtig skarpskytter", "hurtige skarpskytteren", "den hurtige skarpskytteren"}},
    {"rask midtbanespiller", {"hurtig midtbanespiller", "hurtige midtbanespilleren", "den hurtige midtbanespilleren"}},
    {"spilleren", {"spiller", "spilleren", "spilleren"}},
    {"playmaker", {"playmaker", "playmakeren", "playmakeren"}},
    {"kraftig spiss", {"sterk spiss", "sterke spissen", "den sterke spissen"}},
    {"kraftesenter", {"kraftsenter", "kraftsenteren", "kraftsenteren"}},
    {"produktive spiss", {"produktiv spiss", "produktive spissen", "den produktive spissen"}},
    {"trofast midtbanespiller", {"p\xE5litelig midtbanespiller", "p\xE5litelige midtbanespilleren", "den p\xE5litelige midtbanespilleren"}},
    {"h\xF8yre ving", {"h\xF8yreving", "h\xF8yrevingen", "h\xF8yrevingen"}},
    {"fersking", {"fersking", "ferskingen", "ferskingen"}},
    {"dyktige angriper", {"dyktig spiss", "dyktige spissen", "den dyktige spissen"}},
    {"sweeper", {"sweeper", "sweeperen", "sweeperen"}},
    {"allsidige spilleren", {"allsidig spiller", "allsidige spilleren", "den allsidige spilleren"}},
    {"veteran", {"veteran", "veteranen", "veteranen"}},
    {"ving", {"ving", "vingen", "vingen"}},
    {"", {"", "", ""}},
};

// German player types: the weak ending in -en, the weak ending in -e, the strong dative ending in -em.
const WORD_FORMS german_word_forms[] = {
    {"offensiver Au\xDF" "enverteidiger", {"offensiven Au\xDF" "enverteidiger", "offensive Au\xDF" "enverteidiger", "offensivem Au\xDF" "enverteidiger"}},
    {"offensiver Mittelfeldspieler", {"offensiven Mittelfeldspieler", "offensive Mittelfeldspieler", "offensivem Mittelfeldspieler"}},
    {"Zweikampfspezialist", {"Zweikampfspezialisten", "Zweikampfspezialist", "Zweikampfspezialisten"}},
    {"Innenverteidiger", {"Innenverteidiger", "Innenverteidiger", "Innenverteidiger"}},
    {"kreativer St\xFCrmer", {"kreativen St\xFCrmer", "kreative St\xFCrmer", "kreativem St\xFCrmer"}},
    {"intelligenter Verteidiger", {"intelligenten Verteidiger", "intelligente Verteidiger", "intelligentem Verteidiger"}},
    {"torgef\xE4hrlicher St\xFCrmer", {"torgef\xE4hrlichen St\xFCrmer", "torgef\xE4hrliche St\xFCrmer", "torgef\xE4hrlichem St\xFCrmer"}},
    {"Verteidiger", {"Verteidiger", "Verteidiger", "Verteidiger"}},
    {"defensiver Mittelfeldspieler", {"defensiven Mittelfeldspieler", "defensive Mittelfeldspieler", "defensivem Mittelfeldspieler"}},
    {"dynamischer St\xFCrmer", {"dynamischen St\xFCrmer", "dynamische St\xFCrmer", "dynamischem St\xFCrmer"}},
    {"dynamischer Mittelfeldspieler", {"dynamischen Mittelfeldspieler", "dynamische Mittelfeldspieler", "dynamischem Mittelfeldspieler"}},
    {"aufsehenerregender St\xFCrmer", {"aufsehenerregenden St\xFCrmer", "aufsehenerregende St\xFCrmer", "aufsehenerregendem St\xFCrmer"}},
    {"aufsehenerregender Au\xDF" "enverteidiger", {"aufsehenerregenden Au\xDF" "enverteidiger", "aufsehenerregende Au\xDF" "enverteidiger", "aufsehenerregendem Au\xDF" "enverteidiger"}},
    {"St\xFCrmer", {"St\xFCrmer", "St\xFCrmer", "St\xFCrmer"}},
    {"torgef\xE4hrlicher Mittelfeldspieler", {"torgef\xE4hrlichen Mittelfeldspieler", "torgef\xE4hrliche Mittelfeldspieler", "torgef\xE4hrlichem Mittelfeldspieler"}},
    {"Au\xDF" "enverteidiger", {"Au\xDF" "enverteidiger", "Au\xDF" "enverteidiger", "Au\xDF" "enverteidiger"}},
    {"Torwart", {"Torwart", "Torwart", "Torwart"}},
    {"Torj\xE4ger", {"Torj\xE4ger", "Torj\xE4ger", "Torj\xE4ger"}},
    {"hart arbeitender Mittelfeldspieler", {"hart arbeitenden Mittelfeldspieler", "hart arbeitende Mittelfeldspieler", "hart arbeitendem Mittelfeldspieler"}},
    {"Kopfballspezialist", {"Kopfballspezialisten", "Kopfballspezialist", "Kopfballspezialisten"}},
    {"ideenreicher Mittelfeldspieler", {"ideenreichen Mittelfeldspieler", "ideenreiche Mittelfeldspieler", "ideenreichem Mittelfeldspieler"}},
    {"Linksau\xDF" "en", {"Linksau\xDF" "en", "Linksau\xDF" "en", "Linksau\xDF" "en"}},
    {"Mittelfeldspieler", {"Mittelfeldspieler", "Mittelfeldspieler", "Mittelfeldspieler"}},
    {"schneller Verteidiger", {"schnellen Verteidiger", "schnelle Verteidiger", "schnellem Verteidiger"}},
    {"schneller Au\xDF" "enverteidiger", {"schnellen Au\xDF" "enverteidiger", "schnelle Au\xDF" "enverteidiger", "schnellem Au\xDF" "enverteidiger"}},
    {"schneller Torj\xE4ger", {"schnellen Torj\xE4ger", "schnelle Torj\xE4ger", "schnellem Torj\xE4ger"}},
    {"schneller Kopfballspezialist", {"schnellen Kopfballspezialisten", "schnelle Kopfballspezialist", "schnellem Kopfballspezialisten"}},
    {"schneller Mittelfeldspieler", {"schnellen Mittelfeldspieler", "schnelle Mittelfeldspieler", "schnellem Mittelfeldspieler"}},
    {"Spieler", {"Spieler", "Spieler", "Spieler"}},
    {"Spielmacher", {"Spielmacher", "Spielmacher", "Spielmacher"}},
    {"kr\xE4" "ftiger St\xFCrmer", {"kr\xE4" "ftigen St\xFCrmer", "kr\xE4" "ftige St\xFCrmer", "kr\xE4" "ftigem St\xFCrmer"}},
    {"profilierter Torj\xE4ger", {"profilierten Torj\xE4ger", "profilierte Torj\xE4ger", "profiliertem Torj\xE4ger"}},
    {"zuverl\xE4ssiger Mittelfeldspieler", {"zuverl\xE4ssigen Mittelfeldspieler", "zuverl\xE4ssige Mittelfeldspieler", "zuverl\xE4ssigem Mittelfeldspieler"}},
    {"Rechtsau\xDF" "en", {"Rechtsau\xDF" "en", "Rechtsau\xDF" "en", "Rechtsau\xDF" "en"}},
    {"Neuling", {"Neuling", "Neuling", "Neuling"}},
    {"technisch starker Mittelfeldspieler", {"technisch starken Mittelfeldspieler", "technisch starke Mittelfeldspieler", "technisch starkem Mittelfeldspieler"}},
    {"Libero", {"Libero", "Libero", "Libero"}},
    {"Allrounder", {"Allrounder", "Allrounder", "Allrounder"}},
    {"alter Veteran", {"alten Veteran", "alte Veteran", "altem Veteran"}},
    {"Fl\xFCgelspieler", {"Fl\xFCgelspieler", "Fl\xFCgelspieler", "Fl\xFCgelspieler"}},
    {"", {"", "", ""}},
};

// Overwrites the word in place, so its buffer must have room for the longest form in the table. A
// null word or a form outside 1 to 3 leaves everything as it was, and so does a word that is not
// in the table.
void replace_by_word_form(const WORD_FORMS* table, char* word, int form)
{
    if (word == nullptr || form < 1 || form > 3) {
        return;
    }
    // The search stops at the empty key, so an empty word finds no match. Matching is exact,
    // including case: "rask back" with form 2 becomes "hurtige backen", while "Rask back" stays.
    for (const WORD_FORMS* row = table; row->key[0] != '\0'; ++row) {
        if (std::strcmp(word, row->key) == 0) {
            grammar_copy(word, row->forms[form - 1]);
            // Must stop here: the word now holds its replacement, which could match the key of a
            // later row and be replaced a second time.
            return;
        }
    }
}

// Hands the call to the rules of its language. The outcome tells run_grammar whether the result
// buffer is already complete or which text still has to be put between prefix and suffix.
GRAMMAR_OUTCOME run_language_rules(GRAMMAR_CALL& call)
{
    switch (call.language) {
    // US English reads the English texts with their tags: without the English rules its articles and
    // possessives would be lost ("Everton{s} striker" read "Everton striker").
    case LANGUAGE_ENGLISH:
    case LANGUAGE_ENGLISH_US: return apply_english_grammar(call);
    case LANGUAGE_FRENCH: return apply_french_grammar(call);
    case LANGUAGE_GERMAN: return apply_german_grammar(call);
    case LANGUAGE_ITALIAN: return apply_italian_grammar(call);
    case LANGUAGE_SPANISH: return apply_spanish_grammar(call);
    case LANGUAGE_DANISH:
    case LANGUAGE_DUTCH:
    case LANGUAGE_NORWEGIAN:
    // Danish, Dutch, Norwegian and Swedish share one set of rules, which can still tell them apart
    // by call.language.
    case LANGUAGE_SWEDISH: return apply_nordic_grammar(call);
    case LANGUAGE_PORTUGUESE: return apply_portuguese_grammar(call);
    default: return GRAMMAR_OUTCOME::COMPOSE_TEXT;  // no rules: the text comes back unchanged
    }
}

// The French preposition and article contract once per call: the first of these that occurs.
void contract_french_articles(char* result)
{
    // Each pattern ends in a space, so "de les" is not mistaken for "de le". No replacement is
    // longer than its pattern, so the text can only shrink and always fits its buffer.
    static const struct {
        const char* from;
        const char* to;
    } contractions[] = {{"de le ", "du "}, {"de Le ", "du "}, {"\xE0 le ", "au "}, {"\xE0 Le ", "au "}};
    // The order of this list decides, not the position in the text: in "\xE0 le stade de le club"
    // it is "de le " that contracts, and the earlier "\xE0 le " stays.
    for (const auto& contraction : contractions) {
        if (char* found = std::strstr(result, contraction.from)) {
            const std::size_t from_length = std::strlen(contraction.from);
            const std::size_t to_length = std::strlen(contraction.to);
            // The replacement is written first, which is possible because it ends before the tail
            // begins. The tail then closes the gap with memmove, as source and target overlap, and
            // the extra byte carries the terminator: "de le club" becomes "du club".
            std::memcpy(found, contraction.to, to_length);
            std::memmove(found + to_length, found + from_length, std::strlen(found + from_length) + 1);
            return;
        }
    }
}

// Prepares the call, runs the rules of the current language and joins the parts. The returned
// pointer refers to the shared buffer, so a caller that needs the text beyond the next call must
// copy it, and two threads must not run this at once.
const char* run_grammar(const char* text, char* tag1, char* tag2, int attr1, int attr2)
{
    // A null text gives an empty string rather than a null pointer, so callers can use the result
    // directly.
    if (text == nullptr) {
        grammar_result[0] = '\0';
        return grammar_result;
    }
    GRAMMAR_CALL storage;
    GRAMMAR_CALL* call = &storage;
    // Copied before the result buffer is cleared below, so the text may itself be the result of an
    // earlier call. In the other order such a text would be lost.
    grammar_copy(call->text, text);
    call->prefix[0] = '\0';
    call->suffix[0] = '\0';
    std::memset(call->scratch, 0, sizeof call->scratch);
    grammar_result[0] = '\0';
    call->result = grammar_result;
    // The rules get the tag buffers themselves, not copies, so whatever they write there reaches
    // the owner of the buffers.
    call->tag1 = tag1;
    call->tag2 = tag2;
    // Keeps the low eight bits as a signed number: 255 becomes -1 and 200 becomes -56.
    call->attr1 = static_cast<std::int8_t>(attr1 & 0xff);
    call->attr2 = static_cast<std::int8_t>(attr2 & 0xff);
    call->language = get_language();

    const GRAMMAR_OUTCOME outcome = run_language_rules(*call);
    // A final result is returned exactly as the rules left it, without prefix, suffix or the
    // French contraction.
    if (outcome == GRAMMAR_OUTCOME::FINAL) {
        return grammar_result;
    }
    // The middle part goes through the scratch buffer so a rule's own result can be wrapped in place.
    char* middle = outcome == GRAMMAR_OUTCOME::COMPOSE_RESULT ? call->scratch : call->text;
    // The rule's result has to be saved before the prefix is copied over it, since both use the
    // same buffer.
    if (outcome == GRAMMAR_OUTCOME::COMPOSE_RESULT) {
        grammar_copy(call->scratch, grammar_result);
    }
    // The copy starts the buffer afresh and the two appends continue it. Each respects the buffer
    // size, so an overlong sentence loses its end.
    grammar_copy(grammar_result, call->prefix);
    grammar_append(grammar_result, middle);
    grammar_append(grammar_result, call->suffix);
    // Done only after joining, because the preposition and the article may come from different
    // parts and meet first in the finished sentence.
    if (call->language == LANGUAGE_FRENCH) {
        contract_french_articles(grammar_result);
    }
    return grammar_result;
}

}  // namespace

// The variant for callers who want to see changes the rules make to the tags: the buffers are
// passed on as they are.
const char* apply_grammar_on_tags(const char* text, char* tag1, char* tag2, int attr1, int attr2)
{
    // Each null tag gets an empty string of its own, so the rules receive two separate, valid
    // pointers.
    char empty1[1] = "";
    char empty2[1] = "";
    return run_grammar(text, tag1 != nullptr ? tag1 : empty1, tag2 != nullptr ? tag2 : empty2, attr1, attr2);
}

// The variant for constant tags: the rules work on local copies, so the caller's strings are not
// changed. A null tag counts as empty, and a tag that is too long is cut to GRAMMAR_BUFFER_SIZE -
// 1 bytes.
const char* apply_grammar(const char* text, const char* tag1, const char* tag2, int attr1, int attr2)
{
    char own_tag1[GRAMMAR_BUFFER_SIZE];
    char own_tag2[GRAMMAR_BUFFER_SIZE];
    grammar_copy(own_tag1, tag1 != nullptr ? tag1 : "");
    grammar_copy(own_tag2, tag2 != nullptr ? tag2 : "");
    return run_grammar(text, own_tag1, own_tag2, attr1, attr2);
}

// Norwegian forms: 1 is indefinite, 2 definite and 3 definite with its article, so "kreativ
// angriper" with 3 becomes "den kreative angriperen". The word is replaced in place.
void get_word_form(char* word, int form) { replace_by_word_form(norwegian_word_forms, word, form); }

// German forms: 1 ends in -en, 2 in -e and 3 in -em, so "schneller Verteidiger" with 3 becomes
// "schnellem Verteidiger". Nouns with a single form come back unchanged.
void get_word_form_alt(char* word, int form) { replace_by_word_form(german_word_forms, word, form); }

// Copies at most GRAMMAR_BUFFER_SIZE - 1 bytes and always adds the terminator; longer text is cut
// without notice. The destination needs room for what is copied, up to the full buffer size.
// Neither pointer may be null. Source and destination may overlap, thanks to memmove.
void grammar_copy(char* destination, const char* source)
{
    const std::size_t length = strnlen(source, GRAMMAR_BUFFER_SIZE - 1);
    std::memmove(destination, source, length);
    destination[length] = '\0';
}

void grammar_append(char* destination, const char* source)
{
    // What is already there counts against the limit, so the joined text never passes
    // GRAMMAR_BUFFER_SIZE - 1 bytes. When the destination is full, length is 0 and the call
    // changes nothing.
    const std::size_t used = strnlen(destination, GRAMMAR_BUFFER_SIZE - 1);
    const std::size_t length = strnlen(source, GRAMMAR_BUFFER_SIZE - 1 - used);
    std::memmove(destination + used, source, length);
    destination[used + length] = '\0';
}

// Output that does not fit is cut and still terminated. The destination must hold
// GRAMMAR_BUFFER_SIZE bytes and must not also be one of the arguments, because vsnprintf does not
// allow overlapping buffers.
void grammar_format(char* destination, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(destination, GRAMMAR_BUFFER_SIZE, format, arguments);
    va_end(arguments);
}

void capitalise_first(char* text)
{
    // Only plain a to z is changed. A word that starts with an accented byte, such as "\xE5",
    // keeps it, and an empty text passes through since its terminator is outside the range.
    if (text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
}

void lower_case_all(char* text)
{
    // Works byte by byte in place and, like capitalise_first, changes the 26 plain letters only,
    // independent of the locale; accented capitals stay as they are.
    for (char* c = text; *c != '\0'; ++c) {
        if (*c >= 'A' && *c <= 'Z') {
            *c = static_cast<char>(*c - 'A' + 'a');
        }
    }
}
