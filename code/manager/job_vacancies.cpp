// The job market's search: a vacancy's candidate and the man the press links with the job, whether a person
// would take a manager's job at all, the best man a board could bring in, and a human manager's application.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

#include "base/random.h"
#include "base/random_run.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/nationality.h"
#include "code/database/national_sides.h"
#include "code/database/people_order.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/manager/job_rating_view.h"
#include "code/manager/manager_manager.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/human_managers.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

namespace {

int job_vacancies_t(double x) { return static_cast<int>(std::trunc(x)); }

int loyalty(const STAFF& p) { return p.personal_89[0]; }

bool job_vacancies_retiring(std::int32_t id)
{
    const std::vector<STAFF_RUNTIME_INFO>& runtime = game_state().staff_runtime;
    return id >= 0 && static_cast<std::size_t>(id) < runtime.size() && (runtime[static_cast<std::size_t>(id)].flags & 0x30);
}

// A human-manager slot counts only while a manager plays it.
bool inactive_human(const STAFF& p) { return is_human_manager_slot(p.id) && p.kind != 1; }

int days_since(const DATE& when) { return game_state().today.days_since(when); }

std::int16_t division_reputation(const CLUB* club)
{
    const CLUB_COMP* division = club ? database_tables().comps.get(club->division) : nullptr;
    return division ? division->reputation : 0;
}

// The region byte of a nation (offset 117 of its record).
std::int8_t region_of(const NATION& nation) { return nation.zone; }

// A club's pull for a man of a big club: its nation's standing times its reputation, flattened above 8250.
int pull(const CLUB& club)
{
    const NATION* nation = database_tables().nations.get(club.nation);
    int value =
        nation ? job_vacancies_t(nation->standing * club.reputation * 0.05) : job_vacancies_t(club.reputation * 0.65);
    if (value > 8250) value = 8250 + job_vacancies_t(1.1 * (value - 8250));
    return value;
}

// The date moved into the next year when it falls on the last day of a year (day of year above 364).
DATE wrap_year_end(const DATE& date, int first_day)
{
    if (date.day <= 364) return date;
    return DATE::DATE_from_day_of_year(static_cast<std::int16_t>(first_day), static_cast<std::uint16_t>(date.year + 1));
}

// The nationality rules past the foreigner test (both nations known).
bool nationality_rules_pass(const STAFF& person, const CLUB& club, const NATION& club_nation, const NATION& his_nation,
                            bool foreigner)
{
    if (!foreigner) return true;
    const NON_PLAYER& data = database_tables().non_players.records[static_cast<std::size_t>(person.non_player)];
    if (data.current_reputation < 3750) return false;
    if (region_of(club_nation) != region_of(his_nation)) return data.world_reputation >= 4250 && club.reputation >= 4750;
    return true;
}

}  // namespace

bool MANAGER_MANAGER::is_vacancy_candidate(std::int32_t person) const
{
    return std::any_of(vacancies.begin(), vacancies.end(), [&](const JOB_VACANCY& v) { return v.candidate == person; });
}

void MANAGER_MANAGER::vacancy_candidates(std::vector<std::int32_t>& people) const
{
    people.clear();
    for (const JOB_VACANCY& v : vacancies) people.push_back(std::int32_t{v.candidate});
    std::sort(people.begin(), people.end());
}

bool MANAGER_MANAGER::is_club_in_crisis(const CLUB* club) const
{
    if (!club || is_national_team(club) || !club_is_in_playable_league(database_tables().clubs.get(club->id)))
        return false;
    if (club->id < 0 || static_cast<std::size_t>(club->id) >= clubs.size()) return false;
    if (clubs[static_cast<std::size_t>(club->id)].confidence[1] >= 3000) return false;
    std::int64_t balance = 0;
    return service<FINANCE_SERVICES>().get_balance(*club, &balance) && balance < 0;
}

