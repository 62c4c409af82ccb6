/*
 * Moves the game on by one part of a day per call of run_day_pass, which runs the other steps in a
 * fixed order. Matches, updates and news all read the shared date and time_of_day of the game
 * state, and these stand still until advance_clock moves them near the end of the pass. The
 * evening list runs from run_once_only_updates when time_of_day is 2, and the computer clubs'
 * shopping from new_morning once the clock has come round to 0. History files are written through
 * guard objects, so where a block ends matters as much as the order of the calls.
 */
#include "code/news/notes.h"
#include "code/shell/day_road.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "base/file_llist.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "base/langlib.h"
#include "base/random.h"
#include "code/database/names/nationality.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_services.h"
#include "code/comp/fix_man.h"
#include "code/comp/host_country.h"
#include "code/shell/seeding_members.h"
#include "code/comp/key_nation.h"
#include "code/comp/national/national_teams.h"
#include "code/comp/stadium.h"
#include "code/contract/contract_manager.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/names/index_global_names.h"
#include "code/database/people_order.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/finance/discipline.h"
#include "code/finance/finance.h"
#include "code/manager/manager_manager.h"
#include "code/people/injury.h"
#include "code/people/player_stats.h"
#include "code/services/awards.h"
#include "code/services/competitions.h"
#include "code/services/discipline.h"
#include "code/services/matchday.h"
#include "code/services/media.h"
#include "code/services/national_teams.h"
#include "code/services/news.h"
#include "code/services/people.h"
#include "code/services/records_history.h"
#include "code/services/ruling_bodies.h"
#include "code/services/scouting.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "code/shell/game_members.h"
#include "code/shell/turn_screens.h"
#include "code/shell/game_session.h"
#include "code/shell/human_turn.h"
#include "code/shell/nation_ratings.h"
#include "code/shell/player_update.h"
#include "code/shell/season_ends.h"
#include "code/shell/squad_moods.h"
#include "code/tactics/training_manager.h"


