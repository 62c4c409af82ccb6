// Knocks in a played match: whether a challenge or a player's own action hurts, the knock and the condition
// it costs, and at the next step the players who cannot go on taken off.
#include <algorithm>
#include <array>
#include <cstdint>

#include "base/random.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/match/match_event_ids.h"
#include "code/services/fixtures.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/tactics/tactics.h"

namespace {

// How injury-prone his record says he is (1..20), the same attribute for the chance and for what he bears.
int proneness(const MATCH_PLAYER& p) { return p.player ? p.player->hidden_44[1] : 10; }

// His proneness over 10, for every value the byte can hold: the quotients made once, as the division makes them.
constexpr std::array<double, 256> proneness_tenths = [] {
    std::array<double, 256> tenths{};
    for (int value = -128; value < 128; ++value) tenths[static_cast<std::uint8_t>(value)] = value / 10.0;
    return tenths;
}();

double proneness_tenth(const MATCH_PLAYER& p)
{
    const std::int8_t value = p.player ? p.player->hidden_44[1] : 10;
    return proneness_tenths[static_cast<std::uint8_t>(value)];
}

// The chance that the other's challenge of the kind hurts the ball holder, as a factor of the other's strength.
double challenge_factor(int code)
{
    switch (code) {
    case 1: return 1.0 / 28;
    case 12: return 1.0 / 11;
    case 19:
    case 33:
    case 45:
    case 46: return 0.1;
    case 21: return 1.0 / 15;
    case 34:
    case 41: return 0.125;
    case 42: return 0.02;
    case 43: return 0.0625;
    case 44: return 5.0 / 9;
    case 47: return 10.0 / 21;
    default: return 0.2;
    }
}

struct HURT {
    MATCH_PLAYER* p = nullptr;
    int code = 0;
    double chance = 4.0;
    int severity = 0;
    int area = 0;  // of his current injury, 0 none
};


// How bad a knock would be: drawn for each player before anybody's chance is weighed.
[[gnu::always_inline]] inline void draw_severity(HURT& h)
{
    h.severity = random_number(random_number(102));
    if (h.severity > 50 && random_number(3) != 0) h.severity = random_number(random_number(76));
}

// His chance of being hurt from his present injury (which mostly doubles the severity drawn), his condition,
// his proneness and his knocks.
[[gnu::always_inline]] inline void weigh_chance(HURT& h, const INJURY_SERVICES& injuries, const PLAYER_FITNESS_SERVICES& fitness, bool in_step)
{
    MATCH_PLAYER& p = *h.p;
    if (p.person && (!in_step || p.injury_asked_for != p.person)) {
        // Asked once a step, and again after a knock of his: the first ask brings his record up to today, as
        // every later one would find it.
        INJURY_DAYS days;
        p.injury_area_asked = fitness.get_current_injury(*p.person, days) ? static_cast<std::int8_t>(injuries.get_body_area(*p.person)) : -1;
        p.knock_level_asked = static_cast<std::int8_t>(injuries.get_knock_level(*p.person));
        if (in_step) p.injury_asked_for = p.person;
    }
    if (p.person && p.injury_area_asked >= 0) {
        h.chance = 6.0;
        h.area = p.injury_area_asked;
        if (random_number(25) != 0) h.severity *= 2;
    }
    h.chance *= 10000.0 / std::max(p.condition / 2.0 + 5000.0, 1000.0);
    h.chance *= proneness_tenth(p);
    const int level = p.person ? p.knock_level_asked : 0;
    if (level > 0) h.chance *= std::min(1.5 + level / 2.0, 3.0);
}

bool struck(const HURT& h) { return random_number(50000) < static_cast<int>(10 * h.chance); }

// A knock of the player's own action (most checks): its kind from his present injury or drawn.
void knock_alone(ZEV_MATCH_ENGINE& e, MATCH_PLAYER& a, const HURT& h)
{
    int kind = h.area;
    if (kind < 1 || kind > 5) {
        const int r = random_number(11);
        kind = r <= 2 ? 1 : r <= 5 ? 3 : r <= 7 ? 4 : r <= 9 ? 2 : 5;
    }
    e.apply_knock(kind, h.severity, a, nullptr);
}

}  // namespace

