/*
 * Judges fouls, misconduct and offside in a match and turns them into cards, rating losses and fan
 * regard. The judging methods for a player's own action and for a challenge fill a VERDICT, which
 * the matching punish method then reads and may upgrade to a booking or sending-off, so judging
 * comes first with the same object. The player's foul count, raised by punishment, bounds later
 * severity draws, so repeat offenders tend to be treated more harshly. The official's own
 * performance mark moves along the way as he misses or handles incidents. Without an appointed
 * official the rules still run, on default traits.
 */
#include "code/match/match_official.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/random.h"
#include "base/report.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/services/calendar_calls.h"
#include "code/services/fixtures.h"
#include "code/services/service_slot.h"

namespace {

// Copies one signed byte by its position in the record, with no check of the offset. The positions
// used in traits() depend on the layout of OFFICIAL, so moving its fields changes what is read
// there.
std::int8_t byte_at(const OFFICIAL& record, std::size_t offset)
{
    std::int8_t value = 0;
    std::memcpy(&value, reinterpret_cast<const std::uint8_t*>(&record) + offset, 1);
    return value;
}

// A player without a person counts as 10.
int sportsmanship(const MATCH_PLAYER& p) { return p.person ? p.person->personal_89[3] : 10; }

// The area index equals the defending side: judge_offside takes area 1 for side 0's attack.
bool in_own_area(const MATCH_PLAYER& p) { return p.in_penalty_area(p.side & 1); }

bool in_either_area(const MATCH_PLAYER& p) { return p.in_penalty_area(0) || p.in_penalty_area(1); }

bool is_keeper(const MATCH_PLAYER& p) { return (p.get_position_code() & 0x1) != 0; }

// Holds the value within a signed byte, so a severity of 130 is stored as 127 instead of wrapping
// to a negative number.
std::int8_t to_severity(int v) { return static_cast<std::int8_t>(std::clamp(v, -128, 127)); }

}  // namespace

void MATCH_OFFICIAL::setup(ZEV_MATCH_ENGINE* match, const OFFICIAL* appointed)
{
    engine = match;
    official = appointed;
    // Stays at 5000 when there is no official.
    performance = 5000;
    if (!official) return;
    const int s = official->rating;
    constexpr int bounds[5] = {350, 300, 250, 200, 150};
    constexpr std::int16_t marks[5] = {7750, 7250, 6750, 6250, 5750};
    // Kept when the rating beats none of the five draws below. The bounds fall, so each later try
    // is easier but worth less: a rating of 160 against draws of 200, 170, 180 and 120 fails three
    // times, then earns 6250.
    performance = 5250;
    for (int n = 0; n < 5; ++n) {
        if (s > random_number(bounds[n])) {
            performance = marks[n];
            break;
        }
    }
}

MATCH_OFFICIAL::TRAITS MATCH_OFFICIAL::traits() const
{
    TRAITS t;
    if (!official) return t;
    t.standing = official->rating;
    t.leniency = byte_at(*official, 36);
    t.harshness = byte_at(*official, 37);
    t.tolerance = byte_at(*official, 39);
    t.foul_alertness = official->decision_factor;
    t.offside_alertness = byte_at(*official, 41);
    return t;
}

// Every gain and loss after setup goes through here, which keeps the mark within 0 to 10000.
void MATCH_OFFICIAL::add_performance(int change) { performance = std::clamp(performance + change, 0, 10000); }

int MATCH_OFFICIAL::minute() const { return engine ? engine->minute() : 0; }

// The full 225 up to minute 45, then less the later the card comes: 168 at minute 60, 112 at
// minute 90. Multiplying before dividing matters, since 45 / 60 in integers would be 0.
int MATCH_OFFICIAL::booking_loss(int minute) { return minute <= 45 ? 225 : 225 * 45 / minute; }

// A miss needs a draw of 0, and higher alertness widens the draw. With no official nothing is
// missed. Callers give their 175 credit only after this returns false.
bool MATCH_OFFICIAL::misses_incident()
{
    if (!official || random_number(traits().foul_alertness + 15) != 0) return false;
    add_performance(-250);
    return true;
}

