// The screen manager's data: slots, managers, histories, variables and queries.
#include "base/display/screen_manager.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "base/display/display.h"
#include "base/display_services.h"
#include "base/report.h"

namespace {

// Matches the plain function signature the display services expect, so code that knows nothing of
// the screen manager can report progress through it.
void progress_through_screen_manager(const char* text, std::int32_t value, std::int32_t maximum,
                                     std::int16_t slot)
{
    screen_manager().show_progress(text, value, maximum, slot);
}

}  // namespace

// The one instance is built on the first call, and its constructor runs reset(). Nothing reset()
// does may therefore call screen_manager() again: re-entering the initialisation of a
// function-local static is undefined. The hooks installed there are only stored, not called.
SCREEN_MANAGER& screen_manager()
{
    static SCREEN_MANAGER manager;
    return manager;
}

// Both displays must exist before reset() runs, because it clears them and stores a raw pointer to
// the local one in slot 0.
SCREEN_MANAGER::SCREEN_MANAGER()
    : local_display_(std::make_unique<DISPLAY>(0)), mirror_display_(std::make_unique<DISPLAY>(1))
{
    reset();
}

SCREEN_MANAGER::~SCREEN_MANAGER() = default;

void SCREEN_MANAGER::reset()
{
    // Overwriting an entry frees its screens without calling their leave callbacks. A caller that
    // needs those calls must run close_all_screens() first.
    for (auto& slot : slots_)
        for (auto& entry : slot) entry = SCREEN_PLAYER{};
    manager_counts_.fill(0);
    // Slot 0 keeps one entry even while nobody plays, so there is a place to show a screen before
    // the first manager is added. add_manager() fills this entry instead of appending a second
    // one.
    manager_counts_[0] = 1;
    slots_[0][0].redraw = 1;
    slots_[0][0].display = local_display_.get();
    local_display_->clear(1);
    mirror_display_->clear(1);
    port_ = standard_display_port();
    // No page is current until a slot is made current (the loop does that for every pass).
    if (port_.make_current) port_.make_current(nullptr);
    // The current set is read, changed and written back, so services installed by others survive.
    // The hooks below are handled in the same way.
    DISPLAY_SERVICES services = get_display_services();
    services.show_progress = progress_through_screen_manager;
    set_display_services(services);
    DISPLAY_HOOKS hooks = get_display_hooks();
    hooks.screen_background = [] { return screen_manager().get_background(); };
    hooks.backgrounds_off = [] { return static_cast<int>(screen_manager().backgrounds_off); };
    hooks.gui_loop_running = [] { return screen_manager().in_monitor(); };
    set_display_hooks(hooks);
    default_screen_ = DEFAULT_SCREEN{};
    local_action_ = nullptr;
    local_action_code_ = local_action_replacement_ = 0;
    pending_manager_ = nullptr;
    join_hook_ = leave_hook_ = nullptr;
    current_slot_ = 0;
    served_slot_ = 0;
    mirror_slot_ = -1;
    joined_slot = -1;
    sender = 0;
    re_run_ = in_monitor_ = 0;
    hosting = contacting = display_received = backgrounds_off = 0;
    popup_return_state = popup_result = 0;
    popup_path.clear();
    network_ = nullptr;
    owned_network_.reset();
    sound_ = nullptr;
    pass_hook_ = nullptr;
    std::memset(channel_playing, 0, sizeof channel_playing);
    sound_tokens_.fill(nullptr);
}

void SCREEN_MANAGER::set_display_port(const SCREEN_DISPLAY_PORT& port)
{
    port_ = port;
    // The new port is told the current display at once; otherwise it would learn of it only at the
    // next slot change.
    if (port_.make_current) port_.make_current(current_display());
}

void SCREEN_MANAGER::set_local_action_hook(void (*hook)(std::int32_t), std::int32_t action,
                                           std::int32_t replacement)
{
    local_action_ = hook;
    local_action_code_ = action;
    local_action_replacement_ = replacement;
}

// A negative slot means the current one. Any other slot, and the entry, must already be in range,
// as neither is checked here.
SCREEN_PLAYER& SCREEN_MANAGER::player(int slot, int entry)
{
    if (slot < 0) slot = current_slot_;
    return slots_[static_cast<std::size_t>(slot)][static_cast<std::size_t>(entry)];
}

