// The part-exchange pick list over the bid screen. Its table is the squad view's (the same views, sort keys,
// filters and cells); what is its own is the choice of who may be offered, the pick and the refusal message.
#include "code/info/screens/part_exchange.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/blob_list.h"
#include "base/comp_text.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/bitmap_font.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "code/database/jobs.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/info/player_table.h"
#include "code/info/screens/club_screen.h"
#include "code/info/screens/squad_view_layout.h"
#include "code/services/backgrounds.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/managers.h"
#include "code/services/page_frame.h"
#include "code/services/person_screens.h"
#include "code/services/service_slot.h"
#include "code/services/transfer_screens.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"
#include "code/transfer/transfer_offer.h"

namespace {

namespace var {
// Variable slots of the pop-up. Slot 0 holds a pointer and is set on its own; slots 1 to 9 are
// integers filled in this order from the initial table in open_part_exchange_screen, so
// renumbering one means reordering that table.
constexpr int offer = 0, top_row = 1, area = 2, pick = 3, view = 4, sort = 5, scope = 6, stats_column = 7, attribute = 8,
              filter = 9;
}
// Action codes put on the buttons, menus and cells at drawing time and read back by the event
// function, where the object's parameter says which row or choice was clicked.
constexpr std::int32_t action_exchange = 1, action_pick = 2, action_back = 3, action_view = 4, action_scope = 5,
                       action_sort = 6, action_stat_sort = 7, action_attribute_sort = 8, action_filter = 9,
                       action_transfer_status = 10;
// Codes for the hot words. The event switch has no case for them, so clicks on them are passed on
// to the page frame.
constexpr std::int32_t link_club = 2005, link_person = 2007;
constexpr std::int32_t initial_filter = 0x154E21;
// The same code must go to available() when drawing and to open() on the click, or the value
// column would offer a screen other than the one it opens.
constexpr int transfer_status_code = 5;

// The variable keeps the address of the caller's shared_ptr, not a copy of it, so each draw or
// event sees the offer the holder has at that moment. Null when either the holder or its offer is
// missing, and callers test for that.
TRANSFER_OFFER* screen_offer()
{
    auto* holder = static_cast<std::shared_ptr<TRANSFER_OFFER>*>(sm().get_var_pointer(var::offer));
    return holder ? holder->get() : nullptr;
}

// Goes by the target's contract, not by his club field. Null when the target is not found, has no
// contract, or his contract names no known club; the draw function and the candidate choice both
// cope with that.
CLUB* selling_club_of(const TRANSFER_OFFER& offer)
{
    const STAFF* target = database_tables().staff.get(offer.player);
    const STAFF_CONTRACT* contract = target ? service<CONTRACT_MANAGER_SERVICES>().get_contract(*target) : nullptr;
    return contract ? database_tables().clubs.get(contract->club) : nullptr;
}

// Turns an empty slot into -1, the value that dealings_allow_part_exchange accepts as no obstacle.
std::int32_t slot_player(TRANSFER_OFFER* offer) { return offer ? offer->player : -1; }
// A plain function, since the dealings test takes function pointers and so cannot be given the
// market itself; it is fetched again on each call.
std::int32_t offer_slot_player(std::int32_t slot)
{
    const TRANSFER_MANAGER* market = get_transfer_manager();
    return market ? slot_player(market->get_offer_slot(slot)) : -1;
}
std::int32_t negotiation_slot_player(std::int32_t slot)
{
    const TRANSFER_MANAGER* market = get_transfer_manager();
    return market ? slot_player(market->get_negotiation_slot(slot)) : -1;
}

// The tests before the selling club is asked: a real player with playing data, not on loan or trial, whose
// job is playing, and not in other dealings.
bool may_be_offered(const STAFF& person, const TRANSFER_OFFER& offer)
{
    if (is_generated_person(person) || !database_tables().players.get(person.player)) return false;
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    if (contracts.has_loan_contract(person)) return false;
    if (const STAFF_CONTRACT* contract = contracts.get_contract(person); contract && contract->get_type() == contract_trial) return false;
    if (person.club_job != job_player) return false;
    const TRANSFER_MANAGER* market = get_transfer_manager();
    // Without a transfer manager there are no dealings to clash with, so the tests above are
    // enough.
    if (!market) return true;
    std::vector<std::int32_t> a, b;
    const int live = market->get_player_offers(person.id, nullptr, 0);
    // The searches run in order and stop at the first that finds something: any live offer refuses
    // him outright, and negotiations count only when no offer names him. The dealings test reads b
    // only when a is empty, so leaving b unfilled does not alter its answer.
    if (live == 0) market->get_part_exchange_offers(person.id, &a);
    if (live == 0 && a.empty()) market->get_part_exchange_negotiations(person.id, &b);
    return dealings_allow_part_exchange(live, a, b, offer.player, offer_slot_player, negotiation_slot_player);
}

// Stands in the table's first cell, which this list leaves blank.
void empty_cell(std::int16_t, int, int, const STAFF&) {}

// Formats a fixed text with an empty argument. It returns a string, not the local buffer, so the
// c_str() taken in a call stays valid until that call returns.
std::string label(const char* english)
{
    char text[200];
    format_message(text, english, "");
    return text;
}

void add_filter_menu()
{
    const std::int16_t button = sm().add_button(655, 145, 780, 165, box_opaque_raised, ink(colour_navy), text_centred, 1,
                                                ink(colour_white), label("Filter").c_str(), 0, 0);
    const std::int32_t filter = sm().get_var(var::filter);
    std::vector<TABLE_MENU_ITEM> items;
    int group = -1;
    for (const FILTER_ITEM& item : filter_items(false, false, false)) {
        // Stops at the first item of a group above 1, which relies on filter_items giving its
        // items in rising group order; an item of group 0 or 1 after that point would be lost.
        if (item.group > 1) break;
        // A null label makes the dividing row between two groups. The starting value -1 keeps one
        // from appearing above the first item.
        if (group != -1 && item.group != group) items.push_back({nullptr, 0, 0, false});
        group = item.group;
        items.push_back({item.label, action_filter, item.bit, (filter & item.bit) != 0});
    }
    items.push_back({nullptr, 0, 0, false});
    add_table_menu(button, items.data(), static_cast<int>(items.size()));
}

// Writes the message in the space of the table, for refusal 1 or 2 from part_exchange_refusal; any
// value but 1 gets the second wording.
void add_refusal_message(int refusal, const CLUB& buying, const CLUB& selling)
{
    char text[400];
    if (refusal == 1)
        format_message(text, "{}<%s - Club Name(e.g.Liverpool)>{} are not interested in a part-exchange deal.",
                       selling.short_name_attribute, selling.short_name_attribute, selling.short_name);
    else
        format_message(text, "No {}<%s - Club Name(e.g.Liverpool)>{} players are interested in moving to {}<%s - Club Name 2(e.g.Chelsea)>{}.",
                       buying.short_name_attribute, buying.short_name_attribute, selling.short_name_attribute, selling.short_name_attribute,
                       buying.short_name, selling.short_name);
    COMP_TEXT message(text);
    // The first wording does not mention the buying club, so its name becomes a link just in the
    // second.
    if (refusal != 1) message.add_hot_word(buying.short_name, link_club, buying.id);
    message.add_hot_word(selling.short_name, link_club, selling.id);
    // The text area is 325 high (210 to 535) and takes its row count as a byte. A line height of
    // 20 gives 16 rows; a height of 1 would give 325, which is held at 255. The lower limit of 1
    // prevents a division by zero.
    const int line = std::max(1, text_height(3));
    add_comp_text_area(110, 210, 780, 535, 0, 0, static_cast<std::uint8_t>(std::min(325 / line, 255)), 3, ink(colour_light_grey),
                       &message);
}

// Lets other screens open the list through the PART_EXCHANGE_PICKER interface without knowing this
// screen.
class PICKER : public PART_EXCHANGE_PICKER {
public:
    bool available() const override { return true; }
    int open_part_exchange_picker(std::shared_ptr<TRANSFER_OFFER>& working_offer) const override
    {
        // Passes the address of the caller's own shared_ptr, so a pick changes the caller's offer
        // and the caller must keep that pointer alive while the pop-up is open.
        return open_part_exchange_screen(&working_offer);
    }
};
const PICKER picker;

}  // namespace

