// The English body: a booking tally whose first two thresholds count only until dates of the season (1 March
// for five bookings, the Monday after the second Sunday of April for ten); red cards escalate.
#include "code/comp/ruling_body/card_rules.h"

#include <algorithm>

namespace {

// The Monday after the second Sunday of April of the year.
DATE april_gate(int year)
{
    DATE day = DATE::DATE_from_dmy(1, 3, static_cast<std::uint16_t>(year));
    int sundays = 0;
    while (sundays < 2) {
        if (day.get_weekday() == 6) ++sundays;
        day = day.add_days(1);
    }
    return day;
}

class rb_england final : public NAMED_RULING_BODY {
public:
    using NAMED_RULING_BODY::NAMED_RULING_BODY;

    void count_cards(const CARD_LINE& line, const FIXTURE& fixture, DISCIPLINE_RECORD& record) override
    {
        BAN_TALLY ban;
        if (line.yellow_cards > 0) {
            const int before = record.yellow_cards;
            const int next = (before / 5 + 1) * 5;
            const int tally = std::min(before + line.yellow_cards, 255);
            record.yellow_cards = static_cast<std::uint8_t>(tally);
            if (tally >= next) {
                const int season_end_year = fixture.season_year + 1;
                const DATE played = fixture_date(fixture);
                bool counts = true;
                if (next == 5) counts = played < DATE::DATE_from_dmy(1, 2, static_cast<std::uint16_t>(season_end_year));
                if (next == 10) counts = played < april_gate(season_end_year);
                if (counts) ban.add(next / 5, ban_for_yellow_cards, static_cast<std::int16_t>(tally));
            }
        }
        if (line.red_card != 0) {
            const std::uint8_t code = red_card_code(line);
            ban.add((code >= 9 && code <= 11 ? 3 : 1) + record.red_cards, ban_for_red_cards, 1);
            if (record.red_cards < 255) ++record.red_cards;
        }
        issue_tally(line, fixture, ban, discipline_today());
    }

    bool one_card_from_ban(const DISCIPLINE_RECORD& record, std::uint8_t* matches, std::uint8_t* days,
                           const CLUB_COMP* /*comp*/) const override
    {
        const int tally = record.yellow_cards;
        if (tally != 4 && tally != 9 && tally != 14 && tally != 19) return false;
        const int day_of_year = discipline_today().day;
        if (tally == 4 && day_of_year >= 101 && day_of_year <= 170) return false;
        one_match_outputs(matches, days);
        return true;
    }
};

}  // namespace

std::unique_ptr<RULING_BODY> make_rb_england(const RULING_BODY_ROW& row) { return std::make_unique<rb_england>(row); }
