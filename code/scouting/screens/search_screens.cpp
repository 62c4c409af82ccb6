/*
 * Opens the search screen for the human manager and turns what happens on it into edits of his
 * search session. open_search_screen builds the session, hands it to the scout manager and leaves
 * a pointer in screen variable 0, where every event pass looks it up again. A pass deals first
 * with a waiting pop-up answer (handle_answer), then with a delete mode that is on, and last with
 * the clicked object's action (act_on). An action that needs a confirmation or a file name parks
 * its details in screen variables and opens a pop-up with an `ask` code; the answer comes back on
 * a later pass without a click. The session ends either committed or dropped, and the return code
 * tells the screen manager whether to rebuild, show a new screen or close.
 */
#include "code/scouting/screens/search_screens.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/database/attributes.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/adjectives.h"
#include "code/database/names/nationality.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/player_description.h"
#include "code/database/records/database_tables.h"
#include "code/news/notes.h"
#include "code/scouting/next_opposition.h"
#include "code/scouting/screens/search_screen_parts.h"
#include "code/scouting/search_edit_session.h"
#include "code/services/backgrounds.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/human_managers.h"
#include "code/services/page_frame.h"
#include "code/services/people.h"
#include "code/services/person_screens.h"
#include "code/services/screen_shell.h"
#include "code/services/service_slot.h"
#include "code/services/shell_screens.h"

using namespace search_screen;

