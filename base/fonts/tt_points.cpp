// The interpreter's vectors, rounding, control-value reads and every instruction that moves points.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "base/fonts/tt_exec.h"

namespace {

// Multiplies by a 2.14 factor, where 0x4000 is 1.0, and rounds halves away from zero. A negative
// product is negated before the shift, so -3 * 0x2000 gives -2 just as 3 * 0x2000 gives 2.
std::int32_t mul_2_14(std::int32_t a, std::int32_t b)
{
    const std::int64_t p = static_cast<std::int64_t>(a) * b;
    return tt_clamp(p >= 0 ? (p + 0x2000) >> 14 : -((-p + 0x2000) >> 14));
}

bool twilight(const TT_EXEC& e, int zp) { return e.zone_number[zp] == 0; }

// Scales a direction to length 0x4000: (3, 4) becomes (9830, 13107). Doubles are used because the
// squares of 64-bit differences could overflow. A zero direction returns before the division.
TT_VECTOR unit_vector(std::int64_t dx, std::int64_t dy)
{
    TT_VECTOR v;
    if (dx == 0 && dy == 0) return v;
    const double length = std::sqrt(static_cast<double>(dx) * static_cast<double>(dx) + static_cast<double>(dy) * static_cast<double>(dy));
    v.x = static_cast<std::int32_t>(std::lround(static_cast<double>(dx) * 16384.0 / length));
    v.y = static_cast<std::int32_t>(std::lround(static_cast<double>(dy) * 16384.0 / length));
    return v;
}

// A dot product component kept away from zero, as for the whole product.
std::int32_t kept_from_zero(std::int32_t d) { return std::abs(d) < 1024 ? (d < 0 ? -0x4000 : 0x4000) : d; }

// Caches whether both vectors lie on the same positive axis. It has to run after every change of
// pv or fv, because tt_move takes its one-axis shortcut on this flag alone.
void vectors_changed(TT_EXEC& e)
{
    e.axis_vectors = (e.pv.y == 0 && e.fv.y == 0 && e.pv.x == 0x4000 && e.fv.x == 0x4000) ||
                     (e.pv.x == 0 && e.fv.x == 0 && e.pv.y == 0x4000 && e.fv.y == 0x4000);
}

// --- vectors ---
void op_svtca(TT_EXEC& e)
{
    const TT_VECTOR axis = e.opcode & 1 ? TT_VECTOR{0x4000, 0} : TT_VECTOR{0, 0x4000};
    e.pv = e.fv = e.dpv = axis;
    e.dot = 0x4000;
    vectors_changed(e);
}
void op_spvtca(TT_EXEC& e)
{
    e.pv = e.dpv = e.opcode & 1 ? TT_VECTOR{0x4000, 0} : TT_VECTOR{0, 0x4000};
    // With the projection vector on an axis, the dot product is just the matching component of the
    // freedom vector.
    e.dot = kept_from_zero(e.opcode & 1 ? e.fv.x : e.fv.y);
    vectors_changed(e);
}
void op_sfvtca(TT_EXEC& e)
{
    e.fv = e.opcode & 1 ? TT_VECTOR{0x4000, 0} : TT_VECTOR{0, 0x4000};
    e.dot = kept_from_zero(e.opcode & 1 ? e.pv.x : e.pv.y);
    vectors_changed(e);
}
// The line of SPVTL, SFVTL and SDPVTL: from p1 (zp2, popped first) to p2 (zp1), turned a quarter for odd opcodes.
TT_VECTOR line_vector(TT_EXEC& e, bool original)
{
    const std::size_t p1 = tt_point(*e.zp[2], tt_pop(e));
    const std::size_t p2 = tt_point(*e.zp[1], tt_pop(e));
    const TT_ZONE& a = *e.zp[1];
    const TT_ZONE& b = *e.zp[2];
    // Widened before subtracting, since the difference of two 32-bit coordinates may not fit 32
    // bits.
    std::int64_t dx = original ? static_cast<std::int64_t>(a.original_x[p2]) - b.original_x[p1] : static_cast<std::int64_t>(a.x[p2]) - b.x[p1];
    std::int64_t dy = original ? static_cast<std::int64_t>(a.original_y[p2]) - b.original_y[p1] : static_cast<std::int64_t>(a.y[p2]) - b.y[p1];
    // A quarter turn counter-clockwise, (dx, dy) to (-dy, dx): the direction (1, 0) becomes (0,
    // 1).
    if (e.opcode & 1) {
        const std::int64_t t = dx;
        dx = -dy;
        dy = t;
    }
    return unit_vector(dx, dy);
}
void op_spvtl(TT_EXEC& e)
{
    e.pv = e.dpv = line_vector(e, false);
    tt_compute_dot(e);
}
void op_sfvtl(TT_EXEC& e)
{
    e.fv = line_vector(e, false);
    tt_compute_dot(e);
}
void op_sdpvtl(TT_EXEC& e)
{
    // line_vector pops both point numbers, so they are put back before each of its two calls, p1
    // last to be on top again. The dual vector comes from the original outline, the projection
    // vector from the current one.
    const std::int32_t p1 = tt_pop(e), p2 = tt_pop(e);
    tt_push(e, p2);
    tt_push(e, p1);
    e.dpv = line_vector(e, true);
    tt_push(e, p2);
    tt_push(e, p1);
    e.pv = line_vector(e, false);
    tt_compute_dot(e);
}
TT_VECTOR popped_vector(TT_EXEC& e)
{
    // y lies on top of x. The cast keeps the low 16 bits as a signed 2.14 number, so 0xC000 reads
    // as -1.0.
    const std::int32_t y = static_cast<std::int16_t>(tt_pop(e));
    const std::int32_t x = static_cast<std::int16_t>(tt_pop(e));
    return {x, y};
}
void op_spvfs(TT_EXEC& e)
{
    e.pv = e.dpv = popped_vector(e);
    tt_compute_dot(e);
}
void op_sfvfs(TT_EXEC& e)
{
    e.fv = popped_vector(e);
    tt_compute_dot(e);
}
void op_gpv(TT_EXEC& e)
{
    tt_push(e, e.pv.x);
    tt_push(e, e.pv.y);
}
void op_gfv(TT_EXEC& e)
{
    tt_push(e, e.fv.x);
    tt_push(e, e.fv.y);
}
void op_sfvtpv(TT_EXEC& e)
{
    e.fv = e.pv;
    // Two equal unit vectors have the dot product 1.0, so nothing needs computing.
    e.dot = 0x4000;
    vectors_changed(e);
}
void op_isect(TT_EXEC& e)
{
    // Line b lies in zp0, line a in zp1 and the point to place in zp2; the ends come off the stack
    // in reverse order.
    const std::size_t b1 = tt_point(*e.zp[0], tt_pop(e)), b0 = tt_point(*e.zp[0], tt_pop(e));
    const std::size_t a1 = tt_point(*e.zp[1], tt_pop(e)), a0 = tt_point(*e.zp[1], tt_pop(e));
    TT_ZONE& z = *e.zp[2];
    const std::size_t p = tt_point(z, tt_pop(e));
    const TT_ZONE& a = *e.zp[1];
    const TT_ZONE& b = *e.zp[0];
    // The ends are copied first because p may itself be one of them, and writing its x would then
    // disturb the rest of the calculation.
    const std::int64_t ax0 = a.x[a0], ay0 = a.y[a0], ax1 = a.x[a1], ay1 = a.y[a1];
    const std::int64_t bx0 = b.x[b0], by0 = b.y[b0], bx1 = b.x[b1], by1 = b.y[b1];
    z.touched[p] |= 3;
    // A vertical line crossing a horizontal one gives an exact answer without division.
    if (ax0 == ax1 && by0 == by1) {
        z.x[p] = tt_clamp(ax0);
        z.y[p] = tt_clamp(by0);
        return;
    }
    if (bx0 == bx1 && ay0 == ay1) {
        z.x[p] = tt_clamp(bx0);
        z.y[p] = tt_clamp(ay0);
        return;
    }
    // In floating point: the products of coordinates a program has pushed far out would not fit 64 bits.
    const double dax = static_cast<double>(ax1 - ax0), day = static_cast<double>(ay1 - ay0);
    const double dbx = static_cast<double>(bx1 - bx0), dby = static_cast<double>(by1 - by0);
    const double cross = dax * dby - day * dbx;
    // Nearly parallel lines (including equal ones): the middle of the two lines' middles.
    const double lengths = std::sqrt(dax * dax + day * day) * std::sqrt(dbx * dbx + dby * dby);
    // cross / lengths is the sine of the angle between the lines, so anything under about 3
    // degrees counts as parallel. The separate test for zero catches a line without length, where
    // both sides of the comparison are 0.
    if (cross == 0 || std::abs(cross) * 19 < lengths) {
        z.x[p] = tt_clamp((ax0 + ax1 + bx0 + bx1) / 4);
        z.y[p] = tt_clamp((ay0 + ay1 + by0 + by1) / 4);
        return;
    }
    // t is the fraction of line a, from a0, at which line b crosses it. For (0,0)-(64,64) and
    // (0,64)-(64,0), cross is -8192 and the numerator -4096, so t is 0.5 and the point lands on
    // (32,32).
    const double t = (static_cast<double>(bx0 - ax0) * dby - static_cast<double>(by0 - ay0) * dbx) / cross;
    // Bounded while still a double, because converting a double outside the integer's range is
    // undefined.
    z.x[p] = tt_clamp(static_cast<std::int64_t>(std::clamp(static_cast<double>(ax0) + t * dax, -4e9, 4e9)));
    z.y[p] = tt_clamp(static_cast<std::int64_t>(std::clamp(static_cast<double>(ay0) + t * day, -4e9, 4e9)));
}

// --- reference points and zones ---
void op_srp(TT_EXEC& e) { e.rp[e.opcode - 0x10] = tt_pop(e); }
int popped_zone(TT_EXEC& e)
{
    const std::int32_t n = tt_pop(e);
    if (n != 0 && n != 1) tt_fail(tt_error::bad_index);
    return n;
}
void op_szp(TT_EXEC& e)
{
    const int n = popped_zone(e);
    // Opcodes 0x13 to 0x15 set one pointer, 0x16 sets all three. zone_number and zp must change
    // together: twilight() reads the number while the moves follow the pointer.
    const int which = e.opcode - 0x13;
    if (which == 3) {
        for (int i = 0; i < 3; ++i) {
            e.zone_number[i] = n;
            e.zp[i] = e.zones[n];
        }
        return;
    }
    e.zone_number[which] = n;
    e.zp[which] = e.zones[n];
}

std::int32_t project_point(const TT_EXEC& e, const TT_ZONE& z, std::size_t p) { return tt_project(e, z.x[p], z.y[p]); }
// Current distance from b to a along the projection vector; swapping the two points flips its
// sign.
std::int32_t project_between(const TT_EXEC& e, const TT_ZONE& za, std::size_t a, const TT_ZONE& zb, std::size_t b)
{
    return tt_project(e, tt_clamp(static_cast<std::int64_t>(za.x[a]) - zb.x[b]), tt_clamp(static_cast<std::int64_t>(za.y[a]) - zb.y[b]));
}
// The same difference taken on the original coordinates and the dual vector, so it shows the
// distance before any point was moved.
std::int32_t dual_between(const TT_EXEC& e, const TT_ZONE& za, std::size_t a, const TT_ZONE& zb, std::size_t b)
{
    return tt_dual_project(e, tt_clamp(static_cast<std::int64_t>(za.original_x[a]) - zb.original_x[b]),
                           tt_clamp(static_cast<std::int64_t>(za.original_y[a]) - zb.original_y[b]));
}

// A loop count holds for a single looping instruction; without this reset the next one would pop
// too many points.
void loop_done(TT_EXEC& e) { e.loop = 1; }

// --- moving points ---
void op_mdap(TT_EXEC& e)
{
    TT_ZONE& z = *e.zp[0];
    const std::size_t p = tt_point(z, tt_pop(e));
    std::int32_t distance = 0;
    if (e.opcode & 1) {
        const std::int32_t now = project_point(e, z, p);
        // The move is the gap to the rounded position: with grid rounding, a point at 70 goes to
        // 64 by a distance of -6.
        distance = tt_clamp(static_cast<std::int64_t>(tt_round(e, now)) - now);
    }
    // Called even for a distance of 0, because tt_move also marks the point as touched, which
    // keeps IUP from moving it.
    tt_move(e, z, p, distance);
    e.rp[0] = e.rp[1] = static_cast<std::int32_t>(p);
}
void op_miap(TT_EXEC& e)
{
    const std::size_t n = tt_cvt_index(e, tt_pop(e));
    TT_ZONE& z = *e.zp[0];
    const std::size_t p = tt_point(z, tt_pop(e));
    std::int32_t distance = tt_read_cvt(e, n);
    // A twilight point gets its place from the control value itself, along the projection vector.
    // Original and current are both set so that later measurements of either kind find it there.
    if (twilight(e, 0)) {
        z.original_x[p] = z.x[p] = mul_2_14(distance, e.pv.x);
        z.original_y[p] = z.y[p] = mul_2_14(distance, e.pv.y);
    }
    const std::int32_t now = project_point(e, z, p);
    if (e.opcode & 1) {
        // A control value too far from the point's own position is dropped in its favour, and only
        // then is the result rounded. With a cut-in of 68, a value of 200 and a position of 120,
        // the gap of 80 selects 120, which grid rounding takes to 128.
        if (std::llabs(static_cast<std::int64_t>(distance) - now) > e.gs->control_value_cut_in) distance = now;
        distance = tt_round(e, distance);
    }
    tt_move(e, z, p, tt_clamp(static_cast<std::int64_t>(distance) - now));
    e.rp[0] = e.rp[1] = static_cast<std::int32_t>(p);
}
std::int32_t single_width(const TT_EXEC& e, std::int32_t distance)
{
    const std::int32_t sw = e.gs->single_width_value;
    // Snaps to the single width with the sign of the distance. The comparison is strict, so a
    // cut-in of 0 leaves every distance as it is.
    if (std::llabs(static_cast<std::int64_t>(distance) - (distance >= 0 ? sw : -sw)) < e.gs->single_width_cut_in)
        return distance >= 0 ? sw : -sw;
    return distance;
}
std::int32_t keep_minimum(const TT_EXEC& e, std::int32_t distance, std::int32_t original)
{
    // The side is chosen by the original distance, not the rounded one. With a minimum of 64, an
    // original of -20 that rounded to 0 becomes -64 and stays on its own side.
    const std::int32_t m = e.gs->minimum_distance;
    if (original >= 0) return distance < m ? m : distance;
    return distance > -m ? -m : distance;
}
void op_mdrp(TT_EXEC& e)
{
    TT_ZONE& z0 = *e.zp[0];
    TT_ZONE& z1 = *e.zp[1];
    const std::size_t p = tt_point(z1, tt_pop(e));
    const std::size_t r = tt_point(z0, e.rp[0]);
    std::int32_t original = 0;
    // Between ordinary zones the distance is taken in font units and scaled once, which avoids
    // adding up the rounding of two separately scaled points. With a twilight zone involved, the
    // scaled originals are used.
    if (twilight(e, 0) || twilight(e, 1)) {
        original = dual_between(e, z1, p, z0, r);
    } else {
        const std::int32_t units = tt_dual_project(e, tt_clamp(static_cast<std::int64_t>(z1.unscaled_x[p]) - z0.unscaled_x[r]),
                                                   tt_clamp(static_cast<std::int64_t>(z1.unscaled_y[p]) - z0.unscaled_y[r]));
        original = scale_value(e.g->scaling, units);
    }
    original = single_width(e, original);
    std::int32_t distance = e.opcode & 4 ? tt_round(e, original) : original;
    if (e.opcode & 8) distance = keep_minimum(e, distance, original);
    // Measured on current coordinates, so the move also makes up for whatever the reference point
    // has already been shifted.
    const std::int32_t now = project_between(e, z1, p, z0, r);
    tt_move(e, z1, p, tt_clamp(static_cast<std::int64_t>(distance) - now));
    // rp1 must take the old rp0 before the opcode bit 16 replaces it with p.
    e.rp[1] = e.rp[0];
    e.rp[2] = static_cast<std::int32_t>(p);
    if (e.opcode & 16) e.rp[0] = static_cast<std::int32_t>(p);
}
void op_mirp(TT_EXEC& e)
{
    const std::size_t n = tt_cvt_index(e, tt_pop(e));
    TT_ZONE& z0 = *e.zp[0];
    TT_ZONE& z1 = *e.zp[1];
    const std::size_t p = tt_point(z1, tt_pop(e));
    const std::size_t r = tt_point(z0, e.rp[0]);
    std::int32_t cvt = single_width(e, tt_read_cvt(e, n));
    // A twilight point is first placed at the control distance from the reference's original
    // position, along the freedom vector. This has to precede the two measurements below, which
    // read the coordinates set here.
    if (twilight(e, 1)) {
        z1.original_x[p] = z1.x[p] = tt_clamp(static_cast<std::int64_t>(z0.original_x[r]) + mul_2_14(cvt, e.fv.x));
        z1.original_y[p] = z1.y[p] = tt_clamp(static_cast<std::int64_t>(z0.original_y[r]) + mul_2_14(cvt, e.fv.y));
    }
    const std::int32_t original = dual_between(e, z1, p, z0, r);
    const std::int32_t now = project_between(e, z1, p, z0, r);
    // The exclusive or is negative when the signs differ. With an original of -60, a control value
    // of 64 then becomes -64, keeping the point on its own side of the reference.
    if (e.gs->auto_flip && (original ^ cvt) < 0) cvt = -cvt;
    std::int32_t distance = cvt;
    if (e.opcode & 4) {
        // The cut-in test belongs to the rounding bit: without it the control value is used
        // however far it is from the original distance.
        if (std::llabs(static_cast<std::int64_t>(cvt) - original) > e.gs->control_value_cut_in) cvt = original;
        distance = tt_round(e, cvt);
    }
    if (e.opcode & 8) distance = keep_minimum(e, distance, original);
    tt_move(e, z1, p, tt_clamp(static_cast<std::int64_t>(distance) - now));
    e.rp[1] = e.rp[0];
    e.rp[2] = static_cast<std::int32_t>(p);
    if (e.opcode & 16) e.rp[0] = static_cast<std::int32_t>(p);
}
void op_msirp(TT_EXEC& e)
{
    const std::int32_t distance = tt_pop(e);
    TT_ZONE& z0 = *e.zp[0];
    TT_ZONE& z1 = *e.zp[1];
    const std::size_t p = tt_point(z1, tt_pop(e));
    const std::size_t r = tt_point(z0, e.rp[0]);
    // A twilight point starts on top of the reference, so the move below has the whole popped
    // distance to cover.
    if (twilight(e, 1)) {
        z1.original_x[p] = z0.original_x[r];
        z1.original_y[p] = z0.original_y[r];
        z1.x[p] = z0.x[r];
        z1.y[p] = z0.y[r];
    }
    tt_move(e, z1, p, tt_clamp(static_cast<std::int64_t>(distance) - project_between(e, z1, p, z0, r)));
    e.rp[1] = e.rp[0];
    e.rp[2] = static_cast<std::int32_t>(p);
    if (e.opcode & 1) e.rp[0] = static_cast<std::int32_t>(p);
}
void op_alignrp(TT_EXEC& e)
{
    TT_ZONE& z0 = *e.zp[0];
    TT_ZONE& z1 = *e.zp[1];
    const std::size_t r = tt_point(z0, e.rp[0]);
    for (std::int32_t i = 0; i < e.loop; ++i) {
        const std::size_t p = tt_point(z1, tt_pop(e));
        // Moves by the negated current distance, which brings the projected distance to rp0 to
        // zero. Negating in 64 bits also copes with the smallest 32-bit value.
        tt_move(e, z1, p, tt_clamp(-static_cast<std::int64_t>(project_between(e, z1, p, z0, r))));
    }
    loop_done(e);
}
void op_alignpts(TT_EXEC& e)
{
    TT_ZONE& z0 = *e.zp[0];
    TT_ZONE& z1 = *e.zp[1];
    const std::size_t p2 = tt_point(z0, tt_pop(e));
    const std::size_t p1 = tt_point(z1, tt_pop(e));
    // Each point goes half the way toward the other. The division drops the remainder, so points 5
    // units apart move by 2 each and end 1 apart.
    const std::int32_t d = project_between(e, z0, p2, z1, p1) / 2;
    tt_move(e, z1, p1, d);
    tt_move(e, z0, p2, -d);
}
void op_utp(TT_EXEC& e)
{
    TT_ZONE& z = *e.zp[0];
    const std::size_t p = tt_point(z, tt_pop(e));
    // Untouches only the axes the freedom vector has a part in, so that a later IUP may move the
    // point there again.
    if (e.fv.x != 0) z.touched[p] &= static_cast<std::uint8_t>(~1);
    if (e.fv.y != 0) z.touched[p] &= static_cast<std::uint8_t>(~2);
}
// The reference of SHP, SHC and SHZ and how far it has moved along the projection vector.
std::int32_t shift_reference(TT_EXEC& e, const TT_ZONE*& zone, std::size_t& r)
{
    // Odd opcodes take rp1 in zp0, even ones rp2 in zp1.
    const int zp = e.opcode & 1 ? 0 : 1;
    zone = e.zp[zp];
    r = tt_point(*zone, e.rp[e.opcode & 1 ? 1 : 2]);
    return tt_project(e, tt_clamp(static_cast<std::int64_t>(zone->x[r]) - zone->original_x[r]),
                      tt_clamp(static_cast<std::int64_t>(zone->y[r]) - zone->original_y[r]));
}
void op_shp(TT_EXEC& e)
{
    const TT_ZONE* rz = nullptr;
    std::size_t r = 0;
    const std::int32_t d = shift_reference(e, rz, r);
    TT_ZONE& z = *e.zp[2];
    // d was measured before the loop, so it stays the same even if the reference is among the
    // popped points.
    for (std::int32_t i = 0; i < e.loop; ++i) tt_move(e, z, tt_point(z, tt_pop(e)), d);
    loop_done(e);
}
void op_shc(TT_EXEC& e)
{
    const TT_ZONE* rz = nullptr;
    std::size_t r = 0;
    const std::int32_t d = shift_reference(e, rz, r);
    TT_ZONE& z = *e.zp[2];
    const std::int32_t c = tt_pop(e);
    if (c < 0 || static_cast<std::size_t>(c) >= z.end_points.size()) tt_fail(tt_error::bad_index);
    // A contour begins after the end of the one before it: with end points 3 and 7, contour 1
    // covers points 4 to 7.
    const int first = c == 0 ? 0 : z.end_points[static_cast<std::size_t>(c - 1)] + 1;
    const int last = z.end_points[static_cast<std::size_t>(c)];
    for (int p = first; p <= last; ++p) {
        const std::size_t q = tt_point(z, p);
        // The reference has already made this move; shifting it again would double it. The zone is
        // compared too, since the same number in another zone is another point.
        if (rz != &z || q != r) tt_move(e, z, q, d);
    }
}
void op_shz(TT_EXEC& e)
{
    const TT_ZONE* rz = nullptr;
    std::size_t r = 0;
    const std::int32_t d = shift_reference(e, rz, r);
    TT_ZONE& z = *e.zones[popped_zone(e)];
    // In zone 1 the last four points, the phantom points TrueType adds after the outline, are left
    // out.
    const int count = &z == e.zones[1] ? z.size() - 4 : z.size();
    for (int p = 0; p < count; ++p) {
        const std::size_t q = static_cast<std::size_t>(p);
        if (rz == &z && q == r) continue;
        // tt_move sets touch flags, so the old ones are put back: shifting a whole zone does not
        // count as touching its points, and IUP still treats them as before.
        const std::uint8_t touched = z.touched[q];
        tt_move(e, z, q, d);
        z.touched[q] = touched;
    }
}
void op_shpix(TT_EXEC& e)
{
    const std::int32_t d = tt_pop(e);
    TT_ZONE& z = *e.zp[2];
    for (std::int32_t i = 0; i < e.loop; ++i) {
        const std::size_t p = tt_point(z, tt_pop(e));
        // The distance goes straight along the freedom vector; the projection vector and the dot
        // product play no part. An axis without a component is neither moved nor touched.
        if (e.fv.x != 0) {
            z.x[p] = tt_clamp(static_cast<std::int64_t>(z.x[p]) + mul_2_14(d, e.fv.x));
            z.touched[p] |= 1;
        }
        if (e.fv.y != 0) {
            z.y[p] = tt_clamp(static_cast<std::int64_t>(z.y[p]) + mul_2_14(d, e.fv.y));
            z.touched[p] |= 2;
        }
    }
    loop_done(e);
}
void op_ip(TT_EXEC& e)
{
    TT_ZONE& z0 = *e.zp[0];
    TT_ZONE& z1 = *e.zp[1];
    TT_ZONE& z2 = *e.zp[2];
    const std::size_t r1 = tt_point(z0, e.rp[1]);
    const std::size_t r2 = tt_point(z1, e.rp[2]);
    // Both ranges are taken before the loop, because a moved point may be one of the references.
    const std::int64_t original_range = dual_between(e, z1, r2, z0, r1);
    const std::int64_t current_range = project_between(e, z1, r2, z0, r1);
    for (std::int32_t i = 0; i < e.loop; ++i) {
        const std::size_t p = tt_point(z2, tt_pop(e));
        const std::int64_t original = dual_between(e, z2, p, z0, r1);
        const std::int64_t now = project_between(e, z2, p, z0, r1);
        std::int64_t wanted = original;
        // Scales the point's original distance from rp1 by current over original range. With
        // ranges of 100 and 128, a distance of 50 gives (6400 + 50) / 100 = 64. The sign test
        // rounds to nearest for negative quotients too. References that coincided originally keep
        // the original distance instead of dividing by zero.
        if (original_range != 0) {
            const std::int64_t q = original * current_range;
            wanted = (q >= 0) == (original_range > 0) ? (q + original_range / 2) / original_range
                                                       : (q - original_range / 2) / original_range;
        }
        tt_move(e, z2, p, tt_clamp(wanted - now));
    }
    loop_done(e);
}
void op_gc(TT_EXEC& e)
{
    const TT_ZONE& z = *e.zp[2];
    const std::size_t p = tt_point(z, tt_pop(e));
    tt_push(e, e.opcode & 1 ? tt_dual_project(e, z.original_x[p], z.original_y[p]) : project_point(e, z, p));
}
void op_scfs(TT_EXEC& e)
{
    const std::int32_t k = tt_pop(e);
    TT_ZONE& z = *e.zp[2];
    const std::size_t p = tt_point(z, tt_pop(e));
    tt_move(e, z, p, tt_clamp(static_cast<std::int64_t>(k) - project_point(e, z, p)));
    // For a twilight point the new place also becomes the original one, so later measurements on
    // originals start from it.
    if (twilight(e, 2)) {
        z.original_x[p] = z.x[p];
        z.original_y[p] = z.y[p];
    }
}
void op_md(TT_EXEC& e)
{
    const TT_ZONE& z1 = *e.zp[1];
    const TT_ZONE& z0 = *e.zp[0];
    const std::size_t p1 = tt_point(z1, tt_pop(e));
    const std::size_t p2 = tt_point(z0, tt_pop(e));
    // 0x49 measures the current outline, 0x4A the original one. The result runs from p1, popped
    // first, to p2.
    tt_push(e, e.opcode == 0x49 ? project_between(e, z0, p2, z1, p1) : dual_between(e, z0, p2, z1, p1));
}
void op_flippt(TT_EXEC& e)
{
    TT_ZONE& z = *e.zp[0];
    for (std::int32_t i = 0; i < e.loop; ++i) z.on_curve[tt_point(z, tt_pop(e))] ^= 1;
    loop_done(e);
}
void op_fliprg(TT_EXEC& e)
{
    TT_ZONE& z = *e.zp[0];
    const std::int32_t high = tt_pop(e), low = tt_pop(e);
    if (low > high) return;
    // Called for the range check alone: once both ends are valid, the loop can index every point
    // between them directly.
    tt_point(z, low);
    tt_point(z, high);
    for (std::int32_t p = low; p <= high; ++p) z.on_curve[static_cast<std::size_t>(p)] = e.opcode == 0x81;
}

// Interpolates the untouched points of one axis on every contour of the zone.
void interpolate_axis(TT_ZONE& z, bool in_x)
{
    auto& cur = in_x ? z.x : z.y;
    const auto& org = in_x ? z.original_x : z.original_y;
    const std::uint8_t bit = in_x ? 1 : 2;
    int first = 0;
    for (std::size_t c = 0; c < z.end_points.size(); ++c) {
        const int last = z.end_points[c];
        const int start = first;
        first = last + 1;
        // A contour with impossible ends is skipped; first has already moved on, so the next
        // contour still starts in the right place.
        if (start < 0 || last < start || last >= z.size()) continue;
        // Handles the points from "from" up to but not including "to", wrapping from the last
        // point to the start, between the touched points t1 and t2.
        auto interpolate_run = [&](int from, int to, int t1, int t2) {
            std::int64_t o1 = org[static_cast<std::size_t>(t1)], o2 = org[static_cast<std::size_t>(t2)];
            std::int64_t c1 = cur[static_cast<std::size_t>(t1)], c2 = cur[static_cast<std::size_t>(t2)];
            if (o1 > o2) {
                std::swap(o1, o2);
                std::swap(c1, c2);
            }
            for (int i = from;; i = i == last ? start : i + 1) {
                if (i == to) break;
                const std::size_t q = static_cast<std::size_t>(i);
                const std::int64_t o = org[q];
                std::int64_t v = 0;
                // Points outside the original span shift with the nearer end, those inside are
                // spread in proportion. If 0 and 100 moved to 10 and 130, then 50 goes to 70, -5
                // to 5 and 110 to 140. When o1 equals o2 one of the first two branches always
                // applies, so the division never sees zero.
                if (o <= o1) v = o + c1 - o1;
                else if (o >= o2) v = o + c2 - o2;
                else v = c1 + static_cast<std::int64_t>(static_cast<double>(o - o1) * static_cast<double>(c2 - c1) / static_cast<double>(o2 - o1));
                cur[q] = tt_clamp(v);
            }
        };
        int first_touched = -1;
        for (int p = start; p <= last; ++p) {
            if (z.touched[static_cast<std::size_t>(p)] & bit) {
                first_touched = p;
                break;
            }
        }
        if (first_touched < 0) continue;
        int previous = first_touched;
        // Goes once round the contour and ends back at the first touched point, which closes the
        // last gap. With a single touched point, that last step shifts all other points by the
        // same amount.
        for (int step = 1; step <= last - start + 1; ++step) {
            const int p = start + (first_touched - start + step) % (last - start + 1);
            if (!(z.touched[static_cast<std::size_t>(p)] & bit)) continue;
            const int after = previous == last ? start : previous + 1;
            if (after != p) interpolate_run(after, p, previous, p);
            previous = p;
        }
    }
}
void op_iup(TT_EXEC& e) { interpolate_axis(*e.zp[2], (e.opcode & 1) != 0); }

// --- deltas ---
void op_delta(TT_EXEC& e)
{
    const std::int32_t n = tt_pop(e);
    int range = 0;
    bool point = true;
    switch (e.opcode) {
    case 0x5D: break;
    case 0x71: range = 16; break;
    case 0x72: range = 32; break;
    case 0x73: point = false; break;
    case 0x74: point = false; range = 16; break;
    default: point = false; range = 32; break;
    }
    // Each opcode covers 16 sizes. With a base of 9, 0x5D serves 9 to 24 pixels per em and 0x71
    // serves 25 to 40.
    const std::int32_t size = tt_measured_ppem(e) - (e.gs->delta_base + range);
    TT_ZONE& z = *e.zp[0];
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t target = tt_pop(e);
        const std::int32_t argument = tt_pop(e);
        // Tested after both pops, so pairs meant for another size still leave the stack.
        if (size < 0 || size > 15 || ((argument >> 4) & 15) != size) continue;
        const int step = argument & 15;
        // Steps 0 to 7 mean -8 to -1 and 8 to 15 mean 1 to 8; there is no zero step. With a shift
        // of 3, step 8 gives 64 >> 3 = 8, an eighth of a pixel.
        const std::int32_t delta = (step - (step >= 8 ? 7 : 8)) * 64 >> e.gs->delta_shift;
        if (point) tt_move(e, z, tt_point(z, target), delta);
        else {
            const std::size_t c = tt_cvt_index(e, target);
            e.g->cvt[c] = tt_clamp(static_cast<std::int64_t>(e.g->cvt[c]) + delta);
        }
    }
}

