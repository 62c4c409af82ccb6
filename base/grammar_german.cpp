// German grammar rules: a tag before the argument chooses its article, a preposition with its contracted
// article or a verb that agrees with it; a tag after the argument chooses a verb form, a genitive ending, a
// relative pronoun or a word that names a competition's scope.
//
// German attributes: 0 no article, 1 masculine, 2 feminine, 3 neuter, 4 plural. The scope words read the
// second attribute as 0 national ... 7 Oceanian, 8 league, 9 cup.
#include "base/grammar.h"

#include <cstring>

namespace {

// A prefix or suffix for each of the attribute values 0 to 4.
struct FIVE_FORMS {
    const char* tag;
    // Indexed by the attribute, so the order of the columns is fixed. In the prefix table each
    // form that is not empty ends with a blank, because the frame adds none between prefix and
    // text.
    const char* forms[5];
};

// A verb with one form for the singular (0 to 3) and one for the plural (4).
struct VERB_FORMS {
    // Compared whole and case-sensitively, so "versucht" never catches the longer tag "versucht
    // der". The same struct serves verbs before the argument (blank at the end) and after it
    // (blank at the start).
    const char* tag;
    const char* singular;
    const char* plural;
};

// The tag is a lookup key and not always the word that comes out: "in der" gives "im " for 1, "in
// der " for 2 and "in den " for 4. Numbered tags give one word several sets of forms; for a
// neuter, "in" yields "in dem ", "in2" yields "ins " and "in3" yields "im ". Column 0 holds what
// is left without an article, which is the bare preposition or nothing at all.
const FIVE_FORMS article_tags[] = {
    {"Der", {"", "Der ", "Die ", "Das ", "Die "}},
    {"der", {"", "der ", "die ", "das ", "die "}},
    {"den", {"", "den ", "die ", "das ", "die "}},
    {"die", {"", "den ", "die ", "das ", "die "}},
    {"Den", {"", "Den ", "Die ", "Das ", "Die "}},
    {"in der", {"in ", "im ", "in der ", "im ", "in den "}},
    {"bei der", {"beim ", "beim ", "bei der ", "beim ", "bei den "}},
    {"dem", {"", "dem ", "der ", "dem ", "den "}},
    {"des", {"von ", "des ", "der ", "des ", "der "}},
    {"im", {"im ", "im ", "in der ", "im ", "in den "}},
    {"von", {"von ", "vom ", "von der ", "vom ", "von den "}},
    {"vom", {"von ", "vom ", "von der ", "vom ", "von den "}},
    {"Von", {"Von ", "Vom ", "Von der ", "Vom ", "Von den "}},
    {"zu", {"zu ", "zum ", "in die ", "zum ", "zu den "}},
    {"in", {"in ", "in dem ", "in der ", "in dem ", "auf den "}},
    {"bei", {"bei ", "beim ", "bei der ", "beim ", "bei den "}},
    {"mit", {"mit ", "mit dem ", "mit der ", "mit dem ", "mit den "}},
    {"aus", {"aus ", "aus dem ", "aus der ", "aus dem ", "von den "}},
    {"des kommenden", {"in ", "des kommenden ", "der kommenden ", "des kommenden ", "der kommenden "}},
    {"seine", {"seine ", "seine ", "ihre ", "seine ", "ihre "}},
    {"in2", {"in ", "in den ", "in die ", "ins ", "zu den "}},
    {"Dem", {"", "Dem ", "Der ", "Dem ", "Den "}},
    {"am", {"an ", "am ", "an der ", "am ", "an den "}},
    {"an", {"an ", "an den ", "an die ", "ans ", "an die "}},
    {"nach", {"nach ", "in den ", "in die ", "ins ", "in die "}},
    {"ein", {"ein ", "ein ", "eine ", "ein ", ""}},
    {"Ein", {"Ein ", "Ein ", "Eine ", "Ein ", ""}},  // the plural also capitalises the text
    {"das", {"da\xDF ", "den ", "die ", "den ", "die "}},
    {"Das", {"Da\xDF ", "Den ", "Die ", "Den ", "Die "}},
    {"im2", {"im ", "im ", "in der ", "im ", "in den "}},
    {"zum", {"zu ", "zum ", "zur ", "zum ", "zu den "}},
    {"In der", {"In ", "Im ", "In der ", "Im ", "In den "}},
    {"am kommenden", {"an ", "am kommenden ", "an der kommenden ", "am kommenden ", "an den kommenden "}},
    {"das kommende", {"", "das kommende ", "die kommende ", "das kommende ", "die kommenden "}},
    {"hat der", {"hat ", "hat der ", "hat die ", "hat das ", "haben die "}},
    {"versucht der", {"versucht ", "versucht der ", "versucht die ", "versucht das ", "versuchen die "}},
    {"versuchte der", {"versuchte ", "versuchte der ", "versuchte die ", "versuchte das ", "versuchten die "}},
    {"in3", {"in ", "im ", "in der ", "im ", "bei den "}},
    {"In3", {"In ", "Im ", "In der ", "Im ", "Bei den "}},
    {"Ein2", {"Ein ", "Einen ", "Eine ", "Ein ", ""}},
    {"ein2", {"ein ", "einen ", "eine ", "ein ", ""}},
    {"ein3", {"", "einem ", "einer ", "einem ", ""}},
    {"einem", {"", "einem ", "einer ", "", ""}},
};

// Searched after article_tags, and no tag is in both tables, so the order of the two lookups does
// not change the result. Several of these verbs are also in verbs_after, with the blank on the
// other side; which table applies depends on whether the tag stands before or after the argument.
const VERB_FORMS verbs_before[] = {
    {"H\xE4lt", "H\xE4lt ", "Halten "},
    {"erreicht", "erreicht ", "erreichen "},
    {"erreichte", "erreichte ", "erreichten "},
    {"hatte", "hatte ", "hatten "},
    {"kann", "kann ", "k\xF6nnen "},
    {"befindet", "befindet ", "befinden "},
    {"erringt", "erringt ", "erringen "},
    {"sollte", "sollte ", "sollten "},
    {"erk\xE4mpft", "erk\xE4mpft ", "erk\xE4mpfen "},
    {"erk\xE4mpfte", "erk\xE4mpfte ", "erk\xE4mpften "},
    {"gleicht", "gleicht ", "gleichen "},
    {"glich", "glich ", "glichen "},
    {"f\xFChrte", "f\xFChrte ", "f\xFChrten "},
    {"erzielt", "erzielt ", "erzielen "},
    {"erzielte", "erzielte ", "erzielten "},
    {"nahm", "nahm ", "nahmen "},
    {"wechselte", "wechselte ", "wechselten "},
    {"brachte", "brachte ", "brachten "},
    {"versucht", "versucht ", "versuchen "},
    {"versuchte", "versuchte ", "versuchten "},
    {"baut", "baut ", "bauen "},
    {"baute", "baute ", "bauten "},
    {"war", "war ", "waren "},
    {"gewann", "gewann ", "gewannen "},
    {"trifft", "trifft ", "treffen "},
    {"traf", "traf ", "trafen "},
    {"spielte", "spielte ", "spielten "},
    {"greift", "greift ", "greifen "},
    {"griff", "griff ", "griffen "},
    {"\xE4ndert", "\xE4ndert ", "\xE4ndern "},
    {"\xE4nderte", "\xE4nderte ", "\xE4nderten "},
    {"zeigt", "zeigt ", "zeigen "},
    {"zeigte", "zeigte ", "zeigten "},
    {"verpasste", "verpasste ", "verpassten "},
    {"beginnt", "beginnt ", "beginnen "},
    {"unternimmt", "unternimmt ", "unternehmen "},
    {"unternahm", "unternahm ", "unternahmen "},
    {"stand", "stand ", "standen "},
    {"bleibt", "bleibt ", "bleiben "},
    {"blieb", "blieb ", "blieben "},
    {"widersteht", "widersteht ", "widerstehen "},
    {"widerstand", "widerstand ", "widerstanden "},
};

// Second tags that replace the argument by a word naming a competition's scope (attribute 0 to 9).
struct SCOPE_WORDS {
    const char* tag;
    // All ten columns must be filled in the order given at the top of the file, because the
    // attribute is used directly as the index.
    const char* words[10];
};

// These words replace the argument instead of being added to it. The rows differ in the noun and
// its ending: attribute 8 gives "Ligaspiele" for "e", "Ligaspiel" for "es", "Ligawettbewerb" for
// "en" and "Ligaspielen" for "en2".
const SCOPE_WORDS scope_tags[] = {
    {"default scope",
     {"nationale", "internationale", "europ\xE4ische", "asiatische", "afrikanische", "nordamerikanische",
      "s\xFC" "damerikanische", "ozeanische", "Liga", "Pokal"}},
    {"e",
     {"nationale Spiele", "internationale Spiele", "europ\xE4ische Spiele", "asiatische Spiele", "afrikanische Spiele",
      "nordamerikanische Spiele", "s\xFC" "damerikanische Spiele", "ozeanische Spiele", "Ligaspiele", "Pokalspiele"}},
    {"es",
     {"nationales Spiel", "internationales Spiel", "europ\xE4isches Spiel", "asiatisches Spiel", "afrikanisches Spiel",
      "nordamerikanisches Spiel", "s\xFC" "damerikanisches Spiel", "ozeanisches Spiel", "Ligaspiel", "Pokalspiel"}},
    {"en",
     {"nationalen Wettbewerb", "internationalen Wettbewerb", "europ\xE4ischen Wettbewerb", "asiatischen Wettbewerb",
      "afrikanischen Wettbewerb", "nordamerikanischen Wettbewerb", "s\xFC" "damerikanischen Wettbewerb",
      "ozeanischen Wettbewerb", "Ligawettbewerb", "Pokalwettbewerb"}},
    {"en2",
     {"nationalen Spielen", "internationalen Spielen", "europ\xE4ischen Spielen", "asiatischen Spielen",
      "afrikanischen Spielen", "nordamerikanischen Spielen", "s\xFC" "damerikanischen Spielen", "ozeanischen Spielen",
      "Ligaspielen", "Pokalspielen"}},
};

// The forms of "er" have no leading blank, because it is an ending joined to the word itself. Its
// five columns are equal, so the attribute only matters for the range check: 0 to 4 append "er",
// while 100 appends a single blank.
const FIVE_FORMS pronoun_tags[] = {
    {"er", {"er", "er", "er", "er", "er"}},
    {", welche", {", welches", ", welchen", ", welche", ", welches", ", welche"}},
    {"wird der", {" wird", " wird der", " wird die", " wird das", " werden die"}},
    {"versuchte der", {" versuchte", " versuchte der", " versuchte die", " versuchte das", " versuchten die"}},
};

// Verbs after the argument whose plural form is used for the value 4 only.
const VERB_FORMS verbs_after[] = {
    {"erreicht", " erreicht", " erreichen"},
    {"setzt", " setzt", " setzen"},
    {"ist", " ist", " sind"},
    {"hat", " hat", " haben"},
    {"wird", " wird", " werden"},
    {"wurde", " wurde", " wurden"},
    {"gewinnt", " gewinnt", " gewinnen"},
    {"steigt", " steigt", " steigen"},
    {"verliert", " verliert", " verlieren"},
    {"verlieren", " verliert", " verlieren"},
    {"vermeidet", " vermeidet", " vermeiden"},
    {"erh\xE4lt", " erh\xE4lt", " erhalten"},
    {"nimmt", " nimmt", " nehmen"},
    {"verpasst", " verpasst", " verpassen"},
    {"steckt", " steckt", " stecken"},
    {"ben\xF6tigt", " ben\xF6tigt", " ben\xF6tigen"},
    {"will", " will", " wollen"},
    {"spannt", " spannt", " spannen"},
    {"stoppt", " stoppt", " stoppen"},
    {"bringt", " bringt", " bringen"},
    {"h\xE4lt", " h\xE4lt", " halten"},
    {"gilt", " gilt", " gelten"},
    {"marschiert", " marschiert", " marschieren"},
    {"f\xFChrt", " f\xFChrt", " f\xFChren"},
    {"macht", " macht", " machen"},
    {"will seinem", " will seinem", " wollen ihrem"},
    {"w\xFCrde", " w\xFCrde", " w\xFCrden"},
    {"verlangt", " verlangt", " verlangen"},
    {"verpflichtet", " verpflichtet", " verpflichten"},
    {"wechselt", " wechselt", " wechseln"},
    {"besiegelt", " besiegelt", " besiegeln"},
    {"holt", " holt", " holen"},
    {"sichert", " sichert", " sichern"},
    {"spielt", " spielt", " spielen"},
    {"legt", " legt", " legen"},
    {"hat sein", " hat sein", " haben ihr"},
    {"geht", " geht", " gehen"},
    {"bittet", " bittet", " bitten"},
    {"bricht", " bricht", " brechen"},
    {"m\xF6" "chte", " m\xF6" "chte", " m\xF6" "chten"},
    {"zieht", " zieht", " ziehen"},
    {"siegt", " siegt", " siegen"},
    {"dabei ist", " dabei ist", " dabei sind"},
    {"unmittelbar davor steht", " unmittelbar davor steht", " unmittelbar davor stehen"},
    {"das Zeug dazu hat", " das Zeug dazu hat", " das Zeug dazu haben"},
    {"nahm", " nahm", " nahmen"},
    {"wechselte", " wechselte", " wechselten"},
    {"brachte", " brachte", " brachten"},
    {"versucht", " versucht", " versuchen"},
    {"versuchte", " versuchte", " versuchten"},
    {"baut", " baut", " bauen"},
    {"baute", " baute", " bauten"},
    {"war", " war", " waren"},
    {"hatte", " hatte", " hatten"},
    {"gewann", " gewann", " gewannen"},
    {"gleicht", " gleicht", " gleichen"},
    {"glich", " glich", " glichen"},
    {"trifft", " trifft", " treffen"},
    {"traf", " traf", " trafen"},
    {"schlug", " schlug", " schlugen"},
    {"erreichte", " erreichte", " erreichten"},
    {"f\xFChrte", " f\xFChrte", " f\xFChrten"},
    {"spielte", " spielte", " spielten"},
    {"zeigte", " zeigte", " zeigten"},
    {"zeigt", " zeigt", " zeigen"},
    {"wollte", " wollte", " wollten"},
    {"forderte", " forderte", " forderten"},
    {"beginnt", " beginnt", " beginnen"},
    {"stand", " stand", " standen"},
    {"schlug zur\xFC" "ck und glich", " schlug zur\xFC" "ck und glich", " schlugen zur\xFC" "ck und glichen"},
    {"nahm sich ein wenig zur\xFC" "ck und spielte", " nahm sich ein wenig zur\xFC" "ck und spielte",
     " nahmen sich ein wenig zur\xFC" "ck und spielten"},
    {"unternimmt", " unternimmt", " unternehmen"},
    {"unternahm", " unternahm", " unternahmen"},
    {"kann", " kann", " k\xF6nnen"},
    {"befindet", " befindet", " befinden"},
    {"erringt", " erringt", " erringen"},
    {"sollte", " sollte", " sollten"},
    {"erk\xE4mpft", " erk\xE4mpft", " erk\xE4mpfen"},
    {"erk\xE4mpfte", " erk\xE4mpfte", " erk\xE4mpften"},
    {"erzielt", " erzielt", " erzielen"},
    {"erzielte", " erzielte", " erzielten"},
    {"greift", " greift", " greifen"},
    {"griff", " griff", " griffen"},
    {"\xE4ndert", " \xE4ndert", " \xE4ndern"},
    {"\xE4nderte", " \xE4nderte", " \xE4nderten"},
    {"verpasste", " verpasste", " verpassten"},
    {"bleibt", " bleibt", " bleiben"},
    {"blieb", " blieb", " blieben"},
    {"widersteht", " widersteht", " widerstehen"},
    {"widerstand", " widerstand", " widerstanden"},
};

// Verbs after the argument whose plural form is used for the values 2 and 4.
const VERB_FORMS verbs_after_feminine_plural[] = {
    {"qualifiziert", " qualifiziert", " qualifizieren"},
    {"steht", " steht", " stehen"},
    {"schlie\xDFt", " schlie\xDFt", " schlie\xDF" "en"},
    {"stellt", " stellt", " stellen"},
    {"hat seinen", " hat seinen", " haben ihren"},
    {"widerspricht", " widerspricht", " widersprechen"},
    {"bestreitet", " bestreitet", " bestreiten"},
    {"informiert", " informiert", " informieren"},
    {"gibt", " gibt", " geben"},
    {"darf", " darf", " d\xFCrfen"},
    {"mu\xDF", " mu\xDF", " m\xFCssen"},
    {"bietet", " bietet", " bieten"},
    {"lehnt", " lehnt", " lehnen"},
    {"fordert", " fordert", " fordern"},
    {"l\xE4" "dt", " l\xE4" "dt", " laden"},
};

// Both ends are included, so `last` is the index of the last column: 4 for the five-form tables, 9
// for the scope words. Attributes are signed and may be 100 for unknown, so this test has to come
// before any table is indexed.
bool in_range(int value, int last)
{
    return value >= 0 && value <= last;
}

// The rules of the tag before the argument.
void apply_first_tag(GRAMMAR_CALL& call)
{
    // Points into the caller's buffer, not at a copy, so it must not be read as the old tag once
    // erase_tag has run.
    const char* tag = call.tag1;
    const int attribute = call.attr1;
    // Case tags change only the text copy. The prefix stays empty and the tag is kept, since a
    // rule knew it.
    if (tag_is(tag, "upper") || tag_is(tag, "Upper")) {
        capitalise_first(call.text);
        return;
    }
    if (tag_is(tag, "lower")) {
        lower_case_all(call.text);
        return;
    }
    // The two arrays run in parallel: entry form - 1 in each belongs to that form number. A new
    // form needs an entry in both, and the loop bound has to follow.
    static const char* const upper_form_tags[] = {"upper_pos1", "upper_pos2", "upper_pos3"};
    static const char* const form_tags[] = {"pos1", "pos2", "pos3"};
    // The form counts from 1 because get_word_form_alt numbers its forms 1 to 3. For "upper_pos2"
    // the second pass matches with upper set, puts form 2 in the text and then capitalises it.
    for (int form = 1; form <= 3; ++form) {
        const bool upper = tag_is(tag, upper_form_tags[form - 1]);
        if (upper || tag_is(tag, form_tags[form - 1])) {
            get_word_form_alt(call.text, form);
            if (upper) {
                // Has to follow the replacement: the lookup needs the word exactly as its key is
                // spelled, and the table's form would overwrite an earlier capital. A word without
                // a matching row keeps its text and still gets the capital.
                capitalise_first(call.text);
            }
            return;
        }
    }
    if (const FIVE_FORMS* row = find_row(article_tags, tag)) {
        // The range is checked before the row is indexed. An unknown attribute (100) therefore
        // puts a single blank before the text instead of an article.
        grammar_copy(call.prefix, in_range(attribute, 4) ? row->forms[attribute] : " ");
        // The plural of "Ein" has an empty prefix, so the argument itself opens the phrase and
        // takes over the capital: "ein" would leave "neue Spieler" alone, "Ein" turns it into
        // "Neue Spieler".
        if (attribute == 4 && tag_is(tag, "Ein")) {
            capitalise_first(call.text);
        }
        return;
    }
    if (const VERB_FORMS* row = find_row(verbs_before, tag)) {
        // Three cases: a blank outside 0 to 4, the plural for 4, the singular for 0 to 3. So
        // "kann" gives "können " for 4 and "kann " for 2.
        grammar_copy(call.prefix, !in_range(attribute, 4) ? " " : attribute == 4 ? row->plural : row->singular);
        return;
    }
    // Reached when no rule matched. The tag is emptied in the caller's buffer, which the caller
    // can see; an empty tag matches no row, gets this far too and needs no write.
    if (tag[0] != '\0') {
        erase_tag(call.tag1);
    }
}

// The rules of the tag after the argument.
void apply_second_tag(GRAMMAR_CALL& call)
{
    const char* tag = call.tag2;
    const int attribute = call.attr2;
    if (tag[0] == '\0') {
        return;
    }
    if (const SCOPE_WORDS* row = find_row(scope_tags, tag)) {
        // Outside 0 to 9 the argument keeps its own text and gets no suffix, unlike the other
        // tables, which fall back to a blank. The tag counts as known either way and is not
        // erased.
        if (in_range(attribute, 9)) {
            // Overwrites the text copy after the first tag has run. A prefix set by that tag
            // survives, but a change it made to the text, such as a capital from "upper", is lost.
            grammar_copy(call.text, row->words[attribute]);
        }
        return;
    }
    if (tag_is(tag, "s")) {
        // With no article, a masculine or a neuter the genitive "s" is added without looking at
        // the word. Feminine and plural (2 and 4) match none of the branches and leave the suffix
        // empty.
        if (attribute == 0 || attribute == 1 || attribute == 3) {
            grammar_copy(call.suffix, "s");
        } else if (attribute == GRAMMAR_UNKNOWN) {
            // With nothing known about the word, its last letter decides: "Bremen" becomes
            // "Bremens", "Paris" stays as it is. The length test keeps an empty text from indexing
            // before the buffer; `last` is then the terminator and no ending is added.
            const std::size_t length = std::strlen(call.text);
            const char last = length > 0 ? call.text[length - 1] : '\0';
            if (last != '\0' && last != 'S' && last != 's') {
                grammar_copy(call.suffix, "s");
            }
        } else if (attribute != 2 && attribute != 4) {
            grammar_copy(call.suffix, " ");
        }
        return;
    }
    if (const FIVE_FORMS* row = find_row(pronoun_tags, tag)) {
        // Takes the whole row by attribute, so the verb and the article that follows it change
        // together: "wird der" gives " wird die" for 2 and " werden die" for 4.
        grammar_copy(call.suffix, in_range(attribute, 4) ? row->forms[attribute] : " ");
        return;
    }
    if (const VERB_FORMS* row = find_row(verbs_after, tag)) {
        // Only 4 selects the plural here: "ist" gives " ist" for 0 to 3 and " sind" for 4. No tag
        // is in both this table and the next, so a verb's table alone settles how the value 2 is
        // treated.
        grammar_copy(call.suffix, !in_range(attribute, 4) ? " " : attribute == 4 ? row->plural : row->singular);
        return;
    }
    if (const VERB_FORMS* row = find_row(verbs_after_feminine_plural, tag)) {
        // Differs from the lookup above in the value 2 alone: "steht" gives " stehen" for 2 and 4,
        // " steht" for 0, 1 and 3.
        grammar_copy(call.suffix, !in_range(attribute, 4)            ? " "
                                  : attribute == 2 || attribute == 4 ? row->plural
                                                                     : row->singular);
        return;
    }
    // Needs no test for an empty tag, because the function has already returned for one.
    erase_tag(call.tag2);
}

}  // namespace

GRAMMAR_OUTCOME apply_german_grammar(GRAMMAR_CALL& call)
{
    // The first tag must run first, because the second works on the text it leaves: the genitive
    // of an unknown word looks at the last letter after a "pos" tag has swapped the word form. For
    // "Verein" with "des" before it, "s" after it and both attributes 1, the prefix is "des ", the
    // suffix "s" and the result "des Vereins".
    apply_first_tag(call);
    apply_second_tag(call);
    // Neither step writes call.result; all changes are in the prefix, text copy and suffix, so
    // this is the only outcome German needs.
    return GRAMMAR_OUTCOME::COMPOSE_TEXT;
}
