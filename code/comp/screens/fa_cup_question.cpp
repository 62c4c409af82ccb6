/*
 * Asks a manager whether to enter the cup at the fifth round and passes the answer on. Opening
 * checks both the cup and the news item, and the shared pop-up then carries the item's owner and
 * id in screen variables 0 and 1. The event function gives the clicked action to the cup first and
 * marks the news item only if the cup took it.
 */
#include "code/comp/screens/fa_cup_question.h"

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "code/comp/screens/confirm_question.h"
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/cups/eng_fa_cup.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"

namespace {

// Null when there is no such competition object or it is of another class, so each caller tests
// the result.
ENG_FA_CUP* fa_cup() { return dynamic_cast<ENG_FA_CUP*>(get_comp_object(ENGLISH_FA_CUP)); }

}  // namespace

int open_fa_cup_question_screen(std::int32_t owner, std::int32_t item_id)
{
    const ENG_FA_CUP* cup = fa_cup();
    if (!cup || cup->fa_cup_question != 1) return 0;
    // The item offers its answer only while it has none.
    const STAFF* manager = database_tables().staff.get(owner);
    NEWS_ITEM item{};
    const NEWS* news = get_news();
    // Field 0 equal to 1 marks an item still waiting; the event function overwrites it with the
    // answer, which stops the question from opening again.
    if (!manager || !news || news->find_item(manager, item_id, &item) != 1 || item.fields[0] != 1) return 0;
    return open_news_item_popup(draw_fa_cup_question, fa_cup_question_event, owner, item_id);
}

void draw_fa_cup_question()
{
    const ENG_FA_CUP* cup = fa_cup();
    const CLUB_COMP* record = cup ? cup->record : nullptr;
    const int gender = record ? record->name_attribute : 100;
    char text[300];
    format_message(text, "Enter the {}<%s - competition>{} at fifth round ?", gender, gender, record ? record->name : "");
    add_confirm_question(text, fa_cup_question_no, fa_cup_question_yes);
}

std::int32_t fa_cup_question_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    const DISPLAY* display = screens.current_display();
    // Returning handled leaves the pop-up open, as does a click on an object that is neither
    // button.
    if (object < 0 || !display) return event_result::handled;
    const std::int32_t action = display->get_object_action(object);
    if (action != fa_cup_question_yes && action != fa_cup_question_no) return event_result::handled;
    ENG_FA_CUP* cup = fa_cup();
    const STAFF* owner = database_tables().staff.get(screens.get_var(0));
    const std::int32_t item_id = screens.get_var(1);
    // Starts at the waiting value 1, so the item is written only when the cup accepted the answer
    // and set a different value.
    std::int32_t field = 1;
    if (cup && cup->answer_question(action, &field) && field != 1) {
        if (NEWS* news = get_news(); news && owner) news->set_item_field(owner, item_id, 0, field, nullptr);
    }
    // A click on either button closes the pop-up, even if the cup did not accept the answer.
    return event_result::close_popup;
}
