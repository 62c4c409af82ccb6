// A computer club assesses its squad: the 40 places of its plan laid out after a formation, its players fitted
// into them (first team, backups, prospects), the surplus released, listed or loaned out, and for each place
// the standard a newcomer must reach and how badly one is needed; then the passes that run it before the game
// and club by club during it.
#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>
#include <vector>

#include "base/display_services.h"
#include "base/langlib.h"
#include "base/random.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/human_managers.h"
#include "code/services/manager_jobs.h"
#include "code/services/managers.h"
#include "code/services/matches.h"
#include "code/services/people.h"
#include "code/services/scouting.h"
#include "code/services/service_slot.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"

namespace {

// The assessment moves a player the way each step means: up to the club's first team (from its reserve squad or
// its B club) or down to its reserves (the reserve squad or the B club). The contract calls are named after where
// the player stands: `switch_team_if_reserve` lifts a reserve, `switch_team_if_first` drops a first-team player.
// Calling them the other way round emptied every parent club into its B club (a German First Division side then
// fielded no player of its own all season).
void to_first_team(const CLUB& club, const STAFF& person) { service<CONTRACT_LOAN_CALLS>().switch_team_if_reserve(club, person); }
void to_reserves(const CLUB& club, const STAFF& person) { service<CONTRACT_LOAN_CALLS>().switch_team_if_first(club, person); }

// The formation templates: the 25 player places' position codes of formation types 0..9.
constexpr std::array<std::array<std::uint16_t, 10>, player_places> formation_templates = {{
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0x804, 0x808, 0x808, 0x804, 0x804, 0x804, 0x810, 0x804, 0x804, 0x204},
    {0x84, 0x88, 0x88, 0x84, 0x84, 0x84, 0x90, 0x84, 0x84, 0x404},
    {0x404, 0x404, 0x404, 0x404, 0x404, 0x404, 0x404, 0x404, 0x404, 0x104},
    {0x104, 2, 0x204, 0x104, 0x104, 0x104, 0x204, 0x104, 0x104, 0x810},
    {0x810, 0x104, 0x104, 0x810, 0x210, 0x820, 0x104, 0x208, 0x810, 0x90},
    {0x90, 0x410, 0x410, 0x90, 0x90, 0xA0, 0x410, 0x220, 0x90, 0x410},
    {0x410, 0x220, 0x220, 0x410, 0x810, 0x410, 0x208, 0x410, 0x410, 0x110},
    {0x110, 0x110, 0x110, 0x110, 0x140, 0x110, 0x110, 0x110, 0x110, 0x210},
    {0x440, 0x440, 0x440, 0x440, 0x440, 0x440, 0x440, 0x140, 0x210, 0x140},
    {0x140, 0x140, 0x140, 0x140, 0x240, 0x140, 0x140, 0x440, 0x240, 0x440},
    {4, 8, 8, 4, 4, 4, 8, 4, 4, 4},
    {8, 0x210, 0x210, 4, 4, 4, 0x210, 4, 4, 4},
    {0x10, 0x90, 0x90, 0x10, 0x10, 0x10, 0x90, 0x10, 0x10, 0x10},
    {0x10, 0x810, 0x810, 0x10, 0x10, 0x20, 0x810, 0x10, 0x10, 0x10},
    {0x20, 0x240, 0x240, 0x220, 0x140, 0x440, 0x240, 0x220, 0x220, 0x220},
    {0x40, 0x220, 0x220, 0x240, 0x440, 0x140, 0x220, 0x240, 0x240, 0x240},
    {4, 2, 0x204, 0x204, 4, 0x204, 0x204, 0x204, 0x204, 0x204},
    {0x10, 0x210, 0x210, 0x210, 0x10, 0x10, 8, 0x10, 0x10, 0x10},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40},
    {4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
    {0x10, 8, 8, 8, 0x10, 0x20, 0x10, 0x10, 0x10, 0x10},
    {0x10, 0x10, 0x10, 0x10, 0x40, 0x10, 0x10, 0x10, 0x10, 0x10},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
}};

// The jobs of the staff places 25..39.
constexpr std::array<std::uint8_t, plan_places - player_places> staff_place_kinds = {6, 7, 8, 8, 8, 8, 8, 10, 9, 9, 9, 9, 9, 9, 9};

// Squad statuses shared by a place's flags and a player's contract. The assessment also writes 0
// to contracts, which resets the status of players at a human's club.
constexpr int status_key = 1;
constexpr int status_first_team = 2;
constexpr int status_rotation = 3;
constexpr int status_backup = 4;
constexpr int status_prospect = 5;
constexpr int status_youngster = 6;
constexpr int status_not_needed = 7;

// The status sits in bits 1 to 4 of flags, and the mask keeps bit 0 and bits 5 to 7. Status 5
// written over flags 0x21 gives 0x21 | 0x0A = 0x2B.
void set_place_status(SHORTLIST_ENTRY& place, int status)
{
    place.flags = static_cast<std::uint8_t>((place.flags & ~0x1E) | ((status & 0x0F) << 1));
}

// Cuts toward zero, so 12.5 becomes 12 and -4.8 becomes -4. The worked numbers in the formulas
// below depend on this, not on rounding.
int whole(double x) { return static_cast<int>(std::trunc(x)); }

// The contract changes of the assessment: happiness with the two bytes after it, squad status, listings.
struct CONTRACT_EDIT {
    // May be null when the player has no contract with the club. Every setter then does nothing
    // and happiness() reads 0, so callers need a check only where they read the contract
    // themselves.
    STAFF_CONTRACT* contract = nullptr;
    void happiness(int value) const
    {
        // The field is a signed byte, so the clamp comes before the cast: 130 is stored as 100
        // instead of wrapping round to -126.
        if (contract) contract->playing_time_satisfaction = static_cast<std::int8_t>(std::clamp(value, -100, 100));
    }
    int happiness() const { return contract ? contract->playing_time_satisfaction : 0; }
    // Unlike happiness, the two values are cut to a byte without a clamp, so a caller has to pass
    // numbers from 0 to 255.
    void after_happiness(int first, int second) const
    {
        if (!contract) return;
        contract->missed_match_run = static_cast<std::uint8_t>(first);
        contract->played_match_run = static_cast<std::uint8_t>(second);
    }
    void status(int s) const
    {
        if (contract) contract->set_squad_status(s);
    }
    void list_for_loan() const
    {
        // Adds the loan listing to whatever other listing flags are set. The flag is taken off
        // again in collect_squad at the start of the next run, unless the human manager is on
        // holiday.
        if (contract) contract->listing_flags = static_cast<std::uint8_t>(contract->listing_flags | contract_listed_for_loan);
    }
};

// A goalkeeper here is someone with the full rating of 20; 19 already counts as an outfield
// player, and so does a missing player record.
bool is_goalkeeper(const PLAYER* player) { return player && player->goalkeeper_rating == 20; }