// --- AA: p aligned with rp0 along the nearest simple slope ---
void op_aa(TT_EXEC& e)
{
    TT_ZONE& z0 = *e.zp[0];
    TT_ZONE& z1 = *e.zp[1];
    const std::size_t p = tt_point(z1, tt_pop(e));
    const std::size_t r = tt_point(z0, e.rp[0]);
    const std::int64_t dx = static_cast<std::int64_t>(z1.x[p]) - z0.x[r], dy = static_cast<std::int64_t>(z1.y[p]) - z0.y[r];
    // Sorting the absolute differences folds every direction into one eighth of the circle, so the
    // table needs slopes for that part only.
    const std::int64_t m = std::min(std::llabs(dx), std::llabs(dy)), big = std::max(std::llabs(dx), std::llabs(dy));
    std::int64_t best = 640;
    int winner = -1;
    // Stops at the first cost that cannot beat the best score, which relies on the table being in
    // order of rising cost. Scores of 640 or more never win.
    for (int i = 0; i < 20 && e.g->adjust_angles[i].cost < best; ++i) {
        const TT_ADJUST_ANGLE& a = e.g->adjust_angles[i];
        const std::int64_t across = std::llabs(m * (a.y >> 16) + big * (a.x >> 16)) >> 14;
        const std::int64_t score = a.cost + ((across * e.gs->angle_weight) >> 6);
        if (score < best) {
            best = score;
            winner = i;
        }
    }
    if (winner < 0) return;
    std::int32_t vx = e.g->adjust_angles[winner].x >> 16, vy = e.g->adjust_angles[winner].y >> 16;
    // Undoes the folding: swaps the components for a steep line and restores the signs of dx and
    // dy.
    if (std::llabs(dx) < std::llabs(dy)) std::swap(vx, vy);
    if (dx < 0) vx = -vx;
    if (dy < 0) vy = -vy;
    // The winning vector serves for this one move. Afterwards the flag must be recomputed as well,
    // since tt_compute_dot set it for the temporary vector.
    const TT_VECTOR saved = e.pv;
    const std::int32_t saved_dot = e.dot;
    e.pv = {vx, vy};
    tt_compute_dot(e);
    tt_move(e, z1, p, tt_clamp(-static_cast<std::int64_t>(project_between(e, z1, p, z0, r))));
    e.pv = saved;
    e.dot = saved_dot;
    vectors_changed(e);
}

