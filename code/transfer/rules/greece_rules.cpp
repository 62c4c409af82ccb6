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
        load_windows();
    }
    void get_registration_limits(const RULES_MATCH* match, REGISTRATION_LIMITS& limits) override
    {
        limits.clear();
        if (match) limits.bytes[5] = match->comp_id >= 0 && match->comp_id == GREEK_PREMIER_DIVISION ? 3 : 5;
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

std::unique_ptr<TRANSFER_RULES> make_greece_rules() { return GREECE < 0 ? nullptr : std::make_unique<GREECE_RULES>(); }
