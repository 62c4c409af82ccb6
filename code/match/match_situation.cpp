// The computer manager's reading of a match (how badly his side needs a goal, or how safe it is) and his
// choice of formation among the presets from the strength of his players in each position.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/random.h"
#include "base/report.h"
#include "code/database/jobs.h"
#include "code/database/records/database_tables.h"
#include "code/match/judged_ability.h"
#include "code/match/match_engine.h"
#include "code/match/match_manager.h"
#include "code/match/selection_score.h"
#include "code/services/comp_team_stats.h"
#include "code/services/competitions.h"
#include "code/services/fixtures.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"
#include "code/tactics/tactics.h"

namespace {

// One-sided: only the list of the first club is searched, so swapping the arguments can change the
// answer.
bool is_rival_of(const CLUB& club, const CLUB& other)
{
    for (int n = 0; n < 3; ++n)
        if (club.rivals[n] == other.id) return true;
    return false;
}

int on_pitch(const MATCH_PLAYER* players)
{
    // The pointer must be the start of one side's block of squad_size entries; empty entries are
    // skipped before their state is asked.
    int count = 0;
    for (int n = 0; n < squad_size; ++n)
        if (players[n].person && players[n].on_pitch()) ++count;
    return count;
}

// The side's strength as its manager judges the players on the pitch.
int judged_strength(const MATCH_MANAGER& manager, const MATCH_PLAYER* players)
{
    int sum = 0;
    for (int n = 0; n < squad_size; ++n)
        if (players[n].person && players[n].on_pitch())
            sum += get_judged_ability(manager.manager, players[n].person, manager.club, 2, -1);
    // The divisor stays 11 whatever the number of players, so a man short costs strength: eleven
    // judged at 120 give 1320 * 50 / 11 = 6000, ten give 5454.
    return sum * 50 / 11;
}

// The run value s of the club's statistics row: a losing or a winning streak of late.
double run_value(const COMP_TEAM_STATS& row, const DATE& today)
{
    const int w1 = row.winning_run.length;
    const int w2 = row.losing_run.length;
    const int w3 = row.unbeaten_run.length;
    const int w4 = row.winless_run.length;
    const DATE w3_date = row.unbeaten_run.end;
    const DATE w4_date = row.winless_run.end;
    // The winless run is tested first and so wins over an unbeaten one. Winless for 4 with 3
    // straight defeats gives min(-4, -6) = -6.
    if (w4 >= 2 && today.days_since(w4_date) < 30) return std::min(-w4, -2 * w2);
    // Unbeaten for 5 with 2 straight wins gives max(5, 4) = 5; this run goes stale after 10 days,
    // the winless one after 30.
    if (w3 >= 2 && today.days_since(w3_date) < 10) return std::max(w3, 2 * w1);
    return 0;
}

}  // namespace

