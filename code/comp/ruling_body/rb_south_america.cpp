// The south america ruling body: its card rule is one row of the shared core.
#include "code/comp/ruling_body/card_rules.h"

namespace {

using enum BOOKING_COUNT;
using enum RED_RULE;
using enum CONDUCT_DATE;

// clang-format off
const CARD_RULE rule{per_match, &every_multiple<2>, 0, false, false, one_match, none, false, false, &odd_tally};
// clang-format on

class rb_south_america final : public TABLE_RULING_BODY {
public:
    rb_south_america() : TABLE_RULING_BODY(*ruling_body_identity(2), rule) {}
};

}  // namespace

std::unique_ptr<RULING_BODY> create_rb_south_america() { return std::make_unique<rb_south_america>(); }
