// The terms of a player's match ability that come from outside his own attributes: his captain, the
// supporters, a big match for a young player, his contract's grievances and his likes and dislikes.
#include <algorithm>
#include <cstring>

#include "base/random.h"
#include "code/database/attributes.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/services/contracts.h"
#include "code/services/fixtures.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "code/tactics/tactics.h"

namespace {

struct ID_LIST {
    std::int32_t ids[3];
};

// Copies exactly three ids, so the source must hold that many. memcpy makes no demand on the
// alignment of the packed record.
ID_LIST copy_list(const std::int32_t* packed)
{
    ID_LIST list{};
    std::memcpy(list.ids, packed, sizeof list.ids);
    return list;
}

bool listed(const ID_LIST& list, std::int32_t id)
{
    // Callers pass -1 for a missing club or person; rejecting it first keeps it from matching a
    // negative entry in the list.
    if (id < 0) return false;
    for (const std::int32_t entry : list.ids)
        if (entry == id) return true;
    return false;
}

}  // namespace

const MATCH_PLAYER* MATCH_PLAYER::get_side_captain() const
{
    // Only sides 0 and 1 have managers and players to index. Without a fixture the side is treated
    // as its first team.
    if (!engine || side > 1) return nullptr;
    const MATCH_FIXTURE* match = engine->fixture;
    const bool first_team = !match || (side == 0 ? match->home_first_team : match->away_first_team);
    if (TACTICS* store = get_tactics(); store && club) {
        const std::uint8_t slot = store->get_captain_slot(club, first_team ? 0 : 1, 1);
        // The players of both sides lie in one array, side 1 starting at squad_size. A slot
        // outside the squad means there is no captain.
        return slot < squad_size ? &engine->players[side * squad_size + slot] : nullptr;
    }
    // Without a tactics store the captain is the one the side's manager named.
    return engine->managers[side].find_match_player(engine->managers[side].captain);
}

namespace {

// Turns the captain's score D into three terms; without a complete captain they keep their
// defaults. With D 18, u is 3 * 0.606 = 1.82, while a D below 15 makes it negative. The later
// factors shrink a term toward zero, so they soften a poor young captain's harm as well as a good
// one's help.
CAPTAIN_TERMS captain_terms_of(const MATCH_PLAYER* captain, const ZEV_MATCH_ENGINE* engine)
{
    CAPTAIN_TERMS t;
    if (!captain || !captain->player || !captain->person) return t;
    const PLAYER p = *captain->player;
    const STAFF& person = *captain->person;
    const double D = captain->get_captaincy_score();
    // Positioning 15 and ability 130 give (30 + 130) * 0.1 = 16, so with D 18 the last term is 18
    // * 16 * 0.005 = 1.44.
    const double I = std::clamp((p.positioning * 2 + p.current_ability) * 0.1, 0.0, 20.0);
    t.u = (D - 15) * 0.6060606060606061;
    // For a captain in goal the score alone counts. Elsewhere work rate enters: D 18 with work
    // rate 16 gives (14.4 - 15) * 0.5 = -0.3.
    t.v = captain->position_code == 1 ? (D - 20) * 0.5 : (D * p.work_rate * 0.05 - 15) * 0.5;
    t.w = D * I * 0.005;
    const int age = person.age;
    if (age <= 17) {
        t.u *= 0.5;
        t.v *= 0.75;
        t.w *= 0.75;
    } else if (age <= 20) {
        t.u *= 0.75;
        t.v *= 0.85;
        t.w *= 0.85;
    } else if (age <= 23) {
        t.u *= 0.9;
        t.v *= 0.9;
        t.w *= 0.9;
    } else if (age >= 31 && age <= 35) {
        t.u *= 1.05;
    }
    const DATE today = engine && engine->fixture ? engine->fixture->date : game_state().today;
    const DATE joined = person.club_joined;
    // A captain new to the club counts for less. The period is 500 days less ten per point: a
    // value of 10 makes it 400 days, 20 makes it 300.
    if (today.days_since(joined) < 500 - 10 * person.personal_89[0]) t.u *= 0.9;
    const int byte_91 = person.personal_89[2];
    if (byte_91 < 10) t.u *= 0.9 + 0.01 * byte_91;
    return t;
}

}  // namespace

