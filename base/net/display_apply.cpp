// Applying a received display-protocol message to a display, and placing received paths in this PC's
// folders. Everything read is checked against the display's limits and the header's counts; the first
// bad field ends the message with one report.
#include <cctype>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "base/display/bitmap_font.h"
#include "base/display/display.h"
#include "base/display/screen_manager.h"
#include "base/display/sound.h"
#include "base/input_state.h"
#include "base/display/draw.h"
#include "base/display/graphics.h"
#include "base/display/picture.h"
#include "base/display/printing.h"
#include "base/net/display_protocol.h"
#include "base/net/net_buffer.h"
#include "base/os.h"
#include "base/network_fault.h"
#include "base/report.h"

namespace {

constexpr int cursor_wait = 1;
// On the wire this value stands for no single channel: stop_sound takes it as every buffer, and
// sound_started carries it when the sound got no channel. It passes channel_ok only where the
// caller allows it.
constexpr std::uint8_t all_channels = 255;
constexpr std::size_t path_size = background_name_size;

bool is_separator(char c) { return c == '/' || c == '\\'; }

// Splits the path at slashes, backslashes and colons and looks for a part that is exactly two
// dots. So "flags\..\x.bmp" and "c:..\x" climb out, while "a..b" and "..." do not.
bool climbs_out(const char* path)
{
    for (const char* p = path; *p != 0;) {
        while (is_separator(*p) || *p == ':') ++p;
        const char* start = p;
        while (*p != 0 && !is_separator(*p) && *p != ':') ++p;
        if (p - start == 2 && start[0] == '.' && start[1] == '.') return true;
    }
    return false;
}

// A drive letter with a colon counts even without a separator after it, so "c:x.bmp" is absolute
// here. The cast keeps isalpha defined for characters above 127.
bool is_absolute(const char* path)
{
    return is_separator(path[0]) || (std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':');
}

// Reads the fields whose mask bits are set, in an order that is itself the wire layout, so a
// reordered line would shift every later field. A field without its bit keeps what the caller put
// in w: the defaults, or the last page's object for a delta. The reference goes out apart because
// apply_objects has to resolve it before the object can be added.
bool read_object_fields(NET_BUFFER& in, WIRE_OBJECT& w, std::uint32_t mask, std::int16_t& reference)
{
    namespace b = object_bit;
    if (mask & b::type) in.read_int32(w.type);
    if (mask & b::box_flags) in.read_int32(w.box_flags);
    if (mask & b::edit_buffer) in.read_int32(w.edit_buffer);
    if (mask & b::x1) in.read_int16(w.x1);
    if (mask & b::y1) in.read_int16(w.y1);
    if (mask & b::x2) in.read_int16(w.x2);
    if (mask & b::y2) in.read_int16(w.y2);
    if (mask & b::column) in.read_byte(w.column);
    if (mask & b::row) in.read_int16(w.row);
    if (mask & b::fill_colour) in.read_int16(w.fill_colour);
    if (mask & b::highlight_colour) in.read_int16(w.highlight_colour);
    if (mask & b::text_format) in.read_int32(w.text_format);
    if (mask & b::font) in.read_byte(w.font);
    if (mask & b::text_colour) in.read_int16(w.text_colour);
    if (mask & b::text) in.read_text(w.text, sizeof w.text);
    if (mask & b::max_length) in.read_int16(w.max_length);
    if (mask & b::action) in.read_int32(w.action);
    if (mask & b::parameter) in.read_int32(w.parameter);
    if (mask & b::area) in.read_int16(w.area);
    if (mask & b::reference) in.read_int16(reference);
    return !in.failed();
}

// A state record of an input message.
struct STATE_RECORD {
    // The fields stand in the order read_state takes them from the message. apply_input works with
    // type, action, parameter, area and text; the others are read so that what follows the record
    // is found at its right place.
    std::int32_t type = 0;
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint8_t column = 0;
    std::int16_t row = 0;
    std::int32_t box_flags = 0;
    std::int16_t fill_colour = 0, highlight_colour = 0;
    std::int32_t text_format = 0;
    std::uint8_t font = 0;
    std::int16_t text_colour = 0;
    char text[guio_text_size] = {};
    std::int16_t max_length = 0;
    std::int32_t action = 0, parameter = 0;
    std::int16_t area = 0;
    std::int32_t edit_buffer = 0;
};

// Every field is always present here, with no mask as in read_object_fields. The reads are not
// tested one by one: the single test at the end answers for the whole record, so s must not be
// used when this returns false.
bool read_state(NET_BUFFER& in, STATE_RECORD& s)
{
    in.read_int32(s.type);
    in.read_int16(s.x1);
    in.read_int16(s.y1);
    in.read_int16(s.x2);
    in.read_int16(s.y2);
    in.read_byte(s.column);
    in.read_int16(s.row);
    in.read_int32(s.box_flags);
    in.read_int16(s.fill_colour);
    in.read_int16(s.highlight_colour);
    in.read_int32(s.text_format);
    in.read_byte(s.font);
    in.read_int16(s.text_colour);
    in.read_text(s.text, sizeof s.text);
    in.read_int16(s.max_length);
    in.read_int32(s.action);
    in.read_int32(s.parameter);
    in.read_int16(s.area);
    in.read_int32(s.edit_buffer);
    return !in.failed();
}

// Slots run from 0 to sound_slot_count - 1. The value for all channels passes only when
// all_allowed is set; where the channel goes on as an index or names one sound, as in
// sound_volume, it is refused.
bool channel_ok(std::uint8_t channel, bool all_allowed)
{
    return channel < sound_slot_count || (all_allowed && channel == all_channels);
}

}  // namespace

