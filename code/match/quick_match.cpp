// The quick simulation: a whole match minute by minute, one attack a side a minute, decided by draws against
// seven figures of each side.
#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>
#include <type_traits>

#include <emmintrin.h>

#include "base/random_run.h"
#include "base/report.h"
#include "code/database/attributes.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/match/match_event_ids.h"
#include "code/services/fixtures.h"

namespace {

enum FIGURE : int { fig_A, fig_B, fig_C, fig_D, fig_E, fig_F, fig_G };

constexpr int trunc_int(double x) { return static_cast<int>(x); }

// The aim of a shot: on target when random_number(370) + shot_aim - margin < power + 165. Set with the figures
// brought to an ordinary match's (below) and the cover of an open match: seasons of every nation then score
// about 2.6 goals a match in every division, strong and weak, with 7 to 8% of their matches goalless.
constexpr int shot_aim = 575;
// Figures A, B and C of an ordinary match (the mean of both sides in its first minute). Every quick match is
// brought to them, figure by figure, keeping the sides' strength against each other: the figures grow with
// the players' current ability, and taken as they were the strongest divisions scored five goals a match
// with hardly a goalless draw and the weakest two.
constexpr double ordinary_figures[3] = {380, 450, 640};
// The defence's cover once one side leads: the match opens up at either end, as a goalless one does. With
// it the goals of a season come in the shares of real ones: a quarter of the matches drawn, about one in
// thirteen goalless, the home side winning 46 to 48% (with the home edge below).
constexpr double open_match_cover = 0.7;
// The home side's lift of figures A, B and C. Between clubs of one standing the home side then wins about 46 to
// 48% and the visitor 26 to 28%, as in the leagues and continental cups of the time.
constexpr double home_edge[3] = {1.02, 1.03, 1.02};
// The keeper's part of a shot he stops, and of a goal he lets in, each spread over the defending side by the save
// row of the role spreads below. A goal costs more than a routine save earns: a keeper's marks then follow his
// side's goals against, and the keeper of a side under fire, who saves more, no longer ranks above those of the
// strong sides.
constexpr int save_credit = 120;
constexpr int goal_cost = 225;

void add_rating(MATCH_PLAYER& p, int amount)
{
    // Kept inside the field's range: a long run of good shots must not wrap a rating round.
    p.match_rating = static_cast<std::int16_t>(std::clamp(p.match_rating + amount, static_cast<int>(INT16_MIN), static_cast<int>(INT16_MAX)));
}

// The factor of the first band an attribute falls in; 1 when none.
struct BAND {
    int kind;  // 0 above, 1 below, 2 within [low, high]
    int low;
    int high;
    double factor;
};

constexpr BAND above(int v, double f) { return {0, v, 0, f}; }
constexpr BAND below(int v, double f) { return {1, v, 0, f}; }
constexpr BAND within(int lo, int hi, double f) { return {2, lo, hi, f}; }

// The bands as template arguments, so that their tests unroll into compares with the limits in the code: the
// first band that holds is picked by conditional moves from the last to the first (which band an attribute
// falls in is a toss no predictor learns), its factor read from the bands' own table.
template <BAND... BANDS>
[[gnu::always_inline]] inline double band(int value)
{
    static constexpr BAND bands[] = {BANDS...};
    static constexpr double factors[] = {BANDS.factor..., 1.0};
    int first = static_cast<int>(std::size(bands));
#pragma GCC unroll 8
    for (int k = static_cast<int>(std::size(bands)) - 1; k >= 0; --k) {
        const BAND& b = bands[k];
        // Each band's test as one or two compares, without a branch (b is known when building).
        const bool holds = b.kind == 0 ? value > b.low : b.kind == 1 ? value < b.low : (value >= b.low) & (value <= b.high);
        const int mask = -static_cast<int>(holds);
        first = (k & mask) | (first & ~mask);
    }
    return factors[first];
}

bool central_bit(int code) { return (code & 0x700) != 0; }
bool side_bit(int code) { return (code & 0xF80) != 0; }

double ability_scale(int current_ability)
{
    if (current_ability >= 141) return 1.4;
    if (current_ability >= 60) return current_ability / 100.0;
    return 0.6;
}

constexpr double role_spreads[6][7] = {
    // GK, SW, D, DM, M, AM, F
    {0.0, 0.2, 0.15, 0.255, 0.75, 1.2, 1.02},    // attack build-up
    {0.16, 1.05, 1.0, 0.85, 0.4, 0.15, 0.05},    // defence in open play
    {0.0, 0.75, 0.75, 0.75, 0.75, 0.75, 1.5},    // set-piece attack
    {0.0, 0.1, 0.1, 0.235, 0.68, 0.95, 1.5},     // shot on target
    {0.16, 0.5, 0.5, 0.5, 0.5, 0.35, 0.2},       // defence at set pieces
    {2.0, 0.25, 0.2, 0.15, 0.05, 0.02, 0.02},    // save
};

struct ROLE_FIGURES {
    int rating_change;
    int norm;
    double weight[7];  // A..G by S1, S2, S3, S4, S5, S7 as the table pairs them
};

// Weights of S1 for A, S2 for B, S3 for C, S4 for D, S5 for E, S6 for F and S7 for G.
constexpr ROLE_FIGURES role_figures[7] = {
    {-3, 7920, {0.16, 0.0, 0.0, 2.0, 0.1, 0.0, 0.16}},
    {-13, 5940, {1.05, 0.2, 0.1, 0.25, 0.5, 0.75, 0.5}},
    {-13, 5940, {1.0, 0.15, 0.1, 0.2, 0.5, 0.75, 0.5}},
    {-12, 5610, {0.85, 0.255, 0.235, 0.15, 0.5, 0.75, 0.5}},
    {-8, 6270, {0.4, 0.75, 0.68, 0.05, 0.5, 0.75, 0.5}},
    {-11, 6930, {0.15, 1.2, 0.95, 0.02, 0.5, 0.75, 0.35}},
    {-25, 7590, {0.05, 1.02, 1.5, 0.02, 0.5, 1.5, 0.2}},
};

// The rows of role_spreads.
enum SPREAD : int { attack_buildup, defence_open_play, set_piece_attack, shot_on_target, defence_set_piece, save };

// The spreads an attack makes with a change fixed when building, whose shares by place each side keeps.
struct FIXED_SPREAD {
    int change;
    SPREAD routine;
};
constexpr FIXED_SPREAD fixed_spreads[] = {
    {28, attack_buildup},     {-6, attack_buildup},    {-20, defence_open_play},  {40, defence_open_play},
    {-20, defence_set_piece}, {40, defence_set_piece}, {save_credit, save},       {-goal_cost, save},
};
static_assert(std::size(fixed_spreads) == std::extent_v<decltype(ZEV_MATCH_ENGINE::QUICK_SIDE::spread_share)>);

// A role's share of a fixed spread; every one fits the held rows' 16 bits.
constexpr int fixed_share(const FIXED_SPREAD& spread, int role) { return trunc_int(spread.change * role_spreads[spread.routine][role]); }
static_assert(std::all_of(std::begin(fixed_spreads), std::end(fixed_spreads), [](const FIXED_SPREAD& spread) {
    for (int role = 0; role < role_none; ++role)
        if (fixed_share(spread, role) < INT16_MIN || fixed_share(spread, role) > INT16_MAX) return false;
    return true;
}));

template <int CHANGE, SPREAD ROUTINE>
constexpr int fixed_spread_index()
{
    for (std::size_t k = 0; k < std::size(fixed_spreads); ++k)
        if (fixed_spreads[k].change == CHANGE && fixed_spreads[k].routine == ROUTINE) return static_cast<int>(k);
    return -1;
}

}  // namespace

