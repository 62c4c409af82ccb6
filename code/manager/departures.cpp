// How a manager leaves: the board's decision to keep, warn or sack him, the reason it gives, the queue of
// departures the day's pass carries out, the end of a tenure, and the board's ultimatum (a bad result in
// the next match ends his job).
#include <algorithm>
#include <cmath>

#include "base/random.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/manager/board_view.h"
#include "code/manager/manager_manager.h"
#include "code/services/comp_team_stats.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/discipline.h"
#include "code/services/fixtures.h"
#include "code/services/managers.h"
#include "code/services/match_results.h"
#include "code/services/people.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"

namespace {

int departures_t(double x) { return static_cast<int>(std::trunc(x)); }

// The byte consider_dismissal draws against when a computer manager may resign.
int pressure(const STAFF& p) { return p.personal_89[1]; }

constexpr std::uint8_t flag_bad_projection = 0x8;

// The date the person took the job at the side: the national one at a national side.
DATE joined_at(const STAFF& person, const CLUB& side)
{
    // The national date is used when the side is his national side and not also his club;
    // otherwise the club date counts.
    return person.national_side == side.id && person.club != side.id ? DATE(person.national_joined) : DATE(person.club_joined);
}

int days_in_job(const STAFF& person, const CLUB& side) { return game_state().today.days_since(joined_at(person, side)); }

bool is_combined_player_job(int job)
{
    return job == job_player_manager || job == job_player_assistant_manager || job == job_player_coach;
}

// The side's record in its division, when the division runs.
const COMP_TEAM_STATS* division_stats(const CLUB& side)
{
    const COMPETITION_SERVICES& comps = service<COMPETITION_SERVICES>();
    if (side.division < 0 || !comps.comp_exists(side.division)) return nullptr;
    return comps.find_team_stats(side.division, side.id);
}

bool retiring(const STAFF& person) { return service<PLAYER_PROFILE_SERVICES>().get_retirement_status(person) != 0; }

// The club's chairman's staff data, or null (the fallbacks without a chairman record apply).
const NON_PLAYER* departures_chairman_data(const CLUB& side)
{
    const STAFF* chairman = database_tables().staff.get(side.chairman);
    return chairman ? database_tables().non_players.get(chairman->non_player) : nullptr;
}

// A side in a relegation fight: expected to finish in its division's relegation places, with a way out
// still open (its best projection now above them), and without a win in its last two or more games, that
// run still current (extended fewer than 10 days ago, as the board's view of a run counts it).
bool relegation_fight(const CLUB& side)
{
    const NATION* nation = database_tables().nations.get(side.nation);
    // Sides without a division, or whose nation has no selection flags, are left out.
    if (side.division < 0 || !nation || nation->selection_flags == 0) return false;
    const COMP_TEAM_STATS* stats = division_stats(side);
    if (!stats) return false;
    const RUN_RECORD winless = stats->winless_run;
    // The age of the run is measured from its last extension, not its start, so a long run with no
    // recent match no longer counts.
    if (game_state().today.days_since(DATE(winless.end)) >= 10) return false;
    const board_view::DIVISION division = board_view::division_of(side.division);
    const int line = division.teams - division.relegated;
    return winless.length > 1 && division.relegates && stats->outcome[0] >= line && stats->outcome[1] < line;
}

// Whether the side looks bound for its division's promotion or play-off places late enough in the season
// for the board to wait: its best projection within them and more than 30 - h games played.
bool bound_for_promotion(const CLUB& side, const COMP_TEAM_STATS& stats, int h)
{
    const int best = stats.outcome[1];
    // A larger h lets the board wait from earlier in the season: h = 5 needs more than 25 games, h
    // = 10 more than 20. A best projection below 1 is treated as none.
    if (best < 1 || stats.games <= 30 - h) return false;
    const board_view::DIVISION division = board_view::division_of(side.division);
    if (division.play_offs != 0 && best <= division.play_offs) return true;
    return division.promotes && best <= division.promoted;
}

}  // namespace