CAPTAIN_TERMS MATCH_PLAYER::get_captain_terms() const { return captain_terms_of(get_side_captain(), engine); }

// Collects what depends on the side rather than the single player, so that apply_relations can
// take the captain from here instead of looking him up again.
SIDE_TERMS MATCH_PLAYER::get_side_terms() const
{
    SIDE_TERMS t;
    t.side_captain = get_side_captain();
    t.captain = captain_terms_of(t.side_captain, engine);
    t.manager = get_match_manager_record();
    // Without a manager record, as at a human-managed club, the knowledge keeps its default.
    if (t.manager) t.tactical_knowledge = static_cast<float>(scale_non_player_attribute(*t.manager, t.manager->tactical_knowledge));
    if (engine) {
        // The attacker is looked for on the player's own side, the defender on the opponents'.
        t.lacks_wide_attacker = engine->lacks_wide_attacker(side & 1) != 0;
        t.lacks_wide_defender = engine->lacks_wide_defender(1 - (side & 1)) != 0;
    }
    return t;
}

int MATCH_PLAYER::get_supporters_term() const
{
    if (!person) return 0;
    const int keen = std::max<int>(person->determination, person->personal_89[1]) - 10;
    const int byte_91 = person->personal_89[2];
    const int r = home_fans_regard;
    const int a = away_fans_regard;
    // A regard of 20 gives 5. At 10 or below, keen decides the sign: regard 4 gives 3 with keen 5,
    // but -2 with keen -4.
    int b = r > 10 ? r / 4 : (10 - r) * keen / 10;
    if (a < 0) {
        // Dividing by -10 turns hostility into a gain for a keen player: a of -10 with keen 5
        // gives 5, and a negative keen gives a loss.
        b += a * keen / -10;
    } else {
        b += std::min(10, a * (byte_91 - 10) / 10);
    }
    const bool in_goal = position_code == 1;
    // A goalkeeper can gain more from the crowd and lose less to it than the others.
    return std::clamp(b, in_goal ? -5 : -10, in_goal ? 15 : 10);
}

// Returns a positive amount for a player under 24 whose world reputation falls short of what the
// match asks. For g 18, a personal value of 10 and age 20 in an outfield player, M is 9000 - 1500
// - 250 = 7250. At a reputation of 5000 the shortfall is 2250, so the penalty is 5.
float MATCH_PLAYER::get_big_match_penalty() const
{
    if (!engine || !engine->fixture || !person || !player || is_filler()) return 0.0f;
    const MATCH_FIXTURE& match = *engine->fixture;
    const int g = match.comp ? match.comp->reputation : 0;
    if (g == 0 || match.kind == 6 || person->age >= 24) return 0.0f;
    int L = person->personal_89[1] * 150;
    if (player->goalkeeper_rating != 20) L += person->age > 21 ? 750 : person->age > 18 ? 250 : 0;
    const int M = g * 500 - L;
    const int w = world_reputation;
    if (M <= 4500 || w >= M) return 0.0f;
    const int shortfall = M - w;
    if (position_code == 1) return shortfall > 2500 ? 5.0f : 2.5f;
    return shortfall > 2500 ? 7.5f : shortfall > 1250 ? 5.0f : 2.5f;
}

// A human-managed club yields null even though it has a manager, so callers must be ready for
// that.
const NON_PLAYER* MATCH_PLAYER::get_match_manager_record() const
{
    if (!engine || side > 1 || !club) return nullptr;
    if (service<MANAGER_SERVICES>().is_human_managed_club(*club, 0, 1, nullptr, 0)) return nullptr;
    return engine->managers[side].manager_staff;
}

