// The training screen: the manager's ten schedules as tabs, the players of the chosen one in a list that
// can be viewed, filtered and sorted, players dragged onto another tab, the schedule's files, and the
// buttons to the schedule editor and the coaches dialog. Everything is edited on the session of variable 0.
#include "code/tactics/screens/panel_parts.h"
#include "code/tactics/screens/training_screens.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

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
#include "base/report.h"
#include "base/utils.h"
#include "code/database/attributes.h"
#include "code/database/names/person_names.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/player_description.h"
#include "code/database/records/database_tables.h"
#include "code/services/backgrounds.h"
#include "code/services/contract_lookups.h"
#include "code/services/finance.h"
#include "code/services/human_managers.h"
#include "code/services/menubar_calls.h"
#include "code/services/national_teams.h"
#include "code/services/people.h"
#include "code/services/screen_shell.h"
#include "code/services/service_slot.h"
#include "code/services/shell_screens.h"
#include "code/services/training_screens.h"
#include "code/tactics/position_codes.h"
#include "code/tactics/screens/tactics_screen.h"
#include "code/tactics/training_edit_session.h"
#include "code/tactics/training_manager.h"

namespace {

namespace training_var {
// Slots of the screen's own variables. The two title colours stay 0 until the first draw fills
// them, and list_area holds the number of the scrolled list area, or -1 while nothing is listed,
// so a reader must test it before use.
constexpr int session = 0, title_fill = 1, title_text = 2, recent = 4, list_area = 5;
}

namespace act {
// Codes stored on the page's objects and read back by training_screen_event; an object with code 0
// has no action here. The parameter beside a code differs by action: a place for tab, a person id
// for player, a flag bit for view and filter, an attribute id for attribute, an index 0..3 for
// recent.
constexpr std::int32_t tab = 1, load = 2, view = 3, coaches = 4, edit = 5, attribute = 8, cancel = 9, ok = 10,
                       player = 12, save = 13, save_as = 14, remove = 15, recent = 16, filter = 17;
}

// Return states of the questions, notices and file selectors.
constexpr std::int32_t ask_load = 200, chosen_load = 201, chosen_save = 202, chosen_delete = 203, ask_save_as = 204,
                       nothing = 205, ask_recent = 206, ask_cancel = 207;

// Both the manager's remembered folder and his list of recent files are looked up under this kind,
// so the two must change together.
constexpr int recent_kind = 3;

// Three separate parts of one view_flags word: what the list shows, which attribute group, and
// which column sorts it. The masks share no bit, so one part can be cleared and set while the
// others stay as they were.
constexpr std::uint32_t view_kind_bits = 0x800000F, attribute_group_bits = 0x3F0, sort_bits = 0x3FFFC00;

// May give null for a person who is there, because the lookup by his player number can fail;
// callers that read player fields test for it.
PLAYER* player_of(const STAFF* person) { return person ? database_tables().players.get(person->player) : nullptr; }

// The pointer is borrowed from the screen variable, which owns the session. It is null once
// free_session has run, and a pointer fetched before that must not be used afterwards.
TRAINING_EDIT_SESSION* screen_session()
{
    return static_cast<TRAINING_EDIT_SESSION*>(sm().get_var_pointer(training_var::session));
}

// Clearing the variable is also what makes a cancel work: close_training_screen commits whatever
// session it still finds, so dropping it first leaves nothing to be written back.
void free_session() { sm().set_var(training_var::session, 0); }

// A null person gives an empty string, so callers need no test. The rows are drawn with format 1
// and ties are ordered with format 3.
std::string name_of(const STAFF* person, int format)
{
    char name[120] = "";
    if (person) get_staff_name(person, name, sizeof name, static_cast<std::uint8_t>(format));
    return name;
}

// ---- the list's order --------------------------------------------------------------------------------------

struct SORT_KEYS {
    // One sort bit, not a mask of several: compare switches on the whole value. The two fields
    // after it serve single cases, the attribute for 0x40000 and the club for the status order
    // 0x800.
    std::uint32_t bit;
    int attribute;
    const CLUB* club;