// A run decides when it counts at least 2 and was extended fewer than 10 days ago; winning first.
bool MANAGER_MANAGER::on_winning_run(const CLUB& side) const
{
    const COMP_TEAM_STATS* stats = division_stats(side);
    if (!stats) return false;
    const RUN_RECORD run = stats->winning_run;
    return run.length >= 2 && game_state().today.days_since(DATE(run.end)) < 10;
}

// Records the departure for process_pending_departures to carry out later. The flag set here makes
// consider_dismissal pass over the club, which keeps one manager from being queued repeatedly.
void MANAGER_MANAGER::queue_departure(const CLUB& side, int type, int reason)
{
    departures.push_back(PENDING_DEPARTURE{static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(reason), side.id});
    if (MANAGER_CONFIDENCE* c = get_confidence(&side)) c->flags |= flag_departure_queued;
}

// Picks the reason given for a departure. The tests run in a fixed order and the first that holds
// wins, so moving one changes the reasons given. Some of them draw random numbers, so two calls
// for the same club may differ. 0 means no particular reason, and also stands for a national side
// or a missing record.
std::uint8_t MANAGER_MANAGER::departure_reason(std::int32_t club)
{
    DATABASE_TABLES& tables = database_tables();
    CLUB* side = tables.clubs.get(club);
    MANAGER_CONFIDENCE* c = get_confidence(side);
    if (!side || !c || is_national_team(side)) return 0;
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    int unhappy = 0;
    for (int i = 0; i < 50; ++i) {
        const STAFF* player = tables.staff.get(side->squad[i]);
        const STAFF_CONTRACT* contract = player ? contracts.get_contract_with_club(*player, *side) : nullptr;
        // Three players holding this grievance are enough for reason 9. It is among those
        // end_manager_tenure clears, so a successor does not inherit it.
        if (contract && (static_cast<std::uint32_t>(contract->grievances) & 0x10000000u)) ++unhappy;
    }
    if (unhappy > 2) return 9;
    if (relegation_fight(*side)) return 11;
    // transfer_balance is the value bought less the value sold, as rate_transfer books it.
    if (c->reputation_baseline < c->transfer_balance && c->scores[1] < -300) return 10;
    if (c->scores[1] < -750 && !on_winning_run(*side) && random_number(3) == 0) return 2;
    if (c->flags & flag_bad_projection) return 7;
    if (c->scores[0] < -350) return 3;
    if (c->scores[2] < -750) return 5;
    // The draws make this likelier the further confidence[2] lies below confidence[0].
    if (c->confidence[2] < c->confidence[0] && random_number(c->confidence[2]) < random_number(c->confidence[0])) return 8;
    if (c->scores[3] < -750 && random_number(3) != 0) return 4;
    const STAFF* manager = tables.staff.get(side->manager);
    // The tenure needed varies with the draw: a draw of 500 asks for more than 1500 days.
    if (manager && days_in_job(*manager, *side) > random_number(2000) + 1000) return 6;
    return 0;
}

