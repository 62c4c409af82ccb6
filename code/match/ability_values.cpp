// A player's match ability and ability values for one match.
#include <algorithm>
#include <cmath>

#include "code/database/attributes.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/match/play_common.h"
#include "code/services/contracts.h"
#include "code/services/fixtures.h"
#include "code/services/service_slot.h"

namespace {

// A value above k is stretched to (x - k)^p + k for a player of high ability.
float curve(float x, float k, float p, bool high) { return high && x > k ? std::pow(x - k, p) + k : x; }

// Keeps scores from going below zero; where a score is then raised to a fractional power it also
// prevents a NaN, since std::pow has no real result for a negative base.
float at_least_zero(float x) { return std::max(x, 0.0f); }

// Pace-like values on a heavy ground: capped by work rate + strength.
int heavy_ground_cap(int value, int sum)
{
    // The cap can only lower a value: 18 with a sum of 28 becomes 17, while 15 or less passes
    // untouched in each band, because 15 is the smallest cap.
    int cap;
    if (sum == 40) {
        cap = 19;
    } else if (sum > 30) {
        cap = 18;
    } else if (sum >= 26) {
        cap = 17;
    } else if (sum < 15) {
        cap = 16;
    } else {
        cap = 15;
    }
    return std::min(value, cap);
}

// Either side bit is enough, so a caller that wants both of a player's codes on a flank has to
// test each code on its own.
bool flank(int code) { return (code & (0x80 | 0x800)) != 0; }

// A natural goalkeeper with no outfield position to speak of.
bool keeper_only(const PLAYER& p)
{
    // The midfielder limit is looser than the others: a midfielder rating of 14 still counts as
    // keeper only, while a rating of 10 in one of the other four outfield roles does not.
    return p.goalkeeper_rating == 20 && p.defender_rating < 10 && p.defensive_midfielder_rating < 10 && p.attacking_midfielder_rating < 10 &&
           p.striker_rating < 10 && p.midfielder_rating < 15;
}

// A match of the Scandinavian League, when the world holds it.
bool in_scandinavian_league(const ZEV_MATCH_ENGINE* engine)
{
    // The index is tested first, so that a negative one, meaning the league is absent, can't match
    // a fixture whose comp_id is also negative. A null engine or fixture gives false.
    return SCANDINAVIAN_LEAGUE >= 0 && engine && engine->fixture && engine->fixture->comp_id == SCANDINAVIAN_LEAGUE;
}

// Those from elsewhere work less in the Scandinavian League; a person without a nation counts as at home.
bool works_less_in_scandinavian_league(const STAFF& person)
{
    // The missing link has to be excluded explicitly, as it differs from all three nations and
    // would otherwise count as foreign.
    const std::int32_t nation = person.nation;
    return nation != no_link && nation != DENMARK && nation != NORWAY && nation != SWEDEN;
}

}  // namespace

