// The Danish body: disciplinary points, a match at 15, 30 and every 14 more; conduct bans on the next 24th.
#include "code/comp/ruling_body/card_rules.h"

namespace {

// The i-th points threshold: 15, 30, 44, 58 ...
int threshold(int i) { return i == 0 ? 15 : 30 + 14 * (i - 1); }

class rb_denmark final : public NAMED_RULING_BODY {
public:
    using NAMED_RULING_BODY::NAMED_RULING_BODY;

    void count_cards(const CARD_LINE& line, const FIXTURE& fixture, DISCIPLINE_RECORD& record) override
    {
        const DATE today = discipline_today();
        const int before = record.points;
        int points = before;
        // The red card's own points come on top of those for the bookings counted below: with two
        // bookings of code 3 or less it makes 9 + 3 + 3 = 15, exactly the first threshold.
        if (line.red_card == 1) {
            queue_conduct_ban(line, fixture, next_day_of_month(today, 24));
            points += line.yellow_cards == 2 ? 9 : 24;
        }
        for (int card = 0; card < line.yellow_cards && card < 2; ++card) {
            const int code = booking_code(line, card);
            points += code <= 3 ? 3 : code <= 6 ? 4 : 6;
        }
        // Capped before the store so that the narrowing to 16 bits cannot turn a large total
        // negative.
        points = std::min(points, 32767);
        record.points = static_cast<std::int16_t>(points);
        int matches = 0;
        // A match for each threshold above the old total and within the new one, so one game can
        // cross two: from 12, a red card without bookings gives 36, which passes 15 and 30.
        for (int i = 0; threshold(i) <= points; ++i) {
            if (threshold(i) > before) ++matches;
        }
        issue_tally(line, fixture, {matches, ban_for_points, static_cast<std::int16_t>(points)}, today);
    }

    bool one_card_from_ban(const DISCIPLINE_RECORD& record, std::uint8_t* matches, std::uint8_t* days,
                           const CLUB_COMP* /*comp*/) const override
    {
        const int points = record.points;
        // 3 is the cheapest booking, so 12 points warn and 11 do not.
        for (int i = 0; threshold(i) <= points + 3; ++i) {
            if (threshold(i) > points) {
                one_match_outputs(matches, days);
                return true;
            }
        }
        return false;
    }
};

}  // namespace

std::unique_ptr<RULING_BODY> make_rb_denmark(const RULING_BODY_ROW& row) { return std::make_unique<rb_denmark>(row); }
