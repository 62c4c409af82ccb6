/*
 * Turns byte texts into pixels or widths, through outline faces or through bitmap glyphs kept in
 * one table private to this code. Loading fills that table and hooks font_text_width into the
 * display services, so it has to come before any measuring or drawing. Measuring and drawing both
 * parse the text into 16-bit codes, then ask outline_face_of which of the two paths the font
 * number takes. Box text is first cut into lines by TEXT_LAYOUT, which relies on the same
 * measuring, and each line then goes through draw_text. The bitmap paths of font_text_width and
 * draw_text must advance by the same rule, or aligned text would miss its edge.
 */
#include "base/display/bitmap_font.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "base/display/draw.h"
#include "base/display/graphics.h"
#include "platform/little_endian.h"
#include "base/display_services.h"
#include "base/fonts/outline_fonts.h"
#include "base/os.h"
#include "base/report.h"
#include "platform/video.h"

namespace {

// Indexed by font number. Entry 0 is null, so code that builds a path from this table has to start
// at 1, as load_fonts does.
const char* const font_files[font_count] = {
    nullptr,          "narrow_10.fnt", "narrow_11.fnt", "sans_14.fnt", "sans_16.fnt",
    "sans_18.fnt",    "condensed_24_bold.fnt", "condensed_28_bold.fnt",
};

struct FONT_TABLE {
    std::array<BITMAP_FONT, font_count> fonts;
    std::string folder;
};

FONT_TABLE& table()
{
    // Built on the first call, so the table exists even when another static object's constructor
    // asks for a font.
    static FONT_TABLE fonts;
    return fonts;
}

// Gives bitmap_font something to refer to when the font number is out of range.
const BITMAP_FONT empty_font{};

bool valid_font(int font_number) { return font_number >= 0 && font_number < font_count; }

// How each font number draws when the font choice selects outline faces.
struct OUTLINE_FONT_NUMBER {
    OUTLINE_FACE_KIND face;
    int size;
    // Reported by text_height and used as the caret's height while the outline face is active.
    int line_height;
    int offset;  // from the line's top to the y given to the face
    int flags;
};
constexpr int text_flags = outline_flag::bar_as_space;
constexpr int shadowed_text_flags = outline_flag::bar_as_space | outline_flag::soft_shadow;
const OUTLINE_FACE_KIND outline_faces[] = {OUTLINE_FACE_KIND::symbol, OUTLINE_FACE_KIND::small, OUTLINE_FACE_KIND::medium,
                                           OUTLINE_FACE_KIND::large};
// Indexed by font number, so the rows must stay in font order and number font_count.
const OUTLINE_FONT_NUMBER outline_font_numbers[font_count] = {
    {OUTLINE_FACE_KIND::symbol, 9, 15, 3, text_flags},        {OUTLINE_FACE_KIND::small, 9, 15, 3, text_flags},
    {OUTLINE_FACE_KIND::small, 10, 18, 4, text_flags},        {OUTLINE_FACE_KIND::medium, 14, 21, 4, text_flags},
    {OUTLINE_FACE_KIND::medium, 16, 24, 4, text_flags},       {OUTLINE_FACE_KIND::medium, 18, 27, 4, text_flags},
    {OUTLINE_FACE_KIND::large, 20, 39, 9, shadowed_text_flags}, {OUTLINE_FACE_KIND::large, 22, 45, 11, shadowed_text_flags},
};

// The outline face a font number draws with, or null for the bitmap font: the font choice asks for the
// bitmap fonts, or the face could not be opened.
OUTLINE_FACE* outline_face_of(int font_number)
{
    // The range test must come first, because the number indexes outline_font_numbers below.
    if (!valid_font(font_number)) return nullptr;
    OUTLINE_FONT_MODULE& module = outline_fonts();
    if (module.font_choice() == font_choice_bitmap) return nullptr;
    OUTLINE_FACE& face = module.face(outline_font_numbers[font_number].face);
    return face.loaded() ? &face : nullptr;
}

int hooked_text_width(int font, const char* text) { return font_text_width(font, text); }

// Measuring works as soon as a font is loaded, before any drawing surface exists.
void install_measuring()
{
    // The services are fetched, changed in one field and stored back, so the other services keep
    // their current functions.
    DISPLAY_SERVICES services = get_display_services();
    services.text_width = hooked_text_width;
    set_display_services(services);
}

bool is_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Length of the text item at pos: 6 for a "#hhhh#" escape, else 1.
std::size_t item_length(const char* text, std::size_t length, std::size_t pos)
{
    // The bounds test stands before the reads at pos + 1 to pos + 5. In "#00e9#" at pos 0 the
    // length is 6 and 5 < 6 holds; without the closing '#' the length is 5 and the '#' counts as
    // an ordinary character.
    if (text[pos] == '#' && pos + 5 < length && text[pos + 5] == '#' && is_hex_digit(text[pos + 1]) &&
        is_hex_digit(text[pos + 2]) && is_hex_digit(text[pos + 3]) && is_hex_digit(text[pos + 4]))
        return 6;
    return 1;
}

std::size_t item_length(const std::string& text, std::size_t pos) { return item_length(text.c_str(), text.size(), pos); }

// Bitmap text measures and draws '|' as a space, matching the bar_as_space flag given to the
// outline faces.
std::uint16_t space_for_bar(std::uint16_t code) { return code == '|' ? ' ' : code; }

const FONT_GLYPH* glyph_of(const BITMAP_FONT& font, std::uint16_t code)
{
    // Codes from 256 up have no bitmap glyph; char_gap takes the null as a glyph without blank
    // columns.
    return code < 256 ? &font.glyphs[code] : nullptr;
}

// The widths of the layout, and the line breaking of draw_text_box.
class TEXT_LAYOUT {
public:
    TEXT_LAYOUT(int box_width, int font_number, bool wrap) : width_(box_width), font_(font_number), wrap_(wrap) {}

