// The automatic hinter: sizing of the global hints, standard stems, the vertical-only bands, the stored
// 'OLFH' form, and fitting glyphs of the game's faces.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/fonts/auto_hinter.h"
#include "base/fonts/glyph_outline.h"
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

// A glyph of the given contours (font units; false marks an off-curve point), scaled to the context's size.
struct PT {
    std::int32_t x, y;
    bool on = true;
};
GLYPH_OUTLINE make_glyph(const std::vector<std::vector<PT>>& contours, const HINT_CONTEXT& c, int advance = 1200)
{
    GLYPH_OUTLINE g;
    int n = 0;
    for (const auto& contour : contours) n += static_cast<int>(contour.size());
    g.resize_points(n);
    g.contour_count = static_cast<int>(contours.size());
    int p = 0;
    for (const auto& contour : contours) {
        g.start_points.push_back(static_cast<std::int16_t>(p));
        for (const PT& point : contour) {
            g.unscaled_x[static_cast<std::size_t>(p)] = point.x;
            g.unscaled_y[static_cast<std::size_t>(p)] = point.y;
            g.on_curve[static_cast<std::size_t>(p)] = point.on ? 1 : 0;
            ++p;
        }
        g.end_points.push_back(static_cast<std::int16_t>(p - 1));
    }
    g.set_phantom_points(0, advance, 0, 0);
    const std::int64_t U = c.units_per_em;
    for (std::size_t i = 0; i < g.unscaled_x.size(); ++i) {
        g.x[i] = static_cast<std::int32_t>((g.unscaled_x[i] * std::int64_t{c.x_pixels_per_em} * 64 + U / 2) / U);
        g.y[i] = static_cast<std::int32_t>((g.unscaled_y[i] * std::int64_t{c.y_pixels_per_em} * 64 + U / 2) / U);
    }
    return g;
}

std::vector<PT> off_curve(std::vector<PT> points)
{
    for (PT& p : points) p.on = false;
    return points;
}

TEST(AUTO_HINTER, inflections_lie_where_the_turn_changes_sign_away_from_corners)
{
    auto c = sized_context(latin_hints(), 12);
    // A bean: convex all round but for a dent in the top; an octagon turns one way only.
    const std::vector<PT> bean = {{0, 0}, {400, -100}, {800, 0}, {900, 300}, {800, 600}, {400, 450}, {0, 600}, {-100, 300}};
    const std::vector<PT> octagon = {{300, 0}, {600, 0}, {900, 300}, {900, 600}, {600, 900}, {300, 900}, {0, 600}, {0, 300}};
    struct CASE {
        const char* name;
        std::vector<PT> contour;
        std::vector<int> inflections;
    } cases[] = {
        // The dent's turn is met from the convex side at point 5 (halfway from 3 to 6) and left at point 6
        // (halfway from 4 to 7).
        {"smooth bean", off_curve(bean), {5, 6}},
        {"smooth octagon", off_curve(octagon), {}},
        {"bean of corners", bean, {}},  // every on-curve point of the bean turns by more than 5 degrees
    };
    for (const CASE& k : cases) {
        GLYPH_OUTLINE g = make_glyph({k.contour}, *c);
        std::vector<std::int16_t> vertical, horizontal;
        analyse_glyph(*c, g, false, 2, &vertical, &horizontal);
        std::vector<int> found;
        for (int p = 0; p < g.point_count; ++p)
            if (c->flags[static_cast<std::size_t>(p)] & hint_flag::inflection) found.push_back(p);
        EXPECT_EQ(found, k.inflections) << k.name;
    }
}

TEST(AUTO_HINTER, items_close_along_the_axis_fall_into_one_group)
{
    // U = 1000: items more than 2 units apart start a new group.
    auto c = sized_context(latin_hints(), 12, 1000);
    for (const int gap : {1, 2, 3}) {
        GLYPH_OUTLINE g = make_glyph({{{0, 100}, {0, 600}, {700, 600}, {700, 100 + gap}}}, *c);
        ASSERT_EQ(hint_glyph(*c, g, 0, false, false), 0);
        // The bottom edge from (700, 100 + gap) to (0, 100): two items of the y pass.
        EXPECT_EQ(c->group[0] == c->group[3], gap <= 2) << gap;
        EXPECT_NE(c->group[0], c->group[1]);
    }
}

TEST(AUTO_HINTER, with_the_skip_verdict_extremes_are_only_rounded)
{
    auto c = sized_context(latin_hints(), 12);
    // Zigzags whose every point is an x extremum; the top (500, 1480) lies on the capital zone (sized 512)
    // and scales to 555.
    const std::vector<PT> left = {{0, 0}, {400, 200}, {100, 700}, {500, 1480}, {150, 800}, {450, 100}};
    std::vector<PT> right = left;
    for (PT& p : right) p.x += 1000;
    for (const bool both : {true, false}) {
        GLYPH_OUTLINE g = both ? make_glyph({left, right}, *c, 2000) : make_glyph({left}, *c);
        ASSERT_EQ(hint_glyph(*c, g, 0, false, false), 0);
        // Two zigzags give 12 x extrema in 12 points: the verdict. One alone does not, and its top is snapped.
        EXPECT_EQ(c->skip_verdict, both);
        EXPECT_EQ(g.y[3], both ? 576 : 512);
        EXPECT_EQ(g.y[0], 0);
    }
}