const SCREEN_PLAYER& SCREEN_MANAGER::player(int slot, int entry) const
{
    if (slot < 0) slot = current_slot_;
    return slots_[static_cast<std::size_t>(slot)][static_cast<std::size_t>(entry)];
}

int SCREEN_MANAGER::slot_manager_count(int slot) const
{
    if (slot < 0 || slot >= player_slot_count) return 0;
    return manager_counts_[static_cast<std::size_t>(slot)];
}

// An out-of-range slot is ignored and the current one stays. The port follows each change made
// here; code that assigns current_slot_ directly leaves the port on the old display.
void SCREEN_MANAGER::set_current_slot(int slot)
{
    if (slot < 0 || slot >= player_slot_count) return;
    current_slot_ = static_cast<std::int16_t>(slot);
    if (port_.make_current) port_.make_current(current_display());
}

DISPLAY* SCREEN_MANAGER::current_display() const
{
    return slots_[static_cast<std::size_t>(current_slot_)][0].display;
}

// Returns 0 for a bad slot or a full one. After a reset, slot 0 has a count of 1 and an empty
// entry: the first manager takes index 0 and the count stays 1, the second takes index 1 and the
// count becomes 2.
int SCREEN_MANAGER::add_manager(int slot, STAFF* manager, std::int16_t connection)
{
    if (slot < 0 || slot >= player_slot_count) return 0;
    auto& count = manager_counts_[static_cast<std::size_t>(slot)];
    auto& entries = slots_[static_cast<std::size_t>(slot)];
    int index = count;
    // Entry 0 is reused only if it has neither a manager nor a screen. With a screen still open
    // there, the new manager is appended behind it.
    if (count > 0 && entries[0].manager == nullptr && entries[0].first == nullptr) index = 0;
    if (index >= slot_entry_count) return 0;
    SCREEN_PLAYER& entry = entries[static_cast<std::size_t>(index)];
    if (index == count) {
        entry = SCREEN_PLAYER{};
        ++count;
    }
    entry.manager = manager;
    entry.connection = connection;
    // Connection 0 is the local PC. All other connections share the one mirror display.
    entry.display = connection == 0 ? local_display_.get() : mirror_display_.get();
    return 1;
}

// The entry is first moved to the end, so the array stays without gaps. With three entries and
// entry 1 leaving, entries 1 and 2 change places, the last one is cleared and the count drops to
// 2. No leave callback is called for the screens freed here.
int SCREEN_MANAGER::remove_manager(const STAFF* manager)
{
    int slot = -1, entry = -1;
    if (manager == nullptr || find_manager(manager, &slot, &entry) == nullptr) return 0;
    auto& count = manager_counts_[static_cast<std::size_t>(slot)];
    auto& entries = slots_[static_cast<std::size_t>(slot)];
    const int last = count - 1;
    if (entry != last) swap_entries(slot, entry, last);
    const std::int16_t saved = current_slot_;
    // free_history() works on entry 0 of the current slot, so the slot is switched and the leaving
    // entry brought to the front just for that call. Assigning the member directly keeps the port
    // out of this short detour.
    current_slot_ = static_cast<std::int16_t>(slot);
    swap_entries(slot, 0, last);
    free_history();
    swap_entries(slot, 0, last);
    current_slot_ = saved;
    if (network_ != nullptr) network_->forget_sent_copy(slot);
    if (last == 0 && slot != 0) {
        // The PC has nobody left to play: its slot is free again and the PC is dropped.
        empty_remote_slot(slot, 0);
    } else if (last == 0) {
        // Slot 0 is never given up: its entry stays, without a manager.
        entries[0].manager = nullptr;
        entries[0].redraw = 1;
        if (default_screen_.draw != nullptr && entries[0].first == nullptr) {
            // Here the switch goes through set_current_slot(), so the port has the local display
            // while the screen opens. As the entry has no manager and no screens, open_screen()
            // also takes leave, commit and the variable values from the default screen.
            set_current_slot(0);
            open_screen(default_screen_.draw, default_screen_.event, default_screen_.popup);
            set_current_slot(saved);
        }
    } else {
        entries[static_cast<std::size_t>(last)] = SCREEN_PLAYER{};
        --count;
        // Another manager may have moved into entry 0, so what the display shows can no longer be
        // relied on.
        entries[0].redraw = 1;
    }
    return 1;
}

