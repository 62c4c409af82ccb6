#include <memory>

#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/transfer/rules/nation_rules.h"
#include "code/transfer/rules/rules_support.h"
#include "code/transfer/rules/transfer_rules.h"

namespace {

class POLAND_RULES final : public TRANSFER_RULES {
public:
    POLAND_RULES() : TRANSFER_RULES(poland_rules, POLAND, -1)
    {
        non_eu_player_limit_ = 5;
        load_windows();
    }
    void get_registration_limits(const RULES_MATCH* match, REGISTRATION_LIMITS& limits) override
    {
        limits.clear();
        if (match) limits.bytes[2] = 17;
    }
    int can_loan(const CLUB&, const STAFF&, std::string*, std::int16_t* code) override
    {
        set_code(code, 0);
        return 1;
    }
    void get_next_window_start(const CLUB& club, const STAFF*, int* month, int* year, int* end_month, int* end_year) override
    {
        next_window_in_three_months(*this, club, month, year, end_month, end_year, false);
    }
};

}  // namespace

std::unique_ptr<TRANSFER_RULES> make_poland_rules() { return POLAND < 0 ? nullptr : std::make_unique<POLAND_RULES>(); }
