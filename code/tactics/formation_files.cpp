/*
 * Loads and saves formations as files, and reads just their headers to tell whether a file is
 * protected by a password. FILE_IMAGE stands between the record and the bytes: describe_header and
 * describe_body list its fields once, in file order, for both reading and writing. Loading works
 * on a copy of the formation, checks it whole and assigns it only at the end; saving changes the
 * record only after the file is written. The file's last four bytes tell its byte order, so they
 * are looked at before any field is read.
 */
#include "code/tactics/formation_files.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/os.h"
#include "base/report.h"
#include "base/state_stream.h"
#include "platform/little_endian.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "code/tactics/formation.h"
#include "code/tactics/position_codes.h"

namespace {

constexpr std::size_t largest_formation_file = 4096;

// These masks must stay equal to the groups that set_team_instruction and set_player_instruction
// work with; otherwise a formation edited in the game could be refused when loaded again.
constexpr std::uint32_t formation_files_team_instruction_groups[] = {0x0000F, 0x00070, 0x00180, 0x00600, 0x01800, 0x06000, 0x38000};
constexpr std::uint32_t formation_files_player_low_groups[] = {0x0000001F, 0x000001E0, 0x00001E00, 0x0000E000,
                                               0x40030000, 0x800C0000, 0x00300000, 0x00C00000,
                                               0x03000000, 0x0C000000, 0x30000000};

bool one_bit(std::uint32_t value) { return value != 0 && (value & (value - 1)) == 0; }

bool valid_team_instructions(std::uint32_t word)
{
    // The seven groups fill the low 18 bits, and anything above is refused. 0x22A91 passes, but
    // 0x26A91 fails because group 0x6000 has both its bits set.
    if (word & ~0x3FFFFu) return false;
    for (std::uint32_t group : formation_files_team_instruction_groups)
        if (!one_bit(word & group)) return false;
    return true;
}

bool valid_player_instructions(std::uint32_t low, std::uint32_t high)
{
    // The low groups cover the whole word, so no test for stray bits is needed; the high word uses
    // four bits and has one.
    for (std::uint32_t group : formation_files_player_low_groups)
        if (!one_bit(low & group)) return false;
    return (high & ~0xFu) == 0 && one_bit(high & 0x3) && one_bit(high & 0xC);
}

bool valid_marking(std::uint8_t mark)
{
    const int type = mark & 0x07;
    const int kind = mark & 0x18;
    // Kind 0 is accepted because clear_marking_targets leaves a slot at 0x02, zonal without a
    // target.
    return (mark & ~0x1F) == 0 && (type == 1 || type == 2 || type == 4) && (kind == 0 || kind == 8 || kind == 0x10);
}

// The whole file, at most a few kilobytes; false when it cannot be opened.
bool read_whole_file(const char* path, std::vector<std::uint8_t>& bytes)
{
    std::FILE* file = open_file(path, "rb");
    if (!file) return false;
    // Room for one byte more than the limit lets the caller recognise an oversized file by its
    // size, without reading all of it.
    bytes.resize(largest_formation_file + 1);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return true;
}

// A formation file's fields as they lie, in the layout its identifier names. A file that ends after the points
// lacks the last three parts (has_* false).
struct FILE_IMAGE {
    std::uint32_t identifier = 0;  // as stored, with the preset offset
    char password[50] = {};        // scrambled
    char creator[200] = {};
    std::uint32_t shape = 0;
    std::uint16_t general[11] = {};
    std::uint8_t display[11] = {};
    std::uint16_t extra[11] = {};
    // Pairs of x and y, ordered by slot, phase, row and depth with the depth changing fastest.
    std::int16_t points[11 * 2 * 3 * 4 * 2] = {};
    std::uint32_t team = 0;
    std::uint64_t players[11] = {};  // low word, then high
    std::uint8_t marks[11] = {};
    bool has_team = true;
    bool has_players = true;
    bool has_marks = true;
};

void describe_header(STATE_STREAM& s, FILE_IMAGE& f)
{
    s.number(f.identifier);
    s.value(f.password);
    s.value(f.creator);
}

// Everything after the header; `identifier` is the file's version (the preset offset taken off).
void describe_body(STATE_STREAM& s, FILE_IMAGE& f, std::int64_t identifier)
{
    // Later versions added fields in the middle of the layout, so each test must stay at its place
    // in the order. A field the file lacks keeps the zeros of FILE_IMAGE.
    if (identifier >= 10021978) s.number(f.shape);
    s.numbers(f.general);
    if (identifier >= 10021980) s.value(f.display);
    s.numbers(f.extra);
    s.numbers(f.points);
    if (identifier <= 10021978) s.value(std::array<std::uint16_t, 132>{});  // the positions changed: not kept
    // Stops before the remaining length of a failed stream is used to judge which parts are there.
    if (!s.ok()) return;
    // The last three parts may be missing from a file that ends early.
    f.has_team = s.writing() || s.left() >= sizeof f.team;
    if (f.has_team) s.number(f.team);
    // From this version on a slot's instructions take 64 bits. Older files have only the low
    // words, so the high word is filled with its default, 0x0000000A, which passes
    // valid_player_instructions.
    if (identifier >= 10021982) {
        f.has_players = s.writing() || s.left() >= sizeof f.players;
        if (f.has_players) s.numbers(f.players);
    } else {
        std::uint32_t low[11] = {};
        f.has_players = s.left() >= sizeof low;
        if (f.has_players) s.numbers(low);
        for (int slot = 0; slot < 11; ++slot)
            f.players[slot] = low[slot] | std::uint64_t{default_player_instructions_high} << 32;
    }
    // Only the marking bytes are stored. The marked persons are not in the file, so a loaded
    // formation keeps the marking targets it already had.
    f.has_marks = s.writing() || s.left() >= sizeof f.marks;
    if (f.has_marks) s.value(f.marks);
    // Written last, because file_is_foreign looks for the marker in the final four bytes.
    if (s.writing()) s.number(FILE_MARKER_NATIVE);
}

bool file_is_foreign(const std::vector<std::uint8_t>& bytes)
{
    // A file too short to hold a marker counts as native, and reading its header then fails in the
    // ordinary way.
    if (bytes.size() < 4) return false;
    return load_le<std::uint32_t>(bytes.data() + bytes.size() - 4) == FILE_MARKER_FOREIGN;
}

// The file's base name: no folder, no extension.
std::string formation_files_base_name(const char* path)
{
    std::string name(path);
    // The folder is cut before the extension, so a dot in a folder name does no harm: a.b/shape
    // gives shape, and x/four.two.tct gives four.two.
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

void set_name(FORMATION& formation, const std::string& name)
{
    // The whole field is cleared first, so no rest of a longer old name stays behind the new one,
    // and 50 characters at most leave room for the ending 0.
    std::memset(formation.name, 0, sizeof formation.name);
    std::memcpy(formation.name, name.data(), std::min(name.size(), sizeof formation.name - 1));
}

void fail(int quiet, const char* reason, const char* path)
{
    // The text is written even for a quiet call; quiet only holds back the error report. The
    // caller decides whether to stop, since a missing last part is reported here too and loading
    // goes on.
    debug_text("FORMATION::%s (%s)", reason, path ? path : "");
    if (!quiet) REPORT_ERROR();
}

}  // namespace

// Replaces each byte by 255 minus itself, so a second call restores the text: 65 becomes 190 and
// then 65 again. One function therefore serves loading and saving.
void scramble_formation_password(char* password, int length)
{
    for (int i = 0; i < length && password[i] != 0; ++i) {
        const auto c = static_cast<std::uint8_t>(password[i]);
        // 0xFF stays as it is, because it would turn into 0 and end the text early.
        if (c != 0xFF) password[i] = static_cast<char>(255 - c);
    }
}

int FORMATION::load_from_disk(const char* path, int quiet, int preset)
{
    if (!path) {
        fail(quiet, "load_from_disk() : the path is null", path);
        return 0;
    }
    std::vector<std::uint8_t> bytes;
    if (!read_whole_file(path, bytes)) {
        fail(quiet, "load_from_disk() : unable to open the file", path);
        return 0;
    }
    if (bytes.size() > largest_formation_file) {
        fail(quiet, "load_from_disk() : the file is not a formation", path);
        return 0;
    }
    STATE_STREAM in(bytes, "formation file");
    // Set before the first field is read, as the identifier itself is already in the file's byte
    // order.
    in.set_reversed(file_is_foreign(bytes));
    FILE_IMAGE image;
    describe_header(in, image);
    if (!in.ok()) {
        fail(quiet, "load_from_disk() : unable to read in the identifier", path);
        return 0;
    }
    // Worked out in signed 64 bits, so a small identifier minus the preset offset turns negative
    // and is refused instead of wrapping round to a large number.
    const std::int64_t identifier = std::int64_t{image.identifier} - (preset ? formation_file_preset_offset : 0);
    if (identifier < 10021972 || identifier > formation_file_version) {
        fail(quiet, "load_from_disk() : the file is not a formation", path);
        return 0;
    }
    // Identifiers from 10021972 up to the oldest supported one belong to known formations, so they
    // get a message of their own.
    if (identifier < formation_file_oldest) {
        fail(quiet, "load_from_disk() : the file is an early version formation", path);
        return 0;
    }
    describe_body(in, image, identifier);
    if (!in.ok()) {
        fail(quiet, ("load_from_disk() : " + in.error()).c_str(), path);
        return 0;
    }
    // Read into a copy: the formation changes only when the file checks out.
    FORMATION read = *this;
    std::memcpy(read.password, image.password, sizeof read.password);
    scramble_formation_password(read.password, sizeof read.password);
    std::memcpy(read.creator, image.creator, sizeof read.creator);
    // The codes are copied directly, because set_position would refill the points and change the
    // display flags that the file brings itself. They are checked further down.
    for (int slot = 0; slot < 11; ++slot) {
        read.general_position[slot] = image.general[slot];
        read.extra_position[slot] = image.extra[slot];
    }
    std::memcpy(read.display_flag, image.display, sizeof read.display_flag);
    const std::int16_t* coordinates = image.points;
    // The last three parts may be missing: reported, and the formation keeps what it held.
    if (image.has_team)
        read.team_instructions = image.team;
    else
        fail(quiet, "load_from_disk() : unable to read in the team instructions", path);
    if (image.has_players)
        for (int slot = 0; slot < 11; ++slot) {
            read.player_instructions[slot][0] = static_cast<std::uint32_t>(image.players[slot]);
            read.player_instructions[slot][1] = static_cast<std::uint32_t>(image.players[slot] >> 32);
        }
    else
        fail(quiet, "load_from_disk() : unable to read in the player instructions", path);
    if (image.has_marks)
        std::memcpy(read.marking, image.marks, 11);
    else
        fail(quiet, "load_from_disk() : unable to read in the marking types", path);

    // Older words may lack options added later, and valid_team_instructions wants one bit in each
    // group, so the gaps are filled before the check. In a file before 10021981, 0x00A91 becomes
    // 0x02A91 here and 0x22A91 on the next line, the default word.
    if (!(read.team_instructions & team_men_behind_ball_yes)) read.team_instructions |= team_men_behind_ball_no;
    if (identifier < 10021981) read.team_instructions |= team_mentality_normal;

    // Everything the file brought must be a formation this game can play with.
    bool sound = std::memchr(read.creator, 0, sizeof read.creator) != nullptr && valid_team_instructions(read.team_instructions);
    for (int slot = 0; slot < 11 && sound; ++slot) {
        sound = is_slot_position_code(read.general_position[slot]) && is_slot_position_code(read.extra_position[slot]) &&
                read.display_flag[slot] <= 1 && valid_marking(read.marking[slot]) &&
                valid_player_instructions(read.player_instructions[slot][0], read.player_instructions[slot][1]);
    }
    // All 264 points are tested before one is stored. Coordinates past 26 or 35 would give cells
    // beyond the 9 by 12 that build_zone_grids works with.
    for (int i = 0; i < 11 * 2 * 3 * 4 && sound; ++i) {
        const int x = coordinates[2 * i];
        const int y = coordinates[2 * i + 1];
        sound = x >= 0 && x <= pitch_max_x && y >= 0 && y <= pitch_max_y;
    }
    if (!sound) {
        fail(quiet, "load_from_disk() : the file holds values no formation has", path);
        return 0;
    }
    // Splits the flat index into slot, phase, row and depth, with 24 points to a slot and 12 to a
    // phase. Index 100 is slot 4, phase 0, row 1, depth 0.
    for (int i = 0; i < 11 * 2 * 3 * 4; ++i)
        read.actual_position[i / 24][i / 12 % 2][i / 4 % 3][i % 4] = make_pitch_point(coordinates[2 * i], coordinates[2 * i + 1]);
    // The shape word in the file is not used; it is worked out again from the codes just read.
    read.update_shape();
    for (int slot = 0; slot < 11; ++slot) {
        const std::int32_t zone = make_ball_zone(0, 0);
        read.set_actual_position(slot, 0, zone, read.actual_position[slot][0][0][0]);
    }
    // The layout has no field for the name, so a formation is called after its file, and renaming
    // the file renames it.
    set_name(read, formation_files_base_name(path));
    read.build_zone_grids();
    read.saved_flag = 1;
    // Tested on the unscrambled password; an empty one leaves the formation unlocked.
    read.locked_flag = read.password[0] != 0 ? 1 : 0;
    read.file_flag = 1;
    *this = read;
    return 1;
}

int FORMATION::save_to_disk(const char* path, int quiet, int preset)
{
    if (!path) {
        fail(quiet, "save_to_disk() : the path is null", path);
        return 0;
    }
    FILE_IMAGE image;
    image.identifier = formation_file_version + (preset ? formation_file_preset_offset : 0);
    std::memcpy(image.password, password, sizeof image.password);
    // Only the copy in the image is scrambled, so the formation in memory keeps its readable
    // password.
    scramble_formation_password(image.password, sizeof image.password);
    std::memcpy(image.creator, creator, sizeof image.creator);
    image.shape = shape;
    for (int slot = 0; slot < 11; ++slot) {
        image.general[slot] = general_position[slot];
        image.display[slot] = display_flag[slot];
        image.extra[slot] = extra_position[slot];
        image.players[slot] = player_instructions[slot][0] | std::uint64_t{player_instructions[slot][1]} << 32;
        image.marks[slot] = marking[slot];
    }
    // Uses the same split of the index as load_from_disk; the two must change together.
    for (int i = 0; i < 11 * 2 * 3 * 4; ++i) {
        const std::int32_t point = actual_position[i / 24][i / 12 % 2][i / 4 % 3][i % 4];
        image.points[2 * i] = static_cast<std::int16_t>(point_x(point));
        image.points[2 * i + 1] = static_cast<std::int16_t>(point_y(point));
    }
    image.team = team_instructions;
    STATE_STREAM out;
    describe_header(out, image);
    describe_body(out, image, formation_file_version);
    const std::vector<std::uint8_t>& bytes = out.bytes();
    // A wrong length means the description and the expected file size disagree. Nothing is written
    // then, and the record keeps its name and flags.
    if (bytes.size() != formation_file_size || !write_file_safely(path, bytes.data(), bytes.size())) {
        fail(quiet, "save_to_disk() : unable to open the file", path);
        return 0;
    }
    set_name(*this, formation_files_base_name(path));
    saved_flag = 1;
    locked_flag = password[0] != 0 ? 1 : 0;
    file_flag = 1;
    return 1;
}

int read_formation_file_header(const char* path, char* password, char* creator, int preset)
{
    if (!path || !password || !creator) {
        REPORT_ERROR();
        return 0;
    }
    // Both outputs are emptied first, so a file that cannot be read leaves empty texts. The
    // caller's buffers must hold 50 and 200 bytes.
    std::memset(password, 0, 50);
    std::memset(creator, 0, 200);
    std::vector<std::uint8_t> bytes;
    if (!read_whole_file(path, bytes)) return 0;
    STATE_STREAM in(bytes, "formation file");
    in.set_reversed(file_is_foreign(bytes));
    FILE_IMAGE image;
    describe_header(in, image);
    if (!in.ok()) return 0;
    const std::int64_t identifier = std::int64_t{image.identifier} - (preset ? formation_file_preset_offset : 0);
    if (identifier < formation_file_oldest) return 0;
    scramble_formation_password(image.password, sizeof image.password);
    // Forces an end onto the creator text. load_from_disk refuses a file without one, but here the
    // text goes straight to the caller.
    image.creator[199] = 0;
    std::memcpy(password, image.password, sizeof image.password);
    std::memcpy(creator, image.creator, sizeof image.creator);
    return 1;
}

namespace {

// Gives 2 when the header cannot be read, 1 when there is no password, 9 when the password equals
// the user's own and 5 when it is a different one.
int file_state(const char* path, int preset)
{
    char password[50];
    char creator[200];
    if (!read_formation_file_header(path, password, creator, preset)) return 2;
    if (password[0] == 0) return 1;
    char own[50];
    service<HUMAN_TACTICS_SERVICES>().get_password(nullptr, own);
    // All 50 bytes are compared, so the bytes after the end of the text must agree as well.
    return std::memcmp(password, own, sizeof own) == 0 ? 9 : 5;
}

}  // namespace

int get_formation_file_state(const char* path) { return file_state(path, 0); }
// A preset's identifier is stored with an offset, which the 1 has taken off before the version is
// checked.
int get_preset_file_state(const char* path) { return file_state(path, 1); }
