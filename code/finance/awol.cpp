// Absences without leave, missed training and fitness concerns.
#include "code/finance/awol.h"

#include <algorithm>

#include "base/random.h"
#include "code/database/game_state.h"
#include "code/database/preferences.h"
#include "code/finance/discipline_people.h"
#include "code/finance/fine.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/contracts.h"
#include "code/services/player_stories.h"
#include "code/services/service_slot.h"

using namespace discipline_people;

namespace {

DATE today() { return game_state().today; }

// Today is later than the date plus `days`.
bool passed(const RECORD_DATE& date, std::int16_t days) { return DATE(date).add_days(days) < today(); }

// Returns an index, or -1 when nobody matches, so that callers can erase by position. Only the
// first match is found.
template <class RECORD>
std::ptrdiff_t find_person(const std::vector<RECORD>& list, std::int32_t person)
{
    const auto at = std::find_if(list.begin(), list.end(), [person](const RECORD& r) { return r.person == person; });
    return at == list.end() ? -1 : at - list.begin();
}

}  // namespace

// The one shared instance, built on first use. The provider's methods all work on this object.
AWOL& get_awol()
{
    static AWOL awol;
    return awol;
}

// Allocates one flag byte per counted person. Until this has run, flags_ is empty, so go_awol and
// miss_training turn everyone away.
void AWOL::new_game()
{
    reset();
    flags_.assign(static_cast<std::size_t>(std::max<std::int32_t>(0, db().staff.count)), 0);
}

void AWOL::reset()
{
    flags_.clear();
    returns_.clear();
    missed_.clear();
    concerns_.clear();
}

// Ids outside the array read as no flags, which lets callers test a bit without checking the range
// first.
std::uint8_t AWOL::flags_of(std::int32_t person) const
{
    return person >= 0 && static_cast<std::size_t>(person) < flags_.size() ? flags_[static_cast<std::size_t>(person)] : 0;
}

// Starts an absence: sets the flag, cuts his reputations, spreads dislike around his club, books
// the return date and sends the news. The flag and the entry in returns_ belong together, and
// clear_awol and end_awol remove both.
void AWOL::go_awol(const STAFF* person, const CLUB* club, int kind)
{
    // A negative id becomes a huge number in the cast, so this one comparison rejects ids on both
    // sides of the range.
    if (!person || !is_real_person(*person) || static_cast<std::size_t>(person->id) >= flags_.size()) return;
    PLAYER* player = player_of(*person);
    // Someone already absent is ignored, which keeps a single return entry per person and stops
    // his reputation being cut twice.
    if (!player || (flags_of(person->id) & awol_absent)) return;
    flags_[static_cast<std::size_t>(person->id)] |= awol_absent;
    cut_reputations(*player, 41);
    CLUB* own = club_of(*person);
    if (own) {
        STAFF* manager = db().staff.get(own->manager);
        if (manager) add_disliked_staff(person, manager, 1);
        // The player always turns against his manager, but the feeling is returned here only when
        // human_club does not claim the club.
        if (manager && !human_club(*own, 1)) add_disliked_staff(manager, person, 1);
        for_each_squad_member(*own, *person, [person](STAFF& other) {
            // A team mate turns against him only when his loyalty draw is non-zero and his
            // professionalism draw is zero, so two separate draws must agree.
            if (random_number(loyalty(other)) != 0 && random_number(professionalism(other)) == 0)
                add_disliked_staff(&other, person, 1);
        });
        if (STAFF* chairman = db().staff.get(own->chairman)) add_disliked_staff(chairman, person, 1);
    }
    // Kind 4 is the short absence, a draw on 31 plus 2 days. Every other kind uses a draw on 150
    // plus 21.
    const int days = kind == 4 ? random_number(31) + 2 : random_number(150) + 21;
    AWOL_RETURN back{};
    back.person = person->id;
    back.date = today().add_days(static_cast<std::int16_t>(days));
    returns_.push_back(back);
    // The news code differs from the absence kind: 1 becomes 2, 4 stays 4 and anything else,
    // including the 0 passed by miss_training, becomes 1. His own club stands in when the caller
    // names none.
    send_absence_news(*person, club ? club : own, kind == 1 ? 2 : (kind == 4 ? 4 : 1), days);
}

