// The outcome of a shot: the keeper's save (parried, turned away, held), the goal with its counts and the
// checks against a foul the referee was playing advantage on, and the miss with its restart.
#include <algorithm>

#include "base/random.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/match/shot.h"

namespace {

// Settles what a struck shot comes to and leaves the engine ready for what follows. A save first
// weighs the shot's value against the keeper's, and a share high enough goes straight on to the
// goal code. Contexts 3 and 4 are shoot-out kicks and stay out of the match score, 5 and 6 end in
// a retake, and only context 1 adds to the team's goals. Each path posts its remarks and, where
// play goes on from here, sets the ball, the possession and the restart on the engine that all the
// players share.
int byte_88(const MATCH_PLAYER& p) { return p.person ? p.person->determination : 10; }
int byte_90(const MATCH_PLAYER& p) { return p.person ? p.person->personal_89[1] : 10; }
int byte_91(const MATCH_PLAYER& p) { return p.person ? p.person->personal_89[2] : 10; }

// Either sign is enough: the flag carried by the shot, or the engine's build-up figure as it
// stands at the moment of the call.
bool dangerous_build_up(const SHOT& shot) { return shot.shooter->engine->build_up_value > 1680 || shot.dangerous; }

// The pressing events after a held save.
void save_pressing_events(SHOT& shot)
{
    const int n = shot.pressing_count;
    // More pressing players make silence less likely: with one the draw is over 4, with two over
    // 7, and only a zero posts nothing.
    if (n == 0 || random_number(n * n + 3) == 0) return;
    MATCH_PLAYER& s = *shot.shooter;
    if (n == 1) {
        post_two(s, *shot.pressing[0], 8532);
        post_opponent_list(*shot.pressing[0]);
    } else if (random_number(2) == 0) {
        post_of(s, 8498);
    } else {
        post_two(*shot.pressing[0], *shot.pressing[1], 8533);
        if (!post_opponent_list(*shot.pressing[0])) post_opponent_list(*shot.pressing[1]);
    }
}

// The keeper's remark on a shot that beat him (or nearly did) while he stood his ground.
void keeper_beaten_remark(const SHOT& shot)
{
    // A spilled ball is left to keeper_spill_remark, which needs the spill flag set, so one shot
    // cannot draw both remarks.
    if (shot.type == 51 || shot.type == 58 || shot.spill || shot.save_kind != 0 || !is_real_keeper(shot.keeper)) return;
    if (random_number(50) == 0) post_of(*shot.keeper, shot.type == 26 ? 8658 : 8406);
}

void keeper_spill_remark(const SHOT& shot)
{
    if (shot.spill && shot.save_kind == 0 && is_real_keeper(shot.keeper)) post_of(*shot.keeper, 8405);
}

// The ball behind the goal line the shooter attacked, column 4.
void ball_behind_goal(ZEV_MATCH_ENGINE& e, const MATCH_PLAYER& s)
{
    e.ball_cell_x = 4;
    // One row outside the pitch: side 1 attacks row 0, so its ball goes to -1, and side 0 attacks
    // the last row, so its ball goes to pitch_rows.
    e.ball_cell_y = static_cast<std::int8_t>((s.side & 1) == 1 ? -1 : pitch_rows);
}

// A foul pending takes the goal back: the foul is given instead.
bool disallow_check(SHOT& shot, bool shootout)
{
    MATCH_PLAYER& s = *shot.shooter;
    ZEV_MATCH_ENGINE& e = *s.engine;
    // With no foul pending nothing is touched, so a caller can ask again and again while the goal
    // is being told.
    if (e.pending_foul.offence_kind == 0) return false;
    const int own = s.side & 1;
    post_side_event(e.handler, 8429, e, own, 0);
    // Asked before the award, while the test above still vouches that a foul is pending.
    const int fouled_side = e.get_offended_side();
    e.award_pending_foul();
    float factor = 1.45f;
    if (fouled_side == own) {
        post_side_event(e.handler, 8415, e, own, 0);
        // The further behind the shooter's side was, the likelier this remark: level, the draw is
        // over 3, two down it is over 5, and two up it is over 1, which gives only zero and no
        // remark.
        if (random_number(shot.opposing_goals - shot.own_goals + 3) > 0) post_side_event(e.handler, 8409, e, own, 0);
        factor = 3.0f;
    } else {
        const int lead = shot.own_goals - shot.opposing_goals;
        if ((lead == 0 || lead == 1) && random_number(40) == 0) post_side_event(e.handler, 8409, e, own, 0);
    }
    e.spread_agitation(s, factor);
    s.start_scuffle(0);
    // By now score_goal has raised the career figures and the match count by one, so they come
    // down again. A shoot-out kick leaves score_goal before those counts, so it has nothing to
    // take back.
    if (!shootout) {
        for (std::int16_t& figure : s.career_goals) figure = static_cast<std::int16_t>(figure - 1);
        if (s.stats[stat_goals] > 0) --s.stats[stat_goals];
    }
    return true;
}

// Looks for a foul two times in three. The draw comes first, so it is made even when no foul is
// pending.
bool maybe_disallow(SHOT& shot, bool shootout) { return random_number(3) != 0 && disallow_check(shot, shootout); }


}  // namespace

