// The game's font files made from DejaVu through our own engine: the compressed outline faces
// small.olf, medium.olf and large.olf, the symbol face symbol.ttf, and the seven bitmap fonts of font
// numbers 1-7 drawn from the outline faces.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/fnttool/fnt_writer.h"

namespace fontconv {

struct BITMAP_FACE_PLAN {
    const char* file_name;    // the .fnt file of the font number
    const char* outline_face; // the .olf face it is drawn from
    int pixels_per_em;
};
// Font numbers 1-7, in order.
const std::vector<BITMAP_FACE_PLAN>& bitmap_face_plans();

// A bitmap font of codes 32-255 (Windows-1252) drawn from a font file at a size in pixels per em.
// Empty (height 0) when the font cannot be read.
fnttool::FONT_SOURCE draw_bitmap_face(const std::vector<std::uint8_t>& font_file, int pixels_per_em);

// Writes every font file into the output folder, each under a temporary name renamed when complete.
// Returns an empty text on success, else what went wrong.
std::string write_font_data(const std::filesystem::path& source_folder, const std::filesystem::path& output_folder);

}  // namespace fontconv
