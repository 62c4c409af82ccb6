// The automatic hinter's per-glyph half: analysis of the unscaled outline (tangents, extrema, corners,
// candidates, stem partners, zone points, links) and the fitting of the scaled outline, x first, then y.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "base/fonts/auto_hinter.h"
#include "base/fonts/glyph_outline.h"

namespace {

using std::int32_t;
using std::int64_t;
using std::size_t;

constexpr int32_t cos_5 = 16322, cos_10 = 16135, cos_15 = 15826;

size_t at(int i) { return static_cast<size_t>(i); }

void unit(int64_t dx, int64_t dy, int32_t& ux, int32_t& uy)
{
    if (dx == 0) {
        ux = 0;
        uy = dy < 0 ? -16384 : 16384;
        return;
    }
    const double factor = 16384.0 / std::sqrt(static_cast<double>(dx * dx + dy * dy));
    const double x = static_cast<double>(dx) * factor, y = static_cast<double>(dy) * factor;
    ux = static_cast<int32_t>(x < 0 ? x - 0.5 : x + 0.5);
    uy = static_cast<int32_t>(y < 0 ? y - 0.5 : y + 0.5);
}

struct AXIS {
    bool x;
    const std::vector<int32_t>& unscaled(const GLYPH_OUTLINE& g) const { return x ? g.unscaled_x : g.unscaled_y; }
    std::vector<int32_t>& scaled(GLYPH_OUTLINE& g) const { return x ? g.x : g.y; }
};

// --- analysis ---

// Inflections of one contour (of three or more points): where the outline's turn changes sign between two
// significant turns with no corner near either, the point halfway between them.
void mark_inflections(HINT_CONTEXT& c, const GLYPH_OUTLINE& g, int first, int last)
{
    const int length = last - first + 1;
    if (length < 3) return;
    const auto& ux = g.unscaled_x;
    const auto& uy = g.unscaled_y;
    const int64_t t = std::max(c.units_per_em / 256, 1);
    auto turn = [&](int v) {
        const size_t q = at(v), a = at(c.previous[q]), b = at(c.next[q]);
        const int64_t T = (int64_t{uy[b]} - uy[q]) * (int64_t{ux[q]} - ux[a]) - (int64_t{ux[b]} - ux[q]) * (int64_t{uy[q]} - uy[a]);
        const int64_t dx = std::llabs(int64_t{ux[b]} - ux[a]), dy = std::llabs(int64_t{uy[b]} - uy[a]);
        return T / (std::max(dx, dy) + std::min(dx, dy) / 2 + 1);
    };
    auto corner = [&](int v) { return (c.flags[at(v)] & hint_flag::corner) != 0; };
    int start = -1;
    for (int v = first; v <= last && start < 0; ++v)
        if (std::llabs(turn(v)) > t) start = v;
    if (start < 0) return;
    int64_t remembered = 0;  // 0: none
    int r_prev = -1, r_own = -1, r_next = -1;
    int v = start;
    for (int step = 0; step < length; ++step, v = c.next[at(v)]) {
        if (corner(v)) {
            remembered = 0;
            continue;
        }
        const int64_t T = turn(v);
        if (std::llabs(T) <= t) continue;
        const int prev = c.previous[at(v)], next = c.next[at(v)];
        if (remembered != 0 && (remembered < 0) != (T < 0) && !corner(r_prev) && !corner(r_own) && !corner(r_next) &&
            !corner(prev) && !corner(next)) {
            int count = 1;
            for (int p = r_prev; p != next && count <= length; p = c.next[at(p)]) ++count;
            int middle = r_prev;
            for (int k = 0; k < count / 2; ++k) middle = c.next[at(middle)];
            if (!corner(middle)) c.flags[at(middle)] |= hint_flag::inflection;
        }
        remembered = T;
        r_prev = prev;
        r_own = v;
        r_next = next;
    }
}

void analyse_points(HINT_CONTEXT& c, const GLYPH_OUTLINE& g)
{
    const int n = g.point_count;
    const int total = n + phantom_point_count;
    for (auto* v : {&c.next, &c.previous, &c.partner_in, &c.partner_out, &c.group}) v->assign(at(total), -1);
    c.flags.assign(at(total), 0);
    c.point_zone.assign(at(total), -2);  // -2: not looked up
    for (auto* v : {&c.rep_x, &c.rep_y, &c.in_x, &c.in_y, &c.out_x, &c.out_y}) v->assign(at(total), 0);
    const auto& ux = g.unscaled_x;
    const auto& uy = g.unscaled_y;
    const int U = c.units_per_em;
    for (int k = 0; k < g.contour_count; ++k) {
        const int first = g.start_points[at(k)], last = g.end_points[at(k)];
        if (first < 0 || last >= n || last <= first) continue;
        for (int p = first; p <= last; ++p) {
            c.next[at(p)] = static_cast<std::int16_t>(p == last ? first : p + 1);
            c.previous[at(p)] = static_cast<std::int16_t>(p == first ? last : p - 1);
        }
        // Tangents and representative positions.
        for (int p = first; p <= last; ++p) {
            const size_t q = at(p), a = at(c.previous[q]), b = at(c.next[q]);
            if (g.on_curve[q]) {
                unit(int64_t{ux[b]} - ux[q], int64_t{uy[b]} - uy[q], c.out_x[q], c.out_y[q]);
                unit(int64_t{ux[q]} - ux[a], int64_t{uy[q]} - uy[a], c.in_x[q], c.in_y[q]);
                if ((c.in_x[q] == 0 && c.out_x[q] == 0) || (c.in_y[q] == 0 && c.out_y[q] == 0)) {
                    c.in_x[q] = c.out_x[q];
                    c.in_y[q] = c.out_y[q];
                }
                c.rep_x[q] = ux[q];
                c.rep_y[q] = uy[q];
            } else {
                const int64_t ax = g.on_curve[a] ? ux[a] : (int64_t{ux[a]} + ux[q] + 1) >> 1;
                const int64_t ay = g.on_curve[a] ? uy[a] : (int64_t{uy[a]} + uy[q] + 1) >> 1;
                const int64_t bx = g.on_curve[b] ? ux[b] : (int64_t{ux[b]} + ux[q] + 1) >> 1;
                const int64_t by = g.on_curve[b] ? uy[b] : (int64_t{uy[b]} + uy[q] + 1) >> 1;
                const int64_t mx = (ax + ux[q] + 1) >> 1, my = (ay + uy[q] + 1) >> 1;
                const int64_t nx = (bx + ux[q] + 1) >> 1, ny = (by + uy[q] + 1) >> 1;
                unit(nx - mx, ny - my, c.out_x[q], c.out_y[q]);
                c.in_x[q] = c.out_x[q];
                c.in_y[q] = c.out_y[q];
                c.rep_x[q] = static_cast<int32_t>((mx + nx + 1) >> 1);
                c.rep_y[q] = static_cast<int32_t>((my + ny + 1) >> 1);
            }
        }
        // Extrema along each axis, stepping over runs of equal coordinate.
        for (int axis = 0; axis < 2; ++axis) {
            const auto& v = axis == 0 ? ux : uy;
            const std::uint16_t bit = axis == 0 ? hint_flag::x_extremum : hint_flag::y_extremum;
            for (int p = first; p <= last; ++p) {
                int a = c.previous[at(p)], b = c.next[at(p)];
                for (int s = 0; s < 128 && a != p && v[at(a)] == v[at(p)]; ++s) a = c.previous[at(a)];
                for (int s = 0; s < 128 && b != p && v[at(b)] == v[at(p)]; ++s) b = c.next[at(b)];
                if (a == p || b == p) continue;
                const bool above = v[at(p)] > v[at(a)] && v[at(p)] > v[at(b)];
                const bool below = v[at(p)] < v[at(a)] && v[at(p)] < v[at(b)];
                if (!above && !below) continue;
                int target = p;
                if (!g.on_curve[at(p)]) {
                    for (int neighbour : {static_cast<int>(c.previous[at(p)]), static_cast<int>(c.next[at(p)])}) {
                        if (g.on_curve[at(neighbour)] && std::abs(v[at(neighbour)] - v[at(p)]) <= U / 1000 + 1) target = neighbour;
                    }
                }
                c.flags[at(target)] |= bit;
            }
        }
        // Corners, tangent classes and round extrema.
        for (int p = first; p <= last; ++p) {
            const size_t q = at(p);
            std::uint16_t& f = c.flags[q];
            if (((int64_t{c.in_x[q]} * c.out_x[q] + int64_t{c.in_y[q]} * c.out_y[q]) >> 14) <= cos_5) f |= hint_flag::corner;
            if (std::abs(c.out_x[q]) > cos_5) f |= hint_flag::out_horizontal;
            if (std::abs(c.out_y[q]) > cos_5) f |= hint_flag::out_vertical;
            if (std::abs(c.in_x[q]) > cos_5) f |= hint_flag::in_horizontal;
            if (std::abs(c.in_y[q]) > cos_5) f |= hint_flag::in_vertical;
            if (f & hint_flag::corner) continue;
            const int limit = (U >> 7) + 1;
            for (int axis = 0; axis < 2; ++axis) {
                const auto& v = axis == 0 ? ux : uy;
                if (!(f & (axis == 0 ? hint_flag::x_extremum : hint_flag::y_extremum))) continue;
                const size_t a = at(c.previous[q]), b = at(c.next[q]);
                const bool a_near = !g.on_curve[a] && std::abs(v[a] - v[q]) <= limit;
                const bool b_near = !g.on_curve[b] && std::abs(v[b] - v[q]) <= limit;
                if (g.on_curve[q] ? (a_near && b_near) : (a_near || b_near)) f |= axis == 0 ? hint_flag::round_x : hint_flag::round_y;
            }
        }
        mark_inflections(c, g, first, last);
        // Candidates: extrema, corners and the ends of long straight segments.
        for (int p = first; p <= last; ++p) {
            const size_t q = at(p);
            std::uint16_t& f = c.flags[q];
            if (f & (hint_flag::x_extremum | hint_flag::corner)) f |= hint_flag::x_candidate;
            if (f & (hint_flag::y_extremum | hint_flag::corner)) f |= hint_flag::y_candidate;
            const size_t b = at(c.next[q]);
            if (!g.on_curve[q] || !g.on_curve[b]) continue;
            const int64_t dx = std::llabs(int64_t{ux[b]} - ux[q]), dy = std::llabs(int64_t{uy[b]} - uy[q]);
            if (std::max(dx, dy) + std::min(dx, dy) / 2 < U / 10) continue;
            std::uint16_t add = hint_flag::x_candidate | hint_flag::y_candidate;
            if (std::abs(c.out_x[q]) <= 715) add = hint_flag::x_candidate;
            else if (std::abs(c.out_y[q]) <= 715) add = hint_flag::y_candidate;
            f |= add;
            c.flags[b] |= add;
        }
    }
    c.flags[at(n)] |= hint_flag::x_candidate;
    c.flags[at(n + 1)] |= hint_flag::x_candidate;
}

// The height zone (sized-table index) a y candidate lies on, or -1.
int find_height_zone(const HINT_CONTEXT& c, const GLYPH_OUTLINE& g, int p)
{
    const size_t q = at(p);
    bool plus_x = c.out_x[q] > cos_10 || c.in_x[q] > cos_10;
    bool minus_x = c.out_x[q] < -cos_10 || c.in_x[q] < -cos_10;
    if ((c.flags[q] & hint_flag::y_extremum) && c.next[q] >= 0) {
        const int32_t y = g.unscaled_y[q];
        if (g.unscaled_y[at(c.next[q])] < y && g.unscaled_y[at(c.previous[q])] < y) plus_x = true;
        if (g.unscaled_y[at(c.next[q])] > y && g.unscaled_y[at(c.previous[q])] > y) minus_x = true;
    }
    if (!plus_x && !minus_x) return -1;
    const int U = c.units_per_em;
    const bool straight = g.on_curve[q] && ((std::abs(c.out_x[q]) > cos_5 && c.next[q] >= 0 && g.on_curve[at(c.next[q])] &&
                                             std::abs(g.unscaled_x[at(c.next[q])] - g.unscaled_x[q]) > U / 16) ||
                                            (std::abs(c.in_x[q]) > cos_5 && c.previous[q] >= 0 && g.on_curve[at(c.previous[q])] &&
                                             std::abs(g.unscaled_x[at(c.previous[q])] - g.unscaled_x[q]) > U / 16));
    int best = -1;
    int32_t best_distance = U / 66;
    for (int zone = 0; zone < 10; ++zone) {
        const HEIGHT_ZONE& z = c.globals.zones[zone];
        if (z.flat == 0 && z.round == 0) continue;
        const bool bottom = z.flat <= U / 4;
        if (bottom ? !minus_x : !plus_x) continue;
        const bool figure_zone = zone == 2 || zone == 6;
        if (figure_zone != c.figure) continue;
        const int index = straight ? 2 * zone : 2 * zone + 1;
        const int32_t distance = std::abs(g.unscaled_y[q] - (straight ? z.flat : z.round));
        if (distance < best_distance) {
            best_distance = distance;
            best = index;
            if (distance == 0) break;
        }
    }
    return best;
}

void find_partners(HINT_CONTEXT& c, const GLYPH_OUTLINE& g)
{
    const int n = g.point_count;
    constexpr std::uint16_t horizontal = hint_flag::out_horizontal | hint_flag::in_horizontal;
    constexpr std::uint16_t vertical = hint_flag::out_vertical | hint_flag::in_vertical;
    // The searched points side by side: representative position, tangents and their classes (1 horizontal,
    // 2 vertical).
    struct POINT {
        int p;
        int32_t rx, ry, ix, iy, ox, oy;
        int classes;
    };
    std::vector<POINT> points;
    points.reserve(static_cast<size_t>(std::min(n, 600)));
    for (int p = 0; p < n && points.size() < 600; ++p) {  // the quadratic search is bounded for huge glyphs
        const size_t q = at(p);
        const std::uint16_t f = c.flags[q];
        const int classes = ((f & horizontal) ? 1 : 0) | ((f & vertical) ? 2 : 0);
        if ((f & (hint_flag::x_candidate | hint_flag::y_candidate | hint_flag::inflection)) && classes && c.next[q] >= 0)
            points.push_back({p, c.rep_x[q], c.rep_y[q], c.in_x[q], c.in_y[q], c.out_x[q], c.out_y[q], classes});
    }
    for (const POINT& a : points) {
        const size_t qa = at(a.p);
        for (int side = 1; side >= 0; --side) {
            const int32_t tx = side ? a.ox : a.ix, ty = side ? a.oy : a.iy;
            if (side == 0 && tx == a.ox && ty == a.oy) {
                c.partner_in[qa] = c.partner_out[qa];
                continue;
            }
            int64_t best = INT64_MAX;
            int winner = -1;
            for (const POINT& d : points) {
                if (d.p == a.p || !(a.classes & d.classes)) continue;
                const int64_t dx = int64_t{d.rx} - a.rx, dy = int64_t{d.ry} - a.ry;
                const int64_t cross = tx * dy - ty * dx;
                if (cross >= 0) continue;  // d must lie on the inner side of a's tangent
                bool opposite = false;
                for (int ds = 0; ds < 2 && !opposite; ++ds) {
                    const int32_t ux = ds ? d.ox : d.ix, uy = ds ? d.oy : d.iy;
                    if (((int64_t{tx} * ux + int64_t{ty} * uy) >> 14) > -15892) continue;
                    opposite = ux * -dy - uy * -dx < 0;
                }
                if (!opposite) continue;
                const int64_t ax = std::llabs(dx), ay = std::llabs(dy);
                const int64_t v = std::max(ax, ay) / 2 + std::min(ax, ay) / 4;
                const int64_t w = -cross >> 14;
                if (v + w < best) {
                    best = v + w;
                    winner = d.p;
                }
            }
            (side ? c.partner_out : c.partner_in)[qa] = static_cast<std::int16_t>(winner);
        }
    }
}

void make_links(HINT_CONTEXT& c, const GLYPH_OUTLINE& g)
{
    c.links.clear();
    const int n = g.point_count;
    auto direction = [&](size_t q, bool out) -> std::uint8_t {
        const int32_t x = out ? c.out_x[q] : c.in_x[q], y = out ? c.out_y[q] : c.in_y[q];
        if (std::abs(x) > cos_15) return 2;
        if (std::abs(y) > cos_15) return 1;
        return 255;
    };
    // Sorted by their key: the zone links (key 1) first, then the stems (key 5), each in point order.
    for (int j = 0; j < n; ++j)
        if (c.flags[at(j)] & hint_flag::on_zone) c.links.push_back({1, 255, 1, 1, static_cast<std::int16_t>(j), -1});
    for (int j = 0; j < n; ++j) {
        const size_t q = at(j);
        const int out = c.partner_out[q], in = c.partner_in[q];
        auto mutual = [&](int d) { return d >= 0 && (c.partner_out[at(d)] == j || c.partner_in[at(d)] == j); };
        if (mutual(out)) c.links.push_back({3, direction(q, true), 1, 5, static_cast<std::int16_t>(j), static_cast<std::int16_t>(out)});
        if (mutual(in)) {
            const bool turns = ((int64_t{c.in_x[q]} * c.out_x[q] + int64_t{c.in_y[q]} * c.out_y[q]) >> 14) <= 14189;
            if (in != out || turns) c.links.push_back({3, direction(q, false), 0, 5, static_cast<std::int16_t>(j), static_cast<std::int16_t>(in)});
        }
    }
}

// --- fitting ---

struct ITEM {
    int point = -1, partner = -1, zone = -1, group = -1, partner_group = -1, back = -1, flags = 0;
    int order = 0;  // collection order, which breaks ties of the sort
};
constexpr int done = 2, zone_item = 4;  // item flags (bit 1 is not used)

// Raised when the fitting would follow a point or group the glyph does not have: the glyph is drawn
// unhinted.
struct CANNOT_FIT {};

struct FITTER {
    HINT_CONTEXT& c;
    GLYPH_OUTLINE& g;
    AXIS axis;
    int U;
    int32_t ppem64;

