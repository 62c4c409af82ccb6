// The automatic hinter's font-wide half: the global hints (stored or measured), the hint context, sizing
// and the vertical-only mode.
#include <algorithm>
#include <cstdlib>

#include "base/fonts/auto_hinter.h"
#include "base/fonts/font_object.h"
#include "base/fonts/glyph_outline.h"
#include "base/fonts/input_stream.h"

namespace {

// Prepares the font-wide data that the per-glyph analysis works from: ten height zones and the
// standard stem widths, read from a stored table or measured on sample glyphs. AUTO_HINTER's
// constructor creates a context, obtains the hints and copies them in; set_size then turns them
// into a table of pixel edges and widths plus five linear bands. hint_glyph needs that sizing done
// first, then hands the outline either to analyse_glyph or to the band mapping of mode 3.
// Measuring also goes through analyse_glyph, so the context must exist before the hints do. The
// context functions that return a status check both magic words first.
bool context_sound(const HINT_CONTEXT& c)
{
    return c.head_magic == HINT_CONTEXT::head_magic_value && c.tail_magic == HINT_CONTEXT::tail_magic_value;
}

bool top_zone(int zone) { return zone <= 3 || zone == 8; }

}  // namespace

// Writes big-endian 16-bit words: one leading word, 10 zones of 2 and 12 stem pairs, 45 words or
// 90 bytes, which is stored_global_hints_size. The round height is not stored because the reader
// rebuilds it as flat + overshoot.
std::vector<std::uint8_t> write_global_hints(const GLOBAL_HINTS& hints)
{
    std::vector<std::uint8_t> out;
    auto put = [&](std::int32_t v) {
        out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    };
    put(0);
    for (const HEIGHT_ZONE& z : hints.zones) {
        put(z.flat);
        put(z.overshoot);
    }
    for (int i = 0; i < 12; ++i) {
        put(hints.vertical_stems[i]);
        put(hints.horizontal_stems[i]);
    }
    return out;
}

bool read_global_hints(GLOBAL_HINTS& hints, INPUT_STREAM& stream)
{
    if (stream.remaining() < stored_global_hints_size) return false;
    // Filled as a local and copied out at the end, so a short table leaves the caller's record as
    // it was.
    GLOBAL_HINTS h{};
    stream.read_uint16();
    for (HEIGHT_ZONE& z : h.zones) {
        z.flat = stream.read_int16();
        z.overshoot = stream.read_int16();
        z.round = static_cast<std::int16_t>(z.flat + z.overshoot);
    }
    // The stems are interleaved in the stored form, vertical then horizontal for each index,
    // unlike the two separate arrays in memory.
    for (int i = 0; i < 12; ++i) {
        h.vertical_stems[i] = stream.read_int16();
        h.horizontal_stems[i] = stream.read_int16();
    }
    hints = h;
    return true;
}

// On failure out is left untouched. The capacity includes the phantom points, so later checks must
// add them to a glyph's point count before comparing.
int hint_context_create(int maximum_points, int units_per_em, std::unique_ptr<HINT_CONTEXT>& out)
{
    if (maximum_points < 0 || maximum_points > largest_point_count || units_per_em <= 0) return -1;
    auto c = std::make_unique<HINT_CONTEXT>();
    c->capacity = maximum_points + phantom_point_count;
    c->units_per_em = units_per_em;
    c->fragment_type = units_per_em < 1000 ? 1 : 2;
    out = std::move(c);
    return 0;
}

int hint_context_delete(std::unique_ptr<HINT_CONTEXT>& context)
{
    if (!context) return 0;
    // A context that fails the check is not freed and stays with the caller; an empty pointer
    // counts as success.
    if (!context_sound(*context)) return -1;
    context.reset();
    return 0;
}

// Null hints give an all-zero record. The sized table is not recomputed here, so new hints take
// effect only after the next hint_set_size.
int hint_set_globals(HINT_CONTEXT& c, const GLOBAL_HINTS* hints, int fragment_type)
{
    if (!context_sound(c)) return -1;
    c.fragment_type = fragment_type;
    c.globals = hints ? *hints : GLOBAL_HINTS{};
    c.have_globals = true;
    return 0;
}

