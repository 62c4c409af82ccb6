/*
 * Supplies the building blocks that the competition question screens share: a boxed yes-or-no
 * question, a row of answer buttons and the opening of a pop-up for a news item. The two add
 * functions only put objects on the current screen; a click comes back to the caller's event
 * function as the action number given here. The opener leaves the item's owner and id in screen
 * variables, which is how the draw and event functions later find the item again.
 */
#include "code/comp/screens/confirm_question.h"

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"

void add_confirm_question(const char* question, std::int32_t no_action, std::int32_t yes_action)
{
    SCREEN_MANAGER& screens = screen_manager();
    AREA_REQUEST box;
    // The caption, question and buttons below use absolute coordinates inside this box, so moving
    // it means moving them as well.
    box.x1 = 150, box.y1 = 180, box.x2 = 649, box.y2 = 419;
    box.flags = box_opaque_raised;
    box.colour = ink(colour_navy);
    screens.add_area(box);
    char text[300];
    format_message(text, "Please Confirm");
    screens.add_text(160, 190, 639, 225, box_opaque_raised, ink(colour_dark_navy), text_centred, 3,
                     ink(colour_white), text);
    screens.add_text(160, 240, 639, 340, box_opaque_raised, ink(colour_navy),
                     text_format::word_wrap | text_format::top | text_centred, 3, ink(colour_white), question);
    format_message(text, "No");
    screens.add_button(180, 360, 379, 400, box_opaque_raised, ink(colour_dark_navy), text_centred, 2,
                       ink(colour_white), text, no_action, 0);
    format_message(text, "Yes");
    screens.add_button(420, 360, 619, 400, box_opaque_raised, ink(colour_dark_navy), text_centred, 2,
                       ink(colour_white), text, yes_action, 0);
}

void add_answer_row(std::span<const ANSWER_BUTTON> buttons, const std::uint8_t* weights)
{
    SCREEN_MANAGER& screens = screen_manager();
    AREA_REQUEST row;
    row.x1 = 100, row.y1 = 555, row.x2 = 790, row.y2 = 590;
    row.columns = static_cast<std::int16_t>(buttons.size());
    // The weights come without a length, so the array must hold one entry for each button, in the
    // same order as the buttons.
    row.column_weights = weights;
    row.flags = 0x1;
    // The returned index ties the cell buttons to this row; button i goes into column i.
    const std::int16_t strip = screens.add_area(row);
    char text[100];
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        format_message(text, buttons[i].label);
        screens.add_cell_button(strip, static_cast<std::int16_t>(i), 0, 0x30, ink(colour_grey), text_centred, 3,
                                ink(colour_light_grey), text, buttons[i].action, 0);
    }
}

int open_news_item_popup(void (*draw)(), std::int32_t (*event)(std::int16_t object), std::int32_t owner,
                         std::int32_t item_id)
{
    SCREEN_MANAGER& screens = screen_manager();
    // The variables are written only once the screen is open; a refused opening returns 0 and
    // leaves them alone.
    if (!screens.open_screen(draw, event, 1)) return 0;
    screens.set_var(0, owner);
    screens.set_var(1, item_id);
    return 1;
}
