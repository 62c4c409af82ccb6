// The screen manager in a network game: the network object's life, PCs joining and leaving, and the loop of
// a PC that shows the pages of the hosting PC (the client loop).
#include <chrono>
#include <cstring>
#include <thread>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/draw.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/display/sound.h"
#include "base/input_state.h"
#include "base/langlib.h"
#include "base/report.h"
#include "platform/clock.h"
#include "platform/events.h"

namespace {

// The first byte of a message names its kind. The drop message is that byte alone, the sound
// message adds one byte for the sound's number, and the top-row message adds six bytes for area
// and row.
constexpr std::uint8_t drop_pc_message = 4, sound_ended_message = 14, top_row_message = 15;
constexpr std::uint8_t header_message = 0;
// A PC that has shown part of a page and hears nothing more asks for the whole page again this often.
constexpr std::int64_t resend_seconds = 30;
constexpr int idle_wait_milliseconds = 10;
constexpr int network_wait_milliseconds = 1;

// Only the kind byte is sent. drop_remote_players passes 0 instead of one PC's connection; both
// callers ignore the result, as they empty the slots whether or not the message went out.
bool send_drop(SCREEN_NETWORK& network, std::int16_t connection)
{
    const std::uint8_t message[1] = {drop_pc_message};
    return network.send(connection, message, sizeof message);
}

}  // namespace

// Returns 1 when a network object exists afterwards, 0 without a factory or when the factory gives
// none. The hooks are stored before an old network is stopped, so players dropped by that stop are
// reported to the new leave hook.
int SCREEN_MANAGER::start_server(PLAYER_HOOK joined, PLAYER_HOOK left)
{
    join_hook_ = joined;
    leave_hook_ = left;
    if (network_ != nullptr) stop_server();
    if (network_factory_ == nullptr) return 0;
    owned_network_ = network_factory_();
    network_ = owned_network_.get();
    return network_ != nullptr ? 1 : 0;
}

// The order matters: the drop messages and closings still go through network_, so the players
// leave first. The plain pointer is cleared before its owner destroys the object, and a second
// call then returns at once.
void SCREEN_MANAGER::stop_server()
{
    if (network_ == nullptr) return;
    drop_remote_players();
    network_ = nullptr;
    owned_network_.reset();
}

// Frees a slot without running leave callbacks or the leave hook, unlike connection_lost_slot. The
// connection is read first because resetting the entries wipes it; a slot on connection 0 is
// emptied without any message.
void SCREEN_MANAGER::empty_remote_slot(int slot, int close)
{
    auto& entries = slots_[static_cast<std::size_t>(slot)];
    const std::int16_t connection = entries[0].connection;
    if (network_ != nullptr && connection != 0) {
        network_->forget_sent_copy(slot);
        send_drop(*network_, connection);
        if (close) network_->close_connection(connection);
    }
    for (auto& entry : entries) entry = SCREEN_PLAYER{};
    manager_counts_[static_cast<std::size_t>(slot)] = 0;
    // The current slot must not stay on an emptied one, so it falls back to slot 0.
    if (current_slot_ == slot) set_current_slot(0);
}

// Slot 0 is left alone. The sent copies are freed even when this PC is not hosting; the rest is
// for a host only.
void SCREEN_MANAGER::drop_remote_players()
{
    if (network_ == nullptr) return;
    network_->free_sent_copies();
    if (hosting == 0) return;
    // Cleared before the slots are emptied: from here on connection_lost returns at once, and
    // player_joined does too while the network exists.
    hosting = 0;
    send_drop(*network_, 0);
    for (int slot = 1; slot < player_slot_count; ++slot) {
        if (manager_counts_[static_cast<std::size_t>(slot)] <= 0) continue;
        // Read now, since connection_lost_slot resets the entry that holds it.
        const std::int16_t connection = slots_[static_cast<std::size_t>(slot)][0].connection;
        connection_lost_slot(slot);
        if (connection != 0) network_->close_connection(connection);
    }
}

// Every manager of the slot leaves (the screen's leave callback, his screens, the leave hook with the slot
// current), then the slot is free.
void SCREEN_MANAGER::connection_lost_slot(int slot)
{
    const std::int16_t saved = current_slot_;
    auto& count = manager_counts_[static_cast<std::size_t>(slot)];
    auto& entries = slots_[static_cast<std::size_t>(slot)];
    // Taken once, before entry 0 is replaced: the leave hook gets the same connection for each
    // manager of the slot.
    const std::int16_t connection = entries[0].connection;
    set_current_slot(slot);
    while (count > 0) {
        SCREEN_PLAYER& p = entry0();
        if (p.current != nullptr && p.current->leave != nullptr) p.current->leave();
        free_history();
        if (network_ != nullptr) network_->forget_sent_copy(slot);
        if (leave_hook_ != nullptr) leave_hook_(connection);
        // Moves the manager who left to the end, where his entry is cleared. With A, B, C the
        // swaps give B, A, C and then B, C, A; A is wiped, count becomes 2, and B is handled next
        // as entry 0.
        for (int i = 1; i < count; ++i) swap_entries(slot, i - 1, i);
        entries[static_cast<std::size_t>(count - 1)] = SCREEN_PLAYER{};
        --count;
    }
    for (auto& entry : entries) entry = SCREEN_PLAYER{};
    set_current_slot(saved == slot ? 0 : saved);
}

