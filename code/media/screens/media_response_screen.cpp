/*
 * Lets a human manager choose one of three answers to a press story in his news and carries the
 * choice out. Opening copies the story's club, subtype and person from the news item into screen
 * variables; drawing builds the prompt and the buttons from these variables alone, without going
 * back to the item. A press on an answer only changes the variable and the colours. On Ok the item
 * is fetched afresh, and if it is gone or already answered the pop-up closes without effect;
 * otherwise the answer is stored in the item and its consequences follow. Which field holds what
 * depends on the item's type, and opening and Ok must agree on it.
 */
#include "code/media/screens/media_response_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/screen_building.h"
#include "base/display/screen_shorthands.h"
#include "base/report.h"
#include "base/langlib.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/media/media.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/backgrounds.h"
#include "code/services/human_managers.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"

namespace {

// The pop-up's screen variables.
enum MEDIA_RESPONSE_VAR : int {
    var_item = 0,
    var_club = 1,
    var_subtype = 2,
    // The answer now highlighted, 1 to 3. It reaches the news item only when Ok is pressed.
    var_answer = 3,
    var_person = 4,
    // The three name indexes come from the item, so the prompt shows the name as the story
    // recorded it, not as looked up from the person's record.
    var_first_name = 5,
    var_second_name = 6,
    var_common_name = 7,
    // Screen object of answer 1. The buttons of answers 2 and 3 are taken to be the next two
    // object numbers.
    var_first_button = 8,
    var_other_club = 9,
};

const CLUB* club_at(std::int32_t id) { return database_tables().clubs.get(id); }

// Where an item keeps the person, club, subtype and other club the screen starts from, and its answer.
struct ITEM_PLACES {
    // Person is the first of four fields in a row: the person's id, then the first, second and
    // common name indexes. With the default 0 they fill fields 0 to 3, and the club follows in 4.
    int person = 0, club = 4, subtype = 9;
    int fixed_subtype = -1;  // a subtype the type always has, -1 none
    // A zero in this field means that the item has not been answered yet.
    int answer = 10;
};

// Gives the field numbers for an item type; a type not listed keeps the defaults above. A wrong
// answer field here would break the test against answering twice as well as the storing.
ITEM_PLACES places_of(std::int32_t type)
{
    ITEM_PLACES p;
    switch (type) {
    case news_press_praise: p.subtype = 5; p.answer = 13; break;
    // The name block moves to fields 15 to 18; club, subtype and answer stay at their defaults.
    case news_press_club_story: p.person = 15; break;
    // The sending-off story keeps its answer in field 20 (18 is the opponent's manager's name).
    case 3046: p.club = 9; p.fixed_subtype = 130; p.answer = 20; break;
    // Subtype 0 is a real fixed value, which is why none is written as -1. It has no case of its
    // own among the prompts and gets the one questioning the player's ability.
    case 3048: p.club = 8; p.fixed_subtype = 0; p.answer = 18; break;
    // Subtype 31 selects the prompt about a player who may be leaving the club.
    case 4028: p.fixed_subtype = 31; p.answer = 7; break;
    default: break;
    }
    return p;
}

// Uses the same colour pairs as the drawing function gives the buttons, so a highlight looks the
// same after a press as after a full draw. Change both together.
void answer_button_colours(std::int16_t object, bool chosen)
{
    SCREEN_MANAGER& screens = screen_manager();
    screens.set_object_fill_colour(object, chosen ? colour_light_yellow : colour_dark_navy);
    screens.set_object_text_colour(object, chosen ? colour_black : colour_white);
}

}  // namespace

