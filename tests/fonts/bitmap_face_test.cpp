// The bitmap faces drawn from outline faces: every cell spans its glyph's own advance, the space's too.
#include <gtest/gtest.h>

#include "tests/fonts/font_fixtures.h"
#include "tools/fontconv/font_data.h"

TEST(BITMAP_FACE, every_cell_and_the_space_keep_the_face_s_own_advance)
{
    // The small test font's space advances 600 of 2048 units and its 'A' 1200; no font program moves them.
    const std::vector<std::uint8_t> font = font_fixtures::small_font().build();
    const struct {
        int pixels_per_em, space, letter;
    } cases[] = {{10, 3, 6}, {14, 4, 8}, {20, 6, 12}, {28, 8, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pixels_per_em);
        const fnttool::FONT_SOURCE face = fontconv::draw_bitmap_face(font, c.pixels_per_em);
        ASSERT_GT(face.height, 0);
        EXPECT_EQ(face.glyphs[' '].width, c.space);
        EXPECT_TRUE(face.glyphs[' '].coverage.empty());
        EXPECT_EQ(face.glyphs['A'].width, c.letter);
    }
}
