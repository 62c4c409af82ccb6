/*
 * Builds a new game from the database: it checks disk and memory, loads and trims the records,
 * fixes the start date, fills in missing figures and then creates the game's objects one by one.
 * The order comes from a table of steps, each row naming either an object to build and install or
 * an action to run, and later rows rely on what earlier ones left behind. The file-wide state is
 * small: the set-up choices, optional probes that stand in for the system's resource figures, and
 * the last step reached. A nation has to be selected before the build, because the start date is
 * taken from its season. Most failures end the build with 0, and nothing already installed is
 * taken back here.
 */
#include "code/shell/new_game.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/display/graphics.h"
#include "base/display/message_box.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "base/os.h"
#include "base/random.h"
#include "base/report.h"
#include "base/system_queries.h"
#include "code/award/history/history_text.h"
#include "code/comp/comp_objects.h"
#include "code/comp/key_nation.h"
#include "code/comp/league.h"
#include "code/comp/squad_manager.h"
#include "code/comp/uefa_seeding.h"
#include "code/contract/contract_manager.h"
#include "code/manager/human_manager.h"
#include "code/manager/manager_manager.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/person_names.h"
#include "code/database/new_game/player_initialisation.h"
#include "code/database/new_game/reduction.h"
#include "code/database/records/database_load.h"
#include "code/database/records/database_tables.h"
#include "code/finance/finance.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/shell/comp_creators.h"
#include "code/shell/game_config.h"
#include "code/shell/game_members.h"
#include "code/shell/game_objects.h"
#include "code/shell/game_session.h"
#include "code/shell/game_utilities.h"
#include "code/shell/nation_ratings.h"
#include "code/shell/news_member.h"
#include "code/shell/pre_game_days.h"
#include "code/shell/screen_backgrounds.h"
#include "code/shell/random_member.h"
#include "code/shell/season_calendars.h"
#include "code/shell/seeding_members.h"
#include "code/shell/startup.h"

