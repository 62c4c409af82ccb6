// The squad numbers and European squad registration screen. The choices live where the game keeps them (the
// numbers in the players' contracts, the registration states in the person records); the screen edits them in
// place and a submission makes them final.
#include "code/info/screens/squad_numbers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/blob_list.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/fix_man.h"
#include "code/comp/squad_manager.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/info/player_table.h"
#include "code/info/screens/club_screen.h"
#include "code/info/screens/squad_view_layout.h"
#include "code/matchday/match_day.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/backgrounds.h"
#include "code/services/contracts.h"
#include "code/services/match_screens.h"
#include "code/services/page_frame.h"
#include "code/services/person_screens.h"
#include "code/services/screen_shell.h"
#include "code/services/service_slot.h"
#include "code/services/tactics.h"

namespace {

std::int16_t squad_numbers_screen_ink(std::uint16_t colour) { return static_cast<std::int16_t>(colour); }

namespace var {
// Slots of the screen's own variables. open_with fills them from an array in this same order, so a
// new slot needs a value at the matching place there. item is -1 when the screen was opened for a
// match, and match_slots is 0 when it was opened from a news item, so other code uses both as
// flags.
constexpr int manager = 0, item = 1, mode = 2, season = 3, view = 4, sort = 5, scope = 6, top_row = 7, area = 8,
              stats_column = 9, attribute = 10, phase = 11, maximum = 12, registered = 13, added = 14, removed = 15,
              rows = 16, list = 17, match_slots = 18;
}
constexpr int mode_numbers = 1, mode_european = 2;
// Action codes carried by the screen's objects and switched on in squad_numbers_screen_event. The
// parameter beside them varies: a squad number for action_number, a person id for action_lowest,
// action_toggle and action_transfer_status, a menu or column choice for the view, scope and sort
// actions.
constexpr std::int32_t action_view = 1, action_scope = 2, action_auto = 3, action_clear = 4, action_number = 5,
                       action_sort = 6, action_stat_sort = 7, action_attribute_sort = 8, action_lowest = 9,
                       action_toggle = 10, action_back = 11, action_submit = 12, action_transfer_status = 13;
// Compared with the action of the object a number is dropped on; the parameter of such an object
// is read as a person id.
constexpr std::int32_t link_person = 2007;
// The first two travel with a confirmation message and come back in popup_return_state, where the
// event handler uses them to choose what to commit. The third is left in popup_return_state when
// numbers are committed for a match, for whatever is below this pop-up.
constexpr std::int32_t numbers_state = 22, european_state = 23, numbers_done_state = 67;
constexpr int transfer_status_code = 5;

STAFF* screen_manager_person() { return database_tables().staff.get(screen_manager().get_var(var::manager)); }

// The club is looked up through the manager's present club at each call, not taken from the news
// item, so callers must handle null if the manager or his club cannot be found.
CLUB* screen_club()
{
    const STAFF* manager = screen_manager_person();
    return manager ? database_tables().clubs.get(manager->club) : nullptr;
}

// Accepts null, so callers may pass the result of a lookup directly; a true result also means that
// the person can be dereferenced.
bool real_player(const STAFF* person)
{
    return person && !is_generated_person(*person) && database_tables().players.get(person->player);
}

bool trial_at(const STAFF& person, const CLUB& club)
{
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(person, club);
    return contract && contract->get_type() == contract_trial;
}

// The club's own squad places (the affiliated club's players not among them): every real player who can hold
// a number there (a player whose contract is not a playing one cannot), and in European mode every real player
// but those on trial.
std::vector<STAFF*> squad_places(const CLUB& club, bool european)
{
    std::vector<STAFF*> list;
    for (std::size_t k = 0; k < sizeof club.squad / sizeof club.squad[0]; ++k) {
        const std::int32_t link = club.squad[k];  // a packed field: read by value
        STAFF* person = database_tables().staff.get(link);
        // real_player comes first because both tests after it need an existing person: trial_at
        // takes a reference.
        if (!real_player(person) || (european ? trial_at(*person, club) : !SQUAD_MANAGER::can_hold_squad_number(person, &club))) continue;
        list.push_back(person);
    }
    return list;
}

// Entry i belongs to list[i]. The editing rules work on these positions, so the same list must be
// used to read the numbers, change them and write them back.
SQUAD_NUMBERS numbers_of(const std::vector<STAFF*>& list, const CLUB& club)
{
    SQUAD_NUMBERS numbers;
    for (const STAFF* person : list) numbers.push_back(SQUAD_MANAGER::get_squad_number(person, &club));
    return numbers;
}

// Writes back just the entries that differ, so contracts the edit did not touch are left alone.
// before and after must both be as long as list, since they are indexed together without a check.
void write_numbers(const std::vector<STAFF*>& list, const CLUB& club, const SQUAD_NUMBERS& before, const SQUAD_NUMBERS& after)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (before[i] != after[i]) SQUAD_MANAGER::set_squad_number(list[i], &club, after[i]);
}