void set(TT_GLOBALS& g, int first, int last, TT_HANDLER h)
{
    for (int i = first; i <= last; ++i) g.dispatch[i] = h;
}

}  // namespace

std::int32_t tt_project(const TT_EXEC& e, std::int32_t dx, std::int32_t dy)
{
    // On an axis the coordinate is returned unchanged, without multiplying.
    if (e.pv.y == 0 && e.pv.x == 0x4000) return dx;
    if (e.pv.x == 0 && e.pv.y == 0x4000) return dy;
    // Both products are summed before the single rounding. Halves go upward here, so -0.5 becomes
    // 0, whereas mul_2_14 gives -1.
    const std::int64_t s = static_cast<std::int64_t>(dx) * e.pv.x + static_cast<std::int64_t>(dy) * e.pv.y;
    return tt_clamp((s + 0x2000) >> 14);
}

std::int32_t tt_dual_project(const TT_EXEC& e, std::int32_t dx, std::int32_t dy)
{
    const std::int64_t s = static_cast<std::int64_t>(dx) * e.dpv.x + static_cast<std::int64_t>(dy) * e.dpv.y;
    return tt_clamp((s + 0x2000) >> 14);
}

void tt_compute_dot(TT_EXEC& e)
{
    // Each product is brought back to 2.14 by itself. A result under 1024, a sixteenth, is
    // replaced by 1.0 with its sign, so tt_move does not divide by a tiny number when the vectors
    // are nearly perpendicular.
    const std::int32_t d = ((e.fv.x * e.pv.x + 0x2000) >> 14) + ((e.fv.y * e.pv.y + 0x2000) >> 14);
    e.dot = kept_from_zero(d);
    vectors_changed(e);
}

