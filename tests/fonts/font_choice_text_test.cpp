// The text code on the headless screen through the font choice: the same lines drawn with the bitmap
// fonts and with the outline faces, measuring that follows what draws, a face that cannot be opened, and
// the right-end markers of GUI objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/draw.h"
#include "base/display/graphics.h"
#include "base/display_services.h"
#include "base/fonts/outline_fonts.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/fonts/font_fixtures.h"
#include "tests/support/recording_reports.h"
#include "tools/fontconv/font_data.h"

namespace {

// Font numbers with outline faces: face, size, line height, offset of the face's y, render flags.
struct OUTLINE_FONT {
    OUTLINE_FACE_KIND face;
    int size, line_height, offset, flags;
};
const OUTLINE_FONT outline_font[font_count] = {
    {OUTLINE_FACE_KIND::symbol, 9, 15, 3, 0x200}, {OUTLINE_FACE_KIND::small, 9, 15, 3, 0x200},
    {OUTLINE_FACE_KIND::small, 10, 18, 4, 0x200}, {OUTLINE_FACE_KIND::medium, 14, 21, 4, 0x200},
    {OUTLINE_FACE_KIND::medium, 16, 24, 4, 0x200}, {OUTLINE_FACE_KIND::medium, 18, 27, 4, 0x200},
    {OUTLINE_FACE_KIND::large, 20, 39, 9, 0x280},  {OUTLINE_FACE_KIND::large, 22, 45, 11, 0x280}};

const char* const sample = "Goal! 3-1 M\xFCnchen|#0041#";
const char* const markers = "()*+,-./";
constexpr int caret_font = 3, caret_index = 4;
constexpr int band = 70;  // rows given to each font number's line

int line_top(int font) { return 8 + band * font; }
const char* text_of(int font) { return font == 0 ? markers : sample; }

std::vector<std::uint16_t> codes_of(const char* text)
{
    std::vector<std::uint16_t> codes;
    parse_text_codes(codes, text);
    return codes;
}

platform::FRAME_BUFFER& screen() { return *drawing_surface(); }
std::uint16_t pixel(int x, int y) { return surface_pixel(screen(), x, y); }

// The same block of lines, one for each font number, at the given left edge; font 3 carries a caret.
void draw_block(int x)
{
    for (int font = 0; font < font_count; ++font)
        draw_text(x, line_top(font), font, colour_yellow, text_of(font), font == caret_font ? caret_index : -1);
}

// Pixels of the screen differing from the background in the rectangle, and the rightmost such column.
int ink(int x1, int y1, int x2, int y2, int* rightmost = nullptr)
{
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (pixel(x, y) != colour_navy) {
                ++n;
                if (rightmost) *rightmost = std::max(*rightmost, x);
            }
    return n;
}

// The blank columns between the first glyph's ink and the next ink of a line drawn alone at (10, 10).
int gap_after_first_glyph(int font, const char* text)
{
    draw_rectangle(0, 0, 799, 599, 0, colour_navy);
    draw_text(10, 10, font, colour_yellow, text);
    const auto inked = [&](int x) { return ink(x, 10, x, 10 + text_height(font) - 1) > 0; };
    int x = 0;
    while (x < 800 && !inked(x)) ++x;
    while (x < 800 && inked(x)) ++x;
    const int blank = x;
    while (x < 800 && !inked(x)) ++x;
    return x - blank;
}

}  // namespace

class FontChoiceText : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        data_ = new test_support::TEMP_FOLDER();
        ASSERT_EQ(fontconv::write_font_data(font_fixtures::dejavu_folder(), data_->path()), "");
    }
    static void TearDownTestSuite()
    {
        delete data_;
        data_ = nullptr;
    }
    void SetUp() override
    {
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        outline_fonts().reset();
        outline_fonts().set_folders(data_->path().string(), user_fonts_.path().string());
        set_font_folder(data_->path().string());
        ASSERT_EQ(set_graphics_mode(800, 600, graphics_flag_back_buffer, font_choice_bitmap, 0, "Tactivo"), 1);
        draw_rectangle(0, 0, 799, 599, 0, colour_navy);
    }
    void TearDown() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        if (HasFailure())
            platform::write_png(screen(), (test_support::artefact_folder() /
                                           (std::string("FontChoiceText_") + info->name() + ".png")).string());
        set_current_display(nullptr);
        close_graphics();
        set_font_folder("");
        outline_fonts().reset();
    }

    static test_support::TEMP_FOLDER* data_;
    test_support::TEMP_FOLDER user_fonts_;
};
test_support::TEMP_FOLDER* FontChoiceText::data_ = nullptr;