    // Negative when a comes first, 0 for a tie (broken by the name afterwards).
    int compare(const STAFF& a, const STAFF& b) const
    {
        const PLAYER* pa = player_of(&a);
        const PLAYER* pb = player_of(&b);
        // Takes doubles so that counts, money, form and even true/false go through one function.
        // Columns that should start with the highest negate it: with morale 15 against 12 it gives
        // 1, negated to -1, and the 15 is listed first.
        const auto lowest_first = [](double x, double y) { return x < y ? -1 : x > y ? 1 : 0; };
        switch (bit) {
        case 0x800:
            return lowest_first(service<PLAYER_STATUS_CALLS>().get_player_status(a, club),
                                service<PLAYER_STATUS_CALLS>().get_player_status(b, club));
        // Ordered by the position text as the language spells it, not by the position flags. A
        // person without a player record has an empty text.
        case 0x8000: {
            char x[64] = "", y[64] = "";
            if (pa) get_player_position_text(pa, x, sizeof x, 4);
            if (pb) get_player_position_text(pb, y, sizeof y, 4);
            return compare_localised_text(x, y, 1);
        }
        case 0x10000: return lowest_first(a.value, b.value);
        case 0x40000: return -lowest_first(get_player_attribute(&a, attribute), get_player_attribute(&b, attribute));
        case 0x100000: return -lowest_first(a.age, b.age);
        case 0x800000:
            return -lowest_first(pa ? service<PLAYER_PROFILE_SERVICES>().get_form(*pa) : 0.0,
                                 pb ? service<PLAYER_PROFILE_SERVICES>().get_form(*pb) : 0.0);
        case 0x1000000: return -lowest_first(pa ? pa->morale : 0, pb ? pb->morale : 0);
        // Two steps: players with injury status 2 go behind the others, and only within the same
        // group does the higher condition come first. An injured player at 95% therefore stands
        // below a fit one at 60%.
        case 0x2000000: {
            const INJURY_SERVICES& injuries = service<INJURY_SERVICES>();
            const int fit = lowest_first(injuries.shown_injury_status(a) == 2, injuries.shown_injury_status(b) == 2);
            if (fit) return fit;
            return -lowest_first(injuries.shown_condition(a, 1), injuries.shown_condition(b, 1));
        }
        // Sorting by name (0x1000) ends here on purpose: each pair is a tie, and the name
        // comparison in sort_training_list then decides the whole order.
        default: return 0;
        }
    }
};

// Tells sort_training_list whether a bit is worth sorting by. It has to list each case of
// SORT_KEYS::compare and also 0x1000, which has no case there; a new sort column missing here
// would leave the list unsorted.
bool has_comparison(std::uint32_t bit)
{
    switch (bit) {
    case 0x800: case 0x1000: case 0x8000: case 0x10000: case 0x40000: case 0x100000: case 0x800000: case 0x1000000:
    case 0x2000000: return true;
    default: return false;
    }
}

// ---- pop-ups -----------------------------------------------------------------------------------------------

void title_colours(std::int16_t& text, std::int16_t& fill)
{
    // Both values were put into the variables by draw_page, so pop-ups carry the same club colours
    // as the page's title. Mind the parameter order, text before fill.
    fill = static_cast<std::int16_t>(sm().get_var(training_var::title_fill));
    text = static_cast<std::int16_t>(sm().get_var(training_var::title_text));
}

// Opens a notice, or a yes/no question when question is 1. The code comes back through
// popup_return_state and take_answer acts on it, so it must be one of the values 200 to 207. Title
// and heading are translated here, while text must arrive already formatted.
void message(const char* title, const char* heading, const char* text, int question, std::int32_t code)
{
    std::int16_t text_colour = 0, fill = 0;
    title_colours(text_colour, fill);
    char caption[200], head[200];
    format_message(caption, title);
    format_message(head, heading);
    service<SCREEN_SHELL_SERVICES>().create_message_screen(caption, head, text, question, text_colour, fill, code);
}

// Uses the code `nothing`, which take_answer still recognises as its own: the notice is consumed
// when it closes and the page is simply rebuilt.
void file_notice(const char* title, const char* heading, const char* english, const char* path)
{
    char text[800];
    format_message(text, english, path);
    message(title, heading, text, 0, nothing);
}

// The buffer must hold 260 characters. The manager's own folder is preferred; without a manager,
// or when his folder is empty, the user's "training" folder is used instead.
void training_folder(const TRAINING_EDIT_SESSION& s, char* folder)
{
    folder[0] = 0;
    if (const STAFF* boss = s.manager()) std::snprintf(folder, 260, "%s", service<HUMAN_MANAGER_SERVICES>().get_folder(recent_kind, *boss));
    if (!folder[0]) get_user_folder("training", folder);
}

// Mode 0 picks a file to load, 1 asks for a name to save under, 2 picks one to delete. The folder
// is written to the session and not to a local buffer, so it outlives this call while the selector
// is open. A null name starts with an empty entry.
void file_selector(TRAINING_EDIT_SESSION& s, const char* title, const char* heading, int mode, const char* name,
                   std::int32_t code)
{
    training_folder(s, s.folder);
    std::int16_t text_colour = 0, fill = 0;
    title_colours(text_colour, fill);
    char caption[200], head[200];
    format_message(caption, title);
    format_message(head, heading);
    service<SCREEN_SHELL_SERVICES>().create_file_selector_screen(caption, head, mode, s.folder, ".tsh", name ? name : "",
                                                                 is_training_schedule_file, text_colour, fill, code);
}

// The schedule's file name, or its name when it has none.
const char* file_or_name(const TRAINING_SCHEDULE& schedule)
{
    // The result points into the schedule itself, so it is good only as long as that schedule is
    // neither replaced nor renamed.
    return schedule.file_name[0] ? schedule.file_name : schedule.name;
}

// The code decides what a yes leads to: ask_load goes on to the file selector, ask_recent loads
// the recent file whose index was stored before the question.
void ask_not_saved(const TRAINING_SCHEDULE& schedule, std::int32_t code)
{
    char text[400];
    format_message(text, "The training schedule \"<%s - name>\" has not been saved. Load another schedule ?",
                   file_or_name(schedule));
    message("Load Training Schedule", "Schedule Not Saved", text, 1, code);
}

// Shows the convention of all the handlers here: `rebuild` when the page itself changed,
// `new_screen` when a pop-up was opened on top of it, as the failure notice is.
std::int32_t load_file(TRAINING_EDIT_SESSION& s, const char* path)
{
    if (s.load_schedule(path)) return event_result::rebuild;
    file_notice("Load Training Schedule", "Unable To Load", "The training schedule \"<%s - file>\" could not be loaded.", path);
    return event_result::new_screen;
}

std::int32_t save_file(TRAINING_EDIT_SESSION& s, const char* path)
{
    if (s.save_schedule(path)) return event_result::rebuild;
    file_notice("Save Training Schedule", "Unable To Save", "The training schedule \"<%s - file>\" could not be saved.", path);
    return event_result::new_screen;
}

std::int32_t load_recent(TRAINING_EDIT_SESSION& s)
{
    // The index is read from a screen variable because the "not saved" question may have stood
    // between the click and this call. Without a manager, or when the entry has gone, nothing is
    // loaded and the page is just redrawn.
    char path[300] = "";
    const STAFF* boss = s.manager();
    if (!boss || !service<HUMAN_MANAGER_SERVICES>().get_recent_file(sm().get_var(training_var::recent), path, sizeof path, 0,
                                                                     *boss, recent_kind))
        return event_result::rebuild;
    return load_file(s, path);
}

// "Save": over its file, or under its name in the training folder.
std::int32_t save_in_place(TRAINING_EDIT_SESSION& s)
{
    const char* base = file_or_name(s.current());
    // The name becomes part of a path, so an empty one or one with a folder separator is refused
    // before the path is put together.
    if (!is_plain_schedule_name(base)) {
        file_notice("Save Training Schedule", "Unable To Save", "The training schedule \"<%s - file>\" could not be saved.", base);
        return event_result::new_screen;
    }
    char folder[260], path[400];
    training_folder(s, folder);
    // The extension is added here, so base is the bare name: folder "F" and base "Winter" give
    // "F/Winter.tsh".
    std::snprintf(path, sizeof path, "%s/%s.tsh", folder, base);
    return save_file(s, path);
}

// A pop-up's answer: true when it was one of this screen's (the result in `result`).
bool take_answer(TRAINING_EDIT_SESSION& s, std::int32_t& result)
{
    // The range test relies on the codes running without a gap from ask_load to ask_cancel. A new
    // code has to lie between these two, or its answers would be ignored.
    const std::int32_t code = sm().popup_return_state;
    if (code < ask_load || code > ask_cancel) return false;
    // A popup_result of 2 is a yes and 1 is a file chosen in a selector. The path is copied
    // because the shared popup_path is cleared a few lines below.
    const bool yes = sm().popup_result == 2;
    const std::string path = sm().popup_result == 1 ? sm().popup_path : std::string();
    // Reset before the switch acts, so that an answer is handled once and nothing set while a
    // follow-up pop-up opens gets wiped again.
    sm().popup_return_state = 0;
    sm().popup_result = 0;
    sm().popup_path.clear();
    // A no, a closed selector or an empty path changes nothing and ends in a plain redraw.
    result = event_result::rebuild;
    switch (code) {
    case ask_load:
        if (yes) {
            file_selector(s, "Load Training Schedule", "Select File", 0, nullptr, chosen_load);
            result = event_result::new_screen;
        }
        break;
    case chosen_load:
        if (!path.empty()) result = load_file(s, path.c_str());
        break;
    case chosen_save:
        if (!path.empty()) result = save_file(s, path.c_str());
        break;
    case chosen_delete:
        // std::remove returns nonzero on failure. Only the file goes; the schedules held in the
        // session are left as they are.
        if (!path.empty() && std::remove(path.c_str()) != 0) {
            file_notice("Delete Training Schedule", "Unable To Delete",
                        "The training schedule \"<%s - file>\" could not be deleted.", path.c_str());
            result = event_result::new_screen;
        }
        break;
    case ask_save_as:
        if (yes) {
            file_selector(s, "Save Training Schedule", "Enter File Name", 1, file_or_name(s.current()), chosen_save);
            result = event_result::new_screen;
        }
        break;
    case ask_recent:
        if (yes) result = load_recent(s);
        break;
    case ask_cancel:
        if (yes) {
            // From here on `s` refers to a freed session, so nothing after it may touch `s`; the
            // caller returns at once when this function gives true.
            free_session();
            result = event_result::close_popup;
        }
        break;
    default: break;
    }
    return true;
}

// ---- drawing -----------------------------------------------------------------------------------------------

std::int16_t menu_button(int x1, int y1, int x2, int y2, const char* english, bool enabled, std::int32_t action = 0,
                         std::int32_t parameter = 0)
{
    char text[100];
    // The English texts may carry a "<%s - COMMENT - ...>" mark that explains them. The empty
    // argument fills it with nothing, so "Schedule<%s - COMMENT - training schedule>" shows as
    // "Schedule".
    format_message(text, english, "");
    // A disabled button is still drawn, in grey and with action 0, so the layout stays the same
    // and a click starts none of this screen's actions.
    return sm().add_button(x1, y1, x2, y2, box_opaque_raised, ink(colour_dark_navy), text_centred, 1,
                           ink(enabled ? colour_white : colour_grey), text, enabled ? action : 0, parameter);
}

void menu_item(std::int16_t menu, const char* english, std::int32_t action, std::int32_t parameter, bool enabled,
               bool checked = false)
{
    char text[200];
    format_message(text, english, "");
    // A checked item returns before `enabled` is looked at, so the two cannot be combined: an item
    // that is both checked and disabled would keep its action.
    if (checked) {
        sm().add_checked_menu_item(menu, text, action, parameter);
        return;
    }
    const std::int16_t item = add_link_text(menu, text, enabled ? action : 0, parameter);
    if (!enabled) sm().set_object_text_colour(item, colour_grey);
}

// Top and bottom go in as the page's limits and are handed on by address, so the tab row can move
// them; draw_page places everything else from the values that come back.
void add_tabs(TRAINING_EDIT_SESSION& s, std::int32_t& top, std::int32_t& bottom)
{
    OPTION_ITEM tabs[manager_schedule_count] = {};
    for (int place = 0; place < manager_schedule_count; ++place) {
        TRAINING_SCHEDULE& schedule = s.schedules[place];
        // Has to run before the label is built, because the label is taken from the schedule's
        // name.
        schedule.set_default_name();
        OPTION_ITEM& item = tabs[place];
        item.font = -1;
        // The overview and unused places show the bare name, the others their number of players
        // too, for example "Wingers (7)".
        if (schedule.type == schedule_overview || schedule.type == schedule_unused)
            std::snprintf(item.label, sizeof item.label, "%s", schedule.name);
        else
            std::snprintf(item.label, sizeof item.label, "%s (%d)", schedule.name, s.count_players(place));
        // An unused tab is only greyed. It keeps its action so it can be opened and a schedule
        // loaded into it, while drop_player turns away players dropped on it.
        item.text_colour = schedule.type == schedule_unused ? ink(colour_grey) : 0;
        item.action = act::tab;
        item.key = place;
    }
    add_option_tabs(tabs, manager_schedule_count, s.current_place, &top, &bottom, 1);
}

void add_schedule_menu(TRAINING_EDIT_SESSION& s, int y)
{
    const TRAINING_SCHEDULE& schedule = s.current();
    // These two kinds have no file behind them to load, save or delete, so the button is drawn for
    // them without a menu.
    const bool plain = schedule.type == schedule_overview || schedule.type == schedule_no_training;
    const std::int16_t button = menu_button(110, y, 240, y + 20, "Schedule<%s - COMMENT - training schedule>", true);
    if (plain) return;
    const std::int16_t menu = sm().add_popup_menu(button);
    menu_item(menu, "Load", act::load, 0, true);
    // Needs both unsaved changes and a file to write over. A schedule that has not been in a file
    // yet has to go through "Save As".
    menu_item(menu, "Save", act::save, 0, schedule.saved_flag == 0 && schedule.has_file_flag == 1);
    menu_item(menu, "Save As", act::save_as, 0, schedule.type != schedule_unused);
    menu_item(menu, "Delete", act::remove, 0, true);
    const STAFF* boss = s.manager();
    if (!boss) return;
    bool separated = false;
    for (int index = 0; index < 4; ++index) {
        char full[300] = "", shown[300] = "";
        // An empty entry is skipped but keeps its number: with entries at index 0 and 2 the menu
        // reads "1." and "3.". The 0 before the manager asks for the full path used in loading,
        // the 1 in the next call for the text to show.
        if (!service<HUMAN_MANAGER_SERVICES>().get_recent_file(index, full, sizeof full, 0, *boss, recent_kind)) continue;
        service<HUMAN_MANAGER_SERVICES>().get_recent_file(index, shown, sizeof shown, 1, *boss, recent_kind);
        // The blank separating line waits for the first entry found, so a manager without recent
        // files gets no loose separator at the end of the menu.
        if (!separated) {
            add_link_text(menu, "", 0, 0);
            separated = true;
        }
        char text[400];
        std::snprintf(text, sizeof text, "%d. %s", index + 1, shown);
        std::uint8_t header[training_header_size];
        // Each file's header is read on every draw. A file that was moved, deleted or damaged
        // since is greyed and loses its action instead of failing after the click.
        const bool valid = read_training_schedule_header(full, header) != 0;
        const std::int16_t item = add_link_text(menu, text, valid ? act::recent : 0, index);
        if (!valid) sm().set_object_text_colour(item, colour_grey);
    }
}

void add_view_menus(const TRAINING_VIEW& view, bool has_players, int y)
{
    const std::int16_t button = menu_button(240, y, 370, y + 20, "View", has_players);
    if (!has_players) return;
    const std::int16_t menu = sm().add_popup_menu(button);
    const std::uint32_t kind = view.view_flags & view_kind_bits;
    // The parameter is the very bit that apply_training_view_bit stores, 1 for the general view
    // and 4 for attributes, so the check mark and the click use one value.
    menu_item(menu, "  General<%s - COMMENT - club view menu>", act::view, 1, true, kind == 1);
    menu_item(menu, "  Attributes", act::view, 4, true, kind == 4);
    if (kind != 4) return;
    const std::int16_t groups = sm().add_popup_menu(menu_button(370, y, 500, y + 20, "Attributes", true));
    static const char* const names[5] = {"  Physical", "  Mental", "  Goalkeeping", "  Defensive", "  Attacking"};
    for (int g = 0; g < 5; ++g) {
        // The five names match bits 0x10, 0x20, 0x40, 0x80 and 0x100 in this order; g = 3 gives
        // 0x80, "Defensive". training_attribute_group switches on the same bits, so reordering the
        // names would put the wrong heading on a group.
        const std::uint32_t bit = 0x10u << g;
        menu_item(groups, names[g], act::view, static_cast<std::int32_t>(bit), true, (view.view_flags & bit) != 0);
    }
}

void add_filter_menu(const TRAINING_VIEW& view, int y)
{
    const std::int16_t menu = sm().add_popup_menu(menu_button(650, y, 780, y + 20, "Filter", true));
    static const char* const names[9] = {" All Positions", " Goalkeepers", " Defenders", " Midfielders", " Attackers",
                                         " All Sides",     " Left Sided",  " Central",   " Right Sided"};
    for (int k = 0; k < 9; ++k) {
        // Bits follow the order of the names: k = 0..4 are the positions 0x1 to 0x10 and k = 5..8
        // the sides 0x20 to 0x100. One item of each half is normally checked, as
        // apply_training_filter_bit replaces within its half.
        const std::uint32_t bit = 1u << k;
        menu_item(menu, names[k], act::filter, static_cast<std::int32_t>(bit), true, (view.filter_flags & bit) != 0);
    }
}

// One heading of the list. An action of 0 makes it plain text; otherwise the parameter is the sort
// bit or, with act::attribute, the attribute's id.
struct COLUMN {
    std::string heading;
    std::int32_t action;
    std::int32_t parameter;
};

void add_heading(std::int16_t area, int column, const COLUMN& c, bool sorted)
{
    char text[100];
    format_message(text, c.heading.c_str(), "");
    const std::int16_t colour = ink(sorted ? colour_yellow : colour_light_grey);
    if (c.action) sm().add_cell_button(area, column, 0, 0, 0, 0, 1, colour, text, c.action, c.parameter);
    else sm().add_cell_text(area, column, 0, 0, 0, 0, 1, colour, text);
}

const char* status_mark(int status)
{
    // The place in the array is the status number, so entries may not be moved or dropped. An
    // empty text means no mark; entry 4 is empty because add_status_cell works that one out
    // itself.
    static const char* const marks[25] = {
        "", "Wpm", "Cup<%s - COMMENT - ineligible for cup match>", "Ine", "", "Sus", "Inj", "Fgn", "Inj", "Fgn", "Yel",
        "Bid", "Wnt", "Req", "Lst<%s - COMMENT - transfer listed by club>", "Loa", "Ctr", "Ret ", "Bos ", "Unh ", "Fut ",
        "Abs", "", "", "Trn"};
    return status >= 0 && status < 25 ? marks[status] : "";
}

void add_status_cell(std::int16_t area, int row, const STAFF& person, const CLUB* club)
{
    const int status = service<PLAYER_STATUS_CALLS>().get_player_status(person, club);
    char text[100] = "";
    std::int32_t link = is_national_team(club) ? link_national_person : link_person;
    std::int32_t parameter = person.id;
    // If the representative side cannot be found the text stays empty, and the test at the end
    // then leaves the cell out altogether.
    if (status == 4) {
        // Away with a representative side today: its short mark, as a link to the side.
        const std::int32_t side = service<NATIONAL_DUTY_ON_DATE_SERVICES>().get_duty_team(person, game_state().today);
        const CLUB* duty = database_tables().clubs.get(side);
        if (duty) {
            format_message(text, is_national_team(duty) ? "Int<%s - COMMENT - on international duty>"
                                                         : "A-S<%s - COMMENT - all star squad>", "");
            link = 2005;
            parameter = duty->id;
        }
    } else {
        format_message(text, status_mark(status), "");
    }
    if (text[0]) sm().add_cell_button(area, 1, row, 0, 0, 0, 1, ink(colour_orange), text, link, parameter);
}

void add_player_rows(TRAINING_EDIT_SESSION& s, const std::vector<PLAYER_LIST_ENTRY>& list, std::int32_t top,
                     std::int32_t bottom)
{
    TRAINING_VIEW& view = s.current().view;
    const bool attributes = (view.view_flags & view_kind_bits) == 4;
    const std::uint32_t sort = view.view_flags & sort_bits;
    std::vector<COLUMN> columns = {{"", 0, 0}, {"Inf", act::view, 0x800}, {"   Name", act::view, 0x1000}};
    std::vector<int> ids;
    if (attributes) {
        ids = training_attribute_group(view.view_flags & attribute_group_bits);
        // Nine attribute columns are made whatever the group holds, with "-" for missing ones, so
        // Value stays in column 12 and the layout does not jump between groups.
        for (int k = 0; k < 9; ++k) {
            if (k < static_cast<int>(ids.size())) {
                char name[100] = "";
                get_player_attribute_name(ids[static_cast<std::size_t>(k)], name, sizeof name, 1);
                columns.push_back({name, act::attribute, ids[static_cast<std::size_t>(k)]});
            } else {
                columns.push_back({"-", 0, 0});
            }
        }
        columns.push_back({"Value", act::view, 0x10000});
    } else if ((view.view_flags & view_kind_bits) == 1) {
        columns.insert(columns.end(), {{"   Position<%s - COMMENT - playing position>", act::view, 0x8000},
                                       {"Age", act::view, 0x100000},
                                       {"Form", act::view, 0x800000},
                                       {"Morale", act::view, 0x1000000},
                                       {"Cond.", act::view, 0x2000000},
                                       {"Value", act::view, 0x10000}});
    }
    // Relative widths, 2 unless set otherwise. The general view's nine columns add up to 27 and
    // the attribute view's thirteen to 32, so the same name weight of 6 gives a narrower name
    // column there.
    std::vector<std::uint8_t> weights(columns.size(), 2);
    weights[0] = 4;
    weights[2] = 6;
    if (!attributes && weights.size() > 3) weights[3] = 5;
    // The headings in a strip of their own, the rows in a scrolled area below.
    AREA_REQUEST heading;
    heading.x1 = 110, heading.y1 = static_cast<std::int16_t>(top), heading.x2 = 780;
    heading.y2 = static_cast<std::int16_t>(top + 16);
    heading.columns = static_cast<std::uint8_t>(columns.size());
    heading.column_weights = weights.data();
    const std::int16_t heads = sm().add_area(heading);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // Attribute columns all share the sort bit 0x40000, so they also need the stored attribute
        // id to tell which of them is the sorted one.
        const bool sorted = columns[c].action == act::view ? sort == static_cast<std::uint32_t>(columns[c].parameter)
                                                           : columns[c].action == act::attribute && sort == 0x40000 &&
                                                                 view.sort_attribute == columns[c].parameter;
        add_heading(heads, static_cast<int>(c), columns[c], sorted);
    }
    // Copied from the heading strip so that columns and weights agree and the headings stand
    // exactly above their cells. The copy also holds the pointer to weights, which must therefore
    // live until this second add_area.
    AREA_REQUEST area = heading;
    area.y1 = static_cast<std::int16_t>(top + 16);
    area.y2 = static_cast<std::int16_t>(bottom);
    // As many rows as fit below the headings, held to 1..255 for the 8-bit field. From top 105 to
    // bottom 505 there are 384 pixels left, which is 24 rows at a text height of 16.
    area.rows = static_cast<std::uint8_t>(std::clamp((bottom - top - 16) / std::max(1, text_height(2)), 1, 255));
    const std::int16_t rows = sm().add_area(area);
    TRAINING_MANAGER* training = get_training_manager();
    const int count = static_cast<int>(list.size());
    int row = 0;
    for (int k = 0; k < count; ++k) {
        // Descending order is made by walking the sorted list backwards: with 5 entries, k = 0
        // takes entry 4. The sort itself knows one direction only, and ties come out reversed as
        // well.
        const PLAYER_LIST_ENTRY& entry = list[static_cast<std::size_t>(view.sort_descending == 1 ? count - 1 - k : k)];
        STAFF* person = entry.person;
        // Filtered people are skipped without advancing `row`, which is why the row is counted
        // apart from k; otherwise the list would have gaps.
        if (!person || !passes_training_filter(person, view.filter_flags)) continue;
        // Brought up to date before get_training_effect is asked below, so that the colours of the
        // attribute cells rest on current training.
        if (training) training->update_player_training(person);
        const PLAYER* player = player_of(person);
        if (entry.place != 0 && entry.place != 1 && entry.place < manager_schedule_count)
            sm().add_cell_text(rows, 0, row, 0, 0, 0, 1, ink(colour_light_grey), s.schedules[entry.place].name);
        add_status_cell(rows, row, *person, s.club);
        OBJECT_REQUEST name;
        // The name is both a link and something to drag. Either way the event arrives as
        // act::player with the person's id, and drop_player tells a click from a drag.
        name.type = guio_type::clickable | guio_type::draggable;
        name.area = rows;
        name.column = 2;
        name.row = row;
        name.font = 2;
        name.text_colour = ink(colour_white);
        const std::string shown = name_of(person, 1);
        // Only a pointer is set here, so the string it points into has to stay alive until
        // add_object has been called.
        name.text = shown.c_str();
        name.action = act::player;
        name.parameter = person->id;
        sm().add_object(name);
        char text[100];
        if (attributes) {
            for (std::size_t a = 0; a < ids.size() && a < 9; ++a) {
                const int id = ids[a];
                std::snprintf(text, sizeof text, "%d", get_player_attribute(person, id));
                const int effect = training ? training->get_training_effect(person, id) : 0;
                // Green for an attribute the training raises, red for one it lowers, grey for no
                // effect and also when there is no training manager to ask.
                const std::uint16_t colour = effect > 0 ? colour_green : effect < 0 ? colour_red : colour_light_grey;
                sm().add_cell_text(rows, 3 + static_cast<int>(a), row, 0, 0, text_centred, 2, ink(colour), text);
            }
        } else if ((view.view_flags & view_kind_bits) == 1) {
            char position[64] = "";
            if (player) get_player_position_text(player, position, sizeof position, position_text_short);
            std::snprintf(text, sizeof text, "  %s", position);
            sm().add_cell_text(rows, 3, row, 0, 0, 0, 2, ink(colour_light_grey), text);
            std::snprintf(text, sizeof text, "%d", person->age);
            sm().add_cell_text(rows, 4, row, 0, 0, text_centred, 2, ink(colour_light_grey), text);
            std::snprintf(text, sizeof text, "%.1f", player ? service<PLAYER_PROFILE_SERVICES>().get_form(*player) : 0.0);
            sm().add_cell_text(rows, 5, row, 0, 0, text_centred, 2, ink(colour_light_grey), text);
            service<CONTRACT_LOOKUP_CALLS>().get_morale_description(*person, text, sizeof text);
            sm().add_cell_text(rows, 6, row, 0, 0, text_centred, 2, ink(colour_light_grey), text);
            // The same test for status 2 as in the sort by condition, so the rows marked "Inj" are
            // the ones that the sort puts together.
            if (service<INJURY_SERVICES>().shown_injury_status(*person) == 2) format_message(text, "Inj");
            else std::snprintf(text, sizeof text, "%d%%", service<INJURY_SERVICES>().shown_condition(*person, 1));
            sm().add_cell_text(rows, 7, row, 0, 0, text_centred, 2, ink(colour_light_grey), text);
        }
        // Finds the Value column by its sort bit in last place, so it must stay the last column in
        // both views. A view with just the three basic columns gets no value cell.
        if (columns.size() > 3 && columns.back().parameter == 0x10000) {
            if (person->value == 0) format_message(text, "Free");
            else service<FINANCE_SERVICES>().format_money(text, sizeof text, person->value, 0x22);
            sm().add_cell_text(rows, static_cast<int>(columns.size()) - 1, row, 0, 0, 0, 2, ink(colour_light_grey), text);
        }
        ++row;
    }
    // Done after the rows are in, since the area is new on each draw. Its number is then kept so
    // the next click can read back how far the user had scrolled.
    sm().set_area_top_row(rows, view.top_row);
    sm().set_var(training_var::list_area, rows);
}

