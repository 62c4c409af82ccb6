// Text helpers for the world sources: the sources are UTF-8, the game's texts are Windows-1252.
#pragma once

#include <string>
#include <string_view>

namespace world {

// Converts UTF-8 text to Windows-1252 bytes. Returns false (and leaves out unchanged) when the text is
// not valid UTF-8 or holds a character that Windows-1252 cannot show.
bool utf8_to_cp1252(std::string_view utf8, std::string& out);

// The game's rule for names it looks up: the letters A to Z are compared without regard to case, every
// other byte must be equal, and so must the lengths. Both texts are in the same encoding.
bool names_match(std::string_view a, std::string_view b);

// The key under which names_match treats a text as equal: A-Z folded to lower case, other bytes kept.
std::string match_key(std::string_view text);

}  // namespace world
