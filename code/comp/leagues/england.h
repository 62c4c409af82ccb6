// The English divisions. The top division (20 clubs) heads the chain: its season change runs the pairwise
// exchange down to the third division, the stadium test of the Conference champion, the clubs moved to and
// from the non-league levels, its own new season, the status caps of the two lowest levels and then the new
// season of each division below. The three lower professional divisions (24 clubs each) end with a promotion
// play-off of four clubs (two-legged semi-finals, a final at the national stadium) whose winner goes up with
// the clubs promoted directly. The Conference (22 clubs), the top non-league level, is built only when the
// nation's lower levels are played. Every calendar has a Christmas block chosen by the day of its Christmas
// Saturday.
#pragma once

#include <cstdint>
#include <span>

#include "code/comp/leagues/league_playoff.h"
#include "code/comp/leagues/table_league.h"

// The caption code of the English play-off stage.
inline constexpr std::int16_t english_playoff_caption = 160;

// What a division with the promotion play-off adds to its row.
struct ENGLISH_PLAYOFF {
    int places[4];                     // final-table places of the entrants, in order
    std::span<const PLAYOFF_ROUND> rounds;
    std::uint8_t outcome_base;         // 3, or 4 for the third division
    // The television money from 2000 on by the club's former division (the one above, this, the one below);
    // all 0: the row's money.
    std::int32_t tv_by_former_division[3];
};

class ENGLISH_PLAYOFF_DIVISION : public TABLE_LEAGUE {
public:
    ENGLISH_PLAYOFF_DIVISION(const DIVISION_ROW& row, const ENGLISH_PLAYOFF& playoff, std::int16_t season_year,
                             CLUB_COMP* record);

    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
    void next_stage() override;

    const ENGLISH_PLAYOFF& playoff() const { return playoff_; }

private:
    const ENGLISH_PLAYOFF& playoff_;
};
