// The automatic hinter: grid fitting for faces without usable instructions (the game's own faces). It
// works from font-wide measurements (height zones on reference characters and standard stem widths), sized
// for each pixels-per-em, and fits each glyph along x and then y.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/fonts/glyph_scaler.h"

class FONT_OBJECT;
class INPUT_STREAM;
class MEMORY_HANDLER;
struct GLYPH_OUTLINE;

#pragma pack(push, 1)
struct HEIGHT_ZONE {
    std::int16_t flat = 0;
    std::int16_t round = 0;
    std::int16_t overshoot = 0;  // round - flat
};
struct GLOBAL_HINTS {
    HEIGHT_ZONE zones[10];
    std::int16_t vertical_stems[12];    // widths measured along x
    std::int16_t horizontal_stems[12];  // widths measured along y
};
#pragma pack(pop)
static_assert(sizeof(HEIGHT_ZONE) == 6);
static_assert(sizeof(GLOBAL_HINTS) == 108);
static_assert(offsetof(GLOBAL_HINTS, vertical_stems) == 60);
static_assert(offsetof(GLOBAL_HINTS, horizontal_stems) == 84);

namespace hint_zone {
constexpr int ascender = 0, capital = 1, figure = 2, x_height = 3, capital_base = 4, baseline = 5, figure_base = 6,
              descender = 7, bracket_top = 8, bracket_bottom = 9;
}

// The stored form in a face's 'OLFH' table.
constexpr std::uint32_t global_hints_tag = 0x4F4C4648;  // 'OLFH'
constexpr int stored_global_hints_size = 90;
std::vector<std::uint8_t> write_global_hints(const GLOBAL_HINTS& hints);
// Reads the stored form; false (the record untouched) when the table is short.
bool read_global_hints(GLOBAL_HINTS& hints, INPUT_STREAM& stream);

// Point flags of the analysis.
namespace hint_flag {
constexpr std::uint16_t x_candidate = 0x0001, y_candidate = 0x0002, x_extremum = 0x0004, y_extremum = 0x0008,
                        touched_x = 0x0010, touched_y = 0x0020, on_zone = 0x0040, inflection = 0x0080,
                        corner = 0x0100, round_x = 0x0200, round_y = 0x0400, out_horizontal = 0x0800,
                        out_vertical = 0x1000, in_horizontal = 0x2000, in_vertical = 0x4000;
}

struct HINT_LINK {
    std::uint8_t kind = 0;       // 1 point on a zone, 3 stem
    std::uint8_t direction = 0;  // 1 x stem, 2 y stem, 255 neither
    std::uint8_t side = 0;       // 1 outgoing, 0 incoming
    std::uint8_t sort_key = 0;
    std::int16_t first = 0, second = 0;
};
static_assert(sizeof(HINT_LINK) == 8);

struct HINT_CONTEXT {
    static constexpr std::uint32_t head_magic_value = 0xa5a0f5a5;
    static constexpr std::uint32_t tail_magic_value = 0x0fa55af0;
    std::uint32_t head_magic = head_magic_value;
    int capacity = 0;  // points + 4
    // The glyph being hinted.
    const GLYPH_OUTLINE* glyph = nullptr;
    bool figure = false;
    // Per point.
    std::vector<std::int16_t> next, previous, partner_in, partner_out, group;
    std::vector<std::uint16_t> flags;
    std::vector<std::int32_t> rep_x, rep_y;
    std::vector<std::int32_t> in_x, in_y, out_x, out_y;  // unit tangents, 2.14
    std::vector<std::int32_t> before_x, before_y;        // scaled, before fitting
    std::vector<std::int16_t> point_zone;                // each y candidate's height zone (-1 none, -2 not looked up)
    std::vector<HINT_LINK> links;
    // The sized table: 2i flat and 2i + 1 round edge of zone i, 72 + i vertical stem i, 84 + i horizontal stem i.
    std::int16_t sized_units[96] = {};
    std::int32_t sized[96] = {};
    std::int32_t x_pixels_per_em = 0, y_pixels_per_em = 0, units_per_em = 2048;
    int fragment_type = 2;
    // The band mapping of the vertical-only mode: bands 0 (capital height and above) to 4 (descender and below).
    std::int32_t band_heights[4] = {};  // capital, x-height, baseline, descender (font units)
    FIXED band_scale[5] = {};
    std::int32_t band_offset[5] = {};
    bool refuse = false;
    // Fitting state.
    std::int32_t scale = 4096, scale_low = 2048, scale_high = 8192;
    int tries = 0;
    bool skip_verdict = false;
    GLOBAL_HINTS globals{};
    bool have_globals = false, sized_once = false, grey = false;
    std::uint32_t tail_magic = tail_magic_value;
};

// 0, or -1 when the context cannot be made.
int hint_context_create(int maximum_points, int units_per_em, std::unique_ptr<HINT_CONTEXT>& out);
int hint_context_delete(std::unique_ptr<HINT_CONTEXT>& context);
int hint_set_globals(HINT_CONTEXT& context, const GLOBAL_HINTS* hints, int fragment_type);
int hint_set_size(HINT_CONTEXT& context, std::int32_t x_pixels_per_em, std::int32_t y_pixels_per_em, bool& small_size);
// Mode 0 full fitting of scaled coordinates, mode 3 the vertical-only mapping of unscaled y; -100 when mode 3
// refuses.
int hint_glyph(HINT_CONTEXT& context, GLYPH_OUTLINE& glyph, int mode, bool figure, bool grey);

// The median height of the reference characters' highest (top) or lowest points; 0 when none is found.
std::int32_t measure_reference_height(FONT_OBJECT& font, const char* characters, bool top);
void measure_global_hints(FONT_OBJECT& font, HINT_CONTEXT& context, GLOBAL_HINTS& hints, bool fragment_type_2);

// The per-glyph half (auto_hint_fit.cpp). Mode 0 analyses and fits; mode 2 analyses and returns the stem
// widths of the glyph's stems.
void analyse_glyph(HINT_CONTEXT& context, GLYPH_OUTLINE& glyph, bool figure, int mode,
                   std::vector<std::int16_t>* vertical_widths = nullptr, std::vector<std::int16_t>* horizontal_widths = nullptr);
int fit_glyph(GLYPH_OUTLINE& glyph, HINT_CONTEXT& context);
// A stem's fitted width (26.6) from its scaled width: moved toward the sized standard stem (-1 none) by at
// most 42, then rounded in 1-bit mode (at least a pixel with the minimum flag); in grey mode along x a
// stem below half a pixel is widened, along y rounded only in small fonts.
std::int32_t hint_stem_width(const HINT_CONTEXT& context, std::int32_t width, int stem, bool minimum, bool x_axis);

// The scaler's hinter: the context of one font, its global hints obtained once (stored or measured).
class AUTO_HINTER : public GLYPH_HINTER {
public:
    AUTO_HINTER(FONT_OBJECT& font, int fragment_type);
    void set_size(std::int32_t x_pixels_per_em, std::int32_t y_pixels_per_em) override;
    int hint_glyph(GLYPH_OUTLINE& outline, int mode, bool figure, bool grey) override;
    const HINT_CONTEXT& context() const { return *context_; }
    bool small_size() const { return small_size_; }

private:
    std::unique_ptr<HINT_CONTEXT> context_;
    bool small_size_ = false;
};
