/*
 * Shows written histories in two screens: a pop-up with one subject's text and pictures, and a
 * browser listing the subjects of one category. Both keep what must survive a redraw in the screen
 * manager's variables, since a draw function builds its page anew each time. The first draw loads
 * the data into a variable, later draws reuse it, and the event functions change variables and ask
 * for a rebuild. Choosing a browser entry opens the pop-up on its subject, and the small functions
 * at the end do the same for clubs, competitions and persons.
 */
#include "code/award/screens/history_screens.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/os.h"
#include "code/award/history/history_text.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"

namespace {

// Kept apart from -1, which the draw stores as the shown picture when a section has no paragraph,
// and from picture_unset.
constexpr std::int32_t no_row = -2;  // a row of the text that carries no paragraph (the gap after one)

// What the pop-up holds from its first draw until it is left.
struct HISTORY_POPUP_STATE {
    HISTORY_TEXT text;
    bool loaded = false;                  // the file was read and had a title
    // Refilled at each draw so that index n is row n of the text area; the event function relies
    // on that match.
    std::vector<std::int32_t> row_pictures;  // per row of the text on show: its paragraph's picture, or no_row
};

namespace popup_var {
// Slots of the pop-up's screen variables. The draw writes text_area and the event reads it back,
// so the scroll position can be asked of the area now on show.
constexpr int subject = 0, state = 1, section = 2, shown_picture = 3, text_area = 4, first_row_object = 5, top_row = 6;
}
// The shown picture before the section's first draw has chosen it.
constexpr std::int32_t picture_unset = -3;

// Null until the first draw has created the state, which is how the draw knows that it has to load
// the file.
HISTORY_POPUP_STATE* popup_state() { return static_cast<HISTORY_POPUP_STATE*>(sm().get_var_pointer(popup_var::state)); }

// The picture file of an index: the history folder's file when it exists, else the default picture.
std::string picture_path(const HISTORY_TEXT& text, std::int32_t index)
{
    // An index of -1, for a section without paragraphs, fails this test and ends at the default
    // picture.
    if (index >= 0 && index < static_cast<std::int32_t>(text.pictures.size())) {
        const std::string path = get_data_path("ZEV_HISTORY", text.pictures[static_cast<std::size_t>(index)].c_str());
        if (file_exists(path.c_str())) return path;
    }
    return get_data_path("ZEV_HISTORY", default_history_picture);
}

void add_picture(int x, int y, const std::string& path)
{
    OBJECT_REQUEST object;
    object.type = guio_type::display_only | guio_type::picture;
    object.x1 = x, object.y1 = y;
    // The corners are inclusive, hence the -1: a picture 257 wide placed at x = 157 ends at 413.
    object.x2 = x + history_popup::picture_width - 1, object.y2 = y + history_popup::picture_height - 1;
    object.text = path.c_str();
    sm().add_object(object);
}

void add_section_menu(const HISTORY_TEXT& text, int section)
{
    using namespace history_popup;
    const int heading_x = x1 + picture_column;
    sm().add_text(heading_x, 140, x2 - 10, 174, box_opaque_raised, ink(rgb_to_pixel(0, 48, 112)), 0, 0, 0, "");
    sm().add_text(heading_x + 25, 140, x2 - 15, 174, 0, 0, text_format::left, 2, ink(colour_white),
                  text.sections[static_cast<std::size_t>(section)].heading.c_str());
    const std::int16_t button = sm().add_button(heading_x + 5, 145, heading_x + 20, 165, box_opaque_raised,
                                                ink(rgb_to_pixel(0, 128, 255)), text_centred, 1, ink(colour_white), "", 0, 0);
    // The size passed for the menu stops at 20, but the loop below still adds a link for each
    // section.
    const std::int16_t menu = add_drop_down(button, static_cast<int>(std::min<std::size_t>(text.sections.size(), 20)));
    for (std::size_t k = 0; k < text.sections.size(); ++k)
        add_link_text(menu, text.sections[k].heading.c_str(), history_action::section, static_cast<std::int32_t>(k));
}

// The text of the section: each paragraph broken into rows, an empty row after each.
void add_section_text(HISTORY_POPUP_STATE& state, int section, int top)
{
    using namespace history_popup;
    // Rows of the section drawn before must go, or the picture lookup would read the wrong
    // paragraphs.
    state.row_pictures.clear();
    // At least 1, because the height divides the space below.
    const int row_height = std::max(1, text_height(text_font));
    AREA_REQUEST area;
    area.x1 = static_cast<std::int16_t>(x1 + picture_column), area.y1 = static_cast<std::int16_t>(top);
    area.x2 = static_cast<std::int16_t>(x2 - 10), area.y2 = 477;
    // The rows that fit between top and 477, held within what eight bits can carry. With a row
    // height of 16, a top of 140 gives 337 / 16 = 21 rows, and a top of 184, below the section
    // menu, gives 293 / 16 = 18.
    area.rows = static_cast<std::uint8_t>(std::clamp((477 - top) / row_height, 1, 255));
    area.flags = area_flag::no_margins;
    const std::int16_t text_area = sm().add_area(area);
    // Stored before the early return below, so the event function has an area to ask even when the
    // text has no sections.
    sm().set_var(popup_var::text_area, text_area);
    if (section < 0 || section >= static_cast<int>(state.text.sections.size())) return;
    // The breaker hands over a view, which need not end in a null character, so it is copied into
    // a string before being measured as a C string.
    const auto measure = [](std::string_view line) { return font_text_width(text_font, std::string(line).c_str()); };
    std::int16_t first = -1;
    for (const HISTORY_PARAGRAPH& paragraph : state.text.sections[static_cast<std::size_t>(section)].paragraphs) {
        for (const std::string& line : break_history_lines(paragraph.text, text_width, measure)) {
            // The row number is the count of rows recorded so far. Gaps are counted too, so a
            // paragraph of three lines fills rows 0 to 2, leaves row 3 empty, and the next one
            // starts at row 4.
            const std::int16_t object = sm().add_cell_text(text_area, 0, static_cast<std::int32_t>(state.row_pictures.size()), 0, 0,
                                                           text_format::left, text_font, ink(colour_white), line.c_str());
            if (first < 0) first = object;
            state.row_pictures.push_back(paragraph.picture);
        }
        // While the watched row is a gap, the event function leaves the picture as it is.
        state.row_pictures.push_back(no_row);
    }
    sm().set_var(popup_var::first_row_object, first);
    // The area is new after each rebuild, so the saved scroll position is put back; without this a
    // picture change would throw the reader back to the top.
    sm().set_area_top_row(text_area, sm().get_var(popup_var::top_row));
}

}  // namespace