void ZEV_MATCH_ENGINE::check_for_injury(MATCH_PLAYER* a, int a_code, MATCH_PLAYER* b, int b_code, bool single)
{
    const INJURY_SERVICES& injuries = step_injuries ? *step_injuries : service<INJURY_SERVICES>();
    const PLAYER_FITNESS_SERVICES& fitness = step_fitness ? *step_fitness : service<PLAYER_FITNESS_SERVICES>();
    const bool in_step = step_fitness != nullptr;
    // A player's own action alone (most checks): his draws in the order the walk of two below takes them.
    if (single && a && !b) {
        HURT h{a, a_code};
        draw_severity(h);
        weigh_chance(h, injuries, fitness, in_step);
        if (a->condition < 4000) {
            apply_knock(-1, 0, *a, nullptr);
        } else if (struck(h)) {
            knock_alone(*this, *a, h);
        }
        return;
    }
    HURT hurt[2] = {{a, a_code}, {b, b_code}};
    for (HURT& h : hurt)
        if (h.p) draw_severity(h);
    for (HURT& h : hurt)
        if (h.p) weigh_chance(h, injuries, fitness, in_step);
    if (a && a->condition < 4000) {
        apply_knock(-1, 0, *a, nullptr);
        return;
    }
    if (single) {
        if (a && struck(hurt[0])) knock_alone(*this, *a, hurt[0]);
        return;
    }
    for (int k = 0; k < 2; ++k) {
        HURT& h = hurt[k];
        if (!h.p) continue;
        MATCH_PLAYER& p = *h.p;
        const HURT& other = hurt[1 - k];
        MATCH_PLAYER* o = other.p;
        if (&p == ball_holder && o) {
            h.chance *= o->ability[ability_strength] * challenge_factor(other.code);
            if (other.code == 34) h.severity = static_cast<int>(h.severity * 1.1);
            if (other.code == 44 || other.code == 47) h.severity *= 2;
        }
        if (h.code == 5) h.chance *= 10.0 / std::max(static_cast<double>(p.ability[ability_agility]), 2.0);
        if (!struck(h)) continue;
        if (h.code == 5) {
            if (h.area == 6 || h.area == 9 || h.area == 10) {
                apply_knock(h.area, h.severity, p, nullptr);
                return;
            }
            const int r = random_number(5);
            apply_knock(r <= 2 ? 9 : r == 3 ? 6 : 10, h.severity, p, nullptr);
        } else if (ball_state == 4 && o) {
            apply_knock(11, h.severity, p, o);
        } else if (!o) {
            if (h.area >= 1 && h.area <= 5) {
                apply_knock(h.area, h.severity, p, nullptr);
                return;
            }
            const int r = random_number(11);
            if (r == 0 || r == 9 || r == 10) {
                apply_knock(1, h.severity, p, nullptr);
            } else if (r <= 3) {
                apply_knock(3, h.severity, p, nullptr);
            } else if (r <= 5) {
                apply_knock(4, h.severity, p, nullptr);
            } else if (r <= 7) {
                apply_knock(2, h.severity, p, nullptr);
                apply_knock(5, h.severity, p, nullptr);
            } else {
                apply_knock(5, h.severity, p, nullptr);
            }
        } else {
            if (h.area >= 1 && h.area <= 9) {
                apply_knock(h.area, h.severity, p, o);
                return;
            }
            apply_knock(1 + random_number(9), h.severity, p, o);
        }
    }
}

