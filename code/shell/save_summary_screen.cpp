// The saved-game summary pop-up: what a saved game holds, read from its general.dat without loading it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "base/comp_text.h"
#include "base/date.h"
#include "base/display/colours.h"
#include "base/display/graphics.h"
#include "base/display/screen_building.h"
#include "base/display/display.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/zip_file.h"
#include "code/shell/general_data.h"
#include "code/shell/message_screens.h"
#include "code/shell/shell_reports.h"
#include "code/tactics/screens/pitch.h"

namespace {

// Takes the length from the array type, so it accepts only real arrays, not pointers. A shorter
// text keeps its own end; one that fills the array loses its last character.
template <std::size_t N>
void terminate(char (&text)[N])
{
    text[N - 1] = 0;
}

// Reads the summary of the saved game; false after the load error's box.
bool read_summary(const char* path, SAVE_FILE_SUMMARY& summary)
{
    // Cleared first, so that fields an older, shorter summary does not hold read as zero.
    summary = SAVE_FILE_SUMMARY{};
    ZIP_FILE* member = zopen(path, general_data_member, zip_mode_read, 0, 0);
    if (member == nullptr) {
        show_load_error(__FILE__, __LINE__, "create_save_file_summary_screen() : unable to open the general data file");
        return false;
    }
    std::int32_t id = 0;
    // The version id is the first four bytes; reading it leaves the member at the start of the
    // summary.
    if (zread(&id, 4, 1, member) != 1) {
        zclose(&member);
        show_load_error(__FILE__, __LINE__, "create_save_file_summary_screen(): unable to read in the save_game_version id");
        return false;
    }
    // Widened to 64 bits before the sign is dropped, because -2147483648 has no positive
    // counterpart in 32 bits. A negative id is thus judged by its size alone.
    const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(id));
    // Saves below full_summary hold a summary four bytes shorter. Asking for the full size there
    // would read beyond it.
    const std::size_t size =
        magnitude >= saved_game_version::full_summary ? sizeof(SAVE_FILE_SUMMARY) : sizeof(SAVE_FILE_SUMMARY) - 4;
    const bool read = zread(&summary, size, 1, member) == 1;
    zclose(&member);
    if (!read) {
        show_load_error(__FILE__, __LINE__, "create_save_file_summary_screen(): unable to read in the save game summary");
        return false;
    }
    // The texts come straight from the file and may lack their closing zero, so this must come
    // before any of them is printed.
    terminate_summary_texts(summary);
    return true;
}

// A null value writes the label alone, for rows whose second column is drawn separately.
void add_row(std::int16_t area, int row, const char* label, const char* value)
{
    SCREEN_MANAGER& screens = screen_manager();
    screens.add_cell_text(area, 0, row, 0, 0, 0, 1, ink(colour_light_grey), label);
    if (value != nullptr) screens.add_cell_text(area, 1, row, 0, 0, 0, 1, ink(colour_yellow), value);
}

}  // namespace

// Covers the texts of the summary that the screen prints; a text array added to the summary needs
// its line here as well.
void terminate_summary_texts(SAVE_FILE_SUMMARY& summary)
{
    terminate(summary.foreground_nations);
    terminate(summary.background_nations);
    terminate(summary.version);
    for (SUMMARY_SLOT& slot : summary.slots) {
        terminate(slot.name);
        terminate(slot.club_and_nation);
    }
}

const char* addictedness_rating(std::int32_t seconds)
{
    // 200000 seconds give 2 days and 7 hours, the remainder being 27200 seconds. The hours decide
    // only below 2 days: 1 day and 13 hours gets the dinner text, 1 day and 12 hours is still
    // mild.
    const std::int32_t days = seconds / 86400;
    const std::int32_t hours = (seconds % 86400) / 3600;
    if (days >= 11) return "I can give this game up whenever I want, really I just don't want to yet ..";
    if (days >= 9) return "When the fire alarm goes off you are meant to leave the building!";
    switch (days) {
    case 8: return "Remember breathing is not optional";
    case 7: return "Remember there is an outside world";
    case 6: return "Relationship warning";
    case 5: return "Remember to eat";
    case 4: return "Remember to go to work";
    case 3: return "Remember to feed the cat";
    case 2: return "Remember to wash";
    default: break;
    }
    return hours > 12 ? "That smell is your dinner burning" : "Mildly addicted";
}

