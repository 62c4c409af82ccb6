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
#include "base/zip_file.h"
#include "code/database/records/database_tables.h"
#include "code/manager/manager_manager.h"

namespace {

constexpr const char* member_name = "man_conf.dat";
constexpr std::int32_t most_items = 1000000;
constexpr const char* month_member_name = "man_month.dat";
constexpr std::uint8_t month_member_form = 1;

template <class T>
void put(std::string& out, const T& value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T>
void put_list(std::string& out, const std::vector<T>& items)
{
    put(out, static_cast<std::int32_t>(items.size()));
    out.append(reinterpret_cast<const char*>(items.data()), items.size() * sizeof(T));
}

class READER {
public:
    explicit READER(ZIP_FILE* file) : file_(file) {}
    ~READER() { zclose(&file_); }
    bool read(void* buffer, std::size_t size) { return size == 0 || zread(buffer, size, 1, file_) == 1; }
    bool count(std::int32_t& n) { return read(&n, 4) && n >= 0 && n <= most_items; }
    // Reads n items of `size` bytes into a list that grows only as the bytes arrive.
    template <class T>
    bool items(std::vector<T>& list, std::int32_t n, std::size_t size = sizeof(T))
    {
        list.clear();
        for (std::int32_t i = 0; i < n; ++i) {
            T item{};
            if (!read(&item, size)) return false;
            list.push_back(item);
        }
        return true;
    }
    template <class T>
    bool list(std::vector<T>& items_read)
    {
        std::int32_t n = 0;
        return count(n) && items(items_read, n);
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

bool club_in_range(std::int32_t club) { return club >= 0 && club < database_tables().clubs.count; }
bool person_in_range(std::int32_t person) { return person >= 0 && person < database_tables().staff.count; }
bool person_or_none(std::int32_t person) { return person == -1 || person_in_range(person); }

}  // namespace

int MANAGER_MANAGER::save_to_disk(const char* archive_path)
{
    if (!archive_path) return fail("MANAGER_MANAGER::save_to_disk() : no saved game");
    const std::int32_t n = database_tables().clubs.count;
    if (n <= 0 || static_cast<std::size_t>(n) > clubs.size()) return fail("MANAGER_MANAGER::save_to_disk() : no clubs");
    std::string out;
    put(out, n);
    out.append(reinterpret_cast<const char*>(clubs.data()), static_cast<std::size_t>(n) * sizeof(MANAGER_CONFIDENCE));
    put_list(out, vacancies);
    put_list(out, departures);
    put_list(out, reserved_records);
    put_list(out, ultimatum_clubs);
    put_list(out, appeals);
    ZIP_FILE* file = zopen(archive_path, member_name, zip_mode_write, zip_kind_saved_game, zip_format_coded);
    if (!file) return fail("MANAGER_MANAGER::save_to_disk() : unable to open save game");
    const bool written = zwrite(out.data(), out.size(), 1, file) == 1;
    if (!zclose(&file) || !written) return fail("MANAGER_MANAGER::save_to_disk() : unable to write");
    const std::uint8_t month[2] = {month_member_form, static_cast<std::uint8_t>(static_cast<std::int8_t>(noted_month_))};
    return write_saved_game_member(archive_path, month_member_name, month, sizeof month, "MANAGER_MANAGER::save_to_disk()");
}

int MANAGER_MANAGER::load_from_disk(const char* archive_path, std::int32_t save_version)
{
    const std::int32_t version = std::abs(save_version);
    if (!archive_path) return 0;
    ZIP_FILE* file = zopen(archive_path, member_name, zip_mode_read, zip_kind_saved_game, zip_format_coded);
    if (!file) return 0;  // a game without the member starts afresh
    READER in(file);
    MANAGER_MANAGER m;
    std::int32_t n = 0;
    if (!in.count(n) || n == 0 || n != database_tables().clubs.count)
        return fail("MANAGER_MANAGER::load_from_disk() : the club count does not match the database");
    if (version >= man_conf_version_wide_clubs) {
        if (!in.items(m.clubs, n))
            return fail("MANAGER_MANAGER::load_from_disk() : unable to read the clubs");
    } else {
        m.clubs.resize(static_cast<std::size_t>(n));
        for (MANAGER_CONFIDENCE& c : m.clubs) {
            std::uint8_t old[65];
            if (!in.read(old, sizeof old)) return fail("MANAGER_MANAGER::load_from_disk() : unable to read the clubs");
            old[3] &= 0x1F;
            std::memcpy(&c, old, sizeof old);
            c.arrogance_date = never_arrogant_date();
        }
    }
    if (!in.list(m.vacancies) || !in.list(m.departures) || !in.list(m.reserved_records))
        return fail("MANAGER_MANAGER::load_from_disk() : unable to read the lists");
    if (version > man_conf_version_lists) {
        if (!in.list(m.ultimatum_clubs)) return fail("MANAGER_MANAGER::load_from_disk() : unable to read the ultimatums");
        if (version == man_conf_version_short_appeals) {
            std::int32_t a = 0;
            if (!in.count(a) || !in.items(m.appeals, a, 21))
                return fail("MANAGER_MANAGER::load_from_disk() : unable to read the appeals");
            for (BAN_APPEAL& appeal : m.appeals) {
                appeal.extra_a = -1;
                appeal.extra_b = -1;
                appeal.extra_c = 255;
            }
        } else if (!in.list(m.appeals)) {
            return fail("MANAGER_MANAGER::load_from_disk() : unable to read the appeals");
        }
    }
    for (const JOB_VACANCY& v : m.vacancies)
        if (!club_in_range(v.club) || !person_or_none(v.candidate) || !person_or_none(v.excluded_person) ||
            !person_or_none(v.rumoured_person))
            return fail("MANAGER_MANAGER::load_from_disk() : a vacancy names no club or person");
    for (const PENDING_DEPARTURE& d : m.departures)
        if (!club_in_range(d.club)) return fail("MANAGER_MANAGER::load_from_disk() : a departure names no club");
    for (std::int32_t club : m.ultimatum_clubs)
        if (!club_in_range(club)) return fail("MANAGER_MANAGER::load_from_disk() : an ultimatum names no club");
    for (const BAN_APPEAL& a : m.appeals)
        if (!person_in_range(a.person)) return fail("MANAGER_MANAGER::load_from_disk() : an appeal names no person");
    *this = std::move(m);
    noted_month_ = -1;
    std::vector<std::uint8_t> month;
    if (read_saved_game_member(archive_path, month_member_name, 16, month, nullptr)) {
        const int value = month.size() == 2 ? static_cast<std::int8_t>(month[1]) : -2;
        if (month.size() != 2 || month[0] != month_member_form || value < -1 || value > 11) {
            // The rest of the member is sound: only the month is noted afresh, as in an older game.
            fail("MANAGER_MANAGER::load_from_disk() : the noted month is damaged and is noted again");
        } else {
            noted_month_ = value;
        }
    }
    return 1;
}

int MANAGER_MANAGER::load_or_initialise(const char* archive_path, std::int32_t save_version)
{
    if (load_from_disk(archive_path, save_version)) return 1;
    new_game();
    char text[200];
    format_message(text, "The boards' confidence and the job market could not be read from the saved game and have been started afresh.");
    show_message_box("Load Game", text);
    return 0;
}
