/*
 * Joins the screens of the different subsystems to the one table of openers through which other
 * code reaches them without including their headers. Functions whose signature already fits are
 * stored directly; the others get a small lambda that turns an id into a record, fills in fixed
 * arguments or supplies a result. An opener answers 0 when nothing was opened. The table holds
 * only functions, so the database is read when an entry is called, not when the table is built.
 */
#include "code/shell/shell_screen_table.h"

#include "base/display/screen_manager.h"
#include "code/award/history/history_text.h"
#include "code/award/screens/award_screens.h"
#include "code/award/screens/history_screens.h"
#include "code/credits/screens/credits_screens.h"
#include "code/database/records/database_tables.h"
#include "code/info/screens/club_history.h"
#include "code/info/screens/club_screen.h"
#include "code/info/screens/comp_screen.h"
#include "code/info/screens/friendly_screens.h"
#include "code/info/screens/world_rankings_screen.h"
#include "code/manager/screens/manager_dialogs.h"
#include "code/manager/screens/manager_screens.h"
#include "code/matchday/match_day.h"
#include "code/matchday/screens/match_screens.h"
#include "code/news/screens/news_screen.h"
#include "code/people/screens/profile_screen.h"
#include "code/scouting/screens/find_screens.h"
#include "code/scouting/screens/search_screens.h"
#include "code/services/shell_screens.h"
#include "code/shell/human_seats.h"
#include "code/shell/screens/hall_of_fame_screen.h"
#include "code/shell/screens/manager_chat.h"
#include "code/shell/screens/manager_screens.h"
#include "code/shell/screens/settings_screen.h"
#include "code/transfer/screens/transfer_list_screens.h"

