/*
 * Shows a message as a pop-up screen with either an Ok button or a No and Yes pair, and hands the
 * answer back to the screen that opened it. The create functions check their texts and open the
 * screen, leaving everything it needs in screen variables. Drawing and event handling take no
 * other input, so the variables are the only link between the three steps. A body with hot words
 * is flattened to one string for this and rebuilt at each draw. A click or key becomes an answer
 * in popup_result, and the event function returns -9.
 */
#include "code/shell/message_screens.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "base/comp_text.h"
#include "base/blob_list.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/input_state.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/services/backgrounds.h"
#include "code/services/service_slot.h"
#include "code/shell/link_dispatch.h"
#include "code/shell/menubar.h"

namespace {

// Screen variables.
enum : int {
    var_title = 0,
    var_heading = 1,
    var_text = 2,
    var_question = 3,
    var_text_colour = 4,
    var_fill_colour = 5,
    // Having a text here is what makes the draw take the rich path; open_message fills either this
    // or var_text, not both.
    var_rich_body = 6,
    var_return_state = 7,
};

// A rich body is kept as one text owned by the screen: the text, then for each hot word its word, link and
// object, every field ended by the separator.
constexpr char field_end = '\x02';

// With | standing for the separator, the text "Hi Bob" with hot word Bob, link 2 and object 7
// becomes "Hi Bob|Bob|2|7|". The text's own separator is written even without hot words. Neither
// the text nor a word may contain the separator character, as it would shift all later fields.
std::string encode_rich_body(const COMP_TEXT& text)
{
    std::string out = text.text() ? text.text() : "";
    out += field_end;
    if (const BLOB_LIST* words = text.hot_words())
        for (const BLOB_NODE* node = words->head; node != nullptr; node = node->next) {
            const auto* word = static_cast<const HOT_WORD*>(node->item());
            out += std::string(word->word, strnlen(word->word, sizeof word->word));
            out += field_end;
            out += std::to_string(word->link) + field_end + std::to_string(word->object) + field_end;
        }
    return out;
}

std::unique_ptr<COMP_TEXT> decode_rich_body(const char* encoded)
{
    const std::string all = encoded != nullptr ? encoded : "";
    // From here on, at is the position of the separator before the next hot word. In "Hi
    // Bob|Bob|2|7|" it starts at 6, the three searches find 10, 12 and 14, and at becomes 14, the
    // last character, which ends the loop.
    std::size_t at = all.find(field_end);
    auto text = std::make_unique<COMP_TEXT>(all.substr(0, at).c_str());
    while (at != std::string::npos && at + 1 < all.size()) {
        const std::size_t word_end = all.find(field_end, at + 1);
        // A failed search is passed along instead of searched from, because npos + 1 wraps to 0
        // and would start again at the beginning of the string.
        const std::size_t link_end = word_end == std::string::npos ? word_end : all.find(field_end, word_end + 1);
        const std::size_t object_end = link_end == std::string::npos ? link_end : all.find(field_end, link_end + 1);
        // A hot word with missing fields is dropped, and those read before it are kept.
        if (object_end == std::string::npos) break;
        const std::string word = all.substr(at + 1, word_end - at - 1);
        // strtol stops by itself at the separator after the digits, so the number needn't be cut
        // out first.
        const long link = std::strtol(all.c_str() + word_end + 1, nullptr, 10);
        const long object = std::strtol(all.c_str() + link_end + 1, nullptr, 10);
        text->add_hot_word(word.c_str(), static_cast<std::int32_t>(link), static_cast<std::int32_t>(object));
        at = object_end;
    }
    return text;
}

int open_message(const char* title, const char* heading, const char* text, const std::string* rich,
                 std::int32_t question, std::int16_t text_colour, std::int16_t fill_colour, std::int32_t return_state)
{
    SCREEN_MANAGER& screens = screen_manager();
    // The variables are written only once the screen is open; if opening fails, nothing is stored
    // and the caller gets 0.
    if (!screens.open_screen(draw_message_screen, message_screen_event, 1)) return 0;
    screens.set_var_text(var_title, title);
    screens.set_var_text(var_heading, heading);
    if (rich != nullptr)
        screens.set_var_text(var_rich_body, rich->c_str());
    else
        screens.set_var_text(var_text, text);
    screens.set_var(var_question, question);
    screens.set_var(var_text_colour, text_colour);
    screens.set_var(var_fill_colour, fill_colour);
    screens.set_var(var_return_state, return_state);
    return 1;
}

}  // namespace

int create_message_screen(const char* title, const char* heading, const char* text, std::int32_t question,
                          std::int16_t title_text_colour, std::int16_t title_fill_colour, std::int32_t return_state)
{
    // All three texts are required, so a caller without a heading must pass an empty string. A
    // null is reported and no screen opens.
    if (title == nullptr || heading == nullptr || text == nullptr) {
        REPORT_ERROR();
        return 0;
    }
    return open_message(title, heading, text, nullptr, question, title_text_colour, title_fill_colour, return_state);
}

