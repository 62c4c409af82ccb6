/*
 * Sets up Greece's transfer rules, with a limit on players from outside the EU and a season-end
 * next window.
 */
#include <memory>

#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/transfer/rules/nation_rules.h"
#include "code/transfer/rules/rules_support.h"
#include "code/transfer/rules/transfer_rules.h"

namespace {

class GREECE_RULES final : public TRANSFER_RULES {
public:
    GREECE_RULES() : TRANSFER_RULES(greece_rules, GREECE, -1)
    {
        non_eu_player_limit_ = 6;
        next_window_ = NEXT_WINDOW::season_end;
        load_windows();
    }
    void get_registration_limits(const RULES_MATCH* match, REGISTRATION_LIMITS& limits) override
    {
        limits.clear();
        // The premier division gets 3 and other matches get 5, including a match whose competition
        // is negative.
        if (match) limits.bytes[5] = match->comp_id >= 0 && match->comp_id == GREEK_PREMIER_DIVISION ? 3 : 5;
    }
};

}  // namespace

// Returns null when the nation index is negative.
std::unique_ptr<TRANSFER_RULES> make_greece_rules() { return GREECE < 0 ? nullptr : std::make_unique<GREECE_RULES>(); }
