// The pop-up "Create Staff Note" / "Edit Staff Note" with which the current manager keeps a note about a
// person: its text, a reminder one week or one month ahead, and a reason.
#pragma once

#include <cstdint>

#include "base/display/screen_manager.h"

inline constexpr std::int32_t staff_note_action_reason = 3;
inline constexpr std::int32_t staff_note_action_cancel = 4;
inline constexpr std::int32_t staff_note_action_confirm = 5;
inline constexpr std::int32_t staff_note_action_delete = 6;
inline constexpr std::int32_t staff_note_action_reminder = 7;
inline constexpr std::int32_t staff_note_action_typing = 8;

// Opens the pop-up for the person; 1 when opened.
int open_staff_note_screen(std::int32_t person);
void draw_staff_note_screen();
EVENT_RESULT staff_note_screen_event(std::int16_t object);