// Builds one number v, the need for a goal, by multiplying factors in a fixed order, then turns it
// into a class: 1 needs a goal, 2 is balanced, 3 and 4 are ever more content, 5 is a safe lead.
// Class and need are kept in situation and situation_need, which the next call reads back, so a
// call is not free of side effects. The engine must be set, as it is used at once.
int MATCH_MANAGER::get_match_situation()
{
    DATABASE_TABLES& db = database_tables();
    const ZEV_MATCH_ENGINE& e = *engine;
    const int other_side = 1 - side;
    const int rep = club ? club->reputation : 0;
    const int opp_rep = opponent ? opponent->reputation : 0;
    const bool started = e.setup_done != 0;
    const int minute = e.clock / ticks_per_minute;
    const int crowd = e.crowd_pressure[side];
    const int other_crowd = e.crowd_pressure[other_side];
    const bool second_half = e.period_end == second_half_end;

    // 1-3. Strengths and the score.
    double A = rep;
    double B = opp_rep;
    // Before the set-up there are no line-ups to judge, so the clubs' reputations stand in for
    // strength.
    if (started) {
        A = judged_strength(*this, players);
        // A manager without a player list of his own is judged on the engine's array, where side 1
        // starts at squad_size.
        B = judged_strength(e.managers[other_side], e.managers[other_side].players ? e.managers[other_side].players : &e.players[other_side * squad_size]);
    }
    bool L = false;
    // L settles level scores: further down, level with L set is treated like being ahead.
    e.get_score_state(side, &L);
    int own = e.team_stats[side].goals;
    int opp = e.team_stats[other_side].goals;
    const bool T = fixture && fixture->two_legs();
    // From here on the score is the aggregate: 0-1 tonight after a 3-1 first leg reads as 3-2.
    if (T) {
        own += fixture->earlier_legs[side];
        opp += fixture->earlier_legs[other_side];
    }
    // True for rounds below 1000 that end in 3, such as 13 or 203.
    const bool R = fixture && fixture->round < 1000 && fixture->round % 10 == 3;
    // Equal strengths give 1. With A = 6000 and B = 4500 it is 1500 / 5400 + 1 = 1.28. A has to
    // stay below 15000, where the divisor reaches zero.
    const double f = (A - B) / ((1.5 - A * 0.0001) * 6000) + 1;

    // 4-5. Territory and the first need.
    const std::int64_t all = static_cast<std::int64_t>(territory[0]) + territory[1] + territory[2];
    // The 64-bit product keeps 100 times the territory count from overflowing; with no territory
    // yet the shares stay 0.
    int shares[3] = {};
    if (all > 0)
        for (int n = 0; n < 3; ++n) shares[n] = static_cast<int>(100 * static_cast<std::int64_t>(territory[n]) / all);
    // Territory is stored by pitch zone and not by side, so the two sides read its ends the other
    // way round.
    const int attacking = side == 0 ? shares[2] : shares[0];
    const int own_end = side == 0 ? shares[0] : shares[2];
    double r = f;
    if (own_end != 0) {
        r = static_cast<double>(attacking) / own_end;
        // The two lines meet at 1, so there is no jump: a ratio of 2 becomes 3, a ratio of 0.5
        // becomes 0.355.
        r = r > 1 ? 2 * r - 1 : 1.29 * r - 0.29;
    }
    r = std::clamp(r, 0.05, 6.0);
    const int m = std::min(4 * e.clock / 99, 20);
    // A weighted mean, as 0.04 * 25 = 1: at kick-off strength f counts alone, and once m reaches
    // 20 territory has 80 percent. Each point of crowd takes off 7 percent, so 15 points would
    // turn v negative, hence the floor below.
    double v = 0.04 * (m * r + (25 - m) * f) * (1 - 0.07 * crowd);
    if (v <= 0) v = 0.01;

    // 6-7. The replay digit and players sent off.
    if (R) {
        // Bends the score when R holds: at 1-1 side 1 reads 3-1 in its favour and side 0 reads
        // 1-3, while side 0 at 0-0 reads 1-0.
        if (side == 1) {
            if (own != 0) own += 2;
        } else if (opp != 0) {
            opp += 2;
        } else {
            own += 1;
        }
    }
    int d = 0;
    if (started) {
        d = on_pitch(players) - on_pitch(&e.players[other_side * squad_size]);
        // A man more counts as two goals fewer, which raises the need and sends the side forward;
        // a man short makes it act as if two goals better off.
        own -= 2 * d;
    }

    // 8-10. The crowd, the score, the competition.
    if (!R && !T && own + opp == 0) {
        if (other_crowd > crowd) {
            v *= minute / 67.0 + 1.25;
        } else if (other_crowd < crowd) {
            v *= 0.75;
        }
    }
    // Two goals behind gives 1.2, two ahead gives 0.8.
    v *= 1 - 0.1 * (own - opp);
    // Clubs of different nations take this branch and so skip the league table and the recent run
    // below.
    if (club && opponent && club->nation != opponent->nation) {
        v *= 0.9;
    } else if (fixture && fixture->comp) {
        v *= 2;
        const COMPETITION_SERVICES& comps = service<COMPETITION_SERVICES>();
        const CLUB_COMP* division = db.comps.get(club->division);
        // Only a match in the club's own division has a usable row; in other competitions it stays
        // null and the table plays no part.
        const COMP_TEAM_STATS* row = division == fixture->comp ? comps.find_team_stats(fixture->comp_id, club->id) : nullptr;
        if (row) {
            double s = run_value(*row, fixture->date);
            // Squares the run but keeps its sign: -6 becomes -36 and later multiplies v by 0.52,
            // while 5 becomes 25 and gives 1.33.
            s = std::abs(s) * s;
            // With no crowd pressure a bad run is ignored.
            if (s < 0 && crowd == 0) s = 0;
            const int position = row->position;
            const COMP_TEAM_STATS* theirs = opponent ? comps.find_team_stats(fixture->comp_id, opponent->id) : nullptr;
            if (position < 5 && opp > own - 3 && theirs && theirs->position > position) {
                const int k = comps.team_count(fixture->comp_id);
                // Scales gaps in the table to a division of 22, so a place counts for more in a
                // smaller one.
                double g = k > 0 ? 22.0 / k : 1.0;
                const int level = fixture->comp->reputation;
                if (level >= 10 && rep > 500 * level) g *= ((rep - 5000) + (rep - 500 * level)) * 0.0002 + 1;
                // The cube makes wide gaps dominate: with g = 1 and crowd 1, second against tenth
                // gives 512 / 300 + 1 = 2.71.
                const double t = std::pow((theirs->position - position) * std::pow(g, 1.5), 3) / (50.0 * crowd * crowd + 250) + 1;
                v *= std::clamp(t, 1.0, 10.0);
            }
            v *= std::clamp(0.013333 * s + 1, 0.25, 5.0);
        }
    }

    // 11-16. Goals, the opponent's standing, the clock.
    if (own + opp > 6) {
        v *= 0.825;
    } else if (own + opp >= 5) {
        v *= 0.875;
    }
    const bool big_opponent = (opp_rep > 7500 && opp_rep - rep > 2000) || (opp_rep > 8500 && opp_rep - rep > 750) ||
                              (opp_rep > 8000 && own - 1 > opp);
    // Against a much bigger club, a side under pressure or a man short settles for what it has.
    if ((crowd != 0 || d < 0) && big_opponent && ((opp - own < 2 && !second_half && e.period_end == first_half_end) || opp <= own))
        v *= 0.3;
    if (crowd == 0) {
        v *= 1 - 0.1 * (own - opp);
    } else {
        v *= 0.967 - 0.067 * (crowd + 2 * (own - opp));
    }
    if (own > opp || (own == opp && (L || side == 1))) {
        // The minute test also keeps the division away from zero; a lead at minute 60 halves the
        // need, and side 1 is content with a draw.
        if (minute >= 30) v *= 30.0 / minute;
    } else if (own < opp || (own == opp && crowd == 0)) {
        v *= std::max(minute / 30.0, 1.0);
    }
    // Three behind leaves 0.41 of the need and five behind 0.01. At six the factor would turn
    // negative, so the range stops before it.
    if (opp - own > 2 && opp - own < 6) v *= 1.01 - 0.2 * (opp - own);
    if (v <= 1 && (d > 0 || (own + opp < 5 && d >= 0 && own == opp && !R && opp_rep < rep))) v = 1;
    if (v <= 1.15 && own + opp < 4 && d >= 0 && own - 2 >= opp && opp_rep < rep) v = 1.15;

    // 17-20. The manager's nature and the game's pattern.
    if (manager_staff && d >= 0) {
        const int n14 = manager_staff->hidden_14[0];
        double w = (1 + (n14 - 10) / 15.0) * v;
        // Pulls a low w halfway up to 0.005 * n14 * n14: for n14 = 20 that mark is 2, so w = 1
        // becomes 1.5.
        if (w < 0.005 * n14 * n14) w = 0.5 * w + 0.0025 * n14 * n14;
        // However cautious the manager, his nature takes at most 1 off v.
        v = std::max(w, v - 1);
    }
    if ((opp_rep > 7500 || d < 0) && crowd != 0 && std::abs(own - opp) < 2 && (opp <= own || minute < 75 || own + opp > 3))
        v = std::min(v, minute / 35.0 + 0.2);
    if (T && !R && !L && (own == opp || own + 1 == opp) && crowd == 0) v = std::max(v, std::min(minute, 45) / 35.0 + 0.2);
    if (own > 1 && opp > 1) {
        // In a two-legged tie the 90 minutes of the first leg count too: 2-2 at minute 60 is 15
        // minutes a goal in one match but 37.5 over two legs.
        const bool quick_goals = T && !R ? (minute + 90.0) / (own + opp) < 18 : static_cast<double>(minute) / (own + opp) < 18;
        if (quick_goals) v *= 0.3;
    }

    // 21-22. Late goals needed, and safe leads.
    if (second_half) {
        // The greater the need, the earlier this starts: after minute 75 or so at v = 1, after 65
        // at v = 2.
        if (minute >= 85 - 10 * v && (own + 1 == opp || (T && !R && !L && own == opp))) {
            situation_need = 10.0;
            return situation = 1;
        }
        // The test on the old situation keeps a side that is already pushing from stopping when v
        // slips to 1 or below.
        if (own + opp < 5 && minute > 82 - 10 * v && own == opp && !L && (v > 1 || situation == 1)) {
            situation_need = 10.0;
            return situation = 1;
        }
    }
    if (v < 1.4 && crowd != 0 && own - opp > 1) v = 0.2;
    // A need near nothing would make the safe-lead test divide by zero.
    v = std::max(v, 0.01);
    if (own - opp > 3 && v > 1) {
        // As v is at least 0.01 here, a stored -1 is always more than 0.5 away, so the class is
        // worked out afresh once the lead is no longer safe.
        situation_need = -1.0;
        return situation = 5;
    }
    // With v = 2 the bound is 5: a lead of two (9) is safe, a lead of one (4) is not. No lead is
    // safe here against a club that lists this one as a rival.
    if (minute > 30 && opp <= own && 10 / v < (own - opp + 1) * (own - opp + 1) && !(opponent && club && is_rival_of(*opponent, *club))) {
        situation_need = -1.0;
        return situation = 5;
    }

    // 23-24. A small change keeps the class.
    if (started && std::abs(v - situation_need) < 0.5) return situation;
    // The stored need moves only together with the class, so slow drift adds up: from 1.2, a v of
    // 1.6 changes nothing but 1.8 gives class 1.
    situation_need = v;
    situation = static_cast<std::int8_t>(v <= 0.3 ? 4 : v < 0.7 ? 3 : v <= 1.5 ? 2 : 1);
    return situation;
}

