/*
 * Draws the credits and web sites screens as scrolling lists, whose text objects are placed by row
 * in one list area. Each draw resets the shared draw state, creates the area, adds rows while
 * moving the next free row on, and finally hands the kept top row to the area. The credits draw
 * walks the sections of both pages but adds rows only for the page shown; the other page is merely
 * counted, so that the View menu can point at its headings. Choosing a heading stores its page and
 * row in the screen variables and asks for a rebuild, which draws from them.
 */
#include "code/credits/screens/credits_screens.h"

#include <cstdio>
#include <string>
#include <vector>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/display_services.h"
#include "base/langlib.h"
#include "base/os.h"
#include "code/credits/credits_content.h"
#include "code/credits/web_site_list.h"
#include "code/info/screens/world_rankings_screen.h"
#include "code/services/backgrounds.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"

using namespace credits;

namespace {

namespace var {
// Both screens use the first two slots, and both pass events to coefficients_screen_event, so
// these numbers must stay the same for the two. The page slot belongs to the credits alone.
inline constexpr int top_row = 0, list_area = 1, page = 2;
}

constexpr int list_font = 3;
constexpr std::int32_t left_x1 = 130, left_x2 = 440, right_x1 = 450, right_x2 = 760;

// The state of one draw: shared by the credits and the web sites screens, rebuilt from the screen variables each
// time.
struct DRAW_STATE {
    int page_shown = 0;
    int page_built = 0;
    // Counts on pages that are not shown too, and restarts at 0 with each page. On the page shown
    // it moves in step with list_row, which is why a stored page row can serve as the list's top
    // row.
    int page_row = 0;       // the row on the page being built
    std::int32_t list_row = 0;  // the next free row of the list (rows of the page shown only)
    int column = 0;         // 0: a name pair's next name goes left, 1: right
    std::int16_t list = -1;
    std::int16_t view_list = -1;
    std::uint8_t visible_rows = 0;
    bool shown() const { return page_built == page_shown; }
};
DRAW_STATE draw;

// A text object of the list at the list row.
void add_row_text(std::int32_t x1, std::int32_t x2, std::uint16_t colour, const char* text)
{
    OBJECT_REQUEST o;
    o.x1 = x1, o.x2 = x2;
    o.row = draw.list_row;
    o.box_flags = 1;
    o.text_format = 1;
    o.font = list_font;
    o.text_colour = ink(colour);
    o.text = text;
    o.area = draw.list;
    sm().add_object(o);
}

void add_blank_row()
{
    // An empty text still makes an object on the row, across both columns.
    add_row_text(left_x1, right_x2, colour_light_grey, "");
    ++draw.list_row;
}

// The heading at the list row and its underline at the next.
void add_heading_rows(const char* heading)
{
    // The underline is as wide as the heading in the list font: a heading 80 wide runs from 130 to
    // 210.
    const std::int32_t x2 = left_x1 + text_width(list_font, heading);
    add_row_text(left_x1, x2, colour_yellow, heading);
    OBJECT_REQUEST line;
    line.x1 = left_x1, line.x2 = x2;
    line.row = draw.list_row + 1;
    line.box_flags = 0xc400;
    line.fill_colour = ink(colour_yellow);
    line.area = draw.list;
    sm().add_object(line);
    draw.list_row += 2;
}

void add_list_area(std::int16_t y1, int height)
{
    const int line = text_height(list_font);
    // A font height of 0 gives no rows instead of a division by zero. Both callers' heights end at
    // 519 (170 + 349 and 145 + 374), 16 above the area's lower edge.
    draw.visible_rows = static_cast<std::uint8_t>(line > 0 ? height / line : 0);
    AREA_REQUEST area;
    area.x1 = 110, area.y1 = y1, area.x2 = 780, area.y2 = 535;
    area.rows = draw.visible_rows;
    area.flags = 2;
    draw.list = sm().add_area(area);
    draw.list_row = 0;
}

// Every step that uses up a row must advance page_row whether or not the page is shown, and
// list_row only when it is. If the two drift apart, the View items jump to the wrong row and the
// tick is lost. The counts here also match section_rows.
void lay_out_section(const SECTION& section, LANGUAGE_ID language)
{
    if (section.blank_first) {
        ++draw.page_row;
        if (draw.shown()) add_blank_row();
    }
    char heading[256];
    if (section.format_heading) format_message(heading, section.heading);
    else std::snprintf(heading, sizeof heading, "%s", section.heading);
    if (section.in_view_list) {
        // This comes after the blank row and before the heading rows, so list_row is the heading's
        // own row. The tick needs an exact match: once the list is kept at another row, no heading
        // is ticked. The ticked item carries action 0, so choosing it does not jump.
        const bool ticked = draw.shown() && sm().get_var(var::top_row) == draw.list_row;
        if (ticked) {
            sm().add_checked_menu_item(draw.view_list, heading, 0, 0);
        } else {
            // Packs the page into the high 16 bits and the heading's row into the low 16.
            // "Additional Testing" follows a two-row section and a blank row on page 1, so it gets
            // 1 * 65536 + 3 = 65539.
            const std::int16_t item = sm().add_checked_menu_item(draw.view_list, heading, credits_view_action,
                                                                 draw.page_built * 65536 + draw.page_row);
            sm().set_object_type(item, 2);
        }
    }
    if (draw.shown()) add_heading_rows(heading);
    draw.page_row += 2;

    if (section.kind == LINE_KIND::name_pair) {
        draw.column = 0;
        for (const LINE& line : section.lines) {
            if (draw.shown()) {
                if (draw.column == 0) add_row_text(left_x1, left_x2, colour_light_grey, line_name(line, language));
                else add_row_text(right_x1, right_x2, colour_light_grey, line_name(line, language));
                if (draw.column == 1) ++draw.list_row;
            }
            draw.column = 1 - draw.column;
            if (draw.column == 0) ++draw.page_row;
        }
        // An odd number of names leaves the last row half filled; it is closed here so that the
        // next section does not start on it.
        if (draw.column == 1) {
            ++draw.page_row;
            if (draw.shown()) ++draw.list_row;
        }
        return;
    }
    for (const LINE& line : section.lines) {
        if (!line_shown(line, language)) continue;
        char second[512];
        if (line.english_only) std::snprintf(second, sizeof second, "%s", line.second ? line.second : "");
        else format_message(second, line.second ? line.second : "");
        // The row is counted before lines of the other page are skipped, since headings further
        // down that page depend on it.
        ++draw.page_row;
        if (!draw.shown()) continue;
        char name[256];
        if (line.format_name) format_message(name, line_name(line, language));
        else std::snprintf(name, sizeof name, "%s", line_name(line, language));
        add_row_text(left_x1, left_x2, colour_light_grey, name);
        add_row_text(right_x1, right_x2, colour_sky_blue, second);
        ++draw.list_row;
    }
}

void finish_list()
{
    // The area takes its top row only after all rows are in, and only if it was created; the
    // variable receives the list number either way, -1 included.
    if (draw.list != -1) sm().set_area_top_row(draw.list, sm().get_var(var::top_row));
    sm().set_var(var::list_area, draw.list);
}

void add_site_row(const char* address, const char* description)
{
    add_row_text(left_x1, right_x2, colour_light_grey, address);
    char text[512];
    format_message(text, description);
    add_row_text(right_x1, right_x2, colour_sky_blue, text);
    ++draw.list_row;
}

}  // namespace

