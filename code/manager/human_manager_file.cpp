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
#include "base/state_stream.h"
#include "base/zip_archive.h"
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
constexpr std::size_t most_nicknames = 100000;
constexpr std::size_t largest_member = 64u << 20;
constexpr std::int32_t current_form = INT32_MAX;  // a save writes the newest layout

int fail(const char* developer_text)
{
    debug_text("%s", developer_text);
    REPORT_ERROR();
    return 0;
}

// A tactic slot; an older game's narrower slot is read into the front of it and widened after the load.
void describe_slot(STATE_STREAM& s, HUMAN_TACTIC_SLOT& slot)
{
    if (s.reading() && s.version() <= version_narrow_slots) s.raw(static_cast<void*>(&slot), old_slot_size);
    else s.value(slot);
}

// One manager's block: tactic slots 0 and 1, the settings, the followed fixture as its record, the folders,
// the holiday team (16 person ids in an older game, widened after the load) and the nicknames.
void describe_block(STATE_STREAM& s, HUMAN_MANAGER_DATA& r)
{
    describe_slot(s, r.tactic_slots[0]);
    describe_slot(s, r.tactic_slots[1]);
    s.value(r.on_holiday);
    s.value(r.controls_reserve_team);
    s.value(r.controls_all_national_teams);
    s.value(r.reserved_bytes);
    s.value(r.contract_offer);
    const std::int32_t no_reference[3] = {};  // the pending bid and offer and a reserved word: no meaning in a file
    s.value(no_reference);
    s.value(r.holiday_time);
    s.ranged(r.current_tactic_slot, std::int8_t{0}, std::int8_t{4}, "current tactic slot");
    s.fixed_text(r.password);
    const char no_entry[50] = {};  // typed text never reaches a file
    s.value(no_entry);
    s.value(r.not_playing);
    s.value(r.commentary_speed);
    std::uint8_t fixture[fixture_record_size] = {};
    if (s.writing() && r.followed_fixture >= 0 && !service<FIXTURE_SERVICES>().get_fixture_record(r.followed_fixture, fixture))
        std::memset(fixture, 0, sizeof fixture);
    s.value(fixture);
    if (s.reading() && s.ok())
        r.followed_fixture = fixture[20] | fixture[21] | fixture[22] | fixture[23] ? service<FIXTURE_SERVICES>().find_fixture(fixture) : -1;
    s.fixed_text(r.search_folder);
    for (auto& name : r.recent_search_files) s.fixed_text(name);
    s.fixed_text(r.training_folder);
    for (auto& name : r.recent_training_files) s.fixed_text(name);
    s.fixed_text(r.print_folder);
    s.value(r.squad_view);
    s.value(r.holiday_settings);
    if (s.reading() && s.version() <= version_short_holiday) s.raw(static_cast<void*>(&r.holiday_team), 16 * sizeof(std::int32_t));
    else s.value(r.holiday_team);
    s.counted<std::int32_t>(r.nicknames, most_nicknames, "nicknames");
}

// human_manager.dat: the record count, every manager's block, the not-playing and on-holiday counts, then
// tactic slots 2 to 4 of every manager.
void describe(STATE_STREAM& s, std::vector<HUMAN_MANAGER_DATA>& records, std::int32_t& not_playing, std::int32_t& on_holiday)
{
    std::size_t n = records.size();
    if (!s.count<std::int32_t>(n, INT32_MAX, "record count")) return;
    if (s.reading() && n != static_cast<std::size_t>(human_manager_count)) return s.fail("record count", static_cast<long long>(n));
    records.resize(n);
    for (HUMAN_MANAGER_DATA& r : records) describe_block(s, r);
    s.ranged(not_playing, 0, human_manager_count, "not-playing count");
    s.ranged(on_holiday, 0, human_manager_count, "on-holiday count");
    for (HUMAN_MANAGER_DATA& r : records)
        for (int slot = 2; slot < 5; ++slot) describe_slot(s, r.tactic_slots[slot]);
}

// An older game's 7,797-byte slot, read into the front of the slot, gets the eleven wider player
// instructions of the current form.
void widen_slot(HUMAN_TACTIC_SLOT& slot)
{
    std::uint8_t* bytes = reinterpret_cast<std::uint8_t*>(&slot);
    const std::vector<std::uint8_t> old(bytes, bytes + old_slot_size);
    const FORMATION_SERVICES& formations = service<FORMATION_SERVICES>();
    for (int t = 0; t < 11; ++t) {
        std::uint8_t instruction[8] = {};
        std::memcpy(instruction, old.data() + 1416 + 4 * t, 4);
        std::memcpy(bytes + old_formation_size + 8 * t, instruction, 8);
        formations.set_player_instruction(slot.formation, t, 8);
        formations.set_player_instruction(slot.formation, t, 2);
    }
    std::memcpy(bytes + formation_size, old.data() + old_formation_size, old_slot_size - old_formation_size);
}