// Charges the rating loss, files the verdict's reason in the slot for the first or second card and
// replaces the verdict's offence with the card shown. The result is the factor the punish methods
// pass on, higher for a second booking.
float MATCH_OFFICIAL::book(MATCH_PLAYER& p, VERDICT& verdict, int rating_loss)
{
    p.match_rating = static_cast<std::int16_t>(p.match_rating - rating_loss);
    if (p.yellow_cards == 0) {
        p.yellow_cards = 1;
        p.first_card_reason = verdict.reason;
        verdict.offence = offence_booked;
        return 2.0f;
    }
    ++p.yellow_cards;
    p.second_card_reason = verdict.reason;
    verdict.offence = offence_second_booking;
    return 3.5f;
}

// A player already booked keeps the reason of that booking in the first slot.
void MATCH_OFFICIAL::store_red_reason(MATCH_PLAYER& p, std::uint8_t reason)
{
    if (p.yellow_cards) {
        p.second_card_reason = reason;
    } else {
        p.first_card_reason = reason;
    }
}

bool MATCH_OFFICIAL::judge_own_action(MATCH_PLAYER& p, int kind, VERDICT& verdict)
{
    // Cleared first, so each early return leaves an empty verdict.
    verdict = VERDICT{};
    if (engine && engine->is_foul_pending()) return false;
    if (is_keeper(p) && in_own_area(p)) return false;
    if (misses_incident()) return false;
    if (in_own_area(p) && random_number(4) != 0) return false;
    add_performance(175);
    // Kind 37 is an offence unless the draw is 0; other kinds need a 0 out of 155 and a ball state
    // above 1.
    const bool offence = kind == 37 ? random_number(20) != 0 : (random_number(155) == 0 && engine && engine->ball_state > 1);
    if (!offence) return false;
    verdict.offence = offence_foul;
    verdict.reason = 4;
    verdict.severity = to_severity(random_number(p.stats[stat_fouls]) + 1);
    return true;
}

float MATCH_OFFICIAL::punish_own_action(MATCH_PLAYER& p, VERDICT& verdict, bool forced)
{
    float factor = 1.5f;
    // Both foul counts rise before the verdict is looked at, so they also rise when no card can
    // follow.
    if (engine) ++engine->team_stats[p.side & 1].fouls;
    ++p.stats[stat_fouls];
    if (verdict.offence != offence_foul || (engine && engine->shootout_state != 0)) return factor;
    const int v = verdict.severity;
    if (!forced && !is_keeper(p)) {
        // Severity 12 with a draw of 2 gives 11 < 12 and a sending-off; a draw of 3 does not, and
        // the booking test with its lower threshold follows.
        if (random_number(15) + 9 < v) {
            p.match_rating = static_cast<std::int16_t>(p.match_rating - 1000);
            verdict.offence = offence_sent_off;
            factor = 5.0f;
        } else if (random_number(5) + 3 < v) {
            factor = book(p, verdict, booking_loss(minute()));
        } else {
            p.match_rating = static_cast<std::int16_t>(p.match_rating - 25);
        }
        return factor;
    }
    // Forced cases and goalkeepers ignore severity: above 475 is a red card, 51 to 475 a booking,
    // and 50 or less a booking only inside his own area.
    const int d = random_number(3000);
    if (d > 475) {
        p.match_rating = static_cast<std::int16_t>(p.match_rating - 750);
        verdict.offence = offence_own_action_red;
        store_red_reason(p, 9);
        return 5.0f;
    }
    if (d <= 50 && !in_own_area(p)) return factor;
    return book(p, verdict, 375);
}

