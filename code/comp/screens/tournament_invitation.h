// The pop-up that answers an invitation to a friendly tournament from the news: the tournament's name in the
// invited club's home colours, "Invitation", "Accept the invitation to the <name> tournament starting on
// <date> ?" and "Back", "No" and "Yes" (the actions of the friendly invitation). The invitation's "Respond"
// opens it with the item's owner and id in screen variables 0 and 1. "Yes" accepts the place, "No" gives it
// up; either is written into the item (field 3), told to the organising club's manager (news 10) and lets the
// friendlies go on with the tournament's replies. A tournament gone meanwhile leaves the pop-up blank, and
// any click closes it.
#pragma once

#include <cstdint>

struct STAFF;

// Opens the pop-up for the manager's (staff id) invitation; 1 when opened, 0 when the item or its
// tournament is not there any more (reported).
int open_tournament_invitation_screen(std::int32_t owner, std::int32_t item_id);
// The same, as the news responses call it.
int open_tournament_invitation_response(const STAFF& manager, std::int32_t item_id);
void draw_tournament_invitation();
std::int32_t tournament_invitation_event(std::int16_t object);
