// A player's move of a step (sometimes two) towards a cell: turning, the step, the markers who follow, the
// holder's run against a challenge with its outcome, the commentary on where he goes, fatigue and a loose
// ball picked up on the way; and the step back towards his own goal.
#include <algorithm>
#include <cstdlib>

#include "base/random.h"
#include "base/report.h"
#include "code/database/records/people_records.h"
#include "code/match/match_engine.h"
#include "code/match/match_event_ids.h"
#include "code/match/play_common.h"

using namespace ball_play;

namespace {

constexpr std::int8_t no_side = -1;

int clamp_momentum(int m) { return std::clamp(m, -200, 200); }

int step_towards(int from, int to) { return from < to ? from + 1 : from > to ? from - 1 : from; }

bool is_wide(int column) { return column <= 1 || column >= 7; }

bool dismissal(int offence) { return offence >= offence_second_booking && offence <= offence_own_action_red; }

int pressure_byte(const MATCH_PLAYER& p) { return p.person ? p.person->personal_89[1] : 10; }

// A morale change of the delta; his values follow when it changed.
void shift_morale(MATCH_PLAYER& p, int delta)
{
    if (p.change_morale(delta)) p.calculate_match_values(false);
}

void add_stat(MATCH_PLAYER& p, int index)
{
    if (p.stats[index] < 255) ++p.stats[index];
}

// What a step over the distance costs on this ground, in this weather, for his roles and instructions.
float move_cost(const ZEV_MATCH_ENGINE& e, const MATCH_PLAYER& p, float distance)
{
    double m;
    switch (e.ground_condition) {
    case 1: m = 1.4; break;
    case 2: m = 1.2; break;
    case 4: m = 1.05; break;
    case 8: m = 1.45; break;
    case 16: m = 1.05; break;
    case 32: m = 1.15; break;
    case 64: m = 1.1; break;
    default: m = 1.0; break;
    }
    const int severity = e.weather.wind;
    if (severity == 3) m *= 1.05;
    if (severity == 4) m *= 1.1;
    const double stamina = p.ability[ability_stamina];
    double d = m * distance * (7.0 - (stamina * 0.5 + 15.0) / 6.0);
    const int code = e.get_slot_position_code(p);
    const int second = e.get_slot_second_code(p);
    if (code != second) {
        if (std::abs(position_row(code) - position_row(second)) < 2) {
            d *= ((code | second) & 0x4) ? 1.15 - 0.005 * stamina : 1.2 - 0.005 * stamina;
        } else {
            d *= 1.25 - 0.005 * stamina;
        }
    }
    const std::uint64_t orders = ball_play::player_instructions(p);
    if ((orders & 0x8000) || ((orders & 0x2000) && (e.formations[p.side & 1].get_team_instructions() & 0x100))) d *= 1.55 - 0.025 * stamina;
    return static_cast<float>(d);
}

// The commentary on a run now and then: where on the pitch he carries the ball, with the yards to goal.
void post_run_commentary(ZEV_MATCH_ENGINE& e, const MATCH_PLAYER& h)
{
    const int own = h.side & 1;
    const int row = own == 0 ? h.zone_y : pitch_rows - 1 - h.zone_y;
    const int column = own == 0 ? h.zone_x : pitch_columns - 1 - h.zone_x;
    const int y = yards(h.get_zone_distance(4, attacked_goal_row(own)));
    const bool left = column <= 1;
    const bool right = column >= 7;
    int id = 0;
    if (row >= 8) {
        if (in_attacking_area(h)) return;
        id = left ? 8544 : right ? 8546 : 8545;
    } else if (row <= 3) {
        id = left ? 8538 : right ? 8540 : 8539;
    } else if (left) {
        id = 8541;
    } else if (right) {
        id = 8543;
    } else if (column >= 3 && column <= 5 && (row == 5 || row == 6) && random_number(2) != 0) {
        id = 8542;
    }
    if (id) e.post(id, h.event_number(), own, -1, -1, y);
}

// The event of a holder who keeps the ball against the challenger.
int challenger_event(const MATCH_PLAYER& h, const MATCH_PLAYER& d)
{
    if (is_keeper(d)) return in_attacking_area(h) ? 8021 : 8536;
    const float acceleration = h.ability[ability_acceleration];
    if ((acceleration > 15.0f || acceleration - d.ability[ability_acceleration] > 10.0f) &&
        random_less(static_cast<int>(h.ability[ability_dribbling]), 30))
        return 8563;
    return 8010;
}

// What is said of a run that keeps the ball with nobody near: where he steps from the old cell to the new.
int place_event(const MATCH_PLAYER& h, int ox, int oy, int nx, int ny)
{
    const int own = h.side & 1;
    const bool home = own == 0;
    if (in_attacking_area(own, nx, ny) && !in_attacking_area(own, ox, oy)) return 8016;
    const int goal_row = attacked_goal_row(own);
    if (is_wide(nx) && ny == goal_row && oy != goal_row) return 8534;
    if (home ? (ny == 6 && oy < 6) : (ny == 5 && oy > 5)) return 8017;
    if (home ? (oy < 6 && ny < oy) : (oy >= 6 && ny > oy)) return 8020;
    if (in_attacking_third(own, oy) && (ox < 2 || ox > 6) && !is_wide(nx)) return 8014;
    if (is_wide(nx) && (home ? (nx < ox && nx < 2) : (nx > ox && nx > 6))) return 8018;
    if (is_wide(nx) && (home ? (nx > ox && nx > 6) : (nx < ox && nx < 2))) return 8019;
    const MATCH_PLAYER* marker = h.marker_count > 0 ? h.markers[0] : nullptr;
    if (marker && marker->zone_x == ox && marker->zone_y == oy && random_number(3) < marker->tick_positioning && marker->busy_ticks < 2)
        return 8562;
    if (h.action_kind == 17 || h.action_kind == 18) return 8012;
    if (in_attacking_area(own, ox, oy)) return 8401;
    return in_attacking_third(1 - own, oy) ? 8403 : 8402;
}

// The referee blows for the challenger's foul on the holder's run: the events, the cards, a penalty or free
// kick for the holder's side at his cell, and the feelings it stirs.
void whistle_run_foul(ZEV_MATCH_ENGINE& e, MATCH_PLAYER& d, MATCH_PLAYER& h, int kind, MATCH_OFFICIAL::VERDICT& verdict, bool professional)
{
    const int dside = d.side & 1;
    const int hside = h.side & 1;
    const float factor = e.referee_punish_foul(d, &h, verdict, professional, false);
    const int o = verdict.offence;
    const int severity = verdict.severity;
    const bool told = verdict.exaggerated;
    h.post_pair(challenge_foul_event(kind), d, &h);
    const int card = e.whistle_card_event(o, severity, true);
    note_foul_reaction(e, d, h, verdict);
    const bool penalty = o != offence_indirect && in_own_area(d);
    if (penalty) {
        e.restart_kind = 5;
        e.penalty_winner = &h;
        add_rating(d, -500);
        if (!card) {
            const int r = random_number(4);
            if (r == 0) e.post(match_event::move_425, 255, hside);
            if (r == 1) e.post(match_event::move_428, 255, hside);
        }
        if (random_number(pressure_byte(d) + 6) == 0) shift_morale(d, -random_number(8));
        e.post(match_event::penalty, 255, hside);
    } else {
        e.restart_kind = static_cast<std::int8_t>(o == offence_indirect ? 7 : 6);
    }
    if (told && (kind == 44 || kind == 47)) {
        h.post_pair(kind == 44 ? 8665 : 8666, h, &d);
        if (dismissal(o) || penalty) d.stats[stat_incident] = 1;
    }
    if (card) {
        if (random_number(4) == 0) {
            if (random_number(20) < random_number(severity) && nation_of_group_8(h.club)) e.post(match_event::whistle_437, 0, 0);
            e.post(match_event::whistle_457, d.event_number(), dside);
        }
        e.post(card, d.event_number(), dside);
    }
    if (dismissal(o)) e.send_off(d, false);
    if (!penalty) {
        MATCH_PLAYER* taker = e.choose_restart_taker(hside, e.restart_kind, nullptr);
        if (taker && o == offence_indirect) {
            e.post(match_event::interception_674, taker->event_number(), hside);
        } else {
            e.post(match_event::free_kick, 255, hside);
        }
        if (taker && !told && h.in_attacking_four_rows()) {
            if (e.restart_kind == 6) e.post(is_wide(h.zone_x) ? 8671 : 8672, taker->event_number(), hside);
            if (e.restart_kind == 7 && !in_attacking_area(h)) e.post(match_event::move_673, taker->event_number(), hside);
        }
    }
    if (!is_foul_play_kind(kind)) {
        const bool grave = dismissal(o) || penalty;
        if (told) {
            e.post(match_event::move_413, h.event_number(), hside);
            if (o == offence_sent_off || o == offence_professional_red) d.stats[stat_incident] = 1;
            if (grave && random_number(2) == 0) e.post(match_event::whistle_409, 255, dside);
        } else if (random_number(9) == 0) {
            e.post(match_event::whistle_415, 255, dside);
            if (random_number(3) == 0) e.post(match_event::whistle_416, 255, dside);
            if (grave && random_number(2) == 0) e.post(match_event::whistle_409, 255, dside);
        }
    }
    e.spread_agitation(d, factor);
    d.react_to_incident(false);
    e.ball_cell_x = h.zone_x;
    e.ball_cell_y = h.zone_y;
    e.possession_side = static_cast<std::int8_t>(hside);
    e.ball_holder = nullptr;
    add_rating(d, -25);
}

// The challenger took the ball from the holder's run by the margin (`told`: the holder made the most of
// it): the appeal or the challenge's event, the ball won or knocked loose, the credit, the holder's busy
// ticks.
void win_run_challenge(ZEV_MATCH_ENGINE& e, MATCH_PLAYER& h, MATCH_PLAYER& d, int k, int margin, bool told, bool booking, int first,
                       bool momentum_flag)
{
    const int dside = d.side & 1;
    const int hx = h.zone_x;
    const int hy = h.zone_y;
    // 1, 2. An appeal for a penalty, or the event of the challenge.
    if ((is_foul_play_kind(k) || told || random_number(d.away_fans_regard) < -10) && in_own_area(d) && random_number(2) == 0) {
        d.post_pair(challenge_foul_event(k), d, &h);
        const int r = random_number(50);
        e.post(r <= 10 && (r & 1) == 0 ? 8427 : r == 1 ? 8426 : 8424, 255, h.side & 1);
    } else {
        switch (k) {
        case 1:
            if (!d.handle_won_ball(clamp16(margin))) return;
            break;
        case 19:
        case 33:
        case 45: d.post_pair(8034, d, &h); break;
        case 34:
        case 44: d.post_pair(8528, d, &h); break;
        case 41: d.post_pair(8033, d, &h); break;
        case 42:
        case 43: d.post_pair(8036, d, &h); break;
        default: break;
        }
    }
    // 3, 4. The ball is his; a holder beaten in his own area pays for it.
    d.take_possession();
    if (in_own_area(h)) {
        add_rating(h, -250);
        if (random_number(pressure_byte(h) * 30 + 20) == 0) shift_morale(h, -random_number(3));
    }
    // 5..7. Won cleanly, or knocked loose.
    d.momentum = static_cast<float>(clamp_momentum(margin - 200));
    const int threshold = k == 19 ? 400 : (k == 33 || k == 45) ? 250 : 100;
    bool loose = false;
    if (d.momentum < threshold && e.ball_state != 4 && e.ball_state != -1) {
        e.loose_ball(hx, hy, 1, dside, false, false, nullptr);
        if (e.restart_kind == 0) {
            const int work = random_number(10) < d.tick_work_rate ? 1 : 0;
            const int agile = random_number(10) < d.tick_agility ? 1 : 0;
            d.set_busy_ticks(random_number(3 - work - agile));
            loose = true;
        } else if (booking) {
            h.book_for_incident();
        }
    } else {
        const bool held = e.ball_state == -1;
        if (e.ball_state >= 0 && e.ball_state <= 3) e.ball_state = 0;
        const int r = dside == 0 && !held ? std::min(hy + 3, pitch_rows - 1) : std::max(hy - 3, 0);
        d.set_facing(hx, hy, 4, r);
        d.post_dominating(k, &h);
    }
    // 8, 9. The credit, more for a decisive challenge.
    add_stat(d, stat_challenges_won);
    const bool back = is_back(e.get_slot_position_code(d));
    int gain = loose ? (back ? 120 : 240) : (back ? 200 : 400);
    if (hy >= 3 && hy <= 8) gain = static_cast<int>(gain * 0.85);
    add_rating(d, gain);
    if (momentum_flag || d.get_zone_distance(4, attacked_goal_row(1 - dside)) <= 1.0f || e.is_at_last_line(d)) {
        add_rating(d, 300);
        add_stat(d, stat_decisive_challenges);
        if (random_number(d.morale * 30 + 50) == 0) shift_morale(d, random_number(5));
    }
    // 10. The holder is held up.
    h.add_busy_ticks(first);
    if (loose && random_number(7) == 0) e.post(match_event::move_1, d.event_number(), dside);
}

// The holder's run and where it takes him: its kind, the decision mode, the momentum flag, the run value
// and the cells he leaves and steps to.
struct RUN {
    int kind;
    int mode;
    bool momentum_flag;
    int value;
    int ox;
    int oy;
    int nx;
    int ny;
};

// The holder keeps the ball on his run (past the challenger, or with nobody challenging): the crowd, the
// possession tallies, his momentum and credit, and what is said of it.
void keep_ball_on_run(ZEV_MATCH_ENGINE& e, MATCH_PLAYER& h, MATCH_PLAYER* D, int score, int second, const RUN& run)
{
    const int own = h.side & 1;
    const int other = 1 - own;
    // 1, 2. The crowd, and the ball is his side's.
    h.feel_the_crowd();
    e.record_last_touch(own);
    e.possession_count[own] = static_cast<std::int8_t>(std::min(e.possession_count[own] + 5, 127));
    // 3. His momentum.
    const int q = D ? std::max(score + 50, 250) : 250;
    const double skill = static_cast<double>(h.ability[ability_technique]) * h.ability[ability_dribbling];
    const int lift = static_cast<int>(std::min(0.0, run.value - q + skill));
    h.momentum = static_cast<float>(clamp_momentum(static_cast<int>(h.momentum) + lift));
    if (is_on_grid(h.zone_x, h.zone_y) && e.zone_table[h.zone_x][h.zone_y][other].count == 0)
        h.momentum = static_cast<float>(clamp_momentum(static_cast<int>(h.momentum) + 50));
    // 4. The credit.
    if (D && run.kind == 15) {
        D->add_busy_ticks(second);
        add_stat(h, stat_opponents_beaten);
        add_rating(h, 75);
        e.build_up_value += 300;
        e.move_value += 300;
    } else if (D) {
        D->add_busy_ticks(std::max(second, 2));
        const int gain = is_keeper(*D) ? 200 : 400;
        if (is_keeper(*D)) e.moved = 1;
        e.build_up_value += gain;
        e.move_value += gain;
        add_stat(h, stat_opponents_beaten);
        add_rating(h, 100);
        if (random_number(h.morale * 20 + 20) == 0) shift_morale(h, random_number(5));
    } else {
        add_rating(h, 9);
        e.build_up_value += 36;
        e.move_value += 36;
    }
    // 5. On the ground.
    e.ball_state = 0;
    // 6. What is said of it.
    bool flag = run.momentum_flag;
    auto threat_room = [&] { return e.get_nearest_distance(other, h.zone_x, h.zone_y, true) > 1.5f; };
    const bool trap = (e.formations[own].get_team_instructions() & 0x400) != 0;
    auto post_place = [&] {
        const int id = place_event(h, run.ox, run.oy, run.nx, run.ny);
        if (id == 8562) {
            h.post_pair(id, h, h.markers[0]);
        } else {
            e.post(id, h.event_number(), own);
        }
    };
    switch (run.kind) {
    case 15:
        if (D) {
            h.post_pair(8009, h, D);
        } else {
            e.post(match_event::move_8, h.event_number(), own);
        }
        break;
    case 17:
        if (in_attacking_area(h) || h.in_own_half()) flag = false;
        if (run.mode == 4) {
            e.post(h.action_kind == 15 ? 8402 : 8201, h.event_number(), own);
            break;
        }
        if (D) {
            h.post_pair(challenger_event(h, *D), h, D);
            if (flag && threat_room()) e.post(trap ? 8414 : 8005, h.event_number(), own);
        } else if (flag && threat_room()) {
            e.post(trap ? 8414 : 8005, h.event_number(), own);
        } else {
            post_place();
        }
        break;
    case 18:
        if (in_attacking_area(h) || run.mode == 4) flag = false;
        if (D) {
            h.post_pair(challenger_event(h, *D), h, D);
            if (flag && threat_room() && h.in_attacking_third()) e.post(trap && random_number(2) == 0 ? 8414 : 8005, h.event_number(), own);
        } else {
            post_place();
        }
        break;
    default:
        debug_text("MATCH_PLAYER::move_to() - unknown action %d", run.kind);
        REPORT_ERROR();
        break;
    }
}

}  // namespace

