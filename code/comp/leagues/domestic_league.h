// What the national league classes share: the build of a season (settings, clubs, fixtures, table,
// statistics, ranks), the lower division's and the top division's season change, a division's clubs in
// database order, refills from a level that no league object plays, and the calendar's separation of rows
// that weekday moves put on one day.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "code/comp/league.h"
#include "code/comp/leagues/eng_prm.h"

struct CLUB;
struct CLUB_COMP;

// After weekday moves no two rows of a calendar share a day: a row on the day of an earlier row takes the
// nearest free day within three days (the later day first) that keeps the rows in date order, and is played
// in the evening. The number of rows moved; a row with no such day is reported and left.
int separate_match_days(std::span<LEAGUE_MATCH_DAY> days, std::int16_t season_year);

// The clubs (national sides excluded) whose division is the record, in database order, that pass the
// filter; at most `limit` (-1 all).
std::vector<CLUB*> division_clubs(std::int32_t division, int limit = -1,
                                  const std::function<bool(const CLUB&)>& filter = {});

// A reserve side: a club with a partner that is not the parent.
bool is_reserve_side(CLUB& club);

// Refilling the lowest played division from a level below it that no league object plays. The relegated
// rows (fate 3) of the tables are counted first; as many candidates as there are relegated rows (all of
// them when fewer) are picked by `shuffle_top_entries` and moved up to `upper`, and only as many relegated
// clubs go down to `lower` (table order, the tables in turn), so every division keeps its count. The
// number moved each way.
int refill_from_unplayed_level(std::span<LEAGUE* const> tables, const CLUB_COMP* upper, const CLUB_COMP* lower,
                               std::vector<CLUB*> candidates, int wanted = -1,
                               const std::function<void(CLUB&)>& on_down = {});

class DOMESTIC_LEAGUE : public LEAGUE {
public:
    ~DOMESTIC_LEAGUE() override;

    // The season's clubs into the table and the season's money; 0 when the division cannot be played.
    virtual int set_teams() = 0;

    // A lower division's season change: the season closed, the next one built (no clubs are exchanged).
    void start_new_season() override;
    // A division played with fewer than two clubs (none found) counts as completed, so its chain rolls on.
    bool is_completed(int include_stages, int process) override;

    bool loaded = false;  // restored from the state file
    bool short_of_clubs = false;

protected:
    // Stores the record, season and body, then restores the league from its state file or builds it.
    void construct(std::int16_t season_year, CLUB_COMP* record, std::uint8_t body);
    // The construction steps after a failed load: false (after a report) at the first step that fails.
    virtual bool build_new();
    // The common set-teams step: the first `wanted` clubs of the division (database order), the prize pot
    // (per place, prize mode 1; 0 none) and the television money (0 none). Fewer clubs: reported once, and
    // the division plays with those found (with fewer than two, with none). 1 when the table has clubs.
    int fill_table(int wanted, std::int32_t division, std::int32_t prize_per_place, std::int32_t tv_money,
                   const std::function<bool(const CLUB&)>& filter = {});
    // Makes the table from the clubs, with the short-division rule (see fill_table); 1 with a table.
    int take_clubs(std::span<const std::int32_t> clubs, int wanted);
    // The season's statistics made fresh.
    void new_statistics();
    // Closes the season and builds the next: table and calendar freed, statistics closed, season year + 1,
    // setup_rules, set_teams, create_fixtures, sort_table. False after a report at the failing step.
    virtual bool rebuild_season();
    // Destroys the league's stages (the array keeps its places).
    void drop_stages();
    // The end of the season change: ranks, the managers' review (when asked) and the officials.
    void finish_season_change(bool review_managers);
    // COMP::start_new_season of the lower divisions of the chain, top down, those that exist.
    void start_lower_divisions();
    // The writing of the table's settings common to the family (meetings 2, points 3/1/2, team kind 1).
    void set_common_rules();
    // The calendar from create_schedule(-1) into the league; 0 when there is none.
    int take_calendar();
};

// A calendar row of a season from July to June: months 1-6 lie in the season's second year.
constexpr CALENDAR_ROW season_row(int day, int month, int weekday, int part_of_day, int slot_list)
{
    return CALENDAR_ROW{static_cast<std::int8_t>(day), static_cast<std::int8_t>(month),
                        static_cast<std::int8_t>(month < 7 ? 1 : 0), static_cast<std::int8_t>(weekday),
                        static_cast<std::int8_t>(part_of_day), static_cast<std::int8_t>(slot_list)};
}
inline constexpr std::int8_t day_monday = 0, day_wednesday = 2, day_friday = 4, day_saturday = 5, day_sunday = 6;
inline constexpr std::int8_t part_afternoon = 1, part_evening = 2;

// The forced-move news (type 35) to the human manager of the club: the competition record, the club, the
// other club and the code (1: relegated because the parent club was relegated). 1 when sent.
int add_forced_move_news(const CLUB_COMP* record, const CLUB* club, const CLUB* other, int code);

// Whether the nation of the competition plays its lower leagues (the nation's selection flag 4).
bool plays_lower_leagues(const CLUB_COMP* record);

// A division's competition object when it is a league that exists, else null.
LEAGUE* played_league(std::int32_t comp_id);
