// The belgium cup ruling body: its card rule is one row of the shared core.
#include "code/comp/ruling_body/card_rules.h"

namespace {

using enum BOOKING_COUNT;
using enum RED_RULE;
using enum CONDUCT_DATE;

// clang-format off
const CARD_RULE rule{per_match, &every_multiple<3>, 0, false, false, one_match, next_15th, false, false, &next_is_multiple<3>};
// clang-format on

class rb_belgium_cup final : public TABLE_RULING_BODY {
public:
    rb_belgium_cup() : TABLE_RULING_BODY(*ruling_body_identity(5), rule) {}
};

}  // namespace

std::unique_ptr<RULING_BODY> create_rb_belgium_cup() { return std::make_unique<rb_belgium_cup>(); }
