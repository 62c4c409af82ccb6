/*
 * Loads an sfnt font from a stream and answers questions about its characters, metrics and glyphs.
 * The constructor reads the table directory and the metric, location and kerning tables in one
 * pass, where later tables depend on values from earlier ones. The character map is left until the
 * first look-up and is chosen again after the preference changes. Glyph outlines are decoded on
 * each request from the location table and the metrics held in memory. Damage is reported by
 * raising a font error, which font_create turns into an error code and a null result.
 */
#include "base/fonts/font_object.h"

#include <algorithm>

#include "base/fonts/memory_handler.h"
#include "base/fonts/tt_engine.h"

namespace {

// Tags hold their four letters as a big-endian number, so they compare directly with the
// directory's 32-bit values: 'head' is 0x68656164.
constexpr std::uint32_t tag_ttcf = make_tag('t', 't', 'c', 'f');
constexpr std::uint32_t tag_head = make_tag('h', 'e', 'a', 'd');
constexpr std::uint32_t tag_hhea = make_tag('h', 'h', 'e', 'a');
constexpr std::uint32_t tag_vhea = make_tag('v', 'h', 'e', 'a');
constexpr std::uint32_t tag_maxp = make_tag('m', 'a', 'x', 'p');
constexpr std::uint32_t tag_loca = make_tag('l', 'o', 'c', 'a');
constexpr std::uint32_t tag_hmtx = make_tag('h', 'm', 't', 'x');
constexpr std::uint32_t tag_vmtx = make_tag('v', 'm', 't', 'x');
constexpr std::uint32_t tag_kern = make_tag('k', 'e', 'r', 'n');
constexpr std::uint32_t tag_fvar = make_tag('f', 'v', 'a', 'r');
constexpr std::uint32_t tag_post = make_tag('p', 'o', 's', 't');
constexpr std::uint32_t tag_cmap = make_tag('c', 'm', 'a', 'p');
constexpr std::uint32_t tag_glyf = make_tag('g', 'l', 'y', 'f');

// Fills either metrics header, as hhea and vhea share one layout. The pointer array must stay in
// file order, because the values are read one after another with no offsets.
void read_metrics_header(INPUT_STREAM s, METRICS_HEADER& h)
{
    h.version = s.read_int32();
    std::int16_t* fields[] = {&h.ascender, &h.descender, &h.line_gap, &h.maximum_advance, &h.minimum_side_bearing_1,
                              &h.minimum_side_bearing_2, &h.maximum_extent, &h.caret_slope_rise, &h.caret_slope_run,
                              &h.caret_offset, &h.reserved[0], &h.reserved[1], &h.reserved[2], &h.reserved[3],
                              &h.metric_data_format, &h.long_metrics_count};
    for (auto* f : fields) *f = s.read_int16();
}

}  // namespace

// The hooks are copied, so the caller's structure is not needed afterwards; with null the defaults
// remain. An error raised while reading leaves the constructor, and no half-read font reaches the
// caller.
FONT_OBJECT::FONT_OBJECT(MEMORY_HANDLER& handler, const INPUT_STREAM& stream, const FONT_HOOKS* hooks, int face_index)
    : handler_(handler), stream_(stream)
{
    if (hooks) hooks_ = *hooks;
    font_read_tables(face_index);
}

// Defined here because the header only declares TT_ENGINE, and destroying the engine pointer needs
// the complete type.
FONT_OBJECT::~FONT_OBJECT() = default;

std::unique_ptr<FONT_OBJECT> font_create(MEMORY_HANDLER& handler, const INPUT_STREAM& stream, const FONT_HOOKS* hooks,
                                         int face_index, int& error)
{
    return guarded_entry(&handler, error, std::unique_ptr<FONT_OBJECT>(),
                         [&] { return std::make_unique<FONT_OBJECT>(handler, stream, hooks, face_index); });
}

// Linear search of the directory; with duplicate tags the first record wins. The pointer refers
// into tables_, which is sized once during loading and stays valid as long as the font.
const TABLE_RECORD* FONT_OBJECT::find_table(std::uint32_t tag) const
{
    for (const auto& t : tables_)
        if (t.tag == tag) return &t;
    return nullptr;
}

std::optional<INPUT_STREAM> FONT_OBJECT::open_table(std::uint32_t tag) const
{
    const TABLE_RECORD* t = find_table(tag);
    if (!t) return std::nullopt;
    return stream_.sub(t->offset, t->length);
}

// Composite glyphs can hold more points than a simple one, so buffers sized by this suit both.
int FONT_OBJECT::font_max_points() const { return std::max(maxp_.max_points, maxp_.max_composite_points); }

