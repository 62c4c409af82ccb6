// Drawing one GUI object (box, picture, markers, text), highlighting it, giving it a new text, and the
// one-entry cache through which picture objects share the picture loaded last.
#include <cstring>
#include <string>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/display_internal.h"
#include "base/display/draw.h"
#include "base/display/graphics.h"
#include "base/display/picture.h"
#include "base/input_state.h"
#include "base/report.h"

namespace {

// use_count is the number of objects whose shares_cached_picture is set. The picture may be
// replaced only at zero, but it stays loaded at zero, so the next object with the same path finds
// it ready.
struct PICTURE_CACHE {
    char path[background_name_size] = {};
    std::unique_ptr<PICTURE> picture;
    std::int16_t use_count = 0;
};
PICTURE_CACHE cache;

// Masks: width, height, then the cells row by row.
// clang-format off
constexpr std::uint8_t tick_mask[] = {7, 7,
    0,0,0,0,0,0,1,
    0,0,0,0,0,1,1,
    0,0,0,0,1,1,0,
    1,0,0,1,1,0,0,
    1,1,1,1,0,0,0,
    0,1,1,0,0,0,0,
    0,0,1,0,0,0,0};
constexpr std::uint8_t outline_triangle_mask[] = {6, 11,
    1,0,0,0,0,0,
    1,1,0,0,0,0,
    1,0,1,0,0,0,
    1,0,0,1,0,0,
    1,0,0,0,1,0,
    1,0,0,0,0,1,
    1,0,0,0,1,0,
    1,0,0,1,0,0,
    1,0,1,0,0,0,
    1,1,0,0,0,0,
    1,0,0,0,0,0};
constexpr std::uint8_t big_arrow_up_mask[] = {7, 10,
    0,0,0,1,0,0,0,
    0,0,1,1,1,0,0,
    0,1,1,1,1,1,0,
    1,1,1,1,1,1,1,
    0,0,1,1,1,0,0,
    0,0,1,1,1,0,0,
    0,0,1,1,1,0,0,
    0,0,1,1,1,0,0,
    0,0,1,1,1,0,0,
    0,0,1,1,1,0,0};
constexpr std::uint8_t big_arrow_down_mask[] = {7, 10,
    0,0,1,1,1,0,0,
    0,0,1,1,1,0,0,
    0,0,1,1,1,0,0,
    0,0,1,1,1,0,0,
    0,0,1,1,1,0,0,
    0,0,1,1,1,0,0,
    1,1,1,1,1,1,1,
    0,1,1,1,1,1,0,
    0,0,1,1,1,0,0,
    0,0,0,1,0,0,0};
// clang-format on

void draw_marker(const std::uint8_t* mask, int x, int centre_top, int centre_bottom, std::uint16_t colour)
{
    // Centres the mask between the two rows, both included. A mask 7 high between rows 10 and 30
    // starts at 10 + (21 - 7) / 2 = 17, which leaves 7 rows free on either side.
    draw_mask(x, centre_top + (centre_bottom - centre_top + 1 - mask[1]) / 2, colour, mask);
}

}  // namespace

// clang-format off
const std::uint8_t menu_arrow_left_mask[] = {4, 7,
    0,0,0,1,
    0,0,1,1,
    0,1,1,1,
    1,1,1,1,
    0,1,1,1,
    0,0,1,1,
    0,0,0,1};
const std::uint8_t menu_arrow_right_mask[] = {4, 7,
    1,0,0,0,
    1,1,0,0,
    1,1,1,0,
    1,1,1,1,
    1,1,1,0,
    1,1,0,0,
    1,0,0,0};
const std::uint8_t menu_arrow_up_mask[] = {7, 4,
    0,0,0,1,0,0,0,
    0,0,1,1,1,0,0,
    0,1,1,1,1,1,0,
    1,1,1,1,1,1,1};
const std::uint8_t menu_arrow_down_mask[] = {7, 4,
    1,1,1,1,1,1,1,
    0,1,1,1,1,1,0,
    0,0,1,1,1,0,0,
    0,0,0,1,0,0,0};
// clang-format on

bool display_shown(const DISPLAY* own)
{
    // The current display decides whenever there is one; the object's own is asked only in its
    // absence.
    const DISPLAY* shown = current_display() ? current_display() : own;
    return shown && shown->drawn;
}

// The pointer is borrowed from the cache or from the object, and is null until a picture has been
// obtained.
const PICTURE* GUIO::picture() const { return shares_cached_picture ? cache.picture.get() : own_picture.get(); }

