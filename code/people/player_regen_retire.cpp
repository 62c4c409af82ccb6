// Retirement decisions, the evening's carrying out, the job changes and the hand-out of coaching records.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/random.h"
#include "base/report.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/records/club_squad.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/people_order.h"
#include "code/database/records/database_tables.h"
#include "code/people/injury.h"
#include "code/people/player_regen.h"
#include "code/people/player_stats.h"
#include "code/services/competitions.h"
#include "code/services/contract_lookups.h"
#include "code/services/contracts.h"
#include "code/services/manager_jobs.h"
#include "code/services/manager_tenure.h"
#include "code/services/managers.h"
#include "code/services/regen_world.h"
#include "code/services/service_slot.h"

namespace {

DATABASE_TABLES& db() { return database_tables(); }
const DATE& today() { return game_state().today; }

// These lookups are tested for null by the decision code: no playing record marks a non-player, no
// club an unattached person.
PLAYER* player_of(const STAFF& s) { return db().players.get(s.player); }
NON_PLAYER* coaching_of(const STAFF& s) { return db().non_players.get(s.non_player); }
CLUB* club_of(const STAFF& s) { return db().clubs.get(s.club); }
const NATION* nation_of(const STAFF& s) { return db().nations.get(s.nation); }

const STAFF_CONTRACT* main_contract(const STAFF& s) { return service<CONTRACT_MANAGER_SERVICES>().get_contract(s); }

bool in_running_league(const CLUB* club)
{
    // The division is tested before the competition service is asked, so a club with a negative
    // division never reaches comp_exists().
    return club && club->division >= 0 && service<COMPETITION_SERVICES>().comp_exists(club->division);
}

bool human_club(const CLUB* club)
{
    return club && service<MANAGER_SERVICES>().is_human_managed_club(*club, 1, 1, nullptr, 0);
}

// A day of the year beyond the year's end wraps as the rules say: a random day early in the next year.
DATE day_in_year(int day, int year, int wrap_limit)
{
    // The overshoot is thrown away, not carried over: day 380 with a wrap_limit of 60 gives a
    // fresh random_number(60) in the next year, not day 15.
    if (day > 365) return DATE::DATE_from_day_of_year(static_cast<std::int16_t>(random_number(wrap_limit)), static_cast<std::uint16_t>(year + 1));
    return DATE::DATE_from_day_of_year(static_cast<std::int16_t>(day), static_cast<std::uint16_t>(year));
}

int days_since_joined(const STAFF& s)
{
    // Years count as 365 days, so leap days are ignored. Joined on day 300 and seen on day 10 of
    // the next year gives 365 + 10 - 300 = 75. A joining date still ahead gives a negative number.
    const DATE joined = s.club_joined;
    return (today().year - joined.year) * 365 + today().day - joined.day;
}

bool natural(std::int8_t rating) { return rating >= 20; }

// The age limit of a player's position.
int position_limit(const PLAYER& p)
{
    // The first match wins, so a goalkeeper rating of 15 gives 34 even if he also rates as a
    // striker. Callers turn away age <= limit, so such a player is first judged at 35.
    if (p.goalkeeper_rating >= 15) return 34;
    if (p.striker_rating >= 15 || p.attacking_midfielder_rating >= 15) return 30;
    return 31;
}

// The age limit of a non-player by his job.
int staff_limit(const STAFF& s)
{
    // The club job decides when he has one; the national job counts only when the club job is 0.
    const int job = s.club_job != 0 ? s.club_job : s.national_job;
    switch (job) {
    // The limit is drawn anew on each call, so the same chairman of 73 may be over it in one scan
    // and under it in the next.
    case job_chairman:
    case job_managing_director:
    case job_director_of_football: return 70 + random_number(10);
    case job_coach:
    case job_scout: return 60 + random_number(5);
    // Anyone attached to a club or a national side gets the later limit, starting at 61; an
    // unattached person can go from 56.
    default: return s.club >= 0 || s.national_side >= 0 ? 61 + random_number(5) : 55 + random_number(10);
    }
}

bool decide_staff(const STAFF& s, RETIREMENT_ENTRY& e)
{
    // Both callers come here only for people without a playing record, so somebody without a
    // coaching record either has nothing left to do and retires whatever his age.
    if (!coaching_of(s)) {
        e.kind = retire_staff;
        return true;
    }
    if (s.age > staff_limit(s)) {
        e.kind = retire_staff;
        return true;
    }
    return false;
}

}  // namespace

// ---- dates ----------------------------------------------------------------------------------------------------

void settle_retirement_dates(DATE& announcement, DATE& retirement)
{
    // The order matters: a retirement before its announcement is first moved up to it, and only
    // then is the gap measured. Days 100 and 130 are 30 days apart, so the announcement moves to
    // 130. Afterwards the two dates are equal or at least 45 days apart.
    if (retirement < announcement) retirement = announcement;
    if (retirement.days_since(announcement) < 45) announcement = retirement;
}

