// Fines and official warnings: whether the player thinks it deserved, how he and his team-mates take it, the
// board's count of undeserved punishments, and the daily pass over the records and coach reports.
#include "code/finance/fine.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/random.h"
#include "code/database/game_state.h"
#include "code/database/preferences.h"
#include "code/finance/awol.h"
#include "code/finance/discipline_people.h"
#include "code/finance/dispute.h"
#include "code/matchday/match_stats_block.h"
#include "code/services/contracts.h"
#include "code/services/fixtures.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"

using namespace discipline_people;

namespace {

// Handles the punishment of a player from the decision to its aftermath. fine_player asks
// is_fine_justified once, sends the case to take_it_well, a resentful branch or feel_it_unfair,
// and in most outcomes stores a record running for `level` weeks. Those records feed back: one
// still running can make the next punishment unjustified. The undeserved ones are counted per
// club, and the board acts on the count. new_game must size the counts first, since fine_player
// does nothing for a club outside them, and daily_update clears old records and delivers the coach
// reports that take_it_well queued.
DATE today() { return game_state().today; }

// His line in the club's last match of the eight weeks up to today; `found` false without such a match,
// `line` null when the club played it but he has no line.
struct LAST_MATCH {
    // The flags are set in this order, so has_line implies the two before it. While has_line is
    // false, `line` holds only default values.
    bool found = false;
    bool club_in_it = false;
    MATCH_PLAYER_LINE line{};
    bool has_line = false;
};

// Reads the stats of the last match and picks out his line on his club's side. The early returns
// leave the later flags false, which callers use to tell the cases apart.
LAST_MATCH last_match_of(const STAFF& person, const CLUB& club)
{
    LAST_MATCH out;
    auto block = std::make_unique<MATCH_STATS_BLOCK>();
    if (!service<FIXTURE_LIST_SERVICES>().read_last_match_stats(club, 0, today(), block.get())) return out;
    const DATE played = DATE::DATE_from_day_of_year(block->day, static_cast<std::uint16_t>(block->year));
    // A match exactly 56 days old still counts.
    if (today().days_since(played) > 56) return out;
    out.found = true;
    const int side = block->home_id == club.id ? 0 : (block->away_id == club.id ? 1 : -1);
    if (side < 0) return out;
    out.club_in_it = true;
    // The loop does not stop at a match, so if he had two lines the later one would be kept.
    for (const MATCH_PLAYER_LINE& line : block->teams[side].lines)
        if (line.person == person.id) {
            out.line = line;
            out.has_line = true;
        }
    return out;
}

// Either of the two figures is enough. Reason 3 relies on this test alone, while judge_line and
// reason 2 combine it with the booking figures.
bool assault_card(const MATCH_PLAYER_LINE& line)
{
    const int first = line.figures_46[0], second = line.figures_46[1];
    return first == 11 || first == 12 || second == 11 || second == 12;
}

// The player's own line judged for "unprofessional behaviour": -1 undecided.
int judge_line(const LAST_MATCH& m, int level)
{
    // A match without the club on either side settles the question as 0, not guilty. No match at
    // all, or no line of his, leaves it at -1 for the caller to decide.
    if (!m.found || !m.club_in_it) return m.found ? 0 : -1;
    if (!m.has_line) return -1;
    const MATCH_PLAYER_LINE& l = m.line;
    const int first = l.figures_46[0];
    // These milder figures count only at level 1, so the same booking does not carry a punishment
    // of level 2 or 3.
    if (l.booked == 1 && level == 1 && (first == 1 || first == 2 || first == 4 || first == 5 || first == 6 || first == 8))
        return 1;
    if (l.booked != 1 && assault_card(l)) return 1;
    if (l.booked == 2 && level <= 2) return 1;
    // Holds at any level, unlike the two booking tests that look at `level`.
    if (l.sent_off && l.booked == 0) return 1;
    return -1;
}

}  // namespace

// One shared object, created at the first call, so callers all work on the same records and
// counts.
FINE& get_fine()
{
    static FINE fine;
    return fine;
}