namespace {

// Gives back the share or frees the object's own copy. The shared picture itself stays in the
// cache.
void release_picture(GUIO& object)
{
    if (object.shares_cached_picture) {
        --cache.use_count;
        object.shares_cached_picture = false;
    }
    object.own_picture.reset();
}

// For a picture object, text is the file path. If A and B both show one file, the count is 2; C,
// with another file, then keeps a picture of its own, because replacing the cached one would
// change A and B.
void obtain_picture(GUIO& object)
{
    if (cache.picture && std::strcmp(cache.path, object.text) == 0) {
        object.shares_cached_picture = true;
        ++cache.use_count;
        return;
    }
    std::unique_ptr<PICTURE> loaded = load_picture(object.text);
    // A failed load leaves the object without a picture, and draw() tries again the next time.
    if (!loaded) return;
    if (cache.use_count <= 0) {
        cache.picture = std::move(loaded);
        copy_text(cache.path, sizeof cache.path, object.text);
        cache.use_count = 1;
        object.shares_cached_picture = true;
    } else {
        object.own_picture = std::move(loaded);
    }
}

}  // namespace

// Draws from back to front: background or picture, box, markers, text. Returns the position of the
// separator in an alternating text, otherwise -1.
int GUIO::draw(int refresh)
{
    // Shading is applied to the stored colour, so the flag is cleared at once; otherwise each
    // redraw would shade the result again.
    if (shaded) {
        shaded = 0;
        fill_colour = static_cast<std::int16_t>(shade_pixel(static_cast<std::uint16_t>(fill_colour), 110));
    }
    if (refresh) saved_background.reset();
    // A box without fill lets the screen show through, so what lies under it is kept for later
    // redraws. This has to come before anything is drawn, and refresh throws away an outdated copy
    // first.
    if (!(box_flags & box_style::fill) && !saved_background) saved_background = grab_picture(x1, y1, x2, y2);
    if ((type & guio_type::picture) && !picture()) obtain_picture(*this);
    if (picture()) put_picture(x1, y1, picture());

    std::uint32_t style = static_cast<std::uint32_t>(box_flags);
    // A framed box shows its highlight by looking pressed in, unless its type asks for the
    // highlight colour alone. The pressed look also moves the contents by 2 pixels.
    if (highlighted && (style & box_style::frame) && !(type & guio_type::fill_highlight)) style |= box_style::inverted;
    const std::uint16_t box_colour = static_cast<std::uint16_t>(highlighted ? highlight_colour : fill_colour);
    draw_box(x1, y1, x2, y2, style, box_colour, static_cast<std::uint16_t>(text_colour));
    const int offset = (style & box_style::inverted) ? 2 : 0;

    // Keeps the markers visible on a black box.
    const std::uint16_t marker_colour = static_cast<std::uint16_t>(fill_colour) == colour_black ? colour_light_grey : colour_black;
    const bool has_text = text[0] != 0 && !(type & guio_type::picture);
    if (menu_area != -1 && display && display->valid_area(menu_area) && !(type & guio_type::no_menu_arrow)) {
        const AREA& menu = display->area(menu_area);
        int mx = 0, my = 0;
        menu.menu_position(mx, my);
        const int width = menu.x2 - menu.x1, height = menu.y2 - menu.y1;
        const std::uint8_t* arrow = nullptr;
        // Points towards where the menu will open. Above and below are tested before left and
        // right: a menu covering rows 10 to 60 beside a box starting at row 100 gives the up
        // arrow, wherever it lies sideways. A menu that overlaps the box gets none.
        if (my + height < y1)
            arrow = menu_arrow_up_mask;
        else if (my > y2)
            arrow = menu_arrow_down_mask;
        else if (mx + width < x1)
            arrow = menu_arrow_left_mask;
        else if (mx > x2)
            arrow = menu_arrow_right_mask;
        if (arrow) {
            int ax;
            // Without text the arrow is centred. With text it goes to an end, 4 pixels in: for x2
            // = 100 and a mask 7 wide it covers columns 90 to 96.
            if (!has_text)
                ax = x1 + (x2 - x1 + 1 - arrow[0]) / 2;
            else if (arrow == menu_arrow_left_mask)
                ax = x1 + 4;
            else
                ax = x2 - 4 - arrow[0] + 1;
            draw_marker(arrow, ax + offset, y1 + offset, y2 + offset, marker_colour);
        }
    }
    if (type & guio_type::tick) draw_marker(tick_mask, x1 + 4 + offset, y1 + offset, y2 + offset, marker_colour);
    // Right-end markers: masks with the bitmap fonts, the symbol face's characters with the outline faces.
    const struct {
        std::int32_t bit;
        const std::uint8_t* mask;
        std::uint16_t colour;
        const char* symbol;
    } markers[] = {{guio_type::marker_triangle, outline_triangle_mask, colour_orange, "+"},
                   {guio_type::marker_up, big_arrow_up_mask, colour_orange, ","},
                   {guio_type::marker_down, big_arrow_down_mask, colour_red, "-"}};
    const bool symbol_markers = draws_with_outline_face(0);
    for (const auto& marker : markers) {
        if (!(type & marker.bit)) continue;
        if (symbol_markers)
            draw_text_box(x1 + offset, y1 + offset, x2 - 4 + offset, y2 + offset, text_format::right, 0,
                          static_cast<std::uint16_t>(text_colour), marker.symbol);
        else
            draw_marker(marker.mask, x2 - 4 - marker.mask[0] + 1 + offset, y1 + offset, y2 + offset, marker.colour);
    }

    // The text of a picture object is its file path and must not appear on the screen.
    if (type & guio_type::picture) return -1;

    int cut = -1;
    if (type & guio_type::alternating) {
        // The text is cut in place for the length of the draw and mended afterwards. If the
        // separator is at position 2, the first two characters are drawn and 2 is returned, so the
        // caller can find the other text behind it.
        if (const char* separator = std::strchr(text, alternating_separator)) {
            cut = static_cast<int>(separator - text);
            text[cut] = 0;
        }
    }
    draw_text_box(x1 + offset, y1 + offset, x2 + offset, y2 + offset, text_format, font,
                  static_cast<std::uint16_t>(text_colour), text, caret);
    if (cut >= 0) text[cut] = alternating_separator;
    return cut;
}

