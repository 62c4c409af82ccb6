// Writing .rgn pictures: a 48-byte little-endian header (int32 width, int32 height, int32 byte size,
// 4 unused bytes, the 32-byte pixel format: size, flags, FourCC, bit count, red, green, blue and alpha
// masks) followed by width x height 16-bit pixels, row by row from the top.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rgntool {

struct RGN_IMAGE {
    int width = 0;
    int height = 0;
    bool is_565 = true;  // else 5-5-5
    std::vector<std::uint16_t> pixels;
};

std::vector<std::uint8_t> encode_rgn(const RGN_IMAGE& image);
// Writes through a temporary file in the same folder; false (nothing left behind) on failure.
bool write_rgn(const std::string& path, const RGN_IMAGE& image);
bool write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace rgntool
