// The screen manager's page operations on DISPLAY, and the live changes applied to a display on this PC.
#include <cstring>
#include <utility>

#include "base/display/display.h"
#include "base/display/draw.h"
#include "base/display/graphics.h"
#include "base/display/picture.h"
#include "base/display/printing.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"

namespace {

constexpr int cursor_wait = 1;

// Writes one changed field into an object without drawing; the objects noted here are drawn when a
// redraw change arrives. A change for an object that does not exist is dropped.
void apply_object_change(DISPLAY& display, const DISPLAY_CHANGE& change)
{
    if (!display.valid_object(change.object)) return;
    GUIO& o = display.object(change.object);
    // What a click sends changes nothing on show.
    if (change.field != OBJECT_FIELD::action && change.field != OBJECT_FIELD::parameter) display.note_changed(change.object);
    switch (change.field) {
    case OBJECT_FIELD::type: o.type = change.value; break;
    case OBJECT_FIELD::rect:
        o.x1 = change.rect[0], o.y1 = change.rect[1], o.x2 = change.rect[2], o.y2 = change.rect[3];
        // What lay under the object at its old place is kept for the redraw of the changed objects.
        for (DISPLAY::CHANGED_OBJECT& c : display.changed_objects)
            if (c.object == change.object && !c.under) c.under = std::move(o.saved_background);
        // If no entry took the picture, it is dropped: it belongs to the old rectangle and would
        // put wrong pixels back at the new one. An entry that already has a picture keeps it, so
        // after several moves the first place is the one remembered.
        o.saved_background.reset();
        break;
    case OBJECT_FIELD::box_flags: o.box_flags = change.value; break;
    case OBJECT_FIELD::fill_colour: o.fill_colour = static_cast<std::int16_t>(change.value); break;
    case OBJECT_FIELD::highlight_colour: o.highlight_colour = static_cast<std::int16_t>(change.value); break;
    case OBJECT_FIELD::text_format: o.text_format = change.value; break;
    case OBJECT_FIELD::font: o.font = static_cast<std::int16_t>(change.value); break;
    case OBJECT_FIELD::text_colour: o.text_colour = static_cast<std::int16_t>(change.value); break;
    case OBJECT_FIELD::text: o.set_text(change.text.c_str(), 0); break;
    case OBJECT_FIELD::action: o.action = change.value; break;
    case OBJECT_FIELD::parameter: o.parameter = change.value; break;
    }
}

// A print job prints on the PC whose display receives it.
void apply_print_change(DISPLAY& display, const DISPLAY_CHANGE& change)
{
    // Lines, page breaks and printing need a job begun before them and are ignored without one.
    // Beginning again replaces the current job and its lines; printing leaves the job in place
    // until it is ended.
    switch (change.kind) {
    case CHANGE_KIND::print_dialog: print_text_pages(nullptr, 0, 0); break;
    case CHANGE_KIND::print_job:
        if (display.print_job) display.print_job->print();
        break;
    case CHANGE_KIND::begin_print_job:
        display.print_job = std::make_unique<PRINT_JOB>();
        display.print_job->option = static_cast<std::int16_t>(change.value);
        break;
    case CHANGE_KIND::end_print_job: display.print_job.reset(); break;
    case CHANGE_KIND::print_line:
        if (display.print_job) display.print_job->add(change.text);
        break;
    case CHANGE_KIND::print_page_break:
        // An empty optional in place of a text stands for the page break.
        if (display.print_job) display.print_job->add(std::nullopt);
        break;
    default: break;
    }
}

// Applies one change to the display. Object changes gather until a redraw, so several of them can
// share one drawing.
void apply_change(DISPLAY& display, const DISPLAY_CHANGE& change)
{
    switch (change.kind) {
    case CHANGE_KIND::object: apply_object_change(display, change); break;
    case CHANGE_KIND::redraw: {
        // The changed objects alone when that leaves the page as a whole draw would.
        const bool was_dimmed = display.dimmed != 0;
        display.draw_received = 1;
        display.dimmed = 0;
        // draw_changed is tried only on a page that was not dimmed, and a 0 from it leads to the
        // whole draw. A page not yet drawn is left alone, though draw_received is set all the
        // same.
        if (display.drawn && (was_dimmed || !display.draw_changed())) display.draw();
        break;
    }
    case CHANGE_KIND::progress:
        display.draw_received = 0;
        draw_progress_bar(change.text.c_str(), change.value, change.maximum);
        if (screen_manager().in_monitor()) set_cursor_state(cursor_wait);
        break;
    // Drops a click that poll_input has not yet picked up.
    case CHANGE_KIND::cancel_click: input_state.left_button_clicked = 0; break;
    // poll_input answers this object at the next left click, wherever the pointer is, and then
    // forgets it.
    case CHANGE_KIND::click_object: display.left_click_object = change.object; break;
    default: apply_print_change(display, change); break;  // sounds are played by the screen manager
    }
}

}  // namespace

// Fills the table through which the screen manager works on a display. The entries hold no state
// of their own: each lambda captures nothing and acts on the display it is handed, so one table
// serves any number of displays.
SCREEN_DISPLAY_PORT standard_display_port()
{
    SCREEN_DISPLAY_PORT port;
    port.clear = [](DISPLAY& display, int free_objects) { display.clear(free_objects); };
    port.draw_page = [](DISPLAY& display) { display.draw(); };
    port.apply_change = apply_change;
    // The answer is the chosen object's index, or -1 when the poll chose nothing.
    port.poll_input = [](DISPLAY& display) { return display.poll_input(); };
    port.object_action = [](const DISPLAY& display, std::int16_t object) { return display.get_object_action(object); };
    port.set_rebuilding = [](DISPLAY& display, int on) { display.rebuilding = on; };
    port.set_dimmed = [](DISPLAY& display, int on) { display.dimmed = on; };
    port.set_server_rgb565 = [](DISPLAY& display, int on) { display.server_rgb565 = on; };
    port.make_current = [](DISPLAY* display) { set_current_display(display); };
    // Spreads the request over the parameters of add_object; the order here must follow that
    // method's, as many neighbouring values are plain numbers and a swap could compile unnoticed.
    port.add_object = [](DISPLAY& display, const OBJECT_REQUEST& o) {
        return display.add_object(o.type, o.x1, o.y1, o.x2, o.y2, o.column, o.row, o.box_flags, o.fill_colour,
                                  o.highlight_colour, o.text_format, o.font, o.text_colour, o.text, o.max_length,
                                  o.action, o.parameter, o.area);
    };
    port.add_area = [](DISPLAY& display, const AREA_REQUEST& a) {
        return display.add_area(a.x1, a.y1, a.x2, a.y2, a.columns, a.column_weights, a.rows, a.row_weights, a.flags,
                                a.colour, a.owner_object);
    };
    port.area_top_row = [](const DISPLAY& display, std::int16_t area) -> std::int32_t {
        // An area that does not exist reads as row 0, and setting its top row below does nothing,
        // so callers may pass an index that is no longer valid.
        return display.valid_area(area) ? display.area(area).first_visible_row() : 0;
    };
    port.set_area_top_row = [](DISPLAY& display, std::int16_t area, std::int32_t row) {
        if (display.valid_area(area)) display.area(area).set_top_row(row);
    };
    port.press_scroll_part = press_scroll_part;
    return port;
}
