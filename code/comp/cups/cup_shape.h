// The shapes the national cups share: round tables written once as data, the knock-out cup's build and new
// season, the entry walks over the club table, and the two-team trophy.
//
// A knock-out cup derives from NATIONAL_CUP, fills its entrants in entry order in set_teams (the clubs that
// join in the first round first, the latest-entering group last) and answers its round table from
// round_rows(); its constructor sets its own values and calls open(). A two-team trophy derives from
// TWO_TEAM_TROPHY and names its two clubs.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "code/comp/comp_stats.h"
#include "code/comp/cup.h"
#include "code/comp/knockout_row.h"

struct CITY;
struct CLUB;
struct CLUB_COMP;
class COMP_STATS;

// Whether the rows are consistent: every row's teams are twice its ties and the previous row's ties plus its
// new entrants (where the previous row's winners all go on), the new entrants follow each other from 0 and
// add up to `entrants`, each draw is on or before its match, and the rows run in date order. `byes_allowed`
// lets a row take fewer teams than the previous row's ties plus its new entrants (winners skip a round).
// The first fault is written to `fault` when given.
bool round_rows_consistent(std::span<const CUP_ROUND> rows, int entrants, int season_year, bool byes_allowed,
                           std::string* fault = nullptr);

// ---- entry walks --------------------------------------------------------------------------------------

// The clubs of the table (the national sides that follow them are not walked).
std::int32_t club_table_clubs();
CLUB* club_at(std::int32_t id);
// Whether the club's division is the competition (id -1 never matches).
bool club_in_division(const CLUB& club, std::int32_t comp_id);

// A cup's entrants as they are placed: each walk appends clubs with a seed until the capacity is reached.
class ENTRY_LIST {
public:
    ENTRY_LIST(std::vector<CUP_ENTRANT>& out, int capacity);
    bool full() const { return static_cast<int>(out_.size()) >= capacity_; }
    int size() const { return static_cast<int>(out_.size()); }
    bool contains(std::int32_t club_id) const;
    // Appends the club (once); false when full or already in.
    bool add(const CLUB* club, std::int8_t seed);
    // Every club of the division in club-table order (nation -1: any); clubs already in are skipped.
    int add_division(std::int32_t comp_id, std::int8_t seed, std::int32_t nation = -1);
    // The clubs of the list in order, up to `count` of them.
    int add_clubs(std::span<CLUB* const> clubs, std::int8_t seed, int count = -1);
    // Fills the places left with the nation's clubs not yet in, best reputation first (national sides
    // excluded); the number added.
    int top_up_from_nation(std::int32_t nation, std::int8_t seed);

private:
    std::vector<CUP_ENTRANT>& out_;
    int capacity_;
};

// Collects at most `bound` clubs of the division (nation -1: any), in club-table order.
std::vector<CLUB*> collect_division(std::int32_t comp_id, int bound, std::int32_t nation = -1);
// Adds to `clubs` the clubs of the club table that `wanted` takes (given a CLUB&), in club-table order, while it
// holds fewer than `bound`; clubs_where starts from an empty list.
template <class WANTED>
void add_clubs_where(std::vector<CLUB*>& clubs, std::size_t bound, WANTED&& wanted)
{
    for (std::int32_t c = 0; c < club_table_clubs() && clubs.size() < bound; ++c)
        if (CLUB* club = club_at(c); club && wanted(*club)) clubs.push_back(club);
}
template <class WANTED>
std::vector<CLUB*> clubs_where(std::size_t bound, WANTED&& wanted)
{
    std::vector<CLUB*> clubs;
    add_clubs_where(clubs, bound, wanted);
    return clubs;
}

// A club of the nation that plays in another nation's league (a border club in its neighbour's pyramid): its
// own nation's cups leave it out, since it plays that league's cups and fixtures.
bool plays_in_other_nations_league(const CLUB* club, std::int32_t nation);
// The city of the club's home ground; null when the club, its ground or its city is missing.
const CITY* ground_city(const CLUB* club);
// The coordinates of that city (0 when it is missing): the first runs west to east, the second south to north.
double ground_first_coordinate(const CLUB* club);
double ground_second_coordinate(const CLUB* club);
// Sorts by reputation and shuffles the best 3 x wanted among themselves (shuffle_top_entries); the list is
// left as it is when it holds fewer than wanted clubs.
void shuffle_top(std::vector<CLUB*>& clubs, int wanted);

// ---- the knock-out national cup -----------------------------------------------------------------------

class NATIONAL_CUP : public CUP {
public:
    NATIONAL_CUP() = default;
    ~NATIONAL_CUP() override;

    // Fills `entrants` in entry order: 1 when all entrant_total were placed, 0 when fewer were found (the
    // list is topped up from the nation's clubs before that answer), -1 when the array cannot be made.
    virtual int set_teams() = 0;
    // The round table of the current season.
    virtual std::vector<CUP_ROUND> round_rows() = 0;

    void start_new_season() override;
    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;

