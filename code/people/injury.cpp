/*
 * Keeps the fitness, condition, jadedness and current injury of players and answers questions
 * about them. Most queries go through update_fitness to bring_up_to_date, which sorts the days
 * since the last update into full, half, injured and holiday days, by the injury or the season
 * break, and turns them into fitness and condition. Records and slots are mutable, so even a const
 * query can end an injury, send news and use up random draws. The shown_ queries work on a copy
 * instead, and the as_kept ones answer only from a record already brought to today. new_game must
 * size the table first.
 */
#include "code/people/injury.h"

#include <algorithm>
#include <cstring>

#include "base/file_llist.h"
#include "base/random.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/database/national_sides.h"
#include "code/services/competitions.h"
#include "code/services/national_teams.h"
#include "code/services/service_slot.h"

namespace {

// The span from the earlier date to the later as DATE::subtract_date makes it (whole years, then the days left),
// worked out here: the catch-up of every visited player asks it, in line.
inline std::int32_t counted_days(DATE later, DATE earlier)
{
    // The commonest case in a catch-up, a record already brought to today, leaves before any year
    // arithmetic.
    if (later == earlier) return 0;
    const bool back = later < earlier;
    const DATE to = back ? earlier : later, from = back ? later : earlier;
    std::int16_t span_days = 0;
    std::uint16_t span_years = 0;
    // With no day borrowed the years subtract directly. A full year counts 365 even across a leap
    // day, so day 10 of 2000 to day 10 of 2001 gives 365.
    if (to.day >= from.day) {
        span_days = static_cast<std::int16_t>(to.day - from.day);
        span_years = static_cast<std::uint16_t>(to.year - from.year);
    } else {
        // A later date with the smaller day number borrows one year. From day 360 of 2001 to day 5
        // of 2002: 5 - 360 + 365 = 10 days and 2002 - 2001 - 1 = 0 years, so 10.
        span_days = static_cast<std::int16_t>(to.day - from.day + (is_leap_year(to.year) ? 366 : 365));
        span_years = static_cast<std::uint16_t>(to.year - from.year - 1);
    }
    const std::int32_t days = span_years * 365 + span_days;
    return back ? -days : days;
}

// Null both for a place outside the staff table and for staff without playing data; callers treat
// the two alike.
const PLAYER* player_of(std::int32_t person)
{
    const DATABASE_TABLES& tables = database_tables();
    const STAFF* staff = tables.staff.get(person);
    return staff ? tables.players.get(staff->player) : nullptr;
}

// The fields of a condition record are 16 bits wide while the sums are made in 32 or 64, so an
// extreme result stops at the limit instead of wrapping round.
std::int16_t clamp16(std::int64_t value)
{
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, -32768, 32767));
}

// The personal value at byte 91 of a person's record (1..20).
int personal_91(const STAFF& staff) { return staff.personal_89[2]; }

}  // namespace

std::int32_t injury_counted_days(DATE later, DATE earlier) { return counted_days(later, earlier); }

INJURY::INJURY() = default;
INJURY::~INJURY() = default;

// Both spans count from the start of the injury, and each bound belongs to the next stage. With
// days_out 10 and days_to_full 14, days 0 to 9 are injured, 10 to 13 light training, and 14
// onwards fit.
int injury_status_on_day(const INJURY_RECORD& injury, std::int32_t days_since_start)
{
    if (days_since_start < injury.days_out) return injury_status_injured;
    if (days_since_start < injury.days_to_full) return injury_status_light_training;
    return injury_status_fit;
}

// Built at the first call and kept until the program ends. reset empties this same object, so a
// reference to it stays valid across games.
INJURY& get_injury()
{
    static INJURY manager;
    return manager;
}

PLAYER_CONDITION INJURY::make_condition()
{
    PLAYER_CONDITION record{};
    // Dating the record today means its first catch-up has no earlier days to count. The game date
    // must therefore be set before records are made.
    record.last_update = game_state().today;
    record.fitness = 10000;
    record.condition = 10000;
    record.jadedness = 0;
    // Slot 0 and injury type 0 are valid values, so "none" has to be -1; a zeroed record would
    // point at the first slot.
    record.current_injury = -1;
    record.recurring_type = -1;
    record.recurring_level = 0;
    record.history_first = -1;
    record.history_last = -1;
    record.light_training_news = 0;
    record.last_injury_type = -1;
    record.training_workload = 50;
    return record;
}

