#include <gtest/gtest.h>

#include <random>

#include "base/fonts/glyph_outline.h"
#include "base/fonts/input_stream.h"
#include "base/fonts/memory_handler.h"
#include "tests/fonts/font_fixtures.h"

namespace {

POINT_CODE decode(std::vector<std::uint8_t> bytes, std::uint32_t* used = nullptr)
{
    INPUT_STREAM s(bytes.data(), static_cast<std::uint32_t>(bytes.size()), nullptr);
    const POINT_CODE p = read_point_code(s);
    if (used) *used = s.position();
    return p;
}

}  // namespace

TEST(CompressedGlyph, PointCodes)
{
    struct CASE {
        std::vector<std::uint8_t> bytes;
        int dx, dy;
        bool on_curve;
        std::uint32_t length;
    };
    const CASE cases[] = {
        {{0x00, 0x05}, 2, 0, false, 2},
        {{0x40, 0x05}, 0, 5, true, 2},  // quadrant 1 takes X2 = -0
        {{0x08, 0x98}, 0, 1, false, 2},  // v = 2200: A = B = 1
        {{0x00, 0x00, 0xFF, 0xFF, 0x00, 0x10}, -1, 16, true, 6},
        {{0x40, 0x00, 0xFF, 0xFF, 0x00, 0x10}, -1, 16, false, 6},
        {{0x31, 0x3C, 0x00}, 0, 1, false, 3},  // v = 12604, t = 0: A = B = 1
        {{0x39, 0x3C, 0x00, 0x07}, 0, 7, true, 4},  // v = 14652, t = 7: A = 0, B = 7
        {{0x80, 0x04}, -2, 0, true, 2},  // quadrant 2: (-A, -B)
        {{0xC0, 0x03}, 0, -3, true, 2},  // quadrant 3: (B, -A)
    };
    for (const CASE& c : cases) {
        std::uint32_t used = 0;
        const POINT_CODE p = decode(c.bytes, &used);
        EXPECT_EQ(p.dx, c.dx) << testing::PrintToString(c.bytes);
        EXPECT_EQ(p.dy, c.dy) << testing::PrintToString(c.bytes);
        EXPECT_EQ(p.on_curve, c.on_curve) << testing::PrintToString(c.bytes);
        EXPECT_EQ(used, c.length) << testing::PrintToString(c.bytes);
    }
}

TEST(CompressedGlyph, WriterRoundTripsEveryMoveInItsShortestForm)
{
    std::mt19937 random(7);
    std::vector<std::pair<int, int>> moves = {{0, 0}, {0, 1}, {1, 0}, {-1, 0}, {0, -1}, {51, 51}, {-52, 102},
                                              {362, -723}, {5000, 3}, {-32768, 32767}, {32767, -32768}};
    for (int i = 0; i < 4000; ++i) {
        const int range = i < 2000 ? 800 : 32768;
        moves.push_back({static_cast<int>(random() % (2 * range)) - range, static_cast<int>(random() % (2 * range)) - range});
    }
    for (auto [dx, dy] : moves)
        for (bool on : {true, false}) {
            std::vector<std::uint8_t> bytes;
            write_point_code(bytes, static_cast<std::int16_t>(dx), static_cast<std::int16_t>(dy), on);
            std::uint32_t used = 0;
            const POINT_CODE p = decode(bytes, &used);
            ASSERT_EQ(used, bytes.size());
            ASSERT_EQ(p.dx, dx);
            ASSERT_EQ(p.dy, dy);
            ASSERT_EQ(p.on_curve, on);
            if (std::abs(dx) < 50 && std::abs(dy) < 50) {
                EXPECT_EQ(bytes.size(), 2u) << dx << "," << dy;
            }
        }
}

