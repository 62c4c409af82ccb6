// Building pages and changing them live: every operation works on the current slot's first entry, its
// display and its PC.
#include "base/display/screen_building.h"

#include <cstring>

#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/draw.h"
#include "base/display/screen_manager.h"
#include "base/display/sound.h"
#include "base/report.h"

namespace {

// Stands for "no channel" in the byte play_sound() fills in, and for "every channel" in a
// stop_sound change.
constexpr std::uint8_t all_channels = 255;

// For the rect and text fields the value is just a 0: the caller adds the real content to the
// change afterwards.
DISPLAY_CHANGE object_change(std::int16_t object, OBJECT_FIELD field, std::int32_t value)
{
    DISPLAY_CHANGE change;
    change.kind = CHANGE_KIND::object;
    change.object = object;
    change.field = field;
    change.value = value;
    return change;
}

DISPLAY_CHANGE simple_change(CHANGE_KIND kind)
{
    DISPLAY_CHANGE change;
    change.kind = kind;
    return change;
}

}  // namespace

// --- delivery -------------------------------------------------------------------------------------------

int SCREEN_MANAGER::deliver(const DISPLAY_CHANGE& change) { return deliver_to_slot(current_slot_, change); }

// Sends one change to where the slot's page is shown. A slot whose first entry has connection 0 is
// changed directly through the port, others over the network. Returns 1 for the direct way even
// when there was nothing to apply it to, and 0 for a bad slot or a failed send.
int SCREEN_MANAGER::deliver_to_slot(int slot, const DISPLAY_CHANGE& change)
{
    if (slot < 0 || slot >= player_slot_count) return 0;
    const SCREEN_PLAYER& p = slots_[static_cast<std::size_t>(slot)][0];
    // While a PC's page is being built its changes belong to that page: they are made to the display and
    // go out with it (a click object after the page, whose objects it names).
    const bool part_of_page = rebuilding_ != 0 && slot == current_slot_ &&
                              (change.kind == CHANGE_KIND::object || change.kind == CHANGE_KIND::click_object);
    if (p.connection == 0 || part_of_page) {
        // Without a display a progress change is still drawn straight to the screen; other kinds
        // are dropped silently.
        if (p.display != nullptr && port_.apply_change != nullptr)
            port_.apply_change(*p.display, change);
        else if (change.kind == CHANGE_KIND::progress)
            draw_progress_bar(change.text.c_str(), change.value, change.maximum);
        return 1;
    }
    // A missing network counts as a failed send: both are reported, and play_sound() relies on the
    // 0 to avoid waiting for an answer.
    if (network_ == nullptr || !network_->send_change(p.connection, change)) {
        REPORT_ERROR();
        return 0;
    }
    return 1;
}

void SCREEN_MANAGER::redraw(int all, int remote_only)
{
    // A page still being built is not redrawn halfway.
    if (rebuilding_ != 0) return;
    const DISPLAY_CHANGE change = simple_change(CHANGE_KIND::redraw);
    for (int s = 0; s < player_slot_count; ++s) {
        // With all at 0 only the current slot is redrawn; slots without a manager are skipped in
        // either case.
        if ((all == 0 && s != current_slot_) || manager_counts_[static_cast<std::size_t>(s)] <= 0) continue;
        if (remote_only != 0 && slots_[static_cast<std::size_t>(s)][0].connection == 0) continue;
        deliver_to_slot(s, change);
    }
}

void SCREEN_MANAGER::show_progress(const char* text, std::int32_t value, std::int32_t maximum, std::int16_t slot)
{
    DISPLAY_CHANGE change = simple_change(CHANGE_KIND::progress);
    change.text = text != nullptr ? text : "";
    change.value = value;
    change.maximum = maximum;
    for (int s = 0; s < player_slot_count; ++s) {
        // Slot -1 addresses each slot that has a manager; any other value picks one slot, which is
        // skipped too if it has none.
        if ((slot != -1 && s != slot) || manager_counts_[static_cast<std::size_t>(s)] <= 0) continue;
        deliver_to_slot(s, change);
    }
}

// --- page building --------------------------------------------------------------------------------------