// reset leaves the counts empty, so they have to be sized after it, one per club. A negative club
// count is treated as none.
void FINE::new_game()
{
    reset();
    club_counts_.assign(static_cast<std::size_t>(std::max<std::int32_t>(0, db().clubs.count)), 0);
}

// Clears the records together with the dates and the flag derived from them; a leftover date would
// only cause needless walks. Until new_game sizes the counts again, they read as 0 and fine_player
// returns early.
void FINE::reset()
{
    records_.clear();
    records_end_by_.clear();
    walk_every_time_ = false;
    reports_.clear();
    club_counts_.clear();
}

// Whole-number halving: 5 becomes 2, and 1 becomes 0. A null club or an id outside the counts is
// ignored.
void FINE::halve_club_fine_count(const CLUB* club)
{
    if (club && club->id >= 0 && static_cast<std::size_t>(club->id) < club_counts_.size())
        club_counts_[static_cast<std::size_t>(club->id)] /= 2;
}

void FINE::clear_club_fine_count(const CLUB* club)
{
    if (club && club->id >= 0 && static_cast<std::size_t>(club->id) < club_counts_.size())
        club_counts_[static_cast<std::size_t>(club->id)] = 0;
}

// An unknown club reads as 0, the same as one without undeserved punishments.
int FINE::get_club_fine_count(const CLUB* club) const
{
    return club && club->id >= 0 && static_cast<std::size_t>(club->id) < club_counts_.size()
               ? club_counts_[static_cast<std::size_t>(club->id)]
               : 0;
}

namespace {

// A date as one number in the order of dates (the day of the year below the year); a day outside 0..65535
// counts as later than any day of its year.
std::uint32_t date_order(const DATE& date) { return (std::uint32_t{date.year} << 16) | static_cast<std::uint16_t>(date.day); }

}  // namespace

// Keeps the latest end date per person, so that is_fine_justified can skip the list for people
// without a running record. A record that enters the list without passing through here could be
// overlooked.
void FINE::note_record_end(const FINE_RECORD& record)
{
    if (record.person < 0 || record.person >= db().staff.count) {
        // A person outside the staff table has no slot to index, so the shortcut is switched off
        // for everyone until the next reset.
        walk_every_time_ = true;
        return;
    }
    const auto person = static_cast<std::size_t>(record.person);
    // Grows at once to the size of the staff table, which avoids resizing for each new person. New
    // slots hold 0, earlier than a real end date.
    if (person >= records_end_by_.size()) records_end_by_.resize(std::max(person + 1, static_cast<std::size_t>(db().staff.count)), 0);
    // max matters with overlapping records: a level 1 punishment after a level 3 one must not
    // bring the end date forward.
    records_end_by_[person] = std::max(records_end_by_[person], date_order(DATE(record.until)));
}

// False means there is nothing to find; true means only that the list is worth walking. The dates
// are not lowered when daily_update removes a record. The comparison is strict, like the one in
// the walk, so a record no longer counts on its last day.
bool FINE::may_have_running_record(std::int32_t person, const DATE& now) const
{
    if (walk_every_time_) return true;
    if (person < 0 || static_cast<std::size_t>(person) >= records_end_by_.size()) return false;
    return date_order(now) < records_end_by_[static_cast<std::size_t>(person)];
}

