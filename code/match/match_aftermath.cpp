// After the final whistle: the reactions the match passes on, the players', managers' and clubs' new
// standing, the referee's mark, the result for the tactics store and the human reserve sheets.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/random.h"
#include "code/database/attributes.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/services/calendar_calls.h"
#include "code/services/contracts.h"
#include "code/services/fixtures.h"
#include "code/services/human_managers.h"
#include "code/services/managers.h"
#include "code/services/matchday.h"
#include "code/services/national_teams.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/tactics/tactics.h"

namespace {

// Cuts towards zero, so a value of -2.7 becomes -2 and not -3.
int trunc_int(double value) { return static_cast<int>(value); }

// The reputation divisor of a value, and its world form.
int reputation_divisor(int r) { return r / 1000 > 5 ? r / 1000 + 16 : 22; }
// The result is 21 up to a reputation of 5999, then 22 at 6000 and 26 at 10000. A larger divisor
// means a slower change.
int world_divisor(int r) { return std::max(r / 1000 + 16, 21); }

// A match without a competition has importance 0.
int competition_importance(const MATCH_FIXTURE& match) { return match.comp ? std::int16_t{match.comp->reputation} : 0; }

// How much the match counts, 5 for a simulated-statistics match and at most 20: a first team's match weighs
// the opponent's standing with the competition's.
int match_importance(const MATCH_FIXTURE& match, const CLUB* opposing)
{
    if (match.comp_id == comp_simulated_stats) return 5;
    const int importance = competition_importance(match);
    // An opponent of 8000 in a competition of importance 14 gives (16 + 14) / 2 = 15. A missing
    // opponent counts as 0.
    const int e = match.home_first_team ? ((opposing ? std::int16_t{opposing->reputation} : 0) / 500 + importance) / 2
                                        : importance;
    return std::min(e, 20);
}

bool is_knock_out_round(int round)
{
    return (round >= 120 && round <= 124) || (round >= 130 && round <= 135) || (round >= 150 && round <= 155);
}

// A difference of ratings, squared with its sign when negative.
double signed_square(double n) { return n < 0 ? n * std::fabs(n) : n; }

// The floor a showing gives a reputation in a match of weight k, against the average rating a.
double showing_floor(double rating, int k, double a, double n)
{
    // A rating equal to the average gives 250 * k, so 3750 at weight 15. Below the average the
    // ratio is applied twice: a 6 against an average of 7.5 gives 3000 here and 2400 in the end.
    // The average must not be zero.
    const double F = rating * 250 * k / a;
    return n >= 0 ? F : rating * std::trunc(F) / a;
}

// A target raised to the showing's floor. The floor only keeps a match from costing a reputation below it;
// it never lifts a target above the value it moves from, or every lower-division player, manager and club
// would be drawn to the same level (about 250 times the match weight) match by match whatever their standing.
double raised_to_floor(double target, double floor, double value) { return std::max(target, std::min(floor, value)); }

// A step of a reputation limited to its value's moves: j = 2 - value / 10000 of the downward and upward
// allowances.
int limit_step(int target, int value, double down, double up)
{
    // The factor shrinks from 2 at a reputation of 0 to 1 at 10000. At 5000 it is 1.5, so
    // allowances of 250 and 300 hold the result between 4625 and 5450.
    const double j = 2 - value * 0.0001;
    // The inner max keeps the upper bound from dropping below the lower one, which std::clamp
    // requires.
    return std::clamp(target, trunc_int(value - down * j),
                      std::max(trunc_int(value - down * j), trunc_int(value + up * j)));
}

// Whether the id is one of a record's three links (read by value: the records are packed).
bool is_one_of(std::int32_t id, std::int32_t a, std::int32_t b, std::int32_t c)
{
    // A negative id is refused first, so it cannot match a link that is negative as well.
    return id >= 0 && (id == a || id == b || id == c);
}

// The minutes a player counts for his side's team rating.
int minutes_played(const MATCH_PLAYER& p, int slot, bool quick, int clock)
{
    // A dismissal takes precedence over a substitution, and the match clock applies when there was
    // neither.
    const int sent_off = p.red_cards ? p.exit_minute : -1;
    const int end = sent_off >= 0                ? sent_off
                    : p.substitution_minute >= 0 ? p.substitution_minute
                                                 : clock / ticks_per_minute;
    // Squad slots above 10 started on the bench, so their time runs from the entry minute: on at
    // 60 in a match of 90 gives 30. One who never came on counts 0.
    if (slot > 10) return p.entry_minute >= 0 ? end - p.entry_minute : 0;
    return quick ? 90 : end;
}

}  // namespace

