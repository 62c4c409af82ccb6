/*
 * Builds sfnt font files in memory, either from glyphs given as point lists or by re-encoding an
 * existing TrueType font in the compressed glyph form. Both paths encode glyphs one by one, append
 * them to the glyph data while noting offsets, collect finished tables in a map keyed by tag, and
 * hand the map to write_sfnt. That last step lays out the directory, pads the tables and fills in
 * the checksums. The symbol font at the end is drawn in code and goes through the same builder.
 */
#include "base/fonts/font_writer.h"

#include <algorithm>
#include <memory>

#include "base/fonts/auto_hinter.h"
#include "base/fonts/font_object.h"
#include "base/fonts/input_stream.h"
#include "base/fonts/memory_handler.h"

namespace {

// Big-endian, as sfnt data requires. Only the low 16 bits are kept, so larger counts must be ruled
// out by the caller.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, v >> 16);
    put16(out, v & 0xFFFF);
}

// Overwrites four bytes that already exist; at + 4 must not pass the end of the buffer.
void set32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// Writes seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes
// 0xAC 0x02. The loop tests at its end so that 0 still produces one byte.
void put_varint(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    do {
        std::uint8_t byte = v & 0x7F;
        v >>= 7;
        if (v) byte |= 0x80;
        out.push_back(byte);
    } while (v);
}

// Sums big-endian 32-bit words and treats missing bytes at the end as zero, so the result equals
// that of the padded table: the bytes 1, 2, 3 count as 0x01020300.
std::uint32_t table_checksum(const std::vector<std::uint8_t>& data)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < data.size(); i += 4) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k) word = word << 8 | (i + k < data.size() ? data[i + k] : 0);
        sum += word;
    }
    return sum;
}

void put_components(std::vector<std::uint8_t>& out, const std::vector<GLYPH_COMPONENT>& components, bool keep_instructions)
{
    for (std::size_t i = 0; i < components.size(); ++i) {
        const GLYPH_COMPONENT& c = components[i];
        // The continuation bit is worked out again from the position in the list, so a list that
        // was edited or cut still ends properly.
        std::uint16_t flags = c.flags & static_cast<std::uint16_t>(~component_flag::more);
        // The bit announces an instruction block after the components; a form without that block
        // must not carry it.
        if (!keep_instructions) flags &= static_cast<std::uint16_t>(~component_flag::instructions);
        if (i + 1 < components.size()) flags |= component_flag::more;
        put16(out, flags);
        put16(out, c.glyph_index);
        // This flag decides the width the reader expects, so it has to agree with the size of the
        // arguments; in the byte form only their low 8 bits survive.
        if (flags & component_flag::words) {
            put16(out, static_cast<std::uint16_t>(c.argument_1));
            put16(out, static_cast<std::uint16_t>(c.argument_2));
        } else {
            out.push_back(static_cast<std::uint8_t>(c.argument_1));
            out.push_back(static_cast<std::uint8_t>(c.argument_2));
        }
        // scale is a 2 by 2 matrix: one value for both axes, the two diagonal entries 0 and 3, or
        // all four. The order of the tests settles which form is written if several bits are set.
        if (flags & component_flag::one_scale) {
            put16(out, static_cast<std::uint16_t>(c.scale[0]));
        } else if (flags & component_flag::xy_scale) {
            put16(out, static_cast<std::uint16_t>(c.scale[0]));
            put16(out, static_cast<std::uint16_t>(c.scale[3]));
        } else if (flags & component_flag::two_by_two) {
            for (auto v : c.scale) put16(out, static_cast<std::uint16_t>(v));
        }
    }
}

