// The United States body: disciplinary points by offence; from 21 points every booked match brings a ban, and
// at 32 the ban takes 11 points off.
#include "code/comp/ruling_body/card_rules.h"

namespace {

// Scores each booking by its offence code and adds one match to the ban at 21 points or more, with
// another for a red card. The running points stay on the record, so the band from 21 to 31 bans
// again on the next call, while 32 or more costs 11 points.
class rb_usa final : public NAMED_RULING_BODY {
public:
    using NAMED_RULING_BODY::NAMED_RULING_BODY;

    void count_cards(const CARD_LINE& line, const FIXTURE& fixture, DISCIPLINE_RECORD& record) override
    {
        int points = record.points;
        BAN_TALLY ban;
        for (int card = 0; card < line.yellow_cards && card < 2; ++card) {
            const int code = booking_code(line, card);
            points += code <= 3 ? 1 : code <= 6 ? 2 : 4;
        }
        if (points >= 32) {
            // From 33 points 22 remain, still inside the lower band.
            ban.add(1, ban_for_points, 11);
            points -= 11;
        } else if (points >= 21) {
            ban.add(1, ban_for_points, 21);
        }
        record.points = static_cast<std::int16_t>(std::min(points, 32767));
        if (line.red_card == 1) ban.add(1, ban_for_red_cards, 1);
        issue_tally(line, fixture, ban, discipline_today());
    }

    bool one_card_from_ban(const DISCIPLINE_RECORD& record, std::uint8_t* matches, std::uint8_t* days,
                           const CLUB_COMP* /*comp*/) const override
    {
        // The lightest offence adds 1, which takes 20 to the threshold of 21.
        if (record.points != 20) return false;
        one_match_outputs(matches, days);
        return true;
    }
};

}  // namespace

std::unique_ptr<RULING_BODY> make_rb_usa(const RULING_BODY_ROW& row) { return std::make_unique<rb_usa>(row); }