void MATCH_PLAYER::step_back(bool to_line)
{
    if (!engine) return;
    const ZEV_MATCH_ENGINE& e = *engine;
    const bool home = (side & 1) == 0;
    if (to_line) {
        // The side's line is the row of its deepest outfield player; the opponents' offside row lies one
        // row behind it, and that is where he goes.
        const int line = home ? e.offside_row[1] + 1 : e.offside_row[0] - 1;
        set_zone(zone_x, std::clamp(home ? line - 1 : line + 1, 0, pitch_rows - 1));
        return;
    }
    const int row = home ? std::max(zone_y - 1, 0) : std::min(zone_y + 1, pitch_rows - 1);
    move_to(zone_x, row, -1, false, 0);
}

std::uint8_t MATCH_PLAYER::move_to(int column, int row, int kind, bool momentum_flag, int mode)
{
    if (!engine) return 0;
    ZEV_MATCH_ENGINE& e = *engine;
    const int own = side & 1;
    const int other = 1 - own;
    const bool holder = e.ball_holder == this;

    // 1, 2. Busy a tick; staying put, only the markers may follow.
    add_busy_ticks(1);
    if (column == zone_x && row == zone_y && kind != 15 && kind != 256) {
        markers_follow();
        return 0;
    }

    // 3. Off the ball he may get hurt, or only turn when he cannot see where he is going.
    if (!holder) {
        e.check_for_injury(this, kind, nullptr, 0, true);
        // What he sees is asked only of a player without his tick's agility, positioning and anticipation.
        if (tick_agility == 0.0f && tick_positioning == 0 && tick_anticipation == 0.0f && !can_see_cell(column, row)) {
            set_facing(zone_x, zone_y, column, row);
            markers_follow();
            action_kind = 111;
            return 0;
        }
    }

    // 4. The step, and off the ball a second one for the quick.
    const int ox = zone_x;
    const int oy = zone_y;
    int nx = step_towards(ox, column);
    int ny = step_towards(oy, row);
    if (!holder && random_number(1000) < tick_pace * tick_pace) {
        nx = step_towards(nx, column);
        ny = step_towards(ny, row);
    }

    bool carries = holder;
    if (holder) {
        // 5. The run value.
        const int t = tiredness_draw();
        if (momentum_flag) momentum = static_cast<float>(clamp_momentum(static_cast<int>(momentum + ability[ability_finishing] + 20.0f)));
        const int base = action_value(*this, kind == 15 ? 15 : kind == 18 ? 18 : 17);
        int r = random_number(base + static_cast<int>(momentum) - t);
        switch (e.ground_condition) {
        case 1:
        case 2: r -= 1 + random_number(3); break;
        case 8: r -= 2 + random_number(5); break;
        case 32: r -= 3 + random_number(8); break;
        default: break;
        }
        const int s = e.ball_state;
        r -= random_number(50 * s * s * s);
        const int R = r + random_number(time_on_ball / 10 - 30);

        // 6. The challenge.
        int first = 0;
        int second = 0;
        std::int16_t score = 0;
        std::int8_t ckind = 0;
        bool professional = false;
        MATCH_PLAYER* D = e.get_opposition_challenge(this, own, kind, first, second, score, ckind, professional, 0);
        if (D) e.check_for_injury(this, kind, D, ckind, false);

        // 7. Now and then the commentary follows his run.
        if ((action_kind < 15 || action_kind > 18) && !is_keeper(*this) && random_number(20) == 0) post_run_commentary(e, *this);

        // 8. The referee's view of the challenge.
        MATCH_OFFICIAL::VERDICT verdict;
        bool booking = false;
        const int k = ckind;
        if (D) {
            MATCH_PLAYER& d = *D;
            if (!is_keeper(d)) post_pair(8013, *this, &d);
            if (!(score < R && random_number(5) != 0)) {
                const int X = e.referee_judge_challenge(d, this, k, 255, verdict);
                if (e.watched && in_own_area(d) && (is_foul_play_kind(k) || verdict.exaggerated || random_number(d.away_fans_regard) < -10) &&
                    random_number(3) != 0)
                    post_pair(8552, d, nullptr);
                if (X != offence_none) {
                    if (random_number(30) != 0 || professional) {
                        whistle_run_foul(e, d, *this, k, verdict, professional);
                        return 0;
                    }
                    e.set_pending_foul(k, &d, this, professional, X, zone_x, zone_y, verdict.reason, verdict.severity);
                } else if (verdict.exaggerated) {
                    booking = in_attacking_area(*this) || professional;
                }
            }
            add_stat(d, stat_challenges);
            d.action_kind = static_cast<std::int16_t>(k);
            add_rating(d, is_wide_midfielder(e.get_slot_position_code(d)) ? -59 : -70);
        }

        // 9. The outcome.
        const bool challenger_wins = D && score >= R;
        const bool goes_on = !knocked && (mode == 4 || R >= 1 ||
                                          random_number(static_cast<int>(ability[ability_technique] * 5.0f + 75.0f)) != 0 || challenger_wins);
        if (goes_on && challenger_wins) {
            win_run_challenge(e, *this, *D, k, score - R, verdict.exaggerated, booking, first, momentum_flag);
            return 0;
        }
        if (goes_on) {
            const RUN run{kind, mode, momentum_flag, R, ox, oy, nx, ny};
            keep_ball_on_run(e, *this, D, score, second, run);
        } else {
            release_possession();
            add_rating(*this, -150);
            set_busy_ticks(random_number(2) + 1);
            e.post(match_event::move_2, event_number(), own);
            if (random_number(pressure_byte(*this) * 20 + 20) == 0) shift_morale(*this, -random_number(3));
        }
    }

    // 10. The move.
    const int px = std::clamp(nx, 0, pitch_columns - 1);
    const int py = std::clamp(ny, 0, pitch_rows - 1);
    set_zone(px, py);
    MATCH_PLAYER*& front = e.foremost_attacker[own];
    if (own == 0 ? (!front || zone_y > front->zone_y) : (front ? zone_y < front->zone_y : zone_y < 9)) front = this;
    markers_follow();

    // 11. Fatigue.
    if (on_pitch()) drain_condition(move_cost(e, *this, ZEV_MATCH_ENGINE::get_cell_distance(ox, oy, px, py)), -1);

    // 12. The ball he carries goes with him (over a line, out of play); a loose ball in his new cell is his. A ball
    // he lost on a failed run that a marker following him has taken meanwhile stays with that marker.
    if (carries && (!e.ball_holder || e.ball_holder == this)) {
        e.ball_cell_x = static_cast<std::int8_t>(nx);
        e.ball_cell_y = static_cast<std::int8_t>(ny);
        if (!is_on_grid(nx, ny)) e.ball_out_of_play(own);
    } else if (e.ball_state < 5 && e.delayed_action == 0 && e.possession_side != 0 && e.possession_side != 1 && !e.ball_holder &&
               e.ball_cell_x == zone_x && e.ball_cell_y == zone_y && e.flight_receiver != this && e.flight_passer != this) {
        MATCH_PLAYER* awaited = e.flight_receiver;
        if (awaited && (awaited->side & 1) != own) {
            e.post(match_event::move_32, event_number(), own);
            take_possession();
            add_rating(*this, 28);
        } else if (!awaited) {
            const int goal_row = attacked_goal_row(own);
            set_facing(zone_x, zone_y, 4, goal_row);
            const bool rebound = e.rebound_pending && zone_x >= 3 && zone_x <= 5 && std::abs(zone_y - goal_row) <= 1;
            e.post(rebound ? 8467 : 8006, event_number(), own);
            e.ball_state = 0;
            take_possession();
            add_rating(*this, 4);
        }
    }

    // 13. Off the ball he looks between the ball and the goal that matters now.
    if (e.ball_holder != this) {
        const bool ours = e.possession_side == own || (e.flight_receiver && (e.flight_receiver->side & 1) == own);
        const bool attack = ours || (e.possession_side != other && !in_own_half());
        const int g = attack ? attacked_goal_row(own) : attacked_goal_row(other);
        set_facing(zone_x, zone_y, (zone_x + e.ball_cell_x + 4) / 3, (zone_y + e.ball_cell_y + g) / 3);
    }
    return 1;
}