namespace {

SETUP_STATE setup;
// An empty probe means the system is asked; a set one answers in its place, which lets a caller
// choose the free disk or memory that the build sees.
NEW_GAME_PROBES probes;
// Outlives a failed build, so last_new_game_step() can tell how far it came.
int reached_step = 0;

constexpr std::int32_t least_free_mb = 25;
constexpr std::int32_t new_game_memory_mb = 50;
constexpr int step_count = 44;

std::int32_t free_disk_mb() { return probes.free_disk_mb ? probes.free_disk_mb() : get_free_disk_space_mb(nullptr); }
std::int32_t free_memory_mb() { return probes.free_memory_mb ? probes.free_memory_mb() : get_free_memory_mb(); }

std::uint32_t option_flags()
{
    const GAME_CONFIG* config = game_config();
    // Without a configuration the first choice of every option group applies.
    return config ? config->option_flags : option::first_of_every_group;
}

// Disk first, then memory; sets the flag of the refusal.
bool resources_ok(std::int32_t disk_mb, std::int32_t memory_mb)
{
    GAME_SESSION& session = game_session();
    if (free_disk_mb() < disk_mb) {
        session.disk_space_low_flag = 1;
        return false;
    }
    // The memory test can be switched off as a whole, while the disk test above always applies.
    if (memory_check_enabled() && free_memory_mb() < memory_mb) {
        session.memory_low_flag = 1;
        return false;
    }
    return true;
}

void show_step(int value)
{
    // Recorded before the graphics test, so progress can be followed even when there is no screen
    // to draw on.
    reached_step = value;
    if (!graphics_ready()) return;
    char text[64];
    format_message(text, "Initialising game data");
    screen_manager().show_progress(text, value, step_count, -1);
}

// The number of matches to keep room for: 5000 or 20000 if chosen, otherwise 10000. The disk check
// of step 11 is worked out from it.
int match_store_capacity()
{
    const std::uint32_t flags = option_flags();
    if (flags & option::matches_stored_5000) return 5000;
    if (flags & option::matches_stored_20000) return 20000;
    return 10000;
}

bool database_loaded() { return database_tables().nations.count > 0; }

// Rebuilds the per-person and per-club data that exists only while a game runs. It compares
// joining dates with the game's start date, so that date must be set first, and it sizes its
// arrays by the table counts, so the database must already be shrunk.
void initialise_runtime_records()
{
    DATABASE_TABLES& t = database_tables();
    GAME_STATE& state = game_state();
    const DATE start = state.game_start_date;
    const DATE today = state.today;
    state.staff_runtime.assign(static_cast<std::size_t>(t.staff.count), STAFF_RUNTIME_RECORD{});
    for (std::int32_t id = 0; id < t.staff.count; ++id) {
        STAFF& person = t.staff.records[static_cast<std::size_t>(id)];
        STAFF_RUNTIME_RECORD& record = state.staff_runtime[static_cast<std::size_t>(id)];
        // Nobody may have joined after the game begins, so a later date is pulled back to the
        // start.
        if (start < DATE(person.club_joined)) person.club_joined = start;
        const std::int32_t days = today.days_since(person.club_joined);
        const PLAYER* player = t.players.get(person.player);
        const std::int32_t adaptability = person.adaptability;
        std::int32_t discontent = 0;
        // Recent arrivals at a club start unsettled, and adaptable ones get over it sooner. With
        // adaptability 10 the limit is 415 - 100 = 315 days; someone who joined 100 days ago gets
        // 26 - 5 = 21 less a random part, and after 300 days 21 - 5 = 16 less a random part.
        if (player && person.club >= 0 && days < 415 - 10 * adaptability) {
            const std::int32_t h = static_cast<std::int32_t>(adaptability * 0.5);
            discontent = (days < 215 ? 26 : 21) - h - random_number(h);
            if (person.nation < 0) person.nation = ENGLAND;
            // Ability limits the discontent: a player with current ability 100 cannot start above
            // 15.
            const std::int32_t ceiling = static_cast<std::int32_t>(player->current_ability * 0.15);
            if (discontent > ceiling) discontent = ceiling;
        }
        // The record holds a single byte, so a negative or oversized value is clamped before the
        // cast.
        record.discontent = static_cast<std::uint8_t>(std::clamp(discontent, 0, 255));
        if (start < DATE(person.national_joined)) person.national_joined = start;
    }
    state.club_runtime.assign(static_cast<std::size_t>(t.clubs.count), CLUB_RUNTIME{});
    GAME_SESSION& session = game_session();
    // The playing time of the new game is counted from this moment.
    session.playing_time_mark = wall_clock_seconds();
    session.playing_time_seconds = 0;
    for (std::int32_t id = 0; id < t.clubs.count; ++id) {
        CLUB& club = t.clubs.records[static_cast<std::size_t>(id)];
        club.continental_comp_id = -1;
        for (int slot = 0; slot < 50; ++slot) {
            const RECORD_LINK link = club.squad[slot];
            // A person listed in a squad but without a club is given this one. If two squads list
            // him, the club with the lower id keeps him, as he is no longer without a club when
            // the second is reached. This runs after the staff loop, so such people have no
            // starting discontent.
            if (STAFF* person = t.staff.get(link); person && link < t.staff.count && person->club < 0) person->club = id;
        }
    }
}

// The step's object (one of the table's rows) made for a new game and entered in the table.
int build_object(const char* object)
{
    std::unique_ptr<SAVED_GAME_OBJECT> made;
    // News has its own creator, which is why the step loop lets it through without a loader in the
    // member table.
    if (std::strcmp(object, "NEWS") == 0) made = create_news_member();
    else made = create_game_member(object);
    if (!made) {
        debug_text("initialise_game_data() : unable to create %s", object);
        REPORT_ERROR();
        return 0;
    }
    install_game_object(object, std::move(made));
    // The human managers' and the boards' tables of a new game.
    if (std::strcmp(object, "HUMAN_MANAGER") == 0 && running_human_manager()) running_human_manager()->build_fresh();
    // As with the human managers, the fresh tables are filled only after the object has been
    // installed.
    if (std::strcmp(object, "MANAGER_MANAGER") == 0 && running_manager_manager()) running_manager_manager()->new_game();
    return 1;
}

// The actions of the set-up itself, by name.
int run_action(const char* action)
{
    if (std::strcmp(action, "delete_temp_files") == 0) {
        delete_game_temp_files();
        return 1;
    }
    // The key nations were already set up once for the start date. They are set up again here
    // before slots are given out, and a failure of the first call skips the second.
    if (std::strcmp(action, "assign_key_nation_slots") == 0)
        return setup_key_nations(&key_nation_creators()) && assign_key_nation_slots();
    if (std::strcmp(action, "create_key_nation_comps") == 0) return run_key_nation_creators();
    if (std::strcmp(action, "build_comp_objects") == 0) {
        if (!build_comp_objects()) return 0;
        // The European cups ask for the season's entry at their set-up; for the continents whose cups do not
        // exist yet the set-up asks, so that a new game's places and qualifiers are real.
        run_continental_entry();
        if (command_line_has("-verifypics")) screen_backgrounds().verify_background_config();
        if (command_line_has("-verifyhist")) verify_history_files();
        if (command_line_has("-verifyeurocfg"))
            for (const std::string& failure : verify_euro_config()) message_box("Error", failure.c_str());
        // The player set-up file checked line by line: what cannot be applied is reported, nothing is changed.
        if (command_line_has("-verifyplcfg")) service<PLAYER_REGEN_DAY_CALLS>().read_player_setup_config(8251, 1);
        return 1;
    }
    if (std::strcmp(action, "create_sub_comps") == 0) return create_sub_comps();
    if (std::strcmp(action, "assign_all_squad_numbers") == 0) {
        if (squad_manager) squad_manager->assign_initial_squad_numbers();
        return 1;
    }
    if (std::strcmp(action, "initialise_all_staff_contracts") == 0) {
        if (CONTRACT_MANAGER* contracts = running_contract_manager()) contracts->initialise_all_staff_contracts();
        return 1;
    }
    // The cast gives null for empty slots and for competitions that are not leagues, so both are
    // skipped.
    if (std::strcmp(action, "pay_held_tv_money") == 0) {
        // The TV money the leagues paid as they set their teams, before the finances existed.
        for (COMP* comp : comp_object_slots())
            if (auto* league = dynamic_cast<LEAGUE*>(comp)) league->pay_held_tv_money();
        return 1;
    }
    if (std::strcmp(action, "calculate_all_budgets") == 0) {
        if (FINANCE* finance = get_finance()) finance->set_up_new_game();
        return 1;
    }
    if (std::strcmp(action, "club_figures") == 0) {
        set_club_figures();
        return 1;
    }
    return 1;  // the action of a subsystem not built yet
}

}  // namespace