int hint_set_size(HINT_CONTEXT& c, std::int32_t x_ppem, std::int32_t y_ppem, bool& small_size)
{
    if (!context_sound(c)) return -1;
    c.x_pixels_per_em = x_ppem;
    c.y_pixels_per_em = y_ppem;
    const std::int64_t u = c.units_per_em, half = u / 2, y = static_cast<std::int64_t>(y_ppem) * 64,
                       x = static_cast<std::int64_t>(x_ppem) * 64;
    const GLOBAL_HINTS& g = c.globals;
    const bool type_1 = c.fragment_type == 1;
    // Font units to 26.6 pixels, with half an em added for rounding. At 2048 units and 17 ppem, y
    // is 1088 and a height of 1024 gives 544, or 8.5 pixels.
    auto scaled = [&](std::int64_t units, std::int64_t per_em) { return (half + units * per_em) / u; };
    // The x-height first: the other top zones follow its rounding.
    const std::int64_t exact_x_height = scaled(g.zones[hint_zone::x_height].flat, y) + (type_1 ? 9 : 0);
    // Rounds to a whole pixel. The 9 added for type 1 makes the x-height round up from a fraction
    // of 23/64 instead of 32/64.
    const std::int64_t x_height = (exact_x_height + 32) & ~63LL;
    for (int i = 9; i >= 0; --i) {
        std::int64_t flat = g.zones[i].flat;
        if (i == hint_zone::figure && type_1) {
            const std::int64_t difference = std::llabs(static_cast<std::int64_t>(g.zones[hint_zone::capital].flat) - flat);
            // Figures within half a pixel of the capital height are sized from it, so both land on
            // the same edge. Only the sized value changes; sized_units keeps the figure's own
            // height.
            if ((half + difference * y) / u <= 32) flat = g.zones[hint_zone::capital].flat;
        }
        std::int64_t m = scaled(flat, y);
        if (i == hint_zone::x_height && type_1) m += 9;
        // Moves these top zones by what the x-height gained or lost in rounding. If 531 became
        // 512, a capital height of 740 becomes 721 and rounds to 704 (11 pixels), where alone it
        // would reach 768.
        if (i == 0 || i == 1 || i == 2 || i == 8) m += x_height - exact_x_height;
        const std::int64_t edge = (m + 32) & ~63LL;
        // Adding 16 instead of 32 suppresses small overshoots: 47/64 of a pixel gives none, 48/64
        // gives a full pixel.
        const std::int64_t overshoot = (scaled(std::abs(g.zones[i].overshoot), y) + 16) & ~63LL;
        c.sized[2 * i] = static_cast<std::int32_t>(edge);
        c.sized[2 * i + 1] = static_cast<std::int32_t>(g.zones[i].overshoot < 0 ? edge - overshoot : edge + overshoot);
        c.sized_units[2 * i] = g.zones[i].flat;
        c.sized_units[2 * i + 1] = g.zones[i].round;
    }
    for (int kind = 0; kind < 2; ++kind) {
        const int base = kind == 0 ? 72 : 84;
        for (int i = 0; i < 12; ++i) {
            // Read by value: the record is packed.
            const std::int16_t width = kind == 0 ? g.vertical_stems[i] : g.horizontal_stems[i];
            c.sized_units[base + i] = width;
            // A width of 0 means no stem and stays 0. Any other is at least 33, just over half a
            // pixel, so it still rounds to one pixel.
            c.sized[base + i] = width ? static_cast<std::int32_t>(std::max<std::int64_t>(scaled(width, kind == 0 ? x : y), 33)) : 0;
        }
        for (int i = 1; i < 12; ++i) {
            // Widths within half a pixel of the first stem take its size. The minimum of 33
            // exceeds this limit of 32, so a missing first stem cannot pull the others to 0.
            if (c.sized[base + i] && std::abs(c.sized[base + i] - c.sized[base]) <= 32) c.sized[base + i] = c.sized[base];
        }
    }
    // True when the first vertical stem is under 1.5 pixels, including when there is none. The
    // grey flag is the one left by the last hint_glyph call, false in a new context.
    small_size = !c.grey && c.sized[72] < 96;
    // The band mapping of the vertical-only mode.
    const int zones[4] = {hint_zone::capital, hint_zone::x_height, hint_zone::baseline, hint_zone::descender};
    std::int64_t exact[4], sized[4];
    for (int i = 0; i < 4; ++i) {
        c.band_heights[i] = g.zones[zones[i]].flat;
        exact[i] = static_cast<std::int64_t>(c.band_heights[i]) * y / u;
        sized[i] = c.sized[2 * zones[i]];
    }
    const std::int32_t* h = c.band_heights;
    // The bands need heights that do not rise from capital to descender. Equal neighbours are
    // allowed and handled in the loop below.
    c.refuse = h[2] < h[3] || h[1] < h[2] || h[0] < h[1];
    const FIXED outer = static_cast<FIXED>((y << 16) / u);
    c.band_scale[0] = c.band_scale[4] = outer;
    // Beyond the outer heights the plain scale applies, shifted so that the capital height and the
    // descender meet their rounded edges.
    c.band_offset[0] = static_cast<std::int32_t>(sized[0] - exact[0]);
    c.band_offset[4] = static_cast<std::int32_t>(sized[3] - exact[3]);
    for (int band = 1; band <= 3; ++band) {
        const std::int64_t upper = h[band - 1], lower = h[band];
        // Also keeps the division below from having a zero divisor. Band 0 is already set, so band
        // 1 has something to copy.
        if (upper == lower) {
            // A band of no height maps like the band above it.
            c.band_scale[band] = c.band_scale[band - 1];
            c.band_offset[band] = c.band_offset[band - 1];
            continue;
        }
        // Stretches the band between its two rounded edges, in 16.16. With the x-height of 1024 at
        // 576 and the baseline at 0, the scale is 36864, so a point at 512 lands on 288 instead of
        // the unfitted 272.
        const std::int64_t scale = ((sized[band - 1] - sized[band]) << 16) / (upper - lower);
        c.band_scale[band] = static_cast<FIXED>(scale);
        // Averages the offsets wanted at both ends, which splits the truncation error of the scale
        // between them.
        c.band_offset[band] = static_cast<std::int32_t>((sized[band - 1] + sized[band] - ((scale * (upper + lower)) >> 16) + 1) >> 1);
    }
    c.sized_once = true;
    return 0;
}

