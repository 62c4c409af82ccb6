// fontconv: writes the game's built-in outline faces into a data folder.
//
//   fontconv [source font folder] [output folder]
//
// small.olf, medium.olf and large.olf are the compressed forms of DejaVu Sans Condensed, DejaVu Sans and
// DejaVu Sans Condensed Bold (from /usr/share/fonts/truetype/dejavu by default); symbol.ttf holds the
// marker glyphs of font 0. Files are written under a temporary name and renamed when complete.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/fonts/font_writer.h"

namespace {

bool read_file(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !bytes.empty();
}

bool write_file_safely(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path source = argc > 1 ? argv[1] : "/usr/share/fonts/truetype/dejavu";
    const std::filesystem::path output = argc > 2 ? argv[2] : "data";
    std::error_code ec;
    std::filesystem::create_directories(output, ec);
    const struct {
        const char* from;
        const char* to;
    } faces[] = {{"DejaVuSansCondensed.ttf", "small.olf"},
                 {"DejaVuSans.ttf", "medium.olf"},
                 {"DejaVuSansCondensed-Bold.ttf", "large.olf"}};
    for (const auto& face : faces) {
        std::vector<std::uint8_t> truetype;
        if (!read_file(source / face.from, truetype)) {
            std::fprintf(stderr, "fontconv: cannot read %s\n", (source / face.from).c_str());
            return 1;
        }
        std::string error;
        const std::vector<std::uint8_t> compressed = convert_to_compressed_face(truetype, error);
        if (compressed.empty()) {
            std::fprintf(stderr, "fontconv: %s: %s\n", face.from, error.c_str());
            return 1;
        }
        if (!write_file_safely(output / face.to, compressed)) {
            std::fprintf(stderr, "fontconv: cannot write %s\n", (output / face.to).c_str());
            return 1;
        }
        std::printf("%s: %zu bytes from %zu\n", face.to, compressed.size(), truetype.size());
    }
    if (!write_file_safely(output / "symbol.ttf", build_symbol_font())) {
        std::fprintf(stderr, "fontconv: cannot write %s\n", (output / "symbol.ttf").c_str());
        return 1;
    }
    std::printf("symbol.ttf written\n");
    return 0;
}