std::string format_save_time(std::int64_t seconds)
{
    if (seconds < 0) return "?";
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm local{};
    // The month is tested before it is used to look up a name.
    if (localtime_r(&when, &local) == nullptr || local.tm_mon < 0 || local.tm_mon > 11) return "?";
    char weekday[64], month[64];
    // tm_wday counts from Sunday as 0, while the names count from Monday: Sunday's 0 becomes 6 and
    // Monday's 1 becomes 0. The month needs no such shift.
    std::snprintf(weekday, sizeof weekday, "%s", get_weekday_name((local.tm_wday + 6) % 7));
    std::snprintf(month, sizeof month, "%s", get_month_name(local.tm_mon));
    char text[200];
    // tm_year counts from 1900, so 124 is printed as 2024.
    format_message(text,
                   "<%d - Hours>:<%02d - Minutes>, {}<%s - Day(e.g.Monday)> <%d - Day of month(e.g.17)> "
                   "{}<%s - Month(e,g.August)> <%d - Year>",
                   GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN, local.tm_hour, local.tm_min, weekday, local.tm_mday, month,
                   local.tm_year + 1900);
    return text;
}

int open_save_file_summary_screen(const char* path)
{
    if (path == nullptr) return 0;
    SCREEN_MANAGER& screens = screen_manager();
    if (!screens.open_screen(create_save_file_summary_screen, save_file_summary_event, 1)) return 0;
    // Variable text 0 carries the path to create_save_file_summary_screen, which reads the same
    // slot.
    screens.set_var_text(0, path);
    return 1;
}