int create_rich_message_screen(const char* title, const char* heading, const COMP_TEXT* text, std::int32_t question,
                               std::int16_t title_text_colour, std::int16_t title_fill_colour,
                               std::int32_t return_state)
{
    if (title == nullptr || heading == nullptr || text == nullptr) {
        REPORT_ERROR();
        return 0;
    }
    // From here the screen works from this string and no longer needs the caller's COMP_TEXT.
    const std::string rich = encode_rich_body(*text);
    return open_message(title, heading, nullptr, &rich, question, title_text_colour, title_fill_colour, return_state);
}

void draw_message_screen()
{
    SCREEN_MANAGER& screens = screen_manager();
    service<BACKGROUND_SERVICES>().set_default_background();
    draw_menubar(4, 0);
    screens.add_title(static_cast<std::int16_t>(screens.get_var(var_fill_colour)),
                      static_cast<std::int16_t>(screens.get_var(var_text_colour)), screens.get_var_text(var_title));
    screens.add_subtitle(screens.get_var_text(var_heading));
    if (const char* rich = screens.get_var_text(var_rich_body)) {
        std::unique_ptr<COMP_TEXT> body = decode_rich_body(rich);
        add_comp_text_area(110, 145, 780, 535, 0x2, 0, 16, 4, ink(colour_light_grey), body.get());
    } else {
        add_text_area(110, 145, 780, 535, 0x2, 0, 16, 4, ink(colour_light_grey), screens.get_var_text(var_text));
    }
    const std::int32_t question = screens.get_var(var_question);
    if (question != 0) {
        // Static, so the pointer given to the area request stays valid after this function
        // returns. No gets weight 3 and Yes weight 1.
        static const std::uint8_t weights[] = {3, 1};
        AREA_REQUEST a;
        // Question 1 places the pair in the same rectangle as the Ok button; any other non-zero
        // value uses the second set of coordinates.
        if (question == 1)
            a.x1 = 100, a.y1 = 555, a.x2 = 790, a.y2 = 590;
        else
            a.x1 = 0, a.y1 = 0, a.x2 = 3, a.y2 = 1;
        a.columns = 2;
        a.column_weights = weights;
        a.rows = 1;
        a.flags = 0x1;
        const std::int16_t area = screens.add_area(a);
        char text[32];
        format_message(text, "No");
        // The actions 1 for No, 2 for Yes and 3 for Ok are returned unchanged as the answer by
        // message_screen_event, so they must agree with the message_answer values used there for
        // keys.
        screens.add_cell_button(area, 0, 0, 0x30, ink(colour_grey), text_centred, 3, ink(colour_light_grey), text, 1, 0);
        format_message(text, "Yes");
        screens.add_cell_button(area, 1, 0, 0x30, ink(colour_grey), text_centred, 3, ink(colour_light_grey), text, 2, 0);
    } else {
        char text[32];
        format_message(text, "Ok");
        screens.add_button(100, 555, 790, 590, 0x30, ink(colour_grey), text_centred, 4, ink(colour_light_grey), text, 3, 0);
    }
}

std::int32_t message_screen_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    const DISPLAY* display = screens.current_display();
    // No object, an invalid one or one without an action all give 0, which sends the event on to
    // the keyboard test.
    const std::int32_t action =
        object != -1 && display != nullptr && display->valid_object(object) ? display->get_object_action(object) : 0;
    std::int32_t answer = 0;
    if (action >= 1 && action <= 5) {
        answer = action;
    } else if (action == 0) {
        const std::uint8_t key = input_state.last_character;
        // Enter or Y means yes when there is a question and ok otherwise. Escape or N gives no
        // even on a screen that only has Ok.
        if (key == 10 || key == 13 || key == 'Y' || key == 'y')
            answer = screens.get_var(var_question) != 0 ? message_answer::yes : message_answer::ok;
        else if (key == 27 || key == 'N' || key == 'n')
            answer = message_answer::no;
        // Uses up the key, so that it isn't read again as input for whatever screen comes next.
        if (answer != 0) input_state.last_character = 0;
    }
    if (answer == 0) {
        // Without an answer the menu bar gets the event first, and only if it returns 0 is the
        // object tried as a link, such as a hot word in the body.
        if (const std::int32_t result = process_menubar_event(object)) return result;
        return process_link_action(object);
    }
    screens.set_var(var_rich_body, 0);
    // The return state is copied out of this screen's variables before -9 is returned, next to the
    // answer it belongs to.
    screens.popup_return_state = screens.get_var(var_return_state);
    screens.popup_result = answer;
    return -9;
}