// Picks both dates from the season calendar of the key nation, falling back to tomorrow or a day
// soon when there is no calendar to use. The kind is left to the caller.
void PLAYER_REGEN::fill_dates(const STAFF& s, RETIREMENT_ENTRY& e, bool first) const
{
    e.person = s.id;
    e.club = s.club >= 0 ? s.club : -1;
    e.announced = 0;
    const CLUB* club = club_of(s);
    const NATION* nation = nation_of(s);
    const DATE tomorrow = today().add_days(1);
    if (!club && !nation) {
        e.announcement = tomorrow;
        e.retirement = tomorrow;
        return;
    }
    // The club's country goes before the person's own, so a foreigner retires by the season of the
    // league he works in.
    const int key = club ? get_club_key_nation(club) : find_key_nation(nation);
    if (key < 0 || key > 34) {
        if (first) {
            e.announcement = tomorrow;
            e.retirement = tomorrow;
        } else {
            // One date serves for both, so no separate period between announcement and retirement
            // arises here.
            const DATE when = day_in_year(today().day + random_number(20), today().year, 10);
            e.announcement = when;
            e.retirement = when;
        }
        return;
    }
    if (first && !club) {
        e.announcement = tomorrow;
        e.retirement = tomorrow;
        return;
    }
    // Between tomorrow and about three months ahead. This is provisional, since
    // settle_retirement_dates() may still move it to the retirement day.
    DATE announcement = day_in_year(today().day + 1 + random_number(95), today().year, 60);
    const KEY_NATION& calendar = get_key_nation(key);
    const DATE season_end = calendar.season_end;
    int end_year = today().year;
    // Only the day of season_end is used, not its year. With today on day 200 and a season ending
    // on day 150, this year's end has passed, so next year's is taken.
    if (season_end.day < today().day) ++end_year;
    // The retirement falls on the season's last day or within the weeks after it. If that passes
    // day 365, day_in_year() draws a day early in the following year.
    DATE retirement = day_in_year(season_end.day + random_number(30), end_year, 30);
    settle_retirement_dates(announcement, retirement);
    e.announcement = announcement;
    e.retirement = retirement;
}

// ---- decisions ------------------------------------------------------------------------------------------------

bool PLAYER_REGEN::decide_retirement(const STAFF& s, RETIREMENT_ENTRY& e) const
{
    // Clears whatever the caller's entry held. On a refusal the kind may still have been set, so
    // the entry counts only when the method returns true.
    e = RETIREMENT_ENTRY{};
    const PLAYER* p = player_of(s);
    const int age = s.age;
    bool yes = false;
    if (!p) {
        yes = decide_staff(s, e);
    } else {
        const CLUB* club = club_of(s);
        const STAFF_CONTRACT* d = club ? service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(s, *club) : nullptr;
        // A player without a contract at his club counts as deeply unhappy: -100 meets every
        // "happiness < 0" test below.
        const int happiness = d ? d->playing_time_satisfaction : -100;
        int limit = position_limit(*p);
        // This exit uses the plain limit. The reductions that follow cannot bring in a younger
        // player; they only make the later tests harsher for one already past it.
        if (age <= limit) return false;
        // Lowering the limit widens the gap used below. For a striker of 34 with reputation 8000,
        // a limit of 30 gives a standing of about 5600, above the 5500 bar, while 29 gives about
        // 5000, below it.
        if (age > 33 && (!d || (d->grievances != 0 && (natural(p->striker_rating) || natural(p->attacking_midfielder_rating) ||
                                                      d->get_squad_status() == 7))))
            --limit;
        // The wage bar rises with personal_89[0]: a value of 10 sets it at 750 * 20 = 15000. The
        // contract must also run beyond this year. A value under 6 lowers the limit twice.
        if (club && d && d->wage > 750 * (s.personal_89[0] + 10) && DATE(d->end_date).year > today().year) {
            --limit;
            if (s.personal_89[0] < 6) --limit;
        }
        // Reputation loses 7.5% for each year past the limit.
        const int standing = static_cast<int>((1.0 - 0.075 * (age - limit)) * p->current_reputation);
        const NATION* nation = nation_of(s);
        e.kind = retire_decided;
        // The first match decides, so the order carries the rule. The cases above the 5500 test
        // retire even a famous player; those below it concern only players of lesser standing.
        // Moving that test up would keep well-known veterans playing past 45.
        if (age > 45) yes = true;
        else if (age > 34 && !club && days_since_joined(s) > 65) yes = true;
        else if (age > limit + 2 && age > 31 && d && d->contentment > 5) yes = true;
        else if (age > limit + 3 && !club) yes = true;
        else if (age > limit + 3 && club && d && d->days_to_expiry() < 300 && happiness < 50 &&
                 (coaching_of(s) || (random_number(20) < s.personal_87 && p->current_ability < 0.85 * p->potential_ability)))
            yes = true;
        else if (standing > 5500) yes = false;
        else if ((club && !in_running_league(club)) || (!club && nation && nation->selection_flags == 0)) {
            // Outside the running leagues a draw of 0 is enough. Otherwise an unhappy player at a
            // club goes, and everybody else goes only with a standing under 3500.
            if (random_number(3) == 0) yes = true;
            else if (club && happiness < 0) yes = true;
            else yes = standing < 3500;
        } else if (p->current_ability > 100) {
            // Ability protects him before the weak-player test, so a low standing does not end the
            // career of a player above 100.
            yes = false;
        } else if (p->current_ability < 10 || standing < 1500) {
            yes = true;
        } else if (club) {
            yes = happiness < 0;
        } else if (random_number(25 * p->stamina) == 0) {
            // Only a player without a club gets this far, with ability 10 to 100 and standing 1500
            // to 5500. The draw is over 25 * stamina, so at stamina 10 it is over 250; more
            // stamina makes this ending rarer on each scan.
            e.kind = retire_last_season;
            yes = true;
        }
    }
    if (!yes) return false;
    const std::uint8_t kind = e.kind;
    // Passing false lets people without a key calendar get a day drawn from the coming weeks
    // instead of tomorrow.
    fill_dates(s, e, false);
    e.kind = kind;
    return true;
}