namespace {

// Skips boxes whose look cannot change: those with neither fill nor frame, and those whose
// highlight colour equals the fill colour.
void redraw_highlight(GUIO& object)
{
    if (!(object.box_flags & (box_style::fill | box_style::frame))) return;
    if ((object.type & guio_type::fill_highlight) && object.fill_colour == object.highlight_colour) return;
    // Without this an unfilled box would be drawn over its own old text.
    if (object.saved_background) put_picture(object.x1, object.y1, object.saved_background.get());
    object.draw(0);
    update_screen(object.x1, object.y1, object.x2, object.y2);
}

// Null when the object has no display or its area number is not valid there.
AREA* area_of(GUIO& object)
{
    return object.display && object.display->valid_area(object.area) ? &object.display->area(object.area) : nullptr;
}

}  // namespace

void GUIO::highlight()
{
    highlighted = 1;
    stamp = static_cast<std::uint32_t>(::input_state.clock_now);
    redraw_highlight(*this);
    if (AREA* a = area_of(*this)) a->highlighted_object = index;
}

// The area's record is cleared only if it still names this object. If 5 was highlighted before 3
// is switched off, the area keeps 5.
void GUIO::unhighlight()
{
    highlighted = 0;
    stamp = static_cast<std::uint32_t>(::input_state.clock_now);
    redraw_highlight(*this);
    if (AREA* a = area_of(*this); a && a->highlighted_object == index) a->highlighted_object = -1;
}

// Replaces the text and, if asked and the display is shown, redraws the object at once. A null
// text is reported and the old one kept.
void GUIO::set_text(const char* new_text, int redraw)
{
    if (!new_text) {
        REPORT_ERROR();
        return;
    }
    // The picture belongs to the old path; the next draw loads the one the new text names.
    if (type & guio_type::picture) release_picture(*this);
    // A caller may have edited text in place and pass it back; the copy onto itself is skipped,
    // but the edit buffer and the screen still follow.
    if (new_text != text) copy_text(text, sizeof text, new_text);
    if ((type & guio_type::text_field) && edit_buffer && edit_buffer_size > 0)
        copy_text(edit_buffer, static_cast<std::size_t>(edit_buffer_size), text);
    if (redraw && display_shown(display)) {
        // The clean background goes back on the screen first, so that the copy draw() then grabs
        // does not contain the old text.
        if (saved_background) put_picture(x1, y1, saved_background.get());
        saved_background.reset();
        draw(0);
        update_screen(x1, y1, x2, y2);
    }
}

void GUIO::release()
{
    saved_background.reset();
    release_picture(*this);
}

// Reads the colours as pixels of the server's format and stores them in this PC's own. The bits of
// which choose them: 1 fill, 2 highlight, 4 text, so 5 converts fill and text. Run it once per
// received colour, since a converted one is no longer in the server's format.
void GUIO::convert_colours(int server_rgb565, int which)
{
    const PIXEL_FORMAT server = server_rgb565 ? pixel_format_565() : pixel_format_555();
    auto convert = [&](std::int16_t& colour) {
        int red, green, blue;
        pixel_to_rgb(static_cast<std::uint16_t>(colour), red, green, blue, &server);
        colour = static_cast<std::int16_t>(rgb_to_pixel(red, green, blue));
    };
    if (which & 1) convert(fill_colour);
    if (which & 2) convert(highlight_colour);
    if (which & 4) convert(text_colour);
}

const char* picture_cache_path() { return cache.path; }
int picture_cache_use_count() { return cache.use_count; }
const PICTURE* picture_cache_picture() { return cache.picture.get(); }

// A picture still in use is kept, because the sharing objects reach it through the cache.
void free_unused_picture_cache()
{
    if (cache.use_count <= 0) {
        cache.picture.reset();
        cache.path[0] = 0;
        cache.use_count = 0;
    }
}

// Empties the cache whatever the count, so it belongs where no object shares the picture any more:
// one that did would find nothing, or a later picture, in its place.
void reset_picture_cache() { cache = PICTURE_CACHE{}; }