namespace {

// The parts of a player's seven strengths that stay the same through the match: everything but his
// condition, and the products of the attribute bands of S1..S3.
void prepare_quick_strengths(MATCH_PLAYER& p)
{
    const float* v = p.ability;
    auto strength = [&](double W, double k) { return (W + 50) * 0.5 + k - 100; };
    double* S = p.quick_base;
    S[0] = strength(v[ability_tackling] + v[ability_positioning] + v[ability_pace] + v[ability_anticipation], 48);
    S[1] = strength(2 * v[ability_creativity] + 2 * v[ability_passing] + v[ability_flair] + v[ability_heading] +
                        1.5 * v[ability_crossing], 57);
    S[2] = strength(v[ability_dribbling] + v[ability_acceleration] + 1.5 * v[ability_off_the_ball] +
                        2 * v[ability_finishing] + 1.5 * v[ability_anticipation] + v[ability_heading] + v[ability_pace],
                    76);
    S[3] = strength(v[ability_reflexes] + v[ability_positioning] + v[ability_handling], 50);
    S[4] = strength(p.get_incident_value(nullptr) + v[ability_aggression], 50);
    S[5] = strength(v[ability_jumping] + v[ability_positioning] + v[ability_heading], 50);
    S[6] = strength(v[ability_jumping] + v[ability_positioning] + v[ability_handling], 50);
    p.quick_bands[0] = p.quick_bands[1] = p.quick_bands[2] = 1.0;
    for (double& w : p.quick_weights) w = 0.0;
    // The limits of the scorer's and the assist's draws.
    RANDOM_BOUND* D = p.quick_draws;
    D[draw_penalty] = RANDOM_BOUND(trunc_int(v[ability_byte_56]));
    D[draw_free_kick_shot] = RANDOM_BOUND(trunc_int(v[ability_set_pieces] + 15));
    D[draw_shot] = RANDOM_BOUND(trunc_int(0.1 * v[ability_flair] + 0.45 * v[ability_dribbling] + 0.35 * v[ability_long_shots] +
                                          0.35 * v[ability_anticipation] + v[ability_finishing] + 18));
    D[draw_header] = RANDOM_BOUND(trunc_int(0.25 * v[ability_strength] + 0.75 * v[ability_jumping] + v[ability_heading] + 10));
    D[draw_set_piece_assist] = RANDOM_BOUND(trunc_int(v[ability_set_pieces] - v[ability_finishing] - v[ability_jumping] + 50));
    D[draw_pass_assist] = RANDOM_BOUND(trunc_int(v[ability_creativity] + v[ability_passing] + v[ability_crossing] + 5));
    D[draw_header_assist] = RANDOM_BOUND(trunc_int(v[ability_heading] + 5));
    p.quick_hidden = RANDOM_BOUND(p.player ? std::int32_t{p.player->hidden_33[0]} : 0);
    p.quick_ready = 1;
    if (!p.player) return;
    const PLAYER r = *p.player;
    // The bands take attributes on their 1..20 scale: the ones kept relative to the current ability are
    // scaled first (their raw bytes are mostly negative).
    auto scaled = [&r](std::int8_t stored) { return static_cast<int>(scale_player_attribute(r, stored)); };
    const int marking = scaled(r.marking);
    const int tackling = scaled(r.tackling);
    const int anticipation = scaled(r.anticipation);
    const int heading = scaled(r.heading);
    const int byte_53 = scaled(r.hidden_52[1]);
    const int passing = scaled(r.passing);
    const int creativity = scaled(r.creativity);
    const int dribbling = scaled(r.dribbling);
    const int off_the_ball = scaled(r.off_the_ball);
    const int long_shots = scaled(r.long_shots);
    const int positioning = scaled(r.positioning);
    const int code = p.position_code;
    S[0] += r.influence / 4;
    const double ca = r.current_ability;
    S[0] += ca * ((code & 0x4) ? 0.1 : (code & 0x2) ? 0.1 : (code & 0x8) ? 0.028 : 0.01);
    S[1] += ca * ((code & 0x40) ? 0.1 : (code & 0x20) ? 0.26 : (code & 0x10) ? 0.21 : (code & 0x8) ? 0.0125 : 0.01);
    S[2] += ca * ((code & 0x40) ? 0.2 : (code & 0x20) ? 0.11 : (code & 0x10) ? 0.06 : (code & 0x8) ? 0.015 : 0.01);
    double* B = p.quick_bands;
    B[0] *= band<above(15, 1.05), below(6, 0.95), below(10, 0.98)>(marking);
    B[0] *= band<above(15, 1.05), below(6, 0.9), below(10, 0.95)>(r.stamina);
    B[0] *= band<above(15, 1.02), below(6, 0.95), below(10, 0.98)>(r.work_rate);
    B[0] *= band<above(15, 1.05), below(6, 0.95), below(10, 0.98)>(tackling);
    B[0] *= band<above(15, 1.05), below(6, 0.95), below(10, 0.98)>(anticipation);
    B[0] *= band<above(15, 1.02), below(6, 0.95), below(10, 0.98)>(r.jumping);
    B[0] *= band<above(15, 1.02), below(6, 0.95), below(10, 0.98)>(heading);
    B[0] *= band<above(35, 1.02), below(10, 0.9), below(20, 0.98)>(r.pace + r.acceleration);
    B[1] *= band<above(15, 1.05), below(6, 0.92)>(r.work_rate);
    B[1] *= band<above(15, 1.02), below(6, 0.95)>(r.stamina);
    B[1] *= band<above(15, 1.1), below(6, 0.9)>(byte_53);
    B[1] *= band<above(15, 1.15), below(6, 0.8), below(10, 0.92)>(passing);
    B[1] *= band<above(15, 1.15), below(6, 0.8), below(10, 0.92)>(creativity);
    const int quickness = r.technique + r.pace + dribbling + r.acceleration;
    B[1] *= band<above(75, 1.08), above(65, 1.05), above(50, 1.02), within(26, 35, 0.98), below(26, 0.92)>(quickness);
    B[1] *= band<above(15, 1.1), below(6, 0.9), below(10, 0.95)>(anticipation);
    B[1] *= band<above(15, 1.05), below(6, 0.95), below(10, 0.98)>(off_the_ball);
    B[1] *= band<above(15, 1.02), below(5, 0.9), below(10, 0.95)>(r.teamwork);
    B[2] *= band<above(15, 1.02), below(6, 0.95), below(10, 0.98)>(r.work_rate);
    B[2] *= band<above(15, 1.02), below(6, 0.95), below(10, 0.98)>(r.stamina);
    B[2] *= band<above(15, 1.05), above(10, 1.02), below(6, 0.92)>(byte_53);
    B[2] *= band<above(15, 1.04), above(10, 1.02), below(6, 0.98)>(long_shots);
    B[2] *= band<above(75, 1.08), above(65, 1.05), above(50, 1.02), below(10, 0.65), below(25, 0.85), within(25, 50, 0.95)>(quickness);
    B[2] *= band<above(15, 1.08), below(6, 0.9), below(10, 0.97)>(anticipation);
    B[2] *= band<above(15, 1.08), above(10, 1.02), below(6, 0.92)>(off_the_ball);
    B[2] *= band<above(15, 1.05)>(r.technique);

    // The choices' weights before their draws.
    const MATCH_ROLE role = p.role();
    if (role == role_none || role == role_goalkeeper) return;
    const double by_ability = ability_scale(r.current_ability);
    double* W = p.quick_weights;
    static constexpr double scorer_weights[7] = {0.0, 0.4, 0.45, 0.5, 0.75, 0.85, 1.0};
    W[choice_scorer] = (role == role_forward && central_bit(code) ? 1.1 : scorer_weights[role]) * by_ability;
    const bool wing = (code & 0x880) != 0;
    double assist;
    switch (role) {
    case role_sweeper: assist = 0.15; break;
    case role_defender: assist = 0.2; break;
    case role_defensive_midfielder: assist = wing ? 0.5 : 0.3; break;
    case role_midfielder: assist = wing ? 0.65 : 0.8; break;
    case role_attacking_midfielder: assist = 1.05; break;
    default: assist = side_bit(code) ? 0.95 : 0.85; break;
    }
    assist *= by_ability;
    assist *= band<above(15, 1.1), below(6, 0.8), below(10, 0.95)>(passing);
    assist *= band<above(15, 1.1), below(6, 0.8), below(10, 0.95)>(creativity);
    W[choice_set_piece_assist] = assist;
    W[choice_assist] = assist * band<above(75, 1.25), above(60, 1.05), below(25, 0.75), below(40, 0.95)>(quickness);
    static constexpr double foul_weights[7] = {0.0, 0.1, 0.1, 0.2, 0.5, 0.75, 1.0};
    W[choice_foul] = role == role_forward && central_bit(code) ? 1.05 : foul_weights[role];
    static constexpr double defender_weights[7] = {0.0, 1.2, 1.2, 0.65, 0.5, 0.35, 0.15};
    double defender = role == role_forward && side_bit(code) ? 0.25 : defender_weights[role];
    defender *= r.work_rate >= 16 ? 1.1 : r.work_rate > 10 ? 1.05 : r.work_rate < 5 ? 0.95 : 1.0;
    defender *= band<above(15, 1.1), below(5, 0.95)>(positioning);
    defender *= band<above(15, 1.1), below(5, 0.95)>(tackling);
    W[choice_defender] = defender;
}

}  // namespace

namespace {

// The places a minute runs over for a side of eleven (all of them for a larger lineup): a whole number of
// packed steps of two doubles or four floats.
constexpr int eleven_columns = 12;

// MATCH_PLAYER::drain_over_distance's four possible drains worked out once for the distance: the same float
// values, without a division every minute.
const float* drains_over(MATCH_PLAYER& p, float distance)
{
    if (p.quick_drain_distance != distance) {
        p.quick_drain_distance = distance;
        static constexpr float steps[4] = {12.0f, 10.0f, 8.0f, 6.0f};
        for (int k = 0; k < 4; ++k) p.quick_drain[k] = distance * steps[k] / 11.0f;
    }
    return p.quick_drain;
}

// The side's lineup (who is on the pitch, in squad order) with the number of records among them that draw
// their slack; -1 when the side's slack draws cannot be one run, that is when a player on the pitch has no
// person or a record has no positive slack byte.
void fill_lineup(const ZEV_MATCH_ENGINE& engine, int side, ZEV_MATCH_ENGINE::QUICK_LINEUP& lineup)
{
    lineup = ZEV_MATCH_ENGINE::QUICK_LINEUP{};
    int run_players = 0;
    bool one_run = true;
    for (int n = 0; n < squad_size; ++n) {
        const MATCH_PLAYER& p = engine.player(side, n);
        if (!p.on_pitch()) continue;
        const MATCH_ROLE role = p.role();
        lineup.slot[lineup.count] = static_cast<std::uint8_t>(n);
        lineup.role[lineup.count] = static_cast<std::uint8_t>(role);
        ++lineup.count;
        const std::uint32_t bit = 1u << n;
        if (!p.person) {
            one_run = false;
            continue;
        }
        lineup.with_person |= bit;
        if (!p.player) continue;
        lineup.with_record |= bit;
        if (role != role_goalkeeper) lineup.outfield |= bit;
        if (p.player->hidden_33[0] > 0) ++run_players;
        else one_run = false;
    }
    lineup.outfield_count = static_cast<std::uint8_t>(std::popcount(lineup.outfield));
    lineup.slack_run = static_cast<std::int8_t>(one_run ? run_players : -1);
}

// The side's lineup, and what its minutes read of it in the same order (see QUICK_SIDE): filled at the start
// and again whenever who is on the pitch changes.
void fill_quick_side(ZEV_MATCH_ENGINE& engine, int side)
{
    fill_lineup(engine, side, engine.quick_lineups[side]);
    const ZEV_MATCH_ENGINE::QUICK_LINEUP& lineup = engine.quick_lineups[side];
    ZEV_MATCH_ENGINE::QUICK_SIDE& q = engine.quick_sides[side];
    q = ZEV_MATCH_ENGINE::QUICK_SIDE{};
    for (int i = 0; i < lineup.count; ++i) {
        MATCH_PLAYER& p = engine.player(side, lineup.slot[i]);
        if (!p.person) {
            q.missing_person = true;
            break;
        }
        if (!p.quick_ready) prepare_quick_strengths(p);
        const int k = q.count++;
        const PLAYER* record = p.player;
        q.players[k] = &p;
        q.condition[k] = p.condition;
        const float* drains = drains_over(p, static_cast<float>(30 - (record ? record->stamina : 10)));
        for (int step = 0; step < 4; ++step) q.drain[step][k] = drains[step];
        const int role = lineup.role[i];
        q.has_record[k] = record != nullptr;
        if (record) {
            const int slack = record->hidden_33[0];
            q.slack_byte[k] = slack;
            if (slack > 0) {
                if (p.quick_slack.limit != static_cast<std::uint32_t>(slack)) p.quick_slack = random_limit(static_cast<std::uint32_t>(slack));
                q.slack[k] = p.quick_slack;
            }
        }
        for (int f = 0; f < 7; ++f) q.base[f][k] = p.quick_base[f];
        for (int f = 0; f < 3; ++f) q.bands[f][k] = p.quick_bands[f];
        if (role == role_none) continue;
        for (int f = 0; f < 7; ++f) q.weight[f][k] = role_figures[role].weight[f];
        // A rating below the norm rises (an attacking midfielder's only when strictly below it).
        const int r = q.rated_count++;
        q.rating[r] = &p.match_rating;
        q.rating_change[r] = static_cast<std::int16_t>(role_figures[role].rating_change);
        q.rating_norm[r] = static_cast<std::int16_t>(role_figures[role].norm - (role == role_attacking_midfielder ? 1 : 0));
    }
    // The run's limits: the slack byte for the first of each pair, 20 for the second.
    std::fill(std::begin(q.run_limit), std::end(q.run_limit), 1.0f);
    std::fill(std::begin(q.run_inverse), std::end(q.run_inverse), 1.0f);
    if (lineup.slack_run >= 0) {
        int j = 0;
        for (int k = 0; k < q.count; ++k) {
            if (!q.has_record[k]) continue;
            const float slack = static_cast<float>(q.slack_byte[k]);
            for (int pair = 0; pair < 3; ++pair, j += 2) {
                q.run_limit[j] = slack;
                q.run_inverse[j] = 1.0f / slack;
                q.run_limit[j + 1] = 20.0f;
                q.run_inverse[j + 1] = 1.0f / 20.0f;
            }
        }
    }
    // The rows by four places, for the minutes whose every place draws from the run (the only ones that read
    // them): lane p and 4 + p of group g are place g + p's, his first draws' limit (the slack byte) or his
    // second draws' (20), 1 past the lineup.
    if (lineup.slack_run == q.count) {
        const int columns = q.count <= eleven_columns ? eleven_columns : squad_size;
        for (int g = 0; g < columns; g += 4) {
            for (int p = 0; p < 4; ++p) {
                const int j = 6 * (g + p);
                for (int by = 0; by < 2; ++by) {
                    const float* from = by == 0 ? q.run_limit : q.run_inverse;
                    float (&row)[3][2 * squad_size] = q.slack_lanes[by];
                    row[0][2 * g + p] = row[0][2 * g + 4 + p] = row[2][2 * g + p] = from[j];
                    row[1][2 * g + p] = row[1][2 * g + 4 + p] = row[2][2 * g + 4 + p] = from[j + 1];
                }
            }
        }
    }
    // Everyone in the lineup is prepared by now (unless a person is missing, when the choices walk the lineup).
    q.outfield_count = 0;
    if (q.missing_person) return;
    q.ratings_held = true;
    std::fill(std::begin(q.place_of), std::end(q.place_of), std::int8_t{-1});
    for (int i = 0; i < q.count; ++i) {
        const int role = lineup.role[i];
        q.place_of[lineup.slot[i]] = static_cast<std::int8_t>(i);
        q.held_rating[i] = q.players[i]->match_rating;
        for (std::size_t k = 0; k < std::size(fixed_spreads); ++k)
            q.spread_share[k][i] = static_cast<std::int16_t>(role == role_none ? 0 : fixed_share(fixed_spreads[k], role));
        if (role == role_none) continue;
        q.held_change[i] = static_cast<std::int16_t>(role_figures[role].rating_change);
        q.held_norm[i] = static_cast<std::int16_t>(role_figures[role].norm - (role == role_attacking_midfielder ? 1 : 0));
        q.held_step[i] = 5;
    }
    for (std::uint32_t left = lineup.outfield; left; left &= left - 1) {
        const int n = std::countr_zero(left);
        MATCH_PLAYER& p = engine.player(side, n);
        const int k = q.outfield_count++;
        q.outfield[k] = &p;
        q.outfield_slot[k] = static_cast<std::uint8_t>(n);
        q.foul_weight[k] = p.quick_weights[choice_foul];
        q.defender_weight[k] = p.quick_weights[choice_defender];
    }
}

}  // namespace