void INJURY::new_game()
{
    reset();
    // The places match those of the staff table, which is why a staff index can be used directly
    // on conditions_. The staff table must be loaded before this runs, and a negative count gives
    // an empty table.
    conditions_.assign(static_cast<std::size_t>(std::max<std::int32_t>(0, database_tables().staff.count)), make_condition());
}

void INJURY::reset()
{
    conditions_.clear();
    conditions_.shrink_to_fit();
    slots_.clear();
    slots_.shrink_to_fit();
    // The search hint has to go back with the slots, or it would skip the free slots of the next
    // table.
    free_from_ = 0;
    scheduled_news_.clear();
    outbreaks_.clear();
    knocks_.clear();
    knock_at_.clear();
    knock_at_.shrink_to_fit();
    history_.reset();
}

std::int32_t INJURY::index_of(const STAFF& person) const
{
    const auto& records = database_tables().staff.records;
    // A reference into the staff table gives its place by pointer distance. A STAFF held
    // elsewhere, such as a copy, fails the range test and is found by its id.
    if (!records.empty() && &person >= records.data() && &person < records.data() + records.size())
        return static_cast<std::int32_t>(&person - records.data());
    return person.id;
}

// The slot handed back is still marked free: until the caller writes a type into it, a second call
// returns the same one. Growing the table can move it, so pointers from get_slot must not be held
// across this call.
std::int32_t INJURY::take_slot()
{
    for (std::size_t s = free_from_; s < slots_.size(); ++s)
        if (slots_[s].type == -1) {
            // The hint stays on the slot just found, not the one after. Once the caller has filled
            // it the next search steps past it, and if he does not, it is not lost.
            free_from_ = s;
            return static_cast<std::int32_t>(s);
        }
    const std::size_t first = slots_.size();
    free_from_ = first;
    INJURY_RECORD free_slot{};
    free_slot.type = -1;
    free_slot.match[26] = 255;
    // With all 100 slots taken, first is 100, the table grows to 200 and slot 100 is handed out;
    // the other 99 wait as free.
    slots_.resize(first + 100, free_slot);
    return static_cast<std::int32_t>(first);
}

// An injury he already has is not ended here: current_injury is simply overwritten and the old
// slot keeps its type, so the caller must have dealt with it before.
std::int32_t INJURY::place_injury(std::int32_t person, std::int8_t type, DATE start, std::int16_t days_to_full,
                                  std::int16_t days_out)
{
    PLAYER_CONDITION* record = get_record(person);
    if (!record) return -1;
    // Taken only after the person is known to have a record, so a refused call does not touch the
    // slot table. The record pointer survives the growth because it points into conditions_.
    const std::int32_t slot = take_slot();
    INJURY_RECORD& injury = slots_[static_cast<std::size_t>(slot)];
    injury.type = type;
    std::memset(injury.match, 0, sizeof injury.match);
    // Must follow the memset, since a zero here would read as a match with no goals instead of as
    // no match.
    injury.match[26] = 255;
    injury.start = start;
    injury.days_to_full = days_to_full;
    injury.days_out = days_out;
    injury.days_left_full = days_to_full;
    injury.days_left_out = days_out;
    record->last_injury_type = type;
    record->current_injury = slot;
    return slot;
}