// Returns a template, not finished text. The drawing function chooses its arguments by subtype and
// by whether the template contains a brace, so adding or removing a {} tag or a placeholder must
// be checked against the branches there. An unknown subtype still gets a template, never null.
const char* media_response_prompt(int subtype, bool pundit)
{
    switch (subtype) {
    case 1: return "The media have questioned <%s - Player Name (eg. Montresi)>{s} loyalty to the club.\n\nChoose your response to them";
    case 3: return "The media have suggested that <%s - Player Name (eg. Montresi)>{} is out of favour.\n\nChoose your response to them";
    case 6:
        return "The media have speculated that <%s - Player Name (eg. Montresi)> is too indisciplined for first team football.\n\nChoose your response to them";
    case 7:
        return "The media have questioned whether <%s - Player Name (eg. Montresi)>{} is ready for first team football.\n\nChoose your response to them";
    case 8:
        return "The media have questioned the effect of <%s - Player Name (eg. Montresi)>{} lax attitude towards training.\n\nChoose your response to them";
    case 9: return "The media have questioned the wisdom of signing <%s - Player Name (eg. Montresi)>.\n\nChoose your response to them";
    case 10:
        return "The media have indicated that <%s - Player Name (eg. Montresi)>{} was unhappy at being substituted.\n\nChoose your response to them";
    case 12:
        return "The media have questioned whether <%s - Player Name (eg. Montresi)> is giving his all during matches since deciding to leave the club.\n\nChoose your response to them";
    case 13: return "The media have accused <%s - Player Name (eg. Montresi)>{} of complacency.\n\nChoose your response to them";
    case 17: return "The media have accused <%s - Player Name (eg. Montresi)>{} of under-achieving this season.\n\nChoose your response to them";
    case 19:
        return "The media have suggested that <%s - Player Name (eg. Montresi)>{} is unhappy with his current tactical role.\n\nChoose your response to them";
    case 30: return "The media quoted <%s - Player Name (eg. Montresi)> as questioning his teammates ability.\n\nChoose your response to them";
    case 31:
        return "The media have speculated that <%s - Player Name (eg. Montresi)> may be leaving the club in the near future.\n\nChoose your response to them";
    case 32: return "The media quoted <%s - Player Name (eg. Montresi)> as insulting the clubs fans.\n\nChoose your response to them";
    case 33:
        return "The media have indicated that there is a rift between yourself and <%s - Player Name (eg. Montresi)>.\n\nChoose your response to them";
    case 34: return "The media have quoted <%s - Player Name (eg. Montresi)> as saying there is a rift between you.\n\nChoose your response to them";
    case 35:
        return "<%s - Player Name (eg. Montresi)>{} has gone public and complained of being left out of your squad.\n\nChoose your response to the press";
    case 37:
        return "The media have mentioned <%s - Player Name (eg. Montresi)>{s} insecurity about you signing more players.\n\nChoose your response to them";
    case 60:
        // This prompt and the next have no placeholder and no pundit form: the supporters speak,
        // not a named person.
        return "The club's supporters have been complaining about the clubs recent performances.\n\nChoose your response to them";
    case 61:
        return "Your supporters are reported to have lost patience with the team after the last result.\n\nChoose your response to them";
    case 63:
        // The pundit form opens with his name, while the media form has no placeholder for it. The
        // same holds for the other pairs below, except that some also name a place.
        return pundit ? "<%s - staff name eg Hugh Calder> has tipped your team for the drop.\n\nChoose your response to him"
                      : "The media have tipped your team for the drop.\n\nChoose your response to them";
    case 64:
    case 93:
        return pundit ? "<%s - staff name eg Hugh Calder> has written off your chances of promotion.\n\nChoose your response to him"
                      : "The media have been writing off your chances of promotion.\n\nChoose your response to them";
    case 65:
        return pundit ? "<%s - staff name eg Hugh Calder> has written off your chances of winning the title.\n\nChoose your response to him"
                      : "The media have been writing off your chances of winning the title.\n\nChoose your response to them";
    case 66:
        return pundit ? "<%s - staff name eg Hugh Calder> has written off your chances of silverware this season.\n\nChoose your response to him"
                      : "The media have written off your chances of silverware this season.\n\nChoose your response to them";
    case 67:
        return pundit ? "<%s - staff name eg Hugh Calder> has labelled your team 'boring'.\n\nChoose your response to him"
                      : "The media have labelled your team 'boring'.\n\nChoose your response to them";
    case 68:
        // Two grammar tags surround one place name, so the caller passes the grammar value twice.
        // The grammar values go before the strings, even though the pundit's name comes first in
        // the sentence.
        return pundit ? "<%s - staff name eg Hugh Calder> has written off {}<%s - Nation eg England>{s} chances.\n\nChoose your response to him"
                      : "The media have written off {}<%s - Nation eg England>{s} chances.\n\nChoose your response to them";
    case 82:
        // Lies among the numbers of the club stories but names a player and has no pundit form, so
        // the drawing function leaves it out of that range.
        return "The media have accused your team of failing to provide chances for <%s - Player Name (eg. Dale Brenton)>.\n\nChoose your response to them";
    case 90:
        return pundit ? "<%s - staff name eg Hugh Calder> has tipped {}<%s - Nation eg England>{} for glory.\n\nChoose your response to him"
                      : "The media are tipping {}<%s - Nation eg England>{} for glory.\n\nChoose your response to them";
    case 91: return "The media expect your purchases to bring immediate results.\n\nChoose your response to them";
    case 92:
        return pundit ? "<%s - staff name eg Hugh Calder> has tipped your team to conquer {}<%s continent eg Africa>{}.\n\nChoose your response to him"
                      : "The media have tipped your team to conquer {}<%s continent eg Africa>{}.\n\nChoose your response to them";
    case 95:
        return pundit ? "<%s - staff name eg Hugh Calder> has tipped your team for promotion.\n\nChoose your response to him"
                      : "The media have tipped your team for promotion.\n\nChoose your response to them";
    case 96:
        return pundit ? "<%s - staff name eg Hugh Calder> has tipped your team to escape the drop.\n\nChoose your response to him"
                      : "The media have tipped your team to escape the drop.\n\nChoose your response to them";
    case 97:
    case 98:
    case 99:
        return pundit ? "<%s - staff name eg Hugh Calder> has been discussing your chances of winning the title.\n\nChoose your response to him"
                      : "The media have been discussing your chances of winning the title.\n\nChoose your response to them";
    case 130: return "<%s - Player Name (eg. Declan Foley)> has been accused of being a dirty player.\n\nChoose your response to this accusation";
    default:
        // Subtypes 40 to 52 are praise. Everything else that reaches this point, 0 included, gets
        // the prompt that questions ability.
        if (subtype >= 40 && subtype <= 52)
            return "The media have been praising <%s - Player Name (eg. Declan Foley)>{s} ability.\n\nChoose your response to them";
        return "The media have questioned <%s - Player Name (eg. Montresi)>{s} ability.\n\nChoose your response to them";
    }
}

