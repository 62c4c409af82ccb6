// Text conversions at the SDL boundary: the game's Windows-1252 bytes and SDL's UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::sdl {

std::string windows1252_to_utf8(const char* text);
// The Windows-1252 bytes of the characters of a UTF-8 text; characters with no such byte are dropped.
std::vector<std::uint8_t> utf8_to_windows1252(const char* text);

}  // namespace platform::sdl
