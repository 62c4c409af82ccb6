/*
 * Changes, checks, names and stores a single training schedule. The setters clear saved_flag, and
 * a successful save or load sets it again. Saving and loading copy the same fields at the same
 * offsets of a 143-byte image, so the two must be changed together. Loading works on a copy, which
 * replaces the schedule only after is_sound_training_schedule accepts it. Default intensities and
 * names come from one table indexed by schedule type, and the functions at the end give display
 * names and test a file by its header alone.
 */
#include "code/tactics/training_schedule.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/langlib.h"
#include "base/os.h"
#include "base/report.h"
#include "code/database/records/endian.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"

namespace {

// The row number is the schedule type, so rows cannot be reordered. The intensities stand in
// category order: fitness, tactics, shooting, skills, goalkeeping.
struct TYPE_ROW {
    std::int8_t intensities[5];
    const char* name;
};
// Types 0 to 7.
constexpr TYPE_ROW type_rows[8] = {
    {{0, 0, 0, 0, 0}, "No Training<%s - COMMENT - max 11 characters>"},
    {{25, 25, 25, 25, 0}, "General<%s - COMMENT - general training schedule, max 11 characters>"},
    {{50, 10, 10, 10, 0}, "Fitness<%s - COMMENT - max 11 characters>"},
    {{10, 10, 50, 10, 0}, "Shooting<%s - COMMENT - max 11 characters>"},
    {{10, 10, 10, 50, 0}, "Skill<%s - COMMENT - max 11 characters>"},
    {{10, 50, 10, 10, 0}, "Tactics<%s - COMMENT - max 11 characters>"},
    {{25, 25, 0, 10, 50}, "Gk<%s - COMMENT - max 11 characters>"},
    {{0, 0, 0, 0, 0}, "Unused<%s - COMMENT - unused training schedule, max 11 characters>"},
};

// These are the same four values that get_training_intensity_name can name.
bool valid_intensity(int value) { return value == 0 || value == 10 || value == 25 || value == 50; }

std::string base_name(const char* path)
{
    std::string name(path);
    // The folders go first, so that a dot in a folder name is not taken for the extension.
    // "a.b/my.team.tsh" becomes "my.team".
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

void store_file_name(TRAINING_SCHEDULE& schedule, const char* path)
{
    const std::string name = base_name(path);
    // Clearing the field first removes the rest of a longer old name and leaves a terminator after
    // at most 100 characters.
    std::memset(schedule.file_name, 0, sizeof schedule.file_name);
    std::memcpy(schedule.file_name, name.data(), std::min(name.size(), sizeof schedule.file_name - 1));
}

}  // namespace

TRAINING_SCHEDULE::TRAINING_SCHEDULE()
{
    // Clears the bytes of both name fields too, so no leftover memory reaches the saved game or a
    // schedule file.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    view.view_flags = 0x1011;
    view.sort_attribute = 0xFF;
    view.filter_flags = 0x21;
    file_magic = training_file_magic;
    file_version = training_file_version;
    saved_flag = 1;
}

void TRAINING_SCHEDULE::initialise(std::int32_t new_index, std::uint8_t new_type)
{
    index = new_index;
    type = new_type;
    // Types above 7 have no row, so a named schedule or the overview keeps the intensities it had.
    if (new_type <= schedule_unused) std::memcpy(intensities, type_rows[new_type].intensities, 5);
}

// The category must be 0 to 4, as it is not checked here.
void TRAINING_SCHEDULE::set_intensity(int category, std::int8_t value)
{
    intensities[category] = value;
    saved_flag = 0;
}

int TRAINING_SCHEDULE::set_new_position(std::uint16_t position)
{
    // 0xDF80 is the complement of new_position_mask, so the side is kept: 0x0210 with position
    // 0x40 becomes 0x0240. The argument is not masked and must hold position bits only.
    new_position = static_cast<std::uint16_t>((new_position & 0xDF80) | position);
    saved_flag = 0;
    return 1;
}

int TRAINING_SCHEDULE::set_new_side(std::uint16_t side)
{
    // 0xB57F is the complement of new_side_mask and keeps the position: 0x0210 with side 0x800
    // becomes 0x0810.
    new_position = static_cast<std::uint16_t>((new_position & 0xB57F) | side);
    saved_flag = 0;
    return 1;
}

// Fitness weighs 1.3 and the other categories 0.5, and each part loses its fraction before the
// sum. The general schedule gives 32 + 0 + 12 + 12 + 12 = 68; a sum over 100 is cut to 100.
int TRAINING_SCHEDULE::get_workload() const
{
    const auto part = [](double factor, int value) { return static_cast<std::int16_t>(factor * value); };
    const std::int16_t sum = static_cast<std::int16_t>(part(1.3, intensities[0]) + part(0.5, intensities[4]) +
                                                       part(0.5, intensities[3]) + part(0.5, intensities[2]) +
                                                       part(0.5, intensities[1]));
    return sum >= 100 ? 100 : sum;
}

void TRAINING_SCHEDULE::set_default_name()
{
    const char* english = nullptr;
    // The overview's type is 0xFF, outside the table, so it needs a case of its own.
    if (type == schedule_overview)
        english = "Overview<%s - COMMENT - max 11 characters>";
    else if (type <= schedule_unused)
        english = type_rows[type].name;
    if (!english) return;  // a name the user gave, or a type without a name of its own, is kept
    char text[100];
    format_message(text, english, "");
    std::memset(name, 0, sizeof name);
    // The text is cut to 11 characters; the cleared field supplies the terminator.
    std::memcpy(name, text, std::min(std::strlen(text), sizeof name - 1));
}

// Picks from the 50 squad places those this schedule shows and returns their number; with a null
// list it only counts. Both arrays need 50 entries and must be different ones, because the list is
// cleared before the entries are read.
int TRAINING_SCHEDULE::collect_players(PLAYER_LIST_ENTRY* list, PLAYER_LIST_ENTRY* entries,
                                       int (*compare)(const void*, const void*)) const
{
    if (!entries) {
        REPORT_ERROR();
        return 0;
    }
    // This reorders the caller's own array, and the comparison also gets to see empty places.
    if (compare) std::qsort(entries, 50, sizeof(PLAYER_LIST_ENTRY), compare);
    if (list) std::memset(static_cast<void*>(list), 0, 50 * sizeof(PLAYER_LIST_ENTRY));
    int count = 0;
    for (int i = 0; i < 50; ++i) {
        const PLAYER_LIST_ENTRY entry = entries[i];
        if (!entry.person) continue;
        // A player with injury status 2 is taken by the no-training schedule as well as by the one
        // he follows, so counts of several schedules can add up to more than the squad.
        const bool taken = entry.place == index || type == schedule_overview ||
                           (type == schedule_no_training && service<INJURY_SERVICES>().get_injury_status(*entry.person) == 2);
        if (!taken) continue;
        if (list) list[count] = entry;
        ++count;
    }
    return count;
}

int TRAINING_SCHEDULE::save_to_file(const char* path)
{
    if (!path) return 0;
    std::uint8_t bytes[training_file_size];
    const auto* record = reinterpret_cast<const std::uint8_t*>(this);
    // The file starts with the header, unlike the record, so its fields are gathered piece by
    // piece: 106 + 5 + 12 + 1 + 2 + 17 = 143 bytes. The index and the two flags stay out.
    std::memcpy(bytes, record + offsetof(TRAINING_SCHEDULE, file_magic), training_header_size);
    std::memcpy(bytes + 106, record + offsetof(TRAINING_SCHEDULE, intensities), 5);
    std::memcpy(bytes + 111, record + offsetof(TRAINING_SCHEDULE, name), 12);
    std::memcpy(bytes + 123, record + offsetof(TRAINING_SCHEDULE, type), 1);
    std::memcpy(bytes + 124, record + offsetof(TRAINING_SCHEDULE, new_position), 2);
    std::memcpy(bytes + 126, record + offsetof(TRAINING_SCHEDULE, view), 17);
    // The name and flags change only after the write has succeeded, so a failure leaves the
    // schedule as it was.
    if (!write_file_safely(path, bytes, sizeof bytes)) return 0;
    store_file_name(*this, path);
    saved_flag = 1;
    has_file_flag = 1;
    return 1;
}

int TRAINING_SCHEDULE::load_from_file(const char* path)
{
    if (!path) return 0;
    std::FILE* file = open_file(path, "rb");
    if (!file) return 0;
    // The extra byte exposes a file that is too long: it reads as 144 bytes and is refused like a
    // short one.
    std::uint8_t bytes[training_file_size + 1];
    const std::size_t size = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    if (size != training_file_size) return 0;
    // The whole file is checked before the schedule takes any of it.
    TRAINING_SCHEDULE read = *this;
    // Starting from a copy of this schedule keeps its index, which the file does not hold.
    auto* record = reinterpret_cast<std::uint8_t*>(&read);
    std::memcpy(record + offsetof(TRAINING_SCHEDULE, file_magic), bytes, training_header_size);
    std::memcpy(record + offsetof(TRAINING_SCHEDULE, intensities), bytes + 106, 5);
    std::memcpy(record + offsetof(TRAINING_SCHEDULE, name), bytes + 111, 12);
    std::memcpy(record + offsetof(TRAINING_SCHEDULE, type), bytes + 123, 1);
    std::memcpy(record + offsetof(TRAINING_SCHEDULE, new_position), bytes + 124, 2);
    std::memcpy(record + offsetof(TRAINING_SCHEDULE, view), bytes + 126, 17);
    if (read.file_magic != training_file_magic || read.file_version != training_file_version ||
        std::memchr(read.file_name, 0, sizeof read.file_name) == nullptr || !is_sound_training_schedule(read))
        return 0;
    // The name comes from the path, not from the file's contents, so a renamed file shows its new
    // name.
    store_file_name(read, path);
    read.saved_flag = 1;
    read.has_file_flag = 1;
    *this = read;
    return 1;
}

bool is_sound_training_schedule(const TRAINING_SCHEDULE& schedule)
{
    for (int category = 0; category < training_categories; ++category)
        if (!valid_intensity(schedule.intensities[category])) return false;
    if (std::memchr(schedule.name, 0, sizeof schedule.name) == nullptr) return false;
    if (schedule.type > schedule_named && schedule.type != schedule_overview) return false;
    const std::uint16_t word = schedule.new_position;
    // A bit outside both masks makes the word unsound.
    if (word & ~(new_position_mask | new_side_mask)) return false;
    const std::uint16_t position = word & new_position_mask;
    const std::uint16_t side = word & new_side_mask;
    // A nonzero AND with the value less one means several bits are set: 0x18 & 0x17 is 0x10, so
    // two positions at once are refused.
    const bool position_sound = position == 0 || position == 0x2000 ||
                                ((position & (position - 1)) == 0 && position <= 0x40);
    const bool side_sound = side == 0 || side == 0x4000 || side == 0x80 || side == 0x200 || side == 0x800;
    return position_sound && side_sound;
}

int get_training_category_name(int category, char* output, int room)
{
    static constexpr const char* names[5] = {
        "Fitness<%s - COMMENT - fitness training>", "Tactics<%s - COMMENT - tactics training>",
        "Shooting<%s - COMMENT - shooting training>", "Skills<%s - COMMENT - skills training>",
        "Goalkeeping<%s - COMMENT - goalkeeping training>"};
    // The caller must offer at least 20 bytes, however short the name.
    if (!output || room < 20 || category < 0 || category > 4) {
        REPORT_ERROR();
        return 0;
    }
    format_message(output, static_cast<std::size_t>(room), names[category], "");
    return 1;
}

// Takes the intensity itself, not an index; a value other than the four offered is reported as an
// error.
int get_training_intensity_name(int value, char* output, int room)
{
    const char* english = nullptr;
    switch (value) {
    case 0: english = "None<%s - COMMENT - intensity of training>"; break;
    case 10: english = "Light<%s - COMMENT - intensity of training>"; break;
    case 25: english = "Medium<%s - COMMENT - intensity of training>"; break;
    case 50: english = "Intensive<%s - COMMENT - intensity of training>"; break;
    default: break;
    }
    if (!output || room < 20 || !english) {
        REPORT_ERROR();
        return 0;
    }
    format_message(output, static_cast<std::size_t>(room), english, "");
    return 1;
}

int read_training_schedule_header(const char* path, std::uint8_t* header)
{
    if (!path || !header) {
        REPORT_ERROR();
        return 0;
    }
    // If the file cannot be opened, the caller gets a header of zeros.
    std::memset(header, 0, training_header_size);
    std::FILE* file = open_file(path, "rb");
    if (!file) return 0;
    const std::size_t read = std::fread(header, 1, training_header_size, file);
    std::fclose(file);
    // Only the length, magic and version are checked, so load_from_file may still refuse a file
    // that passes here.
    return read == training_header_size && load_le<std::int32_t>(header) == training_file_magic &&
                   header[4] == training_file_version
               ? 1
               : 0;
}

// Answers 1 for yes and 2 for no, so the result must be compared and not used as a truth value.
int is_training_schedule_file(const char* path)
{
    std::uint8_t header[training_header_size];
    return read_training_schedule_header(path, header) ? 1 : 2;
}
