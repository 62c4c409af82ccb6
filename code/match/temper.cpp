// A player's temper: his temper tests, the scuffles that break out in a cell, the referee's booking after
// an incident, his reaction to a foul or a decision, and his morale during a match.
#include <algorithm>
#include <cmath>

#include "base/random.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/match/match_event_ids.h"
#include "code/services/fixtures.h"

namespace {

// Decides by chance when an agitated player loses control, and what follows for him and those
// around him. Agitation drives it: temper tests turn it into odds, the first test that succeeds
// picks a numbered kind and event, and the referee's verdict then leads to a queued foul, a
// talking-to, a card or a sending-off. Incidents scale agitation in turn, so one changes the odds
// of the next. Events, the foul queue and the restart state belong to the engine the player points
// to. Morale is kept separately and takes no part in the temper tests.
int temperament(const MATCH_PLAYER& p) { return p.person ? p.person->personal_89[4] : 0; }

int name_group(RECORD_LINK nation)
{
    const NATION* record = database_tables().nations.get(nation);
    // A missing nation gives -1, which matches no group tested here, so callers need no null
    // check.
    return record ? record->name_group : -1;
}

// The opposing club's nation names its players as group 8 does.
bool opponents_of_group_8(const MATCH_PLAYER& p)
{
    if (!p.engine) return false;
    const CLUB* other = p.engine->managers[1 - (p.side & 1)].club;
    return other && name_group(other->nation) == 8;
}

// 0 means there is nothing to announce, and callers stop on it; a mere talking-to still has an
// event.
int card_event(int offence)
{
    switch (offence) {
    case offence_booked: return 8185;
    case offence_second_booking: return 8183;
    case offence_sent_off: return 8184;
    case offence_spoken_to: return 8458;
    default: return 0;
    }
}

}  // namespace

// The lower the temperament, the higher the floor: 20 gives 10, 5 gives 40, and a player without a
// person record gets 50.
float MATCH_PLAYER::agitation_floor() const { return static_cast<float>((25 - temperament(*this)) * 2); }

void MATCH_PLAYER::scale_agitation(float factor) { agitation = std::clamp(agitation * factor, agitation_floor(), 100.0f); }

// The link has two ends, so the old target must forget this player before the new one is set. A
// target lists at most three markers; a fourth still follows him but is not in his list.
void MATCH_PLAYER::mark(MATCH_PLAYER* target)
{
    if (marking_target == target) return;
    if (marking_target) marking_target->remove_marker(this);
    marking_target = target;
    if (target && target->marker_count < 3) target->markers[target->marker_count++] = this;
}

// Succeeds about m times in bound, so a grudge against `other` makes it eight times likelier.
// Higher levels are rarer: at agitation 50, level 1 has a bound of 60, level 2 of 160 and level 5
// of 3200.
bool MATCH_PLAYER::temper_test(int level, MATCH_PLAYER* other)
{
    const int m = other && other == grudge_target ? 8 : 1;
    // The calm floor keeps agitation at 10 or more; a player below it is tested as if at 1.
    const int a = std::max(static_cast<int>(agitation * agitation), 1);
    int bound;
    switch (level) {
    case 1: bound = 110 - static_cast<int>(agitation); break;
    case 2: bound = 400000 / a; break;
    case 3: bound = 2000000 / a; break;
    case 4: bound = 4000000 / a; break;
    case 5: bound = 8000000 / a; break;
    default: return false;
    }
    return random_number(bound) < m;
}

