// The pop-up that answers a friendly proposal from the news: "Friendly Match" in the invited club's home
// colours, "Invitation", "Accept the invitation to a friendly match with <club> on <date> ?" and "Back",
// "No" and "Yes". The proposal's "Respond" opens it with the item's owner and id in screen variables 0 and 1.
// An answer sets the request's state (3 accepted, 4 declined), writes it into the item (field 5, field 6 0),
// tells the requesting club's manager (news 7) and lets the friendlies act on it (a fixture once accepted).
#pragma once

#include <cstdint>

struct CLUB;
struct STAFF;

// The buttons' actions.
inline constexpr std::int32_t friendly_invitation_back = 1;
inline constexpr std::int32_t friendly_invitation_no = 2;
inline constexpr std::int32_t friendly_invitation_yes = 3;

// Opens the pop-up for the manager's (staff id) proposal; 1 when opened, 0 when the item or its request is
// not there any more (reported).
int open_friendly_invitation_screen(std::int32_t owner, std::int32_t item_id);
// The same, as the news responses call it.
int open_friendly_offer_response(const STAFF& manager, std::int32_t item_id);
void draw_friendly_invitation();
std::int32_t friendly_invitation_event(std::int16_t object);

// The page both invitation pop-ups share: the cover that hides the page below, the title in the invited
// club's home colours, "Invitation", the menu bar, the question and the Back, No and Yes buttons (2:1:1).
void draw_invitation_page(const CLUB* invited, const char* title, const char* question);
// The cover alone: the page of an invitation that is gone.
void draw_invitation_cover();
// The action of a clicked object (0 for none), and the menu bar's and links' answer to any other.
std::int32_t invitation_page_action(std::int16_t object);
std::int32_t invitation_page_other_event(std::int16_t object);