    // Every point the fitting follows is one of the glyph's points or phantom points.
    size_t point(int p) const
    {
        if (p < 0 || p >= g.point_count + phantom_point_count) throw CANNOT_FIT{};
        return at(p);
    }
    int32_t unscaled(int p) const { return axis.unscaled(g)[point(p)]; }
    int32_t across(int p) const { return (axis.x ? g.unscaled_y : g.unscaled_x)[point(p)]; }
    int32_t& pos(int p) const { return axis.scaled(g)[point(p)]; }
    int32_t distance(int from, int to) const
    {
        const int64_t d = (int64_t{unscaled(to)} - unscaled(from)) * ppem64;
        return static_cast<int32_t>(d >= 0 ? (d + U / 2) / U : -((-d + U / 2) / U));
    }
    void touch(int p) const { c.flags[point(p)] |= axis.x ? hint_flag::touched_x : hint_flag::touched_y; }
    bool touched(int p) const { return c.flags[point(p)] & (axis.x ? hint_flag::touched_x : hint_flag::touched_y); }

    // The standard stem nearest to an unscaled width, within half of it either way; -1 for none.
    int stem_index(int32_t width) const
    {
        const int base = axis.x ? 72 : 84;
        int best = -1;
        int32_t best_gap = INT32_MAX;
        for (int i = 0; i < 12; ++i) {
            const int32_t s = c.sized_units[base + i];
            if (s <= 0 || c.sized[base + i] <= 0) continue;
            const int32_t gap = std::abs(s - width);
            if (2 * gap <= width && gap < best_gap) {
                best_gap = gap;
                best = base + i;
            }
        }
        return best;
    }
    void place_stem(int a, int b, int stem, bool minimum) const
    {
        const int32_t signed_width = distance(a, b);
        const int32_t d = hint_stem_width(c, std::abs(signed_width), stem, minimum, axis.x);
        pos(b) = pos(a) + (signed_width < 0 ? -d : d);
        touch(b);
    }
    // The advance phantom at the glyph's scaled advance from the origin rounded to whole pixels, as an
    // unhinted glyph advances (a glyph of no advance keeps none).
    void place_advance(int origin, int advance) const
    {
        pos(advance) = pos(origin) + ((before(advance) - before(origin) + 32) & ~63);
        touch(advance);
    }
    int32_t before(int p) const { return (axis.x ? c.before_x : c.before_y)[point(p)]; }
    // A point's position before fitting, moved toward its zone's edge by at most 96 and rounded.
    int32_t snapped(int p, int zone) const
    {
        int32_t v = before(p);
        if (zone >= 0 && zone < 96) {
            const int32_t edge = c.sized[zone];
            if (std::abs(edge - v) <= 96) v = edge;
            else v += edge > v ? 96 : -96;
        }
        return (v + 32) & ~63;
    }
    void reset_fitting_state() const
    {
        c.scale = 4096;
        c.scale_low = 2048;
        c.scale_high = 8192;
        c.tries = 0;
    }
    // A scaled distance under the fitting scale (4,096 = 1.0).
    int32_t fitted_distance(int from, int to) const
    {
        return static_cast<int32_t>(((int64_t{c.scale} * distance(from, to) + 32) >> 6) / 64);
    }
    // A zone item missed its target: true to walk again, the scale bisected from the second try on (toward a
    // larger scale when the point lies below its target); false once the tries are used up.
    bool fit_to_zone_retry(bool below) const
    {
        if (c.tries >= 14) return false;
        if (c.tries > 0) {
            if (below) {
                c.scale_low = c.scale;
                c.scale = (c.scale + c.scale_high) / 2;
            } else {
                c.scale_high = c.scale;
                c.scale = (c.scale + c.scale_low) / 2;
            }
        }
        ++c.tries;
        return true;
    }
    // The neighbour for placing item i: the previous item, or the one before it when the previous item lies
    // far off across and near along (and the one before is nearly level with i across).
    int neighbour_of(const std::vector<ITEM>& items, int i, int32_t X) const
    {
        const int p = items[at(i)].point, previous = items[at(i - 1)].point;
        if (i < 2) return i - 1;
        const int64_t along = std::llabs(int64_t{unscaled(p)} - unscaled(previous));
        const int64_t off = std::llabs(int64_t{across(p)} - across(previous));
        if (along <= X || 2 * along >= off) return i - 1;
        const int64_t before_off = std::llabs(int64_t{across(p)} - across(items[at(i - 2)].point));
        return 8 * before_off < off ? i - 2 : i - 1;
    }
    void place_between(int anchor, int neighbour, int p) const
    {
        const int32_t h = pos(neighbour) + fitted_distance(neighbour, p);
        int32_t l = pos(anchor) + fitted_distance(anchor, p);
        if (c.tries == 0) {
            // No retry running: the anchor's estimate is drawn toward the neighbour's.
            if (std::abs(h - l) < 64) l = h;
            else l += h > l ? 64 : -64;
        }
        const int32_t v = c.fragment_type == 2 ? (l + h + 1) / 2 : (l + 2 * h + 1) / 3;
        pos(p) = (v + 32) & ~63;
        touch(p);
    }
    // p between two placed points a and b by their unscaled coordinates; a plain shift with a when a and b
    // have the same unscaled coordinate.
    void interpolate(int a, int b, int p) const
    {
        const int64_t ua = unscaled(a), ub = unscaled(b), up = unscaled(p);
        if (ua == ub) {
            pos(p) = pos(a) + distance(a, p);
            return;
        }
        const int64_t num = (up - ua) * (int64_t{pos(b)} - pos(a));
        const int64_t den = ub - ua;
        pos(p) = static_cast<int32_t>(pos(a) + (num + (num >= 0) * den / 2 - (num < 0) * den / 2) / den);
    }