// Turns a person id from a screen object into a position in the list. The result is -1 for someone
// not listed; drop_number_on_player and give_lowest_free_number ignore that index, and the toggle
// action tests for it.
int list_index(const std::vector<STAFF*>& list, std::int32_t person)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->id == person) return static_cast<int>(i);
    return -1;
}

// The team-sheet players of the match (slots 0 to 10 and the substitutes), or none away from a match.
bool on_match_sheet(const CLUB& club, const STAFF& person)
{
    const int slots = screen_manager().get_var(var::match_slots);
    const std::uint8_t slot = service<TACTICS_SERVICES>().get_team_sheet_slot(club, person, 0);
    // 0xFF stands for a person without a place on the sheet. Away from a match slots is 0, so no
    // slot can be below it and the answer is false. With 16 slots, slot 15 counts and slot 16 does
    // not.
    return slot != 0xFF && slot < slots;
}

// The size the European squad would have if submitted now. With 20 registered before, 3 added and
// 2 marked to leave, it is 20 + 3 - 2 = 21. It relies on the counters staying in step with the
// states in the person records.
int selected_count()
{
    return screen_manager().get_var(var::registered) + screen_manager().get_var(var::added) -
           screen_manager().get_var(var::removed);
}

// Shows a message in the club's colours. A state of 0 makes it a plain notice whose closing
// commits nothing; any other state makes it a question, and the state returns to the event handler
// with the answer.
void squad_numbers_screen_ask(const CLUB& club, const char* caption, const char* heading, const char* text,
                              std::int32_t state)
{
    std::uint16_t fill = colour_navy, text_colour = colour_white;
    get_club_kit_colours(&club, 1, &fill, &text_colour);
    char c[200], h[200], t[400];
    format_message(c, caption);
    format_message(h, heading);
    format_message(t, text);
    service<SCREEN_SHELL_SERVICES>().create_message_screen(
        c, h, t, state ? 1 : 0, squad_numbers_screen_ink(text_colour), squad_numbers_screen_ink(fill), state);
}

// A number cell: free (a draggable button), provisional (a highlighted draggable button) or submitted (dimmed
// text).
void number_cell(std::int16_t area, int column, int row, int n, int held)
{
    char label[8];
    std::snprintf(label, sizeof label, "%d", n);
    // held is the signed number of the holder, or 0 when the number is free. A submitted number
    // becomes plain text without an action, which is what keeps it from being dragged or accepted
    // as a drop target.
    if (held < 0) {
        screen_manager().add_cell_text(area, column, row, 0, 0, text_centred, 1, squad_numbers_screen_ink(colour_grey),
                                       label);
        return;
    }
    OBJECT_REQUEST o;
    o.type = guio_type::clickable | guio_type::draggable;
    o.column = column, o.row = row, o.area = area;
    o.box_flags = box_opaque_raised;
    o.fill_colour = o.highlight_colour = squad_numbers_screen_ink(held > 0 ? colour_green : colour_dark_grey);
    o.text_format = text_centred;
    o.font = 1;
    o.text_colour = squad_numbers_screen_ink(colour_white);
    o.text = label;
    o.action = action_number;
    // The parameter is the plain positive number, whatever the sign in held. The event handler
    // reads it both from the dragged cell and from the cell it is dropped on.
    o.parameter = n;
    screen_manager().add_object(o);
}

// Lays the fifty numbers out as two strips of 25: the first half holds 1 to 25, and the second
// starts at 1 * 25 + 0 + 1 = 26 and ends at 50.
void add_number_strips(const SQUAD_NUMBERS& numbers)
{
    for (int half = 0; half < 2; ++half) {
        const std::int16_t strip = table_strip_area(110, half == 0 ? 210 : 515, 780, 25);
        for (int k = 0; k < 25; ++k) {
            const int n = half * 25 + k + 1;
            const int holder = squad_number_holder(numbers, n);
            // The holder's signed number is passed rather than a yes or no, because its sign
            // decides between the provisional and the submitted look.
            number_cell(strip, k, 0, n, holder < 0 ? 0 : numbers[static_cast<std::size_t>(holder)]);
        }
    }
}

void first_cell_numbers(std::int16_t area, int column, int row, const STAFF& person, const CLUB& club)
{
    const int number = SQUAD_MANAGER::get_squad_number(&person, &club);
    if (number != 0) {
        // The label and the drag parameter need the number without its sign, while the signed
        // value tells number_cell which state to show: -7 is drawn as a dimmed 7.
        number_cell(area, column, row, std::abs(number), number);
        return;
    }
    // A player without a number gets a blank button. Clicking it hands him the lowest free number,
    // and it also serves as a drop target, which is why its parameter is the person id.
    screen_manager().add_cell_button(area, column, row, box_opaque_raised, squad_numbers_screen_ink(colour_dark_grey),
                                     text_centred, 1, squad_numbers_screen_ink(colour_white), "", action_lowest,
                                     person.id);
}