// Expects full to hold all n days and the other three to be 0. Each early return leaves that as it
// is, so a player without a club, outside the break or on national duty counts every day as a full
// one.
void INJURY::apply_season_break(std::int32_t person, const PLAYER_CONDITION& record, std::int64_t n, std::int64_t& full,
                                std::int64_t& half, std::int64_t& injured, std::int64_t& holiday) const
{
    const STAFF* staff = database_tables().staff.get(person);
    const CLUB* club = staff ? database_tables().clubs.get(staff->club) : nullptr;
    std::uint16_t since_end = 0, until_start = 0;
    if (!club) return;
    if (!service<SEASON_BREAK_SERVICES>().get_season_break(*club, &since_end, &until_start)) return;
    // A player away with a national squad has no break. Asked second: both questions only read, and the
    // duty's search of the calendar costs far more than the season dates.
    if (service<NATIONAL_DUTY_SERVICES>().is_on_national_duty(*staff)) return;
    const std::int64_t e = since_end;
    const std::int64_t s = until_start;
    full = 0;
    // Before the middle of the break the days back to the season's end are holiday and any earlier
    // ones half days. With e = 6, s = 40 and n = 10 that makes 6 holiday and 4 half days.
    if (e < s) {
        holiday = std::min(e, n);
        half = n - holiday;
    } else {
        // Past the middle, the days since the midpoint are half days and those before it count as
        // injured, so fitness falls. With e = 30, s = 20 and n = 10 the midpoint is day 25, giving
        // 5 half and 5 injured days.
        half = std::clamp<std::int64_t>(e - (e + s) / 2, 0, n);
        injured = n - half;
    }
    // In the last 15 days before the start, half days are raised to full ones. With s = 5 and 20
    // half days, 10 become full and 10 stay half.
    if (s < 15) {
        full = 15 - s;
        half = std::max<std::int64_t>(0, half - (15 - s));
    } else if (static_cast<std::int64_t>(record.condition) * record.fitness / 10000 < 8000) {
        // A player whose condition times fitness is under 8000 gets about half of his half days as
        // full ones. The draw decides the odd day: of 5, a draw of 0 makes 2 full and a draw of 1
        // makes 3.
        full = (half + random_number(2)) / 2;
        half -= full;
    }
}

void INJURY::update_fitness(std::int32_t person) const
{
    if (PLAYER_CONDITION* record = get_record(person)) bring_up_to_date(person, *record, true);
}

std::optional<PLAYER_CONDITION> INJURY::record_as_of_today(std::int32_t person) const
{
    const PLAYER_CONDITION* stored = get_record(person);
    if (!stored) return std::nullopt;
    PLAYER_CONDITION copy = *stored;
    // The season break may draw a random number. Putting the state back afterwards keeps a mere
    // look at a player from changing later draws of the game.
    const RANDOM_STATE draws = get_random_state();
    bring_up_to_date(person, copy, false);
    set_random_state(draws);
    return copy;
}

