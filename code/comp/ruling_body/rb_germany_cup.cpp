// The germany cup ruling body: its card rule is one row of the shared core.
#include "code/comp/ruling_body/card_rules.h"

namespace {

using enum BOOKING_COUNT;
using enum RED_RULE;
using enum CONDUCT_DATE;

// clang-format off
const CARD_RULE rule{per_match, &every_multiple<5>, 0, false, false, germany, in_seven_days, false, true, &next_is_multiple<5>};
// clang-format on

class rb_germany_cup final : public TABLE_RULING_BODY {
public:
    rb_germany_cup() : TABLE_RULING_BODY(*ruling_body_identity(14), rule) {}
};

}  // namespace

std::unique_ptr<RULING_BODY> create_rb_germany_cup() { return std::make_unique<rb_germany_cup>(); }
