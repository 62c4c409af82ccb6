/*
 * Plays the calendar forward from the database's date to the start date in one loop, three parts
 * to a day numbered 0 to 2. Each part plays its matches and then runs the fixture, staff record,
 * competition and contract updates; part 2 also runs evening(), the list of once-a-day jobs. The
 * date and part of day live in the shared GAME_STATE, which the loop advances itself. The
 * session's last processed moment, the transfer assessment and the start fitness are set after the
 * loop, once the calendar stands on the start day.
 */
#include "code/shell/pre_game_days.h"

#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "code/contract/contract_manager.h"
#include "code/manager/manager_manager.h"
#include "code/shell/game_members.h"
#include "base/input_state.h"
#include "base/langlib.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/host_country.h"
#include "code/shell/seeding_members.h"
#include "code/comp/key_nation.h"
#include "code/comp/stadium.h"
#include "code/database/game_state.h"
#include "code/database/people_order.h"
#include "code/database/records/database_tables.h"
#include "code/finance/finance.h"
#include "code/people/injury.h"
#include "code/services/awards.h"
#include "code/services/discipline.h"
#include "code/services/matchday.h"
#include "code/services/national_teams.h"
#include "code/services/people.h"
#include "code/services/ruling_bodies.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "code/shell/day_road.h"
#include "code/shell/game_session.h"
#include "code/shell/nation_ratings.h"
#include "code/shell/season_ends.h"

namespace {

// Runs once per date, in part 2, before the loop moves the date on. done and total feed the
// progress display alone. The managers reached through a tested pointer are skipped when they are
// null.
void evening(const DATE& today, int done, int total)
{
    note_day_call("ages");
    set_ages_at_date(today);
    note_day_call("weather");
    service<MATCH_DAY_CALLS>().weather_daily_drift();
    // Only the drawing depends on graphics; the day's updates run either way.
    if (graphics_ready()) {
        char text[64];
        format_message(text, "Initialising Leagues");
        screen_manager().show_progress(text, done, total, -1);
    }
    note_day_call("DISCIPLINE::process_pending");
    service<DISCIPLINE_DAY_CALLS>().process_pending(today);
    note_day_call("INJURY::daily_update");
    {
        // The injuries whose day has come go to their history file in one batch.
        const HISTORY_BATCH<injury_history> injuries;
        // The enclosing braces end the batch right after this call, so nothing a later step does
        // falls inside it.
        get_injury().daily_update();
    }
    note_day_call("UEFA_SEEDING::update");
    service<SEEDING_DAY_CALLS>().uefa_seeding_update(1);
    note_day_call("AWARD_MANAGER::daily_update");
    service<AWARD_DAY_CALLS>().award_daily_update(today);
    note_day_call("COMP::daily_update evening");
    // The 1 marks the evening pass. The loop calls the same function with 0 in each part, so a
    // full day makes three passes with 0 and one with 1.
    run_comp_daily_updates(today, 1);
    note_day_call("FIXTURE_MANAGER::daily_update");
    if (fixture_manager) fixture_manager->daily_update();
    note_day_call("HOST_COUNTRY::update");
    if (host_country) host_country->update(today);
    note_day_call("process_season_ends");
    process_season_ends();
    note_day_call("update_nation_ratings");
    update_nation_ratings();
    note_day_call("national teams");
    service<NATIONAL_TEAM_DAY_CALLS>().daily_update(today);
    note_day_call("FINANCE::process_day");
    if (FINANCE* finance = get_finance()) finance->process_day(today);
    note_day_call("officials");
    service<MATCH_DAY_CALLS>().officials_daily_update();
    note_day_call("MANAGER_MANAGER::daily_update");
    if (MANAGER_MANAGER* managers = running_manager_manager()) managers->daily_update();
    note_day_call("stadiums");
    if (stadium_manager) stadium_manager->daily_update(today);
}

}  // namespace

void run_pre_game_days()
{
    GAME_STATE& state = game_state();
    GAME_SESSION& session = game_session();
    const PLAYER_REGEN_DAY_CALLS& setup_file = service<PLAYER_REGEN_DAY_CALLS>();
    // These four kinds are read before any day is played; 0x203B waits until after the loop, just
    // before the start fitness is set.
    for (const int kind : {0x100, 0x1000, 0x800, 0x200}) setup_file.read_player_setup_config(kind, 0);
    const DATE start = state.game_start_date;
    // Counts days by year and day of the year: from day 180 of one year to day 10 of the next is
    // 365 + 10 - 180 = 195. It only scales the progress display; the date comparison ends the
    // loop.
    const int total = 365 * (start.year - state.today.year) + start.day - state.today.day;
    int done = 0;
    // Zero matches no real calendar year, so the first pass calls set_year() as each later change
    // of year does.
    std::uint16_t year = 0;
    // When today is already the start date or later, no day is played, but the steps after the
    // loop still run.
    while (state.today < start) {
        if (state.today.year != year) {
            note_day_call("FIXTURE_MANAGER::set_year");
            if (fixture_manager) fixture_manager->set_year(state.today.year);
            year = state.today.year;
        }
        note_day_call("matches");
        play_matches_of_the_day(state.today, state.time_of_day, 0);
        note_day_call("FIXTURE_MANAGER::daily_update");
        if (fixture_manager) fixture_manager->daily_update();
        note_day_call("staff records");
        service<AWARD_DAY_CALLS>().staff_records_daily_update(state.today);
        note_day_call("COMP::daily_update");
        run_comp_daily_updates(state.today, 0);
        // Matches are closed only after the competitions have had their update for this part of
        // the day.
        service<MATCH_DAY_CALLS>().close_matches(0);
        note_day_call("CONTRACT_MANAGER::process_time_of_day");
        if (CONTRACT_MANAGER* contracts = running_contract_manager())
            contracts->process_time_of_day(state.today, static_cast<std::uint8_t>(state.time_of_day), 1);
        // done++ passes the count of evenings already finished, so the first shows 0 of total.
        if (state.time_of_day == 2) evening(state.today, done++, total);
        note_day_call("CLUB_RECORDS::issue_record_news");
        service<AWARD_DAY_CALLS>().issue_record_news();
        // Parts 0 and 1 step on within the same date; after part 2 the counter reaches 3, wraps to
        // 0 and the date moves on a day.
        if (++state.time_of_day > 2) {
            state.time_of_day = 0;
            state.today = state.today.add_days(1);
            // Receives the new date, before any of that day's matches are played.
            if (session.transfer_system_change_enabled) change_of_transfer_system(state.today);
        }
        pump_messages();
    }
    // The loop stops on the start date at part 0 with nothing of it played, so the last finished
    // part is part 2 of the day before: day 189 when the start is day 190.
    session.last_processed_date = state.today.subtract_days(1);
    session.last_processed_time_of_day = 2;
    service<TRANSFER_DAY_CALLS>().initial_assessment();
    setup_file.read_player_setup_config(0x203B, 0);
    service<PLAYER_REGEN_DAY_CALLS>().set_start_fitness();
}
