// fontconv: writes the game's font files into a data folder.
//
//   fontconv [source font folder] [output folder]
//
// small.olf, medium.olf and large.olf are the compressed forms of DejaVu Sans Condensed, DejaVu Sans and
// DejaVu Sans Condensed Bold (from /usr/share/fonts/truetype/dejavu by default); symbol.ttf holds the
// marker glyphs of font 0; the seven .fnt bitmap fonts of font numbers 1-7 are drawn from the faces.
#include <cstdio>

#include "tools/fontconv/font_data.h"

int main(int argc, char** argv)
{
    const std::filesystem::path source = argc > 1 ? argv[1] : "/usr/share/fonts/truetype/dejavu";
    const std::filesystem::path output = argc > 2 ? argv[2] : "data";
    const std::string error = fontconv::write_font_data(source, output);
    if (!error.empty()) {
        std::fprintf(stderr, "fontconv: %s\n", error.c_str());
        return 1;
    }
    std::printf("fontconv: font files written to %s\n", output.c_str());
    return 0;
}
