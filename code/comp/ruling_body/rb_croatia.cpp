// The croatia ruling body: its card rule is one row of the shared core.
#include "code/comp/ruling_body/card_rules.h"

namespace {

using enum BOOKING_COUNT;
using enum RED_RULE;
using enum CONDUCT_DATE;

// clang-format off
const CARD_RULE rule{one_by_one, &every_multiple<3>, 0, false, false, one_match, next_thursday, false, true, &next_is_multiple<3>};
// clang-format on

class rb_croatia final : public TABLE_RULING_BODY {
public:
    rb_croatia() : TABLE_RULING_BODY(*ruling_body_identity(33), rule) {}
};

}  // namespace

std::unique_ptr<RULING_BODY> create_rb_croatia() { return std::make_unique<rb_croatia>(); }
