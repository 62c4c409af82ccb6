/*
 * Keeps one chat log per human slot and runs the screen that shows the current manager's log and
 * takes his next line. A said line is copied into every log and raises every log's new-message
 * flag; drawing the screen, or refreshing it in its event, lowers the flag of the log on show. All
 * state sits in one static MANAGER_CHAT, which must be set up before lines are added, since
 * setting it up overwrites the logs. The typed text lives in the log itself, so it stays there
 * between draws until it is sent.
 */
#include "code/shell/screens/manager_chat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "code/database/records/database_tables.h"
#include "code/shell/game_utilities.h"
#include "code/shell/human_seats.h"
#include "code/shell/link_dispatch.h"
#include "code/shell/menubar.h"
#include "code/shell/screens/page_parts.h"

namespace {

constexpr std::int32_t say_action = 1;

// The length is bounded by the field, as a name that fills its array may have no terminator. A
// link without a record gives an empty name.
std::string person_name(std::int32_t link, RECORD_TABLE<PERSON_NAME>& names)
{
    const PERSON_NAME* name = names.get(link);
    return name ? std::string(name->text, strnlen(name->text, sizeof name->text)) : std::string();
}

void names_of(const STAFF& manager, std::string& first, std::string& second)
{
    DATABASE_TABLES& t = database_tables();
    first = person_name(manager.first_name, t.first_names);
    second = person_name(manager.second_name, t.second_names);
}

// The fixed characters of "  first second: text" are five and the terminator is one, so 102 - 6 =
// 96 remain for names and text. "Alex" and "Smith" take 9 and leave 87. Names longer than the
// limit together leave 0, not a negative length. The input field and say_chat_line both use this
// figure, so what can be typed is also what is sent.
int text_limit(const std::string& first, const std::string& second)
{
    return std::max(0, chat_text_limit - static_cast<int>(first.size() + second.size()));
}

// The program's lines are tested first: their sender is -1, which would otherwise match an own
// slot of -1 when the current manager has none.
std::int16_t line_colour(std::int16_t sender, int own)
{
    if (sender < 0) return static_cast<std::int16_t>(colour_light_grey);
    return static_cast<std::int16_t>(sender == own ? colour_yellow : colour_white);
}

// Until the log is full, count is the index of the next free line. At 19 the lines move up by one,
// the oldest is lost and the new one takes index 18; count then stays at 19.
void append_line(MANAGER_CHAT_LOG& log, const MANAGER_CHAT_LINE& line)
{
    if (log.count < chat_log_lines) {
        log.lines[static_cast<std::size_t>(log.count++)] = line;
        return;
    }
    std::move(log.lines.begin() + 1, log.lines.end(), log.lines.begin());
    log.lines[chat_log_lines - 1] = line;
}

// Gives null when the PC's current manager sits in no human slot; callers must test for it.
MANAGER_CHAT_LOG* own_log()
{
    const int slot = chat_slot_of(current_pc_manager());
    return slot < 0 ? nullptr : &manager_chat().logs[static_cast<std::size_t>(slot)];
}

}  // namespace

MANAGER_CHAT& manager_chat()
{
    static MANAGER_CHAT chat;
    return chat;
}

// This also puts set_up back to false, so the next use writes the welcome line again.
void reset_manager_chat() { manager_chat() = MANAGER_CHAT{}; }

void set_up_manager_chat()
{
    MANAGER_CHAT& chat = manager_chat();
    // Without this test, each drawing of the screen would wipe the logs, because the loop below
    // replaces them whole.
    if (chat.set_up) return;
    chat.set_up = true;
    char welcome[chat_line_size];
    format_message(welcome, "  Welcome to manager chat");
    for (MANAGER_CHAT_LOG& log : chat.logs) {
        log = MANAGER_CHAT_LOG{};
        std::snprintf(log.lines[0].text, chat_line_size, "%s", welcome);
        log.count = 1;
    }
}

// Slots are compared by address, so the manager must be the record in the staff table and not a
// copy of it.
int chat_slot_of(const STAFF* manager)
{
    if (!manager) return -1;
    for (int i = 0; i < chat_slot_count; ++i)
        if (human_staff_slot(i) == manager) return i;
    return -1;
}

void say_chat_line(int sayer, const char* first, const char* second, const char* text)
{
    // Set up first: if a line were added to logs not yet set up, the next drawing would set them
    // up and lose it.
    set_up_manager_chat();
    const std::string first_name = first ? first : "", second_name = second ? second : "";
    // The text is cut where the line would no longer fit, whoever sent it.
    const std::string said(text ? text : "", 0, static_cast<std::size_t>(text_limit(first_name, second_name)));
    MANAGER_CHAT_LINE line;
    std::snprintf(line.text, chat_line_size, "  %s %s: %s", first_name.c_str(), second_name.c_str(), said.c_str());
    line.sender = static_cast<std::int16_t>(sayer);
    // The sayer's own log gets the line and the flag too; his flag falls when his screen is
    // rebuilt after sending.
    for (MANAGER_CHAT_LOG& log : manager_chat().logs) {
        append_line(log, line);
        log.new_message = 1;
    }
}