// Decides the manager's fate through a series of gates, where a return leaves him in the job for
// now. Those who fall through all of them are queued for the sack (type 1); on the way he may
// instead resign (type 2), receive an ultimatum or just a critical statement. Many gates draw
// random numbers, so their order affects the draws that follow.
void MANAGER_MANAGER::consider_dismissal(CLUB* club, int check_ultimatum)
{
    DATABASE_TABLES& tables = database_tables();
    MANAGER_CONFIDENCE* c = get_confidence(club);
    STAFF* manager = club ? tables.staff.get(club->manager) : nullptr;
    if (!c || !manager) return;
    const DATE today = game_state().today;
    if (today < game_state().game_start_date || (c->flags & flag_departure_queued)) return;
    // Comes before the confidence and tenure tests, so an ultimatum is settled even if confidence
    // has recovered since.
    if (check_ultimatum && check_board_ultimatum(club)) return;
    if (c->confidence[0] > 4275 || days_in_job(*manager, *club) < 150) return;

    const NON_PLAYER* chairman = departures_chairman_data(*club);
    // Without chairman data p is 0, so the uses below test `chairman` and put in a figure of their
    // own.
    const int p = chairman ? chairman_patience(*chairman) : 0;
    NON_PLAYER* data = tables.non_players.get(manager->non_player);
    // A reputed manager gets extra time in his first 400 days: at a club of reputation 6000 he
    // needs more than 5250. His confidence is then set to the highest value that is still open to
    // judgement on a later pass.
    if (data && data->current_reputation > 5000 && data->current_reputation > club->reputation - 750 &&
        days_in_job(*manager, *club) < 400 && random_number(chairman ? p : 10) != 0) {
        c->confidence[0] = 4275;
        return;
    }
    // `ch` is the mark the later draw must not exceed, so a larger one makes dismissal likelier. A
    // confidence of 3600 gives 10, 3200 gives 200 and 3000 gives 500.
    int ch = c->confidence[0] > 3500 ? 10 : c->confidence[0] <= 3000 ? 500 : 200;
    if (const COMP_TEAM_STATS* stats = division_stats(*club)) {
        if (bound_for_promotion(*club, *stats, chairman ? p / 2 : 5)) return;
        int points = 0, games = 0;
        for (int i = 0; i < 5; ++i) {
            const int result = stats->away_form[i];
            // A result of 3 earns three points, 1 or 2 earns one, and -3 counts as a game without
            // points. Other values are not counted as games.
            if (result == 3) points += 3, ++games;
            else if (result == 1 || result == 2) points += 1, ++games;
            else if (result == -3) ++games;
        }
        // Whole-number division makes this strict: 15 points from 5 games give 3 and protect him,
        // but 13 from 5 give 2 and do not.
        if (games > 0 && points / games > 2) return;
        const int won = stats->winning_run.length;
        const int unbeaten = stats->unbeaten_run.length;
        // A run helps most when the case against him is weak. Two wins end the matter at a mark of
        // 10, cut 200 to 50 and leave 500 as it is; three wins protect him at any mark.
        if (won > 1) {
            if (ch == 10 || won > 2) return;
            if (ch == 200) ch = 50;
        } else if (unbeaten > 1) {
            if (ch == 10 || unbeaten > 3) return;
            if (ch == 200) ch = 100;
        } else if (stats->winless_run.length > 1) {
            ch = departures_t(1.5 * ch);
        } else if (stats->losing_run.length > 1) {
            if (ch == 10) ch = 200;
            else if (ch == 200) ch = 300;
        }
    }
    const bool leaving = retiring(*manager);
    // A manager about to retire is mostly left to go by himself: 200 becomes 50 and 10 becomes 2.
    if (leaving) ch = departures_t(ch * 0.25);
    // Patience widens the draw and so lowers the risk: a patience of 20 draws from 1000, a
    // patience of 5 from 250.
    if (random_number(chairman ? p * 50 : 500) > ch) return;
    // An ultimatum takes the place of the sack for now. If none can be given, for want of a
    // division or a coming match, the judgement goes on.
    if (random_number(chairman ? p + 1 : 11) == 0 && give_board_ultimatum(club)) return;
    const bool human = service<MANAGER_SERVICES>().is_human_managed_club(*club, 1, 1, nullptr, 0);
    // Human managers are not made to resign, and a retiring one leaves by another route.
    if (!human && !leaving && random_number(pressure(*manager)) == 0 && random_number(4) == 0) {
        queue_departure(*club, 2, departure_reason(club->id));
        return;
    }
    // Whether the manager is kept over the best man the board could bring in.
    auto kept = [&] {
        const int own = data ? rate_staff_for_job(manager, club, nullptr, job_manager) : 0;
        // The bar for a replacement is set 450 below the manager's own rating, so he does not keep
        // the job by a narrow lead alone.
        if (has_replacement_rated(club, manager, own - 450)) return false;
        // Surviving still costs a tenth of his confidence, 3000 becoming 2700, with 1 as the
        // lowest value.
        c->confidence[0] = static_cast<std::int16_t>(std::max(1, departures_t(c->confidence[0] * 0.9)));
        if (today.days_since(DATE(c->last_statement_date)) > 30) send_position_review(*club, 1);
        return true;
    };
    // A national side may be judged without a division; a club may not.
    const bool may_judge = is_national_team(club) || club->division >= 0;
    if (chairman) {
        // A patient chairman draws from a wider range and so gets below 5 less often. When the
        // test fails he settles for a critical statement, at most one in about two weeks, and the
        // manager stays.
        if (!(may_judge && random_number(p) < 5 && random_number(20) != 0)) {
            if (today.days_since(DATE(c->last_statement_date)) > 14) send_position_review(*club, 2);
            return;
        }
        if (kept()) return;
    } else if (may_judge && random_number(3) == 0 && kept()) {
        return;
    }
    if (data) {
        const int floor = chairman ? 1500 : 1;
        const int lowered = std::max(data->current_reputation - 250, floor);
        // Taking the minimum keeps the floor from raising a low reputation: with a chairman 5000
        // drops to 4750 and 1600 to 1500, but 1200 stays 1200.
        data->current_reputation = static_cast<std::int16_t>(std::min<int>(data->current_reputation, lowered));
    }
    queue_departure(*club, 1, departure_reason(club->id));
}

