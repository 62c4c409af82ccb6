/*
 * Draws the news screen and the message pop-up and handles their events. Drawing reads the screen
 * variables, lists the matching items of the current tab, shows one and marks it read; an event
 * changes the variables and asks for a rebuild, so the variables carry the state from one draw to
 * the next. A selection of 0 makes the next draw choose an item by news_default_selection. Replies
 * reopen the pop-up with the sender or everybody as recipient, taken from the fields that
 * send_news_message wrote.
 */
#include "code/news/screens/news_screen.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "base/comp_text.h"
#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/database/records/table_kinds.h"
#include "code/news/news_responses.h"
#include "code/news/news_store.h"
#include "code/services/menubar_calls.h"
#include "code/services/service_slot.h"

namespace {

// Screen variables of the news screen.
constexpr int var_stop = 0;
constexpr int var_tab = 1;
constexpr int var_count = 3;
constexpr int var_rebuild = 4;
// The item on display, which the response button acts on. It can differ from the tab's selection,
// since a filter may hide the selected item; then it is 0.
constexpr int var_shown = 5;
// The unread count at the end of the last draw. news_screen_event compares it with the present
// count to notice that the news has changed.
constexpr int var_unread = 6;
constexpr int var_filter_ready = 7;
constexpr int var_filter = 8;
constexpr int var_unanswerable = 59;
// Each tab has three variables in a row: tab 0 uses 9, 10 and 11, tab 7 uses 30, 31 and 32.
// open_news_screen clears numbers 1 to 32, so a further tab needs a wider loop there.
int var_selected(int tab) { return 9 + 3 * tab; }
int var_top_row(int tab) { return 10 + 3 * tab; }
int var_area(int tab) { return 11 + 3 * tab; }

// Screen variables of "Send Message To".
constexpr int var_recipient = 0;
// These numbers overlap those of the news screen, so they are set only after open_screen has
// succeeded.
constexpr int var_text = 1;
constexpr int var_answered = 2;

// Differs from 0, which means "not chosen yet". Storing -1 records that nothing matched, so later
// draws do not repeat the search until an event resets the selection.
constexpr std::int32_t no_item = -1;

STAFF* news_reader() { return screen_manager().player().manager; }

// A text variable the screen owns, `size` bytes long and empty, that a text field edits in place.
char* make_edit_buffer(int number, int size)
{
    SCREEN_MANAGER& screens = screen_manager();
    // The filler of size - 1 spaces and its terminator make up the wanted length; only the first
    // byte is then cleared, which empties the text but keeps the room.
    screens.set_var_text(number, std::string(static_cast<std::size_t>(size - 1), ' ').c_str());
    char* buffer = const_cast<char*>(screens.get_var_text(number));
    if (buffer) buffer[0] = '\0';
    return buffer;
}

char* edit_buffer(int number) { return const_cast<char*>(screen_manager().get_var_text(number)); }

// Works byte by byte, and null gives an empty string. The cast to unsigned char is needed because
// tolower is undefined for negative values, which accented letters can have where char is signed.
std::string lower(const char* text)
{
    std::string out = text ? text : "";
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The vector is the caller's own, and it is empty when there is no news store. Marking an item
// read in the store does not change the read flag in this list.
std::vector<NEWS_ITEM> items_of(const STAFF& manager, int tab)
{
    const NEWS* news = get_news();
    return news ? news->get_items(&manager, tab) : std::vector<NEWS_ITEM>{};
}

// The caption buffer must hold news_caption_size bytes, as that length is passed on without being
// a parameter here.
int response_of(const NEWS_ITEM& item, const STAFF& manager, char* caption, NEWS_RESPONSE_OPENER* opener)
{
    return item.get_response(&manager, caption, news_caption_size, opener);
}

void draw_row_date(const NEWS_ITEM& item, char* out, int size)
{
    const DATE created = item.created;
    // Items of the current year show weekday and part of the day; older ones need the year, so
    // they use the numeric form.
    if (created.year == game_state().today.year) {
        created.format_weekday_day_month_short(out, static_cast<std::int16_t>(size), item.part_of_day);
    } else {
        created.format_short_numeric(out, static_cast<std::int16_t>(size), 255);
    }
}

}  // namespace

// An empty filter matches everything. Otherwise the headline is searched first and the body is
// composed only if that fails, both without regard to case. Spaces in the filter count as
// characters to find.
bool news_item_matches(const NEWS_ITEM& item, const STAFF& reader, const char* filter)
{
    if (!filter || !filter[0]) return true;
    const std::string wanted = lower(filter);
    COMP_TEXT text;
    if (item.get_text(&reader, &text, 0) && lower(text.text()).find(wanted) != std::string::npos) return true;
    return item.get_text(&reader, &text, 1) && lower(text.text()).find(wanted) != std::string::npos;
}

// Returns 0 for an empty list, no_item when the filter matches nothing, and otherwise the id of
// the item to show. The order of the list decides ties and the fallback.
std::int32_t news_default_selection(const std::vector<NEWS_ITEM>& items, const STAFF& manager, const char* filter)
{
    if (items.empty()) return 0;
    const bool filtering = filter && filter[0];
    std::int32_t chosen = 0;
    std::int32_t newest_match = 0;
    int best = 0;
    for (const NEWS_ITEM& item : items) {
        if (!news_item_matches(item, manager, filter)) continue;
        if (newest_match == 0) newest_match = item.item_id;
        // Read items get -1 and cannot win against the starting best of 0, while unread ones
        // compete by their attention value. Under a filter, unread matches all count 1, so
        // attention plays no part.
        int priority = item.read_flag == 0 ? (filtering ? 1 : static_cast<int>(item.attention)) : -1;
        char caption[news_caption_size];
        NEWS_RESPONSE_OPENER opener = nullptr;
        // A required response counts as 1 even on an item already read, so an unanswered item
        // keeps coming up.
        if (response_of(item, manager, caption, &opener) == news_response_required) priority = 1;
        // Equal priorities replace the earlier choice, so the last of them in the list wins:
        // unread items with attention 0, 1, 1 give the third. If all matches are read and need no
        // response, nothing is chosen and the first match is returned.
        if (priority >= best) {
            best = priority;
            chosen = item.item_id;
        }
    }
    if (newest_match == 0) return no_item;
    return chosen != 0 ? chosen : newest_match;
}

// Sends to one person, or to the other human managers when the recipient is null. The fields hold
// the sender, 1 for a single recipient or 0 for all, the id of the answered item and the text;
// open_reply_message_screen reads the first two back.
int send_news_message(const STAFF& sender, const STAFF* recipient, const char* text, std::int32_t answered)
{
    NEWS* news = get_news();
    if (!news || !text) return 0;
    NEWS_ITEM item(5000, 0);
    item.set_field(0, sender.id);
    item.set_field(1, recipient ? 1 : 0);
    item.set_field(2, answered);
    item.set_string(3, text);
    if (recipient) return news->store_item(&item, recipient);
    int result = 1;
    const DATABASE_TABLES& tables = database_tables();
    // The candidates are the last human_slot_total staff records; the test on 0 stops the loop in
    // a table smaller than that. Records of another kind and the sender are passed over.
    for (std::int32_t id = tables.staff.count - 1; id >= tables.staff.count - human_slot_total && id >= 0; --id) {
        const STAFF* person = tables.staff.get(id);
        if (!person || person->kind != 1 || person->id == sender.id) continue;
        // One failed delivery makes the result 0 but does not stop the others.
        if (!news->store_item(&item, person)) result = 0;
    }
    return result;
}

int open_news_screen(STAFF* person, int stop)
{
    SCREEN_MANAGER& screens = screen_manager();
    if (!screens.open_screen_for_managers(person, draw_news_screen, news_screen_event, 0, news_screen_cleanup)) return 0;
    // Clears the selection, scroll position and area of the tabs as well. var_unanswerable lies
    // outside this range and is reset on its own below.
    for (int v = 1; v <= 32; ++v) screens.set_var_for_managers(person, v, 0);
    screens.set_var_for_managers(person, var_stop, stop);
    screens.set_var_for_managers(person, var_unanswerable, 0);
    // Has to follow the loop, which also clears this number. The spaces only reserve room for
    // typing; the first draw empties the text, prompted by var_filter_ready being 0 again.
    screens.set_var_text_for_managers(person, var_filter, std::string(news_filter_size - 1, ' ').c_str());
    return 1;
}

void news_screen_cleanup()
{
    SCREEN_MANAGER& screens = screen_manager();
    screens.set_var(var_count, 0);
}

void draw_news_screen()
{
    SCREEN_MANAGER& screens = screen_manager();
    STAFF* manager = news_reader();
    if (!manager) return;
    // The filter buffer arrives blank from the opening and is emptied at the first draw.
    char* filter = edit_buffer(var_filter);
    // Done once per opening: later draws must leave the buffer alone, as it holds what the user
    // has typed.
    if (filter && screens.get_var(var_filter_ready) == 0) filter[0] = '\0';
    screens.set_var(var_filter_ready, 1);
    NEWS* news = get_news();
    // In stop mode with nothing to read and nobody waiting, just a background is drawn and
    // var_stop stays set, on which news_screen_event ends the turn. In the other case the flag is
    // cleared and the screen behaves as an ordinary one.
    if (screens.get_var(var_stop)) {
        if (news && news->has_unread_news(manager, 1) == 0 && screens.is_manager_waiting(manager) == 0) {
            screens.set_background("\\");
            return;
        }
        screens.set_var(var_stop, 0);
    }
    // The tab indexes the captions and selects the variable numbers, so it is forced into range
    // before use.
    const int tab = std::clamp(static_cast<int>(screens.get_var(var_tab)), 0, news_category_count - 1);
    std::vector<NEWS_ITEM> items = items_of(*manager, tab);
    screens.set_var(var_count, static_cast<std::int32_t>(items.size()));
    screens.set_var(var_rebuild, 0);

    char text[300];
    char name[128] = {};
    get_staff_name(manager, name, sizeof name, 1);
    format_message(text, "<%s - Manager Name(e.g.Edwin Corrow)> News", name);
    screens.add_title(ink(colour_navy), ink(colour_white), text);

    static const char* const captions[news_category_count] = {
        "All<%s - COMMENT - all news categories>", "Messages", "Competitions", "Injuries and Bans",
        "Contracts and Media", "Transfers", "Jobs", "Records"};
    OPTION_ITEM tabs[news_category_count] = {};
    for (int t = 0; t < news_category_count; ++t) {
        tabs[t].font = -1;
        format_message(tabs[t].label, sizeof tabs[t].label, captions[t], "");
        tabs[t].action = news_action_tab;
        tabs[t].key = t;
    }
    std::int32_t top = 80;
    std::int32_t bottom = 545;
    // The edges are passed by pointer, and the list is placed at the top edge as this call leaves
    // it.
    add_option_tabs(tabs, news_category_count, tab, &top, &bottom, 1);

    // The selection: the tab's own, else the default rule.
    std::int32_t selected = screens.get_var(var_selected(tab));
    if (selected == 0 && !items.empty()) {
        selected = news_default_selection(items, *manager, filter);
        // The choice is stored at once. The item is marked read further down, so applying the
        // default rule again at the next draw could jump to a different one.
        screens.set_var(var_selected(tab), selected);
    }

    // The list.
    const int line = std::max<int>(1, text_height(2) + 4);
    // As many rows as fit in 90 pixels: a text height of 14 gives lines of 18 and 5 rows. The
    // lower limits prevent a division by zero and a list without rows.
    const std::uint8_t rows = static_cast<std::uint8_t>(std::max(1, 90 / line));
    static const std::uint8_t weights[2] = {25, 75};
    AREA_REQUEST list;
    list.x1 = 110, list.y1 = static_cast<std::int16_t>(top), list.x2 = 780, list.y2 = static_cast<std::int16_t>(top + 90);
    list.columns = 2;
    list.column_weights = weights;
    list.rows = rows;
    list.flags = 0;
    list.colour = ink(colour_dark_navy);
    const std::int16_t area = screens.add_area(list);
    screens.set_var(var_area(tab), area);
    // Points into the local items vector, which must not be changed while this is in use. It stays
    // null when the selected item is missing or filtered out.
    const NEWS_ITEM* shown = nullptr;
    int row = 0;
    for (const NEWS_ITEM& item : items) {
        if (!news_item_matches(item, *manager, filter)) continue;
        char date[60] = {};
        draw_row_date(item, date, sizeof date);
        COMP_TEXT headline;
        item.get_text(manager, &headline, 0);
        std::string label = std::string("   ") + (headline.text() ? headline.text() : "");
        const std::int16_t text_ink = ink(item.read_flag ? colour_light_grey : colour_white);
        // The selected row is plain text, so clicking it again does nothing; the other rows are
        // buttons that carry their item id.
        if (item.item_id == selected) {
            shown = &item;
            screens.add_cell_text(area, 0, row, 0, ink(colour_navy), 0, 2, ink(colour_yellow), date);
            screens.add_cell_text(area, 1, row, 0, ink(colour_navy), 0, 2, ink(colour_yellow), label.c_str());
        } else {
            screens.add_cell_button(area, 0, row, 0, ink(colour_dark_navy), 0, 2, text_ink, date, news_action_row, item.item_id);
            screens.add_cell_button(area, 1, row, 0, ink(colour_dark_navy), 0, 2, text_ink, label.c_str(), news_action_row,
                                    item.item_id);
        }
        // Counts only the items that pass the filter, so hidden ones leave no gaps.
        ++row;
    }
    // The area is built anew at each draw, so the scroll position that the event function saved is
    // put back once the rows exist.
    screens.set_area_top_row(area, screens.get_var(var_top_row(tab)));

    // The second row: the response button, the filter and "Next Unread".
    const int second = top + 95;
    char caption[news_caption_size] = {};
    NEWS_RESPONSE_OPENER opener = nullptr;
    int pending = 0;
    const int response = shown ? response_of(*shown, *manager, caption, &opener) : news_response_none;
    // A required response gets a button only while the player is active, and then the menu bar is
    // told that an answer is pending. For an inactive player the caption is grey text and
    // var_unanswerable is set, which lets "continue" pass despite unread news.
    if (response == news_response_optional ||
        (response == news_response_required && !screens.player().inactive)) {
        screens.add_button(110, second, 235, second + 30, box_opaque_raised, ink(colour_dark_navy), text_centred, 2,
                           ink(colour_white), caption, news_action_respond, 0);
        pending = response == news_response_required;
    } else if (response == news_response_required) {
        screens.set_var(var_unanswerable, 1);
        screens.add_text(110, second, 235, second + 30, box_opaque_raised, ink(colour_dark_navy), text_centred, 2,
                         ink(colour_grey), caption);
    }
    format_message(text, "Filter :");
    screens.add_text(405, second, 505, second + 30, 0, ink(colour_dark_navy), text_centred, 2, ink(colour_white), text);
    if (filter) {
        OBJECT_REQUEST entry;
        entry.type = guio_type::clickable | guio_type::text_field | guio_type::caret_at_end;
        entry.x1 = 505, entry.y1 = second, entry.x2 = 655, entry.y2 = second + 30;
        entry.box_flags = box_opaque_raised;
        entry.fill_colour = ink(colour_white);
        entry.font = 2;
        entry.text_colour = ink(colour_black);
        // The field edits the screen's own buffer, so there is no text to fetch in the event. A
        // longer max_length would also need a larger news_filter_size.
        entry.text = filter;
        entry.max_length = 25;
        entry.action = news_action_filter;
        screens.add_object(entry);
    }
    format_message(text, "Next Unread");
    const bool unread = news && news->has_unread_news(manager, 0);
    if (unread) {
        screens.add_button(655, second, 780, second + 30, box_opaque_raised, ink(colour_dark_navy), text_centred, 2,
                           ink(colour_white), text, news_action_next_unread, 0);
    } else {
        screens.add_text(655, second, 780, second + 30, box_opaque_raised, ink(colour_dark_navy), text_centred, 2,
                         ink(colour_grey), text);
    }

    // Headline and body of the shown item; reading it marks it read.
    if (shown) {
        screens.set_var(var_shown, shown->item_id);
        COMP_TEXT headline;
        COMP_TEXT body;
        shown->get_text(manager, &headline, 0);
        shown->get_text(manager, &body, 1);
        const int head_y = second + 55;
        add_comp_text_area(110, static_cast<std::int16_t>(head_y), 780, static_cast<std::int16_t>(head_y + 35), 0,
                           ink(colour_dark_navy), 1, 3, ink(colour_yellow), &headline);
        const int body_y = head_y + 40;
        // The rows that fit between the headline and pixel 545. If the list starts at 110, the
        // body starts at 300; a text height of 18 then gives 245 / 20, or 12 rows. The value is
        // capped at 255 because the parameter is one byte.
        const int body_rows = std::max(1, (545 - body_y) / std::max(1, text_height(3) + 2));
        add_comp_text_area(110, static_cast<std::int16_t>(body_y), 780, 545, 0, ink(colour_dark_navy),
                           static_cast<std::uint8_t>(std::min(body_rows, 255)), 3, ink(colour_white), &body);
        if (shown->read_flag == 0) {
            // Comes after the texts and the list are built, so the item still counts as unread for
            // this draw.
            if (NEWS* store = get_news()) store->mark_read(manager, shown->item_id, 1);
            screens.set_var(var_rebuild, 1);
        }
    } else {
        screens.set_var(var_shown, 0);
    }

    service<MENUBAR_CALLS>().draw_menubar(pending);
    add_back_next_buttons(!screens.at_first_screen(0), !screens.at_last_screen());
    // Taken last, after mark_read: an earlier count would differ at the next event and force a
    // rebuild that swallows the user's click.
    screens.set_var(var_unread, news ? news->count_unread(manager, 0) : 0);
}

// Settles the ending of the turn, the scroll position and changed news before it looks at the
// action. What is not handled here goes on to the menu bar and then to the links in the text.
EVENT_RESULT news_screen_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    STAFF* manager = news_reader();
    NEWS* news = get_news();
    if (!manager || !news) return event_result::handled;
    if (screens.get_var(var_stop) && screens.is_manager_waiting(manager) == 0) return event_result::end_turn;
    const int tab = std::clamp(static_cast<int>(screens.get_var(var_tab)), 0, news_category_count - 1);
    const std::int16_t area = static_cast<std::int16_t>(screens.get_var(var_area(tab)));
    // Saved before any return that redraws, since the rebuilt area would otherwise jump back to an
    // old position. A negative number means no object was involved.
    if (object >= 0) screens.set_var(var_top_row(tab), screens.get_area_top_row(area));
    // News came in or was read elsewhere since the last draw, so the list on screen is out of
    // date. The present event is dropped in favour of a rebuild, which stores the new count.
    if (news->count_unread(manager, 0) != screens.get_var(var_unread)) {
        screens.set_var(var_rebuild, 1);
        return event_result::rebuild;
    }
    const DISPLAY* display = screens.current_display();
    const std::int32_t action = object >= 0 && display ? display->get_object_action(object) : 0;
    const std::int32_t parameter = object >= 0 && display ? static_cast<std::int32_t>(display->object(object).parameter) : 0;
    // Goes to the tab of all news with its selection cleared, so the default rule picks the item.
    // The filter stays as typed.
    auto show_all = [&] {
        screens.set_var(var_tab, news_category_all);
        screens.set_var(var_selected(news_category_all), 0);
        screens.set_var(var_rebuild, 1);
        return event_result::rebuild;
    };
    switch (action) {
    case news_action_tab:
        if (parameter == tab) break;
        screens.set_var(var_tab, std::clamp(parameter, 0, news_category_count - 1));
        screens.set_var(var_rebuild, 1);
        return event_result::rebuild;
    case news_action_row: screens.set_var(var_selected(tab), parameter); return event_result::rebuild;
    // The text has changed, so the old selection may no longer match; 0 has the next draw choose
    // again among the matches.
    case news_action_filter: screens.set_var(var_selected(tab), 0); return event_result::rebuild;
    case news_action_respond: {
        NEWS_ITEM item;
        // The item is fetched again by id because it may have left the store since it was drawn;
        // then the screen is only rebuilt.
        if (news->find_item(manager, screens.get_var(var_shown), &item) != 1) return event_result::rebuild;
        char caption[news_caption_size];
        NEWS_RESPONSE_OPENER opener = nullptr;
        // The response is asked for again at the click, so the opener fits the item's present
        // state and not that of the last draw.
        if (item.get_response(manager, caption, sizeof caption, &opener) != news_response_none && opener)
            opener(*manager, item.item_id);
        return event_result::new_screen;
    }
    case news_action_next_unread:
        // Looks in the current tab first, where a cleared selection leads to an unread item by the
        // default rule. With none left there, it moves to the tab of all news.
        if (news->count_unread(manager, tab) > 0) {
            screens.set_var(var_selected(tab), 0);
            screens.set_var(var_rebuild, 1);
            return event_result::rebuild;
        }
        return show_all();
    case menubar_action_news: return show_all();
    case menubar_action_continue:
        // Unread news holds the player here, unless a required response was found that he cannot
        // give. Once past this test the event goes to the menu bar, which handles the continuing.
        if (news->has_unread_news(manager, 0) && screens.get_var(var_unanswerable) == 0) return show_all();
        break;
    default: break;
    }
    const MENUBAR_CALLS& menubar = service<MENUBAR_CALLS>();
    if (const std::int32_t result = menubar.process_menubar_event(object)) return result;
    return menubar.process_link_action(object);
}

