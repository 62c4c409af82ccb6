/*
 * Exercises the outline font module end to end: listing and choosing user fonts, opening faces,
 * caching glyphs, measuring, and drawing into 16-bit frames. The fixture generates the game's font
 * files from the DejaVu fonts once for the suite, and every test starts by resetting the one
 * global module and naming its folders again. Tests then open a face through the module and either
 * compare cached glyph metrics or draw and count the pixels that differ from the background. Two
 * tests walk the table of eight font numbers, one drawing each line and one comparing glyph
 * hashes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "base/display/bitmap_font.h"
#include "base/display/graphics.h"
#include "base/fonts/outline_fonts.h"
#include "platform/video.h"
#include "tests/fonts/font_fixtures.h"
#include "tests/support/recording_reports.h"
#include "tools/fontconv/font_data.h"

namespace {

void write(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // The stream closes when the function returns, so the whole file is on disk before the module
    // looks for it.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Turns a byte string into the zero-terminated 16-bit text the faces take. Going through uint8_t
// matters where char is signed: '\xFC' must become 0x00FC, not the sign-extended 0xFFFC.
std::vector<std::uint16_t> codes_of(const char* text)
{
    std::vector<std::uint16_t> codes;
    for (const char* p = text; *p; ++p) codes.push_back(static_cast<std::uint8_t>(*p));
    codes.push_back(0);
    return codes;
}

// A drawing surface that owns its pixels. The buffer points into this object's own vector, so a
// copy's buffer would still point at the original's pixels; construct each frame in place.
struct FRAME {
    std::vector<std::uint16_t> pixels;
    platform::FRAME_BUFFER buffer;
    FRAME(int width, int height, std::uint16_t fill = 0, platform::PIXEL_LAYOUT layout = platform::PIXEL_LAYOUT::rgb565)
        : pixels(static_cast<std::size_t>(width) * height, fill)
    {
        buffer.pixels = pixels.data();
        buffer.width = buffer.pitch = width;
        buffer.height = height;
        buffer.layout = layout;
        // In 555 red sits in bits 10 to 14 and green in 5 to 9. For 565 the masks the buffer
        // starts with are left as they are.
        if (layout == platform::PIXEL_LAYOUT::rgb555) buffer.red_mask = 0x7C00, buffer.green_mask = 0x03E0;
    }
    // No bounds check: the coordinates must lie inside the frame, and the same holds for the
    // rectangles given to ink().
    std::uint16_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * buffer.pitch + x]; }
    // Counts the pixels that differ from the background. Both corners are included, so a whole 60
    // by 60 frame is 0, 0, 59, 59. The background must be the fill colour, otherwise untouched
    // pixels count as ink.
    int ink(int x1, int y1, int x2, int y2, std::uint16_t background = 0) const
    {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += at(x, y) != background;
        return n;
    }
};

// The faces and sizes of font numbers 0-7 with outline faces, their line heights and offsets.
struct FONT_NUMBER {
    // The size is in the unit the faces take; line_height and offset are in pixels, the offset
    // being added to the row's y before drawing.
    OUTLINE_FACE_KIND face;
    int size, line_height, offset, flags;
};
// Indexed by font number, so the order matters, and the expected hashes of the snapshot test
// follow it too.
const FONT_NUMBER font_numbers[8] = {
    {OUTLINE_FACE_KIND::symbol, 9, 15, 3, 0x200}, {OUTLINE_FACE_KIND::small, 9, 15, 3, 0x200},
    {OUTLINE_FACE_KIND::small, 10, 18, 4, 0x200}, {OUTLINE_FACE_KIND::medium, 14, 21, 4, 0x200},
    {OUTLINE_FACE_KIND::medium, 16, 24, 4, 0x200}, {OUTLINE_FACE_KIND::medium, 18, 27, 4, 0x200},
    {OUTLINE_FACE_KIND::large, 20, 39, 9, 0x280},  {OUTLINE_FACE_KIND::large, 22, 45, 11, 0x280}};

}  // namespace

class OutlineFonts : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        data_ = new test_support::TEMP_FOLDER();
        const std::string error = fontconv::write_font_data(font_fixtures::dejavu_folder(), data_->path());
        ASSERT_EQ(error, "");
    }
    static void TearDownTestSuite()
    {
        outline_fonts().reset();
        delete data_;
        data_ = nullptr;
    }
    // The test framework builds a new fixture object for each test, so user_fonts_ starts empty
    // each time and fonts written by one test are not listed in the next. The generated data
    // folder is shared and should not be written to.
    void SetUp() override
    {
        outline_fonts().reset();
        outline_fonts().set_folders(data_->path().string(), user_fonts_.path().string());
    }
    void TearDown() override { outline_fonts().reset(); }
    // Failing to open is recorded but does not stop the test; the face is returned all the same.
    // It is the module's own face, not a copy, so its cache and render count are those the module
    // uses.
    OUTLINE_FACE& open(OUTLINE_FACE_KIND kind)
    {
        EXPECT_EQ(outline_fonts().open_outline_face(kind), 1);
        return outline_fonts().face(kind);
    }

    static test_support::TEMP_FOLDER* data_;
    test_support::TEMP_FOLDER user_fonts_;
};
test_support::TEMP_FOLDER* OutlineFonts::data_ = nullptr;

TEST_F(OutlineFonts, FontListNamesAndChoice)
{
    write(user_fonts_.file("DejaVuSerif.ttf"), font_fixtures::dejavu("DejaVuSerif.ttf"));
    // With its full name removed, this font has to be listed under its file name. Its upper-case
    // extension also checks that case is ignored when matching.
    auto nameless = font_fixtures::small_font();
    nameless.full_name.clear();
    write(user_fonts_.file("nameless.TTF"), nameless.build());
    write(user_fonts_.file("notes.txt"), {1, 2, 3});
    write(user_fonts_.file("face.olf"), nameless.build());   // "*.tt?" does not list it
    write(user_fonts_.file("table.ttx"), nameless.build());  // listed by the pattern, not a font kind
    OUTLINE_FONT_MODULE& m = outline_fonts();
    // Two of the five files count. They were written after SetUp named the folder, so the module
    // must not have fixed its list at that moment.
    ASSERT_EQ(m.get_font_count(), 2);
    char name[64];
    m.get_font_name(0, name, sizeof name);
    EXPECT_STREQ(name, "DejaVu Serif");
    m.get_font_name(1, name, sizeof name);
    EXPECT_STREQ(name, "nameless.TTF");
    m.get_font_name(-1, name, sizeof name);
    EXPECT_STREQ(name, "Traditional");
    // The size includes the terminating zero: 5 bytes leave room for the four characters "Futu".
    m.get_font_name(-2, name, 5);
    EXPECT_STREQ(name, "Futu");
    m.get_font_name(2, name, sizeof name);
    EXPECT_STREQ(name, "");
    // With two fonts the valid indices are 0 and 1, so 2 is one past the end and falls back to the
    // built-in choice.
    m.set_font_choice(2);
    EXPECT_EQ(m.font_choice(), font_choice_built_in);
    m.set_font_choice(1);
    EXPECT_EQ(m.font_choice(), 1);
    m.set_font_choice(-1);
    EXPECT_EQ(m.font_choice(), font_choice_bitmap);
    // With the bitmap fonts chosen the faces still open.
    EXPECT_EQ(m.open_outline_face(OUTLINE_FACE_KIND::medium), 1);
    m.set_font_choice(0);
    EXPECT_EQ(m.open_outline_face(OUTLINE_FACE_KIND::large), 1);
}

TEST_F(OutlineFonts, DamagedUserFontIsRefusedAndTheBuiltInFaceUsed)
{
    test_support::RECORDING_REPORTS reports;
    auto damaged = font_fixtures::dejavu("DejaVuSans.ttf");
    damaged.resize(damaged.size() / 3);  // tables run past the end of the file
    write(user_fonts_.file("broken.ttf"), damaged);
    OUTLINE_FONT_MODULE& m = outline_fonts();
    // The damaged file is still counted; it is refused when a face is opened with it.
    ASSERT_EQ(m.get_font_count(), 1);
    m.set_font_choice(0);
    // Opening succeeds although the chosen font is unusable, because the built-in small face takes
    // its place. The refusal shows up as one error report and the file's name in the debug text.
    EXPECT_EQ(m.open_outline_face(OUTLINE_FACE_KIND::small), 1);
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_NE(get_debug_text().find("broken.ttf"), std::string::npos);
    OUTLINE_FACE& face = m.face(OUTLINE_FACE_KIND::small);
    EXPECT_GT(face.measure_outline_text(0, 10, codes_of("Built in").data()), 20);
    // So is a font without outlines the engine can draw.
    auto outlineless = font_fixtures::small_font().build();
    // The table directory stands at the front of a TrueType file, so the first match is the
    // directory's tag and not glyph data.
    const auto at = std::search(outlineless.begin(), outlineless.end(), std::begin("glyf"), std::end("glyf") - 1);
    ASSERT_NE(at, outlineless.end());
    at[3] = 'x';  // the table is no longer found
    write(user_fonts_.file("outlineless.ttf"), outlineless);
    // Opened directly as a face, not through the module, so there is no built-in face to fall back
    // on and the refusal is visible.
    EXPECT_FALSE(OUTLINE_FACE().open(user_fonts_.file("outlineless.ttf")));
    // A missing built-in face fails without a report.
    m.set_folders(user_fonts_.path().string(), user_fonts_.path().string());
    // The user folder now stands in for the data folder too, and it holds no generated faces, so
    // there is nothing to fall back on.
    EXPECT_EQ(m.open_outline_face(OUTLINE_FACE_KIND::symbol), 0);
    EXPECT_FALSE(m.face(OUTLINE_FACE_KIND::symbol).loaded());
}

TEST_F(OutlineFonts, GlyphCacheRendersOnceAndEvictsTheOldest)
{
    OUTLINE_FACE& face = open(OUTLINE_FACE_KIND::medium);
    FRAME frame(200, 40);
    const auto hello = codes_of("Hello");
    ASSERT_EQ(face.draw_outline_text(frame.buffer, 2, 2, 0, 14, 0xFFFF, hello.data(), nullptr), 1);
    const long renders = face.render_count();
    EXPECT_EQ(renders, 4);  // H, e, l, o
    face.draw_outline_text(frame.buffer, 2, 2, 0, 14, 0xFFFF, hello.data(), nullptr);
    EXPECT_EQ(face.render_count(), renders);
    // A new style or size is a new glyph.
    face.draw_outline_text(frame.buffer, 2, 2, outline_flag::slant_15, 14, 0xFFFF, hello.data(), nullptr);
    // Style is part of the cache key: the same four letters slanted are four more renderings, not
    // hits on the upright ones.
    EXPECT_EQ(face.render_count(), renders + 4);

    face.close();
    face.open(data_->file("medium.olf"));
    // One code more than the cache holds, all distinct, so 0x100, the first of them, must have
    // been pushed out by the last. Entry 0 is the newest.
    for (std::uint16_t code = 0x100; code < 0x100 + glyph_cache_capacity + 1; ++code) face.get_cached_glyph(0, 10, code);
    EXPECT_EQ(face.cache_count(), static_cast<std::size_t>(glyph_cache_capacity));
    EXPECT_EQ(face.cache_entry(0)->code, 0x100 + glyph_cache_capacity);
    const long before = face.render_count();
    // 0x101 is the oldest code that should remain. Finding it without a rendering shows that no
    // more than one of these codes was evicted, so this must be looked up before 0x100, whose
    // rendering needs a place in the full cache.
    face.get_cached_glyph(0, 10, 0x101);  // still cached
    EXPECT_EQ(face.render_count(), before);
    face.get_cached_glyph(0, 10, 0x100);  // evicted
    EXPECT_EQ(face.render_count(), before + 1);
}

TEST_F(OutlineFonts, BlendingModesAndClipping)
{
    OUTLINE_FACE& face = open(OUTLINE_FACE_KIND::symbol);
    const auto right = codes_of("+");
    const CACHED_GLYPH& g = face.get_cached_glyph(0, 22, '+');
    ASSERT_GT(g.width, 5);
    // The fully covered middle of the triangle takes the ink; half blend gives the mean.
    for (auto layout : {platform::PIXEL_LAYOUT::rgb565, platform::PIXEL_LAYOUT::rgb555}) {
        const bool is565 = layout == platform::PIXEL_LAYOUT::rgb565;
        const std::uint16_t white = is565 ? 0xFFFF : 0x7FFF;
        FRAME normal(60, 60, 0, layout), half(60, 60, 0, layout);
        face.draw_outline_text(normal.buffer, 10, 10, 0, 22, white, right.data(), nullptr);
        face.draw_outline_text(half.buffer, 10, 10, outline_flag::half_blend, 22, white, right.data(), nullptr);
        int full = 0;
        for (std::size_t i = 0; i < normal.pixels.size(); ++i) {
            // Edge pixels are blends whose exact value is not checked here; those equal to the ink
            // are the ones half blend must bring to the mean.
            if (normal.pixels[i] != white) continue;
            ++full;
            // Half of white over black, rounded down per channel: 31 gives 15 and the six-bit
            // green 63 gives 31. In 555 all three channels go from 31 to 15.
            const std::uint16_t mean = is565 ? static_cast<std::uint16_t>(15 << 11 | 31 << 5 | 15)
                                             : static_cast<std::uint16_t>(15 << 10 | 15 << 5 | 15);
            EXPECT_EQ(half.pixels[i], mean);
        }
        // Without this, a glyph that drew nothing would pass, since the loop would have compared
        // no pixels.
        EXPECT_GT(full, 20);
    }
    // Mirrored, the triangle's wide side moves to the other end.
    FRAME plain(60, 60), mirrored(60, 60);
    face.draw_outline_text(plain.buffer, 10, 10, 0, 22, 0xFFFF, right.data(), nullptr);
    face.draw_outline_text(mirrored.buffer, 10, 10, outline_flag::mirror, 22, 0xFFFF, right.data(), nullptr);
    // Mirroring moves pixels but must not add or lose any, so the counts agree while the images
    // differ.
    EXPECT_EQ(plain.ink(0, 0, 59, 59), mirrored.ink(0, 0, 59, 59));
    EXPECT_NE(plain.pixels, mirrored.pixels);
    // Embossed ignores the ink: covered pixels lighten, the pixels up and left of them darken.
    const std::uint16_t grey = 16 << 11 | 32 << 5 | 16;
    // A middle grey, so that both lightening and darkening have room to show.
    FRAME embossed(60, 60, grey);
    face.draw_outline_text(embossed.buffer, 10, 10, outline_flag::embossed, 22, 0xF800, right.data(), nullptr);
    int lighter = 0, darker = 0;
    for (std::uint16_t p : embossed.pixels) {
        lighter += (p >> 11) > 16 && (p & 31) > 16;  // lighter in red and blue alike: not the red ink
        darker += (p >> 11) < 16;
    }
    EXPECT_GT(lighter, 20);
    EXPECT_GT(darker, 0);
    // A soft shadow: a blurred black copy at half strength, 2 pixels right and down, under the text.
    FRAME shadowed(60, 60, 0xFFFF);
    face.draw_outline_text(shadowed.buffer, 10, 10, outline_flag::soft_shadow, 22, 0xF800, right.data(), nullptr);
    int shadow = 0, ink = 0;
    for (std::uint16_t p : shadowed.pixels) {
        shadow += (p >> 11) < 31;  // red ink keeps red at full on white; only the shadow lowers it
        // Pixels that are exactly the ink prove the text lies over its shadow at full strength.
        ink += p == 0xF800;
    }
    EXPECT_GT(shadow, 20);
    EXPECT_GT(ink, 20);
    // Partly outside the surface: drawn where it overlaps, nothing written outside.
    FRAME edge(8, 8);
    // The origin is left of and above an 8 by 8 surface, so the glyph has to be clipped at the
    // edges.
    face.draw_outline_text(edge.buffer, -6, -4, 0, 22, 0xFFFF, right.data(), nullptr);
    EXPECT_GT(edge.ink(0, 0, 7, 7), 0);
    // The callback sees every glyph and the end, and can keep a glyph from being drawn.
    FRAME kept(100, 40);
    std::vector<int> pens;
    // A return of 1 tells the drawing code to leave the glyph out.
    const OUTLINE_GLYPH_CALLBACK refuse = [&](int x, int, int, int) {
        pens.push_back(x);
        return 1;
    };
    const auto text = codes_of("++|+");
    face.draw_outline_text(kept.buffer, 5, 5, outline_flag::bar_as_space, 22, 0xFFFF, text.data(), &refuse);
    // Four characters and the end of the text make five calls; the bar is reported like the others
    // although it is treated as a space.
    EXPECT_EQ(pens.size(), 5u);
    EXPECT_TRUE(std::is_sorted(pens.begin(), pens.end()));
    EXPECT_EQ(kept.ink(0, 0, 99, 39), 0);
}

TEST_F(OutlineFonts, BoldAndSlantedStyles)
{
    OUTLINE_FACE& face = open(OUTLINE_FACE_KIND::medium);
    // The glyphs are taken by value so that they can be compared whatever later lookups do to the
    // cache entries.
    const CACHED_GLYPH plain = face.get_cached_glyph(0, 18, 'l');
    const CACHED_GLYPH bold = face.get_cached_glyph(outline_flag::bold_150, 18, 'l');
    const CACHED_GLYPH less_bold = face.get_cached_glyph(outline_flag::bold_125, 18, 'l');
    const CACHED_GLYPH slanted = face.get_cached_glyph(outline_flag::slant_30, 18, 'l');
    EXPECT_GT(bold.width, less_bold.width);
    EXPECT_GE(less_bold.width, plain.width);
    EXPECT_GT(bold.advance, plain.advance);
    EXPECT_GT(slanted.width, plain.width + 4);
    EXPECT_NEAR(slanted.height, plain.height, 1);
    // Four different styles of one letter at one size, each rendered once.
    EXPECT_EQ(face.render_count(), 4);
}

TEST_F(OutlineFonts, MeasuringEndsAtTheLastBitmapEdge)
{
    OUTLINE_FACE& face = open(OUTLINE_FACE_KIND::medium);
    const CACHED_GLYPH a = face.get_cached_glyph(0, 16, 'A');
    const CACHED_GLYPH v = face.get_cached_glyph(0, 16, 'V');
    // The sum is in 16.16 pixels: width is whole pixels, left is in 64ths, hence the factor 1024.
    // The -1 makes an exact half round down. With width 12 and left 32 the edge is at 12.5 and the
    // result is 12; with left 64 it is 13.
    EXPECT_EQ(face.measure_outline_text(0, 16, codes_of("A").data()), (a.width * 65536 + a.left * 1024 - 1 + 0x8000) >> 16);
    // The last glyph counts up to its bitmap's edge, not its advance, and the pen moves by the
    // plain advance of 'A': no kerning is applied to the pair.
    EXPECT_EQ(face.measure_outline_text(0, 16, codes_of("AV").data()),
              (a.advance + v.width * 65536 + v.left * 1024 - 1 + 0x8000) >> 16);
    // Blurred glyphs are 4 pixels larger both ways and keep their corner.
    const CACHED_GLYPH& blurred = face.get_cached_glyph(outline_flag::blurred, 16, 'A');
    EXPECT_EQ(blurred.width, a.width + 4);
    EXPECT_EQ(blurred.height, a.height + 4);
    EXPECT_EQ(blurred.left, a.left);
    EXPECT_EQ(blurred.top, a.top);
}

TEST_F(OutlineFonts, EveryFontNumberDrawsALineInBothKinds)
{
    FRAME frame(800, 600, 0x18E3);  // dark grey
    for (auto kind : {OUTLINE_FACE_KIND::symbol, OUTLINE_FACE_KIND::small, OUTLINE_FACE_KIND::medium, OUTLINE_FACE_KIND::large})
        open(kind);
    // A hex escape takes in every hex digit that follows it, so the character after each one must
    // not be 0-9 or a-f. Here they are 'n', a space, 'Q' and a space.
    const char* sample = "Tactivo 2-1 M\xFCnchen \x80 5,000 \x84Qu\xE9 golazo!\x93";
    int y = 4;
    for (int font = 0; font < 8; ++font) {
        const FONT_NUMBER& f = font_numbers[font];
        const auto codes = codes_of(font == 0 ? "()*+,-./" : sample);
        OUTLINE_FACE& face = outline_fonts().face(f.face);
        ASSERT_EQ(face.draw_outline_text(frame.buffer, 10, y + f.offset, f.flags, f.size, 0xFFE0, codes.data(), nullptr), 1);
        // The threshold grows with the font number, from 10 pixels for font 0 to 80 for font 7.
        // The box starts at the row's y, above the offset at which the text is drawn.
        EXPECT_GT(frame.ink(10, y, 790, y + f.line_height - 1, 0x18E3), 10 * (font + 1)) << "outline font " << font;
        y += f.line_height;
    }
    // The bitmap fonts of font numbers 1-7, drawn by the bitmap text code from the generated files.
    use_frame_buffer(&frame.buffer);
    // The generated folder also holds the bitmap fonts, and it must be named before they are
    // loaded.
    set_font_folder(data_->path().string());
    ASSERT_EQ(load_fonts(-1), 1);
    y += 6;
    for (int font = 1; font < 8; ++font) {
        draw_text(10, y, font, 0x07FF, sample);
        EXPECT_GT(frame.ink(10, y, 790, y + text_height(font) - 1, 0x18E3), 10 * font) << "bitmap font " << font;
        EXPECT_GT(font_text_width(font, sample), 100);
        y += text_height(font);
    }
    free_fonts();
    // The bitmap text code was given a pointer to a local frame; it has to be taken back before
    // the frame goes out of scope.
    use_frame_buffer(nullptr);
    // All fifteen lines must fit the 600 rows. The outline lines take y from 4 to 208, and the
    // bitmap lines start at 214.
    EXPECT_LT(y, 600);
    EXPECT_TRUE(platform::write_png(frame.buffer, (test_support::artefact_folder() / "font_numbers.png").string()));
}

// The hashes depend on the installed DejaVu files, the converter, the hinting and the rasteriser,
// so a deliberate change to one of these can mean new expected values.
TEST_F(OutlineFonts, GlyphSnapshotsOfDejaVuAtTheGameSizes)
{
    // FNV-1a of every rendered (grid-fitted) glyph, its box and coverage, of a sample line, per font number.
    const std::uint32_t expected[8] = {0xD64C3494, 0xD9BF78C6, 0x92F9E97C, 0x73783BC4,
                                       0x356DBE06, 0xAA6AEE86, 0xEE41D2CD, 0x83800F72};
    for (auto kind : {OUTLINE_FACE_KIND::symbol, OUTLINE_FACE_KIND::small, OUTLINE_FACE_KIND::medium, OUTLINE_FACE_KIND::large})
        open(kind);
    for (int font = 0; font < 8; ++font) {
        const FONT_NUMBER& f = font_numbers[font];
        OUTLINE_FACE& face = outline_fonts().face(f.face);
        std::uint32_t hash = 2166136261u;
        // Feeds the low four bytes of a value, lowest first, so the hash is the same on machines
        // of either byte order and negative offsets enter as two's complement. A coverage byte
        // also goes in as four bytes, itself and three zeros; hashing it as one byte would change
        // every expected value.
        auto mix = [&](std::int64_t v) {
            for (int i = 0; i < 4; ++i) hash = (hash ^ static_cast<std::uint8_t>(v >> (8 * i))) * 16777619u;
        };
        for (const char* p = font == 0 ? "()*+,-./ " : "Ag0Wy\xE9\xC5\x80&@|Qj%"; *p; ++p) {
            // The low five bits are passed as the glyph's style. For 0x200 and 0x280 they are 0,
            // so all eight hashes are of plain glyphs.
            const CACHED_GLYPH& g = face.get_cached_glyph(f.flags & 0x1F, f.size, static_cast<std::uint8_t>(*p));
            // The box and advance go in before the bitmap, in this order; reordering them changes
            // the hash.
            for (std::int64_t v : {std::int64_t{g.left}, std::int64_t{g.top}, std::int64_t{g.width}, std::int64_t{g.height}, std::int64_t{g.advance}}) mix(v);
            for (std::uint8_t b : g.bitmap) mix(b);
        }
        EXPECT_EQ(hash, expected[font]) << "font number " << font;
    }
}
