// The run of the game: the random numbers seeded, then the title page until the player leaves it.
#include <cstdlib>
#include <cstring>

#include "base/display/colours.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "base/langlib.h"
#include "base/os.h"
#include "base/random.h"
#include "code/shell/startup.h"
#include "platform/events.h"

namespace {

constexpr int key_escape = 0x1B;

// The number after "-seed" on the command line; 0 (seed from the time) when there is none.
std::int32_t seed_from_command_line()
{
    const char* line = get_command_line_copy();
    const char* found = std::strstr(line, "-seed");
    if (!found) return 0;
    return static_cast<std::int32_t>(std::strtol(found + std::strlen("-seed"), nullptr, 10));
}

void draw_title_page()
{
    char title[64];
    format_message(title, product_title);
    screen_manager().add_title(static_cast<std::int16_t>(colour_navy), static_cast<std::int16_t>(colour_white), title);
}

EVENT_RESULT title_page_event(std::int16_t object)
{
    if (input_state.last_key_code == key_escape || startup_script_finished()) {
        input_state.last_key_code = 0;
        return event_result::leave_loop;
    }
    // Nothing on this page reacts to the pointer: wait for input rather than spin.
    if (object < 0) platform::wait_for_events(10);
    return event_result::handled;
}

}  // namespace

void run_game()
{
    seed_random_numbers(seed_from_command_line());
    // The title page is the one screen until the start menu arrives; leaving it ends the game.
    SCREEN_MANAGER& manager = screen_manager();
    manager.set_current_slot(0);
    manager.open_screen(draw_title_page, title_page_event, 0);
    manager.monitor();
    end_game(0);
}