const PART_EXCHANGE_PICKER& part_exchange_picker() { return picker; }

// He may be offered when nothing else involves him, or when his single part-exchange dealing is
// for this same target. With target 50, a = {4} passes if slot 4 is for player 50 or is empty, and
// fails if it is for player 60; a = {4, 7} fails whatever the slots hold.
bool dealings_allow_part_exchange(int live_offers, const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b,
                                  std::int32_t target, std::int32_t (*offer_player)(std::int32_t),
                                  std::int32_t (*negotiation_player)(std::int32_t))
{
    if (live_offers != 0) return false;
    if (a.empty() && b.empty()) return true;
    auto same_target = [target](std::int32_t player) { return player == -1 || player == target; };
    // One offer decides the matter by itself; b is not looked at then.
    if (a.size() == 1) return same_target(offer_player(a[0]));
    if (a.empty() && b.size() == 1) return same_target(negotiation_player(b[0]));
    return false;
}

// Sorts each person into one of three ends: listed, counted as a refusal, or dropped without a
// count. Just the counted ones can lead to a refusal message, so the order of the tests decides
// what the user is told.
PART_EXCHANGE_CANDIDATES choose_part_exchange_candidates(const std::vector<STAFF*>& list, const TRANSFER_OFFER& offer,
                                                         const CLUB* selling)
{
    PART_EXCHANGE_CANDIDATES out;
    // Without a selling club (a target under no contract) nobody can be offered.
    if (!selling) return out;
    TRANSFER_MANAGER* market = get_transfer_manager();
    const STAFF* viewer = screen_manager_at_screen();
    // The selling club's opinion is asked only when the manager at the screen belongs to the
    // buying club and the selling club is not run by a human.
    const bool ask_club = viewer && viewer->club == offer.buying_club &&
                          !service<MANAGER_SERVICES>().is_human_managed_club(*selling, 0, 1, nullptr, 0);
    for (STAFF* person : list) {
        if (!person || !may_be_offered(*person, offer)) continue;
        // Failing this test or the one above adds to neither count, so a list emptied by these two
        // alone shows no message.
        if (market && !market->can_approach_player(person, selling, nullptr, 1)) continue;
        // The shortlist manager answers for the selling club; without one the question is skipped
        // and the player goes on to the contract test.
        if (ask_club && market && market->shortlist_manager() &&
            !market->shortlist_manager()->would_take_player(person->id, selling->id, 0, 0)) {
            ++out.club_refusals;
            continue;
        }
        // A scratch contract, used to work out what he would ask of the selling club and then
        // discarded.
        STAFF_CONTRACT wanted;
        const double asked = wanted.set_to_desired_contract(*person, selling, -1, 2, job_player, nullptr, nullptr);
        const std::int64_t budget = service<FINANCE_SERVICES>().get_transfer_budget(*selling, person, 2);
        // Refused when he asks more than one and a half times the budget, with the fraction cut
        // off: a budget of 101 gives 151, so 151 passes and 151.5 does not. A negative budget
        // skips the test and lets him through.
        if (budget >= 0 && asked > static_cast<double>(static_cast<std::int64_t>(static_cast<double>(budget) * 1.5))) {
            ++out.player_refusals;
            continue;
        }
        out.listed.push_back(person);
    }
    return out;
}

