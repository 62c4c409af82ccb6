// Writing the display protocol: the parts of a page, input, part requests and live changes.
#include "base/net/display_protocol.h"

#include <algorithm>
#include <cstring>

#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "base/net/net_buffer.h"
#include "base/report.h"

namespace {

// The length must equal the number of spaces in this literal, because wire_object compares and
// skips exactly that many characters.
constexpr char menu_indent[] = "     ";
constexpr std::size_t menu_indent_length = 5;

// A match lets write_objects clear the object_bit::look bits and send a reference instead. A field
// covered by that mask but not compared here would be lost without notice, so the two have to
// change together. Position, text and action are left out on purpose, since objects that differ in
// them can still share a look.
bool same_look(const WIRE_OBJECT& a, const WIRE_OBJECT& b)
{
    return a.type == b.type && a.box_flags == b.box_flags && a.fill_colour == b.fill_colour &&
           a.highlight_colour == b.highlight_colour && a.text_format == b.text_format && a.font == b.font &&
           a.text_colour == b.text_colour;
}

// The bits of the fields that are not zero (the text when not empty).
std::uint32_t full_mask(const WIRE_OBJECT& w)
{
    namespace b = object_bit;
    // A missing bit stands for zero, so a field holding -1 still counts as set and is written out.
    std::uint32_t mask = 0;
    if (w.type) mask |= b::type;
    if (w.box_flags) mask |= b::box_flags;
    if (w.edit_buffer) mask |= b::edit_buffer;
    if (w.x1) mask |= b::x1;
    if (w.y1) mask |= b::y1;
    if (w.x2) mask |= b::x2;
    if (w.y2) mask |= b::y2;
    if (w.column) mask |= b::column;
    if (w.row) mask |= b::row;
    if (w.fill_colour) mask |= b::fill_colour;
    if (w.highlight_colour) mask |= b::highlight_colour;
    if (w.text_format) mask |= b::text_format;
    if (w.font) mask |= b::font;
    if (w.text_colour) mask |= b::text_colour;
    if (w.text[0]) mask |= b::text;
    if (w.max_length) mask |= b::max_length;
    if (w.action) mask |= b::action;
    if (w.parameter) mask |= b::parameter;
    if (w.area) mask |= b::area;
    return mask;
}

// The bits of the fields that differ from the previous page's object, and the delta bit.
std::uint32_t delta_mask(const WIRE_OBJECT& w, const WIRE_OBJECT& p)
{
    namespace b = object_bit;
    // The delta bit is set even when nothing differs, so an unchanged object shrinks to its
    // four-byte mask. A missing bit here means "as before", not zero: an x1 that goes from 10 to 0
    // still sets its bit and sends the 0.
    std::uint32_t mask = b::delta;
    if (w.type != p.type) mask |= b::type;
    if (w.box_flags != p.box_flags) mask |= b::box_flags;
    if (w.edit_buffer != p.edit_buffer) mask |= b::edit_buffer;
    if (w.x1 != p.x1) mask |= b::x1;
    if (w.y1 != p.y1) mask |= b::y1;
    if (w.x2 != p.x2) mask |= b::x2;
    if (w.y2 != p.y2) mask |= b::y2;
    if (w.column != p.column) mask |= b::column;
    if (w.row != p.row) mask |= b::row;
    if (w.fill_colour != p.fill_colour) mask |= b::fill_colour;
    if (w.highlight_colour != p.highlight_colour) mask |= b::highlight_colour;
    if (w.text_format != p.text_format) mask |= b::text_format;
    if (w.font != p.font) mask |= b::font;
    if (w.text_colour != p.text_colour) mask |= b::text_colour;
    // Compares the contents up to the terminator, so leftover bytes after it cannot make equal
    // texts look different.
    if (std::strcmp(w.text, p.text) != 0) mask |= b::text;
    if (w.max_length != p.max_length) mask |= b::max_length;
    if (w.action != p.action) mask |= b::action;
    if (w.parameter != p.parameter) mask |= b::parameter;
    if (w.area != p.area) mask |= b::area;
    return mask;
}

// Weighs one form of an object against another in write_objects. It leaves out the mask, which
// costs four bytes in either form, and counts only the characters of the text. With the bits x1
// and text and the text "OK" the result is 2 + 2 = 4. The result only picks a form and is never
// written to the message.
std::size_t form_size(const WIRE_OBJECT& w, std::uint32_t mask)
{
    namespace b = object_bit;
    // Each width repeats the size of the matching write call in write_fields: 4 for int32, 2 for
    // int16, 1 for a byte. A field whose type changes there needs its width changed here too. Text
    // is missing because its size depends on the object.
    static constexpr struct {
        std::uint32_t bit;
        std::size_t width;
    } widths[] = {{b::type, 4},        {b::box_flags, 4},        {b::edit_buffer, 4}, {b::x1, 2},
                  {b::y1, 2},          {b::x2, 2},               {b::y2, 2},          {b::column, 1},
                  {b::row, 2},         {b::fill_colour, 2},      {b::highlight_colour, 2},
                  {b::text_format, 4}, {b::font, 1},             {b::text_colour, 2}, {b::max_length, 2},
                  {b::action, 4},      {b::parameter, 4},        {b::area, 2},        {b::reference, 2}};
    std::size_t size = 0;
    for (const auto& f : widths)
        if (mask & f.bit) size += f.width;
    if (mask & b::text) size += std::strlen(w.text);
    return size;
}

// The mask goes first because nothing else in the message tells which fields follow. The order of
// the lines below is part of the format, so moving one changes what the other side reads. The
// reference index goes last and is written only when its bit is set, so callers pass -1 when there
// is none.
void write_fields(NET_BUFFER& out, const WIRE_OBJECT& w, std::uint32_t mask, std::int16_t reference)
{
    namespace b = object_bit;
    out.write_int32(static_cast<std::int32_t>(mask));
    if (mask & b::type) out.write_int32(w.type);
    if (mask & b::box_flags) out.write_int32(w.box_flags);
    if (mask & b::edit_buffer) out.write_int32(w.edit_buffer);
    if (mask & b::x1) out.write_int16(w.x1);
    if (mask & b::y1) out.write_int16(w.y1);
    if (mask & b::x2) out.write_int16(w.x2);
    if (mask & b::y2) out.write_int16(w.y2);
    if (mask & b::column) out.write_byte(w.column);
    if (mask & b::row) out.write_int16(w.row);
    if (mask & b::fill_colour) out.write_int16(w.fill_colour);
    if (mask & b::highlight_colour) out.write_int16(w.highlight_colour);
    if (mask & b::text_format) out.write_int32(w.text_format);
    if (mask & b::font) out.write_byte(w.font);
    if (mask & b::text_colour) out.write_int16(w.text_colour);
    if (mask & b::text) out.write_text(w.text);
    if (mask & b::max_length) out.write_int16(w.max_length);
    if (mask & b::action) out.write_int32(w.action);
    if (mask & b::parameter) out.write_int32(w.parameter);
    if (mask & b::area) out.write_int16(w.area);
    if (mask & b::reference) out.write_int16(reference);
}

// Unlike write_fields this has no mask: every field is written, zero or not, in a fixed order that
// also differs from the one there. It sends the object's current x1 to y2, where wire_object takes
// the given_ coordinates.
void write_state(NET_BUFFER& out, const GUIO& o)
{
    out.write_int32(o.type);
    out.write_int16(static_cast<std::int16_t>(o.x1));
    out.write_int16(static_cast<std::int16_t>(o.y1));
    out.write_int16(static_cast<std::int16_t>(o.x2));
    out.write_int16(static_cast<std::int16_t>(o.y2));
    out.write_byte(static_cast<std::uint8_t>(o.column));
    out.write_int16(static_cast<std::int16_t>(o.row));
    out.write_int32(o.box_flags);
    out.write_int16(o.fill_colour);
    out.write_int16(o.highlight_colour);
    out.write_int32(o.text_format);
    out.write_byte(static_cast<std::uint8_t>(o.font));
    out.write_int16(o.text_colour);
    out.write_text(o.text);
    out.write_int16(static_cast<std::int16_t>(o.max_length));
    out.write_int32(o.action);
    out.write_int32(o.parameter);
    out.write_int16(o.area);
    out.write_int32(o.remote_edit_buffer);
}

// The number is a fixed label handed in by the caller, not the position of the call in this file.
// It only serves to tell the failing sends apart in the message box.
void report_send_failure(int line)
{
    const std::string info = format_error_report("display.cpp", line);
    char caption[64];
    char text[512];
    format_message(caption, "Network Error");
    format_message(text, "Unable to send data.\nDebug Info: <%s - File debug info>\nThe Server PC is has probably quit the game",
                   info.c_str());
    show_message_box(caption, text);
}

}  // namespace

