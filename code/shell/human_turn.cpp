/*
 * Decides after each part of a day whether the clock stops for the human managers, opens a page
 * for each of them when it does, and runs the screens until they finish. stop_for_news tries three
 * cases in order: a click while no human manager is active, a general stop, then unread news.
 * Pages are opened first and the screen loop runs last. window_close_ends_game leaves a flag in
 * the shared game session that the next general stop picks up and clears.
 */
#include "code/shell/human_turn.h"

#include <array>

#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "base/system_queries.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/services/human_managers.h"
#include "code/services/news_store.h"
#include "code/services/screen_openers.h"
#include "code/services/service_slot.h"
#include "code/shell/game_session.h"
#include "code/shell/saved_game.h"

namespace {

constexpr int least_free_memory_mb = 25;

TURN_PROBES probes;

std::int32_t free_disk() { return probes.free_disk_mb ? probes.free_disk_mb() : get_free_disk_space_mb(nullptr); }
std::int32_t free_memory() { return probes.free_memory_mb ? probes.free_memory_mb() : get_free_memory_mb(); }
int run_screens() { return probes.run_screens ? probes.run_screens() : screen_manager().monitor(); }

// The human managers: the last 16 person records, i = 0 the last one.
STAFF* human_manager(int i)
{
    DATABASE_TABLES& tables = database_tables();
    // With i up to 15, the index count - 1 - i stays at 0 or above only from 16 records on: a
    // count of 16 gives 15 for i = 0 and 0 for i = 15.
    if (tables.staff.count < 16) return nullptr;
    STAFF* person = tables.staff.get(tables.staff.count - 1 - i);
    return person && person->kind == 1 ? person : nullptr;  // active, not being set up
}

bool has_side(const STAFF& manager) { return manager.club != no_link || manager.national_side != no_link; }

// The screens the manager has open at his PC; -1 when he has no seat.
int screens_of(const STAFF& manager)
{
    const SCREEN_MANAGER& screens = screen_manager();
    for (int slot = 0; slot < player_slot_count; ++slot)
        for (int entry = 0; entry < screens.slot_manager_count(slot); ++entry)
            if (screens.player(slot, entry).manager == &manager) return screens.player(slot, entry).screen_count;
    return -1;
}

// His club's screen, or his news when the club screen cannot be opened: a turn always has a page to wait on,
// so a game never plays on by itself past a stop.
void open_club_or_news_screen(STAFF& manager, int news_flag)
{
    const TURN_SCREEN_OPENERS& screens = service<TURN_SCREEN_OPENERS>();
    const int before = screens_of(manager);
    screens.open_manager_club_screen(manager);
    // The opener's success is read from the manager's screen count: unchanged means no club page
    // came up. A manager without a seat (-1) gets no fallback.
    if (before >= 0 && screens_of(manager) == before) screens.open_news_screen(manager, news_flag);
}

void open_first_screen(STAFF& manager)
{
    const TURN_SCREEN_OPENERS& screens = service<TURN_SCREEN_OPENERS>();
    if (has_side(manager) && !service<NEWS_STORE_SERVICES>().has_news(manager, 0)) open_club_or_news_screen(manager, 0);
    else screens.open_news_screen(manager, 0);
}

}  // namespace

void set_turn_probes(const TURN_PROBES& new_probes) { probes = new_probes; }

bool stop_for_news(DATE& next_stop_date)
{
    GAME_SESSION& session = game_session();
    const DATE today = game_state().today;
    int active = 0;
    for (int i = 0; i < 16; ++i) active += human_manager(i) ? 1 : 0;

    // This stop leaves next_stop_date as it was, so the weekly rhythm is not shifted.
    if (active == 0 && input_state.left_button_clicked) {
        service<TURN_SCREEN_OPENERS>().open_job_information_screen();
        run_screens();
        return true;
    }
    const auto short_of_memory = [] {
        const std::int32_t free = free_memory();
        // A reading of 0 or less does not count as short: 24 stops the clock, 25 does not.
        return free > 0 && free < least_free_memory_mb;
    };
    // The date is matched by equality, so a next_stop_date already behind today does not trigger
    // this stop.
    if (today == next_stop_date || session.leave_stop_pending || free_disk() < least_free_disk_mb || short_of_memory()) {
        // Cleared so that one close request forces one stop; leave_requested stays set.
        session.leave_stop_pending = 0;
        for (int i = 0; i < 16; ++i)
            if (STAFF* manager = human_manager(i)) open_first_screen(*manager);
        if (active == 0) service<TURN_SCREEN_OPENERS>().create_manager_status_screen();
        next_stop_date = today.add_weeks(1);
        run_screens();
        return true;
    }

    const NEWS_STORE_SERVICES& news = service<NEWS_STORE_SERVICES>();
    const HUMAN_MANAGER_SERVICES& humans = service<HUMAN_MANAGER_SERVICES>();
    std::array<bool, 16> marked{};
    bool any = false;
    for (int i = 0; i < 16; ++i) {
        STAFF* manager = human_manager(i);
        // News of a manager on holiday does not stop the clock, but if another manager's does, the
        // second pass still gives him a page.
        if (!manager || !news.has_news(*manager, 1) || humans.is_on_holiday(*manager)) continue;
        service<TURN_SCREEN_OPENERS>().open_news_screen(*manager, 1);
        marked[static_cast<std::size_t>(i)] = any = true;
    }
    if (!any) return false;
    for (int i = 0; i < 16; ++i)
        if (STAFF* manager = human_manager(i); manager && !marked[static_cast<std::size_t>(i)]) {
            if (has_side(*manager)) open_club_or_news_screen(*manager, 0);
            else service<TURN_SCREEN_OPENERS>().open_news_screen(*manager, 0);
        }
    next_stop_date = today.add_weeks(1);
    run_screens();
    return true;
}

bool window_close_ends_game()
{
    GAME_SESSION& session = game_session();
    // leave_requested still set from an earlier close makes this one end the game.
    if (!session.game_in_progress || !session.changed_since_save || session.leave_requested) return true;
    session.leave_requested = 1;
    session.leave_stop_pending = 1;
    return false;
}