// One assessment of one club.
class ASSESSMENT {
public:
    // daily marks the run made during the game and full the run that lays the places out afresh.
    // full_ is not constant: run() and plans_at_all() can both raise it, so later steps must test
    // the member and not the argument.
    ASSESSMENT(SHORTLIST_MANAGER& shortlists, CLUB_PLAN& plan, CLUB& club, int daily, int full)
        : shortlists_(shortlists), plan_(plan), club_(club), daily_(daily), full_(full)
    {
    }
    void run();

private:
    const DATABASE_TABLES& t() const { return database_tables(); }
    bool plans_at_all();
    void lay_out_places();
    void clear_places();
    void collect_squad();
    void pick(std::vector<STAFF*>& from, const std::vector<std::uint16_t>& codes, int flags, std::vector<STAFF*>& picked);
    void treat_left_over(STAFF& person);
    void first_team_statuses();
    void place_players();
    void set_standards_and_needs();
    void staff_places();
    // Looks the contract up anew at each call and hands back a wrapper that writes straight into
    // it, although the person is passed as const.
    CONTRACT_EDIT edit(const STAFF& person) const
    {
        return {service<CONTRACT_VALUE_SERVICES>().edit_contract_with_club(person, club_)};
    }
    // rater_ is set just for a club with a human manager, so for other clubs -1 goes in as the
    // rater.
    int rate(const STAFF& person, std::uint16_t position, int flags) const
    {
        return service<MATCH_SERVICES>().get_player_position_rating(person, position, flags, club_.id, -1, rater_ ? rater_->id : -1);
    }
    // The base is clamped before it is narrowed to 16 bits; 40000 passes as 32767 instead of
    // turning into -25536.
    std::int16_t judged(const STAFF& person, int mode, int base) const
    {
        return service<MATCH_SERVICES>().get_judged_ability(manager_, person, &club_, mode,
                                                             static_cast<std::int16_t>(std::clamp(base, -32768, 32767)));
    }
    // Tells a manager who also plays in his own squad from the rest, so that the placing steps do
    // not send him to the reserves.
    bool is_manager(const STAFF& person) const { return manager_ == &person; }
    int squad_size() const { return count_club_squad_players(&club_, 0, 0); }
    // The plan's places for writing.
    std::vector<SHORTLIST_ENTRY>& places() { return SHORTLIST_MANAGER::edit_places(plan_); }

    SHORTLIST_MANAGER& shortlists_;
    CLUB_PLAN& plan_;
    CLUB& club_;
    int daily_;
    int full_;
    // These two differ in the second argument given to is_human_managed_club. human_active_ stops
    // daily runs and spares contracts the "not needed" status; human_any_ hands picking and rating
    // to the assistant manager and blocks automatic listing and release.
    bool human_active_ = false;
    bool human_any_ = false;
    // True when the club is the parent of an affiliated club. to_reserves then matters more for
    // well-known players, who are kept back from it in several places.
    bool has_b_ = false;
    bool continental_ = false;
    bool holiday_ = false;
    // Set when a plan leaves state 2 at a club without a human manager. It lets staff_places
    // remove staff who fall short of the standard.
    bool new_regime_ = false;
    // Set by lay_out_places when most places carry the rotation status. That happens in a full
    // run; a daily run leaves it false even if the stored places were laid out that way.
    bool large_squad_ = false;
    int standard_ = 0;
    // The bits common to the rating and picking calls of this run; each call adds its own on top.
    int flags_ = 0;
    int days_since_start_ = 0;
    // manager_ may be null. picker_ chooses the players and is the manager, or the assistant
    // manager when a human runs the club; rater_ is that same assistant and otherwise null.
    STAFF* manager_ = nullptr;
    STAFF* picker_ = nullptr;
    STAFF* rater_ = nullptr;
    // Place indices of the first-team, backup and prospect places, in place order.
    std::vector<int> first_places_, backup_places_, prospect_places_;
    // squad_ is the shrinking pool: each pick takes its players out, and what is left is handled
    // by treat_left_over. loanees_ stays apart until the first team and backups are chosen, so
    // borrowed players can fill prospect places alone.
    std::vector<STAFF*> squad_, loanees_, first_, backups_, prospects_;
};

// Decides whether the club is assessed at all. False comes with state 0 when the club makes no
// plan, or with state 2 left as it was while bids are still open. It also fills human_active_,
// human_any_ and has_b_, which the later steps need.
bool ASSESSMENT::plans_at_all()
{
    const MANAGER_SERVICES& managers = service<MANAGER_SERVICES>();
    human_active_ = managers.is_human_managed_club(club_, 0, 1, nullptr, 0);
    human_any_ = managers.is_human_managed_club(club_, 1, 1, nullptr, 0);
    int is_parent = 0;
    const CLUB* partner = get_affiliated_club(&club_, &is_parent, 0);
    // A club that is the junior side of an affiliation is left out because its parent plans for
    // both. A human's club is skipped in the daily run but still goes through a full one.
    if (is_national_team(&club_) || club_.nation < 0 || (human_active_ && daily_) || club_.professional_status == 3 ||
        (partner && !is_parent)) {
        plan_.state = 0;
        return false;
    }
    has_b_ = partner && is_parent;
    const int open = shortlists_.count_open_bids(club_.id, -1);
    // With bids still open in state 2 the plan stays exactly as it is, places and targets
    // included.
    if (open > 0 && plan_.state == 2) return false;
    if (open == 0) {
        // The last bid of a state 2 plan is settled, so the places are laid out anew even in a
        // daily run.
        if (plan_.state == 2) {
            plan_.state = 1;
            full_ = 1;
            new_regime_ = !human_any_;
        }
        const NATION* nation = t().nations.get(club_.nation);
        const bool chosen = nation && nation->selection_flags;
        const bool played = club_.division >= 0 && service<COMPETITION_SERVICES>().comp_exists(club_.division);
        // Small clubs in unselected nations or unplayed divisions drop out by chance: at
        // reputation 0 the first draw is from 1000 against 5000, at 3000 from 4000 against 5000.
        // From 4000 up a club is never dropped here. The draws stand last, so clubs that pass the
        // earlier tests use up no random numbers.
        if ((!chosen || !played) && club_.reputation < 4000 && random_number(club_.reputation + 1000) < random_number(5000)) {
            plan_.state = 0;
            return false;
        }
    }
    return true;
}

void ASSESSMENT::lay_out_places()
{
    // The purchase planning sorts the places by urgency; they go back into their own order first.
    std::vector<SHORTLIST_ENTRY>& places = this->places();
    std::stable_sort(places.begin(), places.end(), [](const SHORTLIST_ENTRY& a, const SHORTLIST_ENTRY& b) { return a.slot < b.slot; });
    // A daily run keeps the formation, positions, statuses and dates from the last full run.
    if (!full_) return;
    const NON_PLAYER* favoured = manager_ ? t().non_players.get(manager_->non_player) : nullptr;
    const int holiday_tactics = holiday_ && manager_ ? service<HUMAN_MANAGER_SERVICES>().get_holiday_setting(2, *manager_) : 0;
    // Formation 0 selects the first column of the templates. A manager without a non-player record
    // gets formation 3 instead.
    if (human_active_ || !manager_ || (favoured && favoured->preferred_formation == 0) || holiday_tactics)
        plan_.formation = 0;
    else
        plan_.formation = favoured ? static_cast<std::uint8_t>(favoured->preferred_formation) : 3;
    // Has to come before the loop, which reads the positions this writes to find the goalkeeper
    // places.
    shortlists_.set_plan_template(plan_);
    for (int i = 0; i < plan_places; ++i) {
        SHORTLIST_ENTRY& place = places[static_cast<std::size_t>(i)];
        place.slot = static_cast<std::uint8_t>(i);
        // clear_places holds a target while its place's date has not passed. Resetting the date to
        // the start of 1997 lifts that hold in any game set later.
        place.date = DATE::DATE_from_day_of_year(1, 1997);
        int status;
        if (i == 0) {
            status = status_first_team;
        } else if (i <= 23 && place.position == 1) {
            // The templates put goalkeepers at places 0, 19 and 24. This catches place 19 and
            // makes it the backup goalkeeper's; place 24 lies past the limit and takes the status
            // of the places around it.
            status = status_backup;
        } else if (!has_b_ && !human_any_) {
            // A strong club plans for rotation in place of a fixed eleven. With a standard of 7000
            // it does so if it plays in a continental competition; without one it needs 8500.
            if ((continental_ && standard_ >= 6000) || standard_ >= 8500) {
                large_squad_ = true;
                status = i < 20 ? status_rotation : status_prospect;
            } else {
                status = i < 11 ? status_first_team : i < 20 ? status_backup : status_prospect;
            }
        } else if (standard_ < 6000 && !has_b_) {
            status = i < 11 ? status_first_team : i < 20 ? status_backup : status_prospect;
        } else {
            large_squad_ = true;
            // With a B club there are no prospect places at all: places 19 to 24 become backups
            // and prospects_ stays empty. In every layout the groups follow each other as first
            // team, backups, prospects, and place_players counts on that order.
            status = i < 19 ? status_rotation : has_b_ ? status_backup : status_prospect;
        }
        // Staff places keep the status that set_plan_template gave them.
        if (i < player_places) set_place_status(place, status);
    }
}