SETUP_STATE& setup_state() { return setup; }
std::string data_folder()
{
    // Trailing slashes are dropped, so "data//" becomes "data", but a lone "/" is kept because it
    // names the root. An empty setting means the current folder.
    std::string folder = get_data_path("ZEV_DATA", "");
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder.empty() ? std::string(".") : folder;
}

// Months count from 0 in this call, so this is 1 January 2001.
DATE database_start_date() { return DATE::DATE_from_dmy(1, 0, 2001); }
void reset_setup_state() { setup = SETUP_STATE{}; }
void set_new_game_probes(const NEW_GAME_PROBES& given) { probes = given; }
int last_new_game_step() { return reached_step; }

// Rows may share a value, such as 31 for FINANCE and the TV money paid into it. The value drives
// the progress display and the choice of resource check, while the order of the rows decides what
// is built first. An object must therefore stand before the actions that use it.
const std::vector<NEW_GAME_STEP>& new_game_steps()
{
    // Rows whose object has no class yet are skipped by the construction; the order is the game's.
    static const std::vector<NEW_GAME_STEP> steps = {
        {1, nullptr, "delete_temp_files"},     {2, nullptr, "assign_key_nation_slots"},
        {3, "TACTICS", nullptr},               {4, "HUMAN_MANAGER", nullptr},
        {5, "SCOUT_MANAGER", nullptr},         {6, "NEWS", nullptr},
        {7, "FRIENDLY", nullptr},              {8, "UEFA_SEEDING", nullptr},
        {9, "CONMEBOL_SEEDING", nullptr},      {10, "STAFF_RECORDS", nullptr},
        {11, "MATCH_STATS", nullptr},          {12, "CLUB_RECORDS", nullptr},
        {13, "PLAYER_STATS", nullptr},         {14, "CLUB_HISTORY", nullptr},
        {15, "HOST_COUNTRY", nullptr},         {16, "DISCIPLINE", nullptr},
        {17, "AWARD_MANAGER", nullptr},        {18, "FINE", nullptr},
        {19, "AWOL", nullptr},                 {20, "DISPUTE", nullptr},
        {21, "NOTES", nullptr},                {22, "INJURY", nullptr},
        {23, "NATIONAL_TEAMS", nullptr},       {24, "VIRTUAL_STAFF", nullptr},
        {25, "STADIUM_MANAGER", nullptr},      {26, "FIXTURE_MANAGER", nullptr},
        {27, "RESERVES", nullptr},             {27, nullptr, "create_key_nation_comps"},
        {28, nullptr, "build_comp_objects"},   {29, "SQUAD_MANAGER", nullptr},
        {30, nullptr, "create_sub_comps"},     {31, "FINANCE", nullptr},
        {31, nullptr, "pay_held_tv_money"},
        {32, "CONTRACT_MANAGER", nullptr},     {32, nullptr, "initialise_all_staff_contracts"},
        {33, nullptr, "calculate_all_budgets"}, {34, "TRANSFER_MANAGER", nullptr},
        {35, nullptr, "club_figures"},         {36, "PLAYER_REGEN", nullptr},
        {37, "MANAGER_MANAGER", nullptr},      {38, "MEDIA", nullptr},
        {39, "FOG_OF_WAR_MANAGER", nullptr},   {40, "OFFICIALS_MANAGER", nullptr},
        {41, nullptr, "assign_all_squad_numbers"}, {42, "SIMULATED_STATS", nullptr},
        {43, "WEATHER", nullptr},              {44, "TRAINING_MANAGER", nullptr},
        {44, "MEDIA_PUNDIT_LIST", nullptr},
    };
    return steps;
}

