/*
 * Runs two popup questions, one granting or refusing a player's transfer request and one ending a
 * staff member's contract, and supplies the object through which contract screens are opened. For
 * each popup, an open function checks its input, opens the screen with a draw and a handler
 * function, then stores database ids in the screen's variables. Drawing and handling look the
 * records up again from those ids, so both allow for a record that is not found. A button carries
 * an action number, which the handler reads back from the clicked object to decide what to do and
 * how to close.
 */
#include "code/contract/screens/contract_dialogs.h"

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "code/contract/contract_manager.h"
#include "code/contract/screens/contract_offer_screens.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/backgrounds.h"
#include "code/services/contract_screens.h"
#include "code/services/contracts.h"
#include "code/services/news_decisions.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"

namespace {

// The transfer request dialog's screen variables.
constexpr int var_manager = 0, var_item = 1, var_club = 2, var_player = 3;

// The terminate dialog's screen variable.
constexpr int var_person = 0;

// Puts a button on the row both dialogs share, from y 555 to 590; callers vary only the horizontal
// extent, caption and action. The caption passes through format_message as a format string and
// must fit in 100 bytes once formatted.
void button(std::int32_t x1, std::int32_t x2, const char* english, std::int32_t action)
{
    char text[100];
    format_message(text, english);
    screen_manager().add_button(x1, 555, x2, 590, box_opaque_raised, ink(colour_dark_navy), text_centred, 2,
                                ink(colour_white), text, action, 0);
}

}  // namespace

// Returns 1 once the popup is open, or 0 if there is no news store, the manager has no such item,
// the item is not of type 3007, or the screen does not open.
int open_transfer_request_dialog(const STAFF& manager, std::int32_t item_id)
{
    NEWS* news = get_news();
    NEWS_ITEM item;
    // The tests run left to right, so item.type_id is read only after find_item has returned 1.
    if (!news || news->find_item(&manager, item_id, &item) != 1 || item.type_id != 3007) return 0;
    SCREEN_MANAGER& screens = screen_manager();
    if (!screens.open_screen(draw_transfer_request_dialog, handle_transfer_request_dialog, 1)) return 0;
    screens.set_var(var_manager, manager.id);
    screens.set_var(var_item, item_id);
    // Field 0 of the item is used as the club id and field 2 as the player id.
    screens.set_var(var_club, item.get_field(0));
    screens.set_var(var_player, item.get_field(2));
    return 1;
}

void draw_transfer_request_dialog()
{
    SCREEN_MANAGER& screens = screen_manager();
    DATABASE_TABLES& t = database_tables();
    const STAFF* player = t.staff.get(screens.get_var(var_player));
    const CLUB* club = t.clubs.get(screens.get_var(var_club));
    service<BACKGROUND_SERVICES>().set_staff_background(player, 0, 0);
    service<PAGE_FRAME_CALLS>().add_menubar();
    // Starts empty so that the title and question still have a valid string when the player is not
    // found.
    char name[128] = "";
    if (player) get_staff_name(player, name, sizeof name, 1);
    char text[600];
    format_message(text, "<%s - player(eg Toby Curnow)>", name);
    // These colours stand unless the club is found and its kit colours replace them.
    std::uint16_t fill = colour_navy, text_ink = colour_white;
    if (club) get_club_kit_colours(club, 1, &fill, &text_ink);
    screens.add_title(ink(fill), ink(text_ink), text);
    format_message(text, "Transfer Request");
    screens.add_subtitle(text);
    format_message(text, "Put <%s - player(eg Toby Curnow)> on the transfer list at his own request ?", name);
    screens.add_text(110, 145, 780, 535, box_opaque_raised, ink(colour_navy), text_format::word_wrap | text_format::top, 3,
                     ink(colour_white), text);
    button(100, 328, "Back", transfer_request_back);
    button(330, 558, "No", transfer_request_no);
    button(560, 790, "Yes", transfer_request_yes);
}

