// The ball holder taking on the nearest opponent, a player in the ball's way trying to cut it out, and a
// goalkeeper holding (or spilling) a ball he has won.
#include <algorithm>

#include "base/random.h"
#include "base/report.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/match/match_event_ids.h"
#include "code/match/play_common.h"

namespace {

// Settles single contests for the ball by weighing random draws, built from action values,
// momentum and tiredness, against each other. take_on sets the runner's draw against a
// challenger's figure; try_intercept sets a player's draw against a moving ball. Either may first
// pass through the referee, where a whistled foul goes to whistle_challenge_foul and ends the
// contest, while one kept pending lets play run on. The outcome is written to shared engine state
// (ball state, possession counts, last touch, restart kind) as well as to the players' ratings,
// statistics and busy ticks, so the order of these updates matters.
int action_value(const MATCH_PLAYER& p, int kind) { return kind >= 0 && kind < 63 ? p.action_values[kind] : 0; }

int clamp_momentum(int m) { return std::clamp(m, -200, 200); }

// An exact match: a position code with further bits set beside 0x1 does not count as a keeper
// here.
bool is_keeper(const MATCH_PLAYER& p) { return p.get_position_code() == 0x1; }

bool in_own_area(const MATCH_PLAYER& p) { return p.in_penalty_area(p.side & 1); }

// Standing on a goal line in the centre column.
bool on_goal_mouth(const MATCH_PLAYER& p) { return p.zone_x == 4 && (p.zone_y == 0 || p.zone_y == pitch_rows - 1); }

// A range test, so it relies on the offence constants between these two being consecutive and all
// meaning a dismissal. A new offence inserted between them would count as one too.
bool dismissal(int offence) { return offence >= offence_second_booking && offence <= offence_own_action_red; }

}  // namespace

bool nation_of_group_8(const CLUB* club)
{
    if (!club) return false;
    const NATION* nation = database_tables().nations.get(club->nation);
    return nation && nation->name_group == 8;
}

// The upper bound grows with the square of the condition lost: condition 9000 gives 1000 * 1000 /
// 50000 = 20, condition 5000 gives 500, and condition 0 gives 2000. Slight fatigue hardly matters,
// while heavy fatigue can swamp an action value.
int MATCH_PLAYER::tiredness_draw() const
{
    const int spent = 10000 - static_cast<int>(condition);
    return random_number(spent * spent / 50000);
}