    // Feeds the text item by item into current_. With wrapping, an overflow finishes the line and
    // goes on with the remainder. Without it, the line is closed to further text, the overflowing
    // word waits in carry_, and only the next newline brings it back, at the start of the
    // following line. The result is moved out of lines_, so an object serves for one run.
    std::vector<std::string> run(const char* text, bool caret)
    {
        const std::size_t length = text ? std::char_traits<char>::length(text) : 0;
        for (std::size_t pos = 0; pos < length;) {
            const unsigned char byte = static_cast<unsigned char>(text[pos]);
            if (byte == '\n') {
                // Pushed even when empty, so blank lines in the text keep their place.
                lines_.push_back(current_);
                current_ = carry_;
                blank_owed_ = !carry_.empty();
                carry_.clear();
                // The carry state is reset before settle(), which may fill it again when the
                // carried text is itself too wide.
                full_ = false;
                carrying_word_ = false;
                settle();
                ++pos;
                continue;
            }
            // Other control bytes are dropped, so "\r\n" breaks a line just as "\n" does.
            if (byte < 32) {
                ++pos;
                continue;
            }
            // The newline the carried text moved past parted it from this line's text: a blank parts them here.
            if (blank_owed_) {
                // Example without wrapping, 8 equal characters wide: "alpha beta\nxy" overflows at
                // the 't', giving the line "alpha" and the carry "beta". After the newline the
                // blank goes in before 'x', and the second line is "beta xy" instead of "betaxy".
                blank_owed_ = false;
                if (byte != ' ' && !current_.empty() && current_.back() != ' ') take(" ", 1, ' ');
            }
            const std::size_t item = item_length(text, length, pos);
            take(text + pos, item, byte);
            pos += item;
        }
        // A newline at the very end of the text therefore adds no empty last line.
        if (!current_.empty()) lines_.push_back(current_);
        // A caret needs a line to stand in, even in an empty text.
        if (caret && lines_.empty()) lines_.emplace_back();
        return std::move(lines_);
    }

private:
    void take(const char* item, std::size_t size, unsigned char first_byte)
    {
        if (!full_)
            append(std::string(item, size));
        else if (carrying_word_ && first_byte != ' ')
            carry_.append(item, size);  // the overflowing word moves on whole
        else
            carrying_word_ = false;  // the rest of the line up to the newline is dropped
    }

