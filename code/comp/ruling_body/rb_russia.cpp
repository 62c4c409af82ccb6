// The russia ruling body: its card rule is one row of the shared core.
#include "code/comp/ruling_body/card_rules.h"

namespace {

using enum BOOKING_COUNT;
using enum RED_RULE;
using enum CONDUCT_DATE;

int russia_tally(int total, std::int16_t& count)
{
    if (total < 4) return 0;
    count = 4;
    return 1;
}
bool russia_one_card(int tally) { return tally == 3; }

// clang-format off
const CARD_RULE rule{all, &russia_tally, 4, false, false, one_match, next_thursday, false, true, &russia_one_card};
// clang-format on

class rb_russia final : public TABLE_RULING_BODY {
public:
    rb_russia() : TABLE_RULING_BODY(*ruling_body_identity(39), rule) {}
};

}  // namespace

std::unique_ptr<RULING_BODY> create_rb_russia() { return std::make_unique<rb_russia>(); }
