/*
 * Ties human managers to the last staff records and seats those records at PCs. A record's kind
 * byte is the shared state: it decides whether a slot is counted, handed out as free or released.
 * When a game is placed, place_human_managers sends managers who need no password to
 * seat_manager_here, which also installs the join and leave hooks. Later arrivals and departures
 * reach this code through those hooks.
 */
#include "code/shell/human_seats.h"

#include "base/display/screen_manager.h"
#include "base/report.h"
#include "code/database/records/database_tables.h"
#include "code/manager/human_manager.h"
#include "code/services/matchday.h"
#include "code/services/service_slot.h"
#include "code/shell/game_members.h"
#include "code/shell/new_game.h"
#include "code/shell/screens/manager_screens.h"

namespace {

bool staff_table_present()
{
    if (database_tables().staff.count >= human_manager_count) return true;
    REPORT_ERROR();
    return false;
}

}  // namespace

STAFF* human_staff_slot(int i)
{
    DATABASE_TABLES& t = database_tables();
    if (i < 0 || i >= human_manager_count || t.staff.count < human_manager_count) return nullptr;
    // With 5,000 people, slot 0 is record 4,999 and slot 15 is record 4,984.
    return t.staff.get(t.staff.count - 1 - i);
}

bool is_human_staff_slot(const STAFF* person)
{
    const DATABASE_TABLES& t = database_tables();
    if (!person || t.staff.count < human_manager_count) return false;
    const std::int32_t id = person->id;
    // The id range alone is not enough: the table must return this very pointer, so a copy of a
    // human's record is refused.
    return id >= t.staff.count - human_manager_count && id < t.staff.count && t.staff.get(id) == person;
}

int count_human_managers(int flag)
{
    if (!staff_table_present()) return 0;
    const SCREEN_MANAGER& screens = screen_manager();
    int count = 0;
    for (int i = 0; i < human_manager_count; ++i) {
        const STAFF* person = human_staff_slot(i);
        if (!person || person->kind != human_byte::active) continue;
        // With a flag, a manager who is seated and not waiting is left out. is_manager_waiting is
        // asked only about someone who has a player slot.
        if (flag == 0 || screens.get_manager_slot(person) < 0 || screens.is_manager_waiting(person)) ++count;
    }
    return count;
}

STAFF* find_free_human_slot()
{
    if (!staff_table_present()) return nullptr;
    // A slot being set up is passed over, but the search reserves nothing: the caller must mark
    // the slot before searching again, or it gets the same one.
    for (int i = 0; i < human_manager_count; ++i)
        if (STAFF* person = human_staff_slot(i); person && person->kind == human_byte::free) return person;
    return nullptr;
}

STAFF* current_pc_manager() { return screen_manager().player().manager; }

int is_current_manager_new()
{
    const STAFF* manager = current_pc_manager();
    return manager && manager->kind == human_byte::being_set_up ? 1 : 0;
}

void seat_manager_here(STAFF* manager)
{
    if (!manager) {
        REPORT_ERROR();
        return;
    }
    SCREEN_MANAGER& screens = screen_manager();
    SCREEN_PLAYER& first = screens.player();
    if (!first.manager) {
        first.manager = manager;
        screens.set_player_hooks(human_manager_joined, human_manager_left);
    } else {
        screens.set_player_hooks(human_manager_joined, human_manager_left);
        screens.add_manager(screens.current_slot(), manager, first.connection);
    }
}

int place_human_managers()
{
    HUMAN_MANAGER* humans = running_human_manager();
    const bool hosted = setup_state().network_game != 0;
    bool someone_on_holiday = false;
    for (int i = 0; i < human_manager_count; ++i) {
        STAFF* person = human_staff_slot(i);
        if (!person || person->kind != human_byte::active) continue;
        const bool locked = humans && humans->has_password(person);
        if (locked || hosted) {
            // Holiday is tested first, so a manager on holiday is not also marked as not playing;
            // the result therefore needs both conditions.
            if (humans && humans->is_on_holiday(person)) someone_on_holiday = true;
            else if (humans) humans->set_not_playing(1, person);
        } else {
            seat_manager_here(person);
        }
    }
    const bool waiting = humans && humans->not_playing_count() > 0;
    return waiting || someone_on_holiday ? 1 : 0;
}

void human_manager_joined(std::int16_t /*connection*/)
{
    SCREEN_MANAGER& screens = screen_manager();
    const HUMAN_MANAGER* humans = running_human_manager();
    // Managers still to be resumed come first: the arriving PC gets the status screen and no new
    // manager is added.
    if (humans && (humans->not_playing_count() > 0 || humans->on_holiday_count() > 0)) {
        create_manager_status_screen();
        return;
    }
    const SETUP_STATE& setup = setup_state();
    if (setup.game_running) {
        add_human_manager();
        return;
    }
    const SCREEN_PLAYER& first = screens.player();
    if (first.connection == 0 || screens.slot_manager_count(screens.current_slot()) != 1) {
        add_human_manager();
        return;
    }
    create_manager_status_screen();
    if (!setup.game_restored) add_human_manager();
}

void human_manager_left(std::int16_t /*connection*/)
{
    STAFF* manager = current_pc_manager();
    if (manager) {
        if (manager->kind == human_byte::free || manager->kind == human_byte::being_set_up) {
            // A manager still on "Enter Name" (or the screens after it) is dropped with his PC.
            manager->kind = human_byte::free;
        } else if (HUMAN_MANAGER* humans = running_human_manager(); humans && !humans->is_on_holiday(manager)) {
            // An active manager keeps his record and goes on holiday, unless he is there already.
            humans->set_on_holiday(1, manager);
        }
    }
    service<MATCH_DAY_SERVICES>().mark_human_matches();
}