// The simpler judgement used to fill the first list: only people with a club are considered, and
// neither wage nor grievances lower the age limit. The outcome follows from age, standing, ability
// and happiness.
bool PLAYER_REGEN::decide_first_retirement(const STAFF& s, RETIREMENT_ENTRY& e) const
{
    e = RETIREMENT_ENTRY{};
    const CLUB* club = club_of(s);
    if (!club) return false;
    const PLAYER* p = player_of(s);
    bool yes = false;
    if (!p) {
        yes = decide_staff(s, e);
    } else {
        const STAFF_CONTRACT* d = service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(s, *club);
        const int happiness = d ? d->playing_time_satisfaction : -100;
        const int limit = position_limit(*p);
        const int age = s.age;
        if (age <= limit) return false;
        // The loss is 10% a year here against 7.5% in decide_retirement(), so four years past the
        // limit a reputation of 8000 counts as about 4800.
        const int standing = static_cast<int>((1.0 - 0.1 * (age - limit)) * p->current_reputation);
        e.kind = retire_decided;
        // Again the first match decides. A club without a division loses its player unless the
        // draw is 0 and he is not unhappy. Elsewhere a standing of 5000 or an ability above 80
        // keeps him playing.
        if (age > 45) yes = true;
        else if (standing > 5500) yes = false;
        else if (club->division < 0) yes = random_number(3) != 0 || happiness < 0;
        else if (standing >= 5000 || p->current_ability > 80) yes = false;
        else yes = p->current_ability < 10 || standing < 1500 || happiness < 0;
    }
    if (!yes) return false;
    const std::uint8_t kind = e.kind;
    fill_dates(s, e, true);
    e.kind = kind;
    return true;
}

// Finds people who drop out of the game with no farewell period. Anyone on a shortlist is left
// alone, and the coaching record is looked at first, so a person with both records is judged as a
// coach.
bool PLAYER_REGEN::decide_quit(const STAFF& s, RETIREMENT_ENTRY& e) const
{
    if (service<REGEN_WORLD_CALLS>().is_shortlisted(s)) return false;
    const bool employed = s.club >= 0 || s.national_side >= 0;
    bool yes = false;
    if (const NON_PLAYER* np = coaching_of(s)) {
        yes = !employed && np->current_reputation < 50 && random_number(5) == 0;
    } else if (const PLAYER* p = player_of(s)) {
        // He must have been without a job, with more than 365 days since he last joined a club.
        // The draw runs up to his reputation, so the better known he is, the less often it falls
        // under 750.
        yes = !employed && days_since_joined(s) > 365 && random_number(p->current_reputation) < 750;
    } else {
        // With neither record he goes even if a club or national side still names him.
        yes = true;
    }
    if (!yes) return false;
    // The entry is written only after a yes. find_new_retirements() passes the one
    // decide_retirement() has just refused, so its leftover kind must be wiped here.
    e = RETIREMENT_ENTRY{};
    e.person = s.id;
    e.club = s.club >= 0 ? s.club : -1;
    // Both dates are today, but process_retirements() acts only on dates before today, so he goes
    // on a later day.
    e.announcement = today();
    e.retirement = today();
    e.kind = retire_quit;
    e.announced = 0;
    return true;
}

// ---- scans ----------------------------------------------------------------------------------------------------

namespace {

// Somebody whose main contract records an agreed departure is skipped by both scans.
bool contract_protected(const STAFF& s)
{
    const STAFF_CONTRACT* c = main_contract(s);
    return c && c->leaving_agreed != 0;
}

// The last 16 rows of the staff table are never judged. A table of 10 rows gives 0, not a negative
// count.
std::int32_t judged_count() { return std::max<std::int32_t>(0, db().staff.count - 16); }

}  // namespace

