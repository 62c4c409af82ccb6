// The saved-game member training.dat.
#include <algorithm>
#include <cstring>
#include <memory>

#include "base/report.h"
#include "base/state_stream.h"
#include "base/zip_file.h"
#include "code/database/records/database_tables.h"
#include "code/tactics/training_manager.h"

namespace {

constexpr char training_file_member_name[] = "training.dat";
// Every player could learn a position and a side at once; a member claiming more entries is damaged.
constexpr std::int32_t entries_per_player = 2;

// A member is never larger than this; a longer one is damaged.
constexpr std::size_t training_file_largest_member = std::size_t(1) << 30;

// Reads `count` items of `size` bytes into `data`; false once the member has ended.
bool training_file_take(STATE_STREAM& in, void* data, std::size_t size, std::size_t count)
{
    in.raw(data, size * count);
    return in.ok();
}

// A target must be exactly one of these bits. A combination such as 0x3 is refused, and so are
// 0x100 and 0x400, which lie between accepted values.
bool sound_target(int target)
{
    switch (target) {
    case 0x1: case 0x2: case 0x4: case 0x8: case 0x10: case 0x20: case 0x40: case 0x80: case 0x200: case 0x800: return true;
    default: return false;
    }
}

}  // namespace

// Everything is read into locals and checked before any member is touched, so a failed load leaves
// the object as it was and the constructor can go on to build_new. The member is a raw image of
// the structures, so their layout and the reading order must match save_to_disk.
int TRAINING_MANAGER::load_from_disk(ZIP_ARCHIVE& archive)
{
    std::vector<std::uint8_t> bytes;
    if (!read_saved_game_member(archive, training_file_member_name, training_file_largest_member, bytes, "TRAINING_MANAGER::load_from_disk()")) return 0;
    STATE_STREAM in(bytes, training_file_member_name);
    const DATABASE_TABLES& tables = database_tables();
    // The number of player records is not stored in the member; it comes from the database, which
    // must therefore be loaded first.
    std::vector<PLAYER_TRAINING> players(static_cast<std::size_t>(std::max(0, tables.players.count)));
    std::int16_t week = 0;
    std::vector<TRAINING_SCHEDULE> schedules(schedule_count);
    std::int32_t n = 0;
    std::vector<POSITION_TRAINING> positions;
    COACH_ASSIGNMENT coaches[16 * coach_records_per_manager];
    // The && chain stops at the first short read. The entry count is bounded before it sizes a
    // buffer: with 1000 players, anything above 2000 is refused.
    bool sound = (players.empty() || training_file_take(in, players.data(), sizeof(PLAYER_TRAINING), players.size())) &&
                 training_file_take(in, &week, sizeof week, 1) &&
                 training_file_take(in, schedules.data(), sizeof(TRAINING_SCHEDULE), schedules.size()) &&
                 training_file_take(in, &n, sizeof n, 1) && n >= 0 && n <= entries_per_player * tables.players.count;
    if (sound && n > 0) {
        positions.resize(static_cast<std::size_t>(n));
        sound = training_file_take(in, positions.data(), sizeof(POSITION_TRAINING), positions.size());
    }
    sound = sound && training_file_take(in, coaches, sizeof coaches, 1);
    // Every place, schedule, entry and coach must be one the game can use.
    for (const PLAYER_TRAINING& record : players) sound = sound && record.place >= 0 && record.place <= 9;
    for (const TRAINING_SCHEDULE& schedule : schedules) sound = sound && is_sound_training_schedule(schedule);
    for (const POSITION_TRAINING& entry : positions) {
        const STAFF* person = tables.staff.get(entry.person);
        // A rate of 0 is refused because remove_finished_entries takes it to mean a finished
        // entry.
        sound = sound && entry.person < tables.staff.count && person && tables.players.get(person->player) &&
                sound_target(entry.target) && entry.rating >= 1 && entry.rating <= 20 && entry.rate != 0;
    }
    // A person of -1 is a free record, and a rating of 0 a category the coach does not take.
    for (const COACH_ASSIGNMENT& coach : coaches) {
        sound = sound && coach.person >= -1 && coach.person < tables.staff.count;
        for (std::uint8_t rating : coach.ratings) sound = sound && rating <= 20;
    }
    if (!sound) {
        debug_text("TRAINING_MANAGER::load_from_disk() : %s is damaged", training_file_member_name);
        REPORT_ERROR();
        return 0;
    }
    // A person's entries must lie side by side, as get_position_training hands them out as one
    // run. The stable sort keeps their saved order within the person.
    std::stable_sort(positions.begin(), positions.end(),
                     [](const POSITION_TRAINING& a, const POSITION_TRAINING& b) { return a.person < b.person; });
    players_ = std::move(players);
    week_ = week;
    std::copy(schedules.begin(), schedules.end(), schedules_);
    positions_ = std::move(positions);
    capacity_ = n;
    std::memcpy(coaches_, coaches, sizeof coaches_);
    return 1;
}

// Writes the players, week, schedules, entry count, entries and coaches in the order
// load_from_disk reads them. The entry count goes ahead of the entries because their number
// varies; the schedules and coaches are fixed in number.
int TRAINING_MANAGER::save_to_disk(ZIP_ARCHIVE& archive) const
{
    STATE_STREAM out;
    out.raw(static_cast<const void*>(players_.data()), players_.size() * sizeof(PLAYER_TRAINING));
    out.value(week_);
    out.raw(static_cast<const void*>(schedules_), schedule_count * sizeof(TRAINING_SCHEDULE));
    out.value(static_cast<std::int32_t>(positions_.size()));
    out.raw(static_cast<const void*>(positions_.data()), positions_.size() * sizeof(POSITION_TRAINING));
    out.raw(static_cast<const void*>(coaches_), sizeof coaches_);
    return write_saved_game_member(archive, training_file_member_name, out.bytes().data(), out.bytes().size(),
                                   "TRAINING_MANAGER::save_to_disk()");
}