// ---- the pop-up -------------------------------------------------------------------------------------------

int create_history_screen(const char* subject)
{
    // A null or empty subject opens nothing.
    if (!subject || !*subject) return 0;
    if (!sm().open_screen(draw_history_screen, history_screen_event, 1, leave_history_screen)) return 0;
    char name[260];
    // Cuts a subject longer than 259 characters instead of overrunning the buffer.
    std::snprintf(name, sizeof name, "%s", subject);
    sm().set_var_text(popup_var::subject, name);
    sm().set_var(popup_var::section, 0);
    // Leaves the choice to the first draw, as the paragraphs are not loaded yet.
    sm().set_var(popup_var::shown_picture, picture_unset);
    return 1;
}

// Runs at the opening and after each rebuild. It loads the text once, then lays out cover, window,
// title, picture, section menu, text and the Ok button from the state and the variables.
void draw_history_screen()
{
    using namespace history_popup;
    HISTORY_POPUP_STATE* state = popup_state();
    if (!state) {
        // The pop-up owns its state: it goes with the pop-up however the pop-up goes.
        state = sm().set_var_owned(popup_var::state, std::make_unique<HISTORY_POPUP_STATE>());
        const char* subject = sm().get_var_text(popup_var::subject);
        state->loaded = load_history_text(subject ? subject : "", state->text) == 1;
    }
    // Nothing is drawn when the load failed; the next event then closes the pop-up.
    if (!state->loaded) return;
    const HISTORY_TEXT& text = state->text;
    int section = sm().get_var(popup_var::section);
    // With no sections at all, 0 is out of range as well, so the code below still checks before
    // indexing.
    if (section < 0 || section >= static_cast<int>(text.sections.size())) section = 0;

    // The page behind covered, then the window (areas are drawn before the page's other objects).
    AREA_REQUEST cover;
    cover.x1 = 0, cover.y1 = 0, cover.x2 = 799, cover.y2 = 599;
    sm().add_area(cover);
    AREA_REQUEST window;
    window.x1 = x1, window.y1 = y1, window.x2 = x2, window.y2 = y2;
    window.flags = box_opaque_raised;
    window.colour = ink(rgb_to_pixel(0, 48, 112));
    sm().add_area(window);
    sm().add_text(x1 + 10, y1 + 10, x2 - 10, 130, 0, 0, text_centred, 4, ink(colour_white), text.title.c_str());

    // The picture of the section's first paragraph until the text is scrolled to another.
    std::int32_t shown = sm().get_var(popup_var::shown_picture);
    if (shown == picture_unset) {
        const bool has_paragraph = !text.sections.empty() && !text.sections[static_cast<std::size_t>(section)].paragraphs.empty();
        shown = has_paragraph ? text.sections[static_cast<std::size_t>(section)].paragraphs.front().picture : -1;
        // Saved so that the event function can tell whether scrolling has reached a paragraph with
        // another picture.
        sm().set_var(popup_var::shown_picture, shown);
    }
    // A black panel 261 by 339 behind a picture of 257 by 335 set two pixels in, which leaves an
    // edge of two pixels on each side.
    sm().add_text(x1 + 10, 140, x1 + 10 + picture_width + 3, 140 + picture_height + 3, box_opaque_raised, ink(colour_black), 0, 0, 0, "");
    add_picture(x1 + 12, 142, picture_path(text, shown));

    int text_top = 140;
    // One section needs no menu, so its text starts level with the picture; otherwise it starts
    // below the heading bar, which ends at 174.
    if (text.sections.size() > 1) {
        add_section_menu(text, section);
        text_top = 184;
    }
    add_section_text(*state, section, text_top);

    char ok[40];
    format_message(ok, "Ok");
    sm().add_button(x1 + 10, 487, x2 - 10, 517, box_opaque_raised, ink(colour_dark_navy), text_centred, 2, ink(colour_white), ok,
                    history_action::ok, 0);
}

