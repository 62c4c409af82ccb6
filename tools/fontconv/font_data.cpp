/*
 * Builds a folder of fonts from TrueType files in two stages: outline faces are converted and
 * written first, then read back and rasterised into bitmap fonts. write_font_data drives both
 * stages and stops at the first failure, leaving the files already written in place.
 * draw_bitmap_face renders one character at a time through the scaler and copies the result into a
 * cell of fixed height, and fnttool encodes the cells. A height of 0 is how drawing reports
 * failure to its caller.
 */
#include "base/os.h"
#include "tools/fontconv/font_data.h"

#include <algorithm>
#include <fstream>
#include <memory>

#include "base/fonts/font_object.h"
#include "base/fonts/font_writer.h"
#include "base/fonts/glyph_scaler.h"
#include "base/fonts/memory_handler.h"

namespace fontconv {
namespace {

bool read_file(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file counts as unreadable.
    return !bytes.empty();
}

bool write_file_safely(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    // The leading :: is needed: without it the lookup stops at this two-argument function and the
    // call does not compile.
    return ::write_file_safely(path.string().c_str(), bytes.data(), bytes.size());
}

}  // namespace

const std::vector<BITMAP_FACE_PLAN>& bitmap_face_plans()
{
    // Each outline face named here must be one that write_font_data has written before it goes
    // through this list.
    static const std::vector<BITMAP_FACE_PLAN> plans = {
        {"narrow_10.fnt", "small.olf", 10},         {"narrow_11.fnt", "small.olf", 11},
        {"sans_14.fnt", "medium.olf", 14},          {"sans_16.fnt", "medium.olf", 16},
        {"sans_18.fnt", "medium.olf", 18},          {"condensed_24_bold.fnt", "large.olf", 24},
        {"condensed_28_bold.fnt", "large.olf", 28}};
    return plans;
}

fnttool::FONT_SOURCE draw_bitmap_face(const std::vector<std::uint8_t>& file, int pixels_per_em)
{
    fnttool::FONT_SOURCE out;
    int error = 0;
    // Declared before the stream, font and scaler that are given it, so it is destroyed after
    // them.
    auto handler = MEMORY_HANDLER::create(error);
    if (!handler) return out;
    const INPUT_STREAM stream(file.data(), static_cast<std::uint32_t>(file.size()), handler.get());
    auto font = font_create(*handler, stream, nullptr, 0, error);
    if (!font || !font->hhea()) return out;
    auto scaler = scaler_create(handler.get(), *font, error);
    if (!scaler) return out;
    font->set_preferred_cmap(3, 1);
    // Points at 96 dots per inch: pixels per em x 3/4.
    const SCALER_MATRIX m{pixels_per_em * 0xC000, 0, 0, pixels_per_em * 0xC000};
    // 0xC000 is 0.75 in 16.16 fixed point: 16 pixels per em become 12 points, which at 96 dots per
    // inch are 16 pixels again.
    scaler_set_transform(*scaler, false, 96, 96, &m, false, error);
    if (error) return out;
    const int units = font->font_units_per_em();
    // Adding half the units rounds to the nearest pixel. With 1000 units, 14 pixels per em,
    // ascender 930 and descender -240, ascent is 13, descent 3 and the height 17.
    const int ascent = (font->hhea()->ascender * pixels_per_em + units / 2) / units;
    const int descent = (-font->hhea()->descender * pixels_per_em + units / 2) / units;
    out.height = ascent + descent + 1;
    // Cells span the glyph's advance, so their blank columns are its side bearings. Every cell, the
    // space's too, keeps the face's own advance: the bitmap text code puts three quarters of the space's
    // width (less the blank edge columns) between two cells, and a word gap of a space cell and two such
    // gaps stands out clearly from a letter gap.
    for (int code = 32; code < 256; ++code) {
        fnttool::GLYPH_SOURCE& g = out.glyphs[code];
        int glyph = 0;
        guarded_entry(handler.get(), error, 0, [&] { return glyph = font->font_char_to_glyph(static_cast<std::uint32_t>(code)); });
        // The height is already set in out, so a fresh object is returned to report the failure as
        // height 0.
        if (error) return fnttool::FONT_SOURCE{};
        // Glyph 0 is the missing glyph; the code keeps width 0 and no coverage.
        if (glyph == 0) continue;
        scaler_render_glyph(*scaler, static_cast<std::uint16_t>(code), 0, 0, 5, render_command::bitmap, error);
        if (error) return fnttool::FONT_SOURCE{};
        const GLYPH_SCALER& s = *scaler;
        // Rounds 16.16 to whole pixels: 7.5 becomes 8.
        const int advance = (s.hinted_advance.x + 0x8000) >> 16;
        if (!s.bitmap) {
            g.width = advance;
            continue;
        }
        const int left = s.bitmap_left >> 6;
        // A glyph reaching left of its origin widens the cell instead of being cut. With advance
        // 8, left -1 and bitmap width 10, start is -1, the width is 10 and bitmap column 0 lands
        // in cell column 0.
        const int start = std::min(0, left);
        g.width = std::max(advance, left + s.bitmap_width) - start;
        g.coverage.assign(static_cast<std::size_t>(g.width) * out.height, 0);
        const int first_row = ascent - (s.bitmap_top >> 6);
        for (int r = 0; r < s.bitmap_height; ++r) {
            const int row = first_row + r;
            // The height comes from the face's metrics, not from this glyph, so rows that stick
            // out are dropped here; writing them would run outside coverage. Columns need no such
            // test, as the width was chosen to hold them.
            if (row < 0 || row >= out.height) continue;
            for (int c = 0; c < s.bitmap_width; ++c) {
                const int v = s.bitmap[static_cast<std::size_t>(r) * s.bitmap_row_length + c];
                // Scales 0-126 to 0-15 with rounding: 4 gives 0, 63 gives 8 and 126 gives 15. The
                // result must fit four bits, since encode_fnt keeps no more.
                g.coverage[static_cast<std::size_t>(row) * g.width + (left - start + c)] =
                    static_cast<std::uint8_t>((v * 15 + 63) / 126);
            }
        }
        fnttool::measure_blanks(g, out.height);
    }
    return out;
}

std::string write_font_data(const std::filesystem::path& source, const std::filesystem::path& output)
{
    std::error_code ec;
    // The error_code form does not throw, and a folder that already exists is no error.
    std::filesystem::create_directories(output, ec);
    const struct {
        const char* from;
        const char* to;
    } faces[] = {{"DejaVuSansCondensed.ttf", "small.olf"},
                 {"DejaVuSans.ttf", "medium.olf"},
                 {"DejaVuSansCondensed-Bold.ttf", "large.olf"}};
    for (const auto& face : faces) {
        std::vector<std::uint8_t> truetype;
        if (!read_file(source / face.from, truetype)) return "cannot read " + (source / face.from).string();
        std::string error;
        const std::vector<std::uint8_t> compressed = convert_to_compressed_face(truetype, error);
        if (compressed.empty()) return std::string(face.from) + ": " + error;
        if (!write_file_safely(output / face.to, compressed)) return "cannot write " + (output / face.to).string();
    }
    if (!write_file_safely(output / "symbol.ttf", build_symbol_font())) return "cannot write symbol.ttf";
    // Has to follow the loop above, because the outline faces are read back from the output
    // folder.
    for (const BITMAP_FACE_PLAN& plan : bitmap_face_plans()) {
        std::vector<std::uint8_t> face;
        if (!read_file(output / plan.outline_face, face)) return std::string("cannot read ") + plan.outline_face;
        const fnttool::FONT_SOURCE bitmap = draw_bitmap_face(face, plan.pixels_per_em);
        if (bitmap.height == 0) return std::string("cannot draw ") + plan.file_name;
        if (!fnttool::write_fnt((output / plan.file_name).string(), bitmap)) return std::string("cannot write ") + plan.file_name;
    }
    return {};
}

}  // namespace fontconv