void first_cell_european(std::int16_t area, int column, int row, const STAFF& person)
{
    char text[64] = {};
    bool button = false;
    // Putting a player in, whether new or one marked to leave, raises the selected count by one,
    // so both cases below are offered only while the count is under the maximum.
    const bool room = selected_count() < screen_manager().get_var(var::maximum);
    switch (person.european_squad_status) {
    case registration_proposed:
        format_message(text, "In<%s - COMMENT - added to european squad>", "");
        button = true;
        break;
    case registration_made:
        format_message(text, "In<%s - COMMENT - added to european squad>", "");
        // A player registered earlier can be taken out only in phase 3, and only while fewer than
        // two are marked to leave. After the second removal the remaining registered players turn
        // into plain text until one of the two is put back.
        button = screen_manager().get_var(var::phase) == 3 && screen_manager().get_var(var::removed) < 2;
        break;
    case registration_replaced:
        format_message(text, "Out<%s - COMMENT - removed from european squad>", "");
        button = room;
        break;
    // These two states show a label but leave button false, so no toggle can be started for such a
    // player.
    case registration_barred:
    case registration_blocked: format_message(text, "Ine"); break;
    // A player who is not selected keeps the empty text set at the top and gets a blank button as
    // long as there is room.
    default: button = room; break;
    }
    if (button)
        screen_manager().add_cell_button(area, column, row, box_opaque_raised,
                                         squad_numbers_screen_ink(colour_dark_grey), text_centred, 1,
                                         squad_numbers_screen_ink(colour_yellow), text, action_toggle, person.id);
    else
        screen_manager().add_cell_text(area, column, row, 0, 0, text_centred, 1,
                                       squad_numbers_screen_ink(colour_yellow), text);
}

int open_with(const STAFF& manager, std::int32_t item, int mode, int season, std::int32_t match_slots)
{
    if (!screen_manager().open_screen(draw_squad_numbers_screen, squad_numbers_screen_event, 1,
                                      leave_squad_numbers_screen))
        return 0;
    // The order must follow the slots in var. The registration values start at 0 here;
    // open_european_squad_screen fills them in afterwards.
    const std::int32_t initial[19] = {manager.id, item, mode, season, 65, 8, 6, 0, 0, -1, -1, 0, 0, 0, 0, 0, 0, 0, match_slots};
    for (int v = 0; v < 19; ++v) screen_manager().set_var(v, initial[v]);
    return 1;
}

// The item of the screen's manager, its club range-checked: null (after a report) when either is missing.
bool find_screen_item(const STAFF& manager, std::int32_t item_id, NEWS_ITEM& item)
{
    NEWS* news = get_news();
    // The item is copied into the caller's NEWS_ITEM, so its fields may be read only after this
    // returns true. Field 0 holds the club, which must exist in the club table.
    if (!news || !news->find_item(&manager, item_id, &item) || !database_tables().clubs.get(item.get_field(0))) {
        REPORT_ERROR();
        return false;
    }
    return true;
}

// The answer to a confirmation: the choices made final, then the item marked, then the pop-ups closed.
std::int32_t commit(std::int32_t state)
{
    STAFF* manager = screen_manager_person();
    CLUB* club = screen_club();
    if (!manager || !club) return 0;
    const std::int32_t item_id = screen_manager().get_var(var::item);
    NEWS_ITEM item;
    // The item is found again before anything is changed, so an item that has gone missing leaves
    // all choices as they were. A screen opened for a match has no item and skips this.
    if (item_id != -1 && !find_screen_item(*manager, item_id, item)) return 0;
    const std::vector<STAFF*> squad = squad_places(*club, false);
    if (state == numbers_state) {
        for (STAFF* person : squad) {
            const std::int8_t n = SQUAD_MANAGER::get_squad_number(person, club);
            // Submitting turns the sign: a provisional 7 becomes -7. Players without a number and
            // numbers submitted earlier fail the test and stay unchanged, so a second submission
            // does not flip them back.
            if (n > 0) SQUAD_MANAGER::set_squad_number(person, club, static_cast<std::int8_t>(-n));
        }
        if (item_id != -1) get_news()->set_item_field(manager, item_id, 1, 1, nullptr);
        // The event handler has already cleared popup_return_state by now, so the value set here
        // is still there when the pop-up closes.
        if (screen_manager().get_var(var::match_slots)) screen_manager().popup_return_state = numbers_done_state;
        return event_result::close_popup;
    }
    for (STAFF* person : squad) {
        // Proposed players become registered and those marked to leave lose their registration,
        // after which neither pending state remains on the players visited.
        if (person->european_squad_status == registration_proposed) person->european_squad_status = registration_made;
        else if (person->european_squad_status == registration_replaced) person->european_squad_status = 0;
    }
    if (item_id != -1) {
        get_news()->set_item_field(manager, item_id, 3, 1, nullptr);
        get_news()->set_item_field(manager, item_id, 6, screen_manager().get_var(var::added), nullptr);
    }
    return event_result::close_popup;
}

