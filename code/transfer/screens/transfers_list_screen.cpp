// The "Transfers" screen: the moves of one month or one year, the whole world's or one nation's, dearest
// first, paged, the rows of the human managers' clubs highlighted.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "base/date.h"
#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"
#include "code/services/backgrounds.h"
#include "code/services/finance.h"
#include "code/services/managers.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"
#include "code/transfer/screens/transfer_list_screens.h"
#include "code/transfer/transfer_manager.h"
#include "code/transfer/transfer_records.h"

namespace {

namespace var {
// Slots of the screen's own variables, the only state kept between a draw and an event. The list
// slot holds a pointer to the fetched transfers, and count must always agree with it.
inline constexpr int nation = 0, month = 1, year = 2, month_view = 3, list = 4, count = 5, page = 6, pages = 7, top_row = 8,
                     list_area = 9;
}
namespace action {
// Values 5 to 8 are handed unchanged to step_transfer_page, which gives them their meaning, so
// they cannot be renumbered here alone.
inline constexpr int period = 1, previous = 2, next = 3, filter = 4, back_ten = 5, back_one = 6, forward_one = 7,
                     forward_ten = 8;
}
// The event handler has no case for these two codes; clicks on club and person cells fall through
// to the page frame's handling.
constexpr std::int32_t link_club = 2005, link_person = 2007;
// The rows per page are worked out from this font's height and the cells are drawn in it, so both
// must use the same constant.
constexpr int list_font = 2;

using TRANSFER_LIST = std::vector<PAST_TRANSFER>;
DATABASE_TABLES& db() { return database_tables(); }

// Null means the list has to be fetched again, which the next draw does. The cast is valid only
// because build_list stores exactly this type.
TRANSFER_LIST* shown_list() { return static_cast<TRANSFER_LIST*>(sm().get_var_pointer(var::list)); }

// The pointer and the count are cleared together: the empty pointer makes the next draw fetch
// again, and a count of 0 keeps the event handler from reading a list area that no longer applies.
void free_list()
{
    sm().set_var(var::list, 0);
    sm().set_var(var::count, 0);
}

TRANSFER_PERIOD shown_period()
{
    TRANSFER_PERIOD p;
    p.month = sm().get_var(var::month);
    p.year = sm().get_var(var::year);
    p.month_view = sm().get_var(var::month_view) != 0;
    return p;
}

// A new period makes both the fetched list and the page number stale, so the list is dropped and
// the page returns to 1. The nation filter stays as it was.
void show_period(const TRANSFER_PERIOD& p)
{
    sm().set_var(var::month, p.month);
    sm().set_var(var::year, p.year);
    sm().set_var(var::month_view, p.month_view ? 1 : 0);
    free_list();
    sm().set_var(var::page, 1);
}

std::int32_t club_nation(std::int32_t club_id)
{
    const CLUB* club = db().clubs.get(club_id);
    // The nation filter runs only for a nation other than -1, so an unknown club never counts as
    // belonging to the chosen nation.
    return club ? club->nation : -1;
}

bool human_club(std::int32_t club_id)
{
    const CLUB* club = db().clubs.get(club_id);
    return club && service<MANAGER_SERVICES>().is_human_managed_club(*club, 0, 1, nullptr, 0);
}

void add_period_chooser(bool month_view)
{
    const std::int16_t button = sm().add_button(105, 85, 120, 105, box_opaque_raised, ink(colour_navy), text_centred, 1,
                                                ink(colour_white), "", 0, 0);
    const std::int16_t menu = add_drop_down(button, 2);
    char text[40];
    format_message(text, " Month");
    // The row's parameter is the new month_view value, 1 for month and 0 for year, which the event
    // handler passes on to switch_transfer_view.
    chooser_row(menu, 0, text, action::period, 1, month_view);
    format_message(text, " Year");
    chooser_row(menu, 1, text, action::period, 0, !month_view);
}

void add_steppers()
{
    // With a font choice other than -1 the steppers use characters 42 and 43 of font 0, otherwise
    // "<" and ">" in font 2. Text and font must be chosen by the same test, as the codes suit only
    // their own font.
    const bool symbols = font_choice() != -1;
    char back[4], forward[4];
    if (symbols) {
        std::snprintf(back, sizeof back, "%c", 42);
        std::snprintf(forward, sizeof forward, "%c", 43);
    } else {
        std::snprintf(back, sizeof back, "<");
        std::snprintf(forward, sizeof forward, ">");
    }
    const std::int16_t font = symbols ? 0 : 2;
    sm().add_button(743, 85, 763, 105, box_opaque_raised, ink(colour_navy), text_centred, font, ink(colour_white), back, action::previous, 0);
    sm().add_button(765, 85, 785, 105, box_opaque_raised, ink(colour_navy), text_centred, font, ink(colour_white), forward, action::next, 0);
}

// "View": all transfers, a line, then the key nations of the game by short name, on captioned pages when
// there are more than one page of them.
void add_nation_filter(std::int32_t chosen)
{
    char text[96];
    format_message(text, "View");
    const std::int16_t button = sm().add_button(110, 145, 235, 165, box_opaque_raised, ink(colour_navy), text_centred, 1,
                                                ink(colour_white), text, 0, 0);
    const std::uint8_t* sorted = sort_key_nations(1);
    std::vector<const NATION*> nations;
    for (int k = 0; k < key_nation_total; ++k) {
        // The sorted array also holds entries below first_nation_entry, which are not single
        // nations and have no row of their own here.
        if (sorted[k] < first_nation_entry) continue;
        const NATION* nation = get_key_nation(sorted[k]).nation;
        if (nation && nation->selection_flags != 0) nations.push_back(nation);
    }
    // The pages are made from the same sorted array as the nations above, so the captions and the
    // rows under them agree.
    const NATION_PAGES pages(1, sorted, 1);
    const int page_count = std::max(1, pages.page_count());
    std::vector<int> page_rows(static_cast<std::size_t>(page_count), 0);
    // Rows are counted before any menu is made, because add_drop_down needs its row count at the
    // start.
    for (const NATION* nation : nations) ++page_rows[static_cast<std::size_t>(page_count > 1 ? pages.page_of(nation) : 0)];
    // Two rows go to "All Transfers" and the line below it. Three pages make a menu of 5 rows,
    // while a single page of 12 nations makes one of 14.
    const int top_rows = 2 + (page_count > 1 ? page_count : page_rows[0]);
    const std::int16_t menu = add_drop_down(button, top_rows);
    format_message(text, " All Transfers");
    chooser_row(menu, 0, text, action::filter, -1, chosen == -1);
    sm().add_cell_text(menu, 0, 1, box_line, ink(colour_navy), 0, 1, ink(colour_grey), "");
    // With one page the nations go straight into the main menu from row 2; with several, each page
    // gets its own menu and its rows start again at 0.
    std::vector<std::int16_t> page_menu(static_cast<std::size_t>(page_count), menu);
    std::vector<int> next_row(static_cast<std::size_t>(page_count), 2);
    if (page_count > 1) {
        for (int page = 0; page < page_count; ++page) {
            char caption[64] = "";
            pages.get_caption(caption, sizeof caption, page);
            const std::int16_t opener = sm().add_cell_button(menu, 0, 2 + page, 0, ink(colour_navy), 0, 1, ink(colour_white), caption, 0, 0);
            page_menu[static_cast<std::size_t>(page)] =
                add_drop_down(opener, page_rows[static_cast<std::size_t>(page)], area_flag::open_right | area_flag::open_downward);
            next_row[static_cast<std::size_t>(page)] = 0;
        }
    }
    for (const NATION* nation : nations) {
        const auto page = static_cast<std::size_t>(page_count > 1 ? pages.page_of(nation) : 0);
        // The two extra bytes are the leading space and a final zero. The rest of the array starts
        // as zeros and the copy never reaches the last byte, so the name ends properly even if the
        // field is full.
        char name[sizeof nation->short_name + 2] = " ";
        std::memcpy(name + 1, nation->short_name, sizeof nation->short_name);
        chooser_row(page_menu[page], next_row[page]++, name, action::filter, nation->id, std::int32_t{nation->id} == chosen);
    }
}

void club_cell(std::int16_t area, int column, int row, std::int32_t club_id, const char* words, const char* missing, std::int16_t colour)
{
    char text[160];
    const CLUB* club = db().clubs.get(club_id);
    // A missing club gets plain text without a link. For the club left this reads "Free Transfer",
    // for the club joined "Released".
    if (!club) {
        format_message(text, missing);
        sm().add_cell_text(area, column, row, 0, 0, 1, list_font, colour, text);
        return;
    }
    format_message(text, words, club->short_name_attribute, club->short_name_attribute, club->short_name);
    sm().add_cell_button(area, column, row, 0, 0, 1, list_font, colour, text, link_club, club->id);
}

void transfer_row(std::int16_t area, int row, const PAST_TRANSFER& t)
{
    const std::int32_t person = t.person, first = t.first_name, second = t.second_name, common = t.common_name;
    const std::int32_t to = t.to_club, from = t.from_club, fee = t.fee;
    const int kind = t.kind;
    const RECORD_DATE when = t.date;
    // The whole row is yellow if either side of the move is a human manager's club.
    const std::int16_t colour = ink(human_club(to) || human_club(from) ? colour_yellow : colour_white);
    char text[160] = "";
    DATE(when).format_weekday_day_month_short(text, sizeof text, 255);
    sm().add_cell_text(area, 0, row, 0, 0, 1, list_font, colour, text);
    char name[128] = "";
    // The name comes from the indexes stored with the transfer, so the row can be written even if
    // the person is no longer in the staff table.
    format_name_from_indexes(first, second, common, name, sizeof name, 1, person);
    std::snprintf(text, sizeof text, "  %s", name);
    const STAFF* who = db().staff.get(person);
    // An id alone does not prove it is the same person. The name becomes a link only if the staff
    // record still matches the stored names; otherwise it stays plain text, so a click cannot lead
    // to somebody else.
    if (who && staff_matches_name_indexes(who, first, second, common, nullptr))
        sm().add_cell_button(area, 1, row, 0, 0, 1, list_font, colour, text, link_person, person);
    else
        sm().add_cell_text(area, 1, row, 0, 0, 1, list_font, colour, text);
    club_cell(area, 2, row, from, "{}<%s - club>{}", "Free Transfer", colour);
    club_cell(area, 3, row, to, "to {}<%s - club>{}", "Released", colour);
    if (fee != 0) {
        const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
        char amount[64] = "";
        finance.format_money(amount, sizeof amount, finance.get_display_amount(fee, 5), 5);
        // Kind 1 adds "p/x" to the amount; other kinds show the amount alone.
        if (kind == 1) format_message(text, "<%s - cash e.g. \xA3" "1.2M> p/x", amount);
        else std::snprintf(text, sizeof text, "%s", amount);
    } else {
        format_message(text, free_fee_word(kind));
    }
    sm().add_cell_text(area, 4, row, 0, 0, 1, list_font, colour, text);
}

void build_list()
{
    // The list is created and stored even when there is no transfer manager or nothing was found.
    // An empty list is therefore not null, and the screen does not fetch again on each draw.
    auto list = std::make_unique<TRANSFER_LIST>();
    const TRANSFER_PERIOD p = shown_period();
    if (const TRANSFER_MANAGER* tm = get_transfer_manager()) {
        // Both ends of the range are included: month view asks for one month as start and end,
        // year view for months 0 to 11 of the same year.
        if (p.month_view) tm->get_past_transfers(p.month, p.year, p.month, p.year, *list);
        else tm->get_past_transfers(0, p.year, 11, p.year, *list);
    }
    const std::int32_t nation = sm().get_var(var::nation);
    // Filtering has to come before sorting, because it fills gaps with the last entry and so
    // destroys any order.
    if (nation != -1) keep_nation_transfers(*list, nation, club_nation);
    sort_transfers_by_fee(*list);
    // The count is read before the list is moved into its slot; afterwards the local pointer is
    // empty.
    sm().set_var(var::count, static_cast<std::int32_t>(list->size()));
    // The screen owns the list: it goes with the screen however the screen goes, left or dropped with the history.
    sm().set_var_owned(var::list, std::move(list));
}

// Runs again after every rebuild and takes everything from the screen's variables. It fetches the
// list only if there is none, corrects the page number, and stores the page count and list area
// that the next event will need.
void draw_transfers_screen()
{
    const std::int32_t nation = sm().get_var(var::nation);
    const BACKGROUND_SERVICES& backgrounds = service<BACKGROUND_SERVICES>();
    // A nation that cannot be found gets the default background, the same as no filter.
    if (const NATION* n = nation != -1 ? db().nations.get(nation) : nullptr) backgrounds.set_nation_background(n, 0, 0);
    else backgrounds.set_default_background();
    char text[160];
    format_message(text, "Transfers");
    sm().add_title(ink(colour_navy), ink(colour_white), text);
    service<PAGE_FRAME_CALLS>().add_menubar();
    const TRANSFER_PERIOD p = shown_period();
    if (p.month_view) format_message(text, "<%s - month> <%d - year>", get_month_name(p.month), p.year);
    else format_message(text, "<%d - year>", p.year);
    sm().add_subtitle(text);
    add_period_chooser(p.month_view);
    add_steppers();
    add_nation_filter(nation);

    // Turning pages keeps the list, so only a change of period or nation leads to a new fetch.
    if (!shown_list()) build_list();
    const TRANSFER_LIST& list = *shown_list();
    if (list.empty()) {
        format_message(text, "No transfers have taken place.");
        sm().add_text(110, 170, 780, 535, box_opaque_raised, ink(colour_navy), text_format::word_wrap | text_format::top, 3,
                      ink(colour_white), text);
    } else {
        const int rows = transfer_rows_per_page(text_height(list_font));
        const int count = static_cast<int>(list.size());
        // Rounds up: 41 transfers at 20 rows make 3 pages. The list is not empty in this branch,
        // so there is at least one page and the clamp below has a valid range.
        const int pages = (count + rows - 1) / rows;
        const int page = std::clamp(static_cast<int>(sm().get_var(var::page)), 1, pages);
        sm().set_var(var::pages, pages);
        sm().set_var(var::page, page);
        add_page_controls(780, 145, page, pages, action::back_ten, action::back_one, action::forward_one, action::forward_ten);
        static const std::uint8_t weights[5] = {5, 10, 7, 7, 4};
        AREA_REQUEST area;
        area.x1 = 110, area.y1 = 170, area.x2 = 780, area.y2 = 535;
        area.columns = 5;
        area.column_weights = weights;
        area.rows = static_cast<std::uint8_t>(rows);
        const std::int16_t list_area = sm().add_area(area);
        // Page 3 at 20 rows starts at index 40; of 41 transfers it shows one and the loop stops at
        // the end of the list.
        const int first = (page - 1) * rows;
        for (int row = 0; row < rows && first + row < count; ++row) transfer_row(list_area, row, list[static_cast<std::size_t>(first + row)]);
        // Puts back the scroll position that the event handler saved before the rebuild.
        sm().set_area_top_row(list_area, sm().get_var(var::top_row));
        sm().set_var(var::list_area, list_area);
    }
    add_back_next_buttons(!sm().at_first_screen(0), !sm().at_last_screen());
}

// Changes only the screen's variables and asks for a rebuild, leaving the drawing to the draw
// callback. Whatever it does not use itself goes to the page frame.
EVENT_RESULT handle_transfers_event(std::int16_t object)
{
    // The scroll position is saved before the action is handled, because a rebuild replaces the
    // area and free_list clears the count. An empty list draws no area, hence the test on the
    // count.
    if (object >= 0 && sm().get_var(var::count) > 0)
        sm().set_var(var::top_row, sm().get_area_top_row(static_cast<std::int16_t>(sm().get_var(var::list_area))));
    const std::int32_t act = object >= 0 ? sm().get_object_action(object) : 0;
    const std::int32_t parameter = object >= 0 ? sm().get_object_param(object) : 0;
    const GAME_STATE& state = game_state();
    switch (act) {
    case action::period:
        show_period(switch_transfer_view(shown_period(), parameter != 0, state.game_start_date, state.today));
        return event_result::rebuild;
    case action::previous:
    case action::next: {
        TRANSFER_PERIOD p = shown_period();
        // At the start date's or today's period the step fails; the variables stay untouched and
        // no rebuild is asked for.
        if (step_transfer_period(p, act == action::previous ? -1 : 1, state.game_start_date, state.today)) {
            show_period(p);
            return event_result::rebuild;
        }
        break;
    }
    case action::filter:
        // Choosing the nation already shown keeps the list and the page.
        if (parameter == sm().get_var(var::nation)) break;
        sm().set_var(var::nation, parameter);
        free_list();
        sm().set_var(var::page, 1);
        return event_result::rebuild;
    case action::back_ten:
    case action::back_one:
    case action::forward_one:
    case action::forward_ten:
        // The page count is the one stored by the last draw, so it matches the list the user sees.
        sm().set_var(var::page, step_transfer_page(sm().get_var(var::page), act, sm().get_var(var::pages)));
        return event_result::rebuild;
    default: break;
    }
    return object < 0 ? event_result::handled : service<PAGE_FRAME_CALLS>().frame_event(object);
}

void leave_transfers_screen() { free_list(); }

}  // namespace

int open_transfers_screen(int month, int year)
{
    // The variables are set only once the screen has opened; on failure they are left alone and
    // the caller gets 0. The -1 means all nations, and the empty list slot makes the first draw
    // fetch the month.
    if (!sm().open_screen(draw_transfers_screen, handle_transfers_event, 0, leave_transfers_screen)) return 0;
    sm().set_var(var::nation, -1);
    sm().set_var(var::month, month);
    sm().set_var(var::year, year);
    sm().set_var(var::month_view, 1);
    sm().set_var(var::list, 0);
    sm().set_var(var::count, 0);
    sm().set_var(var::page, 1);
    sm().set_var(var::pages, 1);
    sm().set_var(var::top_row, 0);
    sm().set_var(var::list_area, 0);
    return 1;
}

// The draw callback is private to this file, so other code can recognise the screen only by asking
// here.
bool is_transfers_screen_draw(void (*draw)()) { return draw == draw_transfers_screen; }
