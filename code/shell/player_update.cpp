#include "code/shell/player_update.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <optional>
#include <typeinfo>
#include <utility>

#include "base/random.h"
#include "base/report.h"
#include "base/zip_archive.h"
#include "base/zip_file.h"
#include "code/contract/contract_manager.h"
#include "code/database/admired_figures.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/comp/comp_services.h"
#include "code/database/squad_checks.h"
#include "code/finance/finance.h"
#include "code/people/injury.h"
#include "code/people/player_stats.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/managers.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "code/transfer/transfer_manager.h"
#include "code/transfer/transfer_provider.h"
#include "code/shell/game_members.h"
#include "code/shell/game_objects.h"
#include "code/shell/general_data.h"
#include "code/shell/player_grievances.h"
#include "code/shell/player_visit.h"
#include "code/shell/subsystem_members.h"
#include "platform/little_endian.h"

namespace {

constexpr const char* distribution_row = "ABILITY_DISTRIBUTION";

// The grievance pressure of the build-up: grievance bits (upset flags where `upset`) and their weights.
struct PRESSURE {
    std::int32_t bit;
    int weight;
    bool upset;
};
constexpr PRESSURE pressures[] = {
    {0x1, 20, false},      {0x2, 75, false},      {0x8, 300, false},     {0x20, 200, false},
    {0x40, 100, false},    {0x80, 40, false},     {0x100, 50, false},    {0x200, 100, false},
    {0x400, 20, false},    {0x800, 20, false},    {0x1000, 20, false},   {0x2000, 400, false},
    {0x4000, 100, false},  {0x8000, 50, false},   {0x10000, 10, false},  {0x20000, 100, false},
    {0x40000, 75, false},  {0x80000, 75, false},  {0x200000, 20, false}, {0x400000, 20, false},
    {0x8, 20, true},       {0x20, 10, true},      {0x1000000, 20, false}, {0x800000, 100, false},
};

// The players whose ability and potential the evening's walk compared with the kept ranking (by player
// index), and those of them whose figures differed.
struct COMPARED_FIGURES {
    const std::vector<std::uint32_t>* kept = nullptr;  // the ranking's keys by player index
    std::vector<std::uint8_t> seen;
    std::vector<std::uint32_t> changed;
    bool whole = true;  // false once a player was met twice: then the redistribution reads every player
};

// A player's ability and potential as one key ordered as the pair (ability first).
std::uint32_t ability_key(std::int16_t ability, std::int16_t potential)
{
    return (std::uint32_t{static_cast<std::uint16_t>(ability ^ std::int16_t(-32768))} << 16) |
           static_cast<std::uint16_t>(potential ^ std::int16_t(-32768));
}

void compare_figures(COMPARED_FIGURES& compared, std::int32_t index, const PLAYER& player)
{
    if (index < 0 || static_cast<std::size_t>(index) >= compared.seen.size()) return;
    const auto i = static_cast<std::size_t>(index);
    if (compared.seen[i]) compared.whole = false;
    compared.seen[i] = 1;
    if (ability_key(player.current_ability, player.potential_ability) != (*compared.kept)[i])
        compared.changed.push_back(static_cast<std::uint32_t>(index));
}

// redistribute_abilities, told which players the walk has compared since their last change could be made.
void redistribute(const COMPARED_FIGURES* compared);

bool is_contracted_player(const STAFF& person) { return person.club_job == 11; }

}  // namespace

int retirement_state(const STAFF_RUNTIME_RECORD& record) { return (record.flags >> 4) & 0x3; }

bool passes_day_gate(std::int32_t id, int day_of_year, int every)
{
    if (every <= 0) return false;
    const std::int64_t sum = static_cast<std::int64_t>(day_of_year) + id;
    return sum % every == 0;
}

void add_discontent(STAFF_RUNTIME_RECORD& record, int amount)
{
    const int sum = record.discontent + std::max(amount, 0);
    record.discontent = static_cast<std::uint8_t>(std::min(sum, 255));
}

void change_mood(STAFF_CONTRACT& contract, int change)
{
    const int mood = std::clamp(contract.contentment + change, -100, 100);
    contract.contentment = static_cast<std::int8_t>(mood);
}

namespace {

bool ask_human_club(const CLUB& club) { return service<MANAGER_SERVICES>().is_human_managed_club(club, 0, 0, nullptr, 0); }

bool ask_has_parent(CLUB& club)
{
    int is_parent = 0;
    return get_affiliated_club(&club, &is_parent, 1) != nullptr && is_parent == 0;
}

const CLUB_FINANCE* ask_accounts(const CLUB& club)
{
    FINANCE* finance = get_finance();
    return finance ? finance->get_club_finance(&club) : nullptr;
}

bool ask_in_season(const CLUB& club) { return check_club_season_dates(&club) != 0; }

}  // namespace

PASS_CLUBS::PASS_CLUBS() : kept_(static_cast<std::size_t>(std::max(database_tables().clubs.allocated(), 0))) {}