int MATCH_OFFICIAL::judge_challenge(MATCH_PLAYER& p, MATCH_PLAYER* q, int kind, int context, VERDICT& verdict)
{
    verdict = VERDICT{};
    if (!engine || engine->is_foul_pending()) return offence_none;
    if (misses_incident()) return offence_none;
    add_performance(175);
    const TRAITS t = traits();
    const bool either_area = in_either_area(p);
    // More leniency narrows the draw, so waving play on becomes likelier; the decision earns a
    // further 25.
    if (official && (kind == 42 || kind == 12 || kind == 21) && !either_area && random_number(50 - t.leniency) == 0) {
        add_performance(25);
        return offence_none;
    }
    if (either_area && (kind == 42 || kind == 12 || kind == 46 || kind == 21) && random_number(3) != 0) return offence_none;

    int v = 0;
    bool e = false;
    const bool own_area = in_own_area(p);
    if (q) {
        const double s = sportsmanship(*q);
        const double b = own_area ? 5.0 : 20.0;
        const double g = q->marking_target == &p ? 3.0 : 1.0;
        // Whether the fouled player exaggerates. Poor sportsmanship, the offender's own area and
        // marking the offender each shrink the bound: sportsmanship 4 gives 20 x 8 = 160 in open
        // play, 53 if he marks the offender, and 40 or 13 in the area.
        e = random_number(static_cast<int>(b * std::pow(s, 1.5) / g)) == 0;
        if (e) p.away_fans_regard = static_cast<std::int16_t>(p.away_fans_regard - 4);
    }
    // The strictness factor h works in two ways below. Kinds that need a draw of 0 divide their
    // bound by it, and kinds that need a draw other than 0 multiply theirs, so in both a larger h
    // makes a foul likelier. n shifts the severity of some kinds.
    double h = 1.0;
    int n = 0;
    if (official) {
        const int G = t.harshness;
        // The two branches meet at 1.0 for harshness 10; 4 gives 0.7 and 20 gives 2.0.
        const double base = G <= 10 ? 1.0 + 0.05 * (G - 10) : 0.1 * G;
        h = engine->crowd_pressure[p.side & 1] / (0.5 * t.tolerance + 3.0) + base;
        // A booked player gets a lower severity, more so from a mild official. Integer division
        // drops the remainder: a draw of 12 takes off 2, a draw below 5 nothing.
        if (p.yellow_cards) v += random_number(21 - G) / -5;
        // An exaggerated fall sways him by 1.5 at a draw of 0, not at all at 10, and counts
        // against the claim beyond that. Only an alert official draws that high.
        if (e) h *= 1.5 - 0.05 * random_number(t.foul_alertness);
        n = G == 20 ? 2 : G > 17 ? 1 : G >= 10 ? 0 : G >= 5 ? -1 : G >= 3 ? -2 : -3;
        // A side fouling beyond his tolerance costs him performance but makes him stricter,
        // raising h by 1.6 at a draw of 0 and 1.3 at 3.
        if (engine->team_stats[p.side & 1].fouls > t.tolerance + 5) {
            add_performance(-150);
            ++n;
            h *= 1.0 + 0.1 * (6 - random_number(4));
        }
    }
    if (engine->fixture && service<FRIENDLY_CALLS>().is_friendly(engine->fixture->comp_id)) --n;
    // Keeps h off zero, since several kinds divide by it.
    h = std::clamp(h, 0.1, 10.0);

    const int F = p.stats[stat_fouls];
    const int S = q ? sportsmanship(*q) : 20;
    auto bonus_a = [&] { return !e || !q ? 0 : S == 1 ? 5 : S <= 5 ? 3 : S <= 9 ? 1 : 0; };
    auto bonus_b = [&] { return !e || !q ? 0 : S == 1 ? 3 : S <= 5 ? 2 : S <= 9 ? 1 : 0; };
    // The bound is cut to a whole number: 150 / 4 draws from 37.
    auto draw = [](double bound) { return random_number(static_cast<int>(bound)); };
    auto regard = [&](int loss) { p.away_fans_regard = static_cast<std::int16_t>(p.away_fans_regard - loss); };
    const bool q_keeper = q && q->get_position_code() == 0x1;
    int result = offence_none;
    std::uint8_t reason = 255;
    int early = 0;  // the minute below which the severity is drawn again
    switch (kind) {
    case 1:
        if (draw(10000 / h) == 0) result = offence_foul, reason = 4, v += random_number(F) + 1, early = 10;
        break;
    case 12:
        if (draw(150 / h) == 0) result = offence_indirect, reason = 4, v += random_number(F) + 1;
        break;
    case 19:
    case 33:
    case 34:
        // Context 108 gives a second chance of a foul, better when the fall is exaggerated. In his
        // own area a further draw of 0 is required either way.
        if ((draw(75 / h) == 0 || (context == 108 && random_number(e ? 2 : 6) == 0)) && (!own_area || draw(18 / h) == 0))
            result = offence_foul, reason = 7, v += random_number(F) + random_number(5) + n + bonus_a();
        break;
    case 21:
    case 56:
        if (draw(150 / h) == 0 || (q_keeper && random_number(5) == 0)) result = offence_foul, reason = 4, v += random_number(F) + 1, early = 15;
        break;
    case 35:
        if (draw(150 / h) == 0) result = offence_foul, reason = 4, v += random_number(F) + 1;
        break;
    case 36:
        if (draw(150 / h) == 0) result = offence_foul, reason = 4, v += random_number(F) + 1 + bonus_b();
        break;
    case 41:
        if (draw(100 / h) == 0) result = offence_foul, reason = 7, v += random_number(F) + 2, early = 10;
        break;
    case 42:
        regard(4);
        if (draw(6 * h) != 0) result = offence_foul, reason = 4, v += random_number(F) + 4, early = 10;
        break;
    case 43:
        regard(3);
        if (draw(14 * h) != 0) result = offence_indirect, reason = 4, v += random_number(F) + 3, early = 15;
        break;
    case 44:
        regard(12);
        // The floor of 50 keeps a low h from letting many of these go.
        if (draw(std::max(10 * h, 50.0)) != 0) result = offence_foul, reason = 10, v += n + random_number(F + 20) + 9 + bonus_b();
        break;
    case 45:
        regard(4);
        if (draw(20 * h) != 0 && !(own_area && random_number(18) != 0)) result = offence_foul, reason = 7, v += n + random_number(F) + 4, early = 6;
        break;
    case 46:
        regard(1);
        if (draw(6 * h) != 0 || (q_keeper && random_number(100) != 0)) result = offence_foul, reason = 4, v += random_number(F) + n + 1, early = 10;
        break;
    case 47:
        regard(9);
        if (draw(std::max(10 * h, 100.0)) != 0) result = offence_foul, reason = 5, v += n + random_number(F) + 9 + bonus_a();
        break;
    case 48:
        regard(100);
        if (draw(500 * h) != 0) result = offence_foul, reason = 11, v += n + random_number(F) + 20;
        break;
    case 49:
        regard(200);
        if (draw(1000 * h) != 0) result = offence_foul, reason = 11, v += n + random_number(F + 10) + 20;
        break;
    case 50:
        regard(60);
        if (draw(1000 * h) != 0) result = offence_foul, reason = 11, v += n + random_number(F) + 18;
        break;
    case 95:
        regard(12);
        if (draw(10 * h) != 0) result = offence_foul, reason = 5, v += n + random_number(F + 7) + 3;
        break;
    case 96:
        regard(25);
        if (draw(20 * h) != 0) result = offence_foul, reason = 5, v += n + random_number(F + 20) + 9 + bonus_a();
        break;
    case 97:
        regard(25);
        if (draw(2 * h) != 0) result = offence_foul, reason = 5, v += n + random_number(F) + 20;
        break;
    default:
        return offence_none;
    }
    // Early fouls are treated more gently: kind 1 with severity 8 in minute 6 is drawn again from
    // 8, while in minute 10 it stands.
    if (result != offence_none && early && minute() < early) v = random_number(v);

    // The fouled player's temper rises with how bad it was; he may bear a grudge.
    if (is_foul_play_kind(kind) && q) {
        // Severity 5 doubles his agitation.
        q->scale_agitation(static_cast<float>(1.0 + 0.2 * v));
        if (q->temper_test(1, nullptr)) {
            ++q->temper;
            // The grudge takes two passed tests, the second after his temper has already risen.
            if (q->temper_test(1, nullptr)) q->mark(&p);
        }
    }
    verdict.offence = static_cast<std::uint8_t>(result);
    verdict.reason = reason;
    verdict.severity = to_severity(v);
    verdict.exaggerated = e;
    return result;
}

