// The manager manager's day: the month change, the end of human managers' first 180 days and the vacancy
// walk that appoints the chosen candidates; and the job changes every appointment goes through.
#include <algorithm>
#include <cmath>

#include "base/random.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/index_globals.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/manager/manager_manager.h"
#include "code/services/contracts.h"
#include "code/services/manager_tenure.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"
#include "code/services/tactics.h"
#include "code/services/transfers.h"

namespace {

// A club's own manager: a parent club whose B club has a manager still needs one of its own (a national side's
// manager is found as the jobs' lookup finds it, a youth side's through its senior side).
bool has_own_manager(CLUB& side)
{
    return is_national_team(&side) ? get_club_manager(&side) != nullptr
                                   : database_tables().staff.get(side.manager) != nullptr;
}

bool manager_daily_retiring(std::int32_t id)
{
    const std::vector<STAFF_RUNTIME_INFO>& runtime = game_state().staff_runtime;
    return id >= 0 && static_cast<std::size_t>(id) < runtime.size() && (runtime[static_cast<std::size_t>(id)].flags & 0x30);
}

// Empties the first of the side's 50 squad places that holds the person.
void leave_squad(CLUB& side, std::int32_t id)
{
    for (int i = 0; i < 50; ++i) {
        if (side.squad[i] == id) {
            side.squad[i] = no_link;
            return;
        }
    }
}

// Empties every place of one of the side's staff lists (read and written by index: the record is packed).
#define CLEAR_PLACES(side, field, count, id)              \
    for (int place = 0; place < (count); ++place)          \
        if ((side).field[place] == (id)) (side).field[place] = no_link

int playing_part_ends(int job)
{
    switch (job) {
    case job_player_manager: return job_manager;
    case job_player_assistant_manager: return job_assistant_manager;
    case job_player_coach: return job_coach;
    default: return job_player;
    }
}

// The staff part of a job ends at the side; whether the person keeps his link to it (a combined role).
bool end_staff_part(CLUB& side, std::int32_t id, std::int8_t& job, bool national)
{
    switch (job) {
    case job_chairman: side.chairman = no_link; break;
    case job_managing_director:
    case job_general_manager:
    case job_director_of_football: CLEAR_PLACES(side, directors, 3, id); break;
    case job_manager:
        if (national || side.manager == id) side.manager = no_link;
        break;
    case job_assistant_manager: side.assistant_manager = no_link; break;
    case job_coach: CLEAR_PLACES(side, coaches, 5, id); break;
    case job_scout: CLEAR_PLACES(side, scouts, 7, id); break;
    case job_physio: CLEAR_PLACES(side, physios, 3, id); break;
    case job_player_manager:
        if (side.manager == id) side.manager = no_link;
        job = job_player;
        return true;
    case job_player_assistant_manager:
        if (side.assistant_manager == id) side.assistant_manager = no_link;
        job = job_player;
        return true;
    case job_player_coach:
        CLEAR_PLACES(side, coaches, 5, id);
        job = job_player;
        return true;
    default: break;
    }
    return false;
}

}  // namespace

void MANAGER_MANAGER::remove_vacancy(std::int32_t club)
{
    const auto at = std::find_if(vacancies.begin(), vacancies.end(), [&](const JOB_VACANCY& v) { return v.club == club; });
    if (at != vacancies.end()) vacancies.erase(at);
}

void MANAGER_MANAGER::fix_missing_jobs()
{
    DATABASE_TABLES& t = database_tables();
    for (std::int32_t id = 0; id < t.clubs.count; ++id) {
        CLUB& side = t.clubs.records[static_cast<std::size_t>(id)];
        if (has_own_manager(side) || !club_is_in_playable_league(&side)) continue;
        int is_parent = 0;
        if (get_affiliated_club(&side, &is_parent, 0) && !is_parent) continue;
        const bool open = std::any_of(vacancies.begin(), vacancies.end(), [&](const JOB_VACANCY& v) { return v.club == id; });
        if (open) continue;
        debug_text("MANAGER_MANAGER::fix_missing_jobs() - Job not found for %s", side.name);
        add_job_vacancy(&side, nullptr);
    }
}