// Scrolling is handled first, for any event, and the clicked object afterwards. A picture change
// therefore leads to a rebuild even when the event carries no object.
std::int32_t history_screen_event(std::int16_t object)
{
    HISTORY_POPUP_STATE* state = popup_state();
    if (!state || !state->loaded) return event_result::close_popup;
    // The picture follows the text: the row seven below the top visible one names the picture on show.
    const std::int32_t top = sm().get_area_top_row(static_cast<std::int16_t>(sm().get_var(popup_var::text_area)));
    // Saved before any rebuild, since the draw restores the scroll position from this variable.
    sm().set_var(popup_var::top_row, top);
    // With row 12 at the top, row 19 decides. The floor of 0 keeps a negative sum from turning
    // into a huge index in the unsigned type.
    const std::size_t looked_at = static_cast<std::size_t>(std::max(0, top + history_popup::picture_row_offset));
    bool picture_changed = false;
    // Past the end of the text, or on a gap, the present picture stays. The last comparison avoids
    // a rebuild when the paragraph uses the same picture.
    if (looked_at < state->row_pictures.size() && state->row_pictures[looked_at] != no_row &&
        state->row_pictures[looked_at] != sm().get_var(popup_var::shown_picture)) {
        sm().set_var(popup_var::shown_picture, state->row_pictures[looked_at]);
        picture_changed = true;
    }
    if (object < 0) return picture_changed ? event_result::rebuild : 0;
    const std::int32_t action = sm().get_object_action(object);
    if (action == history_action::ok) return event_result::close_popup;
    if (action == history_action::section) {
        const std::int32_t section = sm().get_object_param(object);
        if (section < 0 || section >= static_cast<std::int32_t>(state->text.sections.size())) return 0;
        sm().set_var(popup_var::section, section);
        // Makes the next draw take the new section's first picture, overriding whatever the scroll
        // check above has just stored.
        sm().set_var(popup_var::shown_picture, picture_unset);
        // Replaces the position saved above, which belonged to the old section.
        sm().set_var(popup_var::top_row, 0);
        return event_result::rebuild;
    }
    return picture_changed ? event_result::rebuild : 0;
}

