// The poland ruling body: its card rule is one row of the shared core.
#include "code/comp/ruling_body/card_rules.h"

namespace {

using enum BOOKING_COUNT;
using enum RED_RULE;
using enum CONDUCT_DATE;

// Totals 4 and 7 bring 1 match, every even total from 10 brings 2.
int poland_tally(int total, std::int16_t& count)
{
    count = static_cast<std::int16_t>(total);
    if (total == 4 || total == 7) return 1;
    return total >= 10 && total % 2 == 0 ? 2 : 0;
}
bool poland_one_card(int tally) { return tally == 3 || tally == 6 || tally == 9 || (tally >= 11 && tally % 2 == 1); }

// clang-format off
const CARD_RULE rule{one_by_one, &poland_tally, 0, false, false, one_match, next_thursday, false, true, &poland_one_card};
// clang-format on

class rb_poland final : public TABLE_RULING_BODY {
public:
    rb_poland() : TABLE_RULING_BODY(*ruling_body_identity(31), rule) {}
};

}  // namespace

std::unique_ptr<RULING_BODY> create_rb_poland() { return std::make_unique<rb_poland>(); }
