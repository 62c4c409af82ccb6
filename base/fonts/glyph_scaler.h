// The glyph scaler: one glyph of a font object to a bitmap at a size and transformation, with the pen
// advance and where the bitmap goes. Grid fitting (the font's instructions or the automatic hinter) plugs
// in through GLYPH_HINTER; without one, glyphs are scaled plainly.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/fonts/fixed_point.h"
#include "base/fonts/glyph_outline.h"

class FONT_OBJECT;
class MEMORY_HANDLER;

struct SCALER_MATRIX {
    FIXED xx = FIXED_ONE, xy = 0, yx = 0, yy = FIXED_ONE;
};

struct SCALER_VECTOR {
    FIXED x = 0, y = 0;
};

struct SCALER_METRICS {
    bool valid = false;
    SCALER_VECTOR ascender, descender, line_gap, maximum_advance, caret, caret_offset, underline;
};

namespace render_command {
constexpr std::uint16_t auto_hint = 0x001;
constexpr std::uint16_t bitmap = 0x002;
constexpr std::uint16_t keep_outline = 0x004;
constexpr std::uint16_t glyph_index = 0x008;
constexpr std::uint16_t no_grid_fit = 0x010;
constexpr std::uint16_t bounds_only = 0x020;
constexpr std::uint16_t centre = 0x040;
constexpr std::uint16_t truetype_hint = 0x080;
constexpr std::uint16_t centre_and_filter = 0x100;
constexpr std::uint16_t vertical_only = 0x200;
}  // namespace render_command

// The automatic hinter's side of the scaler.
class GLYPH_HINTER {
public:
    virtual ~GLYPH_HINTER() = default;
    virtual void set_size(std::int32_t x_pixels_per_em, std::int32_t y_pixels_per_em) = 0;
    // Grid-fits scaled coordinates in place; -100 when the vertical-only mode refuses the glyph.
    virtual int hint_glyph(GLYPH_OUTLINE& outline, int mode, bool figure, bool grey) = 0;
};

class GLYPH_SCALER {
public:
    static constexpr std::uint32_t head_magic_value = 0x5a1234a5;
    static constexpr std::uint32_t tail_magic_value = 0xa5fedc5a;

    GLYPH_SCALER(MEMORY_HANDLER& handler, FONT_OBJECT& font);
    ~GLYPH_SCALER();
    GLYPH_SCALER(const GLYPH_SCALER&) = delete;
    GLYPH_SCALER& operator=(const GLYPH_SCALER&) = delete;

    // These raise FONT_ERROR; the free functions below are the entry points with error returns.
    void set_transform(bool prepare_now, std::int32_t x_resolution, std::int32_t y_resolution, const SCALER_MATRIX* matrix);
    void render_glyph(std::uint16_t code, std::int8_t x_pen_delta, std::int8_t y_pen_delta, int grey_level,
                      std::uint16_t command);
    void purge(int level);
    void set_hinter(std::unique_ptr<GLYPH_HINTER> hinter) { hinter_ = std::move(hinter); }

    std::uint32_t head_magic = head_magic_value;

    // Results of the last render.
    SCALER_VECTOR hinted_advance, vertical_hinted_advance, linear_advance, linear_vertical_advance;
    std::int32_t bitmap_top = 0, bitmap_left = 0, vertical_top = 0, vertical_left = 0;  // 26.6, whole pixels
    std::int32_t bitmap_width = 0, bitmap_height = 0, bitmap_row_length = 0;
    std::uint8_t* bitmap = nullptr;  // valid until the next render or purge
    bool rendered = false;

    SCALER_MATRIX matrix;
    bool identity = true;
    SCALER_METRICS horizontal, vertical;
    std::int32_t x_pixels_per_em = 0, y_pixels_per_em = 0;
    FIXED x_pixels_per_em_16 = 0, y_pixels_per_em_16 = 0, x_scale = 0, y_scale = 0;
    std::int32_t flatness = 4;

    const GLYPH_OUTLINE* outline() const { return outline_.get(); }
    int glyph_index() const { return glyph_index_; }
    bool dropout_pass_skipped(int glyph, bool y_pass) const;
    MEMORY_HANDLER& handler() const { return handler_; }

    std::uint32_t tail_magic = tail_magic_value;

private:
    std::unique_ptr<GLYPH_OUTLINE> render_worker(std::uint16_t code, std::int8_t dx, std::int8_t dy, int grey_level,
                                                 std::uint16_t command, int depth, const SCALER_MATRIX& matrix,
                                                 bool identity);
    // What the steps of one render share.
    struct GLYPH_CONTEXT {
        std::uint16_t command = 0;  // after the choice of grid fitting
        bool truetype = false;      // the font's instructions fit the grid
        bool automatic = false;     // the automatic hinter fits the grid
        int index = 0;              // the glyph
        bool figure = false;
        int grey_level = 0;
        int advance_width = 0, advance_height = 0;  // font units
    };
    std::uint16_t hinting_command(std::uint16_t command, bool& truetype) const;
    std::unique_ptr<GLYPH_OUTLINE> render_composite(const GLYPH_OUTLINE& o, const GLYPH_CONTEXT& g, int depth);
    void fit_simple(GLYPH_OUTLINE& o, const GLYPH_CONTEXT& g, std::int8_t pen_dx, std::int8_t pen_dy);
    void place_glyph(GLYPH_OUTLINE& o, const GLYPH_CONTEXT& g, const SCALER_MATRIX& m, bool is_identity);
    void make_bitmap(const GLYPH_OUTLINE& o, const GLYPH_CONTEXT& g, bool is_identity);
    void release_bitmap();
    void fill_metrics();

    MEMORY_HANDLER& handler_;
    FONT_OBJECT& font_;
    std::unique_ptr<GLYPH_HINTER> hinter_;
    std::unique_ptr<GLYPH_OUTLINE> outline_;
    int glyph_index_ = -1;
    int component_budget_ = 0;  // component renders the glyph being rendered may still cost
    AXIS_SCALING x_axis_, y_axis_;
    std::int32_t hint_x_pixels_per_em_ = -1, hint_y_pixels_per_em_ = -1;
    int fragment_type_ = 2;
    int units_per_em_ = 2048;
    bool filtered_ = false;  // bitmap is a normal handler block, not the reusable one
    // Dropout cache: glyphs whose x or y dropout pass found nothing at this x size.
    std::int32_t dropout_pixels_per_em_ = -1;
    std::vector<std::uint8_t> dropout_x_, dropout_y_;
};

std::unique_ptr<GLYPH_SCALER> scaler_create(MEMORY_HANDLER* handler, FONT_OBJECT& font, int& error);
void scaler_set_transform(GLYPH_SCALER& scaler, bool prepare_now, std::int32_t x_resolution,
                          std::int32_t y_resolution, const SCALER_MATRIX* matrix, bool embedded_bitmaps, int& error);
void scaler_render_glyph(GLYPH_SCALER& scaler, std::uint16_t code, std::int8_t x_pen_delta, std::int8_t y_pen_delta,
                         int grey_level, std::uint16_t command, int& error);
void scaler_purge(GLYPH_SCALER& scaler, int level, int& error);
void scaler_delete(std::unique_ptr<GLYPH_SCALER> scaler, int& error);
