// The club action button of a club's title row, the confirmations it asks and their answers. An answer finds
// its arrangement again from the manager's club (the friendlies' pending request, tour or tournament); when
// it is gone, or the club no longer fits it, nothing is recorded.
#include <cstdio>

#include "base/display/colours.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "code/comp/friendly.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/info/screens/friendly_screens.h"
#include "code/scouting/scout_manager.h"
#include "code/services/human_managers.h"
#include "code/services/managers.h"
#include "code/services/screen_shell.h"
#include "code/services/service_slot.h"
#include "code/services/shell_screens.h"

namespace {

// Return-state codes of the confirmations.
constexpr std::int32_t ask_scout = 65, ask_friendly = 12, ask_tour = 13, ask_withdraw = 14, ask_tournament = 15;

const STAFF* current_manager() { return service<HUMAN_MANAGER_SERVICES>().current_human_manager(); }

// Null when no manager is at the screen or his club id finds no club; choose_club_action then
// skips the friendly invitations.
CLUB* own_club()
{
    const STAFF* manager = current_manager();
    return manager ? database_tables().clubs.get(manager->club) : nullptr;
}

// A national side pairs with a national side and a club with a club. An unknown club on either
// side gives false, so an arrangement whose organiser is not found matches nothing. Comparing with
// 0 first makes any two non-zero answers count as the same kind.
bool same_kind(const CLUB* a, const CLUB* b) { return a && b && (is_national_team(a) != 0) == (is_national_team(b) != 0); }

// The tour's first entry without an opponent, or null.
FRIENDLY_REQUEST* open_tour_entry(FRIENDLY_TOUR& tour)
{
    // A home below 0 marks an entry as open. entry_count limits the scan to the entries in use,
    // friendly_tour_entries to the size of the array. The result points into the tour itself, so
    // it must not outlive it.
    for (int e = 0; e < tour.entry_count && e < friendly_tour_entries; ++e)
        if (tour.entries[static_cast<std::size_t>(e)].home < 0) return &tour.entries[static_cast<std::size_t>(e)];
    return nullptr;
}

bool holds_place(const FRIENDLY_TOURNAMENT& slot, std::int32_t club)
{
    for (std::int32_t team : slot.teams)
        if (team == club) return true;
    return false;
}

// Without a club to take kit colours from, the box stays white on navy. Caption and heading are
// used as format texts, while text arrives already formatted and is passed on as it is.
void ask(const CLUB* coloured, const char* caption, const char* heading, const char* text, bool question, std::int32_t code)
{
    std::uint16_t fill = colour_navy, ink_colour = colour_white;
    if (coloured) get_club_kit_colours(coloured, 1, &fill, &ink_colour);
    char c[200], h[200];
    // A heading may carry a translator's note ("Unavailable<%s - COMMENT - ...>"): its slot gets "".
    format_message(c, caption, "");
    format_message(h, heading, "");
    // A plain notice passes 0 as its return state, so closing it leaves process_club_action no
    // answer to handle. A question passes its ask_ code, which comes back in popup_return_state.
    service<SCREEN_SHELL_SERVICES>().create_message_screen(c, h, text, question ? 1 : 0, ink(ink_colour), ink(fill),
                                                          question ? code : 0);
}

void club_name(const CLUB& club, char* name, int size) { std::snprintf(name, static_cast<std::size_t>(size), "%s", club.short_name); }

// Runs after a "Yes", when the arrangement may have changed since the question was drawn. Each
// friendly case therefore looks its record up again and returns rebuild, with nothing recorded,
// when the record or the club no longer fits.
std::int32_t answer(const CLUB& club, std::int32_t code)
{
    FRIENDLY* friendly = get_friendly();
    switch (code) {
    case ask_scout:
        // The page stays: ending the manager's turn for a scout's assignment would be a fault.
        // The id by value: the club record is packed, its id not aligned for a pointer to it.
        if (SCOUT_MANAGER* scouts = get_scout_manager(); scouts && scouts->is_picking_club()) {
            const std::int32_t id = club.id;
            scouts->set_picked_club(&id);
        }
        return event_result::rebuild;
    case ask_friendly: {
        FRIENDLY_REQUEST* request = friendly ? friendly->find_human_friendly_request() : nullptr;
        if (!request || !same_kind(database_tables().clubs.get(request->requester), &club)) return event_result::rebuild;
        // The requester already holds one side and the club takes the other. With requester 10, a
        // request whose home is 10 gets this club as away; one whose home is still -1 gets it as
        // home.
        if (request->home == request->requester) request->away = club.id;
        else request->home = club.id;
        friendly->send_friendly_request(request);
        request->choosing = 0;
        return event_result::close_popups;
    }
    case ask_tour: {
        FRIENDLY_TOUR* tour = friendly ? friendly->find_human_tournament_request() : nullptr;
        // The club must belong to the toured nation and an entry must still be open; otherwise
        // there is no day to give it.
        if (!tour || std::int32_t{club.nation} != tour->nation || !open_tour_entry(*tour)) return event_result::rebuild;
        friendly->add_tour_invitation(tour, club.id);
        open_tour_entry(*tour);
        // Goes over the whole tour, not just the entry filled now, and sends a request for each
        // entry that has a home club, stands at friendly_asked and was not sent before.
        for (int e = 0; e < tour->entry_count && e < friendly_tour_entries; ++e) {
            FRIENDLY_REQUEST& entry = tour->entries[static_cast<std::size_t>(e)];
            if (entry.home < 0 || entry.state != friendly_asked || entry.choosing == 2) continue;
            // 2 marks the entry as sent and is set before the request is made, so a later
            // invitation to the same tour passes it over, even if request_friendly returned null.
            entry.choosing = 2;
            if (FRIENDLY_REQUEST* request = friendly->request_friendly(tour->organiser, entry.date, entry.home, 0))
                friendly->send_friendly_request(request);
        }
        tour->choosing = 0;
        return event_result::close_popups;
    }
    case ask_withdraw:
    case ask_tournament: {
        FRIENDLY_TOURNAMENT* slot = friendly ? friendly->find_human_tournament_slot() : nullptr;
        const bool invite = code == ask_tournament;
        // Stops when there is nothing to change: an invitation for a club that already holds a
        // place (true == true), or a withdrawal for one that holds none (false == false).
        if (!slot || holds_place(*slot, club.id) == invite) return event_result::rebuild;
        friendly->invite_to_human_tournament(club.id, invite ? 1 : 0);
        slot->screen_open = 0;
        // A non-zero screen_value is used up once: it is cleared and the slot index goes out as
        // the popup result. State 16 lies outside the states process_club_action takes (65 and 12
        // to 15), so that function leaves it alone.
        if (slot->screen_value) {
            slot->screen_value = 0;
            sm().popup_return_state = 16;
            sm().popup_result = slot->slot_index;
        }
        return event_result::close_popups;
    }
    default: return 0;
    }
}

}  // namespace