WIRE_OBJECT wire_object(const DISPLAY& display, int index)
{
    WIRE_OBJECT w;
    const GUIO& o = display.object(index);
    w.type = o.type;
    w.box_flags = o.box_flags;
    // A pointer means nothing on another machine, so an own edit buffer is sent as the object's
    // index plus one: object 0 gives 1, which keeps 0 free for "none". Without an own buffer the
    // number already held in remote_edit_buffer is passed on.
    w.edit_buffer = o.edit_buffer != nullptr ? index + 1 : o.remote_edit_buffer;
    w.x1 = static_cast<std::int16_t>(o.given_x1);
    w.y1 = static_cast<std::int16_t>(o.given_y1);
    w.x2 = static_cast<std::int16_t>(o.given_x2);
    w.y2 = static_cast<std::int16_t>(o.given_y2);
    w.column = static_cast<std::uint8_t>(o.column);
    w.row = static_cast<std::int16_t>(o.row);
    w.fill_colour = o.fill_colour;
    w.highlight_colour = o.highlight_colour;
    w.text_format = o.text_format;
    w.font = static_cast<std::uint8_t>(o.font);
    w.text_colour = o.text_colour;
    const char* text = o.text;
    // The area index is checked first, since area() is called with it. Only one indent is taken
    // off, so a menu text with seven leading spaces keeps two. The pointer moves, not the text, so
    // the object on the display stays as it was.
    if (display.valid_area(o.area) && display.area(o.area).is_menu() &&
        std::strncmp(text, menu_indent, menu_indent_length) == 0)
        text += menu_indent_length;
    copy_text(w.text, sizeof w.text, text);
    w.max_length = static_cast<std::int16_t>(o.max_length);
    w.action = o.action;
    w.parameter = o.parameter;
    w.area = o.area;
    return w;
}

