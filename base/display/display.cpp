// The display model: the records of a page, adding and clearing them within the fixed limits.
#include "base/display/display.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/display/bitmap_font.h"
#include "base/display/draw.h"
#include "base/display/picture.h"
#include "base/display/printing.h"
#include "base/display_services.h"
#include "base/input_state.h"
#include "base/report.h"

namespace {

DISPLAY_HOOKS hooks;
// Not owned. The destructor resets it when the current display goes away.
DISPLAY* current = nullptr;

// Serves requests from base code that knows nothing of DISPLAY. The result is the new object's
// index, or -1 without a current display or when the page is full.
int add_requested_object(const DISPLAY_OBJECT_REQUEST& request)
{
    if (!current) return -1;
    return current->add_object(request.type, request.left_x, 0, request.right_x, 0, 0, request.row, 0, 0, 0,
                               text_format::left, static_cast<std::int16_t>(request.font),
                               static_cast<std::int16_t>(request.colour), request.text, 0, request.action,
                               request.parameter, static_cast<std::int16_t>(request.area));
}

void initialise_area(AREA& area, DISPLAY* display, std::int16_t index, int x1, int y1, int x2, int y2,
                     std::uint8_t columns, const std::uint8_t* column_weights, std::uint8_t rows,
                     const std::uint8_t* row_weights, std::int32_t flags, std::int16_t colour, std::int16_t owner)
{
    if (owner == -1) {
        if (x2 < x1) std::swap(x1, x2);
        if (y2 < y1) std::swap(y1, y2);
    } else {
        // A menu ignores the rectangle, columns and rows it was given. It starts empty at the
        // origin, and DISPLAY::add_object widens and lengthens it with each item.
        x1 = y1 = x2 = y2 = 0;
        columns = 1;
        rows = 0;
        column_weights = row_weights = nullptr;
    }
    area.x1 = std::max(x1, 0);
    area.y1 = std::max(y1, 0);
    area.x2 = std::min(x2, 799);
    area.y2 = std::min(y2, 599);
    area.first_row = 2147483647;
    area.last_row = 0;
    area.wanted_top_row = -1;
    area.highlighted_object = -1;
    // AREA::draw takes -1 to mean that no layout has run yet.
    area.first_visible = -1;
    area.object_list.clear();
    area.visible = 1;
    area.has_scroll_bar = 0;
    area.flags = flags;
    area.colour = colour;
    area.owner_object = owner;
    area.index = index;
    area.display = display;
    area.columns = columns;
    area.visible_rows = rows;
    // A grid keeps the zero weights of its blank record.
    if (area.is_grid()) return;
    // Weights are copied only for 1 to 29 entries; otherwise every weight is 1. Three columns
    // weighted 2, 1, 3 give 2, 1, 3 and then 1 in each remaining slot, so nothing is read past the
    // caller's three.
    const bool copy_columns = column_weights && columns >= 1 && columns <= 29;
    const bool copy_rows = row_weights && rows >= 1 && rows <= 29;
    for (int i = 0; i < area_max_columns; ++i) {
        area.column_weights[i] = copy_columns && i < columns ? column_weights[i] : 1;
        area.row_weights[i] = copy_rows && i < rows ? row_weights[i] : 1;
    }
}

}  // namespace

// Null text gives an empty string, and a size of 0 writes nothing at all. With size 4, "abcdef" is
// stored as "abc". The two buffers must not overlap.
void copy_text(char* buffer, std::size_t size, const char* text)
{
    if (size == 0) return;
    std::size_t length = text ? std::strlen(text) : 0;
    if (length > size - 1) length = size - 1;
    if (length) std::memcpy(buffer, text, length);
    buffer[length] = 0;
}

// All records are built here, and adding an area or object only reuses a slot, so references to
// records stay valid while a page grows.
DISPLAY::DISPLAY(std::int32_t mirror) : areas(display_area_slots), objects(display_object_slots), is_mirror(mirror)
{
    area_order.reserve(display_area_slots);
    top_objects.reserve(display_object_slots);
    // A one-character name that is neither empty nor an ordinary path, so the first draw finds a
    // difference and sets up the background.
    background_name[0] = 1;
    background_name[1] = 0;
}

