// The instruction interpreter: tiny programs on a small glyph zone, the untrusted-program bounds, and
// DejaVu Sans's own programs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/fonts/tt_engine.h"
#include "base/fonts/tt_interpreter.h"
#include "tests/fonts/font_fixtures.h"

namespace {

// A glyph zone of a 1000-unit square (0..1000 font units) at 12 pixels per em of 2048 units, and room
// for a few control values, storage slots, functions and twilight points.
struct INTERPRETER {
    TT_GLOBALS g;
    TT_ZONE twilight, glyph;
    std::vector<std::uint8_t> programs[2];

    INTERPRETER(int ppem = 12)
    {
        tt_init_dispatch(g);
        g.stack.assign(64, 0);
        g.storage.assign(8, 0);
        g.functions.assign(4, TT_DEFINITION{});
        g.instructions.assign(2, TT_DEFINITION{});
        g.pixels_per_em = g.measured_pixels_per_em = static_cast<std::uint16_t>(ppem);
        g.scaling = make_axis_scaling(ppem, 2048);
        g.cvt = {64, 100, -37};
        g.programs[0] = &programs[0];
        g.programs[1] = &programs[1];
        twilight.resize(4);
        twilight.start_points = {0};
        twilight.end_points = {0};
        const std::int32_t units[8][2] = {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}, {0, 0}, {1200, 0}, {0, 0}, {0, 0}};
        glyph.resize(8);
        for (std::size_t i = 0; i < 8; ++i) {
            glyph.unscaled_x[i] = units[i][0];
            glyph.unscaled_y[i] = units[i][1];
            glyph.x[i] = glyph.original_x[i] = scale_value(g.scaling, units[i][0]);
            glyph.y[i] = glyph.original_y[i] = scale_value(g.scaling, units[i][1]);
            glyph.on_curve[i] = 1;
        }
        glyph.start_points = {0};
        glyph.end_points = {3};
        g.glyph_zone = &glyph;
    }
    // Runs a glyph program (or, with index 0 or 1, the control or font program).
    int run(const std::vector<std::uint8_t>& code, int program_index = -1)
    {
        g.state = g.default_state;
        if (program_index >= 0) {
            programs[program_index] = code;
            g.pre_program = 1;
            g.program_index = static_cast<std::uint8_t>(program_index);
            return tt_run_program(twilight, programs[program_index].data(), programs[program_index].data() + code.size(), g);
        }
        g.pre_program = 0;
        g.program_index = 0;
        return tt_run_program(twilight, code.data(), code.data() + code.size(), g);
    }
    // The stack after a run, bottom first.
    std::vector<std::int32_t> stack_after(const std::vector<std::uint8_t>& code, int expected_result = 0)
    {
        EXPECT_EQ(run(code), expected_result);
        return {g.stack.begin(), g.stack.begin() + g.stack_depth};
    }
};

constexpr std::uint8_t PUSHB1 = 0xB0, PUSHB2 = 0xB1, PUSHB3 = 0xB2, NPUSHW = 0x41;