std::int32_t submit(const CLUB& club)
{
    if (screen_manager().get_var(var::mode) == mode_european) {
        const char* message =
            european_submit_message(screen_manager().get_var(var::rows), selected_count(),
                                    screen_manager().get_var(var::phase), screen_manager().get_var(var::registered));
        // An empty message means the selection may be submitted, and the player is asked to
        // confirm. Otherwise the reason is shown with state 0, so closing it returns to the screen
        // without a commit.
        if (*message)
            squad_numbers_screen_ask(club, "Submit European Squad", "Incomplete", message, 0);
        else
            squad_numbers_screen_ask(club, "Submit European Squad", "Please Confirm",
                                     "Submit the current European squad ?", european_state);
        return event_result::new_screen;
    }
    if (screen_manager().get_var(var::match_slots)) {
        // Generated fillers are never numbered by this screen, so they do not hold the match up.
        for (int slot = 0; slot < screen_manager().get_var(var::match_slots); ++slot) {
            const STAFF* person = service<TACTICS_SERVICES>().get_team_sheet_player(club, slot, 0);
            // Only a number of 0 stops the submission; a provisional number is enough, since
            // confirming will make it final. The first unnumbered player found ends the check.
            if (real_player(person) && SQUAD_MANAGER::can_hold_squad_number(person, &club) &&
                SQUAD_MANAGER::get_squad_number(person, &club) == 0) {
                squad_numbers_screen_ask(club, "Submit Squad Numbers", "Incomplete",
                                         "Not all players have been assigned a squad number.", 0);
                return event_result::new_screen;
            }
        }
        squad_numbers_screen_ask(club, "Submit Squad Numbers", "Please Confirm", "Submit new squad number changes ?",
                                 numbers_state);
        return event_result::new_screen;
    }
    // Opened from a news item, the screen asks for confirmation without checking that everybody
    // has a number.
    squad_numbers_screen_ask(club, "Submit Squad Numbers", "Please Confirm",
                             "Submit the current set of squad numbers for the forthcoming season ?", numbers_state);
    return event_result::new_screen;
}

void auto_choice(CLUB& club, const std::vector<STAFF*>& list)
{
    if (screen_manager().get_var(var::mode) == mode_european) {
        // Earlier proposals are dropped first so that the automatic choice starts without them.
        // Players marked to leave keep that mark.
        for (STAFF* person : list)
            if (person->european_squad_status == registration_proposed) person->european_squad_status = 0;
        register_european_squad(&club, screen_manager().get_var(var::phase), 1);
        // The automatic registration changes the states in the person records directly, without
        // the screen's counters, so both are counted again from the records. Otherwise
        // selected_count would give a stale total.
        std::int32_t added = 0, removed = 0;
        for (const STAFF* person : list) {
            added += person->european_squad_status == registration_proposed;
            removed += person->european_squad_status == registration_replaced;
        }
        screen_manager().set_var(var::added, added);
        screen_manager().set_var(var::removed, removed);
    } else if (screen_manager().get_var(var::match_slots)) {
        // Before a match only players on the team sheet are numbered, and those whose number is
        // already submitted (below 0) are left out.
        for (STAFF* person : list)
            if (on_match_sheet(club, *person) && SQUAD_MANAGER::get_squad_number(person, &club) >= 0)
                SQUAD_MANAGER::assign_squad_number(&club, person);
    } else if (squad_manager) {
        squad_manager->assign_club_squad_numbers(&club, 1);
    }
}

// European mode's pending choices undone (Clear and Back).
void revert_pending(const std::vector<STAFF*>& list)
{
    // The reverse of both pending toggles: a proposed player goes back to unselected and one
    // marked to leave goes back to registered. The counters can then be set to 0, because the
    // registered count itself was not changed by the toggles.
    for (STAFF* person : list) {
        if (person->european_squad_status == registration_proposed) person->european_squad_status = 0;
        else if (person->european_squad_status == registration_replaced) person->european_squad_status = registration_made;
    }
    screen_manager().set_var(var::added, 0);
    screen_manager().set_var(var::removed, 0);
}