bool localise_path(char* path, std::size_t size, int pictures)
{
    if (path == nullptr || size == 0 || path[0] == 0) return true;
    // A lone separator is a page whose picture is the default one (the news screen when no news waits).
    if (is_separator(path[0]) && path[1] == 0) return true;
    // This comes before the test for an existing file, so a relative path with a ".." part is
    // refused even when it names a file that is there.
    if (climbs_out(path)) return false;
    if (!is_absolute(path) && file_exists(path)) return true;
    std::string lower(path);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const char* key = pictures ? "ZEV_PICTURES" : "ZEV_SOUNDS";
    // The last occurrence counts, so folders above it drop out whatever they are called:
    // "c:\pictures\mod\pictures\a.bmp" leaves "a.bmp". The search runs on the lower-case copy, and
    // the result is lower case too.
    std::size_t found = lower.rfind(pictures ? "pictures" : "sounds");
    std::size_t word = pictures ? 8 : 6;
    // Without the folder word of its own kind, the path may still lie under a data folder, which
    // has its own key.
    if (found == std::string::npos) {
        key = "ZEV_DATA";
        found = lower.rfind("data");
        word = 4;
    }
    if (found == std::string::npos) {
        // An absolute path with none of the folder words has no counterpart on this PC. A relative
        // one is kept, in lower case, although no such file was found.
        if (is_absolute(lower.c_str())) return false;
        copy_text(path, size, lower.c_str());
        return true;
    }
    // The extra 1 steps over the separator after the word. In the example above the word starts at
    // 8 and is 8 long, so the rest starts at 17. A path that ends with the word would give a start
    // past its end, where substr throws; the min turns that into an empty rest.
    std::string rest = lower.substr(std::min(lower.size(), found + word + 1));
    while (!rest.empty() && is_separator(rest[0])) rest.erase(0, 1);
    // A colon left in the rest could still read as a drive. climbs_out already counted colons as
    // separators, so changing them to backslashes cannot make a new ".." part.
    for (char& c : rest)
        if (c == ':') c = '\\';
    copy_text(path, size, get_data_path(key, rest.c_str()));
    return true;
}

