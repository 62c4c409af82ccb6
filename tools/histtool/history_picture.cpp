/*
 * Paints one fixed picture in memory and fills a history folder with it and the copied texts.
 * draw_history_picture lays shapes on a CANVAS from back to front, so a later shape covers what it
 * overlaps, and take then hands the finished pixels over. write_histories works in a set order:
 * copy the sources, clear out stale texts, write the picture. A failed copy or picture write ends
 * the run with a reason in error, and the files already written stay where they are.
 */
#include "tools/histtool/history_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <set>
#include <system_error>

namespace histtool {

namespace {

struct RGB {
    int r, g, b;
};

// Moves each channel from a towards b by the fraction t, dropping what is left after the point.
// Halfway between blue 60 and blue 112 is 86.
RGB mix(RGB a, RGB b, double t)
{
    return {static_cast<int>(a.r + (b.r - a.r) * t), static_cast<int>(a.g + (b.g - a.g) * t), static_cast<int>(a.b + (b.b - a.b) * t)};
}

class CANVAS {
public:
    CANVAS() { image_.width = picture_width, image_.height = picture_height, image_.pixels.assign(std::size_t{picture_width} * picture_height, 0); }

    void set(int x, int y, RGB c)
    {
        // Points off the picture are dropped here, so the shapes need no edge checks of their own.
        if (x < 0 || y < 0 || x >= picture_width || y >= picture_height) return;
        // Red keeps its top 5 bits, green 6 and blue 5. The gold {222, 182, 60} becomes 27, 45 and
        // 7, packed as 0xDDA7.
        image_.pixels[static_cast<std::size_t>(y) * picture_width + x] =
            static_cast<std::uint16_t>(((std::clamp(c.r, 0, 255) >> 3) << 11) | ((std::clamp(c.g, 0, 255) >> 2) << 5) |
                                       (std::clamp(c.b, 0, 255) >> 3));
    }
    void fill(int x1, int y1, int x2, int y2, RGB c)
    {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) set(x, y, c);
    }
    // A shape whose width runs from top_half at y1 to bottom_half at y2, centred on cx.
    void taper(int cx, int y1, int top_half, int y2, int bottom_half, RGB c)
    {
        for (int y = y1; y <= y2; ++y) {
            const double t = y2 > y1 ? double(y - y1) / (y2 - y1) : 0;
            const int half = static_cast<int>(top_half + (bottom_half - top_half) * t);
            fill(cx - half, y, cx + half, y, c);
        }
    }
    // Moves the pixels out, so the canvas must not be drawn on afterwards.
    rgntool::RGN_IMAGE take() { return std::move(image_); }

private:
    rgntool::RGN_IMAGE image_;
};

}  // namespace

rgntool::RGN_IMAGE draw_history_picture()
{
    CANVAS c;
    // Night-blue ground with a faint star field.
    for (int y = 0; y < picture_height; ++y)
        c.fill(0, y, picture_width - 1, y, mix(RGB{8, 20, 60}, RGB{0, 48, 112}, double(y) / (picture_height - 1)));
    // The remainders scatter the stars without a random source, so every run gives the same sky.
    // Star 3 lands at x 291 % 257 = 34, y 159 % 150 = 9.
    for (int k = 0; k < 60; ++k) c.set((k * 97) % picture_width, (k * 53) % 150, RGB{200, 210, 240});

    // A globe with its meridians and parallels.
    const int gx = 128, gy = 120, radius = 92;
    const RGB sea{30, 90, 170}, land{60, 140, 70}, grid{150, 190, 230};
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x) {
            const double d = std::sqrt(double(x * x + y * y));
            if (d > radius) continue;
            // Brightness falls from 1.0 at the centre to 0.55 at the rim, which makes the flat
            // disc look round.
            const double shade = 1.0 - 0.45 * (d / radius);
            // Continents of blobs laid on the sphere.
            const bool is_land = std::sin(x * 0.07) * std::cos(y * 0.09) + std::sin((x + y) * 0.04) > 0.55;
            const RGB base = is_land ? land : sea;
            c.set(gx + x, gy + y, RGB{static_cast<int>(base.r * shade), static_cast<int>(base.g * shade), static_cast<int>(base.b * shade)});
        }
    for (int k = -2; k <= 2; ++k) {
        const int y = gy + k * radius / 3;
        // Half the disc's width at this height, by Pythagoras. For k = -2 the line lies 61 above
        // the centre and reaches 68 to each side.
        const int half = static_cast<int>(std::sqrt(std::max(0.0, double(radius * radius - (y - gy) * (y - gy)))));
        c.fill(gx - half, y, gx + half, y, grid);
        for (int yy = -radius; yy <= radius; ++yy) {
            const int span = static_cast<int>(std::sqrt(std::max(0.0, double(radius * radius - yy * yy))));
            // Each meridian is the disc's outline squeezed to k thirds of its width, so k = 0 is a
            // straight line and k = 2 bulges 61 pixels at the equator.
            c.set(gx + k * span / 3, gy + yy, grid);
        }
    }

    // A gold trophy standing before the globe, on a dark plinth.
    const RGB gold{222, 182, 60}, dark_gold{160, 120, 30}, plinth{50, 40, 30};
    const int cx = 128;
    c.fill(cx - 46, 300, cx + 46, 330, plinth);
    c.fill(cx - 40, 306, cx + 40, 310, dark_gold);
    c.taper(cx, 270, 18, 300, 34, gold);    // foot
    c.taper(cx, 225, 8, 270, 14, dark_gold);  // stem
    c.taper(cx, 150, 44, 225, 10, gold);    // cup
    c.fill(cx - 46, 146, cx + 46, 152, dark_gold);  // rim
    for (int side = -1; side <= 1; side += 2)  // handles
        for (int a = 0; a < 180; ++a) {
            const double t = a * 3.14159265 / 180;
            // Half a turn of a gives a bow that starts and ends 44 from the centre line and swings
            // out to 62 halfway; w adds up to 3 pixels of thickness there.
            for (int w = 0; w < 4; ++w)
                c.set(cx + side * (44 + static_cast<int>(std::sin(t) * (18 + w))), 160 + static_cast<int>((1 - std::cos(t)) * 22), gold);
        }
    for (int y = 160; y < 215; ++y) c.set(cx - 20 + (y - 160) / 6, y, RGB{250, 230, 150});  // a highlight
    return c.take();
}

bool write_histories(const std::string& source, const std::string& target, std::string& error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(target, ec);
    if (ec) {
        error = "cannot make " + target + ": " + ec.message();
        return false;
    }
    std::set<std::string> copied;
    for (const fs::directory_entry& entry : fs::directory_iterator(source, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".his") continue;
        fs::copy_file(entry.path(), fs::path(target) / entry.path().filename(), fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = "cannot copy " + entry.path().string() + ": " + ec.message();
            return false;
        }
        copied.insert(entry.path().filename().string());
    }
    // A source folder that cannot be opened yields no entries and sets ec. Without this stop the
    // set would be empty and the next loop would delete all the target's texts.
    if (ec) {
        error = "cannot read " + source + ": " + ec.message();
        return false;
    }
    // Texts no longer among the sources leave the folder with them.
    for (const fs::directory_entry& entry : fs::directory_iterator(target, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".his" && !copied.count(entry.path().filename().string()))
            fs::remove(entry.path(), ec);
    if (!rgntool::write_rgn((fs::path(target) / default_picture_name).string(), draw_history_picture())) {
        error = std::string("cannot write ") + default_picture_name;
        return false;
    }
    return true;
}

}  // namespace histtool