    // The entrants each season's table is built for, and the pot paid out by it.
    std::int16_t entrant_total = 0;
    std::int32_t pot = 0;
    bool loaded = false;  // restored from the state file

protected:
    // The constructor's steps once the member's values are set: the state file, else a fresh season. With
    // go_on_short a short list still builds the season.
    void open(std::int16_t year, CLUB_COMP* competition, std::uint8_t body, bool go_on_short);
    // The fresh season: set_teams, pot, table, tree, statistics, ranking; false at the first failure.
    bool build_season(bool go_on_short, bool rank = true);
    // The cup's record, season and ruling body, with no stage made.
    void set_cup_of(std::int16_t year, CLUB_COMP* competition, std::uint8_t body);
    // The season's round table from create_schedule(-1): 1, or -1 after a report.
    int take_round_table();
    // A zero-filled entrant array of n places (every club unknown).
    void clear_entrants(int n);
    // Statistics for the competition: the ones read back with the state file, else new ones.
    void make_statistics();
    // One debug line per cup and season when the list had to be topped up or stays short; `of` is the
    // list's length when the cup draws more clubs than entrant_total (-1: entrant_total).
    void note_short_list(int found, int topped_up, int of = -1);
    // The end of a set_teams walk: a short list is topped up from the nation's clubs (with `seed`) and noted,
    // the array stands at entrant_total places (empty ones unknown); 1 when the walk alone filled it (with
    // `top_up_fills`, also when the top-up filled it), else 0.
    int close_list(ENTRY_LIST& list, std::int8_t seed = 0, bool top_up_fills = false);
    // The end of a walk that placed `found` clubs into fixed places of the array: while places are empty, they go
    // in order to the nation's clubs not yet in, best reputation first (with `seed`), and that is noted; 1 when
    // the walk alone filled every place, else 0.
    int fill_empty_places(int found, std::int8_t seed);
    // The season change's clearing: entrants, round and tie tables, the statistics' season closed, the next
    // year, the rounds back to the first.
    void clear_season();
    // The first steps of a cup that chooses its entrants later in its season (walkovers for empty places, not
    // running): its values and its state file; true when restored (with its statistics).
    bool restore_late_entry_cup(std::int16_t year, CLUB_COMP* competition, std::uint8_t body);
    // A season whose entrants are not chosen yet: entrant_total empty places, the round table and the tree;
    // false after a report.
    bool plan_unentered_season();
    // The late entry itself: the entrants, round table and tree made again (running) and the clubs ranked;
    // false after a report.
    bool enter_late_clubs();
};

// ---- the two-team trophy -------------------------------------------------------------------------------

class TWO_TEAM_TROPHY : public NATIONAL_CUP {
public:
    // The two clubs: 1 when both are known, 0 after a report when one is missing (the tie waits for it),
    // -1 when the array cannot be made.
    int set_teams() override = 0;
    // The single row of the season.
    virtual KNOCKOUT_ROW trophy_row() = 0;
    std::vector<CUP_ROUND> round_rows() override;
    void start_new_season() override;
    int setup_rules() override;

protected:
    // The constructor's steps: the state file, else the two clubs, the row, the tree, statistics and, with
    // rank, the ranking.
    void open_trophy(std::int16_t year, CLUB_COMP* competition, std::uint8_t body, bool rank);
    // Sets entrant `slot` to the club, or reports it missing; false when missing.
    bool set_entrant(int slot, const CLUB* club, const char* what);
    bool rank_each_season = false;
};

// The single row every trophy shares, with its own dates, part of the day, venue and rules.
KNOCKOUT_ROW trophy_round(CUP_DAY draw, CUP_DAY match, std::uint8_t part_of_day, std::int32_t venue, std::int16_t rules);

// The first club of the nation in club-table order whose id is not `except` (national sides excluded); null
// when there is none. The super cups' stand-in for a competition with no past winner.
CLUB* first_club_of_nation(std::int32_t nation, std::int32_t except = -1);
// Whether the club is the reserve side of another club (a club that is itself a parent is not).
bool is_reserve_side(CLUB* club);
// Whether the club's division is one of the competitions (ids of -1 never match).
bool club_in_any(const CLUB& club, std::initializer_list<std::int32_t> comps);
// The past winner (place 0) or runner-up (place 1) of a competition by id; null when none is recorded.
CLUB* past_team(std::int32_t comp_id, std::int8_t place);

// Exchanges the clubs of the last entrant held (the last known club) and of the entrant `back` places before
// it; seeds and places stay. Nothing changes for 0 or a place before the first.
void swap_last_entrant(std::vector<CUP_ENTRANT>& entrants, int back);

// Sorts the last `count` entrants with a club by seed, highest first, equal seeds by club reputation, lowest
// first (the clubs that join latest stand at the end).
void sort_last_by_seed(std::vector<CUP_ENTRANT>& entrants, int count);

// The competition record of an id; null for -1 or an id outside the table.
const CLUB_COMP* comp_record(std::int32_t id);

// The nation's clubs (national sides excluded) that are not among the entrants, best reputation first.
std::vector<CLUB*> nation_clubs_not_entered(std::int32_t nation, std::span<const CUP_ENTRANT> entered);
// Reads a cup's state-file byte of late entrants (0-12); -1 after a debug line naming the cup when it is
// missing or out of range, else 1 with the byte taken from `rest`.
int load_late_entrants(std::span<const std::uint8_t>& rest, std::int8_t& late, const char* cup_name);