ZEV_MATCH_ENGINE::QUICK_LINEUP ZEV_MATCH_ENGINE::current_lineup(int side) const
{
    QUICK_LINEUP lineup;
    fill_lineup(*this, side, lineup);
    return lineup;
}

namespace {

// The minute's part of a side's figures that draws nothing, over its first COLUMNS places (the count rounded
// up; the places past it hold zeros): each player's condition after his drain (MATCH_PLAYER::
// drain_over_distance by the drains worked out for his distance) and his condition's part of the strengths
// (condition x 0.01) into c; then (minute_without_draws) the figures D..G of S4..S7 as they are into sums.
template <int COLUMNS>
[[gnu::always_inline]] inline void drain_conditions(ZEV_MATCH_ENGINE::QUICK_SIDE& q, double (&c)[squad_size])
{
    // The drain by his condition is picked by masks of its bits: the compiler keeps a choice of loaded values
    // by compares a branch, and these run over every place at once.
    #pragma GCC unroll 8
    for (int i = 0; i < COLUMNS; ++i) {
        const float condition = q.condition[i];
        std::uint32_t drain = std::bit_cast<std::uint32_t>(q.drain[3][i]);
        std::uint32_t mask = 0u - static_cast<std::uint32_t>(condition > 7750);
        drain = (drain & ~mask) | (std::bit_cast<std::uint32_t>(q.drain[2][i]) & mask);
        mask = 0u - static_cast<std::uint32_t>(condition > 8750);
        drain = (drain & ~mask) | (std::bit_cast<std::uint32_t>(q.drain[1][i]) & mask);
        mask = 0u - static_cast<std::uint32_t>(condition > 9500);
        drain = (drain & ~mask) | (std::bit_cast<std::uint32_t>(q.drain[0][i]) & mask);
        const float left = condition - std::bit_cast<float>(drain);
        q.condition[i] = left < 0.0f ? 0.0f : left;
    }
    #pragma GCC unroll 8
    for (int i = 0; i < COLUMNS; ++i) c[i] = q.condition[i] * 0.01;
}

template <int COLUMNS>
[[gnu::always_inline]] inline void minute_without_draws(ZEV_MATCH_ENGINE::QUICK_SIDE& q, double (&c)[squad_size], int (&sums)[7])
{
    drain_conditions<COLUMNS>(q, c);
    for (int k = 3; k < 7; ++k) {
        int sum = 0;
        for (int i = 0; i < COLUMNS; ++i) sum += trunc_int(q.weight[k][i] * (q.base[k][i] + c[i]));
        sums[k] = sum;
    }
}

// The slack factors of the side's first PLAYERS places (an even number; every place of the lineup draws) from
// one run: two places' twelve draws as three steps of four remainders, the six first draws of their pairs
// set against the six second ones in two compares, and each pair's factor 0.75 where the first is lower (1
// otherwise; the places past the lineup's, whose limits are 1, draw 0 against 0 and keep 1).
template <int PLAYERS>
[[gnu::always_inline]] inline void slack_factors(const ZEV_MATCH_ENGINE::QUICK_SIDE& q, const RANDOM_RUN& run, double (&factor)[3][squad_size])
{
    static_assert(PLAYERS % 2 == 0 && PLAYERS <= squad_size);
    const RANDOM_INTS quarter = reinterpret_cast<RANDOM_INTS>(RANDOM_FLOATS{0.25f, 0.25f, 0.25f, 0.25f});
    const RANDOM_FLOATS one = {1.0f, 1.0f, 1.0f, 1.0f};
    auto rest = [&](int j) __attribute__((always_inline)) {
        RANDOM_FLOATS limit, inverse;
        std::memcpy(&limit, q.run_limit + j, sizeof limit);
        std::memcpy(&inverse, q.run_inverse + j, sizeof inverse);
        return run.draw4(j, limit, inverse);
    };
    for (int i = 0; i < PLAYERS; i += 2) {
        const int j = 6 * i;
        // The first place's three pairs, then the second's.
        const RANDOM_FLOATS r0 = rest(j), r1 = rest(j + 4), r2 = rest(j + 8);
        const RANDOM_FLOATS first = __builtin_shuffle(r0, r1, RANDOM_INTS{0, 2, 4, 6});
        const RANDOM_FLOATS second = __builtin_shuffle(r0, r1, RANDOM_INTS{1, 3, 5, 7});
        const RANDOM_FLOATS first_rest = __builtin_shuffle(r2, RANDOM_INTS{0, 2, 0, 2});
        const RANDOM_FLOATS second_rest = __builtin_shuffle(r2, RANDOM_INTS{1, 3, 1, 3});
        const RANDOM_FLOATS f = one - reinterpret_cast<RANDOM_FLOATS>((first < second) & quarter);
        const RANDOM_FLOATS g = one - reinterpret_cast<RANDOM_FLOATS>((first_rest < second_rest) & quarter);
        factor[0][i] = f[0];
        factor[1][i] = f[1];
        factor[2][i] = f[2];
        factor[0][i + 1] = f[3];
        factor[1][i + 1] = g[0];
        factor[2][i + 1] = g[1];
    }
}

// Figures A..C from the strengths S1..S3 after their bands (each worked out here, where it is used) and the
// slack draws' factors.
template <int COLUMNS>
[[gnu::always_inline]] inline void sum_strengths(const ZEV_MATCH_ENGINE::QUICK_SIDE& q, const double (&c)[squad_size], const double (&factor)[3][squad_size], int (&sums)[7])
{
    for (int k = 0; k < 3; ++k) {
        int sum = 0;
        for (int i = 0; i < COLUMNS; ++i) {
            const double strength = (q.base[k][i] + c[i]) * q.bands[k][i];
            sum += trunc_int(q.weight[k][i] * (strength * factor[k][i]));
        }
        sums[k] = sum;
    }
}

// The sums of minute_without_draws and sum_strengths four places at a time, for the build below with 256-bit
// packed instructions: the same operations on every value in the same order, the truncated products added as
// whole numbers (in any order).
using QUICK_DOUBLES = double __attribute__((vector_size(32)));
using QUICK_INTS = std::int32_t __attribute__((vector_size(16)));
using QUICK_LONGS = std::int64_t __attribute__((vector_size(32)));

// Four places' values from at (by reference: a vector passed by value would need the 256-bit registers that the
// plain build has not got).
[[gnu::always_inline]] inline void load4(QUICK_DOUBLES& v, const double* at) { std::memcpy(&v, at, sizeof v); }

template <int COLUMNS>
[[gnu::always_inline]] inline void minute_without_draws_4(ZEV_MATCH_ENGINE::QUICK_SIDE& q, double (&c)[squad_size], int (&sums)[7])
{
    static_assert(COLUMNS % 4 == 0);
    drain_conditions<COLUMNS>(q, c);
    #pragma GCC unroll 8
    for (int k = 3; k < 7; ++k) {
        QUICK_INTS sum = {};
        #pragma GCC unroll 8
        for (int i = 0; i < COLUMNS; i += 4) {
            QUICK_DOUBLES weight, base, condition;
            load4(weight, q.weight[k] + i);
            load4(base, q.base[k] + i);
            load4(condition, c + i);
            sum += __builtin_convertvector(weight * (base + condition), QUICK_INTS);
        }
        sums[k] = sum[0] + sum[1] + sum[2] + sum[3];
    }
}

template <int COLUMNS>
[[gnu::always_inline]] inline void sum_strengths_4(const ZEV_MATCH_ENGINE::QUICK_SIDE& q, const double (&c)[squad_size], const double (&factor)[3][squad_size], int (&sums)[7])
{
    for (int k = 0; k < 3; ++k) {
        QUICK_INTS sum = {};
        for (int i = 0; i < COLUMNS; i += 4) {
            QUICK_DOUBLES weight, base, condition, bands, slack;
            load4(weight, q.weight[k] + i);
            load4(base, q.base[k] + i);
            load4(condition, c + i);
            load4(bands, q.bands[k] + i);
            load4(slack, factor[k] + i);
            const QUICK_DOUBLES strength = (base + condition) * bands;
            sum += __builtin_convertvector(weight * (strength * slack), QUICK_INTS);
        }
        sums[k] = sum[0] + sum[1] + sum[2] + sum[3];
    }
}

using QUICK_FLOATS8 = float __attribute__((vector_size(32)));
using QUICK_INTS8 = std::int32_t __attribute__((vector_size(32)));

// Figures A..C of a side whose every place draws its slack from one run (see slack_factors), four places at a time
// with the factors kept in registers: the places' 24 draws as three rows of eight, the first draws of S1's and
// S2's pairs, their second draws, and S3's first and second draws (the limits in the same rows, see
// QUICK_SIDE::slack_lanes), each remainder worked out in floats as RANDOM_RUN::draw4 does; a factor 0.75 where the
// first draw is the lower (1 otherwise: 1 + 0.25 x (-1 or 0) exactly, as the plain minute's table holds them),
// and the sums as sum_strengths_4 makes them.
template <int COLUMNS>
[[gnu::always_inline]] inline void slack_sums_4(const ZEV_MATCH_ENGINE::QUICK_SIDE& q, const RANDOM_RUN& run, const double (&c)[squad_size], int (&sums)[7])
{
    static_assert(COLUMNS % 4 == 0);
    const QUICK_INTS8 by = {run.offset, run.offset, run.offset, run.offset, run.offset, run.offset, run.offset, run.offset};
    const QUICK_FLOATS8 half = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    const QUICK_DOUBLES one = {1.0, 1.0, 1.0, 1.0};
    const QUICK_DOUBLES three_quarters = {0.75, 0.75, 0.75, 0.75};
    QUICK_INTS sum[3] = {};
    #pragma GCC unroll 8
    for (int g = 0; g < COLUMNS; g += 4) {
        QUICK_INTS8 a, b, d;
        std::memcpy(&a, run.entries + 6 * g, sizeof a);
        std::memcpy(&b, run.entries + 6 * g + 8, sizeof b);
        std::memcpy(&d, run.entries + 6 * g + 16, sizeof d);
        // Draw 6p + 2k of place p (0..3) is the first of its pair k, 6p + 2k + 1 the second.
        const QUICK_INTS8 raw[3] = {
            __builtin_shuffle(__builtin_shuffle(a, b, QUICK_INTS8{0, 6, 12, 0, 2, 8, 14, 0}), d, QUICK_INTS8{0, 1, 2, 10, 4, 5, 6, 12}),
            __builtin_shuffle(__builtin_shuffle(a, b, QUICK_INTS8{1, 7, 13, 0, 3, 9, 15, 0}), d, QUICK_INTS8{0, 1, 2, 11, 4, 5, 6, 13}),
            __builtin_shuffle(__builtin_shuffle(a, b, QUICK_INTS8{4, 10, 0, 0, 5, 11, 0, 0}), d, QUICK_INTS8{0, 1, 8, 14, 4, 5, 9, 15}),
        };
        QUICK_FLOATS8 rest[3];
        #pragma GCC unroll 8
        for (int row = 0; row < 3; ++row) {
            QUICK_FLOATS8 limit, inverse;
            std::memcpy(&limit, q.slack_lanes[0][row] + 2 * g, sizeof limit);
            std::memcpy(&inverse, q.slack_lanes[1][row] + 2 * g, sizeof inverse);
            const QUICK_FLOATS8 value = __builtin_convertvector(raw[row] + by, QUICK_FLOATS8);
            const QUICK_INTS8 quotient = __builtin_convertvector((value + half) * inverse, QUICK_INTS8);
            rest[row] = value - __builtin_convertvector(quotient, QUICK_FLOATS8) * limit;
        }
        const QUICK_INTS8 lower_12 = rest[0] < rest[1];
        const QUICK_INTS8 lower_3 = rest[2] < __builtin_shuffle(rest[2], QUICK_INTS8{4, 5, 6, 7, 0, 1, 2, 3});
        QUICK_INTS lower[3];
        std::memcpy(&lower[0], &lower_12, sizeof lower[0]);
        std::memcpy(&lower[1], reinterpret_cast<const char*>(&lower_12) + sizeof lower[0], sizeof lower[1]);
        std::memcpy(&lower[2], &lower_3, sizeof lower[2]);
        QUICK_DOUBLES condition;
        load4(condition, c + g);
        #pragma GCC unroll 8
        for (int k = 0; k < 3; ++k) {
            QUICK_DOUBLES weight, base, bands;
            load4(weight, q.weight[k] + g);
            load4(base, q.base[k] + g);
            load4(bands, q.bands[k] + g);
            const QUICK_DOUBLES slack = __builtin_convertvector(lower[k], QUICK_LONGS) != 0 ? three_quarters : one;
            const QUICK_DOUBLES strength = (base + condition) * bands;
            sum[k] += __builtin_convertvector(weight * (strength * slack), QUICK_INTS);
        }
    }
    #pragma GCC unroll 8
    for (int k = 0; k < 3; ++k) sums[k] = sum[k][0] + sum[k][1] + sum[k][2] + sum[k][3];
}

// Eight places of a held row. The sum of two 16-bit values kept inside the 16-bit range, as std::clamp(a + b,
// INT16_MIN, INT16_MAX) keeps it, is the saturating add.
using HELD_SHORTS = std::int16_t __attribute__((vector_size(16)));
static_assert(ZEV_MATCH_ENGINE::QUICK_SIDE::held_places % 8 == 0);

[[gnu::always_inline]] inline HELD_SHORTS load8(const std::int16_t* at)
{
    HELD_SHORTS v;
    std::memcpy(&v, at, sizeof v);
    return v;
}
[[gnu::always_inline]] inline void store8(std::int16_t* at, HELD_SHORTS v) { std::memcpy(at, &v, sizeof v); }
[[gnu::always_inline]] inline HELD_SHORTS saturating_add(HELD_SHORTS a, HELD_SHORTS b)
{
    return reinterpret_cast<HELD_SHORTS>(_mm_adds_epi16(reinterpret_cast<__m128i>(a), reinterpret_cast<__m128i>(b)));
}

// The minute's rating step over the held ratings of the first COLUMNS places (rounded up to eight): the same as
// on the players (below), a place without a role, or past the lineup, left as it is (no change, no step). Every
// change is a fall, so the saturating add is std::max(rating + change, INT16_MIN).
template <int COLUMNS>
[[gnu::always_inline]] inline void step_held_ratings(ZEV_MATCH_ENGINE::QUICK_SIDE& q)
{
    static_assert(COLUMNS <= ZEV_MATCH_ENGINE::QUICK_SIDE::held_places);
    #pragma GCC unroll 4
    for (int i = 0; i < COLUMNS; i += 8) {
        const HELD_SHORTS rated = saturating_add(load8(q.held_rating + i), load8(q.held_change + i));
        const HELD_SHORTS step = load8(q.held_step + i);
        store8(q.held_rating + i, rated <= load8(q.held_norm + i) ? rated + step : rated - step);
    }
}

// A share of each place added to the held ratings, each kept inside the rating's range (as add_rating does).
template <int COLUMNS>
[[gnu::always_inline]] inline void add_to_held(ZEV_MATCH_ENGINE::QUICK_SIDE& q, const std::int16_t* share)
{
    static_assert(COLUMNS <= ZEV_MATCH_ENGINE::QUICK_SIDE::held_places);
    #pragma GCC unroll 4
    for (int i = 0; i < COLUMNS; i += 8) store8(q.held_rating + i, saturating_add(load8(q.held_rating + i), load8(share + i)));
}

}  // namespace