// A simple glyph in the 'glyf' form (every coordinate as a word, no repeats: small and plain).
std::vector<std::uint8_t> encode_truetype_glyph(const BUILT_GLYPH& g)
{
    std::vector<std::uint8_t> out;
    // No bytes at all, not even a header: the glyph then has equal offsets in loca, which readers
    // take as an empty outline.
    if (g.contours.empty() && g.components.empty()) return out;
    std::int16_t x_min = 0x7FFF, y_min = 0x7FFF, x_max = -0x7FFF, y_max = -0x7FFF;
    for (const auto& c : g.contours)
        for (const auto& p : c) {
            x_min = std::min(x_min, p.x), y_min = std::min(y_min, p.y);
            x_max = std::max(x_max, p.x), y_max = std::max(y_max, p.y);
        }
    // The parts' outlines are not at hand here, so a composite gets an empty box instead of the
    // starting extremes.
    if (!g.components.empty()) x_min = y_min = x_max = y_max = 0;
    // 0xFFFF is -1 as a signed contour count, the mark of a composite glyph.
    put16(out, g.components.empty() ? g.contours.size() : 0xFFFF);
    for (auto v : {x_min, y_min, x_max, y_max}) put16(out, static_cast<std::uint16_t>(v));
    if (!g.components.empty()) {
        put_components(out, g.components, true);
        bool instructions = false;
        for (const auto& c : g.components) instructions |= (c.flags & component_flag::instructions) != 0;
        // The length and the bytes appear only if some component announced them; otherwise the
        // glyph ends with its last component.
        if (instructions) {
            put16(out, g.instructions.size());
            out.insert(out.end(), g.instructions.begin(), g.instructions.end());
        }
        return out;
    }
    // Starting at -1 makes each entry the index of a contour's last point: contours of 4 and 3
    // points give 3 and 6.
    int end = -1;
    for (const auto& c : g.contours) {
        end += static_cast<int>(c.size());
        put16(out, static_cast<std::uint32_t>(end));
    }
    put16(out, g.instructions.size());
    out.insert(out.end(), g.instructions.begin(), g.instructions.end());
    // Only the on-curve bit is used. With the short and same bits clear, a reader expects a 16-bit
    // difference for each coordinate, which is what follows.
    for (const auto& c : g.contours)
        for (const auto& p : c) out.push_back(p.on_curve ? 1 : 0);
    // Differences run on from one contour to the next and begin at 0; the x values of the whole
    // glyph come before the y values.
    std::int16_t previous = 0;
    for (const auto& c : g.contours)
        for (const auto& p : c) {
            put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(p.x - previous)));
            previous = p.x;
        }
    previous = 0;
    for (const auto& c : g.contours)
        for (const auto& p : c) {
            put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(p.y - previous)));
            previous = p.y;
        }
    return out;
}

// Turns contour lists into the flat parallel arrays that the compressed encoder and the size
// counts in build work on. Start and end points are inclusive indices into those arrays.
GLYPH_OUTLINE outline_of(const BUILT_GLYPH& g)
{
    GLYPH_OUTLINE o;
    int n = 0;
    for (const auto& c : g.contours) n += static_cast<int>(c.size());
    o.resize_points(n);
    o.contour_count = static_cast<int>(g.contours.size());
    int i = 0;
    for (const auto& c : g.contours) {
        o.start_points.push_back(static_cast<std::int16_t>(i));
        for (const auto& p : c) {
            o.unscaled_x[i] = p.x;
            o.unscaled_y[i] = p.y;
            o.on_curve[i] = p.on_curve;
            ++i;
        }
        o.end_points.push_back(static_cast<std::int16_t>(i - 1));
    }
    o.composite = !g.components.empty();
    o.components = g.components;
    return o;
}

// Gives the left side bearing. A glyph without points leaves the starting value untouched and gets
// 0, and so does a composite that has only components.
std::int16_t left_extreme(const BUILT_GLYPH& g)
{
    std::int16_t x_min = 0x7FFF;
    for (const auto& c : g.contours)
        for (const auto& p : c) x_min = std::min(x_min, p.x);
    return x_min == 0x7FFF ? 0 : x_min;
}

