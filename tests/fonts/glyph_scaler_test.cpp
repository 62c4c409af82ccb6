#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "base/fonts/scan_converter.h"
#include "tests/fonts/font_fixtures.h"

using namespace font_fixtures;

TEST(GlyphScaler, SpaceHasAnAdvanceAndNoBitmap)
{
    OPEN_FONT f(small_font().build());
    ASSERT_EQ(f.set_size(12), 0);  // 16 pixels per em
    EXPECT_EQ(f.scaler->x_pixels_per_em, 16);
    ASSERT_EQ(f.render(' '), 0);
    EXPECT_EQ(f.scaler->bitmap_width, 0);
    EXPECT_EQ(f.scaler->bitmap_height, 0);
    EXPECT_EQ(f.scaler->bitmap_row_length, 0);
    EXPECT_EQ(f.scaler->bitmap, nullptr);
    EXPECT_EQ(f.scaler->hinted_advance.x, 5 << 16);   // 600 units = 4.69 pixels, rounded
    EXPECT_EQ(f.scaler->linear_advance.x, 600 * (16 * 65536 / 2048));
}

TEST(GlyphScaler, SquareGlyphAndCompositeOfTwo)
{
    OPEN_FONT f(small_font().build());
    ASSERT_EQ(f.set_size(96), 0);  // 128 pixels per em: 1 unit = 1/16 pixel
    ASSERT_EQ(f.render('A'), 0);
    const auto& s = *f.scaler;
    EXPECT_EQ(s.bitmap_width, 63);  // 100 .. 1100 units = 6.25 .. 68.75 pixels
    EXPECT_EQ(s.bitmap_left, 6 * 64);
    EXPECT_EQ(s.bitmap_top, 63 * 64);
    const auto bitmap = f.bitmap();
    EXPECT_EQ(*std::max_element(bitmap.begin(), bitmap.end()), full_coverage);
    EXPECT_EQ(bitmap[5 * s.bitmap_row_length + 10], full_coverage);
    EXPECT_LT(bitmap[5 * s.bitmap_row_length], full_coverage);  // the partly covered left column
    ASSERT_EQ(f.render('B'), 0);
    EXPECT_EQ(f.scaler->bitmap_width, 138);  // the second square 75 pixels to the right
    EXPECT_EQ(f.scaler->hinted_advance.x, 150 << 16);
}

TEST(GlyphScaler, GreyLevelAboveFiveEndsTheFontInstance)
{
    OPEN_FONT f(small_font().build());
    f.set_size(12);
    EXPECT_EQ(f.render('A', 6), font_error::bad_grey_level);
    EXPECT_EQ(f.render('A', 5), font_error::handler_failed);
    SCALER_MATRIX m;
    EXPECT_EQ(f.set_size(12), 0);  // set-up reports nothing new, rendering stays refused
    scaler_set_transform(*f.scaler, false, 96, 96, nullptr, false, f.error);
    EXPECT_EQ(f.error, font_error::no_matrix);
    scaler_set_transform(*f.scaler, false, 0, 96, &m, false, f.error);
    EXPECT_EQ(f.error, font_error::bad_resolution);
}

TEST(GlyphScaler, DropoutPassesThatFoundNothingAreSkippedUntilTheSizeChanges)
{
    OPEN_FONT f(dejavu("DejaVuSans.ttf"));
    f.set_size(9);
    ASSERT_EQ(f.render('O', 0), 0);
    const int glyph = f.scaler->glyph_index();
    EXPECT_TRUE(f.scaler->dropout_pass_skipped(glyph, false));
    EXPECT_TRUE(f.scaler->dropout_pass_skipped(glyph, true));
    auto ink = [&] {
        int bits = 0;
        for (std::uint8_t byte : f.bitmap()) bits += std::popcount(byte);
        return bits;
    };
    const int first = ink();
    EXPECT_GT(first, 10);
    // Without the column pass the box may lose an empty row; the ink stays the same.
    ASSERT_EQ(f.render('O', 0), 0);
    EXPECT_EQ(ink(), first);
    f.set_size(10);
    EXPECT_FALSE(f.scaler->dropout_pass_skipped(glyph, false));
}

TEST(GlyphScaler, SlantKeepsTheHeightAndTinySizesCollapse)
{
    OPEN_FONT f(dejavu("DejaVuSans.ttf"));
    const double sin15 = std::sin(15.0 * M_PI / 180.0);
    ASSERT_EQ(f.set_size(18, static_cast<FIXED>(18 * sin15 * 65536)), 0);
    EXPECT_NEAR(f.scaler->x_pixels_per_em_16 / 65536.0, 24.0, 0.01);
    EXPECT_NEAR(f.scaler->y_pixels_per_em_16 / 65536.0, 24.0 * std::sqrt(1 + sin15 * sin15), 0.01);
    EXPECT_NEAR(f.scaler->matrix.yy / 65536.0, 1 / std::sqrt(1 + sin15 * sin15), 0.001);
    EXPECT_FALSE(f.scaler->identity);
    ASSERT_EQ(f.render('I'), 0);
    const int slanted_height = f.scaler->bitmap_height;
    const int slanted_width = f.scaler->bitmap_width;
    ASSERT_EQ(f.set_size(18), 0);
    ASSERT_EQ(f.render('I'), 0);
    EXPECT_NEAR(slanted_height, f.scaler->bitmap_height, 1);
    EXPECT_GT(slanted_width, f.scaler->bitmap_width + 3);

    SCALER_MATRIX tiny{FIXED_ONE / 4, 0, 0, FIXED_ONE / 4};
    scaler_set_transform(*f.scaler, false, 96, 96, &tiny, false, f.error);
    EXPECT_EQ(f.scaler->matrix.xx, 0);
    ASSERT_EQ(f.render('W'), 0);
    EXPECT_EQ(f.scaler->bitmap, nullptr);
}

