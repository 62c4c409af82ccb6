// The remarks around a goal: how the move came about, the scorer and his marker or his passer, the
// distance, a landmark in his career, what the goal means for the match and for the side's season.
#include <algorithm>

#include "base/random.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/match/shot.h"

namespace {

// Picks what is told about a goal and posts it. The remark functions read a SHOT, and their
// choices are largely ladders in which the first condition that holds wins, so the order of the
// tests matters. build_up_remark falls through to the marker, passer and goalkeeper remarks when
// nothing about the move stands out. career_landmark and score_situation_remark take plain values,
// as a goal that came from no shot uses them too. Besides posting, the code shifts the scorer's
// morale and scales the other side's agitation.
bool good(const MATCH_PLAYER& p) { return p.match_rating > 6750; }

bool hundreds(int f) { return f >= 100 && f % 100 == 0; }


// The goals in the SHOT leave out the one just scored, so this asks whether his side was behind
// before it; level also counts in a two-legged tie short of the final round, unless away_goals is
// set. Determination must beat a draw plus 14, so the 10 used for a missing person is never
// enough.
void trailing_side_remark(SHOT& shot)
{
    const MATCH_PLAYER& s = *shot.shooter;
    const bool behind = shot.own_goals < shot.opposing_goals ||
                        (shot.two_legged && !shot.final_round && !shot.away_goals && shot.own_goals <= shot.opposing_goals);
    const int keen = s.person ? s.person->determination : 10;
    if (behind && random_number(10) + 14 < keen) post_of(s, 8638);
}

// A spill or a save kind leaves this silent. Goals conceded raise the odds of the first remark:
// with aggression 10 and 3 conceded, 13 has to beat a draw plus 5. The second wants low
// aggression, low mood and at least 2 conceded.
void keeper_remarks(SHOT& shot)
{
    MATCH_PLAYER& k = *shot.keeper;
    const MATCH_PLAYER& s = *shot.shooter;
    if (shot.spill || shot.save_kind != 0 || !is_real_keeper(&k)) return;
    const int c = k.stats[stat_goals_conceded];
    const int aggression = k.player ? k.player->aggression : 10;
    const int b87 = k.person ? k.person->personal_87 : 10;
    const int b90 = k.person ? k.person->personal_89[1] : 10;
    if (random_number(10) + 5 < aggression + c && random_number(10) + 5 < b87 + c && random_number(c) != 0 && random_number(10) + 1 < s.mood + c) {
        post_of(k, 8659);
    } else if (aggression < 10 && b87 < c + 10 && b90 < random_number(5) + 4 + 2 * c && c > 1 && random_number(c) != 0 &&
               s.mood < random_number(5) + 1) {
        post_of(k, 8660);
    }
}

// The scorer and whoever marked him, or the passer who set him up.
void marker_remarks(SHOT& shot)
{
    MATCH_PLAYER& s = *shot.shooter;
    ZEV_MATCH_ENGINE& e = *s.engine;
    const int m = shot.markers;
    if (shot.type == 53 || m == 0) {
        const int code = s.get_position_code();
        if ((code & 0x30) && !s.is_wide_player() && good(s) && s.stats[stat_shots_on_target] > 1) {
            post_of(s, 8647);
        } else if (e.pass_receiver == &s && e.last_passer) {
            // Once a passer is found the goalkeeper is not considered, even if none of the
            // passer's remarks fits.
            MATCH_PLAYER& q = *e.last_passer;
            const int qcode = q.get_position_code();
            if (q.is_wide_player()) {
                const int kind = e.last_pass_kind;
                const bool through_ball = kind == 6 || kind == 7 || kind == 8 || kind == 94;
                if ((qcode & 0x38) && through_ball && good(q)) {
                    if (q.stats[stat_chances_created] >= 2 && q.stats[stat_assists] >= 2 && q.stats[stat_passes] >= 11)
                        post_of(q, 8648);
                    else if (q.stats[stat_passes] >= 11 && q.stats[stat_chances_created] >= 2 && q.tick_creativity != 0)
                        post_of(q, 8650);
                }
            } else if ((qcode & 0x30) && q.stats[stat_passes_completed] > 10 && good(q) && q.stats[stat_chances_created] > 1 &&
                       q.stats[stat_passes] > 10 && random_number(2) != 0 && q.tick_creativity != 0) {
                post_of(q, 8649);
            }
        } else if (!shot.spill) {
            keeper_remarks(shot);
        }
        return;
    }
    MATCH_PLAYER* marker = e.find_marker_of(s);
    if (!marker) return;
    // With nobody pressing or challenging, the marker needs a rating below 6750; under pressure,
    // further down, he must be the challenger himself and below 7250 is enough.
    if (shot.pressing_count == 0 && !shot.challenger) {
        // One marker beaten, or one of several.
        if (marker->action_kind != 110 && marker->match_rating < 6750 && good(s) && e.minute() > 15) post_two(s, *marker, m == 1 ? 8642 : 8643);
        return;
    }
    if (shot.pressing_count == 0 || marker != shot.challenger || !s.player || !marker->player || !good(s) || marker->match_rating >= 7250) return;
    const int jump = s.player->jumping;
    const int pace = s.player->pace;
    const int a = shot.action_before;
    // The margin must be more than 3: jumping 14 against 10 passes, 13 against 10 does not.
    // Jumping is tried before pace, so one remark at most is posted.
    if ((shot.type == 3 || shot.type == 57) && jump > 10 && jump > marker->player->jumping + 3) {
        post_two(s, *marker, 8644);
    } else if ((a == 112 || a == 106 || a == 105 || a == 18) && pace > 10 && pace > marker->player->pace + 3) {
        post_two(s, *marker, 8645);
    } else {
        const int own = s.side & 1;
        const TEAM_STATS& t = e.team_stats[own];
        if (e.minute() > 60 && t.goals == 1 && e.team_stats[1 - own].goals == 0 && t.shots > 4 && t.possession[3] > 55 && t.possession[4] > 65)
            e.post(8663, s.event_number(), own, s.event_number(), own, 0);
    }
}

}  // namespace