void leave_history_screen()
{
    // No delete here, unlike in the browser: the draw handed the state over with set_var_owned.
    sm().set_var(popup_var::state, 0);
}

// ---- the browser ------------------------------------------------------------------------------------------

namespace {

namespace browser_var {
constexpr int category = 0, list = 1, top_row = 2, table = 3;
}

// Held through a raw pointer in a screen variable, so it must be released by free_browser_list, on
// a tab change and on leaving.
struct HISTORY_BROWSER_LIST {
    std::vector<HISTORY_BROWSER_ENTRY> entries;
};

// Null before the first draw and again after a tab change; the draw then reads the folder for the
// current category.
HISTORY_BROWSER_LIST* browser_list() { return static_cast<HISTORY_BROWSER_LIST*>(sm().get_var_pointer(browser_var::list)); }

void free_browser_list()
{
    delete browser_list();
    // Cleared along with the delete, so that the next draw loads afresh and a second call deletes
    // only null.
    sm().set_var(browser_var::list, 0);
}

// Takes top and bottom by pointer, and the draw sizes the list area from their values after the
// call, so the tabs must be added before the table.
void add_browser_tabs(int category, std::int32_t* top, std::int32_t* bottom)
{
    static const struct {
        const char* label;
        int category;
    } tabs[] = {{"Nations", history_category::nation},
                {"Competitions", history_category::comp},
                {"Leagues", history_category::league},
                {"Clubs", history_category::club},
                {"Players", history_category::player}};
    // Zeroed first, so fields not set in the loop hold no leftover values.
    OPTION_ITEM items[5]{};
    for (int k = 0; k < 5; ++k) {
        items[k].font = -1;
        format_message(items[k].label, tabs[k].label, "");
        items[k].action = history_action::tab;
        items[k].key = tabs[k].category;
    }
    add_option_tabs(items, 5, category, top, bottom, 1);
}

}  // namespace

int create_history_browser_screen(int category)
{
    // The range test relies on club being the lowest category and player the highest; anything
    // outside opens on Nations.
    if (category < history_category::club || category > history_category::player) category = history_category::nation;
    if (!sm().open_screen(draw_history_browser, history_browser_event, 0, leave_history_browser)) return 0;
    sm().set_var(browser_var::category, category);
    return 1;
}

