/*
 * Loads, grabs, draws, darkens and fades 16-bit pictures. load_picture reads a file's bytes and
 * hands them to decode_picture, which checks the header, converts the pixels to the screen's
 * format and fills a PICTURE. The other operations work on the current drawing surface and do
 * nothing without one. A picture passed in to be refilled is owned by the call: its object is
 * reused if the size matches, and it is destroyed if the call fails. The darkening table is the
 * only state kept between calls.
 */
#include "base/display/picture.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <fstream>

#include "platform/little_endian.h"
#include "base/os.h"
#include "base/report.h"
#include "platform/video.h"

namespace {

#pragma pack(push, 1)
// Twelve packed fields of four bytes, 48 in all. The struct serves only for its offsets:
// decode_picture reads the fields one by one, so neither alignment nor the machine's byte order
// matters.
struct RGN_HEADER {
    std::int32_t width;
    std::int32_t height;
    std::int32_t byte_size;
    std::uint32_t pixels;
    std::uint32_t format_size;
    std::uint32_t format_flags;
    std::uint32_t format_four_cc;
    std::uint32_t format_bit_count;
    std::uint32_t red_mask;
    std::uint32_t green_mask;
    std::uint32_t blue_mask;
    std::uint32_t alpha_mask;
};
#pragma pack(pop)
// A changed field would shift the offsets used for reading, so the layout is checked at build
// time.
static_assert(sizeof(RGN_HEADER) == rgn_header_size);
static_assert(offsetof(RGN_HEADER, byte_size) == 8);
static_assert(offsetof(RGN_HEADER, format_size) == 16);
static_assert(offsetof(RGN_HEADER, green_mask) == 36);

// The darkening table of the format it was built for.
struct DARKEN_TABLE {
    // The table is rebuilt when the screen changes between 565 and the other format.
    bool built = false;
    bool for_565 = false;
    std::vector<std::uint16_t> entries;
};
DARKEN_TABLE darken_table;

bool same_size(const PICTURE* picture, int width, int height)
{
    return picture && picture->width == width && picture->height == height;
}

bool refuse(const std::string& path, const char* reason)
{
    debug_text("load_picture() : '%s' refused: %s", path.c_str(), reason);
    return false;
}

}  // namespace

// Going to 565 moves red and green up one bit and leaves the new lowest green bit 0, so 0x7FFF
// becomes 0xFFDF. Going back drops that green bit, and 0xFFFF becomes 0x7FFF. Blue keeps its five
// bits both ways.
void convert_pixels(std::vector<std::uint16_t>& pixels, const PIXEL_FORMAT& from, const PIXEL_FORMAT& to)
{
    if (is_565(from) == is_565(to)) return;
    if (is_565(to)) {
        for (auto& p : pixels) p = static_cast<std::uint16_t>(((p >> 5) << 6) | (p & 0x1F));
    } else {
        for (auto& p : pixels) p = static_cast<std::uint16_t>(((p >> 1) & 0x7FE0) | (p & 0x1F));
    }
}

std::unique_ptr<PICTURE> load_picture(const std::string& path, std::unique_ptr<PICTURE> picture)
{
    if (!graphics_ready()) return nullptr;
    std::ifstream file(native_path(path.c_str()), std::ios::binary);
    if (!file) {
        refuse(path, "cannot open");
        return nullptr;
    }
    // Bytes past the largest picture a header can describe are never read.
    constexpr std::streamoff largest = static_cast<std::streamoff>(rgn_header_size) + 2LL * rgn_largest_side * rgn_largest_side;
    file.seekg(0, std::ios::end);
    const std::streamoff file_size = std::min<std::streamoff>(file.tellg(), largest);
    file.seekg(0, std::ios::beg);
    // A failed position of -1 becomes a size of 0 instead of a huge one. An empty file gives no
    // bytes, and decode_picture refuses it for its short header.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max<std::streamoff>(file_size, 0)));
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        refuse(path, "cannot read");
        return nullptr;
    }
    return decode_picture(bytes.data(), bytes.size(), path, std::move(picture));
}