// Frees the places whose business is finished and sorts the freed player places into the three
// groups. A place that is kept joins no group, so no player is picked for it, and place_players
// steps over it in the same way.
void ASSESSMENT::clear_places()
{
    const DATE today = game_state().today;
    for (int i = 0; i < plan_places; ++i) {
        SHORTLIST_ENTRY& place = places()[static_cast<std::size_t>(i)];
        if (place.target >= 0) {
            const STAFF* target = t().staff.get(place.target);
            const bool dated = !DATE(place.date).is_before(today);
            // A place is kept while an offer is running, or until its date has passed if its
            // target still exists and has not retired.
            if (place.offer != -1 || (dated && target && target->club_job != job_retired_player)) continue;
            // The shortlist entry goes first, while the place still names the target.
            if (shortlists_.is_shortlisted(place.target, club_.id)) shortlists_.remove_player(place.target, club_.id, 3, 2);
        }
        place.target = -1;
        place.holder = -1;
        place.budget = 0;
        if (i >= player_places) continue;
        const int status = place_status(place);
        // First-team and rotation places form one group; from here on both are filled by the same
        // pick.
        if (status == status_first_team || status == status_rotation) first_places_.push_back(i);
        else if (status == status_backup) backup_places_.push_back(i);
        else if (status == status_prospect) prospect_places_.push_back(i);
    }
}

// Builds the pool of available players and puts them into a neutral state: unlisted, lowest
// status, in the first team. The later steps then only have to raise a status, list a player or
// send him down. While the human manager is on holiday the contracts and teams are left as he set
// them.
void ASSESSMENT::collect_squad()
{
    std::array<STAFF*, 50> members{};
    get_club_squad_list(&club_, members.data(), 0);
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    TRANSFER_MANAGER* market = get_transfer_manager();
    const std::int32_t staff_count = t().staff.size();
    for (STAFF* member : members) {
        if (!member || member->id >= staff_count || !t().players.get(member->player)) continue;
        // Someone who already has an entry in the club's plan is not collected, so he cannot be
        // picked for a second place.
        if (member->club_job == job_retired_player || shortlists_.find_entry(club_.id, member->id, 0, 0)) continue;
        const CONTRACT_EDIT c = edit(*member);
        // Players who asked for a transfer, or whose move is already arranged below, take no part
        // in the picks and keep their contract settings.
        if (!c.contract || (c.contract->listing_flags & contract_transfer_requested)) continue;
        if (market && market->is_transfer_arranged(member->id, nullptr)) continue;
        if (!holiday_) {
            c.contract->listing_flags = static_cast<std::uint8_t>(c.contract->listing_flags & ~(contract_listed | contract_listed_for_loan));
            // A provisional status. Anyone of 20 or more at a computer club stays "not needed"
            // unless a later step finds a use for him.
            c.status(member->age < 20 ? status_youngster : human_active_ ? 0 : status_not_needed);
            to_first_team(club_, *member);
        }
        // limit is how many days away from full training a player may be before he is left out of
        // this assessment.
        int limit = 150;
        INJURY_DAYS injury;
        const bool injured = service<PLAYER_FITNESS_SERVICES>().get_current_injury(*member, injury);
        // The higher the knock level, the more likely the draw is not zero, and the limit then
        // shrinks to 30 days however good the player is.
        if (random_number(service<INJURY_SERVICES>().get_knock_level(*member) + 1) != 0) {
            limit = 30;
        } else if (injured) {
            const int r = rate(*member, 0xFFFF, flags_ | 0x6C0);
            // A better player is waited for longer. With a standard of 8000, a rating of 8000
            // allows 400 days, 6000 allows 300, and 5999 stays at 150.
            if (r >= standard_) limit = 400;
            else if (r >= standard_ * 3 / 4) limit = 300;
        }
        const bool out_long = injured && injury.to_full_training >= limit;
        if (out_long || service<PLAYER_PROFILE_SERVICES>().get_retirement_status(*member) != 0) {
            // With a B club, just the players out for more than 300 days are sent down; others
            // left out here stay where they are.
            if (!has_b_ || injury.to_full_training > 300) to_reserves(club_, *member);
            if (human_active_) c.status(0);
            // He enters neither pool, so treat_left_over does not list, release or judge him in
            // this run.
            continue;
        }
        // A player on loan whose contract belongs to another club is borrowed.
        const bool on_loan_here = contracts.has_loan_contract(*member) && contracts.get_contract(*member) &&
                                  contracts.get_contract(*member)->club != club_.id;
        (on_loan_here ? loanees_ : squad_).push_back(member);
        // A full run counts happiness from zero; the later steps add to it or take from it.
        if (full_) c.happiness(0);
    }
}

// Fills picked with one player for each code, so picked[k] belongs to codes[k] and is null where
// nobody was found. The chosen leave the pool, which keeps one player from filling two places and
// gives the earlier picks the better choice.
void ASSESSMENT::pick(std::vector<STAFF*>& from, const std::vector<std::uint16_t>& codes, int flags, std::vector<STAFF*>& picked)
{
    picked.assign(codes.size(), nullptr);
    if (codes.empty()) return;
    service<MATCH_SERVICES>().pick_players_for_positions(from.data(), static_cast<int>(from.size()), codes.data(),
                                                         static_cast<int>(codes.size()), picked.data(), flags, &club_, picker_);
    for (STAFF* chosen : picked)
        if (chosen) from.erase(std::remove(from.begin(), from.end(), chosen), from.end());
}

