// The automatic hinter: sizing of the global hints, standard stems, the vertical-only bands, the stored
// 'OLFH' form, and fitting glyphs of the game's faces.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/fonts/auto_hinter.h"
#include "base/fonts/input_stream.h"
#include "tests/fonts/font_fixtures.h"

namespace {

std::unique_ptr<HINT_CONTEXT> sized_context(const GLOBAL_HINTS& hints, int ppem, int units_per_em = 2048, bool grey = false)
{
    std::unique_ptr<HINT_CONTEXT> c;
    EXPECT_EQ(hint_context_create(100, units_per_em, c), 0);
    EXPECT_EQ(hint_set_globals(*c, &hints, units_per_em < 1000 ? 1 : 2), 0);
    c->grey = grey;
    bool small = false;
    EXPECT_EQ(hint_set_size(*c, ppem, ppem, small), 0);
    return c;
}

GLOBAL_HINTS latin_hints()
{
    GLOBAL_HINTS h{};
    auto zone = [&](int i, int flat, int overshoot) {
        h.zones[i].flat = static_cast<std::int16_t>(flat);
        h.zones[i].overshoot = static_cast<std::int16_t>(overshoot);
        h.zones[i].round = static_cast<std::int16_t>(flat + overshoot);
    };
    zone(hint_zone::ascender, 1556, 30);
    zone(hint_zone::capital, 1466, 30);
    zone(hint_zone::figure, 1472, 30);
    zone(hint_zone::x_height, 1062, 30);
    zone(hint_zone::baseline, 0, -30);
    zone(hint_zone::descender, -426, -30);
    h.vertical_stems[0] = 150;
    h.horizontal_stems[0] = 140;
    return h;
}

TEST(AUTO_HINTER, heights_follow_the_rounded_x_height_and_overshoots_show_late)
{
    const GLOBAL_HINTS h = latin_hints();
    auto at_12 = sized_context(h, 12);
    // x-height 1062 is exactly 398 and sized 384; the capital height's 550 is corrected by -14 to 536: 512.
    EXPECT_EQ(at_12->sized[2 * hint_zone::x_height], 384);
    EXPECT_EQ(at_12->sized[2 * hint_zone::capital], 512);
    // A 30-unit overshoot is 11 at 12 pixels per em: round and flat edges coincide; at 60 it is one pixel.
    EXPECT_EQ(at_12->sized[2 * hint_zone::capital + 1], at_12->sized[2 * hint_zone::capital]);
    EXPECT_EQ(at_12->sized[2 * hint_zone::baseline + 1], 0);
    auto at_60 = sized_context(h, 60);
    EXPECT_EQ(at_60->sized[2 * hint_zone::capital + 1] - at_60->sized[2 * hint_zone::capital], 64);
    EXPECT_EQ(at_60->sized[2 * hint_zone::baseline + 1], -64);
}

TEST(AUTO_HINTER, stems_near_the_first_merge_and_grey_is_never_small)
{
    GLOBAL_HINTS h = latin_hints();
    h.vertical_stems[1] = 160;  // 60 against 56: merged
    h.vertical_stems[2] = 300;  // 113: kept
    auto c = sized_context(h, 12);
    EXPECT_EQ(c->sized[72], 56);
    EXPECT_EQ(c->sized[73], 56);
    EXPECT_EQ(c->sized[74], 113);
    EXPECT_EQ(c->sized[75], 0);
    for (bool grey : {false, true}) {
        auto small_context = sized_context(h, 8, 2048, grey);
        bool small = false;
        hint_set_size(*small_context, 8, 8, small);
        EXPECT_EQ(small, !grey);
    }
}

TEST(AUTO_HINTER, stem_widths_snap_round_and_keep_a_minimum)
{
    GLOBAL_HINTS h = latin_hints();
    h.vertical_stems[0] = 171;  // 64 at 12 pixels per em
    auto c = sized_context(h, 12);
    ASSERT_EQ(c->sized[72], 64);
    struct CASE {
        std::int32_t width;
        int stem;
        bool grey;
        std::int32_t fitted;
    } cases[] = {
        {56, 72, false, 64},  // moved 8 to the standard stem, one pixel
        {20, -1, false, 64},  // rounds to 0, the minimum gives a pixel
        {20, -1, true, 32},   // grey along x: half a pixel
        {12, -1, true, 24},   // grey along x: doubled
        {40, -1, true, 64},   // grey along x: from half a pixel on, whole pixels
    };
    for (const CASE& k : cases) {
        c->grey = k.grey;
        EXPECT_EQ(hint_stem_width(*c, k.width, k.stem, true, true), k.fitted) << k.width << (k.grey ? " grey" : "");
    }
}

TEST(AUTO_HINTER, vertical_only_bands_map_heights_and_refuse_disorder)
{
    GLOBAL_HINTS h = latin_hints();
    auto c = sized_context(h, 12);
    GLYPH_OUTLINE g;
    g.resize_points(4);
    g.point_count = 4;
    const std::int32_t heights[8] = {1466, 1062, 0, -426, 2000, 700, -600, 0};
    for (int i = 0; i < 8; ++i) g.unscaled_y[static_cast<std::size_t>(i)] = heights[i];
    ASSERT_EQ(hint_glyph(*c, g, 3, false, false), 0);
    // Each zone height lands on its sized edge (within the band formula's rounding).
    EXPECT_EQ(g.y[0], 512);
    EXPECT_NEAR(g.y[1], 384, 1);
    EXPECT_NEAR(g.y[2], 0, 1);
    EXPECT_NEAR(g.y[3], c->sized[2 * hint_zone::descender], 1);
    EXPECT_GT(g.y[4], 512);
    EXPECT_GT(g.y[5], 0);
    EXPECT_LT(g.y[5], 384);
    // An x-height equal to the capital height is a band of no height: it maps like its neighbour.
    GLOBAL_HINTS flat = h;
    flat.zones[hint_zone::x_height] = flat.zones[hint_zone::capital];
    auto d = sized_context(flat, 12);
    EXPECT_EQ(hint_glyph(*d, g, 3, false, false), 0);
    // A descender above the baseline refuses.
    GLOBAL_HINTS disorder = h;
    disorder.zones[hint_zone::descender].flat = 100;
    auto e = sized_context(disorder, 12);
    EXPECT_EQ(hint_glyph(*e, g, 3, false, false), -100);
    // A damaged context answers -1.
    e->tail_magic = 0;
    EXPECT_EQ(hint_glyph(*e, g, 3, false, false), -1);
    EXPECT_EQ(hint_context_delete(e), -1);
    e->tail_magic = HINT_CONTEXT::tail_magic_value;
}

TEST(AUTO_HINTER, stored_global_hints_round_trip_and_short_tables_are_refused)
{
    GLOBAL_HINTS h = latin_hints();
    h.horizontal_stems[11] = -5;
    const std::vector<std::uint8_t> stored = write_global_hints(h);
    ASSERT_EQ(stored.size(), static_cast<std::size_t>(stored_global_hints_size));
    INPUT_STREAM s(stored.data(), static_cast<std::uint32_t>(stored.size()), nullptr);
    GLOBAL_HINTS back{};
    ASSERT_TRUE(read_global_hints(back, s));
    EXPECT_EQ(write_global_hints(back), stored);
    EXPECT_EQ(+back.zones[hint_zone::baseline].round, -30);
    INPUT_STREAM short_stream(stored.data(), 89, nullptr);
    GLOBAL_HINTS untouched = h;
    EXPECT_FALSE(read_global_hints(untouched, short_stream));
    EXPECT_EQ(write_global_hints(untouched), stored);
}

TEST(AUTO_HINTER, the_game_faces_carry_measured_hints)
{
    const auto truetype = font_fixtures::dejavu("DejaVuSans.ttf");
    if (truetype.empty()) GTEST_SKIP() << "DejaVuSans.ttf not installed";
    std::string error;
    font_fixtures::OPEN_FONT f(convert_to_compressed_face(truetype, error));
    ASSERT_TRUE(f.font) << error;
    auto table = f.font->open_table(global_hints_tag);
    ASSERT_TRUE(table);
    GLOBAL_HINTS h{};
    ASSERT_TRUE(read_global_hints(h, *table));
    // DejaVu Sans: x-height 1120, capital height 1493, baseline 0, descender -426 (font units of 2048).
    EXPECT_EQ(+h.zones[hint_zone::x_height].flat, 1120);
    EXPECT_EQ(+h.zones[hint_zone::capital].flat, 1493);
    EXPECT_EQ(+h.zones[hint_zone::baseline].flat, 0);
    EXPECT_GT(+h.zones[hint_zone::x_height].overshoot, 0);
    EXPECT_LT(+h.zones[hint_zone::baseline].overshoot, 0);
    EXPECT_GT(+h.vertical_stems[0], 150);
    EXPECT_LT(+h.vertical_stems[0], 250);
    // Hinted glyphs sit on whole pixels at their heights: the top of 'x' and 'H' at 12 pixels per em.
    SCALER_MATRIX m{12 << 16, 0, 0, 12 << 16};
    scaler_set_transform(*f.scaler, false, 72, 72, &m, false, f.error);
    for (char c : {'x', 'H', 'o'}) {
        ASSERT_EQ(f.render(static_cast<std::uint8_t>(c), 0, render_command::bitmap | render_command::truetype_hint), 0);
        EXPECT_EQ(f.scaler->bitmap_top % 64, 0);
        EXPECT_EQ(f.scaler->bitmap_height, c == 'H' ? 9 : 7) << c;
    }
}

}  // namespace
