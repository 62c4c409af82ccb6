// The font reader on arbitrary bytes: tables, character maps, glyphs (both glyph forms), composites (fanning
// out, nested deep, naming themselves), emboldening, scaling, grid fitting and scan conversion must refuse
// damage with an error, never crash, overrun or run without end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/fonts/font_object.h"
#include "base/fonts/font_writer.h"
#include "base/fonts/glyph_scaler.h"
#include "base/fonts/memory_handler.h"
#include "base/fonts/outline_fonts.h"
#include "tests/fonts/font_fixtures.h"

std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs()
{
    auto plain = font_fixtures::small_font();
    auto compressed = plain;
    compressed.compressed = true;
    auto short_offsets = plain;
    short_offsets.location_format = 0;
    short_offsets.glyphs[2].contours[0][1].on_curve = false;
    short_offsets.extra_tables[make_tag('k', 'e', 'r', 'n')] = {0, 0, 0, 1, 0, 0, 0, 20, 0, 1, 0, 1, 0, 12, 0, 0, 0, 0, 0, 2, 0, 3, 0xFF, 0x9C};
    return {plain.build(),
            compressed.build(),
            short_offsets.build(),
            build_symbol_font(),
            font_fixtures::nested_composite_font(40, 8, false).build(),
            font_fixtures::nested_composite_font(3, 9, true).build(),
            font_fixtures::nested_composite_font(40, 1, false, true).build()};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    read_font_display_name(bytes);
    int error = 0;
    auto handler = MEMORY_HANDLER::create(error);
    const INPUT_STREAM stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()), handler.get());
    const FONT_HOOKS bold = emboldening_hooks(0x18000);
    auto font = font_create(*handler, stream, size % 3 == 0 ? &bold : nullptr, 0, error);
    if (!font) return 0;
    auto scaler = scaler_create(handler.get(), *font, error);
    if (!scaler) return 0;
    font->set_preferred_cmap(3, 1);
    for (int size_points : {9, 22}) {
        const SCALER_MATRIX m{size_points << 16, size_points == 22 ? 0x5B000 : 0, 0, size_points << 16};
        scaler_set_transform(*scaler, false, 96, 96, &m, false, error);
        if (error) return 0;
        for (std::uint16_t code : {std::uint16_t{'A'}, std::uint16_t{'B'}, std::uint16_t{' '}}) {
            // At the small size the grid fitting runs too (the automatic hinter for the compressed form).
            const std::uint16_t hinting = size_points == 9 ? render_command::truetype_hint : 0;
            scaler_render_glyph(*scaler, code, 0, 0, 5, render_command::bitmap | hinting, error);
            if (error) return 0;
        }
        const int glyphs = font->font_glyph_count() < 6 ? font->font_glyph_count() : 6;
        for (int g = 0; g < glyphs; ++g) {
            scaler_render_glyph(*scaler, static_cast<std::uint16_t>(g), 0, 0, 0,
                                render_command::bitmap | render_command::glyph_index | render_command::centre_and_filter, error);
            if (error) return 0;
        }
    }
    scaler_delete(std::move(scaler), error);
    return 0;
}