// Decides what becomes of a player no pick wanted. One who is too weak may be released or transfer
// listed and goes to the reserves; one who is good enough goes there too, but may be loaned out or
// marked as a prospect. It must run after all three picks.
void ASSESSMENT::treat_left_over(STAFF& person)
{
    const PLAYER* player = t().players.get(person.player);
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    const STAFF_CONTRACT* held = contracts.get_contract(person);
    const bool big_name = player && player->world_reputation >= 5000;
    if (contracts.has_loan_contract(person) && held && held->club != club_.id) {
        // A well-known player is not sent down to a B club. At a club without one he goes to the
        // reserves like anyone else.
        if (!(has_b_ && big_name)) to_reserves(club_, person);
        return;
    }
    const CONTRACT_EDIT c = edit(person);
    if (!c.contract || person.club != club_.id) return;
    TRANSFER_MANAGER* market = get_transfer_manager();
    // Already on a free transfer, so there is nothing more to decide; a full run just makes him as
    // unhappy as possible.
    if (market && market->is_free_transfer_staff(person.id)) {
        if (full_) c.happiness(-100);
        return;
    }
    const int age = person.age;
    // The ability asked for rises with age. At a standard of 8000 it is -4 at age 15, 99 at age 20
    // and 307 at age 30, so a youngster is hardly ever too weak and a veteran easily is.
    const int bar = whole((age * 0.13 - 1.98) * standard_ * 0.02);
    // The lower mark, below which a weak player is put on the transfer list. A standard of 8000
    // gives 117 - 35 = 82.
    const int floor = standard_ / 68 - 35;
    // Half reputation and half ability. Current reputation 4000, potential 120, ability 100 and
    // club reputation 6000 give 1000 + 1500 + 1250 + 1500 = 5250.
    const int base = player ? whole(player->current_reputation * 0.25 + player->potential_ability * 12.5 +
                                    player->current_ability * 12.5 + club_.reputation * 0.25)
                            : 0;
    const int keeper = player ? player->goalkeeper_rating : 0;
    bool good_enough = true;
    bool established = true;
    // Only someone employed purely as a player is judged. Anyone with another job at the club,
    // such as a playing manager, remains good enough.
    if (person.club_job == job_player && judged(person, 1, base) < bar) {
        good_enough = false;
        const STAFF_CONTRACT& k = *c.contract;
        const int joined = game_state().today.days_since(person.club_joined);
        const int days_left = k.days_to_expiry();
        // An established player is worth selling, not giving away: on a fixed-term contract and
        // either fairly new or with 450 days left, or worth at least 50 times the club's
        // reputation, or worth his remaining wages. With 300 days left at a wage of 3000 that last
        // mark is 30000. The 64-bit product keeps long, high contracts from overflowing.
        established = (k.get_type() == contract_fixed_term &&
                       (joined <= 450 + person.personal_89[1] + person.personal_89[2] || days_left >= 450)) ||
                      person.value >= 50 * club_.reputation ||
                      person.value >= static_cast<std::int64_t>(days_left) * k.wage / 30;
        if (!established) {
            std::vector<std::int32_t> none;
            const bool in_deals = market && (market->get_player_offers(person.id, nullptr, 0) > 0 ||
                                             market->get_part_exchange_offers(person.id, nullptr) > 0);
            // A free release needs a daily run, a club without a human manager, no offers for the
            // player and a squad that is too big: more than 35 players at reputation 5000.
            if (!human_any_ && daily_ && !in_deals && market && squad_size() > club_.reputation / 500 + 25)
                market->add_free_transfer_staff(person.id, 0, -1);
        }
    }
    // Selling starts five players earlier than giving away: at reputation 5000 it takes more than
    // 30 in the squad.
    if (!good_enough && established && squad_size() > club_.reputation / 500 + 20) {
        if (full_) {
            c.happiness(-100);
            c.after_happiness(0, 0);
        }
        // Spares young unknowns from the transfer list. The age limit is 21 for an outfield player
        // and 25 for a goalkeeper rated 20, since 20 / 5 adds four years.
        const bool old_or_known = age > 21 + keeper / 5 || (player && player->current_reputation > club_.reputation / 2);
        if (!human_any_ && judged(person, 2, base) < floor && old_or_known) shortlists_.transfer_list_player(person.id, full_ ? 0 : 1);
    }
    if (!good_enough) {
        if (!(has_b_ && big_name)) to_reserves(club_, person);
        // The rest of the method deals with players who are good enough but found no place.
        return;
    }
    if (holiday_) return;
    if (full_) {
        c.happiness(-50);
        c.after_happiness(0, 0);
    }
    if (!(has_b_ && big_name)) to_reserves(club_, person);
    if (!has_b_ && !human_active_) {
        const int h = c.happiness();
        // The older the player, the less unhappy he must be to go on loan: at 18 happiness must be
        // -100, at 21 it must be -50 or lower, and from 24 any negative value will do.
        const bool outfield_loan = !is_goalkeeper(player) && age >= 18 && h < 0 && h <= age * 50 / 3 - 400;
        // The same scale moved two years up for goalkeepers: -100 at age 20, -50 at age 23.
        const bool keeper_loan = is_goalkeeper(player) && age >= 20 && h < 0 && h <= age * 50 / 3 - 433;
        if (outfield_loan || keeper_loan) {
            c.list_for_loan();
            if (age < 24) c.status(status_youngster);
        }
    } else if ((!is_goalkeeper(player) && age < 23) || (is_goalkeeper(player) && age < 27)) {
        // Where no loan is arranged, at a club with a B club or an active human manager, the young
        // are sorted by promise. Just three quarters of the base count and the mark lies 20
        // higher, so being good enough is not yet enough to be a prospect.
        c.status(judged(person, 1, base * 3 / 4) > bar + 20 ? status_prospect : status_youngster);
    }
}

// Raises first-team players to first-team or key status by how far each is ahead of the best
// alternative in the whole squad at his place. It runs before place_players, which respects the
// two statuses given here.
void ASSESSMENT::first_team_statuses()
{
    if (holiday_) return;
    const int flags = flags_ | (human_any_ ? 0x8100C0 : 0xC0);
    std::vector<const STAFF*> others;
    // Left-over players count as rivals too, so squad_ must still hold them at this point.
    for (const auto* list : {&first_, &backups_, &prospects_, &squad_})
        for (const STAFF* s : *list)
            if (s) others.push_back(s);
    // Everyone is rated at the places of the first-team players below, each at every such place in one call.
    // With the condition ignored a rating reads neither the contract nor the squad status the loop writes, and
    // changes nothing, so the ratings worked out first are the ones the loop would work out.
    const auto position_of = [&](std::size_t k) { return plan_.places[static_cast<std::size_t>(first_places_[k])].position; };
    // These are the same tests the loop below makes before it looks up a position. If the two
    // drifted apart, the loop could search for a code that was never rated and read outside its
    // row of the table.
    const auto rated_here = [&](const STAFF* person) { return person && person->club == club_.id && edit(*person).contract; };
    std::vector<std::uint16_t> codes;
    for (std::size_t k = 0; k < first_.size(); ++k)
        if (rated_here(first_[k]) && std::find(codes.begin(), codes.end(), position_of(k)) == codes.end()) codes.push_back(position_of(k));
    // One row for each person and one column for each different position, so person i at code c is
    // found at i * codes.size() + c.
    std::vector<int> ratings(others.size() * codes.size());
    if (!codes.empty())
        for (std::size_t i = 0; i < others.size(); ++i)
            service<MATCH_SERVICES>().get_player_position_ratings(*others[i], codes.data(), static_cast<int>(codes.size()), flags,
                                                                  club_.id, -1, rater_ ? rater_->id : -1,
                                                                  ratings.data() + i * codes.size());
    for (std::size_t k = 0; k < first_.size(); ++k) {
        STAFF* person = first_[k];
        if (!person || person->club != club_.id) continue;
        const CONTRACT_EDIT c = edit(*person);
        if (!c.contract) continue;
        const std::size_t code = static_cast<std::size_t>(std::find(codes.begin(), codes.end(), position_of(k)) - codes.begin());
        int a = 0, b = 0;
        for (std::size_t i = 0; i < others.size(); ++i) {
            const int r = ratings[i * codes.size() + code];
            // a becomes the player's own rating at his place and b the best of everyone else.
            if (others[i] == person) a = r;
            else b = std::max(b, r);
        }
        // A rival who is better counts as equal, so the lead below is not negative.
        b = std::min(a, b);
        // Half the lead in percent, then compressed and raised by 20. Ratings of 8000 and 6000
        // give 12, then 12 + 20 - 2 = 30; equal ratings give 20.
        int d = static_cast<std::int8_t>(whole((100 - static_cast<double>(b) / std::max(a, 1) * 100) * 0.5));
        d = d + 20 - d / 5;
        if (full_) {
            c.happiness(c.happiness() + d);
            c.after_happiness(0, std::min(d / 10, 100));
        }
        // With no lead d is 20 and the status stays as it was. Key status needs d of 30, that is a
        // best rival at no more than 76 percent of the player, and a rating above the club's
        // standard.
        if (d > 20) c.status(d > 29 && a > standard_ ? status_key : status_first_team);
    }
}

