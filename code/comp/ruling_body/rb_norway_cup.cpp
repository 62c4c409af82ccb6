// The norway cup ruling body: its card rule is one row of the shared core.
#include "code/comp/ruling_body/card_rules.h"

namespace {

using enum BOOKING_COUNT;
using enum RED_RULE;
using enum CONDUCT_DATE;

// Every booking from the 2nd on.
int norway_cup_tally(int total, std::int16_t& count)
{
    if (total < 2) return 0;
    count = total == 2 ? 2 : 1;
    return 1;
}
bool norway_cup_one_card(int tally) { return tally == 1; }

// clang-format off
const CARD_RULE rule{per_match, &norway_cup_tally, 0, true, false, one_match, none, false, false, &norway_cup_one_card};
// clang-format on

class rb_norway_cup final : public TABLE_RULING_BODY {
public:
    rb_norway_cup() : TABLE_RULING_BODY(*ruling_body_identity(22), rule) {}
};

}  // namespace

std::unique_ptr<RULING_BODY> create_rb_norway_cup() { return std::make_unique<rb_norway_cup>(); }