// `offended` is null when a player is punished for his own action, as from try_intercept; the foul
// is then placed where the offender stands and every event naming a victim is left out. `factor`
// is the result of the referee's punishment and is used only for spreading agitation at the end.
void ZEV_MATCH_ENGINE::whistle_challenge_foul(MATCH_PLAYER& offender, MATCH_PLAYER* offended, int kind,
                                              const MATCH_OFFICIAL::VERDICT& verdict, float factor)
{
    const int side = offender.side & 1;
    const int other = 1 - side;
    const int column = offended ? offended->zone_x : offender.zone_x;
    const int row = offended ? offended->zone_y : offender.zone_y;
    const int o = verdict.offence;
    const int severity = verdict.severity;
    const bool told = verdict.exaggerated;
    if (offended) {
        post(ball_play::challenge_foul_event(kind), offender.event_number(), side, offended->event_number(), other);
    } else {
        post(match_event::interception_168, offender.event_number(), side);
    }
    const int card = whistle_card_event(o, severity, offended != nullptr);
    // The restart is placed before the card is announced, because whether it is a penalty decides
    // both the incident mark below and whether a free kick follows at all.
    const bool penalty = place_foul_restart(offender, offended, o, card != 0, column, row);
    if (card) {
        if (told && offended && (kind == 44 || kind == 47))
            post(kind == 44 ? match_event::move_665 : match_event::move_666, offender.event_number(), side, offended->event_number(), other);
        if (dismissal(o) || penalty) offender.stats[stat_incident] = 1;
        if (random_number(4) == 0) {
            const CLUB* club = offended ? offended->club : managers[other].club;
            // The chance rises with severity, since the severity draw has to beat a separate draw
            // from 20. Without a victim, the club tested is that of the other side's manager.
            if (random_number(20) < random_number(severity) && nation_of_group_8(club)) post(match_event::whistle_437, 0, 0);
            post(match_event::whistle_457, offender.event_number(), side);
        }
        post(card, offender.event_number(), side);
        // The card event goes out before the sending off, so the report of the card comes ahead of
        // whatever send_off does.
        if (dismissal(o)) send_off(offender, false);
    }
    if (!penalty) {
        // The free kick: its taker, and what is said of it.
        const int restart_event = o == offence_indirect ? 8674 : 8057;
        MATCH_PLAYER* taker = choose_restart_taker(other, restart_kind, nullptr);
        // Only an indirect free kick with a known taker names him. Otherwise the event carries 255
        // in place of a player number, which includes an indirect one for which no taker was
        // found.
        if (taker && restart_event == 8674) {
            post(match_event::interception_674, taker->event_number(), other);
        } else {
            post(restart_event, 255, other);
        }
        // Side 0 attacks towards the higher rows and side 1 towards row 0, so the two halves of
        // each test mirror each other: rows 8 and up for side 0 match rows 0 to 3 for side 1.
        const bool attacking_four_rows = other == 0 ? row >= 8 : row <= 3;
        const bool in_their_area = column >= 2 && column <= 6 && (other == 0 ? row >= 10 : row <= 1);
        if (taker && !told && attacking_four_rows) {
            if (restart_kind == 7 && !in_their_area) post(match_event::move_673, taker->event_number(), other);
            if (restart_kind == 6) post(column <= 1 || column >= 7 ? 8671 : 8672, taker->event_number(), other);
        }
    }
    // Foul play kinds stop here: neither the remarks below nor the spread of agitation and the
    // offender's reaction apply to them.
    if (is_foul_play_kind(kind)) return;
    if (told) {
        post(match_event::move_413, offender.event_number(), side);
        if (o == offence_sent_off || o == offence_professional_red) offender.stats[stat_incident] = 1;
        if ((dismissal(o) || penalty) && random_number(2) == 0) post(match_event::whistle_409, 255, other);
    } else if (random_number(9) == 0) {
        post(match_event::whistle_415, 255, other);
        if (random_number(3) == 0) post(match_event::whistle_416, 255, other);
        if ((dismissal(o) || penalty) && random_number(2) == 0) post(match_event::whistle_409, 255, other);
    }
    // Reached whether or not a remark was posted above, for every kind that did not return as foul
    // play.
    spread_agitation(offender, factor);
    offender.react_to_incident(false);
}

