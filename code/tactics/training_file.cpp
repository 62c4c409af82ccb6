// The saved-game member training.dat.
#include <algorithm>
#include <cstring>
#include <memory>

#include "base/report.h"
#include "base/zip_file.h"
#include "code/database/records/database_tables.h"
#include "code/tactics/training_manager.h"

namespace {

constexpr char member_name[] = "training.dat";
// Every player could learn a position and a side at once; a member claiming more entries is damaged.
constexpr std::int32_t entries_per_player = 2;

struct MEMBER_CLOSER {
    void operator()(ZIP_FILE* file) const { zclose(&file); }
};
using MEMBER = std::unique_ptr<ZIP_FILE, MEMBER_CLOSER>;

bool sound_target(int target)
{
    switch (target) {
    case 0x1: case 0x2: case 0x4: case 0x8: case 0x10: case 0x20: case 0x40: case 0x80: case 0x200: case 0x800: return true;
    default: return false;
    }
}

}  // namespace

int TRAINING_MANAGER::load_from_disk(const char* saved_game_path)
{
    MEMBER file(saved_game_path ? zopen(saved_game_path, member_name, zip_mode_read, zip_kind_saved_game, zip_format_coded) : nullptr);
    if (!file) {
        debug_text("TRAINING_MANAGER::load_from_disk() : unable to open %s", member_name);
        REPORT_ERROR();
        return 0;
    }
    const DATABASE_TABLES& tables = database_tables();
    std::vector<PLAYER_TRAINING> players(static_cast<std::size_t>(std::max(0, tables.players.count)));
    std::int16_t week = 0;
    std::vector<TRAINING_SCHEDULE> schedules(schedule_count);
    std::int32_t n = 0;
    std::vector<POSITION_TRAINING> positions;
    COACH_ASSIGNMENT coaches[16 * coach_records_per_manager];
    bool sound = (players.empty() || zread(players.data(), sizeof(PLAYER_TRAINING), players.size(), file.get()) == players.size()) &&
                 zread(&week, sizeof week, 1, file.get()) == 1 &&
                 zread(schedules.data(), sizeof(TRAINING_SCHEDULE), schedules.size(), file.get()) == schedules.size() &&
                 zread(&n, sizeof n, 1, file.get()) == 1 && n >= 0 && n <= entries_per_player * tables.players.count;
    if (sound && n > 0) {
        positions.resize(static_cast<std::size_t>(n));
        sound = zread(positions.data(), sizeof(POSITION_TRAINING), positions.size(), file.get()) == positions.size();
    }
    sound = sound && zread(coaches, sizeof coaches, 1, file.get()) == 1;
    // Every place, schedule, entry and coach must be one the game can use.
    for (const PLAYER_TRAINING& record : players) sound = sound && record.place >= 0 && record.place <= 9;
    for (const TRAINING_SCHEDULE& schedule : schedules) sound = sound && is_sound_training_schedule(schedule);
    for (const POSITION_TRAINING& entry : positions) {
        const STAFF* person = tables.staff.get(entry.person);
        sound = sound && entry.person < tables.staff.count && person && tables.players.get(person->player) &&
                sound_target(entry.target) && entry.rating >= 1 && entry.rating <= 20 && entry.rate != 0;
    }
    for (const COACH_ASSIGNMENT& coach : coaches) {
        sound = sound && coach.person >= -1 && coach.person < tables.staff.count;
        for (std::uint8_t rating : coach.ratings) sound = sound && rating <= 20;
    }
    if (!sound) {
        debug_text("TRAINING_MANAGER::load_from_disk() : %s is damaged", member_name);
        REPORT_ERROR();
        return 0;
    }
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

int TRAINING_MANAGER::save_to_disk(const char* saved_game_path) const
{
    MEMBER file(saved_game_path ? zopen(saved_game_path, member_name, zip_mode_write, zip_kind_saved_game, zip_format_coded) : nullptr);
    if (!file) {
        debug_text("TRAINING_MANAGER::save_to_disk() : unable to create %s", member_name);
        REPORT_ERROR();
        return 0;
    }
    const std::int32_t n = static_cast<std::int32_t>(positions_.size());
    const bool written =
        (players_.empty() || zwrite(players_.data(), sizeof(PLAYER_TRAINING), players_.size(), file.get()) == players_.size()) &&
        zwrite(&week_, sizeof week_, 1, file.get()) == 1 &&
        zwrite(schedules_, sizeof(TRAINING_SCHEDULE), schedule_count, file.get()) == schedule_count &&
        zwrite(&n, sizeof n, 1, file.get()) == 1 &&
        (n == 0 || zwrite(positions_.data(), sizeof(POSITION_TRAINING), positions_.size(), file.get()) == positions_.size()) &&
        zwrite(coaches_, sizeof coaches_, 1, file.get()) == 1;
    ZIP_FILE* member = file.release();
    if (!zclose(&member) || !written) {
        debug_text("TRAINING_MANAGER::save_to_disk() : unable to write %s", member_name);
        REPORT_ERROR();
        return 0;
    }
    return 1;
}
