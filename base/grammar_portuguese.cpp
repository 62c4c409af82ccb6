// Portuguese grammar rules: a tag before the argument asks for an article, a preposition fused with it, the
// indefinite article or "deste"; a tag after it for a participle that agrees with the argument.
//
// Portuguese attributes: 0 masculine, 1 feminine, 2 masculine plural, 3 feminine plural, 4 no article; 100 is
// "unknown". Any other value gives a lone blank.
#include "base/grammar.h"

namespace {

// Prefixes for the attributes 0 to 4 and for 100.
struct ARTICLE_FORMS {
    const char* tag;
    const char* forms[5];
    const char* unknown;
};

const ARTICLE_FORMS article_tags[] = {
    {"no", {"no ", "na ", "nos ", "nas ", "em "}, " "},
    {"No", {"No ", "Na ", "Nos ", "Nas ", "Em "}, " "},
    {"o", {"o ", "a ", "os ", "as ", ""}, " "},
    {"a", {"o ", "a ", "os ", "as ", ""}, " "},
    {"O", {"O ", "A ", "Os ", "As ", ""}, " "},
    {"do", {"do ", "da ", "dos ", "das ", "de "}, ""},
    {"di", {"do ", "da ", "dos ", "das ", "de "}, ""},
    {"Do", {"Do ", "Da ", "Dos ", "Das ", "De "}, " "},
    {"DO", {"DO ", "DA ", "DOS ", "DAS ", "DE "}, " "},
    {"ao", {"ao ", "\xE0 ", "aos ", "\xE0s ", "a "}, " "},
    {"pelo", {"pelo ", "pela ", "pelos ", "pelas ", "por "}, " "},
    {"um", {"um ", "uma ", "uns ", "umas ", ""}, " "},
    {"Um", {"Um ", "Uma ", "Uns ", "Umas ", ""}, " "},
    {"Uma", {"Um ", "Uma ", "Uns ", "Umas ", ""}, " "},
    {"deste", {"deste ", "desta ", "destes ", "destas ", "deste "}, " "},
};

// Participles for the attributes 0 (and 4), 1, 2 and 3.
struct PARTICIPLE_FORMS {
    const char* tag;
    const char* forms[4];
};

const PARTICIPLE_FORMS participle_tags[] = {
    {"promovido", {" promovido", " promovida", " promovidos", " promovidas"}},
    {"relegado", {" relegado", " relegada", " relegados", " relegadas"}},
    {"foi promovido", {" foi promovido", " foi promovida", " foram promovidos", " foram promovidas"}},
    {"despromovido", {" despromovido", " despromovida", " despromovidos", " despromovidas"}},
    {"eliminado", {" eliminado", " eliminada", " eliminados", " eliminadas"}},
    {"foi despromovido", {" foi despromovido", " foi despromovida", " foram despromovidos", " foram despromovidas"}},
    {"foi premiado", {" foi premiado", " foi premiada", " foram premiados", " foram premiadas"}},
    {"est\xE1 qualificado", {" est\xE1 qualificado", " est\xE1 qualificada", " est\xE3o qualificados", " est\xE3o qualificadas"}},
};

void apply_second_tag(GRAMMAR_CALL& call)
{
    const char* tag = call.tag2;
    if (tag[0] == '\0' || tag_is(tag, "s")) {
        return;
    }
    for (const PARTICIPLE_FORMS& row : participle_tags) {
        if (!tag_is(row.tag, tag)) {
            continue;
        }
        const int attribute = call.attr2;
        grammar_copy(call.suffix, attribute == 4                     ? row.forms[0]
                                  : attribute >= 0 && attribute <= 3 ? row.forms[attribute]
                                                                     : " ");
        return;
    }
    erase_tag(call.tag2);
}

}  // namespace

GRAMMAR_OUTCOME apply_portuguese_grammar(GRAMMAR_CALL& call)
{
    apply_article_tag(call, article_tags, [](const ARTICLE_FORMS& row, int attribute) {
        return attribute == GRAMMAR_UNKNOWN ? row.unknown : choose_by_attribute(attribute, row.forms);
    });
    apply_second_tag(call);
    return GRAMMAR_OUTCOME::COMPOSE_TEXT;
}