bool PASS_CLUBS::ask_human_club(const CLUB& club)
{
    const bool answer = ::ask_human_club(club);
    if (KEPT* k = kept(club)) k->human = answer ? 1 : 0;
    return answer;
}

bool PASS_CLUBS::ask_has_parent(CLUB& club)
{
    const bool answer = ::ask_has_parent(club);
    if (KEPT* k = kept(club)) k->parent = answer ? 1 : 0;
    return answer;
}

const CLUB_FINANCE* PASS_CLUBS::ask_accounts(const CLUB& club)
{
    const CLUB_FINANCE* answer = ::ask_accounts(club);
    if (KEPT* k = kept(club)) {
        k->accounts = answer;
        k->accounts_known = true;
    }
    return answer;
}

bool PASS_CLUBS::ask_in_season(const CLUB& club)
{
    const bool answer = ::ask_in_season(club);
    if (KEPT* k = kept(club)) k->season = answer ? 1 : 0;
    return answer;
}

bool is_human_club(PERSON_VISIT& v, const CLUB& club) { return v.clubs ? v.clubs->human_club(club) : ask_human_club(club); }
bool has_parent_club(PERSON_VISIT& v, CLUB& club) { return v.clubs ? v.clubs->has_parent(club) : ask_has_parent(club); }
const CLUB_FINANCE* club_accounts(PERSON_VISIT& v, const CLUB& club) { return v.clubs ? v.clubs->accounts(club) : ask_accounts(club); }
bool club_in_season(PERSON_VISIT& v, const CLUB& club) { return v.clubs ? v.clubs->in_season(club) : ask_in_season(club); }

STAFF_CONTRACT* main_contract(const STAFF& person) { return main_contract(running_contract_manager(), person); }

STAFF_CONTRACT* main_contract(CONTRACT_MANAGER* contracts, const STAFF& person)
{
    return contracts ? contracts->get_contract(person.id) : nullptr;
}

STAFF_CONTRACT* contract_with_club(const STAFF& person, const CLUB& club)
{
    return contract_with_club(running_contract_manager(), person, club);
}

STAFF_CONTRACT* contract_with_club(CONTRACT_MANAGER* contracts, const STAFF& person, const CLUB& club)
{
    if (!contracts) return nullptr;
    STAFF_CONTRACT* main = contracts->get_contract(person.id);
    if (main && main->club == club.id) return main;
    STAFF_CONTRACT* loan = contracts->get_loan_contract(person.id);
    return loan && loan->club == club.id ? loan : nullptr;
}

int injury_status(const STAFF& person)
{
    const INJURY_SERVICES& injuries = service<INJURY_SERVICES>();
    const INJURY& records = get_injury();
    if (&injuries == static_cast<const INJURY_SERVICES*>(&records)) {
        const int kept = records.injury_status_as_kept(person);
        if (kept >= 0) return kept;
    }
    return injuries.get_injury_status(person);
}

int injury_status(PERSON_VISIT& v)
{
    if (v.injury >= 0) return v.injury;
    if (v.injuries && v.index >= 0) {
        const int kept = v.injuries->injury_status_as_kept_at(v.index);
        v.injury = kept >= 0 ? kept : v.injuries->injury_status_at(v.index);
    } else {
        v.injury = injury_status(*v.person);
    }
    return v.injury;
}

bool current_injury(PERSON_VISIT& v, INJURY_DAYS& days)
{
    if (v.injuries && v.index >= 0) return v.injuries->current_injury_days_at(v.index, days);
    return service<PLAYER_FITNESS_SERVICES>().get_current_injury(*v.person, days);
}

bool transfer_arranged(const PERSON_VISIT& v)
{
    return v.arranged_moves ? v.arranged_moves->is_transfer_arranged(v.person->id, nullptr)
                            : service<TRANSFER_SERVICES>().is_transfer_arranged(*v.person);
}

bool badly_injured(const STAFF& person) { return injury_status(person) == 2; }
bool badly_injured(PERSON_VISIT& v) { return injury_status(v) == 2; }

int discontent_threshold(int value, int p3, int p4, int p5, int p6, std::int32_t id, bool wants_away)
{
    const int a = p6;
    const int id20 = static_cast<int>(id % 20), id15 = static_cast<int>(id % 15);
    if (wants_away) {
        if (value < a + 80) return trunc_int((2 * a + p4 + id20 + 10) * 2.5);
        if (value <= a + 125) return (2 * a + p4 + id20 + 5) * 2;
        return a + p4 + id15 + 5;
    }
    const int base = a + p3 + p5;
    if (value < a + 80) return trunc_int((base + id20 + 10) * 2.5);
    if (value <= a + 140) return (base + id20 + 5) * 2;
    return base + id15 + 5;
}

