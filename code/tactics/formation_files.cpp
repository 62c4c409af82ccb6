#include "code/tactics/formation_files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/os.h"
#include "base/report.h"
#include "code/database/records/endian.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "code/tactics/formation.h"
#include "code/tactics/position_codes.h"

namespace {

constexpr std::size_t largest_formation_file = 4096;

constexpr std::uint32_t team_instruction_groups[] = {0x0000F, 0x00070, 0x00180, 0x00600, 0x01800, 0x06000, 0x38000};
constexpr std::uint32_t player_low_groups[] = {0x0000001F, 0x000001E0, 0x00001E00, 0x0000E000,
                                               0x40030000, 0x800C0000, 0x00300000, 0x00C00000,
                                               0x03000000, 0x0C000000, 0x30000000};

bool one_bit(std::uint32_t value) { return value != 0 && (value & (value - 1)) == 0; }

bool valid_team_instructions(std::uint32_t word)
{
    if (word & ~0x3FFFFu) return false;
    for (std::uint32_t group : team_instruction_groups)
        if (!one_bit(word & group)) return false;
    return true;
}

bool valid_player_instructions(std::uint32_t low, std::uint32_t high)
{
    for (std::uint32_t group : player_low_groups)
        if (!one_bit(low & group)) return false;
    return (high & ~0xFu) == 0 && one_bit(high & 0x3) && one_bit(high & 0xC);
}

bool valid_marking(std::uint8_t mark)
{
    const int type = mark & 0x07;
    const int kind = mark & 0x18;
    return (mark & ~0x1F) == 0 && (type == 1 || type == 2 || type == 4) && (kind == 0 || kind == 8 || kind == 0x10);
}

// The whole file, at most a few kilobytes; false when it cannot be opened.
bool read_whole_file(const char* path, std::vector<std::uint8_t>& bytes)
{
    std::FILE* file = open_file(path, "rb");
    if (!file) return false;
    bytes.resize(largest_formation_file + 1);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return true;
}

// Reads values in the file's byte order.
class FILE_READER {
public:
    FILE_READER(const std::vector<std::uint8_t>& bytes, bool swap) : bytes_(bytes), swap_(swap) {}
    bool bytes(void* out, std::size_t n)
    {
        if (bytes_.size() - at_ < n) return false;
        std::memcpy(out, bytes_.data() + at_, n);
        at_ += n;
        return true;
    }
    template <class T>
    bool value(T& out)
    {
        std::uint8_t raw[sizeof(T)];
        if (!bytes(raw, sizeof raw)) return false;
        if (swap_) std::reverse(raw, raw + sizeof raw);
        out = load_le<T>(raw);
        return true;
    }
    template <class T>
    bool values(T* out, int n)
    {
        if (bytes_.size() - at_ < sizeof(T) * static_cast<std::size_t>(n)) return false;
        for (int i = 0; i < n; ++i) value(out[i]);
        return true;
    }

private:
    const std::vector<std::uint8_t>& bytes_;
    bool swap_;
    std::size_t at_ = 0;
};

bool file_is_foreign(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < 4) return false;
    return load_le<std::uint32_t>(bytes.data() + bytes.size() - 4) == FILE_MARKER_FOREIGN;
}

// The file's base name: no folder, no extension.
std::string base_name(const char* path)
{
    std::string name(path);
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

void set_name(FORMATION& formation, const std::string& name)
{
    std::memset(formation.name, 0, sizeof formation.name);
    std::memcpy(formation.name, name.data(), std::min(name.size(), sizeof formation.name - 1));
}

void fail(int quiet, const char* reason, const char* path)
{
    debug_text("FORMATION::%s (%s)", reason, path ? path : "");
    if (!quiet) REPORT_ERROR();
}

}  // namespace