// Moves a player's three reputations and his morale after a match. Each reputation gets a target
// from the rating, goes one part in its divisor towards it, and is then held by ceiling, ability
// range and step limit. With a match player the old values come from him and the results go back
// to him; without one the database record is read and written.
void ZEV_MATCH_ENGINE::update_player_after_match(MATCH_PLAYER* mp, STAFF& person, const CLUB* own, const CLUB* opposing,
                                                 const MATCH_FIXTURE& match, int rating, bool quick, bool floors)
{
    DATABASE_TABLES& db = database_tables();
    PLAYER* player = db.players.get(person.player);
    if (!player) return;
    const bool national = own && is_national_team(own);
    const int x = rating;
    const int R = opposing ? std::int16_t{opposing->reputation} : 0;
    const int importance = competition_importance(match);
    // 1. The match's weight.
    int e = match_importance(match, opposing);
    // For matches not flagged as first team in an international tournament, the weight is put
    // between 15 and 20 from the competition alone.
    if (!match.home_first_team && service<NATIONAL_TOURNAMENT_SERVICES>().is_international_tournament(match.comp_id))
        e = std::min(std::max(importance, 15), 20);
    // 2. The rating the floors read: a high mark without goals, assists or with a penalty missed or a
    // dismissal counts for less.
    double xf = x;
    // Only the big-match floors use the reduced mark; targets and morale keep the plain rating. An
    // 8 without goal or assist becomes about 6.93 and so misses the bar of 7.
    if (mp && x >= 8) {
        if (mp->stats[stat_goals] == 0) xf /= 1.1;
        if (mp->stats[stat_assists] == 0) xf /= 1.05;
        if (mp->stats[stat_penalties_taken] != mp->stats[stat_penalties_scored]) xf /= 1.05;
        if (mp->red_cards) xf /= 1.1;
    }
    const int current = mp ? mp->current_reputation : std::int16_t{player->current_reputation};
    const int home = mp ? mp->home_reputation : std::int16_t{player->home_reputation};
    const int world = mp ? mp->world_reputation : std::int16_t{player->world_reputation};
    // 3. The home and current divisors.
    const std::int32_t nationality = person.nation;
    // True for every national side, and for a club or competition of the player's own country.
    const bool own_nation = national || (own && std::int32_t{own->nation} == nationality) ||
                            (match.comp && std::int32_t{match.comp->nation} == nationality);
    // Home reputation reacts much more slowly abroad. At 5000 and weight 15 the divisor is 22 - 15
    // = 7 in his own nation but (22 - 165 + 202) / 2 = 29 elsewhere.
    const int f =
        own_nation ? reputation_divisor(home) - e : std::max((reputation_divisor(home) - 11 * e + 202) / 2, 4);
    const int c = reputation_divisor(current) - e;
    // 4. The world divisor and the floors.
    int h = 202 - 10 * e;
    int k = e;
    // Least values for the home (G), current (H) and world (I) reputations. At 1 they only keep
    // the results positive; a strong showing in the matches picked out below raises them.
    double G = 1, H = 1, I = 1;
    const int caption = match.caption;
    const int round = match.round;
    auto home_floor = [&](double national_value, double other) { return own_nation ? national_value : other; };
    if (national) {
        h = world_divisor(world) - e;
        if (match.kind == 10 && service<NATIONAL_TOURNAMENT_SERVICES>().is_international_tournament(match.comp_id) &&
            importance > 16 && xf >= 7 && R > 5500) {
            if ((caption >= 1055 && caption <= 1062) || round == 140) {
                // Against an opponent of 7500 an xf of 8 gives N = 3000, so the current floor is
                // 3000 and the world floor 2000.
                const double N = (R - 4500) * (xf - 7);
                H = std::min(N, 7000.0);
                I = std::min(2 * N / 3, 5500.0);
                G = home_floor(std::min(N, 7000.0), I);
            } else {
                // The -1 marks a round without a floor. In the rounds listed the product is
                // positive, because R is above 5500 and xf at least 7 here.
                double O = -1;
                if (round == 20)
                    O = std::min((R - 4500) * (xf - 6.5), 7500.0);
                else if (round == 120)
                    O = std::min((R - 4000) * (xf - 6.5), 7750.0);
                else if (round == 130)
                    O = std::min((R - 4000) * (xf - 6.5), 8000.0);
                else if (round == 150)
                    O = std::min((R - 4000) * (xf - 6), 8500.0);
                if (O >= 0) G = H = I = O;
            }
        }
    } else if (match.kind == 8 && caption >= 1085 && caption <= 1096) {
        h = world_divisor(world) - e + 1;
        if (xf >= 8 && R > 5500) {
            // An xf of 9 against 7300 gives M = 1800, hence floors of 1000 for current and 600 for
            // world. An xf of exactly 8 gives 0, and settle then adds nothing.
            const double M = (xf - 8) * (R - 5500);
            H = 5 * M / 9;
            I = M / 3;
            G = home_floor(H, I);
        }
    } else if (match.kind == 8 && is_knock_out_round(round)) {
        // Knock-out rounds replace the weight by the competition's importance for the targets, the
        // ceiling and the world divisor. The home and current divisors were set from e above and
        // keep it.
        k = importance;
        h = world_divisor(world) - k;
        if (xf >= 7.5 && R > 5500) {
            // The bar is 7.5 but the scale starts at 7, so the floor begins with a jump: 7.5
            // against 6500 already gives 1000.
            const double F = (xf - 7) * (R - 4500);
            H = std::min(F, 7000.0);
            I = std::min(2 * F / 3, 5500.0);
            G = home_floor(H, I);
        }
    }
    // 5. The targets.
    const double a = service<PLAYER_STATS_SERVICES>().get_average_rating(quick ? 1 : 0);
    // Below the average the difference is squared, so a bad match weighs more. With average 7 and
    // k at 15, an 8 adds 1 * 12 * 50 = 600 to the targets while a 5 takes off 2400.
    const double n = signed_square(x - a);
    const double P = n * (k / 2 + 5) * 50;
    double v = P + current, u = P + home, w = P + world;
    if (floors) {
        const double F = showing_floor(x, k, a, n);
        // The same floor serves all three targets, but each is compared with its own old
        // reputation.
        v = raised_to_floor(v, F, current);
        u = raised_to_floor(u, F, home);
        w = raised_to_floor(w, F, world);
    }
    // 6. The new targets (a divisor never falls below 1).
    const int fd = std::max(f, 1), hd = std::max(h, 1), cd = std::max(c, 1);
    // A weighted mean of target and old value. A home reputation of 5000 with target 5600 and
    // divisor 7 becomes (5600 + 30000) / 7 = 5085.
    const int home_target = trunc_int((u + static_cast<double>(home) * (fd - 1)) / fd);
    const int world_target = trunc_int((w + static_cast<double>(world) * (hd - 1)) / hd);
    const int S = trunc_int((v + static_cast<double>(cd - 1) * current) / cd);
    // 7. Morale.
    const int d = S - current;
    // Keeps the division below from meeting a zero or negative reputation.
    const int q = current < 2 ? 1 : current;
    // A gain of 40 on a reputation of 4000 gives 3, and a rating of 7 adds 4, so U is 7.
    int U = 300 * d / q + (x + 1) / 2;
    if (U != 0) {
        if (U >= 1) {
            // The gain is held to the actual rise in reputation, so a good rating with no rise
            // leaves only the random part.
            U = std::min(U, d) + random_number(3);
        } else {
            U = trunc_int(std::max(1.5 * U, static_cast<double>(d)) - random_number(3));
            // Determination softens a fall. A draw of 3 makes the divisor 1 and leaves it as it
            // is; a draw of 0 multiplies it by four, and draws above 3 shrink it.
            U = trunc_int(U / ((random_number(person.determination) + 1) * 0.25));
        }
        U = std::clamp(U, -20, 20);
        const int change = random_number(U);
        if (mp)
            mp->change_morale(change);
        else
            adjust_player_morale(&person, static_cast<std::int8_t>(change), 1);
    }
    // 8. The new reputations.
    const int Z = 300 * k + 4000;
    // Ability bounds reputation: an ability of 120 makes A 6000, so current and home are held
    // between 2250 and 8500.
    const int A = 50 * std::int16_t{player->current_ability};
    int new_current = std::min(S, std::max(current, Z));
    new_current = std::clamp(new_current, A - 3750, A + 2500);
    // The step limit follows the ability range, so a reputation far outside that range returns to
    // it over several matches and not in one jump.
    new_current = limit_step(new_current, current, 250, 300);
    int new_home = std::min(home_target, std::max(home, Z));
    new_home = std::clamp(new_home, A - 3750, A + 2500);
    new_home = limit_step(new_home, home, 250, 375);
    int new_world = std::min(world_target, std::max(world, Z));
    new_world = std::clamp(new_world, A - 10000, A + 1250);
    // The upward allowance of world reputation grows with the weight: at 5000 and weight 10 it may
    // rise by 1500 but fall by only 750.
    new_world = limit_step(new_world, world, 500, 100.0 * k);
    // In weightier club matches a player's squad status pulls a low current reputation up towards
    // the standing of his club. This runs after the step limit and so may exceed it.
    if (own && !national && k >= 11) {
        const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(person, *own);
        const int status = contract ? contract->get_squad_status() : 0;
        if (status >= 1 && status <= 5) {
            static constexpr double weights[6] = {0, 1.2, 1.1, 1.0, 0.8, 1.0};
            const double young = std::min<int>(person.age, 19) / 19.0;
            // A status of 1 at a club of 8000 gives m = 4800 from age 19 on, and a reputation of
            // 3000 becomes 480 + 2700 = 3180. The cube cuts this steeply for younger players.
            const double m = young * young * young * 0.5 * std::int16_t{own->reputation} * weights[status];
            if (new_current < m) new_current = trunc_int(0.1 * m + 0.9 * new_current);
        }
    }
    // The floors come last, so a great showing can pass both the step limit and the ability range.
    // 10000 is the top in every case.
    auto settle = [](int value, double floor) {
        return static_cast<std::int16_t>(std::min(std::max(value, trunc_int(floor)), 10000));
    };
    const std::int16_t results[3] = {settle(new_current, H), settle(new_home, G), settle(new_world, I)};
    // Results held on the match player leave the database record as it was at this point.
    if (mp) {
        mp->current_reputation = results[0];
        mp->home_reputation = results[1];
        mp->world_reputation = results[2];
    } else {
        player->current_reputation = results[0];
        player->home_reputation = results[1];
        player->world_reputation = results[2];
        note_player_figures(player);
    }
}