void PLAYER_REGEN::find_new_retirements()
{
    // One mark per person replaces a search of the retirement list for each row of the table.
    std::vector<std::uint8_t> has_entry(static_cast<std::size_t>(std::max(0, db().staff.count)), 0);
    for (const RETIREMENT_ENTRY& e : retirements_.items())
        if (e.person >= 0 && e.person < db().staff.count) has_entry[static_cast<std::size_t>(e.person)] = 1;
    for (std::int32_t id = 0; id < judged_count(); ++id) {
        const STAFF& s = db().staff[id];
        // Everybody under 30 at a club in a running league is skipped cheaply. No position limit
        // is below 30, so such a player would be refused anyway. Those outside these leagues go
        // on, mainly for the sake of decide_quit().
        if (s.age < 30 && in_running_league(club_of(s))) continue;
        if (get_retirement_state(id) != 0 || has_entry[static_cast<std::size_t>(id)] || contract_protected(s)) continue;
        RETIREMENT_ENTRY e{};
        // decide_quit() is asked only when decide_retirement() has said no, so a person gets at
        // most one entry per scan.
        if (decide_retirement(s, e) || decide_quit(s, e)) add_retirement(e);
    }
    // process_retirements() stops at the first entry that is not due, so the list must be put in
    // order after additions.
    sort_retirements();
}

// Fills the list for the first time with decide_first_retirement() alone; nobody is tested for
// quitting here.
void PLAYER_REGEN::build_first_retirements()
{
    for (std::int32_t id = 0; id < judged_count(); ++id) {
        const STAFF& s = db().staff[id];
        if (get_retirement_state(id) != 0 || contract_protected(s)) continue;
        RETIREMENT_ENTRY e{};
        if (decide_first_retirement(s, e)) add_retirement(e);
    }
    sort_retirements();
}

// ---- the evening ----------------------------------------------------------------------------------------------

void PLAYER_REGEN::drop(std::int32_t index)
{
    // The person has to be read before the erase: afterwards this index names the next entry or
    // lies past the end.
    set_retirement_state(retirements_[index].person, retirement_none);
    retirements_.erase_at(index);
}

void PLAYER_REGEN::process_retirements()
{
    // The loop below breaks off early and relies on this order to have the due entries in front.
    sort_retirements();
    std::int32_t i = 0;
    while (i < retirements_.count()) {
        RETIREMENT_ENTRY& e = retirements_[i];
        // Taken by value, because carry_out() may erase the entry that e refers to. Nothing may
        // read e after that call.
        const DATE retirement = e.retirement, announcement = e.announcement;
        // Strictly before today: a retirement dated today waits until the date has moved on.
        if (retirement < today()) {
            const std::int32_t before = retirements_.count();
            carry_out(i);
            // If the entry was erased, the next one has slid into place i and must not be skipped.
            // If it is still there, stepping on keeps the loop from running for ever.
            if (retirements_.count() == before) ++i;
            continue;
        }
        // An announced entry that is not due has nothing left to do but wait, so the run ends
        // here.
        if (e.announced) break;
        if (announcement < today()) {
            // A person already marked as announced gets no second message, but his entry is still
            // flagged below.
            if (get_retirement_state(e.person) != retirement_announced)
                if (const STAFF* s = db().staff.get(e.person)) send_retirement_announcement(*s, e.kind);
            e.announced = 1;
            ++i;
            continue;
        }
        break;
    }
    // carry_out() may have added regens through add_regen(), so that list is put back in order
    // once the retirements are through.
    const std::span<REGEN_ENTRY> regens = regens_.items();
    std::sort(regens.begin(), regens.end(),
              [](const REGEN_ENTRY& a, const REGEN_ENTRY& b) { return compare_regen_entries(&a, &b) < 0; });
}