    bool overflows(const std::string& line) const
    {
        // The bytes are those of the source text, so an escape counts as 6 although it is one
        // code. A line of 359 bytes passes and one of 360 does not, whatever its width.
        return line.size() > text_box_line_bytes || font_text_width(font_, line.c_str()) > width_;
    }

    void append(const std::string& item)
    {
        // The whole line is measured again after each item, because the gap between two characters
        // depends on both of them.
        current_ += item;
        if (!overflows(current_)) return;
        std::string head, tail;
        if (item.size() > 1) {  // an escape moves to the next line whole
            head = current_.substr(0, current_.size() - item.size());
            tail = item;
        } else {
            split(current_, head, tail);
        }
        break_line(head, tail);
    }

    void break_line(const std::string& head, const std::string& tail)
    {
        // settle() may call back here for a long remainder. This ends because each split leaves a
        // tail shorter than the line it cut.
        if (wrap_) {
            lines_.push_back(head);
            current_ = tail;
            settle();
        } else {
            current_ = head;
            carry_ = tail;
            full_ = true;
            // A space in the tail means the overflowing word has already ended, so nothing more
            // may be joined to it.
            carrying_word_ = tail.find(' ') == std::string::npos;
        }
    }

    // A line taken from carried text may itself be too wide.
    void settle()
    {
        // A single item wider than the box is left alone, since cutting it again could make no
        // progress.
        if (!overflows(current_) || item_length(current_, 0) >= current_.size()) return;
        std::string head, tail;
        split(current_, head, tail);
        break_line(head, tail);
    }

    // Cuts at the last space that leaves a head that fits (the space is dropped); a line with no such
    // space is broken before the first item that does not fit (at least one item stays).
    void split(const std::string& line, std::string& head, std::string& tail) const
    {
        // The search runs from the last space backwards. Position 0 ends it explicitly, because
        // space - 1 would wrap round to the largest value and start again from the end of the
        // line.
        for (std::size_t space = line.rfind(' '); space != std::string::npos;
             space = space == 0 ? std::string::npos : line.rfind(' ', space - 1)) {
            std::string candidate = line.substr(0, space);
            if (!overflows(candidate)) {
                head = std::move(candidate);
                tail = line.substr(space + 1);
                return;
            }
        }
        // Moves by whole items so that an escape is not cut in two. With room for four equal
        // characters, "abcdef" gives the head "abcd" and the tail "ef". Starting with one item in
        // the head guarantees progress in a box too narrow for anything.
        std::size_t end = item_length(line, 0);
        for (std::size_t next = end; next < line.size();) {
            next += item_length(line, next);
            if (overflows(line.substr(0, next))) break;
            end = next;
        }
        head = line.substr(0, end);
        tail = line.substr(end);
    }

    int width_;
    int font_;
    bool wrap_;
    std::vector<std::string> lines_;
    // The line being built; it has passed the width test except for a single item that is too wide
    // by itself.
    std::string current_;
    // Text cut from a full line, waiting for the next newline; used only without word wrap.
    std::string carry_;
    // Set only without word wrap, once the line has overflowed; no more text is added to it until
    // the newline.
    bool full_ = false;
    // Has a meaning only while full_ is set: further characters still belong to the word in
    // carry_.
    bool carrying_word_ = false;
    bool blank_owed_ = false;  // the line starts with text carried past a newline
};

void blend_glyph(platform::FRAME_BUFFER& frame, const FONT_GLYPH& glyph, int height, int x, int y, std::uint16_t colour)
{
    int ink_red, ink_green, ink_blue;
    pixel_to_rgb(colour, ink_red, ink_green, ink_blue);
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* bits = glyph.bitmap.data() + static_cast<std::size_t>(row) * glyph.bytes_per_row;
        for (int column = 0; column < glyph.width; ++column) {
            // Two pixels share a byte: columns 4 and 5 are the high and low halves of byte 2. The
            // loader's check that a row holds at least (width + 1) / 2 bytes keeps this index
            // inside the row.
            const int byte = bits[column / 2];
            const int n = (column % 2 == 0) ? byte >> 4 : byte & 0x0F;
            if (n == 0) continue;
            std::uint16_t& pixel = surface_pixel(frame, x + column, y + row);
            // Full ink stores the colour as given, without taking it apart and putting it together
            // again.
            if (n == 15) {
                pixel = colour;
                continue;
            }
            int red, green, blue;
            pixel_to_rgb(pixel, red, green, blue);
            // The two weights add up to 15. With n = 5, an ink channel of 150 over a background of
            // 60 gives (750 + 600) / 15 = 90.
            pixel = rgb_to_pixel((ink_red * n + red * (15 - n)) / 15, (ink_green * n + green * (15 - n)) / 15,
                                 (ink_blue * n + blue * (15 - n)) / 15);
        }
    }
}