// Writes the picked players into the plan as holders and gives each the status of his place. It
// sets no targets: set_standards_and_needs decides whether a holder is good enough to close the
// place.
void ASSESSMENT::place_players()
{
    const DATE manager_joined = manager_ ? DATE(manager_->club_joined) : DATE();
    std::size_t next = 0;
    // Places are handed out in order by one shared counter. A null pick still uses up its place,
    // otherwise everyone after it would move to a position he was not picked for.
    const auto place_next = [&](STAFF* person, int group) {
        while (next < player_places && plan_.places[next].target >= 0) ++next;
        if (next >= player_places) return;
        SHORTLIST_ENTRY& place = places()[next++];
        if (!person) {
            place.holder = -1;
            place.target = -1;
            return;
        }
        place.holder = person->id;
        const CONTRACT_EDIT c = edit(*person);
        if (c.contract && !holiday_) {
            const int present = c.contract->get_squad_status();
            // In the first group a key or first-team status earned in first_team_statuses is kept,
            // so that a rotation place does not lower it.
            if (group != 0 || (present != status_key && present != status_first_team)) c.status(place_status(place));
        }
        // A player signed since the manager arrived gets 120 days from his joining day. If his
        // place is closed with him as target, clear_places leaves it alone until then.
        if (full_ && manager_ && DATE(person->club_joined).is_after(manager_joined))
            place.date = DATE(person->club_joined).add_days(120);
        const int h = c.happiness();
        const int jaded = service<INJURY_SERVICES>().get_jadedness(*person);
        const PLAYER* player = t().players.get(person->player);
        if (group == 1) {
            // Just the last player place, a goalkeeper's in each formation, sends a backup down.
            if (place.slot == 24 && (has_b_ || human_active_) && !is_manager(*person) && !large_squad_)
                to_reserves(club_, *person);
            if (jaded < -1000 && player && player->current_reputation < 4500 && h < -50) c.list_for_loan();
        } else if (group == 2) {
            if (!is_manager(*person) && !has_b_) to_reserves(club_, *person);
            // The draw moves the mark between -500 and about -800, so prospects in the same
            // condition are not all listed in the same run.
            if (jaded < -500 - random_number(300) && h < 0) c.list_for_loan();
        }
    };
    // The order must match the layout: first-team places, then backups, then prospects.
    for (STAFF* s : first_) place_next(s, 0);
    for (STAFF* s : backups_) place_next(s, 1);
    for (STAFF* s : prospects_) place_next(s, 2);
}

// Closes each place whose holder meets the standard by making him its own target. For the others
// it stores the standard a newcomer must reach and a need by which places can be compared. It
// reads plan_.reputation, so set_plan_reputation has to come first.
void ASSESSMENT::set_standards_and_needs()
{
    const int s = std::min(standard_, 36000);
    const int r = plan_.reputation;
    for (int i = 0; i < player_places; ++i) {
        SHORTLIST_ENTRY& place = places()[static_cast<std::size_t>(i)];
        // The place was kept by clear_places and its search is still going on.
        if (place.target >= 0) continue;
        const int status = place_status(place);
        const bool keeper = place.position == 1;
        STAFF* holder = database_tables().staff.get(place.holder);
        // An empty goalkeeper place asks for less, 6000 where the others ask for 8000, so that
        // someone can be found at all.
        const int s1 = keeper && !holder ? whole(s * 0.75) : s;
        if (!holder) {
            place.standard = s1;
            place.target = -1;
            place.budget = 0;
            double need;
            switch (status) {
            case status_key: need = s1 * 2.5 + r; break;
            case status_first_team: need = s1 * 2.0 + r; break;
            case status_rotation: need = s1 * 1.8 + r; break;
            case status_backup:
            case status_prospect: need = s1 * 0.8; break;
            default: need = s1 * 0.5; break;
            }
            // The need of an empty goalkeeper place is tripled. With a standard of 8000 and
            // reputation 5000, a first-team goalkeeper gives (12000 + 5000) * 3 = 51000 against
            // 21000 for an outfield place.
            place.need = whole(need) * (keeper ? 3 : 1);
            continue;
        }
        const CONTRACT_EDIT c = edit(*holder);
        const PLAYER* player = t().players.get(holder->player);
        int a;
        if (status == status_first_team || status == status_rotation) {
            if (full_ && c.contract) {
                c.happiness(std::min(c.happiness() + 50, 100));
                c.after_happiness(0, 10);
            }
            to_first_team(club_, *holder);
            a = rate(*holder, place.position, flags_ | (human_any_ ? 0x8100C0 : 0xC0));
            // In the first 200 days of the game holders are rated higher, which holds back early
            // buying: by 1.25 on day 0, 1.125 on day 100 and nothing from day 200.
            if (days_since_start_ < 200) a = whole(a * (1.25 - days_since_start_ * 0.00125));
        } else if (status == status_backup) {
            to_first_team(club_, *holder);
            a = rate(*holder, place.position, flags_ | 0x1C0);
        } else {
            // A playing manager stays with the first team, and so does a well-known player who
            // would otherwise go to a B club.
            if (status == status_prospect && !is_manager(*holder) && (!has_b_ || !player || player->world_reputation < 5000))
                to_reserves(club_, *holder);
            a = rate(*holder, place.position, flags_ | 0x100);
        }
        a = std::clamp(a, -10000, 60000);
        const STAFF_CONTRACT* k = c.contract;
        const std::uint32_t g = k ? static_cast<std::uint32_t>(std::int32_t{k->grievances}) : 0;
        // Even a good enough holder leaves his place open if he has grievances, unless none of
        // them is in the 0x101 bits and his contract runs for at least another year.
        const bool settled = !k || g == 0 || (!(g & 0x101) && k->days_to_expiry() >= 365);
        if (a >= s1 && settled) {
            place.target = place.holder;
            continue;
        }
        if (k && full_) {
            // Unhappiness follows the shortfall: a rating of 6000 against 8000 takes off 25. The
            // lines below then lift the result to at least 25 for first-team and rotation places
            // and 0 for the others.
            c.happiness(c.happiness() + whole((1 - static_cast<double>(a) / s1) * -100));
            if (status == status_first_team || status == status_rotation) {
                if (c.happiness() < 25) c.happiness(25);
            } else if (c.happiness() < 0) {
                c.happiness(0);
            }
        }
        if (k && status == status_prospect && !holiday_) c.status(status_youngster);
        place.standard = s1;
        place.budget = 0;
        // The worse the holder, the more the club's reputation counts: at a standard of 8000 a
        // rating of 6000 gives 0.5, 4000 gives 0.75, and 2000 or less gives 1. The floor of 1000
        // keeps a tiny standard from distorting the ratio.
        const double u = std::clamp(1.25 - static_cast<double>(a) / std::max(s1, 1000), 0.5, 1.0);
        const double gap = s1 - a;
        double need;
        switch (status) {
        // A holder lowers the need well below that of an empty place. For a first-team place with
        // 6000 against 8000 and reputation 5000 it is 2 * 2000 + 0.5 * 5000 = 6500, against 21000
        // when empty.
        case status_key: need = 2.5 * gap + u * r; break;
        case status_first_team: need = 2.0 * gap + u * r; break;
        case status_rotation: need = 1.8 * gap + u * r; break;
        case status_backup:
        case status_prospect: need = 0.8 * gap; break;
        default: need = 0.5 * gap; break;
        }
        place.need = whole(need);
    }
}

