// Hinted text is crisper than unhinted text at the game's small sizes: over a fixed sample, a larger share
// of the ink lies in fully covered pixels. DejaVu Sans through its own instructions, the game's three faces
// through the automatic hinter. The renderings are kept as PNG artefacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/fonts/scan_converter.h"
#include "platform/video.h"
#include "tests/fonts/font_fixtures.h"
#include "tests/support/recording_reports.h"

namespace {

const char sample[] = "Tactivo United 2-1 Rovers: Harrison, Milne and Quick shine (47 min)";

struct INK {
    long full = 0, total = 0;
    double share() const { return total ? static_cast<double>(full) / static_cast<double>(total) : 0.0; }
};

// Renders the sample at a size in pixels per em; adds the ink and, when given, draws the line into a grey
// image (row y0, 'height' rows).
INK render_line(font_fixtures::OPEN_FONT& f, int ppem, std::uint16_t command, std::vector<std::uint8_t>* image, int width, int y0)
{
    SCALER_MATRIX m{ppem << 16, 0, 0, ppem << 16};
    scaler_set_transform(*f.scaler, false, 72, 72, &m, false, f.error);
    INK ink;
    int pen = 4 * 64;
    for (const char* c = sample; *c; ++c) {
        if (f.render(static_cast<std::uint8_t>(*c), 5, command) != 0) return ink;
        const GLYPH_SCALER& s = *f.scaler;
        for (int y = 0; y < s.bitmap_height; ++y) {
            for (int x = 0; x < s.bitmap_width; ++x) {
                const int v = s.bitmap[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.bitmap_row_length) + static_cast<std::size_t>(x)];
                ink.total += v;
                if (v >= full_coverage) ink.full += v;
                if (!image) continue;
                const int px = (pen >> 6) + (s.bitmap_left >> 6) + x;
                const int py = y0 + 20 - (s.bitmap_top >> 6) + y;
                if (px >= 0 && px < width && py >= 0 && static_cast<std::size_t>(py) * static_cast<std::size_t>(width) < image->size()) {
                    auto& pixel = (*image)[static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px)];
                    pixel = static_cast<std::uint8_t>(std::min(255, pixel + v * 255 / full_coverage));
                }
            }
        }
        pen += (s.hinted_advance.x + 512) >> 10;
    }
    return ink;
}

void save_png(const std::vector<std::uint8_t>& grey, int width, int height, const std::string& name)
{
    std::vector<std::uint16_t> pixels(grey.size());
    for (std::size_t i = 0; i < grey.size(); ++i) {
        const int v = 255 - grey[i];
        pixels[i] = platform::pack_pixel(platform::PIXEL_LAYOUT::rgb565, v, v, v);
    }
    platform::FRAME_BUFFER frame;
    frame.pixels = pixels.data();
    frame.width = frame.pitch = width;
    frame.height = height;
    EXPECT_TRUE(platform::write_png(frame, (test_support::artefact_folder() / name).string()));
}

// Every size 9 to 14: the hinted share above the unhinted one; both renderings kept as one PNG.
void expect_crisper(font_fixtures::OPEN_FONT& f, std::uint16_t hinting, const std::string& name)
{
    constexpr int width = 640, line = 24;
    std::vector<std::uint8_t> image(static_cast<std::size_t>(width) * 12 * line, 0);
    for (int ppem = 9; ppem <= 14; ++ppem) {
        const int row = (ppem - 9) * 2 * line;
        const INK plain = render_line(f, ppem, render_command::bitmap, &image, width, row);
        const INK hinted = render_line(f, ppem, render_command::bitmap | hinting, &image, width, row + line);
        std::printf("%-28s %2d px: ink in full pixels %5.1f%% unhinted, %5.1f%% hinted\n", name.c_str(), ppem,
                    100 * plain.share(), 100 * hinted.share());
        EXPECT_GT(hinted.share(), plain.share()) << name << " at " << ppem;
    }
    save_png(image, width, 12 * line, "hinting_" + name + ".png");
}

TEST(HINTING, dejavu_sans_through_its_own_instructions_is_crisper)
{
    font_fixtures::OPEN_FONT f(font_fixtures::dejavu("DejaVuSans.ttf"));
    if (!f.scaler) GTEST_SKIP() << "DejaVuSans.ttf not installed";
    expect_crisper(f, render_command::truetype_hint, "DejaVuSans");
}

TEST(HINTING, the_game_faces_through_the_automatic_hinter_are_crisper)
{
    for (const char* source : font_fixtures::game_face_sources) {
        std::string error;
        font_fixtures::OPEN_FONT f(font_fixtures::game_face(source, error));
        if (f.bytes.empty() && error.empty()) GTEST_SKIP() << source << " not installed";
        ASSERT_TRUE(f.scaler) << source << ": " << error;
        std::string name = source;
        name = "face_" + name.substr(0, name.size() - 4);
        // The faces carry no instructions: a request for the font's own hinting falls to the automatic hinter.
        expect_crisper(f, render_command::truetype_hint, name);
    }
}

}  // namespace
