// Text conversions at the system's boundary: the game's Windows-1252 bytes and the UTF-8 of SDL and of
// file names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

std::string windows1252_to_utf8(const char* text);
// The Windows-1252 bytes of the characters of a UTF-8 text; characters with no such byte are dropped.
std::vector<std::uint8_t> utf8_to_windows1252(const char* text);
// A name read from the file system in the game's bytes: a UTF-8 name whose every character has a
// Windows-1252 byte is converted; any other name (an old file named in raw bytes) is kept as it is.
std::string file_name_to_windows1252(const std::string& name);

}  // namespace platform