// Multiplies the abilities in place, and the factors of separate grievances compound, so it must
// run once on freshly computed values; a second call would apply all of them again.
void MATCH_PLAYER::apply_contract_grievances(const STAFF_CONTRACT* contract)
{
    if (!person || !player) return;
    float* v = ability;
    const STAFF& who = *person;
    const int age = who.age;
    const int b87 = who.personal_87, b90 = who.personal_89[1], b91 = who.personal_89[2], b93 = who.personal_89[4];
    std::int32_t runtime = 0;
    // A negative id becomes a huge unsigned number and fails this test, so both ends of the range
    // are covered and the discontent stays 0.
    if (static_cast<std::size_t>(who.id) < game_state().staff_runtime.size())
        runtime = game_state().staff_runtime[static_cast<std::size_t>(who.id)].discontent;
    if (runtime > 8 && b91 < 15) {
        v[ability_anticipation] *= 0.95f;
        v[ability_work_rate] *= 0.95f;
        v[ability_creativity] *= 0.9f;
        v[ability_flair] *= 0.9f;
        v[ability_dribbling] *= 0.9f;
        v[ability_pace] *= 0.95f;
    }
    // The discontent above needs no contract, so it has already been applied when this returns.
    if (!contract) return;
    const std::int32_t grievances = contract->grievances;
    const int contentment = contract->contentment;
    // Age and character protect him: at 24 with a b90 of 10 the draw must exceed 34 before
    // anything is lost.
    if ((grievances & 0x40000) && b90 + age < random_number(50)) {
        v[ability_work_rate] *= 0.95f;
        v[ability_dribbling] *= 0.95f;
        v[ability_decisions] *= 0.95f;
        v[ability_pace] *= 0.95f;
        v[ability_flair] *= 0.9f;
        v[ability_creativity] *= 0.9f;
    }
    const int club_reputation = club ? club->reputation : 0;
    // Aimed at a player with more reputation than his club; without a club the comparison is with
    // 0. Below -75 the second set is added to the first, not put in its place.
    if (contentment < -25 && player->work_rate < 15 && b91 < 10 && current_reputation > 3750 && current_reputation > club_reputation + 250) {
        v[ability_work_rate] *= 0.95f;
        v[ability_anticipation] *= 0.9f;
        if (contentment < -75) {
            v[ability_creativity] *= 0.9f;
            v[ability_flair] *= 0.9f;
            v[ability_finishing] *= 0.9f;
            v[ability_dribbling] *= 0.95f;
            v[ability_pace] *= 0.95f;
        }
    }
    if (grievances & 0x17) {
        // The same grievance spurs on a player with both values above 15 and slows one with b91
        // below 5; in between it does nothing.
        if (b91 > 15 && b87 > 15) {
            v[ability_work_rate] *= 1.1f;
        } else if (b91 < 5) {
            v[ability_work_rate] *= 0.9f;
        }
    }
    if ((grievances & 0x2088) && ((current_reputation > 4250 && b91 < 10) || b91 < 5)) v[ability_work_rate] *= 0.9f;
    if (grievances & 0x38DA00) {
        if (b91 == 1) {
            v[ability_work_rate] *= 0.8f;
        } else if (b91 < 6) {
            v[ability_work_rate] *= 0.95f;
        }
    }
    // A grievance about his standing (and, less sharply, about his playing time).
    const std::int32_t bits[2] = {0x20000, 0x40};
    const int bounds[2] = {20, 25};
    for (int n = 0; n < 2; ++n) {
        if ((grievances & bits[n]) == 0) continue;
        // One of these four conditions is enough to restrain him, and his loss then depends on a
        // draw. A player who meets none loses for certain, and more of his work rate and
        // decisions.
        const bool restrained = b90 > 4 || b91 > 5 || b93 > 9 || world_reputation < 5251;
        if (restrained) {
            if (b90 < random_number(bounds[n])) {
                v[ability_work_rate] *= 0.95f;
                v[ability_decisions] *= 0.95f;
                v[ability_pace] *= 0.95f;
                v[ability_flair] *= 0.9f;
                v[ability_creativity] *= 0.9f;
                v[ability_dribbling] *= 0.9f;
            }
        } else {
            // A player with both grievances goes through here twice, leaving his work rate at 0.8
            // * 0.8 = 0.64.
            v[ability_work_rate] *= 0.8f;
            v[ability_decisions] *= 0.8f;
            v[ability_flair] *= 0.9f;
            v[ability_creativity] *= 0.9f;
            v[ability_dribbling] *= 0.9f;
            v[ability_pace] *= 0.9f;
        }
    }
}

