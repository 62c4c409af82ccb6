// What the three lower professional English divisions share: 24 clubs over 46 match days, a Christmas block
// chosen by the weekday of the season's Christmas, and a promotion play-off of four clubs after the league
// season (two-legged semi-finals, a final at the national stadium) whose winner goes up with the clubs
// promoted directly.
#pragma once

#include <cstdint>
#include <span>

#include "code/comp/leagues/domestic_league.h"
#include "code/comp/leagues/league_playoff.h"

struct CLUB_COMP;

// The caption code of the English play-off stage.
inline constexpr std::int16_t english_playoff_caption = 160;

// One division's values.
struct ENGLISH_DIVISION_VALUES {
    std::span<const CALENDAR_ROW> calendar;             // 46 rows, the holiday rows among them as placeholders
    std::span<const std::span<const CALENDAR_SLOT>> slot_lists;
    int christmas_saturday_row;                         // the Saturday nearest 16 December
    std::span<const CALENDAR_ROW> holiday_fallback;     // rows 23-26 for a key outside 0-6
    int playoff_places[4];                              // final-table places of the entrants, in order
    std::span<const PLAYOFF_ROUND> playoff_rounds;
    std::uint8_t outcome_base;                          // 3, or 4 for the third division
    std::int32_t merit_per_place;
};

class ENGLISH_PLAYOFF_DIVISION : public DOMESTIC_LEAGUE {
public:
    static constexpr int team_total = 24;
    static constexpr int match_days_total = 46;
    static constexpr int holiday_row = 23;

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    void next_stage() override;
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override;
    void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                            std::int16_t next_round, std::int32_t value, int performance, int full_text,
                            COMP_TEXT& text) override;
    void record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                             std::uint8_t worst) override;

protected:
    // Sets the constructor values; the concrete division then calls open_season.
    explicit ENGLISH_PLAYOFF_DIVISION(const ENGLISH_DIVISION_VALUES& values);
    // The counts and chain links of the season (the third division's depend on the Conference).
    virtual void set_places() = 0;

    const ENGLISH_DIVISION_VALUES& values_;
};

// Rows 23-26 of the three divisions by key 0-6 (day of month of the Christmas Saturday less 13).
void set_english_playoff_division_holiday_block(std::span<LEAGUE_MATCH_DAY> days, int key,
                                                std::span<const CALENDAR_ROW> fallback, std::int16_t season_year);
// The second and third divisions' rows 23-26 for a key outside 0-6.
extern const CALENDAR_ROW english_lower_holiday_fallback[4];