DISPLAY_PROTOCOL::DISPLAY_PROTOCOL(DISPLAY& display, MESSAGE_PORT& port, int hosting)
    : display_(display), port_(port), hosting_(hosting)
{
}

// Replaces all slots, so earlier copies are lost and pointers obtained from sent_copy must not be
// used afterwards. Each slot gets its full object storage here because write_objects copies a page
// into it without resizing; a page may therefore hold at most display_object_slots objects.
void DISPLAY_PROTOCOL::allocate_sent_copies(int slots)
{
    copies_.assign(static_cast<std::size_t>(slots), SENT_COPY{});
    for (SENT_COPY& copy : copies_) copy.objects.resize(display_object_slots);
}

// With no slots left every slot number is out of range, so write_objects goes on working but sends
// no deltas.
void DISPLAY_PROTOCOL::free_sent_copies() { copies_.clear(); }

// A count of zero leaves no earlier object to compare with, so the next page for this slot goes
// out without deltas. The storage stays allocated for reuse, and a slot out of range is ignored.
void DISPLAY_PROTOCOL::forget_sent_copy(int slot)
{
    if (slot >= 0 && static_cast<std::size_t>(slot) < copies_.size()) copies_[static_cast<std::size_t>(slot)].count = 0;
}

// Returns null for a slot out of range. The pointer leads into the vector and lasts only until the
// copies are allocated again or freed.
const SENT_COPY* DISPLAY_PROTOCOL::sent_copy(int slot) const
{
    if (slot < 0 || static_cast<std::size_t>(slot) >= copies_.size()) return nullptr;
    return &copies_[static_cast<std::size_t>(slot)];
}

// The overflow check comes before the send so that a cut-off message never leaves. An overflow is
// logged and reported as an error, while a failed send brings up the message box; callers see
// false for both.
bool DISPLAY_PROTOCOL::send_buffer(std::int16_t connection, NET_BUFFER& buffer, int line)
{
    if (buffer.failed()) {
        // Every message starts with its kind byte, so the first byte names the message that grew
        // too large.
        debug_text("DISPLAY_PROTOCOL - message of kind %d does not fit its buffer", buffer.data()[0]);
        REPORT_ERROR();
        return false;
    }
    if (port_.send(connection, buffer.data(), buffer.length())) return true;
    report_send_failure(line);
    return false;
}

