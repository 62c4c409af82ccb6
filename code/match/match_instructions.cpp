// The computer manager's instructions: a few team instructions from his character, and for every player on
// the pitch a shift of position and options for runs, passing, shooting, dribbling, crossing, pressing and
// marking, each measured against a bar set by the strength of the two clubs and by the manager.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/random.h"
#include "code/database/attributes.h"
#include "code/database/jobs.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/match/match_manager.h"
#include "code/services/fixtures.h"
#include "code/services/human_managers.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/tactics/tactics.h"

namespace {

// Player attribute ids (1..20 values).
enum : int {
    attr_aggression = 2,
    attr_creativity = 7,
    attr_crossing = 8,
    attr_decisions = 9,
    attr_dribbling = 11,
    attr_finishing = 12,
    attr_flair = 13,
    attr_jumping = 17,
    attr_long_shots = 18,
    attr_marking = 19,
    attr_off_the_ball = 20,
    attr_pace = 21,
    attr_passing = 22,
    attr_stamina = 26,
    attr_strength = 27,
    attr_tackling = 28,
    attr_work_rate = 31,
};
constexpr int staff_tactical_knowledge = 11;

// Bits 0x80 and 0x800 are the two flanks, and 0x100, 0x200 and 0x400 the three central lanes; the
// lower bits give the line of the pitch.
bool wide(std::uint16_t code) { return (code & 0x880) != 0; }
bool central(std::uint16_t code) { return (code & 0x700) != 0; }

// Splits the 64-bit option into the two words the formation takes: 0x400000000 goes in as low word
// 0 and high word 4.
void set_option(FORMATION& formation, int slot, std::uint64_t option)
{
    formation.set_player_instruction(slot, static_cast<std::uint32_t>(option), static_cast<std::uint32_t>(option >> 32));
}

// True only when the club's manager is a human who is on holiday and has the given holiday setting
// switched on; a null club or an empty post gives false.
bool is_club_human_on_holiday(const CLUB* club, int setting)
{
    const STAFF* manager = club ? database_tables().staff.get(club->manager) : nullptr;
    if (!manager || !is_human_manager_slot(manager->id) || manager->kind == 0) return false;
    const HUMAN_MANAGER_SERVICES& humans = service<HUMAN_MANAGER_SERVICES>();
    return humans.is_on_holiday(*manager) && humans.get_holiday_setting(setting, *manager) != 0;
}

}  // namespace