// Connection 0 is the local player, who gets the local display in player_joined, so it can't be
// lost here. Comparing entry 0 is enough to recognise a slot, because managers added to an
// occupied slot share its connection.
void SCREEN_MANAGER::connection_lost(std::int16_t connection)
{
    if (hosting == 0 || connection == 0) return;
    for (int slot = 1; slot < player_slot_count; ++slot)
        if (manager_counts_[static_cast<std::size_t>(slot)] > 0 &&
            slots_[static_cast<std::size_t>(slot)][0].connection == connection)
            connection_lost_slot(slot);
}

// Puts a new manager in front of the first slot that is free or already has his connection. With
// connection 0 in slot 0, 5 in slot 1 and slot 2 free, another manager from 5 joins slot 1 and one
// from 7 gets slot 2. Without a network the hosting flag is not asked for, so local players can
// still join.
void SCREEN_MANAGER::player_joined(std::int16_t connection)
{
    if (network_ != nullptr && hosting == 0) return;
    int slot = -1;
    for (int s = 0; s < player_slot_count && slot < 0; ++s) {
        const int count = manager_counts_[static_cast<std::size_t>(s)];
        if (count <= 0 || slots_[static_cast<std::size_t>(s)][0].connection == connection) slot = s;
    }
    if (slot < 0) return;
    auto& count = manager_counts_[static_cast<std::size_t>(slot)];
    auto& entries = slots_[static_cast<std::size_t>(slot)];
    if (count >= slot_entry_count) return;
    // Shifts the managers back by one so that entry 0 is free for the new one: A, B, empty becomes
    // A, empty, B and then empty, A, B. The check above guarantees the spare entry at the end.
    for (int i = count; i > 0; --i) swap_entries(slot, i, i - 1);
    ++count;
    SCREEN_PLAYER& entry = entries[0];
    entry = SCREEN_PLAYER{};
    entry.connection = connection;
    entry.redraw = 1;
    entry.display = connection == 0 ? local_display_.get() : mirror_display_.get();
    if (join_hook_ != nullptr) {
        // The hook runs with the new manager's slot current; the earlier slot is restored after
        // it.
        const std::int16_t saved = current_slot_;
        set_current_slot(slot);
        join_hook_(connection);
        joined_slot = static_cast<std::int16_t>(slot);
        set_current_slot(saved);
    } else if (count > 1) {
        // Without a join hook the newcomer to an occupied slot waits as inactive in entry 1, and
        // the manager who was in front returns to entry 0.
        entry.redraw = 0;
        entry.inactive = 1;
        swap_entries(slot, 0, 1);
    }
}

// Does nothing unless the current entry shows the mirror display. Area and row travel low byte
// first: area 3 with row 260 is sent as 15, 3, 0, 4, 1, 0, 0.
void SCREEN_MANAGER::report_top_row(std::int16_t area, std::int32_t row)
{
    if (network_ == nullptr || entry0().display != mirror_display_.get()) return;
    std::uint8_t message[7] = {top_row_message};
    const auto area_bits = static_cast<std::uint16_t>(area);
    const auto row_bits = static_cast<std::uint32_t>(row);
    message[1] = static_cast<std::uint8_t>(area_bits & 0xFF);
    message[2] = static_cast<std::uint8_t>(area_bits >> 8);
    for (int i = 0; i < 4; ++i) message[3 + i] = static_cast<std::uint8_t>((row_bits >> (8 * i)) & 0xFF);
    if (!network_->send(1, message, sizeof message)) {
        debug_text("SCREEN_MANAGER::report_top_row() - the send failed (%d)", 2571);
        REPORT_ERROR();
    }
}

int SCREEN_MANAGER::get_local_addresses(char (*addresses)[20], int limit)
{
    return network_ != nullptr ? network_->local_addresses(addresses, limit) : 0;
}

