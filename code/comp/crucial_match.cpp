/*
 * Decides whether two clubs of one division are close rivals by blending each club's statistics
 * into an estimated final position, where lower is better. is_crucial_league_match first rules out
 * pairs that cannot be compared, then builds a standing for each club and passes both to one
 * shared test. The threshold of that test depends on the number of teams and on whether the
 * division has promotion. Nothing is kept between calls.
 */
#include "code/comp/crucial_match.h"

#include <cstdlib>

#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_stats.h"
#include "code/comp/league.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"

namespace {

struct STANDING {
    int current;
    int best;
    double rating;
};

STANDING standing_of(const COMP_TEAM_STATS& stats)
{
    const int games = stats.games;
    const int ranking = stats.position;
    const int current = stats.outcome[0];
    const int best = stats.outcome[1];
    const int worst = stats.outcome[2];
    return {current, best, crucial_match_rating(games, ranking, current, best, worst)};
}

// Both below (or at) the threshold, and each can still finish at or above where the other stands.
bool rivals(const STANDING& a, const STANDING& b, double threshold, bool strictly)
{
    const bool below = strictly ? a.rating < threshold && b.rating < threshold
                                : a.rating <= threshold && b.rating <= threshold;
    // Ratings 2.5 and 4.0 with best finishes 1 and 3 fail, because 3 is beyond 2.5: the second
    // club can no longer reach the first.
    return below && a.best <= b.rating && b.best <= a.rating;
}

}  // namespace

// A weighted mean, divided by the sum of its weights. At 0 games only the ranking counts, so the
// rating equals it; from 25 games on the weights stay fixed at 0.5, 1, 1 and 0.5.
double crucial_match_rating(int games, int ranking, int current, int best, int worst)
{
    double w = 0.5;
    double x = 1.0;
    double y = 1.0;
    if (games < 25) {
        w = 0.02 * games;
        x = 4.0 - 0.12004801920768307 * games;
        y = 0.04 * games;
    }
    return (w * worst + x * ranking + y * current + w * best) / (2 * w + x + y);
}

std::uint8_t is_crucial_league_match(const CLUB* a, const CLUB* b)
{
    if (!a || !b) return crucial_none;
    const std::int32_t division = a->division;
    const std::int32_t other = b->division;
    if (division < 0 || division != other) return crucial_none;
    if (RESERVE >= 0 && division == RESERVE) return crucial_none;
    COMP* comp = get_comp_object(division);
    if (!comp || !comp->stats) return crucial_none;
    const COMP_TEAM_STATS* stats_a = comp->stats->find_team_stats(a->id);
    const COMP_TEAM_STATS* stats_b = comp->stats->find_team_stats(b->id);
    if (!stats_a || !stats_b) return crucial_none;
    if (comp->last_stage != -1 || comp->kind != comp_kind_league) return crucial_none;
    const LEAGUE* league = dynamic_cast<const LEAGUE*>(comp);
    if (!league) return crucial_none;
    const STANDING first = standing_of(*stats_a);
    const STANDING second = standing_of(*stats_b);
    const int teams = comp->team_count;
    // The cast truncates: among 18 teams 4.5 becomes 4, so clubs four places apart pass and five
    // apart do not.
    if (std::abs(first.current - second.current) > static_cast<int>(teams * 0.25)) return crucial_none;
    if (!const_cast<LEAGUE*>(league)->has_promotion_places()) {
        return rivals(first, second, teams * 0.3333333333333333, true) ? crucial_title_race : crucial_none;
    }
    // With 20 teams and 3 promoted the limit is 4 + 3 = 7; 4 play-off places widen it to 11 in the
    // second test.
    const double promotion = teams * 0.2 + league->promoted_count;
    if (rivals(first, second, promotion, false)) return crucial_promotion_race;
    if (league->playoff_count != 0 && rivals(first, second, promotion + league->playoff_count, false))
        return crucial_promotion_race;
    return crucial_none;
}
