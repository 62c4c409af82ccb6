// The French divisions: the first division (20 clubs, 18 in season 2000, over 38 match days) heads the chain
// above the second division (20 clubs) and the national level (18 clubs over 34 match days, four down to the
// amateur level). Every division shares the two meetings, the tie-breaks and the French table flags. The first
// division owns the two placeholder competitions of the amateur levels and, at each build and season change,
// has the amateur levels' groups made (FRA_CFA, FRA_LOWER) so that their fixtures reach the calendar. Season
// 2000 sends fewer down from the top and more up from below.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "code/comp/leagues/table_league.h"

// French table flags: 128 (the middle and the last match day exchange their fixtures) + 3.
inline constexpr std::int16_t french_table_flags = 131;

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

class FRA_FIRST : public TABLE_LEAGUE {
public:
    FRA_FIRST(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
    void start_new_season() override;

    // The placeholders of the amateur level and of the lower amateur level.
    AMATEUR_LEVEL* amateur_level() const { return amateur_.get(); }
    AMATEUR_LEVEL* lower_amateur_level() const { return lower_amateur_.get(); }

private:
    // The amateur clubs into the holding division (marked with their level) before a new game's first season.
    void file_amateur_clubs();
    // The amateur promotion into the national level and its relegated clubs down to the amateur level.
    void exchange_with_amateur_level();

    std::unique_ptr<AMATEUR_LEVEL> amateur_;
    std::unique_ptr<AMATEUR_LEVEL> lower_amateur_;
};

// The second division's television money by the club's former division.
class FRA_SECOND : public TABLE_LEAGUE {
public:
    FRA_SECOND(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    int set_teams() override;
};

// The holding division of the clubs below the played levels, -1 when the database has none.
std::int32_t holding_division();
// Builds and discards the two amateur levels' groups for a season (their fixtures stay in the calendar).
void make_french_amateur_groups(std::int16_t season_year);

// The French amateur levels' groups: built for a season only to hand their fixtures to the calendar, never
// registered or kept. FRA_CFA makes four groups of 18 from the second teams of the two professional divisions
// and up to 34 marked amateur clubs; FRA_LOWER two from the clubs of the national level (second teams) and up
// to 20 unmarked amateur clubs.
class FRENCH_AMATEUR_GROUPS : public LEAGUE {
public:
    bool is_completed(int include_stages, int process) override;
    bool daily_update(const DATE& today, int evening) override;
    int is_playable(const FIXTURE& fixture) override;
    int setup_rules() override;
    // The level's calendar (stage -1; it has no other).
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;

    // The groups that were filled and given fixtures.
    int groups_made = 0;

protected:
    // The season, the level and its calendar in the league notation (defaults and rows).
    FRENCH_AMATEUR_GROUPS(std::int16_t season, std::int32_t level, const char* calendar_defaults,
                          const char* calendar);
    // The clubs' list (club id and second-team byte) in database order, at most `most`: the clubs of the
    // divisions `professional` accepts (second teams, byte 1) and up to `amateurs` clubs of the holding
    // division that `amateur` accepts (byte 0).
    static std::vector<std::pair<std::int32_t, std::uint8_t>> level_entries(std::size_t most,
                                                                             bool (*professional)(std::int32_t),
                                                                             bool (*amateur)(const CLUB&),
                                                                             int amateurs);
    // Settings, the clubs' list, shuffled; then each group of 18 in turn from the given list positions.
    void make_groups(std::vector<std::pair<std::int32_t, std::uint8_t>> entries, const std::vector<int>& group_starts);

private:
    const char* calendar_defaults_;
    const char* calendar_;
};

class FRA_CFA : public FRENCH_AMATEUR_GROUPS {
public:
    explicit FRA_CFA(std::int16_t season_year);
};

class FRA_LOWER : public FRENCH_AMATEUR_GROUPS {
public:
    explicit FRA_LOWER(std::int16_t season_year);
};
