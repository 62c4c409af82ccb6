/*
 * Sets up Russia's windows and loan deadline text and leaves the checks to the base class.
 */
#include <memory>

#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/transfer/rules/nation_rules.h"
#include "code/transfer/rules/rules_support.h"
#include "code/transfer/rules/transfer_rules.h"

namespace {

class RUSSIA_RULES final : public TRANSFER_RULES {
public:
    RUSSIA_RULES() : TRANSFER_RULES(russia_rules, RUSSIA, -1)
    {
        // Three months ahead with wrap-around: month 10 gives 13, reported as month 1 of the next
        // year.
        next_window_ = NEXT_WINDOW::three_months;
        // A format here makes the base can_loan refuse loans outside the windows; without one it
        // allows them at any date.
        loan_deadline_format_ = loan_deadline_text;
        load_windows();
    }
    void get_registration_limits(const RULES_MATCH* match, REGISTRATION_LIMITS& limits) override
    {
        limits.clear();
        if (match) limits.bytes[2] = 7;
    }
};

}  // namespace

std::unique_ptr<TRANSFER_RULES> make_russia_rules() { return RUSSIA < 0 ? nullptr : std::make_unique<RUSSIA_RULES>(); }
