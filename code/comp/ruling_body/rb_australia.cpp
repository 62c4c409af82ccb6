// The australia ruling body: its card rule is one row of the shared core.
#include "code/comp/ruling_body/card_rules.h"

namespace {

using enum BOOKING_COUNT;
using enum RED_RULE;
using enum CONDUCT_DATE;

// Total 5, then every odd total from 7.
int australia_tally(int total, std::int16_t& count)
{
    count = static_cast<std::int16_t>(total);
    return total == 5 || (total >= 7 && total % 2 == 1) ? 1 : 0;
}
bool australia_one_card(int tally) { return tally == 4 || (tally >= 6 && tally % 2 == 0); }

// clang-format off
const CARD_RULE rule{per_match, &australia_tally, 0, false, true, australia, none, false, true, &australia_one_card};
// clang-format on

class rb_australia final : public TABLE_RULING_BODY {
public:
    rb_australia() : TABLE_RULING_BODY(*ruling_body_identity(34), rule) {}
};

}  // namespace

std::unique_ptr<RULING_BODY> create_rb_australia() { return std::make_unique<rb_australia>(); }