// Adds the page's objects in the order of the header's count. Each starts from defaults or, as a
// delta, from the same object of the last page in copies_[0], then takes the fields sent, then the
// style of an earlier object if it refers to one. Objects before a bad one stay in the display,
// but the copy is refilled only when all have passed.
bool DISPLAY_PROTOCOL::apply_objects(NET_BUFFER& in)
{
    DISPLAY& d = display_;
    SENT_COPY* copy = copies_.empty() ? nullptr : &copies_[0];
    const int expected = d.expected_objects;
    for (int i = 0; i < expected; ++i) {
        std::int32_t word = 0;
        if (!in.read_int32(word)) return false;
        const auto mask = static_cast<std::uint32_t>(word);
        // An unknown bit would announce a field of unknown length, after which nothing in the
        // message could be found.
        if ((mask & ~object_bit::all) != 0) return false;
        WIRE_OBJECT w;
        if (mask & object_bit::delta) {
            // A delta has nothing to build on without a copy or past the objects the last page
            // had.
            if (copy == nullptr || i >= copy->count) return false;
            w = copy->objects[static_cast<std::size_t>(i)];
        }
        std::int16_t reference = -1;
        if (!read_object_fields(in, w, mask, reference)) return false;
        if (mask & object_bit::reference) {
            // Only objects already added by this message can be referred to: object 5 may name 0
            // to 4, never itself or a later one.
            if (reference < 0 || reference >= i || reference >= d.object_count) return false;
            const GUIO& r = d.object(reference);
            // The style replaces these seven fields even if the message also sent some of them.
            // Place, text, action, parameter and area remain the object's own.
            w.type = r.type;
            w.box_flags = r.box_flags;
            w.fill_colour = r.fill_colour;
            w.highlight_colour = r.highlight_colour;
            w.text_format = r.text_format;
            w.font = static_cast<std::uint8_t>(r.font);
            w.text_colour = r.text_colour;
        }
        // The area is tested against the areas already applied, so the areas message has to come
        // before objects that name one; -1 means no area. max_length may be negative, and its
        // magnitude is held to what the text field can store.
        if (w.area < -1 || w.area >= d.area_count || w.font >= font_count || w.max_length < -(guio_text_size - 1) ||
            w.max_length > guio_text_size - 1)
            return false;
        if ((w.type & guio_type::picture) && !localise_path(w.text, sizeof w.text, 1)) return false;
        const std::int16_t added =
            d.add_object(w.type, w.x1, w.y1, w.x2, w.y2, w.column, w.row, w.box_flags, w.fill_colour,
                         w.highlight_colour, w.text_format, w.font, w.text_colour, w.text, w.max_length, w.action,
                         w.parameter, w.area);
        // References, deltas and later commands name an object by its index, so its place in the
        // message and its index in the display must be the same.
        if (added != i) return false;
        GUIO& o = d.object(added);
        // The sender's edit buffer value means nothing as an address on this PC. It is kept only
        // as a number, and the local buffer stays empty.
        o.edit_buffer = nullptr;
        o.edit_buffer_size = 0;
        o.remote_edit_buffer = w.edit_buffer;
        // Only colours that came in this message are in the sender's format. Those taken from a
        // reference were converted when that object was added, and those kept from the copy were
        // stored after conversion; a second conversion would spoil them.
        if (!(mask & object_bit::reference)) {
            int which = 0;
            if (mask & object_bit::fill_colour) which |= 1;
            if (mask & object_bit::highlight_colour) which |= 2;
            if (mask & object_bit::text_colour) which |= 4;
            if (which) o.convert_colours(d.server_rgb565, which);
        }
    }
    // Taken after the loop, so the next page's deltas start from the converted colours and
    // resolved references.
    if (copy != nullptr) {
        copy->count = d.object_count;
        for (int i = 0; i < d.object_count; ++i) copy->objects[static_cast<std::size_t>(i)] = wire_object(d, i);
    }
    return true;
}