// Does for the manager what update_player_after_match does for a player, using the team's rating.
// There is no morale and no ability range; caps tied to the match weight take their place. The new
// values stay in the MATCH_MANAGER.
void ZEV_MATCH_ENGINE::update_manager_after_match(MATCH_MANAGER& side, const CLUB* own, const CLUB* opposing,
                                                  const MATCH_FIXTURE& match, double rating, bool quick, bool floors)
{
    const NON_PLAYER* record = side.manager_staff;
    if (!side.manager || !record) return;
    const bool national = own && is_national_team(own);
    const int home = side.home_reputation;
    const int current = side.current_reputation;
    const int world = side.world_reputation;
    const int importance = competition_importance(match);
    const int e = match_importance(match, opposing);
    // 1. The divisors and the caps' divisors.
    const std::int32_t nationality = side.manager->nation;
    const bool own_nation = national || (own && std::int32_t{own->nation} == nationality) ||
                            (match.comp && std::int32_t{match.comp->nation} == nationality);
    const int l =
        own_nation ? reputation_divisor(home) - e : std::max((reputation_divisor(home) - 11 * e + 202) / 2, 4);
    // Divides the home cap below, so work outside his own nation supports half as high a home
    // reputation.
    const int q = own_nation ? 1 : 2;
    int k = e;
    int m = 202 - 10 * e;
    // Divides the world cap in the same way. It stays 2 only for club matches of a kind other than
    // 8.
    int g = 2;
    const int caption = match.caption;
    if (national) {
        m = world_divisor(world) - e;
        g = 1;
    } else if (match.kind == 8 && caption >= 1055 && caption <= 1062) {
        m = world_divisor(world) - e + 1;
        g = 1;
    } else if (match.kind == 8 && is_knock_out_round(match.round)) {
        // As for players, only the targets, the ceiling, the caps and the world divisor take the
        // new weight; the home and current divisors use e.
        k = importance;
        m = world_divisor(world) - k;
        g = 1;
    } else if (match.kind == 8) {
        g = 1;
    }
    // 2. The targets.
    const double a = service<PLAYER_STATS_SERVICES>().get_average_rating(quick ? 1 : 0);
    // Unlike the player's and the club's difference this is not squared, so good and bad results
    // weigh alike: half a point above the average at k = 15 adds 0.65 * 12 * 50 = 390.
    const double b = (rating - a) * 1.3;
    const double B = b * (k / 2 + 5) * 50;
    // The order is home, current, world; values below and the indices in step 3 must keep to it.
    double targets[3] = {home + B, current + B, world + B};
    if (floors) {
        const double F = std::trunc(showing_floor(rating, k, a, b));
        const int values[3] = {home, current, world};
        for (int i = 0; i < 3; ++i) targets[i] = raised_to_floor(targets[i], F, values[i]);
    }
    // 3. The new values.
    const int J = 300 * k + 4000;
    const int ld = std::max(l, 1), md = std::max(m, 1), cd = std::max(reputation_divisor(current) - e, 1);
    int new_home = std::min(trunc_int((targets[0] + static_cast<double>(home) * (ld - 1)) / ld), std::max(home, J));
    int new_current =
        std::min(trunc_int((targets[1] + static_cast<double>(cd - 1) * current) / cd), std::max(current, J));
    int new_world = std::min(trunc_int((targets[2] + static_cast<double>(world) * (md - 1)) / md), std::max(world, J));
    // 4. The steps.
    new_current = limit_step(new_current, current, 250, 300);
    new_home = limit_step(new_home, home, 250, 375);
    new_world = limit_step(new_world, world, 500, 100.0 * k);
    // 5. The caps.
    new_home = std::min(new_home, std::max(std::clamp(400 * k / q, 5000, 10000), home));
    // The cap climbs in steps of 400 from 5200 at k = 13 to 10000 at k = 25.
    const int current_cap = k <= 12 ? 5000 : k > 25 ? 10000 : 400 * k;
    new_current = std::min(new_current, std::max(current_cap, current));
    new_world = std::min(new_world, std::max(std::clamp(400 * k / g, 3000, 10000), world));
    side.current_reputation = static_cast<std::int16_t>(std::clamp(new_current, 1, 10000));
    side.home_reputation = static_cast<std::int16_t>(std::clamp(new_home, 1, 10000));
    side.world_reputation = static_cast<std::int16_t>(std::clamp(new_world, 1, 10000));
}

