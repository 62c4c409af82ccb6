/*
 * Supplies the lookups, offer handling and page drawing that the transfer screens build on. Ids
 * become records through the database tables, and a missing person, club or manager mostly comes
 * back as null, 0 or an empty string. The offer being edited lives in a slot belonging to the
 * human manager at the screen, so everything about it goes through that manager first; copying a
 * live offer gives the screen a separate object to edit. The drawing helpers add to the current
 * screen, and the click helpers read back the action and parameter stored on its objects.
 */
#include "code/transfer/screens/transfer_screen_parts.h"

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/backgrounds.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/human_managers.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"
#include "code/transfer/transfer_manager.h"

namespace transfer_screens {

namespace {
}  // namespace

STAFF* person(std::int32_t id) { return database_tables().staff.get(id); }
CLUB* club(std::int32_t id) { return database_tables().clubs.get(id); }

CLUB* player_club(const STAFF& who)
{
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(who);
    // Type 5 is the trial contract: a player on trial counts as having no club here, even though
    // the contract names one.
    if (!contract || contract->get_type() == 5) return nullptr;
    return club(contract->club);
}

STAFF* human_manager() { return screen_manager().player().manager; }

CLUB* human_club()
{
    const STAFF* manager = human_manager();
    return manager ? club(manager->club) : nullptr;
}

std::int32_t person_value(std::int32_t id)
{
    const STAFF* who = person(id);
    return who ? who->value : 0;
}

// Returns the address of the shared pointer, not the offer, so a caller can put a new offer in the
// slot or empty it. A slot that exists may still hold no offer, so null here and null in
// working_offer mean different things.
std::shared_ptr<TRANSFER_OFFER>* working_slot(int which)
{
    const STAFF* manager = human_manager();
    return manager ? service<HUMAN_MANAGER_SERVICES>().get_offer_list(*manager, which) : nullptr;
}

TRANSFER_OFFER* working_offer(int which)
{
    std::shared_ptr<TRANSFER_OFFER>* slot = working_slot(which);
    return slot ? slot->get() : nullptr;
}

void discard_working(int which)
{
    // Only the slot's reference is dropped; the offer itself lives on while another shared pointer
    // holds it.
    if (std::shared_ptr<TRANSFER_OFFER>* slot = working_slot(which)) slot->reset();
}

std::shared_ptr<TRANSFER_OFFER> new_working_offer(const STAFF& player, const CLUB& bidder)
{
    auto offer = std::make_shared<TRANSFER_OFFER>();
    offer->init_transfer_offer(&player, &bidder, player.value);
    return offer;
}

TRANSFER_MANAGER* market() { return get_transfer_manager(); }

TRANSFER_OFFER* live_offer(std::int32_t slot)
{
    TRANSFER_MANAGER* manager = market();
    // The range is checked before the manager is asked, so the -1 that means no live offer never
    // reaches get_offer_slot.
    if (!manager || slot < 0 || slot >= manager->offer_capacity()) return nullptr;
    return manager->get_offer_slot(slot);
}

std::string name(const STAFF* who, int format)
{
    char text[128] = "";
    if (who) get_staff_name(who, text, sizeof text, static_cast<std::uint8_t>(format));
    return text;
}

std::int32_t attribute(const CLUB* c) { return c ? c->short_name_attribute : GRAMMAR_UNKNOWN; }
std::int32_t full_attribute(const CLUB* c) { return c ? c->name_attribute : GRAMMAR_UNKNOWN; }

void copy_live_offer(std::shared_ptr<TRANSFER_OFFER>& holder, const STAFF& player, const CLUB& bidder, const TRANSFER_OFFER& live,
                     bool proposal)
{
    // A new object is put in the holder before the copy, so the assignment below cannot overwrite
    // an offer that someone else still shares. The live offer must not be owned by this holder
    // alone, because it is read after the replacement.
    holder = new_working_offer(player, bidder);
    TRANSFER_MANAGER* tm = market();
    const std::int32_t negotiation = live.negotiation;
    // The counter-proposal is used only if asked for, if the offer has a negotiation and if that
    // slot yields one; in every other case the live offer itself is copied.
    const TRANSFER_OFFER* counter = proposal && negotiation != -1 && tm ? tm->get_negotiation_slot(negotiation) : nullptr;
    *holder = counter ? *counter : live;
    // Must come after the assignment, which would bring the live offer's group back in.
    holder->player_offers.reset();
}

std::string money(std::int64_t amount, int flags)
{
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    char text[64] = "";
    // The same flags go to both calls, so the amount is converted and written under one set of
    // display rules.
    finance.format_money(text, sizeof text, finance.get_display_amount(amount, flags), flags);
    return text;
}

void draw_frame(const STAFF* who, const CLUB* title_club)
{
    SCREEN_MANAGER& screens = screen_manager();
    service<BACKGROUND_SERVICES>().set_staff_background(who, 0, 0);
    // Without a club the person's background is already set, and only the title is left out.
    if (!title_club) return;
    std::uint16_t fill = colour_navy, text_ink = colour_white;
    if (title_club) get_club_kit_colours(title_club, 1, &fill, &text_ink);
    screens.add_title(ink(fill), ink(text_ink), title_club->name);
}

void draw_subtitle(const char* text, std::initializer_list<TEXT_AREA_LINK> links)
{
    // The subtitle's names are not linked: the subtitle's own font and fitting keep a long name on its line.
    static_cast<void>(links);
    screen_manager().add_subtitle(text);
}

void draw_body(const char* text, std::initializer_list<TEXT_AREA_LINK> links)
{
    const int height = text_height(3);
    // The row count must fit a byte. A text height of 15 gives 405 / 15 = 27 rows, a height of 1
    // is cut from 405 to 255, and a height of 0 gives one row instead of a division by zero.
    const int rows = height > 0 ? 405 / height : 1;
    add_text_area(110, 140, 780, 545, box_opaque_raised, ink(colour_navy), static_cast<std::uint8_t>(rows > 255 ? 255 : rows),
                  3, ink(colour_white), text, links);
}

void draw_button_bar(const std::vector<BAR_BUTTON>& buttons, const std::vector<int>& weights)
{
    SCREEN_MANAGER& screens = screen_manager();
    int total = 0;
    for (const int w : weights) total += w;
    if (total <= 0) return;
    const int left = 100, right = 790;
    int x = left, sum = 0;
    for (std::size_t i = 0; i < buttons.size() && i < weights.size(); ++i) {
        sum += weights[i];
        // Each edge comes from the running sum, so rounding never adds up and the last cell ends
        // exactly at 790. Weights 2, 1, 1 give edges at 445, 617 and 790.
        const int x2 = left + (right - left) * sum / total;
        char text[100];
        format_message(text, buttons[i].text);
        // A cell without an action is drawn like a dimmed one, as plain text, so it never looks
        // clickable.
        if (buttons[i].dimmed || buttons[i].action == 0)
            screens.add_text(x, 555, x2, 590, box_opaque_raised, ink(colour_dark_navy), text_centred, 2, ink(colour_grey), text);
        else
            screens.add_button(x, 555, x2, 590, box_opaque_raised, ink(colour_dark_navy), text_centred, 2, ink(colour_white), text,
                               buttons[i].action, 0);
        x = x2;
    }
}

std::int32_t clicked_action(std::int16_t object)
{
    const DISPLAY* display = screen_manager().current_display();
    return object < 0 || !display ? 0 : display->get_object_action(object);
}

std::int32_t clicked_parameter(std::int16_t object)
{
    const DISPLAY* display = screen_manager().current_display();
    return object < 0 || !display ? 0 : display->get_object_param(object);
}

// The type, action, box, fill and text colour change together; a disabled cell also loses its
// action, so clicked_action gives 0 for it.
void set_step_cell(std::int16_t object, bool enabled, std::int32_t action, std::int32_t box_flags, std::uint16_t fill)
{
    SCREEN_MANAGER& screens = screen_manager();
    screens.set_object_type(object, enabled ? 2 : 1);
    screens.set_object_action(object, enabled ? action : 0);
    screens.set_object_flags(object, enabled ? box_flags : 0);
    screens.set_object_fill_colour(object, enabled ? fill : 0);
    screens.set_object_text_colour(object, enabled ? colour_white : colour_grey);
}

std::int32_t frame_event(std::int16_t object)
{
    // A negative number means no object was clicked, so the event ends here and the page frame is
    // not asked.
    if (object < 0) return event_result::handled;
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}

}  // namespace transfer_screens

std::int32_t exchange_value(std::int32_t person) { return transfer_screens::person_value(person); }
