// The decisions of a cup tie: a single match (or replay, or deciding match) and each leg of a two-legged tie.
// Both write the fixture's outcome codes for the result texts.
#include "base/report.h"
#include "code/comp/cup.h"
#include "code/comp/fix_man.h"

namespace {

int goals(std::uint8_t stored) { return static_cast<std::int8_t>(stored); }

// 1 when the home side has more, 2 the away side, 0 level.
int compare(int home, int away) { return home > away ? 1 : away > home ? 2 : 0; }

// Who won the match: on goals, then goals after extra time, then penalties; 0 when level on everything.
int match_winner(int home, int away, int home_extra, int away_extra, int home_pens, int away_pens)
{
    if (int w = compare(home, away)) return w;
    if (int w = compare(home_extra, away_extra)) return w;
    return compare(home_pens, away_pens);
}

std::int8_t outcome(const FIXTURE& f, int side) { return side == 1 ? f.home_outcome : f.away_outcome; }
void set_outcome(FIXTURE& f, int side, int value)
{
    if (side == 1)
        f.home_outcome = static_cast<std::int8_t>(value);
    else
        f.away_outcome = static_cast<std::int8_t>(value);
}

// The side with the higher score through, with the outcome code: 1 home, 2 away, 0 level (nothing set).
int through_on(FIXTURE& f, int home, int away, int code)
{
    const int w = compare(home, away);
    if (w) set_outcome(f, w, code);
    return w;
}

// A tie the rules give to one side when the play leaves it level: that side (its outcome code "by rule"), else 0.
int through_by_rule(FIXTURE& f, int rules)
{
    if (rules & cup_rule_home_through) {
        f.home_outcome = outcome_by_rule;
        return decision_home;
    }
    if (rules & cup_rule_away_through) {
        f.away_outcome = outcome_by_rule;
        return decision_away;
    }
    return 0;
}

}  // namespace

int CUP::decide_single_match(FIXTURE& f)
{
    const int rules = static_cast<std::uint16_t>(f.result_rules);
    if (rules & cup_rule_wins_system) f.home_outcome = f.away_outcome = outcome_first_leg_winner;
    const bool points = (rules & cup_rule_points_system) != 0;
    // The winner's code after a decision of the given kind (3 extra time, 4 or 5 penalties, 0 normal time).
    auto win = [&](int side, int settled_code) {
        int code = outcome(f, side);
        if (code == outcome_first_leg_winner)
            code = outcome_wins_system;
        else if (points)
            code -= 3;
        else if (settled_code)
            code = settled_code;
        set_outcome(f, side, code);
        return side;
    };
    const int hg = goals(f.home_goals), ag = goals(f.away_goals);
    if (int w = compare(hg, ag)) {
        int code = outcome(f, w);
        if (code == outcome_first_leg_winner) code = outcome_wins_system;
        if (points) code -= 3;
        set_outcome(f, w, code);
        return w;
    }
    if (rules & cup_rule_extra_time)
        if (int w = compare(goals(f.home_goals_extra), goals(f.away_goals_extra))) return win(w, outcome_extra_time);
    if (rules & (cup_rule_penalties | cup_rule_shootout)) {
        if (int w = compare(goals(f.home_shootout), goals(f.away_shootout)))
            return win(w, (rules & cup_rule_penalties) ? outcome_penalties : outcome_shootout);
        debug_text("Gls:%d - %d, Aet:%d - %d, Pen:%d - %d", hg, ag, goals(f.home_goals_extra), goals(f.away_goals_extra),
                   goals(f.home_shootout), goals(f.away_shootout));
        REPORT_ERROR();
    }
    if (const int side = through_by_rule(f, rules)) return side;
    if (!points) return decision_replay;
    // A deciding match of the points system still level: more points go through, then the better seed.
    f.home_outcome = static_cast<std::int8_t>(f.home_outcome - 1);
    f.away_outcome = static_cast<std::int8_t>(f.away_outcome - 1);
    if (f.home_outcome != f.away_outcome) return f.home_outcome < f.away_outcome ? decision_home : decision_away;
    if (entrants.empty()) return decision_away;
    auto seed_of = [&](std::int32_t club) {
        const int e = entrant_of_club(club);
        return e >= 0 ? entrants[static_cast<std::size_t>(e)].seed : 0;
    };
    return seed_of(f.home_id) < seed_of(f.away_id) ? decision_home : decision_away;
}

