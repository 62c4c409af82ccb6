// Writing sfnt fonts: a small builder for fonts made in code (the symbol face, test fonts) and the
// converter that turns a TrueType font into the game's compressed face.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/fonts/glyph_outline.h"

struct BUILT_POINT {
    std::int16_t x = 0, y = 0;
    bool on_curve = true;
};

struct BUILT_GLYPH {
    std::vector<std::vector<BUILT_POINT>> contours;
    std::vector<GLYPH_COMPONENT> components;  // a composite when not empty
    std::uint16_t advance_width = 0;
    std::vector<std::uint8_t> instructions;
};

struct FONT_BUILDER {
    std::uint16_t units_per_em = 2048;
    std::int16_t ascender = 1638, descender = -410, line_gap = 0;
    std::vector<BUILT_GLYPH> glyphs;  // glyph 0 is the missing-character glyph
    std::map<std::uint32_t, std::uint16_t> character_map;  // codes up to 0xFFFF
    std::uint16_t cmap_platform = 3, cmap_encoding = 1;
    bool compressed = false;      // glyph data format 2000
    int location_format = 1;      // 0 short offsets, 1 long
    std::string full_name;        // the name table's full name (id 4), none when empty
    std::map<std::uint32_t, std::vector<std::uint8_t>> extra_tables;

    std::vector<std::uint8_t> build() const;
};

// Assembles a font file from its tables (directory, checksums, padding, the head checksum adjustment).
std::vector<std::uint8_t> write_sfnt(const std::map<std::uint32_t, std::vector<std::uint8_t>>& tables);

// One glyph in the compressed form.
std::vector<std::uint8_t> encode_compressed_glyph(const GLYPH_OUTLINE& outline);

// A TrueType font as a compressed face (glyph data format 2000, no font programs). Empty with a reason
// in error when the source cannot be read.
std::vector<std::uint8_t> convert_to_compressed_face(const std::vector<std::uint8_t>& truetype, std::string& error);

// The symbol face: the markers drawn by font 0 ("(" ")" back and next, "*" "+" left and right, "," "-"
// up and down, "." "/" double left and right) and the space.
std::vector<std::uint8_t> build_symbol_font();
