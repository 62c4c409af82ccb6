// Rendering glyphs of DejaVu Sans with the engine: one uncached glyph in grey at the game's sizes, and
// the scan conversion alone of a large glyph.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/fonts/font_writer.h"
#include "base/fonts/glyph_scaler.h"
#include "tests/fonts/font_fixtures.h"

namespace {

std::vector<std::uint8_t> dejavu_sans_bytes()
{
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void render_glyphs(benchmark::State& state)
{
    font_fixtures::OPEN_FONT f(dejavu_sans_bytes());
    if (!f.scaler) {
        state.SkipWithError("DejaVuSans.ttf not readable");
        return;
    }
    const int points = static_cast<int>(state.range(0));
    const SCALER_MATRIX m{points << 16, 0, 0, points << 16};
    scaler_set_transform(*f.scaler, false, 96, 96, &m, false, f.error);
    const char* text = "Tactivo Munchen 2-1 golazo";
    std::size_t i = 0;
    for (auto _ : state) {
        scaler_render_glyph(*f.scaler, static_cast<std::uint8_t>(text[i++ % 26]), 0, 0, 5, render_command::bitmap, f.error);
        benchmark::DoNotOptimize(f.scaler->bitmap);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(render_glyphs)->Arg(9)->Arg(14)->Arg(22)->Arg(200);

// Uncached glyphs at a size in pixels per em, unhinted (0), through the font's own instructions (1), and of
// the game's medium face through the automatic hinter (2: unhinted, 3: hinted).
void render_hinting(benchmark::State& state)
{
    const int ppem = static_cast<int>(state.range(0));
    const int mode = static_cast<int>(state.range(1));
    std::vector<std::uint8_t> bytes = dejavu_sans_bytes();
    if (mode >= 2) {
        std::string error;
        bytes = convert_to_compressed_face(bytes, error);
    }
    font_fixtures::OPEN_FONT f(bytes);
    if (!f.scaler) {
        state.SkipWithError("DejaVuSans.ttf not readable");
        return;
    }
    const SCALER_MATRIX m{ppem << 16, 0, 0, ppem << 16};
    scaler_set_transform(*f.scaler, false, 72, 72, &m, false, f.error);
    const std::uint16_t command = render_command::bitmap | ((mode & 1) ? render_command::truetype_hint : 0);
    const char* text = "Tactivo Munchen 2-1 golazo";
    std::size_t i = 0;
    for (auto _ : state) {
        scaler_render_glyph(*f.scaler, static_cast<std::uint8_t>(text[i++ % 26]), 0, 0, 5, command, f.error);
        benchmark::DoNotOptimize(f.scaler->bitmap);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(render_hinting)->ArgsProduct({{9, 14, 22}, {0, 1, 2, 3}});

}  // namespace

BENCHMARK_MAIN();