std::unique_ptr<PICTURE> decode_picture(const std::uint8_t* data, std::size_t size, const std::string& name,
                                        std::unique_ptr<PICTURE> picture)
{
    if (!graphics_ready()) return nullptr;
    if (!data || size < rgn_header_size) {
        refuse(name, "short header");
        return nullptr;
    }
    const std::int32_t width = load_le<std::int32_t>(data + offsetof(RGN_HEADER, width));
    const std::int32_t height = load_le<std::int32_t>(data + offsetof(RGN_HEADER, height));
    const std::int32_t byte_size = load_le<std::int32_t>(data + offsetof(RGN_HEADER, byte_size));
    // Checked before the sides are multiplied or any memory is taken for the pixels.
    if (width < 1 || height < 1 || width > rgn_largest_side || height > rgn_largest_side) {
        refuse(name, "width or height out of range");
        return nullptr;
    }
    // Multiplied as long long so that the product can't overflow; a 640 by 480 picture must give
    // 614400. A match also proves byte_size positive and even, which the casts and the halving
    // below rely on.
    if (static_cast<long long>(byte_size) != 2LL * width * height) {
        refuse(name, "byte size does not match width and height");
        return nullptr;
    }
    // The subtraction can't wrap, since size is at least the header's. Bytes after the pixels are
    // ignored.
    if (size - rgn_header_size < static_cast<std::size_t>(byte_size)) {
        refuse(name, "file shorter than its pixels");
        return nullptr;
    }

    PIXEL_FORMAT file_format;
    file_format.size = load_le<std::uint32_t>(data + offsetof(RGN_HEADER, format_size));
    file_format.flags = load_le<std::uint32_t>(data + offsetof(RGN_HEADER, format_flags));
    file_format.four_cc = load_le<std::uint32_t>(data + offsetof(RGN_HEADER, format_four_cc));
    file_format.bit_count = load_le<std::uint32_t>(data + offsetof(RGN_HEADER, format_bit_count));
    file_format.red_mask = load_le<std::uint32_t>(data + offsetof(RGN_HEADER, red_mask));
    file_format.green_mask = load_le<std::uint32_t>(data + offsetof(RGN_HEADER, green_mask));
    file_format.blue_mask = load_le<std::uint32_t>(data + offsetof(RGN_HEADER, blue_mask));
    file_format.alpha_mask = load_le<std::uint32_t>(data + offsetof(RGN_HEADER, alpha_mask));

    const std::uint8_t* raw = data + rgn_header_size;
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(byte_size) / 2);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = load_le<std::uint16_t>(raw + 2 * i);
    convert_pixels(pixels, file_format, screen_pixel_format());

    // With the same size the PICTURE object is kept, but its pixel buffer is replaced, so pointers
    // into the old pixels don't survive the call.
    if (!same_size(picture.get(), width, height)) {
        picture = std::make_unique<PICTURE>();
        picture->width = width;
        picture->height = height;
        picture->byte_size = byte_size;
        picture->format = file_format;
    }
    picture->pixels = std::move(pixels);
    return picture;
}

// The rectangle is clipped first, so the picture may be smaller than asked for; callers must use
// its own width and height.
std::unique_ptr<PICTURE> grab_picture(int x1, int y1, int x2, int y2, std::unique_ptr<PICTURE> picture)
{
    platform::FRAME_BUFFER* frame = drawing_surface();
    if (!frame) return nullptr;
    SCREEN_RECT r;
    if (!clip_rectangle(x1, y1, x2, y2, r)) return nullptr;
    const int width = r.right - r.left + 1, height = r.bottom - r.top + 1;
    if (!same_size(picture.get(), width, height)) {
        picture = std::make_unique<PICTURE>();
        picture->width = width;
        picture->height = height;
        picture->byte_size = width * height * 2;
    }
    picture->pixels.resize(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        const std::uint16_t* source = &surface_pixel(*frame, r.left, r.top + row);
        std::copy_n(source, width, picture->pixels.begin() + static_cast<std::ptrdiff_t>(row) * width);
    }
    picture->format = screen_pixel_format();
    return picture;
}