int open_game_credits_screen()
{
    if (!sm().open_screen(draw_game_credits_screen, process_game_credits_event, 0, nullptr)) return 0;
    for (const int v : {var::top_row, var::list_area, var::page}) sm().set_var(v, 0);
    return 1;
}

void draw_game_credits_screen()
{
    // The state outlives a draw, so it is reset first; otherwise rows and menu numbers of the
    // previous draw would carry over.
    draw = DRAW_STATE{};
    draw.page_shown = static_cast<int>(sm().get_var(var::page));
    service<BACKGROUND_SERVICES>().set_section_background(10, 0);
    service<PAGE_FRAME_CALLS>().add_game_title();
    service<PAGE_FRAME_CALLS>().add_menubar();
    add_back_next_buttons(!sm().at_first_screen(0), !sm().at_last_screen());
    char text[128];
    format_message(text, "Game Credits");
    sm().add_subtitle(text);
    format_message(text, "View");
    const std::int16_t view = sm().add_button(110, 145, 235, 165, 48, ink(colour_grey), text_centred, 1, ink(colour_light_grey), text, 0, 0);
    // The menu and the list area must both exist before the sections are laid out, as each section
    // adds its item to the one and its rows to the other.
    draw.view_list = sm().add_popup_menu(view);
    add_list_area(170, 349);
    const LANGUAGE_ID language = get_language();
    for (const SECTION& section : sections()) {
        if (section.page != draw.page_built) {
            draw.page_built = section.page;
            draw.page_row = 0;
        }
        lay_out_section(section, language);
    }
    finish_list();
}

