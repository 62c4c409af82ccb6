#include <memory>

#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/transfer/rules/nation_rules.h"
#include "code/transfer/rules/rules_support.h"
#include "code/transfer/rules/transfer_rules.h"

namespace {

class WALES_RULES final : public TRANSFER_RULES {
public:
    WALES_RULES() : TRANSFER_RULES(wales_rules, WALES, -1)
    {
        load_windows();
    }
    int can_loan(const CLUB&, const STAFF&, std::string*, std::int16_t* code) override
    {
        set_code(code, 0);
        return 1;
    }
    void get_next_window_start(const CLUB& club, const STAFF*, int* month, int* year, int* end_month, int* end_year) override
    {
        next_window_at_season_end(*this, club, month, year, end_month, end_year);
    }
};

}  // namespace

std::unique_ptr<TRANSFER_RULES> make_wales_rules() { return WALES < 0 ? nullptr : std::make_unique<WALES_RULES>(); }
