/*
 * Lets a manager accept or decline a friendly match proposed in a news item. The item and its
 * request are looked up afresh on opening, drawing and answering, since nothing but the owner and
 * item id is kept, in screen variables 0 and 1. An answer is stored in the request, then in the
 * item, then sent to a human requester, and last the request is handed to the friendlies for
 * processing. The page, cover and event helpers are written without reference to the proposal, so
 * another invitation pop-up can use them.
 */
#include "code/comp/screens/friendly_invitation.h"

#include <cstdint>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/friendly.h"
#include "code/comp/screens/confirm_question.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/menubar_calls.h"
#include "code/services/service_slot.h"

namespace {

// The proposal item with that id among the manager's news, and the request it asks about.
struct PROPOSAL {
    NEWS_ITEM item{};
    // Points at the request rather than holding a copy: the answer is written through it and the
    // same object is then processed.
    FRIENDLY_REQUEST* request = nullptr;
};
// Goes from manager to news item to request, and fails if a link is missing or the item is of
// another type. On success it has also shown that the manager, the news and the friendlies exist,
// which the event function relies on.
bool find_proposal(std::int32_t owner, std::int32_t item_id, PROPOSAL& out)
{
    const STAFF* manager = database_tables().staff.get(owner);
    const NEWS* news = get_news();
    FRIENDLY* friendly = get_friendly();
    if (!manager || !news || !friendly || news->find_item(manager, item_id, &out.item) != 1 ||
        out.item.type_id != friendly_news_invitation)
        return false;
    // A request has no id in the item; it is found again by its date, day of year in field 3 and
    // year in field 4, together with the requesting club in field 2.
    const DATE date = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(out.item.get_field(3)),
                                                  static_cast<std::uint16_t>(out.item.get_field(4)));
    const std::int32_t requester = out.item.get_field(2);
    out.request = requester >= 0 ? friendly->find_friendly_request(&date, requester) : nullptr;
    return out.request != nullptr;
}

std::int32_t invited_club(const FRIENDLY_REQUEST& request)
{
    // The invited club is whichever side did not ask: with home 12, away 40 and requester 12 it is
    // 40.
    return request.requester == request.home ? request.away : request.home;
}

}  // namespace

int open_friendly_invitation_screen(std::int32_t owner, std::int32_t item_id)
{
    PROPOSAL proposal;
    if (!find_proposal(owner, item_id, proposal)) {
        REPORT_ERROR();
        return 0;
    }
    return open_news_item_popup(draw_friendly_invitation, friendly_invitation_event, owner, item_id);
}

int open_friendly_offer_response(const STAFF& manager, std::int32_t item_id)
{
    return open_friendly_invitation_screen(manager.id, item_id);
}

void draw_friendly_invitation()
{
    SCREEN_MANAGER& screens = screen_manager();
    PROPOSAL proposal;
    if (!find_proposal(screens.get_var(0), screens.get_var(1), proposal)) {
        // The request may have gone since the pop-up opened; the bare cover then takes the place
        // of a question with no match behind it.
        draw_invitation_cover();
        return;
    }
    const FRIENDLY_REQUEST& request = *proposal.request;
    const DATABASE_TABLES& t = database_tables();
    const CLUB* invited = t.clubs.get(invited_club(request));
    const CLUB* requester = t.clubs.get(request.requester);

    char name[160] = {};
    // If the club is not found the name stays empty and the grammar attribute falls back to
    // unknown, so the question can still be formatted.
    if (requester) get_club_name(requester, 0, name, sizeof name, 1, 0);
    char date[120] = {};
    request.date.format_long(date, sizeof date, 255);
    const int gender = requester ? requester->short_name_attribute : GRAMMAR_UNKNOWN;
    char title[60], question[400];
    format_message(title, "Friendly Match");
    format_message(question, "Accept the invitation to a friendly match with {}<%s - club>{} on {}<%s - date> ?", gender,
                   gender, GRAMMAR_UNKNOWN, name, date);
    draw_invitation_page(invited, title, question);
}

