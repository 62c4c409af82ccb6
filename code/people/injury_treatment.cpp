// Medical treatment: the choice a human manager is offered, the confirmed treatment with its charge, and
// the outcome decided when a treated player of a human manager's club returns.
#include <algorithm>

#include "base/random.h"
#include "code/database/game_state.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/finance/finance.h"
#include "code/people/injury.h"
#include "code/people/injury_treatment.h"
#include "code/services/contracts.h"
#include "code/services/discipline.h"
#include "code/services/service_slot.h"

namespace {

DATABASE_TABLES& db() { return database_tables(); }

// A null club gives a null manager, and pleased_with accepts that, so a clubless player can still
// be decided on.
const STAFF* manager_of(const CLUB* club) { return club ? db().staff.get(club->manager) : nullptr; }

// The manager relations of a player pleased with his treatment.
void pleased_with(const STAFF& player, const STAFF* manager, int s89)
{
    if (!manager) return;
    if (is_disliked_staff_of(manager, &player)) remove_disliked_staff(&player, manager);
    if (random_number(s89) > 5) add_favourite_staff(&player, manager, 1);
}

// The floor is 1 whatever comes in: 3 lowered by 1 gives 2, while 1, or even 0, gives 1. raise
// mirrors this with a ceiling of 20. The sums are done in int, so the cast back cannot overflow.
void lower(std::int8_t& value, int by) { value = static_cast<std::int8_t>(std::max(1, value - by)); }
void raise(std::int8_t& value, int by) { value = static_cast<std::int8_t>(std::min(20, value + by)); }

}  // namespace

int treatment_charge(int type)
{
    switch (type) {
    case 77: return 7500;
    case 78: return 22500;
    case 79: return 75000;
    default: return 0;
    }
}

int choose_treatment(const STAFF* person, bool leave)
{
    if (leave) return 81;
    return human_treatment_for(get_injury().get_recurring_injury_type(person));
}

std::int32_t give_treatment(const STAFF* person, int type)
{
    // Type 80 lies inside the range but is refused here, so it cannot be started through this
    // function.
    if (!person || type < 77 || type > 81 || type == 80) return -1;
    const CLUB* club = db().clubs.get(person->club);
    if (!club) return -1;
    // A missing finance object or club record skips the charge without stopping the treatment. The
    // payment is made before add_injury and does not depend on the slot it returns.
    if (type != 81) {
        if (FINANCE* finance = get_finance())
            if (CLUB_FINANCE* record = finance->get_club_finance(club)) FINANCE::pay_medical_costs(record, treatment_charge(type));
    }
    return get_injury().add_injury(type, false, person->id, true, -1, 0);
}

