// The Northern Irish body: disciplinary points with bans at 20, 32, 42 and 51; bans start the next Monday and
// the season end only clears the points.
#include "code/comp/ruling_body/card_rules.h"

namespace {

struct POINTS_STEP {
    int threshold;
    int matches;
};
// Highest first, because the search in count_cards stops at the first step crossed.
constexpr POINTS_STEP steps[] = {{51, 6}, {42, 4}, {32, 2}, {20, 1}};

class rb_northern_ireland final : public NAMED_RULING_BODY {
public:
    using NAMED_RULING_BODY::NAMED_RULING_BODY;

    void count_cards(const CARD_LINE& line, const FIXTURE& fixture, DISCIPLINE_RECORD& record) override
    {
        const int before = record.points;
        int points = before;
        BAN_TALLY ban;
        // A red card brings one match whatever the points. With one booking it adds 12 + 4 = 16
        // points, with two only their 8, and with none no points at all.
        if (line.red_card == 1) {
            ban.add(1, ban_for_red_cards, 1);
            if (line.yellow_cards == 1) points += 12;
        }
        points += 4 * std::min<int>(line.yellow_cards, 2);
        for (const POINTS_STEP& step : steps) {
            // Only the highest step crossed counts: from 19 to 35 passes both 20 and 32 but adds
            // just the 2 matches of 32. Testing the old total keeps a step from counting again
            // while the points stay above it.
            if (points >= step.threshold && before < step.threshold) {
                ban.add(step.matches, ban_for_points, static_cast<std::int16_t>(step.threshold));
                // Points beyond 51 are dropped, not carried over, and the steps can then be
                // crossed afresh.
                if (step.threshold == 51) points = 0;
                break;
            }
        }
        record.points = static_cast<std::int16_t>(std::min(points, 32767));
        // If today is already a Monday, the ban starts today.
        DATE start = discipline_today();
        while (start.get_weekday() != 0) start = start.add_days(1);
        issue_tally(line, fixture, ban, start);
    }

    bool one_card_from_ban(const DISCIPLINE_RECORD& record, std::uint8_t* matches, std::uint8_t* days,
                           const CLUB_COMP* /*comp*/) const override
    {
        if (days != nullptr) *days = 255;
        const int p = record.points;
        int m = 0;
        // Each band is the four totals that one 4-point booking lifts to a step, and m repeats
        // that step's matches, so a change to the steps table must be made here too.
        if (p >= 16 && p <= 19) m = 1;
        else if (p >= 28 && p <= 31) m = 2;
        else if (p >= 38 && p <= 41) m = 4;
        else if (p >= 47 && p <= 50) m = 6;
        if (m == 0) return false;
        if (matches != nullptr) *matches = static_cast<std::uint8_t>(m);
        return true;
    }

    void new_season() override
    {
        for (DISCIPLINE_RECORD& record : mutable_records()) {
            if (record.person != -1) record.points = 0;
        }
    }
};

}  // namespace

std::unique_ptr<RULING_BODY> make_rb_northern_ireland(const RULING_BODY_ROW& row) { return std::make_unique<rb_northern_ireland>(row); }