    void run_pass(std::vector<ITEM>& items);
};

void FITTER::run_pass(std::vector<ITEM>& items)
{
    const int Y = U / 1000 + 1;
    for (size_t i = 0; i < items.size(); ++i) items[i].order = static_cast<int>(i);
    std::sort(items.begin(), items.end(), [&](const ITEM& a, const ITEM& b) {
        const int32_t ua = unscaled(a.point), ub = unscaled(b.point);
        return ua != ub ? ua < ub : a.order < b.order;
    });
    // Groups are numbered afresh in each pass: a point that is no item of this pass has none (a group left
    // from the x pass would name an item the y pass does not have).
    std::fill(c.group.begin(), c.group.end(), std::int16_t{-1});
    int group = -1;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i == 0 || unscaled(items[i].point) - unscaled(items[i - 1].point) > Y) ++group;
        if (group > INT16_MAX) throw CANNOT_FIT{};
        items[i].group = group;
        c.group[point(items[i].point)] = static_cast<std::int16_t>(group);
    }
    for (ITEM& item : items) {
        if (item.partner >= 0) item.partner_group = c.group[point(item.partner)];
        if (!(item.flags & zone_item)) item.zone = -1;
        else if (c.skip_verdict) item.zone = 9999;
        else if (c.point_zone[point(item.point)] >= -1) item.zone = c.point_zone[point(item.point)];
        else item.zone = find_height_zone(c, g, item.point);
    }
    // One item per group.
    std::vector<ITEM> kept;
    kept.reserve(items.size());
    for (const ITEM& item : items) {
        if (!kept.empty() && kept.back().group == item.group) {
            ITEM& k = kept.back();
            k.flags |= item.flags;
            if (k.zone < 0) k.zone = item.zone;
            if (k.partner_group < 0) {
                k.partner_group = item.partner_group;
                k.partner = item.partner;
            }
            c.flags[point(item.point)] |= axis.x ? hint_flag::x_candidate : hint_flag::y_candidate;
            continue;
        }
        kept.push_back(item);
    }
    items = kept;
    if (items.empty()) return;
    const int count = static_cast<int>(items.size());
    std::vector<int> by_group(static_cast<size_t>(group + 1), -1);
    for (int i = 0; i < count; ++i) by_group[at(items[at(i)].group)] = i;
    // The item of an item's partner group, or -1.
    auto partner_item = [&](int i) {
        const int pg = items[at(i)].partner_group;
        if (pg < 0 || pg == items[at(i)].group) return -1;
        if (pg > group) throw CANNOT_FIT{};
        return by_group[at(pg)];
    };
    for (int i = 0; i < count; ++i) {
        if (const int partner = partner_item(i); partner >= 0) items[at(partner)].back = i;
    }
    auto partner_of = [&](int i) {
        const int partner = partner_item(i);
        return partner >= 0 ? partner : items[at(i)].back;
    };
    auto place_first = [&](ITEM& item) {
        pos(item.point) = item.zone >= 0 && item.zone != 9999 ? snapped(item.point, item.zone) : (pos(item.point) + 32) & ~63;
        item.flags |= done;
        touch(item.point);
    };
    reset_fitting_state();
    place_first(items[0]);
    int anchor = 0;
    const int32_t X = 3 * (U / 100) + 1;
    std::vector<int> placed_from(static_cast<size_t>(count), -1);  // the item a partner was placed from
    bool scaled_since_anchor = false;  // a point was placed by the fitting scale since the anchor
    for (int i = 0; i < count; ++i) {
        ITEM& item = items[at(i)];
        if (!(item.flags & done)) {
            const int partner = partner_of(i);
            if (partner >= 0 && (items[at(partner)].flags & done)) {
                place_stem(items[at(partner)].point, item.point, stem_index(std::abs(unscaled(item.point) - unscaled(items[at(partner)].point))), true);
            } else if (i > 0) {
                place_between(items[at(anchor)].point, items[at(neighbour_of(items, i, X))].point, item.point);
                scaled_since_anchor = true;
            }
            if (i > 0 && pos(item.point) < pos(items[at(i - 1)].point)) pos(item.point) = pos(items[at(i - 1)].point);
            for (int k = i + 1; k < count; ++k) {
                if (!(items[at(k)].flags & done)) continue;
                if (pos(item.point) > pos(items[at(k)].point)) pos(item.point) = pos(items[at(k)].point);
                break;
            }
            item.flags |= done;
            touch(item.point);
        }
        if (item.zone >= 0 && i != anchor) {
            const int32_t target = item.zone == 9999 ? (before(item.point) + 32) & ~63 : snapped(item.point, item.zone);
            if (pos(item.point) != target && scaled_since_anchor && fit_to_zone_retry(pos(item.point) < target)) {
                // Walk again from the anchor with the new scale; what was placed from these items goes too.
                for (int k = anchor + 1; k < count; ++k) {
                    if (k <= i || (placed_from[at(k)] > anchor && placed_from[at(k)] <= i)) items[at(k)].flags &= ~done;
                    if (k <= i) placed_from[at(k)] = -1;
                }
                i = anchor;
                scaled_since_anchor = false;
                continue;
            }
            reset_fitting_state();
            if (pos(item.point) != target) {
                pos(item.point) = target;
                // A stem partner placed before keeps the stem's width from the zone.
                const int partner = partner_of(i);
                if (partner > anchor && partner < i && !(items[at(partner)].flags & zone_item))
                    place_stem(item.point, items[at(partner)].point,
                               stem_index(std::abs(unscaled(item.point) - unscaled(items[at(partner)].point))), true);
                for (int k = anchor + 1; k < i; ++k) {
                    if (items[at(k)].partner_group >= 0 || items[at(k)].back >= 0) continue;
                    interpolate(items[at(anchor)].point, item.point, items[at(k)].point);
                    if (!c.grey) pos(items[at(k)].point) = (pos(items[at(k)].point) + 32) & ~63;
                }
            }
            anchor = i;
            scaled_since_anchor = false;
        }
        const int partner = partner_of(i);
        if (partner > i && !(items[at(partner)].flags & done)) {
            ITEM& other = items[at(partner)];
            place_stem(item.point, other.point, stem_index(std::abs(unscaled(other.point) - unscaled(item.point))), true);
            other.flags |= done;
            placed_from[at(partner)] = i;
            bool pulled_back = false;
            for (int k = partner + 1; k < count; ++k) {
                if ((items[at(k)].flags & done) && pos(items[at(k)].point) < pos(other.point)) {
                    const int32_t shift = pos(items[at(k)].point) - pos(other.point);
                    pos(other.point) += shift;
                    pos(item.point) += shift;
                    pulled_back = true;
                    break;
                }
            }
            if (!pulled_back) {
                // Inside the stem no item is fitted to a zone of its own.
                int last_zoned = anchor;
                for (int k = anchor + 1; k <= i; ++k)
                    if (items[at(k)].zone >= 0) last_zoned = k;
                for (int k = last_zoned + 1; k < partner; ++k) items[at(k)].zone = -1;
            }
            for (int k = i + 1; k < partner; ++k) {
                ITEM& between = items[at(k)];
                if ((between.flags & done) || partner_of(k) >= 0) continue;
                interpolate(item.point, other.point, between.point);
                pos(between.point) = (pos(between.point) + 32) & ~63;
                between.flags |= done;
                placed_from[at(k)] = i;
                touch(between.point);
            }
        }
    }
    reset_fitting_state();
    // Candidates between consecutive items follow them.
    const std::uint16_t candidate = axis.x ? hint_flag::x_candidate : hint_flag::y_candidate;
    for (int p = 0; p < g.point_count; ++p) {
        if (!(c.flags[at(p)] & candidate) || touched(p)) continue;
        const int32_t u = unscaled(p);
        for (int i = 0; i + 1 < count; ++i) {
            const int a = items[at(i)].point, b = items[at(i + 1)].point;
            if (u < unscaled(a) || u > unscaled(b)) continue;
            bool same = false;
            for (int nb : {static_cast<int>(c.next[at(p)]), static_cast<int>(c.previous[at(p)])})
                same |= nb >= 0 && touched(nb) && unscaled(nb) == u;
            if (!same) {
                interpolate(a, b, p);
                touch(p);
            }
            break;
        }
    }
}

