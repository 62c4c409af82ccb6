/*
 * Draws a few fixed scenes from simple shapes and writes them to a folder with a text file that
 * lists them. Each draw function paints its own CANVAS from back to front, so the order of its
 * calls decides what stays visible, and ends by moving the image out. The table in drawn_pictures
 * ties file names, sections and entry names to the draw functions. Both pics_cfg_text and
 * write_pictures walk that table, which keeps the list and the files in step.
 */
#include "tools/pictool/pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>

namespace pictool {

namespace {

// The scenes use many absolute coordinates made for this size, so a change here does not rescale
// them.
constexpr int width = 800;
constexpr int height = 600;

struct RGB {
    int r, g, b;
};

// Blends channel by channel: t = 0 gives a and t = 1 gives b. With t between them the result stays
// between the two colours, which set relies on.
RGB mix(RGB a, RGB b, double t)
{
    return {static_cast<int>(a.r + (b.r - a.r) * t), static_cast<int>(a.g + (b.g - a.g) * t),
            static_cast<int>(a.b + (b.b - a.b) * t)};
}

// Clamps after scaling, so a factor above 1 cannot push a channel past 255. Red 212 at 0.6 becomes
// 127.
RGB scaled(RGB c, double factor)
{
    auto channel = [factor](int v) { return std::clamp(static_cast<int>(v * factor), 0, 255); };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

// A canvas of 5-6-5 pixels with the few shapes the pictures are made of.
class CANVAS {
public:
    CANVAS() { image_.pixels.assign(static_cast<std::size_t>(width) * height, 0); }

    void set(int x, int y, RGB c)
    {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        // The channels are not clamped here and must lie in 0 to 255. A green of 256 would give
        // 64, which spills into the lowest red bit.
        image_.pixels[static_cast<std::size_t>(y) * width + x] =
            static_cast<std::uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
    }
    // Both corners are included, and a rectangle whose first corner lies beyond its second draws
    // nothing, so callers must order the edges.
    void fill(int x1, int y1, int x2, int y2, RGB c)
    {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) set(x, y, c);
    }
    // A band whose colour runs from top to bottom.
    void gradient(int x1, int y1, int x2, int y2, RGB top, RGB bottom)
    {
        for (int y = y1; y <= y2; ++y) fill(x1, y, x2, y, mix(top, bottom, y2 > y1 ? double(y - y1) / (y2 - y1) : 0));
    }
    // A four-sided shape with horizontal top and bottom edges.
    void trapezoid(int y1, int top_left, int top_right, int y2, int bottom_left, int bottom_right, RGB c)
    {
        for (int y = y1; y <= y2; ++y) {
            // The share of the way down moves both side edges in a straight line; a shape one row
            // high uses its top edge.
            const double t = y2 > y1 ? double(y - y1) / (y2 - y1) : 0;
            fill(static_cast<int>(top_left + (bottom_left - top_left) * t), y,
                 static_cast<int>(top_right + (bottom_right - top_right) * t), y, c);
        }
    }
    void ellipse(int cx, int cy, int rx, int ry, RGB c, int thickness = 0)
    {
        for (int y = cy - ry; y <= cy + ry; ++y)
            for (int x = cx - rx; x <= cx + rx; ++x) {
                const double d = std::pow(double(x - cx) / rx, 2) + std::pow(double(y - cy) / ry, 2);
                // d is 1 on the outline and smaller inside. A ring also needs d above the square
                // of its inner edge: radius 75 and thickness 3 give 0.96 squared, 0.9216, so
                // pixels 72 to 75 from the centre are set. A thickness of 0 gives -1, which fills
                // the shape. A ring's thickness must stay below the smaller radius, because
                // squaring loses the sign.
                const double inner = thickness > 0 ? std::pow(1.0 - double(thickness) / std::min(rx, ry), 2) : -1;
                if (d <= 1.0 && d >= inner) set(x, y, c);
            }
    }
    // The border grows inwards, so the outer edge lies exactly on the given corners.
    void frame(int x1, int y1, int x2, int y2, int thickness, RGB c)
    {
        fill(x1, y1, x2, y1 + thickness - 1, c);
        fill(x1, y2 - thickness + 1, x2, y2, c);
        fill(x1, y1, x1 + thickness - 1, y2, c);
        fill(x2 - thickness + 1, y1, x2, y2, c);
    }
    rgntool::RGN_IMAGE take()
    {
        // The size and pixel format are filled in only here, so an image must leave the canvas
        // through this method, and only once.
        image_.width = width;
        image_.height = height;
        image_.is_565 = true;
        return std::move(image_);
    }

private:
    rgntool::RGN_IMAGE image_;
};

// A small fixed sequence for the crowd's colours: the same picture at every build.
std::uint32_t next_value(std::uint32_t& state)
{
    // The unsigned product wraps at 32 bits, and bits 16 to 30 give a value from 0 to 32767. From
    // state 7 the first value is 19564.
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7FFF;
}

// Every part is measured from size, with base_y as the lowest row and the rim one and a half sizes
// above it. At size 40 the plinth is 8 high, the stem ends 20 above the base and the bowl reaches
// 60.
void draw_trophy(CANVAS& c, int cx, int base_y, int size, RGB gold)
{
    const RGB dark = scaled(gold, 0.6);
    c.fill(cx - size / 2, base_y - size / 5, cx + size / 2, base_y, scaled(RGB{90, 60, 30}, 1.0));  // plinth
    c.fill(cx - size / 10, base_y - size / 2, cx + size / 10, base_y - size / 5, dark);              // stem
    c.trapezoid(base_y - size * 3 / 2, cx - size / 2, cx + size / 2, base_y - size / 2, cx - size / 8, cx + size / 8,
                gold);                                                                                // bowl
    c.fill(cx - size / 2, base_y - size * 3 / 2, cx + size / 2, base_y - size * 3 / 2 + 2, dark);     // rim
    c.ellipse(cx - size / 2, base_y - size, size / 5, size / 4, gold, 3);      // handles
    c.ellipse(cx + size / 2, base_y - size, size / 5, size / 4, gold, 3);
}

}  // namespace

rgntool::RGN_IMAGE draw_pitch()
{
    CANVAS c;
    const RGB light{34, 110, 40}, dark{28, 92, 34}, line{215, 225, 215};
    for (int band = 0; band < 12; ++band) c.fill(0, band * 50, width - 1, band * 50 + 49, band % 2 ? dark : light);
    // Seen from above, the pitch lying across the picture.
    const int left = 40, right = 759, top = 40, bottom = 559, middle_x = 400, middle_y = 300;
    c.frame(left, top, right, bottom, 3, line);
    c.fill(middle_x - 1, top, middle_x + 1, bottom, line);
    c.ellipse(middle_x, middle_y, 75, 75, line, 3);
    c.ellipse(middle_x, middle_y, 4, 4, line);
    for (int side = 0; side < 2; ++side) {
        // One pass draws both ends: inward points from the goal line to the middle. The penalty
        // area reaches x 170 on the left and 629 on the right.
        const int edge = side == 0 ? left : right, inward = side == 0 ? 1 : -1;
        const int box_x = edge + inward * 130, goal_box_x = edge + inward * 45;
        // On the right the box edge lies left of the goal line, so the two are sorted before
        // drawing.
        c.frame(std::min(edge, box_x), middle_y - 160, std::max(edge, box_x), middle_y + 160, 3, line);
        c.frame(std::min(edge, goal_box_x), middle_y - 70, std::max(edge, goal_box_x), middle_y + 70, 3, line);
        c.ellipse(edge + inward * 90, middle_y, 4, 4, line);
        // The goal stands outside the pitch, 14 pixels behind the line: x 26 to 40 on the left.
        c.fill(std::min(edge, edge - inward * 14), middle_y - 30, std::max(edge, edge - inward * 14), middle_y + 30,
               RGB{200, 200, 200});
    }
    return c.take();
}

rgntool::RGN_IMAGE draw_stand()
{
    CANVAS c;
    c.gradient(0, 0, width - 1, 119, RGB{70, 110, 170}, RGB{150, 180, 210});   // sky
    // Starts above the sky's last row and covers its lower end, so no gap shows between them.
    c.fill(0, 110, width - 1, 139, RGB{60, 60, 70});                             // roof
    for (int x = 20; x < width; x += 130) c.fill(x, 140, x + 5, 419, RGB{90, 90, 100});  // roof pillars
    // Rows of seats, fuller towards the front, in the club's blue with a sprinkle of the crowd.
    std::uint32_t state = 7;
    for (int row = 0; row < 14; ++row) {
        // The last row starts at 397 and its step ends at 415, just above the wall at 420.
        const int y = 150 + row * 19;
        c.fill(0, y + 14, width - 1, y + 18, RGB{70, 70, 75});
        for (int x = 0; x < width; x += 12) {
            // The chance of a taken seat rises from 45 in 100 at the back to 84 at the front. The
            // very first value ends in 64, so the first seat stays empty.
            const bool taken = next_value(state) % 100 < static_cast<std::uint32_t>(45 + row * 3);
            const RGB seat{30, 60, 150};
            // Drawn for empty seats as well, so each seat uses two values and a change to the
            // filling does not shift the colours of the others.
            const RGB fan = mix(RGB{200, 160, 120}, RGB{170, 40, 40}, (next_value(state) % 100) / 100.0);
            c.fill(x + 1, y + 4, x + 9, y + 13, taken ? fan : seat);
        }
    }
    c.fill(0, 420, width - 1, 439, RGB{150, 150, 150});   // the wall in front of the stand
    c.fill(0, 440, width - 1, 449, RGB{200, 40, 40});     // advertising boards
    c.gradient(0, 450, width - 1, height - 1, RGB{40, 120, 45}, RGB{30, 95, 35});  // the pitch's edge
    c.fill(0, 470, width - 1, 472, RGB{215, 225, 215});
    return c.take();
}

rgntool::RGN_IMAGE draw_trophy_room()
{
    CANVAS c;
    // Dark wooden panels, three shelves of trophies, a red carpet.
    for (int x = 0; x < width; x += 40) c.fill(x, 0, x + 39, 479, (x / 40) % 2 ? RGB{70, 44, 28} : RGB{62, 40, 26});
    // Dark seams go over the left edge of each panel, so they must follow the panels.
    for (int x = 0; x < width; x += 40) c.fill(x, 0, x + 1, 479, RGB{45, 28, 18});
    c.gradient(0, 480, width - 1, height - 1, RGB{120, 20, 24}, RGB{80, 12, 16});
    const RGB gold{212, 175, 55}, silver{192, 192, 200};
    const int shelves[] = {150, 300, 450};
    for (int s = 0; s < 3; ++s) {
        c.fill(30, shelves[s], width - 31, shelves[s] + 10, RGB{110, 75, 45});
        for (int t = 0; t < 5; ++t) {
            // Trophies alternate between two sizes and shrink from shelf to shelf: 34 and 40 at
            // the top, 26 and 32 at the bottom.
            const int size = 34 - s * 4 + (t % 2) * 6;
            // Standing one row above the board keeps the plinth off it. Silver comes where s + t
            // divides by 3, which is the first and fourth place on the top shelf.
            draw_trophy(c, 110 + t * 145, shelves[s] - 1, size, (s + t) % 3 ? gold : silver);
        }
    }
    return c.take();
}

rgntool::RGN_IMAGE draw_boardroom()
{
    CANVAS c;
    c.gradient(0, 0, width - 1, 379, RGB{120, 110, 95}, RGB{95, 85, 72});      // wall
    c.fill(0, 370, width - 1, 379, RGB{70, 50, 35});                             // skirting
    c.gradient(0, 380, width - 1, height - 1, RGB{40, 50, 80}, RGB{25, 30, 55});  // carpet
    // A window with a view of the ground, and two portraits.
    c.fill(300, 60, 499, 229, RGB{60, 45, 30});
    c.gradient(310, 70, 489, 150, RGB{110, 150, 200}, RGB{160, 190, 220});
    c.fill(310, 150, 489, 219, RGB{40, 120, 45});
    // The bar between the panes comes last, as sky and grass would paint over it.
    c.fill(397, 70, 402, 219, RGB{60, 45, 30});
    for (int x : {90, 620}) {
        c.fill(x, 80, x + 89, 199, RGB{150, 120, 50});
        c.gradient(x + 8, 88, x + 81, 191, RGB{70, 60, 55}, RGB{40, 35, 30});
        c.ellipse(x + 45, 125, 18, 22, RGB{190, 150, 120});
        c.trapezoid(150, x + 25, x + 65, 191, x + 15, x + 75, RGB{30, 30, 40});
    }
    // The long table in perspective, with chairs along both sides.
    c.trapezoid(330, 330, 470, 560, 120, 680, RGB{100, 60, 30});
    // The lighter top is slightly smaller than the dark shape beneath, which leaves a dark edge
    // showing around it.
    c.trapezoid(330, 334, 466, 552, 128, 672, RGB{125, 78, 40});
    for (int i = 0; i < 4; ++i) {
        // t runs from 0.125 at the far end to 0.875 at the near end and moves the chairs down,
        // outwards and up in size together. The first pair has y 365, half 96 and size 20, so its
        // left chair spans x 274 to 294.
        const double t = (i + 0.5) / 4.0;
        const int y = static_cast<int>(340 + 200 * t);
        const int half = static_cast<int>(70 + 210 * t), size = static_cast<int>(18 + 22 * t);
        c.fill(400 - half - size - 10, y - size, 400 - half - 10, y + size / 2, RGB{60, 20, 20});
        c.fill(400 + half + 10, y - size, 400 + half + size + 10, y + size / 2, RGB{60, 20, 20});
    }
    c.fill(375, 290, 424, 339, RGB{60, 20, 20});  // the chairman's chair at the head
    return c.take();
}

// Built on the first call and kept until the program ends, so the reference stays valid. Entries
// of one section must stand together, and rows that share a file name must share the draw
// function, as only the first of them is drawn.
const std::vector<DRAWN_PICTURE>& drawn_pictures()
{
    static const std::vector<DRAWN_PICTURE> pictures = {
        {"pitch.rgn", "training", "Training Pitch", draw_pitch},
        {"boardroom.rgn", "boardroom", "Boardroom", draw_boardroom},
        {"trophy_room.rgn", "trophy", "Trophy Room", draw_trophy_room},
        {"stand.rgn", "transfer", "Main Stand", draw_stand},
        {"stand.rgn", "kq", "Main Stand", draw_stand},
        {"pitch.rgn", "kq", "Pitch", draw_pitch},
    };
    return pictures;
}

std::string pics_cfg_text()
{
    std::string text =
        "# Background pictures of the screens: \"[section]\", then \"entry name: picture, picture {braced picture}\".\n"
        "# The sections named after the database's objects (nations, clubs, stadiums, comps, awards, staff) list\n"
        "# pictures an installation adds; these general sections list the game's own.\n";
    std::string section;
    for (const DRAWN_PICTURE& p : drawn_pictures()) {
        // A heading is written only when the section changes, so the two "kq" rows share one
        // heading; a section split up in the table would get two.
        if (section != p.section) {
            section = p.section;
            text += "\n[" + section + "]\n";
        }
        text += std::string(p.entry) + ": " + p.file_name + "\n";
    }
    return text;
}

bool write_pictures(const std::string& folder, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder + ": " + ec.message();
        return false;
    }
    std::vector<std::string> written;
    for (const DRAWN_PICTURE& p : drawn_pictures()) {
        // A file listed under several sections is drawn once: the six rows make four files.
        if (std::find(written.begin(), written.end(), p.file_name) != written.end()) continue;
        if (!rgntool::write_rgn(folder + "/" + p.file_name, p.draw())) {
            error = std::string("cannot write ") + p.file_name;
            return false;
        }
        written.push_back(p.file_name);
    }
    const std::string text = pics_cfg_text();
    // The list goes out last, after every picture it names has been written.
    if (!rgntool::write_bytes(folder + "/pics.cfg", std::vector<std::uint8_t>(text.begin(), text.end()))) {
        error = "cannot write pics.cfg";
        return false;
    }
    return true;
}

}  // namespace pictool