// Looks for an opponent in the player's cell to clash with, then lets that opponent start the next
// link of the chain. `depth` counts the links; a negative value marks a chain that goes on without
// posting its clashes. False when no clash began.
bool MATCH_PLAYER::start_scuffle(int depth)
{
    if (!engine || !on_pitch()) return false;
    ZEV_MATCH_ENGINE& e = *engine;
    const int own = side & 1;
    const ZEV_MATCH_ENGINE::ZONE_LIST& opponents = e.zone_table[zone_x][zone_y][1 - own];
    if (opponents.count == 0) return false;
    auto heat = [](MATCH_PLAYER& q, double factor) {
        q.agitation = std::clamp(static_cast<float>(factor * q.agitation), q.agitation_floor(), 100.0f);
    };
    MATCH_PLAYER* q = nullptr;
    int kind = 0;
    int event = 0;
    // The rarest test comes first for each opponent, and the search ends with the first one who
    // provokes a clash.
    for (int k = 0; k < opponents.count && k < 11 && kind == 0; ++k) {
        MATCH_PLAYER* candidate = opponents.players[k];
        if (!candidate || !candidate->person || !candidate->player) continue;
        const int t = temperament(*candidate);
        const int other_side = candidate->side & 1;
        if (temper_test(4, candidate)) {
            kind = 49, event = 8419;
            e.scale_side_agitation(other_side, 2.25f);
            // A hot-headed victim boils over while a very calm one cools: temperament 5 multiplies
            // his agitation by 3.2, temperament 20 by 0.8.
            heat(*candidate, 4 - 0.16 * t);
        } else if (temper_test(3, candidate)) {
            const bool group_8 = person && name_group(person->nation) == 8;
            // Kind 97 comes up 10 times in 300, but only 10 in 1000 for a group 8 player.
            if (random_number(group_8 ? 1000 : 300) > 9) {
                const int r = random_number(10);
                if (r == 9) {
                    kind = 47, event = 8421;
                } else if (r <= 3) {
                    kind = 50, event = 8420;
                } else {
                    kind = 48, event = 8417;
                }
                e.scale_side_agitation(other_side, 2.0f);
            } else {
                kind = 97, event = 8456;
                e.scale_side_agitation(other_side, 2.5f);
            }
            heat(*candidate, 4 - 0.16 * t);
        } else if (temper_test(2, candidate)) {
            // A player whose last action was kind 95 gets 96 here, so he does not repeat it
            // straight away.
            if (random_number(2) != 0 || action_kind == 95) {
                kind = 96, event = 8418;
            } else {
                kind = 95, event = 8459;
            }
            e.scale_side_agitation(other_side, 1.15f);
            heat(*candidate, 3.1 - 0.1 * t);
        }
        if (kind) q = candidate;
    }
    if (!q) return false;
    action_kind = static_cast<std::int16_t>(kind);
    // From the third link on, once two to four fouls are queued, one general event stands in for
    // the separate ones. Depth -50 keeps the chain silent and lets it run to -40 at most, ten
    // further links.
    if (depth > 1 && random_number(5) != 0 && e.queued_fouls >= random_number(3) + 2) {
        e.post(match_event::temper_460, 255, own);
        depth = -50;
    } else if (depth >= 0) {
        e.post(event, event_number(), own, q->event_number(), q->side & 1);
    }
    const int column = zone_x;
    const int row = zone_y;
    // Players of either side who are not busy may be drawn into the cell, before the next link
    // looks for an opponent there.
    for (MATCH_PLAYER& other : e.players) {
        if (&other == this || !other.on_pitch() || other.busy_ticks >= 2) continue;
        if (other.temper_test(1, nullptr)) other.set_zone(column, row);
    }
    MATCH_OFFICIAL::VERDICT verdict;
    if (e.referee_judge_challenge(*this, q, kind, 255, verdict) != offence_none) {
        ZEV_MATCH_ENGINE::QUEUED_FOUL* mine = nullptr;
        for (int k = 0; k < e.queued_fouls; ++k)
            if (e.foul_queue[k].offender == this) mine = &e.foul_queue[k];
        // An offender already in the queue gets his severity raised, capped to fit the int8, and
        // keeps the victim, kind and reason first recorded.
        if (mine) {
            mine->severity = static_cast<std::int8_t>(std::min(127, mine->severity + verdict.severity));
        } else if (e.queued_fouls < ZEV_MATCH_ENGINE::foul_queue_size) {
            e.foul_queue[e.queued_fouls++] = {this, q, verdict.severity, static_cast<std::int8_t>(kind), verdict.reason};
        }
    }
    if (((depth >= 0 && depth < 10) || depth < -40) && e.queued_fouls < 5) q->start_scuffle(depth + 1);
    return true;
}

void MATCH_PLAYER::book_for_incident()
{
    if (!engine) return;
    ZEV_MATCH_ENGINE& e = *engine;
    const int own = side & 1;
    e.post(match_event::move_413, event_number(), own);
    std::uint8_t offence = offence_none;
    e.referee_judge_misconduct(*this, offence, 6, false);
    const int event = card_event(offence);
    if (!event) return;
    // The whistle events come before the card event, and the sending-off follows once the card is
    // announced.
    if (random_number(8) != 0) {
        if (random_number(3) < 2 && opponents_of_group_8(*this)) e.post(match_event::whistle_437, 0, 0);
        e.post(match_event::whistle_457, event_number(), own);
    }
    e.post(event, event_number(), own);
    if (offence == offence_second_booking || offence == offence_sent_off) e.send_off(*this, false);
}