// The holder lets go while ball_holder still points at him, and only then is the pointer cleared.
// The side must be 0 or 1, since the other is found as 1 minus it.
void kick_off_for_other_side(ZEV_MATCH_ENGINE& e, int scoring_side)
{
    if (e.ball_holder) e.ball_holder->release_possession();
    e.possession_side = static_cast<std::int8_t>(1 - scoring_side);
    e.ball_holder = nullptr;
    e.restart_kind = 8;
    e.kick_off_announced = 0;
}

// The order of the ids is their priority: the search stops at the first one allowed, and later ids
// are not even asked about. The result lets callers try another player or another remark when
// nothing was posted.
bool post_first_allowed(MATCH_PLAYER& p, std::initializer_list<int> ids)
{
    for (const int id : ids) {
        if (p.may_post_personal_event(id)) {
            post_of(p, id);
            return true;
        }
    }
    return false;
}

bool post_opponent_list(MATCH_PLAYER& p) { return post_first_allowed(p, {8607, 8608, 8624, 8627, 8628, 8629}); }

bool post_shooter_list(MATCH_PLAYER& p) { return post_first_allowed(p, {8606, 8625, 8626, 8631}); }

// Unlike the lists above, the two stories are independent, and both may be posted for the same
// player.
void post_pass_stories(MATCH_PLAYER& p)
{
    if (p.may_post_personal_event(8609)) post_of(p, 8609);
    if (p.may_post_personal_event(8610)) post_of(p, 8610);
}

// Remarks that a marker has kept the shooter quiet. Every test must pass, and the result is true
// only when the remark went out, so that callers can put the ordinary pressing remark in its place
// otherwise.
bool marker_remark(SHOT& shot)
{
    MATCH_PLAYER& s = *shot.shooter;
    ZEV_MATCH_ENGINE& e = *s.engine;
    if (!shot.marked || shot.pressing_count == 0) return false;
    MATCH_PLAYER* marker = e.find_marker_of(s);
    // The marker must be the first of the pressing players, because the callers' ordinary remark
    // is about that man too.
    if (!marker || marker != shot.pressing[0] || shot.type == 51 || shot.type == 53 || shot.context != 1) return false;
    if (s.stats[stat_goals] || s.stats[stat_assists] || s.stats[stat_chances_created] || s.stats[stat_shots] >= 5 ||
        s.stats[stat_shots_on_target] >= 2)
        return false;
    // The bar is drawn between 65 and 84, so a minute of 65 or less never passes and one of 85 or
    // more always does.
    if (e.minute() <= random_number(20) + 65) return false;
    if (s.match_rating >= 7250 || marker->match_rating <= 6750) return false;
    // A mood of zero or below passes without a draw, and so in effect does 1. Above that the
    // chance shrinks: a mood of 4 passes one time in four.
    if (s.mood >= 1 && random_number(s.mood) != 0) return false;
    post_two(s, *marker, 8646);
    return true;
}

