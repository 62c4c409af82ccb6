/*
 * Fills the tactics store for a new game and works out which formation, team sheet and results
 * record belong to a club. get_team_sheet_index turns a club into a sheet index, sheet_of turns
 * that into a sheet, and the sheet's formation_index picks both the preset and its results record.
 * This works because the sheets, get_formation and results_ share one numbering: named presets
 * first, variants after them. Recorded match results update the counters of the preset each side
 * uses and then its three ratings.
 */
#include "code/tactics/tactics.h"

#include <algorithm>
#include <cstring>

#include "base/os.h"
#include "base/report.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"

// Position is the preset's number and also pairs the file with its entry in named_preset_names:
// entry 3 is 442_diamond_default.pct, shown as "4-4-2 Diamond". Reordering one list alone would
// mislabel presets.
const char* const named_preset_files[named_preset_count] = {
    "442_default.pct",         "442_defensive_default.pct", "442_push.pct",     "442_diamond_default.pct",
    "343_default.pct",         "352_default.pct",           "352_defensive_default.pct",
    "352_attacking_default.pct", "41212_default.pct",       "424_default.pct",  "433_default.pct",
    "451_default.pct",         "532_default.pct",           "532_defensive_default.pct",
    "532_attacking_default.pct", "sweeper_default.pct",     "4132.pct"};
const char* const named_preset_names[named_preset_count] = {
    "4-4-2", "4-4-2 Defensive", "4-4-2 Attacking", "4-4-2 Diamond", "3-4-3", "3-5-2", "3-5-2 Defensive",
    "3-5-2 Attacking", "4-1-2-1-2", "4-2-4", "4-3-3", "4-5-1", "5-3-2", "5-3-2 Defensive", "5-3-2 Attacking",
    "Sweeper", "4-1-3-2"};
// A variant's number is its position plus the count of named presets, so 442_wide.pct, listed at
// 19 and 23, is both 36 and 40, with separate results for each.
const char* const preset_variant_files[preset_variant_count] = {
    "352_v1.pct",    "442_v1.pct",     "532_v1.pct",           "442_v4.pct",          "532_v2.pct",
    "532_v3.pct",    "532_v4.pct",     "352_v2.pct",           "532_v5.pct",          "532_v6.pct",
    "532_v7.pct",    "532_v9.pct",     "442_v8.pct",           "sweeper_v1.pct",      "442_push.pct",
    "defensive_counter.pct", "4312_v1.pct", "424_v1.pct",      "442_v10.pct",         "442_wide.pct",
    "4132.pct",      "343_default.pct", "451_default.pct",     "442_wide.pct",        "sweeper_default.pct",
    "451_defensive.pct", "343_defensive.pct", "451_norway.pct"};

namespace {

TACTICS* the_store = nullptr;

// Entry 0 is a filler, as get_reference_shape takes numbers from 1 to 9.
constexpr std::uint32_t reference_shapes[10] = {0,          0x280E8A89, 0x280E8B81, 0x281B06C1, 0x381506C1,
                                                0x2A2A06C1, 0x281B2381, 0x288A26C1, 0x101F06C1, 0x381B0381};

bool human_run(const CLUB& club, int include_inactive)
{
    return service<MANAGER_SERVICES>().is_human_managed_club(club, include_inactive, 1, nullptr, 0);
}

std::int32_t person_count() { return database_tables().staff.count; }

const STAFF* person_of(std::int32_t id) { return database_tables().staff.get(id); }

}  // namespace

TACTICS* get_tactics() { return the_store; }
// Replaces the pointer only; the previous store is not deleted here.
void set_tactics(TACTICS* store) { the_store = store; }

TEAM_SHEET new_team_sheet()
{
    TEAM_SHEET sheet;
    // Filling with 0xFF bytes makes each signed field -1, the mark for an empty place. The
    // formation must then be set to 0, since -1 is no preset's number.
    std::memset(static_cast<void*>(&sheet), 0xFF, sizeof sheet);
    sheet.formation_index = 0;
    return sheet;
}

TACTICS::TACTICS(ZIP_ARCHIVE* saved_game, std::int32_t loaded_version)
{
    if (saved_game && load_from_disk(*saved_game, loaded_version)) return;
    // A failed load may have changed some members; build_new assigns all of them again, so nothing
    // of it remains.
    build_new();
}

