// The world body: bookings counted per match, a ban at every even total; its season end keeps records with
// counts and lets bans stand for four years.
#include "code/comp/ruling_body/card_rules.h"
#include "code/services/service_slot.h"

namespace {

using enum BOOKING_COUNT;
using enum RED_RULE;
using enum CONDUCT_DATE;

// clang-format off
const CARD_RULE rule{per_match, &every_multiple<2>, 0, false, false, one_match, none, false, false, &odd_tally};
// clang-format on

class rb_international final : public TABLE_RULING_BODY {
public:
    rb_international() : TABLE_RULING_BODY(*ruling_body_identity(0), rule) {}

    void new_season() override
    {
        const DISCIPLINE_CALLS& discipline = service<DISCIPLINE_CALLS>();
        const int year = discipline_today().year;
        for (DISCIPLINE_RECORD& record : mutable_records()) {
            if (record.person == -1) continue;
            if (record.ban < 0) {
                if (record.yellow_cards == 0 && record.red_cards == 0) release_record(record);
                continue;
            }
            const BODY_BAN_RECORD* ban = discipline.get_ban(record.ban);
            if (ban != nullptr && year - DATE(ban->start).year < 4) continue;
            discipline.remove_ban(record.ban);
            release_record(record);
        }
        compact_records();
    }
};

}  // namespace

std::unique_ptr<RULING_BODY> create_rb_international() { return std::make_unique<rb_international>(); }