namespace {

// An object showing a text; where it stands is set by the caller.
OBJECT_REQUEST text_object(std::int32_t box_flags, std::int16_t fill_colour, std::int32_t text_format,
                           std::int16_t font, std::int16_t text_colour, const char* text)
{
    OBJECT_REQUEST o;
    o.box_flags = box_flags;
    o.fill_colour = fill_colour;
    o.text_format = text_format;
    o.font = font;
    o.text_colour = text_colour;
    o.text = text;
    return o;
}

// Makes a text object a button, highlighted in its own fill colour, that sends the action and parameter.
const OBJECT_REQUEST& as_button(OBJECT_REQUEST& o, std::int32_t action, std::int32_t parameter)
{
    // Changes the given object and returns a reference to it, so the result is good only as long
    // as that object lives. The fill colour must be set before, because the highlight is copied
    // from it.
    o.type = 2;
    o.highlight_colour = o.fill_colour;
    o.action = action;
    o.parameter = parameter;
    return o;
}

}  // namespace

std::int16_t SCREEN_MANAGER::add_object(const OBJECT_REQUEST& object)
{
    DISPLAY* display = current_display();
    // Gives -1 when there is no display or the port cannot add objects. The set_object_...()
    // methods ignore -1, so a page can pass a failed result on without checking it.
    if (display == nullptr || port_.add_object == nullptr) return -1;
    return port_.add_object(*display, object);
}

std::int16_t SCREEN_MANAGER::add_area(const AREA_REQUEST& area)
{
    DISPLAY* display = current_display();
    // Fails with -1 like add_object(); the result is the area number that the cell methods and the
    // menu items take.
    if (display == nullptr || port_.add_area == nullptr) return -1;
    return port_.add_area(*display, area);
}

std::int16_t SCREEN_MANAGER::add_title(std::int16_t fill_colour, std::int16_t text_colour, const char* text)
{
    OBJECT_REQUEST o;
    // Fixed place at the top of the page; the subtitle spans the same width and starts ten pixels
    // below.
    o.x1 = 100, o.y1 = 10, o.x2 = 790, o.y2 = 70;
    o.box_flags = box_opaque_raised;
    o.fill_colour = fill_colour;
    o.text_format = text_centred;
    o.font = 7;
    o.text_colour = text_colour;
    o.text = text;
    return add_object(o);
}

std::int16_t SCREEN_MANAGER::add_subtitle(const char* text)
{
    OBJECT_REQUEST o;
    o.x1 = 100, o.y1 = 80, o.x2 = 790, o.y2 = 125;
    o.box_flags = 0x2;
    o.text_format = text_centred;
    o.font = 6;
    o.text_colour = static_cast<std::int16_t>(colour_yellow);
    o.text = text;
    return add_object(o);
}

std::int16_t SCREEN_MANAGER::add_text(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                      std::int32_t box_flags, std::int16_t fill_colour, std::int32_t text_format,
                                      std::int16_t font, std::int16_t text_colour, const char* text)
{
    OBJECT_REQUEST o = text_object(box_flags, fill_colour, text_format, font, text_colour, text);
    // The text is placed by pixel corners here, while add_cell_text() gives an area, column and
    // row instead.
    o.x1 = x1, o.y1 = y1, o.x2 = x2, o.y2 = y2;
    return add_object(o);
}

std::int16_t SCREEN_MANAGER::add_button(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                        std::int32_t box_flags, std::int16_t colour, std::int32_t text_format,
                                        std::int16_t font, std::int16_t text_colour, const char* text,
                                        std::int32_t action, std::int32_t parameter)
{
    OBJECT_REQUEST o = text_object(box_flags, colour, text_format, font, text_colour, text);
    o.x1 = x1, o.y1 = y1, o.x2 = x2, o.y2 = y2;
    return add_object(as_button(o, action, parameter));
}

std::int16_t SCREEN_MANAGER::add_cell_text(std::int16_t area, std::int32_t column, std::int32_t row,
                                           std::int32_t box_flags, std::int16_t fill_colour, std::int32_t text_format,
                                           std::int16_t font, std::int16_t text_colour, const char* text)
{
    OBJECT_REQUEST o = text_object(box_flags, fill_colour, text_format, font, text_colour, text);
    // The corners are left at their defaults, since the place comes from the area's cell.
    o.column = column, o.row = row;
    o.area = area;
    return add_object(o);
}