int position_threshold(int threshold, int goalkeeper_rating, int defender_rating)
{
    if (goalkeeper_rating >= 15) return 2 * threshold + 10;
    if (defender_rating >= 15) return trunc_int(threshold * 1.25 + 5);
    return threshold;
}

void run_discontent_build_up(PERSON_VISIT& v)
{
    STAFF& s = *v.person;
    PLAYER& pl = *v.player;
    STAFF_RUNTIME_RECORD& rt = *v.runtime;
    STAFF_CONTRACT* k = v.contract;
    if (random_number(200) == 0) {
        const int jadedness = service<INJURY_SERVICES>().get_jadedness(s);
        if (jadedness < -1000 - random_number(5000)) add_discontent(rt, random_number(trunc_int(20 - jadedness * 0.02)));
    }
    if (k) {
        if ((k->grievances & grievance::bit_100000) && random_number(v.p(5) + 5) == 0) add_discontent(rt, random_number(5));
        const int status = k->get_squad_status();
        if (v.club && v.age() >= 24 && (status == 5 || status == 6)) k->set_squad_status(v.human_club ? 0 : 4);
    }
    if (rt.discontent < 15 && random_number(20) == 0 && random_number(v.p(6)) == 0) {
        if (service<PLAYER_PROFILE_SERVICES>().get_form(pl) > random_number(20) + 35) add_discontent(rt, random_number(20));
    }
    const int ca = pl.current_ability;
    if (rt.discontent >= trunc_int(ca * 0.15)) return;

    const bool listed = v.club && listed_at(v, v.club);
    const bool wants_away = k && !listed && (k->grievances & grievances_wanting_away);
    int t = discontent_threshold(ca - rt.discontent, v.p(3), v.p(4), v.p(5), v.p(6), s.id, wants_away);
    const bool admired_countryman = v.admired && v.admired->nation == s.nation;
    if (v.admired) {
        v.admiration_bonus = k && (k->grievances & 0x20020) && admired_countryman ? v.p(4) : std::max(trunc_int(v.p(4) * 0.25), 1);
        if (v.age() >= 24 || pl.current_reputation > 4250) v.admiration_bonus = random_number(v.admiration_bonus);
        t += v.admiration_bonus;
    }
    if (k && pl.world_reputation < 3750 && v.age() < 19) {
        int y = trunc_int(v.p(5) * 0.25 + 3);
        if (v.age() < 17) y -= 3;
        else if (v.age() == 17) y -= 1;
        if (v.club) {
            const NATION* nation = database_tables().nations.get(v.club->nation);
            const double strength = ((nation ? nation->standing : 0) * 0.2 + 0.6) * v.club->reputation;
            if (strength > 7750) y -= 2;
            else if (strength > 5750) y -= 1;
            else if (strength < 3750) y += 1;
        }
        y = std::max(y, 0);
        if (y < k->played_match_run) add_discontent(rt, random_number(y >= 6 ? 2 : 7 - y));
    }
    if (k && (k->grievances & grievance::media_spotlight) && t > 25 - v.p(5)) t = std::max(t + v.p(5) - 25, 1);
    t = position_threshold(t, pl.goalkeeper_rating, pl.defender_rating);
    if (k && k->grievances != 0 && random_number(pl.morale) == 0) {
        const int mood = k->contentment;
        const bool arranged = transfer_arranged(v);
        for (const PRESSURE& row : pressures) {
            const std::int32_t bits = row.upset ? k->upset_flags : k->grievances;
            if (!(bits & row.bit)) continue;
            if (!row.upset && row.bit == grievance::bigger_club && listed) continue;
            if (!row.upset && row.bit == grievance::bit_800000 && arranged) continue;
            int weight = row.weight;
            int first_bound = mood + 200;
            if (!row.upset && (row.bit == grievance::cannot_adapt || row.bit == grievance::homesick) && admired_countryman) {
                if (row.bit == grievance::cannot_adapt) weight = 100;
                first_bound = v.p(4) * 5 + mood + 200;
            }
            if (random_less(first_bound, weight)) add_discontent(rt, random_number(5));
        }
    }
    if (is_contracted_player(s) && random_number(t) == 0) {
        add_discontent(rt, random_number(8));
        run_chairman_and_coach_reactions(v);
    }
}

