// Injuries from matches and from the clubs: after-match condition and knocks, recurring injuries, the
// new game's injuries, outbreaks of illness and the evening pass.
#include <algorithm>

#include "base/random.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/people/injury.h"
#include "code/people/injury_types.h"
#include "code/services/competitions.h"
#include "code/services/managers.h"
#include "code/services/national_teams.h"
#include "code/services/played_match.h"
#include "code/services/service_slot.h"

namespace {

// Works out what a match or a passing day does to players' fitness and health. Match lines become
// a condition change and, where the player was hurt, an injury built from his stored knock. The
// daily pass then counts injuries down, draws new ones, sends recovery news and spreads illness
// through squads. These steps share the condition records, injury slots, knocks and outbreak
// queue. A day's matches have to be processed before its daily pass, because that pass begins by
// clearing the knocks.
DATABASE_TABLES& db() { return database_tables(); }

const PLAYER* player_of(std::int32_t person)
{
    const STAFF* staff = db().staff.get(person);
    return staff ? db().players.get(staff->player) : nullptr;
}

bool is_human_club(const CLUB* club)
{
    return club && service<MANAGER_SERVICES>().is_human_managed_club(*club, 0, 0, nullptr, 1);
}

// The record of the match for the side whose squad holds the player; null when neither does or the match
// keeps no records.
const MATCH_RECORD* match_record_for(const PLAYED_MATCH& match, std::int32_t person)
{
    if (!match.has_records) return nullptr;
    for (int side = 0; side < 2; ++side) {
        const CLUB* club = database_tables().clubs.get(match.club(side));
        if (!club) continue;
        for (int place = 0; place < 50; ++place)
            if (club->squad[place] == person) return &match.records[side];
    }
    return nullptr;
}

}  // namespace

// Condition is updated before the injured flag is looked at, so unhurt players tire too. A line
// whose person has no staff or condition record is skipped whole.
void INJURY::process_match(const PLAYED_MATCH& match)
{
    const DATE today = game_state().today;
    const bool before_start = today < game_state().game_start_date;
    for (int side = 0; side < 2; ++side) {
        for (int l = 0; l < played_match_lines; ++l) {
            const PLAYED_MATCH_LINE& line = match.lines[side][l];
            const STAFF* staff = db().staff.get(line.person);
            if (!staff || !get_record(line.person)) continue;
            const int minutes = played_minutes(match, l, line);
            // Ending at 7000 after 90 minutes gives 30 + 90 = 120. The branches below turn that
            // into 150 for a veteran, 240 for a youngster, or 60 in a friendly.
            std::int32_t c = (10000 - line.end_condition) / 100 + minutes;
            if (match.home_side != 0 && !match.friendly) {
                // The age limits are drawn anew for the line: 34 counts as old one time in three
                // and 36 for certain, while 18 is certainly young and 22 only one time in five.
                if (staff->age > random_number(3) + 33) c = c * 5 / 4;
                else if (staff->age < 23 - random_number(5)) c *= 2;
            } else {
                c /= 2;
            }
            if (before_start) c = 0;
            update_condition(staff, line.end_condition, static_cast<std::int16_t>(std::clamp<std::int32_t>(c, -32768, 32767)));

            if (!line.injured) continue;
            const KNOCK_ENTRY* knock = get_knock(line.person);
            const PLAYER* player = player_of(line.person);
            if (!knock || !player) continue;
            // Area 7 is the hand in the area names, so only players with a goalkeeper rating of 15
            // or more get these injuries.
            if (knock->body_area == 7 && player->goalkeeper_rating < 15) continue;
            // A knock of 50 or less is a minor injury: the line was marked injured, so something happened.
            const int severity = knock->severity;
            // Severity 65 falls in class 0, 66 to 95 in class 1, and 96 upwards in class 2.
            const int severity_class = severity > 95 ? 2 : severity > 65 ? 1 : 0;
            const int type = choose_injury_type(knock->body_area, severity_class, line.person);
            if (type < 0) continue;
            // The injury he already carries is closed first, so that the one from this match
            // replaces it.
            end_injury(line.person, false);
            add_injury(type, false, line.person, true, -1, 0, false, match_record_for(match, line.person));
        }
    }
}

