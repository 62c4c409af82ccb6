#include <gtest/gtest.h>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/draw.h"
#include "platform/little_endian.h"
#include "base/display_services.h"
#include "tests/display/screen_fixture.h"
#include "tools/rgntool/rgn_writer.h"

using platform::PIXEL_LAYOUT;

namespace {

// Height 5. 'A': 3 wide, full ink except a 7/15 pixel at the top middle. 'B': only its left column
// (right blank 2). '*': one pixel on row 2. Space: 4 wide, so the gap is 3 less the blanks.
fnttool::FONT_SOURCE probe_face()
{
    fnttool::FONT_SOURCE font;
    font.height = 5;
    font.glyphs[' '].width = 4;
    auto& a = font.glyphs['A'];
    a.width = 3;
    a.coverage.assign(15, 15);
    a.coverage[1] = 7;
    auto& b = font.glyphs['B'];
    b.width = 3;
    b.coverage.assign(15, 0);
    for (int row = 0; row < 5; ++row) b.coverage[row * 3] = 15;
    auto& star = font.glyphs['*'];
    star.width = 1;
    star.coverage = {0, 0, 15, 0, 0};
    for (int code : {'A', 'B', '*'}) fnttool::measure_blanks(font.glyphs[code], 5);
    return font;
}

// Space 1 wide and 'i' 1 wide: no gaps, one pixel per character.
fnttool::FONT_SOURCE thin_face()
{
    fnttool::FONT_SOURCE font;
    font.height = 3;
    font.glyphs[' '].width = 1;
    font.glyphs['i'].width = 1;
    font.glyphs['i'].coverage = {15, 15, 15};
    return font;
}

class FONT_TEST : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fnttool::write_fnt(folder.file("probe.fnt"), probe_face()));
        ASSERT_TRUE(fnttool::write_fnt(folder.file("thin.fnt"), thin_face()));
        ASSERT_EQ(load_font(1, folder.file("probe.fnt")), 1);
        ASSERT_EQ(load_font(2, folder.file("thin.fnt")), 1);
    }
    void TearDown() override { free_fonts(); }

    test_support::TEMP_FOLDER folder;
    test_support::RECORDING_REPORTS reports;
};

TEST_F(FONT_TEST, a_written_font_reads_back_glyph_for_glyph)
{
    fnttool::FONT_SOURCE source = fnttool::block_face(2);
    ASSERT_TRUE(fnttool::write_fnt(folder.file("block.fnt"), source));
    ASSERT_EQ(load_font(3, folder.file("block.fnt")), 1);
    const BITMAP_FONT& font = bitmap_font(3);
    EXPECT_EQ(font.height, 18);
    for (int code = 32; code < 256; ++code) {
        const FONT_GLYPH& glyph = font.glyphs[code];
        ASSERT_EQ(glyph.width, source.glyphs[code].width) << code;
        EXPECT_EQ(glyph.left_blank, source.glyphs[code].left_blank) << code;
        EXPECT_EQ(glyph.right_blank, source.glyphs[code].right_blank) << code;
        if (source.glyphs[code].coverage.empty()) {
            EXPECT_TRUE(glyph.bitmap.empty()) << code;
            continue;
        }
        for (int row = 0; row < 18; ++row)
            for (int column = 0; column < glyph.width; ++column) {
                const int byte = glyph.bitmap[row * glyph.bytes_per_row + column / 2];
                ASSERT_EQ(column % 2 ? byte & 15 : byte >> 4, source.glyphs[code].coverage[row * glyph.width + column]);
            }
    }
    // The two large fonts take 14 glyphs from others.
    ASSERT_EQ(load_font(6, folder.file("block.fnt")), 1);
    EXPECT_EQ(bitmap_font(6).glyphs[208].bitmap, bitmap_font(6).glyphs['D'].bitmap);
    EXPECT_EQ(bitmap_font(6).glyphs[130].width, bitmap_font(6).glyphs[','].width);
    EXPECT_EQ(bitmap_font(6).glyphs[133].width, bitmap_font(6).glyphs[' '].width);
    EXPECT_TRUE(bitmap_font(3).glyphs[208].bitmap.empty());
}