// Connects the match day to this screen: it finds the match the manager is watching and passes
// that match's fixture on to open_match_squad_numbers_screen.
class SQUAD_NUMBER_PREMATCH : public PREMATCH_SCREEN_OPENERS {
public:
    int check_prematch_squad_numbers(STAFF& manager) const override
    {
        const HUMAN_SLOT_RECORD* record = service<SCREEN_SHELL_SERVICES>().get_human_slot_record(&manager);
        MATCH_DAY* day = get_current_match_day();
        if (!record || !day) return 0;
        for (const MATCH_DAY_MATCH& match : day->matches())
            if (&match == record->watched_match) return open_match_squad_numbers_screen(manager, match.copy);
        return 0;
    }
};
const SQUAD_NUMBER_PREMATCH prematch_openers;

}  // namespace

const PREMATCH_SCREEN_OPENERS& squad_number_prematch_openers() { return prematch_openers; }

// Compares without the sign, so provisional and submitted holders are both found. n must be at
// least 1: with 0 the first player without a number would be returned as the holder.
int squad_number_holder(const SQUAD_NUMBERS& numbers, int n)
{
    for (std::size_t i = 0; i < numbers.size(); ++i)
        if (std::abs(numbers[i]) == n) return static_cast<int>(i);
    return -1;
}

// With the numbers 1, -2, 0, 4 the third player gets 3, since the submitted 2 counts as held.
// Whatever the player held before is overwritten; the screen offers this only on the cells of
// players without a number. An index outside the list, -1 included, changes nothing.
bool give_lowest_free_number(SQUAD_NUMBERS& numbers, int player)
{
    if (player < 0 || player >= static_cast<int>(numbers.size())) return false;
    for (int n = 1; n <= squad_number_limit; ++n)
        if (squad_number_holder(numbers, n) < 0) {
            numbers[static_cast<std::size_t>(player)] = static_cast<std::int8_t>(n);
            return true;
        }
    return false;
}

void drop_number_on_number(SQUAD_NUMBERS& numbers, int a, int b)
{
    // Both holders are looked up before anything is written. Looking for the second after the
    // first write could find the wrong player, because two players would briefly share a number.
    const int holder_a = squad_number_holder(numbers, a);
    if (a == b) {
        if (holder_a >= 0 && numbers[static_cast<std::size_t>(holder_a)] > 0) numbers[static_cast<std::size_t>(holder_a)] = 0;
        return;
    }
    const int holder_b = squad_number_holder(numbers, b);
    // A submitted number never changes hands (it is shown as text and cannot be dragged or dropped on).
    if ((holder_a >= 0 && numbers[static_cast<std::size_t>(holder_a)] < 0) || (holder_b >= 0 && numbers[static_cast<std::size_t>(holder_b)] < 0))
        return;
    // Each holder takes the other number. With 7 and 9 held, dropping 7 on 9 exchanges them. If
    // nobody holds 7, the holder of 9 simply moves to 7 and 9 becomes free; if both are free,
    // nothing changes.
    if (holder_b >= 0) numbers[static_cast<std::size_t>(holder_b)] = static_cast<std::int8_t>(a);
    if (holder_a >= 0) numbers[static_cast<std::size_t>(holder_a)] = static_cast<std::int8_t>(b);
}

void drop_number_on_player(SQUAD_NUMBERS& numbers, int a, int player)
{
    if (player < 0 || player >= static_cast<int>(numbers.size())) return;
    const int holder = squad_number_holder(numbers, a);
    if (numbers[static_cast<std::size_t>(player)] < 0 || (holder >= 0 && numbers[static_cast<std::size_t>(holder)] < 0)) return;
    // The previous holder is cleared last, so no two players are left with the same number. It
    // also means that dropping a number on the player who already holds it leaves him without one.
    numbers[static_cast<std::size_t>(player)] = static_cast<std::int8_t>(a);
    if (holder >= 0) numbers[static_cast<std::size_t>(holder)] = 0;
}

void clear_provisional_numbers(SQUAD_NUMBERS& numbers)
{
    for (std::int8_t& n : numbers)
        if (n > 0) n = 0;
}

// Each change of state moves exactly one counter by one, so that selected_count stays right.
// Toggling twice returns to the start: 0, proposed, 0 for a new player, and registered, to leave,
// registered for one already in the squad.
void toggle_registration(std::int8_t& state, std::int32_t& added, std::int32_t& removed)
{
    switch (state) {
    case registration_proposed: state = 0, --added; break;
    case registration_made: state = registration_replaced, ++removed; break;
    case registration_replaced: state = registration_made, --removed; break;
    // Any state not named above becomes proposed, so callers must keep barred and blocked players
    // away; the screen does so by giving their cells no toggle button.
    default: state = registration_proposed, ++added; break;
    }
}

const char* european_submit_message(int rows, int selected, int phase, int registered)
{
    // With fewer than 20 eligible players all of them are required: 17 rows need 17 selected. With
    // 25 rows, 20 are enough and 19 are refused.
    const int required = std::min(rows, 20);
    // The minimum is waived when the phase is not 1 and some players were registered before. A
    // later phase with nobody registered is still held to it.
    if (selected >= required || (phase != 1 && registered != 0)) return "";
    return rows < 20 ? "Not all players have been registered."
                     : "Not enough players have been registered - you must register at least 20.";
}

