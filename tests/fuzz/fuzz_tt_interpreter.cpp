// The instruction interpreter on arbitrary font programs: the input gives the 'maxp' limits, the control
// values, the font program, the control program and a glyph program, which run in a small font through the
// scaler with the font's own hinting. Every bad program must end with an error, never a crash, overrun,
// leak or endless run. DejaVu Sans's own programs are a seed.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/fonts/font_object.h"
#include "base/fonts/font_writer.h"
#include "base/fonts/glyph_scaler.h"
#include "base/fonts/memory_handler.h"
#include "tests/fonts/font_fixtures.h"

namespace {

// Input: five big-endian uint16 limits (stack, storage, function and instruction definitions, twilight
// points), a size byte, then four sections, each a uint16 length and its bytes: 'cvt ', 'fpgm', 'prep'
// and the glyph's instructions.
struct PROGRAMS {
    std::uint16_t limits[5] = {};
    std::uint8_t size = 12;
    std::vector<std::uint8_t> sections[4];
};

PROGRAMS parse(const std::uint8_t* data, std::size_t size)
{
    PROGRAMS p;
    std::size_t at = 0;
    auto u16 = [&]() -> std::uint16_t {
        if (at + 2 > size) {
            at = size;
            return 0;
        }
        const std::uint16_t v = static_cast<std::uint16_t>(data[at] << 8 | data[at + 1]);
        at += 2;
        return v;
    };
    for (auto& limit : p.limits) limit = u16();
    if (at < size) p.size = data[at++];
    for (auto& section : p.sections) {
        const std::size_t length = u16();
        const std::size_t n = length < size - at ? length : size - at;
        section.assign(data + at, data + at + n);
        at += n;
    }
    return p;
}

std::vector<std::uint8_t> serialise(const PROGRAMS& p)
{
    std::vector<std::uint8_t> out;
    auto u16 = [&](std::size_t v) {
        out.push_back(static_cast<std::uint8_t>(v >> 8));
        out.push_back(static_cast<std::uint8_t>(v));
    };
    for (auto limit : p.limits) u16(limit);
    out.push_back(p.size);
    for (const auto& section : p.sections) {
        u16(section.size());
        out.insert(out.end(), section.begin(), section.end());
    }
    return out;
}

// A glyph of two rings of 24 points, so that glyph programs find points to work on; 'b' a composite of it.
FONT_BUILDER font_for(const PROGRAMS& p)
{
    FONT_BUILDER b = font_fixtures::small_font();
    BUILT_GLYPH ring;
    ring.advance_width = 1300;
    for (int radius : {600, 400}) {
        std::vector<BUILT_POINT> contour;
        for (int i = 0; i < 24; ++i) {
            const double angle = (radius == 600 ? -1 : 1) * i * 3.14159265 / 12;
            contour.push_back({static_cast<std::int16_t>(650 + radius * std::cos(angle)),
                               static_cast<std::int16_t>(700 + radius * std::sin(angle)), i % 2 == 0});
        }
        ring.contours.push_back(contour);
    }
    ring.instructions = p.sections[3];
    BUILT_GLYPH composite;
    composite.advance_width = 1300;
    GLYPH_COMPONENT c;
    c.flags = component_flag::words | component_flag::xy_values;
    c.glyph_index = 4;
    composite.components = {c};
    composite.instructions = p.sections[3];
    b.glyphs.push_back(ring);
    b.glyphs.push_back(composite);
    b.character_map[static_cast<std::uint32_t>('a')] = 4;
    b.character_map[static_cast<std::uint32_t>('b')] = 5;
    std::vector<std::uint8_t> maxp = {0x00, 0x01, 0x00, 0x00, 0, 6, 0, 48, 0, 2, 0, 48, 0, 2, 0, 2};
    // maxp holds them as twilight points, storage, functions, instruction definitions, stack.
    for (int i : {4, 1, 2, 3, 0}) {
        maxp.push_back(static_cast<std::uint8_t>(p.limits[i] >> 8));
        maxp.push_back(static_cast<std::uint8_t>(p.limits[i]));
    }
    maxp.insert(maxp.end(), {0, 0, 0, 1, 0, 1});
    b.extra_tables[make_tag('m', 'a', 'x', 'p')] = maxp;
    const std::uint32_t tags[3] = {make_tag('c', 'v', 't', ' '), make_tag('f', 'p', 'g', 'm'), make_tag('p', 'r', 'e', 'p')};
    for (int i = 0; i < 3; ++i) {
        if (!p.sections[i].empty()) b.extra_tables[tags[i]] = p.sections[i];
    }
    return b;
}

}  // namespace

