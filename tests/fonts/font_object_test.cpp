#include <gtest/gtest.h>

#include "tests/fonts/font_fixtures.h"

using namespace font_fixtures;

namespace {

// Offset and length of a table in a built font.
std::pair<std::uint32_t, std::uint32_t> table_of(const std::vector<std::uint8_t>& font, std::uint32_t tag)
{
    INPUT_STREAM s(font.data(), static_cast<std::uint32_t>(font.size()), nullptr);
    s.seek(4);
    const int count = s.read_uint16();
    s.seek(12);
    for (int i = 0; i < count; ++i) {
        const std::uint32_t t = s.read_uint32();
        s.read_uint32();
        const std::uint32_t offset = s.read_uint32(), length = s.read_uint32();
        if (t == tag) return {offset, length};
    }
    return {0, 0};
}

void put16(std::vector<std::uint8_t>& v, std::size_t at, std::uint16_t value)
{
    v[at] = static_cast<std::uint8_t>(value >> 8);
    v[at + 1] = static_cast<std::uint8_t>(value);
}

std::vector<std::uint8_t> words(std::initializer_list<std::uint32_t> values)
{
    std::vector<std::uint8_t> out;
    for (auto v : values) {
        out.push_back(static_cast<std::uint8_t>(v >> 8));
        out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

}  // namespace

TEST(FontObject, ReadsDejaVu)
{
    OPEN_FONT f(dejavu("DejaVuSans.ttf"));
    ASSERT_EQ(f.error, 0);
    EXPECT_EQ(f.font->font_units_per_em(), 2048);
    EXPECT_GT(f.font->font_glyph_count(), 5000);
    EXPECT_LE(f.font->font_glyph_count(), f.font->maxp().glyph_count);
    FONT_LINE_METRICS h, v;
    f.font->font_line_metrics(h, v);
    EXPECT_TRUE(h.valid);
    EXPECT_FALSE(v.valid);
    EXPECT_EQ(h.ascender, 1901);
    EXPECT_EQ(h.descender, -483);
    EXPECT_NE(h.underline_thickness, 0);
    const int a = f.font->font_char_to_glyph('A');
    EXPECT_GT(a, 0);
    EXPECT_EQ(f.font->font_char_to_glyph(0xE000), 0);  // private use: unmapped
    EXPECT_TRUE(f.font->font_is_digit_glyph(f.font->font_char_to_glyph('7')));
    EXPECT_FALSE(f.font->font_is_digit_glyph(a));
    int advance = 0, height = 0;
    auto outline = f.font->font_read_glyph(a, advance, height);
    EXPECT_GT(outline->point_count, 3);
    EXPECT_EQ(advance, 1401);
    // The phantom points carry the metrics: origin, advance point one advance to its right.
    const int n = outline->point_count;
    EXPECT_EQ(outline->unscaled_x[n + 1] - outline->unscaled_x[n], 1401);
    EXPECT_EQ(height, 1901 - (-483));
    for (const char* name : {"DejaVuSansMono-Bold.ttf", "DejaVuSerif-Italic.ttf", "DejaVuSansCondensed-Bold.ttf"}) {
        OPEN_FONT other(dejavu(name));
        EXPECT_EQ(other.error, 0) << name;
    }
}

TEST(FontObject, ShortLocationOffsetsAreDoubledAndEmptyGlyphsKeepTheirAdvance)
{
    auto builder = small_font();
    builder.location_format = 0;
    OPEN_FONT f(builder.build());
    ASSERT_EQ(f.error, 0);
    int advance = 0, height = 0;
    auto square = f.font->font_read_glyph(2, advance, height);
    ASSERT_EQ(square->point_count, 4);
    EXPECT_EQ(square->unscaled_x[2], 1100);
    EXPECT_EQ(square->unscaled_y[2], 1000);
    auto space = f.font->font_read_glyph(1, advance, height);
    EXPECT_EQ(space->point_count, 0);
    EXPECT_EQ(advance, 600);
    EXPECT_EQ(space->unscaled_x[1], 600);
    auto outside = f.font->font_read_glyph(99, advance, height);
    EXPECT_EQ(outside->point_count, 0);
    EXPECT_EQ(advance, 0);
}

TEST(FontObject, CollectionsOpenTheirFirstFace)
{
    const auto single = small_font().build();
    // A collection of one face: the header, then the face with every table offset moved by 16.
    std::vector<std::uint8_t> collection = {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 16};
    collection.insert(collection.end(), single.begin(), single.end());
    const int tables = single[4] << 8 | single[5];
    for (int t = 0; t < tables; ++t) {
        const std::size_t at = 16 + 12 + 16 * t + 8 + 2;
        put16(collection, at, static_cast<std::uint16_t>((collection[at] << 8 | collection[at + 1]) + 16));
    }
    OPEN_FONT f(collection);
    ASSERT_EQ(f.error, 0);
    EXPECT_EQ(f.font->font_glyph_count(), 4);
    EXPECT_EQ(f.font->font_char_to_glyph('B'), 3);
    ASSERT_EQ(f.set_size(12), 0);
    EXPECT_EQ(f.render('A'), 0);
    EXPECT_GT(f.scaler->bitmap_width, 0);
}

TEST(FontObject, GlyphCountIsBoundByTheLocationTable)
{
    auto bytes = small_font().build();
    put16(bytes, table_of(bytes, make_tag('m', 'a', 'x', 'p')).first + 4, 10);
    OPEN_FONT f(bytes);
    ASSERT_EQ(f.error, 0);
    EXPECT_EQ(f.font->font_glyph_count(), 4);
}

TEST(FontObject, CharacterMapChoiceAndForms)
{
    // A symbol font with only a (3, 0) table is served by the fallback passes.
    auto symbol = small_font();
    symbol.cmap_encoding = 0;
    symbol.character_map = {{0xF020, 1}, {0xF041, 2}};
    OPEN_FONT s(symbol.build());
    EXPECT_EQ(s.font->font_char_to_glyph(0xF041), 2);
    EXPECT_EQ(s.font->font_char_to_glyph('A'), 0);
    EXPECT_EQ(s.error, 0);
    // A preference the font has is taken at the next look-up.
    auto both = small_font();
    both.extra_tables[make_tag('c', 'm', 'a', 'p')] =
        words({0, 2, 1, 0, 0, 20, 3, 1, 0, 32, 6, 12, 0, 'A', 1, 3, 6, 12, 0, 'A', 1, 2});
    OPEN_FONT p(both.build());
    EXPECT_EQ(p.font->font_char_to_glyph('A'), 2);
    p.font->set_preferred_cmap(1, 0);
    EXPECT_EQ(p.font->font_char_to_glyph('A'), 3);

    // Format 6: a run of codes from 'A'.
    auto trimmed = small_font();
    auto cmap6 = words({0, 1, 1, 0, 0, 12, 6, 14, 0, 'A', 2, 2, 3});
    trimmed.extra_tables[make_tag('c', 'm', 'a', 'p')] = cmap6;
    OPEN_FONT t(trimmed.build());
    EXPECT_EQ(t.font->font_char_to_glyph('A'), 2);
    EXPECT_EQ(t.font->font_char_to_glyph('B'), 3);
    EXPECT_EQ(t.font->font_char_to_glyph('C'), 0);

    // Format 0: one byte per code.
    auto bytes0 = words({0, 1, 1, 0, 0, 12, 0, 262, 0});
    bytes0.resize(12 + 6 + 256, 0);
    bytes0[12 + 6 + 'B'] = 3;
    auto byte_font = small_font();
    byte_font.extra_tables[make_tag('c', 'm', 'a', 'p')] = bytes0;
    OPEN_FONT b(byte_font.build());
    EXPECT_EQ(b.font->font_char_to_glyph('B'), 3);
    EXPECT_EQ(b.font->font_char_to_glyph(0x142), 0);

    // Only an unsupported form: error 10021.
    auto other = small_font();
    other.extra_tables[make_tag('c', 'm', 'a', 'p')] = words({0, 1, 3, 10, 0, 12, 12, 0, 0, 0, 0, 0});
    OPEN_FONT u(other.build());
    int code = 0;
    guarded_entry(u.handler.get(), code, 0, [&] { return u.font->font_char_to_glyph('A'); });
    EXPECT_EQ(code, font_error::unsupported_cmap);
}

TEST(FontObject, ReadsBothKerningForms)
{
    // Microsoft form: version 0, one subtable of format 0 with one pair.
    auto ms = small_font();
    ms.extra_tables[make_tag('k', 'e', 'r', 'n')] = words({0, 1, 0, 20, 0x0001, 1, 12, 0, 0, 2, 3, 0xFF9C});
    OPEN_FONT m(ms.build());
    ASSERT_EQ(m.error, 0);
    ASSERT_EQ(m.font->kerning().size(), 1u);
    EXPECT_EQ(m.font->kerning()[0].pairs[0].glyphs, 0x00020003u);
    EXPECT_EQ(m.font->kerning()[0].pairs[0].value, -100);

    // Apple form: version 1.0, a 32-bit count and lengths, the format in the coverage's low byte.
    auto apple = small_font();
    apple.extra_tables[make_tag('k', 'e', 'r', 'n')] = words({1, 0, 0, 1, 0, 22, 0x8000, 0, 1, 12, 0, 0, 3, 2, 50});
    OPEN_FONT a(apple.build());
    ASSERT_EQ(a.error, 0);
    ASSERT_EQ(a.font->kerning().size(), 1u);
    EXPECT_EQ(a.font->kerning()[0].pairs[0].value, 50);

    // Not read at all in a font with variations.
    ms.extra_tables[make_tag('f', 'v', 'a', 'r')] = words({1, 0});
    OPEN_FONT v(ms.build());
    EXPECT_TRUE(v.font->kerning().empty());
}

TEST(FontObject, DamagedFontsAreRefusedWithAnError)
{
    const auto good = small_font().build();
    const auto glyf = table_of(good, make_tag('g', 'l', 'y', 'f'));
    const auto loca = table_of(good, make_tag('l', 'o', 'c', 'a'));
    const auto cmap = table_of(good, make_tag('c', 'm', 'a', 'p'));
    struct CASE {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    const CASE cases[] = {
        {"truncated directory", [](auto& b) { b.resize(20); }},
        {"table beyond the file", [](auto& b) { b[12 + 8] = 0x7F; }},
        {"empty file", [](auto& b) { b.clear(); }},
        {"location beyond the glyph table", [&](auto& b) { put16(b, loca.first + 4 * 3 + 2, 0x7FFF); }},
        // Glyph 2 follows the 34 bytes of glyph 0; with two contours its second end point reads as 0.
        {"contour end points out of order", [&](auto& b) { put16(b, glyf.first + 34, 2); }},
        {"character map offset beyond its table", [&](auto& b) { put16(b, cmap.first + 10, 0x7FFF); }},
        {"units per em of zero", [&](auto& b) { put16(b, table_of(b, make_tag('h', 'e', 'a', 'd')).first + 18, 0); }},
    };
    for (const CASE& c : cases) {
        auto bytes = good;
        c.damage(bytes);
        OPEN_FONT f(bytes);
        int error = f.error;
        if (!error) {
            f.set_size(12);
            for (std::uint16_t code : {'A', 'B', ' '})
                if (!error) error = f.render(code);
        }
        EXPECT_EQ(error, font_error::damaged_font) << c.what;
        if (f.handler) {
            EXPECT_TRUE(f.handler->failed()) << c.what;
        }
    }
}

TEST(FontObject, CompositeThatContainsItselfIsRefused)
{
    auto builder = small_font();
    builder.glyphs[3].components[1].glyph_index = 3;
    OPEN_FONT f(builder.build());
    ASSERT_EQ(f.error, 0);
    f.set_size(12);
    EXPECT_EQ(f.render('B'), font_error::damaged_font);
    // The font instance is gone: further renders refuse at once.
    EXPECT_EQ(f.render('A'), font_error::handler_failed);
}
