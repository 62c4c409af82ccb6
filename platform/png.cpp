/*
 * Turns a 16-bit frame into an RGB PNG row by row through libpng, and commits the SAFE_FILE only
 * when encoding ran to its end.
 */
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/video.h"
#include "platform/safe_file.h"

namespace platform {

bool write_png(const FRAME_BUFFER& frame, const std::string& path)
{
    // A pitch below the width would make rows overlap, so such a frame is refused.
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0 || frame.pitch < frame.width) return false;
    // Written under a temporary name and renamed, so that a failed write leaves no half picture.
    SAFE_FILE out(path);
    std::FILE* file = out.file();
    if (!file) return false;

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row(static_cast<std::size_t>(frame.width) * 3);
    // Changed after setjmp and read after a possible longjmp; without volatile its value would be
    // indeterminate then.
    volatile bool encoded = false;
    // libpng reports an error by jumping back here with a non-zero value, which skips the block
    // and leaves encoded false.
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < frame.height; ++y) {
            const std::uint16_t* source = frame.pixels + static_cast<std::size_t>(y) * frame.pitch;
            for (int x = 0; x < frame.width; ++x) {
                RGB8 rgb = unpack_pixel(frame.layout, source[x]);
                row[x * 3] = rgb.red, row[x * 3 + 1] = rgb.green, row[x * 3 + 2] = rgb.blue;
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        encoded = true;
    }
    // Reached after success and failure alike, also when either structure could not be made.
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    return encoded && out.commit();
}

}  // namespace platform
