/*
 * Turns glyph bitmaps into the bytes of a .fnt font and puts them on disk. measure_blanks has to
 * run once a glyph's coverage is filled, because encode_fnt copies the stored blanks without
 * measuring them. Both index coverage by row times width, so a non-empty one must hold width x
 * height values.
 */
#include "base/os.h"
#include "tools/fnttool/fnt_writer.h"
#include "platform/little_endian.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fnttool {
namespace {

void put_i32(std::vector<std::uint8_t>& out, std::int32_t value) { append_le(out, value); }

}  // namespace

void measure_blanks(GLYPH_SOURCE& glyph, int height)
{
    glyph.left_blank = glyph.right_blank = 0;
    if (glyph.coverage.empty()) return;
    auto column_empty = [&](int column) {
        for (int row = 0; row < height; ++row)
            if (glyph.coverage[static_cast<std::size_t>(row) * glyph.width + column]) return false;
        return true;
    };
    int left = 0;
    while (left < glyph.width && column_empty(left)) ++left;
    // Past this test some column has ink, which ends the scan from the right. With width 5 and ink
    // in columns 1 and 2, left is 1 and right is 2.
    if (left == glyph.width) return;
    int right = 0;
    while (column_empty(glyph.width - 1 - right)) ++right;
    glyph.left_blank = left;
    glyph.right_blank = right;
}

std::vector<std::uint8_t> encode_fnt(const FONT_SOURCE& font)
{
    std::vector<std::uint8_t> out;
    put_i32(out, font.height);
    for (int code = 32; code < 256; ++code) {
        const GLYPH_SOURCE& glyph = font.glyphs[code];
        const bool has_bitmap = !glyph.coverage.empty() && glyph.width > 0;
        // Two pixels share a byte and an odd width rounds up: width 5 takes 3 bytes, with 0 in the
        // last low nibble.
        const int bytes_per_row = has_bitmap ? (glyph.width + 1) / 2 : 0;
        put_i32(out, glyph.width);
        put_i32(out, bytes_per_row);
        put_i32(out, glyph.left_blank);
        put_i32(out, glyph.right_blank);
        // The width is still stored, so a glyph without a bitmap can advance the text.
        if (!has_bitmap) continue;
        for (int row = 0; row < font.height; ++row)
            for (int byte = 0; byte < bytes_per_row; ++byte) {
                auto value = [&](int column) -> std::uint8_t {
                    if (column >= glyph.width) return 0;
                    return glyph.coverage[static_cast<std::size_t>(row) * glyph.width + column] & 0x0F;
                };
                out.push_back(static_cast<std::uint8_t>((value(2 * byte) << 4) | value(2 * byte + 1)));
            }
    }
    return out;
}

bool write_fnt(const std::string& path, const FONT_SOURCE& font)
{
    const std::vector<std::uint8_t> bytes = encode_fnt(font);
    return write_file_safely(path.c_str(), bytes.data(), bytes.size());
}

}  // namespace fnttool
