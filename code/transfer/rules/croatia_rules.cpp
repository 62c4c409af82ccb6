/*
 * Sets up Croatia's transfer rules, with a season-end next window and a single registration limit
 * that is filled in when a match is given.
 */
#include <memory>

#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/transfer/rules/nation_rules.h"
#include "code/transfer/rules/rules_support.h"
#include "code/transfer/rules/transfer_rules.h"

namespace {

class CROATIA_RULES final : public TRANSFER_RULES {
public:
    CROATIA_RULES() : TRANSFER_RULES(croatia_rules, CROATIA, -1)
    {
        next_window_ = NEXT_WINDOW::season_end;
        load_windows();
    }
    void get_registration_limits(const RULES_MATCH* match, REGISTRATION_LIMITS& limits) override
    {
        limits.clear();
        if (match) limits.bytes[5] = 6;
    }
};

}  // namespace

// Returns null when the nation index is negative, so the result needs a check before use.
std::unique_ptr<TRANSFER_RULES> make_croatia_rules() { return CROATIA < 0 ? nullptr : std::make_unique<CROATIA_RULES>(); }
