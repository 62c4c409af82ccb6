/*
 * Runs two pop-ups: one confirms an appeal against a ban, the other picks a penalty level and a
 * reason and then fines a person. Each has an opening function that fills numbered screen
 * variables, a draw function that lays out the screen from them, and an event function that
 * changes them or acts on them. Those variables carry the choices from one call to the next, with
 * people held as ids and looked up again each time. No appeal is lodged and no fine is given until
 * the confirming button is pressed; the other button just closes the pop-up.
 */
#include "code/finance/screens/discipline_dialogs.h"

#include <algorithm>
#include <cstdio>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/finance/fine.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/backgrounds.h"
#include "code/services/discipline.h"
#include "code/services/fa_hearings.h"
#include "code/services/human_managers.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"

namespace {

// The appeal pop-up's screen variables, as the ban item's fields give them.
enum APPEAL_VAR : int {
    // These are slots of the pop-up, not field numbers of the news item: the item's field 17 lands
    // in slot 4 and its field 1 in slot 20. Number 7 is skipped.
    var_appealed = 0,
    var_first_name = 1,
    var_second_name = 2,
    var_common_name = 3,
    var_person = 4,
    var_matches = 5,
    var_days = 6,
    var_start_day = 8,
    var_start_year = 9,
    // The four slots are reached as var_bodies + k, so 11 to 13 must not be given to another
    // variable.
    var_bodies = 10,  // 10-13
    var_reason = 14,
    var_count = 15,
    var_global = 16,
    var_item = 17,
    var_flag_bit_2 = 18,
    var_further = 19,
    var_referee = 20,
};

// The discipline dialog's screen variables.
constexpr int var_fined = 0, var_level = 1, var_level_row = 2, var_fine_reason = 3;

// Sets the background, menu bar and coloured title that both dialogs share. A null person is
// allowed.
void frame_title(const STAFF* person, const char* title)
{
    DATABASE_TABLES& t = database_tables();
    const CLUB* club = person ? t.clubs.get(person->club) : nullptr;
    // Without a club of his own the title borrows the kit of the first club in the table. With an
    // empty club table it keeps white on navy.
    if (!club && t.clubs.count > 0) club = &t.clubs.records[0];
    service<BACKGROUND_SERVICES>().set_staff_background(person, 0, 0);
    service<PAGE_FRAME_CALLS>().add_menubar();
    std::uint16_t fill = colour_navy, text_ink = colour_white;
    if (club) get_club_kit_colours(club, 1, &fill, &text_ink);
    screen_manager().add_title(ink(fill), ink(text_ink), title);
}

// A disabled button is still drawn, in greys, but carries action 0. Neither dialog has an action
// 0, so a click on it changes nothing here and is passed on to the page frame.
void button(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const char* english, std::int32_t action,
            std::int32_t parameter = 0, bool enabled = true)
{
    char text[100];
    format_message(text, english);
    screen_manager().add_button(x1, y1, x2, y2, box_opaque_raised, ink(enabled ? colour_dark_navy : colour_dark_grey),
                                text_centred, 2, ink(enabled ? colour_white : colour_grey), text, enabled ? action : 0,
                                parameter);
}

}  // namespace

// ---- the appeal -------------------------------------------------------------------------------------------

int open_appeal_dialog(const STAFF& manager, std::int32_t item_id)
{
    NEWS* news = get_news();
    NEWS_ITEM item;
    // The fields below are read by number, which makes sense for an item of type 2002 alone, so
    // another type is refused before a screen is opened.
    if (!news || news->find_item(&manager, item_id, &item) != 1 || item.type_id != 2002) return 0;
    SCREEN_MANAGER& screens = screen_manager();
    if (!screens.open_screen(appeal_dialog_draw, appeal_dialog_event, 1)) return 0;
    // Field 17 is the banned person's id. If it finds a record, the names come from there; if not,
    // the item's own fields 18 to 20 supply them.
    const STAFF* player = database_tables().staff.get(item.get_field(17));
    screens.set_var(var_appealed, item.get_field(0));
    screens.set_var(var_first_name, player ? player->first_name : item.get_field(18));
    screens.set_var(var_second_name, player ? player->second_name : item.get_field(19));
    screens.set_var(var_common_name, player ? player->common_name : item.get_field(20));
    screens.set_var(var_person, item.get_field(17));
    screens.set_var(var_matches, item.get_field(2));
    screens.set_var(var_days, item.get_field(3));
    screens.set_var(var_start_day, item.get_field(4));
    screens.set_var(var_start_year, item.get_field(5));
    // Fields 6 to 9 go to slots 10 to 13.
    for (int k = 0; k < 4; ++k) screens.set_var(var_bodies + k, item.get_field(6 + k));
    screens.set_var(var_reason, item.get_field(10));
    screens.set_var(var_count, item.get_field(11));
    screens.set_var(var_global, item.get_field(12));
    // The item's id is kept so that "Yes" can find the same item again and mark it as appealed.
    screens.set_var(var_item, item_id);
    screens.set_var(var_flag_bit_2, item.get_field(13));
    screens.set_var(var_further, item.get_field(14));
    screens.set_var(var_referee, item.get_field(1));
    return 1;
}