// Replaces the display's areas with the header's number of them. Counting starts again at 0, so a
// repeated message does not append to the former list, but after a failure the areas added before
// the bad one remain.
bool DISPLAY_PROTOCOL::apply_areas(NET_BUFFER& in)
{
    DISPLAY& d = display_;
    d.area_count = 0;
    d.area_order.clear();
    for (int i = 0; i < d.expected_areas; ++i) {
        std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, colour = 0, owner = -1;
        std::uint8_t columns = 0, rows = 0, has_columns = 0, has_rows = 0;
        std::uint8_t column_weights[area_max_columns], row_weights[area_max_rows];
        std::size_t length = 0;
        std::int32_t flags = 0;
        in.read_int16(x1);
        in.read_int16(y1);
        in.read_int16(x2);
        in.read_int16(y2);
        in.read_byte(columns);
        in.read_byte(has_columns);
        if (has_columns > 1) return false;
        // The weights come as a block whose length must equal the column count read before it,
        // since add_area gets the count and a bare pointer. The array size bounds what read_block
        // may store.
        if (has_columns && (!in.read_block(column_weights, sizeof column_weights, length) || length != columns))
            return false;
        in.read_byte(rows);
        in.read_byte(has_rows);
        if (has_rows > 1) return false;
        if (has_rows && (!in.read_block(row_weights, sizeof row_weights, length) || length != rows)) return false;
        in.read_int32(flags);
        in.read_int16(colour);
        in.read_int16(owner);
        // The owner is held against the expected object count, not the present one, because the
        // objects may not have arrived yet.
        if (in.failed() || owner < -1 || owner >= d.expected_objects) return false;
        d.area(i).release();
        if (d.add_area(x1, y1, x2, y2, columns, has_columns ? column_weights : nullptr, rows,
                       has_rows ? row_weights : nullptr, flags, colour, owner) != i)
            return false;
        d.area(i).convert_colour(d.server_rgb565);
    }
    return true;
}

// Changes one field of one object of a complete page; sub picks the field. Values are stored as
// they are read, so a message with bytes left over is reported as bad although its change has been
// made.
bool DISPLAY_PROTOCOL::apply_object_command(NET_BUFFER& in)
{
    DISPLAY& d = display_;
    std::int16_t index = -1;
    std::uint8_t sub = 0;
    in.read_int16(index);
    in.read_byte(sub);
    if (in.failed()) return false;
    // Fewer areas or objects than the header announced means the index could name an object that
    // is not there yet. When the header announced no areas this test is passed over and
    // valid_object alone decides.
    const bool incomplete =
        d.expected_areas != 0 && (d.area_count != d.expected_areas || d.object_count != d.expected_objects);
    if (incomplete) return true;  // the page has not all arrived: the command is ignored
    if (!d.valid_object(index)) return false;
    GUIO& o = d.object(index);
    std::int32_t value = 0;
    std::int16_t small = 0;
    std::uint8_t byte = 0;
    switch (sub) {
    case 0: if (in.read_int32(value)) o.type = value; break;
    case 1: {
        std::int16_t r[4] = {};
        // All four are read before any is stored, so a message cut short leaves the rectangle
        // whole.
        for (std::int16_t& v : r) in.read_int16(v);
        if (in.failed()) return false;
        o.x1 = o.given_x1 = r[0];
        o.y1 = o.given_y1 = r[1];
        o.x2 = o.given_x2 = r[2];
        o.y2 = o.given_y2 = r[3];
        o.saved_background.reset();
        break;
    }
    case 2: if (in.read_int32(value)) o.box_flags = value; break;
    case 3:
    case 4:
    case 7:
        if (!in.read_int16(small)) return false;
        (sub == 3 ? o.fill_colour : sub == 4 ? o.highlight_colour : o.text_colour) = small;
        // The numbers are the same colour bits as in apply_objects: 1 for fill, 2 for highlight, 4
        // for text. Only the colour just stored is converted; the other two are already local.
        o.convert_colours(d.server_rgb565, sub == 3 ? 1 : sub == 4 ? 2 : 4);
        break;
    case 5: if (in.read_int32(value)) o.text_format = value; break;
    case 6:
        if (!in.read_byte(byte) || byte >= font_count) return false;
        o.font = byte;
        break;
    case 8: {
        char text[guio_text_size];
        if (!in.read_text(text, sizeof text)) return false;
        o.set_text(text, 0);
        break;
    }
    case 9: if (in.read_int32(value)) o.action = value; break;
    case 10: if (in.read_int32(value)) o.parameter = value; break;
    default: return true;  // an unknown command is ignored
    }
    return !in.failed() && in.at_end();
}

