// Match start and waiting: the continue button of a manager with a match waiting opens the team selection
// check, its "Yes" joins the match (handing a shared PC to the other side's manager first), and the match
// screen's control button takes its label here.
#include <cstring>

#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/matchday/match_day.h"
#include "code/matchday/screens/match_screens.h"
#include "code/services/backgrounds.h"
#include "code/services/human_managers.h"
#include "code/services/match_screens.h"
#include "code/services/screen_shell.h"
#include "code/services/service_slot.h"

namespace {

// Takes a manager from the continue button to his match by way of pop-up answers, unseen
// competitions and the selection check. match_continue_action decides the next step from the state
// the last pop-up left, the button pressed and the day's progress; join_watched_match does the
// actual move. Both find the match through the watched_match pointer in the manager's slot record,
// which day_match_index turns into an index. They act by opening screens and returning an event
// result that tells the screen manager what to do next.
HUMAN_SLOT_RECORD* slot_record(const STAFF* manager)
{
    return manager ? service<SCREEN_SHELL_SERVICES>().get_human_slot_record(manager) : nullptr;
}

constexpr std::int32_t continue_action = 1000;
// These are compared with popup_return_state to tell which pop-up has just closed.
constexpr std::int32_t check_answer_state = 1, squad_numbers_done_state = 67;

// Any one of these signs is enough. A match that nobody watches may have no watch, hence the null
// test.
bool match_is_over(const MATCH_DAY_MATCH& m)
{
    return m.recorded || m.last_step == 2 || m.last_step == 8 || (m.watch && m.watch->played_through);
}

}  // namespace

// Gives null for a missing day or a bad index, so -1 from day_match_index can be passed straight
// in. The pointer leads into the day's own list and must not be kept across a change to that list.
MATCH_DAY_MATCH* day_match(int index)
{
    MATCH_DAY* day = get_current_match_day();
    if (!day || index < 0 || static_cast<std::size_t>(index) >= day->matches().size()) return nullptr;
    return &day->matches()[static_cast<std::size_t>(index)];
}

// Compares addresses, not contents: the record must be an element of the current day's list,
// otherwise the result is -1.
int day_match_index(const void* record)
{
    MATCH_DAY* day = get_current_match_day();
    if (!day || !record) return -1;
    for (std::size_t i = 0; i < day->matches().size(); ++i)
        if (&day->matches()[i] == record) return static_cast<int>(i);
    return -1;
}

// Returns 0 when there is nothing to do. Pop-up answers are dealt with first, because on a re-run
// the event comes from a closed pop-up and not from a new press.
std::int32_t match_continue_action(std::int16_t object)
{
    STAFF* manager = screen_manager().player().manager;
    HUMAN_SLOT_RECORD* record = slot_record(manager);
    const int watched = record ? day_match_index(record->watched_match) : -1;
    // The answers are the match's only while the manager has a match waiting.
    if (screen_manager().re_run() && watched >= 0) {
        if (screen_manager().popup_return_state == check_answer_state) {
            const std::int32_t answer = screen_manager().popup_result;
            // Both values are cleared before acting on the answer, so a later re-run cannot take
            // it a second time.
            screen_manager().popup_return_state = screen_manager().popup_result = 0;
            if (answer == 3) return join_watched_match(0);
        } else if (screen_manager().popup_return_state == squad_numbers_done_state) {
            screen_manager().popup_return_state = 0;
            // The squad numbers step came before the selection check, so the check it held up is
            // opened now.
            open_team_selection_check();
            return event_result::new_screen;
        }
    }
    const std::int32_t action = object != -1 ? screen_manager().get_object_action(object) : 0;
    MATCH_DAY_MATCH* match = day_match(watched);
    if (action != continue_action) {
        // A manager on holiday goes to his match by himself, unchecked.
        if (object == -1 && !screen_manager().re_run() && match && !match_is_over(*match) &&
            screen_manager().count_popups() == 0 && service<HUMAN_MANAGER_SERVICES>().is_on_holiday(*manager))
            return join_watched_match(0);
        return 0;
    }
    MATCH_DAY* day = get_current_match_day();
    // While the day is showing competitions, the button walks through them and does not reach the
    // match below.
    if (day && day->showing_competitions()) {
        // The next competition this PC has not seen: those with a human match first, then those of interest.
        const int slot = screen_manager().current_slot();
        const auto& comps = day->comps();
        // If competition 0 is only of interest and competition 1 has a human match, the first pass
        // opens 1 and a later press opens 0. Leaving out human ones in the second pass keeps the
        // two groups apart.
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < comps.size(); ++i) {
                const MATCH_DAY_COMP& c = comps[i];
                if ((pass == 0 ? c.human : c.interesting && !c.human) && !c.seen[slot]) {
                    open_fixture_list_screen(manager, static_cast<int>(i));
                    return event_result::new_screen;
                }
            }
        // Nothing is left unseen for this slot, so its turn ends.
        return event_result::end_pc_turn;
    }
    if (record && match && !match_is_over(*match)) {
        // When the squad numbers check returns true, the selection check is put off until return
        // state 67 comes back above.
        if (!service<PREMATCH_SCREEN_OPENERS>().check_prematch_squad_numbers(*manager)) open_team_selection_check();
        return event_result::new_screen;
    }
    return 0;
}

