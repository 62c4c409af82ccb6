// The French body: a window of the player's last ten matches; a third booked match within ten brings a ban the
// next Thursday. Every line is seen, so every player who plays under the body has a record.
#include "code/comp/ruling_body/card_rules.h"

#include <bit>
#include <cstring>

namespace {

constexpr unsigned newest = 1u << 9;

class rb_france final : public NAMED_RULING_BODY {
public:
    explicit rb_france(const RULING_BODY_ROW& row) : NAMED_RULING_BODY(row) {}

    void process_cards(const CARD_LINE& line, const FIXTURE& fixture) override
    {
        DISCIPLINE_RECORD* record = get_discipline_record(line.person, true);
        if (record == nullptr) return;
        const DATE today = discipline_today();
        unsigned window = window_of(*record) >> 1;
        const int booked = std::popcount(window);
        if (line.red_card == 1) {
            queue_conduct_ban(line, fixture, next_thursday(today));
            issue_ban(line.person, make_ban(1, ban_for_red_cards, 1, line, today), fixture);
        }
        if (line.yellow_cards > 0) {
            window |= newest;
            if (booked + 1 == 3) {
                PENDING_BAN item;
                std::memset(&item, 0, sizeof item);
                item.ban = make_ban(1, ban_for_yellow_cards, 3, line, today);
                item.effective = next_thursday(today);
                item.person = line.person;
                item.fixture = fixture;
                add_pending(item);
                window = 0;
            }
        }
        store_window(*record, window);
    }

    bool one_card_from_ban(const DISCIPLINE_RECORD& record, std::uint8_t* matches, std::uint8_t* days,
                           const CLUB_COMP* /*comp*/) const override
    {
        if (std::popcount(window_of(record) >> 1) < 2) return false;
        one_match_outputs(matches, days);
        return true;
    }

private:
    // Oldest first: h0 bits 0-7, h1 bit 0, h2 bit 0.
    static unsigned window_of(const DISCIPLINE_RECORD& record)
    {
        return record.history[0] | (record.history[1] & 1u) << 8 | (record.history[2] & 1u) << 9;
    }
    static void store_window(DISCIPLINE_RECORD& record, unsigned window)
    {
        record.history[0] = static_cast<std::uint8_t>(window & 0xFF);
        record.history[1] = static_cast<std::uint8_t>((record.history[1] & 0xFE) | ((window >> 8) & 1));
        record.history[2] = static_cast<std::uint8_t>((record.history[2] & 0xFE) | ((window >> 9) & 1));
    }
};

}  // namespace

std::unique_ptr<RULING_BODY> make_rb_france(const RULING_BODY_ROW& row) { return std::make_unique<rb_france>(row); }