// Takes a client's click or typing on the host. The state it sends is compared with the host's own
// copy of the page for that slot, and the display is changed only after the last check, so a
// refused input leaves it as it was. chosen is written early and counts only when this returns
// true.
bool DISPLAY_PROTOCOL::apply_input(std::int16_t slot, NET_BUFFER& in, std::int16_t& chosen)
{
    DISPLAY& d = display_;
    const SENT_COPY* copy = sent_copy(slot);
    STATE_RECORD state;
    // Leaves the reason in fault_ for apply_message to add to its report. Refusals that return
    // false directly are reported without one.
    const auto refuse = [this](const char* why) {
        fault_ = why;
        return false;
    };
    if (!in.read_int16(chosen) || !read_state(in, state)) return refuse("input cut short");
    // Only objects of the page last sent to that slot can be chosen.
    if (copy == nullptr || copy->count == 0) return refuse("input before its page was sent");
    if (chosen < 0 || chosen >= copy->count || !d.valid_object(chosen))
        return refuse("input for an object its page does not hold");
    const WIRE_OBJECT& sent = copy->objects[static_cast<std::size_t>(chosen)];
    const SCREEN_MANAGER& manager = screen_manager();
    // An object sent with the manager's local action code may come back with the replacement
    // action. This is the one case in which the action may differ from the one sent; a code of 0
    // means there is no such case.
    const bool replaced = manager.local_action_code() != 0 && sent.action == manager.local_action_code() &&
                          state.action == manager.local_action_replacement();
    if (state.type != sent.type || state.parameter != sent.parameter || state.area != sent.area ||
        (state.action != sent.action && !replaced))
        return refuse("input naming an object other than the one sent (a forged action)");
    std::int16_t drop = -1;
    std::int16_t marker = 0;
    std::int32_t rect[4] = {};
    in.read_int16(drop);
    if (drop != -1) {
        in.read_int16(marker);
        for (std::int32_t& v : rect) in.read_int32(v);
        if (in.failed() || marker != 16 || drop < 0 || drop >= copy->count || !d.valid_object(drop) ||
            (copy->objects[static_cast<std::size_t>(drop)].type & guio_type::clickable) == 0)
            return false;
        // A second record follows only when the target is another object. It is read to reach the
        // end of the message; the drop itself goes by the index checked above.
        if (drop != chosen) {
            STATE_RECORD target;
            if (!read_state(in, target)) return false;
        }
    }
    if (in.failed() || !in.at_end()) return refuse("input of the wrong length");
    GUIO& o = d.object(chosen);
    if (replaced) o.action = state.action;
    // Both the sent copy and the present object must be text fields, as the display may have
    // changed since the page went out. The sign of max_length does not matter for the limit: with
    // -12, a text of 20 characters is cut to 12, while 0 allows the full field.
    if ((sent.type & guio_type::text_field) && (o.type & guio_type::text_field)) {
        // What the user typed, no longer than the field allows.
        const int limit = sent.max_length != 0 ? std::abs(sent.max_length) : guio_text_size - 1;
        if (static_cast<int>(std::strlen(state.text)) > limit) state.text[limit] = 0;
        o.set_text(state.text, 0);
    }
    // Set even when it is -1, which clears the target of an earlier drop. The rectangle is left
    // alone then, so it has meaning only with a target.
    o.drop_target = drop;
    if (drop != -1) {
        o.drop_x1 = rect[0];
        o.drop_y1 = rect[1];
        o.drop_x2 = rect[2];
        o.drop_y2 = rect[3];
    }
    return true;
}