TEST_F(FONT_TEST, damaged_font_files_are_refused_and_leave_the_font_empty)
{
    const std::vector<std::uint8_t> good = fnttool::encode_fnt(probe_face());
    // Offset of the record of a code: 4 + (code - 32) x 16 for codes before the first bitmap ('*' is 42).
    auto patched = [&](std::size_t offset, std::int32_t value) {
        std::vector<std::uint8_t> bytes = good;
        store_le<std::int32_t>(bytes.data() + offset, value);
        return bytes;
    };
    const std::size_t star = 4 + (42 - 32) * 16;
    const std::vector<std::vector<std::uint8_t>> cases = {
        std::vector<std::uint8_t>(good.begin(), good.end() - 1),  // short
        std::vector<std::uint8_t>(good.begin(), good.begin() + 2),
        patched(0, 100000),       // height
        patched(0, -1),
        patched(star, -5),        // width
        patched(star, 300),
        patched(star + 4, 70000), // bytes per row
        patched(star + 4, -1),
        patched(star + 8, -3),    // blank
        [&] {                     // rows narrower than the glyph
            auto bytes = patched(star, 9);
            return bytes;
        }(),
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ASSERT_TRUE(rgntool::write_bytes(folder.file("bad.fnt"), cases[i]));
        clear_debug_text();
        EXPECT_EQ(load_font(4, folder.file("bad.fnt")), 0) << i;
        EXPECT_EQ(bitmap_font(4).height, 0) << i;
        EXPECT_TRUE(bitmap_font(4).glyphs['*'].bitmap.empty()) << i;
        EXPECT_NE(get_debug_text().find("refused"), std::string::npos) << i;
    }
    EXPECT_EQ(load_font(4, folder.file("missing.fnt")), 0);
    EXPECT_NE(get_debug_text().find("load_font() : unable to open file"), std::string::npos);
    EXPECT_TRUE(reports.boxes().empty());
}

TEST_F(FONT_TEST, texts_become_codes_with_hash_escapes_taken_whole)
{
    struct CASE {
        const char* text;
        std::vector<std::uint16_t> codes;
    };
    const CASE cases[] = {
        {"#c870#", {0xC870}},
        {"a#00E9#b", {'a', 0xE9, 'b'}},
        {"#c87#", {'#', 'c', '8', '7', '#'}},
        {"#c8g0#", {'#', 'c', '8', 'g', '0', '#'}},
        {"#c870", {'#', 'c', '8', '7', '0'}},
        {"\xE9", {0xE9}},
        {"", {}},
    };
    for (const CASE& c : cases) {
        std::vector<std::uint16_t> codes;
        EXPECT_EQ(parse_text_codes(codes, c.text), static_cast<int>(c.codes.size())) << c.text;
        std::vector<std::uint16_t> expected = c.codes;
        expected.push_back(0);
        EXPECT_EQ(codes, expected) << c.text;
    }
}

TEST_F(FONT_TEST, widths_add_glyphs_and_gaps_less_the_blanks)
{
    struct CASE {
        int font;
        const char* text;
        int width;
    };
    const CASE cases[] = {
        {1, "A", 3},   {1, "AA", 9},       {1, "BA", 7},  {1, "AB", 9}, {1, "A A", 16}, {1, "A|A", 16},
        {1, "", 0},    {1, "#C870#A", 3},  {1, "\x01", 0}, {0, "AAA", 0}, {-1, "A", 0},  {2, "iii i", 5},
    };
    for (const CASE& c : cases) EXPECT_EQ(font_text_width(c.font, c.text), c.width) << c.font << " " << c.text;
    EXPECT_EQ(text_height(1), 5);
    EXPECT_EQ(text_height(0), 0);
    EXPECT_EQ(text_height(-1), 0);
    EXPECT_EQ(text_width(1, "AA"), 9);  // base's measure reaches the loaded font
}

