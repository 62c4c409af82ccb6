// The sweden league ruling body: its card rule is one row of the shared core.
#include "code/comp/ruling_body/card_rules.h"

namespace {

using enum BOOKING_COUNT;
using enum RED_RULE;
using enum CONDUCT_DATE;

// Total 3, then every odd total from 5.
int sweden_tally(int total, std::int16_t& count)
{
    if (total == 3) count = 3;
    else if (total >= 5 && total % 2 == 1) count = 2;
    else return 0;
    return 1;
}
bool sweden_one_card(int tally) { return tally != 0 && tally % 2 == 0; }

// clang-format off
const CARD_RULE rule{per_match, &sweden_tally, 0, false, false, one_match, tomorrow, false, false, &sweden_one_card};
// clang-format on

class rb_sweden_league final : public TABLE_RULING_BODY {
public:
    rb_sweden_league() : TABLE_RULING_BODY(*ruling_body_identity(28), rule) {}
};

}  // namespace

std::unique_ptr<RULING_BODY> create_rb_sweden_league() { return std::make_unique<rb_sweden_league>(); }