// One time in twenty an injury that can recur leaves a lasting tendency. Another carrier is then
// picked to be treated or cured, which stops the number of carriers from growing with each new
// one. A player who already has a tendency keeps the old one.
void INJURY::update_recurring_injuries(std::int32_t person, int type)
{
    PLAYER_CONDITION* record = get_record(person);
    const INJURY_TYPE* kind = find_injury_type(type);
    if (!record || !kind || record->recurring_type >= 0 || kind->can_recur == 0) return;
    if (random_number(20) != 0) return;
    record->recurring_type = static_cast<std::int8_t>(type);
    record->recurring_level = 0;

    // One carrier elsewhere is treated or loses his tendency.
    std::int32_t winner = -1;
    std::int32_t best = -1000000;
    // The walk draws and reads players, and changes no record: the table stays where it is.
    const PLAYER_CONDITION* const conditions = conditions_.data();
    const std::int32_t people = person_count();
    for (std::int32_t p = 0; p < people; ++p) {
        // Few people carry a tendency: of the others only the byte that says so is read.
        const PLAYER_CONDITION& other = conditions[p];
        if (std::int32_t{other.recurring_type} < 0 || p == person) continue;
        const std::int32_t level = other.recurring_level;
        const PLAYER* player = player_of(p);
        // A draw of 80 for a carrier at level 2 whose hidden value is 10 scores 80 - 10 - 10 = 60.
        // High levels and high hidden values make being picked less likely.
        const std::int32_t score = random_number(101) - 5 * level - (player ? player->hidden_44[1] : 100);
        if (score > best) {
            best = score;
            winner = p;
            // A score of 95 or more is good enough to end the walk early; otherwise the best score
            // wins, and the earlier person on a tie.
            if (score > 94) break;
        }
    }
    // The winner is still -1 when nobody else carries a tendency, and the null test then ends the
    // method.
    PLAYER_CONDITION* carrier = get_record(winner);
    if (!carrier) return;
    const STAFF* staff = db().staff.get(winner);
    const CLUB* club = staff ? db().clubs.get(staff->club) : nullptr;
    // A carrier without a club has nobody to send him to treatment: his tendency is simply cleared.
    if (club && club->reputation > 4250 && !is_human_club(club) && random_number(3) == 0) {
        const int treatment = computer_treatment_for(carrier->recurring_type);
        add_injury(treatment, false, winner, true, -1, 0);
        return;
    }
    carrier->recurring_type = -1;
    carrier->recurring_level = 0;
}

// Strains get physiotherapy (78), the listed tears and structural damage surgery (79), and the
// remaining types faith healing (77). Type 59, a dislocated shoulder, is the one case where
// human_treatment_for answers differently: 79 here, 78 there.
int computer_treatment_for(int recurring_type)
{
    switch (recurring_type) {
    case 11: case 17: case 23: case 30: case 35: case 41: return 78;
    case 12: case 13: case 18: case 20: case 25: case 26: case 27: case 28: case 31: case 36: case 37: case 44: case 45:
    case 59: return 79;
    default: return 77;
    }
}

int human_treatment_for(int recurring_type)
{
    switch (recurring_type) {
    case 11: case 17: case 23: case 30: case 35: case 41: case 59: return 78;
    case 12: case 13: case 18: case 20: case 25: case 26: case 27: case 28: case 31: case 36: case 37: case 44: case 45:
        return 79;
    default: return 77;
    }
}

// new_game() has to come first, since the loop writes into the condition records and injury slots
// it prepares.
void INJURY::build_initial_state()
{
    new_game();
    int recurring = 0;
    int starting = 0;
    for (std::int32_t p = 0; p < person_count(); ++p) {
        if (!player_of(p)) continue;
        // The type is drawn before asking whether it can recur, so the share of carriers is one
        // tenth of the share of types that can.
        const int t = random_number(injury_type_count);
        if (injury_types[t].can_recur != 0 && random_number(10) == 0) {
            conditions_[static_cast<std::size_t>(p)].recurring_type = static_cast<std::int8_t>(t);
            conditions_[static_cast<std::size_t>(p)].recurring_level = 0;
            ++recurring;
        }
        if (random_number(100) != 0) continue;
        const int type = choose_injury_type(random_number(body_area_count), -1, p);
        if (type >= 0 && add_injury(type, true, p, true, -1, 0) >= 0) ++starting;
    }
    debug_text("%d players with a recurring injury", recurring);
    debug_text("%d players with a starting injury", starting);
}

// Queues an illness for a club so that process_outbreaks can pass it on to squad members. National
// teams are refused.
void INJURY::record_outbreak(DATE date, int type, std::int32_t club_id, std::int32_t extra)
{
    const CLUB* club = db().clubs.get(club_id);
    if (!club || is_national_team(club)) return;
    if (type < 0 || type > 3) return;  // a serious viral infection never spreads
    // Food poisoning (3) gets through one time in fifteen, the other illnesses three times in
    // four.
    if (type == 3 ? random_number(15) != 0 : random_number(4) == 0) return;
    OUTBREAK_RECORD record{};
    record.date = date;
    record.illness_type = static_cast<std::int8_t>(type);
    record.club = club_id;
    record.extra = extra;
    // Inserting after entries of the same date keeps the queue sorted and equal dates in order of
    // arrival.
    const auto at = std::upper_bound(outbreaks_.begin(), outbreaks_.end(), record,
                                     [](const OUTBREAK_RECORD& a, const OUTBREAK_RECORD& b) { return DATE(a.date) < DATE(b.date); });
    outbreaks_.insert(at, record);
}

void INJURY::register_club_event(DATE date, int kind, std::int32_t club, std::int32_t nation)
{
    if (kind == 3) record_outbreak(date, 3, club, nation);
}