std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs()
{
    std::vector<std::vector<std::uint8_t>> seeds;
    PROGRAMS tiny;
    tiny.limits[0] = 64;
    tiny.limits[1] = 8;
    tiny.limits[2] = 4;
    tiny.limits[3] = 2;
    tiny.limits[4] = 4;
    tiny.sections[0] = {0, 100, 0, 200, 0xFF, 0x00};
    // FDEF 0 { SVTCA x MDAP[r] } ; FDEF 1 { LOOPCALL 0 twice } ; IDEF 0x91 { DUP POP }
    tiny.sections[1] = {0xB0, 0, 0x2C, 0x01, 0x2F, 0x2D, 0xB0, 1, 0x2C, 0xB1, 0, 0, 0x2A, 0x2D, 0xB0, 0x91, 0x89, 0x20, 0x21, 0x2D};
    // The control program: SCVTCI, SROUND, a DELTAC and a twilight point.
    tiny.sections[2] = {0xB0, 80, 0x1D, 0xB0, 0x48, 0x76, 0xB2, 0x38, 1, 1, 0x73, 0xB1, 0, 2, 0x13, 0xB1, 1, 0, 0x3F, 0x18};
    // The glyph program: a stem, an interpolation, deltas, IUP.
    tiny.sections[3] = {0xB1, 1, 5, 0x2B, 0xB1, 0, 0, 0x2F, 0xB2, 12, 1, 0xEF, 0xB1, 0, 12, 0x39, 0xB2, 0x38, 6, 1,
                        0x5D, 0x91, 0x30, 0x31};
    seeds.push_back(serialise(tiny));

    font_fixtures::OPEN_FONT f(font_fixtures::dejavu("DejaVuSans.ttf"));
    if (f.font) {
        PROGRAMS real;
        const MAXP_TABLE& m = f.font->maxp();
        const std::uint16_t limits[5] = {m.stack_elements, m.storage, m.function_definitions, m.instruction_definitions,
                                         m.twilight_points};
        for (int i = 0; i < 5; ++i) real.limits[i] = limits[i];
        const std::uint32_t tags[3] = {make_tag('c', 'v', 't', ' '), make_tag('f', 'p', 'g', 'm'), make_tag('p', 'r', 'e', 'p')};
        for (int i = 0; i < 3; ++i) {
            if (auto t = f.font->open_table(tags[i])) {
                real.sections[i].resize(t->length());
                t->read_bytes(real.sections[i].data(), t->length());
            }
        }
        for (char c : {'o', 'H'}) {
            int advance = 0, height = 0;
            auto glyph = f.font->font_read_glyph(f.font->font_char_to_glyph(static_cast<std::uint8_t>(c)), advance, height);
            if (glyph) real.sections[3] = glyph->instructions;
            seeds.push_back(serialise(real));
        }
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const PROGRAMS programs = parse(data, size);
    font_fixtures::OPEN_FONT f(font_for(programs).build());
    if (!f.scaler) return 0;
    for (int points : {static_cast<int>(programs.size % 40), 9}) {
        if (f.set_size(points) != 0) return 0;
        for (std::uint16_t code : {std::uint16_t{'a'}, std::uint16_t{'b'}}) {
            for (int grey : {0, 5}) {
                if (f.render(code, grey, render_command::bitmap | render_command::truetype_hint) != 0) return 0;
            }
        }
    }
    return 0;
}
