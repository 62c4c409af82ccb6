// The continental group tournaments: a list of clubs drawn into groups of four on the competition's entry
// evening, then a knock-out stage. A new season waits without clubs; the first evening pass on or after the
// entry date builds it. An edition whose first match day has passed, which the world's history already holds
// (the one a new game starts after) or whose clubs cannot be entered closes unplayed with one report: it counts
// as complete, so that the next new season is started as usual.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "code/comp/cups/group_cup.h"

struct NATION;

namespace eurocomp {

class CONTINENTAL_GROUP_CUP : public GROUP_CUP {
public:
    bool chooses_later() const override { return true; }
    bool daily_update(const DATE& today, int evening) override;
    bool fill_pool(std::vector<std::int32_t>& pool) override;
    bool is_completed(int include_stages, int process) override;
    void start_new_season() override;

protected:
    // The entry evening's date of the season.
    virtual DATE entry_date() const = 0;
    // The season's clubs (club ids) in draw order; fewer than the pool closes the edition.
    virtual std::vector<std::int32_t> select_entrants() = 0;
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

// One match of a group day: its weekday, part of the day and venue.
struct GROUP_DAY_SLOT {
    std::int8_t weekday;
    std::uint8_t part;
    std::int32_t venue;
};

// Gives each of a group's three match days its two matches' slots and clears the day's other slots.
void place_group_day_slots(std::span<LEAGUE_MATCH_DAY> days, const GROUP_DAY_SLOT (&slots)[3][2]);

// Fills `list` up to `wanted` with the best-reputed clubs (no national sides) of the nations `in_region`
// accepts that are not in it yet; one note names the clubs found and taken.
void fill_from_region(std::vector<std::int32_t>& list, std::size_t wanted, bool (*in_region)(const NATION&),
                      const char* name);

}  // namespace eurocomp