float MATCH_OFFICIAL::punish_foul(MATCH_PLAYER& p, MATCH_PLAYER* q, VERDICT& verdict, bool professional, bool serious)
{
    float factor = 1.5f;
    // An offender no longer in the formation gets no card and no foul is counted.
    if (p.formation_slot() < 0) return 10.0f;
    const bool shootout = engine && engine->shootout_state != 0;
    if (verdict.offence == offence_indirect) {
        // An indirect offence is counted as a foul but brings no card here.
        factor = 1.25f;
        if (engine) ++engine->team_stats[p.side & 1].fouls;
    } else if (verdict.offence != offence_foul || shootout) {
        return factor;
    } else {
        if (engine) ++engine->team_stats[p.side & 1].fouls;
        const int v = verdict.severity;
        if (professional) {
            // A professional foul is decided by this draw alone, not by severity: above 375 is a
            // red card, and 50 or less outside his own area brings no card.
            const int d = random_number(3000);
            if (d > 375) {
                p.match_rating = static_cast<std::int16_t>(p.match_rating - 750);
                verdict.offence = offence_professional_red;
                store_red_reason(p, 9);
                factor = 5.0f;
            } else if (!(d <= 50 && !in_own_area(p))) {
                factor = book(p, verdict, booking_loss(minute()));
            }
        } else if (random_number(15) + 7 < v) {
            // Severity 12 reaches this with a draw up to 4, as 4 + 7 = 11. The booking test below
            // has no such head start, so even severity 1 can bring a card on a draw of 0.
            p.match_rating = static_cast<std::int16_t>(p.match_rating - 1000);
            verdict.offence = offence_sent_off;
            store_red_reason(p, verdict.reason);
            if (serious) p.stats[stat_incident] = 1;
            factor = 5.0f;
        } else if (random_number(6) < v) {
            factor = book(p, verdict, booking_loss(minute()));
        } else {
            p.match_rating = static_cast<std::int16_t>(p.match_rating - 25);
        }
    }
    // Reached only for counted fouls, as the other cases have returned; judge_challenge uses this
    // count as the bound of later severity draws.
    ++p.stats[stat_fouls];
    if (q) ++q->stats[stat_fouled];
    return factor;
}