TEST_F(FontChoiceText, SameTextDrawsWithBitmapFontsOrOutlineFaces)
{
    // Bitmap fonts on the left half. Font 0 has none: no height, no width, no ink.
    draw_block(10);
    int bitmap_width[font_count];
    for (int font = 0; font < font_count; ++font) {
        EXPECT_FALSE(draws_with_outline_face(font));
        EXPECT_EQ(text_height(font), bitmap_font(font).height);
        bitmap_width[font] = text_width(font, text_of(font));
        EXPECT_EQ(bitmap_width[font], font_text_width(font, text_of(font)));
    }
    EXPECT_EQ(text_height(0), 0);
    EXPECT_EQ(bitmap_width[0], 0);
    EXPECT_EQ(ink(0, line_top(0), 399, line_top(1) - 1), 0);

    // The switch to the built-in outline faces; the same block on the right half.
    ASSERT_EQ(load_fonts(font_choice_built_in), 1);
    EXPECT_EQ(font_choice(), font_choice_built_in);
    draw_block(410);

    // Every line is exactly what its face draws at its size, offset and flags, and the caret stands at
    // the pen before the caret-th glyph, one line height tall.
    std::vector<std::uint16_t> reference_pixels(800 * 600, colour_navy);
    platform::FRAME_BUFFER reference = screen();
    reference.pixels = reference_pixels.data();
    reference.pitch = 800;
    for (int font = 0; font < font_count; ++font) {
        const OUTLINE_FONT& f = outline_font[font];
        EXPECT_TRUE(draws_with_outline_face(font));
        EXPECT_EQ(text_height(font), f.line_height);
        OUTLINE_FACE& face = outline_fonts().face(f.face);
        const auto codes = codes_of(text_of(font));
        face.draw_outline_text(reference, 410, line_top(font) + f.offset, f.flags, f.size, colour_yellow, codes.data(),
                               nullptr);
        // Measured through the same face (flags 0), also by base's hook.
        const int width = face.measure_outline_text(0, f.size, codes.data());
        EXPECT_EQ(font_text_width(font, text_of(font)), width) << "font " << font;
        EXPECT_EQ(text_width(font, text_of(font)), width) << "font " << font;
        if (font >= 1 && font <= 5) {  // unshadowed: the ink ends where the measure does
            int rightmost = 0;
            ASSERT_GT(ink(405, line_top(font), 799, line_top(font) + band - 1, &rightmost), 0);
            EXPECT_NEAR(rightmost, 410 + width - 1, 1) << "font " << font;
        }
    }
    std::int64_t pen = std::int64_t{410} << 16;
    OUTLINE_FACE& medium = outline_fonts().face(OUTLINE_FACE_KIND::medium);
    for (int i = 0; i < caret_index; ++i) pen += medium.get_cached_glyph(0, 14, static_cast<std::uint8_t>(sample[i])).advance;
    const int caret_x = static_cast<int>((pen + 0x8000) >> 16);
    for (int y = line_top(caret_font); y < line_top(caret_font) + outline_font[caret_font].line_height; ++y)
        reference_pixels[static_cast<std::size_t>(y) * 800 + caret_x] = colour_yellow;
    int differing = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 405; x < 800; ++x) differing += pixel(x, y) != reference_pixels[static_cast<std::size_t>(y) * 800 + x];
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(pixel(caret_x, line_top(caret_font) + 20), colour_yellow);
    EXPECT_GT(ink(405, line_top(0), 799, line_top(1) - 1), 20);  // the symbol face's markers

    // The faces measure differently from the bitmap fonts, so a measure that did not follow the switch
    // would show here.
    int measured_differently = 0;
    for (int font = 1; font < font_count; ++font) measured_differently += bitmap_width[font] != text_width(font, sample);
    EXPECT_GT(measured_differently, 3);
    EXPECT_TRUE(platform::write_png(screen(), (test_support::artefact_folder() / "font_choice_switch.png").string()));

    // And back: the bitmap fonts again draw exactly the left half's lines.
    ASSERT_EQ(load_fonts(font_choice_bitmap), 1);
    draw_rectangle(400, 0, 799, 599, 0, colour_navy);
    draw_block(410);
    differing = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 390; ++x) differing += pixel(x, y) != pixel(x + 400, y);
    EXPECT_EQ(differing, 0);
    for (int font = 0; font < font_count; ++font) EXPECT_EQ(text_width(font, text_of(font)), bitmap_width[font]);
}

