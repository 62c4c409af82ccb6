// Turns a glyph's final outline (26.6, quadratic contours) into a 1-bit or grey bitmap by the non-zero
// winding rule, sampling at pixel centres along rows and, for grey output or vertical dropout control,
// along columns too.
#pragma once

#include <cstdint>
#include <vector>

class MEMORY_HANDLER;

// The reusable block of the memory handler that holds the bitmap from one glyph to the next.
constexpr int bitmap_reusable_block = 5;
// Grey coverage of a fully covered pixel.
constexpr int full_coverage = 126;

struct SCAN_OUTLINE {
    int contour_count = 0;
    const std::int16_t* start_points = nullptr;
    const std::int16_t* end_points = nullptr;
    const std::int32_t* x = nullptr;
    const std::int32_t* y = nullptr;
    const std::uint8_t* on_curve = nullptr;
    int point_count = 0;  // every start and end point lies below it
    std::uint8_t curve_order = 2;
};

class SCAN_CONVERTER {
public:
    // scan_convert_create: adds every edge of the outline.
    SCAN_CONVERTER(MEMORY_HANDLER& handler, const SCAN_OUTLINE& outline, int grey_level, bool x_dropout,
                   bool y_dropout, std::int32_t flatness);
    // scan_fill: computes the bounds and, unless bounds_only, allocates the zeroed bitmap (from the
    // handler's reusable bitmap block) and fills it. The bitmap then belongs to the caller.
    void scan_fill(bool bounds_only);

    int width() const { return right_ - left_; }
    int height() const { return top_ - bottom_; }
    int row_length() const { return row_length_; }
    std::int32_t top_edge() const { return top_ << 6; }
    std::int32_t left_edge() const { return left_ << 6; }
    std::uint8_t* bitmap() const { return bitmap_; }
    bool x_dropout_added() const { return x_dropout_added_; }
    bool y_dropout_added() const { return y_dropout_added_; }

private:
    struct CROSSING {
        std::int32_t line;   // row or column number
        std::int32_t value;  // 2 x position + direction
    };
    void add_contour(const SCAN_OUTLINE& o, int first, int last);
    void scan_add_line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void scan_add_curve(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void add_crossings(std::vector<CROSSING>& list, std::int32_t a1, std::int32_t b1, std::int32_t a2, std::int32_t b2);
    void fill_grey();
    void fill_mono();
    std::uint8_t* pixel(int column, int row);  // null outside the bitmap
    bool lit(int column, int row);
    void light(int column, int row);
    template <class VISIT>
    static void for_each_span(const std::vector<CROSSING>& list, VISIT&& visit);

    MEMORY_HANDLER& handler_;
    int grey_level_;
    bool x_dropout_, y_dropout_, column_pass_;
    std::int32_t flatness_;
    std::vector<CROSSING> rows_, columns_;
    int left_ = 0, right_ = 0, bottom_ = 0, top_ = 0, row_length_ = 0;
    std::int32_t x_min_ = 0, x_max_ = 0, y_min_ = 0, y_max_ = 0;
    std::uint8_t* bitmap_ = nullptr;
    bool x_dropout_added_ = false, y_dropout_added_ = false;
};

// The horizontal low-pass filter: a bitmap 4 pixels wider whose row sums equal the source's.
std::vector<std::uint8_t> filter_bitmap_horizontal(const std::uint8_t* bitmap, int width, int height, int row_length);