namespace {

DATABASE_TABLES& db() { return database_tables(); }

constexpr std::int32_t link_competition = 2000, link_club = 2005, link_person = 2007;

// Return codes of the questions and file dialogs.
namespace ask {
// These travel with a pop-up and come back in popup_return_state, while the `act` codes come from
// clicked objects, so equal numbers in the two sets do not clash: 25 is a nation answer here and a
// page step there. A code added here needs an entry in is_our_code as well as a case in
// handle_answer, or its answer goes to the page frame instead.
constexpr std::int32_t nation = 25, region = 26, competition = 27, recall = 28, load_unsaved = 29, load_chosen = 30,
                       save_chosen = 31, delete_chosen = 32, lock = 33, reset = 34, clear = 35, recent_unsaved = 36,
                       cancel = 37, delete_person = 38, youth = 63, club = 64, next_opposition = 69;
}

// The text tables from here on are indexed by kind_index, so each needs four entries in the same
// order: short list, quick search, staff search, scout search.
const char* const plain_titles[] = {"Short List", "Quick Search", "Staff Search", "Scout Search"};
const char* const load_titles[] = {"Load Short List", "Load Quick Search", "Load Staff Search", "Load Scout Search"};
const char* const save_titles[] = {"Save Short List", "Save Quick Search", "Save Staff Search", "Save Scout Search"};
const char* const delete_titles[] = {"Delete Short List", "Delete Quick Search", "Delete Staff Search", "Delete Scout Search"};
const char* const lock_titles[] = {"Lock Short List", "Lock Quick Search", "Lock Staff Search", "Lock Scout Search"};
const char* const unlock_titles[] = {"Unlock Short List", "Unlock Quick Search", "Unlock Staff Search", "Unlock Scout Search"};
const char* const not_saved_headings[] = {"Short List Not Saved", "Quick Search Not Saved", "Staff Search Not Saved",
                                          "Scout Search Not Saved"};
const char* const not_saved_texts[] = {
    "The short list \"<%s - name>\" has not been saved. Load another short list ?",
    "The quick search \"<%s - name>\" has not been saved. Load another quick search ?",
    "The staff search \"<%s - name>\" has not been saved. Load another staff search ?",
    "The scout search \"<%s - name>\" has not been saved. Load another scout search ?"};
// Takes the path first and the creator second, the order in which file_notice passes them. The
// texts for plain failures have one placeholder and go with a call that leaves the creator out.
const char* const load_lock_texts[] = {
    "The short list \"<%s - file>\" has been locked by <%s - creator>.",
    "The quick search \"<%s - file>\" has been locked by <%s - creator>.",
    "The staff search \"<%s - file>\" has been locked by <%s - creator>.",
    "The scout search \"<%s - file>\" has been locked by <%s - creator>."};
const char* const load_failure_texts[] = {
    "The short list \"<%s - file>\" could not be loaded.", "The quick search \"<%s - file>\" could not be loaded.",
    "The staff search \"<%s - file>\" could not be loaded.", "The scout search \"<%s - file>\" could not be loaded."};
const char* const save_lock_texts[] = {
    "The short list \"<%s - file>\" has been locked by <%s - creator>. Please save the short list with a different file name.",
    "The quick search \"<%s - file>\" has been locked by <%s - creator>. Please save the quick search with a different file name.",
    "The staff search \"<%s - file>\" has been locked by <%s - creator>. Please save the staff search with a different file name.",
    "The scout search \"<%s - file>\" has been locked by <%s - creator>. Please save the scout search with a different file name."};
const char* const save_failure_texts[] = {
    "The short list \"<%s - file>\" could not be saved.", "The quick search \"<%s - file>\" could not be saved.",
    "The staff search \"<%s - file>\" could not be saved.", "The scout search \"<%s - file>\" could not be saved."};
const char* const delete_failure_texts[] = {
    "The short list \"<%s - file>\" could not be deleted.", "The quick search \"<%s - file>\" could not be deleted.",
    "The staff search \"<%s - file>\" could not be deleted.", "The scout search \"<%s - file>\" could not be deleted."};
const char* const lock_questions[] = {
    "Lock the short list \"<%s - name>\" ? The short list will be saved.",
    "Lock the quick search \"<%s - name>\" ? The quick search will be saved.",
    "Lock the staff search \"<%s - name>\" ? The staff search will be saved.",
    "Lock the scout search \"<%s - name>\" ? The scout search will be saved."};
const char* const unlock_questions[] = {
    "Unlock the short list \"<%s - name>\" ? The short list will be saved.",
    "Unlock the quick search \"<%s - name>\" ? The quick search will be saved.",
    "Unlock the staff search \"<%s - name>\" ? The staff search will be saved.",
    "Unlock the scout search \"<%s - name>\" ? The scout search will be saved."};
const char* const delete_person_questions[] = {
    "Delete <%s - player> from the short list ?", "Delete <%s - player> from the quick search ?",
    "Delete <%s - player> from the staff search ?", "Delete <%s - player> from the scout search ?"};
const char* const cannot_delete_texts[] = {
    "<%s - player> cannot be deleted from the short list.", "<%s - player> cannot be deleted from the quick search.",
    "<%s - player> cannot be deleted from the staff search.", "<%s - player> cannot be deleted from the scout search."};
const char* const reset_questions[] = {
    "Changes have been made to the short list. Reset all changes ?",
    "Changes have been made to the quick search. Reset all changes ?",
    "Changes have been made to the staff search. Reset all changes ?",
    "Changes have been made to the scout search. Reset all changes ?"};
const char* const clear_questions[] = {
    "Delete all players from the short list ?", "Delete all players from the quick search ?",
    "Delete all staff from the staff search ?", "Delete all players from the scout search ?"};

// Turns the search kind 1..4 into a table index 0..3. The clamp keeps an unexpected kind inside
// the tables: kind 4 gives 3, and a kind of 0 gives 0, the short list texts.
int kind_index(const PLAYER_SEARCH& search) { return std::clamp(int{search.kind()}, 1, 4) - 1; }

// A question (Yes/No) or a notice (Ok) in the screen's title colours.
void message(const char* title, const char* heading, const char* text, int question, std::int32_t code)
{
    char caption[200], head[200];
    // Title and heading arrive as plain English keys and are formatted here; `text` must already
    // be formatted by the caller, since it is passed on as it stands.
    format_message(caption, title);
    format_message(head, heading);
    // A notice is sent with code 0, which is_our_code does not accept, so closing it does not run
    // any branch of handle_answer. Only a question carries its `ask` code back.
    service<SCREEN_SHELL_SERVICES>().create_message_screen(caption, head, text, question,
                                                           static_cast<std::int16_t>(sm().get_var(var::colour_2)),
                                                           static_cast<std::int16_t>(sm().get_var(var::colour_1)),
                                                           question ? code : 0);
}

// A creator selects the two-argument form of the text, for locked files; without one only the path
// is filled in. The English text must have the matching number of placeholders.
void file_notice(const char* title, const char* heading, const char* english, const char* path, const char* creator = nullptr)
{
    char text[1000];
    if (creator) format_message(text, english, path, creator);
    else format_message(text, english, path);
    message(title, heading, text, 0, 0);
}

// Same order as the text tables, because file_dialog picks the filter by kind_index: the selector
// for a scout search (index 3) gets the filter of kind 4.
int (*const file_filters[])(const char*) = {filter_search_file_kind_1, filter_search_file_kind_2, filter_search_file_kind_3,
                                            filter_search_file_kind_4};

// The file selector writes the folder in use back into its caller's buffer, up to 260 bytes: the screen owns
// one of that size in its folder variable (a text variable of 259 characters, overwritten).
constexpr int selector_folder_size = 260;

char* selector_folder_buffer()
{
    // 259 spaces plus the terminator make the 260 bytes the selector may write. The text must have
    // its full length when it is set, because the selector later writes straight into the
    // variable's storage; a shorter text would leave it less room than it uses.
    const std::string room(selector_folder_size - 1, ' ');
    sm().set_var_text(var::folder, room.c_str());
    char* buffer = const_cast<char*>(sm().get_var_text(var::folder));
    if (buffer) buffer[0] = 0;
    return buffer;
}

// Shared by load (mode 0), save (mode 1) and delete (mode 2). It starts the selector in the
// viewer's own folder, or with an empty folder when there is no viewer, and `code` decides which
// branch of handle_answer gets the chosen path. A null `name` becomes an empty proposal.
void file_dialog(const PLAYER_SEARCH& search, const char* title, const char* heading, int mode, const char* name,
                 std::int32_t code)
{
    const STAFF* human = viewer();
    const char* folder = human ? service<HUMAN_MANAGER_SERVICES>().get_folder(2, *human) : "";
    if (!folder) folder = "";
    // The terminator needs a byte too, so a folder of 259 characters still fits the buffer and one
    // of 260 is refused.
    if (std::strlen(folder) >= static_cast<std::size_t>(selector_folder_size)) {
        // Cut short, the path would name another folder.
        char text[1000];
        format_message(text, "The folder \"<%s - directory>\" is too long to be opened.", folder);
        message(title, heading, text, 0, 0);
        return;
    }
    char* buffer = selector_folder_buffer();
    if (!buffer) return;
    std::snprintf(buffer, selector_folder_size, "%s", folder);
    char caption[200], head[200];
    format_message(caption, title);
    format_message(head, heading);
    service<SCREEN_SHELL_SERVICES>().create_file_selector_screen(
        caption, head, mode, buffer, ".pls", name ? name : "",
        file_filters[kind_index(search)], static_cast<std::int16_t>(sm().get_var(var::colour_2)),
        static_cast<std::int16_t>(sm().get_var(var::colour_1)), code);
}

void open_load_dialog(const PLAYER_SEARCH& search)
{
    file_dialog(search, load_titles[kind_index(search)], "Select File", 0, nullptr, ask::load_chosen);
}

void open_save_dialog(const PLAYER_SEARCH& search)
{
    // A short list that has no file yet gets an empty name field, so the manager must type one.
    // The other kinds, and a short list that has a file, propose the name in the header.
    const bool empty_default = search.kind() == search_kind_short_list && !search.has_file;
    file_dialog(search, save_titles[kind_index(search)], "Enter File Name", 1, empty_default ? "" : search.header.name,
                ask::save_chosen);
}

// Loads a chosen file into the current slot: a message and 0 when it is locked for another or refused.
bool load_chosen(SEARCH_EDIT_SESSION& session, const char* path)
{
    // Taken before the load, so that the messages speak of the kind the screen was showing when
    // the file was chosen.
    const int k = kind_index(session.current());
    char creator[201] = {};
    // The lock is tested before load_file is called, so a refused file leaves the current slot
    // untouched. The test also fills in the creator's name for the notice.
    if (file_locked_against_viewer(path, creator)) {
        file_notice(load_titles[k], "Unable To Load", load_lock_texts[k], path, creator);
        return false;
    }
    if (!session.load_file(path)) {
        file_notice(load_titles[k], "Unable To Load", load_failure_texts[k], path);
        return false;
    }
    return true;
}

// Saves the current slot to a chosen file, toggling its lock first when a Lock or Unlock waits for it.
bool save_chosen(SEARCH_EDIT_SESSION& session, const char* path, bool toggle)
{
    const int k = kind_index(session.current());
    char creator[201] = {};
    // This looks at the file about to be overwritten, not at the search in the slot: an unlocked
    // search still may not replace a file that someone else has locked.
    if (file_locked_against_viewer(path, creator)) {
        file_notice(save_titles[k], "Unable To Save", save_lock_texts[k], path, creator);
        return false;
    }
    // The password is copied out before the toggle because its first byte decides the direction
    // (set means unlock, empty means lock) and because a failed save has to put it back. The
    // toggle comes before save_file so that the new state is written into the file.
    char lock[sizeof session.current().header.lock_password];
    std::memcpy(lock, session.current().header.lock_password, sizeof lock);
    if (toggle) {
        if (lock[0]) session.unlock_current();
        else session.lock_current();
    }
    // The variable holds the staff index chosen with Save For, and 0 stands for nobody. A lock or
    // unlock ignores it, since a value from an earlier Save For may still be there: Save For sets
    // it, and a later Lock does not reset it.
    const STAFF* for_manager = toggle || sm().get_var(var::save_for) == 0 ? nullptr : db().staff.get(sm().get_var(var::save_for));
    if (session.save_file(path, for_manager)) return true;
    // A failed save leaves the lock as it was.
    if (toggle) std::memcpy(session.current().header.lock_password, lock, sizeof lock);
    file_notice(save_titles[k], "Unable To Save", save_failure_texts[k], path);
    return false;
}

void close_session(bool commit)
{
    end_screen_session(commit);
}

// ---- answers of the pop-ups ------------------------------------------------------------------------------

struct ANSWER {
    std::int32_t code = 0;
    std::int32_t value = 0;
    std::string path;
};

// Copies the answer out of the screen manager, path included, so that it stays valid after
// clear_answer empties the shared fields and while a handler opens the next pop-up.
ANSWER take_answer()
{
    ANSWER answer;
    answer.code = sm().popup_return_state;
    answer.value = sm().popup_result;
    answer.path = sm().popup_path;
    return answer;
}

// Resets all three fields together. A return state left behind would be taken as a fresh answer on
// the next pass without a click, and the same load, save or delete would run again.
void clear_answer()
{
    sm().popup_return_state = 0;
    sm().popup_result = 0;
    sm().popup_path.clear();
}

// Tells the answers to this screen's pop-ups from others that pass through the same screen manager
// fields. Those with another code are left in place, and the pass goes on to the page frame.
bool is_our_code(std::int32_t code)
{
    switch (code) {
    case ask::nation: case ask::region: case ask::competition: case ask::recall: case ask::load_unsaved:
    case ask::load_chosen: case ask::save_chosen: case ask::delete_chosen: case ask::lock: case ask::reset:
    case ask::clear: case ask::recent_unsaved: case ask::cancel: case ask::delete_person: case ask::youth:
    case ask::club: case ask::next_opposition: return true;
    default: return false;
    }
}

// Sends the current scout to watch a club: the slot waits for a club picked on the club screens.
void pick_club_for_scout(SEARCH_EDIT_SESSION& session)
{
    // -2 marks the slot as waiting for a club, as opposed to a real club index. It is set on the
    // search itself rather than through the session, so search_changed has to be called by hand
    // for the current slot.
    session.current().set_watched_club(-2);
    session.search_changed(session.current_slot());
    const std::int32_t nation = club_picker_nation();
    const NATION* record = db().nations.get(nation);
    // The opener is looked up at run time and may be null, hence the test. When the nation is not
    // in the table the continent is passed as -1.
    if (const auto open = service<SHELL_SCREEN_OPENERS>().choose_friendly_teams)
        open(4, record ? std::int32_t{record->continent} : -1, nation, 0);
}

// The answer to one of this screen's questions; -1 to go on with the clicked object's action.
EVENT_RESULT handle_answer(SEARCH_EDIT_SESSION& session, const ANSWER& answer)
{
    PLAYER_SEARCH& search = session.current();
    // Questions answer with 2 for Yes, and any other value counts as No. File dialogs are judged
    // by the path instead: an empty one means nothing was chosen.
    const bool yes = answer.value == 2;
    const bool chosen = !answer.path.empty();
    switch (answer.code) {
    case ask::nation:
    case ask::region:
    case ask::competition:
    case ask::youth:
    case ask::next_opposition:
        if (!yes) return event_result::rebuild;
        // A scout has one target at a time, so the old one is cleared before the new one is set.
        // set_assignment takes nation, region, competition, youth and next opposition, with -1 or
        // 0 for those not meant: a region answer gives (-1, region, -1, 0, 0), a youth answer (-1,
        // -1, -1, 1, 0). The target itself was parked in a screen variable by ask_assignment,
        // because the answer carries just Yes or No.
        session.clear_assignment();
        if (answer.code == ask::nation) session.set_assignment(sm().get_var(var::nation), -1, -1, 0, 0);
        else if (answer.code == ask::region) session.set_assignment(-1, static_cast<std::int8_t>(sm().get_var(var::region)), -1, 0, 0);
        else if (answer.code == ask::competition) session.set_assignment(-1, -1, sm().get_var(var::competition), 0, 0);
        else if (answer.code == ask::youth) session.set_assignment(-1, -1, -1, 1, 0);
        else session.set_assignment(-1, -1, -1, 0, 1);
        return event_result::rebuild;
    case ask::club:
        if (!yes) return event_result::rebuild;
        pick_club_for_scout(session);
        return event_result::new_screen;
    case ask::recall:
        if (yes) session.clear_assignment();
        return event_result::rebuild;
    case ask::load_unsaved:
        if (!yes) return event_result::rebuild;
        open_load_dialog(search);
        return event_result::new_screen;
    case ask::load_chosen:
        if (!chosen) return event_result::rebuild;
        // A successful load returns -1, which makes the caller check the session again and rebuild
        // the page. A failed one has already opened a notice, so new_screen is returned to let it
        // show. Recent files, saving and deleting follow the same pattern.
        return load_chosen(session, answer.path.c_str()) ? -1 : event_result::new_screen;
    case ask::recent_unsaved: {
        if (!yes) return event_result::rebuild;
        char path[260] = {};
        // The index of the recent file was stored when the menu item was clicked. The path is
        // fetched only now, and a 0 means that the entry is no longer there, so the page is just
        // rebuilt.
        if (!recent_search_file(sm().get_var(var::recent), path, sizeof path, 0)) return event_result::rebuild;
        return load_chosen(session, path) ? -1 : event_result::new_screen;
    }
    case ask::save_chosen: {
        // The flag is read and cleared before the path is looked at. Otherwise a Lock whose file
        // dialog was cancelled would leave it set, and the next ordinary Save As would toggle the
        // lock.
        const bool toggle = sm().get_var(var::lock_toggle) != 0;
        sm().set_var(var::lock_toggle, 0);
        if (!chosen) return event_result::rebuild;
        return save_chosen(session, answer.path.c_str(), toggle) ? -1 : event_result::new_screen;
    }
    case ask::delete_chosen: {
        if (!chosen) return event_result::rebuild;
        const int k = kind_index(search);
        char creator[201] = {};
        if (file_locked_against_viewer(answer.path.c_str(), creator)) {
            file_notice(delete_titles[k], "Unable To Delete", "The file \"<%s - file>\" has been locked by <%s - creator>.",
                        answer.path.c_str(), creator);
            return event_result::new_screen;
        }
        // std::remove returns nonzero on failure, for instance when the file has gone in the
        // meantime. The search in the slot is not touched either way.
        if (std::remove(answer.path.c_str()) != 0) {
            file_notice(delete_titles[k], "Unable To Delete", delete_failure_texts[k], answer.path.c_str());
            return event_result::new_screen;
        }
        return -1;
    }
    // Yes does not lock anything yet: it opens the save dialog, and lock_toggle stays 1 until
    // save_chosen carries out the change along with the save. No has to clear the flag, since no
    // save follows.
    case ask::lock:
        if (!yes) {
            sm().set_var(var::lock_toggle, 0);
            return event_result::rebuild;
        }
        open_save_dialog(search);
        return event_result::new_screen;
    case ask::reset:
        if (yes) session.revert_current();
        return event_result::rebuild;
    case ask::clear:
        if (yes) session.clear_results(1);
        return event_result::rebuild;
    case ask::cancel:
        if (!yes) return event_result::rebuild;
        // The session has to be dropped before the screen goes, because finish_search_screen asks
        // for a commit of whatever session is still held at that point.
        close_session(false);
        return event_result::close_popup;
    case ask::delete_person:
        if (yes) session.remove_person(db().staff.get(sm().get_var(var::picked)));
        return -1;
    default: return -1;
    }
}

// ---- actions ---------------------------------------------------------------------------------------------

EVENT_RESULT ask_assignment(SEARCH_EDIT_SESSION& session, std::int32_t action, std::int32_t parameter)
{
    // Only a scout search that has a scout can be given an assignment. The target goes into a
    // screen variable before the question is built, and handle_answer reads it back on Yes.
    PLAYER_SEARCH& search = session.current();
    const STAFF* scout = search.get_scout();
    if (search.kind() != search_kind_scout || !scout) return event_result::rebuild;
    if (action == act::assign_nation) sm().set_var(var::nation, parameter);
    if (action == act::assign_region) sm().set_var(var::region, static_cast<std::int8_t>(parameter));
    if (action == act::assign_competition) sm().set_var(var::competition, parameter);
    // With a saved search the club picker opens at once, without a question, as the manager still
    // has to choose the club there. With unsaved changes the switch below asks first, and
    // ask::club leads to the same picker after a Yes.
    if (action == act::assign_club && search.is_saved) {
        pick_club_for_scout(session);
        return event_result::new_screen;
    }
    char scout_name[200] = {}, target[200] = {}, text[1200];
    get_staff_name(scout, scout_name, sizeof scout_name, 1);
    int gender = 0;
    const char* question = nullptr;
    const char* unsaved = nullptr;
    std::int32_t code = 0;
    // Works out the target's name, its grammar value and two wordings, one for a saved search and
    // one that warns of unsaved changes. A nation or competition that is not in the tables ends
    // here with a rebuild and no question.
    switch (action) {
    case act::assign_nation: {
        const NATION* nation = db().nations.get(parameter);
        if (!nation) return event_result::rebuild;
        std::snprintf(target, sizeof target, "%s", nation->name);
        gender = nation->name_attribute;
        question = "Assign scout <%s - scout> to {}<%s - nation>{} ?";
        unsaved = "The scout search \"<%s - name>\" has not been saved. Assign scout <%s - scout> to {}<%s - nation>{} ?";
        code = ask::nation;
        break;
    }
    case act::assign_region:
        get_region_adjective(static_cast<std::int8_t>(parameter), target, sizeof target, -1);
        gender = get_region_grammar_attribute(static_cast<std::int8_t>(parameter));
        question = "Assign scout <%s - scout> to {}<%s - region>{} ?";
        unsaved = "The scout search \"<%s - name>\" has not been saved. Assign scout <%s - scout> to {}<%s - region>{} ?";
        code = ask::region;
        break;
    case act::assign_competition: {
        const CLUB_COMP* comp = db().comps.get(parameter);
        if (!comp) return event_result::rebuild;
        std::snprintf(target, sizeof target, "%s", comp->name);
        gender = comp->name_attribute;
        question = "Assign scout <%s - scout> to {}<%s - competition>{} ?";
        unsaved = "The scout search \"<%s - name>\" has not been saved. Assign scout <%s - scout> to {}<%s - competition>{} ?";
        code = ask::competition;
        break;
    }
    case act::assign_youth:
        question = "Assign scout <%s - scout> to find youth players ?";
        unsaved = "The scout search \"<%s - name>\" has not been saved. Assign scout <%s - scout> to find youth players ?";
        code = ask::youth;
        break;
    case act::assign_next_opposition:
        question = "Assign scout <%s - scout> to next opposition ?";
        unsaved = "The scout search \"<%s - name>\" has not been saved. Assign scout <%s - scout> to next opposition ?";
        code = ask::next_opposition;
        break;
    default:  // the club, on a search not saved
        unsaved = "The scout search \"<%s - name>\" has not been saved. Assign scout <%s - scout> to watch a club ?";
        code = ask::club;
        break;
    }
    // These three texts have a pair of {} marks around the target that need its grammar value. The
    // two values are passed ahead of the strings, although the scout's name stands first in the
    // sentence; the youth, opposition and club texts have no such marks and must not be given
    // them.
    const bool gendered = action == act::assign_nation || action == act::assign_region || action == act::assign_competition;
    if (search.is_saved && question) {
        if (gendered) format_message(text, question, gender, gender, scout_name, target);
        else format_message(text, question, scout_name);
        message("Assign Scout", "Please Confirm", text, 1, code);
    } else {
        if (gendered) format_message(text, unsaved, gender, gender, search.header.name, scout_name, target);
        else format_message(text, unsaved, search.header.name, scout_name);
        message("Assign Scout", "Scout Search Not Saved", text, 1, code);
    }
    return event_result::new_screen;
}

EVENT_RESULT ask_recall(SEARCH_EDIT_SESSION& session)
{
    PLAYER_SEARCH& search = session.current();
    std::int32_t club = -1, nation = -1, competition = -1, youth = 0, next_opposition = 0;
    // The region comes back as an unsigned byte, so "no region" (-1) reads as 255. The test below
    // for less than 0x80 therefore accepts 0..127 and rejects the negative values.
    std::uint8_t region = 255;
    if (search.kind() != search_kind_scout || !search.get_scout() ||
        !search.get_assignment(&club, &nation, &region, &competition, &youth, &next_opposition))
        return event_result::handled;
    char scout_name[200] = {}, target[200] = {}, text[1200];
    get_staff_name(search.get_scout(), scout_name, sizeof scout_name, 1);
    // The kinds of assignment are tried in turn: club, youth, next opposition, nation, region.
    // What is left must be a competition, and if its record is not found the name is left empty
    // rather than read through a null pointer.
    if (const CLUB* watched = db().clubs.get(club)) {
        format_message(text, "Recall scout <%s - scout> from {}<%s - club>{} ?", watched->short_name_attribute,
                       watched->short_name_attribute, scout_name, watched->short_name);
    } else if (youth) {
        format_message(text, "Recall scout <%s - scout> from finding youth players ?", scout_name);
    } else if (next_opposition) {
        format_message(text, "Recall scout <%s - scout> from researching next opposition ?", scout_name);
    } else if (const NATION* record = db().nations.get(nation)) {
        format_message(text, "Recall scout <%s - scout> from {}<%s - nation>{} ?", record->name_attribute,
                       record->name_attribute, scout_name, record->name);
    } else if (region < 0x80) {
        get_region_adjective(static_cast<std::int8_t>(region), target, sizeof target, -1);
        const int gender = get_region_grammar_attribute(static_cast<std::int8_t>(region));
        format_message(text, "Recall scout <%s - scout> from {}<%s - region>{} ?", gender, gender, scout_name, target);
    } else {
        const CLUB_COMP* comp = db().comps.get(competition);
        format_message(text, "Recall scout <%s - scout> from {}<%s - competition>{} ?", comp ? comp->name_attribute : 0,
                       comp ? comp->name_attribute : 0, scout_name, comp ? comp->name : "");
    }
    message("Recall Scout", "Please Confirm", text, 1, ask::recall);
    return event_result::new_screen;
}

// A click on a row's pick button or anywhere else while the delete mode is on; -1 to go on.
EVENT_RESULT delete_mode_click(SEARCH_EDIT_SESSION& session, std::int16_t object, std::int32_t action, std::int32_t parameter)
{
    // A pass without a click leaves the mode on and lets the event go on as usual.
    if (object < 0) return -1;
    // The mode lasts for one click, whatever is hit. A click on anything but a pick button just
    // switches it off, the delete mode button included, and that object's own action is not
    // carried out.
    sm().set_var(var::delete_mode, 0);
    if (action != act::pick) return event_result::rebuild;
    // The person's index is kept for the answer, where remove_person uses it. Someone who is not
    // in the staff table, or not among those the search itself contains, gets the notice that he
    // cannot be deleted.
    sm().set_var(var::picked, parameter);
    const STAFF* person = db().staff.get(parameter);
    char name[200] = {}, text[600];
    if (person) get_staff_name(person, name, sizeof name, 1);
    const int k = kind_index(session.current());
    if (person && session.current().contains_person(person)) {
        format_message(text, delete_person_questions[k], name);
        message("Player Search", "Please Confirm", text, 1, ask::delete_person);
    } else {
        format_message(text, cannot_delete_texts[k], name);
        message("Player Search", "Unable To Delete", text, 0, 0);
    }
    return event_result::new_screen;
}

// Carries out one click. `search` and `view` refer to the slot that is current on entry, so the
// branch that changes the slot returns straight away instead of going on with them.
EVENT_RESULT act_on(SEARCH_EDIT_SESSION& session, std::int16_t object, std::int32_t action, std::int32_t parameter)
{
    PLAYER_SEARCH& search = session.current();
    SEARCH_VIEW_SETTINGS& view = search.view;
    const int k = kind_index(search);
    char text[1200];
    switch (action) {
    case act::note:
        if (const STAFF* person = db().staff.get(parameter)) service<PERSON_ACTION_SCREENS>().open_staff_note_screen(*person);
        return event_result::new_screen;
    case act::funds: {
        const STAFF* human = viewer();
        const auto open = service<SHELL_SCREEN_OPENERS>().club;
        if (human && open && db().clubs.get(human->club)) open(human->club, 0);
        return event_result::new_screen;
    }
    case act::slot:
        if (parameter == session.current_slot()) return event_result::handled;
        session.set_current_slot(parameter);
        return event_result::rebuild;
    case act::assign_nation:
    case act::assign_youth:
    case act::assign_club:
    case act::assign_next_opposition:
    case act::assign_region:
    case act::assign_competition: return ask_assignment(session, action, parameter);
    case act::recall: return ask_recall(session);
    case act::load:
        // Loading replaces the current slot, so unsaved work is confirmed first; the dialog then
        // opens from handle_answer. The recent files further down ask in the same way, but go on
        // with the stored index instead of a dialog.
        if (!search.is_saved) {
            format_message(text, not_saved_texts[k], search.header.name);
            message(load_titles[k], not_saved_headings[k], text, 1, ask::load_unsaved);
        } else {
            open_load_dialog(search);
        }
        return event_result::new_screen;
    case act::save: {
        // A plain save needs a file to write to and something unsaved; otherwise the click does
        // nothing. The path is put together from the viewer's folder and the header name: folder
        // "lists" and name "Keepers" give "lists/Keepers.pls".
        if (!search.has_file || search.is_saved) return event_result::handled;
        char path[600];
        const STAFF* human = viewer();
        std::snprintf(path, sizeof path, "%s/%s.pls", human ? service<HUMAN_MANAGER_SERVICES>().get_folder(2, *human) : "",
                      search.header.name);
        // The lock is read from the file on disk, which may have been replaced since this search
        // was loaded or last saved.
        char creator[201] = {};
        if (file_locked_against_viewer(path, creator)) {
            file_notice(save_titles[k], "Unable To Save", save_lock_texts[k], path, creator);
            return event_result::new_screen;
        }
        if (session.save_file(path, nullptr)) return event_result::rebuild;
        file_notice(save_titles[k], "Unable To Save", save_failure_texts[k], path);
        return event_result::new_screen;
    }
    case act::save_as:
    case act::save_for:
        // Save As and Save For share one dialog and one answer code, so this variable is what
        // tells them apart later. Save As must write 0, or the manager of an earlier Save For
        // would be used again.
        sm().set_var(var::save_for, action == act::save_for ? parameter : 0);
        open_save_dialog(search);
        return event_result::new_screen;
    case act::delete_file:
        file_dialog(search, delete_titles[k], "Select File", 2, nullptr, ask::delete_chosen);
        return event_result::new_screen;
    case act::unlock:
    case act::lock:
        // Set before the question and carried through two pop-ups, the question and then the file
        // dialog. It says just that the lock is to change; save_chosen reads the direction from
        // the password itself.
        sm().set_var(var::lock_toggle, 1);
        format_message(text, action == act::unlock ? unlock_questions[k] : lock_questions[k], search.header.name);
        message(action == act::unlock ? unlock_titles[k] : lock_titles[k], not_saved_headings[k], text, 1, ask::lock);
        return event_result::new_screen;
    case act::reset:
        // The flag belongs to the current slot alone. Without changes there is nothing to lose, so
        // the slot is reverted with no question.
        if (!session.working.changed[static_cast<std::size_t>(session.current_slot())]) {
            session.revert_current();
            return event_result::rebuild;
        }
        format_message(text, reset_questions[k]);
        message(plain_titles[k], "Changes Made", text, 1, ask::reset);
        return event_result::new_screen;
    case act::clear:
        format_message(text, clear_questions[k]);
        message(plain_titles[k], "Please Confirm", text, 1, ask::clear);
        return event_result::new_screen;
    case act::recent: {
        sm().set_var(var::recent, parameter);
        if (!search.is_saved) {
            format_message(text, not_saved_texts[k], search.header.name);
            message(load_titles[k], not_saved_headings[k], text, 1, ask::recent_unsaved);
            return event_result::new_screen;
        }
        char path[260] = {};
        if (!recent_search_file(parameter, path, sizeof path, 0)) return event_result::rebuild;
        return load_chosen(session, path) ? event_result::rebuild : event_result::new_screen;
    }
    case act::view:
        apply_view_choice(view, parameter);
        return event_result::rebuild;
    case act::sort:
    case act::sort_statistic:
    case act::sort_attribute:
        // A new order makes the kept result list out of date, so it is marked invalid. The view
        // and page branches leave it valid: they change what is shown of the list, not its order.
        session.results_valid = 0;
        apply_sort_choice(view, action, parameter);
        return event_result::rebuild;
    case act::filters: open_search_filters_screen(); return event_result::new_screen;
    case act::delete_mode:
        sm().set_var(var::delete_mode, sm().get_var(var::delete_mode) ? 0 : 1);
        return event_result::rebuild;
    case act::back_ten:
    case act::back_one:
    case act::forward_one:
    case act::forward_ten:
        // The page count comes from a screen variable that starts at 1, and page_after keeps the
        // result within it: with 3 pages, ten forward from page 2 stops at 3.
        view.result_page = static_cast<std::int16_t>(page_after(action, view.result_page, sm().get_var(var::pages)));
        return event_result::rebuild;
    case act::pick:
        if (const auto open = service<SHELL_SCREEN_OPENERS>().profile) open(parameter, 1, 1, 0);
        return event_result::new_screen;
    case act::cancel:
        // Looks at the changes of the whole session, not just of the current slot, because
        // cancelling drops the edits of all slots. With none made, the screen closes without
        // asking.
        if (!session.working.any_changed) {
            close_session(false);
            return event_result::close_popup;
        }
        format_message(text, "Changes have been made to the player search. Cancel all changes ?");
        message("Player Search", "Changes Made", text, 1, ask::cancel);
        return event_result::new_screen;
    case act::ok: close_session(true); return event_result::close_popup;
    default: break;
    }
    // Actions not listed above, an object without one included, belong to the common page frame.
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}

}  // namespace