// Can change state: a flagged person who no longer has a main contract club is cleared on the spot
// and reported as present. The quick form skips that lookup and trusts the flag.
bool AWOL::is_awol(const STAFF* person, bool quick)
{
    if (!person || !is_real_person(*person) || !(flags_of(person->id) & awol_absent)) return false;
    if (!quick && !main_contract_club(*person)) {
        clear_awol(person);
        return false;
    }
    return true;
}

// Cleans up after itself like is_awol, dropping both the flag and the record once the main
// contract is gone.
bool AWOL::missed_training(const STAFF* person)
{
    if (!person || !is_real_person(*person) || !(flags_of(person->id) & awol_missed_training)) return false;
    if (!main_contract_club(*person)) {
        clear_missed_training(person);
        return false;
    }
    return true;
}

// Concerns have no flag bit, so this searches the list each time, and the answer turns false only
// when daily_update erases the entry.
bool AWOL::has_fitness_concern(const STAFF* person) const
{
    return person && find_person(concerns_, person->id) >= 0;
}

void AWOL::clear_awol(const STAFF* person)
{
    if (!person || static_cast<std::size_t>(person->id) >= flags_.size()) return;
    flags_[static_cast<std::size_t>(person->id)] &= static_cast<std::uint8_t>(~awol_absent);
    // Erasing the entry together with the flag keeps daily_update from later announcing a return
    // that has already been settled. No news is sent from here.
    if (const std::ptrdiff_t at = find_person(returns_, person->id); at >= 0) returns_.erase(returns_.begin() + at);
}

// Takes an id and not a pointer, so daily_update can drop a record even when the person lookup
// came back null.
void AWOL::drop_missed_record(std::int32_t person)
{
    if (person >= 0 && static_cast<std::size_t>(person) < flags_.size())
        flags_[static_cast<std::size_t>(person)] &= static_cast<std::uint8_t>(~awol_missed_training);
    if (const std::ptrdiff_t at = find_person(missed_, person); at >= 0) missed_.erase(missed_.begin() + at);
}

void AWOL::clear_missed_training(const STAFF* person)
{
    if (person) drop_missed_record(person->id);
}

void AWOL::computer_manager_discipline(const STAFF& person, const CLUB& club)
{
    // A computer manager fines him for unprofessional behaviour.
    const STAFF* manager = db().staff.get(club.manager);
    const NON_PLAYER* view = manager ? non_player_of(*manager) : nullptr;
    if (!view) return;
    // Level 1 is given when the first draw falls below one on the manager's man_management,
    // otherwise level 2.
    const int level = random_number(5) < random_number(view->man_management) ? 1 : 2;
    get_fine().fine_player(&person, level, 1);
}

// Records a missed session and its effects: news, a higher unfitness counter, lower condition and
// possibly a fine. A second call does nothing while the flag is set, and a player without a
// contract and club is ignored.
void AWOL::miss_training(const STAFF* person)
{
    if (!person || !is_real_person(*person) || static_cast<std::size_t>(person->id) >= flags_.size()) return;
    PLAYER* player = player_of(*person);
    const STAFF_CONTRACT* contract = main_contract(*person);
    CLUB* club = main_contract_club(*person);
    if (!player || !contract || !club || (flags_of(person->id) & awol_missed_training)) return;
    // Only at contentment -100 can a missed session become a full absence. Each of the two
    // grievance bits he holds gets its own try, and both draws must come up zero; the + 10 makes
    // that rarer. On success the function returns, so no missed-training record is made as well.
    if (contract->contentment == -100) {
        for (const std::int32_t bit : {8192, 2048}) {
            if ((contract->grievances & bit) && random_number(professionalism(*person) + 10) == 0 &&
                random_number(loyalty(*person) + 10) == 0) {
                go_awol(person, nullptr, 0);
                return;
            }
        }
    }
    flags_[static_cast<std::size_t>(person->id)] |= awol_missed_training;
    send_missed_training_news(*person, *club);
    // His unfitness counter (0..100) rises.
    std::vector<STAFF_RUNTIME_RECORD>& runtime = game_state().staff_runtime;
    if (static_cast<std::size_t>(person->id) < runtime.size()) {
        STAFF_RUNTIME_RECORD& record = runtime[static_cast<std::size_t>(person->id)];
        // The sum is capped while it is still an int, before it is narrowed to a byte: 97 plus a
        // draw of 6 is stored as 100.
        record.counter = static_cast<std::uint8_t>(std::min(100, record.counter + random_number(10)));
    }
    // Poor natural fitness costs more condition: a value of 20 gives e = 25, 11 gives 250 and 1
    // gives 500. The loss is e, plus a draw on e, plus 100.
    const int e = 25 * (21 - natural_fitness(*player));
    service<DISCIPLINE_CONDITION_CALLS>().lower_condition(*person, e + random_number(e) + 100);
    MISSED_TRAINING_RECORD record{};
    record.person = person->id;
    record.date = today();
    // The flag decides which branch daily_update takes for this record later; records with a zero
    // flag are handled differently there.
    record.flag = awol_new_record_flag;
    missed_.push_back(record);
    const STAFF* manager = db().staff.get(club->manager);
    const NON_PLAYER* view = manager ? non_player_of(*manager) : nullptr;
    // The automatic fine is only for clubs that human_club does not claim. Elsewhere the news sent
    // above is all that happens.
    if (!human_club(*club) && view && random_number(view->discipline) != 0) computer_manager_discipline(*person, *club);
}