// The variables are set after the screen is opened, so that they belong to the pop-up. A null
// recipient means everybody; an answered id is passed along to send_news_message.
int open_send_message_screen(STAFF* recipient, std::int32_t answered)
{
    SCREEN_MANAGER& screens = screen_manager();
    if (!screens.open_screen(draw_send_message_screen, send_message_screen_event, 1)) return 0;
    screens.set_var_pointer(var_recipient, recipient);
    make_edit_buffer(var_text, news_message_size);
    screens.set_var(var_answered, answered);
    return 1;
}

int open_reply_message_screen(const STAFF& manager, std::int32_t item_id)
{
    const NEWS* news = get_news();
    NEWS_ITEM item;
    if (!news || news->find_item(&manager, item_id, &item) != 1) return 0;
    // A message sent to one person is answered to its sender, taken from field 0. One that went to
    // all has 0 in field 1, and its reply goes to all as well.
    STAFF* recipient = item.fields[1] != 0 ? database_tables().staff.get(item.fields[0]) : nullptr;
    return open_send_message_screen(recipient, item_id);
}

void draw_send_message_screen()
{
    SCREEN_MANAGER& screens = screen_manager();
    const STAFF* recipient = static_cast<const STAFF*>(screens.get_var_pointer(var_recipient));
    char text[300];
    if (recipient) {
        char name[128] = {};
        get_staff_name(recipient, name, sizeof name, 1);
        format_message(text, "Send Message To <%s - manager name>", name);
    } else {
        format_message(text, "Send Message To All");
    }
    screens.add_title(ink(colour_navy), ink(colour_white), text);
    char* message = edit_buffer(var_text);
    if (message) {
        OBJECT_REQUEST entry;
        entry.type = guio_type::clickable | guio_type::text_field | guio_type::caret_at_end;
        entry.x1 = 150, entry.y1 = 310, entry.x2 = 740, entry.y2 = 370;
        entry.box_flags = box_opaque_raised;
        entry.fill_colour = ink(colour_white);
        entry.font = 2;
        entry.text_colour = ink(colour_black);
        entry.text = message;
        // One less than the buffer made by open_send_message_screen, which leaves the last byte
        // for the terminator.
        entry.max_length = news_message_size - 1;
        entry.action = message_action_typing;
        screens.add_object(entry);
    }
    format_message(text, "Cancel");
    screens.add_button(100, 555, 440, 590, box_opaque_raised, ink(colour_dark_navy), text_centred, 2,
                       ink(colour_white), text, message_action_cancel, 0);
    format_message(text, "Send");
    // "Send" is a button only when there is text. Typing asks for a rebuild, so it changes between
    // grey text and button as the first character comes or goes.
    if (message && message[0]) {
        screens.add_button(450, 555, 790, 590, box_opaque_raised, ink(colour_dark_navy), text_centred, 2,
                           ink(colour_white), text, message_action_send, 0);
    } else {
        screens.add_text(450, 555, 790, 590, box_opaque_raised, ink(colour_dark_navy), text_centred, 2,
                         ink(colour_grey), text);
    }
    service<MENUBAR_CALLS>().draw_menubar(0);
}

EVENT_RESULT send_message_screen_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    const DISPLAY* display = screens.current_display();
    const std::int32_t action = object >= 0 && display ? display->get_object_action(object) : 0;
    switch (action) {
    case message_action_typing: return event_result::rebuild;
    case message_action_cancel: return event_result::close_popup;
    case message_action_send: {
        const STAFF* sender = news_reader();
        const char* message = edit_buffer(var_text);
        // The text and recipient are read from the pop-up's variables, so sending has to happen
        // before it closes. An empty text sends nothing, and the pop-up closes whatever the
        // result.
        if (sender && message && message[0])
            send_news_message(*sender, static_cast<const STAFF*>(screens.get_var_pointer(var_recipient)), message,
                              screens.get_var(var_answered));
        return event_result::close_popup;
    }
    default: break;
    }
    const MENUBAR_CALLS& menubar = service<MENUBAR_CALLS>();
    if (const std::int32_t result = menubar.process_menubar_event(object)) return result;
    return menubar.process_link_action(object);
}
