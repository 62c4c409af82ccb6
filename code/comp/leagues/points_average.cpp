// The points average of the Argentine leagues: seeding, the season's figures, the averages and their order.
#include "code/comp/leagues/points_average.h"

#include <algorithm>

#include "code/comp/league.h"
#include "code/database/records/database_tables.h"

// Keeps a points table of one entry per team across three seasons and orders it by average. A
// season's figures come in through the seed or take_season_figures, finish_points_averages turns
// them into averages and sorts, and clear_leaving_entries frees the entries of clubs that go. At
// season end the figures must be taken before the finishing call, which moves this season into
// last season and starts again from zero. The functions all work on the caller's vector in place,
// and sorting moves entries, so an index or iterator kept across calls may point to another club.
POINTS_AVERAGE free_points_average(std::int16_t season_year)
{
    POINTS_AVERAGE entry{};
    entry.team = -1;
    entry.average = 0.0f;
    entry.seasons_counted = season_year;
    return entry;
}

bool seed_points_averages(std::vector<POINTS_AVERAGE>& table, int entries, std::span<const POINTS_SEED> seed,
                          std::int32_t division, std::int16_t season_year)
{
    // The table starts as free entries and the seed lines are checked before one is written, so a
    // false return leaves no half-seeded table. A negative count gives an empty table.
    table.assign(static_cast<std::size_t>(std::max(entries, 0)), free_points_average(season_year));
    const DATABASE_TABLES& tables = database_tables();
    for (const POINTS_SEED& line : seed) {
        const std::int32_t id = line.club ? *line.club : -1;
        const CLUB* club = tables.clubs.get(id);
        if (!club || division < 0 || club->division != division) return false;
    }
    // The filling loop below does not check its index, so a seed longer than the table is turned
    // away here.
    if (seed.size() > table.size()) return false;
    std::size_t i = 0;
    for (const POINTS_SEED& line : seed) {
        POINTS_AVERAGE& entry = table[i++];
        entry.team = *line.club;
        entry.points_two_seasons_ago = line.points_two_seasons_ago;
        entry.games_two_seasons_ago = line.games_two_seasons_ago;
        entry.points_last_season = line.points_last_season;
        entry.games_last_season = line.games_last_season;
    }
    finish_points_averages(table, false);
    return true;
}

void take_season_figures(std::vector<POINTS_AVERAGE>& table, const LEAGUE_TABLE& rows, bool add)
{
    for (const LEAGUE_TABLE_ROW& row : rows.rows) {
        const std::int32_t team = row.team;
        if (team < 0) continue;
        const int points = row.overall.points;
        const int games = row.overall.played;
        auto entry = std::find_if(table.begin(), table.end(), [team](const POINTS_AVERAGE& e) { return e.team == team; });
        bool fresh = false;
        if (entry == table.end()) {
            entry = std::find_if(table.begin(), table.end(), [](const POINTS_AVERAGE& e) { return e.team == -1; });
            if (entry == table.end()) continue;
            entry->team = team;
            fresh = true;
        }
        // A newly claimed entry is set outright even when adding. For a known club, 20 points from
        // 10 games followed by an added 9 from 7 gives 29 from 17.
        if (add && !fresh) {
            entry->points_this_season = static_cast<std::int16_t>(entry->points_this_season + points);
            entry->games_this_season = static_cast<std::int8_t>(entry->games_this_season + games);
        } else {
            entry->points_this_season = static_cast<std::int16_t>(points);
            entry->games_this_season = static_cast<std::int8_t>(games);
        }
    }
}

void finish_points_averages(std::vector<POINTS_AVERAGE>& table, bool season_end)
{
    for (POINTS_AVERAGE& entry : table) {
        // The oldest season is overwritten first; the other order would lose last season's
        // figures. Points of 30, 40 and 25 become 40, 25 and 0.
        if (season_end) {
            entry.points_two_seasons_ago = entry.points_last_season;
            entry.games_two_seasons_ago = entry.games_last_season;
            entry.points_last_season = entry.points_this_season;
            entry.games_last_season = entry.games_this_season;
            entry.points_this_season = 0;
            entry.games_this_season = 0;
            entry.seasons_counted = static_cast<std::int16_t>(entry.seasons_counted + 1);
        }
        // Points and games are summed before dividing, so a season with more games weighs more:
        // 50, 45 and 20 points from 38, 38 and 14 games give 115 / 90, about 1.28.
        const int games = entry.games_two_seasons_ago + entry.games_last_season + entry.games_this_season;
        const int points = entry.points_two_seasons_ago + entry.points_last_season + entry.points_this_season;
        entry.average = games > 0 ? static_cast<float>(static_cast<double>(points) / games) : 0.0f;
    }
    sort_points_averages(table);
}

void sort_points_averages(std::vector<POINTS_AVERAGE>& table)
{
    std::sort(table.begin(), table.end(),
              [](const POINTS_AVERAGE& a, const POINTS_AVERAGE& b) { return compare_points_averages(a, b) < 0; });
}

void sort_by_season_points(std::vector<POINTS_AVERAGE>& table)
{
    std::sort(table.begin(), table.end(),
              [](const POINTS_AVERAGE& a, const POINTS_AVERAGE& b) { return compare_season_points(a, b, 2) < 0; });
}

void clear_leaving_entries(std::vector<POINTS_AVERAGE>& table, const LEAGUE& league, bool clear_promoted)
{
    const DATABASE_TABLES& tables = database_tables();
    const std::int32_t division = league.id();
    for (const LEAGUE_TABLE_ROW& row : league.table.rows) {
        const std::int32_t team = row.team;
        const std::uint8_t fate = row.fate;
        const CLUB* club = tables.clubs.get(team);
        // The club's current division is compared, so a club already moved elsewhere is caught
        // whatever its fate says.
        const bool leaves = fate == fate_relegated || (clear_promoted && fate == fate_promoted) || !club ||
                            club->division != division;
        if (!leaves) continue;
        for (POINTS_AVERAGE& entry : table) {
            if (entry.team != team) continue;
            // The season number is saved first because the assignment replaces the whole entry.
            const std::int16_t season = entry.seasons_counted;
            entry = free_points_average(season);
        }
    }
}