void AWOL::report_lack_of_fitness(const STAFF* person, const CLUB* club)
{
    if (!person || !club) return;
    FITNESS_CONCERN_RECORD record{};
    record.person = person->id;
    record.club = club->id;
    record.date = today();
    record.flag = awol_new_record_flag;
    concerns_.push_back(record);
    // A club with a human manager gets the news item and nothing more; the return keeps the
    // computer discipline below from acting on the user's behalf.
    if (NEWS::club_has_human_manager(club)) {
        send_fitness_news(*person, *club);
        return;
    }
    const STAFF* manager = db().staff.get(club->manager);
    const NON_PLAYER* view = manager ? non_player_of(*manager) : nullptr;
    if (view && random_number(10) < random_number(view->discipline)) computer_manager_discipline(*person, *club);
}

// The index must be valid, as daily_update ensures. The flag is cleared and the entry erased even
// if the person can no longer be found; only the news depends on him still having a main contract
// club.
void AWOL::end_awol(std::size_t index)
{
    // Taken by value so that the person id does not depend on the list staying unchanged while the
    // news is sent.
    const AWOL_RETURN back = returns_[index];
    STAFF* person = db().staff.get(back.person);
    if (person && main_contract_club(*person)) send_absence_news(*person, nullptr, 0, 0);
    if (back.person >= 0 && static_cast<std::size_t>(back.person) < flags_.size())
        flags_[static_cast<std::size_t>(back.person)] &= static_cast<std::uint8_t>(~awol_absent);
    returns_.erase(returns_.begin() + static_cast<std::ptrdiff_t>(index));
}

namespace {

// Team-mates of a player who keeps missing training: senior professionals take it against him, and the
// youngsters copy him.
void weigh_team_mates(const STAFF& absentee, CLUB& club)
{
    STAFF_CONTRACT* contract = contract_with(absentee, club);
    const DISCIPLINE_CONTRACT_CALLS& contracts = service<DISCIPLINE_CONTRACT_CALLS>();
    for_each_squad_member(club, absentee, [&](STAFF& t) {
        PLAYER* tp = player_of(t);
        if (!tp) return;
        // The contract may be null, in which case nobody takes offence, but the influence on young
        // players below still applies.
        if (contract) {
            const int status = contract->get_squad_status();
            // Only senior figures count: over 23, professionalism above 15, ambition above 10 and
            // reputation above 5250, and only when the absentee's squad status is 1 or 2. Nothing
            // more is added once bit 2 is set on his contract.
            if (!(contract->upset_flags & 2) && professionalism(t) > 15 && ambition(t) > 10 &&
                random_number(professionalism(t)) > random_number(30) && (status == 1 || status == 2) && t.age > 23 &&
                tp->current_reputation > 5250)
                contracts.add_upset_flags(absentee, club, 2);
        }
        // Only youngsters of 20 or under who already have a reputation above 5250 are affected.
        // Each of the three attributes gets its own draw, so any mix of them may drop.
        if (t.age <= 20 && tp->current_reputation > 5250) {
            lower_professionalism(t, random_number(professionalism(t)) == 0);
            lower_work_rate(*tp, random_number(professionalism(t)) == 0);
            lower_temperament(t, random_number(temperament(t)) == 0);
        }
    });
}

}  // namespace