namespace {

// A player's day that the daily gate lets pass only for a club in a running division: not one of his person
// days, his reputation below 4750 and not his weekly day.
bool quiet_player_day(std::int32_t id, int day_of_year, bool person_day, std::int16_t reputation)
{
    return !person_day && reputation < 4750 && !passes_day_gate(id, day_of_year, 7);
}

// What every visit of a pass asks of the installed services, taken once at its start (nothing installs a
// service within a pass).
struct PASS_SERVICES {
    CONTRACT_MANAGER* contracts = nullptr;       // the running game's
    bool contracts_served = false;               // `contracts` is the installed contract service
    const INJURY* injuries = nullptr;            // as PERSON_VISIT::injuries
    bool retirement_in_runtime = false;          // as PERSON_VISIT::retirement_in_runtime
    TRANSFER_MANAGER* arranged_moves = nullptr;  // as PERSON_VISIT::arranged_moves
    const std::vector<COMP*>* comps = nullptr;   // comp_objects() (the same table for the whole pass)
};

// The person at `index` in the staff table.
bool visit_person(const PASS_SERVICES& pass, PASS_CLUBS& clubs, ADMIRED_FIGURES& known, STAFF& s, std::int32_t index,
                  const DATE& today, bool& abilities_changed)
{
    DATABASE_TABLES& db = database_tables();
    GAME_STATE& state = game_state();
    if (s.nation < 0 || s.id < 0 || static_cast<std::size_t>(s.id) >= state.staff_runtime.size()) return false;
    STAFF_RUNTIME_RECORD& rt = state.staff_runtime[static_cast<std::size_t>(s.id)];
    if (retirement_state(rt) == retirement_retired) return false;

    CONTRACT_MANAGER* const contracts = pass.contracts;
    const std::vector<COMP*>& comps = *pass.comps;
    PERSON_VISIT v;
    v.contracts = contracts;
    v.contracts_served = pass.contracts_served;
    v.clubs = &clubs;
    v.injuries = pass.injuries;
    v.retirement_in_runtime = pass.retirement_in_runtime;
    v.arranged_moves = pass.arranged_moves;
    v.person = &s;
    v.index = index;
    v.runtime = &rt;
    v.player = db.players.get(s.player);
    v.non_player = db.non_players.get(s.non_player);
    v.today = today;
    v.day_of_year = today.day;
    // His club and contract (look-ups only: a player the daily gate turns away without asking his division
    // is spared them).
    const auto take_club = [&v, &db, &s, contracts] {
        // main_contract in line (the walk asks it of nearly every person).
        STAFF_CONTRACT* main = contracts ? contracts->slot(s.id < db.staff.count ? contracts->main_slot_below_count(s.id) : -1) : nullptr;
        v.club = main ? db.clubs.get(main->club) : nullptr;
        if (!main && (s.club_job == 5 || s.club_job == 12)) v.club = db.clubs.get(s.club);
        if (v.club && v.club->nation < 0) v.club = nullptr;
        // contract_with_club, its main contract already in hand
        v.contract_is_main = v.club && main && main->club == v.club->id;
        v.contract = !v.club ? nullptr : v.contract_is_main ? main : contract_with_club(contracts, s, *v.club);
        v.on_loan_elsewhere = v.club && v.club->id != s.club;
    };
    // The rest of the context is wanted only past the daily gate.
    const auto finish_context = [&v, &db, &s] {
        if (CLUB* own = db.clubs.get(s.club)) v.club_has_parent = has_parent_club(v, *own);
        v.human_club = v.club && is_human_club(v, *v.club);
    };

    if (v.player) {
        const bool person_day = is_person_day(s.id, v.day_of_year);
        if (quiet_player_day(s.id, v.day_of_year, person_day, v.player->current_reputation)) {
            // No division runs without a competition object: then the club cannot open the gate.
            if (comps.empty()) return true;
            take_club();
            const bool running_division =
                v.club && v.club->division >= 0 && static_cast<std::size_t>(v.club->division) < comps.size() &&
                comps[static_cast<std::size_t>(v.club->division)] != nullptr;
            if (!running_division) return true;
        } else {
            take_club();
        }
        finish_context();
        v.admired = choose_admired_team_mate(&s, v.club, known);
        if (rt.discontent < 50) run_discontent_build_up(v);
        run_player_rules(v);
        run_settling_in(v);
        if (!v.club) run_fading_reputations(v);
        run_training_knock(v);
        if (person_day && run_yearly_development(v)) abilities_changed = true;
        run_transfer_interest(v);
    } else if (v.non_player) {
        take_club();
        finish_context();
        run_settling_in(v);
        if (v.club) run_staff_drift(v);
        else run_fading_reputations(v);
    }
    return true;
}

// Whether the visit of a person will look up his contract and club (`divisions` whether any competition
// object exists): not for a player on a quiet day while no division runs (unless his reputation opens the
// gate, which the record fetched later tells).
bool club_looked_up(const STAFF& person, int day_of_year, bool divisions)
{
    return divisions || person.player < 0 || is_person_day(person.id, day_of_year) || passes_day_gate(person.id, day_of_year, 7);
}

// Asks the memory for the records of the persons visited next, in three steps so that each link is read
// from a record already fetched: the person, his runtime, fitness and transfer records, then his player
// record, likes and main contract, then that contract's club and, where its rules about a disliked team-mate act,
// the persons he dislikes. The visit reads them all (the contract and club only where it looks them up); the
// walk no longer waits on each in turn.
// The contract found at the second step is kept for the third.
class FETCH_AHEAD {
public:
    FETCH_AHEAD(CONTRACT_MANAGER* contracts, std::int32_t visited, int day_of_year, bool divisions)
        : contracts_(contracts), injuries_(get_injury()), transfers_(get_transfer_manager()), visited_(visited),
          day_of_year_(day_of_year), divisions_(divisions)
    {
    }
    void before_visit(std::int32_t id);

private:
    static constexpr std::int32_t first = 24, second = 12, third = 4;
    static constexpr std::size_t kept = 16;  // more than second - third (the slots of one person each)
    CONTRACT_MANAGER* contracts_;
    const INJURY& injuries_;
    TRANSFER_MANAGER* transfers_;
    std::int32_t visited_;
    int day_of_year_;
    bool divisions_;
    std::int32_t slots_ahead_[kept] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

void FETCH_AHEAD::before_visit(std::int32_t id)
{
    DATABASE_TABLES& db = database_tables();
    GAME_STATE& state = game_state();
    if (id + first < visited_) {
        const auto ahead = static_cast<std::size_t>(id + first);
        const STAFF* person = &db.staff.records[ahead];
        __builtin_prefetch(person);
        __builtin_prefetch(reinterpret_cast<const char*>(person) + sizeof(STAFF) - 1);
        if (ahead < state.staff_runtime.size()) {
            const STAFF_RUNTIME_RECORD* runtime = &state.staff_runtime[ahead];
            __builtin_prefetch(runtime);
            __builtin_prefetch(reinterpret_cast<const char*>(runtime) + sizeof(STAFF_RUNTIME_RECORD) - 1);
        }
        // The fitness catch-up of the visit reads it first (by the person's place in the table).
        if (const PLAYER_CONDITION* condition = injuries_.get_record(id + first)) {
            __builtin_prefetch(condition);
            __builtin_prefetch(reinterpret_cast<const char*>(condition) + sizeof(PLAYER_CONDITION) - 1);
        }
        // The visit's rules ask whether a move is arranged for him.
        if (transfers_ && ahead < transfers_->staff_info().size()) __builtin_prefetch(&transfers_->staff_info()[ahead]);
    }
    if (id + second < visited_) {
        const STAFF& person = db.staff.records[static_cast<std::size_t>(id + second)];
        if (const PLAYER* player = db.players.get(person.player)) {
            __builtin_prefetch(player);
            __builtin_prefetch(reinterpret_cast<const char*>(player) + sizeof(PLAYER) - 1);
        } else if (const NON_PLAYER* staff = db.non_players.get(person.non_player)) {
            __builtin_prefetch(staff);
            __builtin_prefetch(reinterpret_cast<const char*>(staff) + sizeof(NON_PLAYER) - 1);
        }
        // The visit's rules ask whom he dislikes.
        if (const STAFF_PREFERENCES* likes = db.preferences.get(person.preferences)) {
            __builtin_prefetch(likes);
            __builtin_prefetch(reinterpret_cast<const char*>(likes) + sizeof(STAFF_PREFERENCES) - 1);
        }
        std::int32_t slot = -1;
        if (contracts_ && club_looked_up(person, day_of_year_, divisions_)) {
            slot = contracts_->main_slot_below_count(id + second);
            if (const STAFF_CONTRACT* contract = contracts_->slot(slot)) {
                __builtin_prefetch(contract);
                __builtin_prefetch(reinterpret_cast<const char*>(contract) + sizeof(STAFF_CONTRACT) - 1);
            }
        }
        slots_ahead_[static_cast<std::size_t>(id + second) % kept] = slot;
    }
    if (id + third < visited_) {
        // The slot, not the contract: the table may grow during the visits in between.
        std::int32_t& slot = slots_ahead_[static_cast<std::size_t>(id + third) % kept];
        const STAFF_CONTRACT* contract = contracts_ ? contracts_->slot(slot) : nullptr;
        const std::int32_t club_id = contract ? contract->club : -1;
        if (const CLUB* club = db.clubs.get(club_id)) __builtin_prefetch(reinterpret_cast<const char*>(club) + offsetof(CLUB, nation));
        slot = -1;
        // The clubs of the persons he dislikes, for a contract whose rules about a disliked team-mate act.
        const STAFF& person = db.staff.records[static_cast<std::size_t>(id + third)];
        const bool dislike_rules = contract && ((contract->upset_flags & upset::disliked_team_mate) != 0 ||
                                                (contract->grievances & grievance::dislikes_team_mate) != 0);
        if (const STAFF_PREFERENCES* likes = dislike_rules ? db.preferences.get(person.preferences) : nullptr)
            for (int i = 0; i < 3; ++i)
                if (const STAFF* other = db.staff.get(likes->disliked_staff[i]))
                    __builtin_prefetch(reinterpret_cast<const char*>(other) + offsetof(STAFF, club));
    }
}

// The season figures the pass's visits ask (the form stories, the admired team-mates' ratings, the yearly
// development): the average match rating moves only when a match's ratings are recorded, never during the
// pass, so it is asked once a pass; the season dates are asked as they stand.
class PASS_SEASON final : public SEASON_SERVICES {
public:
    explicit PASS_SEASON(const SEASON_SERVICES& asked) : asked_(asked) {}
    double average_player_rating() const override
    {
        if (!average_known_) {
            average_ = asked_.average_player_rating();
            average_known_ = true;
        }
        return average_;
    }
    int get_club_season_dates(const CLUB& club) const override { return asked_.get_club_season_dates(club); }

private:
    const SEASON_SERVICES& asked_;
    mutable bool average_known_ = false;
    mutable double average_ = 0.0;
};

}  // namespace

void update_players_daily()
{
    DATABASE_TABLES& db = database_tables();
    const DATE today = game_state().today;
    bool abilities_changed = false;
    CONTRACT_MANAGER* contracts = running_contract_manager();
    // The spread of abilities is kept from the first development day of the game on (every evening is
    // some players' development day).
    if (db.players.count > 0) game_ability_distribution();
    // Every person but the last. The admired search keeps each club's possible squad places from one pass to
    // the next (the writers of the figures mark them between passes); during the pass a person's own visit is
    // the only place where his reputation and ability rise, so a rise is told after it.
    ADMIRED_FIGURES& known = db.admired_places;
    known.begin_pass();
    PASS_CLUBS clubs;
    // The visits' injury questions asked of the game's injury manager directly where it answers both services
    // (installed with the game, never within a pass).
    const INJURY& game_injuries = get_injury();
    const bool injuries_served = find_service<INJURY_SERVICES>() == static_cast<const INJURY_SERVICES*>(&game_injuries) &&
                                 find_service<PLAYER_FITNESS_SERVICES>() == static_cast<const PLAYER_FITNESS_SERVICES*>(&game_injuries);
    const INJURY* injuries = injuries_served ? &game_injuries : nullptr;
    // Each visited player's figures are compared with the kept ranking after his visit (his record is in
    // hand), so that the redistribution reads only the players the walk did not compare.
    COMPARED_FIGURES compared;
    const std::vector<std::uint32_t>* kept = db.players.count > 0 ? &game_ability_distribution().ranking().by_index : nullptr;
    const std::size_t ranked = kept ? kept->size() : 0;
    if (kept && ranked == static_cast<std::size_t>(db.players.count)) {
        compared.kept = kept;
        compared.seen.assign(ranked, 0);
    }
    const std::int32_t visited = db.staff.count - 1;
    // The game's season breaks asked once a nation for the pass (a stand-in is asked as it stands).
    const SEASON_BREAK_SERVICES* breaks = find_service<SEASON_BREAK_SERVICES>();
    std::optional<HELD_SEASON_BREAKS> kept_breaks;
    if (const auto* game_breaks = dynamic_cast<const SEASON_BREAK_ANSWERS*>(breaks)) kept_breaks.emplace(*game_breaks);
    const SCOPED_SERVICE<SEASON_BREAK_SERVICES> pass_breaks(kept_breaks ? &*kept_breaks : breaks);
    const SEASON_SERVICES* seasons = find_service<SEASON_SERVICES>();
    std::optional<PASS_SEASON> kept_season;
    if (seasons) kept_season.emplace(*seasons);
    const SCOPED_SERVICE<SEASON_SERVICES> pass_season(kept_season ? &*kept_season : seasons);
    // Whether any division runs, for the prefetch alone (a visit asks afresh).
    const std::vector<COMP*>& comps = comp_objects();
    PASS_SERVICES pass;
    pass.contracts = contracts;
    pass.contracts_served = contracts && find_service<CONTRACT_MANAGER_SERVICES>() == contracts;
    pass.injuries = injuries;
    // The game's own profile service reads a person's retirement state from his runtime record.
    pass.retirement_in_runtime = dynamic_cast<const PLAYER_STATS*>(find_service<PLAYER_PROFILE_SERVICES>()) != nullptr;
    pass.comps = &comps;
    // The game's own transfer service asks the game's transfer manager (a class of its own, not one derived).
    const TRANSFER_SERVICES* moves = find_service<TRANSFER_SERVICES>();
    if (moves && typeid(*moves) == typeid(TRANSFER_ARRANGED_PROVIDER)) pass.arranged_moves = get_transfer_manager();
    FETCH_AHEAD ahead(contracts, visited, today.day, !comps.empty());
    for (std::int32_t id = 0; id < visited; ++id) {
        ahead.before_visit(id);
        // The kept ranking's key and the walk's mark of the player visited a few persons on (compared after
        // his visit).
        if (compared.kept && id + 12 < visited) {
            const std::int32_t later = db.staff.records[static_cast<std::size_t>(id + 12)].player;
            if (later >= 0 && static_cast<std::size_t>(later) < compared.seen.size()) {
                __builtin_prefetch(compared.kept->data() + later);
                __builtin_prefetch(compared.seen.data() + later);
            }
        }
        STAFF& person = db.staff.records[static_cast<std::size_t>(id)];
        const std::int32_t index = person.player;
        const PLAYER* player = db.players.get(index);
        const std::int16_t reputation = player ? player->current_reputation : std::int16_t{0};
        const std::int16_t ability = player ? player->current_ability : std::int16_t{0};
        visit_person(pass, clubs, known, person, id, today, abilities_changed);
        if (!player) continue;
        if (player->current_reputation > reputation || player->current_ability > ability) {
            known.figures_rose(id);
            db.note_player_figures(player);
        }
        compare_figures(compared, index, *player);
    }
    if (abilities_changed) redistribute(compared.seen.size() == ranked && compared.whole ? &compared : nullptr);
}

// ---- the kept distribution of abilities ----------------------------------------------------------------------

int ABILITY_DISTRIBUTION::save_to_disk(ZIP_ARCHIVE& archive, int, int) const
{
    std::vector<std::uint8_t> bytes(4 + 2 * sorted_.size());
    store_le<std::int32_t>(bytes.data(), static_cast<std::int32_t>(sorted_.size()));
    for (std::size_t i = 0; i < sorted_.size(); ++i) store_le<std::int16_t>(bytes.data() + 4 + 2 * i, sorted_[i]);
    return write_saved_game_member(archive, ability_distribution_member, bytes.data(), bytes.size(),
                                   "ABILITY_DISTRIBUTION::save_to_disk");
}

std::unique_ptr<SAVED_GAME_OBJECT> create_ability_distribution()
{
    std::vector<std::int16_t> sorted;
    for (const PLAYER& player : database_tables().players.counted()) {
        const auto ability = player.current_ability;
        sorted.push_back(ability);
    }
    std::sort(sorted.begin(), sorted.end());
    return std::make_unique<ABILITY_DISTRIBUTION>(std::move(sorted));
}

std::unique_ptr<SAVED_GAME_OBJECT> load_ability_distribution(ZIP_ARCHIVE& archive)
{
    const std::int32_t players = database_tables().players.count;
    std::vector<std::uint8_t> bytes;
    const std::size_t expected = 4 + 2 * static_cast<std::size_t>(std::max(players, 0));
    if (!archive.read_member(ability_distribution_member, expected, bytes) || bytes.size() != expected ||
        load_le<std::int32_t>(bytes.data()) != players) {
        debug_text("load_ability_distribution() : %s does not fit the %d players", ability_distribution_member, players);
        REPORT_ERROR();
        return nullptr;
    }
    std::vector<std::int16_t> sorted(static_cast<std::size_t>(players));
    for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i] = load_le<std::int16_t>(bytes.data() + 4 + 2 * i);
    if (!std::is_sorted(sorted.begin(), sorted.end())) {
        debug_text("load_ability_distribution() : the abilities are out of order");
        REPORT_ERROR();
        return nullptr;
    }
    return std::make_unique<ABILITY_DISTRIBUTION>(std::move(sorted));
}

