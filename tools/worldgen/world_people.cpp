/*
 * Fills the record of a player or of a non-player with random figures. Both functions first draw
 * the current ability around the target, then derive potential and reputations, and then draw the
 * attributes, so later fields build on earlier ones. All draws come from the one generator passed
 * in, so adding, removing or moving a draw changes each person made after it. In the ranges given
 * below, below(n) is taken to give 0 to n - 1.
 */
#include "tools/worldgen/world_people.h"

#include <algorithm>

#include "code/database/jobs.h"
#include "tools/worldgen/world_random.h"

namespace world {

namespace {

// Holds a value to the 1 to 20 scale of the attributes, which also makes the narrowing cast safe
// from overflow.
std::int8_t clamp_byte(int value) { return static_cast<std::int8_t>(std::clamp(value, 1, 20)); }

}  // namespace

// A player's position ratings, feet and attributes, his abilities drawn around `target`.
void invent_player(WORLD_RANDOM& random, PLAYER& p, POSITION position, int target, int age, int club_reputation)
{
    // What follows uses this drawn value and not `target`, so attributes and reputation agree with
    // the ability stored.
    const int current = std::clamp(target + random.normal(9), 1, 200);
    int potential = current;
    // Room to grow is up to 12 points for each year under 24: at 18 it is 0 to 72. From 24 to 27
    // it is 0 to 7, and from 28 on potential equals current ability.
    if (age < 24) potential += random.below(12 * (24 - age) + 1);
    else if (age < 28) potential += random.below(8);
    p.current_ability = static_cast<std::int16_t>(current);
    p.potential_ability = static_cast<std::int16_t>(std::clamp(potential, current, 200));
    // Fame grows faster than ability at the top: a player of international class (ability above 145) is known
    // at home for each point of it, and abroad twice as much, so the best of the big clubs are the world's
    // stars. Abroad a player is known by the square of his standing at home: a lower-league player hardly at
    // all.
    const int fame = std::max(0, current - 145);
    // With ability 160 and a club reputation of 7500 this is 120 + 30 - 20 + 15 for fame, plus 0
    // to 19: 145 to 164.
    const int reputation = std::clamp(current * 3 / 4 + club_reputation / 250 - 20 + random.below(20) + fame, 1, 200);
    p.current_reputation = static_cast<std::int16_t>(reputation);
    p.home_reputation = static_cast<std::int16_t>(std::clamp(reputation + random.below(11) - 5, 1, 200));
    // Reputation 150 with fame 15 gives 90 - 5 + 30 plus 0 to 9, so 115 to 124. Reputation 40
    // without fame gives only 1 to 10.
    const int abroad = reputation * reputation / 250 - 5 + random.below(10) + 2 * fame;
    // The cap matters at the bottom too: at reputation 2 the draw can reach 4, but without fame
    // nobody is better known abroad than his reputation.
    p.world_reputation = static_cast<std::int16_t>(std::clamp(std::min(abroad, reputation + fame), 1, 200));
    p.morale = 10;

    // Each role first gets a low rating of 1 to 5, and the switch then raises those that suit the
    // position. The loop must stay ahead of the switch or it would wipe out the 20s.
    std::int8_t* ratings[] = {&p.goalkeeper_rating, &p.sweeper_rating, &p.defender_rating,
                              &p.defensive_midfielder_rating, &p.midfielder_rating,
                              &p.attacking_midfielder_rating, &p.striker_rating, &p.wing_back_rating};
    // ratings[] points into a packed record of byte fields: alignment 1, so the pointers are sound.
    for (std::int8_t* rating : ratings) *rating = clamp_byte(1 + random.below(5));
    auto set = [&](std::int8_t& field, int value) { field = clamp_byte(value); };
    // A second role he can fill, rated 13 to 17 against 20 for his main one.
    auto near = [&] { return 13 + random.below(5); };
    p.right_side_rating = clamp_byte(1 + random.below(8));
    p.left_side_rating = clamp_byte(1 + random.below(8));
    p.centre_rating = clamp_byte(1 + random.below(8));
    p.free_role_rating = clamp_byte(1 + random.below(10));
    // Drawn once and used for both the side he plays on and his stronger foot, so that the two
    // agree.
    const bool left_sided = random.below(4) == 0;
    switch (position) {
    case POSITION::goalkeeper:
        set(p.goalkeeper_rating, 20);
        set(p.centre_rating, 20);
        break;
    case POSITION::defender:
        set(p.defender_rating, 20);
        set(p.centre_rating, 20);
        if (random.below(5) == 0) set(p.sweeper_rating, near());
        if (random.below(4) == 0) set(p.defensive_midfielder_rating, near());
        break;
    // A wing back is a full defender as well, and his own role gets 15 to 19.
    case POSITION::wing_back:
        set(p.defender_rating, 20);
        set(p.wing_back_rating, near() + 2);
        set(left_sided ? p.left_side_rating : p.right_side_rating, 20);
        break;
    case POSITION::defensive_midfielder:
        set(p.defensive_midfielder_rating, 20);
        set(p.midfielder_rating, near());
        set(p.centre_rating, 20);
        break;
    case POSITION::midfielder:
        set(p.midfielder_rating, 20);
        // Half the midfielders play wide and the other half in the centre; the side not chosen
        // keeps its low draw.
        if (random.below(2) == 0) set(left_sided ? p.left_side_rating : p.right_side_rating, 20);
        else set(p.centre_rating, 20);
        if (random.below(3) == 0) set(p.attacking_midfielder_rating, near());
        break;
    case POSITION::attacking_midfielder:
        set(p.attacking_midfielder_rating, 20);
        set(p.midfielder_rating, near());
        set(random.below(2) == 0 ? p.centre_rating : (left_sided ? p.left_side_rating : p.right_side_rating), 20);
        break;
    case POSITION::striker:
        set(p.striker_rating, 20);
        set(p.centre_rating, 20);
        if (random.below(4) == 0) set(p.attacking_midfielder_rating, near());
        break;
    }
    // The inner draw picks the limit, 8 or 16, so three in four weak feet end up at 8 or below.
    const int weak_foot = 1 + random.below(random.below(2) == 0 ? 8 : 16);
    p.left_foot = clamp_byte(left_sided ? 20 : weak_foot);
    p.right_foot = clamp_byte(left_sided ? weak_foot : 20);

    // Absolute attributes follow the player's ability; relative ones shape him around it.
    const int base = 4 + current / 16;
    // Gives base - 2 to base + 4, so 12 to 18 at ability 160.
    auto absolute = [&] { return clamp_byte(base + random.below(7) - 2); };
    // Strong gives 12 to 19 and weak 4 to 14. The ranges overlap, so a player can be good at
    // something his position does not ask for.
    auto relative = [&](bool strong) { return clamp_byte(strong ? 12 + random.below(8) : 4 + random.below(11)); };
    const bool keeper = position == POSITION::goalkeeper;
    const bool defence = position == POSITION::defender || position == POSITION::wing_back;
    const bool midfield = position == POSITION::defensive_midfielder || position == POSITION::midfielder ||
                          position == POSITION::attacking_midfielder;
    // An attacking midfielder counts as midfield and as attack, so he is strong in the skills of
    // both.
    const bool attack = position == POSITION::striker || position == POSITION::attacking_midfielder;
    p.acceleration = absolute();
    p.aggression = clamp_byte(1 + random.below(20));
    p.agility = absolute();
    p.balance = absolute();
    p.bravery = clamp_byte(5 + random.below(16));
    p.flair = absolute();
    p.set_pieces = absolute();
    // A keeper jumps higher: base + 2 to base + 6, which at ability 200 is 18 to 22 and is cut to
    // 20.
    p.jumping = keeper ? clamp_byte(base + 2 + random.below(5)) : absolute();
    p.influence = clamp_byte(1 + random.below(20));
    p.pace = absolute();
    p.stamina = absolute();
    p.strength = absolute();
    p.teamwork = absolute();
    p.technique = absolute();
    p.work_rate = absolute();
    for (auto* hidden : {&p.hidden_33[0], &p.hidden_33[1], &p.hidden_37, &p.hidden_44[0], &p.hidden_44[1],
                         &p.hidden_52[0], &p.hidden_52[1], &p.hidden_56, &p.hidden_65[0], &p.hidden_65[1]})
        *hidden = clamp_byte(1 + random.below(20));
    p.anticipation = relative(defence || keeper);
    p.decisions = relative(midfield);
    p.crossing = relative(position == POSITION::wing_back || position == POSITION::midfielder);
    p.dribbling = relative(attack);
    p.finishing = relative(position == POSITION::striker);
    p.long_shots = relative(attack);
    p.off_the_ball = relative(attack);
    p.heading = relative(position == POSITION::defender || position == POSITION::striker);
    p.marking = relative(defence);
    p.tackling = relative(defence || position == POSITION::defensive_midfielder);
    p.passing = relative(midfield);
    p.creativity = relative(position == POSITION::attacking_midfielder || position == POSITION::midfielder);
    p.positioning = relative(defence || keeper);
    p.handling = keeper ? relative(true) : clamp_byte(1 + random.below(4));
    p.reflexes = keeper ? relative(true) : clamp_byte(1 + random.below(4));
    // Replaces the weak values of 4 to 14 drawn above with lower ones, so this must come after
    // them.
    if (keeper) {
        p.finishing = clamp_byte(1 + random.below(4));
        p.dribbling = clamp_byte(1 + random.below(6));
    }
}

// A manager's, coach's, scout's, physio's or chairman's abilities around `target`.
void invent_non_player(WORLD_RANDOM& random, NON_PLAYER& n, int job, int target, int side_reputation)
{
    const int current = std::clamp(target + random.normal(10), 1, 200);
    n.current_ability = static_cast<std::int16_t>(current);
    // Up to 24 points above current ability, whatever the person's age, as none is passed in.
    n.potential_ability = static_cast<std::int16_t>(std::clamp(current + random.below(25), current, 200));
    // Rests on the side's reputation and not on ability: 6000 gives 100 + 10 plus 0 to 29, so 110
    // to 139.
    const int reputation = std::clamp(side_reputation / 60 + random.below(30) + 10, 1, 200);
    n.current_reputation = static_cast<std::int16_t>(reputation);
    n.home_reputation = static_cast<std::int16_t>(std::clamp(reputation + random.below(11) - 5, 1, 200));
    n.world_reputation = static_cast<std::int16_t>(std::clamp(reputation * 2 / 3, 1, 200));
    auto any = [&] { return clamp_byte(1 + random.below(20)); };
    // Strong gives 11 to 20, the rest 3 to 12.
    auto good = [&](bool strong) { return clamp_byte(strong ? 11 + random.below(10) : 3 + random.below(10)); };
    // Both entries share one draw, while the pairs below get one for each entry.
    n.hidden_14[0] = n.hidden_14[1] = any();
    n.hidden_18[0] = any();
    n.hidden_18[1] = any();
    n.hidden_21[0] = any();
    n.hidden_21[1] = any();
    n.hidden_26 = any();
    n.hidden_28[0] = any();
    n.hidden_28[1] = any();
    n.hidden_31[0] = any();
    n.hidden_31[1] = any();
    // An assistant is given the same strengths as a manager.
    const bool manager = job == job_manager || job == job_assistant_manager;
    n.coaching_outfield = good(job == job_coach || manager);
    // About one coach in three is a goalkeeping coach. The draw is made only for coaches, so they
    // use one more number than the other jobs.
    n.coaching_goalkeepers = good(job == job_coach && random.below(3) == 0);
    n.discipline = any();
    n.judging_ability = good(job == job_scout || manager);
    n.judging_potential = good(job == job_scout);
    n.man_management = good(manager || job == job_chairman);
    n.motivating = good(manager);
    // Anyone but a physio gets 1 to 4, below even the weak range of good().
    n.physiotherapy = job == job_physio ? good(true) : clamp_byte(1 + random.below(4));
    n.tactical_knowledge = good(manager);
    n.working_with_youngsters = good(job == job_coach);
    // Not passed through clamp_byte, which would turn 0 into 1; the values are 0 to 9.
    n.preferred_formation = static_cast<std::int8_t>(random.below(10));
}

}  // namespace world
