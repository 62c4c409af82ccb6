/*
 * Draws and measures 16-bit text on a 15- or 16-bit frame buffer, and chooses the font file behind
 * each face. A face keeps the whole file in memory and builds on it a handler, a font and a
 * scaler, which must go in reverse order. Glyph requests pass through a cache kept in order of
 * use; a miss sets the style, renders and copies the bitmap. An engine failure drops the engine
 * but keeps the bytes, so the next style call starts a new one. The module lists the fonts folder,
 * holds the user's choice and falls back to built-in faces.
 */
#include "base/fonts/outline_fonts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/fonts/font_object.h"
#include "base/fonts/glyph_scaler.h"
#include "base/fonts/memory_handler.h"
#include "base/os.h"
#include "base/report.h"
#include "platform/video.h"

namespace {

// In 16.16 fixed point 0x10000 is 1, so these are 1.25 and 1.5.
constexpr FIXED bold_125_factor = 0x14000;
constexpr FIXED bold_150_factor = 0x18000;
constexpr int dots_per_inch = 96;
constexpr int grey_level = 5;

std::string lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool drawable_extension(const std::string& name)
{
    const std::string ext = lower(std::filesystem::path(name).extension().string());
    return ext == ".ttf" || ext == ".ttc" || ext == ".olf";
}

bool read_file(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure, which the test below refuses along with an empty file.
    const std::streamoff length = in.tellg();
    // Font files beyond 64 MB are not fonts the game can use.
    if (length <= 0 || length > (64 << 20)) return false;
    in.seekg(0);
    bytes.resize(static_cast<std::size_t>(length));
    in.read(reinterpret_cast<char*>(bytes.data()), length);
    return static_cast<bool>(in);
}

// "Traditional<%s - COMMENT - fonts>" shows as "Traditional": the translator's note is not shown.
std::string without_translator_note(const char* text)
{
    std::string s(text);
    const auto at = s.find('<');
    return at == std::string::npos ? s : s.substr(0, at);
}

struct CHANNELS {
    int r, g, b;
};

// Channels are widened by shifting, so full 5-bit red becomes 31 << 3 = 248, not 255. pack() drops
// the same low bits, so an unblended colour comes back unchanged. Layouts other than rgb565 are
// read as 5-5-5.
CHANNELS split(std::uint16_t c, platform::PIXEL_LAYOUT layout)
{
    if (layout == platform::PIXEL_LAYOUT::rgb565)
        return {((c >> 11) & 31) << 3, ((c >> 5) & 63) << 2, (c & 31) << 3};
    return {((c >> 10) & 31) << 3, ((c >> 5) & 31) << 3, (c & 31) << 3};
}

std::uint16_t pack(CHANNELS c, platform::PIXEL_LAYOUT layout)
{
    if (layout == platform::PIXEL_LAYOUT::rgb565)
        return static_cast<std::uint16_t>((c.r >> 3) << 11 | (c.g >> 2) << 5 | (c.b >> 3));
    return static_cast<std::uint16_t>((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
}

// Rounds 16.16 to whole pixels with halves going up: 2.5 gives 3 and -2.5 gives -2.
int round_16(std::int64_t v) { return static_cast<int>((v + 0x8000) >> 16); }

}  // namespace

// ---------------------------------------------------------------------------------------------------
// One face

OUTLINE_FACE::OUTLINE_FACE() = default;
OUTLINE_FACE::~OUTLINE_FACE() { close(); }

void OUTLINE_FACE::close()
{
    // The order matters: the scaler refers to the font and the handler, and the stream points into
    // bytes_, so users go before what they use.
    cache_.clear();
    drop_engine();
    handler_.reset();
    stream_ = INPUT_STREAM();
    bytes_.clear();
    bytes_.shrink_to_fit();
    loaded_ = false;
    path_.clear();
    flags_ = 0;
    size_ = -1;
    render_count_ = 0;
}

void OUTLINE_FACE::drop_engine()
{
    int error = 0;
    if (scaler_) scaler_delete(std::move(scaler_), error);
    scaler_.reset();
    font_.reset();
}

bool OUTLINE_FACE::open(const std::string& path)
{
    close();
    if (!drawable_extension(path) || !read_file(path, bytes_)) {
        bytes_.clear();
        return false;
    }
    int error = 0;
    handler_ = MEMORY_HANDLER::create(error);
    if (!handler_) return false;
    stream_ = INPUT_STREAM(bytes_.data(), static_cast<std::uint32_t>(bytes_.size()), handler_.get());
    path_ = path;
    // Must be set before the trial below, since set_outline_style does nothing on an unloaded
    // face.
    loaded_ = true;
    // A font the engine cannot read is refused now rather than at its first text.
    set_outline_style(0, 12);
    // scaler_ is tested first because font_ is null when the engine did not start.
    if (!scaler_ || !font_->find_table(make_tag('g', 'l', 'y', 'f')) || font_->font_glyph_count() == 0) {
        close();
        return false;
    }
    // An error while rendering this trial glyph makes font_failed drop scaler_, which is the sign
    // tested next. The cache and the count are then cleared so that the trial leaves no trace.
    get_cached_glyph(0, 12, 'A');
    if (!scaler_) {
        close();
        return false;
    }
    cache_.clear();
    render_count_ = 0;
    return true;
}

bool OUTLINE_FACE::start_engine()
{
    // A failed handler never becomes ready again, so it is replaced, and the stream is rebuilt
    // because it keeps a pointer to its handler. The old scaler must already be gone, as it refers
    // to the old handler.
    if (!handler_ || handler_->failed()) {
        int error = 0;
        handler_ = MEMORY_HANDLER::create(error);
        if (!handler_) return false;
        stream_ = INPUT_STREAM(bytes_.data(), static_cast<std::uint32_t>(bytes_.size()), handler_.get());
    }
    const FONT_HOOKS bold_125 = emboldening_hooks(bold_125_factor);
    const FONT_HOOKS bold_150 = emboldening_hooks(bold_150_factor);
    const FONT_HOOKS* hooks = (flags_ & outline_flag::bold_125) ? &bold_125 : (flags_ & outline_flag::bold_150) ? &bold_150 : nullptr;
    int error = 0;
    font_ = font_create(*handler_, stream_, hooks, 0, error);
    if (font_) scaler_ = scaler_create(handler_.get(), *font_, error);
    if (!scaler_) {
        font_failed(error);
        return false;
    }
    font_->set_preferred_cmap(3, 1);
    return true;
}

// Drops the engine but leaves loaded_ and bytes_ alone, so the next set_outline_style can start
// again. Cached glyphs stay usable because they hold their own bitmaps. Callers learn of the
// failure by finding scaler_ null.
void OUTLINE_FACE::font_failed(int error)
{
    debug_text("OUTLINE_FACE : font '%s' failed with error %d", path_.c_str(), error);
    scaler_.reset();
    font_.reset();
    handler_.reset();
    size_ = -1;
}

void OUTLINE_FACE::set_outline_style(int flags, int size)
{
    if (!loaded_) return;
    // Emboldening goes in when the font is created, so a change in the two low bits needs a new
    // engine; the 0x0C bits and the size need only a new transform.
    if (!scaler_ || ((flags ^ flags_) & 0x03)) {
        drop_engine();
        flags_ = flags;
        // Forces the transform below; otherwise a new scaler asked for the old size would get
        // none.
        size_ = -1;
        if (!start_engine()) return;
    }
    if (((flags ^ flags_) & 0x0C) || size != size_) {
        const double angle = (flags & outline_flag::slant_15) ? 15.0 : (flags & outline_flag::slant_30) ? 30.0 : 0.0;
        SCALER_MATRIX m;
        m.xx = m.yy = size << 16;
        // xy is the size times the sine of the slant: for size 12 at 15 degrees, 12 * 0.2588 or
        // about 3.11, in 16.16.
        m.xy = static_cast<FIXED>(size * std::sin(angle * 3.14159265358979323846 / 180.0) * 65536.0);
        m.yx = 0;
        int error = 0;
        scaler_set_transform(*scaler_, false, dots_per_inch, dots_per_inch, &m, false, error);
        if (error) {
            font_failed(error);
            return;
        }
    }
    flags_ = flags;
    size_ = size;
}

// Finds the glyph in the cache or renders it. The reference holds until a later miss evicts the
// entry or resets the empty one, so it must be used before another glyph is asked for. A hit
// leaves the scaler's style as it was.
const CACHED_GLYPH& OUTLINE_FACE::get_cached_glyph(int flags, int size, std::uint16_t code)
{
    const int key = flags & outline_flag::cache_key;
    for (std::size_t i = 0; i < cache_.size(); ++i) {
        const CACHED_GLYPH& g = *cache_[i];
        if (g.code == code && g.size == size && (g.flags & outline_flag::cache_key) == key) {
            // Moves entry i to the front and those before it back by one, so the last entry is the
            // least recently used.
            std::rotate(cache_.begin(), cache_.begin() + static_cast<long>(i), cache_.begin() + static_cast<long>(i) + 1);
            return *cache_.front();
        }
    }
    set_outline_style(flags, size);
    empty_glyph_ = CACHED_GLYPH{};
    if (!scaler_) return empty_glyph_;
    int error = 0;
    ++render_count_;
    // Text is grid-fitted: by the font's own instructions, or by the automatic hinter for the game's faces.
    scaler_render_glyph(*scaler_, code, 0, 0, grey_level, render_command::bitmap | render_command::truetype_hint, error);
    if (error) {
        font_failed(error);
        return empty_glyph_;
    }
    std::unique_ptr<CACHED_GLYPH> entry;
    // A full cache reuses its last entry, blanked so that a glyph without a bitmap does not
    // inherit the old one.
    if (cache_.size() >= static_cast<std::size_t>(glyph_cache_capacity)) {
        entry = std::move(cache_.back());
        cache_.pop_back();
        *entry = CACHED_GLYPH{};
    } else {
        entry = std::make_unique<CACHED_GLYPH>();
    }
    const GLYPH_SCALER& s = *scaler_;
    CACHED_GLYPH& g = *entry;
    g.left = s.bitmap_left;
    g.top = s.bitmap_top;
    g.advance = s.hinted_advance.x;
    if (!(flags & outline_flag::blurred)) {
        g.width = s.bitmap_width;
        g.row_length = s.bitmap_row_length;
        g.height = s.bitmap_height;
        if (s.bitmap) g.bitmap.assign(s.bitmap, s.bitmap + static_cast<std::size_t>(g.row_length) * g.height);
    } else {
        // The blur adds two pixels on each side. left and top stay as they were, so source pixel
        // (0, 0) is centred at (2, 2) and the blurred glyph sits two pixels right and down of the
        // plain one.
        g.width = s.bitmap_width + 4;
        g.row_length = s.bitmap_row_length + 4;
        g.height = s.bitmap_height + 4;
        g.bitmap.assign(static_cast<std::size_t>(g.row_length) * g.height, 0);
        for (int j = 0; j < g.height; ++j)
            for (int i = 0; i < g.width; ++i) {
                // Averages a 5 by 5 square of the source, counting zero outside it. Inside solid
                // ink 25 * 126 / 25 stays 126; a lone pixel of 126 spreads as 126 / 25 = 5 over 25
                // cells.
                int sum = 0;
                for (int dj = -2; dj <= 2; ++dj)
                    for (int di = -2; di <= 2; ++di) {
                        const int si = i - 2 + di, sj = j - 2 + dj;
                        if (s.bitmap && si >= 0 && si < s.bitmap_width && sj >= 0 && sj < s.bitmap_height)
                            sum += s.bitmap[static_cast<std::size_t>(sj) * s.bitmap_row_length + si];
                    }
                g.bitmap[static_cast<std::size_t>(j) * g.row_length + i] = static_cast<std::uint8_t>(sum / 25);
            }
    }
    g.flags = static_cast<std::int16_t>(flags);
    g.size = static_cast<std::uint8_t>(size);
    g.code = code;
    // This ends the life of the scaler's bitmap, so the copy above must come first.
    scaler_purge(*scaler_, 1, error);
    cache_.insert(cache_.begin(), std::move(entry));
    return *cache_.front();
}

int OUTLINE_FACE::draw_outline_text(platform::FRAME_BUFFER& surface, int x, int y, int flags, int size, std::uint16_t colour,
                            const std::uint16_t* codes, const OUTLINE_GLYPH_CALLBACK* callback)
{
    if (!loaded_) return 0;
    if (flags & outline_flag::soft_shadow) {
        // The shadow is the same text drawn first in colour 0 with the 0x50 bits added, and the
        // real text then goes over it. Bit 0x80 is masked out so that the inner call does not
        // recurse again. The callback is passed on too, so it hears of the glyphs in both passes.
        draw_outline_text(surface, x, y, (flags & 0xFF7F) | 0x50, size, 0, codes, callback);
        flags &= ~outline_flag::soft_shadow;
    }
    // Needed even when the glyphs are all cached, because the ascender and descender are read from
    // the scaler.
    set_outline_style(flags, size);
    if (!scaler_) return 1;
    const CHANNELS ink = split(colour, surface.layout);
    std::int64_t pen = static_cast<std::int64_t>(x) << 16;
    const FIXED ascender = scaler_->horizontal.ascender.y, descender = scaler_->horizontal.descender.y;
    const std::int64_t y16 = static_cast<std::int64_t>(y) << 16;
    // With ascender 10, descender -3 and y 100 the baseline is 107, and the callback's box runs
    // from 107 - 10 = 97 to 107 + 3 = 110.
    const std::int64_t baseline = y16 + ascender + descender;
    for (const std::uint16_t* c = codes; *c; ++c) {
        std::uint16_t code = *c;
        if (code < 32) continue;
        if (code == '|' && (flags & outline_flag::bar_as_space)) code = ' ';
        const CACHED_GLYPH& g = get_cached_glyph(flags, size, code);
        // A failed render has dropped the engine; drawing stops here, without the closing
        // callback.
        if (!scaler_) return 1;
        // The callback gets the glyph's cell and may return nonzero to suppress its ink; the pen
        // moves on either way.
        const bool draw = !callback || !*callback ||
                          (*callback)(round_16(pen), round_16(y16 + descender), round_16(pen + g.advance), round_16(y16 + ascender)) == 0;
        if (draw && !g.bitmap.empty() && surface.pixels) {
            // 1024 turns 26.6 into 16.16, as 64 * 1024 = 65536. top counts upward from the
            // baseline, so it is subtracted.
            const int left = round_16(pen + static_cast<std::int64_t>(g.left) * 1024);
            const int top = round_16(baseline - static_cast<std::int64_t>(g.top) * 1024);
            for (int j = 0; j < g.height; ++j) {
                const int sy = top + j;
                if (sy < 0 || sy >= surface.height) continue;
                for (int i = 0; i < g.width; ++i) {
                    const int sx = left + i;
                    if (sx < 0 || sx >= surface.width) continue;
                    // Flips the glyph within its own box; its position and the pen's direction do
                    // not change.
                    const int column = (flags & outline_flag::mirror) ? g.width - 1 - i : i;
                    const int m = g.bitmap[static_cast<std::size_t>(j) * g.row_length + column];
                    if (m == 0) continue;
                    std::uint16_t& px = surface.pixels[static_cast<std::size_t>(sy) * surface.pitch + sx];
                    const CHANNELS b = split(px, surface.layout);
                    CHANNELS out;
                    if (flags & outline_flag::embossed) {
                        // Embossing ignores the ink colour and brightens what is there towards 1.4
                        // times, capped at 255: a channel of 100 becomes 140 at mask 126 and 120
                        // at mask 63.
                        auto light = [&](int v) { return (v * (126 - m) + std::min(255, v * 14 / 10) * m) / 126; };
                        out = {light(b.r), light(b.g), light(b.b)};
                        // The pixel up and to the left is darkened towards 60 percent, 100
                        // becoming 60. The scan has already passed it, so this comes on top of its
                        // own brightening.
                        if (i > 0 && j > 0 && sx > 0 && sy > 0) {
                            std::uint16_t& up = surface.pixels[static_cast<std::size_t>(sy - 1) * surface.pitch + sx - 1];
                            const CHANNELS u = split(up, surface.layout);
                            auto dark = [&](int v) { return (v * (126 - m) + v * 6 / 10 * m) / 126; };
                            up = pack({dark(u.r), dark(u.g), dark(u.b)}, surface.layout);
                        }
                    } else if (flags & outline_flag::half_blend) {
                        // Even full coverage goes only midway between ink and background.
                        auto half = [&](int k, int v) { return (v * (126 - m) + (k + v) / 2 * m) / 126; };
                        out = {half(ink.r, b.r), half(ink.g, b.g), half(ink.b, b.b)};
                    } else {
                        // Mask 126 is full ink; at 63, ink 248 over 0 gives 124.
                        auto blend = [&](int k, int v) { return (k * m + v * (126 - m)) / 126; };
                        out = {blend(ink.r, b.r), blend(ink.g, b.g), blend(ink.b, b.b)};
                    }
                    px = pack(out, surface.layout);
                }
            }
        }
        pen += g.advance;
    }
    // A last call with an empty cell gives the callback the end of the text; its result is
    // ignored.
    if (callback && *callback) (*callback)(round_16(pen), round_16(y16 + descender), round_16(pen), round_16(y16 + ascender));
    return 1;
}

int OUTLINE_FACE::measure_outline_text(int flags, int size, const std::uint16_t* codes)
{
    if (!loaded_) return 0;
    set_outline_style(flags, size);
    std::int64_t sum = 0;
    for (const std::uint16_t* c = codes; *c; ++c) {
        const CACHED_GLYPH& g = get_cached_glyph(flags, size, *c);
        // The last glyph counts to the right edge of its bitmap, not by its advance. An advance of
        // 9 pixels followed by a glyph 7 wide with left at 1 pixel (64) measures 9 + 7 + 1 = 17.
        if (c[1] == 0) sum += static_cast<std::int64_t>(g.width) * 65536 + static_cast<std::int64_t>(g.left) * 1024 - 1;
        else sum += g.advance;
    }
    return round_16(sum);
}

// ---------------------------------------------------------------------------------------------------
// The module

OUTLINE_FONT_MODULE::OUTLINE_FONT_MODULE()
{
    // The faces exist for the module's whole life; opening and closing only fills and empties
    // them.
    for (auto& f : faces_) f = std::make_unique<OUTLINE_FACE>();
}

OUTLINE_FONT_MODULE::~OUTLINE_FONT_MODULE() = default;

OUTLINE_FONT_MODULE& outline_fonts()
{
    static OUTLINE_FONT_MODULE module;
    return module;
}

void OUTLINE_FONT_MODULE::set_folders(const std::string& base_data_folder, const std::string& fonts_folder)
{
    base_folder_ = base_data_folder;
    fonts_folder_ = fonts_folder.substr(0, 259);
    folders_set_ = true;
    // Makes the next font_list() read the new folder.
    scanned_ = false;
    list_.clear();
}

void OUTLINE_FONT_MODULE::use_default_folders()
{
    if (folders_set_) return;
    const char* base = get_environment_folder("KQ_DATA");
    std::string fonts = get_data_path("KQ_DATA", "FONTS");
    // An answer that is empty or has no folder in front counts as not found, and the second
    // variable is tried.
    if (fonts.empty() || fonts == "FONTS") fonts = get_data_path("ZEV_DATA", "FONTS");
    set_folders(native_path(base ? base : ""), native_path(fonts.c_str()));
}

void OUTLINE_FONT_MODULE::reset()
{
    for (auto& f : faces_) f->close();
    list_.clear();
    scanned_ = false;
    folders_set_ = false;
    base_folder_.clear();
    fonts_folder_.clear();
    font_choice_ = font_choice_built_in;
}

// Walks the font's table directory to its name table and returns the first usable record with id
// 4, the full name. The streams have no handler, so a bad read just throws, and the result is
// empty.
std::string read_font_display_name(const std::vector<std::uint8_t>& file)
{
    try {
        INPUT_STREAM s(file.data(), static_cast<std::uint32_t>(file.size()), nullptr);
        s.read_uint32();
        const std::uint16_t tables = s.read_uint16();
        s.skip(6);
        for (int t = 0; t < tables; ++t) {
            const std::uint32_t tag = s.read_uint32();
            s.read_uint32();
            const std::uint32_t offset = s.read_uint32();
            s.read_uint32();
            if (tag != make_tag('n', 'a', 'm', 'e')) continue;
            INPUT_STREAM name(file.data(), static_cast<std::uint32_t>(file.size()), nullptr);
            name.seek(offset);
            name.read_uint16();
            const std::uint16_t count = name.read_uint16();
            const std::uint16_t storage = name.read_uint16();
            for (int r = 0; r < count; ++r) {
                name.read_uint16();
                name.read_uint16();
                name.read_uint16();
                const std::uint16_t id = name.read_uint16();
                const std::uint16_t text_length = name.read_uint16();
                const std::uint16_t text_offset = name.read_uint16();
                if (id != 4) continue;
                // Summed in 64 bits so that a large table offset cannot wrap past the size check.
                const std::uint64_t at = static_cast<std::uint64_t>(offset) + storage + text_offset;
                // Latin text in UTF-16 starts with a zero byte, so such records are passed over in
                // favour of a single-byte one.
                if (at >= file.size() || file[at] == 0) continue;
                const std::size_t n = std::min<std::size_t>({text_length, 254, file.size() - at});
                std::string text(reinterpret_cast<const char*>(file.data() + at), n);
                return text.substr(0, text.find('\0'));
            }
            return {};
        }
    } catch (const FONT_ERROR&) {
    }
    return {};
}

void OUTLINE_FONT_MODULE::scan_fonts_folder()
{
    use_default_folders();
    // Set even if nothing is found, so an empty or missing folder is not read again at each call.
    scanned_ = true;
    list_.clear();
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(fonts_folder_, ec)) {
        const std::string name = entry.path().filename().string();
        const std::string ext = lower(entry.path().extension().string());
        // "*.tt?": .ttf, .ttc and the like.
        if (ext.size() == 4 && ext.compare(0, 3, ".tt") == 0 && entry.is_regular_file(ec)) names.push_back(name);
    }
    // Directory order is unspecified, and a font choice is an index into this list, so the order
    // must be repeatable.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (list_.size() >= static_cast<std::size_t>(largest_font_list)) break;
        if (!drawable_extension(name)) continue;
        std::vector<std::uint8_t> bytes;
        if (!read_file((std::filesystem::path(fonts_folder_) / name).string(), bytes)) continue;
        FONT_LIST_ENTRY e;
        e.file_name = name;
        e.display_name = read_font_display_name(bytes);
        list_.push_back(std::move(e));
    }
}