// Carries out the queued departures. The queue is swapped out first, so an entry added during the
// loop waits for the next pass and cannot disturb the iteration.
void MANAGER_MANAGER::process_pending_departures()
{
    DATABASE_TABLES& tables = database_tables();
    std::vector<PENDING_DEPARTURE> today;
    today.swap(departures);
    for (const PENDING_DEPARTURE& entry : today) {
        CLUB* club = tables.clubs.get(entry.club);
        if (!club) {
            REPORT_ERROR();
            continue;
        }
        // Fetched before the tenure ends, because the vacancy added afterwards must still name the
        // man who left. A club already without a manager loses its entry silently.
        STAFF* manager = tables.staff.get(club->manager);
        if (!manager) continue;
        end_manager_tenure(club, entry.departure_type, entry.reason, 0);
        if (club_is_in_playable_league(club)) add_job_vacancy(club, manager);
    }
}

// Takes the manager out of his job and clears up after him. Type 2 is recorded as a resignation,
// and type 3 sends no news. Unless keep_confidence is set, the board's confidence returns to 3500
// for whoever comes next.
void MANAGER_MANAGER::end_manager_tenure(CLUB* club, int type, int reason, int keep_confidence)
{
    DATABASE_TABLES& tables = database_tables();
    STAFF* person = club ? tables.staff.get(club->manager) : nullptr;
    if (!person) return;
    // He leaves the national job when his own club is another one; if this is not his national
    // side either, the club's manager entry does not match his record and nothing is done.
    const bool national = person->club != club->id;
    if (national && person->national_side != club->id) return;
    // The staff records: departure type 2 is a resignation, any other a sacking.
    service<STAFF_RECORD_SERVICES>().add_job_change(*person, *club, type == 2 ? 0 : 2);
    // Read before the jobs are given up below, since the news at the end still depends on it.
    const int job = national ? person->national_job : person->club_job;
    const DATE today = game_state().today;
    if (national) person->national_joined = today;
    else person->club_joined = today;
    if (is_combined_player_job(job)) leave_playing_job(person, club);
    leave_staff_job(person, club);
    if (type != 3) send_manager_departure(*person, type, reason, *club, is_combined_player_job(job) ? 2 : 3);
    if (!keep_confidence)
        if (MANAGER_CONFIDENCE* c = get_confidence(club)) c->confidence[0] = 3500;
    service<FINE_COUNT_CALLS>().clear_club_fine_count(*club);
    // What follows concerns the club's contracted players, so a national side is finished here.
    if (national) return;
    const CONTRACT_MOOD_SERVICES& moods = service<CONTRACT_MOOD_SERVICES>();
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    constexpr std::uint32_t manager_grievances = 0x10000000u | 0x8000000u | 0x8u | 0x200u | 0x400u | 0x2000u | 0x10000u |
                                                 0x80000u | 0x800000u;
    for (int i = 0; i < 50; ++i) {
        const STAFF* player = tables.staff.get(club->squad[i]);
        if (!player || !contracts.get_contract_with_club(*player, *club)) continue;
        // The mask limits the removal to the listed grievances; whatever else the player holds
        // stays in place.
        const std::uint32_t held = moods.get_grievances(*player, *club) & manager_grievances;
        if (held) moods.remove_grievances(*player, *club, held);
        if (moods.has_upset_flags(*player, *club, 0x180)) moods.clear_upset_flags(*player, *club, 0x180);
    }
}

