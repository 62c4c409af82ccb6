/*
 * Lets a human manager answer a news invitation to enter his club for the Intertoto place. Opening
 * checks the invitation, drawing builds the page from the competition record, and the event
 * handler finds the item again before it writes the answer. No object is kept between these steps:
 * the owner's staff id and the item id in the screen variables carry the state. The news item
 * itself records that an answer was given, which stops a second one.
 */
#include "code/comp/screens/place_application.h"

#include <algorithm>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/screens/confirm_question.h"
#include "code/comp/screens/friendly_invitation.h"
#include "code/comp/uefa_seeding.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/backgrounds.h"
#include "code/services/menubar_calls.h"
#include "code/services/service_slot.h"

namespace {

constexpr std::int32_t invitation_news = 22;
constexpr std::int32_t application_comp_link = 2000;  // the cup's name in the question opens its screen

// The manager's unanswered invitation with that id, copied to `item`.
bool open_invitation(std::int32_t owner, std::int32_t item_id, NEWS_ITEM& item)
{
    // The type test is needed because an id alone could name another kind of news item. `item` may
    // have been filled even when the result is false.
    const STAFF* manager = database_tables().staff.get(owner);
    const NEWS* news = get_news();
    return manager && news && news->find_item(manager, item_id, &item) == 1 && item.type_id == invitation_news &&
           item.fields[0] == 0;
}

}  // namespace

int open_place_application_screen(std::int32_t owner, std::int32_t item_id)
{
    NEWS_ITEM item{};
    // Without the seeding object there is no list to apply to, so the page does not open.
    if (!uefa_seeding || !open_invitation(owner, item_id, item)) return 0;
    return open_news_item_popup(draw_place_application, place_application_event, owner, item_id);
}

int open_place_application_response(const STAFF& manager, std::int32_t item_id)
{
    return open_place_application_screen(manager.id, item_id);
}

void draw_place_application()
{
    SCREEN_MANAGER& screens = screen_manager();
    const CLUB_COMP* record = database_tables().comps.get(INTER_TOTO_CUP);
    service<BACKGROUND_SERVICES>().set_comp_background(record, 0, 0);
    service<MENUBAR_CALLS>().draw_menubar(0);
    std::uint16_t first = colour_blue, second = colour_light_grey;
    if (record) get_comp_colours(record, &first, &second);
    screens.add_title(ink(first), ink(second), record ? record->name : "");
    char text[300];
    format_message(text, "Please Confirm");
    screens.add_subtitle(text);

    const int gender = record ? record->name_attribute : 100;
    // The values for the two {} marks come first in the arguments and the text for %s after them,
    // whatever their order in the sentence.
    format_message(text, "Apply for the one English {}<%s - competition>{} place ?", gender, gender, record ? record->name : "");
    const int height = text_height(3);
    // The rows that fit the box: 390 is its height, 535 - 145, so a text height of 13 gives 30
    // rows. The cap of 255 keeps the later cast to eight bits from wrapping, and a height of 0
    // gives one row instead of a division by zero.
    const int rows = height > 0 ? std::min(255, 390 / height) : 1;
    if (record) {
        add_text_area(110, 145, 780, 535, box_opaque_raised, ink(colour_navy), static_cast<std::uint8_t>(rows), 3,
                      ink(colour_white), text, {{record->name, application_comp_link, INTER_TOTO_CUP}});
    } else {
        add_text_area(110, 145, 780, 535, box_opaque_raised, ink(colour_navy), static_cast<std::uint8_t>(rows), 3,
                      ink(colour_white), text);
    }

    static const std::uint8_t weights[] = {3, 1};
    const ANSWER_BUTTON answers[] = {{"No", place_application_no}, {"Yes", place_application_yes}};
    add_answer_row(answers, weights);
}

std::int32_t place_application_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    const std::int32_t action = invitation_page_action(object);
    if (action != place_application_yes && action != place_application_no) return invitation_page_other_event(object);
    const std::int32_t owner = screens.get_var(0), item_id = screens.get_var(1);
    const STAFF* manager = database_tables().staff.get(owner);
    NEWS* news = get_news();
    NEWS_ITEM item{};
    // open_invitation would not do here: it returns false both for a missing item and for an
    // answered one, and the two end differently below.
    const bool found = manager && news && news->find_item(manager, item_id, &item) == 1 && item.type_id == invitation_news;
    if (!found) {
        // The invitation is gone: nothing is recorded. "Yes" stays open and says so; "No" closes.
        if (action == place_application_no) return event_result::close_popup;
        REPORT_ERROR();
        return event_result::handled;
    }
    // An invitation answered meanwhile takes no second answer.
    if (item.fields[0] != 0) return event_result::close_popup;
    // The answer: 1 applied, 0 declined, 2 the application could not be made (the list of applicants was full).
    int answer = 0;
    if (action == place_application_yes) {
        const CLUB* club = database_tables().clubs.get(item.fields[1]);
        // The answer is also 2 when the seeding object or the club's record is missing.
        answer = uefa_seeding && club && uefa_seeding->add_intertoto_applicant(club) ? 1 : 2;
    }
    // Field 0 becomes 1 for all three answers, so an application that could not be made cannot be
    // tried again from this item.
    news->set_item_field(manager, item_id, 0, 1, nullptr);
    news->set_item_field(manager, item_id, 3, answer, nullptr);
    return event_result::close_popup;
}