// Works through returns, missed sessions and fitness concerns in that order. Each loop stops after
// the first entry it removes, so at most one of each kind is settled per day and no index is used
// after the list has shifted.
void AWOL::daily_update()
{
    for (std::size_t i = 0; i < returns_.size(); ++i)
        if (DATE(returns_[i].date) < today()) {
            end_awol(i);
            break;
        }

    for (std::size_t i = 0; i < missed_.size(); ++i) {
        // Entries wait until strictly more than seven days have passed: one dated the 1st is
        // skipped on the 8th and handled on the 9th.
        if (!passed(missed_[i].date, 7)) continue;
        // A copy is needed because drop_missed_record erases this element and miss_training may
        // append to the same vector, while record.flag is still read afterwards.
        const MISSED_TRAINING_RECORD record = missed_[i];
        STAFF* person = db().staff.get(record.person);
        PLAYER* player = person ? player_of(*person) : nullptr;
        bool again = false;
        if (record.flag == 0) {
            CLUB* club = person ? club_of(*person) : nullptr;
            if (person && club) weigh_team_mates(*person, *club);
            // Low professionalism makes a repeat likely, since his draw must fall below one on 15
            // plus 1. The branch for non-zero flags is much harder to pass, as it needs two zero
            // draws.
            if (player && random_number(professionalism(*person)) < random_number(15) + 1) {
                lower_professionalism(*person, random_number(professionalism(*person)) != 0);
                lower_work_rate(*player, random_number(player->work_rate) != 0);
                again = true;
            }
        } else if (player && random_number(professionalism(*person)) == 0 && random_number(temperament(*person)) == 0) {
            lower_professionalism(*person, random_number(professionalism(*person)) == 0);
            lower_temperament(*person, random_number(temperament(*person)) == 0);
            again = true;
        }
        // Must come before miss_training, which returns at once while the missed-training flag is
        // still set; in the other order a repeat would never be recorded.
        drop_missed_record(record.person);
        if (again) {
            // person cannot be null here, because again is set only when a PLAYER record was found
            // through him.
            miss_training(person);
            if (record.flag == 0)
                if (CLUB* club = club_of(*person)) service<PRESS_STORY_SERVICES>().generate_player_form_story(*person, club, 8);
        }
        break;
    }

    for (std::size_t i = 0; i < concerns_.size(); ++i) {
        if (!passed(concerns_[i].date, 7)) continue;
        STAFF* person = db().staff.get(concerns_[i].person);
        PLAYER* player = person ? player_of(*person) : nullptr;
        if (concerns_[i].flag != 0) {
            // Without a PLAYER record there is nothing left to weigh, so the flagged entry is
            // removed.
            if (!player) {
                concerns_.erase(concerns_.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
            // If the draws fail, the entry stays in the list, the loop moves on to the next one,
            // and this one is tried again on a later day.
            if (random_number(professionalism(*person)) == 0 && random_number(temperament(*person)) == 0) {
                lower_professionalism(*person, random_number(professionalism(*person)) == 0);
                lower_temperament(*person, random_number(temperament(*person)) == 0);
                concerns_.erase(concerns_.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        } else if (player && random_number(professionalism(*person)) < random_number(5) + 1) {
            lower_professionalism(*person, random_number(professionalism(*person)) == 0);
            lower_work_rate(*player, random_number(player->work_rate) == 0);
            concerns_.erase(concerns_.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
}

// The provider.

bool AWOL_PROVIDER::is_awol(const STAFF& person) const { return get_awol().is_awol(&person); }
// The provider's methods can be const although they change records, because the state lives in the
// shared AWOL object and not in the provider.
bool AWOL_PROVIDER::missed_training(const STAFF& person) const { return get_awol().missed_training(&person); }
void AWOL_PROVIDER::go_awol(const STAFF& person, const CLUB* club, int kind) const { get_awol().go_awol(&person, club, kind); }
// Leads to miss_training, so the usual result is a missed session; a full absence follows only
// from the grievance draws made there.
void AWOL_PROVIDER::decide_absence(const STAFF& person) const { get_awol().miss_training(&person); }
// Ends up as a fitness concern entry, not as an absence or a missed session, so neither flag bit
// is touched.
void AWOL_PROVIDER::record_faked_absence(const STAFF& person, const CLUB& club) const
{
    get_awol().report_lack_of_fitness(&person, &club);
}
