/*
 * Turns the game's folder keys and file names into paths the platform can open, and does the file
 * work built on them: safe writing, copying, searching, end markers and text lines. A key is
 * looked up by get_environment_folder, get_data_path adds the shortened file name, and native_path
 * converts separators, character set and letter case just before the disk is touched. Overrides
 * and the command line copy are shared state and affect only the lookups made after they are set.
 * Folder and data paths may be returned in static buffers, so a caller copies a result it wants to
 * keep.
 */
#include "base/os.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "base/report.h"
#include "platform/files.h"
#include "platform/text_codes.h"
#include "platform/little_endian.h"
#include "platform/process.h"
#include "platform/safe_file.h"

namespace {

struct FOLDER_KEY {
    const char* key;
    const char* folder;
};

// The last resort of get_environment_folder. An empty folder means the current one: get_data_path
// then puts nothing before the file name.
constexpr FOLDER_KEY folder_keys[] = {
    {"KQ_DATA", "data"},         {"ZEV_DATA", "data"},       {"ZEV_TACTICS", "data"},    {"ZEV_TEMP", ""},
    {"ZEV_DEBUG", ""},           {"ZEV_PREFS", ""},          {"ZEV_TRAINING", "training"}, {"ZEV_HISTORY", "history"},
    {"ZEV_PICTURES", "pictures"}, {"ZEV_SOUNDS", "sounds"},   {"ZEV_HELP", "help"},       {"ZEV_QSTART", "qstart"},
    {"ZEV_PRINT", "print"},
};

std::string command_line_copy;
std::vector<std::pair<std::string, std::string>> folder_overrides;
// Overwritten by each lookup answered from an override or the environment; the table's answers are
// constant texts and leave it alone.
char environment_folder[path_buffer_size];
char data_path[path_buffer_size];

// Ignores case. Both texts must end together: "ZEV" against "ZEV_TEMP" stops at the terminator and
// '_', which differ. The casts matter because toupper is undefined for negative values.
bool same_key(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
    return *a == *b;
}

// Copies text into a buffer of size bytes; false (nothing written) when it does not fit.
bool copy_bounded(char* buffer, std::size_t size, const std::string& text)
{
    // Equal sizes are refused too, as the terminator needs one more byte.
    if (text.size() >= size) return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

// Reverses the bytes of each value in place: with width 4, 01 02 03 04 becomes 04 03 02 01. A
// second call restores the values.
void swap_bytes(void* values, int count, std::size_t width)
{
    auto* bytes = static_cast<unsigned char*>(values);
    if (!bytes) return;
    for (int i = 0; i < count; ++i, bytes += width) std::reverse(bytes, bytes + width);
}

}  // namespace

void set_command_line_copy(const char* command_line)
{
    command_line_copy = command_line ? command_line : "";
    // Lower case here is what makes command_line_has independent of how the user typed a switch;
    // its argument must therefore already be lower case.
    for (char& c : command_line_copy) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

const char* get_command_line_copy() { return command_line_copy.c_str(); }

bool command_line_has(const char* lower_case_switch)
{
    return lower_case_switch && command_line_copy.find(lower_case_switch) != std::string::npos;
}

void set_folder_override(const char* key, const char* folder)
{
    if (!key) return;
    // The old entry goes first, so a key has one override at most. A null or empty folder thus
    // just removes it.
    std::erase_if(folder_overrides, [key](const auto& entry) { return same_key(entry.first.c_str(), key); });
    if (folder && *folder) folder_overrides.emplace_back(key, folder);
}

// The order is override, environment (unless -ignoreenv is given), then the built-in table. A
// folder too long for the buffer gives null and does not fall through to the next source.
const char* get_environment_folder(const char* key)
{
    if (!key) return nullptr;
    for (const auto& [name, folder] : folder_overrides)
        if (same_key(name.c_str(), key)) {
            if (!copy_bounded(environment_folder, sizeof environment_folder, folder)) return nullptr;
            return environment_folder;
        }
    if (!command_line_has("-ignoreenv")) {
        if (auto value = platform::environment_value(key)) {
            if (!copy_bounded(environment_folder, sizeof environment_folder, *value)) {
                debug_text("get_environment_folder() : the folder of %s is too long", key);
                REPORT_ERROR();
                return nullptr;
            }
            return environment_folder;
        }
    }
    for (const auto& entry : folder_keys)
        if (same_key(entry.key, key)) return entry.folder;
    return nullptr;
}

const char* get_data_path(const char* key, const char* file_name)
{
    char short_name[file_name_buffer_size];
    shorten_file_name(file_name ? file_name : "", short_name);
    const char* folder = get_environment_folder(key);
    // By default "KQ_DATA" and "a.dat" give "data/a.dat". An unknown key or an empty folder gives
    // the bare name, which is relative to the current folder.
    std::string path = folder && *folder ? std::string(folder) + "/" + short_name : std::string(short_name);
    if (!copy_bounded(data_path, sizeof data_path, path)) {
        debug_text("get_data_path() : the path of %s in %s is too long", short_name, key ? key : "");
        REPORT_ERROR();
        data_path[0] = '\0';
    }
    return data_path;
}

// The output must hold file_name_buffer_size bytes. A name that fits is copied unchanged, blanks
// included; only a longer one loses its blanks, so 260 characters with 10 blanks become 250.
void shorten_file_name(const char* name, char* output)
{
    if (!name) name = "";
    std::size_t length = std::strlen(name);
    if (length < file_name_buffer_size) {
        std::memcpy(output, name, length + 1);
        return;
    }
    std::size_t written = 0;
    for (const char* p = name; *p; ++p) {
        if (*p == ' ') continue;
        if (written == file_name_buffer_size - 1) {
            // Still too long without blanks: the first 247 characters kept, the name's last 8 after them.
            std::memcpy(output + 247, name + length - 8, 8);
            // 247 + 8 = 255, so the terminator takes the last byte. The 8 characters come from the
            // end of the original name, which keeps an extension such as ".dat".
            output[255] = '\0';
            return;
        }
        output[written++] = *p;
    }
    output[written] = '\0';
}

// The path buffer must hold path_buffer_size bytes. It is emptied when the path is too long, but
// still holds the wanted path when creating the folder fails.
int get_user_folder(const char* folder_name, char* path)
{
    std::string wanted = platform::current_directory() + "/" + (folder_name ? folder_name : "");
    if (!copy_bounded(path, path_buffer_size, wanted)) {
        debug_text("get_user_folder() : the path of %s is too long", folder_name ? folder_name : "");
        path[0] = '\0';
        REPORT_ERROR();
        return 0;
    }
    if (folder_exists(path) || platform::make_folder(native_path(path))) return 1;
    debug_text("get_user_folder() : unable to create %s", path);
    REPORT_ERROR();
    return 0;
}

int folder_exists(const char* path)
{
    if (!path || !*path) {
        REPORT_ERROR();
        return 0;
    }
    std::string folder = native_path(path);
    // A trailing slash is removed before the check, but "/" alone is the root folder and stays.
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return platform::path_is_folder(folder) ? 1 : 0;
}

int file_exists(const char* path) { return path && *path && platform::path_exists(native_path(path)) ? 1 : 0; }

std::string native_path(const char* game_path)
{
    std::string path = game_path ? game_path : "";
    std::replace(path.begin(), path.end(), '\\', '/');
    // The game's bytes are Windows-1252, the file system's names UTF-8; a file named in the raw bytes (as
    // older saves were) is still found when no UTF-8 one is there.
    if (std::any_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        std::string utf8 = platform::resolve_path_case(platform::windows1252_to_utf8(path.c_str()));
        const std::string raw = platform::resolve_path_case(path);
        // With an error code, exists() reports a failure as false instead of throwing.
        std::error_code error;
        if (!std::filesystem::exists(utf8, error) && std::filesystem::exists(raw, error)) return raw;
        // Also the answer when neither file exists, so new files get UTF-8 names.
        return utf8;
    }
    return platform::resolve_path_case(path);
}

std::FILE* open_file(const char* game_path, const char* mode)
{
    if (!game_path || !*game_path || !mode) return nullptr;
    // A file opened for reading (or updating) that opens as named is the one the name resolves to: an
    // existing path resolves to itself. Only one that does not open goes through the resolution.
    if (mode[0] == 'r') {
        std::string path = game_path;
        std::replace(path.begin(), path.end(), '\\', '/');
        // Names with bytes from 0x80 up need the character conversion first and skip this
        // shortcut.
        if (std::none_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            if (std::FILE* file = std::fopen(path.c_str(), mode)) return file;
    }
    // Writing and appending come straight here: opening "Data.txt" as typed could create a second
    // file beside an existing "data.txt" where the file system tells case apart.
    return std::fopen(native_path(game_path).c_str(), mode);
}

namespace {

// True for a file of the running game's temporary folder (ZEV_TEMP): the working copies of the game's state,
// which a new or loaded game clears and only a save keeps.
bool in_game_temp_folder(const std::string& native)
{
    const char* temp = get_environment_folder("ZEV_TEMP");
    if (!temp || !*temp) return false;
    const std::filesystem::path folder = std::filesystem::path(native_path(temp)).lexically_normal();
    const std::filesystem::path parent = std::filesystem::path(native).parent_path().lexically_normal();
    const auto [end, rest] = std::mismatch(folder.begin(), folder.end(), parent.begin(), parent.end());
    (void)rest;
    // True when the folder's parts all match the start of the parent's, so subfolders count but
    // "tmp2" does not match "tmp". A folder written "tmp/" has an empty last part with no
    // counterpart in the parent "tmp"; the second test accepts that.
    return end == folder.end() || (std::next(end) == folder.end() && end->empty());
}

}  // namespace

bool write_file_safely(const char* game_path, const void* data, std::size_t size)
{
    // Null data is accepted only with size 0, which writes an empty file.
    if (!game_path || !*game_path || (!data && size)) return false;
    const std::string native = native_path(game_path);
    // The temporary folder's files are replaced whole like any other, but not forced onto the disk: a crash
    // ends the game they belong to.
    return platform::write_file_safely(native, std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(data), size),
                                       !in_game_temp_folder(native));
}

// Looks at the last 4 bytes. A file shorter than that, or one ending in any other value, has no
// marker.
std::uint32_t read_file_marker(std::FILE* file)
{
    if (!file) return FILE_MARKER_NONE;
    long position = std::ftell(file);
    unsigned char bytes[4];
    bool read = position >= 0 && std::fseek(file, -4, SEEK_END) == 0 && std::fread(bytes, 1, 4, file) == 4;
    // Puts the position back, so the marker can be checked in the middle of reading.
    if (position >= 0) std::fseek(file, position, SEEK_SET);
    if (!read) return FILE_MARKER_NONE;
    const auto value = load_le<std::uint32_t>(bytes);
    return value == FILE_MARKER_NATIVE || value == FILE_MARKER_FOREIGN ? value : FILE_MARKER_NONE;
}

// Appends after whatever the file holds and leaves the position at the end; a second call adds
// another 4 bytes.
int write_file_marker(std::FILE* file, std::uint32_t marker)
{
    if (!file || std::fseek(file, 0, SEEK_END) != 0) return 0;
    unsigned char bytes[4];
    store_le(bytes, marker);
    return std::fwrite(bytes, 4, 1, file) == 1 ? 1 : 0;
}

void swap_short_array(void* values, int count) { swap_bytes(values, count, 2); }
void swap_int_array(void* values, int count) { swap_bytes(values, count, 4); }
void swap_double_array(void* values, int count) { swap_bytes(values, count, 8); }

// The two blocks must not overlap, as swap_ranges requires.
int swap_memory(void* block_a, void* block_b, std::size_t byte_count)
{
    if (!block_a || !block_b) {
        REPORT_ERROR();
        return 0;
    }
    std::swap_ranges(static_cast<unsigned char*>(block_a), static_cast<unsigned char*>(block_a) + byte_count,
                     static_cast<unsigned char*>(block_b));
    return 1;
}

namespace {

int take_next_entry(FIND_FILE_DATA* data)
{
    while (data->next < data->entries.size()) {
        // The position moves on for skipped entries too, so the next call resumes behind the last
        // one looked at.
        const FIND_FILE_ENTRY& entry = data->entries[data->next++];
        bool wanted = (data->kind == FIND_FOLDERS && entry.is_folder) || (data->kind == FIND_FILES && !entry.is_folder);
        if (!wanted) continue;
        // The size field is a signed 32-bit number, so a larger file shows as 2,147,483,647 bytes
        // instead of wrapping round.
        data->size = static_cast<std::int32_t>(std::min<std::uint64_t>(entry.size, INT32_MAX));
        data->attributes = entry.is_folder ? FILE_ATTRIBUTE_FOLDER : FILE_ATTRIBUTE_FILE;
        std::size_t length = std::min<std::size_t>(entry.name.size(), file_name_buffer_size - 1);
        std::memcpy(data->name, entry.name.c_str(), length);
        data->name[length] = '\0';
        return 0;
    }
    return -1;
}

}  // namespace

int find_first_file(const char* pattern, FIND_FILE_DATA* data, int kind)
{
    if (!data) return -1;
    find_close(data);
    data->kind = kind;
    if (!pattern) return -1;
    std::string native = platform::windows1252_to_utf8(pattern);
    std::replace(native.begin(), native.end(), '\\', '/');
    // The whole listing is taken now, so files created or deleted during the search do not change
    // what find_next_file returns. The names go back to Windows-1252, the form native_path
    // expects.
    for (auto& entry : platform::list_directory(native))
        data->entries.push_back({platform::file_name_to_windows1252(entry.name), entry.size, entry.is_folder});
    data->handle = 0;
    return take_next_entry(data);
}

int find_next_file(FIND_FILE_DATA* data)
{
    if (!data || data->handle == -1) return -1;
    return take_next_entry(data);
}

void find_close(FIND_FILE_DATA* data)
{
    if (!data) return;
    // The -1 makes find_next_file refuse until a new search; closing twice does no harm.
    data->handle = -1;
    data->entries.clear();
    data->next = 0;
}

int copy_file(const char* source, const char* destination)
{
    if (!source || !destination || !*destination) return 0;
    std::FILE* in = open_file(source, "rb");
    if (!in) return 0;
    // Written under a temporary name and renamed at the end, so that a failed copy leaves no half file.
    platform::SAFE_FILE out(native_path(destination));
    if (!out.file()) {
        std::fclose(in);
        return 0;
    }
    long length = std::fseek(in, 0, SEEK_END) == 0 ? std::ftell(in) : -1;
    std::rewind(in);
    // Tries to hold the whole file at once, and at least 256 bytes so that an empty file still
    // gets a buffer.
    std::size_t size = length > 256 ? static_cast<std::size_t>(length) : 256;
    std::unique_ptr<unsigned char[]> buffer;
    // Halves the size until the memory is granted, for example 1,000 to 500 to 256, and gives up
    // when even 256 bytes are refused.
    while (!buffer) {
        buffer.reset(new (std::nothrow) unsigned char[size]);
        if (!buffer && size == 256) break;
        if (!buffer) size = std::max<std::size_t>(size / 2, 256);
    }
    bool copied = buffer && length >= 0;
    long remaining = length;
    // An empty file skips the loop and is committed empty. A source that ends before its measured
    // length counts as a failure.
    while (copied && remaining > 0) {
        std::size_t got = std::fread(buffer.get(), 1, std::min<std::size_t>(size, remaining), in);
        if (got == 0 || !out.write(buffer.get(), got)) copied = false;
        remaining -= static_cast<long>(got);
    }
    std::fclose(in);
    // The commit is reached only when every byte was written; otherwise the destination keeps its
    // old content.
    return copied && out.commit() ? 1 : 0;
}

void delete_temp_files(const char* pattern)
{
    const char* folder = get_environment_folder("ZEV_TEMP");
    std::string prefix = folder && *folder ? std::string(folder) + "/" : std::string();
    std::string wanted = prefix + (pattern ? pattern : "");
    std::size_t collected = 0;
    do {
        // Up to 100 names are collected and the search closed before anything is deleted. With 250
        // files the rounds take 100, 100 and 50, and the short round ends the loop.
        std::vector<std::string> names;
        FIND_FILE_DATA data;
        for (int found = find_first_file(wanted.c_str(), &data, FIND_FILES); found == 0 && names.size() < 100;
             found = find_next_file(&data))
            names.emplace_back(data.name);
        find_close(&data);
        collected = names.size();
        std::size_t deleted = 0;
        // The search returns bare names, so the folder is put back in front of each.
        for (const auto& name : names) deleted += platform::remove_file(native_path((prefix + name).c_str())) ? 1 : 0;
        // A file that cannot be deleted would be found again in every round.
        if (deleted < collected) break;
    } while (collected == 100);
}

int read_text_line(std::FILE* file, char* line, std::size_t line_size)
{
    if (!line || line_size == 0) return 0;
    line[0] = '\0';
    if (!file) return 0;
    std::size_t length = 0;
    bool too_long = false;
    for (;;) {
        int c = std::fgetc(file);
        // A byte of 255 ends the text just as the end of the file does.
        if (c == EOF || c == 255) break;
        if (c == '#') {
            while (c != EOF && c != '\n') c = std::fgetc(file);
            if (c == EOF) break;
            continue;
        }
        if (length == 0 && !too_long && (c == ' ' || c == '\t' || c == '\r')) continue;
        if (c == '\n') {
            if (length > 0 || too_long) break;
            continue;
        }
        // One byte stays reserved for the terminator: a size of 10 holds 9 characters. The rest of
        // a longer line is still read, so the next call does not start in its middle.
        if (length + 1 >= line_size) {
            too_long = true;
            continue;
        }
        line[length++] = static_cast<char>(c);
    }
    // A line that is too long comes back empty with 0, the same result as the end of the file;
    // only the error report tells them apart.
    line[too_long ? 0 : length] = '\0';
    if (too_long) {
        debug_text("read_text_line() : a line is longer than %zu characters", line_size - 1);
        REPORT_ERROR();
        return 0;
    }
    return length > 0 ? 1 : 0;
}