void appeal_dialog_draw()
{
    SCREEN_MANAGER& screens = screen_manager();
    const STAFF* player = database_tables().staff.get(screens.get_var(var_person));
    const STAFF* manager = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    char manager_name[128] = "";
    if (manager) get_staff_name(manager, manager_name, sizeof manager_name, 1);
    // The bar takes the colours of the player's club but shows the manager's name.
    frame_title(player, manager_name);
    char text[600];
    format_message(text, "Please Confirm");
    screens.add_subtitle(text);
    // Stays empty if the person can no longer be found; the text is then built with a blank name.
    char name[128] = "";
    if (player) get_staff_name(player, name, sizeof name, 1);
    const int matches = screens.get_var(var_matches);
    const int days = screens.get_var(var_days);
    char number[16];
    // Matches are tested before days. A ban of 3 matches reads as a "3 game ban", 0 matches and 80
    // days as an "80 day ban", and with neither above zero the text gives no length.
    if (matches > 0) {
        std::snprintf(number, sizeof number, "%d", matches);
        // A one-match ban in Swedish has its own complete sentence; other counts and languages go
        // through the template.
        if (get_language() == LANGUAGE_SWEDISH && matches == 1)
            std::snprintf(text, sizeof text, "\xD6verklaga %s dom p\xE5 1 match avst\xE4ngning", name);
        else
            format_message(text, "Appeal against the <%s - number (ie. 3)>{} game ban that has been placed on <%s - Staff Name (eg. Colin Dartry>{}",
                           GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN, number, name);
    } else if (days > 0) {
        std::snprintf(number, sizeof number, "%d", days);
        // The grammar values come first, one for each placeholder, followed by the texts in the
        // same order.
        format_message(text, "Appeal against the <%s - number (ie. 80)>{} day ban that has been placed on <%s - Staff Name (eg. Colin Dartry>{}",
                       GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN, number, name);
    } else {
        format_message(text, "Appeal against the ban that has been placed on <%s - Staff Name (eg. Colin Dartry>{}", GRAMMAR_UNKNOWN, name);
    }
    screens.add_text(110, 145, 780, 535, box_opaque_raised, ink(colour_navy), text_format::word_wrap | text_format::top, 3,
                     ink(colour_white), text);
    button(100, 555, 444, 590, "No", appeal_dialog_no);
    button(446, 555, 790, 590, "Yes", appeal_dialog_yes);
}

std::int32_t appeal_dialog_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    const DISPLAY* display = screens.current_display();
    // A click that hit no object, or one with no display to look it up in, is swallowed without
    // effect.
    if (object < 0 || !display) return event_result::handled;
    const std::int32_t action = display->get_object_action(object);
    if (action == appeal_dialog_no) return event_result::close_popup;
    if (action == appeal_dialog_yes) {
        const STAFF* player = database_tables().staff.get(screens.get_var(var_person));
        // The variables are narrowed to signed bytes here, so a body number has to lie within -128
        // to 127 to come through unchanged.
        std::int8_t bodies[4];
        for (int k = 0; k < 4; ++k) bodies[k] = static_cast<std::int8_t>(screens.get_var(var_bodies + k));
        if (player) {
            // The hearing reads the ban's games (none for a time ban) as both its counts and the reason as its kind.
            BAN_FIGURES ban;
            for (int k = 0; k < 4; ++k) ban.bodies[k] = bodies[k];
            // A negative match count is raised to 0 before the hearing sees it.
            ban.matches = ban.matches_served = std::max(screens.get_var(var_matches), 0);
            ban.days = screens.get_var(var_days);
            ban.kind = screens.get_var(var_reason);
            service<FA_HEARING_SERVICES>().lodge_ban_appeal(*player, screens.get_var(var_flag_bit_2), ban,
                                                            screens.get_var(var_referee));
        }
        const STAFF* manager = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
        // Field 0 is the one the opening function reads into var_appealed. It is set to 1 even
        // when the player was not found and no appeal was lodged.
        if (NEWS* news = get_news(); news && manager)
            news->set_item_field(manager, screens.get_var(var_item), 0, 1, nullptr);
        return event_result::close_popup;
    }
    // A non-zero answer means the page frame took the click, for instance on the menu bar, and its
    // result is passed on.
    if (const std::int32_t result = service<PAGE_FRAME_CALLS>().frame_event(object)) return result;
    return event_result::handled;
}

// ---- "Discipline Player" ----------------------------------------------------------------------------------

