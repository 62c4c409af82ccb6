// What the screen manager's building and live-change operations hand to a display.
//
// OBJECT_REQUEST and AREA_REQUEST are one object or area added to a page. DISPLAY_CHANGE is one live change to a
// page between two rebuilds: applied at once to a local display, or handed to the network layer, which
// writes it as the display-protocol message of the same number for a remote PC.
#pragma once

#include <cstdint>
#include <string>

enum class CHANGE_KIND : std::uint8_t {
    drop_pc = 4,        // the PC is dropped from the game
    progress = 7,       // text, value, maximum
    object = 8,         // object, field, and the field's value
    redraw = 9,         // draw what changed
    play_sound = 10,    // token, pan, loop, text (the file)
    stop_sound = 11,    // channel (255: all)
    cancel_click = 17,  // forget a pending left click
    click_object = 19,  // object: what a left click anywhere on the page chooses
    print_dialog = 21,
    print_job = 22,
    begin_print_job = 23,  // value: the option
    end_print_job = 24,
    print_line = 25,       // text
    print_page_break = 26,
};

// The object fields a change of one object can set (the sub-codes of the object message).
enum class OBJECT_FIELD : std::uint8_t {
    type = 0,
    rect = 1,
    box_flags = 2,
    fill_colour = 3,
    highlight_colour = 4,
    text_format = 5,
    font = 6,
    text_colour = 7,
    text = 8,
    action = 9,
    parameter = 10,
};

struct DISPLAY_CHANGE {
    CHANGE_KIND kind = CHANGE_KIND::redraw;
    std::int16_t object = -1;
    OBJECT_FIELD field = OBJECT_FIELD::type;
    std::int32_t value = 0;  // the field's value, a progress value, a print option
    std::int32_t maximum = 0;
    std::int16_t rect[4] = {};
    std::string text;
    std::int32_t token = 0;
    std::uint8_t pan = 0;
    std::uint8_t loop = 0;
    std::uint8_t channel = 0;
};

struct OBJECT_REQUEST {
    std::int32_t type = 1;
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::int32_t column = 0, row = 0;
    std::int32_t box_flags = 0;
    std::int16_t fill_colour = 0;
    std::int16_t highlight_colour = 0;
    std::int32_t text_format = 0;
    std::int16_t font = 0;
    std::int16_t text_colour = 0;
    const char* text = nullptr;
    std::int32_t max_length = 0;
    std::int32_t action = 0;
    std::int32_t parameter = 0;
    std::int16_t area = -1;
};

struct AREA_REQUEST {
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint8_t columns = 1;
    const std::uint8_t* column_weights = nullptr;
    std::uint8_t rows = 1;
    const std::uint8_t* row_weights = nullptr;
    std::int32_t flags = 0;
    std::int16_t colour = 0;
    std::int16_t owner_object = -1;
};

// Box flags and text formats the ready-made elements use.
constexpr std::int32_t box_opaque_raised = 0x30;
constexpr std::int32_t box_line = 0x400;
constexpr std::int32_t text_centred = 12;