void PLAYER_REGEN::carry_out(std::int32_t index)
{
    // A copy, since several paths below erase the entry and still need its kind, club or announced
    // flag.
    const RETIREMENT_ENTRY e = retirements_[index];
    STAFF* found = e.person >= 0 && e.person < db().staff.count ? db().staff.get(e.person) : nullptr;
    if (!found) return drop(index);
    STAFF& s = *found;
    const std::uint8_t kind = e.kind;
    const std::int32_t entry_club = e.club;
    const std::uint8_t low_state = static_cast<std::uint8_t>(
        static_cast<std::size_t>(s.id) < game_state().staff_runtime.size() ? game_state().staff_runtime[static_cast<std::size_t>(s.id)].flags & 0x0F : 0);
    // 1. Under 30, only an injury or an unattached player with nothing pending retires.
    if (s.age < 30 && kind != retire_injury && !(s.club < 0 && low_state == 0)) return drop(index);
    // 2. On loan or in a transfer.
    if (service<CONTRACT_LOOKUP_CALLS>().get_loan_contract(s) || service<MANAGER_TENURE_CALLS>().is_involved_in_transfer(s))
        return drop(index);
    // 3. He has moved since he decided.
    if ((entry_club == -1 && s.club >= 0) || (s.club >= 0 && s.club != entry_club)) {
        // The move cancels his retirement only if all of this holds: joined under 210 days ago,
        // younger than 38, under contract, not transfer listed and without grievances. Otherwise
        // he retires from the new club.
        const STAFF_CONTRACT* c = main_contract(s);
        if (days_since_joined(s) < 210 && s.age < 38 && c && !is_transfer_listed(&s, club_of(s)) && c->grievances == 0)
            return drop(index);
    }
    if (s.club < 0) retirements_[index].club = -1;
    // 4. The news, while his jobs are still those he retires from.
    send_retirement_news(s, kind, e.announced);
    // 5-6. His offers and contract, the national lists and shortlists.
    service<CONTRACT_OFFER_CALLS>().remove_all_contract_offers(s.id);
    const REGEN_WORLD_CALLS& world = service<REGEN_WORLD_CALLS>();
    // A person with both records stays on as a non-player, so his contract survives with only the
    // player's bonuses and clauses cleared. Everyone else loses the contract.
    if (s.player >= 0 && s.non_player >= 0) {
        if (const CLUB* club = club_of(s))
            if (STAFF_CONTRACT* c = service<CONTRACT_VALUE_SERVICES>().edit_contract_with_club(s, *club))
                c->clear_bonuses_and_clauses();
    } else {
        service<MANAGER_TENURE_CALLS>().remove_contract(s);
    }
    world.remove_from_national_lists(s);
    world.remove_from_shortlists(s);
    ++retired_count_;
    // 7. A player leaves the playing staff; he may take up coaching.
    if (s.player >= 0) {
        // This can take his club away, so the club is tested again on the next line: a contract
        // kept above must not outlive the job.
        retire_from_playing_staff(s);
        if (s.club < 0) service<MANAGER_TENURE_CALLS>().remove_contract(s);
        world.end_absence_and_dispute(s);
        // At least two free coaching records are left over, the same reserve that
        // hand_out_coaching_records() keeps.
        if (s.non_player < 0 && free_non_players_.count() > 2) {
            const PLAYER& p = *player_of(s);
            const NATION* nation = nation_of(s);
            const double caps = s.international_caps;
            const bool chance = random_greater(s.personal_89[2] > 0 ? s.personal_89[2] : 0, 100);
            bool wants = false;
            if (chance) {
                // The sum is built as a double and held at 2.0e9, so that the cube of the caps
                // cannot overflow 32 bits. 50 caps alone give 125000.
                const std::int32_t fame = static_cast<std::int32_t>(std::min(caps * caps * caps + p.current_reputation, 2.0e9));
                // The second way in rewards caps for a strong nation, and its draw only raises the
                // bar: reputation 5000 with 40 caps makes exactly 200000 and fails.
                wants = random_greater(fame, 50000) ||
                        (nation && nation->reputation * caps > random_number(200000) + 200000);
            }
            if (wants) {
                // The record is attached first and fitted last, because fit_coaching_data() works
                // from the playing record, which step 8 then takes away.
                s.non_player = free_non_players_[0].record;
                free_non_players_.erase_at(0);
                fit_coaching_data(s, false);
            }
        }
    }
    // 8. Holding both records he stays as a non-player; his playing record is freed.
    if (s.player >= 0 && s.non_player >= 0) {
        // The clearing comes before s.player is set to -1, while the person is still linked to his
        // playing record.
        get_player_stats().reset_player_stats(&s);
        world.clear_discipline(s);
        get_injury().clear_injury_history(&s);
        get_injury().reset_person(s.id);
        // The freed record keeps his nation, or gets a random one if he has none; -1 is left only
        // when the nations table is empty. A second nation is passed on only beside a real first
        // one.
        const std::int32_t nation = s.nation >= 0 ? s.nation : (db().nations.count > 0 ? random_number(db().nations.count) : -1);
        add_free_player_record(s.id, nation, s.nation >= 0 && s.second_nation >= 0 ? s.second_nation : -1);
        note_player_figures(db().players.get(s.player));
        s.player = -1;
        s.kind = 1;
        drop(index);
        // His contract is drawn up afresh for the non-player.
        if (const CLUB* club = club_of(s))
            if (STAFF_CONTRACT* c = service<CONTRACT_VALUE_SERVICES>().edit_contract_with_club(s, *club)) c->initialise(s, 0);
        return;
    }
    // 9. He leaves football, or a non-player leaves or is replaced in place.
    const DATE due = s.age >= 30 ? day_in_year(today().day + 1 + random_number(65), today().year, 35) : today();
    if (s.non_player < 0) {
        // Not drop(): that would set the state back to none, whereas he must stay marked as
        // waiting until his regen is due.
        set_retirement_state(s.id, retirement_waiting);
        retirements_.erase_at(index);
        add_regen(s.id, due);
        return;
    }
    world.clear_staff_history(s);
    CLUB* club = club_of(s);
    const int job = s.club_job;
    bool replace = false;
    // Managers never get a replacement in place; they leave through leave_all_jobs(), which ends
    // the tenure and may open a vacancy.
    if (club && job != job_manager) {
        // At a human club only jobs 1 to 4 are refilled in place. At other clubs those jobs,
        // scouts and physios are always refilled, and the remaining jobs unless the draw is 0.
        if (human_club(club) && !(job >= 1 && job <= 4)) replace = false;
        else replace = random_number(4) != 0 || (job >= 1 && job <= 4) || job == job_scout || job == job_physio;
    }
    if (replace) {
        // Here drop() is right: the same row carries on in the same job as a new person, so no
        // state and no regen may remain.
        drop(index);
        replace_staff(s);
        return;
    }
    leave_all_jobs(s);
    set_retirement_state(s.id, retirement_waiting);
    retirements_.erase_at(index);
    add_regen(s.id, due);
}