void draw_page()
{
    TRAINING_EDIT_SESSION* s = screen_session();
    if (!s || !s->club) return;
    // With nothing listed there is no list area whose scroll position a click could read.
    sm().set_var(training_var::list_area, -1);
    // Both being 0 stands for "not looked up yet". A club whose two colours really are 0 is merely
    // looked up again on each draw.
    if (sm().get_var(training_var::title_fill) == 0 && sm().get_var(training_var::title_text) == 0) {
        std::uint16_t first = 0, second = 0;
        get_club_kit_colours(s->club, 1, &first, &second);
        sm().set_var(training_var::title_fill, first);
        sm().set_var(training_var::title_text, second);
    }
    TRAINING_VIEW& view = s->current().view;
    const std::vector<PLAYER_LIST_ENTRY>* listed = nullptr;
    s->list_players(&listed, nullptr);
    // A copy, because sorting reorders it and the session's own list should keep its order. The
    // copy is empty when the session hands out no list.
    std::vector<PLAYER_LIST_ENTRY> list = listed ? *listed : std::vector<PLAYER_LIST_ENTRY>{};
    const std::uint32_t sort = view.view_flags & sort_bits;
    sort_training_list(list, sort, view.sort_attribute, s->club);

    service<BACKGROUND_SERVICES>().set_section_background(6, 0);
    char title[200];
    format_message(title, "{}<%s - Club Name(e.g.Falkirk)>{} Training", s->club->short_name_attribute, 100,
                   s->club->short_name);
    sm().add_title(static_cast<std::int16_t>(sm().get_var(training_var::title_fill)),
                   static_cast<std::int16_t>(sm().get_var(training_var::title_text)), title);
    service<MENUBAR_CALLS>().draw_menubar(0);
    std::int32_t top = 80, bottom = 545;
    // Must come before the other parts, since all of them are placed by the top and bottom that
    // the tabs may have changed.
    add_tabs(*s, top, bottom);
    const TRAINING_SCHEDULE& schedule = s->current();
    add_schedule_menu(*s, top);
    // Looks at the unfiltered list, so a filter that hides everyone does not take the View menu
    // away.
    add_view_menus(view, !list.empty(), top);
    if (schedule.type == schedule_overview) menu_button(520, top, 630, top + 20, "Coaches", true, act::coaches);
    else menu_button(520, top, 630, top + 20, "Edit", schedule.type != schedule_no_training, act::edit);
    add_filter_menu(view, top);
    top += 25;
    // The file's name takes a line of its own, and the list starts 20 pixels lower only when there
    // is one.
    if (schedule.file_name[0]) {
        char name[120];
        std::snprintf(name, sizeof name, "%s", schedule.file_name);
        sm().add_text(110, top, 780, top + 18, 0, 0, 0, 1, ink(colour_light_grey), name);
        top += 20;
    }
    // Leaves the lowest 40 pixels for Cancel and Ok: with bottom at 545 the list ends at 505 and
    // the buttons start at 510. With no players list_area keeps its -1.
    if (!list.empty()) add_player_rows(*s, list, top, bottom - 40);
    menu_button(110, bottom - 35, 440, bottom - 5, "Cancel", true, act::cancel);
    menu_button(450, bottom - 35, 780, bottom - 5, "Ok", true, act::ok);
}

