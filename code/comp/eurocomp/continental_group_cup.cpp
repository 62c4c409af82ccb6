// The continental group tournaments' entry evening, their unplayed close and the list of a region's clubs.
#include "code/comp/eurocomp/continental_group_cup.h"

#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/league_match_day.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"

namespace eurocomp {

// Both checks run ahead of the league's own pass, so groups built this evening are already in
// place when LEAGUE::daily_update runs.
bool CONTINENTAL_GROUP_CUP::daily_update(const DATE& today, int evening)
{
    const CUP_DAY renewal = group_row.own_new_season;
    // Day 0 means the cup has no renewal day. The year test keeps a cup already in the calendar
    // year's season from renewing: with 1 June as the day, season 1999 renews on 1 June 2000,
    // while season 2000 passes that day untouched.
    if (renewal.day != 0 && today.get_month() == renewal.month && today.get_day_of_month() == renewal.day &&
        season_year != static_cast<std::int16_t>(today.year))
        start_new_season();
    // The comparison is >= and not equality, so an entry date that passed without an evening pass
    // is caught up on the next one. close_unplayed sets season_built as well, so a refused edition
    // is not tried again every evening.
    if (!season_built && evening != 0 && today >= entry_date()) enter_clubs(today);
    return LEAGUE::daily_update(today, evening);
}

bool CONTINENTAL_GROUP_CUP::fill_pool(std::vector<std::int32_t>& pool)
{
    // The list holds clubs only while enter_clubs runs; at other times this hands over an empty
    // pool and still returns true.
    pool = entries;
    return true;
}

// An edition closed unplayed has no table, yet it is complete, so that the next new season is started.
bool CONTINENTAL_GROUP_CUP::is_completed(int include_stages, int process)
{
    // This is the state close_unplayed leaves behind. Testing for the empty table keeps editions
    // that have one on the group cup's own test.
    if (table.empty() && running != 0 && completed != 0) return true;
    return GROUP_CUP::is_completed(include_stages, process);
}

void CONTINENTAL_GROUP_CUP::start_new_season()
{
    // Cleared before the group cup's step, so nothing in that step can pick up clubs of the
    // previous edition.
    entries.clear();
    GROUP_CUP::start_new_season();
    if (group_row.season_hosts) group_row.season_hosts();
}

void CONTINENTAL_GROUP_CUP::open_row(std::int16_t year, CLUB_COMP* competition)
{
    // The scope is set on both sides of open: the first makes open run in the row's scope, the
    // second replaces whatever open left there.
    scope = group_row.scope;
    open(year, competition);
    scope = group_row.scope;
    importance = group_row.importance;
}

const char* CONTINENTAL_GROUP_CUP::qualified_headline(int) const { return group_row.qualified_headline; }

bool CONTINENTAL_GROUP_CUP::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    // The group cup must fill the schedule first, because the row's slots only overwrite match
    // days that already exist.
    if (!GROUP_CUP::create_schedule(stage, schedule)) return false;
    const std::span<const GROUP_DAYS_SLOTS> slots = group_row.day_slots;
    if (!schedule.match_days_kind || slots.empty()) return true;
    // Stage -1 is the cup's own group and takes entry 0. With two entries in the list, stage 0
    // takes entry 1, and stage 2 would be entry 3 but is held at 1. The subtraction cannot wrap,
    // since an empty list has returned above.
    const std::size_t group = std::min(static_cast<std::size_t>(std::max(stage + 1, 0)), slots.size() - 1);
    place_group_day_slots(schedule.match_days, slots[group].day);
    return true;
}

// The order of the list is group order. Eight groups with runners_up -1 give 16 clubs as winner,
// runner-up, winner, runner-up; five groups with runners_up 3 give five winners followed by three
// runners-up, 8 in all.
void CONTINENTAL_GROUP_CUP::knockout_entrants(std::vector<std::int32_t>& clubs, std::vector<std::int8_t>&)
{
    clubs.clear();
    for (int g = 0; g < settings.groups; ++g) {
        clubs.push_back(group_club(g, 0));
        if (group_row.runners_up < 0) clubs.push_back(group_club(g, 1));
    }
    if (group_row.runners_up <= 0) return;
    // Rows count from 0, so row 1 is second place.
    for (const std::int32_t club : best_of_row(1, group_row.runners_up)) {
        clubs.push_back(club);
        // A runner-up that goes through counts as qualified from his group, and is told so.
        for (int g = 0; g < settings.groups; ++g) {
            LEAGUE* league = group(g);
            // The list of best runners-up carries no group number, so each club's group is found
            // again by comparing it with the second-placed club of each group.
            if (!league || group_club(g, 1) != club) continue;
            // Two now go through from this group, the winner and this runner-up; the fate is set
            // on table row 1 to match. The report takes a stage number, which is g - 1 because
            // group 0 is the cup itself.
            league->promoted_count = 2;
            league->table[1].fate = fate_top_6;
            report_team_fate(club_at(club), fate_top_6, g - 1, nullptr, nullptr);
        }
    }
}