void build_up_remark(SHOT& shot)
{
    MATCH_PLAYER& s = *shot.shooter;
    ZEV_MATCH_ENGINE& e = *s.engine;
    // The move's own value is taken out of the running total and the result is stored, so a second
    // call would take it out twice.
    e.build_up_value -= e.move_value;
    const int build_up = e.build_up_value;
    const int move = e.move_value;
    if (e.pending_foul.offence_kind != 0 || shot.context == 5 || shot.context == 6) {
        post_of(s, 8441);
    } else if (shot.dangerous) {
        post_of(s, 8218);
        trailing_side_remark(shot);
    } else if (move > 1400) {
        // A move of 1500 in a total of 3300 leaves 1800, which gives 8211; in a total of 2000 it
        // leaves 500 and gives 8219.
        post_of(s, build_up > 1680 ? 8211 : build_up > 1080 ? 8213 : 8219);
        shift_morale(s, random_number(8));
        trailing_side_remark(shot);
    } else if (move > 900) {
        post_of(s, build_up > 1080 ? 8214 : 8216);
        shift_morale(s, random_number(6));
    } else if (build_up > 1680) {
        post_of(s, 8217);
        shift_morale(s, random_number(4));
    } else {
        // The surname remark needs a name to compare with, and the game keeps none: it is never told.
        post_of(s, 8140);
        marker_remarks(shot);
    }
}

void distance_remark(SHOT& shot)
{
    const int y = shot.yards;
    if (y < 20) return;
    post_of(*shot.shooter, y > 40 ? 8097 : y >= 26 ? 8096 : 8095, y);
}

// Returns the event of the first test that holds and puts its figure in the reference; with none
// it returns 0 but still sets the first career figure, which landmark_remark posts. Order decides
// between two landmarks: with 50 in the first figure, 20 in the second and no figure at 1, the
// event is 8203 with 20, and the 50 goes untold.
int career_landmark(const MATCH_PLAYER& p, std::int32_t& figure)
{
    const int f1 = p.career_goals[0];
    const int f2 = p.career_goals[1];
    const int f3 = p.career_goals[2];
    const int f4 = p.career_goals[3];
    const int f5 = p.career_goals[4];
    struct TEST {
        bool holds;
        int event;
        int figure;
    };
    const TEST tests[] = {{f1 == 1, 8207, f1},
                          {f2 == 1, 8203, f2},
                          {f4 == 1, 8210, f4},
                          {f2 >= 10 && f2 % 10 == 0, 8203, f2},
                          {f1 == 50 || hundreds(f1), 8202, f1},
                          {f3 != f1 && (f3 == 50 || hundreds(f3)), 8204, f3},
                          {f4 != f3 && hundreds(f4), 8205, f4},
                          {f5 == 1 || (f5 >= 5 && f5 % 5 == 0), 8206, f5}};
    for (const TEST& t : tests) {
        if (t.holds) {
            figure = t.figure;
            return t.event;
        }
    }
    figure = f1;
    return 0;
}