// The skip verdict of fragment-type-2 fonts: glyphs simple enough are only rounded, not snapped to zones.
bool skip_verdict(const GLYPH_OUTLINE& g, int x_extrema)
{
    const int64_t C = std::min(g.contour_count, 16), P = std::min(g.point_count - 1, 303), K = x_extrema % 64;
    const int64_t H = 354 * C - 1257, L = 18 * P - 1372, I = 81 * K - 1270;
    const int64_t M = (L * H) >> 10, O = (H * H) >> 10, N = (I * I) >> 10, Q = (L * L) >> 10;
    int64_t score = 567 + ((370 * ((I * L) >> 10)) >> 10) - ((78 * ((M * I) >> 10)) >> 10) + ((87 * ((N * I) >> 10)) >> 10) +
                    ((100 * ((I * H) >> 10)) >> 10) + ((57 * ((O * H) >> 10)) >> 10) - ((685 * N) >> 10) - ((307 * O) >> 10) -
                    ((140 * Q) >> 10) + ((Q * L) >> 18) + ((940 * I) >> 10) + ((364 * H) >> 10) - (L >> 3) + (M >> 4);
    if (score > 0 && score < 333 && C <= 3 && K <= 14 && P <= 86 && 5 * C > K) score = 0;
    return score > 0;
}