bool MANAGER_MANAGER::would_consider_job(const STAFF* person, const CLUB* club, double threshold) const
{
    DATABASE_TABLES& tables = database_tables();
    if (!person || !club) return false;
    const NON_PLAYER* data = tables.non_players.get(person->non_player);
    if (!data) return false;
    const int r = club->reputation;
    const int l = loyalty(*person);
    const NATION* club_nation = tables.nations.get(club->nation);
    const NATION* his_nation = tables.nations.get(person->nation);
    const bool other_nation = club_nation && his_nation && club->nation != person->nation;
    const CLUB* his_club = tables.clubs.get(person->club);

    if (data->world_reputation > 4250 && other_nation && club_nation->standing < 10) return false;
    if (data->home_reputation > 6250 && other_nation && person->club_job == job_manager && r < 5750) return false;
    if (is_national_team(club)) {
        if (const STAFF_PREFERENCES* likes = tables.preferences.get(person->preferences)) {
            for (int i = 0; i < 3; ++i)
                if (likes->disliked_clubs[i] == club->id) return false;
        }
    }
    const PLAYER* player = tables.players.get(person->player);
    if (person->club_job == job_player && player && player->current_reputation > 4750 && r < 6750) {
        if (const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(*person)) {
            const int status = contract->get_squad_status();
            const int played = contract->played_match_run;
            const int missed = contract->missed_match_run;
            const int satisfaction = contract->playing_time_satisfaction;
            const DATE started = contract->start_date;
            if (status >= 1 && status <= 3) return false;
            if (days_since(started) < 180 || played > 1 || missed == 0) return false;
            if (get_age_at_date(person, game_state().today) < 35 && satisfaction > 0) return false;
            if (his_club && his_club->nation != club->nation && r < 7250 && his_club->id != club->id) return false;
        }
    }
    if (person->club_job == job_manager && his_club && his_club->division >= 0 && club->division >= 0) {
        if (division_reputation(club) < division_reputation(his_club)) return false;
        if (club->division == his_club->division && r - 1250 < his_club->reputation) return false;
        if (r < his_club->reputation) return false;
        if (days_since(person->club_joined) < 10 * l + 210 && his_club->reputation > 5250) return false;
    }
    if (tables.clubs.get(person->national_side) &&
        (person->national_job == job_manager || person->national_job == job_player_manager))
        return false;
    if ((!player || player->current_reputation > 4750) && r < 2250) return false;
    if (person->international_caps > 75 && r < 3250) return false;
    if (!player && job_vacancies_retiring(person->id)) return false;
    if (r < 2500 && !other_nation && person->nation == club->nation && data->home_reputation < 1500 && !his_club &&
        !tables.clubs.get(person->national_side))
        return true;
    if (is_national_team(club) && person->nation == club->nation) {
        if (data->current_reputation < 6750 || !his_club) return true;
        if (days_since(person->club_joined) > 10 * l + 210 && his_club->reputation < 7750 && his_club->reputation + 750 < r)
            return true;
    }
    if (r > 7750 && his_club && pull(*club) > 25 * l + pull(*his_club) + 250) return true;
    return service<SHORTLIST_RATING_CALLS>().rate_staff_for_club(*person, *club, 0, job_manager, nullptr) >= threshold;
}

// The person tests every search applies: a staff record, an active slot if human, not retiring, not on loan
// and nobody's candidate already.
bool MANAGER_MANAGER::searchable(const STAFF& person) const
{
    if (!database_tables().non_players.get(person.non_player) || inactive_human(person) ||
        job_vacancies_retiring(person.id))
        return false;
    if (service<CONTRACT_MANAGER_SERVICES>().has_loan_contract(person)) return false;
    return !is_vacancy_candidate(person.id);
}

// The nationality rules of the main search: a foreigner needs a name, and a man from another region more.
bool MANAGER_MANAGER::passes_nationality(const STAFF& person, const CLUB& club) const
{
    DATABASE_TABLES& tables = database_tables();
    const NATION* club_nation = tables.nations.get(club.nation);
    const NATION* his_nation = tables.nations.get(person.nation);
    if (!club_nation || !his_nation) return false;
    return nationality_rules_pass(person, club, *club_nation, *his_nation,
                                  is_foreigner_for_nation(&person, club_nation, new_fifa_rules_flag) != 0);
}

