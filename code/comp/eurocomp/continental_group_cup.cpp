// The continental group tournaments' entry evening, their unplayed close and the list of a region's clubs.
#include "code/comp/eurocomp/continental_group_cup.h"

#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_util.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"

namespace eurocomp {

bool CONTINENTAL_GROUP_CUP::daily_update(const DATE& today, int evening)
{
    if (!season_built && evening != 0 && today >= entry_date()) enter_clubs(today);
    return LEAGUE::daily_update(today, evening);
}

bool CONTINENTAL_GROUP_CUP::fill_pool(std::vector<std::int32_t>& pool)
{
    pool = entries;
    return true;
}

// An edition closed unplayed has no table, yet it is complete, so that the next new season is started.
bool CONTINENTAL_GROUP_CUP::is_completed(int include_stages, int process)
{
    if (table.empty() && running != 0 && completed != 0) return true;
    return GROUP_CUP::is_completed(include_stages, process);
}

void CONTINENTAL_GROUP_CUP::start_new_season()
{
    entries.clear();
    GROUP_CUP::start_new_season();
}

bool CONTINENTAL_GROUP_CUP::entry_missed(const DATE& today) const
{
    return !match_days.empty() && today >= match_day_date(match_days[0], season_year);
}

void CONTINENTAL_GROUP_CUP::enter_clubs(const DATE& today)
{
    const char* name = record ? record->name : "continental cup";
    if (entry_missed(today)) {
        debug_text("%s %d: the edition's entry is past before the clubs were entered; the edition closes "
                   "unplayed", name, season_year);
        return close_unplayed();
    }
    if (edition_in_history()) {
        debug_text("%s %d: the edition stands in the history already; it closes unplayed", name, season_year);
        return close_unplayed();
    }
    entries = select_entrants();
    if (entries.size() != static_cast<std::size_t>(settings.pool_size)) {
        debug_text("%s %d: %d clubs could be entered of %d; the edition closes unplayed", name, season_year,
                   static_cast<int>(entries.size()), static_cast<int>(settings.pool_size));
        entries.clear();
        return close_unplayed();
    }
    const bool built = build_season();
    entries.clear();
    if (!built) {
        debug_text("%s %d: the groups could not be built; the edition closes unplayed", name, season_year);
        close_unplayed();
    }
}

bool CONTINENTAL_GROUP_CUP::edition_in_history() const
{
    for (const CLUB_COMP_HISTORY& row : database_tables().comp_history.counted())
        if (row.comp == id() && row.year == history_year()) return true;
    return false;
}

void CONTINENTAL_GROUP_CUP::close_unplayed()
{
    free_table();
    team_count = 0;
    team_pool.clear();
    for (auto& stage : stages) stage.reset();
    completed = 1;
    season_closed = 1;
    season_built = true;
    running = 1;
}

void fill_from_region(std::vector<std::int32_t>& list, std::size_t wanted, bool (*in_region)(const NATION&),
                      const char* name)
{
    if (list.size() >= wanted) return;
    std::vector<const CLUB*> spare;
    DATABASE_TABLES& t = database_tables();
    for (const CLUB& club : t.clubs.counted()) {
        const NATION* nation = t.nations.get(club.nation);
        if (!nation || !in_region(*nation) || is_national_team(&club)) continue;
        const std::int32_t id = club.id;
        if (std::find(list.begin(), list.end(), id) == list.end()) spare.push_back(&club);
    }
    std::stable_sort(spare.begin(), spare.end(),
                     [](const CLUB* a, const CLUB* b) { return compare_clubs_by_reputation(a, b) < 0; });
    const std::size_t found = list.size();
    for (const CLUB* club : spare) {
        if (list.size() >= wanted) break;
        list.push_back(std::int32_t{club->id});
    }
    debug_text("%s: %d clubs found, %d more taken from the region's clubs", name, static_cast<int>(found),
               static_cast<int>(list.size() - found));
}

void place_group_day_slots(std::span<LEAGUE_MATCH_DAY> days, const GROUP_DAY_SLOT (&slots)[3][2])
{
    for (int d = 0; d < 3 && d < static_cast<int>(days.size()); ++d) {
        for (int s = 0; s < 2; ++s)
            set_match_day_slot(days, d, s, slots[d][s].weekday, slots[d][s].part, slot_kind_quiet, slots[d][s].venue);
        for (int s = 2; s < match_day_slot_count; ++s) set_match_day_slot(days, d, s, -1, -1, -1, 0);
    }
}

}  // namespace eurocomp
