// The korea ruling body: its card rule is one row of the shared core.
#include "code/comp/ruling_body/card_rules.h"

namespace {

using enum BOOKING_COUNT;
using enum RED_RULE;
using enum CONDUCT_DATE;

// Totals 3, 5, 7 ...: count 3 at the first, 2 after.
int korea_tally(int total, std::int16_t& count)
{
    if (total < 3 || total % 2 == 0) return 0;
    count = total == 3 ? 3 : 2;
    return 1;
}
bool korea_one_card(int tally) { return tally % 3 == 2; }

// clang-format off
const CARD_RULE rule{all, &korea_tally, 0, false, false, one_match, tomorrow, false, false, &korea_one_card};
// clang-format on

class rb_korea final : public TABLE_RULING_BODY {
public:
    rb_korea() : TABLE_RULING_BODY(*ruling_body_identity(42), rule) {}
};

}  // namespace

std::unique_ptr<RULING_BODY> create_rb_korea() { return std::make_unique<rb_korea>(); }
