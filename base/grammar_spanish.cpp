// Spanish grammar rules: a tag before the argument asks for an article or for "de" or "a" fused with it, a
// tag after it for a verb or participle that agrees with the argument.
//
// Spanish attributes: 0 no article, 1 masculine, 2 feminine, 3 masculine plural, 4 feminine plural, 5 no
// article; 100 is "unknown". Any other value gives a lone blank.
#include "base/grammar.h"

namespace {

// Prefixes for the attributes 0 to 5 and for 100.
struct ARTICLE_FORMS {
    const char* tag;
    // Indexed by the attribute. Columns 0 and 5 hold the same form in every row; the two
    // attributes differ only for some of the participles further down.
    const char* forms[6];
    // Kept apart from the forms because 100 lies far outside the six columns. It is a blank in
    // most rows but empty for "del" and "de la".
    const char* unknown;
};

// The attribute decides the gender, not the tag: "la" and "el" have the same forms, and "la" with
// attribute 1 gives "el ". Where no article is wanted, the preposition remains, as in "de " or "a
// ", and "un" falls back to the masculine.
const ARTICLE_FORMS article_tags[] = {
    {"El", {"", "El ", "La ", "Los ", "Las ", ""}, " "},
    {"{El", {"", "El ", "La ", "Los ", "Las ", ""}, " "},
    {"el", {"", "el ", "la ", "los ", "las ", ""}, " "},
    {"la", {"", "el ", "la ", "los ", "las ", ""}, " "},
    {"del", {"de ", "del ", "de la ", "de los ", "de las ", "de "}, ""},
    {"de la", {"de ", "del ", "de la ", "de los ", "de las ", "de "}, ""},
    {"DEL", {"DE ", "DEL ", "DE LA ", "DE LOS ", "DE LAS ", "DE "}, " "},
    {"al", {"a ", "al ", "a la ", "a los ", "a las ", "a "}, " "},
    {"un", {"un ", "un ", "una ", "unos ", "unas ", "un "}, " "},
    {"Un", {"Un ", "Un ", "Una ", "Unos ", "Unas ", "Un "}, " "},
};

// Verbs: the singular is a blank and the tag itself (except "está"/"esta"); the plural is given.
struct VERB_FORMS {
    // Written without a leading blank, because it is both the key that is compared and the
    // singular text; apply_second_tag adds the blank. The plural brings its own.
    const char* tag;
    const char* plural;
};

// Some literals are split, as in "podr\xED" "a", because a hex escape takes in every hex digit
// that follows: unsplit, the "a" would become part of the escape. Letters such as "n" are no hex
// digits and need no split. Keep this in mind when adding a verb with an accent before a, b, c, d,
// e or f.
const VERB_FORMS verb_tags[] = {
    {"se ha clasificado", " se han clasificado"},
    {"se clasifica", " se clasifican"},
    {"deja", " dejan"},
    {"dejaba", " dejaban"},
    {"entra", " entran"},
    {"acaba", " acaban"},
    {"es", " son"},
    {"no se ha", " no se han"},
    {"no se le", " no se les"},
    {"no logra", " no logran"},
    {"desmiente", " desmienten"},
    {"recibir\xE1", " recibir\xE1n"},
    {"perdi\xF3", " perdieron"},
    {"podr\xED" "a", " podr\xED" "an"},
    {"evita", " evitan"},
    {"no ha", " no han"},
    {"queda", " quedan"},
    {"no asciende", " no ascienden"},
    {"no estaba", " no estaban"},
    {"no est\xE1", " no est\xE1n"},
    {"ofrece", " ofrecen"},
    {"te ofrece", " te ofrecen"},
    {"consigui\xF3", " consiguieron"},
    {"intenta", " intentan"},
    {"empieza", " empiezan"},
    {"pasa", " pasan"},
    {"consigue", " consiguen"},
    {"logra", " logran"},
    {"avanza", " avanzan"},
    {"ha vencido", " han vencido"},
    {"ha ganado", " han ganado"},
    {"vence", " vencen"},
    {"ha perdido", " han perdido"},
    {"ha ca\xED" "do", " han ca\xED" "do"},
    {"ha", " han"},
    {"no quiere", " no quieren"},
    {"rechaza", " rechazan"},
    {"tratar\xE1", " tratar\xE1n"},
    {"quiere", " quieren"},
    {"cobra", " cobran"},
    {"contrata", " contratan"},
    {"ficha", " fichan"},
    {"no puede", " no pueden"},
    {"tiene", " tienen"},
    {"acepta", " aceptan"},
    {"se ha", " se han"},
    {"desciende", " descienden"},
    {"asciende", " ascienden"},
    {"gana", " ganan"},
    {"lograr\xE1", " lograr\xE1n"},
    {"intentar\xE1", " intentar\xE1n"},
    {"debe", " deben"},
    {"puede", " pueden"},
    {"no tiene", " no tienen"},
    {"pierde", " pierden"},
    {"recibe", " reciben"},
    {"jugar\xE1", " jugar\xE1n"},
    {"no permite", " no permiten"},
    {"empezar\xE1", " empezar\xE1n"},
    {"vuelve", " vuelven"},
    {"sac\xF3", " sacaron"},
    {"saca", " sacan"},
    {"comienza", " comienzan"},
    {"puso", " pusieron"},
    {"pone", " ponen"},
    {"empez\xF3", " empezaron"},
    {"parece", " parecen"},
    {"juega", " juegan"},
    {"dej\xF3", " dejaron"},
    {"intentaba", " intentaban"},
    {"parec\xED" "a", " parec\xED" "an"},
    {"hace", " hacen"},
    {"hizo", " hicieron"},
    {"va", " van"},
    {"iba", " iban"},
    {"introdujo", " introdujeron"},
    {"realiz\xF3", " realizaron"},
    {"intent\xF3", " intentaron"},
    {"estaba", " estaban"},
    {"quer\xED" "a", " quer\xED" "an"},
    {"marc\xF3", " marcaron"},
    {"gan\xF3", " ganaron"},
    {"logr\xF3", " lograron"},
    {"lo ha", " lo han"},
    {"pudo", " pudieron"},
    {"empat\xF3", " empataron"},
    {"marca", " marcan"},
    {"ten\xED" "a", " ten\xED" "an"},
    {"ganaba", " ganaban"},
    {"adopta", " adoptan"},
    {"adopt\xF3", " adoptaron"},
    {"cambia", " cambian"},
    {"cambi\xF3", " cambiaron"},
    {"se mete", " se meten"},
    {"se met\xED" "a", " se met\xED" "an"},
    {"volvi\xF3", " volvieron"},
    {"tenga", " tengan"},
    {"no perdiera", " no perdieran"},
    {"comenz\xF3", " comenzaron"},
    {"ganar\xE1", " ganar\xE1n"},
    {"reclama", " reclaman"},
    {"pide", " piden"},
    {"empata", " empatan"},
    {"realiza", " realizan"},
    {"empiece", " empiecen"},
    {"derrotase", " derrotasen"},
    {"pueda", " puedan"},
    {"seguir\xE1", " seguir\xE1n"},
    {"sea", " sean"},
    {"sigue", " siguen"},
    {"frena", " frenan"},
    {"lidera", " lideran"},
    {"segu\xED" "a", " segu\xED" "an"},
    {"aguantaba", " aguantaban"},
    {"suele", " suelen"},
    {"no le permitiese", " no le permitiesen"},
    {"no le aumentase", " no le aumentasen"},
};

// Participles: masculine singular, feminine singular, masculine plural, feminine plural. A row whose
// feminine_five flag is set reads the attribute 5 as feminine, the others as masculine.
struct PARTICIPLE_FORMS {
    const char* tag;
    // Indexed by the column that apply_second_tag works out, not by the attribute, and each form
    // starts with its own blank.
    const char* forms[4];
    // Attribute 5 gives no hint of gender elsewhere, so each row settles it: "eliminado" with 5
    // gives " eliminada", "derrotado" with 5 gives " derrotado".
    bool feminine_five;
};

const PARTICIPLE_FORMS participle_tags[] = {
    {"ha sido derrotado",
     {" ha sido derrotado", " ha sido derrotada", " han sido derrotados", " han sido derrotadas"},
     true},
    {"clasificado", {" clasificado", " clasificada", " clasificados", " clasificadas"}, true},
    {"ha sido eliminado",
     {" ha sido eliminado", " ha sido eliminada", " han sido eliminados", " han sido eliminadas"},
     true},
    {"eliminado", {" eliminado", " eliminada", " eliminados", " eliminadas"}, true},
    {"descendido", {" descendido", " descendida", " descendidos", " descendidas"}, true},
    {"premiado", {" premiado", " premiada", " premiados", " premiadas"}, true},
    {"no sel le", {" no se le", " no se la", " no se les", " no se las"}, true},
    {"se ve obligado", {" se ve obligado", " se ve obligada", " se ven obligados", " se ven obligadas"}, false},
    {"derrotado", {" derrotado", " derrotada", " derrotados", " derrotadas"}, false},
};

// Tries the special verb first, then the verbs, then the participles; the first match writes the
// suffix and returns.
void apply_second_tag(GRAMMAR_CALL& call)
{
    const char* tag = call.tag2;
    const int attribute = call.attr2;
    // Leaves the suffix alone and spares "s" from being erased at the end.
    if (tag[0] == '\0' || tag_is(tag, "s")) {
        return;
    }
    // Attributes that are neither singular nor plural, 100 among them, make both flags false and
    // lead to a lone blank in the verb rules.
    const bool singular = attribute == 0 || attribute == 1 || attribute == 2 || attribute == 5;
    const bool plural = attribute == 3 || attribute == 4;
    // Handled before the table because both spellings must give the accented form. A table row
    // would repeat its tag, so "esta" would come out without the accent.
    if (tag_is(tag, "est\xE1") || tag_is(tag, "esta")) {
        grammar_copy(call.suffix, singular ? " est\xE1" : plural ? " est\xE1n" : " ");
        return;
    }
    for (const VERB_FORMS& row : verb_tags) {
        if (!tag_is(row.tag, tag)) {
            continue;
        }
        if (singular) {
            // The copy has to come first, as it starts the suffix afresh, and the append then adds
            // the verb. "gana" gives " gana" for attribute 2 and " ganan" for attribute 4.
            grammar_copy(call.suffix, " ");
            grammar_append(call.suffix, row.tag);
        } else {
            grammar_copy(call.suffix, plural ? row.plural : " ");
        }
        return;
    }
    for (const PARTICIPLE_FORMS& row : participle_tags) {
        if (!tag_is(row.tag, tag)) {
            continue;
        }
        // Stays at -1 for an attribute without a form, which the copy below turns into a lone
        // blank instead of using it as an index.
        int column = -1;
        switch (attribute) {
            case 0:
            case 1: column = 0; break;
            case 2: column = 1; break;
            case 5: column = row.feminine_five ? 1 : 0; break;
            case 3: column = 2; break;
            case 4: column = 3; break;
            default: break;
        }
        grammar_copy(call.suffix, column >= 0 ? row.forms[column] : " ");
        return;
    }
    // No table knows this tag, and the suffix has not been written.
    erase_tag(call.tag2);
}

}  // namespace

// The article and the agreement are worked out independently, so a call may use either tag or
// both. The outcome does not depend on whether a rule matched.
GRAMMAR_OUTCOME apply_spanish_grammar(GRAMMAR_CALL& call)
{
    apply_article_tag(call, article_tags, [](const ARTICLE_FORMS& row, int attribute) {
        // The unknown attribute has to be caught before the lookup, since the row keeps its form
        // outside the array. For the tag "del", 100 gives an empty prefix, while attribute 3 gives
        // "de los ".
        return attribute == GRAMMAR_UNKNOWN ? row.unknown : choose_by_attribute(attribute, row.forms);
    });
    apply_second_tag(call);
    return GRAMMAR_OUTCOME::COMPOSE_TEXT;
}
