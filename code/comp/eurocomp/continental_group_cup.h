// The continental group tournaments: a list of clubs drawn into groups of four on the competition's entry
// evening, then a knock-out stage. A new season waits without clubs; the first evening pass on or after the
// entry date builds it. An edition whose first match day has passed, which the world's history already holds
// (the one a new game starts after) or whose clubs cannot be entered closes unplayed with one report: it counts
// as complete, so that the next new season is started as usual.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "code/comp/cups/group_cup.h"
#include "code/comp/knockout_row.h"

struct CLUB;
struct NATION;

namespace eurocomp {

// One match of a group day: its weekday, part of the day and venue.
struct GROUP_DAY_SLOT {
    std::int8_t weekday;
    std::uint8_t part;
    std::int32_t venue;
};
// A group's three match days, two matches each.
struct GROUP_DAYS_SLOTS {
    GROUP_DAY_SLOT day[3][2];
};

// What a club tournament of groups says as values: its settings (with the group calendar, the knock-out rows and
// the group places as whole-cup places), the line of a club through from a group, its entry day and the places
// it expects by reputation. A member that answers these itself leaves them empty.
struct CONTINENTAL_GROUP_ROW {
    const char* stem = nullptr;  // the developer reports' name
    GROUP_CUP_SETTINGS settings;
    const char* qualified_headline = nullptr;
    // The match slots of group g's days (0 the cup's own group; a later group past the list takes the last);
    // empty: the group cup's own.
    std::span<const GROUP_DAYS_SLOTS> day_slots = {};
    // Through to the knock-out after the group winners: 0 no runner-up, -1 every group's (each after its
    // winner), n the n best runners-up after all the winners (counted as qualified from their groups).
    std::int8_t runners_up = 0;
    CUP_DAY entry = {};  // the entry evening, in the season's year
    // The places expected by reputation, best first; empty for the group cup's own ranking.
    std::span<const std::uint8_t> expected_places = {};
    int season_step = 1;
    std::uint8_t scope = comp_scope_international;
    std::uint8_t importance = 15;
    // The day the cup starts its own new season while its season is not the year's (day 0: none).
    CUP_DAY own_new_season = {.day = 0};
    // The hosts' step of a new season, after the group cup's own; null for none.
    void (*season_hosts)() = nullptr;
    // The season's clubs in draw order, for a tournament of the row alone (construct_group_row_cup).
    std::vector<std::int32_t> (*entrants)() = nullptr;
};

class CONTINENTAL_GROUP_CUP : public GROUP_CUP {
public:
    bool chooses_later() const override { return true; }
    bool daily_update(const DATE& today, int evening) override;
    bool fill_pool(std::vector<std::int32_t>& pool) override;
    bool is_completed(int include_stages, int process) override;
    void start_new_season() override;
    // The row's answers.
    const char* qualified_headline(int stage) const override;
    int season_step() const override { return group_row.season_step; }
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    void knockout_entrants(std::vector<std::int32_t>& clubs, std::vector<std::int8_t>& seeds) override;
    void rank_teams() override;

protected:
    CONTINENTAL_GROUP_CUP() = default;
    // The row's settings made the cup's; the member's constructor may change them before open_row.
    explicit CONTINENTAL_GROUP_CUP(const CONTINENTAL_GROUP_ROW& made) : group_row(made) { settings = made.settings; }
    // The constructor's last step: the group cup's open in the row's scope, then the row's importance.
    void open_row(std::int16_t year, CLUB_COMP* competition);

    const CONTINENTAL_GROUP_ROW group_row;

    // The pool's clubs (club ids) by reputation, best first, equals in pool order; false (after a report) when
    // there are no statistics to rank in.
    bool pool_by_reputation(std::vector<std::int32_t>& field) const;

    // The entry evening's date of the season: by default the row's.
    virtual DATE entry_date() const;
    // The season's clubs (club ids) in draw order; fewer than the pool closes the edition. By default the row's.
    virtual std::vector<std::int32_t> select_entrants();
    // The year the season's history row carries: the year of its final.
    virtual int history_year() const { return season_year; }
    // Whether the edition can no longer be entered on `today`: by default once its first match day has come.
    virtual bool entry_missed(const DATE& today) const;

private:
    void enter_clubs(const DATE& today);
    bool edition_in_history() const;
    void close_unplayed();

    std::vector<std::int32_t> entries;  // the entry evening's list, empty otherwise
};

// A tournament that the row says whole.
std::unique_ptr<COMP> construct_group_row_cup(const CONTINENTAL_GROUP_ROW& row, std::int16_t year, CLUB_COMP* record);

// The host nation's first venue after its national stadium.
inline constexpr std::int32_t further_venue = 0x40;

// Gives each of a group's three match days its two matches' slots and clears the day's other slots.
void place_group_day_slots(std::span<LEAGUE_MATCH_DAY> days, const GROUP_DAY_SLOT (&slots)[3][2]);

// The game's clubs (no national sides, of a known nation) in club-table order, sorted into room.size() buckets:
// each goes into the first bucket that `fits` (bucket, club, nation) while it holds fewer than its room; a club
// a full bucket fits is tried against the later buckets when `try_later` is set, else left out.
std::vector<std::vector<CLUB*>> sort_into_buckets(std::span<const std::size_t> room,
                                                  bool (*fits)(int bucket, const CLUB& club, const NATION& nation),
                                                  bool try_later);
// Mixes the first wanted[b] clubs of each bucket b that holds at least that many (shuffle_top_entries).
void shuffle_bucket_leaders(std::span<std::vector<CLUB*>> buckets, std::span<const int> wanted);
// The distinct clubs of `places` (-1 an empty place) in place order, completed to `wanted` by fill_from_region.
std::vector<std::int32_t> entrants_from_places(std::span<const std::int32_t> places, std::size_t wanted,
                                               bool (*in_region)(const NATION&), const char* name);

// Fills `list` up to `wanted` with the best-reputed clubs (no national sides) of the nations `in_region`
// accepts that are not in it yet; one note names the clubs found and taken.
void fill_from_region(std::vector<std::int32_t>& list, std::size_t wanted, bool (*in_region)(const NATION&),
                      const char* name);

}  // namespace eurocomp