// Sets team instructions first, then measures the aerial threat, then walks the players on the
// pitch. The order matters: the player pass reads the team instructions, and the crossing bars
// need the finished aerial total. Within a player, position shifts come before the options because
// most options depend on the position code.
void MATCH_MANAGER::set_player_instructions()
{
    if (!formation || !club) return;
    // A human's first team is left untouched while holiday setting 2 applies; the second team is
    // handled regardless.
    if (!second_team && is_club_human_on_holiday(club, 2)) return;
    FORMATION& F = *formation;
    // The slots' codes may change below.
    if (engine) engine->forget_offside_lines();
    const int rep = club->reputation;
    const int opp_rep = opponent ? opponent->reputation : 0;

    // Team instructions.
    if (second_team) {
        F.set_team_instruction(0x20);
    } else if (fixture && (fixture->kind == 1 || fixture->kind == 9) && rep - opp_rep > random_sum(2000, -4000)) {
        F.set_team_instruction(0x20);
    }
    // Everything below needs the manager's record, so without one only the 0x20 instruction above
    // can have been set.
    if (!manager_staff) return;
    const NON_PLAYER n = *manager_staff;
    const int n14 = n.hidden_14[0];
    const int n19 = n.hidden_18[1];
    const int n21 = n.hidden_21[0];
    const int n28 = n.hidden_28[0];
    const int n31 = n.hidden_31[0];
    // One of four exclusive bits is chosen: up to 8 gives 0x2, 9 to 14 gives 0x1, 15 to 18 gives
    // 0x4, and 19 or more gives 0x8. The last one is read again in the player pass.
    F.set_team_instruction(n19 <= 8 ? 0x2 : n19 <= 14 ? 0x1 : n19 <= 18 ? 0x4 : 0x8);
    if (n31 >= 15) {
        F.set_team_instruction(0x100);
    } else if (n31 <= 5) {
        F.set_team_instruction(0x80);
    }
    // The bar falls as reputation rises: at 5000 it is 17.5, so 18 is needed, and at 10000 it is
    // 16, so 17 is enough. Shape bit 0x8 rules the instruction out.
    if (n28 > 19 - 0.0003 * rep && !(F.shape & 0x8)) F.set_team_instruction(0x400);

    TACTICS* store = get_tactics();
    // Both playmaker places are cleared up front, so a choice from an earlier call does not
    // survive when nobody qualifies this time.
    if (store) {
        store->set_playmaker(club, 0, nullptr, second_team);
        store->set_playmaker(club, 1, nullptr, second_team);
    }

    DATABASE_TABLES& db = database_tables();
    // The side's aerial threat up front.
    int aerial = 0;
    for (int k = 0; k < squad_size; ++k) {
        const MATCH_PLAYER& mp = players[k];
        if (!mp.person || !mp.on_pitch()) continue;
        const PLAYER* p = db.players.get(mp.person->player);
        const std::uint16_t code = F.general_position[mp.formation_slot()];
        if (!p || !(code & 0x40) || !central(code)) continue;
        const int jumping = p->jumping;
        // Jumping 18 adds 8 (4 to the power 1.5), and technique 5 in the same player adds 3 more,
        // for 11. Jumping of 14 or less adds nothing, whatever the technique.
        if (jumping > 14) aerial += static_cast<int>(std::pow(jumping - 14, 1.5));
        const int technique = p->technique;
        if (jumping > 14 && technique < 8) aerial += 8 - technique;
    }
    const int T = static_cast<std::int8_t>(aerial);
    // The bar: stronger clubs and bolder managers ask more. The reputations' share is a real ratio.
    const double aL = (rep + opp_rep) / 17000.0 * (1 - (n14 - 10) / 30.0);
    // With no manager the value is a middling 10, which gives a modulus of 8 below.
    const int tk = manager ? get_staff_attribute(manager, staff_tactical_knowledge) : 10;
    const bool at_home = fixture && fixture->home == club;
    const PLAYER_STATS_SERVICES& stats = service<PLAYER_STATS_SERVICES>();

    for (int k = 0; k < squad_size; ++k) {
        const MATCH_PLAYER& mp = players[k];
        if (!mp.person || !mp.on_pitch()) continue;
        const STAFF* person = mp.person;
        const PLAYER* record = db.players.get(person->player);
        if (!record) continue;
        const PLAYER p = *record;
        const int slot = mp.formation_slot();
        auto attr = [&](int id) { return static_cast<int>(get_player_attribute(person, id)); };
        const int modulus = std::max(13 - tk / 2, 1);
        // The player's own bar multiplier. The two ids pick a fixed step, so the same manager
        // judges the same player alike on every call, and better tactical knowledge narrows the
        // spread: knowledge 20 leaves steps 0 to 2, knowledge 10 leaves 0 to 7. With knowledge 10,
        // ids summing to 21 and aL at 1.0, the step is 5 and the result 1.25 * 1.2 = 1.5. The
        // double modulo keeps a negative sum in range, and 0.6 is the floor.
        const double am = std::max((((n.id + p.id) % modulus + modulus) % modulus * 0.05 + 1) * aL * 1.2, 0.6);
        const int condition = static_cast<int>(mp.condition);
        const int creativity = attr(attr_creativity);
        const int off_the_ball = attr(attr_off_the_ball);
        const int free_role = p.free_role_rating;
        // Read after the team instructions were set above, so it includes the bits chosen in this
        // call.
        const std::uint32_t style = F.team_instructions;

        // Position shifts.
        std::uint16_t code = F.general_position[slot];
        std::uint16_t second = F.extra_position[slot];
        const int centre = p.centre_rating;
        const int M = p.midfielder_rating;
        const int AM = p.attacking_midfielder_rating;
        const int Fr = p.striker_rating;
        // Creative central players may be moved to the 0x20 line, unless one of these shape bits
        // is set. With attributes ending at 20, a multiplier of 1.25 already closes the shifts
        // that ask for more than 16 * am.
        if (!(F.shape & 0x1C00000)) {
            if ((code & 0x10) && (code & 0x200) && AM >= M && centre == 20 && creativity > 16 * am) {
                F.set_position(slot, 0x220, 0);
                F.set_position(slot, 0x220, 1);
            } else if ((code & 0x10) && (code & 0x100) && !(second & 0x20) && AM >= M - 1 && centre == 20 && creativity > 16 * am) {
                F.set_position(slot, 0x220, 1);
            } else if ((code & 0x10) && (code & 0x400) && !(second & 0x20) && AM >= M - 1 && centre == 20 && creativity > 16 * am) {
                F.set_position(slot, 0x220, 1);
            } else if ((code & 0x40) && AM >= Fr - 1 && centre == 20 && creativity > 17 * am && (code & 0x700)) {
                const std::uint16_t side_bit = static_cast<std::uint16_t>(code & 0x700);
                // A code may carry several lanes, but the new position gets one, with 0x200
                // preferred: lanes 0x600 become 0x220 in the first position and 0x240 in the
                // second.
                const std::uint16_t side_bit_one = (side_bit & 0x200) ? 0x200 : (side_bit & 0x100) ? 0x100 : 0x400;
                F.set_position(slot, static_cast<std::uint16_t>(0x20 | side_bit_one), 0);
                F.set_position(slot, static_cast<std::uint16_t>(0x40 | side_bit_one), 1);
            }
            // Read again because the shifts may have changed both codes, and all later tests must
            // see the new ones.
            code = F.general_position[slot];
            second = F.extra_position[slot];
        }
        const std::uint64_t instructions = F.get_player_instructions(slot);

        // Runs.
        const int stamina = p.stamina;
        const int work_rate = p.work_rate;
        if ((code & 0x62) && condition > 8250 && stamina > 12 && creativity > 17 * am && free_role > 15 &&
            off_the_ball + 3 * (n21 - 10) > 40 * am) {
            set_option(F, slot, 0x200000);
            // The extra option is withheld only from a player with condition of 8500 or more,
            // stamina of 18 or more and work rate no higher than 16.
            if (!(condition >= 8500 && stamina >= 18 && work_rate <= 16)) set_option(F, slot, 0x4000);
        } else if (off_the_ball + attr(attr_flair) + creativity + 3 * (n21 + free_role - 20) < 40 * am) {
            set_option(F, slot, 0x100000);
        }
        // Option 2 needs both the player's 0x1 bit and the team's 0x8 bit; otherwise 4 is used.
        // The same choice serves the marking block below.
        const std::uint64_t follow = (instructions & 0x1) && (style & 0x8) ? 2 : 4;
        if ((code & 0x20) && !wide(code)) set_option(F, slot, follow);

        // Man marking.
        if ((code & 0x18) && !wide(code) && creativity < 16 * am && engine) {
            set_option(F, slot, follow);
            // 255 means no opponent was chosen. The index belongs to the other side, hence 1 -
            // mp.side.
            const std::uint8_t target = engine->choose_marking_target(mp.side, k);
            const MATCH_PLAYER* o = target != 255 ? &engine->player(1 - mp.side, target) : nullptr;
            if (o && o->person) {
                const PLAYER* o_record = db.players.get(o->person->player);
                const std::uint16_t o_code = static_cast<std::uint16_t>(o->position_code);
                const FORMATION& theirs = engine->formations[1 - mp.side];
                const std::uint16_t o_second = o->on_pitch() ? theirs.extra_position[o->formation_slot()] : 0;
                const int o_reputation = o_record ? static_cast<int>(o_record->current_reputation) : 0;
                // Marking is worth it against a club that is near or above ours, or against a
                // player whose reputation comes within 250 of our club's. At 7000 against 6000,
                // the opponent himself must be above 6750.
                const bool R = rep < opp_rep + 250 || o_reputation + 250 > rep;
                // The opponent's id adds a fixed 0 to 4 to the tactical knowledge needed, so the
                // same man is judged alike each time. With a remainder of 3, the first case below
                // asks for at least 14.
                const int m = o->person->id % 5;
                // The fallback here is 0, not the 10 used for the bar, so without a manager no
                // marking target is set.
                const int tactical = manager ? get_staff_attribute(manager, staff_tactical_knowledge) : 0;
                const int tackling = attr(attr_tackling);
                const int marking = attr(attr_marking);
                const int work = attr(attr_work_rate);
                const int stamina_attr = attr(attr_stamina);
                const bool o_attacking = ((o_code | o_second) & 0x20) != 0;
                if (o_attacking && central(o_code) && R && tackling > 12 && attr(attr_jumping) > 10 && work > 10 &&
                    p.defensive_midfielder_rating == 20 && (code & 0x10) && central(code) && tactical > m + 10) {
                    // The marker also drops to 0x208 in his second position when away; at home he
                    // does so only with stamina above 15.
                    if (!at_home || stamina_attr > 15) F.set_position(slot, 0x208, 1);
                    F.set_marking_target(slot, o->person);
                } else if ((code & 0x8) && central(code) && o_attacking && (o_code & 0x200) && R && work > 10 && tackling > 15 &&
                           marking > 10 && stamina_attr > 10 && tactical > m + 7) {
                    F.set_marking_target(slot, o->person);
                } else if (((o_code | o_second) & 0x10) && central(o_code) && R && work > 10 && tackling > 12 && marking > 10 &&
                           stamina_attr > 10 && tactical > m + 8 && o_record) {
                    // This last case needs evidence from the opponent's statistics. The first
                    // figure must exceed 2 before it is used as a divisor, which avoids a zero
                    // division and ratios from tiny samples. With 10 and 4 the ratio is 0.4, which
                    // passes the 0.35 bar.
                    const double g = stats.get_stat(*o_record, 6, 1, 6.5);
                    const double x = g > 2 ? stats.get_stat(*o_record, 6, 2, 6.5) / g : 0;
                    const double y = g > 2 ? stats.get_stat(*o_record, 6, 5, 6.5) / g : 0;
                    if (x > 0.35 || y > 0.4) {
                        if (o_attacking && (p.defensive_midfielder_rating == 20 || M == 20) && stamina_attr > 14)
                            F.set_position(slot, 0x208, 1);
                        F.set_marking_target(slot, o->person);
                    }
                }
            }
        }

        // Long shots, pressing, temper.
        const int long_shots = attr(attr_long_shots);
        // Between the two bars neither option is set: at am = 1, a rating of 9 gets the first, 14
        // the second, and 10 to 13 none.
        if (long_shots < 10 * am) {
            set_option(F, slot, 0x10000000);
        } else if (long_shots > 13 * am) {
            set_option(F, slot, 0x20000000);
        }
        // Raises the pressing bars by up to a few points. With n31 at 15 and am = 1, aggression
        // must be below 13; work rate below 8 then gives both options, and 8 to 12 only the first.
        const int h = n31 / 5;
        const int aggression = attr(attr_aggression);
        const int work = attr(attr_work_rate);
        if ((code & 0x38) && !wide(code) && aggression < 10 * am + h) {
            // The instructions are fetched again rather than taken from the earlier copy, because
            // options have been set since.
            const std::uint64_t press = (F.get_player_instructions(slot) & 0x200) && (style & 0x20) ? 0x400 : 0x1000;
            if (work < 5 * am + h) {
                set_option(F, slot, press);
                set_option(F, slot, 0x8000);
            } else if (work < 10 * am + h) {
                set_option(F, slot, press);
            }
        }
        // Only a booked player is affected, and a higher n31 tolerates more aggression: at 12 the
        // limit is 11, so 12 sets the option.
        if (mp.yellow_cards > 0 && aggression > n31 / 4 + 8) set_option(F, slot, 0x800);

        // Forward runs and dribbling.
        const int q = n14 / 4;
        const int finishing = attr(attr_finishing);
        // Players on the 0x40 line are considered only when n14 is above 16. The manager's q
        // lowers the bars: n14 of 12 gives 3, so at am = 1 both ratings must beat 11. Condition
        // below 8000 is enough by itself for the second option.
        if ((code & 0x18) || ((code & 0x40) && n14 > 16)) {
            if (off_the_ball > 14 * am - q && finishing > 14 * am - q && condition > 8000) {
                set_option(F, slot, 0x800000);
            } else if ((off_the_ball < 10 * am - q && finishing > 10 * am - q) || condition < 8000) {
                set_option(F, slot, 0x400000);
            }
        }
        const int dribbling = attr(attr_dribbling);
        const int pace = attr(attr_pace);
        // The 0x10, 0x20 and 0x40 lines have a lower dribbling bar and can also qualify on pace
        // and dribbling together; other players need dribbling alone above 16 * am.
        const bool runs_with_ball = (code & 0x70) ? dribbling > 14 * am || pace + dribbling > 34 * am - q : dribbling > 16 * am;
        if (runs_with_ball) {
            set_option(F, slot, 0x2000000);
        } else if (pace + dribbling < 25 * am - q) {
            set_option(F, slot, 0x1000000);
        }

        // Cutting inside, the forward's style.
        if ((code & 0x10) && free_role > 12 && AM >= M) {
            // A wide player moves to the neighbouring central lane in his second position only,
            // and only if he is rated higher in the centre than on his own flank.
            if ((code & 0x80) && centre > p.left_side_rating) {
                F.set_position(slot, 0x120, 1);
            } else if ((code & 0x800) && centre > p.right_side_rating) {
                F.set_position(slot, 0x420, 1);
            }
        }
        const int power = attr(attr_strength) - pace - off_the_ball;
        // A central forward can only get the strength option, when strength exceeds pace and
        // off-the-ball combined, such as 18 against 8 + 9. Anyone else can only get the opposite
        // one: 10 against 9 + 8 gives -7, which is below -5.
        if ((code & 0x40) && !wide(code)) {
            if (power > 0) set_option(F, slot, 0x8000000);
        } else if (power < -5) {
            set_option(F, slot, 0x4000000);
        }

        // Crossing, lowered by the aerial threat.
        const int crossing = attr(attr_crossing);
        // Both bars drop by the aerial total. At am = 1 and a total of 11, a central player
        // crosses from a rating of 6 instead of 17, and the lower bar turns negative, so nobody is
        // told to hold back.
        double yes_bar = 16 * am - T;
        double no_bar = 10 * am - T;
        if (wide(code)) {
            if (code & 0x38) {
                yes_bar = 10 * am - T;
                no_bar = 5 * am - T;
            } else {
                yes_bar = 13 * am - T;
                no_bar = 7 * am - T;
            }
        }
        if (crossing > yes_bar) {
            set_option(F, slot, 0x400000000ULL);
        } else if (crossing < no_bar) {
            set_option(F, slot, 0x800000000ULL);
        }

        // Passing.
        const int P = attr(attr_passing) + creativity;
        static constexpr std::uint16_t creative_codes[] = {0xA0, 0x110, 0x120, 0x210, 0x220, 0x410, 0x420, 0x820};
        static constexpr std::uint16_t holding_codes[] = {0x90, 0x810, 0x108, 0x208, 0x408, 0x202};
        // The whole code must match, so one with an additional bit falls through to the general
        // bars. Creative positions pass the test most easily, at 23 * am against 27 and 31. Only
        // players in neither list can be given the restraining option for a low total.
        if (std::find(std::begin(creative_codes), std::end(creative_codes), code) != std::end(creative_codes)) {
            if (P > 23 * am) set_option(F, slot, 0x100000000ULL);
        } else if (std::find(std::begin(holding_codes), std::end(holding_codes), code) != std::end(holding_codes)) {
            if (P > 27 * am) set_option(F, slot, 0x100000000ULL);
        } else if (P > 31 * am) {
            set_option(F, slot, 0x100000000ULL);
        } else if (P < 20 * am) {
            set_option(F, slot, 0x200000000ULL);
        }

        // The playmaker: a central creator among the key players.
        if (store && (code & 0x38) && !wide(code) && !(F.extra_position[slot] & 0x40)) {
            // The second position is read afresh above because marking or cutting inside may have
            // changed it. At am = 1 and reputation 7500 the three attributes must total more than
            // 45. Several players can qualify, and each names the same place, so the last one in
            // squad order stands.
            const bool key = person == key_players[0] || person == key_players[1] || person == key_players[2];
            if (key && attr(attr_passing) + attr(attr_decisions) + creativity > 30 * am + rep / 500)
                store->set_playmaker(club, 0, person, second_team);
        }
    }
}