// Entry 0 of each used slot loses its manager but keeps its screens; the entries behind it are
// cleared together with theirs. No leave callback is called.
void SCREEN_MANAGER::forget_managers()
{
    for (int slot = 0; slot < player_slot_count; ++slot) {
        auto& count = manager_counts_[static_cast<std::size_t>(slot)];
        auto& entries = slots_[static_cast<std::size_t>(slot)];
        if (count <= 0) continue;
        for (int i = 1; i < count; ++i) entries[static_cast<std::size_t>(i)] = SCREEN_PLAYER{};
        count = 1;
        entries[0].manager = nullptr;
        entries[0].redraw = 1;
    }
    pending_manager_ = nullptr;
}

// --- history --------------------------------------------------------------------------------------------

void SCREEN_MANAGER::set_default_screen(SCREEN_CALLBACK draw, SCREEN_EVENT_CALLBACK event, std::int32_t popup,
                                        SCREEN_CALLBACK leave, SCREEN_CALLBACK commit, const std::int32_t* values,
                                        std::int16_t count)
{
    default_screen_ = DEFAULT_SCREEN{draw, leave, commit, event, popup, values, count};
}

// Adds a screen behind the current one and makes it current. Returns 1 only when a screen was
// added; 0 means missing callbacks, a popup that is already open, or a full history that starts
// with a popup.
int SCREEN_MANAGER::open_screen(SCREEN_CALLBACK draw, SCREEN_EVENT_CALLBACK event, std::int32_t popup,
                                SCREEN_CALLBACK leave, SCREEN_CALLBACK commit)
{
    SCREEN_PLAYER& p = entry0();
    // With no manager and an empty history, the default screen replaces whatever the caller asked
    // for.
    const bool use_default = p.manager == nullptr && p.first == nullptr && default_screen_.draw != nullptr;
    if (use_default) {
        draw = default_screen_.draw;
        event = default_screen_.event;
        popup = default_screen_.popup;
        leave = default_screen_.leave;
        commit = default_screen_.commit;
    }
    if (draw == nullptr || event == nullptr) {
        REPORT_ERROR();
        return 0;
    }
    // A popup with the same draw callback is not opened twice. The current position moves to the
    // last popup in the history, but only if that is the requested one. With popups P then Q in
    // the history, asking for Q makes Q current, while asking for P leaves the position as it was.
    // Both return 0.
    if (p.current != nullptr && popup != 0) {
        SCREEN* same = nullptr;
        for (SCREEN* s = p.first.get(); s != nullptr; s = s->next.get())
            if (s->popup != 0 && s->draw == draw) {
                same = s;
                break;
            }
        if (same != nullptr) {
            SCREEN* was = p.current;
            for (SCREEN* s = same; s != nullptr; s = s->next.get())
                if (s->popup != 0) p.current = s;
            if (p.current->draw != draw) p.current = was;
            return 0;
        }
    }
    // Forward history is dropped.
    if (p.current != nullptr && p.current != p.last) {
        // The counts are corrected while the screens still exist, then resetting next frees the
        // whole tail. With five screens and the third one current, screen_count goes from 5 to 3.
        for (SCREEN* s = p.current->next.get(); s != nullptr; s = s->next.get()) {
            --p.screen_count;
            if (s->popup != 0) --p.popup_count;
        }
        p.current->next.reset();
        p.last = p.current;
    }
    // At the limit the oldest screen makes room, unless it is a popup, which may not be discarded
    // unanswered: then the open is refused.
    if (p.screen_count >= screen_history_limit) {
        if (p.first->popup != 0) return 0;
        std::unique_ptr<SCREEN> oldest = std::move(p.first);
        // The rest of the list is moved out of the oldest screen first; otherwise it would be
        // destroyed along with it.
        p.first = std::move(oldest->next);
        p.first->previous = nullptr;
        if (p.current == oldest.get()) p.current = p.first.get();
        --p.screen_count;
    }
    // Called after the last possible refusal, so a failed open never tells a screen that it was
    // left, and before the new screen is linked, so the callback still finds its own screen
    // current.
    if (p.current != nullptr && p.current->leave != nullptr) p.current->leave();

    auto screen = std::make_unique<SCREEN>();
    screen->draw = draw;
    screen->event = event;
    screen->popup = popup;
    screen->leave = leave;
    screen->commit = commit;
    // The list takes over ownership below: first and next own the screens, while previous, last
    // and current are plain pointers.
    SCREEN* raw = screen.get();
    if (popup != 0) ++p.popup_count;
    if (p.last == nullptr) {
        p.first = std::move(screen);
    } else {
        raw->previous = p.last;
        p.last->next = std::move(screen);
    }
    p.last = raw;
    p.current = raw;
    ++p.screen_count;

    p.inactive = 0;
    p.reported_area = -1;
    p.reported_top_row = 0;
    // A popup needs an answer, so a manager who had finished counts as playing again.
    if (popup != 0) p.finished = 0;
    p.redraw = 1;
    if (use_default)
        for (int i = 0; i < default_screen_.count && i < screen_variable_count; ++i)
            raw->variables[static_cast<std::size_t>(i)].value = default_screen_.values[i];
    return 1;
}

