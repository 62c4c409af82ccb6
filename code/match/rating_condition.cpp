// A player's match rating as the match goes on, his tiring and cooling down, and his recovery at the end of
// each period.
#include <algorithm>
#include <cmath>

#include "base/random.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"

namespace {

// +1 (or the step) while the rating is below the bound.
void raise_below(std::int16_t& rating, int bound, int step = 1)
{
    // The step is added whole, so a step of 5 can pass the bound by up to 4: with a bound of 5750,
    // 5748 becomes 5753.
    if (rating < bound) rating = static_cast<std::int16_t>(rating + step);
}

void lower(std::int16_t& rating, int step) { rating = static_cast<std::int16_t>(rating - step); }

bool wide_code(int code) { return (code & 0x880) != 0; }

}  // namespace

// Asked for every player every tick: flattened, so that its draws are taken inline.
[[gnu::flatten]] void MATCH_PLAYER::update_rating()
{
    if (busy_ticks > 0) {
        --busy_ticks;
    } else if (busy_ticks < 0) {
        busy_ticks = 0;
    }
    const int calm = person ? person->personal_89[4] : 0;
    // Agitation falls by 15% a call but not under a floor set by calm, and the cap of 100 is
    // applied last. With calm 10 the floor is 30, so 80 becomes 68 and 32 becomes 30. Without a
    // person calm is 0 and the floor is 50.
    agitation = std::min(std::max(agitation * 0.85f, static_cast<float>((25 - calm) * 2)), 100.0f);

    std::int16_t& r = match_rating;
    const int goals = stats[stat_goals];
    const int assists = stats[stat_assists];
    const int chances = stats[stat_chances_created];
    const int decisive = stats[stat_decisive_challenges];
    const int threatening = stats[stat_threatening_headers];
    const int attempted = stats[stat_passes];
    const int completed = stats[stat_passes_completed];
    // A high rating with little to show for it loses 4% of its excess over 8250, so 9250 becomes
    // 9210. The random bound makes the pull likelier the higher the rating stands.
    if (goals + assists < 2 && decisive < 7 && chances < 4 && stats[stat_opponents_beaten] < 6 && r > random_number(1500) + 8250)
        r = static_cast<std::int16_t>((r - 8250) * 0.96 + 8250);
    if (attempted > 50) {
        r = static_cast<std::int16_t>(std::max<int>(r, 20 * attempted + 400 * chances + 5500));
        if (completed > 0) {
            const double ratio = static_cast<double>(attempted) / completed;
            if (ratio > 0.75 && ratio * 1000 + 5850 > r) r = static_cast<std::int16_t>(r + 5);
        }
    }
    if (assists > 0) r = static_cast<std::int16_t>(std::max(static_cast<int>(r), 425 * assists + 6000));
    // A lone goal sets no floor here. One goal and one assist give 375 * 2 + 6500 = 7250, above
    // the 6425 that the assist alone gives.
    if (goals > 0 && assists + goals > 1) r = static_cast<std::int16_t>(std::max(static_cast<int>(r), 375 * (assists + goals) + 6500));

    // Without an engine only the rules above apply, since everything below needs the position code
    // and the other side's team figures.
    if (!engine) return;
    const int code = engine->get_slot_position_code(*this);
    const int own = side & 1;
    const int og = engine->team_stats[1 - own].goals;
    const int k3 = engine->team_stats[1 - own].shots_on_target;
    const bool did_something = decisive || threatening || chances || assists;
    const int minute = engine->clock / ticks_per_minute;
    // The bits are tested from low to high and the first hit decides, so a code with several of
    // them set follows one branch only. A code with none of them leaves the rating as it is.
    if (code & 0x01) {
        const int c = stats[stat_goals_conceded];
        if (random_number(c * c) == 0) raise_below(r, 7350);
        if (entry_minute > 30) {
            if (c == 0) raise_below(r, 7000);
            return;
        }
        // Shots on target by the opponents move the limits: two of them allow at most 8000 and,
        // with nothing conceded, guarantee at least 6600.
        r = static_cast<std::int16_t>(std::min<int>(r, 7000 + 500 * k3));
        if (c == 0) {
            r = static_cast<std::int16_t>(std::max<int>(r, 6000 + 300 * k3));
            if (k3 < 2) {
                raise_below(r, 7000 + 250 * k3);
            } else {
                raise_below(r, 7500);
            }
            return;
        }
        if (r <= 4250) return;
        // With one goal conceded this mild path is certain. With more it is taken about once in c
        // calls, and the other calls go on to the steeper steps below.
        if (c < 2 || random_number(c) == 0) {
            if (r > 6250 + 250 * k3 && random_number(90 - minute) == 0) lower(r, 1);
        } else if (c >= 3 && r > 7750) {
            r = 7750;
        } else if (r > 8750) {
            lower(r, 25);
        } else if (r > 7250) {
            lower(r, c);
        } else {
            lower(r, 1);
        }
    } else if (code & 0x02) {
        if (random_number(75) == 0) lower(r, 1);
        if (!did_something && r > 7500) lower(r, 10);
        if (og > 0) return;
        raise_below(r, 5750);
    } else if (code & 0x04) {
        if (random_number(75) == 0) lower(r, 1);
        const int made = stats[stat_challenges];
        const int contested = stats[stat_headers];
        const int n = made + contested;
        const bool wide = wide_code(code);
        if (n > 9) {
            double H = static_cast<double>(stats[stat_challenges_won] + stats[stat_headers_won]) / n + (threatening + decisive) * 0.025;
            if (made > 4) {
                const double w = static_cast<double>(stats[stat_challenges_won]) / made;
                if (w < 0.65) H -= (w - 0.65) * (wide ? 0.2 : 0.25);
            }
            if (contested > 4) {
                const double w = static_cast<double>(stats[stat_headers_won]) / contested;
                if (w < 0.65) H -= (w - 0.65) * (wide ? 0.1 : 0.25);
            }
            const int T = 7250 - 250 * og + 500 * goals + 250 * assists;
            // The rating jumps straight to the target instead of drifting there. One goal conceded
            // and one assist give T = 7250 - 250 + 250 = 7250. A rate from 0.625 to 0.825 leaves
            // the rating alone.
            if ((H < 0.625 && r > T) || (H > 0.825 && r < T)) r = static_cast<std::int16_t>(T);
        }
        if (!did_something && r > 7500) lower(r, 10);
        const bool any = did_something || goals;
        if (og == 0) {
            if (any) {
                raise_below(r, 5750, 5);
                raise_below(r, 6750);
            } else if (completed <= 20) {
                raise_below(r, 5750);
            } else if (static_cast<double>(attempted) / completed > 0.75) {
                raise_below(r, 5750, 5);
                raise_below(r, 6750);
            } else {
                raise_below(r, 5750);
            }
        } else if (og == 1) {
            if (any) {
                raise_below(r, 6250);
            } else if (r > 7250) {
                lower(r, 1);
            }
        } else {
            // The bound sinks as goals go in: 7250 after two, 7000 after three, 6750 from four on.
            const int L = std::max(6750, 7750 - 250 * og);
            if (r <= L) return;
            if (wide) {
                if (any) lower(r, 1);
                else lower(r, og);
            } else if (!any) {
                lower(r, 5 * og);
            } else {
                lower(r, og);
            }
        }
    } else if (code & 0x08) {
        if (random_number(500) == 0) lower(r, 1);
        if (!decisive && !threatening && !chances && r > 7500) lower(r, 10);
        if (og > 0) return;
        if (did_something) {
            raise_below(r, 5750, 5);
            raise_below(r, 6750);
        } else {
            raise_below(r, 6250);
        }
    } else if (code & 0x10) {
        if (random_number(1000) == 0) lower(r, 1);
        if (goals || assists) return;
        if (r > 7250) lower(r, chances || stats[stat_shots_on_target] ? 5 : 10);
    } else if (code & 0x20) {
        if (random_number(500) == 0) lower(r, 1);
        if (goals > 0) {
            // Goals lift both the target and the pace: one goal climbs by 5 towards 7250, two by
            // 10 towards 7750.
            if (r < 500 * goals + 6750) r = static_cast<std::int16_t>(r + 5 * goals);
        } else if (!assists && r > 7250) {
            lower(r, chances || stats[stat_shots_on_target] ? 5 : 10);
        }
    } else if (code & 0x40) {
        if (random_number(150) == 0) lower(r, 1);
        if (goals > 0) {
            if (r < 500 * goals + 6750) r = static_cast<std::int16_t>(r + 5 * goals);
        } else if (!assists && !stats[stat_shots_on_target]) {
            if (chances || threatening) {
                if (r > 7750) lower(r, 5);
            } else if (r > 7250) {
                lower(r, 10);
            }
        }
    }
}

