// The "Hall of Fame" screen: one of the 28 tables of the hall of fame kept across games, chosen from the
// "View" menu; "File" writes the whole hall of fame as text or (outside a running game) merges another
// hall of fame file into it.
#include "code/shell/screens/hall_of_fame_screen.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "base/date.h"
#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "base/utils.h"
#include "code/services/hall_of_fame.h"
#include "code/services/service_slot.h"
#include "code/shell/file_selector.h"
#include "code/shell/game_config.h"
#include "code/shell/game_utilities.h"
#include "code/shell/new_game.h"
#include "code/shell/screens/page_parts.h"

namespace {

// Serves both as the height of the table area and as the least number of ranks drawn, so a short
// table still fills the view with rows.
constexpr int visible_rows = 20;

// The folder the file selector works on; it must outlive the pop-up.
char selector_folder[selector_path_size] = {};

// Wraps the service's file check in a plain function, because the file selector takes its test as
// a FILE_TEST; the merge selector passes it, the save selector passes none.
int hall_file_test(const char* path) { return service<HALL_OF_FAME_SERVICES>().check_file(path); }

// The time stamp as the local date, short text form.
std::string stamp_text(std::int64_t stamp)
{
    // A stamp that localtime_r can't convert gives an empty text, which leaves the date cell
    // blank. The struct tm year counts from 1900, so 124 becomes 2024 before the DATE is built.
    const std::time_t t = static_cast<std::time_t>(stamp);
    std::tm local{};
    if (!localtime_r(&t, &local)) return {};
    const DATE date = DATE::DATE_from_dmy(static_cast<std::int16_t>(local.tm_mday), static_cast<std::int8_t>(local.tm_mon),
                                          static_cast<std::uint16_t>(local.tm_year + 1900));
    char text[64] = {};
    date.format_short_text(text, sizeof text, 0);
    return text;
}

// Shared by the two "File" items. The kind comes back in popup_return_state when the selector
// closes, and hall_of_fame_event uses it to tell a save from a merge.
void open_hall_selector(const char* title, const char* heading, std::int32_t mode, const char* extension,
                   const char* default_name, FILE_TEST test, std::int32_t kind)
{
    GAME_CONFIG* config = game_config();
    // Without a configuration the selector starts in the current folder.
    std::snprintf(selector_folder, sizeof selector_folder, "%s", config ? config->save_folder : ".");
    char t[96], h[64];
    format_message(t, title);
    format_message(h, heading);
    create_file_selector_screen(t, h, mode, selector_folder, extension, default_name, test,
                                static_cast<std::int16_t>(get_title_colour(1)), static_cast<std::int16_t>(get_title_colour(0)),
                                kind, 0, 0, 0, 0);
}

}  // namespace

// Zeroing the variables makes a fresh visit start at table 0, scrolled to the top;
// draw_hall_of_fame fills variable 2 with the real area number afterwards.
int open_hall_of_fame_screen()
{
    SCREEN_MANAGER& screens = screen_manager();
    screens.open_screen(draw_hall_of_fame, hall_of_fame_event, 0);
    for (int i = 0; i < 3; ++i) screens.set_var(i, 0);
    return 1;
}