// Opens the screen on one preset slot or on none, and returns 1 on success, 0 when nothing was
// opened. It needs a scout manager, a viewer and a slot for him among the human managers, and he
// may have one edit session at a time.
int open_search_screen(std::int32_t slot)
{
    SCOUT_MANAGER* scouts = get_scout_manager();
    const STAFF* human = viewer();
    if (!scouts || !human || SCOUT_MANAGER::human_slot(human) < 0) return 0;
    if (scouts->get_edit_session(human)) return 0;  // a search screen of his is open already
    // Anything outside 0..9 becomes -1, no preset: 3 stays 3, 10 gives -1. The range is checked
    // before the value is narrowed to 8 bits, as a large number could otherwise wrap into a valid
    // slot.
    const std::int8_t preset = slot < 0 || slot > 9 ? std::int8_t{-1} : static_cast<std::int8_t>(slot);
    std::unique_ptr<SEARCH_EDIT_SESSION> session = open_search_edit_session(preset, human);
    if (!session) return 0;
    // A refused screen frees the session, which unregisters itself.
    if (!sm().open_screen(draw_search_screen, process_search_screen_event, 1, nullptr, finish_search_screen)) return 0;
    // The raw pointer is taken before the move empties `session`. If the scout manager does not
    // keep the session, null is stored instead, so the screen cannot reach an object nobody holds
    // for it; the first click then closes it.
    SEARCH_EDIT_LINK* kept = session.get();
    if (!scouts->keep_edit_session(std::move(session), human)) kept = nullptr;
    sm().set_var_pointer(var::session, kept);
    // Counts on the variables from colour_1 (1) to picked (6) being numbered without gaps. A
    // variable put between them is cleared too, while one added after them needs a line of its
    // own. For nation, region and competition 0 could be a real index, so they start at -1.
    for (int v = var::colour_1; v <= var::picked; ++v) sm().set_var(v, 0);
    sm().set_var(var::pages, 1);
    sm().set_var(var::nation, -1);
    sm().set_var(var::region, -1);
    sm().set_var(var::competition, -1);
    sm().set_var(var::lock_toggle, 0);
    return 1;
}

