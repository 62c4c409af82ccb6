// Writing .fnt bitmap fonts: int32 height, then for each code 32-255 int32 width, int32 bytes per row,
// int32 left blank, int32 right blank and bytes-per-row x height bytes of 4-bit pixels (high nibble
// first, rows from the top). All little-endian.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fnttool {

struct GLYPH_SOURCE {
    int width = 0;
    int left_blank = 0;
    int right_blank = 0;
    std::vector<std::uint8_t> coverage;  // width x height values 0-15, rows from the top; empty: no bitmap
};

struct FONT_SOURCE {
    int height = 0;
    std::array<GLYPH_SOURCE, 256> glyphs;  // codes 32-255 are written
};

// Sets a glyph's blanks from its empty edge columns (a glyph without ink keeps blanks of 0).
void measure_blanks(GLYPH_SOURCE& glyph, int height);

std::vector<std::uint8_t> encode_fnt(const FONT_SOURCE& font);
// Writes through a temporary file in the same folder; false (nothing left behind) on failure.
bool write_fnt(const std::string& path, const FONT_SOURCE& font);

// Our own plain 5 x 7 face (capitals, digits and common punctuation; small letters drawn as capitals),
// each pixel scaled to scale x scale, with a blank row above and below.
FONT_SOURCE block_face(int scale);

}  // namespace fnttool