void MATCH_PLAYER::react_to_incident(bool sent_off)
{
    if (!engine) return;
    ZEV_MATCH_ENGINE& e = *engine;
    const int own = side & 1;
    const float fury = ability[ability_aggression];
    int kind = 0;
    int event = 0;
    auto flare_up = [&](int strong_kind, int strong_event) {
        // Needs aggression of at least 5, then succeeds once in 20 minus aggression: at 15, one
        // time in 5. Otherwise the outburst falls back to kind 3.
        if (random_number(static_cast<int>(20 - fury)) == 0 && fury >= 5) {
            kind = strong_kind, event = strong_event;
        } else {
            kind = 3, event = 8422;
        }
    };
    if (temper_test(5, nullptr)) {
        flare_up(5, 8411);
    } else if (temper_test(4, nullptr)) {
        flare_up(4, 8410);
    } else if (temper_test(2, nullptr)) {
        kind = 3, event = 8422;
    } else if (temper_test(2, nullptr)) {
        kind = 2, event = 8408;
    } else if (temper_test(1, nullptr)) {
        kind = 1, event = 8408;
    } else {
        return;
    }
    const bool flare = event == 8422;
    e.post(event, event_number(), own);
    std::uint8_t offence = offence_none;
    e.referee_judge_misconduct(*this, offence, kind, sent_off);
    const int card = card_event(offence);
    if (card) {
        // Any response from the referee passes on a factor below 1, and a sending-off the lowest.
        const float factor = offence == offence_booked ? 0.85f : offence == offence_second_booking ? 0.75f : offence == offence_sent_off ? 0.5f : 0.95f;
        e.spread_agitation(*this, factor);
        if (random_number(8) != 0 && flare) {
            if (random_number(3) < 2 && opponents_of_group_8(*this)) e.post(match_event::whistle_437, 0, 0);
            e.post(match_event::whistle_457, event_number(), own);
        }
        e.post(card, event_number(), own);
        if (offence == offence_second_booking || offence == offence_sent_off) e.send_off(*this, false);
    }
    // Ten yards: dissent at the other side's free kick moves it forward, in the English game.
    const int kick = e.restart_kind;
    const int row = e.ball_cell_y;
    // Requiring ENGLAND to be non-negative stops an unresolved index from matching a competition
    // whose nation is also negative.
    if ((kick == 6 || kick == 7) && e.possession_side != own && offence != offence_none && offence != offence_spoken_to && row >= 1 &&
        row <= 10 && e.fixture && e.fixture->comp && std::int32_t{e.fixture->comp->nation} == ENGLAND && ENGLAND >= 0) {
        // Side 0 is pushed towards row 0 and side 1 towards the last row: an offence by side 0
        // with the ball in row 2 moves it to row 1.
        e.ball_cell_y = static_cast<std::int8_t>(std::clamp(own == 0 ? row - 1 : row + 1, 0, pitch_rows - 1));
        const int taker = 1 - own;
        e.post(match_event::temper_633, 255, taker);
        const int x = e.ball_cell_x;
        const int y = e.ball_cell_y;
        // When the new spot is in the central columns of the offender's last two rows, the restart
        // becomes kind 7; the extra event is posted only if it was kind 6 before.
        if (x >= 2 && x <= 6 && (own == 0 ? y <= 1 : y >= 10)) {
            if (kick == 6) e.post(match_event::temper_634, 255, taker);
            e.restart_kind = 7;
        }
    }
}

// Applies a change within 1 to 20 and tells whether morale moved. A zero delta can still lift it,
// through the rating floor below.
bool MATCH_PLAYER::change_morale(int delta)
{
    const int before = morale;
    if (delta == 0 && engine && engine->man_of_the_match == -1 && (match_rating <= 7500 || morale >= 10)) return false;
    const int s = morale + delta;
    int next;
    if (delta <= 0 || s <= 10) {
        // A fall that would end below 10 may be redrawn instead of taken in full, likelier the
        // lower it would end: from 8 by -3 gives 5, redrawn when the draw from 0 to 10 exceeds 5.
        next = delta < 0 && s < 10 && s < random_number(11) ? morale + random_number(delta - 1) : s;
    } else {
        // Rises past 10 are damped likewise: from 14 by 2 gives 16, so 16 times in 21 the gain is
        // redrawn from 0 to 2.
        next = random_number(21) < s ? morale + random_number(delta + 1) : s;
    }
    // A high rating sets a minimum whatever the delta: 7500 gives 9, 8000 gives 11 and 10000 gives
    // 19.
    if (match_rating >= 7500) next = std::max(next, static_cast<int>(0.004 * match_rating - 20.5));
    morale = static_cast<std::int8_t>(std::clamp(next, 1, 20));
    return morale != before;
}