int CUP::decide_two_legged_tie(CUP_TIE& tie, FIXTURE& f)
{
    const int rules = static_cast<std::uint16_t>(f.result_rules);
    if (tie.second_leg_due == 0) {
        const int w = match_winner(goals(f.home_goals), goals(f.away_goals), goals(f.home_goals_extra),
                                   goals(f.away_goals_extra), goals(f.home_shootout), goals(f.away_shootout));
        if (rules & cup_rule_wins_system) set_outcome(f, w ? w : 2, outcome_first_leg_winner);
        if (rules & cup_rule_points_system) {
            if (w) {
                set_outcome(f, w, outcome(f, w) - 3);
            } else {
                f.home_outcome = static_cast<std::int8_t>(f.home_outcome - 1);
                f.away_outcome = static_cast<std::int8_t>(f.away_outcome - 1);
            }
        }
        return decision_first_leg;
    }
    // Second leg: X is the tie's home entrant (the first leg's home side, this fixture's away side), Y the other.
    const CUP_MATCH_RESULT leg1 = tie.results[0];
    const int x1 = goals(leg1.home_goals), y1 = goals(leg1.away_goals);
    const int y2 = goals(f.home_goals), x2 = goals(f.away_goals);
    if (rules & cup_rule_wins_system) {
        const bool h1 = match_winner(x1, y1, goals(leg1.home_extra), goals(leg1.away_extra), goals(leg1.home_penalties),
                                     goals(leg1.away_penalties)) == 1;
        const bool v2 = match_winner(y2, x2, goals(f.home_goals_extra), goals(f.away_goals_extra), goals(f.home_shootout),
                                     goals(f.away_shootout)) == 1;
        if (h1 == v2) {
            f.home_outcome = f.away_outcome = outcome_first_leg_winner;
            return decision_decider;
        }
        if (h1) {
            f.away_outcome = outcome_wins_system;
            return decision_away;
        }
        f.home_outcome = outcome_wins_system;
        return decision_home;
    }
    if (rules & cup_rule_points_system) {
        const int w = match_winner(y2, x2, goals(f.home_goals_extra), goals(f.away_goals_extra), goals(f.home_shootout),
                                   goals(f.away_shootout));
        if (w) {
            set_outcome(f, w, outcome(f, w) - 3);
        } else {
            f.home_outcome = static_cast<std::int8_t>(f.home_outcome - 1);
            f.away_outcome = static_cast<std::int8_t>(f.away_outcome - 1);
        }
        if (f.home_outcome < -5) return decision_home;
        if (f.away_outcome < -5) return decision_away;
        return decision_decider;
    }
    const int x_total = x1 + x2, y_total = y1 + y2;
    if (x_total > y_total) return decision_away;
    if (y_total > x_total) return decision_home;
    if (const int side = through_by_rule(f, rules)) return side;
    const int y2e = goals(f.home_goals_extra), x2e = goals(f.away_goals_extra);
    if ((rules & cup_rule_extra_time) && y2e != -1) {
        if ((rules & cup_rule_extra_time_away_goals) && x1 + x2e == y1 + y2e)
            if (const int side = through_on(f, y1, x2e, outcome_away_goals)) return side;
        if (const int side = through_on(f, y2e - y2, x2e - x2, outcome_extra_time)) return side;
    }
    if (!(rules & (cup_rule_no_away_goals | cup_rule_extra_time_away_goals)))
        if (const int side = through_on(f, y1, x2, outcome_away_goals)) return side;
    if (rules & (cup_rule_penalties | cup_rule_shootout)) {
        const int code = (rules & cup_rule_penalties) ? outcome_penalties : outcome_shootout;
        if (const int side = through_on(f, goals(f.home_shootout), goals(f.away_shootout), code)) return side;
        debug_text("Gls:%d - %d, Aet:%d - %d, Pen:%d - %d", y2, x2, y2e, x2e, goals(f.home_shootout),
                   goals(f.away_shootout));
        REPORT_ERROR();
    }
    return decision_decider;
}