void tt_move(TT_EXEC& e, TT_ZONE& zone, std::size_t p, std::int32_t distance)
{
    if (e.axis_vectors) {
        if (e.fv.x) {
            zone.x[p] = tt_clamp(static_cast<std::int64_t>(zone.x[p]) + distance);
            zone.touched[p] |= 1;
        } else {
            zone.y[p] = tt_clamp(static_cast<std::int64_t>(zone.y[p]) + distance);
            zone.touched[p] |= 2;
        }
        return;
    }
    // Moving along the freedom vector by distance / dot changes the projection by exactly the
    // distance wanted. With projection on x and freedom at 45 degrees, (11585, 11585), a distance
    // of 64 moves the point 64 in x and 64 in y.
    auto along = [&](std::int32_t component) -> std::int64_t {
        if (e.dot == 0x4000) return mul_2_14(distance, component);
        return static_cast<std::int64_t>(distance) * component / e.dot;
    };
    if (e.fv.x) {
        zone.x[p] = tt_clamp(zone.x[p] + along(e.fv.x));
        zone.touched[p] |= 1;
    }
    if (e.fv.y) {
        zone.y[p] = tt_clamp(zone.y[p] + along(e.fv.y));
        zone.touched[p] |= 2;
    }
}

std::int32_t tt_round_to_grid(std::int32_t v)
{
    // Rounds the magnitude to whole pixels of 64 units and restores the sign, whatever the round
    // state: 31 gives 0, 32 gives 64 and -96 gives -128.
    const std::int64_t a = std::llabs(static_cast<std::int64_t>(v));
    const std::int64_t r = (a + 32) & ~63LL;
    return tt_clamp(v < 0 ? -r : r);
}

