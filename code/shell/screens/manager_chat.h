// Manager chat: the human managers of one game send each other one-line messages. Every human slot keeps a
// log of its last 19 lines; a line said by one manager enters every slot's log, and the others' menu bars
// show "Chat\nMessage" until they open the "Manager Chat" screen.
#pragma once

#include <array>
#include <cstdint>

struct STAFF;

inline constexpr int chat_log_lines = 19;
inline constexpr int chat_line_size = 102;
inline constexpr int chat_slot_count = 16;
// A said line ("  first second: text") fits its 102 bytes when the text is at most this less the names.
inline constexpr int chat_text_limit = 96;

struct MANAGER_CHAT_LINE {
    char text[chat_line_size] = {};
    std::int16_t sender = -1;  // the saying manager's human slot 0-15; -1 a line of the program
};

struct MANAGER_CHAT_LOG {
    std::array<MANAGER_CHAT_LINE, chat_log_lines> lines{};
    std::int16_t count = 0;
    std::int32_t new_message = 0;
    char typed[chat_line_size] = {};  // the manager's input line
};

struct MANAGER_CHAT {
    bool set_up = false;
    std::array<MANAGER_CHAT_LOG, chat_slot_count> logs{};
};

// The chat of this run of the program; reset_manager_chat empties it (a new program run).
MANAGER_CHAT& manager_chat();
void reset_manager_chat();
// Every log gets the welcome line (once per run of the program).
void set_up_manager_chat();
// The human slot 0-15 of a manager, or -1.
int chat_slot_of(const STAFF* manager);
// Adds "  first second: text" from the sayer's slot to every slot's log (the text cut to the limit left by
// the names) and sets every slot's new-message flag.
void say_chat_line(int sayer, const char* first, const char* second, const char* text);
// Whether a line waits in the manager's log.
bool chat_message_waiting(const STAFF& manager);

void draw_manager_chat_screen();
std::int32_t manager_chat_event(std::int16_t object);
// Opens the screen (not a pop-up) for the current manager: 1.
int open_manager_chat();