// Handles what clients send to the host. False marks the message bad, and with it the connection;
// a kind that only a host sends counts as bad too. Only input changes result.
bool DISPLAY_PROTOCOL::apply_host_message(std::uint8_t kind, std::int16_t connection, std::int16_t slot,
                                          NET_BUFFER& in, std::int16_t& result)
{
    SCREEN_MANAGER& manager = screen_manager();
    switch (kind) {
    case message_kind::request_part: {
        std::uint8_t part = 0;
        if (!in.read_byte(part) || part > 3 || !in.at_end()) return false;
        // The slot's own page is built again and sent whole: the mirror may hold another slot's page.
        if (slot < 0 || slot >= player_slot_count || sent_copy(slot) == nullptr) return false;
        // The copy has to go first: a page sent as deltas against it would build on objects the
        // client may not have. Any part from 0 to 3 leads to the same full rebuild.
        forget_sent_copy(slot);
        manager.player(slot, 0).redraw = 1;
        return true;
    }
    case message_kind::input: return apply_input(slot, in, result);
    case message_kind::sound_started: {
        std::int32_t token = 0;
        std::uint8_t channel = 0;
        in.read_int32(token);
        in.read_byte(channel);
        if (in.failed() || !in.at_end() || !channel_ok(channel, true)) return false;
        // A token counts only for the PC it was sent to.
        if (token != 0) {
            // Tokens run from 1 up to and including the limit, so token_owner_ needs one element
            // more than the limit. Setting the owner back to 0 uses the token up: a repeat from
            // connection 3 no longer matches.
            if (token < 1 || token > sound_token_limit || token_owner_[static_cast<std::size_t>(token)] != connection)
                return false;
            token_owner_[static_cast<std::size_t>(token)] = 0;
        }
        manager.sound_started(channel, token);
        return true;
    }
    case message_kind::sound_ended: {
        std::uint8_t channel = 0;
        if (!in.read_byte(channel) || !in.at_end() || !channel_ok(channel, false)) return false;
        manager.sound_ended(channel);
        return true;
    }
    case message_kind::top_row: {
        std::int16_t area = 0;
        std::int32_t row = 0;
        in.read_int16(area);
        in.read_int32(row);
        if (in.failed() || !in.at_end() || !display_.valid_area(area) || row < 0) return false;
        manager.note_remote_top_row(area, row);
        return true;
    }
    default: return false;  // a message only a host sends
    }
}