// A message is due only when the list is empty, the offer has no exchange list yet and the squad
// view had somebody in it. The club's refusal outranks the players': 1 club refusal and 5 player
// refusals give 1. With both counts at 0 there is none.
int part_exchange_refusal(const PART_EXCHANGE_CANDIDATES& candidates, bool offer_has_list, bool squad_listed)
{
    if (!candidates.listed.empty() || offer_has_list || !squad_listed) return 0;
    if (candidates.club_refusals > 0) return 1;
    return candidates.player_refusals > 0 ? 2 : 0;
}

// Does not check for duplicates: the draw function keeps players already in the offer off the
// list, and another caller would have to do the same.
void pick_part_exchange_player(TRANSFER_OFFER& offer, const STAFF& person)
{
    if (!offer.part_exchange) offer.part_exchange = std::make_unique<std::vector<PART_EXCHANGE_ENTRY>>();
    PART_EXCHANGE_ENTRY entry{};
    entry.person = person.id;
    entry.terms = 0;
    entry.squad_status = 2;
    entry.job = 0;
    offer.part_exchange->push_back(entry);
    // Worked out in 64 bits, so the difference does not overflow before it is limited. A fee of
    // 1,000,000 less a value of 300,000 leaves 700,000; a fee of 200,000 less the same value would
    // be -100,000 and becomes 0.
    const std::int64_t fee = static_cast<std::int64_t>(offer.fee) - person.value;
    offer.fee = static_cast<std::int32_t>(fee < 0 ? 0 : fee);
}

int open_part_exchange_screen(std::shared_ptr<TRANSFER_OFFER>* holder)
{
    if (!holder || !*holder) return 0;
    // The variables are set after this succeeds, so a failed opening returns with none of them
    // changed.
    if (!sm().open_screen(draw_part_exchange_screen, part_exchange_screen_event, 1)) return 0;
    sm().set_var_pointer(var::offer, holder);
    // Values for variables 1 to 9 in order: for instance view is 65, sort 8 and scope 6. Pick mode
    // starts off, and the two column choices start at -1, meaning none chosen.
    const std::int32_t initial[9] = {0, 0, 0, 65, 8, 6, -1, -1, initial_filter};
    for (int v = 1; v <= 9; ++v) sm().set_var(v, initial[v - 1]);
    return 1;
}