void MATCH_PLAYER::update_minute()
{
    draw_tick_values();
    // Only the draw of tick values happens on every call; the rest runs in about one call of
    // eleven.
    if (random_number(11) != 0) return;
    const int base = ((player ? player->hidden_37 : 0) + mood / 2 + 10) / 4;
    if (temper > base) --temper;
    condition += condition_change;
    // The pending change is applied and then halved. A change of 8 is added as 8, 4, 2 and 1,
    // after which it is set to 0.
    condition_change = condition_change == 1.0f ? 0.0f : condition_change / 2;
    const int attempted = stats[stat_passes];
    // Past 50 passes the cost grows faster than the count: 66 passes cost 0.25 * 16^1.25 = 8, and
    // the cap of 25 is reached at 90.
    if (attempted > 50) condition -= static_cast<float>(std::min(25.0, 0.25 * std::pow(attempted - 50, 1.25)));
    condition = std::clamp(condition, 1.0f, 10000.0f);
}

void MATCH_PLAYER::drain_condition(float distance, int kind)
{
    if (kind == -1) {
        drain_over_distance(distance);
        return;
    }
    const double f = (kind == 19 || kind == 33) ? 0.38181818181818183
                     : (kind == 21 || kind == 36 || kind == 46) ? 0.5454545454545454
                                                                 : 0.16363636363636364;
    // With stamina 10 the base is 115, so an ordinary kind costs about 19 and the two dearer
    // groups about 44 and 63. Distance plays no part on this path.
    condition -= static_cast<float>((200 - ability[ability_stamina] * 8.5) * f);
    condition = std::max(condition, 0.0f);
}

