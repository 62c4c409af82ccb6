// Languages whose rules are not written yet: their arguments come back unchanged.
#include "base/grammar.h"

GRAMMAR_OUTCOME apply_german_grammar(GRAMMAR_CALL&) { return GRAMMAR_OUTCOME::COMPOSE_TEXT; }
GRAMMAR_OUTCOME apply_italian_grammar(GRAMMAR_CALL&) { return GRAMMAR_OUTCOME::COMPOSE_TEXT; }
GRAMMAR_OUTCOME apply_spanish_grammar(GRAMMAR_CALL&) { return GRAMMAR_OUTCOME::COMPOSE_TEXT; }
GRAMMAR_OUTCOME apply_nordic_grammar(GRAMMAR_CALL&) { return GRAMMAR_OUTCOME::COMPOSE_TEXT; }
GRAMMAR_OUTCOME apply_portuguese_grammar(GRAMMAR_CALL&) { return GRAMMAR_OUTCOME::COMPOSE_TEXT; }
