// The spain cup ruling body: its card rule is one row of the shared core.
#include "code/comp/ruling_body/card_rules.h"

namespace {

using enum BOOKING_COUNT;
using enum RED_RULE;
using enum CONDUCT_DATE;

// clang-format off
const CARD_RULE rule{per_match, &every_multiple<2>, 0, false, false, one_match, tomorrow, false, false, &odd_tally};
// clang-format on

class rb_spain_cup final : public TABLE_RULING_BODY {
public:
    rb_spain_cup() : TABLE_RULING_BODY(*ruling_body_identity(27), rule) {}
};

}  // namespace

std::unique_ptr<RULING_BODY> create_rb_spain_cup() { return std::make_unique<rb_spain_cup>(); }