// Each object goes out in the full form, with a reference to an earlier object of the same look,
// or as a delta against the last page sent to this slot. Returns the bytes sent, or 0 on failure.
std::int32_t DISPLAY_PROTOCOL::write_objects(std::int16_t connection, std::int16_t slot)
{
    NET_BUFFER& out = display_message_buffer();
    out.reset();
    out.write_byte(message_kind::objects);
    // Deltas need a mirror display and a valid slot; in other cases copy stays null and each
    // object is described from this page alone.
    SENT_COPY* copy = display_.is_mirror && slot >= 0 && static_cast<std::size_t>(slot) < copies_.size()
                          ? &copies_[static_cast<std::size_t>(slot)]
                          : nullptr;
    // The whole page is converted first, because the look search reads earlier objects and the
    // finished page later becomes the sent copy.
    std::vector<WIRE_OBJECT> page(static_cast<std::size_t>(display_.object_count));
    for (int i = 0; i < display_.object_count; ++i) page[static_cast<std::size_t>(i)] = wire_object(display_, i);
    for (int i = 0; i < display_.object_count; ++i) {
        const WIRE_OBJECT& w = page[static_cast<std::size_t>(i)];
        std::uint32_t mask = full_mask(w);
        std::int16_t reference = -1;
        // Searches backwards through at most nine objects and takes the nearest match: object 12
        // tries 11 down to 3, object 0 tries none. References thus always point to an object
        // written earlier in the same message.
        for (int j = i - 1; j >= 0 && j >= i - 9; --j) {
            if (same_look(w, page[static_cast<std::size_t>(j)])) {
                reference = static_cast<std::int16_t>(j);
                mask = (mask & ~object_bit::look) | object_bit::reference;
                break;
            }
        }
        if (copy != nullptr && i < copy->count) {
            const std::uint32_t delta = delta_mask(w, copy->objects[static_cast<std::size_t>(i)]);
            // A tie keeps the form that does not depend on the previous page. If only x1 changed,
            // the delta counts 2 bytes, against 14 for a full form with type, four coordinates and
            // the text "OK".
            if (form_size(w, delta) < form_size(w, mask)) {
                mask = delta;
                reference = -1;
            }
        }
        write_fields(out, w, mask, reference);
    }
    if (!send_buffer(connection, out, 2252)) return 0;
    // The copy changes only after a successful send. Updating it earlier would base the next
    // deltas on a page that was never sent.
    if (copy != nullptr) {
        copy->count = display_.object_count;
        std::copy(page.begin(), page.end(), copy->objects.begin());
    }
    return static_cast<std::int32_t>(out.length());
}

