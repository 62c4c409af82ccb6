// The brazil national ruling body: its card rule is one row of the shared core.
#include "code/comp/ruling_body/card_rules.h"

namespace {

using enum BOOKING_COUNT;
using enum RED_RULE;
using enum CONDUCT_DATE;

int brazil_tally(int total, std::int16_t& count)
{
    if (total < 3) return 0;
    count = 3;
    return 1;
}

// clang-format off
const CARD_RULE rule{all, &brazil_tally, 3, true, false, brazil, in_seven_days, false, false, &next_is_multiple<3>};
// clang-format on

class rb_brazil_national final : public TABLE_RULING_BODY {
public:
    rb_brazil_national() : TABLE_RULING_BODY(*ruling_body_identity(6), rule) {}
};

}  // namespace

std::unique_ptr<RULING_BODY> create_rb_brazil_national() { return std::make_unique<rb_brazil_national>(); }