// Settles the ability total A and the off-day penalty f first, since nearly all the scores below
// are built from them, and then fills the ability array. Both arguments may be null: the captain,
// manager, formation and contract inputs are then fetched from the player's own getters and the
// engine.
void MATCH_PLAYER::calculate_ability_values(const SIDE_TERMS* terms, const CLUB_CONTRACT* own)
{
    // Cleared ahead of the early return, so it is zero even when the player or person link is null
    // and the ability array keeps its former contents.
    quick_ready = 0;
    if (!player || !person) return;
    const PLAYER p = *player;
    const int age = person->age;
    const bool in_goal = position_code == 1;
    const bool real = !is_filler();
    const ZEV_MATCH_ENGINE* owner = engine;
    const int ground = owner ? owner->ground_condition : 0;

    // Off-day: the squad status, his nerves and his form against his slack.
    const CLUB_CONTRACT with_club = own ? *own : get_club_contract();
    const int s = with_club.squad_status;
    const int t_base = p.hidden_33[0];
    CAPTAIN_TERMS captain = terms ? terms->captain : get_captain_terms();
    const bool national_side = club && is_national_team(club);
    const STAFF_CONTRACT* contract = club && !national_side ? with_club.contract : nullptr;
    const int b = get_supporters_term();
    // A team value of 100 leaves the captain's term as it is; 150 multiplies it by 1.4.
    if (owner) captain.u *= (owner->team_value[side & 1] - 100) * 0.008 + 1;
    // The crowd's pressure on his side.
    double e = 0;
    const int pressure = owner ? owner->crowd_pressure[side] : 0;
    if (pressure > 0) {
        // With pressure 10 and q at 0, k is 26. A match of kind 8 or 10 gives e = (29.5 + 5 + 2.5)
        // * 2 = 74, another kind in quick mode about 57. A goalkeeper bears roughly half of that.
        const double k = (pressure + 10) * 1.3;
        const double q = (person->personal_89[2] - 10) / 6 + (p.hidden_44[0] - 10) * 0.25 + captain.u * 0.5;
        const MATCH_FIXTURE* match = owner->fixture;
        const int importance = match && match->comp ? match->comp->reputation : 0;
        double y;
        if (match && (match->kind == 8 || match->kind == 10)) {
            y = k + 3.5 - q;
        } else {
            const double z = owner->quick_mode || importance <= 12 ? 1.35 : (importance - 10) * 0.041666668 + 1.35;
            y = (k + 2.5 - q) / z;
        }
        e = (y + pressure / 2 + 2.5) * 2;
        if (in_goal) e *= 0.5263158;
        e = std::max(e, 1.0);
    }
    // Raised only after the crowd block has used the smaller value in q; moving this line up would
    // soften the crowd's effect.
    captain.u *= 1.75;
    int A = static_cast<int>(real ? p.current_ability + captain.u - e + mood / 2 : p.current_ability + captain.u - e);
    // A negative id turns into a huge unsigned number in the cast and fails the bound test, so the
    // one comparison guards both ends of the array.
    if (real && static_cast<std::size_t>(person->id) < game_state().staff_runtime.size())
        A -= game_state().staff_runtime[static_cast<std::size_t>(person->id)].discontent;  // not yet settled
    float f = 0.0f;
    const int t = t_base - static_cast<int>(e);
    // For a real player the sum is his tolerance. The crowd's e has been taken out of t, so
    // pressure lowers the tolerance and makes an off-day more likely.
    const bool off_day = real ? form_draw > s / 2 + (morale / 2 - 5) + t + b + mood : form_draw < s / 2 + t;
    // With slack_draw 10 and A at 150, f is 5. The floor of 30 keeps the penalty from vanishing or
    // turning negative for a very low A.
    if (off_day) f = slack_draw * std::max(A, 30) * 0.0033333334f;
    if (national_side && !in_goal) f += 5;
    // Morale 10 is neutral. A form_draw of 10 with morale 15 gives 1.67, which the cast cuts to 1.
    // It comes after f, so morale does not alter the size of the off-day penalty.
    A += static_cast<int>(form_draw * (morale - 10) * 0.03333333333333333);
    f += get_big_match_penalty();
    if (in_goal) {
        // A goalkeeper keeps at least three quarters of his current ability whatever the crowd and
        // form do. The potential cap below comes later and therefore wins over this floor.
        A = std::max(A, static_cast<int>(p.current_ability * 0.75));
        if (real) A = std::max(A, 8);
    }
    A = std::min(A, p.potential_ability + (in_goal ? 10 : 0));
    // A of 100 gives 130. The high flag, which lets curve() stretch a score, needs 151 and so
    // starts at A = 142.
    match_ability = static_cast<std::int16_t>(A / 2 + 80);
    const float m = match_ability;
    const bool high = match_ability >= 151;
    // A byte of 15 with m at 130, share 0.5 and f at 4 gives (30 + 130 - 2) * 0.1 = 15.8. One
    // attribute point is worth 0.2, as much as four points of A.
    auto value = [&](int byte, float share) { return (byte * 2 + m - share * f) * 0.1f; };
    const int heavy_sum = p.work_rate + p.strength;
    // Where he plays: both codes on a flank (wide), an attacking midfielder with a defensive duty, and the two
    // formations' lack of wide men.
    const int pos = position_code;
    const int extra = get_second_position_code();
    const bool wide = flank(pos) && flank(extra);
    const bool holding_attacker = (pos & 0x20) && (pos & (0x04 | 0x08));
    // The defender question is put to the opponents' formation, by 1 - (side & 1), and the
    // attacker question to his own. Hence open_flank is a gain for him and narrow_side a loss.
    const bool lacks_wide_defender = terms ? terms->lacks_wide_defender : owner && owner->lacks_wide_defender(1 - (side & 1));
    const bool lacks_wide_attacker = terms ? terms->lacks_wide_attacker : owner && owner->lacks_wide_attacker(side & 1);
    const bool open_flank = owner && lacks_wide_defender && wide && ((pos | extra) & (0x20 | 0x40));
    const bool narrow_side = owner && lacks_wide_attacker && ((pos | extra) & 0x78);
    // His manager's tactical knowledge: with a manager, (scaled - 13) times the weight; else the given term.
    const NON_PLAYER* manager = terms ? terms->manager : get_match_manager_record();
    const int manager_byte_14 = manager ? manager->hidden_14[0] : 0;
    const float knowledge = !manager ? 0.0f
                            : terms  ? terms->tactical_knowledge
                                     : static_cast<float>(scale_non_player_attribute(*manager, manager->tactical_knowledge));
    // Knowledge of 13 is neutral: 18 with weight 0.1 adds 0.5, and 8 takes 0.5 away. Without a
    // manager the fixed second argument is added instead.
    auto tactical = [&](float weight, float otherwise) { return manager ? (knowledge - 13.0f) * weight : otherwise; };

    float* v = ability;
    int acceleration = p.acceleration;
    if (ground == 1 || ground == 8 || ground == 32) acceleration = heavy_ground_cap(acceleration, heavy_sum);
    v[ability_acceleration] = acceleration * 2.0f / 3.0f + 0.2f;
    // The power lowers an excess below 1 and raises one above it: acceleration 18 goes from 12.2
    // to about 12.13, and 20 from 13.53 to about 13.71.
    if (v[ability_acceleration] > 12) v[ability_acceleration] = std::pow(v[ability_acceleration] - 12, 1.25f) + 12;
    v[ability_aggression] = p.aggression * 0.5f;
    v[ability_agility] = p.agility * (age >= 40 ? 0.8f : age >= 38 ? 0.9f : 1.0f) * 0.5f + 0.2f;
    float anticipation = at_least_zero(value(static_cast<int>(p.anticipation * (age >= 37 ? 0.75 : 1.0)), 0.8f) + tactical(0.1f, 0.225f));
    if (holding_attacker) anticipation *= 0.95f;
    v[ability_anticipation] = anticipation * 0.5f + 5;
    v[ability_balance] = p.balance * 0.5f + 0.2f;
    v[ability_bravery] = p.bravery * 0.5f + 0.2f;
    v[ability_byte_34] = p.hidden_33[1] * 0.5f + 0.2f;
    v[ability_crossing] = curve(at_least_zero(value(p.crossing, 0.6f) * (open_flank ? 1.025f : 1.0f)), 16, 1.25f, high);
    v[ability_decisions] = at_least_zero(value(p.decisions, 1.0f));
    v[ability_dribbling] = at_least_zero(value(p.dribbling, 0.35f) * (holding_attacker ? 0.95f : 1.0f));
    v[ability_finishing] = at_least_zero(value(p.finishing, 0.67f) * (wide ? 0.92f : 1.0f) * (holding_attacker ? 0.95f : 1.0f));
    if (!national_side) v[ability_finishing] = curve(v[ability_finishing], 16, 1.25f, high);
    v[ability_flair] = p.flair * (age >= 37 ? 0.5f : age >= 35 ? 0.75f : 1.0f) - 0.1f * f;
    v[ability_set_pieces] = p.set_pieces * 0.5714285714285714f + 0.2f;
    v[ability_handling] = at_least_zero(value(p.handling, 1.0f));
    v[ability_heading] = curve(at_least_zero(value(p.heading, 0.6f)), 18, 1.2f, high);
    v[ability_jumping] = p.jumping - 0.033333335f * f;
    v[ability_long_shots] = at_least_zero(value(p.long_shots, 1.0f));
    const float marking = at_least_zero(value(p.marking, 0.5f));
    // The power widens the gaps between markers: 5 becomes about 2.7, 10 about 8.9 and 15 about
    // 20.3, before the stretch for high ability.
    v[ability_marking] = curve(std::pow(marking, 2.2f) * 0.05f + 1, 16, 1.2f, high);
    float off_base = p.off_the_ball;
    // The first match wins. Age replaces the position factor altogether, and a code with 0x40
    // keeps the full value even if it holds lower bits too.
    if (age >= 37) {
        off_base *= 0.75f;
    } else if (position_code & 0x40) {
    } else if (position_code & 0x20) {
        off_base *= 0.95f;
    } else if (position_code & 0x18) {
        off_base *= p.defensive_midfielder_rating == 20 ? 0.85f : 0.9f;
    } else {
        off_base *= 0.8f;
    }
    if (wide) {
        if (pos & (0x10 | 0x20)) {
            off_base *= 1.04f;
        } else if ((pos | extra) & 0x08) {
            off_base *= 1.025f;
        }
    }
    if (open_flank) off_base *= 1.025f;
    if (narrow_side) off_base *= 0.925f;
    v[ability_off_the_ball] =
        at_least_zero(((off_base * 2 + m - 0.8f * f) * 0.1f + tactical(0.1f + 0.02f * manager_byte_14, 0.125f)) * 0.65f + 7);
    v[ability_byte_53] = at_least_zero(value(p.hidden_52[1], 1.0f));
    int pace = p.pace;
    if (ground == 1 || ground == 8) pace = heavy_ground_cap(pace, heavy_sum);
    if (ground == 32) {
        // Pace has its own bands on ground 32, while acceleration uses the shared cap there: a sum
        // of 33 holds pace to 17 but acceleration to 18.
        const int cap = heavy_sum == 40 ? 19 : heavy_sum >= 36 ? 18 : heavy_sum >= 31 ? 17 : heavy_sum >= 20 ? 14 : 16;
        pace = std::min(pace, cap);
    }
    v[ability_pace] = pace * 2.0f / 3.0f + 0.2f;
    if (v[ability_pace] > 12) v[ability_pace] = std::pow(v[ability_pace] - 12, 1.25f) + 12;
    v[ability_passing] = curve(at_least_zero(value(p.passing, 0.35f)) * (open_flank ? 1.0125f : 1.0f), 18, 1.25f, high);
    v[ability_byte_56] = at_least_zero(value(p.hidden_56, 0.5f));
    float position_base = p.positioning * (age >= 37 ? 0.75f : 1.0f);
    if (wide) {
        if (pos & 0x04) {
            position_base *= 1.04f;
        } else if (pos & 0x08) {
            position_base *= 1.0325f;
        } else if ((pos & 0x10) || (extra & (0x04 | 0x08))) {
            position_base *= 1.025f;
        }
    }
    if (in_goal) {
        if (age < 21 || world_reputation < 3750) {
            position_base *= 0.925f;
        } else if (age < 23) {
            position_base *= 0.975f;
        }
    }
    if (((pos | extra) & 0x04) && pos != extra) position_base *= std::abs(ball_play::position_row(pos) - ball_play::position_row(extra)) < 2 ? 0.95f : 0.875f;
    // The manager's byte 14 shifts his weight from positioning to off the ball; at 10 both weights
    // are 0.3. The inner floor must come before the power.
    const float positioning = (position_base * 2 + m - 0.6f * f + static_cast<float>(captain.w)) * 0.1f +
                              tactical(0.5f - 0.02f * manager_byte_14, 0.125f);
    v[ability_positioning] = at_least_zero(std::pow(at_least_zero(positioning), 2.2f) * 0.05f + 1);
    if (!in_goal) v[ability_positioning] = curve(v[ability_positioning], 16, 1.2f, high);
    v[ability_reflexes] = at_least_zero(value(static_cast<int>(p.reflexes * (age >= 40 ? 0.8 : age >= 38 ? 0.9 : 1.0)), 1.0f));
    const float age_term = age <= 19 ? 6.75f : age <= 23 ? 7.25f : age <= 29 ? 7.5f : age <= 33 ? 7.0f : age <= 35 ? 5.75f : age <= 38 ? 4.75f : 2.25f;
    v[ability_stamina] = p.stamina * 0.65f + age_term - (ground == 1 ? 0.5f : ground == 8 ? 0.75f : ground == 32 ? 0.25f : 0.0f);
    v[ability_strength] = p.strength * 0.5f + 0.2f;
    v[ability_tackling] = at_least_zero(value(p.tackling, 0.67f));
    v[ability_teamwork] = p.teamwork;
    int technique = p.technique;
    if (ground == 1) technique = technique == 20 ? 19 : std::min(technique, 18);
    if (ground == 8) technique = std::min(technique, 17);
    if (ground == 32) technique = std::min(technique, 15);
    v[ability_technique] = static_cast<float>(technique);
    v[ability_byte_65] = at_least_zero((p.hidden_65[0] * 2 + m) * 0.1f);
    v[ability_byte_66] = p.hidden_65[1];
    float creativity = p.creativity;
    // Only the part above 10 shrinks, judged by current ability and not by the match's total:
    // creativity 16 becomes 14.5 below 80 and 15.1 from 80 to 124.
    if (creativity > 10 && p.current_ability < 80) {
        creativity = (creativity - 10) * 0.75f + 10;
    } else if (creativity > 10 && p.current_ability < 125) {
        creativity = (creativity - 10) * 0.85f + 10;
    }
    if (narrow_side) creativity *= 0.925f;
    v[ability_creativity] = curve(at_least_zero((2 * creativity + m - 0.67f * f) * 0.1f), 17, 1.2f, high);
    const bool scandinavian_league = !in_goal && in_scandinavian_league(owner);
    if (scandinavian_league) {
        v[ability_flair] *= 0.925f;
        v[ability_creativity] *= 0.925f;
        v[ability_off_the_ball] *= 0.9f;
    }
    // A goalkeeper playing outfield.
    if (!in_goal && keeper_only(p)) {
        v[ability_flair] *= 0.05f;
        for (const int k : {ability_creativity, ability_dribbling, ability_decisions, ability_anticipation}) v[k] *= 0.25f;
        v[ability_jumping] *= 0.85f;
        for (const int k : {ability_heading, ability_tackling, ability_off_the_ball}) v[k] *= 0.75f;
        v[ability_positioning] *= 0.5f;
        v[ability_passing] *= 0.5f;
    }
    // A higher personal_89[2] softens the off-day: f is divided by 15 when it is 10 and by 20 when
    // it is 20.
    v[ability_work_rate] = p.work_rate * (age > 35 ? 0.75f : 1.0f) + mood - f / (person->personal_89[2] / 2 + 10) + static_cast<float>(captain.v * 0.5);
    // Taken after the work rate is set, which would otherwise undo it.
    if (scandinavian_league && works_less_in_scandinavian_league(*person)) v[ability_work_rate] *= 0.9f;
    if (!real) return;
    // The contract is null here for a player without a club or with a national side. Fillers have
    // already returned.
    apply_contract_grievances(contract);
    apply_relations(contract, terms);
}
