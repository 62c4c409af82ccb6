// The foul left to the advantage rule, the referee's whistle for it, and the agitation an incident spreads
// over a side.
#include "base/random.h"
#include "code/match/match_engine.h"
#include "code/match/match_event_ids.h"

namespace {

// The foul's cell lies in the penalty area the offender's side defends.
bool in_offenders_area(int offender_side, int column, int row)
{
    // Columns 2 to 6 count at both ends. Side 1 defends the high rows and side 0 the low ones, so
    // cell (4, 11) lies in side 1's area and cell (4, 1) in side 0's.
    if (column < 2 || column > 6) return false;
    return offender_side == 1 ? row >= 10 : row <= 1;
}

// Action kinds without a case of their own fall to the general event 8444, so a new kind still
// gets a whistle message. Kinds 19 and 33 share one event.
int foul_event(int action_kind)
{
    switch (action_kind) {
    case 1: return 8452;
    case 12: return 8455;
    case 19:
    case 33: return 8449;
    case 21: return 8451;
    case 34: return 8453;
    case 41: return 8450;
    case 42: return 8446;
    case 43: return 8447;
    case 44: return 8448;
    case 45: return 8445;
    case 46: return 8454;
    default: return 8444;
    }
}

}  // namespace

void ZEV_MATCH_ENGINE::set_pending_foul(int action_kind, MATCH_PLAYER* offender, MATCH_PLAYER* fouled, bool professional,
                                        int offence_kind, int column, int row, std::uint8_t card_reason, int severity)
{
    // A non-zero offence_kind marks the record as taken. The first foul therefore stands until it
    // is cleared, and later ones are dropped without notice.
    if (pending_foul.offence_kind != 0) return;
    pending_foul.offence_kind = static_cast<std::int8_t>(offence_kind);
    pending_foul.cell_x = static_cast<std::int8_t>(column);
    pending_foul.cell_y = static_cast<std::int8_t>(row);
    pending_foul.card_reason = card_reason;
    pending_foul.severity = static_cast<std::int8_t>(severity);
    pending_foul.action_kind = static_cast<std::int16_t>(action_kind);
    pending_foul.offender = offender;
    pending_foul.fouled = fouled;
    pending_foul.professional = professional ? 1 : 0;
}

int ZEV_MATCH_ENGINE::clear_pending_foul()
{
    pending_foul = PENDING_FOUL{};
    return -1;
}

namespace {

// The offended side has carried the ball past the foul's row, towards the offender's goal.
bool ball_past_foul(const ZEV_MATCH_ENGINE& e)
{
    const int offender_side = e.pending_foul.offender->side & 1;
    // Side 1's goal is at the high rows, so the comparison turns with the offender's side. It is
    // strict and ignores the column: for a foul by side 1 at row 7, a ball at row 8 is past it and
    // one at row 7 is not.
    return offender_side == 1 ? e.ball_cell_y > e.pending_foul.cell_y : e.ball_cell_y < e.pending_foul.cell_y;
}

}  // namespace

// Asking can change state: once the offended side has used its advantage, the foul is wiped here
// and can no longer be awarded.
bool ZEV_MATCH_ENGINE::is_foul_pending()
{
    if (pending_foul.offence_kind == 0 || !pending_foul.offender) return false;
    // A loose ball, or one held by the offender's side, keeps the foul alive wherever the ball is.
    if (!ball_holder || (ball_holder->side & 1) != get_offended_side()) return true;
    if (ball_past_foul(*this)) {
        clear_pending_foul();
        return false;
    }
    return true;
}

int ZEV_MATCH_ENGINE::get_offended_side() const
{
    // 255 stands for no side, since real sides are 0 and 1.
    if (pending_foul.offence_kind == 0 || !pending_foul.offender) return 255;
    return 1 - (pending_foul.offender->side & 1);
}