void draw_history_browser()
{
    const int category = sm().get_var(browser_var::category);
    HISTORY_BROWSER_LIST* list = browser_list();
    if (!list) {
        list = new HISTORY_BROWSER_LIST;
        list_history_files(category, list->entries);
        // From here the variable holds the only lasting pointer to the list.
        sm().set_var_pointer(browser_var::list, list);
    }
    char title[300];
    format_message(title, "History<%s - COMMENT - written history screen>", "");
    sm().add_title(ink(colour_navy), ink(colour_white), title);
    service<PAGE_FRAME_CALLS>().add_menubar();
    std::int32_t top = 80, bottom = 545;
    add_browser_tabs(category, &top, &bottom);

    AREA_REQUEST area;
    area.x1 = 110, area.y1 = static_cast<std::int16_t>(top), area.x2 = 780, area.y2 = static_cast<std::int16_t>(bottom);
    // If the tabs leave 80 and 545 unchanged and a row is 20 high, this gives (545 - 80 - 16) / 20
    // = 22 rows. The clamp keeps at least one row and fits the eight-bit field.
    area.rows = static_cast<std::uint8_t>(std::clamp((bottom - top - 16) / std::max(1, text_height(3)), 1, 255));
    const std::int16_t table = sm().add_area(area);
    char line[320];
    for (std::size_t k = 0; k < list->entries.size(); ++k) {
        std::snprintf(line, sizeof line, "  %s", list->entries[k].title.c_str());
        // The button carries its index in the entries, which the event function uses to find the
        // subject. The list must therefore stay unchanged while these buttons are on show.
        sm().add_cell_button(table, 0, static_cast<std::int32_t>(k), 0, 0, text_format::left, 3, ink(colour_white), line,
                             history_action::open_entry, static_cast<std::int32_t>(k));
    }
    sm().set_area_top_row(table, sm().get_var(browser_var::top_row));
    sm().set_var(browser_var::table, table);
    add_back_next_buttons(!sm().at_first_screen(0), !sm().at_last_screen());
}

std::int32_t history_browser_event(std::int16_t object)
{
    if (object < 0) return 0;
    // Saved before the click is acted on, so the list reappears at the same place after the pop-up
    // has been opened.
    sm().set_var(browser_var::top_row, sm().get_area_top_row(static_cast<std::int16_t>(sm().get_var(browser_var::table))));
    const std::int32_t action = sm().get_object_action(object);
    const std::int32_t parameter = sm().get_object_param(object);
    if (action == history_action::tab) {
        // Clicking the tab already on show does nothing, which spares reading the folder again and
        // keeps the scroll position.
        if (parameter == sm().get_var(browser_var::category) || parameter < history_category::club || parameter > history_category::player)
            return 0;
        sm().set_var(browser_var::category, parameter);
        sm().set_var(browser_var::top_row, 0);
        // The draw loads only when the list is null, so without this the new tab would show the
        // old category's entries.
        free_browser_list();
        return event_result::rebuild;
    }
    if (action == history_action::open_entry) {
        const HISTORY_BROWSER_LIST* list = browser_list();
        if (!list || parameter < 0 || parameter >= static_cast<std::int32_t>(list->entries.size())) return 0;
        // A copy, so the subject does not depend on the list while the pop-up opens.
        const std::string subject = list->entries[static_cast<std::size_t>(parameter)].subject;
        create_history_screen(subject.c_str());
        return event_result::rebuild;
    }
    // Clicks that are neither a tab nor an entry go to the page frame, whose menu bar the draw
    // added.
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}

void leave_history_browser() { free_browser_list(); }

// ---- the subjects of the other screens ---------------------------------------------------------------------

namespace {

// Only the manager at the PC the game runs on reads the history folder.
int offered(const std::string& subject) { return sm().player().connection == 0 ? history_file_exists(subject.c_str()) : 0; }

}  // namespace

// Null gives 0. The subject comes from the same function as in the opening call below, so the file
// tested is the one that gets opened; the competition and person pairs work alike.
int club_history_offered(const CLUB* club) { return club ? offered(club_history_subject(*club)) : 0; }
int open_club_written_history(const CLUB* club) { return club ? create_history_screen(club_history_subject(*club).c_str()) : 0; }
int comp_history_offered(const CLUB_COMP* comp) { return comp ? offered(comp_history_subject(*comp)) : 0; }
int open_comp_written_history(const CLUB_COMP* comp) { return comp ? create_history_screen(comp_history_subject(*comp).c_str()) : 0; }
int person_history_offered(const STAFF* person) { return person ? offered(person_history_subject(*person)) : 0; }
int open_person_written_history(const STAFF* person)
{
    // The temporary string lives until the call returns, and create_history_screen copies it into
    // its own buffer.
    return person ? create_history_screen(person_history_subject(*person).c_str()) : 0;
}