void landmark_remark(SHOT& shot)
{
    MATCH_PLAYER& s = *shot.shooter;
    // A debutant's first goal gets no career remark here, but the list of events after this block
    // is tried for him as well.
    if (!(s.debut && s.stats[stat_goals] == 1)) {
        std::int32_t figure = 0;
        const int id = career_landmark(s, figure);
        if (id) {
            post_of(s, id, figure);
        } else if (s.may_post_personal_event(8630)) {
            post_of(s, 8630, figure);
        } else {
            post_of(s, 8208, figure);
        }
    }
    post_first_allowed(s, {8607, 8608, 8609, 8624, 8627, 8628, 8629});
}

void score_situation_remark(ZEV_MATCH_ENGINE& e, int side, int own, int opposing, bool away_goals, bool two_legged, bool final_round,
                            bool goal_mouth)
{
    const int minute = e.minute();
    const bool second_half = e.period_end == second_half_end;
    const int lead = own - opposing;
    // Minutes 91 to 105 of extra time count as neither late nor very late, and from 90 to 114 the
    // plain events are used.
    const bool late = (minute >= 70 && second_half) || minute >= 106;
    const bool very_late = (minute >= 85 && minute <= 89) || minute >= 115;
    int event = 0;
    float factor = 0.0f;
    std::int32_t value = 0;
    bool applied = false;
    if (e.golden_goal_scored) {
        post_side_event(e.handler, 8146, e, side, 0);
        return;
    }
    if (!final_round) {
        applied = true;
        if (lead == 2 && late) {
            event = 8144;
            factor = 1.55f;
        } else if ((lead == 1 || away_goals) && ((minute >= 80 && second_half) || minute >= 110)) {
            event = 8145;
            factor = 1.45f;
        } else if (lead == 0 && !away_goals && minute >= 70 && (goal_mouth || !two_legged)) {
            const int count = e.count_players_on_pitch(side);
            const int x = count < e.count_players_on_pitch(1 - side) ? count : -1;
            // x is the side's own count when it is short of players, else -1: ten against eleven
            // gives event 8151 with 10, or 8153 when very late.
            value = x;
            if (x == -1) {
                event = very_late ? 8152 : 8150;
                factor = very_late ? 1.45f : 1.35f;
            } else {
                event = very_late ? 8153 : 8151;
                factor = very_late ? 1.65f : 1.4f;
            }
        } else if ((lead == -1 || lead == -2) && (minute >= 80 || (minute >= 70 && own == 1) || (minute >= 60 && own == 1 && opposing == 3))) {
            event = very_late ? 8155 : 8154;
        } else {
            // No rung fitted, so the fallbacks below may still apply; a final round goes straight
            // to them.
            applied = false;
        }
    }
    if (!applied && away_goals && minute < 80) {
        event = 8156;
        factor = 1.45f;
    } else if (!applied && goal_mouth) {
        factor = 1.25f;
    }
    if (event) post_side_event(e.handler, event, e, side, value);
    if (factor > 0.0f) e.scale_side_agitation(1 - side, factor);
}

void standing_goal_remarks(SHOT& shot)
{
    MATCH_PLAYER& s = *shot.shooter;
    ZEV_MATCH_ENGINE& e = *s.engine;
    const int own = s.side & 1;
    static constexpr int order[] = {8611, 8612, 8613, 8614, 8615, 8616, 8617, 8618, 8619, 8620, 8621, 8622, 8623};
    // The first of these events that is allowed is posted and ends the loop. Ids marked as other
    // are asked and posted for the side that conceded.
    for (const int id : order) {
        const bool other = (id >= 8614 && id <= 8617) || id == 8620 || id == 8622 || id == 8623;
        const int side = other ? 1 - own : own;
        std::int32_t value = 0;
        if (e.may_post_situation_event(side, id, value)) {
            post_side_event(e.handler, id, e, side, value);
            break;
        }
    }
    const int own_goals = shot.own_goals + 1;
    const int L = own_goals - shot.opposing_goals;
    if (L > random_number(5) + 2 && random_number(2) == 0 && nation_of_group_8(s.club)) {
        post_side_event(e.handler, 8471, e, own, 0);
    } else if ((L == 0 || L == 1 || shot.away_goals) && random_number(e.minute()) > random_number(50) && nation_of_group_8(s.club)) {
        post_side_event(e.handler, 8470, e, own, 0);
    }
}