// Handles what the host sends to a client. A page comes as a header, then areas, objects and draw;
// print jobs, sounds and clicks need no header. result stays as the caller set it except for
// drop_pc.
bool DISPLAY_PROTOCOL::apply_client_message(std::uint8_t kind, std::int16_t connection, NET_BUFFER& in,
                                            std::int16_t& result)
{
    DISPLAY& d = display_;
    SCREEN_MANAGER& manager = screen_manager();
    namespace k = message_kind;
    if ((kind == k::objects || kind == k::areas || kind == k::draw) && (!header_received_ || d.resync_pending))
        return header_received_;  // ignored while a resend is pending; before any header a fault
    switch (kind) {
    case k::header: {
        char path[path_size];
        std::uint8_t rgb565 = 0, key = 0;
        std::int16_t areas = 0, objects = 0, shortcut = -1;
        in.read_text(path, sizeof path);
        in.read_byte(rgb565);
        in.read_int16(areas);
        in.read_int16(objects);
        in.read_byte(key);
        in.read_int16(shortcut);
        // With no objects only -1 passes as shortcut. localise_path stands last because it
        // rewrites path, and the old page is not touched until the whole condition has passed.
        if (in.failed() || !in.at_end() || rgb565 > 1 || areas < 0 || areas > display_area_limit || objects < 0 ||
            objects > display_object_limit || shortcut < -1 || shortcut >= objects || !localise_path(path, sizeof path, 1))
            return false;
        d.clear(1);
        reply_slot_ = 0;
        manager.set_background(path);
        d.expected_areas = areas;
        d.expected_objects = objects;
        d.shortcut_key = key;
        d.shortcut_object = shortcut;
        // Objects and areas convert their colours by this value, so it must be in place before
        // they arrive.
        d.server_rgb565 = rgb565;
        header_received_ = true;
        return true;
    }
    case k::objects: return apply_objects(in) && in.at_end();
    case k::areas: return apply_areas(in) && in.at_end();
    case k::draw:
        if (!in.at_end()) return false;
        d.draw_received = 1;
        d.draw();
        return true;
    // The caller of apply_message gets -2, which no object index can be. With bytes left over the
    // message is bad and -1 is returned instead.
    case k::drop_pc: result = -2; return in.at_end();
    case k::progress: {
        std::int32_t value = 0, maximum = 0;
        char text[guio_text_size];
        in.read_int32(value);
        in.read_int32(maximum);
        in.read_text(text, sizeof text);
        if (in.failed() || !in.at_end()) return false;
        d.draw_received = 0;
        draw_progress_bar(text, value, maximum);
        if (manager.in_monitor()) set_cursor_state(cursor_wait);
        return true;
    }
    case k::object_command: return apply_object_command(in);
    case k::redraw:
        if (!in.at_end()) return false;
        // Unlike draw, this does nothing for a page still arriving, and it paints only if the page
        // has been drawn before. An incomplete page is no fault.
        if (d.expected_areas == 0 || (d.area_count == d.expected_areas && d.object_count == d.expected_objects)) {
            d.draw_received = 1;
            d.dimmed = 0;
            if (d.drawn) d.draw();
        }
        return true;
    case k::play_sound: {
        std::int32_t token = 0;
        std::uint8_t pan = 0, loop = 0;
        char path[path_size];
        in.read_int32(token);
        in.read_byte(pan);
        in.read_byte(loop);
        in.read_text(path, sizeof path);
        if (in.failed() || !in.at_end() || pan > 2 || loop > 1 || !localise_path(path, sizeof path, 0)) return false;
        // Kept when there is no sound player or when play returns no valid slot. The answer goes
        // out in either case with the host's token, so the host can settle it.
        std::uint8_t channel = all_channels;
        if (SOUND* sound = manager.sound_player(); sound != nullptr) {
            const int played = sound->play(pan, path, loop);
            if (played >= 0 && played < sound_slot_count) {
                channel = static_cast<std::uint8_t>(played);
                sound->set_volume(played, 100);
            }
        }
        NET_BUFFER& out = display_message_buffer();
        out.reset();
        out.write_byte(k::sound_started);
        out.write_int32(token);
        out.write_byte(channel);
        send_buffer(connection, out, 2864);
        return true;
    }
    case k::stop_sound: {
        std::uint8_t channel = 0;
        if (!in.read_byte(channel) || !in.at_end() || !channel_ok(channel, true)) return false;
        if (SOUND* sound = manager.sound_player(); sound != nullptr) {
            if (channel == all_channels)
                sound->free_buffers();
            else
                sound->stop(channel);
        }
        return true;
    }
    case k::sound_volume: {
        std::uint8_t channel = 0;
        std::int16_t volume = 0;
        in.read_byte(channel);
        in.read_int16(volume);
        if (in.failed() || !in.at_end() || !channel_ok(channel, false) || volume < 0 || volume > 100) return false;
        if (SOUND* sound = manager.sound_player(); sound != nullptr) sound->set_volume(channel, volume);
        return true;
    }
    case k::scroll_area: {
        std::int16_t area = 0;
        std::int32_t row = 0;
        in.read_int16(area);
        in.read_int32(row);
        if (in.failed() || !in.at_end() || !d.valid_area(area) || row < 0) return false;
        d.area(area).set_top_row(row);
        return true;
    }
    case k::cancel_left_click: input_state.left_button_clicked = 0; return in.at_end();
    case k::cancel_right_click: input_state.right_button_clicked = 0; return in.at_end();
    case k::left_click_object:
    case k::right_click_object: {
        std::int16_t object = -1;
        // The host sets it while it builds a page, so it may name an object of the page still on its way;
        // a click takes it only from the page on show (poll_input, then the host checks it once more).
        if (!in.read_int16(object) || !in.at_end() || object < -1 || object >= display_object_limit) return false;
        (kind == k::left_click_object ? d.left_click_object : d.right_click_object) = object;
        return true;
    }
    // A print job prints on this PC, the one whose manager asked for it, as it would on a PC alone.
    case k::print_dialog:
        if (!in.at_end()) return false;
        print_text_pages(nullptr, 0, 0);
        return true;
    case k::print_job:
        if (!in.at_end()) return false;
        // A print request without a job is passed over, while a line or page break without one is
        // a fault. The working order is begin_print_job, the lines and breaks, print_job,
        // end_print_job.
        if (d.print_job) d.print_job->print();
        return true;
    case k::begin_print_job: {
        std::int16_t option = 0;
        if (!in.read_int16(option) || !in.at_end()) return false;
        d.print_job = std::make_unique<PRINT_JOB>();
        d.print_job->option = option;
        return true;
    }
    case k::end_print_job:
        if (!in.at_end()) return false;
        d.print_job.reset();
        return true;
    case k::print_line:
    case k::print_page_break: {
        // An empty optional is the page break; a blank line is an optional holding an empty
        // string. The two must not be confused when lines are added.
        std::optional<std::string> line;
        if (kind == k::print_line) {
            char text[print_line_length_limit];
            if (!in.read_text(text, sizeof text)) return false;
            line = text;
        }
        // The limit is tested before adding, so a job never grows past it however many lines are
        // sent.
        if (!in.at_end() || !d.print_job || d.print_job->lines.size() >= print_job_line_limit) return false;
        d.print_job->add(std::move(line));
        return true;
    }
    default: return false;  // a message only a client sends
    }
}