// Rolls dice, so two calls can differ for the same case; fine_player asks once and passes the
// answer on. Without a person, club or contract the answer is true.
bool FINE::is_fine_justified(const STAFF* person, int level, int reason) const
{
    if (!person) return true;
    CLUB* club = club_of(*person);
    const STAFF_CONTRACT* contract = main_contract(*person);
    if (!club || !contract) return true;
    const DATE now = today();
    // Only a record of his that runs on today counts: the whole list is walked only when he may have one.
    if (may_have_running_record(person->id, now))
        for (const FINE_RECORD& record : records_)
            if (record.person == person->id && now < DATE(record.until) &&
                (!record.deserved || random_number(professionalism(*person)) == 0))
                return false;
    const PLAYER* player = player_of(*person);
    switch (reason) {
    // Reason 0 has no possible ground, so it comes out as undeserved once the checks at the top
    // are passed.
    case 0: return false;
    case 1:
    case fine_reason_absent: {
        AWOL& awol = get_awol();
        // A fitness concern excuses levels 1 and 2 only, while absence or missed training
        // justifies all levels.
        if (awol.is_awol(person) || awol.missed_training(person) || (awol.has_fitness_concern(person) && level <= 2))
            return true;
        // An unhappy, lazy player who ranks himself above the club is punished rightly even
        // without an incident.
        if (player && contract->contentment < -25 && player->work_rate < 10 && professionalism(*person) < 10 &&
            player->current_reputation > club->reputation + 250)
            return true;
        const LAST_MATCH m = last_match_of(*person, *club);
        const int judged = judge_line(m, level);
        // Either verdict from the match ends the matter; only -1 goes on to the rolls below.
        if (judged >= 0) return judged == 1;
        // At level 1 his temperament and pressure are added and set against the roll, so higher
        // values make it more likely to count as justified. Higher levels have just the zero roll
        // below.
        if (level == 1) return temperament(*person) + pressure(*person) > random_number(50);
        return random_number(100) == 0;
    }
    case 2: {
        const LAST_MATCH m = last_match_of(*person, *club);
        if (!m.found || !m.club_in_it || !m.has_line) return false;
        const MATCH_PLAYER_LINE& l = m.line;
        // The higher the level, the graver the offence must be: assault carries any level, a
        // sending off without booked 2 up to level 2, and booked 2 only level 1.
        return assault_card(l) || (l.booked == 2 && level == 1) || (l.sent_off && l.booked != 2 && level <= 2);
    }
    case 3: {
        const LAST_MATCH m = last_match_of(*person, *club);
        return m.found && m.has_line && assault_card(m.line);
    }
    case 4: {
        const LAST_MATCH m = last_match_of(*person, *club);
        const int rating = m.has_line ? m.line.rating : 0;
        // Covers both a missing line and a line without a rating; without this check 0 would pass
        // as a rating of 3 or less.
        if (rating == 0) return false;
        // A rating of 5 supports level 1, a 4 levels 1 and 2, and a 3 or lower all three.
        return rating <= 3 || (rating == 4 && level <= 2) || (rating == 5 && level == 1);
    }
    default: return false;
    }
}

// The level doubles as the duration in weeks, so level 2 runs for 14 days. The end date must be
// noted after it is set, as note_record_end reads it.
void FINE::add_record(const STAFF& person, int reason, bool deserved, int level)
{
    FINE_RECORD record{};
    record.person = person.id;
    record.reason = static_cast<std::uint8_t>(reason);
    record.deserved = deserved ? 1 : 0;
    record.until = today().add_weeks(static_cast<std::uint8_t>(level));
    records_.push_back(record);
    note_record_end(record);
}