// Matches the club's staff to the fifteen staff places by job, and judges each against a fifth of
// the squad's standard. Members who already have an entry in the plan are left out of the
// matching.
void ASSESSMENT::staff_places()
{
    std::vector<STAFF*> listed;
    const auto list = [&](std::int32_t id) {
        STAFF* person = database_tables().staff.get(id);
        if (person && !shortlists_.find_entry(club_.id, id, 1, 0)) listed.push_back(person);
    };
    list(club_.assistant_manager);
    for (std::size_t at = 0; at < std::extent_v<decltype(CLUB::coaches)>; ++at) list(club_.coaches[at]);
    for (std::size_t at = 0; at < std::extent_v<decltype(CLUB::physios)>; ++at) list(club_.physios[at]);
    for (std::size_t at = 0; at < std::extent_v<decltype(CLUB::scouts)>; ++at) list(club_.scouts[at]);
    const int s = std::min(standard_ / 5, 5000);
    const MANAGER_JOB_CALLS& jobs = service<MANAGER_JOB_CALLS>();
    for (int i = player_places; i < plan_places; ++i) {
        SHORTLIST_ENTRY& place = places()[static_cast<std::size_t>(i)];
        place.flags = static_cast<std::uint8_t>(place.flags & ~1);
        place.budget = 0;
        // The need of an empty place, replaced below if someone holds it. At a club standard of
        // 8000, s is 1600 and this is 4000.
        place.need = whole(s * 2.5);
        // An offer is running for this place, so its standard, holder and target stay as they are.
        if (place.offer != -1) continue;
        place.standard = s;
        const auto fits = [&](int job) {
            switch (place.kind) {
            // Assistant managers, reserve managers and coaches each come under two job codes, and
            // both fill the place. Every other kind needs an exact match.
            case job_assistant_manager: return job == 6 || job == 13;
            case job_reserve_team_manager: return job == 7 || job == 14;
            case job_coach: return job == 8 || job == 15;
            default: return job == place.kind;
            }
        };
        const auto found = std::find_if(listed.begin(), listed.end(), [&](const STAFF* p) { return fits(p->club_job); });
        if (found == listed.end()) continue;
        STAFF* holder = *found;
        *found = listed.back();
        listed.pop_back();
        place.holder = holder->id;
        // Without a manager market to judge him, the holder is the place's answer.
        const int rating = jobs.exists() ? jobs.rate_staff_for_job(*holder, club_, picker_, place.kind) : s;
        if (rating >= s) {
            place.target = place.holder;
            place.need = 0;
        } else if (new_regime_ && !service<CONTRACT_OFFER_CALLS>().find_contract_offer(holder->id, club_.id, nullptr, nullptr)) {
            // A new manager does without a member short of the standard whom the club has not offered terms.
            if (TRANSFER_MANAGER* market = get_transfer_manager()) market->remove_staff_from_club(holder->id, club_.id);
            // The place is fetched again by index, so the write does not rely on a reference taken
            // before the market removed the member.
            SHORTLIST_ENTRY& left = places()[static_cast<std::size_t>(i)];
            left.holder = -1;
            left.target = -1;
        } else {
            place.target = -1;
            // The need covers just the shortfall: 1200 against 1600 gives 1000, where an empty
            // place has 4000.
            place.need = whole((s - rating) * 2.5);
        }
    }
}

// Carries out the assessment in a fixed order: settle who decides, free the places, gather the
// squad, pick the three groups, deal with the rest, and then grade and place the chosen. Each step
// relies on the members filled by the ones before it.
void ASSESSMENT::run()
{
    plan_.days_since_assessment = 0;
    // A first slot of 0xFF marks places that were never laid out, so even a daily run becomes a
    // full one.
    if (!plan_.places.empty() && plan_.places[0].slot == 0xFF) full_ = 1;
    if (plan_.places.size() != plan_places) places().assign(plan_places, new_shortlist_entry());
    if (!plans_at_all()) return;
    plan_.state = 1;
    manager_ = get_club_manager(&club_);
    holiday_ = human_any_ && manager_ && service<HUMAN_MANAGER_SERVICES>().is_on_holiday(*manager_);
    // A human's club is judged through its assistant manager, so the human manager's own record
    // does not steer the picks.
    picker_ = human_any_ ? get_club_assistant_manager(&club_) : manager_;
    rater_ = human_any_ ? get_club_assistant_manager(&club_) : nullptr;
    flags_ = human_active_ ? 0x800 : 0x1802;
    standard_ = service<SCOUTING_SERVICES>().get_club_player_standard(club_, nullptr, nullptr);
    std::int32_t continental = club_.continental_comp_id;
    // For a club below reputation 5000 the UEFA Cup does not count as continental football, and so
    // does not lead to the rotation layout.
    if (continental >= 0 && continental == UEFA_CUP && club_.reputation < 5000) continental = -1;
    continental_ = continental >= 0;
    days_since_start_ = game_state().today.days_since(game_state().game_start_date);
    // This writes to the club's own entry in plans_, while the needs read plan_.reputation; plan_
    // therefore has to be that same entry.
    shortlists_.set_plan_reputation(club_.id);

    lay_out_places();
    clear_places();
    collect_squad();

    const auto codes = [&](const std::vector<int>& places) {
        std::vector<std::uint16_t> out;
        for (const int i : places) out.push_back(static_cast<std::uint16_t>(plan_.places[static_cast<std::size_t>(i)].position));
        return out;
    };
    // The first team chooses from the whole pool, the backups from what it leaves. Swapping the
    // two would give the backups the better players.
    pick(squad_, codes(first_places_), flags_ | (human_any_ ? 0xC100C0 : 0xC0), first_);
    pick(squad_, codes(backup_places_), flags_ | 0x1C0, backups_);
    squad_.insert(squad_.end(), loanees_.begin(), loanees_.end());
    std::vector<STAFF*> older;
    for (STAFF* s : squad_) {
        const PLAYER* player = t().players.get(s->player);
        // Prospects may be at most 22, or 26 for a goalkeeper rated 20. Older players are set
        // aside for this pick.
        if (s->age > 22 + (player ? player->goalkeeper_rating : 0) / 5) older.push_back(s);
    }
    for (STAFF* s : older) squad_.erase(std::remove(squad_.begin(), squad_.end(), s), squad_.end());
    pick(squad_, codes(prospect_places_), flags_ | 0x100, prospects_);
    // The older ones come back into the pool, so that they too are dealt with as left over and
    // count as rivals in first_team_statuses.
    squad_.insert(squad_.end(), older.begin(), older.end());
    for (STAFF* s : squad_) treat_left_over(*s);
    first_team_statuses();
    place_players();
    set_standards_and_needs();
    staff_places();
}