namespace {

// Mode 3: every unscaled y mapped through its band.
int vertical_only(HINT_CONTEXT& c, GLYPH_OUTLINE& glyph)
{
    // Refuses before any y is written, so the outline is unchanged when -100 is returned.
    if (c.refuse) return -100;
    const int total = glyph.point_count + phantom_point_count;
    for (int i = 0; i < total; ++i) {
        const std::int64_t v = glyph.unscaled_y[static_cast<std::size_t>(i)];
        // A point exactly on a height belongs to the band above it, except at the descender, which
        // falls in band 4.
        int band = 4;
        if (v >= c.band_heights[0]) band = 0;
        else if (v >= c.band_heights[1]) band = 1;
        else if (v >= c.band_heights[2]) band = 2;
        else if (v > c.band_heights[3]) band = 3;
        const std::int64_t mapped = ((v * c.band_scale[band]) >> 16) + c.band_offset[band];
        glyph.y[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(std::clamp<std::int64_t>(mapped, INT32_MIN / 2, INT32_MAX / 2));
    }
    return 0;
}

}  // namespace

int hint_glyph(HINT_CONTEXT& c, GLYPH_OUTLINE& glyph, int mode, bool figure, bool grey)
{
    if (!context_sound(c)) return -1;
    c.grey = grey;
    if (mode == 3) return vertical_only(c, glyph);
    // An empty glyph, or one larger than the context's per-point capacity, is left unfitted and
    // still reports success. Mode 3 returns earlier because it uses none of those arrays.
    if (glyph.point_count <= 0 || glyph.point_count + phantom_point_count > c.capacity) return 0;
    analyse_glyph(c, glyph, figure, 0);
    return 0;
}

std::int32_t measure_reference_height(FONT_OBJECT& font, const char* characters, bool top)
{
    std::vector<std::int32_t> found;
    for (int i = 0; characters[i] && i < 32; ++i) {
        int index = font.font_char_to_glyph(static_cast<std::uint8_t>(characters[i]));
        int advance = 0, height = 0;
        std::unique_ptr<GLYPH_OUTLINE> glyph = font.font_read_glyph(index, advance, height);
        // A composite is replaced by its first component, one level deep; if that is a composite
        // too, the character is skipped.
        if (glyph && glyph->composite && !glyph->components.empty())
            glyph = font.font_read_glyph(glyph->components[0].glyph_index, advance, height);
        if (!glyph || glyph->composite || glyph->contour_count == 0 || glyph->point_count == 0) continue;
        bool any = false;
        std::int32_t best = 0;
        for (int contour = 0; contour < glyph->contour_count; ++contour) {
            const int first = glyph->start_points[static_cast<std::size_t>(contour)];
            const int last = glyph->end_points[static_cast<std::size_t>(contour)];
            // Skips contours of a single point, which have no extent, and ranges outside the point
            // arrays.
            if (last - first < 1 || first < 0 || last >= glyph->point_count) continue;
            for (int p = first; p <= last; ++p) {
                const std::int32_t v = glyph->unscaled_y[static_cast<std::size_t>(p)];
                if (!any || (top ? v > best : v < best)) best = v;
                any = true;
            }
        }
        if (any) found.push_back(best);
    }
    if (found.empty()) return 0;
    std::sort(found.begin(), found.end());
    // The median keeps one unusual character from setting the height. With an even count it is the
    // upper of the two middle values.
    return found[found.size() / 2];
}

namespace {

// Takes the list by value, so sorting leaves the caller's order alone.
std::int16_t median(std::vector<std::int16_t> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The stem widths of one glyph; false when it has no contours.
bool glyph_stems(FONT_OBJECT& font, HINT_CONTEXT& c, int index, std::int16_t& vertical, std::int16_t& horizontal)
{
    int advance = 0, height = 0;
    std::unique_ptr<GLYPH_OUTLINE> glyph = font.font_read_glyph(index, advance, height);
    if (!glyph || glyph->composite || glyph->contour_count == 0 || glyph->point_count == 0) return false;
    if (glyph->point_count + phantom_point_count > c.capacity) return false;
    std::vector<std::int16_t> v, h;
    analyse_glyph(c, *glyph, false, 2, &v, &h);
    vertical = median(v);
    horizontal = median(h);
    return true;
}

}  // namespace

void measure_global_hints(FONT_OBJECT& font, HINT_CONTEXT& c, GLOBAL_HINTS& hints, bool fragment_type_2)
{
    // Row i serves zone i: flat-edged characters first, then round ones.
    static constexpr const char* references[10][2] = {
        {"bdhkl", "f"},     {"EFHIL", "CGOQ"}, {"7", "089"},   {"z", "eco"},   {"AFHILTZ", "CJOSU"},
        {"r", "ceos"},      {"1247", "035689"}, {"pq", "g"},   {"[]", "{}()"}, {"[]", "{}()"}};
    hints = GLOBAL_HINTS{};
    std::int32_t overshoot[10];
    for (int i = 0; i < 10; ++i) {
        const bool top = top_zone(i);
        const std::int32_t flat = measure_reference_height(font, references[i][0], top);
        const std::int32_t round = measure_reference_height(font, references[i][1], top);
        hints.zones[i].flat = static_cast<std::int16_t>(flat);
        // Overshoot may only point outward, up for top zones and down for bottom ones. This also
        // yields 0 when no round character is found and the flat height lies on the zone's outward
        // side of 0.
        overshoot[i] = top ? std::max(round - flat, 0) : std::min(round - flat, 0);
    }
    // Overshoots harmonised around their median.
    std::int32_t sample[7] = {overshoot[1], overshoot[3], overshoot[2], -overshoot[4], -overshoot[5], -overshoot[6], -overshoot[7]};
    std::sort(sample, sample + 7);
    const std::int32_t m = sample[3];
    const int pairs[4][2] = {{4, 1}, {5, 3}, {6, 2}, {9, 8}};
    for (const auto& pair : pairs) {
        const int bottom = pair[0], top = pair[1];
        // Tries the common median first, then the pair's own mean, and takes the first within 2
        // units of both. With a median of 20, overshoots of 22 and -19 become 20 and -20; 30 and
        // -28 miss it and become 29 and -29.
        for (std::int32_t w : {m, (overshoot[top] - overshoot[bottom] + 1) >> 1}) {
            if (std::abs(overshoot[top] - w) < 3 && std::abs(-overshoot[bottom] - w) < 3) {
                overshoot[top] = w;
                overshoot[bottom] = -w;
                break;
            }
        }
    }
    if (std::abs(overshoot[0] - m) < 3) overshoot[0] = m;
    if (std::abs(overshoot[7] + m) < 3) overshoot[7] = -m;
    for (int i = 0; i < 10; ++i) {
        hints.zones[i].overshoot = static_cast<std::int16_t>(overshoot[i]);
        // Rebuilt from the harmonised overshoot, so round = flat + overshoot holds as it does
        // after reading a stored table.
        hints.zones[i].round = static_cast<std::int16_t>(hints.zones[i].flat + overshoot[i]);
    }
    // Stems: the 'o' for small fonts, else samples across the font.
    std::int16_t v = 0, h = 0;
    // Only stem 0 of each direction is ever measured; the other eleven stay 0, which sizing treats
    // as absent.
    if (!fragment_type_2 && glyph_stems(font, c, font.font_char_to_glyph('o'), v, h)) {
        hints.vertical_stems[0] = v;
        hints.horizontal_stems[0] = h;
        return;
    }
    std::vector<std::int16_t> vertical, horizontal;
    const int n = font.font_glyph_count();
    const int step = std::max(n / 32, 1);
    // Spreads about 32 samples evenly: 320 glyphs start at 5 and step by 10. Each position tries
    // up to five neighbouring glyphs until one can be analysed.
    for (int index = n / 64; index < n && vertical.size() < 32; index += step) {
        for (int k = 0; k < 5 && index + k < n; ++k) {
            if (glyph_stems(font, c, index + k, v, h)) {
                if (v) vertical.push_back(v);
                if (h) horizontal.push_back(h);
                break;
            }
        }
    }
    hints.vertical_stems[0] = median(vertical);
    hints.horizontal_stems[0] = median(horizontal);
    const std::int16_t first_vertical = hints.vertical_stems[0], first_horizontal = hints.horizontal_stems[0];
    // Directions that differ by at most one unit share the smaller width, so 91 and 90 both become
    // 90.
    if (std::abs(first_vertical - first_horizontal) <= 1)
        hints.vertical_stems[0] = hints.horizontal_stems[0] = std::min(first_vertical, first_horizontal);
}

AUTO_HINTER::AUTO_HINTER(FONT_OBJECT& font, int fragment_type)
{
    // If creation fails the context stays null, and set_size and hint_glyph then do nothing to the
    // outline.
    hint_context_create(std::max(font.font_max_points(), 1), font.font_units_per_em(), context_);
    if (!context_) return;
    GLOBAL_HINTS hints{};
    bool stored = false;
    if (!font.has_hooks()) {
        if (auto table = font.open_table(global_hints_tag)) stored = read_global_hints(hints, *table);
    }
    if (!stored) measure_global_hints(font, *context_, hints, fragment_type == 2);
    // Replaces the fragment type that hint_context_create guessed from the units per em with the
    // caller's.
    hint_set_globals(*context_, &hints, fragment_type);
}

void AUTO_HINTER::set_size(std::int32_t x_pixels_per_em, std::int32_t y_pixels_per_em)
{
    if (context_) hint_set_size(*context_, x_pixels_per_em, y_pixels_per_em, small_size_);
}

int AUTO_HINTER::hint_glyph(GLYPH_OUTLINE& outline, int mode, bool figure, bool grey)
{
    // Without a sized context, mode 3 reports the same refusal as unsuitable heights, and the
    // other modes report success with the outline unchanged.
    if (!context_ || !context_->sized_once) return mode == 3 ? -100 : 0;
    // The leading :: is required, since the member of the same name hides the free function.
    return ::hint_glyph(*context_, outline, mode, figure, grey);
}
