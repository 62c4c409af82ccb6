// The argentina ruling body: its card rule is one row of the shared core.
#include "code/comp/ruling_body/card_rules.h"

namespace {

using enum BOOKING_COUNT;
using enum RED_RULE;
using enum CONDUCT_DATE;

// clang-format off
const CARD_RULE rule{all, &every_multiple<5>, 0, false, false, one_match, none, false, false, &next_is_multiple<5>};
// clang-format on

class rb_argentina final : public TABLE_RULING_BODY {
public:
    rb_argentina() : TABLE_RULING_BODY(*ruling_body_identity(3), rule) {}
};

}  // namespace

std::unique_ptr<RULING_BODY> create_rb_argentina() { return std::make_unique<rb_argentina>(); }