// Works out a severity d from past fouls, the official's harshness and the kind, then tries a
// sending-off, a booking and a talking-to in that order. The offence is written only on some
// paths, so the caller must set it beforehand.
void MATCH_OFFICIAL::judge_misconduct(MATCH_PLAYER& p, std::uint8_t& offence, int kind, bool test)
{
    const TRAITS t = traits();
    int d = random_number(p.stats[stat_fouls]);
    if (official) {
        const int G = t.harshness;
        d += G >= 19 ? 2 : G >= 13 ? 1 : G >= 7 ? 0 : G >= 3 ? -1 : -2;
    }
    std::uint8_t reason = 0;
    switch (kind) {
    case 1:
    case 6: d += 4, reason = 5; break;
    case 2: d += 10, reason = 8; break;
    case 3: d += 7, reason = 1; break;
    case 4:
    case 5: d += 100, reason = 12; break;
    default: break;
    }
    // For kinds 1 and 6 a booked player is mostly let off with a word, more surely by a lenient
    // official.
    if (p.yellow_cards && (kind == 1 || kind == 6) && official && random_number(t.leniency) != 0) {
        offence = offence_spoken_to;
        return;
    }
    // Kind 1 never leads straight to a sending-off, however high d is.
    if (kind != 1 && random_number(15) + 7 < d) {
        if (p.on_pitch() && !test) {
            p.match_rating = static_cast<std::int16_t>(p.match_rating - 1000);
            offence = offence_sent_off;
            if (p.red_cards + p.yellow_cards == 0) {
                p.first_card_reason = reason;
            } else {
                p.second_card_reason = reason;
            }
        } else if (reason == 12 || reason == 8) {
            // In a test, or for a player off the pitch, no card is given, yet reasons 8 and 12 are
            // still recorded.
            if (p.red_cards + p.yellow_cards <= 1) {
                p.first_card_reason = reason;
            } else {
                p.second_card_reason = reason;
            }
        }
        return;
    }
    if (!p.on_pitch()) return;
    // An earlier booking widens the draw and makes the next one harder: with d at 6 draws of 0 to
    // 3 lead to a card, out of 5 for a clean player but out of 8 after one yellow.
    if (random_number(3 * p.yellow_cards + 5) + 2 < d && !test) {
        p.match_rating = static_cast<std::int16_t>(p.match_rating - booking_loss(minute()));
        offence = p.yellow_cards == 0 ? offence_booked : offence_second_booking;
        ++p.yellow_cards;
        // Read after the count has risen, so a total of 1 means this is his first card.
        if (p.red_cards + p.yellow_cards == 1) {
            p.first_card_reason = reason;
        } else {
            p.second_card_reason = reason;
        }
    } else if (!test) {
        offence = offence_spoken_to;
    }
}

