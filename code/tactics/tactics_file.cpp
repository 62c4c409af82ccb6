// The saved-game member tactics.dat: the presets, the team sheets, the results and the shape table.
#include <algorithm>
#include <cstring>
#include <memory>

#include "base/report.h"
#include "base/state_stream.h"
#include "base/zip_file.h"
#include "code/database/records/database_tables.h"
#include "code/tactics/formation_files.h"
#include "code/tactics/position_codes.h"
#include "code/tactics/tactics.h"

namespace {

constexpr char member_name[] = "tactics.dat";
// Holds for each of the two formation lists on its own, so one member may carry up to 512
// formations.
constexpr std::int32_t largest_preset_count = 256;

// A member is never larger than this; a longer one is damaged.
constexpr std::size_t largest_member = std::size_t(1) << 30;

// Reads `count` items of `size` bytes into `data`; false once the member has ended.
bool take(STATE_STREAM& in, void* data, std::size_t size, std::size_t count)
{
    // Callers pass a count of 1 or one already checked against a known limit, which keeps size *
    // count small; the results' count, for one, must equal the number of formations.
    in.raw(data, size * count);
    return in.ok();
}

// Takes the count as stored, sign included. The range check is the caller's and has to come before
// the count sizes a vector.
bool read_count(STATE_STREAM& in, std::int32_t& count)
{
    return take(in, &count, sizeof count, 1);
}

// A formation kept in a saved game must still be one the game can play with.
bool formation_is_sound(const FORMATION& f, std::int32_t persons)
{
    // Both texts need a terminating zero inside their arrays, or later string reads would run on
    // into the next field.
    if (std::memchr(f.name, 0, sizeof f.name) == nullptr || std::memchr(f.creator, 0, sizeof f.creator) == nullptr) return false;
    for (int slot = 0; slot < 11; ++slot) {
        if (!is_slot_position_code(f.general_position[slot]) || !is_slot_position_code(f.extra_position[slot])) return false;
        if (f.display_flag[slot] > 1) return false;
        // -1 passes, as does an id inside the staff table. An id past the table refuses the whole
        // formation, where settle_sheet would empty it and go on.
        if (f.marking_target[slot] < -1 || f.marking_target[slot] >= persons) return false;
        for (int phase = 0; phase < 2; ++phase)
            for (int row = 0; row < 3; ++row)
                for (int depth = 0; depth < 4; ++depth) {
                    // One 32-bit value packs both coordinates. The limits are inclusive, and 11
                    // slots with 2 phases, 3 rows and 4 depths make 264 points to check.
                    const std::int32_t point = f.actual_position[slot][phase][row][depth];
                    if (point_x(point) < 0 || point_x(point) > pitch_max_x || point_y(point) < 0 || point_y(point) > pitch_max_y)
                        return false;
                }
    }
    return true;
}

// Builds the list aside and hands it over once all formations have passed, so a failure leaves the
// caller's list as it was. wide chooses between the current record and the old one.
bool read_formations(STATE_STREAM& in, std::vector<FORMATION>& list, bool wide, std::int32_t persons)
{
    std::int32_t count = 0;
    // Checked before the vector below is sized, so a damaged count cannot ask for a huge
    // allocation.
    if (!read_count(in, count) || count < 0 || count > largest_preset_count) return false;
    const std::size_t size = wide ? sizeof(FORMATION) : formation_old_size;
    std::vector<FORMATION> read(static_cast<std::size_t>(count));
    for (FORMATION& formation : read) {
        std::uint8_t bytes[sizeof(FORMATION)];
        if (!take(in, bytes, size, 1)) return false;
        // An old record covers just the first formation_old_size bytes; the fields behind them
        // keep the values the vector gave the new FORMATION.
        std::memcpy(static_cast<void*>(&formation), bytes, size);
        if (!wide)
            for (int slot = 0; slot < 11; ++slot) {
                // Old records hold one instruction value per slot. It becomes the first of the
                // slot's two values, and the second starts at zero.
                formation.player_instructions[slot][0] = formation.old_player_instructions[slot];
                formation.player_instructions[slot][1] = 0;
                formation.set_player_instruction(slot, 0, 0x8);
                formation.set_player_instruction(slot, 0, 0x2);
            }
        if (!formation_is_sound(formation, persons)) return false;
        // Done for both layouts: 0x7FFF, say, gets team_mentality_normal, while 0x8000 and above
        // stay as read.
        if (formation.team_instructions < 0x8000) formation.set_team_instruction(team_mentality_normal);
    }
    list = std::move(read);
    return true;
}

bool read_sheet(STATE_STREAM& in, TEAM_SHEET& sheet, bool wide)
{
    if (wide) return take(in, &sheet, sizeof sheet, 1);
    std::uint8_t bytes[team_sheet_old_size];
    if (!take(in, bytes, sizeof bytes, 1)) return false;
    // Supplies values for what the old layout lacks. It has to come before the two copies below,
    // or it would overwrite them.
    sheet = new_team_sheet();
    std::memcpy(static_cast<void*>(&sheet), bytes, 86);  // formation index, places, captain
    // The old record goes straight from captain to takers, so bytes 86 to 93 of the current one
    // are skipped: room for two 4-byte playmaker ids, which keep the new sheet's values. The 51
    // bytes are ten taker ids of 4 bytes and eleven penalty entries of 1.
    std::memcpy(reinterpret_cast<std::uint8_t*>(&sheet) + 94, bytes + 86, 51);  // set-piece takers, penalties
    return true;
}

// Checks a sheet and empties ids of persons beyond the table; false for values no sheet can hold.
bool settle_sheet(TEAM_SHEET& sheet, int formations, std::int32_t persons)
{
    // The index runs over both formation lists together; with no formations at all, no sheet can
    // pass.
    if (sheet.formation_index < 0 || sheet.formation_index >= formations) return false;
    // With 5000 persons, id 4999 stays, 5000 becomes -1, and -2 makes the whole sheet fail.
    auto settle = [persons](std::int32_t id, std::int32_t& out) {
        if (id < -1) return false;
        out = id >= persons ? -1 : id;
        return true;
    };
    for (int place = 0; place < 20; ++place) {
        std::int32_t id = 0;
        if (!settle(sheet.places[place], id)) return false;
        sheet.places[place] = id;
    }
    for (int choice = 0; choice < 2; ++choice) {
        std::int32_t id = 0;
        if (!settle(sheet.playmaker[choice], id)) return false;
        sheet.playmaker[choice] = id;
        for (int kind = 0; kind < 5; ++kind) {
            if (!settle(sheet.set_piece_takers[kind][choice], id)) return false;
            sheet.set_piece_takers[kind][choice] = id;
        }
    }
    if (sheet.captain < -1) return false;
    // These are places on the sheet, 0 to 19, or -1. They are not person ids, so the person count
    // plays no part.
    for (int kick = 0; kick < 11; ++kick)
        if (sheet.penalty_order[kick] < -1 || sheet.penalty_order[kick] > 19) return false;
    return true;
}

bool results_are_sound(const std::vector<FORMATION_RESULTS>& results)
{
    for (std::size_t i = 0; i < results.size(); ++i) {
        const FORMATION_RESULTS& r = results[i];
        // Each record must sit at the position of the formation it counts for, so the list can be
        // indexed by formation number.
        if (r.formation_index != static_cast<int>(i)) return false;
        const std::int16_t counters[] = {r.played, r.won, r.drawn, r.lost, r.goals_for, r.goals_against, r.points};
        for (std::int16_t counter : counters)
            if (counter < 0) return false;
    }
    return true;
}

}  // namespace

