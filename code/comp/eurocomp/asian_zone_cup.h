// Asia's two club cups share one shape: 32 clubs, one a nation, in an East and a West zone of 16, each zone a
// knock-out of two-legged rounds (the East zone is the cup's own rounds, the West zone its stage 0), then the
// zones' survivors meet (the Club Championship first in two groups), and a final four ends the season.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "code/comp/cups/table_cup.h"

struct CLUB;
struct CLUB_COMP;
struct LEAGUE_MATCH_DAY;
class COMP;
struct NATION;

namespace eurocomp {

enum ASIAN_ZONE : std::uint8_t { asian_east, asian_west, asian_no_zone };

// The zone of a nation (East 23 nations, West 19), asian_no_zone for any other.
ASIAN_ZONE asian_zone_of(std::int32_t nation_id);

// The one-club-a-nation walk: `pre_placed` (clubs entered first, in order) then `candidates` in order; a club
// of a zone nation that has not given a club yet marks its nation and takes the zone's first empty slot
// (slots 0-15 East, 16-31 West) unless `refused` answers true for it; the holder may already stand in slot 0
// or 16 without marking his nation.
void walk_one_club_a_nation(std::span<std::int32_t, 32> slots, std::span<CLUB* const> candidates,
                            const std::function<bool(const CLUB&)>& refused);

// The Asian clubs (no national sides) in club-table order but the ones in `except`, at most 1,200.
std::vector<CLUB*> asian_candidates(std::span<const std::int32_t> except);

// The East zone's 16 clubs are the cup's own entrants; the West zone's are stage 0's.
class ASIAN_ZONE_CUP : public TABLE_CUP {
public:
    ~ASIAN_ZONE_CUP() override;

    // The season's 32 slots as chosen (club ids, -1 empty); for the tests.
    std::vector<std::int32_t> slots;

    int set_teams() override;
    void start_new_season() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    void record_winners() override;
    void rank_teams() override;
    void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                            std::int16_t next_round, std::int32_t value, int performance, int full_text,
                            COMP_TEXT& text) override;

    // The final four's stage index, and the zone cup of zone `zone` (null when missing).
    int final_four_index() const { return final_four; }
    CUP* zone_cup(int zone);
    // The first `count` survivors of a zone (its last round's winners) in entrant order.
    std::vector<std::int32_t> zone_survivors(int zone, std::size_t count);

protected:
    ASIAN_ZONE_CUP(const CUP_ROW& row, int final_four_stage);
    // The constructor's last steps: the row opened, then the West zone made for a new season.
    void open_zones(std::int16_t year, CLUB_COMP* competition);
    // The season's 32 slots; false when they cannot be made.
    virtual std::vector<std::int32_t> select_slots() = 0;
    // The final four's clubs in their semi-final order and its round table.
    bool make_final_four(std::vector<std::int32_t> clubs, std::vector<CUP_ROUND> rows);
    // Staff records of a zone round (the weight's last step `steps`); `survivor_code` names where a zone's
    // survivor goes. Answers 0.
    int zone_staff_records(CLUB* team, int fate, const FIXTURE* fixture, int steps, std::int16_t survivor_code);
    // Staff records of the final four: the winner, the runner-up and the third-placed club; -1 otherwise.
    static int final_four_staff_records(CLUB* team, int fate, const FIXTURE* fixture, MATCH_STATS_BLOCK* match_stats);
    // Reports a fault under the cup's module name.
    void report(const char* what, int value = 0) const;

private:
    bool make_west_stage();

    int final_four = 1;
};

// The zones' two-legged rounds (second legs with extra time and then penalties) from the last 16: the Club
// Championship plays the first two, the Cup Winners' Cup all three.
extern const KNOCKOUT_ROW asian_zone_rows[3];

// The final four's round table: semi-finals (drawn on `semi_draw`, both on the Thursday nearest 24 May of the
// next year, afternoon and evening, in the listed order), then the final and the third-place match on the
// Saturday nearest 26 May.
std::vector<CUP_ROUND> asian_final_four_rows(int season_year, CUP_DAY semi_draw);

// ---- the Asian Club Championship -----------------------------------------------------------------------

std::span<const CUP_ROW> asian_club_championship_rows();
// The season's 32 slots (0-15 East, 16-31 West; club ids, -1 empty): the holder in his zone's first slot,
// Japan's and Korea's league champions (each while its nation is played; the runner-up for a champion who
// holds the cup), then one club a nation of the continent's clubs by reputation, the leaders mixed.
std::vector<std::int32_t> asian_club_championship_slots(const CLUB_COMP* competition);
// The groups' calendar: three afternoons around 21-25 March of the next year, two matches a day.
std::vector<LEAGUE_MATCH_DAY> asian_group_days(int season_year);

// ---- the Asian Cup Winners' Cup ------------------------------------------------------------------------

std::span<const CUP_ROW> asian_cup_winners_rows();
// The season's 32 slots as the Club Championship's, with the holder (unless he plays the Club Championship)
// and the last winners of Japan's Emperor's Cup and Korea's FA Cup first (the runner-up for a winner already
// entered); no club of the Club Championship, `championship` (null: none known).
std::vector<std::int32_t> asian_cup_winners_slots(const CLUB_COMP* competition, COMP* championship);
// Whether the club is among the Club Championship's entrants of either zone.
bool is_in_asian_club_championship(COMP* championship, const CLUB& club);
// The running Club Championship: its object in the game's competitions, else the one the Asian body's
// new-game set-up has just made; null when there is none.
COMP* asian_club_championship_object();

}  // namespace eurocomp
