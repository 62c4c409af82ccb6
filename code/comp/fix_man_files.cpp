// The fixture calendar's years and files: construction, the year switch, fixtures_<year>.tmp, club_dates.tmp
// and check_fixture_legs.tmp in the temporary folder. Every file is written whole through the safe writer and
// every file read is checked in full before anything of it is used.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/os.h"
#include "base/report.h"
#include "code/comp/fix_man.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/db_files.h"

namespace {

// One entry per club, indexed by club id. 0 or 1 means that no year is known; otherwise the bits
// above bit 0 hold the latest fixture year, so a club first seen in 2003 has 2003 * 2 + 1 = 4007.
// Null until load_club_dates creates it.
std::unique_ptr<std::vector<std::uint16_t>> club_dates;
// Filled by rearrange_fixture when it moves a match whose round code ends in 3 or 4, worked off
// and emptied by daily_update, and kept in the legs file between sessions.
std::vector<LEG_CHECK> leg_queue;

const char* const club_dates_name = "club_dates.tmp";
const char* const legs_name = "check_fixture_legs.tmp";
// The lowest game version, with its sign ignored, for which the constructor reads the legs file.
// Below it the queue starts empty.
constexpr std::int32_t legs_version = 254000;

std::string temp_path(const char* name) { return get_data_path("ZEV_TEMP", name); }

void delete_file(const std::string& path) { std::remove(native_path(path.c_str()).c_str()); }

// Appends the value's bytes as they lie in memory, so the reader must ask get for the same type at
// the same offset.
template <class T>
void fix_man_files_put(std::vector<std::uint8_t>& out, T value)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

template <class T>
T get(const std::uint8_t* in)
{
    // Copied instead of cast, because a value may start at an offset that does not suit its
    // alignment: the leg records follow a two-byte count.
    T value;
    std::memcpy(&value, in, sizeof value);
    return value;
}

}  // namespace

std::vector<std::uint16_t>* get_club_dates() { return club_dates.get(); }
std::vector<LEG_CHECK>& get_leg_queue() { return leg_queue; }

// Called by add_fixture before the match is placed. Fixtures may arrive in any order: 2003 gives
// 4007, a later 2001 clears bit 0 and gives 4006, then 2004 raises the year and gives 4008.
void update_club_dates(const FIXTURE& fixture)
{
    if (!club_dates) {
        REPORT_ERROR();
        return;
    }
    const std::uint16_t y = fixture.year;
    for (std::int32_t club : {fixture.home_id, fixture.away_id}) {
        // An id outside the table is passed over by itself, so the other club is still recorded.
        if (club < 0 || static_cast<std::size_t>(club) >= club_dates->size()) continue;
        std::uint16_t& entry = (*club_dates)[static_cast<std::size_t>(club)];
        if (entry <= 1) {
            entry = static_cast<std::uint16_t>((y << 1) | (y == 2001 ? 0 : 1));
        } else {
            if ((entry & 1) && y == 2001) entry = static_cast<std::uint16_t>(entry & ~1u);
            // The latest year can only grow, and bit 0 is carried over so that raising the year
            // does not lose what is known about 2001.
            if (y > (entry >> 1)) entry = static_cast<std::uint16_t>((y << 1) | (entry & 1));
        }
    }
}

// Falls back to the current game year when the table is missing, the id is out of range or no year
// is recorded, so callers get a usable year in each case.
std::uint16_t FIXTURE_MANAGER::get_club_last_fixture_year(std::int32_t club_id)
{
    const std::uint16_t current = static_cast<std::uint16_t>(game_state().today.year);
    if (!club_dates || club_id < 0 || static_cast<std::size_t>(club_id) >= club_dates->size()) return current;
    const std::uint16_t entry = (*club_dates)[static_cast<std::size_t>(club_id)];
    return entry <= 1 ? current : static_cast<std::uint16_t>(entry >> 1);
}