bool CONTINENTAL_GROUP_CUP::pool_by_reputation(std::vector<std::int32_t>& field) const
{
    field.clear();
    if (!stats) {
        debug_text("%s: no statistics to rank in", record ? record->name : group_row.stem ? group_row.stem : "group cup");
        REPORT_ERROR();
        return false;
    }
    // Negative ids are left out, so the field can be shorter than the pool.
    for (std::int32_t id : team_pool)
        if (id >= 0) field.push_back(id);
    std::stable_sort(field.begin(), field.end(), [](std::int32_t a, std::int32_t b) {
        return compare_clubs_by_reputation(club_at(a), club_at(b)) < 0;
    });
    return true;
}

void CONTINENTAL_GROUP_CUP::rank_teams()
{
    if (group_row.expected_places.empty()) return GROUP_CUP::rank_teams();
    std::vector<std::int32_t> field;
    if (!pool_by_reputation(field)) return;
    // The shorter of the two lists ends the loop. With places {1, 1, 3} the two best-reputed clubs
    // both get 1, the third gets 3, and a fourth gets no position here.
    for (std::size_t i = 0; i < field.size() && i < group_row.expected_places.size(); ++i)
        if (const CLUB* club = club_at(field[i])) stats->set_team_position(club, group_row.expected_places[i]);
}

DATE CONTINENTAL_GROUP_CUP::entry_date() const
{
    const CUP_DAY day = group_row.entry;
    // The row's year is an offset, not a calendar year: season 1999 with offset 1 gives a date in
    // 2000.
    return DATE::DATE_from_dmy(day.day, day.month, static_cast<std::uint16_t>(season_year + day.year), day.weekday);
}

std::vector<std::int32_t> CONTINENTAL_GROUP_CUP::select_entrants()
{
    return group_row.entrants ? group_row.entrants() : std::vector<std::int32_t>{};
}

namespace {

class GROUP_ROW_CUP final : public CONTINENTAL_GROUP_CUP {
public:
    // The row is copied into the cup, but its spans still point at the caller's arrays, which must
    // outlive the cup.
    GROUP_ROW_CUP(const CONTINENTAL_GROUP_ROW& row, std::int16_t year, CLUB_COMP* competition)
        : CONTINENTAL_GROUP_CUP(row)
    {
        open_row(year, competition);
    }
};

}  // namespace

std::unique_ptr<COMP> construct_group_row_cup(const CONTINENTAL_GROUP_ROW& row, std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<GROUP_ROW_CUP>(row, year, record);
}

bool CONTINENTAL_GROUP_CUP::entry_missed(const DATE& today) const
{
    // The match day itself already counts as missed. The test reads only the first element, so it
    // relies on the days standing in date order.
    return !match_days.empty() && today >= match_day_date(match_days[0], season_year);
}

void CONTINENTAL_GROUP_CUP::enter_clubs(const DATE& today)
{
    const char* name = record ? record->name : "continental cup";
    // Both refusals come before select_entrants, so an edition that will not be played costs no
    // draw.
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
    // The size must match exactly: 15 or 17 clubs for a pool of 16 both close the edition.
    if (entries.size() != static_cast<std::size_t>(settings.pool_size)) {
        debug_text("%s %d: %d clubs could be entered of %d; the edition closes unplayed", name, season_year,
                   static_cast<int>(entries.size()), static_cast<int>(settings.pool_size));
        entries.clear();
        return close_unplayed();
    }
    // build_season gets the clubs through fill_pool, so the list must stay filled until it
    // returns.
    const bool built = build_season();
    entries.clear();
    if (!built) {
        debug_text("%s %d: the groups could not be built; the edition closes unplayed", name, season_year);
        close_unplayed();
    }
}

