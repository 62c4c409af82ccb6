// What happens while the ball is dead, before a restart: the last passage is cleared, the computer managers
// re-read the match, waste time, review their substitutions and change their instructions, the stoppage's
// commentary is posted, and the players are set out for the restart.
#include <algorithm>
#include <cstring>

#include "base/random.h"
#include "base/report.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/match/match_event_ids.h"
#include "code/services/fixtures.h"
#include "code/services/manager_pressure.h"
#include "code/services/service_slot.h"

namespace {

// Step 9 sets one flag from each of three groups: mentality, counter and behind. A "no" has a bit
// of its own, so it is an instruction given and not merely the lack of a "yes".
constexpr std::uint32_t mentality_defensive = 0x8000;
constexpr std::uint32_t mentality_attacking = 0x10000;
constexpr std::uint32_t mentality_normal = 0x20000;
constexpr std::uint32_t counter_no = 0x800;
constexpr std::uint32_t counter_yes = 0x1000;
constexpr std::uint32_t behind_no = 0x2000;
constexpr std::uint32_t behind_yes = 0x4000;
constexpr std::uint32_t forward_runs_no = 0x400000;
constexpr std::uint32_t forward_runs_yes = 0x800000;

// The formations that are never switched to an attacking mentality.
bool may_attack(const FORMATION& formation)
{
    // One byte longer than the field and zeroed, so strcmp finds an end even when the name fills
    // the whole field.
    char name[sizeof formation.name + 1] = {};
    std::memcpy(name, formation.name, sizeof formation.name);
    return std::strcmp(name, "3-4-3") != 0 && std::strcmp(name, "3-5-2 Attacking") != 0;
}

// Covers all who are on the pitch, the goalkeeper too, so runs ordered by send_forward_runners are
// countermanded once the situation changes from 1.
void no_forward_runs(ZEV_MATCH_ENGINE& e, int side)
{
    for (int n = 0; n < squad_size; ++n) {
        const MATCH_PLAYER& p = e.player(side, n);
        if (p.on_pitch()) e.formations[side].set_player_instruction(p.formation_slot(), forward_runs_no, 0);
    }
}

// The seven clubs whose supporters' remarks the commentary knows, in the order they are tried.
struct REMARK_CLUB {
    // Points to the club's id, which is read when the remark is tried; a negative id matches no
    // club.
    const std::int32_t* club;
    int event;
};

}  // namespace

// Adds ten times three abilities to condition, adjusts for position and orders forward runs above
// 8500. Abilities of 14, 15 and 16 with condition 8000 give 8450: enough with the 500 of code
// 0x02, too little with 0x08. Players under the bar keep the instruction they had.
void ZEV_MATCH_ENGINE::send_forward_runners(int side)
{
    for (int n = 0; n < squad_size; ++n) {
        MATCH_PLAYER& p = player(side, n);
        if (!p.on_pitch() || !p.player) continue;
        const int code = get_slot_position_code(p);
        if (code == 0x1) continue;
        int score = static_cast<int>(10 * p.player->creativity + 10 * p.player->off_the_ball + 10 * p.player->finishing + p.condition);
        // Either wing bit softens the deduction for 0x04 and removes it for 0x08.
        const bool wing = (code & 0x880) != 0;
        // The tests run from the lowest bit up and stop at the first match, so a code with both
        // 0x02 and 0x10 counts as 0x02.
        if (code & 0x02) {
            score += 500;
        } else if (code & 0x04) {
            score -= wing ? 500 : 1000;
        } else if (code & 0x08) {
            if (!wing) score -= 300;
        } else if (code & 0x10) {
            score += 1000;
        } else if (code & 0x20) {
            score += 2000;
        }
        if (static_cast<std::int16_t>(score) > 8500) formations[side].set_player_instruction(p.formation_slot(), forward_runs_yes, 0);
    }
}

