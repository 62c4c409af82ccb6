/*
 * Checks the integer arithmetic under glyph scaling, then the TrueType engine that sizes a font's
 * control values. Scaling multiplies font units by pixels per em times 64 over units per em, and
 * the reduced ratio decides how that is computed. The engine test opens a font built in memory and
 * resizes it in sequence, so its later counts depend on the earlier calls.
 */
#include <gtest/gtest.h>

#include "base/fonts/fixed_point.h"
#include "base/fonts/tt_engine.h"
#include "tests/fonts/font_fixtures.h"

TEST(AxisScaling, KindFollowsTheReducedRatio)
{
    const AXIS_SCALING shift = make_axis_scaling(12, 2048);
    // 12 x 64 / 2048 reduces to 3/8: multiply by 3, add half the divisor (4) to round, shift right
    // by 3.
    EXPECT_EQ(shift.kind, AXIS_SCALING_KIND::shift);
    EXPECT_EQ(shift.multiplier, 3);
    EXPECT_EQ(shift.shift, 3);
    EXPECT_EQ(shift.addend, 4);

    const AXIS_SCALING divide = make_axis_scaling(12, 1000);
    EXPECT_EQ(divide.kind, AXIS_SCALING_KIND::divide);
    // 768/1000 reduces to 96/125, and 125 is no power of two, so a shift cannot do it.
    EXPECT_EQ(divide.multiplier, 96);
    EXPECT_EQ(divide.divisor, 125);
    // Halves round away from zero on both sides.
    EXPECT_EQ(scale_value(divide, 1000), 768);
    EXPECT_EQ(scale_value(divide, -1000), -768);
    EXPECT_EQ(scale_value(divide, 13), 10);   // 9.984
    EXPECT_EQ(scale_value(divide, -13), -10);

    // 600 x 64 over an odd 2047 cannot be reduced and exceeds 32,767: the fixed multiply.
    const AXIS_SCALING big = make_axis_scaling(600, 2047);
    EXPECT_EQ(big.kind, AXIS_SCALING_KIND::fixed_multiply);
    EXPECT_NEAR(scale_value(big, 2047), 600 * 64, 1);
}

TEST(FixedPoint, SignsTruncationAndLengths)
{
    EXPECT_EQ(fixed_mul(3 << 16, -(2 << 16)), -(6 << 16));
    EXPECT_EQ(fixed_mul(-3, 0x8000), -1);  // -1.5 truncated towards zero
    // The product is divided by 64: -128 x 96 / 64 = -192.
    EXPECT_EQ(fixed_mul_div64(-128, 96), -192);
    EXPECT_EQ(fixed_mul_2_14(1000, 0x2000), 500);   // times 0.5
    EXPECT_EQ(fixed_mul_2_14(1000, -0x4000), -1000);
    EXPECT_EQ(fixed_div(1, 3), 21845);
    EXPECT_EQ(fixed_div(-6 << 16, 4 << 16), -0x18000);
    // A zero divisor gives the largest positive value instead of trapping.
    EXPECT_EQ(fixed_div(5, 0), 0x7FFFFFFF);
    EXPECT_NEAR(fixed_length(3 << 16, -(4 << 16)), 5 << 16, 8);  // two Newton steps: close, not exact
    EXPECT_EQ(fixed_length(0, -(7 << 16)), 7 << 16);
    std::int16_t values[] = {5, -2, 9, 0, -2};
    sort_int16(values, 5);
    EXPECT_EQ(std::vector<std::int16_t>(values, values + 5), (std::vector<std::int16_t>{-2, -2, 0, 5, 9}));
}

TEST(TrueTypeEngine, SizesControlValuesOnceAndStretchesNonSquarePixels)
{
    auto builder = font_fixtures::small_font();
    builder.extra_tables[make_tag('c', 'v', 't', ' ')] = {0x00, 0x80, 0xFF, 0x00};  // 128, -256
    builder.extra_tables[make_tag('p', 'r', 'e', 'p')] = {0xB0, 0x00};
    font_fixtures::OPEN_FONT f(builder.build());
    ASSERT_EQ(f.error, 0);
    TT_ENGINE& engine = *f.font->engine();
    ASSERT_EQ(engine.control_values(), (std::vector<std::int16_t>{128, -256}));
    engine.tt_set_size(16, 16);
    // Repeating the same size must not run the control program again; the count below stays 1.
    engine.tt_set_size(16, 16);
    EXPECT_EQ(engine.control_program_runs(), 1);
    // At 16 pixels per em, 128 x 16 x 64 / 2048 = 64.
    EXPECT_EQ(engine.scaled_control_values(), (std::vector<std::int32_t>{64, -128}));
    engine.tt_set_size(12, 16);
    EXPECT_EQ(engine.control_program_runs(), 2);
    // The larger axis sets the size; x is then stretched by 12/16 = 0.75, 0xC000 in 16.16.
    EXPECT_EQ(engine.pixels_per_em(), 16);
    EXPECT_EQ(engine.x_stretch(), 0xC000);
    EXPECT_EQ(engine.y_stretch(), FIXED_ONE);
    EXPECT_EQ(engine.default_state().minimum_distance, 64);
}
