/*
 * Shows a friendly tournament invitation and carries the manager's answer into the tournament, the
 * news and the friendlies' processing. Opening, drawing and event handling each look the
 * invitation up again from the owner and item ids, so a change made while the page is open is
 * noticed. An answer first updates the club's place in the slot, then the news item, then tells a
 * human organiser, and last has the replies processed.
 */
#include "code/comp/screens/tournament_invitation.h"

#include <cstdint>

#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/friendly.h"
#include "code/comp/screens/confirm_question.h"
#include "code/comp/screens/friendly_invitation.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"

namespace {

// The invitation item with that id among the manager's news, the slot it names and the invited club.
struct INVITATION {
    NEWS_ITEM item{};
    // Not owned here. The event handler writes its answer straight through this pointer.
    FRIENDLY_TOURNAMENT* slot = nullptr;
    std::int32_t invited = -1;
};
// True means that the news item was found and is a tournament invitation. The slot can still be
// null, so the drawing and the event handler test it separately.
bool find_invitation(std::int32_t owner, std::int32_t item_id, INVITATION& out)
{
    const STAFF* manager = database_tables().staff.get(owner);
    const NEWS* news = get_news();
    FRIENDLY* friendly = get_friendly();
    if (!manager || !news || !friendly || news->find_item(manager, item_id, &out.item) != 1 ||
        out.item.type_id != tournament_news_invitation)
        return false;
    out.slot = friendly->get_tournament_slot(out.item.get_field(2), nullptr);
    out.invited = out.item.get_field(1);
    return true;
}

}  // namespace

int open_tournament_invitation_screen(std::int32_t owner, std::int32_t item_id)
{
    INVITATION invitation;
    if (!find_invitation(owner, item_id, invitation)) {
        REPORT_ERROR();
        return 0;
    }
    return open_news_item_popup(draw_tournament_invitation, tournament_invitation_event, owner, item_id);
}

int open_tournament_invitation_response(const STAFF& manager, std::int32_t item_id)
{
    return open_tournament_invitation_screen(manager.id, item_id);
}

void draw_tournament_invitation()
{
    SCREEN_MANAGER& screens = screen_manager();
    INVITATION invitation;
    if (!find_invitation(screens.get_var(0), screens.get_var(1), invitation) || !invitation.slot) {
        draw_invitation_cover();
        return;
    }
    const FRIENDLY_TOURNAMENT& slot = *invitation.slot;
    char date[120] = {};
    slot.start.format_long(date, sizeof date, 255);
    char question[400];
    format_message(question, "Accept the invitation to the <%s - competition> tournament starting on {}<%s - date> ?",
                   GRAMMAR_UNKNOWN, slot.name, date);
    draw_invitation_page(database_tables().clubs.get(invitation.invited), slot.name, question);
}

std::int32_t tournament_invitation_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    const std::int32_t owner = screens.get_var(0), item_id = screens.get_var(1);
    INVITATION invitation;
    // Tested before the click is decoded, so a page without its tournament closes whatever was
    // clicked.
    if (!find_invitation(owner, item_id, invitation) || !invitation.slot) return event_result::close_popup;
    const std::int32_t action = invitation_page_action(object);
    // "Back" leaves both the slot and the item as they were, so the invitation remains to be
    // answered.
    if (action == friendly_invitation_back) return event_result::close_popup;
    if (action != friendly_invitation_no && action != friendly_invitation_yes) return invitation_page_other_event(object);

    FRIENDLY_TOURNAMENT& slot = *invitation.slot;
    const bool yes = action == friendly_invitation_yes;
    // The invited club's place; an invitation withdrawn meanwhile has none and takes no answer.
    int place = -1;
    // Searches places 1 to 3 and stops at the first match; place 0 is not looked at. With teams
    // {10, 25, 31, -1} and club 31 invited, place becomes 2.
    for (int p = 1; p < 4 && place < 0; ++p)
        if (slot.teams[static_cast<std::size_t>(p)] == invitation.invited) place = p;
    if (place < 0) return event_result::close_popup;
    const std::size_t p = static_cast<std::size_t>(place);
    if (yes) {
        slot.replies[p] = friendly_accepted;
    } else {
        // Declining clears the reply as well as the team, so the place is empty again and a later
        // search for this club no longer finds it there.
        slot.replies[p] = 0;
        slot.teams[p] = -1;
    }
    const std::uint8_t answer = yes ? friendly_accepted : friendly_declined;
    NEWS* news = get_news();
    // The news and friendlies pointers need no test here, because find_invitation succeeds only
    // when both exist.
    news->set_item_field(database_tables().staff.get(owner), item_id, 3, answer, nullptr);
    if (const CLUB* organiser = database_tables().clubs.get(slot.organiser); organiser && NEWS::club_has_human_manager(organiser)) {
        NEWS_ITEM reply(tournament_news_answer);
        reply.set_field(0, slot.organiser);
        reply.set_field(1, invitation.invited);
        reply.set_field(2, slot.start.day);
        reply.set_field(3, slot.start.year);
        reply.set_field(4, answer);
        reply.set_field(5, slot.slot_index);
        news->send_to_club_manager(&reply, organiser);
    }
    // Comes last, so that the slot already holds the accepted or emptied place when the replies
    // are processed.
    get_friendly()->process_tournament_replies(&slot, 0, -1);
    return event_result::close_popup;
}
