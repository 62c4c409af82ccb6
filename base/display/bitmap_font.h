// Bitmap fonts and text: font numbers 0-7 (the only way screens choose a face), the .fnt files, byte texts
// turned into 16-bit character codes ("#hhhh#" is one code), measuring, one line of text with an optional
// caret, and text laid out in a box (alignment, line breaks, word wrap, password masking, engraving).
//
// The .fnt file (little-endian): int32 height; then for each code 32 to 255: int32 width, int32 bytes per
// row, int32 left blank, int32 right blank, and bytes-per-row x height bytes of bitmap (none when bytes
// per row is 0). Bitmaps hold 4 bits a pixel, high nibble first, rows from the top: 0 transparent, 15 full
// ink, 1-14 partial coverage.
//
// The font choice kept by the outline font module picks the faces: -1 draws every font number with its
// bitmap font, any other choice with the outline faces (font 0 the symbol face at 9, 1-2 the small face at
// 9 and 10, 3-5 the medium face at 14, 16 and 18, 6-7 the large face at 20 and 22 with a soft shadow). A
// font number whose face could not be opened keeps its bitmap font. Measuring (font_text_width,
// text_height) follows the same choice, needs no drawing surface, and is what base's text_width() reaches
// once a font is loaded.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct FONT_GLYPH {
    std::int32_t width = 0;          // pixels per row, also the advance before the gap
    std::int32_t bytes_per_row = 0;
    std::int32_t left_blank = 0;     // empty columns at the left edge
    std::int32_t right_blank = 0;    // empty columns at the right edge
    std::vector<std::uint8_t> bitmap;  // height x bytes_per_row
};

struct BITMAP_FONT {
    std::int32_t height = 0;  // rows of every glyph and the line height
    std::array<FONT_GLYPH, 256> glyphs;  // codes 0-31 stay empty
};

constexpr int font_count = 8;
// Limits a .fnt file must keep; anything beyond them is taken as a damaged file.
constexpr std::int32_t font_largest_height = 255;
constexpr std::int32_t font_largest_glyph_width = 255;
// A text box line holds at most this many bytes; a longer line is broken there as if it were too wide.
constexpr std::size_t text_box_line_bytes = 359;

// Text format bits of draw_text_box.
namespace text_format {
constexpr int left = 0x001;
constexpr int top = 0x002;
constexpr int engraved = 0x020;
constexpr int right = 0x040;
constexpr int password = 0x080;
constexpr int word_wrap = 0x100;
}  // namespace text_format

// The file names of fonts 1-7 (font 0 has no bitmap font): "narrow_10.fnt" ... "condensed_28_bold.fnt".
const char* bitmap_font_file_name(int font_number);
// The folder load_fonts reads the files from: the one set here, else the base data folder (KQ_DATA).
void set_font_folder(const std::string& folder);
std::string font_folder();

// Stores the font choice in the outline font module (-1: bitmap fonts; invalid values are ignored), opens
// the four outline faces (one that cannot be opened leaves its fonts to the bitmap fonts), then loads
// fonts 1-7, stopping at the first failure; 1 or 0.
int load_fonts(int font_choice);
int font_choice();
// Whether text of the font number is drawn and measured with an outline face.
bool draws_with_outline_face(int font_number);
// Reads one .fnt file into the font's table; 0 (the font left empty) when missing, short or damaged.
int load_font(int font_number, const std::string& path);
// The same from the bytes of a .fnt file; name is only for the developer text of a refusal.
int load_font_data(int font_number, const std::uint8_t* data, std::size_t size, const char* name);
// Empties the bitmap fonts and closes the outline faces; the font choice stays.
void free_fonts();
const BITMAP_FONT& bitmap_font(int font_number);

// Appends the codes of a byte text (with a terminating 0) to codes; returns how many codes, without the 0.
int parse_text_codes(std::vector<std::uint16_t>& codes, const char* text);

int font_text_width(int font_number, const char* text);
int text_height(int font_number);
// The gap after codes[i - 1] when codes[i] follows (codes zero-terminated, i >= 1).
int char_gap(int font_number, const std::uint16_t* codes, int i);

// One line with its top at y; caret: a character index (0 before the first, the count after the last)
// or -1 for none.
void draw_text(int x, int y, int font_number, std::uint16_t colour, const char* text, int caret = -1);
void draw_text_box(int x1, int y1, int x2, int y2, int format, int font_number, std::uint16_t colour, const char* text,
                   int caret = -1);

// The lines draw_text_box would draw for the text in a box of the given width (without masking).
std::vector<std::string> layout_text_lines(int box_width, int format, int font_number, const char* text, bool caret);
