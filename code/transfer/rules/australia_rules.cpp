/*
 * Sets up Australia's transfer rules, which consist of a foreign player limit, a season-end next
 * window, a loan deadline text and one registration limit that applies when a match is given.
 */
#include <memory>

#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/transfer/rules/nation_rules.h"
#include "code/transfer/rules/rules_support.h"
#include "code/transfer/rules/transfer_rules.h"

namespace {

class AUSTRALIA_RULES final : public TRANSFER_RULES {
public:
    AUSTRALIA_RULES() : TRANSFER_RULES(australia_rules, AUSTRALIA, -1)
    {
        foreign_player_limit_ = 6;
        next_window_ = NEXT_WINDOW::season_end;
        loan_deadline_format_ = loan_deadline_text;
        load_windows();
    }
    void get_registration_limits(const RULES_MATCH* match, REGISTRATION_LIMITS& limits) override
    {
        limits.clear();
        if (match) limits.bytes[2] = 5;
    }
};

}  // namespace

// A negative nation index yields a null pointer, so the caller must test the result before using
// it.
std::unique_ptr<TRANSFER_RULES> make_australia_rules() { return AUSTRALIA < 0 ? nullptr : std::make_unique<AUSTRALIA_RULES>(); }