// Starts the selection afresh with one nation, the home of the current language. Any earlier
// choice of leagues is wiped before the language is checked, so a failure leaves no nation
// selected.
int select_default_nation()
{
    if (!database_loaded()) {
        REPORT_ERROR();
        return 0;
    }
    DATABASE_TABLES& t = database_tables();
    for (NATION& nation : t.nations.counted()) nation.selection_flags = 0;
    GAME_SESSION& session = game_session();
    session.leagues_selected = session.foreground_leagues_selected = 0;
    session.default_nation = -1;
    // Indexed by language id, so 2 gives France; the first two languages both lead to England. The
    // table holds addresses, so the nation ids are read at the time of the call and not when the
    // table is first built.
    static const std::int32_t* const homes[] = {&ENGLAND, &ENGLAND, &FRANCE, &GERMANY, &ITALY, &SPAIN, &DENMARK,
                                                &HOLLAND, &NORWAY, &PORTUGAL, &SWEDEN, &JAPAN, &SOUTH_KOREA};
    // Before the language engine is set up the configured language stands in.
    LANGUAGE_ID language = get_language();
    if (language < 0) language = game_state().language;
    // Guards the table lookup below: a language with no entry is reported and refused.
    if (language < 0 || language >= static_cast<LANGUAGE_ID>(std::size(homes))) {
        REPORT_ERROR();
        return 0;
    }
    NATION* nation = t.nations.get(*homes[language]);
    if (!nation) {
        REPORT_ERROR();
        return 0;
    }
    // This is the same bit that set_game_start_date() looks for when there is no default nation.
    nation->selection_flags = 2;
    session.leagues_selected = session.foreground_leagues_selected = 1;
    session.default_nation = nation->id;
    return 1;
}