// Exchanges whole entries, histories included. Pointers to screens stay valid, but a SCREEN_PLAYER
// reference taken before the swap then shows the other manager's data.
void SCREEN_MANAGER::swap_entries(int slot, int a, int b)
{
    if (a == b) return;
    auto& entries = slots_[static_cast<std::size_t>(slot)];
    std::swap(entries[static_cast<std::size_t>(a)], entries[static_cast<std::size_t>(b)]);
}

// Runs treat once for each matching entry, or for all entries if manager is null, with that entry
// swapped into position 0, where the screen operations look. The count is read once per slot, so
// treat must not add or remove managers.
template <typename TREAT>
void SCREEN_MANAGER::for_managers(const STAFF* manager, TREAT treat)
{
    const std::int16_t saved = current_slot_;
    for (int slot = 0; slot < player_slot_count; ++slot) {
        const int count = manager_counts_[static_cast<std::size_t>(slot)];
        if (count <= 0) continue;
        set_current_slot(slot);
        if (manager == nullptr || slots_[static_cast<std::size_t>(slot)][0].manager == manager) treat();
        for (int i = 1; i < count; ++i) {
            swap_entries(slot, 0, i);
            if (manager == nullptr || slots_[static_cast<std::size_t>(slot)][0].manager == manager) treat();
        }
        // Brings the original entry 0 back to the front, but the others end up rotated: A B C
        // becomes B A C, then C A B, and finally A C B. An entry index other than 0 must not be
        // kept across this call.
        if (count > 1) swap_entries(slot, 0, 1);
    }
    set_current_slot(saved);
}

// Returns 1 even if no entry matched or open_screen() refused.
int SCREEN_MANAGER::open_screen_for_managers(STAFF* manager, SCREEN_CALLBACK draw, SCREEN_EVENT_CALLBACK event,
                                             std::int32_t popup, SCREEN_CALLBACK leave, SCREEN_CALLBACK commit)
{
    for_managers(manager, [&] { open_screen(draw, event, popup, leave, commit); });
    return 1;
}

// Each matching entry needs a current screen, since set_var() ends in FATAL_ERROR without one.
void SCREEN_MANAGER::set_var_for_managers(STAFF* manager, int number, std::int32_t value)
{
    for_managers(manager, [&] { set_var(number, value); });
}

void SCREEN_MANAGER::set_var_text_for_managers(STAFF* manager, int number, const char* text)
{
    for_managers(manager, [&] { set_var_text(number, text); });
}

// Works on entry 0 of the current slot and calls no leave callback; callers that want it called do
// so first, while the screen still exists.
void SCREEN_MANAGER::free_history()
{
    SCREEN_PLAYER& p = entry0();
    // Unlink from the end so that a long history is not freed recursively.
    while (p.last != nullptr && p.last->previous != nullptr) {
        SCREEN* previous = p.last->previous;
        previous->next.reset();
        p.last = previous;
    }
    p.first.reset();
    p.last = p.current = nullptr;
    p.screen_count = p.popup_count = 0;
}

