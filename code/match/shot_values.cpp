// What a shot is worth before it is struck (its type, value, accuracy and the event that announces it), and
// the goalkeeper's answer when it reaches him.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/random.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/match/shot.h"

namespace {

// Kinds outside 0 to 62 count as 0, so a type still at -1 never reads outside the table.
int action_value(const MATCH_PLAYER& p, int kind) { return kind >= 0 && kind < 63 ? p.action_values[kind] : 0; }

// Saturates rather than wraps: 40000 becomes 32767, so a very high score cannot turn negative.
std::int16_t to_int16(long long v) { return static_cast<std::int16_t>(std::clamp<long long>(v, -32768, 32767)); }

// The event of a shot type: normal, from long range, from a narrow angle (which wins).
int shot_event(int type, bool long_range, bool narrow)
{
    struct ROW {
        int type, normal, distant, angled;
    };
    // Type 53 has 0 as its normal event because it draws one of two other events before row.normal
    // is reached.
    static constexpr ROW rows[] = {{3, 8082, 8106, 8120},  {5, 8081, 8105, 8119},  {22, 8070, 8098, 8112}, {23, 8089, 8109, 8123},
                                   {24, 8083, 8107, 8121}, {25, 8086, 8108, 8122}, {26, 8073, 8099, 8113}, {27, 8075, 8101, 8115},
                                   {28, 8077, 8103, 8117}, {29, 8078, 8104, 8118}, {53, 0, 8111, 8125},    {57, 8092, 8110, 8124}};
    // Types 51 and 58 have one event each, whatever the distance or angle.
    if (type == 51) return 8063;
    if (type == 58) return 8093;
    for (const ROW& row : rows) {
        if (row.type != type) continue;
        if (narrow) return row.angled;
        if (long_range) return row.distant;
        if (type == 53) return random_number(3) < 2 ? 8126 : 8637;
        return row.normal;
    }
    return 8065;
}

}  // namespace

// Even sides attack the last row and odd sides row 0; the lowest bit of side alone decides.
int attacked_goal_row(const MATCH_PLAYER& p) { return (p.side & 1) == 0 ? pitch_rows - 1 : 0; }

// The argument names the side that owns the area, so the opponent's number is passed here.
bool in_attacking_area(const MATCH_PLAYER& p) { return p.in_penalty_area((p.side & 1) == 0 ? 1 : 0); }

// The whole position code must equal 0x1. A null keeper, or one without an engine, fails the test,
// and get_shot_score then treats the goal as empty.
bool is_real_keeper(const MATCH_PLAYER* k) { return k && k->engine && k->engine->get_slot_position_code(*k) == 0x1; }