void draw_invitation_page(const CLUB* invited, const char* title, const char* question)
{
    SCREEN_MANAGER& screens = screen_manager();
    // The cover goes in first, so that the title, menu bar and question are added on top of it.
    draw_invitation_cover();
    // These defaults stay in use when there is no invited club to take kit colours from.
    std::uint16_t first = colour_blue, second = colour_light_grey;
    if (invited) get_club_kit_colours(invited, 1, &first, &second);
    screens.add_title(ink(first), ink(second), title);
    char text[400];
    format_message(text, "Invitation");
    screens.add_subtitle(text);
    service<MENUBAR_CALLS>().draw_menubar(0);
    screens.add_text(110, 145, 780, 535, box_opaque_raised, ink(colour_navy),
                     text_format::word_wrap | text_format::top | text_centred, 3, ink(colour_white), question);

    // One weight for each answer below, in the same order: "Back" gets half the row, "No" and
    // "Yes" a quarter each.
    static const std::uint8_t weights[] = {2, 1, 1};
    const ANSWER_BUTTON answers[] = {{"Back", friendly_invitation_back}, {"No", friendly_invitation_no}, {"Yes", friendly_invitation_yes}};
    add_answer_row(answers, weights);
}

void draw_invitation_cover()
{
    AREA_REQUEST cover;  // the page below does not show through
    cover.x1 = 0, cover.y1 = 0, cover.x2 = 799, cover.y2 = 599;
    cover.flags = 0x10;
    cover.colour = ink(colour_black);
    screen_manager().add_area(cover);
}

std::int32_t invitation_page_action(std::int16_t object)
{
    const DISPLAY* display = screen_manager().current_display();
    // The result 0 cannot be mistaken for a button, because the button actions start at 1.
    return object >= 0 && display ? display->get_object_action(object) : 0;
}

std::int32_t invitation_page_other_event(std::int16_t object)
{
    const MENUBAR_CALLS& bar = service<MENUBAR_CALLS>();
    // The menu bar is asked first and the links second; the first non-zero result ends the search,
    // and a click that neither wants leaves the page open.
    if (const std::int32_t result = bar.process_menubar_event(object)) return result;
    if (const std::int32_t result = bar.process_link_action(object)) return result;
    return event_result::handled;
}

std::int32_t friendly_invitation_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    const std::int32_t action = invitation_page_action(object);
    if (action == friendly_invitation_back) return event_result::close_popup;
    // Clicks outside the three answers are passed on before the proposal is looked up, so the menu
    // bar works even when the proposal is gone.
    if (action != friendly_invitation_no && action != friendly_invitation_yes) return invitation_page_other_event(object);
    const std::int32_t owner = screens.get_var(0), item_id = screens.get_var(1);
    PROPOSAL proposal;
    // A proposal answered or withdrawn meanwhile takes no answer.
    if (!find_proposal(owner, item_id, proposal)) return event_result::close_popup;
    FRIENDLY_REQUEST& request = *proposal.request;
    const std::uint8_t answer = action == friendly_invitation_yes ? friendly_accepted : friendly_declined;
    // The state has to be set before process_friendly_request below, which receives this same
    // request.
    request.state = answer;
    NEWS* news = get_news();
    const STAFF* manager = database_tables().staff.get(owner);
    // The news and manager pointers need no test here, as find_proposal has just succeeded with
    // the same owner.
    news->set_item_field(manager, item_id, 5, answer, nullptr);
    news->set_item_field(manager, item_id, 6, 0, nullptr);
    // The reply goes only to a requesting club with a human manager. Its fields 2 to 4 hold
    // requester, day and year as in the proposal, and field 5 holds the answer.
    if (const CLUB* requester = database_tables().clubs.get(request.requester); requester && NEWS::club_has_human_manager(requester)) {
        NEWS_ITEM reply(friendly_news_answer);
        reply.set_field(0, request.home);
        reply.set_field(1, request.away);
        reply.set_field(2, request.requester);
        reply.set_field(3, request.date.day);
        reply.set_field(4, request.date.year);
        reply.set_field(5, answer);
        news->send_to_club_manager(&reply, requester);
    }
    // Comes last because the reply above still reads the clubs and date from the request.
    get_friendly()->process_friendly_request(&request, 0);
    return event_result::close_popup;
}
