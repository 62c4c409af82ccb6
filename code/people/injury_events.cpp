// How injuries arise: the choice of a type, the giving of an injury or treatment, and match knocks.
#include <algorithm>
#include <cstring>

#include "base/random.h"
#include "base/report.h"
#include "code/database/attributes.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/people/injury.h"
#include "code/people/injury_types.h"
#include "code/services/discipline.h"
#include "code/services/managers.h"
#include "code/services/national_teams.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

namespace {

// Turns a body area or a type into an injury on a person's condition record, and keeps the list of
// knocks. On the training path draw_training_injuries picks people at random, draws an area, has
// choose_injury_type turn it into a type, applies lasting attribute losses and then calls
// add_injury. That method works out the lengths, takes a slot through place_injury and tells the
// news, transfer, national team and retirement services. Knocks stand apart: knocks_ holds the
// entries and knock_at_ maps a person to his entry or -1, so the two must change together.
const PLAYER* player_of(std::int32_t person)
{
    const DATABASE_TABLES& tables = database_tables();
    const STAFF* staff = tables.staff.get(person);
    return staff ? tables.players.get(staff->player) : nullptr;
}

// Only these types may be given on top of a current injury; add_injury turns down the others until
// the slot is free.
bool is_treatment_replacing(int type) { return type == 77 || type == 78 || type == 79 || type == 81; }

// The player's injury proneness (1..20).
int proneness(const PLAYER& player) { return player.hidden_44[1]; }

// The best physiotherapy of the club's three physios, scaled; 0 without a club or physio.
std::int32_t best_physio(const CLUB* club)
{
    if (!club) return 0;
    const DATABASE_TABLES& tables = database_tables();
    std::int32_t best = 0;
    for (int i = 0; i < 3; ++i) {
        const STAFF* physio = tables.staff.get(club->physios[i]);
        const NON_PLAYER* staff = physio ? tables.non_players.get(physio->non_player) : nullptr;
        if (staff) best = std::max<std::int32_t>(best, scale_non_player_attribute(*staff, staff->physiotherapy));
    }
    return best;
}

}  // namespace

// The lowest random draw wins, and each type draws below its own draw_weight, so a smaller weight
// makes a type more likely. The result is -1 for a bad area, for the treatment class and when no
// type of the area fits the class.
int INJURY::choose_injury_type(int area, int severity_class, std::int32_t person) const
{
    const PLAYER_CONDITION* record = get_record(person);
    if (record) {
        const INJURY_RECORD* current = get_slot(record->current_injury);
        // Somebody already carrying a type from 5 to 75 gets that same type back, whatever area
        // and class were asked for.
        if (current && current->type >= 5 && current->type <= 75) return current->type;
    }
    if (area < 0 || area >= body_area_count || severity_class == injury_class_treatment) return -1;
    const int recurring = record ? record->recurring_type : -1;
    int best_type = -1;
    // The comparison is strict, so a draw of 100 or more can't win and a tie stays with the lower
    // type number.
    std::int32_t best_draw = 100;
    const BODY_AREA_RANGE range = body_area_ranges[area];
    for (int t = range.first_type; t <= range.last_type; ++t) {
        const INJURY_TYPE type = injury_types[t];
        // Class -1 is a wildcard on both sides: a caller passing -1 accepts every type, and a type
        // marked -1 fits every class.
        if (severity_class != -1 && type.severity_class != severity_class && type.severity_class != -1) continue;
        // The recurring type draws -1, 0 or 1 instead of using its weight. One time in three it
        // gets -1, which beats the 0 or more of the others.
        const std::int32_t draw = t == recurring ? random_number(3) - 1 : random_number(type.draw_weight);
        if (draw < best_draw) {
            best_draw = draw;
            best_type = t;
        }
    }
    return best_type;
}