// Parts are 0 header, 1 objects, 2 areas, 3 scrolling and drawing; send_display calls them in the
// order 0, 2, 1, 3. A message holds at least its kind byte, so 0 means failure or an unknown part,
// never an empty page.
std::int32_t DISPLAY_PROTOCOL::write_message(std::int16_t connection, std::int16_t slot, int part)
{
    NET_BUFFER& out = display_message_buffer();
    switch (part) {
    case 0: {
        out.reset();
        out.write_byte(message_kind::header);
        const char* background = screen_manager().get_background();
        // A missing background is written as an empty text so that the fields after it keep their
        // place.
        out.write_text(background != nullptr ? background : "");
        // Colours travel as raw 16-bit values, so this byte says whether the sender's screen uses
        // the 565 layout.
        out.write_byte(is_565(screen_pixel_format()) ? 1 : 0);
        // The area and object messages carry no count of their own, so the receiver depends on
        // these two.
        out.write_int16(display_.area_count);
        out.write_int16(display_.object_count);
        out.write_byte(display_.shortcut_key);
        out.write_int16(display_.shortcut_object);
        return send_buffer(connection, out, 2086) ? static_cast<std::int32_t>(out.length()) : 0;
    }
    case 1: return write_objects(connection, slot);
    case 2: {
        NET_BUFFER& areas = area_command_buffer();
        areas.reset();
        areas.write_byte(message_kind::areas);
        for (int i = 0; i < display_.area_count; ++i) {
            const AREA& a = display_.area(i);
            areas.write_int16(static_cast<std::int16_t>(a.x1));
            areas.write_int16(static_cast<std::int16_t>(a.y1));
            areas.write_int16(static_cast<std::int16_t>(a.x2));
            areas.write_int16(static_cast<std::int16_t>(a.y2));
            areas.write_byte(a.columns);
            // The weights are sent only if one differs from 1: three columns weighted 1, 2, 1 give
            // a flag of 1 and three bytes, while 1, 1, 1 gives just a 0. The range test comes
            // first to keep any_of inside the array.
            const bool column_weights = a.columns >= 1 && a.columns <= area_max_columns &&
                                        std::any_of(a.column_weights, a.column_weights + a.columns, [](std::uint8_t v) { return v != 1; });
            areas.write_byte(column_weights ? 1 : 0);
            if (column_weights) areas.write_block(a.column_weights, a.columns);
            areas.write_byte(a.visible_rows);
            const bool row_weights = a.visible_rows >= 1 && a.visible_rows <= area_max_rows &&
                                     std::any_of(a.row_weights, a.row_weights + a.visible_rows, [](std::uint8_t v) { return v != 1; });
            areas.write_byte(row_weights ? 1 : 0);
            if (row_weights) areas.write_block(a.row_weights, a.visible_rows);
            areas.write_int32(a.flags);
            areas.write_int16(a.colour);
            areas.write_int16(a.owner_object);
        }
        return send_buffer(connection, areas, 2101) ? static_cast<std::int32_t>(areas.length()) : 0;
    }
    case 3: {
        std::int32_t total = 0;
        for (int i = 0; i < display_.area_count; ++i) {
            const AREA& a = display_.area(i);
            // -1 marks an area with no scroll position to send; row 0 is a real request and is
            // sent.
            if (a.wanted_top_row == -1) continue;
            out.reset();
            out.write_byte(message_kind::scroll_area);
            out.write_int16(static_cast<std::int16_t>(i));
            out.write_int32(a.wanted_top_row);
            // Scroll messages already sent for earlier areas are not taken back when a later one
            // fails.
            if (!send_buffer(connection, out, 2287)) return 0;
            total += static_cast<std::int32_t>(out.length());
        }
        // Drawing comes after all scroll messages, so the areas' positions are known before the
        // page is shown.
        out.reset();
        out.write_byte(message_kind::draw);
        if (!send_buffer(connection, out, 2304)) return 0;
        return total + static_cast<std::int32_t>(out.length());
    }
    default: return 0;
    }
}

// The slot is not used, and the result is 1 or 0 rather than a byte count.
int DISPLAY_PROTOCOL::request_part(std::int16_t connection, std::int16_t, int part)
{
    NET_BUFFER& out = display_message_buffer();
    out.reset();
    out.write_byte(message_kind::request_part);
    out.write_byte(static_cast<std::uint8_t>(part));
    return send_buffer(connection, out, 3154) ? 1 : 0;
}

int DISPLAY_PROTOCOL::request_resend(std::int16_t connection)
{
    // Set before the request leaves, so it is already in place when an answer comes. A failed
    // request does not clear it again.
    display_.resync_pending = 1;
    return request_part(connection, 0, 0);
}

int DISPLAY_PROTOCOL::send_input(std::int16_t connection, std::int16_t chosen)
{
    if (!display_.valid_object(chosen)) return 0;
    const GUIO& o = display_.object(chosen);
    NET_BUFFER& out = display_message_buffer();
    out.reset();
    out.write_byte(message_kind::input);
    out.write_int16(chosen);
    write_state(out, o);
    // An invalid target becomes -1, and the field is written either way, so the reader can tell
    // whether drop data follows.
    const std::int16_t drop = display_.valid_object(o.drop_target) ? o.drop_target : -1;
    out.write_int16(drop);
    if (drop != -1) {
        // 16 equals the size of the four 32-bit coordinates that follow.
        out.write_int16(16);
        out.write_int32(o.drop_x1);
        out.write_int32(o.drop_y1);
        out.write_int32(o.drop_x2);
        out.write_int32(o.drop_y2);
        // An object dropped on itself has its state in the message already, so it is not written
        // twice; the equal indexes show this.
        if (drop != chosen) write_state(out, display_.object(drop));
    }
    if (!send_buffer(connection, out, 3322)) return 0;
    // Cleared only once the input has gone out; a failed send leaves the flag as it was.
    display_.draw_received = 0;
    return 1;
}