// One line through an outline face. The face calls back once for each code from 32 up and once more at
// the end; the caret stands before the glyph of its character, so its call is found by counting the codes
// from 32 up before it.
void draw_outline_line(platform::FRAME_BUFFER& frame, OUTLINE_FACE& face, int x, int y, int font_number,
                       std::uint16_t colour, const std::vector<std::uint16_t>& codes, int count, int caret)
{
    const OUTLINE_FONT_NUMBER& font = outline_font_numbers[font_number];
    const bool with_caret = caret >= 0 && caret <= count;
    // For "ab" with the caret at 1, one code stands before it, so call number 1 (counted from 0)
    // is the one for 'b'. A caret at the count matches the closing call.
    const long caret_call =
        with_caret ? std::count_if(codes.begin(), codes.begin() + caret, [](std::uint16_t code) { return code >= 32; }) : 0;
    long calls = 0;
    int caret_x = 0;
    bool caret_set = false;
    // A shadowed font runs through the glyphs twice (shadow, then text) at the same pen positions; the
    // first pass finds the caret.
    const OUTLINE_GLYPH_CALLBACK record_caret_x = [&](int pen_x, int, int, int) {
        if (!caret_set && calls++ == caret_call) {
            caret_x = pen_x;
            caret_set = true;
        }
        return 0;
    };
    face.draw_outline_text(frame, x, y + font.offset, font.flags, font.size, colour, codes.data(),
                           with_caret ? &record_caret_x : nullptr);
    // Drawn after the text, so the caret lies over the glyphs.
    if (caret_set) draw_line(caret_x, y, caret_x, y + font.line_height - 1, line_solid, colour);
}

}  // namespace

const char* bitmap_font_file_name(int font_number) { return valid_font(font_number) ? font_files[font_number] : nullptr; }

void set_font_folder(const std::string& folder) { table().folder = folder; }

std::string font_folder()
{
    // A folder that was set wins; without one and without a usable KQ_DATA, the files are looked
    // for in the current directory.
    if (!table().folder.empty()) return table().folder;
    const char* data = get_environment_folder("KQ_DATA");
    return data && *data ? data : ".";
}

int load_fonts(int choice)
{
    // The faces are opened whatever the choice is, even the bitmap one. A bitmap file that fails
    // makes the result 0, but leaves the opened faces and the fonts loaded before it in place.
    OUTLINE_FONT_MODULE& module = outline_fonts();
    module.set_font_choice(choice);
    bool any_face = false;
    for (OUTLINE_FACE_KIND face : outline_faces) {
        if (module.open_outline_face(face))
            any_face = true;
        else
            debug_text("load_fonts() : outline face %d cannot be opened; its fonts draw as bitmap fonts",
                       static_cast<int>(face));
    }
    // Installed before the bitmap files are read, so outline text can be measured even if the
    // first of them fails.
    if (any_face) install_measuring();
    for (int font_number = 1; font_number < font_count; ++font_number)
        if (!load_font(font_number, font_folder() + "/" + font_files[font_number])) return 0;
    return 1;
}

int font_choice() { return outline_fonts().font_choice(); }

bool draws_with_outline_face(int font_number) { return outline_face_of(font_number) != nullptr; }

int load_font(int font_number, const std::string& path)
{
    if (!valid_font(font_number)) return 0;
    std::ifstream file(native_path(path.c_str()), std::ios::binary);
    if (!file) {
        // A failed reload also discards the glyphs loaded earlier under this number.
        table().fonts[font_number] = BITMAP_FONT{};
        debug_text("load_font() : unable to open file '%s' for input", path.c_str());
        return 0;
    }
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return load_font_data(font_number, bytes.data(), bytes.size(), path.c_str());
}

