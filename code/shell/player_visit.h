// The context of one person's visit by update_players_daily and the groups of rules the visit runs: the
// grievances, upsets and morale of a player, his settling in and development, and the staff's drift.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/date.h"
#include "code/database/jobs.h"
#include "code/database/records/club_record.h"
#include "code/database/records/people_records.h"
#include "code/services/contracts.h"

struct STAFF_RUNTIME_RECORD;
class CONTRACT_MANAGER;
class INJURY;
class TRANSFER_MANAGER;
struct CLUB_FINANCE;
struct INJURY_DAYS;

// What a pass asks once a club and keeps to its end (none of it changes during the pass): whether a human
// manages the club, whether it is a B club with its parent, its accounts and whether its season is on. The
// first question about a club is asked where the visits always asked it, so its effects come at the same point.
class PASS_CLUBS {
public:
    // For the club table as it stands; nothing kept.
    PASS_CLUBS();
    // A kept answer is read in line (every visit asks several); the first ask of a club is made out of line.
    bool human_club(const CLUB& club)
    {
        const KEPT* k = kept(club);
        return k && k->human >= 0 ? k->human != 0 : ask_human_club(club);
    }
    bool has_parent(CLUB& club)
    {
        const KEPT* k = kept(club);
        return k && k->parent >= 0 ? k->parent != 0 : ask_has_parent(club);
    }
    const CLUB_FINANCE* accounts(const CLUB& club)
    {
        const KEPT* k = kept(club);
        return k && k->accounts_known ? k->accounts : ask_accounts(club);
    }
    bool in_season(const CLUB& club)
    {
        const KEPT* k = kept(club);
        return k && k->season >= 0 ? k->season != 0 : ask_in_season(club);
    }

private:
    struct KEPT {
        std::int8_t human = -1;
        std::int8_t parent = -1;
        std::int8_t season = -1;
        bool accounts_known = false;
        const CLUB_FINANCE* accounts = nullptr;
    };
    KEPT* kept(const CLUB& club)
    {
        return club.id >= 0 && static_cast<std::size_t>(club.id) < kept_.size() ? &kept_[static_cast<std::size_t>(club.id)] : nullptr;
    }
    // The club's first ask: the answer, kept where the club has a place.
    bool ask_human_club(const CLUB& club);
    bool ask_has_parent(CLUB& club);
    const CLUB_FINANCE* ask_accounts(const CLUB& club);
    bool ask_in_season(const CLUB& club);
    std::vector<KEPT> kept_;
};

struct PERSON_VISIT {
    CONTRACT_MANAGER* contracts = nullptr;  // the running game's, taken once a pass
    bool contracts_served = false;          // `contracts` is the installed contract service
    PASS_CLUBS* clubs = nullptr;            // the pass's answers about clubs; none outside a pass
    // The game's injury manager where it is the installed injury and fitness service (taken once a pass): the
    // visited person's injury is then asked of it by his place in the table. Null: asked through the services.
    const INJURY* injuries = nullptr;
    // The installed profile service is the game's own, whose retirement status of a person is the state in his
    // runtime record (`runtime`): then read from there. Else asked of the service.
    bool retirement_in_runtime = false;
    // The game's transfer manager where the installed transfer service is the game's own, which asks it whether
    // a move is arranged: then asked directly. Null: asked through the service.
    TRANSFER_MANAGER* arranged_moves = nullptr;
    STAFF* person = nullptr;
    std::int32_t index = -1;         // his place in the staff table (-1 outside it)
    PLAYER* player = nullptr;        // null for staff
    NON_PLAYER* non_player = nullptr;
    STAFF_RUNTIME_RECORD* runtime = nullptr;
    CLUB* club = nullptr;            // c: the club of his main contract (a manager's own club without one)
    STAFF_CONTRACT* contract = nullptr;  // k: his contract with c
    bool contract_is_main = false;       // k is his main contract (as the visit found it)
    STAFF* admired = nullptr;        // m: the team-mate he looks up to
    bool club_has_parent = false;    // his STAFF club has a parent club
    bool on_loan_elsewhere = false;  // c is not his STAFF club
    bool human_club = false;         // c is managed by a human
    int admiration_bonus = 0;
    bool media_shy = false;          // the contract wanted out of the spotlight at rule 7.11: no stories
    int injury = -1;                 // his injury status once asked in this visit (nothing the visit does changes it)
    DATE today;
    int day_of_year = 0;

    // The personal attributes P1 ... P8, 1-20 (asked many times a visit, so read in place).
    int p(int n) const
    {
        switch (n) {
        case 1: return person->adaptability;
        case 2: return person->personal_87;
        case 3: return person->determination;
        default: return n >= 4 && n <= 8 ? person->personal_89[n - 4] : 0;
        }
    }
    int age() const { return person->age; }
};

