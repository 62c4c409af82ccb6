// "Select Media Response": the pop-up on which a human manager answers a press story from his news.
#pragma once

#include <cstdint>

#include "base/display/screen_manager.h"

struct STAFF;

inline constexpr std::int32_t media_response_ok = 4251;
inline constexpr std::int32_t media_response_cancel = 4252;
inline constexpr std::int32_t media_response_answer = 5253;  // parameter: the answer 1-3

// Opens the pop-up for the manager's news item; 0 (after an error report) without a manager or when the
// item is no longer in his news.
int open_media_response_screen(const STAFF& manager, std::int32_t item_id);
void draw_media_response_screen();
EVENT_RESULT media_response_screen_event(std::int16_t object);
// The prompt of a story of the subtype (club stories: `pundit` when a person spoke, else the media).
const char* media_response_prompt(int subtype, bool pundit);