// The punishment may improve the trait that fits its reason, by one point at a time. Each change
// sets its own bit in `effects`, which goes into the news: 1 and 4 for personal values, 2 work
// rate, 8 aggression, 16 determination. Reasons without a case here bring just the news.
void FINE::take_it_well(STAFF& person, const CLUB& club, int level, int reason)
{
    PLAYER* player = player_of(person);
    const int prof = professionalism(person);
    int effects = 0, verdict = 0;
    STAFF_CONTRACT* contract = contract_with(person, club);
    switch (reason) {
    case 1:
        // The limit rises with the level: level 1 can help those below 9, level 3 those below 11.
        if (prof < level + 8 && random_number(prof) != 0) {
            person.personal_89[2] = static_cast<std::int8_t>(prof + 1);
            effects |= 1;
        }
        // The extra roll is skipped in effect if the step before already succeeded. Success also
        // wipes out his discontent, setting contentment back to 0.
        if (player && contract && contract->contentment < -25 && player->work_rate < 10 && professionalism(person) < 10 &&
            player->current_reputation > club.reputation + 250 && (random_number(professionalism(person)) != 0 || (effects & 1))) {
            player->work_rate = static_cast<std::int8_t>(player->work_rate + 1);
            contract->contentment = 0;
            effects |= 2;
        }
        break;
    case 2:
        if (temperament(person) < level + 8 && random_number(temperament(person)) == 0) {
            person.personal_89[4] = static_cast<std::int8_t>(temperament(person) + 1);
            effects |= 4;
        }
        break;
    case 3:
        // Aggression has to be above 13 at level 1 and above 11 at level 3 to fall, so a harder
        // punishment reaches calmer players.
        if (player && player->aggression > 14 - level && random_number(player->aggression) > random_number(21)) {
            player->aggression = static_cast<std::int8_t>(player->aggression - 1);
            effects |= 8;
        }
        if (temperament(person) < level + 10 && random_number(temperament(person)) == 0) {
            person.personal_89[4] = static_cast<std::int8_t>(temperament(person) + 1);
            effects |= 4;
        }
        break;
    case 4: {
        // Level 2 gives a limit of 16, shared by determination and work rate. Each has its own
        // rolls, so both, one or neither may rise.
        const int limit = level + 14;
        if (person.determination < limit && random_number(person.determination) < random_number(21) &&
            random_number(prof) > random_number(10)) {
            person.determination = static_cast<std::int8_t>(person.determination + 1);
            effects |= 16;
        }
        if (player && player->work_rate < limit && player->work_rate < random_number(21) && random_number(prof) > random_number(10)) {
            player->work_rate = static_cast<std::int8_t>(player->work_rate + 1);
            effects |= 2;
        }
        std::vector<STAFF_RUNTIME_RECORD>& runtime = game_state().staff_runtime;
        // Guards the index, since the runtime list may be shorter than the staff table. Without an
        // entry there is no verdict and so no report.
        if (static_cast<std::size_t>(person.id) < runtime.size()) {
            STAFF_RUNTIME_RECORD& record = runtime[static_cast<std::size_t>(person.id)];
            // A player who copes with pressure has a counter above 12 halved, 20 to 10. One who
            // does not has a counter below 30 raised by at least one. The verdict records which
            // happened.
            if (pressure(person) > random_number(30) && record.counter > 12) {
                record.counter = static_cast<std::uint8_t>(record.counter / 2);
                verdict = 1;
            } else if (pressure(person) < random_number(10) && record.counter < 30) {
                record.counter = static_cast<std::uint8_t>(record.counter + random_number(10) + 1);
                verdict = 2;
            }
        }
        break;
    }
    default: break;
    }
    send_reaction_news(person, reason, 2, level, effects);
    // Only reason 4 sets a verdict, so the other reasons stop here, as do clubs without a human
    // manager.
    if (!verdict || !human_club(club)) return;
    const STAFF* assistant = db().staff.get(club.assistant_manager);
    const NON_PLAYER* view = assistant ? non_player_of(*assistant) : nullptr;
    // A good assistant is more likely to notice the change; without one, or on a bad roll, the
    // manager gets no report.
    if (view && random_number(view->man_management) > random_number(6) + 5) {
        PENDING_COACH_REPORT report{};
        report.coach = assistant->id;
        report.player = person.id;
        report.verdict = static_cast<std::uint8_t>(verdict);
        // The date lies at least two days ahead, and daily_update picks the report up only after
        // that day has passed.
        report.due = today().add_days(static_cast<std::int16_t>(random_number(5) + 2));
        reports_.push_back(report);
    }
}

// Opens a dispute only for a well-known, able player of 20 to 33 who is ambitious, difficult and
// already unsettled. For reason 0 that is enough; other reasons also need a zero roll against his
// loyalty.
void FINE::check_dispute(const STAFF& person, const CLUB& club, int reason)
{
    const PLAYER* player = player_of(person);
    const STAFF_CONTRACT* contract = main_contract(person);
    if (!player || !contract) return;
    if (player->current_reputation > 6750 && player->world_reputation > 3250 && player->current_ability > 120 &&
        person.age >= 20 && person.age <= 33 && ambition(person) > 10 && professionalism(person) < 10 &&
        loyalty(person) < 10 && temperament(person) < 10 && (contract->upset_flags || contract->grievances) &&
        contract->contentment < -25 && service<DISCIPLINE_CONTRACT_CALLS>().is_unsettled(person, club) &&
        (reason == 0 || random_number(loyalty(person)) == 0))
        get_dispute().start_dispute(&person, &club, dispute_mistreated, 1);
}