namespace {

DAY_ROAD_STATE road;
// A null member means the shell's own function runs, so a default-constructed set of hooks puts
// the normal behaviour back.
DAILY_UPDATE_HOOKS hooks;
void (*recorder)(const char*) = nullptr;

// One bit of a contract's grievances. weekly_squad_unrest tests it before adding it, so a player
// holds it once, and clears it by the same mask.
constexpr std::int32_t grievance_league_slide = 0x10000000;
constexpr int squad_slots = 50;

bool always(const DATE&) { return true; }
bool on_tuesday(const DATE& today) { return today.get_weekday() == 1; }
// The remainder is taken on the day of the year, so the rhythm starts over each January: days 357
// and 364 are due, then day 0 again.
bool every_seventh_day(const DATE& today) { return today.day % 7 == 0; }
bool every_thirtieth_day(const DATE& today) { return today.day % 30 == 0; }
bool regen_day(const DATE& today) { return is_regen_day(today.day); }
bool fog_of_war_due(const DATE&)
{
    // The switch is tested first, so the scouting service is not asked at all while the masking is
    // off.
    return road.fog_of_war_enabled && service<SCOUTING_DAY_CALLS>().fog_of_war_exists();
}
bool transfer_change_due(const DATE&) { return game_session().transfer_system_change_enabled != 0; }

// The injuries that the first ask of a day ends (the squads' counts and picks ask every player's status), the
// bans the results serve and the staff records' entries (a cup's qualifications and exits), for a part of the day
// nobody watches.
struct UNWATCHED_HISTORIES {
    // Members are destroyed in reverse order, so the staff records' stretch closes first, then the
    // bans' batch, then the injuries' batch.
    HISTORY_BATCH<injury_history> injuries;
    HISTORY_BATCH<ban_history> bans;
    STAFF_RECORD_STRETCH staff_records;
};

void process_comps_daily_call(const DATE&)
{
    // The hook gets the same flag as the shell's own function, so a test sees the argument of a
    // normal run.
    if (hooks.process_comps_daily) hooks.process_comps_daily(1);
    else process_comps_daily(1);
}
void process_season_ends_call(const DATE&)
{
    // The seasons' ends write many staff records' entries (the sides' final places).
    const STAFF_RECORD_STRETCH staff_records;
    if (hooks.process_season_ends) hooks.process_season_ends();
    else process_season_ends();
}
// A hook given by a test stands in for the shell's own call.
void call_hook(void (*hook)(), void (*own)())
{
    if (hook) hook();
    else own();
}

// Rows run from top to bottom and each sees the state left by the rows above it, so moving a row
// can change the course of a game. The lambdas capture nothing, which lets them convert to the
// plain function pointers of EVENING_CALL. A row that needs a guard opens it inside its own
// lambda, so the guard ends with that row.
const std::vector<EVENING_CALL> evening_list = {
    {"notes", always, [](const DATE&) { if (NOTES* notes = get_notes()) notes->daily_update(); }},
    {"reputation drift", on_tuesday, [](const DATE&) { reputation_drift(); }},
    {"weekly squad unrest", every_seventh_day, [](const DATE&) { weekly_squad_unrest(); }},
    {"weather", always, [](const DATE&) { service<MATCH_DAY_CALLS>().weather_daily_drift(); }},
    {"INJURY::daily_update", always, [](const DATE&) {
         // The injuries whose day has come go to their history file in one batch.
         const HISTORY_BATCH<injury_history> injuries;
         get_injury().daily_update();
     }},
    {"DISCIPLINE::process_pending", always, [](const DATE& d) { service<DISCIPLINE_DAY_CALLS>().process_pending(d); }},
    {"UEFA_SEEDING::update", always, [](const DATE&) { service<SEEDING_DAY_CALLS>().uefa_seeding_update(1); }},
    {"AWARD_MANAGER::daily_update", always, [](const DATE& d) {
         const STAFF_RECORD_STRETCH staff_records;
         service<AWARD_DAY_CALLS>().award_daily_update(d);
     }},
    {"process_comps_daily", always, process_comps_daily_call},
    {"update_players_daily", always, [](const DATE&) {
         // The injuries the update ends go to their history file in one batch.
         const HISTORY_BATCH<injury_history> injuries;
         call_hook(hooks.update_players_daily, update_players_daily);
     }},
    {"update_squad_moods", always, [](const DATE&) { call_hook(hooks.update_squad_moods, update_squad_moods); }},
    {"HOST_COUNTRY::update", always, [](const DATE& d) { if (host_country) host_country->update(d); }},
    {"process_season_ends", always, process_season_ends_call},
    {"update_nation_ratings", always, [](const DATE&) { update_nation_ratings(); }},
    {"national teams", always, [](const DATE& d) { service<NATIONAL_TEAM_DAY_CALLS>().daily_update(d); }},
    {"shortlist rebuild", every_thirtieth_day, [](const DATE&) { service<TRANSFER_DAY_CALLS>().rebuild_position_lists(0); }},
    {"shortlist update", always, [](const DATE&) { service<TRANSFER_DAY_CALLS>().update_position_lists(); }},
    {"FINANCE::process_day", always, [](const DATE& d) { if (FINANCE* f = get_finance()) f->process_day(d); }},
    {"player regeneration", always, [](const DATE&) {
         service<PLAYER_REGEN_DAY_CALLS>().daily_step();
         service<PLAYER_REGEN_DAY_CALLS>().process_regens();
     }},
    {"training", always, [](const DATE& d) { if (TRAINING_MANAGER* t = get_training_manager()) t->daily_update(d); }},
    {"player regeneration season", regen_day, [](const DATE&) { service<PLAYER_REGEN_DAY_CALLS>().seasonal_step(); }},
    {"sort_club_id_list", always, [](const DATE&) { sort_club_id_list(0); }},
    {"officials", always, [](const DATE&) { service<MATCH_DAY_CALLS>().officials_daily_update(); }},
    {"simulated statistics", always, [](const DATE&) {
         // The friendlies add, move and remove no fixture: the national sides' fixtures around today, asked for
         // every squad player of each side picked, are looked up once a side.
         const DUTY_ANSWERS_HELD duty_answers(national_teams);
         // Declared after the duty answers and so destroyed before them: the batches close while
         // the answers are still held.
         const UNWATCHED_HISTORIES histories;
         service<MATCH_DAY_CALLS>().simulated_stats_daily_update();
     }},
    {"MANAGER_MANAGER::daily_update", always, [](const DATE&) {
         // The managers' job changes go to the staff records as one stretch.
         const STAFF_RECORD_STRETCH staff_records;
         if (MANAGER_MANAGER* managers = running_manager_manager()) managers->daily_update();
     }},
    {"stadiums", always, [](const DATE& d) { if (stadium_manager) stadium_manager->daily_update(d); }},
    {"AWOL::daily_update", always, [](const DATE&) { service<DISCIPLINE_DAY_CALLS>().awol_daily_update(); }},
    {"DISPUTE::daily_update", always, [](const DATE&) { service<DISCIPLINE_DAY_CALLS>().dispute_daily_update(); }},
    {"FINE::daily_update", always, [](const DATE&) { service<DISCIPLINE_DAY_CALLS>().fine_daily_update(); }},
    {"update_player_relationships", always, [](const DATE&) { call_hook(hooks.update_player_relationships, update_player_relationships); }},
    {"check_players_going_awol", always, [](const DATE&) { call_hook(hooks.check_players_going_awol, check_players_going_awol); }},
    {"fog of war", fog_of_war_due, [](const DATE&) { service<SCOUTING_DAY_CALLS>().fog_of_war_daily_update(); }},
    {"change of transfer system", transfer_change_due, [](const DATE& d) { change_of_transfer_system(d); }},
};

DATABASE_TABLES& db() { return database_tables(); }

// The club's standing in its division; false without statistics.
bool division_standing(const CLUB& club, CLUB_STANDING& standing)
{
    // A negative division means the club has none. On false from this line the standing is left as
    // it was, uninitialised in the callers here, so it may be read only after a true result.
    if (club.division < 0 || !service<COMPETITION_SERVICES>().comp_exists(club.division)) return false;
    return service<STANDING_SERVICES>().get_club_standing(club.division, club.id, &standing);
}

std::int32_t club_stat_counter(const CLUB_STANDING* standing, int type)
{
    // Null is a valid argument and counts as no statistics. The counter stays 0 until the ninth
    // game, so a short run at the start of a season has no effect.
    if (!standing || standing->games_played <= 8) return 0;
    return type == 6 ? standing->stat6 : standing->stat7;
}

}  // namespace

