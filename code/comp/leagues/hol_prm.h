// The Dutch premier division, top of the Dutch chain: 18 clubs; the 16th and 17th drop into the first
// division's play-off groups and the 18th is relegated.
#pragma once

#include <cstdint>
#include <memory>

#include "code/comp/leagues/league_family.h"

inline constexpr std::uint8_t dutch_ruling_body = 15;

class HOL_PRM : public FAMILY_LEAGUE {
public:
    HOL_PRM(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
    void start_new_season() override;
    void record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                             std::uint8_t worst) override;

    static constexpr int team_total = 18;
    static constexpr int match_days_total = 34;
};

// The 34 rows both Dutch divisions play on; `saturday_slots` and `wednesday_slots` are the broadcast lists
// of the division's Saturday and Wednesday rows.
void fill_dutch_calendar(std::span<LEAGUE_MATCH_DAY> days, std::int16_t season_year,
                         std::span<const CALENDAR_SLOT> saturday_slots, std::span<const CALENDAR_SLOT> wednesday_slots);

std::unique_ptr<COMP> construct_hol_prm(std::int16_t season_year, CLUB_COMP* record);