// Returns the slot index, or -1 when no injury was placed. A negative recurrence gives odds that
// the type becomes recurring, a positive one is the recurring level itself, and 0 leaves the
// recurring type as it was. With recurrence_only just that mark is set, so -1 is the normal result
// there.
std::int32_t INJURY::add_injury(int type, bool starting, std::int32_t person, bool news, std::int32_t extra,
                                int recurrence, bool recurrence_only, const MATCH_RECORD* match)
{
    PLAYER_CONDITION* record = get_record(person);
    const PLAYER* player = player_of(person);
    const INJURY_TYPE* kind = find_injury_type(type);
    if (!record || !player || !kind) {
        debug_text("Bad injury type is %d", type);
        REPORT_ERROR();
        return -1;
    }
    update_fitness(person);
    const bool can_recur = kind->can_recur != 0;
    if (recurrence_only) {
        if (recurrence != 0 && can_recur) {
            if (recurrence < 0) {
                // Recurrence -50 gives a chance of one in five; from -1 to -19 the quotient is 0
                // or 1 and the mark is certain.
                const int chance = std::abs(recurrence / 10);
                if (chance <= 1 || random_number(chance) == 0) {
                    record->recurring_type = static_cast<std::int8_t>(type);
                    record->recurring_level = 1;
                }
            } else {
                record->recurring_type = static_cast<std::int8_t>(type);
                record->recurring_level = static_cast<std::int8_t>(std::min(recurrence, 127));
            }
        }
        return -1;
    }

    std::int32_t carried = 0;
    if (const INJURY_RECORD* current = get_slot(record->current_injury); current && current->type != -1) {
        if (!is_treatment_replacing(type)) return -1;
        // The days still left are added to the new total, so treatment begun with 20 days to go
        // lasts 20 days longer. They are read before end_injury gives up the slot, and an overrun
        // countdown counts as 0.
        carried = std::max<std::int32_t>(0, current->days_left_full);
        end_injury(person, false);
    }

    DATABASE_TABLES& tables = database_tables();
    const STAFF& staff = *tables.staff.get(person);
    const CLUB* club = tables.clubs.get(staff.club);
    record->last_injury_type = static_cast<std::int8_t>(type);
    const std::int32_t physio = best_physio(club);
    // Better physiotherapy shortens the extra days: with 20 extra days, no physio gives 20 * 35 /
    // 20 = 35 and a rating of 15 gives 20.
    std::int32_t u = kind->extra_days * (35 - physio) / 20;
    if (random_greater(physio + 5, 20)) u -= random_number(u);
    if (type == 81) u = 0;
    std::int32_t total = kind->base_days + u + carried;
    if (kind->base_days > 10 && type != 81) {
        // Age and proneness lengthen only injuries with more than 10 base days. At 33 with
        // proneness 10, x is 8 and adds 0 to 7 days; proneness 15 would add a further 0 to 4 in
        // the second draw.
        const int x = proneness(*player) + staff.age - 35;
        if (staff.age > 30 && x > 0) total += random_number(x);
        if (proneness(*player) > 10) total += random_number(proneness(*player) - 10);
    }
    // The lengths are stored as 16-bit values, so the total must stay within 32767.
    total = std::clamp<std::int32_t>(total, 0, 32767);
    if (!starting && club && !service<MANAGER_SERVICES>().is_human_managed_club(*club, 0, 0, nullptr, 1)) {
        if (total >= 100) service<INJURY_MARKET_CALLS>().set_shortlist_urgent(*club);
        // The threshold falls between 30 and 79 days: shorter injuries never flag the player, and
        // 79 days or more always do.
        if (total >= random_number(50) + 30) service<INJURY_MARKET_CALLS>().flag_clubs_shortlisting(staff);
    }
    std::int32_t out = total * kind->percent_out / 100;
    // With 200 days in all and 50 percent out, the share gives 100, but 200 - 60 raises it to 140.
    out = std::max(out, total - 60);  // at most 60 days of light training

    const DATE today = game_state().today;
    // A starting injury is already under way: with a total of 40 it began 1 to 40 days ago. The
    // lower bound of 1 keeps the draw valid when the total is 0.
    const DATE start = starting ? today.subtract_days(static_cast<std::int16_t>(random_number(std::max(total, 1)) + 1)) : today;
    const std::int32_t slot = place_injury(person, static_cast<std::int8_t>(type), start, static_cast<std::int16_t>(total),
                                           static_cast<std::int16_t>(out));
    if (slot < 0) return -1;
    if (match) std::memcpy(get_slot(slot)->match, match, sizeof(MATCH_RECORD));
    record = get_record(person);
    update_fitness(person);
    if (news) send_injury_news(person, *get_slot(slot), extra);

    if (can_recur && recurrence < 0) {
        // Here the type and its level are drawn separately: at -50 the type is marked one time in
        // five, and the level is then set to 1 only one time in 50, otherwise keeping its old
        // value.
        if (random_number(std::max(1, std::abs(recurrence / 10))) == 0) {
            record->recurring_type = static_cast<std::int8_t>(type);
            if (random_number(std::abs(recurrence)) == 0) record->recurring_level = 1;
        }
    } else if (can_recur && recurrence > 0) {
        record->recurring_type = static_cast<std::int8_t>(type);
        record->recurring_level = static_cast<std::int8_t>(std::min(recurrence, 127));
    }
    if (tables.clubs.get(staff.national_side)) service<NATIONAL_INJURY_CALLS>().injury_length(staff, total);
    record->light_training_news = 0;
    update_recurring_injuries(person, type);
    record = get_record(person);

    bool retiring = false;
    if (record->recurring_type == type && recurrence >= 0) {
        // The level is a signed byte, so it stops at 127 instead of wrapping.
        if (record->recurring_level < 127) ++record->recurring_level;
        if (record->recurring_level >= 2) {
            // From level 2 a repeat can end the career. 40 base days give a bound of 160, and
            // recurrence 4 cuts that to 40; before the division the bound is at least 5.
            std::int32_t m = std::max(5, 200 - kind->base_days);
            if (recurrence > 0) m /= recurrence;
            if (random_greater(record->recurring_level, m)) retiring = true;
        }
    }
    const int age = staff.age;
    const int prone = proneness(*player);
    if (!retiring) {
        // The tests are tried in turn, so an older player who passes one by still faces the next.
        // At 37 with proneness 10 the first needs more than 73 days out and a draw above 53; for
        // 100 days that is 46 chances in 100.
        if (age >= 37 && out > 120 - prone - age && random_number(out) > 90 - age) retiring = true;
        else if (age >= 34 && out > 150 - prone - age && random_number(out) > 90 - age) retiring = true;
        else if (age >= 32 && out > 300 - age && random_number(out) > 200 - age) retiring = true;
        else if (out > 500 && random_number(player->hidden_52[0] + 5) == 0) retiring = true;
    }
    if (retiring) service<PLAYER_REGEN_CALLS>().add_injury_retirement(staff, out);
    if (news && type >= 0 && type <= 2 && club) record_outbreak(today, type, club->id, -1);
    return slot;
}