DISPLAY::~DISPLAY()
{
    // The objects let go of their pictures first, because the cached picture is freed below only
    // when no object uses it.
    release_contents();
    if (current == this) set_current_display(nullptr);
    free_unused_picture_cache();
}

void DISPLAY::release_contents()
{
    // Goes through every slot, not just those counted: clear can reset the counts while old
    // records still hold pictures.
    for (AREA& a : areas) a.release();
    for (GUIO& o : objects) o.release();
    drag_picture.reset();
    background_picture.reset();
}

void DISPLAY::clear(std::int32_t free_objects)
{
    shortcut_object = -1;
    shortcut_key = 0;
    // When this is skipped, the old records keep their pictures until add_area or add_object
    // reuses the slot. The loops need the old counts, so they must run before the counts are
    // reset.
    if (!resync_pending && free_objects == 1) {
        for (int i = 0; i < area_count; ++i) areas[i].release();
        for (int i = 0; i < object_count; ++i) objects[i].release();
    }
    input_state = input_tracking;
    area_order.clear();
    top_objects.clear();
    object_count = 0;
    area_count = 0;
    open_menu_area = scroll_area = drag_object = focus_object = refused_object = -1;
    refused_character = 0;
    // The next draw then lays out the areas again, and additions until then do not count as
    // changes to a drawn page. The background name and picture stay, so an unchanged background is
    // not loaded again.
    drawn = 0;
    changed_objects.clear();
    changed_overflow = 0;
    drag_start_x = drag_start_y = 0;
    std::fill(std::begin(drag_origin), std::end(drag_origin), 0);
    objects_overflow = areas_overflow = 0;
    draw_received = resync_pending = 0;
    dimmed = 0;
    drag_picture.reset();
}

std::int16_t DISPLAY::add_area(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                               std::uint8_t columns, const std::uint8_t* column_weights, std::uint8_t rows,
                               const std::uint8_t* row_weights, std::int32_t flags, std::int16_t colour,
                               std::int16_t owner_object)
{
    // A page that grows after it was drawn is drawn whole again.
    if (drawn) changed_overflow = 1;
    if (area_count >= display_area_limit) {
        areas_overflow = 1;
        return -1;
    }
    const std::int16_t index = area_count;
    AREA& a = areas[index];
    // The slot may still hold a record of an earlier page.
    a.release();
    a = AREA{};
    initialise_area(a, this, index, x1, y1, x2, y2, columns, column_weights, rows, row_weights, flags, colour,
                    owner_object);
    if (area_order.size() >= static_cast<std::size_t>(display_area_slots))
        REPORT_ERROR();
    else
        area_order.push_back(index);
    ++area_count;
    return index;
}