// Whether the person could replace the club's manager, bar his rating: the cheap tests first, the market's
// willingness last.
bool MANAGER_MANAGER::could_replace(const STAFF& person, const CLUB& club) const
{
    return searchable(person) && passes_nationality(person, club) && would_take_over(person, club);
}

// could_replace's tests past the search's and the nationality's: a player leaving on an agreed move stays, and
// the market is asked whether he would come.
bool MANAGER_MANAGER::would_take_over(const STAFF& person, const CLUB& club) const
{
    const int job = person.club_job;
    if (database_tables().clubs.get(person.club) &&
        (job == job_player || job == job_player_manager || job == job_player_assistant_manager || job == job_player_coach)) {
        const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(person, club);
        if (contract && contract->leaving_agreed) return false;
    }
    return would_consider_job(&person, &club, 3.5);
}

// searchable() and passes_nationality() for one walk of the staff table for a replacement of a club's manager:
// the tables, the vacancies' candidates and the foreigner answers by nation found once for the walk. None of the
// tests reads what another changes, so they run in the order that rejects soonest.
class MANAGER_MANAGER::REPLACEMENT_WALK {
public:
    REPLACEMENT_WALK(const MANAGER_MANAGER& boards, const CLUB& club)
        : view(club, nullptr, job_manager),
          tables_(database_tables()),
          runtime_(game_state().staff_runtime),
          contracts_(service<CONTRACT_MANAGER_SERVICES>()),
          first_human_slot_(tables_.staff.count - tables_.human_slot_count)
    {
        for (const JOB_VACANCY& v : boards.vacancies) candidates_.push_back(std::int32_t{v.candidate});
    }

    // The nationality first: most of the people a walk meets are foreigners at the club without the name.
    [[gnu::always_inline]] bool passes(const STAFF& person)
    {
        const std::int32_t id = person.id;
        if (!tables_.non_players.get(person.non_player)) return false;
        const NATION* club_nation = view.club_nation();
        const NATION* his_nation = tables_.nations.get(person.nation);
        if (!club_nation || !his_nation ||
            !nationality_rules_pass(person, view.club(), *club_nation, *his_nation, view.foreigner(person)))
            return false;
        if (id >= first_human_slot_ && id < tables_.staff.count && person.kind != 1) return false;
        if (id >= 0 && static_cast<std::size_t>(id) < runtime_.size() && (runtime_[static_cast<std::size_t>(id)].flags & 0x30))
            return false;
        if (contracts_.has_loan_contract(person)) return false;
        return std::find(candidates_.begin(), candidates_.end(), id) == candidates_.end();
    }

    JOB_RATING_VIEW view;

private:
    DATABASE_TABLES& tables_;
    const std::vector<STAFF_RUNTIME_INFO>& runtime_;
    const CONTRACT_MANAGER_SERVICES& contracts_;
    const std::int32_t first_human_slot_;
    std::vector<std::int32_t> candidates_;
};

int MANAGER_MANAGER::best_replacement_score(const CLUB* club, const STAFF* current) const
{
    DATABASE_TABLES& tables = database_tables();
    if (!club) return -10000;
    int best = -10000;
    bool found = false;
    REPLACEMENT_WALK walk(*this, *club);
    for (std::int32_t id = 0; id < tables.staff.count; ++id) {
        const STAFF& person = tables.staff.records[static_cast<std::size_t>(id)];
        if ((current && id == current->id) || !tables.non_players.get(person.non_player)) continue;
        if (!walk.passes(person) || !would_take_over(person, *club)) continue;
        // Once someone is found, a man whose ceiling cannot beat the best is passed by unrated.
        if (found && manager_rating_ceiling(person, walk.view) <= best) continue;
        const int rating = rate_staff_for_job(person, walk.view);
        if (!found || rating > best) best = rating;
        found = true;
    }
    return best;
}