int open_match_squad_numbers_screen(STAFF& manager, const FIXTURE& fixture)
{
    CLUB* club = database_tables().clubs.get(manager.club);
    if (!club || (fixture.home_id != club->id && fixture.away_id != club->id)) return 0;
    const std::uint8_t side = fixture.home_id == club->id ? fixture.home_level : fixture.away_level;
    if (side == 0 || !uses_squad_numbers(club, nullptr)) return 0;
    const TACTICS_SERVICES& tactics = service<TACTICS_SERVICES>();
    // The low four bits of the match rules give the number of substitutes: a value of 5 makes 16
    // slots, 0 to 15. The same total is stored in the screen and limits its list and its
    // submission check.
    const int slots = 11 + (fixture.match_rules & 0x0F);
    const bool national = is_national_team(club) != 0;
    for (int slot = 0; slot < slots; ++slot) {
        const STAFF* person = tactics.get_team_sheet_player(*club, slot, 0);
        if (!person || is_generated_person(*person)) continue;
        // A player who no longer belongs to the side is taken off the team sheet instead of being
        // asked for a number. For a national team the national side is compared, since the
        // player's club is a different one.
        if (national ? person->national_side != club->id : person->club != club->id) {
            tactics.clear_team_sheet_slot(*club, slot, 0);
            continue;
        }
        // A value of 0 or more means no number or only a provisional one; both count as not
        // submitted. The first such player opens the screen, so the slots after him are not looked
        // at in this call.
        if (SQUAD_MANAGER::can_hold_squad_number(person, club) && SQUAD_MANAGER::get_squad_number(person, club) >= 0)
            return open_with(manager, -1, mode_numbers, 1, slots);
    }
    return 0;
}

int open_squad_numbers_screen(const STAFF& manager, std::int32_t item_id)
{
    NEWS_ITEM item;
    if (!find_screen_item(manager, item_id, item)) return 0;
    return open_with(manager, item_id, mode_numbers, 1, 0);
}

int open_european_squad_screen(const STAFF& manager, std::int32_t item_id)
{
    NEWS_ITEM item;
    if (!find_screen_item(manager, item_id, item)) return 0;
    if (!open_with(manager, item_id, mode_european, 0, 0)) return 0;
    // These must come after open_with, which sets all the variables to their starting values.
    screen_manager().set_var(var::phase, item.get_field(2));
    screen_manager().set_var(var::maximum, item.get_field(4));
    screen_manager().set_var(var::registered, item.get_field(5));
    // A visit left without Back keeps its pending choices: the counters start from them.
    std::int32_t added = 0, removed = 0;
    if (const CLUB* club = database_tables().clubs.get(manager.club))
        for (const STAFF* person : squad_places(*club, true)) {
            added += person->european_squad_status == registration_proposed;
            removed += person->european_squad_status == registration_replaced;
        }
    screen_manager().set_var(var::added, added);
    screen_manager().set_var(var::removed, removed);
    return 1;
}