std::int32_t drop_player(TRAINING_EDIT_SESSION& s, std::int16_t object, std::int32_t person_id)
{
    const std::int16_t target = sm().get_object_drop_target(object);
    if (target < 0) return event_result::handled;
    // Dropped on itself means the name was clicked and not dragged, so the person's profile is
    // opened.
    if (target == object) {
        if (const auto open = service<SHELL_SCREEN_OPENERS>().profile) open(person_id, 1, 1, 0);
        return event_result::new_screen;
    }
    if (sm().get_object_action(target) != act::tab) return event_result::handled;
    const std::int32_t place = sm().get_object_param(target);
    // Place 0 and unused schedules take no players. The page is redrawn without a change.
    if (place <= 0 || place >= manager_schedule_count || s.schedules[place].type == schedule_unused)
        return event_result::rebuild;
    s.set_player_place(database_tables().staff.get(person_id), place);
    return event_result::rebuild;
}

}  // namespace

// ---- the list's helpers ------------------------------------------------------------------------------------

void sort_training_list(std::vector<PLAYER_LIST_ENTRY>& list, std::uint32_t sort_bit, int attribute, const CLUB* club)
{
    // A bit without a comparison, or no sort at all, leaves the list in the order it came in.
    if (!has_comparison(sort_bit)) return;
    const SORT_KEYS keys{sort_bit, attribute, club};
    // Names are formed once for the ties.
    std::vector<std::pair<PLAYER_LIST_ENTRY, std::string>> rows;
    rows.reserve(list.size());
    for (const PLAYER_LIST_ENTRY& entry : list) rows.emplace_back(entry, name_of(entry.person, 3));
    // Stable, so two people equal in both rank and name keep the order they came in and do not
    // swap places from one draw to the next.
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
        // Entries without a person go to the end and must be dealt with before the pointers are
        // followed. Two such entries count as equal, which keeps the ordering consistent as the
        // sort demands.
        if (!a.first.person || !b.first.person) return a.first.person && !b.first.person;
        if (const int order = keys.compare(*a.first.person, *b.first.person)) return order < 0;
        return compare_localised_text(a.second.c_str(), b.second.c_str(), 1) < 0;
    });
    for (std::size_t i = 0; i < list.size(); ++i) list[i] = rows[i].first;
}