// Settles the board's view first, then the player's, then that of his team-mates. The return value
// tells fine_player whether to store a record: false means that it stores none.
bool FINE::feel_it_unfair(STAFF& person, CLUB& club, int level, int reason)
{
    const STAFF* chairman = db().staff.get(club.chairman);
    const NON_PLAYER* chairman_view = chairman ? non_player_of(*chairman) : nullptr;
    // Patience 12 gives 12 / 4 + 5 = 8, the same as the figure used when no chairman is found.
    const int tolerance = chairman_view ? chairman_patience(*chairman_view) / 4 + 5 : 8;
    // A reference, so the increase goes into the stored count. fine_player has checked the id, and
    // `at` would throw on one out of range.
    std::uint8_t& count = club_counts_.at(static_cast<std::size_t>(club.id));
    // Stops at 100, so the one-byte count cannot wrap round to 0.
    if (count < 100) ++count;
    // At a human club the manager's own loyalty value may fall, by more at higher levels, but not
    // below 1.
    if (human_club(club) && random_number(3) != 0)
        if (STAFF* manager = db().staff.get(club.manager))
            manager->personal_89[0] = static_cast<std::int8_t>(std::max(1, loyalty(*manager) - random_number(level + 1)));
    const FINE_BOARD_CALLS& board = service<FINE_BOARD_CALLS>();
    int confidence = 0;
    bool lenient = true;
    // The count leads to action only while confidence is below 4250. It was raised just before, so
    // with a tolerance of 8 the eighth case brings the warning and the ninth the consequences.
    if (board.get_board_confidence(club, confidence) && confidence < 4250) {
        if (count > tolerance) {
            // Departure is limited to reason 0 at the very first case past the tolerance. Later
            // cases cost confidence instead: a chairman with discipline 12 takes off 1200, and
            // without one it is 500.
            if (chairman_view && reason == 0 && count == tolerance + 1) {
                board.queue_manager_departure(club);
            } else {
                board.change_confidences(club, chairman_view ? -100 * chairman_view->discipline : -500, -250, -250);
            }
            send_board_concern_news(club, 0);
            // Leaves before the player's own reaction, so his contentment and grievances stay
            // untouched in this case.
            return false;
        }
        if (count == tolerance) {
            board.change_confidences(club, 0, -100, -100);
            send_board_concern_news(club, 1);
            // Prevents the ordinary small loss below from being added to the warning's larger one.
            lenient = false;
        }
    }
    if (lenient && board.get_board_confidence(club, confidence)) board.change_confidences(club, 0, -50, -50);

    STAFF_CONTRACT* contract = contract_with(person, club);
    // Without a contract there is no contentment to lower, but the punishment is still recorded.
    if (!contract) return true;
    const DISCIPLINE_CONTRACT_CALLS& contracts = service<DISCIPLINE_CONTRACT_CALLS>();
    const PLAYER* player = player_of(person);
    // Stops at -100, which also keeps the value within its one-byte type.
    const auto fall = [&contract](int by) { contract->contentment = static_cast<std::int8_t>(std::max(-100, contract->contentment - by)); };
    // The mild path, for a first grievance of someone no bigger than the club. Level 2 costs 10
    // points, or 30 on a zero roll against loyalty, and neither team-mates nor absence come into
    // it.
    if (contract->grievances == 0 && (!player || player->current_reputation <= club.reputation)) {
        send_reaction_news(person, reason, 0, level, 0);
        contracts.add_grievances(person, club, 512);
        fall(random_number(loyalty(person)) == 0 ? level * 15 : level * 5);
        check_dispute(person, club, reason);
        return true;
    }
    // Charged before the roll, so both outcomes below include it. On the first one level 2 costs
    // 40 and then 10 or 30, taking a contentment of 0 to -50 or -70.
    fall(level * 20);
    if (random_number(loyalty(person)) != 0) {
        send_reaction_news(person, reason, 0, level, 0);
        contracts.add_grievances(person, club, 512);
        fall(random_number(loyalty(person)) == 0 ? level * 15 : level * 5);
    } else {
        contracts.add_grievances(person, club, 512);
        // The dislikes are nested: he turns on the manager only if he has already turned on the
        // club.
        if (random_number(professionalism(person) / 2) == 0) {
            add_disliked_club(&person, &club, 1);
            if (random_number(professionalism(person) / 2) == 0)
                if (const STAFF* manager = db().staff.get(club.manager)) add_disliked_staff(&person, manager, 1);
        }
        if (chairman && random_number(temperament(*chairman)) == 0) add_disliked_staff(chairman, &person, 1);
        // At level 1 the matter usually ends here without a record. Going on takes two zero rolls,
        // and the second is made only if the first came up zero.
        if (level == 1 && !(random_number(professionalism(person)) == 0 && random_number(2) == 0)) return false;
        bool protested = false;
        // Each team-mate starts from his loyalty in n, and every reason to side with the player
        // lowers it. The smaller n gets, the likelier the protest.
        for_each_squad_member(club, person, [&](STAFF& t) {
            const PLAYER* tp = player_of(t);
            if (!tp || !player) return;
            int n = loyalty(t);
            // Falls by 2 above 5 and by 1 from there, not below 0: a loyalty of 7 goes to 5, then
            // 4.
            const auto drop = [&n] { n = n > 5 ? n - 2 : std::max(0, n - 1); };
            if (player->current_reputation > tp->current_reputation + 1250) drop();
            if (player->current_reputation > 3250 && player->current_reputation > club.reputation && n != 0) drop();
            bool protests = false;
            // A team-mate who looks up to him protests at once if n is above 15 or already 0; in
            // between it only lowers n.
            if (is_favourite_staff_of(&person, &t)) {
                if (n > 15 || n == 0) protests = true;
                else drop();
            }
            if (!protests) protests = n == 0 || random_number(n) == 0;
            if (!protests) return;
            contracts.add_grievances(t, club, 1024);
            // `protested` lives outside the callback, so the news goes out once however many join
            // in.
            if (!protested) send_reaction_news(person, reason, 1, level, 0);
            protested = true;
            if (random_number(professionalism(t)) == 0)
                if (const STAFF* manager = db().staff.get(club.manager)) add_disliked_staff(&t, manager, 1);
        });
    }
    // Grievance bit 32 has to be set already for him to walk out. The dispute check after it is
    // made whether he goes or not.
    if ((contract->grievances & 32) && random_number(pressure(person)) == 0 && loyalty(person) < 10)
        get_awol().go_awol(&person, nullptr, 0);
    check_dispute(person, club, reason);
    return true;
}