void create_save_file_summary_screen()
{
    SCREEN_MANAGER& screens = screen_manager();
    const char* path = screens.get_var_text(0);
    SAVE_FILE_SUMMARY summary{};
    // read_summary has already shown its error box when it fails, so nothing is drawn here.
    if (path == nullptr || !read_summary(path, summary)) return;

    screens.set_background("");
    AREA_REQUEST shade;
    shade.x1 = 0, shade.y1 = 0, shade.x2 = 799, shade.y2 = 599;
    shade.flags = 0x2;
    screens.add_area(shade);
    AREA_REQUEST panel;
    panel.x1 = 120, panel.y1 = 100, panel.x2 = 769, panel.y2 = 499;
    panel.flags = 0x30;
    panel.colour = ink(rgb_to_pixel(0, 56, 0));
    screens.add_area(panel);

    char text[400];
    format_message(text, "Save Game Info");
    screens.add_text(130, 110, 754, 155, 0x30, ink(colour_black), text_centred, 4, ink(colour_light_grey), text);
    AREA_REQUEST ok_area;
    ok_area.x1 = 130, ok_area.y1 = 459, ok_area.x2 = 754, ok_area.y2 = 489;
    ok_area.flags = 0x1;
    const std::int16_t ok = screens.add_area(ok_area);
    format_message(text, "Ok");
    screens.add_cell_button(ok, 0, 0, 0x30, ink(colour_grey), text_centred, 3, ink(colour_light_grey), text, 1, 0);
    // The pitch lies in an area of its own, drawn before the table over it.
    AREA_REQUEST field;
    field.x1 = 140, field.y1 = 175, field.x2 = 744, field.y2 = 439;
    field.flags = 0x1;
    const std::int16_t pitch = screens.add_area(field);
    std::int32_t ix1, iy1, ix2, iy2;
    draw_pitch(140, 175, 744, 439, &ix1, &iy1, &ix2, &iy2, 1, pitch, 1.0f);

    static const std::uint8_t weights[] = {2, 5};
    AREA_REQUEST table;
    table.x1 = 145, table.y1 = 185, table.x2 = 739, table.y2 = 434;
    table.columns = 2;
    table.column_weights = weights;
    table.rows = 12;
    table.flags = 0x1;
    const std::int16_t area = screens.add_area(table);
    // Moves on with each row written, so the optional rows leave no gap when they are left out.
    int row = 0;
    format_message(text, "File Name");
    add_row(area, row++, text, path);
    format_message(text, "Last Saved");
    const std::int32_t save_time = summary.save_time;
    add_row(area, row++, text, format_save_time(save_time).c_str());
    format_message(text, "Version");
    add_row(area, row++, text, summary.version);
    char value[400];
    const DATE today = summary.today;
    // The day is tested first, so format_long is not asked about a day outside 0 to 365; a date it
    // cannot format shows "?" too.
    if (today.day < 0 || today.day > 365 || !today.format_long(value, sizeof value, 255)) std::strcpy(value, "?");
    format_message(text, "Date");
    add_row(area, row++, text, value);
    // A negative playing time counts as zero, which keeps the divisions below from giving negative
    // parts.
    const std::int32_t seconds = summary.playing_time_seconds < 0 ? 0 : summary.playing_time_seconds;
    // 93784 seconds come out as 1 day, 2 hours, 3 minutes and 4 seconds.
    format_message(value,
                   "Days: <%d - number of days>  Hours: <%d - number of hours>  Minutes: <%d - number of minutes>  "
                   "Seconds: <%d - number of seconds>",
                   seconds / 86400, seconds % 86400 / 3600, seconds % 3600 / 60, seconds % 60);
    format_message(text, "Game Time");
    add_row(area, row++, text, value);
    // Only in English (a game without a language file shows the English texts).
    const LANGUAGE_ID language = get_language();
    // Shown from one full day of play. The label skips format_message because the row appears only
    // with English texts.
    if ((language == LANGUAGE_ENGLISH || language == LANGUAGE_NONE) && seconds >= 86400) add_row(area, row++, "Addictedness Rating", addictedness_rating(seconds));

    // The left edge of the value column, worked out from the table above: 594 is its width (739 -
    // 145) and 2/7 the first column's share of the weights 2 and 5, giving 146 + 169 = 315. A
    // change to the table's edges or weights must be made here too.
    const int value_left = 146 + static_cast<int>(594.0 * 2.0 / 7.0);
    // The list of nations is drawn by COMP_TEXT between the column's edges, so add_row writes only
    // the label and `row` moves on after the drawing.
    auto nations_row = [&](const char* label, const char* nations) {
        format_message(text, label);
        add_row(area, row, text, nullptr);
        COMP_TEXT list(nations);
        list.draw(area, value_left, 739, row, 1, ink(colour_yellow), 0, 0);
        ++row;
    };
    nations_row("Foreground Leagues", summary.foreground_nations);
    // The background row is left out when empty; the foreground row is always there.
    if (summary.background_nations[0] != 0) nations_row("Background Leagues", summary.background_nations);
    format_message(text, "Managers");
    for (const SUMMARY_SLOT& slot : summary.slots) {
        if (slot.name[0] == 0) continue;
        if (slot.club_and_nation[0] != 0)
            format_message(value, "<%s - Manager Name> (<%s Club Name>)", slot.name, slot.club_and_nation);
        else
            std::snprintf(value, sizeof value, "%s", slot.name);
        add_row(area, row++, text, value);
        // Emptied after the first manager, so the label stands beside that row only; with no named
        // slot it is not shown at all.
        text[0] = 0;
    }
}

std::int32_t save_file_summary_event(std::int16_t object)
{
    const DISPLAY* display = screen_manager().current_display();
    // -1 and objects the display does not know are ruled out before the action is read; anything
    // but action 1 returns 0.
    if (object != -1 && display != nullptr && display->valid_object(object) && display->get_object_action(object) == 1)
        return -9;
    return 0;
}