bool chat_message_waiting(const STAFF& manager)
{
    const int slot = chat_slot_of(&manager);
    // The slot is tested before it is used as an index, so a manager without one simply has
    // nothing waiting.
    return slot >= 0 && manager_chat().set_up && manager_chat().logs[static_cast<std::size_t>(slot)].new_message != 0;
}

int open_manager_chat()
{
    SCREEN_MANAGER& screens = screen_manager();
    if (!screens.open_screen(draw_manager_chat_screen, manager_chat_event, 0)) return 0;
    screens.set_var(0, 0);
    return 1;
}

void draw_manager_chat_screen()
{
    SCREEN_MANAGER& screens = screen_manager();
    set_up_manager_chat();
    STAFF* manager = current_pc_manager();
    MANAGER_CHAT_LOG* log = own_log();
    const int own = chat_slot_of(manager);
    // The flag goes down before the menu bar is drawn, so the bar on this screen no longer
    // announces the lines being shown.
    if (log) log->new_message = 0;
    add_page_heading("Manager Chat");
    draw_menubar(4, 0);
    AREA_REQUEST area;
    area.x1 = 110, area.y1 = 145, area.x2 = 780, area.y2 = 505;
    area.rows = chat_log_lines;
    const std::int16_t rows = screens.add_area(area);
    std::int16_t first_row = -1;
    // All 19 rows are created even when the log is shorter, with unused ones blank. The event
    // finds row i as the first object plus i, so no other object may be added between these cells.
    for (int i = 0; i < chat_log_lines; ++i) {
        const MANAGER_CHAT_LINE empty;
        const MANAGER_CHAT_LINE& line = log ? log->lines[static_cast<std::size_t>(i)] : empty;
        const std::int16_t object = screens.add_cell_text(rows, 0, i, 0, 0, text_format::left, 1,
                                                         line_colour(line.sender, own), line.text);
        if (i == 0) first_row = object;
    }
    screens.set_var(0, first_row);
    char text[32];
    format_message(text, "Say: ");
    screens.add_text(110, 515, 145, 535, 0, 0, text_format::left, 1, static_cast<std::int16_t>(colour_white), text);
    if (log && manager) {
        std::string first, second;
        names_of(*manager, first, second);
        OBJECT_REQUEST field;
        field.type = guio_type::text_field | guio_type::clickable | guio_type::caret_at_end;
        field.x1 = 145, field.y1 = 515, field.x2 = 780, field.y2 = 535;
        field.box_flags = box_opaque_raised;
        field.fill_colour = static_cast<std::int16_t>(colour_dark_navy);
        field.text_format = text_format::left;
        field.font = 1;
        field.text_colour = static_cast<std::int16_t>(colour_yellow);
        // The field works on the log's own buffer, which is static and outlives this drawing; the
        // event reads the typed line from there.
        field.text = log->typed;
        field.max_length = text_limit(first, second);
        field.action = say_action;
        screens.add_object(field);
    }
    add_back_next_buttons(!screens.at_first_screen(0), !screens.at_last_screen());
}

std::int32_t manager_chat_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    const std::int32_t action = clicked_object_action(object);
    // The chat is already open, so its menu entry has nothing to do here.
    if (action == menu_action::chat) return event_result::handled;
    MANAGER_CHAT_LOG* log = own_log();
    // Refreshes the existing rows in place instead of rebuilding, so a line from another manager
    // doesn't disturb the one being typed.
    if (log && log->new_message) {
        // Lines said meanwhile: the rows that differ take the log's lines.
        const int own = chat_slot_of(current_pc_manager());
        const auto first_row = static_cast<std::int16_t>(screens.get_var(0));
        const DISPLAY* display = screens.current_display();
        for (int i = 0; i < chat_log_lines && display; ++i) {
            const auto row = static_cast<std::int16_t>(first_row + i);
            if (!display->valid_object(row)) break;
            const MANAGER_CHAT_LINE& line = log->lines[static_cast<std::size_t>(i)];
            // Rows whose text is unchanged are skipped. While the log is filling, that leaves just
            // the new lines to write; once it is full, the lines move up and more rows change.
            if (std::strcmp(display->object(row).text, line.text) == 0) continue;
            screens.set_object_text(row, line.text);
            screens.set_object_text_colour(row, static_cast<std::uint16_t>(line_colour(line.sender, own)));
        }
        screens.redraw(0, 0);
        log->new_message = 0;
    }
    // A result other than 0 means the menu bar, or the link handler after it, has dealt with the
    // click.
    if (const std::int32_t result = process_menubar_event(object)) return result;
    if (const std::int32_t result = process_link_action(object)) return result;
    if (action != say_action || !log) return event_result::handled;
    STAFF* manager = current_pc_manager();
    if (!manager || log->typed[0] == '\0') return event_result::rebuild;
    std::string first, second;
    names_of(*manager, first, second);
    say_chat_line(chat_slot_of(manager), first.c_str(), second.c_str(), log->typed);
    log->typed[0] = '\0';
    // The rebuild shows the sent line from the log and an empty input field.
    return event_result::rebuild;
}