void pressing_remarks(SHOT& shot)
{
    MATCH_PLAYER& s = *shot.shooter;
    const int n = shot.pressing_count;
    if (n == 0) {
        post_of(s, 8498);
    } else if (n == 1) {
        if (!marker_remark(shot)) post_two(s, *shot.pressing[0], 8532);
        post_opponent_list(*shot.pressing[0]);
    } else if (random_number(2) == 0) {
        post_of(s, 8498);
    } else {
        if (!marker_remark(shot)) post_two(*shot.pressing[0], *shot.pressing[1], 8533);
        // The second man's list is tried only when the first had nothing he was allowed to post.
        if (!post_opponent_list(*shot.pressing[0])) post_opponent_list(*shot.pressing[1]);
    }
}

void take_save(SHOT& shot)
{
    MATCH_PLAYER& s = *shot.shooter;
    MATCH_PLAYER& k = *shot.keeper;
    ZEV_MATCH_ENGINE& e = *s.engine;
    const int sum = shot.value + shot.keeper_value;
    // The striker's part of the two values in per cent. A value of 120 against 80 gives 60, which
    // is turned away below. Two values that cancel to zero count as a share of 0, a held ball, and
    // avoid the division.
    float share = sum == 0 ? 0.0f : 100.0f * static_cast<float>(shot.value) / static_cast<float>(sum);
    // These two ground conditions help the striker. A share of 60 becomes 62 and is parried
    // instead of turned away, and 67.5 becomes 69.5, which is a goal.
    if (share <= 68.0f && (e.ground_condition == 2 || e.ground_condition == 8)) share += 2.0f;
    // Handed over before any save rating or save event, so a beaten keeper gets no credit here.
    if (share > 69.0f) {
        score_goal(shot);
        return;
    }
    const bool real = is_real_keeper(&k);
    if (real) {
        if (shot.good_save) {
            add_rating(k, 350);
            // The higher his morale, the rarer a lift: at 0 it is one chance in 50 for a good
            // save, and at 5 one in 150. The shift itself is 0 to 3, so it may come to nothing.
            if (random_number(20 * k.morale + 50) == 0) shift_morale(k, random_number(4));
        } else if (shot.great_save) {
            add_rating(k, 600);
            if (random_number(20 * (k.morale + 1)) == 0) shift_morale(k, random_number(7));
        }
    }
    // The limits belong to the lower outcome: a share of exactly 61 is turned away and one of
    // exactly 51 is held. The numbers differ from those of goal_mouth_tier, which keeps 0 for a
    // goal.
    const int tier = share > 61.0f ? 0 : share > 51.0f ? 1 : 2;  // parry, turned away, held
    const bool penalty = shot.type == 51;
    if (tier == 2) {
        k.add_busy_ticks(random_number(3));
        add_rating(k, penalty ? 1300 : 200);
    }

    // The save's event.
    bool set_piece_save = false;
    // Cleared where a fixed line for the keeper replaces the choice below. Context 4 posts the
    // shooter's two lines but still takes the keeper's line from the table.
    bool table = true;
    if (shot.context == 3 || shot.context == 4) {
        post_of(s, 8200);
        if (shot.context == 4) {
            post_of(s, 8564);
        } else {
            post_of(k, 8482);
            set_piece_save = true;
            table = false;
        }
    } else if (penalty) {
        if (shot.context == 1) post_of(s, 8142);
        post_of(k, 8482);
        set_piece_save = true;
        table = false;
    }
    if (table) {
        if (shot.great_save) {
            post_of(k, tier == 2 ? 8466 : 8465);
            post_opponent_list(k);
        } else if (tier == 0) {
            post_of(k, shot.good_save ? 8463 : 8166);
        } else if (tier == 1) {
            post_of(k, shot.good_save ? 8463 : shot.type == 26 ? 8656 : 8164);
        } else {
            post_of(k, shot.type == 26 && shot.save_kind == 0 ? 8656 : shot.good_save ? 8464 : 8165);
            if (!shot.good_save) post_shooter_list(s);
        }
        if (tier != 0) post_pass_stories(s);
    }

    if (tier == 0) {
        if (shot.context == 5 || shot.context == 6) {
            retake_kick(shot, false);
            return;
        }
        if (shot.context != 2) add_rating(k, penalty ? 1000 : 140);
        // A parried shoot-out kick passes this by and leaves the ball as it is, since the next
        // thing is another kick and not a rebound.
        if (shot.context == 1 || shot.context == 2) {
            k.add_busy_ticks(random_number(3) + 1);
            e.loose_ball(e.ball_cell_x, e.ball_cell_y, 0, k.side & 1, false, !penalty, nullptr);
            e.rebound_pending = 1;
            // Tested after loose_ball, so the shooter's remark comes only when a restart is still
            // set once the ball has run loose.
            if (!set_piece_save && e.restart_kind != 0) {
                if (dangerous_build_up(shot)) {
                    post_of(s, 8224);
                } else if (shot.yards >= 25 && shot.context == 1) {
                    post_of(s, 8094, shot.yards);
                }
            }
        }
        return;
    }
    if (tier == 1) {
        if (!set_piece_save && dangerous_build_up(shot)) post_of(s, 8224);
        if (shot.context != 2 && shot.context != 5 && shot.context != 6) add_rating(k, penalty ? 1000 : 120);
        if (shot.context == 3 || shot.context == 4) return;
        if (shot.context == 5 || shot.context == 6) {
            retake_kick(shot, false);
            return;
        }
        if (e.ball_holder) e.ball_holder->release_possession();
        ball_behind_goal(e, s);
        // The keeper put the ball behind, so the shooter's side has the restart.
        e.possession_side = static_cast<std::int8_t>(s.side & 1);
        e.ball_holder = nullptr;
        e.restart_kind = 3;
        post_side_event(e.handler, 8053, e, s.side & 1, 0);
        return;
    }
    if (!set_piece_save) {
        // A dangerous move takes precedence over the strike itself. Otherwise the accuracy needed
        // rises with the save: over 300 for a plain one, 500 for a good one and 700 for a great
        // one, while type 58 passes at any accuracy.
        if (dangerous_build_up(shot)) {
            post_of(s, 8224);
        } else if (s.shot_accuracy > 300 + (shot.great_save ? 400 : 0) + (shot.good_save ? 200 : 0) || shot.type == 58) {
            post_of(s, 8157, s.stats[stat_goals]);
            if (shot.time_on_ball < -135 && shot.type != 58) save_pressing_events(shot);
        } else if (shot.time_on_ball < -135) {
            save_pressing_events(shot);
        }
    }
    if (shot.context == 5 || shot.context == 6) {
        retake_kick(shot, false);
        return;
    }
    // The ball is brought to the keeper's zone and the restart cleared before he takes it, so play
    // goes on from his hands.
    e.ball_cell_x = k.zone_x;
    e.ball_cell_y = k.zone_y;
    e.restart_kind = 0;
    k.take_possession();
}