FILE_LLIST& injury_history() { return get_injury().history(); }
FILE_LLIST& ban_history() { return get_discipline().history(); }
FILE_LLIST& player_stats_history() { return get_player_stats().history(); }

DAY_ROAD_STATE& day_road_state() { return road; }
// Clears the unattended flag as well, unlike forget_game_day_road, which carries it over.
void reset_day_road_state() { road = DAY_ROAD_STATE{}; }
void forget_game_day_road()
{
    const int unattended = road.unattended;
    road = DAY_ROAD_STATE{};
    road.unattended = unattended;
}
void set_daily_update_hooks(const DAILY_UPDATE_HOOKS& given) { hooks = given; }
void set_day_road_recorder(void (*record)(const char*)) { recorder = record; }
void note_day_call(const char* call)
{
    if (recorder) recorder(call);
}

const std::vector<EVENING_CALL>& evening_calls() { return evening_list; }

void run_evening_list(const DATE& today)
{
    for (const EVENING_CALL& row : evening_list) {
        if (!row.due(today)) continue;
        // Named before the call, and only for rows that are due, so the recorder's sequence shows
        // what ran and in what order.
        note_day_call(row.name);
        row.call(today);
    }
}

bool is_regen_day(int day_of_year) { return day_of_year == 0 || day_of_year == 80 || day_of_year == 173 || day_of_year == 250; }

// Moves each club's reputation by a small factor taken from the gap between its position and
// outcome[0]. A position number above outcome[0] raises the reputation, one below lowers it. With
// 20 teams, 19 games, position 10 and outcome[0] 5, c is 400 - 150 = 250, the factor is 1 + 5 /
// 5000 = 1.001, and a reputation of 6500 becomes 6506.
void reputation_drift()
{
    for (CLUB& club : db().clubs.counted()) {
        if (club.division < 0 || is_national_team(&club)) continue;
        CLUB_STANDING s;
        if (!division_standing(club, s)) continue;
        const std::int32_t n = s.team_count;
        const std::int32_t g = s.games_played, p = s.position, o = s.outcome[0];
        // Fewer than two teams would divide by zero below; such a competition has no drift.
        if (n < 2 || s.outcome[1] == s.outcome[2] || p == o || g <= 6) continue;
        // The divisor grows weaker as the season goes on, so the same gap counts for more: c falls
        // from near 400 to 100 at 2n - 2 games, and the lower bound holds it there if more are
        // played. The divisions are in whole numbers.
        const std::int32_t c = std::max(400 - g * 300 / (2 * n - 2), 100);
        const double factor = 1.0 + static_cast<double>(p - o) / (static_cast<double>(c) * n);
        // Clamped before the cast because the field has 16 bits. The fraction is dropped, so a
        // rise of less than one point leaves a positive reputation unchanged, while a fall of any
        // size takes at least one point.
        club.reputation = static_cast<std::int16_t>(std::clamp(std::trunc(club.reputation * factor), -32768.0, 32767.0));
    }
}

