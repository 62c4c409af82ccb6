// What the subsystems' screens ask of the game shell beyond the menu bar: its message pop-ups and the
// record of a human slot. The shell installs it. Defaults: no pop-up opens (0) and no slot record (null).
#pragma once

#include <cstdint>

class COMP_TEXT;
struct CLUB;
struct STAFF;

// The menu and match state of one human slot (the last 16 person records). Kept in memory only.
struct HUMAN_SLOT_RECORD {
    std::uint8_t menu_mode = 0;             // 1 short menu, 2 game menu, 3 paused-match menu
    std::int32_t continue_forbidden = 0;    // the flag of the last draw_menubar call
    std::uint8_t blink_phase = 0;
    std::int32_t next_blink_time = 0;       // ticks; 0 not started
    std::int16_t date_line_object = -1;
    char date_line_text[200] = {};
    std::int16_t continue_button_object = -1;
    std::uint8_t continue_state = 1;        // 1 continue or waiting, 2 disabled, 3 latest scores
    std::int16_t indicator_object = -1;
    std::uint8_t indicator_state = 0;       // 0 empty, 1 news, 2 chat message, 3 players waiting
    std::int32_t waiting_count = 0;
    std::int32_t total_count = 0;
    const void* watched_match = nullptr;    // kept by the match day and the match screens
    const CLUB* watched_side = nullptr;
    std::int32_t match_screen_flag = 0;
    std::int32_t countdown_running = 0;
    std::int32_t countdown_seconds_shown = 0;
};

// The choices of the game option "Print To".
inline constexpr int print_to_paper_only = 0, print_to_file_only = 1, print_to_file_and_paper = 2;

class SCREEN_SHELL_SERVICES {
public:
    virtual ~SCREEN_SHELL_SERVICES() = default;
    // A question or notice pop-up (question 0 "Ok", 1 "No" and "Yes"); 1 when it opened.
    virtual int create_message_screen(const char* /*title*/, const char* /*heading*/, const char* /*text*/,
                                      std::int32_t /*question*/, std::int16_t /*title_text_colour*/,
                                      std::int16_t /*title_fill_colour*/, std::int32_t /*return_state*/) const
    {
        return 0;
    }
    // The same with a body of clickable words (the pop-up keeps a copy).
    virtual int create_rich_message_screen(const char* /*title*/, const char* /*heading*/, const COMP_TEXT* /*text*/,
                                           std::int32_t /*question*/, std::int16_t /*title_text_colour*/,
                                           std::int16_t /*title_fill_colour*/, std::int32_t /*return_state*/) const
    {
        return 0;
    }
    // The file selector (mode 0 choose a file, 1 enter a name, 2 delete; `folder` a buffer of 260 bytes
    // that outlives the pop-up); the path comes back in the screen manager's popup_path. 1 when it opened.
    virtual int create_file_selector_screen(const char* /*title*/, const char* /*heading*/, std::int32_t /*mode*/,
                                            char* /*folder*/, const char* /*extension*/, const char* /*default_name*/,
                                            int (*/*test*/)(const char*), std::int16_t /*title_text_colour*/,
                                            std::int16_t /*title_fill_colour*/, std::int32_t /*return_state*/) const
    {
        return 0;
    }
    // The game option "Print To": where the screens' printouts go. Default: a file, as on a machine without a
    // printer.
    virtual int print_target() const { return print_to_file_only; }
    // The record of the person's human slot (null person: the manager at the screen); null when none.
    virtual HUMAN_SLOT_RECORD* get_human_slot_record(const STAFF* /*person*/) const { return nullptr; }
};