TEST(AUTO_HINTER, a_missed_zone_is_reached_by_walking_again)
{
    for (const bool grey : {false, true}) {
        auto c = sized_context(latin_hints(), 12, 2048, grey);
        GLYPH_OUTLINE g = make_glyph({{{300, 0}, {0, 600}, {0, 1480}, {300, 1480}, {300, 700}, {600, 700}}}, *c);
        ASSERT_EQ(hint_glyph(*c, g, 0, false, grey), 0);
        // The top (1480, scaled 555) is first placed at 576 from the shelf (700); walked again with the scale
        // bisected to 0.875 it lands on the capital zone's 512 with the shelf on 256, so nothing is moved
        // afterwards (in grey an interpolation would have left the shelf at 242).
        EXPECT_EQ(g.y[2], 512) << grey;
        EXPECT_EQ(g.y[3], 512) << grey;
        EXPECT_EQ(g.y[4], 256) << grey;
        EXPECT_EQ(g.y[5], 256) << grey;
        EXPECT_EQ(c->scale, 4096);  // the fitting state is reset after the walk
        EXPECT_EQ(c->tries, 0);
    }
}

TEST(AUTO_HINTER, a_neighbour_far_off_across_is_passed_over)
{
    auto c = sized_context(latin_hints(), 12);
    const auto triangle = [](std::int32_t x, std::int32_t y) { return std::vector<PT>{{x, y}, {x + 100, y + 200}, {x + 200, y}}; };
    for (const std::int32_t far : {2000, 0}) {
        GLYPH_OUTLINE g = make_glyph({triangle(0, 300), triangle(far, 400), triangle(0, 500)}, *c, 2400);
        ASSERT_EQ(hint_glyph(*c, g, 0, false, false), 0);
        // Bottoms at 300 (128), 400 (192) and 500 (exactly 187.5). With the middle wedge 2000 units off to the
        // side, the third is placed from the first (192); under it, from the middle one (256).
        EXPECT_EQ(g.y[0], 128);
        EXPECT_EQ(g.y[3], 192);
        EXPECT_EQ(g.y[6], far ? 192 : 256) << far;
    }
}

TEST(AUTO_HINTER, inside_a_placed_stem_no_item_keeps_its_zone)
{
    auto c = sized_context(latin_hints(), 12);
    // A bar from 1000 to 1140 (the standard stem) and a wedge whose top edge lies on the x-height (1062).
    GLYPH_OUTLINE g = make_glyph({{{0, 1000}, {0, 1140}, {1000, 1140}, {1000, 1000}}, {{1200, 1062}, {1400, 1062}, {1300, 800}}}, *c, 1600);
    ASSERT_EQ(hint_glyph(*c, g, 0, false, false), 0);
    // The bar's bottom (375) is placed at 384 and its top a standard stem above; the wedge top, between them,
    // loses its zone: it follows its own stem to the bar's bottom (a pixel) instead of being pulled to the
    // x-height (384), which would have walked the bar down to 320 to make room.
    EXPECT_EQ(g.y[0], 384);
    EXPECT_EQ(g.y[1], 448);
    EXPECT_EQ(g.y[4], 448);
    EXPECT_EQ(g.y[6], 320);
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

namespace {

TEST(AUTO_HINTER, the_advance_is_the_scaled_advance_rounded_whatever_the_fitting_does)
{
    // Both fragment types (the origin and advance are items of the x pass in type 1), stems and bearings of
    // every size, including a glyph of no advance.
    for (const int units : {512, 2048}) {
        for (int ppem = 9; ppem <= 22; ++ppem) {
            auto c = sized_context(latin_hints(), ppem, units);
            const int u = units / 64;
            for (const int advance : {0, 17 * u, 23 * u, 41 * u}) {
                GLYPH_OUTLINE g = make_glyph({{{2 * u, 0}, {2 * u, 40 * u}, {5 * u, 40 * u}, {5 * u, 0}},
                                              {{12 * u, 0}, {12 * u, 30 * u}, {16 * u, 30 * u}, {16 * u, 0}}},
                                             *c, advance);
                const int n = g.point_count;
                const std::int32_t rounded = (g.x[static_cast<std::size_t>(n + 1)] - g.x[static_cast<std::size_t>(n)] + 32) & ~63;
                ASSERT_EQ(hint_glyph(*c, g, 0, false, false), 0);
                EXPECT_EQ(g.x[static_cast<std::size_t>(n + 1)] - g.x[static_cast<std::size_t>(n)], rounded)
                    << units << " units, " << ppem << " px, advance " << advance;
            }
        }
    }
}

}  // namespace