// The order matters: head gives the location format, maxp the glyph count, and loca may lower that
// count before the metrics are sized by it. The engine is built from this object once those tables
// are in place.
void FONT_OBJECT::font_read_tables(int face_index)
{
    INPUT_STREAM s = stream_;
    s.rewind();
    // A collection starts with its tag, a version and a face count, then one 32-bit offset per
    // face, counted from the start of the file. Face 2 therefore skips 8 bytes of offsets. For a
    // single font face_index is not looked at.
    if (s.length() >= 4 && s.read_uint32() == tag_ttcf) {
        s.read_int32();
        const std::int32_t fonts = s.read_int32();
        if (face_index < 0 || face_index >= fonts) raise_font_error(&handler_, font_error::damaged_font);
        s.skip(static_cast<std::uint32_t>(face_index) * 4);
        const std::uint32_t offset = s.read_uint32();
        s.seek(offset);
    } else {
        s.rewind();
    }
    s.read_int32();
    const std::uint16_t count = s.read_uint16();
    // Skips the three 16-bit binary search fields; find_table does not use them.
    s.skip(6);
    tables_.resize(count);
    for (auto& t : tables_) {
        t.tag = s.read_uint32();
        t.checksum = s.read_uint32();
        t.offset = s.read_uint32();
        t.length = s.read_uint32();
        stream_.sub(t.offset, t.length);  // every table must lie inside the file
    }

    if (auto head = open_table(tag_head)) {
        HEAD_TABLE& h = head_;
        h.version = head->read_int32();
        h.font_revision = head->read_int32();
        h.checksum_adjustment = head->read_int32();
        h.magic_number = head->read_int32();
        h.flags = head->read_uint16();
        h.units_per_em = head->read_uint16();
        // Two 64-bit time stamps, read as four 32-bit halves.
        for (auto& d : h.dates) d = head->read_int32();
        std::int16_t* fields[] = {&h.x_min, &h.y_min, &h.x_max, &h.y_max, &h.mac_style, &h.lowest_recommended_size,
                                  &h.font_direction_hint, &h.index_to_location_format, &h.glyph_data_format};
        for (auto* f : fields) *f = head->read_int16();
        // The bounds are those of the TrueType format, and they also keep zero out of later
        // divisions by the em.
        if (h.units_per_em < 16 || h.units_per_em > 16384) raise_font_error(&handler_, font_error::damaged_font);
        has_head_ = true;
    }
    if (auto hhea = open_table(tag_hhea)) {
        read_metrics_header(*hhea, hhea_);
        has_hhea_ = true;
    }
    if (auto vhea = open_table(tag_vhea)) {
        read_metrics_header(*vhea, vhea_);
        has_vhea_ = true;
    }
    auto maxp = open_table(tag_maxp);
    if (!maxp) raise_font_error(&handler_, font_error::damaged_font);
    maxp_.version = maxp->read_int32();
    maxp_.glyph_count = maxp->read_uint16();
    // Version 0.5 of the table ends after the glyph count, so the limits below keep their zeros.
    if (maxp_.version >= 0x00010000) {
        std::uint16_t* fields[] = {&maxp_.max_points, &maxp_.max_contours, &maxp_.max_composite_points,
                                   &maxp_.max_composite_contours, &maxp_.max_zones, &maxp_.twilight_points,
                                   &maxp_.storage, &maxp_.function_definitions, &maxp_.instruction_definitions,
                                   &maxp_.stack_elements, &maxp_.size_of_instructions, &maxp_.component_elements,
                                   &maxp_.component_depth};
        for (auto* f : fields) *f = maxp->read_uint16();
    }
    glyph_count_ = maxp_.glyph_count;
    if (auto loca = open_table(tag_loca)) {
        const int format = head_.index_to_location_format;
        if (format != 0 && format != 1) raise_font_error(&handler_, font_error::damaged_font);
        // Format 0 has 16-bit entries holding half the offset, format 1 has 32-bit entries holding
        // the offset itself; the shift turns the byte length into an entry count for either.
        loca_.resize(loca->length() >> (format + 1));
        for (auto& offset : loca_) offset = format == 0 ? 2u * loca->read_uint16() : loca->read_uint32();
        // A glyph's end is the next entry, so n glyphs need n + 1 entries: 5 entries allow 4
        // glyphs. Cutting the count here keeps loca_[index + 1] in range in font_read_glyph.
        if (!loca_.empty() && static_cast<int>(loca_.size()) - 1 < glyph_count_) glyph_count_ = static_cast<int>(loca_.size()) - 1;
        if (loca_.empty()) glyph_count_ = 0;
    }
    if (has_hhea_ && find_table(tag_hmtx)) {
        read_metrics(tag_hmtx, hhea_, h_advances_, h_bearings_);
        if (hooks_.metrics_hook) hooks_.metrics_hook(h_advances_, font_units_per_em(), hooks_.parameters[0]);
    }
    if (has_vhea_ && find_table(tag_vmtx)) read_metrics(tag_vmtx, vhea_, v_advances_, v_bearings_);
    // The kern table is passed over in a variable font, which is one that has an fvar table.
    if (auto kern = open_table(tag_kern); kern && !find_table(tag_fvar)) read_kern(*kern);
    // The engine receives this object while it is still being constructed; the underline values
    // below are not set yet at this point.
    engine_ = std::make_unique<TT_ENGINE>(handler_, *this);
    if (auto post = open_table(tag_post)) {
        // The version and the italic angle take the first 8 bytes.
        post->seek(8);
        underline_position_ = post->read_int16();
        underline_thickness_ = post->read_int16();
    }
}