std::int16_t SCREEN_MANAGER::add_cell_text_at(std::int16_t area, std::int32_t column, const void* record,
                                              std::int32_t box_flags, std::int16_t fill_colour,
                                              std::int32_t text_format, std::int16_t font, std::int16_t text_colour,
                                              const char* text)
{
    std::int32_t row = 0;
    // The row is the first four bytes of the record, in the machine's own byte order. Copying them
    // works for a record at any address; a null record means row 0.
    if (record != nullptr) std::memcpy(&row, record, sizeof row);
    return add_cell_text(area, column, row, box_flags, fill_colour, text_format, font, text_colour, text);
}

std::int16_t SCREEN_MANAGER::add_cell_button(std::int16_t area, std::int32_t column, std::int32_t row,
                                             std::int32_t box_flags, std::int16_t colour, std::int32_t text_format,
                                             std::int16_t font, std::int16_t text_colour, const char* text,
                                             std::int32_t action, std::int32_t parameter)
{
    OBJECT_REQUEST o = text_object(box_flags, colour, text_format, font, text_colour, text);
    o.column = column, o.row = row;
    o.area = area;
    // as_button() runs last, once the object's colours are in place.
    return add_object(as_button(o, action, parameter));
}

std::int32_t SCREEN_MANAGER::get_object_action(std::int16_t object)
{
    const DISPLAY* display = current_display();
    if (object == -1 || !display || !display->valid_object(object)) return 0;
    // Only the low 16 bits count, read as signed: 0x12345 gives 0x2345, and 0x1FFFF gives -1. An
    // unknown object has already been answered with 0, so a caller cannot tell it from an action
    // of 0.
    return static_cast<std::int16_t>(display->object(object).action & 0xFFFF);
}

std::int32_t SCREEN_MANAGER::get_object_param(std::int16_t object)
{
    const DISPLAY* display = current_display();
    if (object == -1 || !display || !display->valid_object(object)) return 0;
    // Unlike the action, the parameter comes back with all its 32 bits.
    return display->object(object).parameter;
}

std::int16_t SCREEN_MANAGER::get_object_drop_target(std::int16_t object)
{
    const DISPLAY* display = current_display();
    // The answer for an unknown object is -1 here, not 0, because the result is itself an object
    // number.
    if (object == -1 || !display || !display->valid_object(object)) return -1;
    return display->object(object).drop_target;
}

std::int16_t SCREEN_MANAGER::add_popup_menu(std::int16_t owner_object)
{
    AREA_REQUEST menu;
    menu.columns = 1, menu.rows = 0;  // the items size it as they are added
    menu.flags = 0x130;
    menu.colour = static_cast<std::int16_t>(colour_green);
    menu.owner_object = owner_object;
    // The returned area number is what add_checked_menu_item() expects as its menu.
    return add_area(menu);
}

std::int16_t SCREEN_MANAGER::add_checked_menu_item(std::int16_t menu, const char* text, std::int32_t action,
                                                   std::int32_t parameter)
{
    OBJECT_REQUEST o = text_object(0x10, static_cast<std::int16_t>(colour_green), 1, 1,
                                   static_cast<std::int16_t>(colour_black), text);
    // Holds the button type 2 together with the bit 0x2000. as_button() is not used because it
    // would set the type to plain 2 and the highlight to the green fill instead of yellow.
    o.type = 0x2002;
    o.highlight_colour = static_cast<std::int16_t>(colour_yellow);
    o.action = action;
    o.parameter = parameter;
    o.area = menu;
    return add_object(o);
}

std::int32_t SCREEN_MANAGER::get_area_top_row(std::int16_t area)
{
    const SCREEN_PLAYER& p = entry0();
    // The scroll position of a remote PC is known only from its last report: after
    // note_remote_top_row(3, 12), area 3 gives 12 and any other area gives 0.
    if (p.connection != 0) return area == p.reported_area ? p.reported_top_row : 0;
    if (area == -1 || p.display == nullptr || port_.area_top_row == nullptr) return 0;
    return port_.area_top_row(*p.display, area);
}

void SCREEN_MANAGER::set_area_top_row(std::int16_t area, std::int32_t row)
{
    SCREEN_PLAYER& p = entry0();
    // Moves the area in the display held here, and leaves the pair stored by note_remote_top_row()
    // as it is.
    if (area != -1 && p.display != nullptr && port_.set_area_top_row != nullptr)
        port_.set_area_top_row(*p.display, area, row);
}

void SCREEN_MANAGER::note_remote_top_row(std::int16_t area, std::int32_t row)
{
    SCREEN_PLAYER& p = entry0();
    // There is room for one area only, so each report replaces the one before, even if it was for
    // another area.
    p.reported_area = area;
    p.reported_top_row = row;
}

