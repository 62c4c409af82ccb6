// The outline font module: the list of fonts in the FONTS folder and the font choice, the four faces the
// text code draws with (small, medium, large, symbol), a cache of rendered glyphs per face, and the
// blending of glyphs into the 16-bit back buffer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/fonts/input_stream.h"

namespace platform {
struct FRAME_BUFFER;
}
class FONT_OBJECT;
class GLYPH_SCALER;
class MEMORY_HANDLER;

namespace outline_flag {
constexpr int bold_125 = 0x01;
constexpr int bold_150 = 0x02;
constexpr int slant_15 = 0x04;
constexpr int slant_30 = 0x08;
constexpr int blurred = 0x10;
constexpr int embossed = 0x20;
constexpr int half_blend = 0x40;
constexpr int soft_shadow = 0x80;
constexpr int mirror = 0x100;
constexpr int bar_as_space = 0x200;
constexpr int cache_key = 0x1F;
}  // namespace outline_flag

enum class OUTLINE_FACE_KIND { small = 0, medium = 1, large = 2, symbol = 3 };

// Font choice values besides an index into the FONTS folder list.
constexpr int font_choice_bitmap = -1;    // "Traditional"
constexpr int font_choice_built_in = -2;  // "Futuristic"
constexpr int largest_font_list = 100;
constexpr int glyph_cache_capacity = 256;

struct FONT_LIST_ENTRY {
    std::string file_name;     // inside the FONTS folder
    std::string display_name;  // empty when none was found
    std::int16_t face_index = 0;
};

struct CACHED_GLYPH {
    std::int32_t left = 0, top = 0;  // 26.6 whole pixels from the pen on the baseline; top positive upwards
    std::int32_t width = 0, row_length = 0, height = 0;
    std::vector<std::uint8_t> bitmap;  // coverage 0-126, rows from the top
    std::int32_t advance = 0;          // 16.16
    std::int16_t flags = 0;
    std::uint8_t size = 0;
    std::uint16_t code = 0;
};

// Told, for each glyph before it is drawn, the pen x, y plus the descender, the pen x after the advance
// and y plus the ascender; the glyph is drawn only when it answers 0. Called once more at the end.
using OUTLINE_GLYPH_CALLBACK = std::function<int(int x, int y_descender, int x_after, int y_ascender)>;

class OUTLINE_FACE {
public:
    OUTLINE_FACE();
    ~OUTLINE_FACE();
    OUTLINE_FACE(const OUTLINE_FACE&) = delete;
    OUTLINE_FACE& operator=(const OUTLINE_FACE&) = delete;

    // Reads the whole file; false when it is missing, empty or not a font the engine can draw.
    bool open(const std::string& path);
    void close();
    bool loaded() const { return loaded_; }

    void set_outline_style(int flags, int size);
    // The glyph for a code at a style and size, rendered on a cache miss.
    const CACHED_GLYPH& get_cached_glyph(int flags, int size, std::uint16_t code);
    int draw_outline_text(platform::FRAME_BUFFER& surface, int x, int y, int flags, int size, std::uint16_t colour,
                  const std::uint16_t* codes, const OUTLINE_GLYPH_CALLBACK* callback);
    int measure_outline_text(int flags, int size, const std::uint16_t* codes);

    std::size_t cache_count() const { return cache_.size(); }
    const CACHED_GLYPH* cache_entry(std::size_t i) const { return cache_[i].get(); }
    long render_count() const { return render_count_; }

private:
    bool start_engine();
    void drop_engine();
    void font_failed(int error);

    bool loaded_ = false;
    std::string path_;
    std::vector<std::uint8_t> bytes_;
    std::unique_ptr<MEMORY_HANDLER> handler_;
    INPUT_STREAM stream_;
    std::unique_ptr<FONT_OBJECT> font_;
    std::unique_ptr<GLYPH_SCALER> scaler_;
    int flags_ = 0;
    int size_ = -1;
    std::vector<std::unique_ptr<CACHED_GLYPH>> cache_;
    CACHED_GLYPH empty_glyph_;
    long render_count_ = 0;
};

class OUTLINE_FONT_MODULE {
public:
    OUTLINE_FONT_MODULE();
    ~OUTLINE_FONT_MODULE();
    OUTLINE_FONT_MODULE(const OUTLINE_FONT_MODULE&) = delete;
    OUTLINE_FONT_MODULE& operator=(const OUTLINE_FONT_MODULE&) = delete;

    // The base data folder (built-in faces) and the FONTS folder. Unless set, they are the KQ_DATA
    // folder and its FONTS folder (the ZEV_DATA one when KQ_DATA gives none).
    void set_folders(const std::string& base_data_folder, const std::string& fonts_folder);
    // Closes the faces, forgets the list and the choice.
    void reset();

    int get_font_count();
    void get_font_name(int i, char* buffer, int length);
    void set_font_choice(int choice);
    int font_choice() const { return font_choice_; }
    const std::vector<FONT_LIST_ENTRY>& font_list();

    int open_outline_face(OUTLINE_FACE_KIND kind);
    void close_outline_face(OUTLINE_FACE_KIND kind);
    OUTLINE_FACE& face(OUTLINE_FACE_KIND kind) { return *faces_[static_cast<int>(kind)]; }

private:
    void scan_fonts_folder();
    void use_default_folders();

    std::string base_folder_, fonts_folder_;
    int font_choice_ = font_choice_built_in;
    bool scanned_ = false;
    bool folders_set_ = false;
    std::vector<FONT_LIST_ENTRY> list_;
    std::unique_ptr<OUTLINE_FACE> faces_[4];
};

// The one outline font module of the program.
OUTLINE_FONT_MODULE& outline_fonts();

// The full font name of a font file's first 'name' record with id 4 and a text that starts with a
// non-zero byte; empty when there is none. Never reads outside the data.
std::string read_font_display_name(const std::vector<std::uint8_t>& file);