// Reads the kind byte and hands the rest to the host's or the client's handler. Returns the chosen
// object for an input, -2 for drop_pc and -1 otherwise. As -1 also comes back for a bad message,
// only bad_ tells the two apart; it and fault_ are cleared first so that they describe this
// message alone.
std::int16_t DISPLAY_PROTOCOL::apply_message(std::int16_t connection, std::int16_t slot, NET_BUFFER& message)
{
    bad_ = false;
    fault_ = nullptr;
    message.rewind();
    std::uint8_t kind = 0;
    std::int16_t result = -1;
    if (!message.read_byte(kind)) {
        bad_ = true;
    } else if (kind > message_kind::print_page_break) {
        return -1;  // a later kind: ignored
    } else {
        bad_ = hosting_ ? !apply_host_message(kind, connection, slot, message, result)
                        : !apply_client_message(kind, connection, message, result);
    }
    if (bad_) {
        if (hosting_) {
            // A PC that sends a bad message is dropped by the caller; the game goes on for the others.
            report_network_fault("Connection %d sent a bad message of kind %d (%zu bytes%s%s): dropped", connection, kind,
                                 message.length(), fault_ ? ", " : "", fault_ ? fault_ : "");
        } else {
            debug_text("DISPLAY::apply_message() - a bad message of kind %d from connection %d (%zu bytes)", kind,
                       connection, message.length());
            REPORT_ERROR();
        }
        return -1;
    }
    // Remembers whose input was accepted last. A client never gets here with an input, since its
    // handler refuses that kind.
    if (kind == message_kind::input) reply_slot_ = slot;
    return result;
}
