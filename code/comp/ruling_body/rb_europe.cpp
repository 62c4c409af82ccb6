// The europe ruling body: its card rule is one row of the shared core.
#include "code/comp/ruling_body/card_rules.h"

namespace {

using enum BOOKING_COUNT;
using enum RED_RULE;
using enum CONDUCT_DATE;

// clang-format off
const CARD_RULE rule{per_match, &every_multiple<3>, 0, false, false, one_match, none, false, false, &next_is_multiple<3>};
// clang-format on

class rb_europe final : public TABLE_RULING_BODY {
public:
    rb_europe() : TABLE_RULING_BODY(*ruling_body_identity(1), rule) {}
};

}  // namespace

std::unique_ptr<RULING_BODY> create_rb_europe() { return std::make_unique<rb_europe>(); }
