// The creators of the 28 rules objects, one a nation's class file, in the order of the rules indices.
#pragma once

#include <cstdint>
#include <memory>

class TRANSFER_RULES;

#define TRANSFER_RULES_CLASSES(X)                                                                                      \
    X(euro) X(argentina) X(australia) X(belgium) X(brazil) X(croatia) X(denmark) X(england) X(finland) X(france)      \
    X(germany) X(greece) X(holland) X(ireland) X(italy) X(japan) X(northern_ireland) X(norway) X(poland) X(portugal)  \
    X(russia) X(scotland) X(spain) X(sweden) X(turkey) X(usa) X(wales) X(korea)

// Null when the nation (or the continent) is not in the database.
#define DECLARE_RULES_CREATOR(name) std::unique_ptr<TRANSFER_RULES> make_##name##_rules();
TRANSFER_RULES_CLASSES(DECLARE_RULES_CREATOR)
#undef DECLARE_RULES_CREATOR