void ZEV_MATCH_ENGINE::put_quick_conditions_back(int side)
{
    const QUICK_SIDE& q = quick_sides[side];
    for (int i = 0; i < q.count; ++i) q.players[i]->condition = q.condition[i];
}

void ZEV_MATCH_ENGINE::put_quick_ratings_back()
{
    for (int side = 0; side < 2; ++side) {
        put_quick_conditions_back(side);
        QUICK_SIDE& q = quick_sides[side];
        if (!q.ratings_held) continue;
        for (int i = 0; i < q.count; ++i) q.players[i]->match_rating = static_cast<std::int16_t>(q.held_rating[i]);
    }
}

namespace {

// A player's rating change by his squad slot n: on his place's held rating while his side holds them.
[[gnu::always_inline]] inline void rate_held(ZEV_MATCH_ENGINE::QUICK_SIDE& q, MATCH_PLAYER& p, int n, int amount)
{
    if (q.ratings_held) {
        std::int16_t& rating = q.held_rating[q.place_of[n]];
        rating = static_cast<std::int16_t>(std::clamp(rating + amount, static_cast<int>(INT16_MIN), static_cast<int>(INT16_MAX)));
    } else {
        add_rating(p, amount);
    }
}

}  // namespace

void ZEV_MATCH_ENGINE::rate_quick_player(int side, int n, int amount) { rate_held(quick_sides[side], player(side, n), n, amount); }

void ZEV_MATCH_ENGINE::rate_quick_side(int side, int amount)
{
    QUICK_SIDE& q = quick_sides[side];
    if (q.ratings_held) {
        for (int i = 0; i < q.count; ++i)
            q.held_rating[i] = static_cast<std::int16_t>(std::clamp(q.held_rating[i] + amount, static_cast<int>(INT16_MIN), static_cast<int>(INT16_MAX)));
    } else {
        for (int i = 0; i < quick_lineups[side].count; ++i) add_rating(player(side, quick_lineups[side].slot[i]), amount);
    }
}

namespace {

// The minute's rating step of every rated player of the side.
[[gnu::always_inline]] inline void step_ratings(ZEV_MATCH_ENGINE::QUICK_SIDE& q)
{
    // By arithmetic on the answer rather than a branch: a rating near its norm goes up and down by turns. Every
    // role's change is a fall, so only the floor can be passed before the step; the step itself stays inside
    // the field, as a rating that rises is at most its norm and one that falls is above it.
    static_assert(std::all_of(std::begin(role_figures), std::end(role_figures), [](const ROLE_FIGURES& f) {
        return f.rating_change < 0 && f.norm - 1 - 5 > INT16_MIN && f.norm + 5 < INT16_MAX;
    }));
    if (q.ratings_held) {
        if (q.count <= eleven_columns) {
            step_held_ratings<eleven_columns>(q);
        } else {
            step_held_ratings<squad_size>(q);
        }
    } else {
        for (int r = 0; r < q.rated_count; ++r) {
            std::int16_t& rating = *q.rating[r];
            const int rated = std::max(rating + q.rating_change[r], static_cast<int>(INT16_MIN));
            const bool raise = rated <= q.rating_norm[r];
            rating = static_cast<std::int16_t>(rated - 5 + 10 * static_cast<int>(raise));
        }
    }
}

// The side's minute up to its seven sums: the conditions drained, the slack draws, the sums of the strengths by
// the role weights and the rating step, over the first COLUMNS places (COLUMNS at least the count). Every sum
// adds whole numbers, and a place past the count adds 0 to each (its weights are 0), so any COLUMNS from the
// count rounded up to a packed step gives the same sums; its condition and drains are 0 and stay so. The room
// tests are those of the lineup's own columns (eleven_columns or squad_size), so the draws take the same path
// whatever COLUMNS is. In line in both builds of it below.
template <bool WIDE, int COLUMNS>
[[gnu::always_inline]] inline void quick_minute_over(ZEV_MATCH_ENGINE::QUICK_SIDE& q, const ZEV_MATCH_ENGINE::QUICK_LINEUP& lineup, int (&sums)[7])
{
    static_assert(COLUMNS % 4 == 0 && COLUMNS <= squad_size);
    const int count = q.count;
    double c[squad_size];
    if constexpr (WIDE) {
        minute_without_draws_4<COLUMNS>(q, c, sums);
    } else {
        minute_without_draws<COLUMNS>(q, c, sums);
    }
    // The strengths S1..S3 each x 0.75 on a fresh pair of draws (record holders only, in the lineup's order).
    // The slack draws of the whole side as one run when every player draws his six from it (any other takes
    // his draws one by one, in the same order). By a table rather than a branch: the draws' outcome is a coin
    // toss no predictor learns.
    static constexpr double slack_factor[2] = {1.0, 0.75};
    double factor[3][squad_size];
    const int columns = count <= eleven_columns ? eleven_columns : squad_size;
    const int run_players = lineup.slack_run;
    const int run_entries = count <= eleven_columns ? 6 * eleven_columns : 6 * squad_size;
    if (run_players == count && random_run_ready(run_entries) && peek_random_run().draws_in_floats()) {
        // Every place draws: the factors of the whole run at once (with the places past the lineup's up to a
        // whole number of steps, which the room test covers and the generator does not take). They write
        // every column the sums read.
        const RANDOM_RUN run = peek_random_run();
        skip_random_draws(6 * run_players);
        if constexpr (WIDE) {
            slack_sums_4<COLUMNS>(q, run, c, sums);
            step_ratings(q);
            return;
        }
        slack_factors<COLUMNS>(q, run, factor);
    } else if (run_players >= 0 && random_run_ready(6 * run_players)) {
        for (auto& row : factor) std::fill(row, row + columns, 1.0);
        const RANDOM_RUN run = take_random_run(6 * run_players);
        int j = 0;
        for (int i = 0; i < count; ++i) {
            if (!q.has_record[i]) continue;
            const RANDOM_LIMIT by = q.slack[i];
            factor[0][i] = slack_factor[run.draw(j, by) < run.draw(j + 1, 20)];
            factor[1][i] = slack_factor[run.draw(j + 2, by) < run.draw(j + 3, 20)];
            factor[2][i] = slack_factor[run.draw(j + 4, by) < run.draw(j + 5, 20)];
            j += 6;
        }
    } else {
        for (auto& row : factor) std::fill(row, row + columns, 1.0);
        for (int i = 0; i < count; ++i) {
            if (!q.has_record[i]) continue;
            const int slack = q.slack_byte[i];
            if (slack > 0 && random_run_ready(6)) {
                const RANDOM_RUN run = take_random_run(6);
                for (int k = 0; k < 3; ++k) factor[k][i] = slack_factor[run.draw(2 * k, q.slack[i]) < run.draw(2 * k + 1, 20)];
            } else {
                for (int k = 0; k < 3; ++k)
                    if (random_less(slack, 20)) factor[k][i] = 0.75;
            }
        }
    }
    if constexpr (WIDE) {
        sum_strengths_4<COLUMNS>(q, c, factor, sums);
    } else {
        sum_strengths<COLUMNS>(q, c, factor, sums);
    }
    step_ratings(q);
}

// The minute over the fewest packed steps that hold the side's places: the simulated friendlies' sides, from the
// short squads of clubs without a competition, field about five players on average.
template <bool WIDE>
[[gnu::always_inline]] inline void quick_minute(ZEV_MATCH_ENGINE::QUICK_SIDE& q, const ZEV_MATCH_ENGINE::QUICK_LINEUP& lineup, bool narrow, int (&sums)[7])
{
    static_assert(eleven_columns == 12);
    if (narrow && q.count <= 4) {
        quick_minute_over<WIDE, 4>(q, lineup, sums);
    } else if (narrow && q.count <= 8) {
        quick_minute_over<WIDE, 8>(q, lineup, sums);
    } else if (q.count <= eleven_columns) {
        quick_minute_over<WIDE, eleven_columns>(q, lineup, sums);
    } else {
        quick_minute_over<WIDE, squad_size>(q, lineup, sums);
    }
}

// The same compiled for processors with 256-bit packed instructions, where each packed step takes four doubles or
// eight floats: the same operations on every value (no fused multiply-add), so the same sums.
__attribute__((target("avx2"))) void quick_minute_wide(ZEV_MATCH_ENGINE::QUICK_SIDE& q, const ZEV_MATCH_ENGINE::QUICK_LINEUP& lineup, bool narrow, int (&sums)[7])
{
    quick_minute<true>(q, lineup, narrow, sums);
}

void quick_minute_plain(ZEV_MATCH_ENGINE::QUICK_SIDE& q, const ZEV_MATCH_ENGINE::QUICK_LINEUP& lineup, bool narrow, int (&sums)[7])
{
    quick_minute<false>(q, lineup, narrow, sums);
}

}  // namespace