// Fonts of fragment type 1, after the x pass: the side bearings the fitting left.
void balance_side_bearings(FITTER& f, int origin, int lowest, int highest, int advance)
{
    auto& x = f.axis.scaled(f.g);
    const int32_t exact_advance = x[at(advance)];
    const int32_t rounded = (exact_advance + 32) & ~63;
    const int32_t left_before = f.c.before_x[at(lowest)] - f.c.before_x[at(origin)];
    const int32_t right_before = exact_advance - f.c.before_x[at(highest)];
    if (rounded - x[at(origin)] < 192 || left_before < -7 || right_before < -7) return;
    const int32_t left = x[at(lowest)] - x[at(origin)], right = rounded - x[at(highest)];
    // Bearings that only shrank or grew together stay so: the advance is the font's own, rounded, whatever
    // the fitting did (it is placed afterwards).
    if (left + right < left_before + right_before - (right >= 32 ? 32 : 7)) return;
    if (left_before + right_before + 57 < left + right) return;
    // A pixel taken from the right bearing and given to the left one: the outline moves a pixel left.
    if (right <= right_before - (right > 31 ? 25 : 0) && left > left_before + 25) x[at(origin)] += 64;
}

// interpolate_untouched: the untouched runs of each contour on the line through their touched ends.
void interpolate_untouched(HINT_CONTEXT& c, GLYPH_OUTLINE& g, bool in_x)
{
    auto& v = in_x ? g.x : g.y;
    const auto& before = in_x ? c.before_x : c.before_y;
    const std::uint16_t bit = in_x ? hint_flag::touched_x : hint_flag::touched_y;
    for (int k = 0; k < g.contour_count; ++k) {
        const int first = g.start_points[at(k)], last = g.end_points[at(k)];
        if (first < 0 || last >= g.point_count || last < first) continue;
        const int length = last - first + 1;
        int start = -1;
        for (int p = first; p <= last; ++p) {
            if (c.flags[at(p)] & bit) {
                start = p;
                break;
            }
        }
        if (start < 0) continue;
        int a = start;
        for (int step = 1; step <= length; ++step) {
            const int b = first + (start - first + step) % length;
            if (!(c.flags[at(b)] & bit)) continue;
            for (int p = a == last ? first : a + 1; p != b; p = p == last ? first : p + 1) {
                const int64_t ba = before[at(a)], bb = before[at(b)], bp = before[at(p)];
                if (ba == bb) v[at(p)] = static_cast<int32_t>(v[at(a)] + (bp - ba));
                else v[at(p)] = static_cast<int32_t>(v[at(a)] + (bp - ba) * (int64_t{v[at(a)]} - v[at(b)]) / (ba - bb));
            }
            a = b;
        }
    }
}