bool MANAGER_MANAGER::has_replacement_rated(const CLUB* club, const STAFF* current, int bar) const
{
    DATABASE_TABLES& tables = database_tables();
    // At or below the score of nobody the answer needs the whole search.
    if (!club || bar <= -10000) return best_replacement_score(club, current) >= bar;
    REPLACEMENT_WALK walk(*this, *club);
    for (std::int32_t id = 0; id < tables.staff.count; ++id) {
        const STAFF& person = tables.staff.records[static_cast<std::size_t>(id)];
        if ((current && id == current->id) || !tables.non_players.get(person.non_player) || !walk.passes(person))
            continue;
        if (manager_rating_ceiling(person, walk.view) < bar) continue;
        if (rate_staff_for_job(person, walk.view) >= bar && would_take_over(person, *club)) return true;
    }
    return false;
}

// The main search of a vacancy: the best-rated person who passes every test; the score kept is the previous
// leader's rating (-1,000,000 for the first).
std::int32_t MANAGER_MANAGER::search_candidate(const CLUB& side, std::int32_t departed, std::int32_t& score) const
{
    DATABASE_TABLES& tables = database_tables();
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    const bool national = is_national_team(&side) != 0;
    const bool playable = club_is_in_playable_league(database_tables().clubs.get(side.id)) != 0;
    std::int32_t candidate = -1;
    int best = -1000000;
    JOB_RATING_VIEW view(side, nullptr, job_manager);
    const NATION* side_nation = view.club_nation();
    // The human managers' slots are the table's last entries; the search changes neither count.
    const std::int32_t staff_count = tables.staff.count;
    const std::int32_t first_human_slot = staff_count - tables.human_slot_count;
    const auto nationality_passes = [&](const STAFF& person) {
        const NATION* his_nation = tables.nations.get(person.nation);
        return side_nation && his_nation &&
               nationality_rules_pass(person, side, *side_nation, *his_nation, view.foreigner(person));
    };
    // The cheap tests first: most of the table are players without staff data.
    for (std::int32_t id = 0; id < staff_count; ++id) {
        const STAFF& person = tables.staff.records[static_cast<std::size_t>(id)];
        if (id == departed || !tables.non_players.get(person.non_player)) continue;
        if (national && person.club_job != job_manager) continue;
        const NON_PLAYER& data = tables.non_players.records[static_cast<std::size_t>(person.non_player)];
        if (id >= first_human_slot) {
            if (!playable) continue;
            if (national && person.nation != side.nation && data.world_reputation < 4000) continue;
        }
        // A man whose ceiling cannot lead is passed by before the rest of the tests and the rating.
        if (!nationality_passes(person) || manager_rating_ceiling(person, view) <= best || !searchable(person)) continue;
        const int job = person.club_job;
        if (tables.players.get(person.player) && tables.clubs.get(person.club) &&
            (job == job_player || job == job_player_manager || job == job_player_assistant_manager || job == job_player_coach)) {
            if (const STAFF_CONTRACT* contract = contracts.get_contract(person)) {
                const int clause = contract->release_clauses[clause_manager_job];
                const int leaving = contract->leaving_agreed;
                if (clause == 0 || leaving != 0) continue;
            }
        }
        // Only a man who would lead asks the market whether he would come (none of these tests draws).
        const int rating = rate_staff_for_job(person, view);
        if (rating > best && would_consider_job(&person, &side, 3.5)) {
            candidate = id;
            score = best;
            best = rating;
        }
    }
    return candidate;
}

