// The bitmap font reader on arbitrary bytes, and drawing with whatever it accepts.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/display/bitmap_font.h"
#include "base/display/graphics.h"
#include "tests/support/headless_frame.h"
#include "platform/little_endian.h"

namespace {

// Loads the input as font 1 and, if it is accepted, checks the size of each glyph's bitmap and
// draws text with it on one headless frame kept for the whole process. The seed is a small font
// put together number by number in little-endian order.
void put_i32(std::vector<std::uint8_t>& out, std::int32_t value) { append_le(out, value); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static test_support::HEADLESS_FRAME scratch(64, 48);
    if (load_font_data(1, data, size, "fuzz")) {
        const BITMAP_FONT& font = bitmap_font(1);
        // A bitmap must hold exactly bytes_per_row times the font height, and a byte covers at
        // most two pixels of width: a glyph 3 wide needs 2 bytes a row, as 1 * 2 is less than 3.
        for (const FONT_GLYPH& glyph : font.glyphs)
            if (!glyph.bitmap.empty() &&
                (glyph.bitmap.size() != static_cast<std::size_t>(glyph.bytes_per_row) * font.height ||
                 glyph.bytes_per_row * 2 < glyph.width))
                __builtin_trap();
        draw_text(1, 1, 1, 0xFFFF, "A!b #00e9# |~", 3);
        // The box runs from 0 to 63 and 0 to 47, the full 64 by 48 frame, so text is drawn right
        // up to its edges.
        draw_text_box(0, 0, 63, 47, 0x1A3, 1, 0x1234, "AAA BBB\nCCC#0041#DDD", 0);
    }
    return 0;
}

std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs()
{
    std::vector<std::uint8_t> font;
    put_i32(font, 3);
    // Each code from 32 to 255 gets its four numbers even without a bitmap. Only A, B and 0xE9 are
    // followed by data, 6 bytes each, which is 2 bytes a row for a height of 3.
    for (int code = 32; code < 256; ++code) {
        const bool drawn = code == 'A' || code == 'B' || code == 0xE9;
        put_i32(font, code == ' ' ? 2 : drawn ? 3 : 0);
        put_i32(font, drawn ? 2 : 0);
        put_i32(font, 0);
        put_i32(font, drawn ? 1 : 0);
        if (drawn)
            for (int byte = 0; byte < 6; ++byte) font.push_back(static_cast<std::uint8_t>(0xF7 - byte));
    }
    return {font};
}