void draw_part_exchange_screen()
{
    TRANSFER_OFFER* offer = screen_offer();
    DATABASE_TABLES& db = database_tables();
    CLUB* buying = offer ? db.clubs.get(offer->buying_club) : nullptr;
    STAFF* target = offer ? db.staff.get(offer->player) : nullptr;
    // The page cannot be drawn without the bidding club and the target. The selling club may be
    // missing: the background then falls back to the buying club, and the table stays empty.
    if (!buying || !target) return;
    CLUB* selling = selling_club_of(*offer);

    service<BACKGROUND_SERVICES>().set_club_background(selling ? selling : buying, 0, 0);
    std::uint16_t fill = colour_navy, text_colour = colour_white;
    get_club_kit_colours(buying, 1, &fill, &text_colour);
    sm().add_title(ink(fill), ink(text_colour), buying->short_name);
    char name[200] = {}, text[400];
    get_staff_name(target, name, sizeof name, 5);
    format_message(text, "Add Player To <%s - Player Name(e.g.Hadrow)>{} Transfer Bid", 100, name);
    COMP_TEXT subtitle(text);
    subtitle.add_hot_word(name, link_person, target->id);
    add_comp_text_area(100, 80, 790, 125, 0, 0, 1, 6, ink(colour_white), &subtitle);
    service<PAGE_FRAME_CALLS>().add_menubar();

    PLAYER_TABLE_MENUS menus;
    menus.view = sm().get_var(var::view);
    menus.sort = sm().get_var(var::sort);
    menus.scope = sm().get_var(var::scope);
    menus.view_action = action_view, menus.sort_action = action_sort, menus.scope_action = action_scope;
    // Group choices share the view action, so the event function handles both through
    // apply_view_choice.
    menus.group_action = action_view;
    add_player_table_menus(menus, 110, 145, 360);

    const bool pick = sm().get_var(var::pick) != 0;
    // The parameter is the mode to change to, 0 while picking and 1 otherwise, so the event
    // function can store it as it is.
    sm().add_button(660, 4, 785, 24, box_opaque_raised, ink(pick ? colour_green : colour_navy), text_centred, 1, ink(colour_white),
                    label("Exchange").c_str(), action_exchange, pick ? 0 : 1);
    add_filter_menu();
    const std::string heading = player_table_heading(menus.view, menus.sort, menus.scope, false);
    sm().add_text(110, 170, 780, 205, 0, 0, text_centred, 3, ink(colour_yellow), heading.c_str());

    BLOB_LIST list;
    build_player_list(buying, 0, static_cast<PLAYER_LIST_SORT>(menus.sort), 3, static_cast<std::uint8_t>(menus.scope),
                      static_cast<std::uint8_t>(sm().get_var(var::stats_column)), static_cast<std::uint8_t>(sm().get_var(var::attribute)),
                      static_cast<PLAYER_LIST_FILTER>(sm().get_var(var::filter)), &list, nullptr, nullptr, 0, nullptr, 0);
    std::vector<STAFF*> squad;
    // Reading starts from the cursor, so it must be put at the head before the first get_next.
    list.cursor = list.head;
    while (void* entry = list.get_next()) {
        STAFF* person = nullptr;
        // An entry holds the bytes of a STAFF pointer, not a STAFF, so the pointer is copied out
        // of it.
        std::memcpy(&person, entry, sizeof person);
        if (person) squad.push_back(person);
    }
    // Noted before the players already in the offer are removed, so it tells whether the squad
    // view itself had anyone.
    const bool squad_listed = !squad.empty();
    if (offer->part_exchange)
        for (const PART_EXCHANGE_ENTRY& entry : *offer->part_exchange) {
            const std::int32_t id = entry.person;  // a packed field: by value
            for (auto it = squad.begin(); it != squad.end(); ++it)
                if ((*it)->id == id) {
                    // Erasing invalidates the iterator, so the loop must end here; the next entry
                    // starts a new search.
                    squad.erase(it);
                    break;
                }
        }
    // Worked out again on each draw, so a change of filter or scope also changes the refusal
    // counts.
    const PART_EXCHANGE_CANDIDATES candidates = choose_part_exchange_candidates(squad, *offer, selling);

    SQUAD_ROWS rows;
    rows.club = buying;
    rows.view = menus.view;
    rows.sort = menus.sort;
    rows.scope = menus.scope;
    rows.first_cell = empty_cell;
    rows.first_heading = nullptr;
    rows.sort_action = action_sort, rows.stat_sort_action = action_stat_sort, rows.attribute_sort_action = action_attribute_sort;
    // Names carry the pick action only while Exchange is on; 0 gives them no action.
    rows.name_action = pick ? action_pick : 0;
    rows.exchange_marks = true;
    if (service<TRANSFER_ACTION_SCREENS>().available(transfer_status_code)) rows.value_action = action_transfer_status;
    const std::int16_t area = add_player_rows(rows, candidates.listed, 210, 535);
    // The message takes both clubs by reference, hence the test for a selling club.
    if (const int refusal = part_exchange_refusal(candidates, offer->part_exchange != nullptr, squad_listed); refusal && selling)
        add_refusal_message(refusal, *buying, *selling);
    // Puts back the scroll position saved by the event function. The area number is stored next,
    // because the event function needs it to read the position again.
    sm().set_area_top_row(area, sm().get_var(var::top_row));
    sm().set_var(var::area, area);

    sm().add_button(100, 555, 615, 590, box_opaque_raised, ink(colour_navy), text_centred, 3, ink(colour_white),
                    label("Back").c_str(), action_back, 0);
    const bool forward = !sm().at_last_screen();
    sm().add_button(620, 555, 790, 590, box_opaque_raised, ink(colour_navy), text_centred, 3, ink(forward ? colour_white : colour_grey),
                    label("Next").c_str(), forward ? event_result::forward : 0, 0);
}