// The entry point: checks the person, settles level and reason, has the case judged, and passes it
// to one of the reactions before storing the record.
void FINE::fine_player(const STAFF* target, int level, int reason)
{
    if (!target || !is_real_person(*target) || !player_of(*target)) return;
    // Takes the changeable entry from the database, since the reactions write to his values and
    // the argument is const.
    STAFF& person = *db().staff.get(target->id);
    CLUB* club = main_contract_club(person);
    // The size check protects the unguarded access to the count in feel_it_unfair.
    if (!club || !contract_with(person, *club) || static_cast<std::size_t>(club->id) >= club_counts_.size()) return;
    level = std::clamp(level, 1, 3);
    // Done before the judgement, so the verdict, the news and the record all carry the replaced
    // reason. Levels are already within 1 to 3 here.
    if ((reason == 0 || reason == 1) && get_awol().is_awol(&person)) reason = fine_reason_absent;
    const bool deserved = is_fine_justified(&person, level, reason);
    if (deserved) {
        const DISCIPLINE_CONTRACT_CALLS& contracts = service<DISCIPLINE_CONTRACT_CALLS>();
        // A deserved punishment can also calm others: each team-mate with upset flag 2 may lose
        // it, on a separate roll against the punished player's professionalism.
        for_each_squad_member(*club, person, [&](STAFF& other) {
            const STAFF_CONTRACT* theirs = service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(other, *club);
            if (theirs && (theirs->upset_flags & 2) && random_number(professionalism(person)) != 0)
                contracts.clear_upset_flags(other, *club, 2);
        });
        const int prof = professionalism(person);
        // Professionalism above 2 is enough to accept reasons 2 and 3, and above 4 for reason 1.
        // Everyone else depends on the roll.
        if ((prof > 2 && (reason == 2 || reason == 3)) || (prof > 4 && reason == 1) || random_number(prof) != 0) {
            take_it_well(person, *club, level, reason);
        } else {
            send_reaction_news(person, reason, 0, level, 0);
            contracts.add_grievances(person, *club, 512);
            const PLAYER* player = player_of(person);
            const STAFF_CONTRACT* contract = main_contract(person);
            // Splits stars from the rest: a star can open a dispute but does not walk out here,
            // while the others can walk out but open no dispute.
            if (player && player->current_reputation > 6750 && player->world_reputation > 3750 && player->current_ability > 120 &&
                person.age >= 20 && person.age <= 33) {
                // A resented deserved punishment: the dispute opens with kind 4 and club case 0, as the rules give it.
                if (contract && ambition(person) > 15 && professionalism(person) < 6 && loyalty(person) < 6 &&
                    temperament(person) < 6 && (contract->upset_flags || contract->grievances) && contract->contentment < -25 &&
                    contracts.is_unsettled(person, *club) && random_number(loyalty(person) + 2) == 0)
                    get_dispute().start_dispute(&person, club, dispute_verbal_attack, 0);
            } else if (contract && (contract->grievances & 32) && random_number(pressure(person)) == 0 && loyalty(person) < 5 &&
                       random_number(temperament(person) * (temperament(person) + 5)) == 0) {
                get_awol().go_awol(&person, nullptr, 0);
            }
        }
    } else if (!feel_it_unfair(person, *club, level, reason)) {
        // No record is stored, so this case cannot count against a later punishment.
        return;
    }
    add_record(person, reason, deserved, level);
}