bool passes_training_filter(const STAFF* person, std::uint32_t filter)
{
    // With "All Positions" and "All Sides" both set there is nothing to test, so the player's
    // positions are not even looked up.
    if ((filter & 0x1) && (filter & 0x20)) return true;
    const std::uint16_t flags = get_player_positions(player_of(person));
    // Each set bit is one more condition to meet, while the kinds named within one test are
    // alternatives. Filter 0x48 keeps midfielders of any of the three kinds who can also play on
    // the left.
    if ((filter & 0x2) && !(flags & position_goalkeeper)) return false;
    if ((filter & 0x4) && !(flags & (position_sweeper | position_defender))) return false;
    if ((filter & 0x8) &&
        !(flags & (position_defensive_midfielder | position_midfielder | position_attacking_midfielder)))
        return false;
    if ((filter & 0x10) && !(flags & position_forward)) return false;
    if ((filter & 0x40) && !(flags & side_left)) return false;
    if ((filter & 0x80) && !(flags & side_centre)) return false;
    if ((filter & 0x100) && !(flags & side_right)) return false;
    return true;
}

void apply_training_view_bit(TRAINING_VIEW& view, std::uint32_t bit)
{
    // The value of the bit alone tells which part of view_flags it belongs to. Only that part is
    // replaced, so changing the view keeps the sort and the attribute group.
    if (bit == 1 || bit == 2 || bit == 4 || bit == 8 || bit == 0x8000000) {
        view.view_flags = (view.view_flags & ~view_kind_bits) | bit;
    } else if (bit >= 0x10 && bit <= 0x200) {
        view.view_flags = (view.view_flags & ~attribute_group_bits) | bit;
    } else if (bit >= 0x400 && bit <= 0x4000000) {
        // Must be worked out before the next line stores the new bit. A second click on the same
        // heading turns the order round and another heading starts afresh: Age lists the oldest
        // first, then the youngest, then the oldest again.
        view.sort_descending = (view.view_flags & sort_bits) == bit && view.sort_descending == 0 ? 1 : 0;
        view.view_flags = (view.view_flags & ~sort_bits) | bit;
    }
}