// Bit 0 clear: the club has a fixture in the game's first year 2001; set: its fixtures start later, so no
// season before the current one's year can be shown.
std::uint16_t FIXTURE_MANAGER::get_club_first_fixture_year(std::int32_t club_id)
{
    const std::uint16_t current = static_cast<std::uint16_t>(game_state().today.year);
    if (!club_dates || club_id < 0 || static_cast<std::size_t>(club_id) >= club_dates->size()) return current;
    const std::uint16_t entry = (*club_dates)[static_cast<std::size_t>(club_id)];
    if (entry <= 1) return current;
    // With bit 0 set the stored year is the latest one and may lie ahead of today: entry 4011
    // means 2005, and in 2004 the answer is held down to 2004.
    return (entry & 1) ? static_cast<std::uint16_t>(std::min<int>(current, entry >> 1)) : 2001;
}

// Must run while no table exists. The zeroed table is created before the file is read, so the
// other functions have one to work on even when this returns 0.
int load_club_dates()
{
    if (club_dates) {
        REPORT_ERROR();
        return 0;
    }
    const std::size_t count = static_cast<std::size_t>(std::max(database_tables().clubs.count, 0));
    club_dates = std::make_unique<std::vector<std::uint16_t>>(count, 0);
    std::vector<std::uint8_t> bytes;
    const std::string path = temp_path(club_dates_name);
    const WHOLE_FILE got = read_whole_file(path, bytes);
    // Only an unreadable file is an error. With any other result short of a full read, the zeroed
    // table stands and the load counts as done.
    if (got != WHOLE_FILE::read) return got == WHOLE_FILE::unreadable ? (REPORT_ERROR(), 0) : 1;
    if (bytes.size() != count * 2) {
        REPORT_ERROR();  // a table of another world or a damaged file: every club starts without a year
        return 0;
    }
    std::memcpy(club_dates->data(), bytes.data(), bytes.size());
    return 1;
}

int save_club_dates()
{
    if (!club_dates) {
        REPORT_ERROR();
        return 0;
    }
    const std::string path = temp_path(club_dates_name);
    if (!write_file_safely(path.c_str(), club_dates->data(), club_dates->size() * 2)) {
        REPORT_ERROR();
        return 0;
    }
    return 1;
}

int load_fixture_legs()
{
    leg_queue.clear();
    std::vector<std::uint8_t> bytes;
    const std::string path = temp_path(legs_name);
    const WHOLE_FILE got = read_whole_file(path, bytes);
    if (got != WHOLE_FILE::read) return got == WHOLE_FILE::unreadable ? (REPORT_ERROR(), 0) : 1;
    // The two-byte count must be there before it can be read.
    if (bytes.size() < 2) {
        REPORT_ERROR();
        return 0;
    }
    const std::int16_t count = get<std::int16_t>(bytes.data());
    // The size must match the count exactly, so a cut file or one with trailing bytes is refused
    // while the queue is still empty.
    if (count < 0 || bytes.size() != 2 + static_cast<std::size_t>(count) * sizeof(LEG_CHECK)) {
        REPORT_ERROR();
        return 0;
    }
    for (std::int16_t i = 0; i < count; ++i)
        leg_queue.push_back(get<LEG_CHECK>(bytes.data() + 2 + static_cast<std::size_t>(i) * sizeof(LEG_CHECK)));
    return 1;
}

int save_fixture_legs()
{
    const std::string path = temp_path(legs_name);
    if (leg_queue.empty()) {
        delete_file(path);  // an old queue must not come back
        return 1;
    }
    // The count is stored as a signed 16-bit number, so a longer queue would be written with a
    // wrong count.
    if (leg_queue.size() > 32767) {
        REPORT_ERROR();
        return 0;
    }
    std::vector<std::uint8_t> out;
    fix_man_files_put(out, static_cast<std::int16_t>(leg_queue.size()));
    for (const LEG_CHECK& entry : leg_queue) fix_man_files_put(out, entry);
    if (!write_file_safely(path.c_str(), out.data(), out.size())) {
        REPORT_ERROR();
        return 0;
    }
    return 1;
}

// ---- the manager ---------------------------------------------------------------------------------------

void FIXTURE_MANAGER::set_held_year(std::uint16_t year)
{
    // The year, the leap flag and the file name change together here, because loading and saving
    // use the name and not the year to find the file: 2004 gives fixtures_2004.tmp.
    year_ = year;
    leap_ = static_cast<std::uint8_t>(is_leap_year(year) ? 1 : 0);
    std::snprintf(file_name_, sizeof file_name_, "fixtures_%d.tmp", static_cast<int>(year));
}