// The order of the tests is the priority, as the first that fits decides the single button:
// choosing a club, then scouting, then a pending friendly, tour or tournament, then a vacant job.
// 0 means no button.
std::int32_t choose_club_action(const CLUB& club)
{
    CLUB* side = const_cast<CLUB*>(&club);
    const SHELL_SCREEN_OPENERS& openers = service<SHELL_SCREEN_OPENERS>();
    const bool human = service<MANAGER_SERVICES>().is_human_managed_club(club, 1, 1, nullptr, 0);
    // While a club is being chosen nothing else is offered: a club without a human manager in a
    // playable league can be taken, and any other gets 0 at once. The opener is a callback that
    // may be unset, hence the test before the call.
    if (openers.is_choosing_club && openers.is_choosing_club())
        return !human && club_is_in_playable_league(side) ? club_action::take_control : 0;
    const SCOUT_MANAGER* scouts = get_scout_manager();
    if (scouts && scouts->is_picking_club() && !scouts->is_club_watched(club.id) && !is_national_team(&club)) return club_action::scout;
    const CLUB* own = own_club();
    FRIENDLY* friendly = get_friendly();
    // A manager cannot invite his own club. When an arrangement is pending but the club is of the
    // wrong kind or nation, the search goes on to the next arrangement.
    if (own && own->id != club.id && friendly) {
        if (const FRIENDLY_REQUEST* request = friendly->find_human_friendly_request();
            request && same_kind(database_tables().clubs.get(request->requester), &club))
            return club_action::invite_request;
        if (const FRIENDLY_TOUR* tour = friendly->find_human_tournament_request();
            tour && std::int32_t{club.nation} == tour->nation && same_kind(database_tables().clubs.get(tour->organiser), &club))
            return club_action::invite_tour;
        if (const FRIENDLY_TOURNAMENT* slot = friendly->find_human_tournament_slot();
            slot && same_kind(database_tables().clubs.get(slot->organiser), &club))
            return holds_place(*slot, club.id) ? club_action::uninvite : club_action::invite_tournament;
    }
    if (!get_club_manager(side) && club_is_in_playable_league(side)) return club_action::apply_for_job;
    return 0;
}

