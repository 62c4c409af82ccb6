// The figures of every league division over a run of a new game of every playable nation (or of the nations
// named): goals a match, goalless draws, home wins, draws and away wins, and the points of each finished
// season's champions and bottom club scaled to a 38-game season; with the friendlies that a side without
// eleven players of its own took part in. One line a division, tab-separated, for tools to add up over seeds:
//   tactivo_bench_league_figures [seed] [days] [nation short name ...]
// With 0 days every division of the new game plays a double round robin of quick matches at once (the clubs
// as the new game has made them, with no season around them), with the mean quick figures of its sides.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/blob_list.h"
#include "bench/bench_game.h"
#include "base/random.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/comp/league.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_load.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/services/fixtures.h"
#include "code/shell/comp_creators.h"
#include "code/shell/day_road.h"
#include "code/shell/game_session.h"
#include "code/shell/game_utilities.h"
#include "code/shell/human_turn.h"
#include "code/shell/main_loop.h"
#include "code/shell/new_game.h"
#include "code/shell/service_wiring.h"

namespace {

// Makes a new game from the seed and tallies match results by division, in a map keyed by
// competition id. With 0 days play_round_robins fills the map; otherwise main runs the game a day
// at a time and reads each day's fixture lists and league tables. Both routes fill the same
// DIVISION records, and division_league decides throughout which competition ids count as a
// division. The game must exist before the tables are read, and it is cleaned up after the last
// line is printed because the names come from its live records.
std::string text_of(const char* bytes, std::size_t size)
{
    // strnlen stops at the first zero byte or at the field's size, so a name that fills its field
    // without a terminator is still read within bounds.
    return std::string(bytes, strnlen(bytes, size));
}

// An empty list accepts every nation the filter is asked about; otherwise the short name must
// match an argument exactly, case included. The seed goes into the game's name, so runs with
// different seeds use different names.
bool new_game(std::int32_t seed, const std::vector<std::string>& nations)
{
    return bench::new_game("tactivo_bench_league_figures_" + std::to_string(seed), seed, [&](const NATION& nation) {
        const std::string name = text_of(nation.short_name, sizeof nation.short_name);
        return nations.empty() || std::find(nations.begin(), nations.end(), name) != nations.end();
    });
}

// Home, draws and away add up to matches, and goalless is a part of draws. The two point totals
// are sums over seasons, not means, so a reader of the output divides them by the seasons column.
struct DIVISION {
    int matches = 0, goals = 0, goalless = 0, home = 0, draws = 0, away = 0;
    int seasons = 0;
    double figures[7] = {};  // quick figures summed over matches and sides (the round robin only)
    double top_points = 0, bottom_points = 0;  // summed over finished seasons, a 38-game season each
    std::int16_t year = 0;
    // The scaled points at the latest look at the table, held back until a change of year shows
    // that they were the season's final ones.
    double last_top = 0, last_bottom = 0;
    // Keeps the first look at a table from closing a season, as the starting year of 0 would
    // differ from the real one.
    bool seen = false;
};

// Counts the squad ids that lead to a person who also has a player record; empty places and people
// without one do not count.
int players_of(const CLUB& club)
{
    const DATABASE_TABLES& t = database_tables();
    int players = 0;
    for (std::int32_t id : club.squad)
        if (const STAFF* person = t.staff.get(id); person && t.players.get(person->player)) ++players;
    return players;
}

// Gives null for an id out of range, a competition that is not a LEAGUE, one without a record, or
// a stage other than -1. Callers can therefore pass a club's division unchecked, even when it is
// negative.
const LEAGUE* division_league(std::int32_t comp_id)
{
    if (comp_id < 0 || comp_id >= comp_object_count()) return nullptr;
    const auto* league = dynamic_cast<const LEAGUE*>(get_comp_object(comp_id));
    return league && league->record && league->stage_index == -1 ? league : nullptr;
}

// Climbs the parent ids: a league with no parent is level 1, and one whose parent has a parent at
// the top is level 3. The limit of 12 also ends the climb if the ids form a loop.
int level_of(const LEAGUE& league)
{
    int level = 1;
    for (std::int32_t up = league.parent_id; up >= 0 && level < 12; ++level) {
        const LEAGUE* parent = division_league(up);
        if (!parent) break;
        up = parent->parent_id;
    }
    return level;
}

// Every division's clubs meet twice, home and away, in quick matches.
void play_round_robins(std::map<std::int32_t, DIVISION>& divisions)
{
    DATABASE_TABLES& t = database_tables();
    std::map<std::int32_t, std::vector<CLUB*>> clubs;
    for (CLUB& club : t.clubs.counted())
        if (!is_national_team(&club) && division_league(club.division)) clubs[club.division].push_back(&club);
    for (auto& [id, members] : clubs) {
        DIVISION& d = divisions[id];
        std::map<const CLUB*, int> points;
        // Each ordered pair plays once, so every club hosts every other: 20 clubs give 20 x 19 =
        // 380 matches.
        for (CLUB* home : members)
            for (CLUB* away : members) {
                if (home == away) continue;
                MATCH_FIXTURE fixture;
                fixture.home = home;
                fixture.away = away;
                fixture.comp_id = id;
                fixture.comp = t.comps.get(id);
                ZEV_MATCH_ENGINE engine;
                engine.setup(&fixture, 1, nullptr, 0);
                engine.step(255);
                // A negative score counts as 0 goals.
                const int h = std::max<int>(fixture.full_time[0], 0), a = std::max<int>(fixture.full_time[1], 0);
                ++d.matches;
                d.goals += h + a;
                d.goalless += h == 0 && a == 0;
                d.home += h > a;
                d.draws += h == a;
                d.away += h < a;
                // Adding even 0 enters the club in the map, so a club that never takes a point is
                // still found as the bottom one.
                points[home] += h > a ? 3 : h == a ? 1 : 0;
                points[away] += h < a ? 3 : h == a ? 1 : 0;
                // Both sides are summed here, which is why main divides by twice the matches.
                for (int k = 0; k < 7; ++k) d.figures[k] += engine.quick_figures[k][0] + engine.quick_figures[k][1];
            }
        // A lone club has played nobody, and its 0 games would be the divisor below.
        if (members.size() < 2) continue;
        int top = 0, bottom = 1 << 30;
        for (const auto& [club, p] : points) top = std::max(top, p), bottom = std::min(bottom, p);
        // Each club plays the others twice. With 12 clubs that is 22 games, so 44 points become 38
        // x 44 / 22 = 76.
        const double games = 2.0 * static_cast<double>(members.size() - 1);
        d.seasons = 1;
        d.top_points = 38.0 * top / games;
        d.bottom_points = 38.0 * bottom / games;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const std::int32_t seed = argc > 1 ? std::atoi(argv[1]) : 101;
    // atoi gives 0 for text that is not a number, which selects the round robin.
    const int days = argc > 2 ? std::atoi(argv[2]) : 365;
    std::vector<std::string> nations;
    for (int k = 3; k < argc; ++k) nations.emplace_back(argv[k]);
    if (!new_game(seed, nations)) {
        std::fprintf(stderr, "the game could not be made\n");
        return 1;
    }
    day_road_state().next_stop_date = game_state().today;
    std::map<std::int32_t, DIVISION> divisions;
    int friendlies = 0, squadless_friendlies = 0, squadless_goalless = 0;
    if (days == 0) play_round_robins(divisions);
    for (int day = 0; day < days; ++day) {
        // Taken before the day is run, because the fixtures read below are those of the day just
        // played, not of the new current date.
        const DATE date = game_state().today;
        run_game_days(1);
        const DATABASE_TABLES& t = database_tables();
        for (int part = 0; part < fixture_parts; ++part)
            for (int group = 0; group < std::max(key_nation_count(), 1); ++group) {
                BLOB_LIST* list = FIXTURE_MANAGER::get_day_fixture_list(date, part, group);
                if (!list) continue;
                for (const BLOB_NODE* node = list->head; node; node = node->next) {
                    FIXTURE f;
                    // The list holds plain bytes, so the fixture is copied into a local one
                    // instead of being read in place.
                    std::memcpy(&f, node->item(), sizeof f);
                    // Values from abandoned_goals upwards are not real scores and would swell the
                    // goal totals.
                    if (f.home_goals >= abandoned_goals || f.away_goals >= abandoned_goals) continue;
                    const CLUB* home = t.clubs.get(f.home_id);
                    const CLUB* away = t.clubs.get(f.away_id);
                    if (!home || !away) continue;
                    const LEAGUE* league = division_league(f.comp_id);
                    if (!league) {
                        if (is_national_team(home) || is_national_team(away)) continue;
                        ++friendlies;
                        // The squads are counted after the day has run, not as they stood at
                        // kick-off.
                        if (players_of(*home) < 11 || players_of(*away) < 11) {
                            ++squadless_friendlies;
                            squadless_goalless += f.home_goals == 0 && f.away_goals == 0;
                        }
                        continue;
                    }
                    // Only the main stage counts, and only while the home club still belongs to
                    // this division.
                    if (f.stage_index != -1 || home->division != f.comp_id) continue;
                    DIVISION& d = divisions[f.comp_id];
                    ++d.matches;
                    d.goals += f.home_goals + f.away_goals;
                    d.goalless += f.home_goals == 0 && f.away_goals == 0;
                    d.home += f.home_goals > f.away_goals;
                    d.draws += f.home_goals == f.away_goals;
                    d.away += f.home_goals < f.away_goals;
                }
            }
        // Each division's table as it stands; a new season year closes the one before.
        for (auto& [id, d] : divisions) {
            const LEAGUE* league = division_league(id);
            // An empty table is passed over, so the last figures of the old season stay in place
            // until the new year is seen.
            if (!league || league->table.empty()) continue;
            // The figures of the previous look are added, as the table now shows the new season. A
            // season still running when the days end is never added.
            if (d.seen && league->season_year != d.year) {
                d.top_points += d.last_top;
                d.bottom_points += d.last_bottom;
                ++d.seasons;
            }
            const LEAGUE_TABLE_ROW& top = league->table.rows.front();
            const LEAGUE_TABLE_ROW& bottom = league->table.rows.back();
            d.seen = true;
            d.year = league->season_year;
            // Scaled by the games played so far: 92 points from 46 games become 76. Before the
            // first game it is 0, which avoids a division by zero.
            d.last_top = top.overall.played ? 38.0 * top.overall.points / top.overall.played : 0;
            d.last_bottom = bottom.overall.played ? 38.0 * bottom.overall.points / bottom.overall.played : 0;
        }
    }
    std::printf("seed\tnation\tdivision\tlevel\tmatches\tgoals\tgoalless\thome\tdraws\taway\tseasons\ttop38\tbottom38\tA..G\n");
    for (const auto& [id, d] : divisions) {
        const LEAGUE* league = division_league(id);
        if (!league || d.matches == 0) continue;
        const NATION* nation = database_tables().nations.get(league->record->nation);
        std::printf("%d\t%s\t%s\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%.1f\t%.1f", seed,
                    nation ? text_of(nation->short_name, sizeof nation->short_name).c_str() : "?",
                    text_of(league->record->short_name, sizeof league->record->short_name).c_str(), level_of(*league),
                    d.matches, d.goals, d.goalless, d.home, d.draws, d.away, d.seasons, d.top_points, d.bottom_points);
        // The seven mean figures exist only for the round robin, so rows of a played season end at
        // bottom38.
        if (days == 0)
            for (int k = 0; k < 7; ++k) std::printf("\t%.0f", d.figures[k] / (2.0 * d.matches));
        std::printf("\n");
    }
    // The clubs of played divisions short of a squad at the end.
    for (const CLUB& club : database_tables().clubs.counted()) {
        const LEAGUE* league = is_national_team(&club) ? nullptr : division_league(club.division);
        if (!league || players_of(club) >= 16) continue;
        std::printf("short squad\t%s\t%s\t%d players\n", text_of(club.short_name, sizeof club.short_name).c_str(),
                    text_of(league->record->short_name, sizeof league->record->short_name).c_str(), players_of(club));
    }
    std::printf("friendlies\t%d\twith a side short of eleven players\t%d\tgoalless\t%d\n", friendlies, squadless_friendlies,
                squadless_goalless);
    clean_up_game(0);
    return 0;
}