// Puts the manager on notice for the next first-team match. True means that an ultimatum stands,
// whether new or given earlier; false means that none could be given and the caller must decide
// otherwise.
bool MANAGER_MANAGER::give_board_ultimatum(CLUB* club)
{
    if (!club || !database_tables().staff.get(club->manager) || club->division < 0) return false;
    // Never a second entry for a club already under an ultimatum: the one it has stands.
    if (std::find(ultimatum_clubs.begin(), ultimatum_clubs.end(), +club->id) != ultimatum_clubs.end()) return true;
    const FIXTURE_LIST_SERVICES& fixtures = service<FIXTURE_LIST_SERVICES>();
    const DATE today = game_state().today;
    const DATE last = today.add_weeks(8);
    DATE from = today.add_days(1);
    const MATCH_FIXTURE* next = nullptr;
    // Looks from tomorrow to eight weeks ahead for a fixture in play state 255 that involves the
    // club's first team, passing over the others.
    while (!(last < from)) {
        const MATCH_FIXTURE* f = fixtures.get_next_fixture(*club, from, last);
        if (!f) break;
        const bool first_team = f->home == club ? f->home_first_team : f->away_first_team;
        if (f->play_state == 255 && first_team) {
            next = f;
            break;
        }
        // Moving past the date of the rejected fixture makes the search advance, so the loop ends.
        from = f->date.add_days(1);
    }
    if (!next || next->comp_id < 0) return false;
    const CLUB* opponent = next->home == club ? next->away : next->home;
    send_board_ultimatum_news(*club, opponent, next->comp_id);
    ultimatum_clubs.push_back(std::int32_t{club->id});
    return true;
}

// Settles an ultimatum by queueing the sack. No match result is read here: an entry for the club
// is enough, so the caller chooses the moment through check_ultimatum.
bool MANAGER_MANAGER::check_board_ultimatum(CLUB* club)
{
    if (!club) return false;
    const STAFF* manager = database_tables().staff.get(club->manager);
    for (auto at = ultimatum_clubs.begin(); at != ultimatum_clubs.end();) {
        if (*at != club->id) {
            ++at;
            continue;
        }
        // The entry goes whatever follows, so an ultimatum is used up by one check. A manager of
        // 100 days or fewer, perhaps a successor, is spared and the method returns false. erase
        // gives the next valid position, which is why `at` is not advanced here.
        at = ultimatum_clubs.erase(at);
        if (manager && days_in_job(*manager, *club) > 100) {
            const COMP_TEAM_STATS* stats = division_stats(*club);
            // Reason 2 needs a winless run of at least one game; without one, or without
            // statistics, the reason is 7.
            const int reason = !stats || stats->winless_run.length < 1 ? 7 : 2;
            queue_departure(*club, 1, reason);
            return true;
        }
    }
    return false;
}