// Returns 1 when a button was added and 0 when there is no club or no action for it. The action
// code is stored in the button, and process_club_action reads it back on a click.
int add_club_action_button(const CLUB* club, std::int16_t text_colour, std::int16_t fill_colour)
{
    if (!club) return 0;
    const std::int32_t action = choose_club_action(*club);
    if (!action) return 0;
    // Stands for the three invitations (request, tour, tournament); the other four actions replace
    // it below.
    const char* label = "Invite Club";
    if (action == club_action::take_control) label = "Take Control";
    else if (action == club_action::apply_for_job) label = "Apply for Job";
    else if (action == club_action::uninvite) label = "Uninvite Club";
    else if (action == club_action::scout) label = "Scout Club";
    char text[100];
    format_message(text, label);
    sm().add_button(660, 4, 785, 24, box_opaque_raised, fill_colour, text_centred, 1, text_colour, text, action, 0);
    return 1;
}

// Called for two things: the answer to a confirmation, recognised by popup_return_state, and a
// click on the button. The answer is handled first.
std::int32_t process_club_action(std::int16_t object)
{
    const DATABASE_TABLES& db = database_tables();
    const CLUB* club = db.clubs.get(sm().get_var(0));
    const std::int32_t code = sm().popup_return_state;
    if (code == ask_scout || (code >= ask_friendly && code <= ask_tournament)) {
        const bool yes = sm().popup_result == 2;
        // State and result are cleared before answer() runs, so the same reply is not taken twice.
        // Clearing them afterwards would wipe out the state 16 and slot index that a tournament
        // answer may set.
        sm().popup_return_state = 0;
        sm().popup_result = 0;
        if (yes && club) return answer(*club, code);
        // After a "No", or when the club is gone, the object is dropped so that it is not taken
        // for a click; the next test then returns 0.
        object = -1;
    }
    if (!club || object < 0) return 0;
    const std::int32_t action = sm().get_object_action(object);
    if (action < club_action::take_control || action > club_action::scout) return 0;
    const SHELL_SCREEN_OPENERS& openers = service<SHELL_SCREEN_OPENERS>();
    FRIENDLY* friendly = get_friendly();
    char name[100], date[120], text[600];
    club_name(*club, name, sizeof name);
    const int gender = club->short_name_attribute;
    switch (action) {
    case club_action::take_control:
        if (openers.take_control) openers.take_control(club->id);
        return event_result::new_screen;
    case club_action::apply_for_job:
        if (!current_manager() || !openers.apply_for_job) return 0;
        openers.apply_for_job(club->id);
        return event_result::new_screen;
    case club_action::scout: {
        const SCOUT_MANAGER* scouts = get_scout_manager();
        if (scouts && scouts->is_club_watched(club->id)) {
            format_message(text, "{}<%s - club>{} are currently being watched by one of your scouts.", gender, gender, name);
            ask(club, "Assign Scout", "Club Already Being Watched", text, false, 0);
        } else {
            format_message(text, "Send scout to watch all {}<%s - club>{} matches ?", gender, gender, name);
            ask(club, "Assign Scout ?", "Please Confirm", text, true, ask_scout);
        }
        return event_result::new_screen;
    }
    case club_action::invite_request: {
        FRIENDLY_REQUEST* request = friendly ? friendly->find_human_friendly_request() : nullptr;
        if (!request) return event_result::rebuild;
        const CLUB* requester = db.clubs.get(request->requester);
        // Both checks must agree; the second is not asked when the first already says no.
        const bool free = friendly->is_club_free(request->date, club->id, arrange_plain) &&
                          friendly->check_club_available(club->id, request->date, nullptr, nullptr, nullptr, {}, arrange_plain, 1) == club_free;
        if (!free && request->date.year < 2001) request->date = game_state().today.add_days(7);
        request->date.format_long(date, sizeof date, 255);
        if (!free) {
            format_message(text, "{}<%s - club>{} are unavailable for a friendly match on {}<%s - date>.", gender, gender,
                           GRAMMAR_UNKNOWN, name, date);
            ask(requester, "Invite For Friendly", "Unavailable<%s - COMMENT - unavailable for friendly>", text, false, 0);
        } else if (request->home >= 0) {
            // A home side already set means the requester plays at home and the club is invited;
            // otherwise the club would be the host and is challenged instead. answer() fills the
            // missing side by the same distinction.
            format_message(text, "Invite {}<%s - club>{} for a friendly match on {}<%s - date> ?", gender, gender,
                           GRAMMAR_UNKNOWN, name, date);
            ask(requester, "Invite For Friendly", "Please Confirm", text, true, ask_friendly);
        } else {
            format_message(text, "Challenge {}<%s - club>{} to a friendly match on {}<%s - date> ?", gender, gender,
                           GRAMMAR_UNKNOWN, name, date);
            ask(requester, "Offer Friendly", "Please Confirm", text, true, ask_friendly);
        }
        return event_result::new_screen;
    }
    case club_action::invite_tour: {
        // In spite of its name this call gives the pending tour; a tournament comes from
        // find_human_tournament_slot.
        FRIENDLY_TOUR* tour = friendly ? friendly->find_human_tournament_request() : nullptr;
        if (!tour) return event_result::rebuild;
        const CLUB* organiser = db.clubs.get(tour->organiser);
        const FRIENDLY_REQUEST* entry = open_tour_entry(*tour);
        // With no open entry left, today's date merely fills the refusal text: free is false
        // without an entry.
        const DATE day = entry ? entry->date : game_state().today;
        const bool free = entry && friendly->is_club_free(day, club->id, arrange_plain) &&
                          friendly->check_club_available(club->id, day, nullptr, nullptr, nullptr, {}, arrange_plain, 1) == club_free;
        day.format_long(date, sizeof date, 255);
        if (free) {
            format_message(text, "Invite {}<%s - club>{} for a friendly match on {}<%s - date> ?", gender, gender,
                           GRAMMAR_UNKNOWN, name, date);
            ask(organiser, "Invite For Friendly", "Please Confirm", text, true, ask_tour);
        } else {
            format_message(text, "{}<%s - club>{} are unavailable for a friendly match on {}<%s - date>.", gender, gender,
                           GRAMMAR_UNKNOWN, name, date);
            ask(organiser, "Invite For Friendly", "Unavailable<%s - COMMENT - unavailable for friendly>", text, false, 0);
        }
        return event_result::new_screen;
    }
    // Uninvite and the tournament invitation share this case, since both need the slot, its
    // organiser and its start date.
    default: {
        FRIENDLY_TOURNAMENT* slot = friendly ? friendly->find_human_tournament_slot() : nullptr;
        if (!slot) return event_result::rebuild;
        const CLUB* organiser = db.clubs.get(slot->organiser);
        slot->start.format_long(date, sizeof date, 255);
        // A withdrawal is asked without testing whether the club is free, because it takes up no
        // day.
        if (action == club_action::uninvite) {
            format_message(text, "Withdraw {}<%s - club>{s} invitation to the <%s - competition> tournament starting on {}<%s - date> ?",
                           gender, gender, GRAMMAR_UNKNOWN, name, slot->name, date);
            ask(organiser, "Uninvite To Tournament", "Please Confirm", text, true, ask_withdraw);
            return event_result::new_screen;
        }
        // Tested for the start day and with the slot's own kind, where the request and the tour
        // use arrange_plain.
        const bool free = friendly->is_club_free(slot->start, club->id, slot->kind) &&
                          friendly->check_club_available(club->id, slot->start, nullptr, nullptr, nullptr, {}, slot->kind, 1) == club_free;
        if (free) {
            format_message(text, "Invite {}<%s - club>{} to the <%s - competition> tournament starting on {}<%s - date> ?",
                           gender, gender, GRAMMAR_UNKNOWN, name, slot->name, date);
            ask(organiser, "Invite To Tournament", "Please Confirm", text, true, ask_tournament);
        } else {
            format_message(text, "{}<%s - club>{} are unavailable for the <%s - competition> tournament starting on {}<%s - date>.",
                           gender, gender, GRAMMAR_UNKNOWN, name, slot->name, date);
            ask(organiser, "Invite To Tournament", "Unavailable<%s - COMMENT - unavailable for friendly>", text, false, 0);
        }
        return event_result::new_screen;
    }
    }
}
