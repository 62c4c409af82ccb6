/*
 * Does the glyph scaler's fixed-point arithmetic in 32-bit integers. Products and quotients are
 * formed on unsigned magnitudes and get their sign back last, so they truncate towards zero.
 * make_axis_scaling prepares a record once from the size and the em, and scale_value then picks
 * the arithmetic that suits the record for each value.
 */
#include "base/fonts/fixed_point.h"

#include <cstdlib>

namespace {

std::uint32_t magnitude(std::int32_t v) { return v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v); }

std::int32_t with_sign(std::uint32_t m, bool negative)
{
    return static_cast<std::int32_t>(negative ? 0u - m : m);
}

// |a| x |b| >> shift from the partial products of the 16-bit halves, kept to 32 bits.
std::uint32_t product_shifted(std::uint32_t a, std::uint32_t b, int shift)
{
    const std::uint64_t product = static_cast<std::uint64_t>(a) * b;
    return static_cast<std::uint32_t>(product >> shift);
}

}  // namespace

FIXED fixed_mul(FIXED a, FIXED b)
{
    return with_sign(product_shifted(magnitude(a), magnitude(b), 16), (a < 0) != (b < 0));
}

std::int32_t fixed_mul_div64(std::int32_t a, std::int32_t b)
{
    return with_sign(product_shifted(magnitude(a), magnitude(b), 6), (a < 0) != (b < 0));
}

std::int32_t fixed_mul_2_14(std::int32_t a, std::int32_t b)
{
    const std::int16_t b16 = static_cast<std::int16_t>(b & 0xFFFF);
    const std::uint32_t ma = magnitude(a);
    const std::uint32_t mb = magnitude(b16);
    // Splitting a keeps the low product within 32 bits: a = 0x18000 and b = 0x2000 (0.5) give
    // 0x4000 from the low half and 0x8000 from the high half, together 0xC000.
    const std::uint32_t m = ((mb * (ma & 0xFFFF)) >> 14) + mb * (ma >> 16) * 4;
    return with_sign(m, (a < 0) != (b16 < 0));
}

FIXED fixed_div(std::int32_t a, std::int32_t b)
{
    const bool negative = (a < 0) != (b < 0);
    if (b == 0) return negative ? -0x7FFFFFFF : 0x7FFFFFFF;
    const std::uint32_t ma = magnitude(a);
    std::uint32_t mb = magnitude(b);
    std::uint32_t quotient = (ma / mb) << 16;
    std::uint32_t remainder = ma % mb;
    // Halving both sides keeps their ratio nearly unchanged until remainder << 16 fits in 32 bits;
    // the bits dropped here make the result approximate.
    while (remainder > 0xFFFF) {
        remainder >>= 1;
        mb >>= 1;
    }
    if (mb != 0) quotient += (remainder << 16) / mb;
    return with_sign(quotient, negative);
}

FIXED fixed_length(FIXED a, FIXED b)
{
    const FIXED x = static_cast<FIXED>(magnitude(a));
    const FIXED y = static_cast<FIXED>(magnitude(b));
    if (x == 0) return y;
    if (y == 0) return x;
    // Newton's iteration for the square root, started from the larger side plus half the smaller:
    // 3.0 and 4.0 start at 5.5, then give about 5.023 and 5.00005.
    FIXED m = x > y ? x + y / 2 : y + x / 2;
    for (int step = 0; step < 2 && m != 0; ++step)
        m = static_cast<FIXED>((static_cast<std::int64_t>(m) + fixed_mul(x, fixed_div(x, m)) + fixed_mul(y, fixed_div(y, m)) + 1) / 2);
    return m;
}

void sort_int16(std::int16_t* values, int n)
{
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (int i = 0; i + 1 < n; ++i) {
            // Strictly greater, because swapping equal neighbours would keep the outer loop
            // running for ever.
            if (values[i] > values[i + 1]) {
                const std::int16_t t = values[i];
                values[i] = values[i + 1];
                values[i + 1] = t;
                exchanged = true;
            }
        }
    }
}

AXIS_SCALING make_axis_scaling(std::int32_t pixels_per_em, std::int32_t units_per_em)
{
    AXIS_SCALING s;
    std::int32_t a = pixels_per_em * 64;
    std::int32_t b = units_per_em;
    // 12 pixels at 2048 units reduce from 768/2048 to 3/8, a shift by 3 with addend 4; at 1000
    // units 768/1000 stops at 96/125 and needs the divide kind.
    while (b != 0 && (a & 1) == 0 && (b & 1) == 0) {
        a /= 2;
        b /= 2;
    }
    s.kind = AXIS_SCALING_KIND::fixed_multiply;
    // Set for each kind, since it is the fallback when the reduced numerator does not fit 16 bits.
    s.scale = fixed_div(a, b);
    if (b > 0 && a >= -32767 && a <= 32767) {
        s.multiplier = static_cast<std::int16_t>(a);
        int shift = 0;
        while (((b >> shift) & 1) == 0) ++shift;
        s.shift = static_cast<std::int16_t>(shift);
        s.divisor = b;
        s.addend = b / 2;
        s.kind = (b & (b - 1)) == 0 ? AXIS_SCALING_KIND::shift : AXIS_SCALING_KIND::divide;
    }
    return s;
}

std::int32_t cvt_scale_shift(const AXIS_SCALING& s, std::int32_t v)
{
    // The shift rounds down after the addend, so halves go upwards: at a scale of 1/2, 1 gives 1
    // but -1 gives 0.
    return static_cast<std::int32_t>((static_cast<std::int64_t>(v) * s.multiplier + s.addend) >> s.shift);
}

std::int32_t cvt_scale_divide(const AXIS_SCALING& s, std::int32_t v)
{
    const std::int64_t product = static_cast<std::int64_t>(v) * s.multiplier;
    if (product >= 0) return static_cast<std::int32_t>((product + s.addend) / s.divisor);
    return static_cast<std::int32_t>(-((s.addend - product) / s.divisor));
}

std::int32_t cvt_scale_fixed(const AXIS_SCALING& s, std::int32_t v) { return fixed_mul(v, s.scale); }

std::int32_t scale_value(const AXIS_SCALING& s, std::int32_t v)
{
    switch (s.kind) {
    case AXIS_SCALING_KIND::shift: return cvt_scale_shift(s, v);
    case AXIS_SCALING_KIND::divide: return cvt_scale_divide(s, v);
    default: return cvt_scale_fixed(s, v);
    }
}
