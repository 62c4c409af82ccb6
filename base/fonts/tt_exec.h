// The interpreter's state for one run and the checked accessors its handlers share. Private to the
// interpreter's own sources.
#pragma once

#include <cstdint>

#include "base/fonts/memory_handler.h"
#include "base/fonts/tt_interpreter.h"

struct TT_VECTOR {
    std::int32_t x = 0x4000, y = 0;  // 2.14
};

struct TT_EXEC {
    TT_GLOBALS* g = nullptr;
    GRAPHICS_STATE* gs = nullptr;
    TT_ZONE* zones[2] = {};  // 0 twilight, 1 glyph
    TT_ZONE* zp[3] = {};
    int zone_number[3] = {1, 1, 1};
    const std::uint8_t* code = nullptr;
    std::int32_t ip = 0, start = 0, end = 0;
    int code_program = 0;  // 0 control program, 1 font program, 2 a glyph's own instructions
    std::uint8_t opcode = 0;
    TT_VECTOR pv, fv, dpv;
    std::int32_t dot = 0x4000;  // freedom . projection, 2.14
    std::int32_t sp = 0;
    std::int32_t rp[3] = {0, 0, 0};
    std::int32_t loop = 1;
    std::int32_t budget = 0;
    int depth = 0;
    bool axis_vectors = true;  // projection and freedom vector the same axis (x when pv.x != 0)
};

[[noreturn]] inline void tt_fail(int code) { throw FONT_ERROR{code}; }

inline std::int32_t tt_pop(TT_EXEC& e)
{
    if (e.sp <= 0) tt_fail(tt_error::stack_underflow);
    return e.g->stack[static_cast<std::size_t>(--e.sp)];
}

inline void tt_push(TT_EXEC& e, std::int32_t v)
{
    if (static_cast<std::size_t>(e.sp) >= e.g->stack.size()) tt_fail(tt_error::stack_overflow);
    e.g->stack[static_cast<std::size_t>(e.sp++)] = v;
}

inline std::size_t tt_point(const TT_ZONE& zone, std::int32_t p)
{
    if (p < 0 || p >= zone.size()) tt_fail(tt_error::bad_index);
    return static_cast<std::size_t>(p);
}

inline std::size_t tt_cvt_index(const TT_EXEC& e, std::int32_t i)
{
    if (i < 0 || static_cast<std::size_t>(i) >= e.g->cvt.size()) tt_fail(tt_error::bad_index);
    return static_cast<std::size_t>(i);
}

inline std::int32_t tt_clamp(std::int64_t v)
{
    return static_cast<std::int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}

// Vectors, projections and moves (tt_points.cpp).
std::int32_t tt_project(const TT_EXEC& e, std::int32_t dx, std::int32_t dy);
std::int32_t tt_dual_project(const TT_EXEC& e, std::int32_t dx, std::int32_t dy);
void tt_move(TT_EXEC& e, TT_ZONE& zone, std::size_t p, std::int32_t distance);
std::int32_t tt_round(const TT_EXEC& e, std::int32_t v);
std::int32_t tt_round_to_grid(std::int32_t v);
std::int32_t tt_read_cvt(const TT_EXEC& e, std::size_t i);
void tt_write_cvt(TT_EXEC& e, std::size_t i, std::int32_t v);
// Pixels per em along the projection vector (stretched when pixels are not square).
std::int32_t tt_measured_ppem(const TT_EXEC& e);
void tt_compute_dot(TT_EXEC& e);
void tt_init_point_handlers(TT_GLOBALS& g);