// Gathers the days since the last update into four kinds, then works out fitness and condition
// from the totals in one step. The fitness curve is bent, so one catch-up over ten days need not
// give the same as ten daily ones.
void INJURY::bring_up_to_date(std::int32_t person, PLAYER_CONDITION& stored, bool settle) const
{
    PLAYER_CONDITION* record = &stored;
    const DATE today = game_state().today;
    const DATE last = record->last_update;
    const std::int32_t n = counted_days(today, last);
    // A second call on the same day ends here, which makes repeated queries cheap and harmless. A
    // record dated after today is only set back to today; nothing is undone.
    if (n <= 0) {
        record->last_update = today;
        return;
    }
    // The link may name a slot outside the table or one since freed; dropping it lets the days
    // count as those of an uninjured player.
    if (!get_slot(record->current_injury) || get_slot(record->current_injury)->type == -1) record->current_injury = -1;

    std::int64_t full = 0, half = 0, injured = 0, holiday = 0;
    if (const INJURY_RECORD* injury = get_slot(record->current_injury)) {
        const std::int32_t d = counted_days(today, injury->start);
        // The spans are copied out because end_injury below frees the slot, and they are still
        // needed after it.
        const std::int32_t out = injury->days_out;
        const std::int32_t to_full = injury->days_to_full;
        if (d < out) {
            injured = n;
        } else if (d < to_full) {
            // In light training the days since days_out count as full, earlier ones as injured.
            // With out 10, d 12 and n 5 that is 2 full and 3 injured days.
            const std::int32_t k = d - out;
            full = std::min(n, k);
            injured = n - full;
        } else {
            // On a copy the injury stays linked although its time is up; status_of still answers
            // fit, since it goes by the dates.
            if (settle) end_injury(person, true);
            // For an injury of 10 days out and 14 to full, last updated on day 8 and now on day
            // 16, n = 8 exceeds 16 - 10 = 6. So 2 days are injured, 4 half and 2 full.
            if (n <= d - out) {
                full = n;
            } else {
                // The span reaches back into the injured days: those before the light training count as
                // injured, the light-training days as half days, the days since full fitness as full days.
                injured = n - (d - out);
                half = std::max(0, to_full - out);
                full = std::max<std::int64_t>(0, (d - out) - half);
            }
        }
    } else {
        full = n;
        apply_season_break(person, *record, n, full, half, injured, holiday);
    }

    const PLAYER* player = player_of(person);
    if (player) {
        const std::int64_t nf = player->hidden_52[0];
        const std::int64_t w = record->training_workload;
        // Only the workload above nf slows the gain. With w = 50 and nf = 10, h is 40 and a full
        // day is worth v = 1000 - 480 = 520 points, a half day 260.
        const std::int64_t h = std::clamp<std::int64_t>(w - nf, 0, 100);
        const std::int64_t v = 1000 - 12 * h;
        const std::int64_t floor = (nf * 25 / 20 + 15) * 100;
        // For nf = 10 the floor is (12 + 15) * 100 = 2700 and the ceiling (84 + 8) * 100 = 9200;
        // the inner divisions drop their remainders.
        std::int64_t ceiling = (84 + nf * 16 / 20) * 100;
        const std::int64_t g = record->fitness;
        std::int64_t o = g - 66 * injured;
        if (o < floor) o = 4000;
        // The ceiling limits only what half days can add. A player already above it keeps what he
        // has, and full days are added afterwards without it.
        if (ceiling < o) ceiling = o;
        o = std::min(o + (v / 2) * half, ceiling);
        o = o + v * full;
        std::int64_t fitness = 0;
        // Near the top only a tenth of the change counts, losses included: one injured day takes
        // 10000 to 9994, not 9934.
        if (g > 9850) {
            fitness = g + static_cast<std::int64_t>(static_cast<double>(o - g) * 0.1);
        } else if (g > 9000) {
            fitness = g + static_cast<std::int64_t>(static_cast<double>(o - g) * 0.2);
            if (fitness > 9850) fitness = 9850 + static_cast<std::int64_t>(static_cast<double>(fitness - 9850) * 0.5);
        } else if (o > 7000) {
            // Gains shrink in steps above 7000, 9000 and 9850. From fitness 8000 with v = 520 and
            // 5 full days, o is 10600: 3600 * 0.925 gives 10330, then 1330 * 0.22 gives 9292.
            fitness = 7000 + static_cast<std::int64_t>(static_cast<double>(o - 7000) * 0.925);
            if (fitness > 9000) fitness = 9000 + static_cast<std::int64_t>(static_cast<double>(fitness - 9000) * 0.22);
            if (fitness > 9850) fitness = 9850 + static_cast<std::int64_t>(static_cast<double>(fitness - 9850) * 0.5);
        } else {
            fitness = o;
        }
        // The cap comes before the holiday loss, so surplus from training cannot pay for days off.
        // Unlike the injured days, the 55 points a holiday day are not damped.
        fitness = std::min<std::int64_t>(fitness, 10000) - 55 * holiday;
        if (fitness < floor) fitness = 5000;
        record->fitness = clamp16(fitness);

        const std::int64_t j = record->jadedness;
        // Tired players recover more slowly: the gain is 1 up to jadedness 1000 and about 0.6 at
        // 2000, or some 300 points a full day instead of 500. Injured and holiday days add no
        // condition.
        double gain = j > 1000 ? 1.4 - 0.0004 * static_cast<double>(j) : 1.0;
        if (half > 0 && gain > 0.95) gain = 0.95;
        const std::int64_t condition = record->condition + static_cast<std::int64_t>(gain * 500.0 * static_cast<double>(full)) +
                                       static_cast<std::int64_t>(gain * 250.0 * static_cast<double>(half));
        record->condition = clamp16(std::min<std::int64_t>(10000, condition));
    }
    // Moved on for persons without playing data too, though their values stay unchanged.
    record->last_update = today;
}