void draw_squad_numbers_screen()
{
    CLUB* club = screen_club();
    if (!club) {
        REPORT_ERROR();
        return;
    }
    const bool european = screen_manager().get_var(var::mode) == mode_european;
    const bool from_match = screen_manager().get_var(var::match_slots) != 0;
    // The list is built again on each draw, so changes made by an event or by another screen show
    // up after a rebuild.
    const std::vector<STAFF*> list = squad_places(*club, european);

    service<BACKGROUND_SERVICES>().set_club_background(club, 0, 0);
    char text[300];
    format_message(text, european ? "{}<%s - club>{} European Squad" : "{}<%s - club>{} Squad Numbers",
                   club->short_name_attribute, club->short_name_attribute, club->short_name);
    std::uint16_t fill = colour_navy, text_colour = colour_white;
    get_club_kit_colours(club, 1, &fill, &text_colour);
    screen_manager().add_title(squad_numbers_screen_ink(fill), squad_numbers_screen_ink(text_colour), text);
    format_message(text, "Please Select");
    screen_manager().add_subtitle(text);
    service<PAGE_FRAME_CALLS>().add_menubar();

    const std::int32_t view = screen_manager().get_var(var::view);
    PLAYER_TABLE_MENUS menus;
    menus.view = view;
    menus.sort = screen_manager().get_var(var::sort);
    menus.scope = screen_manager().get_var(var::scope);
    menus.view_action = action_view, menus.sort_action = action_sort, menus.scope_action = action_scope;
    menus.group_action = action_view;
    add_player_table_menus(menus, 110, 145, 360);
    const std::string heading = player_table_heading(view, menus.sort, menus.scope, false);
    screen_manager().add_text(110, 170, 780, 205, 0, 0, text_centred, 3, squad_numbers_screen_ink(colour_yellow),
                              heading.c_str());
    const std::int16_t buttons = table_strip_area(530, 145, 780, 2);
    table_strip_button(buttons, 0, "Auto<%s - COMMENT - set squad numbers>", action_auto, 0);
    table_strip_button(buttons, 1, "Clear<%s - COMMENT - clear squad numbers>", action_clear, 0);

    // The rows fill the space between these two heights. The number strips need room above them in
    // numbers mode; European mode has no strips, starts higher and ends at 495 to leave room for
    // the selection count at 500.
    int top = 235, bottom = 510;
    if (european) {
        top = 210, bottom = 495;
        const int selected = selected_count();
        if (selected == 0) format_message(text, "No Players Selected");
        else if (selected == 1) format_message(text, "1 Player Selected");
        else format_message(text, "<%d - number> Players Selected", selected);
        screen_manager().add_text(110, 500, 780, 535, 0, 0, text_centred, 3, squad_numbers_screen_ink(colour_white),
                                  text);
    } else {
        add_number_strips(numbers_of(list, *club));
    }

    STAFF* persons[50] = {};
    std::copy(list.begin(), list.end(), persons);
    BLOB_LIST rows_list;
    build_player_list(club, 0, static_cast<PLAYER_LIST_SORT>(menus.sort), 3, static_cast<std::uint8_t>(menus.scope),
                      static_cast<std::uint8_t>(screen_manager().get_var(var::stats_column)),
                      static_cast<std::uint8_t>(screen_manager().get_var(var::attribute)),
                      european ? 0x224C21 : player_filter_every_real_player, &rows_list, nullptr, nullptr, 0, persons,
                      0);
    std::vector<STAFF*> players;
    // The cursor must stand at the head before the first get_next, which moves it along.
    rows_list.cursor = rows_list.head;
    while (void* entry = rows_list.get_next()) {
        STAFF* person = nullptr;
        // A list entry is a block of bytes holding a person pointer, so the pointer is copied out
        // of it.
        std::memcpy(&person, entry, sizeof person);
        if (!real_player(person)) continue;
        // Before a match the table is cut down to the players who matter for it: those on the team
        // sheet whose number is not yet submitted.
        if (from_match && !european && (!on_match_sheet(*club, *person) || SQUAD_MANAGER::get_squad_number(person, club) < 0)) continue;
        players.push_back(person);
    }
    // Submit passes this count to european_submit_message as the number of eligible players, so it
    // reflects the latest draw.
    screen_manager().set_var(var::rows, static_cast<std::int32_t>(players.size()));

    SQUAD_ROWS rows;
    rows.club = club;
    rows.own = true;
    rows.view = view;
    rows.sort = menus.sort;
    rows.scope = menus.scope;
    rows.first_heading = european ? "Eur" : "Sqn";
    rows.first_heading_key = european ? 0x40 : 0x20;
    rows.sort_action = action_sort, rows.stat_sort_action = action_stat_sort, rows.attribute_sort_action = action_attribute_sort;
    // The value column is made clickable only when the transfer status screen is available for
    // use.
    if (service<TRANSFER_ACTION_SCREENS>().available(transfer_status_code)) rows.value_action = action_transfer_status;
    rows.first_cell = [club, european](std::int16_t area, int column, int row, const STAFF& person) {
        if (european) first_cell_european(area, column, row, person);
        else first_cell_numbers(area, column, row, person, *club);
    };
    const std::int16_t area = add_player_rows(rows, players, top, bottom);
    // A rebuild creates a new area, so the scroll position saved by the event handler is put back
    // here; the area's own index is then stored so that the next event can read the position
    // again.
    screen_manager().set_area_top_row(area, screen_manager().get_var(var::top_row));
    screen_manager().set_var(var::area, area);

    format_message(text, "Back");
    screen_manager().add_button(100, 555, 440, 590, box_opaque_raised, squad_numbers_screen_ink(colour_navy),
                                text_centred, 3, squad_numbers_screen_ink(colour_white), text, action_back, 0);
    format_message(text, "Submit");
    screen_manager().add_button(450, 555, 790, 590, box_opaque_raised, squad_numbers_screen_ink(colour_navy),
                                text_centred, 3, squad_numbers_screen_ink(colour_white), text, action_submit, 0);
}