// damp(T, f): a wage above T keeps only the share f of what it has above T.
std::int32_t damp(std::int32_t wage, std::int32_t threshold, double share)
{
    // A wage of 24000 with a threshold of 20000 and a share of 0.25 becomes 21000; a wage at or
    // below the threshold is unchanged.
    return wage > threshold ? threshold + whole((wage - threshold) * share) : wage;
}

}  // namespace

void SHORTLIST_MANAGER::set_plan_template(CLUB_PLAN& plan) const
{
    if (plan.places.size() != plan_places) edit_places(plan).assign(plan_places, new_shortlist_entry());
    // A formation outside 1 to 9 falls back to the first column, so the lookup stays inside the
    // table.
    const std::size_t column = plan.formation >= 1 && plan.formation <= 9 ? plan.formation : 0;
    for (std::size_t i = 0; i < plan_places; ++i) {
        SHORTLIST_ENTRY& place = edit_places(plan)[i];
        if (i < player_places) {
            // Kind 11 marks a player place. What sets one apart from another is its position,
            // which staff places leave at 0.
            place.kind = 11;
            place.position = static_cast<std::int16_t>(formation_templates[i][column]);
        } else {
            place.kind = staff_place_kinds[i - player_places];
            place.position = 0;
            // Clears the upper three status bits and sets the lowest, which gives staff places
            // status 1. The remaining flags are kept.
            place.flags = static_cast<std::uint8_t>((place.flags & ~0x1C) | 0x02);
        }
    }
}

// Works out the pull the needs are weighted with, from attendance, the manager's and the
// chairman's characters and the club's reputation. The result is not below that reputation unless
// the cap of 10000 cuts it.
void SHORTLIST_MANAGER::set_plan_reputation(std::int32_t club_id)
{
    const DATABASE_TABLES& t = database_tables();
    CLUB* club = database_tables().clubs.get(club_id);
    if (!club || static_cast<std::size_t>(club_id) >= plans_.size()) return;
    // An average attendance of 20000 gives 2000 + 4500 = 6500 to start from.
    std::int64_t r = club->average_attendance / 10 + 4500;
    const STAFF* manager = get_club_manager(club);
    const NON_PLAYER* manager_record = manager ? t.non_players.get(manager->non_player) : nullptr;
    if (manager && !service<MANAGER_SERVICES>().is_human_managed_club(*club, 1, 1, nullptr, 0)) {
        // Each point of difference between the manager's two values shifts the result by 1.25
        // percent, so 8 points make a tenth. A human's club skips this step.
        const int n = manager_record ? manager_record->hidden_28[1] : 0;
        r = static_cast<std::int64_t>(std::trunc(static_cast<double>(r) * (1 + 0.0125 * (manager->personal_87 - n))));
    }
    const STAFF* chairman = t.staff.get(club->chairman);
    if (const NON_PLAYER* record = chairman ? t.non_players.get(chairman->non_player) : nullptr) {
        // The chairman weighs more than the manager: one sixtieth for each point of difference,
        // then 2.5 percent for each point his other value lies above or below 10.
        r = static_cast<std::int64_t>(std::trunc(static_cast<double>(r) * (1 + (chairman->personal_87 - record->hidden_28[1]) / 60.0)));
        r = static_cast<std::int64_t>(std::trunc(static_cast<double>(r) * (1 + 0.025 * (record->hidden_31[1] - 10))));
    }
    // The cap also makes sure that the value fits the 16-bit field it is stored in.
    r = std::clamp<std::int64_t>(std::max<std::int64_t>(r, club->reputation), INT16_MIN, 10000);
    plans_[static_cast<std::size_t>(club_id)].reputation = static_cast<std::int16_t>(r);
}

// The entry point for the other passes. They use daily 1 with full 0 during the game, and daily 0
// with full 1 to build a plan from scratch.
void SHORTLIST_MANAGER::assess_squad(CLUB_PLAN& plan, std::int32_t club_id, int daily, int full)
{
    CLUB* club = database_tables().clubs.get(club_id);
    if (!club) return REPORT_ERROR();
    ASSESSMENT(*this, plan, *club, daily, full).run();
}

std::int32_t damp_starting_wage(std::int32_t wage, const CLUB& club)
{
    const std::int32_t n = club.nation;
    // A nation missing from the database has a negative id. Without this check it would match a
    // club that has no nation.
    const auto is = [n](std::int32_t nation) { return nation >= 0 && n == nation; };
    const bool professional = club.professional_status == 1;
    // Damped twice, so the part above 2500 is cut to a quarter in all: 5000 becomes 3000 and then
    // 2750.
    if (is(SOUTH_KOREA)) return damp(damp(wage, 1000, 0.5), 2500, 0.5);
    if (is(GERMANY) || is(FRANCE) || is(SCOTLAND) || is(HOLLAND)) return damp(wage, 20000, 0.25);
    if (is(SWEDEN)) return damp(wage, professional ? 500 : 250, 0.25);
    if (is(WALES) || is(FINLAND) || is(REPUBLIC_OF_IRELAND) || is(NORTHERN_IRELAND)) return damp(wage, professional ? 200 : 100, 0.15);
    if (is(DENMARK) || is(NORWAY)) return damp(wage, professional ? 350 : 250, 0.1);
    if (is(BELGIUM) || is(PORTUGAL)) {
        // A lower limit that grows with the square of reputation: at 5000 it is 11 * 11 * 5 = 605,
        // which a professional club's damping then turns into 521.
        const std::int32_t least = (club.reputation / 500 + 1) * (club.reputation / 500 + 1) * 5;
        return damp(std::max(wage, least), professional ? 500 : 250, 0.2);
    }
    if (is(ENGLAND) || is(ITALY) || is(SPAIN) || is(JAPAN) || is(UNITED_STATES)) return wage;
    return damp(wage, 25000, 0.25);
}

