// The japan league ruling body: its card rule is one row of the shared core.
#include "code/comp/ruling_body/card_rules.h"

namespace {

using enum BOOKING_COUNT;
using enum RED_RULE;
using enum CONDUCT_DATE;

// clang-format off
const CARD_RULE rule{all, &every_multiple<3>, 0, false, false, japan_league, none, false, true, &next_is_multiple<3>};
// clang-format on

class rb_japan_league final : public TABLE_RULING_BODY {
public:
    rb_japan_league() : TABLE_RULING_BODY(*ruling_body_identity(19), rule) {}
};

}  // namespace

std::unique_ptr<RULING_BODY> create_rb_japan_league() { return std::make_unique<rb_japan_league>(); }