std::int16_t DISPLAY::add_object(std::int32_t type, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                 std::int32_t column, std::int32_t row, std::int32_t box_flags,
                                 std::int16_t fill_colour, std::int16_t highlight_colour, std::int32_t text_format,
                                 std::int16_t font, std::int16_t text_colour, const char* text,
                                 std::int32_t max_length, std::int32_t action, std::int32_t parameter,
                                 std::int16_t area_index)
{
    if (drawn) changed_overflow = 1;
    if (object_count >= display_object_limit) {
        objects_overflow = 1;
        return -1;
    }
    // An area that does not exist (a refused one included) takes the object to the top level.
    if (!valid_area(area_index)) area_index = -1;
    const std::int16_t index = object_count;
    GUIO& o = objects[index];
    o.release();
    o = GUIO{};

    // A diagonal keeps its end points as given, since sorting them could flip its slope:
    // (10,50)-(60,20) would become (10,20)-(60,50).
    const bool diagonal = (box_flags & 0x400) && !(box_flags & 0x4000);
    if (!diagonal) {
        if (x2 < x1) std::swap(x1, x2);
        if (y2 < y1) std::swap(y1, y2);
    }
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, 799);
    y2 = std::min(y2, 599);

    AREA* owner_area = area_index == -1 ? nullptr : &areas[area_index];
    if (owner_area && owner_area->is_menu()) {
        AREA& menu = *owner_area;
        char item[guio_text_size];
        // The five spaces indent the item and leave room for 250 characters of text. No terminator
        // is written here; the next call adds it.
        std::memcpy(item, "     ", 5);
        copy_text(item + 5, sizeof item - 5, text);
        copy_text(o.text, sizeof o.text, item);
        // The menu's x1 is 0 at this stage, so x2 follows the widest item: a text 140 wide gives
        // 155, and a later one of 90 leaves it there.
        menu.x2 = std::max({menu.x2, text_width(font, o.text) + 15, 125});
        if (menu.columns <= 1)
            column = 0;
        else
            column = ((menu.object_list.empty() ? 0 : objects[menu.object_list.back()].column) + 1) % menu.columns;
        // The caller's row is replaced by the number of rows so far, so items stack in the order
        // added.
        row = menu.visible_rows;
        menu.y2 += text_height(font) + 6;
        // The count is a single byte; stopping at 255 keeps it from wrapping round to 0.
        if (menu.visible_rows < 255) ++menu.visible_rows;
        o.shaded = row % 2;
    } else {
        copy_text(o.text, sizeof o.text, text);
    }
    o.column = column;
    o.row = row;
    // The given_ fields hold the rectangle after sorting and clamping, not the raw arguments.
    o.x1 = o.given_x1 = x1;
    o.y1 = o.given_y1 = y1;
    o.x2 = o.given_x2 = x2;
    o.y2 = o.given_y2 = y2;
    o.type = type;
    o.box_flags = box_flags;
    o.fill_colour = fill_colour;
    o.highlight_colour = highlight_colour;
    o.text_format = text_format;
    o.font = font;
    o.text_colour = text_colour;
    o.max_length = max_length;
    o.action = action;
    o.parameter = parameter;
    o.area = area_index;
    o.index = index;
    o.display = this;
    // Measured on the stored copy, so a 300-character text puts the caret at 255.
    o.caret = (type & guio_type::text_field) && (type & guio_type::caret_at_end) ? static_cast<std::int32_t>(std::strlen(o.text)) : -1;
    if ((type & guio_type::text_field) && text) {
        // The caller's own writable buffer: it holds at least the text given and the longest text the field
        // allows, and never more than an object's text is written into it.
        o.edit_buffer = const_cast<char*>(text);
        // A negative max_length marks a hint, so its size alone counts: "abc" with -20 gives 21
        // bytes, terminator included.
        const long longest = std::max<long>(static_cast<long>(std::strlen(text)), std::labs(max_length)) + 1;
        o.edit_buffer_size = static_cast<std::int32_t>(std::min<long>(longest, guio_text_size));
    }
    o.menu_area = o.drop_target = -1;
    o.stamp = static_cast<std::uint32_t>(::input_state.clock_now);

    ++object_count;
    if (owner_area) {
        // The area sorts its list by row, so the object's row must be set before this.
        owner_area->add_object(index);
    } else if (top_objects.size() >= static_cast<std::size_t>(display_object_slots)) {
        REPORT_ERROR();
    } else {
        top_objects.push_back(index);
    }
    return index;
}

std::int32_t DISPLAY::get_object_action(std::int16_t index) const
{
    // An invalid index gives 0, just like an object whose action is 0.
    return valid_object(index) ? objects[index].action : 0;
}

std::int32_t DISPLAY::get_object_param(std::int16_t index) const
{
    return valid_object(index) ? objects[index].parameter : 0;
}

void set_display_hooks(const DISPLAY_HOOKS& new_hooks) { hooks = new_hooks; }
const DISPLAY_HOOKS& get_display_hooks() { return hooks; }

void set_current_display(DISPLAY* display)
{
    current = display;
    // Works on a copy of the service table and changes one entry, so the other services stay as
    // they were.
    DISPLAY_SERVICES services = get_display_services();
    services.add_object = display ? add_requested_object : nullptr;
    set_display_services(services);
    set_progress_bar_dimmer(display ? dim_current_display : nullptr);
}

DISPLAY* current_display() { return current; }

void dim_current_display()
{
    // DISPLAY::dim ignores repeated calls until clear resets its flag, so the page is not darkened
    // twice.
    if (current) current->dim();
}