// A bitmap face's space cell spans the face's own space advance, so a word gap is a letter gap and more
// than a whole space wider ("3-1 M\xFCnchen" reads as two words).
TEST_F(FontChoiceText, bitmap_word_gaps_are_a_whole_space_wider_than_letter_gaps)
{
    for (int font = 1; font < font_count; ++font) {
        SCOPED_TRACE(font);
        const fontconv::BITMAP_FACE_PLAN& plan = fontconv::bitmap_face_plans()[static_cast<std::size_t>(font - 1)];
        font_fixtures::OPEN_FONT face(font_fixtures::read_bytes(data_->file(plan.outline_face)));
        ASSERT_TRUE(face.font);
        int advance = 0, advance_height = 0;
        face.font->font_read_glyph(face.font->font_char_to_glyph(' '), advance, advance_height);
        const int units = face.font->font_units_per_em();
        const int space = (advance * plan.pixels_per_em + units / 2) / units;
        EXPECT_NEAR(bitmap_font(font).glyphs[' '].width, space, 1);
        EXPECT_GE(gap_after_first_glyph(font, "1 M") - gap_after_first_glyph(font, "1M"), space);
    }
}

TEST_F(FontChoiceText, FontsWhoseFaceCannotOpenKeepTheirBitmapFont)
{
    const int bitmap_height = text_height(1);
    const int bitmap_width = text_width(1, sample);
    draw_text(10, 10, 1, colour_yellow, sample);
    // A data folder without the small face.
    test_support::TEMP_FOLDER partial;
    for (const char* name : {"medium.olf", "large.olf", "symbol.ttf"})
        std::filesystem::copy_file(data_->file(name), partial.file(name));
    outline_fonts().set_folders(partial.path().string(), user_fonts_.path().string());
    ASSERT_EQ(load_fonts(font_choice_built_in), 1);
    for (int font = 0; font < font_count; ++font) EXPECT_EQ(draws_with_outline_face(font), font != 1 && font != 2) << font;
    EXPECT_EQ(text_height(1), bitmap_height);
    EXPECT_EQ(text_width(1, sample), bitmap_width);
    EXPECT_EQ(text_height(3), 21);
    draw_text(410, 10, 1, colour_yellow, sample);
    int differing = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 390; ++x) differing += pixel(x, y) != pixel(x + 400, y);
    EXPECT_EQ(differing, 0);
}

TEST_F(FontChoiceText, RightEndMarkersAreSymbolFaceCharactersWithOutlineFaces)
{
    // A down marker: a red mask with the bitmap fonts, the symbol face's '-' in the text colour otherwise.
    auto draw_marked_object = [] {
        DISPLAY display;
        display.add_object(1 | 0x40000, 100, 400, 200, 420, 0, 0, 0x10, static_cast<std::int16_t>(colour_grey), 0, 0x1, 1,
                           static_cast<std::int16_t>(colour_white), "", 0, 0, 0, -1);
        display.draw();
    };
    auto count = [](std::uint16_t colour, int x1, int x2) {
        int n = 0;
        for (int y = 400; y <= 420; ++y)
            for (int x = x1; x <= x2; ++x) n += pixel(x, y) == colour;
        return n;
    };
    draw_marked_object();
    EXPECT_GT(count(colour_red, 190, 196), 20);
    EXPECT_EQ(count(colour_white, 100, 200), 0);

    ASSERT_EQ(load_fonts(font_choice_built_in), 1);
    draw_marked_object();
    EXPECT_EQ(count(colour_red, 100, 200), 0);
    EXPECT_GT(count(colour_white, 180, 196), 3);  // right aligned in the box shortened by 4 pixels
    EXPECT_EQ(count(colour_white, 100, 170) + count(colour_white, 197, 200), 0);
}