// Returns 2 while the foul still stands to be whistled, and 1 when there is none or it has just
// been waved on and cleared.
int ZEV_MATCH_ENGINE::check_advantage()
{
    if (pending_foul.offence_kind == 0 || !pending_foul.offender) return 1;
    const int offender_side = pending_foul.offender->side & 1;
    if (offender_side == possession_side) return 2;
    // The offender's side was ruled out above, so 1 - possession_side is the offender's side here.
    // A foul in its own area is kept rather than played on, except for offence 8, the offside.
    if (pending_foul.offence_kind != 8 && (possession_side == 0 || possession_side == 1) &&
        in_offenders_area(1 - possession_side, pending_foul.cell_x, pending_foul.cell_y))
        return 2;
    // Even with the advantage running, a rare draw keeps the foul.
    if (random_number(200) == 0) return 2;
    clear_pending_foul();
    return 1;
}

// Returns 1 when the foul was whistled and 0 when nothing was given. Each path that finds an
// offence clears the record before leaving, because set_pending_foul refuses a new foul until
// then.
int ZEV_MATCH_ENGINE::award_pending_foul()
{
    if (pending_foul.offence_kind == 0) return 0;
    if (!pending_foul.offender) {
        clear_pending_foul();
        return 0;
    }
    MATCH_PLAYER& offender = *pending_foul.offender;
    MATCH_PLAYER* fouled = pending_foul.fouled;
    const int side = offender.side & 1;
    const int offended = 1 - side;
    // Play has already stopped for another restart. The foul lapses if the offended side has the
    // ball beyond it; otherwise place_ball below overwrites that restart.
    if (restart_kind != 0) {
        if (possession_side == offended && ball_past_foul(*this)) {
            clear_pending_foul();
            return 0;
        }
        post(match_event::whistle_432, 255, side, 255, 255, 0);
    }
    const int column = pending_foul.cell_x;
    const int row = pending_foul.cell_y;
    auto place_ball = [&](int kind) {
        ball_cell_x = static_cast<std::int8_t>(column);
        ball_cell_y = static_cast<std::int8_t>(row);
        restart_kind = static_cast<std::int8_t>(kind);
        possession_side = static_cast<std::int8_t>(offended);
        ball_holder = nullptr;
    };
    // An offside skips the referee's verdict, cards and agitation, and restarts with kind 7, as an
    // indirect offence does.
    if (pending_foul.offence_kind == 8) {
        post(match_event::whistle_430, offender.event_number(), side, 255, 255, 0);
        ++team_stats[side].offsides;
        ++offender.stats[stat_offsides];
        place_ball(7);
        clear_pending_foul();
        return 1;
    }

    MATCH_OFFICIAL::VERDICT verdict;
    verdict.offence = static_cast<std::uint8_t>(pending_foul.offence_kind);
    verdict.reason = pending_foul.card_reason;
    verdict.severity = pending_foul.severity;
    const float factor = fouled ? referee.punish_foul(offender, fouled, verdict, pending_foul.professional != 0, false)
                                : referee.punish_own_action(offender, verdict, pending_foul.professional != 0);
    // Offence and severity are taken from the verdict after the referee's call, not from
    // pending_foul, so the card, restart and dismissal below all follow the verdict.
    const int o = verdict.offence;
    const int severity = verdict.severity;
    const int action = pending_foul.action_kind;
    if (fouled) {
        post(foul_event(action), offender.event_number(), side, fouled->event_number(), fouled->side & 1);
    } else {
        post(match_event::whistle_443, offender.event_number(), side, 255, 255);
    }
    // Chosen now but posted only after the restart is set and any penalty announced; 0 means no
    // card message.
    const int card = whistle_card_event(o, severity, fouled != nullptr);
    bool penalty = false;
    // Tested before the area, so an indirect offence never becomes a penalty.
    if (o == offence_indirect) {
        place_ball(7);
    } else if (in_offenders_area(side, column, row)) {
        penalty = true;
        place_ball(5);
        offender.match_rating = static_cast<std::int16_t>(offender.match_rating - 500);
        penalty_winner = fouled;
    } else {
        place_ball(6);
    }
    if (penalty) post(match_event::penalty, 255, offended, 255, 255);
    if (card) {
        if (random_number(4) == 0) {
            if (random_number(20) < random_number(severity)) post(match_event::whistle_437, 0, 0, 255, 255);
            post(match_event::whistle_457, offender.event_number(), side, 255, 255);
        }
        post(card, offender.event_number(), side, 255, 255);
    }
    // The range test relies on the dismissal offences being numbered in one run. It goes by the
    // offence, not by the card message, so a player goes off even when that message is 0.
    if (o >= offence_second_booking && o <= offence_own_action_red) send_off(offender, false);
    if (!penalty) post(match_event::free_kick, 255, offended, 255, 255);
    if (!is_foul_play_kind(action)) {
        const int told = fouled ? offended : side;
        // The draws are nested: whistle_416 and whistle_409 can come only after whistle_415, and
        // stat_incident is set only then, for a dismissal or a penalty.
        if (random_number(9) == 0) {
            post(match_event::whistle_415, 255, side, 255, 255);
            if (random_number(3) == 0) post(match_event::whistle_416, 255, told, 255, 255);
            if ((o >= offence_second_booking && o <= offence_own_action_red) || penalty) {
                offender.stats[stat_incident] = 1;
                if (random_number(7) == 0) post(match_event::whistle_409, 255, told, 255, 255);
            }
        }
        spread_agitation(offender, factor);
        offender.react_to_incident(false);
    }
    clear_pending_foul();
    return 1;
}