void TACTICS::load_presets()
{
    auto read_list = [](std::vector<FORMATION>& list, const char* const* files, int count, const char* const* names) {
        list.assign(static_cast<std::size_t>(count), FORMATION());
        int read = 0;
        for (int i = 0; i < count; ++i) {
            // Reads into position `read`, not `i`, so a file that fails leaves no gap: if file 2
            // fails, file 3 lands in position 2. The name still comes from `i` and stays with its
            // file.
            if (!list[static_cast<std::size_t>(read)].load_from_disk(get_data_path("ZEV_TACTICS", files[i]), 0, 1)) continue;
            if (names) {
                FORMATION& preset = list[static_cast<std::size_t>(read)];
                std::memset(preset.name, 0, sizeof preset.name);
                // Copying one byte less than the zeroed buffer keeps the terminator; a longer name
                // is cut.
                std::strncpy(preset.name, names[i], sizeof preset.name - 1);
            }
            ++read;
        }
        // The list keeps its full length, so preset numbers stay in range, and anything a failed
        // read left in the tail is blanked.
        for (int i = read; i < count; ++i) list[static_cast<std::size_t>(i)] = FORMATION();
        if (read < count) {
            debug_text("TACTICS::TACTICS() : only %d of %d preset formations were read", read, count);
            REPORT_ERROR();
        }
    };
    read_list(variants_, preset_variant_files, preset_variant_count, nullptr);
    read_list(named_, named_preset_files, named_preset_count, named_preset_names);
}

void TACTICS::build_new()
{
    for (TEAM_SHEET_UNDO& undo : undo_) undo = TEAM_SHEET_UNDO();
    undo_count_ = 0;
    load_presets();
    // Clubs' own sheets are indexed by club id and the private ones start at the club count, so
    // the database must be loaded before this runs.
    sheets_.assign(static_cast<std::size_t>(database_tables().clubs.count + 2 * human_slot_count), new_team_sheet());
    results_.assign(preset_count, FORMATION_RESULTS{});
    for (int i = 0; i < preset_count; ++i) results_[static_cast<std::size_t>(i)].formation_index = static_cast<std::int16_t>(i);
    std::copy(std::begin(reference_shapes), std::end(reference_shapes), shapes_);
}

FORMATION* TACTICS::get_formation(int index, int named_only)
{
    const int named = named_count();
    // With all files read, index 20 is variants_[3], while named_only refuses anything from 17 up.
    // The pointer leads into the vector and goes stale when the presets are loaded again.
    const int limit = named_only ? named : named + variant_count();
    if (index < 0 || index >= limit) {
        REPORT_ERROR();
        return nullptr;
    }
    return index < named ? &named_[static_cast<std::size_t>(index)] : &variants_[static_cast<std::size_t>(index - named)];
}

FORMATION* TACTICS::get_club_formation(const CLUB* club, int second_team)
{
    if (!club) {
        REPORT_ERROR();
        return nullptr;
    }
    // A human manager's current tactic comes first; if there is none, or the service says the
    // tactics are left on holiday, the club's own sheet decides.
    if (human_run(*club, 1) && !service<HUMAN_TACTICS_SERVICES>().leaves_tactics_on_holiday(*club))
        if (FORMATION* own = service<HUMAN_TACTICS_SERVICES>().select_current_formation(*club, second_team)) return own;
    const TEAM_SHEET* sheet = sheet_of(club, 0);
    if (!sheet) return nullptr;
    return get_formation(sheet->formation_index, 0);
}

int TACTICS::set_club_formation(const CLUB* club, int index, int own_sheet)
{
    if (index < 0 || index >= named_count() + variant_count()) {
        REPORT_ERROR();
        return 0;
    }
    // With own_sheet set, a human-run club's private sheet is changed, which get_club_formation
    // and record_formation_result do not read: both look up the sheet with flag 0.
    TEAM_SHEET* sheet = sheet_of(club, own_sheet);
    if (!sheet) return 0;
    sheet->formation_index = static_cast<std::int16_t>(index);
    return 1;
}