TEST(GlyphScaler, FilterCommandWidensTheBitmap)
{
    OPEN_FONT f(dejavu("DejaVuSans.ttf"));
    f.set_size(12);
    ASSERT_EQ(f.render('l'), 0);
    const int width = f.scaler->bitmap_width, left = f.scaler->bitmap_left;
    ASSERT_EQ(f.render('l', 5, render_command::bitmap | render_command::centre_and_filter), 0);
    EXPECT_EQ(f.scaler->bitmap_width, width + 4);
    EXPECT_EQ(f.scaler->bitmap_left, left - 128);
}

TEST(GlyphScaler, CompressedFaceDrawsLikeItsTrueTypeSource)
{
    std::string reason;
    const auto source = dejavu("DejaVuSansCondensed-Bold.ttf");
    const auto compressed = convert_to_compressed_face(source, reason);
    ASSERT_FALSE(compressed.empty()) << reason;
    EXPECT_LT(compressed.size(), source.size());
    OPEN_FONT a(source), b(compressed);
    ASSERT_EQ(b.error, 0);
    EXPECT_EQ(b.font->head().glyph_data_format, compressed_glyph_format);
    EXPECT_EQ(b.font->font_glyph_count(), a.font->font_glyph_count());
    for (int size : {9, 14, 22}) {
        a.set_size(size);
        b.set_size(size);
        // Letters, digits, composites (accented capitals), Windows-1252 marks.
        for (std::uint16_t code : {0x41, 0x67, 0x26, 0x37, 0xC5, 0xE9, 0xD1, 0xDF, 0x20AC, 0x2122}) {
            ASSERT_EQ(a.render(code), 0);
            ASSERT_EQ(b.render(code), 0);
            EXPECT_EQ(a.bitmap(), b.bitmap()) << code << " at " << size;
            EXPECT_EQ(a.scaler->bitmap_left, b.scaler->bitmap_left) << code;
            EXPECT_EQ(a.scaler->bitmap_top, b.scaler->bitmap_top) << code;
            EXPECT_EQ(a.scaler->hinted_advance.x, b.scaler->hinted_advance.x) << code;
        }
    }
    // Windows-1252 codes 0x80-0x9F reach their characters in the compressed face.
    EXPECT_EQ(b.font->font_char_to_glyph(0x80), a.font->font_char_to_glyph(0x20AC));
    EXPECT_EQ(b.font->font_char_to_glyph(0x99), a.font->font_char_to_glyph(0x2122));
    // 0xA4 is the game's euro sign.
    EXPECT_EQ(b.font->font_char_to_glyph(0xA4), a.font->font_char_to_glyph(0x20AC));
    for (std::uint32_t code = 0x20; code < 0x3000; code += 7)
        if ((code < 0x80 || code >= 0xA0) && code != 0xA4) {
            ASSERT_EQ(b.font->font_char_to_glyph(code), a.font->font_char_to_glyph(code)) << code;
        }
}

TEST(GlyphScaler, EmboldenedFaceIsWider)
{
    const auto bytes = dejavu("DejaVuSans.ttf");
    const FONT_HOOKS bold = emboldening_hooks(0x18000);
    OPEN_FONT plain(bytes), heavy(bytes, &bold);
    plain.set_size(22);
    heavy.set_size(22);
    ASSERT_EQ(plain.render('l'), 0);
    ASSERT_EQ(heavy.render('l'), 0);
    EXPECT_GT(heavy.scaler->bitmap_width, plain.scaler->bitmap_width);
    EXPECT_GT(heavy.scaler->hinted_advance.x, plain.scaler->hinted_advance.x);
}

// Composites that fan out (a few components each, level under level) multiply the work of one glyph; the
// glyph is refused with the font's usual error once its components have cost more renders than any real
// glyph needs.
TEST(GLYPH_SCALER_COMPOSITES, a_glyph_whose_components_fan_out_beyond_the_budget_is_refused)
{
    struct CASE {
        const char* name;
        int fan_out;
        int levels;
        bool square_leaf;
        bool self_reference;
    };
    for (const CASE& c : {CASE{"forty under forty, eight deep, empty at the bottom", 40, 8, false, false},
                          CASE{"forty under forty, squares at the bottom", 40, 4, true, false},
                          CASE{"a composite naming itself forty times", 40, 1, false, true},
                          CASE{"one composite of 16,000 components", 16000, 1, false, false}}) {
        OPEN_FONT f(nested_composite_font(c.fan_out, c.levels, c.square_leaf, c.self_reference).build());
        ASSERT_NE(f.scaler, nullptr) << c.name;
        ASSERT_EQ(f.set_size(12), 0) << c.name;
        EXPECT_EQ(f.render('A'), font_error::damaged_font) << c.name;
    }
}

TEST(GLYPH_SCALER_COMPOSITES, composites_within_the_budget_still_render_every_component)
{
    for (int fan_out : {2, 8}) {
        OPEN_FONT f(nested_composite_font(fan_out, 2, true).build());
        ASSERT_EQ(f.set_size(12), 0);
        ASSERT_EQ(f.render('B'), 0);
        EXPECT_GT(f.scaler->bitmap_width, 0);
        ASSERT_EQ(f.render('A', 5, render_command::bitmap | render_command::keep_outline), 0) << fan_out;
        ASSERT_NE(f.scaler->outline(), nullptr);
        EXPECT_EQ(f.scaler->outline()->point_count, 4 * fan_out * fan_out) << fan_out;
        EXPECT_EQ(f.scaler->outline()->contour_count, fan_out * fan_out) << fan_out;
    }
}
