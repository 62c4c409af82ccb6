/*
 * Supplies the neutral answers a competition gives when its class overrides nothing, the test that
 * a whole chain of competitions is over, and the reading and writing of state files. Saving runs
 * from save_state through the virtual save_to_disk; an override that calls write_state_file
 * reports failure through the shared state_save_failed flag. The file's name is rebuilt in
 * state_file before each read or write, so the path is valid only after make_state_file_name has
 * succeeded.
 */
#include "code/comp/comp.h"

#include <cstdio>
#include <cstring>

#include "base/os.h"
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/database/records/competition_records.h"

COMP::~COMP() = default;

std::int32_t COMP::id() const { return record ? record->id : -1; }

int COMP::process_fixture(FIXTURE&, MATCH_STATS_BLOCK*) { return 1; }
void COMP::start_new_season() {}
bool COMP::is_completed(int, int) { return false; }
bool COMP::daily_update(const DATE&, int) { return true; }
int COMP::load_from_disk(int) { return 0; }
void COMP::save_to_disk(int) {}
int COMP::load_extra_from_disk(std::span<const std::uint8_t>&) { return 0; }
void COMP::save_extra_to_disk(std::vector<std::uint8_t>&) {}
void COMP::next_stage() {}
int COMP::defer_new_season() { return 0; }
void COMP::record_winners() {}
void COMP::update_points_average(int) {}
std::uint8_t COMP::history_places() { return 2; }
std::uint8_t COMP::get_match_importance(const FIXTURE&, int, std::uint8_t*) { return 20; }
void COMP::rank_teams() {}
int COMP::is_playable(const FIXTURE&) { return 1; }
void COMP::spare_hook(COMP*) {}
std::int16_t COMP::get_qualifier_score(const CLUB*) { return 0; }
std::int8_t COMP::get_qualifier_band(const CLUB*) { return 0; }
const CLUB_COMP* COMP::get_qualification_target() { return nullptr; }
int COMP::has_host_nation() { return 0; }
int COMP::setup_rules() { return 1; }
int COMP::report_team_fate(CLUB*, int, int, const FIXTURE*, MATCH_STATS_BLOCK*) { return 0; }
int COMP::update_staff_records(CLUB*, int, int, std::uint8_t*, const FIXTURE*, MATCH_STATS_BLOCK*) { return 0; }
bool COMP::create_schedule(int, COMP_SCHEDULE&) { return false; }


bool COMP::chain_completed()
{
    if (parent_id != -1) return false;
    if (!is_completed(1, 1)) return false;
    const std::int32_t limit = comp_object_count();
    std::int32_t next = next_id;
    // A chain cannot hold more competitions than the registry, so running past that number proves
    // a circle. With 3 registered, steps 0 to 2 pass and a fourth competition is refused.
    for (std::int32_t steps = 0; next != -1; ++steps) {
        COMP* comp = get_comp_object(next);
        if (!comp || steps >= limit) {
            debug_text("COMP::chain_completed: the chain of competition %d breaks at %d", id(), next);
            REPORT_ERROR();
            return false;
        }
        if (!comp->is_completed(1, 1)) return false;
        next = comp->next_id;
    }
    return true;
}

bool COMP::make_state_file_name(int flag)
{
    if (!record) return false;
    if (flag == 0 && running == 0) return false;
    // One byte longer than the record's name and zero-filled, so a name that fills its field still
    // ends in a terminator.
    char stem[sizeof record->name + 1] = {};
    std::memcpy(stem, record->name, sizeof record->name);
    for (char* c = stem; *c; ++c)
        if (*c == '/' || *c == '.') *c = '_';
    // "A/B Cup" with id 12 gives "A_B Cup_12.tmp" for a nonzero flag, and "A_B Cup_2001.tmp" for
    // flag 0 in season 2001.
    std::snprintf(state_file, sizeof state_file, "%s_%d.tmp", stem, flag ? static_cast<int>(id()) : static_cast<int>(season_year));
    return true;
}

const char* COMP::state_file_path() const { return get_data_path("ZEV_TEMP", state_file); }

bool COMP::write_state_file(int flag, std::span<const std::uint8_t> bytes)
{
    if (!make_state_file_name(flag)) {
        if (record) return false;
        REPORT_ERROR();
        return false;
    }
    if (!write_file_safely(state_file_path(), bytes.data(), bytes.size())) {
        debug_text("COMP::write_state_file: cannot write %s", state_file);
        REPORT_ERROR();
        state_save_failed = true;
        return false;
    }
    return true;
}

int COMP::save_state(int flag)
{
    // save_to_disk returns nothing, so the flag carries the failure back; it is cleared first to
    // forget an earlier save.
    state_save_failed = false;
    save_to_disk(flag);
    return state_save_failed ? 0 : 1;
}

int COMP::read_state_file(int flag, std::vector<std::uint8_t>& bytes)
{
    if (!make_state_file_name(flag)) return 0;
    std::FILE* file = open_file(state_file_path(), "rb");
    if (!file) return 0;
    // Filled apart from the caller's vector and swapped in only after a full read, so bytes stays
    // unchanged on 0 or -1.
    std::vector<std::uint8_t> read;
    std::uint8_t chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) read.insert(read.end(), chunk, chunk + got);
    // fread gives 0 both at the end and on an error; ferror tells them apart and must be asked
    // before the file is closed.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        debug_text("COMP::read_state_file: cannot read %s", state_file);
        REPORT_ERROR();
        return -1;
    }
    bytes.swap(read);
    return 1;
}