// --- live changes of one object -------------------------------------------------------------------------

void SCREEN_MANAGER::set_object_type(std::int16_t object, std::int32_t type)
{
    // Like the setters below, this skips -1 and leaves the routing to deliver(): during a rebuild
    // the change is made to the display and goes out with the page, otherwise it is applied or
    // sent at once.
    if (object != -1) deliver(object_change(object, OBJECT_FIELD::type, type));
}

void SCREEN_MANAGER::set_object_rect(std::int16_t object, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                                     std::int16_t y2)
{
    if (object == -1) return;
    DISPLAY_CHANGE change = object_change(object, OBJECT_FIELD::rect, 0);
    // All four corners travel in one change, so the object is never left with a mixture of old and
    // new ones.
    change.rect[0] = x1, change.rect[1] = y1, change.rect[2] = x2, change.rect[3] = y2;
    deliver(change);
}

void SCREEN_MANAGER::set_object_flags(std::int16_t object, std::int32_t box_flags)
{
    if (object != -1) deliver(object_change(object, OBJECT_FIELD::box_flags, box_flags));
}

void SCREEN_MANAGER::set_object_fill_colour(std::int16_t object, std::uint16_t colour)
{
    // The unsigned colour widens without a sign, so 0xFFFF travels as 65535 and not as -1.
    if (object != -1) deliver(object_change(object, OBJECT_FIELD::fill_colour, colour));
}

void SCREEN_MANAGER::set_object_text_format(std::int16_t object, std::int32_t text_format)
{
    if (object != -1) deliver(object_change(object, OBJECT_FIELD::text_format, text_format));
}

void SCREEN_MANAGER::set_object_font(std::int16_t object, std::uint8_t font)
{
    if (object != -1) deliver(object_change(object, OBJECT_FIELD::font, font));
}

void SCREEN_MANAGER::set_object_text_colour(std::int16_t object, std::uint16_t colour)
{
    if (object != -1) deliver(object_change(object, OBJECT_FIELD::text_colour, colour));
}

void SCREEN_MANAGER::set_object_text(std::int16_t object, const char* text)
{
    if (object == -1) return;
    DISPLAY_CHANGE change = object_change(object, OBJECT_FIELD::text, 0);
    // A null text is delivered as an empty one.
    change.text = text != nullptr ? text : "";
    deliver(change);
}

void SCREEN_MANAGER::set_object_action(std::int16_t object, std::int32_t action)
{
    if (object != -1) deliver(object_change(object, OBJECT_FIELD::action, action));
}

void SCREEN_MANAGER::set_object_param(std::int16_t object, std::uint32_t parameter)
{
    // The cast carries the same 32 bits: 0xFFFFFFFF travels as -1.
    if (object != -1) deliver(object_change(object, OBJECT_FIELD::parameter, static_cast<std::int32_t>(parameter)));
}

// --- clicks, sounds, scrolling ----------------------------------------------------------------------------

void SCREEN_MANAGER::cancel_click() { deliver(simple_change(CHANGE_KIND::cancel_click)); }

void SCREEN_MANAGER::set_click_object(std::int16_t object)
{
    DISPLAY_CHANGE change = simple_change(CHANGE_KIND::click_object);
    // There is no test for -1 here, so that value is delivered too. During a rebuild the change
    // stays with the page, because the object it names does not exist on the other PC before the
    // page arrives.
    change.object = object;
    deliver(change);
}

// Locally the channel is known on return. For a remote PC it stays at 255 until sound_started()
// brings the answer, and the address of the caller's byte is kept until then, so that byte must
// outlive the wait.
void SCREEN_MANAGER::play_sound(std::uint8_t& channel, std::uint8_t pan, const char* file, std::uint8_t loop)
{
    // Set first, so every early return leaves the caller with "no channel".
    channel = all_channels;
    if (file == nullptr) return;
    const SCREEN_PLAYER& p = entry0();
    if (p.connection == 0) {
        if (sound_ == nullptr) return;
        const int slot = sound_->play(pan, file, loop);
        if (slot < 0) return;
        channel = static_cast<std::uint8_t>(slot);
        sound_->set_volume(slot, 100);
        return;
    }
    std::size_t token = 0;
    while (token < sound_tokens_.size() && sound_tokens_[token] != nullptr) ++token;
    DISPLAY_CHANGE change = simple_change(CHANGE_KIND::play_sound);
    // The token is the place in the table plus one, so place 2 gives token 3. When all places are
    // taken the token is 0: the sound is still requested, but the caller's byte stays at 255.
    change.token = token < sound_tokens_.size() ? static_cast<std::int32_t>(token + 1) : 0;
    change.pan = pan;
    change.loop = loop;
    change.text = file;
    // The place is taken only after a successful send; a request that never left would otherwise
    // occupy it with no answer to come.
    if (deliver(change) != 0 && change.token != 0) sound_tokens_[token] = &channel;
}