bool CONTINENTAL_GROUP_CUP::edition_in_history() const
{
    // The year compared is history_year(), which a cup may override, not season_year directly.
    for (const CLUB_COMP_HISTORY& row : database_tables().comp_history.counted())
        if (row.comp == id() && row.year == history_year()) return true;
    return false;
}

void CONTINENTAL_GROUP_CUP::close_unplayed()
{
    free_table();
    team_count = 0;
    team_pool.clear();
    // The stages are emptied in place, so the list keeps its length.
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
        // Only `list` needs searching, since the table walk meets each club once.
        if (std::find(list.begin(), list.end(), id) == list.end()) spare.push_back(&club);
    }
    // The stable sort leaves equally reputed clubs in club-table order, so the same data gives the
    // same choice.
    std::stable_sort(spare.begin(), spare.end(),
                     [](const CLUB* a, const CLUB* b) { return compare_clubs_by_reputation(a, b) < 0; });
    const std::size_t found = list.size();
    // With 13 clubs of 16 wanted, the three best spares are appended behind the existing ones. If
    // the region runs out the list stays short, so callers must check its size.
    for (const CLUB* club : spare) {
        if (list.size() >= wanted) break;
        list.push_back(std::int32_t{club->id});
    }
    debug_text("%s: %d clubs found, %d more taken from the region's clubs", name, static_cast<int>(found),
               static_cast<int>(list.size() - found));
}

std::vector<std::vector<CLUB*>> sort_into_buckets(std::span<const std::size_t> room,
                                                  bool (*fits)(int bucket, const CLUB& club, const NATION& nation),
                                                  bool try_later)
{
    DATABASE_TABLES& t = database_tables();
    std::vector<std::vector<CLUB*>> buckets(room.size());
    for (std::int32_t c = 0; c < club_table_clubs(); ++c) {
        CLUB* club = club_at(c);
        const NATION* nation = club ? t.nations.get(club->nation) : nullptr;
        if (!nation || is_national_team(club)) continue;
        for (std::size_t b = 0; b < room.size(); ++b) {
            if (!fits(static_cast<int>(b), *club, *nation)) continue;
            const bool has_room = buckets[b].size() < room[b];
            if (has_room) buckets[b].push_back(club);
            // With try_later false and a room of 30, the 31st club that fits a bucket is dropped,
            // even if a later bucket would take it.
            if (has_room || !try_later) break;
        }
    }
    return buckets;
}

void shuffle_bucket_leaders(std::span<std::vector<CLUB*>> buckets, std::span<const int> wanted)
{
    // A bucket short of its number stays in club-table order: four clubs where five are wanted are
    // not mixed.
    for (std::size_t b = 0; b < buckets.size() && b < wanted.size(); ++b)
        if (buckets[b].size() >= static_cast<std::size_t>(wanted[b]))
            shuffle_top_entries(buckets[b].data(), static_cast<std::int16_t>(buckets[b].size()),
                                static_cast<std::int16_t>(wanted[b]));
}

std::vector<std::int32_t> entrants_from_places(std::span<const std::int32_t> places, std::size_t wanted,
                                               bool (*in_region)(const NATION&), const char* name)
{
    std::vector<std::int32_t> list;
    // Gaps close up instead of keeping their position: {-1, 7, 7, 3} becomes {7, 3}, and the clubs
    // filled in follow at the end.
    for (std::int32_t id : places)
        if (id >= 0 && std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
    fill_from_region(list, wanted, in_region, name);
    return list;
}

void place_group_day_slots(std::span<LEAGUE_MATCH_DAY> days, const GROUP_DAY_SLOT (&slots)[3][2])
{
    for (int d = 0; d < 3 && d < static_cast<int>(days.size()); ++d) {
        for (int s = 0; s < 2; ++s)
            set_match_day_slot(days, d, s, slots[d][s].weekday, slots[d][s].part, slot_kind_quiet, slots[d][s].venue);
        // Slots from 2 up are cleared so that matches set by an earlier calendar do not remain
        // beside the two given here.
        for (int s = 2; s < match_day_slot_count; ++s) set_match_day_slot(days, d, s, -1, -1, -1, 0);
    }
}

}  // namespace eurocomp
