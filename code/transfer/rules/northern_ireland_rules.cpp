/*
 * Adds a cup-tie test for three cups to the base eligibility check and otherwise relies on the
 * base rules.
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

class NORTHERN_IRELAND_RULES final : public TRANSFER_RULES {
public:
    NORTHERN_IRELAND_RULES() : TRANSFER_RULES(northern_ireland_rules, NORTHERN_IRELAND, -1)
    {
        // Looks three months ahead, but not before the season's end: if that lands in month 3 and
        // the season ends in month 5 of the same year, 5 is reported.
        next_window_ = NEXT_WINDOW::three_months_at_least_season_end;
        load_windows();
    }

    std::uint8_t check_eligibility(const STAFF& person, const RULES_MATCH& match) override
    {
        // Tested first, so reason 1 wins over whatever the base check would report.
        if (is_cup_tied(person, match, {NORTHERN_IRISH_CUP, NORTHERN_IRISH_GOLD_CUP, NORTHERN_IRISH_LEAGUE_CUP})) return 1;
        return base_check_eligibility(person, match);
    }
};

}  // namespace

std::unique_ptr<TRANSFER_RULES> make_northern_ireland_rules()
{
    return NORTHERN_IRELAND < 0 ? nullptr : std::make_unique<NORTHERN_IRELAND_RULES>();
}
