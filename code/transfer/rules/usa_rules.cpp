/*
 * Builds the rules object for the United States: loans depend on an open window, and a single
 * foreign player limit applies outside one exempt competition. Without a nation id the factory
 * returns null.
 */
#include <memory>

#include "base/comp_text.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_item.h"
#include "code/transfer/rules/nation_rules.h"
#include "code/transfer/rules/rules_support.h"
#include "code/transfer/rules/transfer_rules.h"
#include "code/transfer/transfer_offer.h"

namespace {

class USA_RULES final : public TRANSFER_RULES {
public:
    USA_RULES() : TRANSFER_RULES(usa_rules, UNITED_STATES, -1)
    {
        foreign_player_limit_ = 8;
        loan_deadline_format_ = loan_deadline_text;
        load_windows();
    }

    std::uint8_t check_eligibility(const STAFF& person, const RULES_MATCH& match) override
    {
        // These matches return before the base check, so none of its refusals can apply to them.
        if (is_friendly_or_reserve(match.comp_id)) return 0;
        return base_check_eligibility(person, match);
    }
    void get_registration_limits(const RULES_MATCH* match, REGISTRATION_LIMITS& limits) override
    {
        limits.clear();
        // A match without a competition (-1) still gets the limit of 8, even if the exempt
        // competition's own id is negative.
        if (match && !(match->comp_id >= 0 && match->comp_id == AMERICAN_MLS_ALL_STARS)) limits.bytes[2] = 8;
    }
};

}  // namespace

std::unique_ptr<TRANSFER_RULES> make_usa_rules() { return UNITED_STATES < 0 ? nullptr : std::make_unique<USA_RULES>(); }