int DISPLAY_PROTOCOL::send_change(std::int16_t connection, const DISPLAY_CHANGE& change)
{
    NET_BUFFER& out = display_message_buffer();
    out.reset();
    // The change kind itself serves as the message's first byte, so its values share one number
    // range with message_kind.
    out.write_byte(static_cast<std::uint8_t>(change.kind));
    switch (change.kind) {
    case CHANGE_KIND::progress:
        out.write_int32(change.value);
        out.write_int32(change.maximum);
        out.write_text(change.text.c_str());
        break;
    case CHANGE_KIND::object:
        out.write_int16(change.object);
        out.write_byte(static_cast<std::uint8_t>(change.field));
        // The field byte just written decides the width of the value: 16 bits for colours and
        // rectangle sides, one byte for a font, 32 bits for fields without a case of their own.
        switch (change.field) {
        case OBJECT_FIELD::rect:
            for (std::int16_t v : change.rect) out.write_int16(v);
            break;
        case OBJECT_FIELD::fill_colour:
        case OBJECT_FIELD::highlight_colour:
        case OBJECT_FIELD::text_colour: out.write_int16(static_cast<std::int16_t>(change.value)); break;
        case OBJECT_FIELD::font: out.write_byte(static_cast<std::uint8_t>(change.value)); break;
        case OBJECT_FIELD::text: out.write_text(change.text.c_str()); break;
        default: out.write_int32(change.value); break;
        }
        break;
    case CHANGE_KIND::play_sound:
        out.write_int32(change.token);
        out.write_byte(change.pan);
        out.write_byte(change.loop);
        out.write_text(change.text.c_str());
        break;
    case CHANGE_KIND::stop_sound: out.write_byte(change.channel); break;
    case CHANGE_KIND::click_object: out.write_int16(change.object); break;
    case CHANGE_KIND::begin_print_job: out.write_int16(static_cast<std::int16_t>(change.value)); break;
    case CHANGE_KIND::print_line: out.write_text(change.text.c_str()); break;
    // Kinds without a case carry no data, and their message is the kind byte alone.
    default: break;
    }
    if (!send_buffer(connection, out, 0)) return 0;
    // Remembers which connection was last sent this sound token, and only after the send
    // succeeded. The upper limit is included, so token_owner_ needs sound_token_limit + 1 entries.
    // Tokens outside the range are sent but not recorded.
    if (change.kind == CHANGE_KIND::play_sound && change.token >= 1 && change.token <= sound_token_limit)
        token_owner_[static_cast<std::size_t>(change.token)] = connection;
    return 1;
}

// Sends a whole page as header, areas, objects and draw. Each step runs only if the one before
// returned a non-zero size, so the draw message never follows an incomplete page. Returns 1 on
// success and 0 on failure.
int send_display(DISPLAY_PROTOCOL& protocol, std::int16_t connection, std::int16_t slot)
{
    const std::int32_t header = protocol.write_message(connection, slot, 0);
    const std::int32_t areas = header ? protocol.write_message(connection, slot, 2) : 0;
    const std::int32_t objects = areas ? protocol.write_message(connection, slot, 1) : 0;
    const std::int32_t draw = objects ? protocol.write_message(connection, slot, 3) : 0;
    // The object a click anywhere chooses, when one was set while the page was built, names an object of
    // this page: it follows the page, and is then forgotten here so that it never goes with a later page.
    DISPLAY& display = protocol.display();
    if (draw && display.left_click_object != -1) {
        DISPLAY_CHANGE click;
        click.kind = CHANGE_KIND::click_object;
        click.object = display.left_click_object;
        // Cleared before the send, so a failed send drops the click object too instead of keeping
        // it for a retry.
        display.left_click_object = -1;
        // A failure here makes the whole call return 0, although the page itself has already been
        // sent.
        if (!protocol.send_change(connection, click)) return 0;
    }
    // Parts that failed or were skipped show as 0 bytes, which tells where a page stopped.
    debug_text("Screen sent: %ld bytes (%ld display, %d areas %ld, %d guios %ld, draw %ld )",
               static_cast<long>(header + areas + objects + draw), static_cast<long>(header),
               protocol.display().area_count, static_cast<long>(areas), protocol.display().object_count,
               static_cast<long>(objects), static_cast<long>(draw));
    return draw != 0 ? 1 : 0;
}
