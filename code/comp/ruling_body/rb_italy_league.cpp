// The italy league ruling body: its card rule is one row of the shared core.
#include "code/comp/ruling_body/card_rules.h"

namespace {

using enum BOOKING_COUNT;
using enum RED_RULE;
using enum CONDUCT_DATE;

// Totals 4 and 7, then every odd total from 9; the count is the bookings since the previous ban.
int italy_tally(int total, std::int16_t& count)
{
    if (total == 4) count = 4;
    else if (total == 7) count = 3;
    else if (total >= 9 && total % 2 == 1) count = 2;
    else return 0;
    return 1;
}
bool italy_one_card(int tally) { return tally == 3 || tally == 6 || (tally > 7 && tally % 2 == 0); }

// clang-format off
const CARD_RULE rule{per_match, &italy_tally, 0, false, false, one_match, next_thursday, true, false, &italy_one_card};
// clang-format on

class rb_italy_league final : public TABLE_RULING_BODY {
public:
    rb_italy_league() : TABLE_RULING_BODY(*ruling_body_identity(17), rule) {}
};

}  // namespace

std::unique_ptr<RULING_BODY> create_rb_italy_league() { return std::make_unique<rb_italy_league>(); }
