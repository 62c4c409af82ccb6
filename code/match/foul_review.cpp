// The offences of the scuffles, queued during play and judged together at the stoppage.
#include "base/random.h"
#include "code/match/match_engine.h"
#include "code/match/match_event_ids.h"

// Runs the stoppage in steps driven by review_state: while it is 0, a call starts the scuffle for
// the player given, if there is one, and moves on to 1 once a foul is queued. The next call takes
// the queued fouls to the referee, posts the outcomes and sends off whoever is dismissed, then
// empties the queue and leaves the state at 2. Dismissed goalkeepers are noted per side and
// replaced after the last entry.
void ZEV_MATCH_ENGINE::process_fouls(MATCH_PLAYER* p)
{
    if (review_state == 0) {
        if (p) p->start_scuffle(0);
        if (queued_fouls > 0) review_state = 1;
        return;
    }
    for (int k = 0; k < queued_fouls && k < foul_queue_size; ++k) {
        const QUEUED_FOUL entry = foul_queue[k];
        if (!entry.offender) continue;
        MATCH_PLAYER& offender = *entry.offender;
        const int side = offender.side & 1;
        MATCH_OFFICIAL::VERDICT verdict;
        verdict.offence = offence_foul;
        verdict.reason = entry.reason;
        verdict.severity = entry.severity;
        const float factor = referee.punish_foul(offender, entry.fouled, verdict, false, false);
        // The verdict goes in as a plain foul and is read back here, so decision may now be a
        // booking or a dismissal.
        const int decision = verdict.offence;
        const bool dismissed = decision == offence_second_booking || decision == offence_sent_off;
        int event = 0;
        if (decision == offence_booked) {
            event = 8185;
        } else if (dismissed) {
            event = decision == offence_second_booking ? 8183 : 8184;
            keeper_dismissed[side] = offender.get_position_code() == 0x1;
        } else if (entry.severity > random_number(7) + 2 && offender.on_pitch()) {
            event = 8458;
        }
        if (event) {
            const int fouled_side = entry.fouled ? entry.fouled->side & 1 : 1 - side;
            if (random_number(entry.severity) > random_number(20)) post(match_event::whistle_437, 0, fouled_side);
            post(match_event::whistle_457, offender.event_number(), side);
            post(event, offender.event_number(), side);
        }
        // A dismissal must still be carried out when the extra posts and the agitation are
        // skipped.
        if (is_foul_play_kind(entry.kind) || !event) {
            if (dismissed) send_off(offender, false);
            continue;
        }
        if (random_number(9) == 0) {
            post(match_event::whistle_415, -1, side);
            if (random_number(3) == 0) post(match_event::whistle_416, -1, side);
            if (dismissed) {
                offender.stats[stat_incident] = 1;
                if (random_number(7) == 0) post(match_event::whistle_409, -1, side);
            }
        }
        spread_agitation(offender, factor);
        offender.react_to_incident(dismissed);
        if (dismissed) send_off(offender, false);
    }
    queued_fouls = 0;
    for (QUEUED_FOUL& entry : foul_queue) entry = QUEUED_FOUL{};
    for (int side = 0; side < 2; ++side) {
        if (!keeper_dismissed[side]) continue;
        // A side whose changes a human makes gets no replacement here, yet its flag is cleared
        // too.
        if (!human_makes_changes(side)) replace_dismissed_keeper(side);
        keeper_dismissed[side] = 0;
    }
    review_state = 2;
}