int TACTICS::record_formation_result(const CLUB* home, const CLUB* away, int home_goals, int away_goals)
{
    if (!home || !away || home_goals < 0 || away_goals < 0) {
        REPORT_ERROR();
        return 0;
    }
    // Matches with a human-run club on either side count for neither preset and give 0 without a
    // report.
    if (human_run(*home, 0) || human_run(*away, 0)) return 0;
    const CLUB* sides[2] = {home, away};
    for (int side = 0; side < 2; ++side) {
        const TEAM_SHEET* sheet = sheet_of(sides[side], 0);
        // A side without a usable sheet or preset number is skipped; the other side still counts
        // and the result is still 1.
        if (!sheet || sheet->formation_index < 0 || sheet->formation_index >= static_cast<int>(results_.size())) continue;
        FORMATION_RESULTS& r = results_[static_cast<std::size_t>(sheet->formation_index)];
        const int scored = side == 0 ? home_goals : away_goals;
        const int conceded = side == 0 ? away_goals : home_goals;
        // Counters stay within 16 bits: a record about to pass 32,767 is halved first, keeping its ratios.
        const int increase[] = {1, 1, 1, 1, scored, conceded, 3};
        std::int16_t values[7] = {r.played, r.won, r.drawn, r.lost, r.goals_for, r.goals_against, r.points};
        bool overflow = false;
        // Tests the largest increase each counter could get, whatever the result: 32,765 points
        // plus 3 passes the limit, so all seven are halved and the points become 16,382.
        for (int i = 0; i < 7; ++i) overflow = overflow || values[i] + std::min(increase[i], 32767) > 32767;
        if (overflow)
            for (std::int16_t& value : values) value = static_cast<std::int16_t>(value / 2);
        // Still caps the sum, because a very large goal count could pass the limit even after
        // halving.
        auto add = [](std::int16_t& value, int amount) { value = static_cast<std::int16_t>(std::min(32767, value + amount)); };
        add(values[0], 1);
        if (scored > conceded) {
            add(values[1], 1);
            add(values[6], 3);
        } else if (scored == conceded) {
            add(values[2], 1);
            add(values[6], 1);
        } else {
            add(values[3], 1);
        }
        add(values[4], scored);
        add(values[5], conceded);
        r.played = values[0];
        r.won = values[1];
        r.drawn = values[2];
        r.lost = values[3];
        r.goals_for = values[4];
        r.goals_against = values[5];
        r.points = values[6];
        // Raising zeros to 1 avoids dividing by zero and keeps a record without goals or points
        // from rating 0.
        const double n = std::max<int>(1, r.played);
        const double f = std::max<int>(1, r.goals_for);
        const double a_conceded = std::max<int>(1, r.goals_against);
        const double p = std::max<int>(1, r.points);
        const double a = p / n;
        const double b = f / n;
        const double c = n / a_conceded;
        // Here a is points per match, b goals scored per match and c matches per goal conceded;
        // each rating multiplies five factors and weights them differently. A first match won 2-1
        // gives a=3, b=2, c=1 and ratings of 36, 54 and 18.
        r.rating_a = c * a * a * b * b;
        r.rating_b = c * a * a * a * b;
        r.rating_c = c * c * a * a * b;
    }
    return 1;
}

const FORMATION_RESULTS* TACTICS::get_formation_results(int index) const
{
    if (index < 0 || index >= static_cast<int>(results_.size())) {
        REPORT_ERROR();
        return nullptr;
    }
    return &results_[static_cast<std::size_t>(index)];
}

std::uint32_t TACTICS::get_reference_shape(int number) const
{
    if (number < 1 || number > 9) {
        REPORT_ERROR();
        return 0;
    }
    return shapes_[number];
}

int TACTICS::get_team_sheet_index(const CLUB* club, int own_sheet) const
{
    if (!club) {
        REPORT_ERROR();
        return -1;
    }
    const std::int32_t clubs = database_tables().clubs.count;
    if (!own_sheet || !human_run(*club, 1)) return club->id;
    // Gives -1 without a report, which sheet_of turns into null.
    if (is_national_youth_team(club)) return -1;
    const STAFF* manager = person_of(club->manager);
    if (!manager) {
        REPORT_ERROR();
        return club->id;
    }
    // Counts back from the end of the staff table, so the last record gets 0. With 5,000 staff and
    // 1,000 clubs, manager 4,997 gives m=2: sheet 1,002 for a club, 1,018 for a national side.
    const int m = person_count() - manager->id - 1;
    const int index = is_national_team(club) ? clubs + human_slot_count + m : clubs + m;
    if (index < 0 || index > clubs + 2 * human_slot_count - 1) {
        REPORT_ERROR();
        return club->id;
    }
    return index;
}

const TEAM_SHEET* TACTICS::sheet_of(const CLUB* club, int own_sheet) const
{
    const int index = get_team_sheet_index(club, own_sheet);
    if (index < 0) return nullptr;
    // The index follows the database's present club count, while sheets_ got its size when the
    // store was filled, so the two are compared before use.
    if (index >= static_cast<int>(sheets_.size())) {
        REPORT_ERROR();
        return nullptr;
    }
    return &sheets_[static_cast<std::size_t>(index)];
}

TEAM_SHEET* TACTICS::sheet_of(const CLUB* club, int own_sheet)
{
    // Casting const away is allowed because this overload runs on a non-const store; both
    // overloads thus share one lookup.
    return const_cast<TEAM_SHEET*>(static_cast<const TACTICS*>(this)->sheet_of(club, own_sheet));
}