bool ZEV_MATCH_ENGINE::wide_minutes_available() { return __builtin_cpu_supports("avx2"); }

void ZEV_MATCH_ENGINE::compute_quick_figures(int side)
{
    // Nothing here reads the side's figures before the end, which writes all seven.
    QUICK_SIDE& q = quick_sides[side];
    int sums[7];
    if (wide_minutes) {
        quick_minute_wide(q, quick_lineups[side], narrow_minutes, sums);
    } else {
        quick_minute_plain(q, quick_lineups[side], narrow_minutes, sums);
    }
    if (q.missing_person) REPORT_ERROR();
    double A = sums[fig_A], B = sums[fig_B], C = sums[fig_C];
    const QUICK_EDGE edge = quick_edge;
    B = trunc_int(B * 1.05);
    C = trunc_int(C * 1.02);
    if (edge.open_lift) B = trunc_int(B * 1.1);
    if (edge.modest_home) {
        B = trunc_int(B * 1.04);
        C = trunc_int(C * 1.15);
    }
    // Every home side has its edge, whoever visits; fame lifts a side further at its own ground only. A famous
    // visitor gets no lift, so each leg of a tie between unequal clubs keeps its home edge.
    if (side == 0) {
        B = trunc_int(B * home_edge[fig_B]);
        C = trunc_int(C * home_edge[fig_C]);
        A = trunc_int(A * home_edge[fig_A]);
        const bool scored = team_stats[side].goals > 0;
        switch (edge.fame_step) {
        case 3:
            if (!scored) C = trunc_int(C * 1.02);
            A = trunc_int(A * 1.05);
            break;
        case 2:
            if (!scored) C = trunc_int(C * 1.02);
            A = trunc_int(A * 1.03);
            break;
        case 1:
            if (!scored) C = trunc_int(C * 1.01);
            A = trunc_int(A * 1.02);
            break;
        default:
            break;
        }
    }
    sums[fig_A] = static_cast<int>(A);
    sums[fig_B] = static_cast<int>(B);
    sums[fig_C] = static_cast<int>(C);
    if (quick_level[0] > 0)
        for (int k = fig_A; k <= fig_C; ++k) sums[k] = trunc_int(sums[k] * quick_level[k]);
#pragma GCC unroll 7
    for (int k = 0; k < 7; ++k) quick_figures[k][side] = static_cast<std::int16_t>(std::clamp(sums[k], 0, 32767));
}

namespace {

// A change spread over the lineup's players by their roles, on their own ratings.
void spread_on_players(ZEV_MATCH_ENGINE& engine, int side, const ZEV_MATCH_ENGINE::QUICK_LINEUP& lineup, int change, SPREAD routine)
{
    // Each role's share once; a player without a role gets nothing.
    int share[role_none + 1] = {};
    for (int role = 0; role < role_none; ++role) share[role] = trunc_int(change * role_spreads[routine][role]);
    for (int i = 0; i < lineup.count; ++i) add_rating(engine.player(side, lineup.slot[i]), share[lineup.role[i]]);
}

// The same in the quick simulation, on the held ratings while the side holds them.
void spread(ZEV_MATCH_ENGINE& engine, int side, int change, SPREAD routine)
{
    const ZEV_MATCH_ENGINE::QUICK_LINEUP& lineup = engine.quick_lineups[side];
    ZEV_MATCH_ENGINE::QUICK_SIDE& q = engine.quick_sides[side];
    if (!q.ratings_held) {
        spread_on_players(engine, side, lineup, change, routine);
        return;
    }
    int share[role_none + 1] = {};
    for (int role = 0; role < role_none; ++role) share[role] = trunc_int(change * role_spreads[routine][role]);
    for (int i = 0; i < q.count; ++i)
        q.held_rating[i] = static_cast<std::int16_t>(std::clamp(q.held_rating[i] + share[lineup.role[i]], static_cast<int>(INT16_MIN), static_cast<int>(INT16_MAX)));
}

// The same for a change known when building: the shares are worked out then, and kept by place with the
// held ratings.
template <int CHANGE, SPREAD ROUTINE>
void spread(ZEV_MATCH_ENGINE& engine, int side)
{
    const ZEV_MATCH_ENGINE::QUICK_LINEUP& lineup = engine.quick_lineups[side];
    ZEV_MATCH_ENGINE::QUICK_SIDE& q = engine.quick_sides[side];
    if (q.ratings_held) {
        constexpr int index = fixed_spread_index<CHANGE, ROUTINE>();
        static_assert(index >= 0, "a fixed spread the sides keep no shares of");
        if (q.count <= eleven_columns) {
            add_to_held<eleven_columns>(q, q.spread_share[index]);
        } else {
            add_to_held<squad_size>(q, q.spread_share[index]);
        }
        return;
    }
    static constexpr auto share = [] {
        std::array<int, role_none + 1> shares{};
        for (int role = 0; role < role_none; ++role) shares[static_cast<std::size_t>(role)] = trunc_int(CHANGE * role_spreads[ROUTINE][role]);
        return shares;
    }();
    for (int i = 0; i < lineup.count; ++i) add_rating(engine.player(side, lineup.slot[i]), share[lineup.role[i]]);
}

}  // namespace

void ZEV_MATCH_ENGINE::rate_attack_buildup(int side, int change) { spread_on_players(*this, side, current_lineup(side), change, attack_buildup); }
void ZEV_MATCH_ENGINE::rate_defence_open_play(int side, int change) { spread_on_players(*this, side, current_lineup(side), change, defence_open_play); }
void ZEV_MATCH_ENGINE::rate_set_piece_attack(int side, int change) { spread_on_players(*this, side, current_lineup(side), change, set_piece_attack); }
void ZEV_MATCH_ENGINE::rate_shot_on_target(int side, int change) { spread_on_players(*this, side, current_lineup(side), change, shot_on_target); }
void ZEV_MATCH_ENGINE::rate_defence_set_piece(int side, int change) { spread_on_players(*this, side, current_lineup(side), change, defence_set_piece); }
void ZEV_MATCH_ENGINE::rate_save(int side, int change) { spread_on_players(*this, side, current_lineup(side), change, save); }

namespace {

// A draw as an integer that orders as the draw does: the bits of a double, the rest turned over when its sign
// is set, order every finite double as its compare does, once -0 is made +0 (adding +0 does that).
[[gnu::always_inline]] inline std::int64_t draw_key(double d)
{
    const std::int64_t bits = std::bit_cast<std::int64_t>(d + 0.0);
    return bits ^ ((bits >> 63) & INT64_MAX);
}

// The highest draw among the side's players of its quick lineup with a player record, in squad order (the
// first on a tie); 255 for none.
template <class DRAW>
std::uint8_t best_of(ZEV_MATCH_ENGINE& engine, int side, bool keepers, DRAW draw)
{
    const ZEV_MATCH_ENGINE::QUICK_LINEUP& lineup = engine.quick_lineups[side];
    // Every draw is finite, so the first player always beats the start. The draws are compared by their
    // keys, which the compiler keeps in conditional moves: which draw is highest is a coin toss no predictor
    // learns, and a compare of doubles was made a branch.
    int best = 255;
    std::int64_t best_key = INT64_MIN;
    const ZEV_MATCH_ENGINE::QUICK_SIDE& q = engine.quick_sides[side];
    if (!keepers && !q.missing_person) {
        // By place in the walk, the slot read at the end: a slot read in the loop was taken past a branch.
        int best_k = -1;
        for (int k = 0; k < q.outfield_count; ++k) {
            const std::int64_t key = draw_key(draw(*q.outfield[k], k));
            const bool higher = key > best_key;
            best_k = higher ? k : best_k;
            best_key = higher ? key : best_key;
        }
        return best_k < 0 ? std::uint8_t{255} : q.outfield_slot[best_k];
    }
    int k = 0;
    for (std::uint32_t left = keepers ? lineup.with_record : lineup.outfield; left; left &= left - 1, ++k) {
        const int n = std::countr_zero(left);
        MATCH_PLAYER& p = engine.player(side, n);
        if (!p.quick_ready) prepare_quick_strengths(p);
        const std::int64_t key = draw_key(draw(p, k));
        const bool higher = key > best_key;
        best = higher ? n : best;
        best_key = higher ? key : best_key;
    }
    return static_cast<std::uint8_t>(best);
}

// The draws of a choice: CHECKED_DRAWS as random_number makes them; RUN_DRAWS once random_run_ready has made
// room for them all, without the generator's checks (a limit the table does not serve is still drawn by
// random_number, which may take up to three draws); KEPT_RUN_DRAWS the same from a run held for the whole
// choice, its draws counted by the choice and taken from the generator when it ends (finish), so that no
// draw waits on the generator's cursor of the one before. `plain` draws a limit as random_number does.
struct CHECKED_DRAWS {
    static std::int32_t number(std::int32_t limit) { return random_number(limit); }
    static std::int32_t by(const RANDOM_BOUND& bound) { return random_number_by(bound); }
    static std::int32_t plain(std::int32_t limit) { return random_number(limit); }
    static void finish() {}
};
struct RUN_DRAWS {
    static std::int32_t number(std::int32_t limit) { return random_number_in_run(limit); }
    static std::int32_t by(const RANDOM_BOUND& bound) { return bound.by.limit != 0 ? random_number_in_run_by(bound.by) : random_number(bound.limit); }
    static std::int32_t plain(std::int32_t limit) { return random_number(limit); }
    static void finish() {}
};
// random_number out of line, for the draws of a run held in registers that go through the generator: so that
// the holder's address is never taken (a member out of line kept the count taken in memory, stored and read
// back at every draw).
[[gnu::noinline]] std::int32_t drawn_by_generator(std::int32_t limit) { return random_number(limit); }

struct KEPT_RUN_DRAWS {
    RANDOM_RUN run = peek_random_run();
    int taken = 0;