// One draw O for the runner meets the challenger's figure R, and a tie goes to the challenger.
// There are four ways out: a whistled foul, a keeper's spill, the ball lost, or the man beaten.
// The first three return early, so the code at the end serves only a successful run.
void MATCH_PLAYER::take_on(bool corner_run)
{
    if (!engine) return;
    ZEV_MATCH_ENGINE& e = *engine;
    const int own = side & 1;
    const int other = 1 - own;
    if (corner_run) {
        e.scale_side_agitation(other, 2.25f);
        // The count is a signed byte, so it is held at 127 instead of wrapping to a negative
        // number.
        e.possession_count[own] = static_cast<std::int8_t>(std::min(e.possession_count[own] + 10, 127));
    }
    // Tiredness and a livelier ball both take away from the runner: ball state 3 draws its
    // deduction from 150, state 0 from 0.
    const int O = random_number(static_cast<int>(momentum) + action_value(*this, 16) - tiredness_draw() - random_number(e.ball_state * 50));

    int first = 0;
    int second = 0;
    std::int16_t figure = 0;
    std::int8_t kind = 0;
    bool professional = false;
    // `first` and `second` are the busy ticks for the loser: `first` is charged to the runner if
    // he loses the ball, `second` to the challenger if he is beaten.
    MATCH_PLAYER* D = e.get_opposition_challenge(this, own, 16, first, second, figure, kind, professional, 0);
    const int R = D ? static_cast<int>(figure) : 0;
    e.check_for_injury(this, 16, D, kind, false);

    if (D) {
        MATCH_PLAYER& d = *D;
        const int k = kind;
        const int dside = d.side & 1;
        MATCH_OFFICIAL::VERDICT verdict;
        int X = offence_none;
        // A challenge that wins or ties is put to the referee each time; a losing one only when
        // the draw from 5 is zero, about one in five.
        if (!(R < O && random_number(5) != 0)) {
            X = e.referee_judge_challenge(d, this, k, 16, verdict);
            if (e.watched && in_own_area(d) && (is_foul_play_kind(k) || verdict.exaggerated || random_number(d.away_fans_regard) < -10) &&
                random_number(3) < 2)
                post_pair(8552, d, nullptr);
        }
        const bool told = verdict.exaggerated;
        bool booking = false;
        if (X != offence_none) {
            // A professional foul is whistled without exception. Any other escapes the whistle
            // about once in thirty and is stored as pending, after which the contest below is
            // played out as if nothing had been given.
            if (random_number(30) != 0 || professional) {
                const float factor = e.referee_punish_foul(d, this, verdict, professional, false);
                e.whistle_challenge_foul(d, this, k, verdict, factor);
                d.match_rating = static_cast<std::int16_t>(d.match_rating - 25);
                return;
            }
            e.set_pending_foul(k, &d, this, professional, X, zone_x, zone_y, verdict.reason, verdict.severity);
        }
        if (told) booking = in_penalty_area(other) || professional;
        if (d.stats[stat_challenges] < 255) ++d.stats[stat_challenges];
        d.action_kind = static_cast<std::int16_t>(k);
        // The cost of challenging is taken up front, and a win pays it back below. For a player
        // charged 70, a clean win nets 400 - 70 = 330, or 200 - 70 = 130 for a back; with a loose
        // ball these become 170 and 50.
        d.match_rating = static_cast<std::int16_t>(d.match_rating - (ball_play::is_wide_midfielder(d.get_position_code()) ? 59 : 70));

        if (R >= O) {
            // He wins the ball.
            const int hx = zone_x;
            const int hy = zone_y;
            if ((is_foul_play_kind(k) || told || random_number(d.away_fans_regard) < -10) && in_own_area(d) && random_number(2) == 0) {
                post_pair(ball_play::challenge_foul_event(k), d, this);
                const int r = random_number(50);
                // Of the fifty draws, 1 gives 8426, the even ones from 0 to 10 give 8427, and all
                // the rest give 8424.
                const int appeal = r > 10 ? 8424 : r == 1 ? 8426 : (r & 1) ? 8424 : 8427;
                e.post(appeal, 255, own);
            } else {
                switch (k) {
                case 1:
                    // A spill ends the whole contest here: handle_won_ball has already set the
                    // ball loose, so the challenger gets no possession, no won challenge and no
                    // rating gain. The margin is clamped first so that the narrowing to 16 bits
                    // cannot turn a big win into a negative one.
                    if (!d.handle_won_ball(static_cast<std::int16_t>(std::clamp(R - O, -32768, 32767)))) return;
                    break;
                case 19:
                case 33:
                case 45: post_pair(8034, d, this); break;
                case 21:
                case 46:
                    // The challenger has a head start of 3 plus a draw: with jumping 10 against
                    // 14, he needs a draw of at least 1 for 8029.
                    post_pair(random_number(6) + d.ability[ability_jumping] + 3 >= ability[ability_jumping] ? 8029 : 8548, d, this);
                    break;
                case 34:
                case 44: post_pair(8528, d, this); break;
                case 41: post_pair(8033, d, this); break;
                case 42:
                case 43: post_pair(8036, d, this); break;
                default: break;
                }
            }
            d.take_possession();
            d.momentum = static_cast<float>(clamp_momentum(R - O - 200));
            const int threshold = k == 19 ? 400 : (k == 33 || k == 45) ? 250 : 100;
            bool loose = false;
            // With the threshold at 100, a margin of 320 leaves momentum 120 and he keeps the
            // ball; a margin of 250 leaves 50 and it runs loose. Ball states 4 and -1 skip the
            // test.
            if (d.momentum >= threshold || e.ball_state == 4 || e.ball_state == -1) {
                const bool held = e.ball_state == -1;
                if (e.ball_state >= 0 && e.ball_state <= 3) e.ball_state = 0;
                const int r = dside == 0 && !held ? std::min(hy + 3, pitch_rows - 1) : std::max(hy - 3, 0);
                d.set_facing(hx, hy, 4, r);
                d.post_dominating(k, this);
            } else {
                loose = true;
                e.loose_ball(hx, hy, 1, dside, false, false, nullptr);
                // A restart set once the ball is loose means play has stopped, so no busy ticks
                // are handed out. The booking falls on the runner, not on the challenger.
                if (e.restart_kind != 0) {
                    if (booking) book_for_incident();
                } else {
                    const int work = random_number(10) < d.tick_work_rate ? 1 : 0;
                    const int agile = random_number(10) < d.tick_agility ? 1 : 0;
                    // Work rate and agility each take one off the bound. With both, the draw is
                    // from 1 and he is free at once.
                    d.set_busy_ticks(random_number(3 - work - agile));
                }
            }
            if (d.stats[stat_challenges_won] < 255) ++d.stats[stat_challenges_won];
            const bool back = ball_play::is_back(d.get_position_code());
            const int gain = (back ? 200 : 400) - (loose ? (back ? 80 : 160) : 0);
            d.match_rating = static_cast<std::int16_t>(std::min(d.match_rating + gain, 32767));
            add_busy_ticks(first);
            if (loose && random_number(7) == 0) e.post(match_event::move_1, d.event_number(), dside);
            return;
        }
    }

    // He beats his man (or nobody came).
    if (!in_penalty_area(other) && random_number(away_fans_regard) < -10) {
        scale_agitation(1.05f);
        e.post(match_event::crowd_jeers, 255, own);
    }
    e.last_touch_side = static_cast<std::uint8_t>(own);
    e.possession_count[own] = static_cast<std::int8_t>(std::min(e.possession_count[own] + 1, 127));
    // Only a positive count is reduced, so the subtraction ends no lower than -9 (from 1) and
    // cannot run away over repeated successes.
    if (e.possession_count[other] > 0) e.possession_count[other] = static_cast<std::int8_t>(e.possession_count[other] - 10);
    // The margin is added to the momentum he already had: O 150, momentum 30 and R 100 leave 80.
    // With no challenger R is 0.
    momentum = static_cast<float>(clamp_momentum(O + static_cast<int>(momentum) - R));
    if (D) D->add_busy_ticks(second);
    // A player whose action is already 16 carries on without a new event, and the ball state is
    // left as it is.
    if (e.ball_state != -1 && action_kind != 16) {
        if (corner_run) {
            e.post(match_event::take_on_499, event_number(), own);
        } else if (D) {
            post_pair(8557, *this, D);
        } else {
            e.post(match_event::take_on_0, event_number(), own);
        }
        e.ball_state = 0;
    }
}

