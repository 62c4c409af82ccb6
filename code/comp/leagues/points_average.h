// The points average of the Argentine leagues: each club's points and games of the last three seasons, the
// average over them, and the order in which the worst averages go down. The table is the league's
// `points_averages`, one entry per team, saved with the league's state and kept from season to season.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "code/comp/comp.h"

class LEAGUE;
struct LEAGUE_TABLE;

// One line of a seed table: the club (an index global, -1 when the database has none) and its points and
// games two seasons ago and last season.
struct POINTS_SEED {
    const std::int32_t* club;
    std::int16_t points_two_seasons_ago;
    std::int8_t games_two_seasons_ago;
    std::int16_t points_last_season;
    std::int8_t games_last_season;
};

// A free entry of the season: team -1, every figure 0.
POINTS_AVERAGE free_points_average(std::int16_t season_year);

// Fills the table with `entries` entries from the seed lines (this-season figures 0, season the season
// year), or with free entries only when any seed club is missing or plays outside `division`. The seeded
// table is sorted. True when the seed was taken.
bool seed_points_averages(std::vector<POINTS_AVERAGE>& table, int entries, std::span<const POINTS_SEED> seed,
                          std::int32_t division, std::int16_t season_year);

// The rows' figures as this season's: `add` false sets the points and games of each club's entry, true adds
// to them. A club without an entry takes the first free one; with none left it is skipped.
void take_season_figures(std::vector<POINTS_AVERAGE>& table, const LEAGUE_TABLE& rows, bool add);

// At season end the seasons move on first (two seasons ago := last, last := this, this := 0, season + 1).
// Then every average is worked out again (0.0 without games) and the entries are sorted.
void finish_points_averages(std::vector<POINTS_AVERAGE>& table, bool season_end);

// Higher average first; equal averages by lower team id (a free entry, -1, before the clubs).
void sort_points_averages(std::vector<POINTS_AVERAGE>& table);
// More points this season first; equal points by lower team id.
void sort_by_season_points(std::vector<POINTS_AVERAGE>& table);

// The season-end clearing: the entry of every club of the league's own table that is relegated (fate 3),
// promoted (fate 0, when `clear_promoted`) or no longer in the league's division becomes a free entry of
// the entries' new season.
void clear_leaving_entries(std::vector<POINTS_AVERAGE>& table, const LEAGUE& league, bool clear_promoted);