std::vector<std::uint8_t> build_cmap(const std::map<std::uint32_t, std::uint16_t>& map, std::uint16_t platform,
                                     std::uint16_t encoding)
{
    // Segments of consecutive codes with consecutive glyphs, then the closing 0xFFFF segment.
    struct SEGMENT {
        // start and end are both included; delta is added to the code modulo 65536 to get the
        // glyph.
        std::uint16_t start, end, delta;
    };
    std::vector<SEGMENT> segments;
    // The map runs in ascending order of codes, which yields the sorted segments that format 4
    // needs.
    for (const auto& [code, glyph] : map) {
        // Format 4 holds 16-bit codes only, and 0xFFFF belongs to the closing segment.
        if (code >= 0xFFFF) continue;
        const std::uint16_t delta = static_cast<std::uint16_t>(glyph - code);
        // A code joins the last segment if it follows directly and its glyph does too: 40 to glyph
        // 2 and 41 to glyph 3 share the delta 0xFFDA. A gap in either starts a new segment.
        if (!segments.empty() && segments.back().end + 1u == code && segments.back().delta == delta)
            segments.back().end = static_cast<std::uint16_t>(code);
        else
            segments.push_back({static_cast<std::uint16_t>(code), static_cast<std::uint16_t>(code), delta});
    }
    // The delta of 1 wraps 0xFFFF round to glyph 0, so the closing segment maps to the missing
    // glyph.
    segments.push_back({0xFFFF, 0xFFFF, 1});
    std::vector<std::uint8_t> sub;
    const std::size_t count = segments.size();
    put16(sub, 4);
    // 14 bytes of header, 2 of padding and four 16-bit arrays. The 16-bit length field has room
    // for up to 8189 segments.
    put16(sub, 16 + count * 8);
    put16(sub, 0);
    put16(sub, count * 2);
    // Binary search helpers from the largest power of two that fits: 5 segments give power 4 and
    // log 2, written as 8, 2 and 2.
    std::uint32_t power = 1, log = 0;
    while (power * 2 <= count) power *= 2, ++log;
    put16(sub, power * 2);
    put16(sub, log);
    put16(sub, count * 2 - power * 2);
    for (const auto& s : segments) put16(sub, s.end);
    put16(sub, 0);
    for (const auto& s : segments) put16(sub, s.start);
    for (const auto& s : segments) put16(sub, s.delta);
    // A range offset of zero tells the reader to use code plus delta, so no glyph array is needed.
    for (std::size_t i = 0; i < count; ++i) put16(sub, 0);
    std::vector<std::uint8_t> out;
    put16(out, 0);
    put16(out, 1);
    put16(out, platform);
    put16(out, encoding);
    // The single subtable follows the 4-byte header and one 8-byte record.
    put32(out, 12);
    out.insert(out.end(), sub.begin(), sub.end());
    return out;
}

// Writes at most one record, the full name (id 4) in US English for the Windows platform. The
// strings start after 6 header bytes and 12 record bytes, hence 18; an empty name leaves a valid
// table without records.
std::vector<std::uint8_t> build_name(const std::string& full_name)
{
    std::vector<std::uint8_t> out;
    put16(out, 0);
    put16(out, full_name.empty() ? 0 : 1);
    put16(out, full_name.empty() ? 6 : 18);
    if (!full_name.empty()) {
        put16(out, 3);
        put16(out, 1);
        put16(out, 0x409);
        put16(out, 4);
        put16(out, full_name.size() * 2);
        put16(out, 0);
        // Each byte becomes one UTF-16 unit, so the name is taken as Latin-1; the cast keeps bytes
        // above 0x7F from being sign-extended.
        for (char c : full_name) put16(out, static_cast<std::uint8_t>(c));
    }
    return out;
}

// Writes the 54 bytes in the order font_read_tables reads them. The checksum adjustment at offset
// 8 must be left 0 here, because write_sfnt sums the file with it before putting the real value
// in.
std::vector<std::uint8_t> build_head(std::uint16_t units_per_em, std::int16_t glyph_data_format, int location_format,
                                     std::int16_t x_min, std::int16_t y_min, std::int16_t x_max, std::int16_t y_max)
{
    std::vector<std::uint8_t> out;
    put32(out, 0x00010000);
    put32(out, 0x00010000);
    put32(out, 0);
    put32(out, 0x5F0F3CF5);
    put16(out, 0x000B);
    put16(out, units_per_em);
    for (int i = 0; i < 4; ++i) put32(out, 0);
    for (auto v : {x_min, y_min, x_max, y_max}) put16(out, static_cast<std::uint16_t>(v));
    put16(out, 0);
    put16(out, 8);
    put16(out, 2);
    put16(out, static_cast<std::uint16_t>(location_format));
    put16(out, static_cast<std::uint16_t>(glyph_data_format));
    return out;
}

