/*
 * Builds the rules list in macro order, keeping null entries so that later positions do not shift.
 */
#include "code/transfer/rules/nation_rules.h"
#include "code/transfer/rules/transfer_rules.h"

std::vector<std::unique_ptr<TRANSFER_RULES>> make_transfer_rules()
{
    std::vector<std::unique_ptr<TRANSFER_RULES>> rules;
#define MAKE_RULES(name) rules.push_back(make_##name##_rules());
    TRANSFER_RULES_CLASSES(MAKE_RULES)
#undef MAKE_RULES
    return rules;
}