std::int32_t tt_round(const TT_EXEC& e, std::int32_t v)
{
    const GRAPHICS_STATE& gs = *e.gs;
    const std::int64_t a = std::llabs(static_cast<std::int64_t>(v));
    std::int64_t r = 0;
    switch (gs.round_state) {
    case TT_ROUND::off: return v;
    case TT_ROUND::grid: r = (a + 32) & ~63LL; break;
    // The middle of the pixel the value lies in: 70 gives 96, and 0 gives 32.
    case TT_ROUND::half_grid: r = (a & ~63LL) + 32; break;
    case TT_ROUND::double_grid: r = (a + 16) & ~31LL; break;
    case TT_ROUND::down_to_grid: r = a & ~63LL; break;
    case TT_ROUND::up_to_grid: r = (a + 63) & ~63LL; break;
    case TT_ROUND::super:
        // The mask can only clear low bits, so this form suits periods that are powers of two. A
        // result below zero falls back to the phase, which keeps rounding from changing the sign
        // of the value.
        r = ((a - gs.super_round_phase + gs.super_round_threshold) & gs.super_round_mask) + gs.super_round_phase;
        if (r < 0) r = gs.super_round_phase;
        break;
    case TT_ROUND::super_45: {
        // Divides instead of masking, for periods that are not powers of two; the lower bound of 1
        // avoids a division by zero. With period 45, phase 0 and threshold 22, 50 gives 72 / 45 *
        // 45 = 45.
        const std::int64_t period = gs.super_round_period > 0 ? gs.super_round_period : 1;
        r = (a - gs.super_round_phase + gs.super_round_threshold) / period * period + gs.super_round_phase;
        if (r < 0) r = gs.super_round_phase;
        break;
    }
    }
    return tt_clamp(v < 0 ? -r : r);
}