// Reads into locals in the order save_to_disk writes: variants, named, sheets, results, shapes.
// The store's own fields are replaced at the end, after the checks, so a return of 0 leaves the
// tactics in memory untouched.
int TACTICS::load_from_disk(ZIP_ARCHIVE& archive, std::int32_t loaded_version)
{
    std::vector<std::uint8_t> bytes;
    if (!read_saved_game_member(archive, member_name, largest_member, bytes, "TACTICS::load_from_disk()")) return 0;
    STATE_STREAM in(bytes, member_name);
    // The sign is dropped before the comparison, so a version of -50 is judged as 50.
    const bool wide = (loaded_version < 0 ? -loaded_version : loaded_version) >= tactics_wide_records_version;
    const std::int32_t persons = database_tables().staff.count;
    const std::int32_t clubs = database_tables().clubs.count;
    const std::int32_t wanted_sheets = clubs + 2 * human_slot_count;
    std::vector<FORMATION> variants;
    std::vector<FORMATION> named;
    std::vector<TEAM_SHEET> sheets;
    std::vector<FORMATION_RESULTS> results;
    std::uint32_t shapes[10] = {};
    std::int32_t count = 0;
    // The && chain stops at the first failure; reading on would take bytes from the wrong position
    // as counts.
    bool sound = read_formations(in, variants, wide, persons) && read_formations(in, named, wide, persons);
    const int formations = static_cast<int>(variants.size() + named.size());
    // Fewer sheets than wanted are accepted and made up below; more are refused.
    sound = sound && read_count(in, count) && count >= 0 && count <= wanted_sheets;
    if (sound) {
        sheets.resize(static_cast<std::size_t>(count));
        for (TEAM_SHEET& sheet : sheets) sound = sound && read_sheet(in, sheet, wide) && settle_sheet(sheet, formations, persons);
    }
    sound = sound && read_count(in, count) && count == formations;
    if (sound) {
        results.resize(static_cast<std::size_t>(count));
        // An empty vector may give a null data pointer, so nothing is read for a count of 0.
        sound = count == 0 || take(in, results.data(), sizeof(FORMATION_RESULTS), results.size());
        sound = sound && results_are_sound(results);
    }
    sound = sound && take(in, shapes, sizeof shapes, 1);
    if (!sound) {
        debug_text("TACTICS::load_from_disk() : %s is damaged", member_name);
        REPORT_ERROR();
        return 0;
    }
    // A member from an older game may hold fewer sheets than the store addresses: the missing ones are read
    // from behind the shape table where such a member kept them, else made new. A complete member never grows.
    if (static_cast<std::int32_t>(sheets.size()) < wanted_sheets) {
        const std::int32_t missing = wanted_sheets - static_cast<std::int32_t>(sheets.size());
        for (std::int32_t i = 0; i < missing; ++i) {
            TEAM_SHEET sheet = new_team_sheet();
            // Just the first human_slot_count missing sheets are looked for in the stream. One
            // that reads but fails its checks is replaced by a new sheet, so at this stage bad
            // values no longer refuse the load.
            if (i < human_slot_count && read_sheet(in, sheet, wide) && !settle_sheet(sheet, formations, persons))
                sheet = new_team_sheet();
            sheets.push_back(sheet);
        }
    }
    // Undo copies belong to the sheets being replaced; if kept, they could put the previous game's
    // persons on the loaded sheets.
    for (TEAM_SHEET_UNDO& undo : undo_) undo = TEAM_SHEET_UNDO();
    undo_count_ = 0;
    variants_ = std::move(variants);
    named_ = std::move(named);
    sheets_ = std::move(sheets);
    results_ = std::move(results);
    std::copy(std::begin(shapes), std::end(shapes), shapes_);
    return 1;
}

// Writes whole records in their present layout, the one load_from_disk reads as wide. A change to
// the size or order of the fields in these types therefore changes the file and needs a version
// case there.
int TACTICS::save_to_disk(ZIP_ARCHIVE& archive) const
{
    STATE_STREAM out;
    auto write_formations = [&](const std::vector<FORMATION>& list) {
        out.value(static_cast<std::int32_t>(list.size()));
        out.raw(static_cast<const void*>(list.data()), list.size() * sizeof(FORMATION));
    };
    write_formations(variants_);
    write_formations(named_);
    out.value(static_cast<std::int32_t>(sheets_.size()));
    out.raw(static_cast<const void*>(sheets_.data()), sheets_.size() * sizeof(TEAM_SHEET));
    out.value(static_cast<std::int32_t>(results_.size()));
    out.raw(static_cast<const void*>(results_.data()), results_.size() * sizeof(FORMATION_RESULTS));
    out.raw(static_cast<const void*>(shapes_), sizeof shapes_);
    return write_saved_game_member(archive, member_name, out.bytes().data(), out.bytes().size(), "TACTICS::save_to_disk()");
}