// Takes the season start of the default nation, or, if there is none, of the first key nation
// whose selection flag has bit 2 set. Returns 0 and leaves the old date when no key nation fits,
// which includes a default nation that is not a key nation.
int set_game_start_date()
{
    const std::int32_t chosen = game_session().default_nation;
    for (int i = 0; i < key_nation_total; ++i) {
        const KEY_NATION& entry = get_key_nation(i);
        if (!entry.nation) continue;
        const bool by_default = chosen >= 0 && entry.nation->id == chosen;
        if (!by_default && !(chosen < 0 && (entry.nation->selection_flags & 2))) continue;
        DATE start = entry.season_start;
        if (by_default && entry.nation->continent == EUROPE) {
            // For a European default nation the season starts on 1 August at the latest: 15 August
            // is moved to 1 August, while 20 July stays. A nation found through its flag keeps its
            // own date.
            const DATE first_of_august = DATE::DATE_from_dmy(1, 7, start.year);
            if (start > first_of_august) start = first_of_august;
        }
        game_state().game_start_date = start;
        return 1;
    }
    return 0;
}

// Brings a division to the expected number of clubs by moving clubs out of it or into it. An
// unknown competition is ignored.
void check_database_team_count(std::int32_t comp, std::int16_t expected)
{
    DATABASE_TABLES& t = database_tables();
    const CLUB_COMP* record = t.comps.get(comp);
    if (!record) return;
    // One byte longer than the field and zeroed, so the name is terminated even when it fills the
    // whole field.
    char name[sizeof record->name + 1] = {};
    std::memcpy(name, record->name, sizeof record->name);
    int counted = 0;
    for (CLUB& club : t.clubs.counted()) {
        // Counting stops at the first national side, so clubs are expected to stand before the
        // national teams in the table.
        if (is_national_team(&club)) break;
        if (club.division != comp) continue;
        // The first clubs in table order keep their places. With 16 found and 14 expected, the
        // last two go to the lower division.
        if (counted < expected) {
            ++counted;
            continue;
        }
        club.division = A_LOWER_DIVISION;
        debug_text("DB_ERROR: Found 1 more team in db for %s", name);
    }
    if (counted >= expected) return;
    debug_text("DB_ERROR: Not enough teams in database for %s (Found %d, Expected %d)", name, counted, expected);
    const std::int16_t level = record->reputation;
    for (CLUB& club : t.clubs.counted()) {
        if (is_national_team(&club) || counted >= expected) break;
        // Only clubs of the competition's own nation can fill a gap, and those already in it must
        // not be counted twice.
        if (club.nation != record->nation || club.division == comp) continue;
        const CLUB_COMP* division = t.comps.get(club.division);
        // A club may be moved up if it has no known division, is in one of the two catch-all
        // divisions, or plays in a division of lower reputation than this one. Clubs are taken in
        // table order until the number is reached, and the division stays short if too few
        // qualify.
        if (club.division < 0 || !division || club.division == A_LOWER_DIVISION || club.division == A_PREMIER_DIVISION ||
            division->reputation < level) {
            club.division = comp;
            ++counted;
        }
    }
}

void set_club_figures()
{
    for (CLUB& club : database_tables().clubs.counted()) {
        club.owns_stadium = (std::strncmp(club.name, "Brighton", 6) == 0 || std::strncmp(club.name, "Wimbledon", 6) == 0) ? 0 : 1;
        // The reputation is settled first because the figures below are worked out from it.
        if (club.reputation < 1) club.reputation = static_cast<std::int16_t>(1 + random_number(4000));
        const std::int32_t r = club.reputation;
        const std::int32_t r2 = r * r;
        const bool national = is_national_team(&club) != 0;
        // Only missing figures are filled in, growing with the square of the reputation. A club of
        // reputation 5000 has r2 = 25,000,000, which gives an average of 12,500, a lowest of 2,500
        // and a highest of 25,000 plus a random part; a national side gets an average of 25,000.
        if (club.average_attendance <= 0) club.average_attendance = std::max(national ? r2 / 1000 : r2 / 2000, 250);
        if (club.lowest_attendance <= 0) club.lowest_attendance = national ? std::max(r2 / 3350, 750) : std::max(r2 / 10000, 75);
        if (club.highest_attendance <= 0)
            club.highest_attendance = (national ? std::max(r2 / 500, 3250) : std::max(r2 / 1000, 12500)) + random_number(7500);
        // Values outside 1 to 20 are replaced by one from the reputation: 5000 / 500 gives 10.
        if (club.training_facilities < 1 || club.training_facilities > 20)
            club.training_facilities = static_cast<std::int8_t>(std::clamp(r / 500, 1, 20));
    }
}