// The table starts with pairs of advance and bearing and goes on with bearings alone, whose glyphs
// repeat the last advance. With 4 glyphs and 2 long metrics the advances become a0, a1, a1, a1.
void FONT_OBJECT::read_metrics(std::uint32_t tag, const METRICS_HEADER& header, std::vector<std::uint16_t>& advances,
                               std::vector<std::int16_t>& bearings)
{
    INPUT_STREAM s = *open_table(tag);
    const int count = glyph_count_;
    // The header field was read as signed, and the cast restores counts above 32767. The cap stops
    // pairs beyond the last glyph from being counted.
    const int long_metrics = std::min<int>(static_cast<std::uint16_t>(header.long_metrics_count), count);
    // Without one full pair, glyph 0 would take its advance from before the start of the array.
    if (count > 0 && long_metrics < 1) raise_font_error(&handler_, font_error::damaged_font);
    advances.resize(count);
    bearings.resize(count);
    for (int i = 0; i < count; ++i) {
        if (i < long_metrics) {
            advances[i] = s.read_uint16();
        } else {
            advances[i] = advances[i - 1];
        }
        bearings[i] = s.read_int16();
    }
}

// Reads both forms of the table: version 1 has 32-bit counts and lengths with 8-byte subtable
// headers, the other form 16-bit ones with 6-byte headers. Only format 0, the plain pair list, is
// kept; other formats are stepped over by their length.
void FONT_OBJECT::read_kern(INPUT_STREAM s)
{
    const std::uint16_t version = s.read_uint16();
    const bool apple = version == 1;
    std::uint32_t tables = 0;
    if (apple) {
        s.read_uint16();
        tables = s.read_uint32();
    } else {
        tables = s.read_uint16();
    }
    for (std::uint32_t t = 0; t < tables && s.remaining() > 0; ++t) {
        // Subtable lengths include their own header, so they are measured from here.
        const std::uint32_t start = s.position();
        std::uint32_t length = 0;
        std::uint16_t coverage = 0;
        int format = 0;
        if (apple) {
            length = s.read_uint32();
            coverage = s.read_uint16();
            format = coverage & 0xFF;
            s.read_uint16();
        } else {
            s.read_uint16();
            length = s.read_uint16();
            coverage = s.read_uint16();
            format = coverage >> 8;
        }
        if (length < s.position() - start) raise_font_error(&handler_, font_error::damaged_font);
        if (format == 0 && length > 0) {
            KERN_SUBTABLE sub;
            // Stored as read. The two forms place the format in different bytes, so the remaining
            // bits have to be interpreted by form too.
            sub.coverage = coverage;
            // The pair count decides how much is read, not the length. 11000 pairs take 66014
            // bytes, which a 16-bit length stores as 478; the test at the end of the loop then
            // leaves the reader after the last pair.
            const std::uint16_t pairs = s.read_uint16();
            s.skip(6);
            sub.pairs.resize(pairs);
            for (auto& p : sub.pairs) {
                p.glyphs = s.read_uint32();
                p.value = s.read_int16();
            }
            kern_.push_back(std::move(sub));
        }
        // Subtable lengths in the short form are 16 bits and are often wrong for long tables: only a
        // length that lands inside the table moves the reader.
        if (length > 0 && start + length <= s.length() && start + length >= s.position()) s.seek(start + length);
    }
}