bool ZEV_MATCH_ENGINE::apply_knock(int kind, int severity, MATCH_PLAYER& p, MATCH_PLAYER* culprit, int* lost)
{
    if (lost) *lost = 0;
    const int n = knock_count;
    if (n > 6) return injury_pending != 0;
    if (n > 3 && random_number(n) != 0 && random_number(500) != 0) return injury_pending != 0;
    if (kind != -1 && p.person) {
        service<INJURY_SERVICES>().record_knock(*p.person, kind, severity);
        // His knock's level has changed: the next check asks again.
        for (MATCH_PLAYER& q : players)
            if (q.person == p.person) q.injury_asked_for = nullptr;
    }
    p.injured_by = culprit;
    if (culprit) culprit->away_fans_regard = static_cast<std::int16_t>(culprit->away_fans_regard - 10);
    const float before = p.condition;
    int loss = 0;
    if (severity > 50) {
        p.cannot_continue = 1;
        p.condition -= static_cast<float>(severity * severity);
    } else {
        loss = random_number(severity * severity / 2);
        p.condition -= static_cast<float>(loss);
        p.condition_change = static_cast<float>(random_number(loss / 2));
        p.ability[ability_stamina] *= 0.5f;
    }
    const int a = proneness(p);
    if (p.condition < 5000) {
        injury_pending = 1;
        p.knocked = 1;
        p.cannot_continue = 1;
    } else if (p.condition < 25 * a + 7100) {
        p.set_busy_ticks(5);
        injury_pending = 1;
        p.knocked = 1;
    } else {
        p.set_busy_ticks(3);
        if (loss >= 500 && p.cannot_continue) {
            injury_pending = 1;
            p.knocked = 1;
        }
    }
    p.condition = std::clamp(p.condition, 1.0f, 10000.0f);
    if (lost) *lost = static_cast<int>(before - p.condition);
    if (injury_pending) ++knock_count;
    return injury_pending != 0;
}

void ZEV_MATCH_ENGINE::handle_injured_players()
{
    for (int side = 0; side < 2; ++side) {
        MATCH_MANAGER& manager = managers[side];
        bool handled = false;
        for (int n = 0; n < squad_size; ++n) {
            MATCH_PLAYER& p = player(side, n);
            if (!p.knocked || !(p.on_pitch() || p.formation_slot() == slot_sent_off)) continue;
            handled = true;
            if (p.cannot_continue) {
                if (p.on_pitch()) {
                    post(match_event::injured_plays_on, p.event_number(), side);
                    remove_from_play(p, manager.substitutions_left > 0 ? -1 : -2);
                    p.previous_slot = p.formation_slot();
                    p.set_formation_slot(slot_out_injured);
                    forget_offside_lines();
                    if (players_on_pitch[side] > 0) --players_on_pitch[side];
                } else {
                    post(match_event::injured_carried_off, p.event_number(), side);
                    remove_from_play(p, 0);
                }
                p.injury_minute = static_cast<std::int8_t>(std::min(clock / ticks_per_minute, period_last_minute(period_end)));
            } else if (random_number(4) == 0 || p.injured_by) {
                post(match_event::injury_24, p.event_number(), side);
            }
            if (p.injured_by) post(match_event::injury_438, p.event_number(), side, p.injured_by->event_number(), p.injured_by->side & 1);
            p.knocked = 0;
        }
        if (!handled || human_makes_changes(side)) continue;
        if (manager.substitutions_left > 0) {
            manager.make_substitutions(false);
        } else {
            manager.reorganise();
            TACTICS* store = get_tactics();
            const MATCH_FIXTURE* match = fixture;
            const bool first_team = !match || (side == 0 ? match->home_first_team : match->away_first_team);
            const std::uint8_t captain_slot = store && manager.club ? store->get_captain_slot(manager.club, first_team ? 0 : 1, 1) : 255;
            if (captain_slot < squad_size && !player(side, captain_slot).on_pitch()) renew_captain(side);
            clear_goalkeeper(side);
            get_goalkeeper(side);
        }
        substitution_review_clock[side] = clock;
        compute_team_value(side);
        apply_marking_instructions();
    }
    injury_pending = 0;
}