// ---- job changes ----------------------------------------------------------------------------------------------

namespace {

// The job a retiring player keeps: 12, 13 and 15 become 5, 6 and 8; 1..10 stay; every other loses the side.
bool keep_side_after_playing(std::int8_t& job, const STAFF& s)
{
    if (job >= 1 && job <= 10) return true;
    switch (job) {
    case job_player_manager: job = job_manager; return true;
    case job_player_assistant_manager: job = job_assistant_manager; return true;
    case job_player_coach: job = job_coach; return true;
    case job_retired_player:
        debug_text("PLAYER_REGEN::retire_from_playing_staff() - Staff (%ld) already retired ?", static_cast<long>(s.id));
        return false;
    case job_unemployed: return false;
    default: job = job_retired_player; return false;
    }
}

}  // namespace

// Takes him off team sheets and squads, then settles the two jobs. The squads must be cleared
// first, since both sides are found through the links that may be cut below.
void PLAYER_REGEN::retire_from_playing_staff(STAFF& s)
{
    const MANAGER_TENURE_CALLS& tenure = service<MANAGER_TENURE_CALLS>();
    if (CLUB* club = club_of(s)) {
        tenure.remove_from_team_sheets(*club, s);
        for (int i = 0; i < squad_places; ++i)
            if (club->squad[i] == s.id) club->squad[i] = no_link;
    }
    if (CLUB* side = db().clubs.get(s.national_side)) {
        tenure.remove_from_team_sheets(*side, s);
        for (int i = 0; i < squad_places; ++i)
            if (side->squad[i] == s.id) side->squad[i] = no_link;
    }
    // Club and national side are settled separately. A player-coach at his club who is a plain
    // player for his country stays at the club as coach and loses the national side.
    std::int8_t job = s.club_job;
    if (!keep_side_after_playing(job, s)) s.club = no_link;
    s.club_job = job;
    job = s.national_job;
    if (!keep_side_after_playing(job, s)) s.national_side = no_link;
    s.national_job = job;
}

void PLAYER_REGEN::leave_all_jobs(STAFF& s)
{
    const MANAGER_JOB_CALLS& jobs = service<MANAGER_JOB_CALLS>();
    for (int national = 0; national < 2; ++national) {
        // National sides are CLUB rows too, so one loop body serves both: the club first, then the
        // side.
        CLUB* side = db().clubs.get(national ? s.national_side : s.club);
        if (!side) continue;
        // Whoever holds the manager's place, whatever his job code says, leaves it through the job market.
        const bool manager = side->manager == s.id;
        // The tenure ends while the side still names him as manager. The flag was taken beforehand
        // because the clearing below wipes the place it was read from.
        if (manager) jobs.end_manager_tenure(*side, 3, 0, 0);
        // Every slot that still names him empties.
        // The club's places are packed fields: each is compared and cleared by value.
#define CLEAR_PLACE(place) \
    if ((place) == s.id) (place) = no_link
#define CLEAR_PLACES(places) \
    for (std::size_t i = 0; i < sizeof(places) / sizeof((places)[0]); ++i) CLEAR_PLACE((places)[i])
        CLEAR_PLACE(side->chairman);
        CLEAR_PLACES(side->directors);
        CLEAR_PLACE(side->manager);
        CLEAR_PLACE(side->assistant_manager);
        CLEAR_PLACES(side->coaches);
        CLEAR_PLACES(side->scouts);
        CLEAR_PLACES(side->physios);
        CLEAR_PLACES(side->squad);
#undef CLEAR_PLACES
#undef CLEAR_PLACE
        // The vacancy is opened only once the place is empty, and only for clubs in a playable
        // league, not for national sides.
        if (manager && !national && club_is_in_playable_league(side)) jobs.add_job_vacancy(*side, nullptr);
    }
    // The links are cut after the loop, which still needs them to find both sides.
    s.club = no_link;
    s.national_side = no_link;
    s.club_job = 0;
    s.national_job = 0;
}