void MATCH_PLAYER::post_pair(int id, const MATCH_PLAYER& first, const MATCH_PLAYER* second) const
{
    if (!engine) return;
    if (second) {
        engine->post(id, first.event_number(), first.side & 1, second->event_number(), second->side & 1);
    } else {
        engine->post(id, first.event_number(), first.side & 1);
    }
}

// Announces a dominant defender at most once, as both branches share dominating_told. take_on
// calls it after counting the challenge but before counting the win, so the ratio still lacks the
// current success: 6 earlier wins out of 8 challenges give 0.75 and pass.
void MATCH_PLAYER::post_dominating(int kind, const MATCH_PLAYER* beaten)
{
    if (!engine) return;
    const int minute = engine->minute();
    if (kind == 21) {
        if (minute <= random_number(20) + 55 || get_opponent_goals() != 0) return;
        const int contested = stats[stat_headers];
        const int won = stats[stat_headers_won];
        // The zero test must come first, as it guards the division. Four headers won out of five
        // (0.8) pass, four out of six (0.67) do not.
        if (contested == 0 || static_cast<double>(won) / contested <= 0.725 || won <= 3 || stats[stat_threatening_headers] < 1) return;
        if (match_rating <= 6750 || dominating_told) return;
        post_pair(8654, *this, beaten);
    } else {
        if (minute <= random_number(20) + 65 || get_opponent_goals() != 0) return;
        const int made = stats[stat_challenges];
        if (made == 0 || static_cast<double>(stats[stat_challenges_won]) / made <= 0.725 || stats[stat_decisive_challenges] <= 1) return;
        if (match_rating <= 6750 || dominating_told) return;
        post_pair(8653, *this, beaten);
    }
    dominating_told = 1;
}