// Refuses with 0 while a popup is open. Otherwise the entry is left without screens but keeps its
// manager.
int SCREEN_MANAGER::release_slot_screens()
{
    SCREEN_PLAYER& p = entry0();
    if (p.popup_count > 0) return 0;
    if (p.current != nullptr && p.current->leave != nullptr) p.current->leave();
    free_history();
    p.redraw = 1;
    return 1;
}

// Current moves to the screen before the removed one, wherever it stood, and becomes null when the
// only screen goes. The leave callback and the redraw flag are left to the caller.
void SCREEN_MANAGER::remove_last_screen(SCREEN_PLAYER& p)
{
    SCREEN* gone = p.last;
    if (gone == nullptr) return;
    --p.screen_count;
    if (gone->popup != 0) --p.popup_count;
    SCREEN* previous = gone->previous;
    if (previous == nullptr)
        p.first.reset();
    else
        previous->next.reset();
    p.last = previous;
    p.current = previous;
}

// Each entry is swapped to the front so that its leave callback and free_history() find it as
// entry 0, then swapped straight back, which keeps the order, unlike for_managers(). Managers and
// counts stay, and the port is not told of the slot changes.
void SCREEN_MANAGER::close_all_screens()
{
    const std::int16_t saved = current_slot_;
    for (int slot = 0; slot < player_slot_count; ++slot) {
        const int count = manager_counts_[static_cast<std::size_t>(slot)];
        current_slot_ = static_cast<std::int16_t>(slot);
        for (int i = 0; i < count; ++i) {
            swap_entries(slot, 0, i);
            SCREEN_PLAYER& p = entry0();
            if (p.current != nullptr && p.current->leave != nullptr) p.current->leave();
            free_history();
            swap_entries(slot, 0, i);
        }
    }
    current_slot_ = saved;
}

// --- variables ------------------------------------------------------------------------------------------

SCREEN* SCREEN_MANAGER::require_screen(int line)
{
    // Callers use the result unchecked, so a screen must be open before any variable is touched.
    // The line passed in is the caller's and tells the operations apart in the debug text.
    SCREEN* screen = entry0().current;
    if (screen == nullptr) {
        debug_text("SCREEN_MANAGER: screen operation without a current screen (%d)", line);
        FATAL_ERROR();
    }
    return screen;
}

// A bad number is milder than a missing screen: it is reported and gives null, whereupon setters
// do nothing and getters return 0 or null.
SCREEN_VARIABLE* SCREEN_MANAGER::variable(int number, int line)
{
    SCREEN* screen = require_screen(line);
    if (number < 0 || number >= screen_variable_count) {
        REPORT_ERROR();
        return nullptr;
    }
    return &screen->variables[static_cast<std::size_t>(number)];
}

// Storing a number releases any text or object held before, so a pointer obtained earlier from
// get_var_text() is dead afterwards.
void SCREEN_MANAGER::set_var(int number, std::int32_t value)
{
    if (SCREEN_VARIABLE* v = variable(number, __LINE__)) {
        v->text.reset();
        v->owned.reset();
        v->value = value;
    }
}

// The variable does not own the target; the caller must keep it alive for as long as the screen
// may read it.
void SCREEN_MANAGER::set_var_pointer(int number, void* pointer)
{
    if (SCREEN_VARIABLE* v = variable(number, __LINE__)) {
        v->text.reset();
        v->owned.reset();
        v->value = reinterpret_cast<std::intptr_t>(pointer);
    }
}

// object keeps the data alive, while pointer is what get_var_pointer() hands back. The two may
// differ, for example when pointer addresses a part of the object.
void SCREEN_MANAGER::set_var_owned_pointer(int number, std::shared_ptr<void> object, void* pointer)
{
    if (SCREEN_VARIABLE* v = variable(number, __LINE__)) {
        v->text.reset();
        v->owned = std::move(object);
        v->value = reinterpret_cast<std::intptr_t>(pointer);
    }
}

// Keeps a private copy, so the caller's buffer may change afterwards. The old copy is freed first,
// so text must not point into it. Null text, like a failed allocation, leaves the variable empty
// with value 0.
void SCREEN_MANAGER::set_var_text(int number, const char* text)
{
    SCREEN_VARIABLE* v = variable(number, __LINE__);
    if (v == nullptr) return;
    v->text.reset();
    v->owned.reset();
    v->value = 0;
    if (text == nullptr) return;
    const std::size_t length = std::strlen(text);
    char* copy = new (std::nothrow) char[length + 1];
    if (copy == nullptr) {
        REPORT_ERROR();
        return;
    }
    std::memcpy(copy, text, length + 1);
    v->text.reset(copy);
    // The address is stored as the value too, so get_var_pointer() also returns the text.
    v->value = reinterpret_cast<std::intptr_t>(copy);
}

