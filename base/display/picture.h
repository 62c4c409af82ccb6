// Pictures: raw 16-bit pixel blocks, read from .rgn files or grabbed from the screen, drawn back opaque;
// and two screen effects on pixels, darkening and fading.
//
// The .rgn file: a 48-byte little-endian header (int32 width, int32 height, int32 byte size = width x
// height x 2, 4 unused bytes, the 32-byte PIXEL_FORMAT the pixels were made for) and then the pixels, row
// by row from the top. Only width, height, byte size and the green mask are read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/display/graphics.h"

struct PICTURE {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t byte_size = 0;
    std::vector<std::uint16_t> pixels;  // width x height, no padding
    PIXEL_FORMAT format;
};

constexpr std::size_t rgn_header_size = 48;
// The largest side a picture file may give; anything larger is taken as a damaged file.
constexpr std::int32_t rgn_largest_side = 4096;

// Reads a .rgn picture, converting its pixels to the screen's format. The given picture is reused (and
// returned) when its size matches; otherwise a new one is returned and the given one is freed. Null when
// the file is missing, short or damaged (the reason goes to the debug text), or while not ready.
std::unique_ptr<PICTURE> load_picture(const std::string& path, std::unique_ptr<PICTURE> picture = {});
// The same from the bytes of a .rgn file; name is only for the developer text of a refusal.
std::unique_ptr<PICTURE> decode_picture(const std::uint8_t* data, std::size_t size, const std::string& name,
                                        std::unique_ptr<PICTURE> picture = {});

// Copies a screen rectangle; reuses the given picture when its size matches, like load_picture.
std::unique_ptr<PICTURE> grab_picture(int x1, int y1, int x2, int y2, std::unique_ptr<PICTURE> picture = {});

// Draws the whole picture with its top-left corner at x, y; nothing when it does not fit on the screen.
void put_picture(int x, int y, const PICTURE* picture);

// Every pixel of the rectangle darkened to 60 %.
void darken_rectangle(int x1, int y1, int x2, int y2);
// steps > 0 fades the rectangle's contents in from black, < 0 out to black, in |steps| + 1 updates.
void fade_rectangle(int x1, int y1, int x2, int y2, int steps);

// Converts pixels made for one format in place to the other (nothing when both agree).
void convert_pixels(std::vector<std::uint16_t>& pixels, const PIXEL_FORMAT& from, const PIXEL_FORMAT& to);