namespace {

int status_of(const INJURY_RECORD* injury)
{
    if (!injury || injury->type == -1) return injury_status_fit;
    return injury_status_on_day(*injury, counted_days(game_state().today, injury->start));
}

// Condition 9500 with fitness 9800 gives 9310, held to 9000 in light training; as percent that is
// 93 or 90, rounded to the nearest. The lower bound of 100 keeps the percentage from being 0.
int condition_of(const PLAYER_CONDITION* record, int status, bool percent)
{
    std::int32_t v = static_cast<std::int32_t>(record->condition) * record->fitness / 10000;
    if (status == injury_status_light_training) v = std::min(v, 9000);
    v = std::max(v, 100);
    if (!percent) return static_cast<std::int16_t>(v);
    const float factor = 0.01f;
    return std::min(100, static_cast<int>(static_cast<float>(v) * factor + 0.5f));
}

}  // namespace

int INJURY::get_injury_status(const STAFF* person) const
{
    if (!person) {
        REPORT_ERROR();
        return injury_status_fit;
    }
    return injury_status_at(index_of(*person));
}

int INJURY::injury_status_at(std::int32_t index) const
{
    if (!get_record(index)) return injury_status_fit;
    update_fitness(index);
    // The slot is read after the update, which may just have ended the injury.
    return status_of(get_slot(get_record(index)->current_injury));
}

int INJURY::injury_status_as_kept(const STAFF& person) const { return injury_status_as_kept_at(index_of(person)); }

int INJURY::injury_status_as_kept_at(std::int32_t index) const
{
    const PLAYER_CONDITION* record = get_record(index);
    if (!record) return injury_status_fit;
    // The -1 is not one of the statuses, so a caller must test for it and then ask the updating
    // query.
    if (DATE(record->last_update) != game_state().today) return -1;
    return status_of(get_slot(record->current_injury));
}

const INJURY_RECORD* INJURY::get_current_injury(const STAFF* person) const
{
    if (!person) {
        REPORT_ERROR();
        return nullptr;
    }
    return current_injury_at(index_of(*person));
}

// The pointer leads into the slot table. It is good only until the table grows or the injury ends,
// so use it at once and do not keep it.
const INJURY_RECORD* INJURY::current_injury_at(std::int32_t index) const
{
    if (!get_record(index)) return nullptr;
    update_fitness(index);
    const INJURY_RECORD* injury = get_slot(get_record(index)->current_injury);
    return injury && injury->type != -1 ? injury : nullptr;
}

int INJURY::get_condition(const STAFF* person, bool percent) const
{
    if (!person) return 0;
    const std::int32_t index = index_of(*person);
    if (!get_record(index)) return percent ? 100 : 10000;
    // Asked first for its side effect as well: it brings the record up to date, and only then are
    // fitness and condition read.
    const int status = get_injury_status(person);
    return condition_of(get_record(index), status, percent);
}

int INJURY::get_raw_condition(const STAFF* person, bool percent) const
{
    if (!person) return 0;
    const std::int32_t index = index_of(*person);
    if (!get_record(index)) return percent ? 100 : 10000;
    update_fitness(index);
    const int condition = get_record(index)->condition;
    // Cut off, not rounded as in get_condition: 9990 gives 99 here.
    return percent ? static_cast<int>(condition * 0.01) : condition;
}

int INJURY::get_jadedness(std::int32_t person) const
{
    // No catch-up is needed, as bring_up_to_date reads the jadedness but does not write it.
    const PLAYER_CONDITION* record = get_record(person);
    return record ? record->jadedness : 0;
}