// Moves the club's single match-side reputation by the same target, divisor and ceiling method.
// The result goes into club_reputation, not into the CLUB record.
void ZEV_MATCH_ENGINE::update_club_after_match(int side, double rating, bool quick, bool floors)
{
    if (!fixture || side < 0 || side > 1) return;
    const MATCH_FIXTURE& match = *fixture;
    const CLUB* own = side == 0 ? match.home : match.away;
    const CLUB* opposing = side == 0 ? match.away : match.home;
    const int reputation = club_reputation[side];
    int e = match_importance(match, opposing);
    int g = 202 - 10 * e;
    if (own && is_national_team(own)) {
        g = world_divisor(reputation) - e;
    } else if (match.kind == 8) {
        if (match.caption >= 1055 && match.caption <= 1062) {
            g = world_divisor(reputation) - e + 1;
        } else if (is_knock_out_round(match.round)) {
            // Here e itself is replaced, so the competition's importance also sets the target, the
            // ceiling and the step.
            e = competition_importance(match);
            g = world_divisor(reputation) - e;
        }
    }
    const double a = service<PLAYER_STATS_SERVICES>().get_average_rating(quick ? 1 : 0);
    const double n = signed_square(rating - a);
    double t = reputation + std::trunc((e / 2 + 5) * n * 50);
    if (floors) t = raised_to_floor(t, std::trunc(showing_floor(rating, e, a, n)), reputation);
    const int gd = std::max(g, 1);
    int value = std::min(trunc_int((t + static_cast<double>(reputation) * (gd - 1)) / gd),
                         std::max(reputation, 300 * e + 4000));
    // Clubs move in small steps, equal both ways: a club of 5000 at weight 15 ends between 4887
    // and 5112.
    value = limit_step(value, reputation, 5.0 * e, 5.0 * e);
    club_reputation[side] = static_cast<std::int16_t>(std::clamp(value, 1, 10000));
}