TEST(CompressedGlyph, ContourLengthsAndPhantomPoints)
{
    // Two contours: 130 points (0x81 0x01 = 129) and 3 points; every point one unit right.
    std::vector<std::uint8_t> data = {0x00, 0x02, 0x81, 0x01, 0x02};
    for (int i = 0; i < 133; ++i) write_point_code(data, 1, static_cast<std::int16_t>(i == 5 ? 40 : 0), true);
    INPUT_STREAM s(data.data(), static_cast<std::uint32_t>(data.size()), nullptr);
    auto o = read_compressed_glyph(s, 10, 500, 20, 900);
    ASSERT_EQ(o->contour_count, 2);
    EXPECT_EQ(o->end_points[0], 129);
    EXPECT_EQ(o->start_points[1], 130);
    EXPECT_EQ(o->point_count, 133);
    EXPECT_EQ(o->x_min, 1);
    EXPECT_EQ(o->y_max, 40);
    const int n = o->point_count;
    EXPECT_EQ(o->unscaled_x[n], 1 - 10);        // origin: x min - left side bearing
    EXPECT_EQ(o->unscaled_x[n + 1], -9 + 500);  // advance
    EXPECT_EQ(o->unscaled_x[n + 2], (-9 + 491) / 2);
    EXPECT_EQ(o->unscaled_y[n + 2], 40 + 20);
    EXPECT_EQ(o->unscaled_y[n + 3], 60 - 900);

    // Truncated point data is refused, not read beyond the glyph.
    data.resize(data.size() - 3);
    INPUT_STREAM t(data.data(), static_cast<std::uint32_t>(data.size()), nullptr);
    EXPECT_THROW(read_compressed_glyph(t, 0, 0, 0, 0), FONT_ERROR);
}

TEST(CompressedGlyph, EmptyGlyphPhantomPoints)
{
    auto o = make_empty_glyph(700, 100, 1200);
    EXPECT_EQ(o->point_count, 0);
    EXPECT_EQ(o->unscaled_x[1], 700);
    EXPECT_EQ(o->unscaled_y[2], 100);
    EXPECT_EQ(o->unscaled_y[3], -1100);
}

TEST(Emboldening, OffsetsAdvancesAndOutline)
{
    EXPECT_EQ(emboldening_offset(2048, 0x18000), 85);
    EXPECT_EQ(emboldening_offset(2048, 0x14000), 42);
    std::vector<std::uint16_t> advances = {1000, 0};
    embolden_advances(advances, 2048, 0x18000);
    EXPECT_EQ(advances, (std::vector<std::uint16_t>{1170, 170}));

    // A clockwise square grows by c on its left and right sides (the corner intersections, computed in
    // 16.16, lose a unit on the right); its top and bottom stay.
    GLYPH_OUTLINE o;
    o.resize_points(4);
    o.contour_count = 1;
    o.start_points = {0};
    o.end_points = {3};
    const int xs[] = {100, 100, 1100, 1100}, ys[] = {0, 1000, 1000, 0};
    for (int i = 0; i < 4; ++i) o.unscaled_x[i] = xs[i], o.unscaled_y[i] = ys[i];
    embolden_outline(o, 2048, 0x18000);
    EXPECT_EQ(std::vector<std::int32_t>(o.unscaled_x.begin(), o.unscaled_x.begin() + 4),
              (std::vector<std::int32_t>{15, 15, 1184, 1184}));
    EXPECT_EQ(std::vector<std::int32_t>(o.unscaled_y.begin(), o.unscaled_y.begin() + 4),
              (std::vector<std::int32_t>{0, 1000, 1000, 0}));
}

TEST(Components, MergeByOffsetAndByMatchingPoints)
{
    auto part = [](int x) {
        GLYPH_OUTLINE o;
        o.resize_points(2);
        o.contour_count = 1;
        o.start_points = {0};
        o.end_points = {1};
        o.x = {x, x + 64, 0, 640, 320, 900, 320, -100};
        o.y = {0, 64, 0, 0, 900, -100, 0, 0};
        return o;
    };
    std::unique_ptr<GLYPH_OUTLINE> composite;
    GLYPH_OUTLINE first = part(0), second = part(0), third = part(0);
    add_component(composite, first, component_flag::xy_values | component_flag::round_to_grid, 70, 0);
    EXPECT_EQ(composite->x[0], 64);  // 70 rounded to the grid
    add_component(composite, second, component_flag::xy_values, 10, 20);
    ASSERT_EQ(composite->point_count, 4);
    EXPECT_EQ(composite->contour_count, 2);
    EXPECT_EQ(composite->start_points[1], 2);
    EXPECT_EQ(composite->end_points[1], 3);
    EXPECT_EQ(composite->x[2], 10);
    EXPECT_EQ(composite->y[3], 84);
    EXPECT_EQ(composite->x[4], 0 + 64);  // the composite keeps its own phantom points
    // Point 1 of the composite on point 0 of the component.
    add_component(composite, third, 0, 1, 0);
    EXPECT_EQ(composite->x[4], composite->x[1]);
    EXPECT_EQ(composite->y[4], composite->y[1]);
    // A point number outside either outline is damage.
    GLYPH_OUTLINE fourth = part(0);
    EXPECT_THROW(add_component(composite, fourth, 0, 99, 0), FONT_ERROR);
}