// Only the low 32 bits are returned. A stored pointer can lose its upper half here on a 64-bit
// platform and has to be read with get_var_pointer().
std::int32_t SCREEN_MANAGER::get_var(int number)
{
    const SCREEN_VARIABLE* v = variable(number, __LINE__);
    return v == nullptr ? 0 : static_cast<std::int32_t>(v->value);
}

// Null unless the variable was last set as text. The variable owns the result, which lasts until
// it is set again or its screen is freed.
const char* SCREEN_MANAGER::get_var_text(int number)
{
    const SCREEN_VARIABLE* v = variable(number, __LINE__);
    return v == nullptr ? nullptr : v->text.get();
}

void* SCREEN_MANAGER::get_var_pointer(int number)
{
    const SCREEN_VARIABLE* v = variable(number, __LINE__);
    return v == nullptr ? nullptr : reinterpret_cast<void*>(v->value);
}

// --- queries on the current screen ----------------------------------------------------------------------

int SCREEN_MANAGER::at_first_screen(int flag)
{
    const SCREEN* s = require_screen(__LINE__);
    // With flag 0 a popup counts as the first screen even if others lie before it. With any other
    // flag only the true start of the history does.
    return (s->previous == nullptr || (flag == 0 && s->popup != 0)) ? 1 : 0;
}

int SCREEN_MANAGER::at_last_screen() { return require_screen(__LINE__)->next == nullptr ? 1 : 0; }

int SCREEN_MANAGER::is_popup() { return require_screen(__LINE__)->popup; }

int SCREEN_MANAGER::has_commit_callback() { return require_screen(__LINE__)->commit != nullptr ? 1 : 0; }

// Can be called with no screen open, unlike the queries above, and then gives an empty text.
// Otherwise the result points into the screen and lasts only as long as it does.
const char* SCREEN_MANAGER::get_background()
{
    const SCREEN* s = entry0().current;
    return s == nullptr ? "" : s->background;
}

void SCREEN_MANAGER::set_background(const char* text)
{
    SCREEN* s = entry0().current;
    if (s == nullptr) return;
    if (text == nullptr) text = "";
    // Text that is too long is cut to leave one byte for the terminator.
    const std::size_t length = std::min(std::strlen(text), sizeof s->background - 1);
    std::memcpy(s->background, text, length);
    s->background[length] = '\0';
}

// --- managers -------------------------------------------------------------------------------------------

int SCREEN_MANAGER::count_playing_managers() const
{
    // Covers the current slot only. A manager plays while neither inactive nor finished.
    int playing = 0;
    const auto& entries = slots_[static_cast<std::size_t>(current_slot_)];
    for (int i = 0; i < manager_counts_[static_cast<std::size_t>(current_slot_)]; ++i)
        if (entries[static_cast<std::size_t>(i)].inactive == 0 && entries[static_cast<std::size_t>(i)].finished == 0)
            ++playing;
    return playing;
}

// Counts entries, not people: just after a reset the result is 1, for the empty entry of slot 0.
int SCREEN_MANAGER::count_managers() const
{
    int total = 0;
    for (std::int16_t count : manager_counts_) total += count;
    return total;
}

int SCREEN_MANAGER::count_popups() const
{
    int total = 0;
    for (int slot = 0; slot < player_slot_count; ++slot)
        for (int i = 0; i < manager_counts_[static_cast<std::size_t>(slot)]; ++i)
            total += slots_[static_cast<std::size_t>(slot)][static_cast<std::size_t>(i)].popup_count;
    return total;
}

// A slot is idle if it has no entries or if its entry 0 is inactive; the entries behind are not
// looked at.
int SCREEN_MANAGER::count_idle_slots() const
{
    int idle = 0;
    for (int slot = 0; slot < player_slot_count; ++slot)
        if (manager_counts_[static_cast<std::size_t>(slot)] <= 0 || slots_[static_cast<std::size_t>(slot)][0].inactive != 0)
            ++idle;
    return idle;
}

