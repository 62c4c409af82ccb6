// Who takes a restart: the thrower, the corner and free-kick taker, the goal-kick and penalty taker, the
// kick-off taker. The club's named takers come first, then a human manager's penalty order, then each
// player's skill for the kick.
#include <algorithm>

#include "base/random.h"
#include "base/report.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/services/fixtures.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"
#include "code/tactics/tactics.h"

namespace {

int trunc_int(double v) { return static_cast<int>(v); }

// Scales a positive score down for the young.
int by_age(int s, int age, double young, double younger_adult)
{
    // Zero and negative scores pass unchanged, as a factor below 1 would raise a negative one.
    // With 0.75 for ages 20 to 23, a score of 40 becomes 30.
    if (s > 0) {
        if (age < 20) {
            s = trunc_int(s * young);
        } else if (age <= 23) {
            s = trunc_int(s * younger_adult);
        }
    }
    return s;
}

}  // namespace

MATCH_PLAYER* ZEV_MATCH_ENGINE::choose_restart_taker(int side, int kind, const std::uint8_t* excluded)
{
    if (kind < 1 || kind > 8) {
        debug_text("ZEV_MATCH_ENGINE::choose_restart_taker() - unknown restart kind %d", kind);
        return nullptr;
    }
    side &= 1;
    const int bx = std::clamp<int>(ball_cell_x, 0, pitch_columns - 1);
    const int by = std::clamp<int>(ball_cell_y, 0, pitch_rows - 1);
    const int goal_row = side == 0 ? pitch_rows - 1 : 0;
    const float to_goal = get_cell_distance(bx, by, 4, goal_row);
    MATCH_PLAYER* keeper = get_goalkeeper(side);
    TACTICS* store = get_tactics();
    const CLUB* club = fixture ? (side == 0 ? fixture->home : fixture->away) : nullptr;
    const bool first_team = !fixture || (side == 0 ? fixture->home_first_team : fixture->away_first_team);
    const int second = first_team ? 0 : 1;
    // Gives null without a tactics store or a club from the fixture, and the scoring then rests on
    // skill.
    auto named = [&](int tactics_kind, int choice) -> const STAFF* {
        return store && club ? store->get_set_piece_taker(club, tactics_kind, choice, second) : nullptr;
    };
    // The manager's penalty order counts only when no exclusion list is passed; with one,
    // penalties go by skill.
    const bool human_penalty = kind == 5 && !excluded && is_human_controlled(side) && managers[side].manager;
    const bool keeper_free_kick_area = bx >= 2 && bx <= 6 && (side == 0 ? by <= 1 : by >= 10);
    // Seen from the attacking side, so the columns are mirrored for side 1. Column 4 counts as
    // right.
    const bool left = side == 0 ? bx < 4 : bx > 4;
    MATCH_PLAYER* best = nullptr;
    int best_score = 0;
    for (int n = 0; n < squad_size; ++n) {
        MATCH_PLAYER& p = player(side, n);
        // The list covers both sides, squad_size entries each, and is read for penalties alone.
        if (kind == 5 && excluded && excluded[side * squad_size + n]) continue;
        if (p.formation_slot() < 0) continue;
        if (&p == keeper) {
            if (kind == 1 || kind == 2 || kind == 3 || kind == 8) continue;
            if ((kind == 6 || kind == 7) && !keeper_free_kick_area) continue;
        }
        if (p.formation_slot() > 10 || !p.player || !p.person) {
            // Choosing a taker can therefore change the squad, as such a player is sent to the
            // bench slot. The null tests also protect the reads of person and player below.
            p.set_formation_slot(slot_bench);
            continue;
        }
        const float to_ball = p.get_zone_distance(bx, by);
        const int age = p.person->age;
        const int reputation = p.player->current_reputation;
        int s = 0;
        switch (kind) {
        case 1: s = trunc_int(p.ability[ability_tackling] - 2 * to_ball); break;
        case 2: s = trunc_int(p.ability[ability_byte_65] - 2 * to_ball); break;
        case 3: {
            const STAFF* first = named(left ? 2 : 3, 0);
            const STAFF* second_choice = named(left ? 2 : 3, 1);
            if (first && p.person == first) {
                s = left ? 10000 : 10000 - random_number(1000);
            } else if (second_choice && p.person == second_choice) {
                // On the right the draws can put the second choice ahead: 10000 - 900 = 9100 loses
                // to 9000 + 400 = 9400. On the left the order is fixed.
                s = left ? 9000 : 9000 + random_number(500);
            } else {
                s = trunc_int(p.ability[ability_byte_34] - 0.5 * p.ability[ability_jumping]);
                // Both factors make the score worse: 40 becomes 30 and -8 becomes -10.
                if (get_slot_position_code(p) & 0x40) s = trunc_int(s > 0 ? s * 0.75 : s * 1.25);
            }
            break;
        }
        case 4: s = get_slot_position_code(p) == 0x1 ? 100 : 0; break;
        case 5:
            if (human_penalty) {
                int place = -1;
                const HUMAN_MANAGER_SERVICES& humans = service<HUMAN_MANAGER_SERVICES>();
                for (int k = 0; k < 50 && place < 0; ++k)
                    if (humans.get_selected_person(*managers[side].manager, k) == p.person->id) place = k;
                // An earlier place wins, with 9997 for place 3. Those not on the list lose 20 for
                // each point of goalkeeper rating over 1.
                s = place >= 0 ? 10000 - place : trunc_int(p.ability[ability_byte_56] - (20.0 * p.player->goalkeeper_rating - 20));
            } else if (&p == keeper) {
                // He can still be picked when nobody else is eligible.
                s = -10000;
            } else {
                s = by_age(trunc_int(p.ability[ability_byte_56]), age, 0.35, 0.75);
                const int attribute = p.person->personal_89[1];
                // A higher attribute makes the cut to 35% rarer, about one call in ten at 10; zero
                // skips the draw.
                if (s > 0 && attribute != 0 && random_number(attribute) == 0) s = trunc_int(s * 0.35);
                // Reputation 0 keeps 75% of the score and 10000 keeps it all.
                s = trunc_int(s * (0.75 + 0.000025 * reputation));
            }
            break;
        case 6:
        case 7:
            if (bx >= 2 && bx <= 6 && to_goal < 4.1f) {
                const STAFF* first = named(left ? 0 : 1, 0);
                const STAFF* second_choice = named(left ? 0 : 1, 1);
                if (first && p.person == first) {
                    s = 10000;
                } else if (second_choice && p.person == second_choice) {
                    s = 9000;
                } else {
                    s = trunc_int(5 * p.ability[ability_set_pieces] + 2 * p.tick_flair);
                    if (s > 0) {
                        s = by_age(s, age, 0.85, 0.95);
                        s = trunc_int(s * (0.75 + 0.000025 * reputation));
                    }
                }
            } else if ((bx < 2 || bx > 6) && to_goal < 6.1f) {
                s = trunc_int(2 * p.ability[ability_set_pieces] - 0.5 * p.ability[ability_jumping]);
            } else {
                // Distance is squared, so three cells cost 9 points and six cost 36.
                s = trunc_int(p.ability[ability_set_pieces] - to_ball * to_ball);
            }
            break;
        case 8: s = trunc_int(100 - to_ball); break;
        default: break;
        }
        // Scores are compared as 16-bit values, so they must stay under 32768; the fixed ones go
        // up to 10000.
        const std::int16_t scored = static_cast<std::int16_t>(s);
        // The first eligible player is taken whatever his score, so a negative one can still win.
        // Equal scores keep the lower squad number.
        if (!best || scored > best_score) {
            best = &p;
            best_score = scored;
        }
    }
    // With an exclusion list the null result goes unreported.
    if (!best && !excluded) debug_text("ZEV_MATCH_ENGINE::choose_restart_taker() - nobody of side %d can take restart %d", side, kind);
    return best;
}