void FONT_OBJECT::font_line_metrics(FONT_LINE_METRICS& horizontal, FONT_LINE_METRICS& vertical) const
{
    auto fill = [&](const METRICS_HEADER& h, bool valid, FONT_LINE_METRICS& m) {
        m = FONT_LINE_METRICS{};
        m.valid = valid;
        if (valid) {
            m.ascender = h.ascender;
            m.descender = h.descender;
            m.line_gap = h.line_gap;
            m.maximum_advance = h.maximum_advance;
            m.caret_slope_run = h.caret_slope_run;
            m.caret_slope_rise = h.caret_slope_rise;
        }
        // Both directions get the same underline, even when the direction itself has no header and
        // is marked invalid.
        m.underline_position = underline_position_;
        m.underline_thickness = underline_thickness_;
    };
    fill(hhea_, has_hhea_, horizontal);
    fill(vhea_, has_vhea_, vertical);
}

// Picks one subtable in two rounds: the first readable one that matches the preference, then any
// readable one by format. Formats 0, 4 and 6 are the ones lookup can read.
void FONT_OBJECT::read_cmap()
{
    // Set before anything can raise, so a failed read is not repeated until set_preferred_cmap
    // clears it.
    cmap_read_ = true;
    cmap_records_.clear();
    cmap_chosen_ = -1;
    cmap_format_ = -1;
    auto table = open_table(tag_cmap);
    if (!table) raise_font_error(&handler_, font_error::unsupported_cmap);
    cmap_ = *table;
    INPUT_STREAM s = cmap_;
    s.read_uint16();
    const std::uint16_t count = s.read_uint16();
    std::vector<int> formats;
    for (int i = 0; i < count; ++i) {
        CMAP_RECORD r;
        r.platform = s.read_uint16();
        r.encoding = s.read_uint16();
        r.offset = s.read_uint32();
        // Subtable offsets count from the start of the cmap table, hence a fresh copy of that
        // stream for each record.
        INPUT_STREAM sub = cmap_;
        sub.seek(r.offset);
        formats.push_back(sub.read_uint16());
        cmap_records_.push_back(r);
    }
    auto usable = [&](int i) { return formats[i] == 0 || formats[i] == 4 || formats[i] == 6; };
    for (int i = 0; i < count && cmap_chosen_ < 0; ++i) {
        if (!usable(i)) continue;
        const auto& r = cmap_records_[i];
        // With both preferences at -1 no record matches, because an unsigned 16-bit encoding is
        // never -1, and the order of formats below decides.
        if (preferred_platform_ == -1 ? r.encoding == preferred_encoding_
                                      : r.platform == preferred_platform_ &&
                                            (preferred_encoding_ == -1 || r.encoding == preferred_encoding_))
            cmap_chosen_ = i;
    }
    for (int wanted : {0, 6, 4})
        for (int i = 0; i < count && cmap_chosen_ < 0; ++i)
            if (formats[i] == wanted) cmap_chosen_ = i;
    if (cmap_chosen_ < 0 && count > 0) cmap_chosen_ = 0;
    if (cmap_chosen_ < 0 || !usable(cmap_chosen_)) raise_font_error(&handler_, font_error::unsupported_cmap);
    cmap_format_ = formats[cmap_chosen_];
    // Runs last, because lookup needs the chosen record and its format. A missing digit is stored
    // as -1 so that glyph 0, the missing glyph, does not count as a digit.
    for (int d = 0; d < 10; ++d) {
        const int g = lookup(static_cast<std::uint32_t>('0' + d));
        digit_glyphs_[d] = g ? g : -1;
    }
}