// Format 0 stores half of each offset in 16 bits, which relies on the even offsets of append_glyph
// and reaches up to 131070 bytes of glyph data.
std::vector<std::uint8_t> build_loca(const std::vector<std::uint32_t>& offsets, int format)
{
    std::vector<std::uint8_t> out;
    for (auto o : offsets) {
        if (format == 0) put16(out, o / 2);
        else put32(out, o);
    }
    return out;
}

// Adds one glyph and records where it ends. As loca starts with a 0, n glyphs give the n + 1
// offsets that readers need. An odd length is padded: 3 bytes end at offset 4. Empty data just
// repeats the last offset.
void append_glyph(std::vector<std::uint8_t>& glyf, std::vector<std::uint32_t>& loca, const std::vector<std::uint8_t>& data)
{
    glyf.insert(glyf.end(), data.begin(), data.end());
    if (glyf.size() & 1) glyf.push_back(0);
    loca.push_back(static_cast<std::uint32_t>(glyf.size()));
}

}  // namespace

// Lays out the header, the directory and the tables. The map keeps the tags sorted, as the
// directory must be, and both loops walk it in the same order, so the offsets written in the first
// match the data placed by the second.
std::vector<std::uint8_t> write_sfnt(const std::map<std::uint32_t, std::vector<std::uint8_t>>& tables)
{
    const std::size_t count = tables.size();
    std::vector<std::uint8_t> out;
    put32(out, 0x00010000);
    put16(out, count);
    // The same search helpers as in a character map, here for 16-byte records: 9 tables give 128,
    // 3 and 16.
    std::uint32_t power = 1, log = 0;
    while (power * 2 <= count) power *= 2, ++log;
    put16(out, power * 16);
    put16(out, log);
    put16(out, count * 16 - power * 16);
    std::size_t offset = 12 + 16 * count;
    std::size_t head_at = 0;
    for (const auto& [tag, data] : tables) {
        put32(out, tag);
        put32(out, table_checksum(data));
        put32(out, static_cast<std::uint32_t>(offset));
        put32(out, static_cast<std::uint32_t>(data.size()));
        if (tag == make_tag('h', 'e', 'a', 'd')) head_at = offset;
        // The directory holds the true length, while the next offset allows for padding to 4
        // bytes: a table of 54 bytes takes up 56.
        offset += (data.size() + 3) & ~std::size_t{3};
    }
    for (const auto& [tag, data] : tables) {
        out.insert(out.end(), data.begin(), data.end());
        while (out.size() & 3) out.push_back(0);
    }
    // The format defines the adjustment as this constant minus the sum of the whole file with the
    // field at zero, so it can only be set once everything is written. A head_at of 0 means there
    // is no head table, as offset 0 is the file header.
    if (head_at && out.size() >= head_at + 12) set32(out, head_at + 8, 0xB1B0AFBA - table_checksum(out));
    return out;
}

// The layout is a contour count, each contour's point count less one, and then one code per point
// holding both differences and the on-curve flag. Unlike the 'glyf' form it has no bounding box
// and no instructions, so composites are written with the instruction bit removed.
std::vector<std::uint8_t> encode_compressed_glyph(const GLYPH_OUTLINE& o)
{
    std::vector<std::uint8_t> out;
    if (o.composite) {
        put16(out, 0xFFFF);
        put_components(out, o.components, false);
        return out;
    }
    if (o.contour_count == 0) return out;
    put16(out, static_cast<std::uint32_t>(o.contour_count));
    // The difference of inclusive indices is one less than the number of points: a contour of 4
    // points writes 3.
    for (int c = 0; c < o.contour_count; ++c) put_varint(out, static_cast<std::uint32_t>(o.end_points[c] - o.start_points[c]));
    // The pen starts at the origin and is carried across contours, so a reader has to decode the
    // points in order.
    std::int16_t x = 0, y = 0;
    for (int i = 0; i < o.point_count; ++i) {
        const std::int16_t nx = static_cast<std::int16_t>(o.unscaled_x[i]);
        const std::int16_t ny = static_cast<std::int16_t>(o.unscaled_y[i]);
        write_point_code(out, static_cast<std::int16_t>(nx - x), static_cast<std::int16_t>(ny - y), o.on_curve[i] != 0);
        x = nx, y = ny;
    }
    return out;
}