// A command the user clicked that runs its screen on this PC alone (the game settings): the hook opens
// the screen, which is built on the local display and run here until it closes; then the host's page is
// shown again.
void SCREEN_MANAGER::run_local_action_screen()
{
    DISPLAY& display = *local_display_;
    // The entry is switched to the local display before the hook runs, so that the screen it opens
    // is built there and the mirror keeps the host's page.
    SCREEN_PLAYER& p = entry0();
    p.display = &display;
    if (port_.make_current) port_.make_current(&display);
    local_action_(1);
    // Starting with rebuild makes the first pass build and draw the page before any input is
    // polled.
    EVENT_RESULT code = event_result::rebuild;
    while (p.current != nullptr) {
        if (code == event_result::rebuild || code == event_result::new_screen) {
            build_page(display, p.current);
            if (port_.set_dimmed) port_.set_dimmed(display, 0);
            if (port_.draw_page) port_.draw_page(display);
        }
        pump_messages();
        const std::int16_t chosen = port_.poll_input ? port_.poll_input(display) : -1;
        code = p.current->event(chosen);
        if (code == event_result::close_popup || code == event_result::close_popups || code == event_result::back ||
            code == event_result::leave_loop)
            break;
        // Waits only when nothing was chosen and nothing needs rebuilding, so a click or a new
        // page is followed up at once.
        if (chosen < 0 && code == event_result::handled) platform::wait_for_events(idle_wait_milliseconds);
    }
    remove_last_screen(p);
    p.display = mirror_display_.get();
    if (port_.make_current) port_.make_current(p.display);
    if (port_.draw_page) port_.draw_page(*p.display);
}

// Drawn straight to the screen, not added to the mirror as an object. run_client calls it before
// sending the input.
void SCREEN_MANAGER::show_contacting()
{
    char text[64];
    format_message(text, "Contacting\nServer...");
    draw_box(10, 550, 80, 590, box_style::fill, colour_black, colour_black);
    draw_text_box(10, 550, 80, 590, 12, 1, colour_yellow, text);
    update_screen(10, 550, 80, 590);
}

// Each pass reports at most one finished sound, takes at most one message, and then either handles
// input or considers a resend. The loop ends when apply_received returns -2 or the input can't be
// sent.
void SCREEN_MANAGER::run_client()
{
    if (network_ == nullptr) {
        debug_text("SCREEN_MANAGER::run_client() - no network (%d)", 977);
        REPORT_ERROR();
        return;
    }
    DISPLAY& mirror = *mirror_display_;
    set_current_slot(0);
    entry0().display = &mirror;
    set_current_slot(0);
    std::int16_t previous = -1;
    std::int64_t last_message = platform::wall_clock_seconds();
    display_received = 0;
    // A copy of the hooks is changed, so the others stay in force; the saved set goes back after
    // the loop.
    DISPLAY_HOOKS hooks = get_display_hooks();
    const DISPLAY_HOOKS saved_hooks = hooks;
    hooks.top_row_changed = [](const AREA& area, int row) { screen_manager().report_top_row(area.index, row); };
    set_display_hooks(hooks);
    for (;;) {
        bool heard = false;
        if (sound_ != nullptr) {
            const int done = sound_->find_finished();
            if (done >= 0) {
                sound_->stop(done);
                const std::uint8_t message[2] = {sound_ended_message, static_cast<std::uint8_t>(done)};
                if (!network_->send(1, message, sizeof message)) {
                    debug_text("SCREEN_MANAGER::run_client() - the send failed (%d)", 1006);
                    REPORT_ERROR();
                }
            }
        }
        std::int16_t from = 0;
        if (network_->receive(from)) {
            heard = true;
            if (network_->received_kind() == header_message) display_received = 1;
            if (network_->apply_received(mirror, 0) == -2) {
                network_->close_connection(from);
                break;
            }
            last_message = platform::wall_clock_seconds();
        }
        pump_messages();
        // Input is taken only once draw_received is set. Before that, a page whose header has
        // arrived may be asked for again.
        if (mirror.draw_received != 0) {
            display_received = 0;
            std::int16_t chosen = port_.poll_input ? port_.poll_input(mirror) : -1;
            // An object is sent once while it stays chosen: previous must change, for instance to
            // -1 on release, before the same one counts again.
            if (chosen != -1 && chosen != previous && mirror.valid_object(chosen)) {
                heard = true;
                const std::int32_t action = port_.object_action ? port_.object_action(mirror, chosen) : 0;
                if (local_action_ != nullptr && action == local_action_code_) {
                    run_local_action_screen();
                    // The action was read before this replacement. The click itself is still sent
                    // to the host below.
                    mirror.object(chosen).action = local_action_replacement_;
                }
                if (contacting != 0) show_contacting();
                if (!network_->send_input(1, chosen)) break;
            }
            previous = chosen;
        } else if (display_received != 0) {
            const std::int64_t now = platform::wall_clock_seconds();
            // With the last message at 1000, second 1030 does not ask yet and 1031 does. A clock
            // set back also asks; otherwise requests would stop until it caught up.
            if (now - last_message > resend_seconds || now < last_message) {
                network_->request_resend(1);
                last_message = now;
            }
        }
        if (!heard) {
            // The connection is polled every millisecond, in real time also on a scripted PC.
            platform::wait_for_events(network_wait_milliseconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(network_wait_milliseconds));
        }
    }
    // Clicks left on the mirror are cleared so that they are not taken up later.
    mirror.left_click_object = -1;
    mirror.right_click_object = -1;
    set_display_hooks(saved_hooks);
    entry0().display = local_display_.get();
}