// Each game replaces a weight of 5 by the factor, capped at 3: no games give 75, and 3000 games at
// factor 3 give 45.
double formation_experience(int games, double factor)
{
    const int n = std::clamp(games, 0, 3000);
    const double q = std::min(factor, 3.0);
    return 0.005 * (5.0 * (3000 - n) + q * n);
}

// Higher means more attacking. Four defenders and two forwards give 44 - 0.8 * 52 = 2.4; three and
// three give 18.4.
double formation_shape(double defenders, double defensive, double attacking, double forwards)
{
    const double Dc = defenders;
    const double Fc = forwards;
    const double AMc = attacking;
    const double DMc = defensive;
    return 44 - 0.8 * (32 - (AMc * AMc + 2 * Fc * Fc - 2 * Dc * Dc - DMc * DMc) - std::abs(Dc - Fc - AMc / 2) * (Dc - Fc - AMc));
}

namespace {

// Must keep the order of side_index, since the strength table is filled through one and read
// through the other.
constexpr std::uint16_t side_bits[5] = {0x80, 0x100, 0x200, 0x400, 0x800};

int side_index(std::uint16_t code)
{
    if (code & 0x80) return 0;
    if (code & 0x100) return 1;
    if (code & 0x200) return 2;
    if (code & 0x400) return 3;
    // Also the answer for a code with no side bit at all.
    return 4;
}

// The group 1..6 (SW .. F) of the first outfield group bit of a code; 6 when none.
int outfield_group(std::uint16_t code)
{
    for (int g = 1; g < 6; ++g)
        if (code & (1 << g)) return g;
    return 6;
}

}  // namespace

