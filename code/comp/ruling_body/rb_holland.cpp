// The holland ruling body: its card rule is one row of the shared core.
#include "code/comp/ruling_body/card_rules.h"

namespace {

using enum BOOKING_COUNT;
using enum RED_RULE;
using enum CONDUCT_DATE;

// The 3rd booking and every booking from the 5th on.
int holland_tally(int total, std::int16_t& count)
{
    count = static_cast<std::int16_t>(total);
    return total == 3 || total >= 5 ? 1 : 0;
}
bool holland_one_card(int tally) { return tally == 2; }

// clang-format off
const CARD_RULE rule{one_by_one, &holland_tally, 0, false, false, one_match, next_thursday, false, true, &holland_one_card};
// clang-format on

class rb_holland final : public TABLE_RULING_BODY {
public:
    rb_holland() : TABLE_RULING_BODY(*ruling_body_identity(15), rule) {}
};

}  // namespace

std::unique_ptr<RULING_BODY> create_rb_holland() { return std::make_unique<rb_holland>(); }