void MANAGER_MANAGER::daily_update()
{
    DATABASE_TABLES& t = database_tables();
    const DATE today = game_state().today;
    const DATE cut_off = today.subtract_days(180);

    const int month = today.get_month();
    if (noted_month_ < 0) {
        noted_month_ = month;
    } else if (month != noted_month_) {
        noted_month_ = month;
        for (std::int32_t id = 0; id < t.clubs.count; ++id) {
            const CLUB& side = t.clubs.records[static_cast<std::size_t>(id)];
            if (is_national_team(&side)) {
                const NATION* nation = t.nations.get(side.nation);
                if (!nation || nation->continent < 0) continue;
            }
            send_confidence_update(&side);
        }
        fix_missing_jobs();
    }

    for (std::int32_t k = 0; k < t.human_slot_count; ++k) {
        const STAFF* human = t.staff.get(t.staff.count - t.human_slot_count + k);
        if (!human || human->kind == 0) continue;
        const CLUB* club = t.clubs.get(human->club);
        MANAGER_CONFIDENCE* c = get_confidence(club);
        if (c && DATE(human->club_joined) < cut_off) c->flags &= static_cast<std::uint8_t>(~1u);
    }

    if (today.day % 7 == 0) evaluate_managers_weekly();
    process_pending_departures();

    // The vacancy walk: every vacancy once, those opened during the walk included (their dates lie ahead).
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    const MANAGER_TENURE_CALLS& tenure = service<MANAGER_TENURE_CALLS>();
    for (std::size_t i = 0; i < vacancies.size();) {
        const JOB_VACANCY v = vacancies[i];
        CLUB* club = t.clubs.get(v.club);
        if (!club) {
            vacancies.erase(vacancies.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        MANAGER_CONFIDENCE* c = get_confidence(club);
        if (today > DATE(v.appointment_date)) {
            STAFF* candidate = t.staff.get(v.candidate);
            auto give_up = [&](bool search_again, const STAFF* excluded) {
                if (c) c->job_interest_date = never_job_seeking_date();
                remove_vacancy(v.club);
                if (search_again) add_job_vacancy(club, excluded);
            };
            if (candidate && is_human_manager_slot(candidate->id)) {
                const CLUB* his_club = t.clubs.get(candidate->club);
                const bool active = candidate->kind == 1;
                if (!active || (his_club && today < DATE(candidate->club_joined).add_days(90))) {
                    give_up(true, candidate);
                } else {
                    // The offer stays open through its news item; the search goes on without him meanwhile.
                    offer_job_to_human(club, candidate);
                    remove_vacancy(v.club);
                    add_job_vacancy(club, candidate);
                }
            } else if (!candidate || !t.non_players.get(candidate->non_player)) {
                give_up(true, candidate);
            } else if (has_own_manager(*club)) {
                give_up(false, nullptr);
            } else if (contracts.has_loan_contract(*candidate) || tenure.is_involved_in_transfer(*candidate) ||
                       (manager_daily_retiring(candidate->id) && !t.players.get(candidate->player))) {
                // A candidate held elsewhere (a loan, a transfer under way) or retiring: the club searches again
                // (a vacancy closed without a manager left the club without either until the next month).
                give_up(true, nullptr);
            } else {
                appoint_computer_candidate(v);
            }
            // The vacancy at i is gone (or was the one appointed): the next one has moved up to i.
            continue;
        }
        if (v.rumour_pending && today > DATE(v.rumour_date) && !v.rumour_published && v.rumoured_person != -1) {
            vacancies[i].rumour_published = 1;
            const STAFF* rumoured = t.staff.get(v.rumoured_person);
            if (rumoured && club->manager == no_link) send_job_rumour(*rumoured, *club);
        }
        ++i;
    }
    decide_appeals();
}

void MANAGER_MANAGER::appoint_computer_candidate(const JOB_VACANCY& vacancy)
{
    DATABASE_TABLES& t = database_tables();
    const MANAGER_TENURE_CALLS& tenure = service<MANAGER_TENURE_CALLS>();
    CLUB& k = t.clubs.records[static_cast<std::size_t>(vacancy.club)];
    STAFF& p = t.staff.records[static_cast<std::size_t>(vacancy.candidate)];
    const std::int32_t id = p.id;
    const bool to_national = is_national_team(&k) != 0;
    const bool has_player = t.players.get(p.player) != nullptr;
    const bool has_staff = t.non_players.get(p.non_player) != nullptr;
    if (!has_staff) REPORT_ERROR();

    CLUB* old = nullptr;
    if (to_national) {
        if (t.clubs.get(p.national_side) && p.national_job != job_player) old = t.clubs.get(p.national_side);
        else if (is_senior_national_team(&k) && k.reputation > 6000) old = t.clubs.get(p.club);
    } else {
        old = t.clubs.get(p.club);
    }
    if (old && old->manager == id && club_is_in_playable_league(old)) {
        set_season_expectations(old, 1);
        add_job_vacancy(old, &p);
    }
    if (MANAGER_CONFIDENCE* c = get_confidence(&k)) c->job_interest_date = never_job_seeking_date();

    if (old) {
        const bool old_national = is_national_team(old) != 0;
        // His job there: the national job for a national appointment, else (OLD being his club) the club job.
        const int job = to_national ? p.national_job : p.club_job;
        auto set_job_there = [&](int value) {
            if (to_national) p.national_job = static_cast<std::int8_t>(value);
            else p.club_job = static_cast<std::int8_t>(value);
        };
        int kind = 2;
        auto leave_playing = [&] { if (has_player) leave_playing_job(&p, old); };
        auto leave_staff = [&] { if (has_staff) leave_staff_job(&p, old); };
        switch (job) {
        case job_manager: leave_staff(); kind = 3; break;
        case job_player_manager: leave_playing(); leave_staff(); kind = old_national ? 2 : 3; break;
        case job_assistant_manager:
        case job_coach: leave_staff(); break;
        case job_player_coach:
            if (to_national && !has_player) REPORT_ERROR();
            leave_playing();
            leave_staff();
            break;
        case job_player: leave_playing(); kind = 1; break;
        default:
            if (has_staff) leave_staff_job(&p, old);
            else set_job_there(job_player);
            if (has_player) leave_playing_job(&p, old);
            else set_job_there(has_staff ? job_coach : 0);
            break;
        }
        send_appointment(p, old, k, kind, job);
        if (!old_national) tenure.remove_contract(p);
    } else {
        send_appointment(p, nullptr, k, 2, 255);
    }
    // A player's move between two clubs is remembered as a staff move.
    if (has_player && old && !to_national && !is_national_team(old))
        service<TRANSFER_RELEASE_SERVICES>().add_past_transfer(p, k.id, old->id, 0, 5);

    const DATE today = game_state().today;
    if (to_national) p.national_joined = today;
    else p.club_joined = today;
    k.manager = id;
    if (to_national) {
        p.national_side = k.id;
        p.national_job = job_manager;
        if (MANAGER_CONFIDENCE* c = get_confidence(&k)) c->financial_state = 0;
    } else {
        p.club = k.id;
        const PLAYER* player = t.players.get(p.player);
        int free_place = -1;
        for (int i = 0; i < 50 && free_place < 0; ++i)
            if (k.squad[i] < 0) free_place = i;
        const bool playing_manager = player && player->current_reputation + 750 > k.reputation &&
                                     count_club_squad_players(&k, 0, 0) < 45 && t.nations.get(k.nation) &&
                                     k.nation != ITALY && free_place >= 0;
        if (playing_manager) {
            p.club_job = job_player_manager;
            k.squad[free_place] = id;
            tenure.remove_contract(p);
            tenure.add_staff_contract(p, p.value);
            tenure.renumber(p, k);
        } else {
            p.club_job = job_manager;
        }
        if (MANAGER_CONFIDENCE* c = get_confidence(&k)) c->financial_state = tenure.financial_state(k);
    }
    remove_vacancy(k.id);
    start_tenure(&k);
}

void MANAGER_MANAGER::leave_playing_job(STAFF* person, CLUB* club)
{
    if (!person || !club) {
        REPORT_ERROR();
        return;
    }
    const MANAGER_TENURE_CALLS& tenure = service<MANAGER_TENURE_CALLS>();
    if (person->club == club->id) {
        person->club_job = static_cast<std::int8_t>(playing_part_ends(person->club_job));
        tenure.remove_from_team_sheets(*club, *person);
        leave_squad(*club, person->id);
        if (person->club_job == job_player) person->club = no_link;
    }
    if (person->national_side == club->id) {
        person->national_job = static_cast<std::int8_t>(playing_part_ends(person->national_job));
        tenure.remove_from_team_sheets(*club, *person);
        leave_squad(*club, person->id);
        if (person->national_job == job_player) person->national_side = no_link;
    }
    tenure.set_automatic_asking_price(*person);
}

void MANAGER_MANAGER::leave_staff_job(STAFF* person, CLUB* club)
{
    if (!person || !club) {
        REPORT_ERROR();
        return;
    }
    service<MANAGER_TENURE_CALLS>().remove_contract(*person);
    if (person->club == club->id) {
        std::int8_t job = person->club_job;
        if (!end_staff_part(*club, person->id, job, false)) person->club = no_link;
        person->club_job = job;
        // A human manager's players go back to the general schedules.
        if (is_human_manager_slot(person->id)) service<TRAINING_SERVICES>().reset_club_training(*person, club, nullptr);
    } else if (person->national_side == club->id) {
        // A national job needs its side: one who leaves it for good has no national job left (the next load
        // would clear it, and a game saved and loaded would go on differently from one never stopped).
        std::int8_t job = person->national_job;
        if (!end_staff_part(*club, person->id, job, true)) {
            person->national_side = no_link;
            job = job_unemployed;
        }
        person->national_job = job;
    }
}

void MANAGER_MANAGER::start_tenure(CLUB* club)
{
    MANAGER_CONFIDENCE* c = get_confidence(club);
    if (!c) {
        REPORT_ERROR();
        return;
    }
    DATABASE_TABLES& t = database_tables();
    c->flags |= 1;
    set_season_expectations(club, 1);
    c->flags |= 1;
    // The market reassesses the club's squad for him once its bids are settled.
    service<TRANSFER_DAY_CALLS>().note_new_manager(club->id);
    const STAFF* manager = t.staff.get(club->manager);
    NON_PLAYER* data = manager ? t.non_players.get(manager->non_player) : nullptr;
    float w = 0;
    if (data) {
        const double gap_base = club->nation == manager->nation ? data->current_reputation : data->world_reputation;
        data->current_reputation = static_cast<std::int16_t>(std::trunc(data->current_reputation + 0.1 * (club->reputation - gap_base)));
        if (club->nation == manager->nation)
            data->home_reputation = static_cast<std::int16_t>(std::trunc(data->home_reputation + 0.1 * (club->reputation - data->home_reputation)));
        w = data->current_reputation;
    }
    if (w == 0) w = club->reputation / 2 != 0 ? static_cast<float>(club->reputation / 2) : 5000.0f;
    else if (w < 500) w = 500.0f + static_cast<float>(random_number(1000));
    float x = club->reputation;
    if (x == 0) x = w;
    else if (x < 500) x = 250.0f + static_cast<float>(random_number(750));
    const float f = std::clamp(w / x * 7500.0f, 6500.0f, 10000.0f);
    auto spread = [] { return static_cast<float>(random_number(500)) - static_cast<float>(random_number(500)); };
    auto correct = [](int value, int low, int low_spread, int high, bool first) {
        if (value < low) return low + random_number(low_spread);
        if (first && value > 9500) return 10000 - random_number(500);
        if (!first && value > high) return high;
        return value;
    };
    int v0 = static_cast<int>(f + spread());
    v0 = correct(v0, 6250, 1250, 10000, true);
    const int first_draw = random_number(500);
    int v1 = static_cast<int>(static_cast<float>(v0) - static_cast<float>(first_draw) + static_cast<float>(random_number(500)));
    v1 = correct(v1, 6250, 1250, 10000, false);
    int v2 = correct(static_cast<int>(f + spread()), 5250, 250, 10000, false);
    int v3 = correct(static_cast<int>(f + spread()), 5750, 250, 10000, false);
    c->confidence[0] = static_cast<std::int16_t>(v0);
    c->confidence[1] = static_cast<std::int16_t>(v1);
    c->confidence[2] = static_cast<std::int16_t>(v2);
    c->confidence[3] = static_cast<std::int16_t>(v3);
    for (int i = 0; i < 4; ++i) c->scores[i] = 0;
    c->flags &= static_cast<std::uint8_t>(~0x2Eu);
    c->transfer_balance = 0;
    c->board_request_count = 0;
    c->board_request &= 0xE0;
    c->extra_funds = 0;
    c->budget_rise = 0;
    c->fa_bits &= 0x07;
    // His new job goes into the staff records, whoever chose him.
    if (manager) service<STAFF_RECORD_SERVICES>().add_job_change(*manager, *club, 1);
    const MANAGER_TENURE_CALLS& tenure = service<MANAGER_TENURE_CALLS>();
    // A human manager starts without the old regime's transfer business, with the club's plan drawn up
    // afresh and with nobody on its team sheets: the side is his to pick.
    if (is_human_manager_slot(club->manager)) {
        const TRANSFER_DAY_CALLS& market = service<TRANSFER_DAY_CALLS>();
        market.withdraw_club_offers(club->id);
        market.rebuild_club_plan(club->id);
        for (int i = 0; i < 50; ++i)
            if (const STAFF* player = t.staff.get(club->squad[i])) tenure.remove_from_team_sheets(*club, *player);
        // His own sheet follows him from club to club: nobody of his last club stays on it to play for this one.
        tenure.remove_other_clubs_players_from_team_sheets(*club);
    }
    c->financial_state = tenure.financial_state(*club);
}

#undef CLEAR_PLACES