TEST(TT_INTERPRETER, programs_compute_what_the_instruction_set_says)
{
    struct CASE {
        const char* name;
        std::vector<std::uint8_t> code;
        std::vector<std::int32_t> stack;
    } cases[] = {
        {"ODD of 95 under round off", {0x7A, PUSHB1, 95, 0x56}, {1}},
        {"EVEN of 95 under round up", {0x7C, PUSHB1, 95, 0x57}, {0}},
        {"MPS equals MPPEM", {0x4C, 0x4B}, {12, 12}},
        {"SROUND 0x48 rounds like the grid",
         {PUSHB1, 0x48, 0x76, PUSHB1, 95, 0x68, PUSHB1, 96, 0x68, PUSHB1, 31, 0x68, PUSHB1, 32, 0x68},
         {64, 128, 0, 64}},
        {"nested IF skipped, its own ELSE taken",
         {PUSHB1, 0, 0x58, PUSHB1, 1, 0x58, PUSHB1, 7, 0x1B, PUSHB1, 8, 0x59, 0x1B, PUSHB1, 9, 0x59},
         {9}},
        {"IF skips pushed data that looks like ELSE and EIF", {PUSHB1, 0, 0x58, PUSHB2, 0x1B, 0x59, 0x59, PUSHB1, 5}, {5}},
        {"JROT over a push", {PUSHB2, 3, 1, 0x78, PUSHB1, 1, PUSHB1, 2}, {2}},
        {"JROF not taken", {PUSHB2, 3, 1, 0x79, PUSHB1, 1, PUSHB1, 2}, {1, 2}},
        {"DIV and MUL in 26.6", {PUSHB2, 192, 128, 0x62, PUSHB2, 96, 128, 0x63}, {96, 192}},
        {"CINDEX, MINDEX and ROLL", {PUSHB3, 1, 2, 3, PUSHB1, 3, 0x25, PUSHB1, 2, 0x26, 0x8A}, {1, 1, 3, 2}},
        {"storage and control values", {PUSHB2, 3, 77, 0x42, PUSHB1, 3, 0x43, PUSHB1, 1, 0x45}, {77, 100}},
        {"GETINFO answers version 1 only", {PUSHB1, 7, 0x88}, {1}},
        {"the advance width of the phantom points", {0x28}, {(1200 * 768 + 1024) / 2048}},
        {"FLOOR, CEILING, NEG and ABS", {PUSHB1, 100, 0x66, PUSHB1, 100, 0x67, PUSHB1, 5, 0x65, 0x64}, {64, 128, 5}},
    };
    for (const CASE& c : cases) {
        INTERPRETER t;
        EXPECT_EQ(t.stack_after(c.code), c.stack) << c.name;
    }
}

TEST(TT_INTERPRETER, a_glyph_program_at_one_pixel_does_nothing_but_the_font_program_runs)
{
    INTERPRETER t(1);
    const std::vector<std::uint8_t> store = {PUSHB2, 0, 42, 0x42};
    EXPECT_EQ(t.run(store), 0);
    EXPECT_EQ(t.g.storage[0], 0);
    EXPECT_EQ(t.run(store, 0), 0);  // nor the control program
    EXPECT_EQ(t.g.storage[0], 0);
    EXPECT_EQ(t.run(store, 1), 0);
    EXPECT_EQ(t.g.storage[0], 42);
}

TEST(TT_INTERPRETER, the_dot_product_stays_whole_for_a_nearly_perpendicular_freedom_vector)
{
    INTERPRETER t;
    // Points 4 (0,0) and 2 (1000 units, 1000 units) moved to make a steep line; the freedom vector along it.
    t.glyph.x[4] = 0;
    t.glyph.y[4] = 0;
    t.glyph.x[2] = 10;
    t.glyph.y[2] = 1000;
    // SPVTCA x, SFVTL from point 4 to point 2, then SCFS point 0 to 64 along x.
    EXPECT_EQ(t.run({0x03, PUSHB2, 2, 4, 0x08, PUSHB2, 0, 64, 0x48, 0x0D}), 0);
    // The move is the 64 units along the freedom vector itself, not divided by the tiny dot product.
    EXPECT_EQ(t.glyph.x[0], 1);
    EXPECT_EQ(t.glyph.y[0], 64);
    EXPECT_EQ(t.glyph.touched[0], 3);
}

TEST(TT_INTERPRETER, deltas_move_points_and_control_values_at_their_size)
{
    INTERPRETER t;
    const std::int32_t before = t.glyph.y[1];
    // SVTCA y; DELTAP1 with one pair (point 1, 0x38) at 12 pixels per em and delta base 9.
    EXPECT_EQ(t.run({0x00, PUSHB3, 0x38, 1, 1, 0x5D}), 0);
    EXPECT_EQ(t.glyph.y[1] - before, 8);
    // A pair for another size changes nothing; DELTAC1 adds to a control value.
    EXPECT_EQ(t.run({0x00, PUSHB3, 0x48, 1, 1, 0x5D, PUSHB3, 0x3F, 2, 1, 0x73}), 0);
    EXPECT_EQ(t.glyph.y[1] - before, 8);
    EXPECT_EQ(t.g.cvt[2], -37 + 64);
}

