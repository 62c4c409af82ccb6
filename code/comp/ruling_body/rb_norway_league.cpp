// The norway league ruling body: its card rule is one row of the shared core.
#include "code/comp/ruling_body/card_rules.h"

namespace {

using enum BOOKING_COUNT;
using enum RED_RULE;
using enum CONDUCT_DATE;

// Totals 3 and 5, then every booking after.
int norway_league_tally(int total, std::int16_t& count)
{
    if (total == 3) count = 3;
    else if (total == 5) count = 2;
    else if (total > 5) count = 1;
    else return 0;
    return 1;
}
bool norway_league_one_card(int tally) { return tally == 2 || tally >= 4; }

// clang-format off
const CARD_RULE rule{per_match, &norway_league_tally, 0, true, false, one_match, none, false, false, &norway_league_one_card};
// clang-format on

class rb_norway_league final : public TABLE_RULING_BODY {
public:
    rb_norway_league() : TABLE_RULING_BODY(*ruling_body_identity(21), rule) {}
};

}  // namespace

std::unique_ptr<RULING_BODY> create_rb_norway_league() { return std::make_unique<rb_norway_league>(); }