// Works out two figures for each club, league_shift from its standing and the number of unsettled
// players, and on the way adds, keeps or removes the league slide grievance of its squad. Clubs
// passed over by the tests at the top keep the runtime figures they had.
void weekly_squad_unrest()
{
    DATABASE_TABLES& t = db();
    GAME_STATE& state = game_state();
    const DATE today = state.today;
    CONTRACT_MANAGER* contracts = running_contract_manager();
    MANAGER_MANAGER* managers = running_manager_manager();
    for (std::int32_t id = 0; id < t.clubs.count; ++id) {
        CLUB& club = t.clubs.records[static_cast<std::size_t>(id)];
        if (is_national_team(&club)) continue;
        const NATION* nation = t.nations.get(club.nation);
        if (!nation || nation->continent < 0) continue;
        const bool has_division = club.division >= 0 && service<COMPETITION_SERVICES>().comp_exists(club.division);
        // A club outside any existing division is still looked at from a reputation of 4500 up,
        // but without statistics, so its league_shift stays 0.
        if (!has_division && club.reputation < 4500) continue;
        CLUB_STANDING standing;
        // Short-circuit order matters: standing is filled by division_standing and has no
        // meaningful value before that returns true.
        const bool with_stats = has_division && division_standing(club, standing) && standing.games_played > 8;
        std::int32_t league_shift = 0;
        if (with_stats) {
            const std::int32_t n = standing.team_count;
            // Scales places to a division of 22 teams, so one place in a division of 11 counts as
            // two. The test keeps an empty division from dividing by zero.
            double c = n < 1 ? 1.0 : 22.0 / n;
            const std::int32_t r = club.reputation, value = standing.level;
            // Here r is above 500 * value, and so above 5000, which makes both differences
            // positive and the base of the power greater than 1. For r = 6000 and level 10 the
            // base is 2000 * 0.0002 + 1 = 1.4, and c grows by about 1.66.
            if (value >= 10 && r > 500 * value) c = std::pow(((r - 500 * value) + (r - 5000)) * 0.0002 + 1, 1.5) * c;
            // The cast cuts towards zero: with c at 1.66, three places give -4.97 and a shift of
            // -4.
            league_shift = static_cast<std::int32_t>(c * (standing.position - standing.outcome[0]));
            const bool promotes = service<LEAGUE_SERVICES>().has_promotion_places(club.division);
            // A shift held at -1 cannot pass the test for less than -2 below, so no player of such
            // a club gets a new grievance this week.
            if ((standing.outcome[0] < 3 || (promotes && standing.outcome[0] < 5)) && league_shift < -1) league_shift = -1;
        }
        const CLUB_STANDING* stats = with_stats ? &standing : nullptr;
        // Both are 0 without statistics. A zero f rules out new grievances, and a zero h keeps the
        // ones already held.
        const std::int32_t f = club_stat_counter(stats, 7), h = club_stat_counter(stats, 6);
        int unsettled = 0;
        const STAFF* manager = t.staff.get(club.manager);
        for (int slot = 0; slot < squad_slots; ++slot) {
            const RECORD_LINK link = club.squad[slot];
            // Squad entries outside the staff table, negative ones included, are empty slots and
            // are skipped before they are used as an index.
            if (link < 0 || link >= t.staff.count) continue;
            STAFF& person = t.staff.records[static_cast<std::size_t>(link)];
            const PLAYER* player = t.players.get(person.player);
            if (!player) continue;
            STAFF_CONTRACT* contract = contracts ? contracts->get_contract(person.id) : nullptr;
            if (!contract) continue;
            const int status = contract->get_squad_status();
            const bool regular = status >= 1 && status <= 3;
            // Any grievance counts, but only for a player who matters by status, reputation or
            // contentment and whose club is the contract's own. The count comes before this week's
            // adding and removing, so those changes show in the next count.
            if (contract->grievances && (regular || player->world_reputation > 4750 || contract->contentment > 65) &&
                person.club == contract->club && !(contract->upset_flags == 4 && person.personal_89[2] >= 10))
                ++unsettled;
            const std::int32_t a = person.personal_89[0];
            // The null test on manager must stay first, as the later terms read through it. The
            // personal figures work together: with a = 7 and f = 3, a - f is 4 and passes, and
            // personal_87 must then be at least 13 for the sum to exceed 15.
            if (manager && today.days_since(manager->club_joined) > 100 && f > 1 &&
                !(contract->grievances & grievance_league_slide) && today.days_since(person.club_joined) > 30 &&
                league_shift < -2 && regular && !is_favourite_staff_of(&person, manager) && a < 18 && a - f < 5 &&
                person.personal_87 + f > 15)
                contract->add_grievances(grievance_league_slide, nullptr);
            // The bit is read again after the step above, so a grievance added a moment ago is
            // judged in the same pass.
            if (contract->grievances & grievance_league_slide) {
                // The grievance stays when h is 0, or when all the other limits hold and the draw
                // agrees. The draw comes last, so random numbers are used up only for players who
                // got that far; reordering the terms would change every later draw.
                if (h == 0 || (a + h <= 15 && h <= 2 && league_shift <= 0 && random_number(a) <= 5)) {
                    if (MANAGER_CONFIDENCE* confidence = managers ? managers->get_confidence(&club) : nullptr) {
                        const std::int32_t board = confidence->confidence[0];
                        // Taken once for each player who keeps the grievance, so three of them
                        // cost the manager 15 points. The result is held at 1 or more: 4 becomes
                        // 1, not -1.
                        confidence->confidence[0] = static_cast<std::int16_t>(std::clamp(board - 5, 1, 10000));
                    }
                } else {
                    contract->remove_grievances(grievance_league_slide);
                }
            }
        }
        // Indexed by the club's id, so club_runtime needs an entry for each record of the club
        // table.
        CLUB_RUNTIME& runtime = state.club_runtime[static_cast<std::size_t>(id)];
        // Both figures are cut to the range of their narrow fields first; a plain cast would wrap,
        // turning 256 unsettled players into 0.
        runtime.league_shift = static_cast<std::int8_t>(std::clamp(league_shift, -128, 127));
        runtime.unsettled_count = static_cast<std::uint8_t>(std::min(unsettled, 255));
    }
}

