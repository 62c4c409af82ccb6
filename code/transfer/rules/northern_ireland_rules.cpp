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
    NORTHERN_IRELAND_RULES() : TRANSFER_RULES(northern_ireland_rules, NORTHERN_IRELAND, -1) { load_windows(); }

    std::uint8_t check_eligibility(const STAFF& person, const RULES_MATCH& match) override
    {
        if (is_cup_tied(person, match, {NORTHERN_IRISH_CUP, NORTHERN_IRISH_GOLD_CUP, NORTHERN_IRISH_LEAGUE_CUP})) return 1;
        return base_check_eligibility(person, match);
    }
    int can_loan(const CLUB&, const STAFF&, std::string*, std::int16_t* code) override
    {
        set_code(code, 0);
        return 1;
    }
    void get_next_window_start(const CLUB& club, const STAFF*, int* month, int* year, int* end_month, int* end_year) override
    {
        next_window_in_three_months(*this, club, month, year, end_month, end_year, true);
    }
};

}  // namespace

std::unique_ptr<TRANSFER_RULES> make_northern_ireland_rules()
{
    return NORTHERN_IRELAND < 0 ? nullptr : std::make_unique<NORTHERN_IRELAND_RULES>();
}