int open_discipline_player_dialog(const STAFF* person)
{
    // The club is required because the draw function makes the same test and would leave the
    // pop-up blank.
    if (!person || !database_tables().clubs.get(person->club)) return 0;
    SCREEN_MANAGER& screens = screen_manager();
    if (!screens.open_screen(discipline_dialog_draw, discipline_dialog_event, 1)) return 0;
    // The id is stored, not the pointer, so drawing and confirming each fetch the record afresh.
    screens.set_var(var_fined, person->id);
    // Starts at the mildest of the levels 1 to 3, with the first reason chosen.
    screens.set_var(var_level, 1);
    screens.set_var(var_level_row, 0);
    screens.set_var(var_fine_reason, 0);
    return 1;
}

void discipline_dialog_draw()
{
    SCREEN_MANAGER& screens = screen_manager();
    const STAFF* person = database_tables().staff.get(screens.get_var(var_fined));
    // Repeats the opening test, since the person may have lost his club while the pop-up was open.
    if (!person || !database_tables().clubs.get(person->club)) return;
    char text[600];
    format_message(text, "Discipline Player");
    frame_title(person, text);
    char name[128] = "";
    get_staff_name(person, name, sizeof name, 1);
    format_message(text, "  Specify the details of the disciplinary action for <%s - Player name(e.g.Neil Ormond)>{}", GRAMMAR_UNKNOWN, name);
    screens.add_text(110, 145, 780, 190, box_opaque_raised, ink(colour_navy), text_format::word_wrap, 2, ink(colour_white), text);
    format_message(text, "Disciplinary action:");
    screens.add_text(110, 200, 780, 230, 0, ink(colour_navy), 0, 2, ink(colour_white), text);
    const int level = screens.get_var(var_level);
    // "-" is greyed out at level 1 and "+" at level 3, matching the limits kept in the event
    // function.
    button(110, 240, 170, 275, "-", discipline_dialog_lower, 0, level > 1);
    FINE::get_level_text(level, text, sizeof text);
    screens.add_text(180, 240, 710, 275, box_opaque_raised, ink(colour_dark_navy), text_centred, 2, ink(colour_white), text);
    button(720, 240, 780, 275, "+", discipline_dialog_raise, 0, level < 3);
    format_message(text, "Reason For Disciplinary Action:");
    screens.add_text(110, 295, 780, 325, 0, ink(colour_navy), 0, 2, ink(colour_white), text);
    const int chosen = screens.get_var(var_fine_reason);
    for (int reason = 0; reason <= 4; ++reason) {
        char row[64];
        FINE::get_reason_text(reason, row, sizeof row, false);
        // Rows are 35 high and 40 apart: reason 0 starts at 335, and reason 4 runs from 495 to
        // 530, clear of the buttons at 555.
        const std::int32_t y = 335 + reason * 40;
        // All rows share one action and differ in their parameter, which the event function reads
        // back as the chosen reason. The chosen row is black on yellow.
        screens.add_button(110, y, 780, y + 35, box_opaque_raised, ink(reason == chosen ? colour_yellow : colour_dark_navy),
                           text_centred, 2, ink(reason == chosen ? colour_black : colour_white), row,
                           discipline_dialog_reason, reason);
    }
    button(100, 555, 444, 590, "Cancel", discipline_dialog_cancel);
    button(446, 555, 790, 590, "Confirm", discipline_dialog_confirm);
}

// Changing the level or reason stores the new value and asks for a rebuild, so that the draw
// function shows it; nothing is updated on the screen directly.
std::int32_t discipline_dialog_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    const DISPLAY* display = screens.current_display();
    if (object < 0 || !display) return event_result::handled;
    const std::int32_t action = display->get_object_action(object);
    const int level = screens.get_var(var_level);
    switch (action) {
    case discipline_dialog_lower:
        // The limits are kept here as well as by the greyed buttons: level 1 lowered stays 1, and
        // level 3 raised stays 3.
        screens.set_var(var_level, level > 1 ? level - 1 : 1);
        return event_result::rebuild;
    case discipline_dialog_raise:
        screens.set_var(var_level, level < 3 ? level + 1 : 3);
        return event_result::rebuild;
    case discipline_dialog_reason:
        screens.set_var(var_fine_reason, display->get_object_param(object));
        return event_result::rebuild;
    case discipline_dialog_cancel: return event_result::close_popup;
    case discipline_dialog_confirm:
        // The level is within 1 to 3 and the reason within 0 to 4, because the buttons above can
        // store nothing else.
        get_fine().fine_player(database_tables().staff.get(screens.get_var(var_fined)), level, screens.get_var(var_fine_reason));
        return event_result::close_popup;
    default: break;
    }
    if (const std::int32_t result = service<PAGE_FRAME_CALLS>().frame_event(object)) return result;
    return event_result::handled;
}