    [[gnu::always_inline]] std::int32_t number(std::int32_t limit) { return run.draw(taken++, limit); }
    [[gnu::always_inline]] std::int32_t by(const RANDOM_BOUND& bound) { return bound.by.limit != 0 ? run.draw(taken++, bound.by) : plain(bound.limit); }
    // Through the generator itself, the run taken up to here and held again after it.
    [[gnu::always_inline]] std::int32_t plain(std::int32_t limit)
    {
        skip_random_draws(taken);
        const std::int32_t drawn = drawn_by_generator(limit);
        run = peek_random_run();
        taken = 0;
        return drawn;
    }
    void finish() const { skip_random_draws(taken); }
};
// Room for a choice over the side's players not in goal, each making at most six draws of three each.
bool choice_run_ready(const ZEV_MATCH_ENGINE& engine, int side) { return random_run_ready(18 * engine.quick_lineups[side].outfield_count); }

// random_less(the hidden byte, 20), by the player's bound while the byte is the one it was made from.
template <class DRAWS>
[[gnu::always_inline]] inline bool hidden_test(const MATCH_PLAYER& p, DRAWS& draws)
{
    const std::int32_t hidden = p.player->hidden_33[0];
    const std::int32_t first = hidden == p.quick_hidden.limit ? draws.by(p.quick_hidden) : draws.plain(hidden);
    return first < draws.number(20);
}

template <class DRAWS>
[[gnu::always_inline]] inline double scorer_draw(const MATCH_PLAYER& p, bool penalty, DRAWS& draws)
{
    double w = p.quick_weights[choice_scorer];
    if (hidden_test(p, draws)) w *= 0.7;
    const RANDOM_BOUND* limits = p.quick_draws;
    double d;
    if (penalty) {
        d = draws.by(limits[draw_penalty]);
    } else if (draws.number(7) == 0) {
        d = draws.by(limits[draw_free_kick_shot]);
    } else if (draws.number(3) < 2) {
        d = w * draws.by(limits[draw_shot]);
    } else {
        d = w * draws.by(limits[draw_header]);
    }
    if (d > 25) d -= draws.number(5);
    return d;
}

template <class DRAWS>
[[gnu::always_inline]] inline double assist_draw(const MATCH_PLAYER& p, bool set_piece, DRAWS& draws)
{
    double w = p.quick_weights[set_piece ? choice_set_piece_assist : choice_assist];
    if (hidden_test(p, draws)) w *= 0.75;
    const RANDOM_BOUND* limits = p.quick_draws;
    if (set_piece) return static_cast<double>(draws.by(limits[draw_set_piece_assist]));
    if (draws.number(5) < 4) return w * draws.by(limits[draw_pass_assist]);
    return w * draws.by(limits[draw_header_assist]);
}

// The choice of the highest draw among the side's players not in goal, by `draw` (player, draws): from a run
// kept for the whole choice where the lineup's players all have persons (the walk then draws nothing else)
// and the room test passes, else by RUN_DRAWS or CHECKED_DRAWS.
template <class DRAW>
[[gnu::always_inline]] inline std::uint8_t best_of_drawn(ZEV_MATCH_ENGINE& engine, int side, DRAW draw)
{
    if (choice_run_ready(engine, side)) {
        if (!engine.quick_sides[side].missing_person) {
            KEPT_RUN_DRAWS draws;
            const std::uint8_t chosen = best_of(engine, side, false, [&draws, &draw](MATCH_PLAYER& p, int) __attribute__((always_inline)) { return draw(p, draws); });
            draws.finish();
            return chosen;
        }
        RUN_DRAWS draws;
        return best_of(engine, side, false, [&draws, &draw](MATCH_PLAYER& p, int) __attribute__((always_inline)) { return draw(p, draws); });
    }
    CHECKED_DRAWS draws;
    return best_of(engine, side, false, [&draws, &draw](MATCH_PLAYER& p, int) __attribute__((always_inline)) { return draw(p, draws); });
}

}  // namespace

std::uint8_t ZEV_MATCH_ENGINE::choose_scorer(int side, bool penalty)
{
    return best_of_drawn(*this, side, [penalty](const MATCH_PLAYER& p, auto& draws) __attribute__((always_inline)) { return scorer_draw(p, penalty, draws); });
}

std::uint8_t ZEV_MATCH_ENGINE::choose_card_player(int side, int kind)
{
    return best_of(*this, side, true, [&](MATCH_PLAYER& p, int) {
        const double scale = p.role() == role_goalkeeper ? 0.2 : 1.0;
        return random_number(p.get_incident_value(nullptr) + (kind == 2 ? 25 : 5)) * scale;
    });
}

std::uint8_t ZEV_MATCH_ENGINE::choose_assist(int side, bool set_piece)
{
    const std::uint8_t chosen =
        best_of_drawn(*this, side, [set_piece](const MATCH_PLAYER& p, auto& draws) __attribute__((always_inline)) { return assist_draw(p, set_piece, draws); });
    if (random_number(5) == 0) return 255;
    return chosen;
}

namespace {

// best_weighted_draw over a run of ENTRIES draws, of which the side's players not in goal take the first: the
// remainders by 25 four at a time, their products with the weights, and the first of the highest product
// among the players. Every product is finite, so its compare orders as best_of's keys do.
template <int ENTRIES>
std::uint8_t best_weighted_run(const ZEV_MATCH_ENGINE::QUICK_SIDE& q, const double* weight, const RANDOM_RUN& run)
{
    static_assert(ENTRIES % 4 == 0 && ENTRIES <= squad_size);
    float rest[ENTRIES];
    const RANDOM_FLOATS limit = {25.0f, 25.0f, 25.0f, 25.0f};
    const RANDOM_FLOATS inverse = {1.0f / 25.0f, 1.0f / 25.0f, 1.0f / 25.0f, 1.0f / 25.0f};
    for (int k = 0; k < ENTRIES; k += 4) {
        const RANDOM_FLOATS r = run.draw4(k, limit, inverse);
        std::memcpy(rest + k, &r, sizeof r);
    }
    double product[ENTRIES];
    for (int k = 0; k < ENTRIES; ++k) product[k] = static_cast<double>(rest[k]) * weight[k];
    int best_k = 0;
    double best = product[0];
    for (int k = 1; k < q.outfield_count; ++k) {
        const bool higher = product[k] > best;
        best_k = higher ? k : best_k;
        best = higher ? product[k] : best;
    }
    return q.outfield_slot[best_k];
}

// The same by 256-bit packed instructions (see quick_minute_wide): the products four at a time, the places past
// the players' at minus infinity, the highest product by packed maxima, and the first place that holds it.
template <int ENTRIES>
__attribute__((target("avx2"))) std::uint8_t best_weighted_run_wide(const ZEV_MATCH_ENGINE::QUICK_SIDE& q, const double* weight, const RANDOM_RUN& run)
{
    static_assert(ENTRIES % 4 == 0 && ENTRIES <= squad_size);
    const RANDOM_FLOATS limit = {25.0f, 25.0f, 25.0f, 25.0f};
    const RANDOM_FLOATS inverse = {1.0f / 25.0f, 1.0f / 25.0f, 1.0f / 25.0f, 1.0f / 25.0f};
    const QUICK_DOUBLES none = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    const std::int64_t count = q.outfield_count;
    QUICK_DOUBLES product[ENTRIES / 4];
    // Unrolled, so that each group's places are constants and the products stay in registers.
    #pragma GCC unroll 8
    for (int g = 0; g < ENTRIES / 4; ++g) {
        QUICK_DOUBLES w;
        load4(w, weight + 4 * g);
        const QUICK_DOUBLES p = __builtin_convertvector(run.draw4(4 * g, limit, inverse), QUICK_DOUBLES) * w;
        const QUICK_LONGS place = {4 * g, 4 * g + 1, 4 * g + 2, 4 * g + 3};
        product[g] = place < count ? p : none;
    }
    QUICK_DOUBLES top = product[0];
    #pragma GCC unroll 8
    for (int g = 1; g < ENTRIES / 4; ++g) top = product[g] > top ? product[g] : top;
    const double best = std::max(std::max(top[0], top[1]), std::max(top[2], top[3]));
    std::uint32_t holders = 0;
    #pragma GCC unroll 8
    for (int g = 0; g < ENTRIES / 4; ++g) holders |= static_cast<std::uint32_t>(__builtin_ia32_movmskpd256(reinterpret_cast<QUICK_DOUBLES>(product[g] == best))) << (4 * g);
    return q.outfield_slot[std::countr_zero(holders)];
}

// The player of the highest random_number(25) x his weight (the first on a tie), goalkeepers left out.
std::uint8_t best_weighted_draw(ZEV_MATCH_ENGINE& engine, int side, QUICK_CHOICE choice)
{
    const int draws = engine.quick_lineups[side].outfield_count;
    const ZEV_MATCH_ENGINE::QUICK_SIDE& q = engine.quick_sides[side];
    const int entries = draws <= eleven_columns ? eleven_columns : squad_size;
    if (!q.missing_person && draws > 0 && random_run_ready(entries) && peek_random_run().draws_in_floats()) {
        const RANDOM_RUN run = peek_random_run();
        skip_random_draws(draws);
        const double* weight = choice == choice_foul ? q.foul_weight : q.defender_weight;
        if (engine.wide_minutes)
            return entries == eleven_columns ? best_weighted_run_wide<eleven_columns>(q, weight, run) : best_weighted_run_wide<squad_size>(q, weight, run);
        return entries == eleven_columns ? best_weighted_run<eleven_columns>(q, weight, run) : best_weighted_run<squad_size>(q, weight, run);
    }
    if (!q.missing_person && random_run_ready(draws)) {
        const RANDOM_RUN run = take_random_run(draws);
        const double* weight = choice == choice_foul ? q.foul_weight : q.defender_weight;
        return best_of(engine, side, false, [weight, &run](MATCH_PLAYER&, int k) __attribute__((always_inline)) { return run.draw(k, 25) * weight[k]; });
    }
    if (!random_run_ready(draws)) return best_of(engine, side, false, [choice](MATCH_PLAYER& p, int) { return random_number(25) * p.quick_weights[choice]; });
    const RANDOM_RUN run = take_random_run(draws);
    return best_of(engine, side, false, [choice, &run](MATCH_PLAYER& p, int k) { return run.draw(k, 25) * p.quick_weights[choice]; });
}

}  // namespace

std::uint8_t ZEV_MATCH_ENGINE::choose_foul_player(int side) { return best_weighted_draw(*this, side, choice_foul); }

std::uint8_t ZEV_MATCH_ENGINE::choose_defender(int side) { return best_weighted_draw(*this, side, choice_defender); }

namespace {

// The most draws by 20 that the random player of a pass or a cross tries before giving up.
constexpr int most_player_tries = 120;

}  // namespace

int ZEV_MATCH_ENGINE::random_player_on_pitch(int side)
{
    const std::uint32_t with_person = quick_lineups[side].with_person;
    constexpr int most_tries = most_player_tries;
    if (random_run_ready(most_tries)) {
        const RANDOM_RUN run = peek_random_run();
        for (int tries = 0; tries < most_tries; ++tries) {
            const int n = run.draw(tries, 20);
            if (with_person >> n & 1) {
                skip_random_draws(tries + 1);
                return n;
            }
        }
        skip_random_draws(most_tries);
        return -1;
    }
    for (int tries = 0; tries < most_tries; ++tries) {
        const int n = random_number(20);
        if (with_person >> n & 1) return n;
    }
    return -1;
}