// Gives each club in the reputation order its turn on the transfer market: its shortlist's age
// goes up by one, the list is renewed if it is due, and the club may then take a buying step.
void computer_shortlist_step()
{
    DATABASE_TABLES& t = db();
    const TRANSFER_DAY_CALLS& market = service<TRANSFER_DAY_CALLS>();
    // One draw serves the whole pass, so the clubs let in by the remainder test below are spaced
    // seven ids apart: with r = 1 they are ids 6, 13, 20 and so on.
    const std::int32_t r = random_number(2);
    const GAME_STATE& state = game_state();
    const std::vector<std::int32_t>& order = state.clubs_by_reputation;
    for (std::size_t at = 0; at < order.size(); ++at) {
        const std::int32_t id = order[at];
        // A few clubs ahead: most clubs' turns are short.
        const auto ahead = [&order, at](std::size_t by) { return at + by < order.size() ? order[at + by] : -1; };
        // A place past the end of the order is given as -1. The request goes out before the club's
        // own checks, so skipped clubs still ask ahead for later ones.
        market.ask_clubs_ahead(ahead(2), ahead(6));
        CLUB* club = t.clubs.get(id);
        if (!club) continue;
        const NATION* nation = t.nations.get(club->nation);
        if (!nation) continue;
        const int days = market.shortlist_days(id);
        // The age stops at 200: 199 becomes 200 and then stays there.
        const int counted = days >= 200 ? 200 : days + 1;
        market.set_shortlist_days(id, counted);
        // The state first: open bids are counted (and stale ones of a new regime cleared) only for a plan in state 2.
        if (market.shortlist_state(id) != 2 || market.shortlist_has_live_entries(id)) {
            // The age must beat 30 plus a draw, which spreads the renewals over many days, and
            // then a second draw must come up 0. That second draw is made only after the first
            // test passes.
            if (counted > random_number(70) + 30 && random_number(5) == 0) market.refresh_shortlist(id);
        } else {
            // A shortlist in state 2 with no live entries is renewed at once, whatever its age.
            market.refresh_shortlist(id);
        }
        bool buys;
        if (!nation->selection_flags) buys = club->reputation > 6250;
        else buys = club->division != A_LOWER_DIVISION;
        // A club that fails the rule for its nation still gets a turn when the shared draw and its
        // id fit.
        if (!buys) buys = (r + id) % 7 == 0;
        if (buys) market.club_buying_step(id);
    }
    // Must follow the whole loop, once no more refresh_shortlist calls can come. The skipped clubs
    // use continue, so this line is reached on each pass.
    market.end_shortlist_renewals();
}