// Each person has at most one knock, and area and severity come back holding the stored one. In
// the same area severities add up to at most 100; in another area only a heavier knock replaces
// the old. With 40 stored, a 30 elsewhere changes nothing and the caller gets the old area and 40.
// A bad person or area leaves both arguments untouched.
void INJURY::add_knock(std::int32_t person, int& area, int& severity)
{
    if (!get_record(person) || area < 0 || area >= body_area_count) return;
    severity = std::clamp(severity, 0, 100);
    const auto at = static_cast<std::size_t>(person);
    if (at < knock_at_.size() && knock_at_[at] >= 0) {
        KNOCK_ENTRY& knock = knocks_[static_cast<std::size_t>(knock_at_[at])];
        if (knock.body_area == area) {
            knock.severity = static_cast<std::int8_t>(std::min(100, knock.severity + severity));
        } else if (severity > knock.severity) {
            knock.body_area = static_cast<std::int8_t>(area);
            knock.severity = static_cast<std::int8_t>(severity);
        }
        area = knock.body_area;
        severity = knock.severity;
        return;
    }
    if (at >= knock_at_.size()) knock_at_.resize(std::max(at + 1, conditions_.size()), -1);
    // The position is taken before push_back, while the size still equals the index of the new
    // entry.
    knock_at_[at] = static_cast<std::int32_t>(knocks_.size());
    knocks_.push_back(KNOCK_ENTRY{person, static_cast<std::int8_t>(area), static_cast<std::int8_t>(severity)});
}