namespace {

// The attack's own draws, from a run of the generator held between the calls that draw through it: a draw tests
// the count taken against the run's room (random_run_room, held with the run) in place of the generator's
// state, and each gives what random_number (or draw above) gives in its turn. A limit the run does not serve
// (0, below 0, past 65,535), or a draw past the room, goes through the generator itself. A call that draws
// through the generator goes through `call`, which gives the generator the draws taken before it and holds the
// run again after it; the draws taken since are given at the end.
class ATTACK_DRAWS {
public:
    ATTACK_DRAWS() = default;
    ATTACK_DRAWS(const ATTACK_DRAWS&) = delete;
    ATTACK_DRAWS& operator=(const ATTACK_DRAWS&) = delete;
    ~ATTACK_DRAWS() { skip_random_draws(taken_); }

    // A limit worked out in the attack.
    [[gnu::always_inline]] std::int32_t number(std::int32_t limit)
    {
        if (taken_ < room_) {
            if (limit >= 1 && static_cast<std::uint32_t>(limit) < small_reciprocal_limits) {
                RANDOM_LIMIT by;
                by.limit = static_cast<std::uint32_t>(limit);
                by.reciprocal = small_reciprocals[static_cast<std::size_t>(limit)];
                return run_.draw(taken_++, by);
            }
            if (limit >= 1 && limit <= 65535) return run_.draw(taken_++, limit);
        }
        return through_generator(limit);
    }
    // A limit known when building (1..65535): its remainder by the compiler's own arithmetic for that divisor.
    template <std::int32_t LIMIT>
    [[gnu::always_inline]] std::int32_t number()
    {
        static_assert(LIMIT >= 1 && LIMIT <= 65535);
        if (taken_ < room_) return run_.draw(taken_++, LIMIT);
        return through_generator(LIMIT);
    }
    [[gnu::always_inline]] bool greater(std::int32_t first_limit, std::int32_t second_limit)
    {
        const std::int32_t first = number(first_limit);
        return first > number(second_limit);
    }
    template <std::int32_t SECOND>
    [[gnu::always_inline]] bool greater(std::int32_t first_limit)
    {
        const std::int32_t first = number(first_limit);
        return first > number<SECOND>();
    }
    template <std::int32_t SECOND>
    [[gnu::always_inline]] bool less(std::int32_t first_limit)
    {
        const std::int32_t first = number(first_limit);
        return first < number<SECOND>();
    }
    // Room for n draws more in the held run, and the run from the next of them: a caller that draws from it
    // says how many it took (take).
    [[gnu::always_inline]] bool ready(int n) const { return room_ - taken_ >= n; }
    [[gnu::always_inline]] RANDOM_RUN next() const { return RANDOM_RUN{run_.entries + taken_, run_.offset}; }
    [[gnu::always_inline]] void take(int n) { taken_ += n; }
    template <class F>
    [[gnu::always_inline]] auto call(F f)
    {
        give_back();
        if constexpr (std::is_void_v<decltype(f())>) {
            f();
            hold();
        } else {
            const auto result = f();
            hold();
            return result;
        }
    }

private:
    [[gnu::always_inline]] void give_back() const { skip_random_draws(taken_); }
    [[gnu::always_inline]] void hold()
    {
        run_ = peek_random_run();
        taken_ = 0;
        room_ = random_run_room();
    }
    [[gnu::always_inline]] std::int32_t through_generator(std::int32_t limit)
    {
        give_back();
        const std::int32_t drawn = drawn_by_generator(limit);
        hold();
        return drawn;
    }

    RANDOM_RUN run_ = peek_random_run();
    int taken_ = 0;
    int room_ = random_run_room();
};

// random_player_on_pitch's tries from the held run, which has room for all of them.
[[gnu::always_inline]] inline int held_player_on_pitch(std::uint32_t with_person, ATTACK_DRAWS& draws)
{
    const RANDOM_RUN run = draws.next();
    for (int tries = 0; tries < most_player_tries; ++tries) {
        const int n = run.draw(tries, 20);
        if (with_person >> n & 1) {
            draws.take(tries + 1);
            return n;
        }
    }
    draws.take(most_player_tries);
    return -1;
}

// best_weighted_draw from the held run where its first case holds (every player of the lineup with a person, room
// for a whole number of packed steps, the run's draws in floats), through the generator otherwise.
[[gnu::always_inline]] inline std::uint8_t held_weighted_draw(ZEV_MATCH_ENGINE& engine, int side, QUICK_CHOICE choice, ATTACK_DRAWS& draws)
{
    const int count = engine.quick_lineups[side].outfield_count;
    const ZEV_MATCH_ENGINE::QUICK_SIDE& q = engine.quick_sides[side];
    const int entries = count <= eleven_columns ? eleven_columns : squad_size;
    if (!q.missing_person && count > 0 && draws.ready(entries) && draws.next().draws_in_floats()) {
        const RANDOM_RUN run = draws.next();
        draws.take(count);
        const double* weight = choice == choice_foul ? q.foul_weight : q.defender_weight;
        if (engine.wide_minutes)
            return entries == eleven_columns ? best_weighted_run_wide<eleven_columns>(q, weight, run) : best_weighted_run_wide<squad_size>(q, weight, run);
        return entries == eleven_columns ? best_weighted_run<eleven_columns>(q, weight, run) : best_weighted_run<squad_size>(q, weight, run);
    }
    return draws.call([&] { return best_weighted_draw(engine, side, choice); });
}

}  // namespace

// One attack of side S: 0 played, 1 the simulation must stop (no player), 2 the match is awarded.
int ZEV_MATCH_ENGINE::quick_attack(int S)
{
    const int D = 1 - S;
    auto fig = [&](int k, int side) { return static_cast<int>(quick_figures[k][side]); };
    TEAM_STATS& attack = team_stats[S];
    TEAM_STATS& defence = team_stats[D];
    QUICK_SIDE& ours = quick_sides[S];
    ATTACK_DRAWS draws;
    // The player of a pass or a cross.
    auto pass_player = [&]() __attribute__((always_inline)) {
        if (draws.ready(most_player_tries)) return held_player_on_pitch(quick_lineups[S].with_person, draws);
        return draws.call([&] { return random_player_on_pitch(S); });
    };
    // Inlined: it runs up to three times an attack.
    auto duel = [&]() __attribute__((always_inline)) {
        return draws.greater(fig(fig_A, S) + fig(fig_B, S), fig(fig_A, D) + fig(fig_B, D));
    };

    // 1. Build-up.
    for (int pass = 0; pass < 3; ++pass) {
        if (pass == 2 && !duel()) break;
        ++attack.passes;
        const int n = pass_player();
        if (n < 0) return 1;
        MATCH_PLAYER& p = player(S, n);
        ++p.stats[stat_passes];
        if (draws.number((fig(fig_A, D) + 200) / 19) < p.ability[ability_passing] + 20) {
            ++attack.passes_completed;
            ++p.stats[stat_passes_completed];
            rate_held(ours, p, n, 40);
        } else {
            rate_held(ours, p, n, -30);
        }
    }
    // 2 and 3. Beating the midfield, then the cross.
    if (duel()) {
        ++attack.attacks;
        const std::uint8_t d = held_weighted_draw(*this, S, choice_defender, draws);
        if (d == 255) return 1;
        MATCH_PLAYER& p = player(S, d);
        if (draws.number(fig(fig_B, D) / 5) < p.ability[ability_tackling] + 15) {
            rate_held(ours, p, d, 40);
            ++attack.tackles_won;
            ++p.stats[stat_challenges_won];
        } else {
            rate_held(ours, p, d, -10);
        }
        ++p.stats[stat_challenges];
        if (duel()) {
            ++attack.crosses;
            const int n = pass_player();
            if (n < 0) return 1;
            MATCH_PLAYER& q = player(S, n);
            ++q.stats[stat_headers];
            if (draws.number((fig(fig_G, D) + 100) / 7) < q.ability[ability_jumping] + 15) {
                ++attack.crosses_won;
                ++q.stats[stat_headers_won];
                rate_held(ours, q, n, 20);
            } else {
                rate_held(ours, q, n, -8);
            }
        }
    }
    // 4. A long ball, and the offside trap.
    if (draws.number<10>() == 0) ++attack.long_balls;
    const std::uint8_t runner = held_weighted_draw(*this, S, choice_foul, draws);
    if (runner != 255) {
        MATCH_PLAYER& p = player(S, runner);
        if (draws.less<2>(trunc_int(p.ability[ability_off_the_ball] + 20))) {
            rate_held(ours, p, runner, -15);
            ++attack.offsides;
            ++p.stats[stat_offsides];
        }
    }
    // 5. Fouls and cards.
    bool set_piece = false;
    bool penalty = false;
    if (draws.greater<1600>(fig(fig_E, D))) {
        ++defence.fouls;
        auto dismiss = [&](MATCH_PLAYER& p) {
            // On the player himself: the side's lineup is filled again from its players.
            put_quick_ratings_back();
            add_rating(p, -250);
            ++p.red_cards;
            ++defence.dismissals;
            p.exit_minute = static_cast<std::int8_t>(std::min<int>(clock, 127));
            send_off(p, true);
            fill_quick_side(*this, D);
            compute_quick_figures(D);
            put_quick_conditions_back(D);
            post(match_event::red_card, p.squad_slot, D);
        };
        if (draws.greater<25000>(fig(fig_E, D))) {
            draws.call([&] {
                const std::uint8_t c = choose_card_player(D, 4);
                if (c != 255) dismiss(player(D, c));
            });
        } else if (draws.greater<1700>(fig(fig_E, D))) {
            draws.call([&] {
                const std::uint8_t c = choose_card_player(D, 2);
                if (c == 255) return;
                MATCH_PLAYER& p = player(D, c);
                rate_quick_player(D, c, -50);
                ++p.yellow_cards;
                ++defence.bookings;
                if (p.yellow_cards >= 2) dismiss(p);
            });
        }
        if (defence.dismissals > 4) return 2;
        if (draws.number<30>() < 29) {
            set_piece = true;
            ++attack.free_kicks;
        } else {
            penalty = true;
        }
    } else if (draws.greater<3000>(fig(fig_B, S))) {
        set_piece = true;
        ++attack.set_pieces;
    }
    // 6 and 7. The margin of the chance.
    double f = 1.0;
    const int earlier = fixture ? fixture->earlier_legs[S] : -1;
    if (attack.goals + earlier > 3) {
        f = attack.goals;
    } else if (attack.goals == 0 && defence.goals == 0) {
        f = clock > 60 ? 0.65 : 0.75;
    }
    if (attack.goals != defence.goals) f *= open_match_cover;
    const int chance = draws.number(fig(fig_B, S));
    const int m = chance - draws.number(set_piece ? trunc_int(f * fig(fig_G, D) * 6.1) : trunc_int(f * fig(fig_A, D) * 4.8));
    if (m > 0) {
        spread<28, attack_buildup>(*this, S);
        if (set_piece) {
            spread<-20, defence_set_piece>(*this, D);
        } else {
            spread<-20, defence_open_play>(*this, D);
        }
    } else {
        spread<-6, attack_buildup>(*this, S);
        if (set_piece) {
            spread<40, defence_set_piece>(*this, D);
        } else {
            spread<40, defence_open_play>(*this, D);
        }
    }
    // 8. The shot.
    if (m <= 0 || draws.number(attack.goals + defence.goals) > 3) return 0;
    if (penalty) ++attack.penalties;
    ++attack.shots;
    const std::uint8_t assist = draws.call([&] { return choose_assist(S, set_piece); });
    const int power = set_piece ? draws.number(fig(fig_F, S)) : draws.number(fig(fig_C, S) * (penalty ? 2 : 1));
    const std::uint8_t shooter = draws.call([&] { return choose_scorer(S, penalty); });
    if (shooter != 255) ++player(S, shooter).stats[stat_shots];
    bool scored = false;
    bool on_target = false;
    if (draws.number<370>() + shot_aim - m < power + 165) {
        on_target = true;
        ++attack.shots_on_target;
        if (shooter != 255) ++player(S, shooter).stats[stat_shots_on_target];
        if (set_piece) {
            spread(*this, S, power, set_piece_attack);
        } else {
            spread(*this, S, power, shot_on_target);
        }
        scored = draws.number((penalty ? 4 : 7) * fig(fig_D, D)) < power + 45;
    }
    if (!scored) {
        // Only a shot he had to stop is to the keeper's credit: one that missed the target was nobody's save.
        if (on_target) spread<save_credit, save>(*this, D);
        if (penalty && shooter != 255) {
            MATCH_PLAYER& taker = player(S, shooter);
            put_quick_ratings_back();
            draws.call([&] { post(match_event::quick_penalty_saved, taker.squad_slot, S); });
            ++taker.stats[stat_penalties_taken];
            rate_quick_player(S, shooter, -500);
        }
        return 0;
    }
    if (shooter != 255) {
        MATCH_PLAYER& scorer = player(S, shooter);
        ++scorer.stats[stat_goals];
        rate_quick_player(S, shooter, 475);
        if (penalty) {
            ++scorer.stats[stat_penalties_taken];
            ++scorer.stats[stat_penalties_scored];
        }
    }
    for (int i = 0; i < quick_lineups[D].count; ++i)
        if (quick_lineups[D].role[i] == role_goalkeeper) ++player(D, quick_lineups[D].slot[i]).stats[stat_goals_conceded];
    const std::int32_t scorer_slot = shooter != 255 ? shooter : -1;
    put_quick_ratings_back();
    draws.call([&] {
        if (penalty) {
            ++attack.penalties_scored;
            post(match_event::quick_penalty_goal, scorer_slot, S);
        } else {
            post(match_event::quick_goal, scorer_slot, S);
        }
    });
    if (set_piece) {
        const int r = draws.number<4>();
        ++attack.set_piece_goals[r <= 1 ? 0 : r == 2 ? 2 : 1];
    }
    if (assist != 255 && assist != shooter) {
        ++player(S, assist).stats[stat_assists];
        rate_quick_player(S, assist, 350);
    }
    ++defence.goals_against;
    ++attack.goals;
    rate_quick_side(S, 75);
    rate_quick_side(D, -67);
    // A goal is a save not made: it costs the keeper, and the defence behind the shot.
    spread<-goal_cost, save>(*this, D);
    const bool golden = fixture && ((fixture->rules & fixture_golden_goal) || (fixture->flags & 0x80));
    if (golden && clock >= 90) golden_goal_scored = 1;
    return 0;
}

