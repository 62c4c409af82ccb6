/*
 * Lays a picture out as the bytes of an .rgn file, fixed header first and pixels after it, and
 * hands the finished buffer to write_file_safely in one call.
 */
#include "base/os.h"
#include "tools/rgntool/rgn_writer.h"
#include "platform/little_endian.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace rgntool {
namespace {

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) { append_le(out, value); }

}  // namespace

std::vector<std::uint8_t> encode_rgn(const RGN_IMAGE& image)
{
    std::vector<std::uint8_t> out;
    put_u32(out, static_cast<std::uint32_t>(image.width));
    put_u32(out, static_cast<std::uint32_t>(image.height));
    // Two bytes a pixel: 90 x 600 gives 108000. The size comes from width and height alone, so
    // pixels must hold exactly width x height entries to match it.
    put_u32(out, static_cast<std::uint32_t>(image.width * image.height * 2));
    put_u32(out, 0);
    put_u32(out, 32);    // format size
    put_u32(out, 0x40);  // RGB
    put_u32(out, 0);
    put_u32(out, 16);
    put_u32(out, image.is_565 ? 0xF800 : 0x7C00);
    put_u32(out, image.is_565 ? 0x07E0 : 0x03E0);
    put_u32(out, 0x001F);
    put_u32(out, 0);
    for (std::uint16_t pixel : image.pixels) {
        // Low byte first whatever the host's byte order: 0xF800 goes out as 00 F8.
        out.push_back(static_cast<std::uint8_t>(pixel));
        out.push_back(static_cast<std::uint8_t>(pixel >> 8));
    }
    return out;
}

bool write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    return write_file_safely(path.c_str(), bytes.data(), bytes.size());
}

bool write_rgn(const std::string& path, const RGN_IMAGE& image) { return write_bytes(path, encode_rgn(image)); }

}  // namespace rgntool