void MATCH_PLAYER::settle_condition(int end_flag)
{
    if (!person || !player) return;
    const int jadedness = service<INJURY_SERVICES>().get_jadedness(*person);
    // The factor meets 1.0 at a jadedness of 1000, so there is no jump, and then falls, to 0.6 at
    // 2000.
    const double k = jadedness > 1000 ? 1.4 - 0.0004 * jadedness : 1.0;
    const int fitness = player->hidden_52[0];
    if (end_flag == 0) {
        if (on_pitch()) {
            double gain;
            if (engine && engine->get_slot_position_code(*this) == 0x01) {
                gain = k * (fitness + 15) * 10;
            } else {
                // With fitness 10 and no jadedness cut, a player who came on gains 250, the same
                // as one with code 0x01, while a starter gains 445.
                gain = entry_minute >= 0 ? k * (10 * fitness + 150) : k * (12 * fitness + 325);
            }
            condition = static_cast<float>(std::min(condition + gain, 10000.0));
        }
    } else {
        const int left = substitution_minute != -1 ? substitution_minute : exit_minute;
        const double full = 12 * fitness + 85;
        bool recovered = true;
        if (left != -1) {
            // The share of the recovery grows from nothing at minute 46 to the whole at minute 64.
            const double share = left > 45 && left < 65 ? (5.56 * left - 255.76) / 100.0 : 1.0;
            // Flag 0 changes condition itself, but this path writes only period_condition. Leaving
            // at minute 55 gives a share of 0.50, while leaving at 45 or earlier gives the whole.
            period_condition = static_cast<float>(condition + k * share * full);
        } else if (on_pitch()) {
            period_condition = static_cast<float>(condition + k * full);
        } else {
            // A player who neither left nor is on the pitch gets no recovery and is kept out of
            // the fitness check below.
            period_condition = condition;
            recovered = false;
        }
        if (recovered && !cannot_continue) {
            const int model = std::min(service<PLAYER_FITNESS_SERVICES>().get_condition(*person), 6500);
            if (model > period_condition) period_condition = 6500.0f;
        }
    }
    period_condition = std::min(period_condition + condition_change, 10000.0f);
}