// Runs the aftermath in a fixed order. Reactions are sifted first; then each player is updated
// while his minutes and rating are summed; from those sums come the team ratings that the managers
// and clubs need. Without a fixture nothing happens.
void ZEV_MATCH_ENGINE::apply_match_aftermath()
{
    if (!fixture) return;
    MATCH_FIXTURE& match = *fixture;
    DATABASE_TABLES& db = database_tables();
    const bool first_team = match.home_first_team != 0;
    const bool keeps_list = keeps_after_match_list != 0;
    const CLUB* home = match.home;
    const CLUB* away = match.away;
    const int home_reputation = home ? std::int16_t{home->reputation} : 0;
    const int away_reputation = away ? std::int16_t{away->reputation} : 0;
    const int H = team_stats[0].goals;
    const int A = team_stats[1].goals;
    // Reads the stored record, and gives 0 for someone who is missing or not a player.
    auto current_of = [&db](std::int32_t person) {
        const STAFF* s = db.staff.get(person);
        const PLAYER* p = s ? db.players.get(s->player) : nullptr;
        return p ? std::int16_t{p->current_reputation} : 0;
    };
    auto assistant_of = [&db](const CLUB* club) -> const STAFF* {
        const STAFF* s = club ? db.staff.get(club->assistant_manager) : nullptr;
        return s && db.non_players.get(s->non_player) ? s : nullptr;
    };
    // 1. The reactions of the match.
    if (keeps_list && first_team) {
        // Each reaction is a copy, so the changes below reach after_match_reactions but leave
        // reaction_list as it was.
        for (PLAYER_REACTION r : reaction_list) {
            const int kind = r.kind;
            bool pass = false;
            if (kind == 130) {
                pass = true;
            } else if (kind == 30 && r.side != 0) {
                // The away side's reactions pass only after a defeat, or a draw with a clearly
                // smaller home side: for an away reputation of 6000 that means below 4200.
                if (A < H || (A == H && home_reputation < 0.7 * away_reputation)) {
                    const STAFF* assistant = assistant_of(away);
                    const NON_PLAYER* record = assistant ? db.non_players.get(assistant->non_player) : nullptr;
                    if (record &&
                        random_number(scale_non_player_attribute(*record, record->judging_ability)) >
                            random_number(20) &&
                        record->discipline > 5) {
                        // With zero set to 1 the entry carries the assistant's id in unused;
                        // otherwise zero is 0 and unused -1.
                        r.zero = 1;
                        r.unused = assistant->id;
                        pass = true;
                    } else {
                        // The two draws spread the bar around the away club's reputation. Above
                        // 7000 a player passes whatever the bar.
                        const int bar = away_reputation - random_number(1000) + random_number(1000);
                        const int reputation = current_of(r.person);
                        if (reputation > bar || reputation > 7000) {
                            r.zero = 0;
                            r.unused = -1;
                            pass = true;
                        }
                    }
                }
            } else if (kind == 30) {
                // The home side is treated more freely: once the result qualifies, the reaction
                // passes in every case, and the tests inside only decide how zero and unused are
                // filled.
                if (H < A || (H == A && away_reputation < 0.6 * home_reputation)) {
                    const STAFF* assistant = assistant_of(home);
                    const NON_PLAYER* record = assistant ? db.non_players.get(assistant->non_player) : nullptr;
                    if (record && random_number(scale_non_player_attribute(*record, record->judging_ability)) > 5 &&
                        record->discipline > 5) {
                        r.zero = 1;
                        r.unused = assistant->id;
                    } else if (current_of(r.person) > home_reputation && random_number(4) == 0) {
                        r.zero = 0;
                        r.unused = -1;
                    }
                    pass = true;
                }
            } else {
                const MATCH_PLAYER* found = nullptr;
                // Other kinds need their player still on the pitch; for anyone else the reaction
                // is dropped.
                for (const MATCH_PLAYER& p : players)
                    if (p.on_pitch() && p.person && p.person->id == r.person) {
                        found = &p;
                        break;
                    }
                if (found && kind == 6) {
                    pass = found->yellow_cards >= 2 || found->red_cards > 0;
                } else if (found) {
                    // Apart from kind 6, a reaction needs a rating below 7 and a draw of 0 from
                    // his morale.
                    pass = found->rating_byte < 7 && random_number(found->morale) == 0;
                }
                if (pass) {
                    r.zero = 0;
                    r.unused = -1;
                }
            }
            if (pass) after_match_reactions.push_back(r);
        }
    }
    // 2. The players.
    const bool friendly = !match.comp || service<FRIENDLY_CALLS>().is_friendly(match.comp_id);
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    double minutes[2] = {};
    double weighted[2] = {};
    for (int side = 0; side < 2; ++side) {
        CLUB* own = side == 0 ? match.home : match.away;
        CLUB* opposing = side == 0 ? match.away : match.home;
        const bool own_national = own && is_national_team(own);
        // Mood reactions are kept to club first teams and to matches that keep the list.
        const bool mood_reactions = keeps_list && own && !own_national && first_team;
        for (int slot = 0; slot < squad_size; ++slot) {
            MATCH_PLAYER& p = player(side, slot);
            // Substitutes who stayed on the bench are left out of the updates and the team rating
            // alike.
            if (slot > 10 && p.entry_minute < 0) continue;
            if (!p.person || !p.player || p.is_filler()) continue;
            STAFF& person = *p.person;
            const int rating = p.rating_byte;
            update_player_after_match(&p, person, own, opposing, match, rating, quick_mode != 0, true);
            if (mood_reactions) {
                // Unhappy at being taken off.
                const STAFF_CONTRACT* contract = contracts.get_contract_with_club(person, *own);
                // This is the stored reputation from before the match, since the update above
                // wrote only to the match player.
                const int reputation = std::int16_t{p.player->current_reputation};
                // The club's own manager is excluded, so a player-manager does not complain about
                // being taken off.
                if (contract && std::int32_t{own->manager} != person.id && !friendly &&
                    p.formation_slot() == slot_substituted && contract->playing_time_satisfaction > 0 &&
                    reputation > 4250) {
                    const int b87 = person.personal_87, b91 = person.personal_89[2], b93 = person.personal_89[4];
                    // Every test must hold, and the random ones are drawn anew for each player, so
                    // even an agitated player often lets it go.
                    if (random_number(trunc_int(p.agitation)) > random_number(100) &&
                        random_number(b93) < random_number(10) && 7500 + random_number(1500) < p.condition && b91 < 6 &&
                        b87 > 10 && random_number(b91) < random_number(b87))
                        after_match_reactions.push_back(PLAYER_REACTION{
                            person.id, own->id, 0x4000000, 0, static_cast<std::int8_t>(side), 0, -1, 10, {}});
                }
                // A gesture to the crowd.
                int x = -p.away_fans_regard;
                // x gathers hostility towards the opponent: regard of -5 gives 5, a rival club
                // adds 10, and his own dislike of that club another 10, making 25.
                if (opposing && is_one_of(opposing->id, own->rivals[0], own->rivals[1], own->rivals[2])) x += 10;
                if (opposing && is_one_of(person.id, opposing->disliked_staff[0], opposing->disliked_staff[1],
                                          opposing->disliked_staff[2]))
                    x += 10;
                else if (opposing && is_one_of(person.id, opposing->favoured_staff[0], opposing->favoured_staff[1],
                                               opposing->favoured_staff[2]))
                    x -= 10;
                if (const STAFF_PREFERENCES* likes = db.preferences.get(person.preferences); likes && opposing) {
                    if (is_one_of(opposing->id, likes->disliked_clubs[0], likes->disliked_clubs[1],
                                  likes->disliked_clubs[2]))
                        x += 10;
                    else if (is_one_of(opposing->id, likes->favourite_clubs[0], likes->favourite_clubs[1],
                                       likes->favourite_clubs[2]))
                        x -= 20;
                }
                const int b90 = person.personal_89[1], b91 = person.personal_89[2], b93 = person.personal_89[4];
                // The first limit is at least 2000 when the figures are not negative, against 75
                // for an x of 25, so the gesture stays rare even for a hot-tempered player.
                if (b91 < 6 && b93 < 10 && random_number((b90 * b91 * b93 + 20) * 100) < random_number(x + 50))
                    after_match_reactions.push_back(
                        PLAYER_REACTION{person.id, own->id, 0, 0, static_cast<std::int8_t>(side), 0, -1, 11, {}});
            }
            const int m = minutes_played(p, slot, quick_mode != 0, clock);
            minutes[side] += m;
            // Ratings are weighted by minutes: 90 minutes at 7 and 30 at 8 give 870 / 120 = 7.25.
            weighted[side] += static_cast<double>(m) * rating;
        }
    }
    // 3 and 4. The team ratings, the managers and the clubs.
    for (int side = 0; side < 2; ++side) {
        const CLUB* own = side == 0 ? match.home : match.away;
        const CLUB* opposing = side == 0 ? match.away : match.home;
        // A side for which no minutes were counted gets 0 and avoids a division by zero.
        double rating = minutes[side] > 0 ? weighted[side] / minutes[side] : 0.0;
        // The side playing in its own stadium loses 0.1 and a visitor gains 0.2; on neutral ground
        // both gain 0.2.
        const bool own_ground = match.stadium && own && match.stadium->id == std::int32_t{own->stadium};
        rating += own_ground ? -0.1 : 0.2;
        team_rating[side] = rating;
        update_manager_after_match(managers[side], own, opposing, match, rating, quick_mode != 0, true);
        if (own && !is_national_team(own)) update_club_after_match(side, rating, quick_mode != 0, true);
    }
}