// Renews one club during the game: a daily assessment followed by the purchase planning. The facts
// both walks read are copied for the first club of the day, and for later clubs just the people
// this club's assessment could have touched are copied again.
void SHORTLIST_MANAGER::update_club(std::int32_t club)
{
    if (club < 0 || static_cast<std::size_t>(club) >= plans_.size()) return;
    // Both walks hold what they read first from the day's first renewal on (the whole walk its candidate facts,
    // the sampled one what its sighting tests read). Between two renewals the morning writes to the records those
    // copies read only through an assessment: its squad's contracts (statuses, listings), the moves between the
    // club's two teams, its own and its affiliate's, and the staff it lets go. Everyone the two teams name before
    // the assessment or after it is noted again.
    const GAME_STATE& state = game_state();
    const std::int32_t day = state.today.days_since(state.game_start_date);
    // True if today's copy already exists. A copy from another day is not used, so the first club
    // of a new day makes a fresh one.
    const bool held = whole_renewals_ ? renewal_facts_ && !candidate_facts_.empty() && renewal_facts_day_ == day
                                      : !sighting_.empty() && sighting_day_ == day;
    std::vector<std::int32_t>& named = renoted_people_;
    named.clear();
    const auto name_people = [&] {
        CLUB* side = database_tables().clubs.get(club);
        if (!side) return;
        int is_parent = 0;
        for (const CLUB* team : {side, get_affiliated_club(side, &is_parent, 0)}) {
            if (!team) continue;
            named.push_back(std::int32_t{team->manager});
            named.push_back(std::int32_t{team->assistant_manager});
            for (std::size_t at = 0; at < std::extent_v<decltype(CLUB::squad)>; ++at) named.push_back(std::int32_t{team->squad[at]});
            for (std::size_t at = 0; at < std::extent_v<decltype(CLUB::coaches)>; ++at) named.push_back(std::int32_t{team->coaches[at]});
            for (std::size_t at = 0; at < std::extent_v<decltype(CLUB::scouts)>; ++at) named.push_back(std::int32_t{team->scouts[at]});
            for (std::size_t at = 0; at < std::extent_v<decltype(CLUB::physios)>; ++at) named.push_back(std::int32_t{team->physios[at]});
        }
    };
    // Names are taken before the assessment because it may remove people who could not be found
    // through the club afterwards.
    if (held) name_people();
    drop_departed_targets(club);
    assess_squad(plans_[static_cast<std::size_t>(club)], club, 1, 0);
    // And again after it, for those who appear in either team only now. Duplicates in the list
    // just mean that someone is noted twice.
    if (held) name_people();
    if (!whole_renewals_) {
        // The first copy of the day is made after the assessment, so it already contains this
        // club's changes and nobody needs noting again.
        if (!held) {
            note_sighting_facts();
        } else {
            for (const std::int32_t person : named) renote_sighting(person);
        }
        return plan_purchases(club, 1);
    }
    if (!held) {
        note_candidate_facts();
        // Marks the candidate facts as belonging to the daily renewals, which is how end_renewals
        // knows that it has to drop them.
        renewal_facts_ = true;
        renewal_facts_day_ = day;
    } else {
        for (const std::int32_t person : named) renote_candidate(person);
    }
    plan_purchases(club, 0);
}

// Candidate facts are dropped if the renewals made them; create_initial_shortlists makes its own
// and drops them itself.
void SHORTLIST_MANAGER::end_renewals()
{
    if (renewal_facts_) drop_candidate_facts();
    drop_sighting_facts();
}

// The pass before the game. All clubs are assessed first, then missing wages and starting values
// are filled in, and last each club plans its purchases, so the searches meet finished squads and
// prices.
void SHORTLIST_MANAGER::create_initial_shortlists()
{
    DATABASE_TABLES& t = database_tables();
    const int clubs = t.clubs.size();
    // The clubs in id order, with the progress shown at every 100th.
    const auto walk = [&](const char* text, auto&& step) {
        char message[100];
        format_message(message, sizeof message, text);
        for (int i = 0; i < clubs; ++i) {
            if (i % 100 == 0) show_progress(message, i, clubs, -1);
            step(i);
        }
    };
    walk("Assessing Club Squads", [&](std::int32_t club) {
        if (static_cast<std::size_t>(club) < plans_.size()) assess_squad(plans_[static_cast<std::size_t>(club)], club, 0, 1);
    });

    char message[100];
    format_message(message, sizeof message, "Creating Shortlists");
    show_progress(message, 0, clubs, -1);
    const CONTRACT_VALUE_SERVICES& values = service<CONTRACT_VALUE_SERVICES>();
    for (STAFF& person : t.staff) {
        CLUB* club = t.clubs.get(person.club);
        int is_parent = 0;
        // Someone at a B club is looked up with the parent club, whose contract, nation and
        // reputation then decide his wage and value.
        if (CLUB* partner = club ? get_affiliated_club(club, &is_parent, 0) : nullptr; partner && is_parent == 0) club = partner;
        STAFF_CONTRACT* contract = club ? values.edit_contract_with_club(person, *club) : nullptr;
        // A wage of -1 means that none has been set; a wage already present is left alone.
        if (club && contract && contract->wage == -1) {
            std::int32_t wage = static_cast<std::int32_t>(
                STAFF_CONTRACT::default_staff_contract(person, club, 1, contract->get_squad_status(), 11, 0));
            // Just players and staff from abroad have their wage damped; someone from the club's
            // own nation gets the default in full.
            if (club->nation >= 0 && club->nation != person.nation) wage = damp_starting_wage(wage, *club);
            contract->wage = wage;
        }
        std::int32_t value = 0;
        if (t.players.get(person.player) && values.get_starting_value(person, club, &value)) person.value = value;
    }
    refresh_candidate_index();
    // The plans change none of the facts the searches read first: copied once, they serve every club's search.
    note_candidate_facts();
    // One slot for each staff record, kept for the length of this pass so that work done for one
    // club's search can serve the next.
    pass_valuations_.assign(static_cast<std::size_t>(std::max(t.staff.size(), 0)), KEPT_VALUATION{});
    pass_terms_.assign(pass_valuations_.size(), KEPT_TERMS{});
    // Its destructor clears the copied facts and both tables however the function is left, even
    // through an exception.
    struct DROP {
        SHORTLIST_MANAGER& shortlists;
        ~DROP()
        {
            shortlists.drop_candidate_facts();
            shortlists.pass_valuations_ = {};
            shortlists.pass_terms_ = {};
        }
    } drop{*this};
    walk("Creating Shortlists", [&](std::int32_t club) { plan_purchases(club); });
    show_progress(message, clubs, clubs, -1);
}

// Throws one club's plan away and builds it anew with a full assessment, then brings the values of
// its squad up to date.
void SHORTLIST_MANAGER::rebuild_club_plan(std::int32_t club_id)
{
    DATABASE_TABLES& t = database_tables();
    CLUB* club = t.clubs.get(club_id);
    if (!club || is_national_team(club) || static_cast<std::size_t>(club_id) >= plans_.size()) return;
    // Facts the morning's renewals held are not this walk's.
    end_renewals();
    drop_departed_targets(club_id);
    std::vector<SHORTLIST_PAIR> pairs;
    get_club_shortlist(club_id, pairs);
    // The club's old shortlist pairs leave the index before the assessment rewrites the places
    // they came from.
    for (const SHORTLIST_PAIR& pair : pairs) remove_from_index(pair.person, pair.club);
    assess_squad(plans_[static_cast<std::size_t>(club_id)], club_id, 0, 1);
    const MANAGER_SERVICES& managers = service<MANAGER_SERVICES>();
    // A club actively run by a human gets its assessment but no purchases planned for it.
    if (!managers.is_human_managed_club(*club, 0, 1, nullptr, 0)) plan_purchases(club_id);
    const bool human = managers.is_human_managed_club(*club, 1, 1, nullptr, 0);
    const STAFF* manager = get_club_manager(club);
    const HUMAN_MANAGER_SERVICES& humans = service<HUMAN_MANAGER_SERVICES>();
    // A human manager on holiday can ask for his prices to be kept. The loop then skips contracts
    // without the automatic price flag and revalues the others.
    const bool keeps_prices = human && manager && humans.is_on_holiday(*manager) && humans.get_holiday_setting(0, *manager) != 0;
    const CONTRACT_VALUE_SERVICES& values = service<CONTRACT_VALUE_SERVICES>();
    for (std::size_t at = 0; at < sizeof(club->squad) / sizeof(club->squad[0]); ++at) {
        const RECORD_LINK id = club->squad[at];
        STAFF* member = t.staff.get(id);
        if (!member || std::int32_t{id} >= t.staff.size()) continue;
        if (keeps_prices) {
            const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(*member, *club);
            if (contract && !(contract->listing_flags & contract_automatic_price)) continue;
        }
        std::int32_t value = 0;
        // If no value can be worked out, the old one stays.
        if (values.get_player_value(*member, *club, &value)) member->value = value;
    }
}
