// Fixed-point arithmetic of the glyph scaler: 16.16 scales and advances, 26.6 pixel coordinates, 2.14
// unit vectors, and the axis scaling records that turn font units into 26.6 pixels.
#pragma once

#include <cstdint>

using FIXED = std::int32_t;  // 16.16
constexpr FIXED FIXED_ONE = 0x10000;

// a x b / 65536, truncated towards zero.
FIXED fixed_mul(FIXED a, FIXED b);
// a x b / 64, truncated towards zero.
std::int32_t fixed_mul_div64(std::int32_t a, std::int32_t b);
// a x b / 16384 with b a 2.14 value (only its low 16 bits count).
std::int32_t fixed_mul_2_14(std::int32_t a, std::int32_t b);
// a x 65536 / b (a close approximation for large remainders); b = 0 gives the largest value of a's sign.
FIXED fixed_div(std::int32_t a, std::int32_t b);
// The length of the vector (a, b), 16.16 in and out.
FIXED fixed_length(FIXED a, FIXED b);
// Ascending bubble sort, as the hinter expects for short arrays.
void sort_int16(std::int16_t* values, int n);

enum class AXIS_SCALING_KIND : std::int16_t { shift = 0, divide = 1, fixed_multiply = 2 };

struct AXIS_SCALING {
    std::int16_t multiplier = 0;
    std::int16_t shift = 0;
    std::int32_t divisor = 1;
    std::int32_t addend = 0;
    FIXED scale = 0;
    AXIS_SCALING_KIND kind = AXIS_SCALING_KIND::fixed_multiply;
};

AXIS_SCALING make_axis_scaling(std::int32_t pixels_per_em, std::int32_t units_per_em);
// Font units to 26.6 by the record's kind (rounding symmetric about zero for the divide kind).
std::int32_t scale_value(const AXIS_SCALING& scaling, std::int32_t value);
std::int32_t cvt_scale_shift(const AXIS_SCALING& scaling, std::int32_t value);
std::int32_t cvt_scale_divide(const AXIS_SCALING& scaling, std::int32_t value);
std::int32_t cvt_scale_fixed(const AXIS_SCALING& scaling, std::int32_t value);