// The pixels a glyph inks along an axis, counted from its origin (the first phantom point). At most: those
// all its points span, since its curves stay within their control points. Surely: those whose centres its
// on-curve points span, since its outline passes through them (a glyph of off-curve points alone: all).
std::pair<int64_t, int64_t> pixel_span(const GLYPH_OUTLINE& g, const std::vector<int32_t>& v, bool surely)
{
    const int n = g.point_count;
    int64_t low = INT64_MAX, high = INT64_MIN;
    for (int pass = surely ? 0 : 1; pass < 2 && low > high; ++pass) {
        for (int p = 0; p < n; ++p) {
            if (pass == 0 && !g.on_curve[at(p)]) continue;
            low = std::min<int64_t>(low, v[at(p)]);
            high = std::max<int64_t>(high, v[at(p)]);
        }
    }
    low -= v[at(n)];
    high -= v[at(n)];
    if (surely) return {(low + 31) >> 6, (high + 32) >> 6};
    return {low >> 6, (high + 63) >> 6};
}

// The fitting may take the glyph's ink a pixel beyond the unhinted glyph's; along an axis where it could go
// further (a thin part grown to whole pixels, parts pushed apart), the glyph keeps its scaled outline.
void keep_within_a_pixel(const GLYPH_OUTLINE& g, std::vector<int32_t>& fitted, const std::vector<int32_t>& before)
{
    if (g.point_count <= 0) return;
    const auto [low, high] = pixel_span(g, fitted, false);
    const auto [low_before, high_before] = pixel_span(g, before, true);
    if (low >= low_before - 1 && high <= high_before + 1) return;
    std::copy(before.begin(), before.end(), fitted.begin());
}

