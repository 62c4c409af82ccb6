// One shot on its way from the strike to its outcome: the working values the shot, the save, the goal and
// the miss share, and the commentary helpers they have in common. Used only inside the match engine.
#pragma once

#include <cstdint>
#include <initializer_list>

class MATCH_EVENT_SINK;
class ZEV_MATCH_ENGINE;
struct MATCH_PLAYER;

struct SHOT {
    MATCH_PLAYER* shooter = nullptr;
    MATCH_PLAYER* keeper = nullptr;
    MATCH_PLAYER* challenger = nullptr;
    MATCH_PLAYER* pressing[2] = {};
    int pressing_count = 0;
    int type = 0;
    int entry_value = 0;  // the value as given
    int value = 0;        // as it stands
    int event = 0;
    int context = 1;
    float distance = 0.0f;  // cells to the goal centre
    int yards = 0;
    int flight_kind = 6;
    int markers = 0;
    int keeper_value = 0;
    std::uint8_t save_kind = 0;
    std::uint8_t spill = 0;
    bool high = false;
    bool good_save = false;
    bool great_save = false;
    bool dangerous = false;  // the move was already dangerous
    bool chance_credited = false;
    bool marked = false;     // a marker was on him when he shot
    int result_class = 0;
    int time_on_ball = 0;   // as it was at the strike
    int action_before = 0;  // his action before the strike
    int from_x = 0;
    int from_y = 0;
    std::int32_t entry_build_up = 0;
    std::int32_t entry_move = 0;
    int entry_accuracy = 0;
    // The score as the shooter's side saw it before the outcome.
    int own_goals = 0;
    int opposing_goals = 0;
    bool away_goals = false;
    bool two_legged = false;
    bool final_round = false;
};

// The ball-control action kinds.
constexpr bool is_control_action(int kind)
{
    return kind == 12 || kind == 13 || kind == 21 || kind == 37 || kind == 46 || kind == 59;
}

// An event that names only a side, with a 32-bit value.
void post_side_event(MATCH_EVENT_SINK* handler, int event, ZEV_MATCH_ENGINE& engine, int side, std::int32_t value);

// The result class of a shot value against the on-target threshold (1, 14, 15 on target; 2..13 misses).
int shot_result_class(int value, int threshold, bool high);
// What a ball at a goal mouth on target comes to by the striker's share against the keeper: 0 a goal, 1
// parried, 2 tipped over, 3 held.
int goal_mouth_tier(int share);
// Whether a shot of the type is struck high.
bool draw_high_flag(int type);

// Helpers the shot's files share.
int attacked_goal_row(const MATCH_PLAYER& p);
bool in_attacking_area(const MATCH_PLAYER& p);
bool is_real_keeper(const MATCH_PLAYER* p);
void post_of(const MATCH_PLAYER& p, int id, std::int32_t value = 0);
void post_two(const MATCH_PLAYER& p, const MATCH_PLAYER& q, int id);
// The first of the ids the personal-event check allows for him, posted; whether one was.
bool post_first_allowed(MATCH_PLAYER& p, std::initializer_list<int> ids);
bool post_opponent_list(MATCH_PLAYER& p);
bool post_shooter_list(MATCH_PLAYER& p);
void post_pass_stories(MATCH_PLAYER& p);
void add_rating(MATCH_PLAYER& p, int amount);
// A morale change with the match values recomputed when it changed.
void shift_morale(MATCH_PLAYER& p, int delta);
// A side's score state of the moment.
void read_score(SHOT& shot);

// The other side to kick off after a goal.
void kick_off_for_other_side(ZEV_MATCH_ENGINE& e, int scoring_side);

// The outcomes.
void take_save(SHOT& shot);
void score_goal(SHOT& shot);
void miss_shot(SHOT& shot);
void retake_kick(SHOT& shot, bool after_goal);
// The remarks around a goal.
void build_up_remark(SHOT& shot);
void distance_remark(SHOT& shot);
void landmark_remark(SHOT& shot);
// `own` counts the goal just scored; `goal_mouth` takes the ball-at-goal form (a plain 1.25 where no case
// applies).
void score_situation_remark(ZEV_MATCH_ENGINE& e, int side, int own, int opposing, bool away_goals, bool two_legged, bool final_round,
                            bool goal_mouth);
// The career landmark a goal reaches (the first of the figures' tests that holds), with its figure; 0 none.
int career_landmark(const MATCH_PLAYER& p, std::int32_t& figure);
void standing_goal_remarks(SHOT& shot);
// The remarks on a shot under pressure.
void pressing_remarks(SHOT& shot);
bool marker_remark(SHOT& shot);