std::int32_t squad_numbers_screen_event(std::int16_t object)
{
    CLUB* club = screen_club();
    if (!club) return 0;
    if (object == -1) {
        const std::int32_t state = screen_manager().popup_return_state;
        // An object of -1 means that the screen has come back from a pop-up. Only the two
        // confirmations are handled; a notice returns with 0 and is ignored.
        if (state != numbers_state && state != european_state) return 0;
        const bool yes = screen_manager().popup_result == 2;
        // Both values are cleared before the commit so that the same answer is not acted on twice,
        // and because commit may set popup_return_state itself.
        screen_manager().popup_return_state = screen_manager().popup_result = 0;
        return yes ? commit(state) : event_result::rebuild;
    }
    // Saved before the action is handled, since most actions end in a rebuild that would otherwise
    // lose the scroll position.
    screen_manager().set_var(var::top_row, screen_manager().get_area_top_row(
                                               static_cast<std::int16_t>(screen_manager().get_var(var::area))));
    const std::int32_t action = screen_manager().get_object_action(object);
    const std::int32_t p = screen_manager().get_object_param(object);
    const bool european = screen_manager().get_var(var::mode) == mode_european;
    const std::vector<STAFF*> list = squad_places(*club, european);
    switch (action) {
    case action_view: {
        const std::int32_t next = apply_view_choice(screen_manager().get_var(var::view), p);
        // Choosing the penalty takers leaves the view as it was: the computed value is dropped and
        // nothing is redrawn.
        if (p == squad_view_bit::penalty_takers) return 0;
        screen_manager().set_var(var::view, next);
        return event_result::rebuild;
    }
    case action_scope: screen_manager().set_var(var::scope, p); return event_result::rebuild;
    case action_auto: auto_choice(*club, list); return event_result::rebuild;
    case action_clear:
        if (european) {
            revert_pending(list);
        } else {
            // The number edits share this pattern: read the numbers, change a copy by one of the
            // rules, then write the differences to the contracts.
            const SQUAD_NUMBERS before = numbers_of(list, *club);
            SQUAD_NUMBERS after = before;
            clear_provisional_numbers(after);
            write_numbers(list, *club, before, after);
        }
        return event_result::rebuild;
    case action_number: {
        const std::int16_t target = screen_manager().get_object_drop_target(object);
        // A number released over no object changes nothing, but the screen is rebuilt all the
        // same.
        if (target < 0) return event_result::rebuild;
        const std::int32_t target_action = screen_manager().get_object_action(target);
        const SQUAD_NUMBERS before = numbers_of(list, *club);
        SQUAD_NUMBERS after = before;
        if (target_action == action_number)
            drop_number_on_number(after, p, screen_manager().get_object_param(target));
        else if (target_action == link_person || target_action == action_lowest)
            drop_number_on_player(after, p, list_index(list, screen_manager().get_object_param(target)));
        write_numbers(list, *club, before, after);
        return event_result::rebuild;
    }
    case action_sort:
        screen_manager().set_var(var::sort, apply_sort_choice(screen_manager().get_var(var::sort), p));
        return event_result::rebuild;
    case action_stat_sort:
    case action_attribute_sort: {
        const int column_var = action == action_stat_sort ? var::stats_column : var::attribute;
        // The sort choice needs the previously chosen column as well as the new one, so the
        // variable is updated only after this call.
        screen_manager().set_var(var::sort, apply_column_sort_choice(screen_manager().get_var(var::sort),
                                                                     action == action_stat_sort ? 0x400 : 0x800,
                                                                     screen_manager().get_var(column_var), p));
        screen_manager().set_var(column_var, p);
        return event_result::rebuild;
    }
    case action_lowest: {
        const SQUAD_NUMBERS before = numbers_of(list, *club);
        SQUAD_NUMBERS after = before;
        give_lowest_free_number(after, list_index(list, p));
        write_numbers(list, *club, before, after);
        return event_result::rebuild;
    }
    case action_toggle: {
        const int index = list_index(list, p);
        if (index < 0) return 0;
        std::int32_t added = screen_manager().get_var(var::added), removed = screen_manager().get_var(var::removed);
        STAFF& person = *list[static_cast<std::size_t>(index)];
        std::int8_t state = person.european_squad_status;  // a packed field: by value
        // The rule works on copies of the state and the two counters; all three must be written
        // back together, or the selected count would no longer match the records.
        toggle_registration(state, added, removed);
        person.european_squad_status = state;
        screen_manager().set_var(var::added, added);
        screen_manager().set_var(var::removed, removed);
        return event_result::rebuild;
    }
    case action_back:
        // Only the European choices are undone. Provisional numbers were written to the contracts
        // as they were made and stay there, to be found again at the next visit.
        if (european) revert_pending(list);
        return event_result::close_popup;
    case action_submit: return submit(*club);
    case action_transfer_status:
        if (const STAFF* person = database_tables().staff.get(p))
            if (service<TRANSFER_ACTION_SCREENS>().open(transfer_status_code, *person, -1)) return event_result::new_screen;
        return 0;
    default: break;
    }
    // Any action not handled above goes to the page frame, which adds its own menu bar to this
    // screen.
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}

// open_with passes this to open_screen as the function for leaving the screen. It has no choices
// to save, because the events write them to the contracts and person records at once.
void leave_squad_numbers_screen()
{
    // The list is taken afresh at every draw; nothing is held across screens.
    screen_manager().set_var(var::list, 0);
}
