// The Scottish cup body: a ban for every two bookings; a red card also puts points on the league body's record,
// and a points ban there takes the place of the cup's own ban.
#include "code/comp/ruling_body/card_rules.h"

#include "code/services/service_slot.h"

namespace {

constexpr int league_body = 24;

class rb_scotland_cup final : public NAMED_RULING_BODY {
public:
    using NAMED_RULING_BODY::NAMED_RULING_BODY;

    void count_cards(const CARD_LINE& line, const FIXTURE& fixture, DISCIPLINE_RECORD& record) override
    {
        BAN_TALLY ban;
        const int tally = record.yellow_cards + line.yellow_cards;
        if (line.red_card == 1) ban.add(1, ban_for_red_cards, 1);
        if (tally >= 2) ban.add(tally / 2, ban_for_yellow_cards, static_cast<std::int16_t>(tally));
        record.yellow_cards = static_cast<std::uint8_t>(tally >= 2 ? tally % 2 : tally);
        if (line.red_card == 1 && line.yellow_cards <= 1) {
            if (RULING_BODY* league = service<DISCIPLINE_CALLS>().get_ruling_body(league_body)) {
                if (DISCIPLINE_RECORD* points = league->get_discipline_record(line.person, true)) {
                    points->points = static_cast<std::int16_t>(std::min(points->points + 12, 32767));
                    if (league->check_points_ban(line.person, fixture) == 1) return;
                }
            }
        }
        issue_tally(line, fixture, ban, discipline_today());
    }

    bool one_card_from_ban(const DISCIPLINE_RECORD& record, std::uint8_t* matches, std::uint8_t* days,
                           const CLUB_COMP* /*comp*/) const override
    {
        if (record.yellow_cards < 1) return false;
        one_match_outputs(matches, days);
        return true;
    }
};

}  // namespace

std::unique_ptr<RULING_BODY> make_rb_scotland_cup(const RULING_BODY_ROW& row) { return std::make_unique<rb_scotland_cup>(row); }