// Builds the whole screen from variables 0 and 1, so a rebuild after an event is enough to show
// another table. In return it leaves the new table's area in variable 2, which hall_of_fame_event
// needs to read the scroll position.
void draw_hall_of_fame()
{
    SCREEN_MANAGER& screens = screen_manager();
    const HALL_OF_FAME_SERVICES& hall = service<HALL_OF_FAME_SERVICES>();
    const int shown = screens.get_var(0);
    char caption[160] = {};
    // The last argument picks the form of the caption: 0 here for the subtitle, 1 below for the
    // menu entries.
    hall.table_caption(shown, caption, sizeof caption, 0);
    add_default_background();
    char title[64];
    format_message(title, "Hall of Fame");
    screens.add_title(static_cast<std::int16_t>(get_title_colour(0)), static_cast<std::int16_t>(get_title_colour(1)), title);
    screens.add_subtitle(caption);

    // "View": two sub-menus of 14 tables each.
    char text[200];
    format_message(text, "View");
    // The closing 0, 0 are action and parameter: the button has no action of its own and serves as
    // the owner of the drop-down area.
    const std::int16_t view = screens.add_button(110, 145, 235, 165, box_opaque_raised, ink(colour_navy), text_centred, 1,
                                                 ink(colour_white), text, 0, 0);
    AREA_REQUEST menu;
    menu.x2 = 200, menu.y2 = 40, menu.rows = 2;
    menu.flags = area_flag::drop_down | area_flag::open_downward;
    menu.colour = ink(colour_navy);
    menu.owner_object = view;
    const std::int16_t view_menu = screens.add_area(menu);
    // Both halves share one loop: the position in the menu is half * 14 + k, so the fourth line of
    // the second list is 1 * 14 + 3 = 17, and the positions run from 0 to 27.
    for (int half = 0; half < 2; ++half) {
        format_message(text, half == 0 ? " Nations 1" : " Nations 2");
        const std::int16_t opener = screens.add_cell_button(view_menu, 0, half, 0, ink(colour_navy), 0, 1, ink(colour_white), text, 0, 0);
        AREA_REQUEST sub;
        // 14 rows of 18 make the list 252 high; a change in the number of rows must change both
        // figures and the loop below.
        sub.x2 = 220, sub.y2 = 14 * 18, sub.rows = 14;
        sub.flags = area_flag::open_right | area_flag::open_downward;
        sub.colour = ink(colour_navy);
        sub.owner_object = opener;
        const std::int16_t list = screens.add_area(sub);
        for (int k = 0; k < 14; ++k) {
            // The menu has its own order, so the position is turned into a table code first. The
            // button carries that code as its parameter, and the event can store it in variable 0
            // without translating it back.
            const int code = hall.table_in_menu_order(half * 14 + k);
            char name[120] = {};
            hall.table_caption(code, name, sizeof name, 1);
            std::snprintf(text, sizeof text, " %s", name);
            // The table now on show stands out in yellow; clicking it again does nothing, as the
            // event compares the code with variable 0.
            screens.add_cell_button(list, 0, k, 0, ink(colour_navy), 0, 1, ink(code == shown ? colour_yellow : colour_white),
                                    text, hall_action::view_table, code);
        }
    }
    // "File": "Save As Text" and "Merge In" (not while a game runs).
    format_message(text, "File");
    const std::int16_t file = screens.add_button(655, 145, 780, 165, box_opaque_raised, ink(colour_navy), text_centred, 1,
                                                 ink(colour_white), text, 0, 0);
    // The request of the "View" menu is used again with a new owner, so "File" gets the same size,
    // colour and two rows.
    menu.owner_object = file;
    const std::int16_t file_menu = screens.add_area(menu);
    // Until the hall of fame is kept there is nothing to write or merge into: both items are dimmed.
    const bool kept = find_service<HALL_OF_FAME_SERVICES>() != nullptr;
    format_message(text, "Save As Text");
    if (!kept) screens.add_cell_text(file_menu, 0, 0, 0, ink(colour_navy), 0, 1, ink(colour_grey), text);
    else screens.add_cell_button(file_menu, 0, 0, 0, ink(colour_navy), 0, 1, ink(colour_white), text, hall_action::save_as_text, 0);
    format_message(text, "Merge In");
    // Merging needs both a kept hall of fame and no running game. A dimmed item is plain text
    // without an action; the event tests the same conditions again when the item is clicked.
    if (!kept || setup_state().game_running) screens.add_cell_text(file_menu, 0, 1, 0, ink(colour_navy), 0, 1, ink(colour_grey), text);
    else screens.add_cell_button(file_menu, 0, 1, 0, ink(colour_navy), 0, 1, ink(colour_white), text, hall_action::merge_in, 0);

    // The table: ranks 1-100, stopping at the first empty entry after the 20th row.
    static const std::uint8_t weights[5] = {10, 30, 30, 18, 12};
    // The weights add up to 100 and stand for rank, the two name columns, date and points. They
    // are static, so the pointer handed to the area stays valid after this function returns.
    AREA_REQUEST area;
    area.x1 = 110, area.y1 = 170, area.x2 = 780, area.y2 = 535;
    area.columns = 5;
    area.column_weights = weights;
    area.rows = visible_rows;
    const std::int16_t table = screens.add_area(area);
    for (int rank = 0; rank < hall_of_fame_ranks; ++rank) {
        HALL_OF_FAME_ROW entry;
        // An entry counts as empty when the service has none for the rank or when its points are
        // 0.
        const bool filled = hall.get_entry(shown, rank, entry) && entry.points != 0;
        // With 7 entries, ranks 8 to 20 are still drawn, with dashes for points, and the loop ends
        // at index 20. With 35 entries it ends at index 35, so no dashed row appears.
        if (!filled && rank >= visible_rows) break;
        const std::int16_t text_ink = ink(colour_white), fill = ink(colour_navy);
        screens.add_cell_text(table, 0, rank, 0, fill, 0, 1, text_ink, get_ordinal_text(static_cast<std::uint32_t>(rank + 1), 3));
        if (!filled) {
            screens.add_cell_text(table, 4, rank, 0, fill, 0, 1, text_ink, "------");
            continue;
        }
        // Both names are forced to end inside their arrays before they are used as C strings,
        // whatever the entry held in its last byte.
        entry.name[sizeof entry.name - 1] = entry.second[sizeof entry.second - 1] = '\0';
        std::snprintf(text, sizeof text, "  %s", entry.name);
        screens.add_cell_text(table, 1, rank, 0, fill, 0, 1, text_ink, text);
        screens.add_cell_text(table, 2, rank, 0, fill, 0, 1, text_ink, entry.second);
        // An entry without a time stamp keeps its row, with the date column left blank.
        if (entry.time_stamp > 0) screens.add_cell_text(table, 3, rank, 0, fill, 0, 1, text_ink, stamp_text(entry.time_stamp).c_str());
        std::snprintf(text, sizeof text, "%ld", static_cast<long>(entry.points));
        screens.add_cell_text(table, 4, rank, 0, fill, 0, 1, text_ink, text);
    }
    // The scroll position can be set once the rows exist. Variable 1 holds what the last event
    // saved, or 0 after a change of table.
    screens.set_area_top_row(table, screens.get_var(1));
    screens.set_var(2, table);
    add_back_next_buttons(!screens.at_first_screen(0), !screens.at_last_screen());
}