const std::vector<FONT_LIST_ENTRY>& OUTLINE_FONT_MODULE::font_list()
{
    if (!scanned_) scan_fonts_folder();
    return list_;
}

int OUTLINE_FONT_MODULE::get_font_count() { return static_cast<int>(font_list().size()); }

void OUTLINE_FONT_MODULE::get_font_name(int i, char* buffer, int length)
{
    if (!buffer || length <= 0) return;
    std::string text;
    if (i == font_choice_bitmap) text = without_translator_note("Traditional<%s - COMMENT - fonts>");
    else if (i == font_choice_built_in) text = without_translator_note("Futuristic<%s - COMMENT - fonts>");
    else if (i >= 0 && i < get_font_count())
        text = list_[i].display_name.empty() ? list_[i].file_name : list_[i].display_name;
    // One byte is kept for the terminator: with length 4, "Traditional" is cut to "Tra". An
    // unknown index gives an empty string.
    const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(length - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

// A choice outside the list leaves the former one in place. Open faces are not touched; the choice
// counts at the next open_outline_face.
void OUTLINE_FONT_MODULE::set_font_choice(int choice)
{
    const int count = get_font_count();
    if (choice == font_choice_bitmap || choice == font_choice_built_in || (choice >= 0 && choice < count))
        font_choice_ = choice;
}

int OUTLINE_FONT_MODULE::open_outline_face(OUTLINE_FACE_KIND kind)
{
    static const char* const built_in[] = {"small.olf", "medium.olf", "large.olf", "symbol.ttf"};
    OUTLINE_FACE& f = face(kind);
    f.close();
    use_default_folders();
    const std::filesystem::path base(base_folder_);
    const std::string built_in_path = (base / built_in[static_cast<int>(kind)]).string();
    // The symbol face ignores the user's choice. get_font_count() also fills list_ if needed,
    // before it is indexed.
    if (kind != OUTLINE_FACE_KIND::symbol && font_choice_ >= 0 && font_choice_ < get_font_count()) {
        const FONT_LIST_ENTRY& entry = list_[font_choice_];
        const std::string path = (std::filesystem::path(fonts_folder_) / entry.file_name).string();
        if (entry.face_index == 0 && f.open(path)) return 1;
        // A user font that cannot be drawn is refused; the built-in face stands in for it.
        debug_text("open_outline_face() : font '%s' is damaged or not a TrueType font", path.c_str());
        REPORT_ERROR();
    }
    // A result of 1 means that some face opened, not necessarily the chosen one; after 0 the face
    // stays closed.
    return f.open(built_in_path) ? 1 : 0;
}

void OUTLINE_FONT_MODULE::close_outline_face(OUTLINE_FACE_KIND kind) { face(kind).close(); }