void scramble_formation_password(char* password, int length)
{
    for (int i = 0; i < length && password[i] != 0; ++i) {
        const auto c = static_cast<std::uint8_t>(password[i]);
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
    FILE_READER in(bytes, file_is_foreign(bytes));
    // Read into a copy: the formation changes only when the file checks out.
    FORMATION read = *this;
    std::uint32_t stored = 0;
    if (!in.value(stored)) {
        fail(quiet, "load_from_disk() : unable to read in the identifier", path);
        return 0;
    }
    const std::int64_t identifier = std::int64_t{stored} - (preset ? formation_file_preset_offset : 0);
    if (identifier < 10021972 || identifier > formation_file_version) {
        fail(quiet, "load_from_disk() : the file is not a formation", path);
        return 0;
    }
    if (identifier < formation_file_oldest) {
        fail(quiet, "load_from_disk() : the file is an early version formation", path);
        return 0;
    }
    if (!in.bytes(read.password, sizeof read.password)) {
        fail(quiet, "load_from_disk() : unable to read in the password", path);
        return 0;
    }
    scramble_formation_password(read.password, sizeof read.password);
    if (!in.bytes(read.creator, sizeof read.creator)) {
        fail(quiet, "load_from_disk() : unable to read in the creator", path);
        return 0;
    }
    std::uint32_t shape_word = 0;
    if (identifier >= 10021978 && !in.value(shape_word)) {
        fail(quiet, "load_from_disk() : unable to read in the formation shape", path);
        return 0;
    }
    std::uint16_t codes[11];
    if (!in.values(codes, 11)) {
        fail(quiet, "load_from_disk() : unable to read in the general positions", path);
        return 0;
    }
    for (int slot = 0; slot < 11; ++slot) read.general_position[slot] = codes[slot];
    if (identifier >= 10021980) {
        if (!in.bytes(read.display_flag, 11)) {
            fail(quiet, "load_from_disk() : unable to read in the display order", path);
            return 0;
        }
    } else {
        std::memset(read.display_flag, 0, sizeof read.display_flag);
    }
    if (!in.values(codes, 11)) {
        fail(quiet, "load_from_disk() : unable to read in the extra general positions", path);
        return 0;
    }
    for (int slot = 0; slot < 11; ++slot) read.extra_position[slot] = codes[slot];
    std::int16_t coordinates[11 * 2 * 3 * 4 * 2];
    if (!in.values(coordinates, 11 * 2 * 3 * 4 * 2)) {
        fail(quiet, "load_from_disk() : unable to read in the actual positions", path);
        return 0;
    }
    if (identifier <= 10021978) {
        std::uint16_t changed[132];
        if (!in.values(changed, 132)) {
            fail(quiet, "load_from_disk() : unable to read in the positions changed", path);
            return 0;
        }
    }
    // The last three parts may be missing: reported, and the formation keeps what it held.
    std::uint32_t team = 0;
    if (in.value(team))
        read.team_instructions = team;
    else
        fail(quiet, "load_from_disk() : unable to read in the team instructions", path);
    if (identifier >= 10021982) {
        std::uint64_t words[11];
        if (in.values(words, 11))
            for (int slot = 0; slot < 11; ++slot) {
                read.player_instructions[slot][0] = static_cast<std::uint32_t>(words[slot]);
                read.player_instructions[slot][1] = static_cast<std::uint32_t>(words[slot] >> 32);
            }
        else
            fail(quiet, "load_from_disk() : unable to read in the player instructions", path);
    } else {
        std::uint32_t words[11];
        if (in.values(words, 11))
            for (int slot = 0; slot < 11; ++slot) {
                read.player_instructions[slot][0] = words[slot];
                read.player_instructions[slot][1] = default_player_instructions_high;
            }
        else
            fail(quiet, "load_from_disk() : unable to read in the player instructions", path);
    }
    std::uint8_t marks[11];
    if (in.bytes(marks, 11))
        std::memcpy(read.marking, marks, 11);
    else
        fail(quiet, "load_from_disk() : unable to read in the marking types", path);

    if (!(read.team_instructions & team_men_behind_ball_yes)) read.team_instructions |= team_men_behind_ball_no;
    if (identifier < 10021981) read.team_instructions |= team_mentality_normal;

    // Everything the file brought must be a formation this game can play with.
    bool sound = std::memchr(read.creator, 0, sizeof read.creator) != nullptr && valid_team_instructions(read.team_instructions);
    for (int slot = 0; slot < 11 && sound; ++slot) {
        sound = is_slot_position_code(read.general_position[slot]) && is_slot_position_code(read.extra_position[slot]) &&
                read.display_flag[slot] <= 1 && valid_marking(read.marking[slot]) &&
                valid_player_instructions(read.player_instructions[slot][0], read.player_instructions[slot][1]);
    }
    for (int i = 0; i < 11 * 2 * 3 * 4 && sound; ++i) {
        const int x = coordinates[2 * i];
        const int y = coordinates[2 * i + 1];
        sound = x >= 0 && x <= pitch_max_x && y >= 0 && y <= pitch_max_y;
    }
    if (!sound) {
        fail(quiet, "load_from_disk() : the file holds values no formation has", path);
        return 0;
    }
    for (int i = 0; i < 11 * 2 * 3 * 4; ++i)
        read.actual_position[i / 24][i / 12 % 2][i / 4 % 3][i % 4] = make_pitch_point(coordinates[2 * i], coordinates[2 * i + 1]);
    read.update_shape();
    for (int slot = 0; slot < 11; ++slot) {
        const std::int32_t zone = make_ball_zone(0, 0);
        read.set_actual_position(slot, 0, zone, read.actual_position[slot][0][0][0]);
    }
    set_name(read, base_name(path));
    read.build_zone_grids();
    read.saved_flag = 1;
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
    std::uint8_t bytes[formation_file_size] = {};
    store_le<std::uint32_t>(bytes, formation_file_version + (preset ? formation_file_preset_offset : 0));
    char scrambled[50];
    std::memcpy(scrambled, password, sizeof scrambled);
    scramble_formation_password(scrambled, sizeof scrambled);
    std::memcpy(bytes + 4, scrambled, 50);
    std::memcpy(bytes + 54, creator, 200);
    store_le<std::uint32_t>(bytes + 254, shape);
    for (int slot = 0; slot < 11; ++slot) {
        store_le<std::uint16_t>(bytes + 258 + 2 * slot, general_position[slot]);
        bytes[280 + slot] = display_flag[slot];
        store_le<std::uint16_t>(bytes + 291 + 2 * slot, extra_position[slot]);
        store_le<std::uint32_t>(bytes + 1373 + 8 * slot, player_instructions[slot][0]);
        store_le<std::uint32_t>(bytes + 1377 + 8 * slot, player_instructions[slot][1]);
        bytes[1461 + slot] = marking[slot];
    }
    for (int i = 0; i < 11 * 2 * 3 * 4; ++i) {
        const std::int32_t point = actual_position[i / 24][i / 12 % 2][i / 4 % 3][i % 4];
        store_le<std::int16_t>(bytes + 313 + 4 * i, static_cast<std::int16_t>(point_x(point)));
        store_le<std::int16_t>(bytes + 315 + 4 * i, static_cast<std::int16_t>(point_y(point)));
    }
    store_le<std::uint32_t>(bytes + 1369, team_instructions);
    store_le<std::uint32_t>(bytes + 1472, FILE_MARKER_NATIVE);
    if (!write_file_safely(path, bytes, sizeof bytes)) {
        fail(quiet, "save_to_disk() : unable to open the file", path);
        return 0;
    }
    set_name(*this, base_name(path));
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
    std::memset(password, 0, 50);
    std::memset(creator, 0, 200);
    std::vector<std::uint8_t> bytes;
    if (!read_whole_file(path, bytes)) return 0;
    FILE_READER in(bytes, file_is_foreign(bytes));
    std::uint32_t stored = 0;
    if (!in.value(stored)) return 0;
    const std::int64_t identifier = std::int64_t{stored} - (preset ? formation_file_preset_offset : 0);
    if (identifier < formation_file_oldest) return 0;
    char read_password[50];
    char read_creator[200];
    if (!in.bytes(read_password, sizeof read_password) || !in.bytes(read_creator, sizeof read_creator)) return 0;
    scramble_formation_password(read_password, sizeof read_password);
    read_creator[199] = 0;
    std::memcpy(password, read_password, sizeof read_password);
    std::memcpy(creator, read_creator, sizeof read_creator);
    return 1;
}

namespace {

int file_state(const char* path, int preset)
{
    char password[50];
    char creator[200];
    if (!read_formation_file_header(path, password, creator, preset)) return 2;
    if (password[0] == 0) return 1;
    char own[50];
    service<HUMAN_TACTICS_SERVICES>().get_password(nullptr, own);
    return std::memcmp(password, own, sizeof own) == 0 ? 9 : 5;
}

}  // namespace

int get_formation_file_state(const char* path) { return file_state(path, 0); }
int get_preset_file_state(const char* path) { return file_state(path, 1); }
