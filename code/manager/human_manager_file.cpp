// human_manager.dat: the sixteen human managers' records in a saved game, with the older layouts it reads.
//
// Layout: int32 record count (16); one 19,072-byte block per record followed by its nicknames (30 bytes
// each); the not-playing and on-holiday counts; then tactic slots 2 to 4 of every record. The typed
// password buffer is written as zeros and the password field holds only a salted hash.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/langlib.h"
#include "base/report.h"
#include "base/zip_file.h"
#include "code/database/records/database_tables.h"
#include "code/manager/human_manager.h"
#include "code/manager/password_hash.h"
#include "code/services/fixtures.h"
#include "code/services/service_slot.h"
#include "code/services/tactics.h"

namespace {

constexpr const char* member_name = "human_manager.dat";
constexpr std::int32_t version_narrow_slots = 253984;    // at or below: 7,797-byte tactic slots
constexpr std::int32_t version_short_holiday = 253956;   // at or below: holiday team of 16 person ids
constexpr std::int32_t version_loyal_humans = 253952;    // at or below: the humans' loyalty becomes 20
constexpr std::size_t old_slot_size = 7797;
constexpr std::int32_t most_nicknames = 100000;

template <class T>
void put(std::string& out, const T& value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void put_bytes(std::string& out, const void* bytes, std::size_t size) { out.append(static_cast<const char*>(bytes), size); }

class READER {
public:
    explicit READER(ZIP_FILE* file) : file_(file) {}
    ~READER() { zclose(&file_); }
    bool read(void* buffer, std::size_t size) { return size == 0 || zread(buffer, size, 1, file_) == 1; }
    template <class T>
    bool value(T& out)
    {
        return read(&out, sizeof out);
    }

private:
    ZIP_FILE* file_;
};

int fail(const char* developer_text)
{
    debug_text("%s", developer_text);
    REPORT_ERROR();
    return 0;
}

void terminate_text(char* text, std::size_t size) { text[size - 1] = '\0'; }

}  // namespace

class HUMAN_MANAGER_FILE {
public:
    static int save(HUMAN_MANAGER& m, const char* path);
    static int load(HUMAN_MANAGER& m, const char* path, std::int32_t version);

private:
    static bool read_slot(READER& in, HUMAN_TACTIC_SLOT& slot, std::int32_t version);
    static void write_block(std::string& out, const HUMAN_MANAGER_DATA& r);
    static bool read_block(READER& in, HUMAN_MANAGER_DATA& r, std::int32_t version);
};

void HUMAN_MANAGER_FILE::write_block(std::string& out, const HUMAN_MANAGER_DATA& r)
{
    put_bytes(out, &r.tactic_slots[0], sizeof(HUMAN_TACTIC_SLOT));
    put_bytes(out, &r.tactic_slots[1], sizeof(HUMAN_TACTIC_SLOT));
    put(out, r.on_holiday);
    put(out, r.controls_reserve_team);
    put(out, r.controls_all_national_teams);
    put_bytes(out, r.reserved_bytes, 2);
    put_bytes(out, &r.contract_offer, sizeof r.contract_offer);
    put(out, std::int32_t{0});  // pending bid reference: no meaning in a file
    put(out, std::int32_t{0});  // pending offer reference
    put(out, std::int32_t{0});  // reserved
    put(out, r.holiday_time);
    put(out, r.current_tactic_slot);
    put_bytes(out, r.password, sizeof r.password);
    const char no_entry[50] = {};
    put_bytes(out, no_entry, sizeof no_entry);  // typed text never reaches a file
    put(out, r.not_playing);
    put(out, r.commentary_speed);
    std::uint8_t fixture[fixture_record_size] = {};
    if (r.followed_fixture >= 0 && !service<FIXTURE_SERVICES>().get_fixture_record(r.followed_fixture, fixture))
        std::memset(fixture, 0, sizeof fixture);
    put_bytes(out, fixture, sizeof fixture);
    put_bytes(out, r.search_folder, file_name_size);
    put_bytes(out, r.recent_search_files, 4 * file_name_size);
    put_bytes(out, r.training_folder, file_name_size);
    put_bytes(out, r.recent_training_files, 4 * file_name_size);
    put_bytes(out, r.print_folder, file_name_size);
    put_bytes(out, r.squad_view, sizeof r.squad_view);
    put_bytes(out, r.holiday_settings, sizeof r.holiday_settings);
    put_bytes(out, r.holiday_team, sizeof r.holiday_team);
    put(out, static_cast<std::int32_t>(r.nicknames.size()));
    put_bytes(out, r.nicknames.data(), r.nicknames.size() * sizeof(NICKNAME_ENTRY));
}

int HUMAN_MANAGER_FILE::save(HUMAN_MANAGER& m, const char* path)
{
    if (!path) return fail("HUMAN_MANAGER::save_to_disk() : no saved game");
    std::string out;
    put(out, static_cast<std::int32_t>(m.records_.size()));
    for (const HUMAN_MANAGER_DATA& r : m.records_) write_block(out, r);
    put(out, m.not_playing_count_);
    put(out, m.on_holiday_count_);
    for (const HUMAN_MANAGER_DATA& r : m.records_)
        for (int s = 2; s < 5; ++s) put_bytes(out, &r.tactic_slots[s], sizeof(HUMAN_TACTIC_SLOT));
    ZIP_FILE* file = zopen(path, member_name, zip_mode_write, zip_kind_saved_game, zip_format_coded);
    if (!file) return fail("HUMAN_MANAGER::save_to_disk() : unable to open save game");
    const bool written = zwrite(out.data(), out.size(), 1, file) == 1;
    if (!zclose(&file) || !written) return fail("HUMAN_MANAGER::save_to_disk() : unable to write human managers");
    return 1;
}

bool HUMAN_MANAGER_FILE::read_slot(READER& in, HUMAN_TACTIC_SLOT& slot, std::int32_t version)
{
    if (version > version_narrow_slots) return in.read(&slot, sizeof slot);
    std::vector<std::uint8_t> old(old_slot_size);
    if (!in.read(old.data(), old.size())) return false;
    std::uint8_t* bytes = reinterpret_cast<std::uint8_t*>(&slot);
    std::memcpy(bytes, old.data(), old_formation_size);
    const FORMATION_SERVICES& formations = service<FORMATION_SERVICES>();
    for (int t = 0; t < 11; ++t) {
        std::uint8_t instruction[8] = {};
        std::memcpy(instruction, old.data() + 1416 + 4 * t, 4);
        std::memcpy(bytes + old_formation_size + 8 * t, instruction, 8);
        formations.set_player_instruction(slot.formation, t, 8);
        formations.set_player_instruction(slot.formation, t, 2);
    }
    std::memcpy(bytes + formation_size, old.data() + old_formation_size, old_slot_size - old_formation_size);
    return true;
}

bool HUMAN_MANAGER_FILE::read_block(READER& in, HUMAN_MANAGER_DATA& r, std::int32_t version)
{
    for (int s = 0; s < 2; ++s) {
        if (!read_slot(in, r.tactic_slots[s], version)) return false;
        std::uint32_t team_instructions = 0;
        std::memcpy(&team_instructions, r.tactic_slots[s].formation + 1412, 4);
        if (team_instructions < 0x8000) service<FORMATION_SERVICES>().set_team_instruction(r.tactic_slots[s].formation, 0x20000);
    }
    std::int32_t ignored = 0;
    char entry[50];
    std::uint8_t fixture[fixture_record_size];
    if (!(in.value(r.on_holiday) && in.value(r.controls_reserve_team) && in.value(r.controls_all_national_teams) &&
          in.read(r.reserved_bytes, 2) && in.read(&r.contract_offer, sizeof r.contract_offer) && in.value(ignored) &&
          in.value(ignored) && in.value(ignored) && in.value(r.holiday_time) && in.value(r.current_tactic_slot) &&
          in.read(r.password, sizeof r.password) && in.read(entry, sizeof entry) && in.value(r.not_playing) &&
          in.value(r.commentary_speed) && in.read(fixture, sizeof fixture) &&
          in.read(r.search_folder, file_name_size) && in.read(r.recent_search_files, 4 * file_name_size) &&
          in.read(r.training_folder, file_name_size) && in.read(r.recent_training_files, 4 * file_name_size) &&
          in.read(r.print_folder, file_name_size) && in.read(r.squad_view, sizeof r.squad_view) &&
          in.read(r.holiday_settings, sizeof r.holiday_settings)))
        return false;
    clear_password_text(entry, sizeof entry);
    if (r.current_tactic_slot < 0 || r.current_tactic_slot > 4) return false;
    if (version > version_short_holiday) {
        if (!in.read(r.holiday_team, sizeof r.holiday_team)) return false;
    } else {
        std::int32_t ids[16];
        if (!in.read(ids, sizeof ids)) return false;
        for (int i = 0; i < 16; ++i) r.holiday_team[i] = {ids[i], -1};
    }
    std::int32_t nicknames = 0;
    if (!in.value(nicknames) || nicknames < 0 || nicknames > most_nicknames) return false;
    r.nicknames.clear();
    for (std::int32_t i = 0; i < nicknames; ++i) {
        NICKNAME_ENTRY entry{};
        if (!in.read(&entry, sizeof entry)) return false;
        r.nicknames.push_back(entry);
    }
    const std::int32_t people = database_tables().staff.count;
    for (std::size_t i = 0; i < r.nicknames.size(); ++i) {
        if (r.nicknames[i].person < 0 || r.nicknames[i].person >= people) return false;
        if (i > 0 && r.nicknames[i].person < r.nicknames[i - 1].person) return false;
    }
    // Every folder and file name keeps its last byte zero.
    terminate_text(r.search_folder, file_name_size);
    terminate_text(r.training_folder, file_name_size);
    terminate_text(r.print_folder, file_name_size);
    for (int i = 0; i < 4; ++i) {
        terminate_text(r.recent_search_files[i], file_name_size);
        terminate_text(r.recent_training_files[i], file_name_size);
    }
    terminate_text(r.password, sizeof r.password);
    // A password kept as text by an older game becomes a hash.
    if (r.password[0] && !is_password_hash(r.password)) {
        char typed[50];
        std::memcpy(typed, r.password, sizeof typed);
        const bool hashed = hash_password(typed, r.password);
        clear_password_text(typed, sizeof typed);
        if (!hashed) return false;
    }
    r.followed_fixture = fixture[20] | fixture[21] | fixture[22] | fixture[23] ? service<FIXTURE_SERVICES>().find_fixture(fixture) : -1;
    return true;
}

int HUMAN_MANAGER_FILE::load(HUMAN_MANAGER& live, const char* path, std::int32_t version_id)
{
    const std::int32_t version = std::abs(version_id);
    if (!path) return fail("HUMAN_MANAGER::load_from_disk() : no saved game");
    ZIP_FILE* file = zopen(path, member_name, zip_mode_read, zip_kind_saved_game, zip_format_coded);
    if (!file) return fail("HUMAN_MANAGER::load_from_disk() : unable to open save game");
    READER in(file);
    std::int32_t n = 0;
    if (!in.value(n) || n != human_manager_count) return fail("HUMAN_MANAGER::load_from_disk() : bad number of records");
    std::vector<HUMAN_MANAGER_DATA> records(static_cast<std::size_t>(n), HUMAN_MANAGER_DATA{});
    for (HUMAN_MANAGER_DATA& r : records) {
        init_squad_view_prefs(r.squad_view);
        if (!read_block(in, r, version)) return fail("HUMAN_MANAGER::load_from_disk() : unable to read a manager");
    }
    std::int32_t not_playing = 0, on_holiday = 0;
    if (!in.value(not_playing) || !in.value(on_holiday) || not_playing < 0 || not_playing > n || on_holiday < 0 ||
        on_holiday > n)
        return fail("HUMAN_MANAGER::load_from_disk() : unable to read the counts");
    for (HUMAN_MANAGER_DATA& r : records)
        for (int s = 2; s < 5; ++s)
            if (!read_slot(in, r.tactic_slots[s], version)) return fail("HUMAN_MANAGER::load_from_disk() : unable to read tactics");
    if (version <= version_loyal_humans) {
        DATABASE_TABLES& tables = database_tables();
        for (std::int32_t id = tables.staff.count - human_manager_count; id < tables.staff.count; ++id)
            if (STAFF* person = tables.staff.get(id)) person->personal_89[0] = 20;
    }
    live.records_ = std::move(records);
    live.not_playing_count_ = not_playing;
    live.on_holiday_count_ = on_holiday;
    return 1;
}

int HUMAN_MANAGER::save_to_disk(const char* archive_path) { return HUMAN_MANAGER_FILE::save(*this, archive_path); }

int HUMAN_MANAGER::load_from_disk(const char* archive_path, std::int32_t save_version)
{
    return HUMAN_MANAGER_FILE::load(*this, archive_path, save_version);
}

int HUMAN_MANAGER::load_or_build(const char* archive_path, std::int32_t save_version)
{
    if (load_from_disk(archive_path, save_version)) return 1;
    build_fresh();
    char text[200];
    format_message(text, "The human managers' settings could not be read from the saved game and have been reset.");
    show_message_box("Load Game", text);
    return 0;
}