const ABILITY_DISTRIBUTION& game_ability_distribution()
{
    const auto* kept = dynamic_cast<const ABILITY_DISTRIBUTION*>(game_object(distribution_row));
    if (!kept || kept->sorted().size() != static_cast<std::size_t>(std::max(database_tables().players.count, 0))) {
        // First needed in this game, or the player table has changed size since: taken afresh.
        install_game_object(distribution_row, create_ability_distribution());
        kept = dynamic_cast<const ABILITY_DISTRIBUTION*>(game_object(distribution_row));
    }
    return *kept;
}

namespace {

std::int16_t key_ability(std::uint32_t key) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(key >> 16) ^ 0x8000u); }
std::int16_t key_potential(std::uint32_t key) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(key) ^ 0x8000u); }

// The kept ranks as (key, index) pairs: one number each, ascending along the ranks.
std::uint64_t rank_entry(std::uint32_t key, std::uint32_t index) { return (std::uint64_t{key} << 32) | index; }

// The place among the first `size` ranks where the entry stands or would stand.
std::size_t rank_of(const ABILITY_DISTRIBUTION::RANKING& ranking, std::size_t size, std::uint64_t entry)
{
    std::size_t low = 0, high = size;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (rank_entry(ranking.ranked[middle], ranking.order[middle]) < entry) low = middle + 1;
        else high = middle;
    }
    return low;
}