// Returns the player flagged offside, or null. Players are tried in slot order and the first one
// flagged ends the search; the receiver himself is never returned.
MATCH_PLAYER* MATCH_OFFICIAL::judge_offside(int side, int ball_row, int target_row, MATCH_PLAYER* receiver)
{
    if (!engine) {
        debug_text("MATCH_OFFICIAL::judge_offside - no match");
        FATAL_ERROR();
        return nullptr;
    }
    ZEV_MATCH_ENGINE& e = *engine;
    if (e.is_foul_pending() || (side != 0 && side != 1)) return nullptr;
    const int L = e.offside_row[side];
    // Side 0 attacks towards higher rows and side 1 towards lower ones. The pass must go forward
    // and reach at least the offside row.
    if (side == 0 ? !(target_row > ball_row && target_row >= L) : !(target_row < ball_row && target_row <= L)) return nullptr;
    if (receiver && e.count_players_beyond_row(ball_row, side, false) == 0) return nullptr;
    if (official && random_number(traits().offside_alertness + 25) == 0) {
        add_performance(-75);
        return nullptr;
    }
    const int forward = side == 0 ? 1 : -1;
    const bool receiver_in_area = receiver && receiver->in_penalty_area(side == 0 ? 1 : 0);
    for (int slot = 0; slot < squad_size; ++slot) {
        MATCH_PLAYER& p = e.player(side, slot);
        if (!p.on_pitch() || &p == receiver) continue;
        // With a named receiver, a team mate matters only if the receiver is in the attacked area
        // and the team mate is close to column 4 of the target row. Without one, everybody on the
        // pitch is tested.
        if (receiver && !(receiver_in_area && p.get_zone_distance(4, target_row) <= random_number(4) + 1)) continue;
        const int w = p.tick_off_the_ball;
        const int y = p.zone_y;
        // With the offside row at 8, side 0's rows 6 and 7 are onside, so a flag there is a rare
        // mistake that costs performance. For side 1 and row 3 they are rows 5 and 4.
        if (y == L - 2 * forward) {
            if (random_number(6 * w + 500) == 0) {
                add_performance(side == 0 ? -25 : -15);
                return &p;
            }
        } else if (y == L - forward) {
            // Timing off the ball protects him steeply: a value of 2 draws from 33, a value of 10
            // from 1025.
            if (random_number(w * w * w + 25) == 0) {
                add_performance(-15);
                return &p;
            }
        } else if (y == L) {
            // On the offside row itself good timing usually saves him, and a flag here earns the
            // official credit.
            if (random_number(3) != 0 && w < random_number(18)) {
                add_performance(15);
                return &p;
            }
        } else if ((side == 0 ? y > L : y < L) && w < random_number(100)) {
            // Beyond the row the only defence is good timing, and the official's mark stays as it
            // is.
            return &p;
        }
    }
    return nullptr;
}
