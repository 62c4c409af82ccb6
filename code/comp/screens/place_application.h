// The Intertoto invitation as a pop-up page: the cup's background, the menu bar, its name as the title in its
// colours, "Please Confirm", "Apply for the one English ... place ?" with the cup's name as a link to its
// screen, and "No" and "Yes". The invitation's "Respond" opens it with the item's owner and id in screen
// variables 0 and 1. "Yes" makes the club of the item's field 1 an applicant and marks the item answered and
// applied (fields 0 and 3 set to 1); "No" marks it answered and declined (field 0 1, field 3 0).
#pragma once

#include <cstdint>

struct STAFF;

// The buttons' actions.
inline constexpr std::int32_t place_application_no = 1;
inline constexpr std::int32_t place_application_yes = 2;

// Opens the pop-up for the manager's (staff id) invitation; 1 when opened, 0 when there is no seeding, no such
// invitation or it has its answer.
int open_place_application_screen(std::int32_t owner, std::int32_t item_id);
// The same, as the news responses call it.
int open_place_application_response(const STAFF& manager, std::int32_t item_id);
void draw_place_application();
std::int32_t place_application_event(std::int16_t object);
