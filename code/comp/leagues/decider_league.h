// A division whose clubs level on points when its table is complete play deciders: the division asks its
// rules whether such clubs are level, opens the deciders as its stage 0 (its rules mark the pairs) and places
// each winner above his opponent; once no decider is open the season closes on the table. The number of ties
// is the league's own saved byte. The Croatian divisions (every level pair) and the Russian premier division
// (its top two for the title) are such divisions; their rows give the season's settings, calendar and season
// change as hooks, and these rules the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "code/comp/leagues/league_tools.h"
#include "code/comp/leagues/row_maker.h"
#include "code/comp/leagues/table_league.h"

class DECIDER_LEAGUE;

struct DECIDER_RULES {
    // The table rows the question needs before it is asked.
    std::size_t fewest_rows = 1;
    // Whether clubs of the complete table are level and play deciders.
    bool (*level)(const TABLE_LEAGUE& league) = nullptr;
    // The deciders' stage: marks the level pairs and sets the league's ties, then builds the stage or, without
    // a tie, lets the table stand.
    void (*open)(DECIDER_LEAGUE& league) = nullptr;
    // The deciders' one round; its teams, ties and entrants are the league's ties.
    ROUND_LAYOUT round = {};
    // A saved tie count above this is damaged: it is reported and loading answers `damaged_answer`.
    std::uint8_t most_ties = 255;
    int damaged_answer = -1;
};

// The season's own settings of a decider league (for its row's season_rules): the question stays open until
// the table is complete, and no tie is played yet.
void open_decider_season(TABLE_LEAGUE& league);

// The staff records of a decider league's fates: a place in the table as any league's, a decider's winner
// placed above his opponent (the season closing once no decider is open).
extern const FATE_RULES decider_fates;

class DECIDER_LEAGUE : public TABLE_LEAGUE {
public:
    DECIDER_LEAGUE(const DIVISION_ROW& row, const DECIDER_RULES& rules, std::int16_t season_year,
                   CLUB_COMP* record);

    // Stage 0: the deciders' round; else the row's calendar.
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    // The question is asked as soon as the table is complete, before the day's closing work: a season with
    // deciders closes (history, records, winners) once, after them.
    bool daily_update(const DATE& today, int evening) override;
    void next_stage() override;
    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override;
    void save_extra_to_disk(std::vector<std::uint8_t>& out) override;

    // No decider: no stage, and the table stands.
    void close_without_deciders();

    using TABLE_LEAGUE::record_decider_winner;
    using TABLE_LEAGUE::stage_left_to_open;
    using TABLE_LEAGUE::start_knockout_stage;

    // The deciders' ties this season (0 without).
    std::uint8_t decider_ties = 0;

private:
    const DECIDER_RULES& rules_;
};

// The row's `make` for a division with the deciders of the rules.
template <const DECIDER_RULES& rules>
inline constexpr auto make_decider_league = make_league_with_rules<DECIDER_LEAGUE, rules>;