void put_picture(int x, int y, const PICTURE* picture)
{
    platform::FRAME_BUFFER* frame = drawing_surface();
    if (!frame || !picture || picture->width < 1 || picture->height < 1) return;
    // A picture with fewer pixels than its sides call for is not drawn, as the row copies would
    // read past its end.
    if (picture->pixels.size() < static_cast<std::size_t>(picture->width) * picture->height) return;
    SCREEN_RECT r;
    if (!clip_rectangle(x, y, x + picture->width - 1, y + picture->height - 1, r)) return;
    for (int row = 0; row < picture->height; ++row)
        std::copy_n(picture->pixels.begin() + static_cast<std::ptrdiff_t>(row) * picture->width, picture->width,
                    &surface_pixel(*frame, x, y + row));
}

void darken_rectangle(int x1, int y1, int x2, int y2)
{
    platform::FRAME_BUFFER* frame = drawing_surface();
    if (!frame) return;
    SCREEN_RECT r;
    if (!clip_rectangle(x1, y1, x2, y2, r)) return;
    const PIXEL_FORMAT& format = screen_pixel_format();
    // One entry for each 16-bit value, so darkening a pixel is a single lookup. Building it takes
    // 65536 conversions, done only on first use or after a change of format.
    if (!darken_table.built || darken_table.for_565 != is_565(format)) {
        darken_table.entries.resize(65536);
        for (int value = 0; value < 65536; ++value) {
            int red, green, blue;
            pixel_to_rgb(static_cast<std::uint16_t>(value), red, green, blue, &format);
            // Multiplied before dividing, since 6 / 10 alone would be 0 in whole numbers. A
            // component of 255 becomes 153.
            darken_table.entries[value] = rgb_to_pixel(red * 6 / 10, green * 6 / 10, blue * 6 / 10, &format);
        }
        darken_table.built = true;
        darken_table.for_565 = is_565(format);
    }
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x) {
            std::uint16_t& pixel = surface_pixel(*frame, x, y);
            pixel = darken_table.entries[pixel];
        }
}

// The sign of steps gives the direction and its size the number of steps: 4 shades by 0, 25, 50,
// 75 and 100 percent, -4 by the same in reverse. Zero returns at once, as the percentage divides
// by the count.
void fade_rectangle(int x1, int y1, int x2, int y2, int steps)
{
    if (steps == 0) return;
    // Each step starts from this copy, not from the surface, so rounding doesn't add up from step
    // to step.
    std::unique_ptr<PICTURE> original = grab_picture(x1, y1, x2, y2);
    if (!original) return;
    platform::FRAME_BUFFER* frame = drawing_surface();
    SCREEN_RECT r;
    // The same clipping as in grab_picture, so r matches the copy row for row and source can
    // simply run on through its pixels.
    clip_rectangle(x1, y1, x2, y2, r);
    const int count = std::abs(steps);

    // Ramps only for the pixel values that occur.
    std::vector<std::unique_ptr<std::vector<std::uint16_t>>> ramps(65536);
    // A value that occurs again finds its ramp already made. Values that don't occur keep a null
    // pointer, which the drawing loop never reaches.
    for (std::uint16_t value : original->pixels) {
        auto& ramp = ramps[value];
        if (ramp) continue;
        ramp = std::make_unique<std::vector<std::uint16_t>>(count + 1);
        for (int k = 0; k <= count; ++k) {
            const int percent = (100 * k) / count;
            (*ramp)[steps > 0 ? k : count - k] = shade_pixel(value, percent);
        }
    }
    for (int k = 0; k <= count; ++k) {
        const std::uint16_t* source = original->pixels.data();
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x, ++source) surface_pixel(*frame, x, y) = (*ramps[*source])[k];
        // Shown after each step, so the fade is seen as it runs; the loop has no wait of its own.
        update_screen(r.left, r.top, r.right, r.bottom);
    }
}
