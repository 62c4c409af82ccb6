/*
 * Builds the rules object for Turkey. The constructor sets the quotas, points the next move at the
 * season's end, ties loans to open windows and loads the windows; the one override then varies the
 * foreign player limit by competition.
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

class TURKEY_RULES final : public TRANSFER_RULES {
public:
    TURKEY_RULES() : TRANSFER_RULES(turkey_rules, TURKEY, -1)
    {
        foreign_player_limit_ = 14;
        non_eu_player_limit_ = 8;
        next_window_ = NEXT_WINDOW::season_end;
        loan_deadline_format_ = loan_deadline_text;
        load_windows();
    }

    void get_registration_limits(const RULES_MATCH* match, REGISTRATION_LIMITS& limits) override
    {
        limits.clear();
        if (!match) return;
        const std::int32_t comp = match->comp_id;
        // The tests for a non-negative id stop a match without a competition (-1) from equalling a
        // missing competition's negative id. The 0 below allows no foreign player at all, since no
        // limit is 255.
        if (comp >= 0 && (comp == TURKISH_PREMIER_DIVISION || comp == TURKISH_CUP)) limits.bytes[2] = 11;
        else if (comp >= 0 && comp == TURKISH_2__DIVISION_CATEGORY_A) limits.bytes[2] = 0;
        else if (is_reserve_comp(comp)) limits.bytes[2] = 20;
        else limits.bytes[2] = 5;
    }
};

}  // namespace

std::unique_ptr<TRANSFER_RULES> make_turkey_rules() { return TURKEY < 0 ? nullptr : std::make_unique<TURKEY_RULES>(); }