int ZEV_MATCH_ENGINE::whistle_card_event(int offence, int severity, bool fouled)
{
    switch (offence) {
    case offence_booked: return 8185;
    case offence_second_booking: return 8183;
    case offence_sent_off: return 8184;
    // The two reds exclude each other: a professional foul needs a fouled player, an own action
    // must have none. A mismatch gives no message.
    case offence_professional_red: return fouled ? 8182 : 0;
    case offence_own_action_red: return fouled ? 0 : 8181;
    // With draws of 0 to 6, severity 5 passes on 0, 1 and 2, three times in seven. Severity 2 or
    // less never passes, 9 or more always does.
    default: return random_number(7) + 2 < severity ? 8458 : 0;
    }
}

// Sets up the restart without touching pending_foul, and returns whether it is a penalty. The area
// test uses the offender's own position, while the ball goes to the given cell.
bool ZEV_MATCH_ENGINE::place_foul_restart(MATCH_PLAYER& offender, MATCH_PLAYER* offended, int offence, bool card, int column, int row)
{
    const int other = 1 - (offender.side & 1);
    bool penalty = false;
    if (offence == offence_indirect) {
        restart_kind = 7;
    } else if (offender.in_penalty_area(offender.side & 1)) {
        if (!card) {
            const int r = random_number(4);
            if (r == 0) post(match_event::move_425, -1, other);
            if (r == 1) post(match_event::move_428, -1, other);
        }
        penalty = true;
        restart_kind = 5;
        penalty_winner = offended;
        offender.match_rating = static_cast<std::int16_t>(offender.match_rating - 500);
    } else {
        restart_kind = 6;
    }
    ball_cell_x = static_cast<std::int8_t>(column);
    ball_cell_y = static_cast<std::int8_t>(row);
    possession_side = static_cast<std::int8_t>(other);
    ball_holder = nullptr;
    if (penalty) post(match_event::penalty, -1, other);
    return penalty;
}

void ZEV_MATCH_ENGINE::spread_agitation(MATCH_PLAYER& p, float factor)
{
    const int side = p.side & 1;
    for (int n = 0; n < squad_size; ++n) {
        MATCH_PLAYER& mate = player(side, n);
        if (!mate.person) continue;
        // The offender takes the full factor, team-mates on the pitch half of its distance from 1,
        // and the rest far less. A factor of 0.5 gives 0.5, 0.75 and about 0.91.
        const float f = &mate == &p ? factor : mate.on_pitch() ? (factor + 1.0f) * 0.5f : factor / 6.0f + 0.83f;
        mate.scale_agitation(f);
    }
}

// Unlike spread_agitation, this gives the whole squad the same factor. Only the low bit of side is
// used, so the no-side value 255 would address side 1.
void ZEV_MATCH_ENGINE::scale_side_agitation(int side, float factor)
{
    for (int n = 0; n < squad_size; ++n) {
        MATCH_PLAYER& mate = player(side & 1, n);
        if (mate.person) mate.scale_agitation(factor);
    }
}