// Answers 1 when the ball is held and 0 when it is spilled and already loose; take_on stops on 0.
// A margin above 1000 is held without a draw.
int MATCH_PLAYER::handle_won_ball(std::int16_t margin)
{
    if (!engine) return 1;
    ZEV_MATCH_ENGINE& e = *engine;
    const int own = side & 1;
    const int hold = static_cast<int>((player ? player->hidden_33[0] : 0) + ability[ability_handling]);
    if (margin <= 1000 && random_number(hold) < random_number(20)) {
        int spread;
        if (random_number(8) < tick_decisions) {
            e.post(match_event::take_on_163, event_number(), own);
            add_busy_ticks(random_number(2));
            spread = 3;
        } else {
            e.post(match_event::take_on_559, event_number(), own);
            add_busy_ticks(random_number(3));
            spread = 1;
            match_rating = static_cast<std::int16_t>(match_rating - 250);
            const int pressure = person ? person->personal_89[1] : 10;
            // The bound grows with `pressure`: the default of 10 gives 320, so morale is seldom
            // touched. Match values are worked out again only if the morale change reports
            // success.
            if (random_number(30 * pressure + 20) == 0 && change_morale(-random_number(3))) calculate_match_values(false);
        }
        // Now and then the spilled ball leaves the pitch; rarely it is his touch that puts it there.
        const bool may_leave = random_number(10) == 0;
        MATCH_PLAYER* last = may_leave && random_number(200) == 0 ? this : nullptr;
        e.loose_ball(zone_x, zone_y, spread, own, !may_leave, false, last);
        return 0;
    }
    e.post(match_event::interception_162, event_number(), own);
    return 1;
}