void change_of_transfer_system(const DATE& today)
{
    GAME_SESSION& session = game_session();
    // The change happens once in a game. This flag, set below, ends all later calls early,
    // including those for the advance notice.
    if (session.transfer_system_changed) return;
    // Strictly later, so the new rules start the day after the stored date; on the date itself
    // neither branch applies.
    if (today > session.transfer_system_change_date) {
        session.transfer_system_changed = 1;
        session.transfer_rules_code = 5;
        new_fifa_rules_flag = 1;
        service<NEWS_DAY_CALLS>().create_transfer_system_change_news(1);
    } else if (today == session.transfer_system_change_date.subtract_days(25)) {
        // Announces the change 25 days ahead. The test is for that exact day, which the evening
        // list meets once as the clock moves by single days.
        service<NEWS_DAY_CALLS>().create_transfer_system_change_news(0);
    }
}

void set_fixture_year(const DATE& today)
{
    // The stored year starts at 0, so the first pass of a game hands its year to the calendar;
    // after that the call is made only when the year turns.
    if (today.year == road.fixture_year) return;
    note_day_call("FIXTURE_MANAGER::set_year");
    if (fixture_manager) fixture_manager->set_year(today.year);
    road.fixture_year = today.year;
}

void play_matches_of_the_day(const DATE& today, std::uint8_t time_of_day, int screens)
{
    // Unwatched, neither the day nor the nations' calendars move during the matches: the players' fitness
    // catch-ups (the picks, the squads counted, the simulated pairs) ask the game's season breaks once a nation.
    const SEASON_BREAK_SERVICES* asked = find_service<SEASON_BREAK_SERVICES>();
    // Declared before the scoped service that points into it, so it is destroyed after it.
    // Swapping the two would leave the service pointing at a dead object.
    std::optional<HELD_SEASON_BREAKS> held;
    // The cast gives null when no service is set or when it is another implementation, such as a
    // test's. The matches then use the service as it was.
    if (screens == 0)
        if (const auto* game_breaks = dynamic_cast<const SEASON_BREAK_ANSWERS*>(asked)) held.emplace(*game_breaks);
    const SCOPED_SERVICE<SEASON_BREAK_SERVICES> breaks(held ? &*held : asked);
    service<MATCH_DAY_CALLS>().play_matches(today, time_of_day, screens);
}

void play_part_of_day(int screens)
{
    const GAME_STATE& state = game_state();
    note_day_call("matches");
    {
        // While a human watches, a screen may save the game, which copies the history files as they stand.
        // Unwatched, the competitions' updates after the matches (a cup's qualifications and exits) are in the
        // same batch.
        std::optional<UNWATCHED_HISTORIES> histories;
        // The optional ties the batches to the inner block: they close at its brace, before
        // close_matches runs.
        if (screens == 0) histories.emplace();
        play_matches_of_the_day(state.today, state.time_of_day, screens);
        note_day_call("COMP::daily_update");
        // Runs after the matches so that the competitions work on the results of this same part of
        // the day.
        run_comp_daily_updates(state.today, 0);
        note_day_call("staff records");
        service<AWARD_DAY_CALLS>().staff_records_daily_update(state.today);
    }
    service<MATCH_DAY_CALLS>().close_matches(screens);
}

