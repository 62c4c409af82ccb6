// The Irish body: bookings counted one by one, thresholds at 5, 8, 11 and every third after, and a booking
// forgiven for each clean match once five have passed without a card. Bans start a fortnight later.
#include "code/comp/ruling_body/card_rules.h"

namespace {

int matches_at(int tally)
{
    if (tally == 5 || tally == 8) return 1;
    if (tally == 11) return 2;
    return tally >= 14 && (tally - 14) % 3 == 0 ? 3 : 0;
}

class rb_ireland final : public NAMED_RULING_BODY {
public:
    explicit rb_ireland(const RULING_BODY_ROW& row) : NAMED_RULING_BODY(row) {}

    // Clean matches must come through here as well as carded ones, since they move the window and
    // can lower the tally.
    void process_cards(const CARD_LINE& line, const FIXTURE& fixture) override
    {
        DISCIPLINE_RECORD* record = get_discipline_record(line.person, true);
        if (record == nullptr) return;
        const DATE today = discipline_today();
        const bool carded = line.yellow_cards > 0 || line.red_card != 0;
        // Bit 4 is the newest match and bit 0 the oldest of five; the shift drops the oldest. The
        // upper three bits of the byte are kept as they were.
        const unsigned window = ((record->history[0] & 0x1Fu) >> 1) | (carded ? 0x10u : 0u);
        record->history[0] = static_cast<std::uint8_t>((record->history[0] & 0xE0) | window);
        if (!carded) {
            // After a card the window runs 0x10, 8, 4, 2, 1, 0, so the fifth clean match in a row
            // is the first to forgive. A tally lowered from 5 to 4 can reach 5 again and bring
            // another ban.
            if (window == 0 && record->yellow_cards > 0) --record->yellow_cards;
            return;
        }
        BAN_TALLY ban;
        // Checked after each booking, not once per match: two bookings on a tally of 4 end at 6,
        // but the ban at 5 still counts.
        for (int card = 0; card < line.yellow_cards && card < 2; ++card) {
            if (record->yellow_cards < 255) ++record->yellow_cards;
            if (const int m = matches_at(record->yellow_cards)) ban.add(m, ban_for_yellow_cards, record->yellow_cards);
        }
        if (line.red_card == 1) {
            queue_conduct_ban(line, fixture, next_thursday(today));
            ban.add(1, ban_for_red_cards, 1);
        }
        issue_tally(line, fixture, ban, today.add_days(14));
    }

    bool one_card_from_ban(const DISCIPLINE_RECORD& record, std::uint8_t* matches, std::uint8_t* days,
                           const CLUB_COMP* /*comp*/) const override
    {
        const int tally = record.yellow_cards;
        // One short of a threshold: 4, 7, 10, 13 and so on.
        if (tally < 4 || (tally - 4) % 3 != 0) return false;
        one_match_outputs(matches, days);
        return true;
    }
};

}  // namespace

std::unique_ptr<RULING_BODY> make_rb_ireland(const RULING_BODY_ROW& row) { return std::make_unique<rb_ireland>(row); }
