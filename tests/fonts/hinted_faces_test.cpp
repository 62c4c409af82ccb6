// Glyphs of the faces the game draws text with, hinted at the text sizes, against the same glyphs unhinted:
// the hinter may take ink a pixel beyond the unhinted glyph's box, never further (an accent moves with its
// base), and the pen advances as far as the unhinted glyph's, the font's advance rounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/fonts/font_writer.h"
#include "tests/fonts/font_fixtures.h"

namespace {

struct PIXEL_BOX {
    int left = 0, right = 0, bottom = 0, top = 0;  // columns left..right-1, rows bottom..top-1 (y up)
    bool empty = true;
    void add(int l, int r, int b, int t)
    {
        if (empty) *this = {l, r, b, t, false};
        left = std::min(left, l);
        right = std::max(right, r);
        bottom = std::min(bottom, b);
        top = std::max(top, t);
    }
};

PIXEL_BOX ink_box(const GLYPH_SCALER& s, bool grey)
{
    PIXEL_BOX box;
    for (int y = 0; y < s.bitmap_height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(s.bitmap_row_length);
        for (int x = 0; x < s.bitmap_width; ++x) {
            const bool ink = grey ? s.bitmap[row + static_cast<std::size_t>(x)] != 0
                                  : (s.bitmap[row + static_cast<std::size_t>(x / 8)] & (0x80 >> (x & 7))) != 0;
            const int px = (s.bitmap_left >> 6) + x, py = (s.bitmap_top >> 6) - 1 - y;
            if (ink) box.add(px, px + 1, py, py + 1);
        }
    }
    return box;
}

// The pixels the bounds of a glyph's outline points touch: the glyph's box (ink may fall short of it where a
// part is thinner than the pixel centres it passes between).
PIXEL_BOX glyph_box(const GLYPH_OUTLINE& o)
{
    PIXEL_BOX box;
    for (int p = 0; p < o.point_count; ++p) {
        const int x = o.x[static_cast<std::size_t>(p)], y = o.y[static_cast<std::size_t>(p)];
        box.add(x >> 6, (x + 63) >> 6, y >> 6, (y + 63) >> 6);
    }
    return box;
}

// The first fault found among the glyphs at 9 to 14 and 22 pixels per em, 1-bit and grey; empty when none.
std::string first_fault(font_fixtures::OPEN_FONT& f, const std::vector<std::uint16_t>& glyphs, std::uint16_t hinting)
{
    namespace rc = render_command;
    for (int ppem : {9, 10, 11, 12, 13, 14, 22}) {
        SCALER_MATRIX m{ppem << 16, 0, 0, ppem << 16};
        scaler_set_transform(*f.scaler, false, 72, 72, &m, false, f.error);
        for (int grey : {0, 5}) {
            for (std::uint16_t g : glyphs) {
                const std::string at = " glyph " + std::to_string(g) + " at " + std::to_string(ppem) + " px, grey " + std::to_string(grey);
                if (f.render(g, grey, rc::bitmap | rc::glyph_index | rc::keep_outline) != 0) return "unhinted failed:" + at;
                const PIXEL_BOX box = glyph_box(*f.scaler->outline());
                const FIXED advance = f.scaler->hinted_advance.x;
                if (f.render(g, grey, rc::bitmap | rc::glyph_index | hinting) != 0) return "hinted failed:" + at;
                const PIXEL_BOX ink = ink_box(*f.scaler, grey != 0);
                if (!ink.empty && (box.empty || ink.left < box.left - 1 || ink.right > box.right + 1 ||
                                   ink.bottom < box.bottom - 1 || ink.top > box.top + 1))
                    return "ink outside:" + at;
                if (f.scaler->hinted_advance.x != advance) return "advance:" + at;
            }
        }
    }
    return {};
}

// The glyphs the game's character map reaches.
std::vector<std::uint16_t> mapped_glyphs(FONT_OBJECT& font)
{
    std::set<std::uint16_t> glyphs;
    for (std::uint32_t code = 0; code < 256; ++code) glyphs.insert(static_cast<std::uint16_t>(font.font_char_to_glyph(code)));
    return {glyphs.begin(), glyphs.end()};
}

TEST(HINTED_FACES, the_game_faces_keep_their_ink_near_the_unhinted_box_and_their_advances)
{
    {
        font_fixtures::OPEN_FONT symbols(build_symbol_font());
        ASSERT_TRUE(symbols.scaler);
        EXPECT_EQ(first_fault(symbols, mapped_glyphs(*symbols.font), render_command::truetype_hint), "");
    }
    // Before the mends: small À at 9 px drew its accent two pixels right of the glyph, 'T' and 'Y' advanced
    // 6 pixels at 10 where their advance rounds to 5.
    for (const char* source : font_fixtures::game_face_sources) {
        std::string error;
        font_fixtures::OPEN_FONT f(font_fixtures::game_face(source, error));
        if (f.bytes.empty() && error.empty()) GTEST_SKIP() << source << " not installed";
        ASSERT_TRUE(f.scaler) << source << ": " << error;
        // The faces carry no instructions: the font's own hinting falls to the automatic hinter.
        EXPECT_EQ(first_fault(f, mapped_glyphs(*f.font), render_command::truetype_hint), "") << source;
        if (std::string(source) != "DejaVuSansCondensed.ttf") continue;
        SCALER_MATRIX m{10 << 16, 0, 0, 10 << 16};
        scaler_set_transform(*f.scaler, false, 72, 72, &m, false, f.error);
        for (char c : {'T', 'Y'}) {
            ASSERT_EQ(f.render(static_cast<std::uint8_t>(c), 5, render_command::bitmap | render_command::truetype_hint), 0);
            EXPECT_EQ(f.scaler->hinted_advance.x, 5 << 16) << c;
        }
    }
}

// The glyphs of the printable characters at the sizes the screens draw each game face in (points at the
// screen's 96 dpi), grey as the text is drawn: the hinted ink reaches within a pixel of the unhinted ink on
// the left and on the right, and goes no more than a pixel beyond the unhinted glyph's box on any side.
// Every glyph that fails is named.
std::string ink_faults(font_fixtures::OPEN_FONT& f, int points)
{
    namespace rc = render_command;
    SCALER_MATRIX m{points << 16, 0, 0, points << 16};
    scaler_set_transform(*f.scaler, false, 96, 96, &m, false, f.error);
    std::string faults;
    for (int code = 33; code < 127; ++code) {
        const std::uint16_t glyph = static_cast<std::uint16_t>(f.font->font_char_to_glyph(static_cast<std::uint32_t>(code)));
        const std::string at = std::string(1, static_cast<char>(code)) + " at " + std::to_string(points) + " pt";
        if (f.render(glyph, 5, rc::bitmap | rc::glyph_index | rc::keep_outline) != 0) return "unhinted failed: " + at;
        const PIXEL_BOX box = glyph_box(*f.scaler->outline());
        const PIXEL_BOX unhinted = ink_box(*f.scaler, true);
        if (f.render(glyph, 5, rc::bitmap | rc::glyph_index | rc::truetype_hint) != 0) return "hinted failed: " + at;
        const PIXEL_BOX ink = ink_box(*f.scaler, true);
        if (unhinted.empty) continue;
        if (ink.empty || ink.left > unhinted.left + 1 || ink.right < unhinted.right - 1)
            faults += " short: " + at + " (columns " + std::to_string(ink.left) + ".." + std::to_string(ink.right) + " of " +
                      std::to_string(unhinted.left) + ".." + std::to_string(unhinted.right) + ")";
        else if (ink.left < box.left - 1 || ink.right > box.right + 1 || ink.bottom < box.bottom - 1 || ink.top > box.top + 1)
            faults += " beyond: " + at;
    }
    return faults;
}

TEST(HINTED_FACES, the_text_sizes_keep_their_ink_within_a_pixel_of_the_unhinted_ink_both_ways)
{
    // Before the mend: the small face's 'W' at 9 points inked columns 0 to 8 where the unhinted glyph inks 0 to 10,
    // three blank columns before the next letter ("Sheffield W ed").
    struct FACE_SIZES {
        const char* source;
        std::vector<int> points;
    };
    const FACE_SIZES table[] = {{"DejaVuSansCondensed.ttf", {9, 10}}, {"DejaVuSans.ttf", {14, 16, 18}}, {"DejaVuSansCondensed-Bold.ttf", {20, 22}}};
    for (const FACE_SIZES& row : table) {
        std::string error;
        font_fixtures::OPEN_FONT f(font_fixtures::game_face(row.source, error));
        if (f.bytes.empty() && error.empty()) GTEST_SKIP() << row.source << " not installed";
        ASSERT_TRUE(f.scaler) << row.source << ": " << error;
        for (int points : row.points) EXPECT_EQ(ink_faults(f, points), "") << row.source;
    }
}

std::vector<std::uint16_t> every_glyph(const FONT_OBJECT& font)
{
    std::vector<std::uint16_t> glyphs(static_cast<std::size_t>(font.font_glyph_count()));
    for (std::size_t g = 0; g < glyphs.size(); ++g) glyphs[g] = static_cast<std::uint16_t>(g);
    return glyphs;
}

// Every glyph of the game's faces, and of the system's faces a player may choose: minutes long (more under
// the sanitizer), so run on demand with --gtest_also_run_disabled_tests --gtest_filter='HINTED_FACES.*'.
TEST(HINTED_FACES, DISABLED_every_glyph_of_the_game_faces)
{
    for (const char* source : font_fixtures::game_face_sources) {
        std::string error;
        font_fixtures::OPEN_FONT f(font_fixtures::game_face(source, error));
        ASSERT_TRUE(f.scaler) << source << ": " << error;
        EXPECT_EQ(first_fault(f, every_glyph(*f.font), render_command::truetype_hint), "") << source;
    }
}

TEST(HINTED_FACES, DISABLED_every_glyph_of_the_system_faces)
{
    std::vector<std::filesystem::path> faces;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(font_fixtures::dejavu_folder(), ec))
        if (entry.path().extension() == ".ttf") faces.push_back(entry.path());
    std::sort(faces.begin(), faces.end());
    for (const auto& path : faces) {
        font_fixtures::OPEN_FONT f(font_fixtures::read_bytes(path.string()));
        ASSERT_TRUE(f.scaler) << path;
        const std::vector<std::uint16_t> glyphs = every_glyph(*f.font);
        // The automatic hinter, asked for directly.
        EXPECT_EQ(first_fault(f, glyphs, render_command::auto_hint), "") << path;
        // The font's own instructions, as the game draws a chosen face: where they move ink is theirs.
        for (int ppem : {9, 10, 11, 12, 13, 14, 22}) {
            SCALER_MATRIX m{ppem << 16, 0, 0, ppem << 16};
            scaler_set_transform(*f.scaler, false, 72, 72, &m, false, f.error);
            for (std::uint16_t g : glyphs)
                ASSERT_EQ(f.render(g, 5, render_command::bitmap | render_command::glyph_index | render_command::truetype_hint), 0)
                    << path << " glyph " << g << " at " << ppem;
        }
    }
}

TEST(HINTED_FACES, the_automatic_hinter_fits_what_its_analysis_pairs_across_passes)
{
    // A glyph whose y pass met a stem partner left numbered by the x pass: the fitter followed it beyond
    // its groups (a heap overflow the sanitizer build reports). Now it is fitted like any other.
    const auto truetype = font_fixtures::dejavu("DejaVuSans.ttf");
    if (truetype.empty()) GTEST_SKIP() << "DejaVuSans.ttf not installed";
    font_fixtures::OPEN_FONT f(truetype);
    ASSERT_TRUE(f.scaler);
    EXPECT_EQ(first_fault(f, {1628}, render_command::auto_hint), "");
}

}  // namespace