void run_once_only_updates()
{
    GAME_STATE& state = game_state();
    GAME_SESSION& session = game_session();
    // Date and part of day together mark what has been done, so a second call before the clock
    // moves returns here and nothing is aged, paid or drawn twice.
    if (state.today == session.last_processed_date && state.time_of_day == session.last_processed_time_of_day) return;
    note_day_call("ages");
    set_ages_at_date(state.today);
    // The contracts' pending decisions are put in order before the market adds to them: where a new one goes
    // depends on which are in order, and a save (which orders them) must not change the game it saves.
    if (CONTRACT_MANAGER* contracts = running_contract_manager()) contracts->sort_pending_decisions();
    {
        // The players' statistics the moves, loans and contracts' ends archive go to the history file in one
        // batch: these steps show no screen, so no save comes in between.
        const HISTORY_BATCH<player_stats_history> archived;
        note_day_call("TRANSFER_MANAGER::process_time_of_day");
        service<TRANSFER_DAY_CALLS>().process_time_of_day(state.today, state.time_of_day);
        note_day_call("CONTRACT_MANAGER::process_time_of_day");
        if (CONTRACT_MANAGER* contracts = running_contract_manager())
            contracts->process_time_of_day(state.today, static_cast<std::uint8_t>(state.time_of_day), 1);
    }
    // Part 2 is the last of the day, so the list runs once a day, after the transfers and
    // contracts of that evening have been settled.
    if (state.time_of_day == 2) run_evening_list(state.today);
    note_day_call("CLUB_RECORDS::issue_record_news");
    service<AWARD_DAY_CALLS>().issue_record_news();
    note_day_call("SCOUT_MANAGER::process_day");
    service<SCOUTING_DAY_CALLS>().scout_process_day();
    // Marked only at the end, from values that the clock has not yet moved.
    session.last_processed_date = state.today;
    session.last_processed_time_of_day = state.time_of_day;
}

void advance_clock()
{
    GAME_STATE& state = game_state();
    game_session().changed_since_save = 1;  // the game has moved on since it was saved or loaded
    // The parts run 0, 1, 2. From part 2 the increment gives 3, which becomes part 0 of the next
    // day.
    if (++state.time_of_day > 2) {
        state.time_of_day = 0;
        state.today = state.today.add_days(1);
    }
}

void new_morning()
{
    // Called just after advance_clock, so part 0 means that a new day has begun; in the other two
    // parts nothing happens.
    if (game_state().time_of_day != 0) return;
    // With the computer clubs' transfers switched off they neither shop nor start rumours, but the press still
    // forgets its old stories (else the store only ever grows).
    if (road.computer_transfers_enabled) {
        note_day_call("shortlist step");
        {
            // The squads' assessments end the day's injuries as they ask for the players' condition.
            const HISTORY_BATCH<injury_history> injuries;
            computer_shortlist_step();
        }
        note_day_call("MEDIA::process_transfer_rumours");
        service<MEDIA_DAY_CALLS>().process_transfer_rumours();
    }
    note_day_call("MEDIA::purge_old_stories");
    service<PRESS_STORE_DAY_CALLS>().purge_old_stories();
}

void show_date_line()
{
    const GAME_STATE& state = game_state();
    if (graphics_ready()) {
        char text[2000];
        state.today.format_long(text, sizeof text, state.time_of_day);
        screen_manager().show_progress(text, -1, 0, -1);
    }
    // Runs with or without graphics, so window messages are handled once in each pass.
    pump_messages();
}

void run_day_pass(bool turn, bool attended)
{
    // Comes first so that the calendar has the right year before the matches of 1 January are
    // looked up.
    set_fixture_year(game_state().today);
    if (turn && attended) run_control_check();
    play_part_of_day(turn && attended ? 1 : 0);  // nobody watches a match in an unattended run
    run_once_only_updates();
    // The managers' turn repeats for as long as stop_for_news returns true; the empty body is
    // intended, as the call does the work.
    if (turn && attended)
        while (stop_for_news(road.next_stop_date)) {
        }
    else if (turn)
        stop_for_news(road.next_stop_date);
    // Only after the turn, so that the managers act in the part of day just played. new_morning
    // relies on the clock having moved already, and the date line shows the new date.
    advance_clock();
    new_morning();
    show_date_line();
}