// True means the ball's flight has been dealt with, by a catch, a deflection or a whistle; false
// means it goes on. A false answer can still cost him busy ticks when he misses badly.
bool MATCH_PLAYER::try_intercept(std::int16_t strength, float distance, int pass_kind, bool second_touch)
{
    if (!engine || !on_pitch()) return false;
    ZEV_MATCH_ENGINE& e = *engine;
    const int own = side & 1;
    const int other = 1 - own;
    if (e.side_keeper[own] == this || e.ball_holder == this) return false;
    if (e.possession_side == other && tick_work_rate == 0) return false;
    // A ball in a goalkeeper's hands is nobody's to intercept (the state a keeper's catch leaves until he
    // releases it); the same answer as for a state unknown, without taking it for a fault.
    if (e.ball_state == -1) return false;
    int difficulty;
    switch (e.ball_state) {
    case 0: difficulty = 300; break;
    case 1: difficulty = 400; break;
    case 2: difficulty = 500; break;
    case 3: difficulty = 1000; break;
    case 4: difficulty = 1800; break;
    default:
        debug_text("MATCH_PLAYER::try_intercept - unknown ball state %d", static_cast<int>(e.ball_state));
        REPORT_ERROR();
        return false;
    }
    int N = random_number(difficulty);
    // Distance makes the ball easier to reach: a draw of 300 at distance 2 becomes 100. The guard
    // keeps the divisor positive.
    if (distance + 1.0f > 0.0f) N = static_cast<int>(N / (distance + 1.0f));

    if (e.last_touch_side == own) {
        // His own side's ball: he can only make a mess of it.
        if (random_number(N + 100) != 0) return false;
        e.post(match_event::interception_30, event_number(), own);
        e.build_up_value -= 300;
        e.loose_ball(zone_x, zone_y, random_number(e.ball_height) + 1, own, false, false, nullptr);
        return true;
    }

    const bool keeper = is_keeper(*this);
    const int sportsmanship = person ? person->personal_89[3] : 10;
    int A;
    int V;
    // Outside his own area with sportsmanship 10 the bound is 2100, inside it 2600, and only a
    // zero draw leads to the hand. A keeper in his own area skips the draw.
    if ((keeper && in_own_area(*this)) || random_number(200 * sportsmanship + 500 * (in_own_area(*this) ? 1 : 0) + 100) > 0) {
        if (e.ball_state == 4) {
            A = keeper ? 1 : 21;
        } else if (keeper) {
            A = e.ball_state == 3 && random_number(4) != 0 ? 1 : 41;
        } else {
            A = 36;
        }
        V = action_value(*this, A);
    } else {
        A = 37;  // a hand to it
        V = 2 * action_value(*this, 37);
    }
    if (second_touch) V = static_cast<int>(0.85 * V);
    // A draw of 700 against strength 300 and N 150 gives 700 - 100 - 150 = 450, a clean win. From
    // 0 to 399 he only deflects the ball, from -100 to -1 he misses at no cost, and below that he
    // also loses time.
    const int Y = random_number(V) - strength / 3 - N;
    if (Y < -100) {
        add_busy_ticks(random_number(2));
        return false;
    }
    if (Y < 0) return false;

    const bool heavy = random_number(150) + 200 < strength;
    MATCH_OFFICIAL::VERDICT verdict;
    // The referee is asked only once the player has reached the ball, so a missed attempt is not
    // punished. A strong enough ball rules out the pending outcome.
    if (e.referee_judge_own_action(*this, A, verdict)) {
        if (random_number(5) != 0 || heavy) {
            const float factor = e.referee_punish_own_action(*this, verdict, false);
            e.whistle_challenge_foul(*this, nullptr, A, verdict, factor);
            return true;
        }
        e.set_pending_foul(A, this, nullptr, false, verdict.offence, zone_x, zone_y, verdict.reason, verdict.severity);
    }
    if (stats[stat_touches_in_flight] < 255) ++stats[stat_touches_in_flight];
    if (Y > 399) {
        match_rating = static_cast<std::int16_t>(std::min(match_rating + 30, 32767));
        add_busy_ticks(1);
        if (on_goal_mouth(*this)) {
            e.post(match_event::take_on_190, 0, own);
        } else {
            e.post(second_touch ? 8662 : pass_kind == 5 ? 8038 : 8037, event_number(), own, -1, pass_kind);
        }
        take_possession();
        action_kind = static_cast<std::int16_t>(A);
        return true;
    }
    if (keeper) {
        e.post(match_event::take_on_167, event_number(), own);
    } else if (on_goal_mouth(*this) && Y >= 201) {
        e.post(match_event::take_on_189, 255, own);
    } else {
        e.post(second_touch ? 8664 : pass_kind == 5 ? 8069 : 8068, event_number(), own, -1, pass_kind);
    }
    // A deflection leaves possession open: the ball runs loose from his zone, and he earns 20
    // where a clean win earns 30.
    e.loose_ball(zone_x, zone_y, random_number(3), own, false, false, nullptr);
    e.build_up_value -= 300;
    match_rating = static_cast<std::int16_t>(std::min(match_rating + 20, 32767));
    action_kind = static_cast<std::int16_t>(A);
    add_busy_ticks(1 + random_number(2));
    return true;
}