// Maps the situation to one mentality bit, one counter bit and one behind bit, starting from
// defaults that each case may override. Without a manager's record the judged values count as 0,
// and most tests also check the record explicitly.
void MATCH_MANAGER::set_situation_instructions(int s)
{
    if (!formation) return;
    FORMATION& F = *formation;
    const bool record = manager_staff != nullptr;
    const int n14 = record ? manager_staff->hidden_14[0] : 0;
    const int n19 = record ? manager_staff->hidden_18[1] : 0;
    const int c = engine ? engine->crowd_pressure[side] : 0;
    const double e = situation_need;
    // One byte longer than the stored name and zero-filled, so the comparisons below find a
    // terminator even when the name fills its field.
    char name[sizeof F.name + 1] = {};
    std::memcpy(name, F.name, sizeof F.name);
    // False for the two named formations, which hold back the 0x10000 mentality in cases 1 and 2.
    const bool X = std::strcmp(name, "3-4-3") != 0 && std::strcmp(name, "3-5-2 Attacking") != 0;
    std::uint32_t mentality = 0x20000;
    std::uint32_t counter = 0x800;
    std::uint32_t behind = 0x2000;
    // Gives 0x800 when n19 reaches the bar and 0x1000 otherwise, including when there is no
    // record. The first bar applies at zero or negative crowd pressure, the second at positive
    // pressure.
    auto counter_by_judgement = [&](int home_bar, int away_bar) {
        return record && n19 >= (c <= 0 ? home_bar : away_bar) ? 0x800u : 0x1000u;
    };
    switch (s) {
    case 1:
        // A need below 2.5 lets the manager's n14 decide. Otherwise the higher mentality is used,
        // and a need above 10 forces it even for the two named formations.
        if (record && e < 2.5) {
            mentality = n14 > 6 && X ? 0x10000 : 0x20000;
        } else {
            mentality = X || e > 10 ? 0x10000 : 0x20000;
        }
        break;
    case 2:
        // The defaults stand when there is no record.
        if (!record) break;
        if (n14 > (c <= 0 ? 15 : 18) && X) {
            mentality = 0x10000;
        } else if (n14 > 5 || c == 0 || e > 1.0) {
            // The last branch therefore needs n14 of 5 or less, nonzero crowd pressure and a need
            // of at most 1.0. With pressure 1 and n19 of 6, the bar is 7 and the counter becomes
            // 0x1000.
            mentality = 0x20000;
        } else {
            mentality = 0x8000;
            counter = counter_by_judgement(4, 7);
        }
        break;
    case 3:
        mentality = record && n14 > 16 ? 0x20000 : 0x8000;
        counter = counter_by_judgement(10, 13);
        break;
    case 4:
        mentality = record && n14 > 18 ? 0x20000 : 0x8000;
        // A manager with n14 of 12 or less skips the judgement and takes fixed values; this is the
        // one path that changes behind from its default.
        if (record && n14 > 12) {
            counter = counter_by_judgement(10, 13);
        } else {
            counter = 0x800;
            behind = 0x4000;
        }
        break;
    default:
        if (!record) {
            mentality = 0x20000;
        } else {
            // Above 16 gives 0x10000, 13 to 16 gives 0x20000, and anything lower gives 0x8000.
            mentality = n14 > 16 ? 0x10000 : n14 > 12 ? 0x20000 : 0x8000;
        }
        counter = counter_by_judgement(10, 13);
        break;
    }
    F.set_team_instruction(mentality);
    F.set_team_instruction(counter);
    F.set_team_instruction(behind);
    // The manager may be working on a formation of his own, so the engine's copy is replaced
    // whole, player instructions and positions included; the test avoids copying the engine's
    // formation onto itself.
    if (engine && formation != &engine->formations[side]) engine->formations[side] = F;
}
