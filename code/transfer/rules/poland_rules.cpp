/*
 * Sets up Poland's non-EU limit and windows and leaves the checks themselves to the base class.
 */
#include <memory>

#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/transfer/rules/nation_rules.h"
#include "code/transfer/rules/rules_support.h"
#include "code/transfer/rules/transfer_rules.h"

namespace {

class POLAND_RULES final : public TRANSFER_RULES {
public:
    POLAND_RULES() : TRANSFER_RULES(poland_rules, POLAND, -1)
    {
        // Enforced in base_can_sign: a non-EU signing is refused once 5 such players are in the
        // squad. base_can_buy does not look at this limit.
        non_eu_player_limit_ = 5;
        next_window_ = NEXT_WINDOW::three_months;
        load_windows();
    }
    void get_registration_limits(const RULES_MATCH* match, REGISTRATION_LIMITS& limits) override
    {
        limits.clear();
        if (match) limits.bytes[2] = 17;
    }
};

}  // namespace

std::unique_ptr<TRANSFER_RULES> make_poland_rules() { return POLAND < 0 ? nullptr : std::make_unique<POLAND_RULES>(); }
