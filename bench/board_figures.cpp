// The boards at each top division's season end, over a run of a new game of every playable nation (or of the
// nations named): the spread of the board confidence (median, lowest and highest, the share below 4275, the
// line under which a board may dismiss its manager) and the season's targets against the final places. One
// line a division's season, tab-separated:
//   tactivo_bench_board_figures [seed] [days] [nation short name ...]
// A season's figures are those of the last day its table was seen before the next season's start (which
// sets new targets).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_game.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/league.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/manager/manager_manager.h"
#include "code/shell/day_road.h"
#include "code/shell/game_members.h"
#include "code/shell/main_loop.h"

namespace {

std::string text_of(const char* bytes, std::size_t size) { return std::string(bytes, strnlen(bytes, size)); }

bool new_game(std::int32_t seed, const std::vector<std::string>& nations)
{
    return bench::new_game("tactivo_bench_board_figures_" + std::to_string(seed), seed, [&](const NATION& nation) {
        const std::string name = text_of(nation.short_name, sizeof nation.short_name);
        return nations.empty() || std::find(nations.begin(), nations.end(), name) != nations.end();
    });
}

// A top division's league: a whole league (not a stage) with no league above it.
const LEAGUE* top_division(std::int32_t comp_id)
{
    if (comp_id < 0 || comp_id >= comp_object_count()) return nullptr;
    const auto* league = dynamic_cast<const LEAGUE*>(get_comp_object(comp_id));
    return league && league->record && league->stage_index == -1 && league->parent_id < 0 ? league : nullptr;
}

// One club's line on the last day of a season: its final place, its board's confidence and target.
struct LINE {
    int place = 0;
    int confidence = 0;
    int target = 0;
    bool managed = false;
};

struct SEASON {
    std::int16_t year = 0;
    bool seen = false;
    std::vector<LINE> lines;
};

void report(std::int32_t seed, const LEAGUE& league, const SEASON& season)
{
    std::vector<int> confidence;
    int below = 0, targets = 0, met = 0, off_by = 0, within_two = 0;
    for (const LINE& line : season.lines) {
        if (!line.managed) continue;
        confidence.push_back(line.confidence);
        below += line.confidence < 4275;
        if (line.target < 1) continue;
        ++targets;
        met += line.place <= line.target;
        off_by += std::abs(line.place - line.target);
        within_two += std::abs(line.place - line.target) <= 2;
    }
    if (confidence.empty()) return;
    std::sort(confidence.begin(), confidence.end());
    const std::size_t n = confidence.size();
    const double median = n % 2 ? confidence[n / 2] : (confidence[n / 2 - 1] + confidence[n / 2]) / 2.0;
    const NATION* nation = database_tables().nations.get(league.record->nation);
    std::printf("%d\t%s\t%s\t%d\t%zu\t%.0f\t%d\t%d\t%.2f\t%d\t%.2f\t%.2f\t%.2f\n", seed,
                nation ? text_of(nation->short_name, sizeof nation->short_name).c_str() : "?",
                text_of(league.record->short_name, sizeof league.record->short_name).c_str(), season.year, n, median,
                confidence.front(), confidence.back(), static_cast<double>(below) / static_cast<double>(n), targets,
                targets ? static_cast<double>(met) / targets : 0.0, targets ? static_cast<double>(off_by) / targets : 0.0,
                targets ? static_cast<double>(within_two) / targets : 0.0);
    // The table itself: place, target and confidence of each club.
    std::printf("\t\tplaces/targets/confidence:");
    for (const LINE& line : season.lines) std::printf(" %d/%d/%d", line.place, line.target, line.confidence);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv)
{
    const std::int32_t seed = argc > 1 ? std::atoi(argv[1]) : 101;
    const int days = argc > 2 ? std::atoi(argv[2]) : 730;
    std::vector<std::string> nations;
    for (int k = 3; k < argc; ++k) nations.emplace_back(argv[k]);
    if (!new_game(seed, nations)) {
        std::fprintf(stderr, "the game could not be made\n");
        return 1;
    }
    day_road_state().next_stop_date = game_state().today;
    std::printf("seed\tnation\tdivision\tseason\tmanaged\tmedian\tlowest\thighest\tbelow4275\ttargets\tat_or_above_target"
                "\tmean_places_off\twithin_two\n");
    std::map<std::int32_t, SEASON> seasons;
    for (int day = 0; day < days; ++day) {
        run_game_days(1);
        const MANAGER_MANAGER* boards = running_manager_manager();
        if (!boards) break;
        const DATABASE_TABLES& t = database_tables();
        for (std::int32_t id = 0; id < comp_object_count(); ++id) {
            const LEAGUE* league = top_division(id);
            const NATION* nation = league ? t.nations.get(league->record->nation) : nullptr;
            if (!league || league->table.empty() || !nation || nation->selection_flags == 0) continue;
            SEASON& season = seasons[id];
            if (season.seen && season.year != league->season_year) report(seed, *league, season);
            season.seen = true;
            season.year = league->season_year;
            season.lines.clear();
            int place = 0;
            for (const LEAGUE_TABLE_ROW& row : league->table.rows) {
                LINE line;
                line.place = ++place;
                const CLUB* club = t.clubs.get(row.team);
                if (club && club->manager >= 0 && static_cast<std::size_t>(club->id) < boards->clubs.size()) {
                    const MANAGER_CONFIDENCE& c = boards->clubs[static_cast<std::size_t>(club->id)];
                    line.managed = true;
                    line.confidence = c.confidence[0];
                    line.target = c.target_position;
                }
                season.lines.push_back(line);
            }
        }
    }
    clean_up_game(0);
    return 0;
}