void INJURY::decide_treatment_outcome(std::int32_t person, bool full, int type, int& outcome, int& reaction) const
{
    // These two values stand after each early return below: -1 means nothing was decided, so the
    // caller must not read it as a failed treatment, which is 0.
    outcome = -1;
    reaction = 0;
    if (type < 77 || type > 81) return;
    PLAYER_CONDITION* record = get_record(person);
    STAFF* staff = db().staff.get(person);
    if (!record || !staff) return;
    const CLUB* club = db().clubs.get(staff->club);
    const STAFF* manager = manager_of(club);
    // The four attributes are used as bounds for the random draws, so a stored 0 or less is taken
    // as 1. The stored values are not altered here.
    const int s87 = std::max<int>(1, staff->personal_87);
    const int s89 = std::max<int>(1, staff->personal_89[0]);
    const int s91 = std::max<int>(1, staff->personal_89[2]);
    const int s93 = std::max<int>(1, staff->personal_89[4]);
    // Clears both type and level, so no recurring injury is left. The partial successes below
    // clear the level alone and keep the type. The method is const, yet it changes the player's
    // record through the pointer.
    const auto cure = [&] {
        record->recurring_type = -1;
        record->recurring_level = 0;
    };
    switch (type) {
    case 78:
        if (!full) return;
        // One draw splits three ways: 29499 cures, 29500 to 29999 clears the level, and 30000 or
        // more leaves the record as it was.
        if (const int r = random_number(32000); r < 29500) {
            cure();
            outcome = 2;
        } else if (r < 30000) {
            record->recurring_level = 0;
            outcome = 1;
        } else {
            outcome = 0;
        }
        return;
    case 79:
        if (!full) return;
        if (random_number(32000) < 30000) {
            cure();
            // The second draw is made only when the first one fails, and decides between a partial
            // success and a worsening.
            outcome = 2;
        } else if (random_number(5) != 0) {
            record->recurring_level = 0;
            outcome = 1;
        } else {
            // The level is a signed byte, so the sum is capped before the cast: level 126 with a
            // draw of 3 makes 130 and is stored as 127.
            record->recurring_level = static_cast<std::int8_t>(std::min(127, record->recurring_level + random_number(4) + 1));
            outcome = 3;
        }
        return;
    case 77: {
        // Decided at the return to light training; a course that had no light-training news is decided at
        // full fitness, so that its return text tells the outcome.
        if (full && record->light_training_news != 0) return;
        const int r = random_number(32000);
        if (r == 0) {
            cure();
            outcome = 2;
            if (s89 > 10) {
                reaction = 1;
                pleased_with(*staff, manager, s89);
            }
        } else if (r <= 4) {
            record->recurring_level = 0;
            outcome = 1;
            if (s89 > 15 && s87 > 10) {
                reaction = 1;
                pleased_with(*staff, manager, s89);
            }
        } else {
            outcome = 0;
            // After the clamp this means 1 to 4, and the lower the value, the smaller the bound of
            // the draw that adds the dislike.
            if (s93 < 5) {
                reaction = -1;
                if (manager) {
                    if (is_favourite_staff_of(manager, staff)) remove_favourite_staff(staff, manager);
                    if (random_number(s93) == 0) add_disliked_staff(staff, manager, 1);
                }
            }
        }
        return;
    }
    case 80: return;
    // Leave does not look at `full`, so each call that gets here draws again and may change mood
    // and attributes again; call it once per return.
    case 81: {
        PLAYER* player = db().players.get(staff->player);
        const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
        reaction = 1;
        if (!player || !club || !contracts.get_contract(*staff)) {
            outcome = 0;
            return;
        }
        bool relieved = false;
        const CONTRACT_MOOD_CALLS& mood = service<CONTRACT_MOOD_CALLS>();
        for (const std::int32_t bit : {0x20000, 0x20, 0x40}) {
            // The flag is tested first, so a draw is spent only on a grievance the player has.
            if ((contracts.get_contract(*staff)->grievances & bit) != 0 && random_greater(s91, 25))
                relieved = mood.remove_grievances(*staff, bit) || relieved;
        }
        if (relieved || random_number(s91) != 0) mood.change_mood(*staff, 15);
        if (relieved) {
            outcome = 2;
            pleased_with(*staff, manager, s89);
        } else if (service<AWOL_CALLS>().exists() && s89 < 12 && random_less(s89, 5)) {
            service<AWOL_CALLS>().go_awol(*staff, club, 4);
            outcome = -2;  // absent: no news
            return;
        } else {
            outcome = 0;
        }
        // The sum can fall below 1 for a player of high reputation: 1 + 1 - 5 is -3, which the
        // next test takes as 1.
        int x = s91 + s89;
        if (player->current_reputation > 7250) x -= 5;
        if (random_less(std::max(1, x), 20)) {
            // lower and raise work on these copies of the stored values, not on the clamped s
            // values. All four are written back, including those the chosen case left alone.
            std::int8_t p87 = staff->personal_87, p89 = staff->personal_89[0], p93 = staff->personal_89[4];
            std::int8_t work = player->work_rate;
            switch (random_number(4)) {
            case 0: raise(p87, 1); lower(p93, 1); lower(work, 1); lower(p89, 1); break;
            case 1: raise(p87, 1); lower(p89, 1); break;
            default: lower(p93, 1); lower(work, 1); break;
            }
            staff->personal_87 = p87;
            staff->personal_89[0] = p89;
            staff->personal_89[4] = p93;
            player->work_rate = work;
        }
        return;
    }
    default: return;
    }
}

bool has_physio_flag(std::int32_t person)
{
    // The range test comes before the index; a person outside the table simply has no flag, and
    // set_physio_flag ignores him.
    const auto& runtime = game_state().staff_runtime;
    return person >= 0 && static_cast<std::size_t>(person) < runtime.size() &&
           (runtime[static_cast<std::size_t>(person)].value & physio_flag_bit) != 0;
}

void set_physio_flag(std::int32_t person, bool on)
{
    auto& runtime = game_state().staff_runtime;
    if (person < 0 || static_cast<std::size_t>(person) >= runtime.size()) return;
    std::uint8_t& byte = runtime[static_cast<std::size_t>(person)].value;
    // Only the flag's bit changes: 0x05 switched off becomes 0x04, and the other bits of the byte
    // are kept.
    byte = static_cast<std::uint8_t>(on ? byte | physio_flag_bit : byte & ~physio_flag_bit);
}