void score_goal(SHOT& shot)
{
    MATCH_PLAYER& s = *shot.shooter;
    MATCH_PLAYER& k = *shot.keeper;
    ZEV_MATCH_ENGINE& e = *s.engine;
    const int own = s.side & 1;
    const bool real = is_real_keeper(&k);
    if (shot.context == 3 || shot.context == 4) {
        ++e.team_stats[own].shootout_goals;
        post_of(s, 8192);
        if (shot.context == 3) post_of(s, 8494);
        // This check may let a pending foul by, but the one after the agitation has no draw. The
        // foul is therefore caught either way, and chance decides only whether the other side's
        // agitation is scaled first.
        if (maybe_disallow(shot, true)) return;
        e.scale_side_agitation(1 - own, 1.25f);
        if (disallow_check(shot, true)) return;
        keeper_spill_remark(shot);
        kick_off_for_other_side(e, own);
        return;
    }
    const bool penalty = shot.type == 51;
    // 1. The goal's place in the match.
    if (shot.context == 1) {
        e.clear_pending_foul();
        // The man who won the penalty gets the assist, unless he took it himself. Like the other
        // match counts here, it stops at 255.
        if (penalty && e.penalty_winner && e.penalty_winner != &s && e.penalty_winner->stats[stat_assists] < 255)
            ++e.penalty_winner->stats[stat_assists];
        const int placement = e.restart_placement;
        // A slot of -1 means the goal is not counted as a set piece. It is not the placement -1,
        // which goes to slot 1 together with 7.
        const int slot = placement == 3 ? 0 : (placement == 7 || placement == -1) ? 1 : placement == 6 ? 2 : -1;
        if (slot >= 0) ++e.team_stats[own].set_piece_goals[slot];
        if (e.is_golden_goal_period()) e.golden_goal_scored = 1;
        if (penalty && s.stats[stat_penalties_scored] < 255) ++s.stats[stat_penalties_scored];
    }
    // 2. The scorer's counts.
    for (std::int16_t& figure : s.career_goals) figure = static_cast<std::int16_t>(figure + 1);
    if (s.stats[stat_goals] < 255) ++s.stats[stat_goals];
    // 3. Ratings, the keeper's feelings, the assist.
    if (shot.context == 1) {
        if (penalty) {
            add_rating(s, 700);
        } else {
            add_rating(s, 650);
            if (random_number(20 * (s.morale + 1)) == 0) shift_morale(s, random_number(8));
        }
        // A floor under the scorer's rating, using the goal count already raised above: at least
        // 6000 after one goal and 8000 after three. A higher rating stands.
        s.match_rating = static_cast<std::int16_t>(std::max<int>(s.match_rating, (s.stats[stat_goals] + 5) * 1000));
        if (real) {
            if (k.stats[stat_goals_conceded] < 255) ++k.stats[stat_goals_conceded];
            const int a = random_number(byte_88(k) + 1);
            if (a != 0 && random_number(byte_90(k) + 1) != 0) {
                const int conceded = k.stats[stat_goals_conceded];
                // The conceded count already includes this goal, so at the third the draw is over
                // 9 and gives 0 to 8. The sum is clamped because mood is stored in eight bits, and
                // the match values are then worked out again from the new mood.
                k.mood = static_cast<std::int8_t>(std::clamp(k.mood + std::max<int>(random_number(conceded * conceded), s.stats[stat_goals_conceded]), -128, 127));
                k.calculate_match_values(false);
            }
            if (!penalty) add_rating(k, -500);
            // A spill costs more the longer the shot, on top of the loss above: 375 at one cell,
            // 675 at two, and never more than 1000.
            if (shot.spill) add_rating(k, -std::min(1000, static_cast<int>(300 * (shot.distance + 0.25f))));
        }
        MATCH_PLAYER* passer = e.last_passer;
        // The assist needs the last pass to have been meant for this shooter.
        if (e.pass_receiver == &s && passer) {
            if (passer->stats[stat_assists] < 255) ++passer->stats[stat_assists];
            add_rating(*passer, 275);
            // Skipped when the chance was already credited, so that one pass does not count twice.
            // The rating falls with a lower time on the ball: at -135 it is 225 less 45, or 180.
            if (!shot.chance_credited && passer->action_kind != 52 && passer->action_kind != 55) {
                if (passer->stats[stat_chances_created] < 255) ++passer->stats[stat_chances_created];
                add_rating(*passer, s.time_on_ball / 3 + 225);
                e.build_up_value += 275;
            }
        }
    }
    // 4-8. The keeper's remark, the goal, its manner.
    keeper_beaten_remark(shot);
    post_of(s, 8191);
    if (penalty) {
        post_of(s, shot.context == 1 ? 8143 : 8440);
    } else {
        build_up_remark(shot);
    }
    if (shot.result_class == 14) post_of(s, 8565);
    if (shot.result_class == 15) post_of(s, 8566);
    // 9-10. The remarks between the checks against a pending foul.
    if (maybe_disallow(shot, false)) return;
    if (s.stats[stat_goals] == 3) post_of(s, s.debut ? 8209 : 8149);
    if (shot.context == 5 || shot.context == 6) {
        retake_kick(shot, true);
        return;
    }
    // Each of these checks lets a pending foul by one time in three, so the story of the goal may
    // run on for a few remarks before it is taken back.
    if (maybe_disallow(shot, false)) return;
    distance_remark(shot);
    if (maybe_disallow(shot, false)) return;
    landmark_remark(shot);
    if (maybe_disallow(shot, false)) return;
    if (!e.moved && real && shot.save_kind != 0) post_of(k, 8161, shot.save_kind);
    if (maybe_disallow(shot, false)) return;
    score_situation_remark(e, own, shot.own_goals + 1, shot.opposing_goals, shot.away_goals, shot.two_legged, shot.final_round, false);
    // No draw this time: the team's goal is counted just below, and disallow_check does not take
    // that count back, so a foul still pending has to be caught here.
    if (disallow_check(shot, false)) return;
    keeper_spill_remark(shot);
    if (shot.context == 1) {
        e.spread_agitation(s, 0.02f);
        e.add_rating_points(own, 150);
        e.add_rating_points(1 - own, -135);
        ++e.team_stats[own].goals;
        standing_goal_remarks(shot);
    }
    // 11. The kick-off.
    kick_off_for_other_side(e, own);
}

