/*
 * Sets up Denmark's transfer rules, which load the nation's windows and change nothing else but
 * one registration limit, set when a match is given.
 */
#include <memory>

#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/transfer/rules/nation_rules.h"
#include "code/transfer/rules/rules_support.h"
#include "code/transfer/rules/transfer_rules.h"

namespace {

class DENMARK_RULES final : public TRANSFER_RULES {
public:
    DENMARK_RULES() : TRANSFER_RULES(denmark_rules, DENMARK, -1)
    {
        load_windows();
    }
    void get_registration_limits(const RULES_MATCH* match, REGISTRATION_LIMITS& limits) override
    {
        limits.clear();
        if (match) limits.bytes[1] = 3;
    }
};

}  // namespace

// A negative nation index gives null instead of a rules object.
std::unique_ptr<TRANSFER_RULES> make_denmark_rules() { return DENMARK < 0 ? nullptr : std::make_unique<DENMARK_RULES>(); }