void INJURY::update_condition(const STAFF* person, std::int16_t condition, std::int16_t change)
{
    if (!person) return;
    const std::int32_t index = index_of(*person);
    PLAYER_CONDITION* record = get_record(index);
    const PLAYER* player = player_of(index);
    if (!record || !player) return;
    record->condition = condition;
    std::int64_t j = record->jadedness;
    if (j < -1000) {
        // Far below zero a match counts for more: the factor is 1 at -1000 and 4.5 at -2000, so a
        // change of 10 there adds 45.
        j += static_cast<std::int64_t>((-0.0035 * static_cast<double>(j) - 2.5) * change);
    } else {
        // The three attributes lower the point where the full change stops. With 15, 15 and 10 it
        // is 1160; from there to 1249 a drawn amount is added, and from 1250 nothing.
        const std::int64_t limit = 1200 - (player->work_rate + player->stamina + personal_91(*person));
        if (j < limit)
            j += change;
        else if (j < 1250)
            j += random_number(change) + 1;
    }
    record->jadedness = clamp16(j);
}

void INJURY::rest_day(std::int32_t person)
{
    PLAYER_CONDITION* record = get_record(person);
    const PLAYER* player = player_of(person);
    if (!record || !player) return;
    // Cannot be null here, because player_of found the player through this same staff record.
    const STAFF& staff = *database_tables().staff.get(person);
    std::int32_t j = record->jadedness;
    if (j < -1000) j -= 1;
    // Under 19, missing match practice is wiped out in one day instead of growing.
    if (staff.age < 19 && j < 0) {
        j = 0;
    } else if (j < -500) {
        j -= random_number(13);
    } else if (staff.age < random_number(25)) {
        j -= random_number(13);
    } else {
        j -= 13;
    }
    if (player->goalkeeper_rating == 20) j = std::min(j, 1050);
    record->jadedness = clamp16(j);
}

