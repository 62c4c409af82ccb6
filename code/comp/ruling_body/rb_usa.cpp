// The United States body: disciplinary points by offence; from 21 points every booked match brings a ban, and
// at 32 the ban takes 11 points off.
#include "code/comp/ruling_body/card_rules.h"

namespace {

class rb_usa final : public NAMED_RULING_BODY {
public:
    explicit rb_usa(const RULING_BODY_ROW& row) : NAMED_RULING_BODY(row) {}

    void process_cards(const CARD_LINE& line, const FIXTURE& fixture) override
    {
        if (line.yellow_cards == 0 && line.red_card == 0) return;
        DISCIPLINE_RECORD* record = get_discipline_record(line.person, true);
        if (record == nullptr) return;
        int points = record->points;
        int matches = 0;
        std::uint8_t reason = 0;
        std::int16_t count = 0;
        for (int card = 0; card < line.yellow_cards && card < 2; ++card) {
            const int code = card == 0 ? line.first_code : line.second_code;
            points += code <= 3 ? 1 : code <= 6 ? 2 : 4;
        }
        if (points >= 32) {
            matches = 1;
            points -= 11;
            reason = ban_for_points;
            count = 11;
        } else if (points >= 21) {
            matches = 1;
            reason = ban_for_points;
            count = 21;
        }
        record->points = static_cast<std::int16_t>(std::min(points, 32767));
        if (line.red_card == 1) {
            matches += 1;
            reason = ban_for_red_cards;
            count = 1;
        }
        if (matches == 0) return;
        issue_ban(line.person, make_ban(static_cast<std::uint8_t>(matches), reason, count, line, discipline_today()), fixture);
    }

    bool one_card_from_ban(const DISCIPLINE_RECORD& record, std::uint8_t* matches, std::uint8_t* days,
                           const CLUB_COMP* /*comp*/) const override
    {
        if (record.points != 20) return false;
        one_match_outputs(matches, days);
        return true;
    }
};

}  // namespace

std::unique_ptr<RULING_BODY> make_rb_usa(const RULING_BODY_ROW& row) { return std::make_unique<rb_usa>(row); }