// Encodes the glyphs first, because head, hhea and maxp need the extremes gathered on the way,
// then writes the remaining tables from the builder's fields.
std::vector<std::uint8_t> FONT_BUILDER::build() const
{
    std::map<std::uint32_t, std::vector<std::uint8_t>> tables;
    std::vector<std::uint8_t> glyf, hmtx;
    std::vector<std::uint32_t> loca{0};
    // Starting from zero, the font box takes in the origin: a font whose points span 100 to 1100
    // gets x_min 0.
    std::int16_t x_min = 0, y_min = 0, x_max = 0, y_max = 0;
    std::uint16_t max_points = 0, max_contours = 0, max_advance = 0;
    for (const BUILT_GLYPH& g : glyphs) {
        const GLYPH_OUTLINE o = outline_of(g);
        append_glyph(glyf, loca, compressed ? encode_compressed_glyph(o) : encode_truetype_glyph(g));
        // Each glyph gets a full pair of advance and bearing, so the long metrics count in hhea is
        // simply the number of glyphs.
        put16(hmtx, g.advance_width);
        put16(hmtx, static_cast<std::uint16_t>(left_extreme(g)));
        max_points = std::max<std::uint16_t>(max_points, static_cast<std::uint16_t>(o.point_count));
        max_contours = std::max<std::uint16_t>(max_contours, static_cast<std::uint16_t>(o.contour_count));
        max_advance = std::max(max_advance, g.advance_width);
        for (int i = 0; i < o.point_count; ++i) {
            x_min = std::min<std::int16_t>(x_min, static_cast<std::int16_t>(o.unscaled_x[i]));
            x_max = std::max<std::int16_t>(x_max, static_cast<std::int16_t>(o.unscaled_x[i]));
            y_min = std::min<std::int16_t>(y_min, static_cast<std::int16_t>(o.unscaled_y[i]));
            y_max = std::max<std::int16_t>(y_max, static_cast<std::int16_t>(o.unscaled_y[i]));
        }
    }
    tables[make_tag('h', 'e', 'a', 'd')] =
        build_head(units_per_em, compressed ? compressed_glyph_format : 0, location_format, x_min, y_min, x_max, y_max);
    std::vector<std::uint8_t> hhea;
    put32(hhea, 0x00010000);
    for (auto v : {ascender, descender, line_gap}) put16(hhea, static_cast<std::uint16_t>(v));
    put16(hhea, max_advance);
    for (int i = 0; i < 3; ++i) put16(hhea, 0);
    // A caret rise of 1 with a run of 0, among the zeros that follow, means an upright caret.
    put16(hhea, 1);
    for (int i = 0; i < 7; ++i) put16(hhea, 0);
    put16(hhea, glyphs.size());
    tables[make_tag('h', 'h', 'e', 'a')] = hhea;
    std::vector<std::uint8_t> maxp;
    put32(maxp, 0x00010000);
    put16(maxp, glyphs.size());
    put16(maxp, max_points);
    put16(maxp, max_contours);
    for (int i = 0; i < 2; ++i) put16(maxp, 0);
    put16(maxp, 2);
    for (int i = 0; i < 8; ++i) put16(maxp, 0);
    tables[make_tag('m', 'a', 'x', 'p')] = maxp;
    tables[make_tag('h', 'm', 't', 'x')] = hmtx;
    tables[make_tag('l', 'o', 'c', 'a')] = build_loca(loca, location_format);
    tables[make_tag('g', 'l', 'y', 'f')] = glyf;
    tables[make_tag('c', 'm', 'a', 'p')] = build_cmap(character_map, cmap_platform, cmap_encoding);
    tables[make_tag('n', 'a', 'm', 'e')] = build_name(full_name);
    std::vector<std::uint8_t> post;
    // Version 3.0 carries no glyph names. The underline position and thickness follow at byte 8,
    // where font_read_tables looks for them.
    put32(post, 0x00030000);
    put32(post, 0);
    put16(post, static_cast<std::uint16_t>(-150));
    put16(post, 100);
    for (int i = 0; i < 5; ++i) put32(post, 0);
    tables[make_tag('p', 'o', 's', 't')] = post;
    // Comes last, so an extra table replaces a built one with the same tag.
    for (const auto& [tag, data] : extra_tables) tables[tag] = data;
    return write_sfnt(tables);
}