// type_byte goes in as the wanted type and comes out as the type struck; read as signed, 0xFF is
// -1 and leaves the choice to step 5. Value and accuracy are built side by side and clamped at the
// end, accuracy into shot_accuracy. The penalty and the given-up shot return earlier and do not
// touch shot_accuracy. The player must already belong to an engine, which is used unchecked.
std::int16_t MATCH_PLAYER::get_shot_score(std::uint8_t& type_byte, std::int16_t& event)
{
    ZEV_MATCH_ENGINE& e = *engine;
    const int own = side & 1;
    const int goal_row = attacked_goal_row(*this);
    const float dist = get_zone_distance(4, goal_row);
    const int creativity = tick_creativity;
    MATCH_PLAYER* keeper = e.get_goalkeeper(1 - own);
    const bool real_keeper = is_real_keeper(keeper);
    int type = static_cast<std::int8_t>(type_byte);

    // 1. How the goalkeeper's place favours a chip.
    int k = (-5 - creativity) * 2;
    // A real keeper off both end rows turns k positive: with creativity 3 it goes from -16 to 16,
    // or to 13 when he is within one zone. Step 5 multiplies k by 20 or 22, so 13 adds 286 to the
    // bound of type 27.
    if (keeper && keeper->zone_y != 0 && keeper->zone_y != pitch_rows - 1 && real_keeper) {
        k = (creativity + 5) * 2;
        if (keeper->get_zone_distance(zone_x, zone_y) <= 1.0f) k -= creativity;
    }
    // Narrowing to a byte changes nothing up to creativity 58, where k is 126.
    k = static_cast<std::int8_t>(k);

    // 2. A penalty.
    if (type == 51) {
        event = 8063;
        type_byte = 51;
        return to_int16(random_number(5 * action_value(*this, 51)) + 150);
    }
    // A shot that cannot be taken still leaves a valid type and event behind; the score of -1000
    // marks it as hopeless.
    auto give_up = [&]() {
        type_byte = 22;
        event = 8065;
        return std::int16_t{-1000};
    };
    const bool facing_goal = can_play_to_goal();
    // Type 53 is kept as handed in; neither the situation nor his own choice may replace it.
    if (type != 53) {
        // 4. The ball played at the goal mouth, or through on the goalkeeper.
        if (action_kind == 59) {
            type = 57;
        } else {
            if (facing_goal && e.ball_state < 3) {
                // He is nearer the attacked goal than the keeper. That alone opens the test for
                // type 58, even when the creativity draw fails.
                const bool beyond = keeper && (own == 0 ? zone_y > keeper->zone_y : zone_y < keeper->zone_y);
                if (creativity > random_number(3) || beyond) {
                    const int keeper_goal_row = own == 0 ? 0 : pitch_rows - 1;
                    const bool through = (keeper && keeper->busy_ticks > 1 && in_attacking_area(*this)) || !real_keeper ||
                                         (keeper->get_zone_distance(4, keeper_goal_row) >= 2.0f && keeper->get_zone_distance(zone_x, zone_y) > 1.0f) ||
                                         (random_number(time_on_ball) > random_number(2000) && dist < 1.5f);
                    // Replaces a type the caller asked for as well as an open one, and step 5 is
                    // then skipped because type is no longer negative.
                    if (through) type = 58;
                }
            }
            // 5. His own choice by the ball's state.
            if (type < 0) {
                int best = 0;
                bool any = false;
                auto candidate = [&](int kind, int value) {
                    // The highest draw wins, not the highest value, so a weaker kind can still be
                    // chosen. The first candidate is taken even with a negative draw, and a tie
                    // keeps the earlier one.
                    const std::int16_t draw = static_cast<std::int16_t>(random_number(value));
                    if (!any || draw > best) {
                        best = draw;
                        type = kind;
                        any = true;
                    }
                };
                auto value_29 = [&]() {
                    // Drawn in its own statement, since the language does not fix the order of two
                    // calls within one expression. A value of 300 with draws of 200 and 50 gives
                    // 150.
                    const int a = random_number(500);
                    return action_value(*this, 29) - a + random_number(150);
                };
                switch (e.ball_state) {
                case 0:
                    if (!facing_goal) return give_up();
                    candidate(22, action_value(*this, 22));
                    candidate(26, action_value(*this, 26) + 20 * k);
                    if (dist >= 1.5f) candidate(28, action_value(*this, 28));
                    candidate(29, value_29());
                    candidate(23, action_value(*this, 23));
                    break;
                case 1:
                    if (!facing_goal) return give_up();
                    candidate(27, action_value(*this, 27) + 22 * k);
                    candidate(29, value_29());
                    candidate(22, action_value(*this, 22));
                    candidate(25, action_value(*this, 25));
                    break;
                case 2:
                case 3:
                    // States 2 and 3 share their candidates when he can play to goal. When he
                    // cannot, state 3 still allows type 5 but state 2 gives up.
                    if (facing_goal) {
                        candidate(27, action_value(*this, 27) + 22 * k);
                        candidate(24, action_value(*this, 24));
                    } else if (e.ball_state == 3) {
                        type = 5;
                    } else {
                        return give_up();
                    }
                    break;
                case 4: type = facing_goal ? 3 : 5; break;
                default: return give_up();
                }
            }
        }
    }

    // 6. The value and accuracy, worn down by tiredness and lifted by momentum.
    const int worn = 10000 - static_cast<int>(condition);
    // Tiredness grows with the square of what is missing: condition 9000 gives a bound of 20, 7000
    // gives 180 and 4000 gives 720.
    const int T = random_number(static_cast<int>(static_cast<long long>(worn) * worn / 50000));
    const int M = static_cast<int>(momentum);
    const int base = time_on_ball;
    int accuracy = 0;
    int value = 0;
    if (type == 58) {
        // Type 58 feels a fifth of tiredness and momentum. With T 180, M 100 and 40 on the ball,
        // value gains 20 - 36 + 40 = 24 before the two small draws.
        const int T5 = T / 5;
        accuracy = base / 2 - random_number(T5) + 210;
        accuracy += random_number(M / 5);
        value = action_value(*this, 58) + M / 5 - T5 + base + random_number(10);
        value -= random_number(10);
    } else {
        accuracy = type == 53 ? 0 : base / 2 + M - T;
        value = action_value(*this, type) - random_number(T);
        value += random_number(M);
        auto awkward = [&]() {
            // An ability of 10 gives a bound of -3330 and 14 gives -662, so the loss shrinks to
            // almost nothing as the ability nears 15.
            for (const int a : {ability_agility, ability_balance, ability_technique})
                if (ability[a] < 15.0f) value += random_number(static_cast<int>(ability[a] * 667 - 10000));
        };
        if (type == 5 && e.ball_state == 4) {
            accuracy -= 300;
            awkward();
            // Flair pays for the awkward position: 15 gives +50 here and 10 gives -100.
            value += 30 * tick_flair - 400;
        } else if (type == 5 && e.ball_state == 3) {
            accuracy -= 250;
            awkward();
            value += 20 * (tick_flair - 15);
        }
        if (type == 57) {
            // Agility softens the loss: 10 leaves 125, times 3 in ball state 0, for a bound of
            // 375. The same draw comes off value and accuracy.
            const int r = random_number(static_cast<int>((200 - 7.5 * ability[ability_agility]) * (3 - e.ball_state)));
            value -= r;
            accuracy -= r;
        } else if (e.ball_state == 3) {
            const int r = random_number(400);
            value -= r;
            accuracy -= r;
        }
        // What has been gathered so far becomes the bound of one last draw, so a high value makes
        // a good shot likelier, not certain. Type 58 keeps its sum without this draw.
        const int from_base = random_number(base);
        value = from_base + random_number(value);
    }

    // 7. The angle from outside the goal's columns.
    bool narrow = false;
    if (zone_x < 3 || zone_x > 5) {
        // Rows to the goal line over columns from the centre; the divisor is at least 2, as
        // columns 3 to 5 are excluded. Attacking row 0 from column 2, zone_y 0 gives a = 0.5,
        // which is narrow, with p = 740 - 540 = 200; zone_y 1 gives a = 1 and the floor of 25.
        const double a = (own == 0 ? 12.0 - zone_y : zone_y + 1.0) / std::abs(4 - zone_x);
        narrow = a * a < 0.3;
        int p = std::max(25, static_cast<int>(740 - 2160 * a * a));
        if (type == 58) p /= 3;
        // The floor of 1 prevents a division by zero. With p 200 and technique 10 the bound is
        // 100.
        value -= random_number(static_cast<int>(5.0 * p / std::max(1.0f, ability[ability_technique])));
        accuracy -= p / 2;
    }

    // 8. From long range the weather and the ground shake the ball.
    const bool long_range = dist > 2.2f && !in_attacking_area(*this);
    if (long_range) {
        // Wind touches these four types and the ground type 22. In each wind case the loss is
        // drawn from a larger bound than the gain.
        if (type == 23 || type == 26 || type == 27 || type == 29) {
            const int r = e.weather.wind;
            if (r == 2) value += random_number(2) - random_number(5);
            if (r == 3) value += random_number(5) - random_number(10);
            if (r == 4) value += random_number(10) - random_number(15);
        } else if (type == 22) {
            if (e.ground_condition == 2) value += random_number(4);
            if (e.ground_condition == 32) value += random_number(5) - random_number(5);
        }
    }

    // 9. An empty goal.
    if (!real_keeper) {
        // Added after the draw of step 6, so an open goal lifts even a poor draw.
        value += random_number(500);
        accuracy += 250;
    }

    // 10. The distance.
    const bool beside_post = (zone_y == 0 || zone_y == pitch_rows - 1) && std::abs(zone_x - 4) == 1;
    // Types 3 and 57 fade fastest with distance. On an end row, one column from the centre, he is
    // spared this and goes on to the later branches.
    if ((type == 3 || type == 57) && dist >= 1.0f && !beside_post) {
        // Distance 1 gives 6561 / 3 = 2187; distance 2 would give 21845 and is held at 15000.
        const int p = static_cast<int>(std::min(15000.0, std::pow(dist + 2.0, 8) / 3.0));
        value -= random_number(p);
        accuracy -= p / 2;
    } else if (dist == 0.0f) {
        value += 200;
        accuracy += 200;
    } else if (dist == 1.0f) {
        value += 100;
        accuracy += 100;
    } else if (dist > 1.5f) {
        // At distance 2.5 p is about 2187, which makes q 1093 for most types, 145 for type 53 and
        // 109 for type 58.
        const int p = static_cast<int>(std::min(30000.0, std::pow(0.6 * dist + 1.5, 7)));
        const int q = type == 58 ? p / 20 : type == 53 ? p / 15 : p / 2;
        // Skill cuts the loss of value to a fifth at best: flair and long shots adding up to 24
        // leave 0.4, and 32 reaches the floor. The loss of accuracy ignores f.
        const double f = std::max(0.2, type == 53 ? 1.0 - 0.05 * ability[ability_set_pieces]
                                                  : 1.0 - 0.025 * (tick_flair + ability[ability_long_shots]));
        accuracy -= q / 2;
        value -= random_number(std::min(30000, static_cast<int>(q * f)));
    }

    // 11. The event.
    event = static_cast<std::int16_t>(shot_event(type, long_range, narrow));
    type_byte = static_cast<std::uint8_t>(type);
    shot_accuracy = to_int16(accuracy);
    return to_int16(value);
}