// The press's man: of as many random draws as there are people, the best-rated willing one (the first drawn
// of equals); -1 none. Every draw is made first, so the people are then weighed once each and in table order
// (memory order): the weighing draws nothing, so the generator, the winner and its ties come out as if each
// draw were weighed as it came.
std::int32_t MANAGER_MANAGER::search_rumour(const CLUB& side, std::int32_t departed) const
{
    DATABASE_TABLES& tables = database_tables();
    const std::int32_t count = tables.staff.count;
    if (count <= 0) return -1;
    constexpr std::int32_t not_drawn = INT32_MAX;
    std::vector<std::int32_t> first_draw(static_cast<std::size_t>(count), not_drawn);
    constexpr std::int32_t batch = 1024;
    std::array<std::int32_t, batch> drawn_ids;
    for (std::int32_t draw = 0; draw < count; draw += batch) {
        const std::int32_t n = std::min(batch, count - draw);
        draw_random_numbers(count, drawn_ids.data(), n);
        for (std::int32_t i = 0; i < n; ++i) {
            std::int32_t& first = first_draw[static_cast<std::size_t>(drawn_ids[static_cast<std::size_t>(i)])];
            first = std::min(first, draw + i);
        }
    }
    std::int32_t rumoured = -1;
    std::int32_t rumoured_draw = not_drawn;
    int best = 0;
    JOB_RATING_VIEW view(side, nullptr, job_manager);
    for (std::int32_t id = 0; id < count; ++id) {
        const std::int32_t drawn = first_draw[static_cast<std::size_t>(id)];
        if (drawn == not_drawn) continue;
        const STAFF& person = tables.staff.records[static_cast<std::size_t>(id)];
        if (id == departed || !tables.non_players.get(person.non_player) || job_vacancies_retiring(id) ||
            inactive_human(person))
            continue;
        const DATE joined = tables.clubs.get(person.club) ? DATE(person.club_joined) : DATE(person.national_joined);
        if (days_since(joined) < 150) continue;
        // Below the man found so far (equals need the draw order) he is passed by unrated.
        if (rumoured >= 0 && manager_rating_ceiling(person, view) < best) continue;
        const int rating = rate_staff_for_job(person, view);
        if (!(rumoured < 0 || rating > best || (rating == best && drawn < rumoured_draw))) continue;
        // The market is asked only of a man who would lead (none of these tests draws).
        if (!would_consider_job(&person, &side, 3.15) || is_vacancy_candidate(id)) continue;
        rumoured = id;
        rumoured_draw = drawn;
        best = rating;
    }
    return rumoured;
}

