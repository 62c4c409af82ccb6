/*
 * Adds a cup-tie rule and a registration limit to the base rules for Brazil. Eligibility is
 * settled in order: exempt cases first, then the cup tie, then the base check.
 */
#include <memory>

#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/transfer/rules/nation_rules.h"
#include "code/transfer/rules/rules_support.h"
#include "code/transfer/rules/transfer_rules.h"
#include "code/transfer/transfer_offer.h"

namespace {

class BRAZIL_RULES final : public TRANSFER_RULES {
public:
    BRAZIL_RULES() : TRANSFER_RULES(brazil_rules, BRAZIL, -1)
    {
        foreign_player_limit_ = 3;
        next_window_ = NEXT_WINDOW::three_months;
        load_windows();
    }

    std::uint8_t check_eligibility(const STAFF& person, const RULES_MATCH& match) override
    {
        // These cases return 0 at once and so skip the base check as well.
        if (match.comp_id < 0 || person.player < 0 || is_friendly_or_reserve(match.comp_id)) return 0;
        // The match's own competition is the whole list, so the tie is tested per competition
        // rather than across a group.
        if (is_cup_tied(person, match, {match.comp_id})) return 4;
        return base_check_eligibility(person, match);
    }
    void get_registration_limits(const RULES_MATCH* match, REGISTRATION_LIMITS& limits) override
    {
        limits.clear();
        if (match && !is_reserve_comp(match->comp_id)) limits.bytes[2] = 5;
    }
};

}  // namespace

std::unique_ptr<TRANSFER_RULES> make_brazil_rules() { return BRAZIL < 0 ? nullptr : std::make_unique<BRAZIL_RULES>(); }
