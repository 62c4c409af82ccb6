// "Disk Full" and "No Memory": a game could not be created, restored, saved or continued for want of disk
// space or memory. During the set-up the screen ends the start menu's turn (which cleans the half-made game
// up and shows the menu again); in a running game it is a pop-up that simply closes.
#include <cstdio>
#include <cstring>
#include <string>

#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "base/system_queries.h"
#include "code/shell/game_config.h"
#include "code/shell/new_game.h"
#include "code/shell/screens/manager_screens.h"
#include "code/shell/screens/page_parts.h"

namespace {

namespace act = manager_action;

int reason_index(std::int32_t reason) { return reason >= 0 && reason <= 2 ? reason : 3; }

// Where the game writes its saves: the folder of the configuration (the current folder without one). The
// texts name a drive; on this system that is the folder's mount point.
std::string save_drive()
{
    const GAME_CONFIG* config = game_config();
    return get_disk_name(config && config->save_folder[0] ? config->save_folder : nullptr);
}

void open_resource_screen(SCREEN_CALLBACK draw, SCREEN_EVENT_CALLBACK event, std::int32_t reason)
{
    SCREEN_MANAGER& screens = screen_manager();
    screens.open_screen(draw, event, setup_state().game_running ? 1 : 0);
    screens.set_var(0, reason);
}

void draw_resource_screen(const char* subtitle, const char* text, std::int32_t action)
{
    add_page_heading(subtitle);
    add_text_area(110, 145, 780, 535, text);
    char label[32];
    format_message(label, "Ok");
    add_strip_cell(0, 1, label, action);
}

std::int32_t resource_event(std::int16_t object, std::int32_t ok_action)
{
    const std::int32_t action = clicked_object_action(object);
    if (action == ok_action) return screen_manager().is_popup() ? event_result::close_popup : event_result::end_turn;
    return event_result::handled;
}

}  // namespace

void disk_full_text(std::int32_t reason, const char* drive, char* out, int size)
{
    static const char* const texts[4] = {
        "There is not enough free disk space on Drive <%s - drive>: to create the game. Please free up some more and try again.",
        "There is not enough free disk space on Drive <%s - drive>: to restore the game. Please free up some more and try again.",
        "There is not enough free disk space on Drive <%s - drive>: to save the game. Please free up some more and try again.",
        "There is not enough free disk space on Drive <%s - drive>: to continue the game. Please free up some more and try again."};
    format_message(out, static_cast<std::size_t>(size), texts[reason_index(reason)], drive ? drive : "");
}

void no_memory_text(std::int32_t reason, char* out, int size)
{
    static const char* const texts[4] = {
        "There is not enough available system memory to create the game. Please free up some more and try again.",
        "There is not enough available system memory to restore the game. Please free up some more and try again.",
        "There is not enough available system memory to save the game. Please free up some more and try again.",
        "There is not enough available system memory to continue the game. Please free up some more and try again."};
    format_message(out, static_cast<std::size_t>(size), texts[reason_index(reason)]);
}

void show_disk_full_screen(std::int32_t reason) { open_resource_screen(draw_disk_full, disk_full_event, reason); }
void show_no_memory_screen(std::int32_t reason) { open_resource_screen(draw_no_memory, no_memory_event, reason); }

void draw_disk_full()
{
    char text[600];
    disk_full_text(screen_manager().get_var(0), save_drive().c_str(), text, sizeof text);
    draw_resource_screen("Disk Full", text, act::disk_full_ok);
}

std::int32_t disk_full_event(std::int16_t object) { return resource_event(object, act::disk_full_ok); }

void draw_no_memory()
{
    char text[600];
    no_memory_text(screen_manager().get_var(0), text, sizeof text);
    draw_resource_screen("No Memory", text, act::no_memory_ok);
}

std::int32_t no_memory_event(std::int16_t object) { return resource_event(object, act::no_memory_ok); }