// The order matters: handing over to another manager comes before the slot's screens are released,
// and the match screen opens only after the release has succeeded.
std::int32_t join_watched_match(int progress_value)
{
    STAFF* manager = screen_manager().player().manager;
    HUMAN_SLOT_RECORD* record = slot_record(manager);
    const int watched = record ? day_match_index(record->watched_match) : -1;
    if (watched < 0) return event_result::leave_for_good;
    // Another manager at this PC in the same match reviews his selection first.
    STAFF* managers[16] = {};
    int count = 0;
    screen_manager().get_slot_managers(managers, count, screen_manager().current_slot());
    for (int i = 0; i < count; ++i) {
        STAFF* other = managers[i];
        // The manager himself and inactive ones are passed over, otherwise the PC could be handed
        // to somebody who will not act.
        if (!other || other == manager || screen_manager().is_manager_inactive(other)) continue;
        const HUMAN_SLOT_RECORD* theirs = slot_record(other);
        if (theirs && theirs->watched_match == record->watched_match) {
            screen_manager().set_pending_manager(other);
            return event_result::leave_for_good;
        }
    }
    // A refused release stops the joining here and asks for a rebuild, with no match screen
    // opened.
    if (!screen_manager().release_slot_screens()) return event_result::rebuild;
    char text[200];
    format_message(text, "Waiting for other players...");
    screen_manager().show_progress(text, progress_value, 0, static_cast<std::int16_t>(screen_manager().current_slot()));
    open_match_screen(manager, watched);
    return event_result::new_screen;
}

// Returns what the screen manager gives for the new screen, or 0 after a report when there is no
// manager.
int open_match_waiting_screen(STAFF* manager)
{
    if (!manager) {
        REPORT_ERROR();
        return 0;
    }
    return screen_manager().open_screen_for_managers(manager, draw_match_waiting_screen,
                                                     process_match_waiting_screen_event, 0);
}

void draw_match_waiting_screen() { service<BACKGROUND_SERVICES>().set_background_picture(nullptr); }

// Any event on the waiting screen tries to join, whatever object it came from. If the watched
// match is no longer in the day, the screen is left instead.
std::int32_t process_match_waiting_screen_event(std::int16_t)
{
    const HUMAN_SLOT_RECORD* record = slot_record(screen_manager().player().manager);
    if (!record || day_match_index(record->watched_match) < 0) return event_result::leave_for_good;
    return join_watched_match(1);
}

// Returns 1 when text and flags are filled in. Missing pointers or a buffer under 100 characters
// give 0 before anything is written; an unknown type gives 0 with empty text and the default
// flags.
int get_match_control_label(int type, const MATCH_WATCH* watch, char* text, int length, std::int32_t* flags)
{
    if (!watch || !text || !flags || length < 100) {
        REPORT_ERROR();
        return 0;
    }
    const std::size_t size = static_cast<std::size_t>(length);
    text[0] = 0;
    *flags = 0x1021;
    const int slot = screen_manager().current_slot();
    switch (type) {
    case 1: format_message(text, size, "Waiting"); break;
    case 2: format_message(text, size, "Kick Off\nMatch"); break;
    case 3: format_message(text, size, "Re-start\nMatch"); break;
    case 4:
        // This slot's own pause is tested first: if it and another slot have both paused, it still
        // sees "Resume" and not the plain "Paused". The range test protects the array from a slot
        // number outside it.
        if (slot >= 0 && slot < player_slots && watch->paused[slot]) {
            format_message(text, size, "Resume\nMatch");
        } else if (watch->paused_count) {
            format_message(text, size, "Paused");
            *flags = 0x1061;
        } else {
            format_message(text, size, "Pause\nMatch");
        }
        break;
    case 5:
        // A manager already marked as waiting gets the waiting label with flags 0x1061, the same
        // as for a pause by another slot.
        if (const STAFF* manager = screen_manager().player().manager;
            manager && screen_manager().is_manager_waiting(manager)) {
            format_message(text, size, "Waiting\nFor Players");
            *flags = 0x1061;
        } else {
            format_message(text, size, "Continue\nGame");
        }
        break;
    default: REPORT_ERROR(); return 0;
    }
    return 1;
}