// No catch-up is done first, so the next one applies the new workload to its whole span, including
// days before this call.
void INJURY::set_training_load(const STAFF* person, int value) const
{
    if (!person) return;
    if (PLAYER_CONDITION* record = get_record(index_of(*person)))
        record->training_workload = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

void INJURY::reset_person(std::int32_t person)
{
    PLAYER_CONDITION* record = get_record(person);
    if (!record) return;
    if (get_knock(person)) {
        // Removing an entry shifts those behind it, so the places kept in knock_at_ must be
        // rebuilt straight away.
        std::erase_if(knocks_, [person](const KNOCK_ENTRY& knock) { return knock.person == person; });
        index_knocks();
    }
    // Has to come before the record is overwritten: the link to the slot would be lost and the
    // slot never freed.
    end_injury(person, false);
    const std::uint8_t workload = record->training_workload;
    *record = make_condition();
    // The workload is the one value carried over to the new record.
    record->training_workload = workload;
}

int INJURY::get_jadedness(const STAFF& person) const { return get_jadedness(index_of(person)); }

int INJURY::get_injury_status(const STAFF& person) const { return get_injury_status(&person); }

int INJURY::get_condition(const STAFF& person) const { return get_condition(&person, false); }

int INJURY::shown_injury_status(const STAFF& person) const
{
    const std::optional<PLAYER_CONDITION> record = record_as_of_today(index_of(person));
    return record ? status_of(get_slot(record->current_injury)) : injury_status_fit;
}

// Same arithmetic as get_condition, but done on the copy, so showing a player neither ends his
// injury nor sends news.
int INJURY::shown_condition(const STAFF& person, int percent) const
{
    const std::optional<PLAYER_CONDITION> record = record_as_of_today(index_of(person));
    if (!record) return percent ? 100 : 10000;
    return condition_of(&*record, status_of(get_slot(record->current_injury)), percent != 0);
}

// The services are reached through const views; the manager itself is never a const object.
void INJURY::record_knock(const STAFF& person, int& kind, int& severity) const
{
    const_cast<INJURY&>(*this).add_knock(index_of(person), kind, severity);
}

int INJURY::get_knock_level(const STAFF& person) const
{
    const KNOCK_ENTRY* knock = get_knock(index_of(person));
    if (!knock) return 0;
    const int severity = knock->severity;
    return severity <= 33 ? 1 : severity <= 66 ? 2 : 3;
}

// Gives 0 both for no injury and for a type whose area is negative, so 0 alone does not prove that
// he is fit.
int INJURY::get_body_area(const STAFF& person) const
{
    const INJURY_RECORD* injury = get_current_injury(&person);
    return injury ? std::max(0, get_body_area(injury->type)) : 0;
}

int INJURY::get_current_injury_type(const STAFF& person) const
{
    const INJURY_RECORD* injury = get_current_injury(&person);
    return injury ? injury->type : -1;
}

void INJURY::current_injury_name(const STAFF& person, char* text, int length) const
{
    if (!text || length <= 0) return;
    // Emptied first, so the caller gets an empty text when there is no injury or when
    // get_injury_name refuses a short buffer.
    text[0] = 0;
    if (const INJURY_RECORD* injury = get_current_injury(&person)) get_injury_name(injury->type, text, length, 0);
}

bool INJURY::get_current_injury(const STAFF& person, INJURY_DAYS& days) const
{
    return current_injury_days_at(index_of(person), days);
}

// The days are the evening countdowns, not worked out from the dates, and are left untouched when
// the answer is false.
bool INJURY::current_injury_days_at(std::int32_t index, INJURY_DAYS& days) const
{
    const INJURY_RECORD* injury = current_injury_at(index);
    if (!injury) return false;
    days.to_full_training = injury->days_left_full;
    days.second_duration = injury->days_left_out;
    return true;
}

// 1 fills in the days, 0 means no injury and -1 that the record is not yet at today; in the last
// two cases days is not written.
int INJURY::current_injury_as_kept(const STAFF& person, INJURY_DAYS& days) const
{
    const PLAYER_CONDITION* record = get_record(index_of(person));
    if (!record) return 0;
    // update_fitness changes nothing once the record is brought to today.
    if (DATE(record->last_update) != game_state().today) return -1;
    const INJURY_RECORD* injury = get_slot(record->current_injury);
    if (!injury || injury->type == -1) return 0;
    days.to_full_training = injury->days_left_full;
    days.second_duration = injury->days_left_out;
    return 1;
}

void INJURY::set_training_load(const STAFF& person, int workload) const { set_training_load(&person, workload); }

int INJURY::get_condition(const STAFF& person, int percent) const { return get_condition(&person, percent != 0); }

void INJURY::set_start_fitness()
{
    DATABASE_TABLES& tables = database_tables();
    for (CLUB& club : tables.clubs.counted()) {
        if (is_national_team(&club)) continue;
        std::int32_t d = 0;
        std::uint16_t since_end = 0, until_start = 0;
        if (service<SEASON_BREAK_SERVICES>().get_season_break(club, &since_end, &until_start)) {
            d = until_start;
            // The days until the start are folded around 40: 30 stays 30, 60 becomes 20, and
            // beyond 80 it is a flat 40.
            if (d > 80) d = 40;
            else if (d > 40) d = 80 - d;
        }
        for (int squad_place = 0; squad_place < 50; ++squad_place) {
            STAFF* staff = tables.staff.get(club.squad[squad_place]);
            if (!staff) continue;
            const PLAYER* player = tables.players.get(staff->player);
            if (!player) {
                // Only players belong in a squad: a coach on the list leaves it, his job kept apart.
                club.squad[squad_place] = -1;
                // His job and club change only if this club is really his; someone listed here but
                // belonging elsewhere just loses the squad place.
                if (staff->club == club.id) {
                    if (staff->club_job == 11) {
                        staff->club_job = 8;
                        staff->club = -1;
                    } else if (staff->club_job == 15) {
                        staff->club_job = 8;
                    } else if (staff->club_job == 13) {
                        staff->club_job = 6;
                    }
                }
                continue;
            }
            PLAYER_CONDITION* record = get_record(staff->id);
            if (!record) continue;
            // The bounds of 1 and 40 keep the starting fitness between 7000 and 9925. With d = 30
            // and attributes 10 and 12, f = 30 - 5 - 3 = 22 and the fitness is 8350.
            const std::int32_t f = std::clamp<std::int32_t>(d - player->hidden_52[0] / 2 - personal_91(*staff) / 4, 1, 40);
            record->fitness = static_cast<std::int16_t>(10000 - 75 * f);
        }
    }
}
