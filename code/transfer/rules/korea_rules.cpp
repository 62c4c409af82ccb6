/*
 * Sets up South Korea's limits and windows and leaves the decisions on signing, buying and
 * eligibility to the base class.
 */
#include <memory>

#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/transfer/rules/nation_rules.h"
#include "code/transfer/rules/rules_support.h"
#include "code/transfer/rules/transfer_rules.h"

namespace {

class KOREA_RULES final : public TRANSFER_RULES {
public:
    KOREA_RULES() : TRANSFER_RULES(korea_rules, SOUTH_KOREA, -1)
    {
        // base_can_sign refuses a foreigner once 7 are in the squad; base_can_buy refuses when the
        // squad plus the net arrivals would exceed 7.
        foreign_player_limit_ = 7;
        next_window_ = NEXT_WINDOW::season_end;
        load_windows();
    }
    void get_registration_limits(const RULES_MATCH* match, REGISTRATION_LIMITS& limits) override
    {
        limits.clear();
        if (match) limits.bytes[0] = 4;
    }
};

}  // namespace

std::unique_ptr<TRANSFER_RULES> make_korea_rules() { return SOUTH_KOREA < 0 ? nullptr : std::make_unique<KOREA_RULES>(); }
