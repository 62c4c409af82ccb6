// The preset formations that come with the game: the formation of each distinct preset file, and the
// writer that puts them into a folder as .pct files (the world generator fills the data folder's preset
// folder with it).
#pragma once

#include <cstdint>

struct FORMATION;

inline constexpr int preset_file_count = 39;

struct PRESET_FILE {
    const char* file;
    std::uint16_t positions[11];
    std::uint32_t team_options[4];  // team instruction options set over the default, 0 ends the list
};
extern const PRESET_FILE preset_files[preset_file_count];

// The formation of one preset file.
FORMATION make_preset_formation(const PRESET_FILE& preset);
// Writes every preset file into the folder; the number written.
int write_preset_files(const char* folder);
