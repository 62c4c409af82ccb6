/*
 * Opens the screens of a human turn only when turn_has_a_person finds somebody to answer, since a
 * screen nobody can close would hold up the game. The control check relies on the same test and
 * repeats until no manager is left not playing.
 */
#include "code/shell/turn_screens.h"

#include "base/display/message_box.h"
#include "base/display/screen_manager.h"
#include "code/info/screens/club_screen.h"
#include "code/manager/human_manager.h"
#include "code/manager/screens/manager_screens.h"
#include "code/news/screens/news_screen.h"
#include "code/services/service_slot.h"
#include "code/shell/day_road.h"
#include "code/shell/game_members.h"
#include "code/shell/screens/manager_screens.h"
#include "platform/events.h"

void SHELL_TURN_SCREENS::create_manager_status_screen() const
{
    // The leading :: reaches the free function; without it the member would call itself.
    if (turn_has_a_person()) ::create_manager_status_screen();
}

void SHELL_TURN_SCREENS::open_news_screen(STAFF& manager, int flag) const
{
    if (turn_has_a_person(&manager)) ::open_news_screen(&manager, flag);
}

void SHELL_TURN_SCREENS::open_manager_club_screen(STAFF& manager) const
{
    if (turn_has_a_person(&manager)) ::open_manager_club_screen(&manager, 0, 0, 0, 0);
}

void SHELL_TURN_SCREENS::open_job_information_screen() const
{
    if (turn_has_a_person()) ::open_job_information_screen();
}

bool turn_has_a_person(const STAFF* manager)
{
    if (!game_is_initialised()) return false;
    // This PC's own test comes first; failing it leaves only a joined PC, whose slot must be above
    // 0, have managers and be connected.
    if (!day_road_state().unattended && platform::input_can_arrive()) return true;
    const SCREEN_MANAGER& screens = screen_manager();
    const int slot = manager ? screens.get_manager_slot(manager) : screens.current_slot();
    return slot > 0 && screens.slot_manager_count(slot) > 0 && screens.player(slot).connection != 0;
}

void run_control_check()
{
    // The count and the test are taken again on each pass, because running the screens can change
    // both.
    for (;;) {
        const HUMAN_MANAGER* humans = running_human_manager();
        if (!humans || humans->not_playing_count() <= 0 || !turn_has_a_person()) return;
        SCREEN_MANAGER& screens = screen_manager();
        bool any_pc = false;
        for (int slot = 0; slot < player_slot_count; ++slot) {
            if (screens.slot_manager_count(slot) <= 0 || !screens.player(slot).manager) continue;
            // The opener takes no slot and works on the current one, so this must come first.
            screens.set_current_slot(slot);
            service<TURN_SCREEN_OPENERS>().create_manager_status_screen();
            any_pc = true;
        }
        if (!any_pc) {
            screens.set_current_slot(0);
            service<TURN_SCREEN_OPENERS>().create_manager_status_screen();
        }
        screens.monitor();
    }
}
