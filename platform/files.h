// File-system helpers with the rules the game's data names need.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// Finds an existing path for a data name whose case may differ from the file's on disk, component by
// component (data names are written as on a case-insensitive system). Returns the name unchanged when
// nothing matches.
std::string resolve_path_case(const std::string& path);

struct DIRECTORY_ENTRY {
    std::string name;
    std::uint64_t size = 0;
    bool is_folder = false;
};

// Lists a folder's entries (with "." and ".."), sorted by name, whose names match the wildcard pattern
// (last path component of the pattern: '*' any run, '?' one character, letters compared without regard
// to case, "*.*" matches every name). The folder part of the pattern is resolved like resolve_path_case.
std::vector<DIRECTORY_ENTRY> list_directory(const std::string& pattern);

bool path_is_folder(const std::string& path);
// The size of an open file when it is a plain file; -1 for anything else (a folder opens as a file too) or when
// it cannot be told.
std::int64_t plain_file_size(std::FILE* file);
bool path_exists(const std::string& path);
bool make_folder(const std::string& path);
bool remove_file(const std::string& path);
bool rename_file(const std::string& from, const std::string& to);

}  // namespace platform
