// The General Info page of the club screen ("Finances & Info" for the human manager's own club) and the texts
// it is built from.
#pragma once

#include <cstdint>

// The page's views (variable 27).
namespace info_view_bit {
inline constexpr std::int32_t general = 1, finances = 2, income = 4, expenditure = 8, stats = 16;
}

// The view shown for a chosen one: another club or a national side sees General Info in place of the money
// tables.
std::int32_t shown_info_view(std::int32_t view, bool own_club_side);
// The texts of the rows (English formats, through format_message): the professional status, the finances
// ("Bankrupt" only once receivers are in), the training ground and the ground's facilities.
const char* club_status_text(int status);
const char* finance_state_text(int state, bool receivers);
const char* training_ground_text(int level, int reputation);
void facilities_text(std::int32_t capacity, std::int32_t seated, bool roof, bool heating, char* text, int length);

void draw_club_info_view(int top, int bottom);
std::int32_t club_info_view_event(std::int16_t object);