void apply_training_attribute_sort(TRAINING_VIEW& view, int attribute)
{
    // The sort bit is the same for all attributes, so the id has to match too; clicking Pace after
    // Heading starts a new sort and does not reverse the old one.
    const bool same = (view.view_flags & sort_bits) == 0x40000 && view.sort_attribute == attribute;
    view.sort_descending = same && view.sort_descending == 0 ? 1 : 0;
    view.view_flags = (view.view_flags & ~sort_bits) | 0x40000;
    view.sort_attribute = static_cast<std::uint8_t>(attribute);
}

void apply_training_filter_bit(TRAINING_VIEW& view, std::uint32_t bit)
{
    if (view.filter_flags & bit) return;
    // Positions and sides are two independent choices of one each. From 0x21 (all positions, all
    // sides), bit 0x8 clears the low five bits and gives 0x28, midfielders on any side.
    if (bit >= 1 && bit <= 0x10) view.filter_flags = (view.filter_flags & ~0x1Fu) | bit;
    else if (bit >= 0x20 && bit <= 0x100) view.filter_flags = (view.filter_flags & ~0x1E0u) | bit;
}

std::vector<int> training_attribute_group(std::uint32_t group_bit)
{
    // Ids of get_player_attribute_name.
    enum : int {
        // Counted up from 1, so work_rate is 31. The order is what ties a name to its id;
        // inserting or moving one would shift all that follow.
        acceleration = 1, aggression, agility, anticipation, balance, bravery, creativity, crossing, decisions,
        determination, dribbling, finishing, flair, handling, heading, influence, jumping, long_shots, marking,
        off_the_ball, pace, passing, positioning, reflexes, set_pieces, stamina, strength, tackling, teamwork,
        technique, work_rate
    };
    std::vector<int> ids;
    switch (group_bit) {
    // Each group has nine ids, one for each attribute column of the list. An unknown bit returns
    // an empty list, which the page shows as nine "-" columns.
    case 0x10: ids = {acceleration, agility, balance, heading, jumping, pace, stamina, strength, technique}; break;
    case 0x20: ids = {aggression, anticipation, bravery, decisions, determination, influence, reflexes, teamwork, work_rate}; break;
    case 0x40: ids = {acceleration, agility, handling, jumping, pace, passing, positioning, reflexes, strength}; break;
    case 0x80: ids = {acceleration, heading, jumping, marking, pace, positioning, stamina, strength, tackling}; break;
    case 0x100: ids = {creativity, crossing, dribbling, finishing, flair, long_shots, off_the_ball, passing, set_pieces}; break;
    default: return ids;
    }
    std::vector<std::pair<std::string, int>> named;
    for (const int id : ids) {
        char name[100] = "";
        get_player_attribute_name(id, name, sizeof name, 1);
        named.emplace_back(name, id);
    }
    // Ordered by the name shown and not by id, so the columns are alphabetical in whatever
    // language is in use.
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return compare_localised_text(a.first.c_str(), b.first.c_str(), 0) < 0; });
    for (std::size_t i = 0; i < named.size(); ++i) ids[i] = named[i].second;
    return ids;
}