// Takes the ranks at `places` (ascending) out of the first `size`, closing the gaps; the new size.
std::size_t take_out(ABILITY_DISTRIBUTION::RANKING& ranking, std::size_t size, const std::vector<std::size_t>& places)
{
    if (places.empty()) return size;
    std::size_t out = places.front();
    for (std::size_t k = 0; k < places.size(); ++k) {
        const std::size_t from = places[k] + 1, to = k + 1 < places.size() ? places[k + 1] : size;
        std::copy(ranking.order.begin() + static_cast<std::ptrdiff_t>(from), ranking.order.begin() + static_cast<std::ptrdiff_t>(to),
                  ranking.order.begin() + static_cast<std::ptrdiff_t>(out));
        std::copy(ranking.ranked.begin() + static_cast<std::ptrdiff_t>(from), ranking.ranked.begin() + static_cast<std::ptrdiff_t>(to),
                  ranking.ranked.begin() + static_cast<std::ptrdiff_t>(out));
        out += to - from;
    }
    return out;
}

// Puts the entries `moved` (sorted here) among the first `size` ranks, from the back: each block of ranks
// above an entry is shifted up once.
void put_back(ABILITY_DISTRIBUTION::RANKING& ranking, std::size_t size, std::vector<std::uint64_t>& moved)
{
    std::sort(moved.begin(), moved.end());
    std::size_t end = size, write = size + moved.size();
    for (std::size_t j = moved.size(); j-- > 0;) {
        const std::size_t place = rank_of(ranking, end, moved[j]);
        const auto block = static_cast<std::ptrdiff_t>(end - place);
        const auto first = static_cast<std::ptrdiff_t>(place), last = static_cast<std::ptrdiff_t>(end), target = static_cast<std::ptrdiff_t>(write);
        std::copy_backward(ranking.order.begin() + first, ranking.order.begin() + last, ranking.order.begin() + target);
        std::copy_backward(ranking.ranked.begin() + first, ranking.ranked.begin() + last, ranking.ranked.begin() + target);
        write -= static_cast<std::size_t>(block) + 1;
        end = place;
        ranking.order[write] = static_cast<std::uint32_t>(moved[j]);
        ranking.ranked[write] = static_cast<std::uint32_t>(moved[j] >> 32);
    }
}

}  // namespace