// Back closes the popup without touching the news item, so the request stays as it was; Yes and No
// both record an outcome on it.
std::int32_t handle_transfer_request_dialog(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    const DISPLAY* display = screens.current_display();
    if (object < 0 || !display) return event_result::handled;
    const std::int32_t action = display->get_object_action(object);
    if (action == transfer_request_back) return event_result::close_popup;
    if (action == transfer_request_yes || action == transfer_request_no) {
        DATABASE_TABLES& t = database_tables();
        const STAFF* player = t.staff.get(screens.get_var(var_player));
        const CLUB* club = t.clubs.get(screens.get_var(var_club));
        const STAFF* manager = t.staff.get(screens.get_var(var_manager));
        // The same 1 or 0 is passed to the contract service and, if the answer is accepted, stored
        // in field 8.
        const int grant = action == transfer_request_yes ? 1 : 0;
        // The news item is addressed through its manager, so without one the popup closes before
        // anything is answered or written.
        if (!manager) return event_result::close_popup;
        // A player no longer under contract with the club has nothing left to grant or refuse: the request
        // is closed unanswered, so that it holds nobody's day.
        const bool answered =
            player && club && service<CONTRACT_RESPONSE_CALLS>().answer_transfer_request(*player, *club, grant) != 0;
        if (NEWS* news = get_news()) {
            // Field 7 becomes 1 whatever the outcome, while field 8 tells the outcomes apart.
            // Pressing Yes stores 1 there if the service accepts the answer, but
            // transfer_request_lapsed if it returns 0 or the player or club is missing.
            news->set_item_field(manager, screens.get_var(var_item), 7, 1, nullptr);
            news->set_item_field(manager, screens.get_var(var_item), 8, answered ? grant : transfer_request_lapsed, nullptr);
        }
        return event_result::close_popup;
    }
    // Other actions go to the page frame; a nonzero result is passed on, and zero becomes handled.
    if (const std::int32_t result = service<PAGE_FRAME_CALLS>().frame_event(object)) return result;
    return event_result::handled;
}

// Returns 0 without opening anything if the id matches no staff record, otherwise 1 once the popup
// is open.
int open_terminate_contract_dialog(std::int32_t person)
{
    if (!database_tables().staff.get(person)) return 0;
    SCREEN_MANAGER& screens = screen_manager();
    if (!screens.open_screen(draw_terminate_contract_dialog, handle_terminate_contract_dialog, 1)) return 0;
    screens.set_var(var_person, person);
    return 1;
}

void draw_terminate_contract_dialog()
{
    SCREEN_MANAGER& screens = screen_manager();
    DATABASE_TABLES& t = database_tables();
    const STAFF* person = t.staff.get(screens.get_var(var_person));
    const STAFF* manager = screens.player().manager;
    // The title takes the kit colours of the current player's manager's club, not those of a club
    // looked up from the person being released.
    const CLUB* club = manager ? t.clubs.get(manager->club) : nullptr;
    service<BACKGROUND_SERVICES>().set_staff_background(person, 0, 0);
    char name[128] = "";
    if (person) get_staff_name(person, name, sizeof name, 1);
    std::uint16_t fill = colour_navy, text_ink = colour_white;
    if (club) get_club_kit_colours(club, 1, &fill, &text_ink);
    screens.add_title(ink(fill), ink(text_ink), name);
    char text[600];
    format_message(text, "Terminate Contract");
    screens.add_subtitle(text);
    format_message(text, "Terminate <%s - Staff Name(e.g.Alec Brodwell)>{s} contract ?", GRAMMAR_UNKNOWN, name);
    screens.add_text(110, 140, 780, 545, box_opaque_raised, ink(colour_navy), text_format::word_wrap | text_format::top, 3,
                     ink(colour_white), text);
    service<PAGE_FRAME_CALLS>().add_menubar();
    button(100, 444, "No", terminate_contract_no);
    button(446, 790, "Yes", terminate_contract_yes);
}

// No closes with close_popup, whereas Yes returns close_popups, even if the person is no longer
// found and no termination is requested.
std::int32_t handle_terminate_contract_dialog(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    const DISPLAY* display = screens.current_display();
    if (object < 0 || !display) return event_result::handled;
    const std::int32_t action = display->get_object_action(object);
    if (action == terminate_contract_no) return event_result::close_popup;
    if (action == terminate_contract_yes) {
        if (const STAFF* person = database_tables().staff.get(screens.get_var(var_person)))
            service<CONTRACT_REQUEST_CALLS>().terminate_contract(*person);
        return event_result::close_popups;
    }
    if (const std::int32_t result = service<PAGE_FRAME_CALLS>().frame_event(object)) return result;
    return event_result::handled;
}

namespace {

class OPENERS : public CONTRACT_SCREEN_OPENERS {
public:
    bool available() const override { return true; }
    int open_set_role_at_club_screen(std::int32_t person, int offer_slot, int opened_for_offer, int from_demand) const override
    {
        // The leading :: selects the free function. Without it the name would resolve to this
        // method, which would call itself endlessly; the other two forwarding methods need it for
        // the same reason.
        return ::open_set_role_at_club_screen(person, offer_slot, opened_for_offer, from_demand);
    }
    int open_contract_offer_screen_for_transfer(int offer_slot, std::int32_t person, int status, int job, int page) const override
    {
        return ::open_contract_offer_screen_for_transfer(offer_slot, person, status, job, page);
    }
    int open_terminate_contract_dialog(std::int32_t person) const override { return ::open_terminate_contract_dialog(person); }
    bool terminate_available() const override { return true; }
};

const OPENERS openers;

}  // namespace

// Callers get a reference to the single shared object, which they do not own and must not delete.
const CONTRACT_SCREEN_OPENERS& contract_screen_openers() { return openers; }