// Returns 1 once the pop-up is open with its variables filled. The item is looked up first, so an
// item that has vanished from the manager's news never leads to an empty pop-up.
int open_media_response_screen(const STAFF& manager, std::int32_t item_id)
{
    NEWS* news = get_news();
    NEWS_ITEM item;
    if (!news || news->find_item(&manager, item_id, &item) != 1) {
        REPORT_ERROR();
        return 0;
    }
    SCREEN_MANAGER& screens = screen_manager();
    // A refused opening returns here, before any variable is written.
    if (!screens.open_screen(draw_media_response_screen, media_response_screen_event, 1)) return 0;
    const ITEM_PLACES p = places_of(item.type_id);
    screens.set_var(var_item, item_id);
    screens.set_var(var_club, item.get_field(p.club));
    // The test is for 0 and above because 0 is a valid fixed subtype; only -1 sends the reader to
    // the item's own field.
    screens.set_var(var_subtype, p.fixed_subtype >= 0 ? p.fixed_subtype : item.get_field(p.subtype));
    // Answer 3 is preselected, so pressing Ok straight away sends 3.
    screens.set_var(var_answer, 3);
    screens.set_var(var_person, item.get_field(p.person));
    screens.set_var(var_first_name, item.get_field(p.person + 1));
    screens.set_var(var_second_name, item.get_field(p.person + 2));
    screens.set_var(var_common_name, item.get_field(p.person + 3));
    std::int32_t other = -1;
    if (item.type_id == 3046) other = item.get_field(10);
    // Field 16 is used only when field 15 is not zero and the id leads to a club; otherwise the
    // variable stays -1.
    if (item.type_id == 4028 && item.get_field(15) != 0 && club_at(item.get_field(16))) other = item.get_field(16);
    screens.set_var(var_other_club, other);
    return 1;
}