void MANAGER_MANAGER::add_job_vacancy(const CLUB* club, const STAFF* previous_manager)
{
    if (!club) {
        REPORT_ERROR();
        return;
    }
    DATABASE_TABLES& tables = database_tables();
    CLUB& side = tables.clubs.records[static_cast<std::size_t>(club->id)];
    const NATION* nation = tables.nations.get(side.nation);
    const std::int32_t side_value = nation ? nation->player_count : 0;
    if (side.division < 0 && side.reputation < 5000 && !is_national_team(&side)) return;
    if (is_national_youth_team(&side) && side_value <= 1000) return;
    if (is_senior_national_team(&side) && side_value <= 100) return;
    if (std::any_of(vacancies.begin(), vacancies.end(), [&](const JOB_VACANCY& v) { return v.club == side.id; })) return;
    if (MANAGER_CONFIDENCE* c = get_confidence(&side)) {
        for (int i = 0; i < 4; ++i) c->confidence[i] = 5000;
        c->aims = 16;
        for (int i = 0; i < 4; ++i) c->scores[i] = 0;
        c->fa_request_count = c->board_request_count = c->budget_rise = 0;
        c->extra_funds = 0;
        c->flags = 0;
        c->board_request &= 0xE0;
        c->fa_bits &= 0x07;
    }
    const std::int32_t previous = previous_manager ? previous_manager->id : -1;
    std::int32_t score = -1000000;
    std::int32_t candidate = search_candidate(side, previous, score);
    if (candidate < 0) {
        candidate = fallback_candidate(side, previous, score);
        if (candidate < 0) {
            debug_text("MANAGER_MANAGER::add_job_vacancy() - Can't find a manager for '%s%s' club will remain without manager",
                       side.name, is_national_youth_team(&side) ? " U21" : "");
            return;
        }
    }
    JOB_VACANCY v{};
    v.rumoured_person = -1;
    if (is_national_team(&side) || (side.reputation > 4500 && side.reputation > random_number(2000) + 4500)) {
        v.rumoured_person = search_rumour(side, previous);
        v.rumour_pending = v.rumoured_person >= 0 ? 1 : 0;
    }
    v.candidate = candidate;
    v.candidate_score = score;
    v.excluded_person = previous;
    v.club = side.id;

    if (previous_manager && is_human_manager_slot(candidate) && !is_human_manager_slot(previous))
        add_disliked_club(previous_manager, &side, 1);

    const DATE today = game_state().today;
    const DATE start = game_state().game_start_date;
    DATE rumour, appointment;
    if (today < start && !is_national_youth_team(&side)) {
        rumour = wrap_year_end(start.add_days(static_cast<std::int16_t>(1 + random_number(7))), random_number(5));
        appointment = rumour.add_days(static_cast<std::int16_t>(1 + random_number(7)));
        if (random_number(200) == 0) appointment = appointment.add_days(static_cast<std::int16_t>(random_number(20)));
    } else {
        rumour = today.add_days(static_cast<std::int16_t>(1 + random_number(3)));
        if (rumour.day > 364) rumour = wrap_year_end(rumour, random_number(5));
        // A man who works for a human manager's club, not as its manager: his manager hears of the offer.
        if (const STAFF* chosen = tables.staff.get(candidate)) {
            const CLUB* his_club = tables.clubs.get(chosen->club);
            if (his_club && his_club->manager != candidate &&
                service<MANAGER_SERVICES>().is_human_managed_club(*his_club, 0, 1, nullptr, 0))
                send_job_offer(*chosen, side);
        }
        const bool human_left = previous >= 0 && is_human_manager_slot(previous);
        appointment = rumour.add_days(static_cast<std::int16_t>((human_left ? 7 : 4) + random_number(5)));
        if (random_number(500) == 0) appointment = appointment.add_days(static_cast<std::int16_t>(random_number(20)));
    }
    if (appointment.day > 364) appointment = wrap_year_end(appointment, random_number(5) + 4);
    v.rumour_date = rumour;
    v.appointment_date = appointment;
    vacancies.push_back(v);

    if (is_national_team(&side) || !club_is_in_playable_league(&side) || get_club_manager(&side)) return;
    const HUMAN_MANAGER_SERVICES& humans = service<HUMAN_MANAGER_SERVICES>();
    for (std::int32_t k = 0; k < tables.human_slot_count; ++k) {
        STAFF* human = tables.staff.get(tables.staff.count - tables.human_slot_count + k);
        if (!human || human->kind != 1 || !humans.is_on_holiday(*human) || !humans.get_holiday_setting(1, *human)) continue;
        const CLUB* his_club = tables.clubs.get(human->club);
        if (!his_club || his_club->reputation < side.reputation) apply_for_job(&side, human);
    }
}

