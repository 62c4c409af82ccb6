// The automatic hinter on damaged outlines: the game's faces and the system's DejaVu faces, their glyphs
// hinted at the text sizes, 1-bit and grey. A glyph the hinter cannot fit is drawn unhinted; damage the
// reader refuses ends with an error. Never a crash, an overrun or an endless fit.
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "base/fonts/font_object.h"
#include "base/fonts/font_writer.h"
#include "base/fonts/glyph_scaler.h"
#include "base/fonts/memory_handler.h"
#include "tests/fonts/font_fixtures.h"

std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs()
{
    std::vector<std::vector<std::uint8_t>> seeds = {font_fixtures::small_font().build(), build_symbol_font()};
    for (const char* source : font_fixtures::game_face_sources) {
        std::string error;
        for (auto face : {font_fixtures::game_face(source, error), font_fixtures::dejavu(source)})
            if (!face.empty()) seeds.push_back(std::move(face));
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    int error = 0;
    auto handler = MEMORY_HANDLER::create(error);
    const INPUT_STREAM stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()), handler.get());
    auto font = font_create(*handler, stream, nullptr, 0, error);
    if (!font) return 0;
    auto scaler = scaler_create(handler.get(), *font, error);
    if (!scaler) return 0;
    // A window of glyphs that moves with the input, so that the runs reach every glyph of a large face.
    constexpr int window = 32;
    const int glyphs = font->font_glyph_count();
    const std::uint32_t sum = std::accumulate(bytes.begin(), bytes.end(), std::uint32_t{0}, [](std::uint32_t s, std::uint8_t b) { return s * 31 + b; });
    const int first = glyphs > window ? static_cast<int>(sum % static_cast<std::uint32_t>(glyphs - window + 1)) : 0;
    // An error leaves the font's memory handler failed: the input ends there.
    [&] {
        for (int ppem : {9, 13, 22}) {
            const SCALER_MATRIX m{ppem << 16, 0, 0, ppem << 16};
            scaler_set_transform(*scaler, false, 72, 72, &m, false, error);
            if (error) return;
            for (int g = first; g < glyphs && g < first + window; ++g) {
                scaler_render_glyph(*scaler, static_cast<std::uint16_t>(g), 0, 0, g % 2 ? 5 : 0,
                                    render_command::bitmap | render_command::glyph_index | render_command::auto_hint, error);
                if (error) return;
            }
        }
    }();
    scaler_delete(std::move(scaler), error);
    return 0;
}
