// Fonts for the font tests: the DejaVu files of the system and small fonts built in code, opened
// through the engine's own objects.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/fonts/font_object.h"
#include "base/fonts/font_writer.h"
#include "base/fonts/glyph_scaler.h"
#include "base/fonts/memory_handler.h"

namespace font_fixtures {

inline const char* dejavu_folder() { return "/usr/share/fonts/truetype/dejavu"; }

inline std::vector<std::uint8_t> read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::uint8_t> dejavu(const char* name) { return read_bytes(std::string(dejavu_folder()) + "/" + name); }

// The DejaVu faces the game's own small, medium and large faces are made from.
constexpr const char* game_face_sources[] = {"DejaVuSansCondensed.ttf", "DejaVuSans.ttf", "DejaVuSansCondensed-Bold.ttf"};

// The game's face made from a DejaVu face; empty when the face is not installed (the error empty too) or
// cannot be converted (the error says why).
inline std::vector<std::uint8_t> game_face(const char* source, std::string& error)
{
    error.clear();
    const auto truetype = dejavu(source);
    return truetype.empty() ? truetype : convert_to_compressed_face(truetype, error);
}

// A clockwise rectangle.
inline std::vector<BUILT_POINT> rectangle(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2)
{
    return {{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}};
}

// A small font: glyph 0 a box, 1 the space, 2 a square 'A' (0..1000), 3 a composite of two squares 'B'.
inline FONT_BUILDER small_font()
{
    FONT_BUILDER b;
    b.units_per_em = 2048;
    BUILT_GLYPH box;
    box.advance_width = 1200;
    box.contours = {rectangle(100, 0, 1100, 1400)};
    BUILT_GLYPH space;
    space.advance_width = 600;
    BUILT_GLYPH square;
    square.advance_width = 1200;
    square.contours = {rectangle(100, 0, 1100, 1000)};
    BUILT_GLYPH pair;
    pair.advance_width = 2400;
    GLYPH_COMPONENT left, right;
    left.flags = component_flag::words | component_flag::xy_values;
    left.glyph_index = 2;
    right = left;
    right.argument_1 = 1200;
    pair.components = {left, right};
    b.glyphs = {box, space, square, pair};
    b.character_map = {{' ', 1}, {'A', 2}, {'B', 3}};
    b.full_name = "Small Test";
    return b;
}

// A font of nested composites: glyph 2 holds `fan_out` components of glyph 3, glyph 3 as many of glyph 4, and
// so on for `levels` levels; the glyph at the bottom is `leaf` (a square, or empty when null). With
// `self_reference` the bottom composite names itself. 'A' is the top composite, 'B' a plain square.
inline FONT_BUILDER nested_composite_font(int fan_out, int levels, bool square_leaf, bool self_reference = false)
{
    FONT_BUILDER b = small_font();
    b.glyphs.resize(2);
    const int first = 2;
    for (int level = 0; level < levels; ++level) {
        BUILT_GLYPH composite;
        composite.advance_width = 1200;
        GLYPH_COMPONENT c;
        c.flags = component_flag::words | component_flag::xy_values;
        const bool last = level == levels - 1;
        c.glyph_index = static_cast<std::uint16_t>(last && self_reference ? first + level : first + level + 1);
        composite.components.assign(static_cast<std::size_t>(fan_out), c);
        b.glyphs.push_back(composite);
    }
    BUILT_GLYPH leaf;
    leaf.advance_width = 1200;
    if (square_leaf) leaf.contours = {rectangle(100, 0, 1100, 1000)};
    b.glyphs.push_back(leaf);
    BUILT_GLYPH square;
    square.advance_width = 1200;
    square.contours = {rectangle(100, 0, 1100, 1000)};
    b.glyphs.push_back(square);
    b.character_map = {{' ', 1}, {'A', 2}, {'B', static_cast<std::uint16_t>(b.glyphs.size() - 1)}};
    return b;
}

// A font opened the way the font module opens one.
struct OPEN_FONT {
    std::vector<std::uint8_t> bytes;
    std::unique_ptr<MEMORY_HANDLER> handler;
    INPUT_STREAM stream;
    std::unique_ptr<FONT_OBJECT> font;
    std::unique_ptr<GLYPH_SCALER> scaler;
    int error = 0;

    explicit OPEN_FONT(std::vector<std::uint8_t> data, const FONT_HOOKS* hooks = nullptr) : bytes(std::move(data))
    {
        handler = MEMORY_HANDLER::create(error);
        stream = INPUT_STREAM(bytes.data(), static_cast<std::uint32_t>(bytes.size()), handler.get());
        font = font_create(*handler, stream, hooks, 0, error);
        if (font) scaler = scaler_create(handler.get(), *font, error);
        if (scaler) font->set_preferred_cmap(3, 1);
    }
    ~OPEN_FONT()
    {
        scaler.reset();
        font.reset();
    }
    // Sets a size in points at 96 dots per inch; returns the error.
    int set_size(int points, FIXED slant = 0)
    {
        SCALER_MATRIX m{points << 16, slant, 0, points << 16};
        scaler_set_transform(*scaler, false, 96, 96, &m, false, error);
        return error;
    }
    int render(std::uint16_t code, int grey = 5, std::uint16_t command = render_command::bitmap)
    {
        scaler_render_glyph(*scaler, code, 0, 0, grey, command, error);
        return error;
    }
    std::vector<std::uint8_t> bitmap() const
    {
        if (!scaler->bitmap) return {};
        return {scaler->bitmap, scaler->bitmap + static_cast<std::size_t>(scaler->bitmap_row_length) * scaler->bitmap_height};
    }
};

inline std::string ascii_art(const std::vector<std::uint8_t>& bitmap, int width, int height)
{
    std::string s;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int v = bitmap[static_cast<std::size_t>(y) * width + x];
            s += v == 0 ? '.' : v < 42 ? '-' : v < 84 ? '+' : '#';
        }
        s += '\n';
    }
    return s;
}

}  // namespace font_fixtures