// Builds the whole page from the screen variables. The answer is read back from its variable, so
// drawing again keeps the manager's choice highlighted.
void draw_media_response_screen()
{
    SCREEN_MANAGER& screens = screen_manager();
    DATABASE_TABLES& t = database_tables();
    const int subtype = screens.get_var(var_subtype);
    const std::int32_t person_id = screens.get_var(var_person);
    const STAFF* person = t.staff.get(person_id);
    char name[400] = "";
    // Without a person the name stays empty. For the stories that have two forms, the missing
    // person also selects the media wording further down.
    if (person)
        format_name_from_indexes(screens.get_var(var_first_name), screens.get_var(var_second_name), screens.get_var(var_common_name),
                                 name, sizeof name, 1, person_id);
    const CLUB* club = club_at(screens.get_var(var_club));
    service<BACKGROUND_SERVICES>().set_club_background(club, 0, 0);
    service<PAGE_FRAME_CALLS>().add_menubar();

    const STAFF* manager = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    char title[128] = "";
    if (manager) get_staff_name(manager, title, sizeof title, 1);
    std::uint16_t fill = colour_navy, text_ink = colour_white;
    // Navy and white remain when there is no club; otherwise the title takes the club's kit
    // colours.
    if (club) get_club_kit_colours(club, 1, &fill, &text_ink);
    screens.add_title(ink(fill), ink(text_ink), title);
    char text[1200];
    format_message(text, "Select Media Response");
    screens.add_subtitle(text);

    // The prompt: club stories name the pundit (or the media), the nation or continent they speak of.
    const char* prompt = media_response_prompt(subtype, person != nullptr);
    // These three prompts need a place besides the name. For 68 and 90 it is the short name of the
    // story's club, which fills the nation placeholder; for 92 it is the continent, reached from
    // the club through its nation. If a link is missing the place stays empty and its grammar
    // unknown.
    if (subtype == 68 || subtype == 90 || subtype == 92) {
        int grammar = GRAMMAR_UNKNOWN;
        char place[64] = "";
        if (subtype == 92) {
            const NATION* nation = club ? t.nations.get(club->nation) : nullptr;
            if (const CONTINENT* continent = nation ? t.continents.get(nation->continent) : nullptr) {
                std::snprintf(place, sizeof place, "%.*s", static_cast<int>(sizeof continent->name), continent->name);
                grammar = continent->name_attribute;
            }
        } else if (club) {
            std::snprintf(place, sizeof place, "%.*s", static_cast<int>(sizeof club->short_name), club->short_name);
            grammar = club->short_name_attribute;
        }
        // The grammar value is given twice for the two tags around the place. With a pundit his
        // name goes before the place, as in the template; the media form takes the place alone.
        if (person) format_message(text, prompt, grammar, grammar, name, place);
        else format_message(text, prompt, grammar, grammar, place);
    } else if (subtype >= 60 && subtype <= 99 && subtype != 82) {
        // The remaining club stories have no grammar tag, so the name is the only argument. The
        // media forms have no placeholder for it.
        format_message(text, prompt, name);
    } else if (std::strchr(prompt, '{')) {
        // A brace in the template means one grammar tag, so one grammar value must precede the
        // name. Leaving it out, or giving it to a template without a tag, would shift the name out
        // of its place.
        format_message(text, prompt, GRAMMAR_UNKNOWN, name);
    } else {
        // A prompt without a grammar tag (a rumour, an outburst) takes the name alone.
        format_message(text, prompt, name);
    }
    constexpr int x1 = 110, y1 = 140, x2 = 780, y2 = 545;
    // The lower bound of 1 protects the division that gives the number of rows.
    const int line = std::max(text_height(3), 1);
    screens.add_text(x1, y1, x2, y2, box_opaque_raised, ink(colour_navy), text_format::word_wrap | text_format::top, 3,
                     ink(colour_white), text);
    // Lays the prompt out with the same font and word wrap as the box to learn how many lines it
    // fills, so the answers can start below it. The width is taken 8 less than the box.
    const int prompt_lines = static_cast<int>(layout_text_lines(x2 - x1 - 8, text_format::word_wrap, 3, text, false).size());
    // 405 is the height of the box, 545 less 140, and must follow any change to those coordinates.
    const int rows = 405 / line;
    // Rows count from 0, so adding 2 leaves two empty rows under the prompt. With a line height of
    // 15 there are 27 rows: a prompt of 4 lines puts the answers on rows 6, 7 and 8, and a very
    // long one is held to rows 24, 25 and 26.
    int row = std::min(prompt_lines + 2, std::max(rows - 3, 0));
    const int chosen = screens.get_var(var_answer);
    for (int answer = 1; answer <= 3; ++answer, ++row) {
        char words[120] = "";
        MEDIA::get_response_text(subtype, answer, words, sizeof words);
        const int top = y1 + 4 + row * line;
        // Each button is exactly one line high. With a line height of 15, row 6 runs from 234 to
        // 248 and row 7 starts at 249, so neighbours do not overlap.
        const std::int16_t object = screens.add_button(x1 + 20, top, x2 - 20, top + line - 1, box_opaque_raised,
                                                       ink(answer == chosen ? colour_light_yellow : colour_dark_navy),
                                                       text_centred, 3, ink(answer == chosen ? colour_black : colour_white),
                                                       words, media_response_answer, answer);
        // Only the first object number is kept. No other object may be added between the three
        // buttons, or a press would recolour the wrong ones.
        if (answer == 1) screens.set_var(var_first_button, object);
    }
    const auto bar_button = [&](int left, int right, const char* english, std::int32_t action) {
        char words[64];
        format_message(words, english);
        screens.add_button(left, 555, right, 590, box_opaque_raised, ink(colour_dark_navy), text_centred, 2, ink(colour_white),
                           words, action, 0);
    };
    bar_button(100, 444, "Cancel", media_response_cancel);
    bar_button(446, 790, "Ok", media_response_ok);
}