// The pointer leads into knocks_, so it must not be kept across add_knock, clear_knocks or a load.
const KNOCK_ENTRY* INJURY::get_knock(std::int32_t person) const
{
    if (person < 0 || static_cast<std::size_t>(person) >= knock_at_.size()) return nullptr;
    const std::int32_t at = knock_at_[static_cast<std::size_t>(person)];
    return at >= 0 ? &knocks_[static_cast<std::size_t>(at)] : nullptr;
}

void INJURY::clear_knocks()
{
    // Only the cells of people with a knock are reset, which needs the entries, so this must come
    // before the list is emptied.
    for (const KNOCK_ENTRY& knock : knocks_) knock_at_[static_cast<std::size_t>(knock.person)] = -1;
    knocks_.clear();
}

// Rebuilds the index from knocks_, as after a load. Walking backwards lets the first entry win if
// a person appears twice.
void INJURY::index_knocks()
{
    knock_at_.assign(conditions_.size(), -1);
    for (std::size_t k = knocks_.size(); k-- > 0;) {
        const auto person = static_cast<std::size_t>(knocks_[k].person);
        if (person >= knock_at_.size()) knock_at_.resize(person + 1, -1);
        knock_at_[person] = static_cast<std::int32_t>(k);
    }
}

namespace {

// The lasting damage some injuries do before they are given; `matching` when he carries a recurring injury
// of the same area.
void damage_attributes(PLAYER& player, int type, bool matching)
{
    // No loss takes an attribute below 1.
    auto lose = [](std::int8_t& attribute, int amount) { attribute = static_cast<std::int8_t>(std::max(1, attribute - amount)); };
    std::int8_t acceleration = player.acceleration;
    std::int8_t agility = player.agility;
    std::int8_t pace = player.pace;
    if (type == 12 || type == 23 || type == 26 || type == 27 || type == 31) {
        // The best ratings suffer most: acceleration 20 loses 1 to 3 with a matching recurring
        // injury, otherwise 1 or 2 two times in three. From 16 to 19 it loses 1 one time in three,
        // and below 16 nothing.
        if (acceleration == 20) {
            if (matching) lose(acceleration, 1 + random_number(3));
            else if (random_number(3) != 0) lose(acceleration, 1 + random_number(2));
        } else if (acceleration >= 16 && random_number(3) == 0) {
            lose(acceleration, 1);
        }
        if (pace == 20) {
            if (matching) lose(pace, 1 + random_number(3));
            else if (random_number(3) != 0) lose(pace, 1);
        }
        // This sees the values already lowered above, so a player who fell from 20 to 19 in both
        // can lose one more point of acceleration.
        if (pace < 20 && acceleration >= 18 && random_number(3) == 0) lose(acceleration, 1);
    } else if (type == 28) {
        if (matching && acceleration == 20 && random_number(3) == 0) lose(acceleration, 1);
    } else if (type == 45) {
        if (agility == 20) agility = 19;
        else if (agility >= 16 && random_number(3) == 0) lose(agility, 1);
    } else if (type == 59 || type == 60) {
        if (agility == 20 && random_number(3) != 0) lose(agility, 1);
        else if (agility >= 16 && agility < 20 && random_number(3) == 0) lose(agility, 1);
    }
    player.acceleration = acceleration;
    player.agility = agility;
    player.pace = pace;
}

// A body area for a training injury: mostly drawn by the size of its range, the internal area rarely.
// -1 when no draw is accepted within a generous bound.
int draw_training_area()
{
    for (int tries = 0; tries < 10000; ++tries) {
        const int area = random_number(body_area_count);
        if (area == 0 && random_number(100) != 0) continue;
        const BODY_AREA_RANGE range = body_area_ranges[area];
        // A range of three types is turned down one time in four and one of nine types one time in
        // ten, so larger areas come up slightly more often.
        if (random_number(range.last_type - range.first_type + 2) != 0) return area;
    }
    return -1;
}

}  // namespace