// Runs in two roles: with a negative object it may be collecting the file selector's answer,
// otherwise it handles a click. The selector's answer comes first, because the pop-up state has to
// be used up before anything else is looked at.
std::int32_t hall_of_fame_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    const HALL_OF_FAME_SERVICES& hall = service<HALL_OF_FAME_SERVICES>();
    // The file selector's answer, when the screen is re-run after it closed.
    if (object < 0 && (screens.popup_return_state == hall_answer::save_as_text || screens.popup_return_state == hall_answer::merge_in)) {
        const std::int32_t kind = screens.popup_return_state;
        // A result other than 1 leaves the path empty, and then neither the export nor the merge
        // runs. The path is copied here because popup_path is cleared just below.
        const std::string path = screens.popup_result == 1 ? screens.popup_path : std::string();
        // The answer is wiped before the work starts, so a later run of this event can't take it
        // for a new one and write or merge the file twice.
        screens.popup_return_state = 0;
        screens.popup_result = 0;
        screens.popup_path.clear();
        if (!path.empty() && kind == hall_answer::save_as_text && !hall.export_text(path.c_str())) REPORT_ERROR();
        if (!path.empty() && kind == hall_answer::merge_in) {
            if (!hall.merge_file(path.c_str())) REPORT_ERROR();
            hall.save_to_disk();
        }
        return event_result::rebuild;
    }
    // The rebuild creates the table area anew, so the scroll position is saved on every click
    // before the action is looked at; otherwise the list would jump back to an older row.
    if (object >= 0) screens.set_var(1, screens.get_area_top_row(static_cast<std::int16_t>(screens.get_var(2))));
    std::int32_t parameter = 0;
    const std::int32_t action = clicked_object_action(object, &parameter);
    switch (action) {
    case hall_action::view_table:
        // Choosing the table already shown, or a code outside the tables, changes nothing and
        // spares the rebuild.
        if (parameter == screens.get_var(0) || parameter < 0 || parameter >= hall_of_fame_tables) return event_result::handled;
        screens.set_var(0, parameter);
        // A new table starts at its first rank, which overrides the position saved above.
        screens.set_var(1, 0);
        return event_result::rebuild;
    case hall_action::save_as_text:
        if (!find_service<HALL_OF_FAME_SERVICES>()) return event_result::handled;
        // No file test here, as the chosen name need not exist yet; a default name is offered
        // instead.
        open_hall_selector("Save Hall Of Fame", "Enter File Name", file_selector_mode::save, ".txt", "hall_of_fame.txt", nullptr,
                      hall_answer::save_as_text);
        return event_result::new_screen;
    case hall_action::merge_in:
        // The menu was drawn earlier, so the conditions are tested again at the click itself.
        if (setup_state().game_running || !find_service<HALL_OF_FAME_SERVICES>()) return event_result::handled;
        open_hall_selector("Merge Hall Of Fame", "Select File", file_selector_mode::open, ".bin", "", hall_file_test, hall_answer::merge_in);
        return event_result::new_screen;
    // The codes of the back and next buttons are themselves event results and go straight back to
    // the caller.
    case event_result::back:
    case event_result::forward: return action;
    default: return event_result::handled;
    }
}