// The x pass rounds each stem and each gap on its own, so their errors add up along the glyph: a glyph of
// several stems could end a pixel or more short of its scaled right edge while its advance stays, a wide
// blank before the next letter. The whole pixels lost go back where the fitting narrowed most, gaps before
// stems, so that the right edge ends within half a pixel of the scaled one. Edges stay on the grid; a point
// inside a widened stretch moves in proportion.
void give_back_lost_pixels(const HINT_CONTEXT& c, GLYPH_OUTLINE& g)
{
    const int n = g.point_count;
    if (n <= 0) return;
    auto& x = g.x;
    const auto& before = c.before_x;
    // Measured on the outline itself, not from the origin: where the side bearings were balanced, the
    // origin moved a pixel on purpose, and that stays.
    int32_t right = INT32_MIN, right_before = INT32_MIN;
    for (int p = 0; p < n; ++p) {
        right = std::max(right, x[at(p)]);
        right_before = std::max(right_before, before[at(p)]);
    }
    if (int64_t{right_before} - right <= 32) return;
    const int64_t pixels = (int64_t{right_before} - right + 32) >> 6;
    // The fitted points in their scaled order; what lies between two in a row is a stem when an x stem
    // spans it, else a gap.
    std::vector<int> fitted;
    for (int p = 0; p < n; ++p)
        if (c.flags[at(p)] & hint_flag::touched_x) fitted.push_back(p);
    std::sort(fitted.begin(), fitted.end(), [&](int a, int b) { return before[at(a)] != before[at(b)] ? before[at(a)] < before[at(b)] : a < b; });
    auto inside_a_stem = [&](int32_t from, int32_t to) {
        for (const HINT_LINK& link : c.links) {
            if (link.kind != 3 || link.direction != 1 || link.first < 0 || link.second < 0 || link.first >= n || link.second >= n)
                continue;
            const int32_t a = before[at(link.first)], b = before[at(link.second)];
            if (std::min(a, b) <= from && to <= std::max(a, b)) return true;
        }
        return false;
    };
    struct STRETCH {
        int32_t from, to;  // scaled, before fitting
        bool stem;
        int64_t lost;
    };
    std::vector<STRETCH> narrowed;
    for (size_t i = 1; i < fitted.size(); ++i) {
        const int a = fitted[i - 1], b = fitted[i];
        const int32_t from = before[at(a)], to = before[at(b)];
        const int64_t lost = (int64_t{to} - from) - (int64_t{x[at(b)]} - x[at(a)]);
        if (to > from && lost > 0) narrowed.push_back({from, to, inside_a_stem(from, to), lost});
    }
    std::stable_sort(narrowed.begin(), narrowed.end(),
                     [](const STRETCH& a, const STRETCH& b) { return a.stem != b.stem ? b.stem : a.lost > b.lost; });
    if (std::cmp_greater(narrowed.size(), pixels)) narrowed.resize(static_cast<size_t>(pixels));
    for (const STRETCH& s : narrowed) {
        for (int p = 0; p < n; ++p) {
            const int32_t u = before[at(p)];
            if (u >= s.to) x[at(p)] += 64;
            else if (u > s.from) {
                const int64_t span = int64_t{s.to} - s.from;
                x[at(p)] += static_cast<int32_t>(((int64_t{u} - s.from) * 64 + span / 2) / span);
            }
        }
    }
}