// The answer to a remote play_sound(): hands the channel to the waiting byte and notes it as
// playing. It works on the current slot, so the slot of the answering PC must be the current one.
void SCREEN_MANAGER::sound_started(std::uint8_t channel, std::int32_t token)
{
    if (token >= 1 && token <= static_cast<std::int32_t>(sound_tokens_.size())) {
        // A reference to the table entry itself, so that clearing it below frees the place for
        // another request. Token 0 and numbers beyond the table find no one waiting.
        std::uint8_t*& waiting = sound_tokens_[static_cast<std::size_t>(token - 1)];
        if (waiting != nullptr) *waiting = channel;
        waiting = nullptr;
    }
    if (channel < sound_slot_count) channel_playing[current_slot_][channel] = 1;
}

void SCREEN_MANAGER::sound_ended(std::uint8_t channel)
{
    // A channel number outside the table is ignored, as it would write past the slot's flags.
    if (channel < sound_slot_count) channel_playing[current_slot_][channel] = 0;
}

int SCREEN_MANAGER::is_sound_playing(int channel)
{
    if (channel < 0 || channel >= sound_slot_count) return 0;
    // For a remote PC the answer comes from the flags kept by sound_started(), sound_ended() and
    // stop_sound(), without asking over the network.
    if (entry0().connection != 0) return channel_playing[current_slot_][channel];
    return sound_ != nullptr ? sound_->is_playing(channel) : 0;
}

void SCREEN_MANAGER::stop_sound(int channel)
{
    if (entry0().connection != 0) {
        DISPLAY_CHANGE change = simple_change(CHANGE_KIND::stop_sound);
        // A negative channel means all of them, and since the field is an unsigned byte it travels
        // as 255.
        change.channel = channel < 0 ? all_channels : static_cast<std::uint8_t>(channel);
        deliver(change);
    } else if (sound_ != nullptr) {
        if (channel < 0)
            sound_->free_buffers();
        else
            sound_->stop(channel);
    }
    // The flags are cleared at once, so is_sound_playing() answers 0 for a remote PC without
    // waiting for its sound_ended().
    for (int c = 0; c < sound_slot_count; ++c)
        if (channel < 0 || c == channel) channel_playing[current_slot_][c] = 0;
}

void SCREEN_MANAGER::scroll_by_key(int part, int count)
{
    // Goes straight to the port and not through deliver(), so nothing is sent to a remote PC.
    if (port_.press_scroll_part != nullptr) port_.press_scroll_part(part, count);
}

// --- printing -------------------------------------------------------------------------------------------

void SCREEN_MANAGER::open_print_dialog() { deliver(simple_change(CHANGE_KIND::print_dialog)); }

// A print job travels as separate changes, one for each line or page break, so the calls must be
// made in the order in which the paper is to read.
void SCREEN_MANAGER::begin_print_job(std::int16_t option)
{
    DISPLAY_CHANGE change = simple_change(CHANGE_KIND::begin_print_job);
    change.value = option;
    deliver(change);
}

void SCREEN_MANAGER::print_line(const char* text)
{
    DISPLAY_CHANGE change = simple_change(CHANGE_KIND::print_line);
    // A null text becomes an empty line here, unlike in print_text_pages(), where null is a page
    // break; a break has a change kind of its own.
    change.text = text != nullptr ? text : "";
    deliver(change);
}

void SCREEN_MANAGER::print_page_break() { deliver(simple_change(CHANGE_KIND::print_page_break)); }

// Carries no content: the lines have gone ahead in their own changes.
void SCREEN_MANAGER::print_job() { deliver(simple_change(CHANGE_KIND::print_job)); }

void SCREEN_MANAGER::end_print_job() { deliver(simple_change(CHANGE_KIND::end_print_job)); }