class GLYPH_TEST : public FONT_TEST, public ::testing::WithParamInterface<PIXEL_LAYOUT> {};

TEST_P(GLYPH_TEST, glyph_pixels_blend_ink_over_the_screen_by_fifteenths)
{
    screen_test::FRAME frame(GetParam());
    const bool wide = GetParam() == PIXEL_LAYOUT::rgb565;
    draw_text(100, 50, 1, colour_white, "AA");
    EXPECT_EQ(frame.at(100, 50), colour_white);
    EXPECT_EQ(frame.at(101, 50), wide ? 0x73AE : 0x39CE);  // 7/15 of white over black
    EXPECT_EQ(frame.at(106, 50), colour_white);              // second glyph after a 3-pixel gap
    EXPECT_EQ(frame.columns_not(52, 95, 115, 0), (std::vector<int>{100, 101, 102, 106, 107, 108}));
    // Over a coloured background the partial pixel mixes both.
    draw_rectangle(200, 50, 220, 60, 0, colour_red);
    draw_text(200, 50, 1, colour_blue, "A");
    int r, g, b;
    pixel_to_rgb(frame.at(201, 50), r, g, b);
    EXPECT_EQ(r, (248 * 8 / 15) & 0xF8);
    EXPECT_EQ(b, (248 * 7 / 15) & 0xF8);
    // A glyph that would cross the screen edge is not drawn; the rest of the line is.
    draw_text(795, 100, 1, colour_white, "AAA");
    EXPECT_EQ(frame.at(795, 100), colour_white);
    EXPECT_EQ(frame.at(799, 100), 0);
    draw_text(10, 200, 0, colour_white, "AAA", 0);  // font 0: nothing at all
    EXPECT_TRUE(frame.columns_not(200, 0, 40, 0).empty());
}

TEST_P(GLYPH_TEST, the_caret_stands_before_its_character_or_after_the_last)
{
    screen_test::FRAME frame(GetParam());
    const std::uint16_t ink = colour_yellow;
    struct CASE {
        int caret;
        int column;
    };
    const CASE cases[] = {{0, 100}, {1, 105}, {2, 109}, {-1, -1}};
    int y = 10;
    for (const CASE& c : cases) {
        draw_text(100, y, 1, ink, "AB", c.caret);
        // Row 4 of 'A' and 'B' has ink at 100-102 and 106; anything else there is the caret.
        std::vector<int> extra;
        for (int x : frame.columns_not(y + 2, 90, 120, 0))
            if (x != 100 && x != 101 && x != 102 && x != 106) extra.push_back(x);
        if (c.caret == 0) extra.push_back(100);
        EXPECT_EQ(extra, c.column < 0 ? std::vector<int>{} : std::vector<int>{c.column}) << c.caret;
        if (c.column >= 0) {
            EXPECT_EQ(frame.at(c.column, y + 4), ink);
        }
        y += 10;
    }
}

INSTANTIATE_TEST_SUITE_P(formats, GLYPH_TEST, ::testing::Values(PIXEL_LAYOUT::rgb565, PIXEL_LAYOUT::rgb555),
                         screen_test::layout_name);

