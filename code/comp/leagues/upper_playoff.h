// A first division with a two-legged play-off against the division above it: once both divisions have played
// every match day, its play-off club (fate 1) meets the upper division's play-off club (fate 2) in its stage
// 0; the winner plays in the upper division next season. The Irish, Northern Irish and Norwegian first
// divisions are such divisions; each gives its round, its play-off place and the outcome codes of an upper
// club, and its own calendar.
#pragma once

#include <cstdint>
#include <memory>

#include "code/comp/leagues/league_tools.h"
#include "code/comp/leagues/row_maker.h"
#include "code/comp/leagues/table_league.h"

struct UPPER_PLAYOFF_RULES {
    ROUND_LAYOUT round;              // the play-off's one round
    std::uint8_t playoff_place;      // a best place of this becomes one higher, a worst place one lower
    std::uint8_t upper_winner_code;  // an upper club's outcome code 1 (won) becomes this
    std::uint8_t upper_loser_code;   // and 2 (lost) this
};

// How the play-off settles its clubs' fates (the rows of such divisions name it). The staff records: stage -1
// the league's fates; the play-off's first-division winner is promoted (fate 0) and its loser stays (254),
// giving this division's id; the upper winner stays (254) and the upper loser is relegated (fate 3), giving the
// upper division's id. The headlines of the play-off are the division's; the outcome codes count the play-off
// place one higher or lower, and an upper club's by the rules' codes.
extern const FATE_RULES upper_playoff_fates;

// A division row with the play-off: the row's settings and calendar, one stage place for the play-off.
class UPPER_PLAYOFF_DIVISION : public TABLE_LEAGUE {
public:
    UPPER_PLAYOFF_DIVISION(const DIVISION_ROW& row, const UPPER_PLAYOFF_RULES& rules, std::int16_t season_year,
                           CLUB_COMP* record);

    int setup_rules() override;
    void next_stage() override;
    // Stage 0: the play-off's round; else the row's calendar.
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;

    // Builds stage 0 from the last fate-1 row of this table and the last fate-2 row of the upper table. No
    // play-off club here is reported; none above leaves the division without a play-off, silently.
    void create_play_off();
    // The upper division's league object, or null when it is not played.
    LEAGUE* upper_league() const;
    const UPPER_PLAYOFF_RULES& playoff_rules() const { return playoff_rules_; }

private:
    const UPPER_PLAYOFF_RULES& playoff_rules_;
};

// The row's `make` for a division with the play-off of the rules.
template <const UPPER_PLAYOFF_RULES& rules>
inline constexpr auto make_upper_playoff_division = make_league_with_rules<UPPER_PLAYOFF_DIVISION, rules>;