namespace {

// Entries not assigned here keep the defaults of SHELL_SCREEN_OPENERS.
SHELL_SCREEN_OPENERS make_table()
{
    SHELL_SCREEN_OPENERS table;
    // The function called gives no result of its own, so the lambda answers 1 for an opened
    // screen, as the entries below do in the same case.
    table.manager_status = [] {
        create_manager_status_screen();
        return 1;
    };
    table.add_manager = [] {
        add_human_manager();
        return 1;
    };
    table.game_settings = [] {
        // The start menu calls the same function with 0 on the first run and with 1 from its Game
        // Settings item; this entry passes 2.
        open_game_settings(2);
        return 1;
    };
    // The start menu draws Hall Of Fame as a live button only while this entry is not null; the
    // credits and web sites entries below work the same way.
    table.hall_of_fame = open_hall_of_fame_screen;
    table.award = create_award_screen;
    table.game_credits = open_game_credits_screen;
    table.web_sites = open_web_sites_screen;
    table.world_rankings = open_world_rankings_screen;
    table.coefficients = open_coefficients_screen;
    table.chat = open_manager_chat;
    // The menu's News and the bar's "You Have News": his news page, not stopped for urgent news.
    table.news = [](STAFF* manager) { return manager ? open_news_screen(manager, 0) : 0; };
    table.club = [](std::int32_t club, int reserve_view) {
        // The id is looked up at each call; an id without a record opens nothing and answers 0.
        CLUB* side = database_tables().clubs.get(club);
        if (!side) return 0;
        open_club_screen(side, reserve_view, 0, 0, 0);
        return 1;
    };
    // A history link names the fans' player of the year.
    table.club_history = [](std::int32_t club) { return open_club_history_screen(database_tables().clubs.get(club), 0, 1); };
    // The history entries pass the lookup's result straight on, so the answer for an id without a
    // record is up to the function called.
    table.club_history_file_exists = [](std::int32_t club) { return club_history_offered(database_tables().clubs.get(club)); };
    table.club_written_history = [](std::int32_t club) { return open_club_written_history(database_tables().clubs.get(club)); };
    table.comp_history_file_exists = [](std::int32_t comp) { return comp_history_offered(database_tables().comps.get(comp)); };
    table.comp_written_history = [](std::int32_t comp) { return open_comp_written_history(database_tables().comps.get(comp)); };
    table.person_history_file_exists = [](std::int32_t person) { return person_history_offered(database_tables().staff.get(person)); };
    table.person_written_history = [](std::int32_t person) { return open_person_written_history(database_tables().staff.get(person)); };
    table.history_browser = [] { return create_history_browser_screen(history_category::nation); };
    // Opens the same club screen as the club entry; only the last argument differs, 1 instead of
    // 0.
    table.club_penalty_takers = [](std::int32_t club, int reserve_view) {
        CLUB* side = database_tables().clubs.get(club);
        if (!side) return 0;
        open_club_screen(side, reserve_view, 0, 0, 1);
        return 1;
    };
    table.competition = [](std::int32_t comp, int stage, int round) {
        // The lookup only checks that the competition exists; the screen itself takes the id.
        if (!database_tables().comps.get(comp)) return 0;
        open_comp_screen(comp, stage, round, 0);
        return 1;
    };
    table.nation_club_list = [](int tab, std::int32_t continent_or_nation, std::int32_t default_nation) {
        const DATABASE_TABLES& tables = database_tables();
        // The second parameter changes its meaning with the tab. With tab 4 and value 30, nation
        // is 30 and the continent comes from that nation's record; with tab 2, value 3 and default
        // 30, continent is 3 and nation is 30.
        const bool by_nation = tab == 4 || tab == 5;
        const std::int32_t nation = by_nation ? continent_or_nation : default_nation;
        const NATION* record = tables.nations.get(nation);
        // A nation without a record gives continent -1 on the two nation tabs; on the others the
        // record is not used.
        const std::int32_t continent = by_nation ? (record ? record->continent : -1) : continent_or_nation;
        return open_choose_friendly_teams_screen(tab, continent, nation, 0);
    };
    table.find = open_find_screen;
    table.search = open_search_screen;
    table.choose_friendly_teams = open_choose_friendly_teams_screen;
    table.take_control = [](std::int32_t club) {
        CLUB* side = database_tables().clubs.get(club);
        if (!side) return 0;
        open_take_control_screen(side);
        return 1;
    };
    table.apply_for_job = [](std::int32_t club) { return open_apply_for_job_dialog(database_tables().clubs.get(club)); };
    // A question rather than an opener: callers read the result as yes or no.
    table.is_choosing_club = is_current_manager_new;
    table.friendly_tournament = [](std::int32_t slot) { return open_tournament_invitations_screen(slot, 0); };
    table.match_details = open_match_details_screen;
    table.match_stats_slot_exists = match_stats_slot_exists;
    table.latest_scores = [] {
        MATCH_DAY* day = get_current_match_day();
        // The competition shown is that of the day's featured match; without a match day or a
        // featured match nothing opens and the answer is 0.
        const MATCH_DAY_MATCH* featured = day ? day_match(day->featured_match()) : nullptr;
        return featured ? open_latest_scores_screen(screen_manager().player().manager, featured->comp) : 0;
    };
    table.profile = open_profile_by_id;
    table.compare_players = open_compare_from_menubar;
    table.transfers = open_transfers_screen;
    // The manager's decisions: the job of his club, or with national_side set his national side's.
    table.resign = [](STAFF* manager, int national_side) {
        return manager ? open_resign_dialog(database_tables().clubs.get(national_side ? manager->national_side : manager->club)) : 0;
    };
    table.confidence = [](STAFF* manager, int national_side) {
        return manager ? open_confidence_screen(database_tables().clubs.get(national_side ? manager->national_side : manager->club)) : 0;
    };
    // This entry and the three below take the manager only to fit the table's signature; he is not
    // passed on.
    table.retire = [](STAFF*) { return open_retire_dialog(); };
    table.manager_stats = [](STAFF*) { return open_manager_stats_screen(); };
    table.job_information = [](STAFF*) { return open_job_information_screen(); };
    table.holiday = [](STAFF*) { return open_holiday_dialog(); };
    // The start menu calls this screen directly with reason 0 for a quick start and 1 for a saved
    // game, and No Memory likewise.
    table.disk_full = [](int reason) {
        show_disk_full_screen(reason);
        return 1;
    };
    table.no_memory = [](int reason) {
        show_no_memory_screen(reason);
        return 1;
    };
    return table;
}

// Built once during static initialisation, so initialisers in other source files must not count on
// it being filled yet.
const SHELL_SCREEN_OPENERS table = make_table();

}  // namespace

// Each call gives the same constant table, which lasts as long as the program, so a caller may
// keep the reference.
const SHELL_SCREEN_OPENERS& shell_screen_table() { return table; }