// Both outputs are cleared before the first return. save_kind tells how the keeper is placed
// against the ball, h is drawn from a bound fitted to that and to the shot's type, and a spill may
// redraw it. A keeper who is passed or outside his area has h 0 but still scores from L, whereas
// the early returns give 0.
std::int16_t MATCH_PLAYER::get_save_score(int column, int row, bool high, int type, std::uint8_t& save_kind, std::uint8_t& spill)
{
    save_kind = 0;
    spill = 0;
    if (!engine) return 0;
    ZEV_MATCH_ENGINE& e = *engine;
    const int L = action_values[high ? 40 : 39];
    const float G = get_zone_distance(e.ball_cell_x, e.ball_cell_y);
    const int A = match_ability;
    // A better keeper earns a floor more often: when his draw beats one from 285, X of 300 gives
    // 90 plus a draw from 210; otherwise the draw is from the whole 300.
    auto standard = [&](int X) {
        const int a = random_number(A);
        if (a > random_number(285)) return static_cast<int>(0.3 * X + random_number(static_cast<int>(0.7 * X)));
        return random_number(X);
    };
    if (busy_ticks > 1 || e.get_slot_position_code(*this) != 0x1) return 0;
    const int K = L + 220;
    const int goal_row = (side & 1) == 0 ? 0 : pitch_rows - 1;
    int h = 0;
    if (type == 51) {
        // The bound is itself cut by a draw, so penalties lean towards low scores: K 400 and an
        // inner draw of 100 leave 300 to draw from.
        h = random_number(K - random_number(K));
    } else if (std::abs(row - goal_row) < std::abs(zone_y - goal_row)) {
        // The ball's row is already nearer his goal than he is, so he is passed and h stays 0.
        save_kind = 1;
    } else if (!in_penalty_area(side & 1)) {
        save_kind = 3;
    } else if (!keeper_can_reach(column, row)) {
        save_kind = 2;
        // h may fall below zero here, which pulls the final score under its base.
        h = standard(K) - 200;
    } else {
        const bool on_line = zone_y == goal_row;
        // Being close helps him against types 26 and 27; being far helps against the ordinary
        // shots.
        const int close = G < 1.0f ? 100 : 0;
        const int far = G > 2.1f ? static_cast<int>(0.35 * A) + 10 : 0;
        if (!on_line) {
            // Off his line most bounds are smaller: with L 180, type 27 is drawn from 200 here
            // against 525 on the line.
            const int F = L + 70;
            if (type == 3 || type == 5) {
                h = standard(F);
            } else if (type == 26) {
                save_kind = 4;
                h = standard(F) + close;
            } else if (type == 27) {
                save_kind = 4;
                h = standard(L + 20) + close;
            } else {
                h = standard(K) + far;
            }
        } else if (type == 26) {
            h = standard(K + 75) + close;
        } else if (type == 27) {
            h = standard(K + 125) + close;
        } else {
            h = standard(K) + far;
        }
    }
    const int M = random_number(static_cast<int>(2 * ability[ability_reflexes] + stats[stat_goals_conceded] + 10));
    // Within two zones the bound is positive and grows with ball_flight: G 1 and flight 3 give 30.
    // Better reflexes raise M and make a spill rarer; a spill redraws h from itself.
    if (random_number(static_cast<int>((2.0f - G) * e.ball_flight * 10)) >= M) {
        spill = 1;
        h = standard(h);
    }
    // L 180 and h 280 give 30 + 160 + 20 = 210.
    return to_int16(static_cast<int>(L / 6 + h * 4.0 / 7.0 + 20));
}