// Leaving the screen counts as accepting the edits. Cancel is the exception, as it has already
// ended the session without a commit.
void finish_search_screen() { end_screen_session(true); }

// Runs for a click (`object` 0 or more) and for passes without one (negative), which is when
// pop-up answers are picked up.
EVENT_RESULT process_search_screen_event(std::int16_t object)
{
    SEARCH_EDIT_SESSION* session = screen_session();
    if (!session) {
        // The session went with the game or the manager's club: nothing left to edit.
        if (object < 0 && is_our_code(sm().popup_return_state)) clear_answer();
        return object >= 0 ? event_result::close_popup : event_result::handled;
    }
    bool answered = false;
    if (object < 0 && is_our_code(sm().popup_return_state)) {
        const ANSWER answer = take_answer();
        // Cleared before the handler runs, because handle_answer may itself open another dialog or
        // notice that reports through the same fields.
        clear_answer();
        const EVENT_RESULT result = handle_answer(*session, answer);
        if (result != -1) return result;
        // The handler may have ended the session, so it is looked up again before `session` is
        // used further down; going on with the old pointer could touch freed memory.
        if (!screen_session()) return event_result::close_popup;
        answered = true;
    }
    // A pass without a click gets action 0, which matches none of the `act` codes.
    const std::int32_t action = object >= 0 ? sm().get_object_action(object) : 0;
    const std::int32_t parameter = object >= 0 ? sm().get_object_param(object) : 0;
    if (sm().get_var(var::delete_mode)) {
        const EVENT_RESULT result = delete_mode_click(*session, object, action, parameter);
        if (result != -1) return result;
    }
    // A pass without a click: after an answer that changed the search the page is built again.
    if (object < 0) return answered ? event_result::rebuild : service<PAGE_FRAME_CALLS>().frame_event(object);
    return act_on(*session, object, action, parameter);
}