// The main manager owns the shared tables and loads them; a second one only keeps a link to the
// main. If the lists cannot be built, the object exists without lists, and save_fixtures and
// load_fixtures then return 0.
FIXTURE_MANAGER::FIXTURE_MANAGER(std::uint16_t year, FIXTURE_MANAGER* other, int main, std::int32_t game_version)
    : linked_(main ? nullptr : other), main_(static_cast<std::uint8_t>(main ? 1 : 0))
{
    if (main_) {
        if (!club_dates) load_club_dates();
        if (std::abs(game_version) >= legs_version) load_fixture_legs();
        else leg_queue.clear();
    }
    set_held_year(year);
    if (!build_lists()) return;
    load_fixtures();
}

FIXTURE_MANAGER::~FIXTURE_MANAGER()
{
    move_news_.reset();
    move_news_index_.clear();
    // Lists freed earlier by forget are not saved, which is how a calendar is dropped without
    // touching its file.
    if (lists_ && !save_fixtures(0)) REPORT_ERROR();
    free_lists();
    if (main_) other_.reset();
}

// Frees the lists of both managers, so the destructors that follow find nothing to write.
void FIXTURE_MANAGER::forget()
{
    free_lists();
    if (other_) other_->forget();
}

// Saves the held year, then takes up the new one. If saving fails, the old year stays in place
// with its lists.
int FIXTURE_MANAGER::set_year(std::uint16_t year)
{
    if (year == year_ && lists_) return 1;
    if (lists_ && !save_fixtures(0)) {
        REPORT_ERROR();
        return 0;
    }
    // The second manager may hold the wanted year with changes not yet on disk. Sending it to
    // another year makes it save first, so the load below reads its latest state. Going from 2005
    // to 2004 sends it to 2003, going from 2003 to 2004 sends it to 2005.
    if (main_ && other_ && other_->year_ == year) {
        const int away = year_ == year + 1 ? year - 1 : year + 1;
        other_->set_year(static_cast<std::uint16_t>(away));
    }
    free_lists();
    // If the second manager could not leave the year it is dropped, since two managers must not
    // hold the same year.
    if (main_ && other_ && other_->year_ == year) other_.reset();
    set_held_year(year);
    if (!build_lists()) return 0;
    load_fixtures();
    return 1;
}

// Writes a 32-bit count followed by the encoded records. A nonzero flag on the main manager also
// saves the second year, the club table and the leg queue through finish_save.
int FIXTURE_MANAGER::save_fixtures(int flag)
{
    if (!lists_) {
        REPORT_ERROR();
        return 0;
    }
    std::size_t held = 0;  // sized first: the file is built in one buffer without regrowing
    for (int i = 0; i < fixture_days * fixture_parts * group_count_; ++i)
        for (BLOB_NODE* node = lists_[static_cast<std::size_t>(i)].head; node; node = node->next) ++held;
    std::vector<std::uint8_t> out;
    out.reserve(4 + held * sizeof(FIXTURE));
    // Room for the count, which is filled in once the records have been written.
    fix_man_files_put(out, std::int32_t{0});
    std::int32_t count = 0;
    std::uint8_t record[sizeof(FIXTURE)];
    for (int day = 0; day < fixture_days; ++day)
        for (int group = 0; group < group_count_; ++group)
            for (int part = 0; part < fixture_parts; ++part)
                for (BLOB_NODE* node = list_at(day, part, group)->head; node; node = node->next) {
                    encode_fixture(*static_cast<const FIXTURE*>(node->item()), record);
                    out.insert(out.end(), record, record + sizeof record);
                    ++count;
                }
    std::memcpy(out.data(), &count, sizeof count);
    const std::string path = temp_path(file_name_);
    if (file_refused_) {
        // The year's file could not be read: it is never deleted, and kept beside a new one as <name>.bad.
        if (count == 0) return finish_save(flag);
        copy_file(path.c_str(), (path + ".bad").c_str());
        file_refused_ = 0;
    }
    if (count == 0) {
        // An empty year has no file, and load_fixtures accepts a missing file as an empty year.
        delete_file(path);
    } else if (!write_file_safely(path.c_str(), out.data(), out.size())) {
        REPORT_ERROR();
        return 0;
    }
    return finish_save(flag);
}