void redistribute_abilities() { redistribute(nullptr); }

namespace {

void redistribute(const COMPARED_FIGURES* compared)
{
    DATABASE_TABLES& db = database_tables();
    const ABILITY_DISTRIBUTION& distribution = game_ability_distribution();
    const std::vector<std::int16_t>& sorted = distribution.sorted();
    ABILITY_DISTRIBUTION::RANKING& ranking = distribution.ranking();
    const std::size_t count = sorted.size();
    // The players in order of ability, then potential, then the table. The order the last redistribution
    // left is kept with the figures it gave: only the players whose figures changed since are taken out and
    // put back by their new figures among the others, whose order still holds.
    std::vector<std::uint64_t> moved;
    std::vector<std::size_t> places;
    if (ranking.order.size() != count || ranking.ranked.size() != count || ranking.by_index.size() != count) {
        ranking.by_index.resize(count);
        moved.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const PLAYER& player = db.players.records[i];
            ranking.by_index[i] = ability_key(player.current_ability, player.potential_ability);
            moved[i] = rank_entry(ranking.by_index[i], static_cast<std::uint32_t>(i));
        }
        std::sort(moved.begin(), moved.end());
        ranking.order.resize(count);
        ranking.ranked.resize(count);
        for (std::size_t r = 0; r < count; ++r) {
            ranking.order[r] = static_cast<std::uint32_t>(moved[r]);
            ranking.ranked[r] = static_cast<std::uint32_t>(moved[r] >> 32);
        }
    } else {
        const auto take_changed = [&](std::size_t i) {
            const PLAYER& player = db.players.records[i];
            const std::uint32_t key = ability_key(player.current_ability, player.potential_ability);
            if (key == ranking.by_index[i]) return;
            places.push_back(rank_of(ranking, count, rank_entry(ranking.by_index[i], static_cast<std::uint32_t>(i))));
            ranking.by_index[i] = key;
            moved.push_back(rank_entry(key, static_cast<std::uint32_t>(i)));
        };
        if (compared && compared->seen.size() == count) {
            for (std::size_t i = 0; i < count; ++i)
                if (!compared->seen[i]) take_changed(i);
            for (const std::uint32_t i : compared->changed) take_changed(i);
        } else {
            for (std::size_t i = 0; i < count; ++i) take_changed(i);
        }
        std::sort(places.begin(), places.end());
        put_back(ranking, take_out(ranking, count, places), moved);
    }
    // Each player's new ability by his rank, written where it differs; the players given a new value are
    // taken out and put back by their new figures.
    moved.clear();
    places.clear();
    for (std::size_t r = 0; r < count; ++r) {
        const std::uint32_t key = ranking.ranked[r];
        std::int16_t value = sorted[r];
        const std::int16_t potential = key_potential(key);
        if (potential > 0 && value > potential) value = potential;
        if (value == key_ability(key)) continue;
        const std::uint32_t index = ranking.order[r];
        db.players.records[index].current_ability = value;
        db.note_player_figures(&db.players.records[index]);
        ranking.by_index[index] = ability_key(value, potential);
        places.push_back(r);
        moved.push_back(rank_entry(ranking.by_index[index], index));
    }
    put_back(ranking, take_out(ranking, count, places), moved);
}

}  // namespace