int INJURY::draw_training_injuries()
{
    const DATE today = game_state().today;
    if (today.get_weekday() >= 5) return 0;
    DATABASE_TABLES& tables = database_tables();
    // The smaller of the two counts keeps each drawn index valid in both the staff table and the
    // condition records; get_record is dereferenced below without a check.
    const std::int32_t staff_count = std::min(tables.staff.count, person_count());
    if (staff_count <= 0) return 0;
    // 9,000 staff give 60 picks; below 1,650 the minimum of 10 applies.
    const int picks = std::max<std::int32_t>(10, staff_count / 150);
    int counted = 0;
    int given = 0;
    // Draws that do not count are repeated, within a bound so that a world with few players still ends.
    for (int draws = 0; counted < picks && draws < picks * 100; ++draws) {
        const std::int32_t person = random_number(staff_count);
        const STAFF& staff = tables.staff.records[static_cast<std::size_t>(person)];
        PLAYER* player = tables.players.get(staff.player);
        if (!player) continue;
        if ((staff.club_job != 11 && staff.club_job != 13 && staff.club_job != 15) || service<AWOL_CALLS>().is_awol(staff)) {
            // Somebody ruled out here uses up a pick, unlike a non-player, so many unavailable
            // people mean fewer injuries that day.
            ++counted;
            continue;
        }
        if (is_on_post_season_break(person)) {
            ++counted;
            continue;
        }
        if (player->goalkeeper_rating == 20 && random_greater(5, 2)) {
            ++counted;
            continue;
        }
        const PLAYER_CONDITION record = *get_record(person);
        if (get_slot(record.current_injury) && get_slot(record.current_injury)->type != -1) {
            ++counted;
            continue;
        }
        const int prone = proneness(*player);
        const int workload = record.training_workload;
        const int level = record.recurring_level;
        const bool recurring = record.recurring_type >= 0;
        // Proneness 10 and workload 30 give 2 * (35 + 30) = 130, so 131 of 160 draws pass. With a
        // recurring injury of level 2 the limit is 134 against draws below 100, which always
        // passes. One in three of those goes on, and only from workload 20.
        const bool chance = recurring ? random_number(100) <= 2 * (5 * (prone - 3) + workload + level)
                                      : random_number(160) <= 2 * (5 * (prone - 3) + workload);
        if (!chance || random_number(3) != 0 || workload < 20) {
            ++counted;
            continue;
        }
        int area = -1;
        if (recurring && random_greater(level + 2, 3)) area = injury_types[record.recurring_type].body_area;
        if (area < 0 || area >= body_area_count) area = draw_training_area();
        if (area < 0) {
            ++counted;
            continue;
        }
        if (area == 7 && player->goalkeeper_rating < 15) continue;  // drawn again
        // This must be read before counted goes up. With 70 picks the first five may bring any
        // severity and the rest ask for class 0; with fewer than 14 all ask for class 0.
        const int severity_class = counted < picks / 14 ? -1 : 0;
        ++counted;
        const int type = choose_injury_type(area, severity_class, person);
        if (type < 0 || type == 20) continue;
        const bool matching = recurring && injury_types[record.recurring_type].body_area == area;
        damage_attributes(*player, type, matching);
        // Recurrence 0 sets no new recurring type, but add_injury still raises the level when this
        // type is the one that recurs.
        if (add_injury(type, false, person, true, -1, 0) >= 0) ++given;
    }
    return given;
}
