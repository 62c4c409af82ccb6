#include "code/comp/screens/place_application.h"

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "code/comp/screens/confirm_question.h"
#include "code/comp/uefa_seeding.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"

namespace {

constexpr std::int32_t invitation_news = 22;

// The manager's unanswered invitation with that id, copied to `item`.
bool open_invitation(std::int32_t owner, std::int32_t item_id, NEWS_ITEM& item)
{
    const STAFF* manager = database_tables().staff.get(owner);
    const NEWS* news = get_news();
    return manager && news && news->find_item(manager, item_id, &item) == 1 && item.type_id == invitation_news &&
           item.fields[0] == 0;
}

}  // namespace

int open_place_application_screen(std::int32_t owner, std::int32_t item_id)
{
    NEWS_ITEM item{};
    if (!uefa_seeding || !open_invitation(owner, item_id, item)) return 0;
    SCREEN_MANAGER& screens = screen_manager();
    if (!screens.open_screen(draw_place_application, place_application_event, 1)) return 0;
    screens.set_var(0, owner);
    screens.set_var(1, item_id);
    return 1;
}

int open_place_application_response(const STAFF& manager, std::int32_t item_id)
{
    return open_place_application_screen(manager.id, item_id);
}

void draw_place_application()
{
    const CLUB_COMP* record = database_tables().comps.get(INTER_TOTO_CUP);
    const int gender = record ? record->name_attribute : 100;
    char text[300];
    format_message(text, "Apply for the one English {}<%s - competition>{} place ?", gender, gender, record ? record->name : "");
    add_confirm_question(text, place_application_no, place_application_yes);
}

std::int32_t place_application_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    const DISPLAY* display = screens.current_display();
    if (object < 0 || !display) return event_result::handled;
    const std::int32_t action = display->get_object_action(object);
    if (action != place_application_yes && action != place_application_no) return event_result::handled;
    const std::int32_t owner = screens.get_var(0), item_id = screens.get_var(1);
    NEWS_ITEM item{};
    // An invitation answered meanwhile (or gone with its game) takes no second answer.
    if (!open_invitation(owner, item_id, item)) return event_result::close_popup;
    // The answer: 1 applied, 0 declined, 2 the application could not be made (the list of applicants was full).
    int answer = 0;
    if (action == place_application_yes) {
        const CLUB* club = database_tables().clubs.get(item.fields[1]);
        answer = uefa_seeding && club && uefa_seeding->add_intertoto_applicant(club) ? 1 : 2;
    }
    NEWS* news = get_news();
    const STAFF* manager = database_tables().staff.get(owner);
    news->set_item_field(manager, item_id, 0, 1, nullptr);
    news->set_item_field(manager, item_id, 3, answer, nullptr);
    return event_result::close_popup;
}