std::int32_t part_exchange_screen_event(std::int16_t object)
{
    if (object == -1) return 0;
    // Saved before the action is handled, since a rebuild draws a new table and would otherwise
    // lose the scroll position.
    sm().set_var(var::top_row, sm().get_area_top_row(static_cast<std::int16_t>(sm().get_var(var::area))));
    const std::int32_t action = sm().get_object_action(object);
    const std::int32_t p = sm().get_object_param(object);
    switch (action) {
    case action_view: {
        const std::int32_t view = sm().get_var(var::view);
        // The penalty takers choice is ignored here, and the view stays as it was.
        const std::int32_t next = p == squad_view_bit::penalty_takers ? view : apply_view_choice(view, p);
        // An unchanged choice needs no rebuild and goes to the page frame instead.
        if (next == view) break;
        sm().set_var(var::view, next);
        return event_result::rebuild;
    }
    case action_filter: {
        const std::int32_t filter = sm().get_var(var::filter);
        const std::int32_t next = apply_filter_choice(filter, p);
        if (next == filter) break;
        sm().set_var(var::filter, next);
        return event_result::rebuild;
    }
    case action_scope:
        if (p == sm().get_var(var::scope)) break;
        sm().set_var(var::scope, p);
        return event_result::rebuild;
    case action_sort: sm().set_var(var::sort, apply_sort_choice(sm().get_var(var::sort), p)); return event_result::rebuild;
    case action_stat_sort:
    case action_attribute_sort: {
        const int column_var = action == action_stat_sort ? var::stats_column : var::attribute;
        // The new sort depends on the column chosen before, so it must be worked out before that
        // variable is overwritten below.
        sm().set_var(var::sort, apply_column_sort_choice(sm().get_var(var::sort), action == action_stat_sort ? 0x400 : 0x800,
                                                         sm().get_var(column_var), p));
        sm().set_var(column_var, p);
        return event_result::rebuild;
    }
    case action_back: return event_result::close_popup;
    // The Next button carries this result code as its action, so it is simply handed back.
    case event_result::forward: return event_result::forward;
    case action_exchange: sm().set_var(var::pick, p); return event_result::rebuild;
    case action_pick: {
        TRANSFER_OFFER* offer = screen_offer();
        const STAFF* person = database_tables().staff.get(p);
        // The parameter is the clicked person's id; he and the offer are looked up anew, as either
        // may be gone.
        if (!offer || !person) return 0;
        pick_part_exchange_player(*offer, *person);
        // One pick ends the pop-up; adding a second player means opening it again.
        return event_result::close_popup;
    }
    case action_transfer_status:
        if (const STAFF* person = database_tables().staff.get(p))
            if (service<TRANSFER_ACTION_SCREENS>().open(transfer_status_code, *person, -1)) return event_result::new_screen;
        return 0;
    default: break;
    }
    // Whatever this screen does not handle itself, hot words included, goes to the page frame.
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}