int FIXTURE_MANAGER::finish_save(int flag)
{
    if (flag && main_) {
        // Passes 0 so that the second manager saves its own year and nothing else. The first
        // failure ends the chain.
        if (other_ && !other_->save_fixtures(0)) return 0;
        if (club_dates && !save_club_dates()) return 0;
        if (!save_fixture_legs()) return 0;
    }
    return 1;
}

// Marks the year's file as refused, so that save_fixtures keeps a copy before writing over it.
int FIXTURE_MANAGER::refuse_file()
{
    REPORT_ERROR();
    file_refused_ = 1;
    return 0;
}

int FIXTURE_MANAGER::load_fixtures()
{
    if (!lists_ || year_ < 1980) return 0;
    const std::string path = temp_path(file_name_);
    std::vector<std::uint8_t> bytes;
    file_refused_ = 0;
    const WHOLE_FILE got = read_whole_file(path, bytes);
    if (got != WHOLE_FILE::read) return got == WHOLE_FILE::unreadable ? refuse_file() : 1;
    if (bytes.size() < 4) return refuse_file();
    const std::int32_t count = get<std::int32_t>(bytes.data());
    if (count < 0 || bytes.size() != 4 + static_cast<std::size_t>(count) * sizeof(FIXTURE)) {
        return refuse_file();  // short or miscounted: nothing of it is taken
    }
    const DATABASE_TABLES& tables = database_tables();
    // Records are gathered here first and enter the lists after the last one has passed, so one
    // bad record leaves the year empty instead of half loaded.
    std::vector<std::pair<FIXTURE, std::uint8_t>> records;
    records.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const FIXTURE f = decode_fixture(bytes.data() + 4 + static_cast<std::size_t>(i) * sizeof(FIXTURE));
        const bool ids_valid = tables.comps.get(f.comp_id) && tables.clubs.get(f.home_id) &&
                               tables.clubs.get(f.away_id) &&
                               (f.stadium_id == -1 || tables.stadiums.get(f.stadium_id));
        // Day and part of day index the lists directly, and a record of another year would land on
        // the wrong calendar.
        if (!ids_valid || f.year != year_ || f.day >= fixture_days || f.part_of_day >= fixture_parts) return refuse_file();
        const std::uint8_t group = get_fixture_group(f);
        if (group >= group_count_) return refuse_file();
        records.emplace_back(f, group);
    }
    for (const auto& [f, group] : records) {
        if (!list_at(f.day, f.part_of_day, group)->add(&f, sizeof f)) {
            REPORT_ERROR();
            return 0;
        }
    }
    return 1;
}

// ---- the game's calendar -------------------------------------------------------------------------------

FIXTURE_MANAGER* create_fixture_manager(std::uint16_t year, std::int32_t game_version)
{
    // The old calendar must be gone first: it writes its files, which the new one then reads, and
    // it clears the club table, which the constructor loads only when there is none.
    destroy_fixture_manager();
    fixture_manager = new (std::nothrow) FIXTURE_MANAGER(year, nullptr, 1, game_version);
    if (!fixture_manager) REPORT_ERROR();
    return fixture_manager;
}

// Saves the shared tables before they are cleared. The fixtures themselves are written by the
// destructor during the delete.
void destroy_fixture_manager()
{
    if (fixture_manager && club_dates) save_club_dates();
    if (fixture_manager) save_fixture_legs();
    delete fixture_manager;
    fixture_manager = nullptr;
    club_dates.reset();
    leg_queue.clear();
    fixture_move_counter = 0;
}

// Drops the calendar without saving: forget frees the lists first, so the delete writes no fixture
// file, and the shared tables are cleared unsaved.
void reset_fixture_calendar()
{
    FIXTURE_MANAGER* manager = fixture_manager;
    fixture_manager = nullptr;
    if (manager) manager->forget();
    delete manager;
    club_dates.reset();
    leg_queue.clear();
    fixture_move_counter = 0;
}