// Marks the referee from his performance and the cards shown, and returns the mark once it is
// recorded. 0 means no mark: no referee, a friendly, or a record that was not accepted.
int ZEV_MATCH_ENGINE::mark_referee()
{
    if (!fixture || fixture->referee < 0 || !fixture->comp || service<FRIENDLY_CALLS>().is_friendly(fixture->comp_id))
        return 0;
    const int dismissals = team_stats[0].dismissals + team_stats[1].dismissals;
    const int cautions = team_stats[0].bookings + team_stats[1].bookings;
    // A performance of 7200 starts at 7. No dismissal and two cautions raise it to 9, which the
    // rule below nearly always brings back to 8. One dismissal and three to five cautions change
    // nothing.
    int mark = referee.performance / 1000;
    if (dismissals >= 3)
        mark -= 2;
    else if (dismissals == 2)
        mark -= 1;
    else if (dismissals == 0)
        mark += 1;
    if (cautions > 5)
        mark -= 1;
    else if (cautions < 3)
        mark += 1;
    // Marks outside 4..8 are rare: one match in 500 keeps a mark below 4, one in 25 a mark above 8.
    if (mark < 4) {
        if (random_number(500) != 0) mark = 4;
    } else if (mark > 8) {
        if (random_number(25) != 0) mark = 8;
    }
    mark = std::clamp(mark, 1, 10);
    return service<MATCH_DAY_SERVICES>().record_referee_mark(fixture->referee, dismissals, cautions, mark) ? mark : 0;
}

