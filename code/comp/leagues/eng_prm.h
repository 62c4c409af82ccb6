// The top English division: 20 clubs meeting home and away over 38 match days, three relegated. As the top of
// the English chain it will run the chain's season change.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "code/comp/league.h"

struct CLUB_COMP;

inline constexpr std::uint8_t english_ruling_body = 9;

// One calendar row in the league files' compact form: the date, its weekday code (-1 exact), the part of the
// day, the venue rule and which of the file's broadcast-slot lists it takes.
struct CALENDAR_ROW {
    std::int8_t day_of_month;
    std::int8_t month;        // 1-12
    std::int8_t year_offset;  // 1 in the season's second calendar year
    std::int8_t weekday;
    std::int8_t part_of_day;
    std::int8_t slot_list;
    std::int32_t venue = 0;
};
// A broadcast slot of a list: weekday, part of the day, coverage code, value.
struct CALENDAR_SLOT {
    std::int8_t weekday;
    std::int8_t part_of_day;
    std::int8_t coverage;
    std::int32_t value = 0;
};
// Writes the rows with their slot lists (each list ends at a slot with coverage -1) and every row's end mark.
void fill_calendar(std::span<LEAGUE_MATCH_DAY> days, std::span<const CALENDAR_ROW> rows,
                   std::span<const std::span<const CALENDAR_SLOT>> slot_lists, std::int16_t season_year);

// The four Christmas and New Year rows (18 to 21 of the top division's calendar) for a key, the day of month of
// the Saturday nearest 16 December less 13. A key outside 0-6 is reported and gets the fallback rows.
void set_english_holiday_block(std::span<LEAGUE_MATCH_DAY> days, int first_row, int key, std::int16_t season_year);
// The key of a season's calendar whose row `row` is the Saturday nearest 16 December.
int english_holiday_key(std::span<const LEAGUE_MATCH_DAY> days, int row, std::int16_t season_year);

class eng_prm : public LEAGUE {
public:
    // Builds the league for the season, or restores it from its state file when one exists.
    eng_prm(std::int16_t season_year, CLUB_COMP* record);
    ~eng_prm() override;

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    // Fills the table with the first 20 clubs of the division and pays the season's merit pot and TV money;
    // 0 when fewer clubs are found.
    int set_teams();

    static constexpr int team_total = 20;
    static constexpr int match_days_total = 38;

    bool loaded = false;  // restored from the state file

    // The season change of the English chain (eng_prm_season.cpp): the exchange down the chain, the new
    // season of the top division and then of each lower division that is played.
    void start_new_season() override;
    void promote_and_relegate(int mode) override;

private:
    // The construction steps after the settings; false (after a report) at the first that fails.
    bool build_new();
    std::unique_ptr<COMP_STATS> own_statistics_;
};