TEST_F(FONT_TEST, text_boxes_break_lines_as_the_format_asks)
{
    const int wrap = text_format::word_wrap;
    const std::string long_run(500, 'i');
    struct CASE {
        int font, width, format;
        std::string text;
        std::vector<std::string> lines;
    };
    const CASE cases[] = {
        {1, 30, 0, "AA AA AA", {"AA AA"}},
        // The word moved past the newline begins the next line, a blank before that line's own text.
        {1, 30, 0, "AA AA AA AA\nB", {"AA AA", "AA B"}},
        {1, 30, 0, "AA AA AA\n B", {"AA AA", "AA B"}},
        {1, 30, 0, "AA AA AA\n\nB", {"AA AA", "AA", "B"}},
        {1, 30, 0, "AA AA AA\nAA AA\nB", {"AA AA", "AA AA", "AA B"}},  // the blank may move a word on again
        {1, 30, 0, "AA AAAAAAAA\nB\nB", {"AA", "AAAAA", "AAA B"}},  // a moved word wider than the box
        {1, 30, wrap, "AA AA AA AA AA\nB", {"AA AA", "AA AA", "AA", "B"}},
        {1, 30, wrap, "AA AA AA AA", {"AA AA", "AA AA"}},
        {1, 30, wrap, "AA\n\nAA", {"AA", "", "AA"}},
        {1, 30, wrap, "AA AA#0041#", {"AA AA", "#0041#"}},  // an escape moves whole
        {1, 30, wrap, "AAAAAAAAAA", {"AAAAA", "AAAAA"}},   // a word wider than the box is broken
        {1, 30, 0, "AAAAAAAAAA", {"AAAAA"}},
        {1, 30, wrap, "A\x01\x02 A", {"A A"}},
        {2, 800, wrap, long_run, {long_run.substr(0, 359), long_run.substr(359)}},  // line buffer
        {2, 800, 0, long_run, {long_run.substr(0, 359)}},
        {1, 30, 0, "", {}},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(layout_text_lines(c.width, c.format, c.font, c.text.c_str(), false), c.lines) << c.text;
    EXPECT_EQ(layout_text_lines(30, 0, 1, "", true), std::vector<std::string>{""});
}

TEST_F(FONT_TEST, text_boxes_align_mask_and_engrave)
{
    screen_test::FRAME frame;
    // Box 100..129 x 100..119: one line of height 5 centred at row 100 + (20 - 5) / 2.
    draw_text_box(100, 100, 129, 119, text_format::left, 1, colour_white, "AA");
    EXPECT_EQ(frame.columns_not(107, 90, 140, 0), (std::vector<int>{100, 101, 102, 106, 107, 108}));
    EXPECT_EQ(frame.at(100, 106), 0);
    draw_text_box(100, 200, 129, 219, text_format::right | text_format::top, 1, colour_white, "AA");
    EXPECT_EQ(frame.columns_not(200, 90, 140, 0), (std::vector<int>{121, 122, 123, 127, 128, 129}));
    draw_text_box(100, 300, 129, 319, text_format::top, 1, colour_white, "AA");  // centred: 100 + (30 - 9) / 2
    EXPECT_EQ(frame.columns_not(302, 90, 140, 0), (std::vector<int>{110, 111, 112, 116, 117, 118}));
    // Password: one star per byte, escapes included.
    draw_text_box(100, 400, 199, 419, text_format::left | text_format::password, 1, colour_white, "#0041#A");
    EXPECT_EQ(frame.columns_not(409, 90, 200, 0), (std::vector<int>{100, 104, 108, 112, 116, 120, 124}));
    // Empty text with a caret: the caret at the centre of the box.
    draw_text_box(300, 100, 339, 119, 0, 1, colour_white, "", 0);
    EXPECT_EQ(frame.columns_not(108, 290, 350, 0), std::vector<int>{320});
    // Engraved: light copy one pixel right and down, then the text darker, from the colour at the centre.
    draw_rectangle(300, 200, 339, 219, 0, colour_grey);
    draw_text_box(300, 200, 339, 219, text_format::left | text_format::engraved, 1, colour_red, "A");
    EXPECT_EQ(frame.at(300, 208), rgb_to_pixel(84, 84, 84));
    EXPECT_EQ(frame.at(303, 209), rgb_to_pixel(212, 212, 212));
    EXPECT_EQ(frame.at(304, 209), colour_grey);
}

}  // namespace