int load_font_data(int font_number, const std::uint8_t* data, std::size_t size, const char* name)
{
    if (!valid_font(font_number)) return 0;
    BITMAP_FONT& font = table().fonts[font_number];
    // Fields are parsed straight into the table entry, so it is emptied first and emptied again by
    // fail(); a half-read font is not left behind.
    font = BITMAP_FONT{};
    auto fail = [&](const char* reason) {
        debug_text("load_font() : '%s' refused: %s", name ? name : "", reason);
        font = BITMAP_FONT{};
        return 0;
    };
    std::size_t pos = 0;
    auto take = [&](std::size_t count) -> const std::uint8_t* {
        // Written as a subtraction because pos never exceeds size, whereas pos + count could
        // overflow.
        if (!data || count > size - pos) return nullptr;
        const std::uint8_t* at = data + pos;
        pos += count;
        return at;
    };
    const std::uint8_t* field = take(4);
    if (!field) return fail("short file");
    const std::int32_t height = load_le<std::int32_t>(field);
    // Checked before any glyph, because every bitmap length is multiplied by it.
    if (height < 0 || height > font_largest_height) return fail("height out of range");
    font.height = height;

    for (int code = 32; code < 256; ++code) {
        // All 224 glyph headers must be present, so the smallest file accepted has 4 + 224 x 16 =
        // 3588 bytes. Bytes after the last glyph are ignored.
        if (!(field = take(16))) return fail("short file");
        FONT_GLYPH& glyph = font.glyphs[code];
        glyph.width = load_le<std::int32_t>(field);
        glyph.bytes_per_row = load_le<std::int32_t>(field + 4);
        glyph.left_blank = load_le<std::int32_t>(field + 8);
        glyph.right_blank = load_le<std::int32_t>(field + 12);
        if (glyph.width < 0 || glyph.width > font_largest_glyph_width) return fail("glyph width out of range");
        if (glyph.left_blank < 0 || glyph.left_blank > font_largest_glyph_width || glyph.right_blank < 0 ||
            glyph.right_blank > font_largest_glyph_width)
            return fail("glyph blank out of range");
        if (glyph.bytes_per_row < 0 || glyph.bytes_per_row > (font_largest_glyph_width + 1) / 2)
            return fail("glyph bytes per row out of range");
        // A glyph without rows may still have a width, as a space does. It has to leave here,
        // since the next test would refuse it.
        if (glyph.bytes_per_row == 0) continue;
        // Two pixels fit in a byte, rounded up: a width of 5 needs 3 bytes. blend_glyph relies on
        // this.
        if (glyph.bytes_per_row < (glyph.width + 1) / 2) return fail("glyph rows narrower than its width");
        const std::size_t length = static_cast<std::size_t>(glyph.bytes_per_row) * static_cast<std::size_t>(height);
        const std::uint8_t* bitmap = take(length);
        if (!bitmap) return fail("short file");
        glyph.bitmap.assign(bitmap, bitmap + length);
    }

    if (font_number == 6 || font_number == 7) {
        // Pairs of target and source code: in these two fonts code 130 takes the whole glyph of
        // code 44, replacing what the file gave it. This must follow the loop, as sources such as
        // 198 are read after their targets. No source is itself a target, so the order of the
        // pairs is free.
        static const std::uint8_t copies[][2] = {{130, 44}, {132, 32}, {133, 32},  {134, 32},  {135, 32},
                                                 {139, 32}, {155, 32}, {140, 198}, {156, 230}, {160, 159},
                                                 {208, 68}, {222, 84}, {240, 100}, {254, 116}};
        for (const auto& copy : copies) font.glyphs[copy[0]] = font.glyphs[copy[1]];
    }
    install_measuring();
    return 1;
}

void free_fonts()
{
    // The text_width service stays installed; an emptied bitmap font measures 0.
    for (auto& font : table().fonts) font = BITMAP_FONT{};
    for (OUTLINE_FACE_KIND face : outline_faces) outline_fonts().close_outline_face(face);
}

// The reference points into the table, so loading or freeing the font changes what its holder
// sees.
const BITMAP_FONT& bitmap_font(int font_number) { return valid_font(font_number) ? table().fonts[font_number] : empty_font; }