// Both passes, then the untouched points.
void fit_passes(GLYPH_OUTLINE& g, HINT_CONTEXT& c)
{
    const int n = g.point_count;
    c.skip_verdict = false;
    const bool type_1 = c.fragment_type == 1;
    for (int pass = 0; pass < 2; ++pass) {
        FITTER f{c, g, AXIS{pass == 0}, c.units_per_em, (pass == 0 ? c.x_pixels_per_em : c.y_pixels_per_em) * 64};
        if (pass == 0 && (c.figure || !type_1)) {
            g.x[at(n)] = (g.x[at(n)] + 32) & ~63;
            f.touch(n);
            f.place_advance(n, n + 1);
        }
        std::vector<ITEM> items;
        items.reserve(c.links.size() + static_cast<size_t>(n) + 4);
        const std::uint8_t direction = pass == 0 ? 1 : 2;
        for (const HINT_LINK& link : c.links) {
            if (link.kind != 3 || link.direction != direction) continue;
            ITEM item;
            item.point = link.first;
            const int32_t width = std::abs(f.unscaled(link.first) - f.unscaled(link.second));
            const int32_t offset = std::abs(f.across(link.first) - f.across(link.second));
            item.partner = offset / 8 >= width && width > 0 ? -1 : link.second;
            items.push_back(item);
        }
        const std::uint16_t parallel = pass == 0 ? hint_flag::out_vertical | hint_flag::in_vertical
                                                 : hint_flag::out_horizontal | hint_flag::in_horizontal;
        const std::uint16_t extremum = pass == 0 ? hint_flag::x_extremum : hint_flag::y_extremum;
        int lowest = -1, highest = -1, extrema = 0;
        for (int p = 0; p < n; ++p) {
            const std::uint16_t fl = c.flags[at(p)];
            if (pass == 1 && (fl & hint_flag::on_zone)) items.push_back(ITEM{p, -1, -1, -1, -1, -1, zone_item});
            if (fl & parallel) items.push_back(ITEM{p});
            if (fl & extremum) {
                ++extrema;
                if (lowest < 0 || f.unscaled(p) < f.unscaled(lowest)) lowest = p;
                if (highest < 0 || f.unscaled(p) > f.unscaled(highest)) highest = p;
            }
        }
        if (pass == 0 && !type_1) c.skip_verdict = skip_verdict(g, extrema);
        for (int p : {lowest, highest}) {
            if (p >= 0) items.push_back(ITEM{p, -1, -1, -1, -1, -1, c.skip_verdict ? zone_item : 0});
        }
        if (pass == 0 && type_1 && !c.figure) {
            items.push_back(ITEM{n});
            items.push_back(ITEM{n + 1});
        }
        f.run_pass(items);
        if (pass == 0 && type_1 && !c.figure) {
            if (lowest >= 0) balance_side_bearings(f, n, lowest, highest, n + 1);
            f.place_advance(n, n + 1);
        }
    }
    interpolate_untouched(c, g, true);
    interpolate_untouched(c, g, false);
}

}  // namespace

std::int32_t hint_stem_width(const HINT_CONTEXT& c, std::int32_t d, int stem, bool minimum, bool x_axis)
{
    if (stem >= 0 && stem < 96) {
        const int32_t target = c.sized[stem];
        if (std::abs(target - d) <= 42) d = target;
        else d += target > d ? 42 : -42;
    }
    if (!c.grey) {
        d = (d + 32) & ~63;
        if (d == 0 && minimum) d = 64;
    } else if (x_axis) {
        // Stems of half a pixel or more are whole pixels in grey too, so that their ink is solid.
        if (d < 32) d = d <= 16 ? 2 * d : 32;
        else d = (d + 32) & ~63;
    } else if (d > 35) {
        d = (d + 32) & ~63;
    }
    return d;
}

void analyse_glyph(HINT_CONTEXT& c, GLYPH_OUTLINE& g, bool figure, int mode, std::vector<std::int16_t>* vertical_widths,
                   std::vector<std::int16_t>* horizontal_widths)
{
    c.glyph = &g;
    c.figure = figure;
    analyse_points(c, g);
    for (int p = 0; p < g.point_count; ++p) {
        if (!(c.flags[at(p)] & hint_flag::y_candidate)) continue;
        c.point_zone[at(p)] = static_cast<std::int16_t>(find_height_zone(c, g, p));
        if (c.point_zone[at(p)] >= 0) c.flags[at(p)] |= hint_flag::on_zone;
    }
    find_partners(c, g);
    make_links(c, g);
    if (mode == 2) {
        const int limit = c.units_per_em / 3 + 1;
        for (const HINT_LINK& link : c.links) {
            if (link.kind != 3 || (link.direction != 1 && link.direction != 2)) continue;
            const bool x = link.direction == 1;
            const auto& u = x ? g.unscaled_x : g.unscaled_y;
            const int32_t width = std::abs(u[at(link.first)] - u[at(link.second)]);
            if (width > limit) continue;
            (x ? vertical_widths : horizontal_widths)->push_back(static_cast<std::int16_t>(width));
        }
        return;
    }
    if (mode == 0) fit_glyph(g, c);
}

int fit_glyph(GLYPH_OUTLINE& g, HINT_CONTEXT& c)
{
    const int total = g.point_count + phantom_point_count;
    c.before_x.assign(g.x.begin(), g.x.begin() + total);
    c.before_y.assign(g.y.begin(), g.y.begin() + total);
    try {
        fit_passes(g, c);
        give_back_lost_pixels(c, g);
    } catch (const CANNOT_FIT&) {
        // Drawn as scaled.
        std::copy(c.before_x.begin(), c.before_x.end(), g.x.begin());
        std::copy(c.before_y.begin(), c.before_y.end(), g.y.begin());
        return -1;
    }
    keep_within_a_pixel(g, g.x, c.before_x);
    keep_within_a_pixel(g, g.y, c.before_y);
    return 0;
}
