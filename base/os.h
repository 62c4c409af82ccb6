// Folders, paths and small file utilities.
//
// The game writes paths with backslashes, as on the system it was written for; every function here that
// reaches the file system turns them into '/' and finds names whatever their case on disk (native_path).
// Paths built here use '/'.
//
// Buffers are fixed: names 256 bytes, paths 260 bytes. A result that would not fit is reported with
// REPORT_ERROR and refused, never cut short or written past the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

constexpr std::size_t file_name_buffer_size = 256;
constexpr std::size_t path_buffer_size = 260;

// The lower-cased copy of the command line (without the program name) that the start-up keeps; every
// switch of the program is a substring test in it.
void set_command_line_copy(const char* command_line);
const char* get_command_line_copy();
bool command_line_has(const char* lower_case_switch);

// The folder of a folder key: its environment variable (name compared without regard to case; ignored
// when the command line holds "-ignoreenv"), else the key's default ("" is the current folder); null for a
// key that is neither set nor known. The text is valid until the next call.
const char* get_environment_folder(const char* key);

// Points a folder key at a folder of the program's choosing, ahead of its environment variable and its
// default (the game keeps its temporary files in a folder of their own this way); null or "" takes the
// key's override back.
void set_folder_override(const char* key, const char* folder);

// The key's folder, a '/' and the shortened file name, in a static buffer overwritten by the next call;
// the shortened name alone when the folder is empty or unknown. A path longer than the buffer is reported
// and gives "" (which no file system opens).
const char* get_data_path(const char* key, const char* file_name);

// Copies a name so that it fits 255 characters: a longer one loses its blanks, and if still too long keeps
// its first 247 characters and the last 8 of the name as given. output holds file_name_buffer_size bytes.
void shorten_file_name(const char* name, char* output);

// Writes current folder + '/' + name into path (path_buffer_size bytes) and creates that folder when it
// does not exist: 1 when it exists or was created, else REPORT_ERROR and 0.
int get_user_folder(const char* folder_name, char* path);

int folder_exists(const char* path);
int file_exists(const char* path);

// The path as the file system knows it: backslashes become '/', and each existing component is found
// without regard to case.
std::string native_path(const char* game_path);
// std::fopen on native_path.
std::FILE* open_file(const char* game_path, const char* mode);
// Writes a whole file safely (platform/safe_file.h): the bytes go to a temporary name in the same folder, are
// synced to the disk, and take the file's name only when all of them were written. False (and no file
// changed) on failure. Files of the game's temporary folder (ZEV_TEMP) are not synced: they are working
// copies that a new or loaded game clears.
bool write_file_safely(const char* game_path, const void* data, std::size_t size);

// The byte-order marker at the end of some binary files.
constexpr std::uint32_t FILE_MARKER_NATIVE = 0xf2fffff2;
constexpr std::uint32_t FILE_MARKER_FOREIGN = 0xf1fffff1;
constexpr std::uint32_t FILE_MARKER_NONE = 0xf3fffff3;

std::uint32_t read_file_marker(std::FILE* file);
int write_file_marker(std::FILE* file, std::uint32_t marker);

void swap_short_array(void* values, int count);
void swap_int_array(void* values, int count);
void swap_double_array(void* values, int count);
int swap_memory(void* block_a, void* block_b, std::size_t byte_count);

// One directory listing in progress.
constexpr std::int32_t FILE_ATTRIBUTE_FOLDER = 0x10;
constexpr std::int32_t FILE_ATTRIBUTE_FILE = 0x20;
constexpr std::int32_t FIND_FILES = 0;
constexpr std::int32_t FIND_FOLDERS = 16;

struct FIND_FILE_ENTRY {
    std::string name;
    std::uint64_t size = 0;
    bool is_folder = false;
};

struct FIND_FILE_DATA {
    std::int32_t handle = -1;
    std::int32_t size = 0;
    std::int32_t attributes = 0;
    char name[path_buffer_size] = {};
    std::int32_t kind = FIND_FILES;
    // The listing itself, taken whole when it starts.
    std::vector<FIND_FILE_ENTRY> entries;
    std::size_t next = 0;
};

int find_first_file(const char* pattern, FIND_FILE_DATA* data, int kind);
int find_next_file(FIND_FILE_DATA* data);
void find_close(FIND_FILE_DATA* data);

int copy_file(const char* source, const char* destination);
void delete_temp_files(const char* pattern);

// Reads the next non-empty line of a configuration text (blanks before the first character skipped, '#'
// comments removed) into line, which holds line_size bytes: 1 when a line was read, 0 at the end. A line
// too long for the buffer is reported, skipped to its end, and gives 0 with an empty line.
int read_text_line(std::FILE* file, char* line, std::size_t line_size);
template <std::size_t N>
int read_text_line(std::FILE* file, char (&line)[N])
{
    return read_text_line(file, line, N);
}