void miss_shot(SHOT& shot)
{
    MATCH_PLAYER& s = *shot.shooter;
    MATCH_PLAYER& k = *shot.keeper;
    ZEV_MATCH_ENGINE& e = *s.engine;
    const int c = shot.result_class;
    const bool penalty = shot.type == 51;
    const bool shootout = shot.context == 3 || shot.context == 4;
    if (shootout) {
        post_of(s, 8200);
        if (shot.context == 4) post_of(s, 8564);
    } else if (penalty) {
        post_of(s, 8142);
    }
    if (penalty) {
        // Classes 3, 4, 6, 7 and 9 are the ones left for 8485.
        const int id = (c == 2 || c == 5 || c == 8) ? 8486 : (c == 10 || c == 12) ? 8483 : (c == 11 || c == 13) ? 8484 : 8485;
        post_of(s, id, shot.flight_kind);
        if (id == 8485 || id == 8486) post_shooter_list(s);
    } else {
        if (c >= 8) keeper_beaten_remark(shot);
        // The two zeros in front let the class serve as the index. Class 3 is handled apart
        // because its event depends on the flight, and the clamp keeps any other value inside the
        // table.
        static constexpr int events[14] = {0, 0, 8127, 8128, 8130, 8131, 8132, 8133, 8134, 8135, 8136, 8137, 8138, 8139};
        if (c == 3) {
            post_of(s, shot.flight_kind == 5 ? 8129 : 8128, shot.flight_kind);
        } else {
            post_of(s, events[std::clamp(c, 2, 13)]);
        }
        if (c >= 2 && c <= 4) post_shooter_list(s);
    }
    // A missed shoot-out kick needs only its remarks: no rebound and no goal kick.
    if (shootout) return;
    if (shot.context == 5 || shot.context == 6) {
        retake_kick(shot, false);
        return;
    }
    const int n = shot.pressing_count;
    const bool pressed = shot.time_on_ball < -135 && shot.type != 58;
    // In these two classes the ball stays in play, so they end with a loose ball and a rebound and
    // never reach the goal kick.
    if (c == 12 || c == 13) {
        if (shot.dangerous) {
            post_of(s, 8224);
        } else if (shot.yards >= 25 && s.shot_accuracy < 50) {
            post_of(s, 8094, shot.yards);
        }
        keeper_spill_remark(shot);
        e.loose_ball(e.ball_cell_x, e.ball_cell_y, 2, s.side & 1, true, !penalty, nullptr);
        if (is_real_keeper(&k)) k.add_busy_ticks(random_number(3));
        e.rebound_pending = 1;
        return;
    }
    const int goals = s.stats[stat_goals];
    if (penalty) {
        if (c <= 4) post_pass_stories(s);
    } else if (c <= 4) {
        if (shot.dangerous) {
            MATCH_PLAYER* free = e.find_free_team_mate(s);
            // A remark on a selfish shot needs low figures for both men. The shooter's must be
            // under a bar drawn from 10 to 15. A team mate without a person record counts as 10
            // and so never qualifies.
            if (free && s.ability[ability_teamwork] < 10 && byte_91(s) < random_number(6) + 10 && byte_91(*free) < 10 &&
                random_number(byte_91(*free)) == 0) {
                post_two(s, *free, 8669);
            } else {
                post_of(s, 8222);
            }
        } else if (e.build_up_value > 1680) {
            if (shot.time_on_ball >= -135 || shot.type == 58) {
                if (shot.type == 58 && shot.time_on_ball >= -135 && n == 0) post_of(s, 8602);
            } else if (random_number(n * n + 4) != 0) {
                // The draw is over 4 with nobody pressing, 5 with one and 8 with two, and a zero
                // drops the remarks, so a crowd is seldom passed over. The same odds hold for the
                // other pressing remarks below.
                pressing_remarks(shot);
            }
            post_of(s, 8223);
        } else if (s.shot_accuracy > 350) {
            if (goals == 2 && e.minute() > 50) {
                post_of(s, 8159, 2);
            } else {
                post_of(s, 8158, goals);
                post_shooter_list(s);
            }
        } else if (s.shot_accuracy > 250) {
            post_of(s, 8158, goals);
            // The marker is mentioned only when the shooter had no line of his own to post.
            if (!post_shooter_list(s)) marker_remark(shot);
        } else if (pressed && random_number(n * n + 4) != 0) {
            pressing_remarks(shot);
        }
        post_pass_stories(s);
    } else {
        if (shot.dangerous) {
            post_of(s, 8222);
            if (pressed && random_number(n * n + 4) != 0) pressing_remarks(shot);
        } else if (e.build_up_value > 1680) {
            if (pressed && random_number(n * n + 4) != 0) pressing_remarks(shot);
            post_of(s, 8223);
        } else if ((s.shot_accuracy > 350 && shot.type != 58) || (s.shot_accuracy > 175 && shot.type == 58)) {
            // Type 58 gets here with an accuracy over 175, where other types need more than 350.
            // The step after this one, at 250, is closed to it.
            post_of(s, goals == 2 ? 8159 : 8157, goals);
            post_shooter_list(s);
        } else if (s.shot_accuracy > 250 && shot.type != 58) {
            post_of(s, 8157, goals);
            post_shooter_list(s);
        } else {
            if (c >= 8) keeper_spill_remark(shot);
            if (pressed && random_number(n * n + 4) != 0) pressing_remarks(shot);
        }
    }
    // The goal kick.
    if (e.ball_holder) e.ball_holder->release_possession();
    // The ball is put behind the line first, and then ball_out_of_play is told which side sent it
    // there.
    ball_behind_goal(e, s);
    e.ball_out_of_play(s.side & 1);
}