// The candidate when the full search has chosen nobody: the club's assistant manager, else its first coach
// (each kept with a score below every real rating), else the first free-enough manager found backwards from
// the last person before the human slots (score 100). The manager who has just left is never chosen, so a
// vacancy cannot hand the job back to him.
std::int32_t MANAGER_MANAGER::fallback_candidate(CLUB& side, std::int32_t previous, std::int32_t& score) const
{
    DATABASE_TABLES& tables = database_tables();
    constexpr std::int32_t below_every_rating = -1000001;
    auto usable = [&](std::int32_t id) { return id >= 0 && id != previous && tables.staff.get(id) != nullptr; };
    score = below_every_rating;
    if (STAFF* assistant = get_club_assistant_manager(&side); assistant && usable(assistant->id)) return assistant->id;
    STAFF* coaches[5] = {};
    if (get_club_coaches(&side, coaches) > 0 && coaches[0] && usable(coaches[0]->id)) return coaches[0]->id;
    score = 100;
    const bool club_vacancy = !is_national_team(&side);
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    for (std::int32_t id = tables.staff.count - tables.human_slot_count - 1; id >= 0; --id) {
        const STAFF& person = tables.staff.records[static_cast<std::size_t>(id)];
        if (id == previous || !tables.non_players.get(person.non_player) || is_human_manager_slot(id) ||
            job_vacancies_retiring(id))
            continue;
        const int job = person.club_job;
        if (!(job == 0 || job == job_player || job == job_player_manager || job == job_manager || job == job_coach ||
              job == job_player_coach || job == job_reserve_team_manager || job == job_assistant_manager))
            continue;
        if (contracts.has_loan_contract(person) || is_vacancy_candidate(id)) continue;
        if (tables.clubs.get(person.national_side) &&
            (person.national_job == job_manager || person.national_job == job_player_manager))
            continue;
        if (club_vacancy) {
            if (const CLUB* own = tables.clubs.get(person.club); own && own->manager == id) {
                const NATION* own_nation = tables.nations.get(own->nation);
                const bool selected = own->division >= 0 && own_nation && (own_nation->selection_flags & 0x3);
                if (selected || own->reputation > 6500) continue;
            }
        }
        return id;
    }
    return -1;
}

void MANAGER_MANAGER::apply_for_job(CLUB* club, STAFF* human)
{
    DATABASE_TABLES& tables = database_tables();
    if (!club || !human) {
        REPORT_ERROR();
        return;
    }
    CLUB* his_club = tables.clubs.get(human->club);
    if (!is_national_team(club) && his_club && random_number(4) != 0) {
        if (days_since(human->club_joined) < 180) {
            if (human->personal_89[0] > 1) --human->personal_89[0];
            if (random_number(loyalty(*human) / 3) == 0) send_board_memo(*human, *his_club, *club);
        } else if (random_number(loyalty(*human) + 5) == 0) {
            send_board_memo(*human, *his_club, *club);
        }
        if (MANAGER_CONFIDENCE* c = get_confidence(his_club)) {
            const bool lower = club->reputation < his_club->reputation;
            const double factors[4] = {lower ? 0.9 : 0.975, lower ? 0.75 : 0.95, lower ? 0.9 : 0.975, lower ? 0.9 : 0.975};
            for (int i = 0; i < 4; ++i)
                c->confidence[i] = static_cast<std::int16_t>(job_vacancies_t(c->confidence[i] * factors[i]));
            c->job_interest_date = game_state().today;
        }
    }
    NON_PLAYER* data = tables.non_players.get(human->non_player);
    if (data) {
        data->home_reputation = std::max<std::int16_t>(+data->home_reputation, 1500);
        data->current_reputation = std::max<std::int16_t>(+data->current_reputation, 1250);
        data->world_reputation = std::max<std::int16_t>(+data->world_reputation, 250);
    }
    const int rating = data ? rate_staff_for_job(human, club, nullptr, job_manager) : -250000;
    auto find = [&] {
        return std::find_if(vacancies.begin(), vacancies.end(), [&](const JOB_VACANCY& v) { return v.club == club->id; });
    };
    auto at = find();
    if (at == vacancies.end()) {
        add_job_vacancy(club, nullptr);
        at = find();
        if (at == vacancies.end()) {
            REPORT_ERROR();
            return;
        }
    }
    if (at->excluded_person == human->id && recently_departed(*club, *human)) {
        send_application_answer(*human, *club, 1);
        return;
    }
    send_application_answer(*human, *club, 0);
    if (rating > at->candidate_score && at->candidate != human->id) {
        JOB_VACANCY v = *at;
        vacancies.erase(at);
        v.candidate = human->id;
        v.candidate_score = rating;
        vacancies.push_back(v);
    }
}
