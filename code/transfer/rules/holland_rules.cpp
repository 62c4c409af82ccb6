/*
 * Sets up Holland's transfer rules, which differ from the base class just in the season-end next
 * window and a loan deadline text of their own.
 */
#include <memory>

#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/transfer/rules/nation_rules.h"
#include "code/transfer/rules/rules_support.h"
#include "code/transfer/rules/transfer_rules.h"

namespace {

class HOLLAND_RULES final : public TRANSFER_RULES {
public:
    HOLLAND_RULES() : TRANSFER_RULES(holland_rules, HOLLAND, -1)
    {
        next_window_ = NEXT_WINDOW::season_end;
        loan_deadline_format_ = dutch_loan_deadline_text;
        load_windows();
    }
};

}  // namespace

// Callers must allow for null, which a negative nation index produces.
std::unique_ptr<TRANSFER_RULES> make_holland_rules() { return HOLLAND < 0 ? nullptr : std::make_unique<HOLLAND_RULES>(); }