void INJURY::process_outbreaks()
{
    const DATE today = game_state().today;
    const DATE oldest = today.subtract_days(5);
    std::vector<OUTBREAK_RECORD> kept;
    // Walks a copy, because add_injury can queue further outbreaks, and an insertion into the
    // member vector would invalidate the loop's iterators.
    const std::vector<OUTBREAK_RECORD> queued = outbreaks_;
    for (const OUTBREAK_RECORD& outbreak : queued) {
        const DATE date = outbreak.date;
        // With daily runs, flu dated day 100 can spread up to day 105 and is dropped on day 106.
        if (date < oldest) continue;  // dropped
        if (today < date) {
            kept.push_back(outbreak);
            continue;
        }
        // Food poisoning strikes on its own date only, so it is not kept for another evening.
        if (outbreak.illness_type != 3) kept.push_back(outbreak);
        if (outbreak.illness_type == 3 && date != today) continue;
        const CLUB* club = db().clubs.get(outbreak.club);
        if (!club) continue;
        const int wanted = outbreak.illness_type == 3 ? random_number(4) + 1 : random_number(3);
        int hit = 0;
        // The 20 tries bound the search when the squad has many empty places or players whose last
        // injury was this same illness.
        for (int tries = 0; tries < 20 && hit < wanted; ++tries) {
            const std::int32_t person = club->squad[random_number(50)];
            const PLAYER_CONDITION* record = get_record(person);
            if (!record || !player_of(person) || record->last_injury_type == outbreak.illness_type) continue;
            if (add_injury(outbreak.illness_type, false, person, false, outbreak.extra, 0) >= 0) ++hit;
        }
    }
    // Outbreaks queued by the injuries just given are dated today and kept.
    for (std::size_t i = queued.size(); i < outbreaks_.size(); ++i) kept.push_back(outbreaks_[i]);
    std::stable_sort(kept.begin(), kept.end(),
                     [](const OUTBREAK_RECORD& a, const OUTBREAK_RECORD& b) { return DATE(a.date) < DATE(b.date); });
    outbreaks_ = std::move(kept);
}

void INJURY::process_human_squads()
{
    const DATE today = game_state().today;
    const std::int32_t staff_count = db().staff.count;
    // The last 16 staff records are taken as the human managers, so this depends on their staying
    // at the end of the table.
    for (std::int32_t h = std::max(0, staff_count - 16); h < staff_count; ++h) {
        const STAFF* manager = db().staff.get(h);
        const CLUB* club = manager ? db().clubs.get(manager->club) : nullptr;
        if (!club) continue;
        for (int place = 0; place < 50; ++place) {
            const std::int32_t person = club->squad[place];
            PLAYER_CONDITION* record = get_record(person);
            if (!record) continue;
            const INJURY_RECORD* injury = get_slot(record->current_injury);
            if (!injury || injury->type == -1) continue;
            const DATE start = injury->start;
            // With 10 days out and 24 to full fitness, the news goes out on the tenth counted day
            // and announces 14 more. The flag stops a second item.
            if (injury->days_out > 5 && record->light_training_news == 0 &&
                injury_counted_days(today, start) == injury->days_out) {
                record->light_training_news = 1;
                send_recovery_news(person, false, injury->type, 0, injury->days_to_full - injury->days_out);
            }
            update_fitness(person);
        }
    }
    std::vector<SCHEDULED_INJURY_NEWS> kept;
    for (const SCHEDULED_INJURY_NEWS& item : scheduled_news_) {
        const DATE from = item.from;
        const DATE to = item.to;
        if (from == today) send_recovery_news(item.person, false, item.injury_type, item.addressee_kind, injury_counted_days(to, from));
        if (to == today) send_recovery_news(item.person, true, item.injury_type, item.addressee_kind, 0);
        // An item stays queued until its end date has come, since it still owes the news of full
        // training.
        if (!(to < today) && to != today) kept.push_back(item);
    }
    scheduled_news_ = std::move(kept);
}

// True in the first 40 days after the season's end, for a player whose club has no continental
// competition and who is not on national duty.
bool INJURY::is_on_post_season_break(std::int32_t person) const
{
    const STAFF* staff = db().staff.get(person);
    const CLUB* club = staff ? db().clubs.get(staff->club) : nullptr;
    if (!club || club->continental_comp_id != -1) return false;
    if (service<NATIONAL_DUTY_SERVICES>().is_on_national_duty(*staff)) return false;
    std::uint16_t since_end = 0, until_start = 0;
    if (!service<SEASON_BREAK_SERVICES>().get_season_break(*club, &since_end, &until_start)) return false;
    return since_end < 40;
}

void INJURY::daily_update()
{
    clear_knocks();
    for (INJURY_RECORD& slot : slots_) {
        // The counters run on below zero and stop at the lowest 16-bit value instead of wrapping
        // round to a large positive one.
        if (slot.days_left_full > -32768) --slot.days_left_full;
        if (slot.days_left_out > -32768) --slot.days_left_out;
    }
    const DATE today = game_state().today;
    if (today < game_state().game_start_date && today.day == 180)
        for (std::int32_t p = 0; p < person_count(); ++p) update_fitness(p);
    draw_training_injuries();
    // Runs before the outbreaks, so an illness caught this evening is first looked at here
    // tomorrow.
    process_human_squads();
    process_outbreaks();
}