void PLAYER_REGEN::fit_coaching_data(STAFF& s, bool regen_pass)
{
    NON_PLAYER* np = coaching_of(s);
    if (!np) return;
    const PLAYER* p = player_of(s);
    // A former goalkeeper should coach goalkeepers better than outfield players, so the two
    // figures change places when they are the wrong way round. After a swap, a draw of 0 out of 4
    // replaces the goalkeeping figure with 50 or more.
    if (p && p->goalkeeper_rating >= 20 && np->coaching_outfield > np->coaching_goalkeepers) {
        std::swap(np->coaching_outfield, np->coaching_goalkeepers);
        if (random_number(4) == 0) np->coaching_goalkeepers = static_cast<std::int8_t>(std::min(127, 50 + random_number(50)));
    }
    // Without a playing record there is no career to derive from. A regen pass draws new
    // reputations; any other call leaves the record as it is.
    if (!p) {
        if (regen_pass) {
            np->home_reputation = static_cast<std::int16_t>(1 + random_number(1500));
            np->current_reputation = static_cast<std::int16_t>(1 + random_number(1500));
            np->world_reputation = static_cast<std::int16_t>(1 + random_number(500));
        }
        return;
    }
    // Caps count squared as a rival to reputation: 80 caps give 6400, which outweighs a playing
    // reputation of 6000.
    const double c2 = static_cast<double>(s.international_caps) * s.international_caps;
    double factor = 0.5;
    int cap_home = 4500, cap_world = 1;
    // Three levels of carry-over. A star keeps 90%; others keep 75% or 50%, depending on a draw
    // over personal_87. In the lowest level the world cap of 1 leaves practically no world
    // reputation.
    if (p->current_reputation >= 7501) {
        factor = 0.9;
        cap_home = 7500;
        cap_world = 5750;
    } else if (random_number(s.personal_87) != 0) {
        factor = 0.75;
        cap_home = 6000;
        cap_world = 3750;
    }
    // In a regen pass world reputation may rise as high as the home cap, which also lifts the cap
    // of 1 from the lowest level.
    if (regen_pass) cap_world = cap_home;
    auto rep = [&](double base, int cap) {
        return static_cast<std::int16_t>(std::min(base * factor, static_cast<double>(cap)));
    };
    // Example at factor 0.75: 50 caps and a home reputation of 6000 give max(2500, 6000) * 0.75 =
    // 4500, under the cap. With 90 caps, 8100 * 0.75 = 6075 is cut to 6000. The caps also keep the
    // results within 16 bits.
    np->home_reputation = rep(std::max(c2, static_cast<double>(p->home_reputation)), cap_home);
    np->current_reputation = rep(std::max(c2, static_cast<double>(p->current_reputation)), cap_home);
    np->world_reputation = rep(std::max(0.75 * c2, static_cast<double>(p->world_reputation)), cap_world);
}

// Turns the row into a new person while its id, club, job and coaching record stay in place, so
// the club's slot that names him needs no change.
void PLAYER_REGEN::replace_staff(STAFF& s)
{
    set_retirement_state(s.id, retirement_none);
    s.kind = 1;
    service<REGEN_WORLD_CALLS>().clear_staff_history(s);
    s.international_caps = 0;
    s.international_goals = 0;
    forget_person(s);
    s.club_joined = today();
    if (NON_PLAYER* np = coaching_of(s)) {
        const int potential = std::max<int>(1, np->potential_ability);
        // The draw is raised to at least half the potential: with potential 100 a draw of 20
        // becomes 50.
        int ability = 1 + random_number(static_cast<int>(0.75 * potential));
        ability = std::max(ability, static_cast<int>(0.5 * potential));
        np->current_ability = static_cast<std::int16_t>(ability);
        int home = 1 + random_number(750) + 25 * ability;
        int world = 1 + random_number(200) + 15 * ability;
        // World reputation must not exceed home. This can happen only at low ability: at 4, home
        // may be 101 and world 260, which become 270 and 1.
        if (home < world) {
            home = world + 10;
            world = 1;
        }
        np->home_reputation = static_cast<std::int16_t>(std::min(home, 10000));
        np->world_reputation = static_cast<std::int16_t>(std::min(world, 10000));
        np->current_reputation = static_cast<std::int16_t>(std::min(home + random_number(50), 10000));
    }
    // The default range, replaced below for jobs with a range of their own. s.club_job still holds
    // the job he takes over.
    int age = 39 + random_number(15);
    switch (s.club_job) {
    case job_chairman: age = 36 + random_number(20); break;
    case job_managing_director:
    case job_general_manager: age = 40 + random_number(25); break;
    case job_director_of_football: age = 37 + random_number(10); break;
    case job_assistant_manager:
    case job_reserve_team_manager: age = 35 + random_number(15); break;
    case job_coach: age = 32 + random_number(15); break;
    case job_physio: age = 35 + random_number(25); break;
    default: break;
    }
    // Only the birth year comes from the drawn age, so the age is worked out again from the date.
    // Drawn as 40 with a birthday later in the year, he is still 39 today.
    s.date_of_birth = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(random_number(365)), static_cast<std::uint16_t>(today().year - age));
    s.age = get_age_at_date(&s, today());
}

// ---- the coaching records handed out ---------------------------------------------------------------------------