// Returns 1 with a game in progress, or 0 if resources, the database or a step failed. The calls
// before the step loop depend on one another: trimming comes before anything sized by the tables,
// and the start date before anything that compares dates with it.
int initialise_game_data()
{
    reached_step = 0;
    if (!resources_ok(least_free_mb, new_game_memory_mb)) return 0;
    // A database already in memory is used as it is; the configuration is applied only after a
    // fresh load.
    if (!database_loaded()) {
        if (!load_database_from_folder(data_folder().c_str())) {
            debug_text("initialise_game_data() : unable to load the database");
            REPORT_ERROR();
            return 0;
        }
        if (GAME_CONFIG* config = game_config()) config->apply();
    }
    link_affiliated_clubs();
    build_nation_name_ranges();
    GAME_STATE& state = game_state();
    // The low three bits of the option flags are the database size, which both shrinking calls
    // use.
    state.database_size = static_cast<std::uint8_t>(option_flags() & 7);
    shrink_database_staff(state.database_size);
    shrink_database_clubs(state.database_size);
    DATABASE_TABLES& t = database_tables();
    // The Greek divisions are brought to 14 clubs each only when Greece has been selected.
    if (const NATION* greece = t.nations.get(GREECE); greece && greece->selection_flags) {
        check_database_team_count(GREEK_PREMIER_DIVISION, 14);
        check_database_team_count(GREEK_SECOND_DIVISION, 14);
    }
    merge_affiliated_club_staff();
    try {
        // Sized after the clubs have been shrunk, so that there is one entry for each club that
        // remains.
        state.clubs_by_reputation.assign(static_cast<std::size_t>(t.clubs.count), 0);
    } catch (const std::bad_alloc&) {
        FATAL_ERROR();
    }
    sort_club_id_list(1);
    // The season calendars of the chosen nations give the start date.
    setup_key_nations(&key_nation_creators());
    set_game_start_date();
    // The game opens four weeks before the season date, so 1 August becomes 4 July.
    state.game_start_date = state.game_start_date.subtract_weeks(4);
    initialise_runtime_records();
    initialise_players(state.today);
    if (setup.hide_real_players_choice || !setup.use_real_players) make_fictional_players();
    seed_nation_ratings();
    install_game_object("RANDOM_NUMBERS", std::make_unique<RANDOM_NUMBERS_MEMBER>());
    install_game_object("SEASON_CALENDARS", std::make_unique<SEASON_CALENDARS_MEMBER>());

    int shown = 0;
    for (const NEW_GAME_STEP& step : new_game_steps()) {
        // A row with a new value moves the progress on and may need its own amount of disk; a row
        // that repeats the value only has the basic resources checked again.
        if (step.value != shown) {
            if (step.value > 1) {
                // Step 11 creates the match statistics and needs room for the stored matches:
                // 10000 * 3450 bytes comes to 32 whole megabytes. The other steps ask for the
                // basic 25.
                const std::int32_t disk = step.value == 11 ? std::max<std::int32_t>(match_store_capacity() * 3450LL / 1048576, 0) : least_free_mb;
                if (!resources_ok(disk == 0 ? least_free_mb : disk, least_free_mb)) return 0;
            }
            show_step(step.value);
            shown = step.value;
        } else if (!resources_ok(least_free_mb, least_free_mb)) {
            return 0;
        }
        if (step.object) {
            // A row of the table whose class does not exist yet is skipped.
            if (!game_member_loader(step.object) && std::strcmp(step.object, "NEWS") != 0) continue;
            // No report is made here because build_object() has already made one; a failed action
            // is reported below.
            if (!build_object(step.object)) return 0;
        } else if (!run_action(step.action)) {
            debug_text("initialise_game_data() : %s failed", step.action);
            REPORT_ERROR();
            return 0;
        }
    }
    GAME_SESSION& session = game_session();
    session.save_game_version = 0;
    // The days before the game are played once all the objects stand, and the game is marked as in
    // progress only afterwards.
    run_pre_game_days();
    session.game_in_progress = 1;
    session.game_saved_flag = 0;
    return 1;
}