namespace {
// The stretch along the projection vector (16.16), for pixels that are not square.
FIXED projected_stretch(const TT_EXEC& e)
{
    const TT_GLOBALS& g = *e.g;
    if (e.pv.y == 0) return g.x_stretch;
    if (e.pv.x == 0) return g.y_stretch;
    // Weights the two stretches by the squared components, which add up to about 1.0 for a unit
    // vector. At 45 degrees, stretches of 1.0 and 2.0 give 1.5.
    const std::int32_t px2 = (e.pv.x * e.pv.x + 0x2000) >> 14, py2 = (e.pv.y * e.pv.y + 0x2000) >> 14;
    return fixed_mul_2_14(g.x_stretch, px2) + fixed_mul_2_14(g.y_stretch, py2);
}
}  // namespace

std::int32_t tt_read_cvt(const TT_EXEC& e, std::size_t i)
{
    // The table holds values without the stretch, so on pixels that are not square one entry reads
    // differently as the projection vector turns.
    const std::int32_t v = e.g->cvt[i];
    return e.g->square_pixels ? v : fixed_mul(v, projected_stretch(e));
}

void tt_write_cvt(TT_EXEC& e, std::size_t i, std::int32_t v)
{
    if (e.g->square_pixels) {
        e.g->cvt[i] = v;
        return;
    }
    const FIXED stretch = projected_stretch(e);
    // Divides the stretch out, so that reading with the same projection vector gives back about
    // the same value. A stretch that is not positive cannot be divided by, and the value is stored
    // as it is.
    e.g->cvt[i] = stretch > 0 ? fixed_div(v, stretch) : v;
}