void ZEV_MATCH_ENGINE::award_match(int offending_side)
{
    const int S = 1 - offending_side;
    team_stats[offending_side].goals = 0;
    team_stats[S].goals = static_cast<std::int8_t>(std::max<int>(team_stats[S].goals, 3));
    if (!fixture) return;
    fixture->full_time[S] = 3;
    fixture->full_time[offending_side] = 0;
    team_stats[S].goals = 3;
    if (fixture->two_legs() && fixture->earlier_legs[0] + 3 * (S == 0) == fixture->earlier_legs[1] + 3 * (S == 1)) {
        ++fixture->full_time[0];
        ++team_stats[0].goals;
    }
}

void ZEV_MATCH_ENGINE::quick_stop(bool from_minute_91)
{
    if (!fixture) return;
    const std::uint16_t rules = fixture->rules;
    std::int8_t (&pair)[2] = from_minute_91 ? fixture->extra_time : fixture->full_time;
    const bool level = fixture->two_legs()
                           ? team_stats[0].goals + fixture->earlier_legs[0] == team_stats[1].goals + fixture->earlier_legs[1]
                           : team_stats[0].goals == team_stats[1].goals;
    if (level && (fixture->two_legs() || (rules & (fixture_quick_shootout | fixture_extra_time | fixture_played_shootout | fixture_golden_goal))))
        ++team_stats[0].goals;
    set_goals(pair);
    if (!from_minute_91) {
        // Goals by period stay consistent: no extra time was played.
        fixture->extra_time[0] = fixture->extra_time[1] = -1;
        if (fixture->half_time[0] < 0) set_goals(fixture->half_time);
    }
}

void ZEV_MATCH_ENGINE::set_quick_level()
{
    for (int k = fig_A; k <= fig_C; ++k) {
        const double mean = 0.5 * (quick_figures[k][0] + quick_figures[k][1]);
        quick_level[k] = mean >= 1 ? ordinary_figures[k] / mean : 1.0;
        for (auto& figure : quick_figures[k]) figure = static_cast<std::int16_t>(std::min(trunc_int(figure * quick_level[k]), 32767));
    }
}

void ZEV_MATCH_ENGINE::simulate_quick_match()
{
    // Started after play began it goes on from the current minute and period with the goals so far.
    int minute_now = clock / ticks_per_minute;
    if (period_end != first_half_end && period_end != second_half_end && period_end != extra_first_half_end &&
        period_end != extra_second_half_end)
        return;
    clock = static_cast<std::int16_t>(minute_now);
    const std::uint16_t rules = fixture ? fixture->rules : 0;
    auto draw_shootout = [&] {
        if (!(rules & (fixture_quick_shootout | fixture_played_shootout)) || !fixture) return;
        draw_quick_shootout_score();
    };
    const CLUB* home = fixture ? fixture->home : nullptr;
    const CLUB* away = fixture ? fixture->away : nullptr;
    quick_edge.open_lift = !fixture || fixture->comp_id < 0 || fixture->kind == 1 || fixture->kind == 9;
    quick_edge.modest_home = home && home->reputation < 2500;
    const int fame = (home ? home->reputation : 0) - (away ? away->reputation : 0);
    quick_edge.fame_step = static_cast<std::uint8_t>(fame > 1250 ? 3 : fame > 750 ? 2 : fame > 250 ? 1 : 0);
    // Who is on the pitch changes only at a dismissal, which fills that side's lineup again.
    fill_quick_side(*this, 0);
    fill_quick_side(*this, 1);
    bool ended = false;
    while (!ended) {
        compute_quick_figures(0);
        compute_quick_figures(1);
        if (quick_level[0] <= 0) set_quick_level();
        for (int k = fig_A; k <= fig_D; ++k) {
            const int other = quick_figures[k][1];
            if (quick_figures[k][0] < 0.5 * other) quick_figures[k][0] = static_cast<std::int16_t>(trunc_int(0.5 * other));
            if (quick_figures[k][0] > 2 * other) quick_figures[k][0] = static_cast<std::int16_t>(std::min(2 * other, 32767));
        }
        const int first = random_number(2) == 1 ? 0 : 1;
        int stop = 0;
        for (int turn = 0; turn < 2 && !golden_goal_scored; ++turn) {
            const int S = turn == 0 ? first : 1 - first;
            stop = quick_attack(S);
            if (stop == 2) award_match(1 - S);
            if (stop) break;
        }
        ++clock;
        if (stop) {
            quick_stop(clock >= 91);
            period_end = clock >= 91 ? 1 : 0;
            break;
        }
        if (golden_goal_scored) {
            if (fixture) set_goals(fixture->extra_time);
            period_end = 1;
            break;
        }
        const bool two_legs = fixture && fixture->two_legs();
        const int h0 = two_legs ? fixture->earlier_legs[0] : 0;
        const int a0 = two_legs ? fixture->earlier_legs[1] : 0;
        const int H = team_stats[0].goals;
        const int A = team_stats[1].goals;
        const bool level = H + h0 == A + a0;
        switch (clock) {
        case 45:
            period_end = second_half_end;
            if (fixture) set_goals(fixture->half_time);
            break;
        case 90:
            if (fixture) set_goals(fixture->full_time);
            period_end = extra_first_half_end;
            if (!level) {
                ended = true;
            } else if ((rules & fixture_golden_goal) || (rules & fixture_extra_time)) {
                // extra time
            } else if (two_legs && !(rules & (fixture_no_away_goals | fixture_away_goals_in_extra_time)) && h0 != A) {
                ended = true;
            } else {
                draw_shootout();
                ended = true;
            }
            if (ended) period_end = 0;
            break;
        case 105:
            period_end = extra_second_half_end;
            break;
        case 120: {
            if (fixture) set_goals(fixture->extra_time);
            bool shootout = level;
            if (two_legs && (rules & fixture_away_goals_in_extra_time)) shootout = shootout && A == h0;
            if (shootout) draw_shootout();
            ended = true;
            period_end = 1;
            break;
        }
        default:
            break;
        }
    }
    put_quick_ratings_back();
    quick_sides[0].ratings_held = quick_sides[1].ratings_held = false;
    // The aggregate of two legs.
    if (fixture && fixture->two_legs()) {
        const std::int8_t* goals = period_end == 1 && fixture->extra_time[0] >= 0 ? fixture->extra_time : fixture->full_time;
        fixture->earlier_legs[0] = static_cast<std::int8_t>(fixture->earlier_legs[0] + goals[0]);
        fixture->earlier_legs[1] = static_cast<std::int8_t>(fixture->earlier_legs[1] + goals[1]);
    }
    // Injuries.
    if (fixture && fixture->comp_id != comp_simulated_stats) {
        const bool friendly = fixture->comp_id < 0 || fixture->kind == 1 || fixture->kind == 9;
        for (MATCH_PLAYER& p : players) {
            if (!p.on_pitch() || !p.person || !p.player) continue;
            const int k = p.condition < 6750 ? 20 : p.condition < 8000 ? 10 : 5;
            // The proneness to injury is the record's byte 34.
            if (random_at_least(2 * p.player->hidden_33[1] + k, 400)) {
                const int severity = random_number(friendly ? 91 : 102);
                const int e = random_number(10);
                apply_injury(p, e == 0 ? 1 : e <= 3 ? 3 : e <= 6 ? 4 : 5, severity);
            }
        }
    }
    // Ratings.
    for (int side = 0; side < 2; ++side) {
        for (int n = 0; n < squad_size; ++n) {
            MATCH_PLAYER& p = player(side, n);
            if (!p.person) continue;
            if (fixture && fixture->comp_id == comp_simulated_stats && n < 11 && p.club) {
                const double factor = 1 + 0.00002 * ((p.match_ability - 40) * 50 - (p.club->reputation * 1.6 - 6000));
                p.match_rating = static_cast<std::int16_t>(std::clamp(trunc_int(p.match_rating * factor), 3500, 12000));
            }
            p.rating_byte = static_cast<std::uint8_t>(std::clamp(trunc_int((p.match_rating + 6000) * 0.0004 + 1.83), 1, 10));
            p.period_condition = p.condition;
        }
        TEAM_STATS& stats = team_stats[side];
        if (stats.passes < 10) {
            stats.passes = 20;
            stats.passes_completed = static_cast<std::int16_t>(12 + random_number(6));
        } else if (stats.passes == stats.passes_completed) {
            stats.passes_completed = static_cast<std::int16_t>(stats.passes_completed - (1 + random_number(3)));
        }
        std::fill(std::begin(stats.player_totals), std::end(stats.player_totals), 0);
        for (int n = 0; n < squad_size; ++n)
            for (int k = 0; k < match_stat_count; ++k)
                stats.player_totals[k] = static_cast<std::int16_t>(stats.player_totals[k] + player(side, n).stats[k]);
    }
}