// Expects a chosen record. It works on a copy of the stream, so look-ups do not disturb each
// other's position, and returns 0 for a code without a glyph.
int FONT_OBJECT::lookup(std::uint32_t code) const
{
    INPUT_STREAM s = cmap_;
    s.seek(cmap_records_[cmap_chosen_].offset);
    s.read_uint16();
    if (cmap_format_ == 0) {
        if (code >= 256) return 0;
        // Skips the length and language, then goes straight to the code's byte in the 256-entry
        // array.
        s.skip(4 + code);
        return s.read_uint8();
    }
    if (cmap_format_ == 6) {
        s.skip(4);
        const std::uint16_t first = s.read_uint16();
        const std::uint16_t entries = s.read_uint16();
        // Format 6 covers one dense range: first 32 with 96 entries serves codes 32 to 127.
        if (code < first || code >= static_cast<std::uint32_t>(first) + entries) return 0;
        s.skip((code - first) * 2);
        return s.read_uint16();
    }
    // Format 4: segments of codes.
    if (code > 0xFFFF) return 0;
    s.skip(4);
    const std::uint16_t segments = s.read_uint16() / 2;
    s.skip(6);
    const std::uint32_t ends = s.position();
    // Four parallel arrays follow, with 2 bytes of padding after the end codes. With 3 segments
    // the starts lie 8 bytes after ends, the deltas 14 and the range offsets 20.
    const std::uint32_t starts = ends + segments * 2u + 2;
    const std::uint32_t deltas = starts + segments * 2u;
    const std::uint32_t range_offsets = deltas + segments * 2u;
    for (std::uint32_t i = 0; i < segments; ++i) {
        s.seek(ends + i * 2);
        const std::uint16_t end = s.read_uint16();
        // Segments are sorted by end code, so the first one that ends at or after the code is the
        // only candidate; if it starts later, the code falls in a gap.
        if (code > end) continue;
        s.seek(starts + i * 2);
        const std::uint16_t start = s.read_uint16();
        if (code < start) return 0;
        s.seek(deltas + i * 2);
        const std::uint16_t delta = s.read_uint16();
        s.seek(range_offsets + i * 2);
        const std::uint16_t range_offset = s.read_uint16();
        // The sum wraps at 16 bits, which is how negative deltas work: code 65 with delta 0xFFE3
        // gives glyph 36.
        if (range_offset == 0) return static_cast<std::uint16_t>(code + delta);
        // The range offset counts bytes from its own place in the array, so that address is part
        // of the sum.
        s.seek(range_offsets + i * 2 + range_offset + (code - start) * 2);
        const std::uint16_t glyph = s.read_uint16();
        // A stored 0 means no glyph and must not have the delta added.
        return glyph ? static_cast<std::uint16_t>(glyph + delta) : 0;
    }
    return 0;
}

int FONT_OBJECT::font_char_to_glyph(std::uint32_t code)
{
    if (!cmap_read_) read_cmap();
    if (cmap_chosen_ < 0) return 0;
    return lookup(code);
}

bool FONT_OBJECT::font_is_digit_glyph(int glyph_index)
{
    if (!cmap_read_) read_cmap();
    return std::find(std::begin(digit_glyphs_), std::end(digit_glyphs_), glyph_index) != std::end(digit_glyphs_);
}

// Takes the metrics from memory, finds the glyph's bytes through loca_ and hands both to the
// reader for the font's glyph form. The two advances are set to zero first, so they are defined on
// the early return as well.
std::unique_ptr<GLYPH_OUTLINE> FONT_OBJECT::font_read_glyph(int index, int& advance_width, int& advance_height)
{
    advance_width = advance_height = 0;
    const TABLE_RECORD* glyf = find_table(tag_glyf);
    if (!glyf || loca_.empty() || (h_advances_.empty() && v_advances_.empty()) || index < 0 || index >= glyph_count_)
        return make_empty_glyph(0, 0, 0);
    int left_side_bearing = 0;
    // Stands in when the font has vertical metrics only.
    advance_width = 2048;
    if (!h_advances_.empty()) {
        left_side_bearing = h_bearings_[index];
        advance_width = h_advances_[index];
    }
    int top_side_bearing = 0;
    advance_height = 0;
    if (!v_advances_.empty()) {
        top_side_bearing = v_bearings_[index];
        advance_height = v_advances_[index];
    } else if (has_hhea_) {
        // Without vertical metrics the line height serves: ascender 1900, gap 0 and descender -500
        // give 2400, and a tenth of it, 240, as the bearing.
        advance_height = hhea_.ascender + hhea_.line_gap - hhea_.descender;
        top_side_bearing = advance_height / 10;
    }
    std::unique_ptr<GLYPH_OUTLINE> outline;
    const std::uint32_t from = loca_[index], to = loca_[index + 1];
    // Equal offsets mean a glyph without an outline, such as a space; it still gets its metrics
    // below.
    if (from < to) {
        // The directory check covers the table as a whole, so each glyph's end has to be tested
        // against the table's length here.
        if (to > glyf->length) raise_font_error(&handler_, font_error::damaged_font);
        INPUT_STREAM s = stream_.sub(glyf->offset + from, to - from);
        if (has_head_ && head_.glyph_data_format == compressed_glyph_format)
            outline = read_compressed_glyph(s, left_side_bearing, advance_width, top_side_bearing, advance_height);
        else
            outline = read_truetype_glyph(s, left_side_bearing, advance_width, top_side_bearing, advance_height);
        if (hooks_.outline_hook) hooks_.outline_hook(*outline, font_units_per_em(), hooks_.parameters[0]);
    } else {
        outline = make_empty_glyph(advance_width, top_side_bearing, advance_height);
    }
    outline->glyph_index = index;
    return outline;
}
