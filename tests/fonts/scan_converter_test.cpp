/*
 * Draws small outlines given in 26.6 pixel units and checks the bitmap, the edges and the dropout
 * flags that come back. SHAPE gathers contours, convert lends them to a SCAN_CONVERTER and copies
 * the outcome into a RESULT, and rows prints a 1-bit RESULT as text for comparison. Grey 5 gives a
 * byte per pixel and grey 0 a bit per pixel, so lit and rows suit only the latter.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "base/fonts/memory_handler.h"
#include "base/fonts/scan_converter.h"

namespace {

// x, y and on run in parallel over all points; starts and ends hold each contour's first and last
// index, both inclusive. A contour needs at least one point and one flag per point, or the flags
// of later contours shift.
struct SHAPE {
    std::vector<std::int16_t> starts, ends;
    std::vector<std::int32_t> x, y;
    std::vector<std::uint8_t> on;

    // A rectangle in 26.6, clockwise unless reversed.
    SHAPE& rectangle(int x1, int y1, int x2, int y2, bool reversed = false)
    {
        std::vector<std::pair<int, int>> p = {{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}};
        // Reversing keeps the same edges but flips the sign of the winding.
        if (reversed) std::reverse(p.begin(), p.end());
        return contour(p, {1, 1, 1, 1});
    }
    SHAPE& contour(const std::vector<std::pair<int, int>>& points, const std::vector<std::uint8_t>& on_curve)
    {
        starts.push_back(static_cast<std::int16_t>(x.size()));
        for (auto [px, py] : points) x.push_back(px), y.push_back(py);
        on.insert(on.end(), on_curve.begin(), on_curve.end());
        ends.push_back(static_cast<std::int16_t>(x.size() - 1));
        return *this;
    }
};

struct RESULT {
    int width = 0, height = 0, row_length = 0, top = 0, left = 0;
    std::vector<std::uint8_t> bitmap;
    bool x_dropout = false, y_dropout = false;
    // The leftmost pixel is the high bit: column 9 reads byte 1 with mask 0x40.
    bool lit(int column, int row) const { return bitmap[row * row_length + column / 8] & (0x80 >> (column % 8)); }
};

// The outline only points into s, so s must stay alive and unchanged until the fill is done.
// RESULT owns a copy of the pixels because the converter and its handler end with this call.
RESULT convert(const SHAPE& s, int grey, bool x_dropout = false, bool y_dropout = false, bool bounds_only = false)
{
    int error = 0;
    auto handler = MEMORY_HANDLER::create(error);
    SCAN_OUTLINE o;
    o.contour_count = static_cast<int>(s.starts.size());
    o.start_points = s.starts.data();
    o.end_points = s.ends.data();
    o.x = s.x.data();
    o.y = s.y.data();
    o.on_curve = s.on.data();
    o.point_count = static_cast<int>(s.x.size());
    SCAN_CONVERTER c(*handler, o, grey, x_dropout, y_dropout, 8);
    c.scan_fill(bounds_only);
    RESULT r{c.width(), c.height(), c.row_length(), c.top_edge(), c.left_edge(), {}, c.x_dropout_added(), c.y_dropout_added()};
    if (c.bitmap()) r.bitmap.assign(c.bitmap(), c.bitmap() + r.row_length * r.height);
    return r;
}

std::string rows(const RESULT& r)
{
    std::string s;
    for (int row = 0; row < r.height; ++row) {
        for (int column = 0; column < r.width; ++column) s += r.lit(column, row) ? '#' : '.';
        s += '\n';
    }
    return s;
}

}  // namespace

TEST(ScanConverter, FilledSquareGivesFullCoverage)
{
    SHAPE square;
    square.rectangle(0, 0, 640, 640);
    const RESULT grey = convert(square, 5);
    EXPECT_EQ(grey.width, 10);
    EXPECT_EQ(grey.height, 10);
    EXPECT_EQ(grey.row_length, 10);
    EXPECT_EQ(grey.top, 640);
    EXPECT_EQ(grey.left, 0);
    EXPECT_EQ(grey.bitmap, std::vector<std::uint8_t>(100, full_coverage));

    const RESULT mono = convert(square, 0);
    EXPECT_EQ(mono.row_length, 2);
    for (int row = 0; row < 10; ++row) {
        EXPECT_EQ(mono.bitmap[row * 2], 0xFF);
        // Ten pixels need two bytes: columns 8 and 9 take the top two bits, 0x80 + 0x40, and the
        // padding stays clear.
        EXPECT_EQ(mono.bitmap[row * 2 + 1], 0xC0);
    }
}

TEST(ScanConverter, PartialCoverageSurvivesTheColumnPass)
{
    // Half a pixel wide: the row pass gives 64 and the column pass's full value barely moves it.
    SHAPE strip;
    strip.rectangle(0, 0, 32, 640);
    const RESULT r = convert(strip, 5);
    EXPECT_EQ(r.width, 1);
    EXPECT_EQ(r.bitmap, std::vector<std::uint8_t>(10, 64));
}

TEST(ScanConverter, NonZeroWinding)
{
    // The rectangles overlap from x 320 to 640, columns 5 to 9. Equal directions wind to 2 there
    // and fill; opposite ones cancel to 0 and leave a hole.
    SHAPE same, opposite;
    same.rectangle(0, 0, 640, 320).rectangle(320, 0, 960, 320);
    opposite.rectangle(0, 0, 640, 320).rectangle(320, 0, 960, 320, true);
    EXPECT_EQ(rows(convert(same, 0)),
              "###############\n###############\n###############\n###############\n###############\n");
    EXPECT_EQ(rows(convert(opposite, 0)),
              "#####.....#####\n#####.....#####\n#####.....#####\n#####.....#####\n#####.....#####\n");
    const RESULT grey = convert(same, 5);
    EXPECT_EQ(grey.bitmap, std::vector<std::uint8_t>(75, full_coverage));  // winding 2 is inside once
}

TEST(ScanConverter, DropoutControlLightsThinStems)
{
    // 32 units wide, centred on the line between two pixel centres.
    SHAPE stem;
    // Pixel centres lie at 32 and 96, and 48 to 80 holds neither, so the plain fill stays blank.
    // Dropout control must light just one of the two columns.
    stem.rectangle(48, 0, 80, 640);
    const RESULT plain = convert(stem, 0);
    EXPECT_EQ(rows(plain).find('#'), std::string::npos);
    EXPECT_FALSE(plain.x_dropout);
    const RESULT fixed = convert(stem, 0, true);
    EXPECT_TRUE(fixed.x_dropout);
    for (int row = 0; row < fixed.height; ++row) {
        EXPECT_FALSE(fixed.lit(0, row));
        EXPECT_TRUE(fixed.lit(1, row));
    }
    // A thin bar lying down needs the column pass.
    SHAPE bar;
    bar.rectangle(0, 48, 640, 80);
    const RESULT lying = convert(bar, 0, false, true);
    EXPECT_TRUE(lying.y_dropout);
    EXPECT_EQ(rows(lying), "##########\n..........\n");
}

TEST(ScanConverter, CurvesStartWhereTheContourAllows)
{
    // The same closed curve, once starting on its on-curve point and once on an off-curve point with
    // the on-curve point last.
    SHAPE on_first, off_first;
    on_first.contour({{0, 0}, {0, 640}, {640, 640}, {640, 0}}, {1, 0, 1, 0});
    off_first.contour({{0, 640}, {640, 640}, {640, 0}, {0, 0}}, {0, 1, 0, 1});
    const RESULT a = convert(on_first, 5), b = convert(off_first, 5);
    EXPECT_EQ(a.bitmap, b.bitmap);
    // Guards against both bitmaps being equal only because they are empty.
    EXPECT_GT(a.width, 4);
    // All off-curve: the walk starts at the midpoint of the last and first points.
    SHAPE all_off;
    // Here that midpoint is (0, 320), halfway between (0, 0) and (0, 640).
    all_off.contour({{0, 640}, {640, 640}, {640, 0}, {0, 0}}, {0, 0, 0, 0});
    const RESULT c = convert(all_off, 5);
    EXPECT_GT(c.width, 3);
    EXPECT_GT(std::accumulate(c.bitmap.begin(), c.bitmap.end(), 0), 0);
}

TEST(ScanConverter, BoundsOnlyGivesGeometryWithoutBitmap)
{
    SHAPE square;
    // Edges snap outward to whole pixels: 200 / 64 = 3.1 ends in column 3, and 300 / 64 = 4.7 ends
    // in row 4, whose upper edge is 5 * 64 = 320.
    square.rectangle(-128, -64, 200, 300);
    const RESULT r = convert(square, 5, false, false, true);
    EXPECT_EQ(r.left, -128);
    EXPECT_EQ(r.width, 6);   // -2 .. 3
    EXPECT_EQ(r.height, 6);  // -1 .. 4
    EXPECT_EQ(r.top, 320);
    EXPECT_TRUE(r.bitmap.empty());
}

TEST(ScanConverter, FilterKeepsTheCoverageOfARow)
{
    const std::uint8_t one[] = {126};
    // The five taps weigh 1, 2, 3, 2, 1 ninths, so 126 spreads to 14, 28, 42, 28, 14 and still
    // sums to 126. Each row grows by two pixels at either end.
    EXPECT_EQ(filter_bitmap_horizontal(one, 1, 1, 1), (std::vector<std::uint8_t>{14, 28, 42, 28, 14}));
    const std::uint8_t row[] = {126, 126, 126, 126, 0, 0, 0, 0};  // row length 8, width 4, two rows
    const auto out = filter_bitmap_horizontal(row, 4, 2, 4);
    ASSERT_EQ(out.size(), 16u);
    EXPECT_EQ(std::accumulate(out.begin(), out.begin() + 8, 0), 4 * 126);
    // The empty second row must stay empty: nothing spills over from the row before.
    EXPECT_EQ(std::accumulate(out.begin() + 8, out.end(), 0), 0);
}
