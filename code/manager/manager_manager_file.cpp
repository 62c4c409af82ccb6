// man_conf.dat: the manager manager's member of a saved game, with the older layouts it reads.
//
// Layout: int32 club count N and N records of 73 bytes (65 in games saved before version 254017); then
// each list as an int32 count and its items: vacancies (38 bytes), departures (6), reserved records (14),
// ultimatum clubs (int32) and ban appeals (25 bytes; 21 in version 254004). Games of version 254003 and
// older end after the reserved records.
//
// man_month.dat, written beside it: byte 1 (the form), then the signed byte of the month the day's pass
// noted (0 .. 11, -1 none yet). Games saved before it existed lack it and note the month afresh.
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
#include "code/manager/manager_manager.h"

namespace {

constexpr const char* member_name = "man_conf.dat";
constexpr std::int32_t most_items = 1000000;
constexpr const char* month_member_name = "man_month.dat";
constexpr std::uint8_t month_member_form = 1;

constexpr std::size_t largest_member = 256u << 20;
constexpr std::int32_t current_form = INT32_MAX;  // a save writes the newest layout
constexpr std::size_t old_club_size = 65;
constexpr std::size_t short_appeal_size = 21;

// Every field of man_conf.dat in the layout of the given version (the current one when written).
void manager_manager_file_describe(STATE_STREAM& s, MANAGER_MANAGER& m, std::size_t clubs, std::int32_t version)
{
    std::size_t n = clubs;
    if (!s.count<std::int32_t>(n, most_items, "club count")) return;
    if (s.reading() && (n == 0 || n != clubs)) return s.fail("the club count does not match the database", static_cast<long long>(n));
    if (s.writing()) {
        s.raw(m.clubs.data(), n * sizeof(MANAGER_CONFIDENCE));
    } else if (version >= man_conf_version_wide_clubs) {
        s.records(m.clubs, n, "clubs");
    } else if (n <= s.left() / old_club_size) {
        m.clubs.assign(n, MANAGER_CONFIDENCE{});
        for (MANAGER_CONFIDENCE& c : m.clubs) s.raw(&c, old_club_size);
    } else {
        s.fail("clubs", static_cast<long long>(n));
    }
    s.counted<std::int32_t>(m.vacancies, most_items, "vacancies");
    s.counted<std::int32_t>(m.departures, most_items, "departures");
    s.counted<std::int32_t>(m.reserved_records, most_items, "reserved records");
    if (version <= man_conf_version_lists) return;
    s.ids<std::int32_t>(m.ultimatum_clubs, most_items, 0, static_cast<long long>(clubs), "ultimatum clubs");
    if (version != man_conf_version_short_appeals) {
        s.counted<std::int32_t>(m.appeals, most_items, "appeals");
    } else if (std::size_t a = 0; s.count<std::int32_t>(a, most_items, "appeals", short_appeal_size)) {
        m.appeals.assign(a, BAN_APPEAL{});
        for (BAN_APPEAL& appeal : m.appeals) s.raw(&appeal, short_appeal_size);
    }
}

// Brings the records of an older layout to the current form.
void manager_manager_file_convert_after_load(MANAGER_MANAGER& m, std::int32_t version)
{
    if (version < man_conf_version_wide_clubs)
        for (MANAGER_CONFIDENCE& c : m.clubs) {
            std::uint8_t flags = 0;
            std::memcpy(&flags, reinterpret_cast<const std::uint8_t*>(&c) + 3, 1);
            flags &= 0x1F;
            std::memcpy(reinterpret_cast<std::uint8_t*>(&c) + 3, &flags, 1);
            c.arrogance_date = never_arrogant_date();
        }
    if (version == man_conf_version_short_appeals)
        for (BAN_APPEAL& appeal : m.appeals) {
            appeal.extra_a = -1;
            appeal.extra_b = -1;
            appeal.extra_c = 255;
        }
}

int manager_manager_file_fail(const char* developer_text)
{
    debug_text("%s", developer_text);
    REPORT_ERROR();
    return 0;
}

bool club_in_range(std::int32_t club) { return club >= 0 && club < database_tables().clubs.count; }
bool person_in_range(std::int32_t person) { return person >= 0 && person < database_tables().staff.count; }
bool person_or_none(std::int32_t person) { return person == -1 || person_in_range(person); }

}  // namespace

