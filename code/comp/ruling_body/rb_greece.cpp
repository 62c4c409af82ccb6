// The greece ruling body: its card rule is one row of the shared core.
#include "code/comp/ruling_body/card_rules.h"

namespace {

using enum BOOKING_COUNT;
using enum RED_RULE;
using enum CONDUCT_DATE;

// Multiples of 3 bring a match for every 3 bookings.
int greece_tally(int total, std::int16_t& count)
{
    if (total <= 0 || total % 3 != 0) return 0;
    count = static_cast<std::int16_t>(total);
    return total / 3;
}

// clang-format off
const CARD_RULE rule{one_by_one, &greece_tally, 0, false, false, one_match, next_thursday, false, true, &next_is_multiple<3>};
// clang-format on

class rb_greece final : public TABLE_RULING_BODY {
public:
    rb_greece() : TABLE_RULING_BODY(*ruling_body_identity(32), rule) {}
};

}  // namespace

std::unique_ptr<RULING_BODY> create_rb_greece() { return std::make_unique<rb_greece>(); }