int PLAYER_REGEN::rate_staff_candidate(const STAFF& s)
{
    // The searches accept only scores above 0, so -10000 rules a person out.
    if (s.non_player >= 0 || get_retirement_state(s.id) != 0 || s.age <= 30) return -10000;
    // Age widens the draw: at 41 it runs over 150 * 10 = 1500.
    int b = random_number(150 * (s.age - 31));
    const PLAYER* p = player_of(s);
    const CLUB* club = club_of(s);
    // The division is in whole numbers: reputation 6000 at a club of 4000 adds 250, while 3000
    // adds nothing.
    if (club && club->reputation != 0 && p) b += (p->current_reputation / club->reputation) * 250;
    if (p) {
        // Influence is halved, rounded down and cubed, so it grows steeply: 15 gives a draw over
        // 343, 20 one over 1000.
        const int half = p->influence / 2;
        b += random_number(half * half * half);
        if (p->world_reputation > 7500) b += 100;
        if (p->current_reputation > 7500) b += 50;
    }
    b += 5 * (3 * (s.personal_89[1] + s.personal_89[4]) + 2 * (s.determination + s.personal_89[0]) + s.adaptability);
    const int b91 = s.personal_89[2], b87 = s.personal_87;
    // A player at a club without a manager gains 75. One without a club gains his caps squared
    // instead, and may have the whole sum doubled by a draw against his world reputation.
    if (club) {
        b += b91 * b91 + b87 * b87;
        if (club->manager < 0) b += 75;
    } else {
        b += b91 * b91 + b87 * b87 + s.international_caps * s.international_caps;
        if (p && random_number(10000) < p->world_reputation) b *= 2;
    }
    // The sum is only the range of a last draw, so a stronger candidate is likelier to win but not
    // certain to, and rating him again gives another score.
    return random_number(b);
}

// Looks for the best countryman of the given nation first, and among everybody listed if that
// finds no one. The result is null when no score is above 0; on a tie the earlier person in the
// list stays.
STAFF* PLAYER_REGEN::find_staff_candidate(std::int32_t nation, const std::vector<std::int32_t>& listed)
{
    STAFF* best = nullptr;
    int best_score = 0;
    if (nation >= 0) {
        for (const std::int32_t id : listed) {
            STAFF& s = db().staff[id];
            // Tested again because an earlier hand-out in the same round may have given this
            // person a record.
            if (s.nation != nation || s.non_player >= 0 || s.player < 0 || s.age <= 30) continue;
            const int score = rate_staff_candidate(s);
            if (score > best_score) {
                best_score = score;
                best = &s;
            }
        }
        if (best) return best;
    }
    for (const std::int32_t id : listed) {
        STAFF& s = db().staff[id];
        if (s.non_player >= 0 || s.player < 0 || s.age <= 30) continue;
        const int score = rate_staff_candidate(s);
        if (score > best_score) {
            best_score = score;
            best = &s;
        }
    }
    return best;
}

void PLAYER_REGEN::hand_out_coaching_records()
{
    const std::int32_t n = free_non_players_.count();
    // n is fixed before the loop and two records are held back: with 5 free, k runs over 0, 1 and
    // 2, so three are handed out.
    if (n <= 2) return;
    // The people a record could go to, in table order. Handing out a record only takes its new holder off (his
    // coaching record, reputations and club job change, nobody's player record, age or nation), so no one else
    // comes to pass the test during the round; the searches test each listed person again as they stand.
    std::vector<std::int32_t> listed;
    for (std::int32_t id = 0; id < judged_count(); ++id) {
        const STAFF& s = db().staff[id];
        if (s.non_player < 0 && s.player >= 0 && s.age > 30) listed.push_back(id);
    }
    for (std::int32_t k = 0; k + 2 < n; ++k) {
        // The first free record's nation steers the search, so that its new holder is a countryman
        // if possible.
        STAFF* p = find_staff_candidate(free_non_players_[0].nation, listed);
        if (!p) return;
        p->non_player = free_non_players_[0].record;
        free_non_players_.erase_at(0);
        fit_coaching_data(*p, true);
        CLUB* club = club_of(*p);
        const PLAYER* pl = player_of(*p);
        // He keeps the record in any case. Only the club post below is skipped, so a human club's
        // staff is not changed for its manager.
        if (!club || !pl || human_club(club)) continue;
        const int current = pl->current_reputation;
        // The further he stands below his club, the lower the post. At a club of 8000, a player of
        // 3000 is under half and becomes a coach; one of 5000 is under 6000 and can only become
        // assistant; one of 7000 gets no post.
        if (club->reputation / 2 > current && count_club_coaches(club) < 5) {
            for (std::size_t i = 0; i < sizeof(club->coaches) / sizeof(club->coaches[0]); ++i)
                if (club->coaches[i] < 0) {
                    club->coaches[i] = p->id;
                    p->club_job = job_player_coach;
                    break;
                }
            // If no coaching place was empty, the assistant's place is tried instead.
            if (p->club_job != job_player_coach && club->assistant_manager < 0) {
                club->assistant_manager = p->id;
                p->club_job = job_player_assistant_manager;
            }
        } else if (0.75 * club->reputation > current && club->assistant_manager < 0) {
            club->assistant_manager = p->id;
            p->club_job = job_player_assistant_manager;
        }
    }
}