// The same rule as for a formation's name.
bool is_plain_schedule_name(const char* name) { return is_plain_formation_name(name); }

// ---- the screen --------------------------------------------------------------------------------------------

void open_training_screen(CLUB* club)
{
    if (!club) {
        REPORT_ERROR();
        return;
    }
    // The variables set below belong to the new screen, so nothing is stored when it could not be
    // opened. The close function given here is what commits the edits if the user leaves by
    // another way than Ok or Cancel.
    if (!sm().open_screen(draw_training_screen, training_screen_event, 1, nullptr, close_training_screen)) return;
    // The screen owns the session: it goes when the screen closes, and with the history if that is dropped first.
    sm().set_var_owned(training_var::session, std::make_unique<TRAINING_EDIT_SESSION>(club));
    sm().set_var(training_var::title_fill, 0);
    sm().set_var(training_var::title_text, 0);
    sm().set_var(training_var::recent, 1);
    sm().set_var(training_var::list_area, -1);
}

void draw_training_screen() { draw_page(); }

void close_training_screen()
{
    // Leaving without Cancel keeps the changes. After Ok or a confirmed Cancel the session is
    // already gone, so nothing is committed twice or against the user's wish.
    if (TRAINING_EDIT_SESSION* s = screen_session()) s->commit();
    free_session();
}

