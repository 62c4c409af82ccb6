// Italian grammar rules: a tag before the argument asks for an article or a preposition fused with it, a tag
// after it for a participle or noun that agrees with the argument.
//
// Italian attributes 0 to 8: 0 no article, 1 il, 2 lo, 3 la, 4 l' (feminine), 5 i, 6 gli, 7 le, 8 l'
// (masculine). Any other value gives a lone blank.
#include "base/grammar.h"

namespace {

struct ARTICLE_FORMS {
    const char* tag;
    // Indexed by the attribute, so the order of the nine columns is fixed: for the tag "della",
    // attribute 2 gives "dello " and attribute 6 gives "degli ". The articles bring their own
    // trailing blank, except the elided ones, which end in an apostrophe and join straight on to
    // the noun.
    const char* forms[9];
};

// The gender of the tag itself does not matter, it only selects the row: "la" with attribute 1
// gives "il ".
const ARTICLE_FORMS article_tags[] = {
    {"la", {"", "il ", "lo ", "la ", "l'", "i ", "gli ", "le ", "l'"}},
    {"La", {"", "Il ", "Lo ", "La ", "L'", "I ", "Gli ", "Le ", "L'"}},
    {"della", {"di ", "del ", "dello ", "della ", "dell'", "dei ", "degli ", "delle ", "dell'"}},
    {"dellla", {"di ", "del ", "dello ", "della ", "dell'", "dei ", "degli ", "delle ", "dell'"}},
    {"dalla", {"da ", "dal ", "dallo ", "dalla ", "dall'", "dai ", "dagli ", "dalle ", "dall'"}},
    {"nella", {"in ", "nel ", "nello ", "nella ", "nell'", "nei ", "negli ", "nelle ", "nell'"}},
    {"sulla", {"su ", "sul ", "sullo ", "sulla ", "sull'", "sui ", "sugli ", "sulle ", "sull'"}},
    {"alla", {"a ", "al ", "allo ", "alla ", "all'", "ai ", "agli ", "alle ", "all'"}},
    {"a", {"a ", "al ", "allo ", "alla ", "all'", "ai ", "agli ", "alle ", "all'"}},
    {"Alla", {"A ", "Al ", "Allo ", "Alla ", "All'", "Ai ", "Agli ", "Alle ", "All'"}},
    {"Qualificata",
     {"Qualificato", "Qualificato", "Qualificato", "Qualificata", "Qualificata", "Qualificati", "Qualificati",
      "Qualificate", "Qualificato"}},
    {"una", {"un ", "un ", "uno ", "una ", "un'", "", "", "", ""}},
    {"Una", {"Un ", "Un ", "Uno ", "Una ", "Un'", "", "", "", ""}},
};

// Participles: masculine singular (0, 1, 2, 8), feminine singular (3, 4), masculine plural (5, 6), feminine
// plural (7).
struct PARTICIPLE_FORMS {
    const char* tag;
    // The four forms are filled in by position, so two that are swapped in a row still compile and
    // give the wrong agreement. Each starts with a blank because it follows the argument.
    const char* masculine;
    const char* feminine;
    const char* masculine_plural;
    const char* feminine_plural;
};

const PARTICIPLE_FORMS participle_tags[] = {
    {"eliminata", " eliminato", " eliminata", " eliminati", " eliminate"},
    {"Eliminata", " Eliminato", " Eliminata", " Eliminati", " Eliminate"},
    {"qualificata", " qualificato", " qualificata", " qualificati", " qualificate"},
    {"Qualificata", " Qualificato", " Qualificata", " Qualificati", " Qualificate"},
    {"retrocessa", " retrocesso", " retrocessa", " retrocessi", " retrocesse"},
    {"si \xE8 qualificata", " si \xE8 qualificato", " si \xE8 qualificata", " si sono qualificati", " si sono qualificate"},
    {"costretta", " costretto", " costretta", " costretti", " costrette"},
    {"\xE8 retrocessa", " \xE8 retrocesso", " \xE8 retrocessa", " sono retrocessi", " sono retrocesse"},
    {"viene eliminata", " viene eliminato", " viene eliminata", " vengono eliminati", " vengono eliminate"},
    {"Invitata", " Invitato", " Invitata", " Invitati", " Invitate"},
    {"promossa", " promosso", " promossa", " promossi", " promosse"},
    {"\xE8 stata invitata", " \xE8 stato invitato", " \xE8 stata invitata", " sono stati invitati", " sono state invitate"},
    {"\xE8 stata scelta", " \xE8 stato scelto", " \xE8 stata scelta", " sono stati scelti", " sono state scelte"},
    {"contratta", " contratto", " contratta", " contratti", " contratte"},
};

// Reduces the article attributes to gender and number, since a participle does not care whether
// the article is "i" or "gli": for the tag "promossa", attributes 5 and 6 both give " promossi".
const char* participle_form(const PARTICIPLE_FORMS& row, int attribute)
{
    switch (attribute) {
        case 0:
        case 1:
        case 2: return row.masculine;
        case 8: return tag_is(row.tag, "si \xE8 qualificata") ? row.feminine : row.masculine;
        case 3:
        case 4: return row.feminine;
        case 5:
        case 6: return row.masculine_plural;
        case 7: return row.feminine_plural;
        // An attribute outside 0 to 8 still yields a string, so the caller can copy the result
        // without a check.
        default: return " ";
    }
}

void apply_second_tag(GRAMMAR_CALL& call)
{
    const char* tag = call.tag2;
    const int attribute = call.attr2;
    // The suffix stays untouched for these two. Without the early return, "s" would match nothing
    // below and be erased at the end.
    if (tag[0] == '\0' || tag_is(tag, "s")) {
        return;
    }
    // The first matching row ends the search, and the nouns below are reached only by tags that
    // have no row here.
    for (const PARTICIPLE_FORMS& row : participle_tags) {
        if (tag_is(row.tag, tag)) {
            grammar_copy(call.suffix, participle_form(row, attribute));
            return;
        }
    }
    if (tag_is(tag, "partita")) {
        const bool singular = (attribute >= 0 && attribute <= 3) || attribute == 8;
        grammar_copy(call.suffix, singular ? " partita" : attribute >= 4 && attribute <= 7 ? " partite" : " ");
        return;
    }
    if (tag_is(tag, "partita (ban)")) {
        grammar_copy(call.suffix, attribute <= 1 ? " partita" : " partite");
        return;
    }
    if (tag_is(tag, "giorno")) {
        // The noun needs only the number, so all the singular articles fall together, including
        // both elided ones (4 and 8). Attributes 5 to 7 give " giorni", anything else a lone
        // blank.
        const bool singular = (attribute >= 0 && attribute <= 4) || attribute == 8;
        grammar_copy(call.suffix, singular ? " giorno" : attribute >= 5 && attribute <= 7 ? " giorni" : " ");
        return;
    }
    // Reached only by a tag that no rule above knows; the suffix has not been written in that
    // case.
    erase_tag(call.tag2);
}

}  // namespace

// The two tags are handled independently, so one call can get both an article and an agreeing
// participle. The outcome is the same whether or not a tag matched.
GRAMMAR_OUTCOME apply_italian_grammar(GRAMMAR_CALL& call)
{
    apply_article_tag(call, article_tags, [](const ARTICLE_FORMS& row, int attribute) {
        return choose_by_attribute(attribute, row.forms);
    });
    apply_second_tag(call);
    return GRAMMAR_OUTCOME::COMPOSE_TEXT;
}
