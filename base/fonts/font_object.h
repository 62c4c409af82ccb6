// An sfnt font (TrueType, TrueType collection or the game's own compressed faces) held whole in memory:
// the table directory, the standard tables, the character map and the glyph reader.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/fonts/glyph_outline.h"
#include "base/fonts/input_stream.h"

class MEMORY_HANDLER;
class TT_ENGINE;

constexpr std::uint32_t make_tag(char a, char b, char c, char d)
{
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(a)) << 24 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b)) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(c)) << 8 | static_cast<std::uint8_t>(d);
}

// The glyph data format of the head table that marks the compressed glyph form.
constexpr std::int16_t compressed_glyph_format = 2000;

struct TABLE_RECORD {
    std::uint32_t tag = 0, checksum = 0, offset = 0, length = 0;
};

struct HEAD_TABLE {
    std::int32_t version = 0, font_revision = 0, checksum_adjustment = 0, magic_number = 0;
    std::uint16_t flags = 0, units_per_em = 2048;
    std::int32_t dates[4] = {};
    std::int16_t x_min = 0, y_min = 0, x_max = 0, y_max = 0, mac_style = 0, lowest_recommended_size = 0,
                 font_direction_hint = 0, index_to_location_format = 0, glyph_data_format = 0;
};

// hhea and vhea.
struct METRICS_HEADER {
    std::int32_t version = 0;
    std::int16_t ascender = 0, descender = 0, line_gap = 0, maximum_advance = 0, minimum_side_bearing_1 = 0,
                 minimum_side_bearing_2 = 0, maximum_extent = 0, caret_slope_rise = 0, caret_slope_run = 0,
                 caret_offset = 0, reserved[4] = {}, metric_data_format = 0, long_metrics_count = 0;
};

struct MAXP_TABLE {
    std::int32_t version = 0;
    std::uint16_t glyph_count = 0, max_points = 0, max_contours = 0, max_composite_points = 0,
                  max_composite_contours = 0, max_zones = 0, twilight_points = 0, storage = 0,
                  function_definitions = 0, instruction_definitions = 0, stack_elements = 0,
                  size_of_instructions = 0, component_elements = 0, component_depth = 0;
};

struct KERN_PAIR {
    std::uint32_t glyphs = 0;  // left << 16 | right
    std::int16_t value = 0;
};
struct KERN_SUBTABLE {
    std::uint16_t coverage = 0;
    std::vector<KERN_PAIR> pairs;
};

struct CMAP_RECORD {
    std::uint16_t platform = 0, encoding = 0;
    std::uint32_t offset = 0;
};

struct FONT_LINE_METRICS {
    bool valid = false;
    int ascender = 0, descender = 0, line_gap = 0, maximum_advance = 0, caret_slope_run = 0, caret_slope_rise = 0;
    int underline_position = 0, underline_thickness = 0;
};

class FONT_OBJECT {
public:
    // font_create in mode 2: reads every table at once. Raises FONT_ERROR on a damaged font.
    FONT_OBJECT(MEMORY_HANDLER& handler, const INPUT_STREAM& stream, const FONT_HOOKS* hooks, int face_index);
    ~FONT_OBJECT();
    FONT_OBJECT(const FONT_OBJECT&) = delete;
    FONT_OBJECT& operator=(const FONT_OBJECT&) = delete;

    const TABLE_RECORD* find_table(std::uint32_t tag) const;
    std::optional<INPUT_STREAM> open_table(std::uint32_t tag) const;

    int font_glyph_count() const { return glyph_count_; }
    int font_units_per_em() const { return has_head_ ? head_.units_per_em : 2048; }
    int font_max_points() const;
    void font_line_metrics(FONT_LINE_METRICS& horizontal, FONT_LINE_METRICS& vertical) const;

    // The character map wanted (-1: any); the choice is made again at the next look-up.
    void set_preferred_cmap(int platform, int encoding)
    {
        preferred_platform_ = static_cast<std::int16_t>(platform);
        preferred_encoding_ = static_cast<std::int16_t>(encoding);
        cmap_read_ = false;
    }
    // 0 when the code has no glyph.
    int font_char_to_glyph(std::uint32_t code);
    bool font_is_digit_glyph(int glyph_index);

    // The outline of one glyph (empty with zero metrics outside the font); advances in font units.
    std::unique_ptr<GLYPH_OUTLINE> font_read_glyph(int glyph_index, int& advance_width, int& advance_height);

    bool has_head() const { return has_head_; }
    const HEAD_TABLE& head() const { return head_; }
    const MAXP_TABLE& maxp() const { return maxp_; }
    const METRICS_HEADER* hhea() const { return has_hhea_ ? &hhea_ : nullptr; }
    const METRICS_HEADER* vhea() const { return has_vhea_ ? &vhea_ : nullptr; }
    const std::vector<KERN_SUBTABLE>& kerning() const { return kern_; }
    const FONT_HOOKS& hooks() const { return hooks_; }
    bool has_hooks() const { return hooks_.outline_hook != nullptr; }
    TT_ENGINE* engine() const { return engine_.get(); }
    MEMORY_HANDLER& handler() const { return handler_; }
    const std::vector<CMAP_RECORD>& cmap_records() const { return cmap_records_; }
    int cmap_format() const { return cmap_format_; }

private:
    void font_read_tables(int face_index);
    void read_metrics(std::uint32_t tag, const METRICS_HEADER& header, std::vector<std::uint16_t>& advances,
                      std::vector<std::int16_t>& bearings);
    void read_kern(INPUT_STREAM s);
    void read_cmap();
    int lookup(std::uint32_t code) const;

    MEMORY_HANDLER& handler_;
    INPUT_STREAM stream_;
    std::vector<TABLE_RECORD> tables_;
    std::unique_ptr<TT_ENGINE> engine_;
    bool has_head_ = false, has_hhea_ = false, has_vhea_ = false;
    HEAD_TABLE head_;
    MAXP_TABLE maxp_;
    METRICS_HEADER hhea_, vhea_;
    std::vector<std::uint32_t> loca_;
    std::vector<std::uint16_t> h_advances_, v_advances_;
    std::vector<std::int16_t> h_bearings_, v_bearings_;
    std::vector<KERN_SUBTABLE> kern_;
    bool cmap_read_ = false;
    INPUT_STREAM cmap_;
    std::vector<CMAP_RECORD> cmap_records_;
    int cmap_chosen_ = -1;
    int cmap_format_ = -1;
    int digit_glyphs_[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::int16_t preferred_platform_ = -1, preferred_encoding_ = -1;
    std::int16_t underline_position_ = 0, underline_thickness_ = 0;
    FONT_HOOKS hooks_;
    int glyph_count_ = 0;
};

// The entry points with error returns: on an error the code is stored, the handler marked failed, and
// null (or nothing) returned.
std::unique_ptr<FONT_OBJECT> font_create(MEMORY_HANDLER& handler, const INPUT_STREAM& stream, const FONT_HOOKS* hooks,
                                         int face_index, int& error);