// Handles presses on the answers, on Cancel and Ok, and passes the rest to the page frame. A
// negative object number stands for no object and is swallowed.
EVENT_RESULT media_response_screen_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    if (object < 0) return event_result::handled;
    const std::int32_t action = screens.get_object_action(object);
    if (action == media_response_answer) {
        // The clamp keeps the answer within 1 to 3, so one of the three buttons is sure to be
        // highlighted.
        const int answer = std::clamp(static_cast<int>(screens.get_object_param(object)), 1, 3);
        const std::int16_t first = static_cast<std::int16_t>(screens.get_var(var_first_button));
        // All three are recoloured so that the old highlight goes out. For answer 2 the object
        // after the first turns light yellow and the other two dark navy.
        for (int k = 0; k < 3; ++k) answer_button_colours(static_cast<std::int16_t>(first + k), k + 1 == answer);
        screens.set_var(var_answer, answer);
        screens.redraw(0, 0);
        return event_result::handled;
    }
    // Leaves the item untouched, so the question can be answered later.
    if (action == media_response_cancel) return event_result::close_popup;
    if (action == media_response_ok) {
        const int answer = screens.get_var(var_answer);
        const STAFF* manager = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
        NEWS* news = get_news();
        MEDIA* media = get_media();
        NEWS_ITEM item;
        const std::int32_t item_id = screens.get_var(var_item);
        // The item is looked up again because it may have left the news while the pop-up was open.
        // The pop-up then closes without storing anything.
        if (answer < 1 || answer > 3 || !manager || !news || news->find_item(manager, item_id, &item) != 1)
            return event_result::close_popup;
        const ITEM_PLACES p = places_of(item.type_id);
        // Answered already (another pop-up, a second press, another PC): nothing is done twice.
        if (item.get_field(p.answer) != 0) return event_result::close_popup;
        DATABASE_TABLES& t = database_tables();
        const STAFF* person = t.staff.get(screens.get_var(var_person));
        const CLUB* club = club_at(screens.get_var(var_club));
        const int subtype = screens.get_var(var_subtype);
        // The answer is stored before its effects run, so a further Ok on the same item finds the
        // field filled and stops at the test above.
        news->set_item_field(manager, item_id, p.answer, answer, nullptr);
        // Without the media object or a club the answer remains stored in the item but has no
        // further effect.
        if (media && club) {
            // A club story is found by its club and kind alone (it may name nobody).
            if (person || item.type_id == news_press_club_story)
                if (MEDIA_STORY* story = media->find_story(person ? person->id : -1, club->id, item.type_id, subtype))
                    story->state = static_cast<std::int8_t>(answer);
            // Counted once per stored answer, whatever the item's type and whether or not a
            // matching story was found.
            media->count_answer(answer);
            // One branch at most applies. The club story comes first because its person may be
            // null, and the rumour works from the item itself; the branches after them pass the
            // person by reference and therefore test for him. The last branch shuts out 3046, 3048
            // and 4028, so these never receive the ordinary player-story response.
            if (item.type_id == news_press_club_story) media->apply_club_story_response(*club, subtype, answer, person);
            else if (item.type_id == news_transfer_rumour) media->apply_rumour_response(item, answer);
            else if (item.type_id == news_sending_off_story && person) media->apply_sending_off_reply(*person, *club, club_at(item.get_field(10)), answer);
            else if (item.type_id == news_first_team_story && person) media->apply_first_team_reply(*person, *club, answer);
            else if (item.type_id != 3046 && item.type_id != 3048 && item.type_id != 4028 && person)
                media->apply_player_story_response(*person, *club, subtype, answer);
        }
        return event_result::close_popup;
    }
    // A result other than zero from the frame is passed on as it is; zero means the frame had no
    // use for the press.
    if (const EVENT_RESULT result = service<PAGE_FRAME_CALLS>().frame_event(object)) return result;
    return event_result::handled;
}