// Takes at most one expired record and one due report per call, the first found in each list.
// Further ones wait for the following days.
void FINE::daily_update()
{
    const DATE now = today();
    const auto over = std::find_if(records_.begin(), records_.end(), [now](const FINE_RECORD& r) { return DATE(r.until) < now; });
    if (over != records_.end()) records_.erase(over);
    const auto due = std::find_if(reports_.begin(), reports_.end(), [now](const PENDING_COACH_REPORT& r) { return DATE(r.due) < now; });
    if (due == reports_.end()) return;
    // Copied before the erase, which would leave the iterator invalid.
    const PENDING_COACH_REPORT report = *due;
    reports_.erase(due);
    const STAFF* coach = db().staff.get(report.coach);
    const STAFF* player = db().staff.get(report.player);
    // The report is already off the list, so if the coach has been at his club for 30 days or
    // less, or has injury status 2, it is dropped and not tried again.
    if (coach && player && now.days_since(coach->club_joined) > 30 && service<INJURY_SERVICES>().get_injury_status(*coach) != 2)
        send_coach_report_news(*coach, *player, report.verdict);
}

// The board's count as the managers change it.

void FINE_COUNT_PROVIDER::halve_club_fine_count(const CLUB& club) const { get_fine().halve_club_fine_count(&club); }
// Passes on to the shared object. The argument is a reference, so of the checks there only the one
// on the id can apply.
void FINE_COUNT_PROVIDER::clear_club_fine_count(const CLUB& club) const { get_fine().clear_club_fine_count(&club); }
int FINE_COUNT_PROVIDER::get_club_fine_count(const CLUB& club) const { return get_fine().get_club_fine_count(&club); }