int parse_text_codes(std::vector<std::uint16_t>& codes, const char* text)
{
    // "A#00e9#" appends 0x41, 0xE9 and the closing 0, and returns 2. The vector is not cleared, so
    // callers that index from 0 pass an empty one.
    const std::size_t length = text ? std::char_traits<char>::length(text) : 0;
    int count = 0;
    for (std::size_t pos = 0; pos < length; ++count) {
        if (item_length(text, length, pos) == 6) {
            codes.push_back(static_cast<std::uint16_t>(std::strtoul(std::string(text + pos + 1, 4).c_str(), nullptr, 16)));
            pos += 6;
        } else {
            // The cast keeps bytes above 127 in the range 128 to 255 instead of extending their
            // sign.
            codes.push_back(static_cast<unsigned char>(text[pos]));
            ++pos;
        }
    }
    codes.push_back(0);
    return count;
}

int char_gap(int font_number, const std::uint16_t* codes, int i)
{
    if (!valid_font(font_number) || i < 1) return 0;
    const std::uint16_t next = space_for_bar(codes[i]);
    // The closing 0 gets no gap, so a text's width ends with its last glyph.
    if (next == 0) return 0;
    const std::uint16_t previous = space_for_bar(codes[i - 1]);
    const BITMAP_FONT& font = table().fonts[font_number];
    const FONT_GLYPH* next_glyph = glyph_of(font, next);
    const FONT_GLYPH* previous_glyph = glyph_of(font, previous);
    // The aim is three quarters of a space between the visible edges. With a space 8 wide that is
    // 6; blanks of 1 and 2 leave a gap of 3, while blanks of 4 and 5 would give -3, which is
    // raised to 0.
    const int gap = (3 * font.glyphs[' '].width) / 4 - (next_glyph ? next_glyph->left_blank : 0) -
                    (previous_glyph ? previous_glyph->right_blank : 0);
    return std::max(gap, 0);
}

int font_text_width(int font_number, const char* text)
{
    if (!valid_font(font_number) || !text) return 0;
    std::vector<std::uint16_t> codes;
    const int count = parse_text_codes(codes, text);
    if (OUTLINE_FACE* face = outline_face_of(font_number))
        return face->measure_outline_text(0, outline_font_numbers[font_number].size, codes.data());
    const BITMAP_FONT& font = table().fonts[font_number];
    int width = 0;
    for (int i = 0; i < count; ++i) {
        const std::uint16_t code = space_for_bar(codes[i]);
        // Codes without a bitmap glyph add neither width nor gap; draw_text skips the same ones.
        if (code < 32 || code > 255) continue;
        width += font.glyphs[code].width + char_gap(font_number, codes.data(), i + 1);
    }
    return width;
}

int text_height(int font_number)
{
    if (!valid_font(font_number)) return 0;
    // The outline line height comes from the constant table, the bitmap one from the loaded file,
    // so a font that is not loaded gives 0.
    return outline_face_of(font_number) ? outline_font_numbers[font_number].line_height : table().fonts[font_number].height;
}

void draw_text(int x, int y, int font_number, std::uint16_t colour, const char* text, int caret)
{
    platform::FRAME_BUFFER* frame = drawing_surface();
    if (!frame || !valid_font(font_number) || !text) return;
    std::vector<std::uint16_t> codes;
    const int count = parse_text_codes(codes, text);
    if (OUTLINE_FACE* face = outline_face_of(font_number)) {
        draw_outline_line(*frame, *face, x, y, font_number, colour, codes, count, caret);
        return;
    }
    const BITMAP_FONT& font = table().fonts[font_number];
    int pen = x;
    int caret_x = -1;
    bool caret_set = false;
    int counter = 1;
    for (int i = 0; i < count; ++i, ++counter) {
        // counter is i + 1, so this matches at i == caret, and a caret of -1 never matches. It
        // stands before the skip below, so a caret in front of an undrawable code is still found.
        if (counter == caret + 1) {
            // One pixel left of the glyph, but not left of the text's own start.
            caret_x = std::max(x, pen - 1);
            caret_set = true;
        }
        const std::uint16_t code = space_for_bar(codes[i]);
        if (code < 32 || code > 255) continue;
        const FONT_GLYPH& glyph = font.glyphs[code];
        // Spaces and glyphs without a bitmap only move the pen.
        if (code > 32 && !glyph.bitmap.empty() && glyph.width > 0 && font.height > 0) {
            SCREEN_RECT r;
            if (clip_rectangle(pen, y, pen + glyph.width - 1, y + font.height - 1, r))
                blend_glyph(*frame, glyph, font.height, pen, y, colour);
        }
        // The pen moves on even when the glyph was clipped, so later glyphs keep their positions.
        pen += glyph.width + char_gap(font_number, codes.data(), i + 1);
    }
    // After the loop counter is the count + 1, which catches a caret behind the last character: 4
    // for "abc" with the caret at 3.
    if (counter == caret + 1) {
        caret_x = pen;
        caret_set = true;
    }
    if (caret_set && font.height > 0) draw_line(caret_x, y, caret_x, y + font.height - 1, line_solid, colour);
}