void ZEV_MATCH_ENGINE::record_result() const
{
    TACTICS* store = get_tactics();
    if (!store || !fixture || !fixture->home || !fixture->away) return;
    // Negative goals are passed on as 0.
    store->record_formation_result(fixture->home, fixture->away, std::max<int>(team_stats[0].goals, 0),
                                   std::max<int>(team_stats[1].goals, 0));
}

// Empties the reserve team sheet of each human-managed club that fielded its reserves, unless its
// manager controls the reserve team himself and so keeps his selection.
void ZEV_MATCH_ENGINE::clear_human_reserve_sheets()
{
    TACTICS* store = get_tactics();
    if (!store || !fixture) return;
    const MANAGER_SERVICES& managers_service = service<MANAGER_SERVICES>();
    for (int side = 0; side < 2; ++side) {
        CLUB* club = side == 0 ? fixture->home : fixture->away;
        const bool first_team = (side == 0 ? fixture->home_first_team : fixture->away_first_team) != 0;
        if (!club || first_team || !managers_service.is_human_managed_club(*club, 1, 1, nullptr, 0)) continue;
        const STAFF* boss = get_club_manager(club);
        if (boss && service<HUMAN_MANAGER_SERVICES>().controls_reserve_team(*boss)) continue;
        store->clear_team_sheet(club, 1, 0, 0);
    }
}