std::int32_t tt_measured_ppem(const TT_EXEC& e)
{
    const std::int32_t ppem = e.g->pixels_per_em;
    // Goes through 16.16 and drops the fraction: 12 with a stretch of 1.5 measures 18.
    return e.g->square_pixels ? ppem : fixed_mul(ppem << 16, projected_stretch(e)) >> 16;
}

// Enters the handlers into the dispatch table and leaves opcodes not listed here alone. One
// handler serves a whole range and reads its variant from e.opcode, as op_srp does by subtracting
// 0x10, so a range must not be changed without its handler.
void tt_init_point_handlers(TT_GLOBALS& g)
{
    set(g, 0x00, 0x01, op_svtca);
    set(g, 0x02, 0x03, op_spvtca);
    set(g, 0x04, 0x05, op_sfvtca);
    set(g, 0x06, 0x07, op_spvtl);
    set(g, 0x08, 0x09, op_sfvtl);
    set(g, 0x0A, 0x0A, op_spvfs);
    set(g, 0x0B, 0x0B, op_sfvfs);
    set(g, 0x0C, 0x0C, op_gpv);
    set(g, 0x0D, 0x0D, op_gfv);
    set(g, 0x0E, 0x0E, op_sfvtpv);
    set(g, 0x0F, 0x0F, op_isect);
    set(g, 0x10, 0x12, op_srp);
    set(g, 0x13, 0x16, op_szp);
    set(g, 0x27, 0x27, op_alignpts);
    set(g, 0x29, 0x29, op_utp);
    set(g, 0x2E, 0x2F, op_mdap);
    set(g, 0x30, 0x31, op_iup);
    set(g, 0x32, 0x33, op_shp);
    set(g, 0x34, 0x35, op_shc);
    set(g, 0x36, 0x37, op_shz);
    set(g, 0x38, 0x38, op_shpix);
    set(g, 0x39, 0x39, op_ip);
    set(g, 0x3A, 0x3B, op_msirp);
    set(g, 0x3C, 0x3C, op_alignrp);
    set(g, 0x3E, 0x3F, op_miap);
    set(g, 0x46, 0x47, op_gc);
    set(g, 0x48, 0x48, op_scfs);
    set(g, 0x49, 0x4A, op_md);
    set(g, 0x5D, 0x5D, op_delta);
    set(g, 0x71, 0x75, op_delta);
    set(g, 0x7F, 0x7F, op_aa);
    set(g, 0x80, 0x80, op_flippt);
    set(g, 0x81, 0x82, op_fliprg);
    set(g, 0x86, 0x87, op_sdpvtl);
    set(g, 0xC0, 0xDF, op_mdrp);
    set(g, 0xE0, 0xFF, op_mirp);
}
