// What the transfer screens share: the people and clubs they name, the working-offer slots, the live offers
// and the frame every one of them is drawn in.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "base/display/page_elements.h"
#include "code/transfer/screens/transfer_screens.h"

struct CLUB;
struct STAFF;
class TRANSFER_MANAGER;

namespace transfer_screens {

STAFF* person(std::int32_t id);
CLUB* club(std::int32_t id);
// The club of the person's main contract: none without one or on a trial contract.
CLUB* player_club(const STAFF& person);
// The human manager at the screen and his club (null when none).
STAFF* human_manager();
CLUB* human_club();
std::int32_t person_value(std::int32_t id);

// The manager's working-offer slot (0 the bid screen's, 1 the confirmation's); null without a manager.
std::shared_ptr<TRANSFER_OFFER>* working_slot(int which);
TRANSFER_OFFER* working_offer(int which);
void discard_working(int which);
// A fresh working offer: the bid of the manager's club for the player at his value.
std::shared_ptr<TRANSFER_OFFER> new_working_offer(const STAFF& player, const CLUB& bidder);
// The live offer in a slot, or null for -1, a slot outside the array or an empty one.
TRANSFER_OFFER* live_offer(std::int32_t slot);
TRANSFER_MANAGER* market();

std::string name(const STAFF* person, int format);
// A club's grammar code for its short name and for its full name (unknown without a club).
std::int32_t attribute(const CLUB* club);
std::int32_t full_attribute(const CLUB* club);
// The working offer made again as a copy of the live offer, or of its counter-proposal when `proposal` and
// it has one (no group of offers: the copy is the screen's own).
void copy_live_offer(std::shared_ptr<TRANSFER_OFFER>& holder, const STAFF& player, const CLUB& bidder, const TRANSFER_OFFER& live,
                     bool proposal);
std::string money(std::int64_t amount, int flags);

// The frame: the person's picture behind, the title (the club's full name in its home kit colours), the
// subtitle (font 6; no title without a club) and the dialog's body text (font 3) with its linked words.
void draw_frame(const STAFF* person, const CLUB* title_club);
void draw_subtitle(const char* text, std::initializer_list<TEXT_AREA_LINK> links = {});
void draw_body(const char* text, std::initializer_list<TEXT_AREA_LINK> links = {});
// The button bar at the foot, its columns in the given weights; a dimmed cell is grey text.
void draw_button_bar(const std::vector<BAR_BUTTON>& buttons, const std::vector<int>& weights);
// The clicked object's action (0 for none).
std::int32_t clicked_action(std::int16_t object);
std::int32_t clicked_parameter(std::int16_t object);
// The menu bar's and the linked names' handling of anything else.
std::int32_t frame_event(std::int16_t object);
// A stepper cell ("-" or "+") changed in place: a button with the action, the box and the fill when enabled,
// grey text without action otherwise.
void set_step_cell(std::int16_t object, bool enabled, std::int32_t action, std::int32_t box_flags, std::uint16_t fill);

}  // namespace transfer_screens

// Which of the dialogs, and whether the bid screen, a draw callback belongs to.
TRANSFER_SCREEN transfer_dialog_of(void (*draw)());
bool is_bid_screen_draw(void (*draw)());