TEST(TT_INTERPRETER, stems_follow_the_control_values_and_the_minimum_distance)
{
    INTERPRETER t;
    // SVTCA x; MDAP[r] point 0; MIRP[rp0, min, round] point 3 (375 = 5.86 px) with control value 1: 340
    // (5.3 px) is within the cut-in, so the stem is 5 pixels; a control value beyond the cut-in is ignored.
    t.g.cvt[1] = 340;
    EXPECT_EQ(t.run({0x01, PUSHB1, 0, 0x2F, PUSHB2, 3, 1, 0xFD}), 0);
    EXPECT_EQ(t.glyph.x[3] - t.glyph.x[0], 320);
    t.g.cvt[1] = 100;
    EXPECT_EQ(t.run({0x01, PUSHB1, 0, 0x2F, PUSHB2, 3, 1, 0xFD}), 0);
    EXPECT_EQ(t.glyph.x[3] - t.glyph.x[0], 384);
    // MDRP[min, round] of a 0.2-pixel distance keeps the minimum distance of one pixel.
    INTERPRETER u;
    u.glyph.unscaled_x[3] = 50;
    EXPECT_EQ(u.run({0x01, PUSHB1, 0, 0x2F, PUSHB1, 3, 0xCC}), 0);
    EXPECT_EQ(u.glyph.x[3] - u.glyph.x[0], 64);
    // IUP in x moves the untouched points of the contour with their neighbours.
    INTERPRETER w;
    EXPECT_EQ(w.run({0x01, PUSHB2, 0, 20, 0x38, 0x31}), 0);  // SHPIX point 0 by 20, IUP x
    EXPECT_EQ(w.glyph.x[1], 20);
}

TEST(TT_INTERPRETER, functions_and_instruction_definitions_run_from_the_font_program)
{
    INTERPRETER t;
    // FDEF 1 { PUSHB 5 ADD } ENDF; IDEF 0x93 { PUSHB 9 } ENDF.
    ASSERT_EQ(t.run({PUSHB1, 1, 0x2C, PUSHB1, 5, 0x60, 0x2D, PUSHB1, 0x93, 0x89, PUSHB1, 9, 0x2D}, 1), 0);
    EXPECT_EQ(t.stack_after({PUSHB2, 10, 1, 0x2B, 0x93}), (std::vector<std::int32_t>{15, 9}));
    // LOOPCALL three times.
    EXPECT_EQ(t.stack_after({PUSHB3, 0, 3, 1, 0x2A}), (std::vector<std::int32_t>{15}));
}