int MANAGER_MANAGER::save_to_disk(ZIP_ARCHIVE& archive)
{
    const std::int32_t n = database_tables().clubs.count;
    if (n <= 0 || static_cast<std::size_t>(n) > clubs.size())
        return manager_manager_file_fail("MANAGER_MANAGER::save_to_disk() : no clubs");
    STATE_STREAM out;
    manager_manager_file_describe(out, *this, static_cast<std::size_t>(n), current_form);
    if (!out.ok()) return manager_manager_file_fail(("MANAGER_MANAGER::save_to_disk() : " + out.error()).c_str());
    if (!write_saved_game_member(archive, member_name, out.bytes().data(), out.bytes().size(), "MANAGER_MANAGER::save_to_disk()"))
        return 0;
    const std::uint8_t month[2] = {month_member_form, static_cast<std::uint8_t>(static_cast<std::int8_t>(noted_month_))};
    return write_saved_game_member(archive, month_member_name, month, sizeof month, "MANAGER_MANAGER::save_to_disk()");
}

int MANAGER_MANAGER::load_from_disk(ZIP_ARCHIVE& archive, std::int32_t save_version)
{
    const std::int32_t version = std::abs(save_version);
    std::vector<std::uint8_t> bytes;
    if (!read_saved_game_member(archive, member_name, largest_member, bytes, nullptr)) return 0;  // a game without the member starts afresh
    const std::int32_t clubs = database_tables().clubs.count;
    if (clubs <= 0)
        return manager_manager_file_fail(
            "MANAGER_MANAGER::load_from_disk() : the club count does not match the database");
    MANAGER_MANAGER m;
    STATE_STREAM in(bytes, member_name);
    manager_manager_file_describe(in, m, static_cast<std::size_t>(clubs), version);
    if (!in.ok()) return manager_manager_file_fail(("MANAGER_MANAGER::load_from_disk() : " + in.error()).c_str());
    manager_manager_file_convert_after_load(m, version);
    for (const JOB_VACANCY& v : m.vacancies)
        if (!club_in_range(v.club) || !person_or_none(v.candidate) || !person_or_none(v.excluded_person) ||
            !person_or_none(v.rumoured_person))
            return manager_manager_file_fail("MANAGER_MANAGER::load_from_disk() : a vacancy names no club or person");
    for (const PENDING_DEPARTURE& d : m.departures)
        if (!club_in_range(d.club))
            return manager_manager_file_fail("MANAGER_MANAGER::load_from_disk() : a departure names no club");
    for (const BAN_APPEAL& a : m.appeals)
        if (!person_in_range(a.person))
            return manager_manager_file_fail("MANAGER_MANAGER::load_from_disk() : an appeal names no person");
    *this = std::move(m);
    noted_month_ = -1;
    std::vector<std::uint8_t> month;
    if (read_saved_game_member(archive, month_member_name, 16, month, nullptr)) {
        const int value = month.size() == 2 ? static_cast<std::int8_t>(month[1]) : -2;
        if (month.size() != 2 || month[0] != month_member_form || value < -1 || value > 11) {
            // The rest of the member is sound: only the month is noted afresh, as in an older game.
            manager_manager_file_fail(
                "MANAGER_MANAGER::load_from_disk() : the noted month is damaged and is noted again");
        } else {
            noted_month_ = value;
        }
    }
    return 1;
}

int MANAGER_MANAGER::load_or_initialise(ZIP_ARCHIVE& archive, std::int32_t save_version)
{
    if (load_from_disk(archive, save_version)) return 1;
    new_game();
    char text[200];
    format_message(text, "The boards' confidence and the job market could not be read from the saved game and have been started afresh.");
    show_message_box("Load Game", text);
    return 0;
}