// The order matters. Situations are read before time is wasted, substitutions are reviewed before
// the instructions are set, and the players are set out last, when it is settled who is on the
// pitch and how he is to play.
void ZEV_MATCH_ENGINE::prepare_restart()
{
    // 1. The last passage is over.
    restart_player = nullptr;
    ball_holder = nullptr;
    challenger = nullptr;
    flight_passer = flight_receiver = nullptr;
    delayed_action = 0;
    delayed_actor = nullptr;
    moved = beaten_his_man = rebound_pending = 0;
    // The fields above are reset even after a golden goal; the rest is for a match that goes on.
    if (golden_goal_scored) return;

    // 2. Who may announce a change of situation.
    bool may_announce[2] = {clock - last_situation_call[0] > 165, clock - last_situation_call[1] > 165};
    // Kind 8, the kick-off, lifts the wait of 165 clock ticks between calls. The need must be
    // written before step 4, which calls get_match_situation and then copies the field.
    if (restart_kind == 8) {
        may_announce[0] = may_announce[1] = true;
        managers[0].situation_need = managers[1].situation_need = -1000.0;
    }

    // 3. A tired player.
    const int minute_now = clock / ticks_per_minute;
    // minute_now is taken before step 5 moves the clock, and the reviews and the added-time board
    // keep using this earlier minute.
    if (minute_now >= 61 && random_number(6) == 0) {
        // Ends both loops, so a stoppage names at most one tired player, and side 0 is looked at
        // first.
        bool posted = false;
        for (int side = 0; side < 2 && !posted; ++side) {
            for (int n = 0; n < squad_size && !posted; ++n) {
                const MATCH_PLAYER& p = player(side, n);
                if (p.on_pitch() && p.condition < 6750.0f && p.tick_work_rate == 0) {
                    post(match_event::stoppage_655, p.starting_slot, side);
                    posted = true;
                }
            }
        }
    }

    // 4. The situation as each side reads it now.
    bool changed[2] = {};
    int previous[2] = {situation[0], situation[1]};
    // At a penalty nothing is reread, so changed stays false and step 9 leaves the instructions of
    // both sides alone.
    if (restart_kind != 5) {
        for (int side = 0; side < 2; ++side) {
            const int now = managers[side].get_match_situation();
            // A clock of 1 or less counts as a change, so the opening instructions are given even
            // when the reading equals the stored one.
            if (now != situation[side] || clock <= 1) {
                changed[side] = true;
                // Saved before it is overwritten, because step 9 chooses its announcement by the
                // situation the side came from.
                previous[side] = situation[side];
                situation[side] = static_cast<std::int8_t>(now);
                situation_need[side] = static_cast<float>(managers[side].situation_need);
            }
        }
    }

    // 5. Time wasting by the side protecting a result.
    const int taking = possession_side;
    // possession_side may name neither side; the check keeps it from being used as an index then.
    if ((taking == 0 || taking == 1) && (situation[taking] == 3 || situation[taking] == 4)) {
        // A draw of 6 moves the clock by 6, adds a draw from 3 to the stoppage time, and scales
        // the agitation of an opponent in situation 1 by 1 + 6 / 9, about 1.67.
        const int w = random_number(10);
        clock = static_cast<std::int16_t>(clock + w);
        stoppage_ticks = static_cast<std::int8_t>(stoppage_ticks + random_number(w / 2));
        const int other = 1 - taking;
        if (situation[other] == 1) {
            for (int n = 0; n < squad_size; ++n)
                if (player(other, n).person) player(other, n).scale_agitation(1.0f + w / 9.0f);
        }
    }

    // 6 and 8, around 7: the computer managers review their substitutions.
    auto review = [&](int side) {
        if (human_makes_changes(side)) return;
        // The draw makes a review likelier as the match goes on: a draw of 30 waits for minute 41.
        // The second test keeps a side from reviewing again within 55 ticks.
        if (random_number(50) + 10 < minute_now && clock - substitution_review_clock[side] > 55) {
            managers[side].make_substitutions(false);
            // Stamped whether or not anyone was changed, so a review without result also starts
            // the wait.
            substitution_review_clock[side] = clock;
            compute_team_value(side);
            apply_marking_instructions();
        }
    };
    // Side 0 reviews before the added-time board and side 1 after it, which fixes the order of
    // their messages.
    review(0);
    // 7. The board of added time, once in each half.
    if ((period_end == first_half_end && minute_now >= 40 && minute_now <= 45 && !added_time_shown[0]) ||
        (period_end == second_half_end && minute_now >= 85 && minute_now <= 90 && !added_time_shown[1])) {
        // Whole minutes, with 2 as the least shown. added_time_shown is needed because several
        // stoppages can fall within the same window of minutes.
        post(match_event::stoppage_641, taking, 0, 0, 0, std::max(stoppage_ticks / ticks_per_minute, 2));
        added_time_shown[period_end == first_half_end ? 0 : 1] = 1;
    }
    review(1);

    // 9. Team instructions by situation.
    for (int side = 0; side < 2; ++side) {
        // Human sides keep their own instructions, and a computer side keeps its last ones until
        // its situation changes.
        if (is_human_controlled(side) || !changed[side]) continue;
        const NON_PLAYER* n = managers[side].manager_staff;
        // Without a manager record both traits are 0. The tests on n below then pick a default
        // instead of reading that 0 as a very low trait.
        const int a = n ? n->hidden_14[0] : 0;
        const int d = n ? n->hidden_18[1] : 0;
        const int s = crowd_pressure[side];
        FORMATION& formation = formations[side];
        const bool g = may_attack(formation);
        const bool before_kick_off = clock <= 1;
        const double need = managers[side].situation_need;
        const int was = previous[side];
        std::uint32_t mentality = mentality_normal;
        std::uint32_t counter = counter_no;
        std::uint32_t behind = behind_no;
        int announcement = 0;
        bool needs_interval = false;
        // Marks an announcement that must respect the wait of step 2; those assigned directly go
        // out at once.
        auto interval = [&](int id) {
            announcement = id;
            needs_interval = true;
        };
        // With crowd pressure of 1 or more, d must reach 13 instead of 10 before counter-attacking
        // is dropped.
        const int judgement_bar = s < 1 ? 10 : 13;
        switch (situation[side]) {
        case 1:
            // The side stays normal when its formation may not attack, or when its manager has a
            // need below 2.5 and a at 6 or less.
            mentality = g && (!n || need >= 2.5 || a > 6) ? mentality_attacking : mentality_normal;
            if (before_kick_off) {
                announcement = 8503;
            } else {
                interval(8505);
            }
            break;
        case 2:
            // The bold switch takes a above 15, or above 18 under crowd pressure. The cautious one
            // takes a at 5 or less, crowd pressure and a need of at most 1. In between the
            // mentality stays normal.
            if (n && g && a > (s < 1 ? 15 : 18)) {
                mentality = mentality_attacking;
            } else if (n && a <= 5 && s >= 1 && need <= 1.0) {
                mentality = mentality_defensive;
                if (d < 7) counter = counter_yes;
            }
            if (!before_kick_off) {
                if (was == 3 || was == 4 || was == 5) {
                    announcement = 8504;
                } else if (was == 1) {
                    interval(8506);
                }
            }
            break;
        case 3:
        case 4:
            // Both situations defend unless a is above 16 or 18. Situation 3 then decides about
            // the counter-attack, while 4 sets behind_yes and leaves the counter-attack off.
            mentality = n && a > (situation[side] == 3 ? 16 : 18) ? mentality_normal : mentality_defensive;
            if (situation[side] == 3) {
                counter = n && d >= judgement_bar ? counter_no : counter_yes;
            } else {
                behind = behind_yes;
            }
            if (before_kick_off) {
                announcement = situation[side] == 3 ? 8502 : 8501;
            } else if (was == 1 || was == 2) {
                interval(get_score_state(side, nullptr) > 0 ? 8507 : 8509);
            }
            break;
        case 5:
            if (n) {
                // With a at 17 the side attacks if its formation allows it and is normal
                // otherwise; 13 to 16 is normal, and 12 or less defends.
                mentality = g && a > 16 ? mentality_attacking : a > 12 ? mentality_normal : mentality_defensive;
                counter = d >= judgement_bar ? counter_no : counter_yes;
            } else {
                counter = counter_yes;
            }
            interval(8508);
            break;
        default: break;
        }
        formation.set_team_instruction(mentality);
        formation.set_team_instruction(counter);
        formation.set_team_instruction(behind);
        if (situation[side] == 1) {
            send_forward_runners(side);
        } else {
            no_forward_runs(*this, side);
        }
        // The instructions above take effect even when the announcement is held back. Calls of the
        // interval kind alone restart the wait.
        if (announcement && (!needs_interval || may_announce[side])) {
            post(announcement, -1, side);
            if (needs_interval) last_situation_call[side] = clock;
        }
    }

    // 10. Remarks from the benches and the crowd.
    bool remarks = watched && restart_kind != 3 && restart_kind != 5;
    if (remarks && restart_kind == 6 && (taking == 0 || taking == 1)) {
        // Side 0 is measured to the last row and side 1 to row 0. A kind 6 free kick under 5 cells
        // from goal gets no remark.
        const float to_goal = get_cell_distance(ball_cell_x, ball_cell_y, 4, taking == 0 ? pitch_rows - 1 : 0);
        if (to_goal < 5.0f) remarks = false;
    }
    if (remarks) {
        bool away_goals = false;
        get_score_state(0, &away_goals);
        // In a two-legged tie the goals of the earlier leg are added, so who is behind is judged
        // on the aggregate.
        const int H = team_stats[0].goals + (fixture && fixture->two_legs() ? fixture->earlier_legs[0] : 0);
        const int A = team_stats[1].goals + (fixture && fixture->two_legs() ? fixture->earlier_legs[1] : 0);
        // Exactly one of these two flags is true; on level totals away_goals decides which.
        const bool home_not_ahead = H < A || (H == A && !away_goals);
        const bool away_not_ahead = H > A || (H == A && away_goals);
        const CLUB* clubs[2] = {fixture ? fixture->home : nullptr, fixture ? fixture->away : nullptr};
        // A remark about the troubles of `side`: its manager under pressure, then the other club's
        // supporters by name or by nation.
        auto remark = [&](int side) {
            const int other = 1 - side;
            const CLUB* own = clubs[side];
            const CLUB* theirs = clubs[other];
            const NATION* own_nation = own ? database_tables().nations.get(own->nation) : nullptr;
            if (own && own_nation && own_nation->name_group == 8 && service<MANAGER_PRESSURE_CALLS>().is_manager_under_pressure(*own)) {
                post(match_event::stoppage_489, -1, side);
                return;
            }
            const REMARK_CLUB named[] = {{&MIDDLESBROUGH, 8487}, {&NEWCASTLE_UNITED, 8488}, {&SUNDERLAND, 8547}, {&METZ, 8550},
                                         {&ASTON_VILLA, 8491}, {&MANCHESTER_UNITED, 8492}, {&LIVERPOOL, 8493}};
            for (const REMARK_CLUB& club : named) {
                // Drawn anew for each club, so a matching club can be passed over, and the remark
                // then falls to its nation's region below.
                if (random_number(2) != 0) continue;
                if (theirs && *club.club >= 0 && theirs->id == *club.club) {
                    post(club.event, -1, other);
                    return;
                }
            }
            const NATION* nation = theirs ? database_tables().nations.get(theirs->nation) : nullptr;
            switch (nation ? nation->region : -1) {
            case 4:
            case 12: post(random_number(2) == 0 ? 8555 : 8554, -1, other); break;
            case 13: post(random_number(2) == 0 ? 8551 : 8554, -1, other); break;
            case 14: post(match_event::stoppage_472, -1, other); break;
            default: break;
            }
        };
        // The fixed manager name of the home side's remark is not held: the program holds no person's name.
        if ((random_number(A - H + 1) != 0 && home_not_ahead) || random_number(H - A + 5) == 0) {
            // The first bound grows with the deficit: two goals behind gives 3, level gives 1. The
            // second test, from H - A + 5, can let a remark through when the first fails.
            remark(0);
        } else if ((random_number(H - A + 1) != 0 && away_not_ahead) || random_number(A - H + 5) == 0) {
            remark(1);
        }
    }

    // 11. The players take their places.
    switch (restart_kind) {
    case 1: break;
    case 2: setup_throw_in(); break;
    case 3: setup_corner(); break;
    case 4: setup_goal_kick(); break;
    case 5: setup_penalty(); break;
    case 6:
    case 7: setup_free_kick(); break;
    case 8: setup_kick_off(); break;
    default:
        // Any kind outside 1 to 8, 0 included, is treated as a fatal error.
        debug_text("ZEV_MATCH_ENGINE::prepare_restart() - unknown restart kind %d", restart_kind);
        FATAL_ERROR();
        break;
    }
}