// The contract with the club (main or loan) whose club is `club`, from the running game's contract manager
// (or the one given).
STAFF_CONTRACT* contract_with_club(const STAFF& person, const CLUB& club);
STAFF_CONTRACT* contract_with_club(CONTRACT_MANAGER* contracts, const STAFF& person, const CLUB& club);
// The person's main contract, or null.
STAFF_CONTRACT* main_contract(const STAFF& person);
STAFF_CONTRACT* main_contract(CONTRACT_MANAGER* contracts, const STAFF& person);

// Whether a human manages the club (as the visit asks it), whether the club is a B club with its parent, and the
// club's accounts: from the pass's kept answers where the visit has them.
bool is_human_club(PERSON_VISIT& visit, const CLUB& club);
bool has_parent_club(PERSON_VISIT& visit, CLUB& club);
const CLUB_FINANCE* club_accounts(PERSON_VISIT& visit, const CLUB& club);
// check_club_season_dates, from the pass's kept answers where the visit has them.
bool club_in_season(PERSON_VISIT& visit, const CLUB& club);

// Part of the visit of a player, in the visit's order.
void run_discontent_build_up(PERSON_VISIT& visit);
// The chairman's and the assistant manager's reactions, after a build-up whose last draw added discontent.
void run_chairman_and_coach_reactions(PERSON_VISIT& visit);
void run_player_rules(PERSON_VISIT& visit);
// The press stories about his form (young player's praise, poor and good form).
void run_form_stories(PERSON_VISIT& visit);
// The check of which clubs are interested in him, at the end of every player visit.
void run_transfer_interest(PERSON_VISIT& visit);
// The contract unrest of a player with a club and a contract with it (run inside run_player_rules).
void run_contract_unrest(PERSON_VISIT& visit);
void run_settling_in(PERSON_VISIT& visit);
// The yearly development of a player on one of his person days; true when his current ability changed.
bool run_yearly_development(PERSON_VISIT& visit);
// The attribute changes of the development (u the years to the peak as the development took them, c the
// second table value, b the bonus points, d the development w), then the ageing of the body by age band.
void develop_attributes(PERSON_VISIT& visit, double u, int c, int b, int d);
void age_attributes(PERSON_VISIT& visit);
// A knock in training for a player with a club and a training schedule.
void run_training_knock(PERSON_VISIT& visit);
// The staff's drift (a person with NON_PLAYER data and no PLAYER data).
void run_staff_drift(PERSON_VISIT& visit);
// The reputations of a person without a club fading.
void run_fading_reputations(PERSON_VISIT& visit);

// The build-up's threshold (1 in t chances of more discontent) from v = current ability - discontent, the
// personal attributes and the id; wants_away for a contract with a "wants away" grievance, not listed. Then
// a goalkeeper's (rating 15 or more) is 2t + 10 and a defender's 1.25t + 5.
int discontent_threshold(int value, int p3, int p4, int p5, int p6, std::int32_t id, bool wants_away);
int position_threshold(int threshold, int goalkeeper_rating, int defender_rating);
// The attitude penalty q of the upset rules, from P2 (ambition) and P6.
int attitude_penalty(int ambition, int p6);
// is_transfer_listed for the visited person at `club`: read from the visit's contract where that is the one the
// call would find (his main contract, with that club), else asked.
// In line: the rules ask it several times a visit.
inline bool listed_at(const PERSON_VISIT& visit, const CLUB* club)
{
    const STAFF_CONTRACT* k = visit.contract;
    // contract_for's answer when his main contract is with the club itself.
    if (club && k && visit.contract_is_main && visit.contracts_served && k->club == club->id)
        return (k->listing_flags & (contract_listed | contract_transfer_requested)) != 0;
    return is_transfer_listed(visit.person, club) != 0;
}
// The injury status as get_injury_status answers it, read from the record as kept once it is brought up to
// date today; for the visited person asked once a visit.
int injury_status(const STAFF& person);
int injury_status(PERSON_VISIT& visit);
bool badly_injured(PERSON_VISIT& visit);
// get_current_injury of the visited person (his record looked up by his place in the table).
bool current_injury(PERSON_VISIT& visit, INJURY_DAYS& days);
// is_transfer_arranged of the visited person (of the pass's transfer manager where the visit has it).
bool transfer_arranged(const PERSON_VISIT& visit);
// Whether the player is badly injured (injury status 2).
bool badly_injured(const STAFF& person);
// The whole part, towards zero (what the conversion gives: no call needed to truncate first).
inline int trunc_int(double value) { return static_cast<int>(value); }
