// Formation files: .tct (a manager's saved formation) and .pct (a preset), 1,476 bytes in the writer's byte
// order, told apart by their identifier. The password field is an advisory lock: each byte up to the
// first zero is stored complemented (0xFF kept), which hides nothing from anyone who reads the file.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t formation_file_version = 10021982;
inline constexpr std::uint32_t formation_file_oldest = 10021977;
inline constexpr std::uint32_t formation_file_preset_offset = 123456789;
inline constexpr std::size_t formation_file_size = 1476;

// Complements each byte up to the first zero (0xFF stays): the same call scrambles and unscrambles.
void scramble_formation_password(char* password, int length);

// Reads the identifier, password (unscrambled) and creator of a formation file: 1 when all three were read.
int read_formation_file_header(const char* path, char* password, char* creator, int preset);
// The file selector's lock state: 2 unreadable, 1 free, 9 locked with the current manager's password,
// 5 locked by another.
int get_formation_file_state(const char* path);
int get_preset_file_state(const char* path);