std::vector<std::string> layout_text_lines(int box_width, int format, int font_number, const char* text, bool caret)
{
    return TEXT_LAYOUT(box_width, font_number, (format & text_format::word_wrap) != 0).run(text, caret);
}

void draw_text_box(int x1, int y1, int x2, int y2, int format, int font_number, std::uint16_t colour, const char* text,
                   int caret)
{
    platform::FRAME_BUFFER* frame = drawing_surface();
    if (!frame) return;
    const int box_width = x2 - x1 + 1, box_height = y2 - y1 + 1;
    const std::vector<std::string> lines = layout_text_lines(box_width, format, font_number, text, caret >= 0);
    const int line_height = text_height(font_number);
    // Without the top flag the block of lines is centred: two lines of 20 in a box 100 high start
    // 30 below y1. A block taller than the box starts above y1.
    int y = (format & text_format::top) ? y1
                                        : y1 + (box_height - line_height * static_cast<int>(lines.size())) / 2;

    std::uint16_t light = colour, dark = colour;
    if (format & text_format::engraved) {
        SCREEN_RECT centre;
        const int cx = x1 + (x2 - x1) / 2, cy = y1 + (y2 - y1) / 2;
        int red = 0, green = 0, blue = 0;
        // Engraving ignores the colour argument and derives both shades from the background at the
        // box's centre. It is sampled once, before any text covers it; when the point is clipped
        // away, black is used.
        if (clip_rectangle(cx, cy, cx, cy, centre)) pixel_to_rgb(surface_pixel(*frame, cx, cy), red, green, blue);
        // From 154 up the product would reach 255 or more (154 x 166 / 100 = 255), so it is capped
        // there; 100 becomes 166, and 66 when darkened.
        auto lighten = [](int channel) { return channel >= 154 ? 255 : channel * 166 / 100; };
        auto darken = [](int channel) { return channel * 66 / 100; };
        light = rgb_to_pixel(lighten(red), lighten(green), lighten(blue));
        dark = rgb_to_pixel(darken(red), darken(green), darken(blue));
    }

    for (const std::string& line : lines) {
        // Masking comes after the line breaking, so the lines break where the real text does. It
        // puts one star for each byte, six for an escape.
        const std::string shown = (format & text_format::password) ? std::string(line.size(), '*') : line;
        // Measured on what is shown, as stars and the real characters differ in width.
        const int width = font_text_width(font_number, shown.c_str());
        int x;
        // Left wins when both side flags are set; with neither, the line is centred. The right
        // edge is inclusive: x2 = 99 and a width of 30 give x = 70, covering 70 to 99.
        if (format & text_format::left)
            x = x1;
        else if (format & text_format::right)
            x = x2 - width + 1;
        else
            x = x1 + (box_width - width) / 2;
        if (format & text_format::engraved) {
            // The light copy goes first, one pixel right and down, so that the dark text covers it
            // where they overlap.
            draw_text(x + 1, y + 1, font_number, light, shown.c_str(), caret);
            draw_text(x, y, font_number, dark, shown.c_str(), caret);
        } else {
            draw_text(x, y, font_number, colour, shown.c_str(), caret);
        }
        y += line_height;
    }
}
