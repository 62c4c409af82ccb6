// The world body: bookings counted per match, a ban at every even total; its season end keeps records with
// counts and lets bans stand for four years.
#include "code/comp/ruling_body/card_rules.h"
#include "code/services/service_slot.h"

namespace {

class rb_international final : public TABLE_RULING_BODY {
public:
    explicit rb_international(const RULING_BODY_ROW& row) : TABLE_RULING_BODY(row) {}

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

std::unique_ptr<RULING_BODY> make_rb_international(const RULING_BODY_ROW& row) { return std::make_unique<rb_international>(row); }