namespace {

// The game's texts are Windows-1252 bytes: codes 0x80-0x9F name the characters below, not the C1
// controls of Unicode.
constexpr std::uint16_t windows_1252_high[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// One Unicode map of the basic plane from the font's own, with 0x80-0x9F as Windows-1252 and 0xA4 the euro.
std::vector<std::uint8_t> game_character_map(FONT_OBJECT& font)
{
    // Platform 3, encoding 1 is the Windows Unicode map; if the font lacks it, read_cmap falls
    // back to another readable one.
    font.set_preferred_cmap(3, 1);
    std::map<std::uint32_t, std::uint16_t> map;
    for (std::uint32_t code = 0; code < 0xFFFF; ++code) {
        // These codes are filled from windows_1252_high below, so the font's own glyphs for them
        // must not get in.
        if (code >= 0x80 && code < 0xA0) continue;
        if (const int glyph = font.font_char_to_glyph(code)) map[code] = static_cast<std::uint16_t>(glyph);
    }
    // The character keeps its Unicode code as well: the euro sign is reachable at 0x20AC and at
    // 0x80. Zero entries are bytes that Windows-1252 leaves unassigned.
    for (std::uint32_t code = 0x80; code < 0xA0; ++code) {
        const std::uint16_t unicode = windows_1252_high[code - 0x80];
        if (!unicode) continue;
        if (const int glyph = font.font_char_to_glyph(unicode)) map[code] = static_cast<std::uint16_t>(glyph);
    }
    // The game's money texts write the euro sign as 0xA4 (where Latin-1 has the general currency sign).
    if (const int glyph = font.font_char_to_glyph(0x20AC)) map[0xA4] = static_cast<std::uint16_t>(glyph);
    return build_cmap(map, 3, 1);
}

}  // namespace

// Loads the font with the normal reader, encodes its glyphs again and copies or rebuilds the
// tables that are still needed. On failure the result is empty and error holds the reason. The
// handler is created outside the try block, so it outlives the font that refers to it.
std::vector<std::uint8_t> convert_to_compressed_face(const std::vector<std::uint8_t>& truetype, std::string& error)
{
    int code = 0;
    auto handler = MEMORY_HANDLER::create(code);
    if (!handler) {
        error = "out of memory";
        return {};
    }
    try {
        const INPUT_STREAM stream(truetype.data(), static_cast<std::uint32_t>(truetype.size()), handler.get());
        FONT_OBJECT font(*handler, stream, nullptr, 0);
        // hhea is patched and head is rebuilt further down, so both must be present; a missing
        // maxp has already raised an error in the constructor.
        if (!font.find_table(make_tag('g', 'l', 'y', 'f')) || !font.hhea() || !font.has_head()) {
            error = "not a TrueType outline font";
            return {};
        }
        std::map<std::uint32_t, std::vector<std::uint8_t>> tables;
        tables[make_tag('c', 'm', 'a', 'p')] = game_character_map(font);
        // Copied byte for byte if present. The tables of TrueType programs are left out, since the
        // compressed glyphs carry no instructions.
        const std::uint32_t kept[] = {make_tag('h', 'h', 'e', 'a'), make_tag('m', 'a', 'x', 'p'),
                                      make_tag('n', 'a', 'm', 'e'), make_tag('O', 'S', '/', '2'), make_tag('k', 'e', 'r', 'n'),
                                      make_tag('v', 'h', 'e', 'a'), make_tag('v', 'm', 't', 'x')};
        for (std::uint32_t tag : kept) {
            if (auto t = font.open_table(tag)) {
                std::vector<std::uint8_t> data(t->length());
                t->read_bytes(data.data(), t->length());
                tables[tag] = std::move(data);
            }
        }
        // Every glyph in the compressed form; one long metric per glyph, the side bearing measured from
        // the leftmost point as the compressed reader does.
        std::vector<std::uint8_t> glyf, hmtx;
        std::vector<std::uint32_t> loca{0};
        const int count = font.font_glyph_count();
        for (int i = 0; i < count; ++i) {
            int advance_width = 0, advance_height = 0;
            const auto outline = font.font_read_glyph(i, advance_width, advance_height);
            const int n = outline->point_count;
            // The x value after the last outline point holds the glyph's origin, and the bearing
            // is the distance from there: leftmost point 150 and origin 50 give 100.
            const std::int32_t origin = outline->unscaled_x[n];
            std::int32_t bearing = 0;
            if (n > 0) {
                const std::int32_t left = *std::min_element(outline->unscaled_x.begin(), outline->unscaled_x.begin() + n);
                // A composite has no points of its own here, so the box from its glyph header
                // stands in for them.
                bearing = left - origin;
            } else if (outline->composite) {
                bearing = outline->x_min - origin;
            }
            append_glyph(glyf, loca, encode_compressed_glyph(*outline));
            put16(hmtx, static_cast<std::uint16_t>(advance_width));
            put16(hmtx, static_cast<std::uint16_t>(static_cast<std::int16_t>(bearing)));
        }
        auto& hhea = tables[make_tag('h', 'h', 'e', 'a')];
        // Bytes 34 and 35 are the long metrics count. The source font may have fewer pairs than
        // glyphs, while the new hmtx has one for each, so the copied value must be replaced.
        hhea[34] = static_cast<std::uint8_t>(count >> 8);
        hhea[35] = static_cast<std::uint8_t>(count);
        const HEAD_TABLE& h = font.head();
        // Built anew because both formats change: the glyph data is marked as compressed and the
        // offsets are 32 bits wide.
        tables[make_tag('h', 'e', 'a', 'd')] =
            build_head(h.units_per_em, compressed_glyph_format, 1, h.x_min, h.y_min, h.x_max, h.y_max);
        tables[make_tag('h', 'm', 't', 'x')] = hmtx;
        tables[make_tag('l', 'o', 'c', 'a')] = build_loca(loca, 1);
        tables[make_tag('g', 'l', 'y', 'f')] = glyf;
        // The fixed part of the table is 32 bytes. Keeping only that and setting version 3.0 drops
        // the glyph names; a shorter table is left out.
        if (auto post = font.open_table(make_tag('p', 'o', 's', 't')); post && post->length() >= 32) {
            std::vector<std::uint8_t> data(32);
            post->read_bytes(data.data(), 32);
            set32(data, 0, 0x00030000);
            tables[make_tag('p', 'o', 's', 't')] = data;
        }
        // The maxp limits of font programs no longer apply.
        auto& maxp = tables[make_tag('m', 'a', 'x', 'p')];
        // Clears the fields from the zone count to the instruction size and keeps the component
        // limits from byte 28 on. The next line sets the zone count back to 2.
        if (maxp.size() >= 32) std::fill(maxp.begin() + 14, maxp.begin() + 28, 0);
        if (maxp.size() >= 16) maxp[14] = 0, maxp[15] = 2;
        // The automatic hinter's global hints, measured once here rather than at every start.
        std::unique_ptr<HINT_CONTEXT> context;
        // A result of 0 means success; otherwise the face is still written, only without the hints
        // table.
        if (hint_context_create(font.font_max_points(), font.font_units_per_em(), context) == 0) {
            GLOBAL_HINTS hints{};
            measure_global_hints(font, *context, hints, font.font_units_per_em() >= 1000);
            tables[global_hints_tag] = write_global_hints(hints);
        }
        return write_sfnt(tables);
    } catch (const FONT_ERROR& e) {
        // Font errors raised by the loading, the character map or the glyph reading above end up
        // here with their code.
        error = "damaged font (error " + std::to_string(e.code) + ")";
        return {};
    }
}

namespace {

// An empty contour list is allowed and gives a glyph that only advances, as the space does.
BUILT_GLYPH polygon_glyph(std::uint16_t advance, std::initializer_list<std::vector<BUILT_POINT>> contours)
{
    BUILT_GLYPH g;
    g.advance_width = advance;
    g.contours.assign(contours.begin(), contours.end());
    return g;
}

// Filled triangles pointing left or right, clockwise, side by side from x.
std::vector<BUILT_POINT> triangle(std::int16_t x, bool right, std::int16_t width = 700, std::int16_t bottom = 100,
                                  std::int16_t top = 1300)
{
    // The tip lies halfway up: 100 and 1300 give 700. Each direction lists its points in its own
    // order so that both run clockwise.
    const std::int16_t middle = static_cast<std::int16_t>((bottom + top) / 2);
    if (right) return {{x, bottom}, {x, top}, {static_cast<std::int16_t>(x + width), middle}};
    return {{static_cast<std::int16_t>(x + width), top}, {static_cast<std::int16_t>(x + width), bottom}, {x, middle}};
}

std::vector<BUILT_POINT> arrow(bool up)
{
    // Head four tenths of the height, shaft three sevenths of the width.
    std::vector<BUILT_POINT> p = {{500, 0}, {500, 800}, {150, 800}, {700, 1400}, {1250, 800}, {900, 800}, {900, 0}};
    if (!up) {
        for (auto& q : p) q.y = static_cast<std::int16_t>(1400 - q.y);
        // Mirroring the points turns clockwise into anticlockwise; reversing the list restores the
        // direction of the upward arrow.
        std::reverse(p.begin(), p.end());
    }
    return p;
}

}  // namespace

// Draws the symbols and maps them to characters by position. The glyph index is the order of the
// push_back calls, so adding or moving one shifts the mapping at the end.
std::vector<std::uint8_t> build_symbol_font()
{
    FONT_BUILDER b;
    b.full_name = "Tactivo Symbols";
    // Glyph 0, shown for codes without a mapping: a frame 100 units thick. The inner contour runs
    // against the outer one, which leaves the middle unfilled.
    b.glyphs.push_back(polygon_glyph(1200, {{{100, 0}, {100, 1400}, {1100, 1400}, {1100, 0}},
                                            {{200, 100}, {1000, 100}, {1000, 1300}, {200, 1300}}}));
    b.glyphs.push_back(polygon_glyph(700, {}));
    // Triangles 700 wide, set 800 apart, leave gaps of 100 between them.
    b.glyphs.push_back(polygon_glyph(2600, {triangle(100, false), triangle(900, false), triangle(1700, false)}));
    b.glyphs.push_back(polygon_glyph(2600, {triangle(100, true), triangle(900, true), triangle(1700, true)}));
    b.glyphs.push_back(polygon_glyph(1000, {triangle(150, false)}));
    b.glyphs.push_back(polygon_glyph(1000, {triangle(150, true)}));
    b.glyphs.push_back(polygon_glyph(1400, {arrow(true)}));
    b.glyphs.push_back(polygon_glyph(1400, {arrow(false)}));
    b.glyphs.push_back(polygon_glyph(1800, {triangle(100, false), triangle(900, false)}));
    b.glyphs.push_back(polygon_glyph(1800, {triangle(100, true), triangle(900, true)}));
    b.character_map[' '] = 1;
    // '(' is glyph 2 and '/' glyph 9, so ',' is the upward arrow at 6 and '-' the downward one at
    // 7.
    for (std::uint16_t code = '('; code <= '/'; ++code) b.character_map[code] = static_cast<std::uint16_t>(code - '(' + 2);
    return b.build();
}
