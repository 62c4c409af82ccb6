// The Scottish league body: disciplinary points; every 16 bring a ban that grows with the points bans of this
// season and the two before. Its season end moves those counts on and clears the points.
#include "code/comp/ruling_body/card_rules.h"

namespace {

// Keeps penalty points on each record and turns every 16 of them into a ban that grows with the
// points bans of three seasons. The counts are three-bit fields: this season in bits 0 to 2 of
// history[1], last season in bits 3 to 5 of history[0], the one before in its bits 0 to 2.
// count_cards adds points for a line and check_points_ban handles points put on the record from
// elsewhere; both spend them through points_loop.
int this_season(const DISCIPLINE_RECORD& record) { return record.history[1] & 7; }
int last_season(const DISCIPLINE_RECORD& record) { return (record.history[0] >> 3) & 7; }
int two_seasons_ago(const DISCIPLINE_RECORD& record) { return record.history[0] & 7; }

int booking_points(int code)
{
    if (code <= 3) return 2;
    if (code <= 8) return 3;
    if (code == 9) return 5;
    return code == 10 ? 12 : 32;
}

class rb_scotland_league final : public NAMED_RULING_BODY {
public:
    using NAMED_RULING_BODY::NAMED_RULING_BODY;

    void count_cards(const CARD_LINE& line, const FIXTURE& fixture, DISCIPLINE_RECORD& record) override
    {
        int points = record.points;
        BAN_TALLY ban;
        if (line.red_card == 1) {
            ban.add(1, ban_for_red_cards, 1);
            const std::uint8_t code = red_card_code(line);
            // A red after two bookings adds nothing of its own; red_card_code has no code for it
            // and the bookings score below.
            if (line.yellow_cards < 2 && code != 255) points += code == 9 ? 5 : code < 12 ? 12 : 32;
        }
        for (int card = 0; card < line.yellow_cards && card < 2; ++card) {
            points += booking_points(booking_code(line, card));
        }
        // Stored before points_loop, which reads and lowers record.points itself.
        record.points = static_cast<std::int16_t>(std::min(points, 32767));
        // The loop adds to the match already given for a red card, so one ban covers both and is
        // reported as a points ban.
        if (const int taken = points_loop(record, ban.matches)) {
            ban.reason = ban_for_points;
            ban.count = static_cast<std::int16_t>(taken);
        }
        const DATE today = discipline_today();
        issue_tally(line, fixture, ban, line.red_card == 1 ? today : today.add_days(14));
    }

    // Returns 1 once a ban is issued, which tells a caller to drop its own ban.
    int check_points_ban(std::int32_t person, const FIXTURE& fixture) override
    {
        DISCIPLINE_RECORD* record = get_discipline_record(person, true);
        if (record == nullptr || record->points < 16) return 0;
        int matches = 0;
        const int taken = points_loop(*record, matches);
        CARD_LINE line;
        line.person = person;
        BODY_BAN_RECORD ban = make_ban(static_cast<std::uint8_t>(std::min(matches, 254)), ban_for_points,
                                  static_cast<std::int16_t>(taken), line, discipline_today());
        ban.flags = ban_line_flag_clear;
        ban.bodies[0] = 24;
        ban.bodies[1] = 25;
        issue_ban(person, ban, fixture);
        return 1;
    }

    bool one_card_from_ban(const DISCIPLINE_RECORD& record, std::uint8_t* matches, std::uint8_t* days,
                           const CLUB_COMP* /*comp*/) const override
    {
        if (matches != nullptr) {
            *matches = static_cast<std::uint8_t>(this_season(record) + last_season(record) + two_seasons_ago(record) + 1);
        }
        if (days != nullptr) *days = 255;
        // A booking scores at least 2, so 14 points are enough to be one card away.
        return record.points + 2 >= 16;
    }

    void new_season() override
    {
        for (DISCIPLINE_RECORD& record : mutable_records()) {
            if (record.person == -1) continue;
            // Both counts are read before history[0] is overwritten: now 2 and last 1 pack to 2 *
            // 8 + 1 = 17.
            const int last = last_season(record);
            const int now = this_season(record);
            record.history[0] = static_cast<std::uint8_t>((record.history[0] & 0xC0) | (now << 3) | last);
            record.history[1] = static_cast<std::uint8_t>(record.history[1] & 0xF8);
            record.points = 0;
        }
    }

private:
    // Takes 16 points at a time while there are 16, adding to the matches; the points taken.
    static int points_loop(DISCIPLINE_RECORD& record, int& matches)
    {
        int taken = 0;
        // With 35 points and one ban last season, the passes add 1 + 1 and 2 + 1 matches: 5 in
        // all, 32 taken, 3 left.
        while (record.points >= 16) {
            // Held at 7, the most three bits can store.
            const int season = std::min(this_season(record) + 1, 7);
            record.history[1] = static_cast<std::uint8_t>((record.history[1] & 0xF8) | season);
            record.points = static_cast<std::int16_t>(record.points - 16);
            matches += season + last_season(record) + two_seasons_ago(record);
            taken += 16;
        }
        return taken;
    }
};

}  // namespace

std::unique_ptr<RULING_BODY> make_rb_scotland_league(const RULING_BODY_ROW& row) { return std::make_unique<rb_scotland_league>(row); }