TEST(TT_INTERPRETER, bad_programs_end_with_an_error)
{
    std::vector<std::uint8_t> many_dups(70, 0x20);  // MPPEM, then DUP beyond the 64 slots
    many_dups[0] = 0x4B;
    struct CASE {
        const char* name;
        std::vector<std::uint8_t> code;
        int error;
    } cases[] = {
        {"ENDF reached", {0x2D}, tt_error::undefined_instruction},
        {"opcode 0x7B", {0x7B}, tt_error::undefined_instruction},
        {"undefined opcode", {0x83}, tt_error::undefined_instruction},
        {"stack underflow", {0x21}, tt_error::stack_underflow},
        {"stack overflow", many_dups, tt_error::stack_overflow},
        {"storage index", {PUSHB2, 8, 1, 0x42}, tt_error::bad_index},
        {"control value index", {PUSHB1, 3, 0x45}, tt_error::bad_index},
        {"negative control value index", {NPUSHW, 1, 0xFF, 0xFF, 0x45}, tt_error::bad_index},
        {"point beyond the zone", {PUSHB1, 8, 0x2E}, tt_error::bad_index},
        {"twilight point beyond the zone", {PUSHB2, 4, 0, 0x13, 0x2E}, tt_error::bad_index},
        {"zone number", {PUSHB1, 2, 0x13}, tt_error::bad_index},
        {"undefined function", {PUSHB1, 2, 0x2B}, tt_error::bad_index},
        {"function number", {PUSHB1, 9, 0x2B}, tt_error::bad_index},
        {"a glyph program defines a function", {PUSHB1, 0, 0x2C, 0x2D}, tt_error::undefined_instruction},
        {"loop count of 0", {PUSHB1, 0, 0x17}, tt_error::bad_value},
        {"loop count beyond the stack", {PUSHB1, 9, 0x17, PUSHB1, 0, 0x3C}, tt_error::stack_underflow},
        {"endless loop", {NPUSHW, 1, 0xFF, 0xFC, 0x1C}, tt_error::too_many_instructions},
        {"jump before the program", {NPUSHW, 1, 0xFF, 0x00, 0x1C}, tt_error::bad_jump},
        {"IF without EIF", {PUSHB1, 0, 0x58, 0x20}, tt_error::bad_jump},
        {"push data cut short", {0xB3, 1}, tt_error::bad_jump},
        {"DIV by zero", {PUSHB2, 1, 0, 0x62}, tt_error::division_by_zero},
        {"S45ROUND with a zero period", {PUSHB1, 0xC8, 0x77}, tt_error::bad_value},
    };
    for (const CASE& c : cases) {
        INTERPRETER t;
        EXPECT_EQ(t.run(c.code), c.error) << c.name;
    }
}

TEST(TT_INTERPRETER, recursion_and_long_runs_are_stopped)
{
    INTERPRETER t;
    // FDEF 0 { PUSHB 0 CALL } calls itself for ever; FDEF 1 loops 30000 times over a LOOPCALL of 30000.
    ASSERT_EQ(t.run({PUSHB1, 0, 0x2C, PUSHB1, 0, 0x2B, 0x2D, PUSHB1, 1, 0x2C, NPUSHW, 2, 0x75, 0x30, 0, 2, 0x2A, 0x2D,
                     PUSHB1, 2, 0x2C, 0x2D},
                    1),
              0);
    EXPECT_EQ(t.run({PUSHB1, 0, 0x2B}), tt_error::calls_too_deep);
    EXPECT_EQ(t.run({NPUSHW, 2, 0x75, 0x30, 0, 1, 0x2A}), tt_error::too_many_instructions);
    // What the program did before the error stays.
    EXPECT_EQ(t.run({0x01, PUSHB2, 0, 64, 0x38, 0x7B}), tt_error::undefined_instruction);
    EXPECT_EQ(t.glyph.x[0], 64);
}

TEST(TT_INTERPRETER, dejavu_sans_runs_its_own_programs_without_error)
{
    font_fixtures::OPEN_FONT f(font_fixtures::dejavu("DejaVuSans.ttf"));
    if (!f.scaler) GTEST_SKIP() << "DejaVuSans.ttf not installed";
    TT_ENGINE& engine = *f.font->engine();
    EXPECT_EQ(engine.font_program_result(), 0);
    const std::string text = "Tactivo Munchen 2-1 golazo! Quick brown fox (jumps) over 47 lazy dogs; WAVY&@%";
    for (int points = 6; points <= 30; points += 3) {
        ASSERT_EQ(f.set_size(points), 0);
        for (char c : text) {
            ASSERT_EQ(f.render(static_cast<std::uint8_t>(c), 5, render_command::bitmap | render_command::truetype_hint), 0);
            EXPECT_EQ(engine.control_program_result(), 0) << points;
            EXPECT_EQ(engine.glyph_program_result(), 0) << points << " '" << c << "'";
        }
    }
}

}  // namespace