// The array needs room for slot_entry_count pointers, and an entry without a manager yields null.
// A negative slot gives 0 here, not the current slot as in player().
int SCREEN_MANAGER::get_slot_managers(STAFF** managers, int& count, int slot) const
{
    count = slot_manager_count(slot);
    for (int i = 0; i < count; ++i)
        managers[i] = slots_[static_cast<std::size_t>(slot)][static_cast<std::size_t>(i)].manager;
    return count;
}

// Null is refused at the start, as it would otherwise match an entry without a manager. If nothing
// is found, slot and entry stay untouched, which is why callers preset them.
const SCREEN_PLAYER* SCREEN_MANAGER::find_manager(const STAFF* manager, int* slot, int* entry) const
{
    if (manager == nullptr) return nullptr;
    for (int s = 0; s < player_slot_count; ++s)
        for (int i = 0; i < manager_counts_[static_cast<std::size_t>(s)]; ++i) {
            const SCREEN_PLAYER& p = slots_[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)];
            if (p.manager != manager) continue;
            if (slot != nullptr) *slot = s;
            if (entry != nullptr) *entry = i;
            return &p;
        }
    return nullptr;
}

int SCREEN_MANAGER::get_manager_slot(const STAFF* manager) const
{
    int slot = -1;
    find_manager(manager, &slot, nullptr);
    return slot;
}

// A manager who is in no slot counts as inactive, and in the next query as waiting, so nobody is
// held up by one who is not there.
int SCREEN_MANAGER::is_manager_inactive(const STAFF* manager) const
{
    const SCREEN_PLAYER* p = find_manager(manager, nullptr, nullptr);
    return p == nullptr ? 1 : p->inactive;
}

int SCREEN_MANAGER::is_manager_waiting(const STAFF* manager, int* entry) const
{
    const SCREEN_PLAYER* p = find_manager(manager, nullptr, entry);
    return p == nullptr ? 1 : p->finished;
}

// Casting const away is valid because the entry belongs to this non-const object; find_manager()
// is const only to serve the queries as well.
void SCREEN_MANAGER::set_manager_finished(const STAFF* manager, std::int32_t value)
{
    if (const SCREEN_PLAYER* p = find_manager(manager, nullptr, nullptr))
        const_cast<SCREEN_PLAYER*>(p)->finished = value;
}

// Looks at entry 0 of each used slot. A connection that no slot uses counts as finished.
int SCREEN_MANAGER::is_connection_finished(std::int16_t connection) const
{
    for (int s = 0; s < player_slot_count; ++s) {
        if (manager_counts_[static_cast<std::size_t>(s)] <= 0) continue;
        const SCREEN_PLAYER& p = slots_[static_cast<std::size_t>(s)][0];
        if (p.connection == connection && p.finished == 0) return 0;
    }
    return 1;
}

// Only the manager pointers change places: screens, flags and popups stay with their entries, so
// each manager takes over the other's. Both must be in the current slot, otherwise nothing changes
// and the result is 0.
int SCREEN_MANAGER::swap_managers(STAFF* a, STAFF* b)
{
    int slot_a = -1, slot_b = -1, entry_a = 0, entry_b = 0;
    if (find_manager(a, &slot_a, &entry_a) == nullptr || find_manager(b, &slot_b, &entry_b) == nullptr) return 0;
    if (slot_a != current_slot_ || slot_b != current_slot_) return 0;
    auto& entries = slots_[static_cast<std::size_t>(current_slot_)];
    std::swap(entries[static_cast<std::size_t>(entry_a)].manager, entries[static_cast<std::size_t>(entry_b)].manager);
    return 1;
}

// Moves the whole entry to the front, so here the manager keeps their own history. Nothing happens
// for a manager in another slot, or one who is inactive or finished.
void SCREEN_MANAGER::bring_forward(const STAFF* manager)
{
    int slot = -1, entry = 0;
    const SCREEN_PLAYER* p = find_manager(manager, &slot, &entry);
    if (p == nullptr || slot != current_slot_ || p->inactive != 0 || p->finished != 0) return;
    swap_entries(slot, 0, entry);
    entry0().redraw = 1;
}
