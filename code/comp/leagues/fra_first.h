// The top French division: 20 clubs (18 in season 2000) over 38 match days, the top of the French chain. It
// owns the two placeholder competitions of the amateur levels and, at each build and season change, has the
// amateur levels' groups made (fra_cfa, fra_lower) so that their fixtures reach the calendar.
#pragma once

#include <cstdint>
#include <memory>

#include "code/comp/leagues/domestic_league.h"
#include "code/comp/leagues/league_tools.h"

inline constexpr std::uint8_t french_ruling_body = 12;
// French table flags: 128 (the middle and the last match day exchange their fixtures) + 3.
inline constexpr std::int16_t french_table_flags = 131;

// The settings every French division shares: two meetings, points 3 and 1, goal difference, goals for, wins,
// squad numbers, 5 substitutes and 3 substitutions, the French table flags; the calendar is taken from
// create_schedule(-1) (0 when there is none).
int set_french_rules(LEAGUE& league, int promoted, int relegated, std::int32_t parent_id, std::int32_t next_id);

// The placeholder competition of an amateur level: registered under the level's id so that the level's
// fixtures are refused and nothing of it is ever played, completed, saved or counted.
class AMATEUR_LEVEL : public COMP {
public:
    explicit AMATEUR_LEVEL(CLUB_COMP* level);
    int process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats) override;
    bool is_completed(int include_stages, int second_flag) override;
    bool daily_update(const DATE& today, int evening) override;
    int load_from_disk(int flag) override;
    void save_to_disk(int flag) override;
    int is_playable(const FIXTURE& fixture) override;
    int has_team(const CLUB* team) override;
    int predict_team_outcome(const CLUB* team) override;
};

class fra_first : public DOMESTIC_LEAGUE {
public:
    fra_first(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
    void start_new_season() override;

    // The placeholders of the amateur level and of the lower amateur level.
    AMATEUR_LEVEL* amateur_level() const { return amateur_.get(); }
    AMATEUR_LEVEL* lower_amateur_level() const { return lower_amateur_.get(); }

private:
    // The amateur clubs into the holding division (marked with their level) before a new game's first season.
    void file_amateur_clubs();
    // The amateur promotion into fra_third and the relegated clubs of fra_third down to the amateur level.
    void exchange_with_amateur_level();

    std::unique_ptr<AMATEUR_LEVEL> amateur_;
    std::unique_ptr<AMATEUR_LEVEL> lower_amateur_;
};

// The holding division of the clubs below the played levels, -1 when the database has none.
std::int32_t holding_division();
// Builds and discards the two amateur levels' groups for a season (their fixtures stay in the calendar).
void make_french_amateur_groups(std::int16_t season_year);