// Picks a formation by quick-mode draw, by the absent human manager's own choice, or by scoring
// each preset against the candidates, then copies it to the side and the engine. The return value
// is always 0.
int MATCH_MANAGER::choose_formation(STAFF* const* candidates, int count, std::int32_t options, int mode)
{
    DATABASE_TABLES& db = database_tables();
    TACTICS* store = get_tactics();
    // Also refreshes the stored situation, which later calls compare against.
    const int s = get_match_situation();
    const int rep = club ? club->reputation : 0;
    // The same divisor for all presets, so it scales their values without changing their order.
    const double D = 8.0 * rep <= 2000 ? 2000.0 : 8.0 * rep;
    const FORMATION* chosen = nullptr;
    int preset = -1;
    const int presets = store ? store->named_count() + store->variant_count() : 0;

    const STAFF* club_manager = club ? db.staff.get(club->manager) : nullptr;
    const HUMAN_MANAGER_SERVICES& humans = service<HUMAN_MANAGER_SERVICES>();
    if (engine && engine->quick_mode) {
        if (presets > 0) preset = random_number(presets);
    } else if (mode == 2 && !second_team && club_manager && is_human_manager_slot(club_manager->id) && club_manager->kind != 0 &&
               humans.is_on_holiday(*club_manager) && humans.get_holiday_setting(2, *club_manager)) {
        // Setting chosen here skips the block that would write a preset into the store for the
        // club.
        chosen = humans.select_current_formation(*club, 0);
    } else if (mode == 2 && presets > 0) {
        // The strength of each position: the two best candidates there. Each candidate is scored at every
        // position code at once (the first code in candidate order, as a code-by-code walk would).
        std::uint16_t codes[31];
        int groups[31];
        int sides[31];
        int code_count = 0;
        std::int64_t G[7][5];
        for (int g = 0; g < 7; ++g) {
            for (int k = 0; k < 5; ++k) {
                G[g][k] = -20000;
                // The goalkeeper has one code, in column 2, which makes 1 + 6 * 5 = 31 codes; the
                // unused columns keep -20000, the sum of two floor scores.
                if (g == 0 && k != 2) continue;
                codes[code_count] = static_cast<std::uint16_t>(g == 0 ? 0x1 : (1 << g) | side_bits[k]);
                groups[code_count] = g;
                sides[code_count++] = k;
            }
        }
        const std::size_t stride = static_cast<std::size_t>(code_count);
        std::vector<std::int32_t> scores(static_cast<std::size_t>(std::max(count, 0)) * stride);
        std::vector<bool> scored(static_cast<std::size_t>(std::max(count, 0)));
        SCORE_MEMO memo;
        for (int c = 0; c < count; ++c) {
            const STAFF* person = candidates[c];
            const PLAYER* player = person ? db.players.get(person->player) : nullptr;
            if (!player) continue;
            // Someone without a player record keeps a row of zeros, which would beat the -10000
            // floor if it were not left out by this mark.
            scored[static_cast<std::size_t>(c)] = true;
            get_player_selection_scores(person, player, codes, code_count, options, club, this, manager, -1, memo,
                                        &scores[static_cast<std::size_t>(c) * stride]);
        }
        for (int n = 0; n < code_count; ++n) {
            std::int32_t best[2] = {-10000, -10000};
            for (int c = 0; c < count; ++c) {
                if (!scored[static_cast<std::size_t>(c)]) continue;
                const std::int32_t value = std::max(scores[static_cast<std::size_t>(c) * stride + static_cast<std::size_t>(n)], -10000);
                if (value > best[0]) {
                    // The old best moves down before it is overwritten: 70, 90, 80 ends as 90 and
                    // 80.
                    best[1] = best[0];
                    best[0] = value;
                } else if (value > best[1]) {
                    best[1] = value;
                }
            }
            const int g = groups[n];
            const int k = sides[n];
            G[g][k] = static_cast<std::int64_t>(best[0]) + best[1];
            if (count < 11 && g == 6) G[g][k] /= 2;
        }
        if (count < 11) {
            // With fewer than 11 candidates both flanks of groups 1 to 3 take the weaker side's
            // strength.
            for (int g = 1; g <= 3; ++g) G[g][0] = G[g][4] = std::min(G[g][0], G[g][4]);
        }

        double best_value = 0;
        for (int i = 0; i < presets; ++i) {
            const FORMATION* F = store->get_formation(i, 0);
            const FORMATION_RESULTS* results = store->get_formation_results(i);
            if (!F) continue;
            const int games = results ? results->played : 0;
            double factor = 0;
            if (results) factor = s == 1 ? results->rating_a : (s >= 3 ? results->rating_c : results->rating_b);
            double E = formation_experience(games, factor);
            const std::uint32_t style = F->team_instructions;
            const std::uint32_t shape = F->shape;
            const NON_PLAYER* n = manager_staff;
            if (n) {
                const int n14 = n->hidden_14[0];
                const int n28 = n->hidden_28[0];
                const int n31 = n->hidden_31[0];
                const int n67 = n->preferred_formation;
                if (style & 0x400) E += n28 - 10;
                if (style & 0x1000) E += 10 - n14;
                if (style & 0x100) E += n31 - 10;
                const std::uint32_t liked = n67 >= 1 && n67 <= 9 ? store->get_reference_shape(n67) : 0;
                if (liked != 0 && liked == shape) {
                    // With 16 candidates the liked shape gets 3.0 against 0.1 for others; the cap
                    // of 3.75 holds from 20 candidates on.
                    E *= count < 11 ? 1.1 : std::min(0.2 * count - 0.2, 3.75);
                } else {
                    E *= 0.1;
                }
            }
            double counts[7] = {};
            std::int64_t S = 0;
            for (int slot = 0; slot < formation_slots; ++slot) {
                const std::uint16_t code = F->general_position[slot];
                const std::uint16_t second = F->extra_position[slot];
                const std::uint64_t instructions = F->get_player_instructions(slot);
                if (n) {
                    if ((instructions & 0x8000) && !(style & 0x100)) E += 0.25 * n->hidden_31[0] - 2.5;
                    if (instructions & 0x200000) E += n->hidden_21[0] - 10;
                    if (instructions & 0x800000) E += 0.5 * n->hidden_14[0] - 5;
                    if (F->marking[slot] & 0x4) E += 1.5 * n->hidden_26 - 15;
                }
                int group;
                int k;
                if (code & 0x1) {
                    group = 0;
                    // The goalkeeper is read from the one filled column and left out of counts, so
                    // he has no effect on the shape.
                    k = 2;
                } else {
                    group = outfield_group(code);
                    k = side_index(code);
                    counts[group] += 1;
                    // A second code (one that differs from the slot's own) moves the slot's strength to its
                    // group and counts half there.
                    if (second != code && (second & 0x7E)) {
                        group = outfield_group(second);
                        counts[group] += 0.5;
                    }
                }
                // k is still the side of the slot's first code, even when the group came from the
                // second.
                S += G[group][k];
            }
            const double Dc = counts[1] + counts[2];
            const double k = formation_shape(Dc, counts[3], counts[5], counts[6]);
            double V = E;
            // For a shape value of 18.4, situation 1 multiplies by 1.28 and situation 4 by 0.54;
            // situations 2 and 5 ignore the shape.
            if (s == 1) {
                V = E * (1 + 0.015 * k);
            } else if (s == 3) {
                V = E * (1 - 0.015 * k);
            } else if (s == 4) {
                V = E * (1 - 0.025 * k);
            }
            V *= static_cast<double>(S) / D;
            // The first usable preset is taken even with a negative value, so one is always found
            // if any exists; ties keep the earlier one.
            if (preset < 0 || V > best_value) {
                preset = i;
                best_value = V;
            }
        }
    }

    if (!chosen && store && club) {
        // With no preset picked nothing is written, and the club's stored formation is read back
        // as it was.
        if (preset >= 0) store->set_club_formation(club, preset, second_team);
        chosen = store->get_club_formation(club, second_team);
        if (!chosen) REPORT_ERROR();
    }
    // Without a tactics store (or a formation in it) the side keeps the formation it has.
    if (chosen && formation && chosen != formation) {
        *formation = *chosen;
        // The engine holds its own copy for each side, which has to change with the manager's, and
        // its offside lines are dropped along with the old formation.
        if (engine) engine->formations[side] = *chosen;
        if (engine) engine->forget_offside_lines();
    }
    // Runs even when the formation stays the same.
    set_player_instructions();
    return 0;
}