// Brings records read in an older layout to the current form and mends what every game is checked for; false
// when a record cannot be taken.
bool convert_after_load(std::vector<HUMAN_MANAGER_DATA>& records, std::int32_t version)
{
    const std::int32_t people = database_tables().staff.count;
    for (HUMAN_MANAGER_DATA& r : records) {
        if (version <= version_narrow_slots)
            for (HUMAN_TACTIC_SLOT& slot : r.tactic_slots) widen_slot(slot);
        for (int s = 0; s < 2; ++s) {
            std::uint32_t team_instructions = 0;
            std::memcpy(&team_instructions, r.tactic_slots[s].formation + 1412, 4);
            if (team_instructions < 0x8000) service<FORMATION_SERVICES>().set_team_instruction(r.tactic_slots[s].formation, 0x20000);
        }
        if (version <= version_short_holiday) {
            std::int32_t ids[16];
            std::memcpy(ids, static_cast<const void*>(&r.holiday_team), sizeof ids);
            for (int i = 0; i < 16; ++i) r.holiday_team[i] = {ids[i], -1};
        }
        for (std::size_t i = 0; i < r.nicknames.size(); ++i) {
            if (r.nicknames[i].person < 0 || r.nicknames[i].person >= people) return false;
            if (i > 0 && r.nicknames[i].person < r.nicknames[i - 1].person) return false;
        }
        // A password kept as text by an older game becomes a hash.
        if (r.password[0] && !is_password_hash(r.password)) {
            char typed[50];
            std::memcpy(typed, r.password, sizeof typed);
            const bool hashed = hash_password(typed, r.password);
            clear_password_text(typed, sizeof typed);
            if (!hashed) return false;
        }
    }
    return true;
}

}  // namespace

class HUMAN_MANAGER_FILE {
public:
    static int save(HUMAN_MANAGER& m, ZIP_ARCHIVE& archive);
    static int load(HUMAN_MANAGER& m, ZIP_ARCHIVE& archive, std::int32_t version);
};

int HUMAN_MANAGER_FILE::save(HUMAN_MANAGER& m, ZIP_ARCHIVE& archive)
{
    STATE_STREAM out;
    out.set_version(current_form);
    describe(out, m.records_, m.not_playing_count_, m.on_holiday_count_);
    if (!out.ok()) return fail(("HUMAN_MANAGER::save_to_disk() : " + out.error()).c_str());
    return write_saved_game_member(archive, member_name, out.bytes().data(), out.bytes().size(), "HUMAN_MANAGER::save_to_disk()");
}

int HUMAN_MANAGER_FILE::load(HUMAN_MANAGER& live, ZIP_ARCHIVE& archive, std::int32_t version_id)
{
    const std::int32_t version = std::abs(version_id);
    std::vector<std::uint8_t> bytes;
    if (!read_saved_game_member(archive, member_name, largest_member, bytes, "HUMAN_MANAGER::load_from_disk()")) return 0;
    std::vector<HUMAN_MANAGER_DATA> records;
    std::int32_t not_playing = 0, on_holiday = 0;
    STATE_STREAM in(bytes, member_name);
    in.set_version(version);
    describe(in, records, not_playing, on_holiday);
    if (!in.ok()) return fail(("HUMAN_MANAGER::load_from_disk() : " + in.error()).c_str());
    if (!convert_after_load(records, version)) return fail("HUMAN_MANAGER::load_from_disk() : unable to read a manager");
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

int HUMAN_MANAGER::save_to_disk(ZIP_ARCHIVE& archive) { return HUMAN_MANAGER_FILE::save(*this, archive); }

int HUMAN_MANAGER::load_from_disk(ZIP_ARCHIVE& archive, std::int32_t save_version)
{
    return HUMAN_MANAGER_FILE::load(*this, archive, save_version);
}

int HUMAN_MANAGER::load_or_build(ZIP_ARCHIVE& archive, std::int32_t save_version)
{
    if (load_from_disk(archive, save_version)) return 1;
    build_fresh();
    char text[200];
    format_message(text, "The human managers' settings could not be read from the saved game and have been reset.");
    show_message_box("Load Game", text);
    return 0;
}