void MATCH_PLAYER::apply_relations(const STAFF_CONTRACT* contract, const SIDE_TERMS* terms)
{
    // Likes and dislikes count only when the home side is a first team, whichever side the player
    // is on. The check on side also protects the index 1 - side used below.
    if (!engine || !engine->fixture || !engine->fixture->home_first_team || !person || side > 1) return;
    const STAFF& who = *person;
    const int b89 = who.personal_89[0], b91 = who.personal_89[2];
    // The lower b91, the stronger the feeling: 5 gives h 20, and 20 gives h 5. With b91 and b89
    // both 10, k is 30.
    const float h = 25.0f - b91;
    const float k = 50.0f - b91 - b89;
    float* v = ability;
    const STAFF_PREFERENCES* likes = database_tables().preferences.get(who.preferences);
    if (likes) {
        const ID_LIST favourite_clubs = copy_list(likes->favourite_clubs), disliked_clubs = copy_list(likes->disliked_clubs);
        const ID_LIST favourite_staff = copy_list(likes->favourite_staff), disliked_staff = copy_list(likes->disliked_staff);
        const MATCH_MANAGER& own = engine->managers[side];
        const MATCH_MANAGER& other = engine->managers[1 - side];
        const std::int32_t opponent = other.club ? other.club->id : -1;
        const std::int32_t their_manager = other.manager ? other.manager->id : -1;
        const std::int32_t own_club = club ? club->id : -1;
        const std::int32_t own_manager = own.manager ? own.manager->id : -1;
        const MATCH_PLAYER* captain = terms ? terms->side_captain : get_side_captain();
        const std::int32_t captain_id = captain && captain->person ? captain->person->id : -1;
        // Facing someone disliked raises work rate by 5 and aggression by up to a fifth of h;
        // facing a favourite takes a tenth of k from both. The dislike is tested first, so it wins
        // if an id stands in both lists.
        auto stirred = [&](const ID_LIST& disliked, const ID_LIST& favourite, std::int32_t id) {
            if (listed(disliked, id)) {
                v[ability_work_rate] += 5;
                v[ability_aggression] += 0.2f * h;
            } else if (listed(favourite, id)) {
                v[ability_work_rate] -= 0.1f * k;
                v[ability_aggression] -= 0.1f * k;
            }
        };
        stirred(disliked_clubs, favourite_clubs, opponent);
        stirred(disliked_staff, favourite_staff, their_manager);
        // On his own side the signs turn round: a favourite lifts him and a dislike holds him
        // back.
        if (listed(favourite_clubs, own_club)) {
            v[ability_work_rate] += 5;
        } else if (listed(disliked_clubs, own_club)) {
            v[ability_work_rate] -= 0.2f * h;
        }
        // Manager and captain are weighed separately, so liking both adds 5 twice. A missing one
        // is -1 and is passed over by listed.
        for (const std::int32_t id : {own_manager, captain_id}) {
            if (listed(disliked_staff, id)) {
                v[ability_work_rate] -= 0.2f * h;
                v[ability_teamwork] -= 0.2f * h;
            } else if (listed(favourite_staff, id)) {
                v[ability_work_rate] += 5;
                v[ability_teamwork] += 5;
            }
        }
    }
    // The bonuses need no preferences record, only a contract, and they count even when the lists
    // above were missing.
    if (!contract) return;
    const std::int32_t wage = contract->wage;
    const std::int32_t goal_bonus = contract->bonuses[bonus_goal];
    const std::int32_t clean_sheet_bonus = contract->bonuses[bonus_clean_sheet];
    // Only a bonus above about a fortieth of the wage matters. With wage 4000, bonus 200 and h 15
    // the ratio is 2, so teamwork falls by 2 * 15 * 0.1333 = 4. Testing the wage first keeps the
    // division from meeting zero; a clean-sheet bonus of the same size adds those 4 points.
    if (goal_bonus >= 0 && wage > 0 && goal_bonus * 40.0f / wage > 1.01f) v[ability_teamwork] -= goal_bonus * 40.0f / wage * h * 0.13333334f;
    if (clean_sheet_bonus >= 0 && wage > 0 && clean_sheet_bonus * 40.0f / wage > 1.01f)
        v[ability_teamwork] += clean_sheet_bonus * 40.0f / wage * h * 0.13333334f;
}