std::int32_t training_screen_event(std::int16_t object)
{
    TRAINING_EDIT_SESSION* session = screen_session();
    if (!session) return event_result::close_popup;
    TRAINING_EDIT_SESSION& s = *session;
    TRAINING_VIEW& view = s.current().view;
    // Read at the start of a click because a rebuild makes a new list area and the scroll position
    // would be lost. It goes into the current schedule's view before a tab click can change which
    // one that is.
    if (object != -1) {
        const std::int32_t area = sm().get_var(training_var::list_area);
        if (area >= 0) view.top_row = sm().get_area_top_row(static_cast<std::int16_t>(area));
    }
    std::int32_t result = 0;
    // An object of -1 is an event without a click, as when a pop-up returns. The return has to be
    // immediate because a confirmed cancel has freed the session behind `s` and `view`.
    if (object == -1 && take_answer(s, result)) return result;
    const std::int32_t action = sm().get_object_action(object);
    const std::int32_t parameter = sm().get_object_param(object);
    char text[400];
    switch (action) {
    case act::tab:
        // Clicking the tab already open, or one the session refuses, is handled without a redraw.
        if (parameter != s.current_place && s.set_current_place(parameter)) return event_result::rebuild;
        return event_result::handled;
    case act::load:
        if (s.current().saved_flag == 0) ask_not_saved(s.current(), ask_load);
        else file_selector(s, "Load Training Schedule", "Select File", 0, nullptr, chosen_load);
        return event_result::new_screen;
    case act::save: return save_in_place(s);
    case act::save_as:
        file_selector(s, "Save Training Schedule", "Enter File Name", 1, file_or_name(s.current()), chosen_save);
        return event_result::new_screen;
    case act::remove:
        file_selector(s, "Delete Training Schedule", "Select File", 2, nullptr, chosen_delete);
        return event_result::new_screen;
    case act::recent:
        if (parameter < 0 || parameter > 3) return event_result::handled;
        // Stored before the question is asked, since load_recent reads the index from here both
        // directly and after a yes.
        sm().set_var(training_var::recent, parameter);
        if (s.current().saved_flag == 0) {
            ask_not_saved(s.current(), ask_recent);
            return event_result::new_screen;
        }
        return load_recent(s);
    case act::player: return drop_player(s, object, parameter);
    case act::filter: apply_training_filter_bit(view, static_cast<std::uint32_t>(parameter)); return event_result::rebuild;
    case act::attribute: apply_training_attribute_sort(view, parameter); return event_result::rebuild;
    case act::view: apply_training_view_bit(view, static_cast<std::uint32_t>(parameter)); return event_result::rebuild;
    case act::coaches: open_coaches_dialog(&s); return event_result::new_screen;
    case act::edit: open_schedule_editor(&s); return event_result::new_screen;
    case act::cancel:
        // The question is asked only when something was changed; otherwise the session is dropped
        // at once, so that closing has nothing to commit.
        if (s.changed) {
            format_message(text, "Changes have been made to the training. Cancel all changes ?");
            message("Training", "Changes Made", text, 1, ask_cancel);
            return event_result::new_screen;
        }
        free_session();
        return event_result::close_popup;
    case act::ok:
        s.commit();
        free_session();
        return event_result::close_popup;
    default: break;
    }
    // Anything that is not this page's own action is offered to the menu bar first and then
    // treated as a link, which is how the status cells lead to a person or a side.
    if (const std::int32_t handled = service<MENUBAR_CALLS>().process_menubar_event(object)) return handled;
    return service<MENUBAR_CALLS>().process_link_action(object);
}

// ---- the club screen's way in ------------------------------------------------------------------------------

namespace {

class CLUB_TRAINING_OPENER : public CLUB_TRAINING_SCREENS {
public:
    bool available() const override { return true; }
    int open_club_training_screen(CLUB& club) const override
    {
        // Without a training manager the screen is not opened, and the 0 tells the caller so.
        if (!get_training_manager()) return 0;
        open_training_screen(&club);
        return 1;
    }
};

// Holds no data, so this one constant object can serve every caller; club_training_screens hands
// out a reference to it that stays good for the whole run.
const CLUB_TRAINING_OPENER training_opener;

}  // namespace

const CLUB_TRAINING_SCREENS& club_training_screens() { return training_opener; }
