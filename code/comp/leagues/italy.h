// The Italian divisions, a chain of up to seven: Serie A (eighteen clubs, four relegated) and Serie B (twenty,
// four up and four down) with the tie play-off of the Italian top divisions for tied pairs across a zone
// boundary; then the Serie C groups, two C1 groups and three C2 groups of eighteen. Serie A's season change
// promotes and relegates through the whole chain, refills the lowest played level from the level below it
// and regroups the Serie C groups by latitude before it starts every other Italian division's season. In a
// game whose first season is 2001 every division plays the real pairings of that season.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "code/comp/leagues/league_tools.h"
#include "code/comp/leagues/row_maker.h"
#include "code/comp/leagues/table_league.h"

// The seven divisions' rows: Serie A, Serie B, then C1 groups A and B and C2 groups A, B and C.

// The tie play-off of a top division: its one round; every tied pair plays (Serie B) or the first found (Serie
// A); the table is re-sorted before a tie's result is applied (Serie A).
struct ITALIAN_TIE_RULES {
    ROUND_LAYOUT round;
    bool every_pair;
    bool resort_on_result;
};

// The staff records of the tie play-off (the rows of the top divisions name them): a place in the table as any
// league's; a tie's winner takes the higher of the pair's places, the table re-sorted first where the rules say.
extern const FATE_RULES italian_tie_fates;

// An Italian division: in the season of its construction it plays the first-season fixture list.
class ITALIAN_LEAGUE : public TABLE_LEAGUE {
public:
    int set_teams() override;

protected:
    // For a derived class: the season is not yet opened (call open_first_season).
    explicit ITALIAN_LEAGUE(const DIVISION_ROW& row) : TABLE_LEAGUE(row) {}
    // Opens the season of the league's construction, the one that may play its first-season fixture list.
    void open_first_season(std::int16_t season_year, CLUB_COMP* record);

private:
    bool first_build_ = false;
};

class ITALIAN_TOP_DIVISION : public ITALIAN_LEAGUE {
public:
    ITALIAN_TOP_DIVISION(const DIVISION_ROW& row, const ITALIAN_TIE_RULES& rules, std::int16_t season_year,
                         CLUB_COMP* record);

    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override;
    void save_extra_to_disk(std::vector<std::uint8_t>& out) override;
    void next_stage() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;

    const ITALIAN_TIE_RULES& tie_rules() const { return rules_; }
    // The zone code of every table position, position 1 first: the champions 1, the other places up 2, the
    // places down 3.
    virtual std::vector<std::uint8_t> zone_table();
    // Orders the rows level on the points by their head-to-head records and numbers every row by its place.
    void order_tied_group(std::int16_t points);
    // The first row i whose club is level on points with the next one across a zone boundary, from row
    // `from` on; -1 none.
    int find_zone_tie(const std::vector<std::uint8_t>& zones, int from) const;
    void create_tie_playoff();

    std::uint8_t tie_pairs = 0;

protected:
    // For a derived class: the season is not yet opened (call open_first_season).
    ITALIAN_TOP_DIVISION(const DIVISION_ROW& row, const ITALIAN_TIE_RULES& rules)
        : ITALIAN_LEAGUE(row), rules_(rules)
    {
    }
    // No tie left: the places are settled and the prize money paid.
    void settle_final_places();

private:
    const ITALIAN_TIE_RULES& rules_;
};

// The row's `make` for a top division with the tie play-off of the rules.
template <const ITALIAN_TIE_RULES& rules>
inline constexpr auto make_italian_division = make_league_with_rules<ITALIAN_TOP_DIVISION, rules>;

class ITA_SER_A : public ITALIAN_TOP_DIVISION {
public:
    ITA_SER_A(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    void start_new_season() override;
    void promote_and_relegate(int mode) override;
    std::vector<std::uint8_t> zone_table() override;

    void refill_c1_from_c2();
    void refill_c2_from_serie_d();
    // The clubs of the groups, sorted by latitude from the south: the first group of `groups` (the
    // southernmost) takes the first `per_group`, and so on. With `tell`, a human manager whose club changes
    // group hears of it.
    void split_groups(std::span<const std::int32_t> groups, int per_group, bool tell);
    void split_c1_groups();
    void split_c2_groups();
};

class SERIE_C_GROUP : public ITALIAN_LEAGUE {
public:
    SERIE_C_GROUP(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    void next_stage() override;
    void record_final_positions() override;

    // Both stages from the final table (a C1 group first enters its champion in the C1 super cup).
    void create_playoff_stages();

    static constexpr int match_days_total = 34;

private:
    bool first_level_;  // a C1 group
};

// A fixed fixture of a list: its date and the two clubs' ids (-1 when no club of the table has the name).
using NAMED_FIXTURE = PRESET_FIXTURE;

struct NAMED_DATE {
    std::int8_t day_of_month;
    std::int8_t month;  // 1-12
    std::int16_t year;
};
struct NAMED_TIE {
    std::int8_t home;  // index into the list's club names
    std::int8_t away;
};
struct NAMED_FIXTURE_LIST {
    const char* owner;  // the class that plays it
    std::span<const char* const> clubs;
    std::span<const NAMED_DATE> dates;  // one per match day
    // The first half of the season match day by match day, clubs / 2 each; the second half plays the same
    // pairings in the same order with home and away exchanged.
    std::span<const NAMED_TIE> first_half;

    // The season's ties, both halves.
    std::size_t tie_count() const { return 2 * first_half.size(); }
    // Tie `e` of the season (below tie_count).
    NAMED_TIE tie(std::size_t e) const
    {
        if (e < first_half.size()) return first_half[e];
        const NAMED_TIE mirrored = first_half[e - first_half.size()];
        return {mirrored.away, mirrored.home};
    }
};

// The season the lists are for.
inline constexpr std::int16_t first_list_season = 2001;

// The seven lists, in the order of the rows.
std::span<const NAMED_FIXTURE_LIST> italian_fixture_lists();

// The first-season fixture list of the league's row into the league.
void set_first_season_fixtures(TABLE_LEAGUE& league);
// Builds the league's list from a list (every record by name through LEAGUE::set_named_fixture). A list with
// a club the table does not have is noted once in the debug text and dropped, so the league generates its
// pairings.
void set_first_season_fixtures(LEAGUE& league, const NAMED_FIXTURE_LIST& list);