std::int32_t process_game_credits_event(std::int16_t object)
{
    // The menu bar opens the screen at once: no pending "Game Credits" action is left to drop.
    if (object >= 0 && sm().get_object_action(object) == credits_view_action) {
        // Undoes the packing of the View item: 65539 gives row 3 and page 1. Both are stored
        // before the rebuild, because the draw reads the page to choose the rows and the top row
        // to place the tick.
        const std::int32_t parameter = sm().get_object_param(object);
        sm().set_var(var::top_row, parameter & 0xFFFF);
        sm().set_var(var::page, (parameter >> 16) & 0xFFFF);
        return event_result::rebuild;
    }
    // As the web sites screen (and the coefficients'): the kept top row, then the menu bar and links.
    return coefficients_screen_event(object);
}

int open_web_sites_screen()
{
    if (!sm().open_screen(draw_web_sites_screen, coefficients_screen_event, 0, nullptr)) return 0;
    sm().set_var(var::top_row, 0);
    sm().set_var(var::list_area, 0);
    return 1;
}

void draw_web_sites_screen()
{
    draw = DRAW_STATE{};
    service<BACKGROUND_SERVICES>().set_default_background();
    service<PAGE_FRAME_CALLS>().add_game_title();
    service<PAGE_FRAME_CALLS>().add_menubar();
    char text[128];
    format_message(text, "Web Sites");
    sm().add_subtitle(text);
    add_list_area(145, 374);
    const OWN_SITES& own = own_sites();
    // The project's own sites, when it has any.
    if (own.developer_site[0] != '\0' || own.message_board[0] != '\0') {
        add_heading_rows(own.developer_name);
        if (own.developer_site[0] != '\0') add_site_row(own.developer_site, "The developers");
        if (own.message_board[0] != '\0') add_site_row(own.message_board, "Official Messageboard");
    }
    add_publisher_sites();
    add_unofficial_sites();
    finish_list();
    add_back_next_buttons(!sm().at_first_screen(0), !sm().at_last_screen());
}

// Adds to the list of the draw in progress, so the list area must have been created first. Without
// an address neither the heading nor the closing blank row appears.
void add_publisher_sites()
{
    const OWN_SITES& own = own_sites();
    if (own.publisher_site[0] == '\0') return;
    add_heading_rows(own.publisher_name);
    add_site_row(own.publisher_site, "The publishers");
    add_blank_row();
}

void add_unofficial_sites()
{
    std::vector<WEB_SITE> sites;
    // A file that cannot be read leaves the whole block out, its blank row included. One that
    // opens but holds no entries still gets the heading.
    if (!read_unofficial_sites(get_data_path("ZEV_DATA", "fancluburls.txt"), sites)) return;
    add_blank_row();
    char heading[128];
    format_message(heading, "Unofficial Sites");
    add_heading_rows(heading);
    for (const WEB_SITE& site : sites) {
        add_row_text(left_x1, right_x2, colour_light_grey, site.address.c_str());
        // The player's own text is shown as it stands, without format_message, unlike the
        // descriptions of the project's sites.
        add_row_text(right_x1, right_x2, colour_sky_blue, site.description.c_str());
        ++draw.list_row;
    }
}

